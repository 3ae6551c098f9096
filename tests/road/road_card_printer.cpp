// The card printer from the running program: the customer row view's "Omalomake 1" gets a layout
// typed in, stored with "T&allenna", and "&Tulosta" prints one card a customer to the PDF printer;
// the item carries the layout's caption once the register's view opens again.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "platform/dao/Database.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "reports/frmOmalomake.h"
#include "report_engine/frmTulostin.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using namespace platform::forms;

namespace {

// The case types a card layout into the running program, stores it, prints it and compares the PDF
// with the customer register page by page. The names are read straight from the register file, and
// page i must carry name i, so the order of reading and the order of printing have to agree. After
// printing, the case goes to the product register and back, because the menu caption is expected
// to follow the stored layout when the view opens anew.
class RoadCardPrinter : public DemoRoad {
protected:
    // The customers' names, in the register's order.
    static QStringList nimet(const QString &polku)
    {
        auto db = platform::dao::Database::open(polku);
        // The table is opened by its name with no sort order given, so the names come as the
        // recordset yields them. Sorting them here would break the page-by-page comparison.
        auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), platform::dao::dbOpenSnapshot);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Fields["Nimi"].Value().toString();
        return out;
    }
};

TEST_F(RoadCardPrinter, ACustomerCardLayoutTypedStoredAndPrintedOneCardACustomer)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    const QStringList asiakkaat = nimet(root + QStringLiteral("/esimerkki/asiakas.wak"));
    const QString pdf = root + QStringLiteral("/kortit.pdf");
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaAsiakaskortisto(road);
        ASSERT_TRUE(paa);
        QWidget *rivitila = lapsiNakyvissa(QStringLiteral("frmRivitila"));
        ASSERT_EQ(rivitila->findChild<QAction *>(QStringLiteral("mnuOmaLomakeAk1(1)"))->text(), QStringLiteral("Omalomake 1"));

        // "Omalomake 1": the card printer beside the register, its layout typed in and stored.
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuOmaLomakeAk1(1)")));
        // The card printer is a window beside the register and not a queued dialog, so the lambda
        // can go on working with it directly.
        auto *kortit = road.waitForWindow<frmOmalomake>(QStringLiteral("frmOmalomake"));
        ASSERT_TRUE(kortit);
        kortit->txtOtsikko->setFocus();
        QTest::keyClicks(kortit->txtOtsikko, QStringLiteral("Asiakaskortti"));
        kortit->txtLomsov->setFocus();
        // The word after @ names a register field. For a customer named X the card should read
        // "Asiakas: X", which is the text searched for on each page.
        QTest::keyClicks(kortit->txtLomsov, QStringLiteral("Asiakas: @Nimi"));
        // Return starts the layout's second line.
        QTest::keyClick(kortit->txtLomsov, Qt::Key_Return);
        QTest::keyClicks(kortit->txtLomsov, QStringLiteral("@Paikka"));
        ASSERT_TRUE(road.click(kortit, QStringLiteral("cmdTallenna")));
        // The stored file is waited for before printing, so a failed save is reported as such and
        // not as a wrong caption later on.
        ASSERT_TRUE(road.waitUntil([&] { return QFileInfo::exists(root + QStringLiteral("/esimerkki/omalomake-ak1.oma")); },
                                   QStringLiteral("the layout stored")));

        // "&Tulosta" to the PDF printer: a sheet a customer.
        if (asiakkaat.size() > 10)
            Road::answerNextMessageBox(vbYes);
        Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
            d.lst->setCurrentIndex(d.tulostimenRivi(printer::PdfPrinterName));
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = pdf;
            return true;
        });
        ASSERT_TRUE(road.click(kortit, QStringLiteral("cmdTulosta(0)")));
        // The size is tested and not mere existence, so a file that has been created but is still
        // empty doesn't end the wait.
        ASSERT_TRUE(road.waitUntil([&] { return QFileInfo(pdf).size() > 0; }, QStringLiteral("the cards printed")));
        // Without the tool the page check alone is left out; the caption is still tested.
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            p.waitForFinished();
            // pdftotext ends each page with a form feed. Three cards therefore split into four
            // parts, the last one blank, and that part is dropped before counting.
            QStringList sivut = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
            if (!sivut.isEmpty() && sivut.last().trimmed().isEmpty())
                sivut.removeLast();
            // The counts must agree before the loop, which uses the same index for both lists.
            ASSERT_EQ(sivut.size(), asiakkaat.size());
            for (int i = 0; i < sivut.size(); ++i)
                EXPECT_TRUE(sivut[i].contains(QStringLiteral("Asiakas: ") + asiakkaat[i])) << sivut[i].toStdString();
        }
        ASSERT_TRUE(road.click(kortit, QStringLiteral("cmdPoistu")));
        ASSERT_TRUE(road.waitForWindowGone(QStringLiteral("frmOmalomake")));

        // The register's view opens again (through the product register): the item has the caption.
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuTyovaiheTuotekortisto")));
        paa = road.waitForWindow(QStringLiteral("frmMDI"), QStringLiteral("VELMOR TUOTEKORTISTO - Esimerkki Oy"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmRivitila")); },
                                   QStringLiteral("the product row view")));
        ASSERT_TRUE(road.chooseMenu(lapsiNakyvissa(QStringLiteral("frmRivitila")), QStringLiteral("mnuTyovaiheAsiakaskortisto")));
        // paa is set again after each change of register, as the window held before may be gone;
        // the last one is what closeWindow gets.
        paa = road.waitForWindow(QStringLiteral("frmMDI"), QStringLiteral("VELMOR ASIAKASKORTISTO - Esimerkki Oy"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil(
            [] {
                // The view and its action are looked up on each round of the wait, since either
                // may not exist yet; a null counts as not ready.
                QWidget *r = lapsiNakyvissa(QStringLiteral("frmRivitila"));
                QAction *a = r ? r->findChild<QAction *>(QStringLiteral("mnuOmaLomakeAk1(1)")) : nullptr;
                return a && a->text() == QStringLiteral("Asiakaskortti");
            },
            QStringLiteral("the item named by its layout")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
