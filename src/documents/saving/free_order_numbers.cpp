/*
 * Gives orders and delivery notes their numbers through two shared helpers, called for each series
 * with its own table, settings file and marker prefix. vapaaTunniste proposes one past the largest
 * number used and does not look at markers; vapaaNumero starts from a requested number, fills gaps
 * and respects the markers of saves in progress. Errors end in trap, which reports them and
 * returns the empty value given to it.
 */
#include "documents/saving/free_order_numbers.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/settings_files.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetFunctions.h"
#include "platform/dao/TableDefs.h"
#include "documents/saving/free_numbers.h"
#include "documents/saving/save_connection.h"
#include "platform/forms/screen.h"

#include <QSet>
#include <cmath>

namespace {

// With 57 the largest stored id and "60" in the settings file the result is "61", so a number
// noted there is not given again even if no document holds it. Without the table the answer is "1"
// and the settings file is not read.
QString vapaaTunniste(const char *taulu, const char *asetustiedosto, const char *avain, int paikka,
                      const char *moduuli, const char *rutiini)
{
    return VareZevYht2::trap({paikka, QString::fromLatin1(moduuli), QString::fromLatin1(rutiini)}, {}, QString(), [&] {
        auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta);
        if (!db.TableDefs.Exists(QString::fromLatin1(taulu)))
            return QStringLiteral("1");
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Max(Val('' & [Laskuntunniste])) AS Suurin FROM [") +
                                       QString::fromLatin1(taulu) + QStringLiteral("]"),
                                   platform::dao::dbOpenSnapshot);
        // Max over a table without rows still yields one row holding Null, which reads as 0 and
        // leads to number 1 unless the settings file has more.
        double suurin = rs.Eof() ? 0 : rs.Fields["Suurin"].Value().toDouble();
        rs.Close();
        db.Close();
        // The key is taken as UTF-8 since it contains Ä; the names passed as Latin-1 are plain
        // ASCII.
        const QString kaytetty = VareZevYht2::fe_LueAsetus(
            VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QString::fromLatin1(asetustiedosto)), QString(),
            QString::fromUtf8(avain));
        suurin = qMax(suurin, platform::dao::jet::detail::vbVal(kaytetty));
        return QString::number(qint64(suurin) + 1);
    });
}

// The leading number of the text as a whole number, a half going to the even neighbour.
qint64 kokonaisena(const QString &teksti)
{
    return qint64(std::nearbyint(platform::dao::jet::detail::vbVal(teksti)));
}

// A text without a number searches from 0, so 0 can be a proper answer and failure needs nullopt.
std::optional<qint64> vapaaNumero(const char *taulu, const QString &etuliite, const QString &pyydetty,
                                  const QString &omaMerkki, int paikka, const char *moduuli, const char *rutiini)
{
    return VareZevYht2::trap(
        {paikka, QString::fromLatin1(moduuli), QString::fromLatin1(rutiini)}, {}, std::optional<qint64>(), [&] {
            try {
                qint64 n = kokonaisena(pyydetty);
                QSet<qint64> tallennetut;
                auto db = LsLaskunSyotto::tallennuksenLukuyhteys(QmvAloitus::gLaskutustietokanta);
                if (db.TableDefs.Exists(QString::fromLatin1(taulu))) {
                    // The bound lies half below n because kokonaisena rounds: with n = 8 a stored
                    // "7.5" becomes 8 and blocks it, though its Val is below 8.
                    auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste FROM [") + QString::fromLatin1(taulu) +
                                                   QStringLiteral("] WHERE Val('' & [Laskuntunniste]) >= ?"),
                                               platform::dao::dbOpenSnapshot, {double(n) - 0.5});
                    for (; !rs.Eof(); rs.MoveNext())
                        tallennetut.insert(kokonaisena(rs.Fields[0].Value().toString()));
                }
                // Request "12A" with 12 and 13 stored and a marker "14": the set moves n to 14,
                // the marker to 15, which is returned if nothing holds it. The stored ids are read
                // once, the markers again in each round.
                for (;;) {
                    while (tallennetut.contains(n))
                        ++n;
                    bool merkitty = false;
                    for (const QString &numero : LsLaskunSyotto::tallennusmerkkienNumerot(omaMerkki, etuliite))
                        merkitty = merkitty || kokonaisena(numero) == n;
                    if (!merkitty)
                        return std::optional<qint64>(n);
                    ++n;
                }
            } catch (...) {
                platform::forms::setMousePointer(platform::forms::vbDefault);
                throw;
            }
        });
}

}  // namespace

namespace Tilaus {

QString VapaaTilauksenLaskuntunniste()
{
    return vapaaTunniste("Tilausotsikot", "tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO", 11001, "Tilaus",
                         "VapaaTilauksenLaskuntunniste");
}

std::optional<qint64> VerkossakinVapaaTilausnumero(const QString &pyydetty, const QString &omaMerkki)
{
    return vapaaNumero("Tilausotsikot", kTilausmerkit, pyydetty, omaMerkki, 11003, "Tilaus",
                       "VerkossakinVapaaTilausnumero");
}

}  // namespace Tilaus

namespace Lahete {

QString VapaaLahetteenLaskuntunniste()
{
    return vapaaTunniste("Laheteotsikot", "lahete.oma", "SUURIN KÄYTETTY LÄHETENUMERO", 11002, "Lahete",
                         "VapaaLahetteenLaskuntunniste");
}

std::optional<qint64> VerkossakinVapaaLahetenumero(const QString &pyydetty, const QString &omaMerkki)
{
    return vapaaNumero("Laheteotsikot", kLahetemerkit, pyydetty, omaMerkki, 11004, "Lahete",
                       "VerkossakinVapaaLahetenumero");
}

}  // namespace Lahete
