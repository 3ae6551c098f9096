/*
 * Shows the payment terms in a grid bound straight to the table, so edits go through the grid and
 * there is no separate save step. The constructor builds the widgets and calls Form_Load once to
 * open the table; showEvent puts the cursor on the first cell each time the window is shown, and
 * OK commits the edit in progress before hiding.
 */
#include "registers/frmMaksuehdot.h"

#include "company/form_init.h"
#include "foundation/error_reporter.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/modal.h"
#include "registers/register_globals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmMaksuehdot::frmMaksuehdot(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMaksuehdot"));
    setWindowTitle(QStringLiteral("Maksuehdot"));
    grdMaksuehdot = new platform::forms::DataGrid(this);
    grdMaksuehdot->setObjectName(QStringLiteral("grdMaksuehdot"));
    Label1 = new QLabel(QStringLiteral("Esimerkki: 7 vrk netto"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("7 vrk netto#    tulostaa vastarahassa"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cmndOK = new QPushButton(QStringLiteral("&OK"), this);
    cmndOK->setObjectName(QStringLiteral("cmndOK"));
    cmndOK->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdMaksuehdot);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    napit->addWidget(cmndOK);
    layout->addLayout(napit);
    resize(420, 320);
    connect(cmndOK, &QPushButton::clicked, this, &frmMaksuehdot::cmndOK_Click);
    // Has to come after the widgets are made, since Form_Load binds and sizes the grid.
    Form_Load();
}

frmMaksuehdot::~frmMaksuehdot()
{
    // Runs while the grid still exists, because child widgets are deleted later, in the base class
    // destructor.
    datMaksuehdot.sulje();
}

void frmMaksuehdot::nayta()
{
    frmMaksuehdot ikkuna;
    platform::forms::showModal(ikkuna);
}

void frmMaksuehdot::Form_Load()
{
    VareZevYht2::trap({5117, QStringLiteral("frmMaksuehdot"), QStringLiteral("Form_Load")}, {}, [&] {
        QmvGlobaalit::se_AlustaLomake(this);
        // The database is read from the global at this moment; name and source have to be set
        // before Refresh opens the recordset that the grid is given.
        datMaksuehdot.DatabaseName = KoAstuote::gKortistonTietokanta;
        datMaksuehdot.RecordSource = QStringLiteral("Maksuehdot");
        datMaksuehdot.Refresh();
        grdMaksuehdot->setRecordset(datMaksuehdot.Recordset);
        grdMaksuehdot->setAllowUpdate(true);
        grdMaksuehdot->setAllowAddNew(true);
        grdMaksuehdot->Columns(0).setWidth(500);
        grdMaksuehdot->Columns(1).setWidth(3900);
    });
}

void frmMaksuehdot::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmMaksuehdot::Form_Activate()
{
    VareZevYht2::trap({5118, QStringLiteral("frmMaksuehdot"), QStringLiteral("Form_Activate")}, {}, [&] {
        // An empty table has no first cell to move to.
        if (grdMaksuehdot->RowCount() > 0)
            grdMaksuehdot->moveTo(0, 0);
    });
}

void frmMaksuehdot::cmndOK_Click()
{
    VareZevYht2::trap({5119, QStringLiteral("frmMaksuehdot"), QStringLiteral("cmndOK_Click")}, {}, [&] {
        // The commit comes first: a cell still being edited has not been stored yet, and an error
        // raised here skips the hide, so the window stays with the typed text.
        grdMaksuehdot->commitEdit();
        hide();
    });
}
