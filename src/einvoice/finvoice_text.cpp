/*
 * Turns stored or typed values into the texts that go into message elements. fe_fv is the central
 * rule: it decodes entity codes, applies length limits and padding, and returns plain text for the
 * writer to escape; the notice variant and the time stamp both pass through it. The VAT number and
 * minimum length functions stand apart from it. Except for the notice variant and the time stamp,
 * the public functions run their work inside trap, so a failure ends as an empty text instead of
 * an exception.
 */
#include "einvoice/finvoice_text.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/xml_value_rule.h"
#include "platform/core/VbError.h"

namespace FinvoiceYhteiset {
namespace {

// Whether the text, read as VB's Val reads a number from its start, gives 0: blanks skipped, an
// optional sign, then digits and one point up to the first other character.
bool luetaanNollaksi(const QString &teksti)
{
    qsizetype i = 0;
    const auto ohitaValit = [&] {
        while (i < teksti.size() && teksti.at(i) == u' ')
            ++i;
    };
    ohitaValit();
    if (i < teksti.size() && (teksti.at(i) == u'+' || teksti.at(i) == u'-'))
        ++i;
    bool piste = false;
    for (; i < teksti.size(); ++i) {
        const QChar c = teksti.at(i);
        // Blanks are skipped between digits as well, so "0 5" reads as 05 and is not zero.
        if (c == u' ')
            continue;
        if (c == u'.' && !piste) {
            piste = true;
            continue;
        }
        // Letters end the number at once, so a text with no digits, such as "DE", also counts as
        // zero; finv_VATcodeksi depends on this to recognise a country prefix.
        if (c < u'0' || c > u'9')
            break;
        if (c != u'0')
            return false;
    }
    return true;
}

}  // namespace

QString fe_fv(const QVariant &arvo, int maksimi, int minimi, FvAsetukset asetukset)
{
    return VareZevYht2::trap({0, QStringLiteral("frmXmlFinvoice"), QStringLiteral("fe_fv")}, {}, QString(), [&] {
        VareZevYht2::XmlArvonSaanto saanto;
        saanto.maksimi = maksimi;
        saanto.minimi = minimi;
        saanto.entiteetit = !asetukset.chkEiEntity;
        // One check box governs both flags: without cutting there is no split entity code at the
        // end to repair.
        saanto.katkaise = saanto.korjaa = !asetukset.chkAlaKatkaise;
        saanto.tayte = asetukset.tayte;
        // Codes are decoded before the rule counts them, otherwise "&amp;" would be escaped again
        // and count as nine characters instead of five. With a minimum of 2, a lone "&" passes the
        // rule as five characters, comes back as one, and is then padded to "&.".
        QString t = VareZevYht2::fe_XmlArvo(
            VareZevYht2::fe_IlmanXmlEntiteetteja(VareZevYht2::arvonTeksti(arvo)), saanto);
        // The writer escapes: the codes counted here go back to their characters, and a value that
        // is short once they have (a lone "&") is padded as its reader counts it.
        if (saanto.entiteetit)
            t = VareZevYht2::fe_TaytaPituuteen(VareZevYht2::fe_IlmanXmlEntiteetteja(t), minimi, asetukset.tayte);
        return t;
    });
}

QString fe_fvIlmoitus(const QVariant &arvo, int maksimi, int minimi)
{
    FvAsetukset asetukset;
    asetukset.tayte = u' ';
    return fe_fv(arvo, maksimi, minimi, asetukset);
}

QString finv_Aikaleima()
{
    const QDateTime hetki = VareZevYht2::nykyhetki();
    // The offset is in whole minutes with its sign, and the sign is written once while both parts
    // use the absolute value: -12600 seconds gives -210 minutes and "-03:30".
    const int siirto = hetki.offsetFromUtc() / 60;
    const QString vyohyke = QString(siirto < 0 ? u'-' : u'+')
                            + QStringLiteral("%1:%2")
                                  .arg(qAbs(siirto) / 60, 2, 10, QLatin1Char('0'))
                                .arg(qAbs(siirto) % 60, 2, 10, QLatin1Char('0'));
    // The time's separators are fixed, whatever the desktop's time format: never ".".
    QString leima = hetki.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + vyohyke;
    leima.replace(QLatin1Char('.'), QLatin1Char(':'));
    // The stamp is 25 characters long, so neither the maximum of 35 nor the minimum of 2 alters
    // it.
    return fe_fv(leima, 35, 2);
}

QString finv_VATcodeksi(const QString &ytunnus)
{
    return VareZevYht2::trap({0, QStringLiteral("FinvoiceYhteiset"), QStringLiteral("finv_VATcodeksi")}, {},
                             QString(), [&] {
                                 if (ytunnus.startsWith(QLatin1String("FR")) || ytunnus.startsWith(QLatin1String("AT")))
                                     return ytunnus;
                                 // "FI12345678" stays as it is, since "FI" reads as zero and a 1
                                 // follows. "1234567-8" starts with the value 12, so it goes on to
                                 // the digit filter and becomes "FI12345678".
                                 if (ytunnus.size() >= 3 && luetaanNollaksi(ytunnus.left(2))
                                     && ytunnus.at(2) >= u'1' && ytunnus.at(2) <= u'9')
                                     return ytunnus;
                                 QString tunnus = QStringLiteral("FI");
                                 for (QChar c : ytunnus)
                                     if (c >= u'0' && c <= u'9')
                                         tunnus += c;
                                 return tunnus;
                             });
}

QString finv_minpituus(const QString &arvo, const QString &minimi)
{
    return VareZevYht2::trap({0, QStringLiteral("FinvoiceYhteiset"), QStringLiteral("finv_minpituus")}, {},
                             QString(), [&] {
                                 bool luku = false;
                                 const int pituus = minimi.trimmed().toInt(&luku);
                                 // Thrown inside the trapped function, so a minimum such as "" or
                                 // "2,5" is reported there and the caller receives an empty text.
                                 if (!luku)
                                     throw platform::VbError(platform::err::TypeMismatch,
                                                             QStringLiteral("Tyyppiristiriita"));
                                 return VareZevYht2::fe_TaytaPituuteen(arvo, pituus);
                             });
}

}  // namespace FinvoiceYhteiset
