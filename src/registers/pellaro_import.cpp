// "Yhdistä &Pellaro-kortisto...": the Pellaro register files from the register's menu.
#include "registers/register_import_commands.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "registers/frmYhdistaPellaroKortisto.h"
#include "registers/pellaro_files.h"
#include "registers/register_globals.h"
#include "registers/register_imports.h"
#include <QMainWindow>


namespace KoTiedosto {

// The file is asked for first. The rest runs inside tuoKortistoon, so an early return there leaves
// only the import step, and nothing is written until lisaaTietueet at the end.
void YhdistaPellaroKortisto()
{
    // The register's kind chooses both the wording and the suggested file: "tuote" gives
    // tute$oma.rek, any other kind aska$oma.rek.
    const bool tuotteet = KoAstuote::gKortistonLaji == QLatin1String("tuote");
    const QString sana = tuotteet ? QStringLiteral("tuote") : QStringLiteral("asiakas");
    const QString polku = kysyTuotava(QStringLiteral("Yhdistä Pellaro-") + sana + QStringLiteral("kortisto"),
                                      QStringLiteral("Pellaro-kortistot (*.rek)|*.rek||"), QStringLiteral("rek"),
                                      tuotteet ? QStringLiteral("tute$oma.rek") : QStringLiteral("aska$oma.rek"));
    if (polku.isEmpty())
        return;
    tuoKortistoon(5146, QStringLiteral("YhdistaPellaroKortisto"), [&] {
        platform::dao::Database db;
        QString taulu;
        if (!avoinKortisto(db, taulu))
            return;
        PellaroMaarittely maarittely;
        QString tiedot;
        {
            // Both files are settled before the dialog, so a bad definition or a missing data file
            // stops the import before the user pairs any fields. The block ends the hourglass
            // before the dialog opens.
            platform::forms::HourGlass odota;
            maarittely = luePellaroMaarittely(polku);
            tiedot = pellaronTietotiedosto(polku);
        }
        const platform::dao::FieldDefs kentat = db.TableDefs[taulu].Fields;
        frmYhdistaPellaroKortisto dialogi(Kehys::paaikkuna());
        dialogi.setWindowTitle(QStringLiteral("Yhdistä Pellaro-") + sana + QStringLiteral("kortisto"));
        dialogi.asetaKentat(kentat.Names(), maarittely.nimet);
        platform::forms::showModal(dialogi);
        QmvAloitus::gPeruutettu = dialogi.cancelled();
        if (QmvAloitus::gPeruutettu)
            return;
        const QList<int> pari = dialogi.pari();
        dialogi.hide();
        platform::forms::HourGlass odota;
        // The pairs index the same field list that the dialog was given, so kentat must not be
        // fetched anew in between. With pari[2] = 5, register field 2 takes the fifth Pellaro
        // field.
        const QList<Tuontitietue> tietueet = pellaronTietueet(luePellaroTietueet(tiedot, maarittely), pari, kentat);
        lisaaTietueet(db, taulu, tietueet);
    });
}

}  // namespace KoTiedosto
