#pragma once
// What the e-invoice operator's connection settings give the rest of the program: the business id
// in the dash form used in the operator's folders, and the attachment folder's base.
#include <QString>

namespace apix {

// The business id with its leading non-digits removed; eight characters left get a "-" before the
// last one ("FI12345678" and "12345678" give "1234567-8"); anything else stays as it is then.
QString fe_MuotoileYtunnus(const QString &ytunnus);

// The folder name the operator program uses by default for its attachment folder.
inline constexpr char16_t kOletusliitekansio[] = u"zizozore";

// The base of the attachment folders, ending in "/": the setting txtLiiteKansio of the operator
// connection settings ("apixsija.oma" in the per-user tools folder). An empty setting, or one left
// with a drive letter ("c:\zizozore", "z:\zizozore") from a Windows installation, gives
// "zizozore" in the user's home folder; a relative setting counts from the home folder.
QString liitekansionPerus();

}  // namespace apix
