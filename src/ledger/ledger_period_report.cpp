// The ledger period report over the databases: the customers read, their lines made, the report
// table written and sent to paper, the clipboard or the screen.
#include "ledger/ledger_period_report.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "foundation/globals.h"
#include "foundation/number_text.h"
#include "ledger/frmReKaEdistys.h"
#include "ledger/ledger_views.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "report_engine/clipboard_output.h"
#include "report_engine/frmRuudulle.h"
#include "report_engine/report_engine.h"

#include <QFile>
#include <QMainWindow>
#include <optional>

namespace Reskontrankausituloste {

using platform::dao::Database;
using platform::dao::Recordset;

namespace {

const QString kModuuli = QStringLiteral("Reskontrankausituloste");
const QString kTaulu = QStringLiteral("Kausituloste");
// The order is shared with the value list in kirjoita and with the captions, widths and alignments
// in tulosta; a new column has to be added in all of them. The date is text, so it's shown as the
// ledger stores it.
const QStringList kSarakkeet = {QStringLiteral("Asiakasnumero TEXT (255)"), QStringLiteral("[Asiakkaan nimi] TEXT (255)"),
                                QStringLiteral("Selite TEXT (255)"),        QStringLiteral("Päiväys TEXT (255)"),
                                QStringLiteral("Summa DOUBLE"),             QStringLiteral("Saldo DOUBLE")};

// The databases the report reads, both read-only.
struct Lahteet {
    // `lasku` holds the Reskontra rows, `kortisto` the customer register that gives the printed
    // names.
    Database lasku, kortisto;
};

// The register is looked up before either database is opened. Both reports call this before they
// remake the report table, so a missing register leaves the previous report file untouched.
Lahteet avaaLahteet()
{
    const QString kortisto = QmvAloitus::olemassaOlevaKortisto(QStringLiteral("ASIAKKAAT"));
    if (kortisto.isEmpty())
        throw platform::VbError(platform::err::FileNotFound,
                                QStringLiteral("Yrityksen asiakaskortistoa ei löydy: tarkista laskutuksen perustiedoista "
                                               "asiakaskortiston tiedosto."));
    return {Database::open(QmvAloitus::gLaskutustietokanta, platform::dao::OpenMode::ReadOnly),
            Database::open(kortisto, platform::dao::OpenMode::ReadOnly)};
}

// reka_AlustettuRs: the report table made afresh. The screen window may still show the previous
// report from the file: it is closed first.
Database alustettuRaportti()
{
    // The closed Database() is the value for a failed build, which is why both callers test
    // isOpen() before they go on.
    return VareZevYht2::trap({7112, kModuuli, QStringLiteral("reka_AlustettuRs")}, {}, Database(), [] {
        // Failing to close the window is ignored; the remake is tried anyway, and an error there
        // goes to the trap.
        if (QFile::exists(raporttitiedosto()))
            VareZevYht2::ignoreErrors([] { frmRuudulle::suljeNykyinen(); });
        return RsNayta::luoNakymakanta(raporttitiedosto(), kTaulu, kSarakkeet);
    });
}

// Fields are read by position, so the SELECT list, the indexes and the field order of
// Reskontrarivi must change together. Dates and sums stay as stored, nulls included, because
// paivaksi has to tell an empty date from an unreadable one.
std::vector<Reskontrarivi> asiakkaanReskontra(Database &lasku, const QString &asiakasnumero)
{
    // Without an order of its own a table reads its rows in the order they were added: the order of
    // making that the events of one date keep.
    auto rs = lasku.OpenRecordset(QStringLiteral("SELECT Tila, Laskuntunniste, Laskunnumero, [Laskun pvm], "
                                                 "[Viimeisin suorituspäivä], [Laskutettu mk], [Suoritusta mk], "
                                                 "[Kassa-alea mk], [Avoinna mk] FROM Reskontra WHERE Asiakasnumero = ?"),
                                  platform::dao::dbOpenSnapshot, {asiakasnumero});
    std::vector<Reskontrarivi> rivit;
    for (; !rs.Eof(); rs.MoveNext())
        rivit.push_back({VareZevYht2::arvonTeksti(rs.Fields[0].Value()), VareZevYht2::arvonTeksti(rs.Fields[1].Value()),
                         VareZevYht2::arvonTeksti(rs.Fields[2].Value()), rs.Fields[3].Value(), rs.Fields[4].Value(),
                         rs.Fields[5].Value(), rs.Fields[6].Value(), rs.Fields[7].Value(), rs.Fields[8].Value()});
    rs.Close();
    return rivit;
}

// Gives an empty name when the register lacks the customer, whose lines are still reported. The
// name order of the full report comes from the names on the ledger rows instead, so it can differ
// from the names printed.
QString asiakkaanNimi(Database &kortisto, const QString &asiakasnumero)
{
    auto rs = kortisto.OpenRecordset(QStringLiteral("SELECT nimi FROM Asiakkaat WHERE Numero = ?"),
                                     platform::dao::dbOpenSnapshot, {asiakasnumero});
    const QString nimi = rs.Eof() ? QString() : VareZevYht2::arvonTeksti(rs.Fields[0].Value());
    rs.Close();
    return nimi;
}

// reka_LisaaAsiakas: one customer's lines added to `raportti` and to the totals, or none of them.
void lisaaAsiakas(Lahteet &l, const QString &asiakasnumero, const QString &alku, const QString &loppu,
                  QList<Kausirivi> &raportti, Yhteissaldot &yhteensa)
{
    VareZevYht2::trap({7113, kModuuli, QStringLiteral("reka_LisaaAsiakas")}, {}, [&] {
        const std::vector<Reskontrarivi> rivit = asiakkaanReskontra(l.lasku, asiakasnumero);
        if (rivit.empty())
            return;
        // asiakkaanRivit returns its lines only when complete, so after a throw neither `raportti`
        // nor `yhteensa` has changed. The user is told which customer was left out, and the caller
        // goes on without those lines.
        try {
            raportti += asiakkaanRivit(asiakasnumero, asiakkaanNimi(l.kortisto, asiakasnumero), rivit, alku, loppu,
                                       yhteensa);
        } catch (const EiJarjestettavissa &e) {
            platform::forms::MsgBox(jarjestamattomanViesti(asiakasnumero, e.teksti));
        }
    });
}

// The values must stand in the order of the column list below. The statement spells out the table
// name, so a change to kTaulu has to be made here as well.
void kirjoita(Database &kanta, const QList<Kausirivi> &rivit)
{
    QList<QVariantList> arvot;
    arvot.reserve(rivit.size());
    for (const Kausirivi &r : rivit)
        arvot << QVariantList{r.asiakasnumero, r.nimi, r.selite, r.paivays, r.summa, r.saldo};
    // One transaction spans all the rows; the commit is reached only when every insert has gone
    // through.
    kanta.BeginTrans();
    kanta.ExecuteEach(QStringLiteral("INSERT INTO Kausituloste (Asiakasnumero, [Asiakkaan nimi], Selite, Päiväys, "
                                     "Summa, Saldo) VALUES (?, ?, ?, ?, ?, ?)"),
                      arvot);
    kanta.CommitTrans();
}

// reka_PiilotaSummaluukut: sums of balances mean nothing.
void piilotaSummaluukut()
{
    VareZevYht2::trap({7114, kModuuli, QStringLiteral("reka_PiilotaSummaluukut")}, {}, [] {
        // There may be no current window, and then there is nothing to hide.
        if (frmRuudulle *ikkuna = frmRuudulle::nykyinen())
            ikkuna->piilotaSummaluukut();
    });
}

// Reads the table back, so kirjoita must have committed first. The recordset is closed here after
// paper and clipboard output but not after the screen, whose window is given it. Only the screen
// uses `ruudunOtsikko`; paper gets a fixed title and the period.
void tulosta(Database &kanta, Kohde kohde, const QString &alku, const QString &loppu, const QString &ruudunOtsikko)
{
    Recordset rs = kanta.OpenRecordset(kTaulu, platform::dao::dbOpenSnapshot);
    switch (kohde) {
    case Kohde::Paperi:
        // The three lists run in parallel, six entries each: Summa is fifth, so it takes width 2.5
        // and alignment r. The widths add up to 17.0.
        VareZevYht2::se_RsPaperilleOletuksin(rs, QStringLiteral("Reskontran kausituloste"), alku + QStringLiteral(" - ") + loppu,
                                             QString(), QStringLiteral("Asno;Nimi;Tapahtuma;Päiväys;Summa;Saldo"),
                                             QStringLiteral("1.5;3.5;5.2;1.8;2.5;2.5"), QStringLiteral("v;v;v;v;r;r"),
                                             QString(), 10, QString());
        rs.Close();
        break;
    case Kohde::Leike:
        VareZevYht2::se_RsLeikepoydalle(rs);
        rs.Close();
        break;
    case Kohde::Ruutu:
        VareZevYht2::se_RsRuudulle(rs, false, ruudunOtsikko);
        // Has to follow se_RsRuudulle, since it works on whatever window is current.
        piilotaSummaluukut();
        break;
    }
}

using Osoitin = platform::forms::HourGlass;

}  // namespace

// The one source of the path, used when the file is made, looked for and removed, so the three
// can't drift apart.
QString raporttitiedosto()
{
    return RsNayta::nakymatiedosto(QStringLiteral("~reskau1.tmp"));
}

void poistaTyotiedostot()
{
    // A missing file is no error: remove() just returns false, and the result is ignored.
    QFile::remove(raporttitiedosto());
}

// Collects every customer's lines in memory, appends the totals, writes the table in one go and
// only then outputs it.
void reka_KaikistaAsiakkaista(const QString &alku, const QString &loppu, Kohde kohde, Jarjestys jarjestys)
{
    VareZevYht2::trap({7110, kModuuli, QStringLiteral("reka_KaikistaAsiakkaista")}, {}, [&] {
        // Held to the end of the lambda, so each early return releases it too.
        Osoitin osoitin;
        Lahteet l = avaaLahteet();
        QStringList asiakkaat;
        {
            // Grouping lists each customer number once, and Max picks a single name where the rows
            // carry several. Val orders the numbers by value, 9 before 10, where text order would
            // put 10 first; joining with '' turns a null number into empty text for it.
            auto rs = l.lasku.OpenRecordset(
                jarjestys == Jarjestys::Nimi
                    ? QStringLiteral("SELECT Asiakasnumero, Max([Asiakkaan nimi]) FROM Reskontra GROUP BY Asiakasnumero "
                                     "ORDER BY Max([Asiakkaan nimi])")
                    : QStringLiteral("SELECT Asiakasnumero FROM Reskontra GROUP BY Asiakasnumero "
                                     "ORDER BY Val('' & [Asiakasnumero])"),
                platform::dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                asiakkaat << VareZevYht2::arvonTeksti(rs.Fields[0].Value());
            rs.Close();
        }
        // An empty ledger ends here, before the progress window is shown or the old report is
        // replaced.
        if (asiakkaat.isEmpty())
            return;
        frmReKaEdistys edistys(Kehys::paaikkuna());
        edistys.show();
        Database kanta = alustettuRaportti();
        if (!kanta.isOpen())
            return;
        Yhteissaldot yhteensa;  // reka_NollaaYhtSaldot
        QList<Kausirivi> raportti;
        for (int i = 0; i < asiakkaat.size(); ++i) {
            edistys.naytaAsiakas(i + 1, int(asiakkaat.size()));
            // A customer whose dates can't be read adds nothing, and the loop goes on with the
            // next.
            lisaaAsiakas(l, asiakkaat[i], alku, loppu, raportti, yhteensa);
        }
        // Must come after the loop, when the sums are complete. They cover just the customers
        // whose lines were added, so they agree with the report above them.
        raportti += yhteissaldojenRivit(yhteensa);  // reka_LisaaYhtSaldot
        kirjoita(kanta, raportti);
        // Hidden before the output starts, as the progress counts customers and not printing.
        edistys.hide();
        tulosta(kanta, kohde, alku, loppu,
                QStringLiteral("Reskontran kausituloste ") + alku + QStringLiteral(" - ") + loppu);
    });
}

// The same path for one customer, without the progress window and the totals block.
void reka_YhdestaAsiakkaasta(const QString &asiakasnumero, const QString &alku, const QString &loppu, Kohde kohde)
{
    VareZevYht2::trap({7111, kModuuli, QStringLiteral("reka_YhdestaAsiakkaasta")}, {}, [&] {
        Osoitin osoitin;
        Lahteet l = avaaLahteet();
        // Made before the customer's rows are read, so a customer without any still gives a
        // report, an empty one.
        Database kanta = alustettuRaportti();
        if (!kanta.isOpen())
            return;
        // lisaaAsiakas needs somewhere to add the totals; for one customer they would only repeat
        // what the opening and closing lines say.
        Yhteissaldot eiKayteta;
        QList<Kausirivi> raportti;
        lisaaAsiakas(l, asiakasnumero, alku, loppu, raportti, eiKayteta);
        kirjoita(kanta, raportti);
        tulosta(kanta, kohde, alku, loppu,
                QStringLiteral("Reskontran kausituloste, asiakasnumero =  ") + asiakasnumero + QStringLiteral(" / ") +
                    alku + QStringLiteral(" - ") + loppu);
    });
}

}  // namespace Reskontrankausituloste
