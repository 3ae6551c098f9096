// The next order and delivery-note numbers and the free-number search of the two series.
#include "order_fixture.h"

#include <QFile>

namespace {

using OrderNumbers = OrderFixture;

// The next number is the larger of the highest stored number and the key file's number, plus one:
// 7 stored and 250 in the file give 251, and with 3 in the file the stored 7 wins and gives 8.
TEST_F(OrderNumbers, NextNumberIsOneAboveTheLargerOfTheStoredAndTheKeyFile)
{
    // No table: "1", whatever the key file holds.
    avainTiedosto("tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO = 250");
    EXPECT_EQ(Tilaus::VapaaTilauksenLaskuntunniste(), QStringLiteral("1"));
    tallennetutTilaukset({"1", "2", "3", "4", "5", "6", "7"});
    EXPECT_EQ(Tilaus::VapaaTilauksenLaskuntunniste(), QStringLiteral("251"));
    avainTiedosto("tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO = 3");
    EXPECT_EQ(Tilaus::VapaaTilauksenLaskuntunniste(), QStringLiteral("8"));
    // 12A counts as 12; the delivery-note series is apart.
    tallennetutTilaukset({"12A"});
    EXPECT_EQ(Tilaus::VapaaTilauksenLaskuntunniste(), QStringLiteral("13"));
    EXPECT_EQ(Lahete::VapaaLahetteenLaskuntunniste(), QStringLiteral("1"));
}

TEST_F(OrderNumbers, SearchSkipsStoredNumbersAndMarkersOfItsSeries)
{
    // The search starts from the requested number and goes up past stored numbers and markers
    // alike: from 4, with a marker on 4 and 5 stored, it ends at 6. A stored 12A takes up 12,
    // leading zeros are dropped both in the request and in the marker, and a request without a
    // number gives 0.
    const struct {
        QStringList stored;
        QList<QByteArray> markers;
        const char *requested;
        qint64 expected;
    } cases[] = {
        {{"4", "5", "6"}, {}, "4", 7},
        {{"4", "5", "6"}, {"7\r\nmuukone 1\r\n"}, "4", 8},  // another host's marker holds its number
        {{"5"}, {"4\r\n"}, "4", 6},
        {{}, {}, "007", 7},
        {{"12A"}, {}, "12", 13},
        {{}, {}, "ei numeroa", 0},
        {{}, {"007\r\n"}, "7", 8},
        {{}, {}, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.requested);
        auto db = platform::dao::Database::open(database);
        if (db.TableDefs.Exists(QStringLiteral("Tilausotsikot")))
            db.Execute(QStringLiteral("DELETE FROM Tilausotsikot"));
        db.Close();
        // Markers of the previous case would hold their numbers in this one too.
        for (const QString &m : tilausmerkit())
            QFile::remove(company + m);
        tallennetutTilaukset(c.stored);
        int paikka = 0;
        for (const QByteArray &m : c.markers)
            merkki(Tilaus::kTilausmerkit, ++paikka, m);
        // A delivery-note marker holds no order number.
        merkki(Lahete::kLahetemerkit, 1, QByteArray::number(c.expected) + "\r\nmuukone 2\r\n");
        EXPECT_EQ(Tilaus::VerkossakinVapaaTilausnumero(QString::fromUtf8(c.requested)), c.expected);
    }
    // The last case left a delivery-note marker for its expected number 0, so 1 is free in that
    // series.
    EXPECT_EQ(Lahete::VerkossakinVapaaLahetenumero(QStringLiteral("1")), 1);
}

TEST_F(OrderNumbers, AFailedSearchIsReportedAndGivesNoNumber)
{
    tallennetutTilaukset({"1"});
    writeBytes(database, "ei tietokanta");
    // The open connection is closed so that the search has to open the overwritten file and fails
    // there.
    LsLaskunSyotto::suljeTallennusyhteys();
    expectReport();
    // No value means that the search failed. It must differ from 0, which is the answer to a
    // request without a number.
    EXPECT_EQ(Tilaus::VerkossakinVapaaTilausnumero(QStringLiteral("1")), std::nullopt);
    EXPECT_TRUE(logText().contains(QStringLiteral("VerkossakinVapaaTilausnumero")));
}

}  // namespace
