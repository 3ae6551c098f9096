/*
 * Collects the choices for fetching bank material, for the open company or for several. One form
 * serves both: the two small subclasses only pass m_monta, which decides whether the company list
 * is shown and filled or the master-certificate settings are loaded and saved. OK runs
 * tarkistaValinnat first and goes no further if that fails. The result travels in two shared
 * flags, while the choices themselves stay in the widgets of the hidden dialog, where
 * valitutPankit and valitutYritykset read them.
 */
#include "bank_files/frmMonipankkiNouto.h"
#include "ui_frmMonipankkiNouto.h"

#include "bank_files/ktl_globals.h"
#include "bank_files/multibank_calls.h"
#include "bank_files/multibank_dialog_settings.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/settings_files.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The name serves both as the object name and as the module name given to trap, so the two
// variants can be told apart although they share a class and a form.
QString moduuli(bool monta)
{
    return monta ? QStringLiteral("frmMonipankkiNoutoMontaYritysta") : QStringLiteral("frmMonipankkiNoutoYksiYritys");
}

// Gives the texts in the order of the list, not in the order the user clicked them.
QStringList valitut(const QListWidget *lista)
{
    QStringList t;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->isSelected())
            t << lista->item(i)->text();
    return t;
}

}  // namespace

frmMonipankkiNouto::frmMonipankkiNouto(bool monta, QWidget *parent)
    : HiddenDialog(parent), m_monta(monta), ui(std::make_unique<Ui::frmMonipankkiNouto>())
{
    ui->setupUi(this);
    // Comes after setupUi, which gives the widget the name of the shared form.
    setObjectName(moduuli(monta));
    lstPankki = ui->lstPankki;
    lstTaloyhtio = ui->lstTaloyhtio;
    lstStatus = ui->lstStatus;
    txtAlkaen = ui->txtAlkaen;
    txtPaattyen = ui->txtPaattyen;
    txtTiedostonimi = ui->txtTiedostonimi;
    txtYtunnus = ui->txtYtunnus;
    txtMaksimiOdotusaika = ui->txtMaksimiOdotusaika;
    chkYtunnus = ui->chkYtunnus;
    lblTaloyhtio = ui->lblTaloyhtio;
    cmdOK = ui->cmdOK;
    cmdOhita = ui->cmdOhita;
    cmdKeskeyta = ui->cmdKeskeyta;
    lblTaloyhtio->setVisible(monta);
    lstTaloyhtio->setVisible(monta);

    VareZevYht2::trap({1, moduuli(monta), QStringLiteral("Form_Load")}, {}, [&] {
        monipankkiyhteys::lataaOdotusaika(txtMaksimiOdotusaika);
        // The several companies' dialog has no single business id to offer, so these fields are
        // left as the form has them.
        if (!monta)
            monipankkiyhteys::lataaMastervarmenne(chkYtunnus, txtYtunnus);
        lstPankki->addItems(monipankkiyhteys::dialoginPankit());
        // One bank is selected from the start, so the bank check in tarkistaValinnat fails only if
        // the user clears the selection.
        lstPankki->item(monipankkiyhteys::dialoginPankit().indexOf(QStringLiteral("Nordea")))->setSelected(true);
        lstStatus->addItems({QStringLiteral("uudet"), QStringLiteral("jo aiemmin haetut"), QStringLiteral("kaikki")});
        lstStatus->setCurrentIndex(0);
        if (monta) {
            lblTaloyhtio->setText(QStringLiteral("Yritys"));
            lataaYritykset();
        }
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdOhita, &QPushButton::clicked, this, [this] { cmdOhita_Click(); });
    connect(cmdKeskeyta, &QPushButton::clicked, this, [this] { cmdKeskeyta_Click(); });
}

frmMonipankkiNouto::~frmMonipankkiNouto() = default;

frmMonipankkiNoutoYksiYritys::frmMonipankkiNoutoYksiYritys(QWidget *parent) : frmMonipankkiNouto(false, parent) {}

frmMonipankkiNoutoMontaYritysta::frmMonipankkiNoutoMontaYritysta(QWidget *parent) : frmMonipankkiNouto(true, parent) {}

// One entry per company folder of the data root, in the listing's order; a company marked as
// changed over (TILA in muunnett.oma) carries "ööö" before both its business id and its name.
void frmMonipankkiNouto::lataaYritykset()
{
    // Emptied first, so that loading again does not double the entries.
    lstTaloyhtio->clear();
    const QString juuri = VareZevYht2::gJuurenPolku;
    const QStringList kansiot = QDir(juuri).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &kansio : kansiot) {
        const QString polku = juuri + kansio + u'/';
        const QString tila = VareZevYht2::fe_LueAsetus(VareZevYht2::foundPath(polku + QStringLiteral("muunnett.oma")),
                                                       QString(), QStringLiteral("TILA"));
        // Whatever text TILA holds marks the company; only an empty or absent value leaves it
        // unmarked.
        const QString merkki = tila.isEmpty() ? QString() : QStringLiteral("ööö");
        const QStringList perus = VareZevYht2::fe_LueAsetukset(VareZevYht2::foundPath(polku + QStringLiteral("perus.oma")),
                                                                {QStringLiteral("NIMI"), QStringLiteral("LY-TUNNUS")});
        // The values come in the order the keys were asked for: 0 is the name, 1 the business id.
        // The entry turns them round, as in "1234567-8 / Esimerkki". value() gives an empty string
        // for a missing item, so a folder without these settings still gets its row.
        lstTaloyhtio->addItem(merkki + perus.value(1) + QStringLiteral(" / ") + merkki + perus.value(0));
    }
}

QStringList frmMonipankkiNouto::valitutPankit() const
{
    return valitut(lstPankki);
}

QStringList frmMonipankkiNouto::valitutYritykset() const
{
    return valitut(lstTaloyhtio);
}

// Stops at the first failing check, shows its message and returns false. It changes no settings or
// flags, so the user can correct the form and press OK again.
bool frmMonipankkiNouto::tarkistaValinnat()
{
    using platform::forms::MsgBox;
    for (QLineEdit *pvm : {txtAlkaen, txtPaattyen}) {
        // An empty date is accepted and leaves that end of the period open; only text that is no
        // date is refused.
        if (!pvm->text().isEmpty() && !VareZevYht2::pvmTekstista(pvm->text()).isValid()) {
            MsgBox(QStringLiteral("Jakson alkamispäivä ") + pvm->text() +
                   QStringLiteral(" ei ole kelvollista päivämäärämuotoa."));
            return false;
        }
    }
    // Both dates are known to be valid by now, so they can be compared. The same day at both ends
    // passes, while 2.3.2024 to 1.3.2024 is refused.
    if (!txtAlkaen->text().isEmpty() && !txtPaattyen->text().isEmpty() &&
        VareZevYht2::pvmTekstista(txtAlkaen->text()) > VareZevYht2::pvmTekstista(txtPaattyen->text())) {
        MsgBox(QStringLiteral("Jakson alkamispäivä ei voi olla myöhempi kuin päättymispäivä."));
        return false;
    }
    if (valitutPankit().isEmpty()) {
        MsgBox(QStringLiteral("Valitse ainakin yksi pankki."));
        return false;
    }
    // Asked only with several companies: in the other dialog the list is hidden and empty, and the
    // check could never pass.
    if (m_monta && valitutYritykset().isEmpty()) {
        MsgBox(QStringLiteral("Valitse ainakin yksi taloyhtiö."));
        return false;
    }
    return true;
}

void frmMonipankkiNouto::cmdOK_Click()
{
    VareZevYht2::trap({2, moduuli(m_monta), QStringLiteral("cmdOK_Click")}, {}, [&] {
        if (!tarkistaValinnat())
            return;
        monipankkiyhteys::tallennaOdotusaika(txtMaksimiOdotusaika);
        if (!m_monta)
            monipankkiyhteys::tallennaMastervarmenne(chkYtunnus, txtYtunnus);
        // Both flags are cleared after saving and before the dialog hides, so the caller finds
        // them ready when it regains control. Clearing gMonipankkiKeskeytys matters too, since it
        // may be left set from an earlier round.
        QmvAloitus::gPeruutettu = false;
        RsKTL::gMonipankkiKeskeytys = false;
        ok();
    });
}

// Differs from cmdKeskeyta_Click only in gMonipankkiKeskeytys. A caller that sees gPeruutettu set
// needs that second flag to tell skipping from stopping altogether. Nothing is saved.
void frmMonipankkiNouto::cmdOhita_Click()
{
    platform::forms::setMousePointer(platform::forms::vbDefault);
    QmvAloitus::gPeruutettu = true;
    RsKTL::gMonipankkiKeskeytys = false;
    cancel();
}

void frmMonipankkiNouto::cmdKeskeyta_Click()
{
    // The pointer is put back here because the caller may have set a busy one before showing the
    // dialog.
    platform::forms::setMousePointer(platform::forms::vbDefault);
    QmvAloitus::gPeruutettu = true;
    RsKTL::gMonipankkiKeskeytys = true;
    cancel();
}

// Closing the window means stopping, not skipping, and both flags must say so rather than keep
// what an earlier dialog left in them.
void frmMonipankkiNouto::reject()
{
    cmdKeskeyta_Click();
}
