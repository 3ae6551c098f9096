/*
 * Checks Finnish personal and business identity codes, derives the birth date part of a personal
 * one and makes sample codes. The checkers return an empty string for an acceptable code and
 * otherwise a message for the user, so callers test for emptiness; fe_OnkoHetu turns that into a
 * yes or no. The check character and check digit rules sit in shared helpers, which the public
 * routines combine with their own tests of length, case and code type. gHetuUudetMerkit decides
 * which century signs are accepted and which ones the messages list.
 */
#include "foundation/notepad_opener.h"
#include "foundation/identity_codes.h"

#include "foundation/bank_accounts.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/globals.h"
#include "foundation/shell_routines.h"
#include "foundation/text_fields.h"
#include "platform/text/textfiles.h"

#include <QRandomGenerator>
#include <algorithm>
#include <QStringList>

namespace {

using VareZevYht2::onNumero;

// The index is the remainder of a division by 31, so the 31 characters and their order are part of
// the rule; G, I, O, Q and Z are left out.
const QString kTarkistemerkit = QStringLiteral("0123456789ABCDEFHJKLMNPRSTUVWXY");

VareZevYht2::Paikka tunnusKohta(const char *rutiini)
{
    return {0, QStringLiteral("VareZevYht2"), QLatin1String(rutiini), std::nullopt};
}

QString hetuViesti(const QString &tunnus, const QString &selitys)
{
    return QStringLiteral("Henkilötunnus ") + tunnus + QStringLiteral(" ei kelpaa.") + u'\n' + selitys;
}

QString ytunnusViesti(const QString &tunnus, const QString &selitys)
{
    return QStringLiteral("Y-tunnus ") + tunnus + QStringLiteral(" ei kelpaa.") + u'\n' + selitys;
}

bool vuosisatamerkkiKelpaa(QChar merkki)
{
    // merkkiKohdassa gives a null character for a code that is too short, and that must never pass
    // as a century sign.
    if (merkki.isNull())
        return false;
    static const QString perinteiset = QStringLiteral("-+A");
    static const QString uudetkin = QStringLiteral("-+AYXWVUBCDEF");
    return (VareZevYht2::gHetuUudetMerkit ? uudetkin : perinteiset).contains(merkki);
}

QChar merkkiKohdassa(const QString &teksti, qsizetype kohta)
{
    // Covers positions past the end only; the position must not be negative.
    return kohta < teksti.size() ? teksti.at(kohta) : QChar();
}

// The check character of positions 1-6 and 8-10; nullopt when they are not all digits.
std::optional<QChar> hetunTarkiste(const QString &tunnus)
{
    // The century sign at index 6 is skipped. For 010101-001 the digits form 10101001, whose
    // remainder by 31 is 23, and index 23 is R.
    const QString numerot = tunnus.left(6) + tunnus.mid(7, 3);
    // The size test catches a code that is too short, since left and mid then simply return fewer
    // characters.
    if (numerot.size() != 9 || !std::all_of(numerot.begin(), numerot.end(), onNumero))
        return std::nullopt;
    return kTarkistemerkit.at(numerot.toLongLong() % 31);
}

bool hetunTarkisteTasmaa(const QString &tunnus)
{
    const auto tarkiste = hetunTarkiste(tunnus);
    // A code of only ten characters yields a null character here, which matches no check
    // character.
    return tarkiste && merkkiKohdassa(tunnus, 10) == *tarkiste;
}

const QString &numeroitaSelitys()
{
    static const QString s = QStringLiteral("Y-tunnuksessa on oltava seitsemän numeroa, väliviiva ja yksi numero.");
    return s;
}

// What is wrong with a business identity code of nine characters; empty when nothing. The check
// digit of a number that is never issued (remainder 1) is not looked at.
QString ytunnuksenVika(const QString &y)
{
    // The caller must pass at least nine characters, because at() does not allow an index past the
    // end. For 0000012 the sum is 1 * 4 + 2 * 2 = 8, so the check digit is 11 - 8 = 3.
    static const int painot[7] = {7, 9, 10, 5, 8, 4, 2};
    int summa = 0;
    for (int i = 0; i < 7; ++i) {
        if (!onNumero(y.at(i)))
            return numeroitaSelitys();
        summa += painot[i] * (y.at(i).unicode() - u'0');
    }
    if (y.at(7) != u'-')
        return QStringLiteral("Y-tunnuksen kahdeksannen merkin on oltava väliviiva -");
    const int jaannos = summa % 11;
    // Remainder 1 would need the check digit 10, which does not fit in one position. The number
    // 1111111 is such a case: its sum is 45, and 45 % 11 is 1.
    if (jaannos == 1)
        return QStringLiteral("Jakojäännös 1. Kyseinen yksilöintinumero ei ole käytössä.");
    if (!onNumero(y.at(8)))
        return numeroitaSelitys();
    // Remainder 0 is treated apart because 11 - 0 would not be a digit either.
    const int tarkiste = jaannos == 0 ? 0 : 11 - jaannos;
    if (y.at(8).unicode() - u'0' != tarkiste)
        return QStringLiteral("Tarkistemerkki ei täsmää.");
    return {};
}

QString vuosisatamerkkiLuettelo()
{
    return VareZevYht2::gHetuUudetMerkit ? QStringLiteral("-, A, Y, X, W, V, U, B, C, D, E, F tai +")
                                         : QStringLiteral("-, + tai A");
}

}  // namespace

namespace VareZevYht2 {

QString fe_HetunTarkistus(const QString &tunnus, bool vainHenkilotunnus)
{
    return trap(tunnusKohta("fe_HetunTarkistus"), {}, QString(), [&] {
        // With vainHenkilotunnus the business code branch and the length and upper case tests are
        // skipped, so the steps below must cope with a short code; merkkiKohdassa does that.
        if (!vainHenkilotunnus) {
            if (tunnus.size() == 9) {
                const QString vika = ytunnuksenVika(tunnus);
                return vika.isEmpty() ? QString() : ytunnusViesti(tunnus, vika);
            }
            if (tunnus.size() != 11)
                return hetuViesti(tunnus,
                                  QStringLiteral("Henkilötunnuksen on oltava 11 merkin pituinen, muotoa PPKKVVXNNNY"));
            if (tunnus != tunnus.toUpper())
                return hetuViesti(tunnus,
                                  QStringLiteral("Henkilötunnuksessa käytettävien kirjainten on oltava suuraakkosia."));
        }
        if (!vuosisatamerkkiKelpaa(merkkiKohdassa(tunnus, 6)))
            return hetuViesti(tunnus,
                              QStringLiteral("Henkilötunnuksen välimerkin (syntymävuosisatamerkki) on oltava ")
                                  + vuosisatamerkkiLuettelo());
        // A code ending in UUUU has no check character to compare. It is accepted on its century
        // sign alone, but refused when vainHenkilotunnus is set.
        const bool avoin = tunnus.endsWith(QLatin1String("UUUU"));
        if ((avoin && vainHenkilotunnus) || (!avoin && !hetunTarkisteTasmaa(tunnus)))
            return hetuViesti(tunnus, QStringLiteral("Henkilötunnuksen tarkistemerkki ei täsmää."));
        return QString();
    });
}

QString fe_HetunYnAlitpnTarkistus(const QString &tunnus, const QString &lajit)
{
    return trap(tunnusKohta("fe_HetunYnAlitpnTarkistus"), {}, QString(), [&] {
        // Must come first: the search for YTUNNUS further down would also find this type and apply
        // the check digit rule to it.
        if (lajit == QLatin1String("YTUNNUS_AN2"))
            return QString();
        // lajit may name several types, found by substring. The IBAN and BIC tests only reject; a
        // code that passes them goes on to the tests of the other types named.
        if (lajit.contains(QLatin1String("IBAN")) && !SEPA::fe_TarkistaIBAN(tunnus))
            return QStringLiteral("IBAN ") + tunnus + QStringLiteral(" ei kelpaa.") + u'\n';
        if (lajit.contains(QLatin1String("BIC")) && tunnus.size() != 8)
            return QStringLiteral("BIC ") + tunnus + QStringLiteral(" ei kelpaa. Sen pitää olla 8 merkin pituinen.")
                + u'\n';
        const bool ytunnus = lajit.contains(QLatin1String("YTUNNUS"));
        const bool alitp = lajit.contains(QLatin1String("ALITP"));
        const bool hetu = lajit.contains(QLatin1String("HETU"));
        if (!ytunnus && !alitp && !hetu)
            return QString();
        const qsizetype pituus = tunnus.size();
        // The length decides which rule applies, 9, 13 or 11 characters, and it must belong to a
        // type that lajit names.
        if (!((pituus == 9 && ytunnus) || (pituus == 13 && alitp) || (pituus == 11 && hetu)))
            return QStringLiteral("Y-tunnus, alitilityspisteen tunnus tai henkilötunnus ") + tunnus
                + QStringLiteral(" ei kelpaa.") + u'\n' + QStringLiteral("Tunnuksen pituus on väärä.");
        if (pituus != 11) {
            // For a 13-character code only the business code in its first nine characters is
            // checked; the last four are not looked at.
            const QString vika = ytunnuksenVika(tunnus.left(9));
            return vika.isEmpty() ? QString() : ytunnusViesti(tunnus, vika);
        }
        if (tunnus != tunnus.toUpper())
            return hetuViesti(tunnus,
                              QStringLiteral("Henkilötunnuksessa käytettävien kirjainten on oltava suuraakkosia."));
        if (!vuosisatamerkkiKelpaa(tunnus.at(6)))
            return hetuViesti(tunnus,
                              QStringLiteral("Henkilötunnuksen syntymävuosisatamerkin on oltava ")
                                  + vuosisatamerkkiLuettelo());
        if (!tunnus.endsWith(QLatin1String("UUUU")) && !hetunTarkisteTasmaa(tunnus))
            return hetuViesti(tunnus, QStringLiteral("Henkilötunnuksen tarkistemerkki ei täsmää."));
        return QString();
    });
}

QString fe_LuonnollisenHenkilonSyntymaAika(const QString &tunnus)
{
    return trap(tunnusKohta("fe_LuonnollisenHenkilonSyntymaAika"), {}, QString(), [&] {
        const QString t = ilmanReunavalilyonteja(tunnus);
        // A hyphen just before the last character marks a business identity code, such as
        // 0000012-3, which has no birth date.
        if (t.size() > 2 && t.at(t.size() - 2) == u'-')
            return QString();
        // Too short to have a century sign at index 6, so the text is returned as it came, apart
        // from the trimming.
        if (t.size() < 7)
            return t;
        const QChar merkki = t.at(6);
        // With gHetuUudetMerkit off only - and A lead to a cut, so 010101-001R gives 010101 while
        // a code with + comes back whole.
        const bool syntymaaika = gHetuUudetMerkit ? vuosisatamerkkiKelpaa(merkki) : merkki == u'-' || merkki == u'A';
        return syntymaaika ? t.left(6) : t;
    });
}

QString fe_HetuLuoMalliTarkisteineen(const QString &kymmenenMerkkia)
{
    return trap(tunnusKohta("fe_HetuLuoMalliTarkisteineen"), {}, QString(), [&] {
        // Expects the first ten characters of a code, century sign included. If the date or number
        // part is not all digits, the input comes back unchanged.
        const auto tarkiste = hetunTarkiste(kymmenenMerkkia);
        return tarkiste ? kymmenenMerkkia + *tarkiste : kymmenenMerkkia;
    });
}

void se_MalliHetutTiedostoon()
{
    trap(tunnusKohta("se_MalliHetutTiedostoon"), {}, [&] {
        QRandomGenerator *arpa = QRandomGenerator::global();
        auto kaksi = [](int luku) { return QStringLiteral("%1").arg(luku, 2, 10, QLatin1Char('0')); };
        QStringList rivit;
        for (int i = 0; i < 100; ++i) {
            // The upper limit of bounded is exclusive: days run from 1 to 28, so they exist in
            // every month, months from 1 to 12 and years from 1918 to 1988, which suits the fixed
            // hyphen.
            const QString alku = kaksi(arpa->bounded(1, 29)) + kaksi(arpa->bounded(1, 13))
                + kaksi(arpa->bounded(1918, 1989) % 100) + u'-'
                + QStringLiteral("%1").arg(arpa->bounded(1, 240), 3, 10, QLatin1Char('0'));
            rivit.append(fe_HetuLuoMalliTarkisteineen(alku));
        }
        const QString polku = VareZevYhteinen::fe_TempHakemisto() + QStringLiteral("mallihetut.txt");
        platform::text::writeLines(polku, rivit);
        VareZevVemu::se_AvaaMuistioon(polku);
    });
}

bool fe_OnkoHetu(const QString &teksti)
{
    const QString t = ilmanReunavalilyonteja(teksti);
    // The length test keeps out nine-character business codes, and the UUUU test keeps out codes
    // without a check character; fe_HetunTarkistus would accept both.
    return t.size() == 11 && !t.endsWith(QLatin1String("UUUU")) && fe_HetunTarkistus(t).isEmpty();
}

}  // namespace VareZevYht2
