/*
 * Lets the user switch the automatic backup on or off and choose its base folder, keeping both in
 * "varmauto.oma". The constructor builds the controls and ends with Form_Load, so a form that is
 * never shown already holds the settings, and the automatic backup reads them from it that way. OK
 * writes the values back; cancelling leaves the file as it was.
 */
#include "app/backup/frmMaaritaAutoVarmuusYhteinen.h"
#include "platform/forms/controls.h"

#include "app/backup/backup.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::forms::named;


frmMaaritaAutoVarmuusYhteinen::frmMaaritaAutoVarmuusYhteinen(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMaaritaAutoVarmuusYhteinen"));
    setWindowTitle(QStringLiteral("Määritä automaattinen varmuuskopiointi"));
    chkTeeAutomaattinenVarmuuskopio = named(
        new QCheckBox(QStringLiteral("Tee automaattinen varmuuskopio aina yrityksestä poistuttaessa"), this),
        "chkTeeAutomaattinenVarmuuskopio");
    // Set before Form_Load, so that a stored value can still replace it.
    chkTeeAutomaattinenVarmuuskopio->setChecked(true);
    lblHakemistoon = named(new QLabel(QStringLiteral("hakemistoon"), this), "lblHakemistoon");
    txtHakemistoon = named(new QLineEdit(this), "txtHakemistoon");
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdPeruuta = named(new QPushButton(QStringLiteral("&Peruuta"), this), "cmdPeruuta");
    cmdOK->setDefault(true);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(chkTeeAutomaattinenVarmuuskopio);
    auto *kansio = new QHBoxLayout;
    kansio->addWidget(lblHakemistoon);
    kansio->addWidget(txtHakemistoon, 1);
    asettelu->addLayout(kansio);
    asettelu->addLayout(VareZevYht2::okJaPeruutaRivi(cmdOK, cmdPeruuta));
    // The height is asked for only after the layout is filled, as sizeHint depends on it.
    resize(520, sizeHint().height());
    connect(cmdOK, &QPushButton::clicked, this, &frmMaaritaAutoVarmuusYhteinen::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

// The order matters: the stored values come first, then the proposed folder if the field is blank,
// and the hosted mode last, so that a stored check mark cannot turn the backup on there. In that
// mode merely constructing the form also writes "ei" into "varmuus.oma".
void frmMaaritaAutoVarmuusYhteinen::Form_Load()
{
    VareZevYht2::trap({213042, QStringLiteral("frmMaaritaAutoVarmuusYhteinen"), QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_LueLomakkeenArvot(VareZevYht2::varmuudenTiedosto("varmauto.oma"), this);
        if (txtHakemistoon->text().trimmed().isEmpty())
            txtHakemistoon->setText(VareZevYht2::oletusAutomaattisenKansio());
        if (VareZevYht2::pilvitilassa()) {
            chkTeeAutomaattinenVarmuuskopio->setChecked(false);
            VareZevYht2::kirjoitaVarmuusKysymys(false);
        }
    });
}

// Saving comes before accept(), so an error raised while saving skips accept() and the dialog is
// not closed as accepted.
void frmMaaritaAutoVarmuusYhteinen::cmdOK_Click()
{
    VareZevYht2::trap({213043, QStringLiteral("frmMaaritaAutoVarmuusYhteinen"), QStringLiteral("cmdOK_Click")}, {},
                      [&] {
                          VareZevYht2::se_TallennaLomakkeenArvot(VareZevYht2::varmuudenTiedosto("varmauto.oma"), this);
                          accept();
                      });
}
