// Collective invoicing of delivery notes: grouping, title rows, references, surcharge rows, the
// questions that change nothing, "&Keskeytä", the outgoing quantities and the notes a run leaves.
#include "collective_fixture.h"

#include "documents/screen/due_date.h"
#include "documents/screen/customer_on_document.h"
#include "documents/stored/stored_documents.h"
#include "foundation/files.h"
#include "foundation/frmPulma.h"
#include "platform/forms/MsgBox.h"

#include <QFile>

namespace {

using namespace LsGlobaalit;
using platform::forms::vbNo;
using platform::forms::vbOK;
using platform::forms::vbYes;

using CollectiveInvoicing = CollectiveFixture;

// An invoice is written here as customer/delivery customer/two references. With empty settings
// notes 1 and 3 become one invoice and note 2 another, although it has the same customer, because
// it has no delivery customer. With chkOmaLaskuKaikki the three notes give three invoices in note
// order.
TEST_F(CollectiveInvoicing, KaikkiGroupsByCustomerAndDeliveryCustomerOrMakesOneInvoicePerNote)
{
    struct Tapaus {
        const char *asetukset;
        QStringList laskut;
    };
    const QList<Tapaus> tapaukset{
        {"", {QStringLiteral("100/200//"), QStringLiteral("100///")}},
        {"chkOmaLaskuKaikki = 1", {QStringLiteral("100/200//"), QStringLiteral("100///"), QStringLiteral("100/200//")}},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.asetukset);
        auto db = platform::dao::Database::open(database);
        // Invoices of the previous case would otherwise show up in laskut(). The notes need no
        // clearing, since a successful run removes the ones it has billed, as the last check of
        // the loop confirms.
        for (const char *taulu : {"Laskuotsikot", "Tuoterivit", "[ALV-erittely uusi]", "Reskontra"})
            db.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(taulu));
        db.Close();
        tiedosto("keraily.oma", {QString::fromLatin1(t.asetukset)});
        lahete({QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("200")});
        lahete({QStringLiteral("2"), QStringLiteral("100")});
        lahete({QStringLiteral("3"), QStringLiteral("100"), QStringLiteral("200")});
        hook::Scope vastaukset;
        // Collecting: notes 1 and 3 share the delivery customer.
        EXPECT_TRUE(kaikki().startsWith(QStringLiteral("Laskut on tallennettu.")));
        EXPECT_EQ(laskut(), t.laskut);
        EXPECT_TRUE(lahetteet().isEmpty());
    }
}

// The condition narrows chkOmaLaskuKaikki to the customers whose card matches it. Customer 100
// gets two invoices for two notes, while the two notes of customer 200 are still collected into
// one.
TEST_F(CollectiveInvoicing, TheCustomerFieldDecidesWhoGetsOneInvoicePerNote)
{
    auto ak = platform::dao::Database::open(asiakkaat);
    // The only y in this value is a capital one in the middle, while the setting holds a small y.
    // The match must therefore ignore case and look inside the text, not just at its start.
    ak.Execute(QStringLiteral("UPDATE Asiakkaat SET [Lisänimi] = 'Ei Yhteislaskua' WHERE Numero = '100'"));
    ak.Close();
    tiedosto("keraily.oma", {QStringLiteral("chkOmaLaskuKaikki = 1"), QStringLiteral("cboAkKentta = Lisänimi"),
                             QStringLiteral("txtOmaLasku = y")});
    for (const char *n : {"1", "2"})
        lahete({QString::fromLatin1(n), QStringLiteral("100")});
    for (const char *n : {"3", "4"})
        lahete({QString::fromLatin1(n), QStringLiteral("200")});
    hook::Scope vastaukset;
    kaikki();
    EXPECT_EQ(laskut(), QStringList({QStringLiteral("100///"), QStringLiteral("100///"), QStringLiteral("200///")}));
}

TEST_F(CollectiveInvoicing, AnUnknownCustomerFieldIsNamedAndNothingIsMade)
{
    tiedosto("keraily.oma", {QStringLiteral("chkOmaLaskuKaikki = 1"), QStringLiteral("cboAkKentta = Poistettu")});
    lahete({QStringLiteral("1"), QStringLiteral("100")});
    hook::Scope vastaukset;
    // One OK is queued, where an ordinary start takes a Yes and then the surcharge window. The
    // message about the field must therefore come before either of them and end the command, with
    // the note left in place.
    hook::queueMsgBoxAnswer(vbOK);
    window->mnuTiedostoKerailylaskuta->trigger();
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("\"Poistettu\"")));
    EXPECT_TRUE(laskut().isEmpty());
    EXPECT_EQ(lahetteet(), QStringList{QStringLiteral("1")});
}

// The notes are entered as 13, 57, 12 and come out grouped by customer, in number order within the
// group. Positions run through the whole invoice: title 1, product 2, title 3, product 4,
// surcharge 5.
TEST_F(CollectiveInvoicing, TitleRowsThenTheNotesRowsThenTheSurchargeRowsNumberedInOrder)
{
    // chkEiLahetteenLoppusummaa is a negative switch: 0 keeps the note's total in the title row.
    // With chkMyosViitteenne on, the word "viitteenne" is written even when the note has no
    // reference, as the rows of notes 12 and 13 show.
    tiedosto("tilahriv.oma", {QStringLiteral("chkTilausLaheteTuoterivi = 1"), QStringLiteral("chkEiLahetteenLoppusummaa = 0"),
                              QStringLiteral("chkMyosViitteenne = 1")});
    tiedosto("lasklisa.oma", {QStringLiteral("chkKaytetaan = 1")});
    // The surcharge file has to exist before the row is inserted below. In the window tests it is
    // the opening of frmLaskutuslisa that makes it.
    LsLaskunSyotto::LuoLaskutuslisaApuTietokanta();
    {
        auto db = platform::dao::Database::open(company + QStringLiteral("lasklisa.tmp"));
        // The stored place 77 must not survive: the row is renumbered to 5, after the rows of the
        // notes. Its gross amount joins the total, 24.8 + 6.2 + 9.9 = 40.9.
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike, Määrä, [brutto mk], [Järjestys]) VALUES ('Rahti', 1, 9.9, '77')"));
    }
    lahete({QStringLiteral("13"), QStringLiteral("100"), {}, {{"A2", 1, 6.2}}});
    lahete({QStringLiteral("57"), QStringLiteral("200"), {}, {{"A1", 1, 1000}, {"A2", 1, 234.5}}, QStringLiteral("PO-9")});
    lahete({QStringLiteral("12"), QStringLiteral("100"), {}, {{"A1", 2, 24.8}}});
    hook::Scope vastaukset;
    kaikki();
    const QStringList tunnisteet = tekstit(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot ORDER BY Val(Laskuntunniste)"));
    ASSERT_EQ(tunnisteet.size(), 2);
    EXPECT_EQ(laskunRivit(tunnisteet[0]),
              QStringList({QStringLiteral("Lähete 12 / 3.2.2025 / 24,80 € / viitteenne /1"), QStringLiteral("Tuote A1/2"),
                           QStringLiteral("Lähete 13 / 3.2.2025 / 6,20 € / viitteenne /3"), QStringLiteral("Tuote A2/4"),
                           QStringLiteral("Rahti/5")}));
    // The total in the title is the sum of the note's two rows, 1000 + 234.5, and the number
    // starts again from 1 on the second invoice.
    EXPECT_EQ(laskunRivit(tunnisteet[1]).first(), QStringLiteral("Lähete 57 / 3.2.2025 / 1 234,50 € / viitteenne PO-9/1"));
    // The invoice's total holds the surcharge.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Loppusumma FROM Laskuotsikot WHERE Laskuntunniste = ?"), {tunnisteet[0]}),
              QStringList{QStringLiteral("40.9")});
}

// Before the settings dialog has stored its choice the title rows are on, as on a single note: the
// invoice says which notes it bills.
TEST_F(CollectiveInvoicing, WithoutStoredSettingsEachNotesTitleRowComesFirst)
{
    // The test means nothing if a settings file is already there, so it stops here in that case.
    ASSERT_FALSE(QFile::exists(company + QStringLiteral("tilahriv.oma")));
    lahete({QStringLiteral("13"), QStringLiteral("100"), {}, {{"A2", 1, 6.2}}});
    lahete({QStringLiteral("12"), QStringLiteral("100"), {}, {{"A1", 2, 24.8}}});
    hook::Scope vastaukset;
    kaikki();
    const QStringList tunnisteet = tekstit(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot"));
    ASSERT_EQ(tunnisteet.size(), 1);
    // With no file the title holds the note's number, date and total but no "viitteenne" part, so
    // the two switches have different defaults.
    EXPECT_EQ(laskunRivit(tunnisteet[0]),
              QStringList({QStringLiteral("Lähete 12 / 3.2.2025 / 24,80 €/1"), QStringLiteral("Tuote A1/2"),
                           QStringLiteral("Lähete 13 / 3.2.2025 / 6,20 €/3"), QStringLiteral("Tuote A2/4")}));
}

// A reference can belong to one note only, so an invoice made of notes 1 and 2 carries neither
// V1/M1 nor V2/M2, while the invoice of note 3 alone keeps V3/M3. The second half repeats this
// through the run where customers and notes are picked by hand.
TEST_F(CollectiveInvoicing, ReferencesOfOneNoteAreKeptAndOfTwoEmptiedInBothRuns)
{
    tiedosto("keraily.oma", {QStringLiteral("chkViitteet = 1"),
                             QStringLiteral("chkhJataVnneVmmeTyhjiksiUseanLahetteenLaskuissa = 1")});
    lahete({QStringLiteral("1"), QStringLiteral("100"), {}, {{"A1", 1, 12.4}}, QStringLiteral("V1"), QStringLiteral("M1")});
    lahete({QStringLiteral("2"), QStringLiteral("100"), {}, {{"A1", 1, 12.4}}, QStringLiteral("V2"), QStringLiteral("M2")});
    lahete({QStringLiteral("3"), QStringLiteral("200"), {}, {{"A1", 1, 12.4}}, QStringLiteral("V3"), QStringLiteral("M3")});
    {
        hook::Scope vastaukset;
        kaikki();
    }
    EXPECT_EQ(laskut(), QStringList({QStringLiteral("100///"), QStringLiteral("200//V3/M3")}));
    lahete({QStringLiteral("4"), QStringLiteral("100"), {}, {{"A1", 1, 12.4}}, QStringLiteral("V4"), QStringLiteral("M4")});
    lahete({QStringLiteral("5"), QStringLiteral("100"), {}, {{"A1", 1, 12.4}}, QStringLiteral("V5"), QStringLiteral("M5")});
    lahete({QStringLiteral("6"), QStringLiteral("200"), {}, {{"A1", 1, 12.4}}, QStringLiteral("V6"), QStringLiteral("M6")});
    {
        hook::Scope vastaukset;
        // The first list marks the customer rows, 0 for 100 and 1 for 200. The second holds one
        // action per customer for the note window, in the order the customers come up: both notes
        // for 100, the single one for 200.
        valitut({0, 1}, {merkitse({0, 1}), merkitse({0})});
    }
    // The two invoices of the first run are still stored, so they are skipped and just the new
    // ones are compared.
    EXPECT_EQ(laskut().mid(2), QStringList({QStringLiteral("100///"), QStringLiteral("200//V6/M6")}));
}

// Two orders meet on one invoice: the title rows follow the marking, 14, 12, 13, but the billing
// name is taken from note 12, which was marked second.
TEST_F(CollectiveInvoicing, ValitutListsTheNotesInTheOrderTheyWereMarkedWithTheFirstNotesBillingFields)
{
    tiedosto("tilahriv.oma", {QStringLiteral("chkTilausLaheteTuoterivi = 1"), QStringLiteral("chkEiLahetteenLoppusummaa = 1")});
    for (const char *n : {"14", "12", "13"})
        lahete({QString::fromLatin1(n), QStringLiteral("100")});
    hook::Scope vastaukset;
    // The window lists the notes as 12, 13, 14, so rows 2, 0, 1 stand for 14, 12, 13.
    valitut({0}, {merkitse({2, 0, 1})});
    const QString tunniste = tekstit(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot")).value(0);
    QStringList otsikot;
    for (const QString &r : laskunRivit(tunniste)) {
        // Product rows are passed over, and the title is cut at its first slash, so the date and
        // the position added by laskunRivit() do not matter to the comparison.
        if (r.startsWith(QStringLiteral("Lähete")))
            otsikot << r.section(u'/', 0, 0).trimmed();
    }
    EXPECT_EQ(otsikot, QStringList({QStringLiteral("Lähete 14"), QStringLiteral("Lähete 12"), QStringLiteral("Lähete 13")}));
    // The billing fields of the customer's lowest-numbered note.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskutusnimi FROM Laskuotsikot")), QStringList{QStringLiteral("Laskutus 12")});
}

// Four ways out of a run are tried one after another against one starting state, compared once at
// the end. A write in any of them breaks the final check, whichever case made it.
TEST_F(CollectiveInvoicing, DecliningOrCancellingBeforeTheRunLeavesEveryFileAsItWas)
{
    lahete({QStringLiteral("1"), QStringLiteral("100")});
    // The bytes of the whole database are included because the two lists show just the invoices
    // and the notes. A change to another table of the same file would go unnoticed without them.
    const auto ennen = [this] { return QStringList{laskut().join(u';'), lahetteet().join(u';'), readBytes(database).toHex()}; };
    const QStringList alussa = ennen();
    {
        SCOPED_TRACE("the question");
        hook::Scope vastaukset;
        hook::queueMsgBoxAnswer(vbNo);
        window->mnuTiedostoKerailylaskuta->trigger();
    }
    {
        SCOPED_TRACE("the surcharge window");
        hook::Scope vastaukset;
        hook::queueMsgBoxAnswer(vbYes);
        // The surcharge window opens after the Yes to the first question, so at this point the run
        // has begun asking but must not yet have stored anything.
        hook::queueModal<frmLaskutuslisa>([](frmLaskutuslisa &d) { d.cmdPeruuta->click(); });
        window->mnuTiedostoKerailylaskuta->trigger();
    }
    {
        SCOPED_TRACE("the customer window closed by its frame");
        hook::Scope vastaukset;
        // This command goes to the customer window without a question first, so no answer is
        // queued. Closing by the frame does not press any button, and must still count as
        // cancelling.
        hook::queueModal<frmValitseLahAsiakas>([](frmValitseLahAsiakas &d) { d.close(); });
        window->mnuKerailyValitut->trigger();
    }
    {
        SCOPED_TRACE("the date question");
        // The clock is moved a month past the date in the entry window, which makes the run ask
        // about the date. This case stands last, so the other three are run before the clock is
        // moved.
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
        hook::Scope vastaukset;
        hook::queueMsgBoxAnswer(vbYes);
        // The first answer starts the run and the second declines the date. No surcharge window is
        // queued, since the date question is expected before it.
        hook::queueMsgBoxAnswer(vbNo);
        window->mnuTiedostoKerailylaskuta->trigger();
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Koneen kalenterin päiväys on 1.3.2024\r\nmutta "
                                                         "laskunsyöttöikkunassa on päiväys 1.2.2024\r\nTehdäänkö laskut "
                                                         "päivälle 1.2.2024?"));
    }
    EXPECT_EQ(ennen(), alussa);
    // gSilmukassa must be down again even when the run is left early, and not just after a
    // completed one.
    EXPECT_FALSE(gSilmukassa);
}

// Invoices are stored customer by customer, not as one unit. Stopping at customer 200 leaves the
// invoice of customer 100 saved and its note removed, while note 2 stays open for a later run.
TEST_F(CollectiveInvoicing, KeskeytaAtTheSecondCustomerKeepsTheFirstCustomersInvoice)
{
    lahete({QStringLiteral("1"), QStringLiteral("100")});
    lahete({QStringLiteral("2"), QStringLiteral("200")});
    hook::Scope vastaukset;
    valitut({0, 1}, {merkitse({0}), [](frmValitseLahetteet &d) { d.cmdKeskeyta->click(); }}, false);
    EXPECT_EQ(laskut(), QStringList{QStringLiteral("100///")});
    EXPECT_EQ(lahetteet(), QStringList{QStringLiteral("2")});
    EXPECT_FALSE(gSilmukassa);
}

// The closing reset reads the files the run has read, but the invoice number file as it is now:
// another workstation may have saved an invoice during the run.
TEST_F(CollectiveInvoicing, TheClosingResetReadsTheInvoiceNumberAnotherWorkstationWroteDuringTheRun)
{
    lahete({QStringLiteral("1"), QStringLiteral("100")});
    const QString numerot = QmvAloitus::gTyoHakemisto + QStringLiteral("lsno.oma");
    // The hook holds numerot by reference, so it may run only while this test is on the stack. It
    // is called between the saving of the invoice and the closing reset, which is the moment the
    // other workstation's write has to fall in.
    Kerailylaskutus::laskunJalkeenKoukku = [&](int) {
        EXPECT_FALSE(VareZevYht2::fe_LueRivi(numerot).isEmpty());  // the run has read it
        // The file is written directly with QFile and not with the program's own text functions,
        // as a write from outside would be. The file object closes when the hook returns, so 900
        // is on disk before the run goes on.
        QFile f(numerot);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("900\r\n");
    };
    hook::Scope vastaukset;
    EXPECT_TRUE(kaikki().startsWith(QStringLiteral("Laskut on tallennettu.")));
    EXPECT_EQ(laskut(), QStringList{QStringLiteral("100///")});
    EXPECT_FALSE(gSilmukassa);
    // If the reset used the contents the run read earlier, this would show the old number and the
    // next invoice could repeat one already taken by the other workstation.
    EXPECT_EQ(gViimeisinLaskunnumero, QStringLiteral("900"));
}

TEST_F(CollectiveInvoicing, JatkaWithNoNoteMarkedMakesNoInvoiceAndOhitaSkipsTheCustomer)
{
    lahete({QStringLiteral("1"), QStringLiteral("100")});
    lahete({QStringLiteral("2"), QStringLiteral("200")});
    hook::Scope vastaukset;
    // The first window is continued with nothing marked and the second is skipped. Neither choice
    // ends the run: the window of customer 200 must still open after the empty answer for 100.
    // Both notes stay as they were.
    valitut({0, 1}, {merkitse({}), [](frmValitseLahetteet &d) { d.cmdOhita->click(); }});
    EXPECT_TRUE(laskut().isEmpty());
    EXPECT_EQ(lahetteet(), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
}

// The note holds 5 pieces of A1 and 10 are outgoing. With optLaskusta the invoice takes them off,
// 10 - 5 = 5. With optLahetteesta the invoice must leave the figure at 10.
TEST_F(CollectiveInvoicing, OutgoingQuantitiesFallOnlyWhenInvoicesReduceTheStock)
{
    struct Tapaus {
        const char *varavahe;
        const char *menossa;
    };
    for (const Tapaus &t : {Tapaus{"optLaskusta = True", "5"}, Tapaus{"optLahetteesta = True", "10"}}) {
        SCOPED_TRACE(t.varavahe);
        auto db = platform::dao::Database::open(tuotteet);
        // The quantity is set again for each case, because the first one leaves it at 5.
        db.Execute(QStringLiteral("UPDATE Tuotteet SET [Menossa kpl] = 10"));
        db.Close();
        tiedosto("varavahe.oma", {QString::fromLatin1(t.varavahe)});
        lahete({QStringLiteral("1"), QStringLiteral("100"), {}, {{"A1", 5, 62}}});
        hook::Scope vastaukset;
        kaikki();
        EXPECT_EQ(menossa("A1"), QString::fromLatin1(t.menossa));
        // The list is shared global state, so anything left in it would carry over to the next
        // invoice made.
        EXPECT_TRUE(gLahetteistaLaskutus.isEmpty());
    }
}

// One run meets three troubles and goes on past them. Customer 999 has no card but is still
// invoiced, both notes numbered 2 are left alone although their customers differ, and note 3 is
// dropped at saving. The closing message names them together.
TEST_F(CollectiveInvoicing, AMissingCustomerASharedNumberAndANoteChangedMeanwhileAreNamedAndLeft)
{
    lahete({QStringLiteral("1"), QStringLiteral("999")});
    lahete({QStringLiteral("2"), QStringLiteral("100")});
    // Header and rows are tied together by the note number alone, so with two notes numbered 2 the
    // rows cannot be told apart, and billing either could take the other's rows.
    lahete({QStringLiteral("2"), QStringLiteral("200")});
    lahete({QStringLiteral("3"), QStringLiteral("200")});
    // Note 3 is changed by another workstation while its invoice is being saved.
    window->tallennuksenKoe = [this](const QString &kirjoittaja) {
        // The billing name picks out the invoice of note 3, since the fixture's notes carry
        // "Laskutus" and their number there. Without this condition the change would already be
        // made while the invoice of customer 999 is being saved, before the moment under test.
        if (kirjoittaja == QStringLiteral("lukitus") && LsGlobaalit::UserDataLaskOs.arvo(0) == QStringLiteral("Laskutus 3")) {
            auto db = platform::dao::Database::open(database);
            db.Execute(QStringLiteral("UPDATE Laheterivit SET Määrä = 7 WHERE Laskuntunniste = '3'"));
        }
    };
    hook::Scope vastaukset;
    const QString viesti = kaikki();
    EXPECT_EQ(laskut(), QStringList{QStringLiteral("999///")});
    EXPECT_EQ(lahetteet(), QStringList({QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_TRUE(viesti.contains(QStringLiteral("Lähete 2: kahdella lähetteellä on sama numero")));
    EXPECT_TRUE(viesti.contains(QStringLiteral("Lähete 3: muuttui tai laskutettiin toisaalla")));
    EXPECT_TRUE(viesti.contains(QStringLiteral("Asiakaskortistosta puuttuvat asiakkaat (ensimmäinen maksuehto, ei "
                                               "alennusta): 999")));
    // The missing customer's invoice took the first payment term.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Maksuehto FROM Laskuotsikot")), QStringList{QStringLiteral("14 vrk netto")});
}

// An invoice that fails before its rows are in place leaves no rows on the screen, none of the
// invoice saved before it either: here the second invoice finds no current customer card when it
// takes the customer's payment term.
TEST_F(CollectiveInvoicing, AnInvoiceFailingBeforeItsRowsAreInPlaceLeavesNoRowsOnTheScreen)
{
    lahete({QStringLiteral("1"), QStringLiteral("100")});
    lahete({QStringLiteral("2"), QStringLiteral("200")});
    Kerailylaskutus::laskunJalkeenKoukku = [](int tallennettuja) {
        // The hook gets the count of invoices saved so far. It acts after the first, so the
        // failure falls on the second invoice.
        if (tallennettuja != 1)
            return;
        // The rows of the first invoice must still be on the screen here. Otherwise the empty
        // screen checked at the end would prove nothing.
        EXPECT_FALSE(LsLaskunSyotto::ruudunRivit().isEmpty());
        LsLaskunSyotto::asetaAsiakasikkunanTietueet([]() -> platform::dao::Recordset * { return nullptr; });
    };
    hook::Scope vastaukset;
    // The answers follow the order in which the run asks: Yes to the question, OK in the surcharge
    // window, then OK in the error window.
    hook::queueMsgBoxAnswer(vbYes);
    hook::queueModal<frmLaskutuslisa>([](frmLaskutuslisa &d) { d.cmdOK->click(); });
    hook::queueModal<frmPulma>([](frmPulma &d) { d.cmdOK->click(); });  // the error ends the run
    window->mnuTiedostoKerailylaskuta->trigger();
    LsLaskunSyotto::UudistaAsiakkaatIkkuna();
    // The failure does not take back what was finished before it: the first invoice stays and its
    // note is gone, while note 2 is still there to be billed.
    EXPECT_EQ(laskut(), QStringList{QStringLiteral("100///")});
    EXPECT_EQ(lahetteet(), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(LsLaskunSyotto::ruudunRivit().isEmpty());
}

// The claim under the write lock takes the note as read while the file's stamp is the one taken
// before the reading; after a write through the same connection or another the note is read again.
TEST_F(CollectiveInvoicing, TheClaimReadsTheNoteAgainAfterAWriteSinceItWasRead)
{
    enum class Kirjoittaja { Ei, SamaYhteys, Toinen };
    struct Tapaus {
        Kirjoittaja kirjoittaja;
        const char *paivitys;
        bool ennallaan;
    };
    const char *muuttaa = "UPDATE Laheterivit SET Määrä = 7 WHERE Laskuntunniste = ?";
    // This statement writes the row without altering its content. The file has been written to,
    // yet the note must still pass, so the decision rests on the content read again and not on the
    // stamp alone.
    const char *ennallaan = "UPDATE Laheterivit SET Määrä = Määrä WHERE Laskuntunniste = ?";
    const QList<Tapaus> tapaukset{
        {Kirjoittaja::Ei, muuttaa, true},
        {Kirjoittaja::SamaYhteys, muuttaa, false},
        {Kirjoittaja::Toinen, muuttaa, false},
        {Kirjoittaja::SamaYhteys, ennallaan, true},
        {Kirjoittaja::Toinen, ennallaan, true},
    };
    int numero = 0;
    for (const Tapaus &t : tapaukset) {
        const QString tunniste = QString::number(++numero);
        SCOPED_TRACE(numero);
        lahete({tunniste, QStringLiteral("100")});
        auto db = platform::dao::Database::open(database);
        // The stamp has to be taken before the note is read. Taken afterwards, it would already
        // include a write that fell between the two, and the old content would pass as current.
        const platform::dao::ContentStamp leima = db.contentStamp();
        Kerailylaskutus::Lahete l;
        ASSERT_TRUE(Kerailylaskutus::lueLahete(db, tunniste, l));
        l.leima = leima;
        const QString paivitys = QString::fromUtf8(t.paivitys);
        if (t.kirjoittaja == Kirjoittaja::SamaYhteys) {
            // A write through the connection that read the note must be noticed just like one from
            // another connection, so it is tried separately.
            db.Execute(paivitys, {tunniste});
        } else if (t.kirjoittaja == Kirjoittaja::Toinen) {
            auto toinen = platform::dao::Database::open(database);
            toinen.Execute(paivitys, {tunniste});
            toinen.Close();
        }
        // The write lock comes before the second stamp. From here on no other connection can
        // write, so the answer holds until the transaction ends.
        db.BeginImmediate();
        EXPECT_EQ(Kerailylaskutus::ennallaan(db, l, db.contentStamp()), t.ennallaan);
        // The claim is tried without storing anything. The next case has a note number of its own,
        // so the quantity changed here does not reach it.
        db.Rollback();
    }
}

// A note's rows come in the order the entry screen loads them: the numeric order of Järjestys when a
// row has one, else as stored; rows sharing a place keep the order the loading query gives them.
TEST_F(CollectiveInvoicing, ANotesRowsComeInTheOrderTheEntryScreenLoadsThem)
{
    struct Tapaus {
        QList<QVariant> paikat;  // Järjestys of the rows A, B, C … as stored
        QString jarjestys;       // their order on the note ("" where the loading query decides a tie)
    };
    const QVariant tyhja;
    // Zero, empty and "x" do not count as places, so the second case keeps the stored order. 10, 9
    // and " 1" sort as numbers to C, B, A, whereas as text 10 would come before 9. A row with no
    // place counts as zero once another row has one: 2, none, 1.5 gives B, C, A. In the last two
    // cases B and C tie, at 1 and at 0.
    const QList<Tapaus> tapaukset{
        {{tyhja, tyhja, tyhja}, QStringLiteral("ABC")},
        {{QStringLiteral("0"), QString(), QStringLiteral("x")}, QStringLiteral("ABC")},
        {{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("BCA")},
        {{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral(" 1")}, QStringLiteral("CBA")},
        {{QStringLiteral("2"), tyhja, QStringLiteral("1.5")}, QStringLiteral("BCA")},
        {{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("01")}, QString()},
        {{QStringLiteral("1"), tyhja, QStringLiteral("0")}, QString()},
    };
    auto db = platform::dao::Database::open(database);
    int numero = 0;
    for (const Tapaus &t : tapaukset) {
        const QString tunniste = QString::number(++numero);
        // The note is made without rows, because the inserts below must decide both the stored
        // order and the places.
        lahete({tunniste, QStringLiteral("100"), {}, {}});
        for (qsizetype i = 0; i < t.paikat.size(); ++i)
            db.Execute(QStringLiteral("INSERT INTO Laheterivit (Laskuntunniste, Tuotenumero, Määrä, [Järjestys]) VALUES "
                                      "(?, ?, 1, ?)"),
                       {tunniste, QString(QChar(char16_t(u'A' + i))), t.paikat[i]});
        Kerailylaskutus::Lahete l;
        ASSERT_TRUE(Kerailylaskutus::lueLahete(db, tunniste, l));
        // The comparison with the entry screen's own loading covers the tied cases too, where no
        // fixed order is written down but both readers must still agree.
        EXPECT_EQ(l.rivit, LsTiedosto::tallennetutTuoterivit(db, QStringLiteral("Laheterivit"), tunniste)) << numero;
        if (!t.jarjestys.isEmpty()) {
            QString tuotteet;
            for (const QVariantList &r : l.rivit)
                tuotteet += r.value(0).toString();
            EXPECT_EQ(tuotteet, t.jarjestys) << numero;
        }
    }
}

// The places of a note's fields are kept from one read to the next of the same field names: notes
// read in turn from files whose tables hold the fields in other orders still give each field's value.
TEST_F(CollectiveInvoicing, NotesReadInTurnFromTablesOfOtherFieldOrdersGiveEachFieldsValue)
{
    // The second file holds the leading fields in exactly the reverse order of the first. A place
    // remembered from one file and used on the other would therefore pick a wrong field.
    struct Tiedosto {
        const char *otsikot, *rivit;
    };
    const QList<Tiedosto> tiedostot{
        {"Laskuntunniste TEXT, Asiakasnumero TEXT, Viitteenne TEXT, Loppusumma DOUBLE",
         "Laskuntunniste TEXT, Tuotenumero TEXT, Määrä DOUBLE, [Järjestys] TEXT"},
        {"Loppusumma DOUBLE, Viitteenne TEXT, Asiakasnumero TEXT, Laskuntunniste TEXT",
         "[Järjestys] TEXT, Määrä DOUBLE, Tuotenumero TEXT, Laskuntunniste TEXT"},
    };
    QStringList polut;
    for (qsizetype i = 0; i < tiedostot.size(); ++i) {
        polut << company + QStringLiteral("jarjestys%1.qas").arg(i);
        auto db = platform::dao::Database::create(polut.last());
        QString otsikot = QString::fromUtf8(tiedostot[i].otsikot), rivit = QString::fromUtf8(tiedostot[i].rivit);
        // The fields the table lacks come last, after the ones whose order differs.
        db.Execute(QStringLiteral("CREATE TABLE Laheteotsikot (") + otsikot +
                   QStringLiteral(", Päivämäärä TEXT, Toimitusasno TEXT, Viitteemme TEXT, Laskutusnimi TEXT)"));
        db.Execute(QStringLiteral("CREATE TABLE Laheterivit (") + rivit +
                   QStringLiteral(", Tuoteryhmä TEXT, Nimike TEXT, Yksikkö TEXT, [a-hinta] DOUBLE, [yhteensä mk] DOUBLE, "
                                  "[ale %] DOUBLE, [ale mk] DOUBLE, [netto mk] DOUBLE, [alv %] DOUBLE, [alv mk] DOUBLE, "
                                  "[brutto mk] DOUBLE, [kp-tili] TEXT)"));
        const QString n = QString::number(i + 1);
        // Both files use note number 7, but their values differ: the first has customer 101 and
        // total 10.5, the second customer 102 and total 21. A value taken from the wrong place or
        // file cannot match by chance.
        db.Execute(QStringLiteral("INSERT INTO Laheteotsikot (Laskuntunniste, Asiakasnumero, Viitteenne, Loppusumma, "
                                  "Laskutusnimi) VALUES ('7', ?, ?, ?, ?)"),
                   {QStringLiteral("10") + n, QStringLiteral("viite ") + n, 10.5 * (i + 1), QStringLiteral("Nimi ") + n});
        // The rows are stored backwards, 2 before 1, so they come out right only if Järjestys is
        // also read from its proper place.
        for (int r = 2; r >= 1; --r)
            db.Execute(QStringLiteral("INSERT INTO Laheterivit (Laskuntunniste, Tuotenumero, Määrä, [Järjestys]) "
                                      "VALUES ('7', ?, ?, ?)"),
                       {QStringLiteral("T") + n + QString::number(r), double(r + 10 * i), QString::number(r)});
        db.Close();
    }
    // The files take turns twice, so the kept places must be renewed on the way back to the first
    // file as well as on the first change.
    for (int kierros : {0, 1, 0, 1}) {
        SCOPED_TRACE(kierros);
        auto db = platform::dao::Database::open(polut[kierros]);
        Kerailylaskutus::Lahete l;
        ASSERT_TRUE(Kerailylaskutus::lueLahete(db, QStringLiteral("7"), l));
        const QString n = QString::number(kierros + 1);
        EXPECT_EQ(l.asno, QStringLiteral("10") + n);
        EXPECT_EQ(l.viitteenne, QStringLiteral("viite ") + n);
        EXPECT_EQ(l.loppusumma, 10.5 * (kierros + 1));
        EXPECT_EQ(l.laskOs.value(0), QStringLiteral("Nimi ") + n);
        // The table has no billing field besides Laskutusnimi, and the entries without a field of
        // their own must read as empty.
        EXPECT_EQ(l.laskOs.value(1), QString());
        ASSERT_EQ(l.rivit.size(), 2);
        for (int r = 1; r <= 2; ++r) {
            const QVariantList &rivi = l.rivit[r - 1];
            EXPECT_EQ(rivi.value(0).toString(), QStringLiteral("T") + n + QString::number(r));
            // The quantity tells the files apart: rows 1 and 2 hold 1 and 2 in the first file, 11
            // and 12 in the second.
            EXPECT_EQ(rivi.value(3).toDouble(), double(r + 10 * kierros));
            EXPECT_EQ(rivi.value(14).toString(), QString::number(r));
        }
        db.Close();
    }
}

TEST_F(CollectiveInvoicing, ANumberFoundStoredUnderTheLockMovesToTheNextFreeOne)
{
    // The number file says 4, so the run would begin with 5. Numbers 5 and 6 are already stored
    // below without the file having been updated, so the first new invoice must move on to 7 and
    // the second continues with 8.
    platform::text::writeLines(company + QStringLiteral("lsno.oma"), {QStringLiteral("4")});
    {
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES ('1', '5')"));
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES ('2', '6')"));
    }
    lahete({QStringLiteral("1"), QStringLiteral("100")});
    lahete({QStringLiteral("2"), QStringLiteral("200")});
    hook::Scope vastaukset;
    kaikki();
    // Sorting by Laskuntunniste puts the two invoices stored by hand first and the new ones after
    // them, in the order they were saved.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY Val(Laskuntunniste)")),
              QStringList({QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}));
}

}  // namespace
