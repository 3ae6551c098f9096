/*
 * Asks the user for a period and runs a customer statistic on it, and in a separate dialog stores
 * whether statistics use net or gross prices. Jaksodialogi holds what the period dialogs share:
 * the layout, the date checks, the remembered entries and the closing. A derived class supplies
 * the texts, a settings file and suorita, which does the work and answers whether the dialog may
 * close.
 */
#include "registers/customer_statistics_dialogs.h"

#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "registers/customer_statistics.h"
#include "registers/frmRajattu.h"
#include "registers/register_globals.h"
#include "registers/register_window_menus.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace platform::forms;

Jaksodialogi::Jaksodialogi(const QString &nimi, const QString &otsikko, const QString &ohje, const QString &alkuOtsikko,
                           const QString &loppuOtsikko, const QString &okTeksti, const QString &asetukset,
                           QWidget *parent)
    : QDialog(parent), m_asetukset(asetukset)
{
    // The name also goes to trap as the place of the error, so each derived dialog passes its own.
    setObjectName(nimi);
    setWindowTitle(otsikko);
    auto *a = new QGridLayout(this);
    auto *ohjeteksti = new QLabel(ohje, this);
    ohjeteksti->setWordWrap(true);
    a->addWidget(ohjeteksti, 0, 0, 1, 2);
    txtAlku = new QLineEdit(this);
    txtAlku->setObjectName(QStringLiteral("txtAlku"));
    txtLoppu = new QLineEdit(this);
    txtLoppu->setObjectName(QStringLiteral("txtLoppu"));
    a->addWidget(new QLabel(alkuOtsikko, this), 1, 0);
    a->addWidget(txtAlku, 1, 1);
    a->addWidget(new QLabel(loppuOtsikko, this), 2, 0);
    a->addWidget(txtLoppu, 2, 1);
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    cmdOK = new QPushButton(okTeksti, this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter in a date box presses this button.
    cmdOK->setDefault(true);
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    a->addLayout(napit, 3, 0, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    // Called last, when the boxes exist and have their object names. m_asetukset is already set by
    // the initialiser list, which asetustiedosto needs.
    VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
}

QString Jaksodialogi::asetustiedosto() const
{
    // Joined without a separator, so gTyoHakemisto has to end in one for the file to land in that
    // folder.
    return QmvAloitus::gTyoHakemisto + m_asetukset;
}

void Jaksodialogi::cmdOK_Click()
{
    const QString tanaan = VareZevYhteinen::fe_Tanaan();
    const QDate alku = VareZevYht2::pvmTekstista(txtAlku->text());
    // A failed check returns before suorita and before anything is saved. The dialog stays open
    // with the focus in the box to correct.
    if (!alku.isValid()) {
        MsgBox(QStringLiteral("Syötä alkupäivä esim. muodossa ") + tanaan);
        txtAlku->setFocus();
        return;
    }
    const QDate loppu = VareZevYht2::pvmTekstista(txtLoppu->text());
    if (!loppu.isValid()) {
        MsgBox(QStringLiteral("Syötä loppupäivä esim. muodossa ") + tanaan);
        txtLoppu->setFocus();
        return;
    }
    // False is also handed to trap as the answer for a failed run, so an error and a user's
    // refusal in suorita both keep the dialog open.
    const bool valmis = VareZevYht2::trap({5110, objectName(), QStringLiteral("cmdOK_Click")}, {}, false, [&] {
        HourGlass kello;
        return suorita(alku, loppu);
    });
    if (!valmis)
        return;
    // Reached only after suorita has succeeded, so a failed run does not save the entries at this
    // point.
    VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
    accept();
}

// Cancelling keeps the entries too, without the date checks: a half-typed date is saved as it
// stands.
void Jaksodialogi::cmdPeruuta_Click()
{
    VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
    reject();
}

// --- buyers into the subset ---------------------------------------------------------------------

frmAkOstaneet::frmAkOstaneet(QWidget *parent)
    : Jaksodialogi(QStringLiteral("frmAkOstaneet"), QStringLiteral("Osakortistoon ostaneet"),
                   QStringLiteral("Syötä ajanjakso, jolla ostaneet haluat siirtää rajattuun osakortistoon"),
                   QStringLiteral("Alkupäivä"), QStringLiteral("Loppupäivä"), QStringLiteral("&OK"),
                   QStringLiteral("akostane.oma"), parent)
{
}

bool frmAkOstaneet::suorita(const QDate &alku, const QDate &loppu)
{
    KoMuokkaa::OstaneetOsakortistoon(alku, loppu);
    // The subset window is refreshed only when one is loaded; this does not open it. The refresh
    // comes after the new rows are committed.
    if (frmRajattu *r = frmRajattu::ladattu())
        r->virkista();
    return true;
}

void frmAkOstaneet::nayta()
{
    // The dialog lives for this call alone; the dates carry over to the next one through the
    // settings file.
    frmAkOstaneet d;
    showModal(d);
}

// --- purchase counters recomputed ---------------------------------------------------------------

frmAkTilastoi::frmAkTilastoi(QWidget *parent)
    : Jaksodialogi(QStringLiteral("frmAkTilastoi"), QStringLiteral("Nollataan ja kumuloidaan ostot "),
                   QStringLiteral("Muodostetaan asiakaskorttiin kumulatiivinen tilasto halutulta jaksolta. Ostettu kpl "
                                  "nollataan, mutta Ostettu euroa lasketaan uudestaan."),
                   QStringLiteral("alkupäivä"), QStringLiteral("loppupäivä"), QStringLiteral("&Ok"),
                   QStringLiteral("aktilastoikumu.oma"), parent)
{
}

bool frmAkTilastoi::suorita(const QDate &alku, const QDate &loppu)
{
    {
        // The question comes with the normal pointer.
        setMousePointer(vbDefault);
        // Any answer but Yes returns before a counter is touched, and cmdOK_Click then leaves the
        // dialog open with its dates.
        if (MsgBox(QStringLiteral("Lasketaan kumulatiivinen tilasto uudestaan?"), vbYesNo | vbCritical,
                   QStringLiteral("LASKETAAN KUMU TILASTO"))
            != vbYes)
            return false;
        // cmdOK_Click set the hourglass before the question took it away, so it is put back for
        // the long run.
        setMousePointer(vbHourglass);
    }
    KoMuokkaa::KumuloiOstot(alku, loppu);
    // The open recordset may still hold the old counters, so it is read again before the views are
    // refreshed.
    if (KoAstuote::gKortistonTietueet.isOpen())
        KoAstuote::gKortistonTietueet.Requery();
    KoTiedosto::virkistaNakymat();
    return true;
}

void frmAkTilastoi::nayta()
{
    frmAkTilastoi d;
    showModal(d);
}

// --- tilatapa.oma -------------------------------------------------------------------------------

frmTilastointitapa::frmTilastointitapa(QWidget *parent)
    : Rekisteriasetusdialogi(QStringLiteral("frmTilastointitapa"), QStringLiteral("Määritä tilastointitapa"), asetukset(),
                             parent)
{
    auto *kehys = new QGroupBox(QStringLiteral("Tallennetaan asiakas- ja tuotekortistoihin"), this);
    auto *valinnat = new QVBoxLayout(kehys);
    // Both buttons have kehys as their parent, which makes Qt let only one of them be checked.
    optNetto = new QRadioButton(QStringLiteral("v&erottomin hinnoin"), kehys);
    optNetto->setObjectName(QStringLiteral("optNetto"));
    optBrutto = new QRadioButton(QStringLiteral("&verollisin hinnoin"), kehys);
    optBrutto->setObjectName(QStringLiteral("optBrutto"));
    optBrutto->setChecked(true);
    valinnat->addWidget(optNetto);
    valinnat->addWidget(optBrutto);
    m_sisalto->addWidget(kehys);
    // Comes after the buttons are made and named, because the settings are keyed by those object
    // names.
    lataa();
}

Lomakeasetukset &frmTilastointitapa::asetukset()
{
    // One object serves the whole program, built at the first call. The function is static, so the
    // constructor can pass its result to the base class before the buttons exist. The defaults
    // choose gross prices, as the constructor's setChecked does.
    static Lomakeasetukset a(yrityksenTiedosto("tilatapa.oma"), {{QStringLiteral("optNetto"), QStringLiteral("False")},
                                                                 {QStringLiteral("optBrutto"), QStringLiteral("True")}});
    return a;
}

void frmTilastointitapa::nayta()
{
    naytaAsetusdialogi<frmTilastointitapa>("frmTilastointitapa", 5110);
}
