#pragma once
// The cell editor of figure columns: the full stop, the comma and the keypad's decimal key (either
// with the keypad flag) all type the program's decimal comma, once per key, whatever the desktop's
// locale. Nothing is sent as keystrokes.
//
//   grd->setItemDelegateForColumn(5, new DecimalCommaDelegate(grd));
#include "platform/forms/figures.h"

#include <QLineEdit>

namespace platform::forms {

class DecimalCommaEditor : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A figure cell edited through a frameless DecimalCommaEditor.
class DecimalCommaDelegate : public FigureDelegate {
    Q_OBJECT
public:
    using FigureDelegate::FigureDelegate;
    // The editor the delegates of figure columns open.
    static QLineEdit *newEditor(QWidget *parent);

protected:
    QWidget *makeEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

}  // namespace platform::forms
