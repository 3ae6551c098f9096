#pragma once
// The layout variables that address a register or a product row (AS_, TU_, TE_, TR_, NAME(n) and
// EAN(n)), the VAT lines (ALV…), the virtual and the drawn bank barcode. The print run's expander
// asks these after the document variables (Asiakirjamuuttuja).
//
// Field names come from the layout file: they are matched against the fields of a record already
// read, never put into SQL; the product and the customer are looked up by bound values.
#include "invoice_print/layout_interpreter.h"

#include <optional>

namespace platform::dao {
class Recordset;
}

namespace LsTulosta {

class Asiakirja;
struct Tulostustila;

// What the families read while a document prints.
struct Muuttujaymparisto {
    Asiakirja &asiakirja;
    // The run's row clone, standing on the row that the next row slot prints (none: no rows).
    platform::dao::Recordset *rivit = nullptr;
    // The run's print state (the carried-sums rule); none outside a print run.
    const Tulostustila *tila = nullptr;
};

// The value of a family variable (the name without "@"/"#" and font suffix); none when the name
// belongs to no family. A field that the register or the row does not have prints
// "err 3265 (tarkista muuttuja)".
// AS_<field> of a ledger printout: the field of the customer card with that number (the text after
// "AS_", "_" read as a blank, a final "euro" as "mk"); nothing when there is no card.
Muuttujanarvo asiakaskortinKentta(const QString &asiakasnumero, const QString &kentta);

std::optional<Muuttujanarvo> Perhemuuttuja(const QString &nimi, const Muuttujaymparisto &ymparisto);

}  // namespace LsTulosta
