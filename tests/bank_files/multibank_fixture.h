/*
 * Prepares a company whose multibank calls go to a shell script instead of a real bank program.
 * SetUp creates the script, writes its path to the location file and fixes the clock; tests then
 * choose the script's answer through monipankki and compare files under its folder.
 */
#pragma once
// The open company with a business id, the stand-in multibank program set as the program's location,
// and a clock fixed at 5.3.2024 10.11.12.
#include "bank_files/fake_multibank.h"
#include "payment_file_fixture.h"

#include "bank_files/ktl_globals.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "platform/forms/testhook.h"
#include "platform/shell/processes.h"

#include <QFile>
#include <memory>

class MultibankFixture : public PaymentFileFixture {
protected:
    void SetUp() override
    {
        PaymentFileFixture::SetUp();
        VareZevYht2::gJuurenPolku = root + u'/';
        kirjoita(company + QStringLiteral("perus.oma"), "NIMI = Testiyritys Oy\r\nLY-TUNNUS = FI1234567-8\r\n");
        // The program must exist before asetaSijainti() can ask for its path. It starts out
        // answering a fetch with empty content.
        monipankki = std::make_unique<FakeMultibank>(home + QStringLiteral("/vodozeri"));
        asetaSijainti(monipankki->program());
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
        RsKTL::gMonipankkiKeskeytys = false;
        QmvAloitus::gPeruutettu = false;
    }
    void TearDown() override
    {
        // The clock and the interrupt flag are globals that outlive the fixture, so they are reset
        // here to keep later tests from inheriting them.
        VareZevYht2::asetaNykyhetki(QDateTime());
        RsKTL::gMonipankkiKeskeytys = false;
        PaymentFileFixture::TearDown();
    }

    static void kirjoita(const QString &polku, const QByteArray &tavut)
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tavut);
    }
    void asetaSijainti(const QString &ohjelma)
    {
        // Opening a file for writing does not create its folder.
        QDir().mkpath(toolsFolder());
        kirjoita(toolsFolder() + QStringLiteral("mpsijain.oma"), (QStringLiteral("txtPolkuNimi = ") + ohjelma + QStringLiteral("\r\n")).toUtf8());
    }
    QString vaihto() const { return monipankki->folder(); }
    // vaihto() already ends in a slash. The script makes the noudetut folder itself when it
    // answers a fetch.
    QString kohde(const QString &nimi) const { return vaihto() + QStringLiteral("noudetut/") + nimi; }

    std::unique_ptr<FakeMultibank> monipankki;
};
