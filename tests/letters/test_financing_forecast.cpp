// The financing forecast: open sales and purchases by due date with a running balance, per
// document, per day and per week, from its window to paper, screen and clipboard.
#include "company/company_fixture.h"
#include "documents/saving/save_database.h"
#include "foundation/dates.h"
#include "foundation/form_values.h"
#include "foundation/session_globals.h"
#include "foundation/settings_files.h"
#include "letters/financing_forecast.h"
#include "letters/frmRahoitusennuste.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"
#include "platform/printer/RecordingBackend.h"
#include "platform/printer/printers.h"
#include "platform/text/textfiles.h"
#include "report_engine/frmRuudulle.h"
#include "report_engine/print_globals.h"

#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

namespace hook = platform::forms::testhook;
using namespace Rahoitusennuste;

// Follows the forecast from rows in two databases to sums, running balances and finally paper or
// screen. myynti and osto fill the sales and purchase files, lueAvoimet merges their open rows
// into one list by date, and the day, week and balance functions work on that list. The later
// tests go through TulostaRahoitusennuste and the window, which do the same reading themselves
// from the file paths. The sales file exists from set-up on, but the purchase file appears only
// with the first osto call, and some tests rely on its absence.
class FinancingForecast : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        laskutus = company + QStringLiteral("laskut.qas");
        ostot = company + QStringLiteral("ostot.qcr");
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(laskutus));
    }
    // The screen view is reached through a static current window, so it must be closed here or the
    // next test would find it open.
    void TearDown() override
    {
        frmRuudulle::suljeNykyinen();
        CompanyFixture::TearDown();
    }
    void myynti(const char *tila, const QString &erapaiva, const QString &nimi, double avoinna)
    {
        auto kanta = platform::dao::Database::open(laskutus);
        // The braced list is evaluated from left to right, so ++tunniste gives the new number and
        // the next value repeats it: ledger id and invoice id are equal and unique within a test.
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, Laskuntunniste, Tila, Eräpäivä, "
                                     "[Asiakkaan nimi], [Avoinna mk]) VALUES (?, ?, ?, ?, ?, ?)"),
                      {++tunniste, tunniste, QString::fromLatin1(tila), erapaiva, nimi, avoinna});
    }
    void osto(const char *tila, const QString &erapaiva, const QString &nimi, double avoinna)
    {
        // The table is made on the first call only. The insert below names no columns, so its
        // values must keep the order of this definition.
        if (!QFile::exists(ostot))
            platform::dao::Database::create(ostot).Execute(QStringLiteral(
                "CREATE TABLE Ostolaskut (Eräpäivä TEXT(20), [Myyjän nimi] TEXT(80), Avoinna DOUBLE, Tila TEXT(2))"));
        platform::dao::Database::open(ostot).Execute(
            QStringLiteral("INSERT INTO Ostolaskut VALUES (?, ?, ?, ?)"), {erapaiva, nimi, avoinna, QString::fromLatin1(tila)});
    }
    // Turns each row into date or period, sales, purchases, difference and balance, joined by
    // bars. A row without a valid date shows its period text instead, so a day row for missing
    // dates starts with a bare bar.
    static QStringList tekstina(const QList<Summarivi> &rivit)
    {
        QStringList t;
        for (const Summarivi &r : rivit)
            t << QStringList{r.pvm.isValid() ? r.pvm.toString(QStringLiteral("d.M.yyyy")) : r.jakso, r.myynti.teksti(),
                             r.ostot.teksti(), r.erotus.teksti(), r.ennuste.teksti()}
                     .join(u'|');
        return t;
    }
    QString laskutus, ostot;
    int tunniste = 0;
};

TEST_F(FinancingForecast, DaySumsWithMissingDatesFirstAdvancesAndClosedRowsLeftOut)
{
    myynti("1", "10.3.2026", "Aalto Oy", 40);
    osto("1", "10.3.2026", "Tukku Oy", 100);
    myynti("7", "11.3.2026", "Beta Oy", -15);   // an advance lowers sales
    myynti("2", "", "Celsius Oy", 20);          // no due date: first
    osto("2", "ei pvm", "Rauta Oy", 5);
    myynti("3", "10.3.2026", "Maksettu Oy", 999);  // paid
    myynti("4", "10.3.2026", "Historia Oy", 999);  // history copy
    osto("3", "10.3.2026", "Maksettu Tukku", 999);
    const QList<Asiakirja> a = lueAvoimet(laskutus, ostot);
    // Eight rows go in; states 3 and 4 drop out on the sales side and state 3 on the purchase
    // side, which leaves five.
    ASSERT_EQ(a.size(), 5);
    // Among rows that share a date, or have none, sales come before purchases.
    EXPECT_EQ(a[0].selite, "Celsius Oy");
    EXPECT_EQ(a[1].selite, "Rauta Oy");
    // Purchases carry a minus in the document list, so the balance is a plain running sum. In the
    // day sums they appear as positive amounts in their own column and are subtracted: 40 - 100 =
    // -60.
    EXPECT_EQ(a[1].summa.teksti(), "-5,00");
    EXPECT_EQ(tekstina(paivasummat(a)), QStringList({"|20,00|5,00|15,00|15,00", "10.3.2026|40,00|100,00|-60,00|-45,00",
                                                     "11.3.2026|-15,00|0,00|-15,00|-60,00"}));
    QStringList saldot;
    // Step by step: 20, then 20 - 5 = 15, 15 + 40 = 55, 55 - 100 = -45 and -45 - 15 = -60. The
    // last balance of each day equals the one in the day sums.
    for (const VareZevYht2::Raha &r : juoksevaSaldo(a))
        saldot << r.teksti();
    EXPECT_EQ(saldot, QStringList({"20,00", "15,00", "55,00", "-45,00", "-60,00"}));
    // Only the one side when the other file is missing.
    EXPECT_EQ(lueAvoimet(laskutus, company + QStringLiteral("puuttuu.qcr")).size(), 3);
}

// The first period has no start date, takes in the rows without a date and runs to its Sunday even
// if the last due date is earlier: 13.3. still gives 15.3. A later final period stops at the last
// due date, so 25.3. and not Sunday 29.3. A week with nothing due keeps its row and carries the
// balance on.
TEST_F(FinancingForecast, WeekPeriodsRunMondayToSundayAndEndOnTheLastDueDate)
{
    struct Tapaus {
        const char *nimi;
        QStringList erapaivat;
        QStringList odotus;
    };
    // 9.3.2026 is a Monday.
    const std::vector<Tapaus> tapaukset = {
        {"one week", {"10.3.2026", "13.3.2026"}, {" ... 15.3.2026|20,00|0,00|20,00|20,00"}},
        {"a Sunday alone", {"15.3.2026"}, {" ... 15.3.2026|10,00|0,00|10,00|10,00"}},
        {"the last on a Wednesday, a missing date in the first",
         {"", "12.3.2026", "25.3.2026"},
         {" ... 15.3.2026|20,00|0,00|20,00|20,00", "16.3.2026 ... 22.3.2026|0,00|0,00|0,00|20,00",
          "23.3.2026 ... 25.3.2026|10,00|0,00|10,00|30,00"}},
        {"no dates at all", {"", "x"}, {"|20,00|0,00|20,00|20,00"}},
    };
    for (const Tapaus &t : tapaukset) {
        QList<Asiakirja> a;
        for (const QString &p : t.erapaivat)
            a.append({VareZevYht2::pvmTekstista(p), true, QStringLiteral("X"), VareZevYht2::Raha::senteista(1000)});
        // The week sums expect their input by date, and here the list is built by hand instead of
        // being read by lueAvoimet. An invalid QDate compares as less than any valid one, so
        // missing dates land first.
        std::stable_sort(a.begin(), a.end(), [](const Asiakirja &x, const Asiakirja &y) { return x.pvm < y.pvm; });
        EXPECT_EQ(tekstina(viikkosummat(a)), t.odotus) << t.nimi;
    }
    EXPECT_TRUE(viikkosummat({}).isEmpty());
}

TEST_F(FinancingForecast, NothingOpenShowsNothingAndAnUnreadableFileIsNamed)
{
    // Later checks look at the whole list of shown messages, so leftovers have to go first.
    hook::clearShown();
    TulostaRahoitusennuste(company + QStringLiteral("ei.qas"), QString(), Nakyma::Paivittain, Kohde::Ruudulle);
    // Here the sales file exists but is empty and the purchase file has not been made, as no osto
    // call came before. That counts as nothing open, not as an error.
    TulostaRahoitusennuste(laskutus, ostot, Nakyma::Paivittain, Kohde::Ruudulle);
    EXPECT_TRUE(hook::shown().empty());
    EXPECT_FALSE(frmRuudulle::nykyinen());
    // The work file is written even when there is nothing to show.
    EXPECT_TRUE(QFile::exists(tyotiedosto()));

    // Now the purchase file exists but is plain text. Unlike a missing file, this must be told to
    // the user with its path.
    platform::text::writeLines(ostot, {QStringLiteral("ei tietokanta")});
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    TulostaRahoitusennuste(laskutus, ostot, Nakyma::Paivittain, Kohde::Ruudulle);
    ASSERT_EQ(hook::shown().size(), 1u);
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Tiedostoa %1 ei voi lukea ostoreskontra-aineistona.").arg(ostot));
    EXPECT_FALSE(frmRuudulle::nykyinen());
}

TEST_F(FinancingForecast, EachViewPrintsItsCaptionsAndAmounts)
{
    VareZevYht2::resetPrintGlobals();
    printer::clearAddedPrinters();
    // The list is shared with every backend the factory makes, so jobs from all three views
    // collect in it and the newest is at the back.
    auto tyot = std::make_shared<printer::RecordingBackend::Jobs>();
    printer::addPrinter(QStringLiteral("Testitulostin"), [tyot] {
        return std::make_unique<printer::RecordingBackend>(QStringLiteral("Testitulostin"), tyot);
    });
    printer::setDefaultPrinterName(QStringLiteral("Testitulostin"));
    printer::selectDefaultPrinter();
    VareZevYht2::se_IniKirjoita(root + QStringLiteral("/kysytulo.oma"), {}, QStringLiteral("chkKysyTulostin"),
                                QStringLiteral("0"));
    myynti("1", "10.3.2026", "Aalto Oy", 40);
    osto("1", "10.3.2026", "Tukku Oy", 100);
    const struct {
        Nakyma nakyma;
        QStringList tekstit;
    } tapaukset[] = {
        {Nakyma::Laskuittain,
         {"Pvm", "Myynti/Osto", "Asiakas/Myyjä", "Avoinna", "Ennuste", "Aalto Oy", "Tukku Oy", "osto", "-60,00"}},
        {Nakyma::Paivittain, {"Pvm", "Myynti", "Ostot", "Erotus", "Ennuste", "40,00", "100,00", "-60,00"}},
        {Nakyma::Viikottain, {"Viikko", "Myynti", "Ostot", "Erotus", " ... 15.3.2026", "-60,00"}},
    };
    for (const auto &t : tapaukset) {
        const size_t ennen = tyot->size();
        TulostaRahoitusennuste(laskutus, ostot, t.nakyma, Kohde::Paperille);
        ASSERT_EQ(tyot->size(), ennen + 1);
        QStringList painettu;
        QHash<QString, double> vasen;  // the first left edge of each text, in twips
        for (const printer::Page &s : tyot->back().pages)
            for (const printer::DrawOp &op : s.ops)
                if (op.kind == printer::DrawOp::Kind::Text) {
                    painettu << op.text;
                    // Only the first position of a text is kept, so a repeat further down cannot
                    // replace the place of a column heading.
                    if (!vasen.contains(op.text))
                        vasen.insert(op.text, op.at.x());
                }
        if (t.nakyma == Nakyma::Laskuittain) {
            // The text columns "2;2;6": two columns of 2 cm (and their gap) before the names.
            const double sarake = vasen.value(QStringLiteral("Myynti/Osto")) - vasen.value(QStringLiteral("Pvm"));
            // A centimetre is about 567 twips, so 2 cm is 1134. The tolerance of 0.15 cm, about 85
            // twips, leaves room for the gap between columns; the names must then start at exactly
            // twice the measured step, within one twip.
            EXPECT_NEAR(sarake, 2 * 567.0, 0.15 * 567);
            EXPECT_NEAR(vasen.value(QStringLiteral("Asiakas/Myyjä")) - vasen.value(QStringLiteral("Pvm")), 2 * sarake, 1);
        }
        EXPECT_TRUE(painettu.contains(QStringLiteral("Rahoitusennuste"))) << painettu.join(u'|').toStdString();
        for (const QString &s : t.tekstit)
            EXPECT_TRUE(painettu.contains(s)) << s.toStdString() << ": " << painettu.join(u'|').toStdString();
    }
    // The printer list and the print globals outlast the test, so the usual recording printer is
    // put back for those that follow.
    printer::clearAddedPrinters();
    printer::installRecordingPrinter();
    VareZevYht2::resetPrintGlobals();
}

TEST_F(FinancingForecast, TheWindowKeepsItsSettingsAndShowsTheScreenView)
{
    myynti("1", "10.3.2026", "Aalto Oy", 40);
    osto("1", "10.3.2026", "Tukku Oy", 100);
    // The window takes its sales file from this global, so it must be set before the first window
    // is built. The purchase box starts empty.
    QmvAloitus::gLaskutustietokanta = laskutus;
    {
        frmRahoitusennuste w;
        EXPECT_EQ(w.windowTitle(), "Rahoitusennuste");
        EXPECT_EQ(w.txtDbQas->text(), laskutus);
        EXPECT_EQ(w.txtDbQcr->text(), QString());
        w.txtDbQcr->setText(ostot);
        w.optPaivittain->setChecked(true);
        w.optRuudulle->setChecked(true);
        // Cancelling must not save the changed choices, which shows in the settings file not being
        // created.
        w.cmdPeruuta->click();
        EXPECT_FALSE(QFile::exists(frmRahoitusennuste::asetustiedosto()));
    }
    // The handler has to be queued before nayta, since it is what operates and closes the modal
    // window while that call is running.
    hook::queueModal<frmRahoitusennuste>([&](frmRahoitusennuste &w) {
        w.txtDbQcr->setText(ostot);
        w.optPaivittain->setChecked(true);
        w.optRuudulle->setChecked(true);
        w.cmdTulosta->click();
        EXPECT_FALSE(w.isVisible());
    });
    frmRahoitusennuste::nayta(nullptr);
    frmRuudulle *ruutu = frmRuudulle::nykyinen();
    ASSERT_TRUE(ruutu);
    EXPECT_EQ(ruutu->windowTitle(), "Rahoitusennuste");
    // Both documents fall due on 10.3.2026, so the daily view has a single row.
    EXPECT_EQ(ruutu->grdRuudulle->RowCount(), 1);
    // A new window must come up with the values chosen before printing, so the print button,
    // unlike cancel, stores them.
    frmRahoitusennuste uudelleen;
    EXPECT_EQ(uudelleen.txtDbQcr->text(), ostot);
    EXPECT_TRUE(uudelleen.optPaivittain->isChecked());
    EXPECT_TRUE(uudelleen.optRuudulle->isChecked());
}

}  // namespace
