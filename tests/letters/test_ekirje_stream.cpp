// The eKirje print stream byte for byte: the header and letter records, the character sets, the
// whole-file write and the file action.
#include "company/company_fixture.h"
#include "letters/ekirje_stream.h"
#include "platform/core/VbError.h"
#include "platform/forms/testhook.h"
#include "platform/shell/recorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using eKirje::Merkisto;
using eKirje::Tulostevirta;

// Checks the print stream at three levels: single records, character conversion and the finished
// file. A Tulostevirta gathers records in memory in the character set given to it, and tavut()
// returns everything so far, so the tests build a fresh stream for each case and compare exact
// bytes. The file tests then take plain bytes through path resolution, saving and the follow-up
// action, with program starts caught by a recorder.
QByteArray tyhjaa(int n) { return QByteArray(n, ' '); }

// The expected bytes leave out the closing line break, which the test adds for every case.
struct OtsikkoTapaus {
    const char *nimi;
    eKirje::Palvelutiedot palvelu;
    Merkisto merkisto;
    QByteArray odotettu;
};

// The record has fixed positions: 4 characters of tag, 6 of id, 4 of password, 10 of codes, 16
// blanks and 40 of contact, 80 in all, and the line break makes 82. Short fields are padded with
// blanks and long ones cut, so no value can shift the next one.
TEST(EkirjeStreamRecords, HeaderRecordByteForByte)
{
    const auto palvelu = [](const char *id, const char *ss, const char *toim, const char *luokka, const QString &yht) {
        return eKirje::Palvelutiedot{QString::fromUtf8(id), QString::fromUtf8(ss), QString::fromUtf8(toim),
                                     QString::fromUtf8(luokka), yht};
    };
    const QString pitka = QStringLiteral("Myyjä Oy / 09 123 456 / fax 09 123 457 / Åbo");  // 44 characters
    // In the second case "1234567" becomes "123456", "salasana" becomes "sala", "Jep" gives J and
    // "2x" gives 2. A blank action still takes up its one position. The 44-character contact loses
    // its last four, " Åbo".
    const OtsikkoTapaus tapaukset[] = {
        {"empty id and password", palvelu("", "", "T", "1", QString()), Merkisto::Ascii850,
         "EPL1" + tyhjaa(10) + "0TT001S  0" + tyhjaa(16) + tyhjaa(40)},
        {"fields cut, action and class by first character", palvelu("1234567", "salasana", "Jep", "2x", "Oy"),
         Merkisto::Ascii850, "EPL1123456sala0JT002S  0" + tyhjaa(16) + "Oy" + tyhjaa(38)},
        {"blank action", palvelu("12", "ab", "", "4", QString()), Merkisto::Iso8859,
         "EPL112    ab  0 T004S  0" + tyhjaa(16) + tyhjaa(40)},
        {"contact converted then cut", palvelu("1", "2", "0", "3", pitka), Merkisto::Ascii850,
         "EPL11     2   00T003S  0" + tyhjaa(16) + QByteArray("Myyj\x84 Oy / 09 123 456 / fax 09 123 457 /")},
        {"contact under EBCDIC", palvelu("1", "2", "E", "1", QStringLiteral("Åke Öhman")), Merkisto::Ebcdic,
         "EPL11     2   0ET001S  0" + tyhjaa(16) + QByteArray("[ke |hman") + tyhjaa(31)},
    };
    for (const OtsikkoTapaus &t : tapaukset) {
        Tulostevirta virta(t.merkisto);
        virta.otsikkotietue(t.palvelu, true);
        EXPECT_EQ(virta.tavut(), t.odotettu + "\r\n") << t.nimi;
        EXPECT_EQ(virta.tavut().size(), 82) << t.nimi;
    }
    // Invoice files write the contact as typed (the Windows code page).
    Tulostevirta lasku(Merkisto::Ascii850);
    // With false the contact skips the stream's own set: ä comes out as E4 although the stream is
    // code page 850, where it would be 84. The contact starts at offset 40, after 4 + 10 + 10 + 16
    // characters.
    lasku.otsikkotietue(palvelu("", "", "T", "1", QStringLiteral("Myyjä")), false);
    EXPECT_EQ(lasku.tavut().mid(40, 6), QByteArray("Myyj\xe4 "));
}

// The postcode is whatever stands before the first blank, cut or padded to 8 characters; it need
// not be digits. A leading blank therefore gives an empty postcode, not the number after it. The
// record is 6 + 8 + 3 + 63 = 80 characters before the line break.
TEST(EkirjeStreamRecords, LetterRecordTakesThePostcodeOfThePlaceLine)
{
    const struct {
        QString paikka;
        QByteArray postinumero;
    } tapaukset[] = {
        {QStringLiteral("00100 HELSINKI"), "00100   "},
        {QStringLiteral("ROVANIEMENMLK"), "ROVANIEM"},
        {QStringLiteral(" 00100 HELSINKI"), tyhjaa(8)},
        {QString(), tyhjaa(8)},
    };
    for (const auto &t : tapaukset) {
        Tulostevirta virta;
        virta.kirjetietue(t.paikka);
        EXPECT_EQ(virta.tavut(), "EPLKFI" + t.postinumero + "100" + tyhjaa(63) + "\r\n") << t.paikka.toStdString();
        EXPECT_EQ(virta.kirjeita(), 1);
    }
}

TEST(EkirjeStreamCharsets, EachSetOneBytePerCharacter)
{
    // ASCII: code page 850, a text ending in blanks keeps its length.
    EXPECT_EQ(eKirje::merkistoon(QStringLiteral("Öljyä  "), Merkisto::Ascii850), QByteArray("\x99ljy\x84  "));
    // The four letters differ in both case and kind, so a mix-up of upper and lower case or of å
    // and ä would show.
    EXPECT_EQ(eKirje::merkistoon(QStringLiteral("åÅÄö"), Merkisto::Ascii850), QByteArray("\x86\x8f\x8e\x94"));
    // EBCDIC: the six Nordic letters as single bytes, the rest as they are.
    EXPECT_EQ(eKirje::merkistoon(QStringLiteral("Åke Öhman"), Merkisto::Ebcdic), QByteArray("[ke |hman"));
    EXPECT_EQ(eKirje::merkistoon(QStringLiteral("åäöÄ"), Merkisto::Ebcdic), QByteArray("\xd0\xc0\xce{"));
    // ISO: the Windows code page as it is, the euro sign too.
    EXPECT_EQ(eKirje::merkistoon(QStringLiteral("Åäö€"), Merkisto::Iso8859), QByteArray("\xc5\xe4\xf6\x80"));
    // A character the set lacks is "?"; composed letters count once; a line break is a blank.
    EXPECT_EQ(eKirje::merkistoon(QStringLiteral("€ 5,00"), Merkisto::Ascii850), QByteArray("? 5,00"));
    // The a with a combining diaeresis is joined into ä before conversion and gives one byte. The
    // emoji is two UTF-16 units yet yields a single "?". The literal is split after \x84 because
    // the b that follows would otherwise be read as another hex digit.
    EXPECT_EQ(eKirje::merkistoon(QStringLiteral("a\u0308b\nc\U0001F600"), Merkisto::Ascii850), QByteArray("\x84" "b c?"));
}

// A page line is its two code characters followed by the converted text and a line break. The form
// name and the barcode data go out as they are, the latter behind a fixed prefix.
TEST(EkirjeStreamCharsets, PageLinesConvertTextButNeverKeysOrCodes)
{
    Tulostevirta virta(Merkisto::Ebcdic);
    virta.sivurivi('1', '0', QStringLiteral("Ö€  "));
    // Without text the line still goes out, as the two codes alone.
    virta.sivurivi('6', '0');
    virta.lomakepohja(QStringLiteral("EPL8DEFF"));
    virta.viivakoodi(QStringLiteral("412345"));
    // EBCDIC keeps the Windows code page apart from the six letters: the euro sign is its byte 128.
    EXPECT_EQ(virta.tavut(), QByteArray("10|\x80  \r\n60\r\nEPL8DEFF\r\nEPLB128C854412345\r\n"));

    // The same euro sign that EBCDIC passed through as a byte is lost here as "?", but the
    // trailing blanks stay in both sets.
    Tulostevirta ascii(Merkisto::Ascii850);
    ascii.sivurivi(' ', '1', QStringLiteral("€ 5,00  "));
    EXPECT_EQ(ascii.tavut(), QByteArray(" 1? 5,00  \r\n"));
}

class EkirjeFile : public CompanyFixture {};

// The drive letter is dropped, backslashes become slashes and the rest is put under the company
// folder. A full path of the running system is left alone, which keeps an already resolved name
// from being prefixed twice.
TEST_F(EkirjeFile, DriveLetterAndRelativeNamesLieInTheCompanyFolder)
{
    EXPECT_EQ(eKirje::virtatiedostonPolku(QStringLiteral("C:\\EKIRJE\\TESTI.EPL")), company + QStringLiteral("EKIRJE/TESTI.EPL"));
    EXPECT_EQ(eKirje::virtatiedostonPolku(QStringLiteral("posti.epl")), company + QStringLiteral("posti.epl"));
    EXPECT_EQ(eKirje::virtatiedostonPolku(QStringLiteral("ekirje\\posti.epl")), company + QStringLiteral("ekirje/posti.epl"));
    EXPECT_EQ(eKirje::virtatiedostonPolku(company + QStringLiteral("a.epl")), company + QStringLiteral("a.epl"));
    // A folder box: empty is the company's own folder of that kind; a saved drive path its folder there.
    EXPECT_EQ(eKirje::kirjekansio(QString(), QStringLiteral("pdfauto/")), company + QStringLiteral("pdfauto/"));
    EXPECT_EQ(eKirje::kirjekansio(QStringLiteral("c:\\pdfauto\\"), QStringLiteral("pdfauto/")), company + QStringLiteral("pdfauto/"));
    // A folder outside the company is kept as given but gains the closing slash, so a file name
    // can be appended directly.
    EXPECT_EQ(eKirje::kirjekansio(home + QStringLiteral("/pdf"), QStringLiteral("pdfauto/")), home + QStringLiteral("/pdf/"));
}

TEST_F(EkirjeFile, WrittenWholeOwnerOnlyAndTheFolderByChoice)
{
    const QString polku = home + QStringLiteral("/EKIRJE/TESTI.EPL");
    // Vaadi demands an existing folder: the save throws and creates neither folder nor file. Luo
    // makes the missing folder for the same path below.
    EXPECT_THROW(eKirje::tallennaVirta(polku, "EPL1\r\n", eKirje::Kansio::Vaadi), platform::VbError);
    EXPECT_FALSE(QFileInfo::exists(polku));

    eKirje::tallennaVirta(polku, "EPL1\r\n", eKirje::Kansio::Luo);
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("EPL1\r\n"));
    // The mask picks the read and write bits of group and others, and none of them may be set.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                 QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(EkirjeFile, TransferCommandGetsThePathOrAMessage)
{
    namespace testhook = platform::forms::testhook;
    const QString polku = company + QStringLiteral("TESTI.EPL");
    eKirje::tallennaVirta(polku, "EPL1\r\n", eKirje::Kansio::Vaadi);
    const QString ohjelma = company + QStringLiteral("siirto.sh");
    {
        // The inner block closes the file, so the script is completely on disk before it is used.
        QFile f(ohjelma);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
        // The execute bit is what makes this file count as a program; the stream file tried below
        // has none and is refused.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    // While the recorder lives, starts are noted in its list instead of being run, and its result
    // decides whether they appear to succeed.
    platform::shell::ShellRecorder kaynnistetyt;
    eKirje::tiedostonToimenpide(eKirje::Toimenpide::Suorita, ohjelma, polku);
    ASSERT_EQ(kaynnistetyt.started.size(), 1);
    EXPECT_EQ(kaynnistetyt.started[0].program, ohjelma);
    EXPECT_EQ(kaynnistetyt.started[0].arguments, QStringList{polku});

    // A missing program or a file that is no program: a message, nothing started, the file stays.
    for (const QString &komento : {company + QStringLiteral("puuttuu.exe"), polku, QString()}) {
        // Each of the three commands brings up one message, so an answer is queued on every round.
        testhook::queueMsgBoxAnswer(platform::forms::vbOK);
        eKirje::tiedostonToimenpide(eKirje::Toimenpide::Suorita, komento, polku);
        EXPECT_TRUE(testhook::lastShown().text.contains(QStringLiteral("ei löydy tai se ei ole suoritettava ohjelma")));
    }
    // A start that fails is told.
    kaynnistetyt.result = false;
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    eKirje::tiedostonToimenpide(eKirje::Toimenpide::Suorita, ohjelma, polku);
    EXPECT_TRUE(testhook::lastShown().text.contains(QStringLiteral("käynnistys epäonnistui")));
    // The failed attempt is recorded too, hence 2. The refused commands before it never got as far
    // as a start.
    EXPECT_EQ(kaynnistetyt.started.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(polku));

    // Ei does nothing even with a valid program, so the count does not move.
    eKirje::tiedostonToimenpide(eKirje::Toimenpide::Ei, ohjelma, polku);
    EXPECT_EQ(kaynnistetyt.started.size(), 2);
}

}  // namespace
