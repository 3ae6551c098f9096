/*
 * Turns an invoice layout into lines of plain text and writes them to a file. tekstilaskunRivit
 * hands each layout line to tekstirivi, which splits it into tokens and asks a callback for the
 * text of the variables. The callback also gets the list of finished lines and may append to it,
 * which is how product rows get in between layout lines. Naming the file and writing it are
 * separate steps, and both report failure by throwing VbError.
 */
#include "invoice_print/text_invoice.h"

#include "platform/core/VbError.h"
#include "platform/printer/PdfBackend.h"
#include "platform/text/textfiles.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <utility>

namespace LsTulosta {

QString vas(const QString &teksti, int leveys)
{
    // Needed for negative widths: QString::left would return the whole text for them.
    if (leveys <= 0)
        return QString();
    return teksti.size() >= leveys ? teksti.left(leveys) : teksti.leftJustified(leveys, u' ');
}

// Cutting keeps the start of the text, not its end: at width 3 "7" becomes two blanks and "7", but
// "12345" becomes "123".
QString oik(const QString &teksti, int leveys)
{
    if (leveys <= 0)
        return QString();
    return teksti.size() >= leveys ? teksti.left(leveys) : teksti.rightJustified(leveys, u' ');
}

namespace {

QString tekstiksi(const QString &sana, const std::function<QString(const QString &)> &muuttuja)
{
    if (sana.startsWith(u'@') || sana.startsWith(u'#'))
        return muuttuja ? muuttuja(sana) : QString();
    if (sana.startsWith(QLatin1String("---")))
        return QString(124, u'_');
    return sana;
}

}  // namespace

// The place of a token is also the number of characters that must stand before it, so vas can pad
// or cut the result to it. In "A @X B" the tokens stand at 0, 2 and 5; if @X gives "12345", the
// line is first "A 12345", then cut to "A 123" before B is added, giving "A 123B". A long value
// thus loses its end to the next token.
QString tekstirivi(const QString &sovitusrivi, const std::function<QString(const QString &)> &muuttuja)
{
    QString rivi = sovitusrivi;
    rivi.replace(u'\t', u' ');
    rivi += u' ';
    QString tulos, sana;
    qsizetype alku = -1;
    // "@?Label": the label waits for the next variable of the line and stands only before a value.
    std::optional<std::pair<qsizetype, QString>> otsake;
    const auto sanaValmis = [&] {
        if (alku < 0)
            return;
        // The length test comes first because at(1) needs a second character. The label is only
        // stored here, with its own place, and nothing is written yet.
        if (sana.size() > 1 && sana.at(1) == u'?' && (sana.startsWith(u'@') || sana.startsWith(u'#'))) {
            otsake = {alku, sana.mid(2)};
        } else {
            const QString teksti = tekstiksi(sana, muuttuja);
            const bool muuttujana = sana.startsWith(u'@') || sana.startsWith(u'#');
            // A plain word leaves the label waiting; the first variable after it uses the label
            // up, whether or not its value is blank.
            if (muuttujana && otsake) {
                if (!teksti.trimmed().isEmpty())
                    tulos = vas(tulos, int(otsake->first)) + otsake->second;
                otsake.reset();
            }
            tulos = vas(tulos, int(alku)) + teksti;
        }
        sana.clear();
        alku = -1;
    };
    for (qsizetype i = 0; i < rivi.size(); ++i) {
        const QChar c = rivi.at(i);
        if (c == u' ') {
            sanaValmis();
            continue;
        }
        // Set before the bracket test, so a group takes the column of its "<".
        if (alku < 0)
            alku = i;
        if (c == u'<') {
            // The last position is the blank appended above, so an open group leaves it out: "<a
            // b" becomes "<a b ", the end is 4 and the token is "a b".
            qsizetype loppu = rivi.indexOf(u'>', i + 1);
            if (loppu < 0)
                loppu = rivi.size() - 1;  // an open group runs to the end of the line
            sana += rivi.mid(i + 1, loppu - i - 1);
            // Scanning goes on after the bracket within the same token, so "<a b>c" gives "a bc".
            i = loppu;
            continue;
        }
        sana += c;
    }
    // An open group moves the index to the end and the loop never sees the closing blank, so the
    // last token is finished here.
    sanaValmis();
    return tulos;
}

QStringList tekstilaskunRivit(const QStringList &sovitus, const Tekstimuuttuja &muuttuja,
                              const std::function<void(int rivinumero)> &tabissa)
{
    QStringList tiedosto;
    for (qsizetype n = 0; n < sovitus.size(); ++n) {
        if (tabissa && sovitus.at(n).contains(u'\t'))
            tabissa(int(n) + 1);
        // The line is held apart until it is complete, because the callback may append whole lines
        // to tiedosto meanwhile.
        const QString rivi = tekstirivi(sovitus.at(n), [&](const QString &merkki) {
            return muuttuja ? muuttuja(merkki, tiedosto) : QString();
        });
        tiedosto << rivi;
    }
    return tiedosto;
}

QString tekstilaskunTiedosto(const QString &kansio, const QString &laskunnumero)
{
    const QString nimi = printer::PdfBackend::safeBaseName(laskunnumero.right(8)) + QStringLiteral(".txt");
    // Both paths are made absolute and cleaned the same way, so that the comparison below works on
    // like forms.
    const QString juuri = QDir::cleanPath(QDir(kansio).absolutePath());
    const QString polku = QDir::cleanPath(QDir(juuri).filePath(nimi));
    // The added slash keeps a sibling such as "/a/bc" from matching the folder "/a/b"; the second
    // test refuses a path that leads into a subfolder.
    if (!polku.startsWith(juuri + u'/') || polku.mid(juuri.size() + 1).contains(u'/'))
        throw platform::VbError(75, QStringLiteral("Laskun ") + laskunnumero +
                                        QStringLiteral(" tiedosto ei pysy kansiossa ") + kansio + u'.');
    return polku;
}

void kirjoitaTekstilasku(const QString &polku, const QStringList &rivit)
{
    const QString kansio = QFileInfo(polku).absolutePath();
    // mkpath also succeeds when the folder already exists, so error 76 means that it could not be
    // made.
    if (!QDir().mkpath(kansio))
        throw platform::VbError(76, QStringLiteral("Kansiota ") + kansio + QStringLiteral(" ei voitu tehdä."));
    platform::text::writeLines(polku, rivit, platform::text::Codec::Ansi);
}

}  // namespace LsTulosta
