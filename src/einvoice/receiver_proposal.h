#pragma once
// The receiver proposal (ReceiverProposal 1.0): in the conversion of direct debits into e-invoices
// and direct payments, one framed proposal for each direct-debit payer of the chosen biller
// companies, all in one file. A direct-debit payer is a customer whose Laskutusosoite, as text, is
// longer than 9 characters: the payer's bank account (national or IBAN form).
//
// Banks are compared by the leading digits of the national account form: an IBAN-form account is
// first turned into its national form, so that its check digits never pass for a bank.
#include "einvoice/biller_notice_parts.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace FinvoiceYhteiset {

// The thirteen entries of both bank lists, "1 tai 2 / Nordea" first.
const QStringList &ehdotuksenPankit();
// The leading digits of an entry's accounts: "1" and "2" for an entry beginning with "1", else the
// entry's leading number ("33 / SEB" gives "33").
QStringList pankinEtuliitteet(const QString &kohta);
// True when the account (national or IBAN form) begins with one of the entry's leading digits.
bool tiliPankissa(const QString &tili, const QString &kohta);
// True for a direct-debit payer's Laskutusosoite.
bool suoraveloitettava(const QString &laskutusosoite);

// A biller company with direct-debit payers (a row of SuoraYritykset).
struct SuoraYritys {
    QString yritys;     // NIMI
    QString hakemisto;  // the company folder, without the trailing "/"
    QString tiedosto;   // the customer register file
};
// The companies under the data root whose first account PANKKI1 is set (and, unless `kaikkiPankit`,
// is at the bank `pankki`) and whose register holds a direct-debit payer, ordered by name.
QList<SuoraYritys> suoraveloittavatYritykset(const QString &juuri, bool kaikkiPankit, const QString &pankki);
// Work database "recprodb.tmp" of the private work folder, made anew with table SuoraYritykset.
QString ehdotustenTyotiedosto();
void kirjoitaSuoraYritykset(const QList<SuoraYritys> &yritykset);

struct Ehdotusajo {
    QList<SuoraYritys> yritykset;  // in the order the user marked them
    bool vainPankinMaksajat = false;
    QString maksajienPankki;  // an entry of the bank list, or typed
    QString viestiId;
    QDateTime hetki;
};
struct Ehdotukset {
    QByteArray tavut;
    int kpl = 0;
    QStringList ohitetut;  // companies and payers that got no proposal, each with its reason
};
// The file of the run. A company whose biller values lack what the schema needs, and a payer whose
// bank is unknown or who lacks a name or customer number, get no proposal and are listed.
Ehdotukset vastaanottoehdotukset(const Ehdotusajo &ajo);

}  // namespace FinvoiceYhteiset
