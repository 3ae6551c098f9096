#include "documents/saving/database_rescue.h"

#include "foundation/error_reporter.h"
#include "foundation/in_use_refusal.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QStringList>
#include <limits>
#include <QVariantList>

namespace VareZevYhteinen {

namespace {

using namespace platform::dao;

// Rows read per query. A read that meets a damaged page is tried again row by row, so that every
// row before the damage is kept.
constexpr int kErakoko = 500;

// The errors that mean "this row cannot be read": the rest of the table is left behind.
bool lukuvirhe(int numero)
{
    return numero == platform::dao::err::RecordDeleted || numero == platform::dao::err::Corrupted;
}

void luoRakenne(const Database &vanha, Database &uusi, const QString &taulu)
{
    const TableDef lahde = vanha.TableDefs[taulu];
    TableDef kohde(lahde.Name());
    for (int i = 0; i < lahde.Fields.Count(); ++i) {
        const Field f = lahde.Fields[i];
        kohde.Fields.Append(Field(f.name, f.type, f.type == dbText ? f.size : 0, f.attributes));
    }
    uusi.TableDefs.Append(kohde);
}

// Reads up to `enintaan` rows after the row id `jalkeen` into `rivit` (each row:
// its row id, then the fields). A read error is raised as it comes.
void lueEra(Database &vanha, const QString &lukulause, qint64 jalkeen, int enintaan, QList<QVariantList> &rivit)
{
    Recordset rs = vanha.OpenRecordset(lukulause.arg(enintaan), dbOpenSnapshot, {jalkeen});
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList rivi;
        rivi.reserve(rs.Fields.Count());
        for (int i = 0; i < rs.Fields.Count(); ++i)
            rivi.append(rs.Fields[i].Value());
        rivit.append(rivi);
    }
    rs.Close();
}

// Copies the rows of one table; the number of rows copied, and whether the copy stopped at a row
// that could not be read.
int kopioiRivit(Database &vanha, Database &uusi, const QString &taulu, bool &vajaa)
{
    const QStringList kentat = vanha.TableDefs[taulu].Fields.Names();
    QStringList nimet, paikat;
    for (const QString &k : kentat) {
        nimet.append(uusi.TableDefs.splicedName(taulu, k));
        paikat.append(QStringLiteral("?"));
    }
    const QString nimi = vanha.TableDefs.splicedName(taulu);
    // No ORDER BY: a sorted TOP would read the whole table to find the rows tied with the last one.
    // A search on the row id reads the table in row-id order from the given row on.
    const QString lukulause = QStringLiteral("SELECT TOP %1 rowid AS zzRivinumero, ") + nimet.join(u',')
                              + QStringLiteral(" FROM ") + nimi + QStringLiteral(" WHERE rowid > ?");
    const QString lisays = QStringLiteral("INSERT INTO ") + uusi.TableDefs.splicedName(taulu) + QStringLiteral(" (")
                           + nimet.join(u',') + QStringLiteral(") VALUES (") + paikat.join(u',') + u')';

    int kopioitu = 0;
    qint64 viimeisin = std::numeric_limits<qint64>::min();
    int erakoko = kErakoko;
    vajaa = false;
    uusi.BeginTrans();
    try {
        for (;;) {
            QList<QVariantList> rivit;
            try {
                lueEra(vanha, lukulause, viimeisin, erakoko, rivit);
            } catch (const platform::VbError &e) {
                if (!lukuvirhe(e.number()))
                    throw;
                if (erakoko > 1) {  // find the last readable row one at a time
                    erakoko = 1;
                    continue;
                }
                vajaa = true;
                break;
            }
            for (const QVariantList &rivi : rivit) {
                viimeisin = std::max(viimeisin, rivi.first().toLongLong());
                uusi.Execute(lisays, rivi.mid(1));
                ++kopioitu;
            }
            if (rivit.size() < erakoko)
                break;
        }
        uusi.CommitTrans();
    } catch (...) {
        uusi.Rollback();
        throw;
    }
    return kopioitu;
}

}  // namespace

bool pelastettavaTaulu(const QString &taulu)
{
    return !taulu.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)
           && !taulu.startsWith(QLatin1String("zz"), Qt::CaseInsensitive);
}

QString vajaanPelastuksenTeksti(const QString &uusi, const QList<VajaaTaulu> &vajaat)
{
    QString teksti = QStringLiteral("Tietokanta on pelastettu tiedostoon ") + uusi
                     + QStringLiteral(", mutta kaikkia rivejä ei voitu lukea.\n\n"
                                      "Näistä taulukoista kopioitiin vain vioittunutta kohtaa edeltävät rivit:");
    for (const VajaaTaulu &v : vajaat)
        teksti += QStringLiteral("\n    ") + v.taulu + QStringLiteral(": ") + QString::number(v.kopioitu)
                  + QStringLiteral(" riviä");
    return teksti;
}

bool se_PelastaTietokanta(const QString &vanha, const QString &uusi, QList<VajaaTaulu> *vajaat)
{
    using namespace platform::forms;
    QList<VajaaTaulu> jaaneet;
    const bool tehty = VareZevYht2::trap({2049, QStringLiteral("euro"), QStringLiteral("se_PelastaTietokanta")}, {},
                                         false, [&] {
        setMousePointer(vbHourglass);
        try {
            Database lahde = Database::open(vanha, OpenMode::ReadOnly);
            // One read transaction around the whole copy: other workstations saving meanwhile wait
            // for its end, and the copy is the old file as it was at one moment (never a header
            // without its rows, nor rows without their header).
            lahde.BeginTrans();
            QStringList taulut;
            for (const QString &t : lahde.TableDefs.Names())
                if (pelastettavaTaulu(t))
                    taulut.append(t);
            buildDatabaseFile(
                uusi,
                [&](Database &kohde) {
                    for (const QString &t : taulut)
                        luoRakenne(lahde, kohde, t);
                    DoEvents();
                    for (const QString &t : taulut) {
                        bool vajaa = false;
                        const int kopioitu = kopioiRivit(lahde, kohde, t, vajaa);
                        if (vajaa)
                            jaaneet.append({t, kopioitu});
                    }
                },
                BuildMode::Replace);
            lahde.Rollback();
            lahde.Close();
        } catch (const platform::VbError &e) {
            setMousePointer(vbDefault);
            // A new file that another workstation has open is not replaced: told plainly.
            if (VareZevYht2::kerroKaytossa(e, QStringLiteral("Tietokannan pelastus")))
                return false;
            throw;
        } catch (...) {
            setMousePointer(vbDefault);
            throw;
        }
        setMousePointer(vbDefault);
        return true;
    });
    if (tehty && !jaaneet.isEmpty())
        MsgBox(vajaanPelastuksenTeksti(uusi, jaaneet), vbExclamation, QStringLiteral("Tietokannan pelastus"));
    if (vajaat)
        *vajaat = jaaneet;
    return tehty;
}

}  // namespace VareZevYhteinen
