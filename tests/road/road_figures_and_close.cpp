// Figures and unsaved work on the road: a big invoice typed for a demo customer and saved, its
// credit note made from the stored invoice, every total panel reading its figure whole; then a
// change, and Escape pressed on the unsaved-changes question of the entry window's close box and of
// the main window's: the windows and the typed rows stay.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "invoice_entry/dialogs/frmVanhatLaskut.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/figures.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace platform::forms;

namespace {

class FiguresAndCloseRoad : public DemoRoad {
protected:
    // The six total panels' texts, each checked to read whole.
    static QStringList wholePanels(frmLasku *w)
    {
        QStringList tekstit;
        for (QLabel *p : {w->pnlMaaraYht, w->pnlYhtMkYht, w->pnlAleMkYht, w->pnlNtoMkYht, w->pnlAlvMkYht,
                          w->pnlLoppusumma}) {
            auto *luku = qobject_cast<FigureLabel *>(p);
            EXPECT_TRUE(luku && luku->shownText() == p->text())
                << p->objectName().toStdString() << " '" << p->text().toStdString() << "' shown as '"
                << (luku ? luku->shownText().toStdString() : std::string()) << "'";
            tekstit << p->text();
        }
        return tekstit;
    }

    static void typeCell(frmLasku *w, int rivi, int sarake, const QString &teksti)
    {
        DataGrid *g = w->grdTuoterivit;
        g->setFocus();
        g->moveTo(rivi, sarake);
        ASSERT_TRUE(g->openEditor(QString()));
        QWidget *muokkain = g->indexWidget(g->currentIndex());
        ASSERT_TRUE(muokkain);
        QTest::keyClicks(muokkain, teksti);
        ASSERT_TRUE(g->commitEdit());
    }
};

TEST_F(FiguresAndCloseRoad, CreditNoteOfABigInvoiceReadsWholeAndEscapeOnTheCloseQuestionKeepsTheWork)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        frmLasku *w = lasku();
        ASSERT_TRUE(w);

        // A big invoice for customer 1001 (prices with VAT).
        w->txtAsno->setFocus();
        QTest::keyClicks(w->txtAsno, QStringLiteral("1001"));
        QTest::keyClick(w->txtAsno, Qt::Key_Return);
        ASSERT_EQ(LsGlobaalit::UserDataLaskOs.arvo(0), QStringLiteral("Kaupan Kulma Oy"));
        typeCell(w, 0, 2, QStringLiteral("Konesalin laitteet"));
        typeCell(w, 0, 3, QStringLiteral("1"));
        typeCell(w, 0, 5, QStringLiteral("72820,99"));
        ASSERT_TRUE(road.waitUntil([&] { return w->pnlYhtMkYht->text() == QLatin1String("72820,99"); },
                                   QStringLiteral("the invoice's total")))
            << w->pnlYhtMkYht->text().toStdString() << " " << w->pnlLoppusumma->text().toStdString();
        const QStringList laskunPaneelit = wholePanels(w);

        // Saved, and the window cleared for the next one.
        Road::answerNextMessageBox(vbYes);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoTallennaLasku")));
        ASSERT_TRUE(road.waitUntil([&] { return tallennetut().size() == 8; }, QStringLiteral("the saved invoice")));
        EXPECT_EQ(w->statusBar()->currentMessage(), QStringLiteral("Lasku 8 tallennettu."));
        EXPECT_EQ(Road::takeMessagesShown(), QStringList({QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?")}));

        // Its credit note: every panel the negated figure, whole.
        Road::answerNextDialog<frmVanhatLaskut>([](frmVanhatLaskut &d) {
            for (int r = 0; r < d.grdLaskut->RowCount(); ++r)
                if (d.grdLaskut->Text(r, 2) == QLatin1String("8"))
                    d.grdLaskut->moveTo(r, 2);
            d.cmdHyvityslaskuksi->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoAvaaLasku")));
        ASSERT_TRUE(road.waitUntil([&] { return w->pnlYhtMkYht->text() == QLatin1String("-72820,99"); },
                                   QStringLiteral("the credit note's total")));
        const QStringList hyvitys = wholePanels(w);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(hyvitys[i], laskunPaneelit[i] == QLatin1String("0,00") ? laskunPaneelit[i] : u'-' + laskunPaneelit[i])
                << i;

        // A change, then the entry window's close box and the main window's: Escape on the question
        // keeps each window and the rows.
        typeCell(w, w->grdTuoterivit->RowCount(), 2, QStringLiteral("Rahti"));
        ASSERT_TRUE(LsGlobaalit::gLaskuMuuttunut);
        const QStringList riviteksti = rivit({QStringLiteral("Nimike"), QStringLiteral("brutto mk")});
        ASSERT_EQ(riviteksti.size(), 3);
        const QString kysymys = QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. "
                                               "Tallennetaanko ennen poistumista?");
        for (QWidget *ikkuna : {w->parentWidget(), paa}) {
            Road::pressEscapeOnNextMessageBox();
            ASSERT_TRUE(road.closeWindow(ikkuna));
            QStringList viestit;
            ASSERT_TRUE(road.waitUntil([&] { return !(viestit += Road::takeMessagesShown()).isEmpty(); },
                                       QStringLiteral("the question")));
            EXPECT_EQ(viestit, QStringList({kysymys}));
        }
        EXPECT_EQ(lasku(), w);
        EXPECT_TRUE(paa->isVisible());
        EXPECT_FALSE(road.programEnded());
        EXPECT_EQ(rivit({QStringLiteral("Nimike"), QStringLiteral("brutto mk")}), riviteksti);
        EXPECT_EQ(w->pnlYhtMkYht->text(), QStringLiteral("-72820,99"));
        EXPECT_TRUE(LsGlobaalit::gLaskuMuuttunut);

        // No lets the program end: then the backup offer.
        Road::answerNextMessageBox(vbNo);
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(tallennetut(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
}

}  // namespace
