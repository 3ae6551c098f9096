#pragma once
// The order base and the delivery-note base: the stored rows of the open invoicing database summed
// per product and joined with the product register, to the screen, the printer, a text file or the
// clipboard; and the rebuild of the products' "Menossa kpl" from the stored orders.
//
// The sums come from one grouped query of a connection that opens the product register read-only
// and attaches the invoicing database read-only: no work table is made in a shared database, so
// that workstations reporting at once never meet. A result on screen keeps its rows (and its
// connection) until the next report closes frmRuudulle.
#include "platform/dao/Recordset.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace Tilaus {

// Which of the twin reports.
enum class Kanta { Tilaukset, Lahetteet };

// The rows a report takes, as the option dialog gives them: the document range and the customer.
struct KannanRajaus {
    enum class Dokumentit { Kaikki, Numerot, Paivat };
    Dokumentit dokumentit = Dokumentit::Kaikki;
    QString alku, loppu;            // the typed bounds of the number or date range
    std::optional<QString> asiakas; // only this customer number
};

inline constexpr const char *kKannanLeveydet = "2;2;6;1.5;0;2;0;0;2;0;0;2";
inline constexpr const char *kKannanMuodot = "v;v;v;.;v;r;0.00;0.00;0.00;o;0.00;0.00";

// The report's query over the row table of the invoicing database at `laskutustietokanta`, read on
// a connection to the product register: twelve columns Koodi … veroll yht, in product-number order.
// The values of the filter go to `arvot`. A bound that is no number or no date raises VbError 13.
QString kannanKysely(Kanta kanta, const KannanRajaus &rajaus, const QString &laskutustietokanta,
                     QVariantList &arvot);

// The report's rows, read at once: the product register at `tuotteet` opened read-only with the
// invoicing database attached read-only. The rows keep their connection while they live.
platform::dao::Recordset kannanRivit(Kanta kanta, const KannanRajaus &rajaus, const QString &laskutustietokanta,
                                     const QString &tuotteet);

// The menu commands: the option dialog, then the report to its destination. Errors go to the
// error reporter (4025, "Tilaus").
void TulostaTilauskanta();
void TulostaLahetekanta();

// Sets the "Menossa kpl" of every product of the register at `tuotteet` to the total quantity of
// its rows in Tilausrivit of `laskutustietokanta` (0 for a product on no order), in one write
// transaction of the register: a failure leaves every count as it was (errors reach the caller).
void rakennaMenossaKpl(const QString &laskutustietokanta, const QString &tuotteet);
// The menu command after its question: "Ei tilauksia." without the order rows; otherwise the
// rebuild over the open invoicing database and the company's product register, the product window
// read again.
void PaivitaMenossaKpl();

}  // namespace Tilaus
