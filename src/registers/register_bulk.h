#pragma once
// The row view's own commands over the whole register, each one write transaction: line breaks and
// tabs out of the text columns, the missing customer numbers filled in, and the invoices' "our
// reference" copied into the product group of their rows. A failure is reported and changes nothing.
#include "platform/dao/Recordset.h"

#include <QString>
#include <functional>

namespace KoMuokkaa {

// "Korvaa enter ja sarkain tyhjällä...": after the question, every carriage return, line feed and
// tab of the TEXT columns (not MEMO) becomes a blank. The recordset is read again afterwards.
void KorvaaRivinvaihdot(platform::dao::Recordset &rs);

// "Täydennä asiakasnumero (jos puuttuu)": after the question, every row without a Numero gets the
// next free number, in table order, and the count is told.
void TaydennaAsiakasnumerot(platform::dao::Recordset &rs);

// "Kopioi Viitteemme Tuoteryhmäksi...": for the rows of Tuoterivit whose Päivämäärä falls between
// the two dates asked (both included, compared as dates), Tuoteryhmä := the Viitteemme of their
// invoice in Laskuotsikot when that is not empty.
void KopioiViitteemmeTuoteryhmaksi(const QString &tietokanta);

// Tests: called after each row a bulk command has written, with the number of rows written so far
// (a throwing hook stands for a failure half-way). Empty: none.
inline std::function<void(int rivit)> gRiviKirjoitettu;

}  // namespace KoMuokkaa
