// The margin and customer statistics road: the demo company started straight into invoice entry,
// "Ti&lasto" → "Asiakasy&hteenveto..." over the demo month to the screen, "Katelaskelma
// laskuittain..." to the PDF printer, "T&ulosta" → "Asiakkaan viimeaikaiset ostot..." for a demo
// customer, and "Eräajo (kesken)", whose four reports go one after another to a recording printer.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "documents/screen/entry_document.h"
#include "foundation/settings_files.h"
#include "invoice_entry/window/frmLasku.h"
#include "invoice_print/frmEraAjo.h"
#include "invoice_print/pdf_reading.h"
#include "journals/frmOtsikko.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "platform/printer/RecordingBackend.h"
#include "platform/printer/printers.h"
#include "report_engine/frmRuudulle.h"
#include "report_engine/frmTulostin.h"
#include "statistics/frmTilastoAsRivit.h"
#include "statistics/frmTilastoAsYv.h"
#include "statistics/frmTilastoKateLaskuittain.h"
#include "statistics/frmTilastoKysy.h"
#include "statistics/frmTilastoTuAsiakkaittain.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;

namespace {

// Goes through the reports in one session and gathers evidence in three ways: rows read from the
// screen view, a PDF file, and the drawing operations kept by a recording printer. The recording
// printer is installed after the PDF report, so it receives the chained run alone. The chained run
// depends on what came before it, since it takes its period from the document on screen and its
// list from invoices marked with the running session. Most results are judged after the program
// has ended.
class MarginsAndHistoriesRoad : public DemoRoad {
protected:
    void SetUp() override
    {
        DemoRoad::SetUp();
        const QString lom = QStringLiteral(VELMOR_SOURCE_DIR "/data/lom/");
        // QFile::copy does not overwrite, so a layout already present in the company folder fails
        // the set-up. A failure here keeps the test body from running.
        for (const QString &nimi : QDir(lom).entryList({QStringLiteral("*.lom")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(lom + nimi, root + QStringLiteral("/esimerkki/") + nimi));
    }

    void TearDown() override
    {
        // Added printers are kept outside the fixture, so the recording printer has to be removed
        // or later tests would find it.
        printer::clearAddedPrinters();
        DemoRoad::TearDown();
    }

    // Null until a visible window of this class exists, which lets the same call serve as a wait
    // condition.
    static frmLasku *lasku() { return qobject_cast<frmLasku *>(lapsiNakyvissa(QStringLiteral("frmLasku"))); }

    // A template because the statistics dialogs are separate types that share the names of their
    // two date fields.
    template <class D>
    static void maaliskuu(D &d)
    {
        d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
        d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
    }
};

TEST_F(MarginsAndHistoriesRoad, CustomerSummaryMarginsRecentPurchasesAndTheChainedRun)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    QString katePdf;
    QStringList avoimet, viimeaikaiset;
    // Shared between the test and each backend the printer creates, so the recorded jobs can still
    // be read after the program and its backends are gone.
    auto tallentava = std::make_shared<printer::RecordingBackend::Jobs>();
    Road road;
    const int tulos = road.run([&] {
        ASSERT_TRUE(road.waitForWindow(QStringLiteral("frmMDI")));
        ASSERT_TRUE(road.waitUntil([&] { return lasku(); }, QStringLiteral("the invoice-entry window")));
        frmLasku *w = lasku();

        // The customer summary of the demo month on screen, without the invoice discounts.
        Road::answerNextDialog<frmTilastoAsYv>([](frmTilastoAsYv &d) {
            d.optAsnoKaikki->setChecked(true);
            maaliskuu(d);
            d.txtEraantynytPvm->setText(QStringLiteral("31.3.2025"));
            d.optAvoinna->setChecked(true);
            d.optKaikki->setChecked(true);
            d.optRuudulle->setChecked(true);
            d.cmdTulosta->click();
        });
        // Answers the question about invoice discounts, which comes after the dialog; No takes the
        // faster way of counting without them.
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuAsiakasyhteenveto")));
        // Waits for the view itself, as an empty queue would not show that the report is on
        // screen.
        ASSERT_TRUE(road.waitUntil([] { return frmRuudulle::nykyinen() && frmRuudulle::nykyinen()->isVisible(); },
                                   QStringLiteral("the customer summary on screen")));
        EXPECT_EQ(Road::takeMessagesShown(),
                  QStringList{QStringLiteral("Otetaanko huomioon myös laskukohtaiset alennukset? "
                                             "( = hitaampi, mutta tarkempi vaihtoehto)")});
        EXPECT_EQ(frmRuudulle::nykyinen()->windowTitle(),
                  QStringLiteral("Asiakasyhteenveto / Jakso: 1.3.2025 - 31.3.2025 / Rajaus = Erääntymispäivä: 31.3.2025"));
        {
            auto &rs = frmRuudulle::nykyinen()->datRuudulle.Recordset;
            // Collects the customers with an open amount other than zero, so credit balances count
            // too.
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                if (rs.Fields[QStringLiteral("avoinna")].Value().toDouble() != 0)
                    avoimet << rs.Fields[QStringLiteral("asiakasnumero")].Value().toString() + u' '
                                   + rs.Fields[QStringLiteral("nimi")].Value().toString();
        }

        // The margin by invoice to the PDF printer.
        Road::answerNextDialog<frmTilastoKateLaskuittain>([](frmTilastoKateLaskuittain &d) {
            maaliskuu(d);
            d.optKaikkiLaskut->setChecked(true);
            d.optKirjoittimelle->setChecked(true);
            d.cmdTulosta->click();
        });
        Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
            d.lst->setCurrentIndex(d.tulostimenRivi(printer::PdfPrinterName));
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = QDir(home).filePath(QStringLiteral("kate.pdf"));
            // Set from inside the handler: if the file dialog does not come, the path stays empty
            // and the existence check at the end fails.
            katePdf = d.FileName;
            return true;
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTilastoKateLaskuittain")));
        // Covers the dialogs alone. Whether the file was written is checked after the program has
        // ended.
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the margin printout")));
        const QStringList kateviestit = Road::takeMessagesShown();
        EXPECT_TRUE(kateviestit.isEmpty()) << kateviestit.join(u'|').toStdString();

        // A demo customer's recent purchases from the print menu, on screen.
        Road::answerNextDialog<frmTilastoAsRivit>([](frmTilastoAsRivit &d) {
            d.txtAsno->setText(QStringLiteral("1008"));
            maaliskuu(d);
            d.optRuudulle->setChecked(true);
            d.cmdTulosta->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTulostaAsiakkaanViimeaikaisetOstot")));
        // The customer summary may still be the current view and visible, so without the title the
        // wait could end at once and the old report's rows would be read.
        ASSERT_TRUE(road.waitUntil([] { return frmRuudulle::nykyinen() && frmRuudulle::nykyinen()->isVisible()
                                               && frmRuudulle::nykyinen()->windowTitle().contains(QStringLiteral("viimeaikaiset")); },
                                   QStringLiteral("the recent purchases on screen")));
        {
            auto &rs = frmRuudulle::nykyinen()->datRuudulle.Recordset;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                viimeaikaiset << rs.Fields[QStringLiteral("Päivämäärä")].Value().toString() + u' '
                                     + rs.Fields[QStringLiteral("Nimike")].Value().toString();
        }

        // "Eräajo (kesken)" to a recording printer without the printer question: the list of this
        // session, a stored invoice, then the statistics over the month of the document date on screen.
        printer::addPrinter(QStringLiteral("Tallentava"), [tallentava] {
            // Each call makes a new backend, but all of them write to the same job list. The
            // lambda holds its own share of the list, as it is called long after this line.
            return std::make_unique<printer::RecordingBackend>(QStringLiteral("Tallentava"), tallentava);
        });
        // The name has to be set before the selection that acts on it.
        printer::setDefaultPrinterName(QStringLiteral("Tallentava"));
        printer::selectDefaultPrinter();
        // Turns the printer question off. No answer for frmTulostin is queued for the run below,
        // so with the question on it would meet a dialog that nobody answers.
        VareZevYht2::se_IniKirjoita(root + QStringLiteral("/kysytulo.oma"), {}, QStringLiteral("chkKysyTulostin"),
                                    QStringLiteral("0"));
        // The demo's March invoices count as invoiced in this session, so that its list has rows.
        {
            auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta);
            // Both the invoice headers and the ledger get the session, so the two tables agree. A
            // table name cannot be a bound parameter and is put into the text, whereas the session
            // is bound.
            for (const char *taulu : {"Laskuotsikot", "Reskontra"})
                db.Execute(QStringLiteral("UPDATE %1 SET Istunto = ? WHERE Laskunnumero IN ('4', '6')")
                               .arg(QString::fromLatin1(taulu)),
                           {QmvAloitus::gNykyinenIstunto});
        }
        // The four answers are queued in the order in which the run asks: the heading of the list,
        // the run's own choices, and then the two statistics dialogs.
        Road::answerNextDialog<frmOtsikko>([](frmOtsikko &d) { d.cmdOK->click(); });
        Road::answerNextDialog<frmEraAjo>([](frmEraAjo &d) {
            // The demo invoice of 10.3.2025 stays on screen: its month is the statistics' period.
            d.txtEkaLsno->setText(QStringLiteral("4"));
            // First and last are the same number, so the run prints a single stored invoice.
            d.txtVikaLsno->setText(QStringLiteral("4"));
            d.optKaikille->setChecked(true);
            d.optKaikki->setChecked(true);
            d.chkEraAjoYhtenaJobina->setChecked(true);
            d.cmdOK->click();
        });
        Road::answerNextDialog<frmTilastoKysy>([](frmTilastoKysy &d) {
            // The dates are compared and not typed: the document of 10.3.2025 must have been
            // widened to its whole month, 1.3. to 31.3.
            EXPECT_EQ(d.txtAlkaen->text(), QStringLiteral("1.3.2025"));
            EXPECT_EQ(d.txtPaattyen->text(), QStringLiteral("31.3.2025"));
            d.optKaikki->setChecked(true);
            d.optKirjoittimelle->setChecked(true);
            d.cmdTulosta->click();
        });
        Road::answerNextDialog<frmTilastoTuAsiakkaittain>([](frmTilastoTuAsiakkaittain &d) {
            // The second statistics dialog must arrive with the same month, showing that the
            // period carries through the chain.
            EXPECT_EQ(d.txtAlkaen->text(), QStringLiteral("1.3.2025"));
            d.optTuote->setChecked(true);
            d.txtTuotenumero->setText(QStringLiteral("100"));
            d.optKirjoittimelle->setChecked(true);
            d.cmdTulosta->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuEraAjo")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the chained run")));
        const QStringList viestit = Road::takeMessagesShown();
        // Other messages are let through. What may not come is a notice that a part of the run is
        // not yet in use.
        for (const QString &v : viestit)
            EXPECT_FALSE(v.contains(QStringLiteral("ei ole vielä käytössä"))) << v.toStdString();

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_FALSE(avoimet.isEmpty());
    // Joined with a bar, so that one search covers the list and a failure prints all of it.
    EXPECT_TRUE(avoimet.join(u'|').contains(QStringLiteral("1008"))) << avoimet.join(u'|').toStdString();
    EXPECT_FALSE(viimeaikaiset.isEmpty());
    EXPECT_TRUE(viimeaikaiset.join(u'|').contains(QStringLiteral("Konsultointi"))) << viimeaikaiset.join(u'|').toStdString();

    // The four reports in order: the list, the invoices, the sales by product, the product's sales.
    QStringList alut;
    // Reduces each job to the first four non-empty texts of its first page, joined with slashes. A
    // job without pages still adds an empty entry, so an index in `alut` is also the index of the
    // job.
    for (const auto &tyo : *tallentava) {
        QStringList tekstit;
        if (!tyo.pages.empty())
            for (const auto &op : tyo.pages.front().ops)
                if (!op.text.isEmpty())
                    tekstit << op.text;
        alut << tekstit.mid(0, 4).join(u'/');
    }
    // Further jobs are allowed, but with fewer than four the checks of their order would say
    // little, so the test stops.
    ASSERT_GE(tallentava->size(), 4u) << alut.join(u'\n').toStdString();
    const QString kaikki = alut.join(u'\n');
    // The list and the invoice are fixed to the first two jobs. value() gives an empty string if
    // an index is missing, so the check fails without a crash.
    EXPECT_TRUE(alut.value(0).contains(QStringLiteral("Laskutuslista"))) << kaikki.toStdString();
    EXPECT_TRUE(alut.value(1).contains(QStringLiteral("LASKU"))) << kaikki.toStdString();
    // The two statistics are found by their place in the joined text, not by job number, so extra
    // jobs between them do no harm.
    const qsizetype myynti = kaikki.indexOf(QStringLiteral("Myyntitilasto tuotteittain"));
    const qsizetype tuote = kaikki.indexOf(QStringLiteral("Tuotteen myynti asiakkaittain"));
    EXPECT_GE(myynti, 0) << kaikki.toStdString();
    // indexOf gives -1 for a missing title. With the first title at 120, the second must come at
    // 121 or later, so both a missing and a too early report fail.
    EXPECT_GT(tuote, myynti) << kaikki.toStdString();

    ASSERT_TRUE(QFileInfo::exists(katePdf)) << katePdf.toStdString();
    // Without the PDF tools the text is left unread and the test can still pass, because the
    // recorded jobs have already been checked.
    if (pdfTyokalut()) {
        const QString teksti = pdfTeksti(katePdf);
        EXPECT_TRUE(teksti.contains(QStringLiteral("Katelaskelma laskuittain"))) << teksti.toStdString();
        EXPECT_TRUE(teksti.contains(QStringLiteral("Keskikate:"))) << teksti.toStdString();
    }
}

}  // namespace
