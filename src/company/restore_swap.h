#pragma once
// A set of files restored into a company folder together, whole or not at all.
//
// The files are first made in the company folder's hidden staging folder (vaihtokansio) and checked
// there. Then a marker listing the set is written (merkinta), each old file is moved into the
// safety folder "vanhat-ennen-palautusta-<time>" of the company folder, the staged one renamed into
// its place, and the marker removed last. Every road into a company calls tarkistaKeskenjaanyt
// before it opens a database or sweeps: what a restore cut short left is finished, or the old files
// are moved back when a staged file is missing, and what was staged goes.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace palautusvaihto {

// "<company>/.varmuuskopion-palautus/" and "<company>/.varmuuskopion-palautus.lista" (`yritys` ends
// in "/").
QString vaihtokansio(const QString &yritys);
QString merkinta(const QString &yritys);

// "vanhat-ennen-palautusta-<yyyyMMdd-HHmmss>" of that moment, with "-2", "-3", ... when the company
// folder has one of that name already.
QString turvakansionNimi(const QString &yritys, const QDateTime &hetki);

// Swaps the files `nimet` of the staging folder (each under the name it takes in the company folder)
// into the company folder, the old ones into the safety folder `turvakansio` (a name in the company
// folder). The caller has claimed the company and the files. On a failure what was moved is moved
// back, the staging folder removed, and the error raised.
void vaihda(const QString &yritys, const QStringList &nimet, const QString &turvakansio);

enum class Jalki {
    Ei,              // nothing was left
    VietiinLoppuun,  // the swap was finished: the company is as the backup was
    Ennallaan,       // the old files were kept or moved back: the company is as it was
};

// Finishes or undoes what a restore cut short left in the company folder, and removes what was
// staged and the marker. Raises the error of a rename that fails (the marker stays for the next try).
Jalki korjaa(const QString &yritys);

// True when a restore has left (or is now making) its staging folder or marker in the company folder.
bool jalkia(const QString &yritys);

// The step of every road into a company before it opens a database: what a restore cut short left is
// finished or undone while no other workstation is in the company, and the user told once. False,
// after a message naming the company, when it cannot be entered now; also when what was left cannot
// be finished or undone (a damaged marker, a rename refused), the message naming the company folder
// and what to put right there.
bool tarkistaKeskenjaanyt(const QString &yritys, const QString &nimi);

// Test seam: called after the marker is written (0) and after each rename of the swap (1, 2, ...).
void asetaVaihtosauma(std::function<void(int kohta)> sauma);

}  // namespace palautusvaihto
