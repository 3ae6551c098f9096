#pragma once
// The restore of a diskette backup into the open company's folder (gTyoHakemisto), from a folder
// the user chooses (a mounted diskette or stick, or a copy of one).
//
// Only plain files lying directly in the folder are read, by their base names, and only the kinds
// the parts dialog selects; the old compressed files are expanded in the program. The restore is
// whole or not at all (company/restore_swap.h): every chosen file of every medium is first made in
// the company's staging folder and checked there, a file that is (or replaces) a database must be a
// sound database of this program, and only then is the set swapped in, the old files moved into the
// company folder's "vanhat-ennen-palautusta-<yyyymmdd-hhmmss>". Nothing is replaced while another
// workstation is in the company or has one of its databases open.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform::forms {
class Edistyminen;
}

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

// A file of a medium that cannot be restored: its name on the medium, and why.
struct Palauttamaton {
    QString nimi;
    QString syy;
};

// One restore into the company folder `yritys` (ending in "/"). What is staged and not swapped in
// when the object ends is removed.
class Palautus {
public:
    explicit Palautus(const QString &yritys);
    ~Palautus();
    Palautus(const Palautus &) = delete;
    Palautus &operator=(const Palautus &) = delete;

    // Keeps every other workstation out of the company until the end (company/company_claim.h):
    // 3045 naming the company `nimi`, or a database file another workstation has open.
    void varaa(const QString &nimi);
    // Makes the files of one medium in the staging folder and checks them; a file that fails is
    // kept out and remembered. False when the user stopped it in the progress window.
    bool lavasta(const QList<Palautettava> &tiedostot, platform::forms::Edistyminen *edistyminen);
    const QList<Palauttamaton> &palauttamattomat() const;
    int lavastettuja() const;
    // Swaps the staged files in, the old ones into the safety folder named by `hetki`: 3045 naming a
    // file that another workstation or a write of this program holds, and nothing replaced.
    void vaihda(const QDateTime &hetki);

private:
    struct Tila;
    std::unique_ptr<Tila> d;
};

}  // namespace levykevarmuus

namespace QmvAloitus {

// The restore command of the database list: asks, lets the user choose the folder and the parts,
// restores, tells the result and shows the database list again.
void PalautaVarmuuskopio();

}  // namespace QmvAloitus
