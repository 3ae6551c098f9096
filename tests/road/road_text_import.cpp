// Text import on the road: the demo company's invoice entry, "Tuo laskut tekstitiedostosta..." on
// the demo root's UTF-8 invoice file: its invoices stored with their letters intact, the unknown
// product code warned of and put on the clipboard; then "Tuo tilaukset tekstitiedostosta..." on the
// demo order file adds its orders.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace platform::forms;

namespace {

class TextImportRoad : public DemoRoad {
protected:
    // Returns the first column of each row as text, from a database opened anew on each call so
    // that waits see fresh rows.
    QStringList tekstit(const QString &sql) const
    {
        QStringList t;
        auto db = platform::dao::Database::open(root + QStringLiteral("/esimerkki/esimerkki.qas"));
        // A company without the order table counts as having no orders: the count before the
        // import is then 0, and the wait for two more still works once the table exists.
        if (sql.contains(QStringLiteral("Tilausotsikot")) && !db.TableDefs.Exists(QStringLiteral("Tilausotsikot")))
            return t;
        auto rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString();
        return t;
    }
};

TEST_F(TextImportRoad, DemoInvoicesAndOrdersFromTheirFiles)
{
    const QString laskut = root + QStringLiteral("/tuonti_laskut.txt");
    const QString tilaukset = root + QStringLiteral("/tuonti_tilaukset.txt");
    ASSERT_TRUE(QFileInfo::exists(laskut));
    ASSERT_TRUE(QFileInfo::exists(tilaukset));
    // Both counts are taken before the program starts, and the waits below look for two more than
    // these. With seven stored invoices, for example, the import is done at nine.
    const int laskujaEnnen = int(tallennetut().size());
    const int tilauksiaEnnen = int(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot")).size());
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        ASSERT_TRUE(avaaLaskunsyotto(road));
        frmLasku *w = lasku();

        // Empties the list of shown messages, so the exact count after the import covers only its
        // own boxes.
        Road::takeMessagesShown();
        // The unknown code's warning, the clipboard note and the closing message.
        for (int i = 0; i < 3; ++i)
            Road::answerNextMessageBox(vbOK);
        // The file choice is queued before the menu opens the file dialog, like the box answers
        // above.
        testhook::queueFileName(laskut);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTuoLaskutTekstitiedostosta")));
        ASSERT_TRUE(road.waitUntil([&] { return tallennetut().size() == laskujaEnnen + 2; },
                                   QStringLiteral("the two imported invoices")));
        // The invoices can be stored before the last box has been answered. Waiting for the queue
        // to empty makes sure that all three messages are there to be read.
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the import's messages")));
        const QStringList viestit = Road::takeMessagesShown();
        // Must hold before the list is indexed at 0 and 2.
        ASSERT_EQ(viestit.size(), 3);
        EXPECT_TRUE(viestit[0].startsWith(QStringLiteral("Tuotekortistosta ei löytynyt tuotekoodia: 999\r\n")));
        EXPECT_EQ(viestit[2], QStringLiteral("Tallennettiin 2 laskua."));
        const QStringList nimet = tekstit(QStringLiteral("SELECT Laskutusnimi FROM Laskuotsikot"));
        EXPECT_TRUE(nimet.contains(QStringLiteral("Åke Ström")));
        // Ł is missing from Windows-1252 while Å is in it, so this name survives only if the text
        // is never squeezed through that code page.
        EXPECT_TRUE(nimet.contains(QStringLiteral("Łukasz Nowak")));
        // The line breaks on both sides make sure the code stands on a line of its own, not inside
        // a longer number.
        EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("\r\n999\r\n")));

        // The closing message of the order run.
        Road::answerNextMessageBox(vbOK);
        // This file brings up only the closing message, so a single OK is queued.
        testhook::queueFileName(tilaukset);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTuoTilauksetTekstitiedostosta")));
        ASSERT_TRUE(road.waitUntil(
            [&] { return tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot")).size() == tilauksiaEnnen + 2; },
            QStringLiteral("the two imported orders")));
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the closing message")));
        // Comparing the whole list also shows that no product warning came up for the orders.
        EXPECT_EQ(Road::takeMessagesShown(), QStringList{QStringLiteral("Tallennettiin 2 tilausta.")});

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    // Checked outside the lambda, so it runs even when an ASSERT has ended the walk early.
    EXPECT_EQ(tulos, 0);
}

}  // namespace
