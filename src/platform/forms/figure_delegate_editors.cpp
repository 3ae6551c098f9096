// The figure delegate's cell editors. Making a line edit and showing it the first time costs more
// than the rest of an edit, so a closed line edit is kept, hidden, and opened again for the next cell
// of its kind. It is set back to what it was when it was made: every property the previous edit may
// have changed (read-only, alignment, length, mask, echo, sizes ...), its text, caret and undo steps.
// An editor changed in a way that cannot be set back so (a validator, a completer, actions, its own
// palette, font or style sheet, dynamic properties) is deleted as before.
#include "platform/forms/figures.h"

#include <QCompleter>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPointer>
#include <QValidator>
#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::forms {

namespace {

// The kind of value an editor is made for; the style's editor of a Null cell is that of a text.
int editedType(const QModelIndex &index)
{
    const int type = index.data(Qt::EditRole).userType();
    return type == QMetaType::UnknownType ? QMetaType::QString : type;
}

// Properties the opening sets (the text, caret and place are the cell's), and those whose setting
// marks the widget as set on its own (checked instead, below).
bool setOtherwise(const char *name)
{
    static constexpr const char *names[] = {"text",   "cursorPosition", "geometry",        "pos",
                                            "size",   "visible",        "palette",         "font",
                                            "locale", "styleSheet",     "layoutDirection", "cursor"};
    for (const char *n : names) {
        if (std::strcmp(n, name) == 0)
            return true;
    }
    return false;
}

bool restorable(const QMetaProperty &property)
{
    return property.isReadable() && property.isWritable() && property.metaType().isEqualityComparable() &&
           !setOtherwise(property.name());
}

// The program's dynamic properties; Qt's own ("_q_", such as what a style sheet notes of the font when
// the editor is first shown) follow from its settings.
QList<QByteArray> ownDynamicProperties(const QObject &o)
{
    QList<QByteArray> names = o.dynamicPropertyNames();
    names.removeIf([](const QByteArray &name) { return name.startsWith("_q_"); });
    return names;
}

constexpr Qt::WidgetAttribute kOwnSettings[] = {Qt::WA_SetPalette, Qt::WA_SetFont, Qt::WA_SetLocale,
                                                Qt::WA_SetStyle, Qt::WA_SetLayoutDirection, Qt::WA_SetCursor};

}  // namespace

// An editor as it was made, and whether it is the one kept for the next cell.
struct FigureDelegate::KeptEditor {
    struct Made {
        QPointer<QLineEdit> editor;
        QWidget *parent = nullptr;
        int type = 0;
        int width = 0;  // the cell's: the style's line edit keeps the width of its first text
        std::vector<std::pair<int, QVariant>> properties;
        QList<QByteArray> dynamicProperties;
        const QValidator *validator = nullptr;
        const QCompleter *completer = nullptr;
        QMargins textMargins;
        qsizetype actions = 0;
        const QWidget *focusProxy = nullptr;
        std::vector<bool> ownSettings;
        bool kept = false;
    };
    std::vector<Made> made;

    static std::vector<bool> ownSettingsOf(const QWidget &w)
    {
        std::vector<bool> set;
        for (Qt::WidgetAttribute a : kOwnSettings)
            set.push_back(w.testAttribute(a));
        return set;
    }

    void forgetGone()
    {
        std::erase_if(made, [](const Made &m) { return m.editor.isNull(); });
    }

    void remember(QLineEdit *editor, QWidget *parent, int type, int width)
    {
        Made m;
        m.editor = editor;
        m.parent = parent;
        m.type = type;
        m.width = width;
        const QMetaObject *meta = editor->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (restorable(p))
                m.properties.emplace_back(i, p.read(editor));
        }
        m.dynamicProperties = ownDynamicProperties(*editor);
        m.validator = editor->validator();
        m.completer = editor->completer();
        m.textMargins = editor->textMargins();
        m.actions = editor->actions().size();
        m.focusProxy = editor->focusProxy();
        m.ownSettings = ownSettingsOf(*editor);
        made.push_back(std::move(m));
    }

    static bool canBeSetBack(const Made &m)
    {
        const QLineEdit &e = *m.editor;
        return e.parentWidget() == m.parent && ownDynamicProperties(e) == m.dynamicProperties &&
               e.validator() == m.validator && e.completer() == m.completer && e.textMargins() == m.textMargins &&
               e.actions().size() == m.actions && e.focusProxy() == m.focusProxy && ownSettingsOf(e) == m.ownSettings;
    }

    static void setBack(const Made &m)
    {
        QLineEdit &e = *m.editor;
        const QSignalBlocker quiet(&e);
        const QMetaObject *meta = e.metaObject();
        for (const auto &[index, value] : m.properties) {
            const QMetaProperty p = meta->property(index);
            if (p.read(&e) != value)
                p.write(&e, value);
        }
        e.setText(QString());  // also forgets the undo steps, the selection and the modified mark
    }
};

FigureDelegate::FigureDelegate(QObject *parent) : QStyledItemDelegate(parent), m_kept(std::make_unique<KeptEditor>())
{
}

FigureDelegate::~FigureDelegate()
{
    for (const KeptEditor::Made &m : m_kept->made) {
        if (m.kept && m.editor)
            delete m.editor.data();
    }
}

QWidget *FigureDelegate::makeEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QStyledItemDelegate::createEditor(parent, option, index);
}

QWidget *FigureDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    m_kept->forgetGone();
    const int type = editedType(index);
    const int width = option.rect.width();
    for (KeptEditor::Made &m : m_kept->made) {
        if (m.kept && m.parent == parent && m.type == type && m.width == width) {
            m.kept = false;
            KeptEditor::setBack(m);
            return m.editor;
        }
    }
    QWidget *editor = makeEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        m_kept->remember(line, parent, type, width);
    return editor;
}

void FigureDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    m_kept->forgetGone();
    for (auto m = m_kept->made.begin(); m != m_kept->made.end(); ++m) {
        if (m->editor != editor)
            continue;
        // One editor is kept; another one closed meanwhile goes as before.
        const bool oneKept = std::any_of(m_kept->made.begin(), m_kept->made.end(),
                                         [](const KeptEditor::Made &k) { return k.kept; });
        if (!oneKept && !m->kept && KeptEditor::canBeSetBack(*m)) {
            editor->hide();
            m->kept = true;
            return;
        }
        m_kept->made.erase(m);
        break;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

}  // namespace platform::forms

