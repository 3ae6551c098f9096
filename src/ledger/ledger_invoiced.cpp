#include "ledger/ledger_invoiced.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/number_text.h"
#include "ledger/frmRsNakyma.h"
#include "ledger/ledger_edits.h"
#include "ledger/ledger_views.h"
#include "platform/core/VbError.h"
#include "platform/forms/CommandLabel.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"

#include <QMdiSubWindow>

#include <cmath>

namespace RsLaskutetut {

const QString kSijoittamattomatRivit = QStringLiteral(
    "Pulma 3071. Aineistossasi saattaa olla tyhjä rivi tms. Valitse Näytä|Kaikki reskontratapahtumat ja korjaa "
    "tilanne.");

QString otsikko(const QString &alku, const QString &loppu, bool saldot, bool postiennakot)
{
    const QString alkuosa = postiennakot ? QStringLiteral("Postiennakot ajalta ")
                            : saldot     ? QStringLiteral("Asiakkailta laskutettu ")
                                         : QStringLiteral("Laskutus ajalta ");
    return alkuosa + alku + QStringLiteral(" - ") + loppu;
}

bool sijoittamattomiaRiveja(platform::dao::Database &kanta, bool postiennakot)
{
    QString sql = QStringLiteral("SELECT TOP 1 Reskontratunniste FROM Reskontra WHERE (Tila = '1' OR Tila = '2' OR "
                                 "Tila = '3') AND IsDate([Laskun pvm]) = False");
    QVariantList arvot;
    if (postiennakot) {
        sql += QStringLiteral(" AND Eräpäivä = ?");
        arvot << QStringLiteral("31.12.2900");
    }
    return !kanta.OpenRecordset(sql, platform::dao::dbOpenSnapshot, arvot).Eof();
}

VareZevYht2::Raha kyselynSumma(platform::dao::Database &kanta, const QString &sql, const QVariantList &arvot,
                               const QString &kentta)
{
    // The name comes from the statement's own fields; a bracket would end the quoted name early.
    if (kentta.contains(u']'))
        throw platform::VbError(3075, QStringLiteral("Kentän nimeä ei voi summata: ") + kentta);
    // Each row in whole cents, halves away from zero, as the other views sum them: the database adds
    // up integers and reads no row into the window. The four places taken first drop the binary noise
    // of x * 100 (2.675 * 100 = 267.4999...), as Raha reads a stored amount.
    auto rs = kanta.OpenRecordset(
        QStringLiteral("SELECT Sum(Fix(Round([%1] * 100, 4) + IIf([%1] < 0, -0.5, 0.5))) FROM (%2)").arg(kentta, sql),
        platform::dao::dbOpenSnapshot, arvot);
    if (rs.Eof() || VareZevYht2::onNull(rs.Fields[0].Value()))
        return VareZevYht2::Raha();
    return VareZevYht2::Raha::senteista(std::llround(rs.Fields[0].Value().toDouble()));
}

void korjaaSolu(platform::dao::Recordset &rs, const QString &kentta, const QVariant &arvo)
{
    const qint64 paikka = rs.RowIdentity();
    platform::dao::Database kanta = rs.database();
    auto rivi = kanta.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra WHERE rowid = ?"),
                                    platform::dao::dbOpenSnapshot, {paikka});
    const auto muuttunut = [] { return platform::VbError(platform::err::InvalidProcedureCall, RsMuokkaa::kRiviMuuttunut); };
    if (rivi.Eof())
        throw muuttunut();
    RsMuokkaa::Rivi luettu;
    for (int i = 0; i < rivi.Fields.Count(); ++i)
        luettu.insert(rivi.Fields[i].Name(), rivi.Fields[i].Value());
    // The list shows only some columns of the row: those must still be as the list read them.
    for (int i = 0; i < rs.Fields.Count(); ++i) {
        const QVariant naytetty = rs.Fields[i].Value(), nyt = luettu.value(rs.Fields[i].Name());
        if (VareZevYht2::onNull(naytetty) != VareZevYht2::onNull(nyt) ||
            (!VareZevYht2::onNull(nyt) && naytetty.toString() != nyt.toString()))
            throw muuttunut();
    }
    RsMuokkaa::korjaaRivi(luettu.value(QStringLiteral("Reskontratunniste")).toString(), luettu, {{kentta, arvo}});
}

}  // namespace RsLaskutetut

namespace RsNayta {

void NaytaLaskutetut(const QString &alku, const QString &loppu, bool saldot, bool postiennakot)
{
    const Lahde lahde = laskutetutLahde(alku, loppu, saldot, postiennakot);
    auto *w = new frmRsNakyma(frmRsNakyma::maaritys(QStringLiteral("frmLaskutetut")));
    bool sijoittamattomia = false;
    try {
        w->avaaLahde(lahde.sql, lahde.arvot, QmvAloitus::gLaskutustietokanta);
        // The sums per customer are no ledger rows: that list is read only.
        w->grd->setAllowUpdate(w->dat.Recordset.Updatable());
        sijoittamattomia = RsLaskutetut::sijoittamattomiaRiveja(w->dat.Database, postiennakot);
    } catch (...) {
        delete w;
        throw;
    }
    w->setWindowTitle(RsLaskutetut::otsikko(alku, loppu, saldot, postiennakot));
    QMdiSubWindow *ali = Kehys::naytaLapsi(w);
    w->lblSummat->setText(QStringLiteral("2"));
    ali->show();
    w->Form_Resize();
    if (sijoittamattomia)
        platform::forms::MsgBox(RsLaskutetut::kSijoittamattomatRivit);
}

}  // namespace RsNayta
