/*
 * Reads stored fields leniently and formats numbers and dates for the message body. Numbers other
 * than amounts share desimaaleilla, while amounts go through the Raha type for their rounding.
 */
#include "einvoice/finvoice_values.h"

#include "foundation/dates.h"
#include "foundation/money.h"

#include <QDate>

namespace FinvoiceYhteiset {

namespace {

// x with at most `desimaalit` decimals and at least `vahintaan`, trailing zeros dropped.
QString desimaaleilla(double x, int desimaalit, int vahintaan)
{
    QString s = QString::number(x, 'f', desimaalit);
    const qsizetype piste = s.indexOf(u'.');
    if (piste >= 0) {
        qsizetype loppu = s.size();
        // With 24 and at least one decimal, "24.000" is cut to "24.0". With none required, the
        // loop stops just after the point, so the zeros of a whole number such as 10 are kept and
        // only the point goes next.
        while (loppu > piste + 1 + vahintaan && s.at(loppu - 1) == u'0')
            --loppu;
        if (loppu == piste + 1)
            --loppu;
        s.truncate(loppu);
    }
    // A small negative value such as -0.0001 rounds to "-0.000" and is trimmed to "-0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s.replace(u'.', u',');
}

}  // namespace

double luku(const QVariant &arvo)
{
    if (arvo.isNull() || !arvo.isValid())
        return 0;
    bool ok = false;
    const double x = arvo.toDouble(&ok);
    return ok ? x : 0;
}

QString teksti(const QVariant &arvo)
{
    return arvo.isNull() || !arvo.isValid() ? QString() : arvo.toString();
}

QString rahana(double x) { return VareZevYht2::Raha::luvusta(x).teksti(); }
QString kantana(double x) { return desimaaleilla(x, 3, 1); }
QString prosenttina(double x) { return desimaaleilla(x, 3, 0); }
QString lukuna(double x) { return desimaaleilla(x, 10, 0); }

QString pvmFinvoice(const QString &pvm)
{
    const QDate d = VareZevYht2::pvmTekstista(pvm.trimmed());
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

}  // namespace FinvoiceYhteiset
