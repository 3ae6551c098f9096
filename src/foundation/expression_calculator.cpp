/*
 * Works out short typed arithmetic and returns the answer as text; a separate helper reverses a
 * text. MatemaattisestiLaskettuQb checks and tidies the input, jasennaLauseke cuts it into numbers
 * and operators, and laskeLauseke folds those two lists down to one number, which is then written
 * with two decimals. Failures travel between them as platform::VbError. Nothing is kept from one
 * call to the next.
 */
#include "foundation/expression_calculator.h"

#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"

#include <QList>
#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype kLausekeEnintaan = 1000;
constexpr qsizetype kOperaattoreitaEnintaan = 200;

bool onLaskumerkki(QChar c) { return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'x' || c == u'X'; }

// Each step's result is kept as its text would keep it: 15 significant digits.
double valitulos(double x)
{
    // Infinity and NaN stop here, so neither reaches the next step. A finite 0.1 + 0.2 comes back
    // as 0.3, without the binary tail.
    if (!std::isfinite(x))
        throw platform::VbError(platform::err::Overflow, QStringLiteral("Overflow"));
    return QString::number(x, 'g', 15).toDouble();
}

// luvut holds one number more than merkit; laskeLauseke relies on this when it reads luvut[i + 1]
// and, at the end, luvut[0].
struct LaskinLauseke {
    QList<double> luvut;
    QList<QChar> merkit;  // between luvut[i] and luvut[i + 1]: '+', '-', '*' or '/'
};

LaskinLauseke jasennaLauseke(const QString &teksti)
{
    LaskinLauseke l;
    QString luku;
    bool negatiivinen = false;
    auto lisaaLuku = [&] {
        const double arvo = VareZevYht2::fe_yleisval(luku);
        l.luvut.append(negatiivinen ? -arvo : arvo);
        luku.clear();
        negatiivinen = false;
    };
    for (QChar c : teksti) {
        if (!onLaskumerkki(c)) {
            luku += c;
            continue;
        }
        // A minus before any digit of a number is its sign: at the start or after another operator.
        if (c == u'-' && !negatiivinen && luku.trimmed().isEmpty()) {
            negatiivinen = true;
            continue;
        }
        lisaaLuku();
        l.merkit.append(c == u'x' || c == u'X' ? QChar(u'*') : c);
    }
    // The last number has no operator after it to store it. Even an empty text gets one number
    // this way.
    lisaaLuku();
    return l;
}

double laskeLauseke(LaskinLauseke l)
{
    // Multiplication and division first, the leftmost first.
    for (qsizetype i = 0; i < l.merkit.size();) {
        const QChar m = l.merkit.at(i);
        if (m != u'*' && m != u'/') {
            ++i;
            continue;
        }
        const double a = l.luvut.at(i);
        const double b = l.luvut.at(i + 1);
        if (m == u'/' && b == 0)
            throw platform::VbError(platform::err::DivisionByZero, QStringLiteral("Division by zero"));
        // The result replaces both numbers and i stays put, because the next operator has moved
        // into this place: 8/4*2 goes from {8, 4, 2} to {2, 2} to {4}.
        l.luvut[i] = valitulos(m == u'*' ? a * b : a / b);
        l.luvut.removeAt(i + 1);
        l.merkit.removeAt(i);
    }
    double tulos = l.luvut.at(0);
    for (qsizetype i = 0; i < l.merkit.size(); ++i)
        tulos = valitulos(l.merkit.at(i) == u'+' ? tulos + l.luvut.at(i + 1) : tulos - l.luvut.at(i + 1));
    return tulos;
}

}  // namespace

namespace VareZevYht2 {

QString MatemaattisestiLaskettuQb(const QString &lauseke)
{
    return trap({0, QStringLiteral("VareZevYht2"), QStringLiteral("MatemaattisestiLaskettuQb")}, {}, QString(), [&] {
        if (lauseke.size() > kLausekeEnintaan
            || std::count_if(lauseke.begin(), lauseke.end(), onLaskumerkki) > kOperaattoreitaEnintaan)
            return QString();
        QString teksti = lauseke.startsWith(u'=') ? lauseke.mid(1) : lauseke;
        // This matters at the start of a text: "--5" becomes "+5", read as 0 + 5, while the parser
        // alone would make it 0 - 5.
        const qsizetype kaksoismiinus = teksti.indexOf(QLatin1String("--"));
        if (kaksoismiinus >= 0)
            teksti.replace(kaksoismiinus, 2, QStringLiteral("+"));
        try {
            return pyoristettyTeksti(laskeLauseke(jasennaLauseke(teksti)), 2);
        } catch (const platform::VbError &e) {
            // Caught inside trap, so 1/0 answers "0" without a problem dialog; a rethrown error is
            // reported by trap.
            if (e.number() == platform::err::DivisionByZero || e.number() == platform::err::Overflow)
                return QStringLiteral("0");
            throw;
        }
    });
}

QString TakaperinQb(const QString &teksti)
{
    // Whole code points are reversed, not UTF-16 units, so a surrogate pair keeps its order.
    QList<uint> merkit = teksti.toUcs4();
    std::reverse(merkit.begin(), merkit.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(merkit.constData()), merkit.size());
}

}  // namespace VareZevYht2
