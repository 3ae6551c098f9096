#pragma once
// The mailer's recipient list: one row per invoice of the number range to be e-mailed, chosen by
// the rules of the e-mail invoicing dialog (customer condition, e-invoice or overdue rule, common,
// fallback or own address). The customers' addresses are cleaned and the cleaned ones written back
// into the customer register in one transaction.
#include "invoice_print/customer_condition.h"

#include <QDate>
#include <QList>
#include <QString>

namespace platform::dao {
class Database;
}

namespace Meilaus {

struct Vastaanottaja {
    QString sahkoposti, laskunnumero, nimi, lisanimi, osoite, paikka, puhelin, ytunnus;
    QString asiakasnumero;  // the invoice's customer number
};

enum class Verkkolaskusaanto { Kaikki, EiVerkkolaskuille, VainVerkkolaskuille };

struct Vastaanottajavalinnat {
    QString eka, vika;             // txtEkaLsno, txtVikaLsno
    bool kaikkiSamaan = false;     // chkKaikkiSamaanOsoitteeseen
    QString kaikkiOsoite;          // txtKaikkiOsoitteeseen
    bool spostittomille = false;   // chkSpostittomille
    QString spostittomilleOsoite;  // txtSpostittomille
    bool ehdolla = false;          // optEhdolla
    LsTulosta::Asiakasehto ehto;   // lstKentta, lstOperaattori, txtEhto
    Verkkolaskusaanto verkko = Verkkolaskusaanto::Kaikki;
    bool vainErapaivaOhi = false;  // chkVainJosLaskuKokonaanAvoin
    QDate tanaan;
};

// The rows, in the text order of the invoice numbers. `rekisteri` is the customer register (opened
// for writing: cleaned addresses go back into it). A condition field the register lacks, or an
// operator not of the list, raises a Finnish error.
QList<Vastaanottaja> muodostaVastaanottajat(platform::dao::Database &laskutus, platform::dao::Database &rekisteri,
                                           const Vastaanottajavalinnat &valinnat);

// The recipient list as the file "~meilios.tmp" keeps it (table Osoitteet), rewritten whole.
void kirjoitaOsoitteet(const QString &polku, const QList<Vastaanottaja> &rivit);

}  // namespace Meilaus
