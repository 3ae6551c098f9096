#pragma once
// What the Finvoice writer run decides before it writes a message: which stored invoices a range
// takes, the file each goes into, and where each invoice is routed.
#include <QList>
#include <QString>

namespace platform::dao {
class Database;
}

namespace FinvoiceYhteiset {

// The e-invoice operator's own identifier, which its address conversions look for.
inline const QString kOperaattorinTunnus = QStringLiteral("003723327487");

// A stored invoice of the range: its number as a plain integer and its internal id.
struct RangeInvoice {
    qint64 numero = 0;
    QString laskuntunniste;
    bool operator==(const RangeInvoice &) const = default;
};
// The invoices whose Laskunnumero is a plain integer ("7", never "07" or "7K") from `eka` to `vika`,
// in numeric order: one bound query, no look-up per number (errors reach the caller).
QList<RangeInvoice> valinLaskut(platform::dao::Database &db, qint64 eka, qint64 vika);

// The output file of the run: "**" replaced by "eka-vika" (one file), a lone "*" by each invoice's
// number (a file per invoice), else the name itself (one file).
bool laskukohtainenTiedosto(const QString &nimi);
QString laskunTiedosto(const QString &nimi, qint64 eka, qint64 vika, qint64 numero);

// The window's routing settings.
struct OhjauksenValinnat {
    bool muutKuinSP = false;    // optMuutKuinSPLaskunSaavat: an e-mail customer gets no e-invoice
    bool eiTallenneta = false;  // optEiTallenneta: a customer without address is left out
    bool apix = false;          // optApix: sent through the operator, which prints for such customers
    QString verkkolaskuosoite;  // cboVerkkolaskuosoitteeksi
    QString valittaja;          // cboVastaanottajanValittajaksi
    int muunto = 0;             // optApixMuuntoEi 0, optApixMuunto1 1, optApixMuunto2 2, optApixMuunto 3, optApixMuunto4 4
    QString lahettajanValittaja;  // txtfipid
};

struct Ohjaus {
    bool ohitetaan = false;  // the invoice is not written
    QString vastaanottaja, valittaja, yksikko, sahkoposti;
};

// Where one invoice goes: the customer's routing text (Koodirivi: "address+intermediator+unit+
// e-mail", or an e-mail address), business id and e-mail, under the window's choices.
Ohjaus ohjaaLasku(const QString &koodirivi, const QString &ytunnus, const QString &sahkoposti,
                  const OhjauksenValinnat &valinnat);

}  // namespace FinvoiceYhteiset
