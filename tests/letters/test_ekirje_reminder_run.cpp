// The eKirje reminder run over a ledger: one letter per customer with overdue invoices, its message
// and summary, and the runs that stop before writing.
#include "ledger/reminder_fixture.h"
#include "letters/ekirje_reminder_run.h"
#include "platform/core/VbError.h"

#include <QFile>
#include <QFileInfo>

namespace {

using namespace KarhueKirje;
namespace testhook = platform::forms::testhook;

// Runs the whole reminder letter job against a small ledger and judges it by what a user would
// meet: the message shown, the returned summary and the bytes of the written file. Each test first
// adds invoices with lisaa, then queues a message answer or announces a report, and only then
// calls KarhuaEraantyneeteKirje with the run that ajo() builds. tiedostonPolku ties the parts
// together, since ajo() writes there and tiedostonTavut() reads from there. The successful runs
// inspect the stream; the stopped runs return no result and must leave the target path as it was.
class EkirjeReminderRun : public ReminderFixture {
protected:
    // The base set-up has to come first, because the company folder used for the output path
    // belongs to it.
    void SetUp() override
    {
        ReminderFixture::SetUp();
        asetukset({QStringLiteral("KORKOPROSENTTI = 7,5"), QStringLiteral("PERINTÄKULUT = 5")});
        tiedostonPolku = company + QStringLiteral("EKIRJE.EPL");
    }
    // The hook is static and would outlive the test, so a throwing one left in place would break
    // the letters of later tests.
    void TearDown() override
    {
        eKirje::Tulostevirta::kirjoituksenKoeKoukku = nullptr;
        ReminderFixture::TearDown();
    }
    // Reads tiedostonPolku at the moment of the call, so a test that wants another target must
    // change the member before calling ajo(). The nine column widths go with nine texts, here all
    // empty.
    eKirjeAjo ajo() const
    {
        eKirjeAjo a;
        a.kirje.leveydet = {4, 9, 11, 11, 11, 6, 9, 12, 21};
        a.kirje.tekstit = QStringList(9, QString());
        a.palvelu = {QStringLiteral("123456"), QStringLiteral("abcd"), QStringLiteral("T"), QStringLiteral("1"),
                     QStringLiteral("Laskuttaja")};
        a.tiedosto = tiedostonPolku;
        a.toimenpide = eKirje::Toimenpide::Ei;
        return a;
    }
    QByteArray tiedostonTavut() const
    {
        QFile f(tiedostonPolku);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString tiedostonPolku;
};

// Customer 300 has one invoice not yet due and one with nothing open, so it gets no letter and the
// count stays at 2. The total due is 100 - 30 + 50 = 120,00: the advance lowers it.
TEST_F(EkirjeReminderRun, OneLetterPerCustomerWithAdvancesAndTotals)
{
    lisaa(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("5.4.2026"), 100.0);
    lisaa(QStringLiteral("2"), QStringLiteral("E7"), QStringLiteral("1.4.2026"), -30.0, QString(), QStringLiteral("7"));
    lisaa(QStringLiteral("3"), QStringLiteral("2001"), QStringLiteral("1.4.2026"), 50.0, QString(), QStringLiteral("2"),
          QStringLiteral("200"), QStringLiteral("Toinen Oy"));
    lisaa(QStringLiteral("4"), QStringLiteral("3001"), QStringLiteral("20.4.2026"), 70.0, QString(), QStringLiteral("1"),
          QStringLiteral("300"));
    lisaa(QStringLiteral("5"), QStringLiteral("3002"), QStringLiteral("1.4.2026"), 0.0, QString(), QStringLiteral("1"),
          QStringLiteral("300"));

    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    const std::optional<Ajotulos> tulos = KarhuaEraantyneeteKirje(ajo());
    ASSERT_TRUE(tulos);
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Karhuttu 2 kpl, 120,00 euroa tiedostoon ") + tiedostonPolku);
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("TULOSTETTU"));
    // The interest of 0,35 comes from the two ordinary invoices: 7,5 % a year on 100 for 10 days
    // is about 0,21 and on 50 for 14 days about 0,14. The advance earns no interest, and the last
    // total is just 120,00 + 0,35.
    EXPECT_EQ(yhteenveto(*tulos, QDate(2026, 4, 16)),
              (QStringList{QStringLiteral("eKarhuttu 16.4.2026"), QString(), QStringLiteral("Erääntynyt:120,00"),
                           QStringLiteral("Korko:0,35"), QStringLiteral("Er.+korko:120,35"), QStringLiteral("kpl: 2")}));

    const QByteArray tavut = tiedostonTavut();
    EXPECT_TRUE(tavut.startsWith("EPL1123456abcd0TT001S  0"));
    EXPECT_EQ(tavut.count("\r\nEPLK"), 2);
    // The advance heads the list because it fell due before invoice 1001. Its row follows the
    // widths given in ajo(): 4 for the running number, 9 for the invoice number, 11 each for two
    // dates and the amount, 6 for the days.
    EXPECT_TRUE(tavut.contains(" 1" + QByteArray("1.  E7       1.3.2026   1.4.2026        -30,00    14     ")));
    EXPECT_TRUE(tavut.contains(" 1Huomautusmaksu"));
    EXPECT_FALSE(tavut.contains("3001"));
    EXPECT_FALSE(tavut.contains("3002"));
}

TEST_F(EkirjeReminderRun, TwentyEightInvoicesContinueOnASecondPage)
{
    for (int i = 1; i <= 28; ++i)
        lisaa(QString::number(i), QString::number(1000 + i), QStringLiteral("5.4.2026"), 1.0);
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    ASSERT_TRUE(KarhuaEraantyneeteKirje(ajo()));
    const QByteArray tavut = tiedostonTavut();
    // The match starts at the line break before the continuation text, so jatko is the end of the
    // preceding line.
    const qsizetype jatko = tavut.indexOf("\r\n11... jatkoa edelliselt\x84 sivulta");
    ASSERT_GT(jatko, 0);
    EXPECT_LT(tavut.indexOf("1027"), jatko);
    EXPECT_GT(tavut.indexOf("1028"), jatko);
    // Searching from jatko + 2 skips that leading break and finds the end of the continuation
    // line. The form record must therefore follow it at once, and must not occur earlier in the
    // stream.
    EXPECT_EQ(tavut.indexOf("\r\nEPL80068\r\n"), tavut.indexOf("\r\n", jatko + 2));
}

TEST_F(EkirjeReminderRun, ADueDateThatIsNoDateStopsBeforeTheFile)
{
    lisaa(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("5.4.2026"), 100.0);
    // The first invoice is valid on purpose: the bad date in the second must stop the run before
    // anything of the first reaches the disk.
    lisaa(QStringLiteral("2"), QStringLiteral("1002"), QStringLiteral("ensi viikolla"), 100.0);
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(KarhuaEraantyneeteKirje(ajo()));
    EXPECT_EQ(testhook::lastShown().text,
              QStringLiteral("Laskussa 1002 eräpäivä ei ole päivämäärämuotoinen. Käy muuttamassa se ja yritä "
                             "tulostusta uudelleen."));
    EXPECT_FALSE(QFileInfo::exists(tiedostonPolku));
}

TEST_F(EkirjeReminderRun, AFailureWhileWritingLeavesTheOldFile)
{
    writeBytes(tiedostonPolku, "VANHA\r\n");
    lisaa(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("5.4.2026"), 100.0);
    lisaa(QStringLiteral("2"), QStringLiteral("2001"), QStringLiteral("5.4.2026"), 100.0, QString(), QStringLiteral("1"),
          QStringLiteral("200"));
    // Letter 1 passes and letter 2 fails, which needs two customers. The old content must survive
    // even though part of the new stream was already made.
    eKirje::Tulostevirta::kirjoituksenKoeKoukku = [](int kirje) {
        if (kirje == 2)
            throw platform::VbError(61, QStringLiteral("Levy täynnä"));
    };
    expectReport();
    EXPECT_FALSE(KarhuaEraantyneeteKirje(ajo()));
    EXPECT_EQ(tiedostonTavut(), QByteArray("VANHA\r\n"));
    EXPECT_TRUE(logText().contains(QStringLiteral("TulostaeKirjeMuistutus")));
}

TEST_F(EkirjeReminderRun, AMissingFolderIsReported)
{
    lisaa(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("5.4.2026"), 100.0);
    tiedostonPolku = company + QStringLiteral("puuttuu/EKIRJE.EPL");
    expectReport();
    EXPECT_FALSE(KarhuaEraantyneeteKirje(ajo()));
    EXPECT_FALSE(QFileInfo::exists(tiedostonPolku));
}

}  // namespace
