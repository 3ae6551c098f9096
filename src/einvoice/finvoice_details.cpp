// The invoice details of one message: type, numbers and references, the totals with their VAT, the
// VAT breakdown, the payment terms and the invoice discount; then the payment status and the
// virtual bank barcode.
#include "einvoice/finvoice_body_lines.h"

#include "documents/document/finvoice_vat_markers.h"
#include "einvoice/finvoice_vat_totals.h"
#include "foundation/numbers_money.h"
#include "foundation/reference_numbers.h"
#include "foundation/text_fields.h"
#include "documents/screen/cash_discount.h"
#include "invoice_print/invoice_barcodes.h"

namespace FinvoiceYhteiset {

namespace {

// The start of the row text that names the credited invoice. The closing space belongs to it, so
// what follows on the row is the invoice number itself.
const QString kHyvitysrivi = QStringLiteral("Tämä on hyvityslasku laskuun no ");

// Writes the InvoiceDetails group. It adds no state to the base, so the total is read from the
// header again where a method needs it.
class Laskuntiedot : public Runkorivit {
public:
    using Runkorivit::Runkorivit;

    void kirjoita();

private:
    void tyyppi(bool suoramaksu, bool hyvitys);
    void luokitus(const QString &arvo);
    // The heading may hold letters outside Latin-1's single bytes as written in the source, so it
    // is read as UTF-8, unlike the element names.
    void maaritys(const char *koodi, const char *otsikko, const QString &arvo);
    void erittely(const Alvlaskelma &alv);
    void maksuehdot();
    void alennus();
    QString alkuperainenLasku() const;
    QString kannanTeksti(double kanta) const;
};

// The elements go out in the order of the calls, and a Finvoice schema fixes that order, so a line
// moved here can make the message fail its schema.
void Laskuntiedot::kirjoita()
{
    const double loppusumma = luku(kentta(QStringLiteral("Loppusumma")));
    // Version 1.3 has no direct payment here: such a customer gets an ordinary invoice type in it.
    const bool suoramaksu = !v13() && asiakkaan(QStringLiteral("eLaskuVaiSuoramaksu")) == QLatin1String("suoramaksu");
    // Direct payment goes before credit: with a negative total it still keeps its own type code.
    const bool hyvitys = !suoramaksu && loppusumma < 0;
    ryhma("InvoiceDetails");
    tyyppi(suoramaksu, hyvitys);
    e("OriginCode", QStringLiteral("Original"));
    e("InvoiceNumber", fv(tekstina(QStringLiteral("Laskunnumero")), 20, 1));
    pvm("InvoiceDate", pvmFinvoice(tekstina(QStringLiteral("Päivämäärä"))));
    // Tests the total and not hyvitys, so a direct payment invoice with a negative total names the
    // original invoice as well.
    if (loppusumma < 0)
        e("OriginalInvoiceNumber", alkuperainenLasku());
    e("SellerReferenceIdentifier", fv(tekstina(QStringLiteral("Viitteemme")), 35));
    // The test is whether the setting names a header field, not whether the field has a value;
    // this holds for the two references that follow too.
    if (!a.orderIdentifier.isEmpty())
        e("OrderIdentifier", fv(valinta(a.orderIdentifier), 35));
    if (!a.agreementIdentifier.isEmpty())
        e("AgreementIdentifier", fv(valinta(a.agreementIdentifier), 35));
    if (!a.buyerReferenceIdentifier.isEmpty())
        e("BuyerReferenceIdentifier", fv(valinta(a.buyerReferenceIdentifier), 35));
    maaritys("TA0001", "Työmaa-avain", valinta(a.tyomaaAvain));
    maaritys("TA0002", "Työmaanumero", valinta(a.tyomaanumero));

    // The values are given by position: name, rate, net, VAT, gross. A changed field order in
    // AlvinRivi would mix up the sums without an error from the compiler.
    QList<AlvinRivi> rivit;
    for (const auto &r : l.rivit)
        rivit << AlvinRivi{teksti(r.value(QStringLiteral("Nimike"))), luku(r.value(QStringLiteral("alv %"))),
                           luku(r.value(QStringLiteral("netto mk"))), luku(r.value(QStringLiteral("alv mk"))),
                           luku(r.value(QStringLiteral("brutto mk")))};
    // The one VAT calculation of the message: the totals below and the breakdown both read it, so
    // they rest on the same figures.
    const Alvlaskelma alv = laskeAlv(rivit, a.alvKannat, koodiMerkista(tekstina(QStringLiteral("Lisätieto5"))), loppusumma);
    const VareZevYht2::Raha kokonaan = VareZevYht2::Raha::luvusta(loppusumma);
    // The net is the gross less the VAT and not a sum of the rows, so the three totals agree to
    // the cent: 124,00 with a VAT of 24,00 gives 100,00.
    const QString veroton = (kokonaan - alv.vero).teksti();
    if (v30())
        euroina("RowsTotalVatExcludedAmount", veroton);
    euroina("InvoiceTotalVatExcludedAmount", veroton);
    euroina("InvoiceTotalVatAmount", alv.vero.teksti());
    euroina("InvoiceTotalVatIncludedAmount", kokonaan.teksti());
    if (!a.accountDimensionText.isEmpty())
        e("AccountDimensionText", fv(tekstina(a.accountDimensionText).trimmed(), 35));
    erittely(alv);
    maksuehdot();
    // The invoice discount is left out of a 1.3 message.
    if (!v13())
        alennus();
    if (v30() && !a.tenderReference.isEmpty())
        e("TenderReference", fv(valinta(a.tenderReference), 35));
    loppu();
}

// The code is a prefix and a number: INV or, with a classification, SEI, followed by 01 for an
// invoice and 02 for a credit note. A classified credit note is thus SEI02, and in version 3.0 it
// also gets the UN code 381.
void Laskuntiedot::tyyppi(bool suoramaksu, bool hyvitys)
{
    if (suoramaksu) {
        e("InvoiceTypeCode", QStringLiteral("INV09"));
        e("InvoiceTypeText", QStringLiteral("SUORAMAKSU"));
        // Leaves before the UN code and the classification, so a direct payment invoice has
        // neither.
        return;
    }
    const QString luokka = valinta(a.invoiceClassification);
    const QString etuliite = luokka.isEmpty() ? QStringLiteral("INV") : QStringLiteral("SEI");
    e("InvoiceTypeCode", etuliite + (hyvitys ? QStringLiteral("02") : QStringLiteral("01")));
    if (v30())
        e("InvoiceTypeCodeUN", hyvitys ? QStringLiteral("381") : QStringLiteral("380"));
    QString tyyppiteksti = hyvitys ? a.hyvityslaskuteksti : a.laskuteksti;
    // A text of the settings that is empty or blank falls back to the standard word, so the type
    // text does not go out empty.
    if (tyyppiteksti.trimmed().isEmpty())
        tyyppiteksti = hyvitys ? QStringLiteral("HYVITYSLASKU") : QStringLiteral("LASKU");
    e("InvoiceTypeText", fv(tyyppiteksti, 35, 1));
    // Only version 3.0 has the classification group.
    if (v30())
        luokitus(luokka);
}

// The field holds the code and its text with an asterisk between: "12*Vuokra" gives the code 12
// and the text Vuokra.
void Laskuntiedot::luokitus(const QString &arvo)
{
    if (arvo.isEmpty())
        return;
    const QString tahti = QStringLiteral("*");
    ryhma("InvoiceClassification");
    e("ClassificationCode", fv(VareZevYht2::fe_Kentta(arvo, 1, tahti), 10));
    e("ClassificationText", fv(VareZevYht2::fe_Kentta(arvo, 2, tahti), 70));
    loppu();
}

// Writes nothing for an empty value, so kirjoita can call it without testing whether the setting
// is in use.
void Laskuntiedot::maaritys(const char *koodi, const char *otsikko, const QString &arvo)
{
    if (arvo.isEmpty())
        return;
    ryhma("DefinitionDetails");
    e("DefinitionHeaderText", QString::fromUtf8(otsikko), {{QStringLiteral("DefinitionCode"), QString::fromLatin1(koodi)}});
    e("DefinitionValue", fv(arvo, 35));
    loppu();
}

// The reference row of a credit note made from an invoice; "X" when there is none.
QString Laskuntiedot::alkuperainenLasku() const
{
    // The first matching row wins. A row "Tämä on hyvityslasku laskuun no 1234" gives "1234".
    for (const auto &r : l.rivit) {
        const QString nimike = teksti(r.value(QStringLiteral("Nimike")));
        if (nimike.startsWith(kHyvitysrivi))
            return nimike.mid(kHyvitysrivi.size());
    }
    return QStringLiteral("X");
}

// Version 3.0 has its own number form, with a zero rate written as a bare "0"; the older versions
// use the general form.
QString Laskuntiedot::kannanTeksti(double kanta) const
{
    if (v30())
        return kanta == 0 ? QStringLiteral("0") : kantana(kanta);
    return fv(lukuna(kanta));
}

void Laskuntiedot::erittely(const Alvlaskelma &alv)
{
    for (const KannanOsuudet &kanta : alv.kannat) {
        // A rate whose gross sum is zero, such as one whose rows cancel out, gets no group.
        if (kanta.verollinen == 0)
            continue;
        // Every version's schema holds one code in a group: a rate of several codes gets a group
        // for each.
        for (const KoodinOsuus &o : kanta.koodit) {
            // The same rule within a rate, by the net of each code.
            if (o.netto == 0)
                continue;
            ryhma("VatSpecificationDetails");
            euroina("VatBaseAmount", o.peruste.teksti());
            e("VatRatePercent", kannanTeksti(kanta.kanta));
            e("VatCode", o.koodi);
            euroina("VatRateAmount", o.maara.teksti());
            // Code S is the ordinary taxed sale and needs no explanation; any other code gets one,
            // cut to 35 characters in version 1.3.
            if (o.koodi != QLatin1String("S"))
                e("VatFreeText", v13() ? fv(vatKoodinTeksti(o.koodi), 35) : vatKoodinTeksti(o.koodi));
            loppu();
        }
    }
}

void Laskuntiedot::maksuehdot()
{
    const double loppusumma = luku(kentta(QStringLiteral("Loppusumma")));
    const QString maksuehto = tekstina(QStringLiteral("Maksuehto"));
    ryhma("PaymentTermsDetails");
    e("PaymentTermsFreeText", fv(maksuehto, 35));
    const QString huomautusaika = fv(tekstina(QStringLiteral("Huomautusaika")), 35);
    // The same notice period in two shapes: version 3.0 has a group with a heading and a value,
    // the older versions a second free text line with the heading in front.
    if (v30()) {
        ryhma("FreeText");
        e("Header", QStringLiteral("Huomautusaika"));
        e("Value", huomautusaika);
        loppu();
    } else {
        e("PaymentTermsFreeText", QStringLiteral("Huomautusaika ") + huomautusaika);
    }
    const QString erapaiva = tekstina(QStringLiteral("Eräpäivä"));
    if (!erapaiva.isEmpty())
        pvm("InvoiceDueDate", pvmFinvoice(erapaiva));
    const QString kassaAlePvm = teksti(l.reskontra.value(QStringLiteral("Kassa-ale pvm")));
    // The ledger's cash discount date decides whether the discount lines are written at all.
    if (!kassaAlePvm.isEmpty()) {
        pvm("CashDiscountDate", pvmFinvoice(kassaAlePvm));
        euroina("CashDiscountBaseAmount", rahana(loppusumma));
        // The percentage is read from the wording of the payment terms, while the amount below
        // comes from the ledger: 1000 billed and 980 with the discount gives 20.
        e("CashDiscountPercent", fv(LsLaskunSyotto::KassaAleProsMaksuehdosta(maksuehto)));
        euroina("CashDiscountAmount", rahana(luku(l.reskontra.value(QStringLiteral("Laskutettu mk"))) -
                                             luku(l.reskontra.value(QStringLiteral("Kassa-mk")))));
    } else if (a.nollaKassaAle) {
        // Reached only without a discount date: the setting asks for an explicit zero.
        euroina("CashDiscountAmount", QStringLiteral("0,00"));
    }
    const QString viivekorko = tekstina(QStringLiteral("Viivekorko"));
    if (!viivekorko.trimmed().isEmpty()) {
        QString pilkuin = viivekorko;
        // Brings the decimal mark to a comma before the text is both shown and read as a number:
        // "11.5 %" is shown as "11,5 %" and the percent element is made from "11,5".
        pilkuin.replace(u'.', u',');
        ryhma("PaymentOverDueFineDetails");
        e("PaymentOverDueFineFreeText", QStringLiteral("Yliaikakorko ") + fv(pilkuin));
        e("PaymentOverDueFinePercent", kantana(VareZevYht2::fe_yleisval(QString(pilkuin).remove(u'%').trimmed())));
        loppu();
    }
    loppu();
}

void Laskuntiedot::alennus()
{
    const double prosentti = luku(kentta(QStringLiteral("Ale %")));
    // Without a discount percentage there is no group at all.
    if (prosentti == 0)
        return;
    // The base is the net sum of all rows: 10 percent of rows worth 500 gives an amount of 50.
    double netto = 0;
    for (const auto &r : l.rivit)
        netto += luku(r.value(QStringLiteral("netto mk")));
    ryhma("DiscountDetails");
    e("Percent", prosenttina(prosentti).left(7));
    euroina("Amount", rahana(prosentti * netto / 100));
    loppu();
}

}  // namespace

// Spaces are taken out on both sides of the conversion, so grouped input is accepted and the
// barcode gets an unbroken reference.
QString viiteKansallisena(const QString &viite)
{
    return SEPA::rf_FIviitteena(QString(viite).remove(u' ')).remove(u' ');
}

// The counterpart in the international RF form, which barcode version 5 takes.
QString viiteRF(const QString &viite)
{
    return SEPA::rf_RFviitteena(QString(viite).remove(u' ')).remove(u' ');
}

// Returns the missing item's name, inflected for use inside a sentence, or an empty string when
// nothing is missing. The due date is tested first, so when both are missing only it is named.
QString puuttuvaTieto(const Laskuaineisto &l, FinvoiceVersio versio)
{
    // Tests the converted date, so a due date for which pvmFinvoice gives an empty result counts
    // as missing too.
    if (pvmFinvoice(teksti(l.otsikko.value(QStringLiteral("Eräpäivä")))).isEmpty())
        return QStringLiteral("eräpäivää");
    if (versio == FinvoiceVersio::V13 && teksti(l.otsikko.value(QStringLiteral("Viitenumero"))).trimmed().isEmpty())
        return QStringLiteral("viitenumeroa");
    return {};
}

// Writes the InvoiceDetails group and then, as its siblings, the payment status and the barcode.
void kirjoitaLaskunTiedot(FinvoiceKirjoitin &k, const Runkoasetukset &a, const Laskuaineisto &l)
{
    Laskuntiedot(k, a, l).kirjoita();
    Runkorivit r(k, a, l);
    r.ryhma("PaymentStatusDetails");
    r.e("PaymentStatusCode", QStringLiteral("NOTPAID"));
    r.loppu();
    // With a cash discount the sum to pay depends on the day of payment, so the barcode is made
    // with a zero sum and no due date.
    const bool kassaAle = !teksti(l.reskontra.value(QStringLiteral("Kassa-ale pvm"))).isEmpty();
    const double summa = kassaAle ? 0 : luku(l.otsikko.value(QStringLiteral("Loppusumma")));
    const QString erapaiva = kassaAle ? QString() : teksti(l.otsikko.value(QStringLiteral("Eräpäivä")));
    const QString viite = teksti(l.otsikko.value(QStringLiteral("Viitenumero")));
    QString viivakoodi;
    // Version 2 is built on the domestic account number, versions 4 and 5 on the IBAN. Version 4
    // takes the national reference and version 5 the RF one. Another setting leaves the barcode
    // empty.
    switch (a.viivakoodiversio) {
    case 2:
        viivakoodi = LsTulosta::fe_ViivaKoodiVirtuaali(a.pankki1, viiteKansallisena(viite), summa, erapaiva);
        break;
    case 4:
        viivakoodi = LsTulosta::fe_ViivaKoodiVirtuaaliVersio4(a.iban1, viiteKansallisena(viite), summa, erapaiva);
        break;
    case 5:
        viivakoodi = LsTulosta::fe_ViivaKoodiVirtuaaliVersio5(a.iban1, viiteRF(viite), summa, erapaiva);
        break;
    default:
        break;
    }
    r.e("VirtualBankBarcode", viivakoodi);
}

}  // namespace FinvoiceYhteiset
