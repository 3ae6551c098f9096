#include "invoice_entry/window/row_product_number_delegate.h"

#include "foundation/number_text.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/entry_calculation_hooks.h"
#include "documents/screen/entry_screen.h"
#include "invoice_entry/window/frmLasku.h"
#include "documents/screen/product_rows.h"
#include "documents/screen/row_arithmetic.h"
#include "documents/screen/vat_row_accounts.h"
#include "platform/core/VbError.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"
#include "platform/shell/casepaths.h"
#include "platform/text/read_once.h"
#include "documents/screen/register_windows.h"

using platform::dao::Recordset;

namespace LsLaskunSyotto {

namespace {

QString tuotenumeroRivilla(const Recordset &rivit)
{
    return VareZevYht2::arvonTeksti(rivit.Fields["Tuotenumero"].Value());
}

}  // namespace

int TuotenumeronDelegaatti::paivitetty(const Solupaivitys &p) const
{
    // The settings files the row's look-ups and arithmetic ask many times are read once per Enter,
    // and the company folder is listed once: the listing tells which of them are there.
    platform::text::ReadOnceScope asetuksetKerran;
    platform::shell::ListingScope kansioKerran{platform::shell::ListingScope::ExactNames::FromListing};
    Recordset &rs = ruutu.tuoterivit();
    platform::dao::WriteGroup kirjoitukset(rs);
    p.askel("5");
    const QString numero = tuotenumeroRivilla(rs);
    AsiakaskohtainenTuotekortistoKayttoon(numero);
    Recordset &tuotteet = LsLaskunSyotto::datTuote().Recordset;
    bool viivakoodilla = false, viivakoodiKaytossa = false;
    bool loytyi = false;
    std::optional<LuettuTiliointikoodi> tiliointikoodi;
    if (!numero.isEmpty()) {
        // The find and the account code of the number the row will hold read the register under
        // one lock; the account's look-up below takes the code when it asks the same.
        platform::dao::ReadHold yhdessa;
        try {
            if (tuotteet.isOpen())
                tuotteet.database().holdRead(yhdessa);
        } catch (const platform::VbError &) {
            // The reads then lock as they would alone.
        }
        loytyi = etsiTuoteNumerolla(tuotteet, numero, viivakoodilla, viivakoodiKaytossa);
        const QString rivinNumero = loytyi && viivakoodilla ? tuotenumeroRivilla(tuotteet) : numero;
        if (rivinNumero != p.vanhaNumero)
            tiliointikoodi = lueTuotteenTiliointikoodi(rivinNumero);
    }
    const bool alvNolla = ruutu.asiakkaanAlvNolla();
    if (loytyi) {
        p.askel("10");
        const QVariant myyntihinta = tuotteet.Fields["Myyntihinta"].Value();
        const double hinta = AsiakasryhmanAhinta();
        const bool hinnaton = !myyntihinta.isValid() && hinta == 0;
        const Rivikentat kentat =
            tuotteenRivikentat(tuotteet, alvNolla, hinnaton ? QVariant() : QVariant(hinta), viivakoodilla);
        {
            platform::dao::RowWrite kirjoitus(rs);
            rs.Edit();
            kentatRiviin(rs, kentat);
            rs.Update();
            kirjoitus.commit();
        }
        if (!hinnaton)
            kutsuTuoterivinLaskenta(0);
        ruutu.tuoteriviMuuttui();
    } else if (viivakoodiKaytossa || numero.isEmpty()) {
        p.askel("20");
        if (!numero.isEmpty())
            LsAloitus::Piippaa();
        kutsuTuoterivinLaskenta(0);
    }
    if (!loytyi && !numero.isEmpty())
        Kenttaviesti(QStringLiteral("Tuotenumeroa %1 ei löydy.").arg(numero), Viestikohta::Tuoterivi);
    p.askel("30");
    if (tuotenumeroRivilla(rs) != p.vanhaNumero) {
        KpTiliksiTuotteenTiliointikoodi(ruutu, tuotenumeroRivilla(rs), alvNolla, tiliointikoodi);
        if (alvNolla) {
            // The account of the 0 % rate ("" when the VAT table has none).
            const QString tili = KannanOletustili(0);
            platform::dao::RowWrite kirjoitus(rs);
            rs.Edit();
            rs.Fields["kp-tili"] = tili;
            rs.Update();
            kirjoitus.commit();
        }
        ruutu.tuoteriviMuuttui();
    }
    p.askel("40");
    kirjoitukset.commit();
    return loytyi ? sarMaara : sarNimike;
}

}  // namespace LsLaskunSyotto
