#pragma once
// One dunning run at a time per ledger. "&Karhua" claims the ledger before its selection and frees
// it when its marking ends, is declined or fails, so that two workstations never remind the same
// invoices twice.
//
// The claim is the file ".<database>.karhuajo" beside the invoicing database: a short write of its
// own naming the workstation, the user and the start, which every workstation sees, and a lock on
// the file held for the run's life; the run removes the file as it ends. A live run holds the lock;
// a run that was killed let it go with its process, its file left behind.
//
//   const std::optional<Karhuvaraus> varaus = Karhuvaraus::varaa(tietokanta);  // tells why not
//   if (!varaus)
//       return;
//   ... the selection, the letters, the marking ...
//   // the claim is freed as `varaus` goes
#include <QString>

#include <optional>

namespace Karhue1Kirje {

class Karhuvaraus {
public:
    // The ledger of the invoicing database `tietokanta` claimed for this run. Nothing, after the
    // user was told "Maksumuistutusajo on jo käynnissä (<työasema>, <käyttäjä>, alkanut <pvm klo>).
    // Odota, että se päättyy.", when another run holds it; a claim that a killed run left adds
    // "Jatketaanko silti?" (Ei preselected), and only Kyllä takes it over. A claim that cannot be
    // made at all raises (the folder may not be written).
    static std::optional<Karhuvaraus> varaa(const QString &tietokanta);

    Karhuvaraus(Karhuvaraus &&toinen) noexcept;
    Karhuvaraus &operator=(Karhuvaraus &&) = delete;
    Karhuvaraus(const Karhuvaraus &) = delete;
    ~Karhuvaraus();

    // The claim's file of the database.
    static QString tiedosto(const QString &tietokanta);

private:
    Karhuvaraus(int kuvaaja, const QString &polku) : m_kuvaaja(kuvaaja), m_polku(polku) {}
    // The claim on the file opened, its lock taken or not.
    static std::optional<Karhuvaraus> varaa(Karhuvaraus &&varaus, bool lukittu);

    int m_kuvaaja = -1;  // the claim's file, locked while m_oma
    QString m_polku;
    bool m_oma = false;  // the claim is this run's: its file goes with it
};

}  // namespace Karhue1Kirje
