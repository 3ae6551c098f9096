/*
 * Runs two modal settings dialogs whose controls are filled from a values file and written back to
 * it. Each constructor builds its controls, publishes pointers to them and then passes its buttons
 * to one shared helper, which loads the file and connects OK and cancel. The static nayta
 * functions create the dialog on the stack inside an error trap, so the trap covers loading as
 * well as the modal run.
 */
#include "journals/list_settings_dialogs.h"
#include "ui_frmMaaritaLaskutuslista.h"
#include "ui_frmTulostuspaiva.h"

#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/session_globals.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/modal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Loads the form from its file and makes "&OK" write it back before closing.
void kytkeAsetustiedostoon(QDialog &lomake, const QString &tiedosto, QPushButton *ok, QPushButton *peruuta)
{
    VareZevYht2::se_OtsikkoonVersio(&lomake);
    // Built once and copied into the OK handler, so saving goes to the file that was loaded even
    // if the folder global changes meanwhile.
    const QString polku = QmvAloitus::gTyoHakemisto + tiedosto;
    VareZevYht2::se_LueLomakkeenArvot(polku, &lomake);
    QObject::connect(ok, &QPushButton::clicked, &lomake, [&lomake, polku] {
        // The dialog closes just when the save reports success; otherwise it stays open with the
        // entries intact.
        if (VareZevYht2::se_TallennaLomakkeenArvot(polku, &lomake))
            lomake.accept();
    });
    QObject::connect(peruuta, &QPushButton::clicked, &lomake, &QDialog::reject);
}

}  // namespace

frmTulostuspaiva::frmTulostuspaiva(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmTulostuspaiva>())
{
    ui->setupUi(this);
    // These members only point at controls that the dialog owns as their Qt parent; they must not
    // be deleted separately.
    chkTulostetaan = ui->chkTulostetaan;
    txtTulostuspaiva = ui->txtTulostuspaiva;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    // Has to come after setupUi and the pointer assignments: loading fills existing controls, and
    // the buttons are connected at once.
    kytkeAsetustiedostoon(*this, QStringLiteral("tulpvm.oma"), cmdOK, cmdPeruuta);
}

// Defined here, where the Ui class is complete; the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
frmTulostuspaiva::~frmTulostuspaiva() = default;

void frmTulostuspaiva::nayta(QWidget *parent)
{
    VareZevYht2::trap({0, QStringLiteral("frmTulostuspaiva"), QStringLiteral("Form_Load")}, {}, [&] {
        frmTulostuspaiva lomake(parent);
        platform::forms::showModal(lomake);
    });
}

frmMaaritaLaskutuslista::frmMaaritaLaskutuslista(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmMaaritaLaskutuslista>())
{
    ui->setupUi(this);
    chkNimiLeveana = ui->chkNimiLeveana;
    txtTilikartta = ui->txtTilikartta;
    cmdValitse = ui->cmdValitse;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdValitse, &QPushButton::clicked, this, [this] { cmdValitse_Click(); });
    kytkeAsetustiedostoon(*this, QStringLiteral("lasklist.oma"), cmdOK, cmdPeruuta);
}

frmMaaritaLaskutuslista::~frmMaaritaLaskutuslista() = default;

void frmMaaritaLaskutuslista::nayta(QWidget *parent)
{
    VareZevYht2::trap({0, QStringLiteral("frmMaaritaLaskutuslista"), QStringLiteral("Form_Load")}, {}, [&] {
        frmMaaritaLaskutuslista lomake(parent);
        platform::forms::showModal(lomake);
    });
}

void frmMaaritaLaskutuslista::cmdValitse_Click()
{
    // The click needs a trap of its own, because exceptions must not travel through Qt's event
    // loop to the one in nayta.
    VareZevYht2::trap({0, QStringLiteral("frmMaaritaLaskutuslista"), QStringLiteral("cmdValitse_Click")}, {}, [&] {
        platform::forms::CommonDialog dialogi;
        dialogi.InitDir = QmvAloitus::gTyoHakemisto;
        dialogi.DialogTitle =
            QStringLiteral("Tilikausitietokanta, josta tilin nimet poimitaan 'laskutuspäiväkirja tileittäin' raportille ");
        dialogi.Filter = QStringLiteral("tilikausitietokanta (*.qbp)|*.qbp||");
        // Cancelling keeps the previous path, and a picked path reaches the settings file only
        // through OK.
        if (dialogi.ShowOpen())
            txtTilikartta->setText(dialogi.FileName);
    });
}
