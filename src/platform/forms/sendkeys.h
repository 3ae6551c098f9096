#pragma once
// Keystrokes into the program's own windows, in the old send-keys notation: "+" Shift, "^" Ctrl,
// "%" Alt (each for the next key or the next "(...)" group), "~" Enter, named keys in braces
// ("{ENTER}", "{DOWN 7}" = seven times, "{F4}"), reserved characters in braces ("{%}", "{+}").
// The events go to the focused widget of this application only; nothing is sent system-wide.
#include <QString>
#include <QList>
#include <Qt>

class QWidget;

namespace platform::forms {

struct KeyStroke {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;  // the character typed, empty for named keys
};

// Raises platform::VbError 5 for a keystroke string it cannot read.
QList<KeyStroke> parseKeys(const QString &keys);

// Posts the keystrokes to `target` (the focused widget when null). With wait, returns after
// they have been processed.
void SendKeys(const QString &keys, bool wait = false, QWidget *target = nullptr);

}  // namespace platform::forms

namespace forms = platform::forms;
