// The SQL reports road: the demo company started into invoice entry, "Kyselytilastot (S&QL)" →
// "&Valmiit kyselyt" → "2 - Laskutuslista 2" asks its dates and shows the demo invoices with the
// sum of their totals; "&Luo kyselyitä..." → a new report saved under its name in the menu, run and
// listed with "&Lista fonttikoolla 10" to the PDF printer.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "platform/printer/printers.h"
#include "report_engine/frmTulostin.h"
#include "statistics/frmSQLtilasto.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

using namespace platform::forms;

namespace {

// Runs one stored SQL report and one newly written report through the real menus, then reads the
// printed PDF back as text. Answers to input boxes, dialogs and the file dialog are queued before
// the command that asks for them, and the wait for no pending answers shows that they were used.
// The handlers copy what they see into locals of the test, which are checked once the program has
// ended. Reading the PDF comes last because it depends on an external tool.
class SqlReportsRoad : public DemoRoad {};

TEST_F(SqlReportsRoad, AStoredReportAndANewOneFromTheEntryMenu)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));

    // Declared outside the lambda so that the values outlive the dialogs and the program run.
    QStringList numerot;
    QString summa, valikossa, pdf;
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("the invoice-entry window")));
        auto *lasku = qobject_cast<frmLasku *>(lapsiNakyvissa(QStringLiteral("frmLasku")));
        ASSERT_TRUE(lasku);
        ASSERT_EQ(lasku->mnuKysely->title(), QStringLiteral("Kyselytilastot (S&QL)"));
        // The array index equals the number in the caption: element 2 is "2 - Laskutuslista 2".
        ASSERT_EQ(lasku->mnuSQLKysely[2]->text(), QStringLiteral("2 - Laskutuslista 2"));

        // The stored report asks its two dates and shows the demo invoices.
        testhook::queueInputBoxAnswer(QStringLiteral("1.1.2025"));
        // The order of the two answers matters: the start date is queued first, the end date
        // second, together covering the whole of 2025.
        testhook::queueInputBoxAnswer(QStringLiteral("31.12.2025"));
        Road::answerNextDialog<frmSQLtilasto>([&](frmSQLtilasto &d) {
            // A clone has its own current row, so walking it to the end does not move the dialog's
            // recordset.
            auto rs = d.tulos.Clone();
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                numerot << rs.Fields[QStringLiteral("Laskunnumero")].Value().toString();
            // Fields count from zero, so with three columns the last one, whose sum is wanted, is
            // index 2.
            const int loppusumma = rs.Fields.Count() - 1;
            // Not every column need have a sum panel. Without one for the last column summa stays
            // empty and the check after the run fails, instead of a missing element being used
            // here.
            if (d.pnlSaranSumma.exists(loppusumma))
                summa = d.pnlSaranSumma[loppusumma]->text();
            d.cmdPoistu->click();
        });
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuSQLKysely(2)")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the report")));

        // A new report: saved, named in the menu, run and listed to the PDF printer.
        Road::answerNextDialog<frmSQLtilasto>([&](frmSQLtilasto &d) {
            // Index 12 is the slot the report is saved in, and the same number selects the menu
            // element read after saving.
            d.cboKysely->setCurrentIndex(12);
            d.txtOtsikko->setText(QStringLiteral("Maaliskuun laskut"));
            // The pattern compares the date as day.month.year text: 10.3.2025 matches, 10.4.2025
            // does not. Val sorts by number, so invoice 9 comes before 10, which text order would
            // reverse.
            d.txtKysely->setPlainText(QStringLiteral(
                "SELECT Laskunnumero, Laskutusnimi, Loppusumma FROM Laskuotsikot WHERE Päivämäärä LIKE '*.3.2025' "
                "ORDER BY Val(Laskunnumero)"));
            d.cmdTallenna->click();
            // Read while the dialog is still open, so saving itself must have renamed the menu
            // item.
            valikossa = lasku->mnuSQLKysely[12]->text();
            d.cmdSuorita->click();
            // These answers are nested because the printing starts inside this dialog; they have
            // to be in place before mnuLista[0] is triggered.
            Road::answerNextDialog<frmTulostin>([](frmTulostin &t) {
                const int rivi = t.tulostimenRivi(printer::PdfPrinterName);
                // A negative row would mean that the PDF printer is not in the list.
                ASSERT_GE(rivi, 0);
                t.lst->setCurrentIndex(rivi);
                t.cmdOK->click();
            });
            testhook::queueInputBoxAnswer(QStringLiteral("Maaliskuu"));
            testhook::queueCommonDialog([&](CommonDialog &c) {
                // Without a proposed name the file dialog counts as cancelled; pdf stays empty and
                // the file check at the end fails.
                if (c.FileName.isEmpty())
                    return false;
                // The proposed folder is used if it exists, otherwise the current directory.
                // QDir::filePath returns an already absolute name unchanged.
                c.FileName =
                    QDir(QFileInfo(c.InitDir).isDir() ? c.InitDir : QDir::currentPath()).filePath(c.FileName);
                pdf = c.FileName;
                return true;
            });
            d.mnuLista[0]->trigger();
            d.cmdPoistu->click();
        });
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuSQLkyselytilasto")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the new report")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        // Closing the main window asks a question, so its answer is queued first.
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    // Its windows opened from the menus, each checked on the laptop screen as it first showed.
    for (const char *ikkuna : {"frmSQLtilasto"})
        EXPECT_TRUE(road.windowsChecked().contains(QString::fromLatin1(ikkuna))) << ikkuna;
    EXPECT_FALSE(numerot.isEmpty());
    EXPECT_FALSE(summa.isEmpty());
    // A sum of zero would also be non-empty text, so it is ruled out separately.
    EXPECT_NE(summa, QStringLiteral("0,00"));
    EXPECT_EQ(valikossa, QStringLiteral("12 - Maaliskuun laskut"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Skipping here loses only the reading of the PDF; the checks above have already run.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF (scripts/install-deps.sh)";
    QProcess p;
    // The option -layout keeps the columns in place, and the final dash sends the text to standard
    // output.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(teksti.contains(QStringLiteral("Maaliskuun laskut"))) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("Maaliskuu"))) << teksti.toStdString();
}

}  // namespace
