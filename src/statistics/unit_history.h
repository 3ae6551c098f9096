#pragma once
// The unit history: every product row, over a period, of the invoices that carry one identifier
// (a car's registration, say) in a header field, to paper or to the screen.
#include <QDate>
#include <QString>

namespace AutoTilasto {

// The menu command "Tu&nnuksen tuoterivit...": asks in frmAutoHistoria and outputs.
void AutoHistoriaTilasto();

struct Tunnuksenrajaus {
    QString tunnus;  // compared for equality, case ignored
    QString kentta;  // "Viitteenne", "Viitteemme" or "Toimitusasno"
    QDate alkaen, paattyen;
    bool uusinEnsin = false;
};

// The query over the invoicing database: every field of the rows whose own Päivämäärä lies in the
// period and whose header's field holds the identifier, ordered by the invoice id read as a number.
// The parameters are the identifier and the two dates, in this order.
QString tunnuksenRivitKysely(const Tunnuksenrajaus &r);

// The paper report's captions and widths over the fields of Tuoterivit.
inline constexpr const char *kTunnuksenOtsikot = "0;0;Lsno;Pvm;Asno;Tnro;Ryhmä;Nimike;Määrä;0;0;0;0;0;0;0;0;Summa;0";
inline constexpr const char *kTunnuksenLeveydet = "0;0;1.5;2;1.5;1.5;0;5;2;0;0;0;0;0;0;0;0;3;0";

}  // namespace AutoTilasto
