// The register search: the result window over the register's rows, "&Valitse" moving the row view
// to the chosen row of the table, and the result's printouts.
#include "registers/registers_fixture.h"

#include "documents/screen/customer_on_document.h"
#include "platform/dao/WorkCounters.h"
#include "platform/forms/DataGrid.h"
#include "registers/frmKoHakutulos.h"
#include "registers/frmRivitila.h"
#include "registers/register_engine.h"
#include "documents/search/search_source.h"
#include "registers/search_results.h"

#include <QAction>

using namespace platform::forms;
using platform::dao::Database;

namespace {

// The tests here put a register into use, run a one-term search on it, and choose a row in the
// result window through valitse. The search and the windows work on static state of KoAstuote,
// KoRajaus and LsLaskunSyotto, so kayttoon has to run before hae, and TearDown resets what these
// helpers set. What the choice did is read from the register's own recordset and from the row
// view.
class RegisterSearch : public RegistersFixture {
protected:
    void TearDown() override
    {
        // These values are static and outlive the test object, so they are reset here; otherwise
        // the next test would start with this test's result window and active recordset.
        frmKoHakutulos::sulje();
        KoRajaus::gAktiivinenRs = {};
        LsLaskunSyotto::gHakukohde.clear();
        RegistersFixture::TearDown();
    }

    // The customer register with the rows, in use with its windows, searched as "asiakas".
    void asiakkaat(const QList<QVariantList> &rivit)
    {
        polku = register_("asiakas", QStringLiteral("asiakas.wak"), {"Numero", "Nimi", "Paikka"}, rivit);
        kayttoon(QStringLiteral("asiakas"));
    }

    // The order matters: OtaKortistoKayttoon takes no kind as argument, so gKortistonLaji is set
    // first, and gKortistonTietueet is taken as the searched recordset only after the register is
    // in use.
    static void kayttoon(const QString &laji)
    {
        KoAstuote::gKortistonLaji = laji;
        KoTiedosto::OtaKortistoKayttoon(false);
        KoRajaus::gAktiivinenRs = KoAstuote::gKortistonTietueet;
        LsLaskunSyotto::gHakukohde = laji;
    }

    // Builds a condition with a single term, the field compared with the value, and opens the
    // result window if something matches.
    static void hae(const QString &kentta, KoRajaus::Vertailu vertailu, const QVariant &arvo)
    {
        KoRajaus::naytaKortistonHakutulos(KoRajaus::Ehto{{KoRajaus::Termi{kentta, vertailu, arvo, false}}});
    }

    // The result's row whose field holds the value made current, then "&Valitse".
    static void valitse(const QString &kentta, const QString &arvo)
    {
        // A failed ASSERT leaves only this helper, not the calling test, so the test's later
        // checks still run.
        frmKoHakutulos *w = frmKoHakutulos::ladattu();
        ASSERT_TRUE(w);
        DataGrid *g = w->grdHakutulos;
        const int sarake = g->Columns(kentta).ColIndex();
        // The comparison is on the text shown in the grid and the first match wins, so the caller
        // has to pass a value that is unique among the result's rows. The loop is left right after
        // the click because a successful choice closes the window that w and g point to.
        for (int r = 0; r < g->RowCount(); ++r)
            if (g->Text(r, sarake) == arvo) {
                g->setRow(r);
                w->cmdValitse->click();
                return;
            }
        // Reached when no row matched: the test fails without a click.
        ADD_FAILURE() << "no row " << arvo.toStdString();
    }

    // Reads the register's current record and not a grid cell, so it shows whether the choice
    // really moved the recordset.
    static QString rivitilanArvo(const char *kentta)
    {
        return KoAstuote::gKortistonTietueet.Fields[kentta].Value().toString();
    }

    // Path of the register's database, as given by register_; a test opens it a second time to
    // change rows behind the windows.
    QString polku;
};

// Cards 2 and 3 both carry the number 1002, so finding the row by number alone would stop at Mäki.
// Choosing Mäkinen has to give grid row 2, counted from zero, and the caption 3/4.
TEST_F(RegisterSearch, TheChosenRowIsReachedEvenWhenAnotherCardHoldsTheSameNumber)
{
    asiakkaat({{"1001", "Aalto", "00100 Helsinki"}, {"1002", "Mäki", "00200 Espoo"}, {"1002", "Mäkinen", "33100 Tampere"},
               {"1003", "Virta", "00100 Helsinki"}});
    hae(QStringLiteral("Numero"), KoRajaus::Vertailu::Yhtasuuri, QStringLiteral("1002"));
    frmKoHakutulos *w = frmKoHakutulos::ladattu();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Hakutulos"));
    EXPECT_EQ(w->grdHakutulos->RowCount(), 2);
    valitse(QStringLiteral("Nimi"), QStringLiteral("Mäkinen"));
    EXPECT_EQ(rivitilanArvo("Nimi"), QStringLiteral("Mäkinen"));
    EXPECT_EQ(frmRivitila::ladattu()->grdRivitila->Row(), 2);
    EXPECT_TRUE(frmRivitila::ladattu()->windowTitle().endsWith(QStringLiteral("3/4")));
    EXPECT_FALSE(frmKoHakutulos::ladattu());
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("asiakas")));  // the context's layout
}

TEST_F(RegisterSearch, AQuickRegisterOverAnotherTableReachesARowHoldingAnApostrophe)
{
    // The table is made in an inner block so that this connection is gone before the register
    // opens the same file.
    const QString tiedosto = company + QStringLiteral("pika.mdb");
    {
        auto db = Database::create(tiedosto);
        db.Execute(QStringLiteral("CREATE TABLE Osoitteet (Nimi TEXT (50), Paikka TEXT (50))"));
        // The name goes in as a parameter, so its apostrophe needs no doubling in the SQL.
        for (const char *nimi : {"O'Brien", "Oksanen", "O'Neil"})
            db.Execute(QStringLiteral("INSERT INTO Osoitteet VALUES (?, 'Oulu')"), {QString::fromUtf8(nimi)});
    }
    // The database, the table and the work phase have to be set before kayttoon, which takes the
    // register into use from them.
    KoAstuote::gKortistonTietokanta = tiedosto;
    KoAstuote::gKortistonTaulu = QStringLiteral("Osoitteet");
    QmvAloitus::gTyoVaihe = QStringLiteral("pk");
    kayttoon(QStringLiteral("pika"));
    // The pattern matches O'Brien and O'Neil but not Oksanen. O'Neil is thus the second row of the
    // result but the third of the table, which is why the row view is expected on row 2 and not on
    // row 1.
    hae(QStringLiteral("Nimi"), KoRajaus::Vertailu::Like, QStringLiteral("O'*"));
    ASSERT_TRUE(frmKoHakutulos::ladattu());
    EXPECT_EQ(frmKoHakutulos::ladattu()->grdHakutulos->RowCount(), 2);
    valitse(QStringLiteral("Nimi"), QStringLiteral("O'Neil"));
    EXPECT_EQ(rivitilanArvo("Nimi"), QStringLiteral("O'Neil"));
    EXPECT_EQ(frmRivitila::ladattu()->grdRivitila->Row(), 2);
    EXPECT_FALSE(QFile::exists(company + QStringLiteral("pika")));  // no layout for another table
}

TEST_F(RegisterSearch, NoMatchIsToldAndCaptionsShowTheCompanyCurrency)
{
    asiakkaat({{"1001", "Aalto", "00100 Helsinki"}});
    // The answer is queued before the search, because the message comes up inside hae.
    testhook::queueMsgBoxAnswer(vbOK);
    hae(QStringLiteral("Nimi"), KoRajaus::Vertailu::Yhtasuuri, QStringLiteral("Ei ketään"));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Ei löytyneitä !"));
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("Hakutulos"));
    // An empty result opens no window; the message is all the user gets.
    EXPECT_FALSE(frmKoHakutulos::ladattu());

    // The bare star matches the only card, which opens a window whose captions can be read.
    hae(QStringLiteral("Nimi"), KoRajaus::Vertailu::Like, QStringLiteral("*"));
    ASSERT_TRUE(frmKoHakutulos::ladattu());
    EXPECT_EQ(frmKoHakutulos::ladattu()->grdHakutulos->Columns(QStringLiteral("Ostanut mk")).Caption(),
              QStringLiteral("Ostanut €"));
    // With "mk" as the currency the caption stays whole. With "EURO" the text from "mk" onwards
    // gives way to the sign, so "yht" goes too: "Ostanut mk yht" becomes "Ostanut €".
    EXPECT_EQ(Hakutulos::rahaOtsikko(QStringLiteral("Ostanut mk yht"), QStringLiteral("mk")),
              QStringLiteral("Ostanut mk yht"));
    EXPECT_EQ(Hakutulos::rahaOtsikko(QStringLiteral("Ostanut mk yht"), QStringLiteral("EURO")),
              QStringLiteral("Ostanut €"));
}

TEST_F(RegisterSearch, ARowGoneFromTheRegisterIsToldAndTheWindowStays)
{
    asiakkaat({{"1001", "Aalto", "00100 Helsinki"}, {"1002", "Berg", "00100 Helsinki"}});
    hae(QStringLiteral("Paikka"), KoRajaus::Vertailu::Like, QStringLiteral("*Helsinki"));
    // The card is deleted through another connection after the result was read, so the result
    // window still lists Berg while the register no longer has it.
    Database::open(polku).Execute(QStringLiteral("DELETE FROM Asiakkaat WHERE Nimi = 'Berg'"));
    testhook::queueMsgBoxAnswer(vbOK);
    valitse(QStringLiteral("Nimi"), QStringLiteral("Berg"));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Valitse ensin rivi\n(Riviä ei enää ole kortistossa.)"));
    EXPECT_TRUE(frmKoHakutulos::ladattu());
    // The failed choice leaves the register on its first card.
    EXPECT_EQ(rivitilanArvo("Nimi"), QStringLiteral("Aalto"));
}

TEST_F(RegisterSearch, RowsSideBySideAndCardsArePrinted)
{
    neverAsk();
    QList<QVariantList> rivit;
    for (int i = 1; i <= 7; ++i)
        rivit << QVariantList{QString::number(1000 + i), QStringLiteral("Asiakas %1").arg(i), QStringLiteral("Oulu")};
    asiakkaat(rivit);
    hae(QStringLiteral("Paikka"), KoRajaus::Vertailu::Yhtasuuri, QStringLiteral("Oulu"));
    frmKoHakutulos *w = frmKoHakutulos::ladattu();
    ASSERT_TRUE(w);
    // The prompt offers 4 and the answer is 3, so the page counts below show that the answer is
    // used and not the default.
    testhook::queueInputBoxAnswer(QStringLiteral("3"));
    w->mnuRivitN->trigger();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Montako riviä paperille"));
    EXPECT_EQ(testhook::lastShown().defaultText, QStringLiteral("4"));
    ASSERT_EQ(jobs->size(), 1u);
    const printer::Document &vierekkain = jobs->back();
    EXPECT_EQ(vierekkain.setup.orientation, printer::orientation::Landscape);
    // Each card prints one text starting with "Asiakas ", so counting those texts gives the cards
    // on a page: seven cards, three to a page, make 3, 3 and 1.
    std::vector<int> riveja;
    for (const printer::Page &sivu : vierekkain.pages) {
        int nimia = 0;
        for (const printer::DrawOp &op : sivu.ops)
            nimia += op.text.startsWith(QLatin1String("Asiakas ")) ? 1 : 0;
        riveja.push_back(nimia);
    }
    EXPECT_EQ(riveja, (std::vector<int>{3, 3, 1}));

    // One card: the names padded with dots to the longest one.
    w->mnuRiviPaperille->trigger();
    // The jobs pile up, so the card is the second one and is read with back().
    ASSERT_EQ(jobs->size(), 2u);
    QStringList tekstit;
    for (const printer::DrawOp &op : jobs->back().pages.at(0).ops)
        tekstit << op.text;
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Hakutulos")));
    // The longest field name has 19 characters and "Nimi" has 4, so 15 dots follow it before the
    // space and the value.
    const QString pisin = QStringLiteral("eLaskuVaiSuoramaksu");
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Nimi") + QString(pisin.size() - 4, u'.') + QStringLiteral(" Asiakas 1")));
}

TEST_F(RegisterSearch, ABroadSearchOverManyCardsReadsOnlyItsFirstScreen)
{
    QList<QVariantList> kymmenen;
    // The numbers are the single digits 0 to 9, so that joining five copies of the table gives
    // each five-digit string from 00000 to 99999 once: 100 000 new cards beside the ten.
    for (int i = 0; i < 10; ++i)
        kymmenen << QVariantList{QString::number(i), QStringLiteral("Asiakas"), QString()};
    asiakkaat(kymmenen);
    Database::open(polku).Execute(QStringLiteral(
        "INSERT INTO Asiakkaat (Numero, Nimi) SELECT a.Numero & b.Numero & c.Numero & d.Numero & e.Numero, 'Asiakas' "
        "FROM Asiakkaat AS a, Asiakkaat AS b, Asiakkaat AS c, Asiakkaat AS d, Asiakkaat AS e"));
    // The rows were added through another connection, so the recordset in use is queried again
    // before the search.
    KoAstuote::gKortistonTietueet.Requery();
    // The starting count is taken after the Requery, so that the difference below covers the
    // search alone.
    const qint64 ennen = platform::dao::workCounters().rowsRead;
    hae(QStringLiteral("Nimi"), KoRajaus::Vertailu::Like, QStringLiteral("*a*"));
    ASSERT_TRUE(frmKoHakutulos::ladattu());
    EXPECT_GT(frmKoHakutulos::ladattu()->grdHakutulos->model()->rowCount(), 10);  // the rows read
    EXPECT_LE(platform::dao::workCounters().rowsRead - ennen, 2000);  // of 100 010 matches
}

}  // namespace
