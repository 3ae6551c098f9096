/*
 * Supplies the text for each "@" or "#" token of a text invoice. TulostaMuuttujaTxt is the entry
 * and catches errors; muuttujanTeksti drops the leading mark and tries the special codes in turn,
 * then the VAT codes, then the table of ordinary codes. A code that none of them knows gives an
 * empty text, so the layout line is still printed. The Tekstilaskunajo carries the document, the
 * rows and the columns from token to token, with a flag that the product rows have been written.
 */
#include "invoice_print/text_invoice_variables.h"

#include "company/company_settings.h"
#include "company/currency_routines.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/reference_numbers.h"
#include "documents/screen/row_print_fields.h"
#include "invoice_print/document_variables.h"
#include "invoice_print/print_columns.h"
#include "invoice_print/print_globals.h"
#include "invoice_print/printed_vat_breakdown.h"
#include "invoice_print/row_printers.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/screen.h"
#include "platform/forms/vbconstants.h"
#include "platform/printer/printers.h"

#include <QRegularExpression>
#include <QSet>

namespace LsTulosta {

namespace {

QString laskunPerustieto(const char *avain) { return LsPerustiedot::Perustieto(QString::fromUtf8(avain)); }

// The codes whose text is the printed variable's text.
const QSet<QString> &tekstinTulostekoodit()
{
    // Built once, at the first call. The set works as a gate: a new ordinary code must be added
    // here, or muuttujanTeksti returns an empty text without asking Asiakirjamuuttuja. The names
    // go through fromUtf8 because several hold letters such as Ä.
    static const QSet<QString> koodit = [] {
        QSet<QString> k;
        for (const char *c :
             {"195", "VRY", "196", "LOPPUSUMMA_RY", "197", "RY", "198", "LOPPUSUMMA_VR", "199", "LOPPUSUMMA_VRY",
              "YLÄOSANTEKSTI1", "YLÄOSANTEKSTI2", "KUITTITEKSTI", "LASKUTTAJANNIMI", "LASKUTTAJANOSOITE",
              "LASKUTTAJANPAIKKA", "LASKUTTAJANPUH1", "LASKUTTAJANPUH2", "PUH1", "PUH2", "LASKUTTAJANPANKKI1",
              "LASKUTTAJANPANKKI2", "LASKUTTAJANPANKKI3", "LASKUTTAJANPANKKI4", "LASKUTTAJANTILI", "LASKUTTAJANALVREK",
              "LASKUTTAJANLY", "LASKUTTAJANKAUPPAREK", "LASKUTTAJANY", "ASIAKASNUMERO", "TOIMITUSASNO", "LASKUTUSNIMI",
              "LASKUTUSLISÄNIMI", "LASKUTUSOSOITE", "LASKUTUSPAIKKA", "LASKUTUSPUHELIN", "TOIMITUSOTSIKKO",
              "TOIMITUSNIMI", "TOIMITUSLISÄNIMI", "TOIMITUSOSOITE", "TOIMITUSPAIKKA", "TOIMITUSPUHELIN", "LASKUNNUMERO",
              "LÄHETENUMERO", "TILAUSNUMERO", "PÄIVÄMÄÄRÄ", "MAKSUEHTO", "ERÄPÄIVÄ", "HUOMAUTUSAIKA", "VIIVEKORKO",
              "VIITTEENNE", "VIITTEEMME", "TOIMITUS", "PYÖRISTYS", "LOPPUSUMMA", "KASSA-ALE", "KASSAPÄIVÄ",
              "KASSASUMMA", "KASSA-ALE_VR", "KASSASUMMA_VR", "YHTMÄÄRÄ", "YHTBRUTTOMK", "YHTALEMK", "YHTNTOMK",
              "YHTALVMK", "YHTVEROLLINEN", "MAKSETTAVA", "HYVITYS", "MAKSUN_ERÄPÄIVÄ"})
            k.insert(QString::fromUtf8(c));
        return k;
    }();
    return koodit;
}

QString soluTeksti(const QVariant &v) { return VareZevYht2::arvonTeksti(v); }

// ALV1 … ALV7, ALV0, ALVTON and ALVYHT with TEKSTI, PERUSTE, VERO, BRUTTO and the "_VR" amounts;
// none for any other code.
std::optional<QString> tekstinAlvMuuttuja(const QString &koodi, Asiakirja &asiakirja)
{
    // For "ALV2VERO_VR" the groups are "2", "VERO" and "_VR".
    static const QRegularExpression muoto(
        QStringLiteral("^ALV([0-9]|TON|YHT)(TEKSTI|PERUSTE|VERO|BRUTTO)(_VR)?$"));
    const auto m = muoto.match(koodi);
    // The two kinds of nothing differ: nullopt means that this is no VAT code and the caller tries
    // further, while an empty text means a VAT code with nothing to print and ends the search.
    if (!m.hasMatch())
        return std::nullopt;
    const QString kanta = m.captured(1);
    const QString osa = m.captured(2);
    const bool vastaraha = !m.captured(3).isEmpty();
    const QList<double> kannat = alvTilienKannat();
    // A digit gives 0 to 9; TON and YHT give -1, so they pass the digit tests below and are told
    // apart by kanta.
    const int d = kanta.size() == 1 ? kanta.toInt() : -1;

    if (osa == QLatin1String("TEKSTI")) {
        if (vastaraha)
            return QString();
        // ALV1TEKSTI prints the bare rate, and only when the breakdown has a row for the first
        // rate; the higher digits print their caption whether or not the rate occurs.
        if (d == 1) {
            const Tulostettavaerittely e =
                tulostettavaAlvErittely(VareZevYht2::fe_yleisval(soluTeksti(asiakirja.summat(5))));
            return !kannat.isEmpty() && e.kanta(kannat.first()) ? lukuTeksti(kannat.first()) : QString();
        }
        if (d >= 2)
            return QStringLiteral("ALV ") + LsPerustiedot::Perustieto(QStringLiteral("KANTA%1").arg(d)) + u'%';
        if (d == 0)
            return QStringLiteral("ALV 0%");
        return kanta == QLatin1String("TON") ? QStringLiteral("AL-veroton") : QStringLiteral("yhteensä");
    }
    // The _VR forms are kept for ALV1 … ALV4, ALV0, ALVTON and ALVYHT.
    if (vastaraha && d > 4)
        return QString();

    const Tulostettavaerittely e = tulostettavaAlvErittely(VareZevYht2::fe_yleisval(soluTeksti(asiakirja.summat(5))));
    // BRUTTO is the remaining case and takes the amount with VAT.
    const auto kentta = [&osa](const ALV::AlvRivi &r) {
        return osa == QLatin1String("PERUSTE") ? r.peruste : osa == QLatin1String("VERO") ? r.vero : r.verollinen;
    };
    std::optional<double> arvo;
    if (kanta == QLatin1String("YHT")) {
        arvo = kentta(e.yhteensa());
    } else {
        // Digits count from 1 and the list from 0, so ALV2 reads kannat.at(1). A digit beyond the
        // list gives -1, which stops the lookup below. ALV0 and ALVTON both look up rate 0.
        const double pros = d >= 1 ? (d <= kannat.size() ? kannat.at(d - 1) : -1) : 0;
        if (const ALV::AlvRivi *r = pros >= 0 ? e.kanta(pros) : nullptr)
            arvo = kentta(*r);
    }
    // A rate absent from the breakdown prints as empty, whereas a row whose amount is 0 still goes
    // through lukuTeksti.
    if (!arvo)
        return QString();
    if (!vastaraha)
        return lukuTeksti(*arvo);
    // The conversion takes and returns text, so the amount is first put in money form and the
    // answer is read back as a number before its final formatting.
    return lukuTeksti(VareZevYht2::fe_yleisval(VareZevYht2::fe_VastaRahanaVar(rahaTeksti(*arvo))));
}

QString muuttujanTeksti(const QString &merkki, Tekstilaskunajo &ajo, QStringList &tiedosto)
{
    // The mark is dropped unread, so "@" and "#" lead to the same text.
    const QString koodi = merkki.mid(1);
    Asiakirja &a = *ajo.asiakirja;
    // Tested first, so a code with a bracket never reaches the named cases. Underscores in the
    // field name stand for blanks, because a blank outside "<" and ">" would end the token in
    // tekstirivi.
    if (koodi.contains(u'(')) {
        const QString kentta = LsLaskunSyotto::EnnenSulkua(koodi).replace(u'_', u' ');
        const qint16 rivi = LsLaskunSyotto::SulunNumero(koodi);
        if (ajo.rivit && ajo.rivit->isOpen())
            return LsLaskunSyotto::TuoterivinLuukku(*ajo.rivit, kentta, rivi);
        return LsLaskunSyotto::TuoterivinLuukku(kentta, rivi);
    }
    if (koodi == QLatin1String("RIVIOTSIKOT"))
        return TulostaRiviotsikotTxt(ajo.sarakkeet);
    if (koodi == QLatin1String("TUOTERIVI")) {
        // The rows go straight into tiedosto, ahead of the line being built, and the token itself
        // becomes empty. The flag makes a second TUOTERIVI add nothing, so it must be false again
        // when the next invoice starts.
        if (ajo.rivit && !ajo.rivitKirjoitettu)
            TulostaTuoterivitTxt(ajo.sarakkeet, *ajo.rivit, a, tiedosto);
        ajo.rivitKirjoitettu = true;
        return QString();
    }
    // Blanks are removed before grouping, so the way the stored number was spaced has no effect.
    if (koodi == QLatin1String("VIITENUMERO"))
        return SEPA::rf_ViiteRyhmina(soluTeksti(a.ots1(4)).remove(u' ')).trimmed();
    if (koodi == QLatin1String("LASKUTEKSTI")) {
        // The direct payment form wins over the sign of the sum. Otherwise a negative sum takes
        // the credit note's heading, and 0 counts as an ordinary invoice.
        if (gSuoramaksuLomake)
            return QStringLiteral("SUORAMAKSU");
        return VareZevYht2::fe_yleisval(soluTeksti(a.summat(5))) < 0 ? laskunPerustieto("HYVITYSLASKUTEKSTI") : laskunPerustieto("LASKUTEKSTI");
    }
    // An empty text is also an answer here; only nullopt lets the search go on.
    if (const auto alv = tekstinAlvMuuttuja(koodi, a))
        return *alv;
    if (tekstinTulostekoodit().contains(koodi)) {
        const std::optional<Muuttujanarvo> m = Asiakirjamuuttuja(koodi, a, Tulostusvaihe{});
        return m ? m->teksti : QString();
    }
    // SIVUNUMERO, the delivery-note rows, the VAT breakdown line and every code the text table
    // does not hold.
    return QString();
}

}  // namespace

QString TulostaMuuttujaTxt(const QString &merkki, Tekstilaskunajo &ajo, QStringList &tiedosto)
{
    return VareZevYht2::trap({5060, QStringLiteral("frmLasku"), QStringLiteral("TulostaMuuttujaTxt")}, {}, QString(),
                             [&] {
        // This inner handler sits inside the trap so that error 94 ends here with an empty text;
        // any other number is thrown on to the trap, which reports it under this method's name.
        try {
            return muuttujanTeksti(merkki, ajo, tiedosto);
        } catch (const platform::VbError &e) {
            if (e.number() != 94)
                throw;
            // A Null among the document's values: no report; the pointer back and any print job
            // cancelled.
            platform::forms::setMousePointer(platform::forms::vbDefault);
            // A failure while cancelling is swallowed, so the empty text is still returned.
            VareZevYht2::ignoreErrors([] { printer::current().killDoc(); });
            return QString();
        }
    });
}

}  // namespace LsTulosta
