#pragma once
// Commands that stay in the menus although the work behind them is not yet in this version: each
// tells the user so in an information box instead of doing nothing.
#include <QString>

namespace QmvAloitus {

// The box text for a command, given by its caption ("&Korjaa ja tiivistä tietokanta..." gives
// "Toiminto \"Korjaa ja tiivistä tietokanta\" ei ole vielä käytössä tässä versiossa.").
QString eiKaytossaTeksti(const QString &komento);
// Shows the box (information icon, title "Ei vielä käytössä").
void se_EiVielaKaytossa(const QString &komento);

}  // namespace QmvAloitus
