#include "letters/dunning_claim.h"

#include "foundation/dates.h"
#include "platform/core/VbError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/environment.h"
#include "platform/text/fileerrors.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Karhue1Kirje {

namespace {

const QString kOtsikko = QStringLiteral("Maksumuistutukset");

// The lock of the whole file, not waited for. A lock of the open file (not of the process), so that
// a second claim in the same program is refused as another workstation's is; where the file system
// knows only process locks, those.
bool lukitse(int kuvaaja)
{
    struct flock lukko {};
    lukko.l_type = F_WRLCK;
    lukko.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(kuvaaja, F_OFD_SETLK, &lukko) == 0)
            return true;
        if (errno == EINVAL)
            return ::fcntl(kuvaaja, F_SETLK, &lukko) == 0;
        if (errno != EINTR)
            return false;
    }
}

QString lue(int kuvaaja)
{
    QByteArray tavut(512, '\0');
    const ssize_t n = ::pread(kuvaaja, tavut.data(), size_t(tavut.size()), 0);
    return n > 0 ? QString::fromUtf8(tavut.left(int(n))) : QString();
}

// "Maksumuistutusajo on jo käynnissä (<työasema>, <käyttäjä>, alkanut <pvm klo>)." from the claim's
// text: three lines, the start as ISO date and time.
QString kaynnissa(const QString &teksti)
{
    if (teksti.trimmed().isEmpty())
        return QStringLiteral("Maksumuistutusajo on jo käynnissä toisella työasemalla. Odota, että se päättyy.");
    const QStringList rivit = teksti.split(u'\n');
    const QDateTime alku = QDateTime::fromString(rivit.value(2).trimmed(), Qt::ISODate);
    const QString alkanut = alku.isValid() ? VareZevYht2::pvmTekstina(alku.date()) + QStringLiteral(" klo ") +
                                                 alku.time().toString(QStringLiteral("H.mm"))
                                           : QStringLiteral("?");
    return QStringLiteral("Maksumuistutusajo on jo käynnissä (%1, %2, alkanut %3). Odota, että se päättyy.")
        .arg(rivit.value(0).trimmed(), rivit.value(1).trimmed(), alkanut);
}

}  // namespace

QString Karhuvaraus::tiedosto(const QString &tietokanta)
{
    const QFileInfo info(tietokanta);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".karhuajo");
}

std::optional<Karhuvaraus> Karhuvaraus::varaa(const QString &tietokanta)
{
    const QString polku = tiedosto(tietokanta);
    const QByteArray nimi = QFile::encodeName(polku);
    for (;;) {
        const int kuvaaja = ::open(nimi.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (kuvaaja < 0)
            platform::text::throwFileError(errno, polku);
        Karhuvaraus varaus(kuvaaja, polku);
        const bool lukittu = lukitse(kuvaaja);
        // A run that ended meanwhile removed the file it held: the lock must be on the file of
        // that name, else it is taken again on the new one.
        struct stat pidetty {}, nimetty {};
        if (lukittu && (::fstat(kuvaaja, &pidetty) != 0 || ::stat(nimi.constData(), &nimetty) != 0 ||
                        pidetty.st_ino != nimetty.st_ino || pidetty.st_dev != nimetty.st_dev))
            continue;
        return varaa(std::move(varaus), lukittu);
    }
}

std::optional<Karhuvaraus> Karhuvaraus::varaa(Karhuvaraus &&varaus, bool lukittu)
{
    const int kuvaaja = varaus.m_kuvaaja;
    const QString &polku = varaus.m_polku;
    if (!lukittu) {
        // Another run holds it; its text may be a moment behind its lock.
        QString teksti = lue(kuvaaja);
        for (int i = 0; i < 50 && teksti.isEmpty(); ++i) {
            QThread::msleep(10);
            teksti = lue(kuvaaja);
        }
        platform::forms::setMousePointer(platform::forms::vbDefault);
        platform::forms::MsgBox(kaynnissa(teksti), platform::forms::vbExclamation, kOtsikko);
        return std::nullopt;
    }
    if (const QString jaanyt = lue(kuvaaja); !jaanyt.trimmed().isEmpty()) {
        // A run killed on its way: no one holds its claim any more, and the user decides.
        platform::forms::setMousePointer(platform::forms::vbDefault);
        if (platform::forms::MsgBox(kaynnissa(jaanyt) + QStringLiteral("\nJatketaanko silti?"),
                                    platform::forms::vbYesNo + platform::forms::vbQuestion +
                                        platform::forms::vbDefaultButton2,
                                    kOtsikko) != platform::forms::vbYes)
            return std::nullopt;
    }
    const QByteArray oma = (platform::shell::hostName() + u'\n' + platform::shell::loginName() + u'\n' +
                            VareZevYht2::nykyhetki().toString(Qt::ISODate) + u'\n')
                               .toUtf8();
    if (::ftruncate(kuvaaja, 0) != 0 || ::pwrite(kuvaaja, oma.constData(), size_t(oma.size()), 0) != oma.size() ||
        ::fsync(kuvaaja) != 0)
        platform::text::throwFileError(errno, polku);
    varaus.m_oma = true;
    return std::move(varaus);
}

Karhuvaraus::Karhuvaraus(Karhuvaraus &&toinen) noexcept
    : m_kuvaaja(toinen.m_kuvaaja), m_polku(std::move(toinen.m_polku)), m_oma(toinen.m_oma)
{
    toinen.m_kuvaaja = -1;
    toinen.m_oma = false;
}

Karhuvaraus::~Karhuvaraus()
{
    if (m_kuvaaja < 0)
        return;
    // The claim's file goes while its lock is still held; closing lets the lock go. A claim refused
    // leaves the other run's alone.
    if (m_oma) {
        static_cast<void>(::ftruncate(m_kuvaaja, 0));
        ::unlink(QFile::encodeName(m_polku).constData());
    }
    ::close(m_kuvaaja);
}

}  // namespace Karhue1Kirje
