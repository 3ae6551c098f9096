// Stored orders and delivery notes on the road: the demo company's invoice entry, "T&ilaus" >
// "&Avaa..." lists the demo orders, "Avaa pohjaksi", the kind "Lasku" and "&Tallenna lasku" with
// the order's heading row and its deletion; then "Lä&hete" > "&Poista..." deletes a demo note.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_globals.h"
#include "invoice_entry/window/frmLasku.h"
#include "orders/frmTilaukset.h"
#include "orders/frmTilausPois.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"

#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;

namespace {

// Adds two ways of reading identifiers, from the company's database and from an open list dialog,
// so that the test can compare what is stored with what is offered on screen.
class StoredOrdersRoad : public DemoRoad {
protected:
    QString kanta() const { return root + QStringLiteral("/esimerkki/esimerkki.qas"); }

    // Opens the database anew on every call, so a wait can poll it for what the program has just
    // written. Val sorts the text identifiers as numbers: "10" comes after "2", where a plain text
    // sort would put it before.
    QStringList tunnisteet(const char *taulu) const
    {
        auto db = platform::dao::Database::open(kanta());
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste FROM [") + QString::fromLatin1(taulu) +
                                       QStringLiteral("] ORDER BY Val(Laskuntunniste)"),
                                   platform::dao::dbOpenSnapshot);
        QStringList t;
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString();
        return t;
    }

    // Walks a clone, which has its own current row, so the dialog's own row stays where it was and
    // the button clicked afterwards still acts on it. The rows keep the dialog's order.
    static QStringList listalla(const LaskuluetteloIkkuna &d)
    {
        QStringList t;
        auto rs = d.datLaskut.Recordset.Clone();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            t << rs.Fields["Laskuntunniste"].Value().toString();
        return t;
    }
};

TEST_F(StoredOrdersRoad, AnOrderBecomesAnInvoiceAndANoteIsDeleted)
{
    // The starting state that the later numbers rest on: two orders give order number 3 next, and
    // note 3 is the one deleted at the end.
    EXPECT_EQ(tunnisteet("Tilausotsikot"), QStringList({"1", "2"}));
    EXPECT_EQ(tunnisteet("Laheteotsikot"), QStringList({"1", "2", "3"}));
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        ASSERT_TRUE(avaaLaskunsyotto(road));
        frmLasku *w = lasku();

        QStringList lista;
        // Queued before the menu choice, because the dialog opens from it. No row is picked here:
        // the button acts on the dialog's initial row, which turns out to be order 2, the first in
        // the list.
        Road::answerNextDialog<frmTilaukset>([&](frmTilaukset &d) {
            lista = listalla(d);
            d.cmdAvaaPohjaksi->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoAvaaTilaus")));
        ASSERT_TRUE(road.waitUntil([] { return LsGlobaalit::gTilauksenLaskuntunniste == QLatin1String("2"); },
                                   QStringLiteral("the order on the screen")));
        EXPECT_EQ(lista, QStringList({"2", "1"}));
        EXPECT_EQ(LsGlobaalit::gNykyinenVaihe, QStringLiteral("tilaus"));
        EXPECT_TRUE(w->optTilaus->isChecked());
        EXPECT_EQ(LsGlobaalit::UserDataOts1(0, 0).toString(), QStringLiteral("Tilausnumero"));
        // Opening as a base gives the document the next free number, 3, while
        // gTilauksenLaskuntunniste keeps 2, the stored order it came from.
        EXPECT_EQ(LsGlobaalit::UserDataOts1(0, 1).toString(), QStringLiteral("3"));
        EXPECT_FALSE(LsGlobaalit::gAvattuKorjattavaksi);

        // The kind "Lasku": the order's heading row first, the next invoice number.
        ASSERT_TRUE(road.click(w, QStringLiteral("optLasku")));
        ASSERT_TRUE(road.waitUntil([] { return LsGlobaalit::gNykyinenVaihe == QLatin1String("lasku"); },
                                   QStringLiteral("the kind switched")));
        // The demo company holds invoices 1 to 7, so the new one becomes 8.
        EXPECT_EQ(LsGlobaalit::UserDataOts1(0, 1).toString(), QStringLiteral("8"));
        // The answers are used in the order the boxes appear, so these two lines must stay in this
        // order.
        Road::answerNextMessageBox(vbYes);  // the order goes
        Road::answerNextMessageBox(vbNo);   // the window is not cleared after the save
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoTallennaLasku")));
        ASSERT_TRUE(road.waitUntil([&] { return tallennetut().size() == 8; }, QStringLiteral("the saved invoice")));
        EXPECT_EQ(Road::takeMessagesShown(), QStringList({QStringLiteral("Poistetaanko tilaus '2' levyltä?"),
                                                          QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?")}));
        EXPECT_EQ(tunnisteet("Tilausotsikot"), QStringList({"1"}));
        {
            auto db = platform::dao::Database::open(kanta());
            // The first row by Järjestys must be the heading. Joining it to '' gives Val a string
            // even for a null, and Val makes the order numeric.
            auto rs = db.OpenRecordset(QStringLiteral("SELECT Nimike FROM Tuoterivit WHERE Laskunnumero = '8' "
                                                      "ORDER BY Val('' & [Järjestys])"),
                                       platform::dao::dbOpenSnapshot);
            ASSERT_FALSE(rs.Eof());
            // The heading carries 3, the number shown on the screen, not the stored identifier 2.
            EXPECT_TRUE(rs.Fields[0].Value().toString().startsWith(QStringLiteral("Tilaus 3 / ")))
                << rs.Fields[0].Value().toString().toStdString();
        }
        Road::answerNextDialog<frmTilaukset>([&](frmTilaukset &d) {
            // Until this runs, lista still holds "2", "1" from the first dialog, so the wait below
            // cannot pass on an old value.
            lista = listalla(d);
            d.cmdPeruuta->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoAvaaTilaus")));
        ASSERT_TRUE(road.waitUntil([&] { return lista == QStringList({"1"}); }, QStringLiteral("the order gone")));

        // "Lä&hete" > "&Poista...": the newest note, after both questions.
        Road::answerNextDialog<frmTilausPois>([&](frmTilausPois &d) {
            // Both answers are queued inside the dialog's handler, before the click that brings up
            // the questions.
            Road::answerNextMessageBox(vbYes);
            Road::answerNextMessageBox(vbYes);
            d.cmdPoista->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuLahetePoista")));
        ASSERT_TRUE(road.waitUntil([&] { return tunnisteet("Laheteotsikot") == QStringList({"1", "2"}); },
                                   QStringLiteral("the deleted note")));
        const QStringList viestit = Road::takeMessagesShown();
        // Stops here on a wrong count, since first() and last() need a list that is not empty.
        ASSERT_EQ(viestit.size(), 2);
        EXPECT_TRUE(viestit.first().startsWith(QStringLiteral("Haluatko varmasti poistaa lähetteen 3 / 27.3.2025 / ")));
        EXPECT_EQ(viestit.last(), QStringLiteral("Poistetaanko lähete 3"));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    // A failed ASSERT inside the lambda leaves only the lambda, so this line is still reached.
    EXPECT_EQ(tulos, 0);
}

}  // namespace
