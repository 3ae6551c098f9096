/*
 * Asks where the multibank program is and keeps the answer in a per-user settings file. The
 * constructor fills the field from that file, browsing only changes the field, and OK writes it
 * back. The settings path is asked for separately on loading and on saving, and an empty path
 * means there is no file to use.
 */
#include "bank_files/frmVelmorMonipankinSijainti.h"
#include "ui_frmVelmorMonipankinSijainti.h"

#include "bank_files/multibank_calls.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "platform/forms/CommonDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kModuuli = QStringLiteral("frmVelmorMonipankinSijainti");

}  // namespace

frmVelmorMonipankinSijainti::frmVelmorMonipankinSijainti(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmVelmorMonipankinSijainti>())
{
    ui->setupUi(this);
    txtPolkuNimi = ui->txtPolkuNimi;
    cmdSelaa = ui->cmdSelaa;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    const QString asetukset = monipankkiyhteys::asetustiedosto(QStringLiteral("mpsijain.oma"));
    // Without a settings path the field stays as the form has it.
    if (!asetukset.isEmpty())
        VareZevYht2::se_LueLomakkeenArvot(asetukset, this);
    connect(cmdSelaa, &QPushButton::clicked, this, [this] { cmdSelaa_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
}

frmVelmorMonipankinSijainti::~frmVelmorMonipankinSijainti() = default;

// Any file may be the program on Linux; the chosen path keeps its case.
void frmVelmorMonipankinSijainti::cmdSelaa_Click()
{
    VareZevYht2::trap({1, kModuuli, QStringLiteral("cmdSelaa_Click")}, {}, [&] {
        platform::forms::CommonDialog d;
        // Browsing starts in the folder of the path now in the field.
        d.InitDir = VareZevYhteinen::fe_PaljasHakemisto(txtPolkuNimi->text());
        d.FileName.clear();
        d.DefaultExt.clear();
        d.DialogTitle = QStringLiteral("Valitse Velmor Monipankin sijainti");
        // Description and pattern are separated by a bar and the list ends with two. FilterIndex
        // counts from 1, so 1 is this only entry.
        d.Filter = QStringLiteral("Kaikki tiedostot (*.*)|*.*||");
        d.FilterIndex = 1;
        d.Flags = platform::forms::cdlOFNFileMustExist | platform::forms::cdlOFNHideReadOnly;
        // Cancelling the file dialog leaves the field untouched.
        if (d.ShowOpen())
            txtPolkuNimi->setText(d.FileName);
    });
}

void frmVelmorMonipankinSijainti::cmdOK_Click()
{
    VareZevYht2::trap({2, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        const QString asetukset = monipankkiyhteys::asetustiedosto(QStringLiteral("mpsijain.oma"));
        // With no settings path, or when saving fails, the dialog stays open so that the typed
        // path is not lost.
        if (asetukset.isEmpty() || !VareZevYht2::se_TallennaLomakkeenArvot(asetukset, this))
            return;
        ok();
    });
}

// Sets no shared flag, unlike the cancel buttons of the bank and transfer dialogs, so this class
// needs no reject() of its own.
void frmVelmorMonipankinSijainti::cmdPeruuta_Click()
{
    cancel();
}
