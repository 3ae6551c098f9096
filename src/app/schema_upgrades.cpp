/*
 * Recognises databases of older layouts by their tables' last fields and field counts, and brings
 * them to the current layout. The invoicing database and the oldest customer registers are
 * rebuilt: a work file is created in the company folder, filled table by table, checked, and only
 * then written over the old database. Registers that lack just one field get it appended in place,
 * and missing search indexes are added on a connection of their own once the layout is settled.
 * The company folder and the invoicing database's path come from the session globals, which must
 * be set before the upgrades run.
 */
#include "app/schema_upgrades.h"

#include "foundation/session_globals.h"
#include "app/program_end.h"
#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "documents/saving/save_database.h"
#include "orders/order_tables.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "registers/register_databases.h"

#include <optional>

namespace KoMuokkaa {

namespace {

using platform::dao::Database;

const QString kModuuli = QStringLiteral("KoMuokkaa");

// A database held by another workstation (the busy timeout ran out).
constexpr int TiedostoLukittu = 3260;

// What a table's layout is recognised by. Appending a field changes both values: 46 fields ending
// in "Muistio5" become 47 ending in "eLaskuVaiSuoramaksu", so an upgraded table no longer matches
// its old layout and is not changed twice.
struct Rakenne {
    int kentat = 0;
    QString viimeinen;
};

// A missing table gives nullopt, which callers can tell from a table without fields (0 and an
// empty name).
std::optional<Rakenne> rakenne(const Database &db, const QString &taulu)
{
    if (!db.TableDefs.Exists(taulu))
        return std::nullopt;
    const auto def = db.TableDefs[taulu];
    const int n = def.Fields.Count();
    return Rakenne{n, n > 0 ? def.Fields[n - 1].name : QString()};
}

// Both the count and the last name must match, the name with its exact case. A missing table
// matches no layout.
bool onRakenne(const std::optional<Rakenne> &r, int kentat, const QString &viimeinen)
{
    return r && r->kentat == kentat && r->viimeinen == viimeinen;
}

// Ignores the number of fields, for tables whose last field alone marks the old layout.
bool paattyy(const std::optional<Rakenne> &r, const QString &viimeinen)
{
    return r && r->viimeinen == viimeinen;
}

int riveja(Database &db, const QString &taulu)
{
    // The brackets let names with a hyphen through, such as ALV-erittely.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS Maara FROM [") + taulu + u']',
                               platform::dao::dbOpenSnapshot);
    const int n = rs.Fields[0].Value().toInt();
    rs.Close();
    return n;
}

// The clause that makes a query read its table from another database file. It starts with a blank
// because it is joined straight to the table name, and an apostrophe in the path is doubled so
// that it does not end the quoted text: it's.db becomes IN 'it''s.db'.
QString toisessaTietokannassa(const QString &polku)
{
    QString p = polku;
    p.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral(" IN '") + p + u'\'';
}

// Copies every row of the table of the old database into the table of the same name of the new
// one and checks that all of them arrived. Throws on failure.
void kopioiTaulu(Database &uusi, const QString &vanhaPolku, const QString &taulu)
{
    uusi.Execute(QStringLiteral("INSERT INTO [") + taulu + QStringLiteral("] SELECT * FROM [") + taulu + u']'
                 + toisessaTietokannassa(vanhaPolku));
    auto vanha = Database::open(vanhaPolku, platform::dao::OpenMode::ReadOnly);
    const int odotettu = riveja(vanha, taulu);
    vanha.Close();
    // Counts all rows of the new table, so the table must be empty before the copy and be copied
    // only once. With 120 old rows and 118 new ones the copy fails even though the query itself
    // raised no error.
    const int saatu = riveja(uusi, taulu);
    if (saatu != odotettu)
        throw platform::VbError(platform::dao::err::Reserved,
                                QStringLiteral("%1 riviä %2:sta kopioitui").arg(saatu).arg(odotettu));
}

// `taulu` is filled only while a table is being copied, so the message blames a table just when
// its copy failed. `syy` is the error's text and number.
struct Epaonnistuminen {
    QString taulu;
    QString syy;
};

// `mika` must be in the genitive ("Laskutustietokannan"), as the sentence goes on with the path
// and "päivittäminen".
void kerroEpaonnistumisesta(const QString &mika, const QString &polku, const Epaonnistuminen &e)
{
    QString teksti = mika + u' ' + polku + QStringLiteral(" päivittäminen uuteen muotoon ei onnistunut");
    if (!e.taulu.isEmpty())
        teksti += QStringLiteral(": taulun ") + e.taulu + QStringLiteral(" rivejä ei saatu kopioitua kokonaan");
    teksti += QStringLiteral(".\n");
    if (!e.syy.isEmpty())
        teksti += QStringLiteral("Syy: ") + e.syy + u'\n';
    teksti += QStringLiteral("\nTiedosto on jätetty ennalleen, eikä siihen ole tehty muutoksia.\n"
                             "Päivitystä yritetään uudelleen, kun tiedosto avataan seuraavan kerran. "
                             "Jos ongelma toistuu, ota yhteyttä tukeen.");
    platform::forms::MsgBox(teksti, platform::forms::vbExclamation,
                            QStringLiteral("TIETOKANNAN PÄIVITYS EI ONNISTUNUT"));
}

// `syy`, when given, names the file held on a paragraph of its own.
void paivitysEstetty(const QString &syy = QString())
{
    platform::forms::MsgBox(
        QStringLiteral("Kenttien lisääminen vaatii tietokoneen uudelleenkäynnistämisen.\n"
                       "Verkkokäytössä myös muiden laskutustietokantaa käyttävien tietokoneiden uudelleenkäynnistämisen.\n"
                       " Käynnistä tietokone uudestaan ja käynnistä sitten laskutus.\n"
                       " Suosittelemme myös varmuuskopion tekemistä aineistosta ennen laskutusohjelman "
                       "uudelleenkäynnistystä.")
            + (syy.isEmpty() ? QString() : QStringLiteral("\n\n") + syy),
        platform::forms::vbOKOnly, QStringLiteral("TIETOKANNAN PÄIVITYS ESTETTY"));
}

// True when no other workstation or program holds the database.
bool vapaana(const QString &polku)
{
    try {
        auto db = Database::open(polku, platform::dao::OpenMode::Exclusive);
        // Asks for the write lock at once instead of at the first write; the rollback then leaves
        // the database unchanged. The answer holds only for this moment, since the lock is given
        // up again before returning.
        db.BeginImmediate();
        db.Rollback();
        db.Close();
        return true;
    } catch (const platform::VbError &e) {
        // Only these two errors mean that somebody else holds the file. Any other goes on to the
        // caller, so a different failure is not reported as a busy database.
        if (e.number() == platform::dao::err::FileInUse || e.number() == TiedostoLukittu)
            return false;
        throw;
    }
}

// Rebuilds a 13-field customer register; false (the user told) when the old register stays.
bool rakennaAsiakaskortisto(const QString &polku, bool maksuehdotVanhassa)
{
    // The folder is joined without a separator, so gTyoHakemisto must end in one. A work file left
    // by an interrupted run is deleted first; if that fails, the upgrade stops before the old
    // register is touched.
    const QString tyotiedosto = QmvAloitus::gTyoHakemisto + QStringLiteral("~liskent.tmp");
    Epaonnistuminen virhe;
    try {
        if (QFileInfo::exists(tyotiedosto) && !VareZevYht2::fe_PoistaTiedosto(tyotiedosto, 1))
            throw platform::VbError(VareZevYht2::Err().number, VareZevYht2::Err().description);
        auto uusi = Database::create(tyotiedosto, QString::fromLatin1(platform::dao::dbLangNordic));
        uusi.Execute(QStringLiteral("CREATE TABLE Asiakkaat ") + KoAstuote::asiakkaidenSarakkeet());
        virhe.taulu = QStringLiteral("Asiakkaat");
        kopioiTaulu(uusi, polku, virhe.taulu);
        virhe.taulu.clear();
        // Created even when the old register has no such table, so a rebuilt register has both
        // tables, this one then empty.
        uusi.Execute(QStringLiteral("CREATE TABLE Maksuehdot ") + KoAstuote::maksuehtojenSarakkeet());
        if (maksuehdotVanhassa) {
            virhe.taulu = QStringLiteral("Maksuehdot");
            kopioiTaulu(uusi, polku, virhe.taulu);
            virhe.taulu.clear();
        }
        if (!uusi.checkIntegrity().isEmpty())
            throw platform::VbError(platform::dao::err::Corrupted, QStringLiteral("Uusi tiedosto ei ole eheä"));
        // The first write to the old register. It comes after the row counts and the integrity
        // check, so a failure in any of those leaves the register as it was.
        uusi.backupTo(polku);
        uusi.Close();
        return true;
    } catch (const platform::VbError &e) {
        virhe.syy = e.description() + QStringLiteral(" (virhe ") + QString::number(e.number()) + u')';
    }
    kerroEpaonnistumisesta(QStringLiteral("Asiakaskortiston"), polku, virhe);
    return false;
}

// The search indexes of the current layout, added once to a database made before them, in one
// transaction. Only speed hangs on them: a database held by another workstation now, or a read-only
// one, goes without them until a later opening.
void lisaaIndeksit(const QString &polku, VareZevYht2::Paikka paikka, bool (*puuttuvat)(Database &),
                   void (*luo)(Database &))
{
    VareZevYht2::trap(std::move(paikka), {platform::dao::err::FileInUse, platform::dao::err::ReadOnly, TiedostoLukittu}, [&] {
        auto db = Database::open(polku);
        // With the indexes in place the work ends here, without a write transaction. `puuttuvat`
        // and `luo` must therefore speak of the same indexes, or creation would be tried again at
        // every opening.
        if (!puuttuvat(db))
            return;
        platform::dao::WriteTransaction tx(db);
        luo(db);
        tx.commit();
    });
}

void lisaaHakuindeksit(const QString &polku)
{
    lisaaIndeksit(polku, {2225, kModuuli, QStringLiteral("LisaaKentatOtsikoihin, indeksit")},
                  LsLaskunSyotto::HakuindeksitPuuttuvat, LsLaskunSyotto::LuoHakuindeksit);
}

// A customer register's index by number (see KoAstuote::LuoNumeroindeksi).
void lisaaNumeroindeksi(const QString &polku)
{
    lisaaIndeksit(polku, {2226, kModuuli, QStringLiteral("LisaaKentatAsiakaskortistoihin, indeksi")},
                  KoAstuote::NumeroindeksiPuuttuu, KoAstuote::LuoNumeroindeksi);
}

// A product register's index by product number (see KoAstuote::LuoTuotenumeroindeksi).
void lisaaTuotenumeroindeksi(const QString &polku)
{
    lisaaIndeksit(polku, {2227, kModuuli, QStringLiteral("LisaaIndeksiTuotekortistoihin")},
                  KoAstuote::TuotenumeroindeksiPuuttuu, KoAstuote::LuoTuotenumeroindeksi);
}

// The register a setting names first (when it names one; with vainTiedosto only when it is a file),
// then every other register of the pattern in the company folder.
QStringList yrityksenKortistot(const QString &asetus, const QString &kuvio, bool vainTiedosto)
{
    QStringList kortistot;
    const QString ensimmainen = QmvAloitus::kortistonPolku(asetus);
    if (!ensimmainen.isEmpty() && (!vainTiedosto || QFileInfo(ensimmainen).isFile()))
        kortistot.append(ensimmainen);
    for (const QString &nimi : VareZevYht2::matchingNames(QmvAloitus::gTyoHakemisto, kuvio, false)) {
        const QString polku = QmvAloitus::gTyoHakemisto + nimi;
        // The setting's register is already first in the list. If the setting names a.wak and the
        // folder holds a.wak and b.wak, the result is a.wak, b.wak, and no register is handled
        // twice.
        if (polku != ensimmainen)
            kortistot.append(polku);
    }
    return kortistot;
}

}  // namespace

// The copy goes into the database's own folder, not the company folder where the work files are
// made.
QString varmuuskopionPolku(const QString &tietokanta)
{
    QString kaynnissa = VareZevYht2::fe_KaynnissaoloaikaTekstina();
    kaynnissa.replace(QLatin1Char('_'), QLatin1Char('-'));
    return QFileInfo(tietokanta).absolutePath() + u'/' + VareZevYht2::fe_NytTekstina() + u'-' + kaynnissa
           + QStringLiteral(".tmp");
}

// True means that the database can be used: it needed no rebuild, or the rebuild succeeded. False
// comes from a database in use, a work file that cannot be deleted, a failed rebuild or a trapped
// error. The first two also end the program; a failed rebuild only tells the user and leaves that
// decision to the caller.
bool LisaaKentatOtsikoihin()
{
    return VareZevYht2::trap({2223, kModuuli, QStringLiteral("LisaaKentatOtsikoihin")}, {}, false, [&] {
        const QString vanhaPolku = QmvAloitus::gLaskutustietokanta;
        bool laheteotsikot = false;
        bool tilausotsikot = false;
        {
            auto db = Database::open(vanhaPolku);
            const auto otsikot = rakenne(db, QStringLiteral("Laskuotsikot"));
            const auto rivit = rakenne(db, QStringLiteral("Tuoterivit"));
            const auto lahetteenRivit = rakenne(db, QStringLiteral("Laheterivit"));
            const auto tilauksenRivit = rakenne(db, QStringLiteral("Tilausrivit"));
            const auto alvErittely = rakenne(db, QStringLiteral("ALV-erittely"));
            const QString kpTili = QStringLiteral("kp-tili");
            // One sign is enough. Delivery and order tables that do not exist give no sign, so a
            // database without them is judged by the others.
            const bool vanha = onRakenne(otsikot, 27, QStringLiteral("Loppusumma")) || paattyy(rivit, kpTili)
                               || paattyy(lahetteenRivit, kpTili) || paattyy(tilauksenRivit, kpTili)
                               || onRakenne(alvErittely, 26, QStringLiteral("Yhteensä: brutto"));
            // Noted while the old database is open, because the new one gets delivery and order
            // tables only if the old one had their header tables.
            laheteotsikot = db.TableDefs.Exists(QStringLiteral("Laheteotsikot"));
            tilausotsikot = db.TableDefs.Exists(QStringLiteral("Tilausotsikot"));
            // Closed before going on, so that neither the index step nor the exclusive opening in
            // vapaana meets this routine's own connection.
            db.Close();
            if (!otsikot || !rivit || !alvErittely || !vanha) {
                lisaaHakuindeksit(vanhaPolku);
                return true;
            }
        }

        if (!vapaana(vanhaPolku)) {
            paivitysEstetty(QStringLiteral("Tietokanta ") + vanhaPolku
                            + QStringLiteral(" on toisen työaseman tai ohjelman käytössä."));
            // This call returns: by default it only tells the event loop to end. The return after
            // it is what keeps the upgrade from going on.
            QmvAloitus::lopetaOhjelma();
            return false;
        }
        // Taken right after the check that nobody holds the database and before the rebuild, so
        // the old layout remains beside the database once its contents are replaced.
        VareZevYht2::se_KopioiTiedosto2(vanhaPolku, varmuuskopionPolku(vanhaPolku), true);

        const QString tyotiedosto = QmvAloitus::gTyoHakemisto + QStringLiteral("~lisken2.tmp");
        if (QFileInfo::exists(tyotiedosto) && !VareZevYht2::fe_PoistaTiedosto(tyotiedosto, 1)) {
            paivitysEstetty();
            QmvAloitus::lopetaOhjelma();
            return false;
        }

        Epaonnistuminen virhe;
        try {
            // The creating functions report failure by returning false and leaving the error in
            // Err(); throwing it here brings every failure to the one catch below. They take the
            // file by path, so the work file is opened only after they have finished.
            if (!LsLaskunSyotto::LuoSaveTietokanta(tyotiedosto))
                throw platform::VbError(VareZevYht2::Err().number, VareZevYht2::Err().description);
            if (laheteotsikot && !Lahete::LuoLahetetaulut(tyotiedosto))
                throw platform::VbError(VareZevYht2::Err().number, VareZevYht2::Err().description);
            if (tilausotsikot && !Tilaus::LuoTilaustaulut(tyotiedosto))
                throw platform::VbError(VareZevYht2::Err().number, VareZevYht2::Err().description);
            auto uusi = Database::open(tyotiedosto);
            QStringList vanhanTaulut;
            {
                auto vanha = Database::open(vanhaPolku, platform::dao::OpenMode::ReadOnly);
                vanhanTaulut = vanha.TableDefs.Names();
                vanha.Close();
            }
            // Only the tables named here carry their rows over. A table added to the layout must
            // be added to this list too, or its rows would be missing from the upgraded database.
            const char *taulut[] = {"Laskuotsikot",  "Tuoterivit",  "ALV-erittely",  "Reskontra",
                                    "Laheteotsikot", "Laheterivit", "Tilausotsikot", "Tilausrivit"};
            for (const char *t : taulut) {
                const QString taulu = QString::fromUtf8(t);
                // A table missing from either database is not copied: the old ALV-erittely never is.
                if (!uusi.TableDefs.Exists(taulu)
                    || !vanhanTaulut.contains(taulu, Qt::CaseInsensitive))
                    continue;
                virhe.taulu = taulu;
                kopioiTaulu(uusi, vanhaPolku, taulu);
            }
            virhe.taulu.clear();
            if (!uusi.checkIntegrity().isEmpty())
                throw platform::VbError(platform::dao::err::Corrupted, QStringLiteral("Uusi tietokanta ei ole eheä"));
            // From here on the old database is replaced, so every check has to come before this
            // line.
            uusi.backupTo(vanhaPolku);
            uusi.Close();
            return true;
        } catch (const platform::VbError &e) {
            virhe.syy = e.description() + QStringLiteral(" (virhe ") + QString::number(e.number()) + u')';
        }
        kerroEpaonnistumisesta(QStringLiteral("Laskutustietokannan"), vanhaPolku, virhe);
        return false;
    });
}

// Each register is handled by itself: one that cannot be opened, or has no Asiakkaat table, is
// passed over and the loop goes on. The layout comes first and the index last, because a rebuild
// replaces the whole file.
void LisaaKentatAsiakaskortistoihin()
{
    VareZevYht2::trap({2222, kModuuli, QStringLiteral("LisaaKentatAsiakaskortistoihin")}, {}, [&] {
        const QStringList kortistot = yrityksenKortistot(QStringLiteral("ASIAKKAAT"), QStringLiteral("*.wak"), false);
        for (const QString &polku : kortistot) {
            // Only the setting can name such a register, since the folder search takes *.wak
            // files. Its layout is different, so it has its own upgrade.
            if (polku.right(3).compare(QLatin1String("wze"), Qt::CaseInsensitive) == 0) {
                LisaaKentatWzeKortistoon(polku);
                lisaaNumeroindeksi(polku);
                continue;
            }
            Database db;
            try {
                db = Database::open(polku);
            } catch (const platform::VbError &) {
                continue;
            }
            const auto asiakkaat = rakenne(db, QStringLiteral("Asiakkaat"));
            if (!asiakkaat) {
                db.Close();
                continue;
            }
            if (onRakenne(asiakkaat, 13, QStringLiteral("Koodirivi"))) {
                // Read before closing, as the rebuild needs to know whether there are payment
                // terms to copy. The register must be closed by then, because the rebuild writes
                // over it.
                const bool maksuehdot = db.TableDefs.Exists(QStringLiteral("Maksuehdot"));
                db.Close();
                // A register left in its old layout is left untouched.
                if (rakennaAsiakaskortisto(polku, maksuehdot))
                    lisaaNumeroindeksi(polku);
                continue;
            } else if (onRakenne(asiakkaat, 46, QStringLiteral("Muistio5"))) {
                db.TableDefs[QStringLiteral("Asiakkaat")].Fields.Append(
                    platform::dao::Field(QStringLiteral("eLaskuVaiSuoramaksu"), platform::dao::dbText, 255));
                db.Close();
            } else {
                db.Close();
            }
            lisaaNumeroindeksi(polku);
        }
    });
}

void LisaaIndeksiTuotekortistoihin()
{
    VareZevYht2::trap({2228, kModuuli, QStringLiteral("LisaaIndeksiTuotekortistoihin")}, {}, [&] {
        const QStringList kortistot = yrityksenKortistot(QStringLiteral("TUOTTEET"), QStringLiteral("*.wtk"), true);
        for (const QString &polku : kortistot) {
            // A file that is no register of ours is left alone, as it was.
            bool puuttuu = false;
            // The question is asked on a read-only connection, so a register that already has its
            // index is not opened for writing. lisaaIndeksit asks it again on its own connection.
            try {
                Database db = Database::open(polku, platform::dao::OpenMode::ReadOnly);
                puuttuu = KoAstuote::TuotenumeroindeksiPuuttuu(db);
                db.Close();
            } catch (const platform::VbError &) {
                continue;
            }
            if (puuttuu)
                lisaaTuotenumeroindeksi(polku);
        }
    });
}

// Appends the field only to the layout of exactly 51 fields ending in "Kieli". Afterwards there
// are 52 and the test fails, so repeated runs change nothing; any other layout is closed as it
// was.
void LisaaKentatWzeKortistoon(const QString &polku)
{
    VareZevYht2::trap({2224, kModuuli, QStringLiteral("LisaaKentatAsiakaskortistoihin")}, {}, [&] {
        auto db = Database::open(polku);
        if (onRakenne(rakenne(db, QStringLiteral("Asiakkaat")), 51, QStringLiteral("Kieli")))
            db.TableDefs[QStringLiteral("Asiakkaat")].Fields.Append(
                platform::dao::Field(QStringLiteral("eLaskuVaiSuoramaksu"), platform::dao::dbText, 255));
        db.Close();
    });
}

}  // namespace KoMuokkaa
