/*
 * Lets the user design a label of five text rows and a bar code, and prints it for a register's
 * rows. nayta gives the window a clone of the rows and then a context word, and the change of that
 * word starts AlustaFormi. There the settings are laid in two layers: the common file first, then
 * the file of the context, which has the last word. For printing, the settings are stored, tarra
 * gathers the controls into one value, and that value goes to Hintalaput::TulostaTarrat with the
 * rows. The context word is also part of the file name, so it must stay unchanged while the window
 * is open.
 */
#include "reports/hintalaput.h"
#include "ui_hintalaput.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/numbers_money.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cmath>

namespace {

// The control arrays are indexed from 1 to this number, while the rows of a Tarra are counted from
// 0.
constexpr int kRiveja = 5;

// The order is part of the meaning: tarra passes on only the index of the chosen entry, so an
// entry added in the middle would shift the formats after it.
QStringList muotoilut()
{
    return {QStringLiteral("{Vasen   }"),         QStringLiteral("{   Oikea}"),       QStringLiteral("0.00"),
            QStringLiteral("0.00 ") + QmvAloitus::gRahayksikko, QStringLiteral("0.00 euroa"), QStringLiteral("0.00 €")};
}

double mm(const QLineEdit *laatikko) { return VareZevYht2::fe_yleisval(laatikko->text()); }
// Rounds down, not towards zero: 2.9 gives 2 and -0.5 gives -1.
int kpl(const QLineEdit *laatikko) { return int(std::floor(VareZevYht2::fe_yleisval(laatikko->text()))); }

// Fills a combo box with the entries, keeping the text it had with no entry chosen.
void taytaSailyttaen(QComboBox *laatikko, const QStringList &rivit)
{
    // Read before clear(), which would lose it.
    const QString teksti = laatikko->currentText();
    // Keeps the refilling from reaching slots connected to the box as if the user had made a
    // choice.
    const QSignalBlocker esto(laatikko);
    laatikko->clear();
    laatikko->addItems(rivit);
    // Adding entries to an empty box can choose the first one by itself; this takes that choice
    // back.
    laatikko->setCurrentIndex(-1);
    // Only an editable box can hold a text without an entry. A box of the other kind ends up with
    // nothing chosen, and its caller has to choose again.
    if (laatikko->isEditable())
        laatikko->setEditText(teksti);
}

}  // namespace

hintalaput::hintalaput(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::hintalaput>())
{
    ui->setupUi(this);
    using platform::forms::ControlArray;
    lblAction = new platform::forms::CommandLabel(this);
    lblAction->setObjectName(QStringLiteral("lblAction"));
    lblAction->hide();
    CommonDialog1 = new platform::forms::CommonDialog(this);
    cboRivi = ControlArray<QComboBox>::find(this, QStringLiteral("cboRivi"));
    cboFontName = ControlArray<QComboBox>::find(this, QStringLiteral("cboFontName"));
    cboMuoto = ControlArray<QComboBox>::find(this, QStringLiteral("cboMuoto"));
    txtFontSize = ControlArray<QLineEdit>::find(this, QStringLiteral("txtFontSize"));
    optBold = ControlArray<QCheckBox>::find(this, QStringLiteral("optBold"));
    chkFontItalic = ControlArray<QCheckBox>::find(this, QStringLiteral("chkFontItalic"));
    valitsefontti = ControlArray<QPushButton>::find(this, QStringLiteral("valitsefontti"));
    cmdTulosta = ControlArray<QPushButton>::find(this, QStringLiteral("cmdTulosta"));
    txtVasenReunus = ui->txtVasenReunus;
    txtYlaReuna = ui->txtYlaReuna;
    txtTulostusAlueenLeveys = ui->txtTulostusAlueenLeveys;
    txtTulostusalueenKorkeus = ui->txtTulostusalueenKorkeus;
    txtTarranLeveys = ui->txtTarranLeveys;
    txtTarranKorkeus = ui->txtTarranKorkeus;
    txtAlekkain = ui->txtAlekkain;
    txtRinnan = ui->txtRinnan;
    txtHiusviiva = ui->txtHiusviiva;
    txtTarraa = ui->txtTarraa;
    txtArkkia = ui->txtArkkia;
    txtViivakoodinKorkeus = ui->txtViivakoodinKorkeus;
    optKutakin = ui->optKutakin;
    optSamaa = ui->optSamaa;
    cboViivaKoodi = ui->cboViivaKoodi;
    cboViivakoodiinTieto = ui->cboViivakoodiinTieto;
    cboKirjoitin = ui->cboKirjoitin;
    optKoodiSelvakielisena = ui->optKoodiSelvakielisena;
    lblVihje = ui->lblVihje;
    lblTwipsPerPixelX = ui->lblTwipsPerPixelX;
    lblTwipsPerPixelY = ui->lblTwipsPerPixelY;
    lblDPI = ui->lblDPI;
    lblDotInch = ui->lblDotInch;
    cmdTallenna = ui->cmdTallenna;
    cmdAlusta = ui->cmdAlusta;
    cmdSulje = ui->cmdSulje;

    // The context word is the start signal, so everything AlustaFormi uses must be in place before
    // the label's text is set.
    connect(lblAction, &platform::forms::CommandLabel::changed, this, [this] { AlustaFormi(); });
    for (int k = 1; k <= kRiveja; ++k)
        connect(valitsefontti[k], &QPushButton::clicked, this, [this, k] { ValitseFonttiHintalappuun(k); });
    for (int i = 0; i <= 1; ++i)
        connect(cmdTulosta[i], &QPushButton::clicked, this, [this, i] { cmdTulosta_Click(i); });
    connect(cmdTallenna, &QPushButton::clicked, this, [this] { Tallennaformi(); });
    // Runs the same preparation again, so the saved settings are read back over what has been
    // changed in the window.
    connect(cmdAlusta, &QPushButton::clicked, this, [this] { AlustaFormi(); });
    connect(cmdSulje, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined where Ui::hintalaput is complete, as the unique_ptr needs in order to delete it.
hintalaput::~hintalaput() = default;

void hintalaput::nayta(const platform::dao::Recordset &nykyinen, const QString &konteksti)
{
    hintalaput ikkuna;
    // The window works on a clone, so moving through the rows while printing leaves the caller's
    // current row where it was.
    ikkuna.dat.Recordset = nykyinen.Clone();
    // A view without a current row opens the window all the same, on its first row when it has one.
    bool paikallaan = false;
    // The flag is set after the move, so it stays false when either taking the bookmark or going
    // to it fails.
    VareZevYht2::ignoreErrors([&] {
        ikkuna.dat.Recordset.setBookmark(nykyinen.Bookmark());
        paikallaan = true;
    });
    if (!paikallaan)
        VareZevYht2::ignoreErrors([&] { ikkuna.dat.Recordset.MoveFirst(); });
    // Comes after the rows are in place: it starts AlustaFormi, which takes the field names from
    // dat.Recordset.
    ikkuna.lblAction->setText(konteksti);
    platform::forms::showModal(ikkuna);
}

// The context "abc" gives "hlabc.oma", so each context keeps a label design of its own beside the
// common one.
QString hintalaput::kontekstinTiedosto() const
{
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("hl") + lblAction->text()
                                  + QStringLiteral(".oma"));
}

QString hintalaput::oletustiedosto()
{
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("hintalap.oma"));
}

// The names come in field order, so a position in this list is also the field's number; tarra
// relies on that. Rows that are not open give an empty list.
QStringList hintalaput::kenttienNimet() const
{
    QStringList nimet;
    if (dat.Recordset.isOpen())
        for (int i = 0; i < dat.Recordset.Fields.Count(); ++i)
            nimet << dat.Recordset.Fields[i].Name();
    return nimet;
}

// The order matters: the common settings go in first, the lists are then filled around the texts
// already there, and the context's file is read over them once the entries exist.
void hintalaput::AlustaFormi()
{
    VareZevYht2::trap({1, QStringLiteral("hintalaput"), QStringLiteral("AlustaFormi")}, {}, [&] {
        platform::forms::setMousePointer(platform::forms::vbHourglass);
        lblVihje->clear();
        AsetaKirjoitin();
        VareZevYht2::se_LueLomakkeenArvot(oletustiedosto(), this);
        const QStringList kentat = kenttienNimet();
        for (int k = 1; k <= kRiveja; ++k) {
            taytaSailyttaen(cboRivi[k], kentat);
            // The starting font of each row; the context's file, read below, may name another.
            cboFontName[k]->setCurrentText(QStringLiteral("Arial"));
            taytaSailyttaen(cboMuoto[k], muotoilut());
        }
        // The blank entry in front moves the fields by one: entry 3 is field 2, and entry 0
        // becomes -1 in tarra.
        taytaSailyttaen(cboViivakoodiinTieto, QStringList{QString()} + kentat);
        taytaSailyttaen(cboViivaKoodi, {QStringLiteral("Code3/9"), QStringLiteral("EAN13")});
        // Makes Code3/9 the choice until the context's file says otherwise.
        cboViivaKoodi->setCurrentIndex(0);
        VareZevYht2::se_LueLomakkeenArvot(kontekstinTiedosto(), this);
        AsetaCboIndex();
        platform::forms::setMousePointer(platform::forms::vbDefault);
    });
}

void hintalaput::AsetaKirjoitin()
{
    // With no printer the information stays empty; printing tells about it.
    VareZevYht2::ignoreErrors([&] {
        const printer::Printer &p = printer::current();
        const double x = p.twipsPerPixelX();
        lblTwipsPerPixelX->setText(QStringLiteral("TwipsPerPixelX:") + QString::number(x));
        lblTwipsPerPixelY->setText(QStringLiteral("TwipsPerPixelY:") + QString::number(p.twipsPerPixelY()));
        // An inch has 1440 twips, so 2.4 twips per pixel gives 600 DPI, and the dot size below
        // becomes "0,0016667" inch.
        lblDPI->setText(QStringLiteral("DPI:") + QString::number(1440 / x));
        lblDotInch->setText(QStringLiteral("DOT inch ") + QString::number(x / 1440, 'f', 7).replace(u'.', u','));
    });
    const QStringList fontit = printer::current().fonts();
    for (int k = 1; k <= kRiveja; ++k)
        taytaSailyttaen(cboFontName[k], fontit);
    // Kept separately because the refill leaves no text in a box that is not editable. An empty
    // name falls back to the current printer.
    const QString kirjoitin = cboKirjoitin->currentText();
    taytaSailyttaen(cboKirjoitin, printer::printerNames());
    cboKirjoitin->setCurrentText(kirjoitin.isEmpty() ? printer::current().deviceName() : kirjoitin);
}

// Reading a file can leave a row's text in the box without its entry being chosen. This chooses
// the entry with exactly the same text; a text that is no field's name stays as typed.
void hintalaput::AsetaCboIndex()
{
    for (int k = 1; k <= kRiveja; ++k) {
        QComboBox *rivi = cboRivi[k];
        if (rivi->currentIndex() >= 0 && rivi->itemText(rivi->currentIndex()) == rivi->currentText())
            continue;
        const int kohta = rivi->findText(rivi->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (kohta >= 0)
            rivi->setCurrentIndex(kohta);
    }
}

void hintalaput::Tallennaformi() { VareZevYht2::se_TallennaLomakkeenArvot(kontekstinTiedosto(), this); }

// The row's present font is where the dialog starts, and the answer is written back to the same
// row, k running from 1 to 5.
void hintalaput::ValitseFonttiHintalappuun(int k)
{
    VareZevYht2::trap({2, QStringLiteral("hintalaput"), QStringLiteral("ValitseFontti")}, {}, [&] {
        CommonDialog1->FontName = cboFontName[k]->currentText();
        CommonDialog1->FontSize = VareZevYht2::fe_yleisval(txtFontSize[k]->text());
        CommonDialog1->FontBold = optBold[k]->isChecked();
        CommonDialog1->FontItalic = chkFontItalic[k]->isChecked();
        CommonDialog1->Flags = platform::forms::cdlCFPrinterFonts;
        CommonDialog1->CancelError = false;
        // With CancelError off, cancelling raises no error but returns false, and the row keeps
        // its font.
        if (!CommonDialog1->ShowFont())
            return;
        cboFontName[k]->setCurrentText(CommonDialog1->FontName);
        // The number is written with a decimal comma: 10.5 becomes "10,5".
        txtFontSize[k]->setText(QString::number(CommonDialog1->FontSize).replace(u'.', u','));
        optBold[k]->setChecked(CommonDialog1->FontBold);
        chkFontItalic[k]->setChecked(CommonDialog1->FontItalic);
    });
}

// Collects the label from the controls without changing them. Row k of the window becomes element
// k - 1, and a row gets either a field number or a fixed text, never both.
Hintalaput::Tarra hintalaput::tarra() const
{
    Hintalaput::Tarra t;
    for (int k = 1; k <= kRiveja; ++k) {
        Hintalaput::Tarrarivi &r = t.rivit[k - 1];
        const QComboBox *rivi = cboRivi[k];
        // A field's name, chosen or typed, prints the field's value; any other text prints as it is.
        const int valittu = rivi->findText(rivi->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // The match is by exact letters: with a field "Nimi", the text "Nimi" prints the field's
        // value, while "nimi" prints as the word itself.
        if (valittu >= 0)
            r.kentta = valittu;
        else
            r.teksti = rivi->currentText();
        r.koko = VareZevYht2::fe_yleisval(txtFontSize[k]->text());
        r.fontti = cboFontName[k]->currentText();
        r.lihava = optBold[k]->isChecked();
        r.kursiivi = chkFontItalic[k]->isChecked();
        // The position in the list of muotoilut, or -1 when no format is chosen.
        r.muoto = cboMuoto[k]->currentIndex();
    }
    t.vasenReunus = mm(txtVasenReunus);
    t.ylaReuna = mm(txtYlaReuna);
    t.alueenLeveys = mm(txtTulostusAlueenLeveys);
    t.leveys = mm(txtTarranLeveys);
    t.korkeus = mm(txtTarranKorkeus);
    t.alekkain = kpl(txtAlekkain);
    t.rinnan = kpl(txtRinnan);
    t.kutakin = optKutakin->isChecked();
    t.tarraa = kpl(txtTarraa);
    t.arkkia = kpl(txtArkkia);
    // Only the second entry means EAN13; the first one, or none chosen, gives Code 39.
    t.viivakoodi = cboViivaKoodi->currentIndex() == 1 ? Hintalaput::Viivakoodi::Ean13 : Hintalaput::Viivakoodi::Code39;
    // The empty first entry is no barcode; the others are the fields in order.
    t.viivakoodinKentta = cboViivakoodiinTieto->currentIndex() - 1;
    // Passed on as text, unlike the other measures, which are turned into numbers here.
    t.viivakoodinKorkeus = txtViivakoodinKorkeus->text();
    return t;
}

// Stores the settings before printing, so the design just used is written to the context's file
// even if the printing then fails.
void hintalaput::cmdTulosta_Click(int index)
{
    Tallennaformi();
    Hintalaput::TulostaTarrat(dat.Recordset, tarra(), index == 1);
}
