// The file commands on the road: the demo company's invoice entry, a typed invoice switched to a
// receipt and back, "Talle&nna" with No to the clear question, the clear command, and the main
// window closed over a changed document, which asks about the unsaved changes first.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/start/frmAvaaVuosi.h"
#include "app/frame/frmMDI.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

using namespace platform::forms;

namespace {

class FileCommandsRoad : public DemoRoad {
protected:
    static QString numero() { return LsGlobaalit::UserDataOts1.arvo(0); }
};

TEST_F(FileCommandsRoad, KindSwitchSaveClearAndCloseWithTheUnsavedQuestion)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        frmLasku *w = frmLasku::loadedInstance();
        EXPECT_EQ(numero(), QStringLiteral("8"));

        // One typed row.
        auto kirjoitaRivi = [&](const char *nimike) {
            DataGrid *g = w->grdTuoterivit;
            g->setFocus();
            const struct {
                int sarake;
                const char *teksti;
            } solut[] = {{2, nimike}, {3, "1"}, {5, "10"}};
            for (const auto &s : solut) {
                g->moveTo(0, s.sarake);
                ASSERT_TRUE(g->openEditor(QString()));
                QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(s.teksti));
                ASSERT_TRUE(g->commitEdit());
            }
        };
        kirjoitaRivi("Suunnittelu");

        // A receipt takes a receipt number; back to an invoice, the next invoice number again.
        ASSERT_TRUE(road.click(w, QStringLiteral("optKuitti")));
        ASSERT_TRUE(road.waitUntil([] { return numero().endsWith(u'K'); }, QStringLiteral("the receipt number")));
        ASSERT_TRUE(road.click(w, QStringLiteral("optLasku")));
        ASSERT_TRUE(road.waitUntil([] { return numero() == QLatin1String("8"); }, QStringLiteral("the invoice number")));
        EXPECT_TRUE(LsGlobaalit::gLaskuMuuttunut);

        // "Talle&nna", Yes to saving it without a buyer, and No to the clear question keeps the
        // saved invoice on screen.
        Road::answerNextMessageBox(vbYes);
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.click(w, QStringLiteral("cmdTallenna")));
        ASSERT_TRUE(road.waitUntil([&] { return tallennetut().size() == 8; }, QStringLiteral("the saved invoice")));
        QStringList kysymykset;
        ASSERT_TRUE(road.waitUntil([&] { return (kysymykset += Road::takeMessagesShown()).size() == 2; },
                                   QStringLiteral("the clear question")));
        EXPECT_EQ(kysymykset, QStringList({QStringLiteral("Laskulla ei ole asiakkaan nimeä. Tallennetaanko silti?"),
                                           QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?")}));
        EXPECT_EQ(tallennetut().last(), QStringLiteral("8"));
        EXPECT_EQ(numero(), QStringLiteral("8"));
        EXPECT_FALSE(LsGlobaalit::gLaskuMuuttunut);

        // The clear command asks nothing and starts the next invoice.
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoTyhjennaLasku")));
        ASSERT_TRUE(road.waitUntil([] { return numero() == QLatin1String("9"); }, QStringLiteral("the next number")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        // A changed document, and the main window closed: the unsaved question, No, then the backup offer.
        kirjoitaRivi("Asennus");
        ASSERT_TRUE(LsGlobaalit::gLaskuMuuttunut);
        Road::answerNextMessageBox(vbNo);
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
        const QStringList viestit = Road::takeMessagesShown();
        ASSERT_FALSE(viestit.isEmpty());
        EXPECT_EQ(viestit.first(), QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. "
                                                  "Tallennetaanko ennen poistumista?"));
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(tallennetut(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
}

}  // namespace
