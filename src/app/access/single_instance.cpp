/*
 * Keeps one copy of the program per user by listening on a Unix domain socket, whose file serves
 * as the lock. A starting copy calls lukitse, which fails when another copy answers; it can then
 * send that copy a one-line request through pyyda. In the listening copy the socket notifier calls
 * uusiYhteys, which checks the caller's user id, reads the line, acknowledges it and emits the
 * matching signal. An open listener descriptor, m_kuuntelija, is what marks the lock as held.
 */
#include "app/access/single_instance.h"

#include "platform/shell/privatefolder.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace QmvAloitus {

namespace {

const QByteArray Aktivoi = "aktivoi\n";
const QByteArray Lopeta = "lopeta\n";
const QByteArray Kuitattu = "ok\n";
// Bounds what a peer can make the reader collect; the longest request, "aktivoi\n", takes 8 bytes.
constexpr int PyynnonPituus = 32;

bool osoite(const QString &nimi, sockaddr_un &os)
{
    const QByteArray polku = QFile::encodeName(nimi);
    std::memset(&os, 0, sizeof os);
    os.sun_family = AF_UNIX;
    // The path must leave room for a closing zero, which the memset has already put there. With a
    // sun_path of 108 bytes, 107 is the longest path accepted.
    if (polku.isEmpty() || polku.size() >= int(sizeof os.sun_path))
        return false;
    std::memcpy(os.sun_path, polku.constData(), polku.size());
    return true;
}

// A connected socket to the server, or -1.
int yhdista(const QString &nimi)
{
    sockaddr_un os;
    if (!osoite(nimi, os))
        return -1;
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    if (::connect(s, reinterpret_cast<sockaddr *>(&os), sizeof os) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// Reads one line of at most PyynnonPituus bytes, waiting at most odotusMs for each part.
QByteArray lueRivi(int s, int odotusMs)
{
    QByteArray rivi;
    while (rivi.size() < PyynnonPituus && !rivi.endsWith('\n')) {
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, odotusMs) <= 0)
            break;
        char c;
        // Reads byte by byte, so nothing after the newline is taken. A timeout or a closed peer
        // returns the part read so far, which then matches no known line.
        const ssize_t n = ::recv(s, &c, 1, 0);
        if (n <= 0)
            break;
        rivi.append(c);
    }
    return rivi;
}

bool kirjoita(int s, const QByteArray &data)
{
    // MSG_NOSIGNAL turns a closed peer into an error return; without it SIGPIPE could end the
    // program.
    return ::send(s, data.constData(), size_t(data.size()), MSG_NOSIGNAL) == data.size();
}

}  // namespace

QString Ajolukko::oletusnimi()
{
    try {
        // For user id 1000 the file is called laskutus-1000.sock.
        return platform::shell::userPrivateFolder() + QStringLiteral("/laskutus-%1.sock").arg(::getuid());
    } catch (const std::exception &) {
        return QString();  // no private folder: no lock either
    }
}

Ajolukko::Ajolukko(QString nimi, QObject *parent) : QObject(parent), m_nimi(std::move(nimi)) {}

Ajolukko::~Ajolukko()
{
    // A copy that did not get the lock must leave the socket file alone, as it belongs to the
    // running one. The notifier goes before the descriptor it watches is closed.
    if (m_kuuntelija >= 0) {
        delete m_ilmoittaja;
        ::close(m_kuuntelija);
        ::unlink(QFile::encodeName(m_nimi).constData());
    }
}

bool Ajolukko::toinenKaynnissa() const
{
    // Connecting is the whole test. The other side reads an empty line and emits nothing. The
    // object's own listener would answer too, which is why lukitse looks at m_kuuntelija first.
    const int s = yhdista(m_nimi);
    if (s < 0)
        return false;
    ::close(s);
    return true;
}

bool Ajolukko::lukitse()
{
    if (m_kuuntelija >= 0)
        return true;
    if (toinenKaynnissa())
        return false;
    sockaddr_un os;
    if (!osoite(m_nimi, os))
        return false;
    const QByteArray polku = QFile::encodeName(m_nimi);
    // A socket file nobody answers on is left by a copy that ended abnormally.
    struct stat st;
    if (::lstat(polku.constData(), &st) == 0) {
        // Removes nothing but a socket of this user. lstat does not follow a symbolic link, so a
        // link, a plain file or another user's socket makes the lock fail instead.
        if (!S_ISSOCK(st.st_mode) || st.st_uid != ::getuid())
            return false;
        ::unlink(polku.constData());
    }
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    // The mask gives the socket file to its owner alone from the moment bind creates it. It
    // applies to the whole process, so it is put back at once.
    const mode_t vanha = ::umask(077);
    const bool sidottu = ::bind(s, reinterpret_cast<sockaddr *>(&os), sizeof os) == 0;
    ::umask(vanha);
    if (!sidottu || ::listen(s, 8) != 0) {
        ::close(s);
        return false;
    }
    m_kuuntelija = s;
    m_ilmoittaja = new QSocketNotifier(s, QSocketNotifier::Read, this);
    connect(m_ilmoittaja, &QSocketNotifier::activated, this, &Ajolukko::uusiYhteys);
    return true;
}

bool Ajolukko::lukittu() const
{
    return m_kuuntelija >= 0;
}

void Ajolukko::uusiYhteys()
{
    const int s = ::accept4(m_kuuntelija, nullptr, nullptr, SOCK_CLOEXEC);
    if (s < 0)
        return;
    // Only this user's processes may ask anything.
    ucred tunnus{};
    socklen_t pituus = sizeof tunnus;
    if (::getsockopt(s, SOL_SOCKET, SO_PEERCRED, &tunnus, &pituus) != 0 || tunnus.uid != ::getuid()) {
        ::close(s);
        return;
    }
    const QByteArray pyynto = lueRivi(s, 1000);
    const bool tunnettu = pyynto == Aktivoi || pyynto == Lopeta;
    // The answer is sent and the connection closed before a signal is emitted, so a slot that runs
    // long or ends the program does not keep the asker waiting.
    if (tunnettu)
        kirjoita(s, Kuitattu);
    ::close(s);
    if (pyynto == Aktivoi)
        emit aktivointiPyydetty();
    else if (pyynto == Lopeta)
        emit lopetusPyydetty();
}

bool Ajolukko::pyyda(const QByteArray &pyynto, int odotusMs) const
{
    const int s = yhdista(m_nimi);
    if (s < 0)
        return false;
    // True means that the request was received, not that it has been carried out.
    const bool kuitattu = kirjoita(s, pyynto) && lueRivi(s, odotusMs) == Kuitattu;
    ::close(s);
    return kuitattu;
}

bool Ajolukko::pyydaAktivointi(int odotusMs) const
{
    return pyyda(Aktivoi, odotusMs);
}

bool Ajolukko::pyydaLopetus(int odotusMs) const
{
    return pyyda(Lopeta, odotusMs);
}

}  // namespace QmvAloitus
