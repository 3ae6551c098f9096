/*
 * Readies the current printer before anything is drawn on it, by two routes that leave it in
 * different states. The print start first settles the printer, through the settings file, a
 * running batch or the dialog, and then sets centimetres and the drawing style whichever way that
 * went. The switch to a named printer asks nothing and remembers which printer was current before
 * its first use. Both work on the one shared current printer, so the later call decides the text
 * background: transparent after the print start, opaque after the switch.
 */
#include "report_engine/print_start.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/globals.h"
#include "foundation/settings_files.h"
#include "platform/core/VbError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/errors.h"
#include "platform/printer/printers.h"
#include "report_engine/frmTulostin.h"
#include "report_engine/print_globals.h"

namespace VareZevYht2 {

namespace {

const QString kModuuli = QStringLiteral("VareZevYht2");

}  // namespace

// gPeruttu is left as it is: it is a reference to a flag of the session globals.
void resetPrintGlobals()
{
    gTulostusAloitettu = false;
    gEraAjoJatkuu = false;
    gEraAjoYhtenaTyona = false;
    gTulosteenSivuraja = 0;
}

QString fe_TulostusasetustenKansio()
{
    return QmvAloitus::gTyoHakemisto.isEmpty() ? gJuurenPolku : QmvAloitus::gTyoHakemisto;
}

// The parts are joined without a separator, so both folder paths must end in one.
QString fe_KysytuloPolku() { return gJuurenPolku + QStringLiteral("kysytulo.oma"); }
QString fe_TulostimetPolku() { return gJuurenPolku + QStringLiteral("tulostimet.oma"); }
QString fe_TulostinPolku() { return fe_TulostusasetustenKansio() + QStringLiteral("tulostin.oma"); }

QStringList fe_AsennetutTulostimet() { return printer::printerNames(); }

bool fe_OnUudelleenohjattu(const QString &laitenimi)
{
    // The opening bracket is part of the match: "HP (Redirected 2)" is found, "Redirected HP" is
    // not.
    const QString pienella = laitenimi.toLower();
    return pienella.contains(QStringLiteral("(redirected ")) || pienella.contains(QStringLiteral("(uudelleenohjattu "));
}

QString fe_TulostinlistaTekstina(bool ilmanUudelleenohjattuja)
{
    QString teksti;
    for (const QString &nimi : fe_AsennetutTulostimet()) {
        if (ilmanUudelleenohjattuja && fe_OnUudelleenohjattu(nimi))
            continue;
        teksti += nimi + QStringLiteral("\r\n");
    }
    return teksti;
}

bool fe_AloitaTulostus()
{
    bool vastaus = true;
    // A return in this lambda leaves the lambda alone, so the printer settings below are applied
    // even when the dialog is skipped or cancelled.
    trap({7277, kModuuli, QStringLiteral("fe_AloitaTulostus, paikka = ")}, {}, [&](Paikka &paikka) {
        auto vaihe = [&](const char *merkki) {
            paikka.routine = QStringLiteral("fe_AloitaTulostus, paikka = ") + QString::fromLatin1(merkki);
        };
        vaihe("1");
        gTulostusAloitettu = true;
        vaihe("2");
        const QString kysy = fe_LueAsetus(fe_KysytuloPolku(), QString(), QStringLiteral("chkKysyTulostin"));
        if (gEraAjoJatkuu || kysy == QStringLiteral("0")) {
            vaihe("3");
            // In a continuing batch the printer of the first document must stay, so the default is
            // selected only outside one.
            if (!gEraAjoJatkuu)
                printer::selectDefaultPrinter();
            return;
        }
        vaihe("4");
        gPdfVirheHiljennetty = false;
        // Once read, the setting is held as "kyllä" or "ei", and the file is not asked again until
        // the variable is emptied.
        if (gHiljennaPdfVirhe.isEmpty()) {
            vaihe("4.1");
            const QString hiljenna =
                fe_LueAsetus(fe_KysytuloPolku(), QString(), QStringLiteral("chkHiljennaMicrosoftPrintToPDF482"));
            gHiljennaPdfVirhe = hiljenna == QStringLiteral("1") ? QStringLiteral("kyllä") : QStringLiteral("ei");
        }
        vaihe("4.2");
        // A printer error while selecting the default must not keep the dialog from opening, where
        // another printer can be chosen.
        passOver({printer::err::PrinterError}, [] { printer::selectDefaultPrinter(); });
        vaihe("4.3");
        frmTulostin dialogi;
        platform::forms::showModal(dialogi);
        vaihe("4.4");
        if (gPeruttu)
            vastaus = false;
    });

    // The printer must take the scale: a missing printer shows here.
    try {
        printer::Printer &p = printer::current();
        p.setScaleMode(printer::ScaleMode::Centimeters);
        p.setDrawStyle(0);
        p.setFontTransparent(true);
        // The width is not used; asking for it is part of the trial, as an error here means no
        // usable printer.
        p.scaleWidth();
    } catch (const platform::VbError &) {
        platform::forms::MsgBox(
            QStringLiteral("Pulma: Tulostinta ei löydy. Tarkista kirjoitinasetukset tai vaihda kirjoitinporttia."),
            platform::forms::vbOKOnly);
        platform::forms::setMousePointer(platform::forms::vbDefault);
        vastaus = false;
    }
    return vastaus;
}

}  // namespace VareZevYht2

namespace VareZevYhteinen {

namespace {

struct Vaihto {
    bool muistettu = false;
    QString alkuperainen;
};

Vaihto &vaihto()
{
    static Vaihto v;
    return v;
}

}  // namespace

// Example: with A current, switching to B remembers A, switching on to C still remembers A, and
// the empty name brings A back. The memory stays after that, so a later empty name means A again.
// An empty name before any switch only sets the font, scale and background.
void se_ValitseTulostin(const QString &laitenimi)
{
    int vaihe = 1;
    try {
        Vaihto &v = vaihto();
        if (!laitenimi.isEmpty() || v.muistettu) {
            vaihe = 2;
            if (!v.muistettu) {
                v.alkuperainen = printer::current().deviceName();
                v.muistettu = true;
            }
            vaihe = 3;
            const QString nimi = laitenimi.isEmpty() ? v.alkuperainen : laitenimi;
            vaihe = 4;
            for (const QString &asennettu : printer::printerNames()) {
                if (asennettu.compare(nimi, Qt::CaseInsensitive) == 0) {
                    // Passes on the installed spelling of the name, which may differ in case from
                    // the caller's.
                    printer::selectPrinter(asennettu);
                    break;
                }
            }
        }
        vaihe = 5;
        printer::Printer &p = printer::current();
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(10);
        vaihe = 6;
        p.setScaleMode(printer::ScaleMode::Centimeters);
        vaihe = 7;
        p.setFontTransparent(false);
    } catch (const platform::VbError &) {
        // The number tells where it stopped: 2 is reading the current printer, 4 finding or
        // selecting the new one, 5 to 7 the font, scale and background.
        platform::forms::MsgBox(QStringLiteral("vaihe = ") + QString::number(vaihe));
    }
}

void resetPrinterSwitch() { vaihto() = {}; }

}  // namespace VareZevYhteinen
