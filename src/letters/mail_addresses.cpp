/*
 * Cleans addresses and header texts, and checks addresses before a send. The cleaning functions
 * return a changed copy, while the checks change nothing and return a Finnish message for the
 * user, empty when all is well.
 */
#include "letters/mail_addresses.h"

#include "foundation/xml_lines.h"

namespace Meilaus {

QString puhdistaOsoite(const QString &osoite)
{
    QString s = osoite;
    for (const QChar c : {u' ', u'\n', u'\r', u'\t'})
        s.remove(c);
    return s;
}

QString puhdistaRekisteriosoite(const QString &osoite)
{
    // Only blanks at the ends go; one inside stays, and osoitteenVirhe then refuses the address.
    QString s = osoite.trimmed();
    for (const QChar c : {u'\n', u'\r', u'\t', u'*'})
        s.remove(c);
    return s;
}

QString ilmanRivinvaihtoja(const QString &teksti)
{
    QString s = teksti;
    s.remove(u'\r');
    s.remove(u'\n');
    return s;
}

bool onOsoite(const QString &osoite)
{
    // "@x.fi" has its "@" at index 0 and fails.
    return osoite.indexOf(u'@') >= 1;
}

QString osoitteenVirhe(const QString &osoite)
{
    // If the conversion changes anything, the address held such a letter. Testing this first gives
    // the more exact message.
    if (SEPA::sepa_IlmanSkandeja(osoite) != osoite)
        return QStringLiteral("Sähköpostiosoitteissa ei saa olla skandinaavisia eikä aksentillisia merkkejä.\n"
                              "Korjaa ainakin sähköpostiosoite\n") +
               osoite;
    // A leading "-" could be read as an option on a mail program's command line.
    bool kelpaa = onOsoite(osoite) && !osoite.startsWith(u'-') && osoite.count(u'@') == 1;
    for (const QChar c : osoite)
        if (c.isSpace() || c.category() == QChar::Other_Control || c == u'"' || c == u',' || c == u';' ||
            c == u'<' || c == u'>')
            kelpaa = false;
    if (kelpaa)
        return {};
    return QStringLiteral("Sähköpostiosoitteessa saa olla vain yksi osoite, eikä siinä saa olla välilyöntejä, "
                          "lainausmerkkejä, pilkkuja eikä ohjausmerkkejä, eikä se saa alkaa viivalla.\n"
                          "Korjaa ainakin sähköpostiosoite\n") +
           osoite;
}

QString osoitteidenVirhe(const QStringList &osoitteet)
{
    for (const QString &osoite : osoitteet)
        if (QString virhe = osoitteenVirhe(osoite); !virhe.isEmpty())
            return virhe;
    return {};
}

}  // namespace Meilaus
