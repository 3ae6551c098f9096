/*
 * Makes a dated copy of the product register's database and answers its path. The work runs in a
 * trap that turns an error into an empty result, and the code after it decides which message to
 * show. Creating the time-stamped folder is what reserves the name, so the copy starts only once
 * this call owns its folder.
 */
#include "registers/product_register_vat_backup.h"

#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "registers/register_globals.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace platform::forms;

namespace QmvAloitus {

QString varmuuskopioituotekortistoalv255(int tapa)
{
    const QString lahde = KoAstuote::gKortistonTietokanta;
    // Declared outside the trap so that the failure message can name the target reached so far.
    QString kohde;
    const QString ok = VareZevYht2::trap(
        {20240809, QStringLiteral("QmvAloitus"), QStringLiteral("varmuuskopioituotekortistoalv255")}, {}, QString(),
        [&]() -> QString {
            QString kansio = gTyoHakemisto;
            // With a trailing separator the company name would come out empty: "D:/tiedot/Firma/"
            // is first cut to "D:/tiedot/Firma", which gives "Firma".
            while (kansio.endsWith(u'/') || kansio.endsWith(u'\\'))
                kansio.chop(1);
            const QString yritys = kansio.mid(std::max(kansio.lastIndexOf(u'/'), kansio.lastIndexOf(u'\\')) + 1);
            const QString ylakansio = VareZevYht2::fe_apppath() + QStringLiteral("/vanhat-alvit/") + yritys + u'/';
            VareZevYht2::se_LuoKokoPolku(ylakansio);
            const QString leima = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
            // A folder is taken only when this call creates it, so two copies of one second never meet.
            QString aikakansio = ylakansio + leima;
            kohde = aikakansio + u'/' + QFileInfo(lahde).fileName();
            // mkdir also answers false when the folder already exists, so a failure normally means
            // trying the next name: the stamp itself, then "-2", "-3" and up to "-1000". A missing
            // parent folder would fail every time and therefore ends the loop at once.
            for (int n = 2; !QDir().mkdir(aikakansio); ++n) {
                if (!QFileInfo::exists(ylakansio))
                    throw platform::VbError(76, QStringLiteral("Path not found"));
                if (n > 1000)
                    throw platform::VbError(75, QStringLiteral("Path/File access error"));
                aikakansio = ylakansio + leima + u'-' + QString::number(n);
                // Kept in step with the folder, since both the copy and the messages use it.
                kohde = aikakansio + u'/' + QFileInfo(lahde).fileName();
            }
            if (!QFileInfo::exists(lahde))
                throw platform::VbError(53, QStringLiteral("File not found"));
            // A consistent copy: another workstation may be writing the register meanwhile.
            platform::dao::Database::open(lahde).backupTo(kohde);
            return kohde;
        });
    // A failure is shown in every mode, a success only in mode 2, so other callers can go on
    // without an extra message.
    if (ok.isEmpty()) {
        MsgBox(QStringLiteral("Automaattinen tuotekortiston varmuuskopiointi ei onnistunut\r\nLähde: \r\n") + lahde +
                   QStringLiteral("\r\nKohde: ") + kohde,
               vbOKOnly, QStringLiteral("EI ONNISTUNUT VARMUUSKOPIOINTI"));
        return QString();
    }
    if (tapa == 2)
        MsgBox(QStringLiteral("Kopioitu tuotekortisto ") + lahde + QStringLiteral("\r\nnimelle: ") + ok, vbOKOnly,
               QStringLiteral("ONNISTUI! VARMUUSKOPIOINTI TEHTY"));
    return ok;
}

}  // namespace QmvAloitus
