// The reference-payment file's records: the worked record, currencies, failed direct debits, the
// name repair, the year rule and the refusal of damaged or foreign files.
#include "bank_files/ktl_records.h"
#include "platform/text/codepages.h"

#include <QStringEncoder>
#include <gtest/gtest.h>
#include "support/qt_print.h"

using namespace RsKTL;

namespace {

// Feeds small payment files, put together from one good header and one good record, through the
// reader and checks fields, messages and refusals. Tests copy these two constants and change
// single positions, so the fixed columns matter: the header is 90 characters with its currency
// mark at index 22, where '1' is euro and '0' markka. Most tests go through lue, which encodes the
// lines and reads them with a fixed day and rate; tests about raw bytes call lueKTL themselves.
const QString kOtsake = QStringLiteral("02403051200011234567801") + QString(67, u' ');
// Indexes the tests rely on: account 1-14, booking day 15-20, payment day 21-26, archive id 27-42,
// reference 43-62, name 63-74, name source 76, amount in cents 77-86, correction mark 87, way of
// transfer 88, failure code 89.
const QString kTietue = QStringLiteral(
    "3123456000007852403052403042403041234ABCDEF00000000000000001232VIRTANEN MAT1A00000124500A ");
// A fixed day keeps the century rule for two-digit years independent of the day the tests are run.
const QDate kTanaan(2024, 3, 10);

QByteArray ansi(const QStringList &rivit)
{
    return ktlTiedostona(rivit);
}

KTLluku lue(const QStringList &rivit, bool euro = true)
{
    // The boolean tells whether the amounts are wanted in euro or in markka, and the last argument
    // is the number of markka in one euro.
    return lueKTL(ansi(rivit), QStringLiteral("/kansio/viite.ktl"), euro, kTanaan, 5.94573);
}

TEST(PaymentFileRecords, TheWorkedRecordGivesItsFieldsAndTheWriterWritesIt)
{
    const KTLluku l = lue({kOtsake, kTietue, QStringLiteral("9")});
    ASSERT_FALSE(l.hylatty()) << l.hylkays.toStdString();
    ASSERT_EQ(l.suoritukset.size(), 1);
    const KTLsuoritus &s = l.suoritukset.first();
    EXPECT_EQ(s.tietuetunnus, "3");
    EXPECT_EQ(s.tilinumero, "12345600000785");
    EXPECT_EQ(s.kirjauspaiva, QDate(2024, 3, 5));
    EXPECT_EQ(s.maksupaiva, QDate(2024, 3, 4));
    EXPECT_EQ(s.arkistointitunnus, "2403041234ABCDEF");
    // The leading zeros that fill the 20-character reference field are dropped.
    EXPECT_EQ(s.viitenumero, "1232");
    EXPECT_EQ(s.asiakas, "VIRTANEN MAT");
    EXPECT_EQ(s.nimilahde, "A");
    EXPECT_EQ(s.summa.teksti(), "124,50");
    EXPECT_EQ(s.oikaisutunnus, "0");
    EXPECT_EQ(s.valitystapa, "A");
    // The record has a blank in its last position, which is read as "0", meaning no failure.
    EXPECT_EQ(s.epaonnSyy, "0");
    EXPECT_TRUE(l.epaonnistuneet.isEmpty());

    // Fields left unset here must get the writer's defaults, name source and way of transfer among
    // them, for the result to match the record character for character.
    KTLtietue t;
    t.tilinumero = QStringLiteral("12345600000785");
    t.kirjauspaiva = QDate(2024, 3, 5);
    t.maksupaiva = QDate(2024, 3, 4);
    t.arkistointitunnus = QStringLiteral("2403041234ABCDEF");
    t.viitenumero = QStringLiteral("1232");
    t.nimi = QStringLiteral("VIRTANEN MAT");
    t.sentit = 12450;
    EXPECT_EQ(ktlTietue(t), kTietue);
    EXPECT_EQ(ktlEratietue(QDate(2024, 3, 5)), kOtsake);
}

TEST(PaymentFileRecords, AmountsAreConvertedOnceBetweenMarkkaAndEuro)
{
    QString markkaOtsake = kOtsake;
    markkaOtsake[22] = u'0';
    struct Tapaus {
        bool euroYritys;
        QString otsake;
        const char *summa;
    };
    // Conversion happens just when the file's currency differs from the wanted one: 124,50 ×
    // 5,94573 = 740,24 and 124,50 / 5,94573 = 20,94. The two matching cases leave 124,50
    // untouched.
    const Tapaus tapaukset[] = {
        {true, kOtsake, "124,50"}, {false, kOtsake, "740,24"}, {true, markkaOtsake, "20,94"}, {false, markkaOtsake, "124,50"}};
    for (const Tapaus &t : tapaukset) {
        const KTLluku l = lue({t.otsake, kTietue}, t.euroYritys);
        ASSERT_EQ(l.suoritukset.size(), 1);
        EXPECT_EQ(l.suoritukset.first().summa.teksti(), QString::fromUtf8(t.summa)) << t.euroYritys;
    }
    // The currency of a header holds until the next header.
    const KTLluku l = lue({markkaOtsake, kTietue, kOtsake, kTietue});
    ASSERT_EQ(l.suoritukset.size(), 2);
    EXPECT_EQ(l.suoritukset.at(0).summa.teksti(), "20,94");
    EXPECT_EQ(l.suoritukset.at(1).summa.teksti(), "124,50");
}

TEST(PaymentFileRecords, AFailedDirectDebitIsListedNotKeptAndACorrectionIsNegative)
{
    QString epaonnistunut = kTietue;
    // Index 89 is the failure code. A known and an unknown code are handled alike: the debit
    // leaves the payments and goes to the list of failures, with or without an explanation of its
    // code.
    epaonnistunut[89] = u'4';
    QString tuntematon = kTietue;
    tuntematon[89] = u'X';
    QString oikaisu = kTietue;
    oikaisu[87] = u'1';
    const KTLluku l = lue({kOtsake, epaonnistunut, tuntematon, oikaisu});
    ASSERT_FALSE(l.hylatty());
    ASSERT_EQ(l.suoritukset.size(), 1);
    // The amount field itself carries no sign; the correction mark at index 87 makes it negative.
    EXPECT_EQ(l.suoritukset.first().summa.teksti(), "-124,50");
    EXPECT_EQ(l.suoritukset.first().oikaisutunnus, "1");
    // The listed line shows the payment day, not the booking day, and the account in its short
    // written form, where 12345600000785 loses its filling zeros and becomes 123456-785.
    EXPECT_EQ(l.epaonnistuneet,
              QStringList({"4 = maksaja peruuttanut / VIRTANEN MAT / 4.3.2024 / 123456-785 / 1232 / 124,50 €",
                           "X = tuntematon koodi / VIRTANEN MAT / 4.3.2024 / 123456-785 / 1232 / 124,50 €"}));
}

TEST(PaymentFileRecords, NamesInUtf8OrSevenBitFormGetTheirFinnishLetters)
{
    EXPECT_EQ(AnsiMuodossa(QStringLiteral("P{IVI| [KE \\RN }")), "PäIVIö ÄKE ÖRN }");
    // The UTF-8 bytes of "ä" read as cp1252: the record regains its 90 characters.
    QString utf8 = kTietue;
    utf8.replace(QStringLiteral("VIRTANEN MAT"), QStringLiteral("VÃ¤RTANEN MAT"));
    ASSERT_EQ(utf8.size(), 91);
    const KTLluku l = lue({kOtsake, utf8});
    ASSERT_FALSE(l.hylatty()) << l.hylkays.toStdString();
    ASSERT_EQ(l.suoritukset.size(), 1);
    EXPECT_EQ(l.suoritukset.first().asiakas, "VäRTANEN MAT");
    // The two characters standing for one letter push all later fields one place to the right. A
    // correct amount shows that the name was repaired before the columns were cut.
    EXPECT_EQ(l.suoritukset.first().summa.teksti(), "124,50");
}

TEST(PaymentFileRecords, TwoDigitYearsAreOfThisCenturyUnlessMoreThanAYearAhead)
{
    // The limit goes by the year number, not by days: seen from 1.1.2029, year 30 is next year and
    // stays 2030, although 5.3.2030 is over twelve months away. Year 31 is two ahead and becomes
    // 1931.
    EXPECT_EQ(ktlPaivays(QStringLiteral("300305"), QDate(2029, 1, 1)), QDate(2030, 3, 5));
    EXPECT_EQ(ktlPaivays(QStringLiteral("310305"), QDate(2029, 1, 1)), QDate(1931, 3, 5));
    EXPECT_EQ(ktlPaivays(QStringLiteral("991231"), QDate(2024, 3, 1)), QDate(1999, 12, 31));
    // In turn: a day February lacks, a thirteenth month, five characters, a letter among the
    // digits, and nothing. Each gives an invalid date, never a neighbouring one.
    for (const char *huono : {"240231", "241301", "24030", "24a305", ""})
        EXPECT_FALSE(ktlPaivays(QString::fromLatin1(huono), kTanaan).isValid()) << huono;
}

TEST(PaymentFileRecords, EmptyLinesEndMarksAndSumRecordsAreReadOver)
{
    QString lyhyt = kTietue;
    lyhyt.chop(1);  // an editor dropped the blank at 90
    const KTLluku l = lue({QString(), kOtsake, lyhyt, QStringLiteral("9000001"), QStringLiteral("eof"), QString()});
    ASSERT_FALSE(l.hylatty()) << l.hylkays.toStdString();
    EXPECT_EQ(l.suoritukset.size(), 1);
    // An empty file is a valid file without payments, so it must not be refused.
    EXPECT_TRUE(lue({}).suoritukset.isEmpty());
    EXPECT_FALSE(lue({}).hylatty());
}

TEST(PaymentFileRecords, AUtf16FileWithItsMarkReadsLikeItsAnsiTwin)
{
    QString nimella = kTietue;
    // The new name also has 12 characters, which keeps the record at 90.
    nimella.replace(QStringLiteral("VIRTANEN MAT"), QStringLiteral("MÄKELÄ MATTI"));
    const QStringList rivit{kOtsake, nimella};
    QStringEncoder le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    const QString teksti = rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const KTLluku ansiLuku = lue(rivit);
    // Both byte orders go straight to lueKTL, since lue would encode the lines as ANSI. The byte
    // order mark is what tells the reader which one it has.
    for (const QByteArray &tavut : {QByteArray(le.encode(teksti)), QByteArray(be.encode(teksti))}) {
        const KTLluku l = lueKTL(tavut, QStringLiteral("u.ktl"), true, kTanaan, 5.94573);
        ASSERT_FALSE(l.hylatty()) << l.hylkays.toStdString();
        ASSERT_EQ(l.suoritukset.size(), 1);
        EXPECT_EQ(l.suoritukset.first().asiakas, "MÄKELÄ MATTI");
        EXPECT_EQ(l.suoritukset.first().asiakas, ansiLuku.suoritukset.first().asiakas);
        EXPECT_EQ(l.suoritukset.first().summa, ansiLuku.suoritukset.first().summa);
    }
}

TEST(PaymentFileRecords, ADamagedOrForeignFileIsRefusedWholeNamingTheLineAndTheFault)
{
    QString summaton = kTietue;
    // Eleven digits replace ten, so the length check catches this record before the amount is
    // looked at. The next one keeps ten characters, passes the length check and fails on its
    // comma.
    summaton.replace(77, 10, QStringLiteral("99999999999"));
    QString pilkku = kTietue;
    pilkku.replace(77, 10, QStringLiteral("00000124,5"));
    QString paiva = kTietue;
    paiva.replace(15, 6, QStringLiteral("240231"));
    QString arkistoton = kTietue;
    arkistoton.replace(27, 16, QString(16, u' '));
    struct Tapaus {
        QString rivi;
        const char *vika;
    };
    const Tapaus tapaukset[] = {
        {kTietue.left(88), "tietue on 88 merkkiä pitkä, pitää olla 90"},
        {kTietue + u'x', "tietue on 91 merkkiä pitkä, pitää olla 90"},
        {summaton, "tietue on 91 merkkiä pitkä, pitää olla 90"},
        {pilkku, "summa \"00000124,5\" ei ole kymmenen numeroa"},
        {paiva, "kirjauspäivä \"240231\" ei ole päivämäärä"},
        {arkistoton, "arkistointitunnus puuttuu"},
        {QStringLiteral("<?xml version=\"1.0\"?>"), "tuntematon tietuelaji \"<\"; tiedosto ei ole viitesiirtojen KTL-tiedosto"},
    };
    for (const Tapaus &t : tapaukset) {
        const KTLluku l = lue({kOtsake, kTietue, t.rivi, kTietue});
        EXPECT_TRUE(l.suoritukset.isEmpty());
        EXPECT_EQ(l.hylkays, QStringLiteral("Tiedostoa ei voitu lukea, eikä siitä kirjattu mitään.\n\n"
                                            "Tiedosto: /kansio/viite.ktl\nRivi 3: ") +
                                 QString::fromUtf8(t.vika));
    }
    QByteArray nul = ansi({kOtsake, kTietue});
    nul.insert(nul.indexOf('\n') + 5, '\0');
    const KTLluku l = lueKTL(nul, QStringLiteral("n.ktl"), true, kTanaan, 5.94573);
    EXPECT_TRUE(l.suoritukset.isEmpty());
    EXPECT_TRUE(l.hylkays.endsWith(QStringLiteral("Rivi 2: rivillä on NUL-merkkejä (tiedosto ei ole tekstiä)")))
        << l.hylkays.toStdString();
}

}  // namespace

TEST(PaymentFileRecords, ASumRecordThatDisagreesWithItsBatchIsNamed)
{
    QString oikaisu = kTietue;
    oikaisu[87] = u'1';
    QString epaonnistunut = kTietue;
    epaonnistunut[89] = u'4';
    const QStringList era{kOtsake, kTietue, kTietue, oikaisu, epaonnistunut};
    // The writer's sum record of the batch: 2 payments, 1 correction and 1 failed debit of 124,50.
    EXPECT_EQ(ktlSummatietue(era).left(52),
              QStringLiteral("9000002000000249000000010000001245000000100000012450"));
    struct Tapaus {
        const char *nimi;
        QStringList rivit;
        int ristiriitoja;
        const char *osa;
    };
    // A batch without a sum record has nothing to disagree with. A batch gives one message even
    // when two of its groups differ, as when a correction is counted as a payment, and sums that
    // cannot be read count as a disagreement.
    const Tapaus tapaukset[] = {
        {"agrees", era + QStringList{ktlSummatietue(era)}, 0, ""},
        {"no sum record", era, 0, ""},
        {"two batches, each agrees", {kOtsake, kTietue, ktlSummatietue(1, 12450), kOtsake, ktlSummatietue(0, 0)}, 0, ""},
        {"a payment missing",
         {kOtsake, kTietue, ktlSummatietue(2, 24900)},
         1,
         "Erä 1 (summatietue rivillä 3): summatietueessa maksuja 2 kpl 249,00 €, maksutietueissa maksuja 1 kpl 124,50 €."},
        {"a correction counted as a payment", {kOtsake, kTietue, oikaisu, ktlSummatietue(2, 24900)}, 1, "oikaisuja 1 kpl"},
        {"the second batch", {kOtsake, kTietue, ktlSummatietue(1, 12450), kOtsake, kTietue, ktlSummatietue(1, 100)}, 1,
         "Erä 2 (summatietue rivillä 6)"},
        {"letters in the sums", {kOtsake, kTietue, QStringLiteral("9ABCDEF")}, 1, "eivät ole numeroita"},
    };
    for (const Tapaus &t : tapaukset) {
        const QStringList ristiriidat = ktlSummaristiriidat(t.rivit);
        EXPECT_EQ(ristiriidat.size(), t.ristiriitoja) << t.nimi << ristiriidat.join(u'|').toStdString();
        if (t.ristiriitoja)
            EXPECT_TRUE(ristiriidat.value(0).contains(QString::fromUtf8(t.osa))) << t.nimi << ristiriidat.value(0).toStdString();
    }
}
