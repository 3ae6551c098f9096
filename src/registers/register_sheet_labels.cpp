/*
 * Prints the register's labels on sheets, once the print start has been accepted. The rows come
 * from the subset when gTarrojenLahde is "frmRajattu" and from the whole register for any other
 * value, an empty one included. The caller therefore sets that variable first.
 */
#include "registers/register_sheet_labels.h"

#include "foundation/error_reporter.h"
#include "platform/forms/screen.h"
#include "registers/register_globals.h"
#include "registers/register_tools.h"
#include "reports/address_labels.h"
#include "report_engine/print_start.h"

namespace KoRsTulosta {

platform::dao::Recordset tarrojenRivit()
{
    if (gTarrojenLahde == QLatin1String("frmRajattu"))
        return KoAstuote::rajatutRivit();
    // A DAO clone has its own current row, so printing does not move the register's.
    return KoAstuote::gKortistonTietueet.Clone();
}

void AkTarrat(int rinnakkain, int allekkain)
{
    VareZevYht2::trap({3164, QStringLiteral("KoRsTulosta"), QStringLiteral("AkTarrat")}, {}, [&] {
        try {
            if (!VareZevYht2::fe_AloitaTulostus())
                return;
            platform::forms::setMousePointer(platform::forms::vbHourglass);
            platform::dao::Recordset rs = tarrojenRivit();
            TarratPaperille(rs, rinnakkain, allekkain, {0, 0, 1, 2, 3});
            platform::forms::setMousePointer(platform::forms::vbDefault);
        } catch (...) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
}

}  // namespace KoRsTulosta
