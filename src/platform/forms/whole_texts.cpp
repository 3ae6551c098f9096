/*
 * Compares the painted width of a button's text with the room its style leaves, and lowers the
 * font size where the text is wider. An event filter on the application triggers this each time a
 * button is shown or resized. The font is only made smaller, never larger again. Grid columns are
 * handled apart, by widening them on request.
 */
#include "platform/forms/whole_texts.h"

#include "platform/forms/DataGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace platform::forms {

namespace {

constexpr double kSmallestPointSize = 6.5;

class ButtonTextFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
            if (auto *button = qobject_cast<QAbstractButton *>(watched))
                fitButtonText(button);
        }
        // The event is passed on, so the button still handles its own show or resize.
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int paintedTextWidth(const QFontMetrics &metrics, const QString &text)
{
    QString shown = text;
    // A doubled "&&" paints one "&", so it is parked as a control character while single
    // access-key marks are removed: "&Osta && myy" measures as "Osta & myy".
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(u'&');
    shown.replace(u'\x01', u'&');
    int width = 0;
    for (const QString &line : shown.split(u'\n'))
        width = qMax(width, metrics.horizontalAdvance(line));
    return width;
}

int buttonTextRoom(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QStyle *style = button->style();
    if (qobject_cast<const QCheckBox *>(button))
        return style->subElementRect(QStyle::SE_CheckBoxContents, &option, button).width();
    if (qobject_cast<const QRadioButton *>(button))
        return style->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width();
    if (qobject_cast<const QPushButton *>(button)) {
        int room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        // The icon shares the contents area with the text, so its width and a gap of 4 pixels are
        // taken off.
        if (!button->icon().isNull())
            room -= button->iconSize().width() + 4;
        return room;
    }
    return button->width();
}

void widenColumnsToCaptions(DataGrid &grid)
{
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        if (!grid.isColumnHidden(i) && grid.columnWidth(i) < grid.captionWidth(i))
            grid.setColumnWidth(i, grid.captionWidth(i));
    }
}

void fitButtonText(QAbstractButton *button)
{
    if (button->text().isEmpty() || button->width() <= 0)
        return;
    const int room = buttonTextRoom(button);
    if (paintedTextWidth(button->fontMetrics(), button->text()) <= room)
        return;
    QFont font = button->font();
    if (font.pointSizeF() <= 0)
        return;  // a font sized in pixels is the window's own choice
    // The next size is tested before it is taken: 8 points can go to 7.5, 7 and 6.5, but not to 6.
    // At the smallest size the font is set even if the text is still too wide.
    while (font.pointSizeF() - 0.5 >= kSmallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        if (paintedTextWidth(QFontMetrics(font), button->text()) <= room)
            break;
    }
    button->setFont(font);
}

void installButtonTextFitting(QApplication &app)
{
    // The application owns the filter. Each call adds another one, so call this once.
    app.installEventFilter(new ButtonTextFitter(&app));
}

}  // namespace platform::forms
