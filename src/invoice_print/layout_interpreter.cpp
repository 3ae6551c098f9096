/*
 * Walks the layout's lines and turns them into variables, row slots, rules and constant text at
 * printer positions. The caller loads the lines with lue() or asetaRivit(), calls aloitaKopio()
 * for a copy, then tulostaSivu() for a page, and jatka() after a stop at @VAIHTO. Inside,
 * seuraavaRivi() decides which text comes next, sijoitaRivi() cuts it into words, kasitteleSana()
 * acts on a word according to the open sections, and rivinLoppu() feeds the paper. The steps talk
 * to one another through flags in m_tila, which may be the print run's own state object, so a
 * change to a flag can reach the run as well.
 */
#include "invoice_print/layout_interpreter.h"

#include "invoice_print/layout_file.h"
#include "invoice_print/layout_print_services.h"
#include "platform/core/VbError.h"
#include "platform/printer/printers.h"

namespace LsTulosta {

namespace {

const QString kToistorivit = QStringLiteral("@TOISTORIVIT");
const QString kDynrivi = QStringLiteral("@DYNRIVI");

// An @DYNRIVI line repeats until the totals are printed; this bounds a row printer that never
// gets there, so that a print run cannot hang.
constexpr int kDynrivienYlaraja = 100000;

}  // namespace

// Keeps references to the run and to a given state, so both must outlive the interpreter. Without
// a state, m_tila refers to the object's own m_omaTila.
Lomaketulkki::Lomaketulkki(Lomakesovitus sovitus, Tulostusajo &ajo, Tulostustila *tila)
    : m_sovitus(std::move(sovitus)), m_ajo(ajo), m_tila(tila ? *tila : m_omaTila)
{
}

void Lomaketulkki::lue()
{
    m_rivit = lueLomakesovitus(m_sovitus.polku);
}

double Lomaketulkki::sarakkeenX(int sarake)
{
    // With a margin of 1 and a width of 21, column 1 lies at 1 cm and column 41 at 1 + 20 * 40 /
    // 80 = 11 cm.
    const double m = VasenMarginaali();
    const double w = printer::current().scaleWidth();
    return m + (w - m) * (sarake - 1) / 80.0;
}

double Lomaketulkki::sanaX(int sarake) const
{
    if (!reskontranTuloste())
        return sarakkeenX(sarake);
    const double w = printer::current().scaleWidth();
    return 1.0 + (w - 1.0) * (sarake - 1) / 80.0;
}

double Lomaketulkki::dqKorkeus() const
{
    return printer::current().textHeight(QStringLiteral("dq"));
}

void Lomaketulkki::aloitaKopio()
{
    // The row number belongs to the copy, not to the page: tulostaSivu() leaves it alone, so
    // @NIMIKE(*) on page 2 goes on from the last number of page 1.
    m_tila.RiviNumero = 0;
    m_tila.ToistoRivit.clear();
    m_tila.ToistoRivienMaara = 0;
    m_tila.ToistoKohta = 0;
    m_tila.ToistoPaalla = false;
    m_tila.OhitusPaalla = false;
    m_tila.RivitilaPaalla = false;
    m_tila.EiRivinvaihtoa = false;
    m_toistoKaynnissa = false;
    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    p.setFontBold(false);
    p.setFontItalic(false);
}

Lomaketulkki::Sivunloppu Lomaketulkki::tulostaSivu(int sivu, int sivuja)
{
    m_sivu = sivu;
    m_sivuja = sivuja;
    m_seuraava = 0;
    m_rivinumero = 0;
    m_tila.OhitusPaalla = false;
    m_tila.LahetealueTyhjana = false;
    m_tila.LihavointiPois.clear();
    m_tila.ValistysPois.clear();
    // With the flag left over from the previous page, this page could begin with a repeated row
    // slot instead of the file's first line. Clearing the counter gives the page its full repeat
    // limit.
    m_edellinenDynrivi = false;
    m_dynToistot = 0;
    return tulostaRivit();
}

Lomaketulkki::Sivunloppu Lomaketulkki::jatka()
{
    // m_seuraava already stands past the @VAIHTO line, and the page's flags are kept as they are.
    return tulostaRivit();
}

Lomaketulkki::Sivunloppu Lomaketulkki::tulostaRivit()
{
    m_vaihto = false;
    QString rivi;
    while (seuraavaRivi(rivi)) {
        if (reskontranTuloste()) {
            // The text line itself counts in the answer: 3 skips two further lines, 0 or 1 skips
            // none, and a negative answer lets the line be placed as usual.
            const int tayttaa = m_ajo.tekstirivi(rivi);
            if (tayttaa >= 0) {
                ohitaRivit(tayttaa - 1);
                continue;
            }
        }
        sijoitaRivi(rivi);
    }
    return m_vaihto ? Sivunloppu::Vaihto : Sivunloppu::Valmis;
}

// The layout lines that a printed text took the place of. A layout that ends among them is
// faulty: the text would run past its end.
void Lomaketulkki::ohitaRivit(int n)
{
    for (int i = 0; i < n; ++i) {
        if (m_seuraava >= m_rivit.size())
            throw platform::VbError(62, QStringLiteral("Lomakesovitus %1 päättyy ennen tekstin varaamia rivejä.")
                                            .arg(m_sovitus.polku));
        ++m_seuraava;
        ++m_rivinumero;
    }
}

bool Lomaketulkki::seuraavaRivi(QString &rivi)
{
    bool toistorivi = false;
    // The sources have an order: a repeat block under way comes first, then another slot for the
    // last @DYNRIVI, then the file. The end of the page is met in the file branch, so a running
    // block is finished first.
    if (m_toistoKaynnissa) {
        rivi = m_tila.ToistoRivit.value(m_tila.ToistoKohta - 1);
        toistorivi = true;
    } else if (m_edellinenDynrivi && !m_ajo.loppusummatTulostettu() && m_dynToistot < kDynrivienYlaraja) {
        ++m_dynToistot;
        rivi = QStringLiteral("@TUOTERIVI");
    } else {
        for (;;) {
            if (m_seuraava >= m_rivit.size())
                return false;
            rivi = m_rivit.at(m_seuraava++);
            // Own-form and ledger lines leave here before the expansions, so a code such as
            // @TOISTORIVIT reaches the placing as an ordinary word.
            if (omaLomake() || reskontranTuloste())
                break;
            m_edellinenDynrivi = rivi.contains(kDynrivi);
            const QString iso = rivi.toUpper();
            if (iso.contains(kDynrivi)) {
                m_tila.RivipaikatViimeisella = 9999;
                m_ajo.rajattomatRivipaikat();
                rivi = QStringLiteral("@TUOTERIVI");
            } else if (iso.contains(kToistorivit)) {
                QStringList lohko;
                // Collects up to the closing marker, or to the end of the file when there is none.
                // An empty block is passed over without using up a row number.
                while (m_seuraava < m_rivit.size()) {
                    const QString r = m_rivit.at(m_seuraava++);
                    if (r.toUpper().contains(kToistorivit))
                        break;
                    lohko.append(r);
                }
                if (lohko.isEmpty())
                    continue;
                m_tila.ToistoRivit = lohko;
                // The state field is 16 bits wide; the limit keeps a longer block from wrapping to
                // a negative count.
                m_tila.ToistoRivienMaara = static_cast<qint16>(qMin<qsizetype>(lohko.size(), 32767));
                m_tila.ToistoKohta = 1;
                m_tila.ToistoPaalla = true;
                ++m_tila.RiviNumero;
                m_toistoKaynnissa = true;
                rivi = lohko.first();
                toistorivi = true;
            } else if (iso.contains(QStringLiteral("@NIMIKE(*)"))) {
                ++m_tila.RiviNumero;
            } else if (iso.contains(QStringLiteral("@VAIHTO"))) {
                if (m_sovitus.vaihtoSallittu) {
                    m_vaihto = true;
                    return false;
                }
                continue;
            }
            break;
        }
    }

    // Must come before the step at the end of the method: once RiviNumero has moved on, the last
    // line of a repetition would carry the next row's number.
    if (!omaLomake() && !reskontranTuloste())
        rivi.replace(QStringLiteral("(*)"), QStringLiteral("(%1)").arg(m_tila.RiviNumero));
    // A blanked line still goes on to the placing. A line with @000 in it stays whole, so that the
    // marker closing the area is still seen.
    if (m_tila.LahetealueTyhjana && !rivi.contains(QStringLiteral("@000")))
        rivi.clear();
    ++m_rivinumero;
    // Ending in exactly one blank lets sijoitaRivi() finish the last word inside its loop, and
    // makes an empty line recognisable as a single blank.
    qsizetype loppu = rivi.size();
    while (loppu > 0 && rivi.at(loppu - 1) == u' ')
        --loppu;
    rivi.truncate(loppu);
    rivi.append(u' ');

    if (toistorivi) {
        // The block goes on with its next line, or with a new repetition while rows remain.
        if (m_tila.ToistoKohta < m_tila.ToistoRivienMaara) {
            // A block of two lines with three product rows gives the row numbers 1, 1, 2, 2, 3, 3.
            // The test comes after the line is taken, so the block prints once even when the
            // document has no rows.
            ++m_tila.ToistoKohta;
        } else if (m_tila.RiviNumero < m_ajo.tuoterivienMaara()) {
            m_tila.ToistoKohta = 1;
            ++m_tila.RiviNumero;
        } else {
            m_toistoKaynnissa = false;
        }
    }
    return true;
}

void Lomaketulkki::sijoitaRivi(const QString &rivi)
{
    // A printer code can replace the current printer object in the middle of a line: it is looked
    // up afresh for every word.
    m_tila.ViivaRivilla = false;
    if (rivi == QLatin1String(" ")) {
        // In an open row area an empty line is a row slot too, as long as the page has room.
        if (m_tila.RivitilaPaalla && !m_ajo.sivuTaynna())
            m_ajo.rivipaikka();
        rivinLoppu();
        return;
    }

    // An own layout has no flowing text and no bold-off switch.
    const bool valistysPois = !omaLomake() && m_tila.ValistysPois == QLatin1String("2");
    const QString tyyli = omaLomake() ? QString() : m_tila.LihavointiPois;
    QString sana;
    bool sanaKesken = false;
    double x = 0;
    const qsizetype viimeinen = rivi.size() - 1;  // the appended blank
    for (qsizetype i = 0; i < rivi.size(); ++i) {
        QChar c = rivi.at(i);
        if (c == u'\t') {
            tabIlmoitus();
            c = u' ';
        }
        if (c != u' ' && !sanaKesken) {
            // Flowing text starts where the printer stopped; otherwise the word's column in the
            // layout line fixes its place, whatever the width of the text before it.
            x = valistysPois ? printer::current().currentX() : sanaX(int(i) + 1);
            sanaKesken = true;
        }
        if (c == u'<') {
            // A group keeps its blanks within one word: in "<Oy Malli> @X" the word "Oy Malli"
            // starts at the column of "<", and @X is a word of its own.
            qsizetype loppu = rivi.indexOf(u'>', i + 1);
            if (loppu < 0)
                loppu = viimeinen;  // an open group runs to the end of the line
            sana += rivi.mid(i + 1, loppu - i - 1);
            if (loppu >= viimeinen - 1) {
                // A group that ends its line prints at once, at its column, as constant text.
                printer::current().setCurrentX(x);
                if (m_tila.RivitilaPaalla) {
                    if (!m_ajo.sivuTaynna())
                        m_ajo.rivipaikka();
                } else if (!m_tila.OhitusPaalla) {
                    tulostaLomakkeenVakioteksti(sana, tyyli);
                }
                sana.clear();
                sanaKesken = false;
                break;
            }
            i = loppu;
            continue;
        }
        if (c != u' ') {
            sana += c;
            continue;
        }
        if (sanaKesken) {
            const QString valmis = sana;
            sana.clear();
            sanaKesken = false;
            printer::current().setCurrentX(x);
            if (kasitteleSana(valmis, x))
                break;  // a row slot took the line
        }
        if (valistysPois)
            printer::current().print(QStringLiteral(" "), true);
    }
    rivinLoppu();
}

bool Lomaketulkki::kasitteleSana(const QString &sana, double x)
{
    printer::Printer &p = printer::current();
    const QString rivialue = reskontranTuloste() ? m_sovitus.reskontranRivialue : QStringLiteral("@000TUOTERIVI");
    if (sana == rivialue) {
        // The marker opens and closes the area on pages before the last; on the last page the
        // lines between the markers print as they stand. A delivery note blanks those lines
        // instead of filling them with rows.
        if (m_sivu < m_sivuja && !(omaLomake() && m_sovitus.lahete)) {
            if (m_sovitus.lahete)
                m_tila.LahetealueTyhjana = !m_tila.LahetealueTyhjana;
            else
                m_tila.RivitilaPaalla = !m_tila.RivitilaPaalla;
        }
        m_tila.EiRivinvaihtoa = true;
        return false;
    }
    if (m_tila.RivitilaPaalla) {
        // The first word of the line gives way to a product row and the rest of the line is
        // dropped. On a full page the words are passed over one by one.
        if (!m_ajo.sivuTaynna()) {
            m_ajo.rivipaikka();
            return true;
        }
        return false;
    }
    // What stands between two @000 markers is left out on pages before the last. On the last page
    // the word goes on to TulostaMuuttuja().
    if (sana == QLatin1String("@000") && m_sivu < m_sivuja) {
        m_tila.OhitusPaalla = !m_tila.OhitusPaalla;
        return false;
    }
    // Tested after the markers: skipping them too would leave the section open to the end of the
    // page.
    if (m_tila.OhitusPaalla)
        return false;
    if (sana.startsWith(u'@') || sana.startsWith(u'#')) {
        TulostaMuuttuja(sana);
        return false;
    }
    if (sana.startsWith(QLatin1String("---"))) {
        // The rule runs from the word's column to the right edge. Pen width and position are put
        // back, so later words of the line stand at the same height.
        const double y = p.currentY();
        const int leveys = p.drawWidth();
        p.setDrawWidth(1);
        p.line(x, y, p.scaleWidth(), y, printer::LineShape::Line, QColor(Qt::black));
        p.setDrawWidth(leveys);
        p.setCurrentX(x);
        p.setCurrentY(y);
        m_tila.ViivaRivilla = true;
        return false;
    }
    tulostaLomakkeenVakioteksti(sana, omaLomake() ? QString() : m_tila.LihavointiPois);
    return false;
}

void Lomaketulkki::rivinLoppu()
{
    m_otsake.reset();  // a label whose line has no variable after it prints nothing
    printer::Printer &p = printer::current();
    // A skipped line takes no height, a line with a rule 0.2 and any other 1.1 times the height of
    // "dq". EiRivinvaihtoa holds for one line and is cleared below.
    if (!m_tila.OhitusPaalla && !m_tila.EiRivinvaihtoa)
        p.setCurrentY(p.currentY() + (m_tila.ViivaRivilla ? 0.2 : 1.1) * dqKorkeus());
    if (!omaLomake() && m_tila.ValistysPois == QLatin1String("2"))
        p.setCurrentX(VasenMarginaali());
    m_tila.EiRivinvaihtoa = false;
}

}  // namespace LsTulosta
