// Jet's LIKE: * any run of characters, ? one character, # one digit, [abc], [a-z] and [!abc] one
// character of (or not of) a list. Letter case is ignored, å ä ö included; "%" and "_" are plain
// characters.
#include "platform/dao/JetFunctions.h"

#include <QVarLengthArray>
#include <cstring>
#include <sqlite3.h>

namespace platform::dao::jet::detail {

namespace {

struct LikeElement {
    enum Kind { Char, AnyOne, Digit, AnyRun, Set } kind = Char;
    QChar ch;
    bool negate = false;
    QList<QPair<QChar, QChar>> ranges;

    bool matches(QChar c) const
    {
        switch (kind) {
        case Char: return c == ch;
        case AnyOne: return true;
        case Digit: return c.isDigit();
        case AnyRun: return false;
        case Set: {
            bool in = false;
            for (const auto &r : ranges)
                in = in || (c >= r.first && c <= r.second);
            return in != negate;
        }
        }
        return false;
    }
};

using LikePattern = QList<LikeElement>;

// Pattern and text are compared in case-folded form.
LikePattern compile(const QString &pattern)
{
    LikePattern out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        LikeElement e;
        if (c == u'*') {
            if (!out.isEmpty() && out.last().kind == LikeElement::AnyRun)
                continue;
            e.kind = LikeElement::AnyRun;
        } else if (c == u'?') {
            e.kind = LikeElement::AnyOne;
        } else if (c == u'#') {
            e.kind = LikeElement::Digit;
        } else if (c == u'[' && pattern.indexOf(u']', i + 1) > i) {
            const qsizetype close = pattern.indexOf(u']', i + 1);
            QString list = pattern.mid(i + 1, close - i - 1);
            i = close;
            if (list.isEmpty())
                continue;  // "[]" stands for no character
            e.kind = LikeElement::Set;
            if (list.size() > 1 && list.startsWith(u'!')) {
                e.negate = true;
                list.remove(0, 1);
            }
            for (qsizetype k = 0; k < list.size(); ++k) {
                if (k + 2 < list.size() && list.at(k + 1) == u'-') {
                    e.ranges.append({list.at(k), list.at(k + 2)});
                    k += 2;
                } else {
                    e.ranges.append({list.at(k), list.at(k)});
                }
            }
        } else {
            e.ch = c;
        }
        out.append(e);
    }
    return out;
}

bool matchCompiled(const LikePattern &p, QStringView text)
{
    qsizetype ti = 0, pi = 0, starP = -1, starT = 0;
    const qsizetype n = text.size(), m = p.size();
    while (ti < n) {
        if (pi < m && p.at(pi).kind == LikeElement::AnyRun) {
            starP = pi++;
            starT = ti;
        } else if (pi < m && p.at(pi).matches(text.at(ti))) {
            ++pi;
            ++ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < m && p.at(pi).kind == LikeElement::AnyRun)
        ++pi;
    return pi == m;
}

void deletePattern(void *p)
{
    delete static_cast<LikePattern *>(p);
}

// The case-folded text of a value. A text of ASCII characters alone (most names and numbers) is
// folded into `buffer` character by character, without a QString of its own; any other into `other`.
QStringView foldedText(sqlite3_value *v, QVarLengthArray<char16_t, 256> &buffer, QString &other)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const auto *text = sqlite3_value_text(v);
        const int n = sqlite3_value_bytes(v);
        buffer.resize(n);
        int i = 0;
        for (; i < n && text[i] < 0x80; ++i)
            buffer[i] = text[i] >= 'A' && text[i] <= 'Z' ? char16_t(text[i] + ('a' - 'A')) : char16_t(text[i]);
        if (i == n)
            return QStringView(buffer.data(), n);
    }
    other = textOf(v).toCaseFolded();
    return other;
}

void likeFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    // One pattern compared with many values (a find over every field): the last one compiled is
    // kept by its bytes, which is quicker than SQLite's per-call store when a statement has many.
    thread_local QByteArray lastBytes;
    thread_local LikePattern lastPattern;
    thread_local bool haveLast = false;
    if (sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        const char *bytes = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
        const int n = sqlite3_value_bytes(argv[1]);
        if (!haveLast || lastBytes.size() != n || std::memcmp(lastBytes.constData(), bytes, size_t(n)) != 0) {
            lastPattern = compile(textOf(argv[1]).toCaseFolded());
            lastBytes = QByteArray(bytes, n);
            haveLast = true;
        }
        QVarLengthArray<char16_t, 256> buffer;
        QString other;
        resultBool(ctx, matchCompiled(lastPattern, foldedText(argv[0], buffer, other)));
        return;
    }
    auto *pattern = static_cast<LikePattern *>(sqlite3_get_auxdata(ctx, 1));
    if (!pattern) {
        pattern = new LikePattern(compile(textOf(argv[1]).toCaseFolded()));
        sqlite3_set_auxdata(ctx, 1, pattern, deletePattern);
        pattern = static_cast<LikePattern *>(sqlite3_get_auxdata(ctx, 1));
        if (!pattern) {  // SQLite could not keep it; match once without the cache
            resultBool(ctx, likeMatch(textOf(argv[0]), textOf(argv[1])));
            return;
        }
    }
    QVarLengthArray<char16_t, 256> buffer;
    QString other;
    resultBool(ctx, matchCompiled(*pattern, foldedText(argv[0], buffer, other)));
}

}  // namespace

bool likeMatch(QStringView text, QStringView pattern)
{
    return matchCompiled(compile(pattern.toString().toCaseFolded()), text.toString().toCaseFolded());
}

void registerLikeFunction(sqlite3 *db)
{
    addFunction(db, "jet_like", 2, likeFunction);
}

}  // namespace platform::dao::jet::detail
