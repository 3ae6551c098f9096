// The error reporter: log entries, the problem dialog and its buttons, the trap helper.
#include "reporter_fixture.h"

#include "foundation/error_reporter.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/errors.h"
#include "platform/printer/printers.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QRegularExpression>
#include <stdexcept>

using namespace VareZevYht2;
namespace hook = platform::forms::testhook;

namespace {

// Log entries and problem texts use CR LF on each platform, so expected texts are joined with this
// and not with a bare line feed.
const QString CrLf = QStringLiteral("\r\n");

// Sends an error to the reporter the way a failing routine does, by throwing it inside trap. The
// list of expected numbers is empty, so no number is passed over by the trap. A phase left out and
// an empty phase are different cases: the second still gives a phase line.
void raise(int number, const QString &description, int position, const QString &module, const QString &routine,
           std::optional<QString> phase = std::nullopt)
{
    trap({position, module, routine, phase}, {}, [&] { throw platform::VbError(number, description); });
}

// Sets the version and the application title that show up in log headers and the dialog's caption,
// on top of the base fixture. A test queues the dialog's handling with expectReport, raises an
// error, and then reads the log, the last report or the boxes shown.
class ErrorReporter : public ReporterFixture {
protected:
    void SetUp() override
    {
        ReporterFixture::SetUp();
        QmvAloitus::gVersio = QStringLiteral("14.3.2025");
        platform::forms::setAppTitle(QStringLiteral("VELMOR LASKUTUS"));
    }
};

TEST_F(ErrorReporter, LogEntryHasTheLayoutTheLogViewerReads)
{
    QmvAloitus::gTyoHakemisto = root + QStringLiteral("/Yritys Oy/");
    // Must come before raise: the dialog is modal and runs inside that call, so its answer has to
    // be waiting already.
    expectReport();
    // A phase is given on purpose. The expected lines below have no place for it, so a phase
    // leaking into the log fails the test.
    raise(76, QStringLiteral("Path not found"), 2008, QStringLiteral("euro.bas"), QStringLiteral("fe_LueIni"),
          QStringLiteral("ei lokiin"));

    const QByteArray bytes = logBytes();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QStringList lines = logText().split(CrLf);
    // A trailing @ marks a line whose end varies with the clock; just the part before it is
    // compared here, and the patterns further down check the rest. The last element is what split
    // leaves after the closing CR LF.
    const QStringList expected = {
        QStringLiteral("VELMOR LASKUTUS - virheraportti"),
        QString(),
        QStringLiteral("6.0-versio: 14.3.2025"),
        QStringLiteral("fe_apppath(): ") + root,
        QStringLiteral("App.EXEName: test_foundation"),
        QStringLiteral("Työhakemisto: ") + root + QStringLiteral("/Yritys Oy/"),
        QStringLiteral("Tulostettu: @"),
        QStringLiteral("Kello: @"),
        QString(),
        QString(),
        QStringLiteral("Path not found"),
        QStringLiteral("(virhe 76)"),
        QString(),
        QStringLiteral("Kutsurivi      2008"),
        QStringLiteral("Moduulista   euro.bas"),
        QStringLiteral("Rutiinista     fe_LueIni"),
        QString(70, u'-'),
        QString(),  // after the last CR LF
    };
    // An ASSERT, because the loop indexes both lists by the same number.
    ASSERT_EQ(lines.size(), expected.size()) << logText().toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (expected[i].endsWith(u'@'))
            EXPECT_TRUE(lines[i].startsWith(expected[i].chopped(1))) << i;
        else
            EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Tulostettu: \\d{1,2}\\.\\d{1,2}\\.\\d{4}$")).match(lines[6]).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Kello: \\d{1,2}:\\d\\d:\\d\\d$")).match(lines[7]).hasMatch());
    // The log is in the ANSI code page.
    EXPECT_TRUE(bytes.contains("Ty\xf6hakemisto: "));
}

TEST_F(ErrorReporter, ProblemLinesAndAdviceQuery)
{
    // One error, with the call line, the advice query and the Finnish description expected from
    // it. In the query, words are joined by semicolons and fields by plus signs, and other
    // characters are escaped by their ANSI byte: ö is %F6 and an underscore %5F. The call line
    // keeps a column for the sign, so 5061 has six blanks before it and -7 five.
    struct Case {
        int number;
        const char *description;
        int position;
        const char *module;
        const char *routine;
        const char *positionLine;
        const char *query;
        const char *shown;  // the description as the dialog shows it
    };
    // The advice pages are found by the run time's own texts; the dialog gives them in Finnish.
    const Case cases[] = {
        {76, "Path not found", 5061, "euro.bas", "fe_LueIni", "Kutsurivi      5061",
         "terms=Path;not;found+virhe;76+5061+euro.bas+fe%5FLueIni", "Polkua ei löydy"},
        {13, "Type mismatch", -7, "frmLasku", "cmdOK_Click", "Kutsurivi     -7",
         "terms=Type;mismatch+virhe;13+-7+frmLasku+cmdOK%5FClick", "Type mismatch"},
        {53, "Tiedostoa ei löydy", 0, "Ä (x)", "r", "Kutsurivi      0",
         "terms=Tiedostoa;ei;l%F6ydy+virhe;53+0+%C4;%28x%29+r", "Tiedostoa ei löydy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        expectReport();
        raise(c.number, QString::fromUtf8(c.description), c.position, QString::fromUtf8(c.module),
              QString::fromUtf8(c.routine));
        const Raportti &r = viimeisinRaportti();
        EXPECT_EQ(r.problemText, QString::fromUtf8(c.shown) + CrLf + QStringLiteral("(virhe %1)").arg(c.number) + CrLf
                                     + CrLf + QString::fromUtf8(c.positionLine) + CrLf + QStringLiteral("Moduulista   ")
                                     + QString::fromUtf8(c.module) + CrLf + QStringLiteral("Rutiinista     ")
                                     + QString::fromUtf8(c.routine));
        EXPECT_EQ(r.adviceQuery.toStdString(), c.query);
        // The dialog's label has to show the same query that the report carries.
        EXPECT_EQ(frmPulma::instance().lblUrl->text(), QString::fromUtf8(c.query));
    }
}

TEST_F(ErrorReporter, SystemTextsAreShownInFinnishAndLoggedAsGiven)
{
    // The log must keep the description as it was thrown, while the dialog translates the system's
    // part: No space left on device becomes Levyllä ei ole tilaa. A file name inside the text
    // stays as it is. systemText is the system's own message, empty where there is none.
    const struct {
        int number;
        const char *description, *systemText, *shown;
    } cases[] = {
        {61, "Tiedostoa /yritys/kausi.qas ei voi kirjoittaa: No space left on device", "",
         "Tiedostoa /yritys/kausi.qas ei voi kirjoittaa: Levyllä ei ole tilaa"},
        {75, "Tallennusmerkkiä /yritys/kesken_laskuntallennus_1.tmp ei voi luoda: File exists", "",
         "Tallennusmerkkiä /yritys/kesken_laskuntallennus_1.tmp ei voi luoda: Tiedosto on jo olemassa"},
        {75, "Path/File access error: /yritys/lasku.pdf", "", "Polku- tai tiedostovirhe: /yritys/lasku.pdf"},
        {70, "Permission denied: /yritys/perus.oma", "", "Käyttöoikeus puuttuu: /yritys/perus.oma"},
        {3000, "Tietokantavirhe: Taulukossa 'Reskontra' ei ole kenttää 'Viite2'.",
         "table main.Reskontra has no column named Viite2",
         "Tietokantavirhe: Taulukossa 'Reskontra' ei ole kenttää 'Viite2'."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        // Starts each case with no log, so the searches below cannot be satisfied by an earlier
        // case's entry.
        QFile::remove(logPath());
        expectReport();
        trap({7, QStringLiteral("m"), QStringLiteral("r")}, {}, [&] {
            throw platform::VbError(c.number, QString::fromUtf8(c.description), QString::fromUtf8(c.systemText));
        });
        const QString shown = viimeisinRaportti().problemText;
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.shown) + CrLf)) << shown.toStdString();
        // The label holds the whole problem text; its first line is the description.
        EXPECT_EQ(frmPulma::instance().lblPulma->text().section(CrLf, 0, 0), QString::fromUtf8(c.shown));
        const QString log = logText();
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.description) + CrLf + QStringLiteral("(virhe "))) << log.toStdString();
        // The system's message is expected in the log just for the case that has one.
        if (*c.systemText) {
            EXPECT_TRUE(log.contains(QStringLiteral("Järjestelmän ilmoitus: ") + QString::fromUtf8(c.systemText)))
                << log.toStdString();
        }
    }
}

TEST_F(ErrorReporter, DialogShowsTheReportAndThePhaseLine)
{
    // Three cases: no phase leaves the label empty, an empty phase still gives the heading Vaihe,
    // and a text follows that heading.
    struct Case {
        std::optional<QString> phase;
        QString phaseLine;
    };
    const Case cases[] = {
        {std::nullopt, QString()},
        {QString(), QStringLiteral("Vaihe: ")},
        {QStringLiteral("tiedosto:x.oma"), QStringLiteral("Vaihe: tiedosto:x.oma")},
    };
    for (const Case &c : cases) {
        // Copied inside the handler, while the dialog is up with this report's texts.
        QString shownText, shownPhase;
        expectReport([&](frmPulma &d) {
            shownText = d.lblPulma->text();
            shownPhase = d.lblVaihe->text();
        });
        raise(53, QStringLiteral("File not found"), 12, QStringLiteral("m"), QStringLiteral("r"), c.phase);
        EXPECT_EQ(shownPhase, c.phaseLine);
        EXPECT_TRUE(shownText.startsWith(QStringLiteral("Tiedostoa ei löydy\r\n(virhe 53)\r\n"))) << shownText.toStdString();
        // The phase is for the person at the dialog and stays out of the log in all three cases.
        EXPECT_FALSE(logText().contains(QStringLiteral("Vaihe:")));
    }
}

TEST_F(ErrorReporter, DialogIsLoadedOnceWithCaptionAndFolderLabels)
{
    // With debug mode off the caption is the plain title and the version; the DebugModeCaption
    // test covers the longer form.
    gDebugTila = false;
    QmvAloitus::gTyoHakemisto = QStringLiteral("/data/Yritys/");
    frmPulma *first = nullptr;
    expectReport([&](frmPulma &d) { first = &d; });
    raise(5, QStringLiteral("Invalid procedure call"), 1, QStringLiteral("m"), QStringLiteral("r"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Pulma - 14.3.2025"));
    EXPECT_EQ(first->lblAppPath->text(), QStringLiteral("Ohjelman kansio ") + root);
    EXPECT_EQ(first->lblgFirmanPolku->text(), QStringLiteral("Yrityksen kansio /data/Yritys/"));
    EXPECT_EQ(first->lblgJuurenPolku->text(), QStringLiteral("Juuren polku :") + root + u'/');
    // Asked with isHidden, not isVisible: the dialog is already closed here, so isVisible would be
    // false for each of its buttons, while isHidden tells which ones were hidden themselves.
    EXPECT_TRUE(first->cmdVinkki->isHidden());
    EXPECT_TRUE(first->cmdAsenna6->isHidden());
    EXPECT_FALSE(first->cmdEtatuki->isHidden());
    EXPECT_EQ(first->cmdLeikepoydalle->text(), QStringLiteral("Lei&kepöydälle"));

    // OK hides it: the next report uses the same window, whose folder labels stay.
    QmvAloitus::gTyoHakemisto = QStringLiteral("/data/Toinen/");
    // The working folder has changed, but the labels are filled when the window loads, so the
    // reused window still shows the first folder.
    frmPulma *second = nullptr;
    expectReport([&](frmPulma &d) { second = &d; });
    raise(5, QStringLiteral("Invalid procedure call"), 2, QStringLiteral("m"), QStringLiteral("r"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->lblgFirmanPolku->text(), QStringLiteral("Yrityksen kansio /data/Yritys/"));

    // Closed from its title bar: the next report loads it anew.
    expectReport([&](frmPulma &d) { d.close(); });
    raise(5, QStringLiteral("Invalid procedure call"), 3, QStringLiteral("m"), QStringLiteral("r"));
    frmPulma *third = nullptr;
    expectReport([&](frmPulma &d) { third = &d; });
    raise(5, QStringLiteral("Invalid procedure call"), 4, QStringLiteral("m"), QStringLiteral("r"));
    EXPECT_EQ(third->lblgFirmanPolku->text(), QStringLiteral("Yrityksen kansio /data/Toinen/"));
}

TEST_F(ErrorReporter, DebugModeCaption)
{
    gDebugTila = true;
    gVersioKlo = QStringLiteral("12:30");
    QWidget w;
    w.setObjectName(QStringLiteral("frmLasku"));
    w.setWindowTitle(QStringLiteral("Lasku"));
    // In debug mode the window's object name, the version and its time are added to the title.
    se_OtsikkoonVersio(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lasku - frmLasku (ver:14.3.2025, klo 12:30)"));
    gVersioKlo.clear();
    gDebugTila = false;
    // With debug mode off and the time cleared, a title that has already been extended stays as it
    // is, neither extended twice nor cut back.
    se_OtsikkoonVersio(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lasku - frmLasku (ver:14.3.2025, klo 12:30)"));
}

TEST_F(ErrorReporter, TwoReportsAppendTwoEntries)
{
    // Something is already in the log, so the test can see that reports append and do not
    // overwrite.
    writeBytes(logPath(), "vanha rivi\r\n");
    expectReport();
    raise(53, QStringLiteral("File not found"), 1, QStringLiteral("m"), QStringLiteral("r1"));
    expectReport();
    raise(70, QStringLiteral("Permission denied"), 2, QStringLiteral("m"), QStringLiteral("r2"));
    const QString log = logText();
    EXPECT_TRUE(log.startsWith(QStringLiteral("vanha rivi\r\n")));
    EXPECT_EQ(log.count(QStringLiteral(" - virheraportti")), 2);
    // Counted with a line break on both sides, so only a full line of exactly 70 dashes matches.
    EXPECT_EQ(log.count(CrLf + QString(70, u'-') + CrLf), 2);
    EXPECT_TRUE(log.indexOf(QStringLiteral("Rutiinista     r1")) < log.indexOf(QStringLiteral("Rutiinista     r2")));
}

TEST_F(ErrorReporter, Error3050ShowsExtraLinesThatAreNotLogged)
{
    QString shown;
    expectReport([&](frmPulma &d) { shown = d.lblPulma->text(); });
    // Error 3050 adds a list of likely causes after the routine line, meant for the user at the
    // dialog.
    raise(3050, QStringLiteral("Could not lock file."), 7, QStringLiteral("m"), QStringLiteral("r"));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Rutiinista     r\r\nVirheilmoituksen voi aiheuttaa\r\n"
                                              "* varmuuskopiointiohjelma varmuuskopioi samalla\r\n"
                                              "* virustorjuhtaohjelma pitää tiedostoa varattuna\r\n"
                                              "* kovalevy täynnä\r\n"
                                              "* käyttöoikeudet (poista *.tmp tiedostot)\r\n")))
        << shown.toStdString();
    EXPECT_FALSE(logText().contains(QStringLiteral("Virheilmoituksen")));
    // The closing rule follows the routine line directly, so none of the extra lines got in
    // between.
    EXPECT_TRUE(logText().contains(QStringLiteral("Rutiinista     r\r\n") + QString(70, u'-')));
}

TEST_F(ErrorReporter, Error482OfACancelledPdfIsSilencedOnlyWhenAsked)
{
    // Silenced: neither a dialog (none is queued) nor a log entry.
    gHiljennaPdfVirhe = QStringLiteral("kyllä");
    // No expectReport comes first: a dialog opening here would have no handling queued.
    raise(482, printer::err::PdfCancelled, 9, QStringLiteral("m"), QStringLiteral("r"));
    EXPECT_FALSE(QFile::exists(logPath()));
    EXPECT_EQ(hook::shown().size(), 0);
    // Tells the caller that a cancel was swallowed, since neither the log nor the screen shows it.
    EXPECT_TRUE(gPdfVirheHiljennetty);
    // Cleared by hand, so that the last check of the test shows that a reported cancel does not
    // set it.
    gPdfVirheHiljennetty = false;

    // Another printer failure is not the PDF cancel and is reported.
    QString phase;
    expectReport([&](frmPulma &d) { phase = d.lblVaihe->text(); });
    // Same number, different description: silencing goes by the text of the cancel, so a real
    // printer failure is reported even while silencing is on.
    raise(482, QStringLiteral("Printer error"), 9, QStringLiteral("m"), QStringLiteral("r"), QStringLiteral("tulostus"));
    // The printer advice is put before the phase line, which stays last.
    EXPECT_TRUE(phase.startsWith(QStringLiteral("HUOM1:\nJos käytössäsi on Windows 11")));
    EXPECT_TRUE(phase.contains(QStringLiteral("Writer  -tulostimelle, ja painat PERUUTA (Cancel) siinä kohdassa, ")));
    EXPECT_TRUE(phase.endsWith(QStringLiteral("ja paina [Tallenna] (Save)\n\nVaihe: tulostus"))) << phase.toStdString();

    // Not silenced: the cancel is reported with the printer advice.
    gHiljennaPdfVirhe = QStringLiteral("ei");
    expectReport();
    raise(482, printer::err::PdfCancelled, 9, QStringLiteral("m"), QStringLiteral("r"));
    // The two are the printer failure and this cancel; the silenced one left no entry.
    EXPECT_EQ(logText().count(QStringLiteral("(virhe 482)")), 2);
    EXPECT_FALSE(gPdfVirheHiljennetty);
}

TEST_F(ErrorReporter, Error94BoxComesBeforeTheDialogAnd3014BoxAfterIt)
{
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    expectReport();
    raise(94, QStringLiteral("Invalid use of Null"), 1, QStringLiteral("m"), QStringLiteral("r"));
    // The order in shown is what is tested. For error 94 the message box comes first and the
    // report dialog second.
    ASSERT_EQ(hook::shown().size(), 2);
    EXPECT_EQ(hook::shown()[0].kind, hook::Kind::MsgBox);
    EXPECT_EQ(hook::shown()[0].text, QStringLiteral("Pulma 94. Invalid use of null.\n"
                                                    "Jossain taulukossa tai kentässä on tyhjää, vaikkei saisi olla.\n"
                                                    "Poistele turhat tyhjät rivit, täydennä puuttuvat tiedot ja yritä sitten uudelleen."));
    EXPECT_EQ(hook::shown()[1].kind, hook::Kind::Modal);
    EXPECT_TRUE(logText().contains(QStringLiteral("(virhe 94)")));

    // Emptied so that the indexes below start again from the first box of the next error.
    hook::clearShown();
    expectReport();
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    raise(3014, QStringLiteral("Can't open any more tables."), 1, QStringLiteral("m"), QStringLiteral("r"));
    ASSERT_EQ(hook::shown().size(), 2);
    // For 3014 the order is the other way round: the dialog first, then the advice to restart.
    EXPECT_EQ(hook::shown()[0].kind, hook::Kind::Modal);
    EXPECT_EQ(hook::shown()[1].text, QStringLiteral("Pulma 3014. Sammuta ohjelma ja käynnistä se uudelleen, niin pääset "
                                                    "jatkamaan työskentelyä."));
}

TEST_F(ErrorReporter, AReportRaisedWhileTheDialogIsOpenIsLogged)
{
    // Just one dialog is queued, so the inner report has to manage without a second one: it is
    // logged, and the dialog already open stays the only modal.
    expectReport([&](frmPulma &) {
        // A failure of one of the dialog's own buttons reaches the reporter again.
        raise(482, QStringLiteral("Printer error"), 2, QStringLiteral("frmPulma"), QStringLiteral("cmdTulosta_Click"));
    });
    raise(53, QStringLiteral("File not found"), 1, QStringLiteral("m"), QStringLiteral("r"));
    const QString log = logText();
    EXPECT_EQ(log.count(QStringLiteral(" - virheraportti")), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("Rutiinista     cmdTulosta_Click")));
    // Counts modal dialogs alone, since shown also records message boxes.
    int modals = 0;
    for (const auto &box : hook::shown())
        modals += box.kind == hook::Kind::Modal;
    EXPECT_EQ(modals, 1);
}

TEST_F(ErrorReporter, EndingFromTheDialogKeepsTheLogEntry)
{
    expectReport([&](frmPulma &d) {
        // Answering No first shows that the dialog stays open and nothing ends; the second click
        // with Yes then raises the count of endings by one. The answers are queued inside the
        // handler because the question opens while the dialog is up.
        hook::queueMsgBoxAnswer(platform::forms::vbNo);
        d.cmdLopeta->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(lopetukset, 0);
        hook::queueMsgBoxAnswer(platform::forms::vbYes);
        d.cmdLopeta->click();
    });
    raise(53, QStringLiteral("File not found"), 1, QStringLiteral("m"), QStringLiteral("r"));
    EXPECT_EQ(lopetukset, 1);
    // Both clicks ask the same question, and this is the later one. Its style makes the second
    // button, No, the default, so a stray Enter does not end the program.
    const hook::Shown question = hook::lastShown();
    EXPECT_EQ(question.title, QStringLiteral("Ohjelman lopettaminen"));
    EXPECT_EQ(question.text, QStringLiteral("Tämä valinta lopettaa ohjelman ajon\nValinta on tarkoitettu sellaisia "
                                            "tilanteita varten, \njossa ohjelma on virhetilanteen takia jäänyt jumiin\n\n"
                                            "Lopetatko ohjelman"));
    EXPECT_EQ(question.style, platform::forms::vbYesNo + platform::forms::vbQuestion + platform::forms::vbDefaultButton2);
    EXPECT_TRUE(logText().contains(QStringLiteral("(virhe 53)")));
}

TEST_F(ErrorReporter, PrintButtonPrintsHeaderProblemAndPhaseBlock)
{
    auto &recorder = printer::installRecordingPrinter();
    expectReport([&](frmPulma &d) { d.cmdTulosta->click(); });
    raise(76, QStringLiteral("Path not found"), 2001, QStringLiteral("euro.bas"), QStringLiteral("se_IniKirjoita"),
          QStringLiteral("tiedosto:a.oma"));
    ASSERT_EQ(recorder.documents().size(), 1u);
    QStringList printed;
    // Below zero, so the first printed line passes the check that each line lies lower than the
    // one before. The value is carried over page breaks, so the check expects the report to fit on
    // one page.
    double lastY = -1;
    bool blankFirst = true;
    for (const auto &page : recorder.documents()[0].pages)
        for (const auto &op : page.ops) {
            // Other drawing operations carry no text and are skipped.
            if (op.kind != printer::DrawOp::Kind::Text)
                continue;
            // True for the first text alone: exchange returns the old value and clears the flag,
            // so later texts are held to the report's own font.
            if (std::exchange(blankFirst, false)) {  // the routine starts with one blank in Courier New
                EXPECT_EQ(op.text, QStringLiteral(" "));
                EXPECT_EQ(op.font.name, QStringLiteral("Courier New"));
                continue;
            }
            printed.append(op.text);
            EXPECT_EQ(op.font.name, QStringLiteral("Times New Roman"));
            EXPECT_EQ(op.font.size, 12);
            // The left margin of 1.5 cm in twips: 1440 to the inch and 2.54 cm to the inch give
            // about 850.
            EXPECT_NEAR(op.at.x(), 1.5 * 1440 / 2.54, 1);
            EXPECT_GT(op.at.y(), lastY);
            lastY = op.at.y();
        }
    ASSERT_GE(printed.size(), 15) << printed.join(u'|').toStdString();
    EXPECT_EQ(printed[0], QStringLiteral("VELMOR LASKUTUS - virheraportti"));
    EXPECT_TRUE(printed.contains(QStringLiteral("(virhe 76)")));
    // Blank lines go, so that the last three elements are the phase block: a rule, the phase and a
    // rule.
    printed.removeAll(QString());
    const QStringList tail = printed.mid(printed.size() - 3);
    // The block prints its own Vaihe: in front of a phase line that already begins with the word,
    // so it appears twice.
    EXPECT_EQ(tail, (QStringList{QString(14, u'-'), QStringLiteral("Vaihe:Vaihe: tiedosto:a.oma"), QString(14, u'-')}));
}

TEST_F(ErrorReporter, FailedPrintShowsTheReason)
{
    auto &recorder = printer::installRecordingPrinter();
    // Makes the printer fail, so the print button has to show the reason in a message box. The
    // answer is queued in the handler, as the box opens on top of the dialog.
    recorder.setFailing(true);
    expectReport([&](frmPulma &d) {
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        d.cmdTulosta->click();
    });
    raise(53, QStringLiteral("File not found"), 1, QStringLiteral("m"), QStringLiteral("r"));
    EXPECT_TRUE(hook::lastShown().text.startsWith(QStringLiteral("Tulostus ei onnistunut: ")));
}

TEST_F(ErrorReporter, ClipboardCopiesAndThePhaseLabel)
{
    QClipboard *clipboard = QApplication::clipboard();
    // Without a phase the copied text is the header and the problem lines, ending at the routine.
    expectReport([&](frmPulma &d) { d.cmdLeikepoydalle->click(); });
    raise(53, QStringLiteral("File not found"), 1, QStringLiteral("m"), QStringLiteral("r"));
    EXPECT_TRUE(clipboard->text().startsWith(QStringLiteral("VELMOR LASKUTUS - virheraportti\r\n")));
    EXPECT_TRUE(clipboard->text().endsWith(QStringLiteral("\r\n\r\nTiedostoa ei löydy\r\n(virhe 53)\r\n\r\n"
                                                          "Kutsurivi      1\r\nModuulista   m\r\nRutiinista     r")));

    // An empty phase still counts as a phase, so the copy gains a block of its own between two
    // rules of 27 dashes.
    expectReport([&](frmPulma &d) {
        d.cmdLeikepoydalle->click();
        EXPECT_TRUE(clipboard->text().endsWith(QStringLiteral("Rutiinista     r\r\n\r\n") + QString(27, u'-')
                                               + QStringLiteral("\r\nVaihe: \r\n") + QString(27, u'-')));
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        // The phase label copies its own text when the left mouse button is released over it, so a
        // release event is enough to stand for the click.
        QMouseEvent press(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(d.lblVaihe, &press);
    });
    raise(53, QStringLiteral("File not found"), 1, QStringLiteral("m"), QStringLiteral("r"), QString());
    // The label's text has replaced the whole report copied by the button just before.
    EXPECT_EQ(clipboard->text(), QStringLiteral("Vaihe: "));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("kopioitu leikepöydälle vaihe -teksti"));
}

TEST_F(ErrorReporter, WebAdviceGetsTheQuery)
{
    // The button hands over the advice query, which is collected in nettiNeuvot where the test can
    // read it: the words of the description, the error, the call line, the module and the routine.
    expectReport([&](frmPulma &d) { d.cmdNettiNeuvot->click(); });
    raise(11, QStringLiteral("Division by zero"), 3, QStringLiteral("m"), QStringLiteral("r"));
    EXPECT_EQ(nettiNeuvot, QStringList{QStringLiteral("terms=Division;by;zero+virhe;11+3+m+r")});
}

TEST_F(ErrorReporter, TrapReportsUnexpectedErrorsAndPassesOverExpectedOnes)
{
    // Expected: no dialog, the empty result.
    const QString passed = trap({10, "m", "r"}, {53, 76}, QStringLiteral("tyhjä"), []() -> QString {
        throw platform::VbError(76, QStringLiteral("Path not found"));
    });
    EXPECT_EQ(passed, QStringLiteral("tyhjä"));
    // An error passed over still leaves its number in Err, so the caller can see why it got the
    // empty result.
    EXPECT_EQ(Err().number, 76);
    EXPECT_FALSE(QFile::exists(logPath()));

    // Unexpected: reported from the place as the body left it, then the empty result.
    expectReport();
    const int result = trap({10, "mod", "rutiini"}, {53}, -1, [](Paikka &p) {
        p.position = 11;
        p.phase = QStringLiteral("vaihe 2");
        throw platform::VbError(9, QStringLiteral("Subscript out of range"));
        // Not reached after the throw, but it gives the lambda the int result that trap hands
        // back; on an error the fallback -1 comes instead.
        return 5;
    });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(viimeisinRaportti().phaseLine, QStringLiteral("Vaihe: vaihe 2"));
    EXPECT_TRUE(logText().contains(QStringLiteral("(virhe 9)\r\n\r\nKutsurivi      11\r\nModuulista   mod\r\n"
                                                  "Rutiinista     rutiini\r\n")));

    // Any other exception is reported as an internal error.
    expectReport();
    // A C++ exception has no error number of its own, so it is logged as 51 with its what() text
    // as the description.
    trap({12, "m", "r"}, {}, [] { throw std::runtime_error("rikki"); });
    EXPECT_TRUE(logText().contains(QStringLiteral("rikki\r\n(virhe 51)")));

    // Without an error the body's result comes back and nothing is shown.
    EXPECT_EQ(trap({13, "m", "r"}, {}, 0, [] { return 7; }), 7);
}

TEST_F(ErrorReporter, PassOverGoesOnWithTheNextStatement)
{
    QStringList done;
    trap({1, "m", "r"}, {}, [&] {
        // passOver returns false when a listed error was swallowed and true when its body ran
        // through. Either way the routine goes on with its next statement, where trap would have
        // ended it.
        EXPECT_FALSE(passOver({53}, [] { throw platform::VbError(53, QStringLiteral("File not found")); }));
        done << QStringLiteral("seuraava");
        EXPECT_TRUE(passOver({53}, [&] { done << QStringLiteral("ajettu"); }));
    });
    EXPECT_EQ(done, (QStringList{QStringLiteral("seuraava"), QStringLiteral("ajettu")}));

    // A number not listed goes on to the routine's trap.
    expectReport();
    trap({2, "m", "r"}, {}, [&] {
        passOver({53}, [] { throw platform::VbError(70, QStringLiteral("Permission denied")); });
        // Not reached: error 70 is not on the list, so it leaves passOver and ends the body in the
        // outer trap. That is why done still has two elements below.
        done << QStringLiteral("ei tänne");
    });
    EXPECT_EQ(done.size(), 2);
    EXPECT_TRUE(logText().contains(QStringLiteral("(virhe 70)")));

    // ignoreErrors takes no list of numbers: the fallback comes back and nothing is reported.
    EXPECT_EQ(ignoreErrors(QStringLiteral("x"), []() -> QString { throw platform::VbError(5, QString()); }),
              QStringLiteral("x"));
}

TEST_F(ErrorReporter, HeaderBuildsLinesOneToEight)
{
    const QString header = fe_VirheraportinOtsake();
    EXPECT_TRUE(header.startsWith(QStringLiteral("VELMOR LASKUTUS - virheraportti\r\n\r\n6.0-versio: 14.3.2025\r\n")));
    EXPECT_TRUE(header.endsWith(QStringLiteral("\r\n\r\n")));
    // Eight lines with their line ends and one empty line after them. The second empty line seen
    // in the log entry is not part of the header.
    EXPECT_EQ(header.count(CrLf), 9);
}

}  // namespace
