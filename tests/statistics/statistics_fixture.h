/*
 * Builds two databases anew for each test, one for invoices and one for products, and gives
 * derived fixtures short helpers that fill them. SetUp creates the tables and closes both files;
 * after that the helpers open a file by its path for each call, so rows pass between them on disk
 * and not through a shared handle. The product register is named through perus.oma, the invoice
 * database through a global. A derived SetUp calls this one first and then adds its own columns,
 * tables and rows.
 */
#pragma once
// Fixture of the statistics' tests: the report fixture (a company folder, recording printers) with
// a small invoicing database "lasku.mdb" and product register "tuote.wak" in the company folder,
// named by the basic settings; rows are added by the helpers.
#include "reports/reports_fixture.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "report_engine/frmRuudulle.h"
#include "statistics/work_database.h"

#include <QCoreApplication>

class StatisticsFixture : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        laskutus = company + QStringLiteral("lasku.mdb");
        tuotteet = company + QStringLiteral("tuote.wak");
        // No extra lines yet; a derived fixture calls this again when it needs the customer
        // register named as well.
        kirjoitaPerus(QString());
        auto l = platform::dao::Database::create(laskutus);
        l.Execute(QStringLiteral(
            "CREATE TABLE Laskuotsikot (Laskuntunniste TEXT(50), Laskunnumero TEXT(50), Päivämäärä TEXT(50), "
            "Asiakasnumero TEXT(50), Laskutusnimi TEXT(80), Viitteenne TEXT(80), Viitteemme TEXT(80), Toimitusasno TEXT(50), "
            "[Ale mk] DOUBLE, Loppusumma DOUBLE)"));
        l.Execute(QStringLiteral(
            "CREATE TABLE Tuoterivit (Istunto TEXT(50), Laskuntunniste TEXT(50), Laskunnumero TEXT(50), "
            "Päivämäärä TEXT(50), Asiakasnumero TEXT(50), Tuotenumero TEXT(50), Tuoteryhmä TEXT(50), Nimike TEXT(80), "
            "Määrä DOUBLE, Yksikkö TEXT(10), [a-hinta] DOUBLE, [yhteensä mk] DOUBLE, [ale %] DOUBLE, [ale mk] DOUBLE, "
            "[netto mk] DOUBLE, [alv %] DOUBLE, [alv mk] DOUBLE, [brutto mk] DOUBLE, [kp-tili] TEXT(20), "
            "[Järjestys] TEXT(10))"));
        l.Close();
        auto t = platform::dao::Database::create(tuotteet);
        t.Execute(QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT(50), Tuoteryhmä TEXT(50), Nimike TEXT(80), "
                                 "Yksikkö TEXT(10), Myyntihinta DOUBLE, Ostohinta DOUBLE, ALVkoodi DOUBLE)"));
        t.Close();
        QmvAloitus::gLaskutustietokanta = laskutus;
    }

    void TearDown() override
    {
        // The result view goes first, then the result kept for the screen. The deferred deletes
        // are then delivered by hand, since they would otherwise wait for an event loop, and all
        // of it happens before the base fixture is taken down.
        frmRuudulle::suljeNykyinen();
        Tilasto::Tyotietokanta::vapautaRuudunTulos();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReportsFixture::TearDown();
    }

    // perus.oma naming the product register, with the extra lines given.
    void kirjoitaPerus(const QString &lisaa)
    {
        // The TUOTTEET line leads on each call, so a caller gives just its additional lines, each
        // with its own line end.
        writeBytes(company + QStringLiteral("perus.oma"),
                   (QStringLiteral("TUOTTEET = tuote.wak\r\n") + lisaa).toUtf8());
        LsPerustiedot::unohdaAsetustiedosto(company + QStringLiteral("perus.oma"));
    }

    // One invoice: its header and its rows {product, group, quantity, total, discount, net, VAT, gross}.
    void lasku(const QString &tunniste, const QString &pvm, const QVariant &aleMk, const QVariant &loppusumma,
               const QList<QVariantList> &rivit, const QString &myyja = QString())
    {
        auto l = platform::dao::Database::open(laskutus);
        l.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä, Viitteemme, "
                                 "[Ale mk], Loppusumma) VALUES (?, ?, ?, ?, ?, ?)"),
                  {tunniste, tunniste, pvm, myyja, aleMk, loppusumma});
        // Each row must hold eight values: with the three in front they fill the eleven
        // placeholders, and the VAT is fixed at 24 %. Asiakasnumero stays null, so a test about
        // one customer has to set it afterwards.
        for (const QVariantList &r : rivit)
            l.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Päivämäärä, Tuotenumero, "
                                     "Tuoteryhmä, Määrä, [yhteensä mk], [ale mk], [netto mk], [alv mk], [brutto mk], "
                                     "[alv %]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 24)"),
                      QVariantList{tunniste, tunniste, pvm} + r);
    }

    // A product of the register: number, group, name, unit, sales price, VAT %.
    void tuote(const QVariantList &arvot)
    {
        auto t = platform::dao::Database::open(tuotteet);
        // Ostohinta is not among the six columns and stays null.
        t.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Tuoteryhmä, Nimike, Yksikkö, Myyntihinta, ALVkoodi) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  arvot);
    }

    static QStringList taulut(const QString &polku)
    {
        auto db = platform::dao::Database::open(polku);
        // Sorted, so that a comparison does not hang on the order in which the database lists its
        // tables.
        QStringList nimet = db.TableDefs.Names();
        nimet.sort();
        return nimet;
    }

    QString laskutus, tuotteet;
};
