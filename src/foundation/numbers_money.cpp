/*
 * Reads typed amounts leniently, writes money with two decimals, supplies currency words and does
 * the price, discount and business identity code arithmetic. An amount passes through three steps:
 * its separators are reduced to one point, a suffix of the other currency converts it, and lueLuku
 * reads the rest. Doubles become money text by the same path, through lyhinLukuteksti. The
 * conversion and most currency words depend on the globals gRahayksikko and gEuroKerroin, which
 * must be set for the open company first. Work that can raise a VbError runs inside trap, which is
 * given a value to fall back on.
 */
#include "foundation/numbers_money.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/text_fields.h"

#include <cmath>

using VareZevYht2::trap;

namespace {

// Where the value routines report from; their reports carry no position number.
VareZevYht2::Paikka kohta(const char *moduuli, const char *rutiini)
{
    return {0, QLatin1String(moduuli), QLatin1String(rutiini), std::nullopt};
}

// Both are compared with gRahayksikko case-sensitively, so "euro" or "MK" there would match
// neither. fe_EuroSana and fe_Rahayksikko give the lower-case word for display.
const QString EURO = QStringLiteral("EURO");
const QString MK = QStringLiteral("mk");

// Blanks dropped; of the "." and "," only the last one stays, as the decimal point.
QString viimeinenErotinPisteeksi(const QString &teksti)
{
    // Counts the separators first, then counts down: in "1.234,50" the point brings the count to 1
    // and is dropped, the comma brings it to 0 and becomes the point, giving "1234.50". A single
    // separator is always the decimal one, so "1,234" means 1.234.
    qsizetype erottimia = teksti.count(QLatin1Char('.')) + teksti.count(QLatin1Char(','));
    QString tulos;
    tulos.reserve(teksti.size());
    for (QChar c : teksti) {
        if (c == QLatin1Char(' '))
            continue;
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (--erottimia == 0)
                tulos += QLatin1Char('.');
            continue;
        }
        tulos += c;
    }
    return tulos;
}

// An amount that ends in the other currency's suffix, converted to the company's currency and
// written as a shortest number text; any other text unchanged.
QString valuuttaMuunnettuna(const QString &puhdas)
{
    // The suffix is tested on an upper-case copy, but the number is read from the text itself;
    // lueLuku stops at the suffix. Blanks must already be removed, or a trailing one would hide
    // the suffix. With a factor of 6 and "EURO", "60mk" becomes " 10"; with "mk", "10e" becomes "
    // 60".
    const QString iso = puhdas.toUpper();
    const QString &yksikko = QmvAloitus::gRahayksikko;
    const bool plus = iso.endsWith(QLatin1Char('+'));
    if (yksikko == EURO && (plus || iso.endsWith(QLatin1Char('M')) || iso.endsWith(QLatin1String("MK")))) {
        // Dividing doubles by zero raises nothing by itself: the result would be written "INF" and
        // then read as 0, so the error is raised here.
        if (QmvAloitus::gEuroKerroin == 0)
            throw platform::VbError(platform::err::DivisionByZero, QStringLiteral("Jako nollalla"));
        return VareZevYht2::lyhinLukuteksti(VareZevYht2::lueLuku(puhdas) / QmvAloitus::gEuroKerroin);
    }
    if (yksikko == MK
        && (plus || iso.endsWith(QLatin1Char('E')) || iso.endsWith(QLatin1String("EUR"))
            || iso.endsWith(QLatin1String("EURO"))))
        return VareZevYht2::lyhinLukuteksti(VareZevYht2::lueLuku(puhdas) * QmvAloitus::gEuroKerroin);
    return puhdas;
}

}  // namespace

namespace VareZevYht2 {

double fe_yleisval(const QString &teksti)
{
    return trap(kohta("VareZevYht2", "fe_yleisval"), {}, 0.0,
                    [&] { return lueLuku(valuuttaMuunnettuna(viimeinenErotinPisteeksi(teksti))); });
}

double fe_yleisvalEiRaha(const QString &teksti)
{
    return trap(kohta("VareZevYht2", "fe_yleisvalEiRaha"), {}, 0.0, [&] {
        // Unlike fe_yleisval this keeps every separator, so "1.234,5" becomes "1.234.5" and reads
        // as 1.234.
        return lueLuku(fe_IlmanValilyonteja(teksti).replace(QLatin1Char(','), QLatin1Char('.')));
    });
}

double fe_KokonaislukuArvo(const QVariant &arvo)
{
    if (onNull(arvo))
        return 0;
    return trap(kohta("VareZevYht2", "fe_KokonaislukuArvo"), {}, 0.0,
                    [&] { return std::floor(lueLuku(arvonTeksti(arvo))); });
}

bool fe_OnkoNumero(const QString &teksti)
{
    // lueLuku gives 0 for unreadable text as well, so a zero is accepted only by the exact text
    // "0".
    return trap(kohta("VareZevYht2", "fe_OnkoNumero"), {}, false,
                    [&] { return lueLuku(teksti) > 0 || teksti == QLatin1String("0"); });
}

// Looks at the displayed text rather than the value: Null and "0,00" count as empty, while a minus
// sign or a point gives false.
bool fe_TyhjaTaiNolla(const QVariant &arvo)
{
    for (QChar c : arvonTeksti(arvo)) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('0') && c != QLatin1Char(','))
            return false;
    }
    return true;
}

QString fe_RahamaaraTapa(const QString &teksti, bool pysy)
{
    return trap(kohta("VareZevYht2", "fe_RahamaaraTapa"), {}, QString(), [&] {
        QString puhdas = viimeinenErotinPisteeksi(teksti);
        if (!pysy)
            puhdas = valuuttaMuunnettuna(puhdas);
        return pyoristettyTeksti(lueLuku(puhdas), 2);
    });
}

QString fe_rahamaara(const QString &teksti) { return fe_RahamaaraTapa(teksti, false); }

QString fe_RahamaaraPysy(const QString &teksti) { return fe_RahamaaraTapa(teksti, true); }

// For a finite x the shortest text ends in a digit, so it cannot be mistaken for an amount with a
// currency suffix and is never converted.
QString fe_RahaTekstiksi(double x) { return fe_rahamaara(lyhinLukuteksti(x)); }

QString fe_RahaTekstiksiTaiTyhja(double x) { return x == 0 ? QString() : fe_RahaTekstiksi(x); }

bool fe_SyotettyVastaArvo(const QString &teksti)
{
    // Formats the text with and without conversion, so the answer is true only when the conversion
    // changes the two-decimal text.
    return fe_RahamaaraPysy(teksti) != fe_rahamaara(teksti);
}

double fe_KaksDes(double x)
{
    return trap(kohta("VareZevYht2", "fe_KaksDes"), {}, 0.0, [&] { return pyoristettyLuku(x, 2); });
}

double Log10(double x)
{
    return trap(kohta("VareZevYht2", "Log10"), {}, 0.0, [&] {
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // values.
        if (!(x > 0))
            throw platform::VbError(platform::err::InvalidProcedureCall,
                                    QStringLiteral("Virheellinen proseduurikutsu tai argumentti"));
        return std::log(x) / std::log(10.0);
    });
}

double fe_liukuluvustaNumeroa(double x, int leveys)
{
    return trap(kohta("VareZevYht2", "fe_liukuluvustaNumeroa"), {}, 0.0, [&] {
        int desimaalit = 2;
        if (x != 0) {
            // Width less the integer digits and the decimal comma, and one less for a minus sign.
            // 123.456 in width 8 has 3 integer digits, which leaves 4 decimals; -123.456 gets 3.
            desimaalit = leveys - (int(std::floor(Log10(std::fabs(x)))) + 1) - 1;
            if (x < 0)
                --desimaalit;
        }
        // When the integer digits already fill the width, the value is rounded to a whole number,
        // not cut shorter.
        return pyoristettyLuku(x, std::max(desimaalit, 0));
    });
}

QString fe_RahaSentteina(double x)
{
    return trap(kohta("VareZevYht2", "fe_RahaSentteina"), {}, QString(), [&] {
        const double a = std::fabs(x);
        // Adding half a cent before the floor carries into the units when the cents round up to
        // 100: 1.996 gives 2 here and 100 below, of which the last two digits are kept, so the
        // result is "200".
        const QString kokonaiset = pyoristettyTeksti(std::floor(a + 0.005), 0);
        const QString sentit = pyoristettyTeksti(std::floor(0.5 + 100 * (a - std::floor(a))), 0);
        // The added zero keeps single-digit cents two characters wide: 1.05 gives "05" after the
        // units.
        return kokonaiset + QString(sentit).prepend(QLatin1Char('0')).right(2);
    });
}

bool fe_DesimaalipilkkuKaytossa() { return true; }

QString fe_Rahayksikko()
{
    if (QmvAloitus::gRahayksikko == EURO)
        return QStringLiteral("euro");
    if (QmvAloitus::gRahayksikko == MK)
        return MK;
    return {};
}

QString fe_MkSana() { return MK; }

QString fe_EuroSana() { return QStringLiteral("euro"); }

QString fe_RahaSana()
{
    if (QmvAloitus::gRahayksikko == EURO)
        return QStringLiteral("euroa");
    // Any other non-empty currency is taken as marks.
    if (QmvAloitus::gRahayksikko.isEmpty())
        return {};
    return QStringLiteral("markkaa");
}

QString fe_RahayksikkoValilla() { return QLatin1Char(' ') + QmvAloitus::gRahayksikko; }

QString fe_RahayksikkoSuluissa()
{
    if (QmvAloitus::gRahayksikko.isEmpty())
        return {};
    return QStringLiteral(" (%1)").arg(QmvAloitus::gRahayksikko);
}

QString fe_VastaRahayksikko()
{
    if (QmvAloitus::gRahayksikko == EURO)
        return MK;
    if (QmvAloitus::gRahayksikko == MK)
        return EURO;
    return {};
}

QString fe_VastaRahayksikkoSuluissa(int lippu)
{
    if (QmvAloitus::gRahayksikko == EURO)
        return QStringLiteral(" (mk)");
    // A non-zero lippu asks for the euro label even when the currency is unknown; with "EURO" it
    // has no effect.
    if (QmvAloitus::gRahayksikko == MK || lippu != 0)
        return QStringLiteral(" (EURO)");
    return {};
}

QString fe_VastaRahanaSana()
{
    // No currency is treated like "EURO" here, whereas fe_VastaRahayksikko returns an empty text
    // for it.
    if (QmvAloitus::gRahayksikko == EURO || QmvAloitus::gRahayksikko.isEmpty())
        return QStringLiteral("markkoina");
    return QStringLiteral("euroina");
}

// Values 2 and 1 name a fixed currency, 0 the opposite of the company's, and any other value gives
// "mk" to a euro company and nothing otherwise.
QString fe_LyhytVastaRahayksikko(int tapa)
{
    switch (tapa) {
    case 2:
        return QStringLiteral("euro");
    case 1:
        return MK;
    case 0:
        if (QmvAloitus::gRahayksikko == MK)
            return QStringLiteral("euro");
        if (QmvAloitus::gRahayksikko == EURO)
            return MK;
        return {};
    default:
        return QmvAloitus::gRahayksikko == EURO ? MK : QString();
    }
}

QString fe_RahayksikkoNimeen(const QString &nimi)
{
    // Only the ending is replaced, and the rest keeps its case. With an unknown currency
    // fe_Rahayksikko is empty, so the ending is simply removed.
    if (nimi.right(2).compare(QLatin1String("mk"), Qt::CaseInsensitive) == 0)
        return nimi.left(nimi.size() - 2) + fe_Rahayksikko();
    if (nimi.right(4).compare(QLatin1String("euro"), Qt::CaseInsensitive) == 0)
        return nimi.left(nimi.size() - 4) + fe_Rahayksikko();
    return nimi;
}

QString fe_RahayksikkoNimeen2(const QString &nimi) { return fe_RahayksikkoNimeen(nimi); }

QString fe_PyoristaHinta(const QVariant &arvo, const QString &saanto)
{
    // Worked out before trap because it is also the fallback: a failed rounding returns the
    // value's own text.
    const QString arvoTekstina = arvonTeksti(arvo);
    return trap(kohta("VareZevYht2", "fe_PyoristaHinta"), {}, arvoTekstina, [&]() -> QString {
        // The rule's code is what follows the backslash, the second field when the text is split
        // there.
        const QString koodi = fe_Kentta(saanto, 2, QStringLiteral("\\")).toLower();
        const double v = fe_yleisval(arvoTekstina);
        if (koodi == QLatin1String("m")) {
            // Half a unit is added away from zero and the sum goes through two-decimal money text
            // before it is cut. 2.5 gives 3 and -2.5 gives -3; 12.496 becomes 12.996, then
            // "13,00", so the result is 13.
            const double w = fe_yleisval(fe_RahaTekstiksi(v < 0 ? v - 0.5 : v + 0.5));
            return fe_RahaTekstiksi(std::trunc(w));
        }
        if (koodi == QLatin1String("l"))
            return fe_RahaTekstiksi(std::trunc(v));
        if (koodi == QLatin1String("k"))
            return fe_RahaTekstiksi(pyoristettyLuku(v, 1));
        if (koodi == QLatin1String("5")) {
            // Works on the last cent digit of the money text. 1 and 2 go down to 0, and 3, 4, 6
            // and 7 go to 5, by swapping that one character: "12,34" becomes "12,35". 0 and 5 stay
            // as they are.
            const QString t = fe_RahaTekstiksi(v);
            const QChar viimeinen = t.back();
            const QString alku = t.left(t.size() - 1);
            switch (viimeinen.toLatin1()) {
            case '1':
            case '2':
                return alku + QLatin1Char('0');
            case '3':
            case '4':
            case '6':
            case '7':
                return alku + QLatin1Char('5');
            case '8':
            case '9': {
                // 8 and 9 carry into the next digit, so they need arithmetic: 12.98 + 0.02 gives
                // "13,00". The step follows the sign, so -12.98 becomes "-13,00".
                const double lisa = viimeinen == QLatin1Char('8') ? 0.02 : 0.01;
                const double summa = fe_yleisval(t);
                return fe_RahaTekstiksi(summa < 0 ? summa - lisa : summa + lisa);
            }
            default:
                return t;
            }
        }
        return arvoTekstina;
    });
}

QString fe_YtunnuksenTarkistus(const QString &ytunnus)
{
    // The length comes first because the fixed positions 7 and 8 below are read without further
    // checks.
    if (ytunnus.size() != 9)
        return QStringLiteral("Y-tunnus ei ole 9 merkin mittainen. Ilmoita Y-tunnus väliviivan kanssa.");
    if (ytunnus.at(7) != QLatin1Char('-'))
        return QStringLiteral("Y-tunnuksesta puuttuu väliviiva erottimena. Ilmoita Y-tunnus väliviivan kanssa.");
    static const int painot[7] = {7, 9, 10, 5, 8, 4, 2};
    int summa = 0;
    for (int i = 0; i < 7; ++i) {
        const QChar c = ytunnus.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("Y-tunnuksessa on kiellettu merkki ") + c;
        summa += (c.unicode() - '0') * painot[i];
    }
    // For "1234567-1" the weighted sum is 153 and the remainder 10, so the check digit is 11 - 10
    // = 1. A remainder of 1 gives 10, which cannot equal a single character, so such a code is
    // refused.
    const int jaannos = summa % 11;
    const int tarkiste = jaannos == 0 ? 0 : 11 - jaannos;
    if (QString::number(tarkiste) != ytunnus.mid(8, 1))
        return QStringLiteral("Y-tunnuksen tarkistusnumero %1 ei täsmää").arg(tarkiste);
    return {};
}

}  // namespace VareZevYht2

namespace VareZevYhteinen {

QString fe_yleisValString(const QString &teksti)
{
    // Only the separators change; the text is not checked to be a number, so letters or several
    // points pass through.
    QString t = VareZevYht2::fe_IlmanValilyonteja(teksti).replace(QLatin1Char(','), QLatin1Char('.'));
    return t.trimmed().isEmpty() ? QStringLiteral("0") : t;
}

QString fe_yleisValStringPilkku(const QString &teksti)
{
    QString t = VareZevYht2::fe_IlmanValilyonteja(teksti).replace(QLatin1Char('.'), QLatin1Char(','));
    return t.trimmed().isEmpty() ? QStringLiteral("0") : t;
}

double fe_NumeroArvo(const QVariant &arvo)
{
    if (VareZevYht2::onNull(arvo))
        return 0;
    // A shortcut for the common number types that skips building and parsing the text. Other
    // types, and values it cannot represent, take the text path, where a currency suffix may also
    // convert the amount.
    if (const std::optional<double> luku = VareZevYht2::numeronaTekstinKautta(arvo))
        return *luku;
    return VareZevYht2::fe_yleisval(VareZevYht2::arvonTeksti(arvo));
}

int fe_DesimaalejaKpl(double x)
{
    return VareZevYht2::lyhimmanTekstinDesimaalit(x);
}

double fe_LiukulukuYhteenlasku(double a, double b)
{
    return trap(kohta("VareZevYhteinen", "fe_LiukulukuYhteenlasku"), {}, 0.0, [&] {
        // The sum cannot need more decimals than its longer term: 1.25 + 2.5 is rounded to 2,
        // which removes the binary error of the addition.
        return VareZevYht2::pyoristettyLuku(a + b, std::max(fe_DesimaalejaKpl(a), fe_DesimaalejaKpl(b)));
    });
}

}  // namespace VareZevYhteinen

namespace VareZevVemu {

QString fe_KaksiDesimaaliaTekstina(double x)
{
    return trap(kohta("VareZevVemu", "fe_KaksiDesimaaliaTekstina"), {}, QString(),
                    [&] { return VareZevYht2::pyoristettyTeksti(x, 2); });
}

double fe_YhdistettyAleprosentti(const QString &teksti)
{
    // The blanks are dropped in this test, so "10 5" is read as 105; it only has to tell zero or
    // unreadable text from the rest.
    if (teksti.trimmed().isEmpty() || VareZevYht2::fe_yleisval(teksti) == 0)
        return 0;
    double r = 100;
    for (int i = 1; i <= 10; ++i) {
        const QString kentta = VareZevYht2::fe_Kentta(teksti, i, QStringLiteral(" "));
        // The first empty field ends the list, and fields after the tenth are not read.
        if (kentta.trimmed().isEmpty())
            break;
        // Each percentage applies to what the earlier ones left: "10 5" takes 100 to 90, then to
        // 85.5, and the result is 14.5. The sign is ignored, so "-10" is also a discount of ten
        // percent.
        r *= 1 - std::fabs(VareZevYht2::fe_yleisval(kentta)) / 100;
    }
    return VareZevYht2::fe_KaksDes(100 - r);
}

}  // namespace VareZevVemu
