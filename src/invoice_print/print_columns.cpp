/*
 * Works out where the columns of printed product rows lie and turns numbers into their printed
 * texts. AsetaSarakkeet fills the state's widths, captions and order; tulostettavatSarakkeet then
 * turns these into places from left to right, and sarakkeenPaikka searches that result. The places
 * are worked out anew at each call, so the state must be filled first. The number texts share no
 * state and rest on the rounding of VareZevYht2.
 */
#include "invoice_print/print_columns.h"

#include "company/product_row_columns.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "invoice_print/layout_file.h"

#include <QRegularExpression>

namespace LsTulosta {

void AsetaSarakkeet(Tulostustila &tila)
{
    tila.SarakeVali = 0.25;
    for (int k = 0; k < kSarakkeita; ++k) {
        tila.SarakeLeveys[k] =
            VareZevYht2::fe_yleisval(LsPerustiedot::Saratieto(QStringLiteral("LEVEYS%1").arg(k)).toString());
        QString otsikko = LsPerustiedot::Saratieto(QStringLiteral("OTSIKKO%1").arg(k)).toString();
        if (tila.VastarahaTulostuksessa)
            otsikko = VareZevYht2::fe_RahayksikkoNimeen2(otsikko);
        tila.SarakeOtsikko[k] = otsikko;
    }
    // Positions count from 1, so slot 0 keeps -1, which tulostettavatSarakkeet skips as no column.
    tila.SarakeJarjestys.fill(-1);
    for (int j = 1; j <= kSarakkeita; ++j)
        tila.SarakeJarjestys[j] = LsPerustiedot::SaraJarjestyksessa(static_cast<short>(j));

    const QList<Sarakepaikka> paikat = tulostettavatSarakkeet(tila);
    const double viimeinen = paikat.isEmpty() ? VasenMarginaali() : paikat.last().loppu;
    const Sarakepaikka *brutto = sarakkeenPaikka(paikat, SarBrutto);
    const Sarakepaikka *alv = sarakkeenPaikka(paikat, SarAlvPros);
    tila.BruttoSarakkeenLoppu = brutto ? brutto->loppu : viimeinen;
    tila.AlvSarakkeenLoppu = alv ? alv->loppu : viimeinen;
}

QList<Sarakepaikka> tulostettavatSarakkeet(const Tulostustila &tila)
{
    QList<Sarakepaikka> paikat;
    // Starts one gap left of the margin because the loop adds the gap before every column. With
    // widths 2 and 3, the columns span margin + 0.03 to 2.03 and 2.28 to 5.28.
    double loppu = VasenMarginaali() - tila.SarakeVali + 0.03;
    for (int j = 1; j <= kSarakkeita; ++j) {
        const int k = tila.SarakeJarjestys[j];
        if (k < 0 || k >= kSarakkeita || tila.SarakeLeveys[k] <= 0)
            continue;
        Sarakepaikka p;
        p.sarake = k;
        p.alku = loppu + tila.SarakeVali;
        p.loppu = p.alku + tila.SarakeLeveys[k];
        loppu = p.loppu;
        paikat.append(p);
    }
    return paikat;
}

// The pointer leads into the caller's list and holds only while that list lives unchanged.
const Sarakepaikka *sarakkeenPaikka(const QList<Sarakepaikka> &paikat, int sarake)
{
    for (const Sarakepaikka &p : paikat)
        if (p.sarake == sarake)
            return &p;
    return nullptr;
}

QString rahaTeksti(double x)
{
    return VareZevYht2::pyoristettyTeksti(x, 2);
}

QString ryhmiteltyRahaTeksti(double x)
{
    return tuhannetErilleen(rahaTeksti(x));
}

QString rahaTeksti(double x, bool tuhaterotin)
{
    return tuhaterotin ? ryhmiteltyRahaTeksti(x) : rahaTeksti(x);
}

QString desimaaliTeksti(double x, int vahintaan, int enintaan)
{
    QString teksti = VareZevYht2::pyoristettyTeksti(x, enintaan);
    const qsizetype pilkku = teksti.indexOf(u',');
    if (pilkku < 0)
        return teksti;
    qsizetype loppu = teksti.size();
    // Zeros go only beyond the required decimals: "2,5000" with at least 2 becomes "2,50"; with 0,
    // "3,0000" becomes "3," and loses its comma below.
    while (loppu > pilkku + 1 + vahintaan && teksti.at(loppu - 1) == u'0')
        --loppu;
    teksti.truncate(loppu);
    if (teksti.endsWith(u','))
        teksti.chop(1);
    return teksti;
}

QString lukuTeksti(double x)
{
    return VareZevYht2::lukuTekstina(x);
}

}  // namespace LsTulosta
