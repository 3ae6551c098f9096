// Seller statistics: a seller's sales by product with the net-only discount spreading and the
// margins, by invoice over the stored VAT breakdown, and the payments on a seller's invoices; the
// seller typed or every seller in turn through the dialogs; and the unit history.
#include "statistics_fixture.h"

#include "platform/forms/MsgBox.h"
#include "statistics/frmAutoHistoria.h"
#include "statistics/frmTilastoMyyja.h"
#include "statistics/seller_statistics.h"
#include "statistics/unit_history.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using platform::forms::testhook::queueModal;
using platform::forms::testhook::queueMsgBoxAnswer;
namespace testhook = platform::forms::testhook;
using Tilasto::MyyjanValinnat;
using Tilasto::Ostohintaperuste;

namespace {

// Reads the whole result of a work database query at once. The values in arvot are bound to the
// query's question marks; only the payments query passes one here, the seller. The product and
// invoice queries already read a result computed for a chosen seller.
QList<QVariantList> rivitTyosta(Tilasto::Tyotietokanta &tyo, const QString &kysely, const QVariantList &arvot = {})
{
    return tyo.db().ReadRows(kysely, arvot);
}

}  // namespace

// The tests share these invoices. The sellers Matti, maija, Liisa and "m*" are picked so that
// case, a wildcard and plain equality each give a different set of invoices, and invoice 11 falls
// one day after the period.
class SellerStatistics : public StatisticsFixture {
protected:
    void SetUp() override
    {
        // The base part goes first: the database paths and the tables filled below are in place
        // only after it.
        StatisticsFixture::SetUp();
        auto t = platform::dao::Database::open(tuotteet);
        // K1 costs 20.00 without VAT: 24.80 with 24 % VAT.
        t.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Tuoteryhmä, Nimike, Ostohinta, ALVkoodi) "
                                 "VALUES ('K1', 'kone', 'Kone', ?, 24)"),
                  {ostohinta});
        // Z has a purchase price, but its two rows on invoice 2 cancel out, which brings the zero
        // quantity into the margin calculation.
        t.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Tuoteryhmä, Nimike, Ostohinta, ALVkoodi) "
                                 "VALUES ('Z', 'z', 'Nolla', 1, 24)"));
        t.Close();
        auto l = platform::dao::Database::open(laskutus);
        // Created empty. The tests that need VAT breakdowns or payments insert their own rows, so
        // an invoice without them is simply one left out there.
        l.Execute(QStringLiteral("CREATE TABLE [ALV-erittely uusi] (Laskuntunniste TEXT(50), alvPros DOUBLE, Peruste DOUBLE)"));
        l.Execute(QStringLiteral(
            "CREATE TABLE Reskontra (Laskuntunniste TEXT(50), Asiakasnumero TEXT(50), Laskunnumero TEXT(50), "
            "[Laskun pvm] TEXT(50), Eräpäivä TEXT(50), [Viimeisin suorituspäivä] TEXT(50), [Viimeisin suoritus mk] DOUBLE)"));
        l.Close();
        // Matti's invoice discount makes 100.00 gross 90.00: the nets times 0.9, to the cent; the
        // first row of K1 carries the group "kone".
        lasku(QStringLiteral("1"), QStringLiteral("3.3.2025"), 10.0, 90.0,
              {{QStringLiteral("K1"), QStringLiteral("kone"), 2.0, 50.0, 0.0, 48.39, 11.61, 60.0},
               {QStringLiteral("X"), QStringLiteral("muu"), 1.0, 40.0, 0.0, 32.26, 7.74, 40.0}},
              QStringLiteral("Matti"));
        // maija's without a discount keeps its nets (rounded to cents) whatever the total.
        lasku(QStringLiteral("2"), QStringLiteral("10.3.2025"), 0.0, 999.0,
              {{QStringLiteral("K1"), QStringLiteral("KONE"), 1.0, 10.0, 0.0, 8.064, 1.94, 10.0},
               {QStringLiteral("Z"), QStringLiteral("z"), 1.0, 1.0, 0.0, 1.0, 0.24, 1.24},
               {QStringLiteral("Z"), QStringLiteral("z"), -1.0, -1.0, 0.0, -1.0, -0.24, -1.24}},
              QStringLiteral("maija"));
        // Liisa lies inside the period but outside the pattern "m*". Were she taken along, K1
        // would show 4 units instead of 3.
        lasku(QStringLiteral("10"), QStringLiteral("20.3.2025"), 0.0, 12.4,
              {{QStringLiteral("K1"), QStringLiteral("kone"), 1.0, 10.0, 0.0, 10.0, 2.4, 12.4}}, QStringLiteral("Liisa"));
        // Outside the period.
        lasku(QStringLiteral("11"), QStringLiteral("1.4.2025"), 0.0, 12.4,
              {{QStringLiteral("K1"), QStringLiteral("kone"), 1.0, 10.0, 0.0, 10.0, 2.4, 12.4}}, QStringLiteral("Matti"));
        // This seller's name is itself a pattern. The invoice has no rows, so it adds nothing to
        // the product sums, and its date is the last day of the period.
        lasku(QStringLiteral("9"), QStringLiteral("31.3.2025"), 0.0, 0.0, {}, QStringLiteral("m*"));
    }

    // The period is the same March that the tests give to the preparing calls; only the seller
    // varies.
    MyyjanValinnat valinnat(const QString &myyja) const { return {QDate(2025, 3, 1), QDate(2025, 3, 31), myyja, {}}; }

    // Bound into K1's row during SetUp. By the time a test body runs the row exists, so a test
    // that wants another price updates the table instead.
    QVariant ostohinta = 20.0;
};

// Each case goes through three steps: prepare the period's material in a work database, compute
// for one seller, read the result with the query. Matti's K1 shows the arithmetic: 48.39 x 0.9 =
// 43.55, less 2 x 20.00 = 3.55, which is 1.78 per unit and 8.2 per cent.
TEST_F(SellerStatistics, SalesByProductSpreadsOnlyTheNetsAndGivesTheMargins)
{
    struct Tapaus {
        const char *myyja;
        Ostohintaperuste peruste;
        double ostohinta;
        QList<QVariantList> odotettu;  // Koodi, Ryhmä, Ostohinta, m kpl, veroton, katePerKpl, kate, kate%
    };
    // A null here demands a null in the result, which is not the same as zero: Z has a margin of
    // 0.0 but no margin per unit.
    const QVariant tyhja;
    const QList<Tapaus> tapaukset = {
        // "M*" takes Matti, maija and "m*": K1 43.55 + 8.06 = 51.61 less 3 x 20.00; X unregistered; Z sold
        // and returned: no quantity, no margin per unit or per cent.
        {"M*", Ostohintaperuste::Netto, 20.0,
         {{"K1", "kone", 20.0, 3.0, 51.61, -2.8, -8.39, -16.3},
          {"X", "muu", tyhja, 1.0, 29.03, tyhja, tyhja, tyhja},
          {"Z", "z", 1.0, 0.0, 0.0, tyhja, 0.0, tyhja}}},
        // "matti" finds Matti; 24.80 with 24 % VAT is 20.00 without.
        {"matti", Ostohintaperuste::Brutto, 24.8,
         {{"K1", "kone", 20.0, 2.0, 43.55, 1.78, 3.55, 8.2}, {"X", "muu", tyhja, 1.0, 29.03, tyhja, tyhja, tyhja}}},
    };
    for (const Tapaus &c : tapaukset) {
        SCOPED_TRACE(c.myyja);
        auto t = platform::dao::Database::open(tuotteet);
        // The price changes with the price basis, 20.00 as net or 24.80 as gross, and 24.80 / 1.24
        // = 20.00. Both cases therefore expect the same purchase price in the result.
        t.Execute(QStringLiteral("UPDATE Tuotteet SET Ostohinta = ? WHERE Tuotenumero = 'K1'"), {c.ostohinta});
        t.Close();
        Tilasto::Tyotietokanta tyo;
        // The price basis is given to the preparation and not to the computation, so a case with
        // another basis has to prepare again; each one starts with a work database of its own.
        Tilasto::valmisteleMyyjanTuotteet(tyo, laskutus, tuotteet, QDate(2025, 3, 1), QDate(2025, 3, 31), c.peruste);
        // The seller is handed over in lower case, "M*" as "m*", and still has to find the stored
        // "Matti".
        Tilasto::laskeMyyjanTuotteet(tyo, valinnat(QString::fromUtf8(c.myyja).toLower()));
        QList<QVariantList> saatu;
        // The column at index 2 is left out, as the expected rows do not hold it; from there on
        // the indexes of the two lists differ by one.
        for (const QVariantList &r : rivitTyosta(tyo, Tilasto::myyjanTuotteetKysely()))
            saatu << QVariantList{r[0], r[1], r[3], r[4], r[5], r[6], r[7], r[8]};
        // Stops the test on a wrong row count, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(saatu.size(), c.odotettu.size());
        for (int i = 0; i < saatu.size(); ++i) {
            for (int j = 0; j < 8; ++j) {
                const QVariant &o = c.odotettu[i][j];
                // Null is tested first: a null converts to 0.0 and would pass as a zero in the
                // numeric comparison.
                if (o.isNull())
                    EXPECT_TRUE(saatu[i][j].isNull()) << i << "," << j << " " << saatu[i][j].toString().toStdString();
                else if (j < 2)
                    EXPECT_EQ(saatu[i][j].toString(), o.toString()) << i << "," << j;
                else
                    EXPECT_NEAR(saatu[i][j].toDouble(), o.toDouble(), 1e-9) << i << "," << j;
            }
        }
    }
}

TEST_F(SellerStatistics, SalesByInvoiceListsInvoicesWithABreakdownInIdOrder)
{
    auto l = platform::dao::Database::open(laskutus);
    // Invoice 1 has two VAT rates, which must come out as one line with the bases added: 72.58 +
    // 10.00 = 82.58. Invoice 11 has a breakdown too, but its date is outside the period.
    l.ExecuteEach(QStringLiteral("INSERT INTO [ALV-erittely uusi] (Laskuntunniste, alvPros, Peruste) VALUES (?, ?, ?)"),
                  {{QStringLiteral("1"), 24.0, 72.58}, {QStringLiteral("1"), 14.0, 10.0}, {QStringLiteral("10"), 24.0, 10.0},
                   {QStringLiteral("11"), 24.0, 10.0}});
    l.Close();
    Tilasto::Tyotietokanta tyo;
    Tilasto::valmisteleMyyjanLaskut(tyo, laskutus, QDate(2025, 3, 1), QDate(2025, 3, 31));
    // maija's invoice has no stored breakdown: not listed. Liisa's "10" comes after Matti's "1".
    Tilasto::laskeMyyjanLaskut(tyo, valinnat(QStringLiteral("*")));
    const QList<QVariantList> rivit = rivitTyosta(tyo, Tilasto::myyjanLaskutKysely());
    ASSERT_EQ(rivit.size(), 2);
    EXPECT_EQ(rivit[0].value(0).toString(), QStringLiteral("1"));
    EXPECT_NEAR(rivit[0].value(5).toDouble(), 82.58, 1e-9);
    EXPECT_EQ(rivit[1].value(0).toString(), QStringLiteral("10"));
    // Computes again in the same work database without a new preparation. One row shows that the
    // new seller's result replaces the earlier two rows instead of adding to them.
    Tilasto::laskeMyyjanLaskut(tyo, valinnat(QStringLiteral("matti")));
    EXPECT_EQ(rivitTyosta(tyo, Tilasto::myyjanLaskutKysely()).size(), 1);
}

TEST_F(SellerStatistics, PaymentsInThePeriodCompareTheSellerForEquality)
{
    auto l = platform::dao::Database::open(laskutus);
    // One payment inside the period, one after it, one row with neither date nor amount, and one
    // on the last day, which still counts.
    l.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, [Viimeisin suorituspäivä], "
                                 "[Viimeisin suoritus mk]) VALUES (?, ?, ?, ?)"),
                  {{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("28.3.2025"), 90.0},
                   {QStringLiteral("11"), QStringLiteral("11"), QStringLiteral("2.4.2025"), 12.4},
                   {QStringLiteral("2"), QStringLiteral("2"), QString(), QVariant()},
                   {QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("31.3.2025"), 5.0}});
    l.Close();
    Tilasto::Tyotietokanta tyo;
    Tilasto::valmisteleSuoritukset(tyo, laskutus, QDate(2025, 3, 1), QDate(2025, 3, 31));
    // Gives each payment as "invoice:payment date". Unlike in the other two statistics there is no
    // computing step: the seller is bound straight into the query, where an asterisk is an
    // ordinary character.
    const auto suoritukset = [&](const QString &myyja) {
        QStringList s;
        for (const QVariantList &r : rivitTyosta(tyo, Tilasto::myyjanSuorituksetKysely(), {myyja}))
            s << r.value(3).toString() + u':' + r.value(6).toString();
        return s;
    };
    // "matti" typed finds Matti, only the payment of the period; "m*" only the seller "m*".
    EXPECT_EQ(suoritukset(QStringLiteral("matti")), QStringList{QStringLiteral("1:28.3.2025")});
    EXPECT_EQ(suoritukset(QStringLiteral("m*")), QStringList{QStringLiteral("9:31.3.2025")});
    EXPECT_TRUE(suoritukset(QStringLiteral("maija")).isEmpty());
}

TEST_F(SellerStatistics, EverySellerGoesToThePrinterOneReportPerSellerWithRows)
{
    neverAsk();
    auto l = platform::dao::Database::open(laskutus);
    l.ExecuteEach(QStringLiteral("INSERT INTO [ALV-erittely uusi] (Laskuntunniste, alvPros, Peruste) VALUES (?, ?, ?)"),
                  {{QStringLiteral("1"), 24.0, 72.58}, {QStringLiteral("10"), 24.0, 10.0}});
    l.Close();
    // The handler has to be queued before the statistics are started below, since it acts on the
    // dialog while that call is still running.
    queueModal<frmTilastoMyyja>([](frmTilastoMyyja &d) {
        d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
        d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
        // The screen is chosen first on purpose, so that choosing every seller has to move the
        // selection to the printer.
        d.optRuudulle->setChecked(true);
        d.optKaikkiMyyjat->setChecked(true);
        // Every seller goes to paper or files only.
        EXPECT_FALSE(d.optRuudulle->isVisibleTo(&d));
        EXPECT_TRUE(d.optKirjoittimelle->isChecked());
        d.cmdTulosta->click();
    });
    Tilasto::MyyjanMyyntiLaskuittain();
    // Matti and Liisa have invoices with a breakdown; the seller "m*" is a pattern here and takes
    // Matti's; maija none, and no message.
    ASSERT_EQ(jobs->size(), 3u);
    QStringList alaotsikot;
    for (const auto &job : *jobs) {
        const QStringList sivu = texts(job.pages.at(0));
        EXPECT_TRUE(sivu.contains(QStringLiteral("Myyjän myynti laskuittain"))) << sivu.join(u'|').toStdString();
        for (const QString &t : sivu)
            if (t.startsWith(QStringLiteral("Myyjä: ")))
                alaotsikot << t;
    }
    // Sorted so that the test does not depend on the order in which the sellers are printed;
    // capitals come before small letters, hence "m*" last.
    alaotsikot.sort();
    EXPECT_EQ(alaotsikot, (QStringList{QStringLiteral("Myyjä: Liisa"), QStringLiteral("Myyjä: Matti"),
                                       QStringLiteral("Myyjä: m*")}));
    // Goes through all the boxes shown, because the run for maija, who has nothing to print, could
    // have raised the message between two reports.
    for (const testhook::Shown &s : testhook::shown())
        EXPECT_NE(s.text, QStringLiteral("Ei tulostettavia rivejä."));
}

TEST_F(SellerStatistics, UnitHistoryMatchesTheIdentifierIgnoringCaseInTheRowsPeriod)
{
    auto l = platform::dao::Database::open(laskutus);
    // The same identifier goes to three invoices, in small letters, while the searches use
    // capitals. Invoice 11 is dated 1.4. and must stay out.
    l.Execute(QStringLiteral("UPDATE Laskuotsikot SET Viitteenne = 'abc-123' WHERE Laskuntunniste IN ('1', '10', '11')"));
    l.Close();
    auto db = platform::dao::Database::open(laskutus);
    const auto tunnisteet = [&](const QString &tunnus, bool uusinEnsin) {
        AutoTilasto::Tunnuksenrajaus r{tunnus, QStringLiteral("Viitteenne"), QDate(2025, 3, 1), QDate(2025, 3, 31),
                                       uusinEnsin};
        QStringList t;
        // The query text comes from the limits in r, while the values are bound separately and in
        // this order: identifier, first day, last day.
        for (const QVariantList &rivi : db.ReadRows(AutoTilasto::tunnuksenRivitKysely(r),
                                                    {tunnus, QStringLiteral("1.3.2025"), QStringLiteral("31.3.2025")}))
            t << rivi.value(1).toString();
        // Invoice 1 has two product rows and would appear twice. Removing duplicates keeps the
        // first occurrence, so the order of the invoices can still be compared.
        t.removeDuplicates();
        return t;
    };
    EXPECT_EQ(tunnisteet(QStringLiteral("ABC-123"), false), (QStringList{QStringLiteral("1"), QStringLiteral("10")}));
    EXPECT_EQ(tunnisteet(QStringLiteral("ABC-123"), true), (QStringList{QStringLiteral("10"), QStringLiteral("1")}));
    // A trailing space is part of the identifier and is not trimmed away, so nothing matches.
    EXPECT_TRUE(tunnisteet(QStringLiteral("ABC-123 "), false).isEmpty());
    // A field name not among the three is never spliced in.
    EXPECT_TRUE(AutoTilasto::tunnuksenRivitKysely({QString(), QStringLiteral("x; DROP"), {}, {}, false})
                    .contains(QStringLiteral("h.Viitteenne = ?")));

    // The dialog asks for both dates and keeps its values.
    queueModal<frmAutoHistoria>([](frmAutoHistoria &d) {
        d.txtTunnus->setText(QStringLiteral("ABC-123"));
        d.txtAlku->setText(QStringLiteral("1.3.2025"));
        d.txtLoppu->clear();
        // The answer is queued before the click, because the message box opens inside it.
        queueMsgBoxAnswer(platform::forms::vbOK);
        d.cmdOK->click();
        EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät"));
        d.cmdPeruuta->click();
    });
    AutoTilasto::AutoHistoriaTilasto();
    // The identifier was stored although the dialog rejected the dates and was then closed with
    // Cancel.
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(company + QStringLiteral("autohist.oma"), QString(), QStringLiteral("txtTunnus")),
              QStringLiteral("ABC-123"));
}
