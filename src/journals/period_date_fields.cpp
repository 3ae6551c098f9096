/*
 * Guards the two date fields of a period, start and end, as one unit.
 */
#include "journals/period_date_fields.h"

#include "foundation/field_guards.h"

#include <QLineEdit>

namespace LsTulosta {

Pvmkenttienvahti::Pvmkenttienvahti(QLineEdit *alkaen, QLineEdit *paattyen)
    : QObject(alkaen),
      m_alkaen(VareZevYht2::Kenttavahti::paivays(alkaen, QStringLiteral("alkaen"))),
      m_paattyen(VareZevYht2::Kenttavahti::paivays(paattyen, QStringLiteral("päättyen")))
{
}

bool Pvmkenttienvahti::tarkista()
{
    // A refused start field leaves the end field unchecked, so one call gives at most one refusal.
    return m_alkaen->tarkista() && m_paattyen->tarkista();
}

}  // namespace LsTulosta
