/*
 * Shows the rows of the table KTL and lets the user go on with the run or stop it. The constructor
 * opens the table and ties it to the grid; both closing buttons set gPeruutettu for the run and
 * call irrota before they close the window.
 */
#include "bank_files/frmKTLtiedosto.h"
#include "ui_frmKTLtiedosto.h"

#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_window_panel.h"
#include "company/form_init.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "platform/forms/DataGrid.h"
#include "report_engine/clipboard_output.h"

#include <QFrame>
#include <QPushButton>


namespace {

const QString kModuuli = QStringLiteral("frmKTLtiedosto");
// A fixed position in the field order of KTL, so it has to follow any change in that order.
constexpr int kMarkkaaSarake = 8;

}  // namespace

frmKTLtiedosto::frmKTLtiedosto(QWidget *parent) : HiddenDialog(parent), ui(std::make_unique<Ui::frmKTLtiedosto>())
{
    ui->setupUi(this);
    SSPanel1 = ui->SSPanel1;
    grdKTLtiedosto = ui->grdKTLtiedosto;
    cmdJatka = ui->cmdJatka;
    cmdKeskeyta = ui->cmdKeskeyta;
    cmdLeikepoydalle = ui->cmdLeikepoydalle;
    connect(cmdJatka, &QPushButton::clicked, this, [this] { cmdJatka_Click(); });
    connect(cmdKeskeyta, &QPushButton::clicked, this, [this] { cmdKeskeyta_Click(); });
    connect(cmdLeikepoydalle, &QPushButton::clicked, this, [this] { cmdLeikepoydalle_Click(); });
    VareZevYht2::trap({28, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        QmvGlobaalit::se_AlustaLomake(this);
        datKTLtiedosto.DatabaseName = RsKTL::gKTLapuDB;
        datKTLtiedosto.RecordSource = QStringLiteral("KTL");
        datKTLtiedosto.Refresh();
        // The columns come from the recordset, so the caption is set after this.
        grdKTLtiedosto->setRecordset(datKTLtiedosto.Recordset);
        grdKTLtiedosto->Columns(kMarkkaaSarake)
            .setCaption(QmvAloitus::gRahayksikko == QLatin1String("mk") ? QStringLiteral("Markkaa")
                                                                        : QStringLiteral("Euroa"));
    });
}

frmKTLtiedosto::~frmKTLtiedosto()
{
    irrota();
}

// The grid lets go of its rows before the recordset is closed. The destructor calls this too, for
// a window that no button closed.
void frmKTLtiedosto::irrota()
{
    grdKTLtiedosto->setRowSource({});
    datKTLtiedosto.sulje();
    datKTLtiedosto.DatabaseName.clear();
    datKTLtiedosto.RecordSource.clear();
}

void frmKTLtiedosto::cmdJatka_Click()
{
    VareZevYht2::trap({26, kModuuli, QStringLiteral("cmdJatka_Click")}, {}, [&] {
        QmvAloitus::gPeruutettu = false;
        irrota();
        ok();
    });
}

void frmKTLtiedosto::cmdKeskeyta_Click()
{
    VareZevYht2::trap({27, kModuuli, QStringLiteral("cmdKeskeyta_Click")}, {}, [&] {
        QmvAloitus::gPeruutettu = true;
        irrota();
        cancel();
    });
}

// Qt sends Escape and the close box here, so they count as stopping the run.
void frmKTLtiedosto::reject()
{
    cmdKeskeyta_Click();
}

// Does nothing once irrota has closed the table. The copying walks a clone, which leaves the
// position of the grid's recordset alone.
void frmKTLtiedosto::cmdLeikepoydalle_Click()
{
    if (!datKTLtiedosto.Recordset.isOpen())
        return;
    platform::dao::Recordset klooni = datKTLtiedosto.Recordset.Clone();
    VareZevYht2::se_RsLeikepoydalle(klooni);
}

void frmKTLtiedosto::Form_Resize()
{
    RsKTL::sovitaTaulukkopaneeli(*this, *SSPanel1);
}

// The base class handles the event first, and the panel is then fitted to the new size.
void frmKTLtiedosto::resizeEvent(QResizeEvent *event)
{
    HiddenDialog::resizeEvent(event);
    Form_Resize();
}
