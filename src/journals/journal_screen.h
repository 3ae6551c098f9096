#pragma once
// A journal's voucher rows on screen (frmRuudullePvk) before they are printed.
#include <QString>

namespace platform::dao {
class Recordset;
}

namespace VareZevYhteinen {

// With rows: sets gPeruttu, shows the rows modally (the 11th column hidden, the 3rd at half its
// width, the 10th as "### ### ### ##0.00"); afterwards gPeruttu is false when the user chose to
// print. Without rows: "Ei tulostettavia rivejä." unless `eiViestia`, and gPeruttu stays as it was.
void se_RsRuudullePvk(platform::dao::Recordset &rs, bool eiViestia = false);

}  // namespace VareZevYhteinen
