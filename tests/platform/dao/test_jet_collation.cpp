// The Finnish text order: case-insensitive, Å Ä Ö after Z, in comparisons, sorting and grouping.
#include "test_jet_db.h"

#include <algorithm>

using namespace jettest;

namespace {

TEST(FinnishCollation, FinnishLettersComeAfterZ)
{
    const QStringList ascending = {QStringLiteral("9 kiveä"), QStringLiteral("a b"),   QStringLiteral("a1"),
                                   QStringLiteral("aaro"),    QStringLiteral("ab"),    QStringLiteral("Andre"),
                                   QStringLiteral("André"),   QStringLiteral("Andrea"), QStringLiteral("Mylla"),
                                   QStringLiteral("Müller"),  QStringLiteral("Mz"),    QStringLiteral("zeta"),
                                   QStringLiteral("Åke"),     QStringLiteral("äiti"),  QStringLiteral("Öljy"),
                                   QStringLiteral("Øystein")};
    for (qsizetype i = 0; i + 1 < ascending.size(); ++i) {
        SCOPED_TRACE((ascending.at(i) + QStringLiteral(" < ") + ascending.at(i + 1)).toStdString());
        EXPECT_LT(jet::compareFinnish(ascending.at(i), ascending.at(i + 1)), 0);
        EXPECT_GT(jet::compareFinnish(ascending.at(i + 1), ascending.at(i)), 0);
    }
    QStringList shuffled = ascending;
    std::reverse(shuffled.begin(), shuffled.end());
    std::sort(shuffled.begin(), shuffled.end(),
              [](const QString &a, const QString &b) { return jet::compareFinnish(a, b) < 0; });
    EXPECT_EQ(shuffled, ascending);
}

TEST(FinnishCollation, LetterCaseAloneIsEqual)
{
    EXPECT_EQ(jet::compareFinnish(QStringLiteral("ÄITI"), QStringLiteral("äiti")), 0);
    EXPECT_EQ(jet::compareFinnish(QStringLiteral("Öljy Oy"), QStringLiteral("öLJY oY")), 0);
    EXPECT_EQ(jet::compareFinnish(QStringLiteral("É"), QStringLiteral("é")), 0);
    EXPECT_NE(jet::compareFinnish(QStringLiteral("e"), QStringLiteral("é")), 0);
    EXPECT_NE(jet::compareFinnish(QStringLiteral("ab"), QStringLiteral("a b")), 0);
}

TEST(FinnishCollation, QueriesCompareSortAndGroupTheFinnishWay)
{
    JetDb db;
    db.run(QStringLiteral("CREATE TABLE Asiakkaat (Nimi TEXT(50), Paikka TEXT(255), Muistio MEMO)"));
    const char *rows[][3] = {
        {"Öljy Oy", "00100 aura", "x"},
        {"ÖLJY OY", "20100 Zorro", "X"},
        {"Zeta", "90100 ähtäri", "y"},
        {"aaro", "33100 Åbo", "Y"},
        {"Åke", "44100 Bor", "z"},
    };
    for (const auto &r : rows)
        db.run(QStringLiteral("INSERT INTO Asiakkaat VALUES (?, ?, ?)"),
               {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2])});

    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT DISTINCT Nimi FROM Asiakkaat ORDER BY Nimi")),
                           {"aaro", "Zeta", "Åke", "Öljy Oy"}));
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Count(*) FROM Asiakkaat GROUP BY Nimi ORDER BY Nimi DESC")),
                           {2, 1, 1, 1}));
    // An expression has no column collation of its own; ORDER BY gives it the Finnish one.
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Nimi FROM Asiakkaat ORDER BY Trim(Mid([Paikka],6)) ASC")),
                           {"Öljy Oy", "Åke", "ÖLJY OY", "aaro", "Zeta"}));
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Count(*) FROM Asiakkaat WHERE UCase(Nimi) = 'öljy oy'")), {2}));
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Count(*) FROM Asiakkaat WHERE Nimi > 'z'")), {4}));
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Count(*) FROM Asiakkaat WHERE Muistio = 'x'")), {2}));
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Max(Nimi) FROM Asiakkaat")), {"Öljy Oy"}));
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Min(Trim(Nimi)) FROM Asiakkaat")), {"aaro"}));
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Nimi BETWEEN 'Y' AND 'Åz'")),
                           {"Zeta", "Åke"}));
}

}  // namespace
