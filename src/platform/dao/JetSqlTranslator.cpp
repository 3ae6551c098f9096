// Statements of Jet SQL: SELECT (with TOP, DISTINCTROW, INTO, UNION and the external-database
// clause IN '<path>'), INSERT, UPDATE and DELETE.
#include "platform/dao/JetSqlParser.h"

#include "platform/dao/DaoErrors.h"

namespace platform::dao::jet::detail {

// Joins the parts after putting the schema into the slots left open by tablePrimary(). For Orders
// AS O IN 'x' the parts are an empty slot, "Orders" and AS "O"; with schema ext0 they give
// ext0."Orders" AS "O". It works on a copy, so the clause itself keeps its open slots.
QString FromClause::text() const
{
    QStringList out = parts;
    const QString prefix = (schema.isEmpty() ? QStringLiteral("main") : schema) + u'.';
    for (int slot : schemaSlots)
        out[slot] = prefix;
    return out.join(QString());
}

QString SelectCore::sourceText() const
{
    QString s;
    for (const QString *part : {&from, &where, &groupBy, &having}) {
        if (!part->isEmpty())
            s += u' ' + *part;
    }
    return s;
}

// Tokenizing happens here, so an unterminated quote raises already from the constructor. The text
// is kept because token offsets refer to it in error messages.
Parser::Parser(const QString &text)
    : m_text(text)
    , m_tokens(tokenize(text))
{
}

Parser::Nesting::Nesting(Parser &p) : m_parser(p)
{
    // Level 100 is accepted and level 101 refused. The count is taken back by hand before raising,
    // since the destructor doesn't run for an object whose constructor throws.
    if (++m_parser.m_depth > maxNesting) {
        --m_parser.m_depth;
        m_parser.fail(QStringLiteral("Lauseke on liian syvälle sisäkkäinen (enintään %1 tasoa)").arg(maxNesting));
    }
}

// Called by selectStatement() for SELECTs below the top level; it raises only after
// expressionOnly(false).
void Parser::refuseSubquery() const
{
    if (!m_subqueriesAllowed)
        fail(QStringLiteral("Hakuehdossa ei voi olla alikyselyä"));
}

// Looking past the end gives the End token, so callers may look ahead without checking the length.
const Token &Parser::peek(int ahead) const
{
    return m_tokens.at(qMin(m_pos + ahead, int(m_tokens.size()) - 1));
}

// End is never passed: taking it again returns it again, and a caller that takes a token first and
// checks it afterwards is still within the list.
Token Parser::take()
{
    Token t = peek();
    if (m_pos < m_tokens.size() - 1)
        ++m_pos;
    return t;
}

bool Parser::acceptWord(QStringView w)
{
    if (!atWord(w))
        return false;
    take();
    return true;
}

void Parser::expectWord(QStringView w)
{
    if (!acceptWord(w))
        fail(QStringLiteral("Odotettiin %1").arg(w.toString()));
}

bool Parser::acceptSymbol(QStringView s)
{
    if (!atSymbol(s))
        return false;
    take();
    return true;
}

void Parser::expectSymbol(QStringView s)
{
    if (!acceptSymbol(s))
        fail(QStringLiteral("Odotettiin '%1'").arg(s.toString()));
}

void Parser::expectEnd()
{
    // One closing semicolon is allowed. A second one, or another statement after it, is an error.
    acceptSymbol(u";");
    if (peek().kind != TokenKind::End)
        fail(QStringLiteral("Ylimääräistä tekstiä lauseen lopussa"));
}

void Parser::fail(const QString &what) const
{
    failAt(peek(), what);
}

void Parser::failAt(const Token &t, const QString &what) const
{
    syntaxError(m_text, t.kind == TokenKind::End ? -1 : t.pos, what);
}

QString Parser::takeName(const QString &what)
{
    if (!atName())
        fail(QStringLiteral("Odotettiin nimeä (%1)").arg(what));
    return take().text;
}

QString Parser::quote(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// O'Brien becomes 'O''Brien'.
QString Parser::literal(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The number is the path's index in m_attachPaths, which is handed on as attachPaths: the first
// path is ext0, the next different one ext1. A repeated path gets its earlier number; paths are
// compared as exact text.
QString Parser::schemaFor(const QString &path)
{
    qsizetype i = m_attachPaths.indexOf(path);
    if (i < 0) {
        i = m_attachPaths.size();
        m_attachPaths << path;
    }
    return QStringLiteral("ext%1").arg(i);
}

// Takes nothing unless a string follows IN, so the IN ( of a list of values is left alone. A blank
// path, or one followed by another string or bracketed name, is how Jet gives a connect string for
// other kinds of database, and that is refused.
QString Parser::optionalInClause()
{
    if (!(atWord(u"IN") && peek(1).kind == TokenKind::String))
        return {};
    take();
    const Token path = take();
    if (path.text.trimmed().isEmpty() || peek().kind == TokenKind::String || peek().kind == TokenKind::Name)
        failAt(path, QStringLiteral("Vain Jet-tietokannan polku kelpaa ulkoiseksi tietokannaksi"));
    return schemaFor(path.text);
}

// ---------------------------------------------------------------------------------------------
// SELECT

QList<OrderTerm> Parser::orderTerms()
{
    QList<OrderTerm> terms;
    do {
        OrderTerm term;
        term.expr = expression();
        if (acceptWord(u"DESC"))
            term.descending = true;
        else
            acceptWord(u"ASC");
        terms << term;
    } while (acceptSymbol(u","));
    return terms;
}

// Returns the terms without the words ORDER BY, because limitClause() needs the same list inside a
// window.
QString Parser::orderByClause(const QList<OrderTerm> &order, bool compound) const
{
    QStringList terms;
    for (const OrderTerm &t : order) {
        // A compound SELECT sorts by its output columns, which carry no table name.
        const QString e = compound && t.expr.column ? quote(t.expr.columnName) : t.expr.sql;
        // The collation matters to text alone, so it can be added to terms of any type.
        terms << e + QStringLiteral(" COLLATE FI") + (t.descending ? QStringLiteral(" DESC") : QString());
    }
    return terms.join(QStringLiteral(", "));
}

// Leaves out ORDER BY, LIMIT and INTO; selectStatement() and statement() deal with those.
QString Parser::coreText(const SelectCore &core) const
{
    return QStringLiteral("SELECT ") + (core.distinct ? QStringLiteral("DISTINCT ") : QString())
        + core.items.join(QStringLiteral(", ")) + core.sourceText();
}

// TOP n: Jet takes n rows and, when the rows are sorted, also every row tied with the last one
// on the sort keys. The count of such rows is the number of rows whose rank is at most n.
QString Parser::limitClause(const SelectCore &core, const QList<OrderTerm> &order) const
{
    if (!core.top)
        return {};
    const QString &n = core.topCount;
    // Without a sort there are no ties to add, so n itself is the limit.
    if (order.isEmpty() || core.distinct) {
        if (!core.topPercent)
            return QStringLiteral(" LIMIT ") + n;
        const QString rows = core.distinct ? coreText(core) : QStringLiteral("SELECT 1") + core.sourceText();
        // Integer division with 99 added rounds the share up: 10 percent of 25 rows is (250 + 99)
        // / 100 = 3. DISTINCT rows are counted after duplicates are removed, which is why that
        // case counts the whole SELECT.
        return QStringLiteral(" LIMIT (SELECT (count(*) * %1 + 99) / 100 FROM (%2))").arg(n, rows);
    }
    // The window has to sort by the same terms as the statement, or the count wouldn't match the
    // rows that come first. TOP 2 over the keys 9, 7, 7, 5 gives the ranks 1, 2, 2, 4; three of
    // them are at most 2, so the limit is 3.
    const QString window = orderByClause(order, false);
    if (!core.topPercent)
        return QStringLiteral(" LIMIT (SELECT count(*) FROM (SELECT rank() OVER (ORDER BY %1) AS \"jet_rank\"%2)"
                              " WHERE \"jet_rank\" <= %3)")
            .arg(window, core.sourceText(), n);
    // Here the highest rank allowed comes from the row count, rounded up as above: 50 percent of 5
    // rows is (250 + 99) / 100 = 3.
    return QStringLiteral(" LIMIT (SELECT count(*) FROM (SELECT rank() OVER (ORDER BY %1) AS \"jet_rank\","
                          " count(*) OVER () AS \"jet_count\"%2)"
                          " WHERE \"jet_rank\" <= (\"jet_count\" * %3 + 99) / 100)")
        .arg(window, core.sourceText(), n);
}

// Reads from SELECT up to HAVING. ORDER BY and UNION are left for the caller, since they belong to
// the statement as a whole.
SelectCore Parser::selectCore(bool allowInto)
{
    SelectCore core;
    expectWord(u"SELECT");
    bool distinctRow = false;
    if (acceptWord(u"DISTINCT"))
        core.distinct = true;
    else if (acceptWord(u"DISTINCTROW"))
        distinctRow = true;
    else
        acceptWord(u"ALL");
    QStringList qualifiers;
    bool allFields = false;
    // A subquery among the items comes back into this method, so the outer SELECT's collecting
    // state is set aside here and restored at the end. Without the restoring, m_itemQualifiers
    // would lose the outer list.
    QStringList *outerQualifiers = m_itemQualifiers;
    const bool outerUnqualified = m_unqualifiedItem;
    m_itemQualifiers = distinctRow ? &qualifiers : nullptr;
    m_unqualifiedItem = false;
    if (atWord(u"TOP")) {
        take();
        const Token n = take();
        bool ok = false;
        // toLongLong() also fails for 12.5, for 1E3 and for numbers too large, so those are
        // refused along with 0.
        if (n.kind != TokenKind::Number || n.text.toLongLong(&ok) <= 0 || !ok)
            failAt(n, QStringLiteral("TOP vaatii positiivisen kokonaisluvun"));
        core.top = true;
        core.topCount = n.text;
        core.topPercent = acceptWord(u"PERCENT");
    }

    do {
        if (acceptSymbol(u"*")) {
            core.items << QStringLiteral("*");
            allFields = true;
            // In a do loop, continue goes on to the condition, so the comma after the star is
            // still read.
            continue;
        }
        // Three tokens are checked before any is taken, because T.field begins the same way and
        // has to go to expression().
        if (atName() && atSymbol(u".", 1) && atSymbol(u"*", 2)) {
            const QString table = take().text;
            take();
            take();
            core.items << quote(table) + QStringLiteral(".*");
            // Kept in lower case, to be compared with the table references in lower case further
            // down.
            qualifiers << table.toLower();
            continue;
        }
        const Expr e = expression();
        QString alias;
        // A plain field without AS gets no alias and keeps its own name. The counter belongs to
        // the parser, so numbering runs on through subqueries and UNION members: Expr1000, then
        // Expr1001.
        if (acceptWord(u"AS"))
            alias = takeName(QStringLiteral("sarakkeen nimi"));
        else if (!e.column)
            alias = QStringLiteral("Expr%1").arg(1000 + m_exprNames++);  // Jet's name for an unnamed expression
        core.items << (alias.isEmpty() ? e.sql : e.sql + QStringLiteral(" AS ") + quote(alias));
        // Plain fields are left out, since SQLite itself can tell their declared type. The keys
        // are in lower case, as resolveSelectInto() looks them up.
        if (!e.column && !e.declaredType.isEmpty())
            core.computedTypes.insert(alias.toLower(), e.declaredType);
        else if (!e.column && !e.typeFromColumn.isEmpty())
            core.computedTypeColumns.insert(alias.toLower(), e.typeFromColumn);
    } while (acceptSymbol(u","));
    // Saved now, before the later clauses are read, so that it speaks of the items alone.
    const bool unqualified = m_unqualifiedItem;
    m_itemQualifiers = nullptr;  // the rest of this SELECT names no shown fields

    // INTO is accepted in the first SELECT at the top level, outside parentheses. Elsewhere the
    // word is left unread and the statement fails further on.
    if (allowInto && acceptWord(u"INTO")) {
        core.intoTable = takeName(QStringLiteral("taulun nimi"));
        core.intoSchema = optionalInClause();
        if (core.intoSchema.isEmpty())
            core.intoSchema = QStringLiteral("main");
    }
    FromClause from;
    if (acceptWord(u"FROM"))
        core.from = QStringLiteral("FROM ") + fromClause(&from);
    if (acceptWord(u"WHERE"))
        core.where = QStringLiteral("WHERE ") + condition(expression());
    if (atWord(u"GROUP")) {
        take();
        expectWord(u"BY");
        QStringList terms;
        do {
            terms << collated(expression());
        } while (acceptSymbol(u","));
        core.groupBy = QStringLiteral("GROUP BY ") + terms.join(QStringLiteral(", "));
    }
    if (acceptWord(u"HAVING"))
        core.having = QStringLiteral("HAVING ") + condition(expression());
    // DISTINCTROW over a join: one row per row of the tables whose fields are shown, however many
    // rows of the other tables join them (a customer with three invoices once). Rows of one table
    // are distinct already. Fields named without their table leave the rows as the join gives them.
    if (distinctRow && core.groupBy.isEmpty() && !allFields && !unqualified && !from.derivedTable
        && from.tableRefs.size() > 1) {
        QStringList keys;
        for (const QString &ref : std::as_const(from.tableRefs))
            if (qualifiers.contains(ref.toLower()))
                keys << quote(ref) + QStringLiteral(".rowid");
        // With C.Name shown from Customers AS C joined to Invoices AS I, the grouping is by
        // "C".rowid. When all tables are shown, every joined row stands for itself and no grouping
        // is needed.
        if (!keys.isEmpty() && keys.size() < from.tableRefs.size())
            core.groupBy = QStringLiteral("GROUP BY ") + keys.join(QStringLiteral(", "));
    }
    m_itemQualifiers = outerQualifiers;
    m_unqualifiedItem = outerUnqualified;
    return core;
}

// Reads one SELECT or a UNION of several, with the ORDER BY that closes it. When first is given it
// receives the first SELECT's parts, from which statement() learns of INTO.
QString Parser::selectStatement(bool topLevel, SelectCore *first)
{
    if (!topLevel)
        refuseSubquery();
    Nesting nesting(*this);
    QList<SelectCore> cores;
    QStringList operators;
    auto member = [&](bool allowInto) {
        if (acceptSymbol(u"(")) {
            SelectCore c = selectCore(false);
            expectSymbol(u")");
            return c;
        }
        return selectCore(allowInto);
    };
    cores << member(topLevel);
    while (acceptWord(u"UNION")) {
        operators << (acceptWord(u"ALL") ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION "));
        cores << member(false);
    }
    // An ORDER BY here sorts the whole result, not the last member of a UNION.
    QList<OrderTerm> order;
    if (atWord(u"ORDER")) {
        take();
        expectWord(u"BY");
        order = orderTerms();
    }
    if (first)
        *first = cores.first();

    if (cores.size() == 1) {
        QString sql = coreText(cores.first());
        if (!order.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + orderByClause(order, false);
        return sql + limitClause(cores.first(), order);
    }
    QString sql;
    for (qsizetype i = 0; i < cores.size(); ++i) {
        if (i > 0)
            sql += operators.at(i - 1);
        const SelectCore &c = cores.at(i);
        // SQLite allows LIMIT only at the end of a compound SELECT, so a member with TOP is
        // wrapped into a subquery that holds its own limit.
        sql += c.top ? QStringLiteral("SELECT * FROM (%1%2)").arg(coreText(c), limitClause(c, {})) : coreText(c);
    }
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderByClause(order, true);
    return sql;
}

// All tables of one FROM clause share a single schema, so two different external paths can't be
// expressed and are refused. Naming the same path twice is fine, since schemaFor() returns the
// same schema for it.
void Parser::setFromSchema(FromClause &from, const QString &schema, const Token &at)
{
    if (schema.isEmpty())
        return;
    if (!from.schema.isEmpty() && from.schema != schema)
        failAt(at, QStringLiteral("Yhdessä FROM-lauseessa voi olla vain yksi ulkoinen tietokanta"));
    from.schema = schema;
}

// Reads one operand of a join: a subquery, a join in parentheses, or a table name, with an alias
// after the first and last of these. A join in parentheses returns early, as it takes no alias.
void Parser::tablePrimary(FromClause &from)
{
    Nesting nesting(*this);
    if (acceptSymbol(u"(")) {
        if (atWord(u"SELECT")) {
            from.parts << u'(' + selectStatement(false) + u')';
            expectSymbol(u")");
        } else {
            from.parts << QStringLiteral("(");
            tableReference(from);
            expectSymbol(u")");
            from.parts << QStringLiteral(")");
            return;
        }
    } else {
        const QString name = takeName(QStringLiteral("taulun nimi"));
        // The index is noted before the empty part is added, so it points at that part;
        // FromClause::text() fills it later.
        from.schemaSlots << int(from.parts.size());
        from.parts << QString() << quote(name);
        from.tableRefs << name;
    }
    // A quoted table name begins with a double quote, so a parenthesis at the start of the last
    // part means a subquery.
    const bool derived = from.parts.last().startsWith(u'(');
    from.derivedTable = from.derivedTable || derived;
    setFromSchema(from, optionalInClause(), peek());
    QString alias;
    if (acceptWord(u"AS"))
        alias = takeName(QStringLiteral("taulun lyhenne"));
    else if (atName())
        alias = take().text;
    if (!alias.isEmpty()) {
        from.parts << QStringLiteral(" AS ") + quote(alias);
        // The query now knows the table by its alias. A subquery added no entry to tableRefs, so
        // replacing the last one would rename another table.
        if (!derived)
            from.tableRefs.last() = alias;
    }
    // The IN clause may stand before the alias or after it, so it is looked for in both places.
    setFromSchema(from, optionalInClause(), peek());
}

// Joins are collected from left to right, each with its own ON. The right side is a single
// operand, so a join nested there has to be in parentheses.
void Parser::tableReference(FromClause &from)
{
    tablePrimary(from);
    for (;;) {
        QString join;
        if (atWord(u"INNER") && atWord(u"JOIN", 1)) {
            take();
            take();
            join = QStringLiteral(" INNER JOIN ");
        } else if (atWord(u"LEFT") || atWord(u"RIGHT")) {
            const bool left = take().isWord(u"LEFT");
            acceptWord(u"OUTER");
            expectWord(u"JOIN");
            join = left ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" RIGHT JOIN ");
        } else if (acceptWord(u"JOIN")) {
            join = QStringLiteral(" INNER JOIN ");
        } else {
            return;
        }
        from.parts << join;
        tablePrimary(from);
        expectWord(u"ON");
        from.parts << QStringLiteral(" ON ") + condition(expression());
    }
}

// The text is built last, because an IN at the end covers the tables before it too: FROM A, B IN
// 'x' gives ext0."A", ext0."B".
QString Parser::fromClause(FromClause *out)
{
    FromClause from;
    tableReference(from);
    while (acceptSymbol(u",")) {
        from.parts << QStringLiteral(", ");
        tableReference(from);
    }
    setFromSchema(from, optionalInClause(), peek());
    if (out)
        *out = from;
    return from.text();
}

// ---------------------------------------------------------------------------------------------
// INSERT, UPDATE, DELETE

QString Parser::columnList()
{
    QStringList names;
    expectSymbol(u"(");
    do {
        names << quote(takeName(QStringLiteral("kentän nimi")));
    } while (acceptSymbol(u","));
    expectSymbol(u")");
    return u'(' + names.join(QStringLiteral(", ")) + u')';
}

// Gives a finished INSERT for VALUES and for a SELECT with a column list. A SELECT without a list
// is left for resolveInsertByName(), which needs the target's field names from the database.
Translated Parser::insertStatement()
{
    Translated t;
    expectWord(u"INSERT");
    expectWord(u"INTO");
    const QString table = takeName(QStringLiteral("taulun nimi"));
    QString schema = optionalInClause();
    if (schema.isEmpty())
        schema = QStringLiteral("main");
    const QString target = schema + u'.' + quote(table);
    // A parenthesis followed by SELECT opens the query itself, not a list of columns.
    const QString columns = atSymbol(u"(") && !atWord(u"SELECT", 1) ? columnList() : QString();

    if (acceptWord(u"VALUES")) {
        expectSymbol(u"(");
        QStringList values;
        do {
            values << expression().sql;
        } while (acceptSymbol(u","));
        expectSymbol(u")");
        t.sql = QStringLiteral("INSERT INTO %1 %2VALUES (%3)")
                    .arg(target, columns.isEmpty() ? QString() : columns + u' ', values.join(QStringLiteral(", ")));
        return t;
    }
    if (!atWord(u"SELECT") && !(atSymbol(u"(") && atWord(u"SELECT", 1)))
        fail(QStringLiteral("Odotettiin SELECT tai VALUES"));
    const QString select = selectStatement(false);
    if (columns.isEmpty()) {
        // The target and the SELECT are kept apart for resolve(), which replaces the t.sql set
        // here, where columns would be matched by position.
        t.completion = Translated::Completion::InsertByName;
        t.targetSchema = schema;
        t.targetTable = table;
        t.selectSql = select;
        t.sql = QStringLiteral("INSERT INTO %1 %2").arg(target, select);
    } else {
        t.sql = QStringLiteral("INSERT INTO %1 %2 %3").arg(target, columns, select);
    }
    return t;
}

Translated Parser::updateStatement()
{
    Translated t;
    expectWord(u"UPDATE");
    acceptWord(u"DISTINCTROW");
    const QString table = takeName(QStringLiteral("taulun nimi"));
    QString schema = optionalInClause();
    if (schema.isEmpty())
        schema = QStringLiteral("main");
    // Tested before SET is expected, so that a join gets a message of its own instead of a
    // complaint about a missing SET.
    if (atWord(u"INNER") || atWord(u"LEFT") || atWord(u"RIGHT") || atSymbol(u","))
        fail(QStringLiteral("Usean taulun päivityskyselyä ei tueta"));
    expectWord(u"SET");
    QStringList assignments;
    do {
        const Expr target = columnReference();
        expectSymbol(u"=");
        // SQLite takes a bare column name on the left of SET, so a table qualifier is dropped:
        // T.Price = 5 assigns to "Price".
        assignments << quote(target.columnName) + QStringLiteral(" = ") + expression().sql;
    } while (acceptSymbol(u","));
    t.sql = QStringLiteral("UPDATE %1.%2 SET %3").arg(schema, quote(table), assignments.join(QStringLiteral(", ")));
    if (acceptWord(u"WHERE"))
        t.sql += QStringLiteral(" WHERE ") + condition(expression());
    return t;
}

Translated Parser::deleteStatement()
{
    Translated t;
    expectWord(u"DELETE");
    acceptWord(u"DISTINCTROW");
    // Jet allows DELETE *, DELETE T.*, DELETE T and plain DELETE before FROM. The part is read and
    // dropped; the table after FROM is the one used.
    if (!acceptSymbol(u"*") && atName()) {
        take();
        if (acceptSymbol(u"."))
            expectSymbol(u"*");
    }
    expectWord(u"FROM");
    const QString table = takeName(QStringLiteral("taulun nimi"));
    QString schema = optionalInClause();
    if (schema.isEmpty())
        schema = QStringLiteral("main");
    if (atWord(u"INNER") || atWord(u"LEFT") || atWord(u"RIGHT") || atSymbol(u","))
        fail(QStringLiteral("Usean taulun poistokyselyä ei tueta"));
    t.sql = QStringLiteral("DELETE FROM %1.%2").arg(schema, quote(table));
    if (acceptWord(u"WHERE"))
        t.sql += QStringLiteral(" WHERE ") + condition(expression());
    return t;
}

// ---------------------------------------------------------------------------------------------
// TRANSFORM value SELECT ... GROUP BY ... [ORDER BY ...] PIVOT expression [IN (values)]

Translated Parser::crosstabStatement()
{
    Translated t;
    expectWord(u"TRANSFORM");
    // The mark is on just while the TRANSFORM value is read, so aggregates among the row headings
    // stay unfiltered and cover all of a row's records.
    m_pivotAggregates = true;
    m_pivotAggregateCount = 0;
    const Expr value = expression();
    m_pivotAggregates = false;
    if (m_pivotAggregateCount == 0)
        fail(QStringLiteral("TRANSFORM-lausekkeessa on oltava koostefunktio, esimerkiksi Sum"));
    if (acceptWord(u"AS"))
        takeName(QStringLiteral("sarakkeen nimi"));  // the columns are named by the pivot values
    if (!atWord(u"SELECT"))
        fail(QStringLiteral("Odotettiin SELECT"));
    const SelectCore core = selectCore(false);
    if (core.groupBy.isEmpty())
        fail(QStringLiteral("Ristiintaulukkokyselyssä on oltava GROUP BY"));
    QList<OrderTerm> order;
    // ORDER BY may come before PIVOT or after it. Once it has been read, a second one is left in
    // place and refused by expectEnd().
    auto orderBy = [&] {
        if (order.isEmpty() && atWord(u"ORDER")) {
            take();
            expectWord(u"BY");
            order = orderTerms();
        }
    };
    orderBy();
    expectWord(u"PIVOT");
    // Read without comparisons, so that IN starts the list of column values.
    const Expr pivot = concatenation();
    QStringList inList;
    if (acceptWord(u"IN")) {
        expectSymbol(u"(");
        do {
            inList << expression().sql;
        } while (acceptSymbol(u","));
        expectSymbol(u")");
    }
    orderBy();

    Translated::CrosstabParts &x = t.crosstab;
    x.rowItems = core.items.join(QStringLiteral(", "));
    x.value = value.sql;
    x.pivot = pivot.sql;
    x.rowsSource = core.sourceText();
    // Has no GROUP BY or HAVING, because the distinct pivot values are collected from single
    // records rather than from groups.
    x.valuesSource = core.from + (core.where.isEmpty() ? QString() : u' ' + core.where);
    x.inList = inList;
    if (!order.isEmpty())
        x.orderBy = QStringLiteral(" ORDER BY ") + orderByClause(order, false);
    t.completion = Translated::Completion::Crosstab;
    t.returnsRows = true;
    // Without resolve(): the row headings alone.
    t.sql = QStringLiteral("SELECT ") + x.rowItems + x.rowsSource + x.orderBy;
    return t;
}

// ---------------------------------------------------------------------------------------------

Translated Parser::statement()
{
    Translated t;
    if (atWord(u"SELECT") || (atSymbol(u"(") && atWord(u"SELECT", 1))) {
        SelectCore first;
        const QString select = selectStatement(true, &first);
        if (first.intoTable.isEmpty()) {
            t.sql = select;
            t.returnsRows = true;
        } else {
            t.selectIntoTable = first.intoTable;
            t.completion = Translated::Completion::SelectInto;
            t.targetSchema = first.intoSchema;
            t.targetTable = first.intoTable;
            // Holds the query without INTO, which coreText() doesn't write.
            t.selectSql = select;
            t.computedTypes = first.computedTypes;
            t.computedTypeColumns = first.computedTypeColumns;
            // FROM and WHERE alone, so that resolveSelectInto() can select a bare field from the
            // same tables to learn its type.
            t.selectSource = first.from + (first.where.isEmpty() ? QString() : u' ' + first.where);
            // Stands until resolve() has made the table with Jet's types and put an INSERT here
            // instead.
            t.sql = QStringLiteral("CREATE TABLE %1.%2 AS %3").arg(first.intoSchema, quote(first.intoTable), select);
        }
    } else if (atWord(u"INSERT")) {
        t = insertStatement();
    } else if (atWord(u"UPDATE")) {
        t = updateStatement();
    } else if (atWord(u"DELETE")) {
        t = deleteStatement();
    } else if (atWord(u"CREATE")) {
        t = createStatement();
    } else if (atWord(u"DROP")) {
        t = dropStatement();
    } else if (atWord(u"ALTER")) {
        t = alterStatement();
    } else if (atWord(u"TRANSFORM")) {
        t = crosstabStatement();
    } else if (atWord(u"PARAMETERS")) {
        fail(QStringLiteral("PARAMETERS-määrittelyä ei tueta"));
    } else {
        fail(QStringLiteral("Tuntematon SQL-lause"));
    }
    expectEnd();
    // Set after the branches, as an assignment to t in one of them would overwrite these.
    t.attachPaths = m_attachPaths;
    t.parameterCount = m_parameters;
    return t;
}

Translated Parser::expressionOnly(bool allowSubqueries)
{
    // Has to be set before the expression is read, since subqueries are refused while reading.
    m_subqueriesAllowed = allowSubqueries;
    Translated t;
    t.sql = condition(expression());
    expectEnd();
    t.attachPaths = m_attachPaths;
    t.parameterCount = m_parameters;
    return t;
}

}  // namespace platform::dao::jet::detail

namespace platform::dao::jet {

// A new parser for each call, so the numbers of external schemas, parameters and unnamed
// expressions start afresh with every statement.
Translated translate(const QString &jetSql)
{
    return detail::Parser(jetSql).statement();
}

Translated translateExpression(const QString &jetExpression)
{
    return detail::Parser(jetExpression).expressionOnly();
}

// Differs from translateExpression() in refusing subqueries.
Translated translateCriterion(const QString &jetCriterion)
{
    return detail::Parser(jetCriterion).expressionOnly(false);
}

}  // namespace platform::dao::jet
