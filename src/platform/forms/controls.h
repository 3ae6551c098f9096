#pragma once
// The controls of a window, as the old Controls collection gave them: by name, control-array index and
// kind, in a stable order. The form values files and the grid and screen-appearance routines walk them.
//
// Names. A control's object name is its name ("txtNimi"). A member of a control array is named as the
// settings files name it, "txtKysymys(2)"; in a .ui file, where names must be identifiers, it is drawn as
// "txtKysymys_2" and ControlArray::find renames it (see ControlArray.h).
//
// Order. Depth first in creation order: each container's children in the order they were created (a .ui
// file's order), a container before its contents; the pages of a stacked or tab widget in page order,
// whichever page is current. Widgets without an object name, Qt's inner parts (names "qt_...") and other
// windows are not controls; the inner parts of a control (a combo box's edit line) are never visited.
#include "platform/forms/vbconstants.h"

#include <QList>
#include <QString>

class QCheckBox;
class QWidget;

class QLineEdit;
class QPushButton;

namespace platform::forms {

enum class ControlKind {
    TextBox,           // QLineEdit (masked when it hides what is typed)
    MultiLineTextBox,  // QTextEdit, QPlainTextEdit
    CheckBox,          // QCheckBox
    OptionButton,      // QRadioButton
    ComboBox,          // QComboBox (a drop-down list when not editable)
    ListBox,           // QListWidget
    Grid,              // QTableView (DataGrid)
    Label,             // QLabel (CommandLabel)
    CommandButton,     // QPushButton
    Frame,             // QGroupBox
    Other,
};

// A text box whose property of this name is true counts as masked even while it shows its text
// (a password box with "show password" ticked).
inline constexpr const char *kSecretProperty = "salainen";

struct Control {
    QWidget *widget = nullptr;
    QString name;    // without the index: "txtKysymys"
    int index = -1;  // index within its control array, -1 when not an array member
    ControlKind kind = ControlKind::Other;
    bool masked = false;  // a text box that hides its input (a password), or marked kSecretProperty

    // "txtKysymys(2)", or "txtNimi" for a control that is not an array member.
    QString settingsName() const;
    // The kinds whose value the form values files keep.
    bool bearsValue() const;
};

// Every control of the window (the window itself not included), in collection order.
QList<Control> controls(QWidget *form);
// Only the value-bearing ones: text boxes, check boxes, option buttons, combo boxes and list boxes.
QList<Control> valueControls(QWidget *form);
Control describeControl(QWidget *widget);
ControlKind controlKind(const QWidget *widget);

// "txtKysymys(2)"
QString arrayMemberName(const QString &name, int index);
// Splits "txtKysymys(2)" into "txtKysymys" and 2; a plain name gives index -1.
void splitControlName(const QString &objectName, QString *name, int *index);

// A check box's value as the old run time numbered it: 0 unchecked, 1 checked, 2 greyed.
int checkValue(const QCheckBox *box);
void setCheckValue(QCheckBox *box, int value);  // 0, 1 or 2 (2 makes the box tri-state)

// A control made in code gets the object name its form values and tests know it by:
//   cmdOK = forms::named(new QPushButton("&OK", this), "cmdOK");
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A named push button that Enter in a text box never presses (not an auto default).
QPushButton *commandButton(QWidget *parent, const QString &caption, const QString &name);
// A named one-line text box at least `minimumWidth` pixels wide.
QLineEdit *textBox(QWidget *parent, const QString &name, int minimumWidth);

}  // namespace platform::forms
