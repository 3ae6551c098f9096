/*
 * Lets the user change both start-up passwords and the statistics setting in one dialog, and holds
 * the password box helpers that the smaller dialog uses as well. Pressing OK checks the old
 * password, then compares each pair of new ones, and writes the files when all three checks pass.
 * The stored form of a password and the test against it come from the start-up password functions.
 * The dialog closes as accepted after the writes succeed; after a failed check or write it stays
 * open.
 */
#include "app/access/frmSalaAsetus.h"

#include "app/access/startup_password.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "platform/forms/MsgBox.h"
#include "ui_frmSalaAsetus.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <sodium.h>

namespace salasanan_asetus {

namespace {

// Zeroes a buffer that belongs to this string alone, so another QString sharing the data keeps its
// text. sodium_memzero is used because a compiler may drop a plain memset before the string is
// released.
void pyyhi(QString &teksti)
{
    if (!teksti.isEmpty()) {
        teksti.detach();
        sodium_memzero(teksti.data(), size_t(teksti.size()) * sizeof(QChar));
    }
    teksti.clear();
}

}  // namespace

bool vanhaKelpaa(QLineEdit *vanha)
{
    using namespace QmvAloitus;
    const QString tiedosto = paasalasanaTiedosto();
    // A missing file is handed on as an empty line, and salasanatila decides what that means.
    const QString rivi = VareZevYht2::fe_OnkoTiedosto(tiedosto) ? VareZevYht2::fe_LueRivi(tiedosto) : QString();
    QString syotetty = vanha->text();
    // tasmaa would return false for a line that means no password, so this case is settled first
    // and wipes the typed text itself.
    if (salasanatila(rivi) == Salasanatila::EiSalasanaa) {
        pyyhi(syotetty);
        return true;
    }
    return tasmaa(rivi, syotetty);  // wipes syotetty
}

bool samat(QLineEdit *a, QLineEdit *b)
{
    QString x = a->text(), y = b->text();
    const bool sama = x == y;
    pyyhi(x);
    pyyhi(y);
    return sama;
}

void tyhjenna(std::initializer_list<QLineEdit *> laatikot)
{
    for (QLineEdit *laatikko : laatikot)
        laatikko->clear();
}

QLineEdit *salasanakentta(const char *nimi, QWidget *omistaja)
{
    auto *kentta = new QLineEdit(omistaja);
    kentta->setObjectName(QString::fromLatin1(nimi));
    kentta->setEchoMode(QLineEdit::Password);
    return kentta;
}

}  // namespace salasanan_asetus

frmSalaAsetus::frmSalaAsetus(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmSalaAsetus>())
{
    ui->setupUi(this);
    // The public members point to the same widgets as ui. The dialog is their parent and deletes
    // them, so they must not be deleted through these pointers.
    lblPaakayttaja = ui->lblPaakayttaja;
    lblVanha = ui->lblVanha;
    txtVanha = ui->txtVanha;
    lblUusi1 = ui->lblUusi1;
    txtUusi1 = ui->txtUusi1;
    lblUusi2 = ui->lblUusi2;
    txtUusi2 = ui->txtUusi2;
    lblKakkonen = ui->lblKakkonen;
    lblUusiKakkos1 = ui->lblUusiKakkos1;
    txtUusiKakkos1 = ui->txtUusiKakkos1;
    lblUusiKakkos2 = ui->lblUusiKakkos2;
    txtUusiKakkos2 = ui->txtUusiKakkos2;
    chkTilastotNakyviin = ui->chkTilastotNakyviin;
    lblOhje = ui->lblOhje;
    lblHuom = ui->lblHuom;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;

    connect(cmdOK, &QPushButton::clicked, this, &frmSalaAsetus::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);

    VareZevYht2::se_OtsikkoonVersio(this);
    const QString zel = QmvAloitus::tilastotTiedosto();
    chkTilastotNakyviin->setChecked(VareZevYht2::fe_OnkoTiedosto(zel) &&
                                    VareZevYht2::fe_LueRivi(zel) == QLatin1String("1"));
}

frmSalaAsetus::~frmSalaAsetus()
{
    // The boxes still exist here; the QWidget base destructor deletes them after this body.
    salasanan_asetus::tyhjenna({txtVanha, txtUusi1, txtUusi2, txtUusiKakkos1, txtUusiKakkos2});
}

void frmSalaAsetus::cmdOK_Click()
{
    using namespace salasanan_asetus;
    using platform::forms::MsgBox;
    const int tyyli = platform::forms::vbOKOnly + platform::forms::vbExclamation;
    if (!vanhaKelpaa(txtVanha)) {
        MsgBox(QStringLiteral("Syötä vanha pääkäyttäjän salasana oikein!"), tyyli);
        return;
    }
    if (!samat(txtUusi1, txtUusi2)) {
        MsgBox(QStringLiteral("Syötä uusi pääkäyttäjän salasana kahdesti samalla tavalla!"), tyyli);
        return;
    }
    if (!samat(txtUusiKakkos1, txtUusiKakkos2)) {
        MsgBox(QStringLiteral("Syötä uusi vaihtoehtoinen salasana kahdesti samalla tavalla!"), tyyli);
        return;
    }
    // The lambda returns nothing but true, so false means an error ended it early. An exception in
    // one write skips the writes after it.
    const bool kirjoitettu = VareZevYht2::trap({0, objectName(), QStringLiteral("cmndOK_Click")}, {}, false, [&] {
        VareZevYht2::se_KirjoitaTiedosto(QmvAloitus::tilastotTiedosto(),
                                         chkTilastotNakyviin->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        // Two empty boxes also count as equal; an empty text is then stored as the no-password
        // marker.
        QmvAloitus::kirjoitaSalasana(QmvAloitus::paasalasanaTiedosto(), txtUusi1->text());
        // An empty alternative password closes that way in, since SaaKaynnistaa accepts the second
        // file only when it holds a real password.
        QmvAloitus::kirjoitaSalasana(QmvAloitus::vaihtoehtoinenTiedosto(), txtUusiKakkos1->text());
        return true;
    });
    if (!kirjoitettu)
        return;
    tyhjenna({txtVanha, txtUusi1, txtUusi2, txtUusiKakkos1, txtUusiKakkos2});
    accept();
}
