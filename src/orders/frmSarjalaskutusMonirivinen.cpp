/*
 * Gathers the sources of the rows of a multi-row serial invoice and an optional payment term
 * shared by the customers. The constructor fills the lists with customer field names, restores the
 * saved choices and then brings the payment term controls into line with their check box. Starting
 * the run saves the controls first and then passes the shared term on through gSamaMaksuehto. The
 * same global also serves the button that tries the term out on the entry screen, which empties it
 * again afterwards.
 */
#include "orders/frmSarjalaskutusMonirivinen.h"

#include "ui_frmSarjalaskutusMonirivinen.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "documents/document/arithmetic_globals.h"
#include "documents/screen/due_date.h"
#include "orders/multirow_serial.h"
#include "platform/forms/MsgBox.h"

#include <QMouseEvent>

namespace {

const QString kModuuli = QStringLiteral("frmSarjalaskutusMonirivinen");

}  // namespace

frmSarjalaskutusMonirivinen::frmSarjalaskutusMonirivinen(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmSarjalaskutusMonirivinen>())
{
    ui->setupUi(this);
    using platform::forms::ControlArray;
    // The control arrays are collected by object name, so the widgets must already exist, and
    // renaming them in the form breaks the lookup.
    lstTuoteno = ControlArray<QComboBox>::find(this, QStringLiteral("lstTuoteno"));
    lstSelite = ControlArray<QComboBox>::find(this, QStringLiteral("lstSelite"));
    lstMaara = ControlArray<QComboBox>::find(this, QStringLiteral("lstMaara"));
    lstAhinta = ControlArray<QComboBox>::find(this, QStringLiteral("lstAhinta"));
    lstAlvPros = ControlArray<QComboBox>::find(this, QStringLiteral("lstAlvPros"));
    txtTuoteno = ControlArray<QLineEdit>::find(this, QStringLiteral("txtTuoteno"));
    txtSelite = ControlArray<QLineEdit>::find(this, QStringLiteral("txtSelite"));
    txtMaara = ControlArray<QLineEdit>::find(this, QStringLiteral("txtMaara"));
    txtAhinta = ControlArray<QLineEdit>::find(this, QStringLiteral("txtAhinta"));
    txtAlvPros = ControlArray<QLineEdit>::find(this, QStringLiteral("txtAlvPros"));
    chkAsiakaskohtainenTuotekortisto = ui->chkAsiakaskohtainenTuotekortisto;
    chkSamaMaksuehto = ui->chkSamaMaksuehto;
    txtSamaMaksuehto = ui->txtSamaMaksuehto;
    cmdSamaMaksuehto = ui->cmdSamaMaksuehto;
    cmdSarjalaskuta = ui->cmdSarjalaskuta;
    cmdPeruuta = ui->cmdPeruuta;
    lblSamaMaksuehto = ui->lblSamaMaksuehto;
    VareZevYht2::se_OtsikkoonVersio(this);
    VareZevYht2::trap({0, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        const QStringList kentat = Sarjalaskutus::yrityksenAsiakaskentat();
        // Pointers to the arrays are looped over, so that the members themselves are used and not
        // copies of the arrays. The items have to be in place before the saved values are read.
        for (const auto *lista : {&lstTuoteno, &lstSelite, &lstMaara, &lstAhinta, &lstAlvPros}) {
            for (QComboBox *c : lista->members()) {
                c->clear();
                c->addItem(QString());
                c->addItems(kentat);
            }
        }
        VareZevYht2::se_LueLomakkeenArvot(Sarjalaskutus::monirivisenValintatiedosto(), this);
    });
    // The clicked signal comes from the user's clicks and not from a value set by code, so the
    // state just read from the file has to be applied by hand.
    chkSamaMaksuehto_Click();
    // QLabel has no clicked signal, so its mouse events are watched through eventFilter().
    lblSamaMaksuehto->installEventFilter(this);
    connect(chkSamaMaksuehto, &QCheckBox::clicked, this, [this] { chkSamaMaksuehto_Click(); });
    connect(cmdSamaMaksuehto, &QPushButton::clicked, this, [this] { cmdSamaMaksuehto_Click(); });
    connect(cmdSarjalaskuta, &QPushButton::clicked, this, [this] { cmdSarjalaskuta_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        QmvAloitus::gPeruutettu = true;
        reject();
    });
}

frmSarjalaskutusMonirivinen::~frmSarjalaskutusMonirivinen() = default;

bool frmSarjalaskutusMonirivinen::eventFilter(QObject *watched, QEvent *event)
{
    // Only the release of the left button counts as a click. The event is still passed to the base
    // class, so the label handles it as usual.
    if (watched == lblSamaMaksuehto && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        lblSamaMaksuehto_Click();
    return QDialog::eventFilter(watched, event);
}

void frmSarjalaskutusMonirivinen::chkSamaMaksuehto_Click()
{
    const bool paalla = chkSamaMaksuehto->isChecked();
    txtSamaMaksuehto->setEnabled(paalla);
    cmdSamaMaksuehto->setEnabled(paalla);
}

// Tries the typed term out on the entry screen without starting a run. The term is in
// gSamaMaksuehto only while KasitteleMaksuehto() works.
void frmSarjalaskutusMonirivinen::cmdSamaMaksuehto_Click()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("cmdSamaMaksuehto_Click")}, {}, [&] {
        LsGlobaalit::gSamaMaksuehto = txtSamaMaksuehto->text();
        LsLaskunSyotto::KasitteleMaksuehto(QString());
        // Cleared before the message box, which waits for the user, so that the term is not left
        // set in the meantime.
        LsGlobaalit::gSamaMaksuehto.clear();
        platform::forms::MsgBox(QStringLiteral("Tarkista laskunsyöttöikkunasta eräpäiväkohdasta, että maksuehto on ok ja "
                                               "antaa haluamasi eräpäivän"),
                                platform::forms::vbOKOnly, QStringLiteral("Eräpäivä laskettu laskunsyöttötilaan"));
    });
    // If the calculation fails, the clearing inside the block is skipped. This one makes sure that
    // the trial term does not stay behind for later invoices.
    LsGlobaalit::gSamaMaksuehto.clear();
}

void frmSarjalaskutusMonirivinen::lblSamaMaksuehto_Click()
{
    // Offers the end of the current year as a fixed due date: in 2030 the text becomes "Eräpäivä:
    // 31.12.2030". Only the text box changes; nothing is calculated yet.
    txtSamaMaksuehto->setText(QStringLiteral("Eräpäivä: 31.12.") + QString::number(VareZevYht2::nykyhetki().date().year()));
}

void frmSarjalaskutusMonirivinen::cmdSarjalaskuta_Click()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("cmdSarjalaskuta_Click")}, {}, [&] {
        const QString polku = Sarjalaskutus::monirivisenValintatiedosto();
        // A failed save ends here, with the window open and neither global changed.
        if (!VareZevYht2::se_TallennaLomakkeenArvot(polku, this))
            return;
        LsPerustiedot::unohdaAsetustiedosto(polku);
        // Unlike in the trial above, the term is left set when the dialog closes, so that the run
        // can use it. With the box unticked the global is not written.
        if (chkSamaMaksuehto->isChecked())
            LsGlobaalit::gSamaMaksuehto = txtSamaMaksuehto->text();
        QmvAloitus::gPeruutettu = false;
        accept();
    });
}
