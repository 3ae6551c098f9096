/*
 * Makes the text of an XML element fit a length rule, and turns entity codes back into characters.
 * fe_XmlArvo measures lengths on the coded text, so it codes first and cuts afterwards. Its last
 * step, fe_TaytaPituuteen, also works alone.
 */
#include "foundation/xml_value_rule.h"

#include "foundation/charsets.h"
#include "foundation/text_fields.h"

namespace VareZevYht2 {

QString fe_XmlArvo(const QString &arvo, const XmlArvonSaanto &saanto)
{
    QString t = saanto.entiteetit ? VareZevVemu::fe_XmlEntiteetit(arvo) : arvo;
    t.remove(QLatin1Char('\n')).remove(QLatin1Char('\r')).remove(QLatin1Char('\t'));
    if (saanto.katkaise && saanto.maksimi > 0 && t.size() > saanto.maksimi)
        t = ilmanLoppuvalilyonteja(t.left(saanto.maksimi));
    if (saanto.korjaa) {
        // A cut can split a code: with maximum 6, "AB&CD" becomes "AB&amp;CD", is cut to "AB&amp"
        // and ends as "AB".
        const qsizetype et = t.lastIndexOf(QLatin1Char('&'));
        if (et >= 0 && t.indexOf(QLatin1Char(';'), et) < 0)
            t.truncate(et);
    }
    return fe_TaytaPituuteen(t, saanto.minimi, saanto.tayte);
}

QString fe_TaytaPituuteen(const QString &teksti, int minimi, QChar tayte)
{
    // leftJustified adds the fill on the right. A minimum of zero or less changes nothing.
    return minimi > 0 && teksti.size() < minimi ? teksti.leftJustified(minimi, tayte) : teksti;
}

QString fe_IlmanXmlEntiteetteja(const QString &teksti)
{
    static const std::pair<QLatin1String, QChar> koodit[] = {{QLatin1String("&lt;"), u'<'},
                                                              {QLatin1String("&gt;"), u'>'},
                                                              {QLatin1String("&apos;"), u'\''},
                                                              {QLatin1String("&quot;"), u'"'},
                                                              {QLatin1String("&amp;"), u'&'}};
    if (!teksti.contains(QLatin1Char('&')))
        return teksti;
    // One pass from the left, so that "&amp;lt;" gives "&lt;" and not "<".
    QString tulos;
    // A code gives one character, so the result never outgrows the text.
    tulos.reserve(teksti.size());
    for (qsizetype i = 0; i < teksti.size();) {
        bool korvattu = false;
        if (teksti.at(i) == QLatin1Char('&')) {
            for (const auto &[koodi, merkki] : koodit) {
                if (QStringView(teksti).mid(i).startsWith(koodi)) {
                    tulos += merkki;
                    i += koodi.size();
                    korvattu = true;
                    break;
                }
            }
        }
        // An "&" that begins none of the five codes is copied like other characters.
        if (!korvattu)
            tulos += teksti.at(i++);
    }
    return tulos;
}

}  // namespace VareZevYht2
