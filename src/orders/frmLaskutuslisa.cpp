/*
 * Edits rows in a grid bound to a database table, beside a tick box kept in a settings file. The
 * two are stored separately: row edits go to the table, while the tick is written only by OK, so
 * cancelling does not undo the rows. The outcome travels through the global gPeruttu, which is
 * cleared after a successful save and set by reject().
 */
#include "orders/frmLaskutuslisa.h"

#include "ui_frmLaskutuslisa.h"

#include "orders/collective_invoicing.h"

#include "company/form_init.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "documents/screen/row_order.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

const QString kLaskutuslisaModuuli = QStringLiteral("frmLaskutuslisa");

QString laskutuslisanAsetukset()
{
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("lasklisa.oma"));
}

}  // namespace

frmLaskutuslisa::frmLaskutuslisa(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmLaskutuslisa>())
{
    ui->setupUi(this);
    chkKaytetaan = ui->chkKaytetaan;
    grdTuoterivit = ui->grdTuoterivit;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    QmvGlobaalit::se_AlustaLomake(this);
    VareZevYht2::se_OtsikkoonVersio(this);
    VareZevYht2::trap({0, kLaskutuslisaModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_LueLomakkeenArvot(laskutuslisanAsetukset(), this);
        // The order matters: the helper database is prepared first, Refresh then opens the table,
        // and only after that is there a recordset to give to the grid.
        LsLaskunSyotto::LuoLaskutuslisaApuTietokanta();
        dat.DatabaseName = QmvAloitus::gTyoHakemisto + QStringLiteral("lasklisa.tmp");
        dat.RecordSource = QStringLiteral("Tuoterivit");
        dat.Refresh();
        grdTuoterivit->setRecordset(dat.Recordset);
        grdTuoterivit->setAllowUpdate(true);
        grdTuoterivit->setAllowAddNew(true);
        // Makes these four columns half as wide again; 80 becomes 120.
        for (int sarake : {0, 1, 2, 6})
            grdTuoterivit->Columns(sarake).setWidth(grdTuoterivit->Columns(sarake).Width() * 3 / 2);
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { reject(); });
    connect(grdTuoterivit, &platform::forms::DataGrid::KeyDown, this, [this](int koodi, int) {
        if (koodi == 0x2E)  // Delete
            poistaRivi();
    });
}

// This body runs before the members and child widgets are destroyed, so the data is closed while
// the grid still exists.
frmLaskutuslisa::~frmLaskutuslisa()
{
    dat.sulje();
}

// Only Null counts as empty: a typed 0 is an accepted gross amount.
bool frmLaskutuslisa::tyhjiaBruttoja()
{
    auto rs = dat.Database.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Tuoterivit WHERE [brutto mk] IS NULL"),
                                         platform::dao::dbOpenSnapshot);
    return !rs.Eof() && rs.Fields[0].Value().toInt() > 0;
}

void frmLaskutuslisa::cmdOK_Click()
{
    VareZevYht2::trap({0, kLaskutuslisaModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // Commits the cell still being edited, so that the check below sees its value in the
        // table.
        grdTuoterivit->commitEdit();
        // The question comes up only when the rows are to be used. Yes returns to the open dialog
        // before the settings are written; No saves despite the gaps.
        if (chkKaytetaan->isChecked() && tyhjiaBruttoja() &&
            platform::forms::MsgBox(QStringLiteral("Joillakin riveillä on tyhjiä brutto-sarakkeessa. Niihin kannattaa "
                                                   "syöttää ko. tuoterivin summa. Haluatko palata syöttämään?"),
                                    platform::forms::vbYesNo, QStringLiteral("Keräilylaskutus")) == platform::forms::vbYes)
            return;
        if (!VareZevYht2::se_TallennaLomakkeenArvot(laskutuslisanAsetukset(), this))
            return;
        Kerailylaskutus::gPeruttu = false;
        accept();
    });
}

void frmLaskutuslisa::poistaRivi()
{
    VareZevYht2::trap({0, kLaskutuslisaModuuli, QStringLiteral("poistaRivi")}, {}, [&] {
        const int rivi = grdTuoterivit->Row();
        // Without a valid current row there is nothing to delete, so the question is not asked
        // either.
        if (rivi < 0 || rivi >= grdTuoterivit->RowCount())
            return;
        if (platform::forms::MsgBox(QStringLiteral("Poistetaanko rivi?"), platform::forms::vbYesNo + platform::forms::vbQuestion) !=
            platform::forms::vbYes)
            return;
        // The grid row serves as an offset from the first record: row 2 means MoveFirst and two
        // steps on, the third record. This holds only while the grid shows the records in
        // recordset order.
        platform::dao::Recordset &rs = dat.Recordset;
        rs.MoveFirst();
        rs.Move(rivi);
        rs.Delete();
        // Redraws the grid from the recordset, which is now one row shorter.
        grdTuoterivit->Refresh();
    });
}

void frmLaskutuslisa::reject()
{
    // Peruuta, Escape and the frame: the file of settings is not written; typed rows stay.
    Kerailylaskutus::gPeruttu = true;
    // Comes after the flag is set, because the base call closes the dialog and lets a modal caller
    // continue.
    QDialog::reject();
}
