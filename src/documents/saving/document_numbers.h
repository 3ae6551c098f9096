#pragma once
// The number of a new document by its kind, written with its caption into row 0 of the header
// (UserDataOts1). With the entry window loaded each setter also sets the number panel's height
// and enables the one save command of the kind.
//   invoice         first line of "lsno.oma" + 1; when the file holds no number of the range, the
//                   largest stored invoice + 1
//   receipt         first line of "kuino.oma" + 1 (1 when it holds no number of the range), with "K"
// A next number outside the range is refused with a message and the number left empty.
//   order           the next free order number
//   delivery note   the next free delivery-note number
#include <QString>
#include <optional>

namespace LsTiedosto {

// Invoice and receipt numbers are whole numbers from 1 to 2^53 - 1, each exact as a double.
inline constexpr qint64 kSuurinAsiakirjanumero = 9007199254740991;
// The value of a number as Val reads it (a receipt's "K" aside), cut to a whole number, when it lies
// in that range; none for other texts ("", "0", "-7", "1e308", "A12").
std::optional<qint64> asiakirjanumeronArvo(const QString &numero);
// The message refusing a typed number that is read as a number but lies outside the range ("" when
// the number may be saved: in range, or no number at all).
QString asiakirjanumeronHylkays(const QString &numero, bool kuitti);
// The last invoice number used: the first line of "lsno.oma" when it holds a number of the range,
// else the largest stored invoice number ("" when none).
QString ViimeisinLaskunnumero();
// The invoice number after `edellinen` ("1" when there is none); "" after a message when the next
// would be outside the range.
QString LaskunnumeroEdellisen(const QString &edellinen);

void AsetaLaskunnumero();
void AsetaKuitinnumero();
void AsetaTilausnumero();
void AsetaLahetenumero();

// The first line of "kuino.oma" ("" when missing).
QString SuurinKuitinnumero();
// The setter of the kind ("lasku", "kuitti", "tilaus", "lähete").
void AsetaNumeroLajille(const QString &laji);

}  // namespace LsTiedosto
