/*
 * Splits a whole name at its first or last blank, depending on which part is asked for and which
 * is written first.
 */
#include "foundation/name_parts.h"

#include "foundation/text_fields.h"

namespace VareZevYht2 {

QString fe_NimenOsa(const QString &nimi, const QString &osa, const QString &jarjestys)
{
    const qsizetype ensimmainen = nimi.indexOf(u' ');
    if (ensimmainen < 0)
        return QString();
    const qsizetype viimeinen = nimi.lastIndexOf(u' ');
    const bool ensin = jarjestys == QLatin1String("ensin");
    if (!ensin && !jarjestys.isEmpty())
        return QString();
    // With "ensin", "Anna Maria Virtanen" is cut at its last blank and gives "Anna Maria"; without
    // it the cut is at the first.
    if (osa == QLatin1String("etunimi"))
        return ensin ? nimi.left(viimeinen) : ilmanReunavalilyonteja(nimi.mid(ensimmainen + 1));
    if (osa == QLatin1String("sukunimi"))
        return ensin ? ilmanReunavalilyonteja(nimi.left(ensimmainen)) : nimi.mid(viimeinen + 1);
    return QString();
}

}  // namespace VareZevYht2
