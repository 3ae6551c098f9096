/*
 * Builds the empty database file of a new customer or product register and opens its main table
 * for the views. The column lists are kept as text and become CREATE TABLE statements; zzRajattu
 * is made from the same text as the main table, so the two have the same fields in the same order.
 * LuoUusiTietokanta picks the kind from gKortistonLaji, builds tables and index in one go, and
 * touches the shared register globals only after the file is in place. The index functions also
 * work on an existing database and do nothing when there is nothing to make.
 */
#include "registers/register_databases.h"

#include "foundation/error_reporter.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/forms/screen.h"
#include "registers/register_globals.h"

namespace KoAstuote {

namespace {

// Joins the definitions into one parenthesised list: "Koodi TEXT (255)" and "Teksti TEXT (255)"
// give "(Koodi TEXT (255), Teksti TEXT (255))". The names are read as UTF-8 because many hold ä or
// ö. Names with a space or a hyphen must come in already bracketed, as nothing is quoted here.
QString sarakkeet(std::initializer_list<const char *> columns)
{
    QStringList parts;
    for (const char *c : columns)
        parts.append(QString::fromUtf8(c));
    return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

std::function<void(platform::dao::Database &)> &luonninKoukku()
{
    // A static inside the function is made at the first call, so setting the hook does not depend
    // on the order in which the program's globals are initialised.
    static std::function<void(platform::dao::Database &)> koukku;
    return koukku;
}

QString tuotteidenSarakkeet()
{
    // Tuotenumero must stay first: the duplicate commands take the first field of the rows as the
    // register's key.
    return sarakkeet({"Tuotenumero TEXT (255)", "Tuoteryhmä TEXT (255)", "Nimike TEXT (255)", "Nimike2 TEXT (255)",
                      "Yksikkö TEXT (255)", "Ostohinta DOUBLE", "Myyntihinta DOUBLE", "Myyntihinta2 DOUBLE",
                      "Myyntihinta3 DOUBLE", "ALVkoodi DOUBLE", "Koodirivi TEXT (255)", "[Myyty kpl] DOUBLE",
                      "[Myyty mk] DOUBLE", "[Ostettu kpl] DOUBLE", "[Ostettu mk] DOUBLE", "[Varastossa kpl] DOUBLE",
                      "[Tilauspiste kpl] DOUBLE", "Toimittaja TEXT (255)", "Tilausnumero TEXT (255)",
                      "[Tulossa kpl] DOUBLE", "[Menossa kpl] DOUBLE", "[Laskuttamatta kpl] DOUBLE",
                      "Rinnakkaistuote TEXT (255)", "Hyllypaikka TEXT (255)", "Tiliöintikoodi TEXT (255)"});
}

const QString kAsiakkaat = QStringLiteral("Asiakkaat");
const QString kNumero = QStringLiteral("Numero");
const QString kTuotteet = QStringLiteral("Tuotteet");
const QString kTuotenumero = QStringLiteral("Tuotenumero");

}  // namespace

namespace {

// The index is named after its one column.
bool sarakeindeksiPuuttuu(platform::dao::Database &db, const QString &taulu, const QString &sarake)
{
    // The order of the tests matters: the table is looked up by name only after it is known to
    // exist, and its indexes only after the field is found. A missing table or field therefore
    // answers false, "nothing to make", and not an error.
    return db.TableDefs.Exists(taulu) && db.TableDefs[taulu].Fields.Exists(sarake) &&
           !db.TableDefs[taulu].Indexes.Exists(sarake);
}

void luoSarakeindeksi(platform::dao::Database &db, const QString &taulu, const QString &sarake)
{
    // Plain, not unique: a plain index on the column takes the column's declared collation.
    if (sarakeindeksiPuuttuu(db, taulu, sarake))
        db.TableDefs[taulu].Indexes.Append({sarake, {sarake}});
}

}  // namespace

bool NumeroindeksiPuuttuu(platform::dao::Database &db) { return sarakeindeksiPuuttuu(db, kAsiakkaat, kNumero); }

void LuoNumeroindeksi(platform::dao::Database &db) { luoSarakeindeksi(db, kAsiakkaat, kNumero); }

bool TuotenumeroindeksiPuuttuu(platform::dao::Database &db)
{
    return sarakeindeksiPuuttuu(db, kTuotteet, kTuotenumero);
}

void LuoTuotenumeroindeksi(platform::dao::Database &db) { luoSarakeindeksi(db, kTuotteet, kTuotenumero); }

QString asiakkaidenSarakkeet()
{
    // Nimi must stay first, as the duplicate commands read the key from the first field. zzRajattu
    // is created from this text too, so a column added here reaches both tables of a new register,
    // but no existing file.
    return sarakkeet({"Nimi TEXT (255)", "Lisänimi TEXT (255)", "Osoite TEXT (255)", "Paikka TEXT (255)",
                      "Puhelin TEXT (255)", "Numero TEXT (255)", "Maksuehto TEXT (255)", "Alennus DOUBLE",
                      "[Ostanut kpl] DOUBLE", "[Ostanut mk] DOUBLE", "Laskutusosoite TEXT (255)",
                      "Toimitusosoite TEXT (255)", "Koodirivi TEXT (255)", "Sähköposti TEXT (255)",
                      "Matkapuhelin TEXT (255)", "Voip TEXT (255)", "Fax TEXT (255)", "Kotisivut TEXT (255)",
                      "Yhteyshenkilö1 TEXT (255)", "Lisätieto1 TEXT (255)", "Yhteyshenkilö2 TEXT (255)",
                      "Lisätieto2 TEXT (255)", "Käyntiosoite TEXT (255)", "[Y-tunnus] TEXT (255)",
                      "Tilinumero TEXT (255)", "Verkkolaskuosoite TEXT (255)", "Maa TEXT (255)", "Perus TEXT (255)",
                      "Yksiköt TEXT (255)", "Ryhmä TEXT (255)", "Osasto TEXT (255)", "Selite1 TEXT (255)",
                      "Selite2 TEXT (255)", "Selite3 TEXT (255)", "Selite4 TEXT (255)", "Selite5 TEXT (255)",
                      "Selite6 TEXT (255)", "Selite7 TEXT (255)", "Selite8 TEXT (255)", "Selite9 TEXT (255)",
                      "Selite10 TEXT (255)", "Muistio1 MEMO", "Muistio2 MEMO", "Muistio3 MEMO", "Muistio4 MEMO",
                      "Muistio5 MEMO", "eLaskuVaiSuoramaksu TEXT (255)"});
}

QString maksuehtojenSarakkeet()
{
    return sarakkeet({"Koodi TEXT (255)", "Teksti TEXT (255)"});
}

void asetaLuonninKoukku(std::function<void(platform::dao::Database &)> koukku)
{
    luonninKoukku() = std::move(koukku);
}

bool LuoUusiTietokanta(const QString &polku, bool korvaa)
{
    // The false is what the caller gets when the body throws: the error is reported here and does
    // not travel further.
    return VareZevYht2::trap({5101, QStringLiteral("KoAstuote"), QStringLiteral("LuoUusiTietokanta")}, {}, false, [&] {
        try {
            const QString taulu = gKortistonOletustaulu;
            // Any kind other than "asiakas" is built as a product register.
            const bool asiakkaat = gKortistonLaji == QLatin1String("asiakas");
            // Built aside and renamed into place: a failure leaves no half-made register.
            platform::dao::buildDatabaseFile(polku, [&](platform::dao::Database &db) {
                const QString sarakkeet = asiakkaat ? asiakkaidenSarakkeet() : tuotteidenSarakkeet();
                db.Execute(QStringLiteral("CREATE TABLE [") + taulu + QStringLiteral("] ") + sarakkeet);
                db.Execute(QStringLiteral("CREATE TABLE zzRajattu ") + sarakkeet);
                if (asiakkaat) {
                    db.Execute(QStringLiteral("CREATE TABLE Maksuehdot ") + maksuehtojenSarakkeet());
                    // The terms are text codes "1" to "4", since Koodi is a TEXT column; the
                    // values go in as parameters, so a term may hold quotes or percent signs.
                    const std::pair<const char *, const char *> oletukset[] = {
                        {"1", "14 vrk netto"}, {"2", "7 vrk netto"}, {"3", "30 vrk netto"}, {"4", "7 vrk -2%, 14 vrk netto"}};
                    for (const auto &[koodi, teksti] : oletukset)
                        db.Execute(QStringLiteral("INSERT INTO Maksuehdot (Koodi, Teksti) VALUES (?, ?)"),
                                   {QString::fromUtf8(koodi), QString::fromUtf8(teksti)});
                    // Has to come after the CREATE TABLE: with the table missing the call would
                    // make no index and raise no error.
                    LuoNumeroindeksi(db);
                } else {
                    LuoTuotenumeroindeksi(db);
                }
                // Still inside the build, so a hook that throws makes the whole build fail with
                // its tables already made.
                if (luonninKoukku())
                    luonninKoukku()(db);
            }, korvaa ? platform::dao::BuildMode::Replace : platform::dao::BuildMode::CreateNew);
            // A failed build throws past this line, so the previous table name and rows stay in
            // use.
            gKortistonTaulu = taulu;
            auto db = platform::dao::Database::open(polku);
            auto rivit = db.OpenRecordset(gKortistonTaulu, platform::dao::dbOpenDynaset);
            // An empty table has no last row to move to, hence the test. With rows, the cursor
            // goes to the end and back, and the views start from the first row.
            if (rivit.RecordCount() > 0) {
                rivit.MoveLast();
                rivit.MoveFirst();
            }
            gKortistonTietueet = rivit;
            return true;
        } catch (...) {
            // Only the pointer is put right here; the error is thrown on so that the trap around
            // it reports it and returns false.
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
}

}  // namespace KoAstuote
