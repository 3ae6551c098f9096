#pragma once
// Internal to platform/dao: the recursive-descent translator from Jet SQL to SQLite SQL.
// Statements are in JetSqlTranslator.cpp, table definitions in JetSqlDdl.cpp and expressions in
// JetSqlExpressions.cpp. The output always names columns in double quotes, tables with their
// schema, and puts parentheses around every operator, so SQLite's own precedence never matters.
#include "platform/dao/JetSql.h"
#include "platform/dao/JetSqlTokenizer.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::dao::jet::detail {

// What the translator knows of an expression's value, for choosing between SQLite's operators
// and the Jet functions, and for the types of a table that SELECT ... INTO makes.
enum class ValueType { Unknown, Number, Text, Date, Bool };

struct Expr {
    QString sql;
    ValueType type = ValueType::Unknown;
    bool column = false;     // a plain field reference
    QString columnName;      // its field name, unquoted
    QString declaredType;    // the column type a SELECT ... INTO gives it, where the expression tells
    QString typeFromColumn;  // Min, Max, First, Last of a field: the field (SQL) whose type it keeps
    // For SQLite's own true/false results (comparisons, Not, And, ...): the bare condition, while sql
    // gives Jet's values -1 / 0 for where the result is used as a value.
    QString condition;
};

// Table references of one FROM clause: the schema of each table is known only at the clause's
// end, where an IN '<path>' may stand.
struct FromClause {
    QStringList parts;
    QList<int> schemaSlots;  // indexes of parts to fill with "main." or "ext<n>."
    QString schema;          // from IN '<path>', else empty for main
    QStringList tableRefs;   // each table by the name the query uses for it (its alias, else its name)
    bool derivedTable = false;  // a subquery in FROM (it has no rowid)
    QString text() const;
};

// One SELECT of a statement, before its ORDER BY and TOP are put together.
struct SelectCore {
    bool distinct = false;
    QStringList items;
    bool top = false;
    QString topCount;
    bool topPercent = false;
    QString intoTable;
    QString intoSchema;
    QString from;  // the FROM clause with its keyword, or empty
    QString where;
    QString groupBy;
    QString having;
    QHash<QString, QString> computedTypes;
    QHash<QString, QString> computedTypeColumns;  // output name (lower case) -> field whose type it keeps
    QString sourceText() const;  // FROM ... WHERE ... GROUP BY ... HAVING ..., each with a leading blank
};

// One column of CREATE TABLE or ALTER TABLE ... ADD.
struct ColumnDef {
    QString name;
    QString definition;  // type and constraints, without the name
    bool counter = false;
    bool primaryKey = false;
};

struct OrderTerm {
    Expr expr;
    bool descending = false;
};

// Nesting deeper than this (parentheses, NOT, signs, subqueries, joins) is refused with 3075
// rather than recursed into: the translator recurses once per level.
inline constexpr int maxNesting = 100;

class Parser {
public:
    explicit Parser(const QString &text);

    Translated statement();
    // A criterion alone; subqueries are refused where allowSubqueries is false (Find criteria).
    Translated expressionOnly(bool allowSubqueries = true);

    // Counts one level of nesting while it lives; 3075 past maxNesting.
    class Nesting {
    public:
        explicit Nesting(Parser &p);
        ~Nesting() { --m_parser.m_depth; }
        Nesting(const Nesting &) = delete;
        Nesting &operator=(const Nesting &) = delete;

    private:
        Parser &m_parser;
    };
    void refuseSubquery() const;

    // Tokens.
    const Token &peek(int ahead = 0) const;
    Token take();
    bool atWord(QStringView w, int ahead = 0) const { return peek(ahead).isWord(w); }
    bool acceptWord(QStringView w);
    void expectWord(QStringView w);
    bool atSymbol(QStringView s, int ahead = 0) const { return peek(ahead).isSymbol(s); }
    bool acceptSymbol(QStringView s);
    void expectSymbol(QStringView s);
    void expectEnd();
    [[noreturn]] void fail(const QString &what) const;
    [[noreturn]] void failAt(const Token &t, const QString &what) const;

    // Names.
    bool atName(int ahead = 0) const;  // a [name] or a bare word that is no keyword
    QString takeName(const QString &what);
    static QString quote(const QString &name);
    static QString literal(const QString &text);
    QString schemaFor(const QString &path);
    QString optionalInClause();  // IN '<path>' after a table: the schema, or empty
    QString orderByClause(const QList<OrderTerm> &order, bool compound) const;
    QList<OrderTerm> orderTerms();

    // Expressions (JetSqlExpressions.cpp).
    Expr expression();
    Expr orExpr();
    Expr xorExpr();
    Expr andExpr();
    Expr notExpr();
    Expr comparison();
    Expr concatenation();
    Expr additive();
    Expr modulo();
    Expr integerDivision();
    Expr multiplicative();
    Expr unary();
    Expr power();
    Expr primary();
    Expr functionCall(const Token &name);
    Expr columnReference();
    Expr parameter(const Token &t);
    QList<Expr> arguments(const Token &name, int min, int max);
    static QString collated(const Expr &e);
    static QString condition(const Expr &e);  // the expression as a WHERE condition

    // Statements (JetSqlTranslator.cpp).
    QString selectStatement(bool topLevel, SelectCore *first = nullptr);
    SelectCore selectCore(bool allowInto);
    QString fromClause(FromClause *out = nullptr);
    void setFromSchema(FromClause &from, const QString &schema, const Token &at);
    void tableReference(FromClause &from);
    void tablePrimary(FromClause &from);
    QString limitClause(const SelectCore &core, const QList<OrderTerm> &order) const;
    QString coreText(const SelectCore &core) const;
    Translated insertStatement();
    Translated updateStatement();
    Translated deleteStatement();
    Translated crosstabStatement();

    // Table definitions (JetSqlDdl.cpp).
    Translated createStatement();
    Translated dropStatement();
    Translated alterStatement();
    ColumnDef columnDefinition();
    QString columnList();

private:
    QString m_text;
    QList<Token> m_tokens;
    int m_pos = 0;
    QStringList m_attachPaths;
    int m_parameters = 0;
    int m_exprNames = 0;
    bool m_inFromInClause = false;
    int m_depth = 0;
    bool m_pivotAggregates = false;  // aggregates get the pivot filter mark (TRANSFORM's value)
    int m_pivotAggregateCount = 0;
    bool m_subqueriesAllowed = true;
    // While the items of a DISTINCTROW SELECT are read: the table names that qualify their fields
    // (lower case), and whether a field was named without its table.
    QStringList *m_itemQualifiers = nullptr;
    bool m_unqualifiedItem = false;
};

}  // namespace platform::dao::jet::detail
