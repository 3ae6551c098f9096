#include "platform/dao/Recordset.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/FieldTypes.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/RecordsetData.h"
#include "platform/dao/Schema.h"
#include "platform/dao/Values.h"

#include <QHash>
#include <QRegularExpression>
#include <QtEndian>
#include <atomic>

namespace platform::dao {

using detail::Column;
using detail::Connection;
using detail::quoteIdentifier;
using detail::RecordsetData;
using detail::Row;
using detail::RowSet;
using detail::Statement;

namespace detail {

namespace {

std::atomic<quint32> nextRowSetId{1};

constexpr const char *rowidAlias = "velmor rowid";

bool isWordChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == QLatin1Char('_');
}

// True when the SELECT reads rows one to one from its table: no DISTINCT, grouping, aggregate or
// compound query at the top level (parentheses and quoted text are skipped).
bool selectsPlainRows(const QString &sql)
{
    static const QStringList keywords = {QStringLiteral("DISTINCT"), QStringLiteral("GROUP"), QStringLiteral("HAVING"),
                                         QStringLiteral("UNION"), QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
                                         QStringLiteral("OVER"), QStringLiteral("WINDOW")};
    static const QStringList aggregates = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"),
                                           QStringLiteral("MIN"), QStringLiteral("MAX"), QStringLiteral("TOTAL"),
                                           QStringLiteral("GROUP_CONCAT"), QStringLiteral("FIRST"), QStringLiteral("LAST"),
                                           QStringLiteral("STDEV"), QStringLiteral("STDEVP"), QStringLiteral("VAR"),
                                           QStringLiteral("VARP")};
    int depth = 0;
    for (int i = 0; i < sql.size();) {
        const QChar ch = sql.at(i);
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('[')) {
            const QChar close = ch == QLatin1Char('[') ? QLatin1Char(']') : ch;
            int j = i + 1;
            while (j < sql.size() && sql.at(j) != close)
                ++j;
            i = j + 1;
            continue;
        }
        if (ch == QLatin1Char('(')) {
            ++depth, ++i;
            continue;
        }
        if (ch == QLatin1Char(')')) {
            --depth, ++i;
            continue;
        }
        if (isWordChar(ch)) {
            int j = i;
            while (j < sql.size() && isWordChar(sql.at(j)))
                ++j;
            if (depth == 0) {
                const QString word = sql.mid(i, j - i).toUpper();
                if (keywords.contains(word))
                    return false;
                int k = j;
                while (k < sql.size() && sql.at(k).isSpace())
                    ++k;
                if (k < sql.size() && sql.at(k) == QLatin1Char('(') && aggregates.contains(word))
                    return false;
            }
            i = j;
            continue;
        }
        ++i;
    }
    return true;
}

// Field definitions of the tables that columns come from, read once per fill.
class FieldLookup {
public:
    explicit FieldLookup(const Connection &c) : m_conn(c) {}
    const Field *find(const QString &schema, const QString &table, const QString &column)
    {
        const QString key = schema + QLatin1Char('\x1f') + table;
        auto it = m_tables.find(key);
        if (it == m_tables.end())
            it = m_tables.insert(key, loadFields(m_conn, table, schema.isEmpty() ? QStringLiteral("main") : schema));
        for (const Field &f : *it)
            if (sameName(f.name, column))
                return &f;
        return nullptr;
    }

private:
    const Connection &m_conn;
    QHash<QString, std::vector<Field>> m_tables;
};

// The columns of the statement's result, with the field definitions of their tables.
void describeColumns(RecordsetData &d, const Statement &st)
{
    const int first = d.keyed ? 1 : 0;
    const int n = st.columnCount() - first;
    d.columns.clear();
    FieldLookup lookup(*d.conn);
    for (int i = 0; i < n; ++i) {
        Column col;
        col.name = st.columnName(first + i);
        const QString table = st.originTable(first + i);
        const Field *def = table.isEmpty() ? nullptr
                                           : lookup.find(st.originDatabase(first + i), table, st.originColumn(first + i));
        if (def) {
            col.type = def->type, col.size = def->size, col.counter = def->isCounter();
            col.sourceTable = table;
            if (d.updatable && st.originDatabase(first + i) == u"main" && sameName(table, d.baseTable))
                col.baseColumn = st.originColumn(first + i);
        } else {
            col.size = -1;  // a computed value: typed from its values below
        }
        d.columns.push_back(col);
    }
}

// Reads the rows of d.sql; sets up the columns the first time.
void readRows(RecordsetData &d)
{
    Connection &c = *d.conn;
    AttachedFiles files(c, d.attachPaths);
    Statement st(c, files.sql(d.sql));
    st.bindAll(d.params);
    // The first step prepares the statement again if the table changed since it was cached.
    bool more = st.step();
    const int first = d.keyed ? 1 : 0;
    const int n = st.columnCount() - first;
    // Described at the first read, and again when the table has changed since (a field appended).
    const bool describe = d.columns.size() != size_t(n);
    if (describe)
        describeColumns(d, st);
    auto set = std::make_shared<RowSet>();
    set->id = nextRowSetId++;
    for (; more; more = st.step()) {
        Row row;
        if (d.keyed)
            row.rowid = st.value(0).toLongLong();
        row.values.reserve(n);
        for (int i = 0; i < n; ++i)
            row.values << st.value(first + i);
        set->rows.push_back(std::move(row));
    }
    if (describe) {
        for (int i = 0; i < n; ++i) {
            Column &col = d.columns[size_t(i)];
            if (col.size != -1)
                continue;
            col.type = dbText;
            for (const Row &r : set->rows)
                if (r.values.at(i).isValid()) {
                    col.type = typeOfStoredValue(r.values.at(i));
                    break;
                }
            col.size = col.type == dbText ? 255 : fixedSize(col.type);
        }
    }
    for (Row &r : set->rows)
        for (int i = 0; i < n; ++i)
            r.values[i] = fieldValue(r.values.at(i), d.columns[size_t(i)].type);
    set->live = int(set->rows.size());
    d.set = std::move(set);
}

void positionFirst(RecordsetData &d)
{
    d.editMode = dbEditNone;
    d.buffer.clear();
    d.changed.clear();
    d.lastModified = -1;
    d.noMatch = false;
    d.pos = -1;
    for (int i = 0; i < int(d.set->rows.size()); ++i)
        if (!d.set->rows[size_t(i)].deleted) {
            d.pos = i;
            break;
        }
    d.bof = d.eof = d.pos < 0;
}

QString tableQuery(const RecordsetData &d)
{
    QString sql = QStringLiteral("SELECT rowid AS %1, * FROM %2").arg(quoteIdentifier(QLatin1String(rowidAlias)),
                                                                   quoteIdentifier(d.baseTable));
    if (!d.indexTerms.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + d.indexTerms.join(QStringLiteral(", "));
    return sql;
}

bool looksLikeQuery(const QString &text)
{
    static const QRegularExpression query(QStringLiteral(R"(^\s*(\(|SELECT\b|TRANSFORM\b|PARAMETERS\b|WITH\b))"),
                                          QRegularExpression::CaseInsensitiveOption);
    return query.match(text).hasMatch();
}

}  // namespace

void fill(RecordsetData &d)
{
    d.conn->ensureOpen();
    readRows(d);
    d.loaded = true;
    positionFirst(d);
}

void describe(RecordsetData &d)
{
    d.conn->ensureOpen();
    Statement st(*d.conn, d.sql, true);
    describeColumns(d, st);
    d.set = std::make_shared<RowSet>();
    d.set->id = nextRowSetId++;
    d.loaded = false;
}

std::shared_ptr<RecordsetData> openRecordset(const std::shared_ptr<Connection> &conn, const QString &sqlOrTable,
                                             RecordsetType type, const QVariantList &params)
{
    conn->ensureOpen();
    auto d = std::make_shared<RecordsetData>();
    d->conn = conn;
    d->type = type;
    d->source = sqlOrTable;
    d->params = params;
    if (type != dbOpenTable && type != dbOpenDynaset && type != dbOpenSnapshot)
        raise(err::InvalidOperation);

    const QString table = storedTableName(*conn, sqlOrTable);
    if (!table.isEmpty()) {
        d->baseTable = table;
        d->keyed = true;
        d->updatable = type != dbOpenSnapshot && conn->mode != OpenMode::ReadOnly;
        d->sql = tableQuery(*d);
        describe(*d);  // the rows are read when first needed
        return d;
    }
    if (!looksLikeQuery(sqlOrTable))
        raise(err::NoSuchTable, errorText(err::NoSuchTable).arg(stripBrackets(sqlOrTable)));
    if (type == dbOpenTable)
        raise(err::InvalidOperation);

    jet::Translated t = conn->translated(sqlOrTable);
    if (!t.returnsRows)
        raise(err::InvalidOperation);
    if (t.completion == jet::Translated::Completion::Crosstab) {
        // The pivot values make the columns: read them now, bound after the caller's values.
        AttachedFiles files(*conn, t.attachPaths);
        jet::resolve(conn->db, t, params);
        d->params = params + t.extraParameters;
    }
    d->attachPaths = t.attachPaths;
    d->sql = t.sql;

    // A dynaset over one table reads each row's rowid too, so that Edit/Update can write it back.
    static const QRegularExpression selectHead(QStringLiteral(R"(^\s*SELECT\s+(?!DISTINCT\b|ALL\b))"),
                                               QRegularExpression::CaseInsensitiveOption);
    const auto head = selectHead.match(t.sql);
    if (type == dbOpenDynaset && conn->mode != OpenMode::ReadOnly && t.attachPaths.isEmpty() && head.hasMatch()
        && selectsPlainRows(t.sql)) {
        const QString keyedSql = t.sql.left(head.capturedEnd()) + QStringLiteral("rowid AS %1, ")
                                     .arg(quoteIdentifier(QLatin1String(rowidAlias)))
                                 + t.sql.mid(head.capturedEnd());
        try {
            Statement probe(*conn, keyedSql, true);
            const QString base = probe.originTable(0);
            bool oneTable = !base.isEmpty() && probe.originDatabase(0) == u"main";
            for (int i = 1; oneTable && i < probe.columnCount(); ++i) {
                const QString origin = probe.originTable(i);
                if (!origin.isEmpty() && (origin != base || probe.originDatabase(i) != u"main"))
                    oneTable = false;
            }
            if (oneTable) {
                d->sql = keyedSql;
                d->keyed = true;
                d->updatable = true;
                d->baseTable = base;
            }
        } catch (const VbError &) {
            // Not a query over one table (a join, a subquery): read-only.
        }
    }
    fill(*d);
    return d;
}

}  // namespace detail

// ---- helpers

namespace {

// The recordset with its columns (its rows may not be read yet).
RecordsetData &validColumns(const std::shared_ptr<RecordsetData> &d)
{
    if (!d || d->closed)
        raise(err::ObjectInvalid);
    d->conn->ensureOpen();
    return *d;
}

// The recordset with its rows read.
RecordsetData &valid(const std::shared_ptr<RecordsetData> &d)
{
    RecordsetData &rd = validColumns(d);
    if (!rd.loaded) {
        const EditMode mode = rd.editMode;
        const QVariantList buffer = rd.buffer;
        const std::vector<bool> changed = rd.changed;
        detail::fill(rd);
        rd.editMode = mode, rd.buffer = buffer, rd.changed = changed;  // an AddNew in progress stays
    }
    return rd;
}

const Row &currentRow(const RecordsetData &d)
{
    if (d.pos < 0 || d.bof || d.eof || d.pos >= int(d.set->rows.size()))
        raise(err::NoCurrentRecord);
    const Row &row = d.set->rows[size_t(d.pos)];
    if (row.deleted)
        raise(err::RecordDeleted);
    return row;
}

void cancelEdit(RecordsetData &d)
{
    d.editMode = dbEditNone;
    d.buffer.clear();
    d.changed.clear();
    d.original.clear();
}

int firstLive(const RecordsetData &d)
{
    for (int i = 0; i < int(d.set->rows.size()); ++i)
        if (!d.set->rows[size_t(i)].deleted)
            return i;
    return -1;
}

int lastLive(const RecordsetData &d)
{
    for (int i = int(d.set->rows.size()) - 1; i >= 0; --i)
        if (!d.set->rows[size_t(i)].deleted)
            return i;
    return -1;
}

void goTo(RecordsetData &d, int index)
{
    d.pos = index;
    d.bof = d.eof = false;
}

// Reads one row of the base table again by rowid, in the recordset's columns; raw gets the stored
// values as they are (Null for a column that is not the base table's).
bool rereadRow(RecordsetData &d, Row &row, QVariantList *raw = nullptr)
{
    QStringList cols;
    for (const Column &c : d.columns)
        cols << (c.baseColumn.isEmpty() ? QStringLiteral("NULL") : quoteIdentifier(c.baseColumn));
    Statement st(*d.conn, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                              .arg(cols.join(QStringLiteral(", ")), quoteIdentifier(d.baseTable)));
    st.bind(1, row.rowid);
    if (!st.step())
        return false;
    if (raw)
        raw->clear();
    for (int i = 0; i < int(d.columns.size()); ++i) {
        const QVariant stored = st.value(i);
        if (raw)
            *raw << stored;
        if (!d.columns[size_t(i)].baseColumn.isEmpty())
            row.values[i] = detail::fieldValue(stored, d.columns[size_t(i)].type);
    }
    return true;
}

int columnIndex(const RecordsetData &d, const QString &name)
{
    const QString wanted = detail::stripBrackets(name);
    for (int i = 0; i < int(d.columns.size()); ++i)
        if (detail::sameName(d.columns[size_t(i)].name, wanted))
            return i;
    // "Table.Field" (or "[Table].[Field]"), as a join names fields that two tables share.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QString table = detail::stripBrackets(name.left(dot));
        const QString field = detail::stripBrackets(name.mid(dot + 1));
        for (int i = 0; i < int(d.columns.size()); ++i)
            if (detail::sameName(d.columns[size_t(i)].name, field)
                && detail::sameName(d.columns[size_t(i)].sourceTable, table))
                return i;
    }
    return -1;
}

QByteArray makeBookmark(const RecordsetData &d, int index)
{
    QByteArray b(8, '\0');
    qToBigEndian<quint32>(d.set->id, b.data());
    qToBigEndian<quint32>(quint32(index), b.data() + 4);
    return b;
}

}  // namespace

// Update: adding needs the columns only; an edit has read the rows already.
static RecordsetData &rd0(const std::shared_ptr<RecordsetData> &d)
{
    RecordsetData &rd = validColumns(d);
    return rd.editMode == dbEditAdd ? rd : valid(d);
}

// ---- FieldRef

QVariant FieldRef::Value() const
{
    RecordsetData &rd = validColumns(d);
    const Column &col = rd.columns[size_t(m_index)];
    if (rd.editMode != dbEditNone)
        return detail::fieldValue(rd.buffer.at(m_index), col.type);
    return currentRow(valid(d)).values.at(m_index);
}

void FieldRef::setValue(const QVariant &value)
{
    RecordsetData &rd = validColumns(d);
    if (rd.editMode == dbEditNone)
        raise(err::UpdateWithoutEdit);
    const Column &col = rd.columns[size_t(m_index)];
    if (col.baseColumn.isEmpty() || (col.counter && rd.editMode == dbEditInProgress))
        raise(err::FieldNotUpdatable, errorText(err::FieldNotUpdatable).arg(col.name));
    rd.buffer[m_index] = detail::assignedValue(value, col.type, col.size, col.name);
    rd.changed[size_t(m_index)] = true;
}

QString FieldRef::Name() const
{
    return validColumns(d).columns[size_t(m_index)].name;
}

DataType FieldRef::Type() const
{
    return validColumns(d).columns[size_t(m_index)].type;
}

int FieldRef::Size() const
{
    return validColumns(d).columns[size_t(m_index)].size;
}

long FieldRef::Attributes() const
{
    const RecordsetData &rd = validColumns(d);
    const Column &c = rd.columns[size_t(m_index)];
    return fieldAttributes(c.type, c.counter, rd.updatable && !c.baseColumn.isEmpty());
}

int FieldRef::OrdinalPosition() const
{
    validColumns(d);
    return m_index;
}

QString FieldRef::SourceTable() const
{
    return validColumns(d).columns[size_t(m_index)].sourceTable;
}

// ---- RecordsetFields

int RecordsetFields::Count() const
{
    return int(validColumns(d).columns.size());
}

FieldRef RecordsetFields::operator[](int index) const
{
    if (index < 0 || index >= Count())
        raise(err::ItemNotFound, errorText(err::ItemNotFound).arg(index));
    return FieldRef(d, index);
}

FieldRef RecordsetFields::operator[](const QString &name) const
{
    const int i = columnIndex(validColumns(d), name);
    if (i < 0)
        raise(err::ItemNotFound, errorText(err::ItemNotFound).arg(name));
    return FieldRef(d, i);
}

bool RecordsetFields::Exists(const QString &name) const
{
    return columnIndex(validColumns(d), name) >= 0;
}

// ---- Recordset

Recordset::Recordset() = default;

Recordset::Recordset(std::shared_ptr<RecordsetData> data) : d(std::move(data))
{
    Fields.d = d;
}

bool Recordset::isOpen() const
{
    return d && !d->closed && d->conn->isOpen();
}

void Recordset::Close()
{
    validColumns(d);
    d->closed = true;
    d->set = std::make_shared<RowSet>();
}

RecordsetType Recordset::Type() const
{
    return validColumns(d).type;
}

bool Recordset::Updatable() const
{
    return validColumns(d).updatable;
}

QString Recordset::Name() const
{
    return validColumns(d).source;
}

bool Recordset::Bof() const
{
    return valid(d).bof;
}

bool Recordset::Eof() const
{
    return valid(d).eof;
}

int Recordset::RecordCount() const
{
    return valid(d).set->live;
}

void Recordset::MoveFirst()
{
    RecordsetData &rd = valid(d);
    cancelEdit(rd);
    const int i = firstLive(rd);
    if (i < 0)
        raise(err::NoCurrentRecord);
    goTo(rd, i);
}

void Recordset::MoveLast()
{
    RecordsetData &rd = valid(d);
    cancelEdit(rd);
    const int i = lastLive(rd);
    if (i < 0)
        raise(err::NoCurrentRecord);
    goTo(rd, i);
}

void Recordset::MoveNext()
{
    Move(1);
}

void Recordset::MovePrevious()
{
    Move(-1);
}

void Recordset::Move(int rows)
{
    RecordsetData &rd = valid(d);
    cancelEdit(rd);
    const int count = int(rd.set->rows.size());
    if ((rows > 0 && rd.eof) || (rows < 0 && rd.bof) || (rows == 0 && (rd.bof || rd.eof)))
        raise(err::NoCurrentRecord);
    // Without a current record (a new clone) the moves start before the first row or after the last.
    int i = rd.bof ? -1 : rd.eof ? count : (rd.pos < 0 ? (rows > 0 ? -1 : count) : rd.pos);
    if (rows == 0) {
        currentRow(rd);
        return;
    }
    const int step = rows > 0 ? 1 : -1;
    for (int left = std::abs(rows); left > 0;) {
        i += step;
        if (i < 0 || i >= count)
            break;
        if (!rd.set->rows[size_t(i)].deleted)
            --left;
    }
    if (i < 0) {
        rd.pos = -1, rd.bof = true, rd.eof = rd.set->live == 0;
    } else if (i >= count) {
        rd.pos = -1, rd.eof = true, rd.bof = rd.set->live == 0;
    } else {
        goTo(rd, i);
    }
}

void Recordset::AddNew()
{
    RecordsetData &rd = validColumns(d);
    if (!rd.updatable)
        raise(err::ReadOnly);
    cancelEdit(rd);
    rd.editMode = dbEditAdd;
    rd.buffer = QVariantList(int(rd.columns.size()));
    rd.changed.assign(rd.columns.size(), false);
}

void Recordset::Edit()
{
    RecordsetData &rd = valid(d);
    if (!rd.updatable)
        raise(err::ReadOnly);
    currentRow(rd);
    cancelEdit(rd);
    // The row as it is now (another workstation may have changed it since it was read): Update
    // writes only while it still holds these values.
    Row &row = rd.set->rows[size_t(rd.pos)];
    QVariantList original;
    if (!rereadRow(rd, row, &original))
        raise(err::RecordDeleted);
    rd.original = original;
    rd.editMode = dbEditInProgress;
    rd.buffer.clear();
    for (int i = 0; i < int(rd.columns.size()); ++i)
        rd.buffer << detail::storageValue(row.values.at(i));
    rd.changed.assign(rd.columns.size(), false);
}

void Recordset::Update()
{
    RecordsetData &rd = rd0(d);
    if (rd.editMode == dbEditNone)
        raise(err::UpdateWithoutEdit);
    QStringList cols;
    QVariantList values;
    QSet<QString> seen;
    for (int i = 0; i < int(rd.columns.size()); ++i) {
        const QString &base = rd.columns[size_t(i)].baseColumn;
        if (rd.changed[size_t(i)] && !base.isEmpty() && !seen.contains(base.toLower())) {
            seen.insert(base.toLower());
            cols << quoteIdentifier(base);
            values << rd.buffer.at(i);
        }
    }
    Connection &c = *rd.conn;
    if (rd.editMode == dbEditAdd) {
        QString sql;
        if (cols.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(rd.baseTable));
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoteIdentifier(rd.baseTable), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        Statement st(c, sql);
        st.bindAll(values);
        st.step();
        if (!rd.loaded) {
            // The rows are not read: the new one is among them when they are.
            rd.lastModifiedRowid = c.lastInsertRowid();
            rd.lastModified = -1;
            cancelEdit(rd);
            return;
        }
        Row row;
        row.rowid = c.lastInsertRowid();
        row.values = QVariantList(int(rd.columns.size()));
        rereadRow(rd, row);
        rd.set->rows.push_back(std::move(row));
        ++rd.set->live;
        rd.lastModified = int(rd.set->rows.size()) - 1;
        rd.lastModifiedRowid = 0;
    } else {
        Row &row = rd.set->rows[size_t(rd.pos)];
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const QString &col : cols)
                sets << col + QStringLiteral(" = ?");
            // Only while the row still holds what was read at Edit (no lost update); compared
            // exactly, not with the Finnish collation, so that a change of letter case counts.
            QStringList same{QStringLiteral("rowid = ?")};
            values << row.rowid;
            QSet<QString> compared;
            for (int i = 0; i < int(rd.columns.size()); ++i) {
                const QString &base = rd.columns[size_t(i)].baseColumn;
                if (base.isEmpty() || compared.contains(base.toLower()))
                    continue;
                compared.insert(base.toLower());
                same << quoteIdentifier(base) + QStringLiteral(" IS ? COLLATE BINARY");
                values << rd.original.value(i);
            }
            Statement st(c, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(quoteIdentifier(rd.baseTable), sets.join(QStringLiteral(", ")),
                                     same.join(QStringLiteral(" AND "))));
            st.bindAll(values);
            st.step();
            if (c.changes() == 0) {
                Statement exists(c, QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(quoteIdentifier(rd.baseTable)));
                exists.bind(1, row.rowid);
                if (!exists.step())
                    raise(err::RecordDeleted);
                // Leave the edit: the row shows what the other user stored.
                cancelEdit(rd);
                rereadRow(rd, row);
                raise(err::DataChanged);
            }
        }
        if (!rereadRow(rd, row))
            raise(err::RecordDeleted);
        rd.lastModified = rd.pos;
        rd.lastModifiedRowid = 0;
    }
    cancelEdit(rd);
}

void Recordset::CancelUpdate()
{
    RecordsetData &rd = validColumns(d);
    if (rd.editMode == dbEditNone)
        raise(err::UpdateWithoutEdit);
    cancelEdit(rd);
}

void Recordset::Delete()
{
    RecordsetData &rd = valid(d);
    if (!rd.updatable)
        raise(err::ReadOnly);
    cancelEdit(rd);
    const Row &current = currentRow(rd);
    Statement st(*rd.conn, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(rd.baseTable)));
    st.bind(1, current.rowid);
    st.step();
    rd.set->rows[size_t(rd.pos)].deleted = true;
    --rd.set->live;
}

EditMode Recordset::editMode() const
{
    return validColumns(d).editMode;
}

void Recordset::FindFirst(const QString &criterion, const QVariantList &params)
{
    RecordsetData &rd = valid(d);
    cancelEdit(rd);
    const int i = detail::findRow(rd, criterion, params, 0, 1);
    rd.noMatch = i < 0;
    if (i >= 0)
        goTo(rd, i);
}

void Recordset::FindLast(const QString &criterion, const QVariantList &params)
{
    RecordsetData &rd = valid(d);
    cancelEdit(rd);
    const int i = detail::findRow(rd, criterion, params, int(rd.set->rows.size()) - 1, -1);
    rd.noMatch = i < 0;
    if (i >= 0)
        goTo(rd, i);
}

void Recordset::FindNext(const QString &criterion, const QVariantList &params)
{
    RecordsetData &rd = valid(d);
    cancelEdit(rd);
    const int from = rd.bof || rd.pos < 0 ? 0 : rd.eof ? int(rd.set->rows.size()) : rd.pos + 1;
    const int i = detail::findRow(rd, criterion, params, from, 1);
    rd.noMatch = i < 0;
    if (i >= 0)
        goTo(rd, i);
}

void Recordset::FindPrevious(const QString &criterion, const QVariantList &params)
{
    RecordsetData &rd = valid(d);
    cancelEdit(rd);
    const int count = int(rd.set->rows.size());
    const int from = rd.eof || rd.pos < 0 ? count - 1 : rd.bof ? -1 : rd.pos - 1;
    const int i = detail::findRow(rd, criterion, params, from, -1);
    rd.noMatch = i < 0;
    if (i >= 0)
        goTo(rd, i);
}

bool Recordset::NoMatch() const
{
    return valid(d).noMatch;
}

QByteArray Recordset::Bookmark() const
{
    const RecordsetData &rd = valid(d);
    currentRow(rd);
    return makeBookmark(rd, rd.pos);
}

void Recordset::setBookmark(const QByteArray &bookmark)
{
    RecordsetData &rd = valid(d);
    if (bookmark.size() != 8 || qFromBigEndian<quint32>(bookmark.constData()) != rd.set->id)
        raise(err::NotAValidBookmark);
    const int index = int(qFromBigEndian<quint32>(bookmark.constData() + 4));
    if (index < 0 || index >= int(rd.set->rows.size()))
        raise(err::NotAValidBookmark);
    cancelEdit(rd);
    goTo(rd, index);
    if (rd.set->rows[size_t(index)].deleted)
        raise(err::RecordDeleted);
}

QByteArray Recordset::LastModified() const
{
    RecordsetData &rd = validColumns(d);
    if (rd.lastModified < 0 && rd.lastModifiedRowid != 0) {
        // Added before the rows were read: found among them now.
        const qint64 rowid = rd.lastModifiedRowid;
        valid(d);
        for (int i = 0; i < int(rd.set->rows.size()); ++i)
            if (rd.set->rows[size_t(i)].rowid == rowid && !rd.set->rows[size_t(i)].deleted)
                rd.lastModified = i;
        rd.lastModifiedRowid = 0;
    }
    if (rd.lastModified < 0)
        raise(err::NoCurrentRecord);
    return makeBookmark(rd, rd.lastModified);
}

Recordset Recordset::Clone() const
{
    const RecordsetData &rd = valid(d);
    auto copy = std::make_shared<RecordsetData>(rd);
    cancelEdit(*copy);
    copy->pos = -1;
    copy->bof = copy->eof = rd.set->live == 0;
    copy->noMatch = false;
    copy->lastModified = -1;
    return Recordset(copy);
}

Database Recordset::database() const
{
    return Database(valid(d).conn);
}

void Recordset::Requery()
{
    RecordsetData &rd = valid(d);
    detail::fill(rd);
}

QString Recordset::Index() const
{
    return valid(d).index;
}

void Recordset::setIndex(const QString &name)
{
    RecordsetData &rd = valid(d);
    if (rd.type != dbOpenTable)
        raise(err::NotSupportedForType);
    const auto indexes = detail::loadIndexes(*rd.conn, rd.baseTable);
    const auto fields = detail::loadFields(*rd.conn, rd.baseTable);
    for (const platform::dao::Index &ix : indexes)
        if (detail::sameName(ix.name, name)) {
            rd.index = ix.name;
            rd.indexTerms.clear();
            for (const QString &f : ix.fields) {
                QString term = quoteIdentifier(f);
                for (const Field &def : fields)
                    if (detail::sameName(def.name, f) && isTextType(def.type))
                        term += QStringLiteral(" COLLATE %1").arg(QLatin1String(detail::textCollation));
                rd.indexTerms << term;
            }
            rd.sql = detail::tableQuery(rd);
            detail::fill(rd);
            return;
        }
    raise(err::ItemNotFound, errorText(err::ItemNotFound).arg(name));
}

void Recordset::Seek(const QString &comparison, const QVariantList &keys)
{
    RecordsetData &rd = valid(d);
    if (rd.type != dbOpenTable)
        raise(err::NotSupportedForType);
    if (rd.indexTerms.isEmpty())
        raise(err::OperationWithoutIndex);
    cancelEdit(rd);
    const int i = detail::seekRow(rd, comparison, keys);
    rd.noMatch = i < 0;
    if (i >= 0)
        goTo(rd, i);
}

}  // namespace platform::dao
