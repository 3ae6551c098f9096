/*
 * Claims the database files of a company folder and holds them in one object. The constructor
 * takes the time-stamp file first and the other databases after it; the claims go when vapauta
 * empties the list or the object ends.
 */
#include "company/company_claim.h"

#include "foundation/files.h"
#include "platform/shell/casepaths.h"

#include <QDir>
#include <QFileInfo>

namespace yritysvaraus {

QString yritysKaytossa(const QString &nimi)
{
    return QStringLiteral("Yritys ") + nimi
           + QStringLiteral(" on toisen työaseman käytössä. Pyydä muita poistumaan yrityksestä ja yritä uudelleen.");
}

Yritysvaraus::Yritysvaraus(const QString &kansio, const QString &nimi)
{
    using platform::dao::FileClaim;
    const QString hakemisto = VareZevYht2::withoutTrailingSlash(kansio);
    const QString kaytossa = yritysKaytossa(nimi);
    const QString leimat = platform::shell::findFileIgnoringCase(hakemisto, QStringLiteral("aikleima.oma"));
    // Claimed first, so that a company in use is reported by its name rather than by one of its
    // other files.
    if (!leimat.isEmpty())
        m_varaukset.emplace_back(leimat, FileClaim::Purpose::KeepOthersOut, kaytossa);
    const QString tiedostoKaytossa =
        QStringLiteral("Tiedosto %1 on toisen työaseman käytössä. Pyydä muita sulkemaan se ja yritä uudelleen.");
    for (const QFileInfo &tieto : QDir(hakemisto).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        // The time-stamp file is already in the list, and files that are not SQLite databases are
        // left alone.
        if (tieto.absoluteFilePath() == QFileInfo(leimat).absoluteFilePath()
            || !platform::dao::isSqliteFile(tieto.absoluteFilePath()))
            continue;
        // If a claim raises here, the vector is destroyed together with the claims it already
        // holds.
        m_varaukset.emplace_back(tieto.absoluteFilePath(), FileClaim::Purpose::KeepOthersOut, tiedostoKaytossa);
    }
}

void Yritysvaraus::vapauta()
{
    m_varaukset.clear();
}

}  // namespace yritysvaraus
