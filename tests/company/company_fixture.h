#pragma once
// Fixture of the application frame's tests: the foundations' fixture (a fresh data root, home and
// configuration folder, the forms test hook, the error log) with a company folder in the data root
// as the current company.
#include "foundation/session_globals.h"
#include "support/laskutus_support.h"
#include "foundation/reporter_fixture.h"

#include <QDir>

class CompanyFixture : public ReporterFixture {
protected:
    void SetUp() override
    {
        ReporterFixture::SetUp();
        company = root + QStringLiteral("/Testiyritys/");
        ASSERT_TRUE(QDir().mkpath(company));
        QmvAloitus::gTyoHakemisto = company;
        QmvAloitus::gYrityksenNimi = QStringLiteral("Testiyritys Oy");
    }

    void TearDown() override
    {
        QmvAloitus::resetGlobals();
        ReporterFixture::TearDown();
    }

    // The per-user tools folder ("divuveza" under the user's configuration folder).
    QString toolsFolder() const { return config + QStringLiteral("/velmor-laskutus/divuveza/"); }

    QString company;  // the company folder, ending in "/"
};
