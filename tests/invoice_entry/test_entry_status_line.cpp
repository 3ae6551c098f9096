// The entry window's status line: what became of a value the window did not take as typed (an
// unknown product or customer number, an impossible date, a payment-term code, a typed reference
// built anew) and the last save, told without a box that would stop fast typing.
#include "customer_fixture.h"

#include "foundation/reference_numbers.h"
#include "documents/document/arithmetic_globals.h"
#include "documents/screen/product_rows.h"
#include "platform/forms/MsgBox.h"

#include <QLabel>
#include <QStatusBar>

using namespace LsGlobaalit;
using platform::forms::DataGrid;
namespace hook = platform::forms::testhook;

namespace {

// Types values the window cannot accept or must replace, and checks that each is told in the
// status line and in the note beside the field, with no message box. The setup provides one
// product, 100, and one customer, 1001, so other numbers are unknown, and sets the reference
// pattern the last case relies on. The silent beep and the arithmetic globals are shared state,
// and the teardown puts them back.
class EntryStatusLine : public CustomerFixture {
protected:
    void SetUp() override
    {
        // The base setup runs first; the settings, the product and the customer are added on top
        // of it.
        CustomerFixture::SetUp();
        asetukset({{QStringLiteral("VIITENUMEROKÄYTÖSSÄ"), QStringLiteral("kyllä")},
                   {QStringLiteral("VIITENUMERONMUODOSTUS"), QStringLiteral("BA")},
                   {QStringLiteral("PENNINPYÖRISTYS"), QStringLiteral("e")}});
        // An empty function takes the place of the beep, so refused values make no sound during
        // the tests.
        LsAloitus::asetaPiippaus([] {});
        tuote({{"Tuotenumero", "100"}, {"Nimike", "Ruuvi"}, {"Myyntihinta", 2.5}, {"ALVkoodi", 24.0}});
        asiakas({{"Numero", "1001"}, {"Nimi", "Kaupan Kulma Oy"}});
    }

    void TearDown() override
    {
        LsAloitus::asetaPiippaus({});
        CustomerFixture::TearDown();
        // Comes after the base teardown, so nothing done while that runs can leave changed
        // arithmetic globals to the next test.
        resetArithmeticGlobals();
    }
};

TEST_F(EntryStatusLine, DroppedValuesAreToldWithoutABox)
{
    // Customer 1001 and the invoice number 1 filled to six digits give 1001000001, and the check
    // digit is added at the end.
    const QString kViite = QStringLiteral("1001000001") + SEPA::ViitteenTarkiste(QStringLiteral("1001000001"));
    const struct {
        const char *tapaus;
        std::function<void(frmLasku &)> syota;
        QString viesti;
        // Stays -1 when the message is already complete. For the two dates it names the header row
        // whose earlier text has to be filled into "%1".
        int otsikkorivi = -1;  // a refused header value: its row
    } tapaukset[] = {
        {"tuotenumero", [](frmLasku &w) { kirjoitaSoluun(w.grdTuoterivit, 0, 0, QStringLiteral("999")); },
         QStringLiteral("Tuotenumeroa 999 ei löydy.")},
        {"asiakasnumero",
         [](frmLasku &w) {
             w.txtAsno->setText(QStringLiteral("999"));
             enter(w.txtAsno);
         },
         QStringLiteral("Asiakasnumeroa 999 ei löydy kortistosta. Numero ja sen viite jäävät laskulle; "
                                        "asiakkaan voi lisätä kortistoon tallennettaessa.")},
        {"toimitusasiakas",
         [](frmLasku &w) {
             w.txtToimAsno->setText(QStringLiteral("998"));
             enter(w.txtToimAsno);
         },
         QStringLiteral("Asiakasnumeroa 998 ei löydy kortistosta. Numero ja sen viite jäävät laskulle; "
                                        "asiakkaan voi lisätä kortistoon tallennettaessa.")},
        // A refused date says which value stayed ("%1": the cell's text before).
        {"päiväys", [](frmLasku &w) { kirjoitaSoluun(w.grdOts1, 1, 1, QStringLiteral("31.2.2027")); },
         QStringLiteral("Päiväys 31.2.2027 ei ole kelvollinen. %1"), 1},
        {"eräpäivä", [](frmLasku &w) { kirjoitaSoluun(w.grdOts1, 3, 1, QStringLiteral("30.2.2027")); },
         QStringLiteral("Päiväys 30.2.2027 ei ole kelvollinen. %1"), 3},
        {"maksuehto", [](frmLasku &w) { kirjoitaSoluun(w.grdOts1, 2, 1, QStringLiteral("#9")); },
         QStringLiteral("Maksuehtoa koodilla 9 ei löydy.")},
        // The pattern "BA" builds the reference of customer 1001 and invoice 1 over the typed one.
        {"viite",
         [](frmLasku &w) {
             w.txtAsno->setText(QStringLiteral("1001"));
             enter(w.txtAsno);
             kirjoitaSoluun(w.grdOts1, 4, 1, QStringLiteral("13"));
         },
         QStringLiteral("Kirjoitettu viitenumero 13 korvattiin viitteellä %1.").arg(kViite)},
    };
    for (const auto &t : tapaukset) {
        // Each case starts from nothing: the window goes first, then the document and the row
        // buffer are made new. A customer number or reference left by the case before could
        // otherwise change the message.
        window.reset();
        resetEntryDocument();
        LsLaskunSyotto::LuoTuoteriviApuTietokanta();
        frmLasku &w = avaaKaikki();
        w.show();
        // Cleared after the window has opened, so only boxes raised by the typed value are
        // counted.
        hook::clearShown();
        QString viesti = t.viesti;
        if (t.otsikkorivi >= 0) {
            // The old text is read before the value is typed, since the message must name what the
            // cell held until then. An empty cell has its own wording.
            const QString entinen = w.grdOts1->ShownText(t.otsikkorivi, 1).trimmed();
            viesti = viesti.arg(entinen.isEmpty() ? QStringLiteral("Kenttä jäi tyhjäksi.")
                                                  : QStringLiteral("Kenttään jäi entinen arvo %1.").arg(entinen));
        }
        t.syota(w);
        EXPECT_EQ(w.statusBar()->currentMessage(), viesti) << t.tapaus;
        // The same words in the note beside the field.
        ASSERT_TRUE(w.lblKenttaviesti) << t.tapaus;
        EXPECT_TRUE(w.lblKenttaviesti->isVisible()) << t.tapaus;
        EXPECT_EQ(w.lblKenttaviesti->text(), viesti) << t.tapaus;
        EXPECT_TRUE(hook::shown().isEmpty()) << t.tapaus << ": " << hook::lastShown().text.toStdString();
    }
    // Looks at the document left by the last case in the table, so the reference case has to stay
    // last. The message alone would not prove that the stored value was replaced too.
    EXPECT_EQ(UserDataOts1.arvo(4), kViite);
}

TEST_F(EntryStatusLine, ASaveIsToldByItsNumberAndAKnownNumberSaysNothing)
{
    frmLasku &w = avaaKaikki();
    w.show();
    w.txtAsno->setText(QStringLiteral("1001"));
    enter(w.txtAsno);
    kirjoitaSoluun(w.grdTuoterivit, 0, 0, QStringLiteral("100"));
    // Both the customer and the product exist, so the status line must stay empty; a message here
    // would mean known numbers are reported as well.
    EXPECT_EQ(w.statusBar()->currentMessage(), QString());
    // The answer must be waiting before the save is triggered, because the question comes up
    // inside that call.
    hook::queueMsgBoxAnswer(platform::forms::vbNo);  // the window is not cleared
    w.mnuTiedostoTallennaLasku->trigger();
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Lasku 1 tallennettu."));
    // The last box shown is the question about clearing the window, so the save itself was told in
    // the status line only.
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"));
}

}  // namespace
