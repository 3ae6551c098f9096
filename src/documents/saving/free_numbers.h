#pragma once
// Document numbers when several workstations share one company folder: the save-in-progress
// markers "kesken_laskuntallennus_<n>.tmp" of the company folder and the free-number search. The
// orders and delivery notes keep markers of the same kind under names of their own.
//
// A marker is a reservation: its first line is the number being saved (as shown, "1235" or "58K"),
// its second line the host and process id of the saver. It is created exclusively in the first
// free slot and removed when its owner goes out of scope, on every path. A marker whose process no
// longer runs on this host was left by a crash: the next listing removes it and notes that in the
// error log. The database has the last word (the save checks its number again under its write lock).
#include <QString>
#include <QStringList>

namespace LsLaskunSyotto {

// The name of the invoices' and receipts' markers up to the slot number.
inline const QString kLaskumerkit = QStringLiteral("kesken_laskuntallennus_");

class Tallennusmerkki {
public:
    Tallennusmerkki() = default;
    // Creates the marker holding the number, in the series named by `etuliite`; platform::VbError on failure.
    explicit Tallennusmerkki(const QString &numero, const QString &etuliite = kLaskumerkit);
    ~Tallennusmerkki();
    Tallennusmerkki(const Tallennusmerkki &) = delete;
    Tallennusmerkki &operator=(const Tallennusmerkki &) = delete;

    // Removes the marker now (no error when it is gone).
    void poista();
    QString polku() const { return m_polku; }

private:
    QString m_polku;
};

// The first lines of the markers of the company folder, the marker at `omaPolku` left out. Markers
// left by processes that no longer run on this host are removed on the way.
QStringList tallennusmerkkienNumerot(const QString &omaPolku = QString(), const QString &etuliite = kLaskumerkit);
// Another save holds the same number (exactly) in a marker of an earlier slot than `omaPolku`: two
// saves that chose one number at once see each other's markers, and the later slot yields.
bool aiempiMerkki(const QString &numero, const QString &omaPolku);
// Removes from the company folder what crashes left under marker names: links (never followed),
// and empty markers older than a minute (a save killed between creating and writing its marker).
// The names removed are returned; each removal is noted in the error log.
QStringList siivoaTallennusmerkit();
// The paths of the markers now in the company folder.
QStringList tallennusmerkit(const QString &etuliite = kLaskumerkit);

// The first invoice number at or above the requested one that no stored invoice (by number value,
// receipts left out) and no marker holds; 0 after a reported failure, and, unreported, when the
// request or the answer lies outside the range of document numbers (LsTiedosto::asiakirjanumeronArvo).
qint64 VerkossakinVapaaLaskunnumero(const QString &pyydetty, const QString &omaMerkki = QString());
// The same for receipts (stored numbers and markers ending in "K"), with its "K"; "" after a failure or outside the range.
QString VerkossakinVapaaKuitinnumero(const QString &pyydetty, const QString &omaMerkki = QString());

}  // namespace LsLaskunSyotto
