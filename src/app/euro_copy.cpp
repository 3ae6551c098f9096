/*
 * Copies a company's billing folder to a new folder under the root path and turns its mark amounts
 * into euros. KopioiEuroiksiKysyen asks the questions and passes the chosen name to
 * KopioiEuroiksi, which claims the company, fills a hidden working folder, converts the databases
 * in it and renames it into place. Settings files are rewritten while they are copied; databases
 * are first copied and then converted, so the conversion touches the copy and not the source. File
 * names are appended straight to the folder paths, so the source path has to end with a slash.
 */
#include "app/euro_copy.h"

#include "app/frmKysyEuroHakemisto.h"
#include "company/company_claim.h"
#include "company/euro_conversion.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/in_use_refusal.h"
#include "foundation/settings_files.h"
#include "foundation/session_globals.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/dao/TableDefs.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "platform/text/textfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <optional>

namespace Module2 {

namespace {

using platform::dao::Database;

// Written to the source folder, not the copy. With its .oma ending, kopioi treats it as a settings
// file, so a second copy of the same company carries the earlier log along with its lines
// rewritten.
const QString kLoki = QStringLiteral("muunnett.oma");

// One table and its money columns. The table name is a UTF-8 literal and has to be decoded as such
// before it is looked up in the database.
struct Muunnettava {
    const char *taulu;
    QStringList sarakkeet;  // empty: every column of type Double
};

// Document tables of the same kind share a column list: the header tables use `otsikot` and the
// row tables `rivit`. A column left out here stays in marks, except in ALV-erittely, whose empty
// list takes in each Double column. The list is static because muunna keeps a pointer to it.
const QList<Muunnettava> &laskutuksenSarakkeet()
{
    static const QStringList rivit{"a-hinta", "yhteensä mk", "ale mk", "netto mk", "alv mk", "brutto mk"};
    static const QStringList otsikot{"Ale mk", "Loppusumma"};
    static const QList<Muunnettava> l{
        {"Reskontra",
         {"Kassa-mk", "Laskutettu mk", "Avoinna mk", "Viimeisin suoritus mk", "Suoritusta mk", "Ylikorkoa mk",
          "Kassa-alea mk"}},
        {"Laskuotsikot", otsikot},  {"Tuoterivit", rivit},   {"Laheteotsikot", otsikot}, {"Laheterivit", rivit},
        {"Tilausotsikot", otsikot}, {"Tilausrivit", rivit}, {"ALV-erittely", {}},
    };
    return l;
}

bool paatteella(const QString &nimi, const char *paate)
{
    return nimi.endsWith(QString::fromLatin1(paate), Qt::CaseInsensitive);
}

// Converts one database of the copy under a single transaction, committed after the last table, so
// that a failure midway does not commit some tables in euros and others in marks.
void muunnaTietokanta(const QString &polku, const QList<Muunnettava> &muunnettavat)
{
    // When set, the hook is called before the database is opened, so whatever it throws stops the
    // copy at a chosen file and sends KopioiEuroiksi to its clean-up.
    if (eurokopionKoeKoukku)
        eurokopionKoeKoukku(polku);
    auto db = Database::open(polku);
    platform::dao::WriteTransaction tx(db);
    for (const Muunnettava &m : muunnettavat) {
        const QString taulu = QString::fromUtf8(m.taulu);
        if (!db.TableDefs.Exists(taulu))
            continue;  // an older database without orders, say
        QStringList sarakkeet = m.sarakkeet;
        // The columns are read from the database itself, so the conversion follows whatever Double
        // columns this table has; columns of other types, such as texts and counters, are left
        // out.
        if (sarakkeet.isEmpty()) {
            const auto kentat = db.TableDefs[taulu].Fields;
            for (int i = 0; i < kentat.Count(); ++i) {
                if (kentat[i].type == platform::dao::dbDouble)
                    sarakkeet << kentat[i].name;
            }
        }
        MuunnaSarakkeetEuroiksi(db, taulu, sarakkeet);
    }
    tx.commit();
    db.Close();
}

// The company folder's files into `kohde`: databases by the online backup, the text settings files
// rewritten, every other file copied as it is. Subfolders are not copied.
void kopioi(const QString &lahde, const QString &kohde, const QString &uusiKansio)
{
    // `kohde` is where the files are written now, `uusiKansio` the path they will have after the
    // rename. Settings lines must get the latter, or they would point to a working folder that no
    // longer exists.
    const QFileInfoList tiedostot =
        QDir(lahde).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &tieto : tiedostot) {
        const QString nimi = tieto.fileName();
        // A journal belongs to the live source database. Beside the backed-up copy SQLite could
        // take it for unfinished work and roll it into the copy.
        if (nimi.endsWith(QLatin1String("-journal")) || platform::dao::isSuperJournalName(nimi))
            continue;
        const QString kohdeTiedosto = kohde + nimi;
        // The content is tested before the ending, so a database is backed up whatever its name
        // is. The source is opened read-only.
        if (platform::dao::isSqliteFile(tieto.filePath())) {
            Database::open(tieto.filePath(), platform::dao::OpenMode::ReadOnly).backupTo(kohdeTiedosto);
        } else if (paatteella(nimi, ".oma")) {
            // The perus flag is set for perus.oma alone, in any letter case, because that file
            // must end up with a currency line even if it had none.
            const QStringList rivit = platform::text::readLines(tieto.filePath());
            platform::text::writeLines(kohdeTiedosto,
                                       VaihdaAsetusrivit(rivit, lahde, uusiKansio,
                                                         nimi.compare(QLatin1String("perus.oma"), Qt::CaseInsensitive) == 0));
        } else if (!QFile::copy(tieto.filePath(), kohdeTiedosto)) {
            throw platform::VbError(75, QStringLiteral("Tiedostoa ") + tieto.filePath() +
                                            QStringLiteral(" ei voi kopioida kansioon ") + kohde);
        }
    }
}

// Picks the column list by file ending: .qas for billing, .wtk for products, .wak for customers. A
// file with the right ending that is not an SQLite database is left as copied.
void muunna(const QString &kohde)
{
    const QFileInfoList tiedostot = QDir(kohde).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    static const QList<Muunnettava> tuotteet{
        {"Tuotteet", {"Ostohinta", "Myyntihinta", "Myyntihinta2", "Myyntihinta3", "Myyty mk", "Ostettu mk"}}};
    static const QList<Muunnettava> asiakkaat{{"Asiakkaat", {"Ostanut mk"}}};
    const std::pair<const char *, const QList<Muunnettava> *> lajit[] = {
        {".qas", &laskutuksenSarakkeet()}, {".wtk", &tuotteet}, {".wak", &asiakkaat}};
    for (const auto &[paate, muunnettavat] : lajit) {
        for (const QFileInfo &tieto : tiedostot) {
            if (paatteella(tieto.fileName(), paate) && platform::dao::isSqliteFile(tieto.filePath()))
                muunnaTietokanta(tieto.filePath(), *muunnettavat);
        }
    }
}

// The company's name for the messages: NIMI of its basic settings, else its folder's name.
QString yrityksenNimi(const QString &kansio)
{
    const QString nimi = VareZevYht2::fe_LueIni(kansio + QStringLiteral("perus.oma"), QString(), QStringLiteral("NIMI"));
    return nimi.isEmpty() ? QDir(VareZevYht2::withoutTrailingSlash(kansio)).dirName() : nimi;
}

QString ilmanKauttaviivaa(QString kansio)
{
    return VareZevYht2::withoutTrailingSlash(kansio);
}

}  // namespace

// Keeps four letters of the folder name and adds "euro"; if that is taken, the last letter gives
// way to a digit. "Virtanen" gives "Virteuro", then "Virteur1" up to "Virteur9", so the length
// stays the same. When all ten are taken the result is empty, and the user has to think of a name.
QString EhdotaEurohakemisto(const QString &juuri, const QString &yrityskansionNimi)
{
    QString nimi = yrityskansionNimi.left(4) + QStringLiteral("euro");
    for (int laskuri = 1; QFileInfo::exists(VareZevYht2::foundPath(juuri + nimi)); ++laskuri) {
        if (laskuri > 9)
            return QString();
        nimi.chop(1);
        nimi += QString::number(laskuri);
    }
    return nimi;
}

// Rewrites settings lines for the copy. The path is replaced first and on its own; after that a
// line gets at most one of the currency changes, the first that fits.
QStringList VaihdaAsetusrivit(const QStringList &rivit, const QString &lahde, const QString &kohde, bool perus)
{
    static const QString kPenni = QStringLiteral("PENNINPYÖRISTYS = ");
    static const QString kRaha = QStringLiteral("RAHAYKSIKKÖ = ");
    QStringList tulos;
    bool rahayksikko = false;
    for (QString rivi : rivit) {
        // Only the first occurrence on a line is replaced, in any letter case. An empty `lahde`
        // would be found at position 0 of every line, hence the check that keeps `kohde` from
        // being put in front of them.
        const qsizetype kohta = rivi.indexOf(lahde, 0, Qt::CaseInsensitive);
        if (!lahde.isEmpty() && kohta >= 0)
            rivi.replace(kohta, lahde.size(), kohde);
        if (rivi.startsWith(kPenni)) {
            rivi = kPenni + u'e';
        } else if (rivi.startsWith(kRaha)) {
            rivi = kRaha + QStringLiteral("EURO");
            // Tested before the "mk" ending, so "RAHAYKSIKKÖ = mk" becomes "RAHAYKSIKKÖ = EURO"
            // and not "RAHAYKSIKKÖ = euro". An ordinary line such as "HINTA = 5 mk" becomes "HINTA
            // = 5 euro".
            rahayksikko = true;
        } else if (rivi.endsWith(QLatin1String("mk"))) {
            rivi.chop(2);
            rivi += QStringLiteral("euro");
        }
        tulos << rivi;
    }
    if (perus && !rahayksikko)
        tulos << kRaha + QStringLiteral("EURO");
    return tulos;
}

// Returns true once the copy is in place and logged. The new folder appears under its final name
// only when everything in it is converted, so an interrupted run leaves at most the hidden working
// folder.
bool KopioiEuroiksi(const QString &lahde, const QString &uusiNimi)
{
    const QString juuri = VareZevYht2::gJuurenPolku.endsWith(u'/') ? VareZevYht2::gJuurenPolku
                                                                     : VareZevYht2::gJuurenPolku + u'/';
    const QString kohde = juuri + uusiNimi + u'/';
    const QString kesken = juuri + u'.' + uusiNimi + QStringLiteral(".kesken/");
    return VareZevYht2::trap({4006, QStringLiteral("qaeuroix.bas"), QStringLiteral("KopioiEuroiksi")}, {}, false, [&] {
        // A slash would lead to a nested folder and ".." out of the root. The leading dot is also
        // kept for the working folders, such as ".Virteuro.kesken" for "Virteuro".
        if (uusiNimi.isEmpty() || uusiNimi.contains(u'/') || uusiNimi.startsWith(u'.'))
            throw platform::VbError(76, QStringLiteral("Hakemistoa ") + kohde + QStringLiteral(" ei voi luoda."));
        if (QFileInfo::exists(VareZevYht2::foundPath(juuri + uusiNimi)))
            throw platform::VbError(75, QStringLiteral("Hakemisto ") + kohde + QStringLiteral(" on jo olemassa."));
        // The company is copied as it stands at one moment: no other workstation in it meanwhile.
        std::optional<yritysvaraus::Yritysvaraus> varaus;
        try {
            // The claim lives until the end of this block, so it covers the copying, the
            // conversion, the rename and the log.
            varaus.emplace(lahde, yrityksenNimi(lahde));
        } catch (const platform::VbError &e) {
            // A company in use is told to the user and ends the copy quietly; other errors go on
            // to the handler around the block.
            if (!VareZevYht2::kerroKaytossa(e, QStringLiteral("Laskutusaineiston kopiointi euroiksi")))
                throw;
            return false;
        }
        // Remains of an earlier run must go first: QFile::copy refuses to overwrite an existing
        // file.
        QDir(kesken).removeRecursively();
        if (!QDir().mkpath(kesken))
            throw platform::VbError(76, QStringLiteral("Hakemistoa ") + kesken + QStringLiteral(" ei voi luoda."));
        try {
            kopioi(lahde, kesken, kohde);
            muunna(kesken);
            // Both folders lie directly under the root, so this is a change of name and not
            // another copy.
            if (!QDir().rename(VareZevYht2::withoutTrailingSlash(kesken), VareZevYht2::withoutTrailingSlash(kohde)))
                throw platform::VbError(75, QStringLiteral("Hakemistoa ") + kohde + QStringLiteral(" ei voi luoda."));
        } catch (...) {
            QDir(kesken).removeRecursively();
            throw;
        }
        // Logged after the rename, so the state "valmis" is never written for a copy that failed.
        const QString loki = lahde + kLoki;
        const QDateTime nyt = VareZevYht2::nykyhetki();
        const std::pair<const char *, QString> avaimet[] = {
            {"TÄMÄON", QStringLiteral("EUROMUUNNOSLOKI")},
            {"LÄHDEHAKEMISTO", lahde},
            {"KOHDEHAKEMISTO", ilmanKauttaviivaa(kohde)},
            {"PÄIVÄMÄÄRÄ", nyt.date().toString(QStringLiteral("d.M.yyyy"))},
            {"KELLO", nyt.time().toString(QStringLiteral("H:mm:ss"))},
            {"TILA", QStringLiteral("valmis")},
        };
        for (const auto &[avain, arvo] : avaimet)
            VareZevYht2::se_IniKirjoita(loki, QString(), QString::fromUtf8(avain), arvo);
        return true;
    });
}

bool KopioiEuroiksiKysyen(QWidget *parent, const QString &lahde, const QString &yrityksenNimi)
{
    using namespace platform::forms;
    // Asks twice, before and after the folder name is chosen; a no to either, or a cancelled
    // dialog, returns false before anything is created.
    if (MsgBox(QStringLiteral("Huomautus!\nJotta laskutusaineiston voi kopioida euroiksi\n(1) alkuperäisen aineiston "
                              "tulee olla markoissa\n(2) samalla istunnolla ei saa olla käyty\n    muokkaamassa "
                              "laskutusaineistoa\n    (tarvittaessa sulje laskutusohjelma ja\n    käynnistä se "
                              "uudelleen)\nKopioidaanko laskutusaineisto nyt euroiksi?"),
               vbInformation + vbYesNo, QStringLiteral("Laskutusaineiston kopiointi euroiksi")) != vbYes)
        return false;
    QString juuri = VareZevYht2::gJuurenPolku;
    if (!juuri.endsWith(u'/'))
        juuri += u'/';
    const QString kansionNimi = QDir(ilmanKauttaviivaa(lahde)).dirName();
    frmKysyEuroHakemisto kysely(juuri, EhdotaEurohakemisto(juuri, kansionNimi), parent);
    showModal(kysely);
    if (QmvAloitus::gPeruutettu)
        return false;
    // An empty or unsuitable name is not stopped here; KopioiEuroiksi checks it before it touches
    // the disk.
    const QString nimi = kysely.txtEuroHakemisto->text().trimmed();
    const QString kohde = juuri + nimi;
    if (MsgBox(QStringLiteral("Muunnetaan euroiksi yrityksen \n") + yrityksenNimi +
                   QStringLiteral(" laskutusaineisto.\n\nKopioidaan hakemiston \n") + ilmanKauttaviivaa(lahde) +
                   QStringLiteral("\naineisto hakemistoon\n") + kohde + QStringLiteral("\n ja muunnetaan se euroiksi."),
               vbQuestion + vbYesNo, QStringLiteral("Muunnetaan laskutusaineisto euroiksi")) != vbYes)
        return false;
    bool valmis = false;
    {
        // The inner block ends the hourglass before the closing message is shown.
        HourGlass kello;
        valmis = KopioiEuroiksi(lahde, nimi);
    }
    if (valmis)
        MsgBox(QStringLiteral("Muunnettu!"), vbExclamation, QStringLiteral("Laskutusaineiston muuntaminen euroiksi"));
    return valmis;
}

}  // namespace Module2
