#pragma once
// Customer numbers of a register: the next free one, taken inside the write transaction that
// stores it, so that two workstations adding customers at once never get the same number.
#include "platform/dao/Database.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace KoAsiakasnumerot {

// The register's next free number in the open database: the largest numeric value of `kentta` in
// `taulu` plus one, "1001" when there is none (KoAstuote::SeuraavaVapaaNumero asks it for any
// register table). Call it inside the transaction that writes the number.
QString seuraavaVapaa(platform::dao::Database &db, const QString &taulu = QStringLiteral("Asiakkaat"),
                      const QString &kentta = QStringLiteral("Numero"));

// Adds a card to Asiakkaat of the register: the next free number into Numero and the given
// fields, in one write transaction. Returns the number; a failure raises and writes nothing.
using Kentat = QList<QPair<QString, QVariant>>;
QString lisaaUudellaNumerolla(const QString &kortisto, const Kentat &kentat);
// Adds a card of that number and those fields to Asiakkaat of the open register (inside the
// caller's write transaction).
void lisaaNumerolla(platform::dao::Database &db, const QString &numero, const Kentat &kentat);

// Gives the current record of a customer recordset the next free number, in one write transaction
// on the recordset's database. Returns the number.
QString annaVapaaNumero(platform::dao::Recordset &rs);

}  // namespace KoAsiakasnumerot
