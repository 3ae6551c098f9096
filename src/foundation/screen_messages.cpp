/*
 * Counts displays, centres a window and carries failures from a called function to an error box.
 * catchToErr turns an exception into the pending error, and se_NaytaVirhe later shows whatever is
 * pending, so nothing else may replace that error between the two.
 */
#include "foundation/screen_messages.h"

#include "foundation/error_reporter.h"
#include "platform/forms/MsgBox.h"
#include "platform/core/twips.h"
#include "platform/forms/geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace VareZevYht2 {

int fe_LaskeNaytot()
{
    return int(QGuiApplication::screens().size());
}

int fe_NaytojenMaara()
{
    return fe_LaskeNaytot();
}

void se_KeskitaLomake(QWidget *form)
{
    using namespace platform::forms;
    if (!form || fe_LaskeNaytot() != 1)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const int screenWidth = platform::twips::fromPixels(screen->geometry().width());
    const int screenHeight = platform::twips::fromPixels(screen->geometry().height());
    // Both sizes are in twips: a screen 28800 wide and a window 12000 wide give a left edge of
    // 8400.
    moveTwips(form, (screenWidth - widthTwips(form)) / 2, (screenHeight - heightTwips(form)) / 2);
}

void se_NaytaVirhe(const QString &title)
{
    using namespace platform::forms;
    MsgBox(QStringLiteral("Virhe:") + QString::number(Err().number) + u'\n' + Err().description, vbExclamation,
           title);
}

bool catchToErr(const std::function<void()> &body)
{
    try {
        body();
        return true;
    } catch (const platform::VbError &e) {
        setErr(e.number(), e.description());
    } catch (const std::bad_alloc &) {
        setErr(detail::OutOfMemory, QStringLiteral("Out of memory"));
    } catch (const std::exception &e) {
        setErr(detail::InternalError, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

}  // namespace VareZevYht2
