/*
 * Carries a margin statistic from the menu command to its output. A command asks for the period
 * and the limit in its form, puts them in KatelaskelmanValinnat and hands them to ajaKatelaskelma,
 * which computes and prints inside one run. laskeKatelaskelma has to come first, because the
 * result query and the average both read the table it fills. The grouping chooses the table, the
 * query, the titles and the column formats.
 */
#include "statistics/margin_statistics.h"

#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "report_engine/table_copy.h"
#include "statistics/destinations.h"
#include "statistics/frmMaaritaKatelaskelmat.h"
#include "statistics/frmTilastoKateLaskuittain.h"
#include "statistics/frmTilastoKysy.h"
#include "statistics/margin_factor.h"
#include "statistics/sales_by_product.h"
#include "statistics/statistics_run.h"
#include "statistics/work_database.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

namespace Tilasto {

namespace {

using platform::dao::Database;

const QString kKateLaskuittainOtsikko = QStringLiteral("Katelaskelma laskuittain");
const QString kKateMyyjittainOtsikko = QStringLiteral("Katelaskelma myyjittäin");

// The output of a margin result and its copy into the invoicing database.
bool tulostaKatelaskelma(Tyotietokanta &tyo, const KatelaskelmanValinnat &v, Kohde kohde)
{
    const bool laskuittain = v.ryhmittely == Kateryhmittely::Laskuittain;
    auto rs = tyo.db().OpenRecordset(katelaskelmaKysely(v.ryhmittely), platform::dao::dbOpenSnapshot);
    // The user's own reports read the result from the invoicing database: one transaction, so that
    // a failure keeps the previous table.
    VareZevYht2::se_KopioiRsTauluksi(rs, QmvAloitus::gLaskutustietokanta, katetaulu(v.ryhmittely));
    Tulostettava t;
    t.otsikko = laskuittain ? kKateLaskuittainOtsikko : kKateMyyjittainOtsikko;
    t.alkaen = v.alkaen;
    t.paattyen = v.paattyen;
    // The same pairs of grouping and limit as in laskeKatelaskelma, so the printed limit names
    // only what the query applied.
    if (laskuittain && v.myyja)
        t.rajaus = QStringLiteral("Myyjä: ") + *v.myyja;
    if (!laskuittain && v.tuoteryhma)
        t.rajaus = QStringLiteral("Tuoteryhmä: ") + *v.tuoteryhma;
    // Read as UTF-8 because the titles contain "€", which Latin-1 lacks; the format lists below
    // are plain ASCII.
    if (laskuittain)
        t.otsikot = QString::fromUtf8(kKateLaskuittainOtsikot);
    t.tiedostonOtsikot = QString();
    t.leveydet = laskuittain ? QString() : QString::fromLatin1(kKateMyyjittainLeveydet);
    t.muodot = QString::fromLatin1(laskuittain ? kKateLaskuittainMuodot : kKateMyyjittainMuodot);
    t.keskikate = keskikatteenRivi(katelaskelmanKeskikate(tyo, v.ryhmittely));
    const bool ruudulla = tulosta(rs, kohde, t);
    // The recordset stays open when tulosta answers true and is closed here otherwise. The same
    // answer goes back to aja through the lambda.
    if (!ruudulla)
        rs.Close();
    return ruudulla;
}

void ajaKatelaskelma(const VareZevYht2::Paikka &paikka, const KatelaskelmanValinnat &v, Kohde kohde)
{
    // The lambda holds v and kohde by reference, so both must live until aja is done with it.
    aja(paikka, [&](Tyotietokanta &tyo) {
        // A long period shows its progress; a stop leaves no statistic (the table of the last run stays).
        tyo.edistyminen(v.ryhmittely == Kateryhmittely::Laskuittain ? kKateLaskuittainOtsikko : kKateMyyjittainOtsikko,
                        QApplication::activeWindow());
        laskeKatelaskelma(tyo, QmvAloitus::gLaskutustietokanta, QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")), v,
                          frmMaaritaKatelaskelmat::peruste());
        tyo.edistyminenValmis();
        return tulostaKatelaskelma(tyo, v, kohde);
    });
}

}  // namespace

// The name goes into the SQL text and is also the name of the copy in the invoicing database.
// katelaskelmaKysely spells both names out itself, so a change here must be made there too.
QString katetaulu(Kateryhmittely ryhmittely)
{
    return ryhmittely == Kateryhmittely::Laskuittain ? QStringLiteral("zzKateLaskuittain")
                                                      : QStringLiteral("zzKateMyyjittain");
}

void laskeKatelaskelma(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &tuotteet,
                       const KatelaskelmanValinnat &v, Ostohintaperuste peruste)
{
    Database &db = tyo.db();
    Kerroinrivien valinta;
    // The period's dates go in before tekstiehto gets the list, since the values are matched to
    // the "?" marks in order.
    valinta.arvot = {VareZevYht2::pvmTekstina(v.alkaen), VareZevYht2::pvmTekstina(v.paattyen)};
    if (v.ryhmittely == Kateryhmittely::Laskuittain && v.myyja)
        valinta.ehto = QStringLiteral(" AND ") + tekstiehto(QStringLiteral("h.Viitteemme"), *v.myyja, valinta.arvot);
    if (v.ryhmittely == Kateryhmittely::Myyjittain && v.tuoteryhma)
        valinta.ehto = QStringLiteral(" AND ") + tekstiehto(QStringLiteral("r.Tuoteryhmä"), *v.tuoteryhma, valinta.arvot);
    // The 2 stands for the two stages started below in this function. As kertoimella keeps its
    // default of true, the whole is 4 + 2 = 6; a stage added here must raise the number.
    tyo.vaiheita(kerroinVaiheita(valinta) + 2);
    kerroinRivit(tyo, laskutustietokanta, tuotteet, valinta, peruste);

    tyo.vaihe(QStringLiteral("Katteet yhteensä"));
    const QString taulu = katetaulu(v.ryhmittely);
    // summat and luvut name the same four columns in the same order and must change together;
    // luvut also closes the parenthesis of CREATE TABLE. Margins are taken to cents row by row:
    // two of 10.004 make 20.00, not 20.01. [Kate%] is 0 until the sums it needs are ready.
    const QString summat = QStringLiteral("Sum(zBrutto) AS [Verollinen myynti], Sum(zNetto) AS [Veroton myynti], "
                                          "Sum(Sentit(zKate)) / 100 AS Kate, 0 AS [Kate%] FROM zzKerroinRivit");
    const QString luvut = QStringLiteral("[Verollinen myynti] DOUBLE, [Veroton myynti] DOUBLE, Kate DOUBLE, [Kate%] DOUBLE)");
    if (v.ryhmittely == Kateryhmittely::Laskuittain) {
        // Creating the table before the insert gives the columns their types even when the period
        // has no rows.
        db.Execute(QStringLiteral("CREATE TABLE %1 (Laskuntunniste TEXT (255), Laskunnumero TEXT (255), "
                                  "Päivämäärä TEXT (255), Asiakasnumero TEXT (255), Laskutusnimi TEXT (255), "
                                  "Myyjä TEXT (255), ")
                       .arg(taulu)
                   + luvut);
        // All six fields form the key of a line, so rows with one Laskuntunniste but, say,
        // different dates come out as separate lines.
        db.Execute(QStringLiteral("INSERT INTO %1 SELECT Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, "
                                  "Laskutusnimi, Viitteemme AS Myyjä, ")
                       .arg(taulu)
                   + summat
                   + QStringLiteral(" GROUP BY Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, "
                                    "Viitteemme"));
    } else {
        db.Execute(QStringLiteral("CREATE TABLE %1 (Myyjä TEXT (255), ").arg(taulu) + luvut);
        // Rows whose Viitteemme is Null are grouped together into one line without a seller.
        db.Execute(QStringLiteral("INSERT INTO %1 SELECT Viitteemme AS Myyjä, ").arg(taulu) + summat
                   + QStringLiteral(" GROUP BY Viitteemme"));
    }
    tyo.vaihe(QStringLiteral("Kateprosentit"));
    // The percentage comes from the finished sums, not from the rows: a margin of 30 on net sales
    // of 80 gives 37.5. The Null test catches a line where no row had a margin, and the test for 0
    // keeps the division from a zero divisor.
    db.Execute(QStringLiteral("UPDATE %1 SET [Kate%] = IIf(Kate Is Null Or [Veroton myynti] Is Null, 0, "
                              "IIf([Veroton myynti] = 0, 0, KaksDes(Kate * 100 / [Veroton myynti])))")
                   .arg(taulu));
}

QString katelaskelmaKysely(Kateryhmittely ryhmittely)
{
    // The id is text, and as text "10" would come before "9", so Val orders by its number. Joining
    // it to '' first keeps a Null from reaching Val, and the second key settles ids with equal
    // numbers.
    if (ryhmittely == Kateryhmittely::Laskuittain)
        return QStringLiteral("SELECT Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, Myyjä, "
                              "[Verollinen myynti], [Veroton myynti], Kate, [Kate%] FROM zzKateLaskuittain "
                              "ORDER BY Val('' & Laskuntunniste), Laskuntunniste");
    return QStringLiteral("SELECT Myyjä, [Verollinen myynti], [Veroton myynti], Kate, [Kate%] FROM zzKateMyyjittain "
                          "ORDER BY Myyjä");
}

double katelaskelmanKeskikate(Tyotietokanta &tyo, Kateryhmittely ryhmittely)
{
    // Weighs the lines by their sales instead of averaging their percentages: margins of 50 on 100
    // and 30 on 300 give 80 / 400 = 20 %, not 30 %. An empty table has a count of 0, for which
    // keskikate answers 0.
    const QVariantList summat = tyo.db()
                                    .ReadRows(QStringLiteral("SELECT Count(*), Sum([Veroton myynti]), Sum(Sentit(Kate)) / 100 "
                                                             "FROM ")
                                              + katetaulu(ryhmittely))
                                    .value(0);
    return keskikate(summat.value(0).toLongLong(), summat.value(1), summat.value(2));
}

void KatelaskelmaLaskuittain()
{
    frmTilastoKateLaskuittain &k = frmTilastoKateLaskuittain::lomake();
    if (!k.kysy(kKateLaskuittainOtsikko))
        return;
    KatelaskelmanValinnat v;
    v.alkaen = TilastonKysely::paivays(k.txtAlkaen);
    v.paattyen = TilastonKysely::paivays(k.txtPaattyen);
    v.ryhmittely = Kateryhmittely::Laskuittain;
    // The text counts only when its option is chosen. An empty text with the option chosen still
    // sets v.myyja, and so still adds a condition.
    if (k.optMyyjanLaskut->isChecked())
        v.myyja = k.txtMyyja->text();
    ajaKatelaskelma({7030, QStringLiteral("Tilasto"), QStringLiteral("KatelaskelmaLaskuittain")}, v,
                    k.kohde().value_or(Kohde::Ruudulle));
}

void KatelaskelmaMyyjittain()
{
    frmTilastoKysy &k = frmTilastoKysy::lomake();
    if (!k.kysy(kKateMyyjittainOtsikko))
        return;
    KatelaskelmanValinnat v;
    v.alkaen = TilastonKysely::paivays(k.txtAlkaen);
    v.paattyen = TilastonKysely::paivays(k.txtPaattyen);
    v.ryhmittely = Kateryhmittely::Myyjittain;
    // The group limits the rows and not the invoices: a seller's line sums only the group's rows,
    // yet each is scaled by the factor of its whole invoice.
    if (k.optTuoteryhma->isChecked())
        v.tuoteryhma = k.txtTuoteryhma->text();
    // Without a chosen target the result goes to Kohde::Ruudulle, as in the margin by invoice.
    ajaKatelaskelma({4030, QStringLiteral("Tilasto"), QStringLiteral("KatelaskelmaMyyjittain")}, v,
                    k.kohde().value_or(Kohde::Ruudulle));
}

}  // namespace Tilasto
