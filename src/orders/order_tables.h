#pragma once
// The order and delivery-note tables of an invoicing database: Tilausotsikot and Laheteotsikot (34
// fields: the invoice header fields with Vaihe after Laskuntunniste), Tilausrivit (20 fields) and
// Laheterivit (23: Tilattu, Toimitettu and Jälkitoimitus after Määrä). The creators do not look
// whether the tables exist; callers test the header table first. The tables get the search indexes
// of LsLaskunSyotto::LuoHakuindeksit that fall to them.
#include <QString>

namespace platform::dao {
class Database;
}

namespace Tilaus {

// Creates Tilausotsikot and Tilausrivit in the database at the path, or in the open invoicing
// database when the path is empty. A failure is reported and the rest is not created; the result
// tells whether both tables were made.
bool LuoTilaustaulut(const QString &polku = QString());
// The same on an open database, inside the caller's transaction; errors reach the caller.
void luoTilaustaulut(platform::dao::Database &db);

}  // namespace Tilaus

namespace Lahete {

// The same for Laheteotsikot and Laheterivit.
bool LuoLahetetaulut(const QString &polku = QString());
void luoLahetetaulut(platform::dao::Database &db);

}  // namespace Lahete
