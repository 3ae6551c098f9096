#pragma once
// Fixture of the order-base reports: the report fixture (a company folder, recording printers) with
// an invoicing database "lasku.mdb" holding the order and delivery-note tables and a product
// register "tuote.wak" named by the basic settings. Products A1, B2 and C3 (C3 with Menossa kpl 7);
// the rows are added by the tests.
#include "reports/reports_fixture.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "orders/order_base_dialogs.h"
#include "orders/order_base_report.h"
#include "orders/order_tables.h"
#include "report_engine/frmRuudulle.h"

#include <QCoreApplication>

class OrderBaseFixture : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        laskutus = company + QStringLiteral("lasku.mdb");
        tuotteet = company + QStringLiteral("tuote.wak");
        writeBytes(company + QStringLiteral("perus.oma"), QByteArrayLiteral("TUOTTEET = tuote.wak\r\n"));
        LsPerustiedot::unohdaAsetustiedosto(company + QStringLiteral("perus.oma"));
        auto l = platform::dao::Database::create(laskutus);
        Tilaus::luoTilaustaulut(l);
        Lahete::luoLahetetaulut(l);
        l.Close();
        auto t = platform::dao::Database::create(tuotteet);
        t.Execute(QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT(50), Tuoteryhmä TEXT(50), Nimike TEXT(80), "
                                 "Yksikkö TEXT(10), Myyntihinta DOUBLE, ALVkoodi DOUBLE, [Menossa kpl] DOUBLE)"));
        t.Execute(QStringLiteral("CREATE UNIQUE INDEX Tuotenumero ON Tuotteet (Tuotenumero)"));
        t.Execute(QStringLiteral("INSERT INTO Tuotteet VALUES ('A1', 'rauta', 'Ruuvi', 'kpl', 1.5, 24, 0)"));
        t.Execute(QStringLiteral("INSERT INTO Tuotteet VALUES ('B2', 'rauta', 'Mutteri', 'pkt', 4, 24, 0)"));
        t.Execute(QStringLiteral("INSERT INTO Tuotteet VALUES ('C3', 'puu', 'Lauta', 'm', 2, 24, 7)"));
        t.Close();
        QmvAloitus::gLaskutustietokanta = laskutus;
    }

    void TearDown() override
    {
        frmRuudulle::suljeNykyinen();
        // The dialogs go as at the end of a program run.
        delete &frmTilauskanta::lomake();
        delete &frmLahetekanta::lomake();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReportsFixture::TearDown();
    }

    // A stored row of an order ("Tilausrivit") or delivery note ("Laheterivit"): its document's
    // number, date and customer, the product and quantity; the amounts follow from the quantity.
    void rivi(const char *taulu, const QString &numero, const QString &pvm, const QString &asiakas,
              const QString &tuote, double maara)
    {
        auto l = platform::dao::Database::open(laskutus);
        const double netto = maara * 10, alv = maara * 2.4;
        l.Execute(QStringLiteral("INSERT INTO [") + QString::fromLatin1(taulu)
                      + QStringLiteral("] (Laskuntunniste, Päivämäärä, Asiakasnumero, Tuotenumero, Määrä, "
                                       "[yhteensä mk], [ale mk], [netto mk], [alv mk], [brutto mk]) "
                                       "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                  {numero, pvm, asiakas, tuote, maara, netto, netto, alv, netto + alv});
    }

    // "Koodi=m kpl" of each row, in order.
    static QStringList maarat(platform::dao::Recordset &rs)
    {
        QStringList tulos;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            tulos << rs.Fields["Koodi"].Value().toString() + u'=' + rs.Fields["m kpl"].Value().toString();
        return tulos;
    }

    // Product number → Menossa kpl of the register.
    QStringList menossa() const
    {
        auto t = platform::dao::Database::open(tuotteet);
        QStringList tulos;
        for (const QVariantList &r :
             t.ReadRows(QStringLiteral("SELECT Tuotenumero, [Menossa kpl] FROM Tuotteet ORDER BY Tuotenumero")))
            tulos << r[0].toString() + u'=' + r[1].toString();
        return tulos;
    }

    QString laskutus, tuotteet;
};
