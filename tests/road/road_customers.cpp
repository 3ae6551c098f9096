// The road of a customer onto an invoice: the demo company's invoice entry from the company list,
// a customer number typed into the entry window and Enter; the billing rows fill from the register
// and the customer window stands on the customer.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/start/frmAvaaVuosi.h"
#include "app/frame/frmMDI.h"
#include "app/start/frmYritykset.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/dao/Database.h"
#include "registers/frmAsiakas.h"

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QRadioButton>

using namespace platform::forms;

namespace {

// The test plants a customer in the register file before the program starts, then plays the user
// inside road.run, from the company list through the database list to invoice entry. Steps wait
// for the window or state they need, and answers to dialogs are queued before the action that
// brings them up. What is typed is only the number, so the name and town checked afterwards can
// come only from the planted row.
class RoadCustomers : public DemoRoad {};

TEST_F(RoadCustomers, ACustomerNumberAndEnterFillTheBillingRows)
{
    // The demo company's customer register gets a customer of its own.
    QDirIterator rekisterit(root + QStringLiteral("/esimerkki"), {QStringLiteral("*.wak")}, QDir::Files);
    ASSERT_TRUE(rekisterit.hasNext());
    {
        // The braces end this database object's life before the program is started on the same
        // register.
        auto db = platform::dao::Database::open(rekisterit.next());
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka) VALUES (?, ?, ?, ?)"),
                   {QStringLiteral("7001"), QStringLiteral("Tienvarsi Oy"), QStringLiteral("Polku 7"),
                    QStringLiteral("33100 TAMPERE")});
    }
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        ASSERT_TRUE(road.clickRow(luettelo, QStringLiteral("grdYritykset"), 0));
        ASSERT_TRUE(road.pressKey(luettelo, Qt::Key_Return));
        QWidget *vuodet = road.waitForWindow(QStringLiteral("frmVuodet"));
        ASSERT_TRUE(vuodet);
        // Queued before the click on cmdAvaa, because the dialog has to find its answer waiting
        // when it opens.
        Road::answerNextDialog<frmAvaaVuosi>([](frmAvaaVuosi &d) {
            d.optLaskunSyotto->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.click(vuodet, QStringLiteral("cmdAvaa")));
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        ASSERT_TRUE(paa);
        // Both windows are needed: the entry window is used through a plain pointer just below,
        // and the customer window's title is read at the end.
        ASSERT_TRUE(road.waitUntil([] { return frmLasku::loadedInstance() && frmAsiakas::ladattuIkkuna(); },
                                   QStringLiteral("the entry and customer windows")));
        frmLasku *w = frmLasku::loadedInstance();
        // Return is sent to the frame window, not to the field, so the field must hold the focus
        // first.
        w->txtAsno->setFocus();
        w->txtAsno->setText(QStringLiteral("7001"));
        ASSERT_TRUE(road.pressKey(paa, Qt::Key_Return));
        ASSERT_TRUE(road.waitUntil([] { return LsGlobaalit::UserDataLaskOs.arvo(0) == QLatin1String("Tienvarsi Oy"); },
                                   QStringLiteral("the billing name")));
        EXPECT_EQ(LsGlobaalit::UserDataLaskOs.arvo(3), QStringLiteral("33100 TAMPERE"));
        EXPECT_TRUE(frmAsiakas::ladattuIkkuna()->windowTitle().startsWith(QStringLiteral("Asiakas: 7001  Tienvarsi Oy")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
