/*
 * Turns a ReceiverInfo file into a readable text listing and opens it in the text viewer.
 * finv_NaytaRiSelvakielisena checks the name, makes a line-broken copy, has
 * finv_RiSelvakielisenaRivit build the lines from that copy, and writes them to one fixed file in
 * the private work folder. The line builder shows no messages and writes no files itself, and the
 * element table decides which values are listed and in what order.
 */
#include "einvoice/receiver_info_listing.h"

#include "einvoice/receiver_info_parts.h"
#include "einvoice/receiver_info_xml.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/notepad_opener.h"
#include "foundation/text_fields.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/privatefolder.h"
#include "platform/text/textfiles.h"

#include <array>
#include <utility>

namespace FinvoiceYhteiset {

namespace {

const QString kListauksenViiva = QString(80, u'-');

// The order is part of the logic: each element is searched for from the place of the previous hit
// onwards, so a row moved out of the message's own order would come out empty.
const std::array<std::pair<const char *, const char *>, 11> kElementit = {{
    {"MessageActionCode", "Toiminnan tyyppi"},
    {"MessageDate", "Viestin päiväys"},
    {"SellerPartyIdentifier", "Myyjän tunniste"},
    {"SellerOrganisationName", "Myyjän nimi"},
    {"InvoiceSenderAddress", "Lähettäjän osoite"},
    {"InvoiceSenderIntermediatorAddress", "Lähettäjän välittäjä"},
    {"BuyerOrganisationName", "Ostajan nimi"},
    {"InvoiceRecipientAddress", "Vastaanottajan osoite"},
    {"InvoiceRecipientIntermediatorAddress", "Vastaanottajan välittäjä"},
    {"SellerInvoiceIdentifier", "Ostajan tunnistetieto"},
    {"BuyerServiceCode", "Ostajan palvelukoodi"},
}};

// The place of the RECEIVERINFO message type (exact case, nothing else in the element), or -1.
qsizetype viestinAlku(const RiViesti &v)
{
    for (qsizetype i = 0; i < v.elementit.size(); ++i)
        if (v.elementit.at(i).nimi == QLatin1String("MessageTypeCode") && v.elementit.at(i).arvo == QLatin1String("RECEIVERINFO")
            && !v.elementit.at(i).sisaltaaElementteja)
            return i;
    return -1;
}

}  // namespace

QString finv_RiSelvakielinenPolku()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/~finvast.tmp");
}

QStringList finv_RiSelvakielisenaRivit(const QString &tiedosto, const QString &otsikko)
{
    QStringList rivit{QStringLiteral("Vastaanottoilmoitus"), otsikko, kListauksenViiva};
    const RiJasennys jasennys = finv_JasennaReceiverInfoTiedosto(tiedosto);
    for (const RiViesti &v : jasennys.viestit) {
        // This cursor starts at the message type and only moves forward, so same-named elements
        // earlier in the message are not picked up. A message of another type gives no lines at
        // all.
        qsizetype kohta = viestinAlku(v);
        if (kohta < 0)
            continue;
        for (const auto &[nimi, seloste] : kElementit) {
            QString arvo;
            // A missing element leaves the cursor where it was. If MessageActionCode is at 5 and
            // MessageDate is missing, the date line is empty and SellerPartyIdentifier is searched
            // from 5 again.
            for (qsizetype i = kohta; i < v.elementit.size(); ++i) {
                if (v.elementit.at(i).nimi == QLatin1String(nimi)) {
                    arvo = v.elementit.at(i).arvo;
                    kohta = i;
                    break;
                }
            }
            if (qstrcmp(nimi, "BuyerServiceCode") == 0)
                arvo += arvo == QLatin1String("00") ? QStringLiteral("  e-lasku") : QStringLiteral("  suoramaksu");
            // The longest element name has 36 characters and the longest label 24, so widths of 37
            // and 25 hold them with one to spare. The labels are decoded from UTF-8 first, so that
            // ä counts as one character.
            rivit.append(VareZevYht2::va(QString::fromUtf8(nimi), 37) + VareZevYht2::va(QString::fromUtf8(seloste), 25)
                         + QStringLiteral(" = ") + arvo);
        }
        rivit.append(kListauksenViiva);
    }
    // The messages the parser did deliver stay listed above this line.
    if (!jasennys.ok())
        rivit.append(QStringLiteral("Tiedoston lukeminen keskeytyi rivillä %1: ").arg(jasennys.virheRivi) + jasennys.virhe);
    return rivit;
}

void finv_NaytaRiSelvakielisena(const QString &tiedostonimi)
{
    if (tiedostonimi.trimmed().isEmpty()) {
        platform::forms::MsgBox(QStringLiteral("Anna vastaanottoehdotustiedoston nimi"));
        return;
    }
    if (!VareZevYht2::fe_OnkoTiedosto(tiedostonimi)) {
        platform::forms::MsgBox(QStringLiteral("Tiedosto '") + tiedostonimi + QStringLiteral("' ei ole levyllä."));
        return;
    }
    VareZevYht2::trap({8452, QStringLiteral("frmRIselva"), QStringLiteral("cmdSelva_Click")}, {}, [&] {
        const QString tiedosto = VareZevYht2::foundPath(tiedostonimi);
        const QString rivitetty = finv_RivitettyNimi(tiedosto);
        // The copy has to exist before the next line parses it. The listing is headed by the name
        // as the user typed it, not by the name of the copy.
        VareZevYht2::finv_RivinvaihdotKuntoon(tiedosto, rivitetty);
        platform::text::writeLines(finv_RiSelvakielinenPolku(), finv_RiSelvakielisenaRivit(rivitetty, tiedostonimi));
        VareZevVemu::se_AvaaMuistioon(finv_RiSelvakielinenPolku());
    });
}

}  // namespace FinvoiceYhteiset
