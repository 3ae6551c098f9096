#pragma once
// Working-time stamps: a row of the table Aikaleima in the company's "aikleima.oma" for every stay
// in a company, with the worker's name of this workstation ("ttnimi.oma" in the per-user tools
// folder). The database and the row of the last start stamp stay open until the next start stamp.
//
// Stamping never interrupts the user: a failure leaves no stamp, shows nothing and is only
// appended to the error log.
#include <QString>

namespace VareZevYht2 {

// "alkoi" (exactly) adds a row for the company and folder; any other word ("päättyi") sets the
// end time of the row this process started last.
void se_Aikaleima(const QString &yrityksenNimi, const QString &hakemisto, const QString &sana);

// The worker-name question at start: "xx" on the first start of a workstation, else the name is
// asked when "ttkysymi.oma" says so.
void se_AikaleimaKysyTyontekijamaaritys();

// The pause: an end stamp, the pause window, and a start stamp for the same company.
void se_Tauko();

// Full paths of "ttnimi.oma" and "ttkysymi.oma" in the per-user tools folder (created when
// missing); the empty text when the folder cannot be had (already reported).
QString fe_AikaleimaTyontekijanNimitiedosto();
QString fe_AikaleimaTyontekijanKysymistiedosto();

// Closes the time-stamp database of the process and forgets its row (tests, end of the run).
void resetAikaleima();

}  // namespace VareZevYht2
