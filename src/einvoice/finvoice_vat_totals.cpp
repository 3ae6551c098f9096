/*
 * Computes an invoice's VAT per rate and code in two passes over the rows. The first groups the
 * rows by rate and scales the groups to the final total; the second splits each company rate by
 * VAT code and applies that rate's scaling to every code. rivinAlvKoodi decides the code of a row,
 * and the rounded taxes accumulate into the invoice's VAT total.
 */
#include "einvoice/finvoice_vat_totals.h"

#include "documents/document/finvoice_vat_markers.h"
#include "documents/document/vat_breakdown_scaling.h"

#include <cmath>

namespace FinvoiceYhteiset {

namespace {

// Rates are doubles, so they are matched within a small tolerance rather than by exact equality.
bool samaKanta(double a, double b) { return std::fabs(a - b) < 1e-9; }

}  // namespace

QString rivinAlvKoodi(const QString &nimike, const QString &laskunKoodi)
{
    if (!nimike.contains(QLatin1String("finv.")))
        return laskunKoodi.isEmpty() ? QStringLiteral("S") : laskunKoodi;
    for (const QString &koodi : vatKoodit()) {
        // The blank after the code is part of the match; without it, a code that begins a longer
        // one would match the longer one's marker.
        if (nimike.contains(QStringLiteral("finv.") + koodi + u' '))
            return koodi;
    }
    return {};
}

Alvlaskelma laskeAlv(const QList<AlvinRivi> &rivit, const QList<double> &kannat, const QString &laskunKoodi,
                     double loppusumma)
{
    // The proportioned breakdown: rows with a gross amount grouped by rate, scaled to Loppusumma
    // over the gross sum of all rows.
    QList<ALV::AlvRivi> erittely;
    double rivienSumma = 0;
    for (const AlvinRivi &r : rivit) {
        rivienSumma += r.brutto;
        if (std::fabs(r.brutto) <= 0.001)
            continue;
        auto it = std::find_if(erittely.begin(), erittely.end(),
                               [&](const ALV::AlvRivi &e) { return samaKanta(e.alvPros, r.alvPros); });
        if (it == erittely.end())
            it = erittely.insert(erittely.end(), ALV::AlvRivi{r.alvPros, 0, 0, 0});
        it->peruste += r.netto;
        it->vero += r.alv;
        it->verollinen += r.brutto;
    }
    ALV::skaalaaLasku(erittely, loppusumma, rivienSumma);

    Alvlaskelma tulos;
    const QStringList koodit = vatKoodit();
    for (const double kanta : kannat) {
        const auto e = std::find_if(erittely.cbegin(), erittely.cend(),
                                    [&](const ALV::AlvRivi &x) { return samaKanta(x.alvPros, kanta); });
        if (e == erittely.cend())
            continue;
        KannanOsuudet k{kanta, e->verollinen, {}};
        for (const QString &koodi : koodit)
            k.koodit << KoodinOsuus{koodi, 0, 0, {}, {}};
        double netto = 0;
        for (const AlvinRivi &r : rivit) {
            if (!samaKanta(r.alvPros, kanta))
                continue;
            // Added before the code is looked up, so rows with an unknown marker still count in
            // the rate's net sum and in the ratio below, though in no code.
            netto += r.netto;
            const qsizetype i = koodit.indexOf(rivinAlvKoodi(r.nimike, laskunKoodi));
            if (i < 0)
                continue;
            k.koodit[i].netto += r.netto;
            k.koodit[i].vero += r.alv;
        }
        // If a rate's rows have a net sum of 150 and the scaled net is 75, the ratio is 0.5 and a
        // code with 50 net gets 25. The same ratio scales the tax. A net sum of zero gives ratio 0
        // instead of a division by zero.
        const double suhde = netto == 0 ? 0 : e->peruste / netto;
        for (KoodinOsuus &o : k.koodit) {
            o.peruste = VareZevYht2::Raha::luvusta(suhde * o.netto);
            o.maara = VareZevYht2::Raha::luvusta(suhde * o.vero);
            // The rounded tax is summed, not the raw one: two codes with 10.004 each make 20.00,
            // as their lines show, not 20.01.
            tulos.vero += o.maara;
        }
        tulos.kannat << k;
    }
    return tulos;
}

}  // namespace FinvoiceYhteiset
