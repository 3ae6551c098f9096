#pragma once
// The progress windows (platform/forms/progress.h) shown while an object of this class lives, each as
// "<title>: <k / n>" as it first showed, with the window shown at once.
#include "platform/forms/progress.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <QWidget>

class ShownProgress : public QObject {
public:
    ShownProgress() : m_delay(platform::forms::Edistyminen::showDelay())
    {
        platform::forms::Edistyminen::setShowDelay(0);
        qApp->installEventFilter(this);
    }
    ~ShownProgress() override
    {
        qApp->removeEventFilter(this);
        platform::forms::Edistyminen::setShowDelay(m_delay);
    }

    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("frmEdistyminen")) {
            auto *w = static_cast<QWidget *>(watched);
            auto *count = w->findChild<QLabel *>(QStringLiteral("lblMaara"));
            shown << w->windowTitle() + QStringLiteral(": ") + (count ? count->text() : QString());
        }
        return false;
    }

private:
    int m_delay;
};
