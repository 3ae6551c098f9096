/*
 * Holds the basis of the purchase prices in a dialog that may be loaded without being shown.
 * lomake loads it at first use, peruste reads its option buttons, and nayta shows it modally. Both
 * OK, after a successful save, and Peruuta lead to pura, which marks the dialog with the property
 * "purettava"; nayta deletes a marked dialog after the modal showing, and the next use loads the
 * stored values again.
 */
#include "statistics/frmMaaritaKatelaskelmat.h"
#include "ui_frmMaaritaKatelaskelmat.h"

#include "company/company_settings.h"
#include "company/frame.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/session_globals.h"
#include "platform/forms/modal.h"

#include <QMainWindow>
#include <QPointer>

namespace {

QString asetustiedosto() { return QmvAloitus::gTyoHakemisto + QStringLiteral("maarkate.oma"); }

// Gives the pointer itself, so that nayta can look at it without loading a dialog as lomake would;
// it turns null when the dialog is deleted.
QPointer<frmMaaritaKatelaskelmat> &ladattu()
{
    static QPointer<frmMaaritaKatelaskelmat> lomake;
    return lomake;
}

}  // namespace

frmMaaritaKatelaskelmat::frmMaaritaKatelaskelmat(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmMaaritaKatelaskelmat>()), m_yritys(QmvAloitus::gTyoHakemisto)
{
    ui->setupUi(this);
    optNetto = ui->optNetto;
    optBrutto = ui->optBrutto;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { pura(); });
    VareZevYht2::trap({4020, QStringLiteral("frmMaaritaKatelaskelmat"), QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_OtsikkoonVersio(this);
        // The company's own file wins, then the basic setting; anything but "brutto" there gives
        // optNetto.
        if (VareZevYht2::fe_OnkoTiedosto(asetustiedosto()))
            VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
        else if (LsPerustiedot::Perustieto(QStringLiteral("HINNOITTELUTAPA")) == QLatin1String("brutto"))
            optBrutto->setChecked(true);
        else
            optNetto->setChecked(true);
    });
}

frmMaaritaKatelaskelmat::~frmMaaritaKatelaskelmat() = default;

frmMaaritaKatelaskelmat &frmMaaritaKatelaskelmat::lomake()
{
    QPointer<frmMaaritaKatelaskelmat> &lomake = ladattu();
    if (lomake && lomake->m_yritys != QmvAloitus::gTyoHakemisto)
        delete lomake.data();
    if (!lomake)
        lomake = new frmMaaritaKatelaskelmat(Kehys::paaikkuna());
    return *lomake;
}

void frmMaaritaKatelaskelmat::nayta()
{
    VareZevYht2::trap({4021, QStringLiteral("frmLasku"), QStringLiteral("mnuTilastoMaaritaKatelaskelmat_Click")}, {},
                      [] { platform::forms::showModal(lomake()); });
    // OK and Peruuta unload the dialog once it is hidden.
    if (ladattu() && ladattu()->property("purettava").toBool())
        delete ladattu().data();
}

Tilasto::Ostohintaperuste frmMaaritaKatelaskelmat::peruste()
{
    return lomake().optBrutto->isChecked() ? Tilasto::Ostohintaperuste::Brutto : Tilasto::Ostohintaperuste::Netto;
}

void frmMaaritaKatelaskelmat::cmdOK_Click()
{
    // When the values cannot be saved the dialog stays open with its choices.
    if (!VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
        return;
    pura();
}

void frmMaaritaKatelaskelmat::pura()
{
    // Deleting the dialog here would destroy it inside its own button's signal, so it leaves a
    // mark for nayta instead.
    setProperty("purettava", true);
    hide();
}

void frmMaaritaKatelaskelmat::reject()
{
    // Esc and the window's close button arrive here through QDialog, and unload the dialog as
    // Peruuta does.
    pura();
}
