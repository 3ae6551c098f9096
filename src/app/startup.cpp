/*
 * Takes the process from its command line to an open window or an immediate exit. kaynnista makes
 * the application object and the lock, and enters the event loop only when Main answers true and
 * the program has not been ended meanwhile. Main settles the question of a running copy before it
 * touches session state, then fills the globals and branches to Pikakaynnistys or to the company
 * list behind the splash window. The steps hand data on mostly through globals such as the data
 * root, the company folder and the invoicing database, so the order of the assignments matters.
 * AsiakasyritystenHakemisto runs later and reloads the list for another folder.
 */
#include "app/startup.h"
#include "documents/counters/stock_change_log.h"

#include "app/application_setup.h"
#include "app/frame_services.h"
#include "company/company_settings.h"
#include "app/default_sql_reports.h"
#include "app/frmMDI.h"
#include "app/frmYritykset.h"
#include "foundation/session_globals.h"
#include "app/leave_hook.h"
#include "company/menu_rights.h"
#include "app/program_end.h"
#include "app/schema_upgrades.h"
#include "app/single_instance.h"
#include "app/startup_password.h"
#include "foundation/installation_settings.h"
#include "foundation/internal_mode.h"
#include "app/time_stamps.h"
#include "app/work_phases.h"
#include "company/register_paths.h"
#include "company/restore_swap.h"
#include "foundation/data_root.h"
#include "foundation/environment_checks.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/settings_files.h"
#include "app/leave_program.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/printers.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QThread>
#include <QVBoxLayout>

namespace QmvAloitus {

namespace {

const QString kModuuli = QStringLiteral("QmvAloitus");

// Adds the slash only when it is missing, so "/data" and "/data/" both give "/data/" and repeated
// use does no harm. An empty text becomes "/", so callers test for an empty path first where that
// matters.
QString kenoviivalla(QString polku)
{
    if (!polku.endsWith(QLatin1Char('/')))
        polku += QLatin1Char('/');
    return polku;
}

// "*"-separated field n (1-based) of a text; a missing field is empty.
QString kentta(const QString &teksti, int n)
{
    // QString::section counts from 0, hence n - 1. From "firma/lasku.qas*tuotekortisto" field 1 is
    // the path and field 2 the phase word; without a "*" field 1 is the whole text and field 2 is
    // empty.
    return teksti.section(QLatin1Char('*'), n - 1, n - 1);
}

// Answers the activation request of a second copy. Hidden windows are left hidden, and showNormal
// is there because a minimised window has to be restored before raising it helps.
void tuoEteen()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            w->showNormal();
            w->raise();
            w->activateWindow();
        }
    }
}

}  // namespace

bool ratkaiseAiempiKopio(Ajolukko &lukko)
{
    using namespace platform::forms;
    // With an empty lock name no locking is tried and start-up simply goes on. Otherwise getting
    // the lock means that this is the first copy and there is nothing to ask.
    if (lukko.nimi().isEmpty() || lukko.lukitse())
        return true;
    const int vastaus = MsgBox(QStringLiteral("Velmor Laskutus on jo käynnissä\n"
                                              "Siirrytäänkö siihen?\n"
                                              "\n"
                                              "Kyllä = siirrytään aiempaan, sammutetaan tämä\n"
                                              "Ei = sammutetaan aiempi/aiemmat, jatketaan tällä\n"
                                              "Peruuta = sammutetaan tämä\n"),
                               vbYesNoCancel + vbQuestion,
                               QStringLiteral("VELMOR LASKUTUS ON JO KÄYNNISSÄ. SIIRRYTÄÄNKÖ SIIHEN? "));
    if (vastaus == vbYes) {
        if (lukko.pyydaAktivointi())
            return false;
        lukko.lukitse();  // nobody answered: this copy goes on
        return true;
    }
    // The lock is tried up to 20 times with a pause of 100 ms after each failure, so the wait is
    // about two seconds at most. Start-up goes on afterwards whether or not the lock was obtained.
    if (vastaus == vbNo) {
        lukko.pyydaLopetus();
        // The earlier copy ends through its leave routine; take the lock when it is gone.
        for (int i = 0; i < 20 && !lukko.lukitse(); ++i)
            QThread::msleep(100);
        return true;
    }
    // Reached by Cancel: this copy ends and the earlier one is left as it was.
    return false;
}

QString komentorivinTietokanta(const QString &juuri, const QString &suhteellinen)
{
    if (suhteellinen.isEmpty())
        return QString();
    // canonicalFilePath resolves links and ".." and gives an empty text for a path that does not
    // exist, so one call covers both the missing file and the real location.
    const QString juuriAito = QFileInfo(juuri).canonicalFilePath();
    const QString polku = kenoviivalla(juuri) + suhteellinen;
    const QString aito = QFileInfo(polku).canonicalFilePath();
    // The slash after the root is part of the comparison: with the root "/data" a file in "/data2"
    // would otherwise pass as a match. "../x.qas" resolves to "/x.qas" and is refused.
    if (juuriAito.isEmpty() || aito.isEmpty() || !aito.startsWith(kenoviivalla(juuriAito)))
        return QString();
    // The path returned is the cleaned one, not the resolved one, so it still begins with the data
    // root as the rest of the program writes it.
    return QDir::cleanPath(polku);
}

void AsetaVersio()
{
    // __DATE__ has English month names, hence the C locale, and pads a one-digit day with a second
    // space, which simplified removes: "Mar  5 2024" gives "5.3.2024". It is the day this source
    // was compiled, so rebuilding other sources alone does not change it.
    const QDate paiva = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    gVersio = paiva.isValid() ? paiva.toString(QStringLiteral("d.M.yyyy")) : QString();
    // The first five characters of "hh:mm:ss" leave hours and minutes.
    VareZevYht2::gVersioKlo = QString::fromLatin1(__TIME__).left(5);
    gVaihtoKaynnissa = false;
    gVarmuusTarjottava = false;
    gTyoVaiheValikot = false;
    gPeruutettu = false;
}

bool Main(const QString &komentorivi, Ajolukko &lukko)
{
    // Stays false through each early return in the block below, so a refused copy, a refused
    // password or an unknown database ends the process without the event loop.
    bool jatketaan = false;
    asennaKehys();
    VareZevYht2::trap({2101, kModuuli, QStringLiteral("Main")}, {}, [&] {
        gQDProjekti = QStringLiteral("QA");
        VareZevYht2::gJuurenPolku = kenoviivalla(VareZevYht2::fe_apppath());
        VareZevYht2::se_TarkistaAsennuspolku();
        if (!ratkaiseAiempiKopio(lukko))
            return;
        // Connected only after the question of the running copy is settled, so a copy that is
        // about to give way does not react to these requests.
        QObject::connect(&lukko, &Ajolukko::aktivointiPyydetty, &lukko, &tuoEteen);
        QObject::connect(&lukko, &Ajolukko::lopetusPyydetty, &lukko, &lopetaYhteisesti);

        VareZevYht2::gDebugTila = VareZevYht2::fe_OnkoDebugTila();
        VareZevYht2::gTilapaisHakemisto = kenoviivalla(VareZevYhteinen::fe_TempHakemisto());
        for (const char *nimi : {"trividb.tmp", "trividb2.tmp"}) {
            const QString polku = VareZevYht2::gTilapaisHakemisto + QString::fromLatin1(nimi);
            if (QFileInfo::exists(polku))
                QFile::remove(polku);
        }
        gSalausAvain = asennusasetus(Salasana_asetus::Salausavain);
        gTaydetOikeudet = true;
        gTilastotNakyvat = true;
        // Has to come before the splash window, which shows gVersio.
        AsetaVersio();

        if (!SaaKaynnistaa())
            return;
        VareZevYht2::se_AikaleimaKysyTyontekijamaaritys();
        KytkeSisainenTila();

        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The fixed conversion rate, in markkas for one euro: 100 markkas divided by it is about
        // 16.82 euros.
        gEuroKerroin = 5.94573;
        platform::forms::setAppTitle(QStringLiteral("VELMOR LASKUTUS"));
        printer::setApplicationTitle(QStringLiteral("VELMOR LASKUTUS"));
        // The save dialog opens in the proposed folder with the job's file name filled in.
        printer::setPdfSettings({QString(), [](const QString &ehdotus) {
                                     // The dialog is made anew for each save, so printing to PDF
                                     // does not depend on the company list and its shared dialog
                                     // being loaded.
                                     platform::forms::CommonDialog dlg;
                                     return VareZevYhteinen::fe_TallennaNimella(&dlg, u'?' + ehdotus,
                                                                                QStringLiteral("Tallenna PDF"),
                                                                                QStringLiteral("PDF"),
                                                                                QStringLiteral("pdf"));
                                 }});
        LsTiedosto::asennaLopetus();

        VareZevYht2::gJuurenPolku = kenoviivalla(VareZevYht2::fe_apppath());
        gOhjeTiedosto = VareZevYht2::gJuurenPolku + QStringLiteral("qasohje.hlp");
        gVarmuusTarjottava = false;

        // The wait cursor is taken off first, since this branch may show a message or open a work
        // phase.
        if (!komentorivi.isEmpty()) {
            QApplication::restoreOverrideCursor();
            const QString tietokanta = komentorivinTietokanta(VareZevYht2::gJuurenPolku, kentta(komentorivi, 1));
            if (tietokanta.isEmpty()) {
                platform::forms::MsgBox(QStringLiteral("Tietokantaa ei löydy tietojen juurihakemistosta: ") +
                                            kentta(komentorivi, 1),
                                        platform::forms::vbExclamation);
                return;
            }
            Pikakaynnistys(tietokanta, kentta(komentorivi, 2));
            // The main window decides: when the quick start returned early, or the phase word
            // started nothing and no frmMDI is loaded, the program ends here.
            jatketaan = frmMDI::loaded();
            return;
        }

        {
            // The splash window lives only in this block, so it disappears after the list has been
            // shown and not before.
            frmAloitus aloitus;
            aloitus.lblVersioPvm->setText(gVersio);
            aloitus.show();
            // The event loop is not running yet, so the window has to be painted by hand before
            // the loading of the list occupies the thread.
            aloitus.repaint();
            QApplication::processEvents();
            frmYritykset *luettelo = frmYritykset::lataa();
            if (luettelo)
                luettelo->setWindowTitle(QStringLiteral("VELMOR LASKUTUS - Yritysluettelo"));
            QApplication::restoreOverrideCursor();
            frmYritykset::nayta();
        }
        // The list may be gone again by now; then there is no window to wait for and the program
        // ends.
        jatketaan = frmYritykset::ladattu() != nullptr;
    });
    // An early return or a trapped error can leave the wait cursor on. Override cursors are
    // stacked, so they are removed until none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    return jatketaan;
}

// Opens one company without the list. The company folder is set first, an interrupted restore is
// dealt with next, and only then are the registers and the invoicing database brought up to date
// and the phase started.
void Pikakaynnistys(const QString &tietokanta, const QString &vaihesana)
{
    VareZevYht2::trap({2103, kModuuli, QStringLiteral("Pikakaynnistys")}, {}, [&] {
        // The company folder is simply the folder of the database: "/data/firma/lasku.qas" gives
        // "/data/firma/". The settings files read and written below are found through it.
        gTyoHakemisto = kenoviivalla(VareZevYht2::fe_PolunHakemisto(tietokanta));
        // A restore cut short is finished or undone before anything of the company is opened.
        if (!palautusvaihto::tarkistaKeskenjaanyt(gTyoHakemisto,
                                                  VareZevYht2::fe_LueIni(gTyoHakemisto + QStringLiteral("perus.oma"), QString(),
                                                                         QStringLiteral("NIMI"))))
            return;
        // Sets the stored printing date to today, as the program would otherwise go on with the
        // date left in the file.
        VareZevYht2::se_IniKirjoita(gTyoHakemisto + QStringLiteral("tulpvm.oma"), QString(),
                                    QStringLiteral("txtTulostuspaiva"),
                                    QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
        AlustaSQLkysely1();
        KoMuokkaa::LisaaKentatAsiakaskortistoihin();
        KoMuokkaa::LisaaIndeksiTuotekortistoihin();
        gYrityksenNimi = VareZevYht2::fe_LueIni(gTyoHakemisto + QStringLiteral("perus.oma"), QString(),
                                                QStringLiteral("NIMI"));
        VareZevYht2::se_Aikaleima(gYrityksenNimi, gTyoHakemisto, QStringLiteral("alkoi"));
        gTyoVaiheValikot = true;
        // Set before the header fields, the stock change log and the currency unit below; those
        // calls take no database path.
        gLaskutustietokanta = tietokanta;
        KoMuokkaa::LisaaKentatOtsikoihin();
        Varastonmuutosloki::vml_AlustaVarastonmuutosloki();
        gRahayksikko = LsPerustiedot::Perustieto(QStringLiteral("RAHAYKSIKKÖ"));

        // The words are compared exactly, case included. An unknown word, or one whose right is
        // denied, starts no phase and shows no message here. The word with "ö" needs
        // QStringLiteral, because QLatin1String would read its UTF-8 bytes as separate characters
        // and never match.
        if (vaihesana == QLatin1String("asiakaskortisto"))
            KaynnistaAsiakaskortisto(kortistonPolku(QStringLiteral("ASIAKKAAT")), false);
        else if (vaihesana == QLatin1String("tuotekortisto"))
            KaynnistaTuotekortisto(kortistonPolku(QStringLiteral("TUOTTEET")), false);
        else if (vaihesana == QLatin1String("pikakortisto") && oikeusSallii(QStringLiteral("pk")))
            KaynnistaPikakortistoTasta();
        else if (vaihesana == QStringLiteral("laskunsyöttö"))
            KaynnistaLaskunSyotto(gLaskutustietokanta);
        else if (vaihesana == QLatin1String("myyntireskontra") && oikeusSallii(QStringLiteral("rs")))
            KaynnistaReskontra(gLaskutustietokanta);
    });
}

// The user picks a file, but only its folder is used. The folder is stored in toinhake.oma, which
// here serves just to preset the dialog the next time.
void AsiakasyritystenHakemisto()
{
    const QString juuri = kenoviivalla(VareZevYht2::fe_apppath());
    const QString muisti = juuri + QStringLiteral("toinhake.oma");
    QString aiempi;
    if (QFileInfo::exists(muisti))
        aiempi = VareZevYht2::fe_LueRivi(muisti);
    const QString ohjelma = QFileInfo(QCoreApplication::applicationFilePath()).fileName();

    platform::forms::CommonDialog omaDialogi;
    frmYritykset *luettelo = frmYritykset::ladattu();
    // The shared dialog of the list is used while the list is loaded, otherwise the local one,
    // which is declared first so that the pointer stays valid to the end.
    platform::forms::CommonDialog *dlg = luettelo ? luettelo->CommonDialog1 : &omaDialogi;
    dlg->DialogTitle = QStringLiteral("Haetaan asiakasyritykset hakemistosta");
    // Proposes the program's own file name, in the remembered folder when there is one, so that
    // the dialog starts with a name filled in.
    dlg->FileName = aiempi.isEmpty() ? ohjelma : kenoviivalla(aiempi) + ohjelma;
    dlg->Filter = QStringLiteral("*|*");
    dlg->Flags = platform::forms::cdlOFNHideReadOnly;
    dlg->InitDir = juuri;
    dlg->CancelError = false;
    // Cancelling leaves the remembered folder, the global and the loaded list as they were.
    if (!dlg->ShowOpen())
        return;
    const QString kansio = VareZevYht2::fe_PolunHakemisto(dlg->FileName);
    if (kansio.isEmpty())
        return;
    VareZevYht2::se_KirjoitaTiedosto(muisti, kenoviivalla(kansio));
    // The order matters: the dialog may belong to the list, so the folder has been copied out of
    // it before the unloading. The global is set before nayta, because loading the window builds
    // the list.
    frmYritykset::pura();
    gAsiakasyritystenHakemisto = kenoviivalla(kansio);
    frmYritykset::nayta();
}

int kaynnista(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmor-laskutus"));
    alustaSovellus(app);
    Ajolukko lukko;
    // Arguments are joined with single spaces, so an unquoted path with a space in it becomes one
    // text again before it is split at "*".
    const QString komentorivi = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    setOhjelmaKaynnissa(true);
    // The second test covers a program ended during Main: a quit requested before exec has no
    // effect in Qt, so the loop must not be entered then. Both cases give exit code 0.
    const int tulos = !Main(komentorivi, lukko) || ohjelmaLopetettu() ? 0 : app.exec();
    setOhjelmaKaynnissa(false);
    return tulos;
}

}  // namespace QmvAloitus

// Reads gDebugTila for the title, so Main sets that global first. The version label is left empty
// for the caller to fill.
frmAloitus::frmAloitus(QWidget *parent) : QDialog(parent, Qt::SplashScreen)
{
    setObjectName(QStringLiteral("frmAloitus"));
    setWindowTitle(QStringLiteral("VELMOR LASKUTUS"));
    if (VareZevYht2::gDebugTila)
        setWindowTitle(windowTitle() + QStringLiteral(" (vianetsintätila)"));
    lblOtsikko = new QLabel(QStringLiteral("VELMOR LASKUTUS"), this);
    lblOtsikko->setObjectName(QStringLiteral("lblOtsikko"));
    QFont f = lblOtsikko->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    lblOtsikko->setFont(f);
    lblYmparisto = new QLabel(QStringLiteral("Linux-ympäristöön"), this);
    lblYmparisto->setObjectName(QStringLiteral("lblYmparisto"));
    lblVersioPvm = new QLabel(this);
    lblVersioPvm->setObjectName(QStringLiteral("lblVersioPvm"));
    auto *asettelu = new QVBoxLayout(this);
    // The order of this list is the order from top to bottom. The labels are children of the
    // dialog and are deleted with it.
    for (QLabel *l : {lblOtsikko, lblYmparisto, lblVersioPvm}) {
        l->setAlignment(Qt::AlignCenter);
        asettelu->addWidget(l);
    }
    setContentsMargins(24, 24, 24, 24);
}
