/*
 * Runs the dialog in which a company's basic settings are edited. The constructor binds the
 * controls, wires the buttons and last calls Form_Load(), which fills the controls from the
 * dialog's own file and from the stored keys. The table m_tekstit pairs text boxes with their keys
 * and serves both directions: Form_Load() reads through it and arvot() collects through it. OK
 * trims and checks, then saves the keys and the form values before it closes; OK and cancel alike
 * stop while alvKannatKunnossa() says no.
 */
#include "company/frmPerustiedot.h"
#include "ui_frmPerustiedot.h"

#include "company/basic_settings.h"
#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/bank_accounts.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/form_values.h"
#include "foundation/numbers_money.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"
#include "platform/forms/screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using LsPerustiedot::Perustieto;
using namespace platform::forms;

namespace {

const QString kModuuli = QStringLiteral("frmPerustiedot");

// Put together at each call, so that it follows the current company folder. The file name is
// appended directly, so gTyoHakemisto has to end in a path separator.
QString perus2Polku()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("perus2.oma");
}

}  // namespace

frmPerustiedot::frmPerustiedot(QWidget *parent) : HiddenDialog(parent), ui(std::make_unique<Ui::frmPerustiedot>())
{
    // This creates the widgets; the pointers copied from ui below are null or undefined until it
    // has run. The copies own nothing, as the widgets belong to the dialog through their Qt
    // parents.
    ui->setupUi(this);
    SSTab1 = ui->SSTab1;
    lblValilehti = ui->lblValilehti;
    txtNimi = ui->txtNimi;
    txtNayttonimi = ui->txtNayttonimi;
    txtOsoite = ui->txtOsoite;
    txtPaikka = ui->txtPaikka;
    txtPuh1 = ui->txtPuh1;
    txtPuh2 = ui->txtPuh2;
    txtPankki1 = ui->txtPankki1;
    txtPankki2 = ui->txtPankki2;
    txtPankki3 = ui->txtPankki3;
    txtPankki4 = ui->txtPankki4;
    txtIBAN1 = ui->txtIBAN1;
    txtIBAN2 = ui->txtIBAN2;
    txtIBAN3 = ui->txtIBAN3;
    txtIBAN4 = ui->txtIBAN4;
    txtBIC1 = ui->txtBIC1;
    txtBIC2 = ui->txtBIC2;
    txtBIC3 = ui->txtBIC3;
    txtBIC4 = ui->txtBIC4;
    txtNimilyh1 = ui->txtNimilyh1;
    txtNimilyh2 = ui->txtNimilyh2;
    txtNimilyh3 = ui->txtNimilyh3;
    txtNimilyh4 = ui->txtNimilyh4;
    cmdIBANiksi1 = ui->cmdIBANiksi1;
    cmdIBANiksi2 = ui->cmdIBANiksi2;
    cmdIBANiksi3 = ui->cmdIBANiksi3;
    cmdIBANiksi4 = ui->cmdIBANiksi4;
    cmdBBANiksi1 = ui->cmdBBANiksi1;
    cmdBBANiksi2 = ui->cmdBBANiksi2;
    cmdBBANiksi3 = ui->cmdBBANiksi3;
    cmdBBANiksi4 = ui->cmdBBANiksi4;
    chkNimilyhenne = ui->chkNimilyhenne;
    txtALVrek = ui->txtALVrek;
    txtLYtunnus = ui->txtLYtunnus;
    txtKaupparekNo = ui->txtKaupparekNo;
    txtValtio = ui->txtValtio;
    txtMaakoodi = ui->txtMaakoodi;
    cboRy = ui->cboRy;
    optTilisiirtoKansallinen = ui->optTilisiirtoKansallinen;
    optTilisiirtoIBAN = ui->optTilisiirtoIBAN;
    optTilisiirtoVainIBANBIC = ui->optTilisiirtoVainIBANBIC;
    optTilisiirtoValiten = ui->optTilisiirtoValiten;
    txtAsiakaskortisto = ui->txtAsiakaskortisto;
    txtTuotekortisto = ui->txtTuotekortisto;
    cmdValitseAsiakaskortisto = ui->cmdValitseAsiakaskortisto;
    cmdValitseTuotekortisto = ui->cmdValitseTuotekortisto;
    txtLomakesovitus = ui->txtLomakesovitus;
    txtKuittisovitus = ui->txtKuittisovitus;
    txtTilaussovitus = ui->txtTilaussovitus;
    txtLahetesovitus = ui->txtLahetesovitus;
    cmdValitseLomakesovitus = ui->cmdValitseLomakesovitus;
    cmdValitseKuittisovitus = ui->cmdValitseKuittisovitus;
    cmdValitseTilaussovitus = ui->cmdValitseTilaussovitus;
    cmdValitseLahetesovitus = ui->cmdValitseLahetesovitus;
    cmdMuokkaaLomakesovitus = ui->cmdMuokkaaLomakesovitus;
    cmdMuokkaaKuittisovitus = ui->cmdMuokkaaKuittisovitus;
    cmdMuokkaaTilaussovitus = ui->cmdMuokkaaTilaussovitus;
    cmdMuokkaaLahetesovitus = ui->cmdMuokkaaLahetesovitus;
    txtTulosteitaKpl = ui->txtTulosteitaKpl;
    txtKuittejaKpl = ui->txtKuittejaKpl;
    txtTilausKpl = ui->txtTilausKpl;
    txtLaheteKpl = ui->txtLaheteKpl;
    txtKopioidenLkmMerkissa = ui->txtKopioidenLkmMerkissa;
    txtYlaosanTeksti1 = ui->txtYlaosanTeksti1;
    txtYlaosanTeksti2 = ui->txtYlaosanTeksti2;
    txtLaskuteksti = ui->txtLaskuteksti;
    txtHyvityslaskuteksti = ui->txtHyvityslaskuteksti;
    txtKuittiteksti = ui->txtKuittiteksti;
    txtALVteksti = ui->txtALVteksti;
    txtValisummaTeksti = ui->txtValisummaTeksti;
    txtAlennusTeksti = ui->txtAlennusTeksti;
    txtAlennettuTeksti = ui->txtAlennettuTeksti;
    txtPyoristysTeksti = ui->txtPyoristysTeksti;
    txtLoppusummaTeksti = ui->txtLoppusummaTeksti;
    txtLoppupankkisiirrot = ui->txtLoppupankkisiirrot;
    lstLaskuLokerosta = ui->lstLaskuLokerosta;
    lstKopiotLokerosta = ui->lstKopiotLokerosta;
    chkHuomioiTUmuuttuja = ui->chkHuomioiTUmuuttuja;
    chkLeikepoydalleMyosOtsikot = ui->chkLeikepoydalleMyosOtsikot;
    optAiheNroSaaja = ui->optAiheNroSaaja;
    optPerus = ui->optPerus;
    txtLsnoPoikkeus = ui->txtLsnoPoikkeus;
    txtViitenumeronMuodostus = ui->txtViitenumeronMuodostus;
    lblHelp = ui->lblHelp;
    chkMuodostaViitenumero = ui->chkMuodostaViitenumero;
    chkSailytaViitteenEtunollat = ui->chkSailytaViitteenEtunollat;
    optFIviite = ui->optFIviite;
    optRFviite = ui->optRFviite;
    optNetto = ui->optNetto;
    optBrutto = ui->optBrutto;
    txtOletusyksikkokoodi = ui->txtOletusyksikkokoodi;
    txtOletusALVkoodi = ui->txtOletusALVkoodi;
    txtPenninpyoristys = ui->txtPenninpyoristys;
    txtKuitinpyoristys = ui->txtKuitinpyoristys;
    cmdAsetaAlv255 = ui->cmdAsetaAlv255;
    txtHuomautusaika = ui->txtHuomautusaika;
    txtViivekorko = ui->txtViivekorko;
    optViitteemmeJaaEi = ui->optViitteemmeJaaEi;
    optViitteemmeJaaKylla = ui->optViitteemmeJaaKylla;
    optToimitusJaaEi = ui->optToimitusJaaEi;
    optToimitusJaaKylla = ui->optToimitusJaaKylla;
    chkKysyPalautetankoVanhaLaskunnumero = ui->chkKysyPalautetankoVanhaLaskunnumero;
    chkTarkAlvErittely = ui->chkTarkAlvErittely;
    fraALV24255 = ui->fraALV24255;
    optMuutaKysymatta24255 = ui->optMuutaKysymatta24255;
    optKysyMuutetaanko24255 = ui->optKysyMuutetaanko24255;
    optHuomautaJosAlv24 = ui->optHuomautaJosAlv24;
    optAlaHuomautaALV24 = ui->optAlaHuomautaALV24;
    grdAlvTilit = ui->grdAlvTilit;
    cmdLisaaRivi = ui->cmdLisaaRivi;
    cmdPoistaRivi = ui->cmdPoistaRivi;
    cmdLisaaAlv255 = ui->cmdLisaaAlv255;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    setObjectName(kModuuli);
    CommonDialog1 = new CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    // The one place that ties a text box to its settings key: a new row is both loaded and saved.
    // The order matters within a bank account. Setting the IBAN box fires txtIBAN_Change(), which
    // fills an empty BIC and Nimilyh box by itself; as their rows come after the IBAN row, the
    // stored values, empty ones included, have the last word.
    m_tekstit = {
        {txtNimi, QStringLiteral("NIMI")},
        {txtNayttonimi, QStringLiteral("NIMIYRLU")},
        {txtOsoite, QStringLiteral("OSOITE")},
        {txtPaikka, QStringLiteral("PAIKKA")},
        {txtPuh1, QStringLiteral("PUH1")},
        {txtPuh2, QStringLiteral("PUH2")},
        {txtPankki1, QStringLiteral("PANKKI1")},
        {txtIBAN1, QStringLiteral("IBAN1")},
        {txtBIC1, QStringLiteral("BIC1")},
        {txtNimilyh1, QStringLiteral("Nimilyh1")},
        {txtPankki2, QStringLiteral("PANKKI2")},
        {txtIBAN2, QStringLiteral("IBAN2")},
        {txtBIC2, QStringLiteral("BIC2")},
        {txtNimilyh2, QStringLiteral("Nimilyh2")},
        {txtPankki3, QStringLiteral("PANKKI3")},
        {txtIBAN3, QStringLiteral("IBAN3")},
        {txtBIC3, QStringLiteral("BIC3")},
        {txtNimilyh3, QStringLiteral("Nimilyh3")},
        {txtPankki4, QStringLiteral("PANKKI4")},
        {txtIBAN4, QStringLiteral("IBAN4")},
        {txtBIC4, QStringLiteral("BIC4")},
        {txtNimilyh4, QStringLiteral("Nimilyh4")},
        {txtALVrek, QStringLiteral("ALVREK")},
        {txtLYtunnus, QStringLiteral("LY-TUNNUS")},
        {txtKaupparekNo, QStringLiteral("KAUPPAREK")},
        {txtAsiakaskortisto, QStringLiteral("ASIAKKAAT")},
        {txtTuotekortisto, QStringLiteral("TUOTTEET")},
        {txtLomakesovitus, QStringLiteral("LOMAKESOVITUS")},
        {txtKuittisovitus, QStringLiteral("KUITTISOVITUS")},
        {txtTilaussovitus, QStringLiteral("TILAUSSOVITUS")},
        {txtLahetesovitus, QStringLiteral("LÄHETESOVITUS")},
        {txtTulosteitaKpl, QStringLiteral("TULOSTEITAKPL")},
        {txtKuittejaKpl, QStringLiteral("KUITTEJAKPL")},
        {txtTilausKpl, QStringLiteral("TILAUKSIAKPL")},
        {txtLaheteKpl, QStringLiteral("LÄHETTEITÄKPL")},
        {txtKopioidenLkmMerkissa, QStringLiteral("KOPIOIDENLKMMERKISSÄ")},
        {txtYlaosanTeksti1, QStringLiteral("YLÄOSANTEKSTI1")},
        {txtYlaosanTeksti2, QStringLiteral("YLÄOSANTEKSTI2")},
        {txtLaskuteksti, QStringLiteral("LASKUTEKSTI")},
        {txtHyvityslaskuteksti, QStringLiteral("HYVITYSLASKUTEKSTI")},
        {txtKuittiteksti, QStringLiteral("KUITTITEKSTI")},
        {txtALVteksti, QStringLiteral("ALVTEKSTI")},
        {txtValisummaTeksti, QStringLiteral("VÄLISUMMATEKSTI")},
        {txtAlennusTeksti, QStringLiteral("ALENNUSTEKSTI")},
        {txtAlennettuTeksti, QStringLiteral("ALENNETTUTEKSTI")},
        {txtPyoristysTeksti, QStringLiteral("PYÖRISTYSTEKSTI")},
        {txtLoppusummaTeksti, QStringLiteral("LOPPUSUMMATEKSTI")},
        {txtLoppupankkisiirrot, QStringLiteral("LOPPUPANKKISIIRROT")},
        {txtLsnoPoikkeus, QStringLiteral("LASKUNNUMEROPOIKKEUKSET")},
        {txtViitenumeronMuodostus, QStringLiteral("VIITENUMERONMUODOSTUS")},
        {txtOletusyksikkokoodi, QStringLiteral("OLETUSYKSIKKÖKOODI")},
        {txtOletusALVkoodi, QStringLiteral("OLETUSALVKOODI")},
        {txtHuomautusaika, QStringLiteral("HUOMAUTUSAIKA")},
        {txtViivekorko, QStringLiteral("VIIVEKORKO")},
    };

    // The help text beside this box follows its focus, which QLineEdit reports by events and not
    // by a signal; eventFilter() handles them.
    txtViitenumeronMuodostus->installEventFilter(this);
    grdAlvTilit->setAllowUpdate(true);
    // Lets eventFilter() see the Delete key before the grid does.
    grdAlvTilit->installEventFilter(this);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });

    QPushButton *const ibaniksi[] = {cmdIBANiksi1, cmdIBANiksi2, cmdIBANiksi3, cmdIBANiksi4};
    QPushButton *const bbaniksi[] = {cmdBBANiksi1, cmdBBANiksi2, cmdBBANiksi3, cmdBBANiksi4};
    // The account rows are numbered from 1 as in the control names, the arrays from 0. Each lambda
    // copies n, because the loop variable is gone when the button is clicked.
    for (int n = 1; n <= 4; ++n) {
        connect(ibaniksi[n - 1], &QPushButton::clicked, this, [this, n] { cmdIBANiksi_Click(n); });
        connect(bbaniksi[n - 1], &QPushButton::clicked, this, [this, n] { cmdBBANiksi_Click(n); });
        // Connected before Form_Load(), so the handler also runs while the stored IBANs are put
        // in, not just when the user types.
        connect(tilirivi(n).iban, &QLineEdit::textChanged, this, [this, n] { txtIBAN_Change(n); });
    }

    // Wires one browse button to its box. The inner lambda copies the box pointer and the title,
    // since the parameters end with this call while the connection lives on. The company folder is
    // read at the click.
    const auto valitseSovitus = [this](QPushButton *nappi, QLineEdit *kentta, const QString &otsikko) {
        connect(nappi, &QPushButton::clicked, this, [this, kentta, otsikko] {
            VareZevYht2::se_ValitseSovitus(CommonDialog1, kentta, QmvAloitus::gTyoHakemisto, otsikko);
        });
    };
    valitseSovitus(cmdValitseLomakesovitus, txtLomakesovitus, QStringLiteral("Valitse laskun lomakesovitus"));
    valitseSovitus(cmdValitseKuittisovitus, txtKuittisovitus, QStringLiteral("Valitse kuitin lomakesovitus"));
    valitseSovitus(cmdValitseTilaussovitus, txtTilaussovitus, QStringLiteral("Valitse tilauksen lomakesovitus"));
    valitseSovitus(cmdValitseLahetesovitus, txtLahetesovitus, QStringLiteral("Valitse lähetteen lomakesovitus"));
    // The path is taken from the box at the click, so an edited path that has not been saved yet
    // is the one opened.
    const auto muokkaaSovitusta = [this](QPushButton *nappi, QLineEdit *kentta) {
        connect(nappi, &QPushButton::clicked, this, [kentta] { VareZevYht2::se_MuokkaaSovitus(kentta->text()); });
    };
    muokkaaSovitusta(cmdMuokkaaLomakesovitus, txtLomakesovitus);
    muokkaaSovitusta(cmdMuokkaaKuittisovitus, txtKuittisovitus);
    muokkaaSovitusta(cmdMuokkaaTilaussovitus, txtTilaussovitus);
    muokkaaSovitusta(cmdMuokkaaLahetesovitus, txtLahetesovitus);
    // As with the form layouts, but the chosen path is written here, and each card file kind
    // brings its own file filter.
    const auto valitseKortisto = [this](QPushButton *nappi, QLineEdit *kentta, const QString &otsikko,
                                        const QString &suodatin) {
        connect(nappi, &QPushButton::clicked, this, [this, kentta, otsikko, suodatin] {
            const QString polku =
                VareZevYhteinen::fe_AvaaTiedosto(CommonDialog1, QmvAloitus::gTyoHakemisto, otsikko, QString(), suodatin);
            // An empty path means that no file was chosen; the box then keeps what it had.
            if (!polku.isEmpty())
                kentta->setText(polku);
        });
    };
    valitseKortisto(cmdValitseAsiakaskortisto, txtAsiakaskortisto, QStringLiteral("Valitse asiakaskortisto"),
                    QStringLiteral("Velmor asiakaskortisto (*.wak,*.wze)|*.wak;*.wze||"));
    valitseKortisto(cmdValitseTuotekortisto, txtTuotekortisto, QStringLiteral("Valitse tuotekortisto"),
                    QStringLiteral("Velmor tuotekortisto (*.wtk,*.wze)|*.wtk;*.wze||"));

    connect(cmdLisaaRivi, &QPushButton::clicked, this, [this] { cmdLisaaRivi_Click(); });
    connect(cmdPoistaRivi, &QPushButton::clicked, this, [this] { cmdPoistaRivi_Click(); });
    connect(cmdLisaaAlv255, &QPushButton::clicked, this, [this] { cmdLisaaAlv255_Click(); });
    connect(cmdAsetaAlv255, &QPushButton::clicked, this, [this] { cmdAsetaAlv255_Click(); });

    // Comes last because it needs the bound pointers, the m_tekstit table and CommonDialog1's
    // owner fully set up.
    Form_Load();
}

frmPerustiedot::~frmPerustiedot()
{
    // With m_alvJaettu set the data control is left open, as the dialog is then not the one to
    // close it.
    if (!m_alvJaettu)
        datAlvTilit.sulje();
}

// Fills the dialog in a fixed order: the choices of the lists first, then the dialog's own file,
// then the stored keys. It runs once, from the constructor, so a dialog that is hidden and shown
// again is not reloaded by it.
void frmPerustiedot::Form_Load()
{
    VareZevYht2::trap({5004, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        HourGlass tiimalasi;
        SSTab1->setCurrentIndex(0);
        // Both lists offer the same trays. The items must be in place before setCurrentRow() below
        // can select one.
        for (QListWidget *lista : {lstLaskuLokerosta, lstKopiotLokerosta}) {
            lista->clear();
            lista->addItems(perustiedot::lokerot());
        }
        lstLaskuLokerosta->setCurrentRow(perustiedot::lokeronIndeksi(Perustieto(QStringLiteral("LASKULOKEROSTA"))));
        lstKopiotLokerosta->setCurrentRow(perustiedot::lokeronIndeksi(Perustieto(QStringLiteral("KOPIOTLOKEROSTA"))));
        cboRy->clear();
        cboRy->addItems({QString(), QStringLiteral("mk"), QStringLiteral("EURO")});
        // findText() gives -1 for a currency unit that is not among the three; qMax turns that
        // into 0, the empty entry, so that the box always has a selection.
        cboRy->setCurrentIndex(qMax(0, cboRy->findText(Perustieto(QStringLiteral("RAHAYKSIKKÖ")))));

        // The dialog's own file first; the keys of "perus.oma" then overwrite its shadow copies.
        VareZevYht2::se_LueLomakkeenArvot(perus2Polku(), this);

        // Goes through the rows in table order, which the filling of the BIC boxes relies on. Any
        // IBAN that differs from the box's present text sets off txtIBAN_Change() on the way.
        for (const Tekstikentta &t : m_tekstit)
            t.kentta->setText(Perustieto(t.avain));
        // The two rounding boxes stay outside m_tekstit because arvot() passes their texts through
        // pyoristyksenArvo() instead of storing them as typed.
        txtPenninpyoristys->setText(Perustieto(QStringLiteral("PENNINPYÖRISTYS")));
        txtKuitinpyoristys->setText(Perustieto(QStringLiteral("KUITINPYÖRISTYS")));
        const QString kylla = QStringLiteral("kyllä");
        // Only the exact word "kyllä" ticks the box; a missing key or any other text leaves it
        // unticked.
        chkNimilyhenne->setChecked(Perustieto(QStringLiteral("NIMILYHENNEKÄYTÖSSÄ")) == kylla);
        chkMuodostaViitenumero->setChecked(Perustieto(QStringLiteral("VIITENUMEROKÄYTÖSSÄ")) == kylla);
        // The order of this list is the numbering that tilisiirronOptio() and tilisiirronArvo()
        // use, and arvot() repeats it. Changing one of the lists alone would save another choice
        // than the one shown.
        const QList<QRadioButton *> tilisiirto = {optTilisiirtoKansallinen, optTilisiirtoIBAN, optTilisiirtoVainIBANBIC,
                                                  optTilisiirtoValiten};
        // The index is used unchecked, so tilisiirronOptio() has to return 0 to 3 for any stored
        // text.
        tilisiirto[perustiedot::tilisiirronOptio(Perustieto(QStringLiteral("TILISIIRTO")))]->setChecked(true);
        (Perustieto(QStringLiteral("VIITEMUOTO")) == QStringLiteral("RF") ? optRFviite : optFIviite)->setChecked(true);
        (Perustieto(QStringLiteral("HINNOITTELUTAPA")) == QStringLiteral("brutto") ? optBrutto : optNetto)->setChecked(true);

        AlustaAlvKannat();

        // Here the default is the other way round from the tick boxes above: only the exact word
        // "ei" chooses the Ei button, and a missing key gives Kylla.
        const QString ei = QStringLiteral("ei");
        (Perustieto(QStringLiteral("VIITTEEMMEJÄÄ")) == ei ? optViitteemmeJaaEi : optViitteemmeJaaKylla)->setChecked(true);
        (Perustieto(QStringLiteral("TOIMITUSJÄÄ")) == ei ? optToimitusJaaEi : optToimitusJaaKylla)->setChecked(true);
    });
}

// Collects the controls into key and value pairs, the reverse of Form_Load(), without writing
// anything. A key that Form_Load() reads and that is missing here would never be saved by OK.
QHash<QString, QString> frmPerustiedot::arvot() const
{
    QHash<QString, QString> a;
    for (const Tekstikentta &t : m_tekstit)
        a.insert(t.avain, t.kentta->text());
    a.insert(QStringLiteral("NIMILYHENNEKÄYTÖSSÄ"), perustiedot::kyllaTaiEi(chkNimilyhenne->isChecked()));
    a.insert(QStringLiteral("VIITENUMEROKÄYTÖSSÄ"), perustiedot::kyllaTaiEi(chkMuodostaViitenumero->isChecked()));
    a.insert(QStringLiteral("RAHAYKSIKKÖ"), cboRy->currentText());
    const QList<QRadioButton *> tilisiirto = {optTilisiirtoKansallinen, optTilisiirtoIBAN, optTilisiirtoVainIBANBIC,
                                              optTilisiirtoValiten};
    // Used when none of the four buttons is checked: the fourth choice, optTilisiirtoValiten, is
    // then saved.
    int valittu = 3;
    for (int i = 0; i < tilisiirto.size(); ++i)
        if (tilisiirto[i]->isChecked())
            valittu = i;
    a.insert(QStringLiteral("TILISIIRTO"), perustiedot::tilisiirronArvo(valittu));
    // Each pair of option buttons is judged by one of the two, so there is always a value: with
    // neither checked the result is "FI", and "netto" for the pricing below.
    a.insert(QStringLiteral("VIITEMUOTO"), optRFviite->isChecked() ? QStringLiteral("RF") : QStringLiteral("FI"));
    a.insert(QStringLiteral("HINNOITTELUTAPA"), optBrutto->isChecked() ? QStringLiteral("brutto") : QStringLiteral("netto"));
    a.insert(QStringLiteral("PENNINPYÖRISTYS"), perustiedot::pyoristyksenArvo(txtPenninpyoristys->text()));
    a.insert(QStringLiteral("KUITINPYÖRISTYS"), perustiedot::pyoristyksenArvo(txtKuitinpyoristys->text()));
    a.insert(QStringLiteral("VIITTEEMMEJÄÄ"), optViitteemmeJaaEi->isChecked() ? QStringLiteral("ei") : QStringLiteral("kyllä"));
    a.insert(QStringLiteral("TOIMITUSJÄÄ"), optToimitusJaaEi->isChecked() ? QStringLiteral("ei") : QStringLiteral("kyllä"));
    // A list without a current row gives an empty text rather than a null pointer access.
    auto lokero = [](const QListWidget *lista) {
        return lista->currentItem() ? perustiedot::lokeronArvo(lista->currentItem()->text()) : QString();
    };
    a.insert(QStringLiteral("LASKULOKEROSTA"), lokero(lstLaskuLokerosta));
    a.insert(QStringLiteral("KOPIOTLOKEROSTA"), lokero(lstKopiotLokerosta));
    return a;
}

// Works in steps that each may stop the rest: trim, check the business ID, check the VAT rates,
// save, close. Every early return leaves the dialog open with neither file written.
void frmPerustiedot::cmdOK_Click()
{
    VareZevYht2::trap({5002, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        HourGlass tiimalasi;
        // Trims each text box, also those without a row in m_tekstit, before anything is checked
        // or saved. If an IBAN box changes by this, txtIBAN_Change() runs and may fill an empty
        // BIC.
        for (const Control &c : valueControls(this))
            if (auto *kentta = qobject_cast<QLineEdit *>(c.widget))
                kentta->setText(kentta->text().trimmed());
        const QString ytunnus = txtLYtunnus->text();
        // The check returns an empty text for an accepted ID; anything else leads to the question.
        // It is a warning and not a bar, because a company may have some other identifier.
        if (!VareZevYht2::fe_YtunnuksenTarkistus(ytunnus).isEmpty()) {
            // The hourglass was put on at the start of the method; the pointer goes back to normal
            // while the user has a question to answer.
            setMousePointer(vbDefault);
            const QString viesti =
                QStringLiteral("Y-tunnusta '%1' ei tunnistettu Y-tunnukseksi.\n"
                               "Siitä voi tulla pulmia ainakin KTL kirjaamisessa ja Monipankin kanssa.\n"
                               "Jos yrityksellä on Y-tunnus, syötä se muodossa 1234567-8\n"
                               "Jos Y-tunnusta ei ole tai haluat käyttää muuta tunnusta, se on silti ok.\n"
                               "Korjataanko?")
                    .arg(ytunnus);
            // Yes returns to the dialog for correction. No goes on and saves the ID exactly as it
            // was typed.
            if (MsgBox(viesti, vbYesNo + vbQuestion, QStringLiteral("Y-tunnusta ei tunnistettu Y-tunnukseksi. Korjataanko?")) ==
                vbYes) {
                // The box lies on the first tab, which must be in front before the box can take
                // the focus.
                SSTab1->setCurrentIndex(0);
                txtLYtunnus->setFocus();
                return;
            }
        }
        QmvAloitus::gYrityksenNimi = txtNimi->text();
        // Asked before the first write, so that a refusal does not leave one file saved and the
        // other not.
        if (!alvKannatKunnossa())
            return;
        // The keys go first and the form's own values second. Form_Load() reads the files in the
        // opposite order, so for a setting held in both, the key is what the user sees next time.
        perustiedot::tallennaPerustiedot(arvot());
        VareZevYht2::se_TallennaLomakkeenArvot(perus2Polku(), this);
        // Reached only when both saves have returned; an exception in either one skips it, and the
        // dialog is not closed as accepted.
        ok();
    });
}

void frmPerustiedot::cmdPeruuta_Click()
{
    VareZevYht2::trap({5003, kModuuli, QStringLiteral("cmdPeruuta_Click")}, {}, [&] {
        // Cancelling asks the same question as OK: while the VAT rates are not in order the dialog
        // stays open and gPeruutettu is not set.
        if (!alvKannatKunnossa())
            return;
        // Set before cancel(), so that the flag is right when the caller goes on.
        QmvAloitus::gPeruutettu = true;
        cancel();
    });
}

void frmPerustiedot::reject()
{
    // Escape in a QDialog ends up here, so it goes through the same VAT check and sets the same
    // flag as the cancel button.
    cmdPeruuta_Click();
}

// Gives the four boxes of one account row, so that the handlers need no case for each account.
// Numbers 1 to 3 pick their own row and every other number gives the fourth; the callers pass 1 to
// 4.
frmPerustiedot::Tilirivi frmPerustiedot::tilirivi(int n) const
{
    switch (n) {
    case 1: return {txtPankki1, txtIBAN1, txtBIC1, txtNimilyh1};
    case 2: return {txtPankki2, txtIBAN2, txtBIC2, txtNimilyh2};
    case 3: return {txtPankki3, txtIBAN3, txtBIC3, txtNimilyh3};
    default: return {txtPankki4, txtIBAN4, txtBIC4, txtNimilyh4};
    }
}

void frmPerustiedot::cmdIBANiksi_Click(int n)
{
    const Tilirivi r = tilirivi(n);
    // Works on an empty pair only: if either box has text, neither is touched, so nothing the user
    // has entered is overwritten.
    if (!r.iban->text().isEmpty() || !r.bic->text().isEmpty())
        return;
    // Setting the IBAN runs txtIBAN_Change(n) before the next line. That may already fill the BIC
    // from the new IBAN; the next line then replaces it with the one derived from the national
    // account number.
    r.iban->setText(SEPA::fe_IBAN(r.pankki->text(), 1));
    r.bic->setText(SEPA::fe_BIC(r.pankki->text(), 0));
}

void frmPerustiedot::cmdBBANiksi_Click(int n)
{
    const Tilirivi r = tilirivi(n);
    // The opposite direction of cmdIBANiksi_Click(), with the same rule: a national account number
    // that is already there stays.
    if (r.pankki->text().isEmpty())
        r.pankki->setText(SEPA::fe_suomitili(r.iban->text()));
}

// Runs at every change of the IBAN box, whether typed or set by code. It fills only boxes that are
// blank, so a BIC typed by the user is kept, and one filled in earlier also stays when the IBAN is
// changed later. While a box is still blank, each further character tries again.
void frmPerustiedot::txtIBAN_Change(int n)
{
    const Tilirivi r = tilirivi(n);
    // The same function serves both boxes; its second argument is 2 for nimilyh and 0 for the BIC.
    if (r.nimilyh->text().trimmed().isEmpty())
        r.nimilyh->setText(SEPA::fe_BIC(r.iban->text(), 2));
    if (r.bic->text().trimmed().isEmpty())
        r.bic->setText(SEPA::fe_BIC(r.iban->text(), 0));
}

void frmPerustiedot::NaytaVinkki()
{
    VareZevYht2::trap({5001, kModuuli, QStringLiteral("NaytaVinkki")}, {}, [&] {
        // Lists the letters accepted in the reference number pattern, one to a line. The text is
        // set anew at each focus and shown only then; leaving the box hides the label.
        lblHelp->setText(QStringList{QStringLiteral("A - Lsno (etunollin, jos alle 7 nroa, esim 003210)"),
                                     QStringLiteral("B - Asno"), QStringLiteral("C - VV (laskun vuosi)"),
                                     QStringLiteral("D - KK  (laskun kuukausi)"), QStringLiteral("E - PP  (laskun päivä)"),
                                     QStringLiteral("F - Toimitusasiakasnumero "), QStringLiteral("G - Viitteenne   "),
                                     QStringLiteral("H - Viitteemme   "), QStringLiteral("I - Toimitus "),
                                     QStringLiteral("J - lsno ilman etunollia (esim 3210)"),
                                     QStringLiteral("0..9 vakiot (numero sellaisenaan)")}
                             .join(QStringLiteral("\r\n")));
        lblHelp->show();
    });
}

void frmPerustiedot::showEvent(QShowEvent *event)
{
    HiddenDialog::showEvent(event);
    // The caller asks for the fourth tab by putting "4" into this label before showing the dialog.
    // The tabs count from 0, hence index 3. The label is cleared so that the wish holds for one
    // showing only; any other text is ignored.
    if (lblValilehti->text() == QLatin1String("4")) {
        SSTab1->setCurrentIndex(3);
        lblValilehti->clear();
    }
}

// Serves two controls. Focus events of the pattern box are only noted and go on to the base class,
// since the box needs them itself to show its cursor. The grid's Delete key is taken over
// entirely.
bool frmPerustiedot::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtViitenumeronMuodostus) {
        // A plain if and else pair, so other events of the box, such as key presses, pass without
        // any effect here.
        if (event->type() == QEvent::FocusIn)
            VareZevYht2::trap({5005, kModuuli, QStringLiteral("txtViitenumeronMuodostus_GotFocus")}, {},
                              [&] { NaytaVinkki(); });
        else if (event->type() == QEvent::FocusOut)
            VareZevYht2::trap({5006, kModuuli, QStringLiteral("txtViitenumeronMuodostus_LostFocus")}, {},
                              [&] { lblHelp->hide(); });
    } else if (watched == grdAlvTilit && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Delete does the same as the cmdPoistaRivi button, including whatever that button asks or
        // refuses.
        cmdPoistaRivi_Click();
        // Returning true keeps the key from the grid, which would otherwise handle the same press
        // a second time after the row command.
        return true;
    }
    return HiddenDialog::eventFilter(watched, event);
}
