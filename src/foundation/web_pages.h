#pragma once
#include <QString>

namespace VareZevYht2 {

// Opens an address in the browser: Chrome when the per-user setting asks for it, else the
// desktop's handler. A failure shows nothing.
void se_AvaaNettisivu(const QString &osoite);
void se_AvaaNettisivuSelaimella(const QString &osoite);

}  // namespace VareZevYht2
