/*
 * Lets the user describe one bulk change to a column and hands it to KoMuokkaa::muokkaaRivit. The
 * table kTavat drives the window: rakennaTavat makes a radio button and parameter controls from
 * each entry, and kuvaus and parametrit walk the same entry to word the confirmation and collect
 * the values. muokkaa checks the choices, asks, runs the change, and after a real run refreshes
 * the views and closes. Field values are kept between openings in a settings file, written in
 * closeEvent and read at the end of the constructor.
 */
#include "registers/frmMuutaRsTietoa.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "registers/frmRajattu.h"
#include "registers/register_globals.h"
#include "registers/register_window_menus.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace platform::forms;

namespace {

// Holds the open window. A QPointer turns null by itself when the window is deleted, so ladattu
// gives null after a close has been completed.
QPointer<frmMuutaRsTietoa> &avoinMuutos()
{
    static QPointer<frmMuutaRsTietoa> d;
    return d;
}

// One part of an operation's line: a parameter box ("txt…"), a column combo ("cbo…") or a label text.
struct Osa {
    // The first three letters decide what the part is, so a label text must not begin with "txt"
    // or "cbo". For a control the text is also its object name and its lookup key in tekstit or
    // sarakkeet, and must therefore be unique in the table.
    const char *teksti;
    bool ohjain() const { return qstrncmp(teksti, "txt", 3) == 0 || qstrncmp(teksti, "cbo", 3) == 0; }
};

struct Tapa {
    const char *otsikko;
    QList<Osa> osat;
};

// The position in this table is the operation number, starting from 0, that is passed on as
// Muokkaustapa::tapa. rakennaTavat and juoksevaRuutu also use fixed positions (12 to 26, and 12,
// 13 and 28), so inserting, removing or moving an entry means changing those too. That is why the
// reserve entry at 11 keeps its place.
const Tapa kTavat[KoMuokkaa::kMuokkaustapoja] = {
    {"Erisnimeksi (Isot alkukirjaimet)", {}},
    {"ISOIKSI KIRJAIMIKSI", {}},
    {"pieniksi kirjaimiksi", {}},
    {"Paikkakunnaksi (isoiksi kirjaimiksi, 2 väliä postinumeron jälkeen)", {}},
    {"poistetaan välilyönnit tiedon alusta ja lopusta", {}},
    {"Laskien viitteen tarkisteen ", {}},
    {"Pyöristäen 2 desimaalin tarkkuuteen (lisää tarvittaessa desimaalit, 21,76)", {}},
    {"Pyöristäen 5 sentin tarkkuuteen (21,75)", {}},
    {"Pyöristäen 10 sentin tarkkuuteen (21,70)", {}},
    {"Pyöristäen lähimpään euroon (22,00)", {}},
    {"Leikaten sentit pois (21.00)", {}},
    {"(varalla)", {}},
    {"Numeroiden juoksevasti alkaen numerosta", {{"txtNumerosta"}}},
    {"Numeroiden juoksevasti alkaen numerosta", {{"txtNumerostaViitteeksi"}, {"ja lasketaan viitteen tarkiste"}}},
    {"Kopioidaan tieto kentästä", {{"cboKopioidaanKentasta"}}},
    {"Sijoitetaan teksti", {{"txtVakioTeksti"}, {"jokaiselle"}}},
    {"Poistetaan tiedon alusta", {{"txtAlustaPoisMerkkia"}, {"merkkiä (säilytetään tiedon loppuosa)"}}},
    {"Säilytetään tiedon alusta ", {{"txtAlussaSailytetaan"}, {"merkkiä (poistetaan loppuosa)"}}},
    {"Poistetaan lopusta ", {{"txtLopustaPoisMerkkia"}, {"merkkiä (säilytetään alkuosa)"}}},
    {"Poistetaan merkit tiedon alusta merkkiin ", {{"txtMerkkiinPois"}, {"asti (poistetaan myös erotimerkki)"}}},
    {"Katkaistaan tieto merkin ",
     {{"txtMerkistaPois"}, {"kohdalta (säilytetään alkuosa, poistetaan erotinmerkistä alkaen loppuosa)"}}},
    {"Kerrotaan tieto luvulla", {{"txtKerroin"}}},
    {"Kerrotaan tieto tiedolla", {{"cboKerrotaanTiedolla"}}},
    {"Yhdistetään kenttä", {{"cboYhdista1"}, {"ja kenttä"}, {"cboYhdista2"}, {"(välilyönti väliin)"}}},
    {"Sijoitetaan alkuun teksti", {{"txtAlkuunTeksti"}}},
    {"Sijoitetaan loppuun teksti", {{"txtLoppuunTeksti"}}},
    {"Korvataan merkkijono", {{"txtKorvattava"}, {"tekstillä"}, {"txtKorvaava"}}},
    {"Laske EAN tarkiste (kentässä oltava 12 tai 7 numeroinen tuotenumero)", {}},
    {"Numeroi juoksevasti alkaen numerosta ",
     {{"txtEANnumerosta"}, {"ja lasketaan EAN tarkiste numerolle (numerossa oltava 12 tai 7 numeroa)"}}},
    {"Vähennetään kentästä",
     {{"cboLaske1"}, {"kenttä"}, {"cboLaske2"}, {"(lukemalaskutus: loppulukema  -alkulukema)"}}},
    {"Lasketaan yhteen kenttä", {{"cboLaskeY1"}, {"ja kenttä"}, {"cboLaskeY2"}, {"(kahden kentän yhteenlasku)"}}},
};

// The names come in field order, so a combo index is at the same time the field's index in the
// recordset. With no open recordset the lists are empty, and muokkaa stops at its first check.
QStringList muokattavatSarakkeet()
{
    QStringList nimet;
    const platform::dao::Recordset &rs = KoMuokkaa::gMuokattavatTietueet;
    if (rs.isOpen())
        for (int i = 0; i < rs.Fields.Count(); ++i)
            nimet << rs.Fields[i].Name();
    return nimet;
}

QComboBox *muutosSarakeLista(QWidget *parent, const QString &nimi, const QStringList &sarakkeet)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(nimi);
    c->addItems(sarakkeet);
    // No column is chosen beforehand; -1 is what muokkaa and parametrit treat as "not chosen".
    c->setCurrentIndex(-1);
    return c;
}

}  // namespace

frmMuutaRsTietoa::frmMuutaRsTietoa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMuutaRsTietoa"));
    setWindowTitle(QStringLiteral("Muuta tietoa"));
    const QStringList nimet = muokattavatSarakkeet();
    auto *asettelu = new QVBoxLayout(this);

    auto *ylaosa = new QHBoxLayout;
    ylaosa->addWidget(new QLabel(QStringLiteral("Muutetaan tietoa"), this));
    cboMuutettava = muutosSarakeLista(this, QStringLiteral("cboMuutettava"), nimet);
    ylaosa->addWidget(cboMuutettava, 1);
    asettelu->addLayout(ylaosa);

    auto *rivit = new QGroupBox(QStringLiteral("Mitä rivejä muokataan?"), this);
    auto *rivitAsettelu = new QGridLayout(rivit);
    optPsKaikki = new QRadioButton(QStringLiteral("Kaikkia"), rivit);
    optPsKaikki->setObjectName(QStringLiteral("optPsKaikki"));
    optPsKaikki->setChecked(true);
    optPsEhto = new QRadioButton(QStringLiteral("Niitä, joilla"), rivit);
    optPsEhto->setObjectName(QStringLiteral("optPsEhto"));
    lstKentta = muutosSarakeLista(rivit, QStringLiteral("lstKentta"), nimet);
    lstOperaattori = new QComboBox(rivit);
    lstOperaattori->setObjectName(QStringLiteral("lstOperaattori"));
    lstOperaattori->addItems(KoMuokkaa::muokkausOperaattorit());
    lstOperaattori->setCurrentIndex(1);  // "sisältää"
    txtEhto = new QLineEdit(rivit);
    txtEhto->setObjectName(QStringLiteral("txtEhto"));
    rivitAsettelu->addWidget(optPsKaikki, 0, 0);
    rivitAsettelu->addWidget(optPsEhto, 1, 0);
    rivitAsettelu->addWidget(lstKentta, 1, 1);
    rivitAsettelu->addWidget(lstOperaattori, 1, 2);
    rivitAsettelu->addWidget(txtEhto, 1, 3);
    rivitAsettelu->addWidget(new QLabel(QStringLiteral("Esim. Paikka >= 20000"), rivit), 2, 1, 1, 3);
    asettelu->addWidget(rivit);
    // Both buttons may report the same switch. paivitaEhto reads the current state and does not
    // toggle anything, so a second call does no harm.
    connect(optPsKaikki, &QRadioButton::toggled, this, [this] { paivitaEhto(); });
    connect(optPsEhto, &QRadioButton::toggled, this, [this] { paivitaEhto(); });

    auto *tavat = new QGroupBox(QStringLiteral(" Valitse muokkaustapa "), this);
    auto *tavatAsettelu = new QVBoxLayout(tavat);
    auto *vieritys = new QScrollArea(tavat);
    vieritys->setWidgetResizable(true);
    auto *alue = new QWidget(vieritys);
    // The contents and their layout are made before setWidget: QScrollArea does not show a widget
    // whose layout is added afterwards.
    rakennaTavat(alue);
    vieritys->setWidget(alue);
    tavatAsettelu->addWidget(vieritys);
    asettelu->addWidget(tavat, 1);

    auto *napit = new QHBoxLayout;
    napit->addStretch();
    cmdAloita = new QPushButton(QStringLiteral("&Aloita"), this);
    cmdAloita->setObjectName(QStringLiteral("cmdAloita"));
    cmdTestaa = new QPushButton(QStringLiteral("&Testaa"), this);
    cmdTestaa->setObjectName(QStringLiteral("cmdTestaa"));
    cmdPeruuta = new QPushButton(QStringLiteral("&Sulje"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    napit->addWidget(cmdAloita);
    napit->addWidget(cmdTestaa);
    napit->addWidget(cmdPeruuta);
    asettelu->addLayout(napit);
    connect(cmdAloita, &QPushButton::clicked, this, [this] { muokkaa(0); });
    connect(cmdTestaa, &QPushButton::clicked, this, [this] { muokkaa(2); });
    connect(cmdPeruuta, &QPushButton::clicked, this, &QWidget::close);
    resize(900, 640);

    // Read after the controls exist and have their defaults, so that stored values can replace
    // them. paivitaEhto is then called directly, because "Kaikkia" was checked before its signal
    // was connected and restoring the same state emits nothing; without the call the condition
    // fields would start out enabled.
    VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
    paivitaEhto();
}

frmMuutaRsTietoa::~frmMuutaRsTietoa() = default;

void frmMuutaRsTietoa::rakennaTavat(QWidget *alue)
{
    const QStringList nimet = muokattavatSarakkeet();
    auto *ruudukko = new QVBoxLayout(alue);
    for (int i = 0; i < KoMuokkaa::kMuokkaustapoja; ++i) {
        auto *rivi = new QHBoxLayout;
        // The operation buttons share one parent, which makes them exclude each other across the
        // separate rows. The row choice buttons have another parent and form a group of their own.
        optMuokkaa[i] = new QRadioButton(QString::fromUtf8(kTavat[i].otsikko), alue);
        optMuokkaa[i]->setObjectName(QStringLiteral("optMuokkaa(%1)").arg(i));
        rivi->addWidget(optMuokkaa[i]);
        // Typing or choosing a parameter picks its operation, except for the last three.
        const bool valitsee = i >= 12 && i <= 26;
        for (const Osa &osa : kTavat[i].osat) {
            const QString teksti = QString::fromUtf8(osa.teksti);
            if (!osa.ohjain()) {
                rivi->addWidget(new QLabel(teksti, alue));
                continue;
            }
            if (teksti.startsWith(QLatin1String("txt"))) {
                auto *ruutu = new QLineEdit(alue);
                ruutu->setObjectName(teksti);
                tekstit.insert(teksti, ruutu);
                rivi->addWidget(ruutu);
                // textEdited, and activated for the lists below, are sent for the user's own input
                // and not for setText or setCurrentIndex. Restoring stored values or writing back
                // the next number therefore does not change the chosen operation.
                if (valitsee)
                    connect(ruutu, &QLineEdit::textEdited, this, [this, i] { optMuokkaa[i]->setChecked(true); });
            } else {
                QComboBox *lista = muutosSarakeLista(alue, teksti, nimet);
                sarakkeet.insert(teksti, lista);
                rivi->addWidget(lista);
                if (valitsee)
                    connect(lista, &QComboBox::activated, this, [this, i] { optMuokkaa[i]->setChecked(true); });
            }
        }
        rivi->addStretch();
        ruudukko->addLayout(rivi);
    }
}

void frmMuutaRsTietoa::paivitaEhto()
{
    const bool ehto = optPsEhto->isChecked();
    lstKentta->setEnabled(ehto);
    lstOperaattori->setEnabled(ehto);
    txtEhto->setEnabled(ehto);
}

// Gives the operation's position in kTavat, or -1 when no button is checked, as can be the case
// when the window opens for the first time.
int frmMuutaRsTietoa::valittuTapa() const
{
    for (int i = 0; i < KoMuokkaa::kMuokkaustapoja; ++i)
        if (optMuokkaa[i]->isChecked())
            return i;
    return -1;
}

// Rebuilds the line as the user sees it, with the control values in place. Operation 16 with "3"
// in its box gives "Poistetaan tiedon alusta 3 merkkiä (säilytetään tiedon loppuosa)".
QString frmMuutaRsTietoa::kuvaus(int tapa) const
{
    QStringList osat{optMuokkaa[tapa]->text()};
    for (const Osa &osa : kTavat[tapa].osat) {
        const QString teksti = QString::fromUtf8(osa.teksti);
        if (!osa.ohjain())
            osat << teksti;
        else if (tekstit.contains(teksti))
            osat << tekstit.value(teksti)->text();
        else
            osat << sarakkeet.value(teksti)->currentText();
    }
    return osat.join(u' ');
}

// Values are collected by kind, in the order of the table entry, and label texts are passed over.
// Operation 26 puts txtKorvattava in teksti and txtKorvaava in teksti2; operation 29 puts the
// index of cboLaske1 in sarake and that of cboLaske2 in sarake2. The order of the parts in kTavat
// therefore decides which operand is which.
KoMuokkaa::Muokkaustapa frmMuutaRsTietoa::parametrit(int tapa) const
{
    KoMuokkaa::Muokkaustapa m;
    m.tapa = tapa;
    QStringList ruudut, listat;
    for (const Osa &osa : kTavat[tapa].osat) {
        const QString teksti = QString::fromUtf8(osa.teksti);
        if (tekstit.contains(teksti))
            ruudut << tekstit.value(teksti)->text();
        else if (sarakkeet.contains(teksti))
            listat << teksti;
    }
    // value() gives an empty string past the end of the list, so an operation without text boxes
    // gets two empty texts. The columns below get -1 in the same situation, and also when a list
    // has no choice made.
    m.teksti = ruudut.value(0);
    m.teksti2 = ruudut.value(1);
    m.sarake = listat.size() > 0 ? sarakkeet.value(listat[0])->currentIndex() : -1;
    m.sarake2 = listat.size() > 1 ? sarakkeet.value(listat[1])->currentIndex() : -1;
    return m;
}

// The box holding the starting number of the three numbering operations, null for the others.
// muokkaa uses it both to pass the number in and to write the following one back.
QLineEdit *frmMuutaRsTietoa::juoksevaRuutu(int tapa) const
{
    switch (tapa) {
    case 12: return tekstit.value(QStringLiteral("txtNumerosta"));
    case 13: return tekstit.value(QStringLiteral("txtNumerostaViitteeksi"));
    case 28: return tekstit.value(QStringLiteral("txtEANnumerosta"));
    default: return nullptr;
    }
}

QString frmMuutaRsTietoa::asetustiedosto() const
{
    // Joined without a separator, so gTyoHakemisto has to end with one already.
    return QmvAloitus::gTyoHakemisto + QStringLiteral("muutakor.oma");
}

// Here tapa is the kind of run and not an operation number: 0 changes the rows, 2 is a test. The
// operation itself comes from valittuTapa.
void frmMuutaRsTietoa::muokkaa(int tapa)
{
    const bool testi = tapa == 2;
    VareZevYht2::trap({5108, QStringLiteral("frmMuutaRsTietoa"), QStringLiteral("muokkaa")}, {}, [&] {
        if (cboMuutettava->currentIndex() < 0) {
            MsgBox(QStringLiteral("Valitse ensin muutettava kenttä !"), vbExclamation,
                   QStringLiteral("MUUTETTAVA KENTTÄ PUUTTUU"));
            cboMuutettava->setFocus();
            return;
        }
        if (optPsEhto->isChecked() && lstKentta->currentIndex() < 0) {
            MsgBox(QStringLiteral("Valitse ensin kenttä, jonka mukaan rajataan !"), vbExclamation,
                   QStringLiteral("RAJAUSKENTTÄ VALITSEMATTA"));
            lstKentta->setFocus();
            return;
        }
        const int muokkaus = valittuTapa();
        if (muokkaus < 0) {
            MsgBox(QStringLiteral("Valitse ensin muokkaustapa"));
            return;
        }
        KoMuokkaa::Muokkausajo ajo;
        // The column to change goes by index while the condition below carries the column's name,
        // so the combo has to keep the field order of gMuokattavatTietueet.
        ajo.sarake = cboMuutettava->currentIndex();
        ajo.tapa = parametrit(muokkaus);
        ajo.testi = testi;
        ajo.kuvaus = kuvaus(muokkaus);
        // When "Kaikkia" is chosen, ehto keeps its default value, even if the disabled condition
        // fields still hold something.
        if (optPsEhto->isChecked())
            ajo.ehto = {lstKentta->currentText(), lstOperaattori->currentText(), txtEhto->text()};
        if (MsgBox(QStringLiteral("Muokataan tietoa ") + cboMuutettava->currentText() + QStringLiteral(" seuraavasti:\n")
                       + ajo.kuvaus,
                   vbYesNo, QStringLiteral("MUUTETAAN TIETOA"))
            != vbYes)
            return;
        // A test run is asked about once, a real run twice. Answering No to either question leaves
        // the window open with its values untouched.
        if (!testi
            && MsgBox(QStringLiteral("VARMISTA VIELÄ:MUOKKAUS ON PERUUTTAMATON, MUOKATAANKO"), vbYesNo,
                      QStringLiteral("MUOKATAAN TIETOA"))
                   != vbYes)
            return;
        // Looked up before the run, since the number typed in this box is where the numbering
        // starts.
        QLineEdit *numero = juoksevaRuutu(muokkaus);
        QString jalkeen;
        {
            HourGlass kello;
            // A failed real run raises here: the rows and the number box stay as they were.
            jalkeen = KoMuokkaa::muokkaaRivit(KoMuokkaa::gMuokattavatTietueet, ajo, numero ? numero->text() : QString());
        }
        // The box takes the text returned by the run, in a test as well as in a real run. After a
        // real run this comes before close(), so closeEvent saves the form with the new number in
        // it.
        if (numero)
            numero->setText(jalkeen);
        if (testi)
            return;
        // The register's recordset is queried again before the views are refreshed, so that they
        // show the changed rows. The window of limited rows is refreshed separately, if it is
        // loaded.
        if (KoAstuote::gKortistonTietueet.isOpen())
            KoAstuote::gKortistonTietueet.Requery();
        KoTiedosto::virkistaNakymat();
        if (frmRajattu *r = frmRajattu::ladattu())
            r->virkista();
        // WA_DeleteOnClose deletes the window later from the event loop and not inside this call,
        // so returning through the lambda is still valid.
        close();
    });
}

void frmMuutaRsTietoa::closeEvent(QCloseEvent *event)
{
    // Saved before the base class handles the event, while the controls still hold their values.
    // The settings are written however the window gets its close event, including after a run.
    VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
    QDialog::closeEvent(event);
}

frmMuutaRsTietoa *frmMuutaRsTietoa::ladattu()
{
    return avoinMuutos().data();
}

// Replaces an open window instead of raising it, so the column lists are built from the current
// gMuokattavatTietueet. The old window is closed first because its closeEvent writes the settings
// file that the new window's constructor reads. The old one is deleted later, but by then the
// pointer refers to the new window and is not cleared.
void frmMuutaRsTietoa::nayta()
{
    if (frmMuutaRsTietoa *vanha = avoinMuutos().data())
        vanha->close();
    auto *d = new frmMuutaRsTietoa(Kehys::paaikkuna());
    d->setAttribute(Qt::WA_DeleteOnClose);
    avoinMuutos() = d;
    d->show();
    d->raise();
}
