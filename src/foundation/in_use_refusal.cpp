/*
 * Turns error 3045 into a plain exclamation box and reports whether it did, so that a catch block
 * knows whether to rethrow.
 */
#include "foundation/in_use_refusal.h"

#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

namespace VareZevYht2 {

bool kerroKaytossa(const platform::VbError &e, const QString &otsikko, const QString &lisays)
{
    if (e.number() != 3045)
        return false;
    // Reset before the box, which would otherwise show under whatever pointer the interrupted
    // command had set.
    platform::forms::setMousePointer(platform::forms::vbDefault);
    platform::forms::MsgBox(lisays.isEmpty() ? e.description() : e.description() + QStringLiteral("\n\n") + lisays,
                            platform::forms::vbExclamation, otsikko);
    return true;
}

}  // namespace VareZevYht2
