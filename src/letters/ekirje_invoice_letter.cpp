/*
 * Turns one stored invoice into the page lines of a letter on an output stream. A Kirjoittaja made
 * for the letter writes the address and information blocks, the product rows, the totals and the
 * transfer form in that fixed order. The steps share the running sums, fed by the rows and read by
 * the carried-forward and total lines, and the counters P and C, which decide the page breaks and
 * the padding that brings the form part to its place. The free functions derive the row width, the
 * fonts, the VAT text and the barcode digits from the settings and the invoice.
 */
#include "letters/ekirje_invoice_letter.h"

#include "foundation/reference_numbers.h"
#include "foundation/text_fields.h"
#include "invoice_print/invoice_barcodes.h"

namespace XmleKirje {

namespace {

using VareZevYht2::oi;
using VareZevYht2::va;

// The columns whose content is fitted on the left.
bool vasemmalleSovitettava(int sarake)
{
    // Product number, group, name, unit and account are texts; the other columns hold quantities,
    // percentages and amounts, which are fitted on the right.
    return sarake == 1 || sarake == 2 || sarake == 3 || sarake == 5 || sarake == 14;
}

// Headings and contents both go through here, so a heading sits on the same side as the values
// under it.
QString sovita(const QString &teksti, int leveys, int sarake)
{
    return vasemmalleSovitettava(sarake) ? va(teksti, leveys) : oi(teksti, leveys);
}

// A negative count gives an empty text; it occurs, as W is -1 when no column is open.
QString viivat(int n)
{
    return QString(qMax(n, 0), u'-');
}

QString tyhjaa(int n)
{
    return QString(qMax(n, 0), u' ');
}

// The running sums of the sum columns.
struct Juoksevat {
    Raha yhteensa, ale, netto, alv, brutto;
};

// The money of a sum column (7, 9, 10, 12, 13) from the sums; other columns have none.
const Raha *summasarake(const Juoksevat &s, int sarake)
{
    // The null result doubles as the test for a sum column in siirtorivi and yhteensa.
    switch (sarake) {
    case 7:
        return &s.yhteensa;
    case 9:
        return &s.ale;
    case 10:
        return &s.netto;
    case 12:
        return &s.alv;
    case 13:
        return &s.brutto;
    default:
        return nullptr;
    }
}

// The default branch is column 14, since the callers loop from 1 to kSarakkeita.
QString sarakkeenSisalto(const Tuoterivi &r, int sarake)
{
    switch (sarake) {
    case 1: return r.tuotenumero;
    case 2: return r.tuoteryhma;
    case 3: return r.nimike;
    case 4: return r.maara;
    case 5: return r.yksikko;
    case 6: return r.aHinta.teksti();
    case 7: return r.yhteensa.teksti();
    case 8: return r.alePros;
    case 9: return r.ale.teksti();
    case 10: return r.netto.teksti();
    case 11: return r.alvPros;
    case 12: return r.alv.teksti();
    case 13: return r.brutto.teksti();
    default: return r.kpTili;
    }
}

// Writes a single letter: the page number, the sums and the line counters start from their initial
// values and are not reset, so kirjoita may run once per object. The stream, settings and invoice
// are held by reference and must outlive it.
class Kirjoittaja {
public:
    Kirjoittaja(eKirje::Tulostevirta &virta, const Kirjeasetukset &a, const Lasku &l)
        : v(virta), a(a), l(l), W(rivinLeveys(a.leveydet)), f(fontit(W))
    {
        // A total below zero makes the letter a credit note; a total of exactly zero is still
        // titled as an invoice.
        const bool hyvitys = l.loppusumma < Raha();
        otsikko = ((hyvitys ? a.hyvityslaskuteksti : a.laskuteksti) + u' ' + l.laskunnumero).trimmed();
        // The same choice as in viivakoodinNumerot for versions 2, 4 and 5, so the printed
        // reference and the one in the barcode have the same form.
        const QString viite = a.viivakoodiversio == 2 || a.viivakoodiversio == 4 ? SEPA::rf_FIviitteena(l.viitenumero)
                                                                                 : SEPA::rf_RFviitteena(l.viitenumero);
        viitetuloste = SEPA::rf_ViiteRyhmina(viite);
    }

    // The order matters: yhteensa needs the sums and the line count left by tuoterivit, and its
    // padding must be out before the form part starts.
    void kirjoita()
    {
        alku();
        tuoterivit();
        yhteensa();
        tilisiirto();
    }

private:
    // Columns are numbered from 1 as in the settings window, the array from 0.
    bool auki(int sarake) const { return a.leveydet[sarake - 1] > 0; }
    int leveys(int sarake) const { return a.leveydet[sarake - 1]; }
    bool kassaAle() const { return !l.kassaAlePvm.trimmed().isEmpty(); }
    bool laskuale() const { return !l.aleMk.onNolla(); }

    void rivi(char ohjaus, char fontti, const QString &teksti = QString()) { v.sivurivi(ohjaus, fontti, teksti); }
    // 11 + 23 characters make 34, the width of the title line above the block.
    void tietorivi(const QString &nimi, const QString &arvo) { rivi(' ', '0', va(nimi, 11) + va(arvo, 23)); }

    void alku()
    {
        v.kirjetietue(l.laskutuspaikka);
        rivi('1', '0', va(a.ylaosanTeksti1.trimmed(), 33));
        rivi(' ', '0', va(a.ylaosanTeksti2.trimmed(), 33));
        rivi(' ', '0', va(a.osoite.trimmed(), 33));
        rivi(' ', '0', va(a.paikka.trimmed(), 33));
        v.lomakepohja(a.lomakepohja);
        rivi('2', '0', va(l.laskutusnimi.trimmed(), 33));
        rivi(' ', '0', va(l.laskutuslisanimi.trimmed(), 33));
        rivi(' ', '0', va(l.laskutusosoite.trimmed(), 33));
        // Keeps the town on the fifth line of the recipient's block.
        rivi(' ', '0', tyhjaa(33));
        rivi(' ', '0', va(l.laskutuspaikka.trimmed(), 33));

        rivi('5', '0', va(otsikko, 34));
        rivi(' ', '0');
        tietorivi(QStringLiteral("SIVU "), QString::number(sivu));
        tietorivi(QStringLiteral("PÄIVÄMÄÄRÄ"), l.paivamaara);
        tietorivi(QStringLiteral("MAKSUEHTO"), l.maksuehto);
        tietorivi(QStringLiteral("ERÄPÄIVÄ"), l.erapaiva);
        tietorivi(QStringLiteral("HUOM.AIKA"), l.huomautusaika);
        tietorivi(QStringLiteral("VIIVEKORKO"), l.viivekorko);
        tietorivi(QStringLiteral("VIITTEENNE"), l.viitteenne);
        tietorivi(QStringLiteral("VIITTEEMME"), l.viitteemme);
        tietorivi(QStringLiteral("TOIMITUS"), l.toimitus);
        tietorivi(QStringLiteral("ASIAKASNRO"), l.asiakasnumero);

        // One filled field is enough to print the block, and then its empty fields still take
        // their lines.
        if (!(l.toimitusnimi + l.toimituslisanimi + l.toimitusosoite + l.toimituspaikka).trimmed().isEmpty()) {
            rivi(' ', '7', va(QStringLiteral("TOIMITUSOSOITE:"), 34));
            for (const QString *t : {&l.toimitusnimi, &l.toimituslisanimi, &l.toimitusosoite, &l.toimituspaikka})
                rivi(' ', '0', va(QStringLiteral("  ") + *t, 34));
        }
    }

    QString otsikkorivi() const
    {
        QString t;
        for (int c = 1; c <= kSarakkeita; ++c)
            if (auki(c))
                t += sovita(a.otsikot[c - 1], leveys(c), c) + u' ';
        return t;
    }

    // Stops at column 13, as column 14 has no sum. The word SIIRTO: replaces the first seven
    // characters instead of being put before them, so the amounts further right stay under their
    // columns.
    QString siirtorivi() const
    {
        QString t;
        for (int c = 1; c <= 13; ++c) {
            if (!auki(c))
                continue;
            const Raha *s = summasarake(summat, c);
            t += (s ? oi(s->teksti(), leveys(c)) : tyhjaa(leveys(c))) + u' ';
        }
        return t.replace(0, 7, QStringLiteral("SIIRTO:"));
    }

    void jatkosivu()
    {
        // Built once and printed both at the foot of the old page and at the head of the new one,
        // so the two amounts agree. The caller sets P and C for the new page.
        const QString siirto = siirtorivi();
        ++sivu;
        rivi(' ', f.rivi);
        rivi(' ', f.otsikko, siirto);
        rivi('1', '0', tyhjaa(42) + va(otsikko, 34));
        rivi(' ', '0', tyhjaa(42) + va(QStringLiteral("SIVU "), 11) + va(QString::number(sivu), 23));
        rivi(' ', '0');
        v.lomakepohja(QStringLiteral("EPL89822"));
        rivi(' ', f.rivi, viivat(W));
        rivi(' ', f.otsikko, otsikkorivi());
        rivi(' ', f.rivi, viivat(W));
        rivi(' ', f.otsikko, siirto);
    }

    QString tuoterivinTeksti(const Tuoterivi &r) const
    {
        // A text row has no amounts, so its name takes the rest of the row after the indent. With
        // column 1 open at width 10, column 2 closed and W 78, k is 11 and the name gets 67
        // characters.
        if (r.tekstirivi) {
            const int k = auki(2) ? leveys(2) + 1 : auki(1) ? leveys(1) + 1 : 0;
            return tyhjaa(k) + va(r.nimike, W - k);
        }
        QString t;
        for (int c = 1; c <= kSarakkeita; ++c)
            if (auki(c))
                t += sovita(sarakkeenSisalto(r, c), leveys(c), c) + u' ';
        return t;
    }

    void tuoterivit()
    {
        // An invoice discount adds three lines to the totals and a cash discount one. The estimate
        // decides whether the invoice fits the page, and varattu is the space kept free for the
        // totals. With 14 rows and no discounts the estimate is 24, which fits P = 24. With 20
        // rows it is 30, so the page ends when C reaches 24 - 7 = 17, after 14 rows.
        const int lisat = (laskuale() ? 3 : 0) + (kassaAle() ? 1 : 0);
        const int arvioRiveja = int(l.rivit.size()) + 10 + lisat;
        varattu = 7 + lisat;
        rivi('3', f.rivi, viivat(W));
        rivi(' ', f.otsikko, otsikkorivi());
        rivi(' ', f.rivi, viivat(W));
        for (const Tuoterivi &r : l.rivit) {
            // Tested before the row is written, while the sums hold just the rows already on
            // paper; that is what the carried-forward line must show.
            if (P < arvioRiveja && C >= P - varattu) {
                jatkosivu();
                // A continuation page holds 48 lines, of which jatkosivu has already written
                // seven, from the title to the carried-forward line.
                P = 48;
                C = 7;
            }
            rivi(' ', f.rivi, tuoterivinTeksti(r));
            summat.yhteensa += r.yhteensa;
            summat.ale += r.ale;
            summat.netto += r.netto;
            summat.alv += r.alv;
            summat.brutto += r.brutto;
            ++C;
        }
    }

    QString nimetty(const QString &nimi, const Raha &summa) const
    {
        // A block of 15 + 12 characters set against the right edge of the rows.
        return oi(va(nimi, 15) + oi(summa.teksti(), 12), W);
    }

    void yhteensa()
    {
        QString alleviivaus, summarivi;
        for (int c = 1; c <= 13; ++c) {
            if (!auki(c))
                continue;
            // The unit price column is underlined too, though the sum line below leaves it blank.
            const bool viivattu = c == 6 || summasarake(summat, c);
            alleviivaus += (viivattu ? viivat(leveys(c)) : tyhjaa(leveys(c))) + u' ';
            const Raha *s = summasarake(summat, c);
            summarivi += (s ? oi(s->teksti(), leveys(c)) : tyhjaa(leveys(c))) + u' ';
        }
        rivi(' ', f.rivi, alleviivaus);
        rivi(' ', f.otsikko, summarivi);
        rivi(' ', '0');
        // Every line written here must be counted in C, or the padding below comes out wrong.
        C += 3;
        if (laskuale()) {
            rivi(' ', f.rivi, nimetty(QStringLiteral("Tuoterivit yht:"), summat.brutto));
            rivi(' ', f.rivi, nimetty(QStringLiteral("Alennus ") + l.alePros + QStringLiteral(" %"), -l.aleMk));
            rivi(' ', f.rivi, nimetty(QStringLiteral("Alennettu hinta:"), summat.brutto - l.aleMk));
            C += 3;
        }
        // What the stored total differs from the rows less the discount. Rows of 100,02, a
        // discount of 10,00 and a total of 90,00 give -0,02.
        const Raha pyoristys = l.loppusumma - summat.brutto + l.aleMk;
        if (!pyoristys.onNolla()) {
            rivi(' ', f.rivi, nimetty(QStringLiteral("Pyöristys"), pyoristys));
            ++C;
        }
        rivi(' ', f.otsikko, nimetty(QStringLiteral("Loppusumma"), l.loppusumma));
        ++C;
        // Fills the page up to its last two lines, which the cash discount and VAT lines take:
        // with P = 24 and C = 21 one empty line is written. Nothing is added when C is already at
        // P - 2 or beyond.
        for (int i = 0; i < P - 2 - C; ++i)
            rivi(' ', f.rivi);

        rivi(' ', '0',
             kassaAle() ? QStringLiteral("Kassa ") + l.kassaMk.teksti() + QStringLiteral(" euro per ") + l.kassaAlePvm
                        : QString());
        // This line has its own font, because its length depends on the number of VAT rates and
        // not on W.
        const QString alv = alvTeksti(l.alv);
        rivi(' ', alvRivinFontti(int(alv.size())), alv);
    }

    void raakana(char ohjaus, char fontti, const QString &teksti)
    {
        v.sivuriviTavuina(ohjaus, fontti, eKirje::sellaisenaan(teksti));
    }

    void tilisiirto()
    {
        raakana('4', '0', oi(viitetuloste, 56) + oi(l.loppusumma.teksti(), 21));
        const QString ly = a.lyTunnus.trimmed();
        // A number such as 1234567-8 gets the label, other forms are printed as they are. The
        // length is tested first, because at(7) needs at least eight characters.
        const QString ytunnus =
            ly.size() == 9 && ly.at(7) == u'-' ? QStringLiteral("Y-tunnus ") + a.lyTunnus : a.lyTunnus;
        rivi(' ', '0', tyhjaa(53) + va(ytunnus, 24));
        rivi(' ', '0', tyhjaa(5) + va(a.puh1, 30) + va(a.pankki1, 18) + va(a.sahkoposti, 24));
        rivi(' ', '0', tyhjaa(5) + va(a.puh2, 30) + va(a.pankki2, 18) + va(a.www, 24));
        rivi('6', '0');
        for (int i = 0; i < 3; ++i)
            rivi(' ', '0', va(a.iban[i], 36) + a.bic[i]);
        rivi(' ', '0', a.nimi);
        if (kassaAle()) {
            raakana('+', '0', tyhjaa(38) + QStringLiteral("Kassa ") + l.kassaMk.teksti() + QStringLiteral(" euro"));
            rivi(' ', '0', tyhjaa(38) + QStringLiteral("Kassaeräpäivä ") + l.kassaAlePvm);
        } else {
            rivi(' ', '0');
        }
        rivi(' ', '0');
        rivi('+', '0', tyhjaa(36) + va(a.pst[0], 32));
        rivi(' ', '0');
        rivi('+', '0', tyhjaa(36) + a.pst[1].left(32));
        const std::array<const QString *, 4> maksaja = {&l.laskutusnimi, &l.laskutuslisanimi, &l.laskutusosoite,
                                                        &l.laskutuspaikka};
        // Payer on the left, txtPst texts 2 to 5 on the right; the '+' line starts with 36 spaces
        // to leave the payer's half free.
        for (int i = 0; i < 4; ++i) {
            rivi(' ', '0', maksaja[i]->left(37));
            rivi('+', '0', tyhjaa(36) + va(a.pst[2 + i], 32));
        }
        rivi(' ', '0');
        rivi('+', '0', tyhjaa(36) + va(a.pst[6], 32));
        raakana(' ', '0', tyhjaa(40) + viitetuloste);
        rivi(' ', '0');
        raakana(' ', '0', tyhjaa(40) + va(l.erapaiva, 14) + oi(l.loppusumma.teksti(), 13));
        // An unknown version gives no digits but still a record; only eiViivakoodia leaves the
        // record out.
        if (!a.eiViivakoodia)
            v.viivakoodi(viivakoodinNumerot(a, l));
    }

    eKirje::Tulostevirta &v;
    const Kirjeasetukset &a;
    const Lasku &l;
    // Must stay declared before f, whose initializer reads it: members are initialized in
    // declaration order.
    const int W;
    const Fonttipari f;
    QString otsikko, viitetuloste;
    Juoksevat summat;
    int sivu = 1;
    // P is the line capacity of the current page's row part and C the lines used on it; the 3
    // stands for the heading line and the two rules around it.
    int P = 24;
    int C = 3;
    int varattu = 7;
};

}  // namespace

int rivinLeveys(const Leveydet &leveydet)
{
    // Widths 10, 0, 30 and 8 give 11 + 31 + 9 - 1 = 50: a closed column takes no space, and the
    // space after the last column is not counted.
    int w = 0;
    for (int l : leveydet)
        if (l > 0)
            w += l + 1;
    return w - 1;
}

Fonttipari fontit(int leveys)
{
    // The limits are inclusive: 94 still gets the second pair, 95 the third. Above 117 the last
    // pair is used however wide the row is.
    if (leveys <= 78)
        return {'0', '7'};
    if (leveys <= 94)
        return {'1', '8'};
    if (leveys <= 117)
        return {'2', '2'};
    return {'3', '3'};
}

char alvRivinFontti(int pituus)
{
    // The same limits as in fontit, so equal lengths get the same font as the product rows.
    if (pituus <= 78)
        return '0';
    if (pituus <= 94)
        return '1';
    if (pituus < 118)
        return '2';
    return '3';
}

QString alvTeksti(const QList<Alvrivi> &alv)
{
    QStringList osat;
    for (const Alvrivi &r : alv)
        osat << r.peruste.teksti() + QStringLiteral(" ALV ") + r.alvPros + QStringLiteral("% ") + r.vero.teksti();
    return osat.join(QStringLiteral(" + "));
}

QString viivakoodinNumerot(const Kirjeasetukset &a, const Lasku &l)
{
    // With a cash discount the letter shows two sums with two dates, so the barcode carries
    // neither: the sum is 0 and the due date empty.
    const bool kassa = !l.kassaAlePvm.trimmed().isEmpty();
    const double summa = kassa ? 0.0 : l.loppusumma.luku();
    const QString era = kassa ? QString() : l.erapaiva;
    switch (a.viivakoodiversio) {
    case 2:
        return LsTulosta::fe_ViivaKoodiVirtuaali(a.pankki1, SEPA::rf_FIviitteena(l.viitenumero), summa, era);
    case 4:
        return LsTulosta::fe_ViivaKoodiVirtuaaliVersio4(a.iban[0], SEPA::rf_FIviitteena(l.viitenumero), summa, era);
    case 5:
        return LsTulosta::fe_ViivaKoodiVirtuaaliVersio5(a.iban[0], SEPA::rf_RFviitteena(l.viitenumero), summa, era);
    default:
        return {};
    }
}

void kirjoitaLaskukirje(eKirje::Tulostevirta &virta, const Kirjeasetukset &asetukset, const Lasku &lasku)
{
    Kirjoittaja(virta, asetukset, lasku).kirjoita();
}

}  // namespace XmleKirje
