/*
 * Builds the dialog and keeps its one setting in two files at once. The constructor creates the
 * controls, wires the buttons and loads the values as its last step; the OK handler writes both
 * files and then closes. Loading and saving each run inside a trap that carries the number and
 * name of the routine.
 */
#include "app/backup/frmMaaritaVarmuus.h"
#include "platform/forms/controls.h"

#include "app/backup/backup.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using platform::forms::named;


frmMaaritaVarmuus::frmMaaritaVarmuus(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMaaritaVarmuus"));
    setWindowTitle(QStringLiteral("Varmuuskopioinnin määritys"));
    chkKysyVarmuus = named(new QCheckBox(QStringLiteral("kysy varmuuskopio aina lopetettaessa"), this), "chkKysyVarmuus");
    chkKysyVarmuus->setChecked(true);
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdPeruuta = named(new QPushButton(QStringLiteral("&Peruuta"), this), "cmdPeruuta");
    cmdOK->setDefault(true);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(chkKysyVarmuus);
    asettelu->addLayout(VareZevYht2::okJaPeruutaRivi(cmdOK, cmdPeruuta));
    connect(cmdOK, &QPushButton::clicked, this, &frmMaaritaVarmuus::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

void frmMaaritaVarmuus::Form_Load()
{
    VareZevYht2::trap({213040, QStringLiteral("frmMaaritaVarmuus"), QStringLiteral("Form_Load")}, {}, [&] {
        // Only the exact text "ei" clears the box; any other line, an empty one too, leaves it
        // ticked.
        chkKysyVarmuus->setChecked(VareZevYht2::fe_LueRivi(VareZevYht2::varmuudenTiedosto("varmuus.oma")) != QStringLiteral("ei"));
        // Read second, so a value held here for the box overrides the line above.
        VareZevYht2::se_LueLomakkeenArvot(VareZevYht2::varmuudenTiedosto("varmkysy.oma"), this);
        // When pilvitilassa() holds, the question is forced off after both reads, and the form
        // values are saved at once so that this file agrees with the box.
        if (VareZevYht2::pilvitilassa()) {
            chkKysyVarmuus->setChecked(false);
            VareZevYht2::se_TallennaLomakkeenArvot(VareZevYht2::varmuudenTiedosto("varmkysy.oma"), this);
        }
    });
}

void frmMaaritaVarmuus::cmdOK_Click()
{
    VareZevYht2::trap({213041, QStringLiteral("frmMaaritaVarmuus"), QStringLiteral("cmdOK_Click")}, {}, [&] {
        VareZevYht2::kirjoitaVarmuusKysymys(chkKysyVarmuus->isChecked());
        VareZevYht2::se_TallennaLomakkeenArvot(VareZevYht2::varmuudenTiedosto("varmkysy.oma"), this);
        accept();
    });
}
