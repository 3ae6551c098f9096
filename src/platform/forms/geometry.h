#pragma once
// Positions and sizes of windows and controls in twips (platform/core/twips.h: 15 twips to a pixel).
// A control's position is relative to its container. A window's Left/Top are those of its frame and its
// Width/Height those of its inner area, so that a size read back and set again never drifts by the
// window manager's frame (whose size is unknown before the window is shown).
#include "platform/forms/vbconstants.h"

class QWidget;

namespace platform::forms {

int leftTwips(const QWidget *widget);
int topTwips(const QWidget *widget);
int widthTwips(const QWidget *widget);
int heightTwips(const QWidget *widget);
// The inner area of a container (the old ScaleWidth/ScaleHeight in twips).
int scaleWidthTwips(const QWidget *widget);
int scaleHeightTwips(const QWidget *widget);

void setLeftTwips(QWidget *widget, int left);
void setTopTwips(QWidget *widget, int top);
void setWidthTwips(QWidget *widget, int width);
void setHeightTwips(QWidget *widget, int height);
// The old Move: left and top, and width and height when not negative.
void moveTwips(QWidget *widget, int left, int top, int width = -1, int height = -1);

}  // namespace platform::forms
