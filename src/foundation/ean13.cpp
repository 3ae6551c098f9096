/*
 * Checks EAN-13 codes, computes their check digits and prints them as bar symbols. Printing
 * validates the code first, then turns it into a string of 95 modules, "1" for dark and "0" for
 * light, and draws a line for each dark one with the digits underneath. The module string is put
 * together from one table of digit patterns, from which the other two digit sets are derived, and
 * one table that hides the first digit in the choice of sets. Drawing changes many settings of the
 * shared current printer and puts them back at the end.
 */
#include "foundation/ean13.h"

#include "foundation/numbers_money.h"
#include "platform/printer/printers.h"

#include <algorithm>

namespace {

// Seven modules for each digit 0 to 9 in the L set. The R and G patterns are computed from these,
// so a change here alters all three sets.
const char *const kLkoodit[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                  "0110001", "0101111", "0111011", "0110111", "0001011"};
// Indexed by the code's first digit, which gets no bars of its own; it can be read back from which
// of the left six digits use the G set.
const char *const kPariteetit[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                     "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// The digit of a one-character text, or -1.
int numeronArvo(const QString &numero)
{
    if (numero.size() != 1 || numero.at(0) < QLatin1Char('0') || numero.at(0) > QLatin1Char('9'))
        return -1;
    return numero.at(0).unicode() - '0';
}

constexpr double kTwipsiaSentille = 567;
constexpr double kOletusleveys = 3.135;  // cm
constexpr double kVali = 0.363;          // cm from the current position to the first bar
constexpr double kVartijanLisa = 0.165;  // cm that the guard bars reach below the others

// The start, middle and end guards are modules 0 to 2, 45 to 49 and 92 to 94 of the 95.
bool onVartija(int moduuli)  // 0-based
{
    return moduuli < 3 || (moduuli >= 45 && moduuli < 50) || moduuli >= 92;
}

// Other characters count as 0, so a check digit can be computed even for a text with forbidden
// characters in it.
int merkinArvo(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

}  // namespace

namespace VareZevVemu {

// Reports one problem at a time: the length first, then the check digit, then forbidden
// characters, of which the last one found is named.
QString fe_EanVirheilmoitus(const QString &koodi)
{
    if (koodi.size() != 13)
        return QStringLiteral("Ean koodin pituuden tulee olla 13. Pituus on nyt ") + QString::number(koodi.size());
    QString viesti;
    for (int i = 0; i < 13; ++i) {
        const QChar c = koodi.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            viesti = QStringLiteral(" kielletty merkki '") + c + QStringLiteral("' ( ") + QString::number(i + 1)
                     + QStringLiteral("). EAN koodissa voi olla vain numeroita.");
    }
    const QString tarkiste = fe_EanTarkiste(koodi);
    if (tarkiste != koodi.right(1))
        return QStringLiteral("EAN koodin tarkiste väärin, pitää olla ") + tarkiste;
    return viesti;
}

// Weights run 3, 1, 3, 1 from the right, so the same loop serves 7 and 12 digits. For
// "123456789012" the sum is 92 and the check digit 8.
QString fe_EanTarkiste(const QString &koodi)
{
    QString numerot = koodi;
    if (numerot.size() == 13 || numerot.size() == 8)
        numerot.chop(1);
    if (numerot.size() != 12 && numerot.size() != 7)
        return {};
    int summa = 0;
    int paino = 3;
    for (qsizetype i = numerot.size() - 1; i >= 0; --i) {
        summa += merkinArvo(numerot.at(i)) * paino;
        paino = 4 - paino;
    }
    // The outer remainder turns 10 into 0: "1234567" sums to 60, which gives 0.
    return QString::number((10 - summa % 10) % 10);
}

// 3 + 6 * 7 + 5 + 6 * 7 + 3 = 95 modules for thirteen digits. A character that is no digit adds no
// modules and would shift the ones after it, so check the code before calling.
QString fe_Ean13Bitit(const QString &koodi)
{
    const QString pariteetti = fe_EanPariteetti(koodi.left(1));
    QString tulos = QStringLiteral("101");
    for (int i = 1; i <= 6; ++i) {
        const QString numero = koodi.mid(i, 1);
        tulos += pariteetti.mid(i - 1, 1) == QLatin1String("B") ? fe_EanGkoodi(numero) : fe_EanLkoodi(numero);
    }
    tulos += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        tulos += fe_EanRkoodi(koodi.mid(i, 1));
    return tulos + QStringLiteral("101");
}

QString fe_EanPariteetti(const QString &ensimmainen)
{
    const int n = numeronArvo(ensimmainen);
    return n < 0 ? QString() : QString::fromLatin1(kPariteetit[n]);
}

QString fe_EanLkoodi(const QString &numero)
{
    const int n = numeronArvo(numero);
    return n < 0 ? QString() : QString::fromLatin1(kLkoodit[n]);
}

// The R pattern is the L pattern with dark and light swapped: digit 0 goes from 0001101 to
// 1110010.
QString fe_EanRkoodi(const QString &numero)
{
    QString koodi = fe_EanLkoodi(numero);
    for (QChar &c : koodi)
        c = c == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
    return koodi;
}

// The G pattern is the R pattern read backwards: digit 0 goes from 1110010 to 0100111.
QString fe_EanGkoodi(const QString &numero)
{
    QString koodi = fe_EanRkoodi(numero);
    std::reverse(koodi.begin(), koodi.end());
    return koodi;
}

void se_TulostaEan13(const QString &koodi, double leveys, const QVariant &korkeus)
{
    QString ean = koodi.trimmed();
    if (ean.size() == 12)
        ean.prepend(QLatin1Char('0'));
    // Leaves before the printer is touched, so an invalid code changes neither the settings nor
    // the position.
    if (!fe_EanVirheilmoitus(ean).isEmpty())
        return;

    printer::Printer &p = printer::current();
    const double twipsX = p.twipsPerPixelX();
    const double twipsY = p.twipsPerPixelY();
    // Whole pixels per module, at least 1 because of the added one. The default width at 2.4 twips
    // per pixel is about 740 pixels; divided by 94 that is 7.9, cut to 7, plus 1 = 8, so the
    // symbol takes 760 pixels.
    const int moduuli = int((leveys > 0 ? leveys : kOletusleveys) * kTwipsiaSentille / twipsX / 94) + 1;
    double korkeusCm = 2.285;
    const QString korkeusTeksti = korkeus.toString().trimmed();
    if (korkeusTeksti == QLatin1String("1/2"))
        korkeusCm = 1.285;
    else if (VareZevYht2::fe_yleisval(korkeusTeksti) > 0)
        korkeusCm = VareZevYht2::fe_yleisval(korkeusTeksti);
    const int palkki = int(korkeusCm * kTwipsiaSentille / twipsY);
    const int vartija = int((korkeusCm + kVartijanLisa) * kTwipsiaSentille / twipsY);

    // Each setting changed below is kept here and restored at the end; a further change needs both
    // steps too.
    const int viivanLeveys = p.drawWidth();
    const printer::ScaleMode mittakaava = p.scaleMode();
    const int piirtotapa = p.drawMode();
    const int viivatyyli = p.drawStyle();
    const bool lapinakyva = p.fontTransparent();
    const int tayttotyyli = p.fillStyle();
    const QColor tayttovari = p.fillColor();
    const QString fontti = p.fontName();
    const double koko = p.fontSize();

    p.setScaleMode(printer::ScaleMode::Pixels);
    p.setDrawWidth(moduuli);
    p.setDrawMode(1);
    p.setDrawStyle(0);
    p.setFillStyle(0);
    p.setFillColor(Qt::black);
    p.setFontTransparent(false);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(14);
    // Six digits must fit under their 6 * 7 = 42 modules. The size drops a point at a time, then
    // once more to leave some room.
    while (p.textWidth(QStringLiteral("123456")) > 42.0 * moduuli && p.fontSize() > 2)
        p.setFontSize(p.fontSize() - 1);
    if (p.fontSize() > 1)
        p.setFontSize(p.fontSize() - 1);

    // Read after the switch to pixels, because the positions below are computed in pixels.
    const double alkuX = p.currentX();
    const double y = p.currentY();
    const double x0 = alkuX + int(kVali * kTwipsiaSentille / twipsX);
    const QString bitit = fe_Ean13Bitit(ean);
    // Each dark module is a line one module wide down its middle, so that neighbouring dark
    // modules join without a light line between them.
    for (int i = 0; i < bitit.size(); ++i) {
        if (bitit.at(i) != QLatin1Char('1'))
            continue;
        // With 8-pixel modules the first line is centred at x0 + 4 and the next at x0 + 12, so
        // their edges meet at x0 + 8.
        const double keski = x0 + double(i) * moduuli + moduuli / 2.0;
        p.line(keski, y, keski, y + (onVartija(i) ? vartija : palkki));
    }

    const double tekstiY = y + palkki;
    const int sisennys = int(1.5 * moduuli);
    // The first digit stands in the gap left of the bars. A leading 0 is not printed, so a
    // 12-digit code shows just its own digits.
    if (ean.at(0) != QLatin1Char('0')) {
        p.setCurrentX(alkuX);
        p.setCurrentY(tekstiY);
        p.print(ean.left(1), true);
    }
    p.setCurrentX(x0 + 3.0 * moduuli + sisennys);
    p.setCurrentY(tekstiY);
    p.print(ean.mid(1, 6), true);
    // The right half begins at module 3 + 42 + 5 = 50.
    p.setCurrentX(x0 + 50.0 * moduuli + sisennys);
    p.setCurrentY(tekstiY);
    p.print(ean.mid(7, 6), true);

    // Restoring the scale keeps the position where the digits left it.
    p.setDrawWidth(viivanLeveys);
    p.setScaleMode(mittakaava);
    p.setDrawMode(piirtotapa);
    p.setDrawStyle(viivatyyli);
    p.setFontTransparent(lapinakyva);
    p.setFillStyle(tayttotyyli);
    p.setFillColor(tayttovari);
    p.setFontName(fontti);
    p.setFontSize(koko);
}

}  // namespace VareZevVemu
