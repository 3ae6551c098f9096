/*
 * Rebuilds the window items of a menu just before it opens. Items made here carry a marker
 * property; the next rebuild deletes the marked ones and leaves the menu's other items in place.
 */
#include "platform/forms/window_list.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace platform::forms {

namespace {

const char *const kListanOsa = "ikkunaluettelonOsa";

QString ikkunanOtsikko(const QMdiSubWindow *sub)
{
    QString otsikko = sub->windowTitle();
    if (otsikko.isEmpty() && sub->widget())
        otsikko = sub->widget()->windowTitle();
    if (otsikko.isEmpty() && sub->widget())
        otsikko = sub->widget()->objectName();
    // Drops Qt's "[*]" modified-mark placeholder and doubles "&", so that a title cannot create an
    // access key.
    return otsikko.replace(QStringLiteral("[*]"), QString()).replace(u'&', QStringLiteral("&&"));
}

void teeLista(QMenu *menu, QMdiArea *area)
{
    // actions() returns a list of its own, so removing items from the menu does not disturb the
    // loop.
    for (QAction *a : menu->actions()) {
        if (a->property(kListanOsa).toBool()) {
            menu->removeAction(a);
            delete a;
        }
    }
    if (!area)
        return;
    const QList<QMdiSubWindow *> ikkunat = area->subWindowList(QMdiArea::CreationOrder);
    if (ikkunat.isEmpty())
        return;
    QAction *erotin = menu->addSeparator();
    erotin->setProperty(kListanOsa, true);
    int n = 0;
    for (QMdiSubWindow *sub : ikkunat) {
        ++n;
        // Only one-digit numbers get an access key: "&9 " but "10 ".
        const QString numero = n < 10 ? QStringLiteral("&%1 ").arg(n) : QStringLiteral("%1 ").arg(n);
        QAction *a = menu->addAction(numero + ikkunanOtsikko(sub));
        a->setObjectName(QStringLiteral("mnuIkkunaluettelo(%1)").arg(n));
        a->setProperty(kListanOsa, true);
        a->setCheckable(true);
        a->setChecked(sub == area->activeSubWindow());
        // The guarded pointer turns null if the window is destroyed while its item still exists.
        QObject::connect(a, &QAction::triggered, area, [area, ikkuna = QPointer<QMdiSubWindow>(sub)] {
            if (!ikkuna)
                return;
            if (ikkuna->isMinimized())
                ikkuna->showNormal();
            area->setActiveSubWindow(ikkuna);
            ikkuna->raise();
        });
    }
}

}  // namespace

void addWindowList(QMenu *menu, std::function<QMdiArea *()> area)
{
    // An empty function counts as having no area, which still clears old items.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, area = std::move(area)] { teeLista(menu, area ? area() : nullptr); });
}

}  // namespace platform::forms
