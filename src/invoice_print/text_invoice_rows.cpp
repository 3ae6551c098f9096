/*
 * Lays out the product rows and totals of an invoice in fixed-width text columns. tekstisarakkeet
 * converts the column settings into character widths, and the heading and the rows both take their
 * columns from kirjoitettavat, which keeps them aligned. TulostaTuoterivitTxt appends one line a
 * row to the caller's list and ends by calling TulostaLoppusummatTxt, which measures its own
 * widths from the texts it prints.
 */
#include "invoice_print/text_invoice_rows.h"

#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "invoice_print/print_columns.h"
#include "invoice_print/row_printers.h"
#include "invoice_print/text_invoice.h"
#include "invoice_print/total_and_copy_dialogs.h"
#include "platform/dao/Recordset.h"

#include <QList>
#include <cmath>
#include <optional>
#include <utility>

namespace LsTulosta {

namespace {

// Decides alignment and conversion alike: these columns are printed as text from the left, while
// the others pass through solunLuku and lukusolu and stand at the right.
bool onTekstisarake(int sarake)
{
    return sarake == SarTuotenumero || sarake == SarTuoteryhma || sarake == SarNimike || sarake == SarYksikko;
}

double solunLuku(const QVariant &arvo)
{
    if (!arvo.isValid() || arvo.isNull())
        return 0;
    bool ok = false;
    const double x = arvo.toDouble(&ok);
    return ok ? x : VareZevYht2::fe_yleisval(arvo.toString());
}

// The written columns in their order: the column and its width.
QList<std::pair<int, int>> kirjoitettavat(const Tekstisarakkeet &sarakkeet)
{
    // Positions run from 1 to kSarakkeita inclusive; element 0 of jarjestys is not used.
    QList<std::pair<int, int>> t;
    for (int j = 1; j <= kSarakkeita; ++j) {
        // The range test must stand before the width lookup, since an empty position holds -1 and
        // would index outside the array.
        const int k = sarakkeet.jarjestys[j];
        if (k >= 0 && k < kSarakkeita && sarakkeet.leveys[k] > 0)
            t.append({k, sarakkeet.leveys[k]});
    }
    return t;
}

// A number column's text: empty for 0.
QString lukusolu(int sarake, double x)
{
    // solunLuku turns Null into 0, so a missing number and a real zero both leave the cell blank.
    if (x == 0)
        return QString();
    switch (sarake) {
    case SarMaara: return x == std::trunc(x) ? desimaaliTeksti(x, 0, 0) : desimaaliTeksti(x, 1, 11);
    case SarAhinta: return desimaaliTeksti(x, 2, 16);
    case SarAlePros:
    case SarAlvPros: return lukuTeksti(x);
    default: return rahaTeksti(x);
    }
}

}  // namespace

Tekstisarakkeet tekstisarakkeet()
{
    // The settings are read into a local print state, and just the widths, captions and order are
    // taken from it.
    Tulostustila tila;
    AsetaSarakkeet(tila);
    Tekstisarakkeet s;
    // A width of 2.37 cm gives 23.7 and so 23 characters. The small addition lets a product that
    // lands a hair low, such as 22.9999999999, still count as 23. A width under 0.1 cm becomes 0,
    // and kirjoitettavat then drops the column.
    for (int k = 0; k < kSarakkeita; ++k) {
        // The whole part of ten times the centimetres, read as the settings file holds them.
        s.leveys[k] = tila.SarakeLeveys[k] > 0 ? int(std::floor(tila.SarakeLeveys[k] * 10 + 1e-9)) : 0;
        s.otsikko[k] = tila.SarakeOtsikko[k];
    }
    s.jarjestys = tila.SarakeJarjestys;
    return s;
}

QString TulostaRiviotsikotTxt(const Tekstisarakkeet &sarakkeet)
{
    QString rivi;
    // A caption longer than its column is cut by vas or oik, so it cannot push the later columns
    // out of line.
    for (const auto &[k, w] : kirjoitettavat(sarakkeet))
        rivi += (onTekstisarake(k) ? vas(sarakkeet.otsikko[k], w) : oik(sarakkeet.otsikko[k], w)) + u' ';
    return rivi;
}

void TulostaTuoterivitTxt(const Tekstisarakkeet &sarakkeet, platform::dao::Recordset &rivit, Asiakirja &asiakirja,
                          QStringList &tiedosto)
{
    VareZevYht2::trap({5009, QStringLiteral("frmLasku"), QStringLiteral("TulostaTuoterivitTxt")}, {}, [&] {
        // This return skips the totals as well, because they are written at the end of the same
        // block.
        if (!rivit.isOpen() || rivit.RecordCount() == 0)
            return;
        const bool vapaaVasemmalta = frmVapaaReuna::vasemmastaLaidasta();
        for (rivit.MoveFirst(); !rivit.Eof(); rivit.MoveNext()) {
            // Fields are fetched by column number, so the query must return them in the order of
            // the column constants.
            const auto kentta = [&](int k) { return rivit.Fields[k].Value(); };
            const bool vainTekstia = solunLuku(kentta(SarMaara)) == 0 && solunLuku(kentta(SarNetto)) == 0;
            int tekstit = 0;
            // Each comparison adds 0 or 1, so the count runs from 0 to 4.
            for (int k : {SarTuotenumero, SarTuoteryhma, SarNimike, SarYksikko})
                tekstit += !VareZevYht2::arvonTeksti(kentta(k)).isEmpty();
            QString rivi;
            for (const auto &[k, w] : kirjoitettavat(sarakkeet)) {
                if (onTekstisarake(k)) {
                    const QString teksti = VareZevYht2::arvonTeksti(kentta(k));
                    // Here the text is assigned, not appended: the blanks of the columns before it
                    // vanish, it starts at the first character and it is not cut to its column's
                    // width. An empty text column adds nothing, while number columns after it
                    // still append their cells.
                    if (vainTekstia && tekstit < 3 && vapaaVasemmalta) {
                        if (!teksti.isEmpty())
                            rivi = teksti;
                        continue;
                    }
                    rivi += vas(teksti, w) + u' ';
                } else {
                    rivi += oik(lukusolu(k, solunLuku(kentta(k))), w) + u' ';
                }
            }
            tiedosto << rivi;
        }
        // The row set stands past its last row at this point.
        TulostaLoppusummatTxt(asiakirja, &rivit, tiedosto);
    });
}

void TulostaLoppusummatTxt(Asiakirja &asiakirja, platform::dao::Recordset *rivit, QStringList &tiedosto)
{
    tiedosto << QString() << QString();
    Loppusummarivit l = loppusummienRivit(asiakirja, false);
    // Without a percent the block ends in the ordinary final sum; with one, alvMuodonLoppurivit
    // supplies the closing lines.
    const std::optional<double> alvProsentti = loppusummienAlvProsentti(rivit);
    const QList<std::pair<QString, QString>> loppu =
        alvProsentti ? alvMuodonLoppurivit(asiakirja, *alvProsentti) : QList<std::pair<QString, QString>>{l.loppusumma};
    // The widths are taken over both lists together, so the closing lines align with those above
    // the empty line. With captions of 8 and 3 characters and amounts of 8 and 5, the shorter
    // caption gets 5 blanks after it and the shorter amount 3 before it. As the widths are the
    // longest found, vas and oik cut nothing here.
    qsizetype otsikko = 0, summa = 0;
    for (const auto &[o, s] : l.rivit + loppu) {
        otsikko = qMax(otsikko, o.size());
        summa = qMax(summa, s.trimmed().size());
    }
    const auto kirjoita = [&](const QList<std::pair<QString, QString>> &lista) {
        for (const auto &[o, s] : lista)
            tiedosto << vas(o, int(otsikko)) + u' ' + oik(s.trimmed(), int(summa));
    };
    kirjoita(l.rivit);
    if (alvProsentti)
        tiedosto << QString();
    kirjoita(loppu);
}

}  // namespace LsTulosta
