// The e-invoice settings of the company list's "&Määritä" menu on the road: the operator connection
// program's location window and the XML validator's settings open from the menu, save with "&OK" and
// "Tallenna" and close, and what they saved is read back.
#include "road/demo_road.h"
#include "road/road.h"

#include "einvoice/apix_connection.h"
#include "einvoice/frmVelmorApixYhteysSijainti.h"
#include "einvoice/frmXmlValidointi.h"
#include "platform/forms/testhook.h"
#include "platform/text/textfiles.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace platform::forms;

namespace {

// Drives two settings dialogs from the company list and then checks what they stored, not what
// they display. Each dialog gets its handler queued, is opened from its menu entry and is waited
// for before the next one starts. The handlers copy what must be seen while a dialog is open into
// locals. The stored values are read after the program has ended, one through the program's own
// reader and one from the settings file's text.
class EinvoiceSettingsRoad : public DemoRoad {};

TEST_F(EinvoiceSettingsRoad, TheOperatorProgramAndTheValidatorAreSetFromTheCompanyList)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    QString ohjelma, validaattorinOtsikko;
    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);

        // The path is taken before anything is typed, so it is the value the window itself offers.
        // The handler leaves it alone and changes just the waiting time and the test box.
        Road::answerNextDialog<frmVelmorApixYhteysSijainti>([&](frmVelmorApixYhteysSijainti &d) {
            ohjelma = d.txtPolkuNimi->text();
            d.txtMaksimiOdotusaika->setText(QStringLiteral("45"));
            d.chkTesti->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuMaaritaApixSijainti")));
        // No answers left in the queue means the dialog has come up and taken its handler; only
        // then is the next one queued.
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the operator program's location")));

        Road::answerNextDialog<frmXmlValidointi>([&](frmXmlValidointi &d) {
            validaattorinOtsikko = d.windowTitle();
            d.chkAlaValidoi->setChecked(true);
            d.cmdTallenna->click();
        });
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuXMLValdaattoriMaarita")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the validator's settings")));
        // Neither save may raise a message box, and the company list must still be open behind the
        // dialogs.
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());
        EXPECT_TRUE(Road::window(QStringLiteral("frmYritykset")));

        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(ohjelma, home + QStringLiteral("/velmorapixyhteys/velmorapixyhteys"));
    // Reads the settings afresh, so 45 and the test flag must have been stored and not merely held
    // by the closed dialog.
    const apix::Asetukset a = apix::lueAsetukset();
    EXPECT_EQ(a.maksimi, 45);
    EXPECT_TRUE(a.testi);
    EXPECT_EQ(validaattorinOtsikko, QStringLiteral("XML-validaattorin sijainti ja käyttäminen"));
    // The match is on a whole line, so the spacing around the equals sign and the 1 for a checked
    // box are part of what is checked.
    EXPECT_TRUE(platform::text::readLines(root + QStringLiteral("/xmlvalid.oma")).contains(QStringLiteral("chkAlaValidoi = 1")));
}

}  // namespace
