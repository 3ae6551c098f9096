/*
 * Asks the open invoicing database for its greatest numeric invoice number and returns it as text;
 * an error goes to the trap, whose fallback is an empty string.
 */
#include "documents/saving/largest_invoice_number.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "documents/saving/save_connection.h"
#include "platform/dao/Database.h"

namespace LsTiedosto {

QString SuurinLaskunnumero()
{
    const QString routine = QStringLiteral("SuurinLaskunnumero, paikka ");
    return VareZevYht2::trap({5009, QStringLiteral("LsTiedosto"), routine + u'1'}, {}, QString(), [&](VareZevYht2::Paikka &p) {
        // The save's kept connection: a new document asks this between saves.
        auto db = LsLaskunSyotto::tallennuksenLukuyhteys(QmvAloitus::gLaskutustietokanta);
        p.routine = routine + u'2';
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Max(Val([Laskunnumero])) AS Suurin FROM Laskuotsikot "
                                                  "WHERE Right([Laskunnumero],1) <> 'K'"),
                                   platform::dao::dbOpenSnapshot);
        p.routine = routine + u'5';
        QString tulos = QStringLiteral("0");
        if (!rs.Eof()) {
            const QVariant v = rs.Fields[0];
            // Max over no matching rows still gives one row, holding Null, so an empty table ends
            // here with "" and not with the initial 0. Format 'f' without decimals keeps plain
            // digits: 1000000 would be 1e+06 in the default format.
            tulos = v.isValid() ? QString::number(v.toDouble(), 'f', 0) : QString();
        }
        rs.Close();
        p.routine = routine + u'8';
        return tulos;
    });
}

}  // namespace LsTiedosto
