#pragma once
// The bookkeeping account (kp-tili) of a product row: the product's own bookkeeping code, or the
// default account of the row's VAT rate from AlvTilit of the company's "perusalv.oma".
#include <QString>

namespace LsLaskunSyotto {

class Laskuruutu;

// The default account of a rate: for a non-zero rate the last row of exactly that rate, for 0 the
// first zero row; "" when none (or after a reported failure).
QString KannanOletustili(double kanta);
// kp-tili of the current row from its rate; an empty rate or an empty account leaves it as it was.
void KpTiliksiKannanOletustili();
void KpTiliksiKannanOletustili(Laskuruutu &ruutu);
// kp-tili of the current row from the product's Tiliöintikoodi (in the register the screen chooses
// for the product); a product without a code, or a VAT-exempt customer's 0 % row, takes the
// rate's account.
void KpTiliksiTuotteenTiliointikoodi(const QString &tuotenumero);
void KpTiliksiTuotteenTiliointikoodi(Laskuruutu &ruutu, const QString &tuotenumero);
// The same with the customer's VAT exemption as ruutu.asiakkaanAlvNolla() gave it to the caller
// (a product Enter asks it once).
void KpTiliksiTuotteenTiliointikoodi(Laskuruutu &ruutu, const QString &tuotenumero, bool alvNolla);

}  // namespace LsLaskunSyotto

namespace ALV {

// Creates "perusalv.oma" and AlvTilit when missing and fills an empty table from the basic
// settings, all rows in one transaction (a failure leaves the table empty, to be filled next time).
void alv_AlustaPerusAlv();

}  // namespace ALV
