#pragma once
// "Laskutuspäiväkirja &bruttosummin...": a period's invoicing as one voucher of gross sums, one row
// per VAT rate on the rate's sales account ("lspkbalv.oma") and one receivables row with their
// total. The dialog frmLaskutusPvkKuunBrutto asks the settings; the rows are made in memory from
// the period's VAT breakdown, the file is written whole (voucher_file.h), then the voucher is shown
// (frmRuudullePvk) and printed on request. The voucher number is not advanced.
#include "foundation/money.h"
#include "journals/gross_account_table.h"
#include "journals/voucher_file.h"

#include <QDate>
#include <QList>
#include <QString>

class QWidget;

namespace LsTulosta {

struct Bruttoasetukset {
    qint64 tositenumero = 0;
    QString tositelaji;
    QString myyntisaamiset;  // R
    QDate alku, loppu;
};

// The period's gross sales of one VAT rate, each invoice scaled to its total.
struct Kantasumma {
    double prosentti = 0;
    VareZevYht2::Raha bruttosumma;
};

struct Bruttotosite {
    QList<Paivakirja::Tositerivi> rivit;
    QString pysaytys;  // the accounts missing (tilienPuutteet), when nothing may be written
};

// The per-rate sums of the invoices dated alku…loppu, highest rate first. Raises on a failure.
QList<Kantasumma> kantasummat(const QDate &alku, const QDate &loppu);

// The voucher: a row per rate whose sum is not 0 (credit, or debit for a negative sum), then, when
// there is any rate, the receivables row debiting R with the total (negative until the closing pass
// of the file turns it). No rows when such a rate has no account in `tilit` or R is empty.
Bruttotosite muodostaBruttotosite(const QList<Kantasumma> &summat, const QList<Bruttotili> &tilit,
                                  const Bruttoasetukset &s);

// The menu command: dialog, file, screen view and printout. Errors reach the error reporter
// (module "LsTulosta", routine "LaskutuspaivakirjaKuunBrutto").
void LaskutuspaivakirjaKuunBrutto(QWidget *parent = nullptr);

}  // namespace LsTulosta
