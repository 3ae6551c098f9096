/*
 * Decides whether one field value meets the user's condition. tayttaaEhdon() deals with the two
 * containment operators first and passes the rest to vertaa(), which gets two numbers for a
 * numeric field, or the result of a text comparison and 0 for any other.
 */
#include "invoice_print/customer_condition.h"

#include "foundation/numbers_money.h"
#include "platform/dao/JetSql.h"

namespace LsTulosta {

namespace {

bool onNumeerinen(platform::dao::DataType tyyppi)
{
    switch (tyyppi) {
    case platform::dao::dbByte:
    case platform::dao::dbInteger:
    case platform::dao::dbLong:
    case platform::dao::dbCurrency:
    case platform::dao::dbSingle:
    case platform::dao::dbDouble:
        return true;
    default:
        return false;
    }
}

// An operator not listed here gives false, so the condition then fails. Numbers are compared
// exactly, without rounding.
template <class T>
bool vertaa(const QString &operaattori, const T &a, const T &b)
{
    if (operaattori == QLatin1String("="))
        return a == b;
    if (operaattori == QLatin1String(">"))
        return a > b;
    if (operaattori == QLatin1String(">="))
        return a >= b;
    if (operaattori == QLatin1String("<"))
        return a < b;
    if (operaattori == QLatin1String("<="))
        return a <= b;
    if (operaattori == QLatin1String("<>"))
        return a != b;
    return false;
}

}  // namespace

bool tayttaaEhdon(const QVariant &arvo, platform::dao::DataType tyyppi, const Asiakasehto &ehto)
{
    // The containment operators come before the type test, so they search the text of a numeric
    // field too: 125 contains "2".
    const QString teksti = arvo.isValid() ? arvo.toString() : QString();
    if (ehto.operaattori == QStringLiteral("sisältää"))
        return teksti.contains(ehto.ehto, Qt::CaseSensitive);
    if (ehto.operaattori == QStringLiteral("ei sisällä"))
        return !teksti.contains(ehto.ehto, Qt::CaseSensitive);
    if (onNumeerinen(tyyppi))
        return vertaa(ehto.operaattori, arvo.isValid() ? arvo.toDouble() : 0.0, VareZevYht2::fe_yleisval(ehto.ehto));
    // The order of the texts is turned into a comparison with 0: ">" holds when compareFinnish()
    // returns more than 0, "=" when it returns 0.
    return vertaa(ehto.operaattori, platform::dao::jet::compareFinnish(teksti, ehto.ehto), 0);
}

}  // namespace LsTulosta
