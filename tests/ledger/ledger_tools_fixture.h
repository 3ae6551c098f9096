#pragma once
// The ledger window's fixture for the tools and imports: a work-phase stamp, the voucher counter at
// 57, the company's customer register "asiakas.wak", and the write hook cleared after each test.
#include "ledger_window_fixture.h"

#include "documents/saving/save_database.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "platform/text/textfiles.h"
#include "registers/register_databases.h"

class LedgerToolsFixture : public LedgerWindowFixture {
protected:
    void SetUp() override
    {
        LedgerWindowFixture::SetUp();
        QmvAloitus::gNykyinenIstunto = QStringLiteral("10.3.2026 9:00:00");
        platform::text::writeLines(company + QStringLiteral("suortosn.oma"), {QStringLiteral("57")});
        platform::text::writeLines(company + QStringLiteral("perus.oma"), {QStringLiteral("ASIAKKAAT = asiakas.wak")});
        auto kortisto = platform::dao::Database::create(company + QStringLiteral("asiakas.wak"));
        kortisto.Execute(QStringLiteral("CREATE TABLE Asiakkaat ") + KoAstuote::asiakkaidenSarakkeet());
    }
    void TearDown() override
    {
        RsRivit::kirjauksenKoeKoukku = nullptr;
        LedgerWindowFixture::TearDown();
    }
    // A register customer; a Null value is a missing field.
    void asiakas(const QVariant &numero, const QVariant &nimi, const QVariant &lisanimi, const QVariant &osoite,
                 const QVariant &paikka, const QVariant &puhelin = QString())
    {
        auto kortisto = platform::dao::Database::open(company + QStringLiteral("asiakas.wak"));
        kortisto.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Lisänimi, Osoite, Paikka, Puhelin) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                         {numero, nimi, lisanimi, osoite, paikka, puhelin});
    }
    QStringList tosite() { return platform::text::readLines(company + QStringLiteral("suortosn.oma")); }
    // One column of a table, in table order ("<Null>" for a missing value).
    QStringList arvot(const QString &sql)
    {
        auto db = platform::dao::Database::open(database);
        return sarake(db, sql, QStringLiteral("x"));
    }
    // Every row of the four invoicing tables as text, sorted.
    QStringList kaikkiTaulut()
    {
        QStringList kaikki = sisalto();
        auto db = platform::dao::Database::open(database);
        for (const char *taulu : {"Laskuotsikot", "Tuoterivit"}) {
            auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + QString::fromUtf8(taulu),
                                       platform::dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList kentat{QString::fromUtf8(taulu)};
                for (int i = 0; i < rs.Fields.Count(); ++i)
                    kentat << (rs.Fields[i].isNull() ? QStringLiteral("<Null>") : rs.Fields[i].Value().toString());
                kaikki << kentat.join(u'|');
            }
        }
        kaikki.sort();
        return kaikki;
    }
};
