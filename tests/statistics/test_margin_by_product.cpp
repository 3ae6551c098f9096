// The margin by product and a customer's margin by product: the net sums as stored against the
// purchase prices, the roundings, a zero quantity, the VAT-inclusive basis, the question about
// missing prices, and the commands' texts and lists on each destination.
#include "statistics_fixture.h"

#include "platform/forms/MsgBox.h"
#include "statistics/frmTilastoAsTuotteittain.h"
#include "statistics/frmTilastoKysy.h"
#include "statistics/margin_by_product.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using platform::forms::testhook::queueModal;
using platform::forms::testhook::queueMsgBoxAnswer;
namespace testhook = platform::forms::testhook;

// Adds purchase prices and two invoices to the statistics fixture, with one product for each case
// of the margin: A divides evenly, B needs rounding, C ends at quantity zero, and X is sold
// without being in the register. Only the first invoice belongs to customer 100, so X stays
// outside that customer's figures.
class MarginByProduct : public StatisticsFixture {
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        auto t = platform::dao::Database::open(tuotteet);
        // The base fixture's product table lacks these three columns; the report for all customers
        // shows them as its last ones.
        for (const char *sarake : {"Nimike2 TEXT(80)", "Koodirivi TEXT(80)", "[Varastossa kpl] DOUBLE"})
            t.Execute(QStringLiteral("ALTER TABLE Tuotteet ADD COLUMN ") + QString::fromUtf8(sarake));
        t.ExecuteEach(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Tuoteryhmä, Nimike, Ostohinta, ALVkoodi, "
                                     "[Varastossa kpl]) VALUES (?, ?, ?, ?, ?, ?)"),
                      {{QStringLiteral("A"), QStringLiteral("kone"), QStringLiteral("Aaa"), 30.0, 24.0, 7.0},
                       {QStringLiteral("B"), QStringLiteral("kone"), QStringLiteral("Bee"), 25.555, 24.0, 1.0},
                       {QStringLiteral("C"), QStringLiteral("muu"), QStringLiteral("Cee"), 12.4, 24.0, 0.0}});
        t.Close();
        // A: 200.00 over 4 units; B: 100.00 over 3; C sold and credited; X not in the register.
        lasku(QStringLiteral("1"), QStringLiteral("3.3.2025"), 0.0, 0.0,
              {{QStringLiteral("A"), QStringLiteral("kone"), 4.0, 200.0, 0.0, 200.0, 48.0, 248.0},
               {QStringLiteral("B"), QStringLiteral("kone"), 3.0, 100.0, 0.0, 100.0, 24.0, 124.0},
               {QStringLiteral("C"), QStringLiteral("muu"), 1.0, 10.0, 0.0, 10.0, 2.4, 12.4}});
        // The credit row cancels C from the first invoice: 1 - 1 units and 10.00 - 10.00.
        lasku(QStringLiteral("2"), QStringLiteral("4.3.2025"), 0.0, 0.0,
              {{QStringLiteral("C"), QStringLiteral("muu"), -1.0, -10.0, 0.0, -10.0, -2.4, -12.4},
               {QStringLiteral("X"), QStringLiteral("muu"), 2.0, 15.0, 0.0, 15.0, 3.6, 18.6}});
        auto l = platform::dao::Database::open(laskutus);
        // lasku() leaves the customer number null, so the first invoice is tied to customer 100
        // here.
        l.Execute(QStringLiteral("UPDATE Tuoterivit SET Asiakasnumero = '100' WHERE Laskuntunniste = '1'"));
        l.Close();
    }

    // Runs the calculation in its required order inside one work database: the rows are gathered
    // first, then the margins are computed on what was gathered, then the result is read. puuttuu
    // and nimet are optional outputs; puuttuu tells whether a purchase price was missing and nimet
    // receives the column names.
    QList<QVariantList> laske(const Tilasto::TuotekatteenValinnat &v, Tilasto::Ostohintaperuste peruste,
                              bool *puuttuu = nullptr, QStringList *nimet = nullptr)
    {
        Tilasto::Tyotietokanta tyo;
        const Tilasto::Tuotekatteen koottu = Tilasto::kokoaTuotekate(tyo, laskutus, tuotteet, v);
        if (puuttuu)
            *puuttuu = koottu.ostohintojaPuuttuu;
        Tilasto::laskeTuotekate(tyo, peruste);
        return tyo.db().ReadRows(Tilasto::tuotekateKysely(), {}, -1, nimet);
    }

    // The two empty members leave the report without a group or customer limit. The last date is
    // the one that appears in the name of the stock column, Varasto2025-03-05.
    Tilasto::TuotekatteenValinnat valinnat() const { return {QDate(2025, 3, 1), QDate(2025, 3, 31), {}, {}, QDate(2025, 3, 5)}; }
};

// A: 200 / 4 = 50.00 a unit, less 30.00 is 20.00, times 4 is 80.00, which is 40 % of 200. B:
// 33.333 less 25.555 is 7.778, expected as 7.78; 100 less 3 x 25.555 is 23.335, expected as 23.34,
// and the per cent keeps one decimal, 23.3.
TEST_F(MarginByProduct, MarginsPerUnitAndPerCentRoundedHalfUp)
{
    bool puuttuu = false;
    QStringList nimet;
    const QList<QVariantList> rivit = laske(valinnat(), Tilasto::Ostohintaperuste::Netto, &puuttuu, &nimet);
    // X alone causes this, as A, B and C all have a price.
    EXPECT_TRUE(puuttuu);
    EXPECT_EQ(nimet, (QStringList{"Koodi", "Ryhmä", "Nimike", "Ostohinta", "alv %", "m kpl", "veroton yht", "katePerKpl",
                                  "kate yht", "kate%", "Nimike2", "Koodirivi", "Varasto2025-03-05"}));
    ASSERT_EQ(rivit.size(), 4);
    const QVariant tyhja;
    // Koodi, m kpl, veroton, katePerKpl, kate yht, kate%
    const QList<QVariantList> odotetut = {
        {"A", 4.0, 200.0, 20.0, 80.0, 40.0},
        {"B", 3.0, 100.0, 7.78, 23.34, 23.3},
        {"C", 0.0, 0.0, tyhja, 0.0, tyhja},
        // Missing from the register: taken as 0, the margin is the net sum.
        {"X", 2.0, 15.0, 7.5, 15.0, 100.0},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Column j of the expected rows is found at this index in the result; the name, group,
        // purchase price and VAT columns in between are skipped.
        const QList<int> sarakkeet{0, 5, 6, 7, 8, 9};
        for (int j = 0; j < 6; ++j) {
            const QVariant &o = odotetut[i][j];
            const QVariant &s = rivit[i][sarakkeet[j]];
            // For C the margin per unit and the per cent would divide by zero. They must be null,
            // not 0, while its total margin is a real 0.
            if (o.isNull())
                EXPECT_TRUE(s.isNull()) << j;
            else if (j == 0)
                EXPECT_EQ(s.toString(), o.toString());
            else
                EXPECT_NEAR(s.toDouble(), o.toDouble(), 1e-9) << j;
        }
    }
    EXPECT_EQ(rivit[0][12].toString(), QStringLiteral("7"));

    // With VAT-inclusive prices 12.40 at 24 % enters as 10.00; the product missing keeps its 0.
    Tilasto::TuotekatteenValinnat muu = valinnat();
    // The rows are stored with "muu", so the group has to match regardless of case. That leaves C
    // and X.
    muu.tuoteryhma = QStringLiteral("MUU");
    const QList<QVariantList> brutto = laske(muu, Tilasto::Ostohintaperuste::Brutto);
    ASSERT_EQ(brutto.size(), 2);
    EXPECT_NEAR(brutto[0][3].toDouble(), 10.0, 1e-12);
    EXPECT_NEAR(brutto[1][3].toDouble(), 0.0, 1e-12);

    // A customer's: only its rows, no register extras.
    Tilasto::TuotekatteenValinnat asiakas = valinnat();
    // The first invoice only: A, B and C, with C now at one unit because its credit belongs to the
    // other invoice.
    asiakas.asiakasnumero = QStringLiteral("100");
    const QList<QVariantList> omat = laske(asiakas, Tilasto::Ostohintaperuste::Netto, &puuttuu, &nimet);
    // Still true from the first call, so the calculation must have written false itself.
    EXPECT_FALSE(puuttuu);
    EXPECT_EQ(omat.size(), 3);
    // The 13 columns above without Nimike2, Koodirivi and the stock.
    EXPECT_EQ(nimet.size(), 10);
}

// Runs the whole commands through their dialogs. It adds the customer register, which supplies the
// name Bertta for the titles, and names it in perus.oma.
class MarginByProductCommand : public MarginByProduct {
protected:
    void SetUp() override
    {
        MarginByProduct::SetUp();
        neverAsk();
        auto a = platform::dao::Database::create(company + QStringLiteral("asiakas.wak"));
        a.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(50), Nimi TEXT(80))"));
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('100', 'Bertta')"));
        a.Close();
        kirjoitaPerus(QStringLiteral("ASIAKKAAT = asiakas.wak\r\n"));
    }

    // Queues the answers for the next dialog, so it has to be called before the command that opens
    // it. An empty ryhma chooses all products; otherwise the report is limited to that group.
    void vastaa(const QString &ryhma, QRadioButton *frmTilastoKysy::*kohde)
    {
        queueModal<frmTilastoKysy>([=](frmTilastoKysy &d) {
            EXPECT_EQ(d.windowTitle().section(u' ', 0, 2), QStringLiteral("Katelaskelma tuotteittain"));
            d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
            d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
            (ryhma.isEmpty() ? d.optKaikki : d.optTuoteryhma)->setChecked(true);
            d.txtTuoteryhma->setText(ryhma);
            (d.*kohde)->setChecked(true);
            d.cmdTulosta->click();
        });
    }

    // The same for the customer's report, always for customer 100. The dialog is of another type,
    // so its destination buttons need their own member pointer type.
    void vastaaAsiakas(const QString &ryhma, QRadioButton *frmTilastoAsTuotteittain::*kohde)
    {
        queueModal<frmTilastoAsTuotteittain>([=](frmTilastoAsTuotteittain &d) {
            EXPECT_EQ(d.windowTitle().section(u' ', 0, 2), QStringLiteral("Asiakkaan kate tuotteittain"));
            d.txtAsno->setText(QStringLiteral("100"));
            d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
            d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
            (ryhma.isEmpty() ? d.optKaikki : d.optTuoteryhma)->setChecked(true);
            d.txtTuoteryhma->setText(ryhma);
            (d.*kohde)->setChecked(true);
            d.cmdTulosta->click();
        });
    }
};

TEST_F(MarginByProductCommand, NothingToPrintAndTheMissingPriceQuestion)
{
    // A group without rows: "Ei tulostettavaa." before any question, nothing left behind.
    vastaa(QStringLiteral("tyhjä"), &frmTilastoKysy::optKirjoittimelle);
    // The box's answer is queued ahead as well, since the command does not return before the box
    // is closed.
    queueMsgBoxAnswer(platform::forms::vbOK);
    Tilasto::KatelaskelmaTuotteittain();
    // The last box shown is this one, so no question about prices came after it.
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Ei tulostettavaa."));
    EXPECT_TRUE(jobs->empty());

    // No to the question: nothing printed.
    vastaa(QString(), &frmTilastoKysy::optKirjoittimelle);
    queueMsgBoxAnswer(platform::forms::vbNo);
    Tilasto::KatelaskelmaTuotteittain();
    EXPECT_EQ(testhook::lastShown().text,
              QStringLiteral("Joitakin ostohintoja ei ole määritelty. Jatkanko olettamalla ne nolliksi?"));
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("Ostohintoja määrittelemättä"));
    EXPECT_TRUE(jobs->empty());
    // Stopping at the question must not leave the work table in the product register, which is
    // opened afresh here to look.
    EXPECT_FALSE(taulut(tuotteet).contains(QStringLiteral("zzTilasto2")));

    // Yes: printed with the average margin; the hidden columns are left out.
    vastaa(QString(), &frmTilastoKysy::optKirjoittimelle);
    queueMsgBoxAnswer(platform::forms::vbYes);
    Tilasto::KatelaskelmaTuotteittain();
    ASSERT_EQ(jobs->size(), 1u);
    const QStringList sivu = texts(jobs->at(0).pages.at(0));
    // 80,00 and 40,0 are product A's total margin and per cent. The average is weighted by sales:
    // (80 + 23.34 + 0 + 15) / (200 + 100 + 0 + 15) = 118.34 / 315 = 37.57 %.
    for (const char *teksti : {"Katelaskelma tuotteittain", "Jakso: 1.3.2025 - 31.3.2025", "kate yht", "80,00", "40,0",
                               "Keskikate: 37,57 %"})
        EXPECT_TRUE(sivu.contains(QString::fromUtf8(teksti))) << teksti << " | " << sivu.join(u'|').toStdString();
    EXPECT_FALSE(sivu.contains(QStringLiteral("Nimike2")));
}

TEST_F(MarginByProductCommand, ACustomersMarginNamesTheCustomerOrTheGroup)
{
    // No message box answer is queued in this test: customer 100 bought only A, B and C, which all
    // have a purchase price, so the question about missing prices does not arise.
    vastaaAsiakas(QString(), &frmTilastoAsTuotteittain::optRuudulle);
    Tilasto::AsiakkaanKateTuotteittain();
    ASSERT_TRUE(frmRuudulle::nykyinen());
    EXPECT_EQ(frmRuudulle::nykyinen()->windowTitle(),
              QStringLiteral("Asiakkaan Bertta kate tuotteittain / Jakso: 1.3.2025 - 31.3.2025 / Rajaus = Asiakas: 100  Bertta"));
    // With a group chosen, the limit shown at the end is the group in place of the customer, while
    // the title goes on naming Bertta.
    vastaaAsiakas(QStringLiteral("kone"), &frmTilastoAsTuotteittain::optRuudulle);
    Tilasto::AsiakkaanKateTuotteittain();
    EXPECT_EQ(frmRuudulle::nykyinen()->windowTitle(),
              QStringLiteral("Asiakkaan Bertta kate tuotteittain / Jakso: 1.3.2025 - 31.3.2025 / Rajaus = Tuoteryhmä: kone"));

    vastaaAsiakas(QStringLiteral("kone"), &frmTilastoAsTuotteittain::optKirjoittimelle);
    Tilasto::AsiakkaanKateTuotteittain();
    ASSERT_EQ(jobs->size(), 1u);
    const QStringList sivu = texts(jobs->at(0).pages.at(0));
    EXPECT_TRUE(sivu.contains(QStringLiteral("Tuoteryhmä: kone"))) << sivu.join(u'|').toStdString();
    // On paper the heading has no customer name, so with a group chosen the name must not appear
    // anywhere on the page.
    EXPECT_FALSE(sivu.join(u'|').contains(QStringLiteral("Bertta"))) << sivu.join(u'|').toStdString();

    const QString tiedosto = company + QStringLiteral("kate.txt");
    vastaaAsiakas(QString(), &frmTilastoAsTuotteittain::optLevylle);
    // The file name is queued before the command runs, as the command asks for it on the way to
    // the disk.
    testhook::queueFileName(tiedosto);
    Tilasto::AsiakkaanKateTuotteittain();
    const QString teksti = QString::fromUtf8(readBytes(tiedosto));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Asiakkaan kate tuotteittain"))) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("Asiakas: 100  Bertta"))) << teksti.toStdString();

    vastaaAsiakas(QString(), &frmTilastoAsTuotteittain::optLeikepoydalle);
    Tilasto::AsiakkaanKateTuotteittain();
    // 23.34 is product B's margin, the same as in the full report because all of B was sold to
    // this customer. Either decimal sign will do.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("23,34"))
                || QGuiApplication::clipboard()->text().contains(QStringLiteral("23.34")))
        << QGuiApplication::clipboard()->text().toStdString();
}
