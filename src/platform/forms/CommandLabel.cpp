/*
 * Stores a differing caption before emitting changed, so handlers already read the new text; a
 * constructor's caption emits nothing.
 */
#include "platform/forms/CommandLabel.h"

namespace platform::forms {

CommandLabel::CommandLabel(QWidget *parent) : QLabel(parent) {}

CommandLabel::CommandLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

void CommandLabel::setText(const QString &text)
{
    if (text == QLabel::text())
        return;
    QLabel::setText(text);
    emit changed(text);
}

}  // namespace platform::forms
