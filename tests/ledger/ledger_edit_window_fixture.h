#pragma once
// The ledger main window's fixture for commands that write the ledger: the work-phase stamp and the
// company's basic settings (a deletion reads them) set, the stamp cleared after.
#include "ledger_window_fixture.h"

#include "company/company_settings.h"

class LedgerEditWindowFixture : public LedgerWindowFixture {
protected:
    void SetUp() override
    {
        LedgerWindowFixture::SetUp();
        QmvAloitus::gNykyinenIstunto = QStringLiteral("10.3.2026 9:00:00");
        LsPerustiedot::kirjoitaPerustiedot(company + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("NIMI"), QStringLiteral("Testiyritys Oy")}});
    }
    void TearDown() override
    {
        LedgerWindowFixture::TearDown();
        QmvAloitus::gNykyinenIstunto.clear();
    }
};
