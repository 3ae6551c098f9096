// The sales and stock counters that saved, corrected and deleted documents move, and their log rows.
#include "saving_fixture.h"

#include "platform/dao/Transactions.h"
#include "documents/counters/product_counters.h"
#include "documents/counters/stock_change_log.h"

#include <QFile>
#include <QSet>

namespace {

using namespace LsGlobaalit;
using namespace LsLaskunSyotto;
using platform::dao::Database;

// A test puts a document on the screen with dokumentti(), saves it through TallennaLasku(siirrot),
// and compares the four product counters and the change log with literal text. The numbers in that
// text have a decimal comma, so 89.28 is expected as "89,28".
class ProductCounters : public SavingFixture {
protected:
    // The base set-up comes first, because the customers and products are added to the registers
    // it provides. The tests start from customers 7 and 8 and products A1 and A2 with 10 in stock,
    // which is where the 10 in the expected counters comes from.
    void SetUp() override
    {
        SavingFixture::SetUp();
        siirrot = Tilasto::laskunSiirrot();
        asiakas(QStringLiteral("7"));
        asiakas(QStringLiteral("8"));
        for (const char *t : {"A1", "A2"})
            tuote(QString::fromLatin1(t), 10);
    }
    void TearDown() override
    {
        SavingFixture::TearDown();
    }

    // The stock is a QVariant, so a test can also store something that is not a number, as the
    // text "x" of B1. The sales and outgoing columns are left out of the insert, and the reader
    // below turns nulls into 0.
    void tuote(const QString &numero, QVariant varasto)
    {
        auto db = Database::open(tuotteet);
        db.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, [Varastossa kpl]) VALUES (?, ?, ?)"),
                   {numero, QStringLiteral("Tuote ") + numero, varasto});
    }

    // Myyty kpl / Myyty mk / Varastossa kpl / Menossa kpl.
    QString tuotteenLaskurit(const char *numero) const
    {
        // Joining the four counters in one text lets a single comparison show a move in the wrong
        // column as well as a wrong amount.
        const QVariantList v = sarake(tuotteet,
                                      QStringLiteral("SELECT Nz([Myyty kpl], 0) & '/' & Nz([Myyty mk], 0) & '/' & "
                                                     "Nz([Varastossa kpl], 0) & '/' & Nz([Menossa kpl], 0) FROM Tuotteet "
                                                     "WHERE Tuotenumero = ?"),
                                      {QString::fromLatin1(numero)});
        // A product without a row gives an empty string, which differs from a product whose
        // counters are zero, "0/0/10/0". The test with the unknown product EI relies on this.
        return v.isEmpty() ? QString() : v.first().toString();
    }

    QString loki() const { return company + QStringLiteral("vamuutos.log"); }

    // ID|Tuotenumero|Ennen|Muutos|Jälkeen|Numero|Päiväys|Työvaihe|Aliohjelma per row, in ID order.
    QStringList lokirivit() const
    {
        // A log file that does not exist counts as an empty log, so tests where no stock moves can
        // expect an empty list either way.
        if (!QFile::exists(loki()))
            return {};
        QStringList t;
        // Ohjelma follows the columns listed above as the tenth field. A null field joins as empty
        // text, so the separators stay in place and a field can be picked by its position.
        for (const QVariant &v :
             sarake(loki(), QStringLiteral("SELECT ID & '|' & Tuotenumero & '|' & Ennen & '|' & Muutos & '|' & "
                                           "[Jälkeen] & '|' & Numero & '|' & [Päiväys] & '|' & [Työvaihe] & '|' & "
                                           "Aliohjelma & '|' & Ohjelma FROM Varastonmuutokset ORDER BY ID")))
            t << v.toString();
        return t;
    }

    // A routine run as the deleting and order routines run it: in one write transaction with the
    // registers and the log attached.
    void tapahtumassa(const std::function<void(Database &)> &f)
    {
        // The files are attached before the transaction begins, so f works on the documents,
        // registers and log through one connection. The commit is reached only when f returns
        // normally; an exception from f skips it.
        auto db = Database::open(database);
        for (const QString &p : Tilasto::tilastonTiedostot())
            db.AttachFile(p);
        platform::dao::WriteTransaction tx(db);
        f(db);
        tx.commit();
    }
};

TEST_F(ProductCounters, InvoiceDiscountIsSpreadOverTheRowsWithAndWithoutVat)
{
    // Net 80.00 and 40.00, gross 99.20 and 49.60; a 10 % invoice discount gives the final sum 133.92.
    const struct {
        const char *tilatapa;
        const char *a1, *a2, *asiakas;
    } cases[] = {
        {nullptr, "2/89,28/8/0", "1/44,64/9/0", "3/133,92"},
        {"optNetto = True", "2/72/8/0", "1/36/9/0", "3/108"},
    };
    int n = 0;
    for (const auto &c : cases) {
        ++n;
        // The first case has to run without the settings file, and no case may see the setting of
        // another.
        QFile::remove(company + QStringLiteral("tilatapa.oma"));
        if (c.tilatapa)
            asetus("tilatapa.oma", c.tilatapa);
        // Each case has its own customer, 7 and then 8, so the customer counters need no reset
        // between the cases.
        const QString asno = QString::number(6 + n);
        dokumentti(QString::number(n), asno, {{"A1", 2, 99.2}, {"A2", 1, 49.6}});
        UserDataSummat(5, 1) = rahaTekstina(133.92);
        ASSERT_TRUE(TallennaLasku(siirrot));
        EXPECT_EQ(tuotteenLaskurit("A1"), QString::fromLatin1(c.a1)) << n;
        EXPECT_EQ(tuotteenLaskurit("A2"), QString::fromLatin1(c.a2)) << n;
        EXPECT_EQ(laskurit(asno), QVariantList{QString::fromLatin1(c.asiakas)}) << n;
        // Back to the starting counters for the next case.
        auto db = Database::open(tuotteet);
        // The log is not emptied here, which is why the rows of the second invoice go on from ID 3
        // in the expected list.
        db.Execute(QStringLiteral("UPDATE Tuotteet SET [Myyty kpl] = 0, [Myyty mk] = 0, [Varastossa kpl] = 10"));
    }
    // Each stock change logged; the first ID is 1.
    EXPECT_EQ(lokirivit(), (QStringList{
                               "1|A1|10|-2|8|L1|1.3.2025|lasku|KasvataTuotetilastoa|Velmor Laskutus",
                               "2|A2|10|-1|9|L1|1.3.2025|lasku|KasvataTuotetilastoa|Velmor Laskutus",
                               "3|A1|10|-2|8|L2|1.3.2025|lasku|KasvataTuotetilastoa|Velmor Laskutus",
                               "4|A2|10|-1|9|L2|1.3.2025|lasku|KasvataTuotetilastoa|Velmor Laskutus",
                           }));
}

TEST_F(ProductCounters, StockMovesOnlyForTheStockReducingKindAndNeverForTheOrderProgramsDocuments)
{
    // Delivery notes reduce stock: an invoice made from one moves the sales and releases the
    // outgoing quantity, not the stock.
    asetus("varavahe.oma", "optLaskusta = False\r\noptLahetteesta = True\r\noptTilauksesta = False");
    asetus("tilapoky.oma", "chkLahetePoisKysymatta = 0");
    dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 2, 124.0}});
    gLahetteenLaskuntunniste = QStringLiteral("40");
    // The answer has to be queued before the save, since the question comes up while the save is
    // running.
    hook::queueMsgBoxAnswer(platform::forms::vbNo);  // keep the delivery note
    ASSERT_TRUE(TallennaLasku(siirrot));
    // Against the starting 0/0/10/0, the sales rise by 2 and 124, the stock stays at 10, and the
    // outgoing quantity goes from 0 to -2. Nothing stops it from going below zero.
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("2/124/10/-2"));

    // The order program's marker: sales move, stock never. A row without a product number and an
    // unknown product move nothing.
    QFile::remove(company + QStringLiteral("varavahe.oma"));
    asetus("talltuot.oma", "chkTallenna = 0");
    dokumentti(QStringLiteral("2"), QStringLiteral("7"), {{"A2", 3, 124.0}, {nullptr, 1, 5.0}, {"EI", 1, 5.0}});
    UserDataOts4(2, 1) = Tilasto::kTilaustenkasittelysta;
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_EQ(tuotteenLaskurit("A2"), QStringLiteral("3/124/10/0"));
    // Empty text here means that the save did not add the unknown product to the register either.
    EXPECT_TRUE(tuotteenLaskurit("EI").isEmpty());
    // Both saves moved sales, yet the log has no rows: it records stock changes, not sales.
    EXPECT_TRUE(lokirivit().isEmpty());
}

// The second save first undoes the first one and then counts the invoice anew. The stock goes 10,
// 8, 10, 8 and leaves three log rows, while the product ends with one sale of 2 pieces and 124.
// Customer 7 returns to zero and customer 8 receives the sale.
TEST_F(ProductCounters, CorrectedInvoiceWithAChangedCustomerTakesTheOldOneOff)
{
    dokumentti(QStringLiteral("10"), QStringLiteral("7"), {{"A1", 2, 124.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    gAvattuKorjattavaksi = true;
    ruutu->asnoArvo = QStringLiteral("8");
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_EQ(laskurit(QStringLiteral("7")), QVariantList{QStringLiteral("0/0")});
    EXPECT_EQ(laskurit(QStringLiteral("8")), QVariantList{QStringLiteral("2/124")});
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("2/124/8/0"));
    EXPECT_EQ(lokirivit(), (QStringList{
                               "1|A1|10|-2|8|L10|1.3.2025|lasku|KasvataTuotetilastoa|Velmor Laskutus",
                               "2|A1|8|2|10|L10|1.3.2025|laskun korjaaminen|PienennaTuotetilastoa|Velmor Laskutus",
                               "3|A1|10|-2|8|L10|1.3.2025|lasku|KasvataTuotetilastoa|Velmor Laskutus",
                           }));
}

TEST_F(ProductCounters, DeletedInvoiceOfGrossZeroReturnsQuantitiesButNoMoney)
{
    dokumentti(QStringLiteral("5"), QStringLiteral("7"), {{"A1", 0.1, 124.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    // Taken before invoice 6 is made and saved, so that it names invoice 5, the one deleted below.
    const QString id = gAvattuLaskuntunniste;
    {
        auto db = Database::open(database);
        // Clears the gross of the stored rows after the sale was counted, so the deletion finds a
        // quantity of 0.1 but no money to take off the product.
        db.Execute(QStringLiteral("UPDATE Tuoterivit SET [brutto mk] = 0"));
    }
    // 0.1 + 0.2 gives 0.3 exactly.
    dokumentti(QStringLiteral("6"), QStringLiteral("7"), {{"A1", 0.2, 124.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_EQ(sarake(tuotteet, QStringLiteral("SELECT [Myyty kpl] FROM Tuotteet WHERE Tuotenumero = 'A1'")),
              QVariantList{0.3});

    tapahtumassa([&](Database &db) {
        Tilasto::PienennaTuotetilastoa2(db, id, QStringLiteral("lasku"));
        Tilasto::PienennaAsiakastilastoa2(db, id);
    });
    // Before the deletion the product stands at 0.3 pieces, 248 and a stock of 9.7. Taking off
    // invoice 5 moves 0.1 back from the sales to the stock and raises the outgoing quantity by
    // 0.1, while the 248 stays.
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0,2/248/9,8/0,1"));
    // The customer's money does fall, from 248 to 124, so it is not taken from the row gross that
    // was set to 0.
    EXPECT_EQ(laskurit(QStringLiteral("7")), QVariantList{QStringLiteral("0,2/124")});
    // The deletion logs the document's id after "L=lstunn=" instead of an invoice number, and
    // leaves the date empty, hence the two separators in a row.
    EXPECT_EQ(lokirivit().last(),
              QStringLiteral("3|A1|9,7|0,1|9,8|L=lstunn=") + id + QStringLiteral("||laskun poistaminen|PienennaTuotetilastoa2|Velmor Laskutus"));
}

// When several options are on, the order wins over the delivery note and the delivery note over
// the invoice. With no file, or with every option off, the answer is the invoice.
TEST_F(ProductCounters, StockReducingKindFromItsSettingsFile)
{
    const struct {
        const char *tiedosto;
        const char *laji;
    } cases[] = {
        {nullptr, "lasku"},
        {"optLaskusta = True\r\noptLahetteesta = True\r\noptTilauksesta = True", "tilaus"},
        {"optLaskusta = True\r\noptLahetteesta = True\r\noptTilauksesta = False", "lähete"},
        {"optLaskusta = False\r\noptLahetteesta = False\r\noptTilauksesta = False", "lasku"},
    };
    for (const auto &c : cases) {
        QFile::remove(company + QStringLiteral("varavahe.oma"));
        if (c.tiedosto)
            asetus("varavahe.oma", c.tiedosto);
        EXPECT_EQ(Tilasto::VarastoaVahentavaAsiakirja(), QString::fromUtf8(c.laji)) << c.laji;
    }
}

// The outgoing quantities and the orders and delivery notes taken off.
class OrderCounters : public ProductCounters {
protected:
    // Adds an order and a delivery note with the same id 55, the same number 300 and the same row
    // of 4 pieces of A1. What tells them apart in a test is the routine called, and in the log the
    // prefix of the number, T300 or Ä300.
    void SetUp() override
    {
        ProductCounters::SetUp();
        auto db = Database::open(database);
        for (const char *t : {"Tilaus", "Lahete"}) {
            db.Execute(QStringLiteral("CREATE TABLE %1otsikot (Laskuntunniste TEXT(255), Laskunnumero TEXT(255), "
                                      "Päivämäärä TEXT(255), Loppusumma DOUBLE, Lisätieto6 TEXT(255))")
                           .arg(QString::fromLatin1(t)));
            db.Execute(QStringLiteral("CREATE TABLE %1rivit (Laskuntunniste TEXT(255), Tuotenumero TEXT(255), "
                                      "Määrä DOUBLE, [brutto mk] DOUBLE, [netto mk] DOUBLE)")
                           .arg(QString::fromLatin1(t)));
            // The NULL is Lisätieto6, where a test can later put the order program's marker.
            // Without it the order counts as an ordinary one.
            db.Execute(QStringLiteral("INSERT INTO %1otsikot VALUES ('55', '300', '2.3.2025', 10, NULL)").arg(QString::fromLatin1(t)));
            db.Execute(QStringLiteral("INSERT INTO %1rivit VALUES ('55', 'A1', 4, 10, 8)").arg(QString::fromLatin1(t)));
        }
    }
    // Chooses the stock-reducing kind through the settings file. For any other value, such as
    // "lasku", the file stays removed, which gives the default, the invoice.
    void vahentava(const char *laji)
    {
        QFile::remove(company + QStringLiteral("varavahe.oma"));
        if (QByteArray(laji) == "tilaus")
            asetus("varavahe.oma", "optTilauksesta = True");
        else if (QByteArray(laji) == "lähete")
            asetus("varavahe.oma", "optLahetteesta = True");
    }
    // Resets the counters of the products but leaves the log alone, so tests that call this
    // compare the growth of the log instead of its whole content.
    void nollaa()
    {
        auto db = Database::open(tuotteet);
        db.Execute(QStringLiteral("UPDATE Tuotteet SET [Myyty kpl] = 0, [Myyty mk] = 0, [Varastossa kpl] = 10, [Menossa kpl] = 0"));
    }
};

// Two quantities are in play, and they differ so that the result shows which was used: the
// document on screen has 2 of A1, the stored order 55 has 4. Saving an order adds the 2 from the
// screen; making a document from the order releases the stored 4, giving 0 - 4 = -4.
TEST_F(OrderCounters, OutgoingQuantitiesFollowTheTable)
{
    const struct {
        const char *vahentava, *laji;
        bool tilauksesta, korjattava;
        const char *menossa;
    } cases[] = {
        {"lasku", "tilaus", false, false, "2"},                // the order on screen (2 of A1)
        {"lähete", "tilaus", false, false, "2"},
        {"tilaus", "tilaus", false, false, "0"},               // orders reduce stock: none kept
        {"lähete", "lähete tilauksesta", true, false, "-4"},   // the order's 4 released
        {"lasku", "lähete tilauksesta", true, false, "0"},     // kinds differ
        {"lasku", "lasku tilauksesta", true, false, "-4"},
        {"lasku", "lasku tilauksesta", false, false, "0"},     // not made from an order
        {"lasku", "lasku", false, true, "0"},                  // no stored rows under that id
        {"lasku", "lasku lähetteestä", true, false, "0"},      // excluded when invoices reduce stock
        {"tilaus", "lasku tilauksesta", true, false, "0"},
    };
    for (const auto &c : cases) {
        nollaa();
        vahentava(c.vahentava);
        dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 2, 124.0}}, QStringLiteral("tilaus"));
        // An empty id means the document was not made from an order. The two "lasku tilauksesta"
        // cases under "lasku" differ only in this, and give -4 and 0.
        gTilauksenLaskuntunniste = c.tilauksesta ? QStringLiteral("55") : QString();
        gAvattuKorjattavaksi = c.korjattava;
        tapahtumassa([&](Database &db) { Tilasto::KasvataTuotetilastoaMenossaKpl(db, QString::fromUtf8(c.laji), QStringLiteral("55")); });
        // The fixed "0/0/10/" checks that the routine leaves sales and stock alone, whatever the
        // case does to the outgoing quantity.
        EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/0/10/") + QString::fromLatin1(c.menossa))
            << c.vahentava << " " << c.laji;
    }
    EXPECT_TRUE(lokirivit().isEmpty());
}

// Taking off a stock-reducing document returns its 4 pieces, 10 + 4 = 14, and writes one log row.
// An order that did not reduce stock lowers the outgoing quantity to -4 instead, without a log
// row. A stock-reducing delivery note also raises the outgoing quantity by 4.
TEST_F(OrderCounters, OrdersAndDeliveryNotesTakenOff)
{
    const struct {
        const char *vahentava;
        bool tilaus;
        const char *merkki;
        const char *laskurit;
        const char *lokirivi;  // the last log row, or nothing new
    } cases[] = {
        // A stock-reducing order's save raised no outgoing quantity, so taking it off lowers none.
        {"tilaus", true, nullptr, "0/0/14/0", "A1|10|4|14|T300|2.3.2025|tilaus|PienennaTuotetilastoaTilaus"},
        {"lasku", true, nullptr, "0/0/10/-4", nullptr},
        {"tilaus", true, "Velmor Tilaustenkäsittelystä", "0/0/10/0", nullptr},
        {"lähete", false, nullptr, "0/0/14/4", "A1|10|4|14|Ä300|2.3.2025|lähete|PienennaTuotetilastoaLahete"},
        {"lasku", false, nullptr, "0/0/10/0", nullptr},
    };
    for (const auto &c : cases) {
        nollaa();
        vahentava(c.vahentava);
        {
            auto db = Database::open(database);
            // Written for each case, since the marker of an earlier case would otherwise remain in
            // the order; a null clears it.
            db.Execute(QStringLiteral("UPDATE Tilausotsikot SET Lisätieto6 = ?"), {c.merkki ? QVariant(QString::fromUtf8(c.merkki)) : QVariant()});
        }
        const int ennen = lokirivit().size();
        tapahtumassa([&](Database &db) {
            if (c.tilaus)
                Tilasto::PienennaTuotetilastoaTilaus(db, QStringLiteral("55"));
            else
                Tilasto::PienennaTuotetilastoaLahete(db, QStringLiteral("55"));
        });
        EXPECT_EQ(tuotteenLaskurit("A1"), QString::fromLatin1(c.laskurit)) << c.vahentava << c.tilaus;
        const QStringList rivit = lokirivit();
        if (c.lokirivi) {
            // An assertion that ends the test, because last() below must not be called on an empty
            // list.
            ASSERT_EQ(rivit.size(), ennen + 1);
            // Fields 1 to 8 run from the product number to the routine. The ID is cut off because
            // it depends on the earlier cases, and the program name because it is not compared
            // here.
            EXPECT_EQ(rivit.last().section(u'|', 1, 8), QString::fromUtf8(c.lokirivi));
        } else {
            EXPECT_EQ(rivit.size(), ennen);
        }
    }
    // An id that is not there moves nothing.
    nollaa();
    tapahtumassa([&](Database &db) { Tilasto::PienennaTuotetilastoaTilaus(db, QStringLiteral("999")); });
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/0/10/0"));
}

// A failed log append fails the whole save: the counters and the document stay as they were.
TEST_F(ProductCounters, AFailedLogAppendFailsTheSave)
{
    const QString polku = Varastonmuutosloki::vml_Polku();
    {
        auto db = Database::open(polku);
        // The log file stays in place without its table, so the save gets as far as the append
        // before it fails.
        db.Execute(QStringLiteral("DROP TABLE Varastonmuutokset"));
    }
    dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 2, 124.0}});
    // Taken after the table is dropped and the document filled in, so a difference afterwards can
    // come only from the failed save.
    const auto ennen = tiedostot();
    expectReport();
    EXPECT_FALSE(TallennaLasku(siirrot));
    takeFailures();
    EXPECT_EQ(tiedostot(), ennen);
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/0/10/0"));
}

// A product that several rows name, also in another letter case, moves as the rows one after
// another move it; a counter stored as text or missing counts from 0.
TEST_F(ProductCounters, RowsNamingOneProductMoveItRowAfterRow)
{
    // The text "x" is not a number, so the stock of B1 starts from 0 and its first row takes it to
    // -1.
    tuote(QStringLiteral("B1"), QStringLiteral("x"));
    // The stock of A1 goes 10, 8.9, 6.7, 6.4 and its sales reach 3.6 pieces and 60, with "a1"
    // counted as the same product. Each log row starts from the stock the previous row of that
    // product left, keeps the row's own spelling, and stands in the order of the invoice, so B1
    // comes between the rows of A1.
    dokumentti(QStringLiteral("1"), QStringLiteral("7"),
               {{"A1", 1.1, 10.0}, {"a1", 2.2, 20.0}, {"B1", 1, 5.0}, {"A1", 0.3, 30.0}, {"B1", 2, 5.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("3,6/60/6,4/0"));
    EXPECT_EQ(tuotteenLaskurit("B1"), QStringLiteral("3/10/-3/0"));
    EXPECT_EQ(lokirivit(), (QStringList{
                               "1|A1|10|-1,1|8,9|L1|1.3.2025|lasku|KasvataTuotetilastoa|Velmor Laskutus",
                               "2|a1|8,9|-2,2|6,7|L1|1.3.2025|lasku|KasvataTuotetilastoa|Velmor Laskutus",
                               "3|B1|0|-1|-1|L1|1.3.2025|lasku|KasvataTuotetilastoa|Velmor Laskutus",
                               "4|A1|6,7|-0,3|6,4|L1|1.3.2025|lasku|KasvataTuotetilastoa|Velmor Laskutus",
                               "5|B1|-1|-2|-3|L1|1.3.2025|lasku|KasvataTuotetilastoa|Velmor Laskutus",
                           }));
}

}  // namespace

namespace {

// Forks: runs in a process of its own.
class ProductCounterWorkstations : public ProductCounters {};

// Two workstations saving at once, two rows an invoice: no increment is lost and the log rows take
// the IDs from 1 on, each its own.
TEST_F(ProductCounterWorkstations, TwoWorkstationsLoseNoIncrementAndNoLogId)
{
    // Two processes with 200 invoices each make 400 invoices, and with two rows an invoice 800 log
    // rows.
    constexpr int perProcess = 200;
    asetus("vapaanum.oma", "chkEtsiLaskunnumero = 1");
    {
        auto db = Database::open(tuotteet);
        // A1 uses 2 * 400 = 800 of this and ends at 200; A2 uses 3 * 400 = 1200 and ends at -200,
        // so the stock also passes zero during the run.
        db.Execute(QStringLiteral("UPDATE Tuotteet SET [Varastossa kpl] = 1000"));
    }
    ASSERT_EQ(tallennaKahdeltaTyoasemalta(perProcess, {{"A1", 2, 12.4}, {"A2", 3, 6.2}}), "");
    // Expected here is "800/4960/200/0", as 12.4 * 400 = 4960. Formatting the money with no
    // decimals drops the rounding noise of the double product.
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("%1/%2/%3/0")
                                          .arg(2 * 2 * perProcess)
                                          .arg(QString::number(12.4 * 2 * perProcess, 'f', 0))
                                          .arg(1000 - 2 * 2 * perProcess));
    EXPECT_EQ(tuotteenLaskurit("A2"), QStringLiteral("%1/%2/%3/0")
                                          .arg(3 * 2 * perProcess)
                                          .arg(QString::number(6.2 * 2 * perProcess, 'f', 0))
                                          .arg(1000 - 3 * 2 * perProcess));
    const QVariantList idt = sarake(loki(), QStringLiteral("SELECT ID FROM Varastonmuutokset"));
    QSet<qint64> eri;
    for (const QVariant &v : idt)
        eri.insert(v.toLongLong());
    // The row count shows that no append was lost, and the equal number of different IDs that no
    // two rows share one.
    EXPECT_EQ(idt.size(), 2 * 2 * perProcess);
    EXPECT_EQ(eri.size(), 2 * 2 * perProcess);
    // With 800 different IDs, a smallest of 1 and a largest of 800 leave no room for a gap.
    EXPECT_EQ(sarake(loki(), QStringLiteral("SELECT Min(ID) & '-' & Max(ID) FROM Varastonmuutokset")).value(0).toString(),
              QStringLiteral("1-%1").arg(2 * 2 * perProcess));
}

}  // namespace
