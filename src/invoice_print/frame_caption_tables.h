#pragma once
// The caption sets of the preprinted invoice form's dialogs: the upper frames (16 captions, the same
// in both generations but for the English capitals) and the transfer forms (28 of the national
// form, 30 of the 2008 form). The defaults are the Finnish-Swedish sets.
#include <QStringList>

namespace Lomakekehykset {

struct Tekstisarja {
    QStringList nimet;         // the labels beside the boxes
    QStringList suomiRuotsi;   // the defaults
    QStringList suomiEnglanti;
};

const Tekstisarja &ylaosa(bool sarja2008);
const Tekstisarja &tilisiirto(bool sarja2008);

}  // namespace Lomakekehykset
