#pragma once
// What the runs over stored invoices and the print run ask of an invoice's customer and ledger
// row: how the customer is invoiced (eLaskuVaiSuoramaksu), whether the customer has an e-invoice
// address (the first field of Koodirivi), and whether the invoice is overdue and wholly open.
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QDate>
#include <QString>
#include <optional>

namespace LsTulosta {

struct Asiakasehto;

struct Laskutettava {
    QString eLaskuVaiSuoramaksu;  // "e-lasku", "suoramaksu" or empty (trimmed)
    QString koodirivi;
};

// The customer register of the company setting ASIAKKAAT, open while the object lives.
class Asiakasrekisteri {
public:
    Asiakasrekisteri();
    // The customer whose Numero has the value of `numero`; none when no such customer (or no
    // register, or a blank number).
    std::optional<Laskutettava> hae(const QString &numero);
    // Whether the customer whose Numero has the value of `numero` meets the condition; false
    // without such a customer or when the register has no field of the condition's name.
    bool tayttaaEhdon(const QString &numero, const Asiakasehto &ehto);

private:
    std::optional<platform::dao::Recordset> kortti(const QString &numero);
    platform::dao::Database m_db;
};

// The customer has an e-invoice address: Koodirivi's text before the first "+" is not blank.
bool onVerkkolaskuosoite(const QString &koodirivi);

// The first ledger row of the invoice has Tila "1", Avoinna mk above 0 and a due date before
// `tanaan`.
bool erapaivaOhiJaKokonaanAvoin(platform::dao::Database &laskutus, const QString &laskuntunniste, const QDate &tanaan);

}  // namespace LsTulosta
