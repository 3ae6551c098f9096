// The dunning run on the road: in "Avoimet laskut" the command "Eräänt&yneille maksumuistutukset
// laskuittain" opens the dunning window listing the demo's overdue invoices; "&Karhua" with the
// output "pdf tiedostoiksi tulostimelle" on the PDF printer writes one PDF per letter, opens the
// collection agency's report in the editor and, on Yes, marks the rows in the ledger.
#include "road/ledger_road.h"

#include "foundation/notepad_opener.h"
#include "letters/frmKarhue1Kirje.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "platform/shell/recorder.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;

namespace {

class LedgerDunningRoad : public DemoLedgerRoad {};

TEST_F(LedgerDunningRoad, OverdueInvoicesRemindedAsPdfAndMarked)
{
    asennaLomakkeet();
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    const QString kansio = QDir::homePath() + QStringLiteral("/karhupdf/");
    QDir(kansio).removeRecursively();
    QString summat, raportti, kanta;
    int valittuja = 0, pdfNimia = 0;
    bool merkitty = false;
    platform::shell::ShellRecorder editori;
    Road road;
    const int tulos = road.run([&] {
        auto *w = reskontraan(road);
        ASSERT_TRUE(w);
        Road::answerNextDialog<frmKarhue1Kirje>([&](frmKarhue1Kirje &d) {
            kanta = QmvAloitus::gLaskutustietokanta;
            valittuja = d.grid->RowCount();
            summat = d.lblSummat->text();
            d.optPdf->setChecked(true);
            d.cboPrinter->setCurrentIndex(d.cboPrinter->findText(printer::PdfPrinterName));
            d.txtPdfKarhukansio->setText(kansio);
            d.optEiToimenpiteita->setChecked(true);
            raportti = d.txtPerintatoimistolleTD->text();
            Road::answerNextMessageBox(vbYes);
            d.cmdSuorita[1]->click();
            if (d.viimeisinAjo()) {
                merkitty = d.viimeisinAjo()->merkitty;
                pdfNimia = int(d.viimeisinAjo()->pdfNimet.size());
            }
            if (QWidget *muistio = VareZevVemu::viimeksiAvattuMuistio())
                muistio->close();
            d.cmdPoistu->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuKarhue1kirje")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the dunning run")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    ASSERT_GT(valittuja, 0);
    EXPECT_TRUE(summat.startsWith(QStringLiteral("Erääntyneitä: %1 kpl, avoinna: ").arg(valittuja))) << summat.toStdString();
    EXPECT_TRUE(merkitty);
    EXPECT_EQ(pdfNimia, valittuja);

    const QStringList pdft = QDir(kansio).entryList({QStringLiteral("*.pdf")});
    EXPECT_EQ(pdft.size(), valittuja);
    if (!pdft.isEmpty()) {
        QProcess teksti;
        teksti.start(QStringLiteral("pdftotext"), {kansio + pdft.first(), QStringLiteral("-")});
        if (teksti.waitForFinished(30000)) {
            const QString sisalto = QString::fromUtf8(teksti.readAllStandardOutput());
            EXPECT_TRUE(sisalto.contains(QStringLiteral("MAKSUMUISTUTUS"))) << sisalto.toStdString();
            EXPECT_TRUE(sisalto.contains(QStringLiteral("Korko"))) << sisalto.toStdString();
        }
    }
    EXPECT_TRUE(editori.opened.contains(raportti) || QFileInfo::exists(raportti));

    auto db = platform::dao::Database::open(kanta);
    const QList<QVariantList> merkityt = db.ReadRows(
        QStringLiteral("SELECT Count(*) FROM Reskontra WHERE Karhupäivä IS NOT NULL AND Karhupäivä <> ''"));
    db.Close();
    ASSERT_EQ(merkityt.size(), 1);
    EXPECT_GE(merkityt[0][0].toInt(), valittuja);
}

}  // namespace
