/*
 * Asks for a document kind, a number range and a target file, and has the database write those
 * documents into it. The constructor restores the fields from a settings file separate from the
 * import dialog's, and Export stores them again just before the work. An existing target is
 * replaced only after the user agrees.
 */
#include "invoice_entry/window/frmSiirtoVie.h"
#include "ui_frmSiirtoVie.h"

#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/session_globals.h"
#include "invoice_entry/window/transfer_files.h"
#include "invoice_entry/window/transfer_dialog_common.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace forms = platform::forms;

namespace {

const QString kModuuli = QStringLiteral("frmSiirtoVie");

QString asetustiedosto()
{
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("siirtoti.oma"));
}

}  // namespace

frmSiirtoVie::frmSiirtoVie(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmSiirtoVie>())
{
    ui->setupUi(this);
    txtNumerosta = ui->txtNumerosta;
    txtNumeroon = ui->txtNumeroon;
    txtSiirtoTiedosto = ui->txtSiirtoTiedosto;
    optLaskut = ui->optLaskut;
    optTilaukset = ui->optTilaukset;
    optLahetteet = ui->optLahetteet;
    cmdSelaa = ui->cmdSelaa;
    cmdVie = ui->cmdVie;
    cmdPeruuta = ui->cmdPeruuta;
    // A failure to read the stored values is trapped here, so the constructor still goes on to
    // connect the buttons.
    VareZevYht2::trap({0, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
        VareZevYht2::se_OtsikkoonVersio(this);
    });
    connect(cmdSelaa, &QPushButton::clicked, this, [this] { cmdSelaa_Click(); });
    connect(cmdVie, &QPushButton::clicked, this, [this] { cmdVie_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { reject(); });
}

// The form class is only declared in the header, so the destructor has to be compiled here, where
// unique_ptr can delete it.
frmSiirtoVie::~frmSiirtoVie() = default;

void frmSiirtoVie::cmdSelaa_Click()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("cmdSelaa_Click")}, {}, [&] {
        const QString valittu = siirtodialogi::valitseTiedosto(true, QStringLiteral("Valitse luotava siirtotiedosto"));
        if (!valittu.isEmpty())
            txtSiirtoTiedosto->setText(valittu);
    });
}

void frmSiirtoVie::cmdVie_Click()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("cmdVie_Click")}, {}, [&] {
        const QString tiedosto = txtSiirtoTiedosto->text().trimmed();
        // The question is asked only when the path exists, since && stops at the first false part.
        // Any answer but Yes returns with the dialog open, before the settings are stored or the
        // file is touched.
        if (QFileInfo::exists(tiedosto) &&
            forms::MsgBox(QStringLiteral("Tiedosto ") + tiedosto + QStringLiteral(" on jo levyllä.\nHaluatko varmasti viedä sen tilalle?"),
                          forms::vbInformation + forms::vbYesNo, QStringLiteral("Tiedosto on jo levyllä")) != forms::vbYes)
            return;
        forms::HourGlass kello;
        VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
        // The two ends of the range go on as the text typed, neither trimmed nor checked here;
        // only the file path is trimmed.
        siirtoTietokanta::LuoSiirtotiedosto(siirtodialogi::laji(optTilaukset, optLahetteet), txtNumerosta->text(),
                                            txtNumeroon->text(), tiedosto);
        // Closes the dialog only after the export has returned; an error leaves it open for
        // another try.
        accept();
    });
}
