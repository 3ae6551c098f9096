// Two workstations reporting the order base of one company at once: each run reads through a
// connection of its own, so both get their whole result and the shared files get no table.
#include "order_base_fixture.h"

#include "support/child_processes.h"

namespace {

class OrderBaseProcesses : public OrderBaseFixture {
protected:
    void SetUp() override
    {
        OrderBaseFixture::SetUp();
        // 300 orders of the three products, for customers 1 to 3.
        QList<QVariantList> rivit;
        const char *koodit[] = {"A1", "B2", "C3"};
        // The remainders spread the rows evenly and predictably. Order 1 is dated 2.3.2025,
        // belongs to customer 2 and holds 2, 3 and 4 of the three products.
        for (int i = 1; i <= 300; ++i)
            for (int r = 0; r < 3; ++r)
                rivit << QVariantList{QString::number(i), QStringLiteral("%1.3.2025").arg(1 + i % 28),
                                      QString::number(1 + i % 3), QString::fromLatin1(koodit[r]), double(1 + (i + r) % 5)};
        auto l = platform::dao::Database::open(laskutus);
        l.BeginTrans();
        l.ExecuteEach(QStringLiteral("INSERT INTO Tilausrivit (Laskuntunniste, Päivämäärä, Asiakasnumero, Tuotenumero, "
                                     "Määrä) VALUES (?, ?, ?, ?, ?)"),
                      rivit);
        l.CommitTrans();
    }

    QStringList tulos(const Tilaus::KannanRajaus &r)
    {
        auto rs = Tilaus::kannanRivit(Tilaus::Kanta::Tilaukset, r, laskutus, tuotteet);
        return maarat(rs);
    }

    static QStringList taulut(const QString &polku)
    {
        // Opened anew for each call, so the list shows what is in the file now. It is sorted to
        // make two lists comparable whatever order the names come in.
        auto db = platform::dao::Database::open(polku);
        QStringList nimet = db.TableDefs.Names();
        nimet.sort();
        return nimet;
    }
};

TEST_F(OrderBaseProcesses, TwoWorkstationsAtOnceEachGetTheirWholeResultAndTheRegisterNoTable)
{
    Tilaus::KannanRajaus yksi;
    yksi.asiakas = QStringLiteral("2");
    const QList<Tilaus::KannanRajaus> rajaukset{{}, yksi};
    QList<QStringList> odotettu;
    for (const auto &r : rajaukset)
        odotettu << tulos(r);
    ASSERT_EQ(odotettu[0].size(), 3);
    // The two children must expect different results, or one getting the other's rows would go
    // unnoticed.
    ASSERT_NE(odotettu[0], odotettu[1]);
    const QStringList laskutuksenTaulut = taulut(laskutus);
    const QStringList rekisterinTaulut = taulut(tuotteet);

    const std::string virheet =
        testsupport::runChildren(2, std::chrono::seconds(100), [&](int i, testsupport::ChildProgress &p) {
            // Child 0 takes the whole base and child 1 customer 2, 15 times over. Failed checks
            // stay in the child's own process, so its return value has to carry them to the
            // parent.
            for (int kerta = 1; kerta <= 15; ++kerta) {
                p.note(kerta, "order base");
                EXPECT_EQ(tulos(rajaukset[i]), odotettu[i]) << "run " << kerta;
            }
            return ::testing::Test::HasFailure() ? 1 : 0;
        });
    EXPECT_EQ(virheet, "");
    // A work table made in a shared file and left there would show up as an extra name.
    EXPECT_EQ(taulut(laskutus), laskutuksenTaulut);
    EXPECT_EQ(taulut(tuotteet), rekisterinTaulut);
}

}  // namespace
