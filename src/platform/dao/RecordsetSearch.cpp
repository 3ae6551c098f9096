// FindFirst/FindNext/... and Seek of a recordset.
#include "platform/dao/Connection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/FieldTypes.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/RecordsetData.h"
#include "platform/dao/Schema.h"

#include <QSet>
#include <algorithm>
#include <optional>
#include <sqlite3.h>

namespace platform::dao::detail {

namespace {

const QString findRowName = QStringLiteral("VelmorHakurivi");

// The SQL with its numbered parameters ?N renumbered ?N+offset (quoted text and names skipped).
QString shiftParameters(const QString &sql, int offset)
{
    return rewriteOutsideQuotes(sql, [offset](const QString &sql, qsizetype i, QString &out) -> qsizetype {
        if (sql.at(i) != u'?' || i + 1 >= sql.size() || !sql.at(i + 1).isDigit())
            return i;
        qsizetype j = i + 1;
        while (j < sql.size() && sql.at(j).isDigit())
            ++j;
        out += u'?' + QString::number(sql.mid(i + 1, j - i - 1).toInt() + offset);
        return j;
    });
}

// The query asking for the rowids of the rows that meet the criterion; with `withRow`, the row of
// the last parameter too. Kept on the recordset while the criterion, the query and its columns are
// the same.
const QString &findQuerySql(RecordsetData &d, const QString &criterion, bool withRow, qsizetype valueCount)
{
    std::vector<std::pair<QString, bool>> columns;
    columns.reserve(d.columns.size());
    for (const Column &c : d.columns)
        columns.emplace_back(c.name, isTextType(c.type));
    if (const auto &q = d.findQuery; q && q->criterion == criterion && q->source == d.sql
                                      && q->sourceParams == d.params.size() && q->withRow == withRow
                                      && (!withRow || q->valueCount == valueCount) && q->columns == columns)
        return q->sql;
    const QString rowid = quoteIdentifier(QStringLiteral("velmor rowid"));
    QStringList cols{rowid};
    for (const auto &[name, text] : columns) {
        const QString quoted = quoteIdentifier(name);
        cols << (text ? QStringLiteral("%1 COLLATE %2 AS %1").arg(quoted, QLatin1String(textCollation)) : quoted);
    }
    QString where = shiftParameters(criterion, int(d.params.size()));
    if (withRow)
        where = QStringLiteral("(%1) OR %2 = ?%3").arg(where, rowid).arg(valueCount);
    d.findQuery = RecordsetData::FindQuery{criterion, d.sql, d.params.size(), withRow, valueCount, std::move(columns),
                                           QStringLiteral("SELECT %1 FROM (SELECT %2 FROM (%3)) WHERE %4")
                                               .arg(rowid, cols.join(QStringLiteral(", ")), d.sql, where)};
    return d.findQuery->sql;
}

// Nothing was committed to the file since its pager's data version was `version` (the file read now).
bool unchangedSince(const Connection &c, qint64 version)
{
    schemaVersionNow(c);
    return pagerDataVersion(c) == version;
}

// The rowids of the rows of a keyed recordset's query that meet the criterion, in the query's order,
// as SQLite finds them (the same comparison rules as the row-by-row test below: the recordset's text
// fields with the Finnish collation); with `also`, that row too, so that its place among them is
// known. nullopt when the query cannot be asked so.
std::optional<std::vector<qint64>> matchingRowids(RecordsetData &d, const jet::Translated &criterion,
                                                  const QVariantList &params, std::optional<qint64> also = {})
{
    if (!d.keyed || !d.attachPaths.isEmpty())
        return std::nullopt;
    // Outside a transaction the file's data version and this connection's count of changed rows
    // tell whether anything was written since the last ask (a rollback undoes rows without a count).
    // The file is read apart only when the last ask could answer this one; otherwise the version is
    // the pager's while the query reads the rows, so that the file is locked once.
    const Connection &c = *d.conn;
    const bool cacheable = c.transactionLevel == 0 && !c.inTransaction();
    if (const auto &last = d.lastFound; cacheable && last && last->criterion == criterion.sql && last->values == params
                                        && (!also || std::find(last->rowids.begin(), last->rowids.end(), *also)
                                                         != last->rowids.end())
                                        && last->changes == sqlite3_total_changes64(c.db)
                                        && unchangedSince(c, last->dataVersion))
        return last->rowids;
    const bool stamped = cacheable && !also;
    RecordsetData::FoundRows stamp;
    std::vector<qint64> found;
    try {
        QVariantList values = d.params + params;
        if (also)
            values << *also;
        Statement st(*d.conn, findQuerySql(d, criterion.sql, also.has_value(), values.size()));
        st.bindAll(values);
        while (st.step()) {
            found.push_back(st.int64Value(0));
            if (stamped && found.size() == 1)
                stamp.dataVersion = pagerDataVersion(c);
        }
    } catch (const VbError &) {
        return std::nullopt;  // (two fields of one name, ...): tested row by row
    }
    // Without a match the version was not read: nothing is kept, and the next ask runs the query.
    if (stamped) {
        d.lastFound.reset();
        if (!found.empty()) {
            stamp.criterion = criterion.sql;
            stamp.values = params;
            stamp.changes = sqlite3_total_changes64(c.db);
            stamp.rowids = found;
            d.lastFound = std::move(stamp);
        }
    }
    return found;
}

// A criterion as SQLite text. Finds ask a few criteria over and over (a number's Enter, a walk with
// FindNext): each text is translated once; one that does not translate is refused every time.
jet::Translated translatedCriterion(const QString &criterion)
{
    thread_local QHash<QString, jet::Translated> known;
    if (const auto i = known.constFind(criterion); i != known.constEnd())
        return *i;
    jet::Translated t = jet::translateCriterion(criterion);
    if (known.size() >= 64)
        known.clear();
    known.insert(criterion, t);
    return t;
}

bool anyNotRead(const RowSet &s, const std::vector<qint64> &matches)
{
    QSet<qint64> read;
    for (const std::vector<Row> *rows : {&s.rows, &s.added})
        for (const Row &r : *rows)
            read.insert(r.rowid);
    for (qint64 rowid : matches)
        if (!read.contains(rowid))
            return true;
    return false;
}

// The match among the rows that SQLite found, from the position `from` on in the direction of step
// (forward from a row found ahead: the match after it). The rows read come before those not read,
// and the rows added with AddNew after all of the query's rows.
int matchAmong(RecordsetData &d, const std::vector<qint64> &matches, int from, int step)
{
    RowSet &s = *d.set;
    QSet<qint64> added, matched;
    for (const Row &r : s.added)
        added.insert(r.rowid);
    if (!added.isEmpty())
        matched = QSet<qint64>(matches.begin(), matches.end());
    auto addedMatch = [&](int j) { return !s.added[size_t(j)].deleted && matched.contains(s.added[size_t(j)].rowid); };
    auto readAt = [&](qint64 rowid) {
        const QHash<qint64, int> &positions = rowPositions(s);
        const auto i = positions.constFind(rowid);
        return i == positions.constEnd() || s.rows[size_t(*i)].deleted ? -1 : *i;
    };
    if (step > 0) {
        if (isAhead(from)) {
            const qint64 current = rowAt(d, from)->rowid;
            const auto at = std::find(matches.begin(), matches.end(), current);
            if (at == matches.end())
                return matchAmong(d, matches, nextPosition(d, from), step);
            for (auto next = at + 1; next != matches.end(); ++next) {
                if (added.contains(*next) || readAt(*next) >= 0)
                    continue;
                const int p = placeOfRowid(d, *next);
                if (!rowAt(d, p)->deleted)
                    return p;
            }
            from = AddedBase;
        }
        if (from < AddedBase) {
            int first = -1;
            for (qint64 rowid : matches)
                if (const int p = readAt(rowid); p >= from && (first < 0 || p < first))
                    first = p;
            if (first >= 0)
                return first;
            for (qint64 rowid : matches) {
                if (added.contains(rowid) || rowPositions(s).contains(rowid))
                    continue;
                const int p = placeOfRowid(d, rowid);
                if (!rowAt(d, p)->deleted)
                    return p;
            }
            from = AddedBase;
        }
        for (int j = from - AddedBase; j < int(s.added.size()); ++j)
            if (addedMatch(j))
                return AddedBase + j;
        return -1;
    }
    // Backwards every row before `from` has been read.
    if (from >= AddedBase) {
        for (int j = from - AddedBase; j >= 0; --j)
            if (addedMatch(j))
                return AddedBase + j;
        from = int(s.rows.size()) - 1;
    }
    int last = -1;
    for (qint64 rowid : matches)
        if (const int p = readAt(rowid); p <= from && p > last)
            last = p;
    return last;
}

}  // namespace

// The criterion is Jet SQL over the recordset's own field names. A keyed recordset that may be
// written asks SQLite for the rows that meet it, in one statement. A snapshot (it keeps the rows as
// read) tests the rows it has read on their values, bound as a one-row table of those names, so that
// the rules of comparison (the Finnish collation for text, Jet's LIKE and functions) are the same as
// in queries; SQLite tells which rows not read yet meet it.
// The criterion's own "?" values are numbered first (?1 ... ?k), the row's values after them.
int findRow(RecordsetData &d, const QString &criterion, const QVariantList &params, int from, int step)
{
    if (criterion.trimmed().isEmpty())
        raise(err::SyntaxError, errorText(err::SyntaxError).arg(criterion));
    const jet::Translated t = translatedCriterion(criterion);
    const int k = t.parameterCount;
    if (params.size() < k)
        raise(err::TooFewParameters, errorText(err::TooFewParameters).arg(k));
    if (params.size() > k)
        raise(err::InvalidOperation,
              QStringLiteral("Hakuehdolle annettiin %1 arvoa, mutta se käyttää %2.").arg(params.size()).arg(k));
    if (from < 0)
        return -1;
    if (d.type != dbOpenSnapshot) {
        // From a row found ahead, the rows after it: it is asked for with the matches.
        std::optional<qint64> also;
        if (isAhead(from))
            also = rowAt(d, from)->rowid;
        if (const auto matches = matchingRowids(d, t, params, also))
            return matchAmong(d, *matches, from, step);
    }
    if (isAhead(from))
        from = nextPosition(d, from);
    QStringList cols;
    for (int i = 0; i < int(d.columns.size()); ++i) {
        const Column &c = d.columns[size_t(i)];
        QString col = QStringLiteral("?%1").arg(k + i + 1);
        if (isTextType(c.type))
            col += QStringLiteral(" COLLATE %1").arg(QLatin1String(textCollation));
        cols << col + QStringLiteral(" AS ") + quoteIdentifier(c.name);
    }
    Statement st(*d.conn, QStringLiteral("WITH %1 AS (SELECT %2) SELECT 1 FROM %1 WHERE %3")
                              .arg(quoteIdentifier(findRowName), cols.join(QStringLiteral(", ")), t.sql));
    bool askedAhead = false;
    for (int i = from; i >= 0;) {
        Row &row = *rowAt(d, i);
        if (!row.deleted && readyRow(d, row)) {
            st.reset();
            for (int p = 0; p < k; ++p)
                st.bind(p + 1, params.at(p));
            for (int c = 0; c < row.values.size(); ++c)
                st.bind(k + c + 1, row.values.at(c));
            if (st.step())
                return i;
        }
        // Before reading on, SQLite tells whether any row not read yet meets the criterion: when
        // none does, the rest is not read (only the rows added with AddNew remain to be tested).
        if (step > 0 && !askedAhead && i < AddedBase && !d.set->complete && size_t(i) + 1 >= d.set->rows.size()) {
            askedAhead = true;
            if (const auto ahead = matchingRowids(d, t, params); ahead && !anyNotRead(*d.set, *ahead)) {
                i = d.set->added.empty() ? -1 : AddedBase;
                continue;
            }
        }
        i = step > 0 ? nextPosition(d, i) : previousPosition(d, i);
    }
    return -1;
}

int findRowIdentity(RecordsetData &d, qint64 rowid)
{
    // SQLite tells whether the query holds the row; its place is then found as a find's match is.
    const QVariantList values = d.params + QVariantList{rowid};
    Statement st(*d.conn, QStringLiteral("SELECT 1 FROM (%1) WHERE %2 = ?%3")
                              .arg(d.sql, quoteIdentifier(QStringLiteral("velmor rowid")))
                              .arg(values.size()));
    st.bindAll(values);
    if (!st.step())
        return -1;
    return matchAmong(d, {rowid}, nextPosition(d, BeforeFirst), 1);
}

int seekRow(RecordsetData &d, const QString &comparison, const QVariantList &keys)
{
    const QString op = comparison.trimmed();
    if (op != u"=" && op != u">" && op != u">=" && op != u"<" && op != u"<=")
        raise(err::InvalidOperation, QStringLiteral("Virheellinen vertailu '%1'.").arg(comparison));
    const int n = int(std::min<qsizetype>(keys.size(), d.indexTerms.size()));
    if (n == 0)
        raise(err::InvalidOperation);
    const bool backwards = op.startsWith(QLatin1Char('<'));
    QStringList lhs, marks, order;
    for (int i = 0; i < d.indexTerms.size(); ++i) {
        const QString &term = d.indexTerms.at(i);
        if (i < n)
            lhs << term, marks << QStringLiteral("?");
        order << term + (backwards ? QStringLiteral(" DESC") : QString());
    }
    const QString left = n == 1 ? lhs.first() : QStringLiteral("(%1)").arg(lhs.join(QStringLiteral(", ")));
    const QString right = n == 1 ? marks.first() : QStringLiteral("(%1)").arg(marks.join(QStringLiteral(", ")));
    Statement st(*d.conn, QStringLiteral("SELECT rowid FROM %1 WHERE %2 %3 %4 ORDER BY %5 LIMIT 1")
                              .arg(quoteIdentifier(d.baseTable), left, op, right, order.join(QStringLiteral(", "))));
    for (int i = 0; i < n; ++i)
        st.bind(i + 1, keys.at(i));
    if (!st.step())
        return -1;
    const qint64 rowid = st.value(0).toLongLong();
    int i = positionOfRowid(d, rowid);
    if (i < 0) {
        // Added by another user after the rows were read.
        fill(d);
        i = positionOfRowid(d, rowid);
    }
    return i;
}

}  // namespace platform::dao::detail
