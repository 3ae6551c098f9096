#pragma once
// Menus every ledger window shares: a named menu of the bar, the phase and company menus, and the
// window-arrangement commands.
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace RsValikot {

// Adds a command to a menu; the window decides how its errors are reported.
using Komento = std::function<QAction *(QMenu *valikko, const char *nimi, const QString &teksti,
                                        std::function<void()> toiminto)>;

// A menu of the bar whose menu and action carry the name.
QMenu *valikko(QMenuBar *rivi, const char *nimi, const QString &teksti);
QMenu *alivalikko(QMenu *valikko, const char *nimi, const QString &teksti);
// A command that reports its own unexpected error under the window's name and "<nimi>_Click" at
// the line `rivi`, and leaves the window as it was.
QAction *komento(QMenu *valikko, const char *nimi, const QString &teksti, QWidget *ikkuna, int rivi,
                 std::function<void()> toiminto);

struct Vaihtovalikot {
    QMenu *tyovaihe = nullptr, *pikakortisto = nullptr, *yritys = nullptr;
};
// "Työ&vaihe" and "&Yritys": the commands that leave the ledger run after the menu's event.
Vaihtovalikot lisaaVaihtovalikot(QMenuBar *rivi, const Komento &komento);

// "&Limittäin", "&Vierekkäin" and "&Järjestä kuvakkeet" of the window's MDI area.
void lisaaJarjestyskomennot(QMenu *ikkunavalikko, QWidget *ikkuna, const Komento &komento);

}  // namespace RsValikot
