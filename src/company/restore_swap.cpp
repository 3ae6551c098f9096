#include "company/restore_swap.h"

#include "company/company_claim.h"
#include "foundation/error_reporter.h"
#include "platform/core/VbError.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/fileerrors.h"
#include "platform/text/textfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace palautusvaihto {

namespace {

const QString kVanhat = QStringLiteral("VANHAT");
const QString kKorvataan = QStringLiteral("KORVATAAN");
const QString kUusi = QStringLiteral("UUSI");

std::function<void(int)> &sauma()
{
    static std::function<void(int)> s;
    return s;
}

// One file of the swap: its name in the company folder, and whether an old file was there.
struct Tiedosto {
    QString nimi;
    bool korvataan = false;
};

struct Lista {
    QString turvakansio;
    QList<Tiedosto> tiedostot;
};

// A name of the marker is used only when it is a plain name of a file in the folder.
bool pelkkaNimi(const QString &nimi)
{
    return !nimi.isEmpty() && nimi != u"." && nimi != u".." && !nimi.contains(u'/') && !nimi.contains(QChar(0));
}

QString kansioton(const QString &yritys)
{
    QString k = yritys;
    while (k.size() > 1 && k.endsWith(u'/'))
        k.chop(1);
    return k;
}

void synkronoi(const QString &kansio)
{
    const int fd = ::open(QFile::encodeName(kansio).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void siirra(const QString &mista, const QString &mihin)
{
    if (std::rename(QFile::encodeName(mista).constData(), QFile::encodeName(mihin).constData()) != 0)
        platform::text::throwFileError(errno, mihin);
}

void kirjoitaLista(const QString &yritys, const Lista &lista)
{
    QStringList rivit{kVanhat + QStringLiteral(" = ") + lista.turvakansio};
    for (const Tiedosto &t : lista.tiedostot)
        rivit << (t.korvataan ? kKorvataan : kUusi) + QStringLiteral(" = ") + t.nimi;
    platform::text::writeFileAtomic(merkinta(yritys), (rivit.join(u'\n') + u'\n').toUtf8());
}

// The marker's list; a line that names no plain file makes the whole marker unusable (raised).
Lista lueLista(const QString &yritys)
{
    Lista lista;
    const QString teksti = QString::fromUtf8(platform::text::readBytes(merkinta(yritys)));
    for (const QString &rivi : teksti.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype kohta = rivi.indexOf(QStringLiteral(" = "));
        const QString avain = rivi.left(kohta);
        const QString arvo = kohta < 0 ? QString() : rivi.mid(kohta + 3);
        if (kohta < 0 || !pelkkaNimi(arvo) || (avain != kVanhat && avain != kKorvataan && avain != kUusi))
            throw platform::VbError(75, QStringLiteral("Varmuuskopion palautuksen luettelo ") + merkinta(yritys)
                                            + QStringLiteral(" on vioittunut: ") + rivi);
        if (avain == kVanhat)
            lista.turvakansio = arvo;
        else
            lista.tiedostot.append({arvo, avain == kKorvataan});
    }
    if (lista.turvakansio.isEmpty())
        throw platform::VbError(75, QStringLiteral("Varmuuskopion palautuksen luettelo ") + merkinta(yritys)
                                        + QStringLiteral(" on vioittunut."));
    return lista;
}

bool on(const QString &polku)
{
    return QFileInfo(polku).isFile();
}

// The old files back where they were; a file restored in place of none is removed.
void palautaVanhat(const QString &yritys, const Lista &lista)
{
    const QString vaihto = vaihtokansio(yritys);
    const QString turva = yritys + lista.turvakansio + u'/';
    for (const Tiedosto &t : lista.tiedostot) {
        if (t.korvataan && on(turva + t.nimi))
            siirra(turva + t.nimi, yritys + t.nimi);
        else if (!t.korvataan && !on(vaihto + t.nimi) && on(yritys + t.nimi) && !QFile::remove(yritys + t.nimi))
            platform::text::throwFileError(EACCES, yritys + t.nimi);
    }
}

// The rest of the swap: each old file still in place is moved aside and the staged one renamed in.
void vieLoppuun(const QString &yritys, const Lista &lista)
{
    const QString vaihto = vaihtokansio(yritys);
    const QString turva = yritys + lista.turvakansio + u'/';
    for (const Tiedosto &t : lista.tiedostot) {
        if (!on(vaihto + t.nimi))
            continue;
        if (t.korvataan && on(yritys + t.nimi) && !on(turva + t.nimi)) {
            if (!QFileInfo(turva).isDir() && !QDir().mkpath(turva))
                platform::text::throwFileError(EACCES, turva);
            siirra(yritys + t.nimi, turva + t.nimi);
        }
        siirra(vaihto + t.nimi, yritys + t.nimi);
    }
}

// The staging folder, an empty safety folder and the marker (last) go.
void siivoa(const QString &yritys, const QString &turvakansio)
{
    QDir(vaihtokansio(yritys)).removeRecursively();
    if (!turvakansio.isEmpty())
        QDir(yritys).rmdir(turvakansio);  // only when empty
    synkronoi(kansioton(yritys));
    QFile::remove(merkinta(yritys));
    synkronoi(kansioton(yritys));
}

}  // namespace

QString vaihtokansio(const QString &yritys)
{
    return yritys + QStringLiteral(".varmuuskopion-palautus/");
}

QString merkinta(const QString &yritys)
{
    return yritys + QStringLiteral(".varmuuskopion-palautus.lista");
}

QString turvakansionNimi(const QString &yritys, const QDateTime &hetki)
{
    const QString perus = QStringLiteral("vanhat-ennen-palautusta-") + hetki.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString nimi = perus;
    for (int n = 2; QFileInfo::exists(yritys + nimi); ++n)
        nimi = perus + u'-' + QString::number(n);
    return nimi;
}

void asetaVaihtosauma(std::function<void(int)> uusi)
{
    sauma() = std::move(uusi);
}

void vaihda(const QString &yritys, const QStringList &nimet, const QString &turvakansio)
{
    const QString vaihto = vaihtokansio(yritys);
    const QString turva = yritys + turvakansio + u'/';
    Lista lista{turvakansio, {}};
    for (const QString &nimi : nimet)
        lista.tiedostot.append({nimi, on(yritys + nimi)});
    kirjoitaLista(yritys, lista);
    synkronoi(kansioton(yritys));
    if (sauma())
        sauma()(0);
    int kohta = 0;
    try {
        for (const Tiedosto &t : lista.tiedostot) {
            if (t.korvataan) {
                if (!QFileInfo(turva).isDir() && !QDir().mkpath(turva))
                    platform::text::throwFileError(EACCES, turva);
                siirra(yritys + t.nimi, turva + t.nimi);
                if (sauma())
                    sauma()(++kohta);
            }
            siirra(vaihto + t.nimi, yritys + t.nimi);
            if (sauma())
                sauma()(++kohta);
        }
    } catch (...) {
        // The company as it was: the renames made are undone; a failure in that leaves the marker
        // for the next entry into the company.
        try {
            palautaVanhat(yritys, lista);
            siivoa(yritys, turvakansio);
        } catch (...) {
        }
        throw;
    }
    siivoa(yritys, turvakansio);
}

bool jalkia(const QString &yritys)
{
    return QFileInfo::exists(merkinta(yritys)) || QFileInfo::exists(kansioton(vaihtokansio(yritys)));
}

Jalki korjaa(const QString &yritys)
{
    if (!QFileInfo::exists(merkinta(yritys))) {
        if (!QFileInfo::exists(kansioton(vaihtokansio(yritys))))
            return Jalki::Ei;
        // Cut short while the files were staged: nothing was replaced.
        siivoa(yritys, QString());
        return Jalki::Ennallaan;
    }
    const Lista lista = lueLista(yritys);
    const QString vaihto = vaihtokansio(yritys);
    const QString turva = yritys + lista.turvakansio + u'/';
    // A file is in place when its staged one has been renamed in (and the old one is aside); one
    // neither staged nor in place is missing, and the swap cannot be finished.
    bool puuttuu = false;
    for (const Tiedosto &t : lista.tiedostot) {
        const bool paikallaan = on(yritys + t.nimi) && (!t.korvataan || on(turva + t.nimi));
        puuttuu = puuttuu || (!on(vaihto + t.nimi) && !paikallaan);
    }
    if (puuttuu) {
        palautaVanhat(yritys, lista);
        siivoa(yritys, lista.turvakansio);
        return Jalki::Ennallaan;
    }
    vieLoppuun(yritys, lista);
    siivoa(yritys, lista.turvakansio);
    return Jalki::VietiinLoppuun;
}

bool tarkistaKeskenjaanyt(const QString &yritys, const QString &nimi)
{
    using namespace platform::forms;
    const QString otsikko = QStringLiteral("Varmuuskopion palautus");
    if (!jalkia(yritys))
        return true;
    bool jatketaan = false;
    VareZevYht2::trap({213071, QStringLiteral("palautusvaihto"), QStringLiteral("tarkistaKeskenjaanyt")}, {}, [&] {
        std::optional<yritysvaraus::Yritysvaraus> varaus;
        try {
            varaus.emplace(yritys, nimi);
        } catch (const platform::VbError &e) {
            if (e.number() != 3045)
                throw;
            // Another workstation is in the company: perhaps restoring it right now.
            MsgBox(QStringLiteral("Yrityksen ") + nimi
                       + QStringLiteral(" varmuuskopion palautus on kesken tai toinen työasema käyttää yritystä. "
                                        "Yritä hetken kuluttua uudelleen.\n\n")
                       + e.description(),
                   vbExclamation, otsikko);
            return;
        }
        Jalki jalki = Jalki::Ei;
        try {
            jalki = korjaa(yritys);
        } catch (const platform::VbError &e) {
            // A marker that cannot be read or a file that cannot be renamed is the folder's trouble,
            // not the program's: the user is told what to put right, and the company stays closed.
            MsgBox(QStringLiteral("Yrityksen ") + nimi
                       + QStringLiteral(" keskeytynyttä varmuuskopion palautusta ei voitu viedä loppuun eikä perua, "
                                        "joten yritystä ei avattu.\n\n")
                       + e.description() + QStringLiteral("\n\nYrityksen kansio on ") + kansioton(yritys)
                       + QStringLiteral(". Tarkista, että kansioon ja sen tiedostoihin voi kirjoittaa, ja yritä sitten "
                                        "uudelleen. Jos ilmoitus toistuu, siirrä kansion alikansiosta "
                                        ".varmuuskopion-palautus palautetut tiedostot yrityksen kansioon (tai alikansiosta "
                                        "vanhat-ennen-palautusta-… vanhat tiedostot takaisin) ja poista tiedosto "
                                        ".varmuuskopion-palautus.lista."),
                   vbExclamation, otsikko);
            return;
        }
        const QString alku = QStringLiteral("Varmuuskopion palautus keskeytyi yrityksessä ") + nimi;
        if (jalki == Jalki::VietiinLoppuun)
            MsgBox(alku + QStringLiteral("; palautus vietiin loppuun. Yritys on nyt sellainen kuin varmuuskopiossa."),
                   vbInformation, otsikko);
        else if (jalki == Jalki::Ennallaan)
            MsgBox(alku + QStringLiteral("; yritys on ennallaan. Varmuuskopiota ei palautettu."), vbInformation, otsikko);
        jatketaan = true;
    });
    return jatketaan;
}

}  // namespace palautusvaihto
