/*
 * Lets the user set where the VelmorApixYhteys program and the attachment folder are, and try
 * starting the program. The constructor builds the form, writes the default paths into the button
 * texts, loads the saved values and only then connects the buttons. The preset buttons change just
 * the fields; the values are stored when cmdOK_Click saves the whole form. The program path being
 * replaced is kept in the text of cmdAsetaAlkup, which serves as a one-step memory.
 */
#include "einvoice/frmVelmorApixYhteysSijainti.h"
#include "ui_frmVelmorApixYhteysSijainti.h"

#include "einvoice/apix_connection.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/processes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kModuuli = QStringLiteral("frmVelmorApixYhteysSijainti");

}  // namespace

frmVelmorApixYhteysSijainti::frmVelmorApixYhteysSijainti(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmVelmorApixYhteysSijainti>())
{
    ui->setupUi(this);
    // These members are shortcuts to widgets that setupUi has just created, so they can't be set
    // before it.
    txtPolkuNimi = ui->txtPolkuNimi;
    txtLiiteKansio = ui->txtLiiteKansio;
    txtMaksimiOdotusaika = ui->txtMaksimiOdotusaika;
    chkTesti = ui->chkTesti;
    chkHiljennaTaustakaynnistys = ui->chkHiljennaTaustakaynnistys;
    cmdSelaa = ui->cmdSelaa;
    cmdAsetapfX86 = ui->cmdAsetapfX86;
    cmdAsetaPilvenPolut = ui->cmdAsetaPilvenPolut;
    cmdAsetaAlkup = ui->cmdAsetaAlkup;
    cmdOletusliitekansio = ui->cmdOletusliitekansio;
    cmdKaynnista = ui->cmdKaynnista;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;

    // The captions take their paths from the same apix functions as the click handlers, so a
    // button sets what it shows.
    cmdAsetapfX86->setText(QStringLiteral("<<==  ") + apix::oletusohjelma());
    cmdAsetaPilvenPolut->setText(QStringLiteral("Aseta pilven polut (") + apix::pilviohjelma() + QStringLiteral(", ") +
                                 apix::pilviliitekansio() + u')');
    cmdOletusliitekansio->setText(QStringLiteral("aseta oletus (") + apix::oletusliitekansio() + u')');
    ui->lblLiiteKansio->setText(QStringLiteral("Liitekansio -painikkeesta avautuva kansio  (työasemassa yleensä ") +
                                apix::oletusliitekansio() + QStringLiteral(", pilvessä ") + apix::pilviliitekansio() +
                                u')');

    VareZevYht2::se_OtsikkoonVersio(this);
    // An empty name means there is no settings file to use: nothing is loaded here, and
    // cmdOK_Click won't save or close.
    const QString asetukset = apix::asetustiedosto();
    if (!asetukset.isEmpty())
        VareZevYht2::se_LueLomakkeenArvot(asetukset, this);
    // A path left by a Windows installation means nothing here: the Linux default stands for it.
    if (apix::ohjelmanPolku(txtPolkuNimi->text()) == apix::oletusohjelma())
        txtPolkuNimi->setText(apix::oletusohjelma());

    connect(cmdSelaa, &QPushButton::clicked, this, [this] { cmdSelaa_Click(); });
    connect(cmdAsetapfX86, &QPushButton::clicked, this, [this] { cmdAsetapfX86_Click(); });
    connect(cmdAsetaPilvenPolut, &QPushButton::clicked, this, [this] { cmdAsetaPilvenPolut_Click(); });
    connect(cmdAsetaAlkup, &QPushButton::clicked, this, [this] { cmdAsetaAlkup_Click(); });
    connect(cmdOletusliitekansio, &QPushButton::clicked, this, [this] { cmdOletusliitekansio_Click(); });
    connect(cmdKaynnista, &QPushButton::clicked, this, [this] { cmdKaynnista_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
}

// Defined here, where the included ui header makes the form type complete; the smart pointer needs
// that to delete it.
frmVelmorApixYhteysSijainti::~frmVelmorApixYhteysSijainti() = default;

// Any file may be the program on Linux; the chosen path keeps its case.
void frmVelmorApixYhteysSijainti::cmdSelaa_Click()
{
    VareZevYht2::trap({1, kModuuli, QStringLiteral("cmdSelaa_Click")}, {}, [&] {
        platform::forms::CommonDialog d;
        d.InitDir = VareZevYhteinen::fe_PaljasHakemisto(txtPolkuNimi->text());
        d.FileName.clear();
        d.DefaultExt.clear();
        d.DialogTitle = QStringLiteral("Valitse VelmorApixYhteys-ohjelman sijainti");
        d.Filter = QStringLiteral("Kaikki tiedostot (*.*)|*.*||");
        d.FilterIndex = 1;
        d.Flags = platform::forms::cdlOFNFileMustExist | platform::forms::cdlOFNHideReadOnly;
        // Cancelling the dialog leaves the earlier path in the field.
        if (d.ShowOpen())
            txtPolkuNimi->setText(d.FileName);
    });
}

// Must be called before the field is overwritten. With "/opt/a" in the field, a preset button
// moves "/opt/a" into the caption, and cmdAsetaAlkup brings it back. An empty field is not stored,
// so it can't wipe out a remembered path.
void frmVelmorApixYhteysSijainti::muistaPolku()
{
    if (!txtPolkuNimi->text().isEmpty())
        cmdAsetaAlkup->setText(txtPolkuNimi->text());
}

void frmVelmorApixYhteysSijainti::cmdAsetapfX86_Click()
{
    muistaPolku();
    txtPolkuNimi->setText(apix::oletusohjelma());
}

void frmVelmorApixYhteysSijainti::cmdAsetaPilvenPolut_Click()
{
    // Only the program path is remembered; the attachment folder is replaced with no way back
    // through cmdAsetaAlkup.
    muistaPolku();
    txtPolkuNimi->setText(apix::pilviohjelma());
    txtLiiteKansio->setText(apix::pilviliitekansio());
}

void frmVelmorApixYhteysSijainti::cmdAsetaAlkup_Click()
{
    // An empty caption means nothing has been remembered, and the field is then left alone.
    if (!cmdAsetaAlkup->text().isEmpty())
        txtPolkuNimi->setText(cmdAsetaAlkup->text());
}

void frmVelmorApixYhteysSijainti::cmdOletusliitekansio_Click()
{
    txtLiiteKansio->setText(apix::oletusliitekansio());
}

void frmVelmorApixYhteysSijainti::cmdKaynnista_Click()
{
    // Tries the path now in the field, saved or not. The start is attempted only if the program is
    // found, and both failures give the same message.
    const QString ohjelma = apix::ohjelmanPolku(txtPolkuNimi->text());
    if (!apix::ohjelmaLoytyy(ohjelma) || !platform::shell::startProgram(VareZevYht2::foundPath(ohjelma)))
        platform::forms::MsgBox(apix::kOhjelmaPuuttuu, platform::forms::vbExclamation);
}

void frmVelmorApixYhteysSijainti::cmdOK_Click()
{
    VareZevYht2::trap({2, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        const QString asetukset = apix::asetustiedosto();
        // ok() is reached only after a successful save, so on failure the window stays open with
        // the values in it.
        if (asetukset.isEmpty() || !VareZevYht2::se_TallennaLomakkeenArvot(asetukset, this))
            return;
        ok();
    });
}

void frmVelmorApixYhteysSijainti::cmdPeruuta_Click()
{
    // Leaves without saving, so the settings file keeps its earlier values.
    cancel();
}
