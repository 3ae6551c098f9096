#pragma once
// Converting a money column of a table between markkas and euros (the factor 5.94573).
#include <QString>
#include <QStringList>

namespace platform::dao {
class Database;
}

namespace Module2 {

// Every value of the column divided by (Euroiksi) or multiplied by (Markoiksi) the factor and
// not rounded. The table and the column must exist (3078, 3265); the statement run is returned.
QString MuunnaSarakeEuroiksiTarkasti(platform::dao::Database &db, const QString &taulu, const QString &sarake);
QString MuunnaSarakeMarkoiksiTarkasti(platform::dao::Database &db, const QString &taulu, const QString &sarake);

// An amount in markkas in euros to the cent: the whole part (the largest whole number not above)
// of the amount in cents plus one half, so that halves go toward the larger number, negative
// amounts too (100 mk is 16,82, 0,01 mk is 0,00). Computed in whole cents.
double MarkatEuroiksi(double markat);

// Every value of the columns of the table (those the table has; a Null stays Null) converted with
// MarkatEuroiksi, row by row, inside the caller's transaction. 3078 when the table is missing.
void MuunnaSarakkeetEuroiksi(platform::dao::Database &db, const QString &taulu, const QStringList &sarakkeet);

}  // namespace Module2
