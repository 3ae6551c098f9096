/*
 * Reads whole stored header rows as snapshots for the pickers; lueOtsikkolista() wraps that read
 * in the hourglass and turns an empty outcome into a message and false.
 */
#include "documents/stored/stored_document_lists.h"

#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

namespace LsLaskunSyotto {

namespace forms = platform::forms;

platform::dao::Recordset vanhatLaskuotsikot()
{
    return tallennetutOtsikot(QStringLiteral("Laskuotsikot"));
}

platform::dao::Recordset tallennetutOtsikot(const QString &taulu)
{
    auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta);
    if (!db.TableDefs.Exists(taulu))
        return {};
    // Val compares the identifiers as numbers, so 10 comes before 9; as text, 9 would lead.
    return db.OpenRecordset(QStringLiteral("SELECT * FROM [") + taulu + QStringLiteral("] ORDER BY Val([Laskuntunniste]) DESC"),
                            platform::dao::dbOpenSnapshot);
}

bool lueOtsikkolista(platform::dao::Recordset &lista, const QString &taulu, const QString &eiMitaan)
{
    forms::setMousePointer(forms::vbHourglass);
    try {
        lista = tallennetutOtsikot(taulu);
        forms::DoEvents();
    } catch (...) {
        // The pointer is put back on failure too, before the error goes on to the caller.
        forms::setMousePointer(forms::vbDefault);
        throw;
    }
    forms::setMousePointer(forms::vbDefault);
    // A missing table gives a closed recordset, so isOpen() is tested before RecordCount().
    if (!lista.isOpen() || lista.RecordCount() == 0) {
        forms::MsgBox(eiMitaan, forms::vbExclamation);
        return false;
    }
    return true;
}

}  // namespace LsLaskunSyotto
