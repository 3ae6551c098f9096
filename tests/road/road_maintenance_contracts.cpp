// Maintenance-contract invoicing on the road: a data root with "tzls.oma" naming this workstation
// and a contracts database. The start-up tells the invoicing is on; in the demo company's invoice
// entry "Kytke yp-rivien hakeminen päälle, kun asiakas haettu rivitilaan" sets the contract year's
// references and a contract customer typed into the number box brings its rows; "Tee &Tesmalin
// ylläpitosopimuslaskut" writes "ypjono.txt", which "Tuo laskut tekstitiedostosta..." saves as
// invoices.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "foundation/internal_mode.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "platform/text/textfiles.h"

#include <QLineEdit>
#include <QPushButton>

using namespace platform::forms;

namespace {

// Prepares everything the start-up looks at before the program is started: a database with two
// contracts, the products they refer to, the settings file and a machine name. The test then uses
// the contracts twice, first as rows fetched onto the screen for one customer and then as a queue
// file that is imported as stored invoices. The contract rows on screen are left unsaved on
// purpose, as the import has to ask about them.
class MaintenanceContractsRoad : public DemoRoad {
protected:
    void SetUp() override
    {
        // The base class goes first, because everything below is written under `root`.
        DemoRoad::SetUp();
        const QString sopimukset = root + QStringLiteral("/sopimukset.mdb");
        auto db = platform::dao::Database::create(sopimukset);
        db.Execute(QStringLiteral("CREATE TABLE osokone (avain TEXT (20), Nimi TEXT (50), YP_OHJ MEMO, YP_PVM TEXT (50), "
                                  "YP_SOP_NRO TEXT (20), [Y-tunnus] TEXT (20), YP_laskupoikkeus TEXT (50))"));
        db.Execute(QStringLiteral("INSERT INTO osokone VALUES ('1003', 'Virtanen', 'HUOLTO TUKI', '1.02-05', 'YP-3', "
                                  "'1234567-8', '')"));
        // The second contract does not appear on the screen; it is the reason why the queue file
        // holds 2 invoices.
        db.Execute(QStringLiteral("INSERT INTO osokone VALUES ('1007', 'Asiakas', 'HUOLTO', '03-07', 'YP-7', '', '')"));
        db.Close();
        auto tuotteet = platform::dao::Database::open(root + QStringLiteral("/esimerkki/tuote.wtk"));
        // The contracts say HUOLTO and TUKI, while the rows expected on screen carry YHUOLTO and
        // YTUKI, so products with the Y in front have to exist.
        for (const char *koodi : {"YHUOLTO", "YTUKI"})
            tuotteet.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Myyntihinta, ALVkoodi) "
                                            "VALUES (?, ?, 100, 25.5)"),
                             {QString::fromLatin1(koodi), QStringLiteral("Ylläpito ") + QString::fromLatin1(koodi)});
        tuotteet.Close();
        platform::text::writeLines(root + QStringLiteral("/tzls.oma"),
                                   {QStringLiteral("Sopimustietokanta = ") + sopimukset, QStringLiteral("Tyoasema = roadpc")});
        // The settings file says "roadpc" and the machine name holds "RoadPC" in the middle, so
        // the start-up has to recognise the workstation by a part of the name and regardless of
        // case.
        QmvAloitus::asetaKoneenNimiKokeeseen(QStringLiteral("velmor-RoadPC-2"));
    }
    void TearDown() override
    {
        // The machine name is set outside the fixture object and would carry over to the next test
        // in the same process.
        QmvAloitus::asetaKoneenNimiKokeeseen(std::nullopt);
        DemoRoad::TearDown();
    }

    // "Tuotenumero/Määrä" of the rows on screen.
    static QStringList ruudulla()
    {
        QStringList t;
        platform::dao::Recordset rs = LsGlobaalit::datTuoterivit().Recordset.Clone();
        // Leaves before MoveFirst, which is an error on an empty DAO recordset. The wait on the
        // row count calls this while the screen may still be empty.
        if (rs.RecordCount() == 0)
            return t;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            t << rs.Fields["Tuotenumero"].Value().toString() + u'/' + rs.Fields["Määrä"].Value().toString();
        return t;
    }
};

TEST_F(MaintenanceContractsRoad, ContractRowsOnTheScreenAndAYearsInvoicesThroughTheQueueFile)
{
    // The demo company already has stored invoices, so the import is measured as an increase of
    // two from this count.
    const int laskujaEnnen = int(tallennetut().size());
    lukko.emplace();
    // Discards messages left from earlier, as the start-up's message is compared with the exact
    // list below.
    Road::takeMessagesShown();
    // Queued before Main, because the message comes during the start-up, before the road is
    // running.
    Road::answerNextMessageBox(vbOK);  // the start-up's "Ylläpitosopimuslaskutus kytketty päälle"
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    EXPECT_EQ(Road::takeMessagesShown(), QStringList{QStringLiteral("Ylläpitosopimuslaskutus kytketty päälle")});
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        frmLasku *w = lasku();
        EXPECT_TRUE(w->cmdHaeYpRivit[0]->isVisible());
        EXPECT_TRUE(w->cmdHaeYpRivit[1]->isVisible());

        // Has to precede the customer number: it switches on the fetching of contract rows that
        // the customer search then performs.
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTzYpRivit")));
        // Stops at "v.20", so the check does not depend on the year in which the test is run.
        ASSERT_TRUE(road.waitUntil([] { return LsGlobaalit::UserDataOts2.arvo(1).startsWith(QStringLiteral("Ylläpitosopimus v.20")); },
                                   QStringLiteral("the contract year's reference")));
        // The typed keys go to the field with the focus, and Return then sets off the search for
        // the customer.
        w->txtAsno->setFocus();
        nappaile(road, paa, QStringLiteral("1003"), Qt::Key_Return);
        ASSERT_TRUE(road.waitUntil([] { return ruudulla().size() == 2; }, QStringLiteral("the contract's rows")));
        EXPECT_EQ(ruudulla(), QStringList({"YHUOLTO/11", "YTUKI/11"}));
        EXPECT_EQ(LsGlobaalit::UserDataLaskOs.arvo(0), QStringLiteral("Rakennus Virtanen Ky"));
        EXPECT_EQ(LsGlobaalit::UserDataSummat(1, 1).toDouble(), 0.0);  // the card's 5 % left out

        // The queue file, not a test run.
        Road::answerNextMessageBox(vbNo);
        Road::answerNextMessageBox(vbOK);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTzYpLsTee")));
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the queue file's messages")));
        const QString jono = root + QStringLiteral("/esimerkki/ypjono.txt");
        // Exact texts in order. The count of 2 is one invoice for each contract inserted in SetUp.
        EXPECT_EQ(Road::takeMessagesShown(),
                  QStringList({QStringLiteral("Tulostetaanko testiajo"), QStringLiteral("Tallennettu 2 laskua tiedostoon ") + jono}));

        // The import: its note, the unsaved rows on screen dropped, the closing message.
        Road::answerNextMessageBox(vbOK);
        testhook::queueFileName(jono);
        // The rows fetched for 1003 were never saved, so the import asks about them; No lets them
        // go.
        Road::answerNextMessageBox(vbNo);
        Road::answerNextMessageBox(vbOK);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTuoLaskutTekstitiedostosta")));
        ASSERT_TRUE(road.waitUntil([&] { return tallennetut().size() == laskujaEnnen + 2; },
                                   QStringLiteral("the two contract invoices")));
        // The count can reach its target before the closing message is shown, so the remaining
        // answers are waited for separately.
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the import's messages")));
        const QStringList viestit = Road::takeMessagesShown();
        // first() and last() are undefined on an empty list, so the test stops here in that case.
        // The messages between the two are not compared.
        ASSERT_FALSE(viestit.isEmpty());
        EXPECT_EQ(viestit.first(), QStringLiteral("Tuonti on nopeampi tällä koneella kuin etäyhteyden yli."));
        EXPECT_EQ(viestit.last(), QStringLiteral("Tallennettiin 2 laskua."));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
