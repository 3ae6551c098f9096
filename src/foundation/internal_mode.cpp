/*
 * Decides at each call of KytkeSisainenTila whether the internal mode and its invoicing are on:
 * the file's existence gives the first, a match of the host name the second. The results go to the
 * header's globals.
 */
#include "foundation/internal_mode.h"

#include "foundation/data_root.h"
#include "foundation/globals.h"
#include "foundation/settings_files.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/environment.h"

#include <QFileInfo>

namespace QmvAloitus {

namespace {

// Empty means no override, which differs from an override holding an empty name.
std::optional<QString> &koeKone()
{
    static std::optional<QString> nimi;
    return nimi;
}

QString koneenNimi() { return koeKone() ? *koeKone() : platform::shell::hostName(); }

}  // namespace

QString sisaisenTilanTiedosto()
{
    return VareZevYht2::juurenPolku(QStringLiteral("tzls.oma"));
}

void KytkeSisainenTila()
{
    // Cleared first, so that a repeated call keeps nothing from an earlier file.
    gSisainenTila = false;
    gYllapitoLaskutus = false;
    gSopimustietokanta.clear();
    const QString tiedosto = sisaisenTilanTiedosto();
    if (!QFileInfo(tiedosto).isFile())
        return;
    gSisainenTila = true;
    gSopimustietokanta =
        VareZevYht2::fe_LueAsetus(tiedosto, QString(), QStringLiteral("Sopimustietokanta")).trimmed();
    const QString tyoasema =
        VareZevYht2::fe_LueAsetus(tiedosto, QString(), QStringLiteral("Tyoasema")).trimmed().toUpper();
    // Every string contains the empty one, so without the first test a missing key would match
    // every workstation.
    if (tyoasema.isEmpty() || !koneenNimi().toUpper().contains(tyoasema))
        return;
    gYllapitoLaskutus = true;
    platform::forms::MsgBox(QStringLiteral("Ylläpitosopimuslaskutus kytketty päälle"), platform::forms::vbOKOnly,
                            QStringLiteral("KYTKETTY YP-LASKUTUS OK"));
}

void asetaKoneenNimiKokeeseen(std::optional<QString> nimi) { koeKone() = std::move(nimi); }

}  // namespace QmvAloitus
