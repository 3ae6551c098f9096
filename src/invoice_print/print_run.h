#pragma once
// The print run of the screen document: the document through the layout file of its kind, in the
// company's copies and paper bins. The entry window's print command starts it, then asks for the
// acceptance and saves.
//
// A run that a batch lets switch documents (@VAIHTO) stays alive between calls: the layout, the
// print state and the page it stopped on are kept until the next call goes on with them, with the
// document then on the screen. A screen that is a window takes its suspended run with it when it
// is destroyed.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace LsLaskunSyotto {
class Laskuruutu;
}

namespace LsTulosta {

// The kind of the document on the screen (gNykyinenVaihe): its layout, copies and question.
enum class Asiakirjalaji { Lasku, Kuitti, Tilaus, Lahete };
Asiakirjalaji nykyinenAsiakirjalaji();

struct Tulostuspyynto {
    // Print to a PDF under this job name (the application title while the run lives), without
    // the print start's printer choice.
    std::optional<QString> pdf;
    // The document's recompute before a new run prints its first copy (not when a suspended run
    // goes on): the print command gives the document's own.
    std::function<void()> laskeAsiakirja;
    // Print through this own layout instead of the kind's (a bare name is in the company folder):
    // copies of TULOSTEITAKPL (KUITTEJAKPL for a receipt number when set), each its own job,
    // no paper bins, no direct-payment form and no bank barcode; a @VAIHTO does not pause.
    std::optional<QString> omalomake;
    // The save a layout's @KUMUOSTOT asks for when an invoice opened for correction is printed: the
    // caller's own; true when the document was stored. Without one nothing is saved.
    std::function<bool()> tallenna;
};

class Tulostusajo2;

// A run that printed its document to the end. Until it ends (lopeta, or its destruction) it keeps
// the PDF job's name as the application title and the row clone open.
class TulostettuAjo {
public:
    explicit TulostettuAjo(std::unique_ptr<Tulostusajo2> ajo);
    TulostettuAjo(TulostettuAjo &&) noexcept;
    TulostettuAjo &operator=(TulostettuAjo &&) noexcept;
    ~TulostettuAjo();

    Asiakirjalaji laji() const;
    // The run printed in the other currency (gVastarahaTulostus when it started).
    bool vastarahassa() const;
    void lopeta();

private:
    std::unique_ptr<Tulostusajo2> m_ajo;
};

// Prints the document of the screen: a new run, or the run suspended at @VAIHTO going on with this
// document (gKeskenerainenAjo "1234") or finishing its copy ("1235"). The finished run; none when
// nothing was printed to the end: no rows, the print start cancelled, a copy that may not be
// printed, the run suspended again, or nothing suspended to finish. A run in the other currency
// leaves its final sum in gVastarahaLoppusumma. An error ends the job with what it has, gives up
// a suspended run and reaches the caller.
std::optional<TulostettuAjo> TulostaRuudunAsiakirja(LsLaskunSyotto::Laskuruutu &ruutu,
                                                    const Tulostuspyynto &pyynto = {});

struct Lukukerta;

// While one lives, the runs of a batch read the settings, fonts and layout files once for the whole
// batch and find each file by its name once, as each run alone does for itself; its end forgets
// it all, so that an edit made before the next batch or run shows there. The batch holds it around
// its documents: nothing but the program's own writers may change those files meanwhile.
class Eratulostus {
public:
    Eratulostus();
    ~Eratulostus();
    Eratulostus(const Eratulostus &) = delete;
    Eratulostus &operator=(const Eratulostus &) = delete;

private:
    std::unique_ptr<Lukukerta> m_lukukerta;
};

// The job ends with what it has and a suspended run is given up (an error's way out).
void luovuTulostuksesta();

}  // namespace LsTulosta
