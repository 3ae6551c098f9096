// A stored order loaded into the real entry window: the customer's memo, and what leaving the
// window asks after each way of opening.
#include "invoice_entry/customer_fixture.h"

#include "orders/order_loading.h"
#include "orders/order_tables.h"
#include "platform/forms/MsgBox.h"

namespace {

using namespace LsGlobaalit;
using Tilaus::Avaustapa;
namespace hook = platform::forms::testhook;

// Stores two order headers without rows: order 1 belongs to customer 300, who is in the customer
// register with a memo, and order 2 to customer 999, who is not.
class OrderLoadingWindow : public CustomerFixture {
protected:
    void tilaukset()
    {
        asiakas({{"Numero", "300"}, {"Nimi", "Muistettava"}, {"Muistio1", "soita ensin"}});
        auto db = platform::dao::Database::open(database);
        // No save has run in these tests, so the order tables have to be made before the headers
        // can be inserted.
        Tilaus::luoTilaustaulut(db);
        for (const QStringList &t : {QStringList{"1", "300", "Muistettava"}, QStringList{"2", "999", "Tuntematon Oy"}})
            db.Execute(QStringLiteral("INSERT INTO Tilausotsikot (Laskuntunniste, Asiakasnumero, Laskutusnimi, "
                                      "Päivämäärä) VALUES (?, ?, ?, '1.3.2025')"),
                       {t[0], t[1], t[2]});
    }
};

TEST_F(OrderLoadingWindow, TheMemoComesWithAKnownCustomerAndStaysForAnUnknownOne)
{
    tilaukset();
    frmLasku &w = avaaKaikki();
    // The number and the invoicing name come from the order in both cases. The memo comes from the
    // register, so customer 300 brings "soita ensin", while 999 has none to bring and the box
    // keeps "edellinen".
    const struct {
        const char *tunniste, *asno, *muistio, *laskutusnimi;
    } tapaukset[] = {
        {"1", "300", "soita ensin", "Muistettava"},
        {"2", "999", "edellinen", "Tuntematon Oy"},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.tunniste);
        // Set again for each case, otherwise the second would start with the memo that the first
        // one loaded.
        w.txtAsiakkaanMuistio1->setPlainText(QStringLiteral("edellinen"));
        Tilaus::PohjaksiTilaus(QString::fromLatin1(t.tunniste), false, Avaustapa::Korjattavaksi);
        EXPECT_EQ(w.txtAsno->text(), QString::fromLatin1(t.asno));
        EXPECT_EQ(w.txtAsiakkaanMuistio1->toPlainText(), QString::fromLatin1(t.muistio));
        EXPECT_EQ(UserDataLaskOs.arvo(0), QString::fromLatin1(t.laskutusnimi));
    }
}

TEST_F(OrderLoadingWindow, LeavingAsksOnlyAfterAnOpeningThatMadeANewDocument)
{
    tilaukset();
    frmLasku &w = avaaKaikki();
    const struct {
        Avaustapa tapa;
        bool kysyy;
    } tapaukset[] = {{Avaustapa::Korjattavaksi, false}, {Avaustapa::Pohjaksi, true}, {Avaustapa::VainRivit, true}};
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(int(t.tapa));
        // Lowered before the load, so that the question depends on what this opening does to the
        // flag and not on the previous case.
        gLaskuMuuttunut = false;
        Tilaus::PohjaksiTilaus(QStringLiteral("1"), false, t.tapa);
        // Cleared after the load, so that what is shown from here on comes from leaving.
        hook::clearShown();
        // An answer is queued only where a question is due. No means leaving without saving, which
        // is why TarkistaTallennus returns true in all three cases.
        if (t.kysyy)
            hook::queueMsgBoxAnswer(platform::forms::vbNo);
        EXPECT_TRUE(w.TarkistaTallennus());
        if (t.kysyy)
            EXPECT_EQ(hook::lastShown().text, QStringLiteral("Tilausta ei ole tallennettu viimeisimpien muutosten "
                                                             "jälkeen. Tallennetaanko ennen poistumista?"));
        else
            EXPECT_TRUE(hook::shown().isEmpty());
    }
}

}  // namespace
