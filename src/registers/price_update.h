#pragma once
// The price update of the product register: the sales or purchase price of every product of a set
// multiplied by a factor, rounded, and written into Myyntihinta, in one write transaction (a
// failure leaves every price as it was). The set is all rows of the register's rows as they stand,
// one product group, or the rows meeting one condition (the field checked, the value bound).
#include <QString>
#include <QStringList>
#include <functional>

namespace KoMuokkaa {

enum class Hinnoittelujoukko { Kaikki, Tuoteryhma, Ehto };

struct Hinnoittelu {
    bool ostohinnasta = false;
    QString kerroin;     // as typed, "," the decimal point
    int pyoristys = 3;   // 0 none, 1 one decimal, 2 whole units, 3 two decimals
    Hinnoittelujoukko joukko = Hinnoittelujoukko::Kaikki;
    QString tuoteryhma;
    QString kentta, operaattori, arvo;
};

// "=", "alkaa", "sisältää", ">", ">=", "<", "<=", "<>".
const QStringList &hinnoitteluOperaattorit();

double pyoristettyHinta(double x, int pyoristys);

// Reprices the set in the open product register; answers the number of rows in the set, unchanged
// rows included. A condition value that a numeric field cannot take raises VbError 3464.
int hinnoittele(const Hinnoittelu &h);

// "&Hinnoita..." (0) and "Hinnoittele ALV 24% -> 25,5%" (2): the dialog, the optional copy of the
// register file, the run, the count, and the register's rows read again.
void Hinnoita(int tapa);

// Tests: called after each row the run has written (a throwing hook stands for a failure).
inline std::function<void(int rivit)> gHinnoiteltuRivi;

}  // namespace KoMuokkaa
