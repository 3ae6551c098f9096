#pragma once
// One field of one product row of the document on screen, for print layouts: a layout variable
// such as NIMIKE(3) names the field and the row (counted from 1, in the row grid's order).
//
//   const QString nimi = EnnenSulkua(muuttuja).replace(u'_', u' ');
//   const QString teksti = TuoterivinLuukku(nimi, SulunNumero(muuttuja));
#include <QString>

namespace platform::dao {
class Recordset;
}

namespace LsLaskunSyotto {

// The text before the first "("; empty when there is none.
QString EnnenSulkua(const QString &teksti);
// The number between the first "(" and the first ")", read leniently and rounded; 0 when there is
// no such pair or it does not read.
qint16 SulunNumero(const QString &teksti);

// The field's text for printing: one of the 15 row fields (Tuotenumero … Järjestys, any letter
// case) of the rivi-th row; empty for row 0, a row past the last one or an empty name. The unit
// price prints with at least two decimals (more when it has them), the other money fields with
// two, the program's decimal comma; a number field that is 0 prints as nothing. A name that is no
// row field is reported ("frmLasku:TuoterivinLuukku") and gives the empty text. The rows of the
// registered entry screen, or of the given recordset, are read on a clone: the current row stays.
QString TuoterivinLuukku(const QString &kentta, qint16 rivi);
// True when the name (any letter case) is one of the 15 row fields.
bool OnTuoterivinKentta(const QString &kentta);
QString TuoterivinLuukku(const platform::dao::Recordset &rivit, const QString &kentta, qint16 rivi);

}  // namespace LsLaskunSyotto
