/*
 * Keeps a company's ledger settings in a text file and looks them up one key at a time. A lookup
 * that finds no file has the defaults written and then reads them like any other file. Nothing is
 * cached: every lookup reads the file again, so a changed value shows at the next call.
 */
#include "ledger/ledger_settings.h"

#include "company/globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "platform/text/textfiles.h"

#include <QDate>
#include <QStringList>

namespace RsTiedosto {

namespace {

// The name is joined straight to the folder, which therefore has to end in a separator.
QString tiedosto() { return QmvAloitus::gTyoHakemisto + QStringLiteral("rsperus.oma"); }

}  // namespace

void LuoOletusRsPerustiedot()
{
    VareZevYht2::trap({7110, QStringLiteral("RsTiedosto"), QStringLiteral("LuoOletusRsPerustiedot")}, {}, [] {
        const QString kansio = QmvAloitus::gTyoHakemisto;
        const QString eilen = QDate::currentDate().addDays(-1).toString(QStringLiteral("d.M.yyyy"));
        // Each line needs exactly " = " between key and value, as the lookup searches for that
        // form. Yesterday's date is written once, as a fixed text, and does not move on with the
        // days.
        const QStringList rivit = {
            QStringLiteral("KÄSITTELYPÄIVÄ = ") + eilen,
            QStringLiteral("KORKOPROSENTTI = 10"),
            QStringLiteral("SUORITUSTENPÄIVÄ = ") + eilen,
            QStringLiteral("PERINTÄKULUT = 0.00"),
            QStringLiteral("PIENINPERITTÄVÄ = 20.00"),
            QStringLiteral("MAKSUTILI = 1730"),
            QStringLiteral("KASSA-ALETILI = 3050"),
            QStringLiteral("KORKOTILI = 7300"),
            QStringLiteral("PERINTÄKULUTILI = 3300"),
            QStringLiteral("SUORTOSNOVAIHTUU = 1"),
            QStringLiteral("MAKSUMUISTUTUS = ") + kansio + QStringLiteral("maksumui.lom"),
            QStringLiteral("PERINTÄTEKSTI1 = ") + kansio + QStringLiteral("perint1.lom"),
            QStringLiteral("PERINTÄTEKSTI2 = ") + kansio + QStringLiteral("perint2.lom"),
            QStringLiteral("PERINTÄTEKSTI3 = ") + kansio + QStringLiteral("perint3.lom"),
            QStringLiteral("PERINTÄTEKSTI4 = ") + kansio + QStringLiteral("perint4.lom"),
            QStringLiteral("PERINTÄTEKSTI5 = ") + kansio + QStringLiteral("perint4.lom"),
            QStringLiteral("PERINTÄTEKSTI6 = ") + kansio + QStringLiteral("perint4.lom"),
            QStringLiteral("PERINTÄTEKSTI7 = ") + kansio + QStringLiteral("perint4.lom"),
            QStringLiteral("PERINTÄTEKSTI8 = ") + kansio + QStringLiteral("perint4.lom"),
            QStringLiteral("TILIOTE = ") + kansio + QStringLiteral("tiliote.lom"),
            QStringLiteral("TILIOTETEKSTI = ") + kansio + QStringLiteral("tiliotxt.lom"),
        };
        platform::text::writeLines(tiedosto(), rivit);
    });
}

// Builds the start of the line from the key and takes what follows it: for MAKSUTILI the start is
// 12 characters long, and "MAKSUTILI = 1730" gives "1730".
QString RsPerustieto(const QString &avain)
{
    return VareZevYht2::trap({7111, QStringLiteral("RsTiedosto"), QStringLiteral("RsPerustieto")}, {}, QString(), [&] {
        if (!VareZevYht2::fe_OnkoTiedosto(tiedosto()))
            LuoOletusRsPerustiedot();
        const QString alku = avain + QStringLiteral(" = ");
        for (const QString &rivi : platform::text::readLines(VareZevYht2::foundPath(tiedosto()))) {
            // A line with the key but no value is passed over, and the search goes on to a later
            // line with the same key.
            if (rivi.startsWith(alku) && rivi.size() > alku.size())
                return rivi.mid(alku.size());
        }
        return QString();
    });
}

}  // namespace RsTiedosto
