// Buyers of a period into the subset and the purchase counters recomputed: dates checked and
// compared as dates, credit notes netted in cents, and a header whose date is no date changing
// nothing. The statistics-method dialog opens on "with VAT" when its file is missing.
#include "registers/registers_fixture.h"

#include "foundation/session_globals.h"
#include "foundation/settings_files.h"
#include "registers/customer_statistics_dialogs.h"
#include "registers/frmRivitila.h"
#include "registers/register_engine.h"
#include "registers/subset_fill.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>

using namespace platform::forms;
using platform::dao::Database;

namespace {

// Runs the period dialogs against a small register and a separate database of invoice headers.
// laskut adds headers and jakso fills in and accepts a dialog; the outcome is then read from the
// subset through rajatut, or from the purchase counters in the register through ostot and
// kappaleet. The counters start from known non-zero values, so a reset, a recount and an untouched
// table can be told apart.
class CustomerStatistics : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        // Two rows share number 2 on purpose, to show which of them a recount credits.
        polku = register_("asiakas", QStringLiteral("asiakas.wak"), {"Numero", "Nimi", "Ostanut kpl", "Ostanut mk"},
                          {{"1", "Aalto", 3.0, 100.0}, {"2", "Berg", 1.0, 50.0}, {"3", "Cedar", 2.0, 70.0},
                           {"2", "Berg kaksi", 0.0, 0.0}});
        KoTiedosto::OtaKortistoKayttoon(false);
        QmvAloitus::gLaskutustietokanta = company + QStringLiteral("lasku2025.mdb");
        auto db = Database::create(QmvAloitus::gLaskutustietokanta);
        // The date is a text column, as the tests also need a header whose date is no date. laskut
        // inserts by position, so its rows follow this order: customer, date, total.
        db.Execute(QStringLiteral("CREATE TABLE Laskuotsikot (Asiakasnumero TEXT (255), [Päivämäärä] TEXT (255), "
                                  "Loppusumma DOUBLE)"));
    }

    void laskut(const QList<QVariantList> &rivit)
    {
        auto db = Database::open(QmvAloitus::gLaskutustietokanta);
        for (const QVariantList &r : rivit)
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot VALUES (?, ?, ?)"), r);
    }

    template <class D>
    void jakso(const QString &alku, const QString &loppu, std::function<void()> vastaukset = {}, bool raportti = false)
    {
        // The handler runs inside nayta(), so it copies what it needs. The message box answers are
        // queued there, just before the click that uses them.
        testhook::queueModal<D>([=, this](D &d) {
            d.txtAlku->setText(alku);
            d.txtLoppu->setText(loppu);
            if (vastaukset)
                vastaukset();
            if (raportti)
                expectReport();
            d.cmdOK->click();
            // A run that fails leaves the dialog open; cancelling it then lets nayta() return.
            if (d.isVisible())
                d.cmdPeruuta->click();
        });
        D::nayta();
    }

    static QStringList rajatut()
    {
        QStringList nimet;
        for (auto rs = KoAstuote::rajatutRivit(); !rs.Eof(); rs.MoveNext())
            nimet << rs.Fields["Nimi"].Value().toString();
        return nimet;
    }

    QStringList ostot() const { return taulunArvot(polku, QStringLiteral("Asiakkaat"), QStringLiteral("Ostanut mk")); }
    QStringList kappaleet() const { return taulunArvot(polku, QStringLiteral("Asiakkaat"), QStringLiteral("Ostanut kpl")); }

    QString polku;
};

TEST_F(CustomerStatistics, BuyersOfThePeriodReplaceTheSubsetOncePerCustomer)
{
    // Customer 2's last invoice is on the end day, which counts, and customer 3's is a day late.
    // Compared as text "5.1.2025" would come after "31.1.2025"; compared as dates it falls inside
    // the period.
    laskut({{"2", "5.1.2025", 10.0}, {"2", "20.1.2025", 20.0}, {"2", "31.1.2025", 30.0}, {"3", "1.2.2025", 5.0},
            {"9", "10.1.2025", 1.0}, {"1", "31.12.2024", 1.0}});
    // The subset first holds another customer, so the check shows it is replaced and not added to.
    KoRajaus::RajausSQL(QStringLiteral("Numero = '1'"), false);
    jakso<frmAkOstaneet>(QStringLiteral("1.1.2025"), QStringLiteral("31.1.2025"));
    EXPECT_EQ(rajatut(), QStringList({"Berg"}));  // three invoices, one row; number 9 is not in the register
    // The accepted dates are kept in a settings file of the dialog.
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(company + QStringLiteral("akostane.oma"), {}, QStringLiteral("txtAlku")), "1.1.2025");

    // A period without buyers empties the subset instead of leaving the earlier one.
    jakso<frmAkOstaneet>(QStringLiteral("1.3.2025"), QStringLiteral("31.3.2025"));
    EXPECT_TRUE(rajatut().isEmpty());
    jakso<frmAkOstaneet>(QStringLiteral("31.1.2025"), QStringLiteral("1.1.2025"));
    EXPECT_TRUE(rajatut().isEmpty());
}

TEST_F(CustomerStatistics, TheRecountSumsThePeriodAndZeroesTheRest)
{
    // Customer 1 nets to 0. Customer 2 gets 124 + 0.2 + 0.1 - 24 = 100.3, a sum that plain doubles
    // could miss by a tiny fraction. Customer 3's invoice is outside the period, so the old 70
    // becomes 0.
    laskut({{"1", "5.1.2025", 100.10}, {"1", "6.1.2025", -100.10}, {"2", "5.1.2025", 124.0}, {"2", "7.1.2025", 0.2},
            {"2", "8.1.2025", 0.1}, {"2", "9.1.2025", -24.0}, {"3", "5.6.2025", 9.0}});
    jakso<frmAkTilastoi>(QStringLiteral("1.1.2025"), QStringLiteral("31.1.2025"), [] { testhook::queueMsgBoxAnswer(vbYes); });
    // The dialog itself is the first entry of the list, so the question is at index 1.
    EXPECT_EQ(testhook::shown().at(1).title, "LASKETAAN KUMU TILASTO");
    EXPECT_EQ(ostot(), QStringList({"0", "100.3", "0", "0"}));  // cancelled out to 0; only the first "2"
    // The piece counters become 0 for everyone, also for the customer with purchases in the
    // period.
    EXPECT_EQ(kappaleet(), QStringList({"0", "0", "0", "0"}));

    // Start after end: every counter 0. No: nothing changes.
    laskut({{"3", "5.1.2025", 9.0}});
    jakso<frmAkTilastoi>(QStringLiteral("1.1.2025"), QStringLiteral("31.1.2025"), [] { testhook::queueMsgBoxAnswer(vbNo); });
    EXPECT_EQ(ostot(), QStringList({"0", "100.3", "0", "0"}));
    jakso<frmAkTilastoi>(QStringLiteral("31.1.2025"), QStringLiteral("1.1.2025"), [] { testhook::queueMsgBoxAnswer(vbYes); });
    EXPECT_EQ(ostot(), QStringList({"0", "0", "0", "0"}));
}

TEST_F(CustomerStatistics, BadDatesAreRefusedAndAHeaderWithoutADateChangesNothing)
{
    laskut({{"2", "5.1.2025", 10.0}});
    KoRajaus::RajausSQL(QStringLiteral("Numero = '1'"), false);
    // Stays in one dialog through two refusals, so it is written out here instead of using jakso,
    // which clicks OK once.
    testhook::queueModal<frmAkOstaneet>([](frmAkOstaneet &d) {
        d.show();
        d.txtAlku->setText(QStringLiteral("32.1.2025"));
        d.txtLoppu->setText(QStringLiteral("1.2.2025"));
        testhook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        EXPECT_TRUE(testhook::lastShown().text.startsWith(QStringLiteral("Syötä alkupäivä esim. muodossa ")));
        // The focus goes back to the box with the bad date.
        EXPECT_EQ(d.focusWidget(), d.txtAlku);
        d.txtAlku->setText(QStringLiteral("1.1.2025"));
        d.txtLoppu->setText(QStringLiteral("x"));
        testhook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        EXPECT_TRUE(testhook::lastShown().text.startsWith(QStringLiteral("Syötä loppupäivä esim. muodossa ")));
        d.cmdPeruuta->click();
    });
    frmAkOstaneet::nayta();
    // Berg has an invoice in January, so the untouched Aalto shows that the refused dates started
    // no search.
    EXPECT_EQ(rajatut(), QStringList({"Aalto"}));

    // Added beside Berg's valid invoice: one unreadable date has to stop the whole run, not just
    // skip its own row.
    laskut({{"3", "ei päivää", 10.0}});
    jakso<frmAkOstaneet>(QStringLiteral("1.1.2025"), QStringLiteral("31.1.2025"), {}, true);
    EXPECT_EQ(rajatut(), QStringList({"Aalto"}));
    jakso<frmAkTilastoi>(QStringLiteral("1.1.2025"), QStringLiteral("31.1.2025"), [] { testhook::queueMsgBoxAnswer(vbYes); },
                         true);
    // These are the values given in SetUp, so the failed recount left no half-done zeroing behind.
    EXPECT_EQ(ostot(), QStringList({"100", "50", "70", "0"}));
}

// The file is not written beforehand, so the dialog shows its own default, and accepting it
// creates the file.
TEST_F(CustomerStatistics, TheStatisticsMethodOpensWithVatWhenItsFileIsMissing)
{
    testhook::queueModal<frmTilastointitapa>([](frmTilastointitapa &d) {
        EXPECT_TRUE(d.optBrutto->isChecked());
        EXPECT_FALSE(d.optNetto->isChecked());
        d.optNetto->setChecked(true);
        d.cmdOK->click();
    });
    frmTilastointitapa::nayta();
    const QString tiedosto = company + QStringLiteral("tilatapa.oma");
    // Both option buttons are stored, as the words True and False.
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(tiedosto, {}, QStringLiteral("optNetto")), "True");
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(tiedosto, {}, QStringLiteral("optBrutto")), "False");
}

}  // namespace
