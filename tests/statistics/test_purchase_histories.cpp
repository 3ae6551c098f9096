// The purchase histories: a customer's purchases by product, a customer's recent rows in their
// order with the screen's captions and the page limit, and a product's or a group's sales by
// customer with a deleted customer's rows and the unit price.
#include "statistics_fixture.h"

#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "statistics/frmTilastoAsRivit.h"
#include "statistics/frmTilastoAsTuotteittain.h"
#include "statistics/frmTilastoTuAsiakkaittain.h"
#include "statistics/purchase_histories.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using platform::forms::testhook::queueModal;
namespace testhook = platform::forms::testhook;

// Sets up a small customer register and seven product rows, from which the tests take one
// customer's or one product's history. The calculations are called directly with valinnat() to
// check sums and order, and then through the dialogs to check titles, captions and pages. The rows
// go straight into Tuoterivit.
class PurchaseHistories : public StatisticsFixture {
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        neverAsk();
        auto a = platform::dao::Database::create(company + QStringLiteral("asiakas.wak"));
        a.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(50), Nimi TEXT(80))"));
        // The register knows only customer 100. Customer 555 has rows below but no name here,
        // which makes it the deleted customer.
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('100', 'Bertta')"));
        a.Close();
        // The basic settings name the register file, and the commands find the customer's name
        // through them.
        kirjoitaPerus(QStringLiteral("ASIAKKAAT = asiakas.wak\r\n"));
        tuote({QStringLiteral("K1"), QStringLiteral("kone"), QStringLiteral("Kone"), QStringLiteral("kpl"), 25.0, 24.0});
        // Customer 100: two invoices of 10.3. (9 and 10) and one of 12.3.; customer 555 is no longer in
        // the register.
        rivit({{"9", "10.3.2025", "100", "K1", "kone", 1.0, 10.0, "10"},
               {"9", "10.3.2025", "100", "K1", "kone", 2.0, 20.0, "2"},
               {"10", "10.3.2025", "100", "P", "pientä", 1.0, 5.0, "1"},
               {"5", "12.3.2025", "100", "K1", "KONE", 1.0, 10.0, "1"},
               {"11", "13.3.2025", "555", "K1", "kone", 3.0, 33.0, "1"},
               {"12", "14.3.2025", "555", "K1", "kone", -3.0, -33.0, "1"},
               {"13", "1.4.2025", "100", "K1", "kone", 1.0, 10.0, "1"}});
    }

    // Rows: invoice, date, customer, product, group, quantity, net, order.
    void rivit(const QList<QVariantList> &rivit)
    {
        // Takes eight values a row and stores ten, so that the tests can stay short. It is called
        // again later to add rows to those of SetUp().
        auto l = platform::dao::Database::open(laskutus);
        QList<QVariantList> arvot;
        // The invoice number fills both the identifier and the number, and the gross is the net
        // with 24 % added: 10.00 becomes 12.40.
        for (const QVariantList &r : rivit)
            arvot << QVariantList{r[0], r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[6].toDouble() * 1.24, r[7]};
        l.ExecuteEach(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, "
                                     "Tuotenumero, Tuoteryhmä, Määrä, [netto mk], [brutto mk], Järjestys) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      arvot);
    }

    // Customer 100 in March 2025 with product and group unset; a test fills in the one it needs.
    // Invoice 13 of 1.4. is outside.
    Tilasto::OstohistorianValinnat valinnat() const { return {QDate(2025, 3, 1), QDate(2025, 3, 31), QStringLiteral("100"), {}, {}}; }

    // A template because the dialogs are separate classes that merely have the same two date
    // fields.
    template <class Dialogi>
    static void jakso(Dialogi &d)
    {
        d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
        d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
    }
};

// The expected order tells number order from text order. Invoice 5 leads by its later date though
// its number is the lowest. On 10.3. invoice 10 comes before 9, and within invoice 9 row 2 before
// row 10; as text both pairs would turn round.
TEST_F(PurchaseHistories, RecentRowsNewestDateHighestInvoiceAndRowOrderAsNumbers)
{
    Tilasto::Tyotietokanta tyo;
    Tilasto::kokoaViimeaikaiset(tyo, laskutus, valinnat());
    QStringList jarjestys;
    // Column 2 is the invoice and column 19 the row's order within it, joined as "9/2".
    for (const QVariantList &r : tyo.db().ReadRows(Tilasto::viimeaikaisetKysely()))
        jarjestys << r[2].toString() + u'/' + r[19].toString();
    EXPECT_EQ(jarjestys, (QStringList{"5/1", "10/1", "9/2", "9/10"}));
}

TEST_F(PurchaseHistories, RecentPurchasesOnScreenInEurosAndAtMostOnePageOnPaper)
{
    // Queues the answers and then runs the command, in that order, since the command opens the
    // dialog. An empty page count sets no limit.
    const auto vastaa = [this](QRadioButton *frmTilastoAsRivit::*kohde, const QString &sivuja = QString()) {
        queueModal<frmTilastoAsRivit>([=](frmTilastoAsRivit &d) {
            EXPECT_EQ(d.windowTitle().section(u' ', 0, 3), QStringLiteral("Asiakkaan viimeaikaiset ostot"));
            d.txtAsno->setText(QStringLiteral("100"));
            jakso(d);
            (d.*kohde)->setChecked(true);
            d.txtSivua->setText(sivuja);
            d.cmdTulosta->click();
        });
        Tilasto::AsiakkaanViimeaikaisetOstot();
    };
    vastaa(&frmTilastoAsRivit::optRuudulle);
    frmRuudulle *ruutu = frmRuudulle::nykyinen();
    ASSERT_TRUE(ruutu);
    EXPECT_EQ(ruutu->windowTitle(), QStringLiteral("Asiakkaan Bertta viimeaikaiset ostot / Jakso: 1.3.2025 - 31.3.2025 "
                                                   "/ Rajaus = Asiakas: 100  Bertta"));
    // The column is found by its field name, still in "mk"; only the caption the user sees says
    // euro.
    EXPECT_EQ(ruutu->grdRuudulle->Columns(QStringLiteral("yhteensä mk")).Caption(), QStringLiteral("yhteensä euro"));
    // The column is in the result but hidden from the user.
    EXPECT_FALSE(ruutu->grdRuudulle->Columns(QStringLiteral("Istunto")).Visible());

    // Many rows: the whole printout runs to several pages, the limit of one stops after the first.
    QList<QVariantList> lisaa;
    // 150 rows on one invoice inside the period, enough to run past one page.
    for (int i = 0; i < 150; ++i)
        lisaa << QVariantList{QStringLiteral("20"), QStringLiteral("20.3.2025"), QStringLiteral("100"), QStringLiteral("K1"),
                              QStringLiteral("kone"), 1.0, 1.0, QString::number(i)};
    rivit(lisaa);
    vastaa(&frmTilastoAsRivit::optKirjoittimelle);
    ASSERT_EQ(jobs->size(), 1u);
    // Without this the next check would prove little: a printout that fits on one page passes with
    // or without a limit.
    EXPECT_GT(jobs->at(0).pages.size(), 1u);
    const QStringList sivu = texts(jobs->at(0).pages.at(0));
    for (const char *teksti : {"Asiakkaan viimeaikaiset ostot", "Asiakas: 100  Bertta", "lsnro", "brutto"})
        EXPECT_TRUE(sivu.contains(QString::fromUtf8(teksti))) << teksti << " | " << sivu.join(u'|').toStdString();
    // The same rows again with only the limit changed, so the single page comes from the limit.
    vastaa(&frmTilastoAsRivit::optEnintaan, QStringLiteral("1"));
    ASSERT_EQ(jobs->size(), 2u);
    EXPECT_EQ(jobs->at(1).pages.size(), 1u);
}

TEST_F(PurchaseHistories, ACustomersPurchasesByProductWithAGroupPattern)
{
    Tilasto::OstohistorianValinnat v = valinnat();
    // The pattern takes "kone" and "KONE" and leaves out "pientä".
    v.tuoteryhma = QStringLiteral("ko*");
    Tilasto::Tyotietokanta tyo;
    Tilasto::laskeAsiakkaanOstot(tyo, laskutus, tuotteet, v);
    const QList<QVariantList> rivit = tyo.db().ReadRows(Tilasto::asiakkaanOstotKysely());
    // Three rows on two invoices melt into one product line.
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_EQ(rivit[0][2].toString(), QStringLiteral("Kone"));
    // 1 + 2 + 1 units, and below 10 + 20 + 10 = 40.00. Invoice 13 would have made them 5 and
    // 50.00.
    EXPECT_NEAR(rivit[0][3].toDouble(), 4.0, 1e-12);
    EXPECT_NEAR(rivit[0][8].toDouble(), 40.0, 1e-12);

    queueModal<frmTilastoAsTuotteittain>([](frmTilastoAsTuotteittain &d) {
        EXPECT_EQ(d.windowTitle().section(u' ', 0, 2), QStringLiteral("Asiakkaan ostot tuotteittain"));
        d.txtAsno->setText(QStringLiteral("100"));
        jakso(d);
        d.optTuoteryhma->setChecked(true);
        // A group typed without a wildcard this time; it goes into the heading as written.
        d.txtTuoteryhma->setText(QStringLiteral("kone"));
        d.optLeikepoydalle->setChecked(true);
        d.cmdTulosta->click();
    });
    Tilasto::AsiakkaanOstotTuotteittain();
    const QStringList leike = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // The checks read up to index 4, so a shorter text must stop the test here.
    ASSERT_GE(leike.size(), 5);
    EXPECT_EQ(leike[0], QStringLiteral("Asiakkaan ostot tuotteittain"));
    EXPECT_EQ(leike[1], QStringLiteral("Asiakas: 100  Bertta, Tuoteryhmä: kone"));
    EXPECT_EQ(leike[2], QStringLiteral("Jakso: 1.3.2025 - 31.3.2025"));
    EXPECT_TRUE(leike[4].startsWith(QStringLiteral("Koodi\tRyhmä\tNimike\tost kpl"))) << leike[4].toStdString();
}

TEST_F(PurchaseHistories, AProductsSalesByCustomerKeepsDeletedCustomers)
{
    Tilasto::OstohistorianValinnat v = valinnat();
    // Stored as "K1": the product number is compared without regard to case.
    v.tuotenumero = QStringLiteral("k1");
    Tilasto::Tyotietokanta tyo;
    Tilasto::laskeTuotteenMyynti(tyo, laskutus, company + QStringLiteral("asiakas.wak"), v);
    const QList<QVariantList> rivit = tyo.db().ReadRows(Tilasto::tuotteenMyyntiKysely());
    // Customer 555 keeps a line even though the sale and the credit cancel out to nothing.
    ASSERT_EQ(rivit.size(), 2);
    EXPECT_EQ(rivit[0][1].toString(), QStringLiteral("Bertta"));
    EXPECT_NEAR(rivit[0][3].toDouble(), 10.0, 1e-12);  // 40.00 over 4 units
    EXPECT_EQ(rivit[1][0].toString(), QStringLiteral("555"));
    EXPECT_TRUE(rivit[1][1].toString().isEmpty());
    // 3 - 3 = 0 units leave nothing to divide by, so the price is null and not 0.
    EXPECT_TRUE(rivit[1][3].isNull());  // sold and credited: no unit price

    // Fills both the product and the group and lets the radio button decide which one counts, so
    // the field not chosen must have no effect on the result.
    const auto vastaa = [](bool ryhma, QRadioButton *frmTilastoTuAsiakkaittain::*kohde) {
        queueModal<frmTilastoTuAsiakkaittain>([=](frmTilastoTuAsiakkaittain &d) {
            jakso(d);
            d.cmdHae->click();
            // The search button puts a product into the field; the next line replaces it with the
            // one under test.
            EXPECT_EQ(d.txtTuotenumero->text(), QStringLiteral("1001"));
            d.txtTuotenumero->setText(QStringLiteral("K1"));
            d.txtTuoteryhma->setText(QStringLiteral("k*"));
            (ryhma ? d.optTuoteryhma : d.optTuote)->setChecked(true);
            (d.*kohde)->setChecked(true);
            d.cmdTulosta->click();
        });
        Tilasto::TuotteenMyyntiAsiakkaittain();
    };
    vastaa(false, &frmTilastoTuAsiakkaittain::optRuudulle);
    ASSERT_TRUE(frmRuudulle::nykyinen());
    EXPECT_EQ(frmRuudulle::nykyinen()->windowTitle(),
              QStringLiteral("Tuotteen Kone myynti asiakkaittain / Jakso: 1.3.2025 - 31.3.2025 / Rajaus = Tuote: K1  Kone"));
    // With a group there is no product name to put into the title, and its place shows as two
    // spaces in the window title. The printed heading further down has one.
    vastaa(true, &frmTilastoTuAsiakkaittain::optRuudulle);
    EXPECT_EQ(frmRuudulle::nykyinen()->windowTitle(),
              QStringLiteral("Tuotteen  myynti asiakkaittain / Jakso: 1.3.2025 - 31.3.2025 / Rajaus = Tuoteryhmä: k*"));
    vastaa(true, &frmTilastoTuAsiakkaittain::optKirjoittimelle);
    // The two screen runs before this have printed nothing.
    ASSERT_EQ(jobs->size(), 1u);
    const QStringList sivu = texts(jobs->at(0).pages.at(0));
    for (const char *teksti : {"Tuotteen myynti asiakkaittain", "Tuoteryhmä: k*", "as nimi", "veroton k-hinta", "Bertta"})
        EXPECT_TRUE(sivu.contains(QString::fromUtf8(teksti))) << teksti << " | " << sivu.join(u'|').toStdString();
}
