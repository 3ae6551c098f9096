// The texts of every margin, customer and history statistic on each destination, in one table:
// the printer's title, subtitles and column headings (with the average margin where it belongs),
// the text file's title and headings, and the clipboard's first line.
#include "statistics_fixture.h"

#include "platform/forms/MsgBox.h"
#include "statistics/customer_summary.h"
#include "statistics/frmTilastoAsRivit.h"
#include "statistics/frmTilastoAsTuotteittain.h"
#include "statistics/frmTilastoAsYv.h"
#include "statistics/frmTilastoKateLaskuittain.h"
#include "statistics/frmTilastoKysy.h"
#include "statistics/frmTilastoTuAsiakkaittain.h"
#include "statistics/margin_by_product.h"
#include "statistics/margin_statistics.h"
#include "statistics/purchase_histories.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

using platform::forms::testhook::queueModal;
using platform::forms::testhook::queueMsgBoxAnswer;
namespace testhook = platform::forms::testhook;
using Tilasto::Kohde;

namespace {

// Checks the destination's option of a dialog with the four.
template <class D>
void valitseKohde(D &d, Kohde kohde)
{
    // Each destination has its own case and there is no default, so a value outside the four would
    // leave the dialog on whatever option it opened with.
    switch (kohde) {
    case Kohde::Ruudulle: d.optRuudulle->setChecked(true); break;
    case Kohde::Kirjoittimelle: d.optKirjoittimelle->setChecked(true); break;
    case Kohde::Levylle: d.optLevylle->setChecked(true); break;
    case Kohde::Leikepoydalle: d.optLeikepoydalle->setChecked(true); break;
    }
}

// Fills in the period for whichever dialog is passed. It is a template because it relies only on
// the two field names the dialogs have in common. The invoice made in SetUp is dated 3.3.2025, so
// it falls inside the period; moving either date past it would empty the statistics.
template <class D>
void maaliskuussa(D &d)
{
    d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
    d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
}

// One row of the table the test walks through. For each destination kysy has to run before aja,
// since aja opens the dialog that the queued handler then fills in and accepts.
struct Tilastorivi {
    const char *nimi;
    std::function<void(Kohde)> kysy;  // queues the dialog's answer (and any question) for the destination
    std::function<void()> aja;
    // Each of these must equal a whole text on the page, because the page is searched as a list of
    // strings.
    QStringList paperilla;    // texts of the printed first page
    // These are searched for as parts of the whole file, so the beginning of a longer word is
    // enough: "asiakasnum" would also be found in "asiakasnumero".
    QStringList tiedostossa;  // texts of the text file
    QString leikepoydanAlku;  // the clipboard's beginning: the heading text, or the first row
};

}  // namespace

// Builds the smallest data that gives every statistic something to show: one customer (100,
// Bertta), one product (K1), one invoice sold by Matti and one open receivable. The expected texts
// in the test are worked out from these values, so a change here must be carried over to the
// table.
class StatisticsOutputs : public StatisticsFixture {
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        neverAsk();
        // The setting names the same file that is created next; the two names have to stay equal
        // for the customer to be found.
        kirjoitaPerus(QStringLiteral("ASIAKKAAT = asiakas.wak\r\n"));
        auto a = platform::dao::Database::create(company + QStringLiteral("asiakas.wak"));
        a.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(50), Nimi TEXT(80))"));
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('100', 'Bertta')"));
        a.Close();
        auto t = platform::dao::Database::open(tuotteet);
        // The column name with a space needs its square brackets to be valid SQL. The columns have
        // to exist before the test runs, and adding one the table already had would fail.
        for (const char *sarake : {"Nimike2 TEXT(80)", "Koodirivi TEXT(80)", "[Varastossa kpl] DOUBLE"})
            t.Execute(QStringLiteral("ALTER TABLE Tuotteet ADD COLUMN ") + QString::fromUtf8(sarake));
        // The purchase price of 25 is the basis of every expected margin: two pieces cost 50, the
        // sale is 80 without tax, so the margin is 30 and 30 / 80 = 37,5 %.
        t.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Tuoteryhmä, Nimike, Ostohinta, ALVkoodi) "
                                 "VALUES ('K1', 'kone', 'Kone', 25, 24)"));
        t.Close();
        // Two pieces of K1 for 80 without tax; 24 % tax adds 19.2, which makes 99.2. The price per
        // piece is 80 / 2, the "40,00" expected in the product's sales by customer.
        lasku(QStringLiteral("1"), QStringLiteral("3.3.2025"), 0.0, 99.2,
              {{QStringLiteral("K1"), QStringLiteral("kone"), 2.0, 80.0, 0.0, 80.0, 19.2, 99.2}}, QStringLiteral("Matti"));
        auto l = platform::dao::Database::open(laskutus);
        // There is no WHERE, so every product row goes to customer 100. The invoice header gets
        // the same number in the next statement, which keeps the rows and their header with one
        // customer.
        l.Execute(QStringLiteral("UPDATE Tuoterivit SET Asiakasnumero = '100', Järjestys = '1'"));
        l.Execute(QStringLiteral("UPDATE Laskuotsikot SET Asiakasnumero = '100', Laskutusnimi = 'Bertta'"));
        l.Execute(QStringLiteral("CREATE TABLE Reskontra (Tila TEXT(5), Asiakasnumero TEXT(50), Eräpäivä TEXT(50), "
                                 "[Avoinna mk] DOUBLE)"));
        // The due date 1.3.2025 is before the 31.3.2025 that the customer summary is asked with,
        // so the receivable counts as overdue there.
        l.Execute(QStringLiteral("INSERT INTO Reskontra VALUES ('1', '100', '1.3.2025', 99.2)"));
        l.Close();
    }
};

// Runs every statistic three times, to the printer, to a text file and to the clipboard, and
// compares what arrives with the row's expected texts. The screen destination is not run here.
TEST_F(StatisticsOutputs, EachStatisticsTextsOnThePrinterInTheTextFileAndOnTheClipboard)
{
    // Must show the same dates that maaliskuussa types into the dialogs.
    const QString jakso = QStringLiteral("Jakso: 1.3.2025 - 31.3.2025");
    const QList<Tilastorivi> tilastot = {
        {"customer summary",
         [](Kohde k) {
             // The destination is captured by value because the handler runs only when the
             // statistic opens its dialog, after kysy has returned and its parameter is gone.
             queueModal<frmTilastoAsYv>([k](frmTilastoAsYv &d) {
                 maaliskuussa(d);
                 d.txtEraantynytPvm->setText(QStringLiteral("31.3.2025"));
                 d.optKaikki->setChecked(true);
                 valitseKohde(d, k);
                 d.cmdTulosta->click();
             });
             // This statistic also asks a question, whichever destination is chosen, so the answer
             // is queued every time. If the question were not asked, the answer would be left over
             // and the check at the end of the loop would fail.
             queueMsgBoxAnswer(platform::forms::vbNo);
         },
         [] { Tilasto::Asiakasyhteenveto(); },
         {"Asiakasyhteenveto", jakso, "Erääntymispäivä: 31.3.2025", "asiakasnumero", "erääntynyt", "Bertta"},
         {"Asiakasyhteenveto", "Erääntymispäivä: 31.3.2025", "asiakasnum"},
         "Asiakasyhteenveto"},
        {"margin by invoice",
         [](Kohde k) {
             queueModal<frmTilastoKateLaskuittain>([k](frmTilastoKateLaskuittain &d) {
                 maaliskuussa(d);
                 d.optKaikkiLaskut->setChecked(true);
                 valitseKohde(d, k);
                 d.cmdTulosta->click();
             });
         },
         [] { Tilasto::KatelaskelmaLaskuittain(); },
         {"Katelaskelma laskuittain", jakso, "Lstunniste", "Lsno", "Pvm", "Asno", "Asiakas", "Myyjä", "Veroton €",
          "Kate €", "Kate %", "Keskikate: 37,5 %"},
         {"Katelaskelma laskuittain", "Laskuntunni", "37,50"},
         "1\t1\t3.3.2025\t100\tBertta\tMatti\t"},
        {"margin by seller",
         [](Kohde k) {
             // The margins by seller and by product are asked with the same dialog type; only the
             // function started by aja tells the two rows apart.
             queueModal<frmTilastoKysy>([k](frmTilastoKysy &d) {
                 maaliskuussa(d);
                 d.optKaikki->setChecked(true);
                 valitseKohde(d, k);
                 d.cmdTulosta->click();
             });
         },
         [] { Tilasto::KatelaskelmaMyyjittain(); },
         {"Katelaskelma myyjittäin", jakso, "Myyjä", "Veroton myynti", "Kate", "Kate%", "Matti",
          "Keskikate: 37,5 %"},
         {"Katelaskelma myyjittäin", "Matti", "37,50"},
         "Matti\t"},
        {"margin by product",
         [](Kohde k) {
             queueModal<frmTilastoKysy>([k](frmTilastoKysy &d) {
                 maaliskuussa(d);
                 d.optKaikki->setChecked(true);
                 valitseKohde(d, k);
                 d.cmdTulosta->click();
             });
         },
         [] { Tilasto::KatelaskelmaTuotteittain(); },
         {"Katelaskelma tuotteittain", jakso, "Koodi", "Ostohinta", "m kpl", "veroton yht", "katePerKpl", "kate yht",
          "kate%", "K1", "37,5", "Keskikate: 37,5 %"},
         {"Katelaskelma tuotteittain", "katePerKpl", "37,5"},
         "K1\tkone\tKone\t"},
        {"a customer's margin by product",
         [](Kohde k) {
             queueModal<frmTilastoAsTuotteittain>([k](frmTilastoAsTuotteittain &d) {
                 d.txtAsno->setText(QStringLiteral("100"));
                 maaliskuussa(d);
                 d.optKaikki->setChecked(true);
                 valitseKohde(d, k);
                 d.cmdTulosta->click();
             });
         },
         [] { Tilasto::AsiakkaanKateTuotteittain(); },
         {"Asiakkaan kate tuotteittain", jakso, "Asiakas: 100  Bertta", "Koodi", "kate yht", "Keskikate: 37,5 %"},
         {"Asiakkaan kate tuotteittain", "Asiakas: 100  Bertta"},
         "K1\tkone\tKone\t"},
        {"a customer's purchases by product",
         [](Kohde k) {
             // The same dialog and the same answers as for the customer's margin by product, but
             // the expected texts have no average margin, as this statistic lists purchases.
             queueModal<frmTilastoAsTuotteittain>([k](frmTilastoAsTuotteittain &d) {
                 d.txtAsno->setText(QStringLiteral("100"));
                 maaliskuussa(d);
                 d.optKaikki->setChecked(true);
                 valitseKohde(d, k);
                 d.cmdTulosta->click();
             });
         },
         [] { Tilasto::AsiakkaanOstotTuotteittain(); },
         {"Asiakkaan ostot tuotteittain", jakso, "Asiakas: 100  Bertta", "Koodi", "ost kpl", "a-hinta", "veroll yht"},
         {"Asiakkaan ostot tuotteittain", "Asiakas: 100  Bertta"},
         "Asiakkaan ostot tuotteittain"},
        {"a customer's recent purchases",
         [](Kohde k) {
             queueModal<frmTilastoAsRivit>([k](frmTilastoAsRivit &d) {
                 d.txtAsno->setText(QStringLiteral("100"));
                 maaliskuussa(d);
                 valitseKohde(d, k);
                 d.cmdTulosta->click();
             });
         },
         [] { Tilasto::AsiakkaanViimeaikaisetOstot(); },
         {"Asiakkaan viimeaikaiset ostot", jakso, "Asiakas: 100  Bertta", "lsnro", "pvm", "koodi", "ryhmä", "nimike",
          "määrä", "a-hinta", "yhteensä", "ale %", "ale", "netto", "brutto"},
         {"Asiakkaan viimeaikaiset ostot", "lsnro", "brutto"},
         "\t1\t1\t3.3.2025\t100\tK1\t"},
        {"a product's sales by customer",
         [](Kohde k) {
             queueModal<frmTilastoTuAsiakkaittain>([k](frmTilastoTuAsiakkaittain &d) {
                 maaliskuussa(d);
                 // The product option is chosen along with the product number; the subtitle
                 // "Tuote: K1  Kone" then shows that the name was looked up from the number.
                 d.optTuote->setChecked(true);
                 d.txtTuotenumero->setText(QStringLiteral("K1"));
                 valitseKohde(d, k);
                 d.cmdTulosta->click();
             });
         },
         [] { Tilasto::TuotteenMyyntiAsiakkaittain(); },
         {"Tuotteen myynti asiakkaittain", jakso, "Tuote: K1  Kone", "asno", "as nimi", "ost kpl", "veroton k-hinta",
          "veroton yht", "veroll yht", "Bertta", "40,00"},
         {"Tuotteen myynti asiakkaittain", "Tuote: K1  Kone", "Bertta"},
         "Tuotteen myynti asiakkaittain"},
    };
    // Without the basic setting for headings, the margins and the recent purchases put their rows
    // on the clipboard without the field names.
    for (const Tilastorivi &t : tilastot) {
        // Adds the statistic's name to any failure below, since all rows share the same checks.
        SCOPED_TRACE(t.nimi);
        // Jobs of the previous statistic would otherwise be counted in the size check and be read
        // as the first job.
        jobs->clear();
        t.kysy(Kohde::Kirjoittimelle);
        t.aja();
        // An assertion rather than an expectation, because the next line reads the first job and
        // there must be one. A failure here ends the whole test, so the remaining statistics are
        // not run.
        ASSERT_EQ(jobs->size(), 1u);
        const QStringList sivu = texts(jobs->at(0).pages.at(0));
        for (const QString &teksti : t.paperilla)
            EXPECT_TRUE(sivu.contains(teksti)) << teksti.toStdString() << " | " << sivu.join(u'|').toStdString();

        const QString tiedosto = company + QStringLiteral("tilasto.txt");
        // All statistics write to the same file name. Removing the file first means that texts
        // left by the previous statistic cannot satisfy this one.
        QFile::remove(tiedosto);
        t.kysy(Kohde::Levylle);
        // The file name is queued after the dialog's answer, since it is asked for only when the
        // text file has been chosen as the destination.
        testhook::queueFileName(tiedosto);
        t.aja();
        const QString teksti = QString::fromLatin1(readBytes(tiedosto));
        for (const QString &osa : t.tiedostossa) {
            // Takes the expected text through the same encoding as the file is read with. Letters
            // such as ä survive this, but a euro sign has no place in Latin-1, so a text with one
            // would not be compared as written.
            const QString latin1 = QString::fromLatin1(osa.toLatin1());
            EXPECT_TRUE(teksti.contains(latin1)) << osa.toStdString() << " | " << teksti.toStdString();
        }

        // Two consecutive rows expect the same beginning, "K1\tkone\tKone\t", so without clearing,
        // the first one's text would let the second pass even if it copied nothing.
        QGuiApplication::clipboard()->clear();
        t.kysy(Kohde::Leikepoydalle);
        t.aja();
        const QString leike = QGuiApplication::clipboard()->text();
        EXPECT_TRUE(leike.startsWith(t.leikepoydanAlku)) << leike.toStdString();
        // Checks that the three runs used up every queued answer; one left over would be given to
        // the next statistic's dialog.
        EXPECT_EQ(testhook::pendingAnswers(), 0);
    }
}
