// The ids of invoicing and ledger rows: one above the highest in use, or counted on in memory.
#include "app/company_fixture.h"

#include "invoice_entry/save_database.h"
#include "ledger/ledger_globals.h"
#include "ledger/ledger_ids.h"
#include "platform/dao/Database.h"

namespace {

class LedgerIds : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        database = company + QStringLiteral("kausi.qas");
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(database));
        RsYleiset::gReskontranTietokanta = database;
    }
    void TearDown() override
    {
        RsYleiset::gReskontranTietokanta.clear();
        CompanyFixture::TearDown();
    }
    void lisaa(const char *taulu, const char *kentta, const QString &arvo)
    {
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (?)").arg(QString::fromUtf8(taulu), QString::fromUtf8(kentta)),
                   {arvo});
    }
    QString database;
};

TEST_F(LedgerIds, OneAboveTheHighestOfTheFourTablesByNumber)
{
    EXPECT_EQ(RsYleiset::VarmastiVapaaLaskuntunniste(), QStringLiteral("1"));
    EXPECT_EQ(RsYleiset::VapaaReskontratunniste(), QStringLiteral("1"));
    lisaa("Laskuotsikot", "Laskuntunniste", QStringLiteral("40"));
    lisaa("Tuoterivit", "Laskuntunniste", QStringLiteral("41"));
    lisaa("ALV-erittely uusi", "Laskuntunniste", QStringLiteral("9"));
    EXPECT_EQ(RsYleiset::VarmastiVapaaLaskuntunniste(), QStringLiteral("42"));
    lisaa("Reskontra", "Reskontratunniste", QStringLiteral("9"));
    lisaa("Reskontra", "Reskontratunniste", QStringLiteral("10"));
    EXPECT_EQ(RsYleiset::VapaaReskontratunniste2(database), QStringLiteral("11"));
    // A look-ahead does not use the id up.
    EXPECT_EQ(RsYleiset::VarmastiVapaaLaskuntunniste(true), QStringLiteral("42"));
    EXPECT_EQ(RsYleiset::VarmastiVapaaLaskuntunniste(), QStringLiteral("42"));
}

TEST_F(LedgerIds, OldBasisSettingStillReadsTheDatabase)
{
    writeBytes(company + QStringLiteral("lstunnht.oma"), "optHaeAina = False\r\n");
    lisaa("Laskuotsikot", "Laskuntunniste", QStringLiteral("12"));
    EXPECT_EQ(RsYleiset::VarmastiVapaaLaskuntunniste(), QStringLiteral("13"));
    lisaa("Laskuotsikot", "Laskuntunniste", QStringLiteral("20"));  // another workstation
    EXPECT_EQ(RsYleiset::VarmastiVapaaLaskuntunniste(), QStringLiteral("21"));
    lisaa("Reskontra", "Reskontratunniste", QStringLiteral("30"));
    EXPECT_EQ(RsYleiset::VapaaReskontratunniste2(database), QStringLiteral("31"));
}

TEST_F(LedgerIds, AFailureIsReportedAndGivesNoId)
{
    RsYleiset::gReskontranTietokanta = company + QStringLiteral("puuttuu.qas");
    expectReport();
    EXPECT_EQ(RsYleiset::VarmastiVapaaLaskuntunniste(), QString());
    EXPECT_TRUE(logText().contains(QStringLiteral("VarmastiVapaaLaskuntunniste; paikka = 1")));
}

}  // namespace
