/*
 * Turns a recordset into tab-separated text and puts it on the clipboard. The four copy routines
 * share one course: stop at an empty recordset, settle the questions and headings, build the whole
 * text in memory and hand it over in one go through asetaLeikepoydalle. Cell, row and heading text
 * come from common helpers, so the layouts agree. Each runs under trap, and since the clipboard is
 * touched last, an error while the rows are read leaves its old contents in place.
 */
#include "report_engine/clipboard_output.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/text_fields.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/gridformat.h"
#include "platform/forms/screen.h"

#include <QClipboard>
#include <QGuiApplication>

using platform::dao::Recordset;
namespace forms = platform::forms;
using namespace platform::forms;  // the message box constants

namespace VareZevYht2 {

namespace {

const QString kEiRiveja = QStringLiteral("Ei tulostettavia rivejä.");

// A DAO count may cover only the rows visited so far, but it is at least 1 when there are any,
// which is enough for this test.
bool eiRiveja(const Recordset &rs)
{
    return rs.RecordCount() < 1;
}

bool euroKaytossa()
{
    return QmvAloitus::gRahayksikko.compare(QLatin1String("EURO"), Qt::CaseInsensitive) == 0;
}

// The setting is stored as text, and both "1" and "True" in any case mean on; anything else, blank
// included, means off.
bool otsikotPerustiedoissa()
{
    const QString arvo = LsPerustiedot::Perustieto2(QStringLiteral("chkLeikepoydalleMyosOtsikot")).trimmed();
    return arvo == QLatin1String("1") || arvo.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// The current row's fields from..to (inclusive) as one clipboard row.
void lisaaRivi(QString &teksti, const Recordset &rs, int viimeinen)
{
    // The last index is included. The Tab goes before each cell but the first, so none trails the
    // row.
    for (int i = 0; i <= viimeinen; ++i) {
        if (i > 0)
            teksti += kTab;
        teksti += leikepoydanSolu(rs.Fields[i].Value());
    }
    teksti += kCrLf;
}

}  // namespace

QString leikepoydanSolu(const QVariant &arvo)
{
    QString teksti = arvonTeksti(arvo);
    for (QChar &c : teksti) {
        // A line break left inside a value would split the row in two when pasted. Replacing
        // characters one for one turns CR LF into two blanks.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return teksti;
}

QString leikepoydanOtsikkorivi(const Recordset &rs)
{
    QString teksti;
    const bool euro = euroKaytossa();
    for (int i = 0; i < rs.Fields.Count(); ++i) {
        QString nimi = rs.Fields[i].Name();
        // Only the ending is changed, and only in lower case: "Hintamk" becomes "Hintaeuro", while
        // "HintaMK" stays.
        if (euro && nimi.endsWith(QLatin1String("mk")))
            nimi = nimi.left(nimi.size() - 2) + QStringLiteral("euro");
        if (i > 0)
            teksti += kTab;
        teksti += nimi;
    }
    return teksti + kCrLf;
}

QString leikepoydanRivit(Recordset &rs, int jataPois)
{
    QString teksti;
    // With 5 fields and jataPois 1 the last index is 3, so fields 0 to 3 are copied.
    const int viimeinen = rs.Fields.Count() - 1 - jataPois;
    if (rs.RecordCount() < 1)
        return teksti;
    // Starts from the first row wherever the recordset stood, and leaves it past the last one.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        lisaaRivi(teksti, rs, viimeinen);
    return teksti;
}

std::vector<double> doubleKenttienSummat(const Recordset &rs)
{
    const int kentat = rs.Fields.Count();
    std::vector<double> summat(size_t(kentat), 0.0);
    std::vector<bool> summataan(static_cast<size_t>(kentat));
    // Decided once per field, so the row loop needs no type lookups. Currency and integer fields
    // are not dbDouble and are not summed.
    for (int i = 0; i < kentat; ++i)
        summataan[size_t(i)] = rs.Fields[i].Type() == platform::dao::dbDouble;
    if (rs.RecordCount() < 1)
        return summat;
    // Going through a clone leaves the caller's current row where it was.
    Recordset klooni = rs.Clone();
    for (klooni.MoveFirst(); !klooni.Eof(); klooni.MoveNext()) {
        for (int i = 0; i < kentat; ++i) {
            if (!summataan[size_t(i)])
                continue;
            const QVariant arvo = klooni.Fields[i].Value();
            if (!onNull(arvo))
                summat[size_t(i)] += arvo.toDouble();
        }
    }
    return summat;
}

QString summaTekstina(double summa)
{
    return forms::formatNumberPattern(summa, QStringLiteral("### ### ##0.00")).trimmed();
}

void asetaLeikepoydalle(const QString &teksti)
{
    QClipboard *leikepoyta = QGuiApplication::clipboard();
    leikepoyta->clear();
    // Lets the events waiting after the clearing be handled before the new text is set.
    forms::DoEvents();
    leikepoyta->setText(teksti);
}

void se_RsLeikepoydalle(Recordset &rs, bool eiViestia, const QString &jataViimeinen, bool otsikot,
                        const std::optional<QString> &otsikko)
{
    trap({2014, QStringLiteral("euro"), QStringLiteral("se_RsLeikepoydalle")}, {}, [&] {
        if (eiRiveja(rs)) {
            if (!eiViestia)
                forms::MsgBox(kEiRiveja, vbInformation, QStringLiteral("Tulostus ruudulle"));
            return;
        }
        // The setting can only turn headings on, and it is read only when no title was given. With
        // a title the caller's own otsikot decides.
        if (!otsikko && otsikotPerustiedoissa())
            otsikot = true;
        QString teksti;
        if (otsikko)
            teksti += *otsikko + kCrLf;
        if (otsikot)
            teksti += leikepoydanOtsikkorivi(rs);
        forms::HourGlass odota;
        // A string of blanks counts as empty here and keeps the last field.
        teksti += leikepoydanRivit(rs, jataViimeinen.trimmed().isEmpty() ? 0 : 1);
        asetaLeikepoydalle(teksti);
    });
}

void se_RsLeikepoydalleSummineen(Recordset &rs)
{
    trap({8265, QStringLiteral("euro"), QStringLiteral("se_RsLeikepoydalleSummineen")}, {}, [&] {
        if (eiRiveja(rs)) {
            forms::MsgBox(kEiRiveja, vbInformation, QStringLiteral("Kopiointi leikepöydälle"));
            return;
        }
        // Asked before any text is built, so Cancel leaves the clipboard as it was.
        const int vastaus = forms::MsgBox(QStringLiteral("Kopioidaanko myös otsikot?"), vbYesNoCancel + vbInformation,
                                          QStringLiteral("Kopioidaan leikepöydälle"));
        if (vastaus == vbCancel)
            return;
        QString teksti;
        if (vastaus == vbYes)
            teksti += leikepoydanOtsikkorivi(rs);
        forms::HourGlass odota;
        teksti += leikepoydanRivit(rs);
        const std::vector<double> summat = doubleKenttienSummat(rs);
        // The sum row has a cell for every field, empty for those not summed, so that each sum
        // lands under its own column.
        for (int i = 0; i < rs.Fields.Count(); ++i) {
            if (i > 0)
                teksti += kTab;
            if (rs.Fields[i].Type() == platform::dao::dbDouble)
                teksti += summaTekstina(summat[size_t(i)]);
        }
        teksti += kCrLf;
        asetaLeikepoydalle(teksti);
    });
}

void se_RsLeikepoydalleValitut(Recordset &rs, forms::DataGrid &grid, bool eiViestia)
{
    trap({2014, QStringLiteral("euro"), QStringLiteral("se_RsLeikepoydalleValitut")}, {}, [&] {
        if (eiRiveja(rs)) {
            if (!eiViestia)
                forms::MsgBox(kEiRiveja, vbInformation, QStringLiteral("Tulostus ruudulle"));
            return;
        }
        forms::HourGlass odota;
        QString teksti;
        const int viimeinen = rs.Fields.Count() - 1;
        const QList<QByteArray> valitut = grid.SelBookmarks();
        // The bookmarks must come from this recordset or a clone of it. With nothing selected the
        // text stays empty and still replaces the clipboard's contents.
        for (const QByteArray &kirjanmerkki : valitut) {
            rs.setBookmark(kirjanmerkki);
            lisaaRivi(teksti, rs, viimeinen);
        }
        grid.clearSelBookmarks();
        asetaLeikepoydalle(teksti);
    });
}

void se_RsLeikepoydalleKortteina(Recordset &rs)
{
    trap({2014, QStringLiteral("euro"), QStringLiteral("se_RsLeikepoydalle")}, {}, [&] {
        if (eiRiveja(rs)) {
            forms::MsgBox(kEiRiveja, vbInformation, QStringLiteral("Kopiointi leikepöydälle"));
            return;
        }
        forms::HourGlass odota;
        QString teksti;
        // Each field takes its own pass over all the rows, so the work grows with fields × rows.
        // Two rows with the fields Nimi and Hinta give two lines of three cells: the name, then
        // the value from each row.
        for (int i = 0; i < rs.Fields.Count(); ++i) {
            teksti += rs.Fields[i].Name();
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                teksti += kTab + leikepoydanSolu(rs.Fields[i].Value());
            teksti += kCrLf;
        }
        asetaLeikepoydalle(teksti);
    });
}

}  // namespace VareZevYht2
