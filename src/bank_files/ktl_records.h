#pragma once
// The reference-payment file of the banks ("KTL", 90-character records): its records read into
// payments, checked whole before anything is kept, and written (the demo data and the tests write
// their files with the same writer).
//
// Record types: '0' batch header (position 23 '0' = the batch is in markka), '3', '5', '7' payment,
// '9' batch sum. A line may also be empty or "EOF" (any case). Anything else refuses the file.
#include "foundation/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace RsKTL {

// One payment record as the work table KTL keeps it.
struct KTLsuoritus {
    QString tietuetunnus;       // '3', '5' or '7'
    QString tilinumero;         // 14-digit machine form, as in the file
    QDate kirjauspaiva, maksupaiva;
    QString arkistointitunnus;  // as in the file
    QString viitenumero;        // without leading zeros
    QString asiakas;            // payer name, repaired
    QString nimilahde;
    VareZevYht2::Raha summa;    // in the company currency, negative for a correction
    QString oikaisutunnus, valitystapa;
    QString epaonnSyy = QStringLiteral("0");
};

// What reading a whole file gives: the payments to keep and the lines of the failed direct debits;
// or, for a file refused whole, the Finnish message that names the file, the line and the fault.
struct KTLluku {
    QList<KTLsuoritus> suoritukset;
    QStringList epaonnistuneet;  // one line per failed direct debit, without the heading
    QString hylkays;             // empty when the file was read
    bool hylatty() const { return !hylkays.isEmpty(); }
};

// The name repair: UTF-8 Finnish letters read in cp1252 put back, then the 7-bit national forms
// "{" "[" "|" "\" as "ä" "Ä" "ö" "Ö".
QString AnsiMuodossa(const QString &teksti);

// The text of a failure code of a direct debit ("4 = maksaja peruuttanut", "x = tuntematon koodi").
QString epaonnistumisenSyy(const QString &koodi);

// The date of a YYMMDD text: 20YY, or 19YY when 20YY is over a year after `tanaan`'s year; an
// invalid date for anything that is no real date.
QDate ktlPaivays(const QString &yymmdd, const QDate &tanaan);

// Reads the file's bytes (cp1252, or UTF-16 with a byte-order mark). `euroYritys`: the company
// keeps euro (else markka); `nimi` is the file's path for the messages.
KTLluku lueKTL(const QByteArray &tavut, const QString &nimi, bool euroYritys, const QDate &tanaan,
               double euroKerroin);

// --- writing -------------------------------------------------------------------------------
// A batch header of 90 characters; `markka` puts '0' at position 23, else '1'.
QString ktlEratietue(const QDate &luontipaiva, bool markka = false);
// A payment record of 90 characters: the fields cut or padded to their widths, the reference
// zero-filled to 20 and the amount to 10 digits of cents.
struct KTLtietue {
    QChar tietuetunnus = u'3';
    QString tilinumero;  // 14-digit machine form
    QDate kirjauspaiva, maksupaiva;
    QString arkistointitunnus;
    QString viitenumero;
    QString nimi;
    QChar nimilahde = u'A';
    qint64 sentit = 0;
    QChar oikaisutunnus = u'0';
    QChar valitystapa = u'A';
    QChar epaonnSyy = u' ';
};
QString ktlTietue(const KTLtietue &t);
// A batch sum record: the count and the sum in cents of the payments, of the corrections and of
// the failed direct debits.
QString ktlSummatietue(int kpl, qint64 sentit, int oikaisuja = 0, qint64 oikaisusentit = 0,
                       int epaonnistuneita = 0, qint64 epaonnistuneetSentit = 0);
// The sum record of the payment records given (other lines are skipped).
QString ktlSummatietue(const QStringList &tietueet);

// --- sum records ------------------------------------------------------------------------------
// One Finnish line per batch whose sum record ('9') disagrees with the payment records before it
// (since the batch header or the previous sum record): the payments in positions 2-18, the
// corrections in 19-35, the failed direct debits in 36-52. Empty when all agree; a batch without a
// sum record has nothing to disagree with.
QStringList ktlSummaristiriidat(const QStringList &rivit);
// The lines as a file's bytes: cp1252, each line ended by CR LF.
QByteArray ktlTiedostona(const QStringList &rivit);

}  // namespace RsKTL
