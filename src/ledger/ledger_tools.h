#pragma once
// Tools of the ledger window that change many rows at once: every fully open invoice marked paid
// (taking the ledger into use), missing customer numbers filled from the customer register, and
// the customers' names, addresses and phones copied from the register into the ledger rows.
//
// Each is one write transaction (BEGIN IMMEDIATE): a failure leaves the tables, and the voucher
// counter file, as they were. The customer register is only read.
#include <QString>

namespace platform::dao {
class Database;
}

namespace RsTyokalut {

// The ledger's open rows ("1") marked paid on the booking's write transaction: paid on `paiva` to
// `tili` under the voucher `tositenumero`, the whole open amount as the payment, nothing left open,
// no cash discount or interest. Other states are left. Gives the number of rows marked.
int merkitseAvoimetMaksetuiksi(platform::dao::Database &db, const QString &paiva, const QString &tili,
                               const QString &tositenumero);
// The same as one booking of gReskontranTietokanta, the voucher settled from the proposal under
// the lock and written to "suortosn.oma" after the commit. With no open row nothing is written,
// the file neither. Errors reach the caller.
int kirjaaAvoimetMaksetuiksi(const QString &paiva, const QString &tili, const QString &tositeEhdotus);

// Missing customer numbers (Null, empty or blanks) of the invoicing database `lasku` from the
// register `kortisto`: Reskontra and Laskuotsikot rows by the first customer whose name, extra
// name, address and place equal theirs (a Null of the row counts as empty, a Null of the register
// equals nothing); Tuoterivit and, when there is one, the old [ALV-erittely] by the first header of
// their Laskuntunniste. Numbers already there stay. Call on `lasku`'s write transaction.
void taydennaAsiakasnumerot(platform::dao::Database &lasku, platform::dao::Database &kortisto);
// Every Reskontra row of `lasku`, whatever its state, takes the name, extra name, address, place
// and phone of the first register customer whose Numero equals its Asiakasnumero (Null as empty).
// Rows of a number the register lacks are left. Call on `lasku`'s write transaction.
void paivitaOsoitteet(platform::dao::Database &lasku, platform::dao::Database &kortisto);

// The two as one write transaction on gLaskutustietokanta, the company's customer register opened
// read-only. Errors reach the caller.
void taydennaAsiakasnumerot();
void paivitaOsoitteet();

// The menu commands with their questions. The mark-paid command asks twice and reports a failure
// itself; the caller rebuilds the ledger windows after it in every case.
void mnuMerkitseMaksetuiksi_Click();
void mnuTaydennaAsiakasnumerot_Click();
void mnuPaivitaOsoitteet_Click();
// The VAT breakdown of the payments of a period: the period asked with frmJaksoSuor, then the
// cash-basis VAT list of the payments dated in it.
void mnuALVerittelySuorituksistaJaksolta_Click();

}  // namespace RsTyokalut
