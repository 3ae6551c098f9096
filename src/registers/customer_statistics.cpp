/*
 * Adds up invoice totals per customer for a period and uses them in two ways: to copy the buyers'
 * cards into zzRajattu, or to renew the counters in the register table. Both writers call
 * ostotJaksolla first and open their write transaction once its map is complete. The customer
 * number as text joins invoices to the register's Numero.
 */
#include "registers/customer_statistics.h"

#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/number_text.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"
#include "platform/dao/Transactions.h"
#include "registers/register_globals.h"
#include "registers/register_tools.h"

namespace KoMuokkaa {

using namespace platform::dao;

QMap<QString, VareZevYht2::Raha> ostotJaksolla(const QString &laskutustietokanta, const QDate &alku, const QDate &loppu)
{
    QMap<QString, VareZevYht2::Raha> summat;
    auto db = Database::open(laskutustietokanta, OpenMode::ReadOnly);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Asiakasnumero, [Päivämäärä], Loppusumma FROM Laskuotsikot"),
                               dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant arvo = rs.Fields[1].Value();
        const QDate paiva = VareZevYht2::pvmArvosta(arvo);
        // Tested before the period, because a header without a date can be placed neither inside
        // nor outside it.
        if (!paiva.isValid())
            throw platform::VbError(13, QStringLiteral("Laskun päivämäärä '%1' ei ole päivämäärä (asiakasnumero %2).")
                                            .arg(VareZevYht2::arvonTeksti(arvo),
                                                 VareZevYht2::arvonTeksti(rs.Fields[0].Value())));
        if (paiva < alku || paiva > loppu)
            continue;
        // A customer's first invoice creates the entry and later ones add to it. Invoices of 100
        // and -100 leave an entry of 0, so that customer still counts as a buyer.
        summat[VareZevYht2::arvonTeksti(rs.Fields[0].Value())] += VareZevYht2::Raha::arvosta(rs.Fields[2].Value());
    }
    return summat;
}

int OstaneetOsakortistoon(const QDate &alku, const QDate &loppu)
{
    // The keys come in text order, "10" before "9", and the rows are collected in that order.
    const QStringList numerot = ostotJaksolla(QmvAloitus::gLaskutustietokanta, alku, loppu).keys();
    QList<QVariantList> rivit;
    {
        auto rekisteri = Database::open(KoAstuote::gKortistonTietokanta, OpenMode::ReadOnly);
        const QString taulu = rekisteri.TableDefs.splicedName(KoAstuote::gKortistonTaulu);
        for (const QString &numero : numerot) {
            auto rs = rekisteri.OpenRecordset(QStringLiteral("SELECT * FROM ") + taulu + QStringLiteral(" WHERE Numero = ?"),
                                              dbOpenSnapshot, {numero});
            if (rs.Eof())
                continue;
            QVariantList rivi;
            for (int i = 0; i < rs.Fields.Count(); ++i)
                rivi << rs.Fields[i].Value();
            rivit << rivi;
        }
    }
    Database db = KoAstuote::rajatunKanta();
    WriteTransaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM zzRajattu"));
    // The old rows are already deleted here, so a period without buyers leaves the subset empty.
    if (!rivit.isEmpty()) {
        QStringList kysymykset;
        for (int i = 0; i < rivit.first().size(); ++i)
            kysymykset << QStringLiteral("?");
        // No columns are named, so zzRajattu must have the register table's columns, in the same
        // number and order.
        db.ExecuteEach(QStringLiteral("INSERT INTO zzRajattu VALUES (") + kysymykset.join(QStringLiteral(", ")) + u')', rivit);
    }
    tx.commit();
    return int(rivit.size());
}

void KumuloiOstot(const QDate &alku, const QDate &loppu)
{
    // Every sum is read before any counter is touched.
    const QMap<QString, VareZevYht2::Raha> summat = ostotJaksolla(QmvAloitus::gLaskutustietokanta, alku, loppu);
    auto db = Database::open(KoAstuote::gKortistonTietokanta);
    const QString taulu = db.TableDefs.splicedName(KoAstuote::gKortistonTaulu);
    WriteTransaction tx(db);
    // Customers without an invoice in the period are not reached by the loop below, so their
    // counters must be zeroed here.
    db.Execute(QStringLiteral("UPDATE ") + taulu + QStringLiteral(" SET [Ostanut kpl] = 0, [Ostanut mk] = 0"));
    for (auto i = summat.cbegin(); i != summat.cend(); ++i) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [Ostanut mk] FROM ") + taulu + QStringLiteral(" WHERE Numero = ?"),
                                   dbOpenDynaset, {i.key()});
        if (rs.Eof())
            continue;
        rs.Edit();
        rs.Fields[0] = i.value().luku();
        rs.Update();
    }
    tx.commit();
}

}  // namespace KoMuokkaa
