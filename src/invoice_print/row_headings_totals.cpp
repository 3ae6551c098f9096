// The heading lines of the row table, the sum line, the carried-sums line, the totals block in its
// two forms and the VAT breakdown line.
#include "invoice_print/row_printers.h"

#include "company/company_settings.h"
#include "company/currency_routines.h"
#include "foundation/session_globals.h"
#include "company/vat_rates.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/printer_fonts.h"
#include "documents/document/arithmetic_globals.h"
#include "documents/document/entry_settings.h"
#include "company/entry_vat_table.h"
#include "documents/screen/reverse_charge.h"
#include "documents/screen/screen_vat_breakdown.h"
#include "invoice_print/document_variables.h"
#include "invoice_print/printed_vat_breakdown.h"
#include "invoice_print/total_and_copy_dialogs.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "platform/text/read_once.h"

#include <cmath>
#include <optional>

namespace LsTulosta {

namespace {

// Ends the print job after a failure of a printer routine, with the normal pointer.
template <class F>
void lopetaVirheella(int paikka, const QString &rutiini, F &&body)
{
    // The body runs inside two layers. The inner catch closes the job and resets the pointer
    // first, then rethrows, so that trap still receives the original error together with the place
    // number and the routine name. Swallowing the error here would leave trap with nothing to
    // handle.
    VareZevYht2::trap({paikka, QStringLiteral("frmLasku"), rutiini}, {}, [&] {
        try {
            body();
        } catch (...) {
            // endDoc can fail as well, for instance when the printer itself caused the first
            // error. ignoreErrors keeps such a second failure from replacing the exception that
            // the bare throw below passes on.
            VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
            platform::forms::setMousePointer(forms::vbDefault);
            throw;
        }
    });
}

// The font size is put back and bold switched off however the printer ends.
struct Fonttipalautus {
    // The size is read when the guard is built, so a routine has to declare the guard before it
    // changes the font; declared later, it would save the new size. The earlier bold state is not
    // remembered: bold ends up off even if it was on before.
    double koko = printer::current().fontSize();
    ~Fonttipalautus()
    {
        printer::Printer &p = printer::current();
        p.setFontSize(koko);
        p.setFontBold(false);
    }
};

double luku(const QVariant &arvo)
{
    return VareZevYht2::fe_yleisval(VareZevYht2::arvonTeksti(arvo));
}

// The total panel shown in the sum line under a column: 1 pnlYhtMkYht … 5 pnlLoppusumma; -1 none.
int summapaneeli(int sarake)
{
    // The numbers are the indexes that TulostaSummarivi passes to paneeli. Columns without a sum,
    // such as the quantity or the unit price, give -1 and are skipped there.
    switch (sarake) {
    case SarYhteensa: return 1;
    case SarAleMk: return 2;
    case SarNetto: return 3;
    case SarAlvMk: return 4;
    case SarBrutto: return 5;
    default: return -1;
    }
}

QString kuvateksti(const char *avain, const char *oletus)
{
    // A text stored in the company settings wins over the built-in caption, which applies when the
    // setting is empty. Both arguments are converted from UTF-8 because several keys and captions
    // contain Ä or Ö.
    const QString arvo = LsPerustiedot::Perustieto(QString::fromUtf8(avain));
    return arvo.isEmpty() ? QString::fromUtf8(oletus) : arvo;
}

}  // namespace

// The VAT rates of the company's table AlvTilit in their stored order.
QList<double> alvTilienKannat()
{
    QList<double> kannat;
    auto lue = [&kannat](platform::dao::Recordset &rs) {
        if (rs.RecordCount() == 0)
            return;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QVariant p = rs.Fields[QStringLiteral("Prosentti")].Value();
            if (p.isValid() && !p.isNull())
                kannat.append(p.toDouble());
        }
    };
    Datakontrolli &dat = LsLaskunSyotto::datALV();
    // While the entry screen holds the VAT table open, the rates come from that record set. The
    // loop runs on a clone, which has its own current record, so the row selected on the screen
    // does not move.
    if (dat.Recordset.isOpen()) {
        platform::dao::Recordset klooni = dat.Recordset.Clone();
        lue(klooni);
        return kannat;
    }
    // A print run reads the company's VAT table once (its read-once scope lives while it prints: a
    // printed document asks for the rates on every VAT line); outside a run, each time.
    struct Luetut {
        quint64 kerta = 0;
        QString kansio;
        QList<double> kannat;
    };
    thread_local Luetut luetut;
    const quint64 kerta = platform::text::readOnceGeneration();
    // The stored list is valid for one read-once generation and one working folder. Generation 0
    // means that no run is active, so the list is then neither used here nor stored below. The
    // folder is part of the key because another company's folder has its own AlvTilit table. Being
    // thread_local, the list needs no lock.
    if (kerta != 0 && luetut.kerta == kerta && luetut.kansio == QmvAloitus::gTyoHakemisto)
        return luetut.kannat;
    auto db = alvkannat::avaaAlvTietokanta(QmvAloitus::gTyoHakemisto);
    auto rs = db.OpenRecordset(QStringLiteral("AlvTilit"), platform::dao::dbOpenSnapshot);
    lue(rs);
    rs.Close();
    db.Close();
    if (kerta != 0)
        luetut = {kerta, QmvAloitus::gTyoHakemisto, kannat};
    return kannat;
}

// --- headings, the sum line and the carried sums ---------------------------------------------

void Tuoterivitulostin::TulostaRiviotsikot()
{
    lopetaVirheella(0, QStringLiteral("TulostaRiviotsikot"), [&] {
        Fonttipalautus palautus;
        printer::Printer &p = printer::current();
        p.setFontSize(10);
        QmvGlobaalit::AsetaPerusfontti();
        p.setFontBold(true);
        for (const Sarakepaikka &s : tulostettavatSarakkeet(m_tila)) {
            const QString &otsikko = m_tila.SarakeOtsikko[s.sarake];
            // The text columns up to SarNimike and the unit column are headed from their left
            // edge, the number columns from their right edge, matching how the rows below them are
            // printed. A heading wider than its column is shrunk by sarakkeeseen.
            sarakkeeseen(otsikko, s, s.sarake <= SarNimike || s.sarake == SarYksikko ? Tasaus::Vasen : Tasaus::Oikea);
        }
    });
}

void Tuoterivitulostin::TulostaLaheteotsikot()
{
    lopetaVirheella(0, QStringLiteral("TulostaLaheteotsikot"), [&] {
        Fonttipalautus palautus;
        printer::Printer &p = printer::current();
        p.setFontSize(10);
        QmvGlobaalit::AsetaPerusfontti();
        p.setFontBold(true);
        // The same setting decides in tulostaLaheterivi whether the price is printed, so heading
        // and prices appear or stay away together. The remaining money and percentage columns get
        // no heading on a delivery note although they can be in the column list.
        const bool ahinta = hintaLahetteelle();
        for (const Sarakepaikka &s : tulostettavatSarakkeet(m_tila)) {
            const QString &otsikko = m_tila.SarakeOtsikko[s.sarake];
            if (s.sarake <= SarNimike || s.sarake == SarYksikko)
                sarakkeeseen(otsikko, s, Tasaus::Vasen);
            else if (s.sarake == SarMaara || (s.sarake == SarAhinta && ahinta))
                sarakkeeseen(otsikko, s);
        }
    });
}

void Tuoterivitulostin::TulostaSummarivi()
{
    lopetaVirheella(0, QStringLiteral("TulostaSummarivi"), [&] {
        Fonttipalautus palautus;
        printer::Printer &p = printer::current();
        QmvGlobaalit::AsetaPerusfontti();
        p.setFontBold(true);
        for (const Sarakepaikka &s : tulostettavatSarakkeet(m_tila)) {
            const int paneeli = summapaneeli(s.sarake);
            if (paneeli < 0)
                continue;
            // An empty panel leaves its column blank, without the rule. The other columns are
            // still handled, since each one is decided on its own.
            const QString teksti = m_asiakirja.paneeli(paneeli);
            if (teksti.isEmpty())
                continue;
            sarakkeeseen(rahaksi(teksti), s);
            // sarakkeeseen has put the line's own height back, so y is the top of the text just
            // printed. The rule goes a tenth of a text height above it, across the full column.
            // The position is then restored so that the next column prints on the same line and
            // not at the end of the rule.
            const double x = p.currentX();
            const double y = p.currentY();
            const double viiva = y - 0.1 * p.textHeight(QStringLiteral("dq"));
            p.line(s.alku, viiva, s.loppu, viiva);
            p.setCurrentX(x);
            p.setCurrentY(y);
        }
    });
}

void Tuoterivitulostin::TulostaSiirtosummat()
{
    lopetaVirheella(0, QStringLiteral("TulostaSiirtosummat"), [&] {
        // There are three reasons to print nothing: the setting that turns carried sums off, sums
        // that are zero, and totals that are already on paper. The caller has counted the row slot
        // by then, so the slot stays empty in these cases and the page count still holds.
        if (frmSiirtosummat::asetukset().valittu(QStringLiteral("chkSiirtosummiaEiTulosteta")) || m_tila.Siirtosummat.nollia()
            || m_tila.LoppusummatTulostettu)
            return;
        Fonttipalautus palautus;
        printer::Printer &p = printer::current();
        QmvGlobaalit::AsetaPerusfontti();
        p.setFontBold(true);
        const SiirtosummienArvot &s = m_tila.Siirtosummat;
        for (const Sarakepaikka &paikka : tulostettavatSarakkeet(m_tila)) {
            switch (paikka.sarake) {
            // The caption stands in the product number column and the sums under their own
            // columns. A column missing from the layout is left out without disturbing the others,
            // because the loop walks the printed columns and not the sums.
            case SarTuotenumero:
                p.setCurrentX(paikka.alku);
                p.print(QStringLiteral("Siirtosumma"), true);
                break;
            case SarYhteensa: sarakkeeseen(rahaTeksti(s.yhteensa, m_tila.Tuhaterotin), paikka); break;
            case SarAleMk: sarakkeeseen(rahaTeksti(s.ale, m_tila.Tuhaterotin), paikka); break;
            case SarNetto: sarakkeeseen(rahaTeksti(s.netto, m_tila.Tuhaterotin), paikka); break;
            case SarAlvMk: sarakkeeseen(rahaTeksti(s.alv, m_tila.Tuhaterotin), paikka); break;
            case SarBrutto: sarakkeeseen(rahaTeksti(s.brutto, m_tila.Tuhaterotin), paikka); break;
            default: break;
            }
        }
    });
}

// --- the totals block ------------------------------------------------------------------------

namespace {

struct Loppusummat {
    // By index: 0 the rows' total, 1 the discount percentage, 2 the discount, 3 the discounted
    // price, 4 the rounding and 5 the final total. Index 1 is formatted like an amount, but the
    // two totals routines use that text just for measuring the width.
    QString arvot[6];  // rows 0 … 5 as "### ### ### ##0.00"
    bool ale = false;
    bool pyoristys = false;
    QString aleProsentti;
};

Loppusummat loppusummat(Asiakirja &a, bool vastarahassa)
{
    Loppusummat l;
    for (int i = 0; i < 6; ++i)
        l.arvot[i] = ryhmiteltyRahaTeksti(luku(a.summat(i)));
    l.ale = luku(a.summat(2)) != 0;
    // A rounding of zero gets no line. A nonzero one is also left out when the document is printed
    // in the counter currency while the current unit is EURO.
    l.pyoristys = luku(a.summat(4)) != 0 && !(vastarahassa && QmvAloitus::gRahayksikko == QLatin1String("EURO"));
    const double prosentti = luku(a.summat(1));
    // The percentage joins the caption when row 1 equals the whole part of gLaskunAleProsentti.
    // With 10 in both places the text is "10%". With 12.5 in both, 12.5 differs from 12, the text
    // stays empty and the caption is printed without a number.
    if (prosentti == std::trunc(LsGlobaalit::gLaskunAleProsentti))
        l.aleProsentti = QString::number(static_cast<qint64>(prosentti)) + u'%';
    return l;
}

// The caption and the amount are printed without a line change, and the last print() ends the
// line. The position is therefore at the start of a new line afterwards, which kaksoisviiva relies
// on when it draws its rules under the amount.
void summarivi(const QString &otsikko, const QString &summa, double vasen, double oikea)
{
    printer::Printer &p = printer::current();
    p.setCurrentX(vasen);
    p.print(otsikko, true);
    oikealle(summa, oikea);
    p.print();
}

// The widths depend on the font in use at the moment of the call, so the callers set the font and
// the bold state first. An empty list gives 0.
double levein(const QStringList &tekstit)
{
    double w = 0;
    for (const QString &t : tekstit)
        w = qMax(w, printer::current().textWidth(t));
    return w;
}

}  // namespace

// The lines depend on two flags. Without discount and rounding there are none before the final
// total. A discount alone gives the rows' total and the discount; rounding alone gives the rows'
// total and the rounding. With both, the discounted price comes between them, four lines in all.
// The final total is returned apart, because the ordinary form prints it in bold and the VAT form
// puts three lines of its own in its place.
Loppusummarivit loppusummienRivit(Asiakirja &asiakirja, bool vastarahassa)
{
    const Loppusummat l = loppusummat(asiakirja, vastarahassa);
    Loppusummarivit r;
    if (l.ale || l.pyoristys)
        r.rivit.append({kuvateksti("VÄLISUMMATEKSTI", "Tuoterivit yht."), l.arvot[0]});
    if (l.ale)
        r.rivit.append({kuvateksti("ALENNUSTEKSTI", "Alennus") + u' ' + l.aleProsentti, l.arvot[2]});
    if (l.ale && l.pyoristys)
        r.rivit.append({kuvateksti("ALENNETTUTEKSTI", "Alennettu hinta"), l.arvot[3]});
    if (l.pyoristys)
        r.rivit.append({kuvateksti("PYÖRISTYSTEKSTI", "Pyöristys"), l.arvot[4]});
    r.loppusumma = {kuvateksti("LOPPUSUMMATEKSTI", "Loppusumma"), l.arvot[5]};
    return r;
}

void Tuoterivitulostin::loppusummarivit(double vasen, double oikea)
{
    for (const auto &[otsikko, summa] : loppusummienRivit(m_asiakirja, m_tila.VastarahaTulostuksessa).rivit)
        summarivi(otsikko, summa, vasen, oikea);
}

// Expects to be called right after summarivi, with the font of the amount still set, since the
// rules are as wide as that text. With a text height of 0.5 they lie at y0 and y0 + 0.1, and the
// position is moved back to y0 - 0.35. A line end of one text height then lands at y0 + 0.15, just
// below the second rule, instead of leaving an empty line.
void Tuoterivitulostin::kaksoisviiva(double oikea, const QString &summa)
{
    printer::Printer &p = printer::current();
    const double y0 = p.currentY();
    const double h = p.textHeight(QStringLiteral("dq"));
    const double alku = oikea - p.textWidth(summa);
    p.line(alku, y0, oikea, y0);
    p.line(alku, y0 + 0.2 * h, oikea, y0 + 0.2 * h);
    p.setCurrentY(y0 + 0.2 * h - 0.9 * h);
}

// Returns a rate when the VAT form of the totals applies, and nothing when the ordinary form does.
// The form has to be switched on, and each row with a nonzero gross amount must carry exactly the
// set percentage; one row with another rate is enough to refuse it. Rows without a gross amount,
// such as text rows, do not count. With no rows the set rate is returned as it is.
std::optional<double> loppusummienAlvProsentti(platform::dao::Recordset *rivit)
{
    Lomakeasetukset &asetukset = frmMaaritaLoppusumma::asetukset();
    if (!asetukset.valittu(QStringLiteral("chkALV")))
        return std::nullopt;
    const double prosentti = VareZevYht2::fe_yleisval(asetukset.arvo(QStringLiteral("txtProsentti")));
    if (rivit && rivit->isOpen() && rivit->RecordCount() > 0) {
        // The check runs on a clone because the row printers use the position of the original
        // record set to know which row comes next and whether the rows have ended.
        platform::dao::Recordset r = rivit->Clone();
        for (r.MoveFirst(); !r.Eof(); r.MoveNext())
            if (luku(r.Fields[SarBrutto].Value()) != 0 && luku(r.Fields[SarAlvPros].Value()) != prosentti)
                return std::nullopt;
    }
    return prosentti;
}

QList<std::pair<QString, QString>> alvMuodonLoppurivit(Asiakirja &asiakirja, double prosentti)
{
    const double brutto = VareZevYht2::fe_KaksDes(luku(asiakirja.summat(5)));
    const Tulostettavaerittely erittely = tulostettavaAlvErittely(brutto);
    // The tax of the breakdown is preferred, so that the totals and the breakdown show the same
    // figure. Without breakdown lines the tax is taken out of the gross amount: 125.50 at 25.5 %
    // gives 125.50 / 1.255 = 100.00 and a tax of 25.50.
    const double alv = erittely.rivit.isEmpty()
                           ? VareZevYht2::fe_KaksDes(brutto - VareZevYht2::fe_KaksDes(brutto / (1 + prosentti / 100)))
                           : erittely.yhteensa().vero;
    // The net amount is derived from the other two and not rounded on its own, so that net and tax
    // add up to the amount payable.
    const double netto = VareZevYht2::fe_KaksDes(brutto - alv);
    return {{QStringLiteral("Veroton yht. €"), ryhmiteltyRahaTeksti(netto)},
            {QStringLiteral("Alv ") + lukuTeksti(prosentti) + QStringLiteral(" %"), ryhmiteltyRahaTeksti(alv)},
            {QStringLiteral("MAKSETTAVA €"), ryhmiteltyRahaTeksti(brutto)}};
}

void Tuoterivitulostin::TulostaLoppusummat()
{
    // The choice of form is made inside the guarded block, but the VAT form is printed after it.
    // That routine has its own guard, so a failure there closes the job once and carries its own
    // routine name. If the choice itself fails, the value stays empty and the VAT form is not
    // started.
    std::optional<double> prosentti;
    lopetaVirheella(5026, QStringLiteral("TulostaLoppusummat"), [&] {
        prosentti = loppusummienAlvProsentti(m_rivit);
        if (prosentti)
            return;

        Fonttipalautus palautus;
        printer::Printer &p = printer::current();
        QmvGlobaalit::AsetaPerusfontti();
        p.setFontBold(false);
        p.print();
        p.print();
        const Loppusummat l = loppusummat(m_asiakirja, m_tila.VastarahaTulostuksessa);
        const double summaleveys = levein({l.arvot[0], l.arvot[1], l.arvot[2], l.arvot[3], l.arvot[4], l.arvot[5]});
        // The captions of all five possible lines are measured, even those that will not be
        // printed, so the width of the caption column does not depend on whether this document has
        // a discount or rounding. The extra 0.7 below keeps the caption and the amount apart.
        const double otsikkoleveys = levein({kuvateksti("VÄLISUMMATEKSTI", "Tuoterivit yht."), kuvateksti("ALENNUSTEKSTI", "Alennus"),
                                             kuvateksti("ALENNETTUTEKSTI", "Alennettu hinta"),
                                             kuvateksti("PYÖRISTYSTEKSTI", "Pyöristys"),
                                             kuvateksti("LOPPUSUMMATEKSTI", "Loppusumma")});
        const double oikea = m_tila.BruttoSarakkeenLoppu;
        const double vasen = oikea - (summaleveys + otsikkoleveys + 0.7);
        loppusummarivit(vasen, oikea);
        p.setFontBold(true);
        summarivi(kuvateksti("LOPPUSUMMATEKSTI", "Loppusumma"), l.arvot[5], vasen, oikea);
        kaksoisviiva(oikea, l.arvot[5]);
    });
    if (prosentti)
        TulostaLoppusummatALV(*prosentti);
}

void Tuoterivitulostin::TulostaLoppusummatALV(double prosentti)
{
    lopetaVirheella(5026, QStringLiteral("TulostaLoppusummatALV"), [&] {
        Fonttipalautus palautus;
        printer::Printer &p = printer::current();
        QmvGlobaalit::AsetaPerusfontti();
        p.setFontBold(true);
        p.print();
        p.print();
        const Loppusummat l = loppusummat(m_asiakirja, m_tila.VastarahaTulostuksessa);
        // The list has three entries in a fixed order: net, tax and amount payable. The indexes
        // below and last() depend on that; the double rule belongs under the amount payable, so it
        // has to stay last.
        const QList<std::pair<QString, QString>> alvRivit = alvMuodonLoppurivit(m_asiakirja, prosentti);
        const double summaleveys = levein({l.arvot[0], l.arvot[1], l.arvot[2], l.arvot[3], l.arvot[4], l.arvot[5]});
        const double otsikkoleveys = levein({alvRivit[0].first, alvRivit[1].first, alvRivit[2].first});
        const double oikea = m_tila.AlvSarakkeenLoppu;
        const double vasen = oikea - (summaleveys + otsikkoleveys + 0.7);

        p.setFontBold(false);
        loppusummarivit(vasen, oikea);
        p.print();
        p.setFontBold(true);
        for (const auto &[otsikko, summa] : alvRivit)
            summarivi(otsikko, summa, vasen, oikea);
        kaksoisviiva(oikea, alvRivit.last().second);
    });
}

// --- the VAT breakdown line ------------------------------------------------------------------

std::optional<QString> Tuoterivitulostin::kaannetynAlvinTeksti()
{
    // The result has three states. Nothing means ordinary VAT, so the caller prints a breakdown.
    // An empty text means reverse charge with no text to print. Other text replaces the breakdown.
    // The marker finv.AE counts either in the document field or in the name of every row; a single
    // row without it makes the document ordinary.
    bool kaannetty = VareZevYht2::arvonTeksti(m_asiakirja.ots4(1)).contains(QStringLiteral("finv.AE"));
    if (!kaannetty && riveja()) {
        // The flag starts as true and the first row without the marker ends the loop. The riveja()
        // test is needed for that: without it a document with no rows would pass as reverse
        // charge.
        kaannetty = true;
        platform::dao::Recordset rivit = m_rivit->Clone();
        for (rivit.MoveFirst(); !rivit.Eof() && kaannetty; rivit.MoveNext())
            kaannetty = VareZevYht2::arvonTeksti(rivit.Fields[SarNimike].Value()).contains(QStringLiteral("finv.AE"));
    }
    if (!kaannetty)
        return std::nullopt;
    const QString tiedosto = QStringLiteral("rakalvmu.oma");
    if (!LsLaskunSyotto::lomakkeenValinta(tiedosto, QStringLiteral("chkTulostaLaskunLoppuun")))
        return QString();
    using T = LsLaskunSyotto::KaantAlvAsetukset::Teksti;
    T teksti = T::Suomi;
    if (LsLaskunSyotto::lomakkeenValinta(tiedosto, QStringLiteral("optRuotsi")))
        teksti = T::Ruotsi;
    else if (LsLaskunSyotto::lomakkeenValinta(tiedosto, QStringLiteral("optEnglanti")))
        teksti = T::Englanti;
    else if (LsLaskunSyotto::lomakkeenValinta(tiedosto, QStringLiteral("optEi")))
        teksti = T::Ei;
    return LsLaskunSyotto::kaantAlvTeksti(teksti);
}

Tulostettavaerittely Tuoterivitulostin::tarkistettuAlvErittely(const QList<double> &kannat)
{
    // The check changes nothing in the breakdown; it just shows a message for each rate that is
    // missing from the company's table. The line and the table are both built by walking the
    // table's rates, so such a rate would otherwise drop out of the print without notice.
    Tulostettavaerittely erittely = tulostettavaAlvErittely(luku(m_asiakirja.summat(5)));
    if (LsPerustiedot::Perustieto2(QStringLiteral("chkTarkAlvErittely")).trimmed() == QLatin1String("1")) {
        for (const ALV::AlvRivi &erittelyrivi : erittely.rivit) {
            if (kannat.contains(erittelyrivi.alvPros))
                continue;
            const QString k = lukuTeksti(erittelyrivi.alvPros);
            forms::MsgBox(QStringLiteral("Tuoterivillä on ALV% ") + k
                              + QStringLiteral(" jota ei ole määritetty perustiedot / ALV välilehdellä.\r\n"
                                               "Tästä syystä se verokanta ei tulostu ALV-erittelyyn.\r\n"
                                               "Käy lisäämässä, jotta saat tulostumaan\r\n\r\n"
                                               "Tämän huomautuksen voi kytkeä pois valinnalla määritä / perustiedot / "
                                               "syöttötoiminnot / Ota ruksi pois kohdasta\r\n"
                                               "[ ] ALV-erittelyä tulostettaessa, tarkista, että laskun tuoteriveillä "
                                               "olevat ALV-kannat on määritetty perustiedot / ALV välilehdellä"),
                          forms::vbOKOnly,
                          QStringLiteral("MÄÄRITTÄMÄTÖN VEROKANTA ") + k
                              + QStringLiteral(" (Lisää valinnalla ALV/Määritä ALV kannat perustietoihin)"));
        }
    }
    return erittely;
}

QString Tuoterivitulostin::alvErittelyRivi(int tapa, int &vaihe)
{
    // The stage number is raised before each part of the work. It belongs to alvErittelynVirheet,
    // which adds the last value to the routine name when something fails, so a new step should
    // keep the numbers rising.
    vaihe = 1;
    const std::optional<QString> kaannetty = kaannetynAlvinTeksti();
    if (kaannetty) {
        vaihe = 2;
        return *kaannetty;
    }

    vaihe = 3;
    const QString alvTeksti = kuvateksti("ALVTEKSTI", "ALV");
    const QList<double> kannat = alvTilienKannat();
    const Tulostettavaerittely erittely = tarkistettuAlvErittely(kannat);

    const QString kurssiTeksti =
        LsLaskunSyotto::lomakkeenArvo(QStringLiteral("valuutta.oma"), QStringLiteral("txtValuuttakurssi"), QStringLiteral("1"));
    // The mode picks the currency of the amounts: -1 converts to the counter currency, -2 divides
    // by the exchange rate typed in the currency form, and other values print the amount as it is.
    // With a rate of 1.1, an amount of 110 becomes 100 in mode -2.
    auto muunna = [&](double arvo) {
        if (tapa == -1) {
            // The currency unit is switched for the conversion and switched again afterwards. The
            // two calls belong together: with one of them missing, later amounts would be handled
            // in the wrong unit.
            if (m_tila.VastarahaTulostuksessa)
                VareZevYhteinen::se_VaihdaRahayksikko();
            const QString muunnettu = VareZevYht2::fe_VastaRahanaVar(rahaTeksti(arvo));
            if (m_tila.VastarahaTulostuksessa)
                VareZevYhteinen::se_VaihdaRahayksikko();
            return rahaTeksti(VareZevYht2::fe_yleisval(muunnettu));
        }
        if (tapa == -2) {
            const double kurssi = VareZevYht2::fe_yleisval(kurssiTeksti);
            // Dividing a double by zero gives infinity and no exception, which would put a
            // meaningless amount on the invoice. The explicit error stops the job instead.
            if (kurssi == 0)
                throw platform::VbError(11, QStringLiteral("Division by zero"));
            return rahaTeksti(arvo / kurssi);
        }
        return rahaTeksti(arvo);
    };

    vaihe = 4;
    QString rivi;
    // The parts follow the order of the company's table, and a rate with no gross amount is left
    // out. With 100 at 25.5 % and 50 at 14 % the line reads in outline: 100 ALV 25.5 % 25.50 + 50
    // ALV 14 % 7 = 182.50.
    for (double kanta : kannat) {
        const ALV::AlvRivi *r = erittely.kanta(kanta);
        if (!r || r->verollinen == 0)
            continue;
        if (!rivi.isEmpty())
            rivi += QStringLiteral(" + ");
        rivi += muunna(r->peruste) + u' ' + alvTeksti + u' ' + lukuTeksti(kanta) + QStringLiteral(" % ")
                + muunna(r->vero);
    }

    vaihe = 5;
    platform::dao::Recordset &summat = ALV::tamanLaskunYhteissummat();
    const QVariant verolliset = summat.Fields[QStringLiteral("Verolliset")].Value();
    if (!verolliset.isValid() || verolliset.isNull())
        throw platform::VbError(94, QStringLiteral("Invalid use of Null"));
    rivi += QStringLiteral(" = ") + muunna(verolliset.toDouble());
    if (tapa == -2)
        rivi += QStringLiteral("      ")
                + LsLaskunSyotto::lomakkeenArvo(QStringLiteral("valuutta.oma"), QStringLiteral("txtValuuttakurssiSana"),
                                                QStringLiteral("Exchange rate"))
                + QStringLiteral(" = ") + kurssiTeksti;
    return rivi;
}

void Tuoterivitulostin::alvErittelynVirheet(const QString &rutiini,
                                            const std::function<void(int &vaihe)> &tulosta)
{
    // The stage lives outside the try block so that the handlers can still read it after the body
    // has failed; 0 means that the failure came before the first stage. The name has to be
    // extended before the rethrow, since trap gets the error right after it. Error 94 returns
    // normally, so trap sees no failure.
    int vaihe = 0;
    VareZevYht2::trap({5012, QStringLiteral("frmLasku"), rutiini + QStringLiteral(", paikka = ")}, {},
                      [&](VareZevYht2::Paikka &paikka) {
        try {
            tulosta(vaihe);
        } catch (const platform::VbError &e) {
            if (e.number() == 94) {
                // A Null in the breakdown: the job is cancelled without a report.
                platform::forms::setMousePointer(forms::vbDefault);
                VareZevYht2::ignoreErrors([] { printer::current().killDoc(); });
                return;
            }
            VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
            platform::forms::setMousePointer(forms::vbDefault);
            paikka.routine += QString::number(vaihe);
            throw;
        } catch (...) {
            VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
            platform::forms::setMousePointer(forms::vbDefault);
            paikka.routine += QString::number(vaihe);
            throw;
        }
    });
}

void Tuoterivitulostin::TulostaALVerittelyRivi(int tapa)
{
    alvErittelynVirheet(QStringLiteral("TulostaALVerittelyRivi"), [&](int &vaihe) {
        const QString rivi = alvErittelyRivi(tapa, vaihe);
        vaihe = 6;
        printer::Printer &p = printer::current();
        const double koko = p.fontSize();
        // The line must fit between the current position and the right edge of the page. The size
        // drops one point at a time until it does, or until it is 1 or less, so a very long
        // breakdown cannot loop forever. The original size is put back for what follows.
        const double tila = p.scaleWidth() - p.currentX();
        while (p.textWidth(rivi) > tila && p.fontSize() > 1)
            p.setFontSize(p.fontSize() - 1);
        if (!rivi.isEmpty())
            p.print(rivi, true);
        p.setFontSize(koko);
    });
}

void Tuoterivitulostin::TulostaALVtaulukko()
{
    alvErittelynVirheet(QStringLiteral("TulostaALVtaulukko"), [&](int &vaihe) {
        printer::Printer &p = printer::current();
        const double x = p.currentX();
        const double y = p.currentY();
        vaihe = 1;
        if (const std::optional<QString> kaannetty = kaannetynAlvinTeksti()) {
            if (!kaannetty->isEmpty())
                p.print(*kaannetty, true);
            return;
        }
        vaihe = 3;
        const QString alvTeksti = kuvateksti("ALVTEKSTI", "ALV");
        const QList<double> kannat = alvTilienKannat();
        const Tulostettavaerittely erittely = tarkistettuAlvErittely(kannat);

        vaihe = 4;
        const QList<QStringList> taulukko = alvTaulukko(erittely, kannat, alvTeksti);
        const bool lihava = p.fontBold();
        // The columns: the rate on the left, the amounts right-aligned, each as wide as its widest
        // text in the caption's bold, 0.6 cm apart.
        QList<double> leveydet(taulukko.first().size(), 0.0);
        for (const QStringList &rivi : taulukko)
            for (qsizetype i = 0; i < rivi.size(); ++i) {
                p.setFontBold(true);
                leveydet[i] = std::max(leveydet[i], p.textWidth(rivi.at(i)));
            }
        const double rivinKorkeus = 1.1 * p.textHeight(QStringLiteral("dq"));
        for (qsizetype r = 0; r < taulukko.size(); ++r) {
            p.setFontBold(r == 0 || lihava);
            const double rivinY = y + r * rivinKorkeus;
            // The right edges build up from the left. With column widths 2, 1.5, 1 and 1.8 they
            // lie at x + 2, x + 4.1, x + 5.7 and x + 8.1. The first column starts at x; the others
            // end at their edge, which lines up the decimals.
            double oikea = x + leveydet.first();
            for (qsizetype i = 0; i < taulukko.at(r).size(); ++i) {
                const QString &solu = taulukko.at(r).at(i);
                if (i > 0)
                    oikea += 0.6 + leveydet.at(i);
                p.setCurrentX(i == 0 ? x : oikea - p.textWidth(solu));
                p.setCurrentY(rivinY);
                if (!solu.isEmpty())
                    p.print(solu, true);
            }
        }
        // The layout's line end moves below the last line of the table.
        p.setFontBold(lihava);
        p.setCurrentX(x);
        p.setCurrentY(y + (taulukko.size() - 1) * rivinKorkeus);
    });
}

QList<QStringList> alvTaulukko(const Tulostettavaerittely &erittely, const QList<double> &kannat,
                               const QString &alvTeksti)
{
    // The heading row is present even when no rate has sales, so callers may use first(). Its
    // first cell is empty because the rates stand below it. The amounts are not converted to
    // another currency here, unlike in the one-line breakdown.
    QList<QStringList> taulukko{{QString(), QStringLiteral("Veroton"), QStringLiteral("Vero"), QStringLiteral("Verollinen")}};
    for (double kanta : kannat) {
        const ALV::AlvRivi *r = erittely.kanta(kanta);
        if (!r || r->verollinen == 0)
            continue;
        taulukko.append({alvTeksti + u' ' + lukuTeksti(kanta) + QStringLiteral(" %"), ryhmiteltyRahaTeksti(r->peruste),
                         ryhmiteltyRahaTeksti(r->vero), ryhmiteltyRahaTeksti(r->verollinen)});
    }
    return taulukko;
}

}  // namespace LsTulosta
