/*
 * Builds three reports per seller: sales by product with margins, sales by invoice, and payments
 * received. Each menu function asks its dialog, then hands aja a function that prepares the
 * period's data once in the work database and loops over the sellers, opening a recordset for each
 * and giving it to tulosta. The valmistele functions must run before the laske functions and the
 * payments query, which read only the zz tables left there. The two sales reports rebuild their
 * result tables for every seller, while payments are picked from the prepared tables by a bound
 * parameter.
 */
#include "statistics/seller_statistics.h"

#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "statistics/destinations.h"
#include "statistics/frmMaaritaKatelaskelmat.h"
#include "statistics/frmTilastoMyyja.h"
#include "statistics/sales_by_product.h"
#include "statistics/statistics_run.h"
#include "statistics/work_database.h"

#include <QLineEdit>
#include <QRadioButton>

namespace Tilasto {

namespace {

using platform::dao::Database;
using platform::dao::inClause;

// Clears away the previous seller's table so that the next SELECT INTO or CREATE TABLE can make it
// anew. The check lets the first seller pass, when there is nothing to drop yet.
void pudotaJosOn(Database &db, const QString &taulu)
{
    if (db.TableDefs.Exists(taulu))
        db.Execute(QStringLiteral("DROP TABLE ") + taulu);
}

// Each invoice's factor Loppusumma / its rows' gross sum when Loppusumma, the sum and [Ale mk] are
// all non-zero, else 1, from one grouped join; one update puts every row's net amount times it,
// rounded to cents. Rows of an invoice without a header or without gross amounts stay as they are.
void levitaNettoihin(Database &db)
{
    // With Loppusumma 90, a gross sum of 100 and a non-zero [Ale mk] the factor is 0.9, so a net
    // amount of 50.00 becomes 45.00. The HAVING clause leaves out invoices whose gross amounts are
    // all Null; they get no factor row at all.
    db.Execute(QStringLiteral(
        "SELECT h.Laskuntunniste AS zTunniste, "
        "IIf(Nz(First(h.Loppusumma), 0) <> 0 And Nz(First(h.[Ale mk]), 0) <> 0 And Sum(r.[brutto mk]) <> 0, "
        "First(h.Loppusumma) / Sum(r.[brutto mk]), 1) AS zKerroin INTO zzNettokertoimet "
        "FROM zzLaskuotsikot AS h INNER JOIN zzTuoterivit AS r ON r.Laskuntunniste = h.Laskuntunniste "
        "GROUP BY h.Laskuntunniste HAVING Sum(r.[brutto mk]) Is Not Null"));
    // The update below looks the factor up by invoice for each row, and its subquery may return
    // only one value. The grouping gives one row per invoice, and the unique index enforces that.
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX zzNettokertoimetTunniste ON zzNettokertoimet (zTunniste)"));
    // The outer WHERE matters: for a row whose invoice has no factor the subquery would give Null,
    // and the multiplication would wipe out its net amount.
    db.Execute(QStringLiteral(
        "UPDATE zzTuoterivit SET [netto mk] = KaksDes([netto mk] * (SELECT k.zKerroin FROM zzNettokertoimet AS k "
        "WHERE k.zTunniste = zzTuoterivit.Laskuntunniste)) "
        "WHERE Laskuntunniste IN (SELECT zTunniste FROM zzNettokertoimet)"));
}

QString jakso(const MyyjanValinnat &v)
{
    return jaksoteksti(v.alkaen, v.paattyen);
}

// Reads the period and, only in the by-product dialog with the group option checked, the product
// group. In the other cases tuoteryhma stays nullopt, which means no group condition. The seller
// is left empty here, because each run sets it inside its loop.
MyyjanValinnat valinnat(const frmTilastoMyyja &k)
{
    MyyjanValinnat v;
    v.alkaen = TilastonKysely::paivays(k.txtAlkaen);
    v.paattyen = TilastonKysely::paivays(k.txtPaattyen);
    if (k.laji() == frmTilastoMyyja::Laji::Tuotteittain && k.optTuoteryhma->isChecked())
        v.tuoteryhma = k.txtTuoteryhma->text();
    return v;
}

// The sellers of one run: the one typed, or every seller of the invoicing database.
QVariantList ajonMyyjat(const frmTilastoMyyja &k)
{
    // The typed text is passed on without being looked up among the invoices, since in the sales
    // reports it may be a pattern rather than one seller's exact name.
    if (const auto myyja = k.myyja())
        return {*myyja};
    return myyjat(QmvAloitus::gLaskutustietokanta);
}

}  // namespace

QVariantList myyjat(const QString &laskutustietokanta)
{
    auto db = Database::open(laskutustietokanta);
    QVariantList lista;
    // Grouping gives each value once. Invoices with a Null Viitteemme form a group of their own,
    // so callers must be ready for a Null in the list.
    for (const QVariantList &rivi :
         db.ReadRows(QStringLiteral("SELECT Viitteemme FROM Laskuotsikot GROUP BY Viitteemme")))
        lista << rivi.value(0);
    return lista;
}

// Runs in a fixed order: the period's rows and headers must be in the work database before the
// discounts can be spread, and the product numbers in zzTuoterivit then limit which purchase
// prices are fetched. Everything made here is common to all sellers, so it is done before the
// loop.
void valmisteleMyyjanTuotteet(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &tuotteet,
                              const QDate &alkaen, const QDate &paattyen, Ostohintaperuste peruste)
{
    Database &db = tyo.db();
    tyo.kopioiJakso(laskutustietokanta, alkaen, paattyen);
    levitaNettoihin(db);
    tyo.liitaLuettavaksi(tuotteet);
    // The purchase prices without VAT of the products sold.
    const QString hinta = peruste == Ostohintaperuste::Brutto ? QStringLiteral("Ostohinta * 100 / (100 + Nz(ALVkoodi, 0))")
                                                              : QStringLiteral("Ostohinta");
    // On the gross basis the VAT is taken out of the price: 12.40 with ALVkoodi 24 gives 12.40 *
    // 100 / 124 = 10.00. A Null ALVkoodi counts as 0 and leaves the price unchanged. The join in
    // laskeMyyjanTuotteet expects one price row per Tuotenumero, as a second one would double the
    // product's line.
    db.Execute(QStringLiteral("SELECT Tuotenumero, %1 AS zOstohinta INTO zzOstohinnat FROM Tuotteet").arg(hinta)
               + inClause(tuotteet) + QStringLiteral(" WHERE Tuotenumero IN (SELECT Tuotenumero FROM zzTuoterivit)"));
    tyo.irrotaLiitetyt();
}

// Narrows the prepared rows to one seller, sums them by product number, finds each product's first
// row for its group and name, and joins these with the purchase prices. The margins are then
// filled in by two updates. It can be called repeatedly after a single valmisteleMyyjanTuotteet,
// as it changes none of the prepared tables.
void laskeMyyjanTuotteet(Tyotietokanta &tyo, const MyyjanValinnat &v)
{
    Database &db = tyo.db();
    for (const char *taulu : {"zzMyyjanRivit", "zzMyyjanSummat", "zzEnsimmaiset", "zzEnsinRivit", "zzMyyjanTuotteet"})
        pudotaJosOn(db, QString::fromLatin1(taulu));
    // The values are bound by position, so the seller's condition must be built first and the
    // group's second, in the same order as they stand in the WHERE clause.
    QVariantList arvot;
    QString ehto = tekstiehto(QStringLiteral("h.Viitteemme"), v.myyja, arvot);
    if (v.tuoteryhma)
        ehto += QStringLiteral(" AND ") + tekstiehto(QStringLiteral("r.Tuoteryhmä"), *v.tuoteryhma, arvot);
    // zAvain orders the rows: invoice id, then row order, both read as numbers.
    db.Execute(QStringLiteral("SELECT r.*, h.Viitteemme, Val('' & r.Laskuntunniste) * 1000000 + Val('' & r.Järjestys) "
                              "AS zAvain INTO zzMyyjanRivit FROM zzTuoterivit AS r "
                              "INNER JOIN zzLaskuotsikot AS h ON r.Laskuntunniste = h.Laskuntunniste WHERE ")
                   + ehto,
               arvot);
    // Rows without a product number, such as those holding only text, are left out here. As the
    // result is built from zzMyyjanSummat, they do not reach the report even though zzEnsimmaiset
    // may hold a Null group.
    db.Execute(QStringLiteral("SELECT Tuotenumero, Sum(Määrä) AS zMaara, Sum([netto mk]) AS zVeroton INTO zzMyyjanSummat "
                              "FROM zzMyyjanRivit WHERE Tuotenumero Is Not Null GROUP BY Tuotenumero"));
    db.Execute(QStringLiteral("CREATE TABLE zzMyyjanTuotteet (Koodi TEXT (255), Ryhmä TEXT (255), Nimike TEXT (255), "
                              "Ostohinta DOUBLE, [m kpl] DOUBLE, [veroton yht] DOUBLE, katePerKpl DOUBLE, "
                              "[kate yht] DOUBLE, [kate%] DOUBLE)"));
    // The group and name of each product's first row (lowest invoice id, then row order) and its
    // purchase price.
    db.Execute(QStringLiteral("SELECT Tuotenumero AS zTuote, Min(zAvain) AS zEnsin INTO zzEnsimmaiset FROM zzMyyjanRivit "
                              "GROUP BY Tuotenumero"));
    // Joins back on the smallest zAvain to fetch the texts of that row. Row 3 of invoice 12 has
    // the key 12000003 and so comes before row 1 of invoice 13 with 13000001; this order holds
    // while Järjestys stays below 1000000. The grouping with First keeps one line per product even
    // if two rows share a key.
    db.Execute(QStringLiteral("SELECT e.Tuotenumero AS zTuote, First(e.Tuoteryhmä) AS zRyhma, First(e.Nimike) AS zNimike "
                              "INTO zzEnsinRivit FROM zzMyyjanRivit AS e INNER JOIN zzEnsimmaiset AS k "
                              "ON e.Tuotenumero = k.zTuote AND e.zAvain = k.zEnsin GROUP BY e.Tuotenumero"));
    // The left joins keep every product sold. One that has no row in zzOstohinnat gets a Null
    // Ostohinta, and the Null carries through the subtraction into all its margin figures.
    db.Execute(QStringLiteral("INSERT INTO zzMyyjanTuotteet (Koodi, Ryhmä, Nimike, Ostohinta, [m kpl], [veroton yht]) "
                              "SELECT s.Tuotenumero, f.zRyhma, f.zNimike, o.zOstohinta, s.zMaara, s.zVeroton "
                              "FROM (zzMyyjanSummat AS s LEFT JOIN zzEnsinRivit AS f ON f.zTuote = s.Tuotenumero) "
                              "LEFT JOIN zzOstohinnat AS o ON o.Tuotenumero = s.Tuotenumero"));
    // Halves up, also below zero; a zero quantity or net sum leaves its figure empty.
    db.Execute(QStringLiteral("UPDATE zzMyyjanTuotteet SET [kate yht] = Pyorista([veroton yht] - Ostohinta * [m kpl], 2)"));
    // Must follow the update of [kate yht], since both figures are derived from that rounded
    // total. With 10 units, a net sum of 150.00 and a purchase price of 10.00 the margin is 50.00,
    // which gives 5.00 per unit and 33.3 per cent.
    db.Execute(QStringLiteral("UPDATE zzMyyjanTuotteet SET "
                              "katePerKpl = IIf(Nz([m kpl], 0) <> 0, Pyorista([kate yht] / [m kpl], 2), Null), "
                              "[kate%] = IIf(Nz([veroton yht], 0) <> 0, Pyorista(100 * [kate yht] / [veroton yht], 1), Null)"));
}

// The nine columns stand in the order of the formats in kMyyjaTuotteittainMuodot, so a column
// added or moved here needs the same change there.
QString myyjanTuotteetKysely()
{
    return QStringLiteral("SELECT Koodi, Ryhmä, Nimike, Ostohinta, [m kpl], [veroton yht], katePerKpl, [kate yht], [kate%] "
                          "FROM zzMyyjanTuotteet ORDER BY Koodi");
}

// Copies the whole VAT breakdown first and cuts it down to the period's invoices afterwards,
// inside the work database, where the copied headers show which invoices belong to the period.
void valmisteleMyyjanLaskut(Tyotietokanta &tyo, const QString &laskutustietokanta, const QDate &alkaen,
                            const QDate &paattyen)
{
    Database &db = tyo.db();
    tyo.kopioiJakso(laskutustietokanta, alkaen, paattyen, false);
    db.Execute(QStringLiteral("SELECT Laskuntunniste, Peruste INTO zzAlvErittely FROM [ALV-erittely uusi]")
               + inClause(laskutustietokanta));
    tyo.irrotaLiitetyt();
    // The inner Is Not Null is essential: with a single Null in the list, NOT IN is never true in
    // SQL and nothing would be deleted.
    db.Execute(QStringLiteral("DELETE FROM zzAlvErittely WHERE Laskuntunniste NOT IN "
                              "(SELECT Laskuntunniste FROM zzLaskuotsikot WHERE Laskuntunniste Is Not Null)"));
}

void laskeMyyjanLaskut(Tyotietokanta &tyo, const MyyjanValinnat &v)
{
    Database &db = tyo.db();
    pudotaJosOn(db, QStringLiteral("zzMyyjanLaskut"));
    QVariantList arvot;
    const QString ehto = tekstiehto(QStringLiteral("h.Viitteemme"), v.myyja, arvot);
    // The join repeats a header for each of its breakdown rows, and the grouping folds them back
    // into one line. Bases of 100.00 and 50.00 on one invoice give a single line with 150.00. Max
    // only picks the header's value, which is the same on all the repeated rows.
    db.Execute(QStringLiteral("SELECT h.Laskuntunniste, Max(h.Laskunnumero) AS Lsno, Max(h.Päivämäärä) AS Pvm, "
                              "Max(h.Asiakasnumero) AS Asno, Max(h.Laskutusnimi) AS Asiakas, Sum(a.Peruste) AS Perusteet "
                              "INTO zzMyyjanLaskut FROM zzLaskuotsikot AS h "
                              "INNER JOIN zzAlvErittely AS a ON h.Laskuntunniste = a.Laskuntunniste WHERE ")
                   + ehto + QStringLiteral(" GROUP BY h.Laskuntunniste"),
               arvot);
}

// Val compares the ids as numbers, so 9 comes before 10, which a text comparison would turn round.
// The first column has width 0 in kMyyjaLaskuittainLeveydet.
QString myyjanLaskutKysely()
{
    return QStringLiteral("SELECT Laskuntunniste, Lsno, Pvm, Asno, Asiakas, Perusteet FROM zzMyyjanLaskut "
                          "ORDER BY Val('' & Laskuntunniste)");
}

void valmisteleSuoritukset(Tyotietokanta &tyo, const QString &laskutustietokanta, const QDate &alkaen,
                           const QDate &paattyen)
{
    Database &db = tyo.db();
    tyo.liitaLuettavaksi(laskutustietokanta);
    // Appending the date to an empty text turns a Null into '', so Null and blank dates are both
    // dropped here. CDate in the later DELETE could not read them.
    db.Execute(QStringLiteral("SELECT Laskuntunniste, Asiakasnumero, Laskunnumero, [Laskun pvm], Eräpäivä, "
                              "[Viimeisin suorituspäivä], [Viimeisin suoritus mk] INTO zzSuoritukset FROM Reskontra")
               + inClause(laskutustietokanta)
               + QStringLiteral(" WHERE Trim('' & [Viimeisin suorituspäivä]) <> ''"));
    // The headers are copied without a date limit, because a payment made in the period may belong
    // to an invoice of an earlier one.
    db.Execute(QStringLiteral("SELECT Laskuntunniste, Viitteemme INTO zzSuoritustenLaskut FROM Laskuotsikot")
               + inClause(laskutustietokanta));
    tyo.irrotaLiitetyt();
    // Only rows with a payment date reach the date's reading.
    db.Execute(QStringLiteral("DELETE FROM zzSuoritukset WHERE CDate([Viimeisin suorituspäivä]) < CDate(?) "
                              "OR CDate([Viimeisin suorituspäivä]) > CDate(?)"),
               {VareZevYht2::pvmTekstina(alkaen), VareZevYht2::pvmTekstina(paattyen)});
}

// Laskuntunniste and Viitteemme come first to match the two empty captions and zero widths that
// begin the kSuoritukset lists. The seller is the only parameter.
QString myyjanSuorituksetKysely()
{
    return QStringLiteral("SELECT h.Laskuntunniste, h.Viitteemme, s.Asiakasnumero, s.Laskunnumero, s.[Laskun pvm], "
                          "s.Eräpäivä, s.[Viimeisin suorituspäivä], s.[Viimeisin suoritus mk] "
                          "FROM zzSuoritustenLaskut AS h INNER JOIN zzSuoritukset AS s "
                          "ON h.Laskuntunniste = s.Laskuntunniste WHERE h.Viitteemme = ?");
}

// Prepares the data once and then makes a separate report for each seller. The seller in v changes
// on every round, while the period and the group stay as the dialog gave them.
void MyyjanMyyntiTuotteittain()
{
    frmTilastoMyyja &k = frmTilastoMyyja::lomake(frmTilastoMyyja::Laji::Tuotteittain);
    if (!k.kysy(QStringLiteral("Myyjän myynti tuotteittain")))
        return;
    MyyjanValinnat v = valinnat(k);
    // Without a chosen destination the report goes to the printer.
    const Kohde kohde = k.kohde().value_or(Kohde::Kirjoittimelle);
    const bool kaikki = !k.myyja().has_value();
    const QString ryhma = k.txtTuoteryhma->text();
    aja({4029, QStringLiteral("Tilasto"), QStringLiteral("MyyjanMyyntiTuotteittain")}, [&](Tyotietokanta &tyo) {
        const QVariantList lista = ajonMyyjat(k);
        valmisteleMyyjanTuotteet(tyo, QmvAloitus::gLaskutustietokanta, QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")),
                                 v.alkaen, v.paattyen, frmMaaritaKatelaskelmat::peruste());
        bool ruudulla = false;
        for (const QVariant &myyja : lista) {
            // Invoices without any seller get no report here, unlike in the other two runs, which
            // turn the Null into an empty text.
            if (myyja.isNull())
                continue;
            v.myyja = myyja.toString();
            // Each seller's work has its own trap with its own number and name, inside the one aja
            // is given for the whole run.
            VareZevYht2::trap({4034, QStringLiteral("Tilasto"), QStringLiteral("MyyjanMyyntiTuotteittain2")}, {}, [&] {
                laskeMyyjanTuotteet(tyo, v);
                auto rs = tyo.db().OpenRecordset(myyjanTuotteetKysely(), platform::dao::dbOpenSnapshot);
                Tulostettava t;
                t.otsikko = QStringLiteral("Myyjän myynti tuotteittain");
                t.alkaen = v.alkaen;
                t.paattyen = v.paattyen;
                t.rajaus = QStringLiteral("Myyjä: ") + v.myyja;
                if (v.tuoteryhma)
                    t.rajaus += QStringLiteral(" ,Tuoteryhmä: ") + ryhma;
                t.muodot = QString::fromLatin1(kMyyjaTuotteittainMuodot);
                t.ikkunanOtsikko = QStringLiteral("Myyjä ") + v.myyja;
                // Set only when every seller is printed in turn.
                t.eiViestiaPaperilla = kaikki;
                ruudulla = tulosta(rs, kohde, t);
                // A report shown on screen still needs its recordset, so that is left open. In the
                // other cases it is closed before the next round drops the seller's tables.
                if (!ruudulla)
                    rs.Close();
            });
        }
        return ruudulla;
    });
}

// Follows the same course as MyyjanMyyntiTuotteittain, but from the invoice headers and their VAT
// bases, with no product group and no purchase prices.
void MyyjanMyyntiLaskuittain()
{
    frmTilastoMyyja &k = frmTilastoMyyja::lomake(frmTilastoMyyja::Laji::Laskuittain);
    if (!k.kysy(QStringLiteral("Myyjän myynti laskuittain")))
        return;
    MyyjanValinnat v = valinnat(k);
    const Kohde kohde = k.kohde().value_or(Kohde::Kirjoittimelle);
    aja({4097, QStringLiteral("Tilasto"), QStringLiteral("MyyjanMyyntiLaskuittain")}, [&](Tyotietokanta &tyo) {
        const QVariantList lista = ajonMyyjat(k);
        valmisteleMyyjanLaskut(tyo, QmvAloitus::gLaskutustietokanta, v.alkaen, v.paattyen);
        bool ruudulla = false;
        for (const QVariant &myyja : lista) {
            // A Null seller becomes an empty text and still goes through the loop.
            v.myyja = myyja.toString();
            VareZevYht2::trap({4098, QStringLiteral("Tilasto"), QStringLiteral("MyyjanMyyntiLaskuittain2")}, {}, [&] {
                laskeMyyjanLaskut(tyo, v);
                auto rs = tyo.db().OpenRecordset(myyjanLaskutKysely(), platform::dao::dbOpenSnapshot);
                Tulostettava t;
                t.otsikko = QStringLiteral("Myyjän myynti laskuittain");
                t.alkaen = v.alkaen;
                t.paattyen = v.paattyen;
                t.rajaus = QStringLiteral("Myyjä: ") + v.myyja;
                t.otsikot = QString::fromLatin1(kMyyjaLaskuittainOtsikot);
                t.leveydet = QString::fromLatin1(kMyyjaLaskuittainLeveydet);
                t.muodot = QString::fromLatin1(kMyyjaLaskuittainMuodot);
                t.ikkunanOtsikko = QStringLiteral("Myyjän ") + v.myyja + QStringLiteral(" myynti laskuittain / ") + jakso(v)
                                   + QStringLiteral(" / Rajaus = Myyjä: ") + v.myyja;
                t.eiViestia = true;
                ruudulla = tulosta(rs, kohde, t);
                if (!ruudulla)
                    rs.Close();
            });
        }
        return ruudulla;
    });
}

// Needs no laske step: the rows prepared once are filtered by the query itself, so no tables are
// dropped or made between sellers.
void SuorituksetMyyjittain()
{
    frmTilastoMyyja &k = frmTilastoMyyja::lomake(frmTilastoMyyja::Laji::Suoritukset);
    if (!k.kysy(QStringLiteral("Suoritukset myyjittäin")))
        return;
    MyyjanValinnat v = valinnat(k);
    const Kohde kohde = k.kohde().value_or(Kohde::Kirjoittimelle);
    // An error in one seller's report ends the whole run.
    aja({4097, QStringLiteral("Tilasto"), QStringLiteral("SuorituksetMyyjittain")}, [&](Tyotietokanta &tyo) {
        const QVariantList lista = ajonMyyjat(k);
        valmisteleSuoritukset(tyo, QmvAloitus::gLaskutustietokanta, v.alkaen, v.paattyen);
        bool ruudulla = false;
        for (const QVariant &myyja : lista) {
            v.myyja = myyja.toString();
            auto rs = tyo.db().OpenRecordset(myyjanSuorituksetKysely(), platform::dao::dbOpenSnapshot, {v.myyja});
            Tulostettava t;
            t.otsikko = QStringLiteral("Suoritukset myyjän ") + v.myyja + QStringLiteral(" myynnistä");
            t.alkaen = v.alkaen;
            t.paattyen = v.paattyen;
            t.rajaus = QStringLiteral("Myyjä: ") + v.myyja;
            // These captions hold the letter ä and are stored as UTF-8, whereas the width and
            // format lists are plain ASCII and can be read as Latin-1.
            t.otsikot = QString::fromUtf8(kSuorituksetOtsikot);
            t.leveydet = QString::fromLatin1(kSuorituksetLeveydet);
            t.muodot = QString::fromLatin1(kSuorituksetMuodot);
            t.ikkunanOtsikko = t.otsikko + QStringLiteral(" / ") + jakso(v) + QStringLiteral(" Rajaus = Myyjä: ") + v.myyja;
            t.eiViestia = true;
            ruudulla = tulosta(rs, kohde, t);
            if (!ruudulla)
                rs.Close();
        }
        return ruudulla;
    });
}

}  // namespace Tilasto
