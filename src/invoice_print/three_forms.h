#pragma once
// One bank-transfer form of a three-per-sheet print: the document on the entry screen drawn in the
// third of the page at gLsLomakepaikka (1 top, 2 middle, 3 bottom), with a short summary of its rows,
// discount and VAT breakdown in the message field and the bank barcode. The form is of the
// company's generation: the national one with fixed captions, or the 2008 one with the captions of
// frmLomAlku2008. The print run owns the pages: nothing here starts or ends one.
namespace LsLaskunSyotto {
class Laskuruutu;
}

namespace LsTulosta {

void TulostaLasku3ps(LsLaskunSyotto::Laskuruutu &ruutu);

}  // namespace LsTulosta
