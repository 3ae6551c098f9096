#pragma once
// The first show of every top-level window of a road, checked as a user on a 1366×768 laptop meets it:
// the desktop's panel keeps the lowest 40 pixels, and each window's frame lies inside the rest
// (1366×728), its buttons outside scrolled parts inside the window. A window the platform maximised
// is checked inside the screen. Each fault is a test failure naming the window.
#include <QObject>
#include <QSet>
#include <QStringList>

class QWidget;

class FirstShows : public QObject {
public:
    FirstShows();
    ~FirstShows() override;

    // The object names of the windows checked so far, in the order they showed.
    const QStringList &checked() const { return m_checked; }
    // What the check found wrong with the window now ("" when nothing).
    static QString faults(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Watches the windows themselves, so that the check sees each window after every application-wide
    // watcher (the program's own placing) has had the event.
    class OnWindow : public QObject {
    public:
        explicit OnWindow(FirstShows *owner) : QObject(owner), m_owner(owner) {}
        bool eventFilter(QObject *watched, QEvent *event) override;

    private:
        FirstShows *m_owner;
    };
    void check(QWidget *window);

    OnWindow *m_onWindow;
    QSet<QObject *> m_watched;
    QSet<QObject *> m_seen;
    QStringList m_checked;
};
