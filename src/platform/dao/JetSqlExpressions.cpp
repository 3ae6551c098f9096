// Expressions of Jet SQL: operators with Jet's precedence and Null rules, literals, names and the
// Jet functions. Every Expr::sql produced here is atomic (a name, a literal, a call or a
// parenthesised whole), so callers can place it anywhere without further parentheses.
#include "platform/dao/JetSqlParser.h"

#include "platform/dao/DaoErrors.h"
#include "platform/dao/JetFunctions.h"
#include "platform/dao/ProgramFunctions.h"

namespace platform::dao::jet::detail {

namespace {

// Bool counts as a number because true and false are the values -1 and 0. Unknown does not, which
// sends additions and subtractions of untyped operands through the jet_ functions.
bool isNumeric(ValueType t)
{
    return t == ValueType::Number || t == ValueType::Bool;
}

// Uses the type words that columnDefinition() writes for table columns. An Unknown value has no
// declared type and gives an empty string.
QString declaredTypeOf(ValueType t)
{
    switch (t) {
    case ValueType::Number: return QStringLiteral("DOUBLE");
    case ValueType::Text: return QStringLiteral("TEXT(255)");
    case ValueType::Date: return QStringLiteral("DATETIME");
    case ValueType::Bool: return QStringLiteral("BIT");
    case ValueType::Unknown: break;
    }
    return {};
}

// Derives the declared type from the value type. Callers that know better overwrite it afterwards,
// as count does with LONG and Min and Max do with the type of their argument.
Expr make(QString sql, ValueType type)
{
    Expr e;
    e.sql = std::move(sql);
    e.type = type;
    e.declaredType = declaredTypeOf(type);
    return e;
}

// A true/false result of SQLite's own operators (1 / 0) that reads as Jet's -1 / 0 when used as a value.
Expr boolean(const QString &condition)
{
    // SQLite's 1 turns into -1, 0 stays 0 and Null stays Null. The condition must come already
    // parenthesised, since the minus is put straight in front of it. The unnegated form is kept as
    // well, so AND, OR and CASE can use it directly.
    Expr e = make(QStringLiteral("(- %1)").arg(condition), ValueType::Bool);
    e.condition = condition;
    return e;
}

// Functions that map one to one onto a function registered by registerFunctions().
struct FunctionSpec {
    // Must be lower case and without a trailing $, because functionCall() brings the name into
    // that form before it compares.
    const char16_t *name;
    const char *sqlName;
    // Both limits are inclusive and are enforced by arguments() while the call is read.
    int minArgs;
    int maxArgs;
    // The type decides how the result is used further out: Year(d) + 1 becomes a plain SQL
    // addition because both sides are known to be numeric.
    ValueType type;
};

const FunctionSpec plainFunctions[] = {
    {u"val", "jet_val", 1, 1, ValueType::Number},
    {u"cdate", "jet_cdate", 1, 1, ValueType::Date},
    {u"datevalue", "jet_datevalue", 1, 1, ValueType::Date},
    {u"isdate", "jet_isdate", 1, 1, ValueType::Bool},
    {u"isnumeric", "jet_isnumeric", 1, 1, ValueType::Bool},
    {u"datepart", "jet_datepart", 2, 4, ValueType::Number},
    {u"year", "jet_year", 1, 1, ValueType::Number},
    {u"month", "jet_month", 1, 1, ValueType::Number},
    {u"day", "jet_day", 1, 1, ValueType::Number},
    {u"hour", "jet_hour", 1, 1, ValueType::Number},
    {u"minute", "jet_minute", 1, 1, ValueType::Number},
    {u"second", "jet_second", 1, 1, ValueType::Number},
    {u"weekday", "jet_weekday", 1, 2, ValueType::Number},
    {u"dateserial", "jet_dateserial", 3, 3, ValueType::Date},
    {u"dateadd", "jet_dateadd", 3, 3, ValueType::Date},
    {u"datediff", "jet_datediff", 3, 5, ValueType::Number},
    {u"int", "jet_int", 1, 1, ValueType::Number},
    {u"fix", "jet_fix", 1, 1, ValueType::Number},
    {u"abs", "jet_abs", 1, 1, ValueType::Number},
    {u"round", "jet_round", 1, 2, ValueType::Number},
    {u"cdbl", "jet_cdbl", 1, 1, ValueType::Number},
    {u"clng", "jet_clng", 1, 1, ValueType::Number},
    {u"cint", "jet_cint", 1, 1, ValueType::Number},
    {u"cstr", "jet_cstr", 1, 1, ValueType::Text},
    {u"str", "jet_str", 1, 1, ValueType::Text},
    {u"left", "jet_left", 2, 2, ValueType::Text},
    {u"right", "jet_right", 2, 2, ValueType::Text},
    {u"mid", "jet_mid", 2, 3, ValueType::Text},
    {u"len", "jet_len", 1, 1, ValueType::Number},
    {u"trim", "jet_trim", 1, 1, ValueType::Text},
    {u"ltrim", "jet_ltrim", 1, 1, ValueType::Text},
    {u"rtrim", "jet_rtrim", 1, 1, ValueType::Text},
    {u"ucase", "jet_ucase", 1, 1, ValueType::Text},
    {u"lcase", "jet_lcase", 1, 1, ValueType::Text},
    {u"instr", "jet_instr", 2, 4, ValueType::Number},
    {u"space", "jet_space", 1, 1, ValueType::Text},
    {u"string", "jet_string", 2, 2, ValueType::Text},
    {u"format", "jet_format", 1, 2, ValueType::Text},
};

// Words that cannot be a name when written bare. Without the list, the FROM after a column could
// be taken for another name. The same words in brackets or quotes arrive as Name tokens and are
// not checked against it.
const QStringList &reservedWords()
{
    static const QStringList words = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("GROUP"),
        QStringLiteral("ORDER"), QStringLiteral("BY"), QStringLiteral("HAVING"), QStringLiteral("INTO"),
        QStringLiteral("IN"), QStringLiteral("AS"), QStringLiteral("ON"), QStringLiteral("JOIN"),
        QStringLiteral("INNER"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("OUTER"),
        QStringLiteral("UNION"), QStringLiteral("ALL"), QStringLiteral("DISTINCT"), QStringLiteral("DISTINCTROW"),
        QStringLiteral("TOP"), QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),
        QStringLiteral("XOR"), QStringLiteral("EQV"), QStringLiteral("IMP"), QStringLiteral("IS"),
        QStringLiteral("LIKE"), QStringLiteral("BETWEEN"), QStringLiteral("MOD"), QStringLiteral("NULL"),
        QStringLiteral("TRUE"), QStringLiteral("FALSE"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"), QStringLiteral("SET"), QStringLiteral("VALUES"), QStringLiteral("CREATE"),
        QStringLiteral("DROP"), QStringLiteral("ALTER"), QStringLiteral("TABLE"), QStringLiteral("EXISTS"),
        QStringLiteral("ASC"), QStringLiteral("DESC"), QStringLiteral("TRANSFORM"), QStringLiteral("PIVOT"),
    };
    return words;
}

}  // namespace

// Only looks and takes nothing. LEFT is refused here, yet Left(...) still works, because primary()
// checks for an opening bracket before it asks for a name.
bool Parser::atName(int ahead) const
{
    const Token &t = peek(ahead);
    if (t.kind == TokenKind::Name)
        return true;
    return t.kind == TokenKind::Word && !reservedWords().contains(t.text, Qt::CaseInsensitive);
}

// The result is no longer atomic, so it has to go inside the brackets of a larger expression or
// call.
QString Parser::collated(const Expr &e)
{
    return e.sql + QStringLiteral(" COLLATE FI");
}

// Prefers the 1/0 form and falls back to the value itself. The fallback works because SQLite takes
// any non-zero number as true, so -1 will do.
QString Parser::condition(const Expr &e)
{
    return e.condition.isEmpty() ? e.sql : e.condition;
}

// Entry point for whole expressions: bracketed ones, function arguments and the values of an IN
// list. The Nesting object lives until the expression has been read, as it does in notExpr() and
// unary(), which also recurse.
Expr Parser::expression()
{
    Nesting nesting(*this);
    return orExpr();
}

// The loosest level of the precedence chain. Each level reads its operands from the next tighter
// one: OR, XOR, AND, NOT, comparisons, &, + and -, MOD, \, * and /, sign, ^. So a OR b AND c comes
// out as (a OR (b AND c)), and the loops group from the left.
Expr Parser::orExpr()
{
    Expr left = xorExpr();
    while (acceptWord(u"OR")) {
        Expr right = xorExpr();
        left = boolean(QStringLiteral("(%1 OR %2)").arg(condition(left), condition(right)));
    }
    return left;
}

Expr Parser::xorExpr()
{
    Expr left = andExpr();
    for (;;) {
        if (acceptWord(u"XOR")) {
            Expr right = andExpr();
            // Both sides are first reduced to 1 or 0. Compared directly, a true stored as -1 and a
            // true condition of 1 would count as different. A Null on either side still gives
            // Null.
            left = boolean(QStringLiteral("((%1 <> 0) <> (%2 <> 0))").arg(condition(left), condition(right)));
        } else if (atWord(u"EQV") || atWord(u"IMP")) {
            // Recognised only to name the operator in the error; otherwise the word would be left
            // over after a complete expression.
            fail(QStringLiteral("Operaattoria %1 ei tueta").arg(peek().text));
        } else {
            return left;
        }
    }
}

// The AND of a BETWEEN does not get here, because comparison() has already taken it together with
// the upper limit.
Expr Parser::andExpr()
{
    Expr left = notExpr();
    while (acceptWord(u"AND")) {
        Expr right = notExpr();
        left = boolean(QStringLiteral("(%1 AND %2)").arg(condition(left), condition(right)));
    }
    return left;
}

Expr Parser::notExpr()
{
    // NOT binds looser than a comparison, so NOT a = b becomes (NOT (a = b)). The method calls
    // itself to allow NOT NOT a.
    if (acceptWord(u"NOT")) {
        Nesting nesting(*this);
        Expr inner = notExpr();
        return boolean(QStringLiteral("(NOT %1)").arg(condition(inner)));
    }
    return comparison();
}

// Loops so that tests can be chained from the left: in a = b = c the -1 or 0 of the first
// comparison is compared with c.
Expr Parser::comparison()
{
    Expr left = concatenation();
    for (;;) {
        const Token &t = peek();
        if (t.kind == TokenKind::Symbol
            && (t.text == u"=" || t.text == u"<>" || t.text == u"<" || t.text == u">" || t.text == u"<="
                || t.text == u">=")) {
            const QString op = take().text;
            Expr right = concatenation();
            // The collation is put on the left side only. SQLite lets an explicit COLLATE on the
            // left operand decide the whole comparison, and it has no effect on numbers.
            left = boolean(QStringLiteral("(%1 %2 %3)").arg(collated(left), op, right.sql));
            continue;
        }
        // NOT is taken only when LIKE, BETWEEN or IN follows it, which needs a look one word
        // ahead. IS NOT NULL is handled separately below.
        const bool negated = atWord(u"NOT") && (atWord(u"LIKE", 1) || atWord(u"BETWEEN", 1) || atWord(u"IN", 1));
        if (negated)
            take();
        if (acceptWord(u"LIKE")) {
            Expr pattern = concatenation();
            const QString call = QStringLiteral("jet_like(%1, %2)").arg(left.sql, pattern.sql);
            // The result of jet_like is used as a Bool value as it stands. The negated form goes
            // through boolean(), because SQLite's NOT returns 1 or 0.
            left = negated ? boolean(QStringLiteral("(NOT %1)").arg(call)) : make(call, ValueType::Bool);
            continue;
        }
        if (acceptWord(u"BETWEEN")) {
            // The limits are read at the & level, which does not take AND. In x BETWEEN 1 AND 5
            // AND y the first AND separates the limits and the second is left for andExpr().
            Expr low = concatenation();
            expectWord(u"AND");
            Expr high = concatenation();
            left = boolean(QStringLiteral("(%1 %2BETWEEN %3 AND %4)")
                               .arg(collated(left), negated ? QStringLiteral("NOT ") : QString(), low.sql, high.sql));
            continue;
        }
        if (acceptWord(u"IN")) {
            expectSymbol(u"(");
            QString list;
            // Either a subquery or a list of values. Both end up as bare text, and the brackets
            // are added once below.
            if (atWord(u"SELECT")) {
                list = selectStatement(false);
            } else {
                QStringList values;
                do {
                    values << expression().sql;
                } while (acceptSymbol(u","));
                list = values.join(QStringLiteral(", "));
            }
            expectSymbol(u")");
            left = boolean(QStringLiteral("(%1 %2IN (%3))")
                               .arg(collated(left), negated ? QStringLiteral("NOT ") : QString(), list));
            continue;
        }
        if (negated)
            fail(QStringLiteral("Odotettiin LIKE, BETWEEN tai IN"));
        if (acceptWord(u"IS")) {
            const bool isNot = acceptWord(u"NOT");
            expectWord(u"NULL");
            // No collation here, since a test for Null does not compare text.
            left = boolean(QStringLiteral("(%1 IS %2NULL)").arg(left.sql, isNot ? QStringLiteral("NOT ") : QString()));
            continue;
        }
        return left;
    }
}

// A lone operand is returned untouched, so that its type, its condition and its being a plain
// column are not lost.
Expr Parser::concatenation()
{
    Expr first = additive();
    if (!atSymbol(u"&"))
        return first;
    QStringList parts{first.sql};
    while (acceptSymbol(u"&"))
        parts << additive().sql;
    // SQLite takes at most 127 arguments; longer chains nest, which keeps Jet's Null rule.
    while (parts.size() > 1) {
        QStringList next;
        for (qsizetype i = 0; i < parts.size(); i += 100) {
            const QStringList chunk = parts.mid(i, 100);
            next << (chunk.size() == 1 ? chunk.first()
                                       : QStringLiteral("jet_cat(%1)").arg(chunk.join(QStringLiteral(", "))));
        }
        parts = next;
    }
    return make(parts.first(), ValueType::Text);
}

// Plain SQL operators are used only when both sides are known to be numeric, as in (1 + 2).
// Otherwise the operand types are settled only when the statement runs, so jet_add or jet_sub does
// the work.
Expr Parser::additive()
{
    Expr left = modulo();
    for (;;) {
        if (acceptSymbol(u"+")) {
            Expr right = modulo();
            if (isNumeric(left.type) && isNumeric(right.type)) {
                left = make(QStringLiteral("(%1 + %2)").arg(left.sql, right.sql), ValueType::Number);
            } else {
                // A date on either side makes the sum a date, and two texts make a text. A text
                // with an untyped operand stays Unknown, because + may then mean either adding or
                // joining.
                ValueType t = ValueType::Unknown;
                if (left.type == ValueType::Date || right.type == ValueType::Date)
                    t = ValueType::Date;
                else if (left.type == ValueType::Text && right.type == ValueType::Text)
                    t = ValueType::Text;
                left = make(QStringLiteral("jet_add(%1, %2)").arg(left.sql, right.sql), t);
            }
        } else if (acceptSymbol(u"-")) {
            Expr right = modulo();
            if (isNumeric(left.type) && isNumeric(right.type)) {
                left = make(QStringLiteral("(%1 - %2)").arg(left.sql, right.sql), ValueType::Number);
            } else {
                // The order of the tests matters: a date minus anything but a date is a date, even
                // when the right side is Unknown. Date minus date falls through to Number, and an
                // Unknown operand in the remaining cases gives Unknown.
                ValueType t = ValueType::Number;
                if (left.type == ValueType::Date && right.type != ValueType::Date)
                    t = ValueType::Date;
                else if (left.type == ValueType::Unknown || right.type == ValueType::Unknown)
                    t = ValueType::Unknown;
                left = make(QStringLiteral("jet_sub(%1, %2)").arg(left.sql, right.sql), t);
            }
        } else {
            return left;
        }
    }
}

Expr Parser::modulo()
{
    Expr left = integerDivision();
    while (acceptWord(u"MOD")) {
        Expr right = integerDivision();
        left = make(QStringLiteral("jet_mod(%1, %2)").arg(left.sql, right.sql), ValueType::Number);
    }
    return left;
}

Expr Parser::integerDivision()
{
    Expr left = multiplicative();
    while (acceptSymbol(u"\\")) {
        Expr right = multiplicative();
        left = make(QStringLiteral("jet_idiv(%1, %2)").arg(left.sql, right.sql), ValueType::Number);
    }
    return left;
}

// A product is a number whatever its operands are, so unlike + it needs no check of their types.
Expr Parser::multiplicative()
{
    Expr left = unary();
    for (;;) {
        if (acceptSymbol(u"*")) {
            Expr right = unary();
            left = make(QStringLiteral("(%1 * %2)").arg(left.sql, right.sql), ValueType::Number);
        } else if (acceptSymbol(u"/")) {
            // Jet divides in floating point also when both sides are whole numbers; division by
            // zero raises 11.
            Expr right = unary();
            left = make(QStringLiteral("jet_div(%1, %2)").arg(left.sql, right.sql), ValueType::Number);
        } else {
            return left;
        }
    }
}

// The sign binds looser than ^, so -2 ^ 2 becomes (- jet_pow(2, 2)), which is -4.
Expr Parser::unary()
{
    if (acceptSymbol(u"-")) {
        Nesting nesting(*this);
        Expr inner = unary();
        // The blank after the minus is needed: the operand may itself start with one, as TRUE does
        // with -1, and two adjacent minus signs would begin an SQL comment.
        return make(QStringLiteral("(- %1)").arg(inner.sql), ValueType::Number);
    }
    if (acceptSymbol(u"+")) {
        Nesting nesting(*this);
        // A plus sign changes nothing, so the operand keeps its own type and SQL.
        return unary();
    }
    return power();
}

// Groups from the left: 2 ^ 3 ^ 2 is jet_pow(jet_pow(2, 3), 2) = 64. The sign of an exponent is
// read here, because unary() lies above this level and would not see the minus in 2 ^ -1.
Expr Parser::power()
{
    Expr left = primary();
    while (acceptSymbol(u"^")) {
        Expr right;
        if (acceptSymbol(u"-"))
            right = make(QStringLiteral("(- %1)").arg(primary().sql), ValueType::Number);
        else
            right = primary();
        left = make(QStringLiteral("jet_pow(%1, %2)").arg(left.sql, right.sql), ValueType::Number);
    }
    return left;
}

// A bare ? gets the number after the highest one used so far, and an explicit number raises that
// mark: ?, ?5, ? become ?1, ?5, ?6. Other spellings are passed on unchanged.
Expr Parser::parameter(const Token &t)
{
    if (t.text == u"?")
        return make(QStringLiteral("?%1").arg(++m_parameters), ValueType::Unknown);
    if (t.text.startsWith(u'?'))
        m_parameters = qMax(m_parameters, t.text.mid(1).toInt());
    return make(t.text, ValueType::Unknown);
}

// Reads one operand and dispatches on the kind of its first token. Within the words the order
// matters: the constants and EXISTS come first, then calls, and column names last.
Expr Parser::primary()
{
    const Token &t = peek();
    switch (t.kind) {
    case TokenKind::Number: return make(take().text, ValueType::Number);
    case TokenKind::String: return make(literal(take().text), ValueType::Text);
    case TokenKind::Date: {
        // Copied before parsing, so that the error can still point at the token. A valid date
        // becomes a text literal in the form storageText() gives.
        const Token d = take();
        const QDateTime dt = parseDateLiteral(d.text);
        if (!dt.isValid())
            failAt(d, QStringLiteral("Virheellinen päivämäärä #%1#").arg(d.text));
        return make(literal(storageText(dt)), ValueType::Date);
    }
    case TokenKind::Param: return parameter(take());
    case TokenKind::Name: return columnReference();
    case TokenKind::Symbol:
        if (acceptSymbol(u"(")) {
            // A subquery used as a value has no known type, so adding to it or subtracting from it
            // goes through jet_add and jet_sub.
            if (atWord(u"SELECT")) {
                const QString sub = selectStatement(false);
                expectSymbol(u")");
                return make(QStringLiteral("(%1)").arg(sub), ValueType::Unknown);
            }
            Expr inner = expression();
            expectSymbol(u")");
            // The copy keeps the type, and the value and the condition are each bracketed. The
            // column flag is cleared because the bracketed text is no longer a plain column;
            // Min((a)) therefore gets its collation written out.
            Expr e = inner;
            e.sql = QStringLiteral("(%1)").arg(inner.sql);
            if (!inner.condition.isEmpty())
                e.condition = QStringLiteral("(%1)").arg(inner.condition);
            e.column = false;
            return e;
        }
        break;
    case TokenKind::Word:
        if (acceptWord(u"NULL"))
            return make(QStringLiteral("NULL"), ValueType::Unknown);
        if (acceptWord(u"TRUE"))
            return make(QStringLiteral("-1"), ValueType::Bool);
        if (acceptWord(u"FALSE"))
            return make(QStringLiteral("0"), ValueType::Bool);
        if (acceptWord(u"EXISTS")) {
            expectSymbol(u"(");
            const QString sub = selectStatement(false);
            expectSymbol(u")");
            return boolean(QStringLiteral("(EXISTS (%1))").arg(sub));
        }
        // Tested before atName(), so that functions named like reserved words, such as Left and
        // Right, can be called. Any other word followed by an opening bracket is taken as a call
        // too.
        if (atSymbol(u"(", 1))
            return functionCall(take());
        if (atName())
            return columnReference();
        break;
    case TokenKind::End: fail(QStringLiteral("Lauseke puuttuu"));
    }
    fail(QStringLiteral("Odotettiin lauseketta"));
}

// Accepts a name with at most one qualifier, joined by a dot or an exclamation mark: T!Price and
// T.Price give the same SQL. The declared type of the column is not looked up here.
Expr Parser::columnReference()
{
    QStringList parts{takeName(QStringLiteral("Kentän nimi"))};
    // The separator is taken only if a name or word follows, so in T.* the dot and the star stay
    // unread. After a separator even a reserved word is accepted, which allows T.Order.
    while ((atSymbol(u".") || atSymbol(u"!"))
           && (peek(1).kind == TokenKind::Name || peek(1).kind == TokenKind::Word)) {
        take();
        parts << take().text;
    }
    if (parts.size() > 2)
        fail(QStringLiteral("Liian monta osaa nimessä %1").arg(parts.join(u'.')));
    // Active only while a caller has set the pointer. It then learns which tables the item
    // mentions, in lower case, and whether any column came without a qualifier.
    if (m_itemQualifiers) {
        if (parts.size() == 2)
            *m_itemQualifiers << parts.first().toLower();
        else
            m_unqualifiedItem = true;
    }
    Expr e;
    QStringList quoted;
    // Each part is quoted by itself, since quoting the joined text would turn table and column
    // into a single name.
    for (const QString &p : parts)
        quoted << quote(p);
    e.sql = quoted.join(u'.');
    e.column = true;
    e.columnName = parts.last();
    return e;
}

// Expects the function name to be taken already and reads from the opening bracket. Empty brackets
// give an empty list. The count is checked after the closing bracket, and a wrong one is reported
// at the function's name.
QList<Expr> Parser::arguments(const Token &name, int min, int max)
{
    QList<Expr> args;
    expectSymbol(u"(");
    if (!atSymbol(u")")) {
        do {
            args << expression();
        } while (acceptSymbol(u","));
    }
    expectSymbol(u")");
    if (args.size() < min || args.size() > max)
        failAt(name, QStringLiteral("Funktiolla %1 on väärä määrä argumentteja").arg(name.text));
    return args;
}

// Tries the pivot wrapping first, then the aggregates and the functions that need SQL of their
// own, then the plain table and last the program's functions. A name found early hides the same
// name further down.
Expr Parser::functionCall(const Token &nameToken)
{
    // Case and a trailing $ do not matter, so Left$, LEFT and left all find the same entry.
    QString name = nameToken.text.toLower();
    if (name.endsWith(u'$'))
        name.chop(1);
    static const QStringList aggregates = {QStringLiteral("count"), QStringLiteral("sum"), QStringLiteral("avg"),
                                           QStringLiteral("min"),   QStringLiteral("max"), QStringLiteral("first"),
                                           QStringLiteral("last")};
    if (m_pivotAggregates && aggregates.contains(name)) {
        // The value of a crosstab: each aggregate counts only the rows of its pivot column.
        m_pivotAggregates = false;
        // The flag must be off during this call: the same name would otherwise end up here again
        // without end, and an aggregate inside the arguments would be wrapped as well. It is
        // switched back on for the next aggregate of the value.
        Expr e = functionCall(nameToken);
        m_pivotAggregates = true;
        ++m_pivotAggregateCount;
        // Character 1 marks the place of the pivot column's condition and must be replaced before
        // the SQL is run. Only the SQL changes, so the types found by the inner call remain.
        e.sql = QStringLiteral("(%1 FILTER (WHERE \x01))").arg(e.sql);
        return e;
    }

    auto aggregate = [&](const char *sqlName, bool collate) {
        const QList<Expr> args = arguments(nameToken, 1, 1);
        // A plain column compares by its own collation (text columns are made with the Finnish one),
        // which lets SQLite answer Min and Max from an index on it; an expression gets it here.
        Expr e = make(QStringLiteral("%1(%2)").arg(QLatin1String(sqlName),
                                                   collate && !args[0].column ? collated(args[0]) : args[0].sql),
                      args[0].type);
        // The result is one of the argument's own values, so it takes over the argument's declared
        // type. For a plain column, its SQL is recorded so that the type can be traced to it, and
        // nested calls pass that on.
        e.declaredType = args[0].declaredType;
        e.typeFromColumn = args[0].column ? args[0].sql : args[0].typeFromColumn;
        return e;
    };

    if (name == u"count") {
        expectSymbol(u"(");
        QString arg;
        // The star is not an expression, so count reads its own brackets instead of calling
        // arguments().
        if (acceptSymbol(u"*")) {
            arg = QStringLiteral("*");
        } else {
            arg = expression().sql;
        }
        expectSymbol(u")");
        Expr e = make(QStringLiteral("count(%1)").arg(arg), ValueType::Number);
        e.declaredType = QStringLiteral("LONG");
        return e;
    }
    if (name == u"sum" || name == u"avg") {
        const QList<Expr> args = arguments(nameToken, 1, 1);
        return make(QStringLiteral("%1(%2)").arg(name, args[0].sql), ValueType::Number);
    }
    if (name == u"min" || name == u"max")
        return aggregate(name == u"min" ? "min" : "max", true);
    // First and Last pick a row and do not compare values, so they get no collation.
    if (name == u"first" || name == u"last")
        return aggregate(name == u"first" ? "jet_first" : "jet_last", false);
    if (name == u"iif") {
        const QList<Expr> a = arguments(nameToken, 3, 3);
        ValueType t = ValueType::Unknown;
        // A Null branch does not decide the type: IIf(c, 1, Null) is a Number. Two different known
        // types, as in IIf(c, 1, 'a'), leave it Unknown.
        if (a[1].type == a[2].type || a[2].sql == u"NULL")
            t = a[1].type;
        else if (a[1].sql == u"NULL")
            t = a[2].type;
        // A Null condition goes to the ELSE branch, as CASE treats it as not true.
        return make(QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(condition(a[0]), a[1].sql, a[2].sql), t);
    }
    if (name == u"nz") {
        const QList<Expr> a = arguments(nameToken, 1, 2);
        // The first argument decides the type, and the default does so only when the first is
        // Unknown.
        if (a.size() == 2)
            return make(QStringLiteral("COALESCE(%1, %2)").arg(a[0].sql, a[1].sql),
                        a[0].type != ValueType::Unknown ? a[0].type : a[1].type);
        // Nz without a default gives an empty value: 0 in a number, "" in a text.
        const bool number = isNumeric(a[0].type);
        // Number and Bool get 0; all other types, Unknown included, get the empty text and are
        // typed as Text.
        const QString empty = number ? QStringLiteral("0") : QStringLiteral("''");
        return make(QStringLiteral("COALESCE(%1, %2)").arg(a[0].sql, empty),
                    number ? ValueType::Number : ValueType::Text);
    }
    if (name == u"isnull") {
        const QList<Expr> a = arguments(nameToken, 1, 1);
        // Writes -1 and 0 itself, so boolean() is not needed and condition() uses the value as it
        // is.
        return make(QStringLiteral("(CASE WHEN %1 IS NULL THEN -1 ELSE 0 END)").arg(a[0].sql), ValueType::Bool);
    }
    if (name == u"date" || name == u"now") {
        // Called only to read the empty brackets and to reject any argument; the returned list is
        // not needed.
        arguments(nameToken, 0, 0);
        return make(QStringLiteral("jet_%1()").arg(name), ValueType::Date);
    }
    for (const FunctionSpec &f : plainFunctions) {
        if (name == QStringView(f.name)) {
            const QList<Expr> a = arguments(nameToken, f.minArgs, f.maxArgs);
            QStringList sql;
            for (const Expr &e : a)
                sql << e.sql;
            return make(QStringLiteral("%1(%2)").arg(QLatin1String(f.sqlName), sql.join(QStringLiteral(", "))), f.type);
        }
    }
    if (platform::dao::detail::isProgramFunction(name)) {
        // The wide limit lets nearly any count through, because the real check is the lookup
        // below: it yields an SQL name only for a count the function accepts, and otherwise the
        // error is raised.
        const QList<Expr> a = arguments(nameToken, 0, 255);
        if (const auto sqlName = platform::dao::detail::programFunctionSqlName(name, int(a.size()))) {
            QStringList sql;
            for (const Expr &e : a)
                sql << e.sql;
            return make(QStringLiteral("%1(%2)").arg(*sqlName, sql.join(QStringLiteral(", "))), ValueType::Number);
        }
        failAt(nameToken, QStringLiteral("Funktiolla %1 on väärä määrä argumentteja").arg(nameToken.text));
    }
    // Reached when no group knows the name. The message quotes the name as it was typed and the
    // whole statement with its line breaks and repeated blanks reduced to single blanks.
    raise(err::UndefinedFunction,
          errorText(err::UndefinedFunction)
              .arg(QStringLiteral("'%1'. Lause: %2").arg(nameToken.text, m_text.simplified())));
}

}  // namespace platform::dao::jet::detail
