// Two workstations computing sales by product on one company at once: each run works in a work
// database of its own, so both get their whole result and the company's files get no table.
#include "statistics_fixture.h"

#include "platform/shell/privatefolder.h"
#include "statistics/sales_by_product.h"
#include "support/child_processes.h"

#include <QDir>

namespace {

class SalesByProductProcesses : public StatisticsFixture {
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        tuote({QStringLiteral("K1"), QStringLiteral("kone"), QStringLiteral("Kone"), QStringLiteral("kpl"), 25.0, 24.0});
        tuote({QStringLiteral("K2"), QStringLiteral("kone"), QStringLiteral("Sorvi"), QStringLiteral("kpl"), 90.0, 24.0});
        tuote({QStringLiteral("N1"), QStringLiteral("Naisten paidat"), QStringLiteral("Paita"), QStringLiteral("kpl"),
               40.0, 24.0});
        // 400 invoices of March, three rows each; every fourth with an invoice discount that takes
        // its gross total to 90 %, every seventh a credit note.
        QList<QVariantList> otsikot, rivit;
        for (int i = 1; i <= 400; ++i) {
            const QString id = QString::number(i);
            const QString pvm = QStringLiteral("%1.3.2025").arg(1 + i % 31);
            const double merkki = i % 7 == 0 ? -1 : 1;
            double brutto = 0;
            const char *koodit[] = {"K1", "K2", "N1"};
            for (int r = 0; r < 3; ++r) {
                const double b = merkki * (10 + (i * 7 + r * 13) % 50);
                brutto += b;
                rivit << QVariantList{id, id, pvm, QString::fromLatin1(koodit[r]), QString::fromLatin1(r == 2 ? "Naisten paidat" : "kone"),
                                      merkki, b, 0.0, b / 1.24, b - b / 1.24, b};
            }
            const bool ale = i % 4 == 0;
            otsikot << QVariantList{id, id, pvm, ale ? brutto * 0.1 : 0.0, ale ? brutto * 0.9 : brutto};
        }
        auto l = platform::dao::Database::open(laskutus);
        l.BeginTrans();
        l.ExecuteEach(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä, [Ale mk], "
                                     "Loppusumma) VALUES (?, ?, ?, ?, ?)"),
                      otsikot);
        l.ExecuteEach(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Päivämäärä, Tuotenumero, "
                                     "Tuoteryhmä, Määrä, [yhteensä mk], [ale mk], [netto mk], [alv mk], [brutto mk], "
                                     "[alv %]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 24)"),
                      rivit);
        l.CommitTrans();
    }

    // The whole result, a line of every column a product.
    QStringList tulos(const std::optional<QString> &ryhma)
    {
        Tilasto::Tyotietokanta tyo;
        Tilasto::laskeMyyntiTuotteittain(tyo, laskutus, tuotteet, {QDate(2025, 3, 1), QDate(2025, 3, 31), ryhma});
        auto rs = tyo.db().OpenRecordset(Tilasto::myyntiTuotteittainKysely(), platform::dao::dbOpenSnapshot);
        QStringList rivit;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList kentat;
            for (int i = 0; i < rs.Fields.Count(); ++i)
                kentat << rs.Fields[i].Value().toString();
            rivit << kentat.join(u';');
        }
        rs.Close();
        return rivit;
    }

    static QStringList tyotiedostot()
    {
        return QDir(platform::shell::privateWorkFolder()).entryList({QStringLiteral("~tilasto*")}, QDir::Files);
    }
};

TEST_F(SalesByProductProcesses, TwoWorkstationsAtOnceEachGetTheirWholeResultAndTheCompanyNoTable)
{
    // What each run gets alone: every product, and the group "kone" only.
    const QList<std::optional<QString>> rajaukset{std::nullopt, QStringLiteral("kone")};
    QList<QStringList> odotettu;
    for (const auto &r : rajaukset)
        odotettu << tulos(r);
    ASSERT_EQ(odotettu[0].size(), 3);
    ASSERT_EQ(odotettu[1].size(), 2);
    const QStringList laskutuksenTaulut = taulut(laskutus);
    const QStringList rekisterinTaulut = taulut(tuotteet);

    const std::string virheet =
        testsupport::runChildren(2, std::chrono::seconds(100), [&](int i, testsupport::ChildProgress &p) {
            for (int kerta = 1; kerta <= 15; ++kerta) {
                p.note(kerta, "sales by product");
                EXPECT_EQ(tulos(rajaukset[i]), odotettu[i]) << "run " << kerta;
            }
            // Every run let its work database go.
            EXPECT_EQ(tyotiedostot(), QStringList());
            return ::testing::Test::HasFailure() ? 1 : 0;
        });
    EXPECT_EQ(virheet, "");
    EXPECT_EQ(taulut(laskutus), laskutuksenTaulut);
    EXPECT_EQ(taulut(tuotteet), rekisterinTaulut);
    EXPECT_EQ(tulos(std::nullopt), odotettu[0]);
}

}  // namespace
