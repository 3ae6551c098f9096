#pragma once
// The rows that the register's row view and card view share (KoAstuote::gKortistonTietueet, in
// table order): the count and place of the captions, a new row stored with its defaults and its
// customer number in one write transaction, and rows deleted only while they still hold what the
// view read.
#include "platform/dao/Recordset.h"
#include "platform/forms/RecordsetRowSource.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

namespace Kortistonakyma {

// The rows of the register table by a count query: no row of the dynaset is read.
int rivimaara(const platform::dao::Recordset &rs);
// "n/m": the current row's place counted from 1 and the row count; "0/m" without a current row.
QString paikka(const platform::dao::Recordset &rs);

// Fills what a new row of the open register lacks, on a recordset between AddNew (or Edit) and
// Update, inside the write transaction that stores it: customers an empty Numero with the next free
// number, products an empty ALVkoodi and Yksikkö with the basic settings. A column the table lacks
// is passed over.
void taydennaUusi(platform::dao::Recordset &rs);

// The same for the current row (emptied by an insert-before), in one write transaction.
void taydennaNykyinen(platform::dao::Recordset &rs);

// One new row with the values (column index, value) and what taydennaUusi adds, in one write
// transaction; the recordset stands on it. A failure raises and stores nothing.
void lisaaRivi(platform::dao::Recordset &rs, const QList<QPair<int, QVariant>> &arvot);

// Deletes the rows of the bookmarks in one write transaction, each only while it still holds the
// values the view read; a row another workstation changed (or deleted) is kept and counted. A failure
// raises, deletes nothing and leaves the recordset read again.
struct Poisto {
    int poistettu = 0;
    int pidetty = 0;
};
// `poistettu`, when given, is called after each delete with the count so far (a test's failure half-way).
Poisto poistaRivit(platform::dao::Recordset &rs, const QList<QByteArray> &kirjanmerkit,
                   const std::function<void(int poistettu)> &poistettu = {});

// After a delete: the next row, or the last one when the deleted row was the last.
void siirryPoistonJalkeen(platform::dao::Recordset &rs);

// Reads the rows again after a change made through another connection, the current row kept by its place.
void luePaikalleen(platform::dao::Recordset &rs);

// The message of rows kept by poistaRivit; empty when none was.
QString pidettyjenViesti(int pidetty);

// The row view's rows: a row typed on the new-row line is stored through lisaaRivi.
class Rivilahde : public platform::forms::RecordsetRowSource {
public:
    using RecordsetRowSource::RecordsetRowSource;
    int addRow(int column, const QVariant &value) override;
};

}  // namespace Kortistonakyma

namespace KoMuokkaa {

// "&Poista" of the row view without selected rows and "P&oista" of the card view: the current row
// of the register, after the question of its kind, removed as poistaRivit removes it.
void MuokkaaPoista();

}  // namespace KoMuokkaa
