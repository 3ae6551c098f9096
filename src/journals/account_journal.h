#pragma once
// "Laskutuspäiväkirja t&ileittäin...": a period's invoicing as one voucher: the gross sales of the
// product rows summed per bookkeeping account, against one cash-sales row for the receipts and one
// receivables row for the other invoices. The dialog frmLaskutusPvkTileittain asks the settings;
// the product rows of the period are copied into the work table zzTuoterivit of the new voucher
// file (where it stays), scaled to their invoices' totals and summed per account; the accounts are
// named (account_names.h), the file is written whole (voucher_file.h), then the voucher is shown
// (frmRuudullePvk) and printed on request. The voucher number is not advanced.
#include "foundation/money.h"
#include "journals/voucher_file.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class QWidget;

namespace platform::dao {
class Database;
}

namespace LsTulosta {

struct Tileittainasetukset {
    qint64 tositenumero = 0;
    QString tositelaji;
    QString myyntisaamiset;  // R
    QString kateismyynti;    // C
    QDate alku, loppu;
};

// The sum of the scaled gross of one account's rows of one sign; the account Null for rows that
// have none.
struct Tilisumma {
    QVariant tili;
    VareZevYht2::Raha summa;
};

struct Tileittainaineisto {
    QList<Tilisumma> positiiviset;  // rows with gross > 0, by account in account order
    QList<Tilisumma> negatiiviset;  // rows with gross < 0, the sums negative
    std::optional<VareZevYht2::Raha> kateismyynti;  // Loppusumma of the receipts ("…K"); none: no receipts
    std::optional<VareZevYht2::Raha> laskut;        // of the other invoices; none: no invoices
};

struct Tileittaintosite {
    QList<Paivakirja::Tositerivi> rivit;
    // The sides' totals as the finished file shows them (negative amounts turned to the other side).
    VareZevYht2::Raha debet, kredit;
};

// The voucher: credited accounts, debited accounts, the cash-sales row, the receivables row; every
// text column the empty text where the voucher gives it nothing.
Tileittaintosite muodostaTileittaintosite(const Tileittainaineisto &a, const Tileittainasetukset &s);

// In the voucher file being written (`tiedosto`), the work table zzTuoterivit: every column of the
// invoicing database's Tuoterivit (at `laskutus`, attached to the file's connection) for the rows
// dated in the period, ordered by invoice; each invoice's [brutto mk] then scaled to its header's
// Loppusumma and rounded to the cent. Returns the sums per account. Raises on a failure.
Tileittainaineisto teeTuoterivitaulu(platform::dao::Database &tiedosto, const QString &laskutus,
                                     const Tileittainasetukset &s);

// The menu command: dialog, file, screen view and printout. Errors reach the error reporter
// (module "LsTulosta", routine "LaskutuspaivakirjaTileittain").
void LaskutuspaivakirjaTileittain(QWidget *parent = nullptr);

}  // namespace LsTulosta
