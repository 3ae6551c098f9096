// Row accounts from the VAT table and the product, the filling of AlvTilit, the reverse-charge
// conversion and the e-invoice VAT codes of the entry screen.
#include "entry_screen_fixture.h"

#include "company/vat_rates.h"
#include "documents/screen/reverse_charge.h"
#include "documents/screen/vat_row_accounts.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"

#include <gtest/gtest.h>

using platform::dao::Database;
using platform::dao::Recordset;
using namespace platform::forms;

// Checks how the entry screen finds accounts for VAT rates and how it marks invoices and rows with
// VAT codes. The rate table AlvTilit is filled either from the basic settings by
// alv_AlustaPerusAlv or row by row with alvRivi, and alvTilit reads it back. The screen tests add
// product rows with lisaaRivi, run a screen function and look at the result through kentta, a
// clone of ruutu.rivit or the header values in ots4Arvot. Message box answers are queued before
// the click they belong to.
class VatRows : public EntryScreenFixture {
protected:
    void TearDown() override
    {
        // The hook is global and may hold a reference to a local variable of the test that set it.
        // Clearing it here covers a test that ends before its own reset.
        alvkannat::taytonKoukku = {};
        EntryScreenFixture::TearDown();
    }

    // Returns rate and account in the order the table yields them, without sorting, so a
    // comparison with an expected list also checks the order of the fill.
    QList<std::pair<double, QString>> alvTilit()
    {
        QList<std::pair<double, QString>> t;
        Database db = alvkannat::avaaAlvTietokanta(company);
        for (Recordset rs = db.OpenRecordset(QStringLiteral("AlvTilit")); !rs.Eof(); rs.MoveNext())
            t.append({rs.Fields["Prosentti"].Value().toDouble(), rs.Fields["Oletustili"].Value().toString()});
        return t;
    }

    // Insertion order matters to the caller: with equal rates, the lookup test tells the earlier
    // row from the later one.
    void alvRivi(const QVariant &kanta, const QString &tili)
    {
        Database db = alvkannat::avaaAlvTietokanta(company);
        db.Execute(QStringLiteral("INSERT INTO AlvTilit (Prosentti, Oletustili) VALUES (?, ?)"), {kanta, tili});
    }
};

TEST_F(VatRows, FillFromBasicSettings)
{
    using Rivit = QList<std::pair<double, QString>>;
    struct Tapaus {
        QHash<QString, QString> avaimet;
        Rivit odotettu;
    };
    // In the first case no KANTA is zero, so OLETUSTILI0 supplies a closing 0 % row on 3040. In
    // the second, KANTA4 is itself 0 with account 3050, and no second zero row is added from
    // OLETUSTILI0.
    const QList<Tapaus> tapaukset = {
        {{{"KANTA1", "24"}, {"KANTA2", "14"}, {"KANTA3", "10"}, {"OLETUSTILI1", "3000"}, {"OLETUSTILI2", "3010"},
          {"OLETUSTILI3", "3020"}, {"OLETUSTILI0", "3040"}},
         {{24, "3000"}, {14, "3010"}, {10, "3020"}, {0, "3040"}}},
        {{{"KANTA1", "24"}, {"OLETUSTILI1", "3000"}, {"KANTA4", "0"}, {"OLETUSTILI4", "3050"}, {"OLETUSTILI0", "3040"}},
         {{24, "3000"}, {0, "3050"}}},
    };
    for (const Tapaus &t : tapaukset) {
        // Each case starts without a VAT database, so rows filled for the previous case cannot
        // affect it.
        QFile::remove(alvkannat::alvTietokannanPolku(company));
        perustiedot(t.avaimet);
        ALV::alv_AlustaPerusAlv();
        EXPECT_EQ(alvTilit(), t.odotettu);
    }
}

TEST_F(VatRows, FailedFillLeavesNoHalfTableAndIsFilledNextTime)
{
    perustiedot({{"KANTA1", "24"}, {"KANTA2", "14"}, {"OLETUSTILI1", "3000"}, {"OLETUSTILI2", "3010"}});
    int lisayksia = 0;
    // Throws on the second call, when the fill is already under way. The counter is captured by
    // reference, so the hook must not outlive this test.
    alvkannat::taytonKoukku = [&] {
        if (++lisayksia == 2)
            throw platform::VbError(3022, QStringLiteral("injected"));
    };
    expectReport();
    ALV::alv_AlustaPerusAlv();
    // The rows written before the error must be gone too. An empty table is also what lets the
    // next call fill it again.
    EXPECT_TRUE(alvTilit().isEmpty());
    alvkannat::taytonKoukku = {};
    ALV::alv_AlustaPerusAlv();
    // Two rates are set; the third row is the zero rate's, as in the first case of the fill test.
    EXPECT_EQ(alvTilit().size(), 3);
}

TEST_F(VatRows, RateAccountLookupAndRowAccounts)
{
    alvRivi(24, QStringLiteral("3000"));
    alvRivi(0, QStringLiteral("3040"));
    alvRivi(24, QStringLiteral("3001"));  // the later of two equal rates
    alvRivi(0, QStringLiteral("3041"));   // the first of two zero rows
    // Equal rates are resolved differently: for 24 the last row wins, for 0 the first. A rate
    // without a row gives an empty account.
    EXPECT_EQ(LsLaskunSyotto::KannanOletustili(24), QStringLiteral("3001"));
    EXPECT_EQ(LsLaskunSyotto::KannanOletustili(0), QStringLiteral("3040"));
    EXPECT_EQ(LsLaskunSyotto::KannanOletustili(14), QString());

    // A row without a rate keeps its account.
    lisaaRivi({{13, QStringLiteral("9999")}});
    LsLaskunSyotto::KpTiliksiKannanOletustili();
    EXPECT_EQ(kentta(13).toString(), QStringLiteral("9999"));

    // The product's own code; for a VAT-exempt customer's 0 % row the zero rate's account.
    const QString kortisto = company + QStringLiteral("tuotteet.wtk");
    {
        // The inner block ends this connection before the screen functions look up products in the
        // same file.
        Database t = Database::create(kortisto);
        t.Execute(QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT(255), [Tiliöintikoodi] TEXT(255))"));
        // The apostrophe in the product number checks that the lookup does not let it end a quoted
        // SQL text.
        t.Execute(QStringLiteral("INSERT INTO Tuotteet VALUES (?, ?)"), {QStringLiteral("P'1"), QStringLiteral("3100")});
    }
    ruutu.kortisto = kortisto;
    lisaaRivi({{0, QStringLiteral("P'1")}, {10, 24.0}});
    LsLaskunSyotto::KpTiliksiTuotteenTiliointikoodi(QStringLiteral("P'1"));
    EXPECT_EQ(kentta(13).toString(), QStringLiteral("3100"));

    lisaaRivi({{0, QStringLiteral("P'1")}, {10, 0.0}});
    // Both conditions are needed to pass over the product's 3100: the flag and a 0 % row. The flag
    // stays set for the next row, whose 24 % still leads to the 24 % account.
    ruutu.alvNolla = true;
    LsLaskunSyotto::KpTiliksiTuotteenTiliointikoodi(QStringLiteral("P'1"));
    EXPECT_EQ(kentta(13).toString(), QStringLiteral("3040"));

    lisaaRivi({{0, QStringLiteral("X")}, {10, 24.0}});  // no such product: the rate's account
    LsLaskunSyotto::KpTiliksiTuotteenTiliointikoodi(QStringLiteral("X"));
    EXPECT_EQ(kentta(13).toString(), QStringLiteral("3001"));
}

TEST_F(VatRows, ReverseChargeOnAFilledInvoice)
{
    lisaaRivi({{2, QStringLiteral("Työ")}, {3, 2.0}, {5, 124.0}, {10, 24.0}, {13, QStringLiteral("3000")}});
    lisaaRivi({{2, QStringLiteral("Tarvike")}, {3, 1.0}, {5, 57.0}, {10, 14.0}, {13, QStringLiteral("3010")}});

    testhook::queueMsgBoxAnswer(vbNo);
    LsLaskunSyotto::cmdRakKaantALV_Click(ruutu, {});
    // Answering No leaves the header value unset, not merely empty.
    EXPECT_FALSE(ruutu.ots4Arvot[1].isValid());
    EXPECT_EQ(testhook::lastShown().text,
              QStringLiteral("Muunnanko tämän laskun olemaan rakentamispalvelun käänteisen ALV:n mukainen lasku?"));

    LsLaskunSyotto::KaantAlvAsetukset a;
    // Without this setting the rows keep their accounts, as the next test shows with 3000.
    a.kpTiliksi = true;
    a.lisaaVikalleTuoteriville = true;
    a.teksti = LsLaskunSyotto::KaantAlvAsetukset::Teksti::Englanti;
    testhook::queueMsgBoxAnswer(vbYes);
    LsLaskunSyotto::cmdRakKaantALV_Click(ruutu, a);
    EXPECT_EQ(ruutu.ots4Arvot[1].toString(), QStringLiteral("finv.AE"));
    // A single new layout for both clicks, so the refused one caused none.
    EXPECT_EQ(ruutu.uudelleenAsetteluja, 1);
    Recordset r = ruutu.rivit.Clone();
    r.MoveFirst();
    QStringList nimikkeet;
    // Two steps take the clone past both product rows, which leaves it on the added text row for
    // the Nimike check after the loop.
    for (int i = 0; i < 2; ++i, r.MoveNext()) {
        EXPECT_DOUBLE_EQ(r.Fields["alv %"].Value().toDouble(), 0);
        EXPECT_DOUBLE_EQ(r.Fields["alv mk"].Value().toDouble(), 0);
        EXPECT_EQ(r.Fields["kp-tili"].Value().toString(), QStringLiteral("3042"));
    }
    EXPECT_EQ(r.Fields["Nimike"].Value().toString(), QStringLiteral("VAT Reverse Charge"));
}

TEST_F(VatRows, ReverseChargeOnAnEmptyInvoiceKeepsAccountsAndAddsTheTextRowOnly)
{
    LsLaskunSyotto::KaantAlvAsetukset a;
    a.lisaaVikalleTuoteriville = true;
    testhook::queueMsgBoxAnswer(vbYes);
    LsLaskunSyotto::cmdRakKaantALV_Click(ruutu, a);
    EXPECT_EQ(ruutu.ots4Arvot[1].toString(), QStringLiteral("finv.AE"));
    ASSERT_EQ(ruutu.rivit.RecordCount(), 1);
    Recordset r = ruutu.rivit.Clone();
    r.MoveFirst();
    EXPECT_EQ(r.Fields["Nimike"].Value().toString(), QStringLiteral("Ostaja verovelvollinen AVL 8c §"));

    // With no text chosen, no row is added even though lisaaVikalleTuoteriville is still true: the
    // count of two is the earlier text row and the new product row.
    a.teksti = LsLaskunSyotto::KaantAlvAsetukset::Teksti::Ei;
    lisaaRivi({{2, QStringLiteral("Työ")}, {10, 24.0}, {13, QStringLiteral("3000")}});
    testhook::queueMsgBoxAnswer(vbYes);
    LsLaskunSyotto::cmdRakKaantALV_Click(ruutu, a);
    EXPECT_EQ(ruutu.rivit.RecordCount(), 2);
    r = ruutu.rivit.Clone();
    r.MoveLast();
    EXPECT_EQ(r.Fields["kp-tili"].Value().toString(), QStringLiteral("3000"));
}

TEST_F(VatRows, VatCodeMenusAndCodes)
{
    const QStringList kohdat = LsLaskunSyotto::alvKoodiValikonKohdat();
    ASSERT_EQ(kohdat.size(), 9);
    EXPECT_EQ(kohdat[0], QStringLiteral("AB    - Marginaalivero"));
    EXPECT_EQ(kohdat[1], QStringLiteral("AE    - Ostaja verovelvollinen AVL 8c §"));
    EXPECT_EQ(kohdat[8], QStringLiteral("ZES   - Vero palveluostoista muista EU-maista"));
    QStringList koodit;
    for (const QString &k : kohdat)
        koodit << LsLaskunSyotto::alvKoodiKohdasta(k);
    // The code is the part of the menu item before the padding and the dash, so codes of one to
    // three letters must all come out without trailing spaces.
    EXPECT_EQ(koodit, (QStringList{"AB", "AE", "E", "G", "O", "S", "Z", "ZEG", "ZES"}));

    LsLaskunSyotto::mnuALVlisaaLaskulleKoodi_Click(ruutu, kohdat[7]);
    EXPECT_EQ(ruutu.ots4Arvot[1].toString(), QStringLiteral("finv.ZEG"));

    // On an empty row buffer a row is added.
    LsLaskunSyotto::mnuALVlisaaRivilleKoodi_Click(ruutu, kohdat[0]);
    ASSERT_EQ(ruutu.rivit.RecordCount(), 1);
    // The code goes in front of the row's existing text with a space between; on an empty text
    // that space remains at the end.
    EXPECT_EQ(kentta(2).toString(), QStringLiteral("finv.AB "));

    lisaaRivi({{2, QStringLiteral("Työ")}});
    LsLaskunSyotto::mnuALVlisaaRivilleKoodi_Click(ruutu, kohdat[0]);
    EXPECT_EQ(kentta(2).toString(), QStringLiteral("finv.AB Työ"));
    // The second click changed the current row in place: one row came from the first click and one
    // from lisaaRivi.
    EXPECT_EQ(ruutu.rivit.RecordCount(), 2);
}
