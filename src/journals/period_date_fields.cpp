#include "journals/period_date_fields.h"

#include "foundation/dates.h"

#include <QEvent>
#include <QLineEdit>

namespace LsTulosta {

void pvmKenttaan(QLineEdit *kentta)
{
    const QString teksti = kentta->text().trimmed();
    kentta->setText(teksti.isEmpty() ? QString() : VareZevYht2::fe_tunnistapvm(teksti));
}

Pvmkenttienvahti::Pvmkenttienvahti(QLineEdit *alkaen, QLineEdit *paattyen)
    : QObject(alkaen), m_alkaen(alkaen), m_paattyen(paattyen)
{
    m_alkaen->installEventFilter(this);
    m_paattyen->installEventFilter(this);
}

bool Pvmkenttienvahti::eventFilter(QObject *kohde, QEvent *tapahtuma)
{
    if (tapahtuma->type() == QEvent::FocusOut && (kohde == m_alkaen || kohde == m_paattyen)) {
        auto *kentta = static_cast<QLineEdit *>(kohde);
        if (kentta->isVisible())
            pvmKenttaan(kentta);
    }
    return QObject::eventFilter(kohde, tapahtuma);
}

}  // namespace LsTulosta
