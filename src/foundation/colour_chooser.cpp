/*
 * Lets the user pick a text box's background in the common colour dialog, starting from the
 * present one, and writes the choice into the box's palette.
 */
#include "foundation/colour_chooser.h"

#include "foundation/error_reporter.h"
#include "platform/forms/CommonDialog.h"
#include "platform/printer/colors.h"

#include <QPalette>
#include <QWidget>

namespace VareZevYhteinen {

void se_ValitseVari(platform::forms::CommonDialog &dialogi, QWidget *tekstiruutu)
{
    VareZevYht2::trap({9568, QStringLiteral("VareZevYhteinen"), QStringLiteral("se_ValitseVari")},
                      {platform::err::DialogCancelled}, [&] {
                          // Makes a cancel raise DialogCancelled, the error listed for the trap,
                          // so that the palette lines below are skipped; it must be set before
                          // ShowColor.
                          dialogi.CancelError = true;
                          dialogi.Color = int(printer::toVbColor(tekstiruutu->palette().color(QPalette::Base)));
                          dialogi.Flags = platform::forms::cdlCCRGBInit | platform::forms::cdlCCPreventFullOpen;
                          dialogi.ShowColor();
                          QPalette paletti = tekstiruutu->palette();
                          paletti.setColor(QPalette::Base, printer::fromVbColor(dialogi.Color));
                          tekstiruutu->setPalette(paletti);
                      });
}

}  // namespace VareZevYhteinen
