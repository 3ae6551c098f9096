/*
 * Tries a typed VAT rate on the row table itself before it is accepted, so that the table's own
 * conversion decides what counts as a number. The trial is always cancelled; only the text handed
 * back through teksti carries a change on to the caller.
 */
#include "invoice_entry/window/row_vat_rate_delegate.h"

#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "documents/screen/entry_screen.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RowSource.h"

namespace LsLaskunSyotto {

bool AlvKannanDelegaatti::tarkista(const Solumuokkaus &muokkaus, QString &teksti) const
{
    // The base class's check comes first, and its refusal ends the matter before the row is
    // touched.
    if (!TakaisinlaskettavanDelegaatti::tarkista(muokkaus, teksti))
        return false;
    // The row table's own conversion of the text decides, tried on the row and cancelled.
    platform::dao::Recordset &rs = ruutu.tuoterivit();
    bool numero = true;
    if (muokkaus.lahde && !muokkaus.uusiRivi) {
        muokkaus.lahde->setCurrentRow(muokkaus.rivi);
        rs.Edit();
        // Only the conversion error is passed over here; it turns numero false and leads to the
        // message below.
        numero = VareZevYht2::passOver({platform::dao::err::ConversionError}, [&] { rs.Fields["alv %"] = teksti; });
        rs.CancelUpdate();
    } else {
        rs.AddNew();
        try {
            rs.Fields["alv %"] = teksti;
        } catch (...) {
            // The half-begun new row is dropped before the error goes on, so numero can turn false
            // only for an existing row.
            rs.CancelUpdate();
            throw;
        }
        rs.CancelUpdate();
    }
    if (!numero) {
        const double luku = VareZevYht2::fe_yleisval(teksti);
        platform::forms::MsgBox(QStringLiteral("Syötit arvon, jota ei tunnistettu numeeriseksi:") + teksti +
                                QStringLiteral("\r\nMuunnetaan muotoon ") + VareZevYht2::lukuTekstina(luku));
        teksti = VareZevYht2::lukuTekstina(luku);
    }
    return true;
}

}  // namespace LsLaskunSyotto
