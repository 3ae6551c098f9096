/*
 * Builds the CREATE TABLE statements for orders and delivery notes and runs them. Both series
 * share one header layout, and their row tables differ only by three delivery fields chosen with a
 * flag. The work meets in luoParina, which uses whatever connection it is given. The functions
 * taking a path go through luoPari, which opens its own connection and turns errors into a false
 * result, while those taking a Database leave transaction and errors to the caller.
 */
#include "orders/order_tables.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "documents/saving/save_database.h"
#include "platform/dao/Database.h"

namespace {

// Dates and numbers such as Laskunnumero are text fields; only the discounts and the total are
// DOUBLE. Names with a space or a percent sign need the brackets.
QString otsikkotaulu(const QString &taulu)
{
    return QStringLiteral("CREATE TABLE [") + taulu
           + QStringLiteral("] (Istunto TEXT (255), Laskuntunniste TEXT (255), Vaihe TEXT (255), "
                            "Laskunnumero TEXT (255), Päivämäärä TEXT (255), Asiakasnumero TEXT (255), "
                            "Laskutusnimi TEXT (255), Laskutuslisänimi TEXT (255), Laskutusosoite TEXT (255), "
                            "Laskutuspaikka TEXT (255), Laskutuspuhelin TEXT (255), Toimitusasno TEXT (255), "
                            "Toimitusnimi TEXT (255), Toimituslisänimi TEXT (255), Toimitusosoite TEXT (255), "
                            "Toimituspaikka TEXT (255), Toimituspuhelin TEXT (255), Maksuehto TEXT (255), "
                            "Eräpäivä TEXT (255), Viitenumero TEXT (255), Huomautusaika TEXT (255), "
                            "Viivekorko TEXT (255), Viitteenne TEXT (255), Viitteemme TEXT (255), "
                            "Toimitus TEXT (255), [Ale %] DOUBLE, [Ale mk] DOUBLE, Loppusumma DOUBLE, "
                            "Lisätieto1 TEXT (255), Lisätieto2 TEXT (255), Lisätieto3 TEXT (255), "
                            "Lisätieto4 TEXT (255), Lisätieto5 TEXT (255), Lisätieto6 TEXT (255))");
}

// The flag puts the three delivery fields between Määrä and Yksikkö, so later fields sit three
// places further on in a delivery note. Järjestys is text: compared as it stands, "10" comes
// before "2".
QString rivitaulu(const QString &taulu, bool toimitussarakkeet)
{
    return QStringLiteral("CREATE TABLE [") + taulu
           + QStringLiteral("] (Istunto TEXT (255), Laskuntunniste TEXT (255), Laskunnumero TEXT (255), "
                            "Päivämäärä TEXT (255), Asiakasnumero TEXT (255), Tuotenumero TEXT (255), "
                            "Tuoteryhmä TEXT (255), Nimike TEXT (255), Määrä DOUBLE, ")
           + (toimitussarakkeet ? QStringLiteral("Tilattu DOUBLE, Toimitettu DOUBLE, Jälkitoimitus DOUBLE, ")
                                : QString())
           + QStringLiteral("Yksikkö TEXT (255), [a-hinta] DOUBLE, [yhteensä mk] DOUBLE, [ale %] DOUBLE, "
                            "[ale mk] DOUBLE, [netto mk] DOUBLE, [alv %] DOUBLE, [alv mk] DOUBLE, "
                            "[brutto mk] DOUBLE, [kp-tili] TEXT (255), [Järjestys] TEXT (255))");
}

// The indexes come last because they need the tables. Nothing is undone here: if the second
// statement fails, the first table stays unless the caller rolls back.
void luoParina(platform::dao::Database &db, const QString &otsikot, const QString &rivit, bool toimitussarakkeet)
{
    db.Execute(otsikkotaulu(otsikot));
    db.Execute(rivitaulu(rivit, toimitussarakkeet));
    LsLaskunSyotto::LuoHakuindeksit(db);
}

bool luoPari(int paikka, const QString &moduuli, const QString &rutiini, const QString &polku,
             const QString &otsikot, const QString &rivit, bool toimitussarakkeet)
{
    // The false is what the caller gets when anything inside throws; true is reached only after
    // both tables and the indexes are made and the database is closed.
    return VareZevYht2::trap({paikka, moduuli, rutiini}, {}, false, [&] {
        auto db = platform::dao::Database::open(polku.isEmpty() ? QmvAloitus::gLaskutustietokanta : polku);
        luoParina(db, otsikot, rivit, toimitussarakkeet);
        db.Close();
        return true;
    });
}

}  // namespace

namespace Tilaus {

bool LuoTilaustaulut(const QString &polku)
{
    return luoPari(11101, QStringLiteral("Tilaus"), QStringLiteral("LuoTilaustaulut"), polku,
                   QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), false);
}

void luoTilaustaulut(platform::dao::Database &db)
{
    luoParina(db, QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), false);
}

}  // namespace Tilaus

namespace Lahete {

bool LuoLahetetaulut(const QString &polku)
{
    return luoPari(11102, QStringLiteral("Lahete"), QStringLiteral("LuoLahetetaulut"), polku,
                   QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"), true);
}

void luoLahetetaulut(platform::dao::Database &db)
{
    luoParina(db, QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"), true);
}

}  // namespace Lahete
