#pragma once
// The loop of a batch run on the entry screen: every document of the run is built on the screen,
// which is cleared between documents (frmLasku::UusiLaskuSilmukassa), summed once and saved by the
// entry window's own save in loop mode.
//
// The loop hands out no ids: each loop save takes its Laskuntunniste and Reskontratunniste inside
// its own write transaction, one above the highest in use, whatever "lstunnht.oma" says, so that an
// ordinary save after the loop, or another workstation's save during it, never meets an id the loop
// used. Its number is checked against the live table under the same lock.
//
// While the loop lasts, its documents read the settings files and find each file by its name once,
// as the documents of a print batch do (LsTulosta::Eratulostus); only the number files are read anew
// for every document (frmLasku::UusiLaskuSilmukassa), since other workstations write them meanwhile.
#include "invoice_print/print_run.h"
#include "platform/shell/casepaths.h"

namespace Eraajo {

// Loop start on construction, loop end on destruction, so the end runs on every way out of a run.
class Silmukka {
public:
    // gSilmukassa on; gSilmukanMaksuehto the first payment term (Teksti) of the customer register's
    // Maksuehdot, read once for the whole run ("" when there is none); the row buffer's file kept
    // (LsLaskunSyotto::pidaRiviPuskuri).
    Silmukka();
    // Loop mode off (gSilmukassa, the payment term, the kept row buffer), the run's reads still kept:
    // the closing reset of the run, part of the same user operation, reads the settings files and
    // finds their names through them. The number files, which other workstations write meanwhile,
    // are read anew. The rest ends on destruction.
    void paata();
    // paata, when not done yet; the reads kept for the run forgotten.
    ~Silmukka();
    Silmukka(const Silmukka &) = delete;
    Silmukka &operator=(const Silmukka &) = delete;

private:
    bool m_kaynnissa = true;
    LsTulosta::Eratulostus m_lukukerta;
    // A name missing in its exact spelling (a customer's own product register, a number file not
    // made yet) is looked for in one listing of its folder for the whole run.
    platform::shell::ListingScope m_listaukset;
};

}  // namespace Eraajo
