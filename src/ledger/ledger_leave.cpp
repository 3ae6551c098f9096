/*
 * Leaves the program through Kehys::Lopeta, run inside trap so that errors are handled there.
 */
#include "ledger/ledger_leave.h"

#include "company/frame.h"
#include "foundation/error_reporter.h"

namespace RsYleiset {

void rsLopeta()
{
    VareZevYht2::trap({0, QStringLiteral("RsYleiset"), QStringLiteral("rsLopeta")}, {}, [] { Kehys::Lopeta(); });
}

}  // namespace RsYleiset
