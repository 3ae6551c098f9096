// Windows that fit the screen: a window larger than the available area, or placed past it, is brought
// inside as it shows; a part that scrolls keeps the window's buttons in sight; the main window takes the
// area itself where nothing maximises it.
#include "platform/forms/screen_fit.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace platform::forms;

namespace {

class ScreenFit : public ::testing::Test {
protected:
    void SetUp() override { m_fitter.reset(installWindowFitting(*qApp)); }

    static QRect frameOf(const QWidget &w) { return w.geometry().marginsAdded(frameMargins(&w)); }

private:
    std::unique_ptr<QObject> m_fitter;
};

TEST_F(ScreenFit, AWindowLargerThanTheAreaOrPlacedPastItShowsInside)
{
    const QRect alue = availableArea(nullptr);
    struct Tapaus {
        const char *nimi;
        QRect paikka;
        int pieninKorkeus;
    };
    const Tapaus tapaukset[] = {
        {"larger than the area", QRect(0, 0, alue.width() + 400, alue.height() + 300), 0},
        {"placed past the lower right corner", QRect(alue.right() - 50, alue.bottom() - 40, 300, 200), 0},
        {"placed above and left of the area", QRect(alue.left() - 500, alue.top() - 300, 300, 200), 0},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QDialog ikkuna;
        ikkuna.setGeometry(t.paikka);
        ikkuna.show();
        EXPECT_TRUE(alue.contains(frameOf(ikkuna))) << frameOf(ikkuna).x() << ',' << frameOf(ikkuna).y() << ' '
                                                     << frameOf(ikkuna).width() << '×' << frameOf(ikkuna).height();
    }

    // A window that cannot be smaller keeps its least size, at the area's top.
    QDialog korkea;
    korkea.setMinimumHeight(alue.height() + 100);
    korkea.setGeometry(100, 100, 300, alue.height() + 200);
    korkea.show();
    EXPECT_EQ(korkea.height(), alue.height() + 100);
    EXPECT_EQ(frameOf(korkea).top(), alue.top());

    // A maximised window is the desktop's.
    QWidget suurin;
    suurin.showMaximized();
    EXPECT_TRUE(suurin.isMaximized());
}

TEST_F(ScreenFit, APartThatScrollsKeepsTheButtonsInSight)
{
    const QRect alue = availableArea(nullptr);
    QDialog ikkuna;
    auto *pysty = new QVBoxLayout(&ikkuna);
    auto *osa = new QWidget(&ikkuna);
    osa->setObjectName(QStringLiteral("osa"));
    osa->setMinimumSize(300, alue.height() * 2);
    auto *ok = new QPushButton(QStringLiteral("&OK"), &ikkuna);
    pysty->addWidget(osa);
    pysty->addWidget(ok);
    QScrollArea *vieritys = scrollWhenLarger(osa);
    ASSERT_TRUE(vieritys);
    EXPECT_EQ(vieritys->widget(), osa);
    EXPECT_EQ(ikkuna.findChild<QWidget *>(QStringLiteral("osa")), osa);
    ikkuna.show();
    EXPECT_TRUE(alue.contains(frameOf(ikkuna)));
    EXPECT_TRUE(ikkuna.rect().contains(QRect(ok->mapTo(&ikkuna, QPoint()), ok->size())));
}

TEST_F(ScreenFit, TheMainWindowTakesTheAreaBeforeItAsksToBeMaximised)
{
    const QRect alue = availableArea(nullptr);
    QWidget paa;
    paa.resize(300, 200);
    takeAvailableArea(&paa);
    paa.show();
    EXPECT_EQ(paa.geometry(), alue.marginsRemoved(frameMargins(&paa)));
    QWidget toinen;
    maximizeInArea(&toinen);
    EXPECT_TRUE(toinen.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(toinen.normalGeometry().size(), alue.marginsRemoved(frameMargins(&toinen)).size());
}

}  // namespace
