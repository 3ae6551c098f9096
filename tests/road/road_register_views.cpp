// The register views of the running program: in the customer register a row is typed in the row
// view, seen as a card, two rows are deleted and the typed row is found again; in the product
// register a purchase goes into stock and the shortage list is printed; then invoice entry opens
// from the work-phase menu. A second road searches the customer register, fills the subset with a town's customers, drags one more row
// into it and sorts the register by the town.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/start/frmAvaaVuosi.h"
#include "app/frame/frmMDI.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/drag.h"
#include "documents/search/frmHaku.h"
#include "platform/printer/PdfBackend.h"
#include "report_engine/frmTulostin.h"
#include "registers/frmKoHakutulos.h"
#include "registers/frmOmatuloste.h"
#include "registers/frmRajattu.h"
#include "registers/frmRajaus.h"
#include "registers/frmRivitila.h"
#include "registers/frmSelaustila.h"
#include "registers/sort_dialogs.h"
#include "registers/stock_dialogs.h"
#include "registers/frmYhdistaCSV.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QHeaderView>
#include <QFile>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

using namespace platform::forms;

namespace {

// Three roads through the register windows share the helpers here, which read the database files
// and a printed PDF directly, so that a change is confirmed in storage as well as on screen. A
// step that opens dialogs has its answers queued first; the road then chooses the menu entry and
// waits for a visible or stored result before going on. Windows are replaced when the work phase
// changes or the register is sorted, so paa and rivitila must be looked up again there. Row counts
// are taken at the start and later expectations are worked out from them.
class RoadRegisterViews : public DemoRoad {
protected:
    // The text of a PDF by pdftotext; nothing when the tool is not installed.
    static std::optional<QString> pdfTeksti(const QString &pdf)
    {
        // Without the tool the callers skip their checks of the text, and the PDF's size is all
        // that is tested.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return std::nullopt;
        QProcess p;
        // The final "-" sends the text to standard output instead of a file, and -layout keeps the
        // arrangement of the page.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // If the tool gives nothing, the result is an empty text and not nullopt, so a caller's
        // check for a wanted word fails rather than being skipped.
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Counts the rows stored in the file, whatever the views show. The table name is joined into
    // the SQL, because a parameter cannot stand for a table; callers pass a fixed name.
    static int rivit(const QString &polku, const QString &taulu)
    {
        auto db = platform::dao::Database::open(polku);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS n FROM ") + taulu, platform::dao::dbOpenSnapshot);
        return rs.Fields["n"].Value().toInt();
    }

    // Reads the stock count by product number; -1 stands for no such product. The number goes in
    // as a parameter, so it needs no quoting.
    static double varastossa(const QString &polku, const QString &numero)
    {
        auto db = platform::dao::Database::open(polku);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [Varastossa kpl] AS v FROM Tuotteet WHERE Tuotenumero = ?"),
                                   platform::dao::dbOpenSnapshot, {numero});
        return rs.Eof() ? -1 : rs.Fields["v"].Value().toDouble();
    }

    // Works as varastossa does, but for the sales counter, where Nz lets an empty counter read as
    // 0 so that it compares equal to a recount of 0.
    static double myyty(const QString &polku, const QString &numero)
    {
        auto db = platform::dao::Database::open(polku);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Nz([Myyty kpl], 0) AS m FROM Tuotteet WHERE Tuotenumero = ?"),
                                   platform::dao::dbOpenSnapshot, {numero});
        return rs.Eof() ? -1 : rs.Fields["m"].Value().toDouble();
    }
};

TEST_F(RoadRegisterViews, RowTypedSeenAsACardTwoDeletedThenAStockPurchaseAndInvoiceEntry)
{
    // lukko has to hold a value before Main, which is given what it contains.
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    const QString asiakkaat = root + QStringLiteral("/esimerkki/asiakas.wak");
    const QString tuotteet = root + QStringLiteral("/esimerkki/tuote.wtk");
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaAsiakaskortisto(road);
        ASSERT_TRUE(paa);
        auto *rivitila = qobject_cast<frmRivitila *>(lapsiNakyvissa(QStringLiteral("frmRivitila")));
        ASSERT_TRUE(rivitila);
        // The base for the later counts: with 5 customers at the start, there are 6 after the
        // typed row and 4 after the two deletions.
        const int alussa = rivit(asiakkaat, QStringLiteral("Asiakkaat"));

        // A row typed on the new-row line gets its customer number as it is stored.
        DataGrid *g = rivitila->grdRivitila;
        g->setFocus();
        // Rows are numbered from 0, so RowCount() is the line after the last stored row, the
        // new-row line.
        g->moveTo(g->RowCount(), 0);
        // The keys are sent to the main window but end up in the grid, which has the focus; they
        // come out as lower-case "uusi".
        for (int nappain : {Qt::Key_U, Qt::Key_U, Qt::Key_S, Qt::Key_I})
            ASSERT_TRUE(road.pressKey(paa, nappain));
        ASSERT_TRUE(road.pressKey(paa, Qt::Key_Return));
        ASSERT_TRUE(road.waitUntil([&] { return rivit(asiakkaat, QStringLiteral("Asiakkaat")) == alussa + 1; },
                                   QStringLiteral("the typed row stored")));
        EXPECT_TRUE(rivitila->windowTitle().endsWith(QStringLiteral("/%1").arg(alussa + 1)));

        // The card view stands on the same row.
        auto *kortti = qobject_cast<frmSelaustila *>(lapsiNakyvissa(QStringLiteral("frmSelaustila")));
        ASSERT_TRUE(kortti);
        ASSERT_TRUE(road.waitUntil([&] { return kortti->Text1[0]->text() == QStringLiteral("uusi"); },
                                   QStringLiteral("the new row as a card")));
        // Nothing was typed into this field, so a text here was filled in by the program when the
        // row was stored.
        EXPECT_FALSE(kortti->Text1[5]->text().isEmpty());

        // Two rows chosen with the mouse and Shift, deleted in one go.
        ASSERT_TRUE(road.clickRow(rivitila, QStringLiteral("grdRivitila"), 0));
        ASSERT_TRUE(road.waitUntil([&] { return g->Row() == 0; }, QStringLiteral("the first row current")));
        // Sent with QTest because Shift has to be held. The plain click before it made row 0
        // current, so this one extends the choice to rows 0 and 1; the viewport is the target
        // because visualRect gives viewport coordinates.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, g->visualRect(g->model()->index(1, 1)).center());
        ASSERT_TRUE(road.waitUntil([&] { return g->SelBookmarks().size() == 2; }, QStringLiteral("two rows chosen")));
        Road::answerNextMessageBox(vbYes);
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuMuokkaaPoista")));
        ASSERT_TRUE(road.waitUntil([&] { return rivit(asiakkaat, QStringLiteral("Asiakkaat")) == alussa - 1; },
                                   QStringLiteral("two rows deleted")));
        EXPECT_EQ(Road::takeMessagesShown().last(), QStringLiteral("Olet valinnut 2 riviä. Poistetaanko ne kaikki?"));

        // Quick find from the top: the card view follows to the row found.
        ASSERT_TRUE(road.clickRow(rivitila, QStringLiteral("grdRivitila"), 0));
        // The stored name is "uusi", so finding it by capitals shows that case is ignored.
        rivitila->txtEtsi->setText(QStringLiteral("UUSI"));
        ASSERT_TRUE(road.click(rivitila, QStringLiteral("cmdEtsi")));
        ASSERT_TRUE(road.waitUntil([&] { return kortti->Text1[0]->text() == QStringLiteral("uusi"); },
                                   QStringLiteral("the typed row found")));
        // The typed row is last, so %1 is both its position and the total: from 5 customers at the
        // start this reads "rivi 4/4".
        EXPECT_EQ(rivitila->windowTitle(), QStringLiteral("Rivitila - rivi %1/%1").arg(alussa - 1));

        // The product register: a purchase into stock of the first product.
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuTyovaiheTuotekortisto")));
        paa = road.waitForWindow(QStringLiteral("frmMDI"), QStringLiteral("VELMOR TUOTEKORTISTO - Esimerkki Oy"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmRivitila")); },
                                   QStringLiteral("the product row view")));
        rivitila = qobject_cast<frmRivitila *>(lapsiNakyvissa(QStringLiteral("frmRivitila")));
        ASSERT_TRUE(rivitila);
        // Taken from the first row, so the steps below follow whichever product is there.
        const QString numero = rivitila->grdRivitila->Text(0, 0);
        const double ennen = varastossa(tuotteet, numero);
        Road::answerNextDialog<frmLisaaVarastoon>([](frmLisaaVarastoon &d) {
            d.txtKpl->setText(QStringLiteral("5"));
            d.txtKplHinta->setText(QStringLiteral("2,50"));
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuOstettuVarastoon")));
        ASSERT_TRUE(road.waitUntil([&] { return varastossa(tuotteet, numero) == ennen + 5; },
                                   QStringLiteral("the purchase in stock")));

        // "&Puutelista" to the PDF printer: the demo's one short product.
        const QString puutelista = root + QStringLiteral("/puutelista.pdf");
        Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
            d.lst->setCurrentIndex(d.tulostimenRivi(printer::PdfPrinterName));
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = puutelista;
            return true;
        });
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuPuutelista")));
        // QFileInfo gives size 0 for a missing file, so one test covers both a file not yet made
        // and one still empty. It is built anew each round and holds no old size.
        ASSERT_TRUE(road.waitUntil([&] { return QFileInfo(puutelista).size() > 0; }, QStringLiteral("the shortage list")));
        if (const std::optional<QString> teksti = pdfTeksti(puutelista)) {
            EXPECT_TRUE(teksti->contains(QStringLiteral("Puutelista")) && teksti->contains(QStringLiteral("Asennusopas")))
                << teksti->toStdString();
            EXPECT_FALSE(teksti->contains(QStringLiteral("Ruuvipakkaus")) || teksti->contains(QStringLiteral("Kaapeli")));
        }

        // A hand-edited sales counter, recounted from the invoices: Yes to the check, No to printing,
        // Yes to the repair.
        const double myytyEnnen = myyty(tuotteet, numero);
        platform::dao::Database::open(tuotteet).Execute(
            QStringLiteral("UPDATE Tuotteet SET [Myyty kpl] = 999 WHERE Tuotenumero = ?"), {numero});
        Road::answerNextMessageBox(vbYes);
        Road::answerNextMessageBox(vbNo);
        Road::answerNextMessageBox(vbYes);
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuPaivitaMyyntitilasto")));
        ASSERT_TRUE(road.waitUntil([&] { return myyty(tuotteet, numero) == myytyEnnen; },
                                   QStringLiteral("the recounted sales counter")));
        const int myytySarake = rivitila->grdRivitila->Columns(QStringLiteral("Myyty kpl")).ColIndex();
        ASSERT_TRUE(road.waitUntil(
            [&] {
                return QString(rivitila->grdRivitila->Text(0, myytySarake)).replace(u',', u'.').toDouble() == myytyEnnen;
            },
            QStringLiteral("the row view showing the recount")));

        // Invoice entry from the work-phase menu.
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuTyovaiheLaskunsyotto")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("invoice entry")));
        // The work phase has changed, so paa is fetched again under the new title; the closing
        // below goes to this window.
        paa = road.waitForWindow(QStringLiteral("frmMDI"), QStringLiteral("VELMOR LASKUTUS - Esimerkki Oy"));
        ASSERT_TRUE(paa);

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

// The demo's customer file merged by Numero through the merge window ("&Testaa", "&Aloita" and its
// two questions) and its cards shown; the rows saved as CSV; the newspaper file of a subset; a
// repeated card removed by name and number.
TEST_F(RoadRegisterViews, CustomerFileMergedSavedAsCsvNewspaperFileAndDuplicatesRemoved)
{
    lukko.emplace();
    const QString kansio = root + QStringLiteral("/esimerkki/");
    const QString asiakkaat = kansio + QStringLiteral("asiakas.wak");
    {
        // Adds the card that the last step removes again, before the program is started. The block
        // ends this connection before Main runs.
        auto db = platform::dao::Database::open(asiakkaat);
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi, Numero, Paikka) VALUES ('Rakennus Virtanen Ky', '1003', 'x')"));
    }
    // Counted with the added card: from 6, the merge's two new customers give 8 and the removal of
    // the repeat 7, which is alussa + 1.
    const int alussa = rivit(asiakkaat, QStringLiteral("Asiakkaat"));
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaAsiakaskortisto(road);
        ASSERT_TRUE(paa);
        auto *rivitila = qobject_cast<frmRivitila *>(lapsiNakyvissa(QStringLiteral("frmRivitila")));
        ASSERT_TRUE(rivitila);

        Road::answerNextDialog<frmYhdistaCSV>([&](frmYhdistaCSV &d) {
            d.txtTiedosto->setText(kansio + QStringLiteral("asiakkaat.csv"));
            // The sample label is read after this click; the expected text ends in a space, which
            // the comparison counts.
            d.cmdTestaa->click();
            EXPECT_EQ(d.lblMalli[1]->text(), QStringLiteral("Kaupan Kulma Oy "));
            d.optPaivitaKohdistaen->setChecked(true);
            // Field 6 of the CSV file is the one matched against the register; a match updates the
            // card and the rest come in as new ones, as the checks of 1001 and 2001 show.
            d.cboCsvKohdistus->setCurrentText(QStringLiteral("6"));
            Road::answerNextMessageBox(vbYes);
            Road::answerNextMessageBox(vbYes);
            d.cmdAloita->click();
        });
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuCSV")));
        // The slash is part of the comparison: "/8" does not match a title ending in "/18".
        ASSERT_TRUE(road.waitUntil(
            [&] { return rivitila->windowTitle().endsWith(u'/' + QString::number(alussa + 2)); },
            QStringLiteral("the two new customers in the row view")));
        {
            auto db = platform::dao::Database::open(asiakkaat);
            auto rs = db.OpenRecordset(QStringLiteral("SELECT Osoite FROM Asiakkaat WHERE Numero = '1001'"),
                                       platform::dao::dbOpenSnapshot);
            EXPECT_EQ(rs.Fields[0].Value().toString(), QStringLiteral("Kauppakatu 7"));
            // The name has quotation marks inside it, which must survive the reading of the CSV
            // file.
            auto uusi = db.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Numero = '2001'"),
                                         platform::dao::dbOpenSnapshot);
            EXPECT_EQ(uusi.Fields[0].Value().toString(), QStringLiteral("Kahvila \"Pähkinä\" Oy"));
        }

        const QString csv = kansio + QStringLiteral("ulos.csv");
        testhook::queueFileName(csv);
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuTallennacsv")));
        ASSERT_TRUE(road.waitUntil([&] { return QFile::exists(csv); }, QStringLiteral("the CSV file")));

        Road::answerNextDialog<frmRajaus>([](frmRajaus &d) {
            d.lstKentta->setCurrentText(QStringLiteral("Paikka"));
            d.txtEhto->setText(QStringLiteral("00100 HELSINKI"));
            d.optAinoa->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuRajausValitse")));
        QWidget *rajattu = nullptr;
        // The window is assigned inside the condition, so rajattu is set when the wait succeeds;
        // "rivi 1/" holds the road back until the subset stands on a row.
        ASSERT_TRUE(road.waitUntil([&] { return (rajattu = lapsiNakyvissa(QStringLiteral("frmRajattu"))) &&
                                                rajattu->windowTitle().contains(QStringLiteral("rivi 1/")); },
                                   QStringLiteral("the subset")));
        const QString lehti = kansio + QStringLiteral("LEHTI.001");
        testhook::queueFileName(lehti);
        Road::answerNextMessageBox(vbOK);
        ASSERT_TRUE(road.chooseMenu(rajattu, QStringLiteral("mnuLakana")));
        ASSERT_TRUE(road.waitUntil([&] { return QFile::exists(lehti); }, QStringLiteral("the newspaper file")));
        // Messages of the merge may still be in the list, so the box is picked out by its text;
        // the number of customers saved is left open.
        ASSERT_TRUE(road.waitUntil(
            [] { return !Road::takeMessagesShown().filter(QRegularExpression(QStringLiteral("^Tallennettu \\d+ kpl$"))).isEmpty(); },
            QStringLiteral("the newspaper file's message")));

        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuPoistaTuplatNimiAsno")));
        ASSERT_TRUE(road.waitUntil([&] { return rivit(asiakkaat, QStringLiteral("Asiakkaat")) == alussa + 1; },
                                   QStringLiteral("the repeated card removed")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

// The steps lean on each other: the search leaves the row view on the row whose neighbour is
// dragged later, the subset needs its two customers before a third is added, and sorting comes
// last because it replaces the row view that the steps before it use.
TEST_F(RoadRegisterViews, ACustomerFoundBySearchATownsSubsetAndTheRegisterSortedByTown)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    const QString asiakkaat = root + QStringLiteral("/esimerkki/asiakas.wak");
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaAsiakaskortisto(road);
        ASSERT_TRUE(paa);
        auto *rivitila = qobject_cast<frmRivitila *>(lapsiNakyvissa(QStringLiteral("frmRivitila")));
        ASSERT_TRUE(rivitila);
        auto *kortti = qobject_cast<frmSelaustila *>(lapsiNakyvissa(QStringLiteral("frmSelaustila")));
        ASSERT_TRUE(kortti);

        // "&Etsi": Nimi LIKE a part of a name; the result window lists the match, "&Valitse" moves
        // the row view (and the card view) to it.
        Road::answerNextDialog<frmHaku>([](frmHaku &d) {
            d.lstKentta->setCurrentText(QStringLiteral("Nimi"));
            d.lstOperaattori->setCurrentText(QStringLiteral("LIKE"));
            d.txtEhto->setText(QStringLiteral("*Virtanen*"));
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuEtsiEtsi")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmKoHakutulos")); },
                                   QStringLiteral("the search result")));
        QWidget *hakutulos = lapsiNakyvissa(QStringLiteral("frmKoHakutulos"));
        EXPECT_EQ(qobject_cast<frmKoHakutulos *>(hakutulos)->grdHakutulos->RowCount(), 1);
        ASSERT_TRUE(road.clickRow(hakutulos, QStringLiteral("grdHakutulos"), 0));
        ASSERT_TRUE(road.click(hakutulos, QStringLiteral("cmdValitse")));
        ASSERT_TRUE(road.waitUntil([&] { return kortti->Text1[0]->text() == QStringLiteral("Rakennus Virtanen Ky"); },
                                   QStringLiteral("the card view on the customer found")));
        // Row() counts from 0 and the title from 1, so row 2 is shown as "rivi 3".
        EXPECT_EQ(rivitila->grdRivitila->Row(), 2);
        EXPECT_TRUE(rivitila->windowTitle().startsWith(QStringLiteral("Rivitila - rivi 3/")));
        ASSERT_TRUE(road.waitUntil([] { return !frmKoHakutulos::ladattu(); }, QStringLiteral("the result unloaded")));

        // "&Valitse joukko...": Paikka = a town fills the subset.
        Road::answerNextDialog<frmRajaus>([](frmRajaus &d) {
            d.lstKentta->setCurrentText(QStringLiteral("Paikka"));
            d.lstOperaattori->setCurrentText(QStringLiteral("="));
            d.txtEhto->setText(QStringLiteral("33100 TAMPERE"));
            d.optAinoa->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuRajausValitse")));
        ASSERT_TRUE(road.waitUntil(
            [] {
                auto *r = qobject_cast<frmRajattu *>(lapsiNakyvissa(QStringLiteral("frmRajattu")));
                return r && r->windowTitle() == QStringLiteral("Rajattu osakortisto - rivi 1/2");
            },
            QStringLiteral("the town's two customers in the subset")));

        // The row below the current one dragged by its selector from the row view and dropped on
        // the subset.
        QHeaderView *otsikot = rivitila->grdRivitila->verticalHeader();
        QWidget *valitsimet = otsikot->viewport();
        // With row 2 current after the search, this is row 3.
        const int vedettava = rivitila->grdRivitila->Row() + 1;
        // Two pixels in from the left and three below the row's top edge, so inside the selector.
        // The assertion after it makes sure that the point belongs to this row before anything is
        // pressed.
        const QPoint kohta(2, otsikot->sectionViewportPosition(vedettava) + 3);
        ASSERT_EQ(otsikot->logicalIndexAt(kohta), vedettava);
        // A press followed by a move of 30 pixels, more than Qt's default drag distance of 10,
        // makes this a drag and not a click.
        for (const auto &[tyyppi, paikka] : {std::pair{QEvent::MouseButtonPress, kohta},
                                             std::pair{QEvent::MouseMove, kohta + QPoint(30, 0)}}) {
            // In Qt a move event has no button of its own; the held left button is told only in
            // the set of buttons down, so the button argument depends on the event type.
            QMouseEvent e(tyyppi, paikka, valitsimet->mapToGlobal(paikka),
                          tyyppi == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(valitsimet, &e);
        }
        // Ownership of the dragged data passes to the test, and a null pointer means that there is
        // nothing to drop.
        const std::unique_ptr<QMimeData> vedetty = testhook::takeDraggedData();
        ASSERT_TRUE(vedetty);
        auto *rajattu = qobject_cast<frmRajattu *>(lapsiNakyvissa(QStringLiteral("frmRajattu")));
        EXPECT_TRUE(testhook::dropOn(rajattu->grdRajattu->viewport(), *vedetty));
        ASSERT_TRUE(road.waitUntil([&] { return rajattu->windowTitle() == QStringLiteral("Rajattu osakortisto - rivi 3/3"); },
                                   QStringLiteral("the dragged row in the subset")));
        // The dropped row is last, at index 2, and its first column must equal that of the row
        // dragged.
        EXPECT_EQ(rajattu->grdRajattu->Text(2, 0), rivitila->grdRivitila->Text(vedettava, 0));

        // "Om&atuloste" → "&Listatulosteet" → "Tuloste &1": a test print, the dialog again, then
        // "&Tulosta" to the PDF printer; the item carries its new name.
        int omaNaytetty = 0;
        const QString omaPdf = root + QStringLiteral("/omatuloste.pdf");
        // Both rounds of answers are queued before the menu entry is chosen once, the test print
        // first and the real print second.
        for (const bool testi : {true, false}) {
            // testi is captured by value because the callback runs after the loop variable has
            // gone.
            Road::answerNextDialog<frmOmatuloste>([&, testi](frmOmatuloste &d) {
                ++omaNaytetty;
                d.lstKentta[0]->setCurrentText(QStringLiteral("Nimi"));
                d.txtLeveys[0]->setText(QStringLiteral("5"));
                d.txtMenuNimi->setText(QStringLiteral("Nimilista"));
                d.txtPaaotsikko->setText(QStringLiteral("Asiakkaiden nimet"));
                (testi ? d.cmdTestituloste : d.cmdTulosta)->click();
            });
            Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
                d.lst->setCurrentIndex(d.tulostimenRivi(printer::PdfPrinterName));
                d.cmdOK->click();
            });
            testhook::queueCommonDialog([&](CommonDialog &d) {
                d.FileName = omaPdf;
                return true;
            });
        }
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuOmatulosteAk1(0)")));
        ASSERT_TRUE(road.waitUntil(
            [&] {
                QAction *a = rivitila->findChild<QAction *>(QStringLiteral("mnuOmatulosteAk1(0)"));
                // Both prints go to the same PDF, so its size alone could be met by the test
                // print; the count of 2 waits for the second dialog.
                return omaNaytetty == 2 && a && a->text() == QStringLiteral("Nimilista") && QFileInfo(omaPdf).size() > 0;
            },
            QStringLiteral("the own list printed and renamed")));
        if (const std::optional<QString> teksti = pdfTeksti(omaPdf))
            EXPECT_TRUE(teksti->contains(QStringLiteral("Asiakkaiden nimet"))) << teksti->toStdString();

        // "&Järjestä...": the register sorted for good by the post office; the views come back.
        Road::answerNextDialog<frmAakkosta>([](frmAakkosta &d) {
            d.lstKentat->setCurrentText(QStringLiteral("Paikka"));
            d.optPaikkaNouseva->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuJarjestaPysyvasti")));
        ASSERT_TRUE(road.waitUntil(
            [&] {
                // The table is read without any ordering, so its first record shows the order in
                // which the rows are now stored.
                auto db = platform::dao::Database::open(asiakkaat);
                auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), platform::dao::dbOpenSnapshot);
                return rs.Fields["Nimi"].Value().toString() == QStringLiteral("Nordic Trade AB");
            },
            QStringLiteral("the register in the order of the towns")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmRivitila")); },
                                   QStringLiteral("the row view back")));
        // The view went away for the sort and came back, so the old pointer is not used again.
        rivitila = qobject_cast<frmRivitila *>(lapsiNakyvissa(QStringLiteral("frmRivitila")));
        EXPECT_EQ(rivitila->grdRivitila->Text(1, 0), QStringLiteral("Asiakas Oy"));
        // The sort must leave no zzAakkostus table behind in the register.
        EXPECT_FALSE(platform::dao::Database::open(asiakkaat).TableDefs.Exists(QStringLiteral("zzAakkostus")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
