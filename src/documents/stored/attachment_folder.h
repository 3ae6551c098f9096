#pragma once
// The attachment folder of one invoice, where the files sent with its e-invoice are kept:
// <base>laskutus/<business id>/liitteet/<invoice number>, the base from the operator connection
// settings (apix::liitekansionPerus).
#include <QString>

namespace LsLaskunSyotto {

struct Liitekansio {
    QString polku;  // the folder, when the parts are sound
    QString virhe;  // else the message for the user
};

// The folder of the invoice under the base. The business id must read, in its dash form, as seven
// digits, "-" and one digit, and the number as digits with an optional "K" (a receipt), so the
// folder always lies under the base.
Liitekansio liitekansionPolku(const QString &perus, const QString &ytunnus, const QString &laskunnumero);

// "Liit&ekansio": the folder of the invoice `laskunnumero` of the company (LY-TUNNUS of the basic
// settings) made when missing and opened in the file manager. A bad business id or number is
// told to the user and nothing is made; false then, or when the folder could not be made.
bool AvaaLiitekansio(const QString &laskunnumero);

}  // namespace LsLaskunSyotto
