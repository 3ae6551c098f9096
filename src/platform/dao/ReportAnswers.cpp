/*
 * Turns report SQL holding marks such as %1 into a statement with ? placeholders and a list of
 * values to bind. One pass from left to right copies the SQL, treating quoted text, # dates,
 * bracketed names and bare marks each in their own way. Each ? is written together with its value,
 * so the two stay in the same order. Answers go only into the value list and are not scanned for
 * marks themselves.
 */
#include "platform/dao/ReportAnswers.h"

#include "platform/dao/JetFunctions.h"

#include <algorithm>
#include <cmath>

namespace platform::dao {

namespace {

// Set at the start of each bindReportAnswers call, before isMark reads it; per thread, so calls on
// different threads keep their own limit.
thread_local int highestAnswerMark = 9;

bool isMark(const QString &text, qsizetype i)
{
    // A mark takes one digit. With a limit of 0 no digit qualifies, and the SQL keeps its % signs.
    return text.at(i) == u'%' && i + 1 < text.size() && text.at(i + 1) >= u'1'
           && text.at(i + 1).unicode() <= u'0' + highestAnswerMark;
}

QString answerOf(const QStringList &answers, QChar digit)
{
    // A mark beyond the end of the list gives an empty text.
    return answers.value(digit.unicode() - '1');
}

QVariant bareValue(const QString &answer)
{
    double v = 0;
    if (!jet::detail::parseNumberText(answer, &v))
        return answer;
    // Below 9e15 a double holds every whole number exactly, so the conversion to an integer loses
    // nothing.
    if (v == std::floor(v) && std::fabs(v) < 9e15)
        return qlonglong(v);
    return v;
}

QString quotedLiteral(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The contents of a quoted text or a date literal holding marks: its pieces joined with &, each
// answer bound as text.
QString joinedPieces(const QString &content, const QStringList &answers, QVariantList &params)
{
    // 'A%1B' becomes ('A' & ? & 'B'), with the answer bound; a text that is only a mark becomes a
    // plain ?. The parentheses keep the joined pieces one operand in the expression around them.
    QStringList pieces;
    QString literal;
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (isMark(content, i)) {
            if (!literal.isEmpty())
                pieces << quotedLiteral(literal);
            literal.clear();
            pieces << QStringLiteral("?");
            params << answerOf(answers, content.at(i + 1));
            ++i;
        } else {
            literal += content.at(i);
        }
    }
    if (!literal.isEmpty())
        pieces << quotedLiteral(literal);
    if (pieces.size() == 1)
        return pieces.first();
    return u'(' + pieces.join(QStringLiteral(" & ")) + u')';
}

bool hasMark(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isMark(text, i))
            return true;
    return false;
}

}  // namespace

BoundStatement bindReportAnswers(const QString &reportSql, const QStringList &answers, int highestMark)
{
    highestAnswerMark = std::clamp(highestMark, 0, 9);
    BoundStatement out;
    const QString &s = reportSql;
    for (qsizetype i = 0; i < s.size();) {
        const QChar ch = s.at(i);
        if (ch == u'\'' || ch == u'"') {
            // A quoted text; a doubled quote stands for one.
            QString content;
            qsizetype j = i + 1;
            for (; j < s.size(); ++j) {
                if (s.at(j) == ch) {
                    if (j + 1 < s.size() && s.at(j + 1) == ch) {
                        content += ch;
                        ++j;
                        continue;
                    }
                    break;
                }
                content += s.at(j);
            }
            if (j >= s.size()) {  // unterminated: left for the translator to report
                out.sql += s.mid(i);
                break;
            }
            // Without marks the original text is copied, its own quotes and doubled quotes
            // included.
            out.sql += hasMark(content) ? joinedPieces(content, answers, out.params) : s.mid(i, j + 1 - i);
            i = j + 1;
        } else if (ch == u'[' || ch == u'#') {
            const QChar close = ch == u'[' ? u']' : u'#';
            const qsizetype j = s.indexOf(close, i + 1);
            if (j < 0) {
                out.sql += s.mid(i);
                break;
            }
            const QString content = s.mid(i + 1, j - i - 1);
            // #%1# becomes CDate(?). A bracketed name is copied whole, so a % or a quote inside it
            // has no effect.
            if (ch == u'#' && hasMark(content))
                out.sql += QStringLiteral("CDate(") + joinedPieces(content, answers, out.params) + u')';
            else
                out.sql += s.mid(i, j + 1 - i);
            i = j + 1;
        } else if (isMark(s, i)) {
            // Digits right after a bare mark belong to its value, as when the answer was typed in
            // its place (%10 with the answer 5 reads 50).
            QString value = answerOf(answers, s.at(i + 1));
            i += 2;
            while (i < s.size() && s.at(i).isDigit())
                value += s.at(i++);
            out.sql += u'?';
            out.params << bareValue(value);
        } else {
            out.sql += ch;
            ++i;
        }
    }
    return out;
}

}  // namespace platform::dao
