// Line-oriented XML reading, free-text clean-ups, message identifiers and the payment time stamp.
#include "foundation/session_globals.h"
#include "support/laskutus_support.h"
#include "foundation/globals.h"
#include "foundation/message_ids.h"
#include "foundation/xml_lines.h"
#include "platform/dao/Database.h"
#include "platform/dao/WorkCounters.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace SEPA;

namespace {

// An empty element, a missing closing tag, an empty line and a name that is not found all give an
// empty string. A name must match whole: InvoiceNumber passes over InvoiceNumberX, and Invoice
// stops at the self-closed tag instead of taking the value of InvoiceNumber. An empty name takes
// the value of a line that holds a single element.
TEST(XmlRiviTest, ValueOfTheLine)
{
    struct {
        const char *rivi;
        const char *elementti;
        const char *arvo;
    } tapaukset[] = {
        {"<InvoiceNumber>123</InvoiceNumber>", "InvoiceNumber", "123"},
        {"<Amount Ccy='EUR'>10,00</Amount>", "Amount", "10,00"},
        {"<Empty></Empty>", "Empty", ""},
        {"<Open>", "Open", ""},
        {"  <a>x > y</a>", "a", "x > y"},
        {"  <Nimi> Oy &amp; Ab </Nimi>", "", " Oy &amp; Ab "},  // neither trimmed nor decoded
        {"<InvoiceNumber>123</InvoiceNumber>", "", "123"},        // the name is not needed
        {"", "X", ""},
        // A whole document on one line: the element asked for is found by its name.
        {"<?xml version=\"1.0\"?><Finvoice><InvoiceNumber>123</InvoiceNumber><InvoiceDate Format=\"CCYYMMDD\">"
         "20240105</InvoiceDate><Invoice/></Finvoice>",
         "InvoiceDate", "20240105"},
        {"<Finvoice><InvoiceNumberX>9</InvoiceNumberX><InvoiceNumber>123</InvoiceNumber></Finvoice>",
         "InvoiceNumber", "123"},
        {"<Finvoice><Invoice/><InvoiceNumber>1</InvoiceNumber></Finvoice>", "Invoice", ""},
        {"<Finvoice><InvoiceNumber>123</InvoiceNumber></Finvoice>", "SellerName", ""},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.rivi);
        // A fresh copy for each case, because finv_TiedonArvo can rewrite the string it is given.
        QString rivi = QString::fromUtf8(t.rivi);
        EXPECT_EQ(finv_TiedonArvo(rivi, QString::fromUtf8(t.elementti)), QString::fromUtf8(t.arvo));
        // A line with nothing to repair must come back exactly as it went in.
        EXPECT_EQ(rivi, QString::fromUtf8(t.rivi));
    }
}

TEST(XmlRiviTest, DamagedUtf8IsRepairedInTheCallersLine)
{
    // The letter ä is the two bytes C3 A4 in UTF-8; read one byte at a time they become the two
    // characters Ã and ¤. The call has to join them again both in the value it returns and in the
    // caller's variable.
    QString rivi = QString::fromUtf8("<Kaupunki>HÃ¤meenlinna</Kaupunki>");
    EXPECT_EQ(finv_TiedonArvo(rivi, "Kaupunki"), QString::fromUtf8("Hämeenlinna"));
    EXPECT_EQ(rivi, QString::fromUtf8("<Kaupunki>Hämeenlinna</Kaupunki>"));
}

TEST(XmlRiviTest, OneLineDocumentOfAMegabyteIsRepairedOnceAndReadValueByValue)
{
    QString rivi = QStringLiteral("<?xml version=\"1.0\"?><Finvoice>");
    const QString kuvaus = QString::fromUtf8("<Kuvaus>Ã¤") + QString(1000, QLatin1Char('x')) + QStringLiteral("</Kuvaus>");
    // Each filler element is 1019 characters and the start of the document 31, so the loop adds
    // 982 of them and ends at 1000689 characters.
    while (rivi.size() < 1000000)
        rivi += kuvaus;
    // Both markers and the value take the same number, so i = 7 adds element Arvo7 with the value
    // "7 Höylä" in damaged form. The elements come after the filler, and names such as Arvo1 and
    // Arvo10 share a beginning.
    for (int i = 0; i < 200; ++i)
        rivi += QStringLiteral("<Arvo%1>%1 HÃ¶ylÃ¤</Arvo%1>").arg(i);
    rivi += QStringLiteral("</Finvoice>");

    // The first call repairs the variable and the other 199 read the repaired text. ASSERT ends
    // the test at the first wrong value instead of reporting up to 200 of them.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(finv_TiedonArvo(rivi, QStringLiteral("Arvo%1").arg(i)), QStringLiteral("%1 Höylä").arg(i));
    // Kuvaus is never asked for, so these two checks show that the repair covers the whole
    // document and not just the element being read.
    EXPECT_FALSE(rivi.contains(QString::fromUtf8("Ã")));
    EXPECT_TRUE(rivi.contains(QStringLiteral("<Kuvaus>äxxx")));
    // The repaired line is not repaired a second time.
    QString toinen = rivi;
    EXPECT_EQ(finv_TiedonArvo(toinen, QStringLiteral("Arvo0")), QStringLiteral("0 Höylä"));
    EXPECT_EQ(toinen, rivi);
}

TEST(XmlRiviTest, TagValueByName)
{
    // The case of the letters in the name makes no difference.
    EXPECT_EQ(fe_taginArvo("<NbOfTxs>3</NbOfTxs>", "nbofTXS"), "3");
    EXPECT_EQ(fe_taginArvo("<NbOfTxs>3</NbOfTxs>", "Nb"), "3");  // a prefix of the name matches
    EXPECT_EQ(fe_taginArvo("<NbOfTxs>3</NbOfTxs>", "CtrlSum"), "");
    EXPECT_EQ(fe_taginArvo("<GrpHdr><CtrlSum>10.50</CtrlSum></GrpHdr>", "CtrlSum"), "10.50");
    // Without a closing tag, or without the end of the opening one, the result is empty and not
    // the rest of the text.
    EXPECT_EQ(fe_taginArvo("<CtrlSum>10.50", "CtrlSum"), "");
    EXPECT_EQ(fe_taginArvo("<CtrlSum", "CtrlSum"), "");
}

TEST(XmlRiviTest, PlainLettersAndDigits)
{
    // Accented letters lose their marks, and an accent standing alone becomes the XML entity for
    // an apostrophe. Characters with no plain counterpart in the table, such as Æ, ß and €, pass
    // through unchanged.
    struct {
        const char *teksti;
        const char *tulos;
    } tapaukset[] = {
        {"Äänekoski Öljy Åström", "Aanekoski Oljy Astrom"},
        {"José Müller", "Jose Muller"},
        {"O´Neil", "O&apos;Neil"},
        {"ÁÀÂ ÉÈËÊ ÏÍÌÎ ÓÒÕÔ ÜÚÙÛ ÝŸ Ñ", "AAA EEEE IIII OOOO UUUU YY N"},
        {"áàâ éèëê ïíìî óòõô üúùû ýÿ ñ", "aaa eeee iiii oooo uuuu yy n"},
        {"a`b¨c~d^e", "a&apos;b&apos;c&apos;d&apos;e"},
        {"Æ ß € 123-4", "Æ ß € 123-4"},
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(sepa_IlmanSkandeja(QString::fromUtf8(t.teksti)), QString::fromUtf8(t.tulos)) << t.teksti;
    // Letters are dropped along with the hyphen, space and slash, so only the digits remain.
    EXPECT_EQ(sepa_IlmanValiviivaa("FI-12 34/5a"), "12345");
    EXPECT_EQ(fe_rv(), "\r\n");
}

// Gives each test an empty folder of its own, so that the counters kept in files there begin from
// their start values. The folder is deleted with the fixture object, after TearDown.
class ViestitunnusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(juuri.isValid());
        // The closing slash is needed because file names are appended directly to these paths.
        VareZevYht2::gJuurenPolku = juuri.path() + "/";
        QmvAloitus::gTyoHakemisto = juuri.path() + "/Yritys/";
        QDir().mkpath(QmvAloitus::gTyoHakemisto);
    }
    void TearDown() override
    {
        // These globals outlive the test; left as they are, they would point later tests to a
        // deleted folder.
        VareZevYht2::resetGlobals();
        QmvAloitus::resetGlobals();
    }
    static QString tanaan() { return QDate::currentDate().toString("yyyyMMdd"); }
    QTemporaryDir juuri;
};

TEST_F(ViestitunnusTest, EInvoiceMessageIdsRunFromTheProgramsStartValue)
{
    EXPECT_EQ(svmigr_VapaaMessageId(), "VelmorL-" + tanaan() + "-20000001");
    EXPECT_EQ(svmigr_VapaaMessageId(), "VelmorL-" + tanaan() + "-20000002");
    {
        // The inner block destroys this connection before the next number is drawn. With its table
        // emptied, the counter begins again from its start value.
        auto db = platform::dao::Database::open(VareZevYht2::gJuurenPolku + "svmigrmi.oma");
        db.Execute("DELETE * FROM MsgId");
    }
    EXPECT_EQ(svmigr_VapaaMessageId(), "VelmorL-" + tanaan() + "-20000001");
}

TEST_F(ViestitunnusTest, PaymentFileIdsStartFromOne)
{
    // The middle part is checked only for its 14 digits, as its value is not fixed by the test;
    // the running number is captured.
    const QRegularExpression msgId("^-\\d{14}-(\\d+)$");
    const auto eka = msgId.match(SEPA_Tilisiirto_VapaaMsgId());
    ASSERT_TRUE(eka.hasMatch());
    EXPECT_EQ(eka.captured(1), "1");
    EXPECT_EQ(msgId.match(SEPA_Tilisiirto_VapaaMsgId()).captured(1), "2");

    // This series begins from 1 although the other one has already given 2, so the two counters do
    // not share their numbers. Here the middle part is the plain eight-digit date.
    EXPECT_EQ(SEPA_Tilisiirto_VapaaPmtInfId(), "-" + tanaan() + "-1");
    EXPECT_EQ(SEPA_Tilisiirto_VapaaPmtInfId(), "-" + tanaan() + "-2");
    EXPECT_TRUE(QFile::exists(QmvAloitus::gTyoHakemisto + "sepamsg.oma"));
    EXPECT_TRUE(QFile::exists(QmvAloitus::gTyoHakemisto + "sepapmt.oma"));
}

TEST_F(ViestitunnusTest, ACounterAnswersInTheSameStepsHoweverManyNumbersItHasGiven)
{
    const QString polku = VareZevYht2::gJuurenPolku + "svmigrmi.oma";
    // Measures one draw as the growth of a running total of database steps. Each measurement also
    // uses up a number.
    auto vaiheita = [] {
        const qint64 ennen = platform::dao::workCounters().vmSteps;
        svmigr_VapaaMessageId();
        return platform::dao::workCounters().vmSteps - ennen;
    };
    // The first draw has to set up the counter file, so it is made before the reference
    // measurement.
    EXPECT_EQ(svmigr_VapaaMessageId(), "VelmorL-" + tanaan() + "-20000001");
    const qint64 pieni = vaiheita();
    {
        // A counter file of the older kind: one row per number, a million numbers taken.
        auto db = platform::dao::Database::open(polku);
        db.Execute("DELETE * FROM MsgId");
        db.Execute("CREATE TABLE Numerot (N LONG)");
        for (int i = 0; i < 10; ++i)
            db.Execute("INSERT INTO Numerot (N) VALUES (?)", {i});
        // Joining the ten digits with themselves six times gives 10^6 rows, one for each six-digit
        // combination. Digits 0,0,0,0,0,0 give 20000001, digits 1,2,3,4,5,6 give 20123457 and six
        // nines give 21000000, the largest number taken.
        db.Execute("INSERT INTO MsgId (MsgId) SELECT 20000000 + a.N * 100000 + b.N * 10000 + c.N * 1000 + d.N * 100 "
                   "+ e.N * 10 + f.N + 1 FROM Numerot AS a, Numerot AS b, Numerot AS c, Numerot AS d, Numerot AS e, "
                   "Numerot AS f");
        db.Execute("DROP TABLE Numerot");
    }
    // Converted once, from the largest number taken: nothing is given twice.
    EXPECT_EQ(svmigr_VapaaMessageId(), "VelmorL-" + tanaan() + "-21000001");
    // The draw above did the conversion, so this one is an ordinary draw and must cost exactly as
    // much as it did with a small counter.
    EXPECT_EQ(vaiheita(), pieni);
    EXPECT_EQ(platform::dao::Database::open(polku).OpenRecordset("MsgId").RecordCount(), 1);
}

// Run by ViestitunnusTest.TwoProcessesNeverDrawTheSameId in child processes only.
TEST(ViestitunnusLapsi, Ota)
{
    // The variable is set by the parent test; in an ordinary run of all tests it is missing and
    // this one is skipped. The fixture is not used, since it would create a separate folder and
    // the processes would not share a counter.
    const QString juuri = qEnvironmentVariable("VELMOR_TUNNUSJUURI");
    if (juuri.isEmpty())
        GTEST_SKIP() << "run by the two-process test";
    VareZevYht2::gJuurenPolku = juuri;
    for (int i = 0; i < 40; ++i) {
        const QString tunnus = svmigr_VapaaMessageId();
        ASSERT_FALSE(tunnus.isEmpty());
        // The prefix lets the parent pick these lines out from the test framework's own output.
        printf("TUNNUS %s\n", qPrintable(tunnus));
    }
    fflush(stdout);
}

TEST_F(ViestitunnusTest, TwoProcessesNeverDrawTheSameId)
{
    QProcessEnvironment ymparisto = QProcessEnvironment::systemEnvironment();
    ymparisto.insert("VELMOR_TUNNUSJUURI", VareZevYht2::gJuurenPolku);
    QProcess lapset[2];
    // Both children are started before either is waited for, so that their draws can overlap.
    for (QProcess &lapsi : lapset) {
        lapsi.setProcessEnvironment(ymparisto);
        lapsi.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ViestitunnusLapsi.Ota"});
    }
    // A set drops duplicates, so a number drawn by both processes would leave it smaller than 80.
    QSet<qint64> numerot;
    for (QProcess &lapsi : lapset) {
        ASSERT_TRUE(lapsi.waitForFinished(60000));
        EXPECT_EQ(lapsi.exitCode(), 0) << lapsi.readAllStandardError().toStdString();
        for (const QByteArray &rivi : lapsi.readAllStandardOutput().split('\n'))
            if (rivi.startsWith("TUNNUS "))
                numerot.insert(rivi.split('-').last().toLongLong());
    }
    // Two children draw 40 numbers each. Together with the loop below this shows that the numbers
    // are distinct and leave no gaps from 20000001 to 20000080.
    ASSERT_EQ(numerot.size(), 80);
    for (qint64 n = 20000001; n <= 20000080; ++n)
        EXPECT_TRUE(numerot.contains(n)) << n;
}

TEST(AikaleimaTest, LocalTimeWithItsRealOffset)
{
    // Finnish time without the zone database: EET, and EEST from the last Sunday of March to the
    // last Sunday of October. The process's own zone comes back at the end.
    const QByteArray zone = qgetenv("TZ");
    // qgetenv returns an empty array both for an unset and for an empty variable, so the
    // difference is kept separately.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    // The guard runs however the test ends. The C library must reread the variable through tzset
    // after each change.
    const auto restore = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        tzset();
    });
    // The sign in a POSIX zone is reversed: EET-2 is two hours ahead of UTC. M3.5.0/3 means month
    // 3, last week, Sunday at 3:00, and M10.5.0/4 the same in October at 4:00.
    qputenv("TZ", "EET-2EEST,M3.5.0/3,M10.5.0/4");
    tzset();
    EXPECT_EQ(SEPA_Tilisiirto_Aikaleima(QDateTime(QDate(2024, 1, 5), QTime(14, 30, 5))), "2024-01-05T14:30:05+02:00");
    EXPECT_EQ(SEPA_Tilisiirto_Aikaleima(QDateTime(QDate(2024, 7, 5), QTime(9, 5, 0))), "2024-07-05T09:05:00+03:00");
    // A UTC time is converted and not just relabelled: 12:00 UTC is 14:00 at +02:00.
    EXPECT_EQ(SEPA_Tilisiirto_Aikaleima(QDateTime(QDate(2024, 1, 5), QTime(12, 0), Qt::UTC)), "2024-01-05T14:00:00+02:00");
    // Without an argument the time is not known in advance, so only the form is checked.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$")
                    .match(SEPA_Tilisiirto_Aikaleima())
                    .hasMatch());
}

}  // namespace
