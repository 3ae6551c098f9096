#pragma once
// A company with an empty invoicing database as the ledger database, and rows put into its
// Reskontra table directly.
#include "company/company_fixture.h"

#include "invoice_entry/saving/save_database.h"
#include "ledger/ledger_globals.h"
#include "platform/dao/Database.h"

#include <QMap>

class LedgerFixture : public CompanyFixture {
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
    // A row of the named columns.
    void rivi(const QMap<QString, QVariant> &arvot)
    {
        QStringList nimet, merkit;
        QVariantList v;
        for (auto it = arvot.cbegin(); it != arvot.cend(); ++it) {
            nimet << u'[' + it.key() + u']';
            merkit << QStringLiteral("?");
            v << it.value();
        }
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("INSERT INTO Reskontra (%1) VALUES (%2)")
                       .arg(nimet.join(QStringLiteral(", ")), merkit.join(QStringLiteral(", "))),
                   v);
    }
    // An open invoice as invoice saving writes it.
    void lasku(const QString &laskuntunniste, const QString &reskontratunniste, const QString &numero, double summa,
               const QString &pvm = QStringLiteral("1.3.2026"), const QString &erapaiva = QStringLiteral("15.3.2026"))
    {
        rivi({{"Laskuntunniste", laskuntunniste}, {"Reskontratunniste", reskontratunniste}, {"Tila", "1"},
              {"Asiakasnumero", "100"}, {"Laskunnumero", numero}, {"Laskun pvm", pvm}, {"Eräpäivä", erapaiva},
              {"Laskutettu mk", summa}, {"Avoinna mk", summa}});
    }
    // Every row of the table as text, sorted: compares whole contents.
    QStringList sisalto()
    {
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra"), platform::dao::dbOpenSnapshot);
        QStringList rivit;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList kentat;
            for (int i = 0; i < rs.Fields.Count(); ++i)
                kentat << (rs.Fields[i].isNull() ? QStringLiteral("<Null>") : rs.Fields[i].Value().toString());
            rivit << kentat.join(u'|');
        }
        rivit.sort();
        return rivit;
    }
    QString database;
};
