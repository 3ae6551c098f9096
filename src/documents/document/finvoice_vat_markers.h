#pragma once
// The e-invoice VAT-code marker of a text: "finv." followed by the code. Invoice entry puts one at
// the start of a row's Nimike (followed by a blank and the row text) and alone in the header field
// Lisätieto5.
#include <QString>
#include <QStringList>

namespace platform::dao {
class Database;
class Recordset;
}

namespace FinvoiceYhteiset {

// Rebuilds table VatCodet (as finv_RsVatCodet below) in the private work file `tiedosto`, opening or creating it in
// `db`, and returns an updatable recordset on it. Failures raise platform::VbError.
platform::dao::Recordset finv_RakennaVatCodet(const QString &tiedosto, platform::dao::Database &db);

// Rebuilds table VatCodet (Koodi, Suomi, Ruotsi, Englanti, Netto, Vero) of "~finvto2.tmp" in the
// private work folder with the nine e-invoice VAT categories AB, AE, E, G, O, S, Z, ZEG, ZES in
// this order, and returns an updatable recordset on it. A closed recordset after a reported failure.
platform::dao::Recordset finv_RsVatCodet();

// The Finnish text (Suomi) of the VAT category code, the code compared without regard to case, from
// the table rebuilt by finv_RsVatCodet; "" for a code the table lacks and after a reported failure.
QString finv_VerottomuusTekstiKoodista(const QString &koodi);

// The text without its leading code markers: while it begins with "finv.", the marker, its code
// and the first blank after the code are removed (a marker without a blank after it leaves an
// empty text). A text without a leading marker is returned unchanged.
QString finv_IlmanVatCodea(const QString &teksti);

// The nine codes in table order, and the Finnish text of one (compared without regard to case; ""
// for a code the table lacks), without the work table.
QStringList vatKoodit();
QString vatKoodinTeksti(const QString &koodi);
// The code a text's marker names: the text after the first "finv." up to the next blank (or the
// end), trimmed and upper-cased; "" when there is no marker.
QString koodiMerkista(const QString &teksti);

}  // namespace FinvoiceYhteiset
