#pragma once
// What the ledger's imports share: the file asked through the main window's open-file dialog, read
// whole and bounded, refused with a message, and the rows added on the import's booking.
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <functional>

namespace platform::dao {
class Database;
}

namespace RsTuonti {

// The chosen file (must exist; the data root offered first), or "" after Cancel.
QString kysyTuotava(const QString &paate, const QString &otsikko, const QString &suodatin, const QString &ehdotus);
// The file's bytes; a file that cannot be read, or one too large for a ledger file, is refused.
QByteArray lueTuotavaTiedosto(const QString &polku);
// Refuses the file with the message (VbError kVirheellinenTiedosto).
[[noreturn]] void hylkaa(const QString &viesti);
// An amount field by the lenient parser, to the cent; no number gives 0. One too large to be a sum
// ("1e400", 15 digits or more before the decimal point) refuses the file, `kohta` naming where.
double tuontiSumma(const QString &kentta, const QString &kohta = {});
// One new Reskontra row of the named columns, on the import's booking.
void lisaaTuotuRivi(platform::dao::Database &db, const QString &sarakkeet, const QVariantList &arvot);
// Runs the import: a refused file is shown as a message, any other failure reported under the
// routine's name; both give false.
bool tuoTarkistettuna(const QString &moduuli, const QString &rutiini, const std::function<bool()> &tuonti);

}  // namespace RsTuonti
