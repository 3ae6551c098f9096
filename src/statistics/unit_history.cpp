/*
 * Asks for an identifier, a header field and a period, then reads the matching product rows
 * straight from the invoicing database and hands the open recordset to the screen window or to
 * paper. AutoHistoriaTilasto fills a Tunnuksenrajaus from the dialog; tunnuksenRivitKysely turns
 * it into SQL whose parameters are bound when the recordset is opened.
 */
#include "statistics/unit_history.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/screen.h"
#include "report_engine/frmRuudulle.h"
#include "report_engine/report_engine.h"
#include "statistics/frmAutoHistoria.h"
#include "statistics/work_database.h"

#include <QLineEdit>
#include <QRadioButton>

namespace AutoTilasto {

QString tunnuksenRivitKysely(const Tunnuksenrajaus &r)
{
    // The field name is one of three fixed names, never a typed text.
    static const QStringList kentat{QStringLiteral("Viitteenne"), QStringLiteral("Viitteemme"),
                                    QStringLiteral("Toimitusasno")};
    // A column name cannot be bound as a parameter, so it goes into the SQL as text; a value
    // outside the list falls back to Viitteenne.
    const QString kentta = kentat.contains(r.kentta) ? r.kentta : kentat.first();
    // Val sorts the ids as numbers, 999 before 1000; as text, 1000 would come first.
    return QStringLiteral("SELECT r.* FROM Tuoterivit AS r INNER JOIN Laskuotsikot AS h "
                          "ON r.Laskuntunniste = h.Laskuntunniste WHERE h.%1 = ? "
                          "AND CDate(r.[Päivämäärä]) >= CDate(?) AND CDate(r.[Päivämäärä]) <= CDate(?) "
                          "ORDER BY Val('' & r.Laskuntunniste) %2")
        .arg(kentta, r.uusinEnsin ? QStringLiteral("DESC") : QStringLiteral("ASC"));
}

void AutoHistoriaTilasto()
{
    frmAutoHistoria &k = frmAutoHistoria::lomake();
    if (!k.kysy())
        return;
    VareZevYht2::trap({1212, QStringLiteral("AutoTilasto"), QStringLiteral("AutoHistoriaTilasto")}, {}, [&] {
        platform::forms::HourGlass odota;
        Tunnuksenrajaus r;
        r.tunnus = k.txtTunnus->text();
        r.kentta = k.kentta();
        r.alkaen = VareZevYht2::pvmTekstista(k.txtAlku->text());
        r.paattyen = VareZevYht2::pvmTekstista(k.txtLoppu->text());
        r.uusinEnsin = k.optDesc->isChecked();
        const QString otsikko = k.txtOtsikko->text();
        auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta);
        // The dates go in as text because the query applies CDate to its parameters as well as to
        // the stored Päivämäärä.
        auto rs = db.OpenRecordset(tunnuksenRivitKysely(r), platform::dao::dbOpenSnapshot,
                                   {r.tunnus, VareZevYht2::pvmTekstina(r.alkaen), VareZevYht2::pvmTekstina(r.paattyen)});
        if (k.optRuudulle->isChecked()) {
            // The rows of an earlier statistic on screen give way.
            frmRuudulle::suljeNykyinen();
            // Must follow the closing of the window, whose rows may still come from the kept work
            // database; its file is deleted here.
            Tilasto::Tyotietokanta::vapautaRuudunTulos();
            VareZevYht2::se_RsRuudulle(rs, false, otsikko);
        } else {
            VareZevYht2::se_RsPaperilleOletuksin(rs, otsikko, QString(), QString(), QString::fromUtf8(kTunnuksenOtsikot),
                                                 QString::fromLatin1(kTunnuksenLeveydet), QString(), QString(), 10,
                                                 QStringLiteral("Times New Roman"));
        }
    });
}

}  // namespace AutoTilasto
