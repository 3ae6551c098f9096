/*
 * Draws one bank-transfer form into a third of the current page. TulostaLasku3ps works out the
 * third's position, hands it as a Kolmannes to the drawer of the national or the 2008 form, and
 * ends with the barcode. Both drawers share the helpers for the captions, the names and the
 * message field. They all draw through the one current printer, whose font and cursor carry over
 * from call to call, so the order of the calls is part of the layout. Lines take their y from the
 * top of the third, while texts and pictures have U added by the caller.
 */
#include "invoice_print/three_forms.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/numbers_money.h"
#include "documents/screen/entry_screen.h"
#include "invoice_print/document_variables.h"
#include "invoice_print/form_drawing.h"
#include "invoice_print/form_symbols.h"
#include "invoice_print/frmPsLomakePiirto.h"
#include "invoice_print/invoice_barcodes.h"
#include "invoice_print/print_globals.h"
#include "invoice_print/print_state.h"
#include "invoice_print/row_printers.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/gridformat.h"
#include "platform/printer/printers.h"

#include <cmath>

using namespace PsPiirto;

namespace LsTulosta {

namespace {

QString perus(const char *avain) { return LsPerustiedot::Perustieto(QString::fromUtf8(avain)); }

// The fixed captions of the national form's left half, one a line; "" is an empty line, "1mm" a
// millimetre lower.
const char *const kKansallisetKuvatekstit[] = {
    "Saajan", "tilinumero", "Mottagarens", "kontonr", "", "", "Saaja", "Mottagare", "", "", "", "", "Maksaja",
    "Betalare", "", "", "", "", "", "Allekirjoitus", "Underskrift", "", "", "1mm", "Tililtä nro", "Från konto nr"};

// The 2008 form's captions 1 … 17 by the same scheme (0: an empty line, -1: a millimetre lower).
const int k2008Kuvatekstit[] = {1, 2, 3, 4, 0, 0, 5, 6, 0, 0, 0, 0, 7, 8, 9, 10, 11, 12, 0, 13, 14, 15, 0, -1, 16, 17};

// The place of one form on the page. With H = 297 the thirds start at U = 0, 99 and 198.
struct Kolmannes {
    double U = 0;  // the top of the third
    double W = 0;  // the printable width in whole millimetres
    double H = 0;  // the printable height in whole millimetres
    // Takes y from the top of the third and passes U on as the offset: y 66 in the middle third of
    // a 297 mm page lands at 165. Adding U to y1 or y2 in a call would count it twice.
    void viiva(double x1, double y1, double x2, double y2, double kyna) const
    {
        frmPsLomakePiirto::se_prViiva(x1, y1, x2, y2, kyna, 0, U);
    }
};

QString rivinRaha(double x) { return platform::forms::formatNumberPattern(x, QStringLiteral("### ### ##0.00")); }

// The message field's rows from x0 on the next lines: six rows, or four and "alennus" with an
// invoice discount; a free-text row (no gross amount) up to 90 mm wide.
void viestinRivit(LsLaskunSyotto::Laskuruutu &ruutu, double x0)
{
    // Prints from the cursor's present height downwards, so the caller must have placed the cursor
    // and set the font.
    printer::Printer &p = printer::current();
    const double alennus = VareZevYht2::fe_yleisval(ruutu.summat(2).toString());
    // The test is made on the formatted text, not on the number, so an amount such as 0.004 that
    // would show as 0.00 leaves the place blank. The empty print stands in for the amount so that
    // the row is ended in both cases.
    const auto summaOikealle = [&](double arvo) {
        const QString s = rivinRaha(arvo);
        if (VareZevYht2::fe_yleisval(s) != 0) {
            p.setCurrentX(p.scaleWidth() - 15 - p.textWidth(s));
            p.print(s);
        } else {
            p.print(QString());
        }
    };
    // With a discount, four rows and the discount line make five lines, within the six the field
    // otherwise takes. Rows past the limit are left out.
    const int raja = alennus != 0 ? 4 : 6;
    // The clone has a record position of its own, so walking it does not move the current row of
    // the entry screen. A closed recordset is replaced by an empty one, and then only the discount
    // line can follow.
    platform::dao::Recordset rivit = ruutu.tuoterivit().isOpen() ? ruutu.tuoterivit().Clone() : platform::dao::Recordset();
    if (rivit.isOpen() && rivit.RecordCount() > 0) {
        rivit.MoveFirst();
        for (int n = 0; n < raja && !rivit.Eof(); ++n, rivit.MoveNext()) {
            const QVariant b = rivit.Fields[QStringLiteral("brutto mk")].Value();
            const double brutto = b.isValid() ? b.toDouble() : 0;
            const QString nimike = rivit.Fields[QStringLiteral("Nimike")].Value().toString();
            const double y = p.currentY();
            // A missing amount was read as 0 above, so a row priced at exactly 0 is also printed
            // like free text: 90 mm for the name and no sum.
            if (brutto != 0) {
                mahtuen(x0, y, nimike, 50);
                summaOikealle(brutto);
            } else {
                mahtuen(x0, y, nimike, 90);
                p.print(QString());
            }
        }
    }
    if (alennus != 0) {
        mahtuen(x0, p.currentY(), QStringLiteral("alennus"), 50);
        // The discount is held as a positive figure and shown as a deduction: 12.50 prints as
        // -12.50.
        summaOikealle(-alennus);
    }
}

// The message field from its first line on: the mode's notice, the invoice heading, the rows; then
// the VAT breakdown at y 50.
void viestikentta(LsLaskunSyotto::Laskuruutu &ruutu, const Kolmannes &k, const PsLomakkeenTiedot &d, double ilmoitusX,
                  double otsikkoX, double riviX, double alvX)
{
    fontti(10, false);
    // No y is given here: the field begins on the line after the cursor, wherever the form drawer
    // left it.
    seuraavalle(ilmoitusX, tilisiirronIlmoitus(d.loppusumma));
    if (gViestiinErittely)
        seuraavalle(otsikkoX, QStringLiteral("Lasku nro ") + PsLomakkeenTiedot::rivi(d.ots1, 0) + QStringLiteral(", pvm ")
                                  + PsLomakkeenTiedot::rivi(d.ots1, 1));
    viestinRivit(ruutu, riviX);
    fontti(8, false);
    if (gViestiinErittely) {
        tekstiRivilla(alvX, k.U + 50, QStringLiteral("ALV-erittely: "));
        // The breakdown gets a print state of its own, made for this one call, and reads the same
        // entry screen as the rows above.
        Tulostustila tila;
        RuudunAsiakirja asiakirja(ruutu);
        Tuoterivitulostin(tila, asiakirja).TulostaALVerittelyRivi(0);
    }
}

// The payee's name and business id, and the payer's lines (the additional name only when asked).
void nimetJaMaksaja(const Kolmannes &k, const PsLomakkeenTiedot &d)
{
    fontti(12, true);
    // A credit note asks for no payment: the payee's boxes stay empty.
    if (LsTulosta::pyytaaMaksua(d.loppusumma)) {
        mahtuen(20, k.U + 19, perus("NIMI"), 80);
        const double toinen = k.U + 19 + datarivi();
        fontti(10, false);
        mahtuen(20, toinen, perus("LY-TUNNUS"), 80);
        // Back to the bold 12 point of the payer's lines below. When no payment is asked, the font
        // set at the top still holds.
        fontti(12, true);
    }
    double y = k.U + 34;
    for (int r : {0, 1, 2, 3}) {
        if (r == 1 && !gLsTulostaLisanimi)
            continue;
        mahtuen(20, y, PsLomakkeenTiedot::rivi(d.laskOs, r), 80);
        y += datarivi();
    }
}

// Prints kpl captions downwards from 2 mm below the top of the third. The text "1mm" is an
// instruction that moves the cursor and prints nothing; an empty text is still handed to se_proi,
// because it has to take up a line.
void kuvatekstit(const Kolmannes &k, int kpl, const std::function<QString(int)> &kuvateksti)
{
    printer::Printer &p = printer::current();
    fontti(7, false);
    p.setCurrentY(k.U + 2);
    for (int i = 0; i < kpl; ++i) {
        const QString t = kuvateksti(i);
        if (t == QLatin1String("1mm"))
            p.setCurrentY(p.currentY() + 1);
        else
            frmPsLomakePiirto::se_proi(t, 15);
    }
}

// The vertical rule at x 101.4 splits the form: captions, names and accounts on the left, notice,
// message field and sums on the right. The right half is one run of text down to the message
// field, so an added or removed line shifts what comes after it.
void kansallinen(LsLaskunSyotto::Laskuruutu &ruutu, const Kolmannes &k, const PsLomakkeenTiedot &d)
{
    printer::Printer &p = printer::current();
    const double U = k.U, W = k.W;
    kuvatekstit(k, int(std::size(kKansallisetKuvatekstit)),
                [](int i) { return QString::fromUtf8(kKansallisetKuvatekstit[i]); });
    k.viiva(16, 1, 16, 32, 0.5);
    fontti(12, true);
    const bool maksettava = LsTulosta::pyytaaMaksua(d.loppusumma);
    if (maksettava)
        pankkitilit(U + 1);
    k.viiva(0, 17, 101.4, 17, 0.5);
    nimetJaMaksaja(k, d);
    k.viiva(0, 32, 101.4, 32, 0.5);
    k.viiva(16, 61.75, 101.4, 61.75, 0.13);
    k.viiva(0, 66, W, 66, 0.5);
    k.viiva(16, 66, 16, 74.5, 0.5);
    k.viiva(0, 74.5, W, 74.5, 0.5);
    // Fifteen tick marks, 5 mm apart from x 21 to x 91, each rising 2 mm from the line at 74.5.
    for (int i = 0; i <= 14; ++i)
        k.viiva(21 + 5 * i, 74.5, 21 + 5 * i, 72.5, 0.13);
    k.viiva(48, 72, 49, 72, 0.4);
    k.viiva(101.4, 1, 101.4, 74.5, 0.5);

    // The same choice picks the symbol here and the "mk" or "EUR" label by the sum box further
    // down.
    const bool euro = QmvAloitus::gRahayksikko == QLatin1String("EURO");
    if (!euro)
        p.paintPicture(Lomakesymbolit::picMk(), W - 10, U + 1, 7, 15);
    else
        p.paintPicture(Lomakesymbolit::picEuro(), W - 14, U + 1, 7.5, 9.5);

    fontti(10, true);
    PsPiirto::teksti(102.4, U + 1, QStringLiteral("TILISIIRTO GIRERING"));
    fontti(6, false);
    p.setCurrentY(p.currentY() + 1);
    seuraavalle(102.4, QStringLiteral("Maksu välitetään saajalle vain Suomessa Kotimaan maksujenvälityksen yleisten"));
    seuraavalle(102.4, QStringLiteral("ehtojen mukaisesti ja vain maksajan ilmoittaman tilinumeron perusteella."));
    p.setCurrentY(p.currentY() + 1);
    seuraavalle(102.4,
                QStringLiteral("Betalningen förmedlas endast till mottagaren i Finland enligt Allmänna villkor för"));
    seuraavalle(102.4, QStringLiteral("inrikes betalningsförmedling och endast till det kontonummer betalaren angivit."));
    seuraavalle(102.4, QString());

    viestikentta(ruutu, k, d, 110.4, 104.4, 106.4, 104.4);

    static const char *const alaosa[] = {"Viitenro", "Ref.nr", "Eräpäivä", "Förf.dag"};
    alaosanKuvatekstit(101.4, U, 0, false, [](int n) { return QString::fromUtf8(alaosa[n]); });
    if (!euro) {
        fontti(10, true);
        PsPiirto::teksti(149.4, U + 69.5, QStringLiteral("mk"));
    } else {
        fontti(16, true);
        // The text height is taken off so that the label's lower edge stays at 73.5, 1 mm above
        // the line at 74.5. It is measured in the current font, so the font must be set first.
        PsPiirto::teksti(149.4, U + 73.5 - p.textHeight(QStringLiteral("EUR")), QStringLiteral("EUR"));
    }
    p.setFontBold(false);
    viiteJaSummaruudut(101.4, U, d, true, summaruudunTeksti(d.loppusumma), true);

    fontti(8, true);
    // Two lines of this font end 1 mm above the bottom of the third. With H = 297 and a line
    // height of 3 mm they start 92 mm below U and end at 98.
    p.setCurrentY(U + k.H / 3 - 2 * p.textHeight(QStringLiteral("qP")) - 1);
    frmPsLomakePiirto::se_proi(QStringLiteral("PANKKI"), W - 0.5);
    frmPsLomakePiirto::se_proi(QStringLiteral("BANKEN"), W - 0.5);
    p.setFontBold(false);
}

// Differs from the national form in its rule at x 107.4, its numbered captions and a separate
// account block. With "vainIBANjaBIC" the accounts on the left are left out and the account block
// is told so.
void vuoden2008(LsLaskunSyotto::Laskuruutu &ruutu, const Kolmannes &k, const PsLomakkeenTiedot &d)
{
    printer::Printer &p = printer::current();
    const double U = k.U, W = k.W;
    const auto kuvateksti = [](int n) { return frmPsLomakePiirto::TulostaTsTeksti2008(n); };
    const bool vainIban = perus("TILISIIRTO") == QLatin1String("vainIBANjaBIC");
    kuvatekstit(k, int(std::size(k2008Kuvatekstit)), [&](int i) {
        const int n = k2008Kuvatekstit[i];
        return n > 0 ? kuvateksti(n) : n < 0 ? QStringLiteral("1mm") : QString();
    });
    k.viiva(16, 1, 16, 32, 0.5);
    fontti(12, true);
    const bool maksettava = LsTulosta::pyytaaMaksua(d.loppusumma);
    if (!vainIban && maksettava)
        pankkitilit(U + 1);
    k.viiva(0, 17, W, 17, 0.5);
    nimetJaMaksaja(k, d);
    k.viiva(0, 32, 107.4, 32, 0.5);
    k.viiva(16, 61.75, 107.4, 61.75, 0.13);
    k.viiva(0, 66, W, 66, 0.5);
    k.viiva(16, 66, 16, 74.5, 0.5);
    k.viiva(0, 74.5, W, 74.5, 0.5);
    k.viiva(107.4, 1, 107.4, 74.5, 0.5);

    fontti(12, true);
    if (maksettava)
        tililohko2008(U, vainIban);
    p.setFontSize(12);
    // An empty 12 point line and half a 10 point line separate the account block from the message
    // field, which starts at the cursor left here.
    p.print(QString());
    fontti(10, false);
    p.setCurrentY(p.currentY() + 0.5 * p.textHeight(QStringLiteral("dq")));

    viestikentta(ruutu, k, d, 110.4, 110.4, 112.4, 110.4);

    alaosanKuvatekstit(107.4, U, 19, false, kuvateksti);
    if (QmvAloitus::gRahayksikko != QLatin1String("EURO")) {
        fontti(10, true);
        PsPiirto::teksti(161.4, U + 69.5, QStringLiteral("mk"));
    } else {
        fontti(7, true);
        PsPiirto::teksti(155.4, U + 69.5 - p.textHeight(kuvateksti(23)), kuvateksti(23));
    }
    p.setFontBold(false);
    viiteJaSummaruudut(107.4, U, d, true, summaruudunTeksti(d.loppusumma), true);

    fontti(6, false);
    // Room is kept for seven lines of the 6 point font above the last millimetre of the third;
    // captions 24 to 29 are then printed from there down.
    p.setCurrentY(U + k.H / 3 - 7 * p.textHeight(QStringLiteral("qP")) - 1);
    for (int n = 24; n <= 29; ++n)
        seuraavalle(127, kuvateksti(n));
}

}  // namespace

void TulostaLasku3ps(LsLaskunSyotto::Laskuruutu &ruutu)
{
    Piirtotila tila;
    Kolmannes k;
    k.W = leveys();
    k.H = std::floor(korkeus());
    // A height of 297.6 is cut to 297, so position 2 starts at 99 and position 3 at 198.
    k.U = (gLsLomakepaikka - 1) * k.H / 3;
    // The dividing line lies 1 mm above the end of the third, at 98 or 197 on a 297 mm page. Its y
    // already counts from the top of the page, hence the offset 0. The bottom third has no form
    // below it and gets no line.
    if (gLsLomakepaikka == 1 || gLsLomakepaikka == 2)
        frmPsLomakePiirto::se_prViiva(0, gLsLomakepaikka * k.H / 3 - 1, k.W, gLsLomakepaikka * k.H / 3 - 1, 0.13, 0, 0);
    // tiedot() is not given ruutu, yet the rows and the discount are read from ruutu, so both must
    // stand for the same document when this is called.
    const PsLomakkeenTiedot d = frmPsLomakePiirto::tiedot();
    if (frmPsLomakePiirto::fe_OnkoTilisiirto2008())
        vuoden2008(ruutu, k, d);
    else
        kansallinen(ruutu, k, d);
    RuudunAsiakirja asiakirja(ruutu);
    ViivakoodiLaskuun3ps(asiakirja, 0);
}

}  // namespace LsTulosta
