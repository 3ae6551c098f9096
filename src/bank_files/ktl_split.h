#pragma once
// How one incoming payment settles its invoice: the paid amount split into payment, cash discount
// (or a written-off shortfall), interest, collection costs, advance payment and what stays open.
// Pure money rules in whole cents; every comparison is exact.
#include "foundation/money.h"

#include <QDate>
#include <optional>

namespace RsKTL {

using VareZevYht2::Raha;

// The ledger settings and options the rules read, taken once per run.
struct JakoAsetukset {
    bool markka = false;               // the company keeps markka: differences under 4 cents are evened out
    double rajaEuro = 0;               // RAJAEURO, write-off limit in money
    double rajaPros = 0;               // RAJAPROS, write-off limit in percent of the billed amount
    int erapaivaToleranssi = 0;        // days added to the due date
    int kassapaivaToleranssi = 0;      // days added to the last cash-discount day
    bool korkoPeritaan = false;        // KORKOPERITÄÄN
    double korkoprosentti = 0;         // KORKOPROSENTTI, yearly
    std::optional<double> pieniYlimaksu;  // txtKoroksiJosMax when chkKoroksiSilti is 1: taken as interest whole
    double perintakulut = 0;           // PERINTÄKULUT, taken from an overpayment
    bool ylimenevaYlikoroksi = false;  // chkYlimenevaYlikoroksi: every overpayment is interest
};

// What the rules need of the invoice.
struct JakoLasku {
    Raha avoinna;           // O: open before this payment
    Raha laskutettu;        // B
    QDate erapaiva;         // invalid: never late
    bool kassaAle = false;  // the invoice has a cash-discount date
    QDate kassaAlePvm;      // invalid although kassaAle: the discount time is never met
    Raha kassaMk;           // D: the amount that settles the invoice within the discount time
};

struct Jako {
    Raha suoritusta, kassaAleksi, ylikoroksi, perintakuluksi, ensuksi, avoimeksi;
    friend bool operator==(const Jako &, const Jako &) = default;
};

// The split of the paid amount M paid on `maksupaiva`.
Jako jaaSuoritus(Raha maksettu, const JakoLasku &lasku, const QDate &maksupaiva, const JakoAsetukset &a);

// Interest on `avoinna` for `paivia` days at `prosentti` a year, rounded once to the cent, halves
// away from zero; never below 0.
Raha viivastyskorko(Raha avoinna, double prosentti, qint64 paivia);

}  // namespace RsKTL
