// Serial invoicing: the template made for every member of a chosen register, the same amount or the
// amount, quantity and texts of each member's card; what is skipped, refused and named.
#include "serial_fixture.h"

#include "platform/core/VbError.h"

namespace {

using namespace LsGlobaalit;
using platform::forms::vbOK;
using platform::forms::vbYes;

using SerialInvoicing = SerialFixture;

// No member is added, so the run finds an empty register after the file dialog. It must end there
// without a further question, yet still clear the template from the screen as a completed run
// does.
TEST_F(SerialInvoicing, AnEmptyRegisterMakesNothingAsksNothingAndClearsTheScreen)
{
    pohja({{"Jäsenmaksu", 1, 50}});
    hook::Scope vastaukset;
    aja(window->mnuTiedostoSarjalaskuta);
    EXPECT_TRUE(laskut().isEmpty());
    // The start-number question would be a third entry, at index 2, where the test with screen
    // number 40 reads it.
    EXPECT_EQ(hook::shown().size(), 2);  // the confirmation and the file dialog
    EXPECT_TRUE(boundRows().isEmpty());
    EXPECT_EQ(UserDataLaskOs.arvo(0), QString());
}

TEST_F(SerialInvoicing, TheSameAmountReachesEveryMemberAlsoOneWithoutANameWithItsLedgerRowAndCounters)
{
    // The trailing spaces are deliberate: the invoice is expected to carry the name as plain
    // "Aino".
    jasen({{"Numero", "10"}, {"Nimi", "Aino  "}, {"Maksuehto", "3"}});
    jasen({{"Numero", "11"}, {"Nimi", ""}});
    jasen({{"Numero", "12"}, {"Nimi", "Cecilia"}, {"Maksuehto", "9"}});  // unknown short code
    // Only member 10 also has a card in the customer register, so the purchase counter can be
    // checked for that one alone; 11 and 12 must be invoiced without such a card.
    asiakas({{"Numero", "10"}, {"Nimi", "Aino"}});
    pohja({{"Jäsenmaksu", 1, 50}});
    hook::Scope vastaukset;
    aja(window->mnuTiedostoSarjalaskuta);  // the screen's number 1 is the start number: no question
    // Both due dates count from 1.2.2024: 30 days across the leap-year February give 2.3., and 21
    // days give 22.2. A missing payment term and the unknown code 9 both end up as 21 days.
    EXPECT_EQ(laskut(), QStringList({"1/10/Aino///30 vrk netto/2.3.2024/62", "2/11////21 vrk netto/22.2.2024/62",
                                     "3/12/Cecilia///21 vrk netto/22.2.2024/62"}));
    for (const char *n : {"1", "2", "3"})
        EXPECT_EQ(rivit(QString::fromLatin1(n)), QStringList{"Jäsenmaksu/1/50"});
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM Reskontra")), QStringList{"3"});
    auto ak = platform::dao::Database::open(asiakkaat);
    auto rs = ak.OpenRecordset(QStringLiteral("SELECT [Ostanut kpl] FROM Asiakkaat WHERE Numero = '10'"),
                               platform::dao::dbOpenSnapshot);
    EXPECT_EQ(rs.Fields[0].Value().toDouble(), 1.0);
    // The stored number is the last one used, not the next free one.
    EXPECT_EQ(lsno(), QStringLiteral("3"));
    EXPECT_TRUE(boundRows().isEmpty());
}

TEST_F(SerialInvoicing, AScreenNumberOtherThanTheStartNumberIsAskedFor)
{
    jasen({{"Numero", "10"}, {"Nimi", "Aino"}});
    jasen({{"Numero", "11"}, {"Nimi", "Bertta"}});
    pohja({{"Jäsenmaksu", 1, 50}});
    // The screen says 40 while the next free number is 1, and this difference brings up the
    // question; Yes keeps 40.
    UserDataOts1(0, 1) = QStringLiteral("40");
    hook::Scope vastaukset;
    aja(window->mnuTiedostoSarjalaskuta, [] { hook::queueMsgBoxAnswer(vbYes); });
    EXPECT_TRUE(hook::shown()[2].text.startsWith(QStringLiteral("Seuraava vapaa laskunnumero olisi 1,\n")));
    // Val sorts by numeric value; as text, "10" would come before "2".
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY Val(Laskunnumero)")),
              QStringList({"40", "41"}));
    EXPECT_EQ(lsno(), QStringLiteral("41"));
}

TEST_F(SerialInvoicing, DeliveryCustomerFromTheMembersRegisterOrEmpty)
{
    // Toimitusosoite holds the number of another member here. " 11 " is found as Bertta in spite
    // of the spaces, while 77 matches nobody and leaves both the delivery number and the name
    // empty.
    jasen({{"Numero", "10"}, {"Nimi", "Aino"}, {"Toimitusosoite", " 11 "}});
    jasen({{"Numero", "11"}, {"Nimi", "Bertta"}, {"Toimitusosoite", "77"}});
    pohja({{"Jäsenmaksu", 1, 50}});
    hook::Scope vastaukset;
    aja(window->mnuTiedostoSarjalaskuta);
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Nz(Toimitusasno, '') & '/' & Nz(Toimitusnimi, '') FROM Laskuotsikot ORDER BY "
                                     "Val(Laskunnumero)")),
              QStringList({"11/Bertta", "/"}));
}

TEST_F(SerialInvoicing, CustomerSpecificAmountsSkipWhatComesToZeroWithoutUsingANumber)
{
    // With cboAhinta empty the price comes from Koodirivi. The quantity is taken from Selite1 and
    // the first row's text from Selite2.
    lomake("sarjseli.oma", {"cboAhinta = ", "cboMaara = Selite1", "chk1 = 1", "cbo1 = Selite2"});
    struct Jasen {
        const char *numero, *koodirivi, *maara;
    };
    // Member 1 comes to 2 × 10 = 20 and member 7 to 12,5, the text after the number being ignored.
    // The others come to zero: an empty price, one that is no number, a plain 0, 0,004 that
    // vanishes in rounding to pennies, and 20 × 0.
    for (const Jasen &j : {Jasen{"1", "10", "2"}, Jasen{"2", "", "1"}, Jasen{"3", "abc", "1"}, Jasen{"4", "0", "1"},
                           Jasen{"5", "0,004", "1"}, Jasen{"6", "20", "0"}, Jasen{"7", "12,5 e", "1"}})
        jasen({{"Numero", j.numero}, {"Nimi", QStringLiteral("J") + j.numero}, {"Koodirivi", j.koodirivi},
               {"Selite1", j.maara}, {"Selite2", QStringLiteral("Maksu ") + j.numero}});
    pohja({{"Jäsenmaksu", 3, 1}, {"Toinen", 1, 0}});
    hook::Scope vastaukset;
    aja(window->mnuTiedSarja2);
    // Member 7 gets number 2 straight after member 1, so the five skipped members leave no gap in
    // the numbering.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskunnumero & '/' & Asiakasnumero FROM Laskuotsikot ORDER BY "
                                     "Val(Laskunnumero)")),
              QStringList({"1/1", "2/7"}));
    // The card replaces the text, quantity and price of the first row only; the template's second
    // row is copied as it stands.
    EXPECT_EQ(rivit("1"), QStringList({"Maksu 1/2/10", "Toinen/1/0"}));
    EXPECT_EQ(rivit("2"), QStringList({"Maksu 7/1/12,5", "Toinen/1/0"}));
}

TEST_F(SerialInvoicing, OneNumberTwiceEachMemberItsOwnAmountAndTerm)
{
    // With cboMaara empty the quantity stays the template's 4, so the totals are 4 × 10 = 40 and 4
    // × 20 = 80.
    lomake("sarjseli.oma", {"cboAhinta = ", "cboMaara = "});
    jasen({{"Numero", "5"}, {"Nimi", "Eka"}, {"Koodirivi", "10"}, {"Maksuehto", "3"}});
    // Both members have number 5. Fetching the card again by number could give one member's price
    // or term to both, so each invoice must follow its own register row.
    jasen({{"Numero", "5"}, {"Nimi", "Toka"}, {"Koodirivi", "20"}, {"Maksuehto", "2"}});
    pohja({{"Jäsenmaksu", 4, 1}});
    hook::Scope vastaukset;
    aja(window->mnuTiedSarja2);
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskutusnimi & '/' & Maksuehto & '/' & Loppusumma FROM Laskuotsikot ORDER BY "
                                     "Val(Laskunnumero)")),
              QStringList({"Eka/30 vrk netto/40", "Toka/7 vrk netto/80"}));
}

TEST_F(SerialInvoicing, TheTextsGoToTheRowsTheBoxesSayAndTooFewRowsAreRefusedFirst)
{
    jasen({{"Numero", "1"}, {"Nimi", "J"}, {"Koodirivi", "10"}, {"Selite2", "Kolmas"}, {"Selite3", "Toinen"}});
    {
        SCOPED_TRACE("chk3 without chk2: the second row");
        // The third box's text lands on the second row because the second box is off: texts fill
        // the rows in turn and are not tied to the box's number. The field names are crossed as
        // well, so Selite2 holds "Kolmas".
        lomake("sarjseli.oma", {"chk2 = 0", "chk3 = 1", "cbo3 = Selite2"});
        pohja({{"Eka", 1, 1}, {"Toka", 1, 0}});
        hook::Scope vastaukset;
        aja(window->mnuTiedSarja2);
        EXPECT_EQ(rivit("1"), QStringList({"Eka/1/10", "Kolmas/1/0"}));
    }
    {
        SCOPED_TRACE("a one-row template with chk2");
        lomake("sarjseli.oma", {"chk2 = 1", "cbo2 = Selite3"});
        // The ticked second box needs a second row that this template lacks, so the run is refused
        // before anything is saved.
        pohja({{"Eka", 1, 1}});
        hook::Scope vastaukset;
        aja(window->mnuTiedSarja2, [] { hook::queueMsgBoxAnswer(vbOK); });
        EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("Laskuja ei tehty")));
        // The one invoice is the one made in the block above.
        EXPECT_EQ(laskut().size(), 1);
    }
}

TEST_F(SerialInvoicing, AFileThatIsNoRegisterIsNamedAndNothingMade)
{
    // The file opens as a database, so it is the missing customer table that has to be noticed.
    jasenet = company + QStringLiteral("kausi.qas");  // a database without Asiakkaat
    pohja({{"Eka", 1, 1}});
    hook::Scope vastaukset;
    aja(window->mnuTiedostoSarjalaskuta, [] { hook::queueMsgBoxAnswer(vbOK); });
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("ei ole asiakaskortisto")));
    EXPECT_TRUE(laskut().isEmpty());
}

TEST_F(SerialInvoicing, AFailedSaveIsReportedOnceTheRunGoesOnAndTheInvoiceIsNamedAtTheEnd)
{
    for (const char *n : {"1", "2", "3", "4"})
        jasen({{"Numero", n}, {"Nimi", QStringLiteral("J") + QString::fromLatin1(n)}});
    pohja({{"Eka", 1, 1}});
    int otsikoita = 0;
    // The counter moves only at header saves, because the comparison before && stops the other
    // stages from reaching it. The third header, that of member 3, therefore throws.
    window->tallennuksenKoe = [&](const QString &k) {
        if (k == QLatin1String("otsikko") && ++otsikoita == 3)
            throw platform::VbError(61, QStringLiteral("Levy täynnä"));
    };
    hook::Scope vastaukset;
    // One error form and one closing message are queued, matching a single report for the failure
    // and a single summary at the end.
    aja(window->mnuTiedostoSarjalaskuta, [] {
        hook::queueModal<frmPulma>([](frmPulma &d) { d.cmdOK->click(); });
        hook::queueMsgBoxAnswer(vbOK);
    });
    // Number 3 stays unused after the failure and member 4 still gets 4, unlike members skipped
    // for a zero amount, who use up no number.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY Val(Laskunnumero)")),
              QStringList({"1", "2", "4"}));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Tallentamatta jäi:\r\nlasku 3 (asiakas 3)"));
    EXPECT_EQ(lsno(), QStringLiteral("4"));
}

}  // namespace
