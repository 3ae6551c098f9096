/*
 * Strips the leading VAT code markers from a row's text, so that only the wording after them is
 * left.
 */
#include "einvoice/finvoice_vat_markers.h"

#include "foundation/error_reporter.h"

namespace FinvoiceYhteiset {

QString finv_IlmanVatCodea(const QString &teksti)
{
    return VareZevYht2::trap({0, QStringLiteral("FinvoiceYhteiset"), QStringLiteral("finv_IlmanVatCodea")}, {},
                             QString(), [&] {
                                 static const QString merkki = QStringLiteral("finv.");
                                 QString loput = teksti;
                                 // Each round drops one marker with its blank: "finv.S finv.S
                                 // Kahvi" ends as "Kahvi". A marker further inside the text stays.
                                 while (loput.startsWith(merkki)) {
                                     const qsizetype tyhja = loput.indexOf(u' ');
                                     // Without a blank the marker fills the whole remainder, so no
                                     // wording is left.
                                     if (tyhja < 0)
                                         return QString();
                                     loput = loput.mid(tyhja + 1);
                                 }
                                 return loput;
                             });
}

}  // namespace FinvoiceYhteiset
