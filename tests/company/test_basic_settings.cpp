// The basic settings dialog's conversions and its 66-line save of "perus.oma".
#include "company/company_fixture.h"

#include "company/basic_settings.h"
#include "company/company_settings.h"
#include "platform/text/textfiles.h"

namespace {

// Adds nothing to the company fixture; the name keeps the tests that save a file apart from the
// pure conversion checks below.
class BasicSettingsTest : public CompanyFixture {};

TEST(BasicSettingsConversions, StoredValuesPickTheRightControls)
{
    using namespace perustiedot;
    EXPECT_EQ(lokeronIndeksi("7"), 4);
    // A stored value the list does not know, such as "9", falls back to index 0, whereas an empty
    // one picks the same entry as "7", index 4.
    EXPECT_EQ(lokeronIndeksi("9"), 0);
    EXPECT_EQ(lokeronIndeksi(""), 4);
    EXPECT_EQ(lokeronIndeksi("3"), 2);
    EXPECT_EQ(lokeronArvo("4 - käsin"), "4");
    // Goes to the control's option and back, so a spelling may change on the way: "vainibanjabic"
    // returns as "valiten", while "IBAN" survives.
    EXPECT_EQ(tilisiirronArvo(tilisiirronOptio("vainibanjabic")), "valiten");
    EXPECT_EQ(tilisiirronArvo(tilisiirronOptio("IBAN")), "IBAN");
    const QList<QPair<QString, QString>> pyoristys = {{"", "e"}, {"0", "e"}, {"5", "5"}, {"10", "10"}};
    for (const auto &[teksti, odotettu] : pyoristys)
        EXPECT_EQ(pyoristyksenArvo(teksti), odotettu) << teksti.toStdString();
}

TEST_F(BasicSettingsTest, SaveWritesTrimmedSixtySixLines)
{
    // Three keys are passed, yet all 66 lines must appear.
    perustiedot::tallennaPerustiedot({{"NIMI", "  Testi Oy "}, {"RAHAYKSIKKÖ", "mk"}, {"KOPIOTLOKEROSTA", "7"}});
    const QStringList rivit = platform::text::readLines(company + "perus.oma");
    ASSERT_EQ(rivit.size(), 66);
    EXPECT_EQ(rivit.first(), "NIMI = Testi Oy");
    EXPECT_EQ(rivit.last(), "KOPIOTLOKEROSTA = 7");
    EXPECT_EQ(QmvAloitus::gRahayksikko, "mk");
}

}  // namespace
