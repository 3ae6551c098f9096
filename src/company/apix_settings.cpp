/*
 * Turns stored settings into the dashed business id and the attachment folder's base path.
 */
#include "company/apix_settings.h"

#include "foundation/data_root.h"
#include "foundation/files.h"
#include "foundation/settings_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace apix {

QString fe_MuotoileYtunnus(const QString &ytunnus)
{
    qsizetype alku = 0;
    while (alku < ytunnus.size() && !ytunnus.at(alku).isDigit())
        ++alku;
    QString tulos = ytunnus.mid(alku);
    // An id that already has its dash is nine characters long and passes unchanged.
    if (tulos.size() == 8)
        tulos.insert(7, u'-');
    return tulos;
}

QString liitekansionPerus()
{
    const QString tyokalut = VareZevYht2::fe_AikaleimaTyontekijakansio();
    QString asetus;
    if (!tyokalut.isEmpty())
        asetus = VareZevYht2::fe_LueAsetus(VareZevYht2::foundPath(tyokalut + QStringLiteral("apixsija.oma")),
                                           QString(), QStringLiteral("txtLiiteKansio"))
                     .trimmed();
    static const QRegularExpression asemakirjain(QStringLiteral("^[A-Za-z]:"));
    QString perus;
    if (asetus.isEmpty() || asemakirjain.match(asetus).hasMatch())
        perus = QDir::home().filePath(QString::fromUtf16(kOletusliitekansio));
    else
        perus = QDir::home().absoluteFilePath(VareZevYht2::localPath(asetus));
    // cleanPath drops a closing slash, so the slash is added after it; the test keeps the root "/"
    // from becoming "//".
    perus = QDir::cleanPath(perus);
    if (!perus.endsWith(u'/'))
        perus += u'/';
    return perus;
}

}  // namespace apix
