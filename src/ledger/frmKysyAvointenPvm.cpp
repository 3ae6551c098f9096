/*
 * Asks for a date, optional limits and a customer, then opens the view of invoices open on that
 * date. kysyJaNayta drives it: it fetches the one kept dialog, shows it modally and stops if it
 * was cancelled. The OK button ends the dialog only after the date boxes have passed cmdOK_Click,
 * so the view builder receives date texts that have already been parsed once. Button and show
 * handlers run inside trap with their own number and routine name.
 */
#include "ledger/frmKysyAvointenPvm.h"
#include "ui_frmKysyAvointenPvm.h"

#include "company/frame.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "ledger/ledger_dates.h"
#include "ledger/ledger_view_windows.h"
#include "platform/forms/MsgBox.h"

#include <QMainWindow>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kLomake = QStringLiteral("frmKysyAvointenPvm");

using VareZevYht2::pvmTekstina;

// Used for the two limit boxes, where an empty or blank text counts as "no limit" and passes.
bool tyhjaTaiPaiva(const QLineEdit *t)
{
    const QString s = t->text().trimmed();
    return s.isEmpty() || VareZevYht2::pvmTekstista(s).isValid();
}

}  // namespace

frmKysyAvointenPvm::frmKysyAvointenPvm(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmKysyAvointenPvm>())
{
    ui->setupUi(this);
    txtPvm = ui->txtPvm;
    txtAlku = ui->txtAlku;
    txtLoppu = ui->txtLoppu;
    txtAsno = ui->txtAsno;
    optVanha = ui->optVanha;
    optUusi = ui->optUusi;
    chkPoisNollat = ui->chkPoisNollat;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    VareZevYht2::se_OtsikkoonVersio(this);
    // Set only at construction, so a date typed later survives the next showing. A dialog first
    // opened on 15 March proposes the last day of February and is not refreshed in April.
    txtPvm->setText(pvmTekstina(RsPaivat::edellisenKuunViimeinen()));
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({46, kLomake, QStringLiteral("cmdOK_Click")}, {}, [this] { cmdOK_Click(); });
    });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({47, kLomake, QStringLiteral("cmdPeruuta_Click")}, {}, [this] { cancel(); });
    });
}

frmKysyAvointenPvm::~frmKysyAvointenPvm() = default;

frmKysyAvointenPvm &frmKysyAvointenPvm::lomake()
{
    // The QPointer turns null if the main window, as parent, deletes the dialog; the next call
    // then builds a new one instead of using a dangling pointer.
    static QPointer<frmKysyAvointenPvm> ladattu;
    if (!ladattu) {
        ladattu = new frmKysyAvointenPvm(Kehys::paaikkuna());
        ladattu->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *ladattu;
}

void frmKysyAvointenPvm::kysyJaNayta()
{
    frmKysyAvointenPvm &d = lomake();
    platform::forms::showModal(d);
    if (d.cancelled())
        return;
    // Read after the modal loop, which works because the dialog is hidden, not destroyed. The
    // method is passed as "uusi" or as no value at all.
    RsNayta::NaytaAvoimetPerPvm(d.txtPvm->text().trimmed(), d.txtAlku->text().trimmed(), d.txtLoppu->text().trimmed(),
                                d.txtAsno->text().trimmed(),
                                d.optUusi->isChecked() ? std::optional<QString>(QStringLiteral("uusi")) : std::nullopt);
}

void frmKysyAvointenPvm::showEvent(QShowEvent *event)
{
    HiddenDialog::showEvent(event);
    VareZevYht2::trap({48, kLomake, QStringLiteral("Form_Activate")}, {}, [this] { txtPvm->setFocus(); });
}

// Checks run in the order of the boxes, and the first failure shows its message, moves the focus
// there and returns before ok(), which leaves the dialog open.
void frmKysyAvointenPvm::cmdOK_Click()
{
    const auto virhe = [](QLineEdit *kentta, const QString &viesti) {
        platform::forms::MsgBox(viesti);
        kentta->setFocus();
    };
    const QString esimerkki = pvmTekstina(RsPaivat::tanaan());
    if (!VareZevYht2::pvmTekstista(txtPvm->text().trimmed()).isValid())
        return virhe(txtPvm, QStringLiteral("Anna päivämäärämuotoa oleva päivämäärä"));
    if (!tyhjaTaiPaiva(txtAlku))
        return virhe(txtAlku, QStringLiteral("Syötä alkupäivä esim. muodossa ") + esimerkki);
    if (!tyhjaTaiPaiva(txtLoppu))
        return virhe(txtLoppu, QStringLiteral("Syötä loppupäivä esim. muodossa ") + esimerkki);
    ok();
}
