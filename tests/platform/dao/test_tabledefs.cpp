// Table definitions: what the schema upgrades read back (field counts, order, the last field's
// name, types and sizes), appending fields and tables, indexes.
#include "test_database_support.h"

#include "platform/dao/DaoErrors.h"
#include "platform/dao/WorkCounters.h"

#include <sqlite3.h>

using namespace platform::dao;

TEST_F(DaoTest, JetDdlReadsBackNamesOrderTypesAndSizes)
{
    auto db = Database::create(path("aikleima.oma"), QString::fromLatin1(dbLangNordic));
    db.Execute(QStringLiteral("CREATE TABLE [Aikaleima] (Ohjelma TEXT(255),Yritys TEXT(255),Hakemisto TEXT(255),"
                              "Tekijä TEXT(255),Alkoi DATETIME,Päättyi DATETIME)"));
    db.Execute(QStringLiteral("CREATE TABLE [Tyypit] (Teksti TEXT (50), [brutto mk] DOUBLE, Muistio MEMO, Yksi SINGLE, "
                              "Pitka LONG, Lyhyt SHORT, Tavu BYTE, Onko BIT, Pvm DATETIME, Raha CURRENCY, "
                              "Laskuri COUNTER)"));

    // The look-up ignores case, but Name() gives the spelling the table was created with.
    const auto aika = db.TableDefs["aikaleima"];
    EXPECT_EQ(aika.Name(), QStringLiteral("Aikaleima"));
    EXPECT_EQ(aika.Fields.Names(), (QStringList{"Ohjelma", "Yritys", "Hakemisto", "Tekijä", "Alkoi", "Päättyi"}));
    EXPECT_EQ(aika.Fields[aika.Fields.Count() - 1].name, QStringLiteral("Päättyi"));

    // One row for each column of Tyypit, in the order of the CREATE TABLE. Sizes are in characters
    // for text and in bytes for the fixed types, and 0 for a memo. The counter reads back as a
    // dbLong whose attributes are 49 = 1 + 16 + 32: fixed, auto-increment and updatable.
    struct Expect {
        const char *name;
        DataType type;
        int size;
        long attributes;
    } expected[] = {
        {"Teksti", dbText, 50, dbVariableField | dbUpdatableField},
        {"brutto mk", dbDouble, 8, dbFixedField | dbUpdatableField},
        {"Muistio", dbMemo, 0, dbVariableField | dbUpdatableField},
        {"Yksi", dbSingle, 4, dbFixedField | dbUpdatableField},
        {"Pitka", dbLong, 4, dbFixedField | dbUpdatableField},
        {"Lyhyt", dbInteger, 2, dbFixedField | dbUpdatableField},
        {"Tavu", dbByte, 1, dbFixedField | dbUpdatableField},
        {"Onko", dbBoolean, 1, dbFixedField | dbUpdatableField},
        {"Pvm", dbDate, 8, dbFixedField | dbUpdatableField},
        {"Raha", dbCurrency, 8, dbFixedField | dbUpdatableField},
        {"Laskuri", dbLong, 4, 49},
    };
    const auto tyypit = db.TableDefs["Tyypit"];
    // Stops the test on a mismatch, because the loop uses the field's number as an index into
    // expected and would run past its end if there were more fields.
    ASSERT_EQ(tyypit.Fields.Count(), int(std::size(expected)));
    for (int i = 0; i < tyypit.Fields.Count(); ++i) {
        const Field f = tyypit.Fields[i];
        SCOPED_TRACE(f.name.toStdString());
        EXPECT_EQ(f.name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(f.type, expected[i].type);
        EXPECT_EQ(f.size, expected[i].size);
        EXPECT_EQ(f.attributes, expected[i].attributes);
        EXPECT_EQ(f.ordinalPosition, i);
    }
}

// By SQLite's affinity rules a column declared MEMO is numeric, so a plain table would store
// '0401234567' as 401234567 and lose the leading zero. The text has to survive both ways of
// writing: a statement with bound values and a recordset's AddNew.
TEST_F(DaoTest, MemoAndTextKeepTextThatLooksLikeANumber)
{
    auto db = Database::create(path("muistio.wak"));
    db.Execute(QStringLiteral("CREATE TABLE [M] (Muistio MEMO, Teksti TEXT(20))"));
    db.Execute(QStringLiteral("INSERT INTO M (Muistio, Teksti) VALUES (?, ?)"), {"0401234567", "1.50"});
    auto rs = db.OpenRecordset(QStringLiteral("M"));
    rs.AddNew();
    rs.Fields["Muistio"] = "00120";
    rs.Update();
    // The first row is the one the statement inserted; MoveLast below goes to the one added
    // through the recordset.
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields["Muistio"].Value(), QVariant(QStringLiteral("0401234567")));
    EXPECT_EQ(rs.Fields["Teksti"].Value(), QVariant(QStringLiteral("1.50")));
    rs.MoveLast();
    EXPECT_EQ(rs.Fields["Muistio"].Value(), QVariant(QStringLiteral("00120")));
}

TEST_F(DaoTest, TablesListInCreationOrderAndAreFoundIgnoringCase)
{
    auto db = Database::create(path("laskut.qas"));
    // The names need their brackets, since one holds a hyphen and a space. They are not in
    // alphabetical order either, so a sorted list would fail the check on Names().
    for (const char *t : {"Laskuotsikot", "Tuoterivit", "ALV-erittely uusi", "Reskontra"})
        db.Execute(QStringLiteral("CREATE TABLE [%1] (Laskuntunniste TEXT(255))").arg(QString::fromUtf8(t)));
    EXPECT_EQ(db.TableDefs.Names(), (QStringList{"Laskuotsikot", "Tuoterivit", "ALV-erittely uusi", "Reskontra"}));
    EXPECT_EQ(db.TableDefs.Count(), 4);
    EXPECT_EQ(db.TableDefs[2].Name(), QStringLiteral("ALV-erittely uusi"));
    EXPECT_TRUE(db.TableDefs.Exists(QStringLiteral("alv-ERITTELY UUSI")));
    EXPECT_TRUE(db.TableDefs.Exists(QStringLiteral("[reskontra]")));
    // The whole name has to match: the beginning of "ALV-erittely uusi" finds nothing, and
    // indexing by it raises an error instead of giving an empty definition.
    EXPECT_FALSE(db.TableDefs.Exists(QStringLiteral("ALV-erittely")));
    EXPECT_VB_ERROR(db.TableDefs[QStringLiteral("ALV-erittely")], err::ItemNotFound);
    // Deleting from the middle closes the gap and leaves the others in their order.
    db.TableDefs.Delete(QStringLiteral("tuoterivit"));
    EXPECT_EQ(db.TableDefs.Names(), (QStringList{"Laskuotsikot", "ALV-erittely uusi", "Reskontra"}));
}

TEST_F(DaoTest, AppendedFieldGoesLastAndOldRowsHoldNull)
{
    auto db = customers();
    // Opened before the field is appended, to show below that an open recordset keeps its three
    // fields until it is queried again.
    auto open = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    auto t = db.TableDefs["Asiakkaat"];
    t.Fields.Append(Field(QStringLiteral("eLaskuVaiSuoramaksu"), dbText, 255));
    // The definition already in hand counts the new field, and so does one looked up afresh on the
    // next line.
    EXPECT_EQ(t.Fields.Count(), 4);
    EXPECT_EQ(db.TableDefs["ASIAKKAAT"].Fields[3].name, QStringLiteral("eLaskuVaiSuoramaksu"));
    EXPECT_EQ(db.TableDefs["Asiakkaat"].Fields[3].size, 255);
    // Field names clash ignoring case, so NIMI is refused beside the existing Nimi.
    EXPECT_VB_ERROR(t.Fields.Append(Field(QStringLiteral("NIMI"), dbText, 10)), err::FieldAlreadyExists);

    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    EXPECT_EQ(rs.Fields.Count(), 4);
    EXPECT_TRUE(rs.Fields["eLaskuVaiSuoramaksu"].isNull());
    EXPECT_EQ(open.Fields.Count(), 3);  // a recordset opened before sees the new field after Requery
    open.Requery();
    EXPECT_EQ(open.Fields.Count(), 4);
}

// A table opened again under the same schema is not described again; a field another connection
// appended is seen by the next open.
TEST_F(DaoTest, ATableIsDescribedOncePerSchemaVersion)
{
    auto db = customers();
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Asiakkaat")).Fields.Count(), 3);
    // Taken after the first open, which may prepare statements to describe the table. The
    // difference below then counts what the second open alone prepared, which must be nothing.
    const qint64 before = workCounters().statementsPrepared;
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Asiakkaat")).Fields.Count(), 3);
    EXPECT_EQ(workCounters().statementsPrepared - before, 0);

    // A second connection to the same file changes the schema, so the first one cannot learn of
    // the new field from its own calls and has to notice that its description is out of date.
    auto toinen = Database::open(path(QStringLiteral("asiakas.wak")));
    toinen.TableDefs[QStringLiteral("Asiakkaat")].Fields.Append(Field(QStringLiteral("Lisätieto"), dbText, 255));
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    ASSERT_EQ(rs.Fields.Count(), 4);
    EXPECT_EQ(rs.Fields[3].Name(), QStringLiteral("Lisätieto"));
}

TEST_F(DaoTest, TableDefinitionsMakeTablesWithCountersAndKeys)
{
    auto db = Database::create(path("laskurit.oma"));
    // The definition is built in memory; the table exists in the database once TableDefs.Append
    // has taken it.
    TableDef def(QStringLiteral("Rivit"));
    def.Fields.Append(Field(QStringLiteral("Id"), dbLong, 0, dbAutoIncrField));
    def.Fields.Append(Field(QStringLiteral("Koodi"), dbText, 10));
    def.Fields.Append(Field(QStringLiteral("Hinta"), dbCurrency));
    def.Indexes.Append(Index{QStringLiteral("Koodit"), {QStringLiteral("Koodi")}, false, true});
    db.TableDefs.Append(def);
    EXPECT_VB_ERROR(db.TableDefs.Append(TableDef(QStringLiteral("rivit"))), err::InvalidOperation);
    // A table can have one counter, and Id already is it. The refusal comes from the field list
    // itself, before any table is touched.
    EXPECT_VB_ERROR(def.Fields.Append(Field(QStringLiteral("Toinen"), dbLong, 0, dbAutoIncrField)),
                    err::InvalidOperation);

    const auto t = db.TableDefs["Rivit"];
    EXPECT_EQ(t.Fields.Names(), (QStringList{"Id", "Koodi", "Hinta"}));
    EXPECT_TRUE(t.Fields["Id"].isCounter());
    EXPECT_EQ(t.Fields["Id"].attributes, 49);
    EXPECT_EQ(t.Fields["Koodi"].size, 10);
    EXPECT_EQ(t.Fields["Hinta"].type, dbCurrency);
    // No such index was appended above: the counter field brings its own primary key.
    EXPECT_EQ(t.Indexes[QStringLiteral("PrimaryKey")].fields, QStringList{QStringLiteral("Id")});
    EXPECT_TRUE(t.Indexes[QStringLiteral("koodit")].unique);

    // Counters are filled by statements and by AddNew alike, with the next number.
    db.Execute(QStringLiteral("INSERT INTO Rivit (Koodi, Hinta) VALUES ('A', 1.5)"));
    auto rs = db.OpenRecordset(QStringLiteral("Rivit"));
    rs.AddNew();
    rs.Fields["Koodi"] = "B";
    rs.Update();
    // Moves to the row just added before its number is read. The statement's row took 1, so this
    // one has 2.
    rs.setBookmark(rs.LastModified());
    EXPECT_EQ(rs.Fields["Id"].Value().toInt(), 2);
    EXPECT_EQ(rs.Fields["Id"].Attributes(), 49);
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields["Id"].Value().toInt(), 1);
    // Edit itself is allowed; it is the assignment to the counter that raises the error.
    EXPECT_VB_ERROR(rs.Edit(); rs.Fields["Id"] = 7, err::FieldNotUpdatable);

    // A unique index refuses a duplicate (text ignoring case), from a statement and from a recordset.
    EXPECT_VB_ERROR(db.Execute(QStringLiteral("INSERT INTO Rivit (Koodi) VALUES ('a')")), err::DuplicateKey);
    rs.AddNew();
    rs.Fields["Koodi"] = "A";
    EXPECT_VB_ERROR(rs.Update(), err::DuplicateKey);
    EXPECT_EQ(rs.editMode(), dbEditAdd);  // the values can be corrected and saved again
    // Replaces the refused value in the same pending row, so Update is called again without a new
    // AddNew.
    rs.Fields["Koodi"] = "C";
    rs.Update();
    // The rows are A, B and C; neither refused duplicate left one behind.
    EXPECT_EQ(rs.RecordCount(), 3);

    // B and C were saved without a price, yet the unique index can be made, because SQLite does
    // not count Nulls as equal to each other.
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX Hinnat ON Rivit (Hinta)"));
    EXPECT_TRUE(db.TableDefs["Rivit"].Indexes[QStringLiteral("hinnat")].unique);
}

// A table made for another program's plain SQLite names no collation of ours; the program's own
// tables keep "FI", which plain SQLite cannot compare by.
TEST_F(DaoTest, ABinaryTableComparesInPlainSqlite)
{
    const QString file = path("siirto.qbp");
    {
        auto db = Database::create(file);
        // Both tables get the same fields and rows and differ in collation alone, so a different
        // answer from plain SQLite below comes from that.
        for (const auto collation : {TextCollation::Finnish, TextCollation::Binary}) {
            TableDef def(collation == TextCollation::Binary ? QStringLiteral("Ulos") : QStringLiteral("Oma"), collation);
            def.Fields.Append(Field(QStringLiteral("Tili"), dbText, 8));
            def.Fields.Append(Field(QStringLiteral("Summa"), dbDouble));
            db.TableDefs.Append(def);
            db.ExecuteEach(QStringLiteral("INSERT INTO [") + def.Name() + QStringLiteral("] VALUES (?, ?)"),
                           {{"1500", 2.0}, {"1500", 3.0}});
        }
        EXPECT_EQ(db.TableDefs["Ulos"].Fields["Tili"].size, 8);
        // Our own connection still compares the text as the program does (ignoring case).
        EXPECT_EQ(db.ReadRows(QStringLiteral("SELECT Count(*) FROM Ulos WHERE Tili = '1500'")).value(0).value(0), 2);
    }
    // Opened through the SQLite library directly, after the block above has let go of its
    // Database, so the program's own collation is not registered on this connection.
    sqlite3 *plain = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &plain, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Gives the first column of the first row as text, or SQLite's error message if the statement
    // cannot be prepared or gives no row. A test can thus expect either from one call.
    const auto prepares = [plain](const char *sql) {
        sqlite3_stmt *st = nullptr;
        const bool ok = sqlite3_prepare_v2(plain, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW;
        // The text is copied into a QString before the finalize, which frees the memory it points
        // to. After a failed prepare st is still null, and finalizing null does nothing.
        const QString answer = ok ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))
                                  : QString::fromUtf8(sqlite3_errmsg(plain));
        sqlite3_finalize(st);
        return answer;
    };
    EXPECT_EQ(prepares("SELECT sql FROM sqlite_master WHERE name = 'Ulos'"),
              QStringLiteral("CREATE TABLE \"Ulos\" (\"Tili\" TEXT(8), \"Summa\" DOUBLE)"));
    EXPECT_EQ(prepares("SELECT Count(*) FROM Ulos WHERE Tili = '1500'"), QStringLiteral("2"));
    // Grouping has to compare the text values too. Both rows share the account 1500, so there is
    // one group with 2.0 + 3.0.
    EXPECT_EQ(prepares("SELECT Sum(Summa) FROM Ulos GROUP BY Tili"), QStringLiteral("5.0"));
    EXPECT_EQ(prepares("SELECT Count(*) FROM Oma WHERE Tili = '1500'"),
              QStringLiteral("no such collation sequence: FI"));
    sqlite3_close(plain);
}

TEST_F(DaoTest, SplicedNamesAreCheckedFirst)
{
    auto db = customers();
    EXPECT_EQ(db.TableDefs.splicedName(QStringLiteral("asiakkaat")), QStringLiteral("[Asiakkaat]"));
    EXPECT_EQ(db.TableDefs.splicedName(QStringLiteral("[Asiakkaat]")), QStringLiteral("[Asiakkaat]"));
    // With a field given, the answer is the field's name alone, in its stored spelling; the table
    // says where to look it up.
    EXPECT_EQ(db.TableDefs.splicedName(QStringLiteral("Asiakkaat"), QStringLiteral("SALDO")), QStringLiteral("[Saldo]"));
    // Names that are refused, with the error for each. A malformed name gives InvalidName; a
    // well-formed one that does not exist gives NoSuchTable for a table and ItemNotFound for a
    // field. A null field means that the table's name is checked alone.
    const struct {
        const char *table;
        const char *field;
        int error;
    } refused[] = {
        {"Asiakkaat] ; DROP TABLE [Asiakkaat", nullptr, err::InvalidName},
        {"Asiakkaat]", nullptr, err::InvalidName},
        {"Asia\nkkaat", nullptr, err::InvalidName},
        {"", nullptr, err::InvalidName},
        {"Puuttuva", nullptr, err::NoSuchTable},
        {"Asiakkaat", "Nimi] FROM Asiakkaat; --", err::InvalidName},
        {"Asiakkaat", "Nimi\t", err::InvalidName},
        {"Asiakkaat", "Puuttuva", err::ItemNotFound},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.table);
        if (r.field)
            EXPECT_VB_ERROR(db.TableDefs.splicedName(QString::fromUtf8(r.table), QString::fromUtf8(r.field)), r.error);
        else
            EXPECT_VB_ERROR(db.TableDefs.splicedName(QString::fromUtf8(r.table)), r.error);
    }
    // The table is still there with its four rows, so nothing in the refused names was run as SQL.
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Asiakkaat")).RecordCount(), 4);
}
