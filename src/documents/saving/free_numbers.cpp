/*
 * Finds free invoice and receipt numbers while other workstations save into the same folder, and
 * keeps the marker files that reserve them. A search reads the stored numbers once, then walks
 * upward, listing the markers afresh for each candidate not stored; the listing itself clears
 * markers of dead processes. A save holds a Tallennusmerkki for its number and can then ask
 * aiempiMerkki whether it must yield. The set in omatMerkit tells this process's live markers from
 * left-overs, so paths must be built alike everywhere: gTyoHakemisto, which has to end in a
 * separator, plus the file name.
 */
#include "documents/saving/free_numbers.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "documents/screen/entry_document.h"
#include "documents/saving/save_connection.h"
#include "documents/saving/document_numbers.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/screen.h"
#include "platform/text/codepages.h"
#include "platform/text/fileerrors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <cmath>
#include <dirent.h>
#include <sys/stat.h>
#include <ctime>

namespace LsLaskunSyotto {

namespace {

const QString &kEtuliite = kLaskumerkit;

// This host's name, asked once: each save writes it in its marker.
const QString &omaKone()
{
    static const QString kone = QSysInfo::machineHostName();
    return kone;
}

QString omaTunnus()
{
    return omaKone() + u' ' + QString::number(QCoreApplication::applicationPid());
}

// The markers this process holds now.
QSet<QString> &omatMerkit()
{
    static QSet<QString> merkit;
    return merkit;
}

// A marker of this host whose process is gone (or is this process, which does not hold it).
bool jaanyt(const QString &polku, const QString &tunnus)
{
    // Anything but two parts with this host's name first counts as alive: a process id says
    // nothing about a process on another workstation.
    const QStringList osat = tunnus.split(u' ', Qt::SkipEmptyParts);
    if (osat.size() != 2 || osat.at(0) != omaKone())
        return false;
    bool ok = false;
    const qint64 pid = osat.at(1).toLongLong(&ok);
    if (!ok || pid <= 0)
        return false;
    if (pid == QCoreApplication::applicationPid())
        return !omatMerkit().contains(polku);
    // Signal 0 sends nothing and only tests for the process. A process of another user fails with
    // EPERM, not ESRCH, and so keeps its marker.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// A log that cannot be written must not stop the save or listing that found the marker, so errors
// are ignored here.
void kirjaaPoisto(const QString &polku, const QString &numero)
{
    VareZevYht2::ignoreErrors([&] {
        VareZevYht2::se_LisaaTiedostoon(
            VareZevYht2::gJuurenPolku + QStringLiteral("virhelog.txt"),
            QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy h:mm:ss")) +
                QStringLiteral(" Poistettiin kaatuneen tallennuksen jättämä merkki ") + polku +
                (numero.isEmpty() ? QString() : QStringLiteral(" (numero ") + numero + u')') +
                QStringLiteral("\r\n"));
    });
}

// Uses lstat, so a link is described itself, not its target. When `on` comes back false the
// returned structure is all zeros and says nothing about the path.
struct stat tila(const QString &polku, bool &on)
{
    struct stat t {};
    on = ::lstat(QFile::encodeName(polku).constData(), &t) == 0;
    return t;
}

// Something is at the path, the link itself counted (never followed): the slot is not free.
bool varattu(const QString &polku)
{
    bool on = false;
    tila(polku, on);
    return on;
}

qint64 kokonaisluku(const QString &teksti)
{
    return LsTiedosto::asiakirjanumeronArvo(teksti).value_or(0);
}

// The stored numbers of the series at or above n, by number value.
QSet<qint64> tallennetut(bool kuitit, qint64 n)
{
    QSet<qint64> tulos;
    auto db = tallennuksenLukuyhteys(QmvAloitus::gLaskutustietokanta);
    // The last character separates the series, so receipt "58K" does not block invoice "58".
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT Val([Laskunnumero]) FROM Laskuotsikot WHERE Right([Laskunnumero],1) ") +
            (kuitit ? QStringLiteral("= 'K'") : QStringLiteral("<> 'K'")) +
            QStringLiteral(" AND Val([Laskunnumero]) >= ?"),
        platform::dao::dbOpenSnapshot, {double(n)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Fields[0].Value();
        // A stored number beyond the range holds none of the numbers searched.
        if (v.isValid() && v.toDouble() <= double(LsTiedosto::kSuurinAsiakirjanumero))
            tulos.insert(qint64(std::floor(v.toDouble())));
    }
    return tulos;
}

qint64 vapaaNumero(bool kuitit, const QString &pyydetty, const QString &omaMerkki)
{
    qint64 n = kokonaisluku(pyydetty);
    if (n == 0)
        return 0;
    const QSet<qint64> varatut = tallennetut(kuitit, n);
    // Each step up goes back to both tests and the range limit. Request "1235" with 1235 and 1236
    // stored and markers "1237" and "1237K": the invoice search skips to 1237, meets the first
    // marker and returns 1238.
    for (;;) {
        while (varatut.contains(n))
            ++n;
        if (n > LsTiedosto::kSuurinAsiakirjanumero)
            return 0;
        bool merkitty = false;
        for (const QString &numero : tallennusmerkkienNumerot(omaMerkki)) {
            if (numero.endsWith(u'K') == kuitit && kokonaisluku(numero) == n) {
                merkitty = true;
                break;
            }
        }
        if (!merkitty)
            return n;
        ++n;
    }
}

}  // namespace

Tallennusmerkki::Tallennusmerkki(const QString &numero, const QString &etuliite)
{
    const QByteArray sisalto =
        platform::text::encode(numero + QStringLiteral("\r\n") + omaTunnus() + QStringLiteral("\r\n"),
                               platform::text::Codec::Ansi);
    int uusinnat = 0;
    for (int paikka = 1;; ++paikka) {
        const QString polku = QmvAloitus::gTyoHakemisto + etuliite + QString::number(paikka) + QStringLiteral(".tmp");
        // Created only if nothing is at the path (a link is not followed): one call, no look first.
        const int fd = ::open(QFile::encodeName(polku).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            const int virhe = errno;
            // A path that exists means the slot is taken, and the next one is tried. A missing
            // folder or a lack of write permission leaves nothing there and goes on to the retry
            // count.
            if (varattu(polku))
                continue;  // taken by another save, or a link in its place
            // The count runs over all slots and is not reset: the first 99 such failures try
            // again, the hundredth throws, so an unwritable folder ends the loop.
            if (++uusinnat < 100) {
                --paikka;  // taken and freed again between the two looks: the same place once more
                continue;
            }
            throw platform::VbError(75, QStringLiteral("Tallennusmerkkiä ") + polku +
                                            QStringLiteral(" ei voi luoda: ") + QString::fromLocal8Bit(std::strerror(virhe)));
        }
        // Path and set are filled before the write: a throwing constructor runs no destructor, so
        // poista below needs them to take the file away.
        m_polku = polku;
        omatMerkit().insert(polku);
        const ssize_t kirjoitettu = ::write(fd, sisalto.constData(), size_t(sisalto.size()));
        // Saved before close can change errno. It is used only when write returned -1; a short
        // write or a failed close is reported as EIO.
        const int virhe = errno;
        const bool suljettu = ::close(fd) == 0;
        if (kirjoitettu != ssize_t(sisalto.size()) || !suljettu) {
            poista();
            throw platform::VbError(75, QStringLiteral("Tallennusmerkkiä ") + polku + QStringLiteral(" ei voi kirjoittaa: ") +
                                            QString::fromLocal8Bit(std::strerror(kirjoitettu < 0 ? virhe : EIO)));
        }
        return;
    }
}

Tallennusmerkki::~Tallennusmerkki()
{
    poista();
}

// Clearing the path makes a second call, and the destructor after an explicit call, do nothing.
// That matters because another save may meanwhile hold a marker in the freed slot, which must not
// be deleted.
void Tallennusmerkki::poista()
{
    if (m_polku.isEmpty())
        return;
    QFile::remove(m_polku);
    omatMerkit().remove(m_polku);
    m_polku.clear();
}

// Handles only links and empty files under the invoice and receipt prefix; a marker with content
// is left to muutMerkit, which can read its owner.
QStringList siivoaTallennusmerkit()
{
    QStringList poistetut;
    const QString kansio = QmvAloitus::gTyoHakemisto;
    const QByteArray etuliite = QFile::encodeName(kEtuliite);
    // readdir lists links, dangling ones too, under their own names.
    DIR *hakemisto = ::opendir(QFile::encodeName(kansio).constData());
    if (!hakemisto)
        return poistetut;
    QStringList nimet;
    while (const dirent *d = ::readdir(hakemisto)) {
        const QByteArray nimi(d->d_name);
        if (nimi.startsWith(etuliite) && nimi.endsWith(".tmp"))
            nimet << QFile::decodeName(nimi);
    }
    ::closedir(hakemisto);
    nimet.sort();
    // An empty marker may belong to a save about to write it, so one changed 30 seconds ago stays
    // and one of 90 seconds ago goes.
    const std::time_t minuuttiSitten = std::time(nullptr) - 60;
    for (const QString &nimi : std::as_const(nimet)) {
        const QString polku = kansio + nimi;
        bool on = false;
        const struct stat t = tila(polku, on);
        if (!on || omatMerkit().contains(polku))
            continue;
        const bool linkki = S_ISLNK(t.st_mode);
        const bool tyhjaJaVanha = S_ISREG(t.st_mode) && t.st_size == 0 && t.st_mtime < minuuttiSitten;
        if ((linkki || tyhjaJaVanha) && ::unlink(QFile::encodeName(polku).constData()) == 0) {
            kirjaaPoisto(polku, QString());
            poistetut << nimi;
        }
    }
    return poistetut;
}

QStringList tallennusmerkit(const QString &etuliite)
{
    QStringList tulos;
    const QString kansio = QmvAloitus::gTyoHakemisto;
    for (const QString &nimi : VareZevYht2::matchingNames(kansio, etuliite + QStringLiteral("*.tmp"), false))
        tulos << kansio + nimi;
    return tulos;
}

namespace {

int paikka(const QString &polku)
{
    const QString nimi = QFileInfo(polku).completeBaseName();
    return nimi.mid(kEtuliite.size()).toInt();
}

// (path, number) of the other markers, left-overs of crashed saves removed.
QList<std::pair<QString, QString>> muutMerkit(const QString &omaPolku, const QString &etuliite = kLaskumerkit);

}  // namespace

QStringList tallennusmerkkienNumerot(const QString &omaPolku, const QString &etuliite)
{
    QStringList numerot;
    for (const auto &m : muutMerkit(omaPolku, etuliite))
        numerot << m.second;
    return numerot;
}

// The texts are compared exactly, so "58" and "58K" do not clash. If slots 1 and 2 both hold
// "1235", the call for slot 2 returns true and that for slot 1 false, so just one of the two
// yields. With an empty path the own slot is 0 and the answer is false.
bool aiempiMerkki(const QString &numero, const QString &omaPolku)
{
    const int oma = paikka(omaPolku);
    for (const auto &m : muutMerkit(omaPolku)) {
        if (m.second == numero && paikka(m.first) < oma)
            return true;
    }
    return false;
}

namespace {

QList<std::pair<QString, QString>> muutMerkit(const QString &omaPolku, const QString &etuliite)
{
    QList<std::pair<QString, QString>> numerot;
    // This save's own marker is passed over before any look at it.
    for (const QString &nimi : VareZevYht2::namesMatching(QmvAloitus::gTyoHakemisto, etuliite + QStringLiteral("*.tmp"))) {
        const QString polku = QmvAloitus::gTyoHakemisto + nimi;
        if (polku == omaPolku || !QFileInfo(polku).isFile())
            continue;
        QFile f(polku);
        if (!f.open(QIODevice::ReadOnly))
            continue;  // removed by its owner meanwhile
        const QList<QByteArray> rivit = VareZevYht2::splitLines(f.read(4096));
        f.close();
        if (rivit.isEmpty())
            continue;
        const QString numero = platform::text::decode(rivit.at(0), platform::text::Codec::Ansi);
        // A marker without a second line names no owner and is kept as a live reservation.
        if (rivit.size() > 1 && jaanyt(polku, platform::text::decode(rivit.at(1), platform::text::Codec::Ansi))) {
            // Whoever manages the removal logs it; if the file stays or another workstation was
            // quicker, its number is left out all the same.
            if (QFile::remove(polku))
                kirjaaPoisto(polku, numero);
            continue;
        }
        numerot.append({polku, numero});
    }
    return numerot;
}

}  // namespace

qint64 VerkossakinVapaaLaskunnumero(const QString &pyydetty, const QString &omaMerkki)
{
    return VareZevYht2::trap({7197, QStringLiteral("frmLasku"), QStringLiteral("VerkossakinVapaaLaskunnumero")}, {},
                             qint64(0), [&] {
                                 try {
                                     return vapaaNumero(false, pyydetty, omaMerkki);
                                 } catch (...) {
                                     // The pointer is set back before the exception reaches trap,
                                     // so the error is not reported under a busy pointer.
                                     platform::forms::setMousePointer(platform::forms::vbDefault);
                                     throw;
                                 }
                             });
}

QString VerkossakinVapaaKuitinnumero(const QString &pyydetty, const QString &omaMerkki)
{
    return VareZevYht2::trap({7200, QStringLiteral("frmLasku"), QStringLiteral("VerkossakinVapaaKuitinnumero")}, {},
                             QString(), [&] {
                                 try {
                                     const qint64 n = vapaaNumero(true, pyydetty, omaMerkki);
                                     return n > 0 ? QString::number(n) + u'K' : QString();
                                 } catch (...) {
                                     platform::forms::setMousePointer(platform::forms::vbDefault);
                                     throw;
                                 }
                             });
}

}  // namespace LsLaskunSyotto
