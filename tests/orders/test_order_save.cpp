// Saving the order or delivery note on screen: the number box, the overwrite question, the tables,
// the rows, the counters, the source order, the key files and the failures.
#include "order_fixture.h"

#include "platform/forms/MsgBox.h"

#include <QFile>

namespace {

using namespace LsGlobaalit;
using platform::forms::vbCancel;
using platform::forms::vbNo;
using platform::forms::vbOK;
using platform::forms::vbYes;

using OrderSave = OrderFixture;

// Follows one order of twelve rows through the whole save: the number box, the tables, the header,
// the rows, the key file, the screen's variables and the product counters. Twelve rows are needed
// to show that row numbers of two digits work.
TEST_F(OrderSave, TheFirstOrderMakesOnlyItsTablesAndIsStoredWhole)
{
    tilaus(QStringLiteral("1"), {{"A1", 1, 1.24, QStringLiteral("7")},
                                 {"A1", 1, 1.24},
                                 {"A2", 1, 1.24},
                                 {"A1", 1, 1.24},
                                 {"A2", 1, 1.24},
                                 {"A1", 1, 1.24},
                                 {"A1", 1, 1.24},
                                 {"A1", 1, 1.24},
                                 {"A1", 1, 1.24},
                                 {"A1", 1, 1.24},
                                 {"A1", 1, 1.24},
                                 {"A1", 12, 12.4}});
    // The trailing spaces are expected to be gone from the stored Viitteenne.
    UserDataOts2(0, 1) = QStringLiteral("PO-77   ");
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("1")));
    EXPECT_EQ(hook::shown().first().text, QStringLiteral("Millä numerolla tilaus tallennetaan?"));
    EXPECT_EQ(hook::shown().first().title, QStringLiteral("Tallenna tilaus"));
    EXPECT_EQ(hook::shown().first().defaultText, QStringLiteral("1"));
    auto db = platform::dao::Database::open(database);
    EXPECT_TRUE(db.TableDefs.Exists(QStringLiteral("Tilausrivit")));
    EXPECT_FALSE(db.TableDefs.Exists(QStringLiteral("Laheteotsikot")));
    db.Close();
    // Joining with & turns Null into an empty text, so Nz marks it with '-'. The two dashes show
    // that Vaihe and Laskunnumero are Null and not empty.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste & '|' & Nz(Vaihe, '-') & '|' & Nz(Laskunnumero, '-') & '|' & "
                                     "Päivämäärä & '|' & Asiakasnumero & '|' & Viitteenne & '|' & Istunto FROM Tilausotsikot")),
              QStringList{QStringLiteral("1|-|-|1.3.2025|7|PO-77|1.3.2025 12:00:00")});
    // The rows in the screen's order, numbered 1 … 12 whatever they held, read back by their value.
    const QStringList rivit = tekstit(QStringLiteral(
        "SELECT [Järjestys] & '|' & Määrä & '|' & Nz(Laskunnumero, '-') & '|' & Laskuntunniste & '|' & Päivämäärä & "
        "'|' & Asiakasnumero & '|' & Istunto FROM Tilausrivit ORDER BY Val('' & [Järjestys])"));
    // The query sorts with Val because as text 10, 11 and 12 would come before 2. The size is
    // asserted first since the loop reads the indexes 0 to 11.
    ASSERT_EQ(rivit.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(rivit[i], QStringLiteral("%1|%2|-|1|1.3.2025|7|1.3.2025 12:00:00").arg(i + 1).arg(i == 11 ? 12 : 1));
    EXPECT_EQ(avain("tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO"), QStringLiteral("1"));
    EXPECT_EQ(gTilauksenLaskuntunniste, QStringLiteral("1"));
    EXPECT_EQ(gTilauksenPvm, QStringLiteral("1.3.2025"));
    EXPECT_FALSE(gLaskuMuuttunut);
    // The marker that reserves the number during the save must be removed at its end, otherwise
    // the number would look taken in the next search.
    EXPECT_TRUE(tilausmerkit().isEmpty());
    // The outgoing quantities rise by the order (invoices reduce the stock).
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/10/21"));
    // The last part is the outgoing quantity. A1 has nine rows of 1 and one of 12, which makes 21,
    // and the two rows of A2 make 2. The middle part, the stock, stays at 10.
    EXPECT_EQ(tuotteenLaskurit("A2"), QStringLiteral("0/10/2"));
}

TEST_F(OrderSave, ADeliveryNoteKeepsItsDeliveryColumnsEmpty)
{
    lahete(QStringLiteral("4"));
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("4")));
    EXPECT_EQ(hook::shown().first().text, QStringLiteral("Millä nimellä lähete tallennetaan?"));
    // Nz gives -1 for Null, so the three values of -1 show columns left Null, which a stored 0
    // would not pass for.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Nz(Tilattu, -1) & '|' & Nz(Toimitettu, -1) & '|' & Nz(Jälkitoimitus, -1) & "
                                     "'|' & [Järjestys] FROM Laheterivit")),
              QStringList{QStringLiteral("-1|-1|-1|1")});
    EXPECT_EQ(avain("lahete.oma", "SUURIN KÄYTETTY LÄHETENUMERO"), QStringLiteral("4"));
    auto db = platform::dao::Database::open(database);
    // The first save of a note makes the note's tables and leaves the order's unmade.
    EXPECT_FALSE(db.TableDefs.Exists(QStringLiteral("Tilausotsikot")));
}

TEST_F(OrderSave, ALowerCaseTableIsFoundAndNotMadeAgain)
{
    {
        auto db = platform::dao::Database::open(database);
        Tilaus::luoTilaustaulut(db);
        // The table is renamed through siirto: a copy straight to tilausotsikot would meet the
        // existing table, as the two names differ only in case. Each source is dropped after its
        // copy has been made.
        db.Execute(QStringLiteral("SELECT * INTO siirto FROM Tilausotsikot"));
        db.Execute(QStringLiteral("DROP TABLE Tilausotsikot"));
        db.Execute(QStringLiteral("SELECT * INTO tilausotsikot FROM siirto"));
        db.Execute(QStringLiteral("DROP TABLE siirto"));
    }
    tilaus(QStringLiteral("1"));
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("1")));
    // The order is in the lower-case table, so the check for an existing table must ignore case; a
    // second creation under the other spelling would fail.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM tilausotsikot")), QStringList{QStringLiteral("1")});
}

TEST_F(OrderSave, AnEmptyAnswerChangesNothing)
{
    tallennetutTilaukset({"3"});
    asetus("vapaanum.oma", "chkEtsiTilausnumero = 1");
    tilaus(QStringLiteral("3"));
    // The files are compared with this state after the cancelled save, so a changed database or a
    // key file written too early would be noticed.
    const auto ennen = tiedostot();
    hook::queueInputBoxCancel();
    hook::queueMsgBoxAnswer(vbOK);
    EXPECT_FALSE(Tilaus::TallennaTilaus(siirrot));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ei tallennettu."));
    EXPECT_EQ(hook::shown().first().defaultText, QStringLiteral("4"));  // the search moved past 3
    EXPECT_EQ(tiedostot(), ennen);
    // The search had proposed 4, yet after the cancelled box the screen shows the original 3
    // again.
    EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("3"));
    EXPECT_TRUE(gLaskuMuuttunut);
    // Leaving the number box empty is not counted as a cancelled save. The flag is raised by
    // Cancel in the overwrite question, as the next test shows.
    EXPECT_FALSE(gTallennusPeruttu);
    EXPECT_TRUE(gTilauksenLaskuntunniste.isEmpty());
}

TEST_F(OrderSave, NoAsksAgainWithTheFirstProposalAndCancelKeepsTheDocument)
{
    tallennetutTilaukset({"5", "6"});
    tilaus(QStringLiteral("5"));
    const auto ennen = tiedostot();
    // The answers are used in the order in which they are queued: 5, No to overwriting it, 6, then
    // Cancel at the question about 6. That makes four messages in all.
    hook::queueInputBoxAnswer(QStringLiteral("5"));
    hook::queueMsgBoxAnswer(vbNo);
    hook::queueInputBoxAnswer(QStringLiteral("6"));
    hook::queueMsgBoxAnswer(vbCancel);
    EXPECT_FALSE(Tilaus::TallennaTilaus(siirrot));
    const auto &naytetyt = hook::shown();
    ASSERT_EQ(naytetyt.size(), 4);
    EXPECT_EQ(naytetyt[1].title, QStringLiteral("Tilaus on jo levyllä"));
    EXPECT_EQ(naytetyt[1].text, QStringLiteral("Tilaus '5' on jo levyllä. Tallennetaanko vanhan päälle?"));
    // After No the box comes back with the number on screen, 5, as its proposal.
    EXPECT_EQ(naytetyt[2].defaultText, QStringLiteral("5"));
    EXPECT_TRUE(gTallennusPeruttu);
    EXPECT_EQ(tiedostot(), ennen);  // no marker is left, nothing written
    EXPECT_TRUE(gLaskuMuuttunut);
}

TEST_F(OrderSave, TheMarkerOfARefusedAnswerIsGoneBeforeTheBoxComesAgain)
{
    tallennetutTilaukset({"5"});
    tilaus(QStringLiteral("5"));
    QList<QByteArray> merkitToisella;
    // The save calls koe with the name of each step it reaches. At "lukitus" the number has been
    // accepted and its marker must be on disk, so this is the moment to see which markers exist.
    siirrot.koe = [&](const QString &k) {
        if (k == QLatin1String("lukitus")) {
            for (const QString &m : tilausmerkit())
                merkitToisella << readBytes(company + m);
        }
    };
    hook::queueInputBoxAnswer(QStringLiteral("5"));
    hook::queueMsgBoxAnswer(vbNo);
    hook::queueInputBoxAnswer(QStringLiteral("8"));
    ASSERT_TRUE(Tilaus::TallennaTilaus(siirrot));
    // One marker (the second answer's) while the save ran; none after.
    ASSERT_EQ(merkitToisella.size(), 1);
    // A marker begins with the number it holds, followed by a line break. The refused 5 must have
    // lost its marker by now, or two would have been found.
    EXPECT_EQ(merkitToisella.first().left(3), QByteArray("8\r\n"));
    EXPECT_TRUE(tilausmerkit().isEmpty());
}

TEST_F(OrderSave, YesOverAnotherSavesMarkerDeletesNothingAndYesOverAStoredOrderReplacesIt)
{
    // Only another host's marker holds number 5 here; no order is stored under it. The overwrite
    // question comes all the same, but Yes has nothing to delete and no counters to reverse.
    merkki(Tilaus::kTilausmerkit, 1, "5\r\nmuukone 1\r\n");
    tilaus(QStringLiteral("5"));
    hook::queueMsgBoxAnswer(vbYes);
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("5")));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot")), QStringList{QStringLiteral("5")});
    // The other host's marker is taken away, so that the question in the second half comes from
    // the stored order alone.
    QFile::remove(company + QStringLiteral("kesken_tilauksentallennus_1.tmp"));
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/10/2"));
    // Another order under 5: Yes replaces it, its counters reversed.
    tilaus(QStringLiteral("5"), {{"A2", 3, 37.2}});
    hook::queueMsgBoxAnswer(vbYes);
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("5")));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Tuotenumero & '/' & Määrä FROM Tilausrivit")),
              QStringList{QStringLiteral("A2/3")});
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM Tilausotsikot")), QStringList{QStringLiteral("1")});
    // Replacing takes the old order's two pieces of A1 back, from 2 to 0, and adds the new order's
    // three of A2.
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/10/0"));
    EXPECT_EQ(tuotteenLaskurit("A2"), QStringLiteral("0/10/3"));
}

TEST_F(OrderSave, AnOrderWithoutRowsStoresItsHeader)
{
    // An order with no rows is still a valid save: the header is stored and the row table exists
    // but stays empty.
    dokumentti(QStringLiteral("2"), QStringLiteral("7"), {}, QStringLiteral("tilaus"));
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("2")));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot")), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausrivit")).isEmpty());
}

TEST_F(OrderSave, TheKeyTakesANewOrdersNumberEvenLowerAndIsUntouchedForAStoredOne)
{
    avainTiedosto("tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO = 40");
    tilaus(QStringLiteral("41"));
    // The number typed, 9, is below the key file's 40 and still replaces it, because order 9 is a
    // new one. The screen takes over the typed number as well.
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("9")));
    EXPECT_EQ(avain("tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO"), QStringLiteral("9"));
    EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("9"));
    // Saved again (the screen belongs to order 9 now): the same number proposed, replaced on Yes,
    // and the key left alone.
    avainTiedosto("tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO = 40");
    // Cleared so that the first message below is the box of the second save.
    hook::clearShown();
    hook::queueMsgBoxAnswer(vbYes);
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("9")));
    EXPECT_EQ(hook::shown().first().defaultText, QStringLiteral("9"));
    // The key file was set back to 40 before this save. Had the replacement written it, it would
    // say 9 again.
    EXPECT_EQ(avain("tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO"), QStringLiteral("40"));
}

TEST_F(OrderSave, SavingAnOrderAgainLeavesItsCountersOnce)
{
    // Orders raise the outgoing quantity, or, when they reduce the stock, lower the stock alone.
    for (const char *vahentava : {"optLaskusta", "optTilauksesta"}) {
        SCOPED_TRACE(vahentava);
        // Chooses the expected counters. Both passes save order 1 with two pieces of A1 twice; the
        // replacement has to reverse the first save before booking the second. The outgoing
        // quantity goes 0, 2, 0, 2, or the stock 10, 8, 10, 8. Without the reversal the results
        // would be 4 and 6.
        const bool varastosta = QByteArray(vahentava) == "optTilauksesta";
        if (varastosta) {
            // A fresh start: no order stored, the counters as the fixture made them.
            auto db = platform::dao::Database::open(database);
            db.Execute(QStringLiteral("DELETE FROM Tilausotsikot"));
            db.Execute(QStringLiteral("DELETE FROM Tilausrivit"));
            // The first pass left 2 as the outgoing quantity. The stock needs no resetting, as
            // that pass did not touch it.
            platform::dao::Database::open(tuotteet).Execute(QStringLiteral("UPDATE Tuotteet SET [Menossa kpl] = 0"));
            // The screen is still tied to the order just deleted from the tables, so the tie is
            // cleared to make the next save that of a new order.
            gTilauksenLaskuntunniste.clear();
        }
        asetus("varavahe.oma", (QByteArray(vahentava) + " = True").constData());
        tilaus(QStringLiteral("1"));
        ASSERT_TRUE(tallennaNumerolla(QStringLiteral("1")));
        hook::queueMsgBoxAnswer(vbYes);
        ASSERT_TRUE(tallennaNumerolla(QStringLiteral("1")));
        EXPECT_EQ(tuotteenLaskurit("A1"), varastosta ? QStringLiteral("0/8/0") : QStringLiteral("0/10/2"));
        EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM Tilausrivit")), QStringList{QStringLiteral("1")});
    }
}

TEST_F(OrderSave, ATemplateSavedUnderANewNumberKeepsItsSourcesCounters)
{
    tilaus(QStringLiteral("1"));
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("1")));
    // The same document as a template of order 1, saved as order 2.
    UserDataOts1(0, 1) = QStringLiteral("2");
    // The screen is still tied to order 1 while its number says 2. The save must go by the number:
    // it stores a second order and leaves the first one alone.
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("2")));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot ORDER BY Laskuntunniste")),
              QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    // Two pieces for order 1 and two for order 2 make 4. Had the source been treated as the
    // replaced order, its two would have been taken back and the result would be 2.
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/10/4"));
}

TEST_F(OrderSave, ANumberWithAnApostropheIsStoredAsTyped)
{
    tilaus(QStringLiteral("1"));
    // An apostrophe ends a quoted text in SQL, so the number must reach the header and row tables
    // by a way that keeps it whole. It also shows that an order's number need not be numeric.
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("O'Brien 7")));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot")), QStringList{QStringLiteral("O'Brien 7")});
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausrivit")), QStringList{QStringLiteral("O'Brien 7")});
    EXPECT_EQ(gTilauksenLaskuntunniste, QStringLiteral("O'Brien 7"));
}

TEST_F(OrderSave, ADeliveryNoteFromAnOrderReleasesItOnceAndDeletesItAsAskedOrSet)
{
    tilaus(QStringLiteral("12"), {{"A1", 2, 12.4}});
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("12")));
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/10/2"));
    // Delivery notes reduce the stock: the note made from order 12 releases its outgoing quantity.
    asetus("varavahe.oma", "optLaskusta = False\r\noptLahetteesta = True\r\noptTilauksesta = False");
    // The order's date is kept over the making of the new note and put back with its number, so
    // that the note is tied to order 12 by both.
    const QString pvm = gTilauksenPvm;
    lahete(QStringLiteral("1"));
    gTilauksenLaskuntunniste = QStringLiteral("12");
    gTilauksenPvm = pvm;
    hook::queueInputBoxAnswer(QStringLiteral("1"));
    hook::queueMsgBoxAnswer(vbNo);  // keep order 12
    ASSERT_TRUE(Lahete::TallennaLahete(siirrot));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Poistetaanko tilaus '12' levyltä?"));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Tallenna lasku"));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot")), QStringList{QStringLiteral("12")});
    // The note lowers the stock from 10 to 8 and releases the two outgoing pieces of order 12,
    // although the order itself is kept.
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/8/0"));
    // The tie to the order is cut once the note is stored. This is what prevents a second release
    // and a second question when the same note is saved again.
    EXPECT_TRUE(gTilauksenLaskuntunniste.isEmpty());
    EXPECT_EQ(gLahetteenLaskuntunniste, QStringLiteral("1"));
    // Saved again: no question about the order, the outgoing quantity not lowered again, the stock once.
    hook::clearShown();
    hook::queueMsgBoxAnswer(vbYes);  // write over note 1
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("1")));
    // The two messages are the number box and the question about writing over note 1.
    EXPECT_EQ(hook::shown().size(), 2);
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/8/0"));
    // With the setting the order goes without a question.
    asetus("tilapoky.oma", "chkTilausPoisKysymatta = 1");
    lahete(QStringLiteral("2"));
    // Order 12 was kept above, so it can be tied to a second note to see it deleted.
    gTilauksenLaskuntunniste = QStringLiteral("12");
    hook::clearShown();
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("2")));
    // The one message is the number box; the order is deleted from both tables without asking.
    EXPECT_EQ(hook::shown().size(), 1);
    EXPECT_TRUE(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot")).isEmpty());
    EXPECT_TRUE(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausrivit")).isEmpty());
}

TEST_F(OrderSave, AnInvoiceFromAnOrderNoLongerNamesItOnceStored)
{
    tilaus(QStringLiteral("12"));
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("12")));
    dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 2, 12.4}});
    // Ties the invoice to order 12 by hand, in place of opening the order as a template.
    gTilauksenLaskuntunniste = QStringLiteral("12");
    hook::queueMsgBoxAnswer(vbNo);  // keep the order
    ASSERT_TRUE(LsLaskunSyotto::TallennaLasku(siirrot));
    // Cut even though the order was kept: a later save of the same invoice must not ask about it
    // or release it again.
    EXPECT_TRUE(gTilauksenLaskuntunniste.isEmpty());
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot")), QStringList{QStringLiteral("12")});
}

TEST_F(OrderSave, ALoopSaveRefusesOrMovesAStoredNumber)
{
    tallennetutTilaukset({"3", "4"});
    tilaus(QStringLiteral("3"));
    expectReport();
    // HylkaaTallennettu does not overwrite and does not ask: a stored number is reported, the save
    // returns false, and the two orders stay as they were.
    EXPECT_FALSE(Tilaus::TallennaTilaus(siirrot, Tilaus::Silmukka::HylkaaTallennettu));
    EXPECT_TRUE(logText().contains(QStringLiteral("Tilaus '3' on jo levyllä")));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM Tilausotsikot")), QStringList{QStringLiteral("2")});
    // SeuraavaVapaa moves on instead. From 3 it passes the stored 3 and 4 and saves as 5, which is
    // also written to the screen.
    ASSERT_TRUE(Tilaus::TallennaTilaus(siirrot, Tilaus::Silmukka::SeuraavaVapaa));
    EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("5"));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausrivit")), QStringList{QStringLiteral("5")});
    // Neither mode may open the number box, as a loop has nobody to answer it. The report of the
    // refused save may be among the messages, so the kind is compared.
    EXPECT_TRUE(hook::shown().isEmpty() || hook::lastShown().kind != platform::forms::testhook::Kind::InputBox);
    // No key is written and the outgoing quantities stay (the import keeps them itself).
    EXPECT_FALSE(QFile::exists(company + QStringLiteral("tilaus.oma")));
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/10/0"));
}

TEST_F(OrderSave, ANumberStoredMeanwhileGoesBackToTheQuestionOrTheSearch)
{
    tallennetutTilaukset({"1"});
    tilaus(QStringLiteral("5"));
    bool kerran = false;
    siirrot.koe = [&](const QString &k) {
        // The order appears after the number has been accepted, at the point where the save takes
        // its lock, so the save has to check the number again under the lock. std::exchange lets
        // this happen once; the second round must find things unchanged.
        if (k == QLatin1String("lukitus") && !std::exchange(kerran, true))
            tallennetutTilaukset({"5"});
    };
    hook::queueInputBoxAnswer(QStringLiteral("5"));
    hook::queueMsgBoxAnswer(vbNo);
    hook::queueInputBoxAnswer(QStringLiteral("6"));
    ASSERT_TRUE(Tilaus::TallennaTilaus(siirrot));
    // The first 5 was free when typed, so the question comes only from the check under the lock.
    // The messages are box, question, box.
    ASSERT_EQ(hook::shown().size(), 3);
    EXPECT_EQ(hook::shown()[1].text, QStringLiteral("Tilaus '5' on jo levyllä. Tallennetaanko vanhan päälle?"));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausrivit")), QStringList{QStringLiteral("6")});
    // With the search on, the number moves on instead.
    asetus("vapaanum.oma", "chkEtsiTilausnumero = 1");
    tilaus(QStringLiteral("7"));
    // Armed again, so that order 7 is stored during the second save.
    kerran = false;
    siirrot.koe = [&](const QString &k) {
        if (k == QLatin1String("lukitus") && !std::exchange(kerran, true))
            tallennetutTilaukset({"7"});
    };
    hook::clearShown();
    hook::queueInputBoxAnswer(QStringLiteral("7"));
    hook::queueInputBoxAnswer(QStringLiteral("8"));
    ASSERT_TRUE(Tilaus::TallennaTilaus(siirrot));
    // With the search on, the taken 7 leads straight to a new box with 8 proposed. The overwrite
    // question is left out.
    ASSERT_EQ(hook::shown().size(), 2);
    EXPECT_EQ(hook::shown()[1].defaultText, QStringLiteral("8"));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM Tilausotsikot WHERE Laskuntunniste = '8'")),
              QStringList{QStringLiteral("1")});
}

// A search that fails has said so: the save stops before the number box, the number on screen
// stays as it was (never 0) and nothing is written.
TEST_F(OrderSave, AFailedSearchStopsTheSaveWithTheNumberKept)
{
    asetus("vapaanum.oma", "chkEtsiTilausnumero = 1\r\nchkEtsiLahetenumero = 1");
    tallennetutTilaukset({"5"});
    writeBytes(database, "ei tietokanta");
    // A connection kept from an earlier save could still answer from the old file; closing it
    // makes the search open the overwritten one.
    LsLaskunSyotto::suljeTallennusyhteys();
    for (const bool tilauksena : {true, false}) {
        SCOPED_TRACE(tilauksena ? "tilaus" : "lähete");
        if (tilauksena)
            tilaus(QStringLiteral("5"));
        else
            lahete(QStringLiteral("5"));
        // Taken after the database was overwritten and the screen filled, so the comparison
        // concerns the save alone.
        const auto ennen = tiedostot();
        hook::clearShown();
        expectReport();
        EXPECT_FALSE(tilauksena ? Tilaus::TallennaTilaus(siirrot) : Lahete::TallennaLahete(siirrot));
        EXPECT_EQ(hook::pendingAnswers(), 0);
        for (const hook::Shown &n : hook::shown())
            EXPECT_NE(n.kind, hook::Kind::InputBox) << n.text.toStdString();  // no number box
        EXPECT_TRUE(logText().contains(tilauksena ? QStringLiteral("VerkossakinVapaaTilausnumero")
                                                  : QStringLiteral("VerkossakinVapaaLahetenumero")));
        EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("5"));
        EXPECT_EQ(tiedostot(), ennen);
        EXPECT_TRUE(gLaskuMuuttunut);
        // A failed search is not a cancelled save, so the flag for that stays down.
        EXPECT_FALSE(gTallennusPeruttu);
        EXPECT_TRUE(tilausmerkit().isEmpty());
    }
}

// Makes the save fail at one step after another and checks that the files, the markers, the ties
// and the screen are as they were before it. Each pass sets up a document that reaches its step,
// takes a snapshot, and lets koe throw there.
TEST_F(OrderSave, AFailureAtAnyWriterLeavesEverythingAsItWas)
{
    // The names are those the save passes to koe. A name that no step uses would throw nothing,
    // and the save would then succeed and fail the test.
    const char *kirjoittajat[] = {"lukitus", "taulut",  "korvattava", "tilaus",
                                  "uudet tuotteet", "otsikko", "rivit", "tuotetilasto", "vahvistus"};
    // Order 12 is the stored order which later passes replace or make a delivery note from.
    tilaus(QStringLiteral("12"));
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("12")));
    for (const char *kirjoittaja : kirjoittajat) {
        SCOPED_TRACE(kirjoittaja);
        const QByteArray k(kirjoittaja);
        if (k == "taulut") {
            // A first delivery note makes its tables; the source order is kept.
            lahete(QStringLiteral("1"));
            hook::queueMsgBoxAnswer(vbNo);
        } else if (k == "tilaus") {
            lahete(QStringLiteral("1"));
            // The failing step here is the deletion of the source order. Saving note 1 first keeps
            // the making of the tables out of this pass. The loop form needs no answers, and note
            // 1 is not yet tied to order 12.
            Lahete::TallennaLahete(siirrot, Tilaus::Silmukka::SeuraavaVapaa);  // the tables exist from now on
            lahete(QStringLiteral("2"));
            hook::queueMsgBoxAnswer(vbYes);  // delete order 12
        } else if (k == "korvattava") {
            // A save under the stored number 12 with other rows, answered Yes, is what brings the
            // save to the step that removes the replaced order.
            tilaus(QStringLiteral("12"), {{"A2", 5, 62.0}});
            hook::queueMsgBoxAnswer(vbYes);
        } else {
            // A new number with one known product and the product NEW, so that the step for new
            // products has something to write.
            tilaus(QStringLiteral("13"), {{"A1", 1, 12.4}, {"NEW", 2, 30.0}});
        }
        // Set after the note has been made, as making a document on screen comes before tying it
        // to its source.
        if (k == "taulut" || k == "tilaus")
            gTilauksenLaskuntunniste = QStringLiteral("12");
        // The snapshot comes after the preparations, some of which save documents themselves.
        const auto ennen = tiedostot();
        const QString numero = UserDataOts1.arvo(0);
        const QString tilauksenNumero = gTilauksenLaskuntunniste;
        siirrot.koe = [&](const QString &kohta) {
            // Throws at the chosen step only, so the steps before it have done their work, and
            // that work is what has to be undone.
            if (kohta == QString::fromUtf8(kirjoittaja))
                throw platform::VbError(61, QStringLiteral("Levy täynnä"));
        };
        expectReport();
        EXPECT_FALSE(tallennaNumerolla(numero));
        // Emptied before the pass ends: the function holds references to this pass's variables,
        // and the preparations of the next pass include a save that must succeed.
        siirrot.koe = {};
        EXPECT_TRUE(takeFailures().isEmpty());
        EXPECT_EQ(tiedostot(), ennen);
        EXPECT_TRUE(tilausmerkit().isEmpty());
        // The document still counts as unsaved, and its number and its tie to the source order are
        // kept, so the user can save again once the cause is gone.
        EXPECT_TRUE(gLaskuMuuttunut);
        EXPECT_EQ(gTilauksenLaskuntunniste, tilauksenNumero);
        EXPECT_EQ(UserDataOts1.arvo(0), numero);
        // An answer left in the queue would mean that the save stopped before the questions, and
        // it would be used up by the next pass.
        EXPECT_EQ(hook::pendingAnswers(), 0);
    }
}

}  // namespace
