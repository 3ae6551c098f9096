// The national bank-transfer form (2007 and earlier) at the foot of the page: frames, captions and
// the form symbol, and with data the payee's accounts, name and town, the payer, the reference, the
// due date and the amount.
#include "company/company_settings.h"
#include "company/barcode_settings.h"
#include "foundation/bank_barcode.h"
#include "invoice_print/document_variables.h"
#include "invoice_print/form_drawing.h"
#include "invoice_print/form_symbols.h"
#include "invoice_print/frmPsLomakePiirto.h"
#include "invoice_print/print_globals.h"
#include "invoice_print/total_and_copy_dialogs.h"
#include "platform/printer/printers.h"

#include <QLabel>

using namespace PsPiirto;

namespace PsPiirto {

// If PANKKI2 or PANKKI3 has text, all three accounts take a line each from y, blank ones included.
// A single account is moved down one line instead. The caller sets the font.
void pankkitilit(double y)
{
    printer::Printer &p = printer::current();
    const QString p1 = LsPerustiedot::Perustieto(QStringLiteral("PANKKI1"));
    const QString p2 = LsPerustiedot::Perustieto(QStringLiteral("PANKKI2"));
    const QString p3 = LsPerustiedot::Perustieto(QStringLiteral("PANKKI3"));
    p.setCurrentY(y);
    if (!(p2 + p3).isEmpty()) {
        seuraavalle(20, p1);
        seuraavalle(20, p2);
        seuraavalle(20, p3);
    } else {
        seuraavalle(20, QString());
        seuraavalle(20, p1);
    }
}

// The texts end at x = 15, just left of the vertical line at 16 mm. se_proi moves to the next line
// after each, so only the first needs a y; a range whose end is before its start prints nothing.
void kuvatekstitOikealle(double y, int ensimmainen, int viimeinen, const std::function<QString(int)> &kuvateksti)
{
    printer::current().setCurrentY(y);
    for (int n = ensimmainen; n <= viimeinen; ++n)
        frmPsLomakePiirto::se_proi(kuvateksti(n), 15);
}

bool eiLoppusummaa()
{
    return frmLoppusummanTulostuminen::asetukset().arvo(QStringLiteral("chkEiLoppusummaa")) == QLatin1String("1");
}

// Blank fields are dropped, so later ones move up and the list has zero to three rows. Its length
// feeds the font fitting in saajanNimiJaOsoite.
QStringList saajanRivit()
{
    QStringList rivit;
    for (const char *avain : {"NIMI", "OSOITE", "PAIKKA"}) {
        const QString rivi = LsPerustiedot::Perustieto(QString::fromLatin1(avain)).trimmed();
        if (!rivi.isEmpty())
            rivit.append(rivi);
    }
    return rivit;
}

void saajanNimiJaOsoite(double T)
{
    // Name, street address and town in bold between the lines at 17 and 32 mm: 12 pt when they
    // fit there, else a point smaller at a time.
    printer::Printer &p = printer::current();
    const QStringList rivit = saajanRivit();
    double koko = 12;
    fontti(koko, true);
    // Both limits are relative to T, so T is left out. With three rows, a row step of 5 and a text
    // height of 5, the block ends at 19 + 10 + 5 = 34, past 31.5, and the font shrinks; at 4.1
    // each it ends at 31.3 and fits. The loop stops at 7 pt even if the rows are still too tall.
    while (koko > 7 && 19 + (rivit.size() - 1) * datarivi() + p.textHeight(QStringLiteral("dq")) > 31.5) {
        koko -= 1;
        fontti(koko, true);
    }
    double y = T + 19;
    for (const QString &rivi : rivit) {
        mahtuen(20, y, rivi, 80);
        y += datarivi();
    }
    // The payer rows that the caller prints next set no font of their own and rely on this one.
    fontti(12, true);
}

// Draws the left half for both generations and returns the document values, so the caller can fill
// the right half without fetching them again. Without data the result is a default one with total
// 0, which must not be taken for a real total.
PsLomakkeenTiedot tilisiirronVasenPuoli(const TilisiirronVasenPuoli &v, const std::function<QString(int)> &kuvateksti)
{
    const double T = v.yla;
    const double W = leveys();
    const auto viiva = [&](double x1, double y1, double x2, double y2, double kyna) {
        frmPsLomakePiirto::se_prViiva(x1, y1, x2, y2, kyna, 0, T);
    };

    viiva(0, -1, W, -1, 0.13);
    fontti(7, false);
    const double rivit[5] = {2, 19, 35, 55, 67.5};
    // Each entry of kuvatekstienLoput is the last caption of its group, and the next group starts
    // one after it. With {4, 8, 12, 14, 16} the groups are 1–4 at 2 mm, 5–8 at 19, 9–12 at 35,
    // 13–14 at 55 and 15–16 at 67.5.
    for (int r = 0, eka = 1; r < 5; eka = v.kuvatekstienLoput[r++] + 1)
        kuvatekstitOikealle(T + rivit[r], eka, v.kuvatekstienLoput[r], kuvateksti);
    viiva(16, 1, 16, 32, 0.5);

    PsLomakkeenTiedot d;
    // A credit note asks for no payment: its form leaves the payee's boxes empty.
    bool saaja = false;
    if (v.tiedoin) {
        d = frmPsLomakePiirto::tiedot();
        saaja = LsTulosta::pyytaaMaksua(d.loppusumma);
        fontti(12, true);
        if (v.pankkitilit && saaja)
            pankkitilit(T + 1);
    }
    viiva(0, 17, v.tilinViiva, 17, 0.5);
    if (saaja)
        saajanNimiJaOsoite(T);
    viiva(0, 32, v.oikea, 32, 0.5);
    if (v.tiedoin) {
        double y = T + 34;
        // Row 1 of the payer block is left out here, although the upper frames print it. The payer
        // is printed on credit notes as well.
        for (int r : {0, 2, 3}) {
            mahtuen(20, y, PsLomakkeenTiedot::rivi(d.laskOs, r), 80);
            y += datarivi();
        }
    }
    viiva(16, 61.75, v.oikea, 61.75, 0.13);
    viiva(0, 66, W, 66, 0.5);
    viiva(16, 66, 16, 74.5, 0.5);
    viiva(0, 74.5, W, 74.5, 0.5);
    return d;
}

// Prints four consecutive captions with an empty line between the second and the third: n = 22
// gives 22, 23, a gap, 24 and 25.
void alaosanKuvatekstit(double x, double yla, int n, bool lihava, const std::function<QString(int)> &kuvateksti)
{
    fontti(7, lihava);
    teksti(x + 1, yla + 59.5, kuvateksti(n));
    seuraavalle(x + 1, kuvateksti(n + 1));
    seuraavalle(x + 1, QString());
    seuraavalle(x + 1, kuvateksti(n + 2));
    seuraavalle(x + 1, kuvateksti(n + 3));
}

// The box lines are drawn before the early return, so a blank form and a credit note still get
// their frames. Here x is the left edge of the right half, which differs between the generations.
void viiteJaSummaruudut(double x, double yla, const PsLomakkeenTiedot &d, bool tiedoin, const QString &summaruutu,
                        bool aina)
{
    printer::Printer &p = printer::current();
    const auto viiva = [&](double x1, double y1, double x2, double y2, double kyna) {
        frmPsLomakePiirto::se_prViiva(x1, y1, x2, y2, kyna, 0, yla);
    };
    p.setFontBold(false);
    viiva(x + 12, 57.5, x + 12, 74.5, 0.5);
    viiva(x + 46, 66, x + 46, 74.5, 0.5);
    viiva(x, 57.5, leveys(), 57.5, 0.5);
    // A credit note asks for no payment: its reference, due date and amount boxes stay empty.
    if (!tiedoin || !LsTulosta::pyytaaMaksua(d.loppusumma))
        return;
    fontti(12, true);
    p.setCurrentX(x + 13);
    p.setCurrentY(yla + 59.5);
    SEPA_QA::rf_QA_TulostaKaytettavaViivakoodimuoto(LsTulosta::gPsLomakeKoodi, PsLomakkeenTiedot::rivi(d.ots1, 4));
    teksti(x + 15, yla + 68, PsLomakkeenTiedot::rivi(d.ots1, 3));
    // Setting aina prints the amount even when the setting chkEiLoppusummaa is "1".
    if (aina || !eiLoppusummaa())
        teksti(x + 62, yla + 68, summaruutu);
}

}  // namespace PsPiirto

// Draws the shared left half first, because it returns the values that the boxes on the right
// need. Vertical positions count from T, except the two closing captions, which count from the
// page height.
void frmPsLomakePiirto::tulostaKansallinenTslomake()
{
    const bool tiedoin = lblTapa->text() == QLatin1String("2");
    const auto kuvateksti = [](int n) { return TulostaTsTeksti(n); };

    printer::Printer &p = printer::current();
    Piirtotila tila;
    const double T = lomakkeenYla(fe_TsAlkuMm(false), 97.6);
    const double W = leveys();
    const double H = korkeus();
    const auto viiva = [&](double x1, double y1, double x2, double y2, double kyna) {
        se_prViiva(x1, y1, x2, y2, kyna, 0, T);
    };

    const PsLomakkeenTiedot d = tilisiirronVasenPuoli({.yla = T,
                                                       .oikea = 101.4,
                                                       .tilinViiva = 101.4,
                                                       .kuvatekstienLoput = {4, 8, 12, 14, 16},
                                                       .tiedoin = tiedoin,
                                                       .pankkitilit = true},
                                                      kuvateksti);
    // Fifteen ticks, 5 mm apart from x = 21 to x = 91, each rising 2 mm from the line at 74.5.
    for (int i = 0; i <= 14; ++i)
        viiva(21 + 5 * i, 74.5, 21 + 5 * i, 72.5, 0.13);
    viiva(48, 72, 49, 72, 0.4);
    viiva(101.4, 1, 101.4, 74.5, 0.5);

    const bool euro = QmvAloitus::gRahayksikko == QLatin1String("EURO");
    if (!euro)
        p.paintPicture(Lomakesymbolit::picMk(), W - 10, T + 1, 7, 15);
    else
        p.paintPicture(Lomakesymbolit::picEuro(), W - 14, T + 1, 7.5, 9.5);

    fontti(10, true);
    teksti(102.4, T + 1, kuvateksti(17));
    fontti(6, false);
    // The captions follow the cursor rather than fixed positions, so these extra millimetres
    // separate the groups whatever the font height is.
    p.setCurrentY(p.currentY() + 1);
    seuraavalle(102.4, kuvateksti(18));
    seuraavalle(102.4, kuvateksti(19));
    p.setCurrentY(p.currentY() + 1);
    seuraavalle(102.4, kuvateksti(20));
    seuraavalle(102.4, kuvateksti(21));

    alaosanKuvatekstit(101.4, T, 22, false, kuvateksti);

    if (!euro) {
        fontti(10, true);
        teksti(149.4, T + 69.5, QStringLiteral("mk"));
    } else {
        fontti(16, true);
        // Subtracting the text height puts the bottom of the caption at 73.5, 1 mm above the line
        // at 74.5.
        teksti(149.4, T + 73.5 - p.textHeight(QStringLiteral("EUR")), kuvateksti(26));
    }

    viiteJaSummaruudut(101.4, T, d, tiedoin, summa(d.loppusumma));

    fontti(8, true);
    // Leaves room for exactly two lines in the 8 pt font set just before. With H = 290 and a text
    // height of 3.4 the first starts at 290 - 6.8 - 0.1 = 283.1.
    p.setCurrentY(H - 2 * p.textHeight(QStringLiteral("qP")) - 0.1);
    se_proi(kuvateksti(27), W - 0.5);
    se_proi(kuvateksti(28), W - 0.5);
    p.setFontBold(false);
}
