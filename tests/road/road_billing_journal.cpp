// The billing journal road: the demo company started straight into invoice entry, "T&ulosta" →
// "Laskutus&päiväkirja..." over the demo invoices' January, the vouchers on the screen view,
// "&Paperille, poistu" to the PDF printer, and the PDF read back; then "&Määritä" → "Nollalaskut
// päiväkirjoihin..." opens its dialog.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frmMDI.h"
#include "invoice_entry/window/frmLasku.h"
#include "journals/frmLaskutusPvk.h"
#include "journals/frmMaaritaNollatPaivakirjoihin.h"
#include "journals/frmRuudullePvk.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "report_engine/frmTulostin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace platform::forms;

namespace {

class BillingJournalRoad : public DemoRoad {};

TEST_F(BillingJournalRoad, JournalOfTheDemoMonthToThePdfPrinter)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    const QString yritys = root + QStringLiteral("/esimerkki/");
    const QString pdf = QDir(home).filePath(QStringLiteral("laskutuspaivakirja.pdf"));
    int riveja = -1;

    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("the invoice-entry window")));
        auto *lasku = qobject_cast<frmLasku *>(lapsiNakyvissa(QStringLiteral("frmLasku")));
        ASSERT_TRUE(lasku);
        ASSERT_TRUE(lasku->mnuLaskutuspaivakirja);
        EXPECT_EQ(lasku->mnuLaskutuspaivakirja->text(), QStringLiteral("Laskutus&päiväkirja..."));

        Road::answerNextDialog<frmLaskutusPvk>([&](frmLaskutusPvk &d) {
            EXPECT_EQ(d.txtPolku->text(), yritys + QStringLiteral("_siirto.qbp"));
            d.txtAlkaen->setText(QStringLiteral("1.1.2025"));
            d.txtPaattyen->setText(QStringLiteral("31.1.2025"));
            d.txtEkaTosno->setText(QStringLiteral("1"));
            d.txtMyyntisaamistili->setText(QStringLiteral("1500"));
            // The table was seeded with the company's rates: each gets its accounts.
            d.datAlvTilit.Database.Execute(
                QStringLiteral("UPDATE AlvTilit SET [Myyntitili AMN] = '3000', [AlvTili MA] = '2939'"));
            d.optTapaALVlaskukohtaisesti->setChecked(true);
            d.cmdOK->click();
        });
        Road::answerNextDialog<frmRuudullePvk>([&](frmRuudullePvk &r) {
            riveja = r.datRuudulle.Recordset.RecordCount();
            r.cmdPaperille->click();
        });
        Road::answerNextDialog<frmTulostin>([&](frmTulostin &d) {
            const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
            ASSERT_GE(rivi, 0);
            d.lst->setCurrentIndex(rivi);
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = pdf;
            return true;
        });
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuLaskutuspaivakirja")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the journal's dialog, screen view and printer")));
        ASSERT_TRUE(road.waitUntil([&] { return QFileInfo::exists(pdf); }, QStringLiteral("the PDF")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        // The zero-invoice setting opens from the settings menu.
        Road::answerNextDialog<frmMaaritaNollatPaivakirjoihin>([](frmMaaritaNollatPaivakirjoihin &d) {
            EXPECT_EQ(d.windowTitle().left(41), QStringLiteral("Tulostetaanko nollalaskut päiväkirjoihin?"));
            d.chkNollatPaivakirjoihin->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuMaaritaNollalaskutPaivakirjoihin")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the zero-invoice dialog")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_GT(riveja, 0);
    EXPECT_TRUE(QFileInfo::exists(yritys + QStringLiteral("nollapvk.oma")));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF (scripts/install-deps.sh)";
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(teksti.contains(QStringLiteral("Laskutuspäiväkirja jaksolta 1.1.2025 - 31.1.2025"))) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("Debet yht\\. +\\d[\\d ]*,\\d\\d"))))
        << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("Laskut yht\\. +\\d[\\d ]*,\\d\\d"))))
        << teksti.toStdString();
}

}  // namespace
