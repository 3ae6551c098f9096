/*
 * Prints address labels from a register's rows: picks the field positions by work phase and passes
 * them with the rows to TulostaTarratKysyen, inside an error trap.
 */
#include "registers/register_labels.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "reports/label_destination.h"

namespace RsTiedosto {

void TulostaOsoitetarrat(platform::dao::Recordset rs)
{
    VareZevYht2::trap({5120, QStringLiteral("RsTiedosto"), QStringLiteral("TulostaOsoitetarrat")}, {}, [&] {
        // The work phase decides here, not gKortistonLaji.
        const KoRsTulosta::Tarrakentat kentat = QmvAloitus::gTyoVaihe == QLatin1String("tk")
                                                    ? KoRsTulosta::Tarrakentat{0, 2, 0, 6, -1}
                                                    : KoRsTulosta::Tarrakentat{0, 0, 1, 2, 3};
        KoRsTulosta::TulostaTarratKysyen(rs, kentat);
    });
}

}  // namespace RsTiedosto
