#pragma once
// The loop of a batch run on the entry screen: every document of the run is built on the screen,
// which is cleared between documents (frmLasku::UusiLaskuSilmukassa), summed once and saved by the
// entry window's own save in loop mode.
//
// The loop hands out no ids: each loop save takes its Laskuntunniste and Reskontratunniste inside
// its own write transaction, one above the highest in use, whatever "lstunnht.oma" says, so that an
// ordinary save after the loop, or another workstation's save during it, never meets an id the loop
// used. Its number is checked against the live table under the same lock.
namespace Eraajo {

// Loop start on construction, loop end on destruction, so the end runs on every way out of a run.
class Silmukka {
public:
    // gSilmukassa on; gSilmukanMaksuehto the first payment term (Teksti) of the customer register's
    // Maksuehdot, read once for the whole run ("" when there is none).
    Silmukka();
    // gSilmukassa off.
    ~Silmukka();
    Silmukka(const Silmukka &) = delete;
    Silmukka &operator=(const Silmukka &) = delete;
};

}  // namespace Eraajo
