// The payments journal on the road: invoice entry → "&Myyntireskontra" → "&Suorituspäiväkirja..."
// over the quarter of the demo ledger's payments, the vouchers on the screen view, "&Paperille,
// poistu" to the PDF printer and the PDF read back; then "S&uorituspäiväkirja tileittäin..." shows
// the account totals.
#include "road/ledger_road.h"

#include "journals/frmRuudullePvk.h"
#include "ledger/frmSuoritusPvk.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "report_engine/frmTulostin.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace platform::forms;

namespace {

// Runs the journal command and then the per-account command in one program session, because both
// ask for their period and accounts in the same dialog. Answers are queued before the menu choice
// that needs them, and the test then waits until the queue is empty. Row count and account pairs
// are carried out of the session in locals of the test body and judged after the program has
// ended, followed by the text of the PDF.
class LedgerPaymentsJournalRoad : public DemoLedgerRoad {};

TEST_F(LedgerPaymentsJournalRoad, JournalOfTheDemoPaymentsToThePdfPrinter)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    const QString yritys = root + QStringLiteral("/esimerkki/");
    const QString pdf = QDir(home).filePath(QStringLiteral("suorituspaivakirja.pdf"));
    // Stays -1 if the screen view is not reached, so the final check for a positive count tells
    // neither that nor an empty journal apart from failure.
    int riveja = -1;
    QStringList tilit;

    Road road;
    // A failed ASSERT inside this lambda leaves the lambda, not the test body, so the checks after
    // run() still execute.
    const int tulos = road.run([&] {
        frmAvoimetLaskut *w = reskontraan(road);
        ASSERT_TRUE(w);
        // One queued answer serves one dialog, so this is called again before the second report.
        // Both reports thereby get the same quarter and the same two accounts.
        const auto vastaaDialogiin = [&] {
            Road::answerNextDialog<frmSuoritusPvk>([&](frmSuoritusPvk &d) {
                // Compared with EXPECT, so a wrong proposed path is reported while the dialog is
                // still filled in and closed.
                EXPECT_EQ(d.txtPolku->text(), yritys + QStringLiteral("_siirto2.qbp"));
                d.txtAlkaen->setText(QStringLiteral("1.1.2025"));
                d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
                d.txtMyyntisaamiset->setText(QStringLiteral("1700"));
                d.txtSaadutEnnakot->setText(QStringLiteral("2870"));
                d.cmdOK->click();
            });
        };
        vastaaDialogiin();
        Road::answerNextDialog<frmRuudullePvk>([&](frmRuudullePvk &r) {
            // Read before the click, which sends the journal to paper and leaves the view.
            riveja = r.datRuudulle.Recordset.RecordCount();
            r.cmdPaperille->click();
        });
        Road::answerNextDialog<frmTulostin>([&](frmTulostin &d) {
            const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
            // A negative row would select nothing in the list, so the handler stops before it
            // confirms the dialog.
            ASSERT_GE(rivi, 0);
            d.lst->setCurrentIndex(rivi);
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = pdf;
            return true;
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuSuorituspaivakirja")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the journal's dialog, screen view and printer")));
        // An empty queue shows that the dialogs were answered, not that the file is on disk, hence
        // the second wait.
        ASSERT_TRUE(road.waitUntil([&] { return QFileInfo::exists(pdf); }, QStringLiteral("the PDF")));

        vastaaDialogiin();
        Road::answerNextDialog<frmRuudullePvk>([&](frmRuudullePvk &r) {
            // Joins the account columns of both sides with a slash: a row with 1700 in column 7
            // and nothing in column 8 gives "1700/", the reverse gives "/1700".
            for (int i = 0; i < r.grdRuudulle->RowCount(); ++i)
                tilit << r.grdRuudulle->Text(i, 7) + u'/' + r.grdRuudulle->Text(i, 8);
            r.cmdPoistu->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuSuorPvkTileittain")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the per-account journal")));
        // Taken before the closing question is queued, so that question cannot count as an
        // unexpected message.
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    // Its windows opened from the menus, each checked on the laptop screen as it first showed.
    for (const char *ikkuna : {"frmSuoritusPvk"})
        EXPECT_TRUE(road.windowsChecked().contains(QString::fromLatin1(ikkuna))) << ikkuna;
    EXPECT_GT(riveja, 0);
    // One row per account and side, the receivables on both.
    EXPECT_TRUE(tilit.contains(QStringLiteral("1700/"))) << tilit.join(u' ').toStdString();
    EXPECT_TRUE(tilit.contains(QStringLiteral("/1700"))) << tilit.join(u' ').toStdString();
    // removeDuplicates returns how many entries it dropped, so 0 means that no pair of accounts
    // came twice.
    EXPECT_EQ(tilit.removeDuplicates(), 0);

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF (scripts/install-deps.sh)";
    QProcess p;
    // The final "-" sends the text to standard output, and -layout keeps a label and its amount on
    // the same line, which the patterns below rely on.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(teksti.contains(QStringLiteral("Myyntireskontran suorituspäiväkirja jaksolta 1.1.2025 - 31.3.2025")))
        << teksti.toStdString();
    // Accepts spaces before the amount, an optional minus, digits grouped by spaces and two
    // decimals after a comma: "1 234,50" matches, "1234.50" does not.
    EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("Saamiset vähenivät +-?\\d[\\d ]*,\\d\\d"))))
        << teksti.toStdString();
}

}  // namespace
