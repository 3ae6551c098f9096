#pragma once
// The incoming-payment run of the sales ledger: a bank's reference-payment file read into the work
// table KTL (ktl_work_database.h), shown, cleared of cancelled corrections, its payments without an
// open invoice set apart, shown ready for booking, and the file kept, deleted or moved at the end.
//
// The steps and their place markers ("1" … "21") are those of AjaKTLnkirjaus; after the ready
// window come the booking proposal (KTLkirjausehdotus), its review (NaytaKTLehdotus) and the
// booking (KirjaaKTL). A failed booking closes the run and keeps its file.
#include <QString>

namespace RsKTL {

// The whole run. No argument: a reference-payment file; any argument ("ISO 20022"): a camt.054
// statement. Errors of the run itself are reported with "paikka = " and the step's marker.
void AjaKTLnkirjaus(const QString &laji = QString());

// The booking proposal, its review and the booking of the work table, with the reports. False when
// the booking failed or was refused (reported; nothing was booked).
struct KTLvalinnat;
bool kirjausehdotusJaKirjaus(const KTLvalinnat &valinnat);

// The file dialog of the run (on the main window's common dialog when it is loaded): gKTLtiedosto
// becomes the chosen path, or empty when cancelled. It starts where the chosen bank's setting
// (gPankinOletushakemisto) points.
void KysyKTLtiedosto();
// The path of the file to read, or an empty text: the payment file read into table KTL of
// gKTLapuDB; false when the file was refused or could not be read (KTL then stays empty).
bool PoimiKTLtiedot(const QString &polku);
// Before anything of a file is read for booking: a file whose sum records disagree with its
// payment records is named batch by batch and booked only when the user answers Kyllä (Ei is
// preselected). True when the sums agree or the user chose to book.
bool KTLsummatKelpaavat(const QStringList &rivit);
// The work table in frmKTLtiedosto right after reading, and ready for booking; gPeruutettu tells
// whether the user stopped.
void NaytaLuettuKTL();
void NaytaKirjausvalmisKTL();
// The proposal in frmKTLehdotus; gPeruutettu tells whether the user stopped.
void NaytaKTLehdotus();
// The first part of the correction step: the payments booked already are taken out of KTL; their
// messages are given. After the rest of the step, IlmoitaKirjatut names them, or refuses the file
// whole (false) when nothing is left to book.
QStringList PoistaKirjatutKTLsta();
// After the proposal: when no payment got a target, tells why for each on screen (from the reasons
// the proposal left) and gives true; the run then skips the empty proposal and the booking.
bool IlmoitaTyhjaEhdotus();
bool IlmoitaKirjatut(const QStringList &viestit);
// Removes failed direct debits and the corrections that cancel a payment, then separates the
// payments that match no open invoice (EriytaLoytymattomat).
void OikaiseKTLtiedot();
void EriytaLoytymattomat();
// True when the reference can match a ledger row: not empty and its check digits right (national
// or RF form).
bool viiteKelpaa(const QString &viite);

// The ledger account of a bank account (14-digit machine form): KP-TILIn of the first of the five
// banks' TILINUMEROn that is the same account, else MAKSUTILI.
QString KPtiliTilinumerosta(const QString &tilinumero);

void TuhoaKTLraportit();
void TuhoaKTLapuDBt();
void TuhoaTiedosto(const QString &polku);
// The failed direct debits' list "ktlepaon.tmp" in the company folder.
QString epaonnistuneidenLista();

}  // namespace RsKTL
