// The order and delivery-note tables of an invoicing database.
#include "company/company_fixture.h"

#include "documents/saving/save_database.h"
#include "orders/order_tables.h"
#include "platform/dao/Database.h"

using platform::dao::Database;

namespace {

// Every test gets a company folder where SetUp has already created kausi.qas, the database the
// creators then add order or delivery-note tables to. The tests read the result back through a
// database handle of their own, so they check what is in the file and not only what the creators
// return.
class OrderTables : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // database that was not created.
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(path()));
    }
    QString path() const { return company + QStringLiteral("kausi.qas"); }
};

const QStringList kOtsikot = QString::fromUtf8(
    "Istunto|Laskuntunniste|Vaihe|Laskunnumero|Päivämäärä|Asiakasnumero|Laskutusnimi|Laskutuslisänimi|Laskutusosoite|"
    "Laskutuspaikka|Laskutuspuhelin|Toimitusasno|Toimitusnimi|Toimituslisänimi|Toimitusosoite|Toimituspaikka|"
    "Toimituspuhelin|Maksuehto|Eräpäivä|Viitenumero|Huomautusaika|Viivekorko|Viitteenne|Viitteemme|Toimitus|Ale %|"
    "Ale mk|Loppusumma|Lisätieto1|Lisätieto2|Lisätieto3|Lisätieto4|Lisätieto5|Lisätieto6")
                                 .split(u'|');
// The order matters, since whole lists are compared. The delivery-note rows are expected to have
// these same fields plus three more.
const QStringList kTilausrivit = QString::fromUtf8(
    "Istunto|Laskuntunniste|Laskunnumero|Päivämäärä|Asiakasnumero|Tuotenumero|Tuoteryhmä|Nimike|Määrä|Yksikkö|"
    "a-hinta|yhteensä mk|ale %|ale mk|netto mk|alv %|alv mk|brutto mk|kp-tili|Järjestys")
                                     .split(u'|');

TEST_F(OrderTables, EachCreatorMakesItsPairWithTheFieldsInOrder)
{
    ASSERT_TRUE(Tilaus::LuoTilaustaulut(path()));
    {
        // The block ends this handle's life before the delivery-note creator changes the same
        // file.
        Database db = Database::open(path());
        EXPECT_TRUE(db.TableDefs.Exists(QStringLiteral("Tilausotsikot")));
        EXPECT_FALSE(db.TableDefs.Exists(QStringLiteral("Laheteotsikot")));
        EXPECT_EQ(db.TableDefs[QStringLiteral("Tilausotsikot")].Fields.Names(), kOtsikot);
        EXPECT_EQ(db.TableDefs[QStringLiteral("Tilausrivit")].Fields.Names(), kTilausrivit);
    }
    // Without a path the open invoicing database is used.
    QmvAloitus::gLaskutustietokanta = path();
    ASSERT_TRUE(Lahete::LuoLahetetaulut());
    Database db = Database::open(path());
    EXPECT_EQ(db.TableDefs[QStringLiteral("Laheteotsikot")].Fields.Names(), kOtsikot);
    QStringList laheterivit = kTilausrivit;
    // Each insert at 9 pushes the earlier ones on, so they go in backwards: the result is Määrä,
    // Tilattu, Toimitettu, Jälkitoimitus, Yksikkö.
    laheterivit.insert(9, QStringLiteral("Jälkitoimitus"));
    laheterivit.insert(9, QStringLiteral("Toimitettu"));
    laheterivit.insert(9, QStringLiteral("Tilattu"));
    const auto rivit = db.TableDefs[QStringLiteral("Laheterivit")];
    EXPECT_EQ(rivit.Fields.Names(), laheterivit);
    EXPECT_EQ(rivit.Fields[QStringLiteral("Tilattu")].type, platform::dao::dbDouble);
    EXPECT_EQ(rivit.Fields[QStringLiteral("Järjestys")].type, platform::dao::dbText);
    // A collective run finds a note's header and rows by its id.
    for (const char *t : {"Laheteotsikot", "Laheterivit"})
        EXPECT_TRUE(db.TableDefs[QString::fromUtf8(t)].Indexes.Exists(QStringLiteral("Laskuntunniste"))) << t;
    EXPECT_FALSE(LsLaskunSyotto::HakuindeksitPuuttuvat(db));
}

TEST_F(OrderTables, AFailingHeaderStatementIsReportedAndTheRowsAreNotMade)
{
    {
        Database db = Database::open(path());
        // Taking the header table's name in advance makes the creator's own CREATE TABLE for it
        // fail.
        db.Execute(QStringLiteral("CREATE TABLE Tilausotsikot (Istunto TEXT (255))"));
    }
    expectReport();
    EXPECT_FALSE(Tilaus::LuoTilaustaulut(path()));
    Database db = Database::open(path());
    // The missing rows table shows that the creator stopped at the failed header.
    EXPECT_FALSE(db.TableDefs.Exists(QStringLiteral("Tilausrivit")));
    EXPECT_TRUE(logText().contains(QStringLiteral("LuoTilaustaulut")));
}

}  // namespace
