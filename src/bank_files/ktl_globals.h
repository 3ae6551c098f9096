#pragma once
// The state of the incoming-payment run: plain values the run and its windows share.
#include <QString>

namespace RsKTL {

inline QString gKTLtiedosto;            // the payment file of the run; emptied at the start of every run
inline bool gCamtTila = false;          // a camt.054 statement is processed; set by the menu command
inline bool &gCamtKirjaus = gCamtTila;  // the same flag under the name the ledger's services use
inline QString gPankinOletushakemisto;  // the chosen bank's folder, file or folder and file pattern
inline QString gKTLapuDB;               // the run's work database "ktlapudb.tmp"
inline bool gMonipankkiKeskeytys = false;  // the multibank fetch asks the run to end after it

}  // namespace RsKTL
