// Button texts shown whole: a text wider than its button gets a smaller font until it fits; a text
// that fits, or one that no legible size fits, is measured the same way the checks of the roads do.
#include "platform/forms/whole_texts.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace platform::forms;

TEST(WholeButtonTexts, ATooWideTextShrinksToFitAndAFittingOneKeepsItsFont)
{
    QWidget ikkuna;
    auto *pitka = new QPushButton(QStringLiteral("Keskitä ikkuna A"), &ikkuna);
    auto *lyhyt = new QPushButton(QStringLiteral("&OK"), &ikkuna);
    auto *valinta = new QCheckBox(QStringLiteral("Lisärajaus: eräpäivä on välillä"), &ikkuna);
    QFont alku = pitka->font();
    alku.setPointSizeF(9);
    for (QWidget *w : {static_cast<QWidget *>(pitka), static_cast<QWidget *>(lyhyt), static_cast<QWidget *>(valinta)})
        w->setFont(alku);
    pitka->setGeometry(0, 0, paintedTextWidth(pitka->fontMetrics(), pitka->text()) * 9 / 10, 24);
    lyhyt->setGeometry(0, 30, 80, 24);
    valinta->setGeometry(0, 60, paintedTextWidth(valinta->fontMetrics(), valinta->text()), 20);

    for (QAbstractButton *b : {static_cast<QAbstractButton *>(pitka), static_cast<QAbstractButton *>(lyhyt),
                               static_cast<QAbstractButton *>(valinta)}) {
        SCOPED_TRACE(b->text().toStdString());
        fitButtonText(b);
        EXPECT_LE(paintedTextWidth(b->fontMetrics(), b->text()), buttonTextRoom(b));
    }
    EXPECT_LT(pitka->font().pointSizeF(), 9);
    EXPECT_LT(valinta->font().pointSizeF(), 9);  // the indicator takes its share
    EXPECT_EQ(lyhyt->font().pointSizeF(), 9);
    EXPECT_EQ(paintedTextWidth(lyhyt->fontMetrics(), QStringLiteral("&&A")),
              lyhyt->fontMetrics().horizontalAdvance(QStringLiteral("&A")));
}
