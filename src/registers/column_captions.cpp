/*
 * Works out the caption and tip of a register column and puts both on a grid. The overloads
 * without asiakkaat look at gKortistonLaji at each call and pass the answer on, so the rules stand
 * once, in the overloads that take the flag. An empty caption doubles as the sign for a column not
 * to be shown, and otsikoiRuudukko acts on it.
 */
#include "registers/column_captions.h"

#include "company/einvoice_address_field.h"
#include "foundation/numbers_money.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/whole_texts.h"
#include "registers/register_globals.h"

namespace KoTiedosto {

namespace {

bool asiakasrekisteri()
{
    return KoAstuote::gKortistonLaji == QLatin1String("asiakas");
}

}  // namespace

QString sarakkeenOtsikko(int sarake, const QString &kentta)
{
    return sarakkeenOtsikko(sarake, kentta, asiakasrekisteri());
}

QString sarakkeenOtsikko(int sarake, const QString &kentta, bool asiakkaat)
{
    // Tested before the column 25 rule, so this field keeps its caption at any index.
    if (asiakkaat && kentta == KoVerkkolaskukentta::kentta())
        return KoVerkkolaskukentta::otsikko();
    // Column 25 of a customer register once held the e-invoice address; nothing reads it now, and a
    // second "Verkkolaskuosoite" beside the real one would mislead.
    if (asiakkaat && sarake == 25 && kentta == QLatin1String("Verkkolaskuosoite"))
        return {};
    // Only the last two letters go, in either case: "Ostanut mk" becomes "Ostanut " and the
    // currency unit. Column 0 keeps its name.
    if (sarake > 0 && kentta.toLower().endsWith(QLatin1String("mk")))
        return kentta.left(kentta.size() - 2) + VareZevYht2::fe_Rahayksikko();
    return kentta;
}

QString sarakkeenVihje(const QString &kentta)
{
    return sarakkeenVihje(kentta, asiakasrekisteri());
}

QString sarakkeenVihje(const QString &kentta, bool asiakkaat)
{
    return asiakkaat && kentta == KoVerkkolaskukentta::kentta() ? KoVerkkolaskukentta::vihje() : QString();
}

void otsikoiRuudukko(platform::forms::DataGrid &ruudukko, bool asiakkaat)
{
    for (int i = 0; i < ruudukko.ColumnCount(); ++i) {
        const QString kentta = ruudukko.Columns(i).DataField();
        const QString otsikko = sarakkeenOtsikko(i, kentta, asiakkaat);
        ruudukko.Columns(i).setCaption(otsikko);
        ruudukko.Columns(i).setToolTip(sarakkeenVihje(kentta, asiakkaat));
        // The loop only hides columns; it does not make one visible again when it gets a caption.
        if (otsikko.isEmpty())
            ruudukko.Columns(i).setVisible(false);
    }
}

void otsikoiRuudukko(platform::forms::DataGrid &ruudukko)
{
    otsikoiRuudukko(ruudukko, asiakasrekisteri());
}

void levennaOtsikoille(platform::forms::DataGrid &ruudukko)
{
    platform::forms::widenColumnsToCaptions(ruudukko);
}

}  // namespace KoTiedosto
