// The runs over stored invoices, walked from the demo company's invoice entry: "Tulosta &3
// tilisiirtoa arkille..." over the demo invoices to the PDF printer.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frmMDI.h"
#include "invoice_entry/window/frmLasku.h"
#include "invoice_print/frmEraAjo.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "reports/frmTulostin.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace platform::forms;

namespace {

class StoredRunsRoad : public DemoRoad {
protected:
    static frmLasku *lasku() { return qobject_cast<frmLasku *>(lapsiNakyvissa(QStringLiteral("frmLasku"))); }

    // The printer choice answered with the PDF printer, its file saved as proposed into `kansio`.
    static void pdfTulostimelle(const QString &kansio, QString &tiedosto)
    {
        Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
            d.lst->setCurrentIndex(d.tulostimenRivi(printer::PdfPrinterName));
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([kansio, &tiedosto](CommonDialog &d) {
            d.FileName = QDir(kansio).filePath(QFileInfo(d.FileName).fileName());
            tiedosto = d.FileName;
            return true;
        });
    }
};

TEST_F(StoredRunsRoad, ThreeFormsASheetToThePdfPrinterFromInvoiceEntry)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    QString kolme;
    Road road;
    const int tulos = road.run([&] {
        ASSERT_TRUE(road.waitForWindow(QStringLiteral("frmMDI")));
        ASSERT_TRUE(road.waitUntil([&] { return lasku(); }, QStringLiteral("the invoice-entry window")));
        frmLasku *w = lasku();

        // Three transfer forms a sheet: every demo invoice, the PDF printer.
        Road::answerNextDialog<frmEraAjo>([](frmEraAjo &d) {
            d.txtEkaLsno->setText(QStringLiteral("1"));
            d.txtVikaLsno->setText(QStringLiteral("5"));
            d.optTyyliSv->setChecked(true);
            d.cmdOK->click();
        });
        Road::answerNextMessageBox(vbNo);
        Road::answerNextMessageBox(vbYes);
        pdfTulostimelle(home, kolme);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoTulosta3ps")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the three-form run")));
        EXPECT_EQ(Road::takeMessagesShown(),
                  QStringList({QStringLiteral("Tulostetaanko myös lisänimi?"),
                               QStringLiteral("Tulostetaanko viesti-kenttään laskunnumero-otsikko ja alv-erittely?")}));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_TRUE(QFileInfo::exists(kolme)) << kolme.toStdString();
}

}  // namespace
