// The save keeps its connection, with the registers attached, from one save to the next: ids stay
// one above the highest in use whoever wrote meanwhile, and a file replaced between two saves
// (a rebuilt database, a new register) gets the next save, not the file it replaced.
#include "saving_fixture.h"

#include <sqlite3.h>

using namespace LsGlobaalit;
using LsLaskunSyotto::TallennaLasku;

namespace {

class KeptConnection : public SavingFixture {};

TEST_F(KeptConnection, IdsFollowWhatOthersWroteBetweenSaves)
{
    asiakas(QStringLiteral("7"));
    dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 1, 10.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    {
        // Another workstation stores a document with higher ids.
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste) VALUES ('50')"));
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste) VALUES ('49', '70')"));
    }
    for (const char *numero : {"2", "3"}) {
        dokumentti(QString::fromLatin1(numero), QStringLiteral("7"), {{"A1", 1, 10.0}});
        ASSERT_TRUE(TallennaLasku(siirrot));
    }
    EXPECT_EQ(tekstit(QStringLiteral("SELECT o.Laskunnumero & '/' & o.Laskuntunniste & '/' & r.Reskontratunniste FROM "
                                     "Laskuotsikot AS o INNER JOIN Reskontra AS r ON o.Laskuntunniste = "
                                     "r.Laskuntunniste ORDER BY Val(o.Laskunnumero)")),
              QStringList({QStringLiteral("1/1/1"), QStringLiteral("2/51/71"), QStringLiteral("3/52/72")}));
    EXPECT_EQ(laskurit(QStringLiteral("7")), QVariantList{QStringLiteral("3/30")});
}

TEST_F(KeptConnection, FilesReplacedBetweenSavesGetTheNextSave)
{
    asiakas(QStringLiteral("7"));
    dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 1, 10.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    // The invoicing database rebuilt empty and the customer register made anew, each renamed over
    // the file the kept connection has open.
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokantaKorvaten(database));
    KoAstuote::gKortistonLaji = QStringLiteral("asiakas");
    KoAstuote::AsetaSanat();
    ASSERT_TRUE(KoAstuote::LuoUusiTietokanta(asiakkaat, true));
    KoAstuote::resetRegisterGlobals();
    asiakas(QStringLiteral("7"), 1.0, 5.0);
    dokumentti(QStringLiteral("2"), QStringLiteral("7"), {{"A1", 2, 20.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskunnumero & '/' & Laskuntunniste FROM Laskuotsikot")),
              QStringList{QStringLiteral("2/1")});
    EXPECT_EQ(laskurit(QStringLiteral("7")), QVariantList{QStringLiteral("3/25")});
}

// The questions before a save read through the kept connection too: what another workstation stored
// meanwhile, or a database renamed over the open one, is what they see.
TEST_F(KeptConnection, QuestionsSeeWhatOthersStoredAndAReplacedFile)
{
    asiakas(QStringLiteral("7"));
    dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 1, 10.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    tallennetut({QStringLiteral("2")});
    dokumentti(QStringLiteral("2"), QStringLiteral("7"), {{"A1", 1, 10.0}});
    hook::queueMsgBoxAnswer(platform::forms::vbNo);
    EXPECT_FALSE(TallennaLasku(siirrot));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?"));

    // Rebuilt empty and renamed over the open file: number 2 is free again and follows no gap.
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokantaKorvaten(database));
    tallennetut({QStringLiteral("1")});
    const qsizetype kysyttyja = hook::shown().size();
    dokumentti(QStringLiteral("2"), QStringLiteral("7"), {{"A1", 1, 10.0}});
    EXPECT_TRUE(TallennaLasku(siirrot));
    EXPECT_EQ(hook::shown().size(), kysyttyja);
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM Laskuotsikot WHERE Laskunnumero = '2'")),
              QStringList{QStringLiteral("1")});
}

// The questions' reads share a read transaction, which ends before the user is asked: while a
// question waits, another workstation can take the file's exclusive lock and commit.
TEST_F(KeptConnection, NoLockIsHeldWhileAQuestionWaitsForTheUser)
{
    asiakas(QStringLiteral("7"));
    tallennetut({QStringLiteral("1"), QStringLiteral("2")});
    const QByteArray polku = database.toUtf8();
    const auto lukitsematta = [&](const hook::Shown &) {
        sqlite3 *toinen = nullptr;
        EXPECT_EQ(sqlite3_open(polku.constData(), &toinen), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(toinen, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(toinen);
        sqlite3_exec(toinen, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(toinen);
        return platform::forms::vbYes;
    };
    dokumentti(QStringLiteral("2"), QStringLiteral("7"), {{"A1", 1, 10.0}});  // in use
    hook::queueMsgBoxAnswer(lukitsematta);
    EXPECT_TRUE(TallennaLasku(siirrot));
    dokumentti(QStringLiteral("5"), QStringLiteral("7"), {{"A1", 1, 10.0}});  // after a gap
    hook::queueMsgBoxAnswer(lukitsematta);
    EXPECT_TRUE(TallennaLasku(siirrot));
    ASSERT_EQ(hook::shown().size(), 2);
    EXPECT_EQ(hook::shown().at(0).text, QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?"));
    EXPECT_TRUE(hook::shown().at(1).text.startsWith(QStringLiteral("Välistä on jäänyt laskunnumeroita käyttämättä.")));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY Laskuntunniste")),
              QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("5")}));
}

}  // namespace
