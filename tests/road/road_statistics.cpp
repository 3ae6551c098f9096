// The statistics road: the demo company started straight into invoice entry, "Ti&lasto" →
// "&Myynti tuotteittain..." over the demo month to the screen, then again to the PDF printer,
// whose file reads as the statistic with its sums in the Finnish form.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frmMDI.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "platform/printer/printers.h"
#include "report_engine/frmRuudulle.h"
#include "report_engine/frmTulostin.h"
#include "statistics/frmTilastoKysy.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

using namespace platform::forms;

namespace {

class StatisticsRoad : public DemoRoad {};

void vastaaMyynti(QRadioButton *frmTilastoKysy::*kohde)
{
    Road::answerNextDialog<frmTilastoKysy>([kohde](frmTilastoKysy &d) {
        d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
        d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
        d.optKaikki->setChecked(true);
        (d.*kohde)->setChecked(true);
        d.cmdTulosta->click();
    });
}

TEST_F(StatisticsRoad, SalesByProductOverTheDemoMonthToScreenAndPdf)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));

    QString pdf;
    QStringList koodit;
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("the invoice-entry window")));
        auto *lasku = qobject_cast<frmLasku *>(lapsiNakyvissa(QStringLiteral("frmLasku")));
        ASSERT_TRUE(lasku);
        ASSERT_EQ(lasku->mnuTilasto->title(), QStringLiteral("Ti&lasto"));

        // To the screen: the demo month's products with their sums.
        vastaaMyynti(&frmTilastoKysy::optRuudulle);
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuMyyntiTuotteittain")));
        ASSERT_TRUE(road.waitUntil([] { return frmRuudulle::nykyinen() && frmRuudulle::nykyinen()->isVisible(); },
                                   QStringLiteral("the screen window")));
        frmRuudulle *ruutu = frmRuudulle::nykyinen();
        EXPECT_EQ(ruutu->windowTitle(),
                  QStringLiteral("Myyntitilasto tuotteittain / Jakso: 1.3.2025 - 31.3.2025 / Rajaus = "));
        auto &rs = ruutu->datRuudulle.Recordset;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            koodit << rs.Fields[QStringLiteral("Koodi")].Value().toString();

        // To the PDF printer, saved as its dialog proposes.
        vastaaMyynti(&frmTilastoKysy::optKirjoittimelle);
        Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
            const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
            ASSERT_GE(rivi, 0);
            d.lst->setCurrentIndex(rivi);
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            if (d.FileName.isEmpty())
                return false;
            d.FileName = QDir(QFileInfo(d.InitDir).isDir() ? d.InitDir : QDir::currentPath()).filePath(d.FileName);
            pdf = d.FileName;
            return true;
        });
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuMyyntiTuotteittain")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the printout")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(koodit, (QStringList{QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
                                   QStringLiteral("400"), QStringLiteral("500"), QStringLiteral("510"),
                                   QStringLiteral("520"), QStringLiteral("600")}));

    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF (scripts/install-deps.sh)";
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(teksti.contains(QStringLiteral("Myyntitilasto tuotteittain"))) << teksti.toStdString();
    // Konsultointi 3 x 80.00 + 25.5 % VAT: 301,20 with VAT; 240,00 without.
    EXPECT_TRUE(teksti.contains(QStringLiteral("301,20"))) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("240,00"))) << teksti.toStdString();
}

}  // namespace
