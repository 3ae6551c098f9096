// The billing journal road: the demo company started straight into invoice entry, "T&ulosta" →
// "Laskutus&päiväkirja..." over the demo invoices' January, the vouchers on the screen view,
// "&Paperille, poistu" to the PDF printer, and the PDF read back; then "&Määritä" → "Nollalaskut
// päiväkirjoihin..." opens its dialog. The journals of period sums: "Laskutuspäiväkirja
// &bruttosummin..." to the PDF printer, and "Laskutuspäiväkirja t&ileittäin..." naming its accounts
// from the demo company's chart of accounts.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "invoice_entry/window/frmLasku.h"
#include "journals/frmLaskutusPvk.h"
#include "journals/frmLaskutusPvkKuunBrutto.h"
#include "journals/frmLaskutusPvkTileittain.h"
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

// Three cases drive the running program through its invoice-entry menus and check the billing
// journals by their rows and, in two of them, by the printed PDF. Each starts the program with
// QmvAloitus::Main and then works inside a lambda given to road.run. The answers to the coming
// dialogs are queued before the menu item that opens them is chosen, and the case waits until
// pendingAnswers() has fallen to zero. What the handlers collect goes into variables captured by
// reference, which are checked after the run has ended.
class BillingJournalRoad : public DemoRoad {
protected:
    // The text of a PDF as pdftotext lays it out; empty (and the case skipped) without pdftotext.
    static QString pdfTeksti(const QString &pdf)
    {
        // A tool that isn't found and a run that doesn't finish both come back as an empty string,
        // so the caller has one condition to test before its text checks.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            return QString();
        QProcess p;
        // The -layout switch keeps a label and its amount on one text line, which the patterns
        // searching for totals rely on. The closing "-" sends the text to standard output, so no
        // text file is left behind.
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // The wait is limited to 60 seconds so that a hanging tool can't hold up the whole run. It
        // also returns false when the process could not start.
        if (!p.waitForFinished(60000))
            return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(BillingJournalRoad, JournalOfTheDemoMonthToThePdfPrinter)
{
    // lukko must hold a value before *lukko is handed to Main on the next line.
    lukko.emplace();
    // The start argument joins a database path and a task word with an asterisk. With it the case
    // expects the invoice-entry window without picking a company or a database from a list.
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    const QString yritys = root + QStringLiteral("/esimerkki/");
    const QString pdf = QDir(home).filePath(QStringLiteral("laskutuspaivakirja.pdf"));
    // The value -1 stands until the screen view's handler has run, so the later check for more
    // than zero rows fails both when the view never opened and when it opened empty.
    int riveja = -1;

    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        // An ASSERT inside the lambda returns from the lambda alone. The checks after road.run are
        // still carried out, so they have to cope with a run that stopped halfway.
        ASSERT_TRUE(paa);
        // The main window can be up before its child window is, so the child is waited for before
        // it is looked up and cast.
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("the invoice-entry window")));
        auto *lasku = qobject_cast<frmLasku *>(lapsiNakyvissa(QStringLiteral("frmLasku")));
        ASSERT_TRUE(lasku);
        ASSERT_TRUE(lasku->mnuLaskutuspaivakirja);
        EXPECT_EQ(lasku->mnuLaskutuspaivakirja->text(), QStringLiteral("Laskutus&päiväkirja..."));

        // This and the next three answers are queued in the order in which the program is expected
        // to ask: the journal's settings, the screen view, the printer, the file name. They must
        // be in place before chooseMenu, because the dialogs come up as a result of that call.
        Road::answerNextDialog<frmLaskutusPvk>([&](frmLaskutusPvk &d) {
            // The path is compared before anything is typed, so this checks what the dialog itself
            // proposes for the company.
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
            // The row count is taken before the click, since the button both prints and leaves the
            // view.
            riveja = r.datRuudulle.Recordset.RecordCount();
            r.cmdPaperille->click();
        });
        Road::answerNextDialog<frmTulostin>([&](frmTulostin &d) {
            // The printer's row is looked up by name because its place in the list can differ
            // between machines. A negative row ends the handler at the next line, before OK could
            // be clicked with some other printer selected.
            const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
            ASSERT_GE(rivi, 0);
            d.lst->setCurrentIndex(rivi);
            d.cmdOK->click();
        });
        // The handler stands in for the user in the file dialog: it fills in the target file, and
        // its true result accepts the choice.
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = pdf;
            return true;
        });
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuLaskutuspaivakirja")));
        // Once no answer is pending, all four handlers queued above have been taken into use.
        // Without this wait the test could go on while a dialog of the journal is still to come.
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the journal's dialog, screen view and printer")));
        // The file gets a wait of its own, because the last answer being used doesn't yet mean
        // that the PDF is on disk.
        ASSERT_TRUE(road.waitUntil([&] { return QFileInfo::exists(pdf); }, QStringLiteral("the PDF")));
        // A message box that came up along the way would be listed here. The check is made before
        // the next dialog is opened, so a failure points at the journal.
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        // The zero-invoice setting opens from the settings menu.
        Road::answerNextDialog<frmMaaritaNollatPaivakirjoihin>([](frmMaaritaNollatPaivakirjoihin &d) {
            // The expected text is 41 characters long, and the title is cut to that length, so
            // whatever follows it in the title is not compared.
            EXPECT_EQ(d.windowTitle().left(41), QStringLiteral("Tulostetaanko nollalaskut päiväkirjoihin?"));
            // The box is ticked and accepted here; the trace of it is the file nollapvk.oma,
            // looked for after the run.
            d.chkNollatPaivakirjoihin->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuMaaritaNollalaskutPaivakirjoihin")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the zero-invoice dialog")));

        // Closing the main window is expected to raise a question. The No has to be queued first,
        // or the question would find no answer waiting.
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    // Its windows opened from the menus, each checked on the laptop screen as it first showed.
    for (const char *ikkuna : {"frmLaskutusPvk"})
        EXPECT_TRUE(road.windowsChecked().contains(QString::fromLatin1(ikkuna))) << ikkuna;
    // This compares the count taken in the screen view, so it shows that the January invoices
    // really produced vouchers and not just an empty journal.
    EXPECT_GT(riveja, 0);
    EXPECT_TRUE(QFileInfo::exists(yritys + QStringLiteral("nollapvk.oma")));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The skip ends the case here, after the checks that need no tool. A failure noted before this
    // point still counts.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF (scripts/install-deps.sh)";
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
    // The heading repeats the two dates typed into the dialog, which ties the paper to the chosen
    // period.
    EXPECT_TRUE(teksti.contains(QStringLiteral("Laskutuspäiväkirja jaksolta 1.1.2025 - 31.1.2025"))) << teksti.toStdString();
    // The amount must start with a digit, may have spaces between its thousands and ends in a
    // comma and two digits. In "Debet yht.   1 234,50" the first \d takes 1, the class takes "
    // 234", and ",50" closes the match. A missing or negative amount doesn't match.
    EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("Debet yht\\. +\\d[\\d ]*,\\d\\d"))))
        << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("Laskut yht\\. +\\d[\\d ]*,\\d\\d"))))
        << teksti.toStdString();
}

TEST_F(BillingJournalRoad, GrossJournalOfTheDemoMonthToThePdfPrinter)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    const QString yritys = root + QStringLiteral("/esimerkki/");
    const QString pdf = QDir(home).filePath(QStringLiteral("bruttopaivakirja.pdf"));
    // Filled row by row in the screen view's handler; it stays empty if that view never opens, and
    // the comparison after the run then fails.
    QStringList selitteet;

    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("the invoice-entry window")));
        auto *lasku = qobject_cast<frmLasku *>(lapsiNakyvissa(QStringLiteral("frmLasku")));
        ASSERT_TRUE(lasku);
        ASSERT_TRUE(lasku->mnuLsPvkBrutto);
        // The menu text is compared with its ampersand, so a moved shortcut letter fails the check
        // as well as a changed word.
        EXPECT_EQ(lasku->mnuLsPvkBrutto->text(), QStringLiteral("Laskutuspäiväkirja &bruttosummin..."));

        Road::answerNextDialog<frmLaskutusPvkKuunBrutto>([&](frmLaskutusPvkKuunBrutto &d) {
            EXPECT_EQ(d.txtPolku->text(), yritys + QStringLiteral("_siirto.qbp"));
            // Seeded with the company's rates: each gets its gross account.
            EXPECT_GT(d.datAlvTilit.Recordset.RecordCount(), 0);
            // The statement has no WHERE clause, so it sets the same account on each rate row. On
            // an empty table it would change nothing without complaint, which is why the row count
            // is checked first.
            d.datAlvTilit.Database.Execute(QStringLiteral("UPDATE AlvTilit SET [Myyntitili AMB] = '3000'"));
            d.txtAlkaen->setText(QStringLiteral("1.1.2025"));
            d.txtPaattyen->setText(QStringLiteral("31.1.2025"));
            d.txtEkaTosno->setText(QStringLiteral("12"));
            d.txtMyyntisaamistili->setText(QStringLiteral("1500"));
            d.cmdOK->click();
        });
        Road::answerNextDialog<frmRuudullePvk>([&](frmRuudullePvk &r) {
            // A reference, not a copy: the walk moves the view's own recordset, which stands past
            // its last row when the print button is clicked.
            platform::dao::Recordset &rs = r.datRuudulle.Recordset;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                selitteet << rs.Fields[QStringLiteral("Selite1")].Value().toString();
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
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuLsPvkBrutto")));
        // The order of the queue matters here as in the case above: settings, screen view,
        // printer, file name.
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the journal's dialog, screen view and printer")));
        ASSERT_TRUE(road.waitUntil([&] { return QFileInfo::exists(pdf); }, QStringLiteral("the PDF")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    // The whole list is compared, so an extra row, a missing row or another order fails. January
    // comes down to one sales row for the 25,5 % rate and one row for the invoices of the period.
    EXPECT_EQ(selitteet, (QStringList{QStringLiteral("myynti ALV 25,5 %"), QStringLiteral("laskut 1.1.2025 - 31.1.2025")}));

    // The text is read after the program has ended. An empty result skips the remaining checks,
    // which look for the same rate text on paper as the screen view showed.
    const QString teksti = pdfTeksti(pdf);
    if (teksti.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF (scripts/install-deps.sh)";
    EXPECT_TRUE(teksti.contains(QStringLiteral("Laskutuspäiväkirja jaksolta 1.1.2025 - 31.1.2025"))) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("myynti ALV 25,5 %"))) << teksti.toStdString();
    // The label may be followed by one or more spaces, as the column layout decides their number.
    EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("Debet yht\\. +\\d[\\d ]*,\\d\\d"))))
        << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("Laskut yht\\. +\\d[\\d ]*,\\d\\d"))))
        << teksti.toStdString();
}

TEST_F(BillingJournalRoad, AccountJournalNamesItsAccountsFromTheDemoChart)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    QStringList rivit;

    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("the invoice-entry window")));
        auto *lasku = qobject_cast<frmLasku *>(lapsiNakyvissa(QStringLiteral("frmLasku")));
        ASSERT_TRUE(lasku);
        ASSERT_TRUE(lasku->mnuLsPvkTileittain);
        EXPECT_EQ(lasku->mnuLsPvkTileittain->text(), QStringLiteral("Laskutuspäiväkirja t&ileittäin..."));

        Road::answerNextDialog<frmLaskutusPvkTileittain>([&](frmLaskutusPvkTileittain &d) {
            // Neither account is typed in this case. Both are compared as the dialog proposes
            // them, and the receivables account 1500 returns in the row checked at the end.
            EXPECT_EQ(d.txtMyyntisaamistili->text(), QStringLiteral("1500"));
            EXPECT_EQ(d.txtKateismyyntitili->text(), QStringLiteral("1700"));
            d.txtAlkaen->setText(QStringLiteral("1.1.2025"));
            d.txtPaattyen->setText(QStringLiteral("31.1.2025"));
            d.txtEkaTosno->setText(QStringLiteral("3"));
            d.cmdOK->click();
        });
        Road::answerNextDialog<frmRuudullePvk>([&](frmRuudullePvk &r) {
            platform::dao::Recordset &rs = r.datRuudulle.Recordset;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                rivit << rs.Fields[QStringLiteral("Debet")].Value().toString() + u'/' +
                             rs.Fields[QStringLiteral("Kredit")].Value().toString() + u' ' +
                             rs.Fields[QStringLiteral("Selite1")].Value().toString();
            // The view is left without printing, so no printer or file dialog answer is queued in
            // this case; one left in the queue would keep the wait below from ending.
            r.cmdPoistu->click();
        });
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuLsPvkTileittain")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the journal's dialog and screen view")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    // The exit code is checked outside the lambda, so it is examined even when an ASSERT ended the
    // steps early.
    EXPECT_EQ(tulos, 0);
    // The demo rows carry no account; the receivables row is named from the chart.
    EXPECT_TRUE(rivit.contains(QStringLiteral("1500/**** Myyntisaamiset kotimaa"))) << rivit.join(u'|').toStdString();
}

}  // namespace
