/*
 * A plain text editor window with file commands, find and replace, printing and clipboard
 * commands. The text lives in txtVelmorMuistio; m_tallennettu holds the text as last loaded or
 * saved, and comparing the two tells whether there is something to save. Loading remembers the
 * path, line break and code page of the file, and saving writes with the same ones. Other code can
 * drive the window through hidden labels: it puts a path in lblTd and then changes lblExecute or
 * lblMonistettu, whose change signal starts the work. Clearing and closing go through jatketaanko,
 * which offers to save first.
 */
#include "app/notepad/frmVelmorMuistio.h"

#include "ui_frmVelmorMuistio.h"

#include "app/help/help_menu.h"
#include "foundation/installation_settings.h"
#include "foundation/notepad_opener.h"
#include "app/notepad/notepad_text.h"
#include "app/help/remote_support.h"
#include "foundation/charsets.h"
#include "foundation/data_root.h"
#include "foundation/environment_checks.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/files.h"
#include "foundation/window_layout.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/geometry.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"
#include "report_engine/print_start.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace platform::forms;

namespace {

const QString kModuuli = QStringLiteral("frmVelmorMuistio");
const QString kOtsikko = QStringLiteral("Muistioinen");
// The text lblTd has from the start. The label handlers take it, like an empty text, to mean that
// no path has been given.
const QString kLblTdSuunnittelu = QStringLiteral("lblTd");

// One function for the whole program, shared by the windows. It is returned by reference so that
// setTulostuksenAloitus can assign to it, and being a local static it exists from the first call
// on.
std::function<bool()> &tulostuksenAloitus()
{
    static std::function<bool()> aloitus;
    return aloitus;
}

QString nyt()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy h:mm:ss"));
}

// The label is never shown; it carries a value or a command in its text. The owner widget is its
// parent and deletes it.
platform::forms::CommandLabel *piilotettuNimio(QWidget *omistaja, const char *nimi, const QString &teksti)
{
    auto *nimio = new platform::forms::CommandLabel(teksti, omistaja);
    nimio->setObjectName(QString::fromLatin1(nimi));
    nimio->hide();
    return nimio;
}

QAction *toiminto(QMenu *valikko, const char *nimi, const QString &teksti)
{
    QAction *a = valikko->addAction(teksti);
    a->setObjectName(QString::fromLatin1(nimi));
    return a;
}

}  // namespace

using VareZevYht2::trap;

// The order matters: setupUi creates the controls that the members point to, the hidden labels and
// menus come next, and the event filters go in when the child widgets exist. The title and status
// line are filled last, from the empty starting state.
frmVelmorMuistio::frmVelmorMuistio(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmVelmorMuistio>())
{
    ui->setupUi(this);
    txtEtsi = ui->txtEtsi;
    chkSamaKirjasinkoko = ui->chkSamaKirjasinkoko;
    lblKorvaava = ui->lblKorvaava;
    txtKorvaa = ui->txtKorvaa;
    cmdKorvaa = ui->cmdKorvaa;
    cmdTallenna = ui->cmdTallenna;
    cmdTallennaNimella = ui->cmdTallennaNimella;
    cmdSuurenna = ui->cmdSuurenna;
    cmdPienenna = ui->cmdPienenna;
    cmdKeskita = ui->cmdKeskita;
    cmdPoistu = ui->cmdPoistu;
    txtVelmorMuistio = ui->txtVelmorMuistio;
    lblTiedot = ui->lblTiedot;
    setObjectName(QStringLiteral("frmVelmorMuistio"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    // The two search buttons are found by name as one array: index 0 searches forward and index 1
    // backward, the same numbers that etsi takes.
    cmdEtsi = platform::forms::ControlArray<QPushButton>::find(this, QStringLiteral("cmdEtsi"));
    CommonDialog1 = new platform::forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
    rakennaPiilotetutNimiot();
    rakennaValikot();

    connect(cmdEtsi[0], &QPushButton::clicked, this, [this] { etsi(0); });
    connect(cmdEtsi[1], &QPushButton::clicked, this, [this] { etsi(1); });
    connect(cmdKorvaa, &QPushButton::clicked, this, &frmVelmorMuistio::korvaa);
    connect(cmdTallenna, &QPushButton::clicked, this, &frmVelmorMuistio::tallenna);
    connect(cmdTallennaNimella, &QPushButton::clicked, this, &frmVelmorMuistio::tallennaNimella);
    connect(cmdSuurenna, &QPushButton::clicked, this, &frmVelmorMuistio::suurennaFonttia);
    connect(cmdPienenna, &QPushButton::clicked, this, &frmVelmorMuistio::pienennaFonttia);
    connect(cmdKeskita, &QPushButton::clicked, this, &frmVelmorMuistio::keskitaIkkuna);
    connect(cmdPoistu, &QPushButton::clicked, this, &QWidget::close);
    // The status line shows the cursor position as well as the state of the text, so both signals
    // refresh it.
    connect(txtVelmorMuistio, &QPlainTextEdit::textChanged, this, &frmVelmorMuistio::paivitaTiedot);
    connect(txtVelmorMuistio, &QPlainTextEdit::cursorPositionChanged, this, &frmVelmorMuistio::paivitaTiedot);

    // The window sees Ctrl+F and F3 before its controls.
    installEventFilter(this);
    // Covers the widgets that exist now, at every depth. A widget added to the window later needs
    // a filter of its own, or the keys do not work while it has the focus.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    paivitaOtsikko();
    paivitaTiedot();
}

frmVelmorMuistio::~frmVelmorMuistio() = default;

void frmVelmorMuistio::rakennaPiilotetutNimiot()
{
    using platform::forms::CommandLabel;
    lblTd = piilotettuNimio(this, "lblTd", kLblTdSuunnittelu);
    lblExecute = piilotettuNimio(this, "lblExecute", QStringLiteral("lblExecute"));
    lblMonistettu = piilotettuNimio(this, "lblMonistettu", QStringLiteral("lblMonistettu"));
    lblAsetaFocusTextBoxiin = piilotettuNimio(this, "lblAsetaFocusTextBoxiin", QStringLiteral("lblAsetaFocusTextBoxiin"));
    lblExt = piilotettuNimio(this, "lblExt", QStringLiteral("*"));
    lblSuodatin = piilotettuNimio(this, "lblSuodatin", QStringLiteral("Kaikki tiedostot"));
    lblOhjeteksti = piilotettuNimio(this, "lblOhjeteksti", QStringLiteral("Avaa"));
    lblHakemisto = piilotettuNimio(this, "lblHakemisto", QString());
    // Connected only after the labels have their first texts, so that building the window does not
    // run the handlers.
    connect(lblExecute, &CommandLabel::changed, this, &frmVelmorMuistio::lblExecute_Change);
    connect(lblMonistettu, &CommandLabel::changed, this, &frmVelmorMuistio::lblMonistettu_Change);
    connect(lblExt, &CommandLabel::changed, this, &frmVelmorMuistio::lblExt_Change);
    connect(lblAsetaFocusTextBoxiin, &CommandLabel::changed, this, [this] { txtVelmorMuistio->setFocus(); });
}

void frmVelmorMuistio::rakennaValikot()
{
    mnuValikko = new QMenuBar(this);
    mnuValikko->setObjectName(QStringLiteral("mnuValikko"));
    // Needs the layout that setupUi has made; the layout then keeps the menu bar above the other
    // controls.
    layout()->setMenuBar(mnuValikko);

    mnuTiedosto = mnuValikko->addMenu(QStringLiteral("Tiedosto"));
    mnuTiedosto->setObjectName(QStringLiteral("mnuTiedosto"));
    mnuMonista = toiminto(mnuTiedosto, "mnuMonista", QStringLiteral("Monista (uusi ikkuna samalla sisällöllä)"));
    mnuUusiIkkuna = toiminto(mnuTiedosto, "mnuUusiIkkuna", QStringLiteral("Uusi ikkuna"));
    mnuTyhjenna = toiminto(mnuTiedosto, "mnuTyhjenna", QStringLiteral("Tyhjennä"));
    mnuAvaa = toiminto(mnuTiedosto, "mnuAvaa", QStringLiteral("Avaa"));
    mnuTallenna = toiminto(mnuTiedosto, "mnuTallenna", QStringLiteral("Tallenna"));
    mnuTallennaNimella = toiminto(mnuTiedosto, "mnuTallennaNimella", QStringLiteral("Tallenna nimellä .."));
    mnuTulostaOletustulostimelle =
        toiminto(mnuTiedosto, "mnuTulostaOletustulostimelle", QStringLiteral("Tulosta oletustulostimelle"));
    mnuTulosta = toiminto(mnuTiedosto, "mnuTulosta", QStringLiteral("Tulosta"));
    mnuSulje = toiminto(mnuTiedosto, "mnuSulje", QStringLiteral("Sulje"));
    // The default printer can change while the window is open, so its name is fetched each time
    // the menu opens. If that fails, the item keeps its former text and the menu still opens.
    connect(mnuTiedosto, &QMenu::aboutToShow, this, [this] {
        VareZevYht2::ignoreErrors([&] {
            mnuTulostaOletustulostimelle->setText(QStringLiteral("Tulosta oletustulostimelle (")
                                                  + printer::current().deviceName() + u')');
        });
    });
    connect(mnuMonista, &QAction::triggered, this, [this] { monista(); });
    connect(mnuUusiIkkuna, &QAction::triggered, this, [this] { uusiIkkuna(); });
    connect(mnuTyhjenna, &QAction::triggered, this, &frmVelmorMuistio::tyhjenna);
    connect(mnuAvaa, &QAction::triggered, this, &frmVelmorMuistio::avaa);
    connect(mnuTallenna, &QAction::triggered, this, &frmVelmorMuistio::tallenna);
    connect(mnuTallennaNimella, &QAction::triggered, this, &frmVelmorMuistio::tallennaNimella);
    connect(mnuTulostaOletustulostimelle, &QAction::triggered, this, &frmVelmorMuistio::tulostaOletustulostimelle);
    connect(mnuTulosta, &QAction::triggered, this, &frmVelmorMuistio::tulosta);
    connect(mnuSulje, &QAction::triggered, this, &QWidget::close);

    mnuMuokkaa = mnuValikko->addMenu(QStringLiteral("Muokkaa"));
    mnuMuokkaa->setObjectName(QStringLiteral("mnuMuokkaa"));
    mnuKorvaaUtf8 = toiminto(mnuMuokkaa, "mnuKorvaaUtf8", QStringLiteral("Korvaa UTF-8 merkit ANSI merkeillä"));
    mnuKopioiLeikepoydalle = toiminto(mnuMuokkaa, "mnuKopioiLeikepoydalle", QStringLiteral("Kopioi leikepöydälle"));
    mnuLiitaLeikepoydalta = toiminto(mnuMuokkaa, "mnuLiitaLeikepoydalta", QStringLiteral("Liitä leikepöydältä"));
    connect(mnuKorvaaUtf8, &QAction::triggered, this, &frmVelmorMuistio::korvaaUtf8Merkit);
    connect(mnuKopioiLeikepoydalle, &QAction::triggered, this, &frmVelmorMuistio::kopioiLeikepoydalle);
    connect(mnuLiitaLeikepoydalta, &QAction::triggered, this, &frmVelmorMuistio::liitaLeikepoydalta);

    mnuOhje = mnuValikko->addMenu(QStringLiteral("Ohje"));
    mnuOhje->setObjectName(QStringLiteral("mnuOhje"));
    mnuEtatuki = toiminto(mnuOhje, "mnuEtatuki", QStringLiteral("&Etätuki"));
    mnuOhjesivuNetissa = toiminto(mnuOhje, "mnuOhjesivuNetissa", QStringLiteral("Ohjesivu netissä"));
    mnuNaytaMaaAsetukset =
        toiminto(mnuOhje, "mnuNaytaMaaAsetukset", QStringLiteral("Näytä maa -asetuksia ja ympäristötietoja"));
    mnuTietoja = toiminto(mnuOhje, "mnuTietoja", QStringLiteral("&Tietoja Velmor Muistiosta ..."));
    // Run once now and again whenever the menu opens, so the two items follow the settings without
    // a new window.
    const auto paivitaOhje = [this] {
        mnuEtatuki->setVisible(Remoteus::etatukiKaytettavissa());
        mnuOhjesivuNetissa->setVisible(!QmvAloitus::asennusasetus(QmvAloitus::Asennusavain::Muistionohjesivu).isEmpty());
    };
    paivitaOhje();
    connect(mnuOhje, &QMenu::aboutToShow, this, paivitaOhje);
    connect(mnuEtatuki, &QAction::triggered, this, [] { Remoteus::sremo_KaynnistaAsenna(); });
    connect(mnuOhjesivuNetissa, &QAction::triggered, this, [] {
        // Read again at the click, so that the address in force at that moment is used; with an
        // empty one nothing is opened.
        const QString osoite = QmvAloitus::asennusasetus(QmvAloitus::Asennusavain::Muistionohjesivu);
        if (!osoite.isEmpty())
            VareZevYht2::se_AvaaNettisivu(osoite);
    });
    connect(mnuNaytaMaaAsetukset, &QAction::triggered, this, [] { VareZevVemu::se_NaytaMaaAsetukset(); });
    connect(mnuTietoja, &QAction::triggered, this, &frmVelmorMuistio::naytaTietoja);
}

void frmVelmorMuistio::setTulostuksenAloitus(std::function<bool()> aloitus)
{
    // An empty function brings back the ordinary start, as tulosta calls this one only when it is
    // set.
    tulostuksenAloitus() = std::move(aloitus);
}

// ---- text and status

QString frmVelmorMuistio::naytonTeksti() const
{
    // The raw text keeps non-breaking spaces, which toPlainText would turn into ordinary ones and
    // a save would then write. Each separator is replaced by exactly one character, so an index in
    // the result is also a QTextCursor position; etsi and valitse rely on that.
    QString t = txtVelmorMuistio->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, u'\n');
    t.replace(QChar::LineSeparator, u'\n');
    return t;
}

QString frmVelmorMuistio::tiedostonTeksti() const
{
    return VareZevVemu::tiedostoonKirjoitettavaksi(naytonTeksti(), m_rivinvaihto);
}

bool frmVelmorMuistio::muutettu() const
{
    // Compared by content, not by a flag: typing a letter and deleting it again leaves the text
    // unchanged.
    return naytonTeksti() != m_tallennettu;
}

void frmVelmorMuistio::asetaTeksti(const QString &naytto)
{
    // Setting the text fires textChanged, so paivitaTiedot runs here while m_tallennettu may still
    // be the old one. A caller that changes m_tallennettu afterwards has to call paivitaTiedot
    // again. The undo history starts afresh and the cursor goes to the beginning.
    txtVelmorMuistio->clear();
    txtVelmorMuistio->setPlainText(naytto);
    QTextCursor c = txtVelmorMuistio->textCursor();
    c.setPosition(0);
    txtVelmorMuistio->setTextCursor(c);
}

void frmVelmorMuistio::paivitaTiedot()
{
    const QString t = naytonTeksti();
    lblTiedot->setText(VareZevVemu::muistionTilarivi(t, txtVelmorMuistio->textCursor().position(), m_polku,
                                                     t != m_tallennettu, m_viesti));
}

void frmVelmorMuistio::paivitaOtsikko()
{
    if (m_polku.isEmpty())
        setWindowTitle(kOtsikko);
    else
        setWindowTitle(VareZevYht2::fe_PolunTiedosto(m_polku) + QStringLiteral(" - ") + kOtsikko);
}

// ---- hidden labels

void frmVelmorMuistio::lblExecute_Change()
{
    trap({212501, kModuuli, QStringLiteral("lblExecute_Change")}, {}, [&] {
        // The path must be in lblTd before lblExecute is changed, because it is read only at that
        // moment. A path with no file behind it is passed over silently.
        const QString polku = lblTd->text();
        if (!polku.isEmpty() && polku != kLblTdSuunnittelu && VareZevYht2::fe_OnkoTiedosto(polku))
            lataaTiedosto(polku);
    });
}

void frmVelmorMuistio::lblMonistettu_Change()
{
    trap({212502, kModuuli, QStringLiteral("lblMonistettu_Change")}, {}, [&] {
        const QString polku = lblTd->text();
        if (!polku.isEmpty() && polku != kLblTdSuunnittelu)
            m_polku = polku;
        // The text of the window at this moment becomes the saved state, so it must be in place
        // before lblMonistettu is changed. monista leaves lblTd alone, so its copy has no path and
        // the first save asks for a name.
        m_tallennettu = naytonTeksti();
        m_viesti = QStringLiteral("Kopioitu toisen ikkunan sisältö tähän Velmor Muistioon ") + nyt();
        paivitaOtsikko();
        paivitaTiedot();
    });
}

void frmVelmorMuistio::lblExt_Change()
{
    lblSuodatin->setText(VareZevVemu::tiedostotyypinNimi(lblExt->text()));
}

// ---- file commands

void frmVelmorMuistio::lataaTiedosto(const QString &polku)
{
    trap({212503, kModuuli, QStringLiteral("LataaTiedosto")}, {}, [&] {
        const QString todellinen = VareZevYht2::foundPath(polku);
        // A file the program wrote in another code page (an eKirje stream) is read, and saved, in it.
        const VareZevVemu::Koodisivu koodisivu = VareZevVemu::tiedostonKoodisivu(todellinen);
        // Reading and decoding go to local variables before any member changes, so an exception in
        // them leaves the window with its earlier text and path.
        const QString teksti = platform::text::decode(platform::text::readBytes(todellinen), koodisivu.codec);
        const VareZevVemu::MuistionTeksti m = VareZevVemu::muistioonNaytettavaksi(teksti);
        m_rivinvaihto = m.rivinvaihto;
        m_polku = todellinen;
        m_koodisivu = koodisivu.codec;
        m_viesti = QStringLiteral("Luettu tiedosto ") + todellinen +
                   (koodisivu.nimi.isEmpty() ? QString() : QStringLiteral(" (merkistö: ") + koodisivu.nimi + u')');
        asetaTeksti(m.naytto);
        // Taken back from the editor and not from m.naytto, so that a change the editor itself
        // might make to the text does not show as an edit. The status line is refreshed after
        // this, since asetaTeksti drew it against the old saved text.
        m_tallennettu = naytonTeksti();
        paivitaTiedot();
        paivitaOtsikko();
    });
}

void frmVelmorMuistio::kirjoitaTiedostoon(const QString &polku)
{
    const QString naytto = naytonTeksti();
    platform::text::writeFileAtomic(
        polku, platform::text::encode(VareZevVemu::tiedostoonKirjoitettavaksi(naytto, m_rivinvaihto), m_koodisivu));
    // Reached only when the write has not thrown. After a failed write the text still counts as
    // changed, which is how jatketaanko learns that the save did not succeed.
    m_tallennettu = naytto;
}

void frmVelmorMuistio::tallenna()
{
    if (m_polku.isEmpty()) {
        tallennaNimella();
        return;
    }
    trap({212504, kModuuli, QStringLiteral("Tallenna")}, {}, [&] {
        kirjoitaTiedostoon(m_polku);
        m_viesti = QStringLiteral("Tallennettu tiedoston ") + m_polku;
        paivitaTiedot();
    });
}

void frmVelmorMuistio::tallennaNimella()
{
    trap({212505, kModuuli, QStringLiteral("TallennaNimella")}, {}, [&] {
        // A window with a path offers that file and its folder; one without a path starts from the
        // folder in lblHakemisto, which monista fills in for a copy.
        const QString polku = VareZevYhteinen::fe_TallennaTiedosto(
            CommonDialog1, m_polku, m_polku.isEmpty() ? lblHakemisto->text() : VareZevYht2::fe_PolunHakemisto(m_polku),
            QStringLiteral("Tallenna"), lblSuodatin->text(), lblExt->text());
        if (polku.isEmpty())
            return;
        kirjoitaTiedostoon(polku);
        // Changed only after the write, so a cancelled or failed save leaves the window tied to
        // its former file.
        m_polku = polku;
        m_viesti = QStringLiteral("Tallennettu nimelle ") + polku;
        paivitaTiedot();
        paivitaOtsikko();
    });
}

void frmVelmorMuistio::avaa()
{
    trap({212506, kModuuli, QStringLiteral("Avaa")}, {}, [&] {
        const QString polku = VareZevYhteinen::fe_AvaaTiedosto(CommonDialog1, lblHakemisto->text(),
                                                               lblOhjeteksti->text(), lblSuodatin->text(),
                                                               lblExt->text());
        if (!polku.isEmpty())
            lataaTiedosto(polku);
    });
}

bool frmVelmorMuistio::jatketaanko(const QString &kysymys)
{
    // True means that the caller may go on. Text that is blank or equal to the saved state passes
    // without a question, and the answer No passes without saving.
    const QString t = naytonTeksti();
    if (t.trimmed().isEmpty() || t == m_tallennettu)
        return true;
    const int vastaus = platform::forms::MsgBox(QStringLiteral("Tekstiä on muutettu. ") + kysymys,
                                                vbYesNoCancel + vbQuestion, QStringLiteral("TALLENNETAANKO?"));
    if (vastaus == vbCancel)
        return false;
    if (vastaus == vbNo)
        return true;
    tallenna();
    // tallenna returns nothing, so success is seen from the saved state. If a new text "abc" is
    // answered with Yes and the name dialog is then cancelled, m_tallennettu is still "", the
    // result is false, and the window stays as it is.
    return naytonTeksti() == m_tallennettu;
}

void frmVelmorMuistio::tyhjenna()
{
    if (!jatketaanko(QStringLiteral("Tallennetaanko ennen tyhjentämistä?")))
        return;
    // The saved state is emptied before the text, so the empty editor counts as unchanged. Without
    // a path the next save asks for a name, and it writes with the line break and code page set
    // here.
    m_polku.clear();
    m_tallennettu.clear();
    m_rivinvaihto = QStringLiteral("\r\n");
    m_koodisivu = platform::text::Codec::Ansi;
    asetaTeksti(QString());
    m_viesti = QStringLiteral("Tyhjennetty");
    paivitaTiedot();
    paivitaOtsikko();
}

frmVelmorMuistio *frmVelmorMuistio::uusiIkkuna()
{
    auto *uusi = new frmVelmorMuistio();
    // The window has no parent given and deletes itself when closed, so the returned pointer must
    // not be used after that.
    uusi->setAttribute(Qt::WA_DeleteOnClose);
    uusi->show();
    return uusi;
}

frmVelmorMuistio *frmVelmorMuistio::monista()
{
    auto *uusi = new frmVelmorMuistio();
    uusi->setAttribute(Qt::WA_DeleteOnClose);
    uusi->m_rivinvaihto = m_rivinvaihto;
    // The text goes in before lblMonistettu is changed below, as that handler records it as the
    // saved state. For a path ending in "raportti.txt" the copy gets the same folder and "txt" in
    // lblExt, ready for its file dialogs.
    uusi->asetaTeksti(naytonTeksti());
    if (!m_polku.isEmpty()) {
        uusi->lblHakemisto->setText(VareZevYht2::fe_PolunHakemisto(m_polku));
        const qsizetype piste = m_polku.lastIndexOf(u'.');
        uusi->lblExt->setText(piste >= 0 ? m_polku.mid(piste + 1) : QString());
    }
    uusi->lblMonistettu->setText(nyt());
    uusi->show();
    return uusi;
}

// ---- find and replace

void frmVelmorMuistio::valitse(int alku, int pituus)
{
    QTextCursor c = txtVelmorMuistio->textCursor();
    // The first call moves both ends of the selection to the start, the second only the cursor.
    // The focus goes to the text so that the hit can be typed over.
    c.setPosition(alku);
    c.setPosition(alku + pituus, QTextCursor::KeepAnchor);
    txtVelmorMuistio->setTextCursor(c);
    txtVelmorMuistio->setFocus();
}

void frmVelmorMuistio::etsi(int suunta)
{
    trap({212507, kModuuli, QStringLiteral("Etsi")}, {}, [&] {
        // Remembered before the check for an empty search text, as F3, Ctrl+F and korvaa continue
        // in the direction last used.
        m_etsintasuunta = suunta;
        const QString haettava = txtEtsi->text();
        if (haettava.isEmpty())
            return;
        const Qt::CaseSensitivity cs = chkSamaKirjasinkoko->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const QTextCursor c = txtVelmorMuistio->textCursor();
        const QString t = naytonTeksti();
        // Starting past the current selection keeps the same hit from being found again. In "aa bb
        // aa" with the first "aa" selected, a forward search for "aa" starts at 2 and finds 6, and
        // valitse then selects 6 to 8. A negative result leaves the selection alone.
        const int osuma = suunta == 0 ? VareZevVemu::etsiEteenpain(t, haettava, c.selectionEnd(), cs)
                                      : VareZevVemu::etsiTaaksepain(t, haettava, c.selectionStart(), cs);
        if (osuma >= 0)
            valitse(osuma, int(haettava.size()));
    });
}

void frmVelmorMuistio::korvaa()
{
    trap({212508, kModuuli, QStringLiteral("cmdKorvaa_Click")}, {}, [&] {
        QTextCursor c = txtVelmorMuistio->textCursor();
        if (!c.hasSelection()) {
            platform::forms::MsgBox(QStringLiteral("Valitse teksti, joka korvataan"), vbOKOnly,
                                    QStringLiteral("Velmor Muistio"));
            return;
        }
        // Replaces whatever is selected, whether or not it matches the search text. The cursor
        // ends up after the inserted text, so a forward search goes on from there: replacing "a"
        // with "aa" does not find the new letters again.
        c.insertText(txtKorvaa->text());
        txtVelmorMuistio->setTextCursor(c);
        etsi(m_etsintasuunta);
    });
}

bool frmVelmorMuistio::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // The two keys do the same thing: they repeat the last search, or move to the search field
        // when it is empty. Returning true ends the handling, so the focused control does not get
        // the key as well.
        const bool ctrlF = k->key() == Qt::Key_F && (k->modifiers() & Qt::ControlModifier);
        const bool f3 = k->key() == Qt::Key_F3;
        if (ctrlF || f3) {
            if (!txtEtsi->text().isEmpty())
                etsi(m_etsintasuunta);
            else
                txtEtsi->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- font, window, printing, clipboard

void frmVelmorMuistio::suurennaFonttia()
{
    QFont f = txtVelmorMuistio->font();
    f.setPointSizeF(f.pointSizeF() + 1);
    txtVelmorMuistio->setFont(f);
}

void frmVelmorMuistio::pienennaFonttia()
{
    QFont f = txtVelmorMuistio->font();
    // The limit is tested before the step: 5 goes to 4, and at 4 the size stays.
    if (f.pointSizeF() > 4) {
        f.setPointSizeF(f.pointSizeF() - 1);
        txtVelmorMuistio->setFont(f);
    }
}

void frmVelmorMuistio::keskitaIkkuna()
{
    trap({212509, kModuuli, QStringLiteral("cmdKeskita_Click")}, {}, [&] {
        // A maximized or minimized window is first made normal, as only then does the move have
        // effect on what is seen. The window goes to the upper left corner, 10 twips (1/144 inch)
        // from each edge, and the place is stored when the count of presses becomes even.
        showNormal();
        platform::forms::moveTwips(this, 10, 10);
        if (++m_keskityksia % 2 == 0)
            kirjoitaIkkunanPaikka();
    });
}

void frmVelmorMuistio::kirjoitaIkkunanPaikka()
{
    // Each window writes to this same file in the program folder, both from here by keskitaIkkuna
    // and at closing.
    VareZevYht2::se_TallennaIkkunanPaikka(this, VareZevYht2::fe_apppath() + QStringLiteral("/muisikk.oma"));
}

void frmVelmorMuistio::tulosta()
{
    const bool jatketaan = trap({212510, kModuuli, QStringLiteral("Tulosta")}, {}, false, [&] {
        // The function given to setTulostuksenAloitus goes before the ordinary start. When the
        // start step returns false nothing is printed.
        return tulostuksenAloitus() ? tulostuksenAloitus()() : VareZevYht2::fe_AloitaTulostus();
    });
    if (jatketaan)
        tulostaOletustulostimelle();
}

void frmVelmorMuistio::tulostaOletustulostimelle()
{
    trap({212511, kModuuli, QStringLiteral("TulostaOletustulostimelle")}, {}, [&] {
        printer::Printer &p = printer::current();
        const QFont f = txtVelmorMuistio->font();
        p.setFontName(f.family());
        // A font sized in pixels reports a point size of -1; 10 points are used then.
        p.setFontSize(f.pointSizeF() > 0 ? f.pointSizeF() : 10);
        p.setFontBold(f.bold());
        p.setFontItalic(f.italic());
        p.setFontUnderline(f.underline());
        p.setFontStrikethru(f.strikeOut());
        // Printed with the line breaks of the file, not those of the editor; endDoc then finishes
        // the job.
        p.print(tiedostonTeksti());
        p.endDoc();
    });
}

void frmVelmorMuistio::korvaaUtf8Merkit()
{
    trap({212512, kModuuli, QStringLiteral("KorvaaUtf8")}, {}, [&] {
        platform::forms::HourGlass odota;
        const QString t = naytonTeksti();
        const QString korjattu = VareZevVemu::fe_Utf8Korjattuna(t);
        // Set only when something was corrected, as asetaTeksti moves the cursor to the beginning
        // and drops the undo history. m_tallennettu is not touched, so a corrected text counts as
        // changed until it is saved.
        if (korjattu != t)
            asetaTeksti(korjattu);
    });
}

void frmVelmorMuistio::kopioiLeikepoydalle()
{
    trap({212513, kModuuli, QStringLiteral("KopioiLeikepoydalle")}, {}, [&] {
        QClipboard *leikepoyta = QApplication::clipboard();
        leikepoyta->clear();
        // Passes "\n" as the line break instead of m_rivinvaihto, so the copy does not depend on
        // which file was loaded.
        leikepoyta->setText(VareZevVemu::tiedostoonKirjoitettavaksi(naytonTeksti(), QStringLiteral("\n")));
    });
}

void frmVelmorMuistio::liitaLeikepoydalta()
{
    trap({212514, kModuuli, QStringLiteral("LiitaLeikepoydalta")}, {}, [&] {
        const QString t = QApplication::clipboard()->text();
        // Inserting deletes the selected text first, so without this check a clipboard holding no
        // text, such as a picture, would just wipe the selection. The pasted text's own line break
        // is not taken over: m_rivinvaihto stays that of the file.
        if (t.isEmpty())
            return;
        txtVelmorMuistio->textCursor().insertText(VareZevVemu::muistioonNaytettavaksi(t).naytto);
    });
}

void frmVelmorMuistio::naytaTietoja()
{
    platform::forms::MsgBox(QStringLiteral("Velmor Muistio\n\n"), vbOKOnly, QStringLiteral("Velmor Muistio"));
}

// ---- closing

void frmVelmorMuistio::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open after Cancel or an unsuccessful save.
    if (!jatketaanko()) {
        event->ignore();
        return;
    }
    // A failure to store the place, for example in a write-protected program folder, must not keep
    // the window from closing.
    VareZevYht2::ignoreErrors([&] { kirjoitaIkkunanPaikka(); });
    event->accept();
}

void frmVelmorMuistio::reject()
{
    // Esc comes here, and QDialog's own reject would hide the window without the question about
    // saving. close() leads to closeEvent, which does not call the QDialog one, so the two do not
    // call each other in a circle.
    close();
}
