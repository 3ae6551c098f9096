// The upper frames of the preprinted invoice form: title, boxes and captions, the totals box above
// the transfer form, the seller's footer lines (YOT2) and, with data, the document's header values.
#include "company/company_settings.h"
#include "company/barcode_settings.h"
#include "foundation/bank_barcode.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "foundation/text_fields.h"
#include "invoice_print/form_drawing.h"
#include "invoice_print/frmLomAlku.h"
#include "invoice_print/frmLomAlku2008.h"
#include "invoice_print/frmPsLomakePiirto.h"
#include "invoice_print/print_globals.h"
#include "platform/printer/printers.h"

#include <QLabel>

using namespace PsPiirto;

namespace {

// The keys contain letters such as Ä and Ö, which take two bytes each in UTF-8; reading them as
// Latin-1 would look up a different key.
QString perus(const char *avain) { return LsPerustiedot::Perustieto(QString::fromUtf8(avain)); }

}  // namespace

// Draws the empty frames first, then the footer lines if they were requested, and the document's
// values last. Positions are in millimetres from two separate offsets: U moves the title and
// header boxes, S moves the totals box and the footer, so the two groups can be shifted
// independently.
void frmPsLomakePiirto::tulostaYlaRaamit(const QString &siirtymavaihe)
{
    const bool sarja2008 = !siirtymavaihe.isEmpty();
    Lomakeasetukset &asetukset = sarja2008 ? frmLomAlku2008::asetukset() : frmLomAlku::asetukset();
    // Kept as the raw setting because palauta at the end takes the offset before the conversion to
    // millimetres that U has gone through.
    const QString yoAlku = VareZevYht2::fe_LueAsetus(asetukset.lukupolku(), QString(), QStringLiteral("txtYoAlku"));
    const double U = fe_YoAlkuMm(sarja2008);
    const double S = fe_TsAlkuMm(sarja2008);
    const auto kuvateksti = [&](int n) { return TulostaYoTeksti(n, siirtymavaihe); };

    printer::Printer &p = printer::current();
    Piirtotila tila;
    const double W = leveys();
    const auto viiva = [&](double x1, double y1, double x2, double y2, double dy) {
        se_prViiva(x1, y1, x2, y2, 0.13, 0, dy);
    };

    // Title
    fontti(10, true);
    // The direct-payment title replaces caption 1 altogether, the credit-note text included.
    teksti(102.4, U,
           LsTulosta::gSuoramaksuLomake ? QStringLiteral("SUORAMAKSU DIREKTBETALNING") : kuvateksti(1));

    // Boxes and captions
    fontti(6, false);
    // The grid has rows 8.5 mm high, from 8.5 to 59.5, and columns starting at 101.4 and 147.4.
    // Captions sit 1 mm right of their column line and 0.3 mm below their row line: the row at 17
    // has its caption at 17.3. The rows at 17 and 34 have no middle divider and therefore one
    // caption each.
    viiva(101.4, 8.5, 101.4, 59.5, U);
    viiva(101.4, 8.5, W, 8.5, U);
    teksti(102.4, U + 8.8, kuvateksti(3));
    viiva(147.4, 8.5, 147.4, 17, U);
    teksti(148.4, U + 8.8, kuvateksti(4));
    viiva(16, 17, W, 17, U);
    teksti(102.4, U + 17.3, kuvateksti(5));
    viiva(101.4, 25.5, W, 25.5, U);
    teksti(102.4, U + 25.8, kuvateksti(6));
    viiva(147.4, 25.5, 147.4, 34, U);
    teksti(148.4, U + 25.8, kuvateksti(7));
    viiva(101.4, 34, W, 34, U);
    teksti(102.4, U + 34.3, kuvateksti(8));
    viiva(101.4, 42.5, W, 42.5, U);
    teksti(102.4, U + 42.8, kuvateksti(9));
    teksti(148.4, U + 42.8, kuvateksti(10));
    viiva(147.4, 42.5, 147.4, 51, U);
    viiva(101.4, 51, W, 51, U);
    teksti(102.4, U + 51.3, kuvateksti(11));
    viiva(147.4, 51, 147.4, 59.5, U);
    teksti(148.4, U + 51.3, kuvateksti(12));
    viiva(16, 59.5, W, 59.5, U);

    // Totals box, which moves with the transfer form
    viiva(62, 157, W, 157, S);
    viiva(62, 157, 62, 165.5, S);
    teksti(62.5, S + 157.5, kuvateksti(13));
    viiva(130.4, 157, 130.4, 165.5, S);
    fontti(10, true);
    teksti(130.9, S + 157.5, kuvateksti(14));
    // Continues from the position left by caption 14, so nothing may move the cursor between the
    // two.
    seuraavalle(130.9, kuvateksti(15));
    fontti(7, false);
    viiva(152.4, 157, 152.4, 165.5, S);
    if (QmvAloitus::gRahayksikko != QLatin1String("EURO")) {
        teksti(153, S + 157.5, QStringLiteral("mk"));
    } else {
        fontti(16, true);
        teksti(153, S + 157.5, kuvateksti(16));
    }
    viiva(0, 165.5, W, 165.5, S);

    // The seller's footer lines, once
    if (lblYotAlatiedot->text() == QLatin1String("1")) {
        // The form object stays loaded between requests, so the mark is cleared here; otherwise
        // the next upper frames would print the footer again.
        lblYotAlatiedot->setText(QString());
        fontti(9, false);
        // The 9 pt font must already be set, since the gap below the line at 165.5 is a fifth of
        // its text height.
        double y = S + 165.5 + 0.2 * p.textHeight(QStringLiteral("dq"));
        const QString ly = perus("LY-TUNNUS");
        const QString sarakkeet[3][3] = {
            {perus("OSOITE"), ly.isEmpty() ? QString() : QStringLiteral("Y-tunnus ") + ly, perus("IBAN1")},
            {perus("PAIKKA"), perus("ALVREK"), perus("IBAN2")},
            {perus("PUH1"), perus("PUH2"), perus("IBAN3")},
        };
        for (const auto &rivi : sarakkeet) {
            tekstiRivilla(0, y, rivi[0]);
            tekstiRivilla(64, y, rivi[1]);
            // A blank account prints no lone "IBAN" label. The row still takes its height, so the
            // other columns stay aligned.
            if (!rivi[2].trimmed().isEmpty())
                tekstiRivilla(130.9, y, QStringLiteral("IBAN ") + rivi[2]);
            y += datarivi();
        }
    }

    // With any other lblTapa text the frames stay without document values.
    if (lblTapa->text() == QLatin1String("4")) {
        const PsLomakkeenTiedot d = tiedot();
        const auto ots1 = [&](int n) { return PsLomakkeenTiedot::rivi(d.ots1, n); };
        const auto ots2 = [&](int n) { return PsLomakkeenTiedot::rivi(d.ots2, n); };

        fontti(12, true);
        teksti(16, U, perus("YLÄOSANTEKSTI1"));
        seuraavalle(16, perus("YLÄOSANTEKSTI2"));
        double y = U + 26;
        // Rows 0 to 3 of the payer block; a blank row keeps its space.
        for (int r = 0; r < 4; ++r) {
            mahtuen(25, y, PsLomakkeenTiedot::rivi(d.laskOs, r), 75);
            y += datarivi();
        }

        fontti(10, true);
        tekstiRivilla(179.4, U, kuvateksti(2));
        p.print(QString::number(d.sivu));
        // Values sit 2 mm right of the column line and 3 mm below the row line: 101.4 + 2 = 103.4
        // and 8.5 + 3 = 11.5. Row 1 goes into the left box and row 0 into the right one.
        teksti(103.4, U + 11.5, ots1(1));
        teksti(149.4, U + 11.5, ots1(0));
        teksti(103.4, U + 20, ots2(0));
        teksti(103.4, U + 28.5, d.asno);
        teksti(149.4, U + 28.5, ots2(1));
        teksti(103.4, U + 37, ots2(2));
        teksti(103.4, U + 45.5, VareZevYht2::fe_PoistaMerkki(ots1(2), QStringLiteral("#")));
        teksti(149.4, U + 45.5, ots1(3));
        teksti(103.4, U + 54, ots1(5));
        teksti(149.4, U + 54, ots1(6));

        // The reference routine is given no coordinates, so the cursor is placed first. The offset
        // is S, not U, because this value belongs in the totals box: 157 + 3 = 160.
        p.setCurrentX(64);
        p.setCurrentY(S + 160);
        SEPA_QA::rf_QA_TulostaKaytettavaViivakoodimuoto(LsTulosta::gPsLomakeKoodi, ots1(4),
                                                        QStringLiteral("eiRivinvaihtoa"));
        // Printed for negative totals too, unlike the amount box of the transfer form.
        teksti(165, S + 160, summa(d.loppusumma));
    }

    // The rest of the layout moves down with the frames (the offset in the print run's unit).
    tila.palauta(VareZevYht2::fe_yleisval(yoAlku));
}
