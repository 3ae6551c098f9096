/*
 * Turns the result of the shared XML parser into flat messages and picks from a message the values
 * of a ReceiverInfo notice. The byte and the file entry end in the same conversion, which drops
 * envelope documents and lists the elements of the others. Value extraction walks that list once,
 * and the routing check then judges the extracted values alone, so it must come after extraction.
 * No state is kept from one message to the next.
 */
#include "einvoice/receiver_info_xml.h"

#include "foundation/text_fields.h"

namespace FinvoiceYhteiset {

namespace {

// The elements of a message in document order, each with its own text.
void litista(const XmlSolmu &s, RiViesti &viesti)
{
    RiElementti e;
    e.nimi = s.paikallinen;
    for (const auto &[nimi, arvo] : s.attribuutit)
        if (nimi == QLatin1String("SellerInvoiceIdentifierType"))
            e.tyyppi = arvo;
    e.arvo = s.teksti;
    e.rivi = s.rivi;
    e.sisaltaaElementteja = s.onRyhma();
    // The parent goes in before its children, so the list follows the order of the start tags; the
    // first-wins and last-wins choices in finv_ReceiverInfonArvot rest on this.
    viesti.elementit.append(e);
    for (const XmlSolmu &l : s.lapset)
        litista(l, viesti);
}

RiJasennys viesteiksi(const XmlJasennys &j)
{
    RiJasennys tulos;
    tulos.virhe = j.virhe;
    tulos.virheRivi = j.virheRivi;
    for (const XmlAsiakirja &a : j.asiakirjat) {
        if (a.kuori())
            continue;
        RiViesti viesti;
        viesti.rivi = a.rivi;
        litista(a.juuri, viesti);
        tulos.viestit.append(viesti);
    }
    return tulos;
}

}  // namespace

RiJasennys finv_JasennaReceiverInfo(const QByteArray &tavut)
{
    return viesteiksi(finv_JasennaXml(tavut));
}

RiJasennys finv_JasennaReceiverInfoTiedosto(const QString &polku)
{
    return viesteiksi(finv_JasennaXmlTiedosto(polku));
}

RiArvot finv_ReceiverInfonArvot(const RiViesti &viesti)
{
    RiArvot a;
    bool lahettajaLuettu = false, numeroLuettu = false;
    const auto on = [](const RiElementti &e, const char *nimi) {
        return e.nimi.compare(QLatin1String(nimi), Qt::CaseInsensitive) == 0;
    };
    for (const RiElementti &e : viesti.elementit) {
        const QString arvo = e.arvo.trimmed();
        if (on(e, "MessageTypeCode") && e.arvo == QLatin1String("RECEIVERINFO")) {
            a.receiverInfo = true;
        } else if (on(e, "InvoiceSenderAddress") && !lahettajaLuettu) {
            a.lahettajanOsoite = VareZevYht2::fe_IlmanValilyonteja(arvo);
            // The flag, not the text, marks the address as taken, so an empty first element still
            // shuts out later ones.
            lahettajaLuettu = true;
        } else if (on(e, "SellerInvoiceIdentifier") && !numeroLuettu
                   && (e.tyyppi.isNull() || e.tyyppi == QLatin1String("09") || e.tyyppi == QLatin1String("08")
                       || e.tyyppi == QLatin1String("99"))) {
            a.asiakasnumero = arvo;
            // A number of another type, say 01, never gets here and leaves the flag unset, so a
            // later one of type 99 still counts.
            numeroLuettu = true;
        } else if (on(e, "InvoiceRecipientAddress")) {
            // A later element overwrites an earlier one, and its line and nesting mark go along,
            // so that an error points at the value in use.
            a.vastaanottajanOsoite = arvo;
            a.osoiteRivi = e.rivi;
            a.osoiteSisaltaaElementteja = e.sisaltaaElementteja;
        } else if (on(e, "InvoiceRecipientIntermediatorAddress")) {
            a.valittaja = arvo;
            a.valittajaRivi = e.rivi;
            a.valittajaSisaltaaElementteja = e.sisaltaaElementteja;
        } else if (on(e, "BuyerServiceCode")) {
            a.palvelukoodi = arvo;
        } else if (on(e, "MessageActionCode")) {
            a.toiminto = arvo;
        }
    }
    return a;
}

namespace {

// Tabs and line breaks inside the value count as control characters; those at its ends were
// trimmed off during extraction.
bool sopimatonMerkki(const QString &arvo)
{
    for (const QChar c : arvo)
        if (c == u'+' || c == u'<' || c == u'>' || c.category() == QChar::Other_Control)
            return true;
    return false;
}

}  // namespace

RiReititysvirhe finv_ReitityksenVirhe(const RiArvot &a)
{
    // An empty address passes this test; only its length, characters and nesting can refuse it.
    if (a.osoiteSisaltaaElementteja || a.vastaanottajanOsoite.size() > 35 || sopimatonMerkki(a.vastaanottajanOsoite))
        return {QStringLiteral("Vastaanottajan osoite (InvoiceRecipientAddress) ei kelpaa: enintään 35 merkkiä, "
                               "ei merkkejä +, <, > eikä ohjausmerkkejä."),
                a.osoiteRivi};
    // The ranges are spelled out to admit ASCII only; QChar's own letter test would also accept Å
    // or Ö.
    static const auto kirjaimiaJaNumeroita = [](const QString &arvo) {
        for (const QChar c : arvo)
            if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
                return false;
        return true;
    };
    if (a.valittajaSisaltaaElementteja || a.valittaja.size() < 8 || a.valittaja.size() > 11
        || !kirjaimiaJaNumeroita(a.valittaja))
        return {QStringLiteral("Vastaanottajan välittäjä (InvoiceRecipientIntermediatorAddress) ei kelpaa: "
                               "8–11 kirjainta tai numeroa."),
                a.valittajaRivi};
    return {};
}

}  // namespace FinvoiceYhteiset
