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
#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>
#include <sqlite3.h>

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

// Snapshots of this thread that have begun reading and have rows left.
thread_local std::vector<std::weak_ptr<RecordsetData>> unfinishedSnapshots;
thread_local bool finishingSnapshots = false;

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

// Field definitions of the tables that columns come from, read once per fill; those of this
// file's own tables are kept on the connection for its schema version.
class FieldLookup {
public:
    explicit FieldLookup(const Connection &c) : m_conn(c) {}
    const Field *find(const QString &schema, const QString &table, const QString &column)
    {
        const QString key = schema + QLatin1Char('\x1f') + table;
        auto it = m_tables.find(key);
        if (it == m_tables.end())
            it = m_tables.insert(key, fieldsOf(schema, table));
        for (const Field &f : **it)
            if (sameName(f.name, column))
                return &f;
        return nullptr;
    }

private:
    std::shared_ptr<const std::vector<Field>> fieldsOf(const QString &schema, const QString &table)
    {
        if (!schema.isEmpty() && schema != u"main")
            return std::make_shared<const std::vector<Field>>(loadFields(m_conn, table, schema));
        if (m_version < 0)
            m_version = schemaVersionNow(m_conn);
        auto &known = m_conn.fieldsByTable[table];
        if (known.schemaVersion != m_version || !known.fields) {
            if (m_conn.fieldsByTable.size() > 200) {
                m_conn.fieldsByTable.clear();
                return fieldsOf(schema, table);
            }
            known = {m_version, std::make_shared<const std::vector<Field>>(loadFields(m_conn, table))};
        }
        return known.fields;
    }

    const Connection &m_conn;
    qint64 m_version = -1;
    QHash<QString, std::shared_ptr<const std::vector<Field>>> m_tables;
};

// The key of a recordset's description: the ways the same text can be described, and the text.
QString recordsetKey(const RecordsetData &d)
{
    return descriptionKey(d.sql, d.keyed, d.updatable ? d.baseTable : QString());
}

void describeColumns(RecordsetData &d, const Statement &st, qint64 version = -1)
{
    d.setColumns(*describedColumns(*d.conn, st, recordsetKey(d), d.keyed ? 1 : 0,
                                   d.updatable ? d.baseTable : QString(), version));
}

// The columns of a query over this file alone as described under the same schema version, if they
// were (the query is then not prepared again only to be described: an Enter in the customer box
// opens the same cursors each time).
bool describedUnderSameSchema(RecordsetData &d, qint64 version)
{
    if (!d.attachPaths.isEmpty())
        return false;
    const auto known = d.conn->descriptions.constFind(recordsetKey(d));
    if (known == d.conn->descriptions.constEnd() || known->schemaVersion < 0 || known->schemaVersion != version)
        return false;
    d.setColumns(*known->columns);
    return true;
}

std::vector<Column> describeColumnsNow(const Connection &c, const Statement &st, int first, const QString &baseTable)
{
    const int n = st.columnCount() - first;
    std::vector<Column> columns;
    columns.reserve(size_t(std::max(n, 0)));
    FieldLookup lookup(c);
    for (int i = 0; i < n; ++i) {
        Column col;
        col.name = st.columnName(first + i);
        const QString table = st.originTable(first + i);
        const Field *def = table.isEmpty() ? nullptr
                                           : lookup.find(st.originDatabase(first + i), table, st.originColumn(first + i));
        if (def) {
            col.type = def->type, col.size = def->size, col.counter = def->isCounter();
            col.sourceTable = table;
            if (!baseTable.isEmpty() && st.originDatabase(first + i) == u"main" && sameName(table, baseTable))
                col.baseColumn = st.originColumn(first + i);
        } else {
            col.typedByValue = true;  // a computed value: typed by the first value read
            col.size = 255;
        }
        columns.push_back(col);
    }
    return columns;
}

}  // namespace

QString descriptionKey(const QString &sql, bool keyed, const QString &baseTable)
{
    QString key;
    key.reserve(baseTable.size() + sql.size() + 4);
    key += QChar(keyed ? u'1' : u'0');
    key += QChar(baseTable.isEmpty() ? u'0' : u'1');
    key += u'\x1f';
    key += baseTable;
    key += u'\x1f';
    key += sql;
    return key;
}

std::shared_ptr<const std::vector<Column>> describedColumns(const Connection &c, const Statement &st, const QString &key,
                                                            int first, const QString &baseTable, qint64 version)
{
    const auto known = c.descriptions.constFind(key);
    if (known != c.descriptions.constEnd() && known->stmt == st.handle() && known->reprepared == st.reprepareCount()
        && known->generation == c.statementGeneration)
        return known->columns;
    auto columns = std::make_shared<const std::vector<Column>>(describeColumnsNow(c, st, first, baseTable));
    if (c.descriptions.size() >= 500)
        c.descriptions.clear();
    c.descriptions.insert(key, {st.handle(), st.reprepareCount(), c.statementGeneration, version, columns});
    return columns;
}

namespace {

// Reads on in the query: at least until the set holds `wanted` rows (all when wanted < 0) or the
// query has no more. The query runs anew and is done with before returning, so nothing stays open.
void readRows(RecordsetData &d, qsizetype wanted)
{
    RowSet &s = *d.set;
    if (s.complete)
        return;
    Connection &c = *d.conn;
    AttachedFiles files(c, d.attachPaths);
    Statement st(c, files.sql(d.sql));
    st.bindAll(d.params);
    // The first step prepares the statement again if the table changed since it was cached.
    bool more = st.step();
    const int first = d.keyed ? 1 : 0;
    const int n = st.columnCount() - first;
    // Described at the first read, and again when the table has changed since (a field appended);
    // a set that has rows keeps the columns it has.
    if (!s.started && d.columns.size() != size_t(n))
        describeColumns(d, st);
    const int width = int(d.columns.size());
    const qsizetype target = wanted < 0 ? std::numeric_limits<qsizetype>::max()
                                        : std::max<qsizetype>(wanted, qsizetype(s.rows.size()) + s.batch);
    // A set without rowids is read whole at its first run; were it read again, it goes on by count.
    qsizetype skip = s.started && !d.keyed ? qsizetype(s.rows.size()) : 0;
    if (s.started && d.keyed && !s.keysOfRowsRead) {
        // Running again: from now on the rows read are told by their rowids.
        for (const Row &r : s.rows)
            s.keys.insert(r.rowid);
        s.keysOfRowsRead = true;
    }
    s.started = true;
    for (; more; more = st.step()) {
        qint64 rowid = 0;
        if (d.keyed) {
            rowid = st.int64Value(0);
            if (s.keys.contains(rowid))
                continue;
        } else if (skip > 0) {
            --skip;
            continue;
        }
        if (qsizetype(s.rows.size()) >= target)
            break;
        Row row;
        row.rowid = rowid;
        row.values.reserve(width);
        for (int i = 0; i < width; ++i) {
            const QVariant stored = i < n ? st.value(first + i) : QVariant();
            Column &col = d.columns[size_t(i)];
            if (col.typedByValue && stored.isValid()) {
                col.type = typeOfStoredValue(stored);
                col.size = col.type == dbText ? 255 : fixedSize(col.type);
                col.typedByValue = false;
            }
            row.values << fieldValue(stored, col.type);
        }
        if (s.keysOfRowsRead)
            s.keys.insert(rowid);
        if (d.keyed && !s.aheadByRowid.isEmpty())
            if (const auto found = s.aheadByRowid.constFind(rowid); found != s.aheadByRowid.constEnd())
                s.aheadPlace[size_t(*found)] = int(s.rows.size());
        s.rows.push_back(std::move(row));
        ++s.live;
    }
    if (!more)
        s.complete = true;
    s.batch = std::min(s.batch * 2, 1 << 20);
    if (!s.complete && d.type == dbOpenSnapshot && !s.awaitingWrite) {
        s.awaitingWrite = true;
        unfinishedSnapshots.push_back(d.weak_from_this());
    }
}

void readAll(RecordsetData &d)
{
    readRows(d, -1);
}

}  // namespace

// A snapshot keeps the rows as they were when it read them; the rows it has not read yet would
// show a write of this program (a loop that changes the rows it reads, a routine that deletes what
// it has just opened). So before anything is written, such snapshots read the rest. (Other users'
// writes are seen by the rows not read yet, as Jet's snapshots saw them.)
void beforeWrite()
{
    if (unfinishedSnapshots.empty() || finishingSnapshots)
        return;
    finishingSnapshots = true;
    try {
        while (!unfinishedSnapshots.empty()) {
            const std::shared_ptr<RecordsetData> d = unfinishedSnapshots.back().lock();
            unfinishedSnapshots.pop_back();
            if (d && !d->closed && d->conn->isOpen() && d->set && !d->set->complete) {
                d->set->awaitingWrite = false;
                try {
                    readAll(*d);
                } catch (const VbError &) {
                    // Not the writer's failure: the snapshot reads on when used, and fails there.
                }
            }
        }
    } catch (...) {
        finishingSnapshots = false;
        throw;
    }
    finishingSnapshots = false;
}

namespace {

// True when the set has a row at this index of the query's rows (reading on as needed).
bool haveRow(RecordsetData &d, qsizetype index)
{
    while (index >= qsizetype(d.set->rows.size()) && !d.set->complete)
        readRows(d, index + 1);
    return index < qsizetype(d.set->rows.size());
}

int nextLive(RecordsetData &d, int position)
{
    do
        position = nextPosition(d, position);
    while (position >= 0 && rowAt(d, position)->deleted);
    return position;
}

int previousLive(RecordsetData &d, int position)
{
    do
        position = previousPosition(d, position);
    while (position >= 0 && rowAt(d, position)->deleted);
    return position;
}

// The current record goes to the first row (read now); nothing else changes.
void placeAtFirst(RecordsetData &d)
{
    d.pos = nextLive(d, BeforeFirst);
    if (d.pos < 0)
        d.pos = -1;
    d.bof = d.eof = d.pos < 0;
    d.positioned = true;
}

void positionFirst(RecordsetData &d)
{
    d.editMode = dbEditNone;
    d.buffer.clear();
    d.changed.clear();
    d.lastModified = -1;
    d.noMatch = false;
    placeAtFirst(d);
}

std::shared_ptr<RowSet> newRowSet()
{
    auto set = std::make_shared<RowSet>();
    set->id = nextRowSetId++;
    return set;
}

QString tableQuery(const RecordsetData &d)
{
    QString sql = QStringLiteral("SELECT rowid AS %1, * FROM %2").arg(quoteIdentifier(QLatin1String(rowidAlias)),
                                                                   quoteIdentifier(d.baseTable));
    if (!d.indexTerms.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + d.indexTerms.join(QStringLiteral(", "));
    return sql;
}

// The query with the rowid of its rows first, and the one table it reads; an empty table when the
// query reads more than one table's rows one to one.
std::pair<QString, QString> keyedQuery(const Connection &c, const QString &sql)
{
    static const QRegularExpression selectHead(QStringLiteral(R"(^\s*SELECT\s+(?!DISTINCT\b|ALL\b))"),
                                               QRegularExpression::CaseInsensitiveOption);
    const auto head = selectHead.match(sql);
    if (!head.hasMatch() || !selectsPlainRows(sql))
        return {};
    const QString keyedSql = sql.left(head.capturedEnd())
                             + QStringLiteral("rowid AS %1, ").arg(quoteIdentifier(QLatin1String(rowidAlias)))
                             + sql.mid(head.capturedEnd());
    try {
        Statement probe(c, keyedSql);
        const QString base = probe.originTable(0);
        bool oneTable = !base.isEmpty() && probe.originDatabase(0) == u"main";
        for (int i = 1; oneTable && i < probe.columnCount(); ++i) {
            const QString origin = probe.originTable(i);
            if (!origin.isEmpty() && (origin != base || probe.originDatabase(i) != u"main"))
                oneTable = false;
        }
        if (oneTable)
            return {keyedSql, base};
    } catch (const VbError &) {
        // Not a query over one table (a join, a subquery): read whole, read-only.
    }
    return {};
}

// A text that begins (after blanks) with "(" or the word SELECT, TRANSFORM, PARAMETERS or WITH.
bool looksLikeQuery(const QString &text)
{
    auto blank = [](QChar ch) { return ch == u' ' || (ch >= u'\t' && ch <= u'\r'); };
    qsizetype i = 0;
    while (i < text.size() && blank(text.at(i)))
        ++i;
    if (i < text.size() && text.at(i) == u'(')
        return true;
    qsizetype end = i;
    auto asciiWordChar = [](QChar ch) {
        const char16_t c = ch.unicode();
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    };
    while (end < text.size() && asciiWordChar(text.at(end)))
        ++end;
    const QStringView word = QStringView(text).mid(i, end - i);
    for (const char *keyword : {"SELECT", "TRANSFORM", "PARAMETERS", "WITH"})
        if (word.compare(QLatin1StringView(keyword), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

void fill(RecordsetData &d)
{
    d.conn->ensureOpen();
    d.set = newRowSet();
    // Without rowids the rows cannot be read on later without the risk of skipping or repeating
    // one that changed meanwhile: such a query (a join, a grouped one) is read whole now.
    readRows(d, d.keyed ? 0 : -1);
    positionFirst(d);
}

void describe(RecordsetData &d)
{
    d.conn->ensureOpen();
    // Read before the statement is prepared: a change between the two is then seen next time.
    const qint64 version = d.attachPaths.isEmpty() ? schemaVersionNow(*d.conn) : -1;
    if (!describedUnderSameSchema(d, version)) {
        Statement st(*d.conn, d.sql, true);
        describeColumns(d, st, version);
    }
    d.set = newRowSet();
    d.positioned = false;
}

bool isAhead(int position)
{
    return position >= AheadBase && position < AddedBase;
}

int settled(const RowSet &s, int position)
{
    if (!isAhead(position))
        return position;
    const int place = s.aheadPlace[size_t(position - AheadBase)];
    return place >= 0 ? place : position;
}

bool countedRow(const RowSet &s, const Row &row)
{
    return s.ahead.empty() || &row < s.ahead.data() || &row >= s.ahead.data() + s.ahead.size();
}

bool canReachPlaces(const RecordsetData &d)
{
    // A snapshot keeps the rows as it reads them, in turn.
    return d.tableOrder && d.keyed && d.indexTerms.isEmpty() && d.type != dbOpenSnapshot;
}

bool inTableOrder(const RecordsetData &d)
{
    return canReachPlaces(d) && d.set && d.set->byPlace;
}

void forgetPlaces(RowSet &s)
{
    s.toldRowids.clear();
    s.toldPlaces.clear();
    s.toldCount = -1;
}

namespace {

// The places told stay while nothing has been written to the file since.
void placesStillTrue(RecordsetData &d)
{
    RowSet &s = *d.set;
    const qint64 version = scalar(*d.conn, QStringLiteral("PRAGMA data_version")).toLongLong();
    const qint64 changes = sqlite3_total_changes64(d.conn->db);
    if (version == s.toldVersion && changes == s.toldChanges)
        return;
    forgetPlaces(s);
    s.toldVersion = version;
    s.toldChanges = changes;
}

}  // namespace

int tableCount(RecordsetData &d)
{
    placesStillTrue(d);
    RowSet &s = *d.set;
    if (s.toldCount < 0)
        s.toldCount =
            scalar(*d.conn, QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdentifier(d.baseTable))).toInt();
    return s.toldCount;
}

int tablePlace(RecordsetData &d, qint64 rowid)
{
    placesStillTrue(d);
    RowSet &s = *d.set;
    if (const auto told = s.toldPlaces.constFind(rowid); told != s.toldPlaces.constEnd())
        return *told;
    const int place =
        scalar(*d.conn, QStringLiteral("SELECT count(*) FROM %1 WHERE rowid < ?").arg(quoteIdentifier(d.baseTable)), {rowid})
            .toInt();
    s.toldPlaces.insert(rowid, place);
    s.toldRowids.insert(place, rowid);
    return place;
}

namespace {

constexpr int placePage = 64;  // rowids told at a time

int liveAdded(const RowSet &s)
{
    int n = 0;
    for (const Row &r : s.added)
        n += r.deleted ? 0 : 1;
    return n;
}

// The rowid at a place of the table, asked of SQLite with the page of places around it.
std::optional<qint64> rowidAt(RecordsetData &d, int place)
{
    RowSet &s = *d.set;
    if (const auto told = s.toldRowids.constFind(place); told != s.toldRowids.constEnd())
        return *told;
    const int first = place - place % placePage;
    Statement st(*d.conn, QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT %2 OFFSET ?")
                              .arg(quoteIdentifier(d.baseTable))
                              .arg(placePage));
    st.bind(1, first);
    for (int p = first; st.step(); ++p) {
        const qint64 rowid = st.int64Value(0);
        s.toldRowids.insert(p, rowid);
        s.toldPlaces.insert(rowid, p);
    }
    if (const auto told = s.toldRowids.constFind(place); told != s.toldRowids.constEnd())
        return *told;
    return std::nullopt;
}

}  // namespace

int tablePosition(RecordsetData &d, int place)
{
    RowSet &s = *d.set;
    if (place < 0)
        return -1;
    placesStillTrue(d);
    const int readLive = s.live - liveAdded(s);
    if (place < readLive) {
        if (readLive == int(s.rows.size()))
            return place;
        int n = 0;
        for (size_t i = 0; i < s.rows.size(); ++i)
            if (!s.rows[i].deleted && n++ == place)
                return int(i);
    }
    if (s.complete) {
        int n = readLive;
        for (size_t j = 0; j < s.added.size(); ++j)
            if (!s.added[j].deleted && n++ == place)
                return AddedBase + int(j);
        return -1;
    }
    const std::optional<qint64> rowid = rowidAt(d, place);
    if (!rowid)
        return -1;
    const QHash<qint64, int> &positions = rowPositions(s);
    if (const auto i = positions.constFind(*rowid); i != positions.constEnd() && !s.rows[size_t(*i)].deleted)
        return *i;
    for (size_t j = 0; j < s.added.size(); ++j)
        if (s.added[j].rowid == *rowid)
            return s.added[j].deleted ? -1 : AddedBase + int(j);
    const int position = placeOfRowid(d, *rowid);
    const Row *row = rowAt(d, position);
    return row && !row->deleted ? position : -1;
}

namespace {

// Table order, rows not all read: the neighbour of a row found ahead (and the row before the first
// one added) by its place, without reading the rows before it. nullopt where the reading tells.
std::optional<int> tableNeighbour(RecordsetData &d, int position, int step)
{
    RowSet &s = *d.set;
    if (!inTableOrder(d) || s.complete)
        return std::nullopt;
    position = settled(s, position);
    if (!isAhead(position) && !(step < 0 && position == AddedBase))
        return std::nullopt;
    const Row *row = rowAt(d, position);
    if (!row)
        return std::nullopt;
    // A row gone from the table has as many rows before it as the row after it.
    const int place = tablePlace(d, row->rowid);
    const int wanted = step > 0 ? place + (row->deleted ? 0 : 1) : place - 1;
    const int found = tablePosition(d, wanted);
    return found >= 0 && found != position ? found : step > 0 ? AfterLast : BeforeFirst;
}

}  // namespace

// A row found ahead: its neighbours are known once the reading has come to it.
int placeReached(RecordsetData &d, int position)
{
    position = settled(*d.set, position);
    if (!isAhead(position))
        return position;
    const Row &row = d.set->ahead[size_t(position - AheadBase)];
    const int place = positionOfRowid(d, row.rowid);
    return place >= 0 ? place : settled(*d.set, position);
}

int nextPosition(RecordsetData &d, int position)
{
    RowSet &s = *d.set;
    if (const std::optional<int> byPlace = tableNeighbour(d, position, 1))
        return *byPlace;
    position = placeReached(d, position);
    if (isAhead(position))  // gone from the query before the reading came to it
        return s.added.empty() ? AfterLast : AddedBase;
    if (position == AfterLast)
        return AfterLast;
    if (position < AddedBase) {
        const qsizetype index = position == BeforeFirst ? 0 : qsizetype(position) + 1;
        if (haveRow(d, index))
            return int(index);
        return s.added.empty() ? AfterLast : AddedBase;
    }
    const size_t j = size_t(position - AddedBase) + 1;
    return j < s.added.size() ? AddedBase + int(j) : AfterLast;
}

int previousPosition(RecordsetData &d, int position)
{
    RowSet &s = *d.set;
    if (const std::optional<int> byPlace = tableNeighbour(d, position, -1))
        return *byPlace;
    position = placeReached(d, position);
    if (isAhead(position))
        return s.rows.empty() ? BeforeFirst : int(s.rows.size()) - 1;
    if (position == BeforeFirst)
        return BeforeFirst;
    if (position == AfterLast && !s.added.empty())
        return AddedBase + int(s.added.size()) - 1;
    if (position == AfterLast && inTableOrder(d) && !s.complete) {
        // The last row by its place, the rows before it unread.
        const int last = tablePosition(d, tableCount(d) - 1);
        return last >= 0 ? last : BeforeFirst;
    }
    if (position == AfterLast || position == AddedBase) {
        readAll(d);
        return s.rows.empty() ? BeforeFirst : int(s.rows.size()) - 1;
    }
    return position > AddedBase ? position - 1 : position > 0 ? position - 1 : BeforeFirst;
}

Row *rowAt(RecordsetData &d, int position)
{
    RowSet &s = *d.set;
    position = settled(s, position);
    if (isAhead(position))
        return &s.ahead[size_t(position - AheadBase)];
    if (position >= AddedBase) {
        const size_t j = size_t(position - AddedBase);
        return j < s.added.size() ? &s.added[j] : nullptr;
    }
    if (position < 0 || size_t(position) >= s.rows.size())
        return nullptr;
    return &s.rows[size_t(position)];
}

const QHash<qint64, int> &rowPositions(RowSet &s)
{
    for (; s.positionsFilled < s.rows.size(); ++s.positionsFilled)
        s.positions.insert(s.rows[s.positionsFilled].rowid, int(s.positionsFilled));
    return s.positions;
}

int positionOfRowid(RecordsetData &d, qint64 rowid)
{
    RowSet &s = *d.set;
    for (;;) {
        if (d.keyed) {
            const QHash<qint64, int> &positions = rowPositions(s);
            if (const auto i = positions.constFind(rowid); i != positions.constEnd() && !s.rows[size_t(*i)].deleted)
                return *i;
        } else {
            for (size_t i = 0; i < s.rows.size(); ++i)
                if (s.rows[i].rowid == rowid && !s.rows[i].deleted)
                    return int(i);
        }
        for (size_t j = 0; j < s.added.size(); ++j)
            if (s.added[j].rowid == rowid && !s.added[j].deleted)
                return AddedBase + int(j);
        if (s.complete)
            return -1;
        readRows(d, qsizetype(s.rows.size()) + 1);
    }
}

int placeOfRowid(RecordsetData &d, qint64 rowid)
{
    RowSet &s = *d.set;
    const QHash<qint64, int> &positions = rowPositions(s);
    if (const auto i = positions.constFind(rowid); i != positions.constEnd())
        return *i;
    if (const auto j = s.aheadByRowid.constFind(rowid); j != s.aheadByRowid.constEnd())
        return settled(s, AheadBase + *j);
    Row row;
    row.rowid = rowid;
    row.unread = true;
    s.aheadByRowid.insert(rowid, int(s.ahead.size()));
    s.ahead.push_back(std::move(row));
    s.aheadPlace.push_back(-1);
    return AheadBase + int(s.ahead.size()) - 1;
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

    // A query text is translated without looking for a table of that name first (a look that would
    // read the schema at every open); a table named like a query is still found when it is no query.
    std::optional<jet::Translated> query;
    if (looksLikeQuery(sqlOrTable)) {
        try {
            query = conn->translated(sqlOrTable);
        } catch (const VbError &) {
            if (storedTableName(*conn, sqlOrTable).isEmpty())
                throw;
        }
    }
    const QString table = query ? QString() : storedTableName(*conn, sqlOrTable);
    if (!table.isEmpty()) {
        d->baseTable = table;
        d->keyed = true;
        d->tableOrder = true;
        d->updatable = type != dbOpenSnapshot && conn->mode != OpenMode::ReadOnly;
        d->sql = tableQuery(*d);
        describe(*d);  // the rows are read when first needed
        return d;
    }
    if (!looksLikeQuery(sqlOrTable))
        raise(err::NoSuchTable, errorText(err::NoSuchTable).arg(stripBrackets(sqlOrTable)));
    if (type == dbOpenTable)
        raise(err::InvalidOperation);

    jet::Translated &t = *query;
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

    // A query over one table reads each row's rowid too: its rows can then be read a batch at a
    // time, and a dynaset's Edit/Update write back by it. Told once per connection and query text
    // (the statement stays prepared for the reading).
    if (t.completion != jet::Translated::Completion::Crosstab && t.attachPaths.isEmpty()) {
        auto known = conn->rowidTables.constFind(t.sql);
        if (known == conn->rowidTables.constEnd()) {
            if (conn->rowidTables.size() >= 500)
                conn->rowidTables.clear();
            known = conn->rowidTables.insert(t.sql, keyedQuery(*conn, t.sql));
        }
        if (!known->second.isEmpty()) {
            d->sql = known->first;
            d->keyed = true;
            d->updatable = type == dbOpenDynaset && conn->mode != OpenMode::ReadOnly;
            d->baseTable = known->second;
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

// The recordset with its current record placed (the first rows read when it was not yet).
RecordsetData &valid(const std::shared_ptr<RecordsetData> &d)
{
    RecordsetData &rd = validColumns(d);
    if (!rd.positioned)
        detail::placeAtFirst(rd);  // an AddNew in progress stays
    return rd;
}

Row &currentRow(RecordsetData &d)
{
    Row *row = d.pos < 0 || d.bof || d.eof ? nullptr : detail::rowAt(d, d.pos);
    if (!row)
        raise(err::NoCurrentRecord);
    if (row->deleted || !detail::readyRow(d, *row))
        raise(err::RecordDeleted);
    return *row;
}

void cancelEdit(RecordsetData &d)
{
    d.editMode = dbEditNone;
    d.buffer.clear();
    d.changed.clear();
    d.original.clear();
}

void goTo(RecordsetData &d, int index)
{
    d.pos = index;
    d.bof = d.eof = false;
}

// The SQL of the recordset's base columns, made when first needed after they were described.
const RecordsetData::ColumnSql &columnSql(const RecordsetData &d)
{
    if (d.columnSql)
        return *d.columnSql;
    auto sql = std::make_shared<RecordsetData::ColumnSql>();
    QStringList cols;
    for (const Column &c : d.columns)
        cols << (c.baseColumn.isEmpty() ? QStringLiteral("NULL") : quoteIdentifier(c.baseColumn));
    sql->stored = cols.join(QStringLiteral(", "));
    sql->reread = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(sql->stored, quoteIdentifier(d.baseTable));
    QStringList same{QStringLiteral("rowid = ?")};
    QSet<QString> compared;
    for (int i = 0; i < int(d.columns.size()); ++i) {
        const QString &base = d.columns[size_t(i)].baseColumn;
        if (base.isEmpty() || compared.contains(base.toLower()))
            continue;
        compared.insert(base.toLower());
        same << quoteIdentifier(base) + QStringLiteral(" IS ? COLLATE BINARY");
        sql->compared.push_back(i);
    }
    sql->unchanged = same.join(QStringLiteral(" AND "));
    d.columnSql = std::move(sql);
    return *d.columnSql;
}

// The stored values of the row that st stands on (its columns those of columnSql's stored) into the
// row; raw gets them as they are.
void takeStoredValues(RecordsetData &d, Row &row, const QVariantList &stored, QVariantList *raw = nullptr)
{
    if (raw)
        *raw = stored;
    if (row.values.size() != qsizetype(d.columns.size()))
        row.values = QVariantList(qsizetype(d.columns.size()));
    row.unread = false;
    for (int i = 0; i < int(d.columns.size()); ++i)
        if (!d.columns[size_t(i)].baseColumn.isEmpty())
            row.values[i] = detail::fieldValue(stored.at(i), d.columns[size_t(i)].type);
}

QVariantList valuesOf(const Statement &st, int count)
{
    QVariantList stored;
    stored.reserve(count);
    for (int i = 0; i < count; ++i)
        stored << st.value(i);
    return stored;
}

// Reads one row of the base table again by rowid, in the recordset's columns; raw gets the stored
// values as they are (Null for a column that is not the base table's).
bool rereadRow(RecordsetData &d, Row &row, QVariantList *raw = nullptr)
{
    Statement st(*d.conn, columnSql(d).reread);
    st.bind(1, row.rowid);
    if (!st.step())
        return false;
    takeStoredValues(d, row, valuesOf(st, int(d.columns.size())), raw);
    return true;
}

}  // namespace

bool detail::readyRow(RecordsetData &d, Row &row)
{
    if (!row.unread || row.deleted)
        return !row.deleted;
    if (rereadRow(d, row))
        return true;
    // Deleted by another user before its values were read.
    row.deleted = true;
    forgetPlaces(*d.set);
    if (countedRow(*d.set, row))
        --d.set->live;
    return false;
}

namespace {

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
    d->set->complete = true;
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
    RecordsetData &rd = valid(d);
    detail::readAll(rd);
    return rd.set->live;
}

int Recordset::RecordsRead() const
{
    RecordsetData &rd = valid(d);
    const RowSet &s = *rd.set;
    if (s.complete)
        return s.live;
    // The rows added follow all of the query's rows: a walk reaches them only when everything is read.
    int liveAdded = 0;
    for (const Row &r : s.added)
        liveAdded += r.deleted ? 0 : 1;
    return s.live - liveAdded;
}

bool Recordset::AllRead() const
{
    return valid(d).set->complete;
}

void Recordset::ReadMore(int rows)
{
    RecordsetData &rd = valid(d);
    if (rows > 0 && !rd.set->complete)
        detail::readRows(rd, qsizetype(rd.set->rows.size()) + rows);
}

int Recordset::AbsolutePosition() const
{
    RecordsetData &rd = valid(d);
    if (rd.pos < 0 || rd.bof || rd.eof)
        return -1;
    const int pos = detail::settled(*rd.set, rd.pos);
    if (detail::inTableOrder(rd) && !rd.set->complete && (detail::isAhead(pos) || pos >= detail::AddedBase)) {
        const Row *current = detail::rowAt(rd, pos);
        return !current || current->deleted ? -1 : detail::tablePlace(rd, current->rowid);
    }
    if (detail::isAhead(pos))
        return -1;
    if (pos >= detail::AddedBase)
        detail::readAll(rd);
    const RowSet &s = *rd.set;
    const Row *current = detail::rowAt(rd, pos);
    if (!current || current->deleted)
        return -1;
    int place = 0;
    const size_t read = pos >= detail::AddedBase ? s.rows.size() : size_t(pos);
    for (size_t i = 0; i < read; ++i)
        place += s.rows[i].deleted ? 0 : 1;
    for (int j = 0; pos >= detail::AddedBase && j < pos - detail::AddedBase; ++j)
        place += s.added[size_t(j)].deleted ? 0 : 1;
    return place;
}

void Recordset::setAbsolutePosition(int place)
{
    RecordsetData &rd = valid(d);
    cancelEdit(rd);
    if (detail::canReachPlaces(rd))
        rd.set->byPlace = true;
    int i = -1;
    if (place >= 0 && detail::inTableOrder(rd)) {
        i = detail::tablePosition(rd, place);
    } else if (place >= 0) {
        i = detail::nextLive(rd, detail::BeforeFirst);
        for (int n = 0; n < place && i >= 0; ++n)
            i = detail::nextLive(rd, i);
    }
    if (i < 0)
        raise(err::NoCurrentRecord);
    goTo(rd, i);
}

bool Recordset::ReachesAnyPlace() const
{
    return detail::canReachPlaces(validColumns(d));
}

int Recordset::CountedRecordCount() const
{
    RecordsetData &rd = valid(d);
    if (detail::canReachPlaces(rd))
        rd.set->byPlace = true;
    if (rd.set->complete || !detail::inTableOrder(rd))
        return RecordCount();
    return detail::tableCount(rd);
}

void Recordset::MoveFirst()
{
    RecordsetData &rd = valid(d);
    cancelEdit(rd);
    const int i = detail::nextLive(rd, detail::BeforeFirst);
    if (i < 0)
        raise(err::NoCurrentRecord);
    goTo(rd, i);
}

void Recordset::MoveLast()
{
    RecordsetData &rd = valid(d);
    cancelEdit(rd);
    const int i = detail::previousLive(rd, detail::AfterLast);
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
    using detail::AfterLast;
    using detail::BeforeFirst;
    RecordsetData &rd = valid(d);
    cancelEdit(rd);
    if ((rows > 0 && rd.eof) || (rows < 0 && rd.bof) || (rows == 0 && (rd.bof || rd.eof)))
        raise(err::NoCurrentRecord);
    // Without a current record (a new clone) the moves start before the first row or after the last.
    int i = rd.bof ? BeforeFirst : rd.eof ? AfterLast : (rd.pos < 0 ? (rows > 0 ? BeforeFirst : AfterLast) : rd.pos);
    if (rows == 0) {
        currentRow(rd);
        return;
    }
    for (int left = std::abs(rows); left > 0; --left) {
        i = rows > 0 ? detail::nextLive(rd, i) : detail::previousLive(rd, i);
        if (i < 0)
            break;
    }
    if (i == BeforeFirst) {
        rd.pos = -1, rd.bof = true, rd.eof = detail::nextLive(rd, BeforeFirst) < 0;
    } else if (i == AfterLast) {
        rd.pos = -1, rd.eof = true, rd.bof = detail::previousLive(rd, AfterLast) < 0;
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
    Row &row = currentRow(rd);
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

namespace {

// The changed fields of the row being edited that belong to the base table, each base column once
// (its first changed field), in turn.
std::vector<int> writtenFields(const RecordsetData &rd, const QByteArray &changed)
{
    std::vector<int> written;
    QSet<QString> seen;
    for (int i = 0; i < int(rd.columns.size()); ++i) {
        const QString &base = rd.columns[size_t(i)].baseColumn;
        if (changed.at(i) && !seen.contains(base.toLower())) {
            seen.insert(base.toLower());
            written.push_back(i);
        }
    }
    return written;
}

QByteArray changedFields(const RecordsetData &rd)
{
    QByteArray changed(qsizetype(rd.columns.size()), '\0');
    for (size_t i = 0; i < rd.columns.size(); ++i)
        if (rd.changed[i] && !rd.columns[i].baseColumn.isEmpty())
            changed[qsizetype(i)] = 1;
    return changed;
}

// The UPDATE that writes the changed fields of the edited row while it still holds what was read at
// Edit; made once for each set of changed fields (an edit of a row writes the same few sets again).
const RecordsetData::ColumnSql::RowUpdate &rowUpdate(const RecordsetData &rd)
{
    const RecordsetData::ColumnSql &known = columnSql(rd);
    const QByteArray changed = changedFields(rd);
    if (const auto it = known.updates.constFind(changed); it != known.updates.constEnd())
        return *it;
    RecordsetData::ColumnSql::RowUpdate update;
    update.written = writtenFields(rd, changed);
    if (!update.written.empty()) {
        QStringList sets;
        for (const int i : update.written)
            sets << quoteIdentifier(rd.columns[size_t(i)].baseColumn) + QStringLiteral(" = ?");
        update.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4")
                         .arg(quoteIdentifier(rd.baseTable), sets.join(QStringLiteral(", ")), known.unchanged,
                              known.stored);
    }
    if (known.updates.size() >= 64)
        known.updates.clear();
    return *known.updates.insert(changed, std::move(update));
}

// The INSERT of the added row's set fields, made once for each set of set fields, as rowUpdate.
const RecordsetData::ColumnSql::RowUpdate &rowInsert(const RecordsetData &rd)
{
    const RecordsetData::ColumnSql &known = columnSql(rd);
    const QByteArray changed = changedFields(rd);
    if (const auto it = known.inserts.constFind(changed); it != known.inserts.constEnd())
        return *it;
    RecordsetData::ColumnSql::RowUpdate insert;
    insert.written = writtenFields(rd, changed);
    if (insert.written.empty()) {
        insert.sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(rd.baseTable));
    } else {
        QStringList cols, marks;
        for (const int i : insert.written) {
            cols << quoteIdentifier(rd.columns[size_t(i)].baseColumn);
            marks << QStringLiteral("?");
        }
        insert.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(quoteIdentifier(rd.baseTable), cols.join(QStringLiteral(", ")),
                              marks.join(QStringLiteral(", ")));
    }
    if (known.inserts.size() >= 64)
        known.inserts.clear();
    return *known.inserts.insert(changed, std::move(insert));
}

}  // namespace

void Recordset::Update()
{
    RecordsetData &rd = rd0(d);
    if (rd.editMode == dbEditNone)
        raise(err::UpdateWithoutEdit);
    Connection &c = *rd.conn;
    if (rd.editMode == dbEditAdd) {
        const RecordsetData::ColumnSql::RowUpdate &insert = rowInsert(rd);
        Statement st(c, insert.sql);
        int parameter = 0;
        for (const int i : insert.written)
            st.bind(++parameter, rd.buffer.at(i));
        st.step();
        // After the query's rows, also those not read yet (they skip it); its values are read
        // when it is first used.
        Row row;
        row.rowid = c.lastInsertRowid();
        row.unread = true;
        RowSet &set = *rd.set;
        set.keys.insert(row.rowid);
        set.added.push_back(std::move(row));
        ++set.live;
        rd.lastModified = detail::AddedBase + int(set.added.size()) - 1;
    } else {
        Row &row = *detail::rowAt(rd, rd.pos);
        const RecordsetData::ColumnSql::RowUpdate &update = rowUpdate(rd);
        if (!update.written.empty()) {
            // Only while the row still holds what was read at Edit (no lost update); compared
            // exactly, not with the Finnish collation, so that a change of letter case counts.
            const RecordsetData::ColumnSql &known = columnSql(rd);
            QVariantList values;
            values.reserve(qsizetype(update.written.size() + 1 + known.compared.size()));
            for (const int i : update.written)
                values << rd.buffer.at(i);
            values << row.rowid;
            for (const int i : known.compared)
                values << rd.original.value(i);
            // The row as written comes back with the write itself: reading it again afterwards would
            // take the file's lock once more.
            Statement st(c, update.sql);
            st.bindAll(values);
            std::optional<QVariantList> written;
            if (st.step()) {
                written = valuesOf(st, int(rd.columns.size()));
                // The write is committed (outside a transaction) when the statement runs to its end.
                while (st.step()) {
                }
            }
            if (written) {
                takeStoredValues(rd, row, *written);
                rd.lastModified = rd.pos;
                cancelEdit(rd);
                return;
            }
            {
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
    Row &current = currentRow(rd);
    Statement st(*rd.conn, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(rd.baseTable)));
    st.bind(1, current.rowid);
    st.step();
    current.deleted = true;
    if (detail::countedRow(*rd.set, current))
        --rd.set->live;
    detail::forgetPlaces(*rd.set);
}

EditMode Recordset::editMode() const
{
    return validColumns(d).editMode;
}

void Recordset::FindFirst(const QString &criterion, const QVariantList &params)
{
    RecordsetData &rd = valid(d);
    cancelEdit(rd);
    const int i = detail::findRow(rd, criterion, params, detail::nextPosition(rd, detail::BeforeFirst), 1);
    rd.noMatch = i < 0;
    if (i >= 0)
        goTo(rd, i);
}

void Recordset::FindLast(const QString &criterion, const QVariantList &params)
{
    RecordsetData &rd = valid(d);
    cancelEdit(rd);
    const int i = detail::findRow(rd, criterion, params, detail::previousPosition(rd, detail::AfterLast), -1);
    rd.noMatch = i < 0;
    if (i >= 0)
        goTo(rd, i);
}

void Recordset::FindNext(const QString &criterion, const QVariantList &params)
{
    RecordsetData &rd = valid(d);
    cancelEdit(rd);
    // From a row found ahead of the reading, the search goes on after it without reading up to it.
    const int current = rd.pos < 0 ? rd.pos : detail::settled(*rd.set, rd.pos);
    const int from = rd.bof || rd.pos < 0 ? detail::nextPosition(rd, detail::BeforeFirst)
                     : rd.eof              ? detail::AfterLast
                     : detail::isAhead(current) ? current
                                                : detail::nextPosition(rd, rd.pos);
    const int i = detail::findRow(rd, criterion, params, from, 1);
    rd.noMatch = i < 0;
    if (i >= 0)
        goTo(rd, i);
}

void Recordset::FindPrevious(const QString &criterion, const QVariantList &params)
{
    RecordsetData &rd = valid(d);
    cancelEdit(rd);
    const int from = rd.eof || rd.pos < 0 ? detail::previousPosition(rd, detail::AfterLast)
                     : rd.bof               ? detail::BeforeFirst
                                            : detail::previousPosition(rd, rd.pos);
    const int i = detail::findRow(rd, criterion, params, from, -1);
    rd.noMatch = i < 0;
    if (i >= 0)
        goTo(rd, i);
}

bool Recordset::NoMatch() const
{
    return validColumns(d).noMatch;
}

QByteArray Recordset::Bookmark() const
{
    RecordsetData &rd = valid(d);
    currentRow(rd);
    return makeBookmark(rd, detail::settled(*rd.set, rd.pos));
}

void Recordset::setBookmark(const QByteArray &bookmark)
{
    // Needs no reading: a bookmark names a row already read or added.
    RecordsetData &rd = validColumns(d);
    if (bookmark.size() != 8 || qFromBigEndian<quint32>(bookmark.constData()) != rd.set->id)
        raise(err::NotAValidBookmark);
    const int index = int(qFromBigEndian<quint32>(bookmark.constData() + 4));
    const Row *row = detail::rowAt(rd, index);
    if (!row)
        raise(err::NotAValidBookmark);
    cancelEdit(rd);
    goTo(rd, index);
    rd.positioned = true;
    if (row->deleted)
        raise(err::RecordDeleted);
}

qint64 Recordset::RowIdentity() const
{
    RecordsetData &rd = valid(d);
    if (!rd.keyed)
        raise(err::NotSupportedForType);
    return currentRow(rd).rowid;
}

void Recordset::FindRowIdentity(qint64 identity)
{
    RecordsetData &rd = valid(d);
    if (!rd.keyed)
        raise(err::NotSupportedForType);
    cancelEdit(rd);
    const int i = detail::findRowIdentity(rd, identity);
    rd.noMatch = i < 0;
    if (i >= 0)
        goTo(rd, i);
}

QByteArray Recordset::LastModified() const
{
    RecordsetData &rd = validColumns(d);
    if (rd.lastModified < 0)
        raise(err::NoCurrentRecord);
    return makeBookmark(rd, rd.lastModified);
}

Recordset Recordset::Clone() const
{
    RecordsetData &rd = valid(d);
    auto copy = std::make_shared<RecordsetData>(rd);
    cancelEdit(*copy);
    copy->pos = -1;
    copy->bof = copy->eof = detail::nextLive(rd, detail::BeforeFirst) < 0;
    copy->noMatch = false;
    copy->lastFound.reset();
    copy->lastModified = -1;
    return Recordset(copy);
}

Database Recordset::database() const
{
    return Database(validColumns(d).conn);
}

void Recordset::Requery()
{
    RecordsetData &rd = validColumns(d);
    detail::fill(rd);
}

QString Recordset::Index() const
{
    return validColumns(d).index;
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
