/*
 * Turns the saved settings into paths, flags and a wait limit, and builds the strings that a send
 * needs. lueAsetukset is the entry for the settings: it reads the raw texts and passes them
 * through ohjelmanPolku and odotusraja. For a send, the result of ymparisto goes into both
 * tilatiedosto and kutsu, and kelvotonPolku has to test the paths before kutsu joins them.
 */
#include "einvoice/apix_connection.h"

#include "bank_files/multibank_calls.h"
#include "company/apix_settings.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/settings_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace apix {

namespace {

QString kotona(const QString &polku)
{
    return QDir::cleanPath(QDir::home().filePath(polku));
}

bool windowsinPolku(const QString &asetus)
{
    // Any single letter followed by a colon counts, so "C:\Ohjelmat\x" matches and "/home/x" does
    // not.
    static const QRegularExpression asemakirjain(QStringLiteral("^[A-Za-z]:"));
    return asemakirjain.match(asetus).hasMatch();
}

}  // namespace

QString oletusohjelma()
{
    return kotona(QStringLiteral("velmorapixyhteys/velmorapixyhteys"));
}

QString pilviohjelma()
{
    return kotona(QStringLiteral("pilvi/velmorapixyhteys/velmorapixyhteys"));
}

QString pilviliitekansio()
{
    return kotona(QStringLiteral("pilvi/") + QString::fromUtf16(kOletusliitekansio));
}

QString oletusliitekansio()
{
    return kotona(QString::fromUtf16(kOletusliitekansio));
}

QString asetustiedosto()
{
    return monipankkiyhteys::asetustiedosto(QStringLiteral("apixsija.oma"));
}

QString ohjelmanPolku(const QString &asetus)
{
    const QString polku = asetus.trimmed();
    if (polku.isEmpty() || windowsinPolku(polku))
        return oletusohjelma();
    // absoluteFilePath leaves an absolute path as it is, so only a relative one is placed under
    // the home folder.
    return QDir::cleanPath(QDir::home().absoluteFilePath(VareZevYht2::localPath(polku)));
}

Asetukset lueAsetukset()
{
    Asetukset a;
    const QString tiedosto = asetustiedosto();
    QStringList arvot(4);
    // The values come back by position, so the order of these keys must match the indexes read
    // below.
    if (!tiedosto.isEmpty())
        arvot = VareZevYht2::fe_LueAsetukset(tiedosto, {QStringLiteral("txtPolkuNimi"), QStringLiteral("chkTesti"),
                                                          QStringLiteral("txtMaksimiOdotusaika"),
                                                          QStringLiteral("chkHiljennaTaustakaynnistys")});
    // Guarantees that at(0) to at(3) exist even if fewer values came back.
    arvot.resize(4);
    a.ohjelma = ohjelmanPolku(arvot.at(0));
    a.liitekansio = liitekansionPerus();
    a.testi = VareZevYht2::fe_ValintaruutuValittu(arvot.at(1).trimmed());
    a.maksimi = odotusraja(arvot.at(2));
    a.hiljenna = VareZevYht2::fe_ValintaruutuValittu(arvot.at(3).trimmed());
    return a;
}

bool ohjelmaLoytyy(const QString &ohjelma)
{
    return monipankkiyhteys::monipankkiKaynnistettavissa(ohjelma);
}

bool yhteysohjelmaLoytyy()
{
    return ohjelmaLoytyy(lueAsetukset().ohjelma);
}

int odotusraja(const QString &teksti)
{
    // Text after the number is ignored: "45 sek" gives 45, while ",5" has no leading digit and
    // gives 30.
    static const QRegularExpression luku(QStringLiteral("^\\s*([+-]?[0-9]+(?:[.,][0-9]*)?)"));
    const auto osuma = luku.match(teksti);
    if (!osuma.hasMatch())
        return 30;
    QString numero = osuma.captured(1);
    numero.replace(u',', u'.');
    const double arvo = numero.toDouble();
    // Limits the value before the conversion to int, which could not hold a very long number.
    if (!std::isfinite(arvo) || std::abs(arvo) > 1e6)
        return arvo < 0 ? -1000000 : 1000000;
    // Halves round away from zero: "2,5" becomes 3, while "0,4" becomes 0 and so 30. A negative
    // number passes through.
    const int raja = int(std::lround(arvo));
    return raja == 0 ? 30 : raja;
}

QString ymparisto(bool testi)
{
    return testi ? QStringLiteral("testi") : QStringLiteral("tuotanto");
}

QString tilatiedosto(const QString &liitekansio, const QString &ymparisto, const QString &ytunnus,
                     const QDateTime &hetki)
{
    QString perus = liitekansio;
    if (!perus.endsWith(u'/'))
        perus += u'/';
    const QString kansio = perus + ymparisto + QStringLiteral("/lahetetyt/") + ytunnus + u'/';
    return monipankkiyhteys::vapaaNimi(kansio, monipankkiyhteys::aikaleima(hetki), false, QStringLiteral(".tmp"));
}

QString kutsu(const QString &tiedosto, const QString &tilatiedosto, const QString &ohjelmakoodi,
              const QString &ymparisto)
{
    return QStringList{tiedosto, QStringLiteral("lähetys"), tilatiedosto, ohjelmakoodi, ymparisto}.join(u';');
}

std::optional<QString> kelvotonPolku(const QStringList &polut)
{
    // Only whether the check objects is used; the path itself is returned so that the caller can
    // show it.
    for (const QString &polku : polut)
        if (monipankkiyhteys::kelvotonKentta({{polku, polku}}))
            return polku;
    return std::nullopt;
}

}  // namespace apix
