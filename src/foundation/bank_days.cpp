/*
 * Decides whether a date is a Finnish banking day and, when it is not, asks the user whether to
 * pay then anyway. Weekends are answered first; the other weekdays are compared with a table of
 * fixed holidays and then with days counted from Easter Sunday or 19 June. An empty reason stands
 * for a banking day, and the yes/no question builds on that same reason.
 */
#include "foundation/bank_days.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "platform/forms/MsgBox.h"

namespace {

VareZevYht2::Paikka pankkipaivanPaikka(const char *rutiini)
{
    return {0, QStringLiteral("SEPA.bas"), QString::fromLatin1(rutiini), std::nullopt};
}

// Midsummer Eve: the Friday from 19 to 25 June.
QDate juhannusaatto(int vuosi)
{
    // Steps 0 to 6 days forward to a Friday. In 2024 the 19th is a Wednesday (3), so (5 - 3 + 7) %
    // 7 = 2 gives 21 June; the + 7 keeps the value from going negative on a Saturday or Sunday.
    const QDate alku(vuosi, 6, 19);
    return alku.addDays((Qt::Friday - alku.dayOfWeek() + 7) % 7);
}

QString pyhapaivanNimi(const QDate &pvm)
{
    struct KiinteaPyha {
        int kuukausi;
        int paiva;
        const char16_t *nimi;
    };
    static const KiinteaPyha kKiinteat[] = {
        {1, 1, u"uudenvuodenpäivä"}, {5, 1, u"vappu"},          {12, 24, u"jouluaatto"},
        {12, 25, u"joulupäivä"},     {12, 26, u"tapaninpäivä"}, {1, 6, u"loppiainen"},
        {12, 6, u"itsenäisyyspäivä"},
    };
    for (const KiinteaPyha &p : kKiinteat)
        if (pvm.month() == p.kuukausi && pvm.day() == p.paiva)
            return QString::fromUtf16(p.nimi);

    // Fixed holidays have been tried by now and win when two coincide: in 2008 Ascension Day was 1
    // May and is named "vappu".
    const QDate paasiainen = SEPA::paasiaispaiva(pvm.year());
    if (pvm == paasiainen.addDays(-2))
        return QStringLiteral("pitkäperjantai");
    if (pvm == paasiainen.addDays(1))
        return QStringLiteral("toinen pääsiäispäivä");
    if (pvm == paasiainen.addDays(39))
        return QStringLiteral("helatorstai");
    if (pvm == juhannusaatto(pvm.year()))
        return QStringLiteral("juhannusaatto");
    return {};
}

}  // namespace

namespace SEPA {

QDate paasiaispaiva(int vuosi)
{
    // The anonymous Gregorian algorithm (Meeus/Jones/Butcher).
    const int a = vuosi % 19;
    const int b = vuosi / 100;
    const int c = vuosi % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2024 h = 4, l = 5 and m = 0, so the sum is 123: 123 / 31 = 3 and 123 % 31 + 1 = 31,
    // which is 31 March.
    const int kuukausi = (h + l - 7 * m + 114) / 31;
    const int paiva = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(vuosi, kuukausi, paiva);
}

QString SEPA_PankkipaivattomyydenSyy(const QString &pvm)
{
    return VareZevYht2::trap(pankkipaivanPaikka("SEPA_PankkipaivattomyydenSyy"), {}, QString(), [&]() -> QString {
        const QDate paiva = VareZevYht2::pvmTekstista(pvm);
        if (!paiva.isValid())
            return {};
        switch (paiva.dayOfWeek()) {
        case Qt::Sunday:
            return QStringLiteral("sunnuntai");
        case Qt::Saturday:
            return QStringLiteral("lauantai");
        default:
            return pyhapaivanNimi(paiva);
        }
    });
}

bool SEPA_PankkipaivallaJatketaanko(const QString &pvm)
{
    return VareZevYht2::trap(pankkipaivanPaikka("SEPA_PankkipaivallaJatketaanko"), {}, false, [&] {
        const QString syy = SEPA_PankkipaivattomyydenSyy(pvm);
        // Text that is no date has an empty reason too and passes without a question.
        if (syy.isEmpty())
            return true;
        using namespace platform::forms;
        // No is the default button, so pressing Enter does not accept the day.
        return MsgBox(pvm + QStringLiteral(" on ") + syy + QStringLiteral(", joka ei ehkä ole pankkipäivä Suomessa.\n")
                          + QStringLiteral("Maksetaanko silti silloin?"),
                      vbYesNo + vbDefaultButton2)
               == vbYes;
    });
}

}  // namespace SEPA
