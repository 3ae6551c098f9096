/*
 * Builds the option dialogs of invoice entry and gives the rest of the program their settings.
 * Each dialog class has one settings object, reached through its static asetukset(), which the
 * dialog edits and the static readers ask, so both sides see the same values. A run() opens its
 * dialog modally through naytaModaalisti. Two of the dialogs replace cmdOK_Click, because a saved
 * change must also reach global values or the open entry window. The check of an old document date
 * at the end reads its limit from the same kind of object, without opening a dialog.
 */
#include "invoice_entry/dialogs/entry_option_dialogs.h"

#include "documents/document/option_dialog_settings.h"

#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "documents/screen/entry_globals.h"
#include "invoice_entry/dialogs/entry_option_dialog.h"
#include "documents/screen/entry_screen.h"
#include "company/dialog_settings.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"
#include "platform/forms/modal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

using platform::forms::named;

namespace {

// A group box that already has a vertical layout. An empty title gives a frame without a caption,
// and without `nimi` the box gets no object name.
QGroupBox *kehys(const QString &otsikko, QWidget *vanhempi, const char *nimi = nullptr)
{
    auto *k = new QGroupBox(otsikko, vanhempi);
    if (nimi)
        k->setObjectName(QString::fromLatin1(nimi));
    // Giving the box as parent installs the layout in it. The constructors add their controls
    // through layout(), which would be null without this.
    new QVBoxLayout(k);
    return k;
}

}  // namespace

// --- frmALVkayttaytyminen -------------------------------------------------------------------

frmALVkayttaytyminen::frmALVkayttaytyminen(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    // asetukset() is static, so the base class can be given the settings object before the members
    // of this class are set.
    setObjectName(QStringLiteral("frmALVkayttaytyminen"));
    setWindowTitle(QStringLiteral("Vapaan tekstin ALV-koodin ja yksikön käyttäytyminen"));
    // Two radio buttons under the same parent exclude each other in Qt, so no button group is
    // needed.
    optUusiTuote = named(new QRadioButton(QStringLiteral("&oletus-ALV-koodi ja oletusyksikkö (teksti tulkitaan "
                                                         "uudeksi tuotteeksi)"),
                                          this),
                         "optUusiTuote");
    optTekstirivi = named(new QRadioButton(QStringLiteral("&nolla ja tyhjä (teksti tulkitaan vapaaksi selittäväksi "
                                                          "tekstiksi)"),
                                           this),
                          "optTekstirivi");
    sisalto->addWidget(optUusiTuote);
    sisalto->addWidget(optTekstirivi);
    // Stands last in each constructor here, when the controls exist and are in `sisalto`. A new
    // control belongs above it.
    valmis();
}

// Hands on the object that LsLaskunSyotto holds instead of making one here, so that invoice entry
// and the dialog work on the same settings.
Lomakeasetukset &frmALVkayttaytyminen::asetukset()
{
    return LsLaskunSyotto::alvKayttaytymisenAsetukset();
}

void frmALVkayttaytyminen::run(QWidget *parent)
{
    // The dialog lives only inside this call, so a choice outlasts it through the settings object
    // and not through the controls. The routine name is the menu command's, under which a failure
    // is reported.
    naytaModaalisti<frmALVkayttaytyminen>(parent, "mnuALVkayttaytyminen_Click");
}

bool frmALVkayttaytyminen::tekstiriviNollaAlv()
{
    return LsLaskunSyotto::tekstiriviNollaAlv();
}

// --- frmLsTunn ------------------------------------------------------------------------------

frmLsTunn::frmLsTunn(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmLsTunn"));
    setWindowTitle(QStringLiteral("Laskun- ja reskontratunnisteen laskenta"));
    // The frame is the parent of the two radio buttons, which makes them exclude each other and
    // leaves the check box outside the choice.
    Frame1 = kehys(QString(), this, "Frame1");
    optVanhanPerusteella = named(new QRadioButton(QStringLiteral("vanhan perusteella"), Frame1), "optVanhanPerusteella");
    optHaeAina = named(new QRadioButton(QStringLiteral("aina uudelleen"), Frame1), "optHaeAina");
    Frame1->layout()->addWidget(optVanhanPerusteella);
    Frame1->layout()->addWidget(optHaeAina);
    chkKerAinaTarkLsTun = named(
        new QCheckBox(QStringLiteral("Keräilylaskuta / valitut tarkistaa joka laskulle laskuntunnisteen (valitse tämä, "
                                     "jos verkkokäytössä tehdään kuitteja samaan aikaan)"),
                      this),
        "chkKerAinaTarkLsTun");
    auto *huom = new QLabel(
        QStringLiteral("HUOM! Asetuksen muutos tulee voimaan vasta kun käynnistät laskutusohjelman uudelleen."), this);
    huom->setWordWrap(true);
    sisalto->addWidget(Frame1);
    sisalto->addWidget(chkKerAinaTarkLsTun);
    sisalto->addWidget(huom);
    valmis();
}

Lomakeasetukset &frmLsTunn::asetukset()
{
    // Made at the first call and kept until the program ends, so yrityksenTiedosto is asked for
    // the path just once. The keys are the object names of the controls and must change together
    // with them. A radio button's value is the text "True" or "False", a check box's a number, and
    // the two radio defaults must stay opposite.
    static Lomakeasetukset a(yrityksenTiedosto("lstunnht.oma"), {{"optVanhanPerusteella", "False"},
                                                                 {"optHaeAina", "True"},
                                                                 {"chkKerAinaTarkLsTun", "0"}});
    return a;
}

void frmLsTunn::run(QWidget *parent)
{
    naytaModaalisti<frmLsTunn>(parent, "mnuLsTunn_Click");
}

// Copies the saved choices into the globals. It is static and needs no dialog, so it can also be
// called before one has been opened.
void frmLsTunn::lataaGlobaalit()
{
    // What a missing file gives the readers: "aina uudelleen", no check in collective invoicing.
    Lomakeasetukset &a = asetukset();
    LsGlobaalit::gTunnisteHaeAina = a.arvo(QStringLiteral("optHaeAina"));
    LsGlobaalit::gKerailyTarkistaTunniste = a.arvo(QStringLiteral("chkKerAinaTarkLsTun")).trimmed();
}

// The file is written first and the globals follow. When saving fails, the globals keep their old
// values and so do not run ahead of the file.
void frmLsTunn::cmdOK_Click()
{
    if (!m_asetukset.tallenna(this))
        return;  // a value the settings file cannot hold: the dialog stays open
    lataaGlobaalit();
    accept();
}

// --- frmToimitusosoite ----------------------------------------------------------------------

frmToimitusosoite::frmToimitusosoite(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmToimitusosoite"));
    setWindowTitle(QStringLiteral("Toimitusosoitteen haun määritys"));
    // The two look-ups are separate check boxes, one for each direction, so both, one or neither
    // can be on.
    auto *k = kehys(QString(), this, "SSFrame1");
    chkHaeLaskOs = named(new QCheckBox(QStringLiteral("laskutusosoite toimitusosoitteen perusteella"), k),
                         "chkHaeLaskOs");
    chkHaeToimOs = named(new QCheckBox(QStringLiteral("toimitusosoite laskutusosoitteen perusteella"), k),
                         "chkHaeToimOs");
    k->layout()->addWidget(chkHaeLaskOs);
    k->layout()->addWidget(chkHaeToimOs);
    chkPidaToimitusosoitteena = named(
        new QCheckBox(QStringLiteral("Jos toimitusosoite on sama kuin asiakasnumero, ja jos syötetään tämä "
                                     "laskutusosoite-kenttään, vie tämä toimitusosoitteeksi ja etsi vastaava "
                                     "laskutusosoite."),
                      this),
        "chkPidaToimitusosoitteena");
    sisalto->addWidget(k);
    sisalto->addWidget(chkPidaToimitusosoitteena);
    valmis();
}

Lomakeasetukset &frmToimitusosoite::asetukset()
{
    // Both look-ups are on while the file says nothing of them.
    static Lomakeasetukset a(yrityksenTiedosto("toimos.oma"), {{"chkHaeLaskOs", "1"},
                                                               {"chkHaeToimOs", "1"},
                                                               {"chkPidaToimitusosoitteena", "0"}});
    return a;
}

void frmToimitusosoite::run(QWidget *parent)
{
    naytaModaalisti<frmToimitusosoite>(parent, "mnuToimitusosoite_Click");
}

bool frmToimitusosoite::haeToimitusosoite()
{
    // Compared as text, without trimming: "0" turns the look-up off, while "1" or an empty value
    // leaves it on. haeLaskutusosoite reads its own key by the same rule.
    return asetukset().arvo(QStringLiteral("chkHaeToimOs")) != QLatin1String("0");
}

bool frmToimitusosoite::haeLaskutusosoite()
{
    return asetukset().arvo(QStringLiteral("chkHaeLaskOs")) != QLatin1String("0");
}

bool frmToimitusosoite::pidaToimitusosoitteena()
{
    // Off by default, unlike the two look-ups, so this one asks whether the box is ticked and not
    // whether it differs from "0".
    return asetukset().valittu(QStringLiteral("chkPidaToimitusosoitteena"));
}

// --- frmMaaritaTabulointijarjestys ----------------------------------------------------------

frmMaaritaTabulointijarjestys::frmMaaritaTabulointijarjestys(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmMaaritaTabulointijarjestys"));
    setWindowTitle(QStringLiteral("Määritä tabulointijärjestys"));
    chkToimOs = named(new QCheckBox(QStringLiteral("Laskutusosoitteesta toimitusosoitteen kautta muihin "
                                                   "otsikkotietoihin"),
                                    this),
                      "chkToimOs");
    sisalto->addWidget(chkToimOs);
    valmis();
}

Lomakeasetukset &frmMaaritaTabulointijarjestys::asetukset()
{
    return LsLaskunSyotto::tabulointijarjestyksenAsetukset();
}

void frmMaaritaTabulointijarjestys::run(QWidget *parent)
{
    naytaModaalisti<frmMaaritaTabulointijarjestys>(parent, "mnuMaaritaTabulointijarjestys_Click");
}

// Saves before it touches the window: kaytaSarkainjarjestys takes no argument, so the new order
// has to be in the settings by then.
void frmMaaritaTabulointijarjestys::cmdOK_Click()
{
    if (!m_asetukset.tallenna(this))
        return;  // a value the settings file cannot hold: the dialog stays open
    // There may be no entry window. The choice is then just saved.
    if (LsLaskunSyotto::Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna())
        ikkuna->kaytaSarkainjarjestys();
    accept();
}

// --- frmMaaritaLaskunVanhuus ----------------------------------------------------------------

frmMaaritaLaskunVanhuus::frmMaaritaLaskunVanhuus(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmMaaritaLaskunVanhuus"));
    setWindowTitle(QStringLiteral("Määritä huomautus vanhasta laskunpäivästä"));
    chkHuomautetaan = named(new QCheckBox(QStringLiteral("&Huomautetaan, jos laskunpäivä enemmän kuin"), this),
                            "chkHuomautetaan");
    txtAikaraja = named(new QLineEdit(this), "txtAikaraja");
    txtAikaraja->setMaximumWidth(60);
    // The check box, the number field and the label stand on one row because together they read as
    // one sentence with the number of days in the middle.
    auto *rivi = new QHBoxLayout;
    rivi->addWidget(chkHuomautetaan);
    rivi->addWidget(txtAikaraja);
    rivi->addWidget(new QLabel(QStringLiteral("päivää vanhempi kuin koneen kalenterin päivämäärä"), this));
    sisalto->addLayout(rivi);
    valmis();
}

Lomakeasetukset &frmMaaritaLaskunVanhuus::asetukset()
{
    // The reminder is off and has no limit by default. The limit is kept as the text typed and
    // becomes a number only in VanhaPaivaysHyvaksytaan.
    static Lomakeasetukset a(yrityksenTiedosto("aikaraja.oma"), {{"chkHuomautetaan", "0"}, {"txtAikaraja", ""}});
    return a;
}

void frmMaaritaLaskunVanhuus::run(QWidget *parent)
{
    naytaModaalisti<frmMaaritaLaskunVanhuus>(parent, "mnuMaaritaLaskunVanhuus_Click");
}

// --- frmMaaritaBruttohinnanSyotto -----------------------------------------------------------

frmMaaritaBruttohinnanSyotto::frmMaaritaBruttohinnanSyotto(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmMaaritaBruttohinnanSyotto"));
    setWindowTitle(QStringLiteral("Yhteishinnan syötön määritys"));
    // Both radio buttons go into this frame, so choosing one clears the other.
    auto *k = kehys(QStringLiteral("Yhteishintaa (brutto) syötettäessä"), this, "Frame1");
    optAhinta = named(new QRadioButton(QStringLiteral("muutellaan rivin a-hintaa"), k), "optAhinta");
    optAlennus = named(new QRadioButton(QStringLiteral("muutellaan rivikohtaista alennusta"), k), "optAlennus");
    k->layout()->addWidget(optAhinta);
    k->layout()->addWidget(optAlennus);
    sisalto->addWidget(k);
    valmis();
}

Lomakeasetukset &frmMaaritaBruttohinnanSyotto::asetukset()
{
    return LsLaskunSyotto::bruttohinnanSyotonAsetukset();
}

void frmMaaritaBruttohinnanSyotto::run(QWidget *parent)
{
    naytaModaalisti<frmMaaritaBruttohinnanSyotto>(parent, "mnuMaaritaBruttohinnanSyotto_Click");
}

// Answers from the settings in LsLaskunSyotto, the ones this dialog edits, so a caller needs no
// dialog.
bool frmMaaritaBruttohinnanSyotto::muutetaanAhintaa()
{
    return LsLaskunSyotto::muutetaanAhintaa();
}

// --- the old-date check ---------------------------------------------------------------------

namespace LsLaskunSyotto {

// Returns true without asking when the reminder is off, when the text is no valid date, or when
// the date is recent enough. Only the question at the end can give false.
bool VanhaPaivaysHyvaksytaan(const QString &paivays)
{
    return VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("cmdTulosta_Click")}, {}, true, [&] {
        Lomakeasetukset &a = frmMaaritaLaskunVanhuus::asetukset();
        if (!a.valittu(QStringLiteral("chkHuomautetaan")))
            return true;
        const QDate pvm = VareZevYht2::pvmTekstista(paivays);
        // A text that cannot be read as a date has no age to compare, so it does not hold up the
        // printing.
        if (!pvm.isValid())
            return true;
        // Rounds down to whole days, so a limit of 14.5 counts as 14.
        const qint64 paivia = qint64(std::floor(VareZevYht2::fe_yleisval(a.arvo(QStringLiteral("txtAikaraja")))));
        // With 14 days on 15 March the limit is 1 March: a document of 1 March passes and one of
        // 28 February raises the question. With 0 days the limit is today, so yesterday's date
        // already raises it.
        const QDate raja = VareZevYht2::nykyhetki().date().addDays(-paivia);
        if (pvm >= raja)
            return true;
        // A limit of 0 gets its own wording, without a number of days. The date is shown as it was
        // given, not reformatted.
        const QString teksti =
            paivia != 0
                ? QStringLiteral("Päivämäärä %1 on enemmän kuin %2 päivää vanhempi kuin koneen kalenterin päivämäärä. "
                                 "Tulostatko silti?")
                      .arg(paivays)
                      .arg(paivia)
                : QStringLiteral("Päivämäärä %1 on vanhempi kuin koneen kalenterin päivämäärä. Tulostatko silti?")
                      .arg(paivays);
        using namespace platform::forms;
        // Only Yes lets the printing go on. An answer of any other kind counts as a refusal.
        return MsgBox(teksti, vbYesNo + vbCritical + vbDefaultButton2, QStringLiteral("VANHA PÄIVÄMÄÄRÄ")) == vbYes;
    });
}

}  // namespace LsLaskunSyotto
