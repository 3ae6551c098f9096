#pragma once
// Finnish banking days: weekends, the fixed holidays and the movable ones (Good Friday, Easter
// Monday, Ascension Day, Midsummer Eve), computed for any year.
#include <QDate>
#include <QString>

namespace SEPA {

// Easter Sunday of a year of the Gregorian calendar.
QDate paasiaispaiva(int vuosi);

// Why the date ("d.m.yyyy") is no banking day: "lauantai", "sunnuntai" or the holiday's name
// ("uudenvuodenpäivä", "pitkäperjantai", ...); empty for a banking day and for a text that is no
// date. A holiday on a weekend is named by its weekday.
QString SEPA_PankkipaivattomyydenSyy(const QString &pvm);
// True for a banking day; otherwise asks whether to pay on that day all the same (Yes: true).
bool SEPA_PankkipaivallaJatketaanko(const QString &pvm);

}  // namespace SEPA
