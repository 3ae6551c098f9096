/*
 * Asks for the bank and the wait settings before one file is sent, and leaves the answers in its
 * widgets for the caller. The constructor loads the saved settings and the bank list; OK saves the
 * settings again. Every way out goes through cmdOK_Click or cmdPeruuta_Click, which report the
 * outcome in the shared gPeruutettu.
 */
#include "bank_files/frmMonipankkiLahetaYksiYritys.h"
#include "ui_frmMonipankkiLahetaYksiYritys.h"

#include "bank_files/multibank_calls.h"
#include "bank_files/multibank_dialog_settings.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/notepad_opener.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kModuuli = QStringLiteral("frmMonipankkiLahetaYksiYritys");

}  // namespace

frmMonipankkiLahetaYksiYritys::frmMonipankkiLahetaYksiYritys(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmMonipankkiLahetaYksiYritys>())
{
    ui->setupUi(this);
    lstPankki = ui->lstPankki;
    lblLahetettava = ui->lblLahetettava;
    chkYtunnus = ui->chkYtunnus;
    txtYtunnus = ui->txtYtunnus;
    txtMaksimiOdotusaika = ui->txtMaksimiOdotusaika;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    VareZevYht2::trap({1, kModuuli, QStringLiteral("Form_Load"),
                       QStringLiteral("Idea: Poista mpytchk.oma tiedosto käyttäjäkohtaisesta työkalukansiosta")},
                      {}, [&] {
        monipankkiyhteys::lataaOdotusaika(txtMaksimiOdotusaika);
        monipankkiyhteys::lataaMastervarmenne(chkYtunnus, txtYtunnus);
        lstPankki->addItems(monipankkiyhteys::dialoginPankit());
        // On a combo box that cannot be edited, setCurrentText only selects an entry already
        // present, so the banks have to be added first.
        lstPankki->setCurrentText(QStringLiteral("Nordea"));
    });
    lblLahetettava->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the mouse release is caught with an event filter.
    lblLahetettava->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
}

frmMonipankkiLahetaYksiYritys::~frmMonipankkiLahetaYksiYritys() = default;

bool frmMonipankkiLahetaYksiYritys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblLahetettava && event->type() == QEvent::MouseButtonRelease)
        lblLahetettava_Click();
    // The click is not swallowed: the event still goes on to the base class and the label.
    return HiddenDialog::eventFilter(watched, event);
}

void frmMonipankkiLahetaYksiYritys::lblLahetettava_Click()
{
    VareZevYht2::trap({4, kModuuli, QStringLiteral("lblLahetettava_Click")}, {}, [&] {
        // The first 21 characters of the label are skipped and the rest, trimmed, is taken as the
        // file name. Whoever sets the label must keep the text before the name within that length.
        VareZevVemu::se_AvaaMuistioon(lblLahetettava->text().mid(21).trimmed());
    });
}

void frmMonipankkiLahetaYksiYritys::cmdOK_Click()
{
    VareZevYht2::trap({2, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        monipankkiyhteys::tallennaOdotusaika(txtMaksimiOdotusaika);
        monipankkiyhteys::tallennaMastervarmenne(chkYtunnus, txtYtunnus);
        // Cleared only after both saves, so an exception from either leaves the flag as it was and
        // the dialog open.
        QmvAloitus::gPeruutettu = false;
        ok();
    });
}

void frmMonipankkiLahetaYksiYritys::cmdPeruuta_Click()
{
    QmvAloitus::gPeruutettu = true;
    cancel();
}

// Sends Escape and the close box through the cancel handler; otherwise gPeruutettu could keep a
// value from an earlier dialog.
void frmMonipankkiLahetaYksiYritys::reject()
{
    cmdPeruuta_Click();
}
