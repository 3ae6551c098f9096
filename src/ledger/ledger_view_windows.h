#pragma once
// The builders of the ledger's view windows (frmRsNakyma): each makes its view table (or points at
// Reskontra), loads its window, binds it, writes the totals and shows it; and the edits the windows
// share.
#include <QString>
#include <optional>

class frmRsNakyma;

namespace RsNayta {

// "&Erääntyneet laskut": the overdue view; a due date that is no date says where it is and shows none.
void NaytaEraantyneetLaskut();
// "&Myöhässä maksetut...": the late-paid window closed, the period asked with frmJakso ("Myöhässä
// maksetut jaksolta", the title "Myöhässä maksetut") and the view of that period shown; Peruuta
// shows nothing. The refresh after a change asks the period again.
void NaytaMyohassaMaksetut();
// The late-paid views of a period, of all customers or of one.
void NaytaMyohassaMaksetut(const QString &alku, const QString &loppu);
void NaytaMyMaAsJakso(const QString &asiakasnumero, const QString &alku, const QString &loppu);
// Every ledger row, newest invoice first (the open window is bound again).
void NaytaKaikkiReskontratapahtumat();
// One customer's rows: the number asked (frmKysyAsno) with the main window's current customer proposed.
void NaytaAsKaikki();
void NaytaAsKaikki(const QString &asiakasnumero);
// One invoice's rows.
void NaytaLaskunTapahtumat(const QString &laskuntunniste, const QString &laskunnumero);
// The payments of a period, of one customer or to one account.
void NaytaSuoritukset(const QString &alku, const QString &loppu, const QString &asiakas = QString(),
                      const std::optional<QString> &tili = std::nullopt);
// The open-at-a-date window over a view table [Avoimet-per-pvm] already made in `tiedosto`.
void NaytaAvoimetPerPvm(const QString &tiedosto, const QString &paiva);
// The open invoices as they stood on `paiva` (a date text) built into "rsapdb.tmp" and shown: the
// invoice-date limits and the customer optional (empty texts), `tapa` "uusi" for the new method and
// none for the old; the zero rows dropped while chkPoisNollat of frmKysyAvointenPvm is ticked.
void NaytaAvoimetPerPvm(const QString &paiva, const QString &alkaen, const QString &asti, const QString &asiakas,
                        const std::optional<QString> &tapa);

}  // namespace RsNayta

namespace RsNakymaikkunat {

// "P&oista koko lasku..." of a view window: nothing on an empty id; asks, deletes, refreshes by name.
void poistaKokoLasku(frmRsNakyma *ikkuna, const QString &laskuntunniste, const QString &reskontratunniste,
                     const QString &uudistus);
// frmKaikki's "&Reskontratapahtuma..." under "&Poista": asks, deletes the current row.
void poistaTapahtuma(frmRsNakyma *ikkuna);
// After a change made from frmKaikki: the views refreshed, the row of the id current in the column.
void uudistaJaPalaa(const QString &reskontratunniste, int sarake);
// The highest Reskontratunniste of the ledger (0 when none).
qint64 suurinReskontratunniste();

}  // namespace RsNakymaikkunat

namespace KoRsTulosta {

// "&Luettelo" of a view window: its rows through the list printer by the window's list kind.
void NakymanLuetteloPaperille(frmRsNakyma *ikkuna);

}  // namespace KoRsTulosta
