/*
 * Collects the company folders under one root, sorts them, and puts them into a temporary database
 * where they can be searched. yritykset() reads each folder through lueYritys() and orders the
 * rows with ennen(); luoLuettelotietokanta() makes a locked database file, which lisaaRivit()
 * fills. osumat() then answers a search with folder names, and seuraavaOsuma() turns those into
 * the next row to select. The folder, not the company name, ties a database row to a listed row.
 */
#include "app/company_list.h"

#include "app/globals.h"
#include "foundation/data_root.h"
#include "foundation/globals.h"
#include "foundation/settings_files.h"
#include "platform/core/VbError.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/JetSql.h"
#include "platform/shell/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <algorithm>
#include <dirent.h>
#include <strings.h>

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

QString asetus(const QString &hakemisto, const QString &tiedosto, const QString &avain)
{
    return VareZevYht2::fe_LueAsetus(hakemisto + u'/' + tiedosto, QString(), avain);
}

int vertaa(const QString &a, const QString &b)
{
    return platform::dao::jet::compareFinnish(a, b);
}

[[noreturn]] void eiVoiKayttaa(int numero, const QString &polku)
{
    throw VbError(numero, QStringLiteral("Tiedostoa %1 ei voi käyttää.").arg(QDir::toNativeSeparators(polku)));
}

}  // namespace

QString listattavaKansio()
{
    if (!QmvAloitus::gAsiakasyritystenHakemisto.isEmpty())
        return loppuviivalla(QmvAloitus::gAsiakasyritystenHakemisto);
    return loppuviivalla(VareZevYht2::fe_apppath());
}

// A folder without perus.oma still gives a row, with empty name and currency, so it is the caller
// who sees every folder listed.
Yritys lueYritys(const QString &hakemisto)
{
    Yritys y;
    y.hakemisto = hakemisto;
    // One listing of the folder finds both files in any letter case (the conversion mark is
    // usually missing, and looking it up alone would list the folder anyway); perus.oma is read once.
    QString perus, muunnett;
    if (DIR *kansio = ::opendir(QFile::encodeName(hakemisto).constData())) {
        while (const dirent *e = ::readdir(kansio)) {
            QString *osuma = ::strcasecmp(e->d_name, "perus.oma") == 0      ? &perus
                             : ::strcasecmp(e->d_name, "muunnett.oma") == 0 ? &muunnett
                                                                           : nullptr;
            // The exact spelling first, as the readers take it; a folder of that name is no file.
            if (!osuma || (!osuma->isEmpty() && *osuma == osuma->toLower()))
                continue;
            const QString nimi = QFile::decodeName(e->d_name);
            // Some file systems do not tell the entry type in the listing; only for those is the
            // file itself asked.
            if (e->d_type == DT_DIR || (e->d_type == DT_UNKNOWN && !QFileInfo(hakemisto + u'/' + nimi).isFile()))
                continue;
            // The first spelling found is kept until an all-lower-case one turns up: "Perus.OMA"
            // gives way to "perus.oma", after which further matches are skipped.
            if (osuma->isEmpty() || nimi == nimi.toLower())
                *osuma = nimi;
        }
        ::closedir(kansio);
    }
    if (!perus.isEmpty()) {
        const QStringList arvot = VareZevYht2::fe_LueAsetukset(
            hakemisto + u'/' + perus, {QStringLiteral("RAHAYKSIKKÖ"), QStringLiteral("NIMIYRLU"), QStringLiteral("NIMI")});
        y.rahayksikko = arvot.at(0);
        // The values come in the order of the keys asked, so NIMIYRLU wins and NIMI serves only
        // when that is empty.
        y.nimi = arvot.at(1).isEmpty() ? arvot.at(2) : arvot.at(1);
    }
    // The mark file alone is not enough: its TILA must also have a value.
    y.muunnettu = !muunnett.isEmpty() && !asetus(hakemisto, muunnett, QStringLiteral("TILA")).isEmpty();
    return y;
}

// Strict ordering for the sort: unconverted companies come first, then name, folder and currency
// decide by Finnish comparison. The last, plain comparison separates folders that the Finnish one
// holds equal, so the order does not depend on how the file system lists them.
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
    const QDir juuri(kansio);
    QList<Yritys> rivit;
    const QStringList nimet = juuri.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &nimi : nimet) {
        if (nimi.startsWith(u'.'))
            continue;
        rivit.append(lueYritys(juuri.filePath(nimi)));
    }
    std::stable_sort(rivit.begin(), rivit.end(), ennen);
    return rivit;
}

Luettelotietokanta::Luettelotietokanta() = default;
Luettelotietokanta::~Luettelotietokanta()
{
    sulje();
}
Luettelotietokanta::Luettelotietokanta(Luettelotietokanta &&) noexcept = default;
// Its own database and lock are let go before the other's are taken over; the self-assignment test
// keeps it from closing what it is about to keep.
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

// The database is closed before the lock is released, so another copy that gets the lock does not
// meet a file still open here. Calling it again does nothing harmful, as both members are left
// empty. The file stays on disk until luoLuettelotietokanta() comes to the same name and removes
// it.
void Luettelotietokanta::sulje()
{
    if (tietokanta.isOpen())
        tietokanta.Close();
    tietokanta = platform::dao::Database();
    if (lukko)
        lukko->unlock();
    lukko.reset();
}

// Padded with zeros to four digits: 7 gives "yrlu0007.tmp".
QString luettelonNimi(int numero)
{
    return QStringLiteral("yrlu%1.tmp").arg(numero, 4, 10, QLatin1Char('0'));
}

// Tries names from 0000 upwards until one can be locked, cleared of an old file and created. The
// lock comes first, because only its holder may delete the file of that name.
Luettelotietokanta luoLuettelotietokanta(const QString &kansio)
{
    const QString paikka = loppuviivalla(kansio.isEmpty() ? platform::shell::userPrivateFolder() : kansio);
    int numero = 0;
    int uusinnat = 0;
    for (;;) {
        // Made anew on each turn, so a failed attempt drops its lock and database before the next
        // name is tried.
        Luettelotietokanta t;
        t.polku = paikka + luettelonNimi(numero);
        try {
            t.lukko = std::make_unique<QLockFile>(t.polku + QStringLiteral(".lck"));
            // Held for as long as the window shows the list; a lock left by a copy that ended
            // is taken over.
            t.lukko->setStaleLockTime(0);
            // A wait of 0 means a name in use is given up at once; the error thrown here is caught
            // below and leads to the next number.
            if (!t.lukko->tryLock(0))
                eiVoiKayttaa(err::PermissionDenied, t.polku);
            if (QFileInfo::exists(t.polku) && !QFile::remove(t.polku))
                eiVoiKayttaa(err::PathFileAccessError, t.polku);
            t.tietokanta = platform::dao::Database::create(t.polku, QString::fromLatin1(platform::dao::dbLangNordic));
            t.tietokanta.Execute(kLuettelonLuonti);
            return t;
        } catch (const VbError &e) {
            const int n = e.number();
            // These errors mean that this name is taken or blocked, so another may work. 9999 is
            // the last number that fits the four digits; after it the error goes to the caller.
            const bool seuraavaNimi = n == err::PermissionDenied || n == err::PathFileAccessError
                                      || n == platform::dao::err::DatabaseAlreadyExists;
            if (seuraavaNimi && numero < 9999) {
                ++numero;
                uusinnat = 0;
                continue;
            }
            // A temporary-file failure does not concern the name, so the same one is retried, up
            // to the limit. The count starts again from zero with each new name.
            if (n == err::CouldNotUseTemp && uusinnat < kUusintojaVirheessa3228) {
                ++uusinnat;
                continue;
            }
            throw;
        }
    }
}

// One transaction for all rows: if an insert fails, none of them remains and the error goes on to
// the caller.
void lisaaRivit(platform::dao::Database &tietokanta, const QList<Yritys> &rivit)
{
    tietokanta.BeginTrans();
    try {
        for (const Yritys &y : rivit)
            tietokanta.Execute(QStringLiteral("INSERT INTO [Yritysluettelo] ([Yrityksen nimi], Hakemisto, Rahayksikko) "
                                              "VALUES (?, ?, ?)"),
                               {y.nimi, y.hakemisto, y.rahayksikko});
        tietokanta.CommitTrans();
    } catch (...) {
        tietokanta.Rollback();
        throw;
    }
}

// Wraps the text for a "contains" search and puts LIKE's special characters in brackets so that
// they match themselves: "A*1" becomes "*A[*]1*". Empty text gives "**", which matches any text.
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

// Searches downwards from the row after nykyinen, then once more from the top. With rows a, b, c
// and hits a, c, row 0 leads to 2 and row 2 back to 0. A lone hit on the current row is found
// again by the second loop; -1 means no row matches. The order is that of the rows, not of osumat.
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
