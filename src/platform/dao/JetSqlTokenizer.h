#pragma once
// Internal to platform/dao: the tokens of a Jet SQL text.
#include <QList>
#include <QString>

namespace platform::dao::jet::detail {

enum class TokenKind {
    End,
    Word,    // a bare name or keyword: letters (Finnish ones too), digits, "_", a final "$"
    Name,    // [bracketed name]; text is the name without brackets
    String,  // 'text' or "text"; text is the value
    Number,  // 12, 12.5, .5, 1E3
    Date,    // #...#; text is the part between the hashes
    Param,   // ? or ?N or :name
    Symbol,  // ( ) , . ; * + - / \ ^ & = <> < > <= >= !
};

struct Token {
    TokenKind kind = TokenKind::End;
    QString text;
    int pos = 0;  // offset in the statement text

    bool isWord(QStringView w) const { return kind == TokenKind::Word && text.compare(w, Qt::CaseInsensitive) == 0; }
    bool isSymbol(QStringView s) const { return kind == TokenKind::Symbol && text == s; }
};

// Splits the text into tokens, ending with an End token. Raises VbError 3075 for an unterminated
// quote, bracket or date, or a character that has no place in SQL.
QList<Token> tokenize(const QString &sql);

// Raises VbError 3075 for the statement, naming what was wrong and where (an offset in it).
[[noreturn]] void syntaxError(const QString &statement, int pos, const QString &what);

}  // namespace platform::dao::jet::detail
