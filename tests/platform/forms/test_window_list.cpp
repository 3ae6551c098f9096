// The open windows listed at the end of a window menu: made anew each time the menu opens, the
// active one checked, a chosen one brought back to the front (restored when minimised).
#include "forms_fixture.h"
#include "platform/forms/window_list.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

using WindowListTest = FormsTest;

namespace {

QStringList listatut(QMenu &valikko)
{
    emit valikko.aboutToShow();
    QStringList t;
    for (const QAction *a : valikko.actions())
        if (a->objectName().startsWith(QStringLiteral("mnuIkkunaluettelo(")))
            t << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
    return t;
}

}  // namespace

TEST_F(WindowListTest, ListsTheOpenWindowsAndBringsTheChosenOneBack)
{
    QMdiArea alue;
    alue.resize(800, 600);
    alue.show();
    QMenu valikko;
    valikko.addAction(QStringLiteral("&Limittäin"));
    platform::forms::addWindowList(&valikko, [&] { return &alue; });
    EXPECT_TRUE(listatut(valikko).isEmpty());

    QMdiSubWindow *reskontra = alue.addSubWindow(new QLabel);
    reskontra->setWindowTitle(QStringLiteral("Avoimet laskut"));
    reskontra->show();
    QMdiSubWindow *syotto = alue.addSubWindow(new QLabel);
    syotto->setWindowTitle(QStringLiteral("Laskun syöttö & tarkistus"));
    syotto->show();
    reskontra->showMinimized();
    alue.setActiveSubWindow(syotto);
    EXPECT_EQ(listatut(valikko), QStringList({QStringLiteral("&1 Avoimet laskut"),
                                              QStringLiteral("&2 Laskun syöttö && tarkistus *")}));
    // Opened again: the same list, not a second one.
    EXPECT_EQ(listatut(valikko).size(), 2);
    EXPECT_EQ(valikko.actions().size(), 4);  // the menu's own item, a separator and the two windows

    valikko.findChild<QAction *>(QStringLiteral("mnuIkkunaluettelo(1)"))->trigger();
    EXPECT_EQ(alue.activeSubWindow(), reskontra);
    EXPECT_FALSE(reskontra->isMinimized());
    EXPECT_EQ(listatut(valikko).first(), QStringLiteral("&1 Avoimet laskut *"));
}
