/*
 * Keeps a single restore dialog alive between uses and turns its five check boxes into a
 * Palautusosat value. lataa() gives the dialog, closing it passes through done(), which publishes
 * the cancel state in a global, and valitutOsat() reads the boxes.
 */
#include "app/backup/frmVarmuusPalautus.h"
#include "ui_frmVarmuusPalautus.h"

#include "foundation/session_globals.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

namespace {

// A QPointer turns null by itself when the dialog is deleted, so after pura() the next lataa()
// builds a new one.
QPointer<frmVarmuusPalautus> &ladattu()
{
    static QPointer<frmVarmuusPalautus> lomake;
    return lomake;
}

}  // namespace

frmVarmuusPalautus *frmVarmuusPalautus::lataa()
{
    if (!ladattu())
        ladattu() = new frmVarmuusPalautus();
    return ladattu().data();
}

void frmVarmuusPalautus::pura()
{
    delete ladattu().data();
}

frmVarmuusPalautus::frmVarmuusPalautus(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmVarmuusPalautus>())
{
    ui->setupUi(this);
    SSFrame1 = ui->SSFrame1;
    chkQas = ui->chkQas;
    chkWak = ui->chkWak;
    chkWtk = ui->chkWtk;
    chkOma = ui->chkOma;
    chkLom = ui->chkLom;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdOK, &QPushButton::clicked, this, &HiddenDialog::ok);
    connect(cmdPeruuta, &QPushButton::clicked, this, &HiddenDialog::cancel);
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
frmVarmuusPalautus::~frmVarmuusPalautus() = default;

levykevarmuus::Palautusosat frmVarmuusPalautus::valitutOsat() const
{
    levykevarmuus::Palautusosat osat;
    osat.laskutustietokanta = chkQas->isChecked();
    osat.asiakaskortisto = chkWak->isChecked();
    osat.tuotekortisto = chkWtk->isChecked();
    osat.maaritystiedostot = chkOma->isChecked();
    osat.lomakesovitukset = chkLom->isChecked();
    return osat;
}

// The base class goes first, so that cancelled() is read after it has handled the result.
void frmVarmuusPalautus::done(int tulos)
{
    HiddenDialog::done(tulos);
    QmvAloitus::gPeruutettu = cancelled();
}
