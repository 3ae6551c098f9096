#include "documents/stored/stored_document_lists.h"

#include "foundation/session_globals.h"
#include "invoice_entry/dialogs/frmPoistaLasku.h"
#include "invoice_entry/dialogs/frmVanhatLaskut.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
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
        forms::setMousePointer(forms::vbDefault);
        throw;
    }
    forms::setMousePointer(forms::vbDefault);
    if (!lista.isOpen() || lista.RecordCount() == 0) {
        forms::MsgBox(eiMitaan, forms::vbExclamation);
        return false;
    }
    return true;
}

namespace {

template <class Ikkuna>
void naytaLista(platform::dao::Recordset &lista)
{
    if (!lueOtsikkolista(lista, QStringLiteral("Laskuotsikot"), QStringLiteral("Ei vanhoja laskuja")))
        return;
    Ikkuna ikkuna;
    forms::showModal(ikkuna);
}

}  // namespace

void AvaaVanhaLaskuIkkunaan()
{
    naytaLista<frmVanhatLaskut>(gAvattavatRs);
}

void PoistaVanhaLaskuIkkunasta()
{
    naytaLista<frmPoistaLasku>(gPoistettavatRs);
}

}  // namespace LsLaskunSyotto
