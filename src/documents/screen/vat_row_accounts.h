#pragma once
// The bookkeeping account (kp-tili) of a product row: the product's own bookkeeping code, or the
// default account of the row's VAT rate from AlvTilit of the company's "perusalv.oma".
#include <QString>
#include <optional>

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
// A product's Tiliöintikoodi as the account look-up reads it, read ahead by a product Enter while
// its find holds the register's lock (one lock for both); good for that Enter only.
struct LuettuTiliointikoodi {
    QString kortisto, tuotenumero, koodi;
};
// The code of the first card of the number in the product cursor's register, read through the
// cursor's connection; nullopt when the cursor is not open.
std::optional<LuettuTiliointikoodi> lueTuotteenTiliointikoodi(const QString &tuotenumero);
// The same with the customer's VAT exemption as ruutu.asiakkaanAlvNolla() gave it to the caller
// (a product Enter asks it once), and the code it read ahead when it is of that register and number.
void KpTiliksiTuotteenTiliointikoodi(Laskuruutu &ruutu, const QString &tuotenumero, bool alvNolla,
                                     const std::optional<LuettuTiliointikoodi> &luettu = std::nullopt);

}  // namespace LsLaskunSyotto

namespace ALV {

// Creates "perusalv.oma" and AlvTilit when missing and fills an empty table from the basic
// settings, all rows in one transaction (a failure leaves the table empty, to be filled next time).
void alv_AlustaPerusAlv();

}  // namespace ALV
