/*
 * Builds four modal settings forms and gives other code their stored values. Each class pairs its
 * constructor with a static asetukset() object that holds the file name and the defaults. The
 * constructor passes that object to AsetusDialogi, creates controls under the same names as the
 * default keys, and ends with valmis(). The static readers kaantAlvAsetukset(),
 * tulostaLaskunLoppuun() and leveys() query the same object without needing a window. A control
 * name is therefore also a settings key, and the two must be changed together.
 */
#include "invoice_entry/dialogs/vat_option_dialogs.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "invoice_entry/dialogs/entry_option_dialog.h"
#include "company/dialog_settings.h"
#include "platform/forms/controls.h"
#include "platform/forms/modal.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::forms::named;

// --- frmValuuttakurssi ----------------------------------------------------------------------

frmValuuttakurssi::frmValuuttakurssi(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmValuuttakurssi"));
    setWindowTitle(QStringLiteral("Valuuttakurssi"));
    txtValuuttakurssi = named(new QLineEdit(this), "txtValuuttakurssi");
    txtValuuttakurssiSana = named(new QLineEdit(this), "txtValuuttakurssiSana");
    txtKotivaluutta = named(new QLineEdit(this), "txtKotivaluutta");
    auto *kurssi = new QHBoxLayout;
    // The rate counts units of the other currency for one euro: 1.25 means 1 EUR buys 1.25 units,
    // and the default 1 makes the two equal.
    kurssi->addWidget(new QLabel(QStringLiteral("Valuuttakurssi: 1 EUR = "), this));
    kurssi->addWidget(txtValuuttakurssi);
    kurssi->addWidget(new QLabel(QStringLiteral("valuuttaa"), this));
    auto *ruudukko = new QGridLayout;
    ruudukko->addWidget(new QLabel(QStringLiteral("Valuuttakurssi-sana"), this), 0, 0);
    ruudukko->addWidget(txtValuuttakurssiSana, 0, 1);
    ruudukko->addWidget(new QLabel(QStringLiteral("Kotivaluutta, esim. EUR"), this), 1, 0);
    ruudukko->addWidget(txtKotivaluutta, 1, 1);
    auto *huom = new QLabel(QStringLiteral("Laskulomakesovitusmuuttuja @ALV-ERITTELY_EUR tulostaa alv-erittelyn "
                                           "euroissa, jos laskutuksesi on valuutassa"),
                            this);
    // Without wrapping, the label would ask for the width of the whole sentence on one line and
    // stretch the dialog.
    huom->setWordWrap(true);
    sisalto->addLayout(kurssi);
    sisalto->addLayout(ruudukko);
    sisalto->addWidget(huom);
    // Comes after the controls are created, named and placed in sisalto; the other constructors
    // keep this order too.
    valmis();
}

Lomakeasetukset &frmValuuttakurssi::asetukset()
{
    // A function-local static: built on the first call and then shared by later dialogs and
    // readers, so its arguments are evaluated once per process. The same holds for the other
    // asetukset() methods.
    static Lomakeasetukset a(yrityksenTiedosto("valuutta.oma"), {{"txtValuuttakurssi", "1"},
                                                                 {"txtValuuttakurssiSana", "Exchange rate"},
                                                                 {"txtKotivaluutta", "EUR"}});
    return a;
}

void frmValuuttakurssi::run(QWidget *parent)
{
    naytaModaalisti<frmValuuttakurssi>(parent, "mnuValuuttakurssi_Click");
}

// --- frmRakKaantALVmuunna -------------------------------------------------------------------

frmRakKaantALVmuunna::frmRakKaantALVmuunna(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmRakKaantALVmuunna"));
    setWindowTitle(QStringLiteral("Muunnetaan lasku käänteisen ALV:n mukaiseksi"));
    auto *teksti = new QGroupBox(QStringLiteral("Käänteisen ALV:n tieto / Lisätäänkö viimeiseksi tuoteriviksi tai "
                                                "tulostetaanko alv-erittelykohtaan"),
                                 this);
    teksti->setObjectName(QStringLiteral("Frame1"));
    auto *t = new QVBoxLayout(teksti);
    optSuomi = named(new QRadioButton(QStringLiteral("Ostaja verovelvollinen AVL 8c §"), teksti), "optSuomi");
    optRuotsi = named(new QRadioButton(QStringLiteral("Köparen momsskyldig MomsL 8c §"), teksti), "optRuotsi");
    optEnglanti = named(new QRadioButton(QStringLiteral("VAT Reverse Charge"), teksti), "optEnglanti");
    optEi = named(new QRadioButton(QStringLiteral("ei tekstiä (esim. koska lomakesovituksessa on @LASKUEIALVSYY)"),
                                   teksti),
                  "optEi");
    chkLisaaVikalleTuoteriville = named(
        new QCheckBox(QStringLiteral("Lisää ym. teksti viimeiseksi tuoteriviksi kun napsautetaan "
                                     "\"muunna käänt.alv:ksi\""),
                      teksti),
        "chkLisaaVikalleTuoteriville");
    chkTulostaLaskunLoppuun = named(
        new QCheckBox(QStringLiteral("Tulosta ym. teksti ALV-erittely -kohtaan laskulle"), teksti),
        "chkTulostaLaskunLoppuun");
    // The casts give the braced list one element type; a mix of radio button and check box
    // pointers would not compile here. The list order is the order on screen.
    for (QWidget *w : {static_cast<QWidget *>(optSuomi), static_cast<QWidget *>(optRuotsi),
                       static_cast<QWidget *>(optEnglanti), static_cast<QWidget *>(optEi),
                       static_cast<QWidget *>(chkLisaaVikalleTuoteriville),
                       static_cast<QWidget *>(chkTulostaLaskunLoppuun)})
        t->addWidget(w);
    // The second group box matters for behaviour as well as looks: Qt makes radio buttons
    // exclusive among siblings of one parent. With a shared parent, choosing a kp-tili option
    // would clear the chosen text.
    auto *tili = new QGroupBox(QStringLiteral("kp-tili"), this);
    tili->setObjectName(QStringLiteral("Frame2"));
    auto *k = new QGridLayout(tili);
    optKpTiliEnnallaan = named(new QRadioButton(QStringLiteral("kp-tili säilytetään ennallaan"), tili),
                               "optKpTiliEnnallaan");
    optKpTiliksi = named(new QRadioButton(QStringLiteral("kp-tiliksi joka riville"), tili), "optKpTiliksi");
    txtKpTiliksi = named(new QLineEdit(tili), "txtKpTiliksi");
    txtKpTiliksi->setMaximumWidth(80);
    // Spans both columns, so that this caption does not set the width of column 0 alone and the
    // account field can stay beside optKpTiliksi.
    k->addWidget(optKpTiliEnnallaan, 0, 0, 1, 2);
    k->addWidget(optKpTiliksi, 1, 0);
    k->addWidget(txtKpTiliksi, 1, 1);
    sisalto->addWidget(teksti);
    sisalto->addWidget(tili);
    valmis();
}

Lomakeasetukset &frmRakKaantALVmuunna::asetukset()
{
    // One button in each radio group defaults to True: optSuomi for the text and
    // optKpTiliEnnallaan for the account. Radio buttons use True/False and check boxes 0/1. The
    // account 3042 is filled in beforehand although its option starts unselected.
    static Lomakeasetukset a(yrityksenTiedosto("rakalvmu.oma"), {{"optSuomi", "True"},
                                                                 {"optRuotsi", "False"},
                                                                 {"optEnglanti", "False"},
                                                                 {"optEi", "False"},
                                                                 {"chkLisaaVikalleTuoteriville", "0"},
                                                                 {"chkTulostaLaskunLoppuun", "0"},
                                                                 {"optKpTiliEnnallaan", "True"},
                                                                 {"optKpTiliksi", "False"},
                                                                 {"txtKpTiliksi", "3042"}});
    return a;
}

void frmRakKaantALVmuunna::run(QWidget *parent)
{
    naytaModaalisti<frmRakKaantALVmuunna>(parent, "mnuRakKaantALVmuunna_Click");
}

// Copies the stored choices into a plain value, so the conversion needs no dialog. The account is
// copied even when optKpTiliksi is off: with the defaults kpTiliksi is false while kpTili is
// "3042", so a caller has to look at kpTiliksi first.
LsLaskunSyotto::KaantAlvAsetukset frmRakKaantALVmuunna::kaantAlvAsetukset()
{
    using Teksti = LsLaskunSyotto::KaantAlvAsetukset::Teksti;
    Lomakeasetukset &a = asetukset();
    LsLaskunSyotto::KaantAlvAsetukset k;
    k.kpTiliksi = a.valittu(QStringLiteral("optKpTiliksi"));
    k.kpTili = a.arvo(QStringLiteral("txtKpTiliksi"));
    k.lisaaVikalleTuoteriville = a.valittu(QStringLiteral("chkLisaaVikalleTuoteriville"));
    // The first match wins, so if the file marks both optRuotsi and optEnglanti, the result is
    // Ruotsi. optSuomi itself is not read: Suomi is the outcome when none of the other three is
    // selected, which also covers a file with no choice marked.
    if (a.valittu(QStringLiteral("optRuotsi")))
        k.teksti = Teksti::Ruotsi;
    else if (a.valittu(QStringLiteral("optEnglanti")))
        k.teksti = Teksti::Englanti;
    else if (a.valittu(QStringLiteral("optEi")))
        k.teksti = Teksti::Ei;
    else
        k.teksti = Teksti::Suomi;
    return k;
}

bool frmRakKaantALVmuunna::tulostaLaskunLoppuun()
{
    return asetukset().valittu(QStringLiteral("chkTulostaLaskunLoppuun"));
}

// --- frmMaaritaNollaAlv ---------------------------------------------------------------------

frmMaaritaNollaAlv::frmMaaritaNollaAlv(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmMaaritaNollaAlv"));
    setWindowTitle(QStringLiteral("ALV-erittelyn määritys"));
    chkTilienMukaan = named(
        new QCheckBox(QStringLiteral("Erittele nollaprosenttiset perustietojen kp-tilin perusteella"), this),
        "chkTilienMukaan");
    Frame1 = named(new QGroupBox(QStringLiteral("Muille tileille kirjatut viedään"), this), "Frame1");
    auto *k = new QVBoxLayout(Frame1);
    optVeroton = named(new QRadioButton(QStringLiteral("verottomaan"), Frame1), "optVeroton");
    optNolla = named(new QRadioButton(QStringLiteral("nollaprosenttiseen"), Frame1), "optNolla");
    k->addWidget(optVeroton);
    k->addWidget(optNolla);
    sisalto->addWidget(chkTilienMukaan);
    sisalto->addWidget(Frame1);
    // Keeps the frame in step while the user clicks; the two radio buttons are children of Frame1
    // and are disabled with it.
    connect(chkTilienMukaan, &QCheckBox::toggled, Frame1, &QWidget::setEnabled);
    valmis();
    // Needed besides the connection, because toggled is emitted only when the state changes. A box
    // that stays unchecked from its creation sends no signal, and the frame would remain enabled.
    // It stands after valmis() so that it uses the box's state at the end of construction.
    Frame1->setEnabled(chkTilienMukaan->isChecked());
}

Lomakeasetukset &frmMaaritaNollaAlv::asetukset()
{
    static Lomakeasetukset a(yrityksenTiedosto("nollaalv.oma"),
                             {{"chkTilienMukaan", "0"}, {"optVeroton", "True"}, {"optNolla", "False"}});
    return a;
}

void frmMaaritaNollaAlv::run(QWidget *parent)
{
    naytaModaalisti<frmMaaritaNollaAlv>(parent, "mnuMaaritaNollaAlv_Click");
}

// --- frmALVleveydet -------------------------------------------------------------------------

frmALVleveydet::frmALVleveydet(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmALVleveydet"));
    setWindowTitle(QStringLiteral("ALV-erittelylistan sarakkeiden leveydet"));
    auto *ruudukko = new QGridLayout;
    ruudukko->addWidget(new QLabel(QStringLiteral("Verokanta"), this), 0, 0);
    ruudukko->addWidget(new QLabel(QStringLiteral("Leveys, cm"), this), 0, 1);
    for (int n = 0; n < 6; ++n) {
        txtLeveys[n] = new QLineEdit(this);
        // This exact pattern, from txtLeveys(0) to txtLeveys(5), is repeated in asetukset() and
        // leveys(); all three must agree.
        txtLeveys[n]->setObjectName(QStringLiteral("txtLeveys(%1)").arg(n));
        // Row 0 holds the headings and the captions count from 1, so the field txtLeveys(0) is
        // labelled 1 and stands in grid row 1.
        ruudukko->addWidget(new QLabel(QString::number(n + 1), this), n + 1, 0);
        ruudukko->addWidget(txtLeveys[n], n + 1, 1);
    }
    sisalto->addLayout(ruudukko);
    valmis();
}

Lomakeasetukset &frmALVleveydet::asetukset()
{
    // The lambda is called on the spot to build the default table in a loop. Its bound must match
    // the six fields of txtLeveys, since an index left out here would have no default.
    static Lomakeasetukset a(yrityksenTiedosto("alvlevey.oma"), [] {
        QHash<QString, QString> oletukset;
        for (int n = 0; n < 6; ++n)
            oletukset.insert(QStringLiteral("txtLeveys(%1)").arg(n), QStringLiteral("2"));
        return oletukset;
    }());
    return a;
}

void frmALVleveydet::run(QWidget *parent)
{
    // Passes the class name where the other dialogs pass the name of a menu handler, as no menu
    // item opens this one.
    naytaModaalisti<frmALVleveydet>(parent, "frmALVleveydet");
}

// Index n is zero-based, one less than the caption in the dialog: leveys(0) reads the row labelled
// 1. The range is not checked here, and defaults exist for 0 to 5 only. The value comes from the
// settings object, not from the fields of an open dialog.
double frmALVleveydet::leveys(int n)
{
    return VareZevYht2::fe_yleisval(asetukset().arvo(QStringLiteral("txtLeveys(%1)").arg(n)));
}
