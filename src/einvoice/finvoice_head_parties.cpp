/*
 * Writes the start of a Finvoice message: the declaration, the root element, the routing data, and
 * then the seller, invoice recipient, buyer and delivery. One writer object holds the run's text
 * limits and sends every line to the shared line writer in the order of the calls. The root
 * element is opened here and left open, so the caller goes on with the body and closes it.
 * Customer data and header fields are looked up by name, and a missing field reads as empty. Two
 * further functions let the caller find an incomplete delivery address and ask about it before
 * writing.
 */
#include "einvoice/finvoice_head_parties.h"

#include "einvoice/finvoice_addresses.h"
#include "einvoice/finvoice_text.h"
#include "einvoice/finvoice_writer.h"
#include "foundation/bank_accounts.h"
#include "foundation/text_fields.h"

#include <QRegularExpression>

namespace FinvoiceYhteiset {

namespace {

// One rule for splitting the town from the postal line, shared by the lines written and by the
// check in toimitusosoiteVajaa. The check would otherwise judge another town than the one that
// goes out.
constexpr auto kErotus = MaanErotus::KaksiViivaa;

// Writes the lines of one message with the value rule of the run's settings.
class Osapuolikirjoittaja {
public:
    // Both arguments are kept as references, so they must outlive the object. The two switches of
    // the settings are copied into the form that fe_fv takes.
    Osapuolikirjoittaja(FinvoiceKirjoitin &k, const Osapuolitiedot &t) : k(k), t(t)
    {
        rajat.chkEiEntity = t.eiEntity;
        rajat.chkAlaKatkaise = t.alaKatkaise;
    }

    // The limits are in characters, and leaving both at 0 means the rule without limits.
    QString fv(const QString &arvo, int maksimi = 0, int minimi = 0) const
    {
        return fe_fv(arvo, maksimi, minimi, rajat);
    }
    QString kentta(const QString &nimi) const { return t.otsikko.value(nimi); }
    QString asiakkaan(const QString &nimi) const { return t.asiakas.value(nimi); }
    // A header-field choice in use: its field's value, the rule without limits, trimmed.
    QString valinta(const QString &kentanNimi) const { return fv(kentta(kentanNimi)).trimmed(); }
    void e(const char *nimi, const QString &arvo, Attribuutit a = {}) { k.elementti(QString::fromLatin1(nimi), arvo, a); }
    void ryhma(const char *nimi) { k.ryhma(QString::fromLatin1(nimi)); }
    void loppu() { k.ryhmanLoppu(); }
    bool v30() const { return t.versio == FinvoiceVersio::V30; }
    // "se" gives SE. A value that is not two characters long, an empty field included, gives FI.
    QString maakoodi(const QString &maa) const
    {
        const QString m = maa.trimmed().toUpper();
        return m.size() == 2 ? m : QStringLiteral("FI");
    }
    // The business id is used when the setting asks for it and there is one; otherwise the
    // customer number. The recipient, the buyer and the delivery party all take their identifier
    // from here.
    QString tunniste(const QString &ytunnus, const QString &numero) const
    {
        return fv(t.ytunnusTunnisteeksi && !ytunnus.isEmpty() ? ytunnus : numero, 35);
    }

    void paa();
    void reititys();
    void myyja();
    void itselaskutettuMyyja();
    void myyjanTiedot();
    void vastaanottaja();
    void laskutustiedotVastaanottajaksi();
    void toimitustiedotVastaanottajaksi();
    void vastaanottajanRyhma(const QString &ytunnus, const QString &numero, const QStringList &nimet,
                             const QString &osoite, const QString &paikka, const QString &yksikko);
    void ostaja();
    void toimitus();

    FinvoiceKirjoitin &k;
    const Osapuolitiedot &t;
    FvAsetukset rajat;
};

// Opens the Finvoice group without closing it: everything else in the message is written inside
// it.
void Osapuolikirjoittaja::paa()
{
    // The finished text must be turned to bytes in this same encoding. The cancellation also picks
    // its output encoding by this declaration.
    k.julistus(QStringLiteral("ISO-8859-15"));
    const QString osoite = t.tukisivu.trimmed();
    k.kommentti(QStringLiteral(" Created by Velmor laskutus") + (osoite.isEmpty() ? QString() : " (" + osoite + ')') +
                u' ');
    k.kasittelyohje(QStringLiteral("xml-stylesheet"), QStringLiteral("type=\"text/xsl\" href=\"Finvoice.xsl\""));
    const QString versio = t.versio == FinvoiceVersio::V13    ? QStringLiteral("1.3")
                           : t.versio == FinvoiceVersio::V201 ? QStringLiteral("2.01")
                                                              : QStringLiteral("3.0");
    // The schema file of version 1.3 has no number in its name, while the others do: 2.01 gives
    // Finvoice2.01.xsd.
    const QString skeema = t.versio == FinvoiceVersio::V13 ? QStringLiteral("Finvoice.xsd")
                                                           : QStringLiteral("Finvoice") + versio + QStringLiteral(".xsd");
    k.ryhma(QStringLiteral("Finvoice"), {{QStringLiteral("Version"), versio},
                                         {QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance")},
                                         {QStringLiteral("xsi:noNamespaceSchemaLocation"), skeema}});
}

// Judges the shape only: nine characters with a hyphen before the last, as in 1234567-8, or ten
// characters starting with FI, as in FI12345678. The digits themselves are not checked.
bool ytunnuksenMuotoinen(const QString &ytunnus)
{
    return (ytunnus.size() == 9 && ytunnus.at(7) == u'-') || (ytunnus.size() == 10 && ytunnus.startsWith(QLatin1String("FI")));
}

// Collects the four addresses first and opens the groups after that, so a return on the way leaves
// nothing half written.
void Osapuolikirjoittaja::reititys()
{
    // The two cases exclude each other. A frame carries this group in version 3.0 only, so a
    // framed message of an older version has no routing data here.
    const bool kehys = t.soapFrame && v30();
    const bool operaattori = !t.soapFrame && t.messageTransmissionDetails;
    if (!kehys && !operaattori)
        return;
    QString lahettaja, lahettajanValittaja, vastaanottaja, valittaja;
    if (kehys) {
        lahettaja = t.fspid.trimmed();
        lahettajanValittaja = t.fipid.trimmed();
        vastaanottaja = t.ohjaus.vastaanottaja;
        valittaja = t.ohjaus.valittaja;
    } else {
        lahettaja = t.operaattoriLahettaja.trimmed();
        lahettajanValittaja = kOperaattorinTunnus;
        // The form of the customer's code line selects the route, tested in this order: a plus
        // sign means an address and an intermediary already parsed into ohjaus, an at sign means
        // delivery by email. Without either, a customer with no proper business id is sent to
        // TULOSTUSPALVELU, with the intermediary left empty.
        if (t.koodirivi.contains(u'+')) {
            vastaanottaja = t.ohjaus.vastaanottaja;
            valittaja = t.ohjaus.valittaja;
        } else if (t.koodirivi.contains(u'@')) {
            vastaanottaja = t.koodirivi.trimmed();
            valittaja = QStringLiteral("EMAIL");
        } else if (!ytunnuksenMuotoinen(t.asiakkaanYtunnus)) {
            vastaanottaja = QStringLiteral("TULOSTUSPALVELU");
        } else {
            return;  // the operator routes the invoice by the business id
        }
    }
    // A frame's identifier of the Finnish OVT scheme names it.
    auto tunnus = [&](const char *nimi, const QString &arvo) {
        // The scheme attribute is added for frames only; an operator's message gets the bare
        // identifier even if it begins with the same digits.
        if (kehys && arvo.startsWith(QLatin1String("0037")))
            e(nimi, arvo, {{QStringLiteral("SchemeID"), QStringLiteral("0037")}});
        else
            e(nimi, arvo);
    };
    ryhma("MessageTransmissionDetails");
    ryhma("MessageSenderDetails");
    tunnus("FromIdentifier", lahettaja);
    e("FromIntermediator", lahettajanValittaja);
    loppu();
    ryhma("MessageReceiverDetails");
    tunnus("ToIdentifier", vastaanottaja);
    e("ToIntermediator", valittaja);
    loppu();
    ryhma("MessageDetails");
    // The invoice number serves as the message identifier, lengthened to at least two characters
    // when it is shorter.
    e("MessageIdentifier", finv_minpituus(kentta(QStringLiteral("Laskunnumero")), QStringLiteral("2")));
    // The time is taken at the moment of writing, so two runs of the same invoice differ on this
    // line.
    e("MessageTimeStamp", fv(finv_Aikaleima(), 35, 2));
    if (t.en16931 && (kehys || v30()))
        e("SpecificationIdentifier", QStringLiteral("EN16931"));
    loppu();
    loppu();
}

// Writes the seller from the user's own settings. The unit number, the contact person and the
// communication group come after the party group has closed, as its siblings.
void Osapuolikirjoittaja::myyja()
{
    ryhma("SellerPartyDetails");
    e("SellerPartyIdentifier", fv(t.sellerPartyIdentifier.trimmed(), 35));
    // The name has two sources with different limits: the one of the basic data is a single line
    // of at most 35 characters, while each non-blank entry of the name list gets a line of up to
    // 70.
    if (t.nimiPerustiedoista) {
        e("SellerOrganisationName", fv(t.perustietojenNimi.trimmed(), 35));
    } else {
        for (const QString &nimi : t.nimet) {
            if (!nimi.trimmed().isEmpty())
                e("SellerOrganisationName", fv(nimi.trimmed(), 70, 2));
        }
    }
    e("SellerOrganisationTaxCode", finv_VATcodeksi(fv(t.lyTunnus, 35)));
    ryhma("SellerPostalAddressDetails");
    e("SellerStreetName", fv(t.osoite, 35, 2));
    // The town and the postal code are both cut from the one field paikka, so they change
    // together.
    e("SellerTownName", fv(Postitoimipaikka(t.paikka, kErotus), 35, 2));
    e("SellerPostCodeIdentifier", fv(Postinumero(t.paikka), 35, 2));
    // The country code is written in version 3.0 only, with FI standing in for a blank setting.
    if (v30())
        e("CountryCode", t.countryCode.trimmed().isEmpty() ? QStringLiteral("FI") : t.countryCode.trimmed().toUpper());
    // The box number sits inside the postal address group, so it must be written before that group
    // closes.
    if (!t.postOfficeBox.trimmed().isEmpty())
        e("SellerPostOfficeBoxIdentifier", fv(t.postOfficeBox, 35, 2));
    loppu();
    loppu();
    e("SellerOrganisationUnitNumber", fv(t.unitNumber, 35));
    e("SellerContactPersonName", fv(t.contactPerson, 35));
    ryhma("SellerCommunicationDetails");
    e("SellerPhoneNumberIdentifier", fv(t.puh1, 35));
    e("SellerEmailaddressIdentifier", fv(t.email, 70));
    loppu();
    if (t.sellerInformationDetails)
        myyjanTiedot();
}

// Written only when the setting asks for it, as myyja tests before the call.
void Osapuolikirjoittaja::myyjanTiedot()
{
    ryhma("SellerInformationDetails");
    e("SellerHomeTownName", fv(t.homeTown, 35));
    e("SellerVatRegistrationText", fv(t.vatRegistrationText, 35) + u' ');
    // The test keeps a date element with a Format attribute but no value out of the message.
    if (!t.vatRegistrationDate.isEmpty())
        e("SellerVatRegistrationDate", fv(t.vatRegistrationDate, 8), {{QStringLiteral("Format"), QStringLiteral("CCYYMMDD")}});
    e("SellerPhoneNumber", fv(t.puh1, 35));
    // The second number field may hold something other than a fax number: an at sign or a letter
    // p, in either case, keeps it out of the fax element.
    if (!t.puh2.contains(u'@') && !t.puh2.contains(u'p', Qt::CaseInsensitive))
        e("SellerFaxNumber", fv(t.puh2, 35));
    // The shared email address is looked for in three places: its own setting, then the ordinary
    // email, and last the second number field if that holds an at sign.
    QString yhteinen = t.commonEmail.trimmed();
    if (yhteinen.isEmpty())
        yhteinen = t.email;
    if (yhteinen.isEmpty() && t.puh2.contains(u'@'))
        yhteinen = t.puh2;
    if (!yhteinen.isEmpty())
        e("SellerCommonEmailaddressIdentifier", fv(yhteinen, 70));
    e("SellerWebaddressIdentifier", fv(t.webAddress, 35));
    if (!t.freeText.trimmed().isEmpty())
        e("SellerFreeText", fv(t.freeText, 512));
    // One account group for each entry with an account number; entries with a blank number are
    // passed over.
    for (const auto &[iban, bic] : t.tilit) {
        if (iban.trimmed().isEmpty())
            continue;
        ryhma("SellerAccountDetails");
        const QString tili = fv(iban).trimmed();
        // The length tells the kinds apart: up to 14 characters is a domestic account number and
        // goes out as BBAN, a longer one as IBAN. A Finnish IBAN has 18 characters.
        if (tili.size() <= 14)
            e("SellerAccountID", fv(VareZevYhteinen::fe_konetili(tili), 35).trimmed(),
              {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("BBAN")}});
        else
            e("SellerAccountID", fv(tili, 35).trimmed(), {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("IBAN")}});
        // Written for both kinds of account.
        e("SellerBic", fv(bic, 11).trimmed(), {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("BIC")}});
        loppu();
    }
    loppu();
}

// In self-billing the buyer writes the invoice to itself: the customer's data fill the seller's lines.
void Osapuolikirjoittaja::itselaskutettuMyyja()
{
    // The customer's postal line, from which both the town and the postal code are cut below.
    const QString paikka = asiakkaan(QStringLiteral("Paikka")).trimmed();
    ryhma("SellerPartyDetails");
    e("SellerPartyIdentifier", fv(t.asiakkaanYtunnus, 35));
    e("SellerOrganisationName", fv(asiakkaan(QStringLiteral("Nimi")).trimmed(), 70, 2));
    e("SellerOrganisationTaxCode", finv_VATcodeksi(fv(asiakkaan(QStringLiteral("Y-tunnus")), 35)));
    ryhma("SellerPostalAddressDetails");
    e("SellerStreetName", fv(asiakkaan(QStringLiteral("Osoite")).trimmed(), 35, 2));
    e("SellerTownName", fv(Postitoimipaikka(paikka, kErotus), 35, 2));
    e("SellerPostCodeIdentifier", fv(Postinumero(paikka), 35, 2));
    // The country comes from the customer's record here, and not from the setting that myyja uses.
    if (v30())
        e("CountryCode", maakoodi(asiakkaan(QStringLiteral("Maa"))));
    loppu();
    loppu();
    e("SellerContactPersonName", fv(asiakkaan(QStringLiteral("Lisänimi")).trimmed(), 35));
    ryhma("SellerCommunicationDetails");
    e("SellerPhoneNumberIdentifier", fv(asiakkaan(QStringLiteral("Puhelin")).trimmed(), 35));
    e("SellerEmailaddressIdentifier", fv(asiakkaan(QStringLiteral("Sähköposti")).trimmed(), 70));
    loppu();
    // The party, contact and communication lines are written in any case; the setting governs the
    // information group alone.
    if (!t.sellerInformationDetails)
        return;
    ryhma("SellerInformationDetails");
    e("SellerPhoneNumber", fv(asiakkaan(QStringLiteral("Puhelin")), 35));
    e("SellerFaxNumber", fv(asiakkaan(QStringLiteral("Fax")), 35));
    e("SellerCommonEmailaddressIdentifier", fv(asiakkaan(QStringLiteral("Sähköposti")), 70));
    e("SellerWebaddressIdentifier", fv(asiakkaan(QStringLiteral("Kotisivut")), 35));
    const QString tili = asiakkaan(QStringLiteral("Tilinumero"));
    ryhma("SellerAccountDetails");
    // The customer has one account field for everything. Under 16 characters it is a domestic
    // number without a BIC; otherwise it is read as an IBAN and a BIC with a plus sign between
    // them, and the spaces of the IBAN are removed.
    if (tili.size() < 16) {
        e("SellerAccountID", fv(VareZevYhteinen::fe_konetili(tili), 35).trimmed(),
          {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("BBAN")}});
    } else {
        const QString plus = QStringLiteral("+");
        e("SellerAccountID", fv(VareZevYht2::fe_Kentta(tili, 1, plus).remove(u' '), 35).trimmed(),
          {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("IBAN")}});
        e("SellerBic", fv(VareZevYht2::fe_Kentta(tili, 2, plus), 11).trimmed(),
          {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("BIC")}});
    }
    loppu();
    loppu();
}

// The first 30 comma-separated entries, trimmed.
bool listalla(const QString &lista, const QString &arvo)
{
    // Whole entries are compared without case, so "12" is found in "7, 12" but not in "7, 123".
    // The entries are trimmed here while the value is not, so callers trim it first.
    const QStringList osat = lista.split(u',');
    // Entries after the thirtieth have no effect, however long the setting is.
    for (qsizetype i = 0; i < osat.size() && i < 30; ++i) {
        if (osat[i].trimmed().compare(arvo, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Chooses, by the run's setting, whether the recipient group is written and whether the billing or
// the delivery data fill it. Without a match in the selective choices the message simply has no
// recipient group.
void Osapuolikirjoittaja::vastaanottaja()
{
    const bool toimitusnimi = !kentta(QStringLiteral("Toimitusnimi")).isEmpty();
    const QString toimitusasno = kentta(QStringLiteral("Toimitusasno")).trimmed();
    // Every case returns and there is no default, so a compiler that warns of unhandled enum
    // values can point here when a new choice is added.
    switch (t.vastaanottaja) {
    case Vastaanottajatiedot::EiTallenneta:
        return;
    case Vastaanottajatiedot::LaskOs:
        return laskutustiedotVastaanottajaksi();
    // Delivery data or nothing; the choice ToimOsLaskOs below differs by falling back to the
    // billing data.
    case Vastaanottajatiedot::ToimOsTaiEi:
        if (toimitusnimi)
            toimitustiedotVastaanottajaksi();
        return;
    case Vastaanottajatiedot::ToimOsLaskOs:
        return toimitusnimi ? toimitustiedotVastaanottajaksi() : laskutustiedotVastaanottajaksi();
    // The list holds delivery customers: the number of the delivery address itself must be on it.
    case Vastaanottajatiedot::ToimOsTietty:
        if (!toimitusasno.isEmpty() && listalla(t.tietyt, toimitusasno))
            toimitustiedotVastaanottajaksi();
        return;
    // Here the list holds billing customers, yet it is the delivery data that are written, so the
    // invoice must have a delivery customer number as well.
    case Vastaanottajatiedot::LaskOsTietty:
        if (!toimitusasno.isEmpty() && listalla(t.tietytLs, kentta(QStringLiteral("Asiakasnumero")).trimmed()))
            toimitustiedotVastaanottajaksi();
        return;
    }
}

// Uses the customer's business id and the unit from the parsed routing data, the same two values
// that ostaja writes for the buyer.
void Osapuolikirjoittaja::laskutustiedotVastaanottajaksi()
{
    vastaanottajanRyhma(t.asiakkaanYtunnus, kentta(QStringLiteral("Asiakasnumero")), {kentta(QStringLiteral("Laskutusnimi"))},
                        kentta(QStringLiteral("Laskutusosoite")), kentta(QStringLiteral("Laskutuspaikka")), t.ohjaus.yksikko);
}

// Here the business id and the unit are those of the delivery customer, so a tax code of the
// billing customer does not end up beside the delivery name.
void Osapuolikirjoittaja::toimitustiedotVastaanottajaksi()
{
    QStringList nimet{kentta(QStringLiteral("Toimitusnimi")).trimmed()};
    const QString lisanimi = kentta(QStringLiteral("Toimituslisänimi")).trimmed();
    if (!lisanimi.isEmpty())
        nimet << lisanimi;
    // The additional name, when there is one, becomes a second organisation name line.
    vastaanottajanRyhma(t.toimitusasiakkaanYtunnus, kentta(QStringLiteral("Toimitusasno")), nimet,
                        kentta(QStringLiteral("Toimitusosoite")), kentta(QStringLiteral("Toimituspaikka")),
                        t.toimituksenYksikko);
}

// The shared form of both sources. The names come as a list and each gets its own line of at most
// 35 characters.
void Osapuolikirjoittaja::vastaanottajanRyhma(const QString &ytunnus, const QString &numero, const QStringList &nimet,
                                              const QString &osoite, const QString &paikka, const QString &yksikko)
{
    ryhma("InvoiceRecipientPartyDetails");
    e("InvoiceRecipientPartyIdentifier", tunniste(ytunnus, numero));
    for (const QString &nimi : nimet)
        e("InvoiceRecipientOrganisationName", fv(nimi, 35, 2));
    if (!ytunnus.isEmpty())
        e("InvoiceRecipientOrganisationTaxCode", finv_VATcodeksi(fv(ytunnus, 35)));
    // Either the street or the town line is enough to open the address group; the buyer's address
    // needs both.
    if (!osoite.isEmpty() || !paikka.isEmpty()) {
        ryhma("InvoiceRecipientPostalAddressDetails");
        e("InvoiceRecipientStreetName", fv(osoite, 35, 2));
        e("InvoiceRecipientTownName", fv(Postitoimipaikka(paikka, kErotus), 35, 2));
        e("InvoiceRecipientPostCodeIdentifier", fv(Postinumero(paikka), 35, 2));
        loppu();
    }
    loppu();
    // The unit number stands outside the party group, so it follows the closing line.
    if (!yksikko.trimmed().isEmpty())
        e("InvoiceRecipientOrganisationUnitNumber", fv(yksikko, 35));
}

// The buyer is written from the invoice's own billing fields, not from the customer's record; only
// the country is taken from the record.
void Osapuolikirjoittaja::ostaja()
{
    ryhma("BuyerPartyDetails");
    e("BuyerPartyIdentifier", tunniste(t.asiakkaanYtunnus, kentta(QStringLiteral("Asiakasnumero"))));
    e("BuyerOrganisationName", fv(kentta(QStringLiteral("Laskutusnimi")), 35, 2));
    const QString lisanimi = kentta(QStringLiteral("Laskutuslisänimi"));
    // The second name line may take 70 characters, the first one 35.
    if (!lisanimi.trimmed().isEmpty())
        e("BuyerOrganisationName", fv(lisanimi, 70, 2));
    // The setting names the header field that holds the department; the contact person below works
    // the same way.
    if (!t.ostajanOsasto.isEmpty())
        e("BuyerOrganisationDepartment", fv(valinta(t.ostajanOsasto), 35));
    if (!t.asiakkaanYtunnus.trimmed().isEmpty())
        e("BuyerOrganisationTaxCode", finv_VATcodeksi(fv(t.asiakkaanYtunnus, 35)));
    const QString osoite = kentta(QStringLiteral("Laskutusosoite")), paikka = kentta(QStringLiteral("Laskutuspaikka"));
    // Both the street and the postal line must hold more than blanks, or the whole address group
    // with its country code is left out.
    if (!osoite.trimmed().isEmpty() && !paikka.trimmed().isEmpty()) {
        ryhma("BuyerPostalAddressDetails");
        e("BuyerStreetName", fv(osoite, 35, 2));
        e("BuyerTownName", fv(Postitoimipaikka(paikka, kErotus), 35, 2));
        e("BuyerPostCodeIdentifier", fv(Postinumero(paikka), 35, 2));
        if (v30())
            e("CountryCode", maakoodi(asiakkaan(QStringLiteral("Maa"))));
        loppu();
    }
    loppu();
    e("BuyerOrganisationUnitNumber", fv(t.ohjaus.yksikko, 35));
    if (!t.ostajanYhteyshenkilo.isEmpty())
        e("BuyerContactPersonName", fv(valinta(t.ostajanYhteyshenkilo), 35));
    ryhma("BuyerCommunicationDetails");
    e("BuyerPhoneNumberIdentifier", fv(kentta(QStringLiteral("Laskutuspuhelin")), 35));
    // The phone line is written in any case, the email line only when the routing data gave an
    // address.
    if (!t.ohjaus.sahkoposti.isEmpty())
        e("BuyerEmailaddressIdentifier", fv(t.ohjaus.sahkoposti, 70));
    loppu();
}

// Joins the four address fields so that one test tells whether anything at all is given. The
// number of the delivery customer is not among them, so a number alone does not bring about a
// delivery address.
QString toimituksenLiitos(const QHash<QString, QString> &o)
{
    return (o.value(QStringLiteral("Toimitusnimi")) + o.value(QStringLiteral("Toimituslisänimi")) +
            o.value(QStringLiteral("Toimitusosoite")) + o.value(QStringLiteral("Toimituspaikka")))
        .trimmed();
}

// Has two independent parts: the delivery address with its contact lines, and the method of
// delivery.
void Osapuolikirjoittaja::toimitus()
{
    // The flag leaves out the address part even when the fields are filled, as after a yes to
    // toimitusosoitteenKysymys.
    if (!t.ilmanToimitusta && !toimituksenLiitos(t.otsikko).isEmpty()) {
        const QString paikka = kentta(QStringLiteral("Toimituspaikka"));
        ryhma("DeliveryPartyDetails");
        e("DeliveryPartyIdentifier", tunniste(t.toimitusasiakkaanYtunnus, kentta(QStringLiteral("Toimitusasno"))));
        e("DeliveryOrganisationName", fv(kentta(QStringLiteral("Toimitusnimi")).trimmed(), 35, 2));
        const QString lisanimi = kentta(QStringLiteral("Toimituslisänimi")).trimmed();
        if (!lisanimi.isEmpty())
            e("DeliveryOrganisationName", fv(lisanimi, 35, 2));
        ryhma("DeliveryPostalAddressDetails");
        e("DeliveryStreetName", fv(kentta(QStringLiteral("Toimitusosoite")), 35, 2));
        e("DeliveryTownName", fv(Postitoimipaikka(paikka, kErotus), 35, 2));
        e("DeliveryPostCodeIdentifier", fv(Postinumero(paikka), 35, 2));
        loppu();
        loppu();
        if (!t.toimituspaikanKoodi.isEmpty())
            e("DeliverySiteCode", fv(valinta(t.toimituspaikanKoodi), 35));
        ryhma("DeliveryCommunicationDetails");
        e("DeliveryPhoneNumberIdentifier", fv(kentta(QStringLiteral("Toimituspuhelin")), 35));
        loppu();
    }
    // Outside the condition above, so the method is written also for an invoice without a delivery
    // address.
    const QString tapa = kentta(QStringLiteral("Toimitus"));
    if (!tapa.trimmed().isEmpty()) {
        ryhma("DeliveryDetails");
        e("DeliveryMethodText", fv(tapa, 512));
        loppu();
    }
}

}  // namespace

// The order of these calls is the order of the groups in the message. paa must come first, since
// it opens the root that holds the others.
void kirjoitaPaaJaOsapuolet(FinvoiceKirjoitin &k, const Osapuolitiedot &t)
{
    Osapuolikirjoittaja w(k, t);
    w.paa();
    w.reititys();
    // In self-billing the seller's lines come from the customer's record, but the recipient, buyer
    // and delivery are written as for any invoice.
    if (t.itselaskutus)
        w.itselaskutettuMyyja();
    else
        w.myyja();
    w.vastaanottaja();
    w.ostaja();
    w.toimitus();
}

// True when something is given but one of the four parts is under two characters, the minimum
// length used when these lines are written. A name alone is incomplete; no delivery data at all is
// not.
bool toimitusosoiteVajaa(const QHash<QString, QString> &o)
{
    if (toimituksenLiitos(o).isEmpty())
        return false;
    const QString paikka = o.value(QStringLiteral("Toimituspaikka"));
    return o.value(QStringLiteral("Toimitusnimi")).size() < 2 || o.value(QStringLiteral("Toimitusosoite")).size() < 2 ||
           Postitoimipaikka(paikka, kErotus).size() < 2 || Postinumero(paikka).size() < 2;
}

// Gives the text only; the caller shows it and acts on the answer. The invoice number and the
// billing name tell the user which invoice of a batch is meant.
QString toimitusosoitteenKysymys(const QHash<QString, QString> &o)
{
    return QStringLiteral("Pulma laskussa numero ") + o.value(QStringLiteral("Laskunnumero")) + QStringLiteral(" / ") +
           o.value(QStringLiteral("Laskutusnimi")) +
           QStringLiteral("\nJos toimitusosoitteesta on jokin tieto annettu, pitää toimitusosoitteen nimi, osoite, "
                          "postinumero ja postitoimipaikka olla kaikki annettu vähintään kahden merkin pituisina.\n"
                          "Viedäänkö lasku Finvoice-tiedostoon ilman toimitusosoitetta?\n"
                          "    Kyllä = viedään lasku Finvoice-tiedostoon ilman toimitusosoitetta\n"
                          "    Ei = keskeytetään Finvoicen luonti, jotta voit käydä täydentämässä laskua valinnalla "
                          "Tiedosto|Avaa vanha lasku\n");
}

}  // namespace FinvoiceYhteiset
