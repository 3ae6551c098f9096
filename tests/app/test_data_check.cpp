// The data check of an invoicing database: fourteen checks, each listing the rows that break its
// rule under its heading in "~ainetar.txt", which opens through the desktop.
#include "repairs_fixture.h"
#include "platform/shell/privatefolder.h"

#include "app/maintenance/data_check.h"
#include "app/start/frmYritykset.h"
#include "foundation/dates.h"
#include "platform/shell/recorder.h"
#include "report_engine/report_text_file.h"

#include <QAction>
#include <QMap>

namespace hook = platform::forms::testhook;

namespace {

// Pins the clock, so the report's time line can be compared as plain text. Tests store rows with
// ledgerRow(), get the report's lines from run() and sort the listed rows by heading with found().
class DataCheck : public RepairsFixture {
protected:
    void SetUp() override
    {
        RepairsFixture::SetUp();
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 3, 1), QTime(9, 5, 0)));
    }

    void TearDown() override
    {
        // The null time takes the place of the fixed one, so it does not stay set after the test.
        VareZevYht2::asetaNykyhetki(QDateTime());
        RepairsFixture::TearDown();
    }

    // The defaults make a sound, unpaid row. A test gives values from the left up to the field it
    // wants to break, and the rest keep their defaults.
    struct Row {
        const char *label;
        const char *tila = "1";
        QVariant numero = QStringLiteral("41");
        QVariant laskunPvm = QStringLiteral("1.1.2020");
        QVariant erapaiva = QStringLiteral("15.1.2020");
        QVariant maksupaiva = QVariant();
        // A marker is needed because a null QVariant already has a meaning here: it stores NULL,
        // as row "n8" does.
        QVariant laskuntunniste = QStringLiteral("=");  // "=" takes the label
    };

    // The label is always stored as Reskontratunniste, even when Laskuntunniste is NULL, because
    // found() identifies ledger rows by that second column. A payment sum of 12.5 goes in whenever
    // maksupaiva is a valid QVariant. An empty text is valid too, so row "p5" gets a sum with its
    // empty date, while a null QVariant leaves both NULL.
    void ledgerRow(const Row &r)
    {
        const QString label = QString::fromUtf8(r.label);
        const QVariant id = r.laskuntunniste == QStringLiteral("=") ? QVariant(label) : r.laskuntunniste;
        exec(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Laskunnumero, [Laskun pvm], "
                            "Eräpäivä, [Viimeisin suorituspäivä], [Viimeisin suoritus mk], [Asiakkaan nimi]) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Asiakas Oy')"),
             {id, label, QString::fromUtf8(r.tila), r.numero, r.laskunPvm, r.erapaiva, r.maksupaiva,
              r.maksupaiva.isValid() ? QVariant(12.5) : QVariant()});
    }

    // Runs the check from the company list; the report opens through the desktop.
    QStringList run()
    {
        frmYritykset *f = frmYritykset::lataa();
        // The choice must be in place before trigger(), which opens the dialog and runs the check
        // before it returns.
        chooseFile(path, QStringLiteral("Valitse tarkistettava laskutustietokanta"));
        platform::shell::ShellRecorder shell;
        f->mnuAjaAineistotarkistus->trigger();
        // Comparing the whole list also fails if the report is opened twice or something else is
        // opened with it.
        EXPECT_EQ(shell.opened, QStringList{Aineistotarkistus::raportinPolku()});
        QStringList lines = text(readBytes(Aineistotarkistus::raportinPolku())).split(QStringLiteral("\r\n"));
        // split() leaves an empty piece after the last CR LF. takeLast() both proves that ending
        // and removes the piece from the result.
        EXPECT_EQ(lines.takeLast(), QString());  // every line ends with CR LF
        return lines;
    }

    // Seven lines, the last three empty. found() relies on this count when it starts at index 7.
    QStringList header() const
    {
        return {QStringLiteral("Aineistotarkistus"), QStringLiteral("Velmor Laskutus"),
                QStringLiteral("Tarkistettava tietokanta ") + path, QStringLiteral("1.3.2025  9:05:00"), QString(),
                QString(), QString()};
    }

    // The rows each heading lists, by the text of their second column (the ledger id; the
    // product name for product rows).
    static QMap<QString, QStringList> found(const QStringList &lines, int chars)
    {
        // A section is heading, rule, captions, rule, rows, rule, sums and three empty lines. With
        // one row and the heading at 7, the rules are at 8, 10 and 12, the row at 11 and the sums
        // at 13. A heading gets a key only when at least one row stands under it.
        QMap<QString, QStringList> out;
        for (qsizetype i = 7; i < lines.size(); ++i) {
            const QString heading = lines[i];
            int rules = 0;
            for (++i; i < lines.size() && rules < 3; ++i) {
                // The test for emptiness is needed because an empty line has zero dashes and zero
                // length, and would otherwise count as a rule.
                if (!lines[i].isEmpty() && lines[i].count(u'-') == lines[i].size())
                    ++rules;
                else if (rules == 2)
                    out[heading] << lines[i].mid(chars + 1, chars).trimmed();
            }
            // The sums line, then three empty lines.
            EXPECT_EQ(lines.mid(i + 1, 3), QStringList(3, QString())) << heading.toStdString();
            // Moves to the last empty line. The outer loop's own step then lands on the next
            // heading: from sums at 13 to 16, then 17.
            i += 3;
        }
        return out;
    }

    // Takes the check's number counted from 1, as in the expectations, while the list itself
    // counts from 0.
    static QString heading(int check) { return Aineistotarkistus::tarkistukset().at(check - 1).otsikko; }
};

TEST_F(DataCheck, CleanDatabaseGivesTheHeaderOnly)
{
    ledgerRow({"ok1"});
    ledgerRow({"ok2", "3", "42", "1.1.2020", "15.1.2020", "10.1.2020"});
    exec(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Päivämäärä) VALUES ('ok1', '1.1.2020')"));
    // Equality with the bare header also proves that a check without findings leaves no heading
    // behind.
    EXPECT_EQ(run(), header());
    EXPECT_EQ(Aineistotarkistus::tarkistukset().size(), 14);
    EXPECT_TRUE(Aineistotarkistus::raportinPolku().startsWith(platform::shell::privateWorkFolder()));
}

TEST_F(DataCheck, EachCheckListsTheRowsThatBreakItsRule)
{
    // The number after a row names the checks that must list it. Rows without a number are the
    // near misses that must stay out, such as "123k" beside "123" for check 9, or a NULL number.
    const QList<Row> ledger = {
        {"ok1"},
        {"d1", "1", "46", "1.1.2020", QVariant()},                          // 1, 2
        {"o3", "1", "47", "1.1.2020", "15.1.2020", "2.2.2020"},             // 3
        {"p4", "2", "48", "1.1.2020", "15.1.2020", QVariant()},             // 4, 5
        {"p5", "3", "43", "1.1.2020", "15.1.2020", ""},                     // 5 only
        {"p6", "3", "44", "5.1.2020", "20.1.2020", "1.1.2020"},             // 6
        {"p6x", "3", "45", "x", "20.1.2020", "1.1.2020"},                   // 12, not 6
        {"e7", "1", "49", "10.1.2020", "5.1.2020"},                         // 7
        {"n8", "5", "1K", "1.1.2020", "15.1.2020", QVariant(), QVariant()}, // 8
        {"k5a", "5", "123K"},
        {"k5b", "5", "123k"},
        {"k5c", "5", "123"},                                                // 9
        {"k5n", "5", QVariant()},
        {"e7a", "7", "ENSU"},
        {"e7b", "7", "ensu"},
        {"e7c", "7", "ensu2"},                                              // 10
        {"l11", "1", "50", QVariant()},                                     // 11, 12
    };
    for (const Row &r : ledger)
        ledgerRow(r);
    // The name goes into Laskunnumero, since Laskuntunniste is "1" for all three rows and could
    // not tell them apart.
    for (const auto &[name, date] : QList<std::pair<QString, QVariant>>{{"t1", QVariant()}, {"t2", "x"}, {"t3", "1.1.2020"}})
        exec(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Päivämäärä, Nimike, Määrä, [brutto mk]) "
                            "VALUES ('1', ?, ?, 'Tuote', 2, 24.8)"),
             {name, date});

    const QStringList lines = run();
    // Stops the test here if the header differs, since found() would then start at the wrong line.
    ASSERT_EQ(lines.mid(0, 7), header());
    const int ledgerChars = VareZevYht2::fe_SarakkeenMerkit(2);
    const int productChars = VareZevYht2::fe_SarakkeenMerkit(3);
    // The report is read twice because the two kinds of rows have different column widths. Each
    // map gives usable names only for its own kind.
    QMap<QString, QStringList> ledgerRows = found(lines, ledgerChars);
    const QMap<QString, QStringList> productRows = found(lines, productChars);
    const QMap<int, QStringList> expected = {
        {1, {"d1"}},  {2, {"d1"}},  {3, {"o3"}},  {4, {"p4"}},   {5, {"p4", "p5"}},     {6, {"p6"}},
        {7, {"e7"}},  {8, {"n8"}},  {9, {"k5c"}}, {10, {"e7c"}}, {11, {"l11"}},         {12, {"p6x", "l11"}},
    };
    // value() gives an empty list for a missing heading, so a check that found nothing fails with
    // its number printed.
    for (int check = 1; check <= 12; ++check)
        EXPECT_EQ(ledgerRows.value(heading(check)), expected.value(check)) << check;
    // Product rows print their second column, Laskunnumero.
    EXPECT_EQ(productRows.value(heading(13)), QStringList{"t1"});
    EXPECT_EQ(productRows.value(heading(14)), QStringList({"t1", "t2"}));
    // The headings of the two product checks are keys here as well, so 14 means that each check
    // listed something.
    EXPECT_EQ(ledgerRows.size(), 14);

    // Twelve ledger columns of 2 cm, nine product columns of 3 cm; doubles with two decimals.
    const qsizetype caption = lines.indexOf(heading(3)) + 2;
    // Each column takes its characters and one space: 12 columns of 12 characters make 156.
    EXPECT_EQ(lines[caption].size(), 12 * (ledgerChars + 1));
    EXPECT_TRUE(lines[caption].startsWith(QStringLiteral("Laskuntunnis Reskontratun Tila")));
    // Two lines below the captions is the first row, here "o3", whose payment date brought the sum
    // 12.5 with it.
    EXPECT_TRUE(lines[caption + 2].contains(QStringLiteral(" 12,50 "))) << lines[caption + 2].toStdString();
    const qsizetype products = lines.indexOf(heading(13)) + 2;
    EXPECT_EQ(lines[products].size(), 9 * (productChars + 1));
    EXPECT_TRUE(lines[products + 2].contains(QStringLiteral(" 2,00 ")));
    EXPECT_TRUE(lines[products + 2].contains(QStringLiteral(" 24,80 ")));
}

TEST_F(DataCheck, WithoutProductRowsTheirChecksAreReportedAndTheReportStillOpens)
{
    ledgerRow({"d1", "1", "46", "1.1.2020", QVariant()});
    exec(QStringLiteral("DROP TABLE Tuoterivit"));
    // One expected report for each of the two checks that read the dropped table. The log is
    // counted for the same two below.
    expectReport();
    expectReport();
    const QStringList lines = run();
    EXPECT_EQ(lines.mid(0, 7), header());
    // Index 7 exists because "d1" has no due date and so breaks check 1.
    EXPECT_EQ(lines[7], heading(1));
    EXPECT_FALSE(lines.contains(heading(13)));
    EXPECT_TRUE(logText().contains(QStringLiteral("AineistotarkistuksenOsa")));
    EXPECT_EQ(logText().count(QStringLiteral("5601")), 2);
}

TEST_F(DataCheck, CancelledDialogWritesNoReport)
{
    frmYritykset *f = frmYritykset::lataa();
    platform::shell::ShellRecorder shell;
    // run() cannot be used here, as it expects the report to be opened.
    hook::queueCommonDialogCancel();
    f->mnuAjaAineistotarkistus->trigger();
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_FALSE(QFile::exists(Aineistotarkistus::raportinPolku()));
}

}  // namespace
