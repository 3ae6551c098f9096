#pragma once
// A ledger whose database path holds an apostrophe and blanks, a private work folder for the view
// tables, and the processing date set.
#include "ledger/ledger_fixture.h"

#include "foundation/globals.h"
#include "foundation/settings_files.h"
#include "company/ledger_settings.h"

#include <QDir>

class LedgerViewsFixture : public LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        database = company + QStringLiteral("O'Brien kausi 2026.qas");
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(database));
        RsYleiset::gReskontranTietokanta = database;
        VareZevYht2::gTilapaisHakemisto = root + QStringLiteral("/tyo/");
        QDir().mkpath(VareZevYht2::gTilapaisHakemisto);
        RsTiedosto::LuoOletusRsPerustiedot();
        asetus(QStringLiteral("KÄSITTELYPÄIVÄ"), QStringLiteral("15.3.2026"));
    }
    void TearDown() override
    {
        VareZevYht2::gTilapaisHakemisto.clear();
        LedgerFixture::TearDown();
    }
    void asetus(const QString &avain, const QString &arvo)
    {
        VareZevYht2::se_IniKirjoita(company + QStringLiteral("rsperus.oma"), QString(), avain, arvo);
    }
    // A ledger row in the state, with the due date and amounts.
    void tila(const QString &tunniste, const QString &tila, const QString &erapaiva, double laskutettu, double avoinna,
              const QString &asiakas = QStringLiteral("100"))
    {
        rivi({{"Laskuntunniste", tunniste}, {"Reskontratunniste", tunniste}, {"Tila", tila},
              {"Asiakasnumero", asiakas}, {"Asiakkaan nimi", QStringLiteral("Asiakas ") + asiakas},
              {"Laskunnumero", tunniste}, {"Laskun pvm", QStringLiteral("1.3.2026")}, {"Eräpäivä", erapaiva},
              {"Laskutettu mk", laskutettu}, {"Avoinna mk", avoinna}});
    }
    // The values of a column of a table in the view database, in the order given.
    QStringList sarake(platform::dao::Database &kanta, const QString &sql, const QString &kentta)
    {
        QStringList arvot;
        auto rs = kanta.OpenRecordset(sql, platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            arvot << (rs.Fields[kentta].isNull() ? QStringLiteral("<Null>") : rs.Fields[kentta].Value().toString());
        return arvot;
    }
};
