#pragma once
// The VAT breakdown list on paper: every invoice's lines (customer name, rate, base, VAT, gross),
// a subtotal per invoice when the list has several rates, and the totals per rate below.
#include "documents/stored/stored_vat_breakdown.h"

#include <QDate>
#include <QString>
#include <optional>

namespace ALV {

// The cash basis of the list: payments dated suorAlku…suorLoppu, invoice dates pvmAlku…pvmLoppu
// when both are dates.
struct Kassaperuste {
    QDate suorAlku, suorLoppu;
    QString pvmAlku, pvmLoppu;
};

// Prints the list of the invoices the selection gives (cash basis when `kassa` is given, with one
// set of lines per payment and a payment-date column; else open-at mode when `avoimet` is given,
// else `valinta`, else the invoices dated alku…loppu). "Ei tulostettavaa" when there are none.
void alv_ErittelyLista(const QString &otsikko, const QDate &alku, const QDate &loppu,
                       const std::optional<AlvValinta> &valinta = std::nullopt,
                       const std::optional<AvoimetPerPvm> &avoimet = std::nullopt,
                       const std::optional<Kassaperuste> &kassa = std::nullopt);

}  // namespace ALV
