/*
 * Keeps a register of bank payments already booked, so that the same payment is not booked again
 * from a later file. A payment is known by its account number and archive id together, trimmed
 * both when stored and when looked up. luoKirjatutTaulu has to make the table before
 * merkitseKirjatuksi can add to it. poistaKirjatut compares the KTL table of one database with the
 * register of the other, deletes the known payments from KTL and returns a message for each
 * deletion.
 */
#include "bank_files/ktl_booked_register.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QSet>

namespace RsKTL {

namespace {

using platform::dao::Database;

bool tauluOn(Database &db)
{
    return db.TableDefs.Exists(kKirjatutTaulu);
}

}  // namespace

void luoKirjatutTaulu(Database &db)
{
    // An existing table is left alone with its rows, so this can be called before every booking.
    if (tauluOn(db))
        return;
    db.Execute(QStringLiteral("CREATE TABLE [") + kKirjatutTaulu +
               QStringLiteral("] (Tilinumero TEXT (255), Arkistointitunnus TEXT (255), Kirjauspäivä TEXT (255), "
                              "Sentit DOUBLE, Tiedosto TEXT (255), Istunto TEXT (255), Tositenumero TEXT (255), "
                              "Kirjattu TEXT (255))"));
    platform::dao::Index tapahtuma;
    tapahtuma.name = QStringLiteral("Tapahtuma");
    tapahtuma.fields = {QStringLiteral("Tilinumero"), QStringLiteral("Arkistointitunnus")};
    // The pair must be unique, not the archive id alone: two accounts may hold the same id, but a
    // second row for the same pair is refused by the database.
    tapahtuma.unique = true;
    db.TableDefs[kKirjatutTaulu].Indexes.Append(tapahtuma);
}

std::optional<QString> kirjattuPaivana(Database &db, const QString &tilinumero, const QString &arkistointitunnus)
{
    // A database without the table simply has no booked payments, which is not an error.
    if (arkistointitunnus.trimmed().isEmpty() || !tauluOn(db))
        return std::nullopt;
    return kirjattuTaulussa(db, tilinumero, arkistointitunnus);
}

// Expects the table to exist. Callers that look up many payments check that once themselves
// instead of for each row.
std::optional<QString> kirjattuTaulussa(Database &db, const QString &tilinumero, const QString &arkistointitunnus)
{
    if (arkistointitunnus.trimmed().isEmpty())
        return std::nullopt;
    static const QString haku = QStringLiteral("SELECT Kirjattu FROM [") + kKirjatutTaulu +
                                QStringLiteral("] WHERE Tilinumero = ? AND Arkistointitunnus = ?");
    const auto rivit = db.ReadRows(haku, {tilinumero.trimmed(), arkistointitunnus.trimmed()}, 1);
    if (rivit.isEmpty())
        return std::nullopt;
    return rivit.first().first().toString();
}

void merkitseKirjatuksi(Database &db, const KirjattuPankkitapahtuma &t)
{
    // Without an archive id the payment could not be recognised later, and blank ids would collide
    // in the unique index.
    if (t.arkistointitunnus.trimmed().isEmpty())
        return;
    static const QString lisays = QStringLiteral("INSERT INTO [") + kKirjatutTaulu +
                                  QStringLiteral("] (Tilinumero, Arkistointitunnus, Kirjauspäivä, Sentit, Tiedosto, "
                                                 "Istunto, Tositenumero, Kirjattu) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // The values follow the column order of the INSERT. The amount goes in as whole cents, so
    // 12,50 is stored as 1250.
    db.Execute(lisays,
               {t.tilinumero.trimmed(), t.arkistointitunnus.trimmed(), t.kirjauspaiva, double(t.summa.sentit()), t.tiedosto, t.istunto,
                t.tositenumero, t.kirjattu});
}

QStringList poistaKirjatut(Database &ktl, Database &reskontra)
{
    QStringList viestit;
    // Checked once for the whole run. Without a register the loop still removes copies within the
    // file.
    const bool taulu = tauluOn(reskontra);
    // A payment the file holds twice (same account, same archive id) is one payment: the first
    // copy stays, a later one is named and taken out.
    QSet<QString> tiedostossa;
    int tietue = 0;
    auto rs = ktl.OpenRecordset(QStringLiteral("KTL"), platform::dao::dbOpenDynaset);
    for (; !rs.Eof(); rs.MoveNext()) {
        // Counts deleted rows too, so the number in the message is the payment's place among the
        // rows as they were read.
        ++tietue;
        const QString arkisto = rs.Fields["Arkistointitunnus"].Value().toString().trimmed();
        const QString tili = rs.Fields["Tilinumero"].Value().toString().trimmed();
        if (!arkisto.isEmpty()) {
            // The line break keeps the parts apart: account "12" with id "3" must not give the
            // same key as "1" with "23".
            const QString avain = tili + u'\n' + arkisto;
            if (tiedostossa.contains(avain)) {
                viestit << QStringLiteral("Suoritus ") + arkisto + QStringLiteral(" on tiedostossa toiseen kertaan (") +
                               QString::number(tietue) + QStringLiteral(". suoritus); toista kappaletta ei kirjata.");
                rs.Delete();
                // The copy is gone and needs no register lookup; continue still runs MoveNext,
                // which steps off the deleted row.
                continue;
            }
            tiedostossa.insert(avain);
        }
        if (!taulu)
            continue;
        // A payment that is both booked and held twice loses both copies: the first is deleted
        // here, the second by the check above, as its key was stored before this lookup.
        if (const auto pvm = kirjattuTaulussa(reskontra, rs.Fields["Tilinumero"].Value().toString(), arkisto)) {
            viestit << QStringLiteral("Suoritus ") + arkisto + QStringLiteral(" on kirjattu jo ") + *pvm +
                           QStringLiteral("; sitä ei kirjata uudelleen.");
            rs.Delete();
        }
    }
    rs.Close();
    return viestit;
}

}  // namespace RsKTL
