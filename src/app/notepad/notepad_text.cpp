/*
 * Turns a file's text into the form the text area holds and back again, and works out the status
 * line, searches and file-type names for the notepad window. The line end found on loading has to
 * be kept and handed back on writing, since the shown text no longer tells which one the file
 * used. The functions share no state.
 */
#include "app/notepad/notepad_text.h"

#include "foundation/text_fields.h"

#include <algorithm>

namespace VareZevVemu {

namespace {

// A text of this length or longer gets a plain position in the status line instead of row and
// column, which need the line breaks counted.
constexpr int PisinRivitettyTeksti = 65534;

}  // namespace

// One CR LF anywhere decides for the whole text: "a\r\nb\nc\r" becomes "a\nb␊c␍" with the line end
// CR LF. A text without any LF, the empty one included, also gets CR LF.
MuistionTeksti muistioonNaytettavaksi(const QString &tiedostonTeksti)
{
    MuistionTeksti tulos;
    const bool crLfRivit = tiedostonTeksti.contains(QStringLiteral("\r\n"));
    tulos.rivinvaihto = crLfRivit || !tiedostonTeksti.contains(u'\n') ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString &n = tulos.naytto;
    n.reserve(tiedostonTeksti.size());
    const qsizetype pituus = tiedostonTeksti.size();
    for (qsizetype i = 0; i < pituus; ++i) {
        const QChar c = tiedostonTeksti.at(i);
        if (c == u'\r') {
            if (crLfRivit && i + 1 < pituus && tiedostonTeksti.at(i + 1) == u'\n') {
                n += u'\n';
                ++i;
            } else {
                n += QChar(YksinainenCr);
            }
        } else if (c == u'\n') {
            n += crLfRivit ? QChar(YksinainenLf) : QChar(u'\n');
        } else {
            n += c;
        }
    }
    return tulos;
}

QString tiedostoonKirjoitettavaksi(const QString &naytto, const QString &rivinvaihto)
{
    QString tulos;
    tulos.reserve(naytto.size() + naytto.size() / 16);
    for (const QChar c : naytto) {
        if (c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            tulos += rivinvaihto;
        else if (c == QChar(YksinainenLf))
            tulos += u'\n';
        else if (c == QChar(YksinainenCr))
            tulos += u'\r';
        else
            tulos += c;
    }
    return tulos;
}

QString muistionTilarivi(const QString &naytto, int kursori, const QString &polku, bool muutettu,
                         const QString &viesti)
{
    using VareZevYht2::va;
    // Keeps the cuts below inside the text: position 10 in a text of 3 characters counts as 3.
    kursori = std::clamp(kursori, 0, int(naytto.size()));
    QString rivi;
    if (naytto.size() < PisinRivitettyTeksti) {
        const QStringView alku = QStringView(naytto).left(kursori);
        const int rivinumero = 1 + int(alku.count(u'\n'));
        const int riveja = 1 + int(naytto.count(u'\n'));
        // On the first row lastIndexOf gives -1, so columns start from 1 there too. In "ab\ncd"
        // position 4 follows a break at 2 and gives row 2, column 2.
        const int sarake = kursori - int(alku.lastIndexOf(u'\n'));
        rivi = va(QStringLiteral("Rivi %1/%2, Sarake %3").arg(rivinumero).arg(riveja).arg(sarake), 24)
               + QStringLiteral(" Tiedosto:") + polku;
        if (muutettu)
            rivi += QStringLiteral(" (tallettamattomia muutoksia)");
    } else {
        rivi = va(QStringLiteral("pos: ") + QString::number(kursori + 1), 24) + QStringLiteral(" Tiedosto:") + polku;
    }
    return rivi + QStringLiteral("   ") + viesti;
}

int etsiEteenpain(const QString &teksti, const QString &haettava, int alku, Qt::CaseSensitivity cs)
{
    if (haettava.isEmpty())
        return -1;
    if (alku >= 0 && alku <= teksti.size()) {
        const qsizetype osuma = teksti.indexOf(haettava, alku, cs);
        if (osuma >= 0)
            return int(osuma);
    }
    return int(teksti.indexOf(haettava, 0, cs));
}

int etsiTaaksepain(const QString &teksti, const QString &haettava, int ennen, Qt::CaseSensitivity cs)
{
    if (haettava.isEmpty())
        return -1;
    // The last start whose match still ends by `ennen`: "ab" before 3 in "abab" may start at 1 at
    // the latest, so 0 is found. A negative value must not reach lastIndexOf, which would count it
    // from the end.
    const int viimeinenAlku = ennen - int(haettava.size());
    if (viimeinenAlku >= 0) {
        const qsizetype osuma = teksti.lastIndexOf(haettava, viimeinenAlku, cs);
        if (osuma >= 0)
            return int(osuma);
    }
    return int(teksti.lastIndexOf(haettava, -1, cs));
}

QString tiedostotyypinNimi(const QString &tarkenne)
{
    const QString t = tarkenne.toLower();
    if (t == QStringLiteral("oma"))
        return QStringLiteral("Määrittelytiedosto");
    if (t == QStringLiteral("exe"))
        return QStringLiteral("Ohjelmat");
    if (t == QStringLiteral("lom"))
        return QStringLiteral("Lomakesovitus");
    if (t == QStringLiteral("*") || t.size() < 2)
        return QStringLiteral("Kaikki tiedostot");
    return tarkenne + QStringLiteral("-tiedostot");
}

}  // namespace VareZevVemu

namespace VareZevYht2 {

int fe_MontakoKertaa(const QString &teksti, const QString &haettava)
{
    int kertaa = 0;
    qsizetype alku = 0;
    for (;;) {
        // Ends the loop for an empty sought text, which indexOf finds at every start.
        if (alku >= teksti.size())
            return kertaa;
        const qsizetype osuma = teksti.indexOf(haettava, alku);
        if (osuma < 0)
            return kertaa;
        ++kertaa;
        alku = osuma + 1;
    }
}

}  // namespace VareZevYht2
