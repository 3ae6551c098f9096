/*
 * Turns one field of one product row into print text, blank when there is nothing to print. The
 * field name is looked up in a fixed table, which also decides how the value is formatted; the row
 * is then found by its 1-based position in a clone of the recordset. Two small parsers split texts
 * of the form name(number) into the name and the number.
 */
#include "documents/screen/row_print_fields.h"

#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "documents/document/entry_rounding.h"
#include "documents/screen/entry_screen.h"
#include "platform/core/VbError.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/gridformat.h"

#include <cmath>
#include <limits>

namespace LsLaskunSyotto {

namespace {

// When luku is false the value is returned as plain text. A number without a muoto goes through
// lukuTekstina instead of a print pattern.
struct Rivikentta {
    const char16_t *nimi;
    bool luku;
    const char16_t *muoto;  // money fields: the print format
};

// The fields of a row-buffer row; only these can be asked for.
constexpr Rivikentta kRivikentat[] = {
    {u"Tuotenumero", false, nullptr},
    {u"Tuoteryhmä", false, nullptr},
    {u"Nimike", false, nullptr},
    {u"Määrä", true, nullptr},
    {u"Yksikkö", false, nullptr},
    {u"a-hinta", true, u"###########0.00##############"},
    {u"yhteensä mk", true, u"###########0.00"},
    {u"ale %", true, nullptr},
    {u"ale mk", true, u"###########0.00"},
    {u"netto mk", true, u"###########0.00"},
    {u"alv %", true, nullptr},
    {u"alv mk", true, u"###########0.00"},
    {u"brutto mk", true, u"###########0.00"},
    {u"kp-tili", false, nullptr},
    {u"Järjestys", false, nullptr},
};

// Letter case is ignored, but spaces and signs must match, so "ALE %" is found and "[ale %]" is
// not. The result points into the constant table and is null for an unknown name.
const Rivikentta *rivikentta(const QString &kentta)
{
    for (const Rivikentta &k : kRivikentat)
        if (kentta.compare(QString::fromUtf16(k.nimi), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

}  // namespace

// "ale mk(3)" gives "ale mk"; a text without an opening bracket gives an empty string, not the
// whole text.
QString EnnenSulkua(const QString &teksti)
{
    const qsizetype sulku = teksti.indexOf(u'(');
    return sulku < 0 ? QString() : teksti.left(sulku);
}

// The number between the first "(" and the first ")", rounded with halves away from zero: "(2.6)"
// gives 3. Every failure gives 0, which TuoterivinLuukku treats as no row.
qint16 SulunNumero(const QString &teksti)
{
    const qsizetype alku = teksti.indexOf(u'(');
    const qsizetype loppu = teksti.indexOf(u')');
    if (alku < 0 || loppu <= alku)
        return 0;
    try {
        const double luku = std::round(VareZevYht2::fe_yleisval(teksti.mid(alku + 1, loppu - alku - 1).trimmed()));
        // Checked before the cast, because converting a double outside the qint16 range is
        // undefined.
        if (!std::isfinite(luku) || luku < std::numeric_limits<qint16>::min() ||
            luku > std::numeric_limits<qint16>::max())
            return 0;
        return static_cast<qint16>(luku);
    } catch (...) {
        return 0;
    }
}

QString TuoterivinLuukku(const platform::dao::Recordset &rivit, const QString &kentta, qint16 rivi)
{
    return VareZevYht2::trap({4127, QStringLiteral("frmLasku:TuoterivinLuukku"), kentta}, {}, QString(), [&] {
        if (rivi < 1 || kentta.isEmpty())
            return QString();
        const Rivikentta *k = rivikentta(kentta);
        if (!k)
            throw platform::VbError(platform::err::ItemNotFound,
                                    QStringLiteral("Tuoterivillä ei ole kenttää \"%1\"").arg(kentta));
        // The clone has its own current record, so walking it leaves the caller's position alone.
        platform::dao::Recordset kopio = rivit.Clone();
        if (kopio.RecordCount() < rivi)
            return QString();
        kopio.MoveFirst();
        for (int i = 1; i < rivi && !kopio.Eof(); ++i)
            kopio.MoveNext();
        if (kopio.Eof())
            return QString();
        const QVariant arvo = kopio.Fields[QString::fromUtf16(k->nimi)].Value();
        if (VareZevYht2::onNull(arvo))
            return QString();
        if (!k->luku)
            return arvo.toString();
        const double luku = arvo.toDouble();
        // The zero test below reads the formatted text: 0.004 in "netto mk" becomes 0.00 and
        // prints blank, while the longer pattern of "a-hinta" keeps its decimals.
        const QString teksti = k->muoto ? platform::forms::formatNumberPattern(luku, QString::fromUtf16(k->muoto))
                                        : VareZevYht2::lukuTekstina(luku);
        // Zero quantities, prices, per cents and amounts print as blanks.
        return LsGlobaalit::yleisVal(teksti) == 0 ? QString() : teksti;
    });
}

// Lets a caller test a name first, since TuoterivinLuukku raises an error for an unknown one.
bool OnTuoterivinKentta(const QString &kentta)
{
    return rivikentta(kentta) != nullptr;
}

QString TuoterivinLuukku(const QString &kentta, qint16 rivi)
{
    Laskuruutu *ruutu = laskuruutu();
    if (!ruutu || rivi < 1 || kentta.isEmpty())
        return QString();
    return TuoterivinLuukku(ruutu->tuoterivit(), kentta, rivi);
}

}  // namespace LsLaskunSyotto
