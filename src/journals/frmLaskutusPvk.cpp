/*
 * Runs the settings dialog of the billing journal. Each showing goes through Form_Activate, which
 * reads the saved values into the controls and opens a working copy of the VAT-account table in
 * the grid. OK checks the input step by step, saves the controls and puts the copy into use;
 * cancelling saves the controls but leaves the copy unused. The date checks run both when a date
 * field loses the focus and again on OK. After the dialog is hidden, asetukset turns the controls
 * into the settings that the row builder takes.
 */
#include "journals/frmLaskutusPvk.h"
#include "ui_frmLaskutusPvk.h"

#include "company/form_init.h"
#include "company/vat_rates.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/field_guards.h"
#include "foundation/form_values.h"
#include "foundation/numbers_money.h"
#include "foundation/session_globals.h"
#include "journals/vat_account_table.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

using namespace platform::forms;

namespace {

// The form's name as passed to trap with the name of the handler.
const QString kLomake = QStringLiteral("frmLaskutusPvk");

}  // namespace

frmLaskutusPvk::frmLaskutusPvk(QWidget *parent) : HiddenDialog(parent), ui(std::make_unique<Ui::frmLaskutusPvk>())
{
    ui->setupUi(this);
    // The public pointers only point at the widgets made by setupUi; the dialog owns them as their
    // parent.
    txtAlkaen = ui->txtAlkaen;
    txtPaattyen = ui->txtPaattyen;
    txtEkaTosno = ui->txtEkaTosno;
    txtTositelaji = ui->txtTositelaji;
    txtMyyntisaamistili = ui->txtMyyntisaamistili;
    txtKateismyyntitili = ui->txtKateismyyntitili;
    txtPolku = ui->txtPolku;
    optTapaALVlaskukohtaisesti = ui->optTapaALVlaskukohtaisesti;
    optTapaALVkontta = ui->optTapaALVkontta;
    optTapaTuoteriveittain = ui->optTapaTuoteriveittain;
    optTapaTileittainLaskukohtaisesti = ui->optTapaTileittainLaskukohtaisesti;
    chkKustp = ui->chkKustp;
    grdAlvTilit = ui->grdAlvTilit;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    // Lets eventFilter see the two date fields lose the focus.
    txtAlkaen->installEventFilter(this);
    txtPaattyen->installEventFilter(this);
    m_tosite = VareZevYht2::Kenttavahti::kokonaisluku(txtEkaTosno, QStringLiteral("Ensimmäinen tositenumero"), 1);

    VareZevYht2::se_OtsikkoonVersio(this);
    QmvGlobaalit::se_AlustaLomake(this);
}

// The grid lets go of the recordset before the data control behind it is closed; the other places
// that close it keep the same order.
frmLaskutusPvk::~frmLaskutusPvk()
{
    grdAlvTilit->setRowSource({});
    datAlvTilit.sulje();
}

// The file name is joined straight onto gTyoHakemisto, which must therefore end in a path
// separator.
QString frmLaskutusPvk::asetustiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("laskupvk.oma");
}

void frmLaskutusPvk::showEvent(QShowEvent *event)
{
    HiddenDialog::showEvent(event);
    Form_Activate();
}

// Prepares the dialog from the start, so edits left in the grid by an earlier showing do not carry
// over. The old copy is released first, because its file is about to be made again.
void frmLaskutusPvk::Form_Activate()
{
    VareZevYht2::trap({0, kLomake, QStringLiteral("Form_Activate")}, {}, [&] {
        grdAlvTilit->setRowSource({});
        datAlvTilit.sulje();
        // A default set before the saved values are read, so that a saved account replaces it.
        txtKateismyyntitili->setText(QStringLiteral("1700"));
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
        // The path gets its default only after the reading, when nothing was saved for it.
        if (txtPolku->text().isEmpty())
            txtPolku->setText(QmvAloitus::gTyoHakemisto + QStringLiteral("_siirto.qbp"));
        LsTulosta::alustaAlvTilit();
        LsTulosta::teeAlvTilienTyokopio();
        // The database and the source must be named before Refresh, and the grid takes the
        // recordset that Refresh leaves.
        datAlvTilit.DatabaseName = LsTulosta::alvTilienTyokopio();
        datAlvTilit.RecordSource = QStringLiteral("AlvTilit");
        datAlvTilit.Refresh();
        grdAlvTilit->setRecordset(datAlvTilit.Recordset);
        grdAlvTilit->setAllowUpdate(true);
        grdAlvTilit->setAllowAddNew(true);
    });
}

bool frmLaskutusPvk::tallenna()
{
    return VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
}

// A failed check returns from the lambda and leaves the dialog open with the input as it was
// typed. Nothing is saved and the table is not replaced until the checks have passed.
void frmLaskutusPvk::cmdOK_Click()
{
    VareZevYht2::trap({0, kLomake, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // A cell still being edited is committed first, so that the search for a repeated rate
        // below sees its value.
        if (grdAlvTilit->EditActive() && !grdAlvTilit->commitEdit())
            return;
        // A date typed and not yet checked (OK pressed straight from the field).
        if (!txtAlkaen_LostFocus() || !txtPaattyen_LostFocus())
            return;
        if (datAlvTilit.Database.isOpen()) {
            if (const auto kanta = alvkannat::kahdestiEsiintyvaKanta(datAlvTilit.Database)) {
                MsgBox(QStringLiteral("Ainakin verokanta ") + alvkannat::kantaTekstina(*kanta) +
                       QStringLiteral(" esiintyy kahdesti.") + u'\n' +
                       QStringLiteral("Korjaa alv-tili-tiedot. Tarkista myös Määritä|Perustiedot-toiminnon "
                                      "ALV-välilehden tiedot."));
                return;
            }
        }
        // An empty date passes tarkistaPvm, so that a field can be left blank while filling in the
        // form; only here is it required.
        if (txtAlkaen->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Anna alkaen-päivä"));
            return;
        }
        if (txtPaattyen->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Anna päättyen-päivä"));
            return;
        }
        if (!m_tosite->tarkista())
            return;
        if (asetukset().tapa == LsTulosta::Kirjaustapa::Ei) {
            MsgBox(QStringLiteral("Valitse kohdasta \"Tallennustapa\", miten laskut kirjataan päiväkirjaan."),
                   vbExclamation);
            return;
        }
        // Saving comes before the table is replaced: if it fails, the dialog stays open with the
        // working copy still in use by the grid.
        if (!tallenna())
            return;
        // The working copy must be closed before it is put in place of the real table.
        grdAlvTilit->setRowSource({});
        datAlvTilit.sulje();
        LsTulosta::otaTyokopioKayttoon();
        QmvAloitus::gPeruutettu = false;
        ok();
    });
}

// The result of the saving is not looked at, so the dialog closes even when the settings could not
// be written. The working copy is closed without being put into use, which drops the edits to the
// table.
void frmLaskutusPvk::cmdPeruuta_Click()
{
    tallenna();
    grdAlvTilit->setRowSource({});
    datAlvTilit.sulje();
    QmvAloitus::gPeruutettu = true;
    cancel();
}

void frmLaskutusPvk::reject()
{
    cmdPeruuta_Click();
}

// Writes the trimmed text back, accepts an empty field and replaces a recognised date with the
// form fe_tunnistapvm returns. Otherwise it shows the message and returns the focus to the field.
bool frmLaskutusPvk::tarkistaPvm(QLineEdit *kentta, const QString &kentanNimi, const QString &otsikko)
{
    const QString teksti = kentta->text().trimmed();
    kentta->setText(teksti);
    if (teksti.isEmpty())
        return true;
    const QString pvm = VareZevYht2::fe_tunnistapvm(teksti);
    if (!pvm.isEmpty()) {
        kentta->setText(pvm);
        return true;
    }
    MsgBox(kentanNimi + QStringLiteral(" päivämäärää ei tunnistettu päivämääräksi") + u'\n' +
               QStringLiteral("Tyhjennä tai korjaa kenttä päivämäärämuotoiseksi"),
           vbOKOnly, otsikko);
    kentta->setFocus();
    return false;
}

bool frmLaskutusPvk::txtAlkaen_LostFocus()
{
    return tarkistaPvm(txtAlkaen, QStringLiteral("alkaen"), QStringLiteral("TARKISTA TAI TYHJENNÄ ALKAEN PVM"));
}

bool frmLaskutusPvk::txtPaattyen_LostFocus()
{
    return tarkistaPvm(txtPaattyen, QStringLiteral("päättyen"), QStringLiteral("TARKISTA TAI TYHJENNÄ PÄÄTTYEN PVM"));
}

bool frmLaskutusPvk::eventFilter(QObject *kohde, QEvent *tapahtuma)
{
    // A box shown by the check takes the focus too: that loss is not the user's leaving the field.
    if (tapahtuma->type() == QEvent::FocusOut && isVisible() && !property("tarkistetaan").toBool()) {
        // Marks the check as running, so that the focus lost to its own message box does not start
        // it again. The event itself still goes on to the base class.
        setProperty("tarkistetaan", true);
        if (kohde == txtAlkaen)
            txtAlkaen_LostFocus();
        else if (kohde == txtPaattyen)
            txtPaattyen_LostFocus();
        setProperty("tarkistetaan", false);
    }
    return HiddenDialog::eventFilter(kohde, tapahtuma);
}

// With no option chosen the mode is Ei, which cmdOK_Click refuses. nollalaskut keeps its default,
// as no control holds it; the caller sets it.
LsTulosta::Laskutuspaivakirjanasetukset frmLaskutusPvk::asetukset() const
{
    using LsTulosta::Kirjaustapa;
    LsTulosta::Laskutuspaivakirjanasetukset s;
    s.tapa = optTapaALVlaskukohtaisesti->isChecked()          ? Kirjaustapa::LaskukohtainenAlv
             : optTapaALVkontta->isChecked()                  ? Kirjaustapa::EnsinLaskutSittenAlvt
             : optTapaTuoteriveittain->isChecked()            ? Kirjaustapa::Tuoteriveittain
             : optTapaTileittainLaskukohtaisesti->isChecked() ? Kirjaustapa::TileittainLaskukohtaisesti
                                                              : Kirjaustapa::Ei;
    // Rounded before the conversion, which would otherwise cut the decimals: 1234.9999 becomes
    // 1235, not 1234.
    s.ekaTositenumero = qint64(std::nearbyint(VareZevYht2::fe_yleisval(txtEkaTosno->text())));
    s.tositelaji = txtTositelaji->text();
    s.myyntisaamiset = txtMyyntisaamistili->text();
    s.kateismyynti = txtKateismyyntitili->text();
    s.alku = VareZevYht2::pvmTekstista(txtAlkaen->text());
    s.loppu = VareZevYht2::pvmTekstista(txtPaattyen->text());
    s.kustannuspaikaksiRyhma = chkKustp->isChecked();
    return s;
}
