#include "app/frame/application_setup.h"

#include "app/frame/work_phases.h"
#include "platform/forms/progress.h"
#include "platform/forms/screen_fit.h"
#include "platform/forms/whole_texts.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLibraryInfo>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

namespace QmvAloitus {

namespace {

bool ikkunaNakyvissa();

int &vaihtojaKesken()
{
    static int vaihdot = 0;
    return vaihdot;
}

// Watches the top-level windows: a dialog without an owner window opens centred on the window the
// user works in, as one with an owner does (Qt would centre it on the screen); and when a second
// after a window went no window shows (a phase that could not start after the list had gone), the
// company list comes back, so that the program never runs without a window.
class Ikkunavahti : public QObject {
public:
    explicit Ikkunavahti(QObject *parent) : QObject(parent)
    {
        m_tarkistus.setSingleShot(true);
        m_tarkistus.setInterval(1000);
        connect(&m_tarkistus, &QTimer::timeout, this, [this] {
            // A switch of work phases or a long run (a backup on the way out of a company) handles
            // the events while no window of its own shows yet: look again once it has ended.
            if (vaihtojaKesken() > 0 || platform::forms::Edistyminen::running())
                m_tarkistus.start();
            else if (!ikkunaNakyvissa())
                naytaYritysluettelo();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        auto *ikkuna = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Hide && ikkuna->isWindow())
            m_tarkistus.start();
        if (event->type() == QEvent::Show) {
            auto *dialogi = qobject_cast<QDialog *>(watched);
            if (dialogi && dialogi->isWindow() && !dialogi->parentWidget() && !dialogi->testAttribute(Qt::WA_Moved)
                && dialogi->windowType() != Qt::SplashScreen) {
                if (const QWidget *isanta = tyoikkuna(dialogi)) {
                    QRect alue = dialogi->frameGeometry();
                    alue.moveCenter(isanta->frameGeometry().center());
                    dialogi->move(alue.topLeft());
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static const QWidget *tyoikkuna(const QWidget *dialogi)
    {
        const QWidget *aktiivinen = QApplication::activeWindow();
        if (aktiivinen && aktiivinen != dialogi && aktiivinen->isVisible())
            return aktiivinen;
        for (const QWidget *w : QApplication::topLevelWidgets()) {
            if (w != dialogi && w->isVisible() && !qobject_cast<const QDialog *>(w) && w->windowType() == Qt::Window)
                return w;
        }
        return nullptr;
    }

    QTimer m_tarkistus;
};

QPointer<Ikkunavahti> &asennettuVahti()
{
    static QPointer<Ikkunavahti> vahti;
    return vahti;
}

bool ikkunaNakyvissa()
{
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            return true;
    }
    return false;
}

QPixmap piirraKuvake(int koko)
{
    QPixmap kuva(koko, koko);
    kuva.fill(Qt::transparent);
    QPainter p(&kuva);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    p.drawRoundedRect(QRectF(0, 0, koko, koko), koko / 6.0, koko / 6.0);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(int(koko * 0.62));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, koko, koko), Qt::AlignCenter, QStringLiteral("V"));
    return kuva;
}

}  // namespace

QIcon ohjelmanKuvake()
{
    static const QIcon kuvake = [] {
        QIcon k;
        for (int koko : {16, 24, 32, 48, 64, 128})
            k.addPixmap(piirraKuvake(koko));
        return k;
    }();
    return kuvake;
}

bool lataaQtnSuomennokset()
{
    static QTranslator *suomennos = nullptr;
    if (suomennos)
        return true;
    auto *kaannos = new QTranslator(QCoreApplication::instance());
    if (!kaannos->load(QStringLiteral("qtbase_fi"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete kaannos;
        return false;
    }
    QCoreApplication::installTranslator(kaannos);
    suomennos = kaannos;
    return true;
}

void alustaSovellus(QApplication &app)
{
    app.setQuitOnLastWindowClosed(false);
    if (!lataaQtnSuomennokset())
        qWarning("Qt:n suomennoksia (qtbase_fi) ei löytynyt: vakioikkunat näkyvät englanniksi.");
    QApplication::setWindowIcon(ohjelmanKuvake());
    // Installed before the watcher, the fitting sees every window after the watcher has placed it.
    static QPointer<QApplication> ikkunatSovitettu;
    if (ikkunatSovitettu != &app) {
        ikkunatSovitettu = &app;
        platform::forms::installWindowFitting(app);
    }
    if (!asennettuVahti()) {
        asennettuVahti() = new Ikkunavahti(&app);
        app.installEventFilter(asennettuVahti());
    }
    static QPointer<QApplication> napitSovitettu;
    if (napitSovitettu == &app)
        return;
    napitSovitettu = &app;
    platform::forms::installButtonTextFitting(app);
}

VaihtoKesken::VaihtoKesken()
{
    ++vaihtojaKesken();
}

VaihtoKesken::~VaihtoKesken()
{
    --vaihtojaKesken();
}

bool ikkunavahtiAsennettu()
{
    return !asennettuVahti().isNull();
}

void poistaIkkunavahti()
{
    delete asennettuVahti().data();
}

}  // namespace QmvAloitus
