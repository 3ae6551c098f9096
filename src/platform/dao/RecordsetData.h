#pragma once
// Internal to platform/dao: the state behind a Recordset.
#include "platform/dao/Recordset.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform::dao::detail {

struct Connection;
class Statement;

struct Column {
    QString name;
    DataType type = dbText;
    int size = 255;
    bool counter = false;
    QString sourceTable;  // table the value comes from (empty: computed)
    QString baseColumn;   // column of the recordset's base table that Update writes (empty: not writable)
    bool typedByValue = false;  // a computed value: its type is taken from the first value read
};

struct Row {
    qint64 rowid = 0;
    QVariantList values;  // as the fields give them (see Values.h)
    bool deleted = false;
    bool unread = false;  // added with AddNew: its values are read by rowid when first used
};

// Positions in a row set: the query's rows are 0, 1, ... in the order read; rows added with AddNew
// follow all of them (also those not read yet) at AddedBase + 0, 1, ... A row of the query that a
// find reached before the rows ahead of it were read is at AheadBase + 0, 1, ... until the reading
// comes to it; from then on that position stands for its place among the rows read. Bookmarks hold
// positions.
inline constexpr int AheadBase = 0x20000000;
inline constexpr int AddedBase = 0x40000000;
inline constexpr int BeforeFirst = -1;
inline constexpr int AfterLast = -2;

// The rows, shared by a recordset and its clones. The query's rows are read when a move, a find,
// RecordCount or a bookmark needs them, a batch at a time: each batch runs the query again and
// reads on after the rows already read (skipped by rowid), so that no statement stays open and no
// lock is held between calls. The batch doubles each time, so reading everything costs a few runs.
struct RowSet {
    quint32 id = 0;  // tells the bookmarks of one row set from another's
    std::vector<Row> rows;   // read from the query, in its order
    std::vector<Row> added;  // added with AddNew, after all of the query's rows
    int live = 0;            // rows (read or added) not deleted
    bool started = false;    // the query has run at least once
    bool complete = false;   // every row of the query is read
    int batch = 64;          // rows read at the next run, at least
    // Keyed sets: rowids of the rows added, and, once the query has run a second time, of the rows
    // read: skipped when the query runs again.
    QSet<qint64> keys;
    bool keysOfRowsRead = false;
    // Keyed sets: the index of each row read, by rowid; filled when first asked (rowPositions), so
    // that a set read only to show its first rows does not build it.
    QHash<qint64, int> positions;
    size_t positionsFilled = 0;  // rows[0, positionsFilled) are in positions
    // Rows found ahead of the reading (see AheadBase), and where each came to among the rows read
    // (-1 until then).
    std::vector<Row> ahead;
    std::vector<int> aheadPlace;
    QHash<qint64, int> aheadByRowid;
    bool awaitingWrite = false;  // a snapshot begun but not read to the end: read whole before a write
    // Table order (see RecordsetData::tableOrder): the rowid at each place that SQLite told, a page
    // at a time, and the place of each such row; cleared when a delete shifts the places.
    QHash<int, qint64> toldRowids;
    QHash<qint64, int> toldPlaces;
    int toldCount = -1;  // the table's rows, as counted
    // Set once places are asked for (setAbsolutePosition, CountedRecordCount): from then on moves
    // and AbsolutePosition go by places; a recordset that never asks reads in turn as before.
    bool byPlace = false;
    // What the file and this connection had written when the places were told: a write since
    // (here or on another workstation) has them told again.
    qint64 toldVersion = -1;
    qint64 toldChanges = -1;
};

struct RecordsetData : std::enable_shared_from_this<RecordsetData> {
    std::shared_ptr<Connection> conn;
    RecordsetType type = dbOpenDynaset;
    QString source;  // as given to OpenRecordset
    QVariantList params;
    QString sql;      // the SQLite query that reads the rows (first column the rowid when keyed)
    QStringList attachPaths;
    bool keyed = false;
    // Opened by a table's name: the rows come in rowid order, so a row's place is the count of the
    // rows before its rowid and the row at a place is asked of SQLite without reading those before it
    // (not a snapshot, which reads its rows in turn).
    bool tableOrder = false;
    QString baseTable;  // updatable recordsets: the table Update writes
    bool updatable = false;
    QString index;  // table-type: current index, and its fields as SQL terms (text ones with the
    QStringList indexTerms;  // Finnish collation, as Jet compared them)

    std::vector<Column> columns;
    // The SQL that the base columns give every Edit and Update, made once for them; reset whenever
    // the columns are described (setColumns).
    struct ColumnSql {
        QString stored;             // the columns as stored in the base table, for a SELECT or a
                                    // RETURNING clause (NULL for those not the base table's)
        QString reread;             // one row of the base table by rowid, in those columns
        QString unchanged;          // "rowid = ? AND <each base column> IS ? COLLATE BINARY ..."
        std::vector<int> compared;  // the columns whose values as read `unchanged` binds, in turn
        // The UPDATE of an edited row for each set of changed fields met so far (keyed by a byte
        // per field): the fields it writes, in turn, and its statement.
        struct RowUpdate {
            std::vector<int> written;
            QString sql;
        };
        mutable QHash<QByteArray, RowUpdate> updates;
        // The INSERT of an added row the same way: an import or a save adds row after row with the
        // same fields set.
        mutable QHash<QByteArray, RowUpdate> inserts;
    };
    mutable std::shared_ptr<const ColumnSql> columnSql;
    void setColumns(const std::vector<Column> &described)
    {
        columns = described;
        columnSql.reset();
    }
    std::shared_ptr<RowSet> set;

    int pos = -1;  // row index of the current record, when on one
    bool bof = true;
    bool eof = true;

    EditMode editMode = dbEditNone;
    QVariantList buffer;  // stored values being added or edited
    std::vector<bool> changed;
    QVariantList original;  // Edit: the stored values of the base columns as read at Edit (Null where none)
    bool noMatch = false;
    // The rows that meet the last criterion SQLite was asked for, kept while the file is unchanged
    // (outside transactions), so that FindNext after FindFirst asks again only when something was
    // written. Each clone asks for itself.
    struct FoundRows {
        QString criterion;
        QVariantList values;
        qint64 dataVersion = 0;
        qint64 changes = 0;
        std::vector<qint64> rowids;
    };
    std::optional<FoundRows> lastFound;
    // The SQL of the last find that SQLite was asked for, kept with what it was made from (the
    // criterion, the query, its columns), so that the same find asked again is not written anew.
    struct FindQuery {
        QString criterion;
        QString source;
        qsizetype sourceParams = 0;
        bool withRow = false;
        qsizetype valueCount = 0;  // the row's parameter number, with `withRow`
        std::vector<std::pair<QString, bool>> columns;  // name, compared as text
        QString sql;
    };
    std::optional<FindQuery> findQuery;
    int lastModified = -1;  // position of the row last added or changed
    bool closed = false;
    // False until the current record is first needed (a recordset opened by table name reads none
    // of its rows when it opens: AddNew + Update alone never read the table).
    bool positioned = true;
};

// The key under which a connection keeps the description of a query's columns: the ways the
// same text can be described (with the rowid first; the base table whose columns Update writes,
// empty when read-only) and the text.
QString descriptionKey(const QString &sql, bool keyed, const QString &baseTable);
// The columns of a prepared statement's result from column `first` on, with the field definitions
// of their tables; described once per prepared statement and kept in the connection under `key`
// (`version`: the file's schema version read before it was prepared, -1 when not known).
std::shared_ptr<const std::vector<Column>> describedColumns(const Connection &c, const Statement &st, const QString &key,
                                                            int first, const QString &baseTable, qint64 version = -1);

std::shared_ptr<RecordsetData> openRecordset(const std::shared_ptr<Connection> &conn, const QString &sqlOrTable,
                                             RecordsetType type, const QVariantList &params);

// Keyed sets: the index of each row read, by its rowid.
const QHash<qint64, int> &rowPositions(RowSet &s);

// Reads the rows anew (Requery, a new index); the position goes to the first row.
void fill(RecordsetData &d);
// Sets up the columns from the query without reading rows.
void describe(RecordsetData &d);

// Moving through the positions, reading rows as far as needed. next/previous give the adjacent
// position (deleted rows included), AfterLast / BeforeFirst past the ends.
int nextPosition(RecordsetData &d, int position);
int previousPosition(RecordsetData &d, int position);
// The row at a position, or nullptr.
Row *rowAt(RecordsetData &d, int position);
// The row's values read when it was added unread; false when it is gone from the table.
bool readyRow(RecordsetData &d, Row &row);
// The position of the row with this rowid, reading on until it is found; -1 when it is not there.
int positionOfRowid(RecordsetData &d, qint64 rowid);
// A row of the query by its rowid, without reading the rows before it: its place when it has been
// read, else a position ahead of the reading (its values read when first used).
int placeOfRowid(RecordsetData &d, qint64 rowid);
// Table order (without an index): the place of a row by the count of the rows before it, and the
// position of the row at a place (-1 past the end), neither reading the rows before it.
bool canReachPlaces(const RecordsetData &d);
bool inTableOrder(const RecordsetData &d);
int tableCount(RecordsetData &d);
int tablePlace(RecordsetData &d, qint64 rowid);
int tablePosition(RecordsetData &d, int place);
// The places told are forgotten (a delete shifted them).
void forgetPlaces(RowSet &s);
// A position found ahead stands for its place among the rows read once the reading has reached it.
int settled(const RowSet &s, int position);
bool isAhead(int position);
// Whether the row is counted among the set's live rows (a row found ahead is not, until read).
bool countedRow(const RowSet &s, const Row &row);

// Find/Seek helpers (RecordsetSearch.cpp). findRow examines from the position `from` on in the
// direction of step (+1 or -1).
int findRow(RecordsetData &d, const QString &criterion, const QVariantList &params, int from, int step);
int seekRow(RecordsetData &d, const QString &comparison, const QVariantList &keys);
// The position of the row of that rowid among a keyed recordset's rows; -1 when it has none.
int findRowIdentity(RecordsetData &d, qint64 rowid);

}  // namespace platform::dao::detail
