/*
 * Builds the lines of a tax-return file in a list owned by the caller and decides from which
 * period or due date a VAT rule applies. Amounts from both field writers pass through
 * veroKenttaRivi, so sign, rounding and cents are formed in one place. The writers append at the
 * end, so the order of calls is the order of lines in the file.
 */
#include "foundation/tax_return_lines.h"

#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/frmKorjauksenSyy.h"
#include "foundation/money.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"

#include <QRadioButton>
#include <cmath>

namespace {

VareZevYht2::Paikka veroKohta(const char *rutiini)
{
    return {0, QStringLiteral("VareZevYht2"), QLatin1String(rutiini), std::nullopt};
}

}  // namespace

namespace VareZevYht2 {

bool OnkoRakPalvKaannAlvKohdekausi(const QString &vuosi, const QString &jakso, const QString &jaksonLaji)
{
    return trap(veroKohta("OnkoRakPalvKaannAlvKohdekausi"), {}, false, [&] {
        const double v = lueLuku(vuosi);
        // The year settles most cases before the period is read; the period and its kind matter
        // for 2011 alone.
        if (v > 2011)
            return true;
        if (v != 2011)
            return false;
        const double j = lueLuku(jakso);
        if (jaksonLaji == QLatin1String("K"))
            return j >= 4;
        if (jaksonLaji == QLatin1String("Q"))
            return j >= 2;
        // For 2011 a kind other than "K", "Q" or "V" gives false.
        return jaksonLaji == QLatin1String("V");
    });
}

bool OnkoRakPalvKaannAlvErapaiva(const QString &erapaiva)
{
    return trap(veroKohta("OnkoRakPalvKaannAlvErapaiva"), {}, false, [&] {
        const QDate pvm = pvmTekstista(erapaiva);
        // An unreadable date is raised as an error to the surrounding trap, whose fallback value
        // is false, instead of being compared as a date.
        if (!pvm.isValid())
            throw platform::VbError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
        return pvm.year() > 2011 || (pvm.year() == 2011 && pvm.month() >= 6);
    });
}

QString veroKenttaRivi(const QString &koodi, double arvo)
{
    // The sign is dropped before rounding, so a negative amount rounds to the same cents as its
    // positive counterpart.
    const Raha maara = Raha::luvusta(std::fabs(arvo));
    const qint64 sentit = maara.sentit();
    // An amount that rounds to zero loses its minus: -0.001 gives ":0,00", not ":-0,00".
    const bool negatiivinen = arvo < 0 && !maara.onNolla();
    // With code "301" and -1234.5 the cents are 123450, split into 1234 and 50, which gives
    // "301:-1234,50". Cents are padded to two digits, so 5 cents is written "05". The separator
    // follows the decimal comma setting.
    return koodi + (negatiivinen ? QStringLiteral(":-") : QStringLiteral(":")) + QString::number(sentit / 100)
        + (fe_DesimaalipilkkuKaytossa() ? u',' : u'.')
        + QStringLiteral("%1").arg(sentit % 100, 2, 10, QLatin1Char('0'));
}

void se_VeroKenttaTiedostoon(QStringList &tiedosto, const QString &koodi, const QVariant &arvo, const QString &laji)
{
    if (onNull(arvo))
        return;
    const double maara = VareZevYhteinen::fe_NumeroArvo(arvo);
    const bool alv = laji == QLatin1String("ALV");
    const bool tas = laji == QLatin1String("TAS");
    // The limit is tested on the unrounded amount, so 0.006 is left out although it would round to
    // one cent. Being before the negative test, it also drops a tiny negative "TAS" amount without
    // a message.
    if ((alv || tas) && std::fabs(maara) < 0.01)
        return;
    if (tas && maara < 0) {
        platform::forms::MsgBox(QStringLiteral("Kenttään ") + koodi + QStringLiteral(" tulisi negatiivinen luku (")
                                + arvonTeksti(arvo)
                                + QStringLiteral("), joten jätän sen tiedon pois. Tarkista, onko aineistosi oikein, "
                                                 "ennen kuin lähetät sitä eteenpäin."));
        return;
    }
    tiedosto.append(veroKenttaRivi(koodi, maara));
}

void se_RahaKenttaTiedostoon(QStringList &tiedosto, const QString &koodi, const QVariant &arvo)
{
    tiedosto.append(veroKenttaRivi(koodi, VareZevYhteinen::fe_NumeroArvo(arvo)));
}

void se_KorjauksenSyyTiedostoon(QStringList &tiedosto)
{
    frmKorjauksenSyy dialogi;
    platform::forms::showModal(dialogi);
    // Set on both outcomes, so a cancellation left from an earlier dialog is cleared when this one
    // is accepted.
    QmvAloitus::gPeruutettu = dialogi.cancelled();
    if (dialogi.cancelled())
        return;
    // The buttons belong to the dialog, which is closed by now but lives until the end of this
    // function, so their state can still be read.
    const std::pair<QRadioButton *, const char *> syyt[] = {
        {dialogi.optLaskuvirhe, "332:1"},
        {dialogi.optVerotarkastus, "333:1"},
        {dialogi.optOikeuskaytannonMuutos, "334:1"},
        {dialogi.optLaintulkintavirhe, "335:1"},
    };
    for (const auto &[valinta, rivi] : syyt) {
        if (valinta->isChecked())
            tiedosto.append(QLatin1String(rivi));
    }
}

}  // namespace VareZevYht2
