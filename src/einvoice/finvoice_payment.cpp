// The payment instruction of one message (EpiDetails) and the attachment links after it.
#include "einvoice/finvoice_body_lines.h"

#include "foundation/dates.h"
#include "foundation/xml_lines.h"
#include "platform/forms/MsgBox.h"

#include <QDateTime>

namespace FinvoiceYhteiset {

// Writes the EpiDetails group in a fixed run: date and reference, bank, payee and account, then
// the instruction with its sum and due date. The optional link name and address follow after the
// group is closed. Returns true when everything was written. On an unusable account it shows a
// message and returns false at once, before the loppu calls of three open groups, so the caller
// must not treat what was written by then as a finished message.
bool kirjoitaMaksuohje(FinvoiceKirjoitin &k, const Runkoasetukset &a, const Laskuaineisto &l)
{
    Runkorivit r(k, a, l);
    // This one choice steers both EpiReference and the remittance identifier. Versions 2 and 4
    // give the national form with scheme SPY, any other value the RF form with scheme ISO, so the
    // two must change together.
    const bool kansallinen = a.viivakoodiversio == 2 || a.viivakoodiversio == 4;
    const QString viite = r.tekstina(QStringLiteral("Viitenumero"));
    const QString kansallinenViite = viiteKansallisena(viite);
    const QString rfViite = viiteRF(viite);
    // Only the first account is used. With no party data or no accounts the pair is empty, and the
    // length test below then stops the writing.
    const QPair<QString, QString> tili = l.osapuolet && !l.osapuolet->tilit.isEmpty() ? l.osapuolet->tilit.first()
                                                                                       : QPair<QString, QString>();
    r.ryhma("EpiDetails");
    r.ryhma("EpiIdentificationDetails");
    r.pvm("EpiDate", VareZevYht2::nykyhetki().date().toString(QStringLiteral("yyyyMMdd")));
    r.e("EpiReference", kansallinen ? r.fv(kansallinenViite, 35, 1) : r.fv(rfViite, 35, 1).remove(u' '));
    r.loppu();
    r.ryhma("EpiPartyDetails");
    r.ryhma("EpiBfiPartyDetails");
    r.e("EpiBfiIdentifier", r.fv(tili.second), {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("BIC")}});
    r.loppu();
    r.ryhma("EpiBeneficiaryPartyDetails");
    r.e("EpiNameAddressDetails", SEPA::sepa_IlmanSkandeja(r.fv(a.nimi, 35, 2)).replace(QStringLiteral("&apos;"), QStringLiteral("'")));
    if (a.epiBei)
        r.e("EpiBei", a.epiBeiTeksti.trimmed());
    const QString iban = r.fv(tili.first).trimmed();
    // Only the length decides: 14 characters or fewer are refused, 15 go on.
    if (iban.size() <= 14) {
        platform::forms::MsgBox(QStringLiteral("Laskuttajan tilin pitää olla IBAN-muodossa. \n") + tili.first +
                                QStringLiteral("\nei kelpaa."));
        return false;
    }
    r.e("EpiAccountID", r.fv(tili.first), {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("IBAN")}});
    r.loppu();
    r.loppu();
    r.ryhma("EpiPaymentInstructionDetails");
    if (a.epiPaymentInstructionId)
        r.e("EpiPaymentInstructionId", r.fv(a.epiPaymentInstructionIdTeksti, 35));
    if (kansallinen)
        r.e("EpiRemittanceInfoIdentifier", r.fv(kansallinenViite),
            {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("SPY")}});
    else
        r.e("EpiRemittanceInfoIdentifier", rfViite, {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("ISO")}});
    r.euroina("EpiInstructedAmount", rahana(luku(r.kentta(QStringLiteral("Loppusumma")))));
    r.e("EpiCharge", QStringLiteral("SHA"), {{QStringLiteral("ChargeOption"), QStringLiteral("SHA")}});
    const QString erapaiva = r.tekstina(QStringLiteral("Eräpäivä"));
    if (!erapaiva.isEmpty())
        r.pvm("EpiDateOptionDate", pvmFinvoice(erapaiva));
    if (r.v30())
        r.e("EpiPaymentMeansCode", QStringLiteral("58"));
    r.loppu();
    r.loppu();
    const QString nimi = r.fv(r.tekstina(a.invoiceUrlNameText).trimmed(), 512);
    // Both tests count: a field must be chosen in the settings and its value must not be empty on
    // this invoice.
    if (!a.invoiceUrlNameText.isEmpty() && !nimi.isEmpty())
        r.e("InvoiceUrlNameText", nimi);
    const QString osoite = r.fv(r.tekstina(a.invoiceUrlText), 512);
    if (!a.invoiceUrlText.isEmpty() && !osoite.isEmpty())
        r.e("InvoiceUrlText", osoite);
    return true;
}

}  // namespace FinvoiceYhteiset
