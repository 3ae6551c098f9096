/*
 * Works out the next number for two kinds of document through one helper, to which each public
 * function passes its own table, settings file, key and error position. The result is only
 * computed, not reserved: nothing here stores it, so two calls with no save in between give the
 * same number.
 */
#include "orders/free_order_numbers.h"

#include "company/globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/settings_files.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetFunctions.h"
#include "platform/dao/TableDefs.h"

namespace {

QString vapaaTunniste(const char *taulu, const char *asetustiedosto, const char *avain, int paikka,
                      const char *moduuli, const char *rutiini)
{
    return VareZevYht2::trap({paikka, QString::fromLatin1(moduuli), QString::fromLatin1(rutiini)}, {}, QString(), [&] {
        auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta);
        if (!db.TableDefs.Exists(QString::fromLatin1(taulu)))
            return QStringLiteral("1");
        // Joining with '' turns a Null id into empty text, and Val makes the comparison numeric:
        // as text, "9" would rank above "10".
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Max(Val('' & [Laskuntunniste])) AS Suurin FROM [") +
                                       QString::fromLatin1(taulu) + QStringLiteral("]"),
                                   platform::dao::dbOpenSnapshot);
        double suurin = rs.Eof() ? 0 : rs.Fields["Suurin"].Value().toDouble();
        rs.Close();
        db.Close();
        const QString kaytetty = VareZevYht2::fe_LueAsetus(
            VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QString::fromLatin1(asetustiedosto)), QString(),
            QString::fromUtf8(avain));
        // The kept number wins when it is higher, for example after the newest document was
        // deleted: stored 120 and kept 125 give 126.
        suurin = qMax(suurin, platform::dao::jet::detail::vbVal(kaytetty));
        return QString::number(qint64(suurin) + 1);
    });
}

}  // namespace

namespace Tilaus {

QString VapaaTilauksenLaskuntunniste()
{
    return vapaaTunniste("Tilausotsikot", "tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO", 11001, "Tilaus",
                         "VapaaTilauksenLaskuntunniste");
}

}  // namespace Tilaus

namespace Lahete {

QString VapaaLahetteenLaskuntunniste()
{
    return vapaaTunniste("Laheteotsikot", "lahete.oma", "SUURIN KÄYTETTY LÄHETENUMERO", 11002, "Lahete",
                         "VapaaLahetteenLaskuntunniste");
}

}  // namespace Lahete
