/*
 * Turns tab-separated clipboard text into new records of an open recordset, keeping none of them
 * if a value is refused. The text is first cut into rows and cells without touching the database;
 * then the rows are added one record at a time, each cell converted by the type of the field at
 * its position. A step number travels by reference through the whole path, so the outermost error
 * handler can tell how far the paste got. The transaction belongs to the outer routine: appending
 * rows without one leaves the rows saved before a failure in place.
 */
#include "report_engine/paste_rows.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/text_fields.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QClipboard>
#include <QGuiApplication>

using platform::dao::Recordset;

namespace VareZevYht2 {

namespace {

// Steps of the paste, as the error report names them.
enum Vaihe {
    LisataanRivi = 8,
    TallennetaanDouble = 26,
    TallennetaanInteger = 27,
    TallennetaanLong = 28,
    TallennetaanPaivamaara = 29,
    TallennetaanTeksti = 30,
    TallennetaanMuistio = 31,
    NumeroidaanRivi = 33,
    AsetetaanAle = 34,
    TallennetaanRivi = 35,
};

bool onRivinvaihto(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The step is written before the conversion, so a value that raises is reported under its own
// type: a refused dbLong cell gives 28. A text that names no date leaves the field as AddNew set
// it, and so does a field type with no case here.
void tallennaKentta(platform::dao::FieldRef kentta, const QString &teksti, int &vaihe)
{
    using namespace platform::dao;
    switch (kentta.Type()) {
    case dbInteger:
        vaihe = TallennetaanInteger;
        kentta = lueLuku(teksti);
        break;
    case dbLong:
        vaihe = TallennetaanLong;
        kentta = lueLuku(teksti);
        break;
    case dbDouble:
        vaihe = TallennetaanDouble;
        kentta = fe_yleisval(teksti);
        break;
    case dbDate: {
        vaihe = TallennetaanPaivamaara;
        const QDate pvm = pvmTekstista(teksti);
        if (pvm.isValid())
            kentta = QDateTime(pvm, QTime(0, 0));
        break;
    }
    case dbText:
        vaihe = TallennetaanTeksti;
        // A size of 0 counts as no limit; left(0) would store an empty text.
        kentta = kentta.Size() > 0 ? teksti.left(kentta.Size()) : teksti;
        break;
    case dbMemo:
        vaihe = TallennetaanMuistio;
        kentta = teksti;
        break;
    default:
        break;
    }
}

}  // namespace

QList<QStringList> leikepoydanRivitTekstista(const QString &alkuperainen)
{
    QString teksti = ilmanReunavalilyonteja(alkuperainen);
    // At most two characters go, enough for one CR LF; a text ending in two lone LFs loses both.
    for (int i = 0; i < 2 && !teksti.isEmpty() && onRivinvaihto(teksti.back()); ++i)
        teksti.chop(1);

    QList<QStringList> rivit;
    QStringList rivi;
    QString kentta;
    const qsizetype n = teksti.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = teksti.at(i);
        if (c == QLatin1Char('\t')) {
            rivi.append(kentta);
            kentta.clear();
        } else if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && i + 1 < n && teksti.at(i + 1) == QLatin1Char('\n'))) {
            // Steps over the LF of the pair, which would otherwise end a second, empty row.
            if (c == QLatin1Char('\r'))
                ++i;
            rivi.append(kentta);
            rivit.append(rivi);
            rivi.clear();
            kentta.clear();
        } else if (c != QLatin1Char('\r')) {
            kentta.append(c);
        }
    }
    if (n > 0) {
        // The text's end ends the last row, unless a line end just did.
        const QChar viimeinen = teksti.back();
        if (viimeinen != QLatin1Char('\n') || !rivi.isEmpty() || !kentta.isEmpty()) {
            // A one-line paste has lost its line end above, so its only row is added here.
            rivi.append(kentta);
            rivit.append(rivi);
        }
    }
    return rivit;
}

void liitaRivit(Recordset &rs, const QList<QStringList> &rivit, const QString &tila, const QString &ale, int &vaihe)
{
    const bool qa = tila.compare(QLatin1String("qa"), Qt::CaseInsensitive) == 0;
    const int kentat = rs.Fields.Count();
    for (const QStringList &rivi : rivit) {
        vaihe = LisataanRivi;
        rs.AddNew();
        try {
            for (int j = 0; j < rivi.size() && j < kentat; ++j)
                tallennaKentta(rs.Fields[j], rivi.at(j), vaihe);
            if (qa) {
                vaihe = NumeroidaanRivi;
                // Comes after the cells, so the running number and the discount replace whatever
                // was pasted into those two columns. The count is read anew for each row, as the
                // row before has been saved by then.
                rs.Fields["Järjestys"] = QString::number(rs.RecordCount() + 1);
                if (!ale.isEmpty()) {
                    vaihe = AsetetaanAle;
                    rs.Fields["ale %"] = fe_yleisval(ale);
                }
            }
            vaihe = TallennetaanRivi;
            rs.Update();
        } catch (...) {
            // The record begun by AddNew is still unsaved; it is dropped here, and the rows
            // already saved are left to the caller's rollback.
            rs.CancelUpdate();
            throw;
        }
    }
}

void se_RsLeikepoydalta(Recordset &rs, const QString &tila, const QString &ale)
{
    using namespace platform::forms;
    trap({2015, QStringLiteral("euro:se_RsLeikepoydalta"), QStringLiteral("Rivillä:")}, {}, [&](Paikka &paikka) {
        if (MsgBox(QStringLiteral("Haluatko tuoda leikepöydältä aineistoa kortiston jatkeeksi?"), vbYesNo,
                   QStringLiteral("Leikepöydältä liittäminen")) == vbNo)
            return;
        HourGlass odota;
        const QString teksti = QGuiApplication::clipboard()->text();
        if (teksti.isEmpty())
            return;
        const QList<QStringList> rivit = leikepoydanRivitTekstista(teksti);
        int vaihe = 0;
        platform::dao::Database db = rs.database();
        // Begun outside the try, since a failure here leaves nothing to roll back. The commit is
        // inside it, so a failed commit is rolled back too.
        db.BeginTrans();
        try {
            liitaRivit(rs, rivit, tila, ale, vaihe);
            db.CommitTrans();
        } catch (...) {
            // Written before the rollback and the requery, so the step is in place even if one of
            // them raises.
            paikka.routine = QStringLiteral("Rivillä:") + QString::number(vaihe);
            db.Rollback();
            // The recordset still holds the rows it added; read what the table really has.
            rs.Requery();
            throw;
        }
        if (rs.RecordCount() > 0)
            rs.MoveLast();
    });
}

}  // namespace VareZevYht2
