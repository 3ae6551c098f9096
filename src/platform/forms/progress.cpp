/*
 * Shows the progress of a run that works in the caller's own thread. askel() and bytes() store the
 * figures and call tick(), which creates the window after the delay and later redraws it and
 * handles events at intervals. A stop is first noted in the window and copied by tick() to the
 * run's own flag, which stays set and makes later steps return false. Nothing interrupts the run:
 * it must keep calling the steps and obey their result.
 */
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

// Shared by all runs and read at each tick until the window is made, so a change also affects a
// run that is already going.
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
            // Escape ends here even when the run cannot be stopped, since QDialog's own handling
            // would reject and hide the window while the run goes on.
            return;
        }
        QDialog::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent *e) override
    {
        if (stoppable)
            stopAsked = true;
        // The window stays open until the run's object is destroyed; closing it only asks for a
        // stop.
        e->ignore();
    }
};

}  // namespace

struct Edistyminen::Impl {
    QString title;
    qint64 total = 0;
    qint64 done = 0;
    QString text;
    qint64 bytesDone = -1;  // -1: no bytes line
    qint64 bytesTotal = 0;
    QString stopCaption = QStringLiteral("&Keskeytä");
    QWidget *parent = nullptr;
    bool stoppable = true;
    bool stopped = false;
    qint64 stopAt = -1;
    QElapsedTimer sinceStart, sinceEvents;
    // Guarded because a parent may delete the window first. The plain pointers below are its
    // children and are valid only while it exists.
    QPointer<Ikkuna> window;
    QLabel *textLabel = nullptr;
    QLabel *countLabel = nullptr;
    QLabel *bytesLabel = nullptr;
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
        bytesLabel = new QLabel(window);
        bytesLabel->setObjectName(QStringLiteral("lblTavut"));
        bar = new QProgressBar(window);
        bar->setObjectName(QStringLiteral("pbEdistyminen"));
        bar->setTextVisible(false);
        stopButton = new QPushButton(stopCaption, window);
        stopButton->setObjectName(QStringLiteral("cmdKeskeyta"));
        // The window is the connection's context object, so the connection ends with it and the
        // captured pointer is not used afterwards.
        QObject::connect(stopButton, &QPushButton::clicked, window, [w = window.data()] { w->stopAsked = true; });
        layout->addWidget(textLabel);
        layout->addWidget(countLabel);
        layout->addWidget(bytesLabel);
        layout->addWidget(bar);
        layout->addWidget(stopButton, 0, Qt::AlignRight);
        // Fills the labels and the bar from values stored before the window existed, so that it
        // does not first appear empty.
        refresh();
        window->show();
        sinceEvents.start();
        QCoreApplication::processEvents();
    }

    // "850 kt / 4,3 Mt": whole kilobytes below a megabyte, else megabytes with one decimal.
    static QString amount(qint64 n)
    {
        // Rounded up, so that a single byte shows as 1 kt and not 0: (1 + 1023) / 1024 = 1. 870400
        // bytes give exactly 850 kt.
        if (n < 1024 * 1024)
            return QString::number((n + 1023) / 1024) + QStringLiteral(" kt");
        return QString::number(double(n) / (1024.0 * 1024.0), 'f', 1).replace(u'.', u',') + QStringLiteral(" Mt");
    }
    static QString bytesText(qint64 done, qint64 total)
    {
        // A count that runs past the total is shown as the total; without a known total only the
        // amount done is shown.
        return total > 0 ? amount(qMin(done, total)) + QStringLiteral(" / ") + amount(total) : amount(done);
    }

    // Shows the window once the run has lasted long enough, and lets its events run now and then.
    void tick()
    {
        if (!window) {
            if (sinceStart.elapsed() >= g_showDelayMs)
                show();
        } else if (sinceEvents.elapsed() >= kEventInterval) {
            refresh();
            // Restarted before the events run, so that a step called from an event handler finds
            // the interval fresh and does not at once handle events again.
            sinceEvents.restart();
            QCoreApplication::processEvents();
        }
        // Tested on each tick, also between event rounds, and only while stopping is allowed. The
        // flag is not cleared again.
        if (window && window->stopAsked && stoppable)
            stopped = true;
    }

    void refresh()
    {
        // The setters may be called before the window is shown; their values wait in the fields
        // until show() calls this.
        if (!window)
            return;
        window->stoppable = stoppable;
        stopButton->setVisible(stoppable);
        stopButton->setText(stopCaption);
        textLabel->setText(text);
        bytesLabel->setVisible(bytesDone >= 0);
        if (bytesDone >= 0)
            bytesLabel->setText(bytesText(bytesDone, bytesTotal));
        if (total > 0) {
            countLabel->setText(QString::number(qMin(done, total)) + QStringLiteral(" / ") + QString::number(total));
            // With a total of 4300000000 and 850000000 done, the range is 0 to 1000 and the value
            // 850000000 * 1000 / 4300000000 = 197. The product is computed in 64 bits, and only
            // the small quotient is narrowed to int.
            const bool scaled = total > kBarLimit;
            bar->setRange(0, scaled ? 1000 : int(total));
            bar->setValue(scaled ? int(qMin(done, total) * 1000 / total) : int(qMin(done, total)));
        } else {
            countLabel->clear();
            // An empty range makes QProgressBar show a busy indicator instead of a share.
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
    // Deletes the child widgets too; if a parent has already deleted the window, the pointer is
    // null and nothing happens.
    delete d->window.data();
}

bool Edistyminen::askel(qint64 done, const QString &text)
{
    d->done = done;
    // A null text keeps the previous one, while an empty but non-null text clears the label.
    if (!text.isNull())
        d->text = text;
    // A negative stopAt means no stop was queued. With 3, the steps 0, 1 and 2 pass and step 3
    // returns false; a run that skips from 2 to 5 stops at 5.
    if (d->stoppable && d->stopAt >= 0 && done >= d->stopAt)
        d->stopped = true;
    d->tick();
    return !d->stopped;
}

bool Edistyminen::bytes(qint64 done, qint64 total)
{
    d->bytesDone = done;
    d->bytesTotal = total;
    d->tick();
    return !d->stopped;
}

void Edistyminen::setStopCaption(const QString &caption)
{
    d->stopCaption = caption;
    d->refresh();
}

void Edistyminen::setTotal(qint64 total)
{
    d->total = total;
    d->refresh();
}

void Edistyminen::setStoppable(bool stoppable)
{
    d->stoppable = stoppable;
    // Drops a request that no tick has taken up yet, so that it does not stop the run if stopping
    // is allowed again later. A stop already recorded stays.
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
