/*
 * Collects the settings for a billing journal split by accounts, and keeps them between runs in a
 * file of the work folder. Each showing fills the controls with defaults and then with the saved
 * values. OK checks the dates, saves, clears the shared cancel flag and ends the dialog;
 * cancelling sets the flag and saves nothing. The opener then takes the values through
 * asetukset(), which parses the texts afresh on each call.
 */
#include "journals/frmLaskutusPvkTileittain.h"
#include "ui_frmLaskutusPvkTileittain.h"

#include "company/form_init.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/numbers_money.h"
#include "foundation/session_globals.h"
#include "journals/period_date_fields.h"
#include "platform/forms/MsgBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

using namespace platform::forms;

namespace {

const QString kTililomake = QStringLiteral("frmLaskutusPvkTileittain");

}  // namespace

frmLaskutusPvkTileittain::frmLaskutusPvkTileittain(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmLaskutusPvkTileittain>())
{
    ui->setupUi(this);
    // These pointers are shortcuts to widgets that setupUi has just made as children of the
    // dialog. Qt deletes them with the dialog, so they must not be deleted here or used before
    // setupUi.
    txtAlkaen = ui->txtAlkaen;
    txtPaattyen = ui->txtPaattyen;
    txtEkaTosno = ui->txtEkaTosno;
    txtTositelaji = ui->txtTositelaji;
    txtMyyntisaamistili = ui->txtMyyntisaamistili;
    txtKateismyyntitili = ui->txtKateismyyntitili;
    txtPolku = ui->txtPolku;
    lblTilinimet = ui->lblTilinimet;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    lblTilinimet->setText(
        QStringLiteral("Tilin nimet saat poimittua tilikartasta määrittämällä  \"Määritä / Laskutuslistan "
                       "tulostuminen\" valinnalla Velmor Kirjanpidon tilikausitietokannan (*.qbp), jonka "
                       "tilikartasta tilit poimitaan.\nJos haluat, että selite jätetään tyhjäksi, määritä "
                       "tilikausitietokannan nimeksi \"ei\" (ilman lainausmerkkejä)"));

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    m_paivat = new LsTulosta::Pvmkenttienvahti(txtAlkaen, txtPaattyen);

    VareZevYht2::se_OtsikkoonVersio(this);
    QmvGlobaalit::se_AlustaLomake(this);
}

frmLaskutusPvkTileittain::~frmLaskutusPvkTileittain() = default;

QString frmLaskutusPvkTileittain::asetustiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("lspvktil.oma");
}

void frmLaskutusPvkTileittain::showEvent(QShowEvent *event)
{
    // Preparation hangs on the show event, not on the constructor, so a dialog shown again drops
    // edits left over from a cancelled round.
    HiddenDialog::showEvent(event);
    Form_Activate();
}

void frmLaskutusPvkTileittain::Form_Activate()
{
    VareZevYht2::trap({0, kTililomake, QStringLiteral("Form_Activate")}, {}, [&] {
        // The defaults come before the file is read, so saved accounts can replace them. Set
        // afterwards, they would undo the user's own accounts at each showing.
        txtMyyntisaamistili->setText(QStringLiteral("1500"));
        txtKateismyyntitili->setText(QStringLiteral("1700"));
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
        // Tested after the read, so the proposed path fills in only when no path was saved.
        if (txtPolku->text().isEmpty())
            txtPolku->setText(QmvAloitus::gTyoHakemisto + QStringLiteral("_siirto.qbp"));
    });
}

void frmLaskutusPvkTileittain::cmdOK_Click()
{
    VareZevYht2::trap({0, kTililomake, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // A date typed and not yet checked (OK pressed straight from the field).
        if (!m_paivat->tarkista())
            return;
        // An empty date is refused here because asetukset() parses both dates as the limits of the
        // period.
        if (txtAlkaen->text().isEmpty()) {
            MsgBox(QStringLiteral("Anna alkaen-päivä"));
            return;
        }
        if (txtPaattyen->text().isEmpty()) {
            MsgBox(QStringLiteral("Anna päättyen-päivä"));
            return;
        }
        // When saving fails the dialog stays open with everything typed still in it, and the
        // cancel flag is left untouched.
        if (!VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
            return;
        QmvAloitus::gPeruutettu = false;
        ok();
    });
}

void frmLaskutusPvkTileittain::cmdPeruuta_Click()
{
    QmvAloitus::gPeruutettu = true;
    cancel();
}

void frmLaskutusPvkTileittain::reject()
{
    // Without this override, Escape would skip cmdPeruuta_Click and leave the shared flag with its
    // earlier value.
    cmdPeruuta_Click();
}

LsTulosta::Tileittainasetukset frmLaskutusPvkTileittain::asetukset() const
{
    LsTulosta::Tileittainasetukset s;
    s.tositenumero = qint64(std::nearbyint(VareZevYht2::fe_yleisval(txtEkaTosno->text())));
    s.tositelaji = txtTositelaji->text();
    s.myyntisaamiset = txtMyyntisaamistili->text();
    s.kateismyynti = txtKateismyyntitili->text();
    s.alku = VareZevYht2::pvmTekstista(txtAlkaen->text());
    s.loppu = VareZevYht2::pvmTekstista(txtPaattyen->text());
    return s;
}
