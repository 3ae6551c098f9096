/*
 * Shows one row of the open register as a card, with a caption and a box for each column, and lets
 * the user step through the rows, add, change, delete and dial. The boxes are built once from the
 * fields of the shared dynaset, then laid out again as the window changes size. Two flags,
 * m_lisataan and m_muokataan, tell that typed text is waiting, and while either is set the boxes
 * are not refilled. Saving checks the boxes, stores them, clears the flags and shows the row
 * again. A loaded row view rereads after a move, save or delete, since both windows share the
 * current row.
 */
#include "registers/frmSelaustila.h"

#include "ui_frmSelaustila.h"

#include "company/form_init.h"
#include "company/frame.h"
#include "registers/card_number_check.h"
#include "registers/einvoice_choice.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/shell_routines.h"
#include "foundation/xml_lines.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/geometry.h"
#include "registers/column_captions.h"
#include "registers/frmRivitila.h"
#include "registers/register_globals.h"
#include "registers/register_rows.h"
#include "registers/register_tools.h"
#include "registers/register_window_menus.h"
#include "report_engine/grid_helpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>

using namespace platform::forms;

namespace {

// Returned by reference, so a move made here moves the current row for the row view too.
platform::dao::Recordset &kortinRivit()
{
    return KoAstuote::gKortistonTietueet;
}

bool asiakasrekisteri()
{
    return KoAstuote::gKortistonLaji == QLatin1String("asiakas");
}

bool kortillaRivi()
{
    const platform::dao::Recordset &rs = kortinRivit();
    return rs.isOpen() && !rs.Eof() && !rs.Bof();
}

constexpr int kRivinVali = 400;    // twips from a box to the next
constexpr int kMuistionVali = 1200;
constexpr int kMuistionKorkeus = 1110;
constexpr int kSarakkeidenVali = 430;

// Blanks off both ends (line ends stay: an empty line is a line).
QString ilmanValilyonteja(const QString &teksti)
{
    // Only the space character is cut. A text of nothing but spaces gives an empty string, as both
    // ends meet.
    int alku = 0;
    int loppu = int(teksti.size());
    while (alku < loppu && teksti.at(alku) == u' ')
        ++alku;
    while (loppu > alku && teksti.at(loppu - 1) == u' ')
        --loppu;
    return teksti.mid(alku, loppu - alku);
}

// Line k of a pasted text: cut at its carriage return, without tabs, trimmed.
QStringList liitettavatRivit(const QString &leike)
{
    QStringList rivit;
    // The added line feed closes the last line, so a text without one still yields it. An empty
    // clipboard gives one empty line, and a text that ends in a line feed gives an empty line
    // last.
    QString loput = leike + u'\n';
    while (!loput.isEmpty()) {
        const int loppu = loput.indexOf(u'\n');
        if (loppu < 0)
            break;
        QString rivi = loput.left(loppu);
        if (const int cr = rivi.indexOf(u'\r'); cr >= 0)
            rivi.truncate(cr);
        rivit << ilmanValilyonteja(rivi.remove(u'\t'));
        // Example: "A\r\n\r\nB" gives "A", then leaves "\r\nB\n". The leading carriage return
        // goes, the line feed now at position 0 gives an empty line, and "B" comes third. Empty
        // lines have to survive, because cmdLiita_Click picks the column by line number.
        loput = ilmanValilyonteja(loput.mid(loppu + 1));
        if (loput.startsWith(u'\r'))
            loput.remove(0, 1);
    }
    return rivit;
}

}  // namespace

frmSelaustila::frmSelaustila(QWidget *parent)
    : QMainWindow(parent), Label1(QStringLiteral("Label1")), Text1(QStringLiteral("Text1")), Text2(QStringLiteral("Text2")),
      ui(std::make_unique<Ui::frmSelaustila>())
{
    ui->setupUi(this);
    setMenuBar(ui->menuBar);
    setCentralWidget(ui->alue);
    // Closing destroys the window, so other code should ask ladattu() each time and not keep the
    // pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    datKortisto = ui->datKortisto;
    cmdEnsimmainen = ui->cmdEnsimmainen;
    cmdEdellinen = ui->cmdEdellinen;
    cmdSeuraava = ui->cmdSeuraava;
    cmdViimeinen = ui->cmdViimeinen;
    cmdLisaa = ui->cmdLisaa;
    cmdPaivita = ui->cmdPaivita;
    cmdPeruuta = ui->cmdPeruuta;
    cmdPoista = ui->cmdPoista;
    cmdSoita = ui->cmdSoita;
    cmdLiita = ui->cmdLiita;
    cmdLisaaLiittaenLeikep = ui->cmdLisaaLiittaenLeikep;
    m_kortti = ui->kortti;
    // The arrays made in the initializer list are replaced here by those found on the card, so
    // m_kortti must be set first. Index 0 of each comes from the design, and teeLaatikot adds the
    // rest.
    Label1 = ControlArray<QLabel>::find(m_kortti, QStringLiteral("Label1"));
    Text1 = ControlArray<QLineEdit>::find(m_kortti, QStringLiteral("Text1"));
    Text2 = ControlArray<QPlainTextEdit>::find(m_kortti, QStringLiteral("Text2"));

    // Wraps a button's method so that it runs inside trap under its own name. The name is kept as
    // a bare pointer, so pass only string literals, which outlive the connection.
    const auto kasittelija = [this](const char *nimi, void (frmSelaustila::*tee)()) {
        return [this, nimi, tee] {
            VareZevYht2::trap({5140, QStringLiteral("frmSelaustila"), QString::fromLatin1(nimi)}, {}, [&] { (this->*tee)(); });
        };
    };
    connect(cmdLisaa, &QPushButton::clicked, this, kasittelija("cmdLisaa_Click", &frmSelaustila::cmdLisaa_Click));
    connect(cmdPaivita, &QPushButton::clicked, this, kasittelija("cmdPaivita_Click", &frmSelaustila::cmdPaivita_Click));
    connect(cmdPeruuta, &QPushButton::clicked, this, kasittelija("cmdPeruuta_Click", &frmSelaustila::cmdPeruuta_Click));
    connect(cmdPoista, &QPushButton::clicked, this, kasittelija("cmdPoista_Click", &frmSelaustila::cmdPoista_Click));
    connect(cmdSoita, &QPushButton::clicked, this, kasittelija("cmdSoita_Click", &frmSelaustila::cmdSoita_Click));
    connect(cmdLiita, &QPushButton::clicked, this, kasittelija("cmdLiita_Click", &frmSelaustila::cmdLiita_Click));
    connect(cmdLisaaLiittaenLeikep, &QPushButton::clicked, this,
            kasittelija("cmdLisaaLiittaenLeikep_Click", &frmSelaustila::cmdLisaaLiittaenLeikep_Click));
    connect(cmdEnsimmainen, &QToolButton::clicked, this, [this] { siirry([](platform::dao::Recordset &rs) { rs.MoveFirst(); }); });
    connect(cmdEdellinen, &QToolButton::clicked, this, [this] {
        siirry([](platform::dao::Recordset &rs) {
            rs.MovePrevious();
            if (rs.Bof())
                rs.MoveFirst();
        });
    });
    connect(cmdSeuraava, &QToolButton::clicked, this, [this] {
        siirry([](platform::dao::Recordset &rs) {
            rs.MoveNext();
            if (rs.Eof())
                rs.MoveLast();
        });
    });
    connect(cmdViimeinen, &QToolButton::clicked, this, [this] { siirry([](platform::dao::Recordset &rs) { rs.MoveLast(); }); });

    QmvGlobaalit::se_AlustaLomake(this);
    KoTiedosto::lisaaSelaustilanValikot(*this);
    // The order matters: teeLaatikot sets m_sarakkeet, and naytaNykyinen fills just that many
    // boxes.
    VareZevYht2::trap({5141, QStringLiteral("frmSelaustila"), QStringLiteral("Form_Load")}, {}, [&] {
        datKortisto->setText(KoAstuote::gKortistoSana + QStringLiteral("kortisto"));
        teeLaatikot();
        selaus();
        naytaNykyinen();
    });
}

frmSelaustila::~frmSelaustila() = default;

frmSelaustila *frmSelaustila::ladattu()
{
    // The cast gives nullptr when no such child window is loaded.
    return qobject_cast<frmSelaustila *>(Kehys::paaikkunanLapsi(QStringLiteral("frmSelaustila")));
}

// Decides for column i whether Text2 or Text1 is the box in use. The answer comes from the live
// dynaset, so i must be a valid field position and the dynaset must still have the columns that
// teeLaatikot saw.
bool frmSelaustila::onMuistio(int i) const
{
    return kortinRivit().Fields[i].Type() == platform::dao::dbMemo;
}

// Label and one-line box of every column, and a memo box of each MEMO column; the box that fits
// the column's type is shown. A one-line column's memo box would never show, so it is not made
// (the design's Text2(0) stays, hidden unless column 0 is MEMO).
void frmSelaustila::teeLaatikot()
{
    platform::dao::Recordset &rs = kortinRivit();
    // With a closed dynaset the count is 0, and the loops over the columns then do nothing.
    m_sarakkeet = rs.isOpen() ? rs.Fields.Count() : 0;
    const auto kuuntele = [this](QWidget *w) { w->installEventFilter(this); };
    kuuntele(Text1[0]);
    kuuntele(Text2[0]);
    for (int i = 0; i < m_sarakkeet; ++i) {
        if (i > 0) {
            auto *nimi = Label1.add(i, new QLabel(m_kortti));
            nimi->setGeometry(Label1[0]->geometry());
            auto *rivi = Text1.add(i, new QLineEdit(m_kortti));
            rivi->setGeometry(Text1[0]->geometry());
            kuuntele(rivi);
            if (onMuistio(i)) {
                auto *muistio = Text2.add(i, new QPlainTextEdit(m_kortti));
                muistio->setGeometry(Text2[0]->geometry());
                kuuntele(muistio);
            }
        }
        const QString kentta = rs.Fields[i].Name();
        const QString otsikko = KoTiedosto::sarakkeenOtsikko(i, kentta);
        // An empty caption hides the column, but its box is still made, filled and saved like the
        // others. The list is appended to, so its positions match the columns only while this
        // method runs once per window.
        m_piilossa << otsikko.isEmpty();
        Label1[i]->setToolTip(KoTiedosto::sarakkeenVihje(kentta));
        Text1[i]->setToolTip(KoTiedosto::sarakkeenVihje(kentta));
        Label1[i]->setText(otsikko);
        Text1[i]->setProperty("DataField", kentta);
        Label1[i]->setVisible(!m_piilossa.at(i));
        Text1[i]->setVisible(!m_piilossa.at(i) && !onMuistio(i));
        if (Text2.exists(i))
            Text2[i]->setVisible(!m_piilossa.at(i) && onMuistio(i));
        // The text is turned into the field's own form when the user leaves the box or presses
        // Enter. It is set only if it differs, since setText also moves the cursor and clears the
        // undo history.
        if (kentta == QLatin1String("eLaskuVaiSuoramaksu")) {
            connect(Text1[i], &QLineEdit::editingFinished, this, [this, i] {
                VareZevYht2::trap({5142, QStringLiteral("frmSelaustila"), QStringLiteral("Text1_LostFocus")}, {}, [&] {
                    const QString arvo = FinvoiceYhteiset::finv_MuunnaElaskuSuoramaksuKentanTiedoksi(Text1[i]->text());
                    if (arvo != Text1[i]->text())
                        Text1[i]->setText(arvo);
                });
            });
        }
    }
    if (m_sarakkeet == 0) {
        Text1[0]->hide();
        Text2[0]->hide();
    }
    asettele();
}

void frmSelaustila::asettele()
{
    // The height runs from the first box down to the bottom of the visible area, in twips.
    if (m_sarakkeet > 0)
        asettele(heightTwips(ui->kortinAlue->viewport()) - topTwips(Text1[0]));
}

// The card's columns wrap within the window's width: each column as tall as the height gives (the
// slots of 400 twips, a memo taking three), taller when that many columns would not fit side by
// side; what does not fit the height then scrolls down, never off to the right.
void frmSelaustila::asettele(int korkeus)
{
    // Width is taken from the scroll area less its frame, not from the viewport, whose width
    // changes as the vertical scroll bar comes and goes.
    const QScrollArea *alue = ui->kortinAlue;
    asettele(korkeus, alue->width() - 2 * alue->frameWidth());
}

void frmSelaustila::asettele(int korkeus, int leveys)
{
    if (m_sarakkeet == 0)
        return;
    // Every caption whole: the boxes stand right of the widest one.
    int otsikonLeveys = Label1[0]->width();
    for (int i = 0; i < m_sarakkeet; ++i) {
        if (!m_piilossa.value(i))
            otsikonLeveys = qMax(otsikonLeveys, Label1[i]->fontMetrics().horizontalAdvance(Label1[i]->text()) + 6);
    }
    // The gap between caption and box must be read before the caption is resized, or the new width
    // would be counted in it.
    const int otsikonVali = Text1[0]->x() - Label1[0]->x() - Label1[0]->width();
    Label1[0]->resize(otsikonLeveys, Label1[0]->height());
    Text1[0]->move(Label1[0]->x() + otsikonLeveys + qMax(4, otsikonVali), Text1[0]->y());
    Text2[0]->move(Text1[0]->pos());
    const int sarakkeenLeveys = leftTwips(Text1[0]) + widthTwips(Text1[0]) - leftTwips(Label1[0]);

    // Room for the columns: the card area less its vertical scroll bar and the card's margins.
    const int tilaa = (leveys - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ui->kortinAlue)) * 15 -
                      2 * leftTwips(Label1[0]);
    // n columns need n widths but only n - 1 gaps, so one gap is added to the room. Example: room
    // 9000 and column width 4000 give 9430 / 4430 = 2, and two columns take 8430. At least one
    // column is allowed, however narrow the window.
    const int mahtuu = qMax(1, (tilaa + kSarakkeidenVali) / (sarakkeenLeveys + kSarakkeidenVali));

    // The columns a column height of `paikat` slots gives.
    const auto sarakkeita = [this](int paikat) {
        // Counts the way the placing loop below does, and the two must stay in step. Example with
        // 14 slots and one-line boxes only: c is 2 at i = 1 and reaches 14 at i = 13, so the first
        // card column holds boxes 0 to 12. The wrap leaves c at 0, so the next holds 13 to 26.
        int n = 1, c = 1;
        for (int i = 1; i < m_sarakkeet; ++i) {
            if (m_piilossa.value(i))
                continue;
            c += onMuistio(i) ? 3 : 1;
            if (c >= paikat) {
                ++n;
                c -= paikat;
            }
        }
        return n;
    };
    // Example: a height of 6000 gives 6000 / 400 - 1 = 14 slots.
    int paikat = qMax(1, korkeus / kRivinVali - 1);
    // Slots are added until the columns fit the width. The limit ends the search: at three slots
    // per field nothing wraps, which gives one column.
    while (paikat < 3 * m_sarakkeet && sarakkeita(paikat) > mahtuu)
        ++paikat;

    int c = 1;
    int edellinen = 0;  // the last column shown
    int oikea = leftTwips(Text1[0]) + widthTwips(Text1[0]);
    for (int i = 1; i < m_sarakkeet; ++i) {
        Label1[i]->resize(otsikonLeveys, Label1[i]->height());
        // A hidden column takes no slot. Its caption and one-line box are parked on the last shown
        // column, and edellinen stays put so the next shown one continues from there.
        if (m_piilossa.value(i)) {
            Label1[i]->move(Label1[edellinen]->pos());
            Text1[i]->move(Text1[edellinen]->pos());
            continue;
        }
        // The step depends on the box above, not on this one: a memo takes 1200 twips, three slots
        // of 400, and its height of 1110 leaves 90 free below it.
        const int askel = onMuistio(edellinen) ? kMuistionVali : kRivinVali;
        setTopTwips(Label1[i], topTwips(Label1[edellinen]) + askel);
        setTopTwips(Text1[i], topTwips(Text1[edellinen]) + askel);
        c += onMuistio(i) ? 3 : 1;
        if (c < paikat) {
            setLeftTwips(Label1[i], leftTwips(Label1[edellinen]));
            setLeftTwips(Text1[i], leftTwips(Text1[edellinen]));
        } else {
            // Wraps to the top of a new card column. The box is shifted by as much as its caption,
            // so the distance between the two is the same in each column.
            setTopTwips(Label1[i], topTwips(Label1[0]));
            setLeftTwips(Label1[i], leftTwips(Text1[edellinen]) + widthTwips(Text1[edellinen]) + kSarakkeidenVali);
            setTopTwips(Text1[i], topTwips(Text1[0]));
            setLeftTwips(Text1[i], leftTwips(Text1[0]) + (leftTwips(Label1[i]) - leftTwips(Label1[0])));
            // The remainder is carried over, not reset: a memo that takes c from 13 to 16 with 14
            // slots starts the new column at 2.
            c -= paikat;
        }
        if (onMuistio(i)) {
            // The memo box stands where the label's row begins, at the one-line box's left.
            setTopTwips(Text2[i], topTwips(Label1[i]));
            setLeftTwips(Text2[i], leftTwips(Text1[i]));
            setHeightTwips(Text2[i], kMuistionKorkeus);
        }
        oikea = qMax(oikea, leftTwips(Text1[i]) + widthTwips(Text1[i]));
        edellinen = i;
    }
    int ala = 0;
    for (int i = 0; i < m_sarakkeet; ++i)
        ala = qMax(ala, (onMuistio(i) ? Text2[i] : static_cast<QWidget *>(Text1[i]))->geometry().bottom());
    // oikea is in twips and ala in pixels, hence the division by 15: 6000 becomes 400, plus a
    // margin of 8. The card is at least as tall as the visible area.
    m_kortti->resize(oikea / 15 + 8, qMax(ala + 8, ui->kortinAlue->viewport()->height()));
}

void frmSelaustila::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    VareZevYht2::ignoreErrors([&] { asettele(); });
}

// Together with asetaLaatikonTeksti this hides which of the two controls a column uses. Each MEMO
// column has its Text2 box from teeLaatikot.
QString frmSelaustila::laatikonTeksti(int i) const
{
    return onMuistio(i) ? Text2[i]->toPlainText() : Text1[i]->text();
}

void frmSelaustila::asetaLaatikonTeksti(int i, const QString &teksti)
{
    if (onMuistio(i))
        Text2[i]->setPlainText(teksti);
    else
        Text1[i]->setText(teksti);
}

void frmSelaustila::naytaNykyinen()
{
    // Refilling now would wipe what the user has typed, so callers that want the stored row back
    // must clear both flags first.
    if (m_lisataan || m_muokataan)
        return;
    const bool rivi = kortillaRivi();
    for (int i = 0; i < m_sarakkeet; ++i)
        asetaLaatikonTeksti(i, rivi ? VareZevYht2::arvonTeksti(kortinRivit().Fields[i].Value()) : QString());
    cmdPoista->setEnabled(rivi);
    paivitaOtsikko();
}

void frmSelaustila::paivitaOtsikko()
{
    VareZevYht2::ignoreErrors(
        [&] { setWindowTitle(QStringLiteral("Selaustila - kortti ") + Kortistonakyma::paikka(kortinRivit())); });
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. Those for
// previous and next step back onto the first or last row when they run off the end.
void frmSelaustila::siirry(void (*liike)(platform::dao::Recordset &))
{
    VareZevYht2::trap({5143, QStringLiteral("frmSelaustila"), QStringLiteral("datKortisto_Reposition")}, {}, [&] {
        platform::dao::Recordset &rs = kortinRivit();
        // Both ends at once means no rows, so there is nowhere to move.
        if (!rs.isOpen() || (rs.Bof() && rs.Eof()))
            return;
        // Cleared before naytaNykyinen, which would otherwise return early and leave the previous
        // row's text in the boxes.
        m_lisataan = m_muokataan = false;
        liike(rs);
        selaus();
        naytaNykyinen();
        if (frmRivitila *r = frmRivitila::ladattu())
            r->virkista();
    });
}

// Sets the buttons for browsing only. The flags are left alone, so the caller clears them.
void frmSelaustila::selaus()
{
    cmdPaivita->setEnabled(false);
    cmdPoista->setEnabled(kortillaRivi());
    cmdPeruuta->hide();
    cmdLisaa->show();
    cmdLiita->hide();
    cmdLisaaLiittaenLeikep->show();
}

// Marks the card as changed without touching the dynaset. Edit is not called until tallenna, so no
// edit stays open while the user types.
void frmSelaustila::muokkaus()
{
    m_muokataan = true;
    cmdPaivita->setEnabled(true);
    cmdPeruuta->show();
    cmdLisaa->hide();
}

bool frmSelaustila::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const auto *nappain = static_cast<QKeyEvent *>(event);
    // Keys that carry no text, such as arrows and Shift, do not start an edit. Delete and
    // Backspace are named separately because they change the box whether or not they carry text.
    if (nappain->text().isEmpty() && nappain->key() != Qt::Key_Delete && nappain->key() != Qt::Key_Backspace)
        return QMainWindow::eventFilter(watched, event);
    if (!kortillaRivi() && !m_lisataan && !m_muokataan) {
        // Typing into an empty register starts a new card, as "&Lisää" does.
        VareZevYht2::trap({5144, QStringLiteral("frmSelaustila"), QStringLiteral("Text1_KeyDown")}, {}, [&] { cmdLisaa_Click(); });
        // The key that opened the new card is swallowed and does not reach the box.
        return true;
    }
    // The filter sees the key before the box does, so the flag is already set when the text
    // changes.
    if (!m_lisataan && !m_muokataan)
        muokkaus();
    return QMainWindow::eventFilter(watched, event);
}

// Empties the boxes but leaves the dynaset on its row, which is how cmdPeruuta_Click can bring the
// old card back.
void frmSelaustila::cmdLisaa_Click()
{
    m_lisataan = true;
    m_muokataan = false;
    for (int i = 0; i < m_sarakkeet; ++i)
        asetaLaatikonTeksti(i, QString());
    cmdPaivita->setEnabled(true);
    cmdPoista->setEnabled(false);
    cmdPeruuta->show();
    cmdLisaa->hide();
    cmdLiita->show();
    cmdLisaaLiittaenLeikep->hide();
    // Cleared first so that tallenna never compares against the proposal of an earlier card.
    m_ehdotettuNumero.clear();
    platform::dao::Recordset &rs = kortinRivit();
    if (asiakasrekisteri() && rs.isOpen() && rs.Fields.Exists(QStringLiteral("Numero"))) {
        platform::dao::Database db = rs.database();
        m_ehdotettuNumero = KoAstuote::SeuraavaVapaaNumero(db, KoAstuote::gKortistonTaulu, QStringLiteral("Numero"));
        // Boxes are numbered by field position, so the ordinal serves as the box index.
        asetaLaatikonTeksti(rs.Fields[QStringLiteral("Numero")].OrdinalPosition(), m_ehdotettuNumero);
    }
    if (m_sarakkeet > 0)
        Text1[0]->setFocus();
}

void frmSelaustila::cmdPaivita_Click()
{
    platform::dao::Recordset &rs = kortinRivit();
    if (!rs.isOpen())
        return;
    if (!kortillaRivi() && !m_lisataan && !m_muokataan) {
        cmdLisaa_Click();
        return;
    }
    for (int i = 0; i < m_sarakkeet; ++i) {
        if (rs.Fields[i].Name() != QStringLiteral("Sähköposti"))
            continue;
        const QString osoite = laatikonTeksti(i);
        // Yes means the user wants to correct the address, so nothing is saved. No lets the save
        // go on with the address as typed.
        if (osoite != SEPA::sepa_IlmanSkandeja(osoite)
            && MsgBox(QStringLiteral("Sähköpostiosoitteessa ei saa olla skandinaavisia eikä aksentillisia merkkejä.\n"
                                     "Korjaatko ?"),
                      vbYesNo)
                   == vbYes)
            return;
    }
    if (!KoKortti::kortinLuvutKelpaavat(rs, m_kortti))
        return;
    VareZevYht2::se_MuunnaKortinLuvut(rs, m_kortti);
    // tallenna reads m_lisataan to choose between adding and editing, so the flags are cleared
    // only afterwards. If it throws, they stay set and the typed text remains in the boxes.
    tallenna();
    const bool lisattiin = m_lisataan;
    m_lisataan = m_muokataan = false;
    selaus();
    if (lisattiin)
        rs.MoveLast();
    naytaNykyinen();
    if (frmRivitila *r = frmRivitila::ladattu())
        r->virkista();
    setFocus();
    cmdLisaa->setFocus();
}

// The boxes into the row: a new card as one new row (its number taken in the same transaction), a
// stored card only where a box differs from the stored value, and only while the row still holds it.
void frmSelaustila::tallenna()
{
    platform::dao::Recordset &rs = kortinRivit();
    // Turns box i into a value for its field type. An empty decimal becomes 0, while an empty
    // whole number or text becomes null. Whole numbers lose any fraction in the cast to qint64.
    const auto arvo = [&](int i) -> QVariant {
        const QString teksti = laatikonTeksti(i);
        switch (rs.Fields[i].Type()) {
        case platform::dao::dbDouble:
        case platform::dao::dbSingle:
            return teksti.trimmed().isEmpty() ? 0.0 : VareZevYht2::fe_yleisval(teksti);
        case platform::dao::dbLong:
        case platform::dao::dbInteger:
        case platform::dao::dbByte:
            return teksti.trimmed().isEmpty() ? QVariant() : QVariant(qint64(VareZevYht2::fe_yleisval(teksti)));
        default:
            return teksti.isEmpty() ? QVariant() : QVariant(teksti);
        }
    };
    if (m_lisataan) {
        QList<QPair<int, QVariant>> arvot;
        for (int i = 0; i < m_sarakkeet; ++i) {
            // True while the customer number is still the one proposed. It is then left out of the
            // values; a number the user typed over it is passed on as typed.
            const bool ehdotus = !m_ehdotettuNumero.isEmpty() && rs.Fields[i].Name() == QLatin1String("Numero")
                                 && laatikonTeksti(i) == m_ehdotettuNumero;
            // The number shown is taken again inside the transaction: another workstation may have used it.
            const platform::dao::DataType tyyppi = rs.Fields[i].Type();
            const bool desimaali = tyyppi == platform::dao::dbDouble || tyyppi == platform::dao::dbSingle;
            // Empty boxes are left out of a new row, except decimals, which are passed as 0.
            if (!ehdotus && (desimaali || !laatikonTeksti(i).isEmpty()))
                arvot.append({i, arvo(i)});
        }
        Kortistonakyma::lisaaRivi(rs, arvot);
        return;
    }
    platform::dao::Database db = rs.database();
    platform::dao::WriteTransaction tx(db);
    rs.Edit();
    try {
        for (int i = 0; i < m_sarakkeet; ++i) {
            // Compared in the same text form that naytaNykyinen puts in the box, so a box still
            // showing the stored value is not written.
            if (laatikonTeksti(i) != VareZevYht2::arvonTeksti(rs.Fields[i].Value()))
                rs.Fields[i] = arvo(i);
        }
        rs.Update();
    } catch (...) {
        // Drops the open edit before the error goes on to the caller. The commit below is then
        // never reached.
        rs.CancelUpdate();
        throw;
    }
    tx.commit();
}

void frmSelaustila::cmdPeruuta_Click()
{
    m_lisataan = m_muokataan = false;
    naytaNykyinen();
    selaus();
    cmdLisaa->setFocus();
}

void frmSelaustila::cmdPoista_Click()
{
    if (!kortillaRivi())
        return;
    KoMuokkaa::MuokkaaPoista();
    // The flags go first here too, so that naytaNykyinen shows the row that is current after the
    // deletion.
    m_lisataan = m_muokataan = false;
    cmdPaivita->setEnabled(false);
    naytaNykyinen();
    cmdPoista->setEnabled(true);
    if (frmRivitila *r = frmRivitila::ladattu())
        r->virkista();
    cmdLisaa->setFocus();
}

void frmSelaustila::cmdSoita_Click()
{
    // Column 4 holds the number to dial and column 0 the text passed along with it, so a register
    // with fewer than five columns cannot dial.
    if (m_sarakkeet < 5 || Text1[4]->text().trimmed().isEmpty())
        return;
    // Only what a telephone number holds goes on to the desktop's handler.
    QString numero;
    for (const QChar c : Text1[4]->text()) {
        // Example: "puh. +358 9/12" becomes " +358 912". The letters, the full stop and the slash
        // go, and the spaces stay.
        if (c.isDigit() || c == u'+' || c == u'-' || c == u' ')
            numero += c;
    }
    VareZevYhteinen::fe_Soita(numero, Text1[0]->text());
}

// Line k goes to column k; lines beyond the last column are ignored, and an empty line empties its
// box. The button is shown only while a new card is open.
void frmSelaustila::cmdLiita_Click()
{
    const QStringList rivit = liitettavatRivit(QGuiApplication::clipboard()->text());
    for (int k = 0; k < rivit.size() && k < m_sarakkeet; ++k) {
        const QString &rivi = rivit.at(k);
        // In the customer register the sixth line never goes to column 5: with an @ it goes to
        // column 13, otherwise it is dropped.
        if (asiakasrekisteri() && k == 5) {
            if (rivi.contains(u'@') && m_sarakkeet > 13)
                asetaLaatikonTeksti(13, rivi);
            continue;
        }
        // Example: "Y-tunnus: 123-4" puts "123-4" in column 23. A seventh line without that prefix
        // goes to column 6 as usual.
        if (asiakasrekisteri() && k == 6 && rivi.startsWith(QLatin1String("Y-tunnus:"))) {
            if (m_sarakkeet > 23)
                asetaLaatikonTeksti(23, rivi.section(u':', 1, 1).trimmed());
            continue;
        }
        asetaLaatikonTeksti(k, rivi);
    }
}

void frmSelaustila::cmdLisaaLiittaenLeikep_Click()
{
    // The new card must be opened first, because opening it empties the boxes and would wipe the
    // pasted text.
    cmdLisaa_Click();
    cmdLiita_Click();
}
