// The cursor-start and three-factor dialogs of the entry window's settings menu: what each saves and
// what the entry window and the row arithmetic then do with it.
#include "invoice_entry/entry_screen_fixture.h"
#include "invoice_entry/entry_window_fixture.h"

#include "invoice_entry/dialogs/frmKolmenKertolasku.h"
#include "invoice_entry/dialogs/frmKursori.h"
#include "platform/forms/testhook.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

namespace hook = platform::forms::testhook;

class CursorDialog : public EntryWindowFixture {};

// Goes the whole way for each choice: saves it through the menu, starts a new document and looks
// where the cursor landed.
TEST_F(CursorDialog, EachSavedChoicePutsTheCursorOfANewDocument)
{
    frmLasku &w = open();
    // Pointers to members, since each menu command opens a new frmKursori and there is no dialog
    // object yet to point into.
    const struct {
        QRadioButton *frmKursori::*valinta;
        QWidget *kohde;
    } tapaukset[] = {
        {&frmKursori::optLaskOs, w.grdLaskOs},
        {&frmKursori::optTriviTnro, w.grdTuoterivit},
        {&frmKursori::optAsno, w.txtAsno},
    };
    for (const auto &t : tapaukset) {
        hook::queueModal<frmKursori>([&](frmKursori &d) {
            EXPECT_EQ(d.windowTitle(), "Kursorin asetukset");
            (d.*t.valinta)->setChecked(true);
            d.cmdOK->click();
        });
        w.findChild<QAction *>("mnuMaaritaAloituskohta")->trigger();
        w.UusiLasku();
        // The window's focusWidget is compared because it names the child chosen for focus even
        // when the window is not the active one.
        EXPECT_EQ(w.focusWidget(), t.kohde) << t.kohde->objectName().toStdString();
    }
    // The last round chose optAsno, so that is the choice left in the file.
    EXPECT_TRUE(readBytes(company + "kursori.oma").contains("optAsno = True\r\n"));

    // Opened again it shows the saved choice; Peruuta keeps the file.
    const QByteArray tallennettu = readBytes(company + "kursori.oma");
    hook::queueModal<frmKursori>([](frmKursori &d) {
        EXPECT_TRUE(d.optAsno->isChecked());
        // Another choice is made before cancelling, so that a write by mistake would change the
        // bytes compared below.
        d.optLaskOs->setChecked(true);
        d.cmdPeruuta->click();
    });
    w.findChild<QAction *>("mnuMaaritaAloituskohta")->trigger();
    EXPECT_EQ(readBytes(company + "kursori.oma"), tallennettu);
}

class MultiplierDialog : public EntryScreenFixture {};

// The dialog is tested in three stages: its defaults and saving, loading and cancelling, and then
// a row calculated with the settings left in kolmkert.oma.
TEST_F(MultiplierDialog, TheMinimumFollowsItsBoxAndTheSavedSettingCountsInTheRow)
{
    {
        frmKolmenKertolasku d;
        EXPECT_EQ(d.windowTitle(), "Kolmen tekijän kertolasku");
        EXPECT_EQ(d.txtMinimiveloitus->text(), "0,2");
        EXPECT_FALSE(d.chkKolmenKertolasku->isChecked());
        EXPECT_FALSE(d.chkMinimiveloitus->isChecked());
        EXPECT_FALSE(d.chkLaskennantulosMaarakenttaan->isChecked());
        // The amount can be edited only while its check box is on, though it shows 0,2 from the
        // start.
        EXPECT_FALSE(d.txtMinimiveloitus->isEnabled());
        d.chkMinimiveloitus->click();
        EXPECT_TRUE(d.txtMinimiveloitus->isEnabled());
        d.chkKolmenKertolasku->click();
        d.cmdOK->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    const QByteArray tallennettu = readBytes(company + "kolmkert.oma");
    EXPECT_TRUE(tallennettu.contains("chkKolmenKertolasku = 1\r\n"));
    EXPECT_TRUE(tallennettu.contains("txtMinimiveloitus = 0,2\r\n"));

    // Loaded checked: the minimum is usable at once. Cancelled: the file stays.
    {
        frmKolmenKertolasku d;
        EXPECT_TRUE(d.chkMinimiveloitus->isChecked());
        EXPECT_TRUE(d.txtMinimiveloitus->isEnabled());
        // Changes a setting before cancelling, so the file comparison below proves that nothing
        // was written.
        d.chkMinimiveloitus->click();
        EXPECT_FALSE(d.txtMinimiveloitus->isEnabled());
        d.cmdPeruuta->click();
    }
    EXPECT_EQ(readBytes(company + "kolmkert.oma"), tallennettu);

    using namespace LsLaskunSyotto;
    // The unit field carries the other factors as text. Here 2 × 0,05 = 0,1 lies below the saved
    // minimum 0,2, so the minimum is used; without it the row would come to 10 instead of 20.
    lisaaRivi({{sarTuotenumero, "T1"}, {sarMaara, 1}, {sarYksikko, "2*0,05"}, {sarAhinta, 100}});
    LaskeTuoterivinLuvut(sarYksikko);
    EXPECT_DOUBLE_EQ(luku(sarYhteensa), 20);  // 1 × 0,2 × 100
}

}  // namespace
