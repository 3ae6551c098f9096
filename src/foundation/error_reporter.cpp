/*
 * Reports run-time errors: it holds the pending error, builds the texts about it, appends them to
 * the log file and shows them in a modal dialog. An error enters through detail::report, which
 * stores it and then calls se_PulmaIlmoitus; that routine reads the stored error, fills the latest
 * report, writes the log and opens the dialog, in that order. The pending error, the report, the
 * dialog flag and the debug trace share one state object. The text builders are separate
 * functions, so that screen, log, paper and clipboard can each have their own layout.
 */
#include "foundation/error_reporter.h"

#include "foundation/session_globals.h"
#include "foundation/charsets.h"
#include "foundation/data_root.h"
#include "foundation/files.h"
#include "foundation/frmPulma.h"
#include "foundation/globals.h"
#include "foundation/system_texts.h"
#include "foundation/text_fields.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "platform/printer/errors.h"
#include "platform/printer/printers.h"
#include "platform/shell/desktop.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTime>
#include <QWidget>

#include <chrono>

namespace VareZevYht2 {

namespace {

struct ReporterState {
    PendingError err;
    Raportti report;
    // True while the dialog is on screen; a report raised meanwhile is logged but opens no second
    // dialog.
    bool dialogShowing = false;
    // Trace lines gathered by fe_DebugJalki; while it is empty, tracing is off.
    QString traceBuffer;
    // Opens the trace file; when not set, the desktop's own opener is used.
    std::function<void(const QString &)> textFileOpener;
};
// Created on first use, so it does not depend on the order in which static objects are set up.
ReporterState &reporterState()
{
    static ReporterState s;
    return s;
}

// The old Str() of a whole number: a leading blank when it is not negative.
QString strNumber(int n)
{
    return n < 0 ? QString::number(n) : u' ' + QString::number(n);
}

QString printerAdvice()
{
    return QStringLiteral("HUOM1:\n"
                          "Jos käytössäsi on Windows 11, tarkista tulostimien asetuksista, että kohdassa "
                          "'Anna Windowsin hallita oletustulostintani' valittu 'Ei käytössä'\n"
                          "\n"
                          "HUOM2:\n"
                          "Jos tulostat Microsoft Print to PDF tai Microsoft XPS Document Writer -tulostimelle, "
                          "anna tiedostonimi ja paina TALLENNA (Save)\n"
                          "\n"
                          "Jos tulostat Microsoft Print to PDF tai Microsoft XPS Document Writer  -tulostimelle, "
                          "ja painat PERUUTA (Cancel) siinä kohdassa, missä syötetään tallennettavan tiedoston nimi, "
                          "tulee tämä virheilmoitus.\n"
                          "\n"
                          "RATKAISU: Kun tulostimena on 'Microsoft Print to PDF', anna hyväksyttävä tiedostonimi "
                          "ja paina [Tallenna] (Save)\n"
                          "\n");
}

QString extraText3050()
{
    return kCrLf + QStringLiteral("Virheilmoituksen voi aiheuttaa") + kCrLf
           + QStringLiteral("* varmuuskopiointiohjelma varmuuskopioi samalla") + kCrLf
           + QStringLiteral("* virustorjuhtaohjelma pitää tiedostoa varattuna") + kCrLf
           + QStringLiteral("* kovalevy täynnä") + kCrLf
           + QStringLiteral("* käyttöoikeudet (poista *.tmp tiedostot)") + kCrLf;
}

// Each part is encoded on its own, which keeps the "+" and ";" between them as plain separators.
QString adviceQuery(int number, const QString &description, int position, const QString &module,
                    const QString &routine)
{
    using VareZevYhteinen::fe_UrlKoodaus;
    return QStringLiteral("terms=") + fe_UrlKoodaus(description) + u'+' + QStringLiteral("virhe;")
           + fe_UrlKoodaus(QString::number(number)) + u'+' + fe_UrlKoodaus(QString::number(position)) + u'+'
           + fe_UrlKoodaus(module) + u'+' + fe_UrlKoodaus(routine);
}

// Must lead to the same file as virhelokinPolku, from which the log is read back.
QString logPath()
{
    QString root = fe_apppath();
    if (!root.endsWith(u'/'))
        root += u'/';
    return foundPath(root + QStringLiteral("virhelog.txt"));
}

QString programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

}  // namespace

PendingError &Err()
{
    return reporterState().err;
}

// Replaces the whole record, so no system text from an earlier error is left beside the new
// number.
void setErr(int number, const QString &description, const QString &systemText)
{
    reporterState().err = PendingError{number, description, systemText};
}

void clearErr()
{
    reporterState().err = PendingError{};
}

// The reference shows the latest report and changes with the next one. A silenced PDF cancellation
// does not update it.
const Raportti &viimeisinRaportti()
{
    return reporterState().report;
}

void setTextFileOpener(std::function<void(const QString &)> opener)
{
    reporterState().textFileOpener = std::move(opener);
}

// Returns to the starting state, except that the text file opener stays as it was set.
void resetErrorReporter()
{
    ReporterState &s = reporterState();
    s.err = PendingError{};
    s.report = Raportti{};
    s.traceBuffer.clear();
    s.dialogShowing = false;
    if (frmPulma::loaded())
        frmPulma::unload();
}

// Virheloki::yhteenveto finds its lines by the labels "(virhe ", "Kutsurivi ", "Moduulista " and
// "Rutiinista " and takes the description from the line above the number. A change of labels or
// line order here must be made there too.
QString pulmaTeksti(int number, const QString &description, int position, const QString &module,
                    const QString &routine)
{
    return description + kCrLf + QStringLiteral("(virhe ") + QString::number(number) + u')' + kCrLf + kCrLf
           + QStringLiteral("Kutsurivi     ") + strNumber(position) + kCrLf + QStringLiteral("Moduulista   ") + module
           + kCrLf + QStringLiteral("Rutiinista     ") + routine;
}

// The closing rule of 70 dashes belongs to this entry when the log is read back, since an entry
// runs until the next header.
QString virhelokinMerkinta(const QString &header, const QString &problemText)
{
    return header + kCrLf + problemText + kCrLf + QString(70, u'-') + kCrLf;
}

// A phase text of blanks alone counts as none here and prints no rules.
QString tulostettavaRaportti(const QString &header, const QString &pulma, const QString &phaseLine)
{
    QString text = header + kCrLf + pulma;
    if (!phaseLine.trimmed().isEmpty()) {
        const QString rule(14, u'-');
        text += kCrLf + rule + kCrLf + QStringLiteral("Vaihe:") + phaseLine + kCrLf + rule + kCrLf;
    }
    return text;
}

QString leikepoydanRaportti(const QString &header, const QString &pulma, const QString &phaseLine)
{
    QString text = header + kCrLf + pulma;
    if (!phaseLine.isEmpty()) {
        const QString rule(27, u'-');
        text += kCrLf + kCrLf + rule + kCrLf + phaseLine + kCrLf + rule;
    }
    return text;
}

// The first line's " - virheraportti" marks where a log entry begins, and "Tulostettu: " supplies
// the date of its summary.
QString fe_VirheraportinOtsake()
{
    QString header;
    try {
        header += platform::forms::AppTitle() + QStringLiteral(" - virheraportti") + kCrLf;
        header += kCrLf;
        header += QStringLiteral("6.0-versio: ") + QmvAloitus::gVersio + kCrLf;
        header += QStringLiteral("fe_apppath(): ") + fe_apppath() + kCrLf;
        header += QStringLiteral("App.EXEName: ") + programName() + kCrLf;
        header += QStringLiteral("Työhakemisto: ") + QmvAloitus::gTyoHakemisto + kCrLf;
        header += QStringLiteral("Tulostettu: ") + QDate::currentDate().toString(QStringLiteral("d.M.yyyy")) + kCrLf;
        header += QStringLiteral("Kello: ") + QTime::currentTime().toString(QStringLiteral("H:mm:ss")) + kCrLf;
        header += kCrLf;
    } catch (const std::exception &e) {
        // An error while gathering these facts must not stop the report: the lines collected so
        // far are kept and the reason is added after them.
        header += QStringLiteral("\n\rVirhe virherivin muodostuksessa:") + QString::fromLocal8Bit(e.what());
    }
    return header;
}

void se_PulmaIlmoitus(int position, const QString &module, const QString &routine,
                      const std::optional<QString> &phase)
{
    using namespace platform::forms;
    ReporterState &s = reporterState();
    // Copied before any message box shows, so an error stored in the meantime cannot change what
    // is reported here.
    const int number = s.err.number;
    const QString original = s.err.description;
    const QString systemText = s.err.systemText;
    const QString description = jarjestelmanTekstitSuomeksi(original);

    // This number gets a plain explanation first; the ordinary report still follows.
    if (number == 94)
        MsgBox(QStringLiteral("Pulma 94. Invalid use of null.\n"
                              "Jossain taulukossa tai kentässä on tyhjää, vaikkei saisi olla.\n"
                              "Poistele turhat tyhjät rivit, täydennä puuttuvat tiedot ja yritä sitten uudelleen."));

    // A cancelled PDF print is passed over when silencing is on. Nothing is logged or shown; the
    // flag is what tells the rest of the program that it happened.
    if (number == printer::err::PrinterError && gHiljennaPdfVirhe == QStringLiteral("kyllä")
        && printer::isPdfCancel(platform::VbError(number, original))) {
        gPdfVirheHiljennetty = true;
        setMousePointer(vbDefault);
        return;
    }
    setMousePointer(vbDefault);

    Raportti &r = s.report;
    r.problemText = pulmaTeksti(number, description, position, module, routine);
    // The query uses the original description, while the text on screen has the Finnish one.
    r.adviceQuery = adviceQuery(number, original, position, module, routine);
    r.extraText = number == 3050 ? extraText3050() : QString();
    r.phaseLine = phase ? QStringLiteral("Vaihe: ") + *phase : QString();
    // For printer errors the advice goes in front of the phase text, or stands alone when there is
    // no phase.
    if (number == printer::err::PrinterError)
        r.phaseLine = printerAdvice() + r.phaseLine;

    // The entry is written before the dialog shows, so that ending the program from the dialog,
    // or a report raised while the dialog is on screen, never loses it.
    ignoreErrors([&] {
        r.logPath = logPath();
        // The log keeps the system's own texts, for whoever looks the error up.
        QString logged = pulmaTeksti(number, original, position, module, routine);
        if (!systemText.isEmpty())
            logged += kCrLf + QStringLiteral("Järjestelmän ilmoitus: ") + systemText;
        // Written in the ANSI code page because the log reader decodes it as such.
        platform::text::appendBytes(r.logPath, platform::text::encode(virhelokinMerkinta(fe_VirheraportinOtsake(),
                                                                                          logged),
                                                                       platform::text::Codec::Ansi));
    });

    // By now the latest report describes the new error, while the dialog on screen still shows the
    // earlier one.
    if (s.dialogShowing)
        return;
    frmPulma &dialog = frmPulma::instance();
    dialog.lblPulma->setText(r.problemText + r.extraText);
    dialog.lblUrl->setText(r.adviceQuery);
    dialog.lblVaihe->setText(r.phaseLine);
    s.dialogShowing = true;
    try {
        showModal(dialog);
    } catch (...) {
        // If the flag stayed set after an exception, later errors would be logged but no longer
        // shown.
        s.dialogShowing = false;
        throw;
    }
    s.dialogShowing = false;
    // The dialog is unloaded when it has asked for that; otherwise the instance stays loaded for
    // the next report.
    if (frmPulma::loaded() && frmPulma::instance().unloadRequested())
        frmPulma::unload();

    if (number == 3014)
        MsgBox(QStringLiteral("Pulma 3014. Sammuta ohjelma ja käynnistä se uudelleen, niin pääset jatkamaan "
                              "työskentelyä."));
}

// In debug mode, adds the form's object name and the version to its title, as in "Title - frmX
// (ver:1.2, klo 10:15)". Each call adds to the current title, so a second call on the same form
// would repeat the suffix.
void se_OtsikkoonVersio(QWidget *form)
{
    if (!form || !gDebugTila)
        return;
    QString suffix = QStringLiteral(" - ") + form->objectName() + QStringLiteral(" (ver:") + QmvAloitus::gVersio;
    if (!gVersioKlo.isEmpty())
        suffix += QStringLiteral(", klo ") + gVersioKlo;
    suffix += u')';
    form->setWindowTitle(form->windowTitle() + suffix);
}

// Adds a line to the trace and returns the time in either case. Without a mode the line is kept
// just when a trace is already running; a mode starts one. Mode 3 empties the trace first, mode 2
// writes it to the temporary folder, opens it and ends the trace, and mode 4 writes it to the work
// folder and goes on collecting.
QString fe_DebugJalki(std::optional<int> mode, const QString &place)
{
    using namespace std::chrono;
    ReporterState &s = reporterState();
    // A steady clock, not the time of day: it suits measuring the time between two lines and is
    // not disturbed by clock changes. 3723004 ms reads "1:02:03:004", and the hours do not wrap at
    // 24.
    const qint64 t = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    const QString time = QString::number(t / 3600000) + u':' + QStringLiteral("%1").arg((t / 60000) % 60, 2, 10, QLatin1Char('0'))
                         + u':' + QStringLiteral("%1").arg((t / 1000) % 60, 2, 10, QLatin1Char('0')) + u':'
                         + QStringLiteral("%1").arg(t % 1000, 3, 10, QLatin1Char('0'));
    if (mode == 3)
        s.traceBuffer.clear();
    if (!s.traceBuffer.isEmpty() || mode) {
        s.traceBuffer += time + QStringLiteral(" : paikka = ") + place + kCrLf;
        if (mode == 2) {
            ignoreErrors([&] {
                const QString file = VareZevYhteinen::fe_TempHakemisto() + QStringLiteral("~debug.tmp");
                platform::text::writeText(file, s.traceBuffer);
                if (s.textFileOpener)
                    s.textFileOpener(file);
                else
                    platform::shell::openDocument(file);
            });
            // Outside the guarded block, so the trace ends even when the file could not be written
            // or opened.
            s.traceBuffer.clear();
        } else if (mode == 4) {
            ignoreErrors([&] {
                platform::text::writeText(QmvAloitus::gTyoHakemisto + QStringLiteral("~debug.tmp"), s.traceBuffer);
            });
        }
    }
    return time;
}

namespace detail {

// The error must be stored first, because se_PulmaIlmoitus takes number and texts from the shared
// state, not from its arguments. It stays pending afterwards until it is cleared or replaced.
void report(const Paikka &where, int number, const QString &description, const QString &systemText)
{
    setErr(number, description, systemText);
    se_PulmaIlmoitus(where.position, where.module, where.routine, where.phase);
}

}  // namespace detail

}  // namespace VareZevYht2
