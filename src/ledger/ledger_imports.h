#pragma once
// Old ledgers taken into Reskontra of gReskontranTietokanta: the open-invoices (".res") and
// paid-invoices (".mak") text files of an older DOS ledger, and the binary ledger file (".rek") of
// another DOS program. Every line or record becomes a new row with new ids; nothing already in the
// ledger changes.
//
// The file is foreign: it is read and checked whole before anything is written, and a bad one
// gets a Finnish message naming the file and the line or record (VbError 3751), nothing imported.
// The rows are then written in one booking (BEGIN IMMEDIATE), ids and voucher numbers taken inside
// it: a failure leaves the ledger and "suortosn.oma" as they were.
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>

namespace RsTuonti {

inline constexpr int kVirheellinenTiedosto = 3751;

// One line of a ".res" or ".mak" file, its fields as the row stores them.
struct DosRivi {
    QString asiakasnumero;  // the 4 characters as they stand
    QString laskunnumero;   // the number's plain text: "000123" and "   123" give "123"
    QString laskunPvm, erapaiva;  // the 8 characters as they stand
    double laskutettu = 0;
    QString maksupaiva;  // paid-invoices file only
    double maksettu = 0, kassaAle = 0;
};

// The lines of the file (CR LF or LF; Windows-1252), blank lines left out; a line longer than 200
// characters or holding a NUL refuses the file. A last DOS end-of-file byte 1Ah is no line.
QList<DosRivi> lueDosTiedosto(const QString &polku);
// The free text of the rows imported from the file: "Luettu DOS-tiedostosta " + the path in lower case.
QString dosMerkinta(const QString &polku);
// True when a row of the ledger already carries the file's mark (compared without case).
bool dosJoLuettu(const QString &polku);
// The rows as one booking: open ("1") or paid ("3", each with its own voucher number, consecutive
// in file order, the counter file following the commit). Gives the rows added. Errors reach the
// caller.
int tuoDosRivit(const QList<DosRivi> &rivit, const QString &polku, bool maksetut);

// The records of a ".rek" file: after its 5-byte header, 484-byte records (a lone end-of-file byte
// 1Ah may follow the last); each the 37 column values of the merged row, by the column names of
// rekSarakkeet(). A remainder that is not a whole record refuses the file.
QList<QVariantList> lueRekTiedosto(const QString &polku);
const QStringList &rekSarakkeet();
// The records as one booking: each takes the Laskuntunniste of its invoice number (one given
// earlier in the same merge too) and a new Reskontratunniste. Gives the rows added.
int yhdistaRekTietueet(const QList<QVariantList> &tietueet);

// The menu commands: the file asked, read, checked and imported; a failure is reported. True when
// the rows were added (or the file had none), and the ledger windows are to be rebuilt.
bool YhdistaDOS(bool maksetut);
bool YhdistaPellaroReskontra();

}  // namespace RsTuonti
