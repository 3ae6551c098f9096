// The database list's ledger repair: bad dates to NULL, a missing invoice date to 1.1.1980, and
// missing numbers, ids and session stamps filled, each row with values of its own, all in one
// transaction; the report lists every change and opens in the text editor.
#include "repairs_fixture.h"

#include "app/start/frmVuodet.h"
#include "app/maintenance/ledger_repair.h"
#include "foundation/dates.h"
#include "company/ledger_globals.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/recorder.h"

#include <QAction>
#include <QFileInfo>

using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

// Runs the ledger repair from the database list and compares the tables, the report file and the
// opened files with exact lists. Tests put in faulty rows with ledgerRow or plain SQL and then
// call run, which answers the boxes and triggers the command. The results are read back through
// ledger and reportLines, with header and footer framing the expected entries. A ShellRecorder has
// to exist before run, since the command opens its finished report through the shell.
class LedgerRepair : public RepairsFixture {
protected:
    void SetUp() override
    {
        RepairsFixture::SetUp();
        // The repair writes the present time into the report heading and into empty session
        // fields, so the clock is held at 1.3.2025 12:00:00.
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 3, 1), QTime(12, 0, 0)));
        // company already ends in a separator, so the file name is joined straight to it.
        report = company + QStringLiteral("~reskvir.tmp");
    }

    void TearDown() override
    {
        // An empty QDateTime lifts the fixed time, so that it does not follow into later tests.
        VareZevYht2::asetaNykyhetki(QDateTime());
        RepairsFixture::TearDown();
    }

    // The values are QVariants so that a test can tell NULL, given as QVariant(), from empty text;
    // the repair treats the two differently. The due date defaults to a good one, so a row shows
    // just the faults its test puts in.
    void ledgerRow(const QVariant &session, const QVariant &invoiceId, const QVariant &ledgerId, const QVariant &number,
                   const QVariant &invoiceDate, const QVariant &dueDate = QStringLiteral("1.3.2024"))
    {
        exec(QStringLiteral("INSERT INTO Reskontra (Istunto, Laskuntunniste, Reskontratunniste, Laskunnumero, "
                            "[Laskun pvm], Eräpäivä) VALUES (?, ?, ?, ?, ?, ?)"),
             {session, invoiceId, ledgerId, number, invoiceDate, dueDate});
    }

    // One text per row, with the fields joined by a bar, NULL shown as <null> and empty text as
    // nothing. The query has no ORDER BY, so the expected lists follow the order of insertion.
    QStringList ledger()
    {
        return rows(QStringLiteral("SELECT Istunto, Laskuntunniste, Reskontratunniste, Laskunnumero, [Laskun pvm], "
                                   "Eräpäivä FROM Reskontra"));
    }

    // Runs the command from the database list on the only database, answering the question and
    // then the boxes that follow.
    void run(int answer = vbYes, const QList<int> &then = {})
    {
        frmVuodet *f = frmVuodet::lataa();
        // The repair works on the selected database, so a wrong selection stops here. A failed
        // ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(f->valittuTietokanta(), path);
        // Answers are used up in the order they are queued, so the one for the opening question
        // goes first.
        hook::queueMsgBoxAnswer(answer);
        for (int a : then)
            hook::queueMsgBoxAnswer(a);
        f->mnuKorjaaTietokanta->trigger();
    }

    QStringList reportLines()
    {
        // The last line ends in CR LF, which leaves one empty item after the split; only that one
        // is dropped. Blank lines inside the report stay, as header and footer expect them.
        QStringList lines = text(readBytes(report)).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    QStringList header() const
    {
        return {QStringLiteral("TARKISTUSRAPORTTI 1.3.2025 12:00:00"), QString(), QStringLiteral("Tietokanta = ") + path,
                QString(), QStringLiteral("Reskontrasta löytynyt seuraavat päivämäärävirheet, jotka korjattu:"),
                QString(66, u'-')};
    }

    QStringList footer() const
    {
        return {QString(), QStringLiteral("Rivin alussa oleva numero (esim 48:) on reskontratunniste,"),
                QStringLiteral("jonka perusteella löydät tapahtuman reskontran valinnalla"),
                QStringLiteral("Näytä|KaikkiReskontratapahtumat")};
    }

    QString report;
};

TEST_F(LedgerRepair, EachCaseIsReportedAndRepairedOnce)
{
    // These two rows set the upper limits. The highest invoice id is 31, so the missing ones
    // become 32 and 33. The receipt number 900K must not count, or the new numbers would start
    // from 901.
    exec(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES ('30', '41')"));
    exec(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES ('31', '900K')"));
    const QString s = QStringLiteral("1.2.2024 8:00:00");
    // This date has the right form but names a day that does not exist, so it must become NULL.
    ledgerRow(s, "1", "1", "41", "1.2.2024", "31.2.2024");
    // Blanks count as a bad date and become NULL, while the empty text in the next row is left as
    // it is and not reported.
    ledgerRow(s, "2", "2", "42", "1.2.2024", "   ");
    ledgerRow(s, "3", "3", "50", "1.2.2024", "");
    // One bad value gives two entries: "xx" is first cleared to NULL, and the missing invoice date
    // is then set to 1.1.1980.
    ledgerRow(s, "4", "4", "44", "xx");
    // Each missing value comes in two rows, so a repair that gave them all the same number would
    // be caught. The highest plain number is 50, so these get 51 and 52.
    ledgerRow(s, "5", "5", QVariant(), "1.2.2024");
    ledgerRow(s, "6", "6", QVariant(), "1.2.2024");
    ledgerRow(s, QVariant(), "7", "45", "1.2.2024");
    ledgerRow(s, QVariant(), "8", "46", "1.2.2024");
    // The highest ledger id is 21, from the last row, so these two become 22 and 23.
    ledgerRow(s, "9", QVariant(), "47", "1.2.2024");
    ledgerRow(s, "10", QVariant(), "48", "1.2.2024");
    ledgerRow(QVariant(), "11", "20", "49", "1.2.2024");
    // 51K is a receipt too: if it counted, the new numbers would begin at 52 and not at 51.
    ledgerRow(s, "12", "21", "51K", QVariant());

    platform::shell::ShellRecorder shell;
    run();

    // The repair also leaves the chosen database as the current one, both for invoicing and for
    // the ledger.
    EXPECT_EQ(QmvAloitus::gLaskutustietokanta, path);
    EXPECT_EQ(RsYleiset::gReskontranTietokanta, path);
    // New numbers above every stored one (receipts aside), new ids above every id of the tables.
    EXPECT_EQ(ledger(), QStringList({
                            "1.2.2024 8:00:00|1|1|41|1.2.2024|<null>",
                            "1.2.2024 8:00:00|2|2|42|1.2.2024|<null>",
                            "1.2.2024 8:00:00|3|3|50|1.2.2024|",
                            "1.2.2024 8:00:00|4|4|44|1.1.1980|1.3.2024",
                            "1.2.2024 8:00:00|5|5|51|1.2.2024|1.3.2024",
                            "1.2.2024 8:00:00|6|6|52|1.2.2024|1.3.2024",
                            "1.2.2024 8:00:00|32|7|45|1.2.2024|1.3.2024",
                            "1.2.2024 8:00:00|33|8|46|1.2.2024|1.3.2024",
                            "1.2.2024 8:00:00|9|22|47|1.2.2024|1.3.2024",
                            "1.2.2024 8:00:00|10|23|48|1.2.2024|1.3.2024",
                            "1.3.2025 12:00:00|11|20|49|1.2.2024|1.3.2024",
                            "1.2.2024 8:00:00|12|21|51K|1.1.1980|1.3.2024",
                        }));
    // The report goes row by row, not fault by fault, so the missing date of row 21 comes last and
    // not beside that of row 4. Rows without a ledger id are listed with an empty one, because the
    // entry shows the state before the repair.
    EXPECT_EQ(reportLines(), header() + QStringList({
                                            "Reskontratunniste 1: Päivämäärä (31.2.2024) virheellinen kentässä Eräpäivä",
                                            "Reskontratunniste 2: Päivämäärä (   ) virheellinen kentässä Eräpäivä",
                                            "Reskontratunniste 4: Päivämäärä (xx) virheellinen kentässä Laskun pvm",
                                            "Reskontratunniste 4: Laskun pvm oli NULL",
                                            "Reskontratunniste 5:Laskunnumero NULL",
                                            "Reskontratunniste 6:Laskunnumero NULL",
                                            "Reskontratunniste 7:Laskuntunniste NULL",
                                            "Reskontratunniste 8:Laskuntunniste NULL",
                                            "Reskontratunniste :Reskontratunniste NULL",
                                            "Reskontratunniste :Reskontratunniste NULL",
                                            "Reskontratunniste 20:istunto NULL",
                                            "Reskontratunniste 21: Laskun pvm oli NULL",
                                        }) + footer());
    EXPECT_EQ(shell.opened, QStringList{report});
}

TEST_F(LedgerRepair, OnlyFilledIdsKeepTheReportACleanLedgerHasNone)
{
    // The session "s" is not a time, but it is not NULL either, so it is left alone. The missing
    // ledger id is the only fault.
    ledgerRow("s", "1", QVariant(), "41", "1.2.2024");
    {
        platform::shell::ShellRecorder shell;
        run();
        EXPECT_EQ(reportLines(), header() + QStringList{"Reskontratunniste :Reskontratunniste NULL"} + footer());
        EXPECT_EQ(shell.opened, QStringList{report});
    }

    // Now clean: told so, and the old report goes.
    platform::shell::ShellRecorder shell;
    // The same table is run again. The repaired row must now pass as clean, so a second box
    // appears and needs its own answer.
    run(vbYes, {vbOK});
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Virheitä ei löytynyt."));
    EXPECT_FALSE(QFileInfo::exists(report));
    EXPECT_TRUE(shell.opened.isEmpty());

    // No: nothing at all.
    exec(QStringLiteral("UPDATE Reskontra SET Eräpäivä = 'x'"));
    // Forgets the boxes of the earlier runs, so the count below covers only this one.
    hook::clearShown();
    run(vbNo);
    ASSERT_EQ(hook::shown().size(), 1);
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Korjataanko tietokanta ") + path + QStringLiteral(" ?"));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("KORJATAAN TIETOKANTA (puuttuvat arvot)"));
    EXPECT_EQ(hook::lastShown().style, vbQuestion + vbYesNo);
    // The bad date was put in just before, so there was something to repair. Its survival shows
    // that No stops the work before any change.
    EXPECT_EQ(rows(QStringLiteral("SELECT Eräpäivä FROM Reskontra")), QStringList{"x"});
}

TEST_F(LedgerRepair, OldVatBreakdownRowsAreRepairedToo)
{
    // The inserts below need the table that this call adds.
    addOldVatBreakdown();
    // Dates follow another rule here than due dates do: empty and bad ones become 1.1.1980 at
    // once, while NULL stays NULL and is not reported. The missing number becomes 63, one above
    // 62, and the missing id 8, one above 7.
    for (const QVariantList &r : QList<QVariantList>{{"5", "60", "1.2.2024"},
                                                     {"6", "61", ""},
                                                     {"7", QVariant(), "32.1.2024"},
                                                     {QVariant(), "62", QVariant()}})
        exec(QStringLiteral("INSERT INTO [ALV-erittely] (Laskuntunniste, Laskunnumero, Päivämäärä) VALUES (?, ?, ?)"), r);
    // A faultless ledger row, so the report goes from its heading straight to the VAT section.
    ledgerRow("s", "1", "1", "41", "1.2.2024");

    platform::shell::ShellRecorder shell;
    run();
    EXPECT_EQ(rows(QStringLiteral("SELECT Laskuntunniste, Laskunnumero, Päivämäärä FROM [ALV-erittely]")),
              QStringList({"5|60|1.2.2024", "6|61|1.1.1980", "7|63|1.1.1980", "8|62|<null>"}));
    EXPECT_EQ(reportLines(), header() + QStringList({
                                            "---- ALV-Erittely: ----",
                                            "Laskuntunniste 6: Päivämäärä () virheellinen kentässä Päivämäärä",
                                            "Laskuntunniste 7: Päivämäärä (32.1.2024) virheellinen kentässä Päivämäärä",
                                            "Laskuntunniste 7: Laskunnumero NULL",
                                            "Laskuntunniste : Laskuntunniste NULL",
                                        }) + footer());
}

TEST_F(LedgerRepair, AFailureHalfWayChangesNoRowAndWritesNoReport)
{
    // Every row lacks its session and number and has a bad due date, so each of the six would be
    // changed.
    for (int i = 1; i <= 6; ++i)
        ledgerRow(QVariant(), QString::number(i), QString::number(i), QVariant(), "31.2.2024");
    const QStringList before = ledger();
    // The update of the fourth row is made to fail. Rows before it may already have been written
    // by then, so the comparison below shows whether they were rolled back.
    failUpdatesOf(QStringLiteral("Reskontra"), QStringLiteral("OLD.Reskontratunniste = '4'"));
    platform::shell::ShellRecorder shell;
    // The failure is shown to the user as an error report, so the test has to be ready for it
    // before the command runs.
    expectReport();
    run();
    EXPECT_EQ(ledger(), before);
    EXPECT_FALSE(QFileInfo::exists(report));
    EXPECT_TRUE(shell.opened.isEmpty());
    // The log spells the command with a capital K, unlike the menu member, and the comparison
    // minds the case.
    EXPECT_TRUE(logText().contains(QStringLiteral("mnuKorjaaTietoKanta")));
}

}  // namespace
