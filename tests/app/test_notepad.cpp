// The text-file opener and the notepad window: the editor choice, the byte-exact round trip of a
// file through the window, the status line, finding and replacing, and closing over changes.
#include "company/company_fixture.h"

#include "app/frmVelmorMuistio.h"
#include "foundation/notepad_opener.h"
#include "app/notepad_text.h"
#include "foundation/frmKayttajakohtainenLevyasema.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "platform/shell/recorder.h"
#include "platform/printer/printers.h"
#include "report_engine/frmTulostin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <memory>

using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

// Drives the notepad window and the text-file opener with real files in the company folder. Most
// window tests get a window from loaded, work through its own fields and buttons, and compare the
// bytes on disk, the status message or the selected text. The opener tests save an editor choice
// with chooseEditor and then see whether the file went to the shell or to a window of the program.
// Windows made by the opener outlive the call, so TearDown removes those still left.
class Notepad : public CompanyFixture {
protected:
    void TearDown() override
    {
        // QPointers are used because deleting one window may take another with it. Such an entry
        // turns null, and deleting null does nothing.
        QList<QPointer<frmVelmorMuistio>> open;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *notepad = qobject_cast<frmVelmorMuistio *>(w))
                open.append(notepad);
        }
        qDeleteAll(open);
        frmKayttajakohtainenLevyasema::unload();
        CompanyFixture::TearDown();
    }

    // The editor choice of the per-user drive dialog, as its OK button would have saved it.
    void chooseEditor(const QString &option, const QString &program = QString())
    {
        QByteArray lines = option.toLatin1() + " = True\r\n";
        if (!program.isEmpty())
            lines += "txtMuistionSijaanOhjelma = " + program.toUtf8() + "\r\n";
        writeBytes(root + QStringLiteral("/divuveza.oma"), lines);
        // The choice may already be held in a loaded form. Unloading it makes the next opening
        // read the file just written, which matters where one test changes the choice several
        // times.
        frmKayttajakohtainenLevyasema::unload();
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = company + name;
        writeBytes(path, bytes);
        return path;
    }

    // Returns a window that already holds the file. Setting the two labels is enough to load it,
    // and the path goes first so that it is in place when lblExecute changes. The caller owns the
    // window.
    static std::unique_ptr<frmVelmorMuistio> loaded(const QString &path)
    {
        auto w = std::make_unique<frmVelmorMuistio>();
        w->lblTd->setText(path);
        w->lblExecute->setText(QStringLiteral("12.3.2026 10:00:00"));
        return w;
    }

    // Positions count characters of the shown text, where a line break is one, not the two bytes
    // of the file. The second setPosition keeps the anchor and so selects length characters; with
    // length 0 it leaves a bare cursor.
    static void placeCursor(frmVelmorMuistio &w, int position, int length = 0)
    {
        QTextCursor c = w.txtVelmorMuistio->textCursor();
        c.setPosition(position);
        c.setPosition(position + length, QTextCursor::KeepAnchor);
        // textCursor() gave a copy, so the window's cursor moves only when the copy is set back.
        w.txtVelmorMuistio->setTextCursor(c);
    }

    // Qt returns a line break in selected text as a paragraph separator, not as \n, so compare
    // selections within one line only.
    static QString selection(const frmVelmorMuistio &w) { return w.txtVelmorMuistio->textCursor().selectedText(); }
};

TEST_F(Notepad, SavingKeepsTheFileByteForByteAndNeverGrows)
{
    // The cases cover a missing last line end, bare LF, all three kinds of line end mixed in one
    // file, bytes above 7F with a tab and quotes, and an empty file. None of them may be tidied up
    // on saving.
    const QList<QByteArray> files = {
        QByteArray("Rivi 1\r\nRivi 2\r\n"),
        QByteArray("ilman loppurivinvaihtoa\r\ntoinen"),
        QByteArray("unix-rivit\nsellaisinaan\n"),
        QByteArray("sekaisin\r\nyksin\nja\rtoinen\r\n"),
        QByteArray("\x80 \xa0\xe4\xf6\xc5 \x81\x8d\x90\x9d\t\"lainaus\"\r\n\r\n"),
        QByteArray(),
    };
    for (const QByteArray &bytes : files) {
        // Names the failing case in hex, since some of the bytes cannot be printed.
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString path = file(QStringLiteral("raportti.txt"), bytes);
        auto w = loaded(path);
        // Filling the text field while loading must not count as a change by the user.
        EXPECT_FALSE(w->muutettu());
        w->tallenna();
        EXPECT_EQ(readBytes(path), bytes);
        // Saving again without an edit would show a line end that is added or doubled at each
        // save.
        w->tallenna();
        EXPECT_EQ(readBytes(path), bytes);
        EXPECT_EQ(w->tilaviesti(), QStringLiteral("Tallennettu tiedoston ") + path);
    }
}

TEST_F(Notepad, LoadingShowsLinesAndTheStatusLine)
{
    const QString path = file(QStringLiteral("loki.txt"), "ab\r\ncd\r\n");
    auto w = loaded(path);
    // CR LF is shown as a single break. The last one starts a third, empty line, which is why the
    // status line below says 2/3.
    EXPECT_EQ(w->txtVelmorMuistio->toPlainText(), QStringLiteral("ab\ncd\n"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("loki.txt - Muistioinen"));
    EXPECT_EQ(w->tilaviesti(), QStringLiteral("Luettu tiedosto ") + path);

    placeCursor(*w, 3);
    EXPECT_TRUE(w->lblTiedot->text().startsWith(QStringLiteral("Rivi 2/3, Sarake 1       Tiedosto:") + path))
        << w->lblTiedot->text().toStdString();
    EXPECT_FALSE(w->lblTiedot->text().contains(QStringLiteral("tallettamattomia")));

    // The cursor is a copy, but inserting through it edits the document itself, so the status line
    // must now tell of unsaved changes.
    w->txtVelmorMuistio->textCursor().insertText(QStringLiteral("x"));
    EXPECT_TRUE(w->lblTiedot->text().contains(QStringLiteral(" (tallettamattomia muutoksia)   Luettu tiedosto ")));
}

TEST_F(Notepad, StatusLineOfTwoLinesAtTheStartOfTheSecond)
{
    // Position 4 is just past "eka" and its break. The new line counts from there, not from the
    // character after it.
    EXPECT_TRUE(VareZevVemu::muistionTilarivi(QStringLiteral("eka\ntoka"), 4, QString(), false, QString())
                    .startsWith(QStringLiteral("Rivi 2/2, Sarake 1")));
    // Columns count from 1, so the end of the three-letter line, position 3, is column 4.
    EXPECT_EQ(VareZevVemu::muistionTilarivi(QStringLiteral("eka"), 3, QStringLiteral("/a.txt"), true, QStringLiteral("ok")),
              QStringLiteral("Rivi 1/1, Sarake 4       Tiedosto:/a.txt (tallettamattomia muutoksia)   ok"));
}

TEST_F(Notepad, FindWrapsBothWaysAndHonoursCase)
{
    // In this text "haku" begins at 5 and "HAKU" at 16, ending at 20. The positions below refer to
    // these.
    auto w = loaded(file(QStringLiteral("t.txt"), "Alku haku keski HAKU loppu"));
    w->txtEtsi->setText(QStringLiteral("haku"));

    placeCursor(*w, 20);  // after the last occurrence: forward wraps to the first
    w->cmdEtsi[0]->click();
    EXPECT_EQ(w->txtVelmorMuistio->textCursor().selectionStart(), 5);
    // The next search goes on from the find at 5 and stops at 16, as case does not matter while
    // the box is unticked.
    w->cmdEtsi[0]->click();
    EXPECT_EQ(w->txtVelmorMuistio->textCursor().selectionStart(), 16);

    placeCursor(*w, 0);  // backward from the start wraps to the last occurrence
    // Button 0 searches forward and button 1 backward.
    w->cmdEtsi[1]->click();
    EXPECT_EQ(w->txtVelmorMuistio->textCursor().selectionStart(), 16);

    w->chkSamaKirjasinkoko->setChecked(true);
    // Position 7 is inside the first "haku". With case honoured nothing matches ahead, so the
    // search has to wrap round to 5.
    placeCursor(*w, 7);
    w->cmdEtsi[0]->click();
    EXPECT_EQ(w->txtVelmorMuistio->textCursor().selectionStart(), 5);  // "HAKU" no longer matches
    EXPECT_EQ(selection(*w), QStringLiteral("haku"));
}

TEST_F(Notepad, ReplaceThenSaveKeepsTheRestOfTheBytes)
{
    const QString path = file(QStringLiteral("asetus.oma"), "NIMI = Vanha Oy\r\nKATU = Vanhatie 1\r\n");
    auto w = loaded(path);

    // Nothing is selected yet, so the first click on replace must only ask for a selection.
    hook::queueMsgBoxAnswer(vbOK);
    w->cmdKorvaa->click();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Valitse teksti, joka korvataan"));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Velmor Muistio"));

    w->txtEtsi->setText(QStringLiteral("Vanha"));
    w->txtKorvaa->setText(QStringLiteral("Uusi"));
    // Replacing acts on the selection, so the first occurrence has to be found before the first
    // replace.
    w->cmdEtsi[0]->click();
    w->cmdKorvaa->click();  // replaces and finds the next "Vanha"
    EXPECT_EQ(selection(*w), QStringLiteral("Vanha"));
    w->cmdKorvaa->click();
    w->cmdTallenna->click();
    // "Vanhatie" became "Uusitie", so part of a word is replaced too. Everything else, the CR LF
    // line ends included, is as it was.
    EXPECT_EQ(readBytes(path), QByteArray("NIMI = Uusi Oy\r\nKATU = Uusitie 1\r\n"));
}

TEST_F(Notepad, CtrlFAndF3RepeatTheLastFind)
{
    auto w = loaded(file(QStringLiteral("t.txt"), "x y x y"));
    w->txtEtsi->setText(QStringLiteral("y"));
    w->cmdEtsi[0]->click();
    EXPECT_EQ(w->txtVelmorMuistio->textCursor().selectionStart(), 2);
    // The key goes to the text field, where the user would be typing, and must repeat the search
    // from there: from the "y" at 2 to the one at 6.
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(w->txtVelmorMuistio, &f3);
    EXPECT_EQ(w->txtVelmorMuistio->textCursor().selectionStart(), 6);
}

TEST_F(Notepad, SaveAsWritesTheTextAsItIs)
{
    auto w = std::make_unique<frmVelmorMuistio>();
    w->txtVelmorMuistio->setPlainText(QStringLiteral("eka\ntoka"));
    const QString path = company + QStringLiteral("uusi.txt");
    // A window without a path has to ask for a name on saving, so the name is queued before the
    // click.
    hook::queueFileName(path);
    w->cmdTallenna->click();
    // A new text gets CR LF between its lines, but no line end is added after the last.
    EXPECT_EQ(readBytes(path), QByteArray("eka\r\ntoka"));
    EXPECT_EQ(w->tiedostopolku(), path);
    EXPECT_EQ(w->tilaviesti(), QStringLiteral("Tallennettu nimelle ") + path);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("uusi.txt - Muistioinen"));
}

TEST_F(Notepad, ClosingOverChangesAsks)
{
    const QString path = file(QStringLiteral("t.txt"), "alku\r\n");
    auto w = loaded(path);
    w->show();
    // The end lies after the closing line break, so the addition becomes a line of its own.
    w->txtVelmorMuistio->moveCursor(QTextCursor::End);
    w->txtVelmorMuistio->insertPlainText(QStringLiteral("lisäys"));

    // Cancel must keep the window open with the changes in it.
    hook::queueMsgBoxAnswer(vbCancel);
    w->cmdPoistu->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Tekstiä on muutettu. Tallennetaanko?"));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("TALLENNETAANKO?"));

    hook::queueMsgBoxAnswer(vbNo);
    w->cmdPoistu->click();
    // No hides the window without deleting it; the test still owns it and shows it again below.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(readBytes(path), QByteArray("alku\r\n"));

    w->show();
    hook::queueMsgBoxAnswer(vbYes);
    // The text is still unsaved after No, so it is asked about again. This time the window is
    // closed directly, which must lead to the same question as the button.
    w->close();
    EXPECT_FALSE(w->isVisible());
    // The source text holds "ä" as two UTF-8 bytes, but the file must hold the single byte E4, so
    // the expected value is adjusted.
    EXPECT_EQ(readBytes(path), QByteArray("alku\r\nlisäys").replace("ä", "\xe4"));
}

TEST_F(Notepad, DuplicateCarriesTheTextAndTheFileType)
{
    auto w = loaded(file(QStringLiteral("perus2.oma"), "A = 1\r\n"));
    // The copy comes back as a plain pointer that the test has to delete.
    frmVelmorMuistio *kopio = w->monista();
    ASSERT_NE(kopio, nullptr);
    EXPECT_EQ(kopio->naytonTeksti(), w->naytonTeksti());
    // The copy is not tied to the original's file. It carries over only the folder and the file
    // type, which are kept in the labels checked below.
    EXPECT_TRUE(kopio->tiedostopolku().isEmpty());
    EXPECT_FALSE(kopio->muutettu());
    EXPECT_EQ(kopio->lblHakemisto->text(), company);
    EXPECT_EQ(kopio->lblSuodatin->text(), QStringLiteral("Määrittelytiedosto"));
    EXPECT_TRUE(kopio->tilaviesti().startsWith(QStringLiteral("Kopioitu toisen ikkunan sisältö tähän Velmor Muistioon ")));
    delete kopio;
}

TEST_F(Notepad, FileTypeNames)
{
    // Upper case is accepted, as EXE shows. Both "*" and "x" mean all files, and an extension
    // without a name of its own gets one made from it: xml becomes xml-tiedostot.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("oma"), QStringLiteral("Määrittelytiedosto")}, {QStringLiteral("EXE"), QStringLiteral("Ohjelmat")},
        {QStringLiteral("lom"), QStringLiteral("Lomakesovitus")},      {QStringLiteral("*"), QStringLiteral("Kaikki tiedostot")},
        {QStringLiteral("x"), QStringLiteral("Kaikki tiedostot")},     {QStringLiteral("xml"), QStringLiteral("xml-tiedostot")},
    };
    for (const auto &[ext, name] : cases)
        EXPECT_EQ(VareZevVemu::tiedostotyypinNimi(ext), name) << ext.toStdString();
    // Overlapping finds count: "aa" occurs in "aaa" at 0 and at 1, which makes 2, where a search
    // that skips past each find would give 1.
    EXPECT_EQ(VareZevYht2::fe_MontakoKertaa(QStringLiteral("aaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(VareZevYht2::fe_MontakoKertaa(QStringLiteral("a\nb\nc"), QStringLiteral("\n")), 2);
}

TEST_F(Notepad, OpenerChoosesTheEditor)
{
    const QString path = file(QStringLiteral("loki.txt"), "rivi\r\n");
    const QString program = company + QStringLiteral("editori");
    writeBytes(program, "#!/bin/sh\n");
    // Marked as executable so that it can pass for a program the user has chosen.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);

    {  // nothing chosen: the desktop's text editor
        platform::shell::ShellRecorder shell;
        VareZevVemu::se_AvaaMuistioon(path);
        EXPECT_EQ(shell.opened, QStringList{path});
        // A null pointer here tells that no notepad window of the program was opened besides.
        EXPECT_EQ(VareZevVemu::viimeksiAvattuMuistio(), nullptr);
    }
    {  // a program of the user's choice, with the file as its argument
        chooseEditor(QStringLiteral("optMuistionSijaanOhjelma"), program);
        platform::shell::ShellRecorder shell;
        VareZevVemu::se_AvaaMuistioon(path);
        ASSERT_EQ(shell.started.size(), 1);
        EXPECT_EQ(shell.started[0].program, program);
        EXPECT_EQ(shell.started[0].arguments, QStringList{path});
    }
    {  // a program that does not exist: the desktop's text editor
        chooseEditor(QStringLiteral("optMuistionSijaanOhjelma"), company + QStringLiteral("puuttuu"));
        platform::shell::ShellRecorder shell;
        VareZevVemu::se_AvaaMuistioon(path);
        EXPECT_EQ(shell.opened, QStringList{path});
        EXPECT_TRUE(shell.started.isEmpty());
    }
    {  // an empty file, and a file the desktop finds no program for: the own window
        const QString tyhja = file(QStringLiteral("tyhja.tmp"), "");
        platform::shell::ShellRecorder shell;
        // The choice still names the missing program. An empty file must not even be offered to
        // the desktop, so nothing is recorded as opened.
        VareZevVemu::se_AvaaMuistioon(tyhja);
        EXPECT_TRUE(shell.opened.isEmpty());
        auto *w = qobject_cast<frmVelmorMuistio *>(VareZevVemu::viimeksiAvattuMuistio());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->tiedostopolku(), tyhja);
        w->close();
        // Now the desktop refuses the file. The recorder still notes the attempt, so the path is
        // in opened although the file ends up in the own window.
        shell.result = false;
        VareZevVemu::se_AvaaMuistioon(path);
        EXPECT_EQ(shell.opened, QStringList{path});
        w = qobject_cast<frmVelmorMuistio *>(VareZevVemu::viimeksiAvattuMuistio());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->tiedostopolku(), path);
        w->close();
    }
    {  // the own window, not blocking the caller
        chooseEditor(QStringLiteral("optVelmorMuistioinen"));
        platform::shell::ShellRecorder shell;
        VareZevVemu::se_AvaaMuistioon(path);
        EXPECT_TRUE(shell.opened.isEmpty());
        auto *w = qobject_cast<frmVelmorMuistio *>(VareZevVemu::viimeksiAvattuMuistio());
        ASSERT_NE(w, nullptr);
        // The window is visible after the opener has returned, so the caller was not held up.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->tiedostopolku(), path);
        EXPECT_TRUE(w->mnuMonista->isVisible());
        // The name is given in capitals to show that the lookup does not mind the case.
        EXPECT_TRUE(VareZevVemu::IsLoaded(QStringLiteral("FRMVELMORMUISTIO")));
    }
}

// A desktop with no program to open files with: the file goes straight to the own window, and Qt
// prints nothing about a missing launcher.
TEST_F(Notepad, WithoutADesktopOpenerTheFileGoesStraightToTheOwnWindow)
{
    const QString path = file(QStringLiteral("loki.txt"), "rivi\r\n");
    const QByteArray polku = qgetenv("PATH");
    // PATH is pointed at a folder without any desktop opener. No ShellRecorder is set up, so the
    // real search for an opener takes place.
    qputenv("PATH", company.toLocal8Bit());
    // The message handler is a plain function pointer, so its lambda can capture nothing and the
    // list has to be static. It is cleared because a repeated run would still hold the old
    // messages.
    static QStringList viestit;
    viestit.clear();
    const QtMessageHandler vanha = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &viesti) {
        if (viesti.contains(QLatin1String("launcher")) || viesti.contains(QLatin1String("open"), Qt::CaseInsensitive))
            viestit << viesti;
    });
    VareZevVemu::se_AvaaMuistioon(path);
    // The handler and PATH are put back before the checks, because a failed ASSERT returns at once
    // and would leave them changed for later tests.
    qInstallMessageHandler(vanha);
    qputenv("PATH", polku);
    auto *w = qobject_cast<frmVelmorMuistio *>(VareZevVemu::viimeksiAvattuMuistio());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tiedostopolku(), path);
    EXPECT_EQ(viestit, QStringList());
}

TEST_F(Notepad, OpenerUnderAModalDialogShowsAModalNotepad)
{
    chooseEditor(QStringLiteral("optVelmorMuistioinen"));
    const QString path = file(QStringLiteral("loki.txt"), "rivi\r\n");
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    // The opener is to behave differently under a modal dialog, so the test first makes sure that
    // there is one.
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);

    // The checks in the queued function count only if it runs; this flag proves that it did.
    bool seen = false;
    hook::queueModal<frmVelmorMuistio>([&](frmVelmorMuistio &w) {
        seen = true;
        EXPECT_EQ(w.tiedostopolku(), path);
        // While a dialog blocks the program, a further ordinary window could not be used, so the
        // commands that would open one are hidden.
        EXPECT_FALSE(w.mnuMonista->isVisible());
        EXPECT_FALSE(w.mnuUusiIkkuna->isVisible());
        // The opener waits until this window is closed, so without the click the call below would
        // not return.
        w.cmdPoistu->click();
    });
    VareZevVemu::se_AvaaMuistioon(path);
    EXPECT_TRUE(seen);
    EXPECT_EQ(VareZevVemu::viimeksiAvattuMuistio(), nullptr);  // unloaded after it was closed
}

TEST_F(Notepad, PrintAsksForThePrinterThroughThePrintStart)
{
    // The list is shared because each backend is made by the factory and may be gone before the
    // test looks at what was printed.
    auto jobs = std::make_shared<printer::RecordingBackend::Jobs>();
    printer::addPrinter("Muistiotulostin", [jobs] { return std::make_unique<printer::RecordingBackend>("Muistiotulostin", jobs); });
    printer::setDefaultPrinterName("Muistiotulostin");
    auto w = loaded(file(QStringLiteral("tulosta.txt"), "eka rivi\r\n"));

    // Cancelling the printer dialog must end the printing before any job is made.
    hook::queueModal<frmTulostin>([](frmTulostin &d) { d.cmdPeruuta->click(); });
    w->tulosta();
    EXPECT_TRUE(jobs->empty());

    hook::queueModal<frmTulostin>([](frmTulostin &d) {
        // The default printer set above is already selected, so OK alone prints to it.
        EXPECT_EQ(d.lst->currentText(), "Muistiotulostin");
        d.cmdOK->click();
    });
    w->tulosta();
    ASSERT_EQ(jobs->size(), 1u);
    EXPECT_EQ(jobs->at(0).pages.at(0).ops.at(0).text, "eka rivi");
    // Takes the added printer away and puts the usual recording printer back for the tests that
    // follow.
    printer::clearAddedPrinters();
    printer::installRecordingPrinter();
}

}  // namespace
