// The Finnish text order: case-insensitive, Å Ä Ö after Z, in comparisons, sorting and grouping.
#include "test_jet_db.h"

#include "platform/dao/FinnishCollation.h"

#include <algorithm>

using namespace jettest;

namespace {

TEST(FinnishCollation, FinnishLettersComeAfterZ)
{
    // Each neighbour shows one rule: space before digits before letters, ü sorting as y (Mylla,
    // Müller, Mz) and ø sorting with ö. An accent only breaks a tie, so André follows Andre yet
    // precedes the longer Andrea.
    const QStringList ascending = {QStringLiteral("9 kiveä"), QStringLiteral("a b"),   QStringLiteral("a1"),
                                   QStringLiteral("aaro"),    QStringLiteral("ab"),    QStringLiteral("Andre"),
                                   QStringLiteral("André"),   QStringLiteral("Andrea"), QStringLiteral("Mylla"),
                                   QStringLiteral("Müller"),  QStringLiteral("Mz"),    QStringLiteral("zeta"),
                                   QStringLiteral("Åke"),     QStringLiteral("äiti"),  QStringLiteral("Öljy"),
                                   QStringLiteral("Øystein")};
    // Both directions are checked for each of the 15 neighbouring pairs, because a comparison that
    // is not antisymmetric would break sorting. The bound i + 1 < size() keeps the second index
    // inside the list.
    for (qsizetype i = 0; i + 1 < ascending.size(); ++i) {
        SCOPED_TRACE((ascending.at(i) + QStringLiteral(" < ") + ascending.at(i + 1)).toStdString());
        EXPECT_LT(jet::compareFinnish(ascending.at(i), ascending.at(i + 1)), 0);
        EXPECT_GT(jet::compareFinnish(ascending.at(i + 1), ascending.at(i)), 0);
    }
    // Sorting from the reversed list checks pairs that are not neighbours as well. std::sort is
    // not stable, but the result is still unique because no two of these texts compare equal.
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
    // Equality ignores case but not accents or spaces, so a lookup for e must not find é, nor one
    // for ab find a b.
    EXPECT_NE(jet::compareFinnish(QStringLiteral("e"), QStringLiteral("é")), 0);
    EXPECT_NE(jet::compareFinnish(QStringLiteral("ab"), QStringLiteral("a b")), 0);
}

// SQLite compares UTF-8 with a shortcut over plain ASCII; it must order as the full comparison does,
// also where ASCII meets accents, combining marks, stray bytes and differing lengths.
TEST(FinnishCollation, TheUtf8ComparisonOrdersAsTheFullOne)
{
    // The list runs against itself, so each pair is tried in both orders and each text against
    // itself, the empty one included. In Andre followed by U+0301 the ASCII letters match Andre
    // completely and the mark after them still changes the last letter, so a shortcut must not
    // decide before looking past the ASCII part.
    const QStringList texts = {QString(),
                               QStringLiteral("2026-01-15 00:00:00"),
                               QStringLiteral("2026-01-15"),
                               QStringLiteral("2026-1-15"),
                               QStringLiteral("Asiakas 12 Oy"),
                               QStringLiteral("asiakas 12 oy"),
                               QStringLiteral("Asiakas 12 Öy"),
                               QStringLiteral("Asiakas 12"),
                               QStringLiteral("Andre"),
                               QStringLiteral("André"),
                               QStringLiteral("Andre") + QChar(0x0301),
                               QStringLiteral("Andre") + QChar(0x0301) + u'a',
                               QStringLiteral("Andrea"),
                               QStringLiteral("a:b"),
                               QStringLiteral("a9b"),
                               QStringLiteral("Åke"),
                               QStringLiteral("Zeta")};
    // Reduces a result to -1, 0 or 1, since two comparisons may agree on the order and still
    // return different magnitudes: 5 gives 1 - 0 = 1 and -3 gives 0 - 1 = -1.
    const auto sign = [](int x) { return (x > 0) - (x < 0); };
    for (const QString &a : texts)
        for (const QString &b : texts) {
            // The byte arrays are named so that the pointers passed below stay valid. Their sizes
            // count bytes, not characters: Åke has three characters but four bytes.
            const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
            SCOPED_TRACE((a + QStringLiteral(" / ") + b).toStdString());
            EXPECT_EQ(sign(jet::detail::compareFinnishUtf8(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()))),
                      sign(jet::detail::compareFinnishUtf16(a, b)));
        }
    // A stray byte after an equal ASCII start compares as itself, as it does at the start.
    EXPECT_EQ(sign(jet::detail::compareFinnishUtf8("ab\xff", 3, "ab\xfe", 3)),
              sign(jet::detail::compareFinnishUtf8("\xff", 1, "\xfe", 1)));
}

TEST(FinnishCollation, QueriesCompareSortAndGroupTheFinnishWay)
{
    JetDb db;
    db.run(QStringLiteral("CREATE TABLE Asiakkaat (Nimi TEXT(50), Paikka TEXT(255), Muistio MEMO)"));
    // The first two names differ only in case and must act as one value in DISTINCT, GROUP BY and
    // comparisons. Each Paikka starts with five digits and a space, so that sorting on the text
    // after them gives another order than sorting on the whole column.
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

    // The two spellings of Öljy Oy fold into one row, shown in the spelling inserted first.
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT DISTINCT Nimi FROM Asiakkaat ORDER BY Nimi")),
                           {"aaro", "Zeta", "Åke", "Öljy Oy"}));
    // Descending order puts the Öljy Oy group of two first, then Åke, Zeta and aaro with one row
    // each.
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Count(*) FROM Asiakkaat GROUP BY Nimi ORDER BY Nimi DESC")),
                           {2, 1, 1, 1}));
    // An expression has no column collation of its own; ORDER BY gives it the Finnish one.
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Nimi FROM Asiakkaat ORDER BY Trim(Mid([Paikka],6)) ASC")),
                           {"Öljy Oy", "Åke", "ÖLJY OY", "aaro", "Zeta"}));
    // UCase yields ÖLJY OY for both rows, and the lower-case literal still matches them.
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Count(*) FROM Asiakkaat WHERE UCase(Nimi) = 'öljy oy'")), {2}));
    // Zeta counts because it is longer than z; Åke and both Öljy Oy rows count because their first
    // letters come after z. Only aaro is left out.
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Count(*) FROM Asiakkaat WHERE Nimi > 'z'")), {4}));
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Count(*) FROM Asiakkaat WHERE Muistio = 'x'")), {2}));
    // Both Öljy Oy spellings are equally the largest, and the one met first is kept.
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Max(Nimi) FROM Asiakkaat")), {"Öljy Oy"}));
    // Trim makes this an expression without a column collation. In byte order Zeta would be the
    // smallest, as capital letters precede small ones in ASCII.
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Min(Trim(Nimi)) FROM Asiakkaat")), {"aaro"}));
    // Åke lies below Åz since k precedes z, while Öljy Oy lies above it. Without ORDER BY the
    // expected order is that of insertion.
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Nimi BETWEEN 'Y' AND 'Åz'")),
                           {"Zeta", "Åke"}));
}

}  // namespace
