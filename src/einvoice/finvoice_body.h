#pragma once
// The body of one Finvoice message after its parties: the invoice details with the totals, the VAT
// breakdown and the payment terms, the payment status and virtual barcode, the rows, and the
// payment instruction. The window and the company give Runkoasetukset once per run; the body reads
// each invoice's rows, first ledger row and products itself.
#include "einvoice/finvoice_head_parties.h"
#include "einvoice/finvoice_run.h"
#include "einvoice/finvoice_text.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace FinvoiceYhteiset {

// A row-field choice: 0 not used, 1 to 5 Tuotenumero, Tuoteryhmä, Nimike, Yksikkö, kp-tili, 6 the
// first word of Nimike, 7 its last word (the list of rivikentat()).
using Rivikentta = int;

// Where one row-context value comes from.
enum class Konteksti { Ei, Valiotsikko, Kentta, Ryhma };

struct Riviasetukset {
    bool vainFreeText = false;  // chkVainFreeText
    Konteksti rowIdentifier = Konteksti::Ei, rowIdentifierDate = Konteksti::Ei, waybill = Konteksti::Ei,
              deliveryDate = Konteksti::Ei, deliveryNote = Konteksti::Ei;
    // The header fields of the Kentta sources ("" when the combo is not in use).
    QString rowIdentifierKentta, rowIdentifierDateKentta, waybillKentta, deliveryDateKentta, deliveryNoteKentta;
    bool rowBuyerReference = false;  // chkRowBuyerReferenceIdentifier
    // Site key and site number on rows: from a row field, or from the subtitle rows.
    Konteksti tyomaaAvain = Konteksti::Ei, tyomaanumero = Konteksti::Ei;
    Rivikentta tyomaaAvainKentta = 0, tyomaanumeroKentta = 0;

    enum class Tuotekoodi { Rivilta, Tuotekortista, Pois };
    Tuotekoodi articleIdentifier = Tuotekoodi::Rivilta;
    QString articleIdentifierTuotekentta;
    Tuotekoodi buyerArticleIdentifier = Tuotekoodi::Pois;  // Pois: not written
    QString buyerArticleIdentifierTuotekentta;

    enum class Lahde { Ei, Kentasta, Tuotekortista };
    Lahde ean = Lahde::Ei;
    Rivikentta eanKentta = 0;
    QString eanTuotekentta;
    bool eanTarkista = false;  // chkEANCodeTarkista
    Lahde rowFreeText = Lahde::Ei;
    Rivikentta rowFreeTextKentta = 0;
    QString rowFreeTextTuotekentta;

    bool unitPriceUnitCode = false;  // chkTallennaUnitPriceUnitCode
    QString unitCode = QStringLiteral("kpl");  // txtUnitCode
    bool kolmenKertolasku = false;  // kolmkert.oma chkKolmenKertolasku
    QString sarake4;                // the caption of printed column 4 (OTSIKKO4)
    // The net unit price setting: the row field holding the price ("" off) and its decimals.
    QString nettoAhintaKentta;
    int nettoAhinnanDesimaalit = 2;

    QStringList erittelyt;  // the checked, non-blank breakdown free texts of the window, in order
    QString tuoterekisteri;  // the product register's path ("" none)
};

struct Runkoasetukset {
    FinvoiceVersio versio = FinvoiceVersio::V30;
    FvAsetukset rajat;
    // The company.
    QString laskuteksti, hyvityslaskuteksti, nimi, pankki1, iban1;
    QList<double> alvKannat;  // AlvTilit in stored order
    int viivakoodiversio = 4;  // 2, 4 or 5
    // The header-field choices in use (field names of Laskuotsikot, "" when not used); those with
    // their own check box or option are "" unless it is chosen.
    QString invoiceClassification, orderIdentifier, agreementIdentifier, buyerReferenceIdentifier, tyomaaAvain,
        tyomaanumero, accountDimensionText, tenderReference, invoiceUrlText, invoiceUrlNameText;
    bool nollaKassaAle = false;  // chkTallennaNollaKassaAle
    // The payment instruction.
    bool epiBei = false;  // chkEpiBei
    QString epiBeiTeksti;
    bool epiPaymentInstructionId = false;  // optEpiPaymentInstructionId
    QString epiPaymentInstructionIdTeksti;

    Riviasetukset rivit;
};

// One invoice as the body reads it.
struct Laskuaineisto {
    QHash<QString, QVariant> otsikko;        // Laskuotsikot
    QList<QHash<QString, QVariant>> rivit;   // Tuoterivit in the order of Järjestys
    QHash<QString, QVariant> reskontra;      // the first ledger row (empty when none)
    const Osapuolitiedot *osapuolet = nullptr;
    // The product register's card of a product number; an empty hash when it is not found.
    std::function<QHash<QString, QVariant>(const QString &tuotenumero)> tuote;
};

// A stored reference without blanks, in national form and in RF form.
QString viiteKansallisena(const QString &viite);
QString viiteRF(const QString &viite);

// What is missing from the invoice for its version's schema ("" nothing): "eräpäivää" or
// "viitenumeroa".
QString puuttuvaTieto(const Laskuaineisto &l, FinvoiceVersio versio);

// The parts in message order. The payment part returns false after the account message when the
// first seller account is no IBAN (the run stops).
void kirjoitaLaskunTiedot(FinvoiceKirjoitin &k, const Runkoasetukset &a, const Laskuaineisto &l);
void kirjoitaRivit(FinvoiceKirjoitin &k, const Runkoasetukset &a, const Laskuaineisto &l);
bool kirjoitaMaksuohje(FinvoiceKirjoitin &k, const Runkoasetukset &a, const Laskuaineisto &l);

// The body writer of the run over the open invoicing database.
Runkokirjoitin runkokirjoitin(const Runkoasetukset &asetukset);

}  // namespace FinvoiceYhteiset
