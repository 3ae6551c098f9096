/*
 * Converts amounts between two text boxes and puts a line for each conversion at the top of a
 * running list. Buttons, Enter, paste and immediate typing lead to laske(), which reads one box,
 * writes the other and hands the longer list to asetaTulokset(), where the kept string and the
 * view change together. The window is created on demand and tracked by a weak pointer, while the
 * surrounding program supplies its own actions through asetaPalvelut(). If the window cannot be
 * made, se_Eurolaskin() turns to a loop of input boxes that uses the same factor.
 */
#include "foundation/frmEuroLaskin.h"

#include "ui_frmEuroLaskin.h"

#include "foundation/session_globals.h"
#include "foundation/euro_calculator.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/geometry.h"
#include "platform/forms/gridformat.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// Twips of the window's layout.
constexpr int kTulostenVara = 1300;    // the window height above the results list
constexpr int kSivuvara = 250;         // the window width beside it
constexpr int kPiilotettuVara = 500;   // below the markka box while the results are hidden
constexpr int kNaytettyKorkeus = 4000; // when the remembered height was too low to show them
constexpr int kTuloksiaEnintaan = 8000;
constexpr int kTuloksiaJaa = 2000;

// A function-local static exists from its first use, whatever the order of static initialisation.
// Its callbacks are empty until asetaPalvelut() fills them, so callers test each one first:
// invoking an empty std::function throws.
frmEuroLaskin::Palvelut &palvelut()
{
    static frmEuroLaskin::Palvelut p;
    return p;
}

// A QPointer turns null by itself when the window is destroyed, so instance() then builds a new
// window instead of returning a dangling reference.
QPointer<frmEuroLaskin> &ikkuna()
{
    static QPointer<frmEuroLaskin> w;
    return w;
}

// Markkas per euro: the fixed factor, given its value on first use.
double kerroin()
{
    // Zero means not set yet. A nonzero value already in the session global is used as it stands.
    if (QmvAloitus::gEuroKerroin == 0)
        QmvAloitus::gEuroKerroin = 5.94573;
    return QmvAloitus::gEuroKerroin;
}

// The factor as the old number-to-text conversion wrote it: a leading blank, a decimal point.
QString kerroinTekstina()
{
    // Fifteen significant digits without trailing zeros, so 5.94573 becomes " 5.94573" whatever
    // the locale.
    return u' ' + QString::number(kerroin(), 'g', 15);
}

// The parameter is a copy, so replace() leaves the caller's CR LF text as it was.
QString crLfRiveiksi(QString teksti)
{
    return teksti.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

void frmEuroLaskin::asetaPalvelut(const Palvelut &p)
{
    palvelut() = p;
}

frmEuroLaskin::frmEuroLaskin(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::frmEuroLaskin>())
{
    ui->setupUi(this);
    txtMk = ui->txtMk;
    txtEuro = ui->txtEuro;
    cmdMk = ui->cmdMk;
    cmdEuro = ui->cmdEuro;
    txtTulos = ui->txtTulos;
    chkValittomasti = ui->chkValittomasti;
    chkLeikepoydalle = ui->chkLeikepoydalle;
    lblMk = ui->lblMk;
    lblEuro = ui->lblEuro;
    mnuTiedosto = ui->mnuTiedosto;
    mnuMuokkaa = ui->mnuMuokkaa;
    mnuAsetukset = ui->mnuAsetukset;
    mnuOhje = ui->mnuOhje;
    mnuTiedostoSulje = ui->mnuTiedostoSulje;
    mnuTiedostoLopeta = ui->mnuTiedostoLopeta;
    mnuTiedostoLopetaOhjelma = ui->mnuTiedostoLopetaOhjelma;
    mnuKopioiMarkat = ui->mnuKopioiMarkat;
    mnuKopioiEurot = ui->mnuKopioiEurot;
    mnuLiitaMarkat = ui->mnuLiitaMarkat;
    mnuLiitaEurot = ui->mnuLiitaEurot;
    mnuTyhjennaLuukut = ui->mnuTyhjennaLuukut;
    mnuTyhjennaMuistio = ui->mnuTyhjennaMuistio;
    mnuMuotoileTulos = ui->mnuMuotoileTulos;
    mnuValittomasti = ui->mnuValittomasti;
    mnuLeikepoydalle = ui->mnuLeikepoydalle;
    mnuPiilotaTulokset = ui->mnuPiilotaTulokset;
    mnuNaytaTulokset = ui->mnuNaytaTulokset;
    mnuEtatuki = ui->mnuEtatuki;
    mnuTietoja = ui->mnuTietoja;
    // The handlers use the widget pointers assigned above, so connecting has to wait until they
    // are set.
    kytke();

    // Inside the invoicing program: its own "&Lopeta" ends the program; the one of the calculator
    // run as a program of its own is not used.
    mnuTiedostoLopetaOhjelma->setVisible(false);
    setWindowTitle(QStringLiteral("Eurolaskin") + QStringLiteral(" - muuntokerroin:") + kerroinTekstina());
    // The window starts with the results hidden. This call also records the height set by the
    // layout, which naytaTulokset() needs later.
    piilotaTulokset();
}

frmEuroLaskin::~frmEuroLaskin() = default;

// The window is created without a parent, so no other widget deletes it.
frmEuroLaskin &frmEuroLaskin::instance()
{
    if (!ikkuna())
        ikkuna() = new frmEuroLaskin;
    return *ikkuna();
}

// Unlike instance(), this never creates the window: the result is null when there is none.
frmEuroLaskin *frmEuroLaskin::ladattu()
{
    return ikkuna().data();
}

void frmEuroLaskin::kytke()
{
    connect(cmdMk, &QPushButton::clicked, this, [this] { laske(1); });
    connect(cmdEuro, &QPushButton::clicked, this, [this] { laske(2); });
    for (QLineEdit *ruutu : {txtMk, txtEuro}) {
        ruutu->installEventFilter(this);
        const int suunta = ruutu == txtMk ? 1 : 2;
        // Immediate conversion only from the box being typed in: the result written into the other
        // box converts nothing back.
        connect(ruutu, &QLineEdit::textChanged, this, [this, ruutu, suunta] {
            // laske() sets the text of the other box, which fires this same handler there. The
            // focus test ends the chain, since without it the two boxes would keep converting each
            // other's rounded results.
            if (m_valittomasti && ruutu->hasFocus())
                laske(suunta);
        });
    }
    connect(mnuTiedostoSulje, &QAction::triggered, this, &QWidget::hide);
    connect(mnuTiedostoLopeta, &QAction::triggered, this, [] {
        if (palvelut().lopeta)
            palvelut().lopeta();
    });
    connect(mnuTiedostoLopetaOhjelma, &QAction::triggered, this, &QWidget::close);
    // The paste commands are checked again each time the menu opens, because other programs can
    // change the clipboard in between. The clipboard may also give no data object at all, hence
    // the null test.
    connect(mnuMuokkaa, &QMenu::aboutToShow, this, [this] {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        const bool teksti = data && data->hasText();
        mnuLiitaMarkat->setEnabled(teksti);
        mnuLiitaEurot->setEnabled(teksti);
    });
    connect(mnuKopioiMarkat, &QAction::triggered, this, [this] { QGuiApplication::clipboard()->setText(txtMk->text()); });
    connect(mnuKopioiEurot, &QAction::triggered, this, [this] { QGuiApplication::clipboard()->setText(txtEuro->text()); });
    connect(mnuLiitaMarkat, &QAction::triggered, this, [this] { liita(txtMk, 1); });
    connect(mnuLiitaEurot, &QAction::triggered, this, [this] { liita(txtEuro, 2); });
    connect(mnuTyhjennaLuukut, &QAction::triggered, this, [this] {
        txtMk->clear();
        txtEuro->clear();
    });
    connect(mnuTyhjennaMuistio, &QAction::triggered, this, [this] { asetaTulokset(QString()); });
    connect(mnuMuotoileTulos, &QAction::toggled, this, [this](bool on) { m_muotoile = on; });
    connect(mnuValittomasti, &QAction::toggled, this, [this](bool on) { m_valittomasti = on; });
    connect(mnuLeikepoydalle, &QAction::toggled, this, [this](bool on) { m_leikepoydalle = on; });
    connect(mnuPiilotaTulokset, &QAction::triggered, this, [this] { piilotaTulokset(); });
    connect(mnuNaytaTulokset, &QAction::triggered, this, [this] { naytaTulokset(); });
    connect(mnuEtatuki, &QAction::triggered, this, [] {
        if (palvelut().etatuki)
            palvelut().etatuki();
    });
    connect(mnuTietoja, &QAction::triggered, this, [this] { naytaTiedot(); });
}

// Direction 1 divides and direction 2 multiplies: 100 markkas give about 16.8188 euros, and 10
// euros give 59.4573 markkas, before the money formatting.
void frmEuroLaskin::laske(int suunta)
{
    QLineEdit *tulos = suunta == 1 ? txtEuro : txtMk;
    const double arvo = suunta == 1 ? VareZevYht2::fe_yleisval(txtMk->text()) / kerroin()
                                    : VareZevYht2::fe_yleisval(txtEuro->text()) * kerroin();
    // The plain money text goes into the box first, because the clipboard and the results line
    // below both read it back from there.
    tulos->setText(VareZevYht2::fe_RahaTekstiksi(arvo));
    if (m_leikepoydalle) {
        QGuiApplication::clipboard()->clear();
        QGuiApplication::clipboard()->setText(tulos->text());
    }
    QString vanhat = m_tulokset;
    // The newest lines are at the front, so left() drops the oldest ones. The limits count
    // characters, not lines: a list of 8000 stays whole, while one of 8001 is cut to 2000 before
    // the new line is added.
    if (vanhat.size() > kTuloksiaEnintaan)
        vanhat = vanhat.left(kTuloksiaJaa);
    asetaTulokset(txtMk->text() + QStringLiteral(" mk = ") + txtEuro->text() + QStringLiteral(" Euro") +
                  QStringLiteral("\r\n") + vanhat);
    // Grouping comes last so that the clipboard and the list keep the ungrouped text. It formats
    // the unrounded value, so 1234567 shows as 1 234 567 plus two decimals, and trimmed() removes
    // blanks that unused digit groups can leave in front.
    if (m_muotoile)
        tulos->setText(platform::forms::formatNumberPattern(arvo, QStringLiteral("### ### ### ### ##0.00")).trimmed());
}

void frmEuroLaskin::asetaTulokset(const QString &tulokset)
{
    m_tulokset = tulokset;
    txtTulos->setPlainText(crLfRiveiksi(tulokset));
}

// Pasting replaces the whole content of the box instead of inserting at the cursor.
void frmEuroLaskin::liita(QLineEdit *ruutu, int suunta)
{
    ruutu->setText(QGuiApplication::clipboard()->text());
    // With immediate conversion on, the textChanged handler converts the focused box itself, and a
    // second call would list the same conversion twice.
    if (!m_valittomasti)
        laske(suunta);
}

bool frmEuroLaskin::eventFilter(QObject *watched, QEvent *event)
{
    auto *ruutu = qobject_cast<QLineEdit *>(watched);
    if (ruutu && (ruutu == txtMk || ruutu == txtEuro)) {
        if (event->type() == QEvent::KeyPress) {
            const int nappain = static_cast<QKeyEvent *>(event)->key();
            if (nappain == Qt::Key_Return || nappain == Qt::Key_Enter) {
                laske(ruutu == txtMk ? 1 : 2);
                // Selecting the amount lets the next typed digit replace it. A selection the user
                // already made is left alone.
                if (!ruutu->hasSelectedText() && !ruutu->text().isEmpty())
                    ruutu->selectAll();
                // Returning true consumes the key, so the line edit does not handle Enter as well.
                return true;
            }
        } else if (event->type() == QEvent::FocusIn && !ruutu->hasSelectedText()) {
            // The focus event is not consumed: it goes on to the box after the text is selected.
            ruutu->selectAll();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmEuroLaskin::piilotaTulokset()
{
    using namespace platform::forms;
    // The height must be read before the next statement shrinks the window, or the size to restore
    // would be lost.
    m_muistettuKorkeus = heightTwips(this);
    setHeightTwips(this, topTwips(txtMk) + heightTwips(txtMk) + kPiilotettuVara);
    mnuNaytaTulokset->setVisible(true);
    mnuPiilotaTulokset->setVisible(false);
}

void frmEuroLaskin::naytaTulokset()
{
    using namespace platform::forms;
    // A remembered height below 1300 twips leaves no room for the list, so 1299 opens at 4000,
    // while 1300 and above are restored unchanged.
    setHeightTwips(this, m_muistettuKorkeus < kTulostenVara ? kNaytettyKorkeus : m_muistettuKorkeus);
    mnuNaytaTulokset->setVisible(false);
    mnuPiilotaTulokset->setVisible(true);
}

void frmEuroLaskin::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    using namespace platform::forms;
    // The list gets what remains below the fixed part: a window of 4000 twips gives it 2700. In a
    // lower window it keeps its earlier height, as the subtraction would give zero or less.
    if (heightTwips(this) > kTulostenVara)
        setHeightTwips(txtTulos, heightTwips(this) - kTulostenVara);
    setWidthTwips(txtTulos, widthTwips(this) - kSivuvara);
}

void frmEuroLaskin::naytaTiedot()
{
    QStringList rivit{QStringLiteral("Velmor Eurolaskin"), QStringLiteral("Versio:") + QmvAloitus::gVersio, QString()};
    if (palvelut().tietojaRivit)
        rivit += palvelut().tietojaRivit();
    platform::forms::MsgBox(rivit.join(u'\n'), platform::forms::vbInformation,
                            QStringLiteral("Velmor Eurolaskin - Tietoja"));
}

namespace VareZevYht2 {

// The flag is set only after all three window calls have succeeded, so an exception from any of
// them leads to the input boxes, which run outside the catch block.
void se_Eurolaskin()
{
    bool naytetty = false;
    try {
        frmEuroLaskin &w = frmEuroLaskin::instance();
        w.show();
        w.raise();
        w.activateWindow();
        naytetty = true;
    } catch (const std::exception &) {
        // the window could not be made or shown: the input boxes serve instead
    }
    if (!naytetty)
        eurolaskinSyottoruuduin();
}

// Each round shows the previous answer converted both ways, since one number may be meant in
// either currency: 100 is shown as markkas in euros and as euros in markkas. An empty answer ends
// the loop.
void eurolaskinSyottoruuduin()
{
    const QString lf = QStringLiteral("\n");
    QString edellinen;
    for (;;) {
        const QString kysymys = lf.repeated(4) + edellinen + QStringLiteral(" mk = ") +
                                fe_RahaTekstiksi(fe_yleisval(edellinen) / kerroin()) + QStringLiteral(" EURO ") +
                                lf.repeated(2) + edellinen + QStringLiteral(" EURO = ") +
                                fe_RahaTekstiksi(fe_yleisval(edellinen) * kerroin()) + QStringLiteral(" mk") +
                                lf.repeated(2) + QStringLiteral("Anna muunnettava rahamäärä:");
        const QString vastaus =
            platform::forms::InputBox(kysymys, QStringLiteral("Eurolaskin, muuntokerroin:") + kerroinTekstina(), edellinen);
        if (vastaus.isEmpty())
            return;
        // The processed answer is both the amount converted in the next question and the text
        // offered as its default.
        edellinen = fe_RahamaaraPysy(vastaus);
    }
}

}  // namespace VareZevYht2
