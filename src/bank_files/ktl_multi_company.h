#pragma once
// One reference-payment file booked into many companies: the file's lines, their grouping by the
// batch headers' service id, the cut into one piece per batch header, the company of a piece's
// receiving account, and the summary of what no company's run books. No windows here; the run
// itself is in ktl_multi_run.h.
//
// Characters are counted from 1 as the record layout counts them: a batch header begins with "0"
// and holds its service id at 14-22; a payment record begins with "3", "5" or "7" and holds the
// receiving account (machine form) at 2-15; a line beginning with "9", or with "EOF" in any case,
// ends a batch.
#include "foundation/money.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace RsKTL {

// Where the service id of a batch header starts.
constexpr int kPalvelutunnuksenPaikka = 14;

// The file's lines: UTF-16 by its byte-order mark when the text really is UTF-16, else cp1252; a
// trailing empty line dropped and "ÿþ" removed from the start of every line.
QStringList ktlRivit(const QByteArray &tavut);

bool onEratietue(const QString &rivi);
bool onMaksutietue(const QString &rivi);
bool paattaaEran(const QString &rivi);
// Characters 2-15 of a payment record.
QString tietueenTili(const QString &rivi);
// The signed amount of a payment record (a correction negative), zero for a malformed one.
VareZevYht2::Raha tietueenSumma(const QString &rivi);

// The batches grouped by the 9 characters at `paikka` of their headers: for each service id, in the
// order of its first header, that header, the lines of all its batches up to (not including) the
// line that ends each batch or the next header, and the file's last line. Lines outside a batch are
// left out.
QStringList jarjesteleRivit(const QStringList &rivit, int paikka = kPalvelutunnuksenPaikka);

// One piece per batch header: the header and every line after it up to the next header.
struct KTLpala {
    QStringList rivit;
};
struct KTLpaloina {
    QList<KTLpala> palat;
    QStringList ennenEnsimmaista;  // lines before the first header: they have no piece
};
KTLpaloina paloittele(const QStringList &rivit);

// The account of a piece: characters 2-15 of the last "3" record before the line that ends the
// batch; empty when there is none.
QString palanTili(const KTLpala &pala);
// The piece's payment records of another account than `tili`.
QStringList toisenTilinTietueet(const KTLpala &pala, const QString &tili);
// The file's lines with the payment records of other accounts than `tili` left out.
QStringList tilinRivit(const QStringList &rivit, const QString &tili);

// A company folder of the data root and what the run needs of its perus.oma.
struct KTLyritys {
    QString kansio;  // ends in "/"
    QString nimi;
    QString tietokanta;  // the first "*.qas" of the folder, empty when none
};
// The company whose PANKKI1-4 (machine form) or IBAN1-4 (blanks removed, characters 5-18) is the
// account: the first such folder of the data root in name order. Empty folder when none.
KTLyritys etsiTilinYritys(const QString &juuri, const QString &tili);
// The same test for one folder's values (PANKKI1..4 then IBAN1..4 as read).
bool tiliKuuluu(const QStringList &pankit, const QStringList &ibanit, const QString &tili);

// One line of the summary: what was left unbooked, with the account, the company when known, the
// count of payment records and their sum.
struct KTLkirjaamatta {
    QString syy;
    QString tili;
    QString yritys;
    int kpl = 0;
    VareZevYht2::Raha summa;
};
// The count and sum of the payment records of the lines.
KTLkirjaamatta maksujenSumma(const QStringList &rivit);
// The summary's text: a heading and one line per entry, or a line telling that everything was taken
// to the companies' runs.
QString yhteenvetoteksti(const QList<KTLkirjaamatta> &rivit);

// The per-run files in the private work folder: the grouped file and piece n (from 1).
QString ktlUusi();
QString ktlPala(int n);

}  // namespace RsKTL
