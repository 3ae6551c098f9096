// The ledger settings file "rsperus.oma".
#include "company/company_fixture.h"
#include "company/ledger_settings.h"
#include "platform/text/textfiles.h"

#include <QDate>

namespace {

using Ledger = CompanyFixture;

// The lookup has to come before the file is read, because it is the lookup of a missing file that
// writes the defaults.
TEST_F(Ledger, MissingFileGetsItsTwentyOneDefaultLines)
{
    const QString yesterday = QDate::currentDate().addDays(-1).toString("d.M.yyyy");
    EXPECT_EQ(RsTiedosto::RsPerustieto("KÄSITTELYPÄIVÄ"), yesterday);
    const QStringList lines = platform::text::readLines(company + "rsperus.oma");
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines.at(1), "KORKOPROSENTTI = 10");
    EXPECT_EQ(lines.at(15), "PERINTÄTEKSTI5 = " + company + "perint4.lom");
    EXPECT_EQ(lines.at(20), "TILIOTETEKSTI = " + company + "tiliotxt.lom");
    EXPECT_EQ(RsTiedosto::RsPerustieto("MAKSUTILI"), "1730");
    EXPECT_EQ(RsTiedosto::RsPerustieto("RAJAEURO"), "");
}

TEST_F(Ledger, KeysAreExactAndEmptyValuesDoNotStop)
{
    platform::text::writeLines(company + "rsperus.oma",
                               {"käsittelypäivä = 1.1.2020", "KÄSITTELYPÄIVÄ = ", "KÄSITTELYPÄIVÄ = 5.6.2026 ",
                                "KORKO = 8"});
    // Keys match by case, so the lowercase line is passed over. The empty second line does not end
    // the search, and the third line's value comes back with its trailing blank.
    EXPECT_EQ(RsTiedosto::RsPerustieto("KÄSITTELYPÄIVÄ"), "5.6.2026 ");
    // KORKO is only the start of the wanted key and does not count.
    EXPECT_EQ(RsTiedosto::RsPerustieto("KORKOPROSENTTI"), "");
}

}  // namespace
