#pragma once
// A payment-entry run: "Kirjaa &suoritus..." opens the next-to-book dialog, which takes one invoice
// after another by its number or by a search, and the payment dialog books each. The payments
// saved in the run are listed in [Aiemmin kirjatut], a work file of this program alone in the
// private temporary folder.
#include "foundation/money.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace RsMuokkaa {

// The payment date of the last payment saved in the run; the starting commands clear it.
inline QString gMuistettuMaksupaiva;
// The search contexts of the run (LsLaskunSyotto::gHakukohde): the open-invoices view, and "+" the
// whole ledger.
inline const QString kKirjaaSuoritus = QStringLiteral("kirjaa suoritus");
inline const QString kKirjaaSuoritusPlus = QStringLiteral("kirjaa suoritus+");
bool onSuoritushaku(const QString &hakukohde);

// Starts a run on the invoice number (the current row's of the calling window).
void KirjaaSuorituksia(const QString &laskunnumero);
// Opens the payment dialog on the row of that id; a row that is not an open invoice or credit note
// is refused with a message. After a search the next-to-book dialog comes back when it closes.
void KirjaaSuoritus(const QString &reskontratunniste);
// "&Ennakkosuoritus...": the advance-entry dialog on a new row; true when one was booked.
bool KirjaaEnnakkosuoritus();

// The run list: a new empty one (the open one continues while this program's run is open).
void AiemminKirjatutAloita();
// The list's file: one per running program.
QString aiemminKirjatutPolku();
// A payment saved in the run.
void lisaaAiemminKirjattu(const QString &laskunnumero, const QString &nimi, VareZevYht2::Raha maksettu,
                          const QString &maksupaiva);
// The list's rows as the next-to-book dialog shows them (closed when no run is open).
platform::dao::Recordset aiemminKirjatut();
bool ajoAuki();
// Closes the list and its file; the run ends.
void SuljeHakutulos();
// The run ends: the list closed, the dialogs hidden, the ledger's views rebuilt.
void lopetaAjo();

}  // namespace RsMuokkaa
