// The company list's database checks: bad header dates into "pvm.log", bad payment dates into
// "rspvm.log", both opened in the text editor, and the printed list of product rows' ids that have
// no ledger row; none of them changes the database.
#include "repairs_fixture.h"

#include "app/maintenance/database_checks.h"
#include "app/start/frmYritykset.h"
#include "foundation/settings_files.h"
#include "invoice_print/pdf_reading.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/printers.h"
#include "platform/shell/recorder.h"
#include "report_engine/print_globals.h"
#include "report_engine/print_start.h"

#include <QAction>
#include <QFileInfo>

using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

// Sends printing to a recorder in memory, so tests can inspect the drawn text through jobs, and
// gives the two date listings a common way to be run and read back.
class DatabaseChecks : public RepairsFixture {
protected:
    void SetUp() override
    {
        RepairsFixture::SetUp();
        VareZevYht2::resetPrintGlobals();
        printer::clearAddedPrinters();
        jobs = std::make_shared<printer::RecordingBackend::Jobs>();
        // The lambda holds its own reference to the job list, so each backend it makes writes to
        // the list the test reads.
        printer::addPrinter(QStringLiteral("Testitulostin"),
                            [list = jobs] { return std::make_unique<printer::RecordingBackend>(QStringLiteral("Testitulostin"), list); });
        // The name must be set before the next call, which selects the printer by it.
        printer::setDefaultPrinterName(QStringLiteral("Testitulostin"));
        printer::selectDefaultPrinter();
        VareZevYht2::se_IniKirjoita(root + QStringLiteral("/kysytulo.oma"), {}, QStringLiteral("chkKysyTulostin"),
                                    QStringLiteral("0"));
    }

    void TearDown() override
    {
        // Undoes the printer of SetUp and installs the recording printer again, so that
        // "Testitulostin" and its job list do not reach the next test.
        printer::clearAddedPrinters();
        printer::installRecordingPrinter();
        VareZevYht2::resetPrintGlobals();
        RepairsFixture::TearDown();
    }

    // The values are QVariants so that NULL, an empty text and a text that is no date can be
    // stored as three different things.
    void header(const QVariant &number, const QVariant &date, const QVariant &due)
    {
        exec(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero, Päivämäärä, Eräpäivä) VALUES (?, ?, ?)"),
             {number, date, due});
    }

    // Runs a listing from the company list; the lines of its log (CR LF, ANSI), or none when no file.
    std::optional<QStringList> list(QAction *command, const QString &title, const QString &log)
    {
        // A log from an earlier call would look like a result of this one. With it gone, a file
        // found after trigger() was written by this run.
        QFile::remove(log);
        chooseFile(path, title, QStringLiteral("Laskutustietokannat (*.qas)|*.qas"));
        platform::shell::ShellRecorder shell;
        command->trigger();
        // No log must also mean nothing was opened. The empty optional keeps this case apart from
        // a log that exists but has no lines.
        if (!QFileInfo::exists(log)) {
            EXPECT_TRUE(shell.opened.isEmpty());
            return std::nullopt;
        }
        EXPECT_EQ(shell.opened, QStringList{log});
        QStringList lines = text(readBytes(log)).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeLast(), QString());
        return lines;
    }

    // One finding in a log takes three lines: whose row it is, the field with its value, and a
    // rule of 31 dashes.
    static QStringList block(const QString &first, const QString &value)
    {
        return {first, value, QString(31, u'-')};
    }

    // Filled by the backends while printing. SetUp makes a new list, so a test starts with no
    // jobs.
    std::shared_ptr<printer::RecordingBackend::Jobs> jobs;
};

TEST_F(DatabaseChecks, HeaderDatesGiveOneBlockPerFailedTest)
{
    frmYritykset *f = frmYritykset::lataa();
    const QString title = QStringLiteral("Etsi virheellinen päivämäärä laskuotsikoista");
    const QString log = tietokantatarkistus::paivamaaralokinPolku();
    // No headers: no file, nothing opened.
    EXPECT_EQ(list(f->mnuEtsiPaivamaaraVirhe, title, log), std::nullopt);

    // A NULL prints as nothing in the first two blocks, which makes them look like those of an
    // empty text. The third block, with "NULL" written out, tells the two apart.
    header("1", QVariant(), "15.1.2024");      // NULL: tests 1, 2, 3
    header("2", "", "15.1.2024");              // empty: tests 1, 2
    header("3", "31.2.2024", "15.1.2024");     // no date: test 1
    header("4", "1.1.2024", "15.1.2024");      // sound
    // This row and the next differ only in the case of the letter, so they pin down that the
    // exemption looks for a capital "K".
    header("123K", "1.1.2024", "");            // a receipt has no due date
    header("124k", "1.1.2024", "");            // a lower-case "k" is no receipt
    header("5", "1.1.2024", QVariant());       // the due date's three tests
    const auto lines = list(f->mnuEtsiPaivamaaraVirhe, title, log);
    ASSERT_TRUE(lines);
    const QString p = QStringLiteral("Päivämäärä"), e = QStringLiteral("Eräpäivä");
    // Eleven blocks, 33 lines: three for header 1, two for 2, one for 3, two for 124k and three
    // for 5. Headers 4 and 123K add nothing.
    EXPECT_EQ(*lines, block("Laskunnumero 1", p + u' ') + block("Laskunnumero 1", p + u' ')
                          + block("Laskunnumero 1", p + QStringLiteral("  NULL")) + block("Laskunnumero 2", p + u' ')
                          + block("Laskunnumero 2", p + u' ') + block("Laskunnumero 3", p + QStringLiteral(" 31.2.2024"))
                          + block("Laskunnumero 124k", e + u' ') + block("Laskunnumero 124k", e + u' ')
                          + block("Laskunnumero 5", e + u' ') + block("Laskunnumero 5", e + u' ')
                          + block("Laskunnumero 5", e + QStringLiteral("  NULL")));
    // Read back as written: Windows-1252 ("ä" one byte), CR LF.
    EXPECT_TRUE(readBytes(log).startsWith("Laskunnumero 1\r\nP\xe4iv\xe4m\xe4\xe4r\xe4 \r\n-------------------------------\r\n"));
}

TEST_F(DatabaseChecks, PaymentDatesListEmptyTextsAndNonDates)
{
    frmYritykset *f = frmYritykset::lataa();
    const QString title = QStringLiteral("Etsi virheellinen suorituspäivä reskontrasta");
    const QString log = tietokantatarkistus::suorituspaivalokinPolku();
    EXPECT_EQ(list(f->mnuEtsiVirheellinenSuorituspaiva, title, log), std::nullopt);

    // Unlike the header dates, a NULL is accepted here, so row 3 must not appear. Row 4 holds a
    // sound date.
    for (const auto &[id, date] : QList<std::pair<QString, QVariant>>{
             {"1", ""}, {"2", "32.1.2024"}, {"3", QVariant()}, {"4", "1.2.2024"}})
        exec(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, [Viimeisin suorituspäivä]) VALUES (?, ?)"), {id, date});
    const auto lines = list(f->mnuEtsiVirheellinenSuorituspaiva, title, log);
    ASSERT_TRUE(lines);
    // An empty text gives a single block with its own wording instead of one block for each failed
    // test.
    EXPECT_EQ(*lines, block("Reskontratunniste 1", "Viimeisin suorituspäivä on tyhjä merkkijono (ei kuitenkaan null)")
                          + block("Reskontratunniste 2", "Viimeisin suorituspäivä 32.1.2024"));
}

TEST_F(DatabaseChecks, AFileThatIsNoDatabaseIsToldAndWritesNothing)
{
    // The ending is that of a database, so the failure comes from opening the content and not from
    // the name.
    const QString textFile = company + QStringLiteral("x.qas");
    writeBytes(textFile, "tekstiä\r\n");
    frmYritykset *f = frmYritykset::lataa();
    for (QAction *command : {f->mnuEtsiPaivamaaraVirhe, f->mnuEtsiVirheellinenSuorituspaiva}) {
        // Both answers are queued anew in each round, since each command asks for a file and then
        // shows one message box.
        hook::queueFileName(textFile);
        hook::queueMsgBoxAnswer(vbOK);
        platform::shell::ShellRecorder shell;
        command->trigger();
        const hook::Shown box = hook::lastShown();
        // The start and the end of the message are fixed here, while the text between them is left
        // open except that it must not mention Scandisk.
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Virhe:"))) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(QStringLiteral("\n* Käynnistä tietokone uudestaan\n* Kokeile sitten uudestaan")));
        EXPECT_FALSE(box.text.contains(QStringLiteral("Scandisk")));
        EXPECT_EQ(box.title, QStringLiteral("VIRHE:Couldn't open file (Virhe 3051)"));
        EXPECT_TRUE(shell.opened.isEmpty());
    }
    // Checked after both commands, so neither may have created its log before the opening failed.
    EXPECT_FALSE(QFileInfo::exists(tietokantatarkistus::paivamaaralokinPolku()));
    EXPECT_FALSE(QFileInfo::exists(tietokantatarkistus::suorituspaivalokinPolku()));
    EXPECT_EQ(readBytes(textFile), QByteArray("tekstiä\r\n"));
}

// Inherits the recording printer, because this command gives its result on paper and not in a log.
class Comparison : public DatabaseChecks {
protected:
    void productRows(const QStringList &ids)
    {
        for (const QString &id : ids)
            exec(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Nimike) VALUES (?, 'Tuote')"), {id});
    }
    void run()
    {
        chooseFile(path, QStringLiteral("Vertaa reskontra ja laskurivit"));
        frmYritykset::lataa()->mnuVertaa->trigger();
    }
};

TEST_F(Comparison, IdsWithoutLedgerRowsArePrintedEachOnceWithAnEmptyLineAfter)
{
    // No product rows: no print job.
    run();
    // With nothing to report the printer must not be started at all. An empty job would fail here.
    EXPECT_TRUE(jobs->empty());

    // The doubled 7 must be printed once. The apostrophe in O'Brien would end a quoted SQL text
    // early if the id were put into a query as it stands.
    productRows({"1", "7", "7", "O'Brien", "2"});
    for (const char *id : {"1", "2"})
        exec(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste) VALUES (?)"), {QString::fromLatin1(id)});
    run();
    // Stops the test before front() is called on an empty list.
    ASSERT_EQ(jobs->size(), 1u);
    std::vector<printer::DrawOp> printed;
    for (const printer::Page &page : jobs->front().pages)
        for (const printer::DrawOp &op : page.ops)
            if (op.kind == printer::DrawOp::Kind::Text)
                printed.push_back(op);
    // Ids 1 and 2 have ledger rows, so two texts remain. The empty line between them draws no text
    // of its own.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].text, QStringLiteral("Puuttuu reskontrasta laskuntunniste 7"));
    EXPECT_EQ(printed[1].text, QStringLiteral("Puuttuu reskontrasta laskuntunniste O'Brien"));
    for (const printer::DrawOp &op : printed) {
        EXPECT_EQ(op.font.name, QStringLiteral("Times New Roman"));
        EXPECT_EQ(op.font.size, 10.0);
        EXPECT_EQ(op.scaleMode, printer::ScaleMode::Centimeters);
    }
    // The empty line between them.
    const double line = printed[0].to.y() - printed[0].at.y();
    // One text's height is taken as the line height. The second text starts two such heights below
    // the first, which leaves exactly one line free.
    EXPECT_DOUBLE_EQ(printed[1].at.y() - printed[0].at.y(), 2 * line);
    // The two rows inserted above are still the whole ledger after printing.
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM Reskontra")), QStringList{"2"});
}

TEST_F(Comparison, ThePdfReadsTheSameLines)
{
    // The lines are read with an external tool, so a machine without it skips the test instead of
    // failing.
    if (!pdfTyokalut())
        GTEST_SKIP() << "pdftotext missing";
    const QString folder = company + QStringLiteral("pdf");
    QDir().mkpath(folder);
    // The folder and the PDF printer replace the recording printer chosen in SetUp. The selection
    // has to be repeated after the name changes.
    printer::setPdfSettings({folder, {}});
    printer::setDefaultPrinterName(printer::PdfPrinterName);
    printer::selectDefaultPrinter();
    productRows({"7", "8"});
    run();
    // Cleared before the assertions, because a failed ASSERT leaves the test at once and would
    // keep the folder set.
    printer::setPdfSettings({});
    const QStringList pdfs = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    QStringList lines = pdfTeksti(folder + u'/' + pdfs.first()).split(u'\n');
    // trimmed() also strips the form feed that pdftotext puts at the end of a page. As empty lines
    // are dropped next, this test compares wording and order but not spacing.
    for (QString &l : lines)
        l = l.trimmed();
    lines.removeAll(QString());
    lines.removeAll(QStringLiteral("\f"));
    EXPECT_EQ(lines, QStringList({"Puuttuu reskontrasta laskuntunniste 7", "Puuttuu reskontrasta laskuntunniste 8"}));
}

}  // namespace
