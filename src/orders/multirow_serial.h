#pragma once
// Multi-row serial invoicing, "&Monirivinen lasku asiakaskortistosta...": one invoice for every
// customer of a chosen register, each started from a new invoice on the entry screen, with up to
// ten rows whose product number, text, quantity, unit price and VAT % are each a constant or the
// value of a field of the customer's card ("sarjamon.oma"). Products come from the company's product
// register or, when asked, from the customer's own "<number>.wtk" in the company folder; each such
// file is opened read-only and closed before the next customer. One payment term may be given for
// every invoice (gSamaMaksuehto). A customer whose rows total 0 gets no invoice and uses no number.
#include "orders/collective_invoicing.h"
#include "orders/serial_run.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

namespace Sarjalaskutus {

// "sarjamon.oma" of the company folder.
QString monirivisenValintatiedosto();

// The five sources of a row line, in the order of the dialog's columns.
enum Lahde : int { lahdeTuoteno, lahdeSelite, lahdeMaara, lahdeAhinta, lahdeAlvPros };
inline constexpr int Lahteita = 5;
inline constexpr int Rivilinjoja = 10;
// The control arrays of the lists and of the text boxes, by source ("lstTuoteno", "txtTuoteno", …).
const std::array<QString, Lahteita> &lahteenListat();
const std::array<QString, Lahteita> &lahteenTekstit();

// One row line of the options: per source the field named by its list and its text box's constant.
struct Rivilinja {
    std::array<QString, Lahteita> kentta, vakio;
    // At least one of its ten controls is not empty.
    bool kaytossa() const;
};
using Rivilinjat = std::array<Rivilinja, Rivilinjoja>;
Rivilinjat lueRivilinjat();
// The fields the lines name.
QStringList linjojenKentat(const Rivilinjat &linjat);

// A product of a product register, as a row takes it.
struct Tuote {
    QString nimike, ryhma, yksikko, tili;
    double hinta = 0, alv = 0;  // Myyntihinta and ALVkoodi, an empty value 0
};

// A product register read once, read-only; the file is closed when avaa returns.
class Tuotekortisto {
public:
    // None when the file cannot be read as a product register (the caller names it).
    static std::optional<Tuotekortisto> avaa(const QString &polku);
    // The first product of that number, compared as a value; none when there is none.
    const Tuote *tuote(const QString &numero) const;

private:
    QHash<QString, Tuote> m_tuotteet;
};

// The row a line gives for one customer (`kentasta`: the trimmed value of a field of its card), the
// fifteen row fields before the row arithmetic; none when the line has no content (no product
// number, group, text, unit or account and no price), or, with `vainHinnoitellut`, no price.
std::optional<QVariantList> linjanRivi(const Rivilinja &linja, const std::function<QString(const QString &)> &kentasta,
                                       const Tuotekortisto *tuotteet, bool vainHinnoitellut);

// The customer's own product register "<number>.wtk" of the company folder; "" when the number is not
// one plain file-name component (a path would reach outside the company folder).
QString asiakkaanTuotekortisto(const QString &numero);

// The run.
void SarjalaskutaMonirivinen(const Kerailylaskutus::Ruutu &ruutu);

}  // namespace Sarjalaskutus
