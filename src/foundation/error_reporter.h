#pragma once
// The common error reporter: the problem dialog, the error log "virhelog.txt" in the data root,
// and the one helper with which every routine traps its failures.
//
// How a routine handles its errors
// --------------------------------
// A routine wraps its body in VareZevYht2::trap at its edge. The body runs; a platform::VbError
// (or any std::exception, reported as error 51 "Internal error") that leaves it is
//   - passed over silently when its number is one of the routine's expected numbers, or
//   - reported through se_PulmaIlmoitus with the routine's position, module and routine texts;
// in both cases the routine then returns its empty result. No exception leaves trap.
//
//     QString fe_LueJotain(const QString &path)
//     {
//         return trap({2008, "euro.bas", "fe_LueJotain"}, {}, QString(), [&] {
//             return platform::text::readText(path);
//         });
//     }
//
// An expected number is passed over "with the next statement" through passOver, which runs one
// statement and swallows only the listed numbers (Err() then holds the error passed over):
//
//     trap({12, "euro.bas", "se_Siivoa"}, {}, [&](Paikka &p) {
//         p.phase = "Tiedostoja ei voinut poistaa";          // the phase text of a later report
//         passOver({platform::err::FileNotFound}, [&] { poista(path); });
//         ...
//     });
//
// A body that takes a Paikka& may change the position, texts and phase as it goes (step
// numbers, file names); the report uses them as they stand when the error arrives.
// ignoreErrors(empty, body) is the handler that passes over every error (writers whose
// failures the program ignores).
#include "platform/core/VbError.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <new>
#include <optional>
#include <type_traits>

class QWidget;

namespace VareZevYht2 {

// The error being handled (the old run time's Err object): set by trap and passOver before they
// report or pass over, read by se_PulmaIlmoitus.
struct PendingError {
    int number = 0;
    QString description;
    QString systemText;  // the system's own text behind the description, for the error log
};
PendingError &Err();
void setErr(int number, const QString &description, const QString &systemText = QString());
void clearErr();

// Where a routine reports from.
struct Paikka {
    Paikka(int position_, QString module_, QString routine_, std::optional<QString> phase_ = std::nullopt)
        : position(position_), module(std::move(module_)), routine(std::move(routine_)), phase(std::move(phase_))
    {
    }

    int position = 0;
    QString module;
    QString routine;
    std::optional<QString> phase;  // absent: no phase line; present (even empty): "Vaihe: " + phase
};

// Reports the pending error (Err()). Returns after the problem dialog is closed, or at once
// when the report is silenced or the dialog is already on screen for another report.
void se_PulmaIlmoitus(int position, const QString &module, const QString &routine,
                      const std::optional<QString> &phase = std::nullopt);

// The log-entry header: lines 1-8 of an entry, each ended by CR LF, then one more CR LF.
QString fe_VirheraportinOtsake();

// In debug mode appends " - name (ver:version[, klo time])" to the window's caption.
void se_OtsikkoonVersio(QWidget *form);

// The debug trace: mode 3 clears the buffer, 2 writes and opens it, 4 writes it to the company
// folder. Returns the time text "h:mm:ss:mmm" of the system tick count.
QString fe_DebugJalki(std::optional<int> mode = std::nullopt, const QString &place = QString());

// What the last report built (the module's report state), for the dialog and for tests.
struct Raportti {
    QString problemText;  // the six problem lines, CR LF between them
    QString extraText;    // error 3050's extra lines; shown, not logged
    QString adviceQuery;  // "terms=..." for the web advice
    QString phaseLine;    // "" or "Vaihe: " + phase (after the printer advice for 482)
    QString logPath;      // data root + "/virhelog.txt"
};
const Raportti &viimeisinRaportti();

// The log entry exactly as appended: header, CR LF, problem text, CR LF, 70 hyphens, CR LF.
QString virhelokinMerkinta(const QString &header, const QString &problemText);
// The six problem lines of one error. The dialog shows the description with the system texts in it
// in Finnish (system_texts.h); the log entry keeps them as the system gave them, and an error that
// carries a system text of its own (VbError::systemText) has it on one line more:
// "Järjestelmän ilmoitus: " and the text.
QString pulmaTeksti(int number, const QString &description, int position, const QString &module,
                    const QString &routine);

// The printed and copied forms of a report (the dialog's "Tulosta" and "Leikepöydälle").
QString tulostettavaRaportti(const QString &header, const QString &pulma, const QString &phaseLine);
QString leikepoydanRaportti(const QString &header, const QString &pulma, const QString &phaseLine);

// Opens a text file in the user's editor; the trace's mode 2 uses it. The notepad issue sets it;
// until then the desktop's handler opens the file.
void setTextFileOpener(std::function<void(const QString &path)> opener);

// Module state back to the start of a run (tests).
void resetErrorReporter();

namespace detail {
inline bool expects(std::initializer_list<int> expected, int number)
{
    return std::find(expected.begin(), expected.end(), number) != expected.end();
}
void report(const Paikka &where, int number, const QString &description, const QString &systemText = QString());
inline constexpr int InternalError = 51;
inline constexpr int OutOfMemory = 7;

template <class F>
decltype(auto) callBody(F &body, Paikka &where)
{
    if constexpr (std::is_invocable_v<F &, Paikka &>)
        return body(where);
    else
        return body();
}
}  // namespace detail

// Runs body; an unexpected error is reported from `where`, an expected one passed over; in
// both cases emptyResult is returned.
template <class R, class F>
R trap(Paikka where, std::initializer_list<int> expected, R emptyResult, F &&body)
{
    try {
        return static_cast<R>(detail::callBody(body, where));
    } catch (const platform::VbError &e) {
        setErr(e.number(), e.description(), e.systemText());
        if (!detail::expects(expected, e.number()))
            detail::report(where, e.number(), e.description(), e.systemText());
    } catch (const std::bad_alloc &) {
        setErr(detail::OutOfMemory, QStringLiteral("Out of memory"));
        if (!detail::expects(expected, detail::OutOfMemory))
            detail::report(where, detail::OutOfMemory, QStringLiteral("Out of memory"));
    } catch (const std::exception &e) {
        const QString text = QString::fromLocal8Bit(e.what());
        setErr(detail::InternalError, text);
        if (!detail::expects(expected, detail::InternalError))
            detail::report(where, detail::InternalError, text);
    }
    return emptyResult;
}

// The same for a routine without a result.
template <class F>
void trap(Paikka where, std::initializer_list<int> expected, F &&body)
{
    trap(std::move(where), expected, 0, [&](Paikka &p) {
        detail::callBody(body, p);
        return 0;
    });
}

// Runs one statement; an error whose number is listed is passed over (Err() holds it) and false
// returned; any other error goes on to the routine's trap. True when the statement ran through.
template <class F>
bool passOver(std::initializer_list<int> expected, F &&statement)
{
    try {
        statement();
        return true;
    } catch (const platform::VbError &e) {
        if (!detail::expects(expected, e.number()))
            throw;
        setErr(e.number(), e.description(), e.systemText());
        return false;
    }
}

// Runs body and answers emptyResult after any error, reporting nothing.
template <class R, class F>
R ignoreErrors(R emptyResult, F &&body)
{
    try {
        return static_cast<R>(body());
    } catch (const platform::VbError &e) {
        setErr(e.number(), e.description());
    } catch (const std::exception &e) {
        setErr(detail::InternalError, QString::fromLocal8Bit(e.what()));
    }
    return emptyResult;
}

template <class F>
void ignoreErrors(F &&body)
{
    ignoreErrors(0, [&] {
        body();
        return 0;
    });
}

}  // namespace VareZevYht2
