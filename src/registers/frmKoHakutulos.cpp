/*
 * Shows the recordset of a search in a read-only grid and offers its rows for choosing, printing,
 * the clipboard and export. nayta() is the way in: it reuses the registered window or builds one,
 * stores the search's callbacks, binds the rows and brings the frame up. Choosing a row moves the
 * grid's row source and leaves the rest to RsYleiset::SiirryHakutulokseen(). The cancel commands
 * hide the window for reuse, while sulje() gives it up for good. Commands that run through the
 * rows work on a clone of datHakutulos, so the row chosen in the grid stays put.
 */
#include "registers/frmKoHakutulos.h"

#include "company/form_init.h"
#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/grid_columns.h"
#include "documents/search/search_source.h"
#include "platform/core/VbError.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "registers/register_import_commands.h"
#include "registers/search_results.h"
#include "report_engine/clipboard_output.h"
#include "report_engine/print_start.h"
#include "report_engine/report_engine.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using platform::forms::DataGrid;
namespace forms = platform::forms;

// The window that nayta() reuses. As a QPointer it turns null when the window is destroyed by its
// parent, so ladattu() can't return a dangling pointer.
QPointer<frmKoHakutulos> frmKoHakutulos::s_instance;

namespace {

const QString kHakutulosLomake = QStringLiteral("frmKoHakutulos");

// The object name is the action's fixed identity; the text is just what the user sees and may
// change.
QAction *hakutuloksenToiminto(QMenu *valikko, const char *nimi, const QString &teksti)
{
    QAction *a = valikko->addAction(teksti);
    a->setObjectName(QString::fromLatin1(nimi));
    return a;
}

}  // namespace

frmKoHakutulos::frmKoHakutulos(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(kHakutulosLomake);
    setWindowTitle(QStringLiteral("Hakutulos"));
    auto *alue = new QWidget(this);
    auto *pysty = new QVBoxLayout(alue);
    pysty->setContentsMargins(0, 0, 0, 0);
    auto *napit = new QHBoxLayout;
    cmdValitse = new QPushButton(QStringLiteral("&Valitse"), alue);
    cmdValitse->setObjectName(QStringLiteral("cmdValitse"));
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), alue);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    napit->addWidget(cmdValitse);
    napit->addWidget(cmdPeruuta);
    napit->addStretch();
    pysty->addLayout(napit);
    SSPanel1 = new QFrame(alue);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    auto *paneeli = new QVBoxLayout(SSPanel1);
    paneeli->setContentsMargins(0, 0, 0, 0);
    grdHakutulos = new DataGrid(SSPanel1);
    grdHakutulos->setObjectName(QStringLiteral("grdHakutulos"));
    // Whole rows are selected and editing is off, because a double-click here means choosing the
    // row, not changing a cell.
    grdHakutulos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHakutulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    paneeli->addWidget(grdHakutulos);
    pysty->addWidget(SSPanel1, 1);
    setCentralWidget(alue);

    QMenuBar *rivi = menuBar();
    mnuTiedosto = rivi->addMenu(QStringLiteral("&Tiedosto"));
    mnuTiedosto->setObjectName(QStringLiteral("mnuTiedosto"));
    mnuValitse = hakutuloksenToiminto(mnuTiedosto, "mnuValitse", QStringLiteral("&Valitse"));
    mnuTallennaDOSmuotoon = hakutuloksenToiminto(mnuTiedosto, "mnuTallennaDOSmuotoon", QStringLiteral("&DOS-muotoon..."));
    mnuPeruuta = hakutuloksenToiminto(mnuTiedosto, "mnuPeruuta", QStringLiteral("&Sulje"));
    mnuTulostaValikko = rivi->addMenu(QStringLiteral("&Tulosta"));
    mnuTulostaValikko->setObjectName(QStringLiteral("mnuTulosta"));
    mnuPaperille = hakutuloksenToiminto(mnuTulostaValikko, "mnuPaperille", QStringLiteral("&Paperille (listamuodossa)"));
    mnuRivitN = hakutuloksenToiminto(mnuTulostaValikko, "mnuRivitN", QStringLiteral("Rivit &vierekkäin, Kentät allekkain (N)"));
    mnuRiviPaperille =
        hakutuloksenToiminto(mnuTulostaValikko, "mnuRiviPaperille", QStringLiteral("&Yksi rivi paperille (Kentät allekkain, A4)"));
    mnuKaikkiRivitPaperille =
        hakutuloksenToiminto(mnuTulostaValikko, "mnuKaikkiRivitPaperille", QStringLiteral("&Kaikki rivit paperille (A4 per rivi)"));
    mnuLeikepoydalle = hakutuloksenToiminto(mnuTulostaValikko, "mnuLeikepoydalle", QStringLiteral("&Leikepöydälle listamuodossa"));
    mnuLeikepoydalleN = hakutuloksenToiminto(mnuTulostaValikko, "mnuLeikepoydalleN", QStringLiteral("Leikepöydälle korttimuodossa"));

    // The button, the menu command and the double-click share one handler, so a row is chosen the
    // same way from each.
    connect(cmdValitse, &QPushButton::clicked, this, [this] { valittu(); });
    connect(mnuValitse, &QAction::triggered, this, [this] { valittu(); });
    connect(grdHakutulos, &QAbstractItemView::doubleClicked, this, [this] { valittu(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    connect(mnuPeruuta, &QAction::triggered, this, [this] { mnuPeruuta_Click(); });
    // Run from the event loop after the menu has closed, as the register windows' commands are.
    connect(mnuTallennaDOSmuotoon, &QAction::triggered, this, [] {
        // Queued on qApp rather than on the window, so that the command still runs if the window
        // is deleted before the event loop gets to it.
        QMetaObject::invokeMethod(
            qApp, [] { KoTiedosto::TallennaDOSkortistoksi(QStringLiteral("hakutulos")); }, Qt::QueuedConnection);
    });
    connect(mnuPaperille, &QAction::triggered, this, [this] { mnuPaperille_Click(); });
    connect(mnuRivitN, &QAction::triggered, this, [this] { mnuRivitN_Click(); });
    connect(mnuRiviPaperille, &QAction::triggered, this, [this] { mnuRiviPaperille_Click(); });
    connect(mnuKaikkiRivitPaperille, &QAction::triggered, this, [this] { mnuKaikkiRivitPaperille_Click(); });
    connect(mnuLeikepoydalle, &QAction::triggered, this, [this] { mnuLeikepoydalle_Click(); });
    connect(mnuLeikepoydalleN, &QAction::triggered, this, [this] { mnuLeikepoydalleN_Click(); });
    QmvGlobaalit::se_AlustaLomake(this);
    // The constructor registers the window itself; nayta() therefore needs nothing more than new,
    // and a window built later takes the place of an earlier one.
    s_instance = this;
}

frmKoHakutulos::~frmKoHakutulos()
{
    // After sulje() a new window may be registered before the old one is really deleted; the old
    // one must not clear the new one's registration.
    if (s_instance == this)
        s_instance = nullptr;
}

frmKoHakutulos *frmKoHakutulos::ladattu()
{
    return s_instance.data();
}

// Inside the main window the visible frame is the QMdiSubWindow around this widget. Showing,
// hiding and deleting go through it, since hiding just the content would leave an empty frame
// behind.
QWidget *frmKoHakutulos::kehys()
{
    if (auto *k = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return k;
    return this;
}

void frmKoHakutulos::nayta(const platform::dao::Recordset &tulos, const Hakutulos::Valinta &valinta)
{
    frmKoHakutulos *w = ladattu();
    if (!w)
        w = new frmKoHakutulos;
    // Replaces the callbacks of the former search; a reused window must not call the cancel
    // function of a search that is over.
    w->m_valinta = valinta;
    w->sido(tulos);
    // kehys() returning the window itself means that it has no MDI frame yet. It is then handed to
    // the main window as a child; with no main window it is shown on its own.
    if (w->kehys() == w && Kehys::paaikkuna())
        Kehys::naytaLapsi(w);
    w->kehys()->show();
    w->show();
    // The first row is made current so that "Valitse" or a print command works at once, without a
    // click in the grid.
    w->grdHakutulos->setRow(0);
    w->grdHakutulos->setFocus();
}

void frmKoHakutulos::sido(const platform::dao::Recordset &tulos)
{
    datHakutulos = tulos;
    // The export is offered for customer and product searches and hidden for the others. The
    // target is read from a global, so gHakukohde has to be set before nayta() is called.
    mnuTallennaDOSmuotoon->setVisible(LsLaskunSyotto::gHakukohde == QLatin1String("asiakas")
                                      || LsLaskunSyotto::gHakukohde == QLatin1String("tuote"));
    // Binding comes first: the captions and widths below apply to the columns that it brings.
    grdHakutulos->setRecordset(datHakutulos);
    for (int i = 0; i < grdHakutulos->ColumnCount(); ++i)
        grdHakutulos->Columns(i).setCaption(
            Hakutulos::rahaOtsikko(grdHakutulos->Columns(i).Caption(), QmvAloitus::gRahayksikko));
    const QString tiedosto = Hakutulos::asettelutiedosto(LsLaskunSyotto::gHakukohde);
    // The widths come after the binding for the same reason. A target without a layout file, or a
    // file that doesn't exist yet, leaves the grid's own widths.
    if (!tiedosto.isEmpty() && QFile::exists(QmvAloitus::gTyoHakemisto + tiedosto))
        VareZevYht2::se_LueGridLeveydet(this, QmvAloitus::gTyoHakemisto + tiedosto);
}

void frmKoHakutulos::sulje()
{
    frmKoHakutulos *w = ladattu();
    if (!w)
        return;
    // Cleared before the deletion is due, so that a nayta() called meanwhile builds a new window
    // instead of filling one about to vanish. Deleting the frame deletes the window inside it as
    // its child.
    s_instance = nullptr;
    // The window may be closing from its own button: deleted once the event has run.
    QWidget *k = w->kehys();
    k->hide();
    k->deleteLater();
}

void frmKoHakutulos::valittu()
{
    try {
        // The grid's row is copied to its row source before the move, which is given no row as an
        // argument. A database layer error raised on the way is shown as a request to choose a row
        // first, with the error text in brackets.
        if (grdHakutulos->Row() >= 0 && grdHakutulos->rowSource())
            grdHakutulos->rowSource()->setCurrentRow(grdHakutulos->Row());
        RsYleiset::SiirryHakutulokseen();
    } catch (const platform::VbError &e) {
        forms::MsgBox(QStringLiteral("Valitse ensin rivi\n(") + e.description() + u')');
    }
}

void frmKoHakutulos::cmdPeruuta_Click()
{
    // A copy: what the search asked for may bind the window anew.
    if (const std::function<void()> peruuta = m_valinta.peruuta)
        peruuta();
    // Hidden, not deleted, so the next nayta() can reuse the window. Should the callback call
    // sulje(), the deletion is still only pending here and kehys() remains valid.
    kehys()->hide();
}

// Hides the window without running the search's cancel callback; that belongs to the "Peruuta"
// button.
void frmKoHakutulos::mnuPeruuta_Click()
{
    kehys()->hide();
}

// Prints the row on which the given cursor stands, with the window title as its heading; the
// caller sees to it that there is a current row. It has its own trap, so an error is reported
// under this name also when it is called from the printing of all the rows.
void frmKoHakutulos::fpaperille(const platform::dao::Recordset &rivi)
{
    VareZevYht2::trap({0, kHakutulosLomake, QStringLiteral("fpaperille")}, {}, [&] {
        forms::HourGlass kello;
        Hakutulos::korttiPaperille(rivi, windowTitle());
    });
}

void frmKoHakutulos::mnuPaperille_Click()
{
    VareZevYht2::trap({0, kHakutulosLomake, QStringLiteral("mnuPaperille_Click")}, {}, [&] {
        // The clone has its own position: printing can run to the end of the rows without moving
        // the cursor behind the grid.
        platform::dao::Recordset kopio = datHakutulos.Clone();
        VareZevYht2::se_RsPaperilleOletuksin(kopio, windowTitle(), QString(), QString(), QString(), QString(), QString(),
                                             QString(), 8, QString());
    });
}

void frmKoHakutulos::mnuRivitN_Click()
{
    VareZevYht2::trap({0, kHakutulosLomake, QStringLiteral("mnuRivitN_Click")}, {}, [&] {
        const QString vastaus = forms::InputBox(QStringLiteral("Montako riviä paperille"), QString(), QStringLiteral("4"));
        bool ok = false;
        // An empty answer, text such as "abc", zero or a negative number ends the command quietly.
        // The suggested "4" gives n = 4, four rows side by side.
        const int n = vastaus.trimmed().toInt(&ok);
        if (!ok || n <= 0)
            return;
        // Asked after the number is known to be usable, so that no printing is started for a
        // refused answer.
        if (!VareZevYht2::fe_AloitaTulostus())
            return;
        platform::dao::Recordset kopio = datHakutulos.Clone();
        Hakutulos::rivitVierekkain(kopio, n);
    });
}

void frmKoHakutulos::mnuRiviPaperille_Click()
{
    // Here the window's own cursor is used instead of a clone, since its current row is the one to
    // print. Nothing happens with a closed or empty result, or when the cursor stands outside the
    // rows.
    if (datHakutulos.isOpen() && !datHakutulos.Eof() && !datHakutulos.Bof())
        fpaperille(datHakutulos);
}

void frmKoHakutulos::mnuKaikkiRivitPaperille_Click()
{
    VareZevYht2::trap({0, kHakutulosLomake, QStringLiteral("mnuKaikkiRivitPaperille_Click")}, {}, [&] {
        // Asked first because the paper use follows the size of the result: 200 rows mean 200
        // separate cards.
        if (forms::MsgBox(QStringLiteral("Tulostetaan kaikki rivit paperille, yksi rivi per A4"), forms::vbYesNo,
                          QStringLiteral("KORTTEINA PAPERILLE"))
            != forms::vbYes)
            return;
        platform::dao::Recordset kopio = datHakutulos.Clone();
        // Starts from the first row whatever row is chosen in the grid. Each step hands the clone
        // over at its current row, and fpaperille() must leave it there, or rows would be skipped.
        for (kopio.MoveFirst(); !kopio.Eof(); kopio.MoveNext())
            fpaperille(kopio);
    });
}

void frmKoHakutulos::mnuLeikepoydalle_Click()
{
    VareZevYht2::trap({0, kHakutulosLomake, QStringLiteral("mnuLeikepoydalle_Click")}, {}, [&] {
        // Copying reads through the rows, so a clone is given here too and the choice in the grid
        // is kept.
        platform::dao::Recordset kopio = datHakutulos.Clone();
        VareZevYht2::se_RsLeikepoydalle(kopio);
    });
}

void frmKoHakutulos::mnuLeikepoydalleN_Click()
{
    VareZevYht2::trap({0, kHakutulosLomake, QStringLiteral("mnuLeikepoydalleN_Click")}, {}, [&] {
        // The same rows as in the list form, but laid out as cards; the clone again spares the
        // window's cursor.
        platform::dao::Recordset kopio = datHakutulos.Clone();
        VareZevYht2::se_RsLeikepoydalleKortteina(kopio);
    });
}
