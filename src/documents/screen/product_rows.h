#pragma once
// Product rows of the entry screen without the window: the cell check of the row grid, the ditto
// value, a product found in the product cursor (datTuote) by number, barcode or search
// row, a product's fields copied into a row, the invoice-level row discount of a new row, and the
// product search into table Hakutulos of the search database.
#include "platform/dao/Recordset.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

namespace LsLaskunSyotto {

// The last key pressed in the row grid was the Down arrow.
inline bool gAlanuoliPainettu = false;

// The current row of the search-result window into the product rows (gHakukohde "tuoterivi"):
// the current row when it has text in its number, group or name, else a new last row.
void HakutulosTuoteriviGridiin();

// Columns 3 and 5 to 12 of the row table hold numbers.
bool onNumerosarake(int sarake);
// Only the characters a number is typed with: digits, ",", "." and "-".
bool vainNumeromerkkeja(const QString &teksti);
inline const QString kVainNumeroitaViesti = QStringLiteral("Syötä vain numeroita ja , tai .");
inline const QString kLiianSuuriLukuViesti =
    QStringLiteral("Luku on liian suuri. Syötä enintään 15 numeroa ennen desimaalipilkkua.");

// The check of a typed figure: a blank text becomes "0" (the text is changed); a text with other
// characters than a number's is refused with kVainNumeroitaViesti, a number too large to compute
// with (more than 15 digits before the decimal separator, leading zeros aside) with
// kLiianSuuriLukuViesti. "" when the figure is taken.
QString lukusolunHylkays(QString &teksti);
// The same as a yes or no.
bool lukusoluKelpaa(QString &teksti);
// The same for a typed cell of the row table; cells of other than the numeric columns pass.
bool tuoterivinSoluKelpaa(int sarake, QString &teksti);

// The ditto text of a cell that begins with "." or ",": the same column's value in the row above
// (`ylempi`, Null for none) as text; other texts are kept.
QString toistoRivilta(const QString &teksti, const QVariant &ylempi);

// OLETUSALVKOODI without its "%" signs, and OLETUSYKSIKKÖKOODI.
QString oletusAlvkoodi();
QString oletusYksikko();

// The value of the extra header field chosen for the invoice-level row discount (frmPorrasAle),
// read as a number; Null when the discount is off or no field is chosen.
QVariant laskunRiviAle();

// Moves the product cursor to the first product of that number; when there is none and the
// register has a Viivakoodi field, to the first product of that barcode (`viivakoodilla` set).
// False when neither is found; `viivakoodiKaytossa` tells whether the barcode lookup could run.
bool etsiTuoteNumerolla(platform::dao::Recordset &tuotteet, const QString &numero, bool &viivakoodilla,
                        bool &viivakoodiKaytossa);
// Moves the product cursor to the product of a search row: by number; an empty-text number with
// the same name and an empty number; a Null number with the same name and a Null number.
bool etsiHakutuloksenTuote(platform::dao::Recordset &tuotteet, const QVariant &numero, const QVariant &nimike);

// A found product's fields written into the current row being edited or added (between
// AddNew/Edit and Update): group, name and unit (default when blank), the VAT rate (0 for a
// VAT-exempt customer, else the product's code or the default), the unit price when given, and
// product's number too when `numero`.
void tuotteenKentatRiviin(platform::dao::Recordset &rivit, const platform::dao::Recordset &tuote, bool alvNolla,
                          const QVariant &ahinta, bool numero);
// Those fields and their values in the order written, read before the row is edited (the default
// unit and VAT code come from the settings files).
using Rivikentat = QList<std::pair<QString, QVariant>>;
Rivikentat tuotteenRivikentat(const platform::dao::Recordset &tuote, bool alvNolla, const QVariant &ahinta, bool numero);
void kentatRiviin(platform::dao::Recordset &rivit, const Rivikentat &kentat);
// The bookkeeping account of a product taken from the search result: its own code, else the default
// account of its VAT code (OLETUSALVKOODI when blank).
QString hakutuloksenTuotteenTili(const platform::dao::Recordset &tuote, bool alvNolla);

// The LIKE pattern of the product search in a column (0 number, 1 group, 2 name): the text taken
// literally, with typed "*" and "?" kept as wildcards; the number by its beginning, the others
// anywhere.
QString tuotehaunKuvio(int sarake, const QString &teksti);
// The field the search of a column compares ("" for a column that has none).
QString tuotehaunKentta(int sarake);
// Makes the search database anew with table Hakutulos in the product layout and the products of
// the register (table Tuotteet) that match; the first 26 get their shortcuts. Its path; the
// number of products found in `osumia`.
QString luoTuotehaku(const QString &tuotekortisto, int sarake, const QString &teksti, int &osumia);

}  // namespace LsLaskunSyotto

namespace LsAloitus {

// The short warning sound (a number that is no product).
void Piippaa();
// Tests: replaces the sound (an empty function puts it back).
void asetaPiippaus(std::function<void()> piippaus);

}  // namespace LsAloitus
