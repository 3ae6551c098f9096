#pragma once
// The head of one Finvoice message and its parties: the declaration lines and the root element, the
// optional routing block, the seller (or, in self-billing, the buyer as seller), the invoice
// recipient, the buyer, the delivery party and the delivery method. The run gathers what the lines
// need into Osapuolitiedot; nothing here reads a window or a database.
#include "einvoice/finvoice_run_routing.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace FinvoiceYhteiset {

class FinvoiceKirjoitin;

enum class FinvoiceVersio { V13, V201, V30 };

enum class Vastaanottajatiedot { EiTallenneta, LaskOs, ToimOsTaiEi, ToimOsLaskOs, ToimOsTietty, LaskOsTietty };

struct Osapuolitiedot {
    FinvoiceVersio versio = FinvoiceVersio::V30;
    bool soapFrame = false;                     // chkSoapFrame
    bool messageTransmissionDetails = false;    // chkMessageTransmissionDetails
    bool en16931 = false;                       // chkEN16931
    bool eiEntity = false, alaKatkaise = false;  // chkEiEntity, chkAlaKatkaise (the text-value rule)
    QString tukisivu;                           // the product's web address of the comment line

    // The seller as the window gives it.
    QString sellerPartyIdentifier;  // txtSellerPartyIdentifier
    bool nimiPerustiedoista = true;  // optSellerONperustiedoista
    QString perustietojenNimi;      // txtPerustietojenSellerOrganisationName
    QStringList nimet;              // txtSellerOrganisationName(0) to (3)
    QString unitNumber, contactPerson, email, commonEmail, homeTown, vatRegistrationText, vatRegistrationDate,
        webAddress, postOfficeBox, countryCode, freeText;
    bool itselaskutus = false;             // chkItselaskutus
    bool sellerInformationDetails = false;  // chkSellerInformationDetails
    QList<QPair<QString, QString>> tilit;  // IBAN and BIC of accounts 1 to 6
    // The company settings.
    QString osoite, paikka, puh1, puh2, lyTunnus;

    // Routing: the sender (txtfspid, txtfipid), the operator-mode sender identifier, the invoice's
    // routing values (finvoice_run_routing.h).
    QString fspid, fipid, operaattoriLahettaja;
    QString koodirivi, asiakkaanYtunnus, toimitusasiakkaanYtunnus, toimituksenYksikko;
    Ohjaus ohjaus;

    Vastaanottajatiedot vastaanottaja = Vastaanottajatiedot::EiTallenneta;
    QString tietyt, tietytLs;  // txtInvoiceRecipientPartyDetailsTietty, ...TiettyLs
    bool ytunnusTunnisteeksi = false;  // optYtunnusBuyerPartyIdentifierKenttaan
    // The header-field choices in use (a field name of Laskuotsikot, empty when not used).
    QString ostajanOsasto, ostajanYhteyshenkilo, toimituspaikanKoodi;

    QHash<QString, QString> otsikko;  // the invoice's Laskuotsikot fields by name
    QHash<QString, QString> asiakas;  // the customer's Asiakkaat fields by name (empty when not found)
    bool ilmanToimitusta = false;     // "Kyllä" to the delivery question in this run
};

// The message's head, routing block and parties, up to InvoiceDetails, and the delivery method.
void kirjoitaPaaJaOsapuolet(FinvoiceKirjoitin &k, const Osapuolitiedot &t);

// The delivery fields are given but too short for the schemas (the run asks before writing).
bool toimitusosoiteVajaa(const QHash<QString, QString> &otsikko);
// The question's text for the invoice.
QString toimitusosoitteenKysymys(const QHash<QString, QString> &otsikko);

}  // namespace FinvoiceYhteiset
