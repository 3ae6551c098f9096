#pragma once
// The text columns of a stored document hold at most 255 characters. A save refuses a document with
// a longer text (trailing blanks aside) before it writes anything, naming the field, so that no
// text is cut without the user knowing.
#include <QString>

namespace LsLaskunSyotto {

inline constexpr int kTekstisarakkeenPituus = 255;

// The message naming the first text of the document on screen too long for its column: the header
// arrays and the customer numbers (the row table's own columns hold no more). "" when every text fits.
QString liianPitkanTekstinViesti();

}  // namespace LsLaskunSyotto
