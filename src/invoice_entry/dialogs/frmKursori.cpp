/*
 * Lets the user pick a cursor starting place and keeps the choice in a values file. The
 * constructor builds the controls and loads the stored values, OK writes them back, and Cancel
 * only rejects. Loading and saving both take the path from kursoritiedosto(), so they work on the
 * same file.
 */
#include "invoice_entry/dialogs/frmKursori.h"

#include "ui_frmKursori.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "platform/forms/modal.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kKursoriModuuli = QStringLiteral("frmKursori");

QString kursoritiedosto()
{
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("kursori.oma"));
}

}  // namespace

frmKursori::frmKursori(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmKursori>())
{
    ui->setupUi(this);
    optAsno = ui->optAsno;
    optLaskOs = ui->optLaskOs;
    optTriviTnro = ui->optTriviTnro;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({8306, kKursoriModuuli, QStringLiteral("cmdOK_Click")}, {}, [this] {
            // The dialog closes only when the save reports success; otherwise it stays open with
            // the choice intact.
            if (VareZevYht2::se_TallennaLomakkeenArvot(kursoritiedosto(), this))
                accept();
        });
    });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({4095, kKursoriModuuli, QStringLiteral("cmdPeruuta_Click")}, {}, [this] { reject(); });
    });
    // Runs after setupUi because the stored values are read into controls that must already exist.
    VareZevYht2::trap({4094, kKursoriModuuli, QStringLiteral("Form_Load")}, {}, [this] {
        VareZevYht2::se_OtsikkoonVersio(this);
        VareZevYht2::se_LueLomakkeenArvot(kursoritiedosto(), this);
    });
}

frmKursori::~frmKursori() = default;

void frmKursori::nayta(QWidget *parent)
{
    frmKursori dialogi(parent);
    platform::forms::showModal(dialogi);
}
