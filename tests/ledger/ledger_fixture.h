#pragma once
// A company with an empty invoicing database as the ledger database, and rows put into its
// Reskontra table directly.
#include "company/company_fixture.h"

#include "app/frame/frmMDI.h"

#include "foundation/session_globals.h"
#include "documents/saving/save_database.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "company/ledger_globals.h"
#include "platform/dao/Database.h"

#include <QCoreApplication>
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
        // A ledger window opens the main window: unloaded without the leave steps (the backup
        // question, the program's end), so that no later test meets it.
        const bool vaihto = QmvAloitus::gVaihtoKaynnissa, varmuus = QmvAloitus::gVarmuusTarjottava;
        QmvAloitus::gVaihtoKaynnissa = true;
        QmvAloitus::gVarmuusTarjottava = false;
        frmMDI::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QmvAloitus::gVaihtoKaynnissa = vaihto;
        QmvAloitus::gVarmuusTarjottava = varmuus;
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

// A ledger that bookings write into: the work-phase stamp set, the write hook cleared after.
class LedgerBookingFixture : public LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        QmvAloitus::gNykyinenIstunto = QStringLiteral("10.3.2026 9:00:00");
    }
    void TearDown() override
    {
        RsRivit::kirjauksenKoeKoukku = nullptr;
        LedgerFixture::TearDown();
    }
    // A field of one row by its Reskontratunniste ("<ei riviä>" when there is none).
    QVariant kentta(const QString &tunniste, const char *nimi)
    {
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [%1] FROM Reskontra WHERE Reskontratunniste = ?")
                                       .arg(QString::fromUtf8(nimi)),
                                   platform::dao::dbOpenSnapshot, {tunniste});
        return rs.Eof() ? QVariant(QStringLiteral("<ei riviä>")) : rs.Fields[0].Value();
    }
};
