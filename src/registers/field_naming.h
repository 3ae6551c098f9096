#pragma once
// Naming the free columns of a customer register: the standard names by column position, the
// checks of the new names, and the rebuild. The register file is copied to its ".bak" first (a
// consistent copy), then a new file with the new column names is built beside it, the rows and the
// payment terms copied, and the new file renamed over the old one while no other workstation has it
// open; anything failing on the way leaves the register file as it was.
#include <QHash>
#include <functional>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace KoTiedosto {

inline constexpr int kAsiakassarakkeita = 47;

// The standard name of each of the 47 positions of Asiakkaat.
const QStringList &asiakkaidenVakionimet();
// Positions 18 to 22 and 27 to 45 take a name of the company's own.
bool onNimettava(int sarake);

// One dialog row: the column position and the new name as typed.
struct NimettavaSarake {
    int sarake = -1;
    QString nimi;
};

// The first refused name, in row order: the row, the message and its title ("" for the program's).
struct Nimivirhe {
    int rivi = -1;
    QString viesti;
    QString otsikko;
};
std::optional<Nimivirhe> tarkistaNimet(const QList<NimettavaSarake> &rivit);

// The path with its last three characters replaced ("asiakas.wak" -> "asiakas.bak").
QString vaihdaPaate(const QString &polku, const QString &paate);

// The rebuild as above: the column of each position named by `rivit` (trimmed), the others by their
// standard names; Memo and Double columns keep their types, the rest become Text (255). Raises the
// database layer's error (3045 when another workstation has the register open) with the file as
// it was.
void nimeaKentat(const QString &kortisto, const QString &taulu, const QList<NimettavaSarake> &rivit);

// Tests: runs inside the building of the new register after its rows are copied (a throwing hook
// stands for a failure half-way). Empty: none.
inline std::function<void()> gNimeaminenKesken;

}  // namespace KoTiedosto
