#include "platform/forms/progress.h"

#include "platform/forms/testhook.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform::forms {

namespace {

int g_showDelayMs = 1000;

// Between shows of progress, the events are handled this often (ms) so that "&Keskeytä" can be pressed.
constexpr int kEventInterval = 50;

// A bar counts in int: a run of bytes is scaled to permille.
constexpr qint64 kBarLimit = 1000000000;

class Ikkuna : public QDialog {
public:
    explicit Ikkuna(QWidget *parent) : QDialog(parent) {}
    bool stoppable = true;
    bool stopAsked = false;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape) {
            if (stoppable)
                stopAsked = true;
            return;
        }
        QDialog::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent *e) override
    {
        if (stoppable)
            stopAsked = true;
        e->ignore();
    }
};

}  // namespace

struct Edistyminen::Impl {
    QString title;
    qint64 total = 0;
    qint64 done = 0;
    QString text;
    QWidget *parent = nullptr;
    bool stoppable = true;
    bool stopped = false;
    qint64 stopAt = -1;
    QElapsedTimer sinceStart, sinceEvents;
    QPointer<Ikkuna> window;
    QLabel *textLabel = nullptr;
    QLabel *countLabel = nullptr;
    QProgressBar *bar = nullptr;
    QPushButton *stopButton = nullptr;

    void show()
    {
        window = new Ikkuna(parent);
        window->setObjectName(QStringLiteral("frmEdistyminen"));
        window->setWindowTitle(title);
        window->setWindowModality(Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(window);
        textLabel = new QLabel(window);
        textLabel->setObjectName(QStringLiteral("lblTeksti"));
        textLabel->setMinimumWidth(360);
        countLabel = new QLabel(window);
        countLabel->setObjectName(QStringLiteral("lblMaara"));
        bar = new QProgressBar(window);
        bar->setObjectName(QStringLiteral("pbEdistyminen"));
        bar->setTextVisible(false);
        stopButton = new QPushButton(QStringLiteral("&Keskeytä"), window);
        stopButton->setObjectName(QStringLiteral("cmdKeskeyta"));
        QObject::connect(stopButton, &QPushButton::clicked, window, [w = window.data()] { w->stopAsked = true; });
        layout->addWidget(textLabel);
        layout->addWidget(countLabel);
        layout->addWidget(bar);
        layout->addWidget(stopButton, 0, Qt::AlignRight);
        refresh();
        window->show();
        sinceEvents.start();
        QCoreApplication::processEvents();
    }

    void refresh()
    {
        if (!window)
            return;
        window->stoppable = stoppable;
        stopButton->setVisible(stoppable);
        textLabel->setText(text);
        if (total > 0) {
            countLabel->setText(QString::number(qMin(done, total)) + QStringLiteral(" / ") + QString::number(total));
            const bool scaled = total > kBarLimit;
            bar->setRange(0, scaled ? 1000 : int(total));
            bar->setValue(scaled ? int(qMin(done, total) * 1000 / total) : int(qMin(done, total)));
        } else {
            countLabel->clear();
            bar->setRange(0, 0);
        }
    }
};

Edistyminen::Edistyminen(const QString &title, qint64 total, QWidget *parent) : d(std::make_unique<Impl>())
{
    d->title = title;
    d->total = total;
    d->parent = parent;
    d->stopAt = testhook::detail::takeProgressStop();
    d->sinceStart.start();
}

Edistyminen::~Edistyminen()
{
    delete d->window.data();
}

bool Edistyminen::askel(qint64 done, const QString &text)
{
    d->done = done;
    if (!text.isNull())
        d->text = text;
    if (d->stoppable && d->stopAt >= 0 && done >= d->stopAt)
        d->stopped = true;
    if (!d->window) {
        if (d->sinceStart.elapsed() >= g_showDelayMs)
            d->show();
    } else if (d->sinceEvents.elapsed() >= kEventInterval) {
        d->refresh();
        d->sinceEvents.restart();
        QCoreApplication::processEvents();
    }
    if (d->window && d->window->stopAsked && d->stoppable)
        d->stopped = true;
    return !d->stopped;
}

void Edistyminen::setTotal(qint64 total)
{
    d->total = total;
    d->refresh();
}

void Edistyminen::setStoppable(bool stoppable)
{
    d->stoppable = stoppable;
    if (d->window && !stoppable)
        d->window->stopAsked = false;
    d->refresh();
}

bool Edistyminen::stopped() const
{
    return d->stopped;
}

QWidget *Edistyminen::window() const
{
    return d->window.data();
}

void Edistyminen::setShowDelay(int ms)
{
    g_showDelayMs = ms;
}

int Edistyminen::showDelay()
{
    return g_showDelayMs;
}

}  // namespace platform::forms
