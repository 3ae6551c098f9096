/*
 * Builds and lays out the view windows from a table of definitions, one entry per window. The
 * constructor makes the grid, the sum panels and the menus from an entry and registers the window
 * by its name; once the data control has its rows, sido() fits the grid's columns to the entry.
 * After that, column resizing, scrolling and window resizing lead to sijoitaSummat(), which puts
 * the panels back under their columns. A window deletes itself when closed, so it should be looked
 * up with ladattu() rather than kept as a plain pointer.
 */
#include "ledger/frmRsNakyma.h"

#include "foundation/numbers_money.h"
#include "company/form_init.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/grid_columns.h"
#include "platform/core/twips.h"
#include "platform/forms/DataGrid.h"
#include "report_engine/frmRuudulle.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kNakymanSummarivi = 300;  // the totals strip, twips
constexpr int kNakymanSummavali = 25;   // above it
// Upper limit of the grid panel's width in twips, applied in Form_Resize().
constexpr int kNakymanLeveys = 32768;
const char *const kRaha = "### ### ### ##0.00";

using S = frmRsNakyma::Sarake;
using P = frmRsNakyma::Paneeli;

// Built on the first call and kept until the program ends, as each window holds a reference to its
// entry. A panel's number is a position in the entry's own column list, counted from 0: pnlAvoinna
// with 5 in frmEraantyneetLaskut stands under the sixth column, Avoinna. Adding a column in the
// middle therefore means renumbering the panels after it. The strings may be empty but not null,
// since the code reads their first character.
const std::vector<frmRsNakyma::Maaritys> &maaritykset()
{
    static const std::vector<frmRsNakyma::Maaritys> m = {
        {"frmEraantyneetLaskut", "Erääntyneet laskut", "rserla", "", "erääntyneet",
         {{"Asiakas", "zAsiakkaan nimi", "", 1560}, {"As.no", "zAsiakasnumero", "", 660},
          {"Ls.no", "zLaskunnumero", "", 1035}, {"Eräpäivä", "zEräpäivä", "", 1035},
          {"Laskutettu", "zLaskutettu mk", kRaha, 1185}, {"Avoinna", "zAvoinna mk", kRaha, 1035},
          {"Ylipäiviä", "zYlipäiviä", "", 735}, {"Karhuja", "zPeritty kertaa", "", 735},
          {"Karhupvm", "zViimeisin perintäpäivä", "", 960}},
         {{"pnlLaskutettu", 4}, {"pnlAvoinna", 5}}},
        {"frmMyohassaMaksetut", "Myöhässä maksetut", "rsmyoma", "", "myöhäiset",
         {{"Asiakas", "zAsiakkaan nimi", "", 1185}, {"Asno", "zAsiakasnumero", "", 735},
          {"Ls.no", "zLaskunnumero", "", 1185}, {"Eräpäivä", "zEräpäivä", "", 810},
          {"Laskutettu", "zLaskutettu mk", kRaha, 960}, {"Maksupäivä", "zMaksupäivä", "", 960},
          {"Suoritusta", "zSuoritusta mk", kRaha, 960}, {"Ylikorkoa", "zYlikorkoa mk", kRaha, 1035},
          {"Avoinna", "zAvoinna mk", kRaha, 960}, {"Ylipv", "zYlipäiviä", "", 510}, {"Korko", "zKorko mk", kRaha, 810}},
         {{"pnlLaskutettu", 4}, {"pnlSuoritusta", 6}, {"pnlYlikorkoa", 7}, {"pnlAvoinna", 8}, {"pnlKorko", 10}}},
        {"frmMyMaAsJakso", "Myöhässä maksetut - asiakas ", "rsasmyma", "", "mymaasjakso",
         {{"Asiakas", "zAsiakkaan nimi", "", 1185}, {"Ls.no", "zLaskunnumero", "", 1035},
          {"Eräpäivä", "zEräpäivä", "", 810}, {"Laskutettu", "zLaskutettu mk", kRaha, 960},
          {"Maksupäivä", "zMaksupäivä", "", 960}, {"Suoritusta", "zSuoritusta mk", kRaha, 960},
          {"Ylikorkoa", "zYlikorkoa mk", kRaha, 1035}, {"Avoinna", "zAvoinna mk", kRaha, 960},
          {"Ylipv", "zYlipäiviä", "", 360}, {"Korko", "zKorko mk", kRaha, 810}},
         {{"pnlLaskutettu", 3}, {"pnlSuoritusta", 5}, {"pnlYlikorkoa", 6}, {"pnlAvoinna", 7}, {"pnlKorko", 9}}},
        {"frmKaikki", "Kaikki reskontratapahtumat", "rsKaikki", "levmrkai.oma", "kaikki", {}, {}, true},
        {"frmAsKaikki", "Asiakkaan reskontratapahtumat", "rsaskaik", "levmrask.oma", "as.kaikki", {}, {}, true},
        {"frmLaskunTapahtumat", "Laskun tapahtumat", "", "levmrlat.oma", "", {}, {}},
        {"frmSuoritukset", "Suoritukset", "rssujaks", "", "suoritukset",
         {{"Tos.no", "zTositenumero", "", 585}, {"Ls.no", "zLaskunnumero", "", 960},
          {"Asiakas", "zAsiakkaan nimi", "", 1035}, {"Laskutettu", "zLaskutettu mk", "### ### ##0.00", 1035},
          {"Maksupäivä", "zMaksupäivä", "", 960}, {"Maksettu", "zMaksettu mk", kRaha, 1035},
          {"Suoritusta", "zSuoritusta mk", kRaha, 1035}, {"Ylikorkoa", "zYlikorkoa mk", kRaha, 885},
          {"Kassa-alea", "zKassa-alea mk", kRaha, 960}, {"kp-tili", "zKpTili", "", 660}},
         {{"pnlMaksettu", 5}, {"pnlSuoritusta", 6}, {"pnlYlikorkoa", 7}, {"pnlKassaAlea", 8}}},
        {"frmAvoimetPerPvm", "Avoimet laskut per ", "rsavopp", "", "avoimet-per-pvm",
         {{"Asiakas", "zAsiakkaan nimi", "", 5100}, {"As.no", "zAsiakasnumero", "", 585},
          {"Ls.no", "zLaskunnumero", "", 1035}, {"Laskun pvm", "zLaskun pvm", "", 1035},
          {"Eräpäivä", "zEräpäivä", "", 960}, {"Laskutettu", "zLaskutettu mk", kRaha, 1185},
          {"Avoinna", "zAvoinna mk", kRaha, 960}, {"Maksupäivä", "zMaksupäivä", "", 1035},
          {"Maksu", "zMaksu mk", kRaha, 1185}},
         {{"pnlLaskutettu", 5}, {"pnlAvoinna", 6}}},
        {"frmLaskutetut", "Laskutetut", "laskutus", "", "", {}, {}, false, true},
    };
    return m;
}

// A QPointer turns null when its window is destroyed, so closed windows need no removal here. A
// second window of the same name replaces the first in the map, and only the newest can then be
// found.
QMap<QString, QPointer<frmRsNakyma>> &ladatut()
{
    static QMap<QString, QPointer<frmRsNakyma>> l;
    return l;
}

QString lomakkeenNimi(const frmRsNakyma::Maaritys &m) { return QString::fromLatin1(m.lomake); }

}  // namespace

const frmRsNakyma::Maaritys &frmRsNakyma::maaritys(const QString &lomake)
{
    for (const Maaritys &m : maaritykset())
        if (lomake == QLatin1String(m.lomake))
            return m;
    // Error 9 is Visual Basic's "Subscript out of range"; an unknown name is a programming error
    // and gets no default window.
    throw platform::VbError(9, QStringLiteral("Tuntematon reskontraikkuna ") + lomake);
}

frmRsNakyma::frmRsNakyma(const Maaritys &maar, QWidget *parent) : QMainWindow(parent), m(maar)
{
    const QString nimi = lomakkeenNimi(m);
    setObjectName(nimi);
    // Some titles end in a space, such as "Avoimet laskut per "; the trim drops it until the full
    // title is set.
    setWindowTitle(QString::fromUtf8(m.otsikko).trimmed());
    setAttribute(Qt::WA_DeleteOnClose);
    auto *alue = new QWidget(this);
    setCentralWidget(alue);
    SSPanel1 = new QFrame(alue);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    auto *asettelu = new QVBoxLayout(SSPanel1);
    asettelu->setContentsMargins(0, 0, 0, 0);
    grd = new platform::forms::DataGrid(SSPanel1);
    // Dropping the "frm" gives the grid its name: frmKaikki holds grdKaikki. The name also labels
    // the errors of the grid's handlers.
    grd->setObjectName(QStringLiteral("grd") + nimi.mid(3));
    asettelu->addWidget(grd);
    for (const Paneeli &p : m.paneelit) {
        auto *l = new QLabel(alue);
        l->setObjectName(QString::fromLatin1(p.nimi));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_paneelit.insert(l->objectName(), l);
    }
    // The menus have to exist before the trap below looks at them. It tests mnuTyovaihe alone and
    // then uses mnuYritys too, so the menu builder must make both or neither.
    if (m.paneelitKentittain)
        rakennaLaskutettujenValikot();
    else
        rakennaValikot();
    VareZevYht2::trap({0, nimi, QStringLiteral("Form_Load")}, {}, [&] {
        QmvGlobaalit::se_AlustaLomake(this);
        if (mnuTyovaihe && nimi != QLatin1String("frmLaskunTapahtumat")) {
            const bool avattu = !QmvAloitus::gLaskutustietokanta.isEmpty();
            mnuTyovaihe->menuAction()->setVisible(avattu);
            mnuYritys->menuAction()->setVisible(avattu);
        }
    });
    // The central widget is watched, not the window, because the layout is reckoned from the area
    // left after the menu bar.
    alue->installEventFilter(this);
    const auto sijoita = [this] { sijoitaSummat(); };
    // The panels lie outside the grid and don't move with it, so a column resize, a scroll and a
    // change in the scroll range each have to place them again.
    connect(grd->horizontalHeader(), &QHeaderView::sectionResized, this, sijoita);
    connect(grd->horizontalScrollBar(), &QScrollBar::valueChanged, this, sijoita);
    connect(grd->horizontalScrollBar(), &QScrollBar::rangeChanged, this, sijoita);
    if (m.muokattava)
        lisaaMuokkaukset();
    if (m.paneelitKentittain)
        lisaaLaskutettujenMuokkaus();
    ladatut().insert(nimi, this);
}

frmRsNakyma::~frmRsNakyma() { dat.sulje(); }

frmRsNakyma *frmRsNakyma::ladattu(const QString &lomake) { return ladatut().value(lomake).data(); }

// The grid's columns follow the fields of the recordset, not the designed order, so a designed
// column is found by its field name. If "zAvoinna mk" is the ninth field, designed column 5 of
// frmEraantyneetLaskut gives 8.
int frmRsNakyma::gridSarake(int sarake) const
{
    if (m.sarakkeet.empty())
        return sarake;
    return grd->Columns(QString::fromUtf8(m.sarakkeet.at(size_t(sarake)).kentta)).ColIndex();
}

void frmRsNakyma::sido()
{
    grd->setRecordset(dat.Recordset);
    if (m.sarakkeet.empty()) {
        // Every field: the money columns captioned in the company's currency, widths from the file.
        for (int i = 0; i < grd->ColumnCount(); ++i) {
            const QString kentta = grd->Columns(i).DataField();
            // Cuts the two letters and keeps the space before them: with the unit "EUR",
            // "Laskutettu mk" is captioned "Laskutettu EUR".
            if (kentta.endsWith(QLatin1String("mk"), Qt::CaseInsensitive))
                grd->Columns(i).setCaption(kentta.left(kentta.size() - 2) + VareZevYht2::fe_Rahayksikko());
        }
        if (*m.saraketiedosto)
            VareZevYht2::se_LueGridLeveydet(this, QmvAloitus::gTyoHakemisto + QString::fromLatin1(m.saraketiedosto));
        return;
    }
    // All columns are hidden first and the designed ones shown again, so a field added to the view
    // stays out of sight until the table names it.
    for (int i = 0; i < grd->ColumnCount(); ++i)
        grd->Columns(i).setVisible(false);
    for (int k = 0; k < int(m.sarakkeet.size()); ++k) {
        const Sarake &s = m.sarakkeet.at(size_t(k));
        auto c = grd->Columns(QString::fromUtf8(s.kentta));
        c.setVisible(true);
        c.setCaption(QString::fromUtf8(s.otsikko));
        c.setWidth(s.leveys);
        if (*s.muoto) {
            c.setNumberFormat(QString::fromUtf8(s.muoto));
            c.setAlignment(platform::forms::dbgRight);
        }
    }
    // Comes last, as the panels take their places from the widths just set.
    sijoitaSummat();
}

void frmRsNakyma::Form_Resize()
{
    VareZevYht2::trap({0, objectName(), QStringLiteral("Form_Resize")}, {}, [&] {
        const QSize alue = centralWidget()->size();
        const int korkeus = platform::twips::fromPixels(alue.height());
        // The limit is in twips, so the width is converted, capped and converted back; at 15 twips
        // to a pixel it is about 2184 pixels.
        const int leveys = platform::twips::toPixels(std::min(platform::twips::fromPixels(alue.width()), kNakymanLeveys));
        if (!onSummarivi()) {
            SSPanel1->setGeometry(0, 0, leveys, alue.height());
            return;
        }
        // An area 6000 twips high gives the grid 5675 and leaves 325 for the gap and the strip. At
        // 325 or less nothing would remain for the grid, so its last geometry is kept.
        if (korkeus > kNakymanSummarivi + kNakymanSummavali)
            SSPanel1->setGeometry(0, 0, leveys,
                                  platform::twips::toPixels(korkeus - kNakymanSummarivi - kNakymanSummavali));
        sijoitaSummat();
    });
}

void frmRsNakyma::sijoitaSummat()
{
    VareZevYht2::trap({0, objectName(), grd->objectName() + QStringLiteral("_ColResize")}, {}, [&] {
        if (m.paneelitKentittain) {
            paneelitleveys();
            return;
        }
        // The header's signals can come before any rows are bound; the field lookup in
        // gridSarake() needs columns to search.
        if (m.paneelit.empty() || grd->ColumnCount() == 0)
            return;
        // The strip begins 300 twips above the bottom and its panels are 275 high, which leaves 25
        // free below them.
        const int yla = centralWidget()->height() - platform::twips::toPixels(kNakymanSummarivi);
        const int korkeus = platform::twips::toPixels(kNakymanSummarivi - kNakymanSummavali);
        for (const Paneeli &p : m.paneelit)
            VareZevYhteinen::sijoitaSarakkeenAlle(*grd, gridSarake(p.sarake), paneeli(QString::fromLatin1(p.nimi)), yla,
                                                  korkeus);
    });
}

QString frmRsNakyma::nykyinenKentta(const QString &kentta)
{
    if (!dat.Recordset.isOpen() || grd->Row() < 0 || grd->Row() >= grd->RowCount())
        return QString();
    // Field values come from the recordset's current record, so the recordset is first moved to
    // the grid's row. The check above also turns away the new-row line, which has no record.
    grd->rowSource()->setCurrentRow(grd->Row());
    return dat.Recordset.Fields[kentta].Value().toString();
}

bool frmRsNakyma::etsiRivi(const QString &kentta, const QString &arvo, int sarake)
{
    const int c = grd->Columns(kentta).ColIndex();
    for (int rivi = 0; rivi < grd->RowCount(); ++rivi) {
        // The match is against the trimmed text as the grid shows it, so the value must be given
        // in that form and without outer spaces. The first match wins.
        if (grd->Text(rivi, c).trimmed() != arvo)
            continue;
        grd->setRow(rivi);
        if (sarake >= 0)
            grd->setCol(sarake);
        return true;
    }
    return false;
}

bool frmRsNakyma::eventFilter(QObject *watched, QEvent *event)
{
    // Only reacts to the event and passes it on, so the widget still handles its own resize.
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

void frmRsNakyma::closeEvent(QCloseEvent *event)
{
    // The widths are saved before the data under the grid is closed. Saving has a trap of its own,
    // separate from the closing that follows.
    if (*m.saraketiedosto)
        VareZevYht2::trap({0, objectName(), QStringLiteral("Form_Unload")}, {}, [&] {
            VareZevYht2::se_TallennaGridLeveydet(this, QmvAloitus::gTyoHakemisto + QString::fromLatin1(m.saraketiedosto));
        });
    dat.sulje();
    QMainWindow::closeEvent(event);
}
