/*
 * Shows the current company's settings on three tabs and saves them on OK. The constructor builds
 * the controls and records each plain text box with its setting key in m_tekstit, then calls
 * Form_Load to fill them through Perustieto. On OK, arvot turns the controls back into a
 * key-to-value table for tallennaPerustiedot. Plain text boxes follow the list in both directions,
 * while check boxes, radio buttons, lists, the currency and the rounding fields are handled by
 * hand in both Form_Load and arvot, which must be changed together.
 */
#include "app/frmPerustiedot.h"

#include "app/basic_settings.h"
#include "app/company_settings.h"
#include "app/globals.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "platform/forms/MsgBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using LsPerustiedot::Perustieto;
using namespace platform::forms;

namespace {

// Serves both as the module name given to trap and as the dialog's object name, so a change here
// affects the two.
const QString kModuuli = QStringLiteral("frmPerustiedot");

// Adds a scrollable page and returns its form layout, ready for addRow. Nothing gets a parent at
// creation: setWidget passes the content to the scroll area and addTab passes the scroll area to
// the tab widget, which then owns the whole page.
QFormLayout *uusiValilehti(QTabWidget *tabs, const QString &otsikko)
{
    auto *sisus = new QWidget;
    auto *lomake = new QFormLayout(sisus);
    auto *vieritys = new QScrollArea;
    // Lets the content follow the width of the scroll area; without it the page would keep its own
    // size and the fields would not widen with the dialog.
    vieritys->setWidgetResizable(true);
    vieritys->setWidget(sisus);
    tabs->addTab(vieritys, otsikko);
    return lomake;
}

// The parent given here is only temporary for buttons that go into a frame: kehys moves them under
// its group box.
QRadioButton *optio(QWidget *parent, const QString &nimi, const QString &teksti)
{
    auto *o = new QRadioButton(teksti, parent);
    o->setObjectName(nimi);
    return o;
}

QCheckBox *valinta(QWidget *parent, const QString &nimi, const QString &teksti)
{
    auto *c = new QCheckBox(teksti, parent);
    c->setObjectName(nimi);
    return c;
}

// A frame of options, each option its own exclusive group member.
QGroupBox *kehys(const QString &otsikko, std::initializer_list<QRadioButton *> optiot)
{
    auto *laatikko = new QGroupBox(otsikko);
    auto *rivi = new QVBoxLayout(laatikko);
    // Adding a button to the box's layout makes the box its parent. Qt's radio buttons exclude one
    // another among siblings, so this is what separates the groups. If they all stayed children of
    // the dialog, choosing "brutto" would clear the choice between the FI and RF references.
    for (QRadioButton *o : optiot)
        rivi->addWidget(o);
    return laatikko;
}

}  // namespace

frmPerustiedot::frmPerustiedot(QWidget *parent) : HiddenDialog(parent)
{
    setObjectName(kModuuli);
    setWindowTitle(QStringLiteral("Perustiedot"));
    auto *paa = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    paa->addWidget(SSTab1);
    lblValilehti = new QLabel(this);
    lblValilehti->setObjectName(QStringLiteral("lblValilehti"));
    lblValilehti->hide();

    // The lambdas below hold this variable by reference and add their rows to whichever tab it
    // points to at the time. It must be set from uusiValilehti before the first field is made and
    // again at the start of each tab.
    QFormLayout *lomake = nullptr;
    // Takes the member pointer by reference, so the new box is stored in the member itself. The
    // pair appended to m_tekstit is what makes Form_Load fill the box and arvot save it; a new
    // plain text setting needs no other code here. A key should be bound to one box only, since a
    // later box would replace the earlier value in arvot.
    auto teksti = [&](QLineEdit *&kentta, const QString &nimi, const QString &avain, const QString &otsikko = {}) {
        kentta = new QLineEdit(this);
        kentta->setObjectName(nimi);
        lomake->addRow(otsikko.isEmpty() ? avain : otsikko, kentta);
        m_tekstit.append({kentta, avain});
    };
    // Leaves the box out of m_tekstit because its text is converted on saving. Such a field must
    // be named separately in Form_Load and arvot, or it is neither shown nor saved.
    auto muunnettava = [&](QLineEdit *&kentta, const QString &nimi, const QString &otsikko) {
        kentta = new QLineEdit(this);
        kentta->setObjectName(nimi);
        lomake->addRow(otsikko, kentta);
    };

    // Tab 1
    lomake = uusiValilehti(SSTab1, QStringLiteral("Laskuttajan tiedot"));
    teksti(txtNimi, QStringLiteral("txtNimi"), QStringLiteral("NIMI"), QStringLiteral("Nimi"));
    teksti(txtNayttonimi, QStringLiteral("txtNayttonimi"), QStringLiteral("NIMIYRLU"),
           QStringLiteral("Nimi yritysluettelossa (jos haluat muuttaa järjestystä)"));
    teksti(txtOsoite, QStringLiteral("txtOsoite"), QStringLiteral("OSOITE"), QStringLiteral("Osoite"));
    teksti(txtPaikka, QStringLiteral("txtPaikka"), QStringLiteral("PAIKKA"), QStringLiteral("Postinumero ja -toimipaikka"));
    teksti(txtPuh1, QStringLiteral("txtPuh1"), QStringLiteral("PUH1"), QStringLiteral("Puhelin"));
    teksti(txtPuh2, QStringLiteral("txtPuh2"), QStringLiteral("PUH2"), QStringLiteral("Puhelin 2"));
    // The boxes are separate members without a value yet, so the arrays hold the addresses of the
    // pointers and the loop assigns each member through them.
    QLineEdit **pankit[] = {&txtPankki1, &txtPankki2, &txtPankki3, &txtPankki4};
    QLineEdit **ibanit[] = {&txtIBAN1, &txtIBAN2, &txtIBAN3, &txtIBAN4};
    QLineEdit **bicit[] = {&txtBIC1, &txtBIC2, &txtBIC3, &txtBIC4};
    QLineEdit **lyhenteet[] = {&txtNimilyh1, &txtNimilyh2, &txtNimilyh3, &txtNimilyh4};
    for (int i = 0; i < 4; ++i) {
        // Shifts the zero-based index to the numbering of names and keys: i = 0 gives txtPankki1
        // with PANKKI1, IBAN1, BIC1 and Nimilyh1. The last key is in mixed case, unlike the
        // others, and must keep that spelling to match on reading and writing.
        const QString n = QString::number(i + 1);
        teksti(*pankit[i], QStringLiteral("txtPankki") + n, QStringLiteral("PANKKI") + n,
               QStringLiteral("BBAN (\"suomalainen muoto\") ") + n);
        teksti(*ibanit[i], QStringLiteral("txtIBAN") + n, QStringLiteral("IBAN") + n);
        teksti(*bicit[i], QStringLiteral("txtBIC") + n, QStringLiteral("BIC") + n);
        teksti(*lyhenteet[i], QStringLiteral("txtNimilyh") + n, QStringLiteral("Nimilyh") + n);
    }
    chkNimilyhenne = valinta(this, QStringLiteral("chkNimilyhenne"),
                             QStringLiteral("tulosta \"vain IBAN+BIC\"-tilisiirtoon pankin nimilyhenteeksi:"));
    lomake->addRow(chkNimilyhenne);
    teksti(txtALVrek, QStringLiteral("txtALVrek"), QStringLiteral("ALVREK"), QStringLiteral("ALV REK."));
    teksti(txtLYtunnus, QStringLiteral("txtLYtunnus"), QStringLiteral("LY-TUNNUS"), QStringLiteral("Y-tunnus"));
    teksti(txtKaupparekNo, QStringLiteral("txtKaupparekNo"), QStringLiteral("KAUPPAREK"),
           QStringLiteral("Kaupparekisterinumero"));
    // Left empty here; Form_Load adds the currencies and then picks the stored one.
    cboRy = new QComboBox(this);
    cboRy->setObjectName(QStringLiteral("cboRy"));
    lomake->addRow(QStringLiteral("Rahayksikkö"), cboRy);
    optTilisiirtoKansallinen = optio(this, QStringLiteral("optTilisiirtoKansallinen"), QStringLiteral("aina pelkkä kansallinen"));
    optTilisiirtoIBAN = optio(this, QStringLiteral("optTilisiirtoIBAN"), QStringLiteral("aina kansallinen + IBAN + BIC"));
    optTilisiirtoVainIBANBIC = optio(this, QStringLiteral("optTilisiirtoVainIBANBIC"), QStringLiteral("aina vain IBAN + BIC"));
    optTilisiirtoValiten = optio(this, QStringLiteral("optTilisiirtoValiten"),
                                 QStringLiteral("kansallisen lisäksi IBAN ja BIC, jos ne määritelty"));
    lomake->addRow(kehys(QStringLiteral("Tilisiirtoon tulostettavat tilinumerot"),
                         {optTilisiirtoKansallinen, optTilisiirtoIBAN, optTilisiirtoVainIBANBIC, optTilisiirtoValiten}));

    // Tab 2
    lomake = uusiValilehti(SSTab1, QStringLiteral("Tiedostot ja tulostus"));
    teksti(txtAsiakaskortisto, QStringLiteral("txtAsiakaskortisto"), QStringLiteral("ASIAKKAAT"), QStringLiteral("Asiakaskortisto"));
    teksti(txtTuotekortisto, QStringLiteral("txtTuotekortisto"), QStringLiteral("TUOTTEET"), QStringLiteral("Tuotekortisto"));
    // With no caption given, the key itself becomes the label, here "LOMAKESOVITUS". Renaming such
    // a key also changes the text the user sees.
    teksti(txtLomakesovitus, QStringLiteral("txtLomakesovitus"), QStringLiteral("LOMAKESOVITUS"));
    teksti(txtKuittisovitus, QStringLiteral("txtKuittisovitus"), QStringLiteral("KUITTISOVITUS"));
    teksti(txtTilaussovitus, QStringLiteral("txtTilaussovitus"), QStringLiteral("TILAUSSOVITUS"));
    teksti(txtLahetesovitus, QStringLiteral("txtLahetesovitus"), QStringLiteral("LÄHETESOVITUS"));
    teksti(txtTulosteitaKpl, QStringLiteral("txtTulosteitaKpl"), QStringLiteral("TULOSTEITAKPL"), QStringLiteral("Laskuja kpl"));
    teksti(txtKuittejaKpl, QStringLiteral("txtKuittejaKpl"), QStringLiteral("KUITTEJAKPL"), QStringLiteral("Käteiskuitteja kpl"));
    teksti(txtTilausKpl, QStringLiteral("txtTilausKpl"), QStringLiteral("TILAUKSIAKPL"), QStringLiteral("Tilausvahv. kpl"));
    teksti(txtLaheteKpl, QStringLiteral("txtLaheteKpl"), QStringLiteral("LÄHETTEITÄKPL"), QStringLiteral("Lähetteitä kpl"));
    teksti(txtKopioidenLkmMerkissa, QStringLiteral("txtKopioidenLkmMerkissa"), QStringLiteral("KOPIOIDENLKMMERKISSÄ"));
    teksti(txtYlaosanTeksti1, QStringLiteral("txtYlaosanTeksti1"), QStringLiteral("YLÄOSANTEKSTI1"));
    teksti(txtYlaosanTeksti2, QStringLiteral("txtYlaosanTeksti2"), QStringLiteral("YLÄOSANTEKSTI2"));
    teksti(txtLaskuteksti, QStringLiteral("txtLaskuteksti"), QStringLiteral("LASKUTEKSTI"));
    teksti(txtHyvityslaskuteksti, QStringLiteral("txtHyvityslaskuteksti"), QStringLiteral("HYVITYSLASKUTEKSTI"));
    teksti(txtKuittiteksti, QStringLiteral("txtKuittiteksti"), QStringLiteral("KUITTITEKSTI"));
    teksti(txtALVteksti, QStringLiteral("txtALVteksti"), QStringLiteral("ALVTEKSTI"));
    teksti(txtValisummaTeksti, QStringLiteral("txtValisummaTeksti"), QStringLiteral("VÄLISUMMATEKSTI"));
    teksti(txtAlennusTeksti, QStringLiteral("txtAlennusTeksti"), QStringLiteral("ALENNUSTEKSTI"));
    teksti(txtAlennettuTeksti, QStringLiteral("txtAlennettuTeksti"), QStringLiteral("ALENNETTUTEKSTI"));
    teksti(txtPyoristysTeksti, QStringLiteral("txtPyoristysTeksti"), QStringLiteral("PYÖRISTYSTEKSTI"));
    teksti(txtLoppusummaTeksti, QStringLiteral("txtLoppusummaTeksti"), QStringLiteral("LOPPUSUMMATEKSTI"));
    teksti(txtLoppupankkisiirrot, QStringLiteral("txtLoppupankkisiirrot"), QStringLiteral("LOPPUPANKKISIIRROT"));
    // The tray lists are not in m_tekstit: Form_Load fills and selects them, and arvot converts
    // the chosen text to the stored form.
    lstLaskuLokerosta = new QListWidget(this);
    lstLaskuLokerosta->setObjectName(QStringLiteral("lstLaskuLokerosta"));
    lomake->addRow(QStringLiteral("Lasku lokerosta"), lstLaskuLokerosta);
    lstKopiotLokerosta = new QListWidget(this);
    lstKopiotLokerosta->setObjectName(QStringLiteral("lstKopiotLokerosta"));
    lomake->addRow(QStringLiteral("Kopiot lokerosta"), lstKopiotLokerosta);

    // Tab 3
    lomake = uusiValilehti(SSTab1, QStringLiteral("Syöttötoiminnot"));
    teksti(txtLsnoPoikkeus, QStringLiteral("txtLsnoPoikkeus"), QStringLiteral("LASKUNNUMEROPOIKKEUKSET"),
           QStringLiteral("Poikkeavat laskunnumerot"));
    teksti(txtViitenumeronMuodostus, QStringLiteral("txtViitenumeronMuodostus"), QStringLiteral("VIITENUMERONMUODOSTUS"),
           QStringLiteral("Viitenumeron muodostus"));
    chkMuodostaViitenumero = valinta(this, QStringLiteral("chkMuodostaViitenumero"), QStringLiteral("Muodosta viitenumero kaavalla"));
    lomake->addRow(chkMuodostaViitenumero);
    optFIviite = optio(this, QStringLiteral("optFIviite"), QStringLiteral("suomalainen viitenumero"));
    optRFviite = optio(this, QStringLiteral("optRFviite"), QStringLiteral("RF-viite (kansainvälinen)"));
    // The frame has no title but is still needed, as it keeps this pair apart from the other radio
    // buttons on the tab.
    lomake->addRow(kehys(QString(), {optFIviite, optRFviite}));
    optNetto = optio(this, QStringLiteral("optNetto"), QStringLiteral("netto"));
    optBrutto = optio(this, QStringLiteral("optBrutto"), QStringLiteral("brutto"));
    lomake->addRow(kehys(QStringLiteral("Hinnoittelutapa"), {optNetto, optBrutto}));
    teksti(txtOletusyksikkokoodi, QStringLiteral("txtOletusyksikkokoodi"), QStringLiteral("OLETUSYKSIKKÖKOODI"),
           QStringLiteral("Yksikkökoodin oletus"));
    teksti(txtOletusALVkoodi, QStringLiteral("txtOletusALVkoodi"), QStringLiteral("OLETUSALVKOODI"),
           QStringLiteral("ALV-koodin oletusarvo"));
    muunnettava(txtPenninpyoristys, QStringLiteral("txtPenninpyoristys"), QStringLiteral("Pyöristys"));
    muunnettava(txtKuitinpyoristys, QStringLiteral("txtKuitinpyoristys"), QStringLiteral("Käteiskuitin pyöristys"));
    teksti(txtHuomautusaika, QStringLiteral("txtHuomautusaika"), QStringLiteral("HUOMAUTUSAIKA"), QStringLiteral("Huomautusaika"));
    teksti(txtViivekorko, QStringLiteral("txtViivekorko"), QStringLiteral("VIIVEKORKO"), QStringLiteral("Viivekorko"));
    optViitteemmeJaaEi = optio(this, QStringLiteral("optViitteemmeJaaEi"), QStringLiteral("ei"));
    optViitteemmeJaaKylla = optio(this, QStringLiteral("optViitteemmeJaaKylla"), QStringLiteral("kyllä"));
    lomake->addRow(kehys(QStringLiteral("Viitteemme jää"), {optViitteemmeJaaEi, optViitteemmeJaaKylla}));
    optToimitusJaaEi = optio(this, QStringLiteral("optToimitusJaaEi"), QStringLiteral("ei"));
    optToimitusJaaKylla = optio(this, QStringLiteral("optToimitusJaaKylla"), QStringLiteral("kyllä"));
    lomake->addRow(kehys(QStringLiteral("Toimitus jää"), {optToimitusJaaEi, optToimitusJaaKylla}));

    // This call supplies cmdOK and cmdPeruuta, so the caption and the connections below have to
    // come after it.
    paa->addLayout(okCancelButtons(this, cmdOK, cmdPeruuta));
    cmdPeruuta->setText(QStringLiteral("&Peruuta muut kuin alv-muutokset"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });

    // Comes last because it writes to controls on all three tabs, and every pointer must be set by
    // then.
    Form_Load();
}

// Copies the stored settings into the controls. The lists and the currency box are emptied before
// they are filled, so a repeated call leaves no duplicate rows; it does replace any unsaved edits
// with the stored values.
void frmPerustiedot::Form_Load()
{
    VareZevYht2::trap({5004, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        SSTab1->setCurrentIndex(0);
        for (QListWidget *lista : {lstLaskuLokerosta, lstKopiotLokerosta}) {
            lista->clear();
            lista->addItems(perustiedot::lokerot());
        }
        // The row can be selected only after the items are in place, since clearing a list also
        // drops its selection.
        lstLaskuLokerosta->setCurrentRow(perustiedot::lokeronIndeksi(Perustieto(QStringLiteral("LASKULOKEROSTA"))));
        lstKopiotLokerosta->setCurrentRow(perustiedot::lokeronIndeksi(Perustieto(QStringLiteral("KOPIOTLOKEROSTA"))));
        cboRy->clear();
        cboRy->addItems({QString(), QStringLiteral("mk"), QStringLiteral("EURO")});
        // findText gives -1 for a value that is not in the list, and qMax raises it to 0, the
        // blank entry. A stored "EURO" selects index 2, while an unknown text selects index 0, and
        // OK would then save a blank currency.
        cboRy->setCurrentIndex(qMax(0, cboRy->findText(Perustieto(QStringLiteral("RAHAYKSIKKÖ")))));

        for (const Tekstikentta &t : m_tekstit)
            t.kentta->setText(Perustieto(t.avain));
        txtPenninpyoristys->setText(Perustieto(QStringLiteral("PENNINPYÖRISTYS")));
        txtKuitinpyoristys->setText(Perustieto(QStringLiteral("KUITINPYÖRISTYS")));
        const QString kylla = QStringLiteral("kyllä");
        // Only the exact text "kyllä" ticks the box; an empty value or any other spelling shows it
        // as off.
        chkNimilyhenne->setChecked(Perustieto(QStringLiteral("NIMILYHENNEKÄYTÖSSÄ")) == kylla);
        chkMuodostaViitenumero->setChecked(Perustieto(QStringLiteral("VIITENUMEROKÄYTÖSSÄ")) == kylla);
        const QList<QRadioButton *> tilisiirto = {optTilisiirtoKansallinen, optTilisiirtoIBAN, optTilisiirtoVainIBANBIC,
                                                  optTilisiirtoValiten};
        // The result is used directly as a position in the list above, so it must lie between 0
        // and 3. The order of the buttons has to be the same here and in arvot, or a setting would
        // come back as a different choice after saving.
        tilisiirto[perustiedot::tilisiirronOptio(Perustieto(QStringLiteral("TILISIIRTO")))]->setChecked(true);
        (Perustieto(QStringLiteral("VIITEMUOTO")) == QStringLiteral("RF") ? optRFviite : optFIviite)->setChecked(true);
        (Perustieto(QStringLiteral("HINNOITTELUTAPA")) == QStringLiteral("brutto") ? optBrutto : optNetto)->setChecked(true);
        // These two settings fall back the other way from those above: only "ei" selects no, and
        // anything else, an empty value included, selects yes. The reference form and the pricing
        // need an exact "RF" or "brutto" and otherwise show FI and netto.
        const QString ei = QStringLiteral("ei");
        (Perustieto(QStringLiteral("VIITTEEMMEJÄÄ")) == ei ? optViitteemmeJaaEi : optViitteemmeJaaKylla)->setChecked(true);
        (Perustieto(QStringLiteral("TOIMITUSJÄÄ")) == ei ? optToimitusJaaEi : optToimitusJaaKylla)->setChecked(true);
    });
}

// The reverse of Form_Load: it only reads the controls and changes nothing. The bound text boxes
// go in first; an insert with the same key replaces the earlier value, so a key handled by hand
// below would win over a bound box. The texts are taken as they stand, which is why cmdOK_Click
// trims the boxes first.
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
    // Position 3, optTilisiirtoValiten, applies if no button is checked. Otherwise the checked
    // button's position is used: with optTilisiirtoIBAN checked the loop stops changing valittu at
    // 1, and tilisiirronArvo(1) gives the text to store.
    int valittu = 3;
    for (int i = 0; i < tilisiirto.size(); ++i)
        if (tilisiirto[i]->isChecked())
            valittu = i;
    a.insert(QStringLiteral("TILISIIRTO"), perustiedot::tilisiirronArvo(valittu));
    // Tests one button of each pair, so a value is stored even if neither is checked: FI and
    // netto, the same fallbacks as in Form_Load.
    a.insert(QStringLiteral("VIITEMUOTO"), optRFviite->isChecked() ? QStringLiteral("RF") : QStringLiteral("FI"));
    a.insert(QStringLiteral("HINNOITTELUTAPA"), optBrutto->isChecked() ? QStringLiteral("brutto") : QStringLiteral("netto"));
    // The rounding boxes are shown as stored but saved through pyoristyksenArvo, so the saved text
    // may differ from the typed one.
    a.insert(QStringLiteral("PENNINPYÖRISTYS"), perustiedot::pyoristyksenArvo(txtPenninpyoristys->text()));
    a.insert(QStringLiteral("KUITINPYÖRISTYS"), perustiedot::pyoristyksenArvo(txtKuitinpyoristys->text()));
    a.insert(QStringLiteral("VIITTEEMMEJÄÄ"), optViitteemmeJaaEi->isChecked() ? QStringLiteral("ei") : QStringLiteral("kyllä"));
    a.insert(QStringLiteral("TOIMITUSJÄÄ"), optToimitusJaaEi->isChecked() ? QStringLiteral("ei") : QStringLiteral("kyllä"));
    // currentItem is null when the list is empty or no row is current, and the key then gets an
    // empty string. Otherwise the value is worked out from the row's text and not from its number,
    // so the order of the trays does not matter on saving.
    auto lokero = [](const QListWidget *lista) {
        return lista->currentItem() ? perustiedot::lokeronArvo(lista->currentItem()->text()) : QString();
    };
    a.insert(QStringLiteral("LASKULOKEROSTA"), lokero(lstLaskuLokerosta));
    a.insert(QStringLiteral("KOPIOTLOKEROSTA"), lokero(lstKopiotLokerosta));
    return a;
}

// The order matters: trim, check the business ID, update the global name, save, close. Everything
// up to the ID question can still be abandoned, since only the texts in the boxes have been
// touched by then.
void frmPerustiedot::cmdOK_Click()
{
    VareZevYht2::trap({5002, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // The search is recursive, so it reaches the boxes inside the tab pages and includes the
        // two rounding fields that are not in m_tekstit. The trimmed text is put back into the
        // box, so the check and arvot see the same value.
        for (QLineEdit *kentta : findChildren<QLineEdit *>())
            kentta->setText(kentta->text().trimmed());
        const QString ytunnus = txtLYtunnus->text();
        // An empty result means that the ID was recognised. Anything else leads only to a
        // question, because a company may have no such ID or use another one: No continues to the
        // save with the text unchanged.
        if (!VareZevYht2::fe_YtunnuksenTarkistus(ytunnus).isEmpty()) {
            const QString viesti =
                QStringLiteral("Y-tunnusta '%1' ei tunnistettu Y-tunnukseksi.\n"
                               "Siitä voi tulla pulmia ainakin KTL kirjaamisessa ja Monipankin kanssa.\n"
                               "Jos yrityksellä on Y-tunnus, syötä se muodossa 1234567-8\n"
                               "Jos Y-tunnusta ei ole tai haluat käyttää muuta tunnusta, se on silti ok.\n"
                               "Korjataanko?")
                    .arg(ytunnus);
            if (MsgBox(viesti, vbYesNo + vbQuestion, QStringLiteral("Y-tunnusta ei tunnistettu Y-tunnukseksi. Korjataanko?")) ==
                vbYes) {
                // The field is on the first tab, which has to be brought forward before the focus
                // is set; the user may have pressed OK on another tab.
                SSTab1->setCurrentIndex(0);
                txtLYtunnus->setFocus();
                // Leaves only the lambda, but nothing follows it in the method. The dialog stays
                // open, and neither the global name nor the settings have been changed.
                return;
            }
        }
        // Keeps the name in memory in step with the one being saved. It is set only after the ID
        // question, so going back to correct the ID leaves the old name in force.
        QmvAloitus::gYrityksenNimi = txtNimi->text();
        perustiedot::tallennaPerustiedot(arvot());
        // Reached only after tallennaPerustiedot has returned, so the dialog is not closed as
        // accepted before the save call is over.
        ok();
    });
}

// Calls neither arvot nor tallennaPerustiedot, so the edits are dropped and gYrityksenNimi keeps
// its earlier value. The flag is set before cancel(), so it is already in place when the code that
// opened the dialog continues.
void frmPerustiedot::cmdPeruuta_Click()
{
    VareZevYht2::trap({5003, kModuuli, QStringLiteral("cmdPeruuta_Click")}, {}, [&] {
        QmvAloitus::gPeruutettu = true;
        cancel();
    });
}
