/*
 * Writes the demo company's two Finvoice settings files, "finvlask.oma" and "finvoice.oma", as
 * "name = value" lines in the ANSI code page. The sender address in the first is built from the
 * business id; the second holds the path pattern of the invoice files and the chosen options.
 */
#include "app/demo_finvoice.h"

#include "foundation/error_reporter.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

namespace luoyritys {

// `kansio` and `juuri` must end in "/", since the file names are appended to them directly.
bool luoEsittelyFinvoice(const QString &kansio, const QString &juuri, const QString &ytunnus, const QString &bic)
{
    // Only the digits of the business id are kept: "2345678-0" gives "23456780", and the sender
    // address below becomes "003723456780".
    QString numerot;
    for (const QChar c : ytunnus) {
        if (c.isDigit())
            numerot += c;
    }
    using platform::text::Codec;
    return VareZevYht2::trap({1, QStringLiteral("luoyritys"), QStringLiteral("luoEsittelyFinvoice")}, {}, false, [&] {
        platform::text::writeLines(kansio + QStringLiteral("finvlask.oma"),
                                   {QStringLiteral("txtSenderInfoIdentifier = ESIMERKKI-SI-1"),
                                    QStringLiteral("txtInvoiceSenderAddress = 0037") + numerot,
                                    QStringLiteral("txtInvoiceSenderIntermediatorAddress = ") + bic,
                                    QStringLiteral("txtPaymentInstructionIdentifier = 1"),
                                    QStringLiteral("txtSellerInvoiceTypeText = Palvelulaskut"),
                                    QStringLiteral("txtSellerInvoiceTypeTextSV = "),
                                    QStringLiteral("txtSellerInvoiceTypeTextEN = "),
                                    QStringLiteral("txtSellerInstructionFreeText = "),
                                    QStringLiteral("txtSellerInstructionFreeTextSV = "),
                                    QStringLiteral("txtSellerInstructionFreeTextEN = "),
                                    QStringLiteral("txtCountryCode = FI"), QStringLiteral("txtCountryName = Suomi")},
                                   Codec::Ansi);
        // Written second, so an error here leaves the first file in place although the answer is
        // false.
        platform::text::writeLines(
            kansio + QStringLiteral("finvoice.oma"),
            {QStringLiteral("txtTiedosto = ") + juuri + QStringLiteral(".finvoice/lasku-**.xml"),
             QStringLiteral("optFinvoiceVersio13 = False"), QStringLiteral("optFinvoiceVersio20 = False"),
             QStringLiteral("optFinvoiceVersio30 = True"), QStringLiteral("optEiLaheteta = True"),
             QStringLiteral("optApix = False"), QStringLiteral("optMonipankki = False")},
            Codec::Ansi);
        return true;
    });
}

}  // namespace luoyritys
