/*
 * Turns a key string into key strokes and posts them to a widget as press and release events.
 * parseKeys() walks the string once, gathering modifier signs until a key or a group uses them,
 * and leaves braces to braced(), which moves the shared index past the closing brace. A malformed
 * string throws VbError. SendKeys() parses the whole string before it posts anything, so a bad
 * string sends no keys at all.
 */
#include "platform/forms/sendkeys.h"

#include "platform/core/VbError.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace platform::forms {

namespace {

const QHash<QString, int> &namedKeys()
{
    // Names are in upper case because braced() converts what it reads before looking it up;
    // several spellings may share a key.
    static const QHash<QString, int> keys = {
        {QStringLiteral("ENTER"), Qt::Key_Return},   {QStringLiteral("TAB"), Qt::Key_Tab},
        {QStringLiteral("ESC"), Qt::Key_Escape},     {QStringLiteral("ESCAPE"), Qt::Key_Escape},
        {QStringLiteral("UP"), Qt::Key_Up},          {QStringLiteral("DOWN"), Qt::Key_Down},
        {QStringLiteral("LEFT"), Qt::Key_Left},      {QStringLiteral("RIGHT"), Qt::Key_Right},
        {QStringLiteral("HOME"), Qt::Key_Home},      {QStringLiteral("END"), Qt::Key_End},
        {QStringLiteral("PGUP"), Qt::Key_PageUp},    {QStringLiteral("PGDN"), Qt::Key_PageDown},
        {QStringLiteral("DEL"), Qt::Key_Delete},     {QStringLiteral("DELETE"), Qt::Key_Delete},
        {QStringLiteral("INS"), Qt::Key_Insert},     {QStringLiteral("INSERT"), Qt::Key_Insert},
        {QStringLiteral("BS"), Qt::Key_Backspace},   {QStringLiteral("BKSP"), Qt::Key_Backspace},
        {QStringLiteral("BACKSPACE"), Qt::Key_Backspace},
    };
    return keys;
}

KeyStroke characterKey(QChar c, Qt::KeyboardModifiers modifiers)
{
    const QChar upper = c.toUpper();
    // Qt's codes for ASCII letters are those of the capitals, so "a" and "A" both give Qt::Key_A
    // and differ only in their text.
    const int key = (upper.unicode() < 128 && upper.isLetterOrNumber()) ? upper.unicode() : c.unicode();
    // A typed character keeps its text only without Ctrl or Alt, as a keyboard would give it.
    // Shift types a letter in upper case ("+c" types "C").
    const bool typed = !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    const QChar text = (modifiers & Qt::ShiftModifier) && c.isLetter() ? upper : c;
    return {key, modifiers, typed ? QString(text) : QString()};
}

[[noreturn]] void badKeys(const QString &keys)
{
    throw VbError(err::InvalidProcedureCall, QStringLiteral("Virheellinen näppäinjono: ") + keys);
}

// One key in braces: "{DOWN 7}", "{F4}", "{%}".
void braced(const QString &keys, qsizetype &i, Qt::KeyboardModifiers modifiers, QList<KeyStroke> &out)
{
    // "}" itself is written "{}}".
    qsizetype close = keys.indexOf(u'}', i + 2);
    // In "{}}" the search from two places on finds the last brace and the key is "}". In "{a}" the
    // character after the opening brace is not a brace, so the search is repeated from one place
    // on.
    if (keys.mid(i + 1, 1) != QStringLiteral("}"))
        close = keys.indexOf(u'}', i + 1);
    if (close < 0)
        badKeys(keys);
    QString inner = keys.mid(i + 1, close - i - 1);
    i = close + 1;
    int repeat = 1;
    const qsizetype blank = inner.lastIndexOf(u' ');
    // A blank at the start is not a separator, so "{ }" is the space key itself. "{DOWN 7}" splits
    // at 4 into "DOWN" and 7; a count of 0 is accepted and adds no strokes.
    if (blank > 0) {
        bool ok = false;
        repeat = inner.mid(blank + 1).toInt(&ok);
        if (!ok || repeat < 0)
            badKeys(keys);
        inner = inner.left(blank);
    }
    KeyStroke stroke;
    const QString name = inner.toUpper();
    // Names are tried before single characters, and a function key needs at least two characters,
    // so "{F}" is the letter while "{F4}" is the key.
    if (namedKeys().contains(name)) {
        stroke = {namedKeys().value(name), modifiers, {}};
    } else if (name.size() >= 2 && name.size() <= 3 && name.at(0) == u'F' && name.mid(1).toInt() >= 1 &&
               name.mid(1).toInt() <= 16) {
        // Qt numbers the function keys consecutively: F4 is Key_F1 + 4 - 1.
        stroke = {Qt::Key_F1 + name.mid(1).toInt() - 1, modifiers, {}};
    } else if (inner.size() == 1) {
        stroke = characterKey(inner.at(0), modifiers);
    } else {
        badKeys(keys);
    }
    for (int n = 0; n < repeat; ++n)
        out.append(stroke);
}

}  // namespace

QList<KeyStroke> parseKeys(const QString &keys)
{
    QList<KeyStroke> out;
    // Modifiers read since the last key or group start; they add up, so "^+a" holds both Ctrl and
    // Shift.
    Qt::KeyboardModifiers pending;
    Qt::KeyboardModifiers group;  // modifiers held over a "(...)" group
    bool inGroup = false;
    for (qsizetype i = 0; i < keys.size();) {
        const QChar c = keys.at(i);
        const Qt::KeyboardModifiers modifiers = pending | group;
        if (c == u'+' || c == u'^' || c == u'%') {
            pending |= c == u'+' ? Qt::ShiftModifier : c == u'^' ? Qt::ControlModifier : Qt::AltModifier;
            ++i;
            continue;
        }
        if (c == u'(') {
            if (inGroup)
                badKeys(keys);
            inGroup = true;
            // The group takes over the waiting modifiers, and pending is emptied so that each key
            // inside can add its own. In "+(ab)c" Shift holds for a and b, and the closing
            // parenthesis drops it before c.
            group = pending;
            pending = {};
            ++i;
            continue;
        }
        if (c == u')') {
            if (!inGroup)
                badKeys(keys);
            inGroup = false;
            group = {};
            ++i;
            continue;
        }
        if (c == u'{') {
            braced(keys, i, modifiers, out);
        } else if (c == u'~') {
            out.append({Qt::Key_Return, modifiers, {}});
            ++i;
        } else if (c == u'}' || c == u'[' || c == u']') {
            badKeys(keys);
        } else {
            out.append(characterKey(c, modifiers));
            ++i;
        }
        // Reached only after a key, since the modifier and parenthesis branches continue the loop:
        // a modifier outside a group covers just the next key.
        pending = {};
    }
    // An open group or a modifier with no key after it, as in "abc+", makes the whole string
    // invalid.
    if (inGroup || pending)
        badKeys(keys);
    return out;
}

void SendKeys(const QString &keys, bool wait, QWidget *target)
{
    const QList<KeyStroke> strokes = parseKeys(keys);
    // Chosen once, so all the strokes go to this widget even if an early one moves the focus.
    // Without a target or a focused widget the keys are dropped.
    QPointer<QWidget> to = target ? target : QApplication::focusWidget();
    if (!to)
        return;
    for (const KeyStroke &k : strokes) {
        // Posted events must be allocated on the heap, as Qt's queue takes ownership and deletes
        // them.
        QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, k.key, k.modifiers, k.text));
        QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, k.key, k.modifiers, k.text));
    }
    // Delivers the events posted in this thread for any receiver, not just these keys, before
    // returning. Otherwise the keys wait until the event loop next runs.
    if (wait)
        QCoreApplication::sendPostedEvents(nullptr, 0);
}

}  // namespace platform::forms
