/*
 * Changes the main start-up password alone, in a dialog built in code instead of from a form file.
 * It borrows its password boxes and checks from salasanan_asetus, so both dialogs judge the old
 * password by the same rules. OK writes the main password file after the old password and the
 * repeated new one have passed, and then accepts the dialog.
 */
#include "app/access/frmSalaAsetusPerus.h"

#include "app/access/frmSalaAsetus.h"
#include "app/access/startup_password.h"
#include "foundation/error_reporter.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSalaAsetusPerus::frmSalaAsetusPerus(QWidget *parent) : QDialog(parent)
{
    using salasanan_asetus::salasanakentta;
    setObjectName(QStringLiteral("frmSalaAsetusPerus"));
    setWindowTitle(QStringLiteral("Salasanan asetus"));
    setModal(true);

    lblVanha = new QLabel(QStringLiteral("Vanha salasana"), this);
    lblVanha->setObjectName(QStringLiteral("lblVanha"));
    txtVanha = salasanakentta("txtVanha", this);
    lblUusi1 = new QLabel(QStringLiteral("Uusi salasana"), this);
    lblUusi1->setObjectName(QStringLiteral("lblUusi1"));
    txtUusi1 = salasanakentta("txtUusi1", this);
    lblUusi2 = new QLabel(QStringLiteral("Uusi salasana"), this);
    lblUusi2->setObjectName(QStringLiteral("lblUusi2"));
    txtUusi2 = salasanakentta("txtUusi2", this);
    // Fills in cmdOK and cmdPeruuta, which the connects below use, so it must run before them.
    auto *napit = platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta);

    auto *kentat = new QFormLayout;
    kentat->addRow(lblVanha, txtVanha);
    kentat->addRow(lblUusi1, txtUusi1);
    kentat->addRow(lblUusi2, txtUusi2);
    // Passing the dialog installs this layout on it; the two layouts added next become its
    // children and are deleted with it.
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addLayout(kentat);
    asettelu->addLayout(napit);

    connect(cmdOK, &QPushButton::clicked, this, &frmSalaAsetusPerus::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);

    VareZevYht2::se_OtsikkoonVersio(this);
}

frmSalaAsetusPerus::~frmSalaAsetusPerus()
{
    salasanan_asetus::tyhjenna({txtVanha, txtUusi1, txtUusi2});
}

void frmSalaAsetusPerus::cmdOK_Click()
{
    using namespace salasanan_asetus;
    using platform::forms::MsgBox;
    const int tyyli = platform::forms::vbOKOnly + platform::forms::vbExclamation;
    // The old password is tested before the new ones are compared, so a wrong one stops the change
    // first.
    if (!vanhaKelpaa(txtVanha)) {
        MsgBox(QStringLiteral("Syötä vanha salasana oikein!"), tyyli);
        return;
    }
    if (!samat(txtUusi1, txtUusi2)) {
        MsgBox(QStringLiteral("Syötä uusi salasana kahdesti samalla tavalla!"), tyyli);
        return;
    }
    const bool kirjoitettu = VareZevYht2::trap({0, objectName(), QStringLiteral("cmndOK_Click")}, {}, false, [&] {
        // If both new boxes are empty, the stored line becomes the no-password marker and the next
        // start asks nothing.
        QmvAloitus::kirjoitaSalasana(QmvAloitus::paasalasanaTiedosto(), txtUusi1->text());
        return true;
    });
    // After a failed write the dialog stays open with its boxes filled, so OK can be pressed
    // again.
    if (!kirjoitettu)
        return;
    tyhjenna({txtVanha, txtUusi1, txtUusi2});
    accept();
}
