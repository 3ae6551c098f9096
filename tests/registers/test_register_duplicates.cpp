// Repeated cards: removal by name and number, removal of rows equal in every field, and the list
// of repeated keys on the clipboard.
#include "registers/registers_fixture.h"

#include "platform/dao/WorkCounters.h"
#include "documents/search/search_source.h"
#include "registers/register_duplicates.h"

#include <QClipboard>
#include <QGuiApplication>

namespace hook = platform::forms::testhook;

namespace {

// The register and the active recordset are globals, so asiakkaat() sets both before a command
// runs. The results are then read from the file by path, or from the global recordset where its
// own view of the rows matters.
class Duplicates : public RegistersFixture {
protected:
    // The removal hook and the active recordset outlive a test. Both are dropped before the base
    // class cleans up, so that a throwing hook cannot reach the next test and no recordset is held
    // here on a finished register.
    void TearDown() override
    {
        QmvAloitus::gTuplaPoistettu = {};
        KoRajaus::gAktiivinenRs = {};
        RegistersFixture::TearDown();
    }

    void asiakkaat(const QList<QVariantList> &rivit)
    {
        register_("asiakas", QStringLiteral("asiakas.wak"),
                  {QStringLiteral("Nimi"), QStringLiteral("Numero"), QStringLiteral("Lisänimi")}, rivit);
        KoRajaus::gAktiivinenRs = KoAstuote::gKortistonTietueet;
    }

    // Names and numbers come from two separate reads and are joined by position, giving texts such
    // as Aalto/1. This relies on both reads returning the cards in the same order.
    QStringList nimetJaNumerot()
    {
        const QStringList nimet = taulunArvot(KoAstuote::gKortistonTietokanta, QStringLiteral("Asiakkaat"), QStringLiteral("Nimi"));
        const QStringList numerot = taulunArvot(KoAstuote::gKortistonTietokanta, QStringLiteral("Asiakkaat"), QStringLiteral("Numero"));
        QStringList r;
        for (qsizetype i = 0; i < nimet.size(); ++i)
            r << nimet[i] + u'/' + numerot[i];
        return r;
    }
};

TEST_F(Duplicates, NameAndNumberKeepTheFirstOfEachAndOnlyExactKeys)
{
    // Cards one, two and four share Aalto/1 and the first of them stays, although their Lisänimi
    // values differ. O'Neil and O'Neil Oy have the same number but different names, so both stay.
    // Three of seven cards go, which leaves four.
    asiakkaat({{"Aalto", "1", "a"}, {"Aalto", "1", "b"}, {"Aalto", "2", "c"}, {"Aalto", "1", "d"},
               {"O'Neil", "5", ""}, {"O'Neil Oy", "5", ""}, {"O'Neil", "5", "x"}});
    QmvAloitus::PoistaTuplanimet();
    EXPECT_EQ(nimetJaNumerot(), (QStringList{"Aalto/1", "Aalto/2", "O'Neil/5", "O'Neil Oy/5"}));
    EXPECT_EQ(KoAstuote::gKortistonTietueet.RecordCount(), 4);
}

TEST_F(Duplicates, EveryFieldEqualTreatsNullAsEmptyText)
{
    asiakkaat({{"B", "1", QVariant()}, {"B", "1", ""}, {"B", "1", "toinen"}});
    QmvAloitus::PoistaTuplaesiintymat();
    // A null QString equals an empty one, so this check accepts either of the first two cards as
    // the survivor.
    EXPECT_EQ(taulunArvot(KoAstuote::gKortistonTietokanta, QStringLiteral("Asiakkaat"), QStringLiteral("Lisänimi")),
              (QStringList{QString(), QStringLiteral("toinen")}));
}

TEST_F(Duplicates, AFailureHalfWayDeletesNothing)
{
    asiakkaat({{"C", "1", ""}, {"C", "1", ""}, {"C", "1", ""}});
    // The hook is given a running count of removals. Three equal cards need two removals, so the
    // throw at two comes when work has already been done and must be undone.
    QmvAloitus::gTuplaPoistettu = [](int n) {
        if (n == 2)
            throw platform::VbError(3260, QStringLiteral("Lukittu"));
    };
    expectReport();
    QmvAloitus::PoistaTuplanimet();
    EXPECT_EQ(nimetJaNumerot().size(), 3);
}

TEST_F(Duplicates, RepeatedKeysOnTheClipboard)
{
    // K stands on cards one, three and five, and the clipboard gets it three times, the first
    // occurrence included. Ka only begins with K and is left out.
    asiakkaat({{"K", "1", ""}, {"L", "2", ""}, {"K", "3", ""}, {"Ka", "4", ""}, {"K", "5", ""}});
    hook::Scope scope;
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    QmvAloitus::TuplanumerotLeikepoydalle();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("K\nK\nK\n"));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Leikepöydällä on! "));

    // The second register has no repeated name. The clipboard must then be emptied, not left with
    // the K lines of the first.
    register_("asiakas", QStringLiteral("toinen.wak"), {QStringLiteral("Nimi")}, {{"A"}, {"B"}});
    KoRajaus::gAktiivinenRs = KoAstuote::gKortistonTietueet;
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    QmvAloitus::TuplanumerotLeikepoydalle();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

// A hundred thousand cards are read once, however many repeat.
TEST_F(Duplicates, AHundredThousandCardsAreReadOnce)
{
    asiakkaat({});
    {
        auto db = platform::dao::Database::open(KoAstuote::gKortistonTietokanta);
        QList<QVariantList> rivit;
        // The remainder makes the last 10000 rows repeat the names and numbers of the first 10000,
        // so 90000 cards are left after the removal.
        for (int i = 0; i < 100000; ++i)
            rivit << QVariantList{QStringLiteral("Nimi %1").arg(i % 90000), QString::number(i % 90000)};
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Asiakkaat (Nimi, Numero) VALUES (?, ?)"), rivit);
        db.CommitTrans();
    }
    KoAstuote::gKortistonTietueet.Requery();
    KoRajaus::gAktiivinenRs = KoAstuote::gKortistonTietueet;
    // What one walk over the rows reads, against what the removal reads.
    platform::dao::resetWorkCounters();
    {
        // The empty loop sets the measure: MoveNext() alone brings in each row, and the counter
        // then tells what one full walk costs.
        auto kulku = KoAstuote::gKortistonTietueet.database().OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat"));
        for (kulku.MoveFirst(); !kulku.Eof(); kulku.MoveNext()) {
        }
    }
    const qint64 yksiKulku = platform::dao::workCounters().rowsRead;
    platform::dao::resetWorkCounters();
    QmvAloitus::PoistaTuplanimet();
    // The limit is one and a half walks. With 100000 reads for a walk it would be 150000, which
    // leaves room for small extra reads but not for a second pass over the table.
    EXPECT_LT(platform::dao::workCounters().rowsRead, yksiKulku * 3 / 2);
    EXPECT_EQ(KoAstuote::gKortistonTietueet.RecordCount(), 90000);
}

}  // namespace
