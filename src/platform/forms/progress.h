#pragma once
// The progress window of a long run: what is being done, "k / n" with a bar, and "&Keskeytä" while the
// run may be stopped. It is shown only once the run has lasted about a second, so that a short run
// shows nothing; meanwhile the run's own steps keep the windows alive.
//
//   Edistyminen edistyminen(QStringLiteral("Kirjeet"), laskut.size(), parent);
//   for (int i = 0; i < laskut.size(); ++i) {
//       if (!edistyminen.askel(i, laskut[i].nimi))
//           return;                                  // "&Keskeytä": the run leaves nothing half made
//       ...
//   }
//
// Under the forms test hook a test can stop a run at a given step (testhook::queueProgressStop).
#include <QString>
#include <memory>

class QWidget;

namespace platform::forms {

class Edistyminen {
public:
    // total 0 shows a bar that only tells the run is alive.
    Edistyminen(const QString &title, qint64 total, QWidget *parent = nullptr);
    ~Edistyminen();
    Edistyminen(const Edistyminen &) = delete;
    Edistyminen &operator=(const Edistyminen &) = delete;

    // Records that `done` of the total are done and what is being done now; handles the window's events
    // now and then. False once the user has asked to stop ("&Keskeytä", Escape or the close box).
    bool askel(qint64 done, const QString &text = QString());
    void setTotal(qint64 total);
    // A line of bytes under the count ("1,5 / 4,3 Mt"), for a run whose steps are long files; handles
    // the window's events as askel does. False once the user has asked to stop.
    bool bytes(qint64 done, qint64 total);
    // The stop button's caption, "&Keskeytä" unless set.
    void setStopCaption(const QString &caption);
    // A run that can no longer be stopped (a swap already begun) hides the button and ignores Escape.
    void setStoppable(bool stoppable);
    bool stopped() const;

    // The window, once shown (object name frmEdistyminen), else null.
    QWidget *window() const;

    // How long a run lasts before the window shows (ms); tests set 0 to see it at once.
    static void setShowDelay(int ms);
    static int showDelay();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace platform::forms
