#pragma once
// A company folder held against every other workstation while a command works on it as a whole
// (a restore, the euro copy): every workstation in a company holds its time-stamp database
// "aikleima.oma" open, so that file and every database file of the folder are claimed (see
// platform/dao/DatabaseFiles.h). While the claim lasts, no other workstation opens them.
#include "platform/dao/DatabaseFiles.h"

#include <QString>
#include <vector>

namespace yritysvaraus {

class Yritysvaraus {
public:
    // `kansio` the company folder (ending in "/" or not), `nimi` the company's name for the messages.
    // Raises 3045 with a text naming the company when another workstation is in it, or naming the
    // database file that another workstation has open.
    Yritysvaraus(const QString &kansio, const QString &nimi);
    void vapauta();

private:
    std::vector<platform::dao::FileClaim> m_varaukset;
};

// The refusal's text when another workstation is in the company.
QString yritysKaytossa(const QString &nimi);

}  // namespace yritysvaraus
