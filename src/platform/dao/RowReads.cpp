// Database::ReadRows and ForEachRow: rows read straight from the statement, without the row set,
// positions and bookmarks of a recordset.
#include "platform/dao/Database.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/RecordsetData.h"
#include "platform/dao/Values.h"

#include <QVarLengthArray>

#include <memory>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace platform::dao {

namespace {

// The value of column i as a field of `type` gives it: the common cases (Null, text of a text
// field, a real of a number field) read straight from the statement, the rest converted as stored.
QVariant valueAs(const detail::Statement &st, int i, DataType type)
{
    sqlite3_stmt *s = st.handle();
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_NULL: return {};
    case SQLITE_TEXT:
        if (type == dbText || type == dbMemo)
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)),
                                     sqlite3_column_bytes(s, i));
        break;
    case SQLITE_FLOAT:
        if (type == dbDouble || type == dbSingle || type == dbCurrency)
            return sqlite3_column_double(s, i);
        break;
    default: break;
    }
    return detail::fieldValue(st.value(i), type);
}

}  // namespace

QList<QVariantList> Database::ReadRows(const QString &select, const QVariantList &params, int limit,
                                       QStringList *names)
{
    QList<QVariantList> rows;
    readEach(select, params, names, [&](QVariantList &row) {
        rows.append(std::move(row));
        return limit < 0 || rows.size() < limit;
    }, limit != 0);
    return rows;
}

void Database::ForEachRow(const QString &select, const QVariantList &params,
                          const std::function<void(const QVariantList &)> &each)
{
    readEach(select, params, nullptr, [&](QVariantList &row) {
        each(row);
        return true;
    }, true);
}

void Database::readEach(const QString &select, const QVariantList &params, QStringList *names,
                        const std::function<bool(QVariantList &)> &each, bool any)
{
    if (!d)
        raise(err::ObjectInvalid);
    detail::Connection &c = *d;
    c.ensureOpen();
    const jet::Translated &t = c.translated(select);
    if (!t.returnsRows || t.completion != jet::Translated::Completion::None)
        raise(err::InvalidOperation);
    const QString sql = t.sql;  // the translation is valid only until the next one
    detail::AttachedFiles files(c, t.attachPaths);
    detail::Statement st(c, files.sql(sql));
    st.bindAll(params);
    // The first step prepares the statement again if the table changed since it was cached: the
    // columns are described after it, as a recordset's are.
    bool more = st.step();
    const auto columns = detail::describedColumns(c, st, detail::descriptionKey(sql, false, {}), 0, {});
    const int width = int(columns->size());
    // A computed value is typed by the first value read, as a recordset's field is.
    QVarLengthArray<DataType, 64> types(width);
    QVarLengthArray<bool, 64> typedByValue(width);
    for (int i = 0; i < width; ++i) {
        types[i] = (*columns)[size_t(i)].type;
        typedByValue[i] = (*columns)[size_t(i)].typedByValue;
    }
    if (names) {
        // A look-up run row after row gives the same names: the list made for the description last
        // read is shared.
        thread_local std::shared_ptr<const std::vector<detail::Column>> namedColumns;
        thread_local QStringList columnNames;
        if (namedColumns != columns) {
            columnNames.clear();
            columnNames.reserve(width);
            for (const detail::Column &col : *columns)
                columnNames << col.name;
            namedColumns = columns;
        }
        *names = columnNames;
    }
    while (more && any) {
        QVariantList row;
        row.reserve(width);
        for (int i = 0; i < width; ++i) {
            if (typedByValue[i]) {
                const QVariant stored = st.value(i);
                if (stored.isValid()) {
                    types[i] = detail::typeOfStoredValue(stored);
                    typedByValue[i] = false;
                }
                row << detail::fieldValue(stored, types[i]);
                continue;
            }
            row << valueAs(st, i, types[i]);
        }
        if (!each(row))
            break;
        more = st.step();
    }
}

}  // namespace platform::dao
