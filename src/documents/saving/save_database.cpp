/*
 * Creates a new invoicing database file with its four tables and adds search indexes to a new or
 * an existing one. The table texts come from one small SQL builder, and the indexes from the table
 * kHakuindeksit, which is compared with what the database already has. Creation runs the table
 * statements first and then the same index routine that can be called alone on an older database,
 * so both end up with the same indexes on the tables they share. Errors while creating a file go
 * through the trap and come back as false; the index routines called directly let theirs reach the
 * caller.
 */
#include "documents/saving/save_database.h"

#include "foundation/error_reporter.h"
#include "foundation/data_root.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/forms/screen.h"

namespace LsLaskunSyotto {

namespace {

const QString kModuuli = QStringLiteral("LsLaskunSyotto");

// Joins the column texts as they stand, without quoting: a name with a space, hyphen or percent
// sign must bring its own brackets. For example, table T with "Istunto TEXT (255)" and "[Ale %]
// DOUBLE" gives CREATE TABLE T (Istunto TEXT (255), [Ale %] DOUBLE). The texts are read as UTF-8
// because the column names contain Finnish letters.
QString createTable(const QString &table, std::initializer_list<const char *> columns)
{
    QStringList parts;
    for (const char *c : columns)
        parts.append(QString::fromUtf8(c));
    return QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + parts.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

// One row per document. Laskunnumero is text, so a receipt number such as 12K can be stored; dates
// are text too, and only the discounts and the final sum are numeric.
QString laskuotsikot()
{
    return createTable(QStringLiteral("Laskuotsikot"),
                       {"Istunto TEXT (255)", "Laskuntunniste TEXT (255)", "Laskunnumero TEXT (255)",
                        "Päivämäärä TEXT (255)", "Asiakasnumero TEXT (255)", "Laskutusnimi TEXT (255)",
                        "Laskutuslisänimi TEXT (255)", "Laskutusosoite TEXT (255)", "Laskutuspaikka TEXT (255)",
                        "Laskutuspuhelin TEXT (255)", "Toimitusasno TEXT (255)", "Toimitusnimi TEXT (255)",
                        "Toimituslisänimi TEXT (255)", "Toimitusosoite TEXT (255)", "Toimituspaikka TEXT (255)",
                        "Toimituspuhelin TEXT (255)", "Maksuehto TEXT (255)", "Eräpäivä TEXT (255)",
                        "Viitenumero TEXT (255)", "Huomautusaika TEXT (255)", "Viivekorko TEXT (255)",
                        "Viitteenne TEXT (255)", "Viitteemme TEXT (255)", "Toimitus TEXT (255)", "[Ale %] DOUBLE",
                        "[Ale mk] DOUBLE", "Loppusumma DOUBLE", "Lisätieto1 TEXT (255)", "Lisätieto2 TEXT (255)",
                        "Lisätieto3 TEXT (255)", "Lisätieto4 TEXT (255)", "Lisätieto5 TEXT (255)",
                        "Lisätieto6 TEXT (255)"});
}

// The rows of a document, tied to its header by Laskuntunniste. The number, date and customer are
// repeated on each row. The definition declares no foreign key, so code that replaces or deletes a
// header must handle its rows itself.
QString tuoterivit()
{
    return createTable(QStringLiteral("Tuoterivit"),
                       {"Istunto TEXT (255)", "Laskuntunniste TEXT (255)", "Laskunnumero TEXT (255)",
                        "Päivämäärä TEXT (255)", "Asiakasnumero TEXT (255)", "Tuotenumero TEXT (255)",
                        "Tuoteryhmä TEXT (255)", "Nimike TEXT (255)", "Määrä DOUBLE", "Yksikkö TEXT (255)",
                        "[a-hinta] DOUBLE", "[yhteensä mk] DOUBLE", "[ale %] DOUBLE", "[ale mk] DOUBLE",
                        "[netto mk] DOUBLE", "[alv %] DOUBLE", "[alv mk] DOUBLE", "[brutto mk] DOUBLE",
                        "[kp-tili] TEXT (255)", "[Järjestys] TEXT (255)"});
}

// The name needs brackets in SQL because of its hyphen and space; kHakuindeksit holds it without
// them, since there it is looked up as a plain name in TableDefs.
QString alvErittelyUusi()
{
    return createTable(QStringLiteral("[ALV-erittely uusi]"),
                       {"Laskuntunniste TEXT (255)", "Lsno TEXT (255)", "LsPvm TEXT (255)", "Asno TEXT (255)",
                        "alvPros DOUBLE", "Peruste DOUBLE", "Vero DOUBLE", "Verollinen DOUBLE"});
}

// Ledger entries, with an id of their own (Reskontratunniste) beside the invoice's Laskuntunniste.
// Neither is declared unique here, so keeping ids distinct is up to the code that allocates them.
QString reskontra()
{
    return createTable(QStringLiteral("Reskontra"),
                       {"Istunto TEXT (255)", "Laskuntunniste TEXT (255)", "Reskontratunniste TEXT (255)",
                        "Tila TEXT (255)", "Asiakasnumero TEXT (255)", "[Suorituksen istunto] TEXT (255)",
                        "Laskunnumero TEXT (255)", "Viitenumero TEXT (255)", "[Laskun pvm] TEXT (255)",
                        "[Laskun tositenumero] TEXT (255)", "[Kassa-ale pvm] TEXT (255)", "[Kassa-mk] DOUBLE",
                        "Eräpäivä TEXT (255)", "[Laskutettu mk] DOUBLE", "[Avoinna mk] DOUBLE",
                        "[Viimeisin suoritus numero] TEXT (255)", "[Viimeisin suorituspäivä] TEXT (255)",
                        "[Viimeisin suoritus mk] DOUBLE", "Pankkitili TEXT (255)", "[Suoritusta mk] DOUBLE",
                        "[Ylikorkoa mk] DOUBLE", "Korkotili TEXT (255)", "[Kassa-alea mk] DOUBLE",
                        "[Kassa-ale tili] TEXT (255)", "[Suorituksen tositenumero] TEXT (255)",
                        "[Monesko karhu] TEXT (255)", "Karhupäivä TEXT (255)", "Trattapäivä TEXT (255)",
                        "Protestoitu TEXT (255)", "[Vapaa teksti] TEXT (255)", "[Asiakkaan nimi] TEXT (255)",
                        "[Asiakkaan lisänimi] TEXT (255)", "[Asiakkaan osoite] TEXT (255)",
                        "[Asiakkaan paikka] TEXT (255)", "[Asiakkaan puhelin] TEXT (255)", "Korkolasku TEXT (255)",
                        "[Korkolaskutettu pvm] TEXT (255)", "[Korkolasku numero] TEXT (255)",
                        "Korkoprosentti TEXT (255)"});
}


}  // namespace

namespace {

// Describes one index to look for or make. The name is what tells whether the index exists, so two
// indexes on the same field, one on the text and one on the value, must have different names.
struct Hakuindeksi {
    const char *taulu, *kentta, *nimi;
    bool arvona;  // on the field's value as Val reads it, else on the field as stored
};

// The number as stored, under the column's own Finnish comparison (the "already in use" question);
// its value (the gap question, the free number, the largest number); a document's rows in each
// table by its id (replacing, deleting, the correction guard); the ids' values (the largest id in
// use, asked again after another workstation has saved); a delivery note's header and rows by its id
// (a collective run reads, compares and deletes each note it invoices).
const Hakuindeksi kHakuindeksit[] = {
    {"Laskuotsikot", "Laskunnumero", "Laskunnumero", false},
    {"Laskuotsikot", "Laskunnumero", "Laskunnumeron arvo", true},
    {"Laskuotsikot", "Laskuntunniste", "Laskuntunniste", false},
    {"Tuoterivit", "Laskuntunniste", "Laskuntunniste", false},
    {"ALV-erittely uusi", "Laskuntunniste", "Laskuntunniste", false},
    {"Reskontra", "Laskuntunniste", "Laskuntunniste", false},
    {"Laskuotsikot", "Laskuntunniste", "Laskuntunnisteen arvo", true},
    {"Tuoterivit", "Laskuntunniste", "Laskuntunnisteen arvo", true},
    {"ALV-erittely uusi", "Laskuntunniste", "Laskuntunnisteen arvo", true},
    {"Reskontra", "Laskuntunniste", "Laskuntunnisteen arvo", true},
    {"Reskontra", "Reskontratunniste", "Reskontratunnisteen arvo", true},
    {"Laheteotsikot", "Laskuntunniste", "Laskuntunniste", false},
    {"Laheterivit", "Laskuntunniste", "Laskuntunniste", false},
};

// The indexes of kHakuindeksit whose table and field the database has and that are not made yet.
QList<const Hakuindeksi *> puuttuvatHakuindeksit(platform::dao::Database &db)
{
    QList<const Hakuindeksi *> tulos;
    for (const Hakuindeksi &i : kHakuindeksit) {
        const QString taulu = QString::fromUtf8(i.taulu);
        // The tests run left to right, so the fields and indexes are looked up only in a table
        // known to exist. A table or field the database lacks is passed over without an error. The
        // pointers collected stay valid because the array is static.
        if (db.TableDefs.Exists(taulu) && db.TableDefs[taulu].Fields.Exists(QString::fromUtf8(i.kentta)) &&
            !db.TableDefs[taulu].Indexes.Exists(QString::fromUtf8(i.nimi)))
            tulos << &i;
    }
    return tulos;
}

}  // namespace

// Works from the same list as LuoHakuindeksit and changes nothing, so false means that a call to
// that routine would have nothing to do.
bool HakuindeksitPuuttuvat(platform::dao::Database &db)
{
    return !puuttuvatHakuindeksit(db).isEmpty();
}

// Can be repeated: indexes already present are left out of the list, and the list is complete
// before the first index is made, so the additions do not disturb the loop.
void LuoHakuindeksit(platform::dao::Database &db)
{
    for (const Hakuindeksi *i : puuttuvatHakuindeksit(db)) {
        const QString taulu = QString::fromUtf8(i->taulu), kentta = QString::fromUtf8(i->kentta);
        const QString nimi = QString::fromUtf8(i->nimi);
        // A value index sees 12 and 12K as the same 12, while the index on the stored text keeps
        // them apart; hence Laskunnumero has one of each.
        if (i->arvona)
            db.CreateValIndex(taulu, kentta, nimi);
        else
            db.TableDefs[taulu].Indexes.Append({nimi, {kentta}});
    }
}

// The shared body of the two public routines below, which differ only in the build mode. It
// returns true once the file is complete and false after an error the trap has handled.
static bool luoSaveTietokanta(const QString &polku, platform::dao::BuildMode tapa)
{
    return VareZevYht2::trap({4205, kModuuli, QStringLiteral("LuoSaveTietokanta")}, {}, false, [&] {
        try {
            // Built aside and renamed into place: a failure leaves no half-made database.
            platform::dao::buildDatabaseFile(polku, [](platform::dao::Database &db) {
                for (const QString &sql : {laskuotsikot(), tuoterivit(), alvErittelyUusi(), reskontra()})
                    db.Execute(sql);
                // Must follow the table statements: a missing table is skipped silently, so run
                // earlier it would make no index at all. Of the 13 entries a new file gets 11, as
                // it has no Laheteotsikot or Laheterivit.
                LuoHakuindeksit(db);
            }, tapa);
        } catch (...) {
            // The pointer goes back to normal before the error travels on. The rethrow is needed:
            // without it the trap would not see the failure and could not turn it into false.
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
        return true;
    });
}

bool LuoSaveTietokanta(const QString &polku)
{
    return luoSaveTietokanta(polku, platform::dao::BuildMode::CreateNew);
}

// Uses the same tables, indexes and error handling as LuoSaveTietokanta, so a change to the schema
// above reaches both.
bool LuoSaveTietokantaKorvaten(const QString &polku)
{
    return luoSaveTietokanta(polku, platform::dao::BuildMode::Replace);
}

}  // namespace LsLaskunSyotto
