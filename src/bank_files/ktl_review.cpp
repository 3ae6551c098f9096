/*
 * Turns typed amounts into cents and judges a payment's split, with one formula behind both the
 * judgement and the resulting split.
 */
#include "bank_files/ktl_review.h"

#include "documents/ledger_rows/ledger_amounts.h"

namespace RsKTL {

std::optional<Raha> tarkastettuSumma(const QString &teksti, QString *viesti)
{
    // Read whole: "9x5" is no 9, "1e400" no overflow, "12,345" no 12,35.
    const std::optional<double> luku = RsYleiset::tiukkaRaha(teksti, viesti);
    if (!luku)
        return std::nullopt;
    const Raha summa = Raha::luvusta(*luku);
    if (summa < Raha())
        return std::nullopt;
    return summa;
}

bool jakoKelpaa(const Tarkastettava &t)
{
    const Jako j = tarkastettuJako(t);
    return j.avoimeksi >= Raha() && j.ensuksi >= Raha();
}

// Open 100,00, paid 103,00, settled 98,00, discount 2,00, interest 3,00: avoimeksi is 0,00 and
// ensuksi 2,00. Negative results are returned too; jakoKelpaa refuses them.
Jako tarkastettuJako(const Tarkastettava &t)
{
    Jako j;
    j.suoritusta = t.suoritusta;
    j.kassaAleksi = t.kassaAleksi;
    j.ylikoroksi = t.ylikoroksi;
    j.perintakuluksi = t.perintakuluksi;
    j.avoimeksi = t.avoinna - t.suoritusta - t.kassaAleksi;
    j.ensuksi = t.maksettu - t.suoritusta - t.ylikoroksi - t.perintakuluksi;
    return j;
}

}  // namespace RsKTL
