/*
 * Keeps the subset of register rows in a work database of its own and offers small helpers over
 * the register's rows. The subset is one table, zzRajattu, in rajattu.tmp; rajatunKanta makes it
 * on demand, and both reading and appending go through that function, so callers need no set-up
 * step. Its columns are copied from the register table named by gKortistonTietokanta and
 * gKortistonTaulu, which must be set by then. The e-mail command walks either the subset or a
 * clone of the register's rows.
 */
#include "registers/register_tools.h"

#include "company/customer_numbers.h"
#include "foundation/error_reporter.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "registers/register_globals.h"
#include "platform/shell/privatefolder.h"
#include "report_engine/table_copy.h"

#include <QFile>
#include <QFileInfo>

#include <QClipboard>
#include <QGuiApplication>

namespace KoAstuote {

QString SeuraavaVapaaNumero(const QString &tietokanta, const QString &taulu, const QString &sarake)
{
    auto db = platform::dao::Database::open(tietokanta);
    const QString numero = SeuraavaVapaaNumero(db, taulu, sarake);
    db.Close();
    return numero;
}

QString SeuraavaVapaaNumero(platform::dao::Database &db, const QString &taulu, const QString &sarake)
{
    return KoAsiakasnumerot::seuraavaVapaa(db, taulu, sarake);
}

QString rajatunTietokanta()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/rajattu.tmp");
}

void teeRajattuUudelleen()
{
    auto db = platform::dao::Database::open(gKortistonTietokanta);
    teeRajattuUudelleen(db);
    db.Close();
}

void teeRajattuUudelleen(platform::dao::Database &db)
{
    const QString polku = rajatunTietokanta();
    // The journal belongs to the database file of that name, so both go together; a leftover one
    // must not be taken for the new file's own.
    for (const QString &tiedosto : {polku, polku + QStringLiteral("-journal")})
        QFile::remove(tiedosto);
    // A work file of this copy: nothing in it needs to outlive a crash, so it is written unsynced.
    auto rajattu = platform::dao::Database::createWorkFile(polku);
    // The table name comes from a settings file or the table list: checked before it is spliced.
    auto tyhja = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + db.TableDefs.splicedName(gKortistonTaulu)
                                      + QStringLiteral(" WHERE 1 = 0"),
                                  platform::dao::dbOpenSnapshot);
    // The condition 1 = 0 matches no row but still yields the columns, and those are all the copy
    // needs.
    VareZevYht2::se_KopioiRsTauluksi(tyhja, rajattu, QStringLiteral("zzRajattu"));
    tyhja.Close();
    rajattu.Close();
}

platform::dao::Database rajatunKanta()
{
    const QString polku = rajatunTietokanta();
    // The file can exist without the table, so both are tested, and the database is opened for the
    // test only when the file is there.
    if (!QFileInfo::exists(polku) || !platform::dao::Database::open(polku).TableDefs.Exists(QStringLiteral("zzRajattu")))
        teeRajattuUudelleen();
    return platform::dao::Database::open(polku);
}

platform::dao::Recordset rajatutRivit()
{
    auto db = rajatunKanta();
    auto rs = db.OpenRecordset(QStringLiteral("zzRajattu"), platform::dao::dbOpenDynaset);
    // Bof and Eof are both true only when there are no rows, and in DAO MoveFirst fails then.
    if (!(rs.Bof() && rs.Eof()))
        rs.MoveFirst();
    return rs;
}

void lisaaRajattuun(const platform::dao::Recordset &rivi)
{
    auto db = rajatunKanta();
    auto rajattu = db.OpenRecordset(QStringLiteral("zzRajattu"), platform::dao::dbOpenDynaset);
    rajattu.AddNew();
    // Values go by position, not by name, up to the shorter column count: 12 columns against 10
    // copy fields 0 to 9.
    const int kentat = qMin(rivi.Fields.Count(), rajattu.Fields.Count());
    for (int i = 0; i < kentat; ++i)
        rajattu.Fields[i] = rivi.Fields[i].Value();
    rajattu.Update();
    rajattu.Close();
    db.Close();
}

void KopioiSahkopostiosoitteetLeikepoydalle(int lahde)
{
    VareZevYht2::trap({5110, QStringLiteral("KoAstuote"), QStringLiteral("KopioiSahkopostiosoitteetLeikepoydalle")}, {}, [&] {
        try {
            // The clone has its own position, so walking it to the end leaves the register's
            // current row where it was.
            platform::dao::Recordset rs = lahde == 2 ? gKortistonTietueet.Clone() : rajatutRivit();
            if (!rs.Fields.Exists(QStringLiteral("Sähköposti"))) {
                platform::forms::MsgBox(QStringLiteral("Sähköpostia varten tulee olla Sähköposti -niminen kenttä tietokannassa"),
                                        platform::forms::vbCritical,
                                        QStringLiteral("Toimii vain asiakaskortisto tilassa, ei kopioitu"));
                return;
            }
            // Cleared before the search, so that when no address is found the clipboard is left
            // empty and not holding old text.
            QGuiApplication::clipboard()->clear();
            platform::forms::setMousePointer(platform::forms::vbHourglass);
            QString osoitteet;
            int kpl = 0;
            if (rs.RecordCount() > 0) {
                for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                    const QString osoite = rs.Fields["Sähköposti"].Value().toString().trimmed();
                    if (!osoite.isEmpty() && osoite.contains(u'@')) {
                        osoitteet += u',' + osoite;
                        ++kpl;
                    }
                }
            }
            platform::forms::setMousePointer(platform::forms::vbDefault);
            // An accepted address adds its comma and at least the at sign, so a length below 2
            // means that none was found. The leading comma is cut off by mid(1) below.
            if (osoitteet.size() < 2) {
                platform::forms::MsgBox(QStringLiteral("Tarkista, että Sähköposti -kentässä on sähköpostiosoitteita"),
                                        platform::forms::vbOKOnly, QStringLiteral("EI SÄHKÖPOSTIOSOITTEITA"));
                return;
            }
            QGuiApplication::clipboard()->setText(osoitteet.mid(1));
            platform::forms::MsgBox(QStringLiteral("Sähköpostiosoitteet ") + QString::number(kpl)
                                    + QStringLiteral(" kpl kopioitu leikepöydälle"));
        } catch (...) {
            // Without this the hourglass would stay after a failure; the exception then goes on to
            // the trap.
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
}

}  // namespace KoAstuote
