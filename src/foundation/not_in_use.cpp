#include "foundation/not_in_use.h"

#include "platform/forms/MsgBox.h"

namespace QmvAloitus {

namespace {

// A menu caption as the user reads it: no access-key marks, no trailing dots.
QString luettavaNimi(QString komento)
{
    komento.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    komento.remove(QLatin1Char('&'));
    komento.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    komento = komento.trimmed();
    while (komento.endsWith(u'.'))
        komento.chop(1);
    return komento.trimmed();
}

}  // namespace

QString eiKaytossaTeksti(const QString &komento)
{
    return QStringLiteral("Toiminto \"%1\" ei ole vielä käytössä tässä versiossa.").arg(luettavaNimi(komento));
}

void se_EiVielaKaytossa(const QString &komento)
{
    platform::forms::MsgBox(eiKaytossaTeksti(komento), platform::forms::vbInformation,
                            QStringLiteral("Ei vielä käytössä"));
}

}  // namespace QmvAloitus
