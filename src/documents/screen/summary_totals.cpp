/*
 * Adds up six columns of the product rows, shows them in the panels, and derives the invoice
 * discount, rounding and final total from the gross sum. The steps pass values through the screen:
 * the summary reads the gross total back from its panel and the discount from the grid, so the
 * panels must be filled first.
 */
#include "documents/screen/summary_totals.h"

#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "documents/document/arithmetic_globals.h"
#include "documents/screen/cash_discount.h"
#include "documents/screen/entry_globals.h"
#include "documents/document/entry_rounding.h"
#include "documents/document/entry_settings.h"
#include "documents/document/entry_trap.h"
#include "documents/screen/row_arithmetic.h"
#include "platform/dao/Recordset.h"

namespace LsLaskunSyotto {

namespace {

QString arvonTeksti(const QVariant &arvo) { return VareZevYht2::arvonTeksti(arvo); }

}  // namespace

Sarakesummat laskeSarakesummat(platform::dao::Recordset &rivit, bool eraAjo)
{
    // The order here fixes the meaning of summa[0] to summa[5] below; the two must be changed
    // together.
    static const int sarakkeet[6] = {sarMaara, sarYhteensa, sarAleMk, sarNettoMk, sarAlvMk, sarBruttoMk};
    double summa[6] = {0, 0, 0, 0, 0, 0};
    // The grid keeps its current row unless a batch run is going on.
    platform::dao::Recordset klooni = eraAjo ? platform::dao::Recordset() : rivit.Clone();
    platform::dao::Recordset &kuljettava = eraAjo ? rivit : klooni;
    if (kuljettava.RecordCount() > 0) {
        kuljettava.MoveFirst();
        while (!kuljettava.Eof()) {
            for (int i = 0; i < 6; ++i)
                summa[i] += VareZevYhteinen::fe_NumeroArvo(kuljettava.Fields[sarakkeet[i]].Value());
            kuljettava.MoveNext();
        }
    }
    Sarakesummat s;
    s.maara = VareZevYht2::lukuTekstina(summa[0]);
    s.yhteensa = rahaTekstina(summa[1]);
    s.ale = rahaTekstina(summa[2]);
    s.netto = rahaTekstina(summa[3]);
    s.alv = rahaTekstina(summa[4]);
    s.brutto = rahaTekstina(summa[5]);
    return s;
}

void LaskeSummat(Laskuruutu &ruutu)
{
    laskentaTrap(paikka(5017, "LaskeSummat"), [&] {
        // The panels are filled before the summary is computed, because LaskeLoppusummat takes its
        // gross total from the panel.
        ruutu.naytaSarakesummat(laskeSarakesummat(ruutu.tuoterivit(), ruutu.eraAjo()));
        LaskeLoppusummat(ruutu, true);
    });
}

void LaskeLoppusummat(Laskuruutu &ruutu, bool prosenttiAnnettu)
{
    laskentaTrap(paikka(5014, "LaskeLoppusummat"), [&] {
        const double summa = KaksDes(LsGlobaalit::yleisVal(ruutu.loppusummaPaneeli()));
        double pros = 0;
        double ale = 0;
        if (prosenttiAnnettu) {
            pros = LsGlobaalit::yleisVal(arvonTeksti(ruutu.summat(1)));
            ale = KaksDes(summa * pros / 100);
        } else {
            ale = LsGlobaalit::yleisVal(arvonTeksti(ruutu.summat(2)));
            // The reverse of the branch above: 50 off 1000 gives 5 %, as 5 % of 1000 gives 50. A
            // total of 0 gives 0 % instead of a division by zero.
            pros = summa != 0 ? 100 * ale / summa : 0;
        }
        const double alennettu = summa - ale;

        const QString asetus = pyoristysasetus(LsGlobaalit::gNykyinenVaihe);
        double loppusumma = alennettu;
        // A setting beginning with "e" leaves the total unrounded, "5" uses ViisiSenttia, and any
        // other value, an empty one included, uses YksDes.
        if (!asetus.startsWith(u'e'))
            loppusumma = asetus == QLatin1String("5") ? ViisiSenttia(alennettu) : YksDes(alennettu);
        // Signed, so discounted total plus rounding equals the final total: 12.43 rounded to 12.45
        // gives 0.02, and rounded to 12.40 gives -0.03.
        const double pyoristys = loppusumma - alennettu;

        // The global takes the per cent as calculated, while the grid gets it as formatted text.
        LsGlobaalit::gLaskunAleProsentti = pros;
        ruutu.asetaSummat(0, rahaTekstina(summa));
        ruutu.asetaSummat(1, prosenttiTekstina(pros));
        ruutu.asetaSummat(2, rahaTekstina(ale));
        ruutu.asetaSummat(3, rahaTekstina(alennettu));
        ruutu.asetaSummat(4, rahaTekstina(pyoristys));
        ruutu.asetaSummat(5, rahaTekstina(loppusumma));
        ruutu.paivitaSummat();
        // Runs after all six grid rows and the global are set, so the cash discount never meets a
        // half-updated summary.
        LaskeKassaAle(ruutu);
        ruutu.paivitaOts1();
    });
}

void LaskeSummat()
{
    if (Laskuruutu *ruutu = laskuruutu())
        LaskeSummat(*ruutu);
}

void LaskeLoppusummat(bool prosenttiAnnettu)
{
    if (Laskuruutu *ruutu = laskuruutu())
        LaskeLoppusummat(*ruutu, prosenttiAnnettu);
}

}  // namespace LsLaskunSyotto
