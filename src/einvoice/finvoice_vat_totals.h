#pragma once
// The VAT of one e-invoice: the invoice's rows grouped by rate and scaled to its final total (the
// stored invoice's proportioned breakdown), each rate's rows split by their VAT code, and the
// scaled net and tax of every code rounded to the cent. The VAT total is the sum of those rounded
// taxes in whole cents, so that it equals the sum of the VAT breakdown lines.
#include "foundation/money.h"

#include <QList>
#include <QString>

namespace FinvoiceYhteiset {

struct AlvinRivi {
    QString nimike;
    double alvPros = 0, netto = 0, alv = 0, brutto = 0;
};

struct KoodinOsuus {
    QString koodi;
    double netto = 0, vero = 0;       // the rows' sums of the code
    VareZevYht2::Raha peruste, maara;  // ratio times each, rounded
};

// One company rate that the invoice's breakdown holds.
struct KannanOsuudet {
    double kanta = 0;
    double verollinen = 0;      // the breakdown's gross amount of the rate
    QList<KoodinOsuus> koodit;  // every code of the table, in table order
};

struct Alvlaskelma {
    QList<KannanOsuudet> kannat;  // in the company's order
    VareZevYht2::Raha vero;       // the VAT total
};

// The code a row counts under: its marker's code when its Nimike holds "finv." + code + blank (the
// first code of the table order that matches); the invoice's code (or "S") when Nimike holds no
// "finv." at all; "" (counted nowhere) for any other marker.
QString rivinAlvKoodi(const QString &nimike, const QString &laskunKoodi);

// `kannat` are the company's rates in stored order; `laskunKoodi` the code of Lisätieto5 ("" none).
Alvlaskelma laskeAlv(const QList<AlvinRivi> &rivit, const QList<double> &kannat, const QString &laskunKoodi,
                     double loppusumma);

}  // namespace FinvoiceYhteiset
