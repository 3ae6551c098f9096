/*
 * Gathers the rules for talking to the multibank program: fixed tables of materials and banks,
 * where the program and its settings lie, file names for the exchange, and the texts of the calls.
 * The saved program path leads to the exchange folder, in which free names are sought, and these
 * names become fields of a call string. Field values have to be checked before they are joined,
 * because the joining itself checks nothing. Nothing is cached, so settings and files are looked
 * up anew at each call.
 */
#include "bank_files/multibank_calls.h"

#include "foundation/data_root.h"
#include "foundation/files.h"
#include "foundation/settings_files.h"
#include "platform/core/VbError.h"
#include "platform/text/textfiles.h"

#include <QFileInfo>

namespace monipankkiyhteys {

std::optional<Aineisto> noudettavaAineisto(const QString &aineisto)
{
    if (aineisto == QStringLiteral("KTL"))
        return Aineisto{QStringLiteral("ktl"), QStringLiteral("saapuneet_viitemaksut_KTL"),
                        QStringLiteral("KTL-aineiston nouto Velmor Monipankilla")};
    if (aineisto == QStringLiteral("camt.054"))
        return Aineisto{QStringLiteral("camt054"), QStringLiteral("saapuneet_viitemaksut_camt.054"),
                        QStringLiteral("camt.054-aineiston nouto Velmor Monipankilla")};
    if (aineisto == QStringLiteral("HYLLASKUT"))
        return Aineisto{QStringLiteral("hyl"), QStringLiteral("Finvoicen_virhepalaute"),
                        QStringLiteral("Finvoicen virhepalautteiden nouto Velmor Monipankilla")};
    if (aineisto == QStringLiteral("RI"))
        return Aineisto{QStringLiteral("ri"), QStringLiteral("e-laskun_vastaanottoilmoitukset"),
                        QStringLiteral("e-laskun vastaanottoilmoitusten nouto Velmor Monipankilla")};
    return std::nullopt;
}

std::optional<Aineisto> lahetettavaLaji(const QString &laji)
{
    if (laji == QStringLiteral("si"))
        return Aineisto{QStringLiteral("si"), QStringLiteral("SI"),
                        QStringLiteral("Laskuttajailmoituksen lähetys Velmor Monipankilla")};
    if (laji == QStringLiteral("finv"))
        return Aineisto{QStringLiteral("finv"), QStringLiteral("finvoice"),
                        QStringLiteral("Finvoice-verkkolaskun lähetys Velmor Monipankilla")};
    return std::nullopt;
}

QString pankkiBicista(const QString &bic)
{
    // Compared exactly, so a BIC in lower case or with a branch code added finds nothing. Two BICs
    // may share one name.
    static const QList<QPair<QString, QString>> pankit = {
        {QStringLiteral("NDEAFIHH"), QStringLiteral("Nordea")},
        {QStringLiteral("HELSFIHH"), QStringLiteral("Aktia")},
        {QStringLiteral("ITELFIHH"), QStringLiteral("Sp")},
        {QStringLiteral("POPFFI22"), QStringLiteral("POP")},
        {QStringLiteral("OKOYFIHH"), QStringLiteral("OP")},
        {QStringLiteral("AABAFI22"), QStringLiteral("Ålandsbanken")},
        {QStringLiteral("HANDFIHH"), QStringLiteral("Handelsbanken")},
        {QStringLiteral("DABAFIHX"), QStringLiteral("DanskeBank")},
        {QStringLiteral("ESSEFIHX"), QStringLiteral("Skandinaviska Enskilda Banken")},
        {QStringLiteral("TAPIFI22"), QStringLiteral("S-Pankki")},
        {QStringLiteral("SBANFIHH"), QStringLiteral("S-Pankki")},
        {QStringLiteral("DNBAFIHX"), QStringLiteral("DnB NOR Bank ")},
        {QStringLiteral("SWEDFIHH"), QStringLiteral("Swedbank")},
    };
    for (const auto &[tunnus, nimi] : pankit)
        if (tunnus == bic)
            return nimi;
    return QString();
}

QStringList dialoginPankit()
{
    // Each name is spelled as in the BIC table above, so a bank found by its BIC can be matched to
    // an entry here; keep the two in step.
    return {QStringLiteral("Aktia"), QStringLiteral("DanskeBank"), QStringLiteral("Handelsbanken"),
            QStringLiteral("Nordea"), QStringLiteral("OP"), QStringLiteral("POP"), QStringLiteral("Sp"),
            QStringLiteral("Ålandsbanken")};
}

QString puhdistettuYtunnus(const QString &arvo)
{
    qsizetype alku = 0;
    // Only the digits 0 to 9 end the scan, and a text without any of them becomes empty. Whatever
    // follows the first digit is kept as it is.
    while (alku < arvo.size() && !(arvo.at(alku) >= u'0' && arvo.at(alku) <= u'9'))
        ++alku;
    return arvo.mid(alku);
}

QString aikaleima(const QDateTime &hetki)
{
    return hetki.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString asetustiedosto(const QString &nimi)
{
    const QString kansio = VareZevYht2::fe_AikaleimaTyontekijakansio();
    // Without the empty check the bare name would be looked up as a relative path. The name is
    // appended directly, so the folder text must bring its own separator.
    return kansio.isEmpty() ? QString() : VareZevYht2::foundPath(kansio + nimi);
}

QString monipankinPolku()
{
    const QString tiedosto = asetustiedosto(QStringLiteral("mpsijain.oma"));
    return tiedosto.isEmpty() ? QString()
                              : VareZevYht2::fe_LueAsetus(tiedosto, QString(), QStringLiteral("txtPolkuNimi"));
}

bool monipankkiMaaritetty()
{
    const QString polku = monipankinPolku().trimmed();
    // Looser than the check before starting: the file need not be executable to count as
    // configured.
    return !polku.isEmpty() && QFileInfo(VareZevYht2::foundPath(polku)).isFile();
}

bool monipankkiKaynnistettavissa(const QString &polku)
{
    if (polku.trimmed().isEmpty())
        return false;
    const QFileInfo ohjelma(VareZevYht2::foundPath(polku.trimmed()));
    return ohjelma.isFile() && ohjelma.isExecutable();
}

QString vaihtokansio(const QString &ohjelma)
{
    // The slash is added because vapaaNimi joins folder and name without one.
    return QFileInfo(VareZevYht2::foundPath(ohjelma.trimmed())).absolutePath() + u'/';
}

QString vapaaNimi(const QString &kansio, const QString &perus, bool merkki, const QString &paate)
{
    const auto varattu = [&](const QString &polku) {
        // The marker's name is the whole file name plus the ending, such as "a.txt.valmis". With
        // `merkki` set, a marker left alone is enough to make the name taken.
        return QFileInfo::exists(VareZevYht2::foundPath(polku)) ||
               (merkki && QFileInfo::exists(VareZevYht2::foundPath(polku + QStringLiteral(".valmis"))));
    };
    QString polku = kansio + perus + paate;
    // Numbering starts at 2: with "a.txt" and "a_2.txt" taken, the loop stops at "a_3.txt". The
    // name is only found, not reserved, as no file is created.
    for (int n = 2; varattu(polku); ++n)
        polku = kansio + perus + u'_' + QString::number(n) + paate;
    return polku;
}

QString noutokutsu(const Noutokutsu &k, const QString &ohjelmakoodi)
{
    // The receiver can tell the fields only by their place, so an empty one, such as a missing
    // start date, still keeps its semicolon. Several banks share the first field, as in
    // "Nordea+OP".
    return QStringList{k.pankit.join(u'+'), k.aineisto,  k.status,     k.ytunnukset, QStringLiteral("nouto"),
                       k.kohde,             ohjelmakoodi, k.alkaen,    k.paattyen}
        .join(u';');
}

QString lahetyskutsu(const Lahetyskutsu &k, const QString &ohjelmakoodi)
{
    // As in the fetch call, the fifth field names the action and the seventh is the program code;
    // the fields between and around them differ.
    return QStringList{k.pankki,  k.aineisto,          k.tiedosto,  k.ytunnus, QStringLiteral("lähetys"),
                       k.tilatiedosto, ohjelmakoodi}
        .join(u';');
}

std::optional<QString> kelvotonKentta(const QList<QPair<QString, QString>> &kentat)
{
    // The label is returned, not the value, so the caller can name the field to the user. With
    // several bad fields the first in the list wins. Tabs and line breaks count as control
    // characters.
    for (const auto &[nimi, arvo] : kentat)
        for (QChar c : arvo)
            if (c == u';' || c.category() == QChar::Other_Control)
                return nimi;
    return std::nullopt;
}

QString fe_TaginArvoTiedostosta(const QString &polku, const QString &tagi)
{
    const QString tiedosto = VareZevYht2::foundPath(polku);
    if (!QFileInfo(tiedosto).isFile())
        return QString();
    // The closing bracket is part of the search text, so a tag with attributes does not match.
    const QString avaus = u'<' + tagi.toLower() + u'>';
    QStringList rivit;
    try {
        rivit = platform::text::readLines(tiedosto);
    } catch (const platform::VbError &) {
        return QString();  // unreadable counts as missing
    }
    for (const QString &rivi : rivit) {
        if (!rivi.toLower().contains(avaus))
            continue;
        // For "<Pankki>OP</Pankki>" the value starts at index 8 and ends before the "<" at 10,
        // giving "OP". A value that continues on the next line is cut at the line end.
        const qsizetype alku = rivi.indexOf(u'>') + 1;
        qsizetype loppu = alku;
        while (loppu < rivi.size() && rivi.at(loppu) != u'<' && rivi.at(loppu) != u'>')
            ++loppu;
        // The first matching line decides even when its value is empty, which the caller cannot
        // tell from a missing tag.
        return rivi.mid(alku, loppu - alku);
    }
    return QString();
}

}  // namespace monipankkiyhteys
