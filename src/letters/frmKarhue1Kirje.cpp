/*
 * Runs the dunning window: it fills the form from saved settings, turns the controls into the
 * settings of a dunning run and shows the invoices the run selected. The constructor loads the
 * defaults, then the saved values, then the grid columns, and ends with a first selection. A
 * command button goes through cmdSuorita_Click() to aja(), which stores columns and form values,
 * collects the settings with ajo() and hands them to Karhue1Kirje::suorita(). The run calls back
 * naytaValinta(), which repeats the query for the grid through the shared data control `dat`. The
 * e-mail settings are built apart, both for a run and for the single test message.
 */
#include "letters/frmKarhue1Kirje.h"
#include "ui_frmKarhue1Kirje.h"

#include "company/dialog_settings.h"
#include "company/ledger_settings.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/form_values.h"
#include "foundation/globals.h"
#include "foundation/grid_columns.h"
#include "foundation/numbers_money.h"
#include "foundation/session_globals.h"
#include "foundation/notepad_opener.h"
#include "foundation/window_layout.h"
#include "letters/ekirje_stream.h"
#include "letters/frmMeilaaBlat.h"
#include "letters/mail_addresses.h"
#include "letters/mail_encoding.h"
#include "letters/mail_template.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"
#include "platform/forms/screen_fit.h"
#include "platform/forms/DataGrid.h"
#include "platform/printer/Printer.h"
#include "platform/printer/printers.h"
#include "platform/text/textfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Counted from 0, so this is the fifth page; it has to follow the page order of the form, or the
// constructor hides another page outside debug mode.
constexpr int kSahkopostivalilehti = 4;
// "Keskitä ikkuna": the least size, in twips as the window was drawn (15 twips a pixel).
constexpr int kKeskitettyKorkeus = 10965 / 15;
// Gives 1148 pixels, and the height above 731; both divisions come out even, so integer arithmetic
// loses nothing.
constexpr int kKeskitettyLeveys = 17220 / 15;

// The presets of the Windows mail program: the program exists only there, so they send by the
// program's own SMTP; their hosts and addresses are left for the user.
const QString kAvoinSwithMail = QStringLiteral(
    "SwithMail.exe /s /from %1 /name \"Lähettäjä Nimi Oy\" /server  /p 25 /SSL /to %3 /ReplyTo %1 "
    "/sub %4 /btxt %5 /Attachment %6 /encoding ISO-8859-1");
// Differs from the open preset by the login switches and by port 587 in place of 25. The server
// and the user name stay blank after their switches until the user fills them in.
const QString kAutentikoivaSwithMail = QStringLiteral(
    "SwithMail.exe /s /from %1 /name \"Lähettäjä Nimi Oy\" /Username  /pass %7 /server  /p 587 "
    "/SSL /to %3 /ReplyTo %1 /sub %4 /btxt %5 /Attachment %6 /encoding ISO-8859-1");

}  // namespace

// The order matters: widgets first, then the pointers to them, the connections, the default texts,
// the saved values over the defaults, and last the selection, which reads all of these.
frmKarhue1Kirje::frmKarhue1Kirje(QWidget *parent) : Karhuikkuna(parent), ui(std::make_unique<Ui::frmKarhue1Kirje>())
{
    // Has to run before anything below, as it creates the widgets that the pointers are copied
    // from. The widgets belong to the window through Qt's parent chain, so the copied pointers are
    // never deleted here.
    ui->setupUi(this);
    kytkeYhteiset(ohjeet());
    SSTab1 = ui->SSTab1;
    // The pages scroll on a low screen; the run's buttons and the help stay below them.
    platform::forms::scrollTabPages(SSTab1);
    optNp = ui->optNp;
    optNv = ui->optNv;
    optN1 = ui->optN1;
    optNk = ui->optNk;
    chkPerintakertoja = ui->chkPerintakertoja;
    chkLaskusta = ui->chkLaskusta;
    chkErapaivasta = ui->chkErapaivasta;
    chkVainLaskupaiva = ui->chkVainLaskupaiva;
    chkEiLaskupaiva = ui->chkEiLaskupaiva;
    chkEiOsaSuorituksia = ui->chkEiOsaSuorituksia;
    chkSahkoPostita = ui->chkSahkoPostita;
    chkVaihtoehtoinenPerintateksti = ui->chkVaihtoehtoinenPerintateksti;
    txtPerintakertoja = ui->txtPerintakertoja;
    txtPerintatoimistolle = ui->txtPerintatoimistolle;
    txtPerintatoimistolleTD = ui->txtPerintatoimistolleTD;
    txtLaskusta = ui->txtLaskusta;
    txtLaskuun = ui->txtLaskuun;
    txtErapaivasta = ui->txtErapaivasta;
    txtErapaivaan = ui->txtErapaivaan;
    txtVainLaskupaiva = ui->txtVainLaskupaiva;
    txtEiLaskuPaiva = ui->txtEiLaskuPaiva;
    txtEiOsaSuorituksia = ui->txtEiOsaSuorituksia;
    txtSMTPsalasana = ui->txtSMTPsalasana;
    txtPdfKarhukansio = ui->txtPdfKarhukansio;
    txtFrom = ui->txtFrom;
    txtOtsikko = ui->txtOtsikko;
    txtEmailKomento = ui->txtEmailKomento;
    txtEmailJosPuuttuu = ui->txtEmailJosPuuttuu;
    txtEmailKaikille = ui->txtEmailKaikille;
    txtTauko = ui->txtTauko;
    txtAsetaAvoinSwithMail = ui->txtAsetaAvoinSwithMail;
    txtAsetaAutentikoivaSwithMail = ui->txtAsetaAutentikoivaSwithMail;
    txtAsetaThunderbird = ui->txtAsetaThunderbird;
    txtAsetaOutlook = ui->txtAsetaOutlook;
    txtViesti = ui->txtViesti;
    chkNaytaSMTPsalasana = ui->chkNaytaSMTPsalasana;
    chkOutlook = ui->chkOutlook;
    chkviestiutf8 = ui->chkviestiutf8;
    chkLahetaAluksiMalliviestiItselle = ui->chkLahetaAluksiMalliviestiItselle;
    chkLahetaKuittausmeili = ui->chkLahetaKuittausmeili;
    chkPysahdyVirheTilanteissa = ui->chkPysahdyVirheTilanteissa;
    chkTauko = ui->chkTauko;
    optSmtpLahetys = ui->optSmtpLahetys;
    optKomentoLahetys = ui->optKomentoLahetys;
    optEmailAsiakkaan = ui->optEmailAsiakkaan;
    optEmailJosPuuttuu = ui->optEmailJosPuuttuu;
    optEmailKaikille = ui->optEmailKaikille;
    lblViestinMuuttujat = ui->lblViestinMuuttujat;
    cmdValitsePdfKarhuKansio = ui->cmdValitsePdfKarhuKansio;
    cmdAsetaAvoinSwithMail = ui->cmdAsetaAvoinSwithMail;
    cmdAsetaAutentikoivaSwithMail = ui->cmdAsetaAutentikoivaSwithMail;
    cmdAsetaThunderbird = ui->cmdAsetaThunderbird;
    cmdAsetaOutlook = ui->cmdAsetaOutlook;
    cmdTestaaSposti = ui->cmdTestaaSposti;
    cmdTestaaSposti2 = ui->cmdTestaaSposti2;

    // The e-mail tab's defaults, before the saved values.
    txtSMTPsalasana->setProperty(platform::forms::kSecretProperty, true);
    // Set before the settings file is read, so that a saved text replaces the default and a
    // company without saved settings still starts with a usable message.
    txtOtsikko->setText(Karhumeili::kOletusotsikko);
    txtViesti->setPlainText(Karhumeili::oletusviesti());
    txtAsetaAvoinSwithMail->setText(kAvoinSwithMail);
    txtAsetaAutentikoivaSwithMail->setText(kAutentikoivaSwithMail);
    txtAsetaThunderbird->setText(Meilaus::kThunderbirdMalli);
    txtAsetaOutlook->setText(Meilaus::kXdgEmailMalli);
    txtEmailKomento->setText(kAvoinSwithMail);
    // A QLabel has no clicked signal, so the click is caught in eventFilter().
    lblViestinMuuttujat->installEventFilter(this);
    // `toggled` is emitted for changes made by the program as well as by the user, so the echo
    // mode follows the box however it is changed.
    connect(chkNaytaSMTPsalasana, &QCheckBox::toggled, this, [this](bool nayta) {
        txtSMTPsalasana->setEchoMode(nayta ? QLineEdit::Normal : QLineEdit::Password);
    });
    // The number is the row of the table in asetaEsiasetus(); reordering that table means changing
    // these four connections too.
    connect(cmdAsetaAvoinSwithMail, &QPushButton::clicked, this, [this] { asetaEsiasetus(0); });
    connect(cmdAsetaAutentikoivaSwithMail, &QPushButton::clicked, this, [this] { asetaEsiasetus(1); });
    connect(cmdAsetaThunderbird, &QPushButton::clicked, this, [this] { asetaEsiasetus(2); });
    connect(cmdAsetaOutlook, &QPushButton::clicked, this, [this] { asetaEsiasetus(3); });
    connect(cmdTestaaSposti, &QPushButton::clicked, this, [this] { cmdTestaaSposti_Click(); });
    // Both choices are made before the run because ajo() reads them from the controls: the first
    // gives PDF output, the second lets the e-mail settings in. As this run saves the settings,
    // the two choices are stored as well.
    connect(cmdTestaaSposti2, &QPushButton::clicked, this, [this] {
        optPdf->setChecked(true);
        chkSahkoPostita->setChecked(true);
        cmdSuorita_Click(4);
    });
    connect(cmdValitsePdfKarhuKansio, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({0, QStringLiteral("frmKarhue1Kirje"), QStringLiteral("cmdValitsePdfKarhuKansio_Click")}, {},
                          [&] {
                              platform::forms::CommonDialog valinta;
                              QString suodatin, paate;
                              VareZevYht2::se_ValitseHakemisto(&valinta, txtPdfKarhukansio, txtPdfKarhukansio->text(),
                                                               QStringLiteral("Valitse pdf-kansio"), suodatin, paate);
                          });
    });
    optEKirjeeksi = ui->optEKirjeeksi;
    optPaperille = ui->optPaperille;
    optPdf = ui->optPdf;
    cboPrinter = ui->cboPrinter;
    grid = ui->grid;
    lblSummat = ui->lblSummat;
    // The pointer and the form's widget carry different numbers; eventFilter() compares with the
    // pointer, so a change of the form's label belongs here.
    Label16 = ui->Label34;
    Label16->installEventFilter(this);
    cmdSuorita = platform::forms::ControlArray<QPushButton>::find(this, QStringLiteral("cmdSuorita"));
    cmdSulje = ui->cmdSulje;
    cmdPoistu = ui->cmdPoistu;
    cmdTallennaAsetukset = ui->cmdTallennaAsetukset;
    cmdKeskitaIkkuna = ui->cmdKeskitaIkkuna;
    cmdAvaaSarat = ui->cmdAvaaSarat;
    cmdLueSarat = ui->cmdLueSarat;
    cmdTallennaSarat = ui->cmdTallennaSarat;

    // Each check box enables its boxes while it is checked.
    const auto kytke = [this](QCheckBox *valinta, std::initializer_list<QLineEdit *> ruudut) {
        // Copied into a QList because the array behind an initializer_list ends with the call,
        // while the connection lives as long as the window. The lambda keeps its own copy of the
        // list.
        const QList<QLineEdit *> lista(ruudut);
        connect(valinta, &QCheckBox::toggled, this, [lista](bool paalla) {
            for (QLineEdit *r : lista)
                r->setEnabled(paalla);
        });
    };
    // The boxes are switched only when the check box changes, so the state before the first change
    // is the one drawn in the form. The connections are made before the saved values are read, so
    // that a restored check enables its boxes.
    kytke(chkPerintakertoja, {txtPerintakertoja});
    kytke(chkLaskusta, {txtLaskusta, txtLaskuun});
    kytke(chkErapaivasta, {txtErapaivasta, txtErapaivaan});
    kytke(chkVainLaskupaiva, {txtVainLaskupaiva});
    kytke(chkEiLaskupaiva, {txtEiLaskuPaiva});
    kytke(chkEiOsaSuorituksia, {txtEiOsaSuorituksia});

    // The index is captured by value, since the loop variable is gone when a button is clicked.
    for (int i : cmdSuorita.indices())
        connect(cmdSuorita[i], &QPushButton::clicked, this, [this, i] { cmdSuorita_Click(i); });
    // The values are saved while the controls still hold them; reject() then leads to done(),
    // which stores the position and the columns.
    connect(cmdSulje, &QPushButton::clicked, this, [this] {
        VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
        QmvAloitus::gPeruutettu = true;
        reject();
    });
    // Skips the form values only: reject() still goes through done(), so the window position and
    // the column widths are kept.
    connect(cmdPoistu, &QPushButton::clicked, this, [this] {
        QmvAloitus::gPeruutettu = true;
        reject();
    });
    connect(cmdTallennaAsetukset, &QPushButton::clicked, this,
            [this] { VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this); });
    connect(cmdKeskitaIkkuna, &QPushButton::clicked, this, [this] { cmdKeskitaIkkuna_Click(); });
    connect(cmdAvaaSarat, &QPushButton::clicked, this, [this] { sarat(3); });
    connect(cmdLueSarat, &QPushButton::clicked, this, [this] { sarat(2); });
    connect(cmdTallennaSarat, &QPushButton::clicked, this, [this] { sarat(1); });

    VareZevYht2::se_OtsikkoonVersio(this);

    cboPrinter->addItems(printer::printerNames());
    // findText() gives -1 when the current printer is not in the list; qMax turns that into 0, the
    // first printer.
    cboPrinter->setCurrentIndex(qMax(0, cboPrinter->findText(printer::current().deviceName())));

    // Saving goes to the window's own file, so the other file is read only until the first save.
    // When neither exists, the defaults above stand.
    const QString luettava = QFileInfo::exists(asetustiedosto()) ? asetustiedosto() : varaAsetustiedosto();
    if (QFileInfo::exists(luettava)) {
        VareZevYht2::se_LueLomakkeenArvot(luettava, this);
        txtTuoteSaranLeveys_Change();
    }
    // The e-mail tab and its check box in debug mode only.
    if (!VareZevYht2::gDebugTila) {
        // The first page is made current before the e-mail page is hidden, so that the hidden page
        // is not the one on show.
        SSTab1->setCurrentIndex(0);
        SSTab1->setTabVisible(kSahkopostivalilehti, false);
        // Comes after the saved values are read, because a check stored in debug mode would
        // otherwise stay on in a box the user cannot see.
        chkSahkoPostita->setChecked(false);
        chkSahkoPostita->setVisible(false);
    }
    // Tested after the load, so a saved path wins and only an empty field gets the default.
    if (txtPerintatoimistolleTD->text().isEmpty())
        txtPerintatoimistolleTD->setText(QmvAloitus::gTyoHakemisto + QStringLiteral("intrumille.txt"));
    // The day the run reminds by, as the ledger's settings hold it.
    ui->lblKasittelypaiva->setText(QStringLiteral("Käsittelypäivä %1 (reskontran perustiedoista): erääntyneet ja korot "
                                                  "lasketaan tähän päivään, suoritukset on kirjattu siihen asti.")
                                       .arg(RsTiedosto::RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ")).trimmed()));
    // Where the run writes, whole, before the run (a drive path of old settings as the folder it maps to).
    eKirje::naytaPaikka(txtTiedosto);
    eKirje::naytaPaikka(txtPerintatoimistolleTD);
    eKirje::naytaKansio(txtPdfKarhukansio, QStringLiteral("pdfauto/"));
    // Needed before the first run: ajo() passes this name on as the run's database and
    // naytaValinta() queries through the same control.
    dat.DatabaseName = QmvAloitus::gLaskutustietokanta;
    VareZevYht2::se_LueIkkunanPaikka(this, paikkatiedosto());
    // Must precede the run below, because aja() begins by storing the grid's present columns and
    // would write the undressed grid over the saved widths.
    sarat(2);
    // Without an existing database file the window opens with an empty grid and no run is tried.
    if (!dat.DatabaseName.isEmpty() && QFileInfo::exists(dat.DatabaseName))
        aja(Karhue1Kirje::Ajotapa::Hae, false);
}

// Defined here because the header only declares Ui::frmKarhue1Kirje, and unique_ptr needs the
// complete type to delete it.
frmKarhue1Kirje::~frmKarhue1Kirje() = default;

// The name is joined to the folder without a separator, so gTyoHakemisto has to end with one; the
// same goes for the other file names below.
QString frmKarhue1Kirje::asetustiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("karhue1kirje.oma");
}

QString frmKarhue1Kirje::varaAsetustiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("karhuekirje.oma");
}

QString frmKarhue1Kirje::paikkatiedosto()
{
    return VareZevYht2::gJuurenPolku + QStringLiteral("karhue1kirjeikkpaikk.oma");
}

QString frmKarhue1Kirje::saratiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("karhue1kirjesarat.oma");
}

// The widths survive a new selection by a pair of calls: aja() stores them with 1 and
// naytaValinta() reads them back with 2. done() stores them once more at closing.
void frmKarhue1Kirje::sarat(int tapa)
{
    switch (tapa) {
    case 1:
        VareZevYht2::se_TallennaGridLeveydet(this, saratiedosto());
        break;
    case 2:
        VareZevYht2::se_LueGridLeveydet(this, saratiedosto());
        break;
    case 3:
        VareZevYht2::se_AvaaGridSarat(this);
        break;
    // Other values do nothing and give no message.
    default:
        break;
    }
}

// Every index other than 0, 2 and 4 starts the real dunning run, so a new button in the array
// needs its own case here before it is connected. Index 4 comes from the second e-mail test
// button.
void frmKarhue1Kirje::cmdSuorita_Click(int index)
{
    using Karhue1Kirje::Ajotapa;
    aja(index == 2   ? Ajotapa::Hae
        : index == 0 ? Ajotapa::Testaa
        : index == 4 ? Ajotapa::SahkopostiTesti
                     : Ajotapa::Karhua,
        true);
}

// Works in two steps: the preparation runs under the error trap, and the run starts only if it got
// to its end. When it fails, the method returns with m_tulos still holding the previous result.
void frmKarhue1Kirje::aja(Karhue1Kirje::Ajotapa tapa, bool tallenna)
{
    const bool valmis = VareZevYht2::trap({13102, QStringLiteral("frmKarhue1Kirje"), QStringLiteral("cmdKarhua_Click")},
                                          {}, false, [&] {
        // Stored first because the run may rebind the grid, after which naytaValinta() reads the
        // file back; widths the user has just dragged would be lost without this.
        sarat(1);
        // The correction is written into the field itself, before the save and before ajo(), so
        // that the screen, the settings file and the run agree. An entered 0, for example, becomes
        // 8.
        if (VareZevYht2::fe_yleisval(txtPerintakertoja->text()) < 1)
            txtPerintakertoja->setText(QStringLiteral("8"));
        if (tallenna)
            VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
        return true;
    });
    if (!valmis)
        return;
    // ajo() is evaluated here, after the preparation, and so sees the corrected field. The
    // callback receives the query and its rows from the run and puts them on the window.
    m_tulos = Karhue1Kirje::suorita(ajo(), tapa, [this](const Karhue1Kirje::Kysely &k, const QList<Karhue1Kirje::Karhurivi> &r) {
        naytaValinta(k, r);
    });
}

// Uses the selection twice: the grid runs the query anew with the same parameters, while the count
// and the sum come from the rows the run already read.
void frmKarhue1Kirje::naytaValinta(const Karhue1Kirje::Kysely &kysely, const QList<Karhue1Kirje::Karhurivi> &rivit)
{
    // The old recordset is closed before the source changes; Refresh() then opens the new one,
    // which has to exist before the grid is bound to it.
    dat.sulje();
    dat.RecordSource = kysely.sql;
    dat.Parametrit = kysely.parametrit;
    dat.Refresh();
    grid->setRecordset(dat.Recordset);
    // Applied after the binding, so that the stored columns hold for the new recordset.
    sarat(2);
    VareZevYht2::Raha avoinna;
    for (const Karhue1Kirje::Karhurivi &r : rivit)
        avoinna += r.avoinna;
    // No rows clear the label instead of showing a zero count. Two rows open for 100 and 50 euros
    // give 2 and a sum of 150.
    lblSummat->setText(rivit.isEmpty() ? QString()
                                       : QStringLiteral("Erääntyneitä: ") + QString::number(rivit.size()) +
                                             QStringLiteral(" kpl, avoinna: ") + avoinna.teksti() +
                                             QStringLiteral(" euroa"));
}

// Copies the controls as they stand. The limits' texts go along unchecked and even when their
// check box is off, so the flag beside each text tells whether the limit was chosen.
Karhue1Kirje::Ajo frmKarhue1Kirje::ajo() const
{
    using namespace Karhue1Kirje;
    Ajo a;
    Rajaus &r = a.rajaus;
    // Never below 1, whatever the field parses to: 0 or a negative number becomes 1.
    r.perintakertoja = qMax(1, KarhueKirje::sarakkeenLeveys(txtPerintakertoja->text()));
    // The first checked button in this order decides; with none of the three checked, all are
    // taken.
    r.valittavat = optN1->isChecked()   ? Valittavat::Lievemmat
                   : optNv->isChecked() ? Valittavat::Viimeiset
                   : optNp->isChecked() ? Valittavat::Perintaan
                                        : Valittavat::Kaikki;
    r.laskusta = chkLaskusta->isChecked();
    r.laskustaNro = txtLaskusta->text();
    r.laskuunNro = txtLaskuun->text();
    r.erapaivasta = chkErapaivasta->isChecked();
    r.erapaivastaPvm = txtErapaivasta->text();
    r.erapaivaanPvm = txtErapaivaan->text();
    r.vainLaskupaiva = chkVainLaskupaiva->isChecked();
    r.vainLaskupaivaPvm = txtVainLaskupaiva->text();
    r.eiLaskupaiva = chkEiLaskupaiva->isChecked();
    r.eiLaskupaivaPvm = txtEiLaskuPaiva->text();
    r.eiOsasuorituksia = chkEiOsaSuorituksia->isChecked();
    r.osasuorituksenPaivia = txtEiOsaSuorituksia->text();

    const bool vaihtoehtoinen = chkVaihtoehtoinenPerintateksti->isChecked();
    // With the alternative text chosen, the texts of 18 serve both the milder and the last
    // reminders. Otherwise the milder ones come from 0 and the last ones from 9, while the other
    // letter settings are still those read with 0.
    a.kirjeet = ajonAsetukset(vaihtoehtoinen ? 18 : 0);
    a.lievemmatTekstit = a.kirjeet.kirje.tekstit;
    a.viimeisetTekstit = vaihtoehtoinen ? a.lievemmatTekstit : ajonAsetukset(9).kirje.tekstit;
    // File output is the fallback when neither PDF nor paper is checked.
    a.tuloste = optPdf->isChecked() ? Tuloste::Pdf : optPaperille->isChecked() ? Tuloste::Paperille : Tuloste::Tiedostoon;
    a.tulostin = cboPrinter->currentText();
    a.pdfKansio = txtPdfKarhukansio->text();
    a.raportti = txtPerintatoimistolleTD->text();
    a.tietokanta = dat.DatabaseName;
    // Both conditions are needed; otherwise the member keeps its initial value and the e-mail
    // tab's fields are not read for the run.
    if (VareZevYht2::gDebugTila && chkSahkoPostita->isChecked())
        a.sahkoposti = sahkopostiasetukset();
    return a;
}

// Joins two sources: the server, port, user and encryption come from the mailer window's saved
// settings, the password and the rest from this window.
Karhumeili::Asetukset frmKarhue1Kirje::sahkopostiasetukset() const
{
    Karhumeili::Asetukset a;
    a.smtp = optSmtpLahetys->isChecked();
    Lomakeasetukset &meilaaja = frmMeilaaBlat::asetukset();
    // The values are fetched by control name, so renaming a control in the mailer window breaks
    // these lookups without a compile error.
    a.palvelin.palvelin = meilaaja.arvo(QStringLiteral("txtsmtp")).trimmed();
    // toInt() gives 0 for a blank or non-numeric port.
    a.palvelin.portti = meilaaja.arvo(QStringLiteral("txtPortti")).trimmed().toInt();
    a.palvelin.kayttaja = meilaaja.arvo(QStringLiteral("txtKayttaja")).trimmed();
    a.palvelin.salaus = Meilaus::salausTekstista(meilaaja.arvo(QStringLiteral("cboSalaus")));
    a.palvelin.salasana = txtSMTPsalasana->text();
    a.lahettaja = txtFrom->text().trimmed();
    a.otsikko = txtOtsikko->text();
    a.viesti = txtViesti->toPlainText();
    a.komento = txtEmailKomento->text();
    // The customer's own address is the rule when neither of the other two buttons is checked.
    a.saanto = optEmailKaikille->isChecked()     ? Karhumeili::Osoitesaanto::Kaikille
               : optEmailJosPuuttuu->isChecked() ? Karhumeili::Osoitesaanto::JosPuuttuu
                                                 : Karhumeili::Osoitesaanto::Asiakkaan;
    a.josPuuttuu = txtEmailJosPuuttuu->text();
    a.kaikille = txtEmailKaikille->text();
    a.outlook = chkOutlook->isChecked();
    a.utf8 = chkviestiutf8->isChecked();
    a.malliviesti = chkLahetaAluksiMalliviestiItselle->isChecked();
    a.kuittaus = chkLahetaKuittausmeili->isChecked();
    a.pysahdy = chkPysahdyVirheTilanteissa->isChecked();
    // An unchecked box means 0 whatever the field holds, and a negative number is raised to 0.
    a.taukoSekuntia = chkTauko->isChecked() ? qMax(0, int(VareZevYht2::fe_yleisval(txtTauko->text()))) : 0;
    return a;
}

QString frmKarhue1Kirje::fm_asetaviestinkoodaus(const QString &teksti) const
{
    return Meilaus::asetaviestinkoodaus(teksti, chkOutlook->isChecked());
}

QString frmKarhue1Kirje::fm_viestinmuuttujat()
{
    return Karhumeili::viestinmuuttujat();
}

// The index is used unchecked and must be 0 to 3. Preset 2, for example, chooses sending by
// command, UTF-8 on, Outlook off, no stop at errors, a pause of 3 seconds and no messages to
// oneself.
void frmKarhue1Kirje::asetaEsiasetus(int esiasetus)
{
    struct Esiasetus {
        QLineEdit *malli;
        bool smtp, outlook, utf8, pysahdy;
        int tauko;
        bool viestitItselle;
    };
    const Esiasetus esiasetukset[] = {{txtAsetaAvoinSwithMail, true, false, false, true, 5, true},
                                      {txtAsetaAutentikoivaSwithMail, true, false, false, true, 5, true},
                                      {txtAsetaThunderbird, false, false, true, false, 3, false},
                                      {txtAsetaOutlook, false, true, false, false, 3, false}};
    const Esiasetus &e = esiasetukset[esiasetus];
    // Taken from the editable field and not from the constant, so a preset the user has changed
    // and saved is the one applied.
    txtEmailKomento->setText(e.malli->text());
    (e.smtp ? optSmtpLahetys : optKomentoLahetys)->setChecked(true);
    chkOutlook->setChecked(e.outlook);
    chkviestiutf8->setChecked(e.utf8);
    chkPysahdyVirheTilanteissa->setChecked(e.pysahdy);
    // The box has to be on, since sahkopostiasetukset() ignores the seconds without it.
    chkTauko->setChecked(true);
    txtTauko->setText(QString::number(e.tauko));
    chkLahetaAluksiMalliviestiItselle->setChecked(e.viestitItselle);
    chkLahetaKuittausmeili->setChecked(e.viestitItselle);
}

// Sends one message with the sender as its own recipient, by SMTP or by the command. An empty
// error text means success at each step, so one message box at the end reports either way.
void frmKarhue1Kirje::cmdTestaaSposti_Click()
{
    namespace forms = platform::forms;
    VareZevYht2::trap({0, QStringLiteral("frmKarhue1Kirje"), QStringLiteral("cmdTestaaSposti_Click")}, {}, [&] {
        const Karhumeili::Asetukset a = sahkopostiasetukset();
        // Faulty settings are reported and end the test before anything is sent.
        if (const QString virhe = Karhumeili::tarkista(a); !virhe.isEmpty()) {
            forms::MsgBox(virhe, forms::vbExclamation);
            return;
        }
        const QString liite = QmvAloitus::gTyoHakemisto + QStringLiteral("perus.oma");
        QString virhe;
        if (a.smtp) {
            virhe = Meilaus::lahetaSmtp(a.palvelin, {a.lahettaja, a.lahettaja, {}, a.otsikko, a.viesti, liite});
        } else {
            // The values stand in the order of the template's numbers: sender 1, recipient 3,
            // subject 4, message 5, attachment 6. The second is the text %2 itself, which puts the
            // mark back as it was.
            const Meilaus::Paikkamerkit arvot{a.lahettaja, QStringLiteral("%2"), a.lahettaja, a.otsikko,
                                              a.viesti,    liite,               QString(),   QString()};
            Meilaus::Komento komento;
            virhe = Meilaus::muodostaKomento(a.komento, arvot, komento);
            // The command is copied and started only when it could be built; its own error then
            // lands in the same variable.
            if (virhe.isEmpty()) {
                // The template never holds the password, so the command may go on the clipboard.
                QApplication::clipboard()->setText(Meilaus::komentoTekstina(komento));
                virhe = Meilaus::suoritaKomento(komento);
            }
        }
        if (virhe.isEmpty())
            forms::MsgBox(QStringLiteral("Testiviesti lähetettiin osoitteeseen ") + a.lahettaja, forms::vbInformation,
                          QStringLiteral("Sähköpostin testi"));
        else
            forms::MsgBox(virhe, forms::vbExclamation, QStringLiteral("Sähköpostin testi"));
    });
}

void frmKarhue1Kirje::lblViestinMuuttujat_Click()
{
    // The text is written in full before the editor is opened on it; the file name is fixed, so
    // each click uses the same path in the temporary folder.
    VareZevYht2::trap({0, QStringLiteral("frmKarhue1Kirje"), QStringLiteral("lblViestinMuuttujat_Click")}, {}, [&] {
        const QString polku = VareZevYhteinen::fe_TempHakemisto() + QStringLiteral("~karhumeilinmuuttujat.txt");
        platform::text::writeText(polku, fm_viestinmuuttujat(), platform::text::Codec::Utf8);
        VareZevVemu::se_AvaaMuistioon(polku);
    });
}

// Stands in for the clicks that labels do not signal. Any mouse button counts, as only the event
// type is tested; returning true ends the handling of that event, and everything else goes to the
// base window.
bool frmKarhue1Kirje::eventFilter(QObject *kohde, QEvent *tapahtuma)
{
    if (kohde == Label16 && tapahtuma->type() == QEvent::MouseButtonRelease) {
        cmdSuorita_Click(0);
        return true;
    }
    if (kohde == lblViestinMuuttujat && tapahtuma->type() == QEvent::MouseButtonRelease) {
        lblViestinMuuttujat_Click();
        return true;
    }
    return Karhuikkuna::eventFilter(kohde, tapahtuma);
}

void frmKarhue1Kirje::cmdKeskitaIkkuna_Click()
{
    if (m_keskita) {
        // A maximised window is first returned to its normal state, so that the move and the new
        // size apply to it.
        setWindowState(Qt::WindowNoState);
        move(1, 1);  // 10 twips from the corner
        // Only enlarges: a window of 1000 by 800 pixels becomes 1148 by 800.
        resize(qMax(width(), kKeskitettyLeveys), qMax(height(), kKeskitettyKorkeus));
    }
    m_keskita = !m_keskita;
}

// Both closing buttons end here through reject(). Errors in storing the position or the columns
// are swallowed, so that a write failure cannot keep the window open.
void frmKarhue1Kirje::done(int tulos)
{
    VareZevYht2::ignoreErrors([this] {
        VareZevYht2::se_TallennaIkkunanPaikka(this, paikkatiedosto());
        sarat(1);
    });
    // Closed after sarat(1), while the grid still had its recordset when the widths were stored,
    // and before the base class finishes the dialog.
    dat.sulje();
    Karhuikkuna::done(tulos);
}
