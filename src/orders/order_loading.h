#pragma once
// A stored order or delivery note brought onto the entry screen, in one of three ways: opened for
// editing, as the base of a new document of its kind, or only its rows onto the document on screen.
// The header and the rows are read first; the screen and the document's globals change only when
// both were read, so a document gone meanwhile leaves the screen as it was (reported as 5006).
#include <QString>

namespace VareZevYht2 {
struct Paikka;
}

namespace Tilaus {

enum class Avaustapa {
    Korjattavaksi = 0,  // "A&vaa": as stored, no unsaved changes
    Pohjaksi = 1,       // "Avaa pohjaksi": the next free number, the date on screen, the due date anew
    VainRivit = 2,      // "Pohjaksi vain rivit": the header on screen stays, the rows are replaced
};

// The stored order `tunniste` of the open invoicing database onto the entry screen. `tallennettu`
// goes to gDokumenttiLevylla (the list windows pass false).
void PohjaksiTilaus(const QString &tunniste, bool tallennettu, Avaustapa tapa);

}  // namespace Tilaus

namespace Lahete {

// The same for a stored delivery note (none of its ordered, delivered or back-ordered quantities).
void PohjaksiLahete(const QString &tunniste, bool tallennettu, Tilaus::Avaustapa tapa);
// The first delivery note of another program's hand-off file (a database of the delivery-note
// tables, read as it is): its header and its rows (by Järjestys when numbered) as a new delivery
// note numbered by its id, belonging to no stored document, changed and not saved. A failure (no
// note in the file, not a sound database) is reported from `virhepaikka` and leaves the screen as
// it was; the result tells whether the screen was filled.
bool PohjaksiLaheteTiedostosta(const QString &tiedosto, const VareZevYht2::Paikka &virhepaikka);

}  // namespace Lahete
