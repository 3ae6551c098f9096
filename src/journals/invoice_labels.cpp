/*
 * Runs one read-only query over the ledger for the selected rows and hands the open recordset to
 * the label printer, with the shared gPeruttu flag telling the caller whether the user backed out.
 */
#include "journals/invoice_labels.h"

#include "foundation/error_reporter.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "report_engine/print_globals.h"
#include "reports/label_destination.h"

namespace LsTulosta {

void TulostaPostitustarrat(const Listavalinta &valinta)
{
    // Cleared first, so that a flag left by an earlier run is not taken for a cancel of this one.
    VareZevYht2::gPeruttu = false;
    QVariantList arvot;
    const QString ehto = valinnanEhto(valinta, QStringLiteral("[Laskun pvm]"), arvot);
    auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta, platform::dao::OpenMode::ReadOnly);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Asiakkaan nimi], [Asiakkaan lisänimi], [Asiakkaan osoite], "
                                              "[Asiakkaan paikka] FROM Reskontra")
                                   + (ehto.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ehto),
                               platform::dao::dbOpenSnapshot, arvot);
    if (rs.Eof()) {
        platform::forms::setMousePointer(platform::forms::vbDefault);
        platform::forms::MsgBox(QStringLiteral("Ei tulostettavaa"));
        return;
    }
    // The last four numbers are positions in the SELECT above, 0 the name to 3 the post office, so
    // its field order must not change alone.
    if (!KoRsTulosta::TulostaTarratKysyen(rs, KoRsTulosta::Tarrakentat{0, 0, 1, 2, 3}))
        VareZevYht2::gPeruttu = true;
}

}  // namespace LsTulosta
