/*
 * Builds the small settings dialogs in code, on a base that lays out the buttons and handles OK. A
 * derived constructor adds its controls in screen order and calls lataa last, when they all exist
 * to receive their values. OK then runs the check, the dialog's own step, the write and the close,
 * in that order. Each settings dialog shares one settings object with the code that reads the
 * setting without a window, through a static asetukset(). The tip window stands apart, with
 * nothing to load or save.
 */
#include "registers/register_settings_dialogs.h"

#include "documents/document/option_dialog_settings.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "company/dialog_settings.h"
#include "platform/forms/MsgBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The common title of the two reminders in ennenTallennusta.
const QString kEstoOtsikko = QStringLiteral("Satunnaisten 82 28 esto päällä");

}  // namespace

// Gives the dialog its name, title, content area and buttons. The settings object is held by
// reference and must outlive the dialog. Values are not loaded here, because the derived class has
// made none of its controls yet.
Rekisteriasetusdialogi::Rekisteriasetusdialogi(const QString &nimi, const QString &otsikko, Lomakeasetukset &asetukset,
                                               QWidget *parent)
    : QDialog(parent), m_asetukset(asetukset)
{
    setObjectName(nimi);
    setWindowTitle(otsikko);
    auto *layout = new QVBoxLayout(this);
    // A layout of its own for the content: controls added later land here and so stay above the
    // buttons, although the buttons are placed first.
    m_sisalto = new QVBoxLayout;
    layout->addLayout(m_sisalto);
    // Sets cmdOK and cmdPeruuta, so it must come before the connects that use them.
    auto *napit = platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta);
    layout->addLayout(napit);
    // Not connected straight to accept: cmdOK_Click decides whether the dialog may close.
    connect(cmdOK, &QPushButton::clicked, this, &Rekisteriasetusdialogi::cmdOK_Click);
    // "&Peruuta", Esc and the close box: closed without writing.
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
}

// Makes a check box under the content added so far. The object name should be the same string as
// the key in the dialog's defaults list, as with "chkTallenna" in frmTallTuot; change both
// together. The dialog is the Qt parent and deletes the box, so the returned pointer is valid only
// as long as the dialog.
QCheckBox *Rekisteriasetusdialogi::lisaaValinta(const QString &nimi, const QString &teksti)
{
    auto *valinta = new QCheckBox(teksti, this);
    valinta->setObjectName(nimi);
    m_sisalto->addWidget(valinta);
    return valinta;
}

QLabel *Rekisteriasetusdialogi::lisaaTeksti(const QString &nimi, const QString &teksti)
{
    auto *label = new QLabel(teksti, this);
    label->setObjectName(nimi);
    // The explanations run to several lines; without wrapping one label would stretch the dialog
    // to the length of its text.
    label->setWordWrap(true);
    m_sisalto->addWidget(label);
    return label;
}

void Rekisteriasetusdialogi::lataa()
{
    // The dialog itself is handed over, so the settings object works on the controls it contains.
    m_asetukset.lataa(this);
}

void Rekisteriasetusdialogi::cmdOK_Click()
{
    // objectName() gives the name of the actual dialog, so an error in this shared handler is
    // reported under the right one. An exception skips accept, and the dialog is left open.
    VareZevYht2::trap({5116, objectName(), QStringLiteral("cmdOK_Click")}, {}, [&] {
        if (!hyvaksytaanko())
            return;
        // Comes after the check and before the write. If the write fails and the user presses OK
        // again, this step runs again too.
        ennenTallennusta();
        if (!m_asetukset.tallenna(this))
            return;  // a value the settings file cannot hold: the dialog stays open
        accept();
    });
}

// --- astall.oma ---------------------------------------------------------------------------------

frmMaaritaAsiakkaanTallentuminen::frmMaaritaAsiakkaanTallentuminen(QWidget *parent)
    : Rekisteriasetusdialogi(QStringLiteral("frmMaaritaAsiakkaanTallentuminen"),
                             QStringLiteral("Määritä asiakastietojen tallentuminen"), asetukset(), parent)
{
    // The order of these calls is the order on the screen. The long texts are part of the
    // instructions to the user, and the object names tie each box to its stored value.
    chkEhdotetaan = lisaaValinta(
        QStringLiteral("chkEhdotetaan"),
        QStringLiteral("Ehdotetaan uusien tai muutettujen asiakastietojen tallentamista asiakaskortistoon aina "
                       "laskua/lähetettä/tilausta tallennettaessa ja tulostettaessa"));
    chkAlaVarmistaGriditietojaLaskOsToimOs = lisaaValinta(
        QStringLiteral("chkAlaVarmistaGriditietojaLaskOsToimOs"),
        QStringLiteral("Älä varmista ohjelmallisesti griditietoja laskutusosoite/toimitusosoite. Valitse tämä, jos "
                       "laskutus- tai toimitusosoitteeseen ilmestyy satunnaisesti 82 tai 28 asiakkaan osoitetietoihin "
                       "laskun tulostuksessa tai tallennuksessa. HUOM: Jos ruksaat tämän kohdan, tulee sinun itse "
                       "varmistua syötetyn tiedon tallentumisesta napsauttamalla hiirellä ylempää tai alempaa kenttää. "
                       "HUOM2: Asia voi ratketa vaihtamalla näppäimistön tai käyttämällä kannettavassa tietokoneessa "
                       "ulkoista näppäimistöä."));
    chkAlaVarmistaGriditietojaMuissakaan = lisaaValinta(
        QStringLiteral("chkAlaVarmistaGriditietojaMuissakaan"),
        QStringLiteral("Älä varmista ohjelmallisesti griditietoja muissakaan laskun yläosan grideissä. Valitse tämä, "
                       "jos yläosan tietoihin ilmestyy satunnaisesti 82 tai 28 laskun tulostuksessa tai tallennuksessa. "
                       "HUOM: Jos ruksaat tämän kohdan, tulee sinun itse varmistua syötetyn tiedon tallentumisesta "
                       "napsauttamalla hiirellä ylempää tai alempaa kenttää. HUOM2: Asia voi ratketa vaihtamalla "
                       "näppäimistön tai käyttämällä kannettavassa tietokoneessa ulkoista näppäimistöä."));
    lblRatkaistu = lisaaTeksti(QStringLiteral("lblRatkaistu"),
                               QStringLiteral("82 tai 28 ilmestyminen asiakkaan osoitetietoihin on tässä versiossa ratkaistu?"));
    chk82kerran = lisaaValinta(QStringLiteral("chk82kerran"),
                               QStringLiteral("Lähetä ohjelman käynnistymisessä 2x {NUMLOCK} (silloin ei ehkä tarvitse "
                                              "ruksata kahta ylempää kohtaa"));
    // Made directly, since the base has helpers just for check boxes and labels; it is added to
    // the same content layout and therefore follows the last check box.
    cmdLaheta2xnumlock = new QPushButton(
        QStringLiteral("Lähetä 2x NUMLOCK (valohoitoa 82 ongelmaan, poista ylläolevista 2 kohdasta ruksit ennen tämän painamista)"),
        this);
    cmdLaheta2xnumlock->setObjectName(QStringLiteral("cmdLaheta2xnumlock"));
    m_sisalto->addWidget(cmdLaheta2xnumlock);
    connect(cmdLaheta2xnumlock, &QPushButton::clicked, this, &frmMaaritaAsiakkaanTallentuminen::cmdLaheta2xnumlock_Click);
    // Last, so that all four check boxes exist when the stored values are put into them.
    lataa();
}

// Static, because the constructor calls it in its initialiser list, before the base class exists.
// The object belongs to LsLaskunSyotto, while the other three settings dialogs each keep their own
// in a local static.
Lomakeasetukset &frmMaaritaAsiakkaanTallentuminen::asetukset()
{
    return LsLaskunSyotto::asiakkaanTallentumisenAsetukset();
}

void frmMaaritaAsiakkaanTallentuminen::nayta()
{
    // The class is given twice, as a type to construct and as the text an error is reported under;
    // keep the two alike. The dialog has no parent and lives until the modal showing ends.
    naytaAsetusdialogi<frmMaaritaAsiakkaanTallentuminen>("frmMaaritaAsiakkaanTallentuminen");
}

// Looks at the boxes as they stand when OK is pressed, not at the stored values, so a reminder
// comes at each OK while its box is ticked. With both ticked, two messages follow one another.
// They only inform: the saving goes on after them.
void frmMaaritaAsiakkaanTallentuminen::ennenTallennusta()
{
    if (chkAlaVarmistaGriditietojaLaskOsToimOs->isChecked())
        platform::forms::MsgBox(QStringLiteral("Muista: laskun syötössä jos muokkaat laskutus- tai toimitusosoitekenttiä, "
                                               "napsauta hiirellä alemmalle tai ylemmälle riville, jotta syöttämäsi tieto "
                                               "varmasti tallentuu"),
                                platform::forms::vbOKOnly, kEstoOtsikko);
    if (chkAlaVarmistaGriditietojaMuissakaan->isChecked())
        platform::forms::MsgBox(QStringLiteral("Muista: laskun syötössä jos muokkaat yläosan kenttiä, napsauta hiirellä "
                                               "alemmalle tai ylemmälle riville, jotta syöttämäsi tieto varmasti tallentuu"),
                                platform::forms::vbOKOnly, kEstoOtsikko);
}

void frmMaaritaAsiakkaanTallentuminen::cmdLaheta2xnumlock_Click()
{
    // The program commits its grid edits itself, so no keystrokes are sent to the system.
    platform::forms::MsgBox(
        QStringLiteral("Lähetetty. Nyt voit jatkaa laskunsyöttötilassa ja seurata, loppuiko 82 ilmestyminen"));
    reject();
}

// --- numtark.oma --------------------------------------------------------------------------------

frmNumeroidenTarkistus::frmNumeroidenTarkistus(QWidget *parent)
    : Rekisteriasetusdialogi(QStringLiteral("frmNumeroidenTarkistus"), QStringLiteral("Numeroiden tarkistus"), asetukset(),
                             parent)
{
    chkAsiakasnumero = lisaaValinta(QStringLiteral("chkAsiakasnumero"), QStringLiteral("asiakasnumero"));
    chkTuotenumero = lisaaValinta(QStringLiteral("chkTuotenumero"), QStringLiteral("tuotenumero"));
    // Both boxes exist by now and can take their values.
    lataa();
}

Lomakeasetukset &frmNumeroidenTarkistus::asetukset()
{
    // Made at the first call and kept until the program ends, so yrityksenTiedosto runs just once.
    // The list pairs each check box name with its default; a new check box needs an entry here as
    // well as a lisaaValinta call with the same name.
    static Lomakeasetukset a(yrityksenTiedosto("numtark.oma"), {{QStringLiteral("chkAsiakasnumero"), QStringLiteral("1")},
                                                                {QStringLiteral("chkTuotenumero"), QStringLiteral("1")}});
    return a;
}

void frmNumeroidenTarkistus::nayta()
{
    // Goes through the template, so an exception while the dialog is being made is reported
    // instead of reaching the menu that asked for it.
    naytaAsetusdialogi<frmNumeroidenTarkistus>("frmNumeroidenTarkistus");
}

// --- talltuot.oma -------------------------------------------------------------------------------

frmTallTuot::frmTallTuot(QWidget *parent)
    : Rekisteriasetusdialogi(QStringLiteral("frmTallTuot"), QStringLiteral("Uusien tuotteiden tallentuminen"), asetukset(),
                             parent)
{
    // The single box of this dialog; its name is also the key in asetukset() below.
    chkTallenna = lisaaValinta(QStringLiteral("chkTallenna"),
                               QStringLiteral("Tallenna uudet tuoteet automaattisesti tuotekortistoon"));
    lataa();
}

Lomakeasetukset &frmTallTuot::asetukset()
{
    // The same pattern as in frmNumeroidenTarkistus: one object for the whole run, with "1" as the
    // default.
    static Lomakeasetukset a(yrityksenTiedosto("talltuot.oma"), {{QStringLiteral("chkTallenna"), QStringLiteral("1")}});
    return a;
}

void frmTallTuot::nayta()
{
    naytaAsetusdialogi<frmTallTuot>("frmTallTuot");
}

// --- vapaanum.oma -------------------------------------------------------------------------------

frmMaaritaNumerointiVerkkokaytossa::frmMaaritaNumerointiVerkkokaytossa(QWidget *parent)
    : Rekisteriasetusdialogi(QStringLiteral("frmMaaritaNumerointiVerkkokaytossa"),
                             QStringLiteral("Määritä vapaan numeron haku tallennettaessa (esim. verkkokäytössä)"),
                             asetukset(), parent)
{
    // The labels' pointers are not kept, as their texts never change. This one is added before the
    // boxes and the note after them, which puts the question above and the warning below.
    lisaaTeksti(QStringLiteral("lblKysymys"),
                QStringLiteral("Etsitäänkö tallennuksen yhteydessä automaattisesti vapaa numero, joka ei ole käytössä "
                               "edes muilla samanaikaisilla verkkokäyttäjillä?"));
    chkEtsiLaskunnumero = lisaaValinta(QStringLiteral("chkEtsiLaskunnumero"), QStringLiteral("Etsi vapaa laskunnumero"));
    chkEtsiTilausnumero = lisaaValinta(QStringLiteral("chkEtsiTilausnumero"), QStringLiteral("Etsi vapaa tilausnumero"));
    chkEtsiLahetenumero = lisaaValinta(QStringLiteral("chkEtsiLahetenumero"), QStringLiteral("Etsi vapaa lahetenumero"));
    lisaaTeksti(QStringLiteral("lblHuom"),
                QStringLiteral("HUOM! Jos haluat käyttää laskunnumerosarjaa, joka on pienempi kuin suurin käytetty "
                               "laskunnumero, ota tästä kohdasta rasti pois!"));
    lataa();
}

Lomakeasetukset &frmMaaritaNumerointiVerkkokaytossa::asetukset()
{
    // The three searches default to "0", unlike the "1" of the number checks and of the saving of
    // products, so a company has to turn them on itself.
    static Lomakeasetukset a(yrityksenTiedosto("vapaanum.oma"), {{QStringLiteral("chkEtsiLaskunnumero"), QStringLiteral("0")},
                                                                 {QStringLiteral("chkEtsiTilausnumero"), QStringLiteral("0")},
                                                                 {QStringLiteral("chkEtsiLahetenumero"), QStringLiteral("0")}});
    return a;
}

void frmMaaritaNumerointiVerkkokaytossa::nayta()
{
    naytaAsetusdialogi<frmMaaritaNumerointiVerkkokaytossa>("frmMaaritaNumerointiVerkkokaytossa");
}

// --- tip window ---------------------------------------------------------------------------------

frmVinkkiTuoteryhma::frmVinkkiTuoteryhma(QWidget *parent)
    : QDialog(parent)
{
    // Derived straight from QDialog: with no settings there is no need for OK, Peruuta or a
    // settings object.
    setObjectName(QStringLiteral("frmVinkkiTuoteryhma"));
    setWindowTitle(QStringLiteral("Vinkki"));
    lblVinkki = new QLabel(
        QStringLiteral("Jos haluat etsiä tuoteryhmän osan perusteella, ympäröi osa tähdillä. Esimerkiksi *naisten* "
                       "löytää sekä 'punaisten' että 'naisten osasto'. Voit myös käyttää kysymysmerkkiä siten, että "
                       "sen paikalla saa olla mikä tahansa kirjain. Esimerkiksi ??aa löytää 'aaaa', 'enaa', 12aa' jne."),
        this);
    lblVinkki->setObjectName(QStringLiteral("lblVinkki"));
    lblVinkki->setWordWrap(true);
    cmdSulje = new QPushButton(QStringLiteral("Sulje"), this);
    cmdSulje->setObjectName(QStringLiteral("cmdSulje"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblVinkki);
    auto *napit = new QHBoxLayout;
    // The stretch takes the free width and pushes the button to the right edge.
    napit->addStretch();
    napit->addWidget(cmdSulje);
    layout->addLayout(napit);
    // reject is enough for closing, as nayta does not look at the result.
    connect(cmdSulje, &QPushButton::clicked, this, &QDialog::reject);
}

void frmVinkkiTuoteryhma::nayta()
{
    // A local object, gone when showModal returns. There is no trap here, so an exception goes to
    // the caller.
    frmVinkkiTuoteryhma dialogi;
    platform::forms::showModal(dialogi);
}
