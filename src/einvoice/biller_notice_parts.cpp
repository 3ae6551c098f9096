/*
 * Collects the biller's details from three settings files, lists what is missing from them, and
 * writes the sections that the notices have in common. lueLaskuttajanArvot fills the structure
 * that the check and most of the writers read. The writers depend on their order, because groups
 * stay open between them: kirjoitaViestinAlku leaves the root and MessageDetails open, and
 * kirjoitaViestinPaivaJaTunniste closes MessageDetails. kirjoitaMyyja closes what it opens, while
 * kirjoitaLaskutustiedot leaves SellerInvoiceDetails open, so the caller has to close that group
 * and the root.
 */
#include "einvoice/biller_notice_parts.h"

#include "einvoice/finvoice_addresses.h"
#include "einvoice/finvoice_soap_frame.h"
#include "einvoice/finvoice_text.h"
#include "einvoice/finvoice_writer.h"
#include "foundation/installation_settings.h"
#include "foundation/settings_files.h"
#include "foundation/text_fields.h"

namespace FinvoiceYhteiset {

namespace {

QString arvoTaiOletus(const QString &arvo, const QString &oletus)
{
    // Trimming is only for the test: a blank text gives the default, but a filled one is returned
    // with its spaces.
    return arvo.trimmed().isEmpty() ? oletus : arvo;
}

}  // namespace

LaskuttajanArvot lueLaskuttajanArvot(const QString &kansio)
{
    // The file names are appended directly to kansio, so it must end with a separator.
    LaskuttajanArvot a;
    QStringList perusAvaimet = {QStringLiteral("LY-TUNNUS"), QStringLiteral("NIMI"), QStringLiteral("OSOITE"),
                                QStringLiteral("PAIKKA")};
    for (int n = 1; n <= 4; ++n)
        perusAvaimet << QStringLiteral("IBAN%1").arg(n) << QStringLiteral("BIC%1").arg(n);
    const QStringList perus = VareZevYht2::fe_LueAsetukset(kansio + QStringLiteral("perus.oma"), perusAvaimet);
    // value() gives an empty string for a position the list lacks, so a short answer leaves fields
    // empty instead of reading out of range.
    a.ytunnus = perus.value(0);
    a.nimi = perus.value(1);
    a.osoite = perus.value(2);
    a.paikka = perus.value(3);
    // The account keys follow the four basic ones in pairs: n = 2 reads positions 8 and 9, which
    // are IBAN3 and BIC3. Empty pairs are kept too, so the list has four entries whatever is
    // filled in.
    for (int n = 0; n < 4; ++n)
        a.tilit.append({perus.value(4 + 2 * n), perus.value(5 + 2 * n)});

    // The positions below depend on this order. Free texts sit at 4 to 6 and type texts at 7 to 9,
    // each in the language order by which kirjoitaLaskutustiedot later pairs them with
    // kIlmoitustenKielet.
    const QStringList f = VareZevYht2::fe_LueAsetukset(
        kansio + QStringLiteral("finvlask.oma"),
        {QStringLiteral("txtInvoiceSenderAddress"), QStringLiteral("txtInvoiceSenderIntermediatorAddress"),
         QStringLiteral("txtSenderInfoIdentifier"), QStringLiteral("txtPaymentInstructionIdentifier"),
         QStringLiteral("txtSellerInstructionFreeText"), QStringLiteral("txtSellerInstructionFreeTextSV"),
         QStringLiteral("txtSellerInstructionFreeTextEN"), QStringLiteral("txtSellerInvoiceTypeText"),
         QStringLiteral("txtSellerInvoiceTypeTextSV"), QStringLiteral("txtSellerInvoiceTypeTextEN"),
         QStringLiteral("txtCountryCode"), QStringLiteral("txtCountryName")});
    a.verkkolaskuosoite = f.value(0);
    a.valittaja = f.value(1);
    a.senderInfoId = f.value(2);
    a.maksuohjeenTunniste = f.value(3);
    a.vapaatekstit = f.mid(4, 3);
    a.laskutyypit = f.mid(7, 3);
    // Only the two country fields get a default; other missing values stay empty for
    // laskuttajanPuutteet to find.
    a.maakoodi = arvoTaiOletus(f.value(10), QStringLiteral("FI"));
    a.maa = arvoTaiOletus(f.value(11), QStringLiteral("Suomi"));
    a.palvelutunnus = VareZevYht2::fe_LueAsetus(kansio + QStringLiteral("suoravel.oma"), {},
                                                QStringLiteral("txtPalvelutunnus"));
    return a;
}

QString bicArvona(const QString &bic) { return fe_fvIlmoitus(bic, 11); }

bool kelpaavaBic(const QString &bic)
{
    // An empty code fails here, so callers need no separate test for it. Lengths 9 and 10 pass as
    // well as 8 and 11.
    if (bic.size() < 8 || bic.size() > 11)
        return false;
    for (const QChar c : bic) {
        // Compared with plain ASCII ranges because QChar's own letter test would also accept
        // letters such as Ä.
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// Returns one text for each shortcoming, worded for the user; an empty list means that nothing
// required is missing. The accounts are looked at only when tiliTarvitaan is set.
QStringList laskuttajanPuutteet(const LaskuttajanArvot &a, bool tiliTarvitaan)
{
    QStringList puutteet;
    const auto tyhja = [](const QString &arvo) { return arvo.trimmed().isEmpty(); };
    if (tyhja(a.ytunnus))
        puutteet << QStringLiteral("Y-tunnus (perustiedot, LY-TUNNUS)");
    if (tyhja(a.senderInfoId))
        puutteet << QStringLiteral("Yksilöivä tunniste sanomalle (txtSenderInfoIdentifier)");
    if (tyhja(a.verkkolaskuosoite))
        puutteet << QStringLiteral("Oma verkkolaskuosoite (txtInvoiceSenderAddress)");
    if (!kelpaavaBic(bicArvona(a.valittaja)))
        puutteet << QStringLiteral("Välittäjän BIC-tunnus, 8-11 kirjainta ja numeroa "
                                   "(txtInvoiceSenderIntermediatorAddress)");
    if (tyhja(a.maksuohjeenTunniste))
        puutteet << QStringLiteral("Laskutuskohteen tunniste (txtPaymentInstructionIdentifier)");
    // One language is enough. all_of is also true for an empty list, so having no type texts at
    // all is reported too.
    if (std::all_of(a.laskutyypit.begin(), a.laskutyypit.end(), tyhja))
        puutteet << QStringLiteral("Vähintään yksi laskutuskohde (txtSellerInvoiceTypeText)");
    if (tiliTarvitaan) {
        bool tili = false;
        for (const Pankkitili &t : a.tilit) {
            // An account with only one of its two codes is passed over without a line of its own.
            if (tyhja(t.iban) || tyhja(t.bic))
                continue;
            // Set before the BIC is judged, so an account with a bad BIC gives its own line but
            // not also the one about having no account. Two such accounts give two lines.
            tili = true;
            if (!kelpaavaBic(bicArvona(t.bic)))
                puutteet << QStringLiteral("Tilin ") + t.iban.trimmed() +
                                QStringLiteral(" BIC-tunnus, 8-11 kirjainta ja numeroa (perustiedot)");
        }
        if (!tili)
            puutteet << QStringLiteral("Vähintään yksi tili IBAN- ja BIC-tunnuksineen (perustiedot)");
    }
    return puutteet;
}

void kirjoitaIlmoituksenKehys(FinvoiceKirjoitin &k, const IlmoituksenKehys &kehys)
{
    KehyksenRivit rivit;
    rivit.lahettaja = kehys.lahettaja;
    rivit.lahettajanValittaja = kehys.lahettajanValittaja;
    rivit.vastaanottaja = kehys.vastaanottaja;
    rivit.vastaanottajanValittaja = kehys.vastaanottajanValittaja;
    // IlmoituksenKehys supplies no value for this field here, so it is emptied rather than left at
    // whatever KehyksenRivit starts with.
    rivit.keskustelu.clear();
    rivit.viestiId = kehys.viestiId;
    rivit.viite = kehys.viite;
    rivit.viitteenOsoite = kehys.viitteenOsoite;
    rivit.skeemaElementti = kehys.skeemaElementti;
    rivit.skeema = kehys.skeema;
    kirjoitaKehys(k, rivit);
}

void kirjoitaViestinAlku(FinvoiceKirjoitin &k, const ViestinAlku &alku)
{
    const QString osoite = QmvAloitus::asennusasetus(QmvAloitus::Asennusavain::Tukisivu).trimmed();
    // XML requires the declaration to come first and the stylesheet instruction to stand before
    // the root element, so these calls cannot be moved below the group.
    k.julistus(QStringLiteral("ISO-8859-15"));
    k.kommentti(QStringLiteral(" Created by Velmor laskutus") + (osoite.isEmpty() ? QString() : " (" + osoite + ')') +
                u' ');
    if (!alku.tyylitiedosto.isEmpty())
        k.kasittelyohje(QStringLiteral("xml-stylesheet"),
                        QStringLiteral("type=\"text/xsl\" href=\"%1\"").arg(alku.tyylitiedosto));
    // The root's name also names the schema file: a root "X" refers to "X.xsd".
    k.ryhma(alku.juuri, {{QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance")},
                         {QStringLiteral("xsi:noNamespaceSchemaLocation"), alku.juuri + QStringLiteral(".xsd")},
                         {QStringLiteral("Version"), alku.versio}});
    // Left open on purpose of the sequence: the date and the sender's identifier still belong
    // inside it.
    k.ryhma(QStringLiteral("MessageDetails"));
    k.elementti(QStringLiteral("MessageTypeCode"), alku.tyyppikoodi);
    k.elementti(QStringLiteral("MessageTypeText"), alku.tyyppiteksti);
    k.elementti(QStringLiteral("MessageActionCode"), alku.toiminto);
}

void kirjoitaViestinPaivaJaTunniste(FinvoiceKirjoitin &k, const QDate &paiva, const LaskuttajanArvot &a)
{
    // 5 March 2024 is written as 20240305, the form that the Format attribute declares. An invalid
    // date would give an empty text, so the caller must pass a valid one.
    k.elementti(QStringLiteral("MessageDate"), paiva.toString(QStringLiteral("yyyyMMdd")),
                {{QStringLiteral("Format"), QStringLiteral("CCYYMMDD")}});
    k.elementti(QStringLiteral("SenderInfoIdentifier"), fe_fvIlmoitus(a.senderInfoId, 48));
    k.ryhmanLoppu();  // MessageDetails
}

void kirjoitaMyyja(FinvoiceKirjoitin &k, const LaskuttajanArvot &a)
{
    k.ryhma(QStringLiteral("SellerPartyDetails"));
    k.elementti(QStringLiteral("SellerPartyIdentifier"), fe_fvIlmoitus(a.ytunnus, 48));
    // The same name is written once for each language, since the settings hold only one.
    for (const QString &kieli : kIlmoitustenKielet) {
        k.ryhma(QStringLiteral("SellerOrganisationNames"), {{QStringLiteral("LanguageCode"), kieli}});
        k.elementti(QStringLiteral("SellerOrganisationName"), fe_fvIlmoitus(a.nimi, 70, 2));
        k.ryhmanLoppu();
    }
    const QString kaksi = QStringLiteral("2");
    k.ryhma(QStringLiteral("SellerPostalAddressDetails"));
    k.elementti(QStringLiteral("SellerStreetName"), finv_minpituus(fe_fvIlmoitus(a.osoite, 35), kaksi));
    // The town here and the post code below are both extracted from the single field paikka.
    k.elementti(QStringLiteral("SellerTownName"),
                finv_minpituus(fe_fvIlmoitus(Postitoimipaikka(a.paikka, MaanErotus::AinaSuomi), 35), kaksi));
    k.elementti(QStringLiteral("SellerPostCodeIdentifier"), finv_minpituus(fe_fvIlmoitus(Postinumero(a.paikka), 35), kaksi));
    // Written as stored; values from lueLaskuttajanArvot are not blank here because of its
    // defaults.
    k.elementti(QStringLiteral("CountryCode"), a.maakoodi);
    k.elementti(QStringLiteral("CountryName"), a.maa);
    k.ryhmanLoppu();  // SellerPostalAddressDetails
    k.ryhmanLoppu();  // SellerPartyDetails
}

void kirjoitaLaskutustiedot(FinvoiceKirjoitin &k, const LaskuttajanArvot &a, const QString &maksuohjeenTunniste)
{
    // Indexed in step with kIlmoitustenKielet, so a language added there needs a text here, or the
    // loop below would read past the end.
    static const char *const tunnisteet[] = {"asiakasnumero", "kundnummer", "Customer Number"};
    k.ryhma(QStringLiteral("SellerInvoiceDetails"));
    k.elementti(QStringLiteral("SellerDirectDebitIdentifier"), fe_fvIlmoitus(a.palvelutunnus, 35));
    // Uses the parameter, not the field of the same name in the biller's values, and writes it
    // without conversion, so the caller must pass it ready for the message.
    k.elementti(QStringLiteral("PaymentInstructionIdentifier"), maksuohjeenTunniste);
    // Two separate loops keep all the free texts ahead of the first type group; one joint loop
    // would mix them.
    for (int i = 0; i < kIlmoitustenKielet.size(); ++i) {
        if (!a.vapaatekstit.value(i).trimmed().isEmpty())
            k.elementti(QStringLiteral("SellerInstructionFreeText"), fe_fvIlmoitus(a.vapaatekstit.value(i), 420),
                        {{QStringLiteral("LanguageCode"), kIlmoitustenKielet[i]}});
    }
    for (int i = 0; i < kIlmoitustenKielet.size(); ++i) {
        if (a.laskutyypit.value(i).trimmed().isEmpty())
            continue;
        k.ryhma(QStringLiteral("SellerInvoiceTypeDetails"));
        k.elementti(QStringLiteral("SellerInvoiceTypeText"), fe_fvIlmoitus(a.laskutyypit.value(i), 35),
                    {{QStringLiteral("LanguageCode"), kIlmoitustenKielet[i]}});
        k.elementti(QStringLiteral("SellerInvoiceIdentifierText"), QString::fromUtf8(tunnisteet[i]),
                    {{QStringLiteral("LanguageCode"), kIlmoitustenKielet[i]},
                     {QStringLiteral("SellerInvoiceIdentifierType"), QStringLiteral("99")}});
        k.ryhmanLoppu();
    }
}

// Makes the whole folder path part of the name, so files from different companies can be told
// apart. Folder "/home/a/yritys/", 5 March 2024 at 14:07:09 and file "/tmp/lasku.xml" give
// "_home_a_yritys_20240305140709_lasku.xml".
QString arkistonimi(const QString &yrityskansio, const QDateTime &hetki, const QString &tiedosto)
{
    QString nimi = yrityskansio;
    for (const QChar c : {u':', u'/', u'\\'})
        nimi.replace(c, u'_');
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and the whole name is kept.
    const QString oma = tiedosto.mid(tiedosto.lastIndexOf(u'/') + 1);
    return nimi + hetki.toString(QStringLiteral("yyyyMMddHHmmss")) + u'_' + oma;
}

}  // namespace FinvoiceYhteiset
