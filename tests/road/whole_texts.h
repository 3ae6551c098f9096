#pragma once
// Texts cut short, found without a screenshot: every shown button whose text, every shown label of
// one line (not wrapped, not rich text) and every shown column caption of a grid or list header,
// wider in its font (QFontMetrics) than the room the widget gives it. Each offender is listed as "window/object: text (needs N px, has M px)".
#include <QStringList>

class QWidget;

QStringList leikatutTekstit(const QWidget *ikkuna);
