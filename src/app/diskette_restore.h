#pragma once
// The restore of a diskette backup into the open company's folder (gTyoHakemisto), from a folder
// the user chooses (a mounted diskette or stick, or a copy of one).
//
// Only plain files lying directly in the folder are read, by their base names, and only the kinds
// the parts dialog selects; the old compressed files are expanded in the program. A database must
// be a sound database of this program before it replaces anything, and it replaces the old one only
// under the exclusive lock. Every file about to be replaced is first copied into the company
// folder's "vanhat-ennen-palautusta-<yyyymmdd-hhmmss>"; every file written is read back.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace levykevarmuus {

// The boxes of the parts dialog.
struct Palautusosat {
    bool laskutustietokanta = true;  // ".qa_", ".qas"
    bool asiakaskortisto = true;     // ".wa_", ".wak"
    bool tuotekortisto = true;       // ".wt_", ".wtk"
    bool maaritystiedostot = true;   // ".om_", ".oma"
    bool lomakesovitukset = true;    // ".lo_", ".lom"
};

// One file of the medium that the restore takes.
struct Palautettava {
    QString lahde;        // full path on the medium
    QString nimi;         // the name it gets in the company folder (lower case)
    bool pakattu = false; // a compressed kind, expanded on the way
    bool tietokanta = false;
};

// The files of the folder that the boxes select, by name; never "aikleima.oma".
QList<Palautettava> palautettavat(const QString &kansio, const Palautusosat &osat);

// Restores one file into the company folder `yritys` (ending in "/"); `turvakansio` names the folder
// for the files replaced (made on first need). The empty text when restored, else the reason.
QString palautaTiedosto(const Palautettava &tiedosto, const QString &yritys, const QString &turvakansio);

// The safety folder of a restore begun at that moment.
QString turvakansionNimi(const QDateTime &hetki);

}  // namespace levykevarmuus

namespace QmvAloitus {

// The restore command of the database list: asks, lets the user choose the folder and the parts,
// restores, tells the result and shows the database list again.
void PalautaVarmuuskopio();

}  // namespace QmvAloitus
