#pragma once
// The VAT breakdown of the document on the entry screen: one line per rate, scaled to the grand
// total of the screen (the Loppusumma row of UserDataSummat), kept in "~alvrst.tmp" of the private
// work folder while the entry window lives; its totals row in "~alvrsy.tmp"; the per-rate values
// the print layouts ask for; and the rows it leaves with a saved document in ALV-erittely uusi.
#include "documents/document/vat_breakdown_scaling.h"

#include <QList>
#include <QString>

namespace platform::dao {
class Database;
class Recordset;
}  // namespace platform::dao

namespace LsLaskunSyotto {
class Laskuruutu;
}

namespace ALV {

// The lines of a screen: rows whose |gross| > 0.001, grouped by rate (an empty rate counts as
// 0), rates descending, with the sums of their net, VAT and gross amounts; S is the gross sum of
// every row. The window's current row is kept.
QList<AlvRivi> ruudunAlvRyhmat(LsLaskunSyotto::Laskuruutu &ruutu, double *rivienSumma = nullptr);

// Rebuilds the screen breakdown of the registered entry screen and leaves it on its first line.
void alv_RsTamaLaskuSuhteutettuna();
// Refills the one totals row from the screen breakdown (the argument is not used).
void alv_RsTamaLaskuSuhteutettunaYhteissummat(const QString &sana = QString());
// A field of the breakdown line of a rate as the layouts print it ("###########0.00"), the rate
// itself for "alvPros", "" when the rate has no line. The rate may be written "25,5".
QString alv_KannanArvo(const QString &kanta, const QString &kentta);

// The screen breakdown and its totals row (tests, printing); both throw 3021 when not computed.
platform::dao::Recordset &tamanLaskunAlvErittely();
platform::dao::Recordset &tamanLaskunYhteissummat();
// The work files' paths.
QString ruudunErittelynTiedosto();
QString ruudunSummienTiedosto();
// Closes both recordsets and their databases and deletes the files (the window's load and unload).
void suljeRuudunErittely();

}  // namespace ALV

namespace LsLaskunSyotto {

// The entry window's members LaskeALVerittely and TallennaALVerittely call these.
// The breakdown of the document on screen and its totals (printing and saving call it).
void LaskeALVerittely();
// The same for a save: the breakdown is computed but written into the work files only when
// something reads them (their recordsets, a rate's value), before anything else is computed there.
// kirjoitaALVerittely stores it.
void LaskeALVerittelyTallennukseen();
// Adds the screen breakdown's lines to ALV-erittely uusi of `db` under the document id, with the
// number, date and customer number of the screen right-trimmed. Nothing for an empty breakdown.
void TallennaALVerittely(platform::dao::Database &db, const QString &tunniste);
// The same without its own error handling: a failure reaches the caller (saving rolls back).
void kirjoitaALVerittely(platform::dao::Database &db, const QString &tunniste);

}  // namespace LsLaskunSyotto
