// The stock-change log beside the product register.
#include "company/company_fixture.h"

#include "company/company_settings.h"
#include "platform/dao/Database.h"
#include "documents/counters/stock_change_log.h"

#include <QDir>
#include <QFileInfo>

namespace {

class StockChangeLog : public CompanyFixture {
protected:
    void TearDown() override
    {
        // gLoki and gLokiKanta are globals that outlive a single test, so they are closed before
        // the base fixture takes the company down.
        Varastonmuutosloki::vml_Sulje();
        CompanyFixture::TearDown();
    }
    void tuotteet(const QString &polku)
    {
        // Only the path is stored and no register file is made, so vml_Kansio() has just this
        // setting to go by.
        LsPerustiedot::kirjoitaPerustiedot(LsPerustiedot::perustiedostonPolku(),
                                           {{QStringLiteral("TUOTTEET"), polku}});
    }
};

TEST_F(StockChangeLog, MadeBesideTheProductRegisterWithItsThirteenFieldsAndKeptOpen)
{
    const QString kansio = root + QStringLiteral("/rekisterit/");
    QDir().mkpath(kansio);
    tuotteet(kansio + QStringLiteral("tuote.wpr"));
    EXPECT_EQ(Varastonmuutosloki::vml_Kansio(), kansio);

    Varastonmuutosloki::vml_AlustaVarastonmuutosloki();
    ASSERT_TRUE(Varastonmuutosloki::gLoki.isOpen());
    const auto taulu = Varastonmuutosloki::gLokiKanta.TableDefs[QStringLiteral("Varastonmuutokset")];
    const auto &kentat = taulu.Fields;
    ASSERT_EQ(kentat.Count(), 13);
    // Fields count from zero, so index 12 is the last of the 13.
    EXPECT_EQ(kentat[12].name, QStringLiteral("Aliohjelma"));

    // Opening again finds the same file and keeps its rows.
    Varastonmuutosloki::gLokiKanta.Execute(QStringLiteral("INSERT INTO Varastonmuutokset (ID) VALUES (1)"));
    Varastonmuutosloki::vml_AlustaVarastonmuutosloki();
    // DAO promises a full count only after the last row has been visited, hence MoveLast() before
    // RecordCount().
    Varastonmuutosloki::gLoki.MoveLast();
    EXPECT_EQ(Varastonmuutosloki::gLoki.RecordCount(), 1);
}

TEST_F(StockChangeLog, ARegisterWithoutAFolderKeepsTheLogInTheCompanyFolder)
{
    tuotteet(QStringLiteral("tuote.wpr"));
    // A bare file name has no folder part, so the company folder stands in for it.
    EXPECT_EQ(Varastonmuutosloki::vml_Kansio(), company);
    Varastonmuutosloki::vml_AlustaVarastonmuutosloki();
    EXPECT_TRUE(QFileInfo::exists(company + QStringLiteral("vamuutos.log")));
}

}  // namespace
