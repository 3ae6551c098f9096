/*
 * Splits the error log into numbered entries for viewing. The bytes are decoded and cut into lines
 * once, and the index of each header line is stored; full texts and summaries are then cut from
 * those lines on request. The line labels searched for here must match those the error reporter
 * writes.
 */
#include "foundation/error_log_entries.h"

#include "foundation/data_root.h"
#include "foundation/files.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QRegularExpression>

namespace VareZevYht2 {

QString virhelokinPolku()
{
    QString juuri = fe_apppath();
    if (!juuri.endsWith(u'/'))
        juuri += u'/';
    return foundPath(juuri + QStringLiteral("virhelog.txt"));
}

Virheloki Virheloki::lue(const QString &polku)
{
    return tekstista(platform::text::readBytes(polku));
}

Virheloki Virheloki::tekstista(const QByteArray &sisalto)
{
    // CR LF comes first in the pattern; otherwise the pair would break at CR and leave LF at the
    // start of the next line.
    static const QRegularExpression rivinloppu(QStringLiteral("\r\n|\r"));
    Virheloki loki;
    loki.m_sisalto = sisalto;
    QString teksti = platform::text::decode(sisalto, platform::text::Codec::Ansi);
    if (teksti.endsWith(u'\r') || teksti.endsWith(QStringLiteral("\r\n")))
        teksti.chop(teksti.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    // Splitting an empty text would give one empty line, so an empty log keeps no lines at all.
    if (!teksti.isEmpty())
        loki.m_rivit = teksti.split(rivinloppu);
    for (qsizetype i = 0; i < loki.m_rivit.size(); ++i) {
        if (loki.m_rivit.at(i).contains(QStringLiteral(" - virheraportti")))
            loki.m_alut.append(i);
    }
    return loki;
}

QStringList Virheloki::rivit(int m) const
{
    if (m < 1 || m > merkintoja())
        return {};
    const qsizetype alku = m_alut.at(m - 1);
    const qsizetype loppu = m < merkintoja() ? m_alut.at(m) : m_rivit.size();
    return m_rivit.mid(alku, loppu - alku);
}

QString Virheloki::teksti(int m) const
{
    QString teksti;
    for (const QString &rivi : rivit(m))
        teksti += QStringLiteral("\r\n") + rivi;
    return teksti;
}

QString Virheloki::yhteenveto(int m) const
{
    QString yhteenveto;
    QString edellinen;
    for (const QString &rivi : rivit(m)) {
        // The label is 12 characters long, and the date after it starts the summary anew,
        // replacing anything gathered earlier.
        if (rivi.contains(QStringLiteral("Tulostettu: ")))
            yhteenveto = rivi.mid(12);
        // The description stands on the line just above the number, which is why the previous line
        // is remembered.
        if (rivi.contains(QStringLiteral("(virhe ")))
            yhteenveto += u' ' + edellinen + u' ' + rivi;
        if (rivi.contains(QStringLiteral("Kutsurivi ")) || rivi.contains(QStringLiteral("Moduulista ")) ||
            rivi.contains(QStringLiteral("Rutiinista ")))
            yhteenveto += u' ' + rivi;
        edellinen = rivi;
    }
    return yhteenveto;
}

}  // namespace VareZevYht2
