/*
 * Cuts a Jet SQL text into a flat list of tokens in one pass from left to right. At each position
 * the first character decides the kind of token, and the order of the tests matters where kinds
 * share a character, as with the point and the comparison signs. Tokens carry their offset in the
 * text, which later lets an error quote the right place. Keywords are not told from names here;
 * both come out as Word. Anything unreadable ends in syntaxError(), which raises, so a caller gets
 * a complete list or none.
 */
#include "platform/dao/JetSqlTokenizer.h"

#include "platform/dao/DaoErrors.h"

namespace platform::dao::jet::detail {

// Quotes up to 40 characters from pos. An offset outside the text, such as the -1 that
// Parser::failAt() passes for the End token, is worded as the end of the statement.
void syntaxError(const QString &statement, int pos, const QString &what)
{
    QString near = pos >= 0 && pos < statement.size() ? statement.mid(pos, 40).simplified() : QString();
    QString detail = near.isEmpty() ? QStringLiteral("%1 lauseen lopussa").arg(what)
                                    : QStringLiteral("%1 kohdassa '%2'").arg(what, near);
    raise(err::SyntaxError,
          errorText(err::SyntaxError).arg(QStringLiteral("%1. Lause: %2").arg(detail, statement.simplified())));
}

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

// Combining marks count as part of a word, so an ä written as a plus a separate diaeresis doesn't
// split it.
bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c.category() == QChar::Mark_NonSpacing;
}

}  // namespace

QList<Token> tokenize(const QString &sql)
{
    QList<Token> tokens;
    const int n = int(sql.size());
    int i = 0;
    auto push = [&](TokenKind kind, QString text, int pos) { tokens.append(Token{kind, std::move(text), pos}); };

    while (i < n) {
        const QChar c = sql.at(i);
        const int start = i;
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            QString value;
            ++i;
            for (;;) {
                if (i >= n)
                    syntaxError(sql, start, QStringLiteral("Lainausmerkki puuttuu"));
                if (sql.at(i) == c) {
                    // A doubled delimiter stands for one: 'a''b' gives a'b. The other kind of
                    // quote needs no doubling.
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += sql.at(i++);
            }
            push(TokenKind::String, value, start);
            continue;
        }
        if (c == u'[') {
            // The name runs to the first ], so it can't contain one; blanks inside are kept.
            const int close = int(sql.indexOf(u']', i + 1));
            if (close < 0)
                syntaxError(sql, start, QStringLiteral("Hakasulje ] puuttuu"));
            const QString name = sql.mid(i + 1, close - i - 1);
            if (name.isEmpty())
                syntaxError(sql, start, QStringLiteral("Tyhjä nimi"));
            push(TokenKind::Name, name, start);
            i = close + 1;
            continue;
        }
        if (c == u'#') {
            const int close = int(sql.indexOf(u'#', i + 1));
            if (close < 0)
                syntaxError(sql, start, QStringLiteral("Päivämäärän päättävä # puuttuu"));
            // The content isn't checked to be a date here.
            push(TokenKind::Date, sql.mid(i + 1, close - i - 1).trimmed(), start);
            i = close + 1;
            continue;
        }
        // After a Name or Word a point is the dot of a qualified name and stays a Symbol:
        // [Sales].2024 gives Name, Symbol, Number.
        if (c.isDigit() || (c == u'.' && i + 1 < n && sql.at(i + 1).isDigit()
                            && !(tokens.size() && (tokens.last().kind == TokenKind::Name
                                                   || tokens.last().kind == TokenKind::Word)))) {
            while (i < n && sql.at(i).isDigit())
                ++i;
            if (i < n && sql.at(i) == u'.') {
                ++i;
                while (i < n && sql.at(i).isDigit())
                    ++i;
            }
            if (i < n && (sql.at(i) == u'e' || sql.at(i) == u'E')) {
                // The exponent is taken only if digits follow. In 1E+ the position stays at the E,
                // and the letter test below refuses the number.
                int j = i + 1;
                if (j < n && (sql.at(j) == u'+' || sql.at(j) == u'-'))
                    ++j;
                if (j < n && sql.at(j).isDigit()) {
                    while (j < n && sql.at(j).isDigit())
                        ++j;
                    i = j;
                }
            }
            if (i < n && isWordStart(sql.at(i)))
                syntaxError(sql, start, QStringLiteral("Virheellinen luku"));
            QString number = sql.mid(start, i - start);
            // Brings .5 to 0.5 and 12. to 12.
            if (number.startsWith(u'.'))
                number.prepend(u'0');
            if (number.endsWith(u'.'))
                number.chop(1);
            push(TokenKind::Number, number, start);
            continue;
        }
        if (isWordStart(c)) {
            while (i < n && isWordPart(sql.at(i)))
                ++i;
            // A final $ belongs to the word, as in Left$.
            if (i < n && sql.at(i) == u'$')
                ++i;
            push(TokenKind::Word, sql.mid(start, i - start), start);
            continue;
        }
        if (c == u'?') {
            ++i;
            while (i < n && sql.at(i).isDigit())
                ++i;
            push(TokenKind::Param, sql.mid(start, i - start), start);
            continue;
        }
        // A colon without a word after it falls through to the unexpected character error.
        if (c == u':' && i + 1 < n && isWordStart(sql.at(i + 1))) {
            ++i;
            while (i < n && isWordPart(sql.at(i)))
                ++i;
            push(TokenKind::Param, sql.mid(start, i - start), start);
            continue;
        }
        // Two-character signs come before the single ones, or <= would be split into < and =.
        if (c == u'<' && i + 1 < n && (sql.at(i + 1) == u'>' || sql.at(i + 1) == u'=')) {
            push(TokenKind::Symbol, sql.mid(i, 2), start);
            i += 2;
            continue;
        }
        if (c == u'>' && i + 1 < n && sql.at(i + 1) == u'=') {
            push(TokenKind::Symbol, QStringLiteral(">="), start);
            i += 2;
            continue;
        }
        static const QString singles = QStringLiteral("(),.;*+-/\\^&=<>!");
        if (singles.contains(c)) {
            push(TokenKind::Symbol, QString(c), start);
            ++i;
            continue;
        }
        syntaxError(sql, start, QStringLiteral("Odottamaton merkki '%1'").arg(c));
    }
    // Parser::peek() and take() rely on this last token to stop at.
    push(TokenKind::End, QString(), n);
    return tokens;
}

}  // namespace platform::dao::jet::detail
