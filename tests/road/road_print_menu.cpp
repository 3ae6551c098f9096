// The print menu road: the demo company started straight into invoice entry, the entry window's
// "T&ulosta" menu opened with the mouse, "Omalomakkeen asetukset..." chosen from it, a setting
// changed and accepted; "&Tilauskanta..." to the screen over the demo orders, "L&ähetekanta..."
// to the PDF printer, "Päivitä 'Menossa kpl' tilauskannan mukaiseksi..." answered Yes with the
// product window showing the ordered quantities; "La&skutuslista" → "Valitulta &jaksolta..." over
// the demo month to the PDF printer; and the program left.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frmMDI.h"
#include "company/frmJakso.h"
#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/session_globals.h"
#include "journals/list_page_frame.h"
#include "invoice_entry/window/frmLasku.h"
#include "invoice_print/total_and_copy_dialogs.h"
#include "orders/order_base_dialogs.h"
#include "platform/dao/Database.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "platform/text/textfiles.h"
#include "registers/frmTuote.h"
#include "reports/frmTarratMinne.h"
#include "report_engine/frmRuudulle.h"
#include "report_engine/frmTulostin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace platform::forms;

namespace {

// Takes one invoice-entry session through the print menu, stage by stage: each registers the
// answers to its dialogs, chooses a menu item, waits for a visible result and then looks at the
// outcome. The stages share the same program and database, so their order counts. Expected
// invoices, total and customer names are gathered from the ledger during the session, while the
// PDFs are read after the program has ended. The fixture's helpers turn the screen report and the
// product grid into plain strings to compare.
class PrintMenuRoad : public DemoRoad {
protected:
    // "Koodi=m kpl" of each row of the screen report.
    static QStringList ruudunMaarat()
    {
        // With no screen report open the list stays empty, so a comparison with expected rows
        // fails instead of following a null pointer.
        QStringList t;
        frmRuudulle *r = frmRuudulle::nykyinen();
        if (!r)
            return t;
        // The walk moves a clone, not the recordset the report window itself holds.
        auto rs = r->datRuudulle.Recordset.Clone();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            t << rs.Fields["Koodi"].Value().toString() + u'=' + rs.Fields["m kpl"].Value().toString();
        return t;
    }

    // The value of the field shown on the product's row of the product window's grid.
    static QString naytetty(platform::forms::DataGrid *g, const QString &tuote, const QString &kentta)
    {
        // The columns are found by the database field they are bound to, so their order in the
        // grid does not matter. The same index then serves to read the row source. -1 means not
        // found, and the row loop below does not start unless both columns were found.
        int numero = -1, sarake = -1;
        for (int i = 0; i < g->ColumnCount(); ++i) {
            if (g->Columns(i).DataField() == QStringLiteral("Tuotenumero"))
                numero = i;
            if (g->Columns(i).DataField() == kentta)
                sarake = i;
        }
        for (int r = 0; numero >= 0 && sarake >= 0 && r < g->RowCount(); ++r)
            if (g->rowSource()->value(r, numero).toString() == tuote)
                return g->rowSource()->value(r, sarake).toString();
        // Stands for a missing row or column. It equals none of the expected quantities, so an
        // EXPECT_EQ fails on it and a waitUntil goes on waiting.
        return QStringLiteral("?");
    }
};

// A left click at the point of the widget, delivered from the event loop.
void klikkaaMyohemmin(QWidget *w, QPoint kohta)
{
    // QTest::mouseClick returns only when the widget has handled the click, and a handler that
    // runs a modal dialog would hold the caller there. Posting the click lets the caller go on to
    // its waitUntil. The widget is also the timer's context, so the click is dropped if the widget
    // is destroyed first.
    QPointer<QWidget> kohde(w);
    QTimer::singleShot(0, w, [kohde, kohta] {
        if (kohde)
            QTest::mouseClick(kohde, Qt::LeftButton, Qt::NoModifier, kohta);
    });
}

// ASSERT inside the lambda or a dialog handler returns from that function only, not from the whole
// test. The code after road.run therefore still runs when a stage inside has stopped early.
TEST_F(PrintMenuRoad, OwnLayoutSettingsOpenFromThePrintMenu)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    const QString yritys = root + QStringLiteral("/esimerkki/");
    const QString pdf = QDir(home).filePath(QStringLiteral("lahetekanta.pdf"));
    const QString listaPdf = QDir(home).filePath(QStringLiteral("laskutuslista.pdf"));
    const QString alvPdf = QDir(home).filePath(QStringLiteral("alv-erittely.pdf"));
    const QString tarraPdf = QDir(home).filePath(QStringLiteral("tarrat.pdf"));
    // Declared outside the lambda because they are filled while the program runs and compared with
    // the PDFs after it has ended.
    QStringList tarraNimet;
    QStringList listanLaskut;
    VareZevYht2::Raha listanSumma;

    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("the invoice-entry window")));
        auto *lasku = qobject_cast<frmLasku *>(lapsiNakyvissa(QStringLiteral("frmLasku")));
        ASSERT_TRUE(lasku);
        QMenu *tulosta = lasku->mnuTulosta;
        ASSERT_TRUE(tulosta);

        // The menu's title in the window's menu bar, clicked: the menu drops down.
        klikkaaMyohemmin(lasku->menuBar, lasku->menuBar->actionGeometry(tulosta->menuAction()).center());
        // The item can be clicked only when the menu is up, so this wait has to come before the
        // second click.
        ASSERT_TRUE(road.waitUntil([&] { return tulosta->isVisible(); }, QStringLiteral("the print menu")));

        // Its item clicked: the dialog shows with the saved value, is changed and accepted.
        bool tarjottiin = false;
        // tarjottiin starts as false and is set only here. The later EXPECT_TRUE thus shows both
        // that the dialog came up and that its box was ticked from the start.
        Road::answerNextDialog<frmOmalomakkeenAsetukset>([&](frmOmalomakkeenAsetukset &d) {
            tarjottiin = d.chkTarjoaTallennusta->isChecked();
            d.chkTarjoaTallennusta->setChecked(false);
            d.cmdOK->click();
        });
        klikkaaMyohemmin(tulosta, tulosta->actionGeometry(lasku->mnuOmalomakkeenAsetukset).center());
        // The dialog was opened by a posted click, so the queue of answers is watched instead: at
        // zero the registered answer has been taken. Only then are the closed menu and the
        // messages looked at.
        ASSERT_TRUE(road.waitUntil([] { return platform::forms::testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the own-layout settings dialog")));
        ASSERT_TRUE(road.waitUntil([&] { return !tulosta->isVisible(); }, QStringLiteral("the menu closed")));
        EXPECT_TRUE(tarjottiin);
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        // The order base on the screen: the demo orders' products summed.
        Road::answerNextDialog<frmTilauskanta>([](frmTilauskanta &d) {
            d.optKaikkiTilaukset->setChecked(true);
            d.optKaikkiAsiakkaat->setChecked(true);
            d.optRuudulle->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuTulostaTilauskanta")));
        ASSERT_TRUE(road.waitUntil([] { return frmRuudulle::nykyinen(); }, QStringLiteral("the order base")));
        // The whole list is compared, so a further product, a missing one or another row order
        // fails too. The same two sums, 4 and 3, come back below as the outgoing quantities.
        EXPECT_EQ(ruudunMaarat(), (QStringList{"520=4", "600=3"}));
        EXPECT_TRUE(frmRuudulle::nykyinen()->windowTitle().startsWith(QStringLiteral("Tilauskanta ")));

        // The delivery-note base to the PDF printer.
        Road::answerNextDialog<frmLahetekanta>([](frmLahetekanta &d) {
            d.optKirjoittimelle->setChecked(true);
            d.cmdOK->click();
        });
        Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
            const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
            // A negative row means that the PDF printer is not in the list. The handler then
            // returns before OK is pressed.
            ASSERT_GE(rivi, 0);
            d.lst->setCurrentIndex(rivi);
            d.cmdOK->click();
        });
        // The handler plays the file dialog: it writes the chosen path into FileName, and true
        // stands for pressing the save button.
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = pdf;
            return true;
        });
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuLahetekanta")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the delivery-note base's dialog and printer")));
        // The dialogs being answered does not yet mean that the file is there, hence a second
        // wait.
        ASSERT_TRUE(road.waitUntil([&] { return QFileInfo::exists(pdf); }, QStringLiteral("the PDF")));
        // The order base was open on the screen before this stage; after the printed report no
        // screen report may be current.
        EXPECT_FALSE(frmRuudulle::nykyinen());

        // The outgoing quantities rebuilt from the orders: the product window shows them.
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmTuote")); },
                                   QStringLiteral("the product window")));
        auto *tuote = qobject_cast<frmTuote *>(lapsiNakyvissa(QStringLiteral("frmTuote")));
        ASSERT_TRUE(tuote);
        // Sets each product to a value the orders do not give. The 4, 3 and 0 expected below can
        // then come only from the update and not from quantities stored earlier.
        platform::dao::Database::open(QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")))
            .Execute(QStringLiteral("UPDATE Tuotteet SET [Menossa kpl] = 99"));
        Road::answerNextMessageBox(vbYes);
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuPaivitaMenossaKpl")));
        // Product 600 goes from 99 to 3 when the update has reached the grid. The grid is polled,
        // so the test also covers the refresh of a window that was already open.
        ASSERT_TRUE(road.waitUntil(
            [&] { return naytetty(tuote->grdTuote, QStringLiteral("600"), QStringLiteral("Menossa kpl")) == u'3'; },
            QStringLiteral("the ordered quantities in the product window")));
        EXPECT_EQ(naytetty(tuote->grdTuote, QStringLiteral("520"), QStringLiteral("Menossa kpl")), QStringLiteral("4"));
        // Product 100 is not in the order base, so its 99 must be reset to 0. An update that
        // touched only the ordered products would leave 99 here.
        EXPECT_EQ(naytetty(tuote->grdTuote, QStringLiteral("100"), QStringLiteral("Menossa kpl")), QStringLiteral("0"));
        const QStringList viestit = Road::takeMessagesShown();
        ASSERT_EQ(viestit.size(), 1);
        EXPECT_EQ(viestit[0], QStringLiteral("Päivitetäänkö tuotekortiston Menossa kpl sen mukaiseksi kuin on tilauskanta?"));

        // The invoice list of the demo month to the PDF printer.
        {
            auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta);
            // Takes the ledger rows whose Tila is from 1 to 3 and leaves out invoice numbers
            // ending in K, for example 12K. The label stage below uses the same condition.
            for (const QVariantList &r : db.ReadRows(QStringLiteral(
                     "SELECT Laskunnumero, [Laskun pvm], [Laskutettu mk] FROM Reskontra WHERE Tila >= '1' AND "
                     "Tila <= '3' AND Right(Laskunnumero, 1) <> 'K'"))) {
                const QDate pvm = VareZevYht2::pvmTekstista(r[1].toString());
                // Both ends belong to the month: 1.1.2025 and 31.1.2025 are kept, 1.2.2025 is left
                // out. An invalid QDate sorts before any valid one, so such a row would be passed
                // over as well.
                if (pvm < QDate(2025, 1, 1) || pvm > QDate(2025, 1, 31))
                    continue;
                listanLaskut << r[0].toString();
                // The total is added up here from the ledger, apart from the report, so the sum
                // printed in the PDF is compared with an independent one.
                listanSumma += VareZevYht2::Raha::arvosta(r[2]);
            }
        }
        ASSERT_FALSE(listanLaskut.isEmpty());
        Road::answerNextDialog<frmJakso>([](frmJakso &d) {
            // The period must stay the same as in the date test above; otherwise the gathered
            // invoices and the printed list would cover different days.
            d.txtAlku->setText(QStringLiteral("1.1.2025"));
            d.txtLoppu->setText(QStringLiteral("31.1.2025"));
            d.cmdOK->click();
        });
        Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
            const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
            ASSERT_GE(rivi, 0);
            d.lst->setCurrentIndex(rivi);
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = listaPdf;
            return true;
        });
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuTulostaListaJakso")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the invoice list's period dialog and printer")));
        ASSERT_TRUE(road.waitUntil([&] { return QFileInfo::exists(listaPdf); }, QStringLiteral("the invoice list PDF")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        // The VAT breakdown of the month's invoices to the PDF printer.
        Road::answerNextDialog<frmJakso>([](frmJakso &d) {
            d.txtAlku->setText(QStringLiteral("1.1.2025"));
            d.txtLoppu->setText(QStringLiteral("31.1.2025"));
            d.cmdOK->click();
        });
        Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
            d.lst->setCurrentIndex(d.tulostimenRivi(printer::PdfPrinterName));
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = alvPdf;
            return true;
        });
        // The three answers above, period, printer and file name, have to be in place before this
        // choice opens the first dialog.
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuTulostaALVlaskutJakso")));
        ASSERT_TRUE(road.waitUntil([&] { return QFileInfo::exists(alvPdf); }, QStringLiteral("the VAT list PDF")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        // The month's address labels on sheets, through the PDF printer.
        Road::answerNextDialog<frmJakso>([](frmJakso &d) {
            d.txtAlku->setText(QStringLiteral("1.1.2025"));
            d.txtLoppu->setText(QStringLiteral("31.1.2025"));
            d.cmdOK->click();
        });
        Road::answerNextDialog<frmTarratMinne>([](frmTarratMinne &d) {
            d.optArkki->setChecked(true);
            // This dialog has a printer list of its own, so no answer for frmTulostin is
            // registered in this stage.
            d.cboPrinter->setCurrentText(printer::PdfPrinterName);
            d.cmdTulosta->click();
        });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = tarraPdf;
            return true;
        });
        // The item's name begins with mn, without the u of the other menu names, and must be given
        // in that form.
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnPostitustarratJakso")));
        ASSERT_TRUE(road.waitUntil([&] { return QFileInfo::exists(tarraPdf); }, QStringLiteral("the labels PDF")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());
        {
            auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta);
            // Collects the names behind the labels with the same conditions and dates as the
            // invoice list, so the two stages expect the same ledger rows.
            for (const QVariantList &r : db.ReadRows(QStringLiteral("SELECT [Asiakkaan nimi], [Laskun pvm] FROM Reskontra "
                                                                    "WHERE Tila >= '1' AND Tila <= '3' AND "
                                                                    "Right(Laskunnumero, 1) <> 'K'"))) {
                const QDate pvm = VareZevYht2::pvmTekstista(r[1].toString());
                if (pvm >= QDate(2025, 1, 1) && pvm <= QDate(2025, 1, 31))
                    tarraNimet << r[0].toString();
            }
        }

        // Leaving from the main window's close box: backup, question, end.
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    // The box unticked in the settings dialog must be stored as 0 in the company's folder. This is
    // checked ahead of the pdftotext test, so it also runs where that tool is not installed.
    EXPECT_TRUE(platform::text::readLines(yritys + QStringLiteral("omalomas.oma"))
                    .contains(QStringLiteral("chkTarjoaTallennusta = 0")));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF (scripts/install-deps.sh)";
    // The last argument, a dash, sends the text to standard output, and -layout keeps the columns
    // of a printed row on one line. EXPECT is used because the lambda returns a value, and ASSERT
    // works only in functions returning void.
    const auto pdfTekstina = [&](const QString &tiedosto) {
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), tiedosto, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString teksti = pdfTekstina(pdf);
    // The register's names, the quantities and the total of the demo delivery notes.
    for (const char *t : {"Lähetekanta ", "Koodi", "veroll yht", "Huoltosopimus / kk", "Ruuvipakkaus 5x50",
                          "Kahvitarjoilu", "982,63", "Sivu 1"})
        EXPECT_TRUE(teksti.contains(QString::fromUtf8(t))) << t << ": " << teksti.toStdString();

    // The invoice list: its title, the month's invoices, "Yhteensä" with their total, the page number.
    const QString lista = pdfTekstina(listaPdf);
    // The total is formatted with the program's own rahaListalle, so the expected text has the
    // same separators as the list. The first and last invoices are those of the query's reading
    // order and serve as samples of the month.
    for (const QString &t : QStringList{QStringLiteral("Laskutuslista 1.1.2025 - 31.1.2025"), listanLaskut.first(),
                                        listanLaskut.last(), QStringLiteral("Yhteensä"),
                                        LsTulosta::rahaListalle(listanSumma.luku()), QStringLiteral("Sivu 1")})
        EXPECT_TRUE(lista.contains(t)) << t.toStdString() << ": " << lista.toStdString();

    const QString alv = pdfTekstina(alvPdf);
    for (const char *t : {"Laskujen ALV-erittely 1.1.2025 - 31.1.2025", "Yhteissummat", "Verolliset"})
        EXPECT_TRUE(alv.contains(QString::fromUtf8(t))) << t << ": " << alv.toStdString();
    // One label per ledger row of the month, each with the customer's name.
    const QString tarrat = pdfTekstina(tarraPdf);
    // Without this check an empty list would let the loop pass without comparing a single name.
    ASSERT_FALSE(tarraNimet.isEmpty());
    for (const QString &nimi : tarraNimet)
        EXPECT_TRUE(tarrat.contains(nimi)) << nimi.toStdString() << ": " << tarrat.toStdString();
}

}  // namespace
