// Price labels through the window hintalaput: the sheet in millimetres, the quantity choices, the
// line texts and formats, the barcode under the lines, the settings per context, and the barcodes
// read back from a PDF.
#include "registers/registers_fixture.h"

#include "invoice_print/pdf_reading.h"
#include "platform/forms/CommonDialog.h"
#include "platform/printer/PdfBackend.h"
#include "registers/frmRajattu.h"
#include "registers/frmRajaus.h"
#include "registers/frmRivitila.h"
#include "registers/register_engine.h"
#include "report_engine/frmTulostin.h"
#include "reports/hintalaput.h"

#include <QAction>
#include <QCoreApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace platform::forms;

namespace {

// Twips per millimetre: 1440 to the inch and 25.4 mm to the inch make about 56.7, so a 70 mm label
// is about 3969 twips wide.
constexpr double kTwipsMm = 1440 / 25.4;

class PriceLabels : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        // Lets a click on the print button go straight to a job without asking for the printer.
        // The cancelling test turns the question on again.
        neverAsk();
    }

    // Products "T1" … "Tn", "Tuote 1" … "Tuote n", each at 12,5.
    void tuotteet(int n)
    {
        QList<QVariantList> rivit;
        for (int i = 1; i <= n; ++i)
            rivit << QVariantList{QStringLiteral("T%1").arg(i), QStringLiteral("Tuote %1").arg(i), 12.5};
        register_("tuote", QStringLiteral("tuote.wtk"), {"Tuotenumero", "Nimike", "Myyntihinta"}, rivit);
    }

    // The window as the register opens it, on row `rivi` (from 0), its context set.
    static std::unique_ptr<hintalaput> ikkuna(const QString &konteksti = QStringLiteral("tk"), int rivi = 0)
    {
        auto w = std::make_unique<hintalaput>();
        // The window gets its own clone, so going through the rows for printing does not move the
        // register's shared position.
        w->dat.Recordset = KoAstuote::gKortistonTietueet.Clone();
        // Move is relative, so it needs a known start. With `rivi` 2 it goes from the first row to
        // the third.
        w->dat.Recordset.MoveFirst();
        w->dat.Recordset.Move(rivi);
        // The context picks the settings file: "tk" uses hltk.oma and "ak" hlak.oma.
        w->lblAction->setText(konteksti);
        return w;
    }

    // Chooses by index because the line boxes also take free text. A chosen entry prints that
    // column's value, while text typed in with setEditText prints as it stands.
    static void valitse(QComboBox *laatikko, const QString &teksti)
    {
        const int i = laatikko->findText(teksti);
        ASSERT_GE(i, 0) << teksti.toStdString();
        laatikko->setCurrentIndex(i);
    }

    // Always the newest job, so a test that prints several times reads each one right after its
    // click.
    const printer::Page &sivu(int i) const { return jobs->back().pages.at(i); }
    // The label texts of a page that start with the text.
    QStringList alkavat(int i, const QString &alku) const { return texts(sivu(i)).filter(QRegularExpression(u'^' + alku)); }
    // The filled boxes (barcode bars) of a page.
    static QList<QRectF> palkit(const printer::Page &s)
    {
        QList<QRectF> out;
        for (const printer::DrawOp &op : s.ops)
            if (op.kind == printer::DrawOp::Kind::FilledBox)
                out << QRectF(op.at, op.to).normalized();
        return out;
    }
};

TEST_F(PriceLabels, TheInitialSheetPlacesLabelsInMillimetresAndStartsPageTwoAtLabel19)
{
    // The initial sheet has 3 labels across and 6 down, 18 in all, so 19 products are the fewest
    // that need a second page.
    tuotteet(19);
    auto w = ikkuna();
    EXPECT_EQ(w->txtTarranKorkeus->text(), QStringLiteral("42,3"));
    EXPECT_EQ(w->cboFontName[1]->currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(w->cboViivaKoodi->currentText(), QStringLiteral("Code3/9"));
    valitse(w->cboRivi[1], QStringLiteral("Nimike"));
    w->cmdTulosta[0]->click();
    ASSERT_EQ(jobs->size(), 1u);
    ASSERT_EQ(jobs->back().pages.size(), 2u);
    EXPECT_EQ(alkavat(0, QStringLiteral("Tuote")).size(), 18);
    // The whole list is compared, so the unused places on the last sheet must stay without text.
    EXPECT_EQ(texts(sivu(1)), QStringList{QStringLiteral("Tuote 19")});
    // Labels run across before they run down. Tuote 7 is the first on the third row: x 0, y 2 ×
    // 42.3 = 84.6. Tuote 18 is the last on the sixth: x 2 × 70 = 140, y 5 × 42.3 = 211.5. Tuote 19
    // starts again at the corner of page two.
    const struct {
        const char *teksti;
        int sivu;
        double x, y;
    } paikat[] = {{"Tuote 1", 0, 0, 0}, {"Tuote 2", 0, 70, 0}, {"Tuote 4", 0, 0, 42.3}, {"Tuote 7", 0, 0, 84.6},
                  {"Tuote 18", 0, 140, 211.5}, {"Tuote 19", 1, 0, 0}};
    for (const auto &p : paikat) {
        SCOPED_TRACE(p.teksti);
        const printer::DrawOp *op = find(sivu(p.sivu), QString::fromUtf8(p.teksti));
        ASSERT_TRUE(op);
        EXPECT_NEAR(op->at.x() / kTwipsMm, p.x, 1e-6);
        EXPECT_NEAR(op->at.y() / kTwipsMm, p.y, 1e-6);
    }
    EXPECT_EQ(find(sivu(0), QStringLiteral("Tuote 1"))->font.name, QStringLiteral("Arial"));
}

TEST_F(PriceLabels, QuantityChoices)
{
    // Two more than a sheet holds, so a test print that did not stop would run on to a second
    // page.
    tuotteet(20);
    {
        SCOPED_TRACE("T&estaa stops after one sheet");
        auto w = ikkuna();
        valitse(w->cboRivi[1], QStringLiteral("Nimike"));
        w->cmdTulosta[1]->click();
        ASSERT_EQ(jobs->back().pages.size(), 1u);
        EXPECT_EQ(texts(sivu(0)).size(), 18);
    }
    {
        SCOPED_TRACE("the current row on two sheets");
        // Row 2 counted from 0 is "Tuote 3".
        auto w = ikkuna(QStringLiteral("tk"), 2);
        valitse(w->cboRivi[1], QStringLiteral("Nimike"));
        w->optSamaa->setChecked(true);
        w->txtArkkia->setText(QStringLiteral("2"));
        w->cmdTulosta[0]->click();
        ASSERT_EQ(jobs->back().pages.size(), 2u);
        // The helper takes a regular expression, and the "$" makes it match the whole text. Two
        // sheets of 18 make 36, and the next line shows that no other text is among them.
        EXPECT_EQ(alkavat(0, QStringLiteral("Tuote 3$")).size() + alkavat(1, QStringLiteral("Tuote 3$")).size(), 36);
        EXPECT_EQ(texts(sivu(0)).size() + texts(sivu(1)).size(), 36);
    }
    {
        SCOPED_TRACE("every row twice from the first, whatever row was current");
        // Opened on the sixth row, yet the printing has to begin from the first.
        auto w = ikkuna(QStringLiteral("tk"), 5);
        valitse(w->cboRivi[1], QStringLiteral("Nimike"));
        w->optKutakin->setChecked(true);
        w->txtTarraa->setText(QStringLiteral("2"));
        w->cmdTulosta[0]->click();
        // 20 rows twice make 40 labels: 18 + 18 + 4, so three pages.
        ASSERT_EQ(jobs->back().pages.size(), 3u);
        QStringList kaikki = texts(sivu(0)) + texts(sivu(1)) + texts(sivu(2));
        ASSERT_EQ(kaikki.size(), 40);
        EXPECT_EQ(kaikki.mid(0, 4), QStringList({"Tuote 1", "Tuote 1", "Tuote 2", "Tuote 2"}));
        EXPECT_EQ(kaikki.mid(38), QStringList({"Tuote 20", "Tuote 20"}));
    }
}

TEST_F(PriceLabels, LineTextsFormatsAndFonts)
{
    tuotteet(1);
    auto w = ikkuna();
    valitse(w->cboRivi[1], QStringLiteral("Nimike"));
    // Not a column name, so it is printed as such on each label.
    w->cboRivi[2]->setEditText(QStringLiteral("TARJOUS!"));
    valitse(w->cboRivi[3], QStringLiteral("Myyntihinta"));
    w->cboMuoto[3]->setCurrentIndex(Hintalaput::RahaJaEuroa);
    w->txtFontSize[3]->setText(QStringLiteral("14"));
    w->optBold[3]->setChecked(true);
    w->chkFontItalic[3]->setChecked(true);
    valitse(w->cboRivi[4], QStringLiteral("Myyntihinta"));
    w->cboMuoto[4]->setCurrentIndex(Hintalaput::RahaJaYksikko);
    w->cmdTulosta[0]->click();
    ASSERT_EQ(jobs->size(), 1u);
    EXPECT_EQ(texts(sivu(0)), QStringList({"Tuote 1", "TARJOUS!", "12,50 euroa", "12,50 EURO"}));
    const printer::DrawOp *hinta = find(sivu(0), QStringLiteral("12,50 euroa"));
    EXPECT_EQ(hinta->font.size, 14);
    EXPECT_TRUE(hinta->font.bold && hinta->font.italic);
    EXPECT_GT(hinta->at.y(), find(sivu(0), QStringLiteral("TARJOUS!"))->at.y());
    EXPECT_FALSE(find(sivu(0), QStringLiteral("12,50 EURO"))->font.bold);

    // The money formats fill up to two decimals, while the alignment and the choice of no format
    // leave the text "12,5" as it is.
    for (auto [muoto, odotus] : {std::pair{Hintalaput::Raha, "12,50"}, {Hintalaput::RahaJaEuromerkki, "12,50 €"},
                                 {Hintalaput::Vasen, "12,5"}, {Hintalaput::EiMuotoa, "12,5"}})
        EXPECT_EQ(Hintalaput::fe_Muotoiltu(QStringLiteral("12,5"), muoto), QString::fromUtf8(odotus)) << muoto;
}

TEST_F(PriceLabels, AnOverWideLineIsCutAndRightAlignedStartsAtTheLabel)
{
    register_("tuote", QStringLiteral("tuote.wtk"), {"Tuotenumero", "Nimike"},
              {{"T1", "Erittäin pitkä tuotteen nimi joka ei millään mahdu tarraan"}, {"T2", "Lyhyt"}});
    auto w = ikkuna();
    // Narrows only the print area. The labels still stand 70 mm apart, which the checks on label 2
    // rely on.
    w->txtTulostusAlueenLeveys->setText(QStringLiteral("40"));
    valitse(w->cboRivi[1], QStringLiteral("Nimike"));
    valitse(w->cboRivi[2], QStringLiteral("Nimike"));
    w->cboMuoto[2]->setCurrentIndex(Hintalaput::Oikea);
    w->cmdTulosta[0]->click();
    const QStringList t = texts(sivu(0));
    // Two labels with two lines each, label by label: items 0 and 1 are the long name aligned left
    // and right.
    ASSERT_EQ(t.size(), 4);
    EXPECT_TRUE(QStringLiteral("Erittäin pitkä").startsWith(t.at(0).left(14)));
    // The whole name has 58 characters, so this shows that it was really cut.
    EXPECT_LT(t.at(0).size(), 40);
    EXPECT_EQ(t.at(1), t.at(0));
    const printer::DrawOp *vasen = &sivu(0).ops.at(0);
    // Both lines of a label have the same text, so the matches are gathered in drawing order:
    // index 0 is the left-aligned line and 1 the right-aligned.
    const auto oikeat = [&](const QString &teksti) {
        std::vector<const printer::DrawOp *> out;
        for (const printer::DrawOp &op : sivu(0).ops)
            if (op.kind == printer::DrawOp::Kind::Text && op.text == teksti)
                out.push_back(&op);
        return out;
    };
    const auto pitka = oikeat(t.at(0));
    ASSERT_EQ(pitka.size(), 2u);
    EXPECT_NEAR(pitka[0]->at.x(), vasen->at.x(), 1e-6);
    // Cut to the width, the right-aligned line starts at most one character right of the label's x.
    EXPECT_GE(pitka[1]->at.x(), 0);
    EXPECT_LT(pitka[1]->at.x() / kTwipsMm, 3);
    const printer::DrawOp *lyhyt = oikeat(QStringLiteral("Lyhyt")).at(1);
    // Label 2 begins at 70 mm and its print area ends at 110. The short text must start in the
    // latter half, between 90 and 110.
    EXPECT_GT(lyhyt->at.x() / kTwipsMm, 70 + 20) << "ends at the right edge of the print area of label 2";
    EXPECT_LT(lyhyt->at.x() / kTwipsMm, 70 + 40);
}

TEST_F(PriceLabels, TheBarcodeStandsUnderTheLinesAtEachLabelsLeftEdge)
{
    tuotteet(3);
    auto w = ikkuna();
    valitse(w->cboRivi[1], QStringLiteral("Nimike"));
    valitse(w->cboViivakoodiinTieto, QStringLiteral("Tuotenumero"));
    w->cmdTulosta[0]->click();
    // The class name is needed because the local variable hides the function of the same name.
    const QList<QRectF> palkit = PriceLabels::palkit(sivu(0));
    for (int sarake = 0; sarake < 3; ++sarake) {
        SCOPED_TRACE(sarake);
        // Starting values far beyond the sheet. If a label has no bars they stay as they are, and
        // the ASSERT_LT below catches it.
        double vasen = 1e9, yla = 1e9;
        // A bar belongs to the label whose 70 mm strip holds its left edge. A strip includes its
        // start and not its end, so no bar counts for two labels.
        for (const QRectF &r : palkit)
            if (r.left() >= sarake * 70 * kTwipsMm && r.left() < (sarake + 1) * 70 * kTwipsMm) {
                vasen = std::min(vasen, r.left());
                yla = std::min(yla, r.top());
            }
        ASSERT_LT(vasen, 1e9);
        EXPECT_NEAR(vasen / kTwipsMm, sarake * 70, 0.5);
        const printer::DrawOp *nimi = find(sivu(0), QStringLiteral("Tuote %1").arg(sarake + 1));
        // y grows downwards, so the topmost bar must have a larger y than the name's line.
        EXPECT_GT(yla, nimi->at.y());
        // The characters of "*T1*" under the bars.
        EXPECT_TRUE(texts(sivu(0)).contains(QStringLiteral("T")));
    }
}

TEST_F(PriceLabels, NothingPrintsWithoutAWholeLabelOrWhenThePrintStartIsCancelled)
{
    tuotteet(2);
    // The counts must be at least 1, so "0,5" is refused like "0", while the measures need only be
    // above zero.
    const struct {
        const char *laatikko, *arvo, *viesti;
    } tapaukset[] = {{"txtRinnan", "0", "Tarroja vierekkäin ja allekkain on oltava vähintään 1."},
                     {"txtAlekkain", "0,5", "Tarroja vierekkäin ja allekkain on oltava vähintään 1."},
                     {"txtTarranLeveys", "0", "Tarran leveyden ja korkeuden on oltava suurempia kuin 0."},
                     {"txtTarranKorkeus", "-3", "Tarran leveyden ja korkeuden on oltava suurempia kuin 0."}};
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.laatikko);
        QFile::remove(company + QStringLiteral("hltk.oma"));  // the last case's saved sheet
        // Opened after the settings file is gone, since the window reads its saved settings when
        // it is set up.
        auto w = ikkuna();
        valitse(w->cboRivi[1], QStringLiteral("Nimike"));
        w->findChild<QLineEdit *>(QString::fromLatin1(t.laatikko))->setText(QString::fromLatin1(t.arvo));
        testhook::queueMsgBoxAnswer(vbOK);
        w->cmdTulosta[0]->click();
        EXPECT_EQ(testhook::lastShown().text, QString::fromUtf8(t.viesti));
    }
    // Checked once after the loop, as a single job from any case would show here.
    EXPECT_TRUE(jobs->empty());

    // The print start asks for the printer and is cancelled.
    QFile::remove(company + QStringLiteral("hltk.oma"));
    // Turns on the printer question that SetUp switched off, so that there is a print start to
    // cancel.
    VareZevYht2::se_IniKirjoita(root + QStringLiteral("/kysytulo.oma"), {}, QStringLiteral("chkKysyTulostin"), QStringLiteral("1"));
    auto w = ikkuna();
    valitse(w->cboRivi[1], QStringLiteral("Nimike"));
    testhook::queueModal<frmTulostin>([](frmTulostin &f) { f.cmdPeruuta->click(); });
    w->cmdTulosta[0]->click();
    EXPECT_TRUE(jobs->empty());
    // A cancelled start must not leave a job open behind it either.
    EXPECT_FALSE(printer::current().jobOpen());
}

TEST_F(PriceLabels, SettingsAreKeptPerContextOverTheCompanyDefaults)
{
    tuotteet(1);
    const QString oletukset = company + QStringLiteral("hintalap.oma");
    // Written before any window is opened. The defaults fill a context that has no settings file
    // of its own yet.
    VareZevYht2::se_IniKirjoita(oletukset, {}, QStringLiteral("txtRinnan"), QStringLiteral("2"));
    VareZevYht2::se_IniKirjoita(oletukset, {}, QStringLiteral("cboRivi(1)"), QStringLiteral("Nimike"));
    // The exact bytes are kept to show at the end that saving a context does not write to the
    // defaults.
    const QByteArray oletuksetEnnen = readBytes(oletukset);
    {
        auto w = ikkuna(QStringLiteral("tk"));
        EXPECT_EQ(w->txtRinnan->text(), QStringLiteral("2"));
        EXPECT_EQ(w->cboRivi[1]->currentIndex(), w->cboRivi[1]->findText(QStringLiteral("Nimike")))
            << "a saved field name is that field's choice";
        w->cboRivi[2]->setEditText(QStringLiteral("Vain tänään"));
        w->txtAlekkain->setText(QStringLiteral("8"));
        w->cmdTallenna->click();
    }
    {
        auto w = ikkuna(QStringLiteral("ak"));
        // Still the initial 6 and not the 8 just saved under "tk", so the contexts do not leak
        // into each other.
        EXPECT_EQ(w->txtAlekkain->text(), QStringLiteral("6"));
        EXPECT_EQ(w->cboRivi[2]->currentText(), QString());
        w->txtAlekkain->setText(QStringLiteral("9"));
        w->cmdTallenna->click();
    }
    auto w = ikkuna(QStringLiteral("tk"));
    // "ak" was saved last, with 9. Getting 8 shows that each context reads its own file.
    EXPECT_EQ(w->txtAlekkain->text(), QStringLiteral("8"));
    EXPECT_EQ(w->cboRivi[2]->currentText(), QStringLiteral("Vain tänään"));
    EXPECT_EQ(w->cboRivi[2]->currentIndex(), -1);
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("hltk.oma")));
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("hlak.oma")));
    EXPECT_EQ(readBytes(oletukset), oletuksetEnnen);
    w->cmdTulosta[0]->click();
    EXPECT_EQ(texts(sivu(0)), QStringList({"Tuote 1", "Vain tänään"}));
}

TEST_F(PriceLabels, EveryLinesFontButtonOpensThePrinterFontDialog)
{
    tuotteet(1);
    auto w = ikkuna();
    for (int k : {1, 4, 5}) {
        SCOPED_TRACE(k);
        testhook::queueCommonDialog([](CommonDialog &d) {
            EXPECT_EQ(d.FontName, QStringLiteral("Arial"));
            EXPECT_EQ(d.Flags, cdlCFPrinterFonts);
            d.FontName = QStringLiteral("Courier New");
            d.FontSize = 12;
            d.FontBold = true;
            // True stands for accepting the dialog, and only then are the font, size and bold
            // copied to the line.
            return true;
        });
        w->valitsefontti[k]->click();
        EXPECT_EQ(w->cboFontName[k]->currentText(), QStringLiteral("Courier New"));
        EXPECT_EQ(w->txtFontSize[k]->text(), QStringLiteral("12"));
        EXPECT_TRUE(w->optBold[k]->isChecked());
    }
    testhook::queueCommonDialogCancel();
    w->valitsefontti[2]->click();
    // A cancelled dialog leaves the line's font as it was.
    EXPECT_EQ(w->cboFontName[2]->currentText(), QStringLiteral("Arial"));
}

TEST_F(PriceLabels, TheRowViewAndTheSubsetOpenTheWindowOnTheirCurrentRow)
{
    tuotteet(3);
    KoTiedosto::OtaKortistoKayttoon(false);
    const auto aja = [](QWidget *ikkuna, const char *nimi) {
        QAction *a = ikkuna->findChild<QAction *>(QString::fromLatin1(nimi));
        ASSERT_TRUE(a) << nimi;
        a->trigger();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    // Queues the checks for the next price label window and closes it at the end, since the action
    // opening it waits until then.
    const auto avautuu = [](const char *nimike, int riveja) {
        testhook::queueModal<hintalaput>([=](hintalaput &w) {
            EXPECT_EQ(w.lblAction->text(), QStringLiteral("tk"));
            EXPECT_EQ(w.dat.Recordset.RecordCount(), riveja);
            EXPECT_EQ(w.dat.Recordset.Fields["Nimike"].Value().toString(), QString::fromUtf8(nimike));
            EXPECT_GE(w.cboRivi[1]->findText(QStringLiteral("Nimike")), 0);
            w.cmdSulje->click();
        });
    };
    // Sets the shared position to the second row, which the window opened from the row view must
    // start on.
    KoAstuote::gKortistonTietueet.MoveFirst();
    KoAstuote::gKortistonTietueet.MoveNext();
    avautuu("Tuote 2", 3);
    aja(frmRivitila::ladattu(), "mnuHintaLaput");

    testhook::queueModal<frmRajaus>([](frmRajaus &d) {
        d.lstKentta->setCurrentText(QStringLiteral("Nimike"));
        d.lstOperaattori->setCurrentText(QStringLiteral("="));
        d.txtEhto->setText(QStringLiteral("Tuote 3"));
        d.optAinoa->setChecked(true);
        d.cmdOK->click();
    });
    frmRajaus::nayta();
    // The subset holds only the matching row, so the window must show one record and not the
    // register's three.
    avautuu("Tuote 3", 1);
    aja(frmRajattu::ladattu(), "mnuHintaLaputOsakortistosta");
    // The checks inside the queued handlers count only if the windows opened. No answer left over
    // proves that every handler ran.
    EXPECT_EQ(testhook::pendingAnswers(), 0);
}

// Code 39 and EAN-13 labels printed to PDF, rasterised at 600 dpi, read back by a scanner.
TEST_F(PriceLabels, BarcodesOfThePdfScan)
{
    // Missing tools fail the test instead of skipping it.
    ASSERT_TRUE(pdfTyokalut()) << "poppler-utils and zbar-tools: scripts/install-deps.sh";
    // A valid EAN-13 number with its check digit 1 already in place. Being all digits it also fits
    // Code 39, so one row serves both codes.
    register_("tuote", QStringLiteral("tuote.wtk"), {"Tuotenumero", "Nimike", "Myyntihinta"},
              {{"4006381333931", "Kynä", 2.5}});
    for (const char *koodi : {"Code3/9", "EAN13"}) {
        SCOPED_TRACE(koodi);
        // A new folder for each code, so the second round cannot read the first one's PDF.
        QTemporaryDir kansio;
        printer::setPdfSettings({kansio.path(), {}});
        printer::setDefaultPrinterName(printer::PdfPrinterName);
        // The application title becomes the file name, hence "hintalaput.pdf" below.
        printer::setApplicationTitle(QStringLiteral("hintalaput"));
        auto w = ikkuna();
        valitse(w->cboRivi[1], QStringLiteral("Nimike"));
        valitse(w->cboRivi[2], QStringLiteral("Myyntihinta"));
        w->cboMuoto[2]->setCurrentIndex(Hintalaput::RahaJaEuromerkki);
        valitse(w->cboViivaKoodi, QString::fromLatin1(koodi));
        valitse(w->cboViivakoodiinTieto, QStringLiteral("Tuotenumero"));
        w->cmdTulosta[0]->click();
        const QString pdf = kansio.filePath(QStringLiteral("hintalaput.pdf"));
        ASSERT_TRUE(QFile::exists(pdf)) << QDir(kansio.path()).entryList().join(u' ').toStdString()
                                        << printer::current().deviceName().toStdString() << jobs->size();
        const QString teksti = pdfTeksti(pdf);
        EXPECT_TRUE(teksti.contains(QStringLiteral("Kynä")) && teksti.contains(QStringLiteral("2,50 €"))) << teksti.toStdString();
        const QString kuva = kansio.filePath(QStringLiteral("sivu"));
        // At 600 dpi 1700 × 1000 pixels are about 72 × 42 mm, so the picture holds only the first
        // label. Smoothing is off to keep the edges of the bars sharp, and "-singlefile" keeps a
        // page number out of the picture's name.
        ASSERT_NE(ajaOhjelma(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                             {"-r", "600", "-gray", "-png", "-aa", "no", "-aaVector", "no", "-x", "0", "-y", "0", "-W",
                              "1700", "-H", "1000", "-singlefile", pdf, kuva}),
                  QStringLiteral("<virhe>"));
        // "--raw" leaves out the name of the code type, so both codes must read as the bare
        // number. The line end is trimmed off.
        const QString luettu = ajaOhjelma(QStandardPaths::findExecutable(QStringLiteral("zbarimg")),
                                          {"--quiet", "--raw", kuva + QStringLiteral(".png")})
                                   .trimmed();
        EXPECT_EQ(luettu, QStringLiteral("4006381333931"));
    }
    // The printer settings are global, and the folder they name is removed when its QTemporaryDir
    // goes out of scope.
    printer::setPdfSettings({});
}

}  // namespace
