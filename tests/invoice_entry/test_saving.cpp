// Saving an invoice or receipt: numbering, the questions before the write lock, the one
// transaction, the replaced document, the counters, and a failure at each writer.
#include "saving_fixture.h"

#include "documents/saving/document_numbers.h"
#include "documents/saving/free_numbers.h"
#include "documents/saving/number_checks.h"
#include "platform/core/VbError.h"

using namespace LsGlobaalit;
using LsLaskunSyotto::TallennaLasku;

namespace {

// Runs whole saves through TallennaLasku against real files and checks what is left in the
// databases, the number files, the markers and the screen's globals. A test fills the screen with
// dokumentti, queues answers for the questions it expects, saves, and then reads the tables back.
// The siirrot.koe hook is called with the name of each step of the save, which lets a test look at
// the files midway, act as another workstation or throw. Where a save must change nothing, a
// tiedostot() snapshot from before it is compared with one from after.
class Saving : public SavingFixture {};

TEST_F(Saving, NextNumbersOfTheSeries)
{
    // A null pointer means no number file, an empty string an empty one. Without a usable file the
    // proposal is one above the largest stored number of its own series: 1, 2, 17 and 3K give
    // invoice 18, the K number not counting. With 57K in the receipt file the answer is 58K,
    // although the largest stored receipt is 3K.
    const struct {
        const char *lsno, *kuino;
        QStringList stored;
        const char *invoice, *receipt;
    } cases[] = {
        {"1234", nullptr, {}, "1235", "1K"},
        {"", "57K", {"1", "2", "17", "3K"}, "18", "58K"},
        {nullptr, "", {}, "1", "1K"},
    };
    for (const auto &c : cases) {
        // Removes what the previous case wrote; otherwise a null pointer would mean the last
        // case's file instead of a missing one.
        for (const char *f : {"lsno.oma", "kuino.oma"})
            QFile::remove(company + QString::fromLatin1(f));
        if (c.lsno)
            asetus("lsno.oma", c.lsno);
        if (c.kuino)
            asetus("kuino.oma", c.kuino);
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("DELETE FROM Laskuotsikot"));
        db.Close();
        tallennetut(c.stored);
        // Both proposals go to the same cell, so the invoice number has to be checked before the
        // receipt number replaces it.
        LsTiedosto::AsetaLaskunnumero();
        EXPECT_EQ(UserDataOts1(0, 1).toString(), QString::fromLatin1(c.invoice)) << c.invoice;
        LsTiedosto::AsetaKuitinnumero();
        EXPECT_EQ(UserDataOts1(0, 1).toString(), QString::fromLatin1(c.receipt)) << c.receipt;
    }
}

TEST_F(Saving, NumbersOutOfRangeInTheFilesOrStoredGiveASaneProposalOrAMessage)
{
    const char *eiVoi = "Seuraavaa laskunnumeroa ei voi antaa: suurin käytetty numero on %1, ja numeron pitää olla "
                        "väliltä 1–9007199254740991. Kirjoita laskun numero itse.";
    // A file value outside 1–9007199254740991 is passed over and the largest stored number is
    // used: "-7" with 1 and 2 stored gives 3. A value within the range wins over smaller stored
    // ones. When the largest used number is at or above the upper limit there is no next one, so
    // the field is left empty and a message names that number. The limit is 2^53 − 1, up to which
    // a double holds each whole number exactly.
    const struct {
        const char *lsno;
        QStringList stored;
        const char *invoice;
        QString largest;  // the largest number used, named by the message when there is no proposal
    } cases[] = {
        {"99999999999999999999", {"1", "2", "17"}, "18", {}},
        {"-7", {"1", "2"}, "3", {}},
        {"1e308", {"4"}, "5", {}},
        {"0", {"4"}, "5", {}},
        {"-7", {}, "1", {}},
        {"", {"-5"}, "1", {}},
        {"9007199254740990", {"3"}, "9007199254740991", {}},
        {"9007199254740991", {"3"}, "", QStringLiteral("9007199254740991")},
        {"1e308", {"5", "1e308"}, "", QString::number(1e308, 'f', 0)},
    };
    for (const auto &c : cases) {
        asetus("lsno.oma", c.lsno);
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("DELETE FROM Laskuotsikot"));
        db.Close();
        tallennetut(c.stored);
        hook::clearShown();
        // An answer is queued just for the cases that expect the message; in the others, the list
        // of shown messages must stay empty.
        if (!c.largest.isEmpty())
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
        LsTiedosto::AsetaLaskunnumero();
        EXPECT_EQ(UserDataOts1(0, 1).toString(), QString::fromLatin1(c.invoice)) << c.lsno;
        if (!c.largest.isEmpty())
            EXPECT_EQ(hook::lastShown().text, QString::fromUtf8(eiVoi).arg(c.largest)) << c.lsno;
        else
            EXPECT_TRUE(hook::shown().isEmpty()) << c.lsno;
    }
    // A receipt file out of range is as an empty one.
    for (const char *kuino : {"99999999999999999999K", "-7K", "1e308K"}) {
        // The last case above left invoices 5 and 1e308 stored. They do not touch the receipt
        // series, which starts again from 1K.
        asetus("kuino.oma", kuino);
        LsTiedosto::AsetaKuitinnumero();
        EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("1K")) << kuino;
    }
}

TEST_F(Saving, TypedNumbersOutOfRangeAreRefusedBeforeAnythingIsWritten)
{
    asetus("lsno.oma", "5");
    // The values lie on both sides of the range, and 9007199254740992 is the first one above it.
    // The message repeats the number as typed and calls it an invoice or a receipt number by the
    // document's kind.
    const struct {
        const char *numero, *laji, *viesti;
    } cases[] = {
        {"1e308", "lasku", "Laskun numero 1e308 ei kelpaa: numeron pitää olla väliltä 1–9007199254740991."},
        {"99999999999999999999", "lasku",
         "Laskun numero 99999999999999999999 ei kelpaa: numeron pitää olla väliltä 1–9007199254740991."},
        {"9007199254740992", "lasku",
         "Laskun numero 9007199254740992 ei kelpaa: numeron pitää olla väliltä 1–9007199254740991."},
        {"-7", "lasku", "Laskun numero -7 ei kelpaa: numeron pitää olla väliltä 1–9007199254740991."},
        {"0", "lasku", "Laskun numero 0 ei kelpaa: numeron pitää olla väliltä 1–9007199254740991."},
        {"-7K", "kuitti", "Kuitin numero -7K ei kelpaa: numeron pitää olla väliltä 1–9007199254740991."},
    };
    // Run with the free-number search off and on, because the search could otherwise replace a bad
    // number quietly. The typed number must still be on the screen after the refusal.
    for (bool etsi : {false, true}) {
        asetus("vapaanum.oma", etsi ? "chkEtsiLaskunnumero = 1" : "chkEtsiLaskunnumero = 0");
        for (const auto &c : cases) {
            dokumentti(QString::fromLatin1(c.numero), QStringLiteral("7"), {{"A1", 1, 10.0}}, QString::fromLatin1(c.laji));
            const auto ennen = tiedostot();
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
            EXPECT_FALSE(TallennaLasku(siirrot)) << c.numero;
            EXPECT_EQ(hook::lastShown().text, QString::fromUtf8(c.viesti)) << c.numero;
            EXPECT_EQ(tiedostot(), ennen) << c.numero;
            EXPECT_EQ(UserDataOts1(0, 1).toString(), QString::fromLatin1(c.numero));
            EXPECT_FALSE(gDokumenttiLevylla);
        }
    }
    // The largest number of the range is saved.
    dokumentti(QStringLiteral("9007199254740991"), QStringLiteral("7"), {{"A1", 1, 10.0}});
    // The last round left the search on, yet the number is stored as typed: the upper limit itself
    // belongs to the range.
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot")), QStringList{QStringLiteral("9007199254740991")});
}

TEST_F(Saving, ATextTooLongForItsColumnIsRefusedNamingTheField)
{
    const QString pitka = QString(10000, u'x');
    // The message takes the field's name from the caption in column 0 when there is one, here
    // "Nimi". A heading line without a caption is named by its position counted from 1, so index 1
    // is "rivin 2". The 256 characters there are one too many, which tests the limit itself.
    const struct {
        std::function<void()> aseta;
        const char *viesti;
    } cases[] = {
        {[&] {
             UserDataLaskOs(0, 0) = QStringLiteral("Nimi");
             UserDataLaskOs(0, 1) = pitka;
         },
         "Kentän Nimi teksti on liian pitkä: enintään 255 merkkiä."},
        {[&] { UserDataOts2(1, 1) = QString(256, u'v'); }, "Otsikon rivin 2 teksti on liian pitkä: enintään 255 merkkiä."},
        {[&] { ruutu->asnoArvo = pitka; }, "Kentän Asiakasnumero teksti on liian pitkä: enintään 255 merkkiä."},
    };
    for (const auto &c : cases) {
        dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 1, 10.0}});
        UserDataOts2.Alusta(3);
        // Applied after the document is set up and before the snapshot, so the overlong text is
        // the one thing wrong and the snapshot shows the state the save meets.
        c.aseta();
        const auto ennen = tiedostot();
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        EXPECT_FALSE(TallennaLasku(siirrot)) << c.viesti;
        EXPECT_EQ(hook::lastShown().text, QString::fromUtf8(c.viesti));
        EXPECT_EQ(tiedostot(), ennen) << c.viesti;
        EXPECT_FALSE(gDokumenttiLevylla);
    }
    // 255 characters, and trailing blanks beyond them, are saved as before.
    dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 1, 10.0}});
    UserDataLaskOs(0, 1) = QString(255, u'n') + QStringLiteral("   ");
    ASSERT_TRUE(TallennaLasku(siirrot));
    // The text was 258 characters with its blanks. A stored length of 255 shows that the blanks
    // are cut off, not counted against the limit or stored.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Len(Laskutusnimi) FROM Laskuotsikot")), QStringList{QStringLiteral("255")});
}

TEST_F(Saving, ASaveIntoADamagedDatabaseIsReportedOnce)
{
    for (bool etsi : {false, true}) {
        asetus("vapaanum.oma", etsi ? "chkEtsiLaskunnumero = 1" : "chkEtsiLaskunnumero = 0");
        // The save keeps its connection open between calls. It is closed here so that the next
        // save has to open the damaged file anew.
        LsLaskunSyotto::suljeTallennusyhteys();
        writeBytes(database, QByteArray(8192, 'x'));
        dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 1, 10.0}});
        const auto ennen = tiedostot();
        // Announces one expected report. A second dialog, for instance from a later step that
        // stumbles on the same file, would turn up in takeFailures below.
        expectReport();
        EXPECT_FALSE(TallennaLasku(siirrot));
        EXPECT_TRUE(takeFailures().isEmpty()) << "search " << etsi;  // one problem dialog, no more
        EXPECT_EQ(tiedostot(), ennen);
        EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("1"));
    }
}

TEST_F(Saving, NewInvoiceIsWrittenWholeUnderItsMarkerAndAdvancesTheNumberFile)
{
    asetus("lsno.oma", "100");
    asiakas(QStringLiteral("7"), 2.0, 10.0);
    // The quantities are 2 and 1 and the gross sums 124 + 62 = 186, the total looked for below.
    // The second row has no product number and brings its own Järjestys "7".
    dokumentti(QStringLiteral("101"), QStringLiteral("7"), {{"A1", 2, 124.0}, {nullptr, 1, 62.0, QStringLiteral("7")}});
    QStringList merkitTallennuksessa;
    // The marker exists just while the save runs, so it has to be read from inside, here at the
    // step that writes the header.
    siirrot.koe = [&](const QString &k) {
        if (k == QLatin1String("otsikko"))
            merkitTallennuksessa = merkit();
    };
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_EQ(merkitTallennuksessa, QStringList{QStringLiteral("kesken_laskuntallennus_1.tmp")});
    EXPECT_TRUE(merkit().isEmpty());
    EXPECT_EQ(readBytes(company + QStringLiteral("lsno.oma")), QByteArray("101\r\n"));

    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste & '/' & Laskunnumero & '/' & Asiakasnumero & '/' & Loppusumma "
                                     "FROM Laskuotsikot")),
              QStringList{QStringLiteral("1/101/7/186")});
    // Rows keep their order; an empty Järjestys is the row's position, "7" stays.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste & '/' & Tuotenumero & '/' & [Järjestys] FROM Tuoterivit")),
              QStringList({QStringLiteral("1/A1/1"), QStringLiteral("1//7")}));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste & '/' & alvPros & '/' & Verollinen FROM [ALV-erittely uusi]")),
              QStringList{QStringLiteral("1/24/186")});
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Reskontratunniste & '/' & Tila & '/' & [Avoinna mk] & '/' & Viitenumero & '/' "
                                     "& Korkoprosentti FROM Reskontra")),
              QStringList{QStringLiteral("1/1/186/12345/11,5")});
    // The customer started from 2 and 10: quantities 2 + 1 make 5, and 10 + 186 make 196.
    EXPECT_EQ(laskurit(QStringLiteral("7")), QVariantList{QStringLiteral("5/196")});
    // The screen is now the stored document.
    EXPECT_TRUE(gDokumenttiLevylla);
    EXPECT_EQ(gAvattuLaskuntunniste, QStringLiteral("1"));
    EXPECT_FALSE(gLaskuMuuttunut);
    EXPECT_TRUE(hook::shown().isEmpty());

    // Saving the same screen again replaces it under the same id, the counters moved once.
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM Tuoterivit")), QStringList{QStringLiteral("2")});
    // The replaced document's share is taken out before the new one is added. If it were not, the
    // counters would now read 8/382.
    EXPECT_EQ(laskurit(QStringLiteral("7")), QVariantList{QStringLiteral("5/196")});
}

TEST_F(Saving, ReceiptIsClosedAtOnceAndAdvancesItsOwnSeries)
{
    asetus("lsno.oma", "40");
    asetus("kuino.oma", "6K");
    // With 6K stored, 7K is the next receipt in order, so the save has no reason to ask anything.
    tallennetut({QStringLiteral("6K")});
    dokumentti(QStringLiteral("7K"), QStringLiteral("7"), {{"A1", 1, 10.0}}, QStringLiteral("kuitti"));
    ASSERT_TRUE(TallennaLasku(siirrot));
    // Unlike a new invoice, which gets Tila 1 with its whole sum open, the receipt's ledger row
    // has Tila 5, nothing open, 10 billed and no reference number.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Tila & '/' & [Avoinna mk] & '/' & [Laskutettu mk] & '/' & "
                                     "IIf(IsNull(Viitenumero), 'tyhjä', Viitenumero) FROM Reskontra")),
              QStringList{QStringLiteral("5/0/10/tyhjä")});
    EXPECT_EQ(tekstit(QStringLiteral("SELECT IIf(IsNull(Eräpäivä), 'tyhjä', Eräpäivä) FROM Laskuotsikot WHERE "
                                     "Laskunnumero = '7K'")),
              QStringList{QStringLiteral("tyhjä")});
    EXPECT_EQ(readBytes(company + QStringLiteral("kuino.oma")), QByteArray("7K\r\n"));
    // The invoice file must stay at 40: a receipt moves its own number file and no other.
    EXPECT_EQ(readBytes(company + QStringLiteral("lsno.oma")), QByteArray("40\r\n"));
}

TEST_F(Saving, AnotherWorkstationsMarkerMovesTheNumberWithoutAGapQuestion)
{
    QStringList luvut;
    for (int i = 1; i <= 100; ++i)
        luvut << QString::number(i);
    tallennetut(luvut);
    asetus("vapaanum.oma", "chkEtsiLaskunnumero = 1");
    // The first line of a marker is the number being saved. Number 101 is in no table yet, so the
    // marker is the one sign that it is taken.
    writeBytes(company + QStringLiteral("kesken_laskuntallennus_1.tmp"), "101\r\ntoinen-kone 4242\r\n");
    dokumentti(QStringLiteral("101"), QStringLiteral("7"), {{"A1", 1, 10.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    // 101 is the other workstation's save in progress: no number was skipped.
    EXPECT_TRUE(hook::shown().isEmpty());
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("102"));
    // The document is looked up by the id the save left in gAvattuLaskuntunniste, which ties the
    // moved number on the screen to the row that was really stored.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Laskuntunniste = ?"), {gAvattuLaskuntunniste}),
              QStringList{QStringLiteral("102")});
    // The other workstation's marker stays; ours is gone.
    EXPECT_EQ(merkit(), QStringList{QStringLiteral("kesken_laskuntallennus_1.tmp")});
}

TEST_F(Saving, DeclinedQuestionsChangeNoFile)
{
    tallennetut({QStringLiteral("1"), QStringLiteral("5")});
    asetus("lsno.oma", "5");
    // With 1 and 5 stored, 5 is a duplicate and 9 leaves numbers unused before it, so each case
    // meets a different question first.
    const struct {
        const char *numero;
        int vastauksia;
    } cases[] = {
        {"5", 1},  // "Tämännumeroinen lasku jo olemassa. Talletetaanko silti?" No
        {"9", 1},  // the gap question, No
    };
    for (const auto &c : cases) {
        dokumentti(QString::fromLatin1(c.numero), QStringLiteral("7"), {{"A1", 1, 10.0}});
        const auto ennen = tiedostot();
        // One answer per case is enough, because a No ends the save at once. Number 5 would
        // otherwise lead on to a second question, as the Yes run below shows.
        hook::queueMsgBoxAnswer(platform::forms::vbNo);
        EXPECT_FALSE(TallennaLasku(siirrot)) << c.numero;
        // Tells a save the user declined from one that failed; after a failure the flag stays
        // false, as the writer test at the end checks.
        EXPECT_TRUE(gTallennusPeruttu);
        EXPECT_EQ(tiedostot(), ennen) << c.numero;
        EXPECT_TRUE(merkit().isEmpty());
        EXPECT_FALSE(gDokumenttiLevylla);
    }
    EXPECT_EQ(hook::shown().at(0).text, QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?"));
    // Yes stores the duplicate.
    dokumentti(QStringLiteral("5"), QStringLiteral("7"), {{"A1", 1, 10.0}});
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    hook::queueMsgBoxAnswer(platform::forms::vbYes);  // 5 after 5: the gap question names 1
    EXPECT_TRUE(TallennaLasku(siirrot));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM Laskuotsikot WHERE Laskunnumero = '5'")),
              QStringList{QStringLiteral("2")});
}

TEST_F(Saving, NumberStoredByAnotherWorkstationMeanwhileIsCaughtUnderTheLock)
{
    asetus("lsno.oma", "3");
    tallennetut({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Between the questions and the write lock another workstation stores 4.
    bool kerran = false;
    // Number 4 is free when the questions are settled and is taken just before the lock. The flag
    // lets this happen once: the save passes "lukitus" again after choosing a new number, and a
    // second insert would spoil the count of 4 below.
    siirrot.koe = [&](const QString &k) {
        if (k == QLatin1String("lukitus") && !kerran) {
            kerran = true;
            tallennetut({QStringLiteral("4")});
        }
    };
    // Search on: the save goes back to the free number.
    asetus("vapaanum.oma", "chkEtsiLaskunnumero = 1");
    dokumentti(QStringLiteral("4"), QStringLiteral("7"), {{"A1", 1, 10.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("5"));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM Laskuotsikot WHERE Laskunnumero = '4'")),
              QStringList{QStringLiteral("1")});

    // Search off: the question; No stores nothing.
    QFile::remove(company + QStringLiteral("vapaanum.oma"));
    kerran = false;
    siirrot.koe = [&](const QString &k) {
        if (k == QLatin1String("lukitus") && !kerran) {
            kerran = true;
            tallennetut({QStringLiteral("6")});
        }
    };
    dokumentti(QStringLiteral("6"), QStringLiteral("7"), {{"A1", 1, 10.0}});
    hook::queueMsgBoxAnswer(platform::forms::vbNo);
    EXPECT_FALSE(TallennaLasku(siirrot));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?"));
    EXPECT_TRUE(gTallennusPeruttu);
    // The single 6 is the other workstation's; the declined document left nothing behind.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM Laskuotsikot WHERE Laskunnumero = '6'")),
              QStringList{QStringLiteral("1")});
}

// A stored invoice opened for correction.
class Correction : public SavingFixture {
protected:
    // Stores invoice 10 with a real save, so its id, ledger row and counters are what a save
    // leaves, and then puts the globals in the state of an invoice opened for correction. The
    // order matters: gAvattukorjattavaksi is set last, since the first save must run as a new
    // document.
    void SetUp() override
    {
        SavingFixture::SetUp();
        asiakas(QStringLiteral("7"));
        asetus("lsno.oma", "9");
        dokumentti(QStringLiteral("10"), QStringLiteral("7"), {{"A1", 2, 124.0}});
        ASSERT_TRUE(TallennaLasku(siirrot));
        id = gAvattuLaskuntunniste;
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("UPDATE Reskontra SET [Monesko karhu] = '2', Karhupäivä = '1.4.2025', "
                                  "[Vapaa teksti] = 'muistutettu', Korkoprosentti = '8'"));
        // The values go by position and must match the UPDATE above: reminder count first,
        // reminder date second, free text fifth, interest rate ninth. The empty ones are fields
        // the ledger row does not have filled.
        gVanhatReskontratiedot = {QStringLiteral("2"), QStringLiteral("1.4.2025"), QVariant(), QVariant(),
                                  QStringLiteral("muistutettu"), QVariant(), QVariant(), QVariant(), QStringLiteral("8")};
        gAvattuKorjattavaksi = true;
    }
    QString id;
};

TEST_F(Correction, KeepsTheIdAndTheNineLedgerValues)
{
    UserDataSummat(5, 1) = LsLaskunSyotto::rahaTekstina(124.0);
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot")), QStringList{id});
    // The values come from the ledger as it was before the correction. A newly saved invoice gets
    // its rate from the screen, 11,5 in the test above, so the 8 here shows that the old rate was
    // kept.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste & '/' & [Monesko karhu] & '/' & Karhupäivä & '/' & "
                                     "[Vapaa teksti] & '/' & Korkoprosentti & '/' & [Avoinna mk] FROM Reskontra")),
              QStringList{id + QStringLiteral("/2/1.4.2025/muistutettu/8/124")});
    // The old amount out, the new one in.
    EXPECT_EQ(laskurit(QStringLiteral("7")), QVariantList{QStringLiteral("2/124")});
    EXPECT_EQ(readBytes(company + QStringLiteral("lsno.oma")), QByteArray("10\r\n"));
}

TEST_F(Correction, NumberMovedAwayIsFreeForTheNextDocument)
{
    // The correction moves invoice 10 to number 11 on the same workstation; 10 is free again.
    UserDataOts1(0, 1) = QStringLiteral("11");
    ASSERT_TRUE(TallennaLasku(siirrot));
    // Number 10 is now below the largest stored number. It would raise the duplicate question if
    // the correction had left a row under its old number.
    dokumentti(QStringLiteral("10"), QStringLiteral("7"), {{"A1", 1, 10.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_TRUE(hook::shown().isEmpty());
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY Laskunnumero")),
              QStringList({QStringLiteral("10"), QStringLiteral("11")}));
}

TEST_F(Correction, DeletedMeanwhileIsStoredAgainOnlyAsANewDocumentWhenTheUserWants)
{
    // Keeps another document in the database. Ids go one above the highest in use, so with the
    // tables empty the new document could get the deleted one's id again and the comparison of ids
    // below would fail.
    tallennetut({QStringLiteral("11")});
    // Another workstation deletes invoice 10 while it is open here.
    {
        auto db = platform::dao::Database::open(database);
        // A document's rows in the four tables share one Laskuntunniste, so the deletion has to go
        // through them all. The VAT table's name needs brackets for its hyphen and space.
        for (const char *taulu : {"Laskuotsikot", "Tuoterivit", "[ALV-erittely uusi]", "Reskontra"})
            db.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(taulu) + QStringLiteral(" WHERE Laskuntunniste = ?"),
                       {id});
    }
    const auto ennen = tiedostot();
    const QString kysymys =
        QStringLiteral("Laskua 10 ei enää ole tallennettuna (se on poistettu). Tallennetaanko se uutena laskuna?");
    hook::queueMsgBoxAnswer(platform::forms::vbNo);
    EXPECT_FALSE(TallennaLasku(siirrot));
    EXPECT_EQ(hook::lastShown().text, kysymys);
    // The second button, No, is the default, so pressing Enter by habit does not bring a deleted
    // invoice back.
    EXPECT_EQ(hook::lastShown().style, platform::forms::vbYesNo + platform::forms::vbQuestion + platform::forms::vbDefaultButton2);
    EXPECT_TRUE(gTallennusPeruttu);
    EXPECT_EQ(tiedostot(), ennen);
    EXPECT_TRUE(merkit().isEmpty());
    // After a No the screen still counts as the opened document with its old id, so a new attempt
    // meets the same question, as the next save shows.
    EXPECT_TRUE(gDokumenttiLevylla);
    EXPECT_EQ(gAvattuLaskuntunniste, id);

    hook::clearShown();
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    ASSERT_TRUE(TallennaLasku(siirrot));
    // The list was cleared before this save, so the count shows that a Yes is followed by no
    // duplicate or gap question.
    EXPECT_EQ(hook::shown().size(), 1);
    EXPECT_NE(gAvattuLaskuntunniste, id);
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste & '/' & Laskunnumero FROM Laskuotsikot WHERE Laskunnumero = '10'")),
              QStringList{gAvattuLaskuntunniste + QStringLiteral("/10")});
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM Laskuotsikot WHERE Laskuntunniste = ?"), {id}),
              QStringList{QStringLiteral("0")});
    // A new ledger row: none of the deleted one's reminder values.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT IIf(IsNull([Monesko karhu]), 'tyhjä', [Monesko karhu]) FROM Reskontra WHERE "
                                     "Laskuntunniste = ?"),
                      {gAvattuLaskuntunniste}),
              QStringList{QStringLiteral("tyhjä")});
}

TEST_F(Correction, PartlyPaidInvoiceIsRefusedAndNothingChanges)
{
    auto db = platform::dao::Database::open(database);
    // The state changes in the database alone, after the invoice was opened. The save therefore
    // has to read the ledger again and cannot rely on what the screen knows.
    db.Execute(QStringLiteral("UPDATE Reskontra SET Tila = '2'"));
    db.Close();
    const auto ennen = tiedostot();
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(TallennaLasku(siirrot));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Lasku ei ole enää täysin avoin. En voi tallentaa muutoksia."));
    EXPECT_EQ(tiedostot(), ennen);
}

TEST_F(Saving, SourceOrderIsDeletedWithoutAskingWhenTheOptionSaysSo)
{
    {
        // A newly created invoicing database has no order tables, so the test makes its own with
        // the one column the deletion looks at. The row of order 56 is there to show that the
        // deletion goes by id.
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("CREATE TABLE Tilausotsikot (Laskuntunniste TEXT(255))"));
        db.Execute(QStringLiteral("CREATE TABLE Tilausrivit (Laskuntunniste TEXT(255))"));
        db.Execute(QStringLiteral("INSERT INTO Tilausotsikot VALUES ('55')"));
        db.Execute(QStringLiteral("INSERT INTO Tilausrivit VALUES ('55')"));
        db.Execute(QStringLiteral("INSERT INTO Tilausrivit VALUES ('56')"));
    }
    asetus("tilapoky.oma", "chkTilausPoisKysymatta = 1");
    dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 1, 10.0}});
    // Links the document on the screen to the order it was made from; this id decides which order
    // rows the save removes.
    gTilauksenLaskuntunniste = QStringLiteral("55");
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_TRUE(hook::shown().isEmpty());
    EXPECT_TRUE(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot")).isEmpty());
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausrivit")), QStringList{QStringLiteral("56")});
}

TEST_F(Saving, NewProductsJoinTheSaveOnce)
{
    {
        // A1 does two things here. Its name and empty price must survive being sold at 10, and it
        // keeps the register from being empty, in which case no products would be added.
        auto db = platform::dao::Database::open(tuotteet);
        db.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike) VALUES ('A1', 'Vanha')"));
    }
    dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 1, 10.0}, {"B2", 1, 20.0}, {nullptr, 1, 5.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    // B2 is added with its name, price 20 and VAT code 24 from the invoice row, while the row
    // without a product number adds nothing.
    EXPECT_EQ(sarake(tuotteet, QStringLiteral("SELECT Tuotenumero & '/' & Nimike & '/' & Myyntihinta & '/' & ALVkoodi "
                                              "FROM Tuotteet ORDER BY Tuotenumero")),
              QVariantList({QStringLiteral("A1/Vanha//"), QStringLiteral("B2/Tuote/20/24")}));
    // "chkTallenna = 0" adds none.
    asetus("talltuot.oma", "chkTallenna = 0");
    dokumentti(QStringLiteral("2"), QStringLiteral("7"), {{"C3", 1, 10.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_EQ(sarake(tuotteet, QStringLiteral("SELECT Count(*) FROM Tuotteet")), QVariantList{2});
}

TEST_F(Saving, NewProductNumbersCompareAsTheRegisterDoes)
{
    {
        auto db = platform::dao::Database::open(tuotteet);
        db.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike) VALUES ('A1', 'Vanha')"));
    }
    // Letter case does not make a new product, nor does a number an earlier row added.
    dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"a1", 1, 10.0}, {"D4", 1, 20.0}, {"d4", 1, 5.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_EQ(sarake(tuotteet, QStringLiteral("SELECT Tuotenumero FROM Tuotteet ORDER BY Tuotenumero")),
              QVariantList({QStringLiteral("A1"), QStringLiteral("D4")}));
    // An empty register is not filled from invoices.
    {
        auto db = platform::dao::Database::open(tuotteet);
        db.Execute(QStringLiteral("DELETE FROM Tuotteet"));
    }
    dokumentti(QStringLiteral("2"), QStringLiteral("7"), {{"E5", 1, 10.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_EQ(sarake(tuotteet, QStringLiteral("SELECT Count(*) FROM Tuotteet")), QVariantList{0});
}

TEST_F(Saving, CustomerCountersInGrossAndNetMode)
{
    // The row of 124 with 24 % VAT is 100 net, and a final sum of 111.6 is 90 % of 124. Net mode
    // therefore counts 100 × 0.9 = 90. With a row total of 0 the division is not possible, and the
    // net sum is counted unscaled. The leading 2 is the quantity sold.
    const struct {
        const char *tilatapa;
        double rivit, loppusumma;  // UserDataSummat rows 0 and 5
        const char *odotettu;
    } cases[] = {
        {nullptr, 124, 111.6, "2/111,6"},                  // gross: the final sum
        {"optNetto = True", 124, 111.6, "2/90"},          // net 100 scaled by 111.6 / 124
        {"optNetto = True", 0, 111.6, "2/100"},           // rows total 0: ratio 1
    };
    int n = 0;
    for (const auto &c : cases) {
        // Each case has its own customer, whose counters start from zero, and the document numbers
        // 1, 2, 3 follow one another without a question.
        const QString asno = QString::number(++n);
        asiakas(asno);
        // Gross mode is what a missing file means, so the previous case's setting must not remain.
        QFile::remove(company + QStringLiteral("tilatapa.oma"));
        if (c.tilatapa)
            asetus("tilatapa.oma", c.tilatapa);
        dokumentti(QString::number(n), asno, {{"A1", 2, 124.0}});
        // Set after dokumentti so that the case's own totals are the ones the save reads.
        UserDataSummat(0, 1) = LsLaskunSyotto::rahaTekstina(c.rivit);
        UserDataSummat(5, 1) = LsLaskunSyotto::rahaTekstina(c.loppusumma);
        ASSERT_TRUE(TallennaLasku(siirrot));
        EXPECT_EQ(laskurit(asno), QVariantList{QString::fromLatin1(c.odotettu)}) << c.odotettu;
    }
    // A customer not in the register: nothing changes, no message.
    dokumentti(QStringLiteral("4"), QStringLiteral("999"), {{"A1", 2, 124.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    EXPECT_TRUE(hook::shown().isEmpty());
    EXPECT_TRUE(laskurit(QStringLiteral("999")).isEmpty());
    // A number twice in the register: the first row found is the customer's, the other stays.
    QFile::remove(company + QStringLiteral("tilatapa.oma"));
    asiakas(QStringLiteral("8"), 1.0, 10.0);
    asiakas(QStringLiteral("8"), 5.0, 50.0);
    dokumentti(QStringLiteral("5"), QStringLiteral("8"), {{"A1", 2, 124.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    // The first row goes from 1 and 10 to 1 + 2 = 3 and 10 + 124 = 134.
    EXPECT_EQ(laskurit(QStringLiteral("8")), (QVariantList{QStringLiteral("3/134"), QStringLiteral("5/50")}));
}

// A failure at any writer leaves every file as it was, no marker, one report and the screen as it was.
TEST_F(Saving, AFailureAtEachWriterLeavesEverythingAsItWas)
{
    // The names must be the ones the save hands to koe. A name it did not pass would let the save
    // succeed, and the round would fail at the first check.
    const char *kirjoittajat[] = {"uudet tuotteet", "korvattava", "tilaus", "otsikko", "rivit", "alv",
                                  "reskontra", "asiakastilasto", "tuotetilasto", "vahvistus"};
    {
        // Gives the steps something to do: an order to delete for "tilaus", and a register that is
        // not empty, as new products are not added to an empty one.
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("CREATE TABLE Tilausotsikot (Laskuntunniste TEXT(255))"));
        db.Execute(QStringLiteral("CREATE TABLE Tilausrivit (Laskuntunniste TEXT(255))"));
        db.Execute(QStringLiteral("INSERT INTO Tilausotsikot VALUES ('55')"));
        auto t = platform::dao::Database::open(tuotteet);
        t.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero) VALUES ('A1')"));
    }
    // Both options keep the save from asking, so no answers are queued and a round ends at the
    // planned failure, not at a question.
    asetus("tilapoky.oma", "chkTilausPoisKysymatta = 1");
    asetus("vapaanum.oma", "chkEtsiLaskunnumero = 1");
    asiakas(QStringLiteral("7"));
    // A stored invoice on screen for "korvattava"; a new one from an order for the others.
    dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 1, 10.0}});
    ASSERT_TRUE(TallennaLasku(siirrot));
    for (const char *kirjoittaja : kirjoittajat) {
        const bool korvattava = QByteArray(kirjoittaja) == "korvattava";
        dokumentti(QStringLiteral("2"), QStringLiteral("7"), {{"A1", 1, 10.0}, {"NEW", 2, 30.0}});
        // The step that removes the old document is reached just when a stored one is saved again,
        // so this round makes the screen stand for document 1.
        if (korvattava) {
            gDokumenttiLevylla = true;
            gAvattuLaskuntunniste = QStringLiteral("1");
            UserDataOts1(0, 1) = QStringLiteral("1");
        } else {
            gTilauksenLaskuntunniste = QStringLiteral("55");
        }
        tallennetut({QStringLiteral("2")});  // the free-number search moves the screen's 2 to 3
        const auto ennen = tiedostot();
        // Taken before the save, during which the free-number search changes the screen's number.
        // The failure has to put the typed 2 back, not leave the 3.
        const QVariant numero = UserDataOts1(0, 1);
        // Throws when the save reaches the chosen step, after the earlier steps have already
        // written. What those wrote has to be undone for the snapshots to match.
        siirrot.koe = [&](const QString &k) {
            if (k == QString::fromUtf8(kirjoittaja))
                throw platform::VbError(61, QStringLiteral("Levy täynnä"));
        };
        expectReport();
        EXPECT_FALSE(TallennaLasku(siirrot)) << kirjoittaja;
        EXPECT_TRUE(takeFailures().isEmpty()) << kirjoittaja;  // the one report was answered, nothing more shown
        EXPECT_EQ(tiedostot(), ennen) << kirjoittaja;
        EXPECT_TRUE(merkit().isEmpty()) << kirjoittaja;
        EXPECT_EQ(UserDataOts1(0, 1), numero) << kirjoittaja;
        // The flag must keep its value from before the save: true for the document being replaced,
        // false for a new one that was not stored.
        EXPECT_EQ(gDokumenttiLevylla, korvattava) << kirjoittaja;
        EXPECT_FALSE(gTallennusPeruttu);
        // The function refers to this round's loop variable, so it is dropped before the round
        // ends and cannot be called with a reference to something gone.
        siirrot.koe = {};
        auto db = platform::dao::Database::open(database);
        // Takes away the 2 stored for this round, so the next round starts from the same
        // documents.
        db.Execute(QStringLiteral("DELETE FROM Laskuotsikot WHERE Laskunnumero = '2'"));
    }
    EXPECT_EQ(hook::pendingAnswers(), 0);
}

}  // namespace
