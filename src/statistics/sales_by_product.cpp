/*
 * Sums the sales of a period by product, with each invoice's discount first spread over its rows.
 * laskeMyyntiTuotteittain copies the period into the work database, scales the copied rows, groups
 * them into zzTilasto and fetches the register's columns into zzTuotteet; myyntiTuotteittainKysely
 * joins these two. MyyntiTuotteittain puts the dialog before this and the output after it.
 * ryhmanKuvio and tekstiehto turn a typed text into an exact or a pattern condition, and the
 * purchase histories use tekstiehto too.
 */
#include "statistics/sales_by_product.h"

#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "documents/search/search_conditions.h"
#include "statistics/destinations.h"
#include "statistics/frmTilastoKysy.h"
#include "statistics/statistics_run.h"
#include "statistics/work_database.h"

#include <QLineEdit>
#include <QRadioButton>

namespace Tilasto {

namespace {

using platform::dao::Database;
using platform::dao::inClause;

const QString kMyyntiOtsikko = QStringLiteral("Myyntitilasto tuotteittain");

// Each invoice with an invoice discount gets its factor L / S (1 when either is 0) from one grouped
// join, and one update scales its rows' amounts by it, each rounded to cents.
void levitaLaskunAlennukset(Database &db)
{
    // With a final sum of 90.00 and rows of 100.00 gross the factor is 0.9, and a row of 50.00
    // becomes 45.00. The inner join leaves out an invoice without rows, and HAVING one whose gross
    // amounts are all Null, so neither gets a factor.
    db.Execute(QStringLiteral(
        "SELECT h.Laskuntunniste AS zTunniste, "
        "IIf(Nz(First(h.Loppusumma), 0) <> 0 And Sum(r.[brutto mk]) <> 0, First(h.Loppusumma) / Sum(r.[brutto mk]), 1)"
        " AS zKerroin INTO zzKertoimet "
        "FROM zzLaskuotsikot AS h INNER JOIN zzTuoterivit AS r ON r.Laskuntunniste = h.Laskuntunniste "
        "WHERE Nz(h.[Ale mk], 0) <> 0 "
        "GROUP BY h.Laskuntunniste HAVING Sum(r.[brutto mk]) Is Not Null"));
    // The subquery below must find a single factor for an invoice; the unique index enforces that
    // and speeds up the search made for each row.
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX zzKertoimetTunniste ON zzKertoimet (zTunniste)"));
    // The subquery refers to the updated table by its full name, so the UPDATE must not give
    // zzTuoterivit an alias.
    const QString kerroin = QStringLiteral("(SELECT k.zKerroin FROM zzKertoimet AS k WHERE k.zTunniste = zzTuoterivit.Laskuntunniste)");
    QStringList sarakkeet;
    // Only the amounts are scaled; the quantity stays, as a discount does not change the number of
    // pieces. The factors were stored beforehand, so changing the rows does not alter them, but a
    // second run over the same rows would take the discount twice.
    for (const char *s : {"yhteensä mk", "ale mk", "netto mk", "alv mk", "brutto mk"}) {
        const QString nimi = QStringLiteral("[%1]").arg(QString::fromUtf8(s));
        sarakkeet << QStringLiteral("%1 = KaksDes(%1 * %2)").arg(nimi, kerroin);
    }
    // Without this condition the rows of invoices that have no factor would be multiplied by the
    // Null of an empty subquery.
    db.Execute(QStringLiteral("UPDATE zzTuoterivit SET ") + sarakkeet.join(QStringLiteral(", "))
               + QStringLiteral(" WHERE Laskuntunniste IN (SELECT zTunniste FROM zzKertoimet)"));
}

}  // namespace

std::optional<QString> ryhmanKuvio(const QString &ryhma)
{
    // Only "*" and "?" make a text a pattern. Any other text gives nullopt, and the caller
    // compares it for equality.
    if (!ryhma.contains(u'*') && !ryhma.contains(u'?'))
        return std::nullopt;
    return KoRajaus::likeKuvio(ryhma);
}

// Returns the condition and appends its one value to arvot, so the caller must place the text in
// the SQL at the point that matches the value's place in the list. A pattern is compared in lower
// case on both sides, so "Ab*" also finds "AB1"; an exact text is passed as typed.
QString tekstiehto(const QString &sarake, const QString &teksti, QVariantList &arvot)
{
    if (const auto kuvio = ryhmanKuvio(teksti.toLower())) {
        arvot << *kuvio;
        return QStringLiteral("LCase(%1) LIKE ?").arg(sarake);
    }
    arvot << teksti;
    return QStringLiteral("%1 = ?").arg(sarake);
}

void laskeMyyntiTuotteittain(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &tuotteet,
                             const MyyntiTuotteittainValinnat &valinnat)
{
    Database &db = tyo.db();
    tyo.kopioiJakso(laskutustietokanta, valinnat.alkaen, valinnat.paattyen);
    tyo.liitaLuettavaksi(tuotteet);
    // The discount is spread before the group restriction is applied, because the factor needs the
    // gross sum of the whole invoice. If an invoice of 100.00 had just 40.00 in the chosen group,
    // dividing by 40.00 would give a wrong factor.
    levitaLaskunAlennukset(db);

    QString rajaus;
    QVariantList arvot;
    if (valinnat.tuoteryhma) {
        if (const auto kuvio = ryhmanKuvio(*valinnat.tuoteryhma)) {
            rajaus = QStringLiteral(" WHERE Tuoteryhmä LIKE ?");
            arvot << *kuvio;
        } else {
            rajaus = QStringLiteral(" WHERE Tuoteryhmä = ?");
            arvot << *valinnat.tuoteryhma;
        }
    }
    // Rows without a product number are gathered under the empty text together with those whose
    // number is blank, so their amounts stay in the statistic. The grouping has to repeat the same
    // expression.
    db.Execute(QStringLiteral("SELECT Nz(Tuotenumero, '') AS zTuotenumero, Sum(Määrä) AS zMääräYht, "
                              "Sum([yhteensä mk]) AS zYhteensäYht, Sum([ale mk]) AS zAleYht, "
                              "Sum([netto mk]) AS zNettoYht, Sum([alv mk]) AS zAlvYht, "
                              "Sum([brutto mk]) AS zBruttoYht INTO zzTilasto FROM zzTuoterivit")
                   + rajaus + QStringLiteral(" GROUP BY Nz(Tuotenumero, '')"),
               arvot);
    // The register's columns of the products sold, so that the result reads the work database only.
    db.Execute(QStringLiteral("SELECT Tuotenumero, Tuoteryhmä, Nimike, Yksikkö, Myyntihinta, ALVkoodi INTO zzTuotteet "
                              "FROM Tuotteet")
               + inClause(tuotteet) + QStringLiteral(" WHERE Tuotenumero IN (SELECT zTuotenumero FROM zzTilasto)"));
    tyo.irrotaLiitetyt();
}

QString myyntiTuotteittainKysely()
{
    // The left join keeps a product that the register does not have, with its sums but without
    // name, unit or price.
    return QStringLiteral(
        "SELECT z.zTuotenumero AS Koodi, t.Tuoteryhmä AS Ryhmä, t.Nimike, z.zMääräYht AS [m kpl], t.Yksikkö, "
        "t.Myyntihinta AS [a-hinta], z.zYhteensäYht AS yhteensä, z.zAleYht AS ale, z.zNettoYht AS [veroton yht], "
        "t.ALVkoodi AS [alv%], z.zAlvYht AS vero, z.zBruttoYht AS [veroll yht] "
        "FROM zzTilasto AS z LEFT JOIN zzTuotteet AS t ON t.Tuotenumero = z.zTuotenumero ORDER BY z.zTuotenumero");
}

void MyyntiTuotteittain(std::optional<QDate> kuukausi)
{
    frmTilastoKysy &kysely = frmTilastoKysy::lomake();
    if (kuukausi) {
        // A day such as 15.4.2024 gives the period from 1.4.2024 to 30.4.2024: the first of the
        // month, then a month on and a day back.
        const QDate eka(kuukausi->year(), kuukausi->month(), 1);
        kysely.txtAlkaen->setText(VareZevYht2::pvmTekstina(eka));
        kysely.txtPaattyen->setText(VareZevYht2::pvmTekstina(eka.addMonths(1).addDays(-1)));
    }
    if (!kysely.kysy(QStringLiteral("Myynti tuotteittain")))
        return;
    MyyntiTuotteittainValinnat valinnat;
    valinnat.alkaen = TilastonKysely::paivays(kysely.txtAlkaen);
    valinnat.paattyen = TilastonKysely::paivays(kysely.txtPaattyen);
    // The group is set only when the option for all is off; left unset, it restricts nothing and
    // adds no text to the heading.
    if (!kysely.optKaikki->isChecked())
        valinnat.tuoteryhma = kysely.txtTuoteryhma->text();
    const Kohde kohde = kysely.kohde().value_or(Kohde::Ruudulle);

    aja({4023, QStringLiteral("Tilasto"), QStringLiteral("MyyntiTuotteittain")}, [&](Tyotietokanta &tyo) {
        laskeMyyntiTuotteittain(tyo, QmvAloitus::gLaskutustietokanta, QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")),
                                valinnat);
        auto rs = tyo.db().OpenRecordset(myyntiTuotteittainKysely(), platform::dao::dbOpenSnapshot);
        Tulostettava t;
        t.otsikko = kMyyntiOtsikko;
        t.alkaen = valinnat.alkaen;
        t.paattyen = valinnat.paattyen;
        if (valinnat.tuoteryhma)
            t.rajaus = QStringLiteral("Tuoteryhmä: ") + *valinnat.tuoteryhma;
        t.leveydet = QString::fromLatin1(kMyyntiTuotteittainLeveydet);
        t.muodot = QString::fromLatin1(kMyyntiTuotteittainMuodot);
        t.leikepoydanOtsikot = true;
        const bool ruudulla = tulosta(rs, kohde, t);
        // The screen goes on using the recordset, so it is closed here only for the other
        // destinations.
        if (!ruudulla)
            rs.Close();
        return ruudulla;
    });
}

}  // namespace Tilasto
