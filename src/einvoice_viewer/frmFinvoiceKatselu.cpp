/*
 * Lists the invoices of a Finvoice batch file in a dialog, copies the chosen message to a work
 * folder and opens it as an HTML page, in a program the user picks, or as text. List rows and
 * m_merkinnat run in step, so a row number finds the entry and its message ordinal; both are
 * emptied when the file field changes. Showing uses fixed file names under m_tyokansio and
 * therefore removes the earlier files first. Handlers that can fail run through katselunVirhe. The
 * form's values are loaded in the constructor and saved once on closing.
 */
#include "einvoice_viewer/frmFinvoiceKatselu.h"
#include "ui_frmFinvoiceKatselu.h"

#include "einvoice/finvoice_window_rules.h"
#include "einvoice_viewer/finvoice_page.h"
#include "einvoice_viewer/finvoice_presentation_files.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/globals.h"
#include "foundation/installation_settings.h"
#include "foundation/notepad_opener.h"
#include "foundation/shell_routines.h"
#include "foundation/web_pages.h"
#include "foundation/file_dialogs.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/shell/desktop.h"
#include "platform/shell/privatefolder.h"
#include "platform/shell/processes.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace FinvoiceKatselu;

namespace {

const QString kKatseluModuuli = QStringLiteral("frmFinvoiceKatselu");

// Holds the window opened from avaaYritysluettelosta. QPointer turns null when that window is
// destroyed, so a closed window is never raised again.
QPointer<frmFinvoiceKatselu> &avoinKatselu()
{
    static QPointer<frmFinvoiceKatselu> ikkuna;
    return ikkuna;
}

QString kansioKauttaviivalla(QString kansio)
{
    if (!kansio.endsWith(u'/'))
        kansio += u'/';
    return kansio;
}

// Runs the body in the shared error trap under the given number and routine name. A return inside
// the body leaves only the body; whatever follows the call in the method still runs.
void katselunVirhe(int rivi, const char *rutiini, const std::function<void()> &runko)
{
    VareZevYht2::trap({rivi, kKatseluModuuli, QString::fromLatin1(rutiini)}, {}, runko);
}

}  // namespace

namespace FinvoiceKatselu {

// The constructor reads and done writes this same file, so both have to take the path from here.
QString katselunAsetustiedosto()
{
    return kansioKauttaviivalla(VareZevYht2::gJuurenPolku) + QStringLiteral("fvtark.oma");
}

}  // namespace FinvoiceKatselu

frmFinvoiceKatselu::frmFinvoiceKatselu(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmFinvoiceKatselu>())
{
    ui->setupUi(this);
    // The members are shortcuts to widgets that setupUi has just made, so they can be set only
    // after it.
    Label1 = ui->Label1;
    txtFinvoicet = ui->txtFinvoicet;
    txtKomento = ui->txtKomento;
    lstLaskut = ui->lstLaskut;
    cmdValitse = ui->cmdValitse;
    cmdHae = ui->cmdHae;
    cmdNayta = ui->cmdNayta;
    cmdSelaimeenTzHeaderein = ui->cmdSelaimeenTzHeaderein;
    cmdMuistioon = ui->cmdMuistioon;
    cmdLahdeMuistioon = ui->cmdLahdeMuistioon;
    cmdPaperille = ui->cmdPaperille;
    cmdAvaaResurssienhallinta = ui->cmdAvaaResurssienhallinta;
    cmdTallennaDTDjaXSL = ui->cmdTallennaDTDjaXSL;
    cmdFinanssiala = ui->cmdFinanssiala;
    cmdPoistu = ui->cmdPoistu;
    optOletusSelain = ui->optOletusSelain;
    optEdge = ui->optEdge;
    optIE = ui->optIE;
    optKomento = ui->optKomento;

    // Load step.
    cmdNayta->setEnabled(true);
    // cmdNayta was enabled just before because this method compares only its state. Were it
    // already disabled, the call would return at once and could leave the other two buttons
    // enabled.
    AsetaPainikkeetVisible(false);
    // Loaded before the signals are connected, so filling in the saved file name does not run the
    // handlers.
    katselunVirhe(8521, "Form_Load", [&] { VareZevYht2::se_LueLomakkeenArvot(katselunAsetustiedosto(), this); });
    // The Windows browsers are not offered here: a saved choice of one opens the default browser, and
    // so does a saved "Komento" that names no program.
    if (optEdge->isChecked() || optIE->isChecked() || (optKomento->isChecked() && txtKomento->text().trimmed().isEmpty()))
        optOletusSelain->setChecked(true);
    // The slash is needed because the paths of the temporary files are made by adding the name
    // straight to the folder. tulo may set another folder afterwards.
    m_tyokansio = kansioKauttaviivalla(platform::shell::privateWorkFolder());
    tyhjennaLista();
    // Without a configured page the button would have nothing to open, so it is hidden.
    cmdFinanssiala->setVisible(!QmvAloitus::asennusasetus(QmvAloitus::Asennusavain::Finvoicesivu).isEmpty());

    // NaytaFV extracts from whichever file this field names. Entries listed from another file
    // would point to the wrong messages, so any edit drops them.
    connect(txtFinvoicet, &QLineEdit::textChanged, this, [this] { tyhjennaLista(); });
    connect(cmdValitse, &QPushButton::clicked, this, [this] { cmdValitse_Click(); });
    connect(cmdHae, &QPushButton::clicked, this, [this] { HaeFinvoicetListalle(); });
    // Emptying the list gives row -1, which must not enable the buttons.
    connect(lstLaskut, &QListWidget::currentRowChanged, this, [this](int rivi) {
        if (rivi >= 0 && !cmdNayta->isEnabled())
            AsetaPainikkeetVisible(true);
    });
    // This button and the next differ only when neither optOletusSelain nor optKomento is chosen:
    // the first makes both pass 5, and for the second NaytaFV replaces either value with
    // kTapaTuoreOtsake.
    connect(cmdNayta, &QPushButton::clicked, this, [this] { NaytaFV(optOletusSelain->isChecked() ? 5 : 0); });
    connect(cmdSelaimeenTzHeaderein, &QPushButton::clicked, this,
            [this] { NaytaFV(optOletusSelain->isChecked() ? 5 : kTapaTuoreOtsake); });
    connect(cmdMuistioon, &QPushButton::clicked, this, [this] { NaytaFV(kTapaMuistio); });
    connect(cmdLahdeMuistioon, &QPushButton::clicked, this, [this] {
        katselunVirhe(8512, "cmdLahdeMuistioon_Click", [&] { VareZevVemu::se_AvaaMuistioon(txtFinvoicet->text()); });
    });
    connect(cmdAvaaResurssienhallinta, &QPushButton::clicked, this, [this] {
        katselunVirhe(8510, "cmdAvaaResurssienhallinta_Click", [&] {
            // Nothing may have been written yet, so the folder is made before it is opened.
            QDir().mkpath(m_tyokansio);
            VareZevYhteinen::se_AvaaResurssienhallinta(m_tyokansio);
        });
    });
    connect(cmdTallennaDTDjaXSL, &QPushButton::clicked, this, [this] {
        // The 2 overwrites existing copies, whereas NaytaFV passes 0 and keeps them; this button
        // is thus the way to renew the files. LuoDTD reports its own errors and the next two still
        // run, but an error from LuoXSL skips LuoCSS.
        katselunVirhe(8517, "cmdTallennaDTDjaXSL_Click", [&] {
            LuoDTD(m_tyokansio, 2);
            LuoXSL(m_tyokansio, 2);
            LuoCSS(m_tyokansio, 2);
        });
    });
    connect(cmdPaperille, &QPushButton::clicked, this, [this] { tulostaLista(); });
    connect(cmdFinanssiala, &QPushButton::clicked, this, [] {
        VareZevYht2::se_AvaaNettisivu(QmvAloitus::asennusasetus(QmvAloitus::Asennusavain::Finvoicesivu));
    });
    // reject ends in done, so leaving this way also saves the form.
    connect(cmdPoistu, &QPushButton::clicked, this, [this] { reject(); });
}

// Defined here because deleting the Ui object needs its complete type, which the included ui
// header gives.
frmFinvoiceKatselu::~frmFinvoiceKatselu() = default;

// Keeps to one modeless window: an open one is brought to the front as it stands, and omistaja is
// then not used. A new one deletes itself on closing, which clears the pointer behind
// avoinKatselu.
frmFinvoiceKatselu *frmFinvoiceKatselu::avaaYritysluettelosta(QWidget *omistaja)
{
    QPointer<frmFinvoiceKatselu> &avoin = avoinKatselu();
    if (avoin) {
        avoin->show();
        avoin->raise();
        avoin->activateWindow();
        return avoin;
    }
    auto *ikkuna = new frmFinvoiceKatselu(omistaja);
    ikkuna->setAttribute(Qt::WA_DeleteOnClose);
    avoin = ikkuna;
    ikkuna->tulo(QStringLiteral("1"));
    ikkuna->show();
    return ikkuna;
}

// The window lives on the stack for the length of the modal showing and is not recorded in
// avoinKatselu, so a modeless window may be open besides. The list is filled before the window
// appears.
void frmFinvoiceKatselu::avaaKirjoittajasta(QWidget *omistaja, const QString &tiedosto)
{
    frmFinvoiceKatselu ikkuna(omistaja);
    ikkuna.tulo(QStringLiteral("3"), tiedosto);
    platform::forms::showModal(ikkuna);
}

// Only "3" selects the folder from finvoiceKansio and takes a file; any other value selects the
// private work folder and ignores tiedosto.
void frmFinvoiceKatselu::tulo(const QString &tapa, const QString &tiedosto)
{
    katselunVirhe(8523, "lblAction_Change", [&] {
        if (tapa == QLatin1String("3")) {
            m_tyokansio = FinvoiceYhteiset::finvoiceKansio();
            if (!tiedosto.isEmpty()) {
                // The field is set first because the listing reads the file name from it.
                txtFinvoicet->setText(tiedosto);
                HaeFinvoicetListalle();
            }
        } else {
            m_tyokansio = kansioKauttaviivalla(platform::shell::privateWorkFolder());
        }
    });
}

// NaytaFV gives ErotaFinvoice the same file name as a literal, so the two must be changed
// together.
QString frmFinvoiceKatselu::poimittuTiedosto() const
{
    return m_tyokansio + QStringLiteral("~tmp-velmor.xml");
}

QString frmFinvoiceKatselu::sivuTiedosto() const
{
    return m_tyokansio + QStringLiteral("~tmp-velmor.html");
}

// Enables or disables the three showing buttons; it does not hide them. cmdNayta stands for all
// three in the comparison, so their states must be changed only together.
void frmFinvoiceKatselu::AsetaPainikkeetVisible(bool arvo)
{
    if (cmdNayta->isEnabled() == arvo)
        return;
    for (QPushButton *p : {cmdNayta, cmdSelaimeenTzHeaderein, cmdMuistioon})
        p->setEnabled(arvo);
}

// The entries and the rows are emptied together, since a row number is used as an index into
// m_merkinnat.
void frmFinvoiceKatselu::tyhjennaLista()
{
    AsetaPainikkeetVisible(false);
    m_merkinnat.clear();
    lstLaskut->clear();
}

void frmFinvoiceKatselu::HaeFinvoicetListalle()
{
    // Cleared before reading, so a file that cannot be read leaves an empty list and not the
    // former one.
    tyhjennaLista();
    katselunVirhe(8505, "HaeFinvoicetListalle", [&] {
        QByteArray era;
        // finv_LueEra has already told the user why, so nothing more is shown.
        if (!finv_LueEra(txtFinvoicet->text(), era))
            return;
        Viestilaskenta laskenta;
        m_merkinnat = finv_ListaaLaskut(era, &laskenta);
        QStringList tekstit;
        tekstit.reserve(m_merkinnat.size());
        for (const Laskumerkinta &m : m_merkinnat)
            tekstit.append(m.teksti);
        lstLaskut->addItems(tekstit);
        // Selecting the first row fires currentRowChanged, which enables the showing buttons.
        if (!m_merkinnat.isEmpty())
            lstLaskut->setCurrentRow(0);
        const QString huomautus = finv_ListanHuomautus(m_merkinnat, laskenta, txtFinvoicet->text());
        if (!huomautus.isEmpty())
            platform::forms::MsgBox(huomautus, platform::forms::vbOKOnly | platform::forms::vbExclamation,
                                    QStringLiteral("Finvoice-laskut"));
    });
}

void frmFinvoiceKatselu::cmdValitse_Click()
{
    katselunVirhe(8519, "cmdValitse_Click", [&] {
        const QString ennen = txtFinvoicet->text();
        platform::forms::CommonDialog d;
        VareZevYht2::se_ValitseTiedosto(&d, txtFinvoicet, QString(), QStringLiteral("Valitse Finvoice-aineistoja sisältävä tiedosto"),
                                        QStringLiteral("Kaikki tiedostot"), QStringLiteral("*"));
        // An unchanged name, as after a cancelled choice, keeps the present list.
        if (txtFinvoicet->text() != ennen) {
            if (QFileInfo(txtFinvoicet->text()).isFile())
                HaeFinvoicetListalle();
            else
                tyhjennaLista();
        }
    });
}

// A showing never opens what an earlier one left.
void frmFinvoiceKatselu::poistaVanhat()
{
    // Throws when an old file cannot be removed, so it has to be called inside katselunVirhe; the
    // showing then stops before anything is opened.
    for (const QString &polku : {poimittuTiedosto(), sivuTiedosto()}) {
        if (QFileInfo::exists(polku) && !QFile::remove(polku))
            throw platform::VbError(75, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voi korvata."));
    }
}

void frmFinvoiceKatselu::NaytaFV(int tapa)
{
    const int rivi = lstLaskut->currentRow();
    // The row is -1 when nothing is selected.
    if (rivi < 0 || rivi >= m_merkinnat.size())
        return;
    katselunVirhe(8507, "NaytaFV", [&] {
        // A chosen program gets the message with the fresh header whichever browser button was
        // pressed; kTapaMuistio is left alone and goes to the text viewer.
        if (optKomento->isChecked() && tapa != kTapaMuistio) {
            tapa = kTapaTuoreOtsake;
            if (txtKomento->text().trimmed().isEmpty() && !kysyKomento())
                return;
        }
        // Done after the program question, so that cancelling it leaves the earlier files in
        // place.
        poistaVanhat();
        // The entry's own ordinal is used, not the row. If message 2 of three has none of the
        // listed elements, the entries hold 1 and 3, and row 1 extracts message 3.
        if (!ErotaFinvoice(m_merkinnat[rivi].monesko, QStringLiteral("~tmp-velmor.xml"), m_tyokansio, txtFinvoicet->text(), tapa))
            return;
        const QString poimittu = poimittuTiedosto();
        if (tapa == kTapaMuistio) {
            VareZevVemu::se_AvaaMuistioon(poimittu);
            return;
        }
        // The 0 writes only the files that are missing.
        LuoDTD(m_tyokansio, 0);
        LuoXSL(m_tyokansio, 0);
        LuoCSS(m_tyokansio, 0);
        kaynnista(poimittu);
    });
}

// "Komento" without a program: the user picks one; false when none was picked.
bool frmFinvoiceKatselu::kysyKomento()
{
    platform::forms::CommonDialog d;
    VareZevYht2::se_ValitseTiedosto(&d, txtKomento, QDir::homePath(), QStringLiteral("Valitse ohjelma, jolla lasku näytetään"),
                                    QStringLiteral("Ohjelmat"), QStringLiteral("Ohjelmat (*)|*||"));
    // The answer is read from the field, not from the dialog. The picked program stays there, so
    // the next showing does not ask again.
    return !txtKomento->text().trimmed().isEmpty();
}

// The picked program gets the XML file itself; otherwise the message is made into an HTML page and
// opened with the desktop's program for it.
bool frmFinvoiceKatselu::kaynnista(const QString &poimittu)
{
    if (optKomento->isChecked()) {
        const QString ohjelma = txtKomento->text().trimmed();
        const QFileInfo tieto(ohjelma);
        // QFileInfo does not search PATH, so a bare program name is looked for in the current
        // folder only. isFile is needed as well because folders can count as executable.
        if (ohjelma.isEmpty() || !tieto.isFile() || !tieto.isExecutable()) {
            platform::forms::MsgBox(QStringLiteral("Ohjelmaa ") + ohjelma + QStringLiteral(" ei löydy."),
                                    platform::forms::vbOKOnly | platform::forms::vbExclamation,
                                    QStringLiteral("Finvoice laskujen katselu"));
            return false;
        }
        return platform::shell::startProgram(ohjelma, {poimittu});
    }
    // The user has already been told of a refusal or a failed write, so this only ends the
    // showing.
    if (!finv_KirjoitaFinvoiceSivu(poimittu, sivuTiedosto()))
        return false;
    if (platform::shell::openDocument(sivuTiedosto()))
        return true;
    platform::forms::MsgBox(QStringLiteral("Laskun sivua ") + sivuTiedosto() +
                                QStringLiteral(" ei voitu avata: työpöydältä ei löytynyt ohjelmaa, joka sen avaisi."),
                            platform::forms::vbOKOnly | platform::forms::vbExclamation,
                            QStringLiteral("Finvoice laskujen katselu"));
    return false;
}

void frmFinvoiceKatselu::done(int tulos)
{
    // Set before saving, so a further call of done neither saves again nor retries a failed save.
    // QDialog::done stays outside the trap, so the window closes even when saving fails.
    if (!m_tallennettu) {
        m_tallennettu = true;
        katselunVirhe(8522, "Form_Unload", [&] { VareZevYht2::se_TallennaLomakkeenArvot(katselunAsetustiedosto(), this); });
    }
    QDialog::done(tulos);
}
