/*
 * Builds the cancellation of a Finvoice file by parsing it into document trees and writing every
 * tree again with some of its lines changed. The pure part takes bytes and returns a result: the
 * documents are grouped into messages, a filter may drop some messages, and one rewriter walks the
 * rest node by node. That rewriter carries two facts from node to node, the message's version and
 * whether the last VAT group has just closed, so documents must pass through it in file order. The
 * outer run adds the size limit, the schema check and the writing of the target, which comes last
 * so that a refusal leaves no output.
 */
#include "einvoice/finvoice_cancellation.h"

#include "einvoice/finvoice_schema_check.h"
#include "einvoice/finvoice_text.h"
#include "einvoice/finvoice_writer.h"
#include "einvoice/xml_documents.h"
#include "foundation/error_reporter.h"
#include "foundation/money.h"
#include "foundation/numbers_money.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QFile>
#include <QFileInfo>
#include <array>

namespace FinvoiceYhteiset {

namespace {

// Used twice: for the line inserted after the VAT groups and for the free texts the message
// already had.
const QString kPeruutusteksti = QStringLiteral("LASKU PERUUTETTU LASKUTTAJAN TOIMESTA");

// Every euro amount a message charges, with its totals: a cancellation takes back each of them.
// Unit prices keep their sign (the quantities change theirs).
const std::array<const char *, 13> kSummat = {
    "EpiInstructedAmount",  "InvoiceTotalVatExcludedAmount", "InvoiceTotalVatAmount", "InvoiceTotalVatIncludedAmount",
    "VatBaseAmount",        "VatRateAmount",                 "RowVatExcludedAmount",  "RowAmount",
    "RowVatAmount",         "RowDiscountAmount",             "CashDiscountBaseAmount", "CashDiscountAmount",
    "Amount",
};

// `Amount` and `BaseAmount` alone are an invoice discount's or charge's sum and its base; the
// totals of the rows, the discounts and the charges are 3.0 elements. The total without VAT is made
// of them: every one changes sign, or the rows less the discounts with the charges would no longer
// make it.
bool onSumma(const QString &nimi, const QString &ryhma, bool v30)
{
    // Answered here for every version: in a 3.0 message these totals change sign, in an older one
    // the line is copied as it was.
    if (nimi == QLatin1String("RowsTotalVatExcludedAmount") || nimi == QLatin1String("DiscountsTotalVatExcludedAmount") ||
        nimi == QLatin1String("ChargesTotalVatExcludedAmount"))
        return v30;
    // These two names are too general to go by alone, so the parent group decides. An Amount under
    // DiscountDetails changes sign, while one under some other group is copied.
    if (nimi == QLatin1String("Amount") || nimi == QLatin1String("BaseAmount"))
        return ryhma == QLatin1String("DiscountDetails") || ryhma == QLatin1String("ChargeDetails");
    // Whole names are compared, with case: RowVatAmount is found, but RowVatRatePercent is not and
    // keeps its value.
    for (const char *s : kSummat)
        if (nimi == QLatin1String(s))
            return true;
    return false;
}

// An amount in euros as the writer writes it: the one attribute AmountCurrencyIdentifier="EUR".
bool euroina(const XmlSolmu &s)
{
    // The size is tested first because first() must not be called on an empty list. An amount with
    // another currency or a further attribute does not pass and is copied unchanged.
    return s.attribuutit.size() == 1 && s.attribuutit.first().first == QLatin1String("AmountCurrencyIdentifier")
           && s.attribuutit.first().second == QLatin1String("EUR");
}

// The sign is changed on the money value and not on the text, so an amount that was already
// negative comes out positive: -50 euros becomes 50.
QString vastaluku(const QString &summa)
{
    return (-VareZevYht2::Raha::luvusta(VareZevYht2::fe_yleisval(summa))).teksti();
}

// A quantity with its sign changed, with a decimal comma and only the decimals it needs.
QString vastamaara(const QString &maara)
{
    // For "2,5" the steps give -2.5, "-2.500000", "-2.5" and at last "-2,5".
    const double luku = -VareZevYht2::fe_yleisval(maara);
    // Negating zero gives a negative zero, which would print with a minus sign; the test replaces
    // it with a plain 0.0.
    QString teksti = QString::number(luku == 0 ? 0.0 : luku, 'f', 6);
    // Six decimals are always printed, so the loop stops at the decimal point at the latest:
    // "-10.000000" ends as "-10." and the zero of the ten is kept.
    while (teksti.endsWith(u'0'))
        teksti.chop(1);
    // The point is left at the end when the quantity is a whole number.
    if (teksti.endsWith(u'.'))
        teksti.chop(1);
    return teksti.replace(u'.', u',');
}

// The match for elements that are replaced by a plain one: an element of the same name with
// attributes fails it and goes on to the later rules.
bool ilmanAttribuutteja(const XmlSolmu &s, const char *nimi)
{
    return s.attribuutit.isEmpty() && s.nimi == QLatin1String(nimi);
}

// Writes the documents again, line by line, changing the lines of a cancellation.
class Peruuttaja {
public:
    // True when no filter is in use; then the message id and time stamp of the frames are renewed
    // as well.
    explicit Peruuttaja(bool kokoTiedosto) : kokoTiedosto(kokoTiedosto) {}

    // Each message of the filtered run starts with no line handled before it.
    void uusiViesti() { vatSuljettu = false; }
    // Writes one document whole and returns its bytes in the encoding it declares.
    QByteArray asiakirja(const XmlAsiakirja &a);

private:
    // First, for every line: the cancellation text after the last VAT breakdown group, where every
    // version's schema allows a free text, in place of a free text that follows it directly. False
    // when the line is dropped.
    bool ennenRivia(const XmlSolmu *lehti);
    // The group name passed down is that of the parent, which the rule for Amount and BaseAmount
    // needs.
    void solmu(const XmlSolmu &s, const QString &ryhma);
    void lehti(const XmlSolmu &s, const QString &ryhma);

    // Points to a writer that lives on the stack of asiakirja, so it is valid only while that call
    // runs.
    FinvoiceKirjoitin *k = nullptr;
    const bool kokoTiedosto;
    bool v30 = false;
    // Set when the last VAT group of a parent has been written, and cleared by the next line
    // handled, which puts the cancellation text before itself.
    bool vatSuljettu = false;
};

QByteArray Peruuttaja::asiakirja(const XmlAsiakirja &a)
{
    // Each document gets a writer of its own, because the result keeps the documents apart for the
    // schema check.
    FinvoiceKirjoitin kirjoitin;
    k = &kirjoitin;
    // Read again at each Finvoice root, so one file may hold messages of different versions. A
    // frame document leaves the value alone.
    if (a.juuri.paikallinen == QLatin1String("Finvoice"))
        v30 = a.juuri.attribuutti(QStringLiteral("Version")) == QLatin1String("3.0");
    if (a.julistus)
        kirjoitin.julistus(a.merkisto.isEmpty() ? QStringLiteral("UTF-8") : a.merkisto);
    for (const XmlEsiosa &e : a.esiosat) {
        if (e.kommentti)
            kirjoitin.kommentti(e.tiedot);
        else
            kirjoitin.kasittelyohje(e.kohde, e.tiedot);
    }
    solmu(a.juuri, QString());
    k = nullptr;
    using platform::text::Codec;
    // Must agree with the declaration written above, or a reader would decode the text wrongly.
    // Without a declaration XML is read as UTF-8, and ASCII bytes mean the same there.
    const Codec merkisto = !a.julistus ? Codec::Ascii
                           : a.merkisto.isEmpty() || a.merkisto.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0
                               ? Codec::Utf8
                               : Codec::Iso885915;
    return kirjoitin.tavut(merkisto);
}

// Called before each leaf and before each start and end of a group, so the text lands directly
// after the VAT group whatever follows it.
bool Peruuttaja::ennenRivia(const XmlSolmu *lehti)
{
    if (!vatSuljettu)
        return true;
    // Cleared before writing, so the text is inserted once for each time the flag is set.
    vatSuljettu = false;
    k->elementti(QStringLiteral("InvoiceFreeText"), kPeruutusteksti);
    // The leaf is dropped only when it is itself a plain free text, since the line just written
    // stands in its place. Further free texts are kept as lines and get the same wording in lehti.
    return !(lehti && ilmanAttribuutteja(*lehti, "InvoiceFreeText"));
}

// Walks the tree depth first. A leaf is one line; a group is a start line, its children and an end
// line.
void Peruuttaja::solmu(const XmlSolmu &s, const QString &ryhma)
{
    if (!s.onRyhma()) {
        if (ennenRivia(&s))
            lehti(s, ryhma);
        return;
    }
    // Must come before the start line: after it, the text would fall inside the group that follows
    // the VAT breakdown.
    ennenRivia(nullptr);
    k->luettuRyhma(s.nimi, s.attribuutit);
    // The last VAT group is looked up before anything is written. With three rates the flag must
    // rise after the third group only, or the text would split the breakdown.
    const XmlSolmu *viimeinenVat = nullptr;
    for (const XmlSolmu &l : s.lapset)
        if (l.nimi == QLatin1String("VatSpecificationDetails"))
            viimeinenVat = &l;
    for (const XmlSolmu &l : s.lapset) {
        solmu(l, s.nimi);
        // Compares addresses, not contents, as two VAT groups can be equal. The flag is raised
        // after the group's own end line, since its children would otherwise use it up.
        if (&l == viimeinenVat)
            vatSuljettu = true;
    }
    // Covers a parent whose last child is the VAT group: the text is written before the parent
    // closes.
    ennenRivia(nullptr);
    k->ryhmanLoppu();
}

// Writes one leaf by the first rule that fits it. What no rule claims is copied with its
// attributes, and a self-closing element stays self-closing.
void Peruuttaja::lehti(const XmlSolmu &s, const QString &ryhma)
{
    // The order matters: the fixed replacements come first, then the sign changes, then the
    // frame's id and time, and the plain copies last. InvoiceTypeCode is replaced whatever its
    // attributes were, so INV01 and SEI01 both end as INV02. A self-closing DeliveredQuantity has
    // no number to turn and falls through to the copy.
    if (ilmanAttribuutteja(s, "OriginCode"))
        k->elementti(s.nimi, QStringLiteral("Cancel"));
    else if (s.nimi == QLatin1String("InvoiceTypeCode"))
        k->elementti(s.nimi, QStringLiteral("INV02"), {{QStringLiteral("CodeListAgencyIdentifier"), QStringLiteral("SPY")}});
    else if (ilmanAttribuutteja(s, "InvoiceTypeText"))
        k->elementti(s.nimi, QStringLiteral("PERUUTUSLASKU"));
    else if (ilmanAttribuutteja(s, "InvoiceFreeText"))
        k->elementti(s.nimi, kPeruutusteksti);
    else if (onSumma(s.nimi, ryhma, v30) && euroina(s))
        k->luettuElementti(s.nimi, vastaluku(s.teksti), s.attribuutit);
    else if (s.nimi == QLatin1String("DeliveredQuantity") && !s.itsesulkeutuva)
        k->luettuElementti(s.nimi, vastamaara(s.teksti), s.attribuutit);  // its unit kept
    else if (kokoTiedosto && ilmanAttribuutteja(s, "eb:MessageId"))
        k->elementti(s.nimi, s.teksti + QStringLiteral("/P"));
    else if (kokoTiedosto && ilmanAttribuutteja(s, "eb:Timestamp"))
        k->elementti(s.nimi, fe_fv(finv_Aikaleima(), 35, 2));
    else if (s.itsesulkeutuva)
        k->luettuAttribuuttielementti(s.nimi, s.attribuutit);
    else
        k->luettuElementti(s.nimi, s.teksti, s.attribuutit);
}

// Looks at the root's local name, so a namespace prefix makes no difference.
bool onFinvoice(const XmlAsiakirja &a) { return a.juuri.paikallinen == QLatin1String("Finvoice"); }

// The messages of the file: each Finvoice document with the documents (its frame) before it.
QList<QList<const XmlAsiakirja *>> viestit(const QList<XmlAsiakirja> &asiakirjat)
{
    // Begins with one open list. Each Finvoice root closes the current list and opens the next:
    // frame, invoice, frame, invoice gives two messages of two documents. The pointers refer to
    // the caller's list, which must outlive the result.
    QList<QList<const XmlAsiakirja *>> tulos(1);
    for (const XmlAsiakirja &a : asiakirjat) {
        tulos.last().append(&a);
        if (onFinvoice(a))
            tulos.append(QList<const XmlAsiakirja *>());
    }
    // The list opened after the last invoice is dropped when nothing followed. Documents that did
    // follow stay as a group without an invoice.
    if (tulos.last().isEmpty())
        tulos.removeLast();
    return tulos;
}

// The documents are searched in file order, the frame before the invoice, and the first one that
// has the element settles the answer. A message without the element does not match.
bool rajausSopii(const QList<const XmlAsiakirja *> &viesti, const PeruutuksenRajaus &r)
{
    for (const XmlAsiakirja *a : viesti) {
        const XmlSolmu *s = a->juuri.etsi([&](const XmlSolmu &x) {
            return x.paikallinen.compare(r.elementti, Qt::CaseInsensitive) == 0;
        });
        // With the text "Oy" a value "Esimerkki Oy" matches and "ESIMERKKI OY" does not.
        if (s)
            return r.teksti.isEmpty() ? !s->teksti.isEmpty() : s->teksti.contains(r.teksti);
    }
    return false;
}

}  // namespace

// The order is tied to finv_PeruutuksenRajausElementti: an entry's position here is the index that
// function takes, so both lists must change together.
const QStringList &finv_PeruutuksenRajausKentat()
{
    static const QStringList kentat = {QStringLiteral("nimi"),         QStringLiteral("katuosoite"),
                                       QStringLiteral("sähköpostiosoite"), QStringLiteral("viitenumero"),
                                       QStringLiteral("Y-tunnus"),     QStringLiteral("asiakasnumero")};
    return kentat;
}

// The last two entries share an element because the invoice writer puts either the business id or
// the customer number in BuyerPartyIdentifier.
QString finv_PeruutuksenRajausElementti(int kentta)
{
    static const QStringList elementit = {QStringLiteral("BuyerOrganisationName"), QStringLiteral("BuyerStreetName"),
                                          QStringLiteral("BuyerEmailaddressIdentifier"), QStringLiteral("EpiReference"),
                                          QStringLiteral("BuyerPartyIdentifier"), QStringLiteral("BuyerPartyIdentifier")};
    // An index outside the list, such as -1 for no selection, gives an empty string.
    return elementit.value(kentta);
}

// Checks the whole file first and rewrites afterwards, so a refusal returns with no bytes. A
// filter that fits no message is not an error here: virhe stays empty and viesteja is 0.
Peruutus finv_Peruutus(const QByteArray &tiedosto, const QString &nimi, const std::optional<PeruutuksenRajaus> &rajaus)
{
    Peruutus tulos;
    const XmlJasennys j = finv_JasennaXml(tiedosto);
    if (!j.ok()) {
        // The line number is put into its own literal before the parts are joined, so a "%1" in
        // the file name is left as it is.
        tulos.virhe = QStringLiteral("Tiedostoa ") + nimi + QStringLiteral(" ei voi lukea (rivi %1): ").arg(j.virheRivi) + j.virhe;
        return tulos;
    }
    int finvoiceja = 0;
    for (const XmlAsiakirja &a : j.asiakirjat) {
        if (!onFinvoice(a))
            continue;
        // One 1.3 message refuses the whole file, even when a filter would have passed over it.
        if (a.juuri.attribuutti(QStringLiteral("Version")) == QLatin1String("1.3")) {
            tulos.virhe = QStringLiteral("Finvoice 1.3 -aineistoa ei voi peruuttaa.");
            return tulos;
        }
        ++finvoiceja;
    }
    if (finvoiceja == 0) {
        tulos.virhe = QStringLiteral("Tiedostossa ") + nimi + QStringLiteral(" ei ole Finvoice-laskuja.");
        return tulos;
    }
    Peruuttaja peruuttaja(!rajaus);
    for (const QList<const XmlAsiakirja *> &viesti : viestit(j.asiakirjat)) {
        if (rajaus && !rajausSopii(viesti, *rajaus))
            continue;
        // The rewriter is shared by all messages, so a flag left over from one must not reach the
        // next.
        peruuttaja.uusiViesti();
        for (const XmlAsiakirja *a : viesti) {
            const QByteArray tavut = peruuttaja.asiakirja(*a);
            tulos.tavut += tavut;
            // The document and its schema are added in step: the check pairs the two lists by
            // index.
            tulos.asiakirjat << tavut;
            tulos.skeemat << finv_SkeemaJuurelle(a->juuri.paikallinen, a->juuri.attribuutti(QStringLiteral("Version")));
            tulos.viesteja += onFinvoice(*a) ? 1 : 0;
        }
    }
    return tulos;
}

// A document without a known schema counts as a complaint too, so it also stops the file from
// being written. The numbering starts at 1 and counts frames as well as invoices.
QString finv_PeruutuksenSkeemavirheet(const Peruutus &p)
{
    QStringList virheet;
    for (qsizetype i = 0; i < p.asiakirjat.size(); ++i) {
        const QString skeema = p.skeemat.value(i);
        const QString v = skeema.isEmpty() ? QStringLiteral("Asiakirjalle ei ole skeemaa, jolla sen voisi tarkistaa.")
                                           : finv_Skeemavirheet(p.asiakirjat.at(i), skeema);
        // The complaint is joined on after both arg calls, so percent signs in it are not taken
        // for placeholders.
        if (!v.isEmpty())
            virheet << QStringLiteral("Asiakirja %1 (%2):\n").arg(i + 1).arg(skeema.isEmpty() ? QStringLiteral("?") : skeema) + v;
    }
    return virheet.join(u'\n');
}

// Gives true only after the write. The refusals return false from inside the run, and false is
// also the value handed to trap for a failure.
bool finv_KirjoitaPeruutus(const QString &lahde, const QString &kohde, const std::optional<PeruutuksenRajaus> &rajaus)
{
    return VareZevYht2::trap({0, QStringLiteral("frmFinvoicePeruutus"), QStringLiteral("cmdOK_Click")}, {}, false, [&] {
        const QString nimi = QFileInfo(lahde).fileName();
        // Asks the file system for the size, so a file over the limit is refused before its bytes
        // are read into memory.
        if (QFileInfo(lahde).size() > kXmlSuurinKoko) {
            platform::forms::MsgBox(QStringLiteral("Tiedostoa ") + nimi + QStringLiteral(" ei voi lukea (rivi 1): ")
                                    + QStringLiteral("Tiedosto on suurempi kuin 20 Mt."));
            return false;
        }
        const Peruutus p = finv_Peruutus(platform::text::readBytes(lahde), nimi, rajaus);
        if (!p.virhe.isEmpty()) {
            platform::forms::MsgBox(p.virhe);
            return false;
        }
        // Checked on the bytes in memory, before the target is touched. The message shows at most
        // 2000 characters of the complaints to keep the box readable.
        const QString skeemavirheet = finv_PeruutuksenSkeemavirheet(p);
        if (!skeemavirheet.isEmpty()) {
            // The bank refuses a message that fails its schema: such a file is not kept.
            platform::forms::MsgBox(QStringLiteral("Peruutusaineisto ei kelpaa Finvoice-skeemaan, eikä tiedostoa ")
                                    + QFileInfo(kohde).fileName() + QStringLiteral(" tallennettu.\n\n")
                                    + skeemavirheet.left(2000));
            return false;
        }
        platform::text::writeFileAtomic(kohde, p.tavut);
        return true;
    });
}

}  // namespace FinvoiceYhteiset
