/*
 * Converts money text between markka and euro with one factor held in the session globals, and
 * switches the session's currency unit. The unit is read at each call, so switching it reverses
 * the direction of later conversions.
 */
#include "company/currency_routines.h"

#include "foundation/session_globals.h"
#include "foundation/numbers_money.h"
#include "platform/forms/MsgBox.h"

namespace VareZevYht2 {

double fe_EuroKerroin()
{
    // Zero stands for not yet set; a factor already in the global is used as it is.
    if (QmvAloitus::gEuroKerroin == 0)
        QmvAloitus::gEuroKerroin = 5.94573;
    return QmvAloitus::gEuroKerroin;
}

QString fe_MarkoistaEuroiksi(const QString &teksti)
{
    return fe_RahaTekstiksi(fe_yleisval(teksti) / fe_EuroKerroin());
}

QString fe_EuroistaMarkoiksi(const QString &teksti)
{
    return fe_RahaTekstiksi(fe_yleisval(teksti) * fe_EuroKerroin());
}

QString fe_VastaRahana(const QString &teksti)
{
    // Only the exact text "mk" divides; any other unit, even an empty one, multiplies.
    return QmvAloitus::gRahayksikko == QLatin1String("mk") ? fe_MarkoistaEuroiksi(teksti) : fe_EuroistaMarkoiksi(teksti);
}

QString fe_VastaRahanaVar(const QVariant &arvo)
{
    return fe_VastaRahana(arvo.isValid() ? arvo.toString() : QString());
}

void se_NaytaMuuntokerroin()
{
    // Fifteen significant digits give "5.94573" without a binary tail; the point then becomes a
    // comma.
    QString kerroin = QString::number(fe_EuroKerroin(), 'g', 15);
    kerroin.replace(QLatin1Char('.'), QLatin1Char(','));
    platform::forms::MsgBox(QStringLiteral("Muuntokertoimen arvo on kiinteä:") + kerroin, platform::forms::vbExclamation,
                            QStringLiteral("Muuntokerrointa ei voi muuttaa!"));
}

}  // namespace VareZevYht2

namespace VareZevYhteinen {

void se_VaihdaRahayksikko()
{
    QmvAloitus::gRahayksikko = QmvAloitus::gRahayksikko == QLatin1String("mk") ? QStringLiteral("EURO")
                                                                              : QStringLiteral("mk");
}

}  // namespace VareZevYhteinen
