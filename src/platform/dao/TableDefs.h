#pragma once
// Table definitions of a database: the tables in creation order, their fields in order with
// Jet type, size and counter attribute, and their indexes. Read from the database's schema;
// appending a field runs ALTER TABLE ADD COLUMN, appending a table runs CREATE TABLE.
//
//   if (!db.TableDefs.Exists("MsgId")) db.Execute("CREATE TABLE [MsgId] (MsgId LONG)");
//   auto t = db.TableDefs["Laskuotsikot"];
//   if (t.Fields.Count() == 27 && t.Fields[26].name == "Loppusumma") ...
//   t.Fields.Append(Field("eLaskuVaiSuoramaksu", dbText, 255));
#include "platform/dao/DaoTypes.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace platform::dao {

namespace detail {
struct Connection;
struct TableDefData;
}  // namespace detail

// A field of a table definition.
struct Field {
    QString name;
    DataType type = dbText;
    int size = 255;         // Text: maximum length; other types: bytes (Memo 0)
    long attributes = 0;    // dbAutoIncrField marks a counter; read back with dbFixedField/dbVariableField
                            // and dbUpdatableField as well (a counter reads 49)
    int ordinalPosition = 0;  // 0-based position, read back

    Field() = default;
    // Size 0 takes the type's own size (Text 255).
    Field(QString name, DataType type, int size = 0, long attributes = 0);
    bool isCounter() const { return attributes & dbAutoIncrField; }
};

// How the text fields of a table made by TableDefs.Append compare (a field appended to the table
// afterwards takes "FI").
enum class TextCollation {
    Finnish,  // the program's "FI" (case-insensitive, Å Ä Ö after Z): every table of the program
    Binary,   // SQLite's own, no collation named: for a file that another program reads with plain
              // SQLite, which knows no "FI"
};

struct Index {
    QString name;  // "PrimaryKey" for the primary key
    QStringList fields;
    bool primary = false;
    bool unique = false;
};

class FieldDefs {
public:
    int Count() const;
    Field operator[](int i) const;               // 3265 when out of range
    Field operator[](const QString &name) const; // by name ignoring case; 3265 when missing
    bool Exists(const QString &name) const;
    QStringList Names() const;
    // To a table not yet created: adds to the definition. To an existing table: ALTER TABLE ADD
    // COLUMN (a field always goes last).
    void Append(const Field &field);

private:
    friend class TableDef;
    std::shared_ptr<detail::TableDefData> d;
};

class IndexDefs {
public:
    int Count() const;
    Index operator[](int i) const;
    Index operator[](const QString &name) const;
    bool Exists(const QString &name) const;
    // To an existing table: CREATE [UNIQUE] INDEX (a primary key added later becomes a unique index
    // named "PrimaryKey").
    void Append(const Index &index);

private:
    friend class TableDef;
    std::shared_ptr<detail::TableDefData> d;
};

class TableDef {
public:
    TableDef();
    // A new definition, made with Database::TableDefs.Append; its text fields compare by `collation`.
    explicit TableDef(const QString &name, TextCollation collation = TextCollation::Finnish);
    QString Name() const;
    FieldDefs Fields;
    IndexDefs Indexes;

private:
    friend class TableDefCollection;
    explicit TableDef(std::shared_ptr<detail::TableDefData> data);
    void attach(std::shared_ptr<detail::TableDefData> data);
    std::shared_ptr<detail::TableDefData> d;
};

class TableDefCollection {
public:
    int Count() const;
    TableDef operator[](int i) const;
    TableDef operator[](const QString &name) const;  // ignoring case; 3265 when missing
    bool Exists(const QString &name) const;           // ignoring case
    QStringList Names() const;                       // in creation order
    void Append(const TableDef &def);                 // CREATE TABLE (3010 when it exists)
    void Delete(const QString &name);                 // DROP TABLE (3265 when missing)

    // A table or field name that must be spliced into SQL text (read from a file, chosen in a
    // dialog): the name as stored, in brackets ("[Asiakkaat]", "[Nimi]"), ready to splice. Refused
    // with 3125 when it holds "[", "]" or a control character (an enclosing pair of brackets is
    // allowed), 3078 when the database has no such table, 3265 when the table has no such field.
    // Values never go this way: bind them to "?".
    QString splicedName(const QString &table) const;
    QString splicedName(const QString &table, const QString &field) const;

private:
    friend class Database;
    std::shared_ptr<detail::Connection> d;
};

}  // namespace platform::dao
