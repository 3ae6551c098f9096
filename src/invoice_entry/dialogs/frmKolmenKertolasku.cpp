/*
 * Shows the options of the three-factor row calculation and keeps them in a form values file. The
 * constructor connects the controls and then loads the file into them, and OK writes them back to
 * the same path. nayta() runs the whole cycle modally.
 */
#include "invoice_entry/dialogs/frmKolmenKertolasku.h"

#include "ui_frmKolmenKertolasku.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "platform/forms/modal.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kKertolaskuModuuli = QStringLiteral("frmKolmenKertolasku");

QString kertolaskutiedosto()
{
    // Built anew at each call, so loading and saving follow the current gTyoHakemisto.
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("kolmkert.oma"));
}

}  // namespace

frmKolmenKertolasku::frmKolmenKertolasku(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmKolmenKertolasku>())
{
    ui->setupUi(this);
    // These pointers refer to the widgets that setupUi has just made, so they must be set after
    // it.
    chkKolmenKertolasku = ui->chkKolmenKertolasku;
    chkMinimiveloitus = ui->chkMinimiveloitus;
    chkLaskennantulosMaarakenttaan = ui->chkLaskennantulosMaarakenttaan;
    txtMinimiveloitus = ui->txtMinimiveloitus;
    Label1 = ui->Label1;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    // A click and a value loaded from the file alike.
    connect(chkMinimiveloitus, &QCheckBox::stateChanged, this,
            [this] { txtMinimiveloitus->setEnabled(chkMinimiveloitus->isChecked()); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({8307, kKertolaskuModuuli, QStringLiteral("cmdOK_Click")}, {}, [this] {
            if (VareZevYht2::se_TallennaLomakkeenArvot(kertolaskutiedosto(), this))
                accept();
        });
    });
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    // Loaded after the connections, so that a tick from the file also enables the minimum box.
    VareZevYht2::trap({8308, kKertolaskuModuuli, QStringLiteral("Form_Load")}, {}, [this] {
        VareZevYht2::se_OtsikkoonVersio(this);
        VareZevYht2::se_LueLomakkeenArvot(kertolaskutiedosto(), this);
    });
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
frmKolmenKertolasku::~frmKolmenKertolasku() = default;

void frmKolmenKertolasku::nayta(QWidget *parent)
{
    frmKolmenKertolasku dialogi(parent);
    platform::forms::showModal(dialogi);
}
