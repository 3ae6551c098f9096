/*
 * Turns bank acknowledgements into readable text and traces the message they complain about back
 * to the file it was sent in. All three tasks start from finv_JasennaXmlTiedosto, which gives a
 * list of the XML documents in one file, and the helpers then walk that tree through plain
 * pointers that are null where an element is absent. The order of the documents matters: a frame
 * is followed by the message it belongs to, and tietueet relies on this. The look-up in one file
 * and the folder search both go through tietueet, so they agree on what counts as a match. No
 * state is kept between calls.
 */
#include "einvoice/error_feedback.h"

#include "einvoice/receiver_info_parts.h"
#include "einvoice/xml_documents.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/notepad_opener.h"
#include "foundation/text_fields.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/privatefolder.h"
#include "platform/text/textfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace FinvoiceYhteiset {

namespace {

// The line number is put into the fixed middle piece before the joining, so a "%1" in the file
// name or in the parser's own text is left as it is.
QString jasennysvirhe(const QString &tiedosto, const XmlJasennys &j)
{
    return QStringLiteral("Tiedostoa ") + tiedosto + QStringLiteral(" ei voi lukea (rivi %1): ").arg(j.virheRivi) + j.virhe;
}

// The children of `s` named `nimi` (without prefix).
QList<const XmlSolmu *> lapset(const XmlSolmu *s, const char *nimi)
{
    // The pointers lead into the tree of `s`, so the parsed result must outlive the list. A null
    // `s` gives an empty list, which lets callers chain look-ups without checking each step.
    QList<const XmlSolmu *> t;
    if (s)
        for (const XmlSolmu &l : s->lapset)
            if (l.paikallinen == QLatin1String(nimi))
                t << &l;
    return t;
}

// Counts from 0 among the children of that name; past the end QList::value gives a null pointer
// instead of failing.
const XmlSolmu *lapsi(const XmlSolmu *s, const char *nimi, qsizetype n = 0)
{
    return lapset(s, nimi).value(n);
}

// A missing element and an empty one both come out as an empty text.
QString arvo(const XmlSolmu *s) { return s ? s->teksti : QString(); }

// The label is decoded from UTF-8 before it is padded, so the width counts characters and not
// bytes: "Myyjän nimi" is 11 characters but 12 bytes.
QString rivi(const char *seloste, int leveys, const QString &arvo)
{
    return VareZevYht2::va(QString::fromUtf8(seloste), leveys) + QStringLiteral(" = ") + arvo;
}

void kuittaus(const XmlSolmu &juuri, QStringList &rivit)
{
    const XmlSolmu *k = lapsi(&juuri, "Acknowledgement");
    // A direction can occur twice under the acknowledgement: the first From or To holds the party
    // itself, the second its intermediator. With one From, the intermediator line is still
    // written, with an empty value.
    const auto osapuoli = [&](const char *suunta, qsizetype n) {
        return arvo(lapsi(lapsi(k, suunta, n), "PartyId"));
    };
    const XmlSolmu *data = lapsi(k, "MessageData");
    const XmlSolmu *syy = lapsi(k, "Reason");
    rivit << rivi("Lähettäjän tunniste ", 25, osapuoli("From", 0))
          << rivi("Lähettäjän välittäjä ", 25, osapuoli("From", 1))
          << rivi("Vastaanottajan tunniste ", 25, osapuoli("To", 0))
          << rivi("Vastaanottajan välittäjä ", 25, osapuoli("To", 1))
          << rivi("MessageId ", 25, arvo(lapsi(data, "MessageId")))
          << rivi("Aikaleima ", 25, arvo(lapsi(data, "Timestamp")))
          << rivi("Virhekoodi ", 25, arvo(lapsi(syy, "Code")))
          << rivi("Virheteksti ", 25, arvo(lapsi(syy, "Text"))) << QString(22, u'-');
}

// Name and namespace must both match exactly, so other documents in the same file add nothing to
// the rendering. onAineisto uses a looser test of its own.
bool onKuittaus(const XmlAsiakirja &a)
{
    return a.juuri.paikallinen == QLatin1String("Finvoiceack") && a.juuri.nimiavaruus == kFinvoiceackNimiavaruus;
}

// One field of the message table: its element (and the attribute a tag of the table names), label.
struct Kentta {
    const char *nimi;
    const char *seloste;
    const char *tunnisteSkeema = nullptr;  // IdentificationSchemeName that the element must carry
};

// The rows must stay in the order in which the elements occur in the message, because
// viestinKentat searches forward and does not return to earlier elements.
const std::array<Kentta, 12> kEhdotuksenKentat = {{
    {"MessageTypeText", "Viestin tyyppi"},
    {"MessageActionCode", "Toimintakoodi"},
    {"MessageDate", "Päivämäärä"},
    {"SellerOrganisationName", "Myyjän nimi"},
    {"InvoiceSenderAddress", "Laskun lähettäjän osoite"},
    {"InvoiceSenderIntermediatorAddress", "Lähettäjän välittäjän osoite"},
    {"SellerDirectDebitIdentifier", "Suoraveloituksen palvelutunnus"},
    {"SellerInvoiceTypeText", "Laskun tyyppi"},
    {"BuyerOrganisationName", "Ostajan nimi"},
    {"InvoiceRecipientIntermediatorAddress", "Vastaanottajan välittäjä"},
    {"SellerInvoiceIdentifier", "Ostajan tunnistustieto"},
    {"BuyerDDAccountId", "Ostajan suomalainen tilinumero"},
}};

// Both tables must keep the same length, since viestinKentat picks one with a conditional
// expression that needs a single array type. Rows without a third value match by element name
// alone; the account and BIC rows also need the right IdentificationSchemeName, so an account
// under another scheme is passed over.
const std::array<Kentta, 12> kIlmoituksenKentat = {{
    {"MessageTypeText", "Viestin tyyppi"},
    {"MessageActionCode", "Toimintakoodi"},
    {"MessageDate", "Päivämäärä"},
    {"SellerPartyIdentifier", "Myyjän Y-tunnus"},
    {"SellerOrganisationName", "Myyjän nimi"},
    {"InvoiceSenderAddress", "Laskun lähettäjän osoite"},
    {"InvoiceSenderIntermediatorAddress", "Lähettäjän välittäjän osoite"},
    {"SellerAccountID", "Myyjän IBAN", "IBAN"},
    {"SellerBic", "Myyjän BIC", "BIC"},
    {"SellerDirectDebitIdentifier", "Suoraveloituksen palvelutunnus"},
    {"PaymentInstructionIdentifier", "PaymentInstructionIdentifier"},
    {"SellerServiceCode", "Myyjän palvelukoodi"},
}};

// Parent first, then its children from left to right, so the list follows the order of the start
// tags in the file. viestinKentat needs exactly that order.
void litistaa(const XmlSolmu &s, QList<const XmlSolmu *> &t)
{
    t << &s;
    for (const XmlSolmu &l : s.lapset)
        litistaa(l, t);
}

// The twelve lines of a message: each field sought from where the one before it was found.
QString viestinKentat(const XmlSolmu &viesti)
{
    QList<const XmlSolmu *> elementit;
    litistaa(viesti, elementit);
    const auto tyyppi = std::find_if(elementit.cbegin(), elementit.cend(),
                                     [](const XmlSolmu *e) { return e->paikallinen == QLatin1String("MessageTypeText"); });
    // The type text decides the table. A message with another type text, or with none, is read as
    // a proposal.
    const bool ilmoitus = tyyppi != elementit.cend() && (*tyyppi)->teksti == QStringLiteral("LASKUTTAJAN ILMOITUS");
    QString teksti;
    // Moves only when a field is found. If field 4 is missing, field 5 is still sought from the
    // place of field 3, so one gap does not empty the lines after it.
    qsizetype kohta = 0;
    for (const Kentta &k : ilmoitus ? kIlmoituksenKentat : kEhdotuksenKentat) {
        QString arvo;
        for (qsizetype i = kohta; i < elementit.size(); ++i) {
            const XmlSolmu *e = elementit.at(i);
            if (e->paikallinen == QLatin1String(k.nimi)
                && (!k.tunnisteSkeema
                    || e->attribuutti(QStringLiteral("IdentificationSchemeName")) == QLatin1String(k.tunnisteSkeema))) {
                // The first match wins, so of an element repeated in several languages the first
                // one is shown.
                arvo = e->teksti;
                kohta = i;
                break;
            }
        }
        teksti += rivi(k.seloste, 31, arvo) + QStringLiteral("\r\n");
    }
    return teksti;
}

QString kehyksenViestiId(const XmlAsiakirja &a)
{
    const XmlSolmu *s = a.juuri.etsi([](const XmlSolmu &x) { return x.paikallinen == QLatin1String("MessageId"); });
    return arvo(s);
}

// The messages of parsed documents whose frame carries the id.
QString tietueet(const XmlJasennys &j, const QString &messageId, bool &loytyi)
{
    QString teksti;
    for (qsizetype i = 0; i < j.asiakirjat.size(); ++i) {
        const XmlAsiakirja &a = j.asiakirjat.at(i);
        // The id is compared as a whole and with case, so any suffix it has in the frame must be
        // in `messageId` too.
        if (!a.kuori() || kehyksenViestiId(a) != messageId)
            continue;
        // Set here and not cleared anywhere in this function, so the caller must pass in false.
        loytyi = true;
        // Frames can stand in a row before one message. With frames at 0 and 1 and the message at
        // 2, an id in either frame leads to document 2.
        qsizetype v = i + 1;
        while (v < j.asiakirjat.size() && j.asiakirjat.at(v).kuori())
            ++v;
        // When only frames follow to the end of the file, an empty node is rendered instead:
        // twelve labels with empty values, and the id still counts as found.
        teksti += viestinKentat(v < j.asiakirjat.size() ? j.asiakirjat.at(v).juuri : XmlSolmu());
    }
    return teksti;
}

}  // namespace

QString finv_VirhepalauteSelvakielinenPolku()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/~finvirh.tmp");
}

Virhepalauteluettelo finv_VirhepalauteRivit(const QString &tiedosto, const QString &otsikko)
{
    Virhepalauteluettelo tulos;
    const XmlJasennys j = finv_JasennaXmlTiedosto(tiedosto);
    if (!j.ok()) {
        // The message names the file as the user typed it, not the path that was opened.
        tulos.virhe = jasennysvirhe(otsikko, j);
        return tulos;
    }
    tulos.rivit = QStringList{QStringLiteral("Virhepalaute"), otsikko, QString(26, u'-')};
    // A file that parses but holds no acknowledgement gives just the three heading lines and no
    // error.
    for (const XmlAsiakirja &a : j.asiakirjat)
        if (onKuittaus(a))
            kuittaus(a.juuri, tulos.rivit);
    return tulos;
}

void finv_NaytaVirhepalauteSelvakielisena(const QString &tiedostonimi)
{
    if (tiedostonimi.trimmed().isEmpty()) {
        platform::forms::MsgBox(QStringLiteral("Anna virhepalautetiedoston nimi"));
        return;
    }
    if (!VareZevYht2::fe_OnkoTiedosto(tiedostonimi)) {
        platform::forms::MsgBox(QStringLiteral("Tiedosto '") + tiedostonimi + QStringLiteral("' ei ole levyllä."));
        return;
    }
    // The name checks stay outside the trap because they only show a message; the file work runs
    // inside it. A `return` in the lambda leaves the lambda alone.
    VareZevYht2::trap({8452, QStringLiteral("frmVirhepalaute"), QStringLiteral("cmdVirhepalauteSelvakielisena_Click")},
                      {}, [&] {
                          const QString tiedosto = VareZevYht2::foundPath(tiedostonimi);
                          const Virhepalauteluettelo l = finv_VirhepalauteRivit(tiedosto, tiedostonimi);
                          // Parsing comes before any writing, so a file that cannot be read leaves
                          // neither a line-broken copy nor a new rendering behind.
                          if (!l.virhe.isEmpty()) {
                              platform::forms::MsgBox(l.virhe);
                              return;
                          }
                          VareZevYht2::finv_RivinvaihdotKuntoon(tiedosto, finv_RivitettyNimi(tiedosto));
                          platform::text::writeLines(finv_VirhepalauteSelvakielinenPolku(), l.rivit);
                          VareZevVemu::se_AvaaMuistioon(finv_VirhepalauteSelvakielinenPolku());
                      });
}

Tietuehaku finv_VirhepalauteEtsiPulmallinenTietue(const QString &aineisto, const QString &messageId)
{
    Tietuehaku tulos;
    const XmlJasennys j = finv_JasennaXmlTiedosto(aineisto);
    if (!j.ok()) {
        tulos.virhe = jasennysvirhe(aineisto, j);
        return tulos;
    }
    tulos.teksti = tietueet(j, messageId, tulos.loytyi);
    return tulos;
}

namespace {

// A candidate of the folder search: a file beginning with "<" that parses, holds no error feedback
// and has a frame with the id.
bool onAineisto(const QString &polku, const QString &messageId)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Looking at one byte first spares the parser the many files of a folder that are not XML.
    char eka = 0;
    if (!f.getChar(&eka) || eka != '<')
        return false;
    f.close();
    const XmlJasennys j = finv_JasennaXmlTiedosto(polku);
    if (!j.ok())
        return false;
    for (const XmlAsiakirja &a : j.asiakirjat)
        if (a.juuri.paikallinen.compare(QLatin1String("Finvoiceack"), Qt::CaseInsensitive) == 0)
            return false;
    bool loytyi = false;
    // Only the flag is of use here; the rendered text is dropped.
    tietueet(j, messageId, loytyi);
    return loytyi;
}

}  // namespace

Kansiohaku finv_EtsiHakestonTstoistaMessageId(const QString &kansio, const QString &messageId,
                                              const std::function<bool(const QString &)> &edistyminen)
{
    Kansiohaku tulos;
    struct Kansio {
        QString polku;
        int syvyys;
    };
    // Paths in the list end in "/", so names can be appended directly. The start folder has depth
    // 0.
    QList<Kansio> kansiot{{QDir::cleanPath(kansio) + u'/', 0}};
    qsizetype tiedostoja = 0;
    // Leaving out symbolic links also keeps the walk from running in circles.
    const QDir::Filters kansioSuodin = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden;
    const QDir::Filters tiedostoSuodin = QDir::Files | QDir::NoSymLinks | QDir::Hidden;
    // The walk, breadth-first: the list grows while it is read.
    for (qsizetype i = 0; i < kansiot.size(); ++i) {
        // A copy, not a reference: the append below can move the list's storage while `k` is still
        // in use.
        const Kansio k = kansiot.at(i);
        const QDir d(k.polku);
        // The count runs over the whole tree before the first file is opened, so a tree that is
        // too large is refused early. Exactly 100000 files still pass.
        tiedostoja += d.entryList(tiedostoSuodin).size();
        if (tiedostoja > kHaunSuurinTiedostomaara) {
            tulos.tila = Kansiohaku::LiianSuuri;
            tulos.viesti = QStringLiteral("Haku keskeytyi: kansion ") + kansio
                           + QStringLiteral(" alla on yli %1 tiedostoa.").arg(kHaunSuurinTiedostomaara);
            return tulos;
        }
        for (const QString &ali : d.entryList(kansioSuodin, QDir::Name)) {
            // Folders at depth 20 are searched, but a single folder at depth 21 ends the search
            // without a result.
            if (k.syvyys + 1 > kHaunSuurinSyvyys) {
                tulos.tila = Kansiohaku::LiianSuuri;
                tulos.viesti = QStringLiteral("Haku keskeytyi: kansion ") + kansio
                               + QStringLiteral(" alla on kansioita yli %1 tason syvyydessä.").arg(kHaunSuurinSyvyys);
                return tulos;
            }
            kansiot.append({k.polku + ali + u'/', k.syvyys + 1});
            // `edistyminen` is called without a check, so it must hold a function; an empty
            // std::function would throw.
            if (!edistyminen(QStringLiteral("Kerätään hakemistoja: ") + k.polku + ali)) {
                tulos.tila = Kansiohaku::Keskeytetty;
                return tulos;
            }
        }
    }
    // The list no longer grows, so a reference is enough. Its breadth-first order means that a
    // match nearer the start folder wins over a deeper one.
    for (const Kansio &k : kansiot) {
        for (const QString &nimi : QDir(k.polku).entryList(tiedostoSuodin, QDir::Name)) {
            const QString polku = k.polku + nimi;
            if (!edistyminen(QStringLiteral("Tutkitaan tiedostoa: ") + polku)) {
                tulos.tila = Kansiohaku::Keskeytetty;
                return tulos;
            }
            if (onAineisto(polku, messageId)) {
                tulos.tila = Kansiohaku::Loytyi;
                tulos.tiedosto = polku;
                return tulos;
            }
        }
    }
    // `tila` still has its initial value EiLoytynyt here.
    return tulos;
}

}  // namespace FinvoiceYhteiset
