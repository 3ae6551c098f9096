#include "einvoice/receiver_info_xml.h"

#include "foundation/text_fields.h"
#include "platform/text/codepages.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace FinvoiceYhteiset {

namespace {

QString tekstiksi(const QByteArray &tavut)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString teksti = utf8.decode(tavut);
    if (!utf8.hasError())
        return teksti;
    return platform::text::decode(tavut, platform::text::Codec::Iso885915);
}

bool onVali(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Reads the one document that begins at `alku`; gives the position after it, or -1 after a fault
// (written into the result).
qsizetype lueAsiakirja(const QString &teksti, qsizetype alku, int riviAlussa, RiJasennys &tulos)
{
    QXmlStreamReader lukija(teksti.mid(alku));
    RiViesti viesti;
    viesti.rivi = riviAlussa;
    QList<qsizetype> pino;  // indices of the open elements
    bool kuori = false;
    const auto virhe = [&](const QString &teksti, int rivi) {
        tulos.virhe = teksti;
        tulos.virheRivi = rivi;
        return qsizetype(-1);
    };
    while (!lukija.atEnd()) {
        const QXmlStreamReader::TokenType tyyppi = lukija.readNext();
        const int rivi = riviAlussa + int(lukija.lineNumber()) - 1;
        switch (tyyppi) {
        case QXmlStreamReader::DTD:
            return virhe(QStringLiteral("Asiakirjatyypin määrittely (DOCTYPE) ei ole sallittu."), rivi);
        case QXmlStreamReader::StartElement: {
            if (pino.size() >= kRiSuurinSyvyys)
                return virhe(QStringLiteral("Elementtejä on sisäkkäin yli %1 tasoa.").arg(kRiSuurinSyvyys), rivi);
            if (pino.isEmpty())
                kuori = lukija.name().compare(QLatin1String("Envelope"), Qt::CaseInsensitive) == 0;
            else
                viesti.elementit[pino.last()].sisaltaaElementteja = true;
            RiElementti e;
            e.nimi = lukija.name().toString();
            e.tyyppi = lukija.attributes().value(QLatin1String("SellerInvoiceIdentifierType")).toString();
            e.rivi = rivi;
            viesti.elementit.append(e);
            pino.append(viesti.elementit.size() - 1);
            break;
        }
        case QXmlStreamReader::Characters:
            if (!pino.isEmpty())
                viesti.elementit[pino.last()].arvo += lukija.text();
            break;
        case QXmlStreamReader::EndElement:
            pino.removeLast();
            if (pino.isEmpty()) {
                if (!kuori)
                    tulos.viestit.append(viesti);
                return alku + lukija.characterOffset();
            }
            break;
        case QXmlStreamReader::Invalid:
            return virhe(QStringLiteral("XML-virhe: ") + lukija.errorString(), rivi);
        default:
            break;
        }
    }
    return virhe(QStringLiteral("XML-virhe: asiakirja päättyy kesken."), riviAlussa + int(lukija.lineNumber()) - 1);
}

}  // namespace

RiJasennys finv_JasennaReceiverInfo(const QByteArray &tavut)
{
    RiJasennys tulos;
    if (tavut.size() > kRiSuurinKoko) {
        tulos.virhe = QStringLiteral("Tiedosto on suurempi kuin 20 Mt.");
        tulos.virheRivi = 1;
        return tulos;
    }
    const QString teksti = tekstiksi(tavut);
    qsizetype kohta = 0;
    int rivi = 1;
    while (true) {
        const qsizetype ohitettu = kohta;
        while (kohta < teksti.size() && onVali(teksti.at(kohta)))
            ++kohta;
        rivi += int(QStringView(teksti).mid(ohitettu, kohta - ohitettu).count(u'\n'));
        if (kohta >= teksti.size())
            return tulos;
        const qsizetype loppu = lueAsiakirja(teksti, kohta, rivi, tulos);
        if (loppu < 0)
            return tulos;
        rivi += int(QStringView(teksti).mid(kohta, loppu - kohta).count(u'\n'));
        kohta = loppu;
    }
}

RiJasennys finv_JasennaReceiverInfoTiedosto(const QString &polku)
{
    if (QFileInfo(polku).size() > kRiSuurinKoko) {
        RiJasennys tulos;
        tulos.virhe = QStringLiteral("Tiedosto on suurempi kuin 20 Mt.");
        tulos.virheRivi = 1;
        return tulos;
    }
    QFile tiedosto(polku);
    if (!tiedosto.open(QIODevice::ReadOnly)) {
        RiJasennys tulos;
        tulos.virhe = QStringLiteral("Tiedostoa ei voi lukea.");
        return tulos;
    }
    return finv_JasennaReceiverInfo(tiedosto.read(kRiSuurinKoko + 1));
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
            lahettajaLuettu = true;
        } else if (on(e, "SellerInvoiceIdentifier") && !numeroLuettu
                   && (e.tyyppi.isNull() || e.tyyppi == QLatin1String("09") || e.tyyppi == QLatin1String("08")
                       || e.tyyppi == QLatin1String("99"))) {
            a.asiakasnumero = arvo;
            numeroLuettu = true;
        } else if (on(e, "InvoiceRecipientAddress")) {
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
    if (a.osoiteSisaltaaElementteja || a.vastaanottajanOsoite.size() > 35 || sopimatonMerkki(a.vastaanottajanOsoite))
        return {QStringLiteral("Vastaanottajan osoite (InvoiceRecipientAddress) ei kelpaa: enintään 35 merkkiä, "
                               "ei merkkejä +, <, > eikä ohjausmerkkejä."),
                a.osoiteRivi};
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
