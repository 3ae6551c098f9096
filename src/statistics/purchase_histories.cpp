/*
 * Produces three statistics from the stored invoice rows of a period. Each command asks its
 * dialog, copies the answers into an OstohistorianValinnat and hands aja a lambda that fills zz
 * tables in the work database, opens a snapshot over them and passes it to tulosta. The summing
 * functions attach the invoice database, and a register where one is needed, copy out what they
 * use and detach again. The query functions return SQL that reads the zz tables alone, so they are
 * of use after the matching summing function has run. SQL values are bound by position, in the
 * order of the question marks.
 */
#include "statistics/purchase_histories.h"

#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/numbers_money.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "report_engine/frmRuudulle.h"
#include "statistics/destinations.h"
#include "statistics/frmTilastoAsRivit.h"
#include "statistics/frmTilastoAsTuotteittain.h"
#include "statistics/frmTilastoTuAsiakkaittain.h"
#include "statistics/margin_factor.h"
#include "statistics/sales_by_product.h"
#include "statistics/statistics_run.h"
#include "statistics/work_database.h"

#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

namespace Tilasto {

namespace {

using platform::dao::Database;
using platform::dao::inClause;

const QString kRivinvaihtoHistoriassa = QStringLiteral("\r\n");

// One value of a register looked up by a bound key; empty when the register has no such row.
QString rekisterinArvo(const QString &avain, const QString &kysely, const QString &arvo)
{
    // The register is opened anew for each lookup. Asking value(0) of the rows and then of the row
    // gives a default value instead of failing when nothing was found, and that becomes the empty
    // string.
    auto db = Database::open(QmvAloitus::kortistonPolku(avain));
    return db.ReadRows(kysely, {arvo}, 1).value(0).value(0).toString();
}

// The screen of the recent purchases: the link fields and the unit hidden, the columns widened and,
// in a euro company, the " mk" of the captions replaced by the currency.
void muotoileViimeaikaisetRuudulla()
{
    // The screen exists once tulosta has shown the result, so this runs after it; without a
    // current screen there is nothing to format.
    frmRuudulle *ruutu = frmRuudulle::nykyinen();
    if (!ruutu)
        return;
    platform::forms::DataGrid &grid = *ruutu->grdRuudulle;
    // These columns are hidden by field name but stay in the grid, so the positions used for the
    // widths below still count them.
    for (const char *kentta : {"Istunto", "Laskuntunniste", "Asiakasnumero", "Yksikkö"})
        grid.Columns(QString::fromUtf8(kentta)).setVisible(false);
    // Scales columns alku to loppu, both included, and stops at the last existing column, so a
    // grid with fewer columns is no error. A width of 100 becomes 120 with the factor 1.2 and 360
    // with 3.6.
    const auto levenna = [&](int alku, int loppu, double kerroin) {
        for (int i = alku; i <= loppu && i < grid.ColumnCount(); ++i)
            grid.Columns(i).setWidth(int(std::lround(grid.Columns(i).Width() * kerroin)));
    };
    // Laskunnumero to Tuoteryhmä, Määrä to the last; Nimike more.
    levenna(2, 6, 1.2);
    levenna(8, grid.ColumnCount() - 1, 1.2);
    levenna(7, 7, 3.6);
    // The last three characters are the space and "mk", so "netto mk" keeps "netto" and gets a
    // space and the currency unit. Captions with another ending stay as they are.
    if (QmvAloitus::gRahayksikko == QLatin1String("EURO")) {
        for (int i = 0; i < grid.ColumnCount(); ++i) {
            const QString otsikko = grid.Columns(i).Caption();
            if (otsikko.endsWith(QLatin1String(" mk")))
                grid.Columns(i).setCaption(otsikko.chopped(3) + u' ' + VareZevYht2::fe_Rahayksikko());
        }
    }
    ruutu->showMaximized();
}

}  // namespace

QString asiakkaanNimi(const QString &asiakasnumero)
{
    return rekisterinArvo(QStringLiteral("ASIAKKAAT"), QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Numero = ?"),
                          asiakasnumero);
}

QString tuotteenNimi(const QString &tuotenumero)
{
    return rekisterinArvo(QStringLiteral("TUOTTEET"), QStringLiteral("SELECT Nimike FROM Tuotteet WHERE Tuotenumero = ?"),
                          tuotenumero);
}

// Works in two steps whose order matters: the sums by product come first, because the second step
// picks from the register just the products found in them. Both need the attached databases, so
// the detaching comes last.
void laskeAsiakkaanOstot(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &tuotteet,
                         const OstohistorianValinnat &v)
{
    Database &db = tyo.db();
    tyo.liitaLuettavaksi(laskutustietokanta);
    tyo.liitaLuettavaksi(tuotteet);
    QVariantList arvot{VareZevYht2::pvmTekstina(v.alkaen), VareZevYht2::pvmTekstina(v.paattyen)};
    QString ehto;
    // tekstiehto appends its value to arvot itself, so it has to be called after the dates are in
    // the list and before the customer number. With a group the values run start, end, group,
    // customer; without one they run start, end, customer, and the SQL text follows the same
    // order.
    if (v.tuoteryhma)
        ehto = QStringLiteral(" AND ") + tekstiehto(QStringLiteral("r.Tuoteryhmä"), *v.tuoteryhma, arvot);
    arvot << v.asiakasnumero;
    db.Execute(QStringLiteral("SELECT r.Tuotenumero AS zTuotenumero, Sum(r.Määrä) AS zMääräYht, "
                              "Sum(r.[yhteensä mk]) AS zYhteensäYht, Sum(r.[ale mk]) AS zAleYht, "
                              "Sum(r.[netto mk]) AS zNettoYht, Sum(r.[alv mk]) AS zAlvYht, Sum(r.[brutto mk]) AS zBruttoYht "
                              "INTO zzOstotTuotteittain FROM Tuoterivit")
                   + inClause(laskutustietokanta) + QStringLiteral(" AS r") + rivienJaksoehto() + ehto
                   + QStringLiteral(" AND r.Asiakasnumero = ? GROUP BY r.Tuotenumero"),
               arvot);
    // First with GROUP BY leaves one row for each product number even if the register holds the
    // number twice. Without it the join in asiakkaanOstotKysely would show such a product's sums
    // on two lines.
    db.Execute(QStringLiteral("SELECT Tuotenumero, First(Tuoteryhmä) AS zRyhma, First(Nimike) AS zNimike, "
                              "First(Yksikkö) AS zYksikko, First(Myyntihinta) AS zHinta, First(ALVkoodi) AS zAlv "
                              "INTO zzOstojenTuotteet FROM Tuotteet")
               + inClause(tuotteet)
               + QStringLiteral(" WHERE Tuotenumero IN (SELECT zTuotenumero FROM zzOstotTuotteittain) GROUP BY Tuotenumero"));
    tyo.irrotaLiitetyt();
}

QString asiakkaanOstotKysely()
{
    // The left join keeps a product that is no longer in the register: its sums are shown and the
    // register's columns stay empty. The twelve columns stand in the order of the twelve entries
    // in kOstotTuotteittainMuodot and kOstotTuotteittainLeveydet, so a column added or moved here
    // must be changed in both lists too.
    return QStringLiteral(
        "SELECT z.zTuotenumero AS Koodi, t.zRyhma AS Ryhmä, t.zNimike AS Nimike, z.zMääräYht AS [ost kpl], "
        "t.zYksikko AS Yksikkö, t.zHinta AS [a-hinta], z.zYhteensäYht AS yhteensä, z.zAleYht AS ale, "
        "z.zNettoYht AS [veroton yht], t.zAlv AS [alv%], z.zAlvYht AS vero, z.zBruttoYht AS [veroll yht] "
        "FROM zzOstotTuotteittain AS z LEFT JOIN zzOstojenTuotteet AS t ON t.Tuotenumero = z.zTuotenumero "
        "ORDER BY z.zTuotenumero");
}

void kokoaViimeaikaiset(Tyotietokanta &tyo, const QString &laskutustietokanta, const OstohistorianValinnat &v)
{
    tyo.liitaLuettavaksi(laskutustietokanta);
    // The rows are copied whole and unsorted; viimeaikaisetKysely does the ordering on the copy.
    // The values are the two dates for rivienJaksoehto and then the customer number.
    tyo.db().Execute(QStringLiteral("SELECT r.* INTO zzViimeaikaiset FROM Tuoterivit") + inClause(laskutustietokanta)
                         + QStringLiteral(" AS r") + rivienJaksoehto() + QStringLiteral(" AND r.Asiakasnumero = ?"),
                     {VareZevYht2::pvmTekstina(v.alkaen), VareZevYht2::pvmTekstina(v.paattyen), v.asiakasnumero});
    tyo.irrotaLiitetyt();
}

QString viimeaikaisetKysely()
{
    // CDate and Val make the order that of dates and numbers rather than of text, where invoice
    // "10" would come before "9". Joining an empty text in front turns Null into text, since Val
    // does not accept Null; such a row counts as 0.
    return QStringLiteral("SELECT * FROM zzViimeaikaiset ORDER BY CDate([Päivämäärä]) DESC, Val('' & [Laskunnumero]) DESC, "
                          "Val('' & Järjestys)");
}

// The sums and the names are gathered into two helper tables while the databases are attached, and
// the final table is built from these after the detaching.
void laskeTuotteenMyynti(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &asiakkaat,
                         const OstohistorianValinnat &v)
{
    Database &db = tyo.db();
    tyo.liitaLuettavaksi(laskutustietokanta);
    tyo.liitaLuettavaksi(asiakkaat);
    QVariantList arvot{VareZevYht2::pvmTekstina(v.alkaen), VareZevYht2::pvmTekstina(v.paattyen)};
    // A group takes precedence over a product number. Either way exactly one condition and one
    // value are added, so the value is the third, after the two dates, as the SQL below expects.
    const QString ehto = v.tuoteryhma ? tekstiehto(QStringLiteral("r.Tuoteryhmä"), *v.tuoteryhma, arvot)
                                      : tekstiehto(QStringLiteral("r.Tuotenumero"), v.tuotenumero.value_or(QString()), arvot);
    db.Execute(QStringLiteral("SELECT r.Asiakasnumero AS zAsiakasnumero, Sum(r.Määrä) AS zMääräYht, "
                              "Sum(r.[netto mk]) AS zNettoYht, Sum(r.[brutto mk]) AS zBruttoYht INTO zzTuotteenOstajat "
                              "FROM Tuoterivit")
                   + inClause(laskutustietokanta) + QStringLiteral(" AS r") + rivienJaksoehto() + QStringLiteral(" AND ")
                   + ehto + QStringLiteral(" GROUP BY r.Asiakasnumero"),
               arvot);
    // One name is kept for each customer number, so a number that occurs twice in the register
    // cannot double a customer's line in the join below.
    db.Execute(QStringLiteral("SELECT Numero, First(Nimi) AS zNimi INTO zzOstajienNimet FROM Asiakkaat") + inClause(asiakkaat)
               + QStringLiteral(" WHERE Numero IN (SELECT zAsiakasnumero FROM zzTuotteenOstajat) GROUP BY Numero"));
    tyo.irrotaLiitetyt();
    // The table is declared first so that the unit price is a DOUBLE column whatever its rows
    // hold, even if the first ones are Null.
    db.Execute(QStringLiteral("CREATE TABLE zzTuotteenMyynti (asno TEXT (255), [as nimi] TEXT (255), [ost kpl] DOUBLE, "
                              "[veroton k-hinta] DOUBLE, [veroton yht] DOUBLE, [veroll yht] DOUBLE)"));
    // The unit price is the net sum divided by the quantity: 100.00 for 3 pieces gives 33.33. Two
    // bought and two returned sum to 0, and the price is then Null instead of a division by zero.
    // The insert names no columns, so the select must keep the names and the order of the table
    // created above.
    db.Execute(QStringLiteral("INSERT INTO zzTuotteenMyynti SELECT z.zAsiakasnumero AS asno, n.zNimi AS [as nimi], "
                              "z.zMääräYht AS [ost kpl], "
                              "IIf(Nz(z.zMääräYht, 0) = 0, Null, Pyorista(z.zNettoYht / z.zMääräYht, 2)) AS [veroton k-hinta], "
                              "z.zNettoYht AS [veroton yht], z.zBruttoYht AS [veroll yht] FROM zzTuotteenOstajat AS z "
                              "LEFT JOIN zzOstajienNimet AS n ON n.Numero = z.zAsiakasnumero"));
}

QString tuotteenMyyntiKysely()
{
    // asno is a text column, so customer "10" is listed before "9".
    return QStringLiteral("SELECT * FROM zzTuotteenMyynti ORDER BY asno");
}

void AsiakkaanOstotTuotteittain()
{
    frmTilastoAsTuotteittain &k = frmTilastoAsTuotteittain::lomake();
    // A cancelled dialog ends the command before a run is started or a database opened.
    if (!k.kysy(QStringLiteral("Asiakkaan ostot tuotteittain")))
        return;
    OstohistorianValinnat v;
    v.alkaen = TilastonKysely::paivays(k.txtAlkaen);
    v.paattyen = TilastonKysely::paivays(k.txtPaattyen);
    v.asiakasnumero = k.txtAsno->text();
    // An unset group means every group, and laskeAsiakkaanOstot then adds no group condition.
    if (!k.optKaikki->isChecked())
        v.tuoteryhma = k.txtTuoteryhma->text();
    // With no destination chosen the result goes to the screen.
    const Kohde kohde = k.kohde().value_or(Kohde::Ruudulle);
    aja({4026, QStringLiteral("Tilasto"), QStringLiteral("AsiakkaanOstotTuotteittain")}, [&](Tyotietokanta &tyo) {
        const QString nimi = asiakkaanNimi(v.asiakasnumero);
        laskeAsiakkaanOstot(tyo, QmvAloitus::gLaskutustietokanta, QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")), v);
        auto rs = tyo.db().OpenRecordset(asiakkaanOstotKysely(), platform::dao::dbOpenSnapshot);
        Tulostettava t;
        t.otsikko = QStringLiteral("Asiakkaan ostot tuotteittain");
        t.alkaen = v.alkaen;
        t.paattyen = v.paattyen;
        t.rajaus = QStringLiteral("Asiakas: ") + v.asiakasnumero + QStringLiteral("  ") + nimi;
        if (v.tuoteryhma)
            t.rajaus += QStringLiteral(", Tuoteryhmä: ") + *v.tuoteryhma;
        t.ikkunanOtsikko = QStringLiteral("Asiakkaan ") + nimi + QStringLiteral(" ostot tuotteittain / ")
                           + jaksoteksti(v.alkaen, v.paattyen) + QStringLiteral(" / Rajaus = ") + t.rajaus;
        t.leveydet = QString::fromLatin1(kOstotTuotteittainLeveydet);
        t.muodot = QString::fromLatin1(kOstotTuotteittainMuodot);
        t.leikepoydanOtsikot = true;
        // The clipboard gets three heading lines, the title, the restriction and the period, each
        // closed with a line break so that the text after them starts on its own line.
        t.leikepoydanOtsikkoteksti = t.otsikko + kRivinvaihtoHistoriassa + t.rajaus + kRivinvaihtoHistoriassa
                                     + jaksoteksti(v.alkaen, v.paattyen) + kRivinvaihtoHistoriassa;
        const bool ruudulla = tulosta(rs, kohde, t);
        // A result shown on the screen keeps its recordset open for the screen to use; for the
        // other destinations the work is done and it is closed here. The same answer goes back to
        // aja.
        if (!ruudulla)
            rs.Close();
        return ruudulla;
    });
}

void AsiakkaanViimeaikaisetOstot()
{
    frmTilastoAsRivit &k = frmTilastoAsRivit::lomake();
    if (!k.kysy(QStringLiteral("Asiakkaan viimeaikaiset ostot")))
        return;
    OstohistorianValinnat v;
    v.alkaen = TilastonKysely::paivays(k.txtAlkaen);
    v.paattyen = TilastonKysely::paivays(k.txtPaattyen);
    v.asiakasnumero = k.txtAsno->text();
    int sivuja = 0;
    Kohde kohde = k.kohde().value_or(Kohde::Ruudulle);
    // The page limit concerns paper, so this option overrides the chosen destination with the
    // printer.
    if (k.optEnintaan->isChecked()) {
        kohde = Kohde::Kirjoittimelle;
        const double luku = std::floor(VareZevYht2::fe_yleisval(k.txtSivua->text()));
        // The range is tested before the conversion, because converting a double that does not fit
        // an int is undefined. A value of 2.7 gives 2 pages; 0.5, a negative value and a million
        // or more give 0, the same value as without the option.
        sivuja = luku >= 1 && luku < 1e6 ? int(luku) : 0;
    }
    aja({4025, QStringLiteral("Tilasto"), QStringLiteral("AsiakkaanViimeaikaisetOstot")}, [&](Tyotietokanta &tyo) {
        const QString nimi = asiakkaanNimi(v.asiakasnumero);
        kokoaViimeaikaiset(tyo, QmvAloitus::gLaskutustietokanta, v);
        auto rs = tyo.db().OpenRecordset(viimeaikaisetKysely(), platform::dao::dbOpenSnapshot);
        Tulostettava t;
        t.otsikko = QStringLiteral("Asiakkaan viimeaikaiset ostot");
        t.alkaen = v.alkaen;
        t.paattyen = v.paattyen;
        t.rajaus = QStringLiteral("Asiakas: ") + v.asiakasnumero + QStringLiteral("  ") + nimi;
        t.ikkunanOtsikko = QStringLiteral("Asiakkaan ") + nimi + QStringLiteral(" viimeaikaiset ostot / ")
                           + jaksoteksti(v.alkaen, v.paattyen) + QStringLiteral(" / Rajaus = ") + t.rajaus;
        // The three lists go by position and the query selects every field, so they depend on the
        // field order of Tuoterivit. A field added in the middle of that table shifts the
        // captions, widths and formats after it.
        t.otsikot = QString::fromUtf8(kViimeaikaisetOtsikot);
        t.leveydet = QString::fromLatin1(kViimeaikaisetLeveydet);
        t.muodot = QString::fromLatin1(kViimeaikaisetMuodot);
        t.enintaanSivuja = sivuja;
        const bool ruudulla = tulosta(rs, kohde, t);
        // The screen is adjusted only after tulosta reports that it was used, since there is no
        // grid to adjust before that.
        if (ruudulla)
            muotoileViimeaikaisetRuudulla();
        else
            rs.Close();
        return ruudulla;
    });
}

void TuotteenMyyntiAsiakkaittain(std::optional<QDate> kuukausi)
{
    frmTilastoTuAsiakkaittain &k = frmTilastoTuAsiakkaittain::lomake();
    if (kuukausi) {
        // The last day is found by going one month on from the first day and one day back, which
        // suits every month length: from 1.2.2024 to 1.3.2024 and back to 29.2.2024.
        const QDate eka(kuukausi->year(), kuukausi->month(), 1);
        k.txtAlkaen->setText(VareZevYht2::pvmTekstina(eka));
        k.txtPaattyen->setText(VareZevYht2::pvmTekstina(eka.addMonths(1).addDays(-1)));
    }
    if (!k.kysy(QStringLiteral("Tuotteen myynti asiakkaittain")))
        return;
    OstohistorianValinnat v;
    v.alkaen = TilastonKysely::paivays(k.txtAlkaen);
    v.paattyen = TilastonKysely::paivays(k.txtPaattyen);
    // Exactly one of the two is set. The lambda relies on this when it reads tuotenumero without a
    // test wherever tuoteryhma is missing.
    if (k.optTuoteryhma->isChecked())
        v.tuoteryhma = k.txtTuoteryhma->text();
    else
        v.tuotenumero = k.txtTuotenumero->text();
    const Kohde kohde = k.kohde().value_or(Kohde::Ruudulle);
    aja({4028, QStringLiteral("Tilasto"), QStringLiteral("TuotteenMyyntiAsiakkaittain")}, [&](Tyotietokanta &tyo) {
        // The name is looked up by equality, so a pattern such as "12*" finds a name only if a
        // product has that very number. For a group the name stays empty.
        const QString nimi = v.tuotenumero ? tuotteenNimi(*v.tuotenumero) : QString();
        laskeTuotteenMyynti(tyo, QmvAloitus::gLaskutustietokanta, QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")), v);
        auto rs = tyo.db().OpenRecordset(tuotteenMyyntiKysely(), platform::dao::dbOpenSnapshot);
        Tulostettava t;
        t.otsikko = QStringLiteral("Tuotteen myynti asiakkaittain");
        t.alkaen = v.alkaen;
        t.paattyen = v.paattyen;
        t.rajaus = v.tuoteryhma ? QStringLiteral("Tuoteryhmä: ") + *v.tuoteryhma
                                : QStringLiteral("Tuote: ") + *v.tuotenumero + QStringLiteral("  ") + nimi;
        t.ikkunanOtsikko = QStringLiteral("Tuotteen ") + nimi + QStringLiteral(" myynti asiakkaittain / ")
                           + jaksoteksti(v.alkaen, v.paattyen) + QStringLiteral(" / Rajaus = ") + t.rajaus;
        t.leveydet = QString::fromLatin1(kTuotteenMyyntiLeveydet);
        t.muodot = QString::fromLatin1(kTuotteenMyyntiMuodot);
        t.leikepoydanOtsikot = true;
        const bool ruudulla = tulosta(rs, kohde, t);
        if (!ruudulla)
            rs.Close();
        return ruudulla;
    });
}

}  // namespace Tilasto
