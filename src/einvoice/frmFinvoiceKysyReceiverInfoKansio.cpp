/*
 * Asks for a folder and remembers it between uses. The constructor builds the controls and fills
 * them from the form values file, the browse button puts a chosen folder into txtKansio, and OK
 * checks the folder before saving the values to the same file and ending the dialog.
 */
#include "einvoice/frmFinvoiceKysyReceiverInfoKansio.h"

#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/globals.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString asetukset()
{
    // Joined without a separator, so gJuurenPolku has to end with one.
    return VareZevYht2::gJuurenPolku + QStringLiteral("firecinf.oma");
}

}  // namespace

frmFinvoiceKysyReceiverInfoKansio::frmFinvoiceKysyReceiverInfoKansio(QWidget *parent) : HiddenDialog(parent)
{
    setObjectName(QStringLiteral("frmFinvoiceKysyReceiverInfoKansio"));
    setWindowTitle(QStringLiteral("Valitse kansio, jossa on Finvoice ReceiverInfo-vastaanottoilmoitustiedostot"));
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(new QLabel(QStringLiteral("Kansio, jossa olevat vastaanottoilmoitukset haluat lukea Velmoriin"), this));
    auto *rivi = new QHBoxLayout;
    txtKansio = new QLineEdit(this);
    txtKansio->setObjectName(QStringLiteral("txtKansio"));
    txtKansio->setMinimumWidth(420);
    cmdSelaa = new QPushButton(QStringLiteral("&Selaa..."), this);
    cmdSelaa->setObjectName(QStringLiteral("cmdSelaa"));
    rivi->addWidget(txtKansio);
    rivi->addWidget(cmdSelaa);
    asettelu->addLayout(rivi);
    asettelu->addLayout(platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta));
    CommonDialog1 = new platform::forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    // Comes after all the controls have been created and named, so that the saved values have
    // boxes to go into.
    VareZevYht2::se_LueLomakkeenArvot(asetukset(), this);
    connect(cmdSelaa, &QPushButton::clicked, this, [this] { cmdSelaa_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, &HiddenDialog::cancel);
}

void frmFinvoiceKysyReceiverInfoKansio::cmdSelaa_Click()
{
    VareZevYht2::trap({1, QStringLiteral("frmFinvoiceKysyReceiverInfoKansio"), QStringLiteral("cmdSelaa_Click")}, {}, [&] {
        QString suodatin, paate;
        // Browsing starts from the folder now in the box. suodatin and paate are passed empty and
        // not read afterwards.
        VareZevYht2::se_ValitseHakemisto(CommonDialog1, txtKansio, txtKansio->text(),
                                         QStringLiteral("Hakemisto, josta Finvoice ReceiverInfo-vastaanottoilmoitustiedostot luetaan"),
                                         suodatin, paate);
    });
}

void frmFinvoiceKysyReceiverInfoKansio::cmdOK_Click()
{
    const QString kansio = txtKansio->text().trimmed();
    // An empty or blank box is refused before the folder test. After the message the dialog stays
    // open with its text, and nothing has been saved.
    if (kansio.isEmpty() || !VareZevYht2::fe_OnkoHakemisto(kansio)) {
        platform::forms::MsgBox(QStringLiteral("Valitse kansio, joka on olemassa"));
        return;
    }
    // Saved only once the folder has passed the check, so a refused path does not replace the
    // remembered one.
    VareZevYht2::se_TallennaLomakkeenArvot(asetukset(), this);
    ok();
}
