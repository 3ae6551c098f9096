/*
 * Turns a typed full stop or comma into a comma before QLineEdit handles the key, and gives figure
 * cells such an editor through the delegate's makeEditor.
 */
#include "platform/forms/decimal_comma_editor.h"

#include <QKeyEvent>

namespace platform::forms {

void DecimalCommaEditor::keyPressEvent(QKeyEvent *event)
{
    const bool desimaali = (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma) &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (desimaali) {
        // Like typing, insert replaces the selected text and keeps to the length limit.
        insert(QStringLiteral(","));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QLineEdit *DecimalCommaDelegate::newEditor(QWidget *parent)
{
    auto *editori = new DecimalCommaEditor(parent);
    editori->setFrame(false);
    return editori;
}

QWidget *DecimalCommaDelegate::makeEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return newEditor(parent);
}

}  // namespace platform::forms
