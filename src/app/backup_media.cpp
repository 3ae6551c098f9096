/*
 * Moves bytes to a medium through VarmistettuKirjoitus, which holds a descriptor, a collecting
 * buffer, a running SHA-256 and the outcome. The constructor opens the temporary file, kirjoita()
 * collects, tyhjenna() writes pieces out, and valmis() must come last, since without it the
 * destructor removes the file. Failures of the writer are stored in m_tulos, and after the first
 * one it takes no more bytes. kirjoitaLaitteesta() and kopioiVarmistaen() drive that sequence for
 * a whole source.
 */
#include "app/backup_media.h"

#include "foundation/system_texts.h"
#include "platform/text/fileerrors.h"
#include "platform/text/read_once.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace levykevarmuus {

namespace {

constexpr qint64 kPala = 64 * 1024;

Kirjoitussauma &sauma()
{
    static Kirjoitussauma s;
    return s;
}

QByteArray natiivi(const QString &polku)
{
    return QFile::encodeName(polku);
}

QString jarjestelmanTeksti(int virhe)
{
    return VareZevYht2::jarjestelmanTekstitSuomeksi(QString::fromLocal8Bit(std::strerror(virhe)));
}

// A rename changes the folder, so the folder needs its own fsync to make the new name last through
// a power cut. Failure is ignored: the file is already synced and in place.
void synkronoiKansio(const QString &kansio)
{
    const int fd = ::open(natiivi(kansio).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

// The temporary name stays in the target's folder, because rename() works only within one file
// system. "/a/b.qas" gives "/a/~b.qas.kesken".
QString keskenerainenNimi(const QString &kohde)
{
    const QFileInfo tieto(kohde);
    return tieto.absolutePath() + QStringLiteral("/~") + tieto.fileName() + QStringLiteral(".kesken");
}

QString kansioonEiVoiKirjoittaa(const QString &kansio, const QString &syy)
{
    return QStringLiteral("Kansioon ") + kansio + QStringLiteral(" ei voi kirjoittaa (") + syy
           + QStringLiteral("). Varmuuskopiota ei tehty.");
}

bool luoKansio(const QString &kansio, QString *syy)
{
    const QString polku = QDir::cleanPath(QFileInfo(kansio).absoluteFilePath());
    if (QFileInfo(polku).isDir())
        return true;
    // Up to the part that exists, then each missing folder made in turn: the first refusal is the reason.
    QStringList puuttuvat;
    // With "/a" present and "/a/b/c" wanted, the loop ends with olemassa "/a" and puuttuvat "b",
    // "c".
    QString olemassa = polku;
    while (!QFileInfo::exists(olemassa) && olemassa != QStringLiteral("/")) {
        puuttuvat.prepend(QFileInfo(olemassa).fileName());
        olemassa = QFileInfo(olemassa).absolutePath();
    }
    QString tehty = olemassa;
    for (const QString &osa : std::as_const(puuttuvat)) {
        tehty += (tehty.endsWith(u'/') ? QString() : QStringLiteral("/")) + osa;
        // EEXIST is accepted because another process may have made the folder meanwhile; a plain
        // file of that name is caught by the next mkdir or by the check after the loop.
        if (::mkdir(natiivi(tehty).constData(), 0777) != 0 && errno != EEXIST) {
            *syy = jarjestelmanTeksti(errno);
            return false;
        }
    }
    if (!QFileInfo(polku).isDir()) {
        *syy = jarjestelmanTeksti(QFileInfo::exists(polku) ? ENOTDIR : ENOENT);
        return false;
    }
    return true;
}

void asetaKirjoitussauma(Kirjoitussauma uusi)
{
    sauma() = std::move(uusi);
}

VarmistettuKirjoitus::VarmistettuKirjoitus(const QString &kohde)
    : m_kohde(kohde), m_kesken(keskenerainenNimi(kohde)), m_tiiviste(std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256))
{
    m_puskuri.reserve(kPala);
    ::unlink(natiivi(m_kesken).constData());
    // Any leftover was unlinked just before; O_EXCL then insists on a new file, and O_NOFOLLOW
    // refuses a symbolic link.
    m_fd = ::open(natiivi(m_kesken).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m_fd < 0)
        epaonnistui(errno);
}

VarmistettuKirjoitus::~VarmistettuKirjoitus()
{
    poistaKesken();
}

void VarmistettuKirjoitus::poistaKesken()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_kesken.isEmpty()) {
        ::unlink(natiivi(m_kesken).constData());
        m_kesken.clear();
    }
}

// The error comes in as a value, since the cleanup's own calls may change errno. A vanished folder
// outranks the code: whatever the write reported, the medium is then told as not ready.
void VarmistettuKirjoitus::epaonnistui(int virhe)
{
    poistaKesken();
    const bool kansioPoissa = !QFileInfo(QFileInfo(m_kohde).absolutePath()).isDir();
    if (kansioPoissa || virhe == EIO || virhe == ENODEV) {
        m_tulos = {Kirjoitusvirhe::EiValmis, kLevyEiValmis, jarjestelmanTeksti(kansioPoissa ? ENOENT : virhe)};
    } else if (virhe == ENOSPC) {
        m_tulos = {Kirjoitusvirhe::Taynna, platform::err::DiskFull, jarjestelmanTeksti(virhe)};
    } else {
        const platform::VbError e = platform::text::fileError(virhe, m_kohde);
        m_tulos = {Kirjoitusvirhe::Muu, e.number(), VareZevYht2::jarjestelmanTekstitSuomeksi(e.description())};
    }
}

// 100000 bytes into an empty buffer fill it with 65536, which are flushed, and leave 34464 waiting
// for the next call or valmis(). A full buffer is emptied at once, so each turn finds room.
bool VarmistettuKirjoitus::kirjoita(const char *tavut, qint64 maara)
{
    if (!m_tulos.onnistui())
        return false;
    while (maara > 0) {
        const qint64 pala = qMin(maara, kPala - m_puskuri.size());
        m_puskuri.append(tavut, pala);
        tavut += pala;
        maara -= pala;
        if (m_puskuri.size() == kPala && !tyhjenna())
            return false;
    }
    return true;
}

bool VarmistettuKirjoitus::tyhjenna()
{
    if (m_puskuri.isEmpty())
        return true;
    if (sauma()) {
        if (const int virhe = sauma()(m_kohde, m_kirjoitettu, m_puskuri.size())) {
            epaonnistui(virhe);
            return false;
        }
    }
    const char *tavut = m_puskuri.constData();
    qint64 jaljella = m_puskuri.size();
    // write() may take fewer bytes than asked; the rest is offered again, and an interrupted call
    // is repeated.
    while (jaljella > 0) {
        const ssize_t n = ::write(m_fd, tavut, size_t(jaljella));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            epaonnistui(errno);
            return false;
        }
        tavut += n;
        jaljella -= n;
    }
    // Hash and count advance only once the whole piece is in the file, so they describe what
    // reading back must give.
    m_tiiviste->addData(QByteArrayView(m_puskuri));
    m_kirjoitettu += m_puskuri.size();
    m_puskuri.clear();
    if (m_edistyminen && !m_edistyminen(m_kirjoitettu)) {
        poistaKesken();
        m_tulos = {Kirjoitusvirhe::Keskeytetty, 0, QStringLiteral("Keskeytetty")};
        return false;
    }
    return true;
}

bool VarmistettuKirjoitus::valmis()
{
    if (!m_tulos.onnistui() || !tyhjenna())
        return false;
    // EINVAL means the file system cannot sync such a file, which is not counted as a failure.
    if (::fsync(m_fd) != 0 && errno != EINVAL) {
        epaonnistui(errno);
        return false;
    }
    if (::close(m_fd) != 0) {
        m_fd = -1;
        epaonnistui(errno);
        return false;
    }
    m_fd = -1;

    // What the medium gives back must be what was written.
    QFile luku(m_kesken);
    if (!luku.open(QIODevice::ReadOnly)) {
        epaonnistui(EIO);
        return false;
    }
    QCryptographicHash takaisin(QCryptographicHash::Sha256);
    if (!takaisin.addData(&luku) || luku.size() != m_kirjoitettu) {
        luku.close();
        epaonnistui(EIO);
        return false;
    }
    luku.close();
    if (takaisin.result() != m_tiiviste->result()) {
        poistaKesken();
        m_tulos = {Kirjoitusvirhe::Muu, platform::err::DeviceIoError,
                   QStringLiteral("Kopio ei vastaa alkuperäistä, kun se luettiin takaisin")};
        return false;
    }

    // rename() replaces an existing target in one step, so the old file stays until this moment.
    // Clearing m_kesken afterwards leaves the destructor nothing to remove.
    if (::rename(natiivi(m_kesken).constData(), natiivi(m_kohde).constData()) != 0) {
        epaonnistui(errno);
        return false;
    }
    m_kesken.clear();
    platform::text::forgetWritten(m_kohde);
    synkronoiKansio(QFileInfo(m_kohde).absolutePath());
    return true;
}

// An empty source still yields an empty target, because valmis() runs after the first zero read.
// On a read error the early return destroys the writer, which removes the partial file.
Kirjoitustulos kirjoitaLaitteesta(QIODevice &lahde, const QString &kohde, const std::function<bool(qint64)> &edistyminen)
{
    VarmistettuKirjoitus kirjoitus(kohde);
    kirjoitus.asetaEdistyminen(edistyminen);
    QByteArray puskuri(kPala, Qt::Uninitialized);
    for (;;) {
        const qint64 n = lahde.read(puskuri.data(), puskuri.size());
        if (n < 0)
            return {Kirjoitusvirhe::Muu, platform::err::DeviceIoError,
                    QStringLiteral("Tiedostoa ei voi lukea: ") + lahde.errorString()};
        if (n == 0)
            break;
        if (!kirjoitus.kirjoita(puskuri.constData(), n))
            return kirjoitus.tulos();
    }
    kirjoitus.valmis();
    return kirjoitus.tulos();
}

Kirjoitustulos kopioiVarmistaen(const QString &lahde, const QString &kohde, const std::function<bool(qint64)> &edistyminen)
{
    QFile tiedosto(lahde);
    if (!tiedosto.open(QIODevice::ReadOnly)) {
        // The cause is chosen by existence: a file that is there but will not open is told as
        // EACCES, an absent one as ENOENT.
        const platform::VbError e = platform::text::fileError(QFileInfo::exists(lahde) ? EACCES : ENOENT, lahde);
        return {Kirjoitusvirhe::Muu, e.number(), VareZevYht2::jarjestelmanTekstitSuomeksi(e.description())};
    }
    return kirjoitaLaitteesta(tiedosto, kohde, edistyminen);
}

}  // namespace levykevarmuus
