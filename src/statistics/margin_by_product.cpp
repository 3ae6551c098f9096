/*
 * Calculates margins by product for a period, for all customers or for one. Each entry point asks
 * its dialog, gathers the choices and titles, and hands them to ajaTuotekate(), which works in a
 * work database. There the table zzTuotekate is first filled with sales and product data, then
 * given its margins, and last read for the rows and the average. That order matters, because the
 * margin columns are Null until laskeTuotekate() has run.
 */
#include "statistics/margin_by_product.h"

#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "statistics/destinations.h"
#include "statistics/frmMaaritaKatelaskelmat.h"
#include "statistics/frmTilastoAsTuotteittain.h"
#include "statistics/frmTilastoKysy.h"
#include "statistics/margin_factor.h"
#include "statistics/purchase_histories.h"
#include "statistics/sales_by_product.h"
#include "statistics/statistics_run.h"
#include "statistics/work_database.h"

#include <QLineEdit>
#include <QRadioButton>

namespace Tilasto {

namespace {

using platform::dao::Database;
using platform::dao::inClause;

// The question about missing purchase prices; true to go on with them as 0.
bool jatketaankoNollina()
{
    // The pointer is normal while the question is open. The hourglass returns only when the run
    // goes on.
    platform::forms::setMousePointer(platform::forms::vbDefault);
    const bool jatka = platform::forms::MsgBox(QStringLiteral("Joitakin ostohintoja ei ole määritelty. "
                                                              "Jatkanko olettamalla ne nolliksi?"),
                                               platform::forms::vbYesNo + platform::forms::vbQuestion,
                                               QStringLiteral("Ostohintoja määrittelemättä"))
                       == platform::forms::vbYes;
    if (jatka)
        platform::forms::setMousePointer(platform::forms::vbHourglass);
    return jatka;
}

// The run of either statistic after its dialog: "Ei tulostettavaa." without rows, the question
// about missing prices, the margins and the output.
void ajaTuotekate(const VareZevYht2::Paikka &paikka, const TuotekatteenValinnat &v, Kohde kohde, Tulostettava t)
{
    aja(paikka, [&](Tyotietokanta &tyo) {
        const Tuotekatteen koottu = kokoaTuotekate(tyo, QmvAloitus::gLaskutustietokanta,
                                                   QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")), v);
        // Checked first, so that an empty result brings up no question about prices.
        if (koottu.rivit == 0) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            platform::forms::MsgBox(QStringLiteral("Ei tulostettavaa."), platform::forms::vbOKOnly);
            return false;
        }
        // Refusing ends the run before any price is changed or anything is printed.
        if (koottu.ostohintojaPuuttuu && !jatketaankoNollina())
            return false;
        laskeTuotekate(tyo, frmMaaritaKatelaskelmat::peruste());
        auto rs = tyo.db().OpenRecordset(tuotekateKysely(), platform::dao::dbOpenSnapshot);
        t.alkaen = v.alkaen;
        t.paattyen = v.paattyen;
        t.keskikate = keskikatteenRivi(tuotekatteenKeskikate(tyo));
        t.tiedostonOtsikot = QString();
        // Rows shown on the screen are still in use after this function, so rs is closed only for
        // the other destinations. The same value is returned to aja().
        const bool ruudulla = tulosta(rs, kohde, t);
        if (!ruudulla)
            rs.Close();
        return ruudulla;
    });
}

}  // namespace

// The name holds the year, month and day with hyphens between them, so SQL has to put it in square
// brackets.
QString varastosarake(const QDate &paiva)
{
    return QStringLiteral("Varasto") + paiva.toString(QStringLiteral("yyyy-MM-dd"));
}

// Copies the sums and the matching product cards into the work database, detaches the sources and
// joins the copies into zzTuotekate. Returns the number of rows and whether any purchase price is
// missing.
Tuotekatteen kokoaTuotekate(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &tuotteet,
                            const TuotekatteenValinnat &v)
{
    Database &db = tyo.db();
    tyo.liitaLuettavaksi(laskutustietokanta);
    tyo.liitaLuettavaksi(tuotteet);
    // Values are bound by position: the period, then the group, then the customer. A new condition
    // must extend ehto and arvot in the same order.
    QVariantList arvot{VareZevYht2::pvmTekstina(v.alkaen), VareZevYht2::pvmTekstina(v.paattyen)};
    QString ehto;
    if (v.tuoteryhma)
        ehto += QStringLiteral(" AND ") + tekstiehto(QStringLiteral("r.Tuoteryhmä"), *v.tuoteryhma, arvot);
    if (v.asiakasnumero) {
        ehto += QStringLiteral(" AND r.Asiakasnumero = ?");
        arvot << *v.asiakasnumero;
    }
    // Rows with a Null product number are counted with those whose number is empty: 2 pieces of
    // the one and 3 of the other make one row of 5.
    db.Execute(QStringLiteral("SELECT Nz(r.Tuotenumero, '') AS zTuotenumero, Sum(r.Määrä) AS zMääräYht, "
                              "Sum(r.[netto mk]) AS zNettoYht INTO zzTuotesummat FROM Tuoterivit")
                   + inClause(laskutustietokanta) + QStringLiteral(" AS r") + rivienJaksoehto() + ehto
                   + QStringLiteral(" GROUP BY Nz(r.Tuotenumero, '')"),
               arvot);
    // Without a customer number the table has three more columns. The three statements below that
    // test this flag must add the same ones.
    const bool kaikki = !v.asiakasnumero;
    // Grouping leaves one card for each product number, so duplicate cards cannot multiply the
    // sums in the later join. An unknown stock stays Null instead of being turned into text.
    db.Execute(QStringLiteral("SELECT Tuotenumero, First(Tuoteryhmä) AS zRyhma, First(Nimike) AS zNimike, "
                              "First(Ostohinta) AS zOsto, First(ALVkoodi) AS zAlv")
                   + (kaikki ? QStringLiteral(", First(Nimike2) AS zNimike2, First(Koodirivi) AS zKoodirivi, "
                                              "IIf(First([Varastossa kpl]) Is Null, Null, CStr(First([Varastossa kpl]))) AS zVarasto")
                             : QString())
                   + QStringLiteral(" INTO zzTuotekortit FROM Tuotteet") + inClause(tuotteet)
                   + QStringLiteral(" WHERE Tuotenumero IN (SELECT zTuotenumero FROM zzTuotesummat) GROUP BY Tuotenumero"));
    // Everything after this reads only the copies in the work database.
    tyo.irrotaLiitetyt();

    const QString varasto = varastosarake(v.tanaan);
    db.Execute(QStringLiteral("CREATE TABLE zzTuotekate (Koodi TEXT (255), Ryhmä TEXT (255), Nimike TEXT (255), "
                              "Ostohinta DOUBLE, [alv %] DOUBLE, [m kpl] DOUBLE, [veroton yht] DOUBLE, katePerKpl DOUBLE, "
                              "[kate yht] DOUBLE, [kate%] DOUBLE")
               + (kaikki ? QStringLiteral(", Nimike2 TEXT (255), Koodirivi TEXT (255), [%1] TEXT (255))").arg(varasto)
                         : QStringLiteral(")")));
    // The left join keeps sales whose product has no card. Their Ostohinta is Null and so counts
    // as a missing price. The margin columns are left out and stay Null for now.
    db.Execute(QStringLiteral("INSERT INTO zzTuotekate SELECT z.zTuotenumero AS Koodi, t.zRyhma AS Ryhmä, t.zNimike AS Nimike, "
                              "t.zOsto AS Ostohinta, t.zAlv AS [alv %], z.zMääräYht AS [m kpl], z.zNettoYht AS [veroton yht]")
               + (kaikki ? QStringLiteral(", t.zNimike2 AS Nimike2, t.zKoodirivi AS Koodirivi, t.zVarasto AS [%1]").arg(varasto)
                         : QString())
               + QStringLiteral(" FROM zzTuotesummat AS z LEFT JOIN zzTuotekortit AS t ON t.Tuotenumero = z.zTuotenumero"));
    // Five rows, two of them without a price, give 5 and true. Over an empty table the sum is
    // Null, which reads as 0 and so as false.
    const QVariantList luvut =
        db.ReadRows(QStringLiteral("SELECT Count(*), Sum(IIf(Ostohinta Is Null, 1, 0)) FROM zzTuotekate")).value(0);
    return {luvut.value(0).toLongLong(), luvut.value(1).toLongLong() > 0};
}

// Fills in the margins in steps that build on each other. It may run only once on a table, because
// with Brutto it rewrites Ostohinta in place and a second call would take the tax off again.
void laskeTuotekate(Tyotietokanta &tyo, Ostohintaperuste peruste)
{
    Database &db = tyo.db();
    db.Execute(QStringLiteral("UPDATE zzTuotekate SET Ostohinta = 0 WHERE Ostohinta Is Null"));
    // A gross price of 124 with a tax of 24 % becomes 124 * 100 / 124 = 100. Rows without a tax
    // rate keep their price.
    if (peruste == Ostohintaperuste::Brutto)
        db.Execute(QStringLiteral("UPDATE zzTuotekate SET Ostohinta = Ostohinta * 100 / (100 + [alv %]) "
                                  "WHERE [alv %] Is Not Null"));
    // Sales of 250 for 2 pieces bought at 100 give 250 - 100 * 2 = 50.
    db.Execute(QStringLiteral("UPDATE zzTuotekate SET [kate yht] = Pyorista(Nz([veroton yht], 0) - Ostohinta * Nz([m kpl], 0), 2)"));
    // A statement of its own, so that it reads the rounded total stored above: 50 / 2 = 25 for
    // each piece and 100 * 50 / 250 = 20 %. With a quantity or sales of zero the result is Null,
    // which avoids a division by zero.
    db.Execute(QStringLiteral("UPDATE zzTuotekate SET "
                              "katePerKpl = IIf(Nz([m kpl], 0) <> 0, Pyorista([kate yht] / [m kpl], 2), Null), "
                              "[kate%] = IIf(Nz([veroton yht], 0) <> 0, Pyorista(100 * [kate yht] / [veroton yht], 1), Null)"));
}

QString tuotekateKysely()
{
    // The columns come in the order of the CREATE TABLE statement in kokoaTuotekate().
    return QStringLiteral("SELECT * FROM zzTuotekate ORDER BY Koodi");
}

double tuotekatteenKeskikate(Tyotietokanta &tyo)
{
    // Needs the margins of laskeTuotekate(). They are summed through Sentit() and divided by 100
    // only after the sum.
    const QVariantList summat =
        tyo.db()
            .ReadRows(QStringLiteral("SELECT Count(*), Sum([veroton yht]), Sum(Sentit([kate yht])) / 100 FROM zzTuotekate"))
            .value(0);
    return keskikate(summat.value(0).toLongLong(), summat.value(1), summat.value(2));
}

void KatelaskelmaTuotteittain()
{
    frmTilastoKysy &k = frmTilastoKysy::lomake();
    if (!k.kysy(QStringLiteral("Katelaskelma tuotteittain")))
        return;
    TuotekatteenValinnat v;
    v.alkaen = TilastonKysely::paivays(k.txtAlkaen);
    v.paattyen = TilastonKysely::paivays(k.txtPaattyen);
    // The group limit is set even when its field is empty; only optKaikki leaves it out.
    if (!k.optKaikki->isChecked())
        v.tuoteryhma = k.txtTuoteryhma->text();
    // Today's date serves only to name the stock column.
    v.tanaan = QDate::currentDate();
    Tulostettava t;
    t.otsikko = QStringLiteral("Katelaskelma tuotteittain");
    if (v.tuoteryhma)
        t.rajaus = QStringLiteral("Tuoteryhmä: ") + *v.tuoteryhma;
    t.leveydet = QString::fromLatin1(kKateTuotteittainLeveydet);
    t.muodot = QString::fromLatin1(kKateTuotteittainMuodot);
    ajaTuotekate({4024, QStringLiteral("Tilasto"), QStringLiteral("KatelaskelmaTuotteittain")}, v,
                 k.kohde().value_or(Kohde::Ruudulle), t);
}

void AsiakkaanKateTuotteittain()
{
    frmTilastoAsTuotteittain &k = frmTilastoAsTuotteittain::lomake();
    if (!k.kysy(QStringLiteral("Asiakkaan kate tuotteittain")))
        return;
    TuotekatteenValinnat v;
    v.alkaen = TilastonKysely::paivays(k.txtAlkaen);
    v.paattyen = TilastonKysely::paivays(k.txtPaattyen);
    // Setting the customer number also drops the stock column and the two other extra columns from
    // the table.
    v.asiakasnumero = k.txtAsno->text();
    if (!k.optKaikki->isChecked())
        v.tuoteryhma = k.txtTuoteryhma->text();
    v.tanaan = QDate::currentDate();
    const Kohde kohde = k.kohde().value_or(Kohde::Ruudulle);
    // The customer's name is looked up before ajaTuotekate() starts, so that step needs its own
    // error handling. Both report the same place, 4027.
    VareZevYht2::trap({4027, QStringLiteral("Tilasto"), QStringLiteral("AsiakkaanKateTuotteittain")}, {}, [&] {
        const QString nimi = asiakkaanNimi(*v.asiakasnumero);
        Tulostettava t;
        t.otsikko = QStringLiteral("Asiakkaan kate tuotteittain");
        t.alkaen = v.alkaen;
        t.paattyen = v.paattyen;
        // With a product group the limit text names only the group, and the customer's name is
        // then left to the window title.
        t.rajaus = v.tuoteryhma ? QStringLiteral("Tuoteryhmä: ") + *v.tuoteryhma
                                : QStringLiteral("Asiakas: ") + *v.asiakasnumero + QStringLiteral("  ") + nimi;
        t.ikkunanOtsikko = QStringLiteral("Asiakkaan ") + nimi + QStringLiteral(" kate tuotteittain / ")
                           + jaksoteksti(v.alkaen, v.paattyen) + QStringLiteral(" / Rajaus = ") + t.rajaus;
        t.leveydet = QString::fromLatin1(kAsiakkaanKateLeveydet);
        t.muodot = QString::fromLatin1(kAsiakkaanKateMuodot);
        ajaTuotekate({4027, QStringLiteral("Tilasto"), QStringLiteral("AsiakkaanKateTuotteittain")}, v, kohde, t);
    });
}

}  // namespace Tilasto
