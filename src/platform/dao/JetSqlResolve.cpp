// The part of a translation that needs the database: Jet's INSERT ... SELECT matches columns by
// name, and SELECT ... INTO makes a table with the Jet types of the columns it copies.
#include "platform/dao/JetSql.h"

#include "platform/dao/DaoErrors.h"
#include "platform/dao/JetFunctions.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace platform::dao::jet {

namespace {

// Raised by resolveInsertByName() when the SELECT gives a column that the target table has no
// field for.
constexpr int UnknownInsertField = 3127;

// A quote inside the name is doubled, so a"b becomes "a""b" and stays one identifier.
QString quote(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Reads the connection's last error, so it has to be called straight after the failing SQLite
// call, before another call on db replaces the message. An error raised by one of the Jet
// functions is recognised first; then the message texts of SQLite are matched, and what is left
// becomes the Reserved error with the message and the SQL in it.
[[noreturn]] void failFromSqlite(sqlite3 *db, const QString &sql)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    if (auto e = functionError(message))
        throw *e;
    // The optional schema is matched outside the capture: "no such table: main.Orders" reports
    // Orders.
    static const QRegularExpression noTable(QStringLiteral(R"(^no such table: (?:\w+\.)?(.*)$)"));
    static const QRegularExpression noColumn(QStringLiteral(R"(^no such column: (.*)$)"));
    static const QRegularExpression exists(QStringLiteral(R"(^table (.*) already exists$)"));
    if (auto m = noTable.match(message); m.hasMatch())
        raise(err::NoSuchTable, errorText(err::NoSuchTable).arg(m.captured(1)));
    // Jet takes a name it doesn't know for a parameter without a value, so an unknown column is
    // reported that way. SQLite names one column per failure, hence the count of 1.
    if (auto m = noColumn.match(message); m.hasMatch())
        raise(err::TooFewParameters,
              errorText(err::TooFewParameters).arg(1) + QStringLiteral(" (%1)").arg(m.captured(1)));
    // The CREATE TABLE text has its names in double quotes, so quotes are removed from the name
    // taken out of the message.
    if (auto m = exists.match(message); m.hasMatch())
        raise(err::TableAlreadyExists, errorText(err::TableAlreadyExists).arg(m.captured(1).remove(u'"')));
    raise(err::Reserved, errorText(err::Reserved).arg(message + QStringLiteral(". Lause: ") + sql));
}

// Owns one prepared statement from construction to destruction, which is why it can't be copied.
// Failures in preparing or stepping are raised as errors rather than returned. Column indexes
// count from 0 and parameter indexes from 1, as in SQLite.
class Statement {
public:
    Statement(sqlite3 *db, const QString &sql)
        : m_db(db)
        , m_sql(sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        // When preparing fails SQLite sets m_stmt to null, so nothing leaks although the
        // destructor doesn't run after a throw from here.
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK)
            failFromSqlite(db, sql);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // True when a row is ready to be read, false when the rows have ended; any other result
    // raises.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            failFromSqlite(m_db, m_sql);
        return false;
    }
    int columns() const { return sqlite3_column_count(m_stmt); }
    QString name(int i) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, i)); }
    // Empty for an expression, since SQLite declares a type only for a column taken directly from
    // a table. resolveSelectInto() uses this to tell the two apart, and it needs no step() first.
    QString declaredType(int i) const { return QString::fromUtf8(sqlite3_column_decltype(m_stmt, i)); }
    QString table(int i) const { return QString::fromUtf8(sqlite3_column_table_name(m_stmt, i)); }
    // Tells the type of the value in the current row, so it has a meaning only after step() has
    // returned true.
    int valueType(int i) const { return sqlite3_column_type(m_stmt, i); }
    QString text(int i) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)),
                                 sqlite3_column_bytes(m_stmt, i));
    }
    void bindText(int i, const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is gone when the method
        // returns.
        sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    // The caller's parameters, as far as this statement uses them (a part of a statement may use fewer).
    void bindParameters(const QVariantList &params)
    {
        // Binding stops at the highest parameter number the statement has: with three values and a
        // statement that uses just ?1, one value is bound. With fewer values than parameters, the
        // rest stay NULL.
        const int n = std::min(int(params.size()), sqlite3_bind_parameter_count(m_stmt));
        for (int i = 0; i < n; ++i)
            bindValue(i + 1, params.at(i));
    }
    void bindValue(int i, const QVariant &v)
    {
        switch (v.typeId()) {
        case QMetaType::UnknownType: sqlite3_bind_null(m_stmt, i); break;
        // True is stored as -1, Jet's value for it, so that comparisons with Jet's own results
        // hold.
        case QMetaType::Bool: sqlite3_bind_int64(m_stmt, i, v.toBool() ? -1 : 0); break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Long: sqlite3_bind_int64(m_stmt, i, v.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: sqlite3_bind_double(m_stmt, i, v.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(m_stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: bindText(i, v.toString());
        }
    }
    // NULL comes back as an invalid QVariant, which pivotColumnName() and resolveCrosstab() test
    // for and which bindValue() turns into NULL again.
    QVariant value(int i) const
    {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER: return qlonglong(sqlite3_column_int64(m_stmt, i));
        case SQLITE_FLOAT: return sqlite3_column_double(m_stmt, i);
        case SQLITE_NULL: return {};
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
        default: return text(i);
        }
    }

private:
    sqlite3 *m_db;
    QString m_sql;
    sqlite3_stmt *m_stmt = nullptr;
};

QStringList tableColumns(sqlite3 *db, const QString &schema, const QString &table)
{
    Statement s(db, QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2)"));
    s.bindText(1, table);
    s.bindText(2, schema);
    QStringList names;
    while (s.step())
        names << s.text(0);
    if (names.isEmpty())
        raise(err::NoSuchTable, errorText(err::NoSuchTable).arg(table));
    return names;
}

// Judges by the first word alone: VARCHAR(50) is looked up as VARCHAR, in any letter case. An
// empty type, or one that doesn't begin with a letter, is not text.
bool isTextType(const QString &declared)
{
    static const QRegularExpression word(QStringLiteral(R"(^\s*([A-Za-z]+))"));
    static const QSet<QString> textWords = {
        QStringLiteral("TEXT"),   QStringLiteral("LONGTEXT"),     QStringLiteral("MEMO"),  QStringLiteral("CHAR"),
        QStringLiteral("VARCHAR"), QStringLiteral("CHARACTER"),   QStringLiteral("STRING"), QStringLiteral("NOTE"),
        QStringLiteral("LONGCHAR"), QStringLiteral("ALPHANUMERIC"), QStringLiteral("NCHAR"), QStringLiteral("NVARCHAR"),
    };
    const auto m = word.match(declared);
    return m.hasMatch() && textWords.contains(m.captured(1).toUpper());
}

// Prepares the SELECT to learn its column names, without running it, and writes the INSERT with an
// explicit column list in the order of the SELECT. For a target (Id, Name) and a SELECT giving
// name, ID, the list is ("Name", "Id"), so values go by name and not by position.
void resolveInsertByName(sqlite3 *db, Translated &t)
{
    const QStringList target = tableColumns(db, t.targetSchema, t.targetTable);
    Statement select(db, t.selectSql);
    QStringList columns;
    for (int i = 0; i < select.columns(); ++i) {
        const QString name = select.name(i);
        const auto found = std::find_if(target.begin(), target.end(),
                                        [&](const QString &c) { return c.compare(name, Qt::CaseInsensitive) == 0; });
        if (found == target.end())
            raise(UnknownInsertField, QStringLiteral("INSERT INTO -lauseessa on tuntematon kentän nimi '%1'. "
                                                     "Varmista, että nimi on kirjoitettu oikein.")
                                          .arg(name));
        // The target's spelling is used, not the SELECT's, so that name and NAME both become
        // "Name" and the test for duplicates finds them.
        const QString column = quote(*found);
        if (columns.contains(column))
            raise(err::SyntaxError,
                  errorText(err::SyntaxError).arg(QStringLiteral("Kenttä '%1' on kahdesti").arg(*found)));
        columns << column;
    }
    t.sql = QStringLiteral("INSERT INTO %1.%2 (%3) %4")
                .arg(t.targetSchema, quote(t.targetTable), columns.join(QStringLiteral(", ")), t.selectSql);
}

// Makes the target table at once and leaves in t.sql the INSERT that fills it. A column's type is
// the first one found of: its declared type, the type the parser read from the expression, the
// type of the field under a Min, Max, First or Last, the first row's value, and TEXT(255).
void resolveSelectInto(sqlite3 *db, Translated &t)
{
    QStringList definitions, names;
    {
        Statement select(db, t.selectSql);
        const int n = select.columns();
        // A computed column whose expression tells no type takes the type of its first value.
        bool needSample = false;
        // Stepping runs the query as far as its first row, so it is skipped when the types are
        // known from declarations and from computedTypes.
        for (int i = 0; i < n; ++i)
            needSample = needSample
                || (select.declaredType(i).isEmpty() && !t.computedTypes.contains(select.name(i).toLower()));
        const bool sampled = needSample && select.step();
        QSet<QString> seen;
        for (int i = 0; i < n; ++i) {
            QString name = select.name(i);
            if (seen.contains(name.toLower()) && !select.table(i).isEmpty())
                name = select.table(i) + u'.' + name;  // the same field of two tables, as Jet names it
            // Applies when the name is still taken, and counts from the SELECT's own name: a
            // second computed column x becomes x1 and a third x2. Letter case is ignored, as
            // SQLite does for column names.
            for (int k = 1; seen.contains(name.toLower()); ++k)
                name = select.name(i) + QString::number(k);
            seen.insert(name.toLower());

            QString type = select.declaredType(i);
            if (type.compare(u"INTEGER", Qt::CaseInsensitive) == 0)
                type = QStringLiteral("LONG");  // a copied counter is a plain Long
            // Looked up by the name the SELECT gives, not by the possibly changed name, because
            // the parser stored the types under the output name in lower case.
            if (type.isEmpty())
                type = t.computedTypes.value(select.name(i).toLower());
            if (type.isEmpty() && t.computedTypeColumns.contains(select.name(i).toLower())) {
                // Min, Max, First or Last of a field keep the field's type (a Max of a date is a date).
                Statement field(db, QStringLiteral("SELECT %1 %2")
                                        .arg(t.computedTypeColumns.value(select.name(i).toLower()), t.selectSource));
                // Preparing is enough to get the declared type; the field is selected bare over
                // the same FROM and WHERE, so SQLite can trace it to its table.
                type = field.declaredType(0);
                if (type.compare(u"INTEGER", Qt::CaseInsensitive) == 0)
                    type = QStringLiteral("LONG");
            }
            if (type.isEmpty()) {
                // Without a first row, or with NULL in it, the type falls to TEXT(255). A whole
                // number gives DOUBLE too, since later rows may hold fractions.
                switch (sampled ? select.valueType(i) : SQLITE_NULL) {
                case SQLITE_INTEGER:
                case SQLITE_FLOAT: type = QStringLiteral("DOUBLE"); break;
                case SQLITE_BLOB: type = QStringLiteral("LONGBINARY"); break;
                default: type = QStringLiteral("TEXT(255)"); break;
                }
            }
            definitions << quote(name) + u' ' + type + (isTextType(type) ? QStringLiteral(" COLLATE FI") : QString());
            names << quote(name);
        }
    }  // the sampling statement ends before the table is made
    const QString create = QStringLiteral("CREATE TABLE %1.%2 (%3)")
                               .arg(t.targetSchema, quote(t.targetTable), definitions.join(QStringLiteral(", ")));
    const QByteArray utf8 = create.toUtf8();
    // The table is created here, during resolving and not when t.sql is run. An existing table of
    // that name is reported by failFromSqlite().
    if (sqlite3_exec(db, utf8.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        failFromSqlite(db, create);
    // The names stand in the order of the SELECT's columns, so each value lands in the column
    // defined from it.
    t.sql = QStringLiteral("INSERT INTO %1.%2 (%3) %4")
                .arg(t.targetSchema, quote(t.targetTable), names.join(QStringLiteral(", ")), t.selectSql);
}

// A pivot value as the name of its column: numbers and dates as a Finnish workstation writes them.
QString pivotColumnName(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: return QStringLiteral("<>");
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::Double: return detail::numberText(v.toDouble());
    default: {
        QDateTime dt;
        const QString s = v.toString();
        // SQLite has no date type, so a date arrives as text; text in the stored date form is
        // shown as a date and other text stays as it is.
        return detail::isStoredDateText(s, &dt) ? detail::dateDisplayText(dt) : s;
    }
    }
}

// Builds a SELECT with the row headings and then one column per pivot value. In x.value the
// character 1 marks where a column's filter belongs, so a single TRANSFORM value serves as the
// template for them all. The pivot values come from the rows, or from the IN list when there is
// one.
void resolveCrosstab(sqlite3 *db, Translated &t, const QVariantList &params)
{
    const Translated::CrosstabParts &x = t.crosstab;
    const QString pivot = QStringLiteral("(%1) COLLATE FI").arg(x.pivot);
    QStringList filters, names;
    t.extraParameters.clear();
    if (x.inList.isEmpty()) {
        // The distinct pivot values of the rows, in ascending order; bound, never spliced.
        Statement values(db, QStringLiteral("SELECT DISTINCT %1 AS \"jet_pivot\" %2 ORDER BY 1")
                                 .arg(pivot, x.valuesSource));
        values.bindParameters(params);
        // Numbers start after both the values supplied and the parameters counted in the
        // statement. With two of each, first is 3, so the first two pivot values other than NULL
        // get ?3 and ?4, in the order of t.extraParameters.
        const int first = std::max(int(params.size()), t.parameterCount) + 1;
        while (values.step()) {
            const QVariant v = values.value(0);
            names << pivotColumnName(v);
            if (!v.isValid()) {
                // A NULL pivot uses no parameter, so the numbers, which follow the size of
                // extraParameters, stay without gaps.
                filters << pivot + QStringLiteral(" IS NULL");
            } else {
                // IS gives false where the pivot is NULL, while = would give NULL.
                filters << pivot + QStringLiteral(" IS ?%1").arg(first + int(t.extraParameters.size()));
                t.extraParameters << v;
            }
        }
    } else {
        // A SELECT without FROM gives exactly one row, which evaluates the listed expressions for
        // use as column names. Columns keep the order of the list, and a value that no row has
        // still gets its column.
        Statement values(db, QStringLiteral("SELECT ") + x.inList.join(QStringLiteral(", ")));
        values.bindParameters(params);
        values.step();
        for (int i = 0; i < x.inList.size(); ++i) {
            names << pivotColumnName(values.value(i));
            filters << pivot + QStringLiteral(" IS (%1)").arg(x.inList.at(i));
        }
    }
    QStringList columns{x.rowItems};
    // The template is copied before the mark is replaced, since the next column needs it
    // unchanged.
    for (int i = 0; i < filters.size(); ++i)
        columns << QString(x.value).replace(QChar(1), filters.at(i)) + QStringLiteral(" AS ") + quote(names.at(i));
    // rowsSource and orderBy bring their own leading blanks, or are empty.
    t.sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + x.rowsSource + x.orderBy;
}

}  // namespace

// Completes t.sql in place. The statements prepared here already name the schemas main and ext<n>,
// so the databases in t.attachPaths must be attached before the call. If a step raises, completion
// keeps its value and t still counts as unresolved.
void resolve(sqlite3 *db, Translated &t, const QVariantList &params)
{
    switch (t.completion) {
    case Translated::Completion::None: return;
    case Translated::Completion::InsertByName: resolveInsertByName(db, t); break;
    case Translated::Completion::SelectInto: resolveSelectInto(db, t); break;
    case Translated::Completion::Crosstab: resolveCrosstab(db, t, params); break;
    }
    t.completion = Translated::Completion::None;  // done; a second call changes nothing
}

}  // namespace platform::dao::jet
