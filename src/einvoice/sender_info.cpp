/*
 * Builds the biller's own FinvoiceSenderInfo notices and reads back the values of an earlier one.
 * lueVanhaIlmoitus turns an old file into a VanhaIlmoitus, which CHANGE and DELETE use as the old
 * side of the new notice. ilmoituksenEste must be asked first and answer with an empty text,
 * because laskuttajailmoitukset writes what it is given without checking it. For each bank the
 * output is a frame followed by the notice from IlmoitusKirjoittaja, appended to one byte array.
 * Old and new accounts are matched by list position throughout, so their order matters.
 */
#include "einvoice/sender_info.h"

#include "einvoice/finvoice_text.h"
#include "einvoice/finvoice_writer.h"
#include "einvoice/receiver_info_xml.h"
#include "foundation/text_fields.h"
#include "platform/text/codepages.h"

namespace FinvoiceYhteiset {

namespace {

const QString kSenderInfoSkeema =
    QStringLiteral("http://www.pankkiyhdistys.fi/verkkolasku/finvoice/FinvoiceSenderInfo.xsd");

bool samaNimi(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString ilmanValeja(const QString &arvo) { return VareZevYht2::fe_IlmanValilyonteja(arvo.trimmed()); }

// An account counts only when both halves are filled. The writer leaves out the others, and the
// check applies the same test, so the two agree on which accounts exist.
bool tiliJaBic(const Pankkitili &t) { return !t.iban.trimmed().isEmpty() && !t.bic.trimmed().isEmpty(); }

// The company's accounts as a CHANGE writes them: trimmed, blanks removed.
QList<Pankkitili> uudetTilit(const LaskuttajanArvot &a)
{
    // Incomplete accounts stay in the list: dropping one here would shift those after it and pair
    // them with the wrong old accounts.
    QList<Pankkitili> tilit;
    for (const Pankkitili &t : a.tilit)
        tilit.append({ilmanValeja(t.iban), ilmanValeja(t.bic)});
    return tilit;
}

// The prefix is empty for the plain rows and "New" for the new side of a CHANGE, giving for
// example NewSellerAccountID. Values are written as passed, so the caller prepares them.
void tilinRivit(FinvoiceKirjoitin &k, const QString &etuliite, const Pankkitili &t)
{
    k.elementti(etuliite + QStringLiteral("SellerAccountID"), t.iban,
                {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("IBAN")}});
    k.elementti(etuliite + QStringLiteral("SellerBic"), t.bic,
                {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("BIC")}});
}

class IlmoitusKirjoittaja {
public:
    explicit IlmoitusKirjoittaja(const Laskuttajailmoitus &i) : i(i), a(i.laskuttaja) {}

    void ilmoitus(FinvoiceKirjoitin &k) const;

private:
    void lahettajat(FinvoiceKirjoitin &k) const;
    void tilit(FinvoiceKirjoitin &k) const;

    // Both members are references into the caller's notice, which must outlive this object.
    const Laskuttajailmoitus &i;
    const LaskuttajanArvot &a;
};

void IlmoitusKirjoittaja::ilmoitus(FinvoiceKirjoitin &k) const
{
    // Indexed by the enum value, so the order must stay that of IlmoituksenToiminto: Add 0, Change
    // 1, Delete 2.
    static const char *const toiminnot[] = {"ADD", "CHANGE", "DELETE"};
    kirjoitaViestinAlku(k, {QStringLiteral("FinvoiceSenderInfo"), QStringLiteral("2.0"),
                            QStringLiteral("FinvoiceSenderInfo.xsl"), QStringLiteral("SENDERINFO"),
                            QStringLiteral("LASKUTTAJAN ILMOITUS"), QString::fromLatin1(toiminnot[int(i.toiminto)])});
    kirjoitaViestinPaivaJaTunniste(k, i.hetki.date(), a);
    kirjoitaMyyja(k, a);
    lahettajat(k);
    tilit(k);
    // Leaves SellerInvoiceDetails open so that the service code below falls inside it. Only ADD
    // sends the company's own identifier. CHANGE and DELETE repeat the old one, so a CHANGE cannot
    // alter it.
    kirjoitaLaskutustiedot(k, a,
                           i.toiminto == IlmoituksenToiminto::Add ? fe_fvIlmoitus(a.maksuohjeenTunniste, 35)
                                                                  : i.vanha.maksuohjeenTunniste);
    k.elementti(QStringLiteral("SellerServiceCode"), i.palvelukoodi);
    k.ryhmanLoppu();  // SellerInvoiceDetails
    k.elementti(QStringLiteral("ProposedDueDateAccepted"), QStringLiteral("NO"));
    k.elementti(QStringLiteral("ProposedInvoicePeriodAccepted"), QStringLiteral("NO"));
    k.ryhmanLoppu();  // FinvoiceSenderInfo
}

void IlmoitusKirjoittaja::lahettajat(FinvoiceKirjoitin &k) const
{
    k.ryhma(QStringLiteral("InvoiceSenderInformationDetails"));
    if (i.toiminto == IlmoituksenToiminto::Add) {
        k.elementti(QStringLiteral("InvoiceSenderAddress"), fe_fvIlmoitus(a.verkkolaskuosoite, 35));
        k.elementti(QStringLiteral("InvoiceSenderIntermediatorAddress"), bicArvona(a.valittaja));
    } else {
        // The old values go out exactly as read, without the shaping that the company's values
        // get.
        k.elementti(QStringLiteral("InvoiceSenderAddress"), i.vanha.verkkolaskuosoite);
        k.elementti(QStringLiteral("InvoiceSenderIntermediatorAddress"), i.vanha.valittaja);
    }
    // DELETE stops at the old values; only CHANGE states a new side as well.
    if (i.toiminto == IlmoituksenToiminto::Change) {
        k.elementti(QStringLiteral("NewInvoiceSenderAddress"), fe_fvIlmoitus(a.verkkolaskuosoite, 35));
        k.elementti(QStringLiteral("NewInvoiceSenderIntermediatorAddress"), bicArvona(a.valittaja));
    }
    k.ryhmanLoppu();
}

void IlmoitusKirjoittaja::tilit(FinvoiceKirjoitin &k) const
{
    if (i.toiminto == IlmoituksenToiminto::Add) {
        for (const Pankkitili &t : a.tilit) {
            if (!tiliJaBic(t))
                continue;
            k.ryhma(QStringLiteral("SellerAccountDetails"));
            tilinRivit(k, QString(), {fe_fvIlmoitus(VareZevYht2::fe_IlmanValilyonteja(t.iban), 35), bicArvona(t.bic)});
            k.ryhmanLoppu();
        }
        return;
    }
    // Old and new accounts paired by position; every old account gets its block.
    const QList<Pankkitili> uudet = uudetTilit(a);
    // A DELETE still loops over the company's accounts, but this flag keeps them from being
    // written.
    const bool muutos = i.toiminto == IlmoituksenToiminto::Change;
    // Runs to the longer list, and value(n) gives an empty account past the end of the shorter
    // one. With two old accounts and one new in a CHANGE, n = 1 writes the old account alone,
    // without New rows.
    for (qsizetype n = 0; n < qMax(uudet.size(), i.vanha.tilit.size()); ++n) {
        const Pankkitili vanha = i.vanha.tilit.value(n), uusi = uudet.value(n);
        const bool uusiKirjoitetaan = muutos && tiliJaBic(uusi);
        // Skips a position where neither side has anything to write. A new account without an old
        // one would get empty old rows here, which is why ilmoituksenEste refuses that case
        // beforehand.
        if (!tiliJaBic(vanha) && !uusiKirjoitetaan)
            continue;
        k.ryhma(QStringLiteral("SellerAccountDetails"));
        tilinRivit(k, QString(), vanha);
        if (uusiKirjoitetaan)
            tilinRivit(k, QStringLiteral("New"), uusi);
        k.ryhmanLoppu();
    }
}

}  // namespace

VanhanLuku lueVanhaIlmoitus(const QString &tiedosto)
{
    VanhanLuku tulos;
    const RiJasennys jasennys = finv_JasennaReceiverInfoTiedosto(tiedosto);
    const RiViesti *viesti = nullptr;
    for (const RiViesti &v : jasennys.viestit) {
        if (!v.elementit.isEmpty() && samaNimi(v.elementit.first().nimi, QStringLiteral("FinvoiceSenderInfo"))) {
            viesti = &v;
            break;
        }
    }
    // A parse fault is reported only when no sender notice was found. A readable file without one
    // gives an empty VanhaIlmoitus and no error; ilmoituksenEste then refuses a CHANGE or DELETE
    // based on it, since its identifier is blank.
    if (!viesti) {
        if (!jasennys.ok()) {
            tulos.virhe = QStringLiteral("Vanhaa tiedostoa ") + tiedosto + QStringLiteral(" ei voi lukea (rivi ") +
                          QString::number(jasennys.virheRivi) + QStringLiteral("):\n") + jasennys.virhe;
            return tulos;
        }
        tulos.ilmoitus = VanhaIlmoitus();
        return tulos;
    }
    VanhaIlmoitus vanha;
    // The action code is needed before the other values, since it decides which element names the
    // second pass collects.
    for (const RiElementti &e : viesti->elementit) {
        if (samaNimi(e.nimi, QStringLiteral("MessageActionCode"))) {
            vanha.toiminto = e.arvo;
            break;
        }
    }
    // If an old CHANGE has InvoiceSenderAddress A and NewInvoiceSenderAddress B, the prefix "New"
    // makes B the old value now. An account that had no New rows there is not picked up.
    const QString etuliite = vanha.toiminto == QLatin1String("CHANGE") ? QStringLiteral("New") : QString();
    QStringList ibanit, bicit;
    // When a single value is repeated the last one stays, while account numbers and BICs gather in
    // lists. The payment identifier is read without the prefix, because the writer has no New form
    // of it.
    for (const RiElementti &e : viesti->elementit) {
        if (samaNimi(e.nimi, etuliite + QStringLiteral("InvoiceSenderAddress")))
            vanha.verkkolaskuosoite = e.arvo;
        else if (samaNimi(e.nimi, etuliite + QStringLiteral("InvoiceSenderIntermediatorAddress")))
            vanha.valittaja = e.arvo;
        else if (samaNimi(e.nimi, etuliite + QStringLiteral("SellerAccountID")))
            ibanit << e.arvo;
        else if (samaNimi(e.nimi, etuliite + QStringLiteral("SellerBic")))
            bicit << e.arvo;
        else if (samaNimi(e.nimi, QStringLiteral("PaymentInstructionIdentifier")))
            vanha.maksuohjeenTunniste = e.arvo;
    }
    // Pairs by order of appearance. Three account numbers and two BICs give a third account with
    // an empty BIC, which tiliJaBic later rejects.
    for (qsizetype n = 0; n < qMax(ibanit.size(), bicit.size()); ++n)
        vanha.tilit.append({ibanit.value(n), bicit.value(n)});
    tulos.ilmoitus = vanha;
    return tulos;
}

// Gathers the faults into one message so that the user can mend them together. Two cases return at
// once with their own text: no bank chosen, and a new account that has no old counterpart.
QString ilmoituksenEste(const Laskuttajailmoitus &i)
{
    if (i.pankit.isEmpty())
        return QStringLiteral("Valitse ainakin yksi pankki.");
    const bool add = i.toiminto == IlmoituksenToiminto::Add;
    QStringList puutteet = laskuttajanPuutteet(i.laskuttaja, add);
    if (!add) {
        if (!kelpaavaBic(i.vanha.valittaja))
            puutteet << QStringLiteral("Vanhan ilmoituksen välittäjän BIC-tunnus (8-11 kirjainta ja numeroa)");
        if (i.vanha.maksuohjeenTunniste.trimmed().isEmpty())
            puutteet << QStringLiteral("Vanhan ilmoituksen laskutuskohteen tunniste (PaymentInstructionIdentifier)");
        // At least one complete old account is required. Incomplete ones are passed over without a
        // message of their own.
        bool vanhaTili = false;
        for (const Pankkitili &t : i.vanha.tilit) {
            if (!tiliJaBic(t))
                continue;
            vanhaTili = true;
            if (!kelpaavaBic(t.bic))
                puutteet << QStringLiteral("Vanhan ilmoituksen tilin ") + t.iban +
                                QStringLiteral(" BIC-tunnus (8-11 kirjainta ja numeroa)");
        }
        const QList<Pankkitili> uudet = uudetTilit(i.laskuttaja);
        if (i.toiminto == IlmoituksenToiminto::Change) {
            // Uses the same positions as the writer. With one old account and two complete new
            // ones, n = 1 finds no old partner and the notice is refused, dropping the faults
            // gathered so far.
            for (qsizetype n = 0; n < uudet.size(); ++n) {
                if (!tiliJaBic(uudet[n]))
                    continue;
                if (!tiliJaBic(i.vanha.tilit.value(n)))
                    return QStringLiteral("Tiliä ") + uudet[n].iban +
                           QStringLiteral(" ei ole vanhassa ilmoituksessa, joten sitä ei voi ilmoittaa muutoksena.");
                if (!kelpaavaBic(uudet[n].bic))
                    puutteet << QStringLiteral("Tilin ") + uudet[n].iban +
                                    QStringLiteral(" BIC-tunnus, 8-11 kirjainta ja numeroa (perustiedot)");
            }
        }
        if (!vanhaTili)
            puutteet << QStringLiteral("Vanhan ilmoituksen tili IBAN- ja BIC-tunnuksineen");
    }
    // The same text can arise more than once, for instance when two old accounts share an account
    // number.
    puutteet.removeDuplicates();
    if (puutteet.isEmpty())
        return {};
    return QStringLiteral("Laskuttajailmoitusta ei voi tehdä, koska seuraavat tiedot puuttuvat tai ovat "
                          "virheellisiä:\n\n") +
           puutteet.join(u'\n') + QStringLiteral("\n\nKorjaa ne Laskuttajatiedot-ikkunassa tai perustiedoissa.");
}

QByteArray laskuttajailmoitukset(const Laskuttajailmoitus &i)
{
    const bool add = i.toiminto == IlmoituksenToiminto::Add;
    IlmoituksenKehys kehys;
    // On a CHANGE the frame carries the old address too; the new one appears only inside the
    // notice. The limit passed here is 48, against 35 for the same address in the notice.
    kehys.lahettaja = add ? fe_fvIlmoitus(i.laskuttaja.verkkolaskuosoite, 48) : i.vanha.verkkolaskuosoite;
    kehys.lahettajanValittaja = add ? fe_fvIlmoitus(i.laskuttaja.valittaja, 48) : i.vanha.valittaja;
    kehys.vastaanottaja = QStringLiteral("SENDERINFO");
    kehys.viite = QStringLiteral("FinvoiceSenderInfo");
    kehys.viitteenOsoite = i.viestiId;
    kehys.skeemaElementti = QStringLiteral("eb:Schema");
    kehys.skeema = kSenderInfoSkeema;
    const IlmoitusKirjoittaja ilmoituskirjoittaja(i);
    QByteArray tavut;
    int n = 0;
    // Only the receiving bank and the message id change between rounds. The rest of the frame is
    // shared, and the notice depends on nothing but i. An empty bank list yields empty bytes.
    for (const QString &bic : i.pankit) {
        kehys.vastaanottajanValittaja = bic;
        // The running number keeps the ids apart: id "A1" with three banks starts from "A1/1",
        // "A1/2" and "A1/3". The reference set above keeps the id as typed.
        kehys.viestiId = fe_fvIlmoitus(i.viestiId + u'/' + QString::number(++n));
        FinvoiceKirjoitin kehyskirjoitin;
        kirjoitaIlmoituksenKehys(kehyskirjoitin, kehys);
        tavut += kehyskirjoitin.tavut(platform::text::Codec::Ascii);
        // Frame and notice need a writer each because they are encoded differently, ASCII and
        // ISO-8859-15, and are joined only as bytes.
        FinvoiceKirjoitin k;
        ilmoituskirjoittaja.ilmoitus(k);
        tavut += k.tavut(platform::text::Codec::Iso885915);
    }
    return tavut;
}

}  // namespace FinvoiceYhteiset
