/*
 * Switches the shared state of a batch run on and off. The constructor stores the run's payment
 * term, keeps the row buffer file and raises the loop flag; paata undoes these. A run may call
 * paata itself before its closing reset, and otherwise the destructor does it.
 */
#include "orders/batch_loop.h"

#include "company/register_paths.h"
#include "foundation/number_text.h"
#include "documents/saving/save_document.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/row_order.h"
#include "documents/saving/save_database.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace Eraajo {

namespace {

QString ensimmainenMaksuehto()
{
    const QString kortisto = QmvAloitus::olemassaOlevaKortisto(QStringLiteral("ASIAKKAAT"));
    if (kortisto.isEmpty())
        return {};
    try {
        auto db = platform::dao::Database::open(kortisto);
        if (!db.TableDefs.Exists(QStringLiteral("Maksuehdot")))
            return {};
        auto rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 Teksti FROM Maksuehdot"), platform::dao::dbOpenSnapshot);
        return rs.Eof() ? QString() : VareZevYht2::arvonTeksti(rs.Fields[0].Value());
    } catch (const platform::VbError &) {
        return {};  // a register that cannot be read gives the reset's own term
    }
}

}  // namespace

Silmukka::Silmukka()
{
    LsGlobaalit::gSilmukanMaksuehto = ensimmainenMaksuehto();
    LsLaskunSyotto::pidaRiviPuskuri(LsLaskunSyotto::tuoteriviApuTietokanta());
    // Raised last: a constructor that throws gets no destructor call, so a flag raised earlier
    // would stay on.
    LsGlobaalit::gSilmukassa = true;
}

void Silmukka::paata()
{
    // The destructor comes here again after an early paata; the second call must not touch state
    // set since then.
    if (!m_kaynnissa)
        return;
    m_kaynnissa = false;
    LsGlobaalit::gSilmukassa = false;
    LsGlobaalit::gSilmukanMaksuehto.clear();
    LsLaskunSyotto::pidaRiviPuskuri(QString());
    // As for every document of the loop.
    LsLaskunSyotto::unohdaNumerotiedostot();
}

Silmukka::~Silmukka()
{
    paata();
}

}  // namespace Eraajo
