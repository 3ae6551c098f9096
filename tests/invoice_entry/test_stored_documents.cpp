// Stored invoices and receipts opened again as templates, for correcting, and as credit notes.
#include "saving_fixture.h"

#include "foundation/dates.h"
#include "documents/stored/stored_documents.h"

using namespace LsGlobaalit;
using LsTiedosto::PohjaksiVanhaLasku;
using LsTiedosto::PohjaksiVanhaLaskuHyvityslaskuksi;

namespace {

// Keeps one saved invoice per test, number 5 of 1.3.2025 with rows of 124 and 62, and opens it
// again through the functions under test. SetUp saves it, takes its id and then puts a fresh
// screen in place, so what a test finds afterwards came either from uusiRuutu (number 6, 2.3.2025)
// or from the stored document. The tests read header and totals from the UserData globals and the
// rows from the helper database.
class StoredDocuments : public SavingFixture {
protected:
    void SetUp() override
    {
        SavingFixture::SetUp();
        // The fixed day differs from both the stored 1.3.2025 and the offered 2.3.2025, so a date
        // of 20.3.2025 on the screen can only have come from the clock.
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 3, 20), QTime(12, 0)));
        asetus("lsno.oma", "4");
        dokumentti(QStringLiteral("5"), QStringLiteral("7"), {{"A1", 2, 124.0}, {"B2", 1, 62.0}});
        UserDataOts2(0, 1) = QStringLiteral("Tilaus 12");
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test goes on with an
        // empty id.
        ASSERT_TRUE(LsLaskunSyotto::TallennaLasku(siirrot));
        // Has to be read before uusiRuutu, which clears this global.
        id = gAvattuLaskuntunniste;
        uusiRuutu();
    }
    void TearDown() override
    {
        // Replaces the fixed time, so that 20.3.2025 is not left set for tests run later in the
        // same process.
        VareZevYht2::asetaNykyhetki(QDateTime());
        SavingFixture::TearDown();
    }

    // A fresh screen offering number 6 and the date 2.3.2025.
    void uusiRuutu()
    {
        // The row list is empty, so rows found after an opening were put there by that opening.
        dokumentti(QStringLiteral("6"), QString(), {});
        UserDataOts1(1, 1) = QStringLiteral("2.3.2025");
        // Both globals outlive an opening: a correction leaves this one true and the id filled,
        // and the next case in a loop must not start from that.
        gDokumenttiLevylla = false;
        gAvattuLaskuntunniste.clear();
    }

    QStringList rivit() const
    {
        QStringList t;
        auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        // In this SQL & treats Null as empty text, which is why a row without a gross amount reads
        // "…/0/0//0". There is no ORDER BY, so rows come in the order the table gives them.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Nimike & '/' & Määrä & '/' & [a-hinta] & '/' & [brutto mk] & '/' "
                                                  "& [alv %] FROM Tuoterivit"),
                                   platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString();
        return t;
    }

    // The bytes go in as they are, so callers write their own \r\n.
    void perus2(const QByteArray &rivit) { writeBytes(company + QStringLiteral("perus2.oma"), rivit); }

    QString id;
};

TEST_F(StoredDocuments, TemplateKeepsTheNewNumberAndDateAndCorrectionRestoresThem)
{
    // The second argument chooses the mode: false opens the invoice as a template for a new
    // document, true opens it for correcting.
    PohjaksiVanhaLasku(id, false);
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("6"));
    EXPECT_EQ(UserDataOts1(1, 1).toString(), QStringLiteral("2.3.2025"));
    EXPECT_EQ(UserDataOts2(0, 1).toString(), QStringLiteral("Tilaus 12"));
    EXPECT_EQ(UserDataLaskOs(0, 1).toString(), QStringLiteral("Asiakas 7"));
    // The unit price is the gross divided by the quantity: 124 / 2 = 62 on the first row.
    EXPECT_EQ(rivit(), QStringList({QStringLiteral("Tuote/2/62/124/24"), QStringLiteral("Tuote/1/62/62/24")}));
    EXPECT_FALSE(gDokumenttiLevylla);
    // A template also carries the id of its source, so this id alone does not tell it from a
    // correction; gDokumenttiLevylla does, false here and true after correcting.
    EXPECT_EQ(gAvattuLaskuntunniste, id);
    EXPECT_FALSE(gLaskuMuuttunut);
    EXPECT_EQ(LsGlobaalit::yleisVal(UserDataSummat(5, 1).toString()), 186.0);

    // For correcting: the stored number and date; with the ask option, No keeps the new ones.
    const struct {
        const char *perus2;
        // Zero stands for a case that asks nothing, so no answer is queued for it.
        int vastaus;
        const char *numero, *pvm;
    } cases[] = {
        {"", 0, "5", "1.3.2025"},
        {"chkKysyPalautetankoVanhaLaskunnumero = 1\r\n", platform::forms::vbNo, "6", "2.3.2025"},
        {"chkKysyPalautetankoVanhaLaskunnumero = 1\r\n", platform::forms::vbYes, "5", "1.3.2025"},
    };
    for (const auto &c : cases) {
        uusiRuutu();
        perus2(c.perus2);
        if (c.vastaus)
            hook::queueMsgBoxAnswer(c.vastaus);
        PohjaksiVanhaLasku(id, true);
        EXPECT_EQ(UserDataOts1(0, 1).toString(), QString::fromLatin1(c.numero)) << c.perus2 << c.vastaus;
        EXPECT_EQ(UserDataOts1(1, 1).toString(), QString::fromLatin1(c.pvm));
        EXPECT_TRUE(gDokumenttiLevylla);
        // Without a question there is no new message box to look at, so the title is checked just
        // for the cases that ask.
        if (c.vastaus)
            EXPECT_EQ(hook::lastShown().title, QStringLiteral("Avaa vanha lasku"));
    }
}

TEST_F(StoredDocuments, TwentyFourPerCentRowsOfATemplateByTheCompanySetting)
{
    // The default rate has to differ from the stored 24 for the change to 25,5 to have a meaning;
    // the customer and product entries are written along with it.
    LsPerustiedot::kirjoitaPerustiedot(company + QStringLiteral("perus.oma"),
                                       {{QStringLiteral("ASIAKKAAT"), asiakkaat},
                                        {QStringLiteral("TUOTTEET"), tuotteet},
                                        {QStringLiteral("OLETUSALVKOODI"), QStringLiteral("25,5")}});
    const struct {
        const char *valinta;
        // One answer per expected title: a Yes to the question is followed by a notice that needs
        // its own OK, a No ends it there.
        QList<int> vastaukset;
        const char *alv;
        QStringList otsikot;
    } cases[] = {
        {"optHuomautaJosAlv24", {platform::forms::vbOK}, "24", {"LASKUSSA ON VEROKANNAN 24% RIVEJÄ"}},
        {"optKysyMuutetaanko24255", {platform::forms::vbYes, platform::forms::vbOK}, "25,5",
         {"MUUTETAANKO LASKURIVEILLÄ ALV 24% -> 25,5%?", "MUUTETTU TUOTERIVEILLE ALV 24% -> 25,5%"}},
        {"optKysyMuutetaanko24255", {platform::forms::vbNo}, "24", {"MUUTETAANKO LASKURIVEILLÄ ALV 24% -> 25,5%?"}},
        {"optMuutaKysymatta24255", {platform::forms::vbOK}, "25,5", {"MUUTETTU TUOTERIVEILLE ALV 24% -> 25,5%"}},
        {"optAlaHuomautaALV24", {}, "24", {}},
    };
    for (const auto &c : cases) {
        uusiRuutu();
        perus2(QByteArray(c.valinta) + " = True\r\n");
        // The titles are compared as a whole list, so those of the previous case must go first.
        hook::clearShown();
        for (int v : c.vastaukset)
            hook::queueMsgBoxAnswer(v);
        PohjaksiVanhaLasku(id, false);
        QStringList otsikot;
        for (const auto &s : hook::shown())
            otsikot << s.title;
        EXPECT_EQ(otsikot, c.otsikot) << c.valinta;
        // The slash is part of the comparison, so the whole last field has to match and not just
        // its ending.
        EXPECT_TRUE(rivit().at(0).endsWith(u'/' + QString::fromUtf8(c.alv))) << c.valinta;
    }
    // Correcting never changes the rates.
    uusiRuutu();
    // The setting that changes rates without asking is the hardest one for this check: the same
    // line turned 24 into 25,5 for a template above.
    perus2("optMuutaKysymatta24255 = True\r\n");
    hook::clearShown();
    PohjaksiVanhaLasku(id, true);
    EXPECT_TRUE(hook::shown().isEmpty());
    EXPECT_TRUE(rivit().at(0).endsWith(QStringLiteral("/24")));
}

TEST_F(StoredDocuments, CreditNoteNegatesTheRowsUnderAHeadingRowWithTheNextNumberAndToday)
{
    // Quantity and gross change sign while the unit price stays positive: -2 × 62 = -124. The
    // heading row goes first, with quantity, price and rate 0 and an empty gross.
    PohjaksiVanhaLaskuHyvityslaskuksi(id);
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("6"));  // lsno.oma holds 5
    // uusiRuutu had offered 2.3.2025, so the opening replaced that date with the clock's day.
    EXPECT_EQ(UserDataOts1(1, 1).toString(), QStringLiteral("20.3.2025"));
    EXPECT_EQ(rivit(), QStringList({QStringLiteral("Tämä on hyvityslasku laskuun no 5/0/0//0"),
                                    QStringLiteral("Tuote/-2/62/-124/24"), QStringLiteral("Tuote/-1/62/-62/24")}));
    EXPECT_FALSE(gDokumenttiLevylla);
    EXPECT_FALSE(gLaskuMuuttunut);
    EXPECT_EQ(LsGlobaalit::yleisVal(UserDataSummat(5, 1).toString()), -186.0);
    // Saved, it is a new document.
    ruutu->asnoArvo = QStringLiteral("7");
    // The opened credit note still has to be stored as a document of its own, not over invoice 5.
    ASSERT_TRUE(LsLaskunSyotto::TallennaLasku(siirrot));
    // Val sorts the ids as numbers, so the older invoice comes first. Its total is still 186,
    // which shows that the save added a header and left the source alone.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskunnumero & '/' & Loppusumma FROM Laskuotsikot ORDER BY Val(Laskuntunniste)")),
              QStringList({QStringLiteral("5/186"), QStringLiteral("6/-186")}));
}

TEST_F(StoredDocuments, ReceiptsOpenAsReceiptsAndTheirCreditNotesTakeTheNextReceiptNumber)
{
    // Receipts count in their own file: 2K here, then 3K is saved, so the next one is 4K whatever
    // lsno.oma holds.
    asetus("kuino.oma", "2K");
    dokumentti(QStringLiteral("3K"), QStringLiteral("7"), {{"A1", 1, 10.0}}, QStringLiteral("kuitti"));
    ASSERT_TRUE(LsLaskunSyotto::TallennaLasku(siirrot));
    const QString kuitti = gAvattuLaskuntunniste;
    uusiRuutu();
    PohjaksiVanhaLasku(kuitti, true);
    // uusiRuutu names no kind, so it is the opening that has to bring the kind of the stored
    // document back.
    EXPECT_EQ(gNykyinenVaihe, QStringLiteral("kuitti"));
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("3K"));
    uusiRuutu();
    PohjaksiVanhaLaskuHyvityslaskuksi(kuitti);
    EXPECT_EQ(gNykyinenVaihe, QStringLiteral("kuitti"));
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("4K"));
}

}  // namespace

namespace {

// Starts from SavingFixture directly, as these tests need rows on the screen but no stored
// invoice.
class HeadingRow : public SavingFixture {
protected:
    QStringList rivit() const
    {
        QStringList t;
        auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        // Val makes the order numeric; as text, place 10 would come before place 2.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Nimike & '/' & [Järjestys] & '/' & Määrä FROM Tuoterivit "
                                                  "ORDER BY Val([Järjestys])"),
                                   platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString();
        return t;
    }
};

TEST_F(HeadingRow, OrderOrDeliveryNoteHeadingGoesFirstAsTheSettingsSay)
{
    // The first case dates its heading from the screen, 5.3.2025, and the delivery note with a
    // source id from gLahetteenPvm, 1.2.2025. Where a heading is added it takes place 1 with
    // quantity 0, and the rows move from 1 and 2 to 2 and 3. The third case shows
    // chkEiTilausTuoterivia overriding the first setting for an order.
    const struct {
        const char *tilahriv;
        const char *laji;
        const char *lahde;  // id of the stored source, or none
        QStringList odotettu;
    } cases[] = {
        {"chkTilausLaheteTuoterivi = 1\r\nchkMyosViitteenne = 1\r\n", "Tilaus ", nullptr,
         {"Tilaus 77 / 5.3.2025 / viitteenne V1 / Varasto/1/0", "Tuote/2/1", "Tuote/3/2"}},
        {"chkTilausLaheteTuoterivi = 1\r\n", "Lähete ", "12", {"Lähete 77 / 1.2.2025 / Varasto/1/0", "Tuote/2/1", "Tuote/3/2"}},
        {"chkTilausLaheteTuoterivi = 1\r\nchkEiTilausTuoterivia = 1\r\n", "Tilaus ", nullptr, {"Tuote/1/1", "Tuote/2/2"}},
        {"", "Tilaus ", nullptr, {"Tuote/1/1", "Tuote/2/2"}},
    };
    for (const auto &c : cases) {
        dokumentti(QStringLiteral("77"), QStringLiteral("7"),
                   {{"A1", 1, 10.0, QStringLiteral("1")}, {"B2", 2, 20.0, QStringLiteral("2")}});
        UserDataOts1(1, 1) = QStringLiteral("5.3.2025");
        UserDataOts2(0, 1) = QStringLiteral("V1");
        UserDataToimOs(0, 1) = QStringLiteral("Varasto");
        gLahetteenPvm = QStringLiteral("1.2.2025");
        if (c.lahde)
            gLahetteenLaskuntunniste = QString::fromLatin1(c.lahde);
        writeBytes(company + QStringLiteral("tilahriv.oma"), c.tilahriv);
        // Rows, header fields and the settings file must be in place by now, since the heading is
        // put together from them.
        LsTiedosto::LisaaEkaksiTuoterivi(QString::fromUtf8(c.laji));
        EXPECT_EQ(rivit(), c.odotettu) << c.tilahriv;
    }
    // No rows, no heading.
    dokumentti(QStringLiteral("78"), QStringLiteral("7"), {});
    // The same setting gave a heading in the second case, so the empty result comes from the
    // missing rows.
    writeBytes(company + QStringLiteral("tilahriv.oma"), "chkTilausLaheteTuoterivi = 1\r\n");
    LsTiedosto::LisaaEkaksiTuoterivi(QStringLiteral("Tilaus "));
    EXPECT_TRUE(rivit().isEmpty());
    // A global, so it would otherwise keep its date after this test.
    gLahetteenPvm.clear();
}

}  // namespace
