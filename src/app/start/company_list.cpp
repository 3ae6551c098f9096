#include "app/start/company_list.h"

#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "foundation/globals.h"
#include "foundation/settings_files.h"
#include "platform/core/VbError.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/JetSql.h"
#include "platform/shell/casepaths.h"
#include "platform/shell/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace yritysluettelo {

namespace {

using platform::VbError;
namespace err = platform::err;

const QString kLuettelonLuonti = QStringLiteral("CREATE TABLE [Yritysluettelo] ("
                                                "[Yrityksen nimi] TEXT (255), "
                                                "Hakemisto TEXT (255), "
                                                "Rahayksikko TEXT (255))");

QString loppuviivalla(QString kansio)
{
    if (!kansio.isEmpty() && !kansio.endsWith(u'/'))
        kansio += u'/';
    return kansio;
}

int vertaa(const QString &a, const QString &b)
{
    return platform::dao::jet::compareFinnish(a, b);
}

[[noreturn]] void eiVoiKayttaa(int numero, const QString &polku)
{
    throw VbError(numero, QStringLiteral("Tiedostoa %1 ei voi käyttää.").arg(QDir::toNativeSeparators(polku)));
}

// A file descriptor closed with the object; -1 when the open failed.
class Kuvaaja {
public:
    explicit Kuvaaja(int fd) : m_fd(fd) {}
    ~Kuvaaja()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Kuvaaja(const Kuvaaja &) = delete;
    Kuvaaja &operator=(const Kuvaaja &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Calls f(name, type) for each entry of an open folder but "." and "..", the type as the file
// system gives it (DT_UNKNOWN when it does not). Nothing happens when the folder is not open.
template <class F>
void kayLapi(int kansio, F &&f)
{
    if (kansio < 0)
        return;
    alignas(dirent64) char puskuri[16384];
    for (;;) {
        const ssize_t n = ::getdents64(kansio, puskuri, sizeof puskuri);
        if (n <= 0)
            return;
        for (ssize_t i = 0; i < n;) {
            const auto *e = reinterpret_cast<const dirent64 *>(puskuri + i);
            i += e->d_reclen;
            if (::strcmp(e->d_name, ".") != 0 && ::strcmp(e->d_name, "..") != 0)
                f(e->d_name, e->d_type);
        }
    }
}

// The whole file `nimi` of an open folder; empty when it cannot be read.
QByteArray lueTiedosto(int kansio, const QByteArray &nimi)
{
    // Never waits: a pipe under the name reads as empty.
    const Kuvaaja tiedosto(::openat(kansio, nimi.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (tiedosto.fd() < 0)
        return {};
    QByteArray tavut;
    char puskuri[16384];
    for (;;) {
        const ssize_t n = ::read(tiedosto.fd(), puskuri, sizeof puskuri);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {};
        if (n == 0)
            return tavut;
        tavut.append(puskuri, qsizetype(n));
    }
}

// The keys read of the settings files of a company folder.
struct Avaimet {
    VareZevYht2::SettingsKeys perus{{QStringLiteral("RAHAYKSIKKÖ"), QStringLiteral("NIMIYRLU"), QStringLiteral("NIMI")}};
    VareZevYht2::SettingsKeys muunnett{{QStringLiteral("TILA")}};
};

// The row of an open company folder (-1: the folder could not be opened, the row stays empty).
// Writes nothing shared, so that many folders can be read at once.
Yritys lueKansio(int kansio, const QString &hakemisto, const Avaimet &avaimet)
{
    Yritys y;
    y.hakemisto = hakemisto;
    // One listing of the folder finds both files in any letter case (the conversion mark is
    // usually missing, and looking it up alone would list the folder anyway): the exact spelling
    // first, else the first other one met; an entry that is a folder is no file.
    static constexpr char kPerus[] = "perus.oma";
    static constexpr char kMuunnett[] = "muunnett.oma";
    QByteArray perus, muunnett;
    kayLapi(kansio, [&](const char *nimi, unsigned char tyyppi) {
        const bool onPerus = ::strcasecmp(nimi, kPerus) == 0;
        if (!onPerus && ::strcasecmp(nimi, kMuunnett) != 0)
            return;
        const char *tarkka = onPerus ? kPerus : kMuunnett;
        QByteArray &osuma = onPerus ? perus : muunnett;
        if (osuma == tarkka || tyyppi == DT_DIR)
            return;
        struct stat tila {};
        if (tyyppi == DT_UNKNOWN && (::fstatat(kansio, nimi, &tila, 0) != 0 || !S_ISREG(tila.st_mode)))
            return;
        if (osuma.isEmpty() || ::strcmp(nimi, tarkka) == 0)
            osuma = nimi;
    });
    if (!perus.isEmpty()) {
        const QStringList arvot = avaimet.perus.values(lueTiedosto(kansio, perus));
        y.rahayksikko = arvot.at(0);
        y.nimi = arvot.at(1).isEmpty() ? arvot.at(2) : arvot.at(1);
    }
    y.muunnettu = !muunnett.isEmpty() && !avaimet.muunnett.values(lueTiedosto(kansio, muunnett)).at(0).isEmpty();
    return y;
}

// Folders per reading thread: below this many a second thread costs more than it saves.
constexpr qsizetype kKansioitaSaikeelle = 32;
constexpr int kEnintaanSaikeita = 8;

}  // namespace

// The listing of one folder and the reads of its company folders, shared by the threads that do
// them: the folder is listed once and each company folder read once, by whichever thread comes
// first (a pool thread, or the caller's when the pool is late). A helper that starts after all is
// taken finds nothing to do.
struct Yrityslukija::Tila : std::enable_shared_from_this<Yrityslukija::Tila> {
    QDir juuri;
    Avaimet avaimet;
    int juuriFd = -1;               // the listed folder, open while its folders are read
    std::atomic<bool> listausOtettu{false};
    QSemaphore listattu;            // released once the listing below is complete
    QStringList kaikki;             // every entry's name, for the case-ignoring looks
    std::vector<QByteArray> nimet;  // the company folders' names as listed
    QStringList polut;              // and their paths
    QList<Yritys> rivit;            // in listing order
    Yritys *tulokset = nullptr;     // rivit's rows, written by the readers until all are read
    std::atomic<qsizetype> seuraava{0};
    QSemaphore valmiit;
    std::mutex virheenLukko;
    std::exception_ptr virhe;

    void muistaVirhe()
    {
        const std::lock_guard<std::mutex> lukittu(virheenLukko);
        if (!virhe)
            virhe = std::current_exception();
    }

    // The work of a pool thread: the listing, unless another thread has begun it, then reads.
    void tyo()
    {
        odotaListaus();
        lue();
    }

    // Lists the folder unless another thread has begun it; then, when there are many company
    // folders, more pool threads to read them.
    void listaaJosEiAloitettu()
    {
        if (listausOtettu.exchange(true))
            return;
        try {
            listaa();
        } catch (...) {
            muistaVirhe();
            nimet.clear();
            polut.clear();
            rivit.clear();
            tulokset = nullptr;
        }
        listattu.release();
        const qsizetype n = polut.size();
        const int saikeita =
            int(std::clamp<qsizetype>(n / kKansioitaSaikeelle, 1, std::min(QThread::idealThreadCount(), kEnintaanSaikeita)));
        // The caller's thread and the first pool thread read too.
        for (int k = 2; k < saikeita; ++k)
            QThreadPool::globalInstance()->start([tila = shared_from_this()] { tila->tyo(); });
    }

    // The subfolders, links to folders included; the entry's type tells a folder without a look
    // at it where the file system gives the type.
    void listaa()
    {
        kayLapi(juuriFd, [&](const char *nimi, unsigned char tyyppi) {
            const QString nimiTekstina = QFile::decodeName(nimi);
            kaikki.append(nimiTekstina);
            if (nimi[0] == '.')
                return;
            if (tyyppi != DT_DIR) {
                struct stat tila {};
                if ((tyyppi != DT_LNK && tyyppi != DT_UNKNOWN) || ::fstatat(juuriFd, nimi, &tila, 0) != 0
                    || !S_ISDIR(tila.st_mode))
                    return;
            }
            nimet.emplace_back(nimi);
            polut.append(juuri.filePath(nimiTekstina));
        });
        rivit.resize(polut.size());
        tulokset = rivit.data();
    }

    // Reads the next unread company folder until none is left (after the listing).
    void lue()
    {
        const qsizetype n = polut.size();
        for (qsizetype i; (i = seuraava.fetch_add(1, std::memory_order_relaxed)) < n;) {
            try {
                const Kuvaaja yritys(::openat(juuriFd, nimet[size_t(i)].constData(),
                                              O_RDONLY | O_DIRECTORY | O_CLOEXEC));
                tulokset[i] = lueKansio(yritys.fd(), polut.at(i), avaimet);
            } catch (...) {
                muistaVirhe();
            }
            valmiit.release();
        }
    }

    // Waits for the listing (listing the folder in this thread when no pool thread has begun it).
    void odotaListaus()
    {
        listaaJosEiAloitettu();
        listattu.acquire();
        listattu.release();
    }

    // Waits until every company folder has been read, reading with the others meanwhile.
    void odotaRivit()
    {
        odotaListaus();
        lue();
        valmiit.acquire(int(polut.size()));
        valmiit.release(int(polut.size()));
    }

    ~Tila()
    {
        if (juuriFd >= 0)
            ::close(juuriFd);
    }
};

QString listattavaKansio()
{
    if (!QmvAloitus::gAsiakasyritystenHakemisto.isEmpty())
        return loppuviivalla(QmvAloitus::gAsiakasyritystenHakemisto);
    return loppuviivalla(VareZevYht2::fe_apppath());
}

Yritys lueYritys(const QString &hakemisto)
{
    const Kuvaaja kansio(::open(QFile::encodeName(hakemisto).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return lueKansio(kansio.fd(), hakemisto, Avaimet());
}

bool ennen(const Yritys &a, const Yritys &b)
{
    if (a.muunnettu != b.muunnettu)
        return b.muunnettu;
    if (const int c = vertaa(a.nimi, b.nimi))
        return c < 0;
    if (const int c = vertaa(a.hakemisto, b.hakemisto))
        return c < 0;
    if (const int c = vertaa(a.rahayksikko, b.rahayksikko))
        return c < 0;
    return a.hakemisto < b.hakemisto;
}

QList<Yritys> yritykset(const QString &kansio)
{
    return Yrityslukija(kansio).rivit();
}

Yrityslukija::Yrityslukija(const QString &kansio) : m_tila(std::make_shared<Tila>())
{
    m_tila->juuri = QDir(kansio);
    m_tila->juuriFd = ::open(QFile::encodeName(m_tila->juuri.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Listed and read on pool threads (they stay for the next list), so that the caller goes on.
    QThreadPool::globalInstance()->start([tila = m_tila] { tila->tyo(); });
}

Yrityslukija::~Yrityslukija()
{
    if (m_tila)
        m_tila->odotaRivit();
}

void Yrityslukija::listaus()
{
    Tila &t = *m_tila;
    t.odotaListaus();
    if (!m_listausAnnettu && t.juuriFd >= 0)
        platform::shell::ListingScope::remember(t.juuri.path(), t.kaikki);
    m_listausAnnettu = true;
}

QList<Yritys> Yrityslukija::rivit()
{
    Tila &t = *m_tila;
    listaus();
    t.odotaRivit();
    if (t.virhe)
        std::rethrow_exception(t.virhe);
    QList<Yritys> tulos = std::move(t.rivit);
    std::stable_sort(tulos.begin(), tulos.end(), ennen);
    return tulos;
}

Luettelotietokanta::Luettelotietokanta() = default;
Luettelotietokanta::~Luettelotietokanta()
{
    sulje();
}
Luettelotietokanta::Luettelotietokanta(Luettelotietokanta &&) noexcept = default;
Luettelotietokanta &Luettelotietokanta::operator=(Luettelotietokanta &&toinen) noexcept
{
    if (this != &toinen) {
        sulje();
        polku = std::move(toinen.polku);
        tietokanta = std::move(toinen.tietokanta);
        lukko = std::move(toinen.lukko);
    }
    return *this;
}

void Luettelotietokanta::sulje()
{
    if (tietokanta.isOpen())
        tietokanta.Close();
    tietokanta = platform::dao::Database();
    if (lukko)
        lukko->unlock();
    lukko.reset();
}

QString luettelonNimi(int numero)
{
    return QStringLiteral("yrlu%1.tmp").arg(numero, 4, 10, QLatin1Char('0'));
}

Luettelotietokanta luoLuettelotietokanta(const QString &kansio)
{
    const QString paikka = loppuviivalla(kansio.isEmpty() ? platform::shell::userPrivateFolder() : kansio);
    int numero = 0;
    int uusinnat = 0;
    for (;;) {
        Luettelotietokanta t;
        t.polku = paikka + luettelonNimi(numero);
        try {
            t.lukko = std::make_unique<QLockFile>(t.polku + QStringLiteral(".lck"));
            // Held for as long as the window shows the list; a lock left by a copy that ended
            // is taken over.
            t.lukko->setStaleLockTime(0);
            if (!t.lukko->tryLock(0))
                eiVoiKayttaa(err::PermissionDenied, t.polku);
            if (QFileInfo::exists(t.polku) && !QFile::remove(t.polku))
                eiVoiKayttaa(err::PathFileAccessError, t.polku);
            // Made anew from the folders every time: its writes need not wait for the disk.
            t.tietokanta = platform::dao::Database::createWorkFile(t.polku);
            t.tietokanta.Execute(kLuettelonLuonti);
            return t;
        } catch (const VbError &e) {
            const int n = e.number();
            const bool seuraavaNimi = n == err::PermissionDenied || n == err::PathFileAccessError
                                      || n == platform::dao::err::DatabaseAlreadyExists;
            if (seuraavaNimi && numero < 9999) {
                ++numero;
                uusinnat = 0;
                continue;
            }
            if (n == err::CouldNotUseTemp && uusinnat < kUusintojaVirheessa3228) {
                ++uusinnat;
                continue;
            }
            throw;
        }
    }
}

void lisaaRivit(platform::dao::Database &tietokanta, const QList<Yritys> &rivit)
{
    QList<QVariantList> arvot;
    arvot.reserve(rivit.size());
    for (const Yritys &y : rivit)
        arvot.append({y.nimi, y.hakemisto, y.rahayksikko});
    tietokanta.BeginTrans();
    try {
        tietokanta.ExecuteEach(QStringLiteral("INSERT INTO [Yritysluettelo] ([Yrityksen nimi], Hakemisto, Rahayksikko) "
                                              "VALUES (?, ?, ?)"),
                               arvot);
        tietokanta.CommitTrans();
    } catch (...) {
        tietokanta.Rollback();
        throw;
    }
}

QString sisaltaaKuvio(const QString &teksti)
{
    QString kuvio = QStringLiteral("*");
    for (const QChar c : teksti) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            kuvio += u'[' + QString(c) + u']';
        else
            kuvio += c;
    }
    return kuvio + u'*';
}

QStringList osumat(platform::dao::Database &tietokanta, const QString &teksti, bool vainNimella)
{
    const QString kuvio = sisaltaaKuvio(teksti);
    auto rs = vainNimella
                  ? tietokanta.OpenRecordset(QStringLiteral("SELECT Hakemisto FROM [Yritysluettelo] "
                                                            "WHERE [Yrityksen nimi] LIKE ?"),
                                             platform::dao::dbOpenSnapshot, {kuvio})
                  : tietokanta.OpenRecordset(QStringLiteral("SELECT Hakemisto FROM [Yritysluettelo] "
                                                            "WHERE [Yrityksen nimi] LIKE ? OR Hakemisto LIKE ?"),
                                             platform::dao::dbOpenSnapshot, {kuvio, kuvio});
    QStringList tulos;
    while (!rs.Eof()) {
        tulos.append(rs.Fields[0].Value().toString());
        rs.MoveNext();
    }
    rs.Close();
    return tulos;
}

int seuraavaOsuma(const QStringList &rivienHakemistot, const QStringList &osumat, int nykyinen)
{
    const QSet<QString> joukko(osumat.cbegin(), osumat.cend());
    const int n = int(rivienHakemistot.size());
    for (int i = std::max(nykyinen + 1, 0); i < n; ++i)
        if (joukko.contains(rivienHakemistot.at(i)))
            return i;
    for (int i = 0; i < n; ++i)
        if (joukko.contains(rivienHakemistot.at(i)))
            return i;
    return -1;
}

}  // namespace yritysluettelo
