/*
 * Builds the customer summary in three steps: the dialog's answers become an
 * AsiakasyhteenvedonValinnat, laskeAsiakasyhteenveto fills zzAsiakasyhteenveto in the work
 * database from them, and asiakasyhteenvetoKysely gives the SELECT that sorts and cuts it for
 * tulosta. The query must be opened on the same work database, after the computation. Ledger rows
 * and names are first copied into zzAsYv tables and joined there.
 */
#include "statistics/customer_summary.h"

#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/numbers_money.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "statistics/destinations.h"
#include "statistics/frmMaaritaKatelaskelmat.h"
#include "statistics/frmTilastoAsYv.h"
#include "statistics/margin_factor.h"
#include "statistics/statistics_run.h"
#include "statistics/work_database.h"

#include <QLineEdit>
#include <QRadioButton>

namespace Tilasto {

namespace {

using platform::dao::Database;
using platform::dao::inClause;
using YhteenvedonJarjestys = AsiakasyhteenvedonValinnat::Jarjestys;

// The lines of a printed page of the summary: a page count is cut to this many customers a page.
constexpr int kAsiakkaitaSivulla = 48;

// A count typed into the dialog: its whole part; 0 for an empty or unreadable one.
int annettuLukumaara(const QString &teksti)
{
    // 3.7 gives 3 and 0.5 gives 0. In enintaan 0 means no cut, so a count that cannot be read
    // lists every customer.
    const double arvo = VareZevYht2::fe_yleisval(teksti);
    return arvo >= 1 && arvo < 1e9 ? int(arvo) : 0;
}

}  // namespace

// Sums the period's rows per customer, then adds names and open balances by joins on the customer
// number. Ledger rows of 100.00 due 1.3. and 50.00 due 20.3., with the overdue day 10.3., give
// avoinna 150 and erääntynyt 100; a row due on 10.3. itself is not overdue.
void laskeAsiakasyhteenveto(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &tuotteet,
                            const QString &asiakkaat, const AsiakasyhteenvedonValinnat &v, Ostohintaperuste peruste)
{
    Database &db = tyo.db();
    Kerroinrivien valinta;
    valinta.vainTuotteelliset = false;
    valinta.kertoimella = v.alennukset;
    valinta.arvot = {VareZevYht2::pvmTekstina(v.alkaen), VareZevYht2::pvmTekstina(v.paattyen)};
    if (v.asnot) {
        // Val compares the customer numbers as numbers, so 20 to 100 takes in 30, and '' & turns a
        // Null into text that Val reads as 0. The bounds go into arvot after the two dates, in the
        // order of the question marks.
        valinta.ehto = QStringLiteral(" AND Val('' & r.Asiakasnumero) >= ? AND Val('' & r.Asiakasnumero) <= ?");
        valinta.arvot << v.asnot->first << v.asnot->second;
    }
    kerroinRivit(tyo, laskutustietokanta, tuotteet, valinta, peruste);

    // Per customer; the quick path's margins are rounded rows, summed in cents.
    const QString kate = v.alennukset ? QStringLiteral("Sum(zKate)") : QStringLiteral("Sum(Sentit(zKate)) / 100");
    db.Execute(QStringLiteral("SELECT Asiakasnumero AS zAsno, Sum(zNetto) AS zVeroton, Sum(zBrutto) AS zVerollinen, "
                              "%1 AS zKate INTO zzAsYvSummat FROM zzKerroinRivit GROUP BY Asiakasnumero")
                   .arg(kate));

    // The open ledger rows of those customers (open, partly paid, advance), and their names.
    tyo.liitaLuettavaksi(laskutustietokanta);
    tyo.liitaLuettavaksi(asiakkaat);
    // Copied into a work table so that the sums below can run after the databases are detached. Nz
    // drops the rows whose balance is Null as well as those with 0.
    db.Execute(QStringLiteral("SELECT Asiakasnumero, [Avoinna mk], Eräpäivä INTO zzAsYvAvoimet FROM Reskontra")
               + inClause(laskutustietokanta)
               + QStringLiteral(" WHERE Tila IN ('1', '2', '7') AND Nz([Avoinna mk], 0) <> 0 "
                                "AND Asiakasnumero IN (SELECT zAsno FROM zzAsYvSummat)"));
    // First with GROUP BY leaves one name for a number that is in the register twice; a second row
    // would break the unique index below and double the customer in the join.
    db.Execute(QStringLiteral("SELECT Numero AS zNumero, First(Nimi) AS zNimi INTO zzAsYvNimet FROM Asiakkaat")
               + inClause(asiakkaat)
               + QStringLiteral(" WHERE Numero IN (SELECT zAsno FROM zzAsYvSummat) GROUP BY Numero"));
    tyo.irrotaLiitetyt();
    // An empty due date is not overdue; the date is read only from the rows that have one.
    db.Execute(QStringLiteral("SELECT Asiakasnumero AS zAsno, Sum(Sentit([Avoinna mk])) / 100 AS zAvoinna, "
                              "Sum(IIf(Trim('' & Eräpäivä) = '', 0, IIf(CDate(Eräpäivä) < CDate(?), "
                              "Sentit([Avoinna mk]), 0))) / 100 AS zEraantynyt INTO zzAsYvReskontra "
                              "FROM zzAsYvAvoimet GROUP BY Asiakasnumero"),
               {VareZevYht2::pvmTekstina(v.eraantymispaiva)});
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX zzAsYvReskontraAsno ON zzAsYvReskontra (zAsno)"));
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX zzAsYvNimetNumero ON zzAsYvNimet (zNumero)"));

    db.Execute(QStringLiteral("CREATE TABLE zzAsiakasyhteenveto (asiakasnumero TEXT (255), nimi TEXT (255), "
                              "veroton DOUBLE, verollinen DOUBLE, kate DOUBLE, avoinna DOUBLE, erääntynyt DOUBLE)"));
    // The left joins keep a customer without open ledger rows, with 0 for both balances through
    // Nz, and one missing from the register, with a Null name.
    db.Execute(QStringLiteral(
        "INSERT INTO zzAsiakasyhteenveto SELECT s.zAsno AS asiakasnumero, n.zNimi AS nimi, Pyorista(s.zVeroton, 2) AS veroton, "
        "Pyorista(s.zVerollinen, 2) AS verollinen, Pyorista(s.zKate, 2) AS kate, Nz(a.zAvoinna, 0) AS avoinna, "
        "Nz(a.zEraantynyt, 0) AS erääntynyt "
        "FROM (zzAsYvSummat AS s LEFT JOIN zzAsYvNimet AS n ON n.zNumero = s.zAsno) "
        "LEFT JOIN zzAsYvReskontra AS a ON a.zAsno = s.zAsno"));
}

QString asiakasyhteenvetoKysely(const AsiakasyhteenvedonValinnat &v)
{
    // Each value of the enumeration sets this; a new one needs its own case, for an empty sort
    // expression would leave ORDER BY followed by a bare comma.
    QString jarjestys;
    switch (v.jarjestys) {
    case YhteenvedonJarjestys::Aakkos: jarjestys = QStringLiteral("nimi"); break;
    case YhteenvedonJarjestys::Ostos: jarjestys = QStringLiteral("veroton DESC"); break;
    case YhteenvedonJarjestys::Kate: jarjestys = QStringLiteral("kate DESC"); break;
    case YhteenvedonJarjestys::Avoinna: jarjestys = QStringLiteral("avoinna DESC"); break;
    case YhteenvedonJarjestys::Eraantynyt: jarjestys = QStringLiteral("erääntynyt DESC"); break;
    }
    const QString sarakkeet = QStringLiteral("SELECT asiakasnumero, nimi, veroton, verollinen, kate, avoinna, erääntynyt "
                                             "FROM zzAsiakasyhteenveto");
    // Within one sort value by customer number, so that the order does not depend on the engine.
    const QString loppu = QStringLiteral(" ORDER BY ") + jarjestys + QStringLiteral(", asiakasnumero");
    // The subquery below sorts by the chosen value alone, since the customer number would break
    // the ties: with enintaan 3, sales of 500, 400, 300, 300 and 200 give four customers.
    if (v.enintaan <= 0)
        return sarakkeet + loppu;
    // TOP takes the rows tied with the last one on the sort value as well.
    return sarakkeet
           + QStringLiteral(" WHERE asiakasnumero IN (SELECT TOP %1 asiakasnumero FROM zzAsiakasyhteenveto ORDER BY %2)")
                 .arg(v.enintaan)
                 .arg(jarjestys)
           + loppu;
}

void Asiakasyhteenveto()
{
    frmTilastoAsYv &k = frmTilastoAsYv::lomake();
    if (!k.kysy(QStringLiteral("Asiakasyhteenveto")))
        return;
    AsiakasyhteenvedonValinnat v;
    v.alkaen = TilastonKysely::paivays(k.txtAlkaen);
    v.paattyen = TilastonKysely::paivays(k.txtPaattyen);
    v.eraantymispaiva = TilastonKysely::paivays(k.txtEraantynytPvm);
    if (k.optAsnoVali->isChecked())
        v.asnot = std::pair{VareZevYht2::fe_yleisval(k.txtAsnoAla->text()), VareZevYht2::fe_yleisval(k.txtAsnoYla->text())};
    // With none of these four chosen the order stays Aakkos, the default of the struct.
    if (k.optOstos->isChecked())
        v.jarjestys = YhteenvedonJarjestys::Ostos;
    else if (k.optKate->isChecked())
        v.jarjestys = YhteenvedonJarjestys::Kate;
    else if (k.optAvoinna->isChecked())
        v.jarjestys = YhteenvedonJarjestys::Avoinna;
    else if (k.optEraantynyt->isChecked())
        v.jarjestys = YhteenvedonJarjestys::Eraantynyt;
    // 2 pages give 2 * 48 = 96 customers; with neither option chosen enintaan stays 0 and nothing
    // is cut.
    if (k.optSivua->isChecked())
        v.enintaan = kAsiakkaitaSivulla * annettuLukumaara(k.txtSivua->text());
    else if (k.optAsiakasta->isChecked())
        v.enintaan = annettuLukumaara(k.txtAsiakasta->text());
    const Kohde kohde = k.kohde().value_or(Kohde::Ruudulle);

    // Asked before aja, so that the run starts with settled choices; any answer but Yes takes the
    // quick path.
    v.alennukset = platform::forms::MsgBox(QStringLiteral("Otetaanko huomioon myös laskukohtaiset alennukset? "
                                                          "( = hitaampi, mutta tarkempi vaihtoehto)"),
                                           platform::forms::vbYesNo + platform::forms::vbQuestion)
                   == platform::forms::vbYes;
    aja({4031, QStringLiteral("Tilasto"), QStringLiteral("Asiakasyhteenveto")}, [&](Tyotietokanta &tyo) {
        laskeAsiakasyhteenveto(tyo, QmvAloitus::gLaskutustietokanta, QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")),
                               QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")), v,
                               frmMaaritaKatelaskelmat::peruste());
        auto rs = tyo.db().OpenRecordset(asiakasyhteenvetoKysely(v), platform::dao::dbOpenSnapshot);
        Tulostettava t;
        t.otsikko = QStringLiteral("Asiakasyhteenveto");
        t.alkaen = v.alkaen;
        t.paattyen = v.paattyen;
        t.rajaus = QStringLiteral("Erääntymispäivä: ") + VareZevYht2::pvmTekstina(v.eraantymispaiva);
        t.leikepoydanOtsikot = true;
        // rs is closed unless its rows stay on the screen, and the returned value passes the same
        // answer to aja, whose work database those rows come from.
        const bool ruudulla = tulosta(rs, kohde, t);
        if (!ruudulla)
            rs.Close();
        return ruudulla;
    });
}

}  // namespace Tilasto
