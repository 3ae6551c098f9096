#pragma once
// The ReceiverInfo reader: the bank's notices of a folder are cut into single-message parts, each
// message finds the company by its biller sender address and the customer by its number, and the
// customer's e-invoice routing (Koodirivi) and e-invoice / direct-payment choice are written.
// Every handled file is filed under "luetut/<stamp>/" of the folder, a paper record is printed and
// the problems go to the report "~finrepu.tmp" in the private work folder.
#include <QString>

namespace FinvoiceYhteiset {

// The problem report of the last run.
QString finv_ReceiverInfoRaportti();

// Appends one six-line problem entry to the report.
void finv_PulmaReceiverInfo(const QString &tiedosto, const QString &raportti, const QString &pulma,
                            const QString &tilanne);

struct RiAjonTulos {
    int kasiteltyja = 0;  // applied messages
    int pulmia = 0;       // problem entries
    bool tulostusPeruttu = false;
    bool keskeytetty = false;  // stopped at the Koodirivi question
    bool valmis = false;       // the closing lines were written
};

// The run over a chosen folder, from the splitting to the closing message.
RiAjonTulos finv_LueReceiverInfoKansiosta(const QString &kansio);

// The whole reading from the company list: the folder dialog, then the run.
void finv_LueReceiverInfoQK();

}  // namespace FinvoiceYhteiset
