/*
 * Lists the invoicing databases of the current company and starts the work done on the selected
 * one: opening, backup, bulk deletion and repair, as well as the wizard for a new database. At
 * most one window is current, held in a guarded pointer; loading fills it once, and a changed list
 * is shown by discarding the window and building a new one. Commands pass their choice on through
 * session globals, which are set before the next dialog or function is called. Closing by the user
 * ends the program, while closing from code goes through pura() and does not.
 */
#include "app/start/frmVuodet.h"
#include "documents/counters/stock_change_log.h"
#include "ui_frmVuodet.h"

#include "app/start/frmAvaaVuosi.h"
#include "company/frmPerustiedot.h"
#include "app/backup/diskette_restore.h"
#include "app/backup/frmVarmuusYhteinen.h"
#include "app/start/frmYritykset.h"
#include "foundation/session_globals.h"
#include "app/maintenance/ledger_repair.h"
#include "foundation/notepad_opener.h"
#include "company/ledger_globals.h"
#include "report_engine/whole_text_file.h"
#include "app/help/help_menu.h"
#include "app/maintenance/schema_upgrades.h"
#include "app/session/time_stamps.h"
#include "app/frame/wizard_step.h"
#include "app/frame/work_phases.h"
#include "app/start/frmVanhPois.h"
#include "app/frame/leave_program.h"
#include "foundation/error_reporter.h"
#include "foundation/screen_appearance.h"
#include "platform/core/VbError.h"
#include "platform/core/twips.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/geometry.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace {

using VareZevYht2::trap;

const QString kModuuli = QStringLiteral("frmVuodet");

// Shown once per load when a database holds a date text that cannot be converted; it names the
// regional setting to check and the command that finds the faulty invoice headers.
const QString kPaivamaaramuoto = QStringLiteral("Tarkista, että maa-asetukset ovat suomalaiset ja ")
                                 + QStringLiteral("että päivämäärämuoto on p.k.vvvv (d.m.yyyy). ")
                                 + QStringLiteral("Lisäksi aja Yritysluettelo-ikkunasta toiminto ")
                                 + QStringLiteral("Tiedosto|Korjaa|Etsi virheellinen päivämäärä laskuotsikoista.");

// Shows a step of the new-database wizard modally with the company's caption; false when cancelled.
bool naytaVelhonVaihe(VelhoVaihe &vaihe)
{
    vaihe.setWindowTitle(QStringLiteral("VELMOR LASKUTUS - ") + QmvAloitus::gYrityksenNimi);
    platform::forms::showModal(vaihe);
    return !QmvAloitus::gPeruutettu;
}

// The text goes into the error report as the routine name, so a report from the load shows which
// step failed, for example "Form_Load, paikka = 8".
QString lataus(int paikka)
{
    return QStringLiteral("Form_Load, paikka = ") + QString::number(paikka);
}

}  // namespace

// --- loading and unloading ------------------------------------------------------------------

QPointer<frmVuodet> &frmVuodet::instanssi()
{
    // A QPointer becomes null by itself when the window is deleted, so callers can test it without
    // the risk of a dangling pointer.
    static QPointer<frmVuodet> ikkuna;
    return ikkuna;
}

frmVuodet *frmVuodet::lataa()
{
    QmvAloitus::asennaLuetteloikkunat();
    if (!instanssi()) {
        auto *ikkuna = new frmVuodet();
        // Registered before Form_Load, so that a call to lataa() or ladattu() during the load
        // finds this window and does not create a second one.
        instanssi() = ikkuna;
        ikkuna->Form_Load();
    }
    return instanssi().data();
}

frmVuodet *frmVuodet::ladattu()
{
    return instanssi().data();
}

void frmVuodet::pura()
{
    frmVuodet *ikkuna = instanssi().data();
    if (!ikkuna)
        return;
    // Cleared first, so that lataa() can build a new window while this one is still waiting for
    // deletion. The flag below must be set before close(), or closeEvent would end the program.
    instanssi() = nullptr;
    ikkuna->m_puretaanKoodista = true;
    ikkuna->hide();
    ikkuna->close();
    // Deletion is deferred because pura() is called from this window's own menu handlers, which
    // are still running at this point.
    ikkuna->deleteLater();
}

frmVuodet *frmVuodet::nayta()
{
    frmVuodet *ikkuna = lataa();
    ikkuna->show();
    return ikkuna;
}

frmVuodet::frmVuodet(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::frmVuodet>())
{
    ui->setupUi(this);
    SSPanel1 = ui->SSPanel1;
    grdVuodet = ui->grdVuodet;
    cmdAvaa = ui->cmdAvaa;
    cmdUusi = ui->cmdUusi;
    cmdTauko = ui->cmdTauko;
    menubar = ui->menubar;
    mnuTiedosto = ui->mnuTiedosto;
    mnuYritys = ui->mnuYritys;
    mnuTiedostoTeeVarmuus = ui->mnuTiedostoTeeVarmuus;
    mnuTiedostoPalautaVarmuus = ui->mnuTiedostoPalautaVarmuus;
    mnuKorjaaTietokanta = ui->mnuKorjaaTietokanta;
    mnuPoistaMontaVanhaaLaskua = ui->mnuPoistaMontaVanhaaLaskua;
    mnuTiedostoLopeta = ui->mnuTiedostoLopeta;
    mnuYritysVaihdaYritys = ui->mnuYritysVaihdaYritys;
    setObjectName(QStringLiteral("frmVuodet"));
    CommonDialog1 = new platform::forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
    mnuOhje = QmvAloitus::lisaaOhjevalikko(menubar, this);

    m_rivit = std::make_shared<tietokantaluettelo::Tietokantarivit>();
    grdVuodet->verticalHeader()->hide();
    grdVuodet->setWordWrap(false);
    grdVuodet->setAllowUpdate(true);
    // The filter follows the size of the central area, not that of the whole window, because the
    // panel and buttons are placed within that area below the menu bar.
    centralWidget()->installEventFilter(this);

    connect(cmdAvaa, &QPushButton::clicked, this, &frmVuodet::cmdAvaa_Click);
    connect(cmdUusi, &QPushButton::clicked, this, &frmVuodet::cmdUusi_Click);
    connect(cmdTauko, &QPushButton::clicked, this, &frmVuodet::cmdTauko_Click);
    kytkeValikot();
}

frmVuodet::~frmVuodet()
{
    // After pura() a successor may already be registered; the comparison keeps this destructor
    // from clearing it.
    if (instanssi().data() == this)
        instanssi() = nullptr;
}

void frmVuodet::kytkeValikot()
{
    connect(mnuTiedostoTeeVarmuus, &QAction::triggered, this, &frmVuodet::mnuTiedostoTeeVarmuus_Click);
    connect(mnuYritysVaihdaYritys, &QAction::triggered, this, &frmVuodet::mnuYritysVaihdaYritys_Click);
    connect(mnuTiedostoLopeta, &QAction::triggered, this, &frmVuodet::mnuTiedostoLopeta_Click);
    connect(mnuTiedostoPalautaVarmuus, &QAction::triggered, this, &frmVuodet::mnuTiedostoPalautaVarmuus_Click);
    connect(mnuPoistaMontaVanhaaLaskua, &QAction::triggered, this, &frmVuodet::mnuPoistaMontaVanhaaLaskua_Click);
    connect(mnuKorjaaTietokanta, &QAction::triggered, this, &frmVuodet::mnuKorjaaTietokanta_Click);
}

void frmVuodet::Form_Load()
{
    // The number is raised as the load goes on and copied into p.routine, so that trap reports the
    // step that was under way. The numbers are labels and need not rise in order.
    int paikka = 1;
    trap({0, kModuuli, lataus(paikka)}, {}, [&](VareZevYht2::Paikka &p) {
        setWindowTitle(QStringLiteral("VELMOR LASKUTUS - ") + QmvAloitus::gYrityksenNimi);
        VareZevYht2::se_OtsikkoonVersio(this);
        platform::forms::setMousePointer(platform::forms::vbHourglass);
        platform::forms::setAppTitle(QStringLiteral("VELMOR LASKUTUS - ") + QmvAloitus::gYrityksenNimi);

        p.routine = lataus(paikka = 2);
        const QStringList polut = tietokantaluettelo::laskutustietokannat(QmvAloitus::gTyoHakemisto);

        QList<tietokantaluettelo::Tietokanta> rivit;
        bool paivamaaravirhe = false;
        for (const QString &polku : polut) {
            p.routine = lataus(paikka = 8);
            // A database that cannot be read is listed with empty dates; the others are listed all the same.
            VareZevYht2::clearErr();
            // Each file is read within a trap of its own. When the read fails, the row given here,
            // the path with empty dates, takes its place and the loop goes on.
            rivit.append(trap({0, kModuuli, lataus(8), polku}, {platform::err::TypeMismatch},
                              tietokantaluettelo::Tietokanta{polku, {}, {}},
                              [&] { return tietokantaluettelo::lueTietokanta(polku); }));
            // Err() was cleared before this read, so the number belongs to this file. The flag
            // collects the cases so that one message follows the loop, however many files have
            // such dates.
            if (VareZevYht2::Err().number == platform::err::TypeMismatch)
                paivamaaravirhe = true;
        }
        if (paivamaaravirhe)
            platform::forms::MsgBox(kPaivamaaramuoto, platform::forms::vbExclamation);

        p.routine = lataus(paikka = 5);
        // The order is settled before the row source is made, because the source takes its own
        // list and makes the first row current.
        tietokantaluettelo::uusinEnsin(rivit);
        m_rivit = std::make_shared<tietokantaluettelo::Tietokantarivit>(rivit);
        grdVuodet->setRowSource(m_rivit);
        grdVuodet->Columns(0).setWidth(7000);
        grdVuodet->Columns(1).setWidth(1500);
        grdVuodet->Columns(2).setWidth(1500);
        if (rivit.isEmpty()) {
            p.routine = lataus(paikka = 6);
            // With no database there is nothing to open; the button for a new one stays. Nothing
            // shows the button again, since a changed list is loaded into a new window.
            cmdAvaa->hide();
        }
        p.routine = lataus(paikka = 14);
        QmvGlobaalit::AsetaGridinVaritJaFontit(this);
        // Each column at least as wide as its heading and its dates in the font just set.
        const QAbstractItemView *nakyma = grdVuodet;
        for (int i = 0; i < 3; ++i) {
            const int tarve = qMax(grdVuodet->horizontalHeader()->sectionSizeHint(i), nakyma->sizeHintForColumn(i));
            if (grdVuodet->columnWidth(i) < tarve)
                grdVuodet->setColumnWidth(i, tarve);
        }
        // Has to come after the loop above, as it adds up the final column widths.
        levennaSarakkeille();
        platform::forms::setMousePointer(platform::forms::vbDefault);
    });
    // Repeated outside the trap, because an error above skips the first reset and would leave the
    // hourglass on.
    platform::forms::setMousePointer(platform::forms::vbDefault);
}

// The window wide enough to show every column whole beside the scroll bar, as far as the screen
// allows; a wider window stays as it is.
void frmVuodet::levennaSarakkeille()
{
    int sarakkeet = 0;
    for (int i = 0; i < grdVuodet->ColumnCount(); ++i)
        sarakkeet += grdVuodet->isColumnHidden(i) ? 0 : grdVuodet->columnWidth(i);
    const QMargins paneeli = SSPanel1->contentsMargins() + SSPanel1->layout()->contentsMargins();
    const int tarve = sarakkeet + 2 * grdVuodet->frameWidth() +
                      grdVuodet->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grdVuodet) +
                      paneeli.left() + paneeli.right() + platform::twips::toPixels(300);
    int leveys = qMax(width(), tarve);
    // The limit is the screen width or the present width, whichever is larger, so the window is
    // never made narrower. At width 800 with 1000 needed on a screen of 900, it becomes 900; a
    // window already 1000 wide that needs 700 stays at 1000.
    if (const QScreen *naytto = screen())
        leveys = qMin(leveys, qMax(width(), naytto->availableGeometry().width()));
    if (leveys != width())
        resize(leveys, height());
}

// --- the list ---------------------------------------------------------------------------------

const QList<tietokantaluettelo::Tietokanta> &frmVuodet::rivit() const
{
    // The reference points into the current row source and is valid only while m_rivit holds that
    // source.
    return m_rivit->rivit();
}

QString frmVuodet::valittuTietokanta() const
{
    // A row outside the list gives an empty path, which the open, delete and repair commands take
    // as nothing to do. The path comes from the row source, where an edit of its cell is also
    // stored.
    const int rivi = grdVuodet->Row();
    return rivi >= 0 && rivi < m_rivit->rowCount() ? m_rivit->rivit().at(rivi).polku : QString();
}

// --- commands ---------------------------------------------------------------------------------

void frmVuodet::cmdAvaa_Click()
{
    trap({0, kModuuli, QStringLiteral("cmdAvaa_Click")}, {}, [&] {
        const QString tietokanta = valittuTietokanta();
        if (tietokanta.isEmpty())
            return;
        QmvAloitus::gTyoVaiheValikot = true;
        // Set before the upgrade and the dialog, neither of which is given the path as an
        // argument; the dialog starts its phase on this global.
        QmvAloitus::gLaskutustietokanta = tietokanta;
        // A database whose upgrade failed is not opened (the user has been told).
        if (!KoMuokkaa::LisaaKentatOtsikoihin())
            return;
        Varastonmuutosloki::vml_AlustaVarastonmuutosloki();
        frmAvaaVuosi vaihe(this);
        platform::forms::showModal(vaihe);
    });
}

void frmVuodet::cmdUusi_Click()
{
    trap({0, kModuuli, QStringLiteral("cmdUusi_Click")}, {}, [&] {
        using namespace QmvAloitus;
        // The wizard runs three modal steps in a row: basic choices, company settings and the
        // customer step. Cancelling one of them returns at once with this window still visible.
        gTyoVaiheValikot = false;
        gTyoVaihe = QStringLiteral("pe");
        frmVelhoPerus perus(this);
        if (!naytaVelhonVaihe(perus))
            return;
        // The dialog's OK leaves gPeruutettu as it is.
        gPeruutettu = false;
        frmPerustiedot perustiedot(this);
        platform::forms::showModal(perustiedot);
        if (gPeruutettu)
            return;
        gTyoVaihe = QStringLiteral("ak");
        frmVelhoAsiakas asiakas(this);
        // This step reports a cancellation through gPeruutettu as the first one does, and
        // naytaVelhonVaihe turns it into false.
        if (!naytaVelhonVaihe(asiakas))
            return;
        // The window is hidden only after the last step was accepted, and it is not discarded, so
        // it remains the registered instance.
        hide();
        Varastonmuutosloki::vml_AlustaVarastonmuutosloki();
        KaynnistaAsiakaskortistoVelhosta();
    });
}

void frmVuodet::cmdTauko_Click()
{
    VareZevYht2::se_Tauko();
}

void frmVuodet::mnuTiedostoTeeVarmuus_Click()
{
    trap({0, kModuuli, QStringLiteral("mnuTiedostoTeeVarmuus_Click")}, {}, [&] {
        QmvAloitus::gValittuTietokanta = valittuTietokanta();
        frmVarmuusYhteinen varmuus(this);
        platform::forms::showModal(varmuus);
    });
}

void frmVuodet::mnuTiedostoPalautaVarmuus_Click()
{
    // The list shows what was restored: the window is loaded afresh.
    if (QmvAloitus::PalautaVarmuuskopio() && ladattu()) {
        pura();
        nayta();
    }
}

void frmVuodet::mnuPoistaMontaVanhaaLaskua_Click()
{
    // Kept outside the trap so that the reload comes after it: the dialog has this window as its
    // parent and must be gone before pura() discards the window.
    bool luettavaUudelleen = false;
    trap({0, kModuuli, QStringLiteral("mnuPoistaMontaVanhaaLaskua_Click")}, {}, [&] {
        const QString tietokanta = valittuTietokanta();
        if (tietokanta.isEmpty())
            return;
        QmvAloitus::gLaskutustietokanta = tietokanta;
        frmVanhPois poisto(this);
        platform::forms::showModal(poisto);
        luettavaUudelleen = poisto.databaseListChanged();
    });
    // The list shows the database's new state: the window is loaded afresh.
    if (luettavaUudelleen) {
        pura();
        nayta();
    }
}

void frmVuodet::mnuKorjaaTietokanta_Click()
{
    trap({4011, kModuuli, QStringLiteral("mnuKorjaaTietoKanta")}, {}, [&] {
        using namespace platform::forms;
        const QString tietokanta = valittuTietokanta();
        if (tietokanta.isEmpty())
            return;
        if (MsgBox(QStringLiteral("Korjataanko tietokanta ") + tietokanta + QStringLiteral(" ?"), vbQuestion + vbYesNo,
                   QStringLiteral("KORJATAAN TIETOKANTA (puuttuvat arvot)"))
            != vbYes)
            return;
        // Both globals are pointed at the same file before the report path is asked for and the
        // repair begins.
        QmvAloitus::gLaskutustietokanta = tietokanta;
        RsYleiset::gReskontranTietokanta = tietokanta;
        const QString raportti = tietokantakorjaus::reskontrakorjauksenRaportti();
        tietokantakorjaus::Reskontrakorjaus korjaus;
        {
            // The inner block ends the hourglass before a message box or the notepad is shown.
            HourGlass odota;
            korjaus = tietokantakorjaus::KorjaaReskontra(tietokanta);
        }
        if (korjaus.korjauksia == 0) {
            // Removes a report left at this path by an earlier run, so that it cannot be taken for
            // the result of this one.
            QFile::remove(raportti);
            MsgBox(QStringLiteral("Virheitä ei löytynyt."));
            return;
        }
        // Written once the repair is stored: a failed repair leaves no report of changes never made.
        VareZevYht2::KokonainenTekstitiedosto tiedosto(raportti);
        for (const QString &rivi : std::as_const(korjaus.raportti))
            tiedosto.kirjoitaRivi(rivi);
        // Closed before the notepad is opened on the same path, so that the notepad finds the
        // finished text.
        tiedosto.sulje();
        VareZevVemu::se_AvaaMuistioon(raportti);
    });
}

void frmVuodet::mnuYritysVaihdaYritys_Click()
{
    trap({0, kModuuli, QStringLiteral("mnuYritysVaihdaYritys_Click")}, {}, [&] {
        // Stamped first, while the globals still name the company being left.
        VareZevYht2::se_Aikaleima(QmvAloitus::gYrityksenNimi, QmvAloitus::gTyoHakemisto, QStringLiteral("päättyi"));
        // The list is loaded before this window is discarded: if loading it raises an error, trap
        // ends the command here and the user still has this window. The pointer is also needed
        // below to spare the list from being closed.
        frmYritykset *luettelo = frmYritykset::lataa();
        pura();
        // Every other window goes, the last opened first.
        const QWidgetList ikkunat = QApplication::topLevelWidgets();
        for (auto it = ikkunat.crbegin(); it != ikkunat.crend(); ++it) {
            QWidget *w = *it;
            if (w != luettelo && w != this && w->isVisible())
                w->close();
        }
        platform::forms::DoEvents();
        luettelo->show();
    });
}

void frmVuodet::mnuTiedostoLopeta_Click()
{
    LsTiedosto::Lopeta();
}

// --- events -------------------------------------------------------------------------------------

void frmVuodet::closeEvent(QCloseEvent *event)
{
    event->accept();
    // pura() sets the flag before it closes the window, so a change of company or a reload stops
    // here. Any other close, such as the title bar button, goes on to end the program.
    if (m_puretaanKoodista)
        return;
    LsTiedosto::Lopeta();
}

bool frmVuodet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        Form_Resize();
    // The event is passed on, so the central widget still handles its own resize.
    return QMainWindow::eventFilter(watched, event);
}

void frmVuodet::Form_Resize()
{
    trap({0, kModuuli, QStringLiteral("Form_Resize")}, {}, [&] {
        const QWidget *alue = centralWidget();
        const int leveys = platform::forms::widthTwips(alue);
        const int korkeus = platform::forms::heightTwips(alue);
        // Below these sizes the subtractions that follow would give a panel with no width or
        // height, so the old layout is left as it is.
        if (leveys <= 300 || korkeus <= 1000)
            return;
        // Margins are 150 at each side and 200 at the top, and the panel width is capped at 32468,
        // which is 32768 less the margins. In an area 9300 by 6000 the panel is 9000 by 5000 and
        // ends at 5200; the buttons then start at 5350, leaving a gap of 150.
        platform::forms::moveTwips(SSPanel1, 150, 200, leveys > 32768 ? 32468 : leveys - 300, korkeus - 1000);
        for (QPushButton *painike : {cmdAvaa, cmdUusi, cmdTauko})
            platform::forms::setTopTwips(painike, korkeus - 650);
    });
}
