/*
 * Checks Finnish account numbers, converts them between the readable, the 14-digit and the IBAN
 * form, and tells the bank from the leading digits. fe_TarkistaTili is the gate: fe_IBAN and
 * fe_BIC pass their text through it first, and the helpers behind them then index digits without
 * bounds checks of their own. The recordset routines share one row walker, taytaTyhjat, and differ
 * in the field they test and the values they write. No account data is kept between calls; the
 * bank tables are constant.
 */
#include "foundation/bank_accounts.h"

#include "foundation/error_reporter.h"
#include "foundation/text_fields.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/screen.h"

#include <functional>

namespace {

using VareZevYht2::fe_IlmanValilyonteja;
using VareZevYht2::fe_VainNumeroita;
using VareZevYht2::onNumero;

// A text of zeros alone comes back empty, not as "0".
QString ilmanEtunollia(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char('0'))
        ++i;
    return s.mid(i);
}

// Value of the leading digits of a piece, as the old run time's Val reads a digit text.
qint64 alkunumeroidenArvo(const QString &s)
{
    // There is no overflow check: mod97Paloittain passes at most nine digits, far below the qint64
    // limit. A text that starts with no digit gives 0.
    qint64 v = 0;
    for (QChar c : s) {
        if (!onNumero(c))
            break;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

// Check digit of a 14-digit machine form over its first 13 digits.
int tilinTarkiste(const QString &m)
{
    // Needs at least 13 digits in `m`. Accounts beginning 888888 are summed over their last seven
    // digits before the check digit, with the weights 7, 1, 3; the others over all 13 digits with
    // the weights 2, 1, 2 and so on, where a two-digit product counts as the sum of its digits.
    // For 12345600000785 the sum is 2+2+6+4+1+6+7+7 = 35, so the check digit is 5.
    int summa = 0;
    if (m.left(6) == QLatin1String("888888")) {
        static const int painot[7] = {7, 1, 3, 7, 1, 3, 7};
        for (int i = 0; i < 7; ++i)
            summa += (m.at(6 + i).unicode() - '0') * painot[i];
    } else {
        for (int i = 0; i < 13; ++i) {
            int tulo = (m.at(i).unicode() - '0') * (i % 2 == 0 ? 2 : 1);
            summa += tulo / 10 + tulo % 10;
        }
    }
    // The outer remainder turns the 10 that comes from a sum ending in 0 into the digit 0.
    return (10 - summa % 10) % 10;
}

// The texts are UTF-8, since some names hold letters such as "ä" and "Å", and must be read with
// fromUtf8. The entries are static, so the pointers handed out stay valid after the call.
struct Pankki {
    const char *nimi;
    const char *lyhenne;
    const char *bic;
};

// Any code but the two tested ends at the savings bank; nelosenBic, the caller's source, can
// return only one such code, ITELFIHH.
const Pankki *pankkiBicKoodista(const QString &bic)
{
    static const Pankki aktia{"Aktia", "AKTIA", "HELSFIHH"};
    static const Pankki saastopankki{"Säästöpankki", "Sp", "ITELFIHH"};
    static const Pankki pop{"POP Pankki", "POP", "POPFFI22"};
    if (bic == QLatin1String("HELSFIHH"))
        return &aktia;
    if (bic == QLatin1String("POPFFI22"))
        return &pop;
    return &saastopankki;
}

// Accounts beginning with 4 moved between the savings banks' codes in 2014 and 2015.
QString nelosenBic(const QString &tili, const QDate &paiva)
{
    // The date test comes first: before 2 November 2014 every account here has one code, whatever
    // its digits. After that an account beginning 47 still gives HELSFIHH on 6 February 2015 and
    // POPFFI22 from the 7th.
    if (paiva < QDate(2014, 11, 2))
        return QStringLiteral("HELSFIHH");
    if (tili.startsWith(QLatin1String("405")) || tili.startsWith(QLatin1String("497")))
        return QStringLiteral("HELSFIHH");
    if (tili.startsWith(QLatin1String("47")))
        return paiva < QDate(2015, 2, 7) ? QStringLiteral("HELSFIHH") : QStringLiteral("POPFFI22");
    return QStringLiteral("ITELFIHH");
}

// Reads the first two characters unchecked, so the account must have been validated. A null result
// means that no bank is known for the prefix, as with 7 or 32, and callers must test for it.
const Pankki *pankkiTilista(const QString &tili, const QDate &paiva)
{
    static const Pankki nordea{"Nordea", "NORDEA", "NDEAFIHH"};
    static const Pankki shb{"Handelsbanken", "SHB", "HANDFIHH"};
    static const Pankki seb{"Skandinaviska Enskilda Banken", "SEB", "ESSEFIHX"};
    static const Pankki danske34{"Danske Bank", "DANSKE BANK", "DABAFIHX"};
    static const Pankki spankki{"S-Pankki", "S-PANKKI", "SBANFIHH"};
    static const Pankki dnb{"DnB NOR Bank ", "DnB NOR", "DNBAFIHX"};
    static const Pankki swedbank{"Swedbank", "SWEDBANK", "SWEDFIHH"};
    static const Pankki op{"OP", "OP", "OKOYFIHH"};
    static const Pankki alandsbanken{"Ålandsbanken", "ÅAB", "AABAFI22"};
    static const Pankki danske8{"Danske Bank ", "DANSKE BANK", "DABAFIHH"};

    switch (tili.at(0).unicode()) {
    case '1':
    case '2':
        return &nordea;
    case '3':
        switch (tili.at(1).unicode()) {
        case '1': return &shb;
        case '3': return &seb;
        case '4': return &danske34;
        case '6': return &spankki;
        case '7': return &dnb;
        case '8': return &swedbank;
        case '9': return &spankki;
        default: return nullptr;
        }
    case '4':
        return pankkiBicKoodista(nelosenBic(tili, paiva));
    case '5':
        return &op;
    case '6':
        return &alandsbanken;
    case '8':
        return &danske8;
    default:
        return nullptr;
    }
}

// Walks the rows; where the target field is empty after trimming, the row gets its new values.
void taytaTyhjat(const char *rutiini, platform::dao::Recordset &rs, const QString &kohde,
                 const std::function<void(platform::dao::Recordset &)> &tayta)
{
    VareZevYht2::trap({0, QStringLiteral("SEPA.bas"), QString::fromLatin1(rutiini), std::nullopt}, {}, [&] {
        // Leaves before MoveFirst, which needs a row to stand on, and before the pointer is
        // changed.
        if (rs.RecordCount() <= 0)
            return;
        platform::forms::setMousePointer(platform::forms::vbHourglass);
        rs.MoveFirst();
        while (!rs.Eof()) {
            // A null field reads as an empty text and is filled too; a field with any other
            // content is left alone, even if it is wrong.
            if (rs.Fields[kohde].Value().toString().trimmed().isEmpty()) {
                // Edit must come before the assignments in `tayta`, and Update before MoveNext;
                // moving on without Update would lose the new values.
                rs.Edit();
                tayta(rs);
                rs.Update();
            }
            rs.MoveNext();
        }
        platform::forms::setMousePointer(platform::forms::vbDefault);
    });
}

// Drops the country code and check digits first and the blanks after, so both IBAN forms work:
// "FI21 1234 5600 0007 85" gives 12345600000785.
QString ibanIlmanMaatunnusta(const platform::dao::Recordset &rs, const QString &ibanKentta)
{
    return fe_IlmanValilyonteja(rs.Fields[ibanKentta].Value().toString().mid(4));
}

}  // namespace

namespace VareZevYhteinen {

bool fe_TarkistaTili(const QString &tili)
{
    // The shortest form is six digits, a dash and two digits; the longest is six, a dash and
    // eight. Blanks are not accepted, so callers remove them first.
    if (tili.size() < 9 || tili.size() > 15)
        return false;
    int viivoja = 0;
    for (QChar c : tili) {
        if (c == QLatin1Char('-'))
            ++viivoja;
        else if (!onNumero(c))
            return false;
    }
    if (viivoja > 1)
        return false;
    QString kone;
    // Without a dash only the full 14-digit form is accepted, since a shorter run of digits does
    // not show where the zeros belong.
    if (viivoja == 1)
        kone = fe_konetili(tili);
    else if (tili.size() == 14)
        kone = tili;
    else
        return false;
    // A dash anywhere but after the sixth digit leaves a dash in the machine form.
    if (kone.size() != 14 || !fe_VainNumeroita(kone))
        return false;
    return kone.at(13).unicode() - '0' == tilinTarkiste(kone);
}

QString fe_konetili(const QString &tili)
{
    const qsizetype pituus = tili.size();
    if (pituus == 14 && !tili.contains(QLatin1Char('-')))
        return tili;
    if (pituus >= 9 && pituus <= 15) {
        const QString s = fe_IlmanValilyonteja(tili);
        QString alku, loppu;
        // The padding zeros go after the sixth digit, but after the seventh when the account
        // begins with 4 or 5: 123456-785 becomes 12345600000785, while 423456-781 becomes
        // 42345670000081. The character at index 6 is skipped as the dash without being looked at.
        if (s.startsWith(QLatin1Char('4')) || s.startsWith(QLatin1Char('5'))) {
            alku = s.left(6) + s.mid(7, 1);
            loppu = s.mid(8);
        } else {
            alku = s.left(6);
            loppu = s.mid(7);
        }
        const qsizetype nollia = qMax<qsizetype>(0, 14 - alku.size() - loppu.size());
        return alku + QString(nollia, QLatin1Char('0')) + loppu;
    }
    // Text this long is taken as an IBAN; the "FI" must be in capitals, and the check digits are
    // cut off unverified.
    if (pituus > 15) {
        const QString s = fe_IlmanValilyonteja(tili);
        if (s.startsWith(QLatin1String("FI")))
            return s.mid(4);
    }
    return {};
}

// Undoes the padding of fe_konetili. For accounts beginning with 4 or 5 the seventh digit is kept
// even when it is 0, so 42345600000081 gives 423456-081.
QString NormTili(const QString &koneTili)
{
    if (koneTili.startsWith(QLatin1Char('4')) || koneTili.startsWith(QLatin1Char('5')))
        return koneTili.left(6) + QLatin1Char('-') + koneTili.mid(6, 1) + ilmanEtunollia(koneTili.mid(7));
    return koneTili.left(6) + QLatin1Char('-') + ilmanEtunollia(koneTili.mid(6));
}

}  // namespace VareZevYhteinen

namespace SEPA {

void SEPA_Tilikentasta_IBAN_ja_BIC_kenttiin(platform::dao::Recordset &rs, const QString &tiliKentta,
                                            const QString &ibanKentta, const QString &bicKentta)
{
    taytaTyhjat("SEPA_Tilikentasta_IBAN_ja_BIC_kenttiin", rs, ibanKentta, [&](platform::dao::Recordset &r) {
        const QString tili = r.Fields[tiliKentta].Value().toString();
        // Only the IBAN field decides whether a row is filled: the BIC is then overwritten as
        // well, and a row that has an IBAN keeps its BIC as it is. An invalid account writes empty
        // texts to both.
        r.Fields[ibanKentta] = fe_IBAN(tili, 1);
        r.Fields[bicKentta] = fe_BIC(tili, 0);
    });
}

void SEPA_IBANista_Tilikenttaan(platform::dao::Recordset &rs, const QString &ibanKentta, const QString &tiliKentta)
{
    taytaTyhjat("SEPA_IBANista_Tilikenttaan", rs, tiliKentta, [&](platform::dao::Recordset &r) {
        r.Fields[tiliKentta] = fe_selvatili(ibanIlmanMaatunnusta(r, ibanKentta));
    });
}

void SEPA_IBANista_Tilikenttaan2(platform::dao::Recordset &rs, const QString &ibanKentta, const QString &bicKentta)
{
    taytaTyhjat("SEPA_IBANista_Tilikenttaan2", rs, bicKentta, [&](platform::dao::Recordset &r) {
        r.Fields[bicKentta] = fe_BIC(ibanIlmanMaatunnusta(r, ibanKentta), 0);
    });
}

int mod97Paloittain(const QString &numerot)
{
    QString t = numerot;
    // Each round replaces nine digits with a remainder of one or two, so the text always shrinks.
    // 12345600000785151800 becomes 2600785151800, then 781800, and the final remainder is 77.
    while (t.size() >= 10)
        t = QString::number(alkunumeroidenArvo(t.left(9)) % 97) + t.mid(9);
    return int(alkunumeroidenArvo(t) % 97);
}

// Fourteen characters are taken as the machine form; other text is returned only if it has a dash,
// as already readable.
QString fe_selvatili(const QString &koneTili)
{
    const QString t = koneTili.trimmed();
    if (t.size() == 14)
        return VareZevYhteinen::NormTili(t);
    return t.contains(QLatin1Char('-')) ? t : QString();
}

QString fe_suomitili(const QString &iban)
{
    if (iban.left(2).compare(QLatin1String("FI"), Qt::CaseInsensitive) != 0)
        return {};
    return fe_selvatili(fe_IlmanValilyonteja(iban.trimmed().mid(4)));
}

QString fe_IBAN(const QString &teksti, int tapa)
{
    const QString s = fe_IlmanValilyonteja(teksti.trimmed().toUpper());
    if (tapa == 2) {
        // The first four characters move to the end and letters count as A = 10 to Z = 35, so
        // "FI21" ends the number as 151821. A valid IBAN leaves the remainder 1, and the caller's
        // text is returned with its own spacing.
        const QString siirretty = s.mid(4) + s.left(4);
        QString numerot;
        for (QChar c : siirretty) {
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                numerot += QString::number(c.unicode() - 'A' + 10);
            else if (onNumero(c))
                numerot += c;
            else
                return {};
        }
        return mod97Paloittain(numerot) == 1 ? teksti : QString();
    }
    if (!VareZevYhteinen::fe_TarkistaTili(s))
        return {};
    const QString bban = VareZevYhteinen::fe_konetili(s);
    // 151800 stands for "FI00", the code with its check digits still open. A remainder of 77 gives
    // 98 - 77 = 21; the result can be below 10, hence the padding to two digits.
    const int tarkiste = 98 - mod97Paloittain(bban + QLatin1String("151800"));
    const QString iban = QLatin1String("FI") + QStringLiteral("%1").arg(tarkiste, 2, 10, QLatin1Char('0')) + bban;
    return tapa == 1 ? fe_ryhmittele(iban, 4) : iban;
}

bool fe_TarkistaIBAN(const QString &iban)
{
    return !fe_IBAN(fe_IlmanValilyonteja(iban), 2).isEmpty();
}

bool fe_onkoIBANFI(const QString &iban)
{
    const QString s = fe_IlmanValilyonteja(iban.trimmed()).toUpper();
    // Stricter than fe_TarkistaIBAN: the national account's own check digit must hold as well as
    // the IBAN's.
    return s.startsWith(QLatin1String("FI")) && VareZevYhteinen::fe_TarkistaTili(s.mid(4))
           && !fe_IBAN(iban, 2).isEmpty();
}

QString fe_BIC(const QString &tili, int tapa, const QDate &paiva)
{
    QString s = fe_IlmanValilyonteja(tili.trimmed().toUpper());
    if (s.startsWith(QLatin1String("FI")))
        s = s.mid(4);
    // Must stay ahead of pankkiTilista, which reads fixed positions. A foreign IBAN normally fails
    // here and gives an empty text.
    if (!VareZevYhteinen::fe_TarkistaTili(s))
        return {};
    const Pankki *pankki = pankkiTilista(s, paiva);
    if (!pankki)
        return {};
    switch (tapa) {
    case 1: return QString::fromUtf8(pankki->nimi);
    case 2: return QString::fromUtf8(pankki->lyhenne);
    default: return QString::fromUtf8(pankki->bic);
    }
}

QString fe_ryhmittele(const QString &teksti, int n)
{
    const QString s = fe_IlmanValilyonteja(teksti);
    // A group size below 1 would keep the loop from advancing, so the text is returned ungrouped.
    if (n < 1 || s.size() <= n)
        return s;
    QString tulos;
    for (qsizetype i = 0; i < s.size(); i += n) {
        if (i > 0)
            tulos += QLatin1Char(' ');
        tulos += s.mid(i, n);
    }
    return tulos;
}

QString fe_etunollatpois(const QString &teksti)
{
    return ilmanEtunollia(teksti.trimmed());
}

QString fe_BICtaiTilista(QString &bic, const QString &iban)
{
    const QString annettu = bic.trimmed();
    if (!annettu.isEmpty())
        return annettu;
    // Reached only when no BIC was given; the caller's variable is overwritten, with an empty text
    // if the IBAN yields none.
    bic = fe_BIC(iban, 0);
    return bic;
}

}  // namespace SEPA
