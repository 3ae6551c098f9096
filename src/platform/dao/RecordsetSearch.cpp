// FindFirst/FindNext/... and Seek of a recordset.
#include "platform/dao/Connection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/FieldTypes.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/RecordsetData.h"
#include "platform/dao/Schema.h"

namespace platform::dao::detail {

namespace {

const QString findRowName = QStringLiteral("VelmorHakurivi");

}  // namespace

// The criterion is Jet SQL over the recordset's own field names. It is evaluated by SQLite on
// each row's values, bound as a one-row table of those names, so that the rules of comparison
// (the Finnish collation for text, Jet's LIKE and functions) are the same as in queries.
// The criterion's own "?" values are numbered first (?1 ... ?k), the row's values after them.
int findRow(RecordsetData &d, const QString &criterion, const QVariantList &params, int from, int step)
{
    if (criterion.trimmed().isEmpty())
        raise(err::SyntaxError, errorText(err::SyntaxError).arg(criterion));
    const jet::Translated t = jet::translateCriterion(criterion);
    const int k = t.parameterCount;
    if (params.size() < k)
        raise(err::TooFewParameters, errorText(err::TooFewParameters).arg(k));
    if (params.size() > k)
        raise(err::InvalidOperation,
              QStringLiteral("Hakuehdolle annettiin %1 arvoa, mutta se käyttää %2.").arg(params.size()).arg(k));
    if (from < 0)
        return -1;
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
    for (int i = from; i >= 0; i = step > 0 ? nextPosition(d, i) : previousPosition(d, i)) {
        Row &row = *rowAt(d, i);
        if (row.deleted || !readyRow(d, row))
            continue;
        st.reset();
        for (int p = 0; p < k; ++p)
            st.bind(p + 1, params.at(p));
        for (int c = 0; c < row.values.size(); ++c)
            st.bind(k + c + 1, row.values.at(c));
        if (st.step())
            return i;
    }
    return -1;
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
