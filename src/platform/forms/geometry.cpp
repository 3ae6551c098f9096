/*
 * Converts between twips and the pixels that QWidget works in, so that callers can place and size
 * windows and controls in twips. Nothing is stored here: a read takes the widget's present
 * geometry, and a setter for one value passes the widget's other coordinate or dimension back
 * unchanged to move or resize.
 */
#include "platform/forms/geometry.h"

#include "platform/core/twips.h"

#include <QWidget>

namespace platform::forms {

using platform::twips::fromPixels;
using platform::twips::toPixels;

int leftTwips(const QWidget *widget)
{
    return fromPixels(widget->pos().x());
}

int topTwips(const QWidget *widget)
{
    return fromPixels(widget->pos().y());
}

int widthTwips(const QWidget *widget)
{
    return fromPixels(widget->width());
}

int heightTwips(const QWidget *widget)
{
    return fromPixels(widget->height());
}

int scaleWidthTwips(const QWidget *widget)
{
    return fromPixels(widget->contentsRect().width());
}

int scaleHeightTwips(const QWidget *widget)
{
    return fromPixels(widget->contentsRect().height());
}

void setLeftTwips(QWidget *widget, int left)
{
    widget->move(toPixels(left), widget->pos().y());
}

void setTopTwips(QWidget *widget, int top)
{
    widget->move(widget->pos().x(), toPixels(top));
}

void setWidthTwips(QWidget *widget, int width)
{
    widget->resize(qMax(0, toPixels(width)), widget->height());
}

void setHeightTwips(QWidget *widget, int height)
{
    widget->resize(widget->width(), qMax(0, toPixels(height)));
}

void moveTwips(QWidget *widget, int left, int top, int width, int height)
{
    widget->move(toPixels(left), toPixels(top));
    // Each size is tested alone, so one can change while the other stays: width 1500 with height
    // -1 gives 100 pixels wide at the present height.
    if (width >= 0 || height >= 0)
        widget->resize(width >= 0 ? toPixels(width) : widget->width(), height >= 0 ? toPixels(height) : widget->height());
}

}  // namespace platform::forms
