// Table definitions of Jet SQL: CREATE TABLE, CREATE INDEX, DROP and ALTER TABLE. The Jet type
// words stay readable in the declared types (see JetSql.h for the table of types).
#include "platform/dao/JetSqlParser.h"

namespace platform::dao::jet::detail {

namespace {

// One row maps a group of Jet spellings to one declared type. typeWord() finds the row and
// columnDefinition() turns it into the column's SQL.
struct TypeWord {
    const char16_t *words;  // the Jet spellings, separated by blanks
    const char *declared;   // the declared type written; "TEXT" and "BINARY" take the size
    // Set for the types whose columns get COLLATE FI. Comparisons and Min/Max in the expression
    // code count on plain text columns carrying that collation.
    bool text;
    // Set for the self-numbering type. Its declared word is only provisional, because
    // columnDefinition() replaces the whole definition of a counter at the end.
    bool counter;
};

// The search stops at the first match, so a spelling should stand in one row only. DECIMAL and
// NUMERIC share the DOUBLE row, so DECIMAL(10,2) is declared as DOUBLE and its precision and scale
// are dropped.
const TypeWord typeWords[] = {
    {u"TEXT CHAR CHARACTER VARCHAR STRING ALPHANUMERIC NCHAR NVARCHAR", "TEXT", true, false},
    {u"MEMO LONGTEXT LONGCHAR NOTE NTEXT", "LONGTEXT", true, false},
    {u"DOUBLE FLOAT FLOAT8 IEEEDOUBLE NUMBER NUMERIC DECIMAL", "DOUBLE", false, false},
    {u"SINGLE REAL FLOAT4 IEEESINGLE", "REAL", false, false},
    {u"LONG INT INTEGER INTEGER4", "LONG", false, false},
    {u"SHORT SMALLINT INTEGER2", "SHORT", false, false},
    {u"BYTE TINYINT INTEGER1", "BYTE", false, false},
    {u"BIT YESNO LOGICAL LOGICAL1 BOOLEAN", "BIT", false, false},
    {u"DATETIME DATE TIME TIMESTAMP", "DATETIME", false, false},
    {u"CURRENCY MONEY", "CURRENCY", false, false},
    {u"BINARY VARBINARY", "BINARY", false, false},
    {u"LONGBINARY OLEOBJECT GENERAL IMAGE", "LONGBINARY", false, false},
    {u"GUID UNIQUEIDENTIFIER", "GUID", false, false},
    {u"COUNTER AUTOINCREMENT IDENTITY", "INTEGER", false, true},
};

// Compares whole words without regard to case and returns null for an unknown word. The result
// points into the static table, so it stays valid and must not be freed.
const TypeWord *typeWord(const QString &word)
{
    for (const TypeWord &t : typeWords) {
        for (QStringView w : QStringView(t.words).split(u' ')) {
            if (word.compare(w, Qt::CaseInsensitive) == 0)
                return &t;
        }
    }
    return nullptr;
}

}  // namespace

// Reads a name, a type, an optional size and then the column options, and stops at the first token
// that is none of these. Both createStatement() and alterStatement() call it, so it reports a key
// or a counter through flags and lets the caller decide what they mean for the table.
ColumnDef Parser::columnDefinition()
{
    ColumnDef col;
    col.name = takeName(QStringLiteral("kentän nimi"));
    const Token typeToken = take();
    // Only a bare word can be a type; a bracketed or quoted name falls through to the error.
    const TypeWord *type = typeToken.kind == TokenKind::Word ? typeWord(typeToken.text) : nullptr;
    if (!type)
        failAt(typeToken, QStringLiteral("Tuntematon kenttätyyppi"));
    QString size;
    if (acceptSymbol(u"(")) {
        const Token n = take();
        if (n.kind != TokenKind::Number)
            failAt(n, QStringLiteral("Odotettiin kentän kokoa"));
        size = n.text;
        // Only the first number is kept. The rest are checked to be numbers and dropped, so
        // COUNTER(1,1) is accepted and its seed and step have no effect.
        while (acceptSymbol(u",")) {  // precision and scale, or a counter's seed and step
            if (take().kind != TokenKind::Number)
                fail(QStringLiteral("Odotettiin lukua"));
        }
        expectSymbol(u")");
    }
    col.counter = type->counter;
    const QString declared = QLatin1String(type->declared);
    // Only these two types write a size: TEXT(50) gives "TEXT(50)", plain TEXT gives "TEXT(255)",
    // and LONG(4) stays "LONG".
    if (declared == u"TEXT" || declared == u"BINARY")
        col.definition = QStringLiteral("%1(%2)").arg(declared, size.isEmpty() ? QStringLiteral("255") : size);
    else
        col.definition = declared;
    if (type->text)
        col.definition += QStringLiteral(" COLLATE FI");

    // The options may come in any order. The token that ends the loop is not taken, so the caller
    // still sees the comma or the closing bracket.
    for (;;) {
        if (acceptWord(u"NOT")) {
            expectWord(u"NULL");
            col.definition += QStringLiteral(" NOT NULL");
        } else if (acceptWord(u"NULL")) {
        } else if (atWord(u"PRIMARY")) {
            take();
            expectWord(u"KEY");
            // Nothing is written yet: the key becomes PRIMARY KEY or UNIQUE depending on whether
            // another column of the table is a counter, which is known only once all columns are
            // read.
            col.primaryKey = true;
        } else if (acceptWord(u"UNIQUE")) {
            col.definition += QStringLiteral(" UNIQUE");
        } else if (acceptWord(u"CONSTRAINT")) {
            takeName(QStringLiteral("rajoitteen nimi"));  // a column constraint's name is not kept
            continue;
        } else if (atWord(u"WITH") && (atWord(u"COMP", 1) || atWord(u"COMPRESSION", 1))) {
            // Takes WITH and COMP or COMPRESSION and writes nothing. The test looks one word
            // ahead, so any other WITH is left for the caller.
            take();
            take();
        } else if (acceptWord(u"DEFAULT")) {
            // The minus is a token of its own and is valid only before a number: DEFAULT -1 gives
            // " DEFAULT -1", while a minus before a text fails.
            const bool negative = acceptSymbol(u"-");
            const Token v = take();
            if (v.kind == TokenKind::Number)
                col.definition += QStringLiteral(" DEFAULT ") + (negative ? QStringLiteral("-") : QString()) + v.text;
            else if (negative)
                failAt(v, QStringLiteral("Odotettiin lukua"));
            else if (v.kind == TokenKind::String)
                col.definition += QStringLiteral(" DEFAULT ") + literal(v.text);
            else
                failAt(v, QStringLiteral("Oletusarvoksi kelpaa vain luku tai teksti"));
        } else {
            break;
        }
    }
    // SQLite allows AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY, so
    // everything collected above is replaced, including a NOT NULL or a DEFAULT.
    if (col.counter)
        col.definition = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    return col;
}

// Handles CREATE TABLE and CREATE [UNIQUE] INDEX. A table is read completely before any SQL is
// built, because a counter found in the last column changes how the keys of the earlier ones are
// written.
Translated Parser::createStatement()
{
    Translated t;
    expectWord(u"CREATE");
    if (acceptWord(u"TABLE")) {
        const QString table = takeName(QStringLiteral("taulun nimi"));
        expectSymbol(u"(");
        QList<ColumnDef> columns;
        QStringList constraints;
        QString keyColumns;  // the PRIMARY KEY (...) of the table, when given as a constraint
        // Columns and table constraints may be mixed in the input. They are collected apart
        // because SQLite wants all constraints after the last column.
        do {
            if (atWord(u"CONSTRAINT") || (atWord(u"PRIMARY") && atWord(u"KEY", 1))
                || (atWord(u"UNIQUE") && atSymbol(u"(", 1))) {
                // Either empty or "CONSTRAINT name" with a trailing blank, so it can be put in
                // front of the constraint as it is.
                QString name;
                if (acceptWord(u"CONSTRAINT"))
                    name = QStringLiteral("CONSTRAINT ") + quote(takeName(QStringLiteral("rajoitteen nimi"))) + u' ';
                if (atWord(u"PRIMARY")) {
                    take();
                    expectWord(u"KEY");
                    // Kept in the form columnList() returns, to be compared below with the
                    // counter's quoted name in brackets.
                    keyColumns = columnList();
                    constraints << name + QStringLiteral("PRIMARY KEY ") + keyColumns;
                } else if (acceptWord(u"UNIQUE")) {
                    constraints << name + QStringLiteral("UNIQUE ") + columnList();
                } else {
                    fail(QStringLiteral("Vain PRIMARY KEY- ja UNIQUE-rajoitteet ovat tuettuja"));
                }
            } else {
                columns << columnDefinition();
            }
        } while (acceptSymbol(u","));
        expectSymbol(u")");

        // SQLite numbers rows only through the INTEGER PRIMARY KEY, so a counter is the key;
        // another key of the table becomes a unique constraint.
        const ColumnDef *counter = nullptr;
        for (const ColumnDef &c : columns) {
            if (c.counter) {
                if (counter)
                    fail(QStringLiteral("Taulussa voi olla vain yksi laskurikenttä"));
                // The pointer refers to an element of columns, so the list must not be changed
                // from here on.
                counter = &c;
            }
        }
        QStringList defs;
        for (const ColumnDef &c : columns) {
            QString def = quote(c.name) + u' ' + c.definition;
            // A counter already has PRIMARY KEY in its definition. With a counter Id and a column
            // Code marked as the key, Code gets UNIQUE; without a counter it gets PRIMARY KEY.
            if (c.primaryKey && !c.counter)
                def += counter ? QStringLiteral(" UNIQUE") : QStringLiteral(" PRIMARY KEY");
            defs << def;
        }
        // Edits the constraints in place. With a counter Id, PRIMARY KEY (Id) only repeats the
        // column's own key and is emptied, while PRIMARY KEY (Code) becomes UNIQUE (Code) and
        // keeps its constraint name.
        for (QString &c : constraints) {
            if (counter && c.contains(QStringLiteral("PRIMARY KEY "))) {
                if (keyColumns == u'(' + quote(counter->name) + u')')
                    c.clear();
                else
                    c.replace(QStringLiteral("PRIMARY KEY "), QStringLiteral("UNIQUE "));
            }
            // An emptied constraint has to be skipped, or the join below would leave a stray
            // comma.
            if (!c.isEmpty())
                defs << c;
        }
        // The two-argument arg() fills both places in one pass, so a percent sign inside a name is
        // not taken for a placeholder.
        t.sql = QStringLiteral("CREATE TABLE main.%1 (%2)").arg(quote(table), defs.join(QStringLiteral(", ")));
        return t;
    }
    const bool unique = acceptWord(u"UNIQUE");
    expectWord(u"INDEX");
    const QString index = takeName(QStringLiteral("indeksin nimi"));
    expectWord(u"ON");
    const QString table = takeName(QStringLiteral("taulun nimi"));
    expectSymbol(u"(");
    QStringList keys;
    do {
        QString key = quote(takeName(QStringLiteral("kentän nimi")));
        // DESC must be written out; ASC is SQLite's default and is read without leaving a trace.
        if (acceptWord(u"DESC"))
            key += QStringLiteral(" DESC");
        else
            acceptWord(u"ASC");
        keys << key;
    } while (acceptSymbol(u","));
    expectSymbol(u")");
    bool primary = false;
    if (acceptWord(u"WITH")) {
        do {
            if (acceptWord(u"PRIMARY")) {
                // SQLite cannot give an existing table a primary key, so WITH PRIMARY makes the
                // index unique instead.
                primary = true;
            } else if (acceptWord(u"DISALLOW") || acceptWord(u"IGNORE")) {
                expectWord(u"NULL");
            } else {
                fail(QStringLiteral("Tuntematon indeksin määre"));
            }
        } while (!atSymbol(u";") && peek().kind != TokenKind::End);
    }
    // The schema goes on the index name only; SQLite does not accept one on the table after ON and
    // looks for the table in the schema of the index.
    t.sql = QStringLiteral("CREATE %1INDEX main.%2 ON %3 (%4)")
                .arg(unique || primary ? QStringLiteral("UNIQUE ") : QString(), quote(index), quote(table),
                     keys.join(QStringLiteral(", ")));
    return t;
}

// SQLite index names are unique within a schema, not within a table, so the table named after ON
// is read and dropped.
Translated Parser::dropStatement()
{
    Translated t;
    expectWord(u"DROP");
    if (acceptWord(u"TABLE")) {
        t.sql = QStringLiteral("DROP TABLE main.%1").arg(quote(takeName(QStringLiteral("taulun nimi"))));
        return t;
    }
    expectWord(u"INDEX");
    const QString index = takeName(QStringLiteral("indeksin nimi"));
    if (acceptWord(u"ON"))
        takeName(QStringLiteral("taulun nimi"));
    t.sql = QStringLiteral("DROP INDEX main.%1").arg(quote(index));
    return t;
}

// Adds or drops one column; the word COLUMN is optional in both forms.
Translated Parser::alterStatement()
{
    Translated t;
    expectWord(u"ALTER");
    expectWord(u"TABLE");
    // Already qualified and quoted, so it goes into the statements below without another quote().
    const QString table = QStringLiteral("main.") + quote(takeName(QStringLiteral("taulun nimi")));
    if (acceptWord(u"ADD")) {
        acceptWord(u"COLUMN");
        if (atWord(u"CONSTRAINT") || atWord(u"PRIMARY"))
            fail(QStringLiteral("Rajoitteen lisäystä ei tueta"));
        const ColumnDef col = columnDefinition();
        // SQLite can add neither a primary key nor an AUTOINCREMENT column to an existing table.
        // The flags are known only after the whole definition has been read.
        if (col.counter || col.primaryKey)
            fail(QStringLiteral("Laskuri- tai avainkenttää ei voi lisätä olemassa olevaan tauluun"));
        t.sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, quote(col.name), col.definition);
        return t;
    }
    if (acceptWord(u"DROP")) {
        acceptWord(u"COLUMN");
        if (atWord(u"CONSTRAINT"))
            fail(QStringLiteral("Rajoitteen poistoa ei tueta"));
        const QString column = quote(takeName(QStringLiteral("kentän nimi")));
        t.sql = QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column);
        return t;
    }
    fail(QStringLiteral("Odotettiin ADD tai DROP"));
}

}  // namespace platform::dao::jet::detail
