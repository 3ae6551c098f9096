/*
 * Runs a list of prepared messages one by one and keeps count of what became of them. Each
 * Lahetettava brings its own send function, so this code knows nothing of how a message travels;
 * it handles progress, retries, pauses and stopping. suoritaLahetykset fills a Lahetystulos, which
 * tulosteksti turns into text and naytaTulos shows. The folder and file helpers serve the files of
 * a send and raise VbError on failure.
 */
#include "letters/mail_send_run.h"

#include "foundation/data_root.h"
#include "platform/core/VbError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/progress.h"
#include "platform/forms/screen.h"
#include "platform/shell/processes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Meilaus {

namespace {

QString rivi(const Lahetettava &v, const QString &syy)
{
    return v.nimi + QStringLiteral(" <") + v.osoite + QStringLiteral(">: ") + syy;
}

}  // namespace

// Every message adds one to exactly one counter and one entry to `tulokset`, so the counters sum
// to the list's size and `tulokset[i]` belongs to `viestit[i]`. Keep this in any new branch.
Lahetystulos suoritaLahetykset(const QList<Lahetettava> &viestit, const Lahetysvalinnat &valinnat, QWidget *parent)
{
    namespace forms = platform::forms;
    Lahetystulos tulos;
    const int yhteensa = int(viestit.size());
    // The program's progress window: "&Keskeytä" leaves the rest unsent.
    forms::Edistyminen edistyminen(QStringLiteral("Sähköpostien lähetys"), yhteensa, parent);
    bool pysaytetty = false;
    for (int i = 0; i < yhteensa; ++i) {
        const Lahetettava &v = viestit[i];
        // After a stop the loop still walks the rest, so that they too get an outcome. This test
        // comes before `esto`, so a blocked message is then reported as interrupted.
        if (pysaytetty) {
            ++tulos.lahettamatta;
            tulos.lahettamattomat << rivi(v, QStringLiteral("lähetys keskeytettiin"));
            tulos.tulokset << QStringLiteral("lähetys keskeytettiin");
            continue;
        }
        // A blocked message is passed over before the progress step and gets no pause.
        if (!v.esto.isEmpty()) {
            ++tulos.lahettamatta;
            tulos.lahettamattomat << rivi(v, v.esto);
            tulos.tulokset << v.esto;
            continue;
        }
        // False means the user interrupted; this message has not been tried yet, so it counts as
        // unsent, not failed.
        if (!edistyminen.askel(i, v.nimi + QStringLiteral(": lähetetään ") + v.osoite)) {
            pysaytetty = true;
            ++tulos.lahettamatta;
            tulos.lahettamattomat << rivi(v, QStringLiteral("lähetys keskeytettiin"));
            tulos.tulokset << QStringLiteral("lähetys keskeytettiin");
            continue;
        }
        QString virhe;
        // Tries the same message until it goes or the user gives up. Without "stop on error" there
        // is one try, and a failure is just recorded.
        for (;;) {
            virhe = v.laheta();
            if (virhe.isEmpty() || !valinnat.pysahdyVirheeseen)
                break;
            const int vastaus = forms::MsgBox(virhe + QStringLiteral("\n\nVirhe lähetyksessä. Lähetetäänkö uudestaan?"),
                                              forms::vbYesNoCancel + forms::vbExclamation, v.nimi);
            // Yes sends again. No leaves `virhe` set and goes on to the next message, and Cancel
            // also stops the run.
            if (vastaus == forms::vbYes)
                continue;
            if (vastaus == forms::vbCancel)
                pysaytetty = true;
            break;
        }
        // With five messages, a failure on the third and Cancel, the result is 2 sent, 1 failed
        // and 2 unsent.
        if (virhe.isEmpty()) {
            ++tulos.lahetetty;
            tulos.tulokset << QStringLiteral("lähetetty");
        } else {
            ++tulos.epaonnistui;
            tulos.lahettamattomat << rivi(v, virhe);
            tulos.tulokset << virhe;
        }
        // No pause after the last message or once the run is stopped.
        if (valinnat.taukoSekuntia > 0 && i + 1 < yhteensa && !pysaytetty) {
            edistyminen.askel(i + 1, QStringLiteral("Odota hetki ..."));
            platform::shell::waitSeconds(valinnat.taukoSekuntia);
        }
    }
    edistyminen.askel(yhteensa);
    return tulos;
}

QString uusiLahetyskansio(const QString &etuliite)
{
    const QString tyokalut = VareZevYht2::fe_LokaaliLevyasema() + QStringLiteral("/divuveza/");
    const QString alku =
        tyokalut + etuliite + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    // The time is exact to the second, so a second send within it finds the folder taken and gets
    // "-1", then "-2" and so on.
    for (int n = 0;; ++n) {
        const QString kansio = alku + (n ? u'-' + QString::number(n) : QString());
        if (QFileInfo::exists(kansio))
            continue;
        // mkpath also makes missing parent folders, so the tools folder need not exist yet.
        if (!QDir().mkpath(kansio))
            throw platform::VbError(76, QStringLiteral("Kansiota ") + kansio + QStringLiteral(" ei voitu tehdä."));
        // The closing slash lets the caller append a file name directly.
        return kansio + u'/';
    }
}

void kirjoitaTiedosto(const QString &polku, const QByteArray &tavut)
{
    QFile f(polku);
    // A short write, as on a full disk, counts as a failure just like a file that can't be opened.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(tavut) != tavut.size())
        throw platform::VbError(75, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voitu kirjoittaa."));
}

QString tulosteksti(const Lahetystulos &tulos)
{
    QString teksti = QStringLiteral("Lähetetty %1 sähköpostia, epäonnistui %2, lähettämättä %3.")
                         .arg(tulos.lahetetty)
                         .arg(tulos.epaonnistui)
                         .arg(tulos.lahettamatta);
    if (!tulos.lahettamattomat.isEmpty())
        teksti += QStringLiteral("\n\nLähettämättä jäivät:\n") + tulos.lahettamattomat.join(u'\n');
    return teksti;
}

void naytaTulos(const Lahetystulos &tulos)
{
    namespace forms = platform::forms;
    // The warning icon appears as soon as one message did not go, whether it failed or was left
    // unsent.
    forms::MsgBox(tulosteksti(tulos),
                  tulos.lahettamattomat.isEmpty() ? forms::vbInformation : forms::vbExclamation,
                  QStringLiteral("Sähköpostien lähetys"));
}

}  // namespace Meilaus
