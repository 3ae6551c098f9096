// The margin by invoice and by seller: the margin factor of each invoice over all its rows, the
// margins against the net purchase prices, the seller and group filters, the average margin line,
// the result tables left in the invoicing database, and the commands through their dialogs.
#include "statistics_fixture.h"

#include "platform/forms/MsgBox.h"
#include "statistics/frmTilastoKateLaskuittain.h"
#include "statistics/frmTilastoKysy.h"
#include "statistics/margin_statistics.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using platform::forms::testhook::queueModal;
namespace testhook = platform::forms::testhook;
using Tilasto::Kateryhmittely;

// SetUp() stores five invoices whose margins can be worked out by hand, and laske() runs the
// calculation on them in a work database and hands back the rows. Expected values in the tests
// rest on these amounts, so a changed invoice changes the averages, the row counts and the printed
// figures too.
class MarginStatistics : public StatisticsFixture {
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        tuote({QStringLiteral("K1"), QStringLiteral("kone"), QStringLiteral("Kone"), QStringLiteral("kpl"), 40.0, 24.0});
        auto t = platform::dao::Database::open(tuotteet);
        // The UPDATE has no WHERE, so every product in the register costs 25. Two units of K1
        // therefore cost 50.00, the figure behind the margins 80 - 50 = 30 and 72 - 50 = 22.
        t.Execute(QStringLiteral("UPDATE Tuotteet SET Ostohinta = 25"));
        t.Close();
        // Net 80.00 over 2 units at 25.00, Loppusumma the rows' gross: margin 30.00, 37.50 %; the row
        // without a product number counts nowhere but in the invoice's gross sum.
        lasku(QStringLiteral("1"), QStringLiteral("3.3.2025"), 0.0, 111.6,
              {{QStringLiteral("K1"), QStringLiteral("kone"), 2.0, 80.0, 0.0, 80.0, 19.2, 99.2},
               {QVariant(), QVariant(), 1.0, 10.0, 0.0, 10.0, 2.4, 12.4}},
              QStringLiteral("Matti"));
        // Loppusumma 90 % of the gross: net 72.00, margin 22.00, 30.56 %.
        lasku(QStringLiteral("2"), QStringLiteral("10.3.2025"), 9.92, 89.28,
              {{QStringLiteral("K1"), QStringLiteral("KONE"), 2.0, 80.0, 0.0, 80.0, 19.2, 99.2}}, QStringLiteral("maija"));
        // No seller; a product missing from the register: sales unscaled, no margin.
        lasku(QStringLiteral("3"), QStringLiteral("20.3.2025"), 0.0, 31.0,
              {{QStringLiteral("X"), QStringLiteral("muu"), 1.0, 50.0, 0.0, 50.0, 12.0, 62.0}});
        // No net sales: 0 %.
        lasku(QStringLiteral("10"), QStringLiteral("21.3.2025"), 0.0, 0.0,
              {{QStringLiteral("K1"), QStringLiteral("kone"), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}}, QStringLiteral("Liisa"));
        // Outside the period.
        lasku(QStringLiteral("4"), QStringLiteral("1.4.2025"), 0.0, 99.2,
              {{QStringLiteral("K1"), QStringLiteral("kone"), 2.0, 80.0, 0.0, 80.0, 19.2, 99.2}}, QStringLiteral("Matti"));
    }

    // Runs March 2025 on the net basis and returns the rows of the report query. The one filter
    // argument serves both groupings, and the average is computed only when the caller passes a
    // pointer for it.
    QList<QVariantList> laske(Kateryhmittely ryhmittely, std::optional<QString> rajaus = std::nullopt,
                              double *keskikate = nullptr)
    {
        Tilasto::Tyotietokanta tyo;
        // Both filters start unset. The next statement fills the one that suits the grouping: the
        // seller for the report by invoice, the product group for the report by seller.
        Tilasto::KatelaskelmanValinnat v{QDate(2025, 3, 1), QDate(2025, 3, 31), ryhmittely, {}, {}};
        (ryhmittely == Kateryhmittely::Laskuittain ? v.myyja : v.tuoteryhma) = rajaus;
        // Must come first: the average and the report query both read what this call leaves in the
        // work database.
        Tilasto::laskeKatelaskelma(tyo, laskutus, tuotteet, v, Tilasto::Ostohintaperuste::Netto);
        if (keskikate)
            *keskikate = Tilasto::katelaskelmanKeskikate(tyo, ryhmittely);
        // The rows are read into a list before tyo goes out of scope and takes its file with it.
        return tyo.db().ReadRows(Tilasto::katelaskelmaKysely(ryhmittely));
    }
};

TEST_F(MarginStatistics, ByInvoiceScalesEachInvoiceAndRoundsTheMargins)
{
    // -1 can't pass for the expected average, so a call that never wrote through the pointer would
    // show.
    double keskikate = -1;
    const QList<QVariantList> rivit = laske(Kateryhmittely::Laskuittain, std::nullopt, &keskikate);
    struct Odotettu {
        const char *tunniste, *myyja;
        double brutto, netto;
        QVariant kate;
        double prosentti;
    };
    // Invoice 2 has the factor 89.28 / 99.2 = 0.9, so net 80 becomes 72. Invoice 3 would have 31 /
    // 62 = 0.5, yet its amounts are expected whole, because its product isn't in the register. Its
    // margin is null, unlike the margin 0 of invoice 10, while both percentages are 0. Invoice 10
    // stands after 3, which a text order of the identifiers would not give.
    const Odotettu odotetut[] = {
        {"1", "Matti", 99.2, 80.0, 30.0, 37.5},
        {"2", "maija", 89.28, 72.0, 22.0, 30.56},
        {"3", "", 62.0, 50.0, QVariant(), 0.0},
        {"10", "Liisa", 0.0, 0.0, 0.0, 0.0},
    };
    // ASSERT, not EXPECT: the loop below indexes four rows and must not run on a shorter list.
    ASSERT_EQ(rivit.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Odotettu &o = odotetut[i];
        EXPECT_EQ(rivit[i][0].toString(), QString::fromLatin1(o.tunniste));
        EXPECT_EQ(rivit[i][5].toString(), QString::fromLatin1(o.myyja));
        EXPECT_NEAR(rivit[i][6].toDouble(), o.brutto, 1e-9);
        EXPECT_NEAR(rivit[i][7].toDouble(), o.netto, 1e-9);
        if (o.kate.isNull())
            EXPECT_TRUE(rivit[i][8].isNull());
        else
            EXPECT_NEAR(rivit[i][8].toDouble(), o.kate.toDouble(), 1e-9);
        EXPECT_NEAR(rivit[i][9].toDouble(), o.prosentti, 1e-9);
    }
    // (30 + 22 + 0) / (80 + 72 + 50 + 0)
    EXPECT_NEAR(keskikate, 25.74, 1e-9);

    // "m*" takes Matti and maija.
    EXPECT_EQ(laske(Kateryhmittely::Laskuittain, QStringLiteral("m*")).size(), 2);
    // Without a wildcard the name must match as a whole, but in any case: "matti" finds Matti and
    // not maija. The average is overwritten by this run and covers his invoice alone, 30 / 80 =
    // 37.5 %.
    const QList<QVariantList> matti = laske(Kateryhmittely::Laskuittain, QStringLiteral("matti"), &keskikate);
    ASSERT_EQ(matti.size(), 1);
    EXPECT_EQ(Tilasto::keskikatteenRivi(keskikate), QStringLiteral("Keskikate: 37,5 %"));
}

TEST_F(MarginStatistics, BySellerSumsInvoicesWithoutASellerOnAnEmptyLine)
{
    const QList<QVariantList> rivit = laske(Kateryhmittely::Myyjittain);
    ASSERT_EQ(rivit.size(), 4);
    // Invoice 3 has no seller but isn't dropped; its net 50.00 forms the line with the empty name,
    // which sorts first.
    EXPECT_TRUE(rivit[0][0].toString().isEmpty());
    EXPECT_NEAR(rivit[0][2].toDouble(), 50.0, 1e-9);
    QStringList myyjat;
    for (const QVariantList &r : rivit)
        myyjat << r[0].toString();
    // The order ignores case: maija comes before Matti, where a plain character order would put
    // the capital M first.
    EXPECT_EQ(myyjat, (QStringList{QString(), QStringLiteral("Liisa"), QStringLiteral("maija"), QStringLiteral("Matti")}));
    // The group "kone" takes the registered rows only, any case.
    const QList<QVariantList> kone = laske(Kateryhmittely::Myyjittain, QStringLiteral("kone"));
    // Liisa, maija and Matti remain. The line without a seller goes, since invoice 3 holds only
    // the group "muu"; maija stays although her row is stored as "KONE".
    ASSERT_EQ(kone.size(), 3);
}

class MarginStatisticsCommand : public MarginStatistics {
protected:
    void SetUp() override
    {
        MarginStatistics::SetUp();
        neverAsk();
    }

    // Queues the answers for the next dialog by invoice, so it has to be called before the
    // command. An empty seller chooses all invoices, and kohde is a pointer to the radio button
    // member of the wanted destination.
    void vastaaLaskuittain(const QString &myyja, QRadioButton *frmTilastoKateLaskuittain::*kohde)
    {
        // Captured by value, because the handler runs after this function has returned.
        queueModal<frmTilastoKateLaskuittain>([=](frmTilastoKateLaskuittain &d) {
            EXPECT_EQ(d.windowTitle().section(u' ', 0, 2), QStringLiteral("Katelaskelma laskuittain"));
            d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
            d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
            (myyja.isEmpty() ? d.optKaikkiLaskut : d.optMyyjanLaskut)->setChecked(true);
            // Set even when empty, so that no name the dialog opened with stays in the field.
            d.txtMyyja->setText(myyja);
            (d.*kohde)->setChecked(true);
            d.cmdTulosta->click();
        });
    }

    // The same for the report by seller, without a group choice: it takes all products.
    void vastaaMyyjittain(QRadioButton *frmTilastoKysy::*kohde)
    {
        queueModal<frmTilastoKysy>([=](frmTilastoKysy &d) {
            EXPECT_EQ(d.windowTitle().section(u' ', 0, 2), QStringLiteral("Katelaskelma myyjittäin"));
            d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
            d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
            d.optKaikki->setChecked(true);
            (d.*kohde)->setChecked(true);
            d.cmdTulosta->click();
        });
    }
};

TEST_F(MarginStatisticsCommand, AStopMidwayLeavesNoStatisticAndTheLastRunsTable)
{
    // A complete run first, so that there is a table to lose and one print job to count from.
    vastaaLaskuittain(QString(), &frmTilastoKateLaskuittain::optKirjoittimelle);
    Tilasto::KatelaskelmaLaskuittain();
    ASSERT_EQ(jobs->size(), 1u);
    // Opens the database anew at each call, so the comparison is between stored rows; the ORDER BY
    // keeps it independent of the storage order.
    auto kate = [this] {
        auto l = platform::dao::Database::open(laskutus);
        return l.ReadRows(QStringLiteral("SELECT Laskuntunniste, Kate FROM zzKateLaskuittain ORDER BY Laskuntunniste"));
    };
    const QList<QVariantList> ennen = kate();
    // Two empty lists would also be equal, so the comparison further down means something only if
    // this one has rows.
    ASSERT_FALSE(ennen.isEmpty());

    // "&Keskeytä" in the progress window at the third step of the run, for a seller with fewer rows.
    vastaaLaskuittain(QStringLiteral("matti"), &frmTilastoKateLaskuittain::optKirjoittimelle);
    // Forgets the messages of the first run; the loop below must see those of the stopped run
    // alone.
    testhook::clearShown();
    // The count starts at 0, so 2 stands for the third step. Like the dialog answers, it must be
    // queued before the command starts.
    testhook::queueProgressStop(2);
    Tilasto::KatelaskelmaLaskuittain();
    EXPECT_EQ(jobs->size(), 1u);  // nothing printed
    // The stopped run was limited to "matti", which matches one invoice of the four, so a table
    // rewritten even in part would differ.
    EXPECT_EQ(kate(), ennen);     // the last run's table for the reports stays whole
    for (const testhook::Shown &s : testhook::shown())
        EXPECT_NE(s.kind, testhook::Kind::MsgBox) << s.text.toStdString();
    // With the printer as the destination in both runs, no result window may have appeared either.
    EXPECT_FALSE(frmRuudulle::nykyinen());
}

TEST_F(MarginStatisticsCommand, DestinationsTextsAndTheTablesLeftForReports)
{
    // Screen.
    vastaaLaskuittain(QStringLiteral("matti"), &frmTilastoKateLaskuittain::optRuudulle);
    // The filter goes into the window title as typed, "matti", not as the seller's name is stored.
    Tilasto::KatelaskelmaLaskuittain();
    ASSERT_TRUE(frmRuudulle::nykyinen());
    EXPECT_EQ(frmRuudulle::nykyinen()->windowTitle(),
              QStringLiteral("Katelaskelma laskuittain / Jakso: 1.3.2025 - 31.3.2025 / Rajaus = Myyjä: matti"));
    // Accepting the dialog has left its settings file in the company folder.
    EXPECT_TRUE(QFileInfo::exists(company + QStringLiteral("tilakala.oma")));

    // Printer: the caption list, the average margin as the end text.
    vastaaLaskuittain(QStringLiteral("matti"), &frmTilastoKateLaskuittain::optKirjoittimelle);
    Tilasto::KatelaskelmaLaskuittain();
    ASSERT_EQ(jobs->size(), 1u);
    QStringList sivu = texts(jobs->at(0).pages.at(0));
    // Each text must be an element of the page's own list, so the match is exact. 30,00 and 37,50
    // are Matti's margin and percentage, written with a decimal comma.
    for (const char *teksti : {"Katelaskelma laskuittain", "Jakso: 1.3.2025 - 31.3.2025", "Myyjä: matti", "Lstunniste",
                               "Veroton €", "Kate %", "30,00", "37,50", "Keskikate: 37,5 %"})
        EXPECT_TRUE(sivu.contains(QString::fromUtf8(teksti))) << teksti << " | " << sivu.join(u'|').toStdString();

    // The by-invoice table stays in the invoicing database with the last run's rows.
    {
        auto l = platform::dao::Database::open(laskutus);
        const QList<QVariantList> rivit = l.ReadRows(QStringLiteral("SELECT Laskuntunniste, Kate FROM zzKateLaskuittain"));
        // Two runs for Matti have come before this, to the screen and to the printer. One row, not
        // two, shows that a run replaces the table instead of adding to it.
        ASSERT_EQ(rivit.size(), 1);
        EXPECT_NEAR(rivit[0][1].toDouble(), 30.0, 1e-9);
    }

    // By seller on paper: the field names as headings; the text file without captions.
    vastaaMyyjittain(&frmTilastoKysy::optKirjoittimelle);
    Tilasto::KatelaskelmaMyyjittain();
    ASSERT_EQ(jobs->size(), 2u);
    sivu = texts(jobs->at(1).pages.at(0));
    // No filter here, so the average is that of the whole period: 52 / 202 = 25.74 %.
    for (const char *teksti : {"Katelaskelma myyjittäin", "Myyjä", "Veroton myynti", "Kate%", "Keskikate: 25,74 %"})
        EXPECT_TRUE(sivu.contains(QString::fromUtf8(teksti))) << teksti << " | " << sivu.join(u'|').toStdString();
    EXPECT_TRUE(taulut(laskutus).contains(QStringLiteral("zzKateMyyjittain")));
    // The intermediate table of the run must not end up among the invoicing tables; only the
    // result tables for the reports stay there.
    EXPECT_FALSE(taulut(laskutus).contains(QStringLiteral("zzTilasto")));

    const QString tiedosto = company + QStringLiteral("kate.txt");
    vastaaLaskuittain(QString(), &frmTilastoKateLaskuittain::optLevylle);
    // Answers the question for the file name, so it has to be queued before the command asks.
    testhook::queueFileName(tiedosto);
    Tilasto::KatelaskelmaLaskuittain();
    // The words searched for below are plain ASCII apart from nothing else, so reading the bytes
    // as Latin-1 finds them.
    const QString teksti = QString::fromLatin1(readBytes(tiedosto));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Katelaskelma laskuittain"))) << teksti.toStdString();
    // The field names head the columns (cut to their width), not the printer's captions.
    EXPECT_TRUE(teksti.contains(QStringLiteral("Laskuntunni"))) << teksti.toStdString();
    // The percentage of invoice 2 shows that the file holds the rows of all sellers.
    EXPECT_TRUE(teksti.contains(QStringLiteral("30,56"))) << teksti.toStdString();
    // The average margin belongs to the printout; the text file ends without it.
    EXPECT_FALSE(teksti.contains(QStringLiteral("Keskikate"))) << teksti.toStdString();

    // Clipboard: the rows without a heading text.
    vastaaLaskuittain(QString(), &frmTilastoKateLaskuittain::optLeikepoydalle);
    Tilasto::KatelaskelmaLaskuittain();
    const QString leike = QGuiApplication::clipboard()->text();
    EXPECT_FALSE(leike.startsWith(QStringLiteral("Katelaskelma"))) << leike.toStdString();
    EXPECT_TRUE(leike.contains(QStringLiteral("maija"))) << leike.toStdString();

    // A period without rows: the engine's message, and an empty table for the reports.
    queueModal<frmTilastoKateLaskuittain>([](frmTilastoKateLaskuittain &d) {
        d.txtAlkaen->setText(QStringLiteral("1.1.2030"));
        d.txtPaattyen->setText(QStringLiteral("31.1.2030"));
        d.optKirjoittimelle->setChecked(true);
        d.cmdTulosta->click();
    });
    // The message about the empty result waits for an answer, which has to be ready before the
    // command runs.
    platform::forms::testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    Tilasto::KatelaskelmaLaskuittain();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Ei tulostettavia rivejä."));
    // Still the two earlier jobs: an empty result prints no page with headings alone.
    EXPECT_EQ(jobs->size(), 2u);
    auto l = platform::dao::Database::open(laskutus);
    // The query succeeds, so the table exists with no rows. Reports reading it don't get the
    // figures of the previous period.
    EXPECT_TRUE(l.ReadRows(QStringLiteral("SELECT * FROM zzKateLaskuittain")).isEmpty());
}
