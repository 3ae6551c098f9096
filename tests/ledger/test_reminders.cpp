// Payment reminders and account statements printed through their layouts on the recording
// printer: the rows, interest and sums, the pages, the refused layouts, the collection texts, the
// messages, and what an accepted reminder writes into the ledger.
#include "reminder_fixture.h"

#include "invoice_print/reminder_print.h"
#include "invoice_print/reminder_rows.h"
#include "platform/core/VbError.h"
#include "platform/forms/gridformat.h"

#include <QFile>

using namespace platform::forms;
using namespace platform::forms::testhook;
using KoRsTulosta::Hyvaksynta;

namespace {

// Prints reminders and statements for one customer from ledger rows that each test adds itself,
// then reads back the texts, pages and messages the recording printer and the message hook kept. A
// test adds its rows, changes settings or layouts if it needs to, queues the answers to the coming
// message boxes, and only then prints, because a box takes its answer while the print call runs.
// Cases that loop within one test share the database and the job list, so they empty the rows or
// jobs left by the case before. The first test needs none of this and checks the arithmetic alone.
class Reminders : public ReminderFixture {};

TEST(ReminderArithmetic, InterestDaysAndPennyRounding)
{
    using VareZevYht2::Raha;
    // The day the overdue days are counted to: 15 days left in March after the 16th and 15 in
    // April give 30. The due day itself, a later date, a word and an empty text all give 0.
    const QDate kasittely(2026, 4, 15);
    EXPECT_EQ(KoRsTulosta::ylipaivia(QStringLiteral("16.3.2026"), kasittely), 30);
    EXPECT_EQ(KoRsTulosta::ylipaivia(QStringLiteral("15.4.2026"), kasittely), 0);
    EXPECT_EQ(KoRsTulosta::ylipaivia(QStringLiteral("1.5.2026"), kasittely), 0);
    EXPECT_EQ(KoRsTulosta::ylipaivia(QStringLiteral("heti"), kasittely), 0);
    EXPECT_EQ(KoRsTulosta::ylipaivia(QString(), kasittely), 0);
    // 100,00 at 10 % for 30 days is 100 * 0,10 * 30 / 365 = 0,8219, so 0,82; a 360-day year would
    // give 0,83. Ten times the sum gives 8,22 and not 8,20, since rounding comes after the
    // multiplication.
    EXPECT_EQ(KoRsTulosta::korko(Raha::senteista(10000), 10, 30), Raha::senteista(82));
    EXPECT_EQ(KoRsTulosta::korko(Raha::senteista(100000), 10, 30), Raha::senteista(822));
    // A negative sum earns no interest, so an advance or a credit note never brings a negative
    // interest line.
    EXPECT_EQ(KoRsTulosta::korko(Raha::senteista(-5000), 10, 30), Raha());
    // The setting "5" rounds to the nearest five cents: 105,82 goes down to 105,80 and 105,83 up
    // to 105,85.
    EXPECT_EQ(KoRsTulosta::pyoristaPenneihin(Raha::senteista(10582), QStringLiteral("5")), Raha::senteista(10580));
    EXPECT_EQ(KoRsTulosta::pyoristaPenneihin(Raha::senteista(10583), QStringLiteral("5")), Raha::senteista(10585));
    // An empty setting rounds to ten cents, with a half going away from zero: 105,85 becomes
    // 105,90 and -105,85 becomes -105,90. The setting "e" leaves the cents alone.
    EXPECT_EQ(KoRsTulosta::pyoristaPenneihin(Raha::senteista(10585), QStringLiteral("")), Raha::senteista(10590));
    EXPECT_EQ(KoRsTulosta::pyoristaPenneihin(Raha::senteista(-10585), QStringLiteral("")), Raha::senteista(-10590));
    EXPECT_EQ(KoRsTulosta::pyoristaPenneihin(Raha::senteista(10583), QStringLiteral("e")), Raha::senteista(10583));
}

TEST_F(Reminders, RowsShowOrdinalInterestAndTotals)
{
    lisaa("1", "501", "16.3.2026", 100.0);           // 30 days: 0,82 and 100,82
    // The stored count is of reminders already sent, so "2" prints as "3."; an empty count prints
    // as "1.". The open sums make 100 + 200 - 50 = 250,00.
    lisaa("2", "502", "5.4.2026", 200.0, "2");       // third reminder
    lisaa("3", "503", "1.4.2026", -50.0, "", "7");  // an advance lowers the totals
    queueMsgBoxAnswer(vbNo);
    EXPECT_EQ(KoRsTulosta::TulostaMuistutus(QStringLiteral("100")), KoRsTulosta::Muistutuksentulos::Aloitettu);
    const QStringList t = kaikki();
    for (const char *odotettu : {"1.", "3.", "501", "0,82", "100,82", "-50,00", "Asiakas Oy", "perintäteksti 3",
                                 "250,00", "Korko+avoin", "Avoinna euro"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(odotettu))) << odotettu << " in " << t.join(u'|').toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Asiakas Oy")), 2);  // above the rows and below them
    EXPECT_EQ(jobs->size(), 1u);
    EXPECT_EQ(viestit().last(), QStringLiteral("Hyväksytäänkö maksumuistutus?"));
    EXPECT_EQ(kentta("1", "Monesko karhu"), QString());  // No leaves the ledger as it was
}

TEST_F(Reminders, FeeAndRoundingLines)
{
    asetukset({QStringLiteral("PERINTÄKULUT = 5")});
    // 100,00 open, 0,82 interest and the fee of 5,00 make 105,82. Rounding to five cents gives
    // 105,80, and the difference prints as its own line, -0,02.
    perustiedot({QStringLiteral("PENNINPYÖRISTYS = 5")});
    lisaa("1", "501", "16.3.2026", 100.0);
    queueMsgBoxAnswer(vbNo);
    KoRsTulosta::TulostaMuistutus(QStringLiteral("100"));
    const QStringList t = kaikki();
    for (const char *odotettu : {"Huomautusmaksu", "5,00", "Pyöristys", "-0,02", "105,80"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(odotettu))) << odotettu << " in " << t.join(u'|').toStdString();
}

TEST_F(Reminders, PagesFollowTheRowSlots)
{
    // The counts sit on both sides of a page break: 7 and 8 rows for the reminder, 9 and 10 for
    // the statement. A page break prints the carried sum twice, once on the page it leaves and
    // once on the next, so the middle page of three has two such lines.
    const struct {
        bool muistutus;
        int laskuja, sivuja;
        QList<int> siirtosummia;  // carried-sum lines per page
    } tapaukset[] = {{true, 7, 1, {0}},           {true, 8, 2, {1, 1}},    {true, 17, 2, {1, 1}},
                     {false, 9, 1, {0}},          {false, 10, 2, {1, 1}},  {true, 20, 3, {1, 2, 1}}};
    for (const auto &t : tapaukset) {
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("DELETE FROM Reskontra"));
        db.Close();
        // Jobs pile up from print to print. Left in place, the earlier case's pages would add to
        // the page count, and its invoice numbers, which start again from 600, would be found
        // twice.
        jobs->clear();
        for (int i = 0; i < t.laskuja; ++i)
            lisaa(QString::number(i + 1), QString::number(600 + i), QStringLiteral("1.4.2026"), 10.0);
        if (t.muistutus) {
            queueMsgBoxAnswer(vbNo);
            KoRsTulosta::TulostaMuistutus(QStringLiteral("100"));
        } else {
            KoRsTulosta::TulostaTiliote(QStringLiteral("100"));
        }
        const QList<QStringList> s = sivut();
        // Stops the test on a wrong page count, so that the last page is not asked from an empty
        // list below.
        ASSERT_EQ(s.size(), t.sivuja) << t.laskuja;
        QList<int> siirrot;
        for (const QStringList &sivu : s)
            siirrot << int(sivu.count(QStringLiteral("Siirtosumma")));
        EXPECT_EQ(siirrot, t.siirtosummia) << t.laskuja;
        // Every row is 10,00, so 17 rows must end in 170,00 on the last page: the sum runs over
        // all pages and doesn't start again at a break.
        EXPECT_TRUE(s.last().contains(platform::forms::formatNumberPattern(10.0 * t.laskuja, "###########0.00")))
            << t.laskuja;
        // Each invoice number prints exactly once, so no row is lost or repeated where the page
        // changes.
        for (int i = 0; i < t.laskuja; ++i)
            EXPECT_EQ(kaikki().count(QString::number(600 + i)), 1) << t.laskuja << " " << i;
    }
}

TEST_F(Reminders, ZeroSumsCarryNothing)
{
    // Not yet due, so no interest: after the first eleven the sums are all 0 at the page break.
    lisaa("1", "700", QStringLiteral("1.5.2026"), 0.0);
    // Odd rows are advances of -10 and even ones invoices of 10. Rows 1 to 10 hold five of each
    // and cancel out; the twelfth, another -10, is the one that needs a second page.
    for (int i = 1; i < 12; ++i)
        lisaa(QString::number(i + 1), QString::number(700 + i), QStringLiteral("1.5.2026"), i % 2 ? -10.0 : 10.0, "",
              i % 2 ? "7" : "1");
    KoRsTulosta::TulostaTiliote(QStringLiteral("100"));
    // Without a second page there would be no break, and the missing carried sum would prove
    // nothing.
    ASSERT_EQ(sivut().size(), 2);
    EXPECT_FALSE(kaikki().contains(QStringLiteral("Siirtosumma")));
}

TEST_F(Reminders, LayoutsWithTooFewSlotsAreRefusedByName)
{
    lisaa("1", "501", "16.3.2026", 100.0);
    // One slot below the reminder's least number of 6, as 3 below is for the statement's 4. The
    // returned text is looked for in the message, which must tell the user which layout to
    // correct.
    const QString m = muistutus(5);
    queueMsgBoxAnswer(vbOK);
    KoRsTulosta::TulostaMuistutus(QStringLiteral("100"));
    const QString t = tiliote(3);
    queueMsgBoxAnswer(vbOK);
    KoRsTulosta::TulostaTiliote(QStringLiteral("100"));
    EXPECT_TRUE(jobs->empty());
    // The size is checked first because the next lines take messages by position; the reminder's
    // refusal comes before the statement's.
    ASSERT_EQ(viestit().size(), 2);
    EXPECT_TRUE(viestit().at(0).contains(m) && viestit().at(0).contains(QStringLiteral("vähintään 6")));
    EXPECT_TRUE(viestit().at(1).contains(t) && viestit().at(1).contains(QStringLiteral("vähintään 4")));
}

TEST_F(Reminders, ARowLineAboveTheHeadingPrints)
{
    lisaa("1", "501", "16.3.2026", 100.0);
    // A row slot comes before the heading line here, so the rows must not wait for the heading to
    // be printed. 100,82 is the invoice with its 30 days of interest.
    muistutus(12, {QStringLiteral("@MUISTUTUSRIVI")});
    queueMsgBoxAnswer(vbNo);
    KoRsTulosta::TulostaMuistutus(QStringLiteral("100"));
    EXPECT_TRUE(kaikki().contains(QStringLiteral("100,82")));
}

TEST_F(Reminders, WhatStopsAReminderBeforePrinting)
{
    // An invoice due on the processing day is not overdue yet. A due date that is no date stops
    // the whole reminder, even when another invoice is overdue, and its message comes ahead of the
    // one saying that nothing is due, as the third case shows.
    const struct {
        const char *erapaiva, *toinen, *viesti;
    } tapaukset[] = {
        {"15.4.2026", nullptr, "Ei kyseisenlaisia erääntyneitä laskuja"},
        {"1.4.2026", "heti", "Laskussa 502 eräpäivä ei ole päivämäärämuotoinen. Käy muuttamassa se ja yritä "
                             "tulostusta uudelleen."},
        {"1.5.2026", "heti", "Laskussa 502 eräpäivä ei ole päivämäärämuotoinen. Käy muuttamassa se ja yritä "
                             "tulostusta uudelleen."},
    };
    for (const auto &t : tapaukset) {
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("DELETE FROM Reskontra"));
        db.Close();
        // Forgets the previous case's message, since the shown messages are compared as a whole
        // list.
        testhook::clearShown();
        lisaa("1", "501", QString::fromUtf8(t.erapaiva), 100.0);
        if (t.toinen)
            lisaa("2", "502", QString::fromUtf8(t.toinen), 100.0);
        queueMsgBoxAnswer(vbOK);
        EXPECT_EQ(KoRsTulosta::TulostaMuistutus(QStringLiteral("100")), KoRsTulosta::Muistutuksentulos::EiTulostettu);
        EXPECT_EQ(viestit(), QStringList{QString::fromUtf8(t.viesti)});
        EXPECT_TRUE(jobs->empty());
    }
}

TEST_F(Reminders, OneInvoiceOnlyAndItsCountRaised)
{
    // Also overdue and of the same customer, so only the invoice number given to the print call
    // keeps it out. Its count must stay at 1 after the acceptance.
    lisaa("1", "501", "16.3.2026", 100.0, "1");
    lisaa("2", "502", "16.3.2026", 70.0);
    queueMsgBoxAnswer(vbYes);
    KoRsTulosta::TulostaMuistutus(QStringLiteral("100"), QStringLiteral("502"));
    EXPECT_FALSE(kaikki().contains(QStringLiteral("501")));
    EXPECT_TRUE(kaikki().contains(QStringLiteral("502")));
    EXPECT_EQ(kentta("2", "Monesko karhu"), QStringLiteral("1"));
    // Accepting stores the processing day as the reminder date next to the raised count.
    EXPECT_EQ(kentta("2", "Karhupäivä"), QStringLiteral("15.4.2026"));
    EXPECT_EQ(kentta("1", "Monesko karhu"), QStringLiteral("1"));
}

TEST_F(Reminders, CollectionTextByTheHighestOrdinalPrintedBeforeIt)
{
    // Counts "", "2" and "1" print as ordinals 1, 3 and 2, and the highest picks text 3. A count
    // of 9 would give ordinal 10, but the texts end at 8. With the text placed above the rows no
    // ordinal has been printed yet, so text 1 is used although the invoice is on its fourth
    // reminder.
    const struct {
        QStringList karhut;
        bool ylla;
        const char *teksti;
    } tapaukset[] = {{{"", "2", "1"}, false, "perintäteksti 3"},
                     {{"9"}, false, "perintäteksti 8"},
                     {{"3"}, true, "perintäteksti 1"}};
    for (const auto &t : tapaukset) {
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("DELETE FROM Reskontra"));
        db.Close();
        jobs->clear();
        for (int i = 0; i < t.karhut.size(); ++i)
            lisaa(QString::number(i + 1), QString::number(500 + i), "16.3.2026", 10.0, t.karhut.at(i));
        // Replaces the layout with one that has the text first and just the six row slots a
        // reminder needs. This is the last case, so no later one prints with it.
        if (t.ylla)
            tiedosto(QStringLiteral("muistutus.lom"),
                     {"@PERINTÄTEKSTI", "", "@MUISTUTUSOTSIKOT", "@MUISTUTUSRIVI", "@MUISTUTUSRIVI", "@MUISTUTUSRIVI",
                      "@MUISTUTUSRIVI", "@MUISTUTUSRIVI", "@MUISTUTUSRIVI"});
        queueMsgBoxAnswer(vbNo);
        KoRsTulosta::TulostaMuistutus(QStringLiteral("100"));
        const QStringList kaikkiTekstit = kaikki();
        EXPECT_TRUE(kaikkiTekstit.contains(QString::fromUtf8(t.teksti))) << kaikkiTekstit.join(u'|').toStdString();
    }
}

TEST_F(Reminders, TabMessagesPerPageAndUnknownCodesNameTheLayout)
{
    // Eight rows take two pages, which makes the messages about the heading line come twice.
    for (int i = 0; i < 8; ++i)
        lisaa(QString::number(i + 1), QString::number(500 + i), "16.3.2026", 10.0);
    QStringList r{"@MUISTUTUSOTSIKOT\t@TUNTEMATON"};
    for (int i = 0; i < 12; ++i)
        r << "@MUISTUTUSRIVI";
    const QString polku = tiedosto(QStringLiteral("muistutus.lom"), r);
    // Two messages on each of two pages need four OK answers; the fifth answer is for the
    // acceptance question, which comes after the printing.
    for (int i = 0; i < 4; ++i)
        queueMsgBoxAnswer(vbOK);
    queueMsgBoxAnswer(vbNo);
    KoRsTulosta::TulostaMuistutus(QStringLiteral("100"));
    const QStringList v = viestit();
    const QString tab = QStringLiteral("Lomakesovituksessa ") + polku +
                        QStringLiteral(" rivillä 1 on TAB-merkki. Asettelu ei tule siistiksi. Käytä TABin sijaan välilyöntejä.");
    const QString tuntematon = QStringLiteral("Lomakesovituksessa tuntematon koodaus '@TUNTEMATON'.Korjaa tiedosto ") + polku;
    // The whole list is compared, so the order counts too: on each page first the tab, then the
    // unknown code.
    EXPECT_EQ(v, QStringList({tab, tuntematon, tab, tuntematon, QStringLiteral("Hyväksytäänkö maksumuistutus?")}));
}

TEST_F(Reminders, AcceptanceWritesEveryPrintedRowOrNone)
{
    lisaa("1", "501", "16.3.2026", 100.0, "2");
    lisaa("2", "502", "17.3.2026", 100.0);
    lisaa("3", "503", "1.5.2026", 100.0);  // not due: not printed, not marked
    queueMsgBoxAnswer(vbYes);
    KoRsTulosta::TulostaMuistutus(QStringLiteral("100"));
    EXPECT_EQ(kentta("1", "Monesko karhu"), QStringLiteral("3"));
    EXPECT_EQ(kentta("2", "Monesko karhu"), QStringLiteral("1"));
    EXPECT_EQ(kentta("3", "Monesko karhu"), QString());

    // A failure at the second row: the first is not written either, and one report tells it.
    const QStringList ennen = sisalto();
    // The hook throws when the writing reaches row 2, by which time row 1 has had its turn. Only a
    // write that is undone as a whole leaves the ledger equal to the copy taken before.
    KoRsTulosta::asetaHyvaksynnanKoukku([](const QVariant &tunniste) {
        if (tunniste.toString() == QLatin1String("2"))
            throw platform::VbError(3260, QStringLiteral("Lukittu"));
    });
    expectReport();
    // This mode accepts without the question, so no Yes is queued; the one thing awaited is the
    // report.
    KoRsTulosta::TulostaMuistutus(QStringLiteral("100"), QString(), Hyvaksynta::Kaikille);
    // The hook stays set until it is cleared and would make later acceptances fail too.
    KoRsTulosta::asetaHyvaksynnanKoukku({});
    EXPECT_EQ(sisalto(), ennen);
    // Nothing left in the queue means that the expected report was really shown.
    EXPECT_EQ(testhook::pendingAnswers(), 0);
}

TEST_F(Reminders, TheCustomerNumberIsAValue)
{
    // A quote would end a text literal if the number were pasted into the query, and a percent
    // sign used as a pattern would let "1%" match customer 100 as well. Each number must find its
    // own invoice and never 503.
    lisaa("1", "501", "16.3.2026", 100.0, "", "1", QStringLiteral("1'0"));
    lisaa("2", "502", "16.3.2026", 100.0, "", "1", QStringLiteral("1%"));
    lisaa("3", "503", "16.3.2026", 100.0, "", "1", QStringLiteral("100"));
    for (const QString &asno : {QStringLiteral("1'0"), QStringLiteral("1%")}) {
        jobs->clear();
        queueMsgBoxAnswer(vbNo);
        KoRsTulosta::TulostaMuistutus(asno);
        const QStringList t = kaikki();
        EXPECT_EQ(t.contains(QStringLiteral("501")), asno == QLatin1String("1'0"));
        EXPECT_EQ(t.contains(QStringLiteral("502")), asno == QLatin1String("1%"));
        EXPECT_FALSE(t.contains(QStringLiteral("503")));
    }
}

TEST_F(Reminders, StatementListsEveryOpenItemAndChangesNothing)
{
    // Added out of order on purpose. The statement puts the rows without a usable date first and
    // the others by due date, so 504 of March comes before 501 of May.
    lisaa("1", "501", "1.5.2026", 100.0);  // not yet due
    lisaa("2", "502", QString(), 40.0);    // no due date: first
    lisaa("3", "503", "heti", 30.0);       // no date: 0 days
    lisaa("4", "504", "16.3.2026", 100.0);
    const QStringList ennen = sisalto();
    KoRsTulosta::TulostaTiliote(QStringLiteral("100"));
    // Taken before the second print, so the positions compared below come from one statement only.
    const QStringList kerran = kaikki();
    KoRsTulosta::TulostaTiliote(QStringLiteral("100"));
    // Compared after two statements: unlike an accepted reminder, a statement raises no count and
    // stores no date.
    EXPECT_EQ(sisalto(), ennen);
    ASSERT_EQ(jobs->size(), 2u);
    const QStringList t = kerran;
    EXPECT_LT(t.indexOf(QStringLiteral("502")), t.indexOf(QStringLiteral("504")));
    EXPECT_LT(t.indexOf(QStringLiteral("503")), t.indexOf(QStringLiteral("504")));
    EXPECT_LT(t.indexOf(QStringLiteral("504")), t.indexOf(QStringLiteral("501")));
    EXPECT_TRUE(t.contains(QStringLiteral("100,82")));
    EXPECT_TRUE(t.contains(QStringLiteral("270,82")));  // 270,00 open and 0,82 interest
    EXPECT_TRUE(t.contains(QStringLiteral("tiliotteen teksti 15.4.2026")));
    EXPECT_TRUE(viestit().isEmpty());
}

}  // namespace

namespace {

TEST_F(Reminders, ShippedLayoutsPrintWithoutAMessageInsideThePage)
{
    const QString lahde = QStringLiteral(VELMOR_SOURCE_DIR "/data/lom/");
    for (const char *nimi : {"maksumui.lom", "perint1.lom", "perint2.lom", "perint3.lom", "perint4.lom", "tiliote.lom",
                             "tiliotxt.lom"}) {
        // QFile::copy does not overwrite, so a file already there under the same name has to go
        // first.
        QFile::remove(company + QString::fromLatin1(nimi));
        ASSERT_TRUE(QFile::copy(lahde + QString::fromLatin1(nimi), company + QString::fromLatin1(nimi))) << nimi;
    }
    QStringList omat{QStringLiteral("MAKSUMUISTUTUS = maksumui.lom"), QStringLiteral("TILIOTE = tiliote.lom"),
                     QStringLiteral("TILIOTETEKSTI = tiliotxt.lom")};
    // Eight text settings share four files: 1 to 3 have their own, and 4 to 8 all use the fourth.
    for (int n = 1; n <= 8; ++n)
        omat << QStringLiteral("PERINTÄTEKSTI%1 = perint%2.lom").arg(n).arg(qMin(n, 4));
    asetukset(omat);
    perustiedot({QStringLiteral("OSOITE = Pitkäkatu 123 B 45"), QStringLiteral("PAIKKA = 00100 Helsinki"),
                 QStringLiteral("LY-TUNNUS = 1234567-1"), QStringLiteral("IBAN1 = FI21 1234 5600 0007 85"),
                 QStringLiteral("BIC1 = NDEAFIHH")});
    // Long numbers, names and sums test the widths. The counts run from 0 to 4, so the highest
    // ordinal is 5, whose text comes from the fourth file.
    for (int i = 0; i < 10; ++i)
        lisaa(QString::number(i + 1), QString::number(2026000100 + i), QStringLiteral("16.3.2026"), 12345.67,
              QString::number(i % 5), QStringLiteral("1"), QStringLiteral("100234"),
              QStringLiteral("Asiakasyritys Esimerkki Oy"));
    // One answer is enough for both prints, because the statement asks nothing.
    queueMsgBoxAnswer(vbNo);
    KoRsTulosta::TulostaMuistutus(QStringLiteral("100234"));
    KoRsTulosta::TulostaTiliote(QStringLiteral("100234"));
    EXPECT_EQ(viestit(), QStringList{QStringLiteral("Hyväksytäänkö maksumuistutus?")});
    ASSERT_EQ(jobs->size(), 2u);
    EXPECT_EQ(jobs->at(0).pages.size(), 2u);
    const QStringList t = kaikki();
    for (const char *odotettu : {"MAKSUMUISTUTUS", "TILIOTE", "VIIMEINEN MAKSUKEHOTUS", "Asiakasyritys Esimerkki Oy",
                                 "10 %", "FI21 1234 5600 0007 85", "12 345,67"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(odotettu))) << odotettu << " in " << t.join(u'|').toStdString();
    // The layouts' thousands code groups the rows and sums; it prints nothing itself.
    for (const QString &teksti : t) {
        EXPECT_FALSE(teksti.contains(QStringLiteral("TUHATEROTIN"))) << teksti.toStdString();
        // The sum must appear only in its grouped form, 12 345,67; one ungrouped figure in a row
        // or a total fails here.
        EXPECT_FALSE(teksti.contains(QStringLiteral("12345,67"))) << teksti.toStdString();
    }
    printer::Printer &p = printer::current();
    const double leveys = p.scaleWidth(), korkeus = p.scaleHeight();
    for (const printer::Document &d : *jobs)
        for (const printer::Page &sivu : d.pages)
            for (const printer::DrawOp &op : sivu.ops) {
                if (op.kind != printer::DrawOp::Kind::Text)
                    continue;
                // The width is measured with the printer's current font, so the font the text was
                // drawn with is set for the measuring and the old one put back afterwards.
                const auto vanha = p.font();
                p.setFont(op.font);
                // The small allowance keeps a text that ends exactly at the right edge from
                // failing on floating-point error.
                EXPECT_LE(op.scaledAt.x() + p.textWidth(op.text), leveys + 1e-9) << op.text.toStdString();
                p.setFont(vanha);
                EXPECT_LE(op.scaledAt.y(), korkeus) << op.text.toStdString();
            }
}

}  // namespace
