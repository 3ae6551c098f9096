#pragma once
// The text-import file of invoices, orders and delivery notes, read without side effects: the bytes
// of a whole file become its documents, or the list of its bad lines. A run changes nothing unless
// the whole file reads clean, so a file damaged midway leaves the database as it was.
//
// One field a line, meaning by position: version line, flag line ("*", "*Y" switches business-id
// lines on), then documents: header (versions 1.2, 1.3), billing and delivery customer blocks (13
// lines, 14 with business ids), 3 reference lines, 6 extra-field lines (1.3, 1.4), rows of 14 lines,
// "*" after the last row (may be missing at the end of the file). Versions 1.5 and 1.6 are UTF-8 and
// read as 1.3 and 1.4; the others Windows-1252. Invoice files may lack the version and flag lines.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Tekstituonti {

enum class Laji { Lasku, Tilaus, Lahete };

// The layout a file is read in; Versioton is the invoice file without version and flag lines.
enum class Versio { Versioton, V11, V12, V13, V14 };

// Every field holds this many characters; a longer line is a bad line.
inline constexpr qsizetype kPisinRivi = 255;
// A larger file is refused unread.
inline constexpr qint64 kSuurinTiedosto = 100LL * 1024 * 1024;
// Lines of a customer block without / with the business-id line.
inline constexpr int kAsiakasrivit = 13;
inline constexpr int kTuoterivinRivit = 14;

struct Asiakaslohko {
    QStringList rivit;  // 13, or 14 with the business-id line; untrimmed

    // Line 6 neither empty nor ".".
    bool numeroAnnettu() const;
    QString numero() const { return rivit.value(5); }
    // A delivery block without number whose name is empty or ".": no delivery customer.
    bool eiAsiakasta() const;
};

struct Tuoterivi {
    QStringList kentat;  // the 14 lines, untrimmed

    // Name line exactly empty and price line reading as 0: filled from the product register.
    bool haettava() const;
};

struct Asiakirja {
    int alkurivi = 0;  // line number (from 1) where the document begins
    // Header values, each only when given: not empty, not ".", and the dates valid.
    std::optional<QString> numero, paivamaara, erapaiva;
    Asiakaslohko laskutus, toimitus;
    QString viitteemme, viitteenne, toimitusehto;  // reference lines 1, 2, 3
    // Extra fields 1-6 (versions 1.3 and 1.4): nullopt leaves the field, "" empties it.
    QList<std::optional<QString>> lisatiedot;
    QList<Tuoterivi> rivit;
};

struct Virherivi {
    int rivi = 0;
    QString vika;
};

struct Tuontitiedosto {
    // Set when the file is not of the command's kind: the message lines (ending "En tuo aineistoa.").
    QString hylatty;
    Versio versio = Versio::Versioton;
    bool yTunnukset = false;
    QList<Asiakirja> asiakirjat;
    QList<Virherivi> virheet;  // every bad line; nothing may be imported when there is one

    bool kelpaa() const { return hylatty.isEmpty() && virheet.isEmpty(); }
};

Tuontitiedosto lueTuontitiedosto(const QByteArray &tavut, Laji laji);

// The message of a file that cannot be imported: its path, the first 20 bad lines by number and
// fault, how many more there were, and "En tuo aineistoa.".
QString virheilmoitus(const QString &polku, const QList<Virherivi> &virheet);

// The title of the run's messages: "LASKUJEN tuonti tekstitiedostosta" and the others.
QString otsikko(Laji laji);

}  // namespace Tekstituonti
