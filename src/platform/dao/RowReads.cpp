// Database::ReadRows: a look-up's few rows read at once, without the row set, positions and
// bookmarks of a recordset.
#include "platform/dao/Database.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/RecordsetData.h"
#include "platform/dao/Values.h"

#include <vector>

namespace platform::dao {

QList<QVariantList> Database::ReadRows(const QString &select, const QVariantList &params, int limit,
                                       QStringList *names)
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
    std::vector<DataType> types(static_cast<size_t>(width));
    std::vector<bool> typedByValue(static_cast<size_t>(width));
    for (int i = 0; i < width; ++i) {
        types[size_t(i)] = (*columns)[size_t(i)].type;
        typedByValue[size_t(i)] = (*columns)[size_t(i)].typedByValue;
    }
    if (names) {
        names->clear();
        names->reserve(width);
        for (const detail::Column &col : *columns)
            *names << col.name;
    }
    QList<QVariantList> rows;
    while (more && limit != 0) {
        QVariantList row;
        row.reserve(width);
        for (int i = 0; i < width; ++i) {
            const QVariant stored = st.value(i);
            if (typedByValue[size_t(i)] && stored.isValid()) {
                types[size_t(i)] = detail::typeOfStoredValue(stored);
                typedByValue[size_t(i)] = false;
            }
            row << detail::fieldValue(stored, types[size_t(i)]);
        }
        rows << row;
        if (limit > 0 && rows.size() >= limit)
            break;
        more = st.step();
    }
    return rows;
}

}  // namespace platform::dao
