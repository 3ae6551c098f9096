/*
 * Turns the saved instalment parameters into a plan, stores the plan as a table and shows that
 * table in an editable grid. Building, storing and binding happen in the constructor, in that
 * order, because the grid works on the stored table and not on the plan in memory. Accepting the
 * dialog only commits the last edit and clears gPeruutettu.
 */
#include "orders/frmOsamaksu2.h"

#include "ui_frmOsamaksu2.h"

#include "company/form_init.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "documents/screen/entry_document.h"
#include "orders/instalment_plan.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"

namespace {

const QString kOsamaksu2 = QStringLiteral("frmOsamaksu2");

}  // namespace

frmOsamaksu2::frmOsamaksu2(const QStringList &ruudunNimikkeet, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmOsamaksu2>())
{
    ui->setupUi(this);
    optAsiakkaalle = ui->optAsiakkaalle;
    optKaikille = ui->optKaikille;
    txtAsiakaskortisto = ui->txtAsiakaskortisto;
    cmdSelaa = ui->cmdSelaa;
    cmdLuo = ui->cmdLuo;
    cmdKeskeyta = ui->cmdKeskeyta;
    grd = ui->grd;
    QmvGlobaalit::se_AlustaLomake(this);
    // The first billing field of the current customer is added to the caption, so that the user
    // sees whom this choice means.
    optAsiakkaalle->setText(optAsiakkaalle->text() + u' ' + LsGlobaalit::UserDataLaskOs.arvo(0));
    VareZevYht2::trap({0, kOsamaksu2, QStringLiteral("Form_Load")}, {}, [&] {
        // The table must be written before dat opens it below.
        Osamaksu::kirjoitaSuunnitelma(Osamaksu::suunnitelma(Osamaksu::lueParametrit(), ruudunNimikkeet));
        dat.DatabaseName = Osamaksu::suunnitelmanTiedosto();
        dat.RecordSource = QStringLiteral("Osamaksu");
        dat.Refresh();
        grd->setRecordset(dat.Recordset);
        grd->setAllowUpdate(true);
        // The factors scale the widths the grid already has, so this must follow setRecordset().
        // The result is cut to a whole number: a column of 101 times 1.5 becomes 151.
        const std::pair<int, double> leveammat[] = {{2, 1.5}, {3, 1.4}, {4, 1.1}};
        for (const auto &[sarake, kerroin] : leveammat)
            grd->Columns(sarake).setWidth(int(grd->Columns(sarake).Width() * kerroin));
        // Last step of the block: an error in an earlier step skips it, and the flag stays false
        // although the window exists.
        m_kunnossa = true;
    });
    connect(cmdSelaa, &QPushButton::clicked, this, [this] { cmdSelaa_Click(); });
    connect(cmdLuo, &QPushButton::clicked, this, [this] {
        // Without this, a cell still being edited would not be in the table when the dialog
        // closes.
        grd->commitEdit();
        QmvAloitus::gPeruutettu = false;
        accept();
    });
    connect(cmdKeskeyta, &QPushButton::clicked, this, [this] {
        QmvAloitus::gPeruutettu = true;
        reject();
    });
}

frmOsamaksu2::~frmOsamaksu2()
{
    // Runs before the members and child widgets are destroyed, so the table is closed while the
    // grid still exists.
    dat.sulje();
}

void frmOsamaksu2::cmdSelaa_Click()
{
    VareZevYht2::trap({0, kOsamaksu2, QStringLiteral("cmdSelaa_Click")}, {}, [&] {
        platform::forms::CommonDialog dialogi;
        dialogi.InitDir = QmvAloitus::gTyoHakemisto;
        dialogi.FileName = QString();
        dialogi.DefaultExt = QStringLiteral("wak");
        dialogi.Filter = QStringLiteral("Asiakaskortistot (*.wak)|*.wak||");
        // Only an existing file can be chosen. Cancelling the file dialog leaves the text box
        // unchanged.
        dialogi.Flags = platform::forms::cdlOFNFileMustExist | platform::forms::cdlOFNHideReadOnly;
        // The path keeps its case: Linux file names are not case-blind.
        if (dialogi.ShowOpen())
            txtAsiakaskortisto->setText(dialogi.FileName);
    });
}
