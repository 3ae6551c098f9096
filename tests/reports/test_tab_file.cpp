// The tab file: titles, headings, rows with a Tab after every cell, and who opens it.
#include "reports/list_output_fixture.h"

#include "foundation/frmKayttajakohtainenLevyasema.h"
#include "platform/shell/recorder.h"
#include "report_engine/tab_file.h"

#include <QFile>

using namespace VareZevYht2;
using namespace platform::forms;

namespace {

// Each test starts from two fresh rows: one with Ä, ä and a line break inside its text, one with a
// null number. The tests write the same rs several times, so they rely on each call starting again
// from the first row.
class TabFile : public ListOutputFixture {
protected:
    void SetUp() override
    {
        ListOutputFixture::SetUp();
        table(QStringLiteral("CREATE TABLE [T] (Nimi TEXT(50), Summa DOUBLE)"),
              {{QStringLiteral("Äijä\r\nrivi"), 2.5}, {QStringLiteral("B"), QVariant()}});
        rs = db.OpenRecordset(QStringLiteral("T"));
        path = company + QStringLiteral("sqltulos.xls");
    }

    // The file is read without text translation, so line ends and ANSI bytes are compared exactly
    // as they lie on disk. If it cannot be opened, the failure is recorded and an empty array goes
    // on to the comparison.
    QByteArray written()
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    platform::dao::Recordset rs;
    QString path;
};

TEST_F(TabFile, EmptyFirstTitleGivesTwoEmptyLinesAndEveryCellEndsInATab)
{
    platform::shell::ShellRecorder shell;
    TabTiedostonOtsikot otsikot;
    // A null first title still takes a line of its own, whereas the unset otsikko2 takes none. The
    // blank line before the table makes the second CRLF.
    otsikot.otsikko1 = QString();
    otsikot.sarakeotsikot = QStringList{QStringLiteral("Nimi"), QStringLiteral("Summa")};
    se_RsRuudulleMuistioonTab(rs, path, otsikot);
    // C4 and E4 are Ä and ä in the ANSI code page. The line break inside the cell is kept, so the
    // first row spans two lines; 2.5 gets a decimal comma, and the null still gets its Tab.
    EXPECT_EQ(written(), QByteArray("\r\n\r\nNimi\tSumma\t\r\n\xC4ij\xE4\r\nrivi\t2,5\t\r\nB\t\t\r\n"));

    otsikot.otsikko2 = QStringLiteral("Toinen");
    // With no heading list at all, the heading line is left out and the first row follows straight
    // after the blank line.
    otsikot.sarakeotsikot.reset();
    se_RsRuudulleMuistioonTab(rs, path, otsikot);
    EXPECT_TRUE(written().startsWith("\r\nToinen\r\n\r\n\xC4ij\xE4"));
}

TEST_F(TabFile, EditorKeywordInAnyCaseOpensTheEditorAndOtherProgramsTheDesktopHandler)
{
    // The user's editor is a program of their own, so that the two ways are told apart.
    const QString editor = company + QStringLiteral("editori");
    QFile e(editor);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.write("#!/bin/sh\n");
    e.close();
    QFile::setPermissions(editor, QFile::permissions(editor) | QFileDevice::ExeOwner);
    QFile s(root + QStringLiteral("/divuveza.oma"));
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("optMuistionSijaanOhjelma = True\r\ntxtMuistionSijaanOhjelma = " + editor.toUtf8() + "\r\n");
    s.close();
    // Unloaded so that settings held from before the file was written are not used; the unload at
    // the end does the same for the tests that follow.
    frmKayttajakohtainenLevyasema::unload();

    // No program and a lower-case "notepad" must both lead to the user's editor. The recorder is
    // made anew each round, so a count of one belongs to that call alone.
    for (const std::optional<QString> &program : {std::optional<QString>(), std::optional<QString>(QStringLiteral("notepad"))}) {
        platform::shell::ShellRecorder shell;
        se_RsRuudulleMuistioonTab(rs, path, {}, program);
        ASSERT_EQ(shell.started.size(), 1);
        EXPECT_EQ(shell.started[0].arguments, QStringList{path});
        EXPECT_TRUE(shell.opened.isEmpty());
    }
    platform::shell::ShellRecorder shell;
    se_RsRuudulleMuistioonTab(rs, path, {}, QStringLiteral("EXCEL"));
    EXPECT_TRUE(shell.started.isEmpty());
    EXPECT_EQ(shell.opened, QStringList{path});
    frmKayttajakohtainenLevyasema::unload();
}

}  // namespace
