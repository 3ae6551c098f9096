/*
 * Makes two print runs from the ledger. The first lists the customers, fills one work table again
 * for each of them and prints it as a titled group, all within a single print job that it opens
 * and ends itself. The second gathers the overdue invoices of all customers in a work database,
 * boils them down to a list of customer numbers, closes the database and only then calls the
 * reminder printing for each number. Both measure lateness against the processing date of the view
 * settings and run inside a trap; the second also keeps gEraAjoJatkuu set between its reminders.
 */
#include "ledger/ledger_print_runs.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/money.h"
#include "foundation/number_text.h"
#include "invoice_print/reminder_print.h"
#include "invoice_print/reminder_rows.h"
#include "company/ledger_globals.h"
#include "ledger/ledger_views.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "report_engine/print_globals.h"
#include "report_engine/print_start.h"
#include "report_engine/report_chunk.h"
#include "report_engine/report_furniture.h"

namespace RsNayta {

using platform::dao::Database;
using platform::dao::inClause;
using VareZevYht2::Raha;
namespace forms = platform::forms;

namespace {

// The name goes as such to luoNakymakanta and OpenRecordset, but the SQL statements below write it
// out in brackets; a change here has to be made in them too.
const QString kTaulu = QStringLiteral("Avoimet laskut");

// The open-invoices view's columns and the interest and the amount due now (made when first asked:
// the view's list is another file's global).
QStringList asiakkaittainSarakkeet()
{
    // The two added columns stand last, as Korko and Erääntynyt stand last in kOtsikot.
    return kAvoimetSarakkeet + QStringList{QStringLiteral("zKorko DOUBLE"), QStringLiteral("zErääntynyt DOUBLE")};
}

// Both tables of the reminder run are made from this list, which is what lets INSERT ... SELECT *
// copy rows between them without naming columns. The due date is a text because the ledger may
// hold a word such as "heti" in its place.
const QStringList kKarhuSarakkeet = {
    QStringLiteral("zLaskuntunniste TEXT (255)"),  QStringLiteral("zReskontratunniste TEXT (255)"),
    QStringLiteral("[zAsiakkaan nimi] TEXT (255)"), QStringLiteral("zAsiakasnumero TEXT (255)"),
    QStringLiteral("zLaskunnumero TEXT (255)"),     QStringLiteral("zLaskunpäivä TEXT (255)"),
    QStringLiteral("zEräpäivä TEXT (255)"),         QStringLiteral("[zLaskutettu mk] DOUBLE"),
    QStringLiteral("[zAvoinna mk] DOUBLE"),         QStringLiteral("zYlipäiviä INTEGER"),
    QStringLiteral("[zPeritty kertaa] TEXT (255)"), QStringLiteral("[zViimeisin perintäpäivä] TEXT (255)")};

// These three lists go together position by position, twelve entries in each; a column added to
// one needs an entry at the same place in the others. The first four have width 0, and the other
// widths add up to 17 centimetres.
const QString kOtsikot = QStringLiteral("0;0;0;0;Lsno;Ls pvm;Eräpäivä;Laskutettu;Avoinna;Ylipäiviä;Korko;Erääntynyt");
const QString kLeveydet = QStringLiteral("0;0;0;0;1.5;2;2;2.5;2.5;1.5;2.5;2.5");
const QString kMuodot = QStringLiteral("0;0;0;0;v;v;v;0.00;0.00;o;0.00;0.00");
const QString kOtsikko = QStringLiteral("Avoimet laskut asiakkaittain");

using Osoitin = platform::forms::HourGlass;

// The customer's open rows in the work table, with overdue days, interest to the cent and the
// amount due now.
void taytaAsiakkaanRivit(Database &kanta, const QString &numero, const QString &nimi, const Nakymaasetukset &s)
{
    // The table holds one customer at a time; without this the rows of the customers before would
    // be printed again in this group.
    kanta.Execute(QStringLiteral("DELETE FROM [Avoimet laskut]"));
    // Nz lets rows whose number or name is Null be found with an empty text. The name is matched
    // as well as the number, so a number used under two names gives each name its own rows. Only a
    // zero balance is left out; a negative one comes along.
    kanta.Execute(QStringLiteral("INSERT INTO [Avoimet laskut] (zLaskuntunniste, zReskontratunniste, [zAsiakkaan nimi], "
                                 "zAsiakasnumero, zLaskunnumero, [zLaskun pvm], zEräpäivä, [zLaskutettu mk], "
                                 "[zAvoinna mk]) SELECT Laskuntunniste, Reskontratunniste, [Asiakkaan nimi], "
                                 "Asiakasnumero, Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], [Avoinna mk] "
                                 "FROM Reskontra%1 WHERE (Tila = '1' OR Tila = '2' OR Tila = '7') AND [Avoinna mk] <> 0 "
                                 "AND Nz(Asiakasnumero, '') = ? AND Nz([Asiakkaan nimi], '') = ?")
                      .arg(inClause(RsYleiset::gReskontranTietokanta)),
                  {numero, nimi});
    // The new values are gathered here and written once the snapshot is closed, so the table is
    // not changed while it is being read.
    QList<QVariantList> paivitykset;
    {
        auto rs = kanta.OpenRecordset(QStringLiteral("SELECT zReskontratunniste, [zAvoinna mk], zEräpäivä FROM [Avoimet laskut]"),
                                      platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const Raha avoinna = Raha::arvosta(rs.Fields[1].Value());
            const int paivia = KoRsTulosta::ylipaivia(VareZevYht2::arvonTeksti(rs.Fields[2].Value()),
                                                      KoRsTulosta::reskontranPvm(s.kasittelypaiva));
            const Raha korko = KoRsTulosta::korko(avoinna, s.korkoprosentti, paivia);
            // Only an overdue row has an amount due now, the open amount with its interest: 100.00
            // open and 0.50 interest make 100.50 when paivia is 3, but 0 when paivia is 0 or less.
            const Raha eraantynyt = paivia > 0 ? avoinna + korko : Raha();
            paivitykset << QVariantList{paivia, korko.luku(), eraantynyt.luku(), rs.Fields[0].Value()};
        }
        rs.Close();
    }
    // The bound values follow the order of the question marks: days, interest, amount due and last
    // the row's id. The id alone picks the row, so it has to be unique within the table.
    kanta.ExecuteEach(QStringLiteral("UPDATE [Avoimet laskut] SET zYlipäiviä = ?, zKorko = ?, zErääntynyt = ? "
                                     "WHERE zReskontratunniste = ?"),
                      paivitykset);
}

}  // namespace

// Reads the whole customer list first and closes that database, then goes through the list with
// one work table and one printer job. When fe_AloitaTulostus returns false, nothing is read or
// printed.
void AvoimetAsiakkaittain()
{
    VareZevYht2::trap({324, QStringLiteral("RsNayta"), QStringLiteral("AvoimetAsiakkaittain")}, {}, [&] {
        if (!VareZevYht2::fe_AloitaTulostus())
            return;
        Osoitin osoitin;
        printer::Printer &p = printer::current();
        try {
            // The unit has to be set before the page position is compared below, as the limit of 5
            // there means centimetres.
            p.setScaleMode(printer::ScaleMode::Centimeters);
            p.setFontName(QStringLiteral("Times New Roman"));
            p.setFontSize(10);
            const Nakymaasetukset s = lueNakymaasetukset(true);
            Database kanta = luoNakymakanta(nakymatiedosto(QStringLiteral("~avoias.tmp")), kTaulu, asiakkaittainSarakkeet());
            QList<std::pair<QString, QString>> asiakkaat;
            {
                auto db = Database::open(QmvAloitus::gLaskutustietokanta);
                // DISTINCT covers the number and the name together: a number that appears with two
                // names comes twice, and each pair later gets the rows of its own name.
                auto rs = db.OpenRecordset(QStringLiteral("SELECT DISTINCT Asiakasnumero, [Asiakkaan nimi] FROM Reskontra "
                                                          "ORDER BY [Asiakkaan nimi], [Asiakasnumero]"),
                                           platform::dao::dbOpenSnapshot);
                for (; !rs.Eof(); rs.MoveNext())
                    asiakkaat.append({VareZevYht2::arvonTeksti(rs.Fields[0].Value()),
                                      VareZevYht2::arvonTeksti(rs.Fields[1].Value())});
                rs.Close();
                db.Close();
            }
            // Opens a recordset of its own, so a heading printed after a page change does not move
            // the position of the group's recordset, which is open at that time.
            auto otsikko = [&] {
                auto rs = kanta.OpenRecordset(kTaulu, platform::dao::dbOpenSnapshot);
                VareZevYht2::se_RsPaperilleOtsikko(rs, kOtsikko, QString(), QString(), kOtsikot, kLeveydet, kMuodot);
                rs.Close();
            };
            otsikko();
            for (const auto &[numero, nimi] : asiakkaat) {
                taytaAsiakkaanRivit(kanta, numero, nimi, s);
                auto rs = kanta.OpenRecordset(kTaulu, platform::dao::dbOpenSnapshot);
                // The list holds customers from all ledger rows, also those with everything paid;
                // they have no rows in the work table and leave no title on the paper.
                if (!rs.Eof()) {
                    // A group is not begun in the last 5 cm of the page. With a height of 29.7 a
                    // position of 25 starts a new page, while 24 still fits. The footer has to go
                    // out before newPage, while the old page is current.
                    if (p.currentY() > p.scaleHeight() - 5) {
                        VareZevYht2::se_RsPaperilleFooter();
                        p.newPage();
                        otsikko();
                    }
                    VareZevYht2::se_Print(QString());
                    // Made anew for each group, so that whatever the call might do to them reaches
                    // neither the constants nor the next group.
                    QString leveydet = kLeveydet, muodot = kMuodot;
                    if (!VareZevYhteinen::se_RsPaperillePatka(rs, numero + QStringLiteral("  ") + nimi, QString(),
                                                              QString(), kOtsikot, leveydet, muodot, QString(), 10,
                                                              QStringLiteral("Times New Roman")))
                        return;  // the group ended the job and reported its failure
                }
                rs.Close();
            }
            kanta.Close();
            VareZevYht2::se_RsPaperilleFooter();
            p.endDoc();
        } catch (...) {
            // The job is ended even after a failure, so it does not stay open. An error from
            // endDoc itself is swallowed here, and the trap gets the original one.
            VareZevYht2::ignoreErrors([&] { p.endDoc(); });
            throw;
        }
    });
}

// Picks the customers with SQL first and prints afterwards, in a loop that can end early at a
// pause or at a cancelled printer question. Reminders made before that point stay made.
void KarhuaEraantyneet()
{
    VareZevYht2::trap({9411, QStringLiteral("RsNayta"), QStringLiteral("KarhuaEraantyneet")}, {}, [&] {
        // The destructor clears the flag and the mouse pointer on every way out: the answer No, a
        // break from the loop, or an exception on its way to the trap.
        struct Ajonloppu {
            ~Ajonloppu()
            {
                VareZevYht2::gEraAjoJatkuu = false;
                forms::setMousePointer(forms::vbDefault);
            }
        } loppu;
        const QString tauko = QString::number(kKarhutauko);
        // The second button, No, is the default, so a bare Enter does not start the run.
        if (forms::MsgBox(QStringLiteral("Tulostetaanko maksumuistutukset kaikille niille asiakkaille, joilla on "
                                         "erääntyneitä laskuja?"),
                          forms::vbYesNo + forms::vbDefaultButton2,
                          QStringLiteral("Maksumuistutukset erääntyneille (tauko ") + tauko +
                              QStringLiteral(" tulosteen välein)")) != forms::vbYes)
            return;
        forms::setMousePointer(forms::vbHourglass);
        const Nakymaasetukset s = lueNakymaasetukset();
        QStringList asiakkaat;
        {
            Database kanta = luoNakymakanta(nakymatiedosto(QStringLiteral("rskarhdb.tmp")), kTaulu, kKarhuSarakkeet);
            // zYlipäiviä is not filled here; it is counted later, for the overdue rows only. Rows
            // in state 7, which the list by customer does take, are left out of the reminders.
            kanta.Execute(QStringLiteral("INSERT INTO [Avoimet laskut] (zLaskuntunniste, zReskontratunniste, "
                                         "[zAsiakkaan nimi], zAsiakasnumero, zLaskunnumero, zLaskunpäivä, zEräpäivä, "
                                         "[zLaskutettu mk], [zAvoinna mk], [zPeritty kertaa], [zViimeisin perintäpäivä]) "
                                         "SELECT Laskuntunniste, Reskontratunniste, [Asiakkaan nimi], Asiakasnumero, "
                                         "Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], [Avoinna mk], "
                                         "[Monesko karhu], Karhupäivä FROM Reskontra%1 "
                                         "WHERE (Tila = '1' OR Tila = '2') AND [Avoinna mk] <> 0")
                              .arg(inClause(RsYleiset::gReskontranTietokanta)));
            // Has to come before the next statement: there '' & Null gives an empty text, so a
            // Null due date would be taken as a blank one and replaced by the invoice date.
            kanta.Execute(QStringLiteral("DELETE FROM [Avoimet laskut] WHERE zEräpäivä IS NULL"));
            // An invoice payable at once ("heti" in any letter case) or with a blank due date
            // counts as due on its invoice date.
            kanta.Execute(QStringLiteral("UPDATE [Avoimet laskut] SET zEräpäivä = zLaskunpäivä "
                                         "WHERE LCase([zEräpäivä]) = 'heti' OR Trim('' & [zEräpäivä]) = ''"));
            kanta.Execute(QStringLiteral("CREATE TABLE [Erääntyneet laskut] (%1)").arg(kKarhuSarakkeet.join(QStringLiteral(", "))));
            // A text that is no date drops out. The comparison is strict: with the processing date
            // 15.3.2024 an invoice due 14.3.2024 is taken and gets 1 day below, while one due
            // 15.3.2024 is not overdue yet.
            kanta.Execute(QStringLiteral("INSERT INTO [Erääntyneet laskut] SELECT * FROM [Avoimet laskut] "
                                         "WHERE IsDate(zEräpäivä) AND CDate(zEräpäivä) < CDate(?)"),
                          {s.kasittelypaiva});
            kanta.Execute(QStringLiteral("UPDATE [Erääntyneet laskut] SET zYlipäiviä = DateDiff('d', CDate(zEräpäivä), CDate(?))"),
                          {s.kasittelypaiva});
            // Grouping by number gives one reminder for each number even when its invoices carry
            // different spellings of the name; Max picks one of them, for the ordering only.
            auto rs = kanta.OpenRecordset(QStringLiteral("SELECT zAsiakasnumero, Max([zAsiakkaan nimi]) FROM "
                                                         "[Erääntyneet laskut] GROUP BY zAsiakasnumero "
                                                         "ORDER BY Max([zAsiakkaan nimi])"),
                                          platform::dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                asiakkaat << VareZevYht2::arvonTeksti(rs.Fields[0].Value());
            rs.Close();
            kanta.Close();
        }
        // tulostettu runs through the whole run and is shown at the pause; tauosta starts again
        // from 0 after each pause.
        int tulostettu = 0, tauosta = 0;
        for (const QString &numero : std::as_const(asiakkaat)) {
            // Tested before a reminder, not after it: exactly 500 customers bring no pause, and
            // with 501 the question comes before the last one and shows 500.
            if (tauosta == kKarhutauko) {
                tauosta = 0;
                if (forms::MsgBox(QStringLiteral("Napsauta OK niin jatketaan"), forms::vbOKCancel,
                                  QStringLiteral("TAUKO ") + tauko + QStringLiteral(" VÄLEIN, tulostettu ") +
                                      QString::number(tulostettu)) == forms::vbCancel)
                    break;
            }
            const auto tulos = KoRsTulosta::TulostaMuistutus(numero, QString(), KoRsTulosta::Hyvaksynta::Kaikille);
            if (tulos == KoRsTulosta::Muistutuksentulos::Peruttu)
                break;  // the printer question cancelled: the run ends, not asked again for each customer
            // Set once a reminder has been started and kept for the customers that follow, until
            // Ajonloppu clears it.
            if (tulos == KoRsTulosta::Muistutuksentulos::Aloitettu)
                VareZevYht2::gEraAjoJatkuu = true;
            forms::setMousePointer(forms::vbHourglass);
            ++tulostettu;
            ++tauosta;
        }
    });
}

}  // namespace RsNayta
