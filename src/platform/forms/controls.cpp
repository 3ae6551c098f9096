/*
 * Walks a window's widget tree and describes each named widget as a Control, recording its name,
 * array index, kind and whether its text is hidden. controls runs collect, which recurses through
 * childWidgetsInOrder, and describeControl fills each entry; valueControls then filters that list
 * by bearsValue. Names go both ways: splitControlName takes an array member's object name apart
 * and settingsName builds it again through arrayMemberName. The rest reads and sets check boxes by
 * number and makes named buttons and text boxes.
 */
#include "platform/forms/controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>

namespace platform::forms {

namespace {

// Controls whose children are their own inner parts.
bool isLeaf(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QAbstractItemView *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QLabel *>(widget) ||
           qobject_cast<const QTabBar *>(widget) || qobject_cast<const QAbstractSlider *>(widget);
}

bool isControl(const QWidget *widget)
{
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

QList<QWidget *> childWidgetsInOrder(QWidget *parent)
{
    QList<QWidget *> result;
    // A stacked widget raises its current page to the end of its children; walk the pages by index.
    if (auto *stack = qobject_cast<QStackedWidget *>(parent)) {
        for (int i = 0; i < stack->count(); ++i)
            result.append(stack->widget(i));
    }
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // The cast drops layouts and other plain objects, and isWindow leaves out dialogs that
        // merely have this widget as parent. Stacked pages were added above, so contains keeps
        // them from being listed twice.
        if (widget && !widget->isWindow() && !result.contains(widget))
            result.append(widget);
    }
    return result;
}

void collect(QWidget *parent, QList<Control> &out)
{
    for (QWidget *child : childWidgetsInOrder(parent)) {
        // Listing and descending are decided apart: an unnamed panel or the qt_ stack inside a tab
        // widget is not listed, but the named controls in it are still found.
        if (isControl(child))
            out.append(describeControl(child));
        if (!isLeaf(child))
            collect(child, out);
    }
}

}  // namespace

QString Control::settingsName() const
{
    // Index 0 is a real array member, so only a negative index gives the bare name: txtNimi with
    // index 0 gives txtNimi(0).
    return index < 0 ? name : arrayMemberName(name, index);
}

bool Control::bearsValue() const
{
    switch (kind) {
    case ControlKind::TextBox:
    case ControlKind::MultiLineTextBox:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
        return true;
    default:
        return false;
    }
}

ControlKind controlKind(const QWidget *widget)
{
    if (qobject_cast<const QLineEdit *>(widget))
        return ControlKind::TextBox;
    if (qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget))
        return ControlKind::MultiLineTextBox;
    if (qobject_cast<const QCheckBox *>(widget))
        return ControlKind::CheckBox;
    if (qobject_cast<const QRadioButton *>(widget))
        return ControlKind::OptionButton;
    if (qobject_cast<const QComboBox *>(widget))
        return ControlKind::ComboBox;
    if (qobject_cast<const QListWidget *>(widget))
        return ControlKind::ListBox;
    if (qobject_cast<const QTableView *>(widget))
        return ControlKind::Grid;
    if (qobject_cast<const QLabel *>(widget))
        return ControlKind::Label;
    if (qobject_cast<const QPushButton *>(widget))
        return ControlKind::CommandButton;
    if (qobject_cast<const QGroupBox *>(widget))
        return ControlKind::Frame;
    // Spin boxes, sliders and tree views, among others, end here; they are listed when named but
    // bear no value.
    return ControlKind::Other;
}

Control describeControl(QWidget *widget)
{
    Control c;
    c.widget = widget;
    splitControlName(widget->objectName(), &c.name, &c.index);
    c.kind = controlKind(widget);
    // For widgets other than line edits masked stays false, even if they carry the property.
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        c.masked = edit->echoMode() != QLineEdit::Normal || edit->property(kSecretProperty).toBool();
    return c;
}

QList<Control> controls(QWidget *form)
{
    QList<Control> result;
    // A null form gives an empty list.
    if (form)
        collect(form, result);
    return result;
}

QList<Control> valueControls(QWidget *form)
{
    QList<Control> result;
    for (const Control &c : controls(form)) {
        if (c.bearsValue())
            result.append(c);
    }
    return result;
}

QString arrayMemberName(const QString &name, int index)
{
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

void splitControlName(const QString &objectName, QString *name, int *index)
{
    // The greedy first group leaves just the last bracketed number as the index: a(1)(2) gives
    // a(1) and 2. Names such as txtKysymys_2 or a() do not match and count as plain.
    static const QRegularExpression member(QStringLiteral("^(.+)\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = member.match(objectName);
    if (m.hasMatch()) {
        *name = m.captured(1);
        *index = m.captured(2).toInt();
    } else {
        *name = objectName;
        *index = -1;
    }
}

int checkValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void setCheckValue(QCheckBox *box, int value)
{
    // A box made tri-state here stays so when 0 or 1 is set later; a number other than 1 and 2
    // unchecks it.
    if (value == 2)
        box->setTristate(true);
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

QPushButton *commandButton(QWidget *parent, const QString &caption, const QString &name)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Inside a QDialog a push button is auto default unless this is turned off.
    button->setAutoDefault(false);
    return button;
}

QLineEdit *textBox(QWidget *parent, const QString &name, int minimumWidth)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMinimumWidth(minimumWidth);
    return box;
}

}  // namespace platform::forms
