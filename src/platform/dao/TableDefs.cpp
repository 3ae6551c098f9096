/*
 * Gives callers an object view of table definitions over the schema functions. A TableDef and its
 * Fields and Indexes share one TableDefData, and copies of a TableDef share it too. Without a
 * connection in it, appending only edits the definition in memory; with one, it runs DDL and reads
 * the changed part back. TableDefCollection::Append turns the first kind into the second, while
 * its lookups read the schema afresh on each call.
 */
#include "platform/dao/TableDefs.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/FieldTypes.h"
#include "platform/dao/Schema.h"

namespace platform::dao {

using detail::sameName;

namespace {

// Being noreturn, it lets the lookups end with this call instead of a return value.
[[noreturn]] void notFound(const QString &name)
{
    raise(err::ItemNotFound, errorText(err::ItemNotFound).arg(name));
}

// Called before the shared data is used. A definition not yet appended has no connection and
// passes without the open check.
const std::shared_ptr<detail::TableDefData> &valid(const std::shared_ptr<detail::TableDefData> &d)
{
    if (!d)
        raise(err::ObjectInvalid);
    if (d->conn)
        d->conn->ensureOpen();
    return d;
}

}  // namespace

Field::Field(QString n, DataType t, int s, long a) : name(std::move(n)), type(t), attributes(a)
{
    // A size of 0 or less means the default: Field("Nimi", dbText) gets 255, other types their
    // fixedSize.
    size = s > 0 ? s : (t == dbText ? 255 : fixedSize(t));
}

// ---- FieldDefs

int FieldDefs::Count() const
{
    return int(valid(d)->fields.size());
}

Field FieldDefs::operator[](int i) const
{
    const auto &data = valid(d);
    if (i < 0 || i >= int(data->fields.size()))
        notFound(QString::number(i));
    // The field is a copy; changing it does not touch the definition or the table.
    return data->fields[size_t(i)];
}

Field FieldDefs::operator[](const QString &name) const
{
    const QString wanted = detail::stripBrackets(name);
    for (const Field &f : valid(d)->fields)
        if (sameName(f.name, wanted))
            return f;
    notFound(name);
}

bool FieldDefs::Exists(const QString &name) const
{
    const QString wanted = detail::stripBrackets(name);
    for (const Field &f : valid(d)->fields)
        if (sameName(f.name, wanted))
            return true;
    return false;
}

QStringList FieldDefs::Names() const
{
    QStringList names;
    for (const Field &f : valid(d)->fields)
        names << f.name;
    return names;
}

// On an existing table addField does the duplicate check against the database itself, so the check
// below is for definitions in memory.
void FieldDefs::Append(const Field &field)
{
    const auto &data = valid(d);
    if (field.name.trimmed().isEmpty())
        raise(err::InvalidOperation);
    if (data->conn) {
        detail::addField(*data->conn, data->name, field);
        // All fields are read again, so that the new one shows the type, size, attributes and
        // position found in the schema.
        data->fields = detail::loadFields(*data->conn, data->name);
        return;
    }
    if (Exists(field.name))
        raise(err::FieldAlreadyExists, errorText(err::FieldAlreadyExists).arg(field.name));
    Field f = field;
    f.ordinalPosition = int(data->fields.size());
    // Attributes are worked out as loadFields does it, so a field reads the same before and after
    // the table is created. The counter mark given by the caller is carried over.
    f.attributes = fieldAttributes(f.type, f.isCounter(), true);
    data->fields.push_back(f);
}

// ---- IndexDefs

int IndexDefs::Count() const
{
    return int(valid(d)->indexes.size());
}

Index IndexDefs::operator[](int i) const
{
    const auto &data = valid(d);
    if (i < 0 || i >= int(data->indexes.size()))
        notFound(QString::number(i));
    return data->indexes[size_t(i)];
}

// Index names are compared as given: brackets around them are not removed, as they are for fields.
Index IndexDefs::operator[](const QString &name) const
{
    for (const Index &ix : valid(d)->indexes)
        if (sameName(ix.name, name))
            return ix;
    notFound(name);
}

bool IndexDefs::Exists(const QString &name) const
{
    for (const Index &ix : valid(d)->indexes)
        if (sameName(ix.name, name))
            return true;
    return false;
}

void IndexDefs::Append(const Index &index)
{
    const auto &data = valid(d);
    if (index.fields.isEmpty())
        raise(err::InvalidOperation);
    if (data->conn) {
        detail::addIndex(*data->conn, data->name, index);
        data->indexes = detail::loadIndexes(*data->conn, data->name);
        return;
    }
    Index ix = index;
    // The same name and uniqueness that loadIndexes reports for a primary key, so looking up
    // "PrimaryKey" works before the table exists too.
    if (ix.primary)
        ix.name = QStringLiteral("PrimaryKey"), ix.unique = true;
    data->indexes.push_back(ix);
}

// ---- TableDef

TableDef::TableDef() : TableDef(std::make_shared<detail::TableDefData>()) {}

TableDef::TableDef(const QString &name, TextCollation collation) : TableDef()
{
    d->name = detail::stripBrackets(name);
    d->collation = collation;
}

TableDef::TableDef(std::shared_ptr<detail::TableDefData> data)
{
    attach(std::move(data));
}

// The three pointers must be set together. If they parted, a field appended through Fields would
// be missing from the definition that is created.
void TableDef::attach(std::shared_ptr<detail::TableDefData> data)
{
    d = std::move(data);
    Fields.d = d;
    Indexes.d = d;
}

QString TableDef::Name() const
{
    return valid(d)->name;
}

// ---- TableDefCollection

namespace {

const detail::Connection &open(const std::shared_ptr<detail::Connection> &c)
{
    if (!c)
        raise(err::ObjectInvalid);
    c->ensureOpen();
    return *c;
}

}  // namespace

int TableDefCollection::Count() const
{
    return int(detail::tableNames(open(d)).size());
}

// Positions come from the current list of tables, so deleting a table moves the later ones down by
// one.
TableDef TableDefCollection::operator[](int i) const
{
    const QStringList names = detail::tableNames(open(d));
    if (i < 0 || i >= names.size())
        notFound(QString::number(i));
    return TableDef(detail::loadTableDef(d, names.at(i)));
}

TableDef TableDefCollection::operator[](const QString &name) const
{
    const QString stored = detail::storedTableName(open(d), name);
    if (stored.isEmpty())
        notFound(name);
    return TableDef(detail::loadTableDef(d, stored));
}

bool TableDefCollection::Exists(const QString &name) const
{
    return !detail::storedTableName(open(d), name).isEmpty();
}

QStringList TableDefCollection::Names() const
{
    return detail::tableNames(open(d));
}

// Takes only a definition without a connection, so the same one cannot be appended twice. The
// parameter is const, but the data it points to is replaced at the end: the caller's object and
// its copies then act on the real table, and a later Fields.Append runs ALTER TABLE.
void TableDefCollection::Append(const TableDef &def)
{
    open(d);
    if (!def.d || def.d->conn)
        raise(err::InvalidOperation);
    if (def.d->name.isEmpty() || def.d->fields.empty())
        raise(err::InvalidOperation,
              QStringLiteral("Taulukon määrityksestä puuttuu nimi tai kentät: '%1'.").arg(def.d->name));
    detail::createTable(*d, *def.d);
    // The definition now stands for the table in the database.
    *def.d = *detail::loadTableDef(d, detail::storedTableName(*d, def.d->name));
}

// The name is resolved first, so DROP TABLE gets the stored spelling and a missing table gives the
// DAO error instead of SQLite's.
void TableDefCollection::Delete(const QString &name)
{
    const QString stored = detail::storedTableName(open(d), name);
    if (stored.isEmpty())
        notFound(name);
    d->exec(QStringLiteral("DROP TABLE %1").arg(detail::quoteIdentifier(stored)));
}

namespace {

// The name without one enclosing pair of brackets; 3125 for a name that could leave its brackets.
QString plainName(const QString &name)
{
    // Spaces are not trimmed before the brackets are looked for: "[Nimi]" gives "Nimi", but "
    // [Nimi] " keeps its brackets and is refused below.
    QString n = name;
    if (n.size() >= 2 && n.startsWith(u'[') && n.endsWith(u']'))
        n = n.mid(1, n.size() - 2);
    bool bad = n.trimmed().isEmpty();
    // The line and paragraph separators U+2028 and U+2029 have Unicode categories of their own,
    // outside Other_Control, and so are tested by value.
    for (QChar ch : n)
        bad = bad || ch == u'[' || ch == u']' || ch.category() == QChar::Other_Control || ch == QChar(0x2028)
              || ch == QChar(0x2029);
    if (bad)
        raise(err::InvalidName, errorText(err::InvalidName).arg(name));
    return n;
}

QString bracketed(const QString &name)
{
    return u'[' + name + u']';
}

}  // namespace

// What is returned is the name found in the schema, not the text given. It equals a name that
// passed plainName except for case, so it holds no bracket that could end the quoting early.
QString TableDefCollection::splicedName(const QString &table) const
{
    const QString plain = plainName(table);
    const QString stored = detail::storedTableName(open(d), plain);
    if (stored.isEmpty())
        raise(err::NoSuchTable, errorText(err::NoSuchTable).arg(plain));
    return bracketed(stored);
}

QString TableDefCollection::splicedName(const QString &table, const QString &field) const
{
    // Both names are checked before the schema is read, so a malformed field name gives 3125 even
    // if the table does not exist.
    const QString plainTable = plainName(table);
    const QString plainField = plainName(field);
    const QString stored = detail::storedTableName(open(d), plainTable);
    if (stored.isEmpty())
        raise(err::NoSuchTable, errorText(err::NoSuchTable).arg(plainTable));
    for (const Field &f : detail::loadFields(*d, stored))
        if (sameName(f.name, plainField))
            return bracketed(f.name);
    notFound(plainField);
}

}  // namespace platform::dao
