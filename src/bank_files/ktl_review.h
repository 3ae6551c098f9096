#pragma once
// The rules of the proposal review in whole cents: which edits of a payment's split are taken, and
// what the two computed parts become.
#include "bank_files/ktl_split.h"

#include <QString>
#include <optional>

namespace RsKTL {

// The parts a reviewer sees of one payment: open amount O, paid M, and the four editable parts.
struct Tarkastettava {
    Raha avoinna, maksettu, suoritusta, kassaAleksi, ylikoroksi, perintakuluksi;
};

// The typed text as an amount, read whole with at most two decimals (RsYleiset::tiukkaRaha): blank is
// 0; nothing for a text that cannot be read so, its message in `viesti`, or for a negative amount
// (refused without a message).
std::optional<Raha> tarkastettuSumma(const QString &teksti, QString *viesti = nullptr);
// An edit is taken when neither computed part goes below zero: O − S − K and M − S − Y − P.
bool jakoKelpaa(const Tarkastettava &t);
// The split with the four parts as they stand and [Avoimeksi mk] and [Ensuksi mk] computed.
Jako tarkastettuJako(const Tarkastettava &t);

}  // namespace RsKTL
