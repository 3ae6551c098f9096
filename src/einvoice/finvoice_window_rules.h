#pragma once
// The rules of the Finvoice writer window that need no window: the field lists of its combo boxes,
// the invoice range of the latest invoicing day, the next ten numbers, the output file name, the
// range in a file name, the account test and the command run after writing.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::dao {
class Database;
}

namespace FinvoiceYhteiset {

// The header fields a value may be taken from, in their fixed order: the empty entry first (not
// used), "Laskutuslisänimi" only with `lisanimi`, then "Lisätieto1" … "Laskunnumero". The writer
// reads the position, so the order never changes.
QStringList otsikkokentat(bool lisanimi);
// The row fields: the empty entry, "Tuotenumero", "Tuoteryhmä", "Nimike", "Yksikkö", "kp-tili",
// "Nimikkeen alussa", "Nimikkeen lopussa".
QStringList rivikentat();

struct Laskuvali {
    QString eka;
    QString vika;
    bool operator==(const Laskuvali &) const = default;
};
// Of (Päivämäärä, Laskunnumero) pairs: the latest date (by its date value) and that day's smallest
// and largest number, numbers of digits compared by their value, others after them by their text.
// Receipts (numbers ending in "K") and texts that are no date are left out; none when nothing is left.
std::optional<Laskuvali> viimeisenPaivanVali(const QList<QPair<QString, QString>> &laskut);
// The same over Laskuotsikot of the invoicing database (errors reach the caller).
std::optional<Laskuvali> viimeisenPaivanVali(platform::dao::Database &db);

// "+10": the first number after the old last one and the tenth after it, read leniently.
Laskuvali seuraavatKymmenen(const QString &vika);

// The folder the writer's files go to for viewing: ".finvoice/" in the data root (a hidden folder,
// so that the company list does not take it for a company). The viewer works there in its writer
// mode, and the demo writes its batch there.
QString finvoiceKansio();

// The output name when the box holds none to use on this machine: "finvoice/lasku-**.xml" in the
// home folder.
QString oletusTiedosto();
// The name as the window keeps it: an empty name, or one starting with a drive letter ("c:\…", kept
// from a Windows installation), becomes oletusTiedosto().
QString kaytettavaTiedosto(const QString &nimi);
// True when the name holds both "**" and a "*" standing alone: which one names the files is unclear.
bool tahdetSekaisin(const QString &nimi);
// The name with the range put in place of "**" (every one), or of "*" when there is no "**": the
// trimmed first number, "-", the trimmed last number.
QString valiNimeen(const QString &nimi, const QString &eka, const QString &vika);

// An IBAN box's text refused as a biller account: 14 characters or fewer after the message text
// rule, or wrong check digits.
bool kelvotonLaskuttajanTili(const QString &teksti);

// The command run after writing: an existing executable file, started with the written file as
// its one argument (no shell). Otherwise the message "Komentoa " + name + " ei löydy." and nothing
// is run. True when it was started.
bool suoritaKomento(const QString &komento, const QString &tiedosto);

}  // namespace FinvoiceYhteiset
