#pragma once
// Postal addresses and delivery texts split for the e-invoice and letter messages. A place line is
// the postcode, one blank and the town, optionally followed by the country; a delivery text is the
// means of transport, "*+*" and the carrier.
#include <QString>

namespace FinvoiceYhteiset {

// Where a place line keeps its country (the option "Maan nimi on paikan lopussa erotettuna").
enum class MaanErotus {
    AinaSuomi,    // never: the country is always "SUOMI" and the whole text after the postcode is the town
    KaksiViivaa,  // after "--"
    Valilyonti,   // the last blank-separated word
};

// The text before the first blank (the whole line without one); a line beginning with a blank gives "".
QString Postinumero(const QString &paikka);
// The town: the trimmed text after the postcode up to the country separator; a line without a
// blank is returned unchanged, an empty one gives "".
QString Postitoimipaikka(const QString &paikka, MaanErotus erotus);
// The country as written after the separator, trimmed; "SUOMI" when the line has none; "" for an
// empty line.
QString Maa(const QString &paikka, MaanErotus erotus);

// The trimmed text before the first "*+*"; a text without one is returned unchanged.
QString Kuljetustapa(const QString &toimitus);
// The trimmed text after the first "*+*"; "" without one.
QString Kuljetusliike(const QString &toimitus);

// The last blank-separated word of the trimmed text (the whole trimmed text without a blank).
QString fe_EtsiViimeinenSana(const QString &teksti);

}  // namespace FinvoiceYhteiset
