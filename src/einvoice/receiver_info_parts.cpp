#include "einvoice/receiver_info_parts.h"

#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "platform/text/textfiles.h"

#include <QFile>
#include <QFileInfo>

namespace FinvoiceYhteiset {

namespace {

const QByteArray kLoppu("</FinvoiceReceiverInfo>");

// The lines of a line-broken copy (CR LF ends a line; the last line end makes no empty line).
QList<QByteArray> rivit(const QByteArray &tavut)
{
    QList<QByteArray> tulos = tavut.split('\n');
    for (QByteArray &rivi : tulos)
        if (rivi.endsWith('\r'))
            rivi.chop(1);
    if (!tulos.isEmpty() && tulos.last().isEmpty())
        tulos.removeLast();
    return tulos;
}

}  // namespace

bool finv_OnkoVastaanottoilmoitus(const QString &polku)
{
    return VareZevYht2::trap({8340, QStringLiteral("FinvoiceYhteiset"), QStringLiteral("finv_OnkoVastaanottoilmoitus")}, {},
                             false, [&] {
                                 QFile f(polku);
                                 if (!f.open(QIODevice::ReadOnly))
                                     return VareZevYht2::readFileBytes(polku).contains(kLoppu);  // raises the error
                                 // Read in pieces, keeping the tail of the last one, so that a huge file is never
                                 // read whole and a tag across two pieces is still seen.
                                 QByteArray edellinen;
                                 while (!f.atEnd()) {
                                     const QByteArray pala = edellinen + f.read(1 << 20);
                                     if (pala.contains(kLoppu))
                                         return true;
                                     edellinen = pala.right(kLoppu.size());
                                 }
                                 return false;
                             });
}

QString finv_RivitettyNimi(const QString &polku)
{
    if (polku.contains(u'.'))
        return polku.left(polku.size() - 4) + QStringLiteral("_rivitetty") + polku.right(4);
    return polku + QStringLiteral("_rivitetty");
}

QString finv_OsanNimi(const QString &polku, int n)
{
    const QString kansio = polku.left(polku.lastIndexOf(u'/') + 1);
    const QString nimi = polku.mid(kansio.size());
    const qsizetype piste = nimi.indexOf(u'.');
    const QString alku = piste < 0 ? nimi : nimi.left(piste);
    const QString paate = piste < 0 ? QString() : nimi.mid(piste);
    const QString ehdotus = kansio + alku + u'_' + QString::number(n) + paate;
    if (!QFileInfo::exists(ehdotus))
        return ehdotus;
    // A received file of that name is never replaced.
    for (int i = 1;; ++i) {
        const QString vapaa = kansio + alku + u'_' + QString::number(n) + u'_' + QString::number(i) + paate;
        if (!QFileInfo::exists(vapaa))
            return vapaa;
    }
}

QStringList finv_Vastaanottoilmoitukset(const QString &kansio)
{
    QStringList tulos;
    const QString k = kansio.endsWith(u'/') ? kansio : kansio + u'/';
    for (const QString &nimi : VareZevYht2::matchingNames(k, QStringLiteral("*"), false)) {
        const QString polku = k + nimi;
        if (QFileInfo(polku).isFile() && !nimi.startsWith(u'.') && finv_OnkoVastaanottoilmoitus(polku))
            tulos.append(polku);
    }
    return tulos;
}

QStringList finv_PilkoOsiin(const QString &vastaanotettu, const QString &rivitetty)
{
    const QList<QByteArray> kopio = rivit(VareZevYht2::readFileBytes(rivitetty));
    QStringList osat;
    qsizetype i = 0;
    int n = 0;
    while (i < kopio.size()) {
        ++n;
        while (i < kopio.size() && kopio.at(i).trimmed().isEmpty())
            ++i;
        // A last line gives a part only when it holds a whole message (a compact file on one line).
        if (i >= kopio.size() || (i == kopio.size() - 1 && !kopio.at(i).contains(kLoppu)))
            break;
        QByteArray osa = kopio.at(i) + "\r\n";
        ++i;
        while (i < kopio.size()) {
            const QByteArray &rivi = kopio.at(i++);
            osa += rivi + "\r\n";
            if (rivi.contains(kLoppu))
                break;
        }
        const QString polku = finv_OsanNimi(vastaanotettu, n);
        platform::text::writeFileAtomic(polku, osa);
        osat.append(polku);
    }
    return osat;
}

}  // namespace FinvoiceYhteiset
