/*
 * Lets the user edit heading, width and place of the product-row columns and shows the result as
 * column headers of a rowless grid. The boxes hold the working state: loading and the defaults
 * button fill them, heading and width edits redraw their column at once, and place edits wait for
 * the update button. A dragged grid edge travels the other way, into the width box. Two flags keep
 * these paths from triggering each other, m_ladattu during loading and m_gridiaPaivitetaan while
 * code resizes the grid. OK checks the places before it writes the columns and announces the
 * change.
 */
#include "invoice_print/frmMaaritaTuoterivit.h"

#include "company/product_row_columns.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

using platform::forms::named;
using platform::forms::vbDefault;
using platform::forms::vbInformation;

namespace {

const QString kModuuli = QStringLiteral("frmMaaritaTuoterivit");
constexpr int kSarakkeita = 13;
// Together with the fixed grid width of 632 this gives 632 / 15.8 = 40 grid units per centimetre.
constexpr double kPaperiaCm = 15.8;

VareZevYht2::Paikka kohta(const char *rutiini)
{
    return {0, kModuuli, QString::fromUtf8(rutiini)};
}

// The place a box holds, or 0 when it holds no whole number 1 … 13.
int paikka(const QLineEdit *laatikko)
{
    bool ok = false;
    const int p = laatikko->text().trimmed().toInt(&ok);
    return ok && p >= 1 && p <= kSarakkeita ? p : 0;
}

// A number as the general number format shows it, with the decimal comma.
QString yleinenLuku(double x)
{
    // Up to 15 significant digits without trailing zeros: 2.5 becomes "2,5" and 3.0 becomes "3".
    return QString::number(x, 'g', 15).replace(u'.', u',');
}

// Rounds to one decimal, halves away from zero, so a dragged width of 2.525 cm becomes 2.5.
double yksDes(double x)
{
    return std::round(x * 10.0) / 10.0;
}

}  // namespace

frmMaaritaTuoterivit::frmMaaritaTuoterivit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMaaritaTuoterivit"));
    setWindowTitle(QStringLiteral("Määritä tuoterivien sarakkeet paperille"));

    auto *taulu = new QGridLayout;
    taulu->addWidget(new QLabel(QStringLiteral("Kenttä"), this), 0, 0);
    taulu->addWidget(new QLabel(QStringLiteral("Tulostuva teksti"), this), 0, 1);
    taulu->addWidget(new QLabel(QStringLiteral("Lev, cm"), this), 0, 2);
    taulu->addWidget(new QLabel(QStringLiteral("Järjestys"), this), 0, 3);
    // The position in this list is the field number n. The same n indexes the four control arrays
    // and ends the keys OTSIKKO<n>, LEVEYS<n> and JÄRJESTYS<n>, so reordering the names would put
    // them beside the wrong settings.
    static const char *const kentat[kSarakkeita] = {"Tuotenumero", "Tuoteryhmä", "Nimike",    "Määrä",     "Yksikkö",
                                                    "a-hinta",     "yhteensä mk", "alennus %", "alennus mk", "veroton mk",
                                                    "alv %",       "alv mk",      "verollinen mk"};
    for (int n = 0; n < kSarakkeita; ++n) {
        taulu->addWidget(lblKentta.add(n, new QLabel(QString::fromUtf8(kentat[n]), this)), n + 1, 0);
        taulu->addWidget(txtOtsikko.add(n, new QLineEdit(this)), n + 1, 1);
        taulu->addWidget(txtLeveys.add(n, new QLineEdit(this)), n + 1, 2);
        taulu->addWidget(txtJarjestys.add(n, new QLineEdit(this)), n + 1, 3);
        txtLeveys[n]->setMaximumWidth(70);
        txtJarjestys[n]->setMaximumWidth(50);
        // Only the width and place boxes act on focus changes; a heading is taken as typed.
        txtLeveys[n]->installEventFilter(this);
        txtJarjestys[n]->installEventFilter(this);
        connect(txtOtsikko[n], &QLineEdit::textChanged, this, [this, n] { txtOtsikko_Change(n); });
        connect(txtLeveys[n], &QLineEdit::textChanged, this, [this, n] { txtLeveys_Change(n); });
        connect(txtJarjestys[n], &QLineEdit::textChanged, this, [this, n] { txtJarjestys_Change(n); });
    }

    grdMaaritaTuoterivit = named(new QTableWidget(0, kSarakkeita, this), "grdMaaritaTuoterivit");
    grdMaaritaTuoterivit->verticalHeader()->hide();
    // Qt's own minimum section size would widen narrow columns, and the example would no longer
    // match the widths: 0.3 cm is only 12 units.
    grdMaaritaTuoterivit->horizontalHeader()->setMinimumSectionSize(0);
    // asteikko() divides this width by the paper width, so changing it changes the scale of the
    // example and of dragged widths.
    grdMaaritaTuoterivit->setFixedSize(632, 60);
    connect(grdMaaritaTuoterivit->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int sarake, int, int uusi) { grdMaaritaTuoterivit_ColResize(sarake, uusi); });

    cmdPaivitaJarjestys = named(new QPushButton(QStringLiteral("Päi&vitä järjestys"), this), "cmdPaivitaJarjestys");
    // Stays hidden until txtJarjestys_Change reports an edited place.
    cmdPaivitaJarjestys->hide();
    cmdOletusarvot = named(new QPushButton(QStringLiteral("Palauta o&letusarvot"), this), "cmdOletusarvot");
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdPeruuta = named(new QPushButton(QStringLiteral("&Peruuta"), this), "cmdPeruuta");
    cmdOK->setDefault(true);

    auto *napit = new QHBoxLayout;
    napit->addWidget(cmdPaivitaJarjestys);
    napit->addWidget(cmdOletusarvot);
    napit->addStretch();
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addLayout(taulu);
    asettelu->addWidget(new QLabel(QStringLiteral("Ulkoasu paperilla:"), this));
    asettelu->addWidget(grdMaaritaTuoterivit);
    asettelu->addWidget(new QLabel(QStringLiteral("(Sarakkeiden leveyden voit säätää myös tässä hiirellä)"), this));
    asettelu->addLayout(napit);

    connect(cmdOK, &QPushButton::clicked, this, &frmMaaritaTuoterivit::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOletusarvot, &QPushButton::clicked, this, &frmMaaritaTuoterivit::cmdOletusarvot_Click);
    connect(cmdPaivitaJarjestys, &QPushButton::clicked, this, &frmMaaritaTuoterivit::cmdPaivitaJarjestys_Click);

    // Comes last because loading writes into the boxes, the labels and the grid, which must all
    // exist by then.
    Form_Load();
}

void frmMaaritaTuoterivit::run(QWidget *parent)
{
    frmMaaritaTuoterivit dlg(parent);
    platform::forms::showModal(dlg);
}

void frmMaaritaTuoterivit::Form_Load()
{
    // The boxes are already connected, so each setText during loading runs a change handler. The
    // flag makes those handlers return, and the grid is drawn once from the complete set.
    m_ladattu = false;
    platform::forms::HourGlass kello;
    VareZevYht2::trap(kohta("Form_Load"), {}, [&] {
        AsetaSaratiedotLuukkuihin();
        PaivitaEsimerkkiGridi();
        // Changes only the field captions of this dialog; the printed headings are the texts in
        // the txtOtsikko boxes.
        if (VareZevYht2::fe_Rahayksikko() == QLatin1String("euro")) {
            lblKentta[6]->setText(QStringLiteral("yhteensä euro"));
            lblKentta[8]->setText(QStringLiteral("alennus euro"));
            lblKentta[9]->setText(QStringLiteral("veroton euro"));
            lblKentta[11]->setText(QStringLiteral("alv euro"));
            lblKentta[12]->setText(QStringLiteral("verollinen euro"));
        }
    });
    // Stands outside the trapped block, so an early end of that block does not by itself leave the
    // handlers switched off.
    m_ladattu = true;
}

void frmMaaritaTuoterivit::AsetaSaratiedotLuukkuihin()
{
    VareZevYht2::trap(kohta("AsetaSaratiedotLuukkuihin"), {}, [&] {
        for (int n = 0; n < kSarakkeita; ++n) {
            txtOtsikko[n]->setText(LsPerustiedot::Saratieto(QStringLiteral("OTSIKKO%1").arg(n)).toString());
            txtLeveys[n]->setText(LsPerustiedot::Saratieto(QStringLiteral("LEVEYS%1").arg(n)).toString());
            txtJarjestys[n]->setText(LsPerustiedot::Saratieto(QStringLiteral("JÄRJESTYS%1").arg(n)).toString());
        }
    });
}

double frmMaaritaTuoterivit::asteikko() const
{
    return grdMaaritaTuoterivit->width() / kPaperiaCm;
}

// Sets the example column of field n from its boxes; a field without a valid place has none.
void frmMaaritaTuoterivit::asetaSarake(int n)
{
    const int p = paikka(txtJarjestys[n]);
    if (p == 0)
        return;
    const double leveys = VareZevYht2::fe_yleisvalEiRaha(txtLeveys[n]->text());
    // Showing, hiding and sizing a column make the header send sectionResized. Without the flag
    // grdMaaritaTuoterivit_ColResize would write the rounded grid width back into the box being
    // typed in: 2.52 cm is 100.8, drawn as 101 units, which reads back as 2.5. The former value is
    // restored at the end, so a nested call does not clear the flag too early.
    const bool aiempi = std::exchange(m_gridiaPaivitetaan, true);
    grdMaaritaTuoterivit->setHorizontalHeaderItem(p - 1, new QTableWidgetItem(txtOtsikko[n]->text()));
    if (leveys > 0) {
        grdMaaritaTuoterivit->setColumnHidden(p - 1, false);
        grdMaaritaTuoterivit->setColumnWidth(p - 1, int(std::lround(asteikko() * leveys)));
    } else {
        // A width of 0 or less hides the column but keeps its place reserved.
        grdMaaritaTuoterivit->setColumnHidden(p - 1, true);
    }
    m_gridiaPaivitetaan = aiempi;
}

void frmMaaritaTuoterivit::PaivitaEsimerkkiGridi()
{
    VareZevYht2::trap(kohta("PaivitaEsimerkkiGridi"), {}, [&] {
        for (int n = 0; n < kSarakkeita; ++n)
            asetaSarake(n);
    });
}

// True means that a place is used twice and that the user has been told. Boxes without a valid
// place are skipped here, so cmdOK_Click tests those first.
bool frmMaaritaTuoterivit::JarjestysViallinen()
{
    return VareZevYht2::trap(kohta("JarjestysViallinen"), {}, false, [&] {
        // Indexed by the place itself, hence one element more than there are columns; element 0
        // stays unused.
        bool kaytossa[kSarakkeita + 1] = {};
        for (int n = 0; n < kSarakkeita; ++n) {
            const int p = paikka(txtJarjestys[n]);
            if (p == 0)
                continue;
            // Reports the first repetition in field order and stops: places 3, 5, 3 give the
            // message for 3 at the third field.
            if (kaytossa[p]) {
                platform::forms::MsgBox(QStringLiteral("Korjaa Järjestys-kentät. Ainakin luku %1 on käytössä useammin "
                                                       "kuin kerran.")
                                            .arg(p),
                                        vbInformation);
                return true;
            }
            kaytossa[p] = true;
        }
        return false;
    });
}

void frmMaaritaTuoterivit::TallennaSaratiedot()
{
    VareZevYht2::trap(kohta("TallennaSaratiedot"), {}, [&] {
        // The list follows the field numbers, not the printed order; the place travels as one of
        // the three texts of each entry.
        QList<LsPerustiedot::Sarakemaaritys> sarakkeet;
        for (int n = 0; n < kSarakkeita; ++n)
            sarakkeet.append({txtOtsikko[n]->text(), txtLeveys[n]->text(), txtJarjestys[n]->text()});
        LsPerustiedot::kirjoitaSaratiedot(sarakkeet);
    });
}

void frmMaaritaTuoterivit::cmdOK_Click()
{
    VareZevYht2::trap(kohta("cmdOK_Click"), {}, [&] {
        // The place box being typed in is checked as if the focus left it.
        if (m_fokusJarjestys >= 0 && !txtJarjestys_LostFocus(m_fokusJarjestys))
            return;
        // Catches bad places in boxes the user has not visited, such as ones loaded from the
        // settings. After this loop and the duplicate check the thirteen fields hold each of the
        // places 1 … 13 exactly once.
        for (int n = 0; n < kSarakkeita; ++n) {
            if (paikka(txtJarjestys[n]) == 0) {
                platform::forms::MsgBox(QStringLiteral("Järjestysluvun on oltava 1 .. 13"), vbInformation);
                txtJarjestys[n]->setFocus();
                return;
            }
        }
        if (JarjestysViallinen())
            return;
        TallennaSaratiedot();
        // Follows the write, so that a listener which reads the columns again can find the new
        // values.
        LsPerustiedot::Saratiedot::ilmoittaja().ilmoitaMuutos();
        accept();
    });
    // The returns above leave only the lambda, so the pointer is reset after a refused OK as well.
    platform::forms::setMousePointer(vbDefault);
}

void frmMaaritaTuoterivit::cmdOletusarvot_Click()
{
    VareZevYht2::trap(kohta("cmdOletusarvot_Click"), {}, [&] {
        // Fills only the boxes; the settings are written when OK is accepted. The list is indexed
        // by field number and must have an entry for each of the thirteen fields.
        const QList<LsPerustiedot::Sarakemaaritys> oletukset = LsPerustiedot::oletusSaratiedot();
        for (int n = 0; n < kSarakkeita; ++n) {
            txtOtsikko[n]->setText(oletukset[n].otsikko);
            txtLeveys[n]->setText(oletukset[n].leveys);
            txtJarjestys[n]->setText(oletukset[n].jarjestys);
        }
        // Each setText above redraws its column while other fields still have their old places, so
        // columns can overwrite each other on the way. This pass draws them all from the final
        // values.
        PaivitaEsimerkkiGridi();
    });
}

void frmMaaritaTuoterivit::cmdPaivitaJarjestys_Click()
{
    VareZevYht2::trap(kohta("cmdPaivitaJarjestys_Click"), {}, [&] {
        // With a place used twice two fields would compete for one column, so the grid is left as
        // it was and the button stays visible.
        if (JarjestysViallinen())
            return;
        PaivitaEsimerkkiGridi();
        cmdPaivitaJarjestys->hide();
    });
}

void frmMaaritaTuoterivit::grdMaaritaTuoterivit_ColResize(int sarake, int leveys)
{
    // Only a drag by the user may change a width box; sizes set by loading or by asetaSarake are
    // ignored.
    if (!m_ladattu || m_gridiaPaivitetaan)
        return;
    VareZevYht2::trap(kohta("grdMaaritaTuoterivit_ColResize"), {}, [&] {
        for (int n = 0; n < kSarakkeita; ++n) {
            // Finds the field by its place, since the dragged column number says nothing about the
            // field number.
            if (paikka(txtJarjestys[n]) == sarake + 1) {
                // Dragging to 101 units gives 101 / 40 = 2.525, written as "2,5". The changed text
                // runs txtLeveys_Change, which snaps the column to 100 units; a width of 0 hides
                // it.
                txtLeveys[n]->setText(leveys <= 0 ? QStringLiteral("0") : yleinenLuku(yksDes(leveys / asteikko())));
                return;
            }
        }
    });
}

void frmMaaritaTuoterivit::txtJarjestys_Change(int)
{
    // The grid is not redrawn here, because places pass through unfinished states: typing 12 goes
    // through 1, and swapping 3 and 4 has both fields on one place for a moment.
    if (m_ladattu)
        cmdPaivitaJarjestys->show();
}

void frmMaaritaTuoterivit::txtJarjestys_GotFocus(int n)
{
    m_fokusJarjestys = n;
    // The text on entry is what txtJarjestys_LostFocus puts back when the new one is refused.
    if (m_ladattu)
        m_muistettu[n] = txtJarjestys[n]->text();
}

bool frmMaaritaTuoterivit::txtJarjestys_LostFocus(int n)
{
    m_fokusJarjestys = -1;
    if (!m_ladattu)
        return true;
    return VareZevYht2::trap(kohta("txtJarjestys_LostFocus"), {}, false, [&] {
        const QString teksti = txtJarjestys[n]->text();
        QString viesti;
        // An empty place gets its own hint, because a column is hidden by its width and needs a
        // valid place even then.
        if (teksti.trimmed().isEmpty())
            viesti = QStringLiteral("Jos haluat sarakkeen piiloon, syötä leveydeksi 0");
        else if (paikka(txtJarjestys[n]) == 0)
            viesti = QStringLiteral("Järjestysluvun on oltava 1 .. 13");
        if (viesti.isEmpty())
            return true;
        platform::forms::MsgBox(viesti, vbInformation);
        txtJarjestys[n]->setText(m_muistettu[n]);
        return false;
    });
}

void frmMaaritaTuoterivit::txtLeveys_Change(int n)
{
    if (m_ladattu)
        VareZevYht2::trap(kohta("txtLeveys_Change"), {}, [&] { asetaSarake(n); });
}

void frmMaaritaTuoterivit::txtLeveys_LostFocus(int n)
{
    if (!m_ladattu)
        return;
    VareZevYht2::trap(kohta("txtLeveys_LostFocus"), {}, [&] {
        // Shows the number the text was read as. If this alters the text, txtLeveys_Change redraws
        // the column.
        txtLeveys[n]->setText(yleinenLuku(VareZevYht2::fe_yleisvalEiRaha(txtLeveys[n]->text())));
    });
}

void frmMaaritaTuoterivit::txtOtsikko_Change(int n)
{
    if (m_ladattu)
        VareZevYht2::trap(kohta("txtOtsikko_Change"), {}, [&] { asetaSarake(n); });
}

bool frmMaaritaTuoterivit::eventFilter(QObject *kohde, QEvent *tapahtuma)
{
    if (tapahtuma->type() == QEvent::FocusIn || tapahtuma->type() == QEvent::FocusOut) {
        const auto syy = static_cast<QFocusEvent *>(tapahtuma)->reason();
        const bool sisaan = tapahtuma->type() == QEvent::FocusIn;
        // Another window (a message box) or a menu taking the focus for a while does not leave the box.
        const bool valiaikainen = syy == Qt::ActiveWindowFocusReason || syy == Qt::PopupFocusReason;
        for (int n = 0; n < kSarakkeita; ++n) {
            if (kohde == txtJarjestys[n]) {
                // Coming back from another window only marks the box as current. Remembering the
                // text again here would save a half-typed "99" as the value to return to.
                if (sisaan && valiaikainen)
                    m_fokusJarjestys = n;
                else if (sisaan)
                    txtJarjestys_GotFocus(n);
                else if (!valiaikainen && QApplication::focusWidget() != cmdPeruuta)
                    txtJarjestys_LostFocus(n);
                else if (!valiaikainen)
                    m_fokusJarjestys = -1;  // leaving for "&Peruuta" checks nothing
            } else if (kohde == txtLeveys[n] && !sisaan && !valiaikainen) {
                txtLeveys_LostFocus(n);
            }
        }
    }
    // The event is passed on, as the line edits need their focus events for the cursor and
    // selection.
    return QDialog::eventFilter(kohde, tapahtuma);
}
