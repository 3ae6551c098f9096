#include "platform/dao/Schema.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/FieldTypes.h"

namespace platform::dao::detail {

// Outer spaces go first, then one enclosing pair: " [Nimi] " gives "Nimi". A bracket on one side
// alone stays part of the name.
QString stripBrackets(const QString &name)
{
    QString n = name.trimmed();
    if (n.size() >= 2 && n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']')))
        n = n.mid(1, n.size() - 2);
    return n;
}

bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// The underscore is escaped because LIKE takes a bare one as any character, which would also hide
// a table called "sqliteX". Ordering by rowid keeps the tables in the order of their schema rows,
// on which access by number relies.
QStringList tableNames(const Connection &c, const QString &schema)
{
    Statement st(c, QStringLiteral("SELECT name FROM %1.sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                                   "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")
                        .arg(quoteIdentifier(schema)));
    QStringList names;
    while (st.step())
        names << st.value(0).toString();
    return names;
}

// Qt's comparison folds Å, Ä and Ö as well, whereas SQLite folds only ASCII letters in names.
// Callers therefore put the returned spelling into their SQL, not the one they were asked for.
QString storedTableName(const Connection &c, const QString &name, const QString &schema)
{
    const QString wanted = stripBrackets(name);
    for (const QString &n : tableNames(c, schema))
        if (sameName(n, wanted))
            return n;
    return {};
}

namespace {

// table_info does not report AUTOINCREMENT, so the stored CREATE TABLE text is searched for it.
// The name is compared exactly here and must be the stored one.
bool hasAutoincrement(const Connection &c, const QString &table, const QString &schema)
{
    const QString sql = scalar(c, QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'table' AND name = ?")
                                      .arg(quoteIdentifier(schema)),
                               {table})
                            .toString();
    return sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
}

}  // namespace

std::vector<Field> loadFields(const Connection &c, const QString &table, const QString &schema)
{
    // Both names go in through one arg call, so a "%2" within a name is not taken for a mark.
    Statement st(c, QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteIdentifier(schema), quoteIdentifier(table)));
    struct Raw {
        QString name, type;
        int pk;
    };
    std::vector<Raw> raw;
    int pkCount = 0;
    while (st.step()) {
        // Columns 1, 2 and 5 of table_info are the name, the declared type and the 1-based place
        // in the primary key, 0 for a column outside it.
        raw.push_back({st.value(1).toString(), st.value(2).toString(), st.value(5).toInt()});
        if (raw.back().pk > 0)
            ++pkCount;
    }
    std::vector<Field> fields;
    // The rows are collected first because whether a column is the counter depends on the number
    // of key columns in the whole table.
    for (const Raw &r : raw) {
        JetFieldType jt = jetFieldType(r.type);
        // INTEGER PRIMARY KEY AUTOINCREMENT is SQLite's own counter.
        if (!jt.counter && r.pk > 0 && pkCount == 1 && r.type.compare(u"INTEGER", Qt::CaseInsensitive) == 0
            && hasAutoincrement(c, table, schema))
            jt = {dbLong, 4, true};
        Field f(r.name, jt.type, jt.size);
        // The constructor replaces a size of 0 with the type's default; this puts back the size
        // read from the declaration.
        f.size = jt.size;
        f.attributes = fieldAttributes(jt.type, jt.counter, true);
        f.ordinalPosition = int(fields.size());
        fields.push_back(f);
    }
    return fields;
}

// Gives the indexes in creation order, the rowid key first if there is one. Names are given as
// callers know them: "Asiakkaat.Nimi" on table Asiakkaat comes back as "Nimi".
std::vector<Index> loadIndexes(const Connection &c, const QString &table)
{
    std::vector<Index> indexes;
    // An INTEGER PRIMARY KEY column is the rowid itself and has no index of its own.
    {
        Statement st(c, QStringLiteral("PRAGMA main.table_info(%1)").arg(quoteIdentifier(table)));
        QStringList pk;
        QString pkType;
        while (st.step())
            if (st.value(5).toInt() > 0) {
                pk << st.value(1).toString();
                pkType = st.value(2).toString();
            }
        // index_list says nothing of such a key, so an entry is made up for it. With several key
        // columns SQLite builds a real index, which the list below supplies.
        if (pk.size() == 1 && pkType.compare(u"INTEGER", Qt::CaseInsensitive) == 0)
            indexes.push_back({QStringLiteral("PrimaryKey"), pk, true, true});
    }
    Statement list(c, QStringLiteral("PRAGMA main.index_list(%1)").arg(quoteIdentifier(table)));
    struct Raw {
        QString name, origin;
        bool unique;
    };
    std::vector<Raw> raw;
    while (list.step())
        raw.push_back({list.value(1).toString(), list.value(3).toString(), list.value(2).toInt() != 0});
    // index_list gives the newest first.
    for (auto it = raw.rbegin(); it != raw.rend(); ++it) {
        Index ix;
        ix.unique = it->unique;
        ix.primary = it->origin == u"pk";
        ix.name = it->name;
        const QString prefix = table + QLatin1Char('.');
        if (ix.name.startsWith(prefix, Qt::CaseInsensitive))
            ix.name = ix.name.mid(prefix.size());
        // A key added after the table was created is an ordinary unique index to SQLite, whose
        // origin is not "pk". Its name alone marks it as primary.
        if (sameName(ix.name, QStringLiteral("PrimaryKey")))
            ix.primary = true;
        // The index SQLite makes for a PRIMARY KEY clause has a generated name; callers look it up
        // as "PrimaryKey".
        if (ix.primary)
            ix.name = QStringLiteral("PrimaryKey");
        // index_info needs the name as SQLite holds it, not the shortened ix.name.
        Statement info(c, QStringLiteral("PRAGMA main.index_info(%1)").arg(quoteIdentifier(it->name)));
        while (info.step())
            ix.fields << info.value(2).toString();
        indexes.push_back(ix);
    }
    return indexes;
}

// The result is a picture of the schema at this moment. Whoever changes the table through it must
// load the fields or indexes again, as the Append methods do.
std::shared_ptr<TableDefData> loadTableDef(const std::shared_ptr<Connection> &c, const QString &storedName)
{
    auto d = std::make_shared<TableDefData>();
    d->conn = c;
    d->name = storedName;
    d->fields = loadFields(*c, storedName);
    d->indexes = loadIndexes(*c, storedName);
    return d;
}

QString columnDefinition(const Field &f, TextCollation collation)
{
    // SQLite numbers rows itself only through INTEGER PRIMARY KEY: that is a counter.
    if (f.isCounter())
        return quoteIdentifier(f.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    QString sql = quoteIdentifier(f.name) + QLatin1Char(' ') + declaredType(f.type, f.size, false);
    if (isTextType(f.type) && collation == TextCollation::Finnish)
        sql += QStringLiteral(" COLLATE %1").arg(QLatin1String(textCollation));
    return sql;
}

// The primary key has to go into CREATE TABLE itself, while the other indexes are made afterwards,
// once the table exists. A definition may hold one counter at most, since each counter column
// brings its own PRIMARY KEY clause and SQLite accepts one per table.
void createTable(Connection &c, const TableDefData &def)
{
    if (!storedTableName(c, def.name).isEmpty())
        raise(err::TableAlreadyExists, errorText(err::TableAlreadyExists).arg(def.name));
    QStringList parts;
    QString counter;
    for (const Field &f : def.fields) {
        if (f.isCounter()) {
            if (!counter.isEmpty())
                raise(err::InvalidOperation, QStringLiteral("Taulukossa voi olla vain yksi laskurikenttä."));
            counter = f.name;
        }
        parts << columnDefinition(f, def.collation);
    }
    for (const Index &ix : def.indexes) {
        if (!ix.primary)
            continue;
        if (ix.fields.size() == 1 && sameName(ix.fields.first(), counter))
            continue;  // the counter is the key already
        QStringList cols;
        for (const QString &col : ix.fields)
            cols << quoteIdentifier(col);
        // With a counter as the rowid key, another primary key is kept as a unique constraint.
        parts << QStringLiteral("%1 (%2)").arg(counter.isEmpty() ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE"),
                                              cols.join(QStringLiteral(", ")));
    }
    c.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(def.name), parts.join(QStringLiteral(", "))));
    for (const Index &ix : def.indexes)
        if (!ix.primary)
            addIndex(c, def.name, ix);
}

// A counter is refused because ALTER TABLE in SQLite cannot add a PRIMARY KEY column. The new
// column takes the default collation of columnDefinition, whatever the table was created with.
void addField(Connection &c, const QString &table, const Field &f)
{
    if (f.isCounter())
        raise(err::InvalidOperation, QStringLiteral("Laskurikenttää ei voi lisätä olemassa olevaan taulukkoon."));
    for (const Field &existing : loadFields(c, table))
        if (sameName(existing.name, f.name))
            raise(err::FieldAlreadyExists, errorText(err::FieldAlreadyExists).arg(f.name));
    c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteIdentifier(table), columnDefinition(f)));
}

void addIndex(Connection &c, const QString &table, const Index &index)
{
    QStringList cols;
    for (const QString &col : index.fields)
        cols << quoteIdentifier(col);
    // The dot is part of a single quoted identifier, not a schema separator. The prefix lets two
    // tables each have an index called "Nimi".
    const QString name = table + QLatin1Char('.') + (index.primary ? QStringLiteral("PrimaryKey") : index.name);
    c.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
               .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(), quoteIdentifier(name),
                    quoteIdentifier(table), cols.join(QStringLiteral(", "))));
}

}  // namespace platform::dao::detail
