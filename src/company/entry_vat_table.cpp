/*
 * Holds one data control for the whole run and binds it, at each call of sidoAlvTaulu(), to the
 * VAT table of the company folder then in use.
 */
#include "company/entry_vat_table.h"

#include "foundation/session_globals.h"
#include "company/vat_rates.h"

namespace LsLaskunSyotto {

Datakontrolli &datALV()
{
    static Datakontrolli kontrolli;
    return kontrolli;
}

void sidoAlvTaulu()
{
    Datakontrolli &dat = datALV();
    alvkannat::avaaAlvTietokanta(QmvAloitus::gTyoHakemisto).Close();  // the file and table when missing
    dat.DatabaseName = alvkannat::alvTietokannanPolku(QmvAloitus::gTyoHakemisto);
    dat.RecordSource = QStringLiteral("AlvTilit");
    dat.Refresh();
    // An empty table has no row to move to, so both moves are skipped.
    if (!dat.Recordset.Eof()) {
        dat.Recordset.MoveLast();
        dat.Recordset.MoveFirst();
    }
}

void suljeAlvTaulu()
{
    datALV().sulje();
}

}  // namespace LsLaskunSyotto
