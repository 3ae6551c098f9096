/*
 * Lays out the invoice table of a reminder or statement slot by slot, with interest, carried sums
 * and a closing sum block. The free functions work out days, interest, rounding and slot counts.
 * Rivitaulukko holds the rows, the position of the next row and the running totals that the
 * printing methods share. laskeSivut must run first, because the slot routine reads its page count
 * and capacities, and aloitaSivu must run before the slots of each page. Row position and totals
 * are never reset, so one object serves one printout.
 */
#include "invoice_print/reminder_rows.h"

#include "foundation/dates.h"
#include "invoice_print/layout_print_services.h"
#include "invoice_print/print_columns.h"
#include "platform/forms/gridformat.h"
#include "platform/printer/printers.h"

#include <QRegularExpression>
#include <cstdlib>

namespace KoRsTulosta {

using VareZevYht2::Raha;

namespace {

constexpr double kSaravali = 0.25;
constexpr double kEnsimmainenSarake = 1.0;

// Val of a stored count: its leading whole number, 0 when it has none.
int kokonaisluku(const QString &teksti)
{
    // Only leading digits count: "2 kpl" gives 2, and an empty text gives 0.
    static const QRegularExpression luku(QStringLiteral("^\\s*(-?\\d+)"));
    const auto m = luku.match(teksti);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Scope guard for the print routines: on leaving, it restores the font size found at construction
// and switches bold off, whatever the bold state was before.
struct Fonttisaasto {
    double koko = printer::current().fontSize();
    ~Fonttisaasto()
    {
        printer::current().setFontSize(koko);
        printer::current().setFontBold(false);
    }
};

QString rivikoodi(Tulostelaji laji)
{
    return laji == Tulostelaji::Muistutus ? QStringLiteral("@MUISTUTUSRIVI") : QStringLiteral("@TILIOTERIVI");
}

}  // namespace

QString Rivitaulukko::rahana(Raha r) const
{
    return LsTulosta::rahaTeksti(r.luku(), m_tuhaterotin);
}

// Blank text gives an invalid date without reaching the parser, and ylipaivia turns that into 0
// days.
QDate reskontranPvm(const QString &teksti)
{
    return teksti.trimmed().isEmpty() ? QDate() : VareZevYht2::pvmTekstista(teksti.trimmed());
}

int ylipaivia(const QString &erapaiva, const QDate &kasittelypaiva)
{
    const QDate era = reskontranPvm(erapaiva);
    if (!era.isValid() || !kasittelypaiva.isValid())
        return 0;
    // daysTo is negative for a due date still ahead, and the clamp makes it 0. Due 1.3. and
    // processed 15.3. gives 14.
    return int(qMax<qint64>(0, era.daysTo(kasittelypaiva)));
}

Raha korko(Raha avoinna, double korkoprosentti, int paivia)
{
    // The divisor is 100 for the percentage times 365 days: 1000.00 at 8 % for 30 days is 240000 /
    // 36500 = 6.575…, so 6.58.
    const Raha k = Raha::luvusta(avoinna.luku() * korkoprosentti * paivia / 36500.0);
    // A negative open amount would earn negative interest; it gets none instead.
    return k < Raha() ? Raha() : k;
}

Raha pyoristaPenneihin(Raha summa, const QString &penninpyoristys)
{
    if (penninpyoristys.startsWith(u'e'))
        return summa;
    const qint64 askel = penninpyoristys.startsWith(u'5') ? 5 : 10;
    const qint64 c = summa.sentit();
    // Rounds the absolute value, since integer division truncates towards zero, and puts the sign
    // back afterwards. 12.37 becomes (1237 + 2) / 5 * 5 = 1235 with step 5, and (1237 + 5) / 10 *
    // 10 = 1240 with step 10.
    const qint64 pyoristetty = (std::llabs(c) + askel / 2) / askel * askel;
    return Raha::senteista(c < 0 ? -pyoristetty : pyoristetty);
}

Rivipaikat laskeRivipaikat(const QStringList &sovitus, Tulostelaji laji)
{
    const QString rivi = rivikoodi(laji);
    // The marker has "000" between the @ and the name, so a marker line never matches the row code
    // and is not counted as a slot.
    const QString alue = QStringLiteral("@000") + rivi.mid(1);
    Rivipaikat r;
    for (const QString &s : sovitus)
        if (s.contains(rivi))
            ++r.viimeisella;
    bool lohkossa = false;
    int lohko = 0;
    for (const QString &s : sovitus) {
        // Markers work in pairs: one opens the block, the next closes it, and neither is counted
        // itself.
        if (s.contains(alue))
            lohkossa = !lohkossa;
        else if (lohkossa)
            ++lohko;
    }
    // Other pages gain the lines of the marked block as slots: 12 row lines and a block of 8 give
    // 12 on the last page and 20 elsewhere.
    r.muilla = r.viimeisella + lohko;
    return r;
}

Rivitaulukko::Rivitaulukko(Tulostelaji laji, QList<Tulosterivi> rivit, Tulostearvot arvot)
    : m_laji(laji), m_rivit(std::move(rivit)), m_arvot(std::move(arvot))
{
    // Slots reserved for the sum block. The same number decides whether the block still fits on a
    // page and how many slots are passed over after it.
    gRsSummanVaraus = laji == Tulostelaji::Muistutus ? 4 : 2;
}

std::optional<QString> Rivitaulukko::laskeSivut(const QStringList &sovitus, const QString &polku)
{
    // Rows and sums index the column table, so it is filled here even when no headings get
    // printed.
    asetaSarakkeet(m_laji);
    const Rivipaikat r = laskeRivipaikat(sovitus, m_laji);
    gRsRivejaViimeisellaSivulla = r.viimeisella;
    gRsRivejaMuillaSivuilla = r.muilla;
    gRsSivuja = 1;
    if (m_rivit.isEmpty() || (r.viimeisella == 0 && r.muilla == 0))
        return std::nullopt;
    // The minimum covers the tightest last page: carried sums in slot 1, then the sum block in
    // slot 2, which needs slot 2 plus the reserve to lie within the page.
    if (r.viimeisella < gRsSummanVaraus + 2)
        return QStringLiteral("Lomakesovituksessa %1 on viimeisellä sivulla %2 rivipaikkaa (%3). Rivejä, "
                              "siirtosummia ja loppusummia varten tarvitaan vähintään %4. Korjaa lomakesovitus.")
            .arg(polku)
            .arg(r.viimeisella)
            .arg(rivikoodi(m_laji))
            .arg(gRsSummanVaraus + 2);
    // The last page holds the sum block and one row at least; every other page at least two rows
    // besides its two carried sums, so the count is found.
    const qint64 riveja = m_rivit.size();
    // Each page break costs two slots, one at the foot and one at the next head, and one more is
    // kept for the slot before the sums. With 10 last slots, 30 on other pages and 40 reminder
    // rows, two pages offer 40 of 47 needed and three offer 70 of 49, so the result is 3.
    qint64 d = 1;
    while (r.viimeisella + (d - 1) * r.muilla < riveja + gRsSummanVaraus + 2 * d - 1)
        ++d;
    gRsSivuja = int(d);
    return std::nullopt;
}

// Resets only the state of the page. The sum-printed flag and the slots still to be passed over
// carry on.
void Rivitaulukko::aloitaSivu()
{
    gRsRivipaikka = 0;
    gRsSiirtoSivunLopussa = false;
    gRsSiirtoEnnenSummaa = false;
}

// Reading clears the flag, so take it once after each slot; left untaken, it would also apply to
// later slots.
bool Rivitaulukko::otaEiRivinvaihtoa()
{
    const bool b = gRsEiRivinvaihtoa;
    gRsEiRivinvaihtoa = false;
    return b;
}

// Null when there are no rows. The pointer refers into the table's own list and is valid only as
// long as the table.
const Tulosterivi *Rivitaulukko::asiakkaanRivi() const
{
    if (m_rivit.isEmpty())
        return nullptr;
    return &m_rivit.at(qMin<qsizetype>(m_seuraava, m_rivit.size() - 1));
}

// The column order is a contract: tulostaRivi fills by position, avoinnaSarake names the open
// amount (4 or 3), interest and total follow at +2 and +3, and the reminder's sum block uses
// column 7.
void Rivitaulukko::asetaSarakkeet(Tulostelaji laji)
{
    const QString avoinna = QStringLiteral("Avoinna ") + m_arvot.rahayksikko;
    if (laji == Tulostelaji::Muistutus)
        m_sarakkeet = {{QString(), 0.7, false},
                       {QStringLiteral("Lasku nro"), 2.0, false},
                       {QStringLiteral("Laskun pv"), 1.6, false},
                       {QStringLiteral("Eräpäivä"), 1.7, false},
                       {avoinna, 2.2, true},
                       {QStringLiteral("Ylipv"), 1.0, true},
                       {QStringLiteral("Korko"), 1.6, true},
                       {QStringLiteral("Korko+avoin"), 2.0, true},
                       {QStringLiteral("Viitenumero"), 3.6, true}};
    else
        m_sarakkeet = {{QStringLiteral("Lasku"), 2.0, false},
                       {QStringLiteral("Laskun pvm"), 1.9, false},
                       {QStringLiteral("Eräpäivä"), 1.9, false},
                       {avoinna, 2.2, true},
                       {QStringLiteral("Ylipäiviä"), 1.3, true},
                       {QStringLiteral("Korko"), 1.6, true},
                       {QStringLiteral("Korko+avoin"), 2.3, true},
                       {QStringLiteral("Viitenumero"), 3.5, true}};
}

double Rivitaulukko::vasen(int sarake) const
{
    double x = kEnsimmainenSarake;
    for (int i = 0; i < sarake; ++i)
        x += m_sarakkeet.at(i).leveys + kSaravali;
    return x;
}

double Rivitaulukko::oikea(int sarake) const
{
    return vasen(sarake) + m_sarakkeet.at(sarake).leveys;
}

void Rivitaulukko::tulostaSarakkeeseen(int sarake, const QString &teksti, bool oikealle) const
{
    printer::Printer &p = printer::current();
    const double y = p.currentY();
    // Right-aligned text ends at the column's right edge, so a text that is too wide grows to the
    // left.
    p.setCurrentX(oikealle ? oikea(sarake) - p.textWidth(teksti) : vasen(sarake));
    if (!teksti.isEmpty())
        p.print(teksti, true);
    p.setCurrentY(y);
}

// Replaces the column table, so the kind must be the one the table was built with; the rows follow
// m_laji.
void Rivitaulukko::tulostaOtsikot(Tulostelaji laji)
{
    Fonttisaasto saasto;
    LsTulosta::asetaLomakkeenPerusfontti();
    printer::current().setFontBold(true);
    asetaSarakkeet(laji);
    for (int i = 0; i < m_sarakkeet.size(); ++i)
        tulostaSarakkeeseen(i, m_sarakkeet.at(i).otsikko, m_sarakkeet.at(i).oikealle);
}

void Rivitaulukko::rivipaikka(int sivu)
{
    if (m_rivit.isEmpty())
        return;
    const int s = ++gRsRivipaikka;
    // Only the last calculated page has the smaller capacity; it decides where the foot carry
    // falls and whether the sums fit.
    const int c = sivu == gRsSivuja ? gRsRivejaViimeisellaSivulla : gRsRivejaMuillaSivuilla;
    if (m_seuraava >= m_rivit.size()) {
        if (gRsSummaTulostettu) {
            // The sum block has already moved the print line itself, so the slots it covers must
            // not move it again.
            if (gRsOhitettaviaRiveja > 0) {
                gRsEiRivinvaihtoa = true;
                --gRsOhitettaviaRiveja;
            }
        } else if (s == 1) {
            tulostaSiirtosummat();
            gRsOhitettaviaRiveja = 1;
        } else if (gRsSiirtoEnnenSummaa) {
        } else if (c < s + gRsSummanVaraus) {
            // The block no longer fits: with 10 slots and a reserve of 4 it can start at slot 6 at
            // the latest. The carried sums go here, the remaining slots stay empty, and the block
            // waits for the next page.
            tulostaSiirtosummat();
            gRsSiirtoEnnenSummaa = true;
        } else {
            tulostaSummat();
            gRsSummaTulostettu = true;
            // Added rather than assigned, so that the slot owed for a carry at the head of the
            // page is kept.
            gRsOhitettaviaRiveja += gRsSummanVaraus;
        }
        return;
    }
    // A carry takes the slot without advancing m_seuraava, so the waiting invoice moves to the
    // next slot.
    if (s == 1 && sivu >= 2 && sivu <= gRsSivuja) {
        tulostaSiirtosummat();
    } else if (s == c && sivu < gRsSivuja) {
        gRsSiirtoSivunLopussa = true;
        tulostaSiirtosummat();
    } else {
        tulostaRivi();
        ++m_seuraava;
    }
}

void Rivitaulukko::tulostaRivi()
{
    Fonttisaasto saasto;
    LsTulosta::asetaLomakkeenPerusfontti();
    const Tulosterivi &r = m_rivit.at(m_seuraava);
    const int paivia = ylipaivia(r.erapaiva, m_arvot.kasittelypaiva);
    const Raha k = korko(r.avoinna, m_arvot.korkoprosentti, paivia);
    QStringList tekstit;
    if (m_laji == Tulostelaji::Muistutus) {
        // The printed count is the stored one plus this reminder: "2" prints as "3.". The highest
        // is kept for the whole printout.
        const int kerta = kokonaisluku(r.moneskoKarhu) + 1;
        gRsSuurinKarhukerta = qMax(gRsSuurinKarhukerta, kerta);
        tekstit << QString::number(kerta) + u'.';
    }
    tekstit << r.laskunnumero << r.laskunPvm << r.erapaiva << rahana(r.avoinna) << QString::number(paivia)
            << rahana(k) << rahana(r.avoinna + k) << r.viitenumero;
    for (int i = 0; i < tekstit.size() && i < m_sarakkeet.size(); ++i)
        tulostaSarakkeeseen(i, tekstit.at(i), m_sarakkeet.at(i).oikealle);
    // Totals grow only once the row is printed, so a carry holds exactly the rows above it.
    gRsAvoinnaYht += r.avoinna;
    gRsKorkoYht += k;
    gRsKaikkiYht += r.avoinna + k;
}

void Rivitaulukko::tulostaSiirtosummat()
{
    // With nothing to carry, the slot stays blank but is still used up.
    if (gRsSummaTulostettu || (gRsAvoinnaYht.onNolla() && gRsKorkoYht.onNolla() && gRsKaikkiYht.onNolla()))
        return;
    Fonttisaasto saasto;
    LsTulosta::asetaLomakkeenPerusfontti();
    printer::current().setFontBold(true);
    const int a = avoinnaSarake();
    tulostaSarakkeeseen(0, QStringLiteral("Siirtosumma"), false);
    tulostaSarakkeeseen(a, rahana(gRsAvoinnaYht), true);
    tulostaSarakkeeseen(a + 2, rahana(gRsKorkoYht), true);
    tulostaSarakkeeseen(a + 3, rahana(gRsKaikkiYht), true);
}

void Rivitaulukko::tulostaSummat()
{
    Fonttisaasto saasto;
    LsTulosta::asetaLomakkeenPerusfontti();
    printer::Printer &p = printer::current();
    const int a = avoinnaSarake();
    if (m_laji == Tulostelaji::Tiliote) {
        p.setFontBold(true);
        tulostaYhteensa(a, a + 2, a + 3, gRsKaikkiYht, 0.1 * p.textHeight(QStringLiteral("dq")));
        return;
    }
    const double e = oikea(7);
    // Unlike the column printing, this moves down one line, so the fee, the rounding and the total
    // stand below each other.
    auto erillinenRivi = [&](const QString &selite, Raha summa) {
        const QString teksti = m_tuhaterotin ? rahana(summa)
                                             : platform::forms::formatNumberPattern(summa.luku(),
                                                                                    QStringLiteral("##############0.00"));
        const double y = p.currentY();
        p.setCurrentX(kEnsimmainenSarake);
        p.print(selite, true);
        p.setCurrentX(e - p.textWidth(teksti));
        p.print(teksti, true);
        p.setCurrentY(y + p.textHeight(QStringLiteral("dq")));
    };
    const Raha maksu = m_arvot.perintakulut;
    if (maksu > Raha())
        erillinenRivi(QStringLiteral("Huomautusmaksu"), maksu);
    // Rows of 100.03 and a fee of 5.00 make 105.03; rounding to 5 cents gives 105.05 and a
    // separate line of 0.02. The open and interest totals below stay without fee and rounding.
    const Raha summa = gRsKaikkiYht + (maksu > Raha() ? maksu : Raha());
    const Raha pyoristetty = pyoristaPenneihin(summa, m_arvot.penninpyoristys);
    if (pyoristetty != summa)
        erillinenRivi(m_arvot.pyoristysteksti, pyoristetty - summa);
    p.setFontBold(true);
    tulostaYhteensa(a, a + 2, a + 3, pyoristetty, 0);
}

void Rivitaulukko::tulostaYhteensa(int avoinnaSarake, int korkoSarake, int kaikkiSarake, Raha kaikki,
                                   double viivanNosto)
{
    printer::Printer &p = printer::current();
    const double y = p.currentY();
    const QList<std::pair<int, Raha>> summat = {
        {avoinnaSarake, gRsAvoinnaYht}, {korkoSarake, gRsKorkoYht}, {kaikkiSarake, kaikki}};
    for (const auto &[sarake, summa] : summat) {
        tulostaSarakkeeseen(sarake, rahana(summa), true);
        p.line(vasen(sarake), y - viivanNosto, oikea(sarake), y - viivanNosto, printer::LineShape::Line,
               QColor(Qt::black));
        // Back to the same line, so that the three totals stand side by side, each under its own
        // rule.
        p.setCurrentY(y);
    }
}

}  // namespace KoRsTulosta
