#pragma once
// The customer field the Finvoice writer reads the receiver's e-invoice address and intermediator
// from ("003712345678+OKOYFIHH"), and the one caption and tip it carries wherever a window shows it:
// the register's card and row views and the extra fields of invoice entry.
#include <QString>

namespace KoVerkkolaskukentta {

inline QString kentta() { return QStringLiteral("Koodirivi"); }
inline QString otsikko() { return QStringLiteral("Verkkolaskuosoite"); }
inline QString vihje()
{
    return QStringLiteral("Verkkolaskuosoite ja välittäjän tunnus muodossa osoite+välittäjä, "
                          "esim. 003712345678+OKOYFIHH");
}

}  // namespace KoVerkkolaskukentta
