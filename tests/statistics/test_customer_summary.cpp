// The customer summary: the quick and the discount path on one invoice, the customer-number range
// read as numbers, the open and overdue balances from the ledger, the orders and the cut to pages
// or customers with the ties of the last, and the command through its dialog.
#include "statistics_fixture.h"

#include "platform/forms/MsgBox.h"
#include "statistics/customer_summary.h"
#include "statistics/frmTilastoAsYv.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using platform::forms::testhook::queueModal;
using platform::forms::testhook::queueMsgBoxAnswer;
namespace testhook = platform::forms::testhook;
using Tilasto::AsiakasyhteenvedonValinnat;
using Jarjestys = AsiakasyhteenvedonValinnat::Jarjestys;

// Adds a customer register, a ledger and three invoices of one row each to the statistics fixture.
// The figures are chosen so that a wrong path shows: the row's VAT differs from the register's,
// one customer number has a leading zero, and one customer and one product are in no register.
class CustomerSummary : public StatisticsFixture {
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        asiakkaat = company + QStringLiteral("asiakas.wak");
        // Rewrites perus.oma with both registers; the helper puts the product line back by itself.
        kirjoitaPerus(QStringLiteral("ASIAKKAAT = asiakas.wak\r\n"));
        auto a = platform::dao::Database::create(asiakkaat);
        a.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(50), Nimi TEXT(80))"));
        // "0150" sorts before "100" as text but after it as a number, which the range test relies
        // on.
        a.ExecuteEach(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES (?, ?)"),
                      {{QStringLiteral("100"), QStringLiteral("Bertta")}, {QStringLiteral("0150"), QStringLiteral("Aatu")}});
        a.Close();
        auto l = platform::dao::Database::open(laskutus);
        l.Execute(QStringLiteral("CREATE TABLE Reskontra (Laskuntunniste TEXT(50), Tila TEXT(5), Asiakasnumero TEXT(50), "
                                 "Eräpäivä TEXT(50), [Avoinna mk] DOUBLE)"));
        // Customer 100 is expected to have 120 open and 100 overdue. The row in state 3 must count
        // in neither: its 999 would make them 1119 and 1099. The row due on 15.3. is open but not
        // overdue, as that day is itself the limit, and the row of -30 has no due date and only
        // lowers the open sum.
        l.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Tila, Asiakasnumero, Eräpäivä, [Avoinna mk]) VALUES (?, ?, ?, ?)"),
                      {{QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("14.3.2025"), 100.0},
                       {QStringLiteral("2"), QStringLiteral("100"), QStringLiteral("15.3.2025"), 50.0},
                       {QStringLiteral("7"), QStringLiteral("100"), QString(), -30.0},
                       {QStringLiteral("3"), QStringLiteral("100"), QStringLiteral("1.1.2025"), 999.0},
                       {QStringLiteral("1"), QStringLiteral("0150"), QStringLiteral("1.1.2025"), 0.0}});
        l.Close();
        auto t = platform::dao::Database::open(tuotteet);
        // 12.40 with the register's 24 % VAT is 10.00 without.
        t.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Ostohinta, ALVkoodi) VALUES ('K1', 12.4, 24)"));
        t.Close();
        // Customer 100: a row at 10 % VAT on an invoice brought to 80 % by its discount.
        rivi(QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("K1"), 1.0, 50.0, 10.0, 55.0, 11.0, 44.0);
        // No discount here: the final sum equals the gross, so the scale would be 24.8 / 24.8 = 1
        // and both paths see the same sales.
        rivi(QStringLiteral("2"), QStringLiteral("0150"), QStringLiteral("K1"), 1.0, 20.0, 24.0, 24.8, 0.0, 24.8);
        // Neither 15A nor X is registered, which gives the row without a name and without a
        // margin.
        rivi(QStringLiteral("3"), QStringLiteral("15A"), QStringLiteral("X"), 1.0, 30.0, 24.0, 37.2, 0.0, 37.2);
    }

    // One invoice of one row: customer, product, quantity, net, VAT %, gross, [Ale mk], Loppusumma.
    void rivi(const QString &tunniste, const QString &asno, const QString &tuote, double maara, double netto, double alv,
              double brutto, double aleMk, double loppusumma, const QString &pvm = QStringLiteral("10.3.2025"))
    {
        // The invoice and its row carry the same id, date and customer, so the two tables agree
        // whichever of them a calculation reads these from.
        auto l = platform::dao::Database::open(laskutus);
        l.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, "
                                 "[Ale mk], Loppusumma) VALUES (?, ?, ?, ?, ?, ?)"),
                  {tunniste, tunniste, pvm, asno, aleMk, loppusumma});
        l.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, "
                                 "Tuotenumero, Määrä, [netto mk], [alv %], [brutto mk]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {tunniste, tunniste, pvm, asno, tuote, maara, netto, alv, brutto});
    }

    AsiakasyhteenvedonValinnat valinnat() const
    {
        // The period covers the default invoice date 10.3., and the due date limit falls exactly
        // on the due date of one ledger row.
        AsiakasyhteenvedonValinnat v;
        v.alkaen = QDate(2025, 3, 1);
        v.paattyen = QDate(2025, 3, 31);
        v.eraantymispaiva = QDate(2025, 3, 15);
        return v;
    }

    QList<QVariantList> laske(const AsiakasyhteenvedonValinnat &v,
                              Tilasto::Ostohintaperuste peruste = Tilasto::Ostohintaperuste::Brutto)
    {
        // A new work database for each call, so no result is left over from an earlier one. The
        // same choices go to the calculation and to the query, and the rows are read out before
        // the database goes out of scope. By default the purchase prices are taken as including
        // VAT.
        Tilasto::Tyotietokanta tyo;
        Tilasto::laskeAsiakasyhteenveto(tyo, laskutus, tuotteet, asiakkaat, v, peruste);
        return tyo.db().ReadRows(Tilasto::asiakasyhteenvetoKysely(v));
    }

    QString asiakkaat;
};

// One invoice is counted by two routes that must differ. Without alennukset the row's 50.00 and
// 55.00 stand as stored; with it they are brought down by 44 / 55 = 0.8 to 40.00 and 44.00. The
// purchase price 12.40 is freed of VAT by the row's 10 % in the first case and by the register's
// 24 % in the second. The ledger figures are the same in both.
TEST_F(CustomerSummary, QuickAndDiscountPathsDivideByTheirOwnVatAndTheLedgerGivesTheBalances)
{
    struct Tapaus {
        bool alennukset;
        double veroton, verollinen, kate;
    };
    // Quick: 12.40 / 1.10 against 50.00 unscaled = 38.73. Discount: 40.00 and 44.00 against 10.00.
    for (const Tapaus &c : {Tapaus{false, 50.0, 55.0, 38.73}, Tapaus{true, 40.0, 44.0, 30.0}}) {
        SCOPED_TRACE(c.alennukset);
        AsiakasyhteenvedonValinnat v = valinnat();
        v.alennukset = c.alennukset;
        const QList<QVariantList> rivit = laske(v);
        // "aakkos": the unknown customer first.
        ASSERT_EQ(rivit.size(), 3);
        EXPECT_EQ(rivit[0][0].toString(), QStringLiteral("15A"));
        EXPECT_TRUE(rivit[0][1].toString().isEmpty());
        // Name order, not number order: Aatu has 0150 and Bertta 100.
        EXPECT_EQ(rivit[1][1].toString(), QStringLiteral("Aatu"));
        const QVariantList &b = rivit[2];
        EXPECT_EQ(b[1].toString(), QStringLiteral("Bertta"));
        EXPECT_NEAR(b[2].toDouble(), c.veroton, 1e-9);
        EXPECT_NEAR(b[3].toDouble(), c.verollinen, 1e-9);
        // The tolerance is far below a cent, so the margin has to come out already rounded: 50 -
        // 11.2727 = 38.7273 would fail against 38.73.
        EXPECT_NEAR(b[4].toDouble(), c.kate, 1e-9);
        // Open: 100 + 50 - 30 (the advance); overdue: only the row due the day before the limit.
        EXPECT_NEAR(b[5].toDouble(), 120.0, 1e-9);
        EXPECT_NEAR(b[6].toDouble(), 100.0, 1e-9);
        // A product missing from the register has no margin; a customer without open rows 0.
        EXPECT_TRUE(rivit[0][4].isNull());
        EXPECT_EQ(rivit[1][5].toDouble(), 0.0);
    }
}

TEST_F(CustomerSummary, TheRangeReadsCustomerNumbersAsNumbers)
{
    AsiakasyhteenvedonValinnat v = valinnat();
    // 100 lies on the lower bound and must be included; 0150 counts as 150 and is inside, though
    // as text it would fall below "100". 15A must stay out.
    v.asnot = std::pair{100.0, 199.0};
    v.jarjestys = Jarjestys::Ostos;
    QStringList asnot;
    for (const QVariantList &r : laske(v))
        asnot << r[0].toString();
    // Largest purchases first: 50.00 for customer 100, then 20.00 for 0150.
    EXPECT_EQ(asnot, (QStringList{QStringLiteral("100"), QStringLiteral("0150")}));
}

TEST_F(CustomerSummary, PagesCutTo48CustomersAPageWithTheTiesOfTheLast)
{
    neverAsk();
    auto l = platform::dao::Database::open(laskutus);
    QList<QVariantList> rivit;
    // 100 customers more, each with its own sales but the 5th and the 6th, which tie.
    for (int i = 0; i < 100; ++i)
        rivit << QVariantList{QString::number(1000 + i), QString::number(1000 + i), QStringLiteral("5.3.2025"),
                              QString::number(1000 + i), QStringLiteral("X"), 1.0, double(i == 5 ? 996 : 1000 - i)};
    // Sales run from 1000 down to 901, all above the three customers of SetUp, which therefore
    // come last. The tie is at 996, between i = 4 and i = 5. These rows get no invoice header.
    l.ExecuteEach(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, "
                                 "Tuotenumero, Määrä, [netto mk]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  rivit);
    l.Close();
    // Runs the command once with the given limit, count and destination. The dialog's answers are
    // queued before the command is called, because the command opens the dialog itself; the radio
    // buttons come as member pointers since no dialog exists yet at that point.
    const auto aja = [&](QRadioButton *frmTilastoAsYv::*rajaus, const QString &luku, QRadioButton *frmTilastoAsYv::*kohde,
                         int vastaus = platform::forms::vbNo) {
        queueModal<frmTilastoAsYv>([=](frmTilastoAsYv &d) {
            EXPECT_EQ(d.windowTitle().section(u' ', 0, 0), QStringLiteral("Asiakasyhteenveto"));
            d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
            d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
            // The first click is made without a due date and must be refused with a message. The
            // dialog has to stay open after that, as the same one is filled in and clicked again
            // below.
            d.txtEraantynytPvm->clear();
            queueMsgBoxAnswer(platform::forms::vbOK);
            d.cmdTulosta->click();
            EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Anna erääntymispäivä"));
            d.txtEraantynytPvm->setText(QStringLiteral("15.3.2025"));
            d.optOstos->setChecked(true);
            (d.*rajaus)->setChecked(true);
            // Both count fields get the same number, so the chosen option alone decides whether 2
            // means pages or customers.
            d.txtSivua->setText(luku);
            d.txtAsiakasta->setText(luku);
            (d.*kohde)->setChecked(true);
            queueMsgBoxAnswer(vastaus);
            d.cmdTulosta->click();
        });
        Tilasto::Asiakasyhteenveto();
    };
    // Needs an open result view, hence the assertion on nykyinen() before its first use.
    const auto ruudulla = [] { return frmRuudulle::nykyinen()->datRuudulle.Recordset.RecordCount(); };
    aja(&frmTilastoAsYv::optSivua, QStringLiteral("2"), &frmTilastoAsYv::optRuudulle);
    ASSERT_TRUE(frmRuudulle::nykyinen());
    EXPECT_EQ(frmRuudulle::nykyinen()->windowTitle(),
              QStringLiteral("Asiakasyhteenveto / Jakso: 1.3.2025 - 31.3.2025 / Rajaus = Erääntymispäivä: 15.3.2025"));
    // 2 pages of 48 customers; the 96th, with 905, ties with nobody, so no one is added.
    EXPECT_EQ(ruudulla(), 96);
    // Five customers: the sixth ties with the fifth and comes along.
    aja(&frmTilastoAsYv::optAsiakasta, QStringLiteral("5"), &frmTilastoAsYv::optRuudulle, platform::forms::vbYes);
    EXPECT_EQ(ruudulla(), 6);
    // An empty count prints every customer.
    aja(&frmTilastoAsYv::optAsiakasta, QString(), &frmTilastoAsYv::optRuudulle);
    // The 100 customers added here and the three of SetUp.
    EXPECT_EQ(ruudulla(), 103);

    // Printer and clipboard: the field names as headings.
    aja(&frmTilastoAsYv::optAsiakasta, QStringLiteral("1"), &frmTilastoAsYv::optKirjoittimelle);
    // The three runs to the screen must have left no print job behind.
    ASSERT_EQ(jobs->size(), 1u);
    const QStringList sivu = texts(jobs->at(0).pages.at(0));
    for (const char *teksti : {"Asiakasyhteenveto", "Jakso: 1.3.2025 - 31.3.2025", "Erääntymispäivä: 15.3.2025",
                               "asiakasnumero", "erääntynyt"})
        EXPECT_TRUE(sivu.contains(QString::fromUtf8(teksti))) << teksti << " | " << sivu.join(u'|').toStdString();
    aja(&frmTilastoAsYv::optAsiakasta, QStringLiteral("1"), &frmTilastoAsYv::optLeikepoydalle);
    const QStringList leike = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // Guards the indexes below and asks for at least one line after the headings on the fifth.
    ASSERT_GE(leike.size(), 6);
    EXPECT_EQ(leike[0], QStringLiteral("Asiakasyhteenveto"));
    EXPECT_EQ(leike[2], QStringLiteral("Erääntymispäivä: 15.3.2025"));
    EXPECT_EQ(leike[4], QStringLiteral("asiakasnumero\tnimi\tveroton\tverollinen\tkate\tavoinna\terääntynyt"));
}
