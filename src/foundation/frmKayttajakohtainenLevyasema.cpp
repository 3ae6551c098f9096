/*
 * Lets the user choose a folder, a text editor and a browser option, and keeps the choices as form
 * values in a settings file. One shared dialog is built on demand by instance(), reads its
 * settings in Form_Load() and stays available hidden, so other code can read its controls.
 * Finishing the dialog passes through done(), which unloads the shared instance, and the next use
 * reads the file afresh. Cloud mode, recognised from fe_pilvi(), overrides some saved choices on
 * every load.
 */
#include "foundation/frmKayttajakohtainenLevyasema.h"

#include "ui_frmKayttajakohtainenLevyasema.h"

#include "foundation/installation_settings.h"
#include "foundation/notepad_opener.h"
#include "foundation/web_pages.h"
#include "foundation/data_root.h"
#include "foundation/file_dialogs.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/globals.h"
#include "foundation/shell_routines.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"

#include <QPointer>

namespace {

// The weak pointer becomes null if the dialog is deleted by other means, so loaded() and
// instance() do not see a dead object.
QPointer<frmKayttajakohtainenLevyasema> &ladattuIkkuna()
{
    static QPointer<frmKayttajakohtainenLevyasema> dialog;
    return dialog;
}

QString muistionOhjesivu()
{
    return QmvAloitus::asennusasetus(QmvAloitus::Asennusavain::Muistionohjesivu);
}

bool pilvessa()
{
    return VareZevVemu::fe_pilvi(1) == QStringLiteral("zv");
}

// A text missing from the list leaves the current selection unchanged.
void selectText(QComboBox *combo, const QString &text)
{
    const int at = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0)
        combo->setCurrentIndex(at);
}

}  // namespace

frmKayttajakohtainenLevyasema::frmKayttajakohtainenLevyasema(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmKayttajakohtainenLevyasema>())
{
    ui->setupUi(this);
    Label1 = ui->Label1;
    Label2 = ui->Label2;
    Frame1 = ui->Frame1;
    optC = ui->optC;
    optMuu = ui->optMuu;
    lstLevyasema = ui->lstLevyasema;
    optHakemistopolku = ui->optHakemistopolku;
    cboHakemistopolku = ui->cboHakemistopolku;
    cmdTestaaHakemistoPolku = ui->cmdTestaaHakemistoPolku;
    lblHakemistopolku = ui->lblHakemistopolku;
    fraMuistio = ui->fraMuistio;
    Label3 = ui->Label3;
    optNotepad = ui->optNotepad;
    optVelmorMuistio2 = ui->optVelmorMuistio2;
    optVelmorMuistioinen = ui->optVelmorMuistioinen;
    optMuistionSijaanOhjelma = ui->optMuistionSijaanOhjelma;
    txtMuistionSijaanOhjelma = ui->txtMuistionSijaanOhjelma;
    cmdSelaaSijaanOhjelma = ui->cmdSelaaSijaanOhjelma;
    cmdKäynnistäSijaanOhjelma = ui->cmdKäynnistäSijaanOhjelma;
    optEiValittu = ui->optEiValittu;
    cmdKaynnistaVelmorMuistio = ui->cmdKaynnistaVelmorMuistio;
    cmdAvaaVelmorMuistioinen = ui->cmdAvaaVelmorMuistioinen;
    Command1 = ui->Command1;
    chkKaytaChromea = ui->chkKaytaChromea;
    chkTutkiVarattu = ui->chkTutkiVarattu;
    chkMuistaSeurJaksIkkPaikka = ui->chkMuistaSeurJaksIkkPaikka;
    cmdAsetaZVPilvi = ui->cmdAsetaZVPilvi;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    CommonDialog1 = new platform::forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    // Not used here: drive letters, and the choice nobody makes.
    for (QWidget *w : std::initializer_list<QWidget *>{optMuu, lstLevyasema, optEiValittu, chkTutkiVarattu, cmdAsetaZVPilvi})
        w->setVisible(false);
    // The help button has nothing to open when no page is configured, so it is shown only with
    // one.
    Command1->setVisible(!muistionOhjesivu().isEmpty());

    connect(cmdOK, &QPushButton::clicked, this, &frmKayttajakohtainenLevyasema::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdTestaaHakemistoPolku, &QPushButton::clicked, this,
            &frmKayttajakohtainenLevyasema::cmdTestaaHakemistoPolku_Click);
    connect(optVelmorMuistio2, &QRadioButton::clicked, this, &frmKayttajakohtainenLevyasema::optVelmorMuistio2_Click);
    connect(cmdKaynnistaVelmorMuistio, &QPushButton::clicked, this,
            &frmKayttajakohtainenLevyasema::cmdKaynnistaVelmorMuistio_Click);
    connect(cmdAvaaVelmorMuistioinen, &QPushButton::clicked, this,
            &frmKayttajakohtainenLevyasema::cmdAvaaVelmorMuistioinen_Click);
    connect(Command1, &QPushButton::clicked, this, &frmKayttajakohtainenLevyasema::Command1_Click);
    connect(cmdSelaaSijaanOhjelma, &QPushButton::clicked, this,
            &frmKayttajakohtainenLevyasema::cmdSelaaSijaanOhjelma_Click);
    connect(cmdKäynnistäSijaanOhjelma, &QPushButton::clicked, this, [this] { cmdKäynnistäSijaanOhjelma_Click(); });
    connect(cmdAsetaZVPilvi, &QPushButton::clicked, this, &frmKayttajakohtainenLevyasema::cmdAsetaZVPilvi_Click);

    // Loading runs after the connections, yet setChecked() does not emit clicked(), so restoring a
    // saved choice does not trigger the missing-program message.
    Form_Load();
}

frmKayttajakohtainenLevyasema::~frmKayttajakohtainenLevyasema() = default;

frmKayttajakohtainenLevyasema &frmKayttajakohtainenLevyasema::instance()
{
    QPointer<frmKayttajakohtainenLevyasema> &dialog = ladattuIkkuna();
    if (!dialog) {
        dialog = new frmKayttajakohtainenLevyasema;
        // Closing must not delete the dialog by itself, because unload() does that after clearing
        // the shared pointer.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *dialog;
}

bool frmKayttajakohtainenLevyasema::loaded()
{
    return !ladattuIkkuna().isNull();
}

// The pointer is cleared first, so loaded() is false at once and a new instance() call builds a
// fresh dialog. Deletion is deferred because done() calls this while the dialog's own code is
// still running.
void frmKayttajakohtainenLevyasema::unload()
{
    QPointer<frmKayttajakohtainenLevyasema> &dialog = ladattuIkkuna();
    if (!dialog)
        return;
    frmKayttajakohtainenLevyasema *d = dialog.data();
    dialog.clear();
    d->hide();
    d->deleteLater();
}

void frmKayttajakohtainenLevyasema::naytaModaalisena()
{
    platform::forms::showModal(instance());
}

QString frmKayttajakohtainenLevyasema::asetustiedosto() const
{
    QString root = VareZevYht2::gJuurenPolku;
    // A set root is joined as it stands and so must already end in a separator; only the fallback
    // adds one.
    if (root.isEmpty())
        root = VareZevYht2::fe_apppath() + u'/';
    return root + QStringLiteral("divuveza.oma");
}

// The path comes from the text now in the box, so an edit that is not saved yet counts too.
QString frmKayttajakohtainenLevyasema::lavennettuPolku() const
{
    return VareZevYht2::localPath(VareZevVemu::fe_MuodostaHakemistopolkuEnv(cboHakemistopolku->currentText()));
}

// The order decides which value wins: defaults are set first, the saved file replaces them, and
// cloud mode then replaces some of the saved ones.
void frmKayttajakohtainenLevyasema::Form_Load()
{
    cboHakemistopolku->addItems({QStringLiteral("%USERPROFILE%/Documents"), QStringLiteral("%USERPROFILE%"),
                                 QStringLiteral("%APPDATA%/velmor-laskutus"),
                                 QStringLiteral("%LOCALAPPDATA%/velmor-laskutus")});
    cboHakemistopolku->setCurrentIndex(0);

    const QString pilvi = VareZevVemu::fe_pilvi(1);
    // The command to switch to the cloud is offered only when no cloud is set and the second query
    // answers "ehkäzv". With "zv" the button appears disabled as a status text, and with other
    // nonempty answers it stays hidden.
    if (!pilvi.isEmpty()) {
        if (pilvi == QStringLiteral("zv"))
            naytaPilvitila();
    } else if (VareZevVemu::fe_pilvi(4) == QStringLiteral("ehkäzv")) {
        cmdAsetaZVPilvi->setVisible(true);
        cmdAsetaZVPilvi->setEnabled(true);
    }

    // The letters must be in the list before a selection is made, since selectText() ignores a
    // letter it cannot find. "O" is the choice until the file or cloud mode changes it.
    for (char c = 'A'; c <= 'Z'; ++c)
        lstLevyasema->addItem(QString(QChar::fromLatin1(c)));
    selectText(lstLevyasema, QStringLiteral("O"));

    chkKaytaChromea->setText(QStringLiteral("Käytä Chromium-pohjaista selainta oletusselaimen sijaan"));
    chkKaytaChromea->setVisible(true);
    chkTutkiVarattu->setVisible(false);

    VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
    // This option is hidden, so if the file has it checked the user would see no editor chosen.
    // Notepad takes its place.
    if (optEiValittu->isChecked())
        optNotepad->setChecked(true);
    // The label is filled after the file is read, so it shows the saved folder and not the
    // default.
    lblHakemistopolku->setText(lavennettuPolku());

    if (pilvessa()) {
        valitsePilviasetukset();
        QString root = VareZevYht2::gJuurenPolku;
        if (root.isEmpty())
            root = VareZevYht2::fe_apppath() + u'/';
        // This is written on every load in cloud mode, whether or not the user later accepts the
        // dialog.
        VareZevYht2::se_KirjoitaTiedosto(root + QStringLiteral("varmuus.oma"), QStringLiteral("ei"));
    }
}

void frmKayttajakohtainenLevyasema::naytaPilvitila()
{
    cmdAsetaZVPilvi->setVisible(true);
    cmdAsetaZVPilvi->setEnabled(false);
    cmdAsetaZVPilvi->setText(QStringLiteral("Pilveksi asetettu ZV Pilvi\nmääritys on tiedostossa z:\\divuveza\\pilvi.oma"));
}

void frmKayttajakohtainenLevyasema::valitsePilviasetukset()
{
    optMuu->setChecked(true);
    selectText(lstLevyasema, QStringLiteral("Z"));
    chkKaytaChromea->setChecked(true);
}

// accept() and reject() both end here, so OK and cancel unload alike. The comparison keeps a
// dialog constructed separately from unloading the shared one.
void frmKayttajakohtainenLevyasema::done(int result)
{
    QDialog::done(result);
    if (ladattuIkkuna() == this)
        unload();
}

void frmKayttajakohtainenLevyasema::cmdOK_Click()
{
    // Saving has to come before accept(), which unloads the shared dialog: code that asks for
    // instance() afterwards gets its values from this file.
    VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
    accept();
}

// This tests the folder as currently entered, without saving it. The label shows the outcome
// either way, and a missing folder also brings a message.
void frmKayttajakohtainenLevyasema::cmdTestaaHakemistoPolku_Click()
{
    const QString polku = lavennettuPolku();
    if (VareZevYht2::fe_OnkoHakemisto(polku)) {
        lblHakemistopolku->setText(polku + QStringLiteral(" <<== OK"));
    } else {
        lblHakemistopolku->setText(polku + QStringLiteral(" <<== EI OLE!"));
        platform::forms::MsgBox(QStringLiteral("Määrittämääsi hakemistoa ei löytynyt. Tarkista!"));
    }
}

// Only a user's click leads here. The option stays selected even when the program is not found.
void frmKayttajakohtainenLevyasema::optVelmorMuistio2_Click()
{
    if (optVelmorMuistio2->isChecked() && VareZevVemu::fe_VelmorMuistio().isEmpty())
        eiloytynytVelmorMuistiota();
}

void frmKayttajakohtainenLevyasema::cmdKaynnistaVelmorMuistio_Click()
{
    // An empty result means that the program was not found, so nothing is started.
    const QString ohjelma = VareZevVemu::fe_VelmorMuistio();
    if (ohjelma.isEmpty())
        eiloytynytVelmorMuistiota();
    else
        VareZevYhteinen::fe_AvaaShell(ohjelma);
}

void frmKayttajakohtainenLevyasema::cmdAvaaVelmorMuistioinen_Click()
{
    VareZevVemu::naytaTyhjaMuistio(this);
}

void frmKayttajakohtainenLevyasema::Command1_Click()
{
    VareZevYht2::se_AvaaNettisivu(muistionOhjesivu());
}

void frmKayttajakohtainenLevyasema::cmdSelaaSijaanOhjelma_Click()
{
    // Programs here have no extension: every file is offered.
    const QString polku = VareZevYhteinen::fe_AvaaTiedosto(
        CommonDialog1, QStringLiteral("?") + txtMuistionSijaanOhjelma->text(),
        QStringLiteral("Valitse Muistion sijaan avattava ohjelma"), QStringLiteral("ohjelmat"), QStringLiteral("*"));
    // An empty result leaves the earlier program in place.
    if (!polku.isEmpty())
        txtMuistionSijaanOhjelma->setText(polku);
}

void frmKayttajakohtainenLevyasema::cmdKäynnistäSijaanOhjelma_Click()
{
    // The program is started from the text in the box, so it can be tried before saving.
    VareZevYhteinen::fe_AvaaShell(txtMuistionSijaanOhjelma->text());
}

void frmKayttajakohtainenLevyasema::cmdAsetaZVPilvi_Click()
{
    using namespace platform::forms;
    // The answer "zv" confirms the switch. With any other answer the routine stops before it
    // changes a control or saves.
    if (VareZevVemu::fe_pilvi(5) != QStringLiteral("zv")) {
        MsgBox(QStringLiteral("Ei onnistunut.\nEi saatu muodostettua tiedostoa z:\\divuveza\\pilvi.oma"), vbQuestion);
        return;
    }
    valitsePilviasetukset();
    naytaPilvitila();
    // The settings are saved at once, so cancelling the dialog afterwards does not undo the
    // switch.
    VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
    MsgBox(QStringLiteral("Onnnistui.\nPilveksi on asetettu nyt ZV Pilvi\nAsetustiedosto z:\\divuveza\\pilvi.oma"));
}

// In cloud mode the user only gets instructions, with no download offered. Otherwise a yes opens
// the configured page, or, when none is configured, a message tells where to save the program and
// under which name.
void frmKayttajakohtainenLevyasema::eiloytynytVelmorMuistiota()
{
    using namespace platform::forms;
    if (pilvessa()) {
        MsgBox(QStringLiteral("Velmor Muistiota ei löytynyt pilvestä\nAsenna Velmor Muistio z:\\divuveza kansioon"),
               vbOKOnly, QStringLiteral("VELMOR MUISTIOTA EI LÖYTYNYT PILVESTÄ"));
        return;
    }
    const QString kansio = VareZevYht2::fe_LokaaliLevyasema() + QStringLiteral("/divuveza");
    if (MsgBox(QStringLiteral("Velmor Muistiota ei löytynyt\nLataa Velmor Muistio ja tallenna se ") + kansio
                   + QStringLiteral(" kansioon\n\nLadataanko?"),
               vbYesNo + vbQuestion, QStringLiteral("LADATAANKO VELMOR MUISTIO"))
        != vbYes)
        return;
    const QString sivu = muistionOhjesivu();
    if (sivu.isEmpty()) {
        MsgBox(QStringLiteral("Velmor Muistion latausosoitetta ei ole annettu (asennus.oma, avain Muistionohjesivu).\n"
                              "Tallenna Velmor Muistio nimellä velmor-muistio kansioon ")
                   + kansio + QStringLiteral("."),
               vbInformation, QStringLiteral("LADATAANKO VELMOR MUISTIO"));
        return;
    }
    VareZevYht2::se_AvaaNettisivu(sivu);
}
