// The ids of invoicing and ledger rows: one above the highest in use, or counted on in memory.
#include "ledger_fixture.h"

#include "documents/saving/save_database.h"
#include "company/ledger_globals.h"
#include "documents/ledger_rows/ledger_ids.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"
#include "platform/dao/WorkCounters.h"

namespace {

// The tests insert bare rows that hold little more than an id, since the id columns are what the
// functions read. What a test expects therefore follows from the numbers it has inserted.
class LedgerIds : public LedgerFixture {
protected:
    // Opens a connection of its own for each row, so a test holding a connection can use it as
    // another workstation. The names go in brackets because one of the tables has a hyphen and a
    // space in its name.
    void lisaa(const char *taulu, const char *kentta, const QString &arvo)
    {
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (?)").arg(QString::fromUtf8(taulu), QString::fromUtf8(kentta)),
                   {arvo});
    }
};

TEST_F(LedgerIds, OneAboveTheHighestOfTheFourTablesByNumber)
{
    // On empty tables the highest id counts as 0, so the first one given is 1.
    EXPECT_EQ(RsYleiset::VarmastiVapaaLaskuntunniste(), QStringLiteral("1"));
    EXPECT_EQ(RsYleiset::VapaaReskontratunniste(), QStringLiteral("1"));
    lisaa("Laskuotsikot", "Laskuntunniste", QStringLiteral("40"));
    lisaa("Tuoterivit", "Laskuntunniste", QStringLiteral("41"));
    // Compared as text, "9" would beat "41" and the next id would come out as 10. By number the
    // highest is 41, which gives 42.
    lisaa("ALV-erittely uusi", "Laskuntunniste", QStringLiteral("9"));
    EXPECT_EQ(RsYleiset::VarmastiVapaaLaskuntunniste(), QStringLiteral("42"));
    lisaa("Reskontra", "Reskontratunniste", QStringLiteral("9"));
    lisaa("Reskontra", "Reskontratunniste", QStringLiteral("10"));
    // The same trap at the change from one digit to two: 9 and 10 must give 11, not 10.
    EXPECT_EQ(RsYleiset::VapaaReskontratunniste2(database), QStringLiteral("11"));
    // A look-ahead does not use the id up.
    EXPECT_EQ(RsYleiset::VarmastiVapaaLaskuntunniste(true), QStringLiteral("42"));
    // No row holding 42 has been written since the earlier calls, so the plain call gives it
    // again.
    EXPECT_EQ(RsYleiset::VarmastiVapaaLaskuntunniste(), QStringLiteral("42"));
}

TEST_F(LedgerIds, OldBasisSettingStillReadsTheDatabase)
{
    // The setting has to be in the file before the first id is asked for. Counting on in memory
    // would give 14 at the second question; reading the tables finds the 20 written in between and
    // gives 21.
    writeBytes(company + QStringLiteral("lstunnht.oma"), "optHaeAina = False\r\n");
    lisaa("Laskuotsikot", "Laskuntunniste", QStringLiteral("12"));
    EXPECT_EQ(RsYleiset::VarmastiVapaaLaskuntunniste(), QStringLiteral("13"));
    lisaa("Laskuotsikot", "Laskuntunniste", QStringLiteral("20"));  // another workstation
    EXPECT_EQ(RsYleiset::VarmastiVapaaLaskuntunniste(), QStringLiteral("21"));
    lisaa("Reskontra", "Reskontratunniste", QStringLiteral("30"));
    EXPECT_EQ(RsYleiset::VapaaReskontratunniste2(database), QStringLiteral("31"));
}

TEST_F(LedgerIds, UnderTheWriteLockTheLastSavesIdsHoldUntilTheFileChanges)
{
    using platform::dao::WriteTransaction;
    {
        // Rows enough that reading the four tables shows in the steps counted: without the indexes on
        // the ids' values, which answer the largest id in a few steps.
        auto db = platform::dao::Database::open(database);
        WriteTransaction tx(db);
        for (const char *taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely uusi", "Reskontra"})
            db.Execute(QStringLiteral("DROP INDEX [%1.Laskuntunnisteen arvo]").arg(QString::fromUtf8(taulu)));
        db.Execute(QStringLiteral("DROP INDEX [Reskontra.Reskontratunnisteen arvo]"));
        // The remainder by 7 runs from 0 to 6, so 300 rows are there to be scanned while the
        // highest id stays 6.
        for (int i = 1; i <= 300; ++i)
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste) VALUES (?)"), {QString::number(i % 7)});
        tx.commit();
    }
    auto db = platform::dao::Database::open(database);
    // Saves as an invoice would, one id in two tables. The stamp is taken after the writes but
    // inside the transaction, and it is remembered with the ids only once the commit has returned,
    // so a save that throws leaves nothing remembered.
    auto tallenna = [&](qint64 laskuntunniste, qint64 reskontratunniste) {
        WriteTransaction tx(db);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste) VALUES (?)"), {QString::number(laskuntunniste)});
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste) VALUES (?, ?)"),
                   {QString::number(laskuntunniste), QString::number(reskontratunniste)});
        const auto leima = db.changeStamp();
        tx.commit();
        RsYleiset::muistaSuurimmat(leima, laskuntunniste, reskontratunniste);
    };
    // Asks for both ids inside a write transaction, where remembered values may be used. The step
    // counter runs on, so the cost is the difference between two readings.
    auto suurimmat = [&](qint64 *askeleet = nullptr) {
        WriteTransaction tx(db);
        const qint64 ennen = platform::dao::workCounters().vmSteps;
        const QString tulos = QStringLiteral("%1/%2").arg(RsYleiset::suurinLaskuntunniste(db)).arg(
            RsYleiset::suurinReskontratunniste(db));
        if (askeleet)
            *askeleet = platform::dao::workCounters().vmSteps - ennen;
        tx.commit();
        return tulos;
    };
    qint64 luettu = 0, muistista = 0;
    // This first question has to scan the tables, and its cost is the yardstick for the later one.
    EXPECT_EQ(suurimmat(&luettu), QStringLiteral("6/0"));
    tallenna(7, 1);
    EXPECT_EQ(suurimmat(&muistista), QStringLiteral("7/1"));
    EXPECT_LT(muistista * 10, luettu);  // nothing changed since the save: no table read
    // Another workstation's save, and a row written through this very connection, are seen.
    lisaa("ALV-erittely uusi", "Laskuntunniste", QStringLiteral("40"));
    EXPECT_EQ(suurimmat(), QStringLiteral("40/1"));
    tallenna(41, 2);
    // Written outside tallenna, so nothing remembers the 30; it is found because the file has
    // changed.
    db.Execute(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste) VALUES ('30')"));
    EXPECT_EQ(suurimmat(), QStringLiteral("41/30"));
    tallenna(42, 31);
    {
        // The highest ids can also go down. The Reskontra row carries invoice id 42 as well, so
        // both rows must go before 41 is the highest again.
        auto toinen = platform::dao::Database::open(database);
        toinen.Execute(QStringLiteral("DELETE FROM Laskuotsikot WHERE Laskuntunniste = '42'"));
        toinen.Execute(QStringLiteral("DELETE FROM Reskontra WHERE Reskontratunniste = '31'"));
    }
    EXPECT_EQ(suurimmat(), QStringLiteral("41/30"));
    // Outside a write transaction the tables are always read.
    tallenna(43, 32);
    lisaa("Reskontra", "Reskontratunniste", QStringLiteral("50"));
    // The remembered value is 32 here, so 50 can only come from the table.
    EXPECT_EQ(RsYleiset::suurinReskontratunniste(db), 50);
}

TEST_F(LedgerIds, AFailureIsReportedAndGivesNoId)
{
    RsYleiset::gReskontranTietokanta = company + QStringLiteral("puuttuu.qas");
    expectReport();
    // An empty string, not "1": a failed read must not pass for an empty ledger.
    EXPECT_EQ(RsYleiset::VarmastiVapaaLaskuntunniste(), QString());
    EXPECT_TRUE(logText().contains(QStringLiteral("VarmastiVapaaLaskuntunniste; paikka = 1")));
}

}  // namespace
