#pragma once
// Converting a money column of a table between markkas and euros (the factor 5.94573).
#include <QString>

namespace platform::dao {
class Database;
}

namespace Module2 {

// Every value of the column divided by (Euroiksi) or multiplied by (Markoiksi) the factor and
// not rounded. The table and the column must exist (3078, 3265); the statement run is returned.
QString MuunnaSarakeEuroiksiTarkasti(platform::dao::Database &db, const QString &taulu, const QString &sarake);
QString MuunnaSarakeMarkoiksiTarkasti(platform::dao::Database &db, const QString &taulu, const QString &sarake);

}  // namespace Module2
