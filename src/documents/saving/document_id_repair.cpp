/*
 * Rewrites the document id columns of a chosen database, row by row through recordsets and, where
 * one rule fits a whole table, by UPDATE. The public repairs each take a path, open the database
 * inside an error trap and do their edits in one immediate write transaction. Two of them leave
 * that transaction to kokonaan; KorjaaTunnisteet runs its own, since its check can end in a
 * rollback without an error. Ids are written as text but compared by their Val, so "10" ranks
 * above "9". What the user must be told is gathered during the transaction and shown after it has
 * ended.
 */
#include "documents/saving/document_id_repair.h"

#include "foundation/error_reporter.h"
#include "foundation/with_hourglass.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/privatefolder.h"
#include "report_engine/report_engine.h"
#include "report_engine/tab_file.h"

#include <QHash>
#include <QStringList>
#include <cmath>

namespace LsTiedosto {

namespace {

using namespace platform::dao;
using namespace platform::forms;

const QString kModuuli = QStringLiteral("LsTiedosto");
// The order matters: the first table is the master when no table holds an id, and the earlier
// table wins a tie.
const QStringList kTunnistetaulut = {QStringLiteral("Laskuotsikot"), QStringLiteral("Reskontra"),
                                     QStringLiteral("Tuoterivit")};
// Joining the field to '' turns a null into an empty text, so null, empty and blank ids all count
// as missing. suurinTunniste uses the opposite test, and the two must agree on what a missing id
// is.
const QString kIlmanTunnistetta = QStringLiteral(" WHERE Trim('' & [Laskuntunniste]) = ''");

// Runs a repair on the database as one write transaction: all of it is stored, or nothing.
template <class F>
void kokonaan(Database &db, F &&korjaus)
{
    // The write transaction starts before the first read, so the largest id a repair finds cannot
    // go stale before the new ids are stored.
    db.BeginImmediate();
    try {
        korjaus();
        // The commit stands inside the try, so a failing commit is rolled back too.
        db.CommitTrans();
    } catch (...) {
        if (db.transactionLevel() > 0)
            db.Rollback();
        throw;
    }
}

// Plain digits with no padding or grouping, so that Val reads the same number back.
QString tunniste(qint64 arvo)
{
    return QString::number(arvo);
}

// The largest numeric id of a table (an id is numeric as Val reads it), or nothing when the table
// holds no id.
std::optional<qint64> suurinTunniste(Database &db, const QString &taulu)
{
    // Max is taken over Val and not over the text, where "9" would beat "10". Blank ids are left
    // out, so a table with nothing but blanks gives no id instead of 0.
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Max(Val([Laskuntunniste])) AS Suurin FROM [") + taulu
                                        + QStringLiteral("] WHERE Trim('' & [Laskuntunniste]) <> ''"),
                                    dbOpenSnapshot);
    // Max over no rows still returns one row, holding a null; that case and an empty recordset
    // both end as "no id".
    const QVariant v = rs.Eof() ? QVariant() : rs.Fields[0].Value();
    if (!v.isValid())
        return std::nullopt;
    // Val gives a double, and an id such as "12.7" counts as 12, so the next id is 13.
    return qint64(std::floor(v.toDouble()));
}

}  // namespace

// Works in three steps whose order matters: find the master and its largest id, fill the master's
// own gaps, then map each number to its id and fill the other tables from the map.
void TaydennaLaskuntunnisteet(const QString &tietokanta)
{
    QStringList pulmat;
    // The false is what trap returns after a failure. The problems gathered before a rollback are
    // then not shown, as they describe a repair that was not stored.
    const bool tehty = VareZevYht2::trap({4089, kModuuli, QStringLiteral("TaydennaLaskuntunnisteet")}, {}, false, [&] {
        tiimalasilla([&] {
            Database db = Database::open(tietokanta);
            kokonaan(db, [&] {
                QString isanta = kTunnistetaulut.first();
                std::optional<qint64> laskuri;
                for (const QString &taulu : kTunnistetaulut) {
                    const auto suurin = suurinTunniste(db, taulu);
                    // The strict comparison keeps the earlier table on a tie. With largest ids 40,
                    // 57 and 57 the master is Reskontra, and the first new id is 58.
                    if (suurin && (!laskuri || *suurin > *laskuri)) {
                        isanta = taulu;
                        laskuri = suurin;
                    }
                }
                // Without an existing id the count starts at 0, so the first id given is 1.
                qint64 seuraava = laskuri.value_or(0);

                // The id-less rows of the master, by number: one new id per number; a row without a
                // number has nothing to share an id with and gets one of its own.
                Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + isanta + u']' + kIlmanTunnistetta
                                                + QStringLiteral(" ORDER BY Laskunnumero"));
                std::optional<QString> edellinen;
                for (; !rs.Eof(); rs.MoveNext()) {
                    const QString numero = rs.Fields["Laskunnumero"].Value().toString();
                    // Relies on the sort by Laskunnumero, which brings rows of one number
                    // together. Starting from 57, the numbers blank, blank, 15, 15, 16 get the ids
                    // 58, 59, 60, 60, 61. An empty edellinen differs from every number, so the
                    // first row always takes a new id.
                    if (numero.trimmed().isEmpty() || numero != edellinen) {
                        ++seuraava;
                        edellinen = numero.trimmed().isEmpty() ? std::optional<QString>() : numero;
                    }
                    rs.Edit();
                    rs.Fields["Laskuntunniste"] = tunniste(seuraava);
                    rs.Update();
                }
                rs.Close();

                // The first master row of each number gives its id to the other tables.
                QHash<QString, QString> tunnisteet;
                // Read only after the loop above, so that the ids just given are in the map as
                // well.
                Recordset isannat = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero, Laskuntunniste FROM [")
                                                         + isanta + u']',
                                                     dbOpenSnapshot);
                for (; !isannat.Eof(); isannat.MoveNext()) {
                    const QVariant numero = isannat.Fields[0].Value();
                    // A later row with the same number does not replace the id already in the map;
                    // rows with a null number have no key to be found by.
                    if (numero.isValid() && !tunnisteet.contains(numero.toString()))
                        tunnisteet.insert(numero.toString(), isannat.Fields[1].Value().toString());
                }
                isannat.Close();

                for (const QString &taulu : kTunnistetaulut) {
                    if (taulu == isanta)
                        continue;
                    Recordset muut = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + taulu + u']'
                                                      + kIlmanTunnistetta + QStringLiteral(" ORDER BY Laskunnumero"));
                    for (; !muut.Eof(); muut.MoveNext()) {
                        const QVariant numero = muut.Fields["Laskunnumero"].Value();
                        // A null number is never looked up: toString would turn it into an empty
                        // text and could match a master row whose number is empty.
                        const auto loytyi = numero.isValid() ? tunnisteet.constFind(numero.toString())
                                                             : tunnisteet.constEnd();
                        // One message per row, not per number: three rows numbered 88 give three
                        // boxes. The skipped rows stay without an id, so a later run selects them
                        // again.
                        if (loytyi == tunnisteet.constEnd()) {
                            pulmat.append(QStringLiteral("Pulma: ") + taulu + QStringLiteral("-taulukossa on laskunnumero ")
                                          + numero.toString() + QStringLiteral(", jota ei ole ") + isanta
                                          + QStringLiteral("-taulukossa."));
                            continue;
                        }
                        muut.Edit();
                        muut.Fields["Laskuntunniste"] = loytyi.value();
                        muut.Update();
                    }
                    muut.Close();
                }
            });
            db.Close();
        });
        return true;
    });
    // Told once the repair is stored, so that no other workstation waits while the boxes are read.
    if (tehty)
        for (const QString &pulma : pulmat)
            MsgBox(pulma);
}

// Overwrites Reskontratunniste on every ledger row, whether or not it already had a value.
void NumeroiReskontratunnisteet(const QString &tietokanta)
{
    VareZevYht2::trap({4991, kModuuli, QStringLiteral("NumeroiReskontratunnisteet")}, {}, [&] {
        tiimalasilla([&] {
            Database db = Database::open(tietokanta);
            kokonaan(db, [&] {
                // Val of an empty text is 0, so rows without a Laskuntunniste come first: the ids
                // "10", "9" and null are numbered 3, 2 and 1.
                Recordset rs = db.OpenRecordset(
                    QStringLiteral("SELECT * FROM Reskontra ORDER BY Val('' & [Laskuntunniste])"));
                qint64 numero = 0;
                for (; !rs.Eof(); rs.MoveNext()) {
                    rs.Edit();
                    // Counted up before use, so this series starts at 1, whereas korjaaNumeroista
                    // starts its own at 0.
                    rs.Fields["Reskontratunniste"] = tunniste(++numero);
                    rs.Update();
                }
                rs.Close();
            });
            db.Close();
        });
    });
}

QString tuplatunnisteidenOtsikko()
{
    return QStringLiteral("Laskunnumerot, joilla esiintyy useampaa kuin yhtä laskuntunnistetta");
}

// The last three lines must stay in step with the branches in kerroTuplatunnisteet, which act on
// Yes and No and do nothing on any other answer.
QString tuplatunnisteidenKysymys()
{
    return QStringList({QStringLiteral("Löytyi laskuja, joilla on useita eri laskuntunnisteita, "),
                        QStringLiteral("joten korjaustoiminnon voi ajaa vasta sitten kun"),
                        QStringLiteral("olet ottanut kantaa ko. kohtiin "),
                        QStringLiteral("esim. korjannut ne käsin näppäilemällä Pikakortisto-työvaiheessa."), QString(),
                        QStringLiteral("Tulostetaan listaus pulmallisista laskunnumeroista"),
                        QStringLiteral("    Kyllä = paperille"), QStringLiteral("    Ei = ruudulle"),
                        QStringLiteral("    Peruuta = ei tulosteta")})
        .join(u'\n');
}

namespace {

// The numbers of one table that occur with more than one distinct id.
QString tuplatunnisteet(const QString &nimi, const QString &taulu, const QString &numero, const QString &ehto)
{
    // The inner DISTINCT leaves one row per pair of number and id, so the outer count is the
    // number of different ids. Rows 15/"7", 15/"7" and 15/"8" give a count of 2 and are listed. A
    // null id is a value of its own here, so a number with both an id and a null is listed too.
    // The condition, when given, must bring its own leading space and WHERE.
    return QStringLiteral("SELECT '%1' AS Taulu, [%3] AS LaskuNro, Count(*) AS Kpl FROM "
                          "(SELECT DISTINCT [%3], Laskuntunniste FROM [%2]%4) GROUP BY [%3] HAVING Count(*) > 1")
        .arg(nimi, taulu, numero, ehto);
}

// Called after the rollback; the list is a snapshot, so its rows can be printed or shown while
// other workstations go on saving.
void kerroTuplatunnisteet(Recordset &lista, const QString &tietokanta)
{
    const int vastaus = MsgBox(tuplatunnisteidenKysymys(), vbYesNoCancel,
                               QStringLiteral("Samalla laskunnumerolla eri laskuntunnisteita"));
    if (vastaus == vbYes) {
        VareZevYht2::se_RsPaperilleOletuksin(lista, tuplatunnisteidenOtsikko(), tietokanta, QString(), QString(),
                                             QString(), QString(), QString(), 10, QString());
    } else if (vastaus == vbNo) {
        VareZevYht2::TabTiedostonOtsikot otsikot;
        otsikot.otsikko1 = tuplatunnisteidenOtsikko();
        otsikot.otsikko2 = tietokanta;
        otsikot.sarakeotsikot = QStringList{QStringLiteral("Taulukko"), QStringLiteral("Lsno"),
                                            QStringLiteral("Eri tunnisteita kpl")};
        VareZevYht2::se_RsRuudulleMuistioonTab(
            lista, platform::shell::privateWorkFolder() + QStringLiteral("/~tunnist.tmp"), otsikot);
    }
}

// Numbers as ids, the ledger ids renumbered from "0", fresh ids for the advance payments.
void korjaaNumeroista(Database &db, const KorjauksenEdistyminen &edistyminen)
{
    // Must run before the largest id is sought below, because the numbers written here become the
    // ids that new ones have to exceed. The "ENSU" rows share one number, which therefore cannot
    // serve as their id. A null number does not pass the comparison either, so such a row keeps
    // its id.
    for (const QString &taulu : kTunnistetaulut)
        db.Execute(QStringLiteral("UPDATE [") + taulu
                   + QStringLiteral("] SET Laskuntunniste = Laskunnumero WHERE Laskunnumero <> 'ENSU'"));
    // Kept out of the loop because this table calls its number column Lsno.
    db.Execute(QStringLiteral("UPDATE [ALV-erittely uusi] SET Laskuntunniste = Lsno WHERE Lsno <> 'ENSU'"));

    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra ORDER BY Val('' & [Reskontratunniste])"));
    int numero = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        rs.Edit();
        rs.Fields["Reskontratunniste"] = tunniste(numero++);
        rs.Update();
        // The counter has already been raised, so it equals the rows done: 250 rows report 100 and
        // 200. The callback may be unset.
        if (edistyminen.laskuri && numero % 100 == 0)
            edistyminen.laskuri(numero);
    }
    rs.Close();

    // No rows are left out here, so the old ids of "ENSU" rows count too. With invoice numbers up
    // to 1250 and an old "ENSU" id of 1300, the advance payments get 1301, 1302 and so on.
    qint64 suurin = 0;
    for (const QString &taulu : kTunnistetaulut + QStringList{QStringLiteral("ALV-erittely uusi")}) {
        Recordset m = db.OpenRecordset(QStringLiteral("SELECT Max(Val('' & [Laskuntunniste])) FROM [") + taulu + u']',
                                       dbOpenSnapshot);
        // An empty table gives a null maximum and leaves the value as it was.
        if (!m.Eof() && m.Fields[0].Value().isValid())
            suurin = std::max(suurin, qint64(std::floor(m.Fields[0].Value().toDouble())));
    }
    Recordset ennakot = db.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra WHERE Laskunnumero = 'ENSU'"));
    for (; !ennakot.Eof(); ennakot.MoveNext()) {
        ennakot.Edit();
        ennakot.Fields["Laskuntunniste"] = tunniste(++suurin);
        ennakot.Update();
    }
    ennakot.Close();
}

}  // namespace

void KorjaaTunnisteet(const QString &tietokanta, const KorjauksenEdistyminen &edistyminen)
{
    // Lets the phases be announced without testing each time whether the caller gave a callback.
    auto vaihe = [&](const QString &teksti) {
        if (edistyminen.vaihe)
            edistyminen.vaihe(teksti);
    };
    VareZevYht2::trap({4092, kModuuli, QStringLiteral("KorjaaTunnisteet")}, {}, [&] {
        Database db = Database::open(tietokanta);
        vaihe(QStringLiteral("Esitarkistus: Etsitään tuplatunnisteita, odota ..."));
        // The check and the repair in one write transaction, so that no workstation changes the
        // ids between them; the list is read before the user is asked, and the lock let go.
        db.BeginImmediate();
        try {
            // "ENSU" is left out of the ledger check because korjaaNumeroista gives each such row
            // its own id; otherwise the next run would list them as duplicates and stop.
            Recordset lista = db.OpenRecordset(
                QStringList({tuplatunnisteet(QStringLiteral("Reskontra"), QStringLiteral("Reskontra"),
                                             QStringLiteral("Laskunnumero"), QStringLiteral(" WHERE Laskunnumero <> 'ENSU'")),
                             tuplatunnisteet(QStringLiteral("Tuoterivit"), QStringLiteral("Tuoterivit"),
                                             QStringLiteral("Laskunnumero"), QString()),
                             tuplatunnisteet(QStringLiteral("Laskuotsikot"), QStringLiteral("Laskuotsikot"),
                                             QStringLiteral("Laskunnumero"), QString()),
                             tuplatunnisteet(QStringLiteral("ALV-erittely"), QStringLiteral("ALV-erittely uusi"),
                                             QStringLiteral("Lsno"), QString())})
                    .join(QStringLiteral(" UNION ALL ")),
                dbOpenSnapshot);
            if (!lista.Eof()) {
                db.Rollback();
                kerroTuplatunnisteet(lista, tietokanta);
                return;
            }
            lista.Close();

            vaihe(QStringLiteral("Korjataan tunnisteita, odota..."));
            korjaaNumeroista(db, edistyminen);
            db.CommitTrans();
        } catch (...) {
            // The level can already be 0 here: an error from kerroTuplatunnisteet arrives after
            // its rollback.
            if (db.transactionLevel() > 0)
                db.Rollback();
            throw;
        }
        db.Close();
    });
}

}  // namespace LsTiedosto
