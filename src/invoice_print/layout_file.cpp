/*
 * Reads layout files and the left margin setting, and clears tabs out of a layout before it is
 * printed. The tab check works on raw bytes: it keeps a copy without tabs in the private work
 * folder and, if there were tabs, also rewrites the layout and asks whether to print. Reading into
 * lines is a separate step that takes any path. Errors in the margin and the tab check end in a
 * default value, 1.0 and false, while those in reading the lines go to the caller.
 */
#include "invoice_print/layout_file.h"

#include "foundation/session_globals.h"
#include "foundation/charsets.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "foundation/notepad_opener.h"
#include "platform/core/VbError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "platform/shell/casepaths.h"
#include "platform/shell/privatefolder.h"
#include "platform/text/textfiles.h"

#include <QFile>
#include <QFileInfo>

namespace LsTulosta {

QStringList lueLomakesovitus(const QString &polku)
{
    const QString teksti = platform::text::readText(polku, platform::text::Codec::Ansi);
    // Works for both kinds of line end: "A\r\nB\r\n" splits into "A\r", "B\r" and an empty piece,
    // which is dropped before the "\r" endings are cut. Only that one piece goes, so blank lines
    // at the end of the layout remain.
    QStringList rivit = teksti.split(u'\n');
    if (!rivit.isEmpty() && rivit.last().isEmpty())
        rivit.removeLast();  // the line end of the last line
    for (QString &rivi : rivit) {
        if (rivi.endsWith(u'\r'))
            rivi.chop(1);
        rivi = VareZevVemu::fe_Utf8Korjattuna(rivi);
    }
    return rivit;
}

double VasenMarginaali()
{
    return VareZevYht2::trap({0, QStringLiteral("LsTulosta"), QStringLiteral("VasenMarginaali")}, {}, 1.0, [] {
        const QString polku = QmvAloitus::gTyoHakemisto + QStringLiteral("vasmarg.oma");
        // The file in its exact spelling, looked up once while a print run keeps its look-ups.
        if (platform::shell::existingPathIgnoringCase(polku) != polku)
            return 1.0;
        const QStringList rivit = platform::text::splitCrLf(platform::text::readText(polku));
        // Only the first line counts.
        return VareZevYht2::fe_yleisval(rivit.isEmpty() ? QString() : rivit.first());
    });
}

}  // namespace LsTulosta

namespace LsTulosta {

namespace {

bool samaKopio(const QString &kopio, const QByteArray &tavut)
{
    if (!QFileInfo::exists(kopio))
        return false;
    try {
        return platform::text::readBytes(kopio) == tavut;
    } catch (const platform::VbError &) {
        // A copy that cannot be read counts as different, so it is written anew instead of
        // stopping the print.
        return false;
    }
}

}  // namespace

// One fixed name, so the copy belongs to the layout checked last.
QString tabitonKopio()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/~poistab.tmp");
}

// True means the printing may go on. A "no" from the user and any error both give false.
bool JatketaankoTulostustaTabeistaHuolimatta(const QString &lomakesovitus)
{
    return VareZevYht2::trap({0, QStringLiteral("LsTulosta"), QStringLiteral("JatketaankoTulostustaTabeistaHuolimatta")},
                             {}, false, [&] {
        const QString kopio = tabitonKopio();
        QByteArray tavut;
        try {
            tavut = platform::text::readBytes(lomakesovitus);
        } catch (...) {
            // Removes the copy left by an earlier print, so that it cannot be taken for this
            // layout. The error then goes on to trap.
            if (QFileInfo::exists(kopio))
                QFile::remove(kopio);
            throw;
        }
        int riveja = 0;
        // Counts lines, not tabs, and must come before the replacement below, after which there is
        // nothing left to count.
        for (const QByteArray &rivi : tavut.split('\n'))
            if (rivi.contains('\t'))
                ++riveja;
        tavut.replace('\t', ' ');
        // A scratch copy made for every print, not waited onto the disk. The copy of the last print
        // of the same layout is left as it is: writing it again would also make a batch read its
        // settings files anew for every document.
        if (!samaKopio(kopio, tavut)) {
            if (QFileInfo::exists(kopio))
                QFile::remove(kopio);
            platform::text::writeFileAtomic(kopio, tavut, platform::text::Durability::Deferred);
        }
        if (riveja == 0)
            return true;

        // The layout itself is changed before the question, so "no" does not bring the tabs back,
        // and the next print finds none and does not ask.
        platform::text::writeFileAtomic(lomakesovitus, tavut);
        const int vastaus = forms::MsgBox(
            QStringLiteral("Lomakesovituksessa oli TAB-merkkejä ainakin ") + QString::number(riveja) + QStringLiteral(" rivillä.\n")
                + QStringLiteral("Asettelu ei tule siistiksi TAB-merkeillä vaan on käytettävä välilyöntejä.\n")
                + QStringLiteral("Korvasin TABit yksillä välilyönneillä.\n") + QStringLiteral("Haluatko silti tulostaa?\n")
                + QStringLiteral("Kyllä = Tulostetaan silti.\n")
                + QStringLiteral("Ei = Avataan lomakesovitus Muistioon siistittäväksi.\n"),
            forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, QString());
        if (vastaus == forms::vbYes)
            return true;
        VareZevVemu::se_AvaaMuistioon(lomakesovitus);
        // Closes the job on the current printer; an error in doing so must not hide the answer.
        VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
        platform::forms::setMousePointer(forms::vbDefault);
        return false;
    });
}

}  // namespace LsTulosta
