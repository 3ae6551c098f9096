/*
 * Asks for the unit history's choices in a dialog that stays loaded between runs. lomake gives the
 * instance of the current company, and kysy shows it and reads the answer from the global
 * gPeruutettu, after which the public fields hold the choices. OK saves the values and then checks
 * the dates; Peruuta, reject and closing the window all end in cmdPeruuta_Click.
 */
#include "statistics/frmAutoHistoria.h"
#include "ui_frmAutoHistoria.h"

#include "company/frame.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/session_globals.h"
#include "platform/forms/MsgBox.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QPointer>

// m_yritys keeps the folder of loading time, so the values are written back to the company they
// came from even if gTyoHakemisto has changed since. The file is read last, when the fields exist.
frmAutoHistoria::frmAutoHistoria(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmAutoHistoria>()), m_yritys(QmvAloitus::gTyoHakemisto)
{
    ui->setupUi(this);
    txtTunnus = ui->txtTunnus;
    txtAlku = ui->txtAlku;
    txtLoppu = ui->txtLoppu;
    txtOtsikko = ui->txtOtsikko;
    optViitteenne = ui->optViitteenne;
    optViitteemme = ui->optViitteemme;
    optToimAsno = ui->optToimAsno;
    optAsc = ui->optAsc;
    optDesc = ui->optDesc;
    optPaperille = ui->optPaperille;
    optRuudulle = ui->optRuudulle;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({22, QStringLiteral("frmAutoHistoria"), QStringLiteral("cmdOK_Click")}, {}, [this] { cmdOK_Click(); });
    });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({23, QStringLiteral("frmAutoHistoria"), QStringLiteral("cmdPeruuta_Click")}, {},
                          [this] { cmdPeruuta_Click(); });
    });
    VareZevYht2::se_OtsikkoonVersio(this);
    if (VareZevYht2::fe_OnkoTiedosto(asetustiedosto()))
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
}

frmAutoHistoria::~frmAutoHistoria() = default;

frmAutoHistoria &frmAutoHistoria::lomake()
{
    static QPointer<frmAutoHistoria> ladattu;
    // The dialog of another company is deleted here; the QPointer then reads null, and the next
    // test loads a new one.
    if (ladattu && ladattu->m_yritys != QmvAloitus::gTyoHakemisto)
        delete ladattu.data();
    if (!ladattu) {
        ladattu = new frmAutoHistoria(Kehys::paaikkuna());
        ladattu->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *ladattu;
}

bool frmAutoHistoria::kysy()
{
    // Cancelled until cmdOK_Click says otherwise, so that a dialog ending in some other way does
    // not count as accepted.
    QmvAloitus::gPeruutettu = true;
    platform::forms::showModal(*this);
    return !QmvAloitus::gPeruutettu;
}

QString frmAutoHistoria::kentta() const
{
    if (optViitteemme->isChecked())
        return QStringLiteral("Viitteemme");
    if (optToimAsno->isChecked())
        return QStringLiteral("Toimitusasno");
    return QStringLiteral("Viitteenne");
}

QString frmAutoHistoria::asetustiedosto() const
{
    return m_yritys + QStringLiteral("autohist.oma");
}

void frmAutoHistoria::cmdOK_Click()
{
    VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
    QmvAloitus::gPeruutettu = false;
    // gPeruutettu is already false here, but a failed check leaves the dialog open, and cancelling
    // or closing it sets the flag back to true.
    if (!VareZevYht2::pvmTekstista(txtAlku->text()).isValid() || !VareZevYht2::pvmTekstista(txtLoppu->text()).isValid()) {
        platform::forms::MsgBox(QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät"));
        return;
    }
    ok();
}

void frmAutoHistoria::cmdPeruuta_Click()
{
    QmvAloitus::gPeruutettu = true;
    cancel();
}

void frmAutoHistoria::reject()
{
    cmdPeruuta_Click();
}

void frmAutoHistoria::closeEvent(QCloseEvent *event)
{
    // Closed from its frame: the values are kept, and the run is cancelled.
    VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
    cmdPeruuta_Click();
    // cmdPeruuta_Click has already ended the dialog through cancel; ignoring the event keeps Qt
    // from closing it as well.
    event->ignore();
}
