/*
 * Drives the payment-entry run one invoice at a time: the text in the number box ends the run,
 * starts a search or opens the payment entry for one invoice. After an entry the dialog stays up
 * for the next number if it is still visible, while a search first closes it with ok(). The list
 * of saved payments is read afresh at each showing and after each entry. A static guarded pointer
 * lets nayta() reuse the loaded dialog instead of building a second one.
 */
#include "ledger/frmSeuraavaKirjattava.h"

#include "company/form_init.h"
#include "company/frame.h"
#include "foundation/error_reporter.h"
#include "documents/screen/customer_on_document.h"
#include "ledger/frmKirjaaSuoritus.h"
#include "ledger/payment_entry.h"
#include "ledger/payment_run.h"
#include "ledger/payment_search.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"

#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::forms::named;

// Guarded pointer: it turns null by itself when the main window deletes the dialog as its child,
// so the next nayta() builds a new one.
QPointer<frmSeuraavaKirjattava> frmSeuraavaKirjattava::s_instance;

namespace {
const QString kSeuraavaLomake = QStringLiteral("frmSeuraavaKirjattava");
}

frmSeuraavaKirjattava::frmSeuraavaKirjattava(QWidget *parent) : HiddenDialog(parent)
{
    setObjectName(kSeuraavaLomake);
    setWindowTitle(QStringLiteral("Kirjaa suoritus"));
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(new QLabel(QStringLiteral("Anna seuraavan kirjattavan laskunnumero"), this));
    txtLsno = named(new QLineEdit(this), "txtLsno");
    asettelu->addWidget(txtLsno);
    // These lines are only help text; which first characters start a search is decided by
    // RsSuoritusHaku::onEtuliite, so the two must be kept in step.
    for (const char *ohje : {"123  = Haetaan laskun numerolla", "$123 = Haetaan avoin -summalla",
                             "'1001 = Haetaan asiakasnumerolla", "+123 = Haetaan viitenumerolla (lopusta)",
                             "\"nimi = Haetaan asiakkaan nimen osalla"})
        asettelu->addWidget(new QLabel(QString::fromUtf8(ohje), this));
    asettelu->addWidget(new QLabel(QStringLiteral("Aiemmin kirjatut:"), this));
    grdAiemminKirjatut = named(new platform::forms::DataGrid(this), "grdAiemminKirjatut");
    grdAiemminKirjatut->setEditTriggers(QAbstractItemView::NoEditTriggers);
    asettelu->addWidget(grdAiemminKirjatut, 1);
    auto *napit = new QHBoxLayout;
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdEtsi = named(new QPushButton(QStringLiteral("&Etsi ..."), this), "cmdEtsi");
    cmdPeruuta = named(new QPushButton(QStringLiteral("&Peruuta"), this), "cmdPeruuta");
    // Enter in the number box therefore acts as OK, and Enter on an empty box ends the run.
    cmdOK->setDefault(true);
    napit->addStretch();
    napit->addWidget(cmdOK);
    napit->addWidget(cmdEtsi);
    napit->addWidget(cmdPeruuta);
    asettelu->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdEtsi, &QPushButton::clicked, this, [this] { cmdEtsi_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    QmvGlobaalit::se_AlustaLomake(this);
    s_instance = this;
}

frmSeuraavaKirjattava::~frmSeuraavaKirjattava()
{
    // A dialog constructed later has put itself in the pointer, and the older one must not wipe it
    // out as it goes.
    if (s_instance == this)
        s_instance = nullptr;
}

frmSeuraavaKirjattava *frmSeuraavaKirjattava::ladattu()
{
    return s_instance.data();
}

void frmSeuraavaKirjattava::nayta(const QString &laskunnumero)
{
    frmSeuraavaKirjattava *d = ladattu();
    if (!d)
        d = new frmSeuraavaKirjattava(Kehys::paaikkuna());
    // Set before the showing, because showEvent runs Form_Activate, which selects the text so that
    // typing replaces the proposed number.
    d->txtLsno->setText(laskunnumero);
    platform::forms::showModal(*d);
}

void frmSeuraavaKirjattava::showEvent(QShowEvent *event)
{
    HiddenDialog::showEvent(event);
    Form_Activate();
}

void frmSeuraavaKirjattava::Form_Activate()
{
    VareZevYht2::trap({0, kSeuraavaLomake, QStringLiteral("Form_Activate")}, {}, [&] {
        platform::dao::Recordset rivit = RsMuokkaa::aiemminKirjatut();
        // Without an open recordset the grid keeps what it showed.
        if (rivit.isOpen()) {
            grdAiemminKirjatut->setRecordset(rivit);
            if (grdAiemminKirjatut->ColumnCount() > 2)
                grdAiemminKirjatut->Columns(2).setNumberFormat(QStringLiteral("### ### ### ##0.00"));
            // With 5 rows the current row becomes 4, the latest in the list; an empty grid has no
            // row to make current.
            if (grdAiemminKirjatut->RowCount() > 0)
                grdAiemminKirjatut->setRow(grdAiemminKirjatut->RowCount() - 1);
        }
        txtLsno->selectAll();
        txtLsno->setFocus();
    });
}

void frmSeuraavaKirjattava::cmdOK_Click()
{
    VareZevYht2::trap({0, kSeuraavaLomake, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // Trimmed first, so a box holding only spaces ends the run like an empty one.
        const QString teksti = txtLsno->text().trimmed();
        if (teksti.isEmpty()) {
            RsMuokkaa::lopetaAjo();
            return;
        }
        const QChar etu = teksti.at(0);
        // "$123" splits into the prefix "$" and the search text "123"; a text without a prefix is
        // taken whole as an invoice number.
        if (RsSuoritusHaku::onEtuliite(etu)) {
            txtLsno->clear();
            ok();
            RsSuoritusHaku::hae(etu, teksti.mid(1));
            return;
        }
        const std::optional<RsSuoritus::Kirjattava> rivi = RsSuoritusHaku::laskunRivi(teksti);
        // The box is not cleared here and the dialog stays open, so the number can be corrected.
        if (!rivi) {
            platform::forms::MsgBox(QStringLiteral("Laskua numero ") + teksti + QStringLiteral(" ei löytynyt!"));
            return;
        }
        txtLsno->clear();
        frmKirjaaSuoritus::nayta(*rivi);
        // If the dialog was hidden during the entry, the refresh is left to the next showEvent.
        if (isVisible())
            Form_Activate();
    });
}

// Opens the search without reading the number box, unlike a prefixed text taken by OK.
void frmSeuraavaKirjattava::cmdEtsi_Click()
{
    VareZevYht2::trap({0, kSeuraavaLomake, QStringLiteral("cmdEtsi_Click")}, {}, [&] {
        ok();
        RsSuoritusHaku::etsi();
    });
}

void frmSeuraavaKirjattava::cmdPeruuta_Click()
{
    RsMuokkaa::lopetaAjo();
}

// The base reject() is not called, so closing is left to the same lopetaAjo() call that an empty
// OK makes.
void frmSeuraavaKirjattava::reject()
{
    cmdPeruuta_Click();
}
