#pragma once
// The paper record of the ReceiverInfo reader, drawn on the current printer in centimetres after the
// print start: a head for every message whose company was found, a line for every change made and a
// rule after every part.
#include <QString>

namespace FinvoiceYhteiset {

class ReceiverInfoTuloste {
public:
    // Two empty lines, the part, the register and the biller at 1 cm, one empty line.
    void otsikko(const QString &osa, const QString &kortisto, const QString &laskuttaja);
    // ADD or CHANGE: the label at 1.5, the name cut to 3.5 cm at 4.5, the routing and choice at 8.5.
    void valtuutus(const QString &otsikko, const QString &nimi, const QString &reititysJaPalvelu);
    // DELETE: the label at 1.5, the name, four spaces and the routing it had at 6.5.
    void irtisanominen(const QString &nimi, const QString &vanhaReititys);
    // One empty line, a rule from 1 cm to 1 cm before the printable width, one empty line.
    void erotin();
    // Ends the job (when something was started), so that it goes to the printer.
    void lopeta();
};

}  // namespace FinvoiceYhteiset
