#pragma once
// A control array: txtKysymys(2) of the original is txtKysymys[2] here, a widget named "txtKysymys(2)".
//
//   // a form built in code
//   txtKysymys.add(2, new QLineEdit(this));              // named "txtKysymys(2)"
//   // a form from a .ui file, whose members are drawn as txtKysymys_0, txtKysymys_1, ...
//   txtKysymys = ControlArray<QLineEdit>::find(this, "txtKysymys");   // renames them "txtKysymys(0)", ...
//   txtKysymys[1]->setText(...);                          // a missing index raises VbError 340
//
// The array does not own its widgets; their parent does.
#include "platform/core/VbError.h"
#include "platform/forms/controls.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

namespace platform::forms {

inline constexpr int ControlArrayElementMissing = 340;

template <class W>
class ControlArray {
public:
    ControlArray() = default;
    explicit ControlArray(QString name) : m_name(std::move(name)) {}

    // The members under form: widgets named "name(i)" and widgets named "name_i", which are renamed.
    static ControlArray find(QWidget *form, const QString &name)
    {
        ControlArray array(name);
        const QRegularExpression drawn(QStringLiteral("^%1_(\\d+)$").arg(QRegularExpression::escape(name)));
        for (W *widget : form->template findChildren<W *>()) {
            QString base;
            int index = -1;
            splitControlName(widget->objectName(), &base, &index);
            if (index < 0) {
                const QRegularExpressionMatch m = drawn.match(widget->objectName());
                if (!m.hasMatch())
                    continue;
                base = name;
                index = m.captured(1).toInt();
            }
            if (base == name)
                array.add(index, widget);
        }
        return array;
    }

    const QString &name() const { return m_name; }

    // Names the widget "name(index)" and makes it the member at index.
    W *add(int index, W *widget)
    {
        widget->setObjectName(arrayMemberName(m_name, index));
        m_members.insert(index, widget);
        return widget;
    }

    W *operator[](int index) const
    {
        const auto it = m_members.constFind(index);
        if (it == m_members.constEnd() || it.value().isNull())
            throw platform::VbError(ControlArrayElementMissing,
                                    QStringLiteral("Ohjausobjektitaulukon elementtiä '%1' ei ole").arg(index));
        return it.value().data();
    }

    bool exists(int index) const { return m_members.contains(index) && !m_members.value(index).isNull(); }
    int count() const { return int(m_members.size()); }
    int lbound() const { return m_members.isEmpty() ? 0 : m_members.firstKey(); }
    int ubound() const { return m_members.isEmpty() ? -1 : m_members.lastKey(); }
    QList<int> indices() const { return m_members.keys(); }

    // The members in index order.
    QList<W *> members() const
    {
        QList<W *> result;
        for (const QPointer<W> &w : m_members) {
            if (w)
                result.append(w.data());
        }
        return result;
    }

private:
    QString m_name;
    QMap<int, QPointer<W>> m_members;
};

}  // namespace platform::forms
