#pragma once
// The text of one XML element value as the message writers count it: special characters counted as
// their entity codes ("&" is five characters), line breaks and tabs removed, cut to a maximum
// without leaving half an entity code, padded to a minimum.
#include <QString>

namespace VareZevYht2 {

struct XmlArvonSaanto {
    int maksimi = 0;           // > 0: at most this many characters (counted as the result stands)
    int minimi = 0;            // a shorter result is padded with `tayte`
    bool entiteetit = true;    // "&", "<", ">", "'" and '"' as their entity codes
    bool katkaise = true;      // cut to the maximum, trailing blanks of a cut value removed
    bool korjaa = true;        // a last "&" with no ";" after it is cut off with what follows it
    QChar tayte = u'.';
};

// The value by the rule, in the order: entity codes, line breaks and tabs removed, cut, repair,
// padding. The result holds entity codes where the rule puts them.
QString fe_XmlArvo(const QString &arvo, const XmlArvonSaanto &saanto);
// The text padded with `tayte` to `minimi` characters; a longer one unchanged.
QString fe_TaytaPituuteen(const QString &teksti, int minimi, QChar tayte = u'.');
// The five entity codes of fe_XmlEntiteetit back to their characters (other "&" texts stay).
QString fe_IlmanXmlEntiteetteja(const QString &teksti);

}  // namespace VareZevYht2
