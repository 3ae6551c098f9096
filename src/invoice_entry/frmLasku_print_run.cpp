// The print run of the entry window: the document through the layout file of its kind.
#include "invoice_entry/frmLasku.h"

void frmLasku::TulostaLasku2(std::optional<bool> silmukassa, std::optional<bool> eraAjonViimeinen,
                             std::optional<QString> pdf)
{
    if (tulostusajoKokeessa) {
        tulostusajoKokeessa(silmukassa, eraAjonViimeinen, pdf);
        return;
    }
}

void frmLasku::TulostaLaskuVastarahassa(std::optional<bool> silmukassa)
{
    TulostaLasku2(silmukassa);
}
