/*
 * Lets the user choose one of the ledger's banks and turns the choice into a default folder for
 * the caller. The row number in the list is also the number at the end of the setting names, which
 * links the constructor to cmdOK_Click. The folder and the outcome are passed on in shared
 * globals.
 */
#include "bank_files/frmValitsePankki.h"
#include "ui_frmValitsePankki.h"

#include "bank_files/ktl_globals.h"
#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "company/ledger_settings.h"

#include <QListWidget>
#include <QPushButton>

namespace {

const QString kModuuli = QStringLiteral("frmValitsePankki");

}  // namespace

frmValitsePankki::frmValitsePankki(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmValitsePankki>())
{
    ui->setupUi(this);
    lstPankit = ui->lstPankit;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    VareZevYht2::trap({55, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        // Empty names are added too: leaving one out would shift the later rows, and row 3 would
        // no longer mean PANKINNIMI3.
        for (int n = 0; n <= 4; ++n)
            lstPankit->addItem(RsTiedosto::RsPerustieto(QStringLiteral("PANKINNIMI") + QString::number(n)));
        lstPankit->setCurrentRow(0);
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    connect(lstPankit, &QListWidget::itemDoubleClicked, this, [this] {
        VareZevYht2::trap({56, kModuuli, QStringLiteral("lstPankit_DblClick")}, {}, [&] { cmdOK_Click(); });
    });
}

frmValitsePankki::~frmValitsePankki() = default;

void frmValitsePankki::cmdOK_Click()
{
    VareZevYht2::trap({53, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // currentRow() is -1 when no row is current; the first bank is then used.
        const int n = qMax(0, lstPankit->currentRow());
        const QString kansio = RsTiedosto::RsPerustieto(QStringLiteral("OLETUSHAKEMISTO") + QString::number(n));
        // Spaces alone count as blank. A folder that is set is passed on exactly as stored.
        RsKTL::gPankinOletushakemisto = kansio.trimmed().isEmpty() ? VareZevYht2::fe_apppath() + u'/' : kansio;
        QmvAloitus::gPeruutettu = false;
        ok();
    });
}

void frmValitsePankki::cmdPeruuta_Click()
{
    VareZevYht2::trap({54, kModuuli, QStringLiteral("cmdPeruuta_Click")}, {}, [&] {
        QmvAloitus::gPeruutettu = true;
        cancel();
    });
}

// Makes closing the window set gPeruutettu, just as the button does.
void frmValitsePankki::reject()
{
    cmdPeruuta_Click();
}
