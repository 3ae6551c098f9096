#pragma once
// Internal to platform/dao: the state behind a Recordset.
#include "platform/dao/Recordset.h"

#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

namespace platform::dao::detail {

struct Connection;

struct Column {
    QString name;
    DataType type = dbText;
    int size = 255;
    bool counter = false;
    QString sourceTable;  // table the value comes from (empty: computed)
    QString baseColumn;   // column of the recordset's base table that Update writes (empty: not writable)
};

struct Row {
    qint64 rowid = 0;
    QVariantList values;  // as the fields give them (see Values.h)
    bool deleted = false;
};

// The rows, shared by a recordset and its clones.
struct RowSet {
    quint32 id = 0;  // tells the bookmarks of one row set from another's
    std::vector<Row> rows;
    int live = 0;  // rows not deleted
};

struct RecordsetData {
    std::shared_ptr<Connection> conn;
    RecordsetType type = dbOpenDynaset;
    QString source;  // as given to OpenRecordset
    QVariantList params;
    QString sql;      // the SQLite query that reads the rows (first column the rowid when keyed)
    QStringList attachPaths;
    bool keyed = false;
    QString baseTable;  // updatable recordsets: the table Update writes
    bool updatable = false;
    QString index;  // table-type: current index, and its fields as SQL terms (text ones with the
    QStringList indexTerms;  // Finnish collation, as Jet compared them)

    std::vector<Column> columns;
    std::shared_ptr<RowSet> set;

    int pos = -1;  // row index of the current record, when on one
    bool bof = true;
    bool eof = true;

    EditMode editMode = dbEditNone;
    QVariantList buffer;  // stored values being added or edited
    std::vector<bool> changed;
    QVariantList original;  // Edit: the stored values of the base columns as read at Edit (Null where none)
    bool noMatch = false;
    int lastModified = -1;
    qint64 lastModifiedRowid = 0;  // a row added before the rows were read
    bool closed = false;
    // A recordset opened by table name reads its rows when they are first needed: AddNew + Update
    // alone never read the table.
    bool loaded = true;
};

std::shared_ptr<RecordsetData> openRecordset(const std::shared_ptr<Connection> &conn, const QString &sqlOrTable,
                                             RecordsetType type, const QVariantList &params);

// Reads the rows anew (Requery, a new index); the position goes to the first row.
void fill(RecordsetData &d);
// Sets up the columns from the query without reading rows.
void describe(RecordsetData &d);

// Find/Seek helpers (RecordsetSearch.cpp).
int findRow(RecordsetData &d, const QString &criterion, const QVariantList &params, int from, int step);
int seekRow(RecordsetData &d, const QString &comparison, const QVariantList &keys);

}  // namespace platform::dao::detail
