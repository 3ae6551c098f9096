// The print runs over all customers: the open invoices by customer, and the reminder run with its
// printer question, its pause and the customers it cannot remind.
#include "reminder_fixture.h"

#include "ledger/ledger_print_runs.h"
#include "report_engine/frmTulostin.h"
#include "report_engine/print_globals.h"

#include <QComboBox>
#include <QPushButton>

using namespace platform::forms;
using namespace platform::forms::testhook;

namespace {

// Adds the invoicing database to the reminder fixture, for runs that are started without opening
// the ledger window.
class LedgerPrintRuns : public ReminderFixture {
protected:
    void SetUp() override
    {
        ReminderFixture::SetUp();
        // Both settings must point at the same file, and the path is taken after the base
        // fixture's SetUp.
        QmvAloitus::gLaskutustietokanta = database;
    }
};

// From 16.3. to 15.4.2026 is 30 days; 10 % a year on 1000 for 30 days of 365 is 8,22. Customer 100
// has 1000 and 300 open, which gives 1300,00.
TEST_F(LedgerPrintRuns, OpenInvoicesByCustomerShowInterestAndAmountDue)
{
    lisaa("1", "501", "16.3.2026", 1000.0);                   // 30 days: 8,22 and 1008,22
    lisaa("2", "502", "1.5.2026", 300.0);                     // not due: 0 days, 0,00 due
    lisaa("3", "503", "16.3.2026", 50.0, "", "1", "200", "Beta Oy");
    lisaa("4", "504", "16.3.2026", 60.0, "", "1", "200", "Beta Oy Ab");  // the same number, another name
    lisaa("5", "505", "16.3.2026", 70.0, "", "3", "300", "Maksettu Oy");
    RsNayta::AvoimetAsiakkaittain();
    ASSERT_EQ(jobs->size(), 1u);
    const QStringList t = kaikki();
    for (const char *odotettu : {"Avoimet laskut asiakkaittain", "100  Asiakas Oy", "200  Beta Oy", "200  Beta Oy Ab",
                                 "8,22", "1008,22", "1300,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(odotettu))) << odotettu << " in " << t.join(u'|').toStdString();
    // State "3" is a paid invoice, which stays out although the row has an open amount.
    EXPECT_FALSE(t.join(u'|').contains(QStringLiteral("Maksettu Oy")));
    EXPECT_TRUE(viestit().isEmpty());
}

// Invoices 501 and 503 are overdue and get a reminder each; 502 has no usable due date and 504 is
// due today.
TEST_F(LedgerPrintRuns, ReminderRunAsksThePrinterOnceAndGoesOnPastAHetiCustomer)
{
    VareZevYht2::se_IniKirjoita(root + QStringLiteral("/kysytulo.oma"), {}, QStringLiteral("chkKysyTulostin"),
                                QStringLiteral("1"));
    lisaa("1", "501", "16.3.2026", 100.0, "", "1", "100", "Aalto Oy");
    lisaa("2", "502", "heti", 100.0, "", "1", "200", "Heti Oy");  // chosen by its invoice date
    lisaa("3", "503", "16.3.2026", 100.0, "", "1", "300", "Kolmas Oy");
    lisaa("4", "504", "15.4.2026", 100.0, "", "1", "400", "Ajallaan Oy");  // due today: no reminder
    // The answers are used in the order the run asks: yes to starting, the printer dialog, then OK
    // to the message.
    queueMsgBoxAnswer(vbYes);
    testhook::queueModal<frmTulostin>([](frmTulostin &d) {
        d.lst->setCurrentIndex(d.tulostimenRivi(QStringLiteral("Testitulostin")));
        d.cmdOK->click();
    });
    queueMsgBoxAnswer(vbOK);  // the "heti" customer's message
    RsNayta::KarhuaEraantyneet();
    // One printer dialog was queued for two printed letters, so the choice made for the first one
    // holds for the second.
    EXPECT_EQ(jobs->size(), 2u);
    EXPECT_EQ(kentta("1", "Monesko karhu"), QStringLiteral("1"));
    EXPECT_EQ(kentta("2", "Monesko karhu"), QString());
    EXPECT_EQ(kentta("3", "Monesko karhu"), QStringLiteral("1"));
    EXPECT_EQ(kentta("4", "Monesko karhu"), QString());
    EXPECT_TRUE(viestit().at(2).startsWith(QStringLiteral("Laskussa 502 eräpäivä")));
    EXPECT_FALSE(VareZevYht2::gEraAjoJatkuu);
    // An answer left over would mean that an expected question was not asked.
    EXPECT_EQ(testhook::pendingAnswers(), 0);
}

TEST_F(LedgerPrintRuns, ReminderRunPausesAfter500)
{
    QList<QVariantList> rivit;
    // One row more than the pause allows: ids 1000 to 1500, each a customer of its own, so the
    // last is left for after the pause.
    for (int i = 0; i < RsNayta::kKarhutauko + 1; ++i) {
        const QString n = QString::number(1000 + i);
        rivit << QVariantList{n, n, n, QStringLiteral("Asiakas %1").arg(n), n};
    }
    {
        auto db = platform::dao::Database::open(database);
        db.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Asiakasnumero, "
                                      "[Asiakkaan nimi], Laskunnumero, Tila, [Laskun pvm], Eräpäivä, [Avoinna mk]) "
                                      "VALUES (?, ?, ?, ?, ?, '1', '1.3.2026', '16.3.2026', 10)"),
                       rivit);
    }
    queueMsgBoxAnswer(vbYes);
    // The first answer starts the run and this one, given at the pause, ends it.
    queueMsgBoxAnswer(vbCancel);
    RsNayta::KarhuaEraantyneet();
    EXPECT_EQ(jobs->size(), size_t(RsNayta::kKarhutauko));
    ASSERT_GE(testhook::shown().size(), 2);
    EXPECT_EQ(testhook::shown().last().title, QStringLiteral("TAUKO 500 VÄLEIN, tulostettu 500"));
    // The customer after the pause keeps an empty reminder count.
    EXPECT_EQ(kentta("1500", "Monesko karhu"), QString());
}

}  // namespace

namespace {

// Nothing may be printed or marked as reminded, and the second customer must not bring up the
// printer question again.
TEST_F(LedgerPrintRuns, CancellingThePrinterQuestionEndsTheRun)
{
    VareZevYht2::se_IniKirjoita(root + QStringLiteral("/kysytulo.oma"), {}, QStringLiteral("chkKysyTulostin"),
                                QStringLiteral("1"));
    lisaa("1", "501", "16.3.2026", 100.0, "", "1", "100", "Aalto Oy");
    lisaa("2", "502", "16.3.2026", 100.0, "", "1", "200", "Beta Oy");
    queueMsgBoxAnswer(vbYes);
    testhook::queueModal<frmTulostin>([](frmTulostin &d) { d.cmdPeruuta->click(); });
    RsNayta::KarhuaEraantyneet();
    EXPECT_TRUE(jobs->empty());
    EXPECT_EQ(kentta("1", "Monesko karhu"), QString());
    EXPECT_EQ(testhook::pendingAnswers(), 0);
}

}  // namespace
