/*
 * Lets the user mark rows in a grid and hands the marked rows to the invoicing run. A derived
 * window creates the controls, calls kytke once and fills the grid with nayta; the run reads
 * merkitytRivit after the window has hidden. Each way of closing goes through m_suljetaan, which
 * tells a button that has already set the globals from a cancellation by Escape or the frame.
 */
#include "orders/selection_windows.h"

#include "orders/collective_invoicing.h"

#include "company/form_init.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"

#include <QCloseEvent>
#include <QPushButton>

namespace Kerailylaskutus {

Valintaikkuna::Valintaikkuna(QWidget *parent) : QDialog(parent) {}

// The control pointers start as null, so the derived window must have created them before this
// call.
void Valintaikkuna::kytke(const QString &moduuli, Rivinumerot rivit)
{
    m_moduuli = moduuli;
    grdLaskut->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdLaskut->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLaskut->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // `rivit` is captured by copy, because the parameter is gone by the time a button is clicked.
    connect(cmdMustaaKaikki, &QPushButton::clicked, this, [this, rivit] {
        VareZevYht2::trap({rivit.mustaa, m_moduuli, QStringLiteral("MustaaKaikki")}, {}, [&] { mustaaKaikki(); });
    });
    connect(cmdValkaiseKaikki, &QPushButton::clicked, this, [this, rivit] {
        VareZevYht2::trap({rivit.valkaise, m_moduuli, QStringLiteral("cmdValkaiseKaikki_Click")}, {},
                          [&] { valkaiseKaikki(); });
    });
    connect(cmdAvaa, &QPushButton::clicked, this, [this, rivit] {
        VareZevYht2::trap({rivit.jatka, m_moduuli, QStringLiteral("cmdAvaa_Click")}, {}, [&] { jatka(); });
    });
    VareZevYht2::se_OtsikkoonVersio(this);
    QmvGlobaalit::se_AlustaLomake(this);
}

void Valintaikkuna::nayta(const QString &sql, const QVariantList &arvot)
{
    datLaskut.sulje();
    datLaskut.DatabaseName = QmvAloitus::gLaskutustietokanta;
    datLaskut.Database = platform::dao::Database::open(datLaskut.DatabaseName);
    datLaskut.Recordset = datLaskut.Database.OpenRecordset(sql, platform::dao::dbOpenSnapshot, arvot);
    grdLaskut->setRecordset(datLaskut.Recordset);
    grdLaskut->clearSelBookmarks();  // the current row is no mark
}

QList<QVariantList> Valintaikkuna::merkitytRivit() const
{
    QList<QVariantList> rivit;
    // Before nayta has opened a recordset there is nothing to mark, and the list is empty.
    if (!datLaskut.Recordset.isOpen())
        return rivit;
    // Moving through a clone leaves the grid's own current row where the user left it.
    platform::dao::Recordset kopio = datLaskut.Recordset.Clone();
    for (const QByteArray &merkki : grdLaskut->SelBookmarks()) {
        kopio.setBookmark(merkki);
        QVariantList r;
        for (int i = 0; i < kopio.Fields.Count(); ++i)
            r << kopio.Fields[i].Value();
        rivit << r;
    }
    return rivit;
}

void Valintaikkuna::mustaaKaikki() { mustaaKaikkiRivit(*grdLaskut, datLaskut); }

void Valintaikkuna::valkaiseKaikki() { valkaiseKaikkiRivit(*grdLaskut); }

void Valintaikkuna::jatka()
{
    // Set before hiding, so a run waiting for the window finds the right answer.
    gPeruttu = false;
    sulje();
}

void Valintaikkuna::sulje()
{
    // The flag keeps the overrides below from calling peruutettu() for a closing that a button has
    // begun.
    m_suljetaan = true;
    QDialog::reject();
    m_suljetaan = false;
}

// peruutettu() runs before the window hides, so the globals are set when the waiting run goes on.
void Valintaikkuna::reject()
{
    if (!m_suljetaan) {
        m_suljetaan = true;
        peruutettu();
        m_suljetaan = false;
    }
    QDialog::reject();
}

void Valintaikkuna::closeEvent(QCloseEvent *event)
{
    if (!m_suljetaan) {
        m_suljetaan = true;
        peruutettu();
        m_suljetaan = false;
    }
    QDialog::closeEvent(event);
}

}  // namespace Kerailylaskutus
