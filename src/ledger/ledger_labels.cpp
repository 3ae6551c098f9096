/*
 * Reads the reminded customers in one grouped query on a read-only connection and hands the open
 * recordset to TulostaTarratKysyen for printing. When no row matches, a message ends the routine
 * before that call.
 */
#include "ledger/ledger_labels.h"

#include "company/ledger_globals.h"
#include "company/ledger_settings.h"
#include "foundation/error_reporter.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "report_engine/print_globals.h"
#include "reports/label_destination.h"

namespace KoRsTulosta {

void PostitustarratMaksumuistutuksenSaaneille()
{
    VareZevYht2::trap({3165, QStringLiteral("KoRsTulosta"), QStringLiteral("PostitustarratMaksumuistutuksenSaaneille")}, {}, [&] {
        VareZevYht2::gPeruttu = false;
        // Positions in the SELECT below, customer number first and Paikka last; a change of the
        // column order there must be made here too.
        const Tarrakentat kentat = {0, 1, 2, 3, 4};
        const QString kasittelypaiva = RsTiedosto::RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ"));
        auto db = platform::dao::Database::open(RsYleiset::gReskontranTietokanta, platform::dao::OpenMode::ReadOnly);
        // Grouping gives one row per customer number however many invoices were reminded; Max
        // picks one text for each column independently.
        auto rs = db.OpenRecordset(
            QStringLiteral("SELECT Asiakasnumero, Max([Asiakkaan nimi]) AS Nimi, Max([Asiakkaan lisänimi]) AS Lisänimi, "
                           "Max([Asiakkaan osoite]) AS Osoite, Max([Asiakkaan paikka]) AS Paikka FROM Reskontra "
                           "WHERE Karhupäivä = ? GROUP BY Asiakasnumero ORDER BY Max([Asiakkaan nimi])"),
            platform::dao::dbOpenSnapshot, {kasittelypaiva});
        if (rs.RecordCount() <= 0) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            platform::forms::MsgBox(QStringLiteral("Ei tulostettavaa"));
            return;
        }
        TulostaTarratKysyen(rs, kentat);
    });
}

}  // namespace KoRsTulosta
