/*
 * Hands out payment voucher numbers from two sources: a counter in a text file and the numbers
 * already on Reskontra rows. VapaaSuorTosno looks at the counter alone, so its result is a
 * proposal, which kirjattavaSuorTosno settles against the rows through a SuorTosnoSarja. The
 * series keeps its position in memory; the file changes when kirjoitaSuorTosno is called.
 */
#include "ledger/ledger_vouchers.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/number_text.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/text/filelock.h"
#include "platform/text/textfiles.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace RsYleiset {

const QString kVirheellinenSuorTosno =
    QStringLiteral("Suorituksen tositenumeron pitää olla kokonaisluku (esimerkiksi 58).");

namespace {

QString tositetiedosto() { return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("suortosn.oma")); }

// The number of the file's first line; 0 when the file is missing, unreadable or holds none.
qint64 tiedostonNumero()
{
    const QString rivi = VareZevYht2::fe_LueRivi(tositetiedosto());
    double luku = 0;
    try {
        luku = VareZevYht2::lueLuku(rivi);
    } catch (const platform::VbError &) {
        return 0;  // too large to read: as a file without a number (the settling skips used numbers)
    }
    // The upper bound keeps the value where a double holds whole numbers exactly and the cast is
    // defined. Zero and negative numbers count as 0, and 12.7 gives 12.
    return luku > 0 && luku < 9e15 ? qint64(std::floor(luku)) : 0;
}

}  // namespace

QString VapaaSuorTosno()
{
    return VareZevYht2::trap({0, QStringLiteral("RsYleiset"), QStringLiteral("VapaaSuorTosno")}, {}, QString(),
                             [] { return QString::number(tiedostonNumero() + 1); });
}

bool onSuorTosno(const QString &teksti)
{
    // Fifteen digits at most, so toLongLong can't overflow.
    static const QRegularExpression numerot(QStringLiteral("^[0-9]{1,15}$"));
    return numerot.match(teksti.trimmed()).hasMatch();
}

QString kirjattavaSuorTosno(platform::dao::Database &db, const QString &ehdotus, const QString &annettu)
{
    // Texts are compared, not values: with 58 proposed, a typed "058" is the user's own number and
    // is stored as "58", even if a row carries it.
    if (annettu.trimmed() != ehdotus.trimmed()) {
        if (!onSuorTosno(annettu))
            throw platform::VbError(13, kVirheellinenSuorTosno);
        return QString::number(annettu.trimmed().toLongLong());
    }
    return SuorTosnoSarja(db).seuraava();
}

SuorTosnoSarja::SuorTosnoSarja(platform::dao::Database &db) : m_edellinen(tiedostonNumero())
{
    // Rows at or below the counter can't collide, as the series counts upwards. With 57 in the
    // file and rows 58, 59 and 61, the first two numbers given are 60 and 62.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Suorituksen tositenumero] FROM Reskontra WHERE "
                                              "Val([Suorituksen tositenumero]) > ?"),
                               platform::dao::dbOpenSnapshot, {double(m_edellinen)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString t = rs.Fields[0].Value().toString();
        if (onSuorTosno(t))
            m_kaytetyt.insert(t.trimmed().toLongLong());
    }
}

QString SuorTosnoSarja::seuraava()
{
    qint64 numero = m_edellinen + 1;
    while (m_kaytetyt.contains(numero))
        ++numero;
    m_edellinen = numero;
    return QString::number(numero);
}

void kirjoitaSuorTosno(const QString &numero)
{
    platform::text::FileLock lukko(tositetiedosto());
    platform::text::writeLines(tositetiedosto(), {numero});
}

}  // namespace RsYleiset
