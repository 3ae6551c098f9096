/*
 * Carries one file through the hand-off, from the checks to the answer. The business id, the paths
 * and the program are tested in that order, and a failed test ends with a message and an empty
 * result before anything is started. The status path is worked out once and then both sent in the
 * call string and polled, so both programs mean the same file. The caller is held until the wait
 * ends, while DoEvents lets the windows repaint between steps.
 */
#include "einvoice/apix_handoff.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "einvoice/apix_connection.h"
#include "company/apix_settings.h"
#include "einvoice/frmApixinOdotusviesti.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/screen_messages.h"
#include "foundation/settings_files.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/processes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QRegularExpression>
#include <QStringList>

namespace apix {

namespace {

using platform::forms::MsgBox;
using platform::forms::setMousePointer;
using platform::forms::vbDefault;
using platform::forms::vbHourglass;

// The normal pointer again however the hand-off ends.
struct Kiireosoitin {
    Kiireosoitin() { setMousePointer(vbHourglass); }
    ~Kiireosoitin() { setMousePointer(vbDefault); }
    // A copy's destructor would bring the normal pointer back while the hand-off is still running,
    // so copying is barred.
    Kiireosoitin(const Kiireosoitin &) = delete;
    Kiireosoitin &operator=(const Kiireosoitin &) = delete;
};

void ilmoita(const QString &teksti)
{
    // The caller's Kiireosoitin is still alive here, so without this the hourglass would stay on
    // during the message.
    setMousePointer(vbDefault);
    MsgBox(teksti);
}

// The company's business id in dash form; "" unless it reads as seven digits, "-" and one digit, so
// that nothing else ever becomes a folder of the status path.
QString yrityksenYtunnus()
{
    static const QRegularExpression muoto(QStringLiteral("^[0-9]{7}-[0-9]$"));
    const QString arvo = VareZevYht2::fe_LueAsetus(
        VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("perus.oma")), QString(),
        QStringLiteral("LY-TUNNUS"));
    // The pattern is tested on the formatted id, not on the raw setting, and it checks the form
    // only.
    const QString tunnus = fe_MuotoileYtunnus(arvo.trimmed());
    return muoto.match(tunnus).hasMatch() ? tunnus : QString();
}

// From the fifth second on, a look before every one-second step; the counter shown after each step
// ends the wait once it passes the longest wait. True when the status file came.
bool odotaTilatiedostoa(frmApixinOdotusviesti &ikkuna, const QString &tila, int maksimi)
{
    platform::shell::waitSeconds(5);
    // With maksimi 30 the file is looked for 26 times, at about 5 to 30 seconds, and the window
    // shows 5/30 to 30/30; then the counter becomes 31 and the wait ends. A limit below 5 still
    // gives one look and one step: 3 shows "5/3" and ends.
    for (int laskuri = 5;;) {
        if (platform::shell::waitForFile(tila, 0))
            return true;
        platform::shell::waitSeconds(1);
        ikkuna.lblStatus->setText(QStringLiteral("Odota ... %1/%2 ...").arg(laskuri).arg(maksimi));
        platform::forms::DoEvents();  // the last count is shown too before the window closes
        if (++laskuri > maksimi)
            return false;
    }
}

void aikaLoppui(const QString &tila, int maksimi, const QString &ohjelma, const QString &kutsu)
{
    setMousePointer(vbDefault);
    const QString teksti = QStringList{QStringLiteral("VelmorApixYhteys taustakäynnistys ei onnistu."),
                                       QString(),
                                       QStringLiteral("Tiedostoa: ") + tila,
                                       QStringLiteral("ei muodostunut ajassa ") + QString::number(maksimi) +
                                           QStringLiteral(" sek. "),
                                       QString(),
                                       QStringLiteral("Ohjelma: ") + ohjelma,
                                       QString(),
                                       QString(),
                                       QStringLiteral("Rivi: ") + kutsu,
                                       QString(),
                                       QStringLiteral("Kopioidaanko virheilmoitus leikepöydälle?")}
                               .join(u'\r');
    const int vastaus = MsgBox(teksti, platform::forms::vbYesNo | platform::forms::vbExclamation,
                               QStringLiteral("Pulma: Timeout, Velmor ApixYhteys taustakäynnistys ei onnistu"));
    // The copied text is the one shown, without the window title, and it replaces what the
    // clipboard held.
    if (vastaus == platform::forms::vbYes)
        QGuiApplication::clipboard()->setText(teksti);
}

}  // namespace

QString LahetaApixYhteydella(const QString &tiedosto)
{
    return VareZevYht2::trap({1, QStringLiteral("apix"), QStringLiteral("LahetaApixYhteydella")}, {}, QString(), [&] {
        Kiireosoitin osoitin;
        // Taken before the checks and the settings, so the status file is named after the start of
        // the call.
        const QDateTime hetki = VareZevYht2::nykyhetki();
        const QString ytunnus = yrityksenYtunnus();
        if (ytunnus.isEmpty()) {
            ilmoita(QStringLiteral("Määritä perustietoihin Y-tunnus"));
            return QString();
        }
        const Asetukset a = lueAsetukset();
        const QString ymp = ymparisto(a.testi);
        const QString tila = tilatiedosto(a.liitekansio, ymp, ytunnus, hetki);
        // Both paths travel in the call string, so both are tested, and the message names the
        // first that fails.
        if (const auto polku = kelvotonPolku({tiedosto, tila})) {
            ilmoita(QStringLiteral("Tiedoston nimessä ei saa olla puolipistettä: ") + *polku);
            return QString();
        }
        if (!ohjelmaLoytyy(a.ohjelma)) {
            ilmoita(kOhjelmaPuuttuu);
            return QString();
        }
        const QString k = kutsu(tiedosto, tila, QmvAloitus::gQDProjekti, ymp);
        bool tuli = false;
        {
            // The inner block destroys the wait window before the time-out question appears.
            frmApixinOdotusviesti odotus(Kehys::paaikkuna());
            // Has to be set before show(), because it decides whether showing the window takes the
            // focus from the one in use.
            odotus.setAttribute(Qt::WA_ShowWithoutActivating);
            odotus.show();
            VareZevYht2::se_KeskitaLomake(&odotus);
            platform::shell::startProgram(VareZevYht2::foundPath(a.ohjelma), {k});
            tuli = odotaTilatiedostoa(odotus, tila, a.maksimi);
        }
        // With a silenced time-out the returned path may name a file that does not exist, so a
        // caller cannot take a non-empty result as proof of an answer.
        if (tuli || a.hiljenna)
            return tila;
        aikaLoppui(tila, a.maksimi, a.ohjelma, k);
        return QString();
    });
}

}  // namespace apix
