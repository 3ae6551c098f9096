/*
 * Takes a search condition to the place that the current search target names. Register and ledger
 * targets go to the result window, the window's own rows are searched in place by moving the
 * shared recordset to the first match, and picker targets get a new list from the invoicing
 * database. The target is tested in that order, and a target that fits none of them ends without a
 * message.
 */
#include "registers/search_backend.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "documents/screen/customer_on_document.h"
#include "documents/stored/stored_document_lists.h"
#include "documents/stored/stored_document_picker.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "registers/search_results.h"

namespace KoRajaus {

using platform::dao::Database;

void Hae(const Ehto &ehto)
{
    VareZevYht2::trap({0, QStringLiteral("KoRajaus"), QStringLiteral("Hae")}, {}, [&] {
        const QString &kohde = LsLaskunSyotto::gHakukohde;
        if (onKortistohaku(kohde)) {
            naytaKortistonHakutulos(ehto);
            return;
        }
        if (onReskontrahaku(kohde)) {
            naytaReskontranHakutulos(ehto);
            return;
        }
        // The test for an empty target keeps two unset strings from counting as a match.
        if (!kohde.isEmpty() && kohde == gOmienRivienKohde) {
            platform::dao::Recordset &rs = gAktiivinenRs;
            const Sidottu s = sidoRecordsetiin(rs, ehto);
            rs.FindFirst(s.sql, s.arvot);
            if (rs.NoMatch())
                platform::forms::MsgBox(QStringLiteral("Ei löytyneitä !"), platform::forms::vbOKOnly,
                                        QStringLiteral("Hakutulos"));
            else if (gReskontraSiirretty)
                gReskontraSiirretty();
            return;
        }
        platform::dao::Recordset *lista = nullptr;
        if (kohde == QLatin1String("avaalasku"))
            lista = &LsLaskunSyotto::gAvattavatRs;
        else if (kohde == QLatin1String("poislasku"))
            lista = &LsLaskunSyotto::gPoistettavatRs;
        LaskuluetteloIkkuna *ikkuna = LaskuluetteloIkkuna::auki(kohde);
        // The order and delivery-note lists live only in their windows.
        if (!lista && !ikkuna)
            return;
        // Without a window only the two invoice targets get this far, so the invoice headers are
        // the right table for both.
        const QString taulu = ikkuna ? ikkuna->taulu() : QStringLiteral("Laskuotsikot");
        Lajittelu lajittelu;
        if (ikkuna) {
            lajittelu = ikkuna->lajittelu();
            lajittelu.numeroSisalla = false;
        }
        auto db = Database::open(QmvAloitus::gLaskutustietokanta);
        const Sidottu ehdot = sidoTauluun(db, taulu, ehto);
        QString sql = QStringLiteral("SELECT * FROM [") + taulu + u']';
        // An empty condition leaves out the WHERE clause, and the list gets the whole table.
        if (!ehdot.sql.isEmpty())
            sql += QStringLiteral(" WHERE ") + ehdot.sql + u' ';
        sql += jarjestys(db, taulu, lajittelu);
        auto rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot, ehdot.arvot);
        // The list and the window change only after the query has succeeded, so a failure above
        // leaves the old rows in place.
        if (lista)
            *lista = rs;
        if (ikkuna)
            ikkuna->naytaTulos(rs);
    });
}

}  // namespace KoRajaus
