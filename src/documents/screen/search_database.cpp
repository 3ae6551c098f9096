/*
 * Creates a search database under the first usable name, has the caller's function fill it, and
 * returns its path with the connection closed; also turns search text into a LIKE pattern.
 */
#include "documents/screen/search_database.h"

#include "foundation/data_root.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"

#include <QFile>
#include <QFileInfo>

namespace LsLaskunSyotto {

QString luoHakutietokanta(const std::function<void(platform::dao::Database &)> &tayta)
{
    const QString kansio = VareZevYhteinen::fe_TempHakemisto();
    QString polku = kansio + QStringLiteral("qa_hakutulo.tmp");
    for (int yritys = 0; yritys <= 20; ++yritys) {
        // Attempt 1 gives hakutu01.tmp, attempt 19 hakutu19.tmp, and attempt 20 wraps to
        // hakutu00.tmp.
        if (yritys > 0)
            polku = kansio + QStringLiteral("hakutu%1.tmp").arg(yritys % 20, 2, 10, QLatin1Char('0'));
        try {
            if (QFileInfo::exists(polku) && !QFile::remove(polku))
                continue;
            auto db = platform::dao::Database::create(polku);
            // A listed error raised in here also moves on to the next name, so the function may
            // run more than once, each time on a new database.
            tayta(db);
            db.Close();
            return polku;
        } catch (const platform::VbError &e) {
            // A path or file that cannot be used: the next name. Other errors go to the caller.
            if (e.number() != 75 && e.number() != 76 && e.number() != 70 && e.number() != 3044 &&
                e.number() != 3051 && e.number() != 3045 && e.number() != 3204 && e.number() != 3260)
                throw;
        }
    }
    throw platform::VbError(75, QStringLiteral("Hakutiedostoa ei voitu luoda kansioon ") + kansio);
}

QString likeTekstina(const QString &teksti)
{
    QString kuvio;
    for (const QChar c : teksti) {
        // "A#1" becomes "A[#]1"; bare, "#" would match any digit and "[" would open a character
        // class.
        if (c == u'[' || c == u'#')
            kuvio += QLatin1Char('[') + c + QLatin1Char(']');
        else
            kuvio += c;
    }
    return kuvio;
}

}  // namespace LsLaskunSyotto
