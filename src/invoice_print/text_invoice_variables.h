#pragma once
// The layout variables of a text invoice: the same document data as the printed variables, as
// plain text (no fonts), with these differences: the reference always in its grouped print form,
// ALV1TEKSTI the bare rate, the per-rate VAT amounts in plain number text, SIVUNUMERO, the
// delivery-note rows and the VAT breakdown line empty, and every code outside the text table (the
// clock, customer and product fields, barcodes, form parts) the empty text without a message.
//
//   Tekstilaskunajo ajo{tekstisarakkeet(), &rivit, &asiakirja};
//   const QStringList rivit = tekstilaskunRivit(sovitus, [&](const QString &m, QStringList &t) {
//       return TulostaMuuttujaTxt(m, ajo, t);
//   });
#include "invoice_print/text_invoice_rows.h"

#include <QString>
#include <QStringList>

namespace platform::dao {
class Recordset;
}

namespace LsTulosta {

class Asiakirja;

struct Tekstilaskunajo {
    Tekstisarakkeet sarakkeet;                  // set from sarat.oma at the start of every invoice
    platform::dao::Recordset *rivit = nullptr;  // the document's product rows
    Asiakirja *asiakirja = nullptr;
    bool rivitKirjoitettu = false;              // the first @TUOTERIVI wrote the rows and totals
};

// The text of one token ("@LASKUNNUMERO", "#LOPPUSUMMA", "@NIMIKE(2)"); the first @TUOTERIVI adds
// the product rows and the totals block to `tiedosto`; every @TUOTERIVI gives "" (a layout's
// further row slots would otherwise repeat the rows).
// A failure is reported (5060, "frmLasku", "TulostaMuuttujaTxt") and gives "";
// a Null among the values (error 94) gives "" with no report, the default mouse pointer back and
// any print job cancelled.
QString TulostaMuuttujaTxt(const QString &merkki, Tekstilaskunajo &ajo, QStringList &tiedosto);

}  // namespace LsTulosta
