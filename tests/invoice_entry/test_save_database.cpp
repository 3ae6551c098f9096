// The invoicing database of a period and the entry screen's row work database.
#include "company/company_fixture.h"

#include "foundation/globals.h"
#include "documents/saving/save_database.h"
#include "platform/dao/Database.h"

using platform::dao::Database;

namespace {

// Checks the structure of two databases as they are created: the invoicing database of a period
// and the work database behind the entry screen's rows. The tests create a file through the
// program's own functions, open it and compare its real field names, in order, with a list written
// here. The same functions are then tried on a path that is already taken: the invoicing database
// must refuse it, while the work database is emptied and used again.
QStringList fields(const Database &db, const QString &table)
{
    return db.TableDefs[table].Fields.Names();
}

// Turns a list written with bars into the form fields() returns, so one assertion compares names
// and order. The text is read as UTF-8 because of names such as Määrä.
QStringList split(const char *names)
{
    return QString::fromUtf8(names).split(QLatin1Char('|'));
}

class SaveDatabase : public CompanyFixture {
protected:
    // Gives the path without creating anything, so each test decides what is there before the
    // call.
    QString path() const { return company + QStringLiteral("kausi.qas"); }
};

TEST_F(SaveDatabase, NewDatabaseHoldsTheFourTablesWithTheirFieldsInOrder)
{
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(path()));
    Database db = Database::open(path());
    EXPECT_EQ(db.TableDefs.Names(), QStringList({"Laskuotsikot", "Tuoterivit", "ALV-erittely uusi", "Reskontra"}));

    // Neighbouring literals join into one string, so each piece but the last must end with a bar;
    // without it two names would melt into one.
    const struct {
        const char *table;
        const char *names;
    } cases[] = {
        {"Laskuotsikot",
         "Istunto|Laskuntunniste|Laskunnumero|Päivämäärä|Asiakasnumero|Laskutusnimi|Laskutuslisänimi|Laskutusosoite|"
         "Laskutuspaikka|Laskutuspuhelin|Toimitusasno|Toimitusnimi|Toimituslisänimi|Toimitusosoite|Toimituspaikka|"
         "Toimituspuhelin|Maksuehto|Eräpäivä|Viitenumero|Huomautusaika|Viivekorko|Viitteenne|Viitteemme|Toimitus|"
         "Ale %|Ale mk|Loppusumma|Lisätieto1|Lisätieto2|Lisätieto3|Lisätieto4|Lisätieto5|Lisätieto6"},
        {"Tuoterivit",
         "Istunto|Laskuntunniste|Laskunnumero|Päivämäärä|Asiakasnumero|Tuotenumero|Tuoteryhmä|Nimike|Määrä|Yksikkö|"
         "a-hinta|yhteensä mk|ale %|ale mk|netto mk|alv %|alv mk|brutto mk|kp-tili|Järjestys"},
        {"ALV-erittely uusi", "Laskuntunniste|Lsno|LsPvm|Asno|alvPros|Peruste|Vero|Verollinen"},
        {"Reskontra",
         "Istunto|Laskuntunniste|Reskontratunniste|Tila|Asiakasnumero|Suorituksen istunto|Laskunnumero|Viitenumero|"
         "Laskun pvm|Laskun tositenumero|Kassa-ale pvm|Kassa-mk|Eräpäivä|Laskutettu mk|Avoinna mk|"
         "Viimeisin suoritus numero|Viimeisin suorituspäivä|Viimeisin suoritus mk|Pankkitili|Suoritusta mk|"
         "Ylikorkoa mk|Korkotili|Kassa-alea mk|Kassa-ale tili|Suorituksen tositenumero|Monesko karhu|Karhupäivä|"
         "Trattapäivä|Protestoitu|Vapaa teksti|Asiakkaan nimi|Asiakkaan lisänimi|Asiakkaan osoite|Asiakkaan paikka|"
         "Asiakkaan puhelin|Korkolasku|Korkolaskutettu pvm|Korkolasku numero|Korkoprosentti"},
    };
    for (const auto &c : cases) {
        const QString table = QString::fromUtf8(c.table);
        EXPECT_EQ(fields(db, table), split(c.names)) << c.table;
        // The brackets are needed for "ALV-erittely uusi", whose hyphen and space would not pass
        // as a plain name.
        auto rs = db.OpenRecordset(QStringLiteral("[") + table + u']');
        EXPECT_EQ(rs.RecordCount(), 0) << c.table;
    }
    // The counts guard the lists above: a field dropped from both the program and the list would
    // still compare equal, but fails here.
    EXPECT_EQ(fields(db, QStringLiteral("Laskuotsikot")).size(), 33);
    EXPECT_EQ(fields(db, QStringLiteral("Tuoterivit")).size(), 20);
    EXPECT_EQ(fields(db, QStringLiteral("Reskontra")).size(), 39);

    // Texts are 255 long, amounts doubles.
    const auto otsikot = db.TableDefs[QStringLiteral("Laskuotsikot")];
    EXPECT_EQ(otsikot.Fields[QStringLiteral("Eräpäivä")].type, platform::dao::dbText);
    EXPECT_EQ(otsikot.Fields[QStringLiteral("Eräpäivä")].size, 255);
    EXPECT_EQ(otsikot.Fields[QStringLiteral("Loppusumma")].type, platform::dao::dbDouble);
    EXPECT_EQ(db.TableDefs[QStringLiteral("Tuoterivit")].Fields[QStringLiteral("Määrä")].type, platform::dao::dbDouble);
}

TEST_F(SaveDatabase, AnExistingFileIsReportedAndLeftAsItWas)
{
    // The content is no database, so any attempt to open, extend or recreate the file would show
    // in the byte comparison below.
    writeBytes(path(), "ei tietokanta");
    expectReport();
    EXPECT_FALSE(LsLaskunSyotto::LuoSaveTietokanta(path()));
    EXPECT_EQ(readBytes(path()), QByteArray("ei tietokanta"));
    EXPECT_TRUE(logText().contains(QStringLiteral("LuoSaveTietokanta")));
}

TEST_F(SaveDatabase, RowWorkDatabaseIsCreatedThenEmptied)
{
    LsLaskunSyotto::LuoTuoteriviApuTietokanta();
    const QString trividb = LsLaskunSyotto::tuoteriviApuTietokanta();
    ASSERT_TRUE(QFileInfo::exists(trividb));
    EXPECT_TRUE(trividb.endsWith(QStringLiteral("/trividb.tmp")));
    {
        // The block ends this connection before the second creation, which then does not meet a
        // file still held open here.
        Database db = Database::open(trividb);
        EXPECT_EQ(fields(db, QStringLiteral("Tuoterivit")),
                  split("Tuotenumero|Tuoteryhmä|Nimike|Määrä|Yksikkö|a-hinta|yhteensä mk|ale %|ale mk|netto mk|alv %|"
                        "alv mk|brutto mk|kp-tili|Järjestys"));
        // This row gives the final count its meaning: without it, zero rows would not show that
        // the second call emptied the table.
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike, Määrä) VALUES (?, ?)"), {QStringLiteral("Rivi"), 2.0});
    }
    LsLaskunSyotto::LuoTuoteriviApuTietokanta();
    Database db = Database::open(trividb);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Tuoterivit")).RecordCount(), 0);
}

}  // namespace
