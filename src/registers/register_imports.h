#pragma once
// What the register's imports from other programs' files and from another register file share:
// the records read and checked whole first, then added to the register table in one write
// transaction (BEGIN IMMEDIATE), so that a bad record or a failure half-way leaves the register as
// it was; the message that names the record (and field) that stopped an import; the file dialog of
// the imports; and the views shown again afterwards.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

namespace platform::dao {
class Database;
class Recordset;
}  // namespace platform::dao

namespace KoTiedosto {

// One record to add: the values by the position of the register table's field (from 0). A field
// not named keeps its default.
using Tuontitietue = QList<QPair<int, QVariant>>;

// An import stopped before anything was added: the record (from 1; 0 when the file or the choices
// as a whole failed), the field (empty when none) and the cause, in Finnish.
struct Kortistotuontivirhe {
    int tietue = 0;
    QString kentta;
    QString syy;
    QString viesti() const;
};

// Adds the records to the table in one write transaction; each value is converted to its field's
// type as a card's field converts it. A value a field cannot hold (a text for a number field, a
// text longer than the field) throws Kortistotuontivirhe naming the record and the field, and
// nothing is added. Gives the number of records added.
int lisaaTietueet(platform::dao::Database &db, const QString &taulu, const QList<Tuontitietue> &tietueet);

// Runs an import command: the merge flag set meanwhile (the cards added get no automatic numbers),
// a stopped import shown as "TUONTI KESKEYTYI", any other failure reported under the routine's name.
// Afterwards the register's rows are read again and the row view and the card view show them.
void tuoKortistoon(int kohta, const QString &rutiini, const std::function<void()> &tuonti);

// The main window's open-file dialog in the data root, the file required to exist; "" after Cancel.
QString kysyTuotava(const QString &otsikko, const QString &suodatin, const QString &oletuspaate,
                    const QString &ehdotus = QString());

// The open register's database (the connection its rows are read through) and its table; false when
// no register is open.
bool avoinKortisto(platform::dao::Database &db, QString &taulu);

// Tests: called after each record added with its number (a throwing hook stands for a failure
// half-way). Empty: none.
inline std::function<void(int tietue)> gKortistotuontiTietueLisatty;

}  // namespace KoTiedosto
