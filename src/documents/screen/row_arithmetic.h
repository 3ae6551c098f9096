#pragma once
// The arithmetic of one product row of the entry screen: quantity times unit price (times the unit
// multiplier), the row discount, net amount, VAT and gross amount, in the pricing mode of the
// company (unit prices with or without VAT).
//
// laskeRiviEteenpain and laskeRiviTaaksepain compute a row from its values and throw
// platform::VbError on failure; LaskeTuoterivinLuvut and LaskeTuoterivinLuvutALV run them on the
// current record of the screen's row table, write the results with one edit, recompute the totals
// and report their own failures (the row then keeps its values).
#include "documents/document/entry_settings.h"

#include <QString>
#include <QVariant>
#include <array>

namespace platform::dao {
class Recordset;
}

namespace LsLaskunSyotto {

class Laskuruutu;

// The columns of the row table, by their position.
enum TuoteriviSarake : int {
    sarTuotenumero = 0,
    sarTuoteryhma = 1,
    sarNimike = 2,
    sarMaara = 3,
    sarYksikko = 4,
    sarAhinta = 5,
    sarYhteensa = 6,
    sarAlePros = 7,
    sarAleMk = 8,
    sarNettoMk = 9,
    sarAlvPros = 10,
    sarAlvMk = 11,
    sarBruttoMk = 12,
    sarKpTili = 13,
    sarJarjestys = 14,
};
inline constexpr int TuoteriviSarakkeita = 15;

// The field names of the row table in column order ("a-hinta", "yhteensä mk", ...).
const std::array<QString, TuoteriviSarakkeita> &tuoterivinKentat();
// The column a field name names (brackets and letter case ignored); -1 for no column.
int tuoterivinSarake(const QString &kentta);

// One row's values as the row table holds them: Null (an invalid QVariant), a number or a text.
struct Tuoterivi {
    std::array<QVariant, TuoteriviSarakkeita> arvo;
    QVariant &operator[](int sarake) { return arvo[size_t(sarake)]; }
    const QVariant &operator[](int sarake) const { return arvo[size_t(sarake)]; }
};

// The unit multiplier of a unit text, or 0 when none applies: the leading number of the unit when
// the three-factor setting is on, or the product of its two to four "*"-joined factors (raised to
// the minimum charge when that is on).
double yksikkokerroin(const QString &yksikko, const RivilaskennanAsetukset &asetukset);

// Forward from quantity and unit price after an edit of column `sarake`.
Tuoterivi laskeRiviEteenpain(const Tuoterivi &rivi, int sarake, const RivilaskennanAsetukset &asetukset);
// Backward after an edit of the net amount (9), the VAT per cent (10) or the gross amount (12).
Tuoterivi laskeRiviTaaksepain(const Tuoterivi &rivi, int sarake, const RivilaskennanAsetukset &asetukset);

// The current record of a row table, and writing the given columns of a row into it in one edit.
Tuoterivi lueTuoterivi(const platform::dao::Recordset &rivit);
void kirjoitaTuoterivi(platform::dao::Recordset &rivit, const Tuoterivi &rivi, const QList<int> &sarakkeet);

// The current row of the screen's row table after an edit of `sarake`; then the totals, unless a
// batch run is going on.
void LaskeTuoterivinLuvut(Laskuruutu &ruutu, qint16 sarake);
// The same backward (column 9, 10 or 12); then always the totals.
void LaskeTuoterivinLuvutALV(Laskuruutu &ruutu, qint16 sarake);
// The same on the registered entry screen (nothing without one).
void LaskeTuoterivinLuvut(qint16 sarake);
void LaskeTuoterivinLuvutALV(qint16 sarake);

}  // namespace LsLaskunSyotto
