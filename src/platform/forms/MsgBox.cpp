/*
 * Builds and runs modal message and input boxes from the old style numbers. One integer carries
 * the button set, icon and default button in separate bits, which small helpers mask out and
 * translate to Qt's values and back. MsgBox works out the answers of the style, then hands a
 * description to the test hook when one is active, or executes a QMessageBox and turns the clicked
 * button back into an answer. InputBox takes the same two paths. The program title, held in one
 * static string, is the only state here and stands in wherever a box is given an empty title.
 */
#include "platform/forms/MsgBox.h"

#include "platform/forms/testhook.h"
#include "platform/printer/printers.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPushButton>

namespace platform::forms {

namespace {

// Pixels a title bar takes besides its text: the window icon and the close button, with margins.
constexpr int kTitleBarRoom = 96;

QString shownTitle(const QString &title)
{
    return title.isEmpty() ? AppTitle() : title;
}

// The box shows plain text; the program's texts end lines with CR LF or LF.
QString shownText(QString text)
{
    // Pairs go first: were the lone CR replaced before them, "a\r\nb" would become two line breaks
    // and show an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Button texts with their access keys, as the Finnish desktop shows them.
QString labelWithAccessKey(int vbAnswer)
{
    // The ampersand marks the access key for Qt; buttonText strips it again, so no label may
    // contain a literal one.
    switch (vbAnswer) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("Peruuta");
    case vbAbort: return QStringLiteral("&Keskeytä");
    case vbRetry: return QStringLiteral("&Yritä uudelleen");
    case vbIgnore: return QStringLiteral("&Ohita");
    case vbYes: return QStringLiteral("&Kyllä");
    case vbNo: return QStringLiteral("&Ei");
    }
    return QString();
}

QMessageBox::StandardButton standardButton(int vbAnswer)
{
    switch (vbAnswer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

int answerOf(QMessageBox::StandardButton button)
{
    // Zero means no known answer, NoButton included; MsgBox then falls back to escapeAnswer.
    switch (button) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return 0;
    }
}

QMessageBox::Icon iconOf(int style)
{
    // The icon is one value within bits 4 to 6, not a set of flags, so it is compared whole.
    // vbYesNo + vbQuestion + vbDefaultButton2 is 4 + 32 + 256 = 292, and 292 & 0x70 leaves 32, the
    // question icon.
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

int defaultButtonIndex(int style)
{
    // Gives a zero-based place from 0 to 3: 292 >> 8 is 1, the second button. The button set may
    // be shorter than that, which the caller has to handle.
    return (style >> 8) & 0x3;
}

QWidget *boxParent()
{
    // Null when no window of the application is active; the box then opens without a parent.
    return QApplication::activeWindow();
}

// Empty until the program sets its title: the printer's title stands for it then.
QString &programTitle()
{
    // Returned by reference, so setAppTitle assigns through the same function that AppTitle reads.
    static QString title;
    return title;
}

}  // namespace

QString AppTitle()
{
    // Asked anew on each call, so a later change of the printer's title shows here until the
    // program sets its own.
    return programTitle().isEmpty() ? ::printer::applicationTitle() : programTitle();
}

void setAppTitle(const QString &title)
{
    programTitle() = title;
    ::printer::setApplicationTitle(title);
}

QList<int> msgBoxAnswers(int style)
{
    // The low three bits choose the set; a value not listed gets the OK button alone, so the list
    // is never empty and callers may take first() unchecked.
    switch (style & 0x7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

QString buttonText(int vbAnswer)
{
    return labelWithAccessKey(vbAnswer).remove(QLatin1Char('&'));
}

std::unique_ptr<QMessageBox> buildMessageBox(const QString &prompt, int style, const QString &title, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(shownTitle(title));
    box->setTextFormat(Qt::PlainText);
    box->setText(shownText(prompt));
    box->setIcon(iconOf(style));
    const QList<int> answers = msgBoxAnswers(style);
    // Each button is added as a standard one and only its text replaced, so that MsgBox can still
    // ask which standard button was clicked.
    for (int answer : answers)
        box->addButton(standardButton(answer))->setText(labelWithAccessKey(answer));
    const int defaultIndex = defaultButtonIndex(style);
    // A default beyond the set falls back to the first button: vbYesNo with vbDefaultButton3 asks
    // for index 2 of two answers and gets Yes.
    box->setDefaultButton(standardButton(answers.value(defaultIndex, answers.first())));
    // A short message under a long title: the box as wide as its title needs, besides the title
    // bar's icon and buttons, so that the title is not cut.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        // A spacer of no height in a new last row, spanning all columns, forces the width through
        // the layout.
        const int titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle()) + kTitleBarRoom;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}

int MsgBox(const QString &prompt, int style, const QString &title)
{
    const QList<int> answers = msgBoxAnswers(style);
    // Under the hook no widget is made. The hook receives the prompt as passed, line ends
    // unconverted, but the title and button texts as a user would see them.
    if (testhook::active()) {
        testhook::Shown box;
        box.kind = testhook::Kind::MsgBox;
        box.text = prompt;
        box.title = shownTitle(title);
        for (int answer : answers)
            box.buttons.append(buttonText(answer));
        box.style = style;
        return testhook::detail::takeMsgBoxAnswer(box, answers);
    }
    const auto box = buildMessageBox(prompt, style, title, boxParent());
    box->exec();
    // Both a missing button and one that answerOf maps to 0 fall through to the escape answer.
    if (auto *clicked = box->clickedButton()) {
        const int answer = answerOf(box->standardButton(clicked));
        if (answer)
            return answer;
    }
    // Closed without a button: the answer of the escape button, as the box would have given.
    return escapeAnswer(style);
}

int escapeAnswer(int style)
{
    // Cancel is looked for before No, so vbYesNoCancel gives vbCancel, vbYesNo gives vbNo and
    // vbAbortRetryIgnore gives its first, vbAbort.
    const QList<int> answers = msgBoxAnswers(style);
    if (answers.contains(vbCancel))
        return vbCancel;
    if (answers.contains(vbNo))
        return vbNo;
    return answers.first();
}

std::unique_ptr<QInputDialog> buildInputBox(const QString &prompt, const QString &title, const QString &defaultText,
                                            QWidget *parent)
{
    auto box = std::make_unique<QInputDialog>(parent);
    box->setInputMode(QInputDialog::TextInput);
    box->setWindowTitle(shownTitle(title));
    box->setLabelText(shownText(prompt));
    box->setTextValue(defaultText);
    // Access key marks are left out here, unlike on message box buttons.
    box->setOkButtonText(buttonText(vbOK));
    box->setCancelButtonText(buttonText(vbCancel));
    // A prompt is the program's text, never markup.
    for (QLabel *label : box->findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    return box;
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    if (testhook::active()) {
        testhook::Shown box;
        box.kind = testhook::Kind::InputBox;
        box.text = prompt;
        box.title = shownTitle(title);
        box.buttons = {buttonText(vbOK), buttonText(vbCancel)};
        box.defaultText = defaultText;
        return testhook::detail::takeInputBoxAnswer(box);
    }
    const auto box = buildInputBox(prompt, title, defaultText, boxParent());
    // An accepted but empty field compares equal to this result, so callers cannot tell it from
    // Cancel by comparing texts.
    if (box->exec() != QDialog::Accepted)
        return QString();
    return box->textValue();
}

}  // namespace platform::forms
