// The controls of the basic settings dialog, tab by tab.
#include "app/frmPerustiedot.h"

#include "platform/forms/DataGrid.h"
#include "platform/forms/controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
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

using platform::forms::named;

namespace {

// Makes a new tab and returns the inner page, not the scroll area around it, because the callers
// put their layout on the page. The scroll area owns the page and the tab widget owns the scroll
// area, so callers must not delete the returned pointer.
QWidget *uusiValilehti(QTabWidget *tabs, const QString &otsikko)
{
    auto *sisus = new QWidget;
    auto *vieritys = new QScrollArea;
    // The page follows the width of the tab, and scroll bars appear only when it cannot shrink far
    // enough to fit. Without this the page would keep its own size in a larger dialog.
    vieritys->setWidgetResizable(true);
    vieritys->setWidget(sisus);
    tabs->addTab(vieritys, otsikko);
    return sisus;
}

// The button is made without a parent and gets one when it is placed in a layout, which kehys
// does. A widget made by this helper or the two below and never placed would be owned by nobody.
// named returns the widget with its own type, so the result can go straight into a typed member.
QRadioButton *optio(const char *nimi, const QString &teksti)
{
    return named(new QRadioButton(teksti), nimi);
}

// Callers add the box as a form row of its own without a label, so the text on the box is its only
// caption.
QCheckBox *valinta(const char *nimi, const QString &teksti)
{
    return named(new QCheckBox(teksti), nimi);
}

QPushButton *nappi(const char *nimi, const QString &teksti)
{
    return named(new QPushButton(teksti), nimi);
}

// A frame of options; the options of one frame exclude each other.
QGroupBox *kehys(const QString &otsikko, std::initializer_list<QRadioButton *> optiot)
{
    auto *laatikko = new QGroupBox(otsikko);
    // The layout belongs to the group box, so addWidget makes each button a child of that box.
    // Qt's automatic exclusion works among radio buttons with the same parent, and this keeps the
    // two "ei"/"kyllä" frames of the third tab independent of each other without a QButtonGroup.
    auto *rivi = new QVBoxLayout(laatikko);
    for (QRadioButton *o : optiot)
        rivi->addWidget(o);
    return laatikko;
}

// A text box with its buttons on one row.
QWidget *rivi(QWidget *kentta, std::initializer_list<QWidget *> napit)
{
    // The field and the buttons become children of w whatever parent they had before. A field that
    // avainkentta made as a child of the dialog moves into the tab page by this route.
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    // Default margins would indent the field and make the row taller than the plain text box rows
    // around it in the form.
    h->setContentsMargins(0, 0, 0, 0);
    // The buttons have stretch 0, so the spare width goes to the field.
    h->addWidget(kentta, 1);
    for (QWidget *n : napit)
        h->addWidget(n);
    return w;
}

}  // namespace

// Makes a text box for one settings key and records the pair in m_tekstit, which ties the two
// together. Boxes made directly with named, such as txtValtio, are not in that list, so code that
// walks m_tekstit does not reach them. A second call with the same key would record a second box
// for it.
QLineEdit *frmPerustiedot::avainkentta(QFormLayout *lomake, const char *nimi, const QString &avain,
                                       const QString &otsikko)
{
    auto *kentta = named(new QLineEdit(this), nimi);
    // With a null form the box stays a direct child of the dialog, and the caller must place it in
    // a grid or a row itself, or it would lie loose in the dialog's corner. With a form, an empty
    // heading falls back to the key as the label.
    if (lomake)
        lomake->addRow(otsikko.isEmpty() ? avain : otsikko, kentta);
    // Done with or without a form, so the bank account and file boxes that are laid out by hand
    // are recorded too. The list keeps the order of the calls.
    m_tekstit.append({kentta, avain});
    return kentta;
}

// Each addRow appends to the form, so the order of the statements is the order on the screen. Run
// it once per dialog: a second run would add another tab, record the keys again and point the
// members at the new boxes. The other builders add a tab on every run as well.
void frmPerustiedot::rakennaValilehti1()
{
    auto *lomake = new QFormLayout(uusiValilehti(SSTab1, QStringLiteral("Laskuttajan tiedot")));
    txtNimi = avainkentta(lomake, "txtNimi", QStringLiteral("NIMI"), QStringLiteral("Nimi"));
    txtNayttonimi = avainkentta(lomake, "txtNayttonimi", QStringLiteral("NIMIYRLU"),
                                QStringLiteral("Nimi yritysluettelossa (jos haluat muuttaa järjestystä)"));
    txtOsoite = avainkentta(lomake, "txtOsoite", QStringLiteral("OSOITE"), QStringLiteral("Osoite"));
    txtPaikka = avainkentta(lomake, "txtPaikka", QStringLiteral("PAIKKA"), QStringLiteral("Postinumero ja -toimipaikka"));
    txtPuh1 = avainkentta(lomake, "txtPuh1", QStringLiteral("PUH1"), QStringLiteral("Puhelin"));
    txtPuh2 = avainkentta(lomake, "txtPuh2", QStringLiteral("PUH2"), QStringLiteral("Puhelin 2"));
    // This box and txtMaakoodi have no key in m_tekstit, so they have to be filled and read
    // through their members.
    txtValtio = named(new QLineEdit(this), "txtValtio");
    lomake->addRow(QStringLiteral("Valtio"), txtValtio);
    txtMaakoodi = named(new QLineEdit(this), "txtMaakoodi");
    lomake->addRow(QStringLiteral("Maakoodi"), txtMaakoodi);

    // The accounts: national form, "<<" and ">>", IBAN, BIC and the bank's short name.
    auto *tilit = new QGroupBox(QStringLiteral("Pankkitilit"));
    auto *ruudukko = new QGridLayout(tilit);
    // Two headings are empty because they stand over the button columns. The list must keep the
    // same length and order as sarakkeet below, or the headings slide off their columns.
    const QStringList otsikot = {QStringLiteral("BBAN (\"suomalainen muoto\")"), QString(), QString(),
                                 QStringLiteral("IBAN"), QStringLiteral("BIC"), QStringLiteral("Nimilyhenne")};
    for (int s = 0; s < otsikot.size(); ++s)
        ruudukko->addWidget(new QLabel(otsikot[s]), 0, s);
    // These arrays hold the addresses of the members, not the widgets, which do not exist yet.
    // Assigning through *pankit[i] therefore sets txtPankki1 to txtPankki4 themselves. Each array
    // needs four entries in account order, since the loop uses one index for all six.
    QLineEdit **pankit[] = {&txtPankki1, &txtPankki2, &txtPankki3, &txtPankki4};
    QLineEdit **ibanit[] = {&txtIBAN1, &txtIBAN2, &txtIBAN3, &txtIBAN4};
    QLineEdit **bicit[] = {&txtBIC1, &txtBIC2, &txtBIC3, &txtBIC4};
    QLineEdit **lyhenteet[] = {&txtNimilyh1, &txtNimilyh2, &txtNimilyh3, &txtNimilyh4};
    QPushButton **iban_napit[] = {&cmdIBANiksi1, &cmdIBANiksi2, &cmdIBANiksi3, &cmdIBANiksi4};
    QPushButton **bban_napit[] = {&cmdBBANiksi1, &cmdBBANiksi2, &cmdBBANiksi3, &cmdBBANiksi4};
    // n counts from 1 and does three jobs: it ends the object name, it ends the key and it is the
    // grid row, row 0 being taken by the headings. For i = 2, n is 3, which gives the box
    // "txtPankki3", the key "PANKKI3" and grid row 3.
    for (int i = 0; i < 4; ++i) {
        const int n = i + 1;
        const QString nro = QString::number(n);
        // Returns a temporary byte array that lives until the end of the full statement, so the
        // constData pointer is good for the call it is passed to and must not be kept.
        auto nimi = [&](const char *alku) { return (QString::fromLatin1(alku) + nro).toLatin1(); };
        *pankit[i] = avainkentta(nullptr, nimi("txtPankki").constData(), QStringLiteral("PANKKI") + nro, {});
        *bban_napit[i] = nappi(nimi("cmdBBANiksi").constData(), QStringLiteral("<<"));
        *iban_napit[i] = nappi(nimi("cmdIBANiksi").constData(), QStringLiteral(">>"));
        *ibanit[i] = avainkentta(nullptr, nimi("txtIBAN").constData(), QStringLiteral("IBAN") + nro, {});
        *bicit[i] = avainkentta(nullptr, nimi("txtBIC").constData(), QStringLiteral("BIC") + nro, {});
        *lyhenteet[i] = avainkentta(nullptr, nimi("txtNimilyh").constData(), QStringLiteral("Nimilyh") + nro, {});
        // The position in this list is the grid column: 0 is the national number, 1 and 2 are the
        // buttons "<<" and ">>", and 3 to 5 are IBAN, BIC and the short name. The list is made
        // after the assignments above because it copies the pointers.
        const QList<QWidget *> sarakkeet = {*pankit[i], *bban_napit[i], *iban_napit[i], *ibanit[i], *bicit[i],
                                            *lyhenteet[i]};
        for (int s = 0; s < sarakkeet.size(); ++s)
            ruudukko->addWidget(sarakkeet[s], n, s);
        // n is captured by value because it ends with this round of the loop; a reference would
        // dangle by the time the button is clicked. The number tells the shared handler which of
        // the four accounts to convert.
        connect(*iban_napit[i], &QPushButton::clicked, this, [this, n] { cmdIBANiksi_Click(n); });
        connect(*bban_napit[i], &QPushButton::clicked, this, [this, n] { cmdBBANiksi_Click(n); });
        // textChanged is emitted for setText as well as for typing, so txtIBAN_Change also runs
        // when code fills the box with a different text.
        connect(*ibanit[i], &QLineEdit::textChanged, this, [this, n] { txtIBAN_Change(n); });
    }
    // A row given as one widget spans both the label and the field column, which gives the
    // six-column grid the full width.
    lomake->addRow(tilit);
    chkNimilyhenne = valinta("chkNimilyhenne", QStringLiteral("tulosta \"vain IBAN+BIC\"-tilisiirtoon pankin nimilyhenteeksi:"));
    lomake->addRow(chkNimilyhenne);
    txtALVrek = avainkentta(lomake, "txtALVrek", QStringLiteral("ALVREK"), QStringLiteral("ALV REK."));
    txtLYtunnus = avainkentta(lomake, "txtLYtunnus", QStringLiteral("LY-TUNNUS"), QStringLiteral("Y-tunnus"));
    txtKaupparekNo = avainkentta(lomake, "txtKaupparekNo", QStringLiteral("KAUPPAREK"),
                                 QStringLiteral("Kaupparekisterinumero"));
    // The list of choices is empty at this point; no items are added while the tab is built.
    cboRy = named(new QComboBox(this), "cboRy");
    lomake->addRow(QStringLiteral("Rahayksikkö"), cboRy);
    // None of these four is checked here, so the frame shows no choice until one is set. The same
    // holds for the other frames except the two with a setChecked call.
    optTilisiirtoKansallinen = optio("optTilisiirtoKansallinen", QStringLiteral("aina pelkkä kansallinen"));
    optTilisiirtoIBAN = optio("optTilisiirtoIBAN", QStringLiteral("aina kansallinen + IBAN + BIC"));
    optTilisiirtoVainIBANBIC = optio("optTilisiirtoVainIBANBIC", QStringLiteral("aina vain IBAN + BIC"));
    optTilisiirtoValiten = optio("optTilisiirtoValiten", QStringLiteral("kansallisen lisäksi IBAN ja BIC, jos ne määritelty"));
    lomake->addRow(kehys(QStringLiteral("Tilisiirtoon tulostettavat tilinumerot"),
                         {optTilisiirtoKansallinen, optTilisiirtoIBAN, optTilisiirtoVainIBANBIC, optTilisiirtoValiten}));
}

void frmPerustiedot::rakennaValilehti2()
{
    auto *lomake = new QFormLayout(uusiValilehti(SSTab1, QStringLiteral("Tiedostot ja tulostus")));
    // Puts one file setting on a form row: heading, text box, then its buttons. The box must come
    // from avainkentta with a null form, because a box already given a form row would be placed
    // twice.
    const auto tiedosto = [&](QLineEdit *kentta, const QString &otsikko, std::initializer_list<QWidget *> napit) {
        lomake->addRow(otsikko, rivi(kentta, napit));
    };
    txtAsiakaskortisto = avainkentta(nullptr, "txtAsiakaskortisto", QStringLiteral("ASIAKKAAT"), {});
    cmdValitseAsiakaskortisto = nappi("cmdValitseAsiakaskortisto", QStringLiteral("Valitse..."));
    tiedosto(txtAsiakaskortisto, QStringLiteral("Asiakaskortisto"), {cmdValitseAsiakaskortisto});
    txtTuotekortisto = avainkentta(nullptr, "txtTuotekortisto", QStringLiteral("TUOTTEET"), {});
    cmdValitseTuotekortisto = nappi("cmdValitseTuotekortisto", QStringLiteral("Valitse..."));
    tiedosto(txtTuotekortisto, QStringLiteral("Tuotekortisto"), {cmdValitseTuotekortisto});

    // One form layout setting with its box and two buttons. The first three fields are references
    // to the dialog's member pointers, so assigning through them sets the members, even though the
    // array itself is const.
    struct Sovitus {
        QLineEdit *&kentta;
        QPushButton *&valitse, *&muokkaa;
        const char *kentanNimi, *valitseNimi, *muokkaaNimi;
        QString avain, otsikko;
    };
    // The values are matched to the fields by position, so in each entry the select button must
    // stand before the edit button, both among the members and among the names. A swap would still
    // compile, as the types are the same.
    const Sovitus sovitukset[] = {
        {txtLomakesovitus, cmdValitseLomakesovitus, cmdMuokkaaLomakesovitus, "txtLomakesovitus",
         "cmdValitseLomakesovitus", "cmdMuokkaaLomakesovitus", QStringLiteral("LOMAKESOVITUS"),
         QStringLiteral("Laskun lomakesovitus")},
        {txtKuittisovitus, cmdValitseKuittisovitus, cmdMuokkaaKuittisovitus, "txtKuittisovitus",
         "cmdValitseKuittisovitus", "cmdMuokkaaKuittisovitus", QStringLiteral("KUITTISOVITUS"),
         QStringLiteral("Kuitin lomakesovitus")},
        {txtTilaussovitus, cmdValitseTilaussovitus, cmdMuokkaaTilaussovitus, "txtTilaussovitus",
         "cmdValitseTilaussovitus", "cmdMuokkaaTilaussovitus", QStringLiteral("TILAUSSOVITUS"),
         QStringLiteral("Tilauksen lomakesovitus")},
        {txtLahetesovitus, cmdValitseLahetesovitus, cmdMuokkaaLahetesovitus, "txtLahetesovitus",
         "cmdValitseLahetesovitus", "cmdMuokkaaLahetesovitus", QStringLiteral("LÄHETESOVITUS"),
         QStringLiteral("Lähetteen lomakesovitus")},
    };
    // The three members are assigned first and then read again through the same references when
    // the row is made. Calling tiedosto earlier would pass on pointers that have not been set.
    for (const Sovitus &s : sovitukset) {
        s.kentta = avainkentta(nullptr, s.kentanNimi, s.avain, {});
        s.valitse = nappi(s.valitseNimi, QStringLiteral("Valitse..."));
        s.muokkaa = nappi(s.muokkaaNimi, QStringLiteral("Muokkaa..."));
        tiedosto(s.kentta, s.otsikko, {s.valitse, s.muokkaa});
    }

    txtTulosteitaKpl = avainkentta(lomake, "txtTulosteitaKpl", QStringLiteral("TULOSTEITAKPL"), QStringLiteral("Laskuja kpl"));
    txtKuittejaKpl = avainkentta(lomake, "txtKuittejaKpl", QStringLiteral("KUITTEJAKPL"), QStringLiteral("Käteiskuitteja kpl"));
    txtTilausKpl = avainkentta(lomake, "txtTilausKpl", QStringLiteral("TILAUKSIAKPL"), QStringLiteral("Tilausvahv. kpl"));
    txtLaheteKpl = avainkentta(lomake, "txtLaheteKpl", QStringLiteral("LÄHETTEITÄKPL"), QStringLiteral("Lähetteitä kpl"));
    txtKopioidenLkmMerkissa = avainkentta(lomake, "txtKopioidenLkmMerkissa", QStringLiteral("KOPIOIDENLKMMERKISSÄ"),
                                          QStringLiteral("Kopioiden lukumäärä merkissä"));
    txtYlaosanTeksti1 = avainkentta(lomake, "txtYlaosanTeksti1", QStringLiteral("YLÄOSANTEKSTI1"), QStringLiteral("Yläosan teksti 1"));
    txtYlaosanTeksti2 = avainkentta(lomake, "txtYlaosanTeksti2", QStringLiteral("YLÄOSANTEKSTI2"), QStringLiteral("Yläosan teksti 2"));
    txtLaskuteksti = avainkentta(lomake, "txtLaskuteksti", QStringLiteral("LASKUTEKSTI"), QStringLiteral("Laskuteksti"));
    txtHyvityslaskuteksti = avainkentta(lomake, "txtHyvityslaskuteksti", QStringLiteral("HYVITYSLASKUTEKSTI"),
                                        QStringLiteral("Hyvityslaskuteksti"));
    txtKuittiteksti = avainkentta(lomake, "txtKuittiteksti", QStringLiteral("KUITTITEKSTI"), QStringLiteral("Kuittiteksti"));
    txtALVteksti = avainkentta(lomake, "txtALVteksti", QStringLiteral("ALVTEKSTI"), QStringLiteral("ALV-teksti"));
    txtValisummaTeksti = avainkentta(lomake, "txtValisummaTeksti", QStringLiteral("VÄLISUMMATEKSTI"),
                                     QStringLiteral("Välisummateksti"));
    txtAlennusTeksti = avainkentta(lomake, "txtAlennusTeksti", QStringLiteral("ALENNUSTEKSTI"), QStringLiteral("Alennusteksti"));
    txtAlennettuTeksti = avainkentta(lomake, "txtAlennettuTeksti", QStringLiteral("ALENNETTUTEKSTI"),
                                     QStringLiteral("Alennettu hinta -teksti"));
    txtPyoristysTeksti = avainkentta(lomake, "txtPyoristysTeksti", QStringLiteral("PYÖRISTYSTEKSTI"),
                                     QStringLiteral("Pyöristysteksti"));
    txtLoppusummaTeksti = avainkentta(lomake, "txtLoppusummaTeksti", QStringLiteral("LOPPUSUMMATEKSTI"),
                                      QStringLiteral("Loppusummateksti"));
    txtLoppupankkisiirrot = avainkentta(lomake, "txtLoppupankkisiirrot", QStringLiteral("LOPPUPANKKISIIRROT"),
                                        QStringLiteral("Loppupankkisiirrot"));
    // Both lists are created empty, and they stay out of m_tekstit because that list holds text
    // boxes.
    lstLaskuLokerosta = named(new QListWidget(this), "lstLaskuLokerosta");
    lomake->addRow(QStringLiteral("Lasku lokerosta"), lstLaskuLokerosta);
    lstKopiotLokerosta = named(new QListWidget(this), "lstKopiotLokerosta");
    lomake->addRow(QStringLiteral("Kopiot lokerosta"), lstKopiotLokerosta);
    chkHuomioiTUmuuttuja = valinta("chkHuomioiTUmuuttuja", QStringLiteral("Älä tulosta TR_ / TU_ muuttujaa siirtosumma -alueelle"));
    lomake->addRow(chkHuomioiTUmuuttuja);
    optAiheNroSaaja = optio("optAiheNroSaaja", QStringLiteral("Lasku_nro_asiakas, Lähete_nro_asiakas"));
    optPerus = optio("optPerus", QStringLiteral("VVVVKKPP_nro_laskuttaja, katkaistaan 30 merkin mittaiseksi"));
    // Gives the frame a choice from the start, so that exactly one naming rule is selected even if
    // nothing else sets it.
    optPerus->setChecked(true);
    lomake->addRow(kehys(QStringLiteral("Pdf-tiedoston nimeäminen yksittäistulosteissa [Tulosta] painiketta käytettäessä "),
                         {optAiheNroSaaja, optPerus}));
    chkLeikepoydalleMyosOtsikot = valinta("chkLeikepoydalleMyosOtsikot", QStringLiteral("Leikepöydälle kopioitaessa kopioi myös otsikot"));
    lomake->addRow(chkLeikepoydalleMyosOtsikot);
}

void frmPerustiedot::rakennaValilehti3()
{
    auto *lomake = new QFormLayout(uusiValilehti(SSTab1, QStringLiteral("Syöttötoiminnot")));
    txtLsnoPoikkeus = avainkentta(lomake, "txtLsnoPoikkeus", QStringLiteral("LASKUNNUMEROPOIKKEUKSET"),
                                  QStringLiteral("Poikkeavat laskunnumerot"));
    txtViitenumeronMuodostus = avainkentta(lomake, "txtViitenumeronMuodostus", QStringLiteral("VIITENUMERONMUODOSTUS"),
                                           QStringLiteral("Viitenumeron muodostus"));
    // The dialog gets this box's events before the box does. The grid on the fourth tab uses the
    // same filter, so the handler has to look at the watched object to tell them apart.
    txtViitenumeronMuodostus->installEventFilter(this);
    lblHelp = named(new QLabel(this), "lblHelp");
    // Hidden explicitly, because Qt shows the ordinary children together with the dialog but
    // leaves an explicitly hidden one hidden. The row is reserved under the reference number box,
    // where the label appears once it is shown.
    lblHelp->hide();
    lomake->addRow(lblHelp);
    chkMuodostaViitenumero = valinta("chkMuodostaViitenumero", QStringLiteral("Muodosta viitenumero kaavalla"));
    lomake->addRow(chkMuodostaViitenumero);
    chkSailytaViitteenEtunollat = valinta("chkSailytaViitteenEtunollat", QStringLiteral("Säilytä viitenumeron etunollat"));
    lomake->addRow(chkSailytaViitteenEtunollat);
    optFIviite = optio("optFIviite", QStringLiteral("suomalainen viitenumero"));
    optRFviite = optio("optRFviite", QStringLiteral("RF-viite (kansainvälinen)"));
    // The empty title leaves a frame without a heading; the frame is still needed to keep these
    // two apart from the other radio buttons on the page.
    lomake->addRow(kehys(QString(), {optFIviite, optRFviite}));
    optNetto = optio("optNetto", QStringLiteral("netto"));
    optBrutto = optio("optBrutto", QStringLiteral("brutto"));
    lomake->addRow(kehys(QStringLiteral("Hinnoittelutapa"), {optNetto, optBrutto}));
    txtOletusyksikkokoodi = avainkentta(lomake, "txtOletusyksikkokoodi", QStringLiteral("OLETUSYKSIKKÖKOODI"),
                                        QStringLiteral("Yksikkökoodin oletus"));
    // Given no form, as the box shares its row with the button; rivi places both and the heading
    // comes from addRow.
    txtOletusALVkoodi = avainkentta(nullptr, "txtOletusALVkoodi", QStringLiteral("OLETUSALVKOODI"), {});
    cmdAsetaAlv255 = nappi("cmdAsetaAlv255", QStringLiteral("<<== aseta ALV 25,5% (ilman % merkkiä)"));
    lomake->addRow(QStringLiteral("ALV-koodin oletusarvo"), rivi(txtOletusALVkoodi, {cmdAsetaAlv255}));
    // Like txtKuitinpyoristys below, this box is made without a key and is not in m_tekstit. The
    // label after the two boxes explains the values for both.
    txtPenninpyoristys = named(new QLineEdit(this), "txtPenninpyoristys");
    lomake->addRow(QStringLiteral("Pyöristys"), txtPenninpyoristys);
    txtKuitinpyoristys = named(new QLineEdit(this), "txtKuitinpyoristys");
    lomake->addRow(QStringLiteral("Käteiskuitin pyöristys"), txtKuitinpyoristys);
    lomake->addRow(new QLabel(QStringLiteral("e = ei, 5 = viiteen senttiin, 10 = kymmeneen penniin")));
    txtHuomautusaika = avainkentta(lomake, "txtHuomautusaika", QStringLiteral("HUOMAUTUSAIKA"), QStringLiteral("Huomautusaika"));
    txtViivekorko = avainkentta(lomake, "txtViivekorko", QStringLiteral("VIIVEKORKO"), QStringLiteral("Viivekorko"));
    optViitteemmeJaaEi = optio("optViitteemmeJaaEi", QStringLiteral("ei"));
    optViitteemmeJaaKylla = optio("optViitteemmeJaaKylla", QStringLiteral("kyllä"));
    lomake->addRow(kehys(QStringLiteral("Viitteemme jää seuraavalle laskulle"), {optViitteemmeJaaEi, optViitteemmeJaaKylla}));
    optToimitusJaaEi = optio("optToimitusJaaEi", QStringLiteral("ei"));
    optToimitusJaaKylla = optio("optToimitusJaaKylla", QStringLiteral("kyllä"));
    lomake->addRow(kehys(QStringLiteral("Toimitus jää seuraavalle laskulle"), {optToimitusJaaEi, optToimitusJaaKylla}));
    chkKysyPalautetankoVanhaLaskunnumero = valinta(
        "chkKysyPalautetankoVanhaLaskunnumero",
        QStringLiteral("Kun valitaan  'Tiedosto / Avaa vanha lasku / Avaa korjattavaksi' kysy, palautetaanko vanha "
                       "laskunnumero ja päivämäärä"));
    lomake->addRow(chkKysyPalautetankoVanhaLaskunnumero);
    chkTarkAlvErittely = valinta("chkTarkAlvErittely",
                                 QStringLiteral("ALV-erittelyä tulostettaessa, tarkista, että laskun tuoteriveillä olevat "
                                                "ALV-kannat on määritetty perustiedot / ALV välilehdellä"));
    lomake->addRow(chkTarkAlvErittely);
    optMuutaKysymatta24255 = optio("optMuutaKysymatta24255", QStringLiteral("muuta rivit 25,5 %:iin kysymättä"));
    optKysyMuutetaanko24255 = optio("optKysyMuutetaanko24255", QStringLiteral("kysy, muutetaanko rivit 25,5 %:iin"));
    optHuomautaJosAlv24 = optio("optHuomautaJosAlv24", QStringLiteral("huomauta 24 %:n riveistä"));
    optAlaHuomautaALV24 = optio("optAlaHuomautaALV24", QStringLiteral("älä huomauta"));
    // Asking is the starting choice, so old rows are not changed without a question unless the
    // user or stored settings choose otherwise.
    optKysyMuutetaanko24255->setChecked(true);
    // This frame is kept in a member and given an object name, unlike the other frames, so that it
    // can be reached as a whole later.
    fraALV24255 = kehys(QStringLiteral("Avaa vanha lasku pohjaksi -toiminnossa, jos laskussa on ALV 24% rivejä"),
                        {optMuutaKysymatta24255, optKysyMuutetaanko24255, optHuomautaJosAlv24, optAlaHuomautaALV24});
    fraALV24255->setObjectName(QStringLiteral("fraALV24255"));
    lomake->addRow(fraALV24255);
}

void frmPerustiedot::rakennaValilehti4()
{
    // A vertical layout is used instead of a form, since the grid needs the full width and all the
    // height left over.
    auto *sivu = new QVBoxLayout(uusiValilehti(SSTab1, QStringLiteral("ALV")));
    auto *vinkki = new QLabel(QStringList{
        QStringLiteral("Vinkki: Jos haluat poistaa turhia rivejä:"),
        QStringLiteral("- klikkaa ensin poistettavalta riviltä prosenttia pari kertaa, niin että näet että kohdistin "
                       "alkaa vilkkua prosentti-sarassa"),
        QStringLiteral("- klikkaa sitten vasemman reunan kärjellään seisovaa kolmiota, jolloin koko rivi muuttuu siniseksi"),
        QStringLiteral("- paina näppäimistöstä Delete"),
        QStringLiteral("- tee näin toistaen, aina ensin pari kertaa tieto-saraketta, sitten vasta poistaminen"),
        QStringLiteral("Jos vahingossa jonkin sarakkeen tieto tyhjentyy, täytä tieto ensin ettei  ohjelma herjaa, "
                       "prosentiksi esim. 99, sitten vaihda riviä ja aloita alusta.")}
                                  .join(u'\n'));
    vinkki->setWordWrap(true);
    sivu->addWidget(vinkki);
    grdAlvTilit = named(new platform::forms::DataGrid(this), "grdAlvTilit");
    grdAlvTilit->setAllowUpdate(true);
    // Grid events pass through the dialog's eventFilter first, as for txtViitenumeronMuodostus on
    // the third tab.
    grdAlvTilit->installEventFilter(this);
    // Stretch 1 lets the grid grow with the dialog while the hint above and the buttons below keep
    // their height.
    sivu->addWidget(grdAlvTilit, 1);
    // Made without a parent; addLayout at the end hands it to the page layout, and the three
    // buttons become children of the page with it.
    auto *napit = new QHBoxLayout;
    cmdLisaaRivi = nappi("cmdLisaaRivi", QStringLiteral("Lisää rivi"));
    cmdPoistaRivi = nappi("cmdPoistaRivi", QStringLiteral("Poista rivi"));
    cmdLisaaAlv255 = nappi("cmdLisaaAlv255", QStringLiteral("<<== Lisää ALV 25,5% verokanta"));
    for (QPushButton *n : {cmdLisaaRivi, cmdPoistaRivi, cmdLisaaAlv255})
        napit->addWidget(n);
    // The stretch takes up the rest of the row and keeps the buttons at the left.
    napit->addStretch();
    sivu->addLayout(napit);
}
