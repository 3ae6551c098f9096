// The VAT breakdown list on the recording printer.
#include "reports/reports_fixture.h"

#include "foundation/session_globals.h"
#include "documents/saving/save_database.h"
#include "journals/vat_journal.h"
#include "journals/invoice_lists.h"
#include "journals/vat_list.h"
#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cmath>
#include <gtest/gtest.h>

using platform::dao::Database;
using namespace platform::forms;

// Prints the VAT breakdown list and the VAT journal from a small invoice database and checks the
// texts that reach the recording printer or the clipboard. SetUp creates laskut.mdb, points the
// global gLaskutustietokanta at it and opens the same file as lasku, so the rows a test inserts
// are the ones the printing code finds. A test adds invoices with dokumentti, runs a list and
// collects the printed texts with tekstit. Since tekstit expects a single job, a test that prints
// twice on paper clears jobs in between.
class VatList : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        neverAsk();
        polku = company + QStringLiteral("laskut.mdb");
        // The file must exist with its tables before it is opened below. A failure here leaves
        // SetUp at once, so the global path is not pointed at a database that was never made.
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(polku));
        QmvAloitus::gLaskutustietokanta = polku;
        lasku = Database::open(polku);
    }
    void TearDown() override
    {
        lasku.Close();
        ReportsFixture::TearDown();
    }

    // Adds one invoice header, and one product row for each pair of VAT rate and gross amount. The
    // total is not worked out from the rows, so the caller passes their sum, such as 181 for 124 +
    // 57; the open-item list scales by that total.
    void dokumentti(const QString &id, const QString &no, const QString &nimi, double loppusumma,
                    const QList<std::pair<double, double>> &kannatJaBrutot)
    {
        lasku.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Päivämäärä], "
                                     "Asiakasnumero, Laskutusnimi, Loppusumma) VALUES (?, ?, '1.3.2025', '5', ?, ?)"),
                      {id, no, nimi, loppusumma});
        for (const auto &[kanta, brutto] : kannatJaBrutot) {
            // The net is taken out of the gross and rounded to cents: 124 / 1.24 = 100, while 76 /
            // 1.14 = 66.666 becomes 66.67. VAT is stored as the difference, here 9.33, so net and
            // VAT still add up to the gross.
            const double netto = std::round(brutto / (1 + kanta / 100) * 100) / 100;
            lasku.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, [Päivämäärä], "
                                         "Asiakasnumero, [netto mk], [alv %], [alv mk], [brutto mk]) "
                                         "VALUES (?, ?, '1.3.2025', '5', ?, ?, ?, ?)"),
                          {id, no, netto, kanta, brutto - netto, brutto});
        }
    }

    // Flattens the pages of the latest job into one list with an entry per drawn text. contains()
    // and count() on it match whole entries, not parts of them, so "24 %" and "24%" are different
    // texts.
    QStringList tekstit()
    {
        EXPECT_EQ(jobs->size(), 1u);
        QStringList t;
        for (const printer::Page &p : jobs->back().pages)
            t << texts(p);
        return t;
    }

    QString polku;
    Database lasku;
};

TEST_F(VatList, SeveralRatesGetSubtotalsAndTheTotalsBlock)
{
    dokumentti(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("Oy Asiakas Ab"), 181,
               {{24, 124}, {14, 57}});
    dokumentti(QStringLiteral("B"), QStringLiteral("11"), QStringLiteral("Toinen"), 62, {{24, 62}});
    // Both invoices are dated 1.3.2025, the first day of the period, so the start date has to be
    // inclusive for them to be listed.
    ALV::alv_ErittelyLista(QStringLiteral("ALV-erittely"), QDate(2025, 3, 1), QDate(2025, 3, 31));
    const QStringList t = tekstit();
    EXPECT_TRUE(t.contains(QStringLiteral("Oy Asiakas Ab")));
    EXPECT_TRUE(t.contains(QStringLiteral("24 %")));
    EXPECT_TRUE(t.contains(QStringLiteral("124,00")));
    EXPECT_EQ(t.count(QStringLiteral("Yhteensä")), 3);  // two subtotals and the totals line
    // Invoice A prints two rate rows, yet the customer's name may stand on one of them only.
    EXPECT_EQ(t.count(QStringLiteral("Oy Asiakas Ab")), 1);

    const printer::Page &sivu = jobs->back().pages.back();
    ASSERT_TRUE(find(sivu, QStringLiteral("Yhteissummat")));
    EXPECT_NEAR(find(sivu, QStringLiteral("Yhteissummat"))->scaledAt.x(), 5, 1e-6);
    const char *otsikot[] = {"alv-kanta", "Perusteet", "Verot", "Verolliset"};
    // Right edges in centimetres: the headings are right-aligned, so their left ends vary with the
    // text and cannot be compared directly.
    const double reunat[] = {8, 11, 14, 17};
    for (int i = 0; i < 4; ++i) {
        const printer::DrawOp *op = find(sivu, QString::fromUtf8(otsikot[i]));
        ASSERT_TRUE(op) << otsikot[i];
        printer::Printer &p = printer::current();
        // The width must be measured in the unit of scaledAt and in the font the heading was drawn
        // with. Left end plus width then gives the right edge, checked to 0.01 cm.
        p.setScaleMode(printer::ScaleMode::Centimeters);
        p.setFontName(op->font.name);
        p.setFontSize(op->font.size);
        EXPECT_NEAR(op->scaledAt.x() + p.textWidth(op->text), reunat[i], 0.01) << otsikot[i];
    }
    // Written without a space, this is the rate label of the totals block, as opposed to the "24
    // %" checked above. Its gross is 124 + 62 = 186, and with the 57 of the 14 % rate the grand
    // total is 243.
    EXPECT_TRUE(t.contains(QStringLiteral("24%")));
    EXPECT_TRUE(t.contains(QStringLiteral("186,00")));  // gross of 24 % over both invoices
    EXPECT_TRUE(t.contains(QStringLiteral("243,00")));
}

TEST_F(VatList, OneRateHasNoSubtotalsAndAnEmptySelectionPrintsNothing)
{
    dokumentti(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("Yksi"), 124, {{24, 124}});
    dokumentti(QStringLiteral("B"), QStringLiteral("11"), QStringLiteral("Kaksi"), 62, {{24, 62}});
    // Two invoices but a single rate: the subtotals depend on the rates in the list, not on the
    // number of invoices.
    ALV::alv_ErittelyLista(QStringLiteral("ALV-erittely"), QDate(2025, 3, 1), QDate(2025, 3, 31));
    EXPECT_EQ(tekstit().count(QStringLiteral("Yhteensä")), 1);  // only the totals line
    // Emptied so that the checks below can tell that the empty selections start no print job.
    jobs->clear();

    // The answer has to be queued before the call, because the message box is shown while the list
    // function is still running.
    testhook::queueMsgBoxAnswer(vbOK);
    ALV::alv_ErittelyLista(QStringLiteral("ALV-erittely"), QDate(2024, 1, 1), QDate(2024, 1, 31));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Ei tulostettavaa"));
    EXPECT_TRUE(jobs->empty());

    // The print menu's period list with its start after its end takes nothing.
    testhook::clearShown();
    // With the earlier messages cleared, the count of one below belongs to this call alone.
    testhook::queueMsgBoxAnswer(vbOK);
    LsTulosta::Listavalinta kaanteinen;
    kaanteinen.alku = QDate(2025, 3, 31);
    kaanteinen.loppu = QDate(2025, 3, 1);
    kaanteinen.kuitit = LsTulosta::Listavalinta::Kuitit::EiKuitteja;
    LsTulosta::TulostaALVerittelyListaGeneerinen(QStringLiteral("ALV-erittely"), kaanteinen);
    ASSERT_EQ(testhook::shown().size(), 1);
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Ei tulostettavaa"));
    EXPECT_TRUE(jobs->empty());
}

TEST_F(VatList, OpenAtBasisListsOnlyListedInvoicesScaledToWhatIsOpen)
{
    // The rows add up to the header total of 181. With 90.5 open the factor is 0.5, which the
    // amounts below rely on.
    dokumentti(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("Osittain maksettu"), 181,
               {{24, 124}, {14, 57}});
    dokumentti(QStringLiteral("B"), QStringLiteral("11"), QStringLiteral("Maksettu"), 62, {{24, 62}});
    dokumentti(QStringLiteral("C"), QStringLiteral("12"), QStringLiteral("Myohempi"), 62, {{24, 62}});
    ALV::AvoimetPerPvm avoimet;
    // A is dated on this very day and is listed, so the limit is inclusive. All three headers in
    // the database carry 1.3.2025; C drops out because of the date given with it in avoimet.
    avoimet.pvm = QDate(2025, 3, 1);
    // A is half open; C is listed but dated after the date; B is not listed.
    avoimet.laskut = {{QStringLiteral("A"), QDate(2025, 3, 1), 90.5}, {QStringLiteral("C"), QDate(2025, 3, 2), 62}};
    // The period dates are left null, as the selection comes from avoimet instead.
    ALV::alv_ErittelyLista(QStringLiteral("Avoimien laskujen ALV-erittely"), QDate(), QDate(), std::nullopt, avoimet);
    const QStringList t = tekstit();
    EXPECT_TRUE(t.contains(QStringLiteral("Avoimien laskujen ALV-erittely")));
    EXPECT_TRUE(t.contains(QStringLiteral("Osittain maksettu")));
    // Matching whole texts keeps "Osittain maksettu" from counting as this name. B's absence also
    // matters for the "62,00" check, since B's own gross is 62.
    EXPECT_FALSE(t.contains(QStringLiteral("Maksettu")));
    EXPECT_FALSE(t.contains(QStringLiteral("Myohempi")));
    EXPECT_TRUE(t.contains(QStringLiteral("62,00")));  // 124 scaled by 90.5 / 181
    EXPECT_TRUE(t.contains(QStringLiteral("28,50")));  // 57 scaled
    EXPECT_TRUE(t.contains(QStringLiteral("90,50")));  // the invoice's subtotal and the grand total
    EXPECT_EQ(t.count(QStringLiteral("Yhteensä")), 2);
}

TEST_F(VatList, CashBasisListsEachPaymentWithItsDate)
{
    dokumentti(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("Maksaja"), 124, {{24, 124}});
    // Two part payments of the same invoice, half and a quarter of 124. They stay separate rows
    // with their own dates, and the total is the 93 paid, not the 124 invoiced.
    for (const auto &[mk, pvm] : {std::pair{62.0, "5.3.2025"}, std::pair{31.0, "10.3.2025"}})
        lasku.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, [Viimeisin suoritus mk], "
                                     "[Viimeisin suorituspäivä]) VALUES ('A', ?, ?)"),
                      {mk, QString::fromUtf8(pvm)});
    ALV::alv_ErittelyLista(QStringLiteral("ALV-erittely suorituksista"), QDate(), QDate(), std::nullopt, std::nullopt,
                           ALV::Kassaperuste{QDate(2025, 3, 1), QDate(2025, 3, 31), QString(), QString()});
    const QStringList t = tekstit();
    EXPECT_TRUE(t.contains(QStringLiteral("SuorPvm")));
    EXPECT_TRUE(t.contains(QStringLiteral("5.3.2025")));
    EXPECT_TRUE(t.contains(QStringLiteral("10.3.2025")));
    EXPECT_TRUE(t.contains(QStringLiteral("62,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("31,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("93,00")));  // the 24 % total of both payments
    EXPECT_EQ(t.count(QStringLiteral("Yhteensä")), 1);
}

TEST_F(VatList, JournalPerEventAndPerAccountOnPaperAndClipboard)
{
    dokumentti(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("Maksaja"), 200, {{24, 124}, {14, 76}});
    // One statement gives each row a name and an account that reveal its rate: Rivi24 on 3024 and
    // Rivi14 on 3014.
    lasku.Execute(QStringLiteral("UPDATE Tuoterivit SET Nimike = 'Rivi' & [alv %], [kp-tili] = '30' & [alv %]"));
    // Half of the 200 is paid to bank account 1910, so the rows should be posted at 124 / 2 = 62
    // and 76 / 2 = 38.
    lasku.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Pankkitili, [Suoritusta mk]) "
                                 "VALUES ('A', '1910', 100)"));
    Database ikkunat = Database::create(company + QStringLiteral("ikkuna.mdb"));
    ikkunat.Execute(QStringLiteral("CREATE TABLE Lista (zLaskuntunniste TEXT(50), [zLaskutettu mk] DOUBLE, "
                                   "[zSuoritusta mk] DOUBLE, [zAvoinna mk] DOUBLE)"));
    ikkunat.Execute(QStringLiteral("INSERT INTO Lista VALUES ('A', 200, 100, 100)"));
    // The same recordset serves all four journal calls below, so a call must not depend on where
    // the one before left the current row.
    ALV::AlvPaivakirjanIkkuna ikkuna{QStringLiteral("Suoritukset 1.3.2025 - 31.3.2025"),
                                     ikkunat.OpenRecordset(QStringLiteral("Lista")),
                                     ALV::AlvPaivakirjanIkkuna::Laji::Suoritukset};

    ALV::alv_Paivakirja(ikkuna, QStringLiteral("tapahtumittain"), QStringLiteral("paperi"));
    QStringList t = tekstit();
    EXPECT_TRUE(t.contains(QStringLiteral("ALV-päiväkirja / Suoritukset 1.3.2025 - 31.3.2025")));
    EXPECT_TRUE(t.contains(QStringLiteral("Rivi24")));
    EXPECT_TRUE(t.contains(QStringLiteral("62,00")));  // half of 124 paid
    EXPECT_TRUE(t.contains(QStringLiteral("38,00")));
    jobs->clear();

    // The totals per account add the two halves back together on the bank account: 62 + 38 = 100.
    ALV::alv_Paivakirja(ikkuna, QStringLiteral("yhteissummina"), QStringLiteral("paperi"));
    t = tekstit();
    EXPECT_TRUE(t.contains(QStringLiteral("ALV-päiväkirja yhteissummin / Suoritukset 1.3.2025 - 31.3.2025")));
    EXPECT_TRUE(t.contains(QStringLiteral("****")));
    EXPECT_TRUE(t.contains(QStringLiteral("100,00")));  // the bank's debit total

    ALV::alv_Paivakirja(ikkuna, QStringLiteral("tapahtumittain"), QStringLiteral("leike"));
    const QString leike = QGuiApplication::clipboard()->text();
    // Tab-separated fields: the row's name, an empty field, the debit account, the credit account
    // and the amount. Only a fragment is matched, so what follows the amount is not checked.
    EXPECT_TRUE(leike.contains(QStringLiteral("Rivi24\t\t1910\t3024\t62")));
    EXPECT_TRUE(leike.contains(QStringLiteral("Rivi14\t\t1910\t3014\t38")));

    // A payment taken back: the bank on the credit side.
    lasku.Execute(QStringLiteral("UPDATE Reskontra SET [Suoritusta mk] = -100"));
    // Lista still holds +100, so the reversal is taken from Reskontra. The accounts change places
    // and the amount stays positive.
    ALV::alv_Paivakirja(ikkuna, QStringLiteral("tapahtumittain"), QStringLiteral("leike"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("Rivi24\t\t3024\t1910\t62")));
}
