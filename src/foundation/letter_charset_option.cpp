/*
 * Maps the saved option lines of the letter dialog to one character set. The file is read again at
 * each call, so a new choice counts at once.
 */
#include "foundation/letter_charset_option.h"

#include "foundation/session_globals.h"
#include "foundation/settings_files.h"

namespace VareZevVemu {

EKirjeMerkisto eKirjeMerkistoValinta()
{
    const QString polku = QmvAloitus::gTyoHakemisto + QLatin1String("ekirje.oma");
    const auto valittu = [&](const char *ohjain) {
        return VareZevYht2::fe_LueIni(polku, QString(), QLatin1String(ohjain))
                   .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    };
    // Tested first, so EBCDIC wins should both lines say "True".
    if (valittu("optEBCDIC"))
        return EKirjeMerkisto::Ebcdic;
    if (valittu("optISO8559"))
        return EKirjeMerkisto::Ansi;
    return EKirjeMerkisto::Ascii850;
}

}  // namespace VareZevVemu
