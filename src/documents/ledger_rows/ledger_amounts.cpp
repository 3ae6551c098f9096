/*
 * Turns typed or stored amount texts into numbers and back, in a strict and a lenient way. The
 * strict pair refuses a doubtful text with a message, tiukkaRaha adding a decimal limit to what
 * tiukkaLuku accepts. The lenient rsYleisVal takes what it can read, and ennakonSumma uses it to
 * get back the sum that ennakonTeksti wrote.
 */
#include "documents/ledger_rows/ledger_amounts.h"

#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "documents/screen/entry_rounding.h"
#include "documents/screen/product_rows.h"

#include <algorithm>

namespace RsYleiset {

std::optional<double> tiukkaLuku(const QString &teksti, QString *viesti)
{
    QString puhdas = teksti;
    puhdas.remove(u' ');
    QString hylkays = LsLaskunSyotto::lukusolunHylkays(puhdas);
    if (hylkays.isEmpty()) {
        const qsizetype erottimia = puhdas.count(u',') + puhdas.count(u'.');
        const bool numeroita = std::any_of(puhdas.cbegin(), puhdas.cend(), [](QChar c) { return c.isDigit(); });
        // Refuses what a lenient parser would cut short: "1.234,50" has two separators, "5-" a
        // minus after the first place, and a lone "-" no digit.
        if (erottimia > 1 || puhdas.lastIndexOf(u'-') > 0 || !numeroita)
            hylkays = LsLaskunSyotto::kVainNumeroitaViesti;
    }
    if (!hylkays.isEmpty()) {
        if (viesti)
            *viesti = hylkays;
        return std::nullopt;
    }
    return LsGlobaalit::yleisVal(puhdas);
}

std::optional<double> tiukkaRaha(const QString &teksti, QString *viesti)
{
    const std::optional<double> luku = tiukkaLuku(teksti, viesti);
    if (!luku)
        return std::nullopt;
    QString puhdas = teksti;
    puhdas.remove(u' ');
    // At most one separator is left here, so one index is -1 and the larger is the real one. For
    // "12,345" it is 2, which leaves three decimals: refused.
    const qsizetype erotin = std::max(puhdas.indexOf(u','), puhdas.indexOf(u'.'));
    if (erotin >= 0 && puhdas.size() - erotin - 1 > 2) {
        if (viesti)
            *viesti = kEnintaanKaksiDesimaalia;
        return std::nullopt;
    }
    return luku;
}

double rsYleisVal(const QString &teksti)
{
    return VareZevYht2::trap({0, QStringLiteral("RsYleiset"), QStringLiteral("rsYleisVal")}, {}, 0.0, [&] {
        if (teksti.trimmed().isEmpty())
            return 0.0;
        return LsLaskunSyotto::NeljaDes(LsGlobaalit::yleisVal(teksti));
    });
}

QString ennakonTeksti(VareZevYht2::Raha avoinna, bool kasin)
{
    return VareZevYht2::lukuTekstina(avoinna.luku()) + (kasin ? QStringLiteral("  käsin") : QString());
}

VareZevYht2::Raha ennakonSumma(const QString &vapaaTeksti)
{
    return VareZevYht2::Raha::luvusta(rsYleisVal(vapaaTeksti));
}

}  // namespace RsYleiset
