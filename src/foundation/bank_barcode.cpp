/*
 * Builds the digit strings of payment barcodes and encodes them as Code 128. Each string starts
 * with a version digit, followed by the account, the amount in cents, the reference and the due
 * date in fixed-width fields, so a reader finds them by position. An unusable account ends in an
 * empty text, while an amount or date that cannot be shown becomes zeros and the barcode is still
 * made. Version 4 has one builder behind both its encoded and its plain form.
 */
#include "foundation/bank_barcode.h"

#include "foundation/session_globals.h"
#include "foundation/bank_accounts.h"
#include "foundation/code128.h"
#include "foundation/error_reporter.h"
#include "foundation/reference_numbers.h"
#include "foundation/text_fields.h"

#include <QDate>

namespace {

using VareZevYht2::fe_IlmanValilyonteja;
using VareZevYht2::fe_VainNumeroita;

// The 16 digits after "FI" of a valid Finnish IBAN; empty otherwise. The field has room for a
// Finnish IBAN only: a longer foreign one would be cut into a different Finnish account.
QString ibanKentta(const QString &iban)
{
    const QString s = fe_IlmanValilyonteja(iban);
    if (s.size() != 18 || s.left(2).compare(QLatin1String("FI"), Qt::CaseInsensitive) != 0
        || !fe_VainNumeroita(s.mid(2)) || !SEPA::fe_TarkistaIBAN(s))
        return {};
    return s.mid(2);
}

QString summaKentta(double summa)
{
    // Written as a negated range so that NaN also gives zeros, as do negative amounts and those
    // too large for eight digits of cents.
    if (!(summa > 0 && summa < 1000000))
        return QStringLiteral("00000000");
    // Adding 0.5 before the cut rounds to the nearest cent: 12.5 becomes 1250.
    return VareZevYht2::no(QString::number(qint64(summa * 100 + 0.5)), 8);
}

QString erapaivaKentta(const QString &erapaiva)
{
    // Day and month may have one or two digits: "5.3.2024" becomes 240305.
    const QDate pvm = QDate::fromString(erapaiva.trimmed(), QStringLiteral("d.M.yyyy"));
    return pvm.isValid() ? pvm.toString(QStringLiteral("yyMMdd")) : QStringLiteral("000000");
}

// A national reference as the barcode carries it: blanks removed, digits only; empty (no barcode)
// when anything but digits remains.
std::optional<QString> kansallinenViite(const QString &viite)
{
    const QString s = fe_IlmanValilyonteja(viite);
    if (!fe_VainNumeroita(s))
        return std::nullopt;
    return VareZevYht2::no(s, 20);
}

std::optional<QString> versio4Numerot(const QString &iban, const QString &viite, double summa,
                                      const QString &erapaiva)
{
    const QString tili = ibanKentta(iban);
    if (tili.isEmpty())
        return std::nullopt;
    // The reference is turned into its national form first; if that still holds other characters
    // than digits, there is no version 4 barcode at all.
    const auto viiteKentta = kansallinenViite(SEPA::rf_FIviitteena(viite));
    if (!viiteKentta)
        return std::nullopt;
    return QLatin1String("4") + tili + summaKentta(summa) + QLatin1String("000") + *viiteKentta
           + erapaivaKentta(erapaiva);
}

}  // namespace

namespace VareZevYhteinen {

QString fe_ViivaKoodiVersio5(const QString &iban, const QString &viite, double summa, const QString &erapaiva,
                             int tapa)
{
    const QString tili = ibanKentta(iban);
    if (tili.isEmpty())
        return {};
    QString numerot = QLatin1String("5") + tili + summaKentta(summa);
    // Two leading characters are dropped, so RF332348236 leaves 332348236, which splits into 33
    // and 2348236.
    const QString rf = fe_IlmanValilyonteja(SEPA::rf_RFviitteena(viite)).mid(2);
    // A reference with letters does not stop the barcode, as it does in version 4: 23 zeros fill
    // the same width as the 2 + 21 digits of the other branch, and the due date keeps its place.
    if (SEPA::rf_SisaltaaKirjaimia(rf))
        numerot += QString(23, QLatin1Char('0'));
    else
        numerot += rf.left(2) + VareZevYht2::no(rf.mid(2), 21);
    numerot += erapaivaKentta(erapaiva);
    // Mode 2 returns the plain digits, any other mode the encoded text.
    return tapa == 2 ? numerot : fe_Code128Merkkijono(numerot);
}

QString fe_ViivaKoodiVersio4(const QString &iban, const QString &viite, double summa, const QString &erapaiva)
{
    const auto numerot = versio4Numerot(iban, viite, summa, erapaiva);
    return numerot ? fe_Code128Merkkijono(*numerot) : QString();
}

QString fe_ViivaKoodiVirtuaaliVersio4(const QString &iban, const QString &viite, double summa,
                                      const QString &erapaiva)
{
    return versio4Numerot(iban, viite, summa, erapaiva).value_or(QString());
}

QString fe_ViivaKoodi(const QString &tili, const QString &viite, double summa, const QString &erapaiva)
{
    // Takes a national account, not an IBAN, and makes sure that fe_konetili below yields 14
    // digits.
    if (!fe_TarkistaTili(tili))
        return {};
    const auto viiteKentta = kansallinenViite(viite);
    if (!viiteKentta)
        return {};
    // The version digit follows the session's currency unit at the time of the call: 1 for "mk", 2
    // for anything else.
    const QString versio = QmvAloitus::gRahayksikko == QLatin1String("mk") ? QStringLiteral("1") : QStringLiteral("2");
    const QString numerot = versio + fe_konetili(tili) + summaKentta(summa) + *viiteKentta + erapaivaKentta(erapaiva)
                            + QLatin1String("0000");
    // Unlike versions 4 and 5, the digits pass through fe_ViiteTarkisteineen before they are
    // encoded.
    return fe_Code128Merkkijono(fe_ViiteTarkisteineen(numerot));
}

}  // namespace VareZevYhteinen
