#pragma once
// The multi-company booking of a reference-payment file, started from the company list while no
// company is open: the file is fetched or chosen, checked whole, optionally grouped by the batch
// headers' service id, cut into one piece per batch header, and each piece is booked into the
// company whose bank account its payments were paid to, by that company's own incoming-payment run.
// What no company's run books is summed up once, before the file's disposal.
//
// The chosen file is never written: the grouped copy and the pieces are per-run files in the private
// work folder (ktl_multi_company.h). The company list's title shows the step label while the run
// works, and comes back on every way out.
#include "bank_files/ktl_multi_company.h"

#include <QList>
#include <QString>

class QWidget;

namespace RsKTL {

// The whole run; `yritysluettelo` is the company list, whose title shows the steps.
void KTLkirjaaMoneenYritykseen(QWidget *yritysluettelo);

// The file named by gKTLtiedosto grouped by the 9 characters at `paikka` of the batch headers into
// ktlUusi(); false after a reported failure.
bool JarjesteleKTLpalvelutunnuksittain(int paikka);

// The sales ledger of the company in gTyoHakemisto on the invoicing database: its currency read, the
// ledger settings confirmed with yesterday's dates, the open invoices shown; false after a failure.
bool MoniKtlKaynnistaReskontra(const QString &tietokanta);
// The incoming-payment run of the open company on one piece, reading only the payments of the
// account; the payments it finds booked already are added to `kirjaamatta`. A stop or a failed
// booking ends this company's run only.
void AjaKTLnkirjausMoneen(const QString &pala, const QString &tili, QList<KTLkirjaamatta> &kirjaamatta);
// The reader with an account filter: other accounts' payment records are not read.
bool MoniPoimiKTLtiedot(const QString &polku, const QString &tili);
// The open company closed back to the company list.
void MoniKtlSuljeYritys();

// The grouping choice of frmMaaritaKTLyrlu ("ktlyrlu.oma" in the data root): true unless the order
// of the file is kept.
bool ryhmitteleKTLtiedosto();

}  // namespace RsKTL
