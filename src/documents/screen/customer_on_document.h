#pragma once
// The customer of the document on the entry screen: lookups by number and by address in the
// customer register (the cursor datAsiakas the customer window shows), the chaining of the
// billing and the delivery customer, what a found customer brings to the document (address, term,
// discount, memo, mapped header fields, open items) and the product-side questions that depend on
// the customer (price group, the customer's own product register, VAT exemption).
//
// Every routine works on the loaded entry window and does nothing without one.
#include "documents/search/search_source.h"

#include <QString>
#include <QVariant>

namespace LsGlobaalit {
class Otsikkotaulukko;
}
namespace platform::dao {
class Recordset;
}

namespace LsLaskunSyotto {

// Chain guards: set only while a lookup runs that the other lookup started.
inline bool gAsnoHaussa = false;      // a billing lookup run by a delivery lookup
inline bool gToimAsnoHaussa = false;  // a delivery lookup run by a billing lookup (or by code)
inline bool &gAsnoKetjussa = gAsnoHaussa;
inline bool &gToimAsnoKetjussa = gToimAsnoHaussa;
// Set while a picked search row is applied to the entry window.
inline bool gHakuKesken = false;

// The five address rows of a billing or delivery array (Nimi, Lisänimi, Osoite, Paikka, Puhelin) from
// the current customer of a recordset of Asiakkaat, trailing blanks cut when asked; then Refresh.
// Needs no window.
void osoitteeseen(LsGlobaalit::Otsikkotaulukko &t, const platform::dao::Recordset &rs, bool trimmaa);

// Binds the customer cursor to the whole table Asiakkaat of the ASIAKKAAT register, on its first
// row, fills gMaksuehdot from Maksuehdot (an empty table leaves it), and re-binds the customer
// window when it is loaded. The focus stays where it was. While the register file is the one read
// last and nothing has been written to it since (by anyone), the cursors, the payment terms and the
// window's binding stand as they are: the cursor only returns to its first row and the window shows it.
void UudistaAsiakkaatIkkuna();
// The same, read again and bound anew even when nothing has changed (the window's "Uudista taulukko").
void UudistaAsiakkaatIkkunaAina();
// Moves the customer cursor to the first customer of that number; false when there is none.
bool asiakasikkunaNumerolle(const QString &numero);
// UudistaAsiakkaatIkkuna and then asiakasikkunaNumerolle (nothing looked up for an empty number),
// the window shown only the card found (or the first card): a window already on it stays as it is.
bool asiakasikkunaNumerolleUudistaen(const QString &numero);

// Enter in txtAsno / txtToimAsno.
void AsiakasNumerolla();
void ToimAsiakasNumerolla();
// Enter in grdLaskOs / grdToimOs: the customers whose fields contain every typed address row.
void HaeLaskOsOsoitteella();
void HaeToimOsOsoitteella();
// The row picked in the search-result window (`valittu`, on table Hakutulos) into the billing /
// delivery customer.
void HakutulosLaskOsGridiin(const platform::dao::Recordset &valittu);
void HakutulosToimOsGridiin(const platform::dao::Recordset &valittu);
// lblAvoimet for the customer number of txtAsno.
void NaytaAsiakkaanAvoimetLaskut();

// The cursor's customer to the document: invoice discount, memo, mapped fields, open items.
void AsiakkaanAlennusLaskulle();
// The same from the customer on which `asiakas` stands (serial invoicing's own register); errors
// reach the caller.
void AsiakkaanAlennusLaskulleSarjalaskutus(const platform::dao::Recordset &asiakas);
// The mapped extra header fields and reference rows from the cursor's customer (emptied when
// txtAsno is empty), then the reference number.
void AsiakkaanKentatLisatietoihin();
// Unit price of the product cursor's product by the customer's price group (ahinta.oma).
double AsiakasryhmanAhinta();
// The product register for a product number: "<asno>.wtk" of the company folder when it holds
// the product, else the company's register.
QString ValittuTuotekortisto(const QString &tuotenumero);
// Points the product cursor at that register (nothing in a batch run).
void AsiakaskohtainenTuotekortistoKayttoon(const QString &tuotenumero);
// The customer of txtAsno has "alv0" in Selite10.
bool OnkoAsiakkaanAlvNolla();
// The bookkeeping account of a picked product without its own code, by its VAT code: the rate's
// default account (KannanOletustili), else the first AlvTilit row's for a non-zero rate; for a
// VAT-exempt customer or the code 0 the first 0 % row's, or "".
QString poimitunTuotteenTili(const QString &alvkoodi, bool alvNolla);
// Null for a blank text, else the text trimmed.
QVariant TyhjaNulliksi(const QString &teksti);

// The "X" buttons, the memo store and the billing grid's leave handling.
void TyhjennaLaskutusasiakas();
void TyhjennaToimitusasiakas();
void TallennaMuistio1();
void LaskOsPoistuttu();

// The register field mapped into extra header field i (0 … 5) / reference row i (0 … 2); "" when
// not mapped.
QString lisakentanAsiakaskentta(int i);
QString viitteenAsiakaskentta(int i);

}  // namespace LsLaskunSyotto

namespace LsTiedosto {

// "vie kortistoon": the typed billing / delivery customer as a new card with the next free number.
void TallennaUusiAsiakas();
void TallennaUusiToimAsiakas();

}  // namespace LsTiedosto

namespace LsLaskunSyotto {

// Offers to store a typed or changed billing customer before a save or print (astall.oma).
void EhdotaAsiakastietojenTallennusta();

}  // namespace LsLaskunSyotto
