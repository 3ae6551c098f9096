#pragma once
// Button texts and grid captions shown whole. The windows were drawn for a narrower font than the desktop's: a button
// whose text is wider than the room its style gives it gets a smaller font, step by step, until the
// text fits (never below a legible size). Installed once for the application, it fits every button
// when it shows and whenever it is resized.
#include <QString>

class QAbstractButton;
class QApplication;
class QFontMetrics;

namespace platform::forms {

class DataGrid;

// The text's width as painted in that font: its access-key "&" left out, the widest of its lines.
int paintedTextWidth(const QFontMetrics &metrics, const QString &text);
// The width the button's style leaves for its text (beside the indicator of a check or option box).
int buttonTextRoom(const QAbstractButton *button);
// Every shown column of the grid narrower than its caption made as wide as the caption.
void widenColumnsToCaptions(DataGrid &grid);
// Shrinks the button's font until its text fits; a fitting text keeps its font.
void fitButtonText(QAbstractButton *button);
void installButtonTextFitting(QApplication &app);

}  // namespace platform::forms
