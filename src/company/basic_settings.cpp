/*
 * Translates between what the basic settings dialog shows and what the settings file stores, and
 * saves the dialog's values. The conversions come in pairs, one for each direction, that must be
 * changed together. Saving also updates the currency held in the session.
 */
#include "company/basic_settings.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/numbers_money.h"

namespace perustiedot {

const QStringList &lokerot()
{
    static const QStringList kohdat = {QStringLiteral("1 - ylä"), QStringLiteral("2 - ala"),
                                       QStringLiteral("3 - keski"), QStringLiteral("4 - käsin"),
                                       QStringLiteral("7 - oletus")};
    return kohdat;
}

int lokeronIndeksi(const QString &arvo)
{
    // 4 is the place of "7 - oletus" in lokerot(), so a change of that list's order has to be
    // followed here.
    if (arvo.isEmpty())
        return 4;
    // The value "3" finds "3 - keski" and gives 2; "9" finds nothing and gives 0.
    for (int i = 0; i < lokerot().size(); ++i)
        if (lokerot()[i].startsWith(arvo))
            return i;
    return 0;
}

QString lokeronArvo(const QString &kohta)
{
    // The text before the first space is what gets stored: "7 - oletus" gives "7".
    return kohta.section(u' ', 0, 0);
}

int tilisiirronOptio(const QString &arvo)
{
    if (arvo == QStringLiteral("kansallinen"))
        return 0;
    if (arvo == QStringLiteral("IBAN"))
        return 1;
    if (arvo == QStringLiteral("vainIBANjaBIC"))
        return 2;
    // tilisiirronArvo turns 3 into "valiten", so an unknown stored value becomes "valiten" at the
    // next save.
    return 3;
}

QString tilisiirronArvo(int optio)
{
    switch (optio) {
    case 0:
        return QStringLiteral("kansallinen");
    case 1:
        return QStringLiteral("IBAN");
    case 2:
        return QStringLiteral("vainIBANjaBIC");
    default:
        return QStringLiteral("valiten");
    }
}

QString pyoristyksenArvo(const QString &teksti)
{
    return VareZevYht2::fe_yleisval(teksti) != 0 ? teksti : QStringLiteral("e");
}

QString kyllaTaiEi(bool valittu)
{
    return valittu ? QStringLiteral("kyllä") : QStringLiteral("ei");
}

void tallennaPerustiedot(const QHash<QString, QString> &arvot)
{
    QHash<QString, QString> siistit;
    for (auto it = arvot.begin(); it != arvot.end(); ++it)
        siistit.insert(it.key(), it.value().trimmed());
    LsPerustiedot::kirjoitaPerustiedot(LsPerustiedot::perustiedostonPolku(),
                                       LsPerustiedot::perustietodialoginPerustiedot(siistit));
    // Set only after the write, so a write that raises leaves the session's currency as it was.
    QmvAloitus::gRahayksikko = siistit.value(QStringLiteral("RAHAYKSIKKÖ"));
}

}  // namespace perustiedot
