// The customer register of the demo company from the running program: the row view's menus copy
// the e-mail addresses, edit the payment terms and print address labels, and "&Lopeta" leaves.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/start/frmAvaaVuosi.h"
#include "app/frame/frmMDI.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/RecordingBackend.h"
#include "platform/printer/printers.h"
#include "registers/frmMaksuehdot.h"
#include "reports/frmTarratMinne.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;

namespace {

// Drives one customer register session through the program's own windows and checks the results on
// the clipboard, in the register database and in a recording printer. The steps run inside
// road.run, and each dialog or message box gets its answer queued before the click or menu choice
// that raises it. The test then waits for the effect itself, such as text on the clipboard or a
// print job. The fixture owns the recorded job list together with the backends, so the printed
// pages can still be read afterwards.
class RoadRegisters : public DemoRoad {
protected:
    void SetUp() override
    {
        DemoRoad::SetUp();
        tarrat = std::make_shared<printer::RecordingBackend::Jobs>();
        // Every backend made by this factory writes to the same job list. The lambda captures the
        // fixture and reads its member when it is called.
        printer::addPrinter(QStringLiteral("Tarratulostin"), [this] {
            return std::make_unique<printer::RecordingBackend>(QStringLiteral("Tarratulostin"), tarrat);
        });
    }

    void TearDown() override
    {
        // The factory holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        printer::clearAddedPrinters();
        DemoRoad::TearDown();
    }

    std::shared_ptr<printer::RecordingBackend::Jobs> tarrat;
};

TEST_F(RoadRegisters, CustomerRegisterCopiesAddressesEditsTermsAndPrintsLabels)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    const QString rekisteri = root + QStringLiteral("/esimerkki/asiakas.wak");
    Road road;
    // A failed ASSERT in the lambda leaves only the lambda, so the exit code is still checked once
    // run returns.
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        ASSERT_TRUE(road.clickRow(luettelo, QStringLiteral("grdYritykset"), 0));
        ASSERT_TRUE(road.pressKey(luettelo, Qt::Key_Return));
        QWidget *vuodet = road.waitForWindow(QStringLiteral("frmVuodet"));
        ASSERT_TRUE(vuodet);
        Road::answerNextDialog<frmAvaaVuosi>([](frmAvaaVuosi &d) {
            d.optAsiakaskortisto->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.click(vuodet, QStringLiteral("cmdAvaa")));
        ASSERT_TRUE(road.waitForWindow(QStringLiteral("frmMDI"), QStringLiteral("VELMOR ASIAKASKORTISTO - Esimerkki Oy")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmRivitila")); }, QStringLiteral("the row view")));
        QWidget *rivitila = lapsiNakyvissa(QStringLiteral("frmRivitila"));

        // The demo customers' addresses to the clipboard.
        QGuiApplication::clipboard()->clear();
        Road::answerNextMessageBox(vbOK);
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuSahkopostitLeikepoydalle")));
        // The clipboard was emptied first, so an @ found here is not left over from before the
        // menu choice.
        ASSERT_TRUE(road.waitUntil([] { return QGuiApplication::clipboard()->text().contains(u'@'); },
                                   QStringLiteral("the addresses on the clipboard")));
        // Eight parts mean seven commas; an empty text would still give one part, not zero.
        EXPECT_EQ(QGuiApplication::clipboard()->text().split(u',').size(), 8);
        EXPECT_EQ(Road::takeMessagesShown(), QStringList({"Sähköpostiosoitteet 8 kpl kopioitu leikepöydälle"}));

        // A payment term edited in its grid.
        Road::answerNextDialog<frmMaksuehdot>([](frmMaksuehdot &d) {
            d.grdMaksuehdot->moveTo(0, 1);
            d.grdMaksuehdot->openEditor(QStringLiteral("21 vrk netto"));
            d.cmndOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuMuokkaaMaksuehdot")));
        // The register is opened anew on each check, so the value comes from the stored table and
        // not from the dialog's grid.
        ASSERT_TRUE(road.waitUntil(
            [&] {
                auto rs = platform::dao::Database::open(rekisteri).OpenRecordset(QStringLiteral("Maksuehdot"));
                return rs.Fields["Teksti"].Value().toString() == QStringLiteral("21 vrk netto");
            },
            QStringLiteral("the payment term stored")));

        // Labels of every customer on a sheet printer chosen in the destination dialog.
        Road::answerNextDialog<frmTarratMinne>([](frmTarratMinne &d) {
            d.cboPrinter->setCurrentText(QStringLiteral("Tarratulostin"));
            d.cmdTulosta->click();
        });
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuTarma")));
        ASSERT_TRUE(road.waitUntil([&] { return !tarrat->empty(); }, QStringLiteral("the labels printed")));
        const auto &sivu = tarrat->front().pages.at(0);
        int nimia = 0;
        // Only a draw operation whose whole text is the name counts; the name inside a longer
        // string would not.
        for (const printer::DrawOp &op : sivu.ops)
            nimia += op.text == QStringLiteral("Kaupan Kulma Oy") ? 1 : 0;
        EXPECT_EQ(nimia, 2);

        // No answers the question raised on leaving; the program still has to end after it.
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
