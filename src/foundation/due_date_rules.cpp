/*
 * Turns short rule texts into dates. One routine handles the words "nyt", "ed" and "et" and the
 * day.month.year form: the words pick a base date, and a shared helper moves it by the signed day
 * count that follows. The other three start from a given date and shift it to a weekday or by a
 * number of days. Helpers refuse bad input by throwing VbError, and the four public functions run
 * their bodies inside trap, handing it the place to report and a fallback value.
 */
#include "foundation/due_date_rules.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/text_fields.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"

#include <cmath>

namespace {

using platform::VbError;

// Errors from these rules carry position 0 and no phase text, so the module and routine names tell
// them apart.
VareZevYht2::Paikka maaraaikaKohta(const char *moduuli, const char *rutiini)
{
    return {0, QLatin1String(moduuli), QLatin1String(rutiini), std::nullopt};
}

QDate maaraaikaTanaan() { return VareZevYht2::nykyhetki().date(); }

[[noreturn]] void maaraaikaYlivuoto() { throw VbError(platform::err::Overflow, QStringLiteral("Overflow")); }

// A number of days, months or years as a whole number; 6 when it is far outside any date.
int maaraaikaKokonaisena(double x)
{
    // The negated comparison also catches NaN, which compares false with everything, and the limit
    // keeps the cast to int in range.
    if (!(std::fabs(x) < 1e7))
        maaraaikaYlivuoto();
    // Floor, not truncation: 2.5 gives 2 but -2.5 gives -3, so a fraction after a minus sign moves
    // the date one day further back.
    return int(std::floor(x));
}

QDate paiviaLisaten(const QDate &pvm, double paivia)
{
    const QDate tulos = pvm.addDays(maaraaikaKokonaisena(paivia));
    // An invalid base date stays invalid through addDays, so it ends in the same overflow as a
    // year outside 100 to 9999.
    if (!tulos.isValid() || tulos.year() < 100 || tulos.year() > 9999)
        maaraaikaYlivuoto();
    return tulos;
}

// The date moved by the sign at `merkinKohta` and the days after it; a wrong sign is told and the
// base date kept.
QDate merkinMukaan(const QString &saanto, qsizetype merkinKohta, const QDate &perusta, const QString &sana)
{
    // A position past the end gives the null character, which is neither sign and so leads to the
    // message below.
    const QChar merkki = merkinKohta < saanto.size() ? saanto.at(merkinKohta) : QChar();
    const double paivia = VareZevYht2::lueLuku(saanto.mid(merkinKohta + 1));
    if (merkki == u'+')
        return paiviaLisaten(perusta, paivia);
    if (merkki == u'-')
        return paiviaLisaten(perusta, -paivia);
    platform::forms::MsgBox(QStringLiteral("Virhe määräaikasäännössä ") + saanto + u'\n' + sana
                            + QStringLiteral("-sanan jälkeen pitää olla miinusmerkki tai plusmerkki"));
    return perusta;
}

// The date of the last row of the phase; today when there is none or it has no date.
QDate vaiheenPaiva(platform::dao::Recordset &vaiheet, const QString &vaihenumero, bool tavoitepaiva)
{
    // FindLast makes the last row win when the same phase number occurs several times.
    vaiheet.FindLast(QStringLiteral("[Vaihenumero] = ?"), {vaihenumero});
    if (vaiheet.NoMatch())
        return maaraaikaTanaan();
    const QDate pvm = VareZevYht2::pvmArvosta(
        vaiheet.Fields[tavoitepaiva ? QStringLiteral("Tavoitepäivä") : QStringLiteral("Määräpäivä")].Value());
    return pvm.isValid() ? pvm : maaraaikaTanaan();
}

// The number after the first `merkki` of the part; 0 when there is none.
double lukuMerkinJalkeen(const QString &osa, QChar merkki)
{
    const qsizetype kohta = osa.indexOf(merkki);
    return kohta < 0 ? 0 : VareZevYht2::lueLuku(osa.mid(kohta + 1));
}

// A day part that begins with digits must be a number: "5a" is a type mismatch.
double paivaosanLuku(const QString &osa)
{
    const QString t = osa.trimmed();
    // Text that starts with anything but a digit is not checked here and goes to lueLuku as it is.
    if (!t.isEmpty() && VareZevYht2::onNumero(t.front())) {
        for (QChar c : t) {
            if (!VareZevYht2::onNumero(c))
                throw VbError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
        }
    }
    return VareZevYht2::lueLuku(t);
}

// Builds the date from the three dot-separated parts. With base month 5 and base year 2024,
// "31.k+1.v" gets month 5 + 1 = 6, keeps 2024 because the year part has no sign, and for day 31
// asks for day 0 of month 7, which is 30 June 2024.
QDate osistaPerustasta(const QString &saanto, const QString &perusKuukausi, const QString &perusVuosi)
{
    const QString paivaosa = VareZevYht2::fe_Kentta(saanto, 1, QStringLiteral("."));
    const QString kuukausiosa = VareZevYht2::fe_Kentta(saanto, 2, QStringLiteral("."));
    const QString vuosiosa = VareZevYht2::fe_Kentta(saanto, 3, QStringLiteral("."));
    const double peruskuukausi = VareZevYht2::lueLuku(perusKuukausi);
    const double perusvuosi = VareZevYht2::lueLuku(perusVuosi);

    // A part with no sign takes the minus branch and subtracts 0, which leaves the base year as it
    // is.
    const double vuosi = vuosiosa.contains(u'+') ? perusvuosi + lukuMerkinJalkeen(vuosiosa, u'+')
                                                 : perusvuosi - lukuMerkinJalkeen(vuosiosa, u'-');
    double kuukausi = VareZevYht2::lueLuku(kuukausiosa);
    if (!(kuukausi > 0)) {
        kuukausi = kuukausiosa.contains(u'+') ? peruskuukausi + lukuMerkinJalkeen(kuukausiosa, u'+')
                                              : peruskuukausi - lukuMerkinJalkeen(kuukausiosa, u'-');
    }
    const double paiva = paivaosanLuku(paivaosa);
    const bool kuunViimeinen = !(paiva > 0) || paiva == 31;
    // Asking for day 0 of the following month makes a table of month lengths unnecessary. Offsets
    // can push the month outside 1 to 12; pvmOsista has to resolve that, and an empty result from
    // it becomes an error below.
    const auto pvm = kuunViimeinen
        ? VareZevYhteinen::pvmOsista(maaraaikaKokonaisena(vuosi), maaraaikaKokonaisena(kuukausi) + 1, 0)
        : VareZevYhteinen::pvmOsista(maaraaikaKokonaisena(vuosi), maaraaikaKokonaisena(kuukausi),
                                     maaraaikaKokonaisena(paiva));
    if (!pvm)
        throw VbError(platform::err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    return *pvm;
}

// Monday is 1 and Sunday 7, the numbering of QDate::dayOfWeek, so the two can be subtracted
// directly; 0 means no weekday matched.
int viikonpaivaSaannosta(const QString &saanto)
{
    static const QString paivat[]
        = {QStringLiteral("ma"), QStringLiteral("ti"), QStringLiteral("ke"), QStringLiteral("to"),
           QStringLiteral("pe"), QStringLiteral("la"), QStringLiteral("su")};
    for (int i = 0; i < 7; ++i) {
        if (saanto.startsWith(paivat[i]))
            return i + 1;
    }
    return 0;
}

// The first weekday of the rule on or after the start; nullopt when the rule names no weekday.
std::optional<QDate> seuraavaViikonpaiva(const QString &saanto, const QDate &alku)
{
    const int haettu = viikonpaivaSaannosta(saanto);
    if (haettu == 0 || !alku.isValid())
        return std::nullopt;
    const int viikonpaiva = alku.dayOfWeek();
    // From a Wednesday (3), "ma" (1) gives 1 - 3 + 7 = 5 days on, and "pe" (5) gives 2. A start
    // already on the wanted weekday moves 0 days.
    return alku.addDays(haettu - viikonpaiva + (haettu < viikonpaiva ? 7 : 0));
}

// A shorter rule gives the null character, which callers treat as no week choice and no minus
// sign.
QChar kolmasMerkki(const QString &saanto) { return saanto.size() > 2 ? saanto.at(2) : QChar(); }

}  // namespace

namespace VareZevYhteinen {

QString fe_MaaraAikaSaannosta(const QString &saanto, const QString &perusKuukausi, const QString &perusVuosi,
                              platform::dao::Recordset &vaiheet, const QVariant &nykyinenVaihe, qint16 tavoitepaiva,
                              const QVariant &nimettyVaihe)
{
    return VareZevYht2::trap(maaraaikaKohta("VareZevYhteinen", "fe_MaaraAikaSaannosta"), {}, QString(), [&] {
        QDate pvm;
        // The words are looked for anywhere in the text and in this order, so the first one found
        // decides the branch. A bare word has no room for a sign and gives today.
        if (const qsizetype k = saanto.indexOf(QLatin1String("nyt")); k >= 0) {
            pvm = saanto.size() < 4 ? maaraaikaTanaan()
                                    : merkinMukaan(saanto, k + 3, maaraaikaTanaan(), QStringLiteral("nyt"));
        } else if (const qsizetype e = saanto.indexOf(QLatin1String("ed")); e >= 0) {
            if (saanto.size() < 3) {
                pvm = maaraaikaTanaan();
            } else {
                // For current phase 5 the row searched is "4"; the number is turned back into text
                // because the phase field is text.
                const QDate perusta = VareZevYht2::onNull(nykyinenVaihe)
                    ? maaraaikaTanaan()
                    : vaiheenPaiva(
                        vaiheet,
                        VareZevYht2::lukuTekstina(VareZevYht2::lueLuku(VareZevYht2::arvonTeksti(nykyinenVaihe)) - 1),
                        tavoitepaiva != 0);
                // The sign must follow the two-letter word directly: in "ed-2" it is at index 2
                // and the days are read from index 3.
                pvm = merkinMukaan(saanto, e + 2, perusta, QStringLiteral("ed"));
            }
        } else if (const qsizetype t = saanto.indexOf(QLatin1String("et")); t >= 0) {
            if (saanto.size() < 3) {
                pvm = maaraaikaTanaan();
            } else {
                const QDate perusta = VareZevYht2::onNull(nykyinenVaihe)
                    ? maaraaikaTanaan()
                    : vaiheenPaiva(vaiheet, VareZevYht2::arvonTeksti(nimettyVaihe), tavoitepaiva != 0);
                pvm = merkinMukaan(saanto, t + 2, perusta, QStringLiteral("et"));
            }
        } else {
            pvm = osistaPerustasta(saanto, perusKuukausi, perusVuosi);
        }
        return VareZevYht2::pvmTekstina(pvm);
    });
}

}  // namespace VareZevYhteinen

namespace VareZevYht2 {

QDate fe_MaaraAikaViikkoSaannosta(const QString &saanto, const QDate &alkupaiva)
{
    return trap(maaraaikaKohta("VareZevYht2", "fe_MaaraAikaViikkoSaannosta"), {}, QDate(), [&] {
        const auto ehdokas = seuraavaViikonpaiva(saanto, alkupaiva);
        if (!ehdokas)
            return alkupaiva;
        const QChar viikot = kolmasMerkki(saanto);
        if (viikot != u'1' && viikot != u'2')
            return *ehdokas;
        // Weeks are numbered by ISO 8601. Monday 6 January 2025 is in week 2, so "ma2" keeps it
        // and "ma1" moves on to 13 January, in week 3.
        const bool parittomanViikon = ehdokas->weekNumber() % 2 == 1;
        return parittomanViikon == (viikot == u'1') ? *ehdokas : ehdokas->addDays(7);
    });
}

QDate fe_MaaraAika3ViikkoSaannosta(const QString &saanto, const QDate &alkupaiva)
{
    return trap(maaraaikaKohta("VareZevYht2", "fe_MaaraAika3ViikkoSaannosta"), {}, QDate(), [&] {
        const auto ehdokas = seuraavaViikonpaiva(saanto, alkupaiva);
        if (!ehdokas)
            return alkupaiva;
        const QChar viikot = kolmasMerkki(saanto);
        // The 21 days count from the weekday found, not from the start: "pe1" from a Wednesday
        // gives 2 + 21 = 23 days.
        return viikot == u'1' || viikot == u'2' ? ehdokas->addDays(21) : *ehdokas;
    });
}

QDate fe_MaaraAikaMaarapaivasta(const QString &saanto, const QDate &maarapaiva)
{
    return trap(maaraaikaKohta("VareZevYht2", "fe_MaaraAikaMaarapaivasta"), {}, QDate(), [&] {
        if (!saanto.startsWith(QLatin1String("mp")) || !maarapaiva.isValid())
            return maarapaiva;
        // Skips "mp" and the sign, so "mp-10" reads 10 and the third character sets the direction.
        const double paivia = lueLuku(saanto.mid(3));
        return paiviaLisaten(maarapaiva, kolmasMerkki(saanto) == u'-' ? -paivia : paivia);
    });
}

}  // namespace VareZevYht2
