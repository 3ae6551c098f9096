// "&Lopeta" of the ledger windows ends the program through the common leave routine.
#include "company/company_fixture.h"

#include "app/frame/program_end.h"
#include "ledger/ledger_leave.h"

namespace {

using LedgerLeave = CompanyFixture;

TEST_F(LedgerLeave, QuitEndsTheProgramOnce)
{
    int loppuja = 0;
    QmvAloitus::setOhjelmanLopetus([&] { ++loppuja; });
    RsYleiset::rsLopeta();
    QmvAloitus::setOhjelmanLopetus({});
    QmvAloitus::nollaaOhjelmanLopetus();
    EXPECT_EQ(loppuja, 1);
}

}  // namespace
