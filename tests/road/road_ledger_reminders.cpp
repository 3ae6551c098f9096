// Reminders on the road: in "Avoimet laskut" the first overdue demo invoice's customer gets a
// payment reminder through the shipped layout on the PDF printer, its amounts with their thousands
// apart, which the user accepts; the
// mailing labels of the customers reminded today find that customer; and the open invoices of all
// customers print to PDF with their overdue days, interest and totals in Finnish form. An invoice
// entered by hand for customer 1001 shows in "As&iakkaan avoimet...", whose statement goes to PDF.
#include "road/ledger_road.h"

#include "app/frame/frmMDI.h"
#include "invoice_print/pdf_reading.h"
#include "ledger/frmAsAvoimet.h"
#include "ledger/frmAvoimetLaskut.h"
#include "ledger/frmMuutaTietoja.h"
#include "ledger/frmRsNakyma.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "reports/frmTarratMinne.h"
#include "registers/frmKysyAsno.h"
#include "report_engine/frmTulostin.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using namespace platform::forms;

namespace {

// Queues the printer and file choices through two helpers, so that every print in the test is a
// matter of naming the PDF and choosing a menu command. The steps build on one another: the
// reminder must be accepted before the labels are asked for, and the invoice entered by hand must
// exist before its customer's open invoices are opened. File paths, captions and messages are
// collected during the session, and the PDFs are read after the program has ended.
class LedgerRemindersRoad : public DemoLedgerRoad {
protected:
    // The next print start chooses the PDF printer, and its file goes to `nimi` in the proposed folder.
    static void pdfTulostimelle(const QString &nimi, QString &polku)
    {
        // Nothing is opened here. The two answers wait in the order in which a print start asks,
        // printer first and file second, so the call has to come before the menu choice.
        Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
            const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
            ASSERT_GE(rivi, 0);
            d.lst->setCurrentIndex(rivi);
            d.cmdOK->click();
        });
        pdfTiedostoon(nimi, polku);
    }
    // Used alone where the printer is picked in the report's own dialog. The path is written when
    // the file dialog is answered, not when this returns.
    static void pdfTiedostoon(const QString &nimi, QString &polku)
    {
        // The handler runs after this function has returned, so the name is copied into it, while
        // `polku` refers to the caller's variable, which must live until the dialog has been
        // answered.
        testhook::queueCommonDialog([nimi, &polku](CommonDialog &d) {
            // Falls back to the current folder when the dialog proposes something that is not an
            // existing folder.
            d.FileName = QDir(QFileInfo(d.InitDir).isDir() ? d.InitDir : QDir::currentPath()).filePath(nimi);
            polku = d.FileName;
            return true;
        });
    }
};

TEST_F(LedgerRemindersRoad, AReminderIsAcceptedLabelledAndTheOpenInvoicesPrintByCustomer)
{
    asennaLomakkeet();
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    QString muistutus, tarrat, avoimet, tiliote, asiakas, asTiliote, ehdotettu, muuAsiakas, otsikko;
    QStringList viestit;
    Road road;
    const int tulos = road.run([&] {
        auto *w = reskontraan(road);
        ASSERT_TRUE(w);
        DataGrid *g = w->grdAvoimetLaskut;
        ASSERT_GT(g->RowCount(), 0);
        ASSERT_GT(g->Text(0, 9).toInt(), 0);  // the first row by due date is overdue
        // Kept now for the checks on the reminder, the labels and the list of open invoices, and
        // for the check that the last statement leaves this customer out.
        asiakas = g->Text(0, 2);
        ASSERT_TRUE(road.clickRow(w, QStringLiteral("grdAvoimetLaskut"), 0));

        pdfTulostimelle(QStringLiteral("muistutus.pdf"), muistutus);
        // Answers the question whether the reminder is accepted, which is the single message
        // expected from the three printouts.
        Road::answerNextMessageBox(vbYes);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTulostaMuistutus")));
        // The empty queue comes first because the path is not known until the file handler has
        // run; then the file itself must appear.
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0 && QFileInfo::exists(muistutus); },
                                   QStringLiteral("the reminder as a PDF, accepted")));

        // The labels dialog has its own printer list, so the general printer dialog gets no answer
        // here and just the file name is queued.
        testhook::queueModal<frmTarratMinne>([](frmTarratMinne &d) {
            d.optArkki->setChecked(true);
            d.cboPrinter->setCurrentText(printer::PdfPrinterName);
            d.cmdTulosta->click();
        });
        pdfTiedostoon(QStringLiteral("tarrat.pdf"), tarrat);
        // Has to follow the accepted reminder, since the labels are for the customers reminded
        // today.
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuPostitustarrat")));
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0 && QFileInfo::exists(tarrat); },
                                   QStringLiteral("the labels of today's reminded customers")));

        pdfTulostimelle(QStringLiteral("avoimet.pdf"), avoimet);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTulostaAvoimetAsiakkaittain")));
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0 && QFileInfo::exists(avoimet); },
                                   QStringLiteral("the open invoices by customer as a PDF")));
        // Taken after the reminder, the labels and the open invoices together, so the exact
        // comparison at the end also shows that the latter two raised no message.
        viestit = Road::takeMessagesShown();

        // The statement of the first overdue customer, from the overdue invoices.
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuNaytaEraantyneet")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmEraantyneetLaskut")) != nullptr; },
                                   QStringLiteral("the overdue invoices")));
        frmRsNakyma *er = frmRsNakyma::ladattu(QStringLiteral("frmEraantyneetLaskut"));
        ASSERT_GT(er->grd->RowCount(), 0);
        // Makes the first overdue row current, so that the statement chosen next has a customer to
        // go by.
        ASSERT_TRUE(road.clickRow(er, QStringLiteral("grdEraantyneetLaskut"), 0));
        pdfTulostimelle(QStringLiteral("tiliote.pdf"), tiliote);
        ASSERT_TRUE(road.chooseMenu(er, QStringLiteral("mnuTulostaTiliote")));
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0 && QFileInfo::exists(tiliote); },
                                   QStringLiteral("the customer's statement as a PDF")));

        // An invoice of 1001 entered by hand; then, with another customer's row current in the
        // ledger window, that customer's open invoices and their statement.
        w = frmAvoimetLaskut::ladattu();
        // The window is looked up again here and after the new invoice, instead of relying on the
        // pointer from the start of the session.
        ASSERT_TRUE(w);
        Road::answerNextDialog<frmMuutaTietoja>([](frmMuutaTietoja &d) {
            // The first pair sets the element type, which the bare braces after it need. The due
            // date in 2099 keeps this invoice from being overdue and away from the top of a list
            // ordered by due date. Billed and open are both 150, so nothing counts as paid.
            for (const auto &[sarake, arvo] : {std::pair{"Asiakasnumero", "1001"}, {"Asiakkaan nimi", "Kaupan Kulma Oy"},
                                               {"Laskunnumero", "9001"}, {"Laskun pvm", "1.3.2025"},
                                               {"Eräpäivä", "31.12.2099"}, {"Laskutettu mk", "150"}, {"Avoinna mk", "150"}})
                d.laatikko(QString::fromUtf8(sarake))->setText(QString::fromUtf8(arvo));
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuMuokkaaLisaaLasku")));
        ASSERT_TRUE(road.waitUntil(
            [] {
                // Looked up on each poll and tested for null, as the window may be absent while
                // the ledger takes in the new invoice.
                auto *a = frmAvoimetLaskut::ladattu();
                return a && a->nykyinenKentta(QStringLiteral("zAsiakasnumero")) == QLatin1String("1001");
            },
            QStringLiteral("the ledger window on the new invoice")));
        w = frmAvoimetLaskut::ladattu();
        // Leaves the new invoice: with its far-off due date it is not the first row, so the click
        // lands on another customer.
        ASSERT_TRUE(road.clickRow(w, QStringLiteral("grdAvoimetLaskut"), 0));
        ASSERT_TRUE(road.waitUntil(
            [&] {
                // Stores the number that ended the wait, to be compared later with what the
                // customer question proposes.
                muuAsiakas = w->nykyinenKentta(QStringLiteral("zAsiakasnumero"));
                return muuAsiakas != QLatin1String("1001");
            },
            QStringLiteral("another customer's row current")));
        Road::answerNextDialog<frmKysyAsno>([&](frmKysyAsno &d) {
            // Read before it is overwritten. The proposal must be the customer of the current row,
            // while the number typed over it must decide whose invoices open.
            ehdotettu = d.txtAsno->text();
            d.txtAsno->setText(QStringLiteral("1001"));
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuNaytaAsAvoimet")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmAsAvoimet")) != nullptr; },
                                   QStringLiteral("the customer's open invoices")));
        frmAsAvoimet *as = frmAsAvoimet::ladattu();
        otsikko = as->windowTitle();
        // The one row is the invoice entered by hand, so the demo data must hold no other open
        // invoice for 1001.
        ASSERT_EQ(as->grdAvoimetLaskut->RowCount(), 1);
        pdfTulostimelle(QStringLiteral("asiakkaan-tiliote.pdf"), asTiliote);
        ASSERT_TRUE(road.chooseMenu(as, QStringLiteral("mnuTulostaTiliote")));
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0 && QFileInfo::exists(asTiliote); },
                                   QStringLiteral("customer 1001's statement as a PDF")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(viestit, QStringList{QStringLiteral("Hyväksytäänkö maksumuistutus?")});
    EXPECT_EQ(ehdotettu, muuAsiakas);
    EXPECT_EQ(otsikko, QStringLiteral("Asiakkaan 1001 avoimet laskut"));
    // Needs no external tool, so an empty PDF is caught even where the text checks below are
    // skipped.
    for (const QString &pdf : {muistutus, tarrat, avoimet, tiliote, asTiliote})
        EXPECT_GT(QFileInfo(pdf).size(), 0) << pdf.toStdString();
    // The skip ends the test at this point; failures recorded above it still stand.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDFs (scripts/install-deps.sh)";
    const QString m = pdfTeksti(muistutus);
    EXPECT_TRUE(m.contains(QStringLiteral("MAKSUMUISTUTUS")) && m.contains(asiakas)) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Korko+avoin")) && m.contains(QStringLiteral("1."))) << m.toStdString();
    // The shipped layout groups its amounts ("1 004,00", no gap after a minus); its code prints nothing.
    EXPECT_TRUE(m.contains(QRegularExpression(QStringLiteral("(^|\\s)-?\\d{1,3}( \\d{3})+,\\d\\d(\\s|$)"))))
        << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("TUHATEROTIN"))) << m.toStdString();
    EXPECT_TRUE(pdfTeksti(tarrat).contains(asiakas));
    EXPECT_TRUE(pdfTeksti(tiliote).contains(QStringLiteral("TILIOTE")));
    const QString t = pdfTeksti(asTiliote);
    EXPECT_TRUE(t.contains(QStringLiteral("TILIOTE")) && t.contains(QStringLiteral("9001"))) << t.toStdString();
    // The first overdue customer must not appear, which shows that the statement followed the
    // typed number and not another row of the ledger.
    EXPECT_FALSE(t.contains(asiakas)) << t.toStdString();
    const QString a = pdfTeksti(avoimet);
    // The narrow literals are UTF-8; read as Latin-1, each "ä" would become two characters and the
    // match would fail.
    for (const char *odotettu : {"Avoimet laskut asiakkaittain", "Ylipäiviä", "Korko", "Erääntynyt"})
        EXPECT_TRUE(a.contains(QString::fromUtf8(odotettu))) << odotettu << "\n" << a.toStdString();
    EXPECT_TRUE(a.contains(asiakas)) << a.toStdString();
    // Finds the tail of an amount, such as "4,00" in "1 004,00". The word boundary rejects a third
    // decimal, as in "4,005".
    static const QRegularExpression finnishAmount(QStringLiteral("\\d,\\d\\d\\b"));
    EXPECT_TRUE(a.contains(finnishAmount)) << a.toStdString();
}

}  // namespace
