/*
 * Answers whether an invoice number is already stored, from a set kept in memory with the change
 * stamp of the database it was read at. A lookup reads the set again when the stamp differs or is
 * not valid; a caller can also add one number and move the stamp on, or drop the set. One mutex
 * guards the memory.
 */
#include "invoice_entry/stored_numbers.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QSet>
#include <mutex>

namespace LsLaskunSyotto {

namespace {

struct Tallennetut {
    platform::dao::ChangeStamp leima;  // the state of the file the set is whole for
    QSet<QString> numerot;
};

std::mutex muistinLukko;
Tallennetut muisti;

}  // namespace

bool numeroTallennettu(platform::dao::Database &db, const QString &numero, platform::dao::ChangeStamp *kysyttaessa)
{
    // Taken before the query: a change made during the read leaves the older stamp on the set, so
    // the next call reads again.
    const platform::dao::ChangeStamp leima = db.changeStamp();
    if (kysyttaessa)
        *kysyttaessa = leima;
    {
        std::lock_guard lukko(muistinLukko);
        if (leima.valid() && muisti.leima == leima)
            return muisti.numerot.contains(numero);
    }
    QSet<QString> numerot;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot"), platform::dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        numerot.insert(rs.Fields[0].Value().toString());
    rs.Close();
    const bool tallennettu = numerot.contains(numero);
    std::lock_guard lukko(muistinLukko);
    muisti = {leima, std::move(numerot)};
    return tallennettu;
}

void muistaTallennettuNumero(const platform::dao::ChangeStamp &kysyttaessa,
                             const platform::dao::ChangeStamp &ennenVahvistusta, const QString &numero)
{
    std::lock_guard lukko(muistinLukko);
    // The set may be extended only while it is still the one for the state the caller asked about;
    // otherwise numbers stored by others could be absent from it.
    if (!kysyttaessa.valid() || !ennenVahvistusta.valid() || !(muisti.leima == kysyttaessa)) {
        muisti = {};
        return;
    }
    muisti.leima = ennenVahvistusta;
    muisti.numerot.insert(numero);
}

void unohdaTallennetutNumerot()
{
    std::lock_guard lukko(muistinLukko);
    muisti = {};
}

}  // namespace LsLaskunSyotto
