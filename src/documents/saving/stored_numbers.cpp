/*
 * Answers whether a number is stored, from a process-wide memory guarded by a mutex where
 * possible. A question under an unfamiliar stamp looks up one number and keeps just the stamp; a
 * second under the same stamp reads the whole table, and later ones are answered from that set.
 * After a commit, muistaTallennettuNumero carries the memory over to the stamp taken before it, or
 * empties it.
 */
#include "documents/saving/stored_numbers.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QSet>
#include <mutex>

namespace LsLaskunSyotto {

namespace {

struct Tallennetut {
    platform::dao::ChangeStamp leima;  // the state of the file this holds for
    bool kokonaan = false;             // `numerot` holds every number stored at `leima`
    QSet<QString> numerot;
};

// Guards `muisti`; it is released while the table is being read.
std::mutex muistinLukko;
Tallennetut muisti;

QSet<QString> kaikkiNumerot(platform::dao::Database &db)
{
    QSet<QString> numerot;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot"), platform::dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        numerot.insert(rs.Fields[0].Value().toString());
    return numerot;
}

}  // namespace

bool numeroKannassa(platform::dao::Database &db, const QString &numero)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Laskunnumero = ?"),
                               platform::dao::dbOpenSnapshot, {numero});
    // The query can return rows differing in letter case, so each is compared exactly: asked for
    // "a1", a row "A1" is passed over and the search goes on.
    for (; !rs.Eof(); rs.MoveNext()) {
        if (rs.Fields[0].Value().toString() == numero)
            return true;
    }
    return false;
}

bool numeroTallennettu(platform::dao::Database &db, const QString &numero, platform::dao::ChangeStamp *kysyttaessa)
{
    const platform::dao::ChangeStamp leima = db.changeStamp();
    if (kysyttaessa)
        *kysyttaessa = leima;
    bool hiljaista = false;  // nothing but this connection's last save has changed the file since
    {
        std::lock_guard lukko(muistinLukko);
        // An invalid stamp proves nothing about the file, so it goes to the table.
        if (leima.valid() && muisti.leima == leima) {
            if (muisti.kokonaan)
                return muisti.numerot.contains(numero);
            hiljaista = true;
        }
    }
    if (!hiljaista) {
        // Others are saving too: one look at the table, as without any keeping.
        const bool tallennettu = numeroKannassa(db, numero);
        std::lock_guard lukko(muistinLukko);
        muisti = {leima, false, {}};
        return tallennettu;
    }
    QSet<QString> numerot = kaikkiNumerot(db);
    const bool tallennettu = numerot.contains(numero);
    std::lock_guard lukko(muistinLukko);
    muisti = {leima, true, std::move(numerot)};
    return tallennettu;
}

void muistaTallennettuNumero(const platform::dao::ChangeStamp &kysyttaessa,
                             const platform::dao::ChangeStamp &ennenVahvistusta, const QString &numero)
{
    std::lock_guard lukko(muistinLukko);
    if (!kysyttaessa.valid() || !ennenVahvistusta.valid() || !(muisti.leima == kysyttaessa)) {
        muisti = {};
        return;
    }
    // Without moving the stamp, this program's own save would look like a foreign change.
    muisti.leima = ennenVahvistusta;
    // An incomplete set stays empty, and the next question under this stamp reads the table. A
    // complete one must gain the number, or it would be reported as free.
    if (muisti.kokonaan)
        muisti.numerot.insert(numero);
}

}  // namespace LsLaskunSyotto
