#pragma once
// The company list: one row per company folder of the data root (or of the client-company folder
// chosen in this run), rebuilt every time the list window loads. There is no stored list of
// companies; the list database "yrlu0000.tmp" only serves the window's grid and search.
//
// Order: companies by display name in the Finnish order (case ignored, å ä ö after z), companies of
// the same name by folder; converted companies (a markka-to-euro copy whose "muunnett.oma" has a
// non-empty TILA) after all others.
#include "platform/dao/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QLockFile;

namespace yritysluettelo {

struct Yritys {
    QString nimi;         // NIMIYRLU of "perus.oma", else NIMI; empty without them
    QString hakemisto;    // the company folder, without a trailing "/"
    QString rahayksikko;  // RAHAYKSIKKÖ of "perus.oma"
    bool muunnettu = false;
};

// The folder whose subfolders are listed: the client-company folder when one was chosen in this
// run, else the data root; always ending in "/", letter case as found.
QString listattavaKansio();

// The row of one company folder.
Yritys lueYritys(const QString &hakemisto);
// True when a is listed before b.
bool ennen(const Yritys &a, const Yritys &b);
// The companies of the folders of `kansio` (hidden folders, whose names begin with ".", are not
// listed), in list order.
QList<Yritys> yritykset(const QString &kansio);

// yritykset in steps: made, it begins listing `kansio` and reading its folders on worker threads
// (several when there are many), so that the caller can do other work meanwhile. listaus() waits
// for the listing and hands it to the platform::shell::ListingScope of this thread, if any, for its
// case-ignoring looks in `kansio`; rivit() reads what is left, waits for the rest and gives the
// companies in list order (an error of a read reaches the caller there).
class Yrityslukija {
public:
    explicit Yrityslukija(const QString &kansio);
    ~Yrityslukija();  // waits for the reads begun
    Yrityslukija(const Yrityslukija &) = delete;
    Yrityslukija &operator=(const Yrityslukija &) = delete;

    void listaus();
    QList<Yritys> rivit();

    struct Tila;

private:
    std::shared_ptr<Tila> m_tila;
    bool m_listausAnnettu = false;
};

// The list database of one window: the file, its open database and the lock that keeps other
// running copies of the program from taking the same file while the window shows it.
struct Luettelotietokanta {
    Luettelotietokanta();
    ~Luettelotietokanta();
    Luettelotietokanta(Luettelotietokanta &&) noexcept;
    Luettelotietokanta &operator=(Luettelotietokanta &&) noexcept;

    QString polku;
    platform::dao::Database tietokanta;
    std::unique_ptr<QLockFile> lukko;

    void sulje();
};

// The name of the list database number n: "yrlu0000.tmp", "yrlu0001.tmp", ...
QString luettelonNimi(int numero);
// How many times a failing step is tried again on error 3228.
inline constexpr int kUusintojaVirheessa3228 = 3;

// Creates the list database with the table Yritysluettelo in `kansio` (default: the per-user
// private folder), deleting an old file of the same name. A name that is held by another running
// copy, cannot be deleted or already exists (errors 70, 75 and 3204) moves on to the next number;
// error 3228 repeats the step a few times. Other errors reach the caller.
Luettelotietokanta luoLuettelotietokanta(const QString &kansio = QString());
// Adds the rows in the order given.
void lisaaRivit(platform::dao::Database &tietokanta, const QList<Yritys> &rivit);

// The LIKE pattern that finds the typed text anywhere in a field: Jet's wildcards of the text
// (* ? # [) are escaped, so the text matches as it was typed.
QString sisaltaaKuvio(const QString &teksti);

// The search of the list: the folders (field Hakemisto) of the rows whose name, or name or
// folder, contains the text, ignoring case. The text is bound as a parameter, never part of the SQL.
QStringList osumat(platform::dao::Database &tietokanta, const QString &teksti, bool vainNimella);
// The next matching row after `nykyinen` (rows given by their folders in list order), else the
// first matching row from the top; -1 when no row matches.
int seuraavaOsuma(const QStringList &rivienHakemistot, const QStringList &osumat, int nykyinen);

}  // namespace yritysluettelo
