/*
 * Builds the rows that the margin statistics sum, through a chain of tables in the run's work
 * database. The period's rows are copied first; the factors per invoice and the purchase prices
 * per product are then derived for just the invoices and products in that copy, and a last join
 * brings the three together in zzKerroinRivit. Each step reads tables made by the one before, so
 * the order is fixed.
 */
#include "statistics/margin_factor.h"

#include "platform/dao/Database.h"
#include "statistics/work_database.h"

namespace Tilasto {

using platform::dao::Database;
using platform::dao::inClause;

// Both end days are included. The two "?" are filled in order, so a caller's value list must begin
// with the first and last day, and the rows must carry the alias r.
QString rivienJaksoehto()
{
    return QStringLiteral(" WHERE CDate(r.[Päivämäärä]) >= CDate(?) AND CDate(r.[Päivämäärä]) <= CDate(?)");
}

// Meant for one call per work database: the tables are made with SELECT ... INTO and are not
// dropped here.
void kerroinRivit(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &tuotteet,
                  const Kerroinrivien &valinta, Ostohintaperuste peruste)
{
    Database &db = tyo.db();
    const QString laskut = inClause(laskutustietokanta);
    tyo.liitaLuettavaksi(laskutustietokanta);
    tyo.liitaLuettavaksi(tuotteet);
    tyo.vaihe(QStringLiteral("Laskujen rivit"));
    // The INNER JOIN drops rows without a header, while the LEFT JOIN keeps them with Viitteemme
    // and Laskutusnimi Null. The test <> '' drops a Null product number too, since a comparison
    // with Null is not true. The caller's condition comes last because its values follow the
    // dates.
    db.Execute(QStringLiteral("SELECT r.*, h.Viitteemme, h.Laskutusnimi INTO zzKateRivit FROM Tuoterivit") + laskut
                   + (valinta.vainTuotteelliset ? QStringLiteral(" AS r INNER JOIN Laskuotsikot")
                                                : QStringLiteral(" AS r LEFT JOIN Laskuotsikot"))
                   + laskut + QStringLiteral(" AS h ON h.Laskuntunniste = r.Laskuntunniste") + rivienJaksoehto()
                   + (valinta.vainTuotteelliset ? QStringLiteral(" AND r.Tuotenumero <> ''") : QString()) + valinta.ehto,
               valinta.arvot);

    // The sums are read from Tuoterivit again and not from zzKateRivit, which may hold only part
    // of an invoice. With rows of 60 and 40 gross and a Loppusumma of 90 the factor is 90 / 100 =
    // 0.9, even when only the row of 60 was selected.
    if (valinta.kertoimella) {
        tyo.vaihe(QStringLiteral("Laskujen kertoimet"));
        // The gross sum of every row of each invoice taken, and the invoice's factor.
        db.Execute(QStringLiteral("SELECT r.Laskuntunniste AS zTunniste, Sum(r.[brutto mk]) AS zBruttoYht INTO zzKateSummat "
                                  "FROM Tuoterivit")
                   + laskut
                   + QStringLiteral(" AS r WHERE r.Laskuntunniste IN (SELECT Laskuntunniste FROM zzKateRivit) "
                                    "GROUP BY r.Laskuntunniste"));
        db.Execute(QStringLiteral("CREATE UNIQUE INDEX zzKateSummatTunniste ON zzKateSummat (zTunniste)"));
        // Grouping leaves one header line per invoice, so the join below cannot multiply the sums.
        db.Execute(QStringLiteral("SELECT Laskuntunniste AS zTunniste, First(Loppusumma) AS zLoppusumma INTO zzKateOtsikot "
                                  "FROM Laskuotsikot")
                   + laskut
                   + QStringLiteral(" WHERE Laskuntunniste IN (SELECT zTunniste FROM zzKateSummat) GROUP BY Laskuntunniste"));
        // Loppusumma is tested first: when both it and the gross sum are 0, the factor is 0 and
        // not 1. An invoice without a header falls out of this join and gets its 1 from
        // Nz(k.zKerroin, 1) in the last query.
        db.Execute(QStringLiteral("SELECT s.zTunniste, IIf(Nz(h.zLoppusumma, 0) = 0, 0, "
                                  "IIf(Nz(s.zBruttoYht, 0) = 0, 1, h.zLoppusumma / s.zBruttoYht)) AS zKerroin "
                                  "INTO zzKatekertoimet FROM zzKateSummat AS s INNER JOIN zzKateOtsikot AS h "
                                  "ON h.zTunniste = s.zTunniste"));
        db.Execute(QStringLiteral("CREATE UNIQUE INDEX zzKatekertoimetTunniste ON zzKatekertoimet (zTunniste)"));
    }

    // The net purchase prices of the products sold; an empty price is 0.
    tyo.vaihe(QStringLiteral("Ostohinnat"));
    const QString hinta = peruste == Ostohintaperuste::Brutto
                              ? QStringLiteral("Nz(First(Ostohinta), 0) * 100 / (100 + Nz(First(ALVkoodi), 0))")
                              : QStringLiteral("Nz(First(Ostohinta), 0)");
    // zHinta keeps the register's price untouched beside zOsto, because the path without a factor
    // has to tell an empty price from 0. The arg call touches only the literal before it, so a per
    // cent sign in the file's path is not taken for a place marker.
    db.Execute(QStringLiteral("SELECT Tuotenumero AS zTuote, %1 AS zOsto, First(Ostohinta) AS zHinta "
                              "INTO zzKateOstohinnat FROM Tuotteet")
                   .arg(hinta)
               + inClause(tuotteet)
               + QStringLiteral(" WHERE Tuotenumero IN (SELECT Tuotenumero FROM zzKateRivit) GROUP BY Tuotenumero"));
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX zzKateOstohinnatTuote ON zzKateOstohinnat (zTuote)"));
    // The last read of the attached databases is done; everything below uses the work tables only.
    tyo.irrotaLiitetyt();

    tyo.vaihe(QStringLiteral("Rivien katteet"));
    const QString rivinTiedot = QStringLiteral(
        "SELECT r.Laskuntunniste, r.Laskunnumero, r.Päivämäärä, r.Asiakasnumero, r.Laskutusnimi, r.Viitteemme, "
        "r.Tuotenumero, ");
    if (!valinta.kertoimella) {
        // Here the VAT per cent is the row's own and not the register's ALVkoodi: a price of 62 on
        // a row at 24 % gives 62 * 100 / 124 = 50.
        const QString osto = peruste == Ostohintaperuste::Brutto
                                 ? QStringLiteral("o.zHinta * 100 / (100 + Nz(r.[alv %], 0))")
                                 : QStringLiteral("o.zHinta");
        db.Execute(rivinTiedot
                   + QStringLiteral("r.[brutto mk] AS zBrutto, r.[netto mk] AS zNetto, %1 AS zOsto, "
                                    "Pyorista(Nz(r.[netto mk], 0) - %1 * Nz(r.Määrä, 0), 2) AS zKate "
                                    "INTO zzKerroinRivit FROM zzKateRivit AS r "
                                    "LEFT JOIN zzKateOstohinnat AS o ON o.zTuote = r.Tuotenumero")
                         .arg(osto));
        return;
    }
    // A Null zTuote means that the register has no such product. Net 100, factor 0.9, price 30 and
    // quantity 2 give zNetto 90 and zKate 90 - 60 = 30; with factor 0 the cost remains and zKate
    // is -60.
    db.Execute(rivinTiedot + QStringLiteral(
        "IIf(o.zTuote Is Null, r.[brutto mk], Nz(r.[brutto mk], 0) * Nz(k.zKerroin, 1)) AS zBrutto, "
        "IIf(o.zTuote Is Null, r.[netto mk], Nz(r.[netto mk], 0) * Nz(k.zKerroin, 1)) AS zNetto, "
        "o.zOsto, "
        "IIf(o.zTuote Is Null, Null, Nz(r.[netto mk], 0) * Nz(k.zKerroin, 1) - o.zOsto * Nz(r.Määrä, 0)) AS zKate "
        "INTO zzKerroinRivit "
        "FROM (zzKateRivit AS r LEFT JOIN zzKatekertoimet AS k ON k.zTunniste = r.Laskuntunniste) "
        "LEFT JOIN zzKateOstohinnat AS o ON o.zTuote = r.Tuotenumero"));
}

}  // namespace Tilasto
