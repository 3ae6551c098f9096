// Payment terms and the due date of the document on screen.
#include "invoice_entry/entry_screen_fixture.h"

#include "documents/screen/due_date.h"
#include "platform/core/VbError.h"
#include "platform/forms/testhook.h"

using namespace LsLaskunSyotto;
namespace testhook = platform::forms::testhook;

namespace {

// A payment term goes into row 2 of the header values, the due date is calculated, and row 3 is
// compared with the expected date. Row 1 is the document date that the days are counted from; the
// March 2025 results rest on 1.3.2025, which the tests here do not set themselves. The first tests
// call LaskeErapaiva on a term's text, the later ones start from a term code that is looked up in
// gMaksuehdot. The screen and the globals are shared by the steps of a test, so a later step often
// starts from what an earlier one left.
class DueDate : public EntryScreenFixture {
protected:
    // Row 3 as the grid shows it: a computed date as "d.m.yyyy", a term's date as its text.
    QString erapaiva() const { return VareZevYht2::arvonTeksti(ruutu.ots1Arvot[3]); }

    void seedatutMaksuehdot()
    {
        LsGlobaalit::gMaksuehdot = {{"1", "14 vrk netto"}, {"2", "7 vrk netto"}, {"3", "30 vrk netto"},
                                    {"4", "7 vrk -2%, 14 vrk netto"}};
    }
};

TEST_F(DueDate, TermsOnFirstOfMarch)
{
    // Days are added to 1.3.2025, so 14 gives 15.3. and 30 gives 31.3. The fraction of "7,5" is
    // dropped, which gives 8.3. A text that starts with "netto" counts no days, even in "Netto 14
    // pv". A date after "per" is kept as text, trailing space included.
    const struct {
        const char *ehto;
        const char *erapaiva;
    } tapaukset[] = {
        {"14 vrk netto", "15.3.2025"},
        {"7 vrk -2% 30 vrk netto", "31.3.2025"},
        {"30", "31.3.2025"},
        {"30 pv", "31.3.2025"},
        {"7,5", "8.3.2025"},
        {"netto", "1.3.2025"},
        {"Netto 14 pv", "1.3.2025"},
        {"PER 31.12.2025", "31.12.2025"},
        {"per 31.12.2025 ", "31.12.2025 "},
        {"Eräpäivä 5.4.2025", "5.4.2025"},
        {"eräpäivä: 5.4.2025", "5.4.2025"},
        {"Maksetaan: 5.4.2025", "5.4.2025"},
        {"Maksetaan: heti", "1.3.2025"},
        {"   ", ""},
    };
    for (const auto &t : tapaukset) {
        ruutu.ots1Arvot[2] = QString::fromUtf8(t.ehto);
        // The old text makes sure that each case really writes row 3; the blank term has to clear
        // it too.
        ruutu.ots1Arvot[3] = QStringLiteral("vanha");
        LaskeErapaiva();
        EXPECT_EQ(erapaiva(), QString::fromUtf8(t.erapaiva)) << t.ehto;
    }

    // A computed due date also brings the cash discount.
    ruutu.summatArvot[5] = QStringLiteral("100,00");
    ruutu.ots1Arvot[2] = QStringLiteral("7 vrk -2% 30 vrk netto");
    LaskeErapaiva();
    // The discount has its own day count: 1.3. plus 7 days is 8.3., and 2 % off 100,00 leaves
    // 98,00.
    EXPECT_EQ(ruutu.ots1Arvot[7].toDate(), QDate(2025, 3, 8));
    EXPECT_EQ(ruutu.ots1Arvot[8].toString(), QStringLiteral("98,00"));
}

TEST_F(DueDate, UnclearTermsAreToldAndTheDueDateKept)
{
    ruutu.ots1Arvot[3] = QStringLiteral("9.9.2025");
    ruutu.ots1Arvot[2] = QStringLiteral("14 vrk netto, 30 vrk netto");
    // The message is shown inside LaskeErapaiva, so its answer has to be queued before the call.
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    LaskeErapaiva();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Maksuehdossa 'netto'-sana useammin kuin kerran"));
    EXPECT_EQ(erapaiva(), QStringLiteral("9.9.2025"));

    // A percentage with a day count but no "netto" part gets the general message, and the earlier
    // due date stays here too.
    ruutu.ots1Arvot[2] = QStringLiteral("2% 10 pv");
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    LaskeErapaiva();
    const auto shown = testhook::lastShown();
    EXPECT_EQ(shown.text, QStringLiteral("Epäselvä maksuehto: anna maksuehto muodossa '14 vrk netto' tai "
                                         "'7 vrk -2% 30 vrk netto' "));
    EXPECT_EQ(shown.title, QStringLiteral("EPÄSELVÄ MAKSUEHTO"));
    // The mask keeps only the icon bits of the message box style, so the buttons do not affect the
    // comparison.
    EXPECT_EQ(shown.style & 0x70, platform::forms::vbCritical);
    EXPECT_EQ(erapaiva(), QStringLiteral("9.9.2025"));
}

TEST_F(DueDate, AnEmptyDateBecomesToday)
{
    // The clock is fixed because the empty date is filled from it: 10.6.2025, and 14 days later is
    // 24.6.2025.
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
    ruutu.ots1Arvot[1] = QVariant();
    ruutu.ots1Arvot[2] = QStringLiteral("14 vrk netto");
    LaskeErapaiva();
    EXPECT_EQ(ruutu.ots1Arvot[1].toDate(), QDate(2025, 6, 10));
    EXPECT_EQ(ruutu.ots1Arvot[3].toDate(), QDate(2025, 6, 24));
    EXPECT_GE(ruutu.ots1Paivityksia, 1);
}

TEST_F(DueDate, CodesOfTheTermListAndLongerTexts)
{
    seedatutMaksuehdot();
    KasitteleMaksuehto(QStringLiteral("2"));
    EXPECT_EQ(ruutu.ots1Arvot[2].toString(), QStringLiteral("7 vrk netto"));
    EXPECT_EQ(erapaiva(), QStringLiteral("8.3.2025"));

    KasitteleMaksuehto(QStringLiteral("9"));  // a short unknown code changes nothing
    EXPECT_EQ(ruutu.ots1Arvot[2].toString(), QStringLiteral("7 vrk netto"));

    // "heti" is no code of the list but is accepted as the term itself; without a day count the
    // due date is the document date.
    KasitteleMaksuehto(QStringLiteral("heti"));
    EXPECT_EQ(ruutu.ots1Arvot[2].toString(), QStringLiteral("heti"));
    EXPECT_EQ(erapaiva(), QStringLiteral("1.3.2025"));

    // Serial invoicing's term wins over every customer's.
    LsGlobaalit::gSamaMaksuehto = QStringLiteral("Eräpäivä: 31.12.2024");
    // Code 1 is in the list and would give "14 vrk netto", so the result shows that the shared
    // term is used instead.
    KasitteleMaksuehto(QStringLiteral("1"));
    EXPECT_EQ(ruutu.ots1Arvot[2].toString(), QStringLiteral("Eräpäivä: 31.12.2024"));
    EXPECT_EQ(erapaiva(), QStringLiteral("31.12.2024"));
}

TEST_F(DueDate, SerialInvoicingTakesTheCustomersTerm)
{
    seedatutMaksuehdot();
    auto db = platform::dao::Database::create(company + QStringLiteral("asiakkaat.wak"));
    db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT (255), Maksuehto TEXT (255))"));
    // The code is stored with spaces around it and must still find entry 3: 1.3. plus 30 days is
    // 31.3.
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('100', '  3 ')"));
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('200', NULL)"));
    auto asiakas = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    KasitteleMaksuehtoSarjalaskutus(ruutu, asiakas);
    EXPECT_EQ(ruutu.ots1Arvot[2].toString(), QStringLiteral("30 vrk netto"));
    EXPECT_EQ(erapaiva(), QStringLiteral("31.3.2025"));

    asiakas.MoveNext();  // no term: nothing changes
    KasitteleMaksuehtoSarjalaskutus(ruutu, asiakas);
    EXPECT_EQ(ruutu.ots1Arvot[2].toString(), QStringLiteral("30 vrk netto"));

    // The customer window's current customer, once the window has registered its recordset.
    EXPECT_THROW(MaksuehtoAsiakkaalta(ruutu), platform::VbError);
    // The recordset stands on customer 200, who has no term; customer 100 with code 3 is needed
    // again.
    asiakas.MoveFirst();
    asetaAsiakasikkunanTietueet([&] { return &asiakas; });
    // Code 4 goes and a second code 3 is added at the end, so a search that took the last match
    // would give 21 days.
    LsGlobaalit::gMaksuehdot.removeLast();
    LsGlobaalit::gMaksuehdot.append(LsGlobaalit::Maksuehto{"3", "21 vrk netto"});  // the first entry of a code wins
    MaksuehtoAsiakkaalta();
    EXPECT_EQ(ruutu.ots1Arvot[2].toString(), QStringLiteral("30 vrk netto"));
    // The registered function refers to the local recordset, so it has to be removed before that
    // recordset is closed and goes out of scope.
    asetaAsiakasikkunanTietueet({});
    asiakas.Close();
    db.Close();
}

}  // namespace
