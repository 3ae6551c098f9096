#pragma once
// What the biller notice (FinvoiceSenderInfo) and the receiver proposal (ReceiverProposal) share: a
// company's biller values read from the settings files of its folder, the checks of the values the
// schemas need, and the frame and message blocks both write the same way. Values go through the
// notices' own value rule fe_fvIlmoitus.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace FinvoiceYhteiset {

class FinvoiceKirjoitin;

struct Pankkitili {
    QString iban, bic;
};

// A company's biller values, each as read (by key; empty when a file or key is missing).
struct LaskuttajanArvot {
    QString ytunnus, nimi, osoite, paikka;  // perus.oma: LY-TUNNUS, NIMI, OSOITE, PAIKKA
    QList<Pankkitili> tilit;                // perus.oma: IBAN1/BIC1 .. IBAN4/BIC4, in order
    QString verkkolaskuosoite;              // finvlask.oma: txtInvoiceSenderAddress
    QString valittaja;                      // txtInvoiceSenderIntermediatorAddress
    QString senderInfoId;                   // txtSenderInfoIdentifier
    QString maksuohjeenTunniste;            // txtPaymentInstructionIdentifier
    QStringList vapaatekstit;               // txtSellerInstructionFreeText, ...SV, ...EN
    QStringList laskutyypit;                // txtSellerInvoiceTypeText, ...SV, ...EN
    QString maakoodi, maa;                  // txtCountryCode, txtCountryName ("FI", "Suomi" when blank)
    QString palvelutunnus;                  // suoravel.oma: txtPalvelutunnus
};
// The values of the company folder `kansio` (ending in "/").
LaskuttajanArvot lueLaskuttajanArvot(const QString &kansio);

// The "FI", "SV" and "EN" of the three language versions.
inline const QStringList kIlmoitustenKielet = {QStringLiteral("FI"), QStringLiteral("SV"), QStringLiteral("EN")};

// A BIC or intermediator address as the messages write it: the value rule's cut to 11.
QString bicArvona(const QString &bic);
// True when that value is 8 to 11 letters and digits (what the schemas accept).
bool kelpaavaBic(const QString &bic);

// What the biller's values lack for a valid message, each as a Finnish line naming the setting;
// empty when nothing. The account check (one IBAN with its BIC) only when `tiliTarvitaan`.
QStringList laskuttajanPuutteet(const LaskuttajanArvot &arvot, bool tiliTarvitaan);

// The frame in front of one notice or proposal. Party ids, message id and reference stand as written.
struct IlmoituksenKehys {
    QString lahettaja, lahettajanValittaja;
    QString vastaanottaja;            // "SENDERINFO" or "PROPOSAL"
    QString vastaanottajanValittaja;  // the bank's BIC
    QString viestiId;                 // the message id and "/" + the running number
    QString viite;                    // "FinvoiceSenderInfo" or "ReceiverProposal"
    QString viitteenOsoite;           // the plain message id
    QString skeemaElementti, skeema;
};
void kirjoitaIlmoituksenKehys(FinvoiceKirjoitin &k, const IlmoituksenKehys &kehys);

// The start of a notice or proposal up to its MessageActionCode: the declaration, the comment of
// the program and its support page, the stylesheet line when `tyylitiedosto` is given, the root
// element with its schema and version, and the message's type and action.
struct ViestinAlku {
    QString juuri, versio, tyylitiedosto;
    QString tyyppikoodi, tyyppiteksti, toiminto;
};
void kirjoitaViestinAlku(FinvoiceKirjoitin &k, const ViestinAlku &alku);
// "MessageDate" (yyyymmdd) and "SenderInfoIdentifier", the end of MessageDetails.
void kirjoitaViestinPaivaJaTunniste(FinvoiceKirjoitin &k, const QDate &paiva, const LaskuttajanArvot &arvot);
// SellerPartyDetails: the business id, the name in three languages and the postal address.
void kirjoitaMyyja(FinvoiceKirjoitin &k, const LaskuttajanArvot &arvot);
// The start of SellerInvoiceDetails up to the invoice type blocks (the caller closes it):
// the direct-debit service id, the payment instruction id, the free texts and the invoice types.
void kirjoitaLaskutustiedot(FinvoiceKirjoitin &k, const LaskuttajanArvot &arvot, const QString &maksuohjeenTunniste);

// The archive name of a sent file: the company folder with ":", "/" and "\" as "_", the time as
// yyyymmddhhnnss, "_" and the file's own name.
QString arkistonimi(const QString &yrityskansio, const QDateTime &hetki, const QString &tiedosto);

}  // namespace FinvoiceYhteiset
