#pragma once
// A company with an empty ledger, its payment files written by the program's own record writer,
// and the payment run's work table read back.
#include "ledger/ledger_fixture.h"

#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_records.h"
#include "bank_files/ktl_run.h"
#include "bank_files/ktl_work_database.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QFile>

class PaymentFileFixture : public LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        RsKTL::gKTLtiedosto.clear();
        RsKTL::gPankinOletushakemisto.clear();
        RsKTL::gCamtTila = false;
    }
    void TearDown() override
    {
        RsKTL::gKTLtiedosto.clear();
        RsKTL::gPankinOletushakemisto.clear();
        LedgerFixture::TearDown();
    }

    // A payment record of the account 123456-785 booked 5.3.2024, paid 4.3.2024.
    static RsKTL::KTLtietue maksu(const QString &viite, qint64 sentit, const QString &arkisto,
                                  QChar oikaisu = u'0', QChar epaonnistui = u' ')
    {
        RsKTL::KTLtietue t;
        t.tilinumero = QStringLiteral("12345600000785");
        t.kirjauspaiva = QDate(2024, 3, 5);
        t.maksupaiva = QDate(2024, 3, 4);
        t.arkistointitunnus = arkisto;
        t.viitenumero = viite;
        t.nimi = QStringLiteral("VIRTANEN MAT");
        t.sentit = sentit;
        t.oikaisutunnus = oikaisu;
        t.epaonnSyy = epaonnistui;
        return t;
    }
    // A file of a euro header, the records and a sum record in the company folder.
    QString tiedosto(const QList<RsKTL::KTLtietue> &maksut, const QString &nimi = QStringLiteral("viite.ktl"))
    {
        QStringList rivit{RsKTL::ktlEratietue(QDate(2024, 3, 5))};
        for (const RsKTL::KTLtietue &t : maksut)
            rivit << RsKTL::ktlTietue(t);
        rivit << RsKTL::ktlSummatietue(rivit);
        return tavuina(RsKTL::ktlTiedostona(rivit), nimi);
    }
    QString tavuina(const QByteArray &tavut, const QString &nimi = QStringLiteral("viite.ktl"))
    {
        const QString polku = company + nimi;
        QFile f(polku);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tavut);
        return polku;
    }
    // A fresh work table with the file read into it.
    bool luettu(const QString &polku)
    {
        RsKTL::LuoKTLapuDB();
        return RsKTL::PoimiKTLtiedot(polku);
    }
    // A fresh work table of `kpl` payments of one cent each on the reference, as read.
    static void tyotaulu(int kpl, const QString &viite)
    {
        RsKTL::LuoKTLapuDB();
        QList<RsKTL::KTLsuoritus> rivit;
        RsKTL::KTLsuoritus s;
        s.tietuetunnus = QStringLiteral("3");
        s.kirjauspaiva = s.maksupaiva = QDate(2024, 3, 5);
        s.viitenumero = viite;
        s.summa = VareZevYht2::Raha::senteista(100);
        for (int i = 0; i < kpl; ++i)
            rivit << s;
        auto db = platform::dao::Database::open(RsKTL::gKTLapuDB);
        RsKTL::lisaaKTLriveille(db, rivit);
    }
    // The column of every row of a work table, in table order.
    static QStringList kentta(const QString &taulu, const QString &nimi)
    {
        auto db = platform::dao::Database::open(RsKTL::gKTLapuDB);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [") + nimi + QStringLiteral("] FROM [") + taulu + u']',
                                   platform::dao::dbOpenSnapshot);
        QStringList t;
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString();
        return t;
    }
    static bool taulu(const QString &nimi)
    {
        auto db = platform::dao::Database::open(RsKTL::gKTLapuDB);
        return db.TableDefs.Exists(nimi);
    }
};
