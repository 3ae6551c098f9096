// The customer fields of the entry window: the number boxes' lookups, the address grids'
// searches, the "X" and "vie kortistoon" buttons, the memo and the billing grid's leave handling.
#include "documents/screen/customer_on_document.h"
#include "foundation/internal_mode.h"
#include "orders/maintenance_contract_commands.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "documents/screen/reference_number.h"
#include "invoice_entry/dialogs/frmLsHakutulos.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/geometry.h"
#include "platform/shell/casepaths.h"
#include "platform/text/read_once.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <memory>

using platform::forms::DataGrid;
using namespace LsGlobaalit;

namespace {

bool sisalla(const QWidget *w, const QWidget *ohjain)
{
    return w && ohjain && (w == ohjain || ohjain->isAncestorOf(w));
}

// The windows of the invoice-entry phase among which the billing grid's leave handling runs.
bool syotonIkkunassa(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        const QString nimi = w->objectName();
        if (nimi == QLatin1String("frmLasku") || nimi == QLatin1String("frmTuote") || nimi == QLatin1String("frmAsiakas"))
            return true;
    }
    return false;
}

// An Enter in the customer number box is one key press in which QLineEdit emits returnPressed (the
// look-up) and at once editingFinished (the reference built again): the settings files and the
// folder listing (which tells which files are there) the look-up read serve the reference too. Kept
// from the key press until the editingFinished handler is done, at the latest until the events are
// next handled.
struct AsiakasnumeronEnter {
    platform::text::ReadOnceScope asetuksetKerran;
    platform::shell::ListingScope kansioKerran{platform::shell::ListingScope::ExactNames::FromListing};
};

std::unique_ptr<AsiakasnumeronEnter> &asiakasnumeronEnter()
{
    static std::unique_ptr<AsiakasnumeronEnter> kesken;
    return kesken;
}

void asiakasnumeronEnterPaattyy()
{
    asiakasnumeronEnter().reset();
}

}  // namespace

void frmLasku::asiakasnumeronEnterAlkaa()
{
    // An earlier one ends before this one begins (the scopes nest: the new one would keep it alive).
    asiakasnumeronEnterPaattyy();
    asiakasnumeronEnter() = std::make_unique<AsiakasnumeronEnter>();
    QTimer::singleShot(0, qApp, asiakasnumeronEnterPaattyy);
}

void frmLasku::kytkeAsiakaskentat()
{
    connect(cmdTyhjennaLaskOs, &QPushButton::clicked, this, [] { LsLaskunSyotto::TyhjennaLaskutusasiakas(); });
    connect(cmdTyhjennaToimOs, &QPushButton::clicked, this, [] { LsLaskunSyotto::TyhjennaToimitusasiakas(); });
    connect(cmdVieAs, &QPushButton::clicked, this, [this] {
        VarmistaGriditiedot();
        LsTiedosto::TallennaUusiAsiakas();
        LsLaskunSyotto::MuodostaViitenumero();
    });
    connect(cmdVieToimAs, &QPushButton::clicked, this, [this] {
        VarmistaGriditiedot();
        LsTiedosto::TallennaUusiToimAsiakas();
        LsLaskunSyotto::MuodostaViitenumero();
    });
    connect(cmdTallennaMuistio1, &QPushButton::clicked, this, [] { LsLaskunSyotto::TallennaMuistio1(); });

    // While the contract rows are fetched with the customer, the fetched customer's rows follow.
    connect(txtAsno, &QLineEdit::returnPressed, this, [] {
        LsLaskunSyotto::AsiakasNumerolla();
        if (QmvAloitus::gYpRivitAsiakkaanHaussa) {
            // The contract's rows are written with the files read as they stand then.
            asiakasnumeronEnterPaattyy();
            Yllapitosopimukset::TzYpLsHaeAsiakkaanKoodit2(0);
        }
    });
    connect(txtToimAsno, &QLineEdit::returnPressed, this, [] {
        LsLaskunSyotto::ToimAsiakasNumerolla();
        if (QmvAloitus::gYpRivitAsiakkaanHaussa)
            Yllapitosopimukset::TzYpLsHaeAsiakkaanKoodit2(2);
    });
    connect(txtAsno, &QLineEdit::textChanged, this, [this](const QString &teksti) {
        if (teksti.isEmpty()) {
            // An empty memo with no edits to undo is left as it is (a clear lays the editor out again).
            const QTextDocument *muistio = txtAsiakkaanMuistio1->document();
            if (!muistio->isEmpty() || muistio->isUndoAvailable() || muistio->isRedoAvailable())
                txtAsiakkaanMuistio1->clear();
            gLaskuMuuttunut = true;
        }
    });
    connect(txtAsno, &QLineEdit::editingFinished, this, [this] {
        if (!txtAsno->hasFocus()) {
            // The settings the reference asks several times are read once, the folder listed once.
            platform::text::ReadOnceScope asetuksetKerran;
            platform::shell::ListingScope kansioKerran{platform::shell::ListingScope::ExactNames::FromListing};
            LsLaskunSyotto::MuodostaViitenumero();
        }
        asiakasnumeronEnterPaattyy();
    });
    // A number the user deletes leaves the reference at once, before any command reads it.
    for (QLineEdit *numero : {txtAsno, txtToimAsno})
        connect(numero, &QLineEdit::textEdited, this, [](const QString &teksti) {
            if (teksti.isEmpty())
                LsLaskunSyotto::MuodostaViitenumero();
        });

    // Enter in an address grid searches by the rows typed so far, once the cell is committed.
    connect(grdLaskOs, &DataGrid::KeyDown, this, [](int koodi, int) {
        if (koodi == 13)
            QTimer::singleShot(0, qApp, [] { LsLaskunSyotto::HaeLaskOsOsoitteella(); });
    });
    connect(grdToimOs, &DataGrid::KeyDown, this, [](int koodi, int) {
        if (koodi == 13)
            QTimer::singleShot(0, qApp, [] { LsLaskunSyotto::HaeToimOsOsoitteella(); });
    });

    // Leaving the billing grid for another control of the phase's windows commits the grid and
    // rebuilds the reference (a dialog or another program taking the focus does not count).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *vanha, QWidget *uusi) {
        // The window being torn down has left loadedInstance already.
        if (loadedInstance() != this)
            return;
        if (!sisalla(vanha, grdLaskOs) || sisalla(uusi, grdLaskOs) || !uusi || !syotonIkkunassa(uusi))
            return;
        if (gKohdistusKesken) {
            gKohdistusKesken = false;
            return;
        }
        LsLaskunSyotto::LaskOsPoistuttu();
    });
}

QString frmLasku::valittuTuotekortisto(const QString &tuotenumero) const
{
    return LsLaskunSyotto::ValittuTuotekortisto(tuotenumero);
}

bool frmLasku::asiakkaanAlvNolla() const
{
    return LsLaskunSyotto::OnkoAsiakkaanAlvNolla();
}

// --- the customer's controls as the document's logic drives them -----------------------------

void frmLasku::asetaAsno(const QString &asno) { txtAsno->setText(asno); }

void frmLasku::asetaToimAsno(const QString &asno) { txtToimAsno->setText(asno); }

namespace {

QWidget *asiakasohjain(frmLasku &w, LsLaskunSyotto::Laskuruutu::Asiakaskentta kentta)
{
    using Kentta = LsLaskunSyotto::Laskuruutu::Asiakaskentta;
    switch (kentta) {
    case Kentta::Asno:
        return w.txtAsno;
    case Kentta::ToimAsno:
        return w.txtToimAsno;
    case Kentta::LaskOs:
        return w.grdLaskOs;
    case Kentta::ToimOs:
        return w.grdToimOs;
    }
    return nullptr;
}

}  // namespace

void frmLasku::kohdista(Asiakaskentta kentta) { asiakasohjain(*this, kentta)->setFocus(); }

void frmLasku::vahvistaOsoite(Asiakaskentta kentta)
{
    if (auto *grd = qobject_cast<DataGrid *>(asiakasohjain(*this, kentta)))
        grd->commitEdit();
}

void frmLasku::poistaFokusmerkki(Asiakaskentta kentta)
{
    if (kentta == Asiakaskentta::LaskOs || kentta == Asiakaskentta::ToimOs)
        (kentta == Asiakaskentta::LaskOs ? pnlLaskOs : pnlToimOs)->setFrameShadow(QFrame::Sunken);
}

QString frmLasku::muistio1() const { return txtAsiakkaanMuistio1->toPlainText(); }

void frmLasku::asetaMuistio1(const QString &teksti)
{
    // The same memo with no edits to undo is left as it is (setting it lays the editor out again).
    const QTextDocument *muistio = txtAsiakkaanMuistio1->document();
    if (muistio->isUndoAvailable() || muistio->isRedoAvailable() || muistio->toPlainText() != teksti)
        txtAsiakkaanMuistio1->setPlainText(teksti);
}

void frmLasku::naytaAvoimetLaskut(const QString &teksti, bool punainen, int vasen, int yla)
{
    lblAvoimet->setText(teksti);
    lblAvoimet->setAutoFillBackground(true);
    lblAvoimet->setStyleSheet(punainen ? QStringLiteral("background-color: red; color: white;")
                                       : QStringLiteral("background-color: palette(button); color: black;"));
    platform::forms::moveTwips(lblAvoimet, vasen, yla);
    lblAvoimet->adjustSize();
    lblAvoimet->show();
    lblAvoimet->raise();
}

void frmLasku::piilotaAvoimetLaskut() { lblAvoimet->hide(); }

void frmLasku::naytaHakutulos(const QString &tietokanta, const QString &sarakkeet)
{
    frmLsHakutulos::nayta(tietokanta, sarakkeet);
}

void frmLasku::suljeHakutulos() { frmLsHakutulos::sulje(); }
