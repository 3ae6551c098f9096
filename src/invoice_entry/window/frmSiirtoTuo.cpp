/*
 * Lets the user pick a transfer file and a document kind, and hands both to the database import.
 * The constructor fills the fields from the company's settings file, Browse only changes the path
 * field, and Import checks the path, stores the fields and then runs the import. Each of these
 * steps runs inside the error trap.
 */
#include "invoice_entry/window/frmSiirtoTuo.h"
#include "ui_frmSiirtoTuo.h"

#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/session_globals.h"
#include "invoice_entry/window/transfer_files.h"
#include "invoice_entry/window/transfer_dialog_common.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace forms = platform::forms;

namespace {

const QString kModuuliTuo = QStringLiteral("frmSiirtoTuo");

QString tuonninAsetustiedosto()
{
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("siirtuo.oma"));
}

}  // namespace

frmSiirtoTuo::frmSiirtoTuo(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmSiirtoTuo>())
{
    ui->setupUi(this);
    txtSiirtoTiedosto = ui->txtSiirtoTiedosto;
    optLaskut = ui->optLaskut;
    optTilaukset = ui->optTilaukset;
    optLahetteet = ui->optLahetteet;
    cmdSelaa = ui->cmdSelaa;
    cmdTuo = ui->cmdTuo;
    cmdPeruuta = ui->cmdPeruuta;
    // Comes after setupUi, because the stored values are written into the widgets it creates.
    VareZevYht2::trap({0, kModuuliTuo, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_LueLomakkeenArvot(tuonninAsetustiedosto(), this);
        VareZevYht2::se_OtsikkoonVersio(this);
    });
    connect(cmdSelaa, &QPushButton::clicked, this, [this] { cmdSelaa_Click(); });
    connect(cmdTuo, &QPushButton::clicked, this, [this] { cmdTuo_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { reject(); });
}

// Defined here, where the generated form class is complete, since the header only declares it and
// unique_ptr needs the whole type to delete it.
frmSiirtoTuo::~frmSiirtoTuo() = default;

void frmSiirtoTuo::cmdSelaa_Click()
{
    VareZevYht2::trap({0, kModuuliTuo, QStringLiteral("cmdSelaa_Click")}, {}, [&] {
        const QString valittu = siirtodialogi::valitseTiedosto(false, QStringLiteral("Valitse tuotava siirtotiedosto"));
        if (!valittu.isEmpty())
            txtSiirtoTiedosto->setText(valittu);
    });
}

void frmSiirtoTuo::cmdTuo_Click()
{
    VareZevYht2::trap({0, kModuuliTuo, QStringLiteral("cmdTuo_Click")}, {}, [&] {
        const QString tiedosto = txtSiirtoTiedosto->text().trimmed();
        // An empty path or a folder is refused too, and the dialog stays open with the typed text.
        if (!QFileInfo(tiedosto).isFile()) {
            forms::MsgBox(QStringLiteral("Tiedostoa ") + tiedosto +
                          QStringLiteral(" ei ole olemassa. Syötä oikea siirtotiedoston polku ja nimi."));
            return;
        }
        forms::HourGlass kello;
        // Stored before the import starts, so the choices are kept for the next time even if the
        // import fails.
        VareZevYht2::se_TallennaLomakkeenArvot(tuonninAsetustiedosto(), this);
        siirtoTietokanta::TuoSiirtotiedostosta(siirtodialogi::laji(optTilaukset, optLahetteet), tiedosto);
        // Reached only when the import returns normally; an error skips it and the dialog stays
        // open.
        accept();
    });
}
