/*
 * Computes new values for one column and writes them row by row, or only shows them in a test run.
 * muokkaaRivit first collects the bookmarks of the rows through muutettavat. For each one it moves
 * the clone to the row and lets uusiArvo compute the new text from the old value, other columns or
 * the running number; in a real run sarakkeenArvoksi then fits the text to the column's type. The
 * running number passes by reference from row to row, so the order of the bookmarks decides the
 * numbering.
 */
#include "registers/mass_update.h"

#include "foundation/ean13.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/reference_numbers.h"
#include "foundation/text_fields.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/FieldTypes.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "documents/search/search_conditions.h"

#include <QList>
#include <cmath>

namespace KoMuokkaa {

namespace {

using namespace platform::dao;

constexpr int kMuokkausehtoEiKelpaa = 3464;  // data type mismatch in criteria expression

double muokkausLuku(const QString &teksti) { return VareZevYht2::fe_yleisval(teksti); }
QString muokkausLukuna(double x) { return VareZevYht2::lukuTekstina(x); }

// The box's number of characters, as a whole number of at least 0.
int merkkeja(const QString &teksti) { return std::max(0, int(std::lround(muokkausLuku(teksti)))); }

QString seuraavaNumero(const QString &juokseva) { return muokkausLukuna(VareZevYht2::lueLuku(juokseva) + 1); }

bool ovatNumeroita(const QString &t)
{
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    return !t.isEmpty();
}

// The EAN check digit of a 12- or 7-digit code; empty for anything else.
QString eanTarkiste(const QString &koodi)
{
    if ((koodi.size() != 12 && koodi.size() != 7) || !ovatNumeroita(koodi))
        return {};
    return VareZevVemu::fe_EanTarkiste(koodi);
}

// The value written into the column by its type.
QVariant sarakkeenArvoksi(const FieldRef &kentta, const QString &uusi)
{
    switch (kentta.Type()) {
    case dbByte:
    case dbInteger:
    case dbLong:
        // Whole-number columns drop the fraction toward zero: 2.7 becomes 2 and -2.7 becomes -2.
        return std::trunc(VareZevYht2::lueLuku(uusi));
    case dbSingle:
    case dbDouble:
    case dbCurrency:
        return muokkausLuku(uusi);
    case dbText:
        // Text is cut to the column's size; a size of 0 is taken as no limit.
        return kentta.Size() > 0 ? uusi.left(kentta.Size()) : uusi;
    default:
        return uusi;
    }
}

// The condition as a bound term over the recordset's own columns.
KoRajaus::Ehto muokkausehdoksi(const Recordset &rs, const Rajausehto &e)
{
    const QString op = e.operaattori.trimmed();
    // Containment is settled before the lookup below; a Like that comes out of the lookup is
    // refused like an unknown operator.
    if (op == QLatin1String("sisältää"))
        return {{KoRajaus::kentanTermi(e.kentta, e.arvo, true, true)}};
    const std::optional<KoRajaus::Vertailu> vertailu = KoRajaus::vertailu(op);
    if (!vertailu || *vertailu == KoRajaus::Vertailu::Like)
        throw platform::VbError(kMuokkausehtoEiKelpaa, QStringLiteral("Tuntematon vertailu '%1'.").arg(op));
    const DataType tyyppi = rs.Fields[e.kentta].Type();
    std::optional<KoRajaus::Termi> termi = KoRajaus::kirjoitettuTermi(e.kentta, *vertailu, e.arvo, tyyppi, false);
    if (!termi)
        throw platform::VbError(kMuokkausehtoEiKelpaa, KoRajaus::numerokentanViesti(e.kentta));
    // A column that is not numeric is compared as text.
    termi->tekstina = !KoRajaus::onNumerokentta(tyyppi);
    return {{*termi}};
}

// The bookmarks of the rows to change, in their order, read before anything is written.
QList<QByteArray> muutettavat(Recordset &kopio, const Rajausehto &e)
{
    // The list is fixed up front because a written value can change which rows meet the condition:
    // with "< 10" and doubling, a row at 6 becomes 12 and no longer matches.
    QList<QByteArray> rivit;
    // Both at once means that there are no rows to move to.
    if (kopio.Bof() && kopio.Eof())
        return rivit;
    if (e.kentta.isEmpty()) {
        for (kopio.MoveFirst(); !kopio.Eof(); kopio.MoveNext())
            rivit << kopio.Bookmark();
        return rivit;
    }
    const KoRajaus::Sidottu s = KoRajaus::sidoRecordsetiin(kopio, muokkausehdoksi(kopio, e));
    for (kopio.FindFirst(s.sql, s.arvot); !kopio.NoMatch(); kopio.FindNext(s.sql, s.arvot))
        rivit << kopio.Bookmark();
    return rivit;
}

}  // namespace

bool onJuokseva(int tapa) { return tapa == 12 || tapa == 13 || tapa == 28; }

const QStringList &muokkausOperaattorit()
{
    static const QStringList lista{QStringLiteral("="),  QStringLiteral("sisältää"), QStringLiteral(">"),
                                   QStringLiteral(">="), QStringLiteral("<"),        QStringLiteral("<="),
                                   QStringLiteral("<>")};
    return lista;
}

QString uusiArvo(const Muokkaustapa &m, const QString &arvo, const std::function<QString(int)> &sarakkeenArvo,
                 QString &juokseva)
{
    const QString &t = m.teksti;
    switch (m.tapa) {
    case 0: return VareZevYhteinen::fe_IsotAlkukirjaimet(arvo);
    case 1: return arvo.toUpper();
    case 2: return arvo.toLower();
    case 3:
        // Only a value whose sixth character is a space is touched, and the gap becomes exactly
        // two spaces however wide it was, so "00100 Helsinki" gets a second space before the town.
        if (arvo.size() >= 6 && arvo.at(5) == u' ')
            return arvo.left(5) + QStringLiteral("  ") + arvo.mid(5).trimmed();
        return arvo;
    case 4: return arvo.trimmed();
    case 5: return arvo.trimmed() + VareZevYhteinen::fe_ViitteenTarkiste(arvo.trimmed());
    case 6: return VareZevYht2::fe_RahaTekstiksi(muokkausLuku(arvo));
    case 7: return VareZevYht2::fe_PyoristaHinta(arvo, QStringLiteral("\\5"));
    case 8: return VareZevYht2::fe_PyoristaHinta(arvo, QStringLiteral("\\k"));
    case 9: return VareZevYht2::fe_PyoristaHinta(arvo, QStringLiteral("\\m"));
    case 10: return VareZevYht2::fe_PyoristaHinta(arvo, QStringLiteral("\\l"));
    case 12: {
        // The row gets the number as it stands, and the advanced one waits in juokseva for the
        // next row: from "100", three rows get 100, 101 and 102.
        const QString numero = juokseva;
        juokseva = seuraavaNumero(juokseva);
        return numero;
    }
    case 13: {
        const QString numero = juokseva.trimmed();
        juokseva = seuraavaNumero(juokseva);
        // The check digit goes into the row only; juokseva advances from the bare number.
        return numero + VareZevYhteinen::fe_ViitteenTarkiste(numero);
    }
    case 14: return sarakkeenArvo(m.sarake);
    case 15: return t;
    case 16: return arvo.mid(merkkeja(t));
    case 17: return arvo.left(merkkeja(t));
    case 18: {
        const int n = merkkeja(t);
        // With n = 2, "ABCDE" becomes "ABC". A value of n characters or fewer becomes empty, which
        // also keeps the count given to left() from going negative.
        return arvo.size() <= n ? QString() : arvo.left(arvo.size() - n);
    }
    case 19: {
        const int kohta = t.isEmpty() ? -1 : arvo.indexOf(t);
        return kohta < 0 ? arvo : arvo.mid(kohta + 1);
    }
    case 20: {
        // An empty search text would be found at position 0 and wipe the value, so it is treated
        // as not found and the value stays.
        const int kohta = t.isEmpty() ? -1 : arvo.indexOf(t);
        return kohta < 0 ? arvo : arvo.left(kohta);
    }
    case 21: return muokkausLukuna(muokkausLuku(arvo) * muokkausLuku(t));
    case 22: return muokkausLukuna(muokkausLuku(arvo) * muokkausLuku(sarakkeenArvo(m.sarake)));
    case 23: return sarakkeenArvo(m.sarake) + u' ' + sarakkeenArvo(m.sarake2);
    case 24: return t + arvo;
    case 25: return arvo + u' ' + t;
    case 26: return VareZevYht2::fe_KorvaaKaikki(arvo, t, m.teksti2);
    // A value that is not 7 or 12 digits gets no check digit and is only trimmed, so a complete
    // 13-digit code keeps its digits.
    case 27: return arvo.trimmed() + eanTarkiste(arvo.trimmed());
    case 28: {
        const QString numero = juokseva.trimmed();
        juokseva = seuraavaNumero(juokseva);
        const QString tarkiste = eanTarkiste(numero);
        // A number of the wrong length gives an empty value, and the running number has advanced
        // by then all the same.
        return tarkiste.isEmpty() ? QString() : numero + tarkiste;
    }
    case 29: return muokkausLukuna(muokkausLuku(sarakkeenArvo(m.sarake)) - muokkausLuku(sarakkeenArvo(m.sarake2)));
    case 30: return muokkausLukuna(muokkausLuku(sarakkeenArvo(m.sarake)) + muokkausLuku(sarakkeenArvo(m.sarake2)));
    default: return arvo;  // 11 "(varalla)"
    }
}

QString muokkaaRivit(const Recordset &rivit, const Muokkausajo &ajo, const QString &juokseva)
{
    using namespace platform::forms;
    Recordset kopio = rivit.Clone();
    const QList<QByteArray> muutettavat_ = muutettavat(kopio, ajo.ehto);
    // A working copy: when the run throws, the caller's number has not moved.
    QString numero = juokseva;
    // Reads the clone's current row, so setBookmark has to come before uusiArvo. A position out of
    // range, such as -1 for no column, gives empty text.
    auto sarakkeenArvo = [&](int i) {
        return i >= 0 && i < kopio.Fields.Count() ? VareZevYht2::arvonTeksti(kopio.Fields[i].Value()) : QString();
    };
    if (ajo.testi) {
        for (const QByteArray &kirjanmerkki : muutettavat_) {
            kopio.setBookmark(kirjanmerkki);
            const QString vanha = VareZevYht2::arvonTeksti(kopio.Fields[ajo.sarake].Value());
            const QString uusi = uusiArvo(ajo.tapa, vanha, sarakkeenArvo, numero);
            // Cancel ends the test, but the running number has already moved past the row just
            // shown.
            if (MsgBox(u'\'' + vanha + QStringLiteral("' -> '") + uusi + u'\'', vbOKCancel, ajo.kuvaus) == vbCancel)
                break;
        }
        return numero;
    }
    Database db = kopio.database();
    try {
        // Leaving this block by an exception skips commit(), and the rows written so far are
        // rolled back together.
        WriteTransaction tx(db);
        int kirjoitetut = 0;
        for (const QByteArray &kirjanmerkki : muutettavat_) {
            kopio.setBookmark(kirjanmerkki);
            const FieldRef kentta = kopio.Fields[ajo.sarake];
            const QString uusi = uusiArvo(ajo.tapa, VareZevYht2::arvonTeksti(kentta.Value()), sarakkeenArvo, numero);
            kopio.Edit();
            kopio.Fields[ajo.sarake] = sarakkeenArvoksi(kentta, uusi);
            kopio.Update();
            // Called while the transaction is still open, so an exception from the hook undoes the
            // row just written as well.
            if (gMuokattuRivi)
                gMuokattuRivi(++kirjoitetut);
        }
        tx.commit();
    } catch (...) {
        // The rows read again as the rolled-back transaction left them.
        Recordset lahde = rivit;
        // An error from Requery is swallowed here so that it can't replace the one being rethrown.
        VareZevYht2::ignoreErrors([&] { lahde.Requery(); });
        throw;
    }
    return numero;
}

}  // namespace KoMuokkaa
