/*
 * Finds the customers with overdue invoices and writes a reminder letter for each into one print
 * stream held in memory. Data passes through two stages: a work file filled from the ledger gives
 * the list of customer numbers, and the letter step then reads each customer's rows from the
 * ledger again, so nothing but the number passes between them. Letters add their sums and count to
 * one shared result. The stream is saved once, after the last letter, and only then opened or
 * handed on. A skipped customer lets the loop go on, while an error ends the run before saving.
 */
#include "letters/ekirje_reminder_run.h"

#include "company/ledger_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "invoice_print/reminder_rows.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/privatefolder.h"

#include <QFile>
#include <QSet>

namespace KarhueKirje {

namespace {

using platform::dao::Database;
using VareZevYht2::arvonTeksti;
namespace forms = platform::forms;

// The statements below spell this table name out in full, so a new name has to be changed there as
// well.
const QString kAvoimet = QStringLiteral("Avoimet laskut");
// Both work tables are created from this one list, because the second is filled with SELECT * and
// needs the same columns in the same order. The due date is kept as text and becomes a date only
// when the rows are read back.
const QStringList kTyotaulunSarakkeet = {
    QStringLiteral("zLaskuntunniste TEXT (255)"),         QStringLiteral("zReskontratunniste TEXT (255)"),
    QStringLiteral("[zAsiakkaan nimi] TEXT (255)"),       QStringLiteral("zAsiakasnumero TEXT (255)"),
    QStringLiteral("zLaskunnumero TEXT (255)"),           QStringLiteral("zEräpäivä TEXT (255)"),
    QStringLiteral("[zLaskutettu mk] DOUBLE"),            QStringLiteral("[zAvoinna mk] DOUBLE"),
    QStringLiteral("zYlipäiviä INTEGER"),                 QStringLiteral("[zPeritty kertaa] TEXT (255)"),
    QStringLiteral("[zViimeisin perintäpäivä] TEXT (255)")};

// The message box shown with the normal pointer, the hourglass back after it.
void kerro(const QString &teksti, int tyyli = forms::vbOKOnly, const QString &otsikko = QString())
{
    const int ennen = forms::mousePointer();
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(teksti, tyyli, otsikko);
    forms::setMousePointer(ennen);
}

// The work file with the open invoices of the ledger that have a due date, and the customers whose
// invoices are overdue on the processing date, in the ledger's order; std::nullopt after the message
// of a due date that is no date.
std::optional<QStringList> eraantyneidenAsiakkaat(const QDate &kasittelypaiva)
{
    // The name is fixed, so a file left by an earlier run is removed first; its tables would
    // otherwise collide with the CREATE TABLE below.
    const QString polku = platform::shell::privateWorkFolder() + QStringLiteral("/rskarhdb.tmp");
    QFile::remove(polku);
    Database kanta = Database::createPrivateWorkFile(polku);
    kanta.Execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(kAvoimet, kTyotaulunSarakkeet.join(QStringLiteral(", "))));
    // zYlipäiviä is left out and stays Null until the days are counted. The test <> 0 keeps
    // negative balances and drops Null ones. Rows with Tila 7 do not select a customer here; they
    // only join the letter of a customer selected by another row.
    kanta.Execute(QStringLiteral("INSERT INTO [Avoimet laskut] (zLaskuntunniste, zReskontratunniste, [zAsiakkaan nimi], "
                                 "zAsiakasnumero, zLaskunnumero, zEräpäivä, [zLaskutettu mk], [zAvoinna mk], "
                                 "[zPeritty kertaa], [zViimeisin perintäpäivä]) "
                                 "SELECT Laskuntunniste, Reskontratunniste, [Asiakkaan nimi], Asiakasnumero, "
                                 "Laskunnumero, Eräpäivä, [Laskutettu mk], [Avoinna mk], [Monesko karhu], Karhupäivä "
                                 "FROM Reskontra%1 WHERE (Tila = '1' OR Tila = '2') AND [Avoinna mk] <> 0")
                      .arg(platform::dao::inClause(RsYleiset::gReskontranTietokanta)));
    // A missing due date is not an error. Without this step a blank would fail the date check
    // below and stop the whole run.
    kanta.Execute(QStringLiteral("DELETE FROM [Avoimet laskut] WHERE zEräpäivä IS NULL OR Trim(zEräpäivä) = ''"));

    const QList<QVariantList> rivit =
        kanta.ReadRows(QStringLiteral("SELECT zReskontratunniste, zLaskunnumero, zEräpäivä, zAsiakasnumero "
                                      "FROM [Avoimet laskut]"));
    QList<QVariantList> eraantyneet;
    QStringList asiakkaat;
    QSet<QString> nahdyt;
    for (const QVariantList &r : rivit) {
        const QDate era = KoRsTulosta::reskontranPvm(arvonTeksti(r[2]));
        // One unreadable date ends the listing for all customers. The work file is closed before
        // the message box, so it is not held open while the user reads.
        if (!era.isValid()) {
            kanta.Close();
            kerro(eraPaivaVirheellinen(arvonTeksti(r[1])));
            return std::nullopt;
        }
        // An invoice due on the processing date itself is not yet overdue, so the day count below
        // is at least 1: due on the 10th and processed on the 15th gives 5.
        if (era >= kasittelypaiva)
            continue;
        // The order, days first and then the ledger id, follows the two placeholders of the UPDATE
        // below.
        eraantyneet << QVariantList{int(era.daysTo(kasittelypaiva)), r[0]};
        const QString asiakas = arvonTeksti(r[3]);
        // The set finds repeats and the list keeps the order of first appearance, so a customer
        // with three overdue invoices gets one letter.
        if (!nahdyt.contains(asiakas)) {
            nahdyt.insert(asiakas);
            asiakkaat << asiakas;
        }
    }
    kanta.Execute(QStringLiteral("CREATE TABLE [Erääntyneet laskut] (%1)").arg(kTyotaulunSarakkeet.join(QStringLiteral(", "))));
    // Takes the id alone from each pair, since this statement has a single placeholder.
    kanta.ExecuteEach(QStringLiteral("INSERT INTO [Erääntyneet laskut] SELECT * FROM [Avoimet laskut] "
                                     "WHERE zReskontratunniste = ?"),
                      [&] {
                          QList<QVariantList> tunnisteet;
                          for (const QVariantList &e : eraantyneet)
                              tunnisteet << QVariantList{e[1]};
                          return tunnisteet;
                      }());
    // Runs after the copying, because the day counts can be set only on rows that are already in
    // the table.
    kanta.ExecuteEach(QStringLiteral("UPDATE [Erääntyneet laskut] SET zYlipäiviä = ? WHERE zReskontratunniste = ?"),
                      eraantyneet);
    kanta.Close();
    // An empty list means that nothing is overdue, unlike std::nullopt, which means that the user
    // has already been told of a bad date.
    return asiakkaat;
}

}  // namespace

// Shared by the customer listing and the letter, so both name the invoice in the same words.
QString eraPaivaVirheellinen(const QString &laskunnumero)
{
    return QStringLiteral("Laskussa ") + laskunnumero +
           QStringLiteral(" eräpäivä ei ole päivämäärämuotoinen. Käy muuttamassa se ja yritä tulostusta uudelleen.");
}

Kirjeentulos TulostaeKirjeMuistutus(eKirje::Tulostevirta &virta, const Kirjeasetukset &asetukset,
                                    const QString &asiakasnumero, Ajotulos &tulos)
{
    // An exception inside the lambda ends here and comes back as Virhe, which the caller takes as
    // the signal to give up the run.
    return VareZevYht2::trap({13103, QStringLiteral("KarhueKirje"), QStringLiteral("TulostaeKirjeMuistutus")}, {},
                             Kirjeentulos::Virhe, [&] {
        QList<QVariantList> rivit;
        {
            // The inner block limits the connection to the reading; the rows are copied out, and
            // the ledger is closed before any message or letter writing.
            Database kanta = Database::open(RsYleiset::gReskontranTietokanta);
            // A customer number that is Null belongs with the empty ones, as the run lists them.
            rivit = kanta.ReadRows(
                QStringLiteral("SELECT Laskunnumero, [Laskun pvm], Eräpäivä, [Avoinna mk], Viitenumero, [Monesko karhu], "
                               "Asiakasnumero, [Asiakkaan nimi], [Asiakkaan lisänimi], [Asiakkaan osoite], "
                               "[Asiakkaan paikka] FROM Reskontra WHERE Eräpäivä IS NOT NULL "
                               "AND (Tila = '1' OR Tila = '2' OR Tila = '7') AND Nz(Asiakasnumero, '') = ?"),
                {asiakasnumero});
            kanta.Close();
        }
        Kirje kirje;
        bool ensimmainen = true;
        for (const QVariantList &r : std::as_const(rivit)) {
            const QDate era = KoRsTulosta::reskontranPvm(arvonTeksti(r[2]));
            // The letter is still only being collected, so returning here leaves the stream and
            // the totals untouched.
            if (!era.isValid()) {
                kerro(eraPaivaVirheellinen(arvonTeksti(r[0])));
                return Kirjeentulos::Ohitettu;
            }
            if (era >= asetukset.kasittelypaivana)
                continue;
            // Name and address come from the first overdue row, not the first row read; differing
            // details on later rows are ignored.
            if (ensimmainen) {
                ensimmainen = false;
                kirje.asiakasnumero = arvonTeksti(r[6]);
                kirje.nimi = arvonTeksti(r[7]);
                kirje.lisanimi = arvonTeksti(r[8]);
                kirje.osoite = arvonTeksti(r[9]);
                kirje.paikka = arvonTeksti(r[10]);
                kirje.postinumeronPaikka = kirje.paikka;
            }
            kirje.rivit << Laskurivi{arvonTeksti(r[0]), arvonTeksti(r[1]), arvonTeksti(r[2]), arvonTeksti(r[4]), r[5],
                                     Raha::arvosta(r[3])};
        }
        if (kirje.rivit.isEmpty()) {
            kerro(QStringLiteral("Ei kyseisenlaisia erääntyneitä laskuja"));
            return Kirjeentulos::Ohitettu;
        }
        // The count rises only after the letter has been written, so an exception in the writing
        // leaves this letter out of both count and sums.
        tulos.summat += kirjoitaKirje(virta, asetukset, kirje);
        ++tulos.kirjeita;
        return Kirjeentulos::Kirjoitettu;
    });
}

// The settings are taken by value, so the changes made to them below do not reach the caller's
// copy.
std::optional<Ajotulos> KarhuaEraantyneeteKirje(eKirjeAjo ajo)
{
    return VareZevYht2::trap({13104, QStringLiteral("RsNayta"), QStringLiteral("KarhuaEraantyneet")}, {},
                             std::optional<Ajotulos>(), [&]() -> std::optional<Ajotulos> {
        // Checked before the hourglass and any database work, so the plain message box is enough
        // here.
        if (ajo.tiedosto.trimmed().isEmpty()) {
            forms::MsgBox(QStringLiteral("Syötä tiedoston polku ja nimi."));
            return std::nullopt;
        }
        forms::HourGlass osoitin;
        lueYrityksenAsetukset(ajo.kirje, false);
        // Set after the company's settings are read, so these two values hold whatever the reading
        // put there.
        ajo.kirje.ytunnusTekstina = false;
        ajo.kirje.jatkosivut = true;
        const std::optional<QStringList> asiakkaat = eraantyneidenAsiakkaat(ajo.kirje.kasittelypaivana);
        // Both outcomes stop before a stream exists; an empty list ends without a message from
        // this function.
        if (!asiakkaat || asiakkaat->isEmpty())
            return std::nullopt;

        eKirje::Tulostevirta virta(ajo.kirje.merkisto);
        // The header record has to come before the first letter. The true makes the contact
        // details follow the stream's character set.
        virta.otsikkotietue(ajo.palvelu, true);
        Ajotulos tulos;
        for (const QString &asiakas : *asiakkaat) {
            // Only Virhe stops the loop; a customer whose letter was skipped has been told to the
            // user, and the next one follows.
            if (TulostaeKirjeMuistutus(virta, ajo.kirje, asiakas, tulos) == Kirjeentulos::Virhe)
                return std::nullopt;  // reported by the letter; the old file stays
        }
        const QString polku = eKirje::virtatiedostonPolku(ajo.tiedosto);
        // With Vaadi a missing folder raises an error, which the surrounding trap turns into
        // std::nullopt, unless it is the program's own letter folder, which is created.
        eKirje::tallennaVirta(polku, virta.tavut(), eKirje::Kansio::Vaadi, virta.merkisto());
        eKirje::tiedostonToimenpide(ajo.toimenpide, ajo.komento, polku);
        // The hourglass object is still in scope, so the pointer is set back by hand for the
        // closing message.
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Karhuttu ") + QString::number(tulos.kirjeita) + QStringLiteral(" kpl, ") +
                          tulos.summat.avoinna.teksti() + QStringLiteral(" euroa") + QStringLiteral(" tiedostoon ") +
                          polku,
                      forms::vbOKOnly, QStringLiteral("TULOSTETTU"));
        return tulos;
    });
}

QStringList yhteenveto(const Ajotulos &tulos, const QDate &tanaan)
{
    // The empty second entry is a blank line under the heading. The total is taken from the
    // accumulated sums, not added up here.
    return {QStringLiteral("eKarhuttu ") + VareZevYht2::pvmTekstina(tanaan),
            QString(),
            QStringLiteral("Erääntynyt:") + tulos.summat.avoinna.teksti(),
            QStringLiteral("Korko:") + tulos.summat.korko.teksti(),
            QStringLiteral("Er.+korko:") + tulos.summat.yhteensa.teksti(),
            QStringLiteral("kpl: ") + QString::number(tulos.kirjeita)};
}

}  // namespace KarhueKirje
