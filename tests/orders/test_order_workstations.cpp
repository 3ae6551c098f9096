// Two workstations saving orders and delivery notes into one company at once: each of two processes
// saves 200 orders and 200 delivery notes through the dialogue save, all starting from number 1
// with the free-number search on, every proposal accepted and every overwrite question answered Yes
// (a number the other workstation took between the search and the box is then written over, with
// the replaced document's counters reversed).
#include "order_fixture.h"

#include <QSet>

namespace {

using namespace LsGlobaalit;

class OrderWorkstations : public OrderFixture {
protected:
    // One document saved among the other workstation's saves; true when it was stored.
    bool tallennaKilpaillen(bool tilauksena)
    {
        if (tilauksena)
            tilaus(QStringLiteral("1"), {{"A1", 2, 12.4}, {"A2", 1, 6.2}});
        else
            lahete(QStringLiteral("1"), {{"A1", 1, 6.2}, {"A2", 3, 18.6}});
        hook::Scope vastaukset;
        // Under contention the search and the box can come round again; answers left over are only noted.
        for (int a = 0; a < 12; ++a) {
            hook::queueInputBoxDefault();
            hook::queueMsgBoxAnswer(platform::forms::vbYes);
        }
        return tilauksena ? Tilaus::TallennaTilaus(siirrot) : Lahete::TallennaLahete(siirrot);
    }

    double summa(const char *sql) const
    {
        const QVariantList v = sarake(database, QString::fromUtf8(sql));
        return v.isEmpty() ? 0 : v.first().toDouble();
    }
};

TEST_F(OrderWorkstations, NoNumberIsStoredTwiceAndTheStockFollowsTheStoredDocuments)
{
    constexpr int perProcess = 200;
    asetus("vapaanum.oma", "chkEtsiTilausnumero = 1\r\nchkEtsiLahetenumero = 1");
    asetus("varavahe.oma", "optLaskusta = False\r\noptLahetteesta = True\r\noptTilauksesta = False");
    ruutu.reset();
    const std::string tulos =
        testsupport::runChildren(2, std::chrono::seconds(360), [&](int, testsupport::ChildProgress &progress) {
            hook::setFailureHandler([](const QString &) {});
            for (int i = 0; i < perProcess; ++i) {
                progress.note(i, "saving an order and a delivery note");
                if (!tallennaKilpaillen(true) || !tallennaKilpaillen(false))
                    return 1;
            }
            progress.note(perProcess, "done");
            ruutu.reset();
            return 0;
        });
    ASSERT_EQ(tulos, "");
    for (const char *taulu : {"Tilaus", "Lahete"}) {
        SCOPED_TRACE(taulu);
        const QString otsikot = QString::fromLatin1(taulu) + QStringLiteral("otsikot");
        const QString rivit = QString::fromLatin1(taulu) + QStringLiteral("rivit");
        const QStringList numerot = tekstit(QStringLiteral("SELECT Laskuntunniste FROM ") + otsikot);
        EXPECT_GT(numerot.size(), perProcess);
        EXPECT_LE(numerot.size(), 2 * perProcess);
        EXPECT_EQ(QSet<QString>(numerot.begin(), numerot.end()).size(), numerot.size());
        // Every header's rows numbered 1 … n, and no row without its header.
        EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM ") + rivit +
                          QStringLiteral(" WHERE Laskuntunniste NOT IN (SELECT Laskuntunniste FROM ") + otsikot + u')'),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(tekstit(QStringLiteral("SELECT DISTINCT [Järjestys] & '/' & Tuotenumero FROM ") + rivit +
                          QStringLiteral(" ORDER BY 1")),
                  QStringList({QStringLiteral("1/A1"), QStringLiteral("2/A2")}));
        EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM ") + rivit), QStringList{QString::number(2 * numerot.size())});
    }
    // Orders are outgoing, delivery notes have left the stock.
    for (const char *tuote : {"A1", "A2"}) {
        const QString t = QString::fromLatin1(tuote);
        const double tilattu = summa(QStringLiteral("SELECT Sum(Määrä) FROM Tilausrivit WHERE Tuotenumero = '%1'").arg(t).toUtf8());
        const double toimitettu = summa(QStringLiteral("SELECT Sum(Määrä) FROM Laheterivit WHERE Tuotenumero = '%1'").arg(t).toUtf8());
        EXPECT_EQ(tuotteenLaskurit(tuote), QStringLiteral("0/%1/%2").arg(10 - toimitettu).arg(tilattu));
    }
    // The key files name stored documents.
    EXPECT_TRUE(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot"))
                    .contains(avain("tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO")));
    EXPECT_TRUE(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Laheteotsikot"))
                    .contains(avain("lahete.oma", "SUURIN KÄYTETTY LÄHETENUMERO")));
    EXPECT_TRUE(tilausmerkit().isEmpty());
}

}  // namespace
