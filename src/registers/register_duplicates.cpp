/*
 * Finds the repeated rows of the active register, and either deletes them or lists their keys on
 * the clipboard. Each command works on a clone of KoRajaus::gAktiivinenRs, so that reading through
 * the rows does not move the cursor the views share. Removal goes in two steps: one pass gathers
 * bookmarks, then poistaRivit deletes them all, and the active recordset is queried again.
 */
#include "registers/register_duplicates.h"

#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "registers/register_globals.h"
#include "registers/register_rows.h"
#include "documents/search/search_source.h"
#include "report_engine/clipboard_output.h"

#include <QHash>
#include <QSet>
#include <vector>

using platform::dao::FieldRef;
using platform::dao::Recordset;

namespace QmvAloitus {

namespace {

QString teksti(const FieldRef &kentta)
{
    return VareZevYht2::arvonTeksti(kentta.Value());
}

// The texts joined so that no two different lists give the same key.
void liita(QString &avain, const QString &osa)
{
    // The length in front marks where each text ends: "ab", "c" gives "2:ab1:c" while "a", "bc"
    // gives "1:a2:bc". Plain joining would make both "abc" and delete a row that is no duplicate.
    avain += QString::number(osa.size());
    avain += u':';
    avain += osa;
}

std::vector<FieldRef> saannonKentat(const Recordset &rs, Tuplasaanto saanto)
{
    // The references are fetched once and read the current row at each use, so the caller can move
    // the cursor and reuse them. The first field may be the same as the name or number field;
    // taking it twice does not change which rows are equal.
    std::vector<FieldRef> kentat;
    if (saanto == Tuplasaanto::KaikkiKentat) {
        for (int i = 0; i < rs.Fields.Count(); ++i)
            kentat.push_back(rs.Fields[i]);
    } else if (KoAstuote::gKortistonLaji == QLatin1String("tuote")) {
        kentat = {rs.Fields[0], rs.Fields["nimike"], rs.Fields["tuotenumero"]};
    } else {
        kentat = {rs.Fields[0], rs.Fields["nimi"], rs.Fields["numero"]};
    }
    return kentat;
}

void poista(Tuplasaanto saanto, int paikka, const QString &rutiini)
{
    VareZevYht2::trap({paikka, QStringLiteral("QmvAloitus"), rutiini}, {}, [&] {
        Recordset &rs = KoRajaus::gAktiivinenRs;
        if (!rs.isOpen())
            return;
        platform::forms::HourGlass odota;
        Recordset kopio = rs.Clone();
        // The bookmarks are taken from the clone and used on the same clone.
        const QList<QByteArray> tuplat = tuplienKirjanmerkit(kopio, saanto);
        if (!tuplat.isEmpty())
            Kortistonakyma::poistaRivit(kopio, tuplat, gTuplaPoistettu);
        rs.Requery();
    });
}

}  // namespace

QList<QByteArray> tuplienKirjanmerkit(Recordset &rs, Tuplasaanto saanto)
{
    QList<QByteArray> tuplat;
    if (rs.Eof() && rs.Bof())
        return tuplat;
    const std::vector<FieldRef> kentat = saannonKentat(rs, saanto);
    QSet<QString> nahdyt;
    QString avain;
    // Rows A, B, A, A give the bookmarks of the third and fourth: a key enters the set once, and
    // each later row with it is listed. Which row stays thus depends on the order of the
    // recordset.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        avain.clear();
        for (const FieldRef &k : kentat)
            liita(avain, teksti(k));
        if (nahdyt.contains(avain))
            tuplat << rs.Bookmark();
        else
            nahdyt.insert(avain);
    }
    return tuplat;
}

QString tuplaavaimet(Recordset &rs)
{
    QString tulos;
    if (rs.Eof() && rs.Bof())
        return tulos;
    const FieldRef avainkentta = rs.Fields[0];
    QStringList avaimet;
    QHash<QString, int> jaljella;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        avaimet << teksti(avainkentta);
        ++jaljella[avaimet.back()];
    }
    // The counts must be complete before this pass, as each row needs the number of rows after it.
    // Keys X, Y, X, X start as X 3 and Y 1; the rows then write X twice, nothing, X once and
    // nothing. A key found four times gives 3 + 2 + 1 = 6 lines.
    for (const QString &avain : avaimet) {
        int &myohemmat = jaljella[avain];
        --myohemmat;
        for (int i = 0; i < myohemmat; ++i) {
            tulos += avain;
            tulos += u'\n';
        }
    }
    return tulos;
}

void PoistaTuplanimet()
{
    poista(Tuplasaanto::NimiJaNumero, 7041, QStringLiteral("PoistaTuplanimet"));
}

void PoistaTuplaesiintymat()
{
    poista(Tuplasaanto::KaikkiKentat, 7042, QStringLiteral("PoistaTuplaesiintymat"));
}

void TuplanumerotLeikepoydalle()
{
    VareZevYht2::trap({7043, QStringLiteral("QmvAloitus"), QStringLiteral("TuplanumerotLeikepoydalle")}, {}, [&] {
        Recordset &rs = KoRajaus::gAktiivinenRs;
        // Stays empty when no register is open or nothing repeats; the empty text is still handed
        // to the clipboard and the message shown. The inner block ends the hourglass before the
        // message box opens.
        QString teksti;
        {
            platform::forms::HourGlass odota;
            if (rs.isOpen()) {
                Recordset kopio = rs.Clone();
                teksti = tuplaavaimet(kopio);
            }
            VareZevYht2::asetaLeikepoydalle(teksti);
        }
        platform::forms::MsgBox(QStringLiteral("Leikepöydällä on! "));
    });
}

}  // namespace QmvAloitus
