#include "platform/forms/figures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace platform::forms {

namespace {

bool holdsFigure(Qt::Alignment alignment)
{
    return alignment & Qt::AlignRight;
}

}  // namespace

QString figureShown(const QString &text, const QFont &font, int width)
{
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const qreal mark = qMax<qreal>(1, metrics.horizontalAdvance(QLatin1Char('#')));
    return QString(qMax(1, int(width / mark)), QLatin1Char('#'));
}

// --- grid cells ------------------------------------------------------------------------------------

QString FigureDelegate::shownText(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (!holdsFigure(opt.displayAlignment) || opt.text.isEmpty())
        return opt.text;
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    // The style keeps this margin on both sides of an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return figureShown(opt.text, opt.font, textRect.width() - 2 * margin);
}

void FigureDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (holdsFigure(opt.displayAlignment)) {
        // Whole or marked: never cut by the style's own eliding.
        opt.text = shownText(option, index);
        opt.textElideMode = Qt::ElideNone;
    }
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

bool FigureDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (event && event->type() == QEvent::ToolTip) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (shownText(option, index) != opt.text) {
            QToolTip::showText(event->globalPos(), opt.text, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// --- total panels ----------------------------------------------------------------------------------

FigureLabel::FigureLabel(QWidget *parent) : QLabel(parent) {}

QRect FigureLabel::textRect() const
{
    // Where QLabel lays out its text: inside the margin, and half an "x" in from a frame.
    QRect rect = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int inset = indent();
    if (inset < 0 && frameWidth())
        inset = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (inset > 0) {
        const Qt::Alignment shown = QStyle::visualAlignment(layoutDirection(), alignment());
        if (shown & Qt::AlignLeft)
            rect.setLeft(rect.left() + inset);
        if (shown & Qt::AlignRight)
            rect.setRight(rect.right() - inset);
    }
    return rect;
}

QString FigureLabel::shownText() const
{
    if (!holdsFigure(alignment()))
        return text();
    return figureShown(text(), font(), textRect().width());
}

void FigureLabel::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textRect(), int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

bool FigureLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && shownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

}  // namespace platform::forms
