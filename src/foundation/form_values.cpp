/*
 * Saves the values of a window's controls as "name = value" lines and loads them back. Saving
 * turns each control into one line and checks it against the ANSI code page, and writes under a
 * file lock once every line has passed. Loading splits the file, looks up each name among the
 * window's controls and sets the match. Setting a control also reports whether a masked box's
 * value stood in clear; the indexes of such lines are gathered and rewritten protected after the
 * load, provided the file still reads the same.
 */
#include "foundation/form_values.h"

#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/screen_messages.h"
#include "foundation/secret_values.h"
#include "foundation/settings_files.h"
#include "foundation/text_fields.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"
#include "platform/text/filelock.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace VareZevYht2 {

namespace {

using platform::forms::Control;
using platform::forms::ControlKind;
using platform::text::Codec;

const QChar kLineBreak = QChar(0xBF);  // "¿"

QString multiLineText(QWidget *widget)
{
    // Both editor classes are tried in turn because they share no base class that gives plain
    // text; a rich editor's formatting is not kept.
    if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        return plain->toPlainText();
    if (auto *rich = qobject_cast<QTextEdit *>(widget))
        return rich->toPlainText();
    return {};
}

void setMultiLineText(QWidget *widget, const QString &text)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        plain->setPlainText(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(widget))
        rich->setPlainText(text);
}

// Every line break of the text as one "¿".
QString withBreakMarks(QString text)
{
    // The pair must go first: "a\r\nb" becomes "a¿b", while replacing the single characters first
    // would give "a¿¿b" and an extra empty line after loading.
    text.replace(QStringLiteral("\r\n"), QString(kLineBreak));
    text.replace(u'\n', kLineBreak);
    text.replace(u'\r', kLineBreak);
    return text;
}

QString valueOf(const Control &c)
{
    switch (c.kind) {
    case ControlKind::TextBox:
        return static_cast<QLineEdit *>(c.widget)->text();
    case ControlKind::MultiLineTextBox:
        return multiLineText(c.widget);
    case ControlKind::CheckBox:
        return QString::number(platform::forms::checkValue(static_cast<QCheckBox *>(c.widget)));
    case ControlKind::OptionButton:
        return static_cast<QRadioButton *>(c.widget)->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    case ControlKind::ComboBox:
        return static_cast<QComboBox *>(c.widget)->currentText();
    case ControlKind::ListBox: {
        const QListWidgetItem *item = static_cast<QListWidget *>(c.widget)->currentItem();
        // A list with nothing chosen has a null current item and is saved as an empty value.
        return item ? item->text() : QString();
    }
    default:
        return {};
    }
}

// The name and value are joined before cleaning, so the result is one line of the file whatever
// the box holds. Multi-line boxes keep their breaks as marks; check boxes, options and lists need
// no cleaning.
QString lineOf(const Control &c)
{
    const QString head = c.settingsName() + kKeyValueSeparator;
    if (c.kind == ControlKind::MultiLineTextBox)
        return withBreakMarks(head + valueOf(c));
    if (c.kind != ControlKind::TextBox)
        return head + valueOf(c);
    const QString cleaned = fe_IlmanRivinvaihtoja(head + valueOf(c));
    if (!c.masked)
        return cleaned;
    markSecretSettingKey(c.settingsName());
    // Only the part after the head is protected, so the name stays readable for the lookup at
    // load. An empty masked box is stored as the bare head, which loading does not count as a
    // value in clear.
    const QString clear = cleaned.size() > head.size() ? cleaned.mid(head.size()) : QString();
    return clear.isEmpty() ? cleaned : head + protectSecret(clear);
}

// An option button may be cleared even when it is the chosen one of its group.
void setOption(QRadioButton *button, bool on)
{
    if (on || !button->isChecked()) {
        button->setChecked(on);
        return;
    }
    // Qt refuses to uncheck the chosen button of an exclusive group, so both kinds of exclusivity,
    // the QButtonGroup's and the button's own among its siblings, are lifted for the change and
    // then restored. Without this, a saved "False" would leave a button chosen by default still
    // chosen.
    QButtonGroup *group = button->group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

// Saving writes "True"; "Tosi" is accepted on loading only. The comparison is case-sensitive.
bool isTrue(const QString &value)
{
    return value == QStringLiteral("True") || value == QStringLiteral("Tosi");
}

// Sets the control from its saved value. True when the value was a masked box's value in clear.
bool setControl(const Control &c, const QString &value)
{
    switch (c.kind) {
    case ControlKind::TextBox: {
        auto *edit = static_cast<QLineEdit *>(c.widget);
        if (!c.masked) {
            edit->setText(value);
            return false;
        }
        markSecretSettingKey(c.settingsName());
        if (!isProtectedSecret(value)) {
            edit->setText(value);
            // An empty value has nothing to protect, so its line does not cause a rewrite.
            return !value.isEmpty();
        }
        // A value sealed with another user's key stays unreadable; the box keeps what it had.
        if (const std::optional<QString> clear = unprotectSecret(value))
            edit->setText(*clear);
        // False also when the value could not be opened, so the sealed line is left in the file as
        // it is.
        return false;
    }
    case ControlKind::MultiLineTextBox: {
        QString text = value;
        text.replace(kLineBreak, u'\n');
        setMultiLineText(c.widget, text);
        return false;
    }
    case ControlKind::CheckBox:
        // Any value other than "1", "True" or "Tosi" clears the box, so a saved 2 (greyed) loads
        // as 0.
        platform::forms::setCheckValue(static_cast<QCheckBox *>(c.widget),
                                       fe_ValintaruutuValittu(value) ? 1 : 0);
        return false;
    case ControlKind::OptionButton:
        setOption(static_cast<QRadioButton *>(c.widget), isTrue(value));
        return false;
    case ControlKind::ComboBox: {
        auto *combo = static_cast<QComboBox *>(c.widget);
        const int at = combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at >= 0) {
            combo->setCurrentIndex(at);
        } else if (combo->isEditable()) {
            // The index goes first: changing it also resets the edit text, which would wipe the
            // value just set. In a combo box that is not editable, a value missing from its list
            // leaves the selection alone.
            combo->setCurrentIndex(-1);
            combo->setEditText(value);
        }
        return false;
    }
    case ControlKind::ListBox: {
        auto *list = static_cast<QListWidget *>(c.widget);
        const QList<QListWidgetItem *> found = list->findItems(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty())
            list->setCurrentItem(found.first());
        return false;
    }
    default:
        return false;
    }
}

// The first control of the collection by its name in the file ("txtNimi", "optTapa(2)").
QHash<QString, Control> controlsByName(QWidget *form)
{
    // When two controls share a name, the first in control order gets the value and the later one
    // is left untouched.
    QHash<QString, Control> byName;
    for (const Control &c : platform::forms::valueControls(form)) {
        const QString name = c.settingsName();
        if (!byName.contains(name))
            byName.insert(name, c);
    }
    return byName;
}

// Rewrites the lines whose masked values were found in clear, every other line byte for byte.
void protectClearLines(const QString &path, QList<QByteArray> lines, const QList<qsizetype> &clearLines)
{
    // Rewritten only if no one changed the file since it was read; else the next read protects it.
    platform::text::FileLock lock(path);
    // The comparison is made with the lock held, as the indexes in clearLines fit only the lines
    // that were loaded.
    if (splitSettingsLines(readFileBytes(path)) != lines)
        return;
    for (const qsizetype i : clearLines) {
        const QString line = platform::text::decode(lines[i], Codec::Ansi);
        const qsizetype eq = line.indexOf(u'=');
        const QString name = line.left(eq - 1);
        lines[i] =
            platform::text::encode(name + kKeyValueSeparator + protectSecret(line.mid(eq + 2)), Codec::Ansi);
    }
    QByteArray bytes;
    // Each line gets CR LF, the last one too, so a file that came with lone LF ends or in UTF-8 is
    // written back in ANSI with CR LF.
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    platform::text::writeFileAtomic(path, bytes);
}

}  // namespace

bool se_TallennaLomakkeenArvot(const QString &path, QWidget *form)
{
    // All lines are built and checked before the file is touched, so one refused character leaves
    // the earlier file whole.
    QStringList lines;
    for (const Control &c : platform::forms::valueControls(form)) {
        const QString line = lineOf(c);
        // Refused rather than stored as "?": the user sees which character and where.
        const qsizetype at = platform::text::firstUnencodable(line, Codec::Ansi);
        if (at >= 0) {
            // A character outside the basic plane, such as an emoji, takes two UTF-16 units; both
            // are cut out so that the message shows the whole character.
            const qsizetype length = at + 1 < line.size() && line.at(at).isHighSurrogate() ? 2 : 1;
            platform::forms::MsgBox(unencodableMessage(line.mid(at, length), path), platform::forms::vbExclamation,
                                    QStringLiteral("Pulma lomakkeen oletustekstien tallennuksessa"));
            if (c.widget->isVisible())
                c.widget->setFocus();
            return false;
        }
        lines.append(line);
    }
    if (!catchToErr([&] {
            // A file that exists in another letter case is locked and replaced under its own
            // spelling, so no second file appears beside it.
            const QString file = foundPath(path);
            platform::text::FileLock lock(file);
            lock.sweepLeftovers();
            platform::text::writeLines(file, lines, Codec::Ansi);
        })) {
        se_NaytaVirhe(QStringLiteral("Pulma lomakkeen oletustekstien tallennuksessa"));
        return false;
    }
    return true;
}

void se_LueLomakkeenArvot(const QString &path, QWidget *form)
{
    const QString file = foundPath(path);
    QList<QByteArray> lines;
    QList<qsizetype> clearLines;
    const bool read = catchToErr([&] {
        lines = splitSettingsLines(readFileBytes(file));
        const QHash<QString, Control> byName = controlsByName(form);
        // Lines are applied in file order, so a repeated name ends with its last value. Controls
        // without a line keep what they have, and lines without "=" or with an unknown name are
        // skipped.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = platform::text::decode(lines[i], Codec::Ansi);
            const qsizetype eq = line.indexOf(u'=');
            if (eq < 0)
                continue;
            // For "txtNimi = Matti" the "=" is at 8, so the name is the first 7 characters and the
            // value starts at 10; a later "=" belongs to the value. The lower bound matters for a
            // line beginning with "=", since left(-1) would return the whole line.
            const auto it = byName.constFind(line.left(qMax<qsizetype>(eq - 1, 0)));
            if (it == byName.constEnd())
                continue;
            if (setControl(*it, line.mid(eq + 2)))
                clearLines.append(i);
        }
    });
    if (!read) {
        const int number = Err().number;
        if (number != platform::err::FileNotFound && number != platform::err::PathNotFound)
            se_NaytaVirhe(QStringLiteral("Pulma lomakkeen oletusarvoja luettaessa") + QString::number(number));
        return;
    }
    // The controls are already filled by now, so a failed rewrite costs only a warning and the
    // loaded values stay.
    if (!clearLines.isEmpty() && !catchToErr([&] { protectClearLines(file, lines, clearLines); }))
        se_NaytaVirhe(QStringLiteral("Pulma lomakkeen oletustekstien tallennuksessa"));
}

// "1" counts for check boxes only; an option button goes through isTrue and is not set by it.
bool fe_ValintaruutuValittu(const QString &value)
{
    return isTrue(value) || value == QStringLiteral("1");
}

}  // namespace VareZevYht2
