/*
 * Builds small modal dialogs that each edit one settings file. Five of them sit on AsetusDialogi:
 * the constructor hands over the class's shared settings object, creates the controls, adds them
 * to sisalto and calls valmis() last. Each of those controls that holds a setting carries the same
 * name as its key in the defaults list, so the two spellings have to change together.
 * frmVapaaReuna stands apart as a plain QDialog that reads and writes its one-line file itself.
 * run() makes a new dialog for each showing and returns nothing.
 */
#include "invoice_print/total_and_copy_dialogs.h"

#include "foundation/session_globals.h"
#include "foundation/files.h"
#include "company/dialog_settings.h"
#include "platform/forms/controls.h"
#include "platform/forms/modal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::forms::named;

namespace {

// The dialog lives on the stack and is gone when showModal returns, so its controls cannot be read
// afterwards; callers take the result from the stored settings.
template <class D>
void naytaModaalisti(QWidget *parent)
{
    D dlg(parent);
    platform::forms::showModal(dlg);
}

}  // namespace

// --- frmMaaritaLoppusumma -------------------------------------------------------------------

frmMaaritaLoppusumma::frmMaaritaLoppusumma(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmMaaritaLoppusumma"));
    setWindowTitle(QStringLiteral("Loppusumman tulostumisen määritys"));
    chkALV = named(new QCheckBox(QStringLiteral("Tulosta loppusummaksii netto, alv ja brutto käyttäen veroprosenttia"),
                                 this),
                   "chkALV");
    txtProsentti = named(new QLineEdit(this), "txtProsentti");
    txtProsentti->setMaximumWidth(70);
    cmdAsetaALV255 = named(new QPushButton(QStringLiteral("<<== Aseta ALV 25,5 kanta"), this), "cmdAsetaALV255");
    auto *rivi = new QHBoxLayout;
    rivi->addWidget(chkALV);
    rivi->addWidget(txtProsentti);
    rivi->addWidget(cmdAsetaALV255);
    sisalto->addLayout(rivi);
    // Fills in the field and nothing else: the tick in chkALV stays as it was. The rate is text
    // with a decimal comma, the form in which whoever reads the setting meets it.
    connect(cmdAsetaALV255, &QPushButton::clicked, this, [this] { txtProsentti->setText(QStringLiteral("25,5")); });
    // Comes after all controls have been named and placed; the other constructors on AsetusDialogi
    // keep the same order.
    valmis();
}

// A static function with a static object, because the constructor needs the settings before its
// base class exists. The object is made on the first call and shared from then on by the dialog
// and by other callers.
Lomakeasetukset &frmMaaritaLoppusumma::asetukset()
{
    static Lomakeasetukset a(yrityksenTiedosto("loppualv.oma"), {{"chkALV", "0"}, {"txtProsentti", ""}});
    return a;
}

void frmMaaritaLoppusumma::run(QWidget *parent)
{
    naytaModaalisti<frmMaaritaLoppusumma>(parent);
}

// --- frmLoppusummanTulostuminen -------------------------------------------------------------

frmLoppusummanTulostuminen::frmLoppusummanTulostuminen(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmLoppusummanTulostuminen"));
    // The same window title as frmMaaritaLoppusumma; the object name and the settings file tell
    // the two apart.
    setWindowTitle(QStringLiteral("Loppusumman tulostumisen määritys"));
    chkEiLoppusummaa = named(
        new QCheckBox(QStringLiteral("Ei tulosteta loppusummaa alaosan tilisiirto-osan loppusumma-laatikkoon"), this),
        "chkEiLoppusummaa");
    sisalto->addWidget(chkEiLoppusummaa);
    valmis();
}

Lomakeasetukset &frmLoppusummanTulostuminen::asetukset()
{
    static Lomakeasetukset a(yrityksenTiedosto("loppusum.oma"), {{"chkEiLoppusummaa", "0"}});
    return a;
}

void frmLoppusummanTulostuminen::run(QWidget *parent)
{
    naytaModaalisti<frmLoppusummanTulostuminen>(parent);
}

// run() returns nothing, so gPeruutettu carries the outcome to the caller. It is cleared before
// the base class handles the button.
void frmLoppusummanTulostuminen::cmdOK_Click()
{
    QmvAloitus::gPeruutettu = false;
    AsetusDialogi::cmdOK_Click();
}

// Goes through reject() so that the flag is set in one place.
void frmLoppusummanTulostuminen::cmdPeruuta_Click()
{
    reject();
}

// Qt also calls this for the Esc key and for closing the window, so those count as a cancel just
// like the button.
void frmLoppusummanTulostuminen::reject()
{
    QmvAloitus::gPeruutettu = true;
    AsetusDialogi::reject();
}

// --- frmMaaritaKopioteksti ------------------------------------------------------------------

frmMaaritaKopioteksti::frmMaaritaKopioteksti(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmMaaritaKopioteksti"));
    setWindowTitle(QStringLiteral("Määritä kopioihin tulostuva teksti"));
    auto *selite = new QLabel(
        QStringLiteral("Tulosta laskun yms. toiselle, kolmannelle jne. kopiolle seuraava teksti (esim. KOPIO):"), this);
    selite->setWordWrap(true);
    txtKopioteksti = named(new QLineEdit(this), "txtKopioteksti");
    sisalto->addWidget(selite);
    sisalto->addWidget(txtKopioteksti);
    valmis();
}

Lomakeasetukset &frmMaaritaKopioteksti::asetukset()
{
    static Lomakeasetukset a(yrityksenTiedosto("kopiotxt.oma"), {{"txtKopioteksti", ""}});
    return a;
}

void frmMaaritaKopioteksti::run(QWidget *parent)
{
    naytaModaalisti<frmMaaritaKopioteksti>(parent);
}

// --- frmSiirtosummat ------------------------------------------------------------------------

frmSiirtosummat::frmSiirtosummat(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmSiirtosummat"));
    setWindowTitle(QStringLiteral("Siirtosummien tulostus"));
    chkSiirtosummiaEiTulosteta =
        named(new QCheckBox(QStringLiteral("ei tulosteta siirtosummia"), this), "chkSiirtosummiaEiTulosteta");
    sisalto->addWidget(chkSiirtosummiaEiTulosteta);
    valmis();
}

// The setting is a negative one: "1" leaves the carried sums out, and the default "0" prints them.
Lomakeasetukset &frmSiirtosummat::asetukset()
{
    static Lomakeasetukset a(yrityksenTiedosto("siirsumm.oma"), {{"chkSiirtosummiaEiTulosteta", "0"}});
    return a;
}

void frmSiirtosummat::run(QWidget *parent)
{
    naytaModaalisti<frmSiirtosummat>(parent);
}

// --- frmOmalomakkeenAsetukset ---------------------------------------------------------------

frmOmalomakkeenAsetukset::frmOmalomakkeenAsetukset(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmOmalomakkeenAsetukset"));
    setWindowTitle(QStringLiteral("Omalomakkeen asetukset"));
    chkTarjoaTallennusta = named(
        new QCheckBox(QStringLiteral("tarjoa laskun tallennusmahdollisuutta omalomakkeen tulostamisen jälkeen"), this),
        "chkTarjoaTallennusta");
    sisalto->addWidget(chkTarjoaTallennusta);
    valmis();
}

// The one tick box here whose default is "1": until a company chooses otherwise, saving is
// offered.
Lomakeasetukset &frmOmalomakkeenAsetukset::asetukset()
{
    static Lomakeasetukset a(yrityksenTiedosto("omalomas.oma"), {{"chkTarjoaTallennusta", "1"}});
    return a;
}

void frmOmalomakkeenAsetukset::run(QWidget *parent)
{
    naytaModaalisti<frmOmalomakkeenAsetukset>(parent);
}

// --- frmVapaaReuna --------------------------------------------------------------------------

namespace {

// This file lies directly under gTyoHakemisto instead of going through yrityksenTiedosto. The name
// is joined on as it is, so the folder text must end in a separator.
QString vapaanTiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("vapaa.oma");
}

}  // namespace

frmVapaaReuna::frmVapaaReuna(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVapaaReuna"));
    setWindowTitle(QStringLiteral("Vapaan tekstin aloituskohta"));
    // Radio buttons with the same parent exclude each other, so no button group is needed and
    // cmdOK_Click has to ask only one of them.
    optVasen = named(new QRadioButton(QStringLiteral("vasemmasta laidasta"), this), "optVasen");
    optNimike = named(new QRadioButton(QStringLiteral("nimike-sarakkeen alusta"), this), "optNimike");
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdPeruuta = named(new QPushButton(QStringLiteral("&Peruuta"), this), "cmdPeruuta");
    cmdOK->setDefault(true);
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(optVasen);
    asettelu->addWidget(optNimike);
    asettelu->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmVapaaReuna::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    (vasemmastaLaidasta() ? optVasen : optNimike)->setChecked(true);
}

// Any other text, "true" in small letters included, means the name column. The word must stay the
// same as the one cmdOK_Click writes.
bool frmVapaaReuna::vasemmastaLaidasta()
{
    return VareZevYht2::fe_LueRivi(vapaanTiedosto()) == QLatin1String("True");
}

void frmVapaaReuna::run(QWidget *parent)
{
    naytaModaalisti<frmVapaaReuna>(parent);
}

// The file is written before the dialog closes, so vasemmastaLaidasta() gives the new choice once
// run() has returned. Cancelling leaves the file as it was.
void frmVapaaReuna::cmdOK_Click()
{
    VareZevYht2::se_KirjoitaTiedosto(vapaanTiedosto(),
                                     optVasen->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    accept();
}
