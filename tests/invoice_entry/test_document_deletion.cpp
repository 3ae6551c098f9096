// Deleting one stored invoice or receipt: counters, log rows and tables in one transaction, the
// number file set back only for the newest number.
#include "saving_fixture.h"

#include "documents/stored/document_deletion.h"
#include "documents/saving/free_numbers.h"
#include "documents/counters/product_counters.h"

#include <QFile>

namespace {

using namespace LsGlobaalit;
using namespace LsLaskunSyotto;
using platform::dao::Database;

// The documents are saved through TallennaLasku, so the counters, log rows and number file that a
// deletion must undo were made by a real save. Customer 7 and product A1, with 10 in stock, exist
// before each test.
class DocumentDeletion : public SavingFixture {
protected:
    void SetUp() override
    {
        SavingFixture::SetUp();
        siirrot = Tilasto::laskunSiirrot();
        asiakas(QStringLiteral("7"));
        auto db = Database::open(tuotteet);
        db.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, [Varastossa kpl]) VALUES ('A1', 'Tuote', 10)"));
    }
    void TearDown() override
    {
        // The hook is shared by the whole process. It is cleared here so that a test which stops
        // half-way cannot make deletions fail in the next one.
        poistonKoeKoukku = {};
        SavingFixture::TearDown();
    }

    // Saves invoice `numero` for customer 7 with two of A1; its id.
    QString tallenna(const QString &numero)
    {
        dokumentti(numero, QStringLiteral("7"), {{"A1", 2, 124.0}});
        // Must be an EXPECT: the ASSERT macros return without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(TallennaLasku(siirrot)) << numero.toStdString();
        const QStringList t =
            tekstit(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE Laskunnumero = ?"), {numero});
        return t.isEmpty() ? QString() : t.first();
    }

    // The raw content of the file, so the expected values include the line end.
    QString numerotiedosto(const char *nimi) const
    {
        return QString::fromLatin1(readBytes(company + QString::fromLatin1(nimi)));
    }

    // Rows of the document in each of the four tables.
    QStringList rivimaarat(const QString &tunniste) const
    {
        // One count per table in the order of the list, so {"1", "1", "1", "1"} means a document
        // with one row in each.
        QStringList t;
        for (const char *taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely uusi", "Reskontra"})
            t << tekstit(QStringLiteral("SELECT Count(*) FROM [%1] WHERE Laskuntunniste = ?").arg(QString::fromUtf8(taulu)),
                         {tunniste});
        return t;
    }

    // Pieces sold, sales and stock of A1 as "6/372/4". Nz turns a counter that has never been
    // written into 0, because a null would not read as a number.
    QString tuotteenLaskurit() const
    {
        return sarake(tuotteet, QStringLiteral("SELECT Nz([Myyty kpl], 0) & '/' & Nz([Myyty mk], 0) & '/' & "
                                               "Nz([Varastossa kpl], 0) FROM Tuotteet WHERE Tuotenumero = 'A1'"))
            .value(0)
            .toString();
    }
};

TEST_F(DocumentDeletion, CountersLogAndAllFourTablesGoAndOnlyTheNewestNumberIsSetBack)
{
    const QString id1 = tallenna(QStringLiteral("1"));
    const QString id2 = tallenna(QStringLiteral("2"));
    const QString id3 = tallenna(QStringLiteral("3"));
    // The file holds the last number used, not the next one.
    ASSERT_EQ(numerotiedosto("lsno.oma"), QStringLiteral("3\r\n"));
    ASSERT_EQ(rivimaarat(id2), (QStringList{"1", "1", "1", "1"}));
    // Three invoices of two pieces at 124 each: 6 sold, 372 in sales, and 10 - 6 = 4 left in
    // stock.
    ASSERT_EQ(tuotteenLaskurit(), QStringLiteral("6/372/4"));

    // The newest: its rows and counters go, the file goes back by one, and the next document gets
    // the number again.
    PoistaTallennettuAsiakirja(id3, QStringLiteral("3"));
    EXPECT_EQ(rivimaarat(id3), (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(rivimaarat(id2), (QStringList{"1", "1", "1", "1"}));
    // One invoice less: 6 - 2 = 4 sold, 372 - 124 = 248, and the stock rises from 4 to 6.
    EXPECT_EQ(tuotteenLaskurit(), QStringLiteral("4/248/6"));
    EXPECT_EQ(laskurit(QStringLiteral("7")), QVariantList{QStringLiteral("4/248")});
    // The newest log row comes first. The deletion adds a row with the change 2, for the pieces
    // returned to stock, and names the document by its id instead of its number.
    EXPECT_EQ(sarake(company + QStringLiteral("vamuutos.log"),
                     QStringLiteral("SELECT Numero & '|' & Muutos & '|' & [Työvaihe] FROM Varastonmuutokset ORDER BY ID DESC"))
                  .value(0)
                  .toString(),
              QStringLiteral("L=lstunn=") + id3 + QStringLiteral("|2|laskun poistaminen"));
    EXPECT_EQ(numerotiedosto("lsno.oma"), QStringLiteral("2\r\n"));
    tallenna(QStringLiteral("3"));
    EXPECT_EQ(numerotiedosto("lsno.oma"), QStringLiteral("3\r\n"));

    // An older invoice: the number file stays.
    PoistaTallennettuAsiakirja(id2, QStringLiteral("2"));
    EXPECT_EQ(rivimaarat(id2), (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(rivimaarat(id1), (QStringList{"1", "1", "1", "1"}));
    EXPECT_EQ(numerotiedosto("lsno.oma"), QStringLiteral("3\r\n"));
}

TEST_F(DocumentDeletion, NumberFileGoesBelowTheFirstFreeNumber)
{
    // A receipt: 57K gives 56K.
    tallennetut({QStringLiteral("57K")});
    // Receipts have a number file of their own, kuino.oma, and the K stays on the number when it
    // is set back.
    asetus("kuino.oma", "57K");
    const QString kuitti = tekstit(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot")).value(0);
    PoistaTallennettuAsiakirja(kuitti, QStringLiteral("57K"));
    EXPECT_EQ(numerotiedosto("kuino.oma"), QStringLiteral("56K\r\n"));

    // Another save holds a reservation for the deleted number: the file stays one below the next
    // free number, which is the deleted one's successor.
    const QString id = tallenna(QStringLiteral("8"));
    {
        // The reservation lasts until the end of the block, so it is in force while the invoice is
        // deleted. Number 8 then still counts as taken, the next free one is 9 and the file stays
        // at 8. Without the reservation it would go to 7.
        Tallennusmerkki varaus(QStringLiteral("8"));
        PoistaTallennettuAsiakirja(id, QStringLiteral("8"));
    }
    EXPECT_EQ(numerotiedosto("lsno.oma"), QStringLiteral("8\r\n"));
    EXPECT_TRUE(tekstit(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Laskunnumero = '8'")).isEmpty());
}

TEST_F(DocumentDeletion, AFailureAtAnyStepLeavesEveryFileAsItWas)
{
    const QString id = tallenna(QStringLiteral("5"));
    // Taken after the save, so it is the state that each failed deletion below has to return to.
    const auto ennen = tiedostot();
    // Makes sure that the stock log, a file apart from the invoices, is part of the comparison.
    ASSERT_TRUE(ennen.contains(QStringLiteral("vamuutos.log")));
    // The names the deletion passes to the hook, from the counters through the four tables to the
    // confirmation, so even a failure at the last step must undo all the earlier ones.
    for (const char *vaihe :
         {"tuotetilasto", "asiakastilasto", "Laskuotsikot", "Tuoterivit", "ALV-erittely uusi", "Reskontra", "vahvistus"}) {
        poistonKoeKoukku = [vaihe](const QString &v) {
            if (v == QString::fromUtf8(vaihe))
                throw platform::VbError(61, QStringLiteral("Levy täynnä"));
        };
        try {
            PoistaTallennettuAsiakirja(id, QStringLiteral("5"));
            // Without this, a step name that the deletion never reports would pass unnoticed, as
            // nothing would be thrown.
            ADD_FAILURE() << "no failure at " << vaihe;
        } catch (const platform::VbError &e) {
            // Number 61 identifies the error thrown by the hook, so a different failure on the way
            // does not count.
            EXPECT_EQ(e.number(), 61) << vaihe;
        }
        EXPECT_EQ(tiedostot(), ennen) << vaihe;
    }
    poistonKoeKoukku = {};
    // After seven failed attempts the same document can still be deleted completely, and the
    // number file goes from 5 to 4.
    PoistaTallennettuAsiakirja(id, QStringLiteral("5"));
    EXPECT_EQ(rivimaarat(id), (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(numerotiedosto("lsno.oma"), QStringLiteral("4\r\n"));
}

}  // namespace
