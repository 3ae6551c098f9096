// Separated text files: the one splitter (field of a line, records of a file, the bytes' code
// page), the CSV transfer file and the newspaper house's address file.
#include "reports/list_output_fixture.h"

#include "foundation/error_reporter.h"
#include "platform/forms/testhook.h"
#include "platform/text/textfiles.h"
#include "report_engine/csv_fields.h"
#include "report_engine/csv_output.h"
#include "report_engine/whole_text_file.h"

#include <QFile>

using namespace VareZevYhteinen;
namespace hook = platform::forms::testhook;

namespace {

// Reads one column from a line, with the quoting cases that a plain split at the separator would
// get wrong.
TEST(CsvSplitter, FieldOfALine)
{
    const struct {
        const char *rivi;
        // Counts from 1. Column 0 and a column past the last give an empty text and no error.
        int n;
        // Given as text: either the character itself or a description containing "{tab}", which
        // means the tab character.
        const char *erotin;
        const char *odotettu;
    } tapaukset[] = {
        {"a;\"b;c\";d", 2, ";", "b;c"},            // a separator inside quotes is value
        {"a;\"b;c\";d", 3, ";", "d"},              // and the next column is read after it
        {"\"say \"\"hi\"\"\";x", 1, ";", "say \"hi\""},
        {"a;\"last\"", 2, ";", "last"},
        {"a;\"\";c", 2, ";", ""},
        {"a;b", 0, ";", ""},
        {"a;b", 3, ";", ""},
        {"a;\"b\"", 3, ";", ""},
        {"a\xC3\xBE;b", 1, ";", "a\xC3\xBE"},      // "þ" stays what it is
        {"a\tb;c\td", 2, "sarkain {tab}", "b;c"},
        {"a,\"b,c\",d", 2, ",", "b,c"},
        {"a;b,c", 2, ",", "c"},
        {"\"open;x", 1, ";", "open;x"},            // a quote left open runs to the end
        {"\"a\"b\";c", 1, ";", "a\"b"},            // a quote not before a separator is value
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(fe_CsvKentta(QString::fromUtf8(t.rivi), t.n, QString::fromUtf8(t.erotin)), QString::fromUtf8(t.odotettu))
            << t.rivi << " / " << t.n;
}

// Splits a whole text into records and keeps the line on which each one begins.
TEST(CsvSplitter, RecordsOfAFile)
{
    const QList<CsvTietue> t =
        csvTietueet(QStringLiteral("a;\"b\r\nc\";d\r\n\r\n   \ne;f\n\"g\";\"h\";\r\n"), u';');
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].rivi, 1);
    EXPECT_EQ(t[0].kentat, (QStringList{QStringLiteral("a"), QStringLiteral("b\r\nc"), QStringLiteral("d")}));
    EXPECT_EQ(t[1].rivi, 5);
    EXPECT_EQ(t[1].kentat, (QStringList{QStringLiteral("e"), QStringLiteral("f")}));
    EXPECT_EQ(t[2].rivi, 6);
    // The separator that ends the line does not add a third, empty field.
    EXPECT_EQ(t[2].kentat, (QStringList{QStringLiteral("g"), QStringLiteral("h")}));
}

// Both errors carry the line where the record starts, not the one where reading gave up.
TEST(CsvSplitter, AnUnclosedQuoteOrAnOverlongRecordNamesItsFirstLine)
{
    try {
        csvTietueet(QStringLiteral("a;b\nc;\"d\ne;f\n"), u';');
        ADD_FAILURE() << "no error";
    } catch (const CsvLukuvirhe &e) {
        EXPECT_EQ(e.rivi, 2);
    }
    try {
        // One character over the limit, on the second line.
        csvTietueet(QStringLiteral("a\n") + QString(CsvLukija::kSuurinTietue + 1, u'x') + QStringLiteral("\nb\n"), u';');
        ADD_FAILURE() << "no error";
    } catch (const CsvLukuvirhe &e) {
        EXPECT_EQ(e.rivi, 2);
    }
}

// A UTF-8 mark is dropped from the text. Without one, the bytes are tried as UTF-8 first: a lone
// E4 before ";" is not valid there, so that text is read as Windows-1252. Plain ASCII is the same
// in both.
TEST(CsvSplitter, BytesReadAsUtf8WhenMarkedOrValidElseAsWindows1252)
{
    EXPECT_EQ(csvTekstiksi("\xEF\xBB\xBF\xC3\xA4;b"), QStringLiteral("ä;b"));
    EXPECT_EQ(csvTekstiksi("\xC3\xA4;\xC3\xB6"), QStringLiteral("ä;ö"));
    EXPECT_EQ(csvTekstiksi("\xE4;\xF6"), QStringLiteral("ä;ö"));
    EXPECT_EQ(csvTekstiksi("plain"), QStringLiteral("plain"));
}

// Checks the files by their bytes, with the save dialog and the message boxes answered from the
// queue.
class CsvOutput : public ListOutputFixture {
protected:
    void TearDown() override
    {
        // The write hook is set outside the fixture. Taking it away here keeps a test that ends
        // early from making later writes fail.
        VareZevYht2::asetaTekstitiedostonKirjoitusKoukku({});
        ListOutputFixture::TearDown();
    }

    // Reads without text mode, so line ends and code page are seen as written. A file that cannot
    // be opened fails the test and gives empty bytes.
    QByteArray luettu(const QString &polku)
    {
        QFile f(polku);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << polku.toStdString();
        return f.readAll();
    }
};

// Writes awkward values to a file and reads them back with the splitter tested above.
TEST_F(CsvOutput, QuotesDoubledSeparatorsAndLineBreaksKeptNumbersWithTheDecimalComma)
{
    table(QStringLiteral("CREATE TABLE [T] (Nimi TEXT(50), Summa DOUBLE)"),
          {{QStringLiteral("Oy \"Ab\"; rivi\r\nkaksi"), 2.5}, {QVariant(), QVariant()}});
    auto rs = db.OpenRecordset(QStringLiteral("T"));
    const QString polku = company + QStringLiteral("ulos.csv");
    hook::Scope scope;
    hook::queueFileName(polku);
    se_RsLevylleCsv(rs);
    EXPECT_TRUE(hook::shown().size() == 1 && hook::shown()[0].kind == hook::Kind::ShowSave);
    // All values are quoted, numbers too, and a separator follows the last field as well. A Null
    // becomes a pair of quotes, and the line break inside the name is kept, unlike on the
    // clipboard.
    EXPECT_EQ(luettu(polku), QByteArray("\"Nimi\";\"Summa\";\r\n\"Oy \"\"Ab\"\"; rivi\r\nkaksi\";\"2,5\";\r\n\"\";\"\";\r\n"));
    // The program's own file reads back as it was written.
    const QList<CsvTietue> takaisin = csvTietueet(csvTekstiksi(luettu(polku)), u';');
    // The heading and two rows. The row of two Nulls also counts, as a line of empty quoted fields
    // is not an empty line.
    ASSERT_EQ(takaisin.size(), 3);
    EXPECT_EQ(takaisin[1].kentat.at(0), QStringLiteral("Oy \"Ab\"; rivi\r\nkaksi"));
}

// Covers a table without rows and then a save dialog that is cancelled.
TEST_F(CsvOutput, NoRowsNoFileOneFieldHeadingCancelNothing)
{
    table(QStringLiteral("CREATE TABLE [Y] (Nimi TEXT(50))"));
    auto rs = db.OpenRecordset(QStringLiteral("Y"));
    // The text itself is made with headings even when there are no rows; it is se_RsLevylleCsv
    // that refuses to save it.
    EXPECT_EQ(csvTiedostonTeksti(rs), QStringLiteral("\"Nimi\";\r\n"));
    hook::Scope scope;
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    se_RsLevylleCsv(rs);
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ei tallennettavia rivejä."));

    db.Execute(QStringLiteral("INSERT INTO Y (Nimi) VALUES ('a')"));
    rs.Requery();
    hook::clearShown();
    hook::queueCommonDialogCancel();
    se_RsLevylleCsv(rs);
    // The cancelled dialog is all that is shown, with no message after it.
    EXPECT_EQ(hook::shown().size(), 1);
}

// The same table is saved twice to the same path, first with a write that throws and then
// normally.
TEST_F(CsvOutput, AFailedWriteLeavesTheOldFileAndAMissingCharacterIsNamed)
{
    table(QStringLiteral("CREATE TABLE [T] (Nimi TEXT(50), Toinen TEXT(50))"),
          {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c"), QStringLiteral("Łódź")}});
    auto rs = db.OpenRecordset(QStringLiteral("T"));
    const QString polku = company + QStringLiteral("ulos.csv");
    // Earlier contents, which must still be there after the failed write.
    platform::text::writeText(polku, QStringLiteral("vanha"));
    hook::Scope scope;
    VareZevYht2::asetaTekstitiedostonKirjoitusKoukku([](qsizetype) { throw platform::VbError(61, QStringLiteral("Levy täynnä")); });
    hook::queueFileName(polku);
    expectReport();
    se_RsLevylleCsv(rs);
    EXPECT_EQ(luettu(polku), QByteArray("vanha"));
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains(QStringLiteral("2050")));

    VareZevYht2::asetaTekstitiedostonKirjoitusKoukku({});
    hook::queueFileName(polku);
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    se_RsLevylleCsv(rs);
    // Ł and ź do not exist in Windows-1252 and become "?", while ó is the byte F3. The literal is
    // split after it because "d" is a hex digit and would be read as part of the escape.
    EXPECT_TRUE(luettu(polku).contains("\"?\xF3" "d?\";"));
    // The row is counted among the data rows, without the heading line.
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("2. rivillä, kentässä Toinen")));
}

// The rows are given out of order, so the result shows the sorting as well as the fixed columns.
TEST_F(CsvOutput, NewspaperLinesAreHundredCharactersInCapitalsSortedByPlaceAndStreet)
{
    table(QStringLiteral("CREATE TABLE [A] (Nimi TEXT(50), Lisänimi TEXT(50), Osoite TEXT(50), Paikka TEXT(50))"),
          {{QStringLiteral("Pitkä Nimi Osakeyhtiö Kolmekymmentä"), QVariant(), QStringLiteral("Bkatu 2"),
            QStringLiteral("33100 Tampere")},
           {QStringLiteral("Åke"), QStringLiteral("x"), QStringLiteral("Akatu 1"), QStringLiteral("65100 Vaasa åäö")},
           {QStringLiteral("Eka"), QString(), QStringLiteral("Akatu 1"), QStringLiteral("33100 Tampere")}});
    auto rs = db.OpenRecordset(QStringLiteral("A"));
    const QString polku = company + QStringLiteral("LEHTI.001");
    hook::Scope scope;
    hook::queueFileName(polku);
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    se_rsTallennaLakana(rs);
    EXPECT_EQ(hook::shown()[0].title, QStringLiteral("Lehti:Tallennetaan 3kpl (Lehtitalo, vaihtoehto 3)"));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Tallennettu 3 kpl"));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("VALMIS"));
    const QList<QByteArray> rivit = luettu(polku).split('\n');
    ASSERT_EQ(rivit.size(), 4);
    // A hundred characters and the CR that remains after splitting at LF.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rivit[i].size(), 101) << i;
    // Columns are 25 wide: name, second name, street, place. Both Tampere rows come before Vaasa,
    // and of these Akatu before Bkatu, so Eka is first.
    EXPECT_EQ(rivit[0].left(50), QByteArray("EKA") + QByteArray(22, ' ') + QByteArray(25, ' '));
    // The name is cut at 25 characters. The expected text is UTF-8, where Ä and Ö take two bytes,
    // so they are replaced by the single bytes of the DOS code pages.
    EXPECT_EQ(rivit[1].left(25), QByteArray("PITKÄ NIMI OSAKEYHTIÖ KOL").replace("Ä", "\x8E").replace("Ö", "\x99"));
    EXPECT_EQ(rivit[2].mid(75, 25), QByteArray("65100 VAASA \x8F\x8E\x99") + QByteArray(10, ' '));
}

// Here the file name is asked before the rows are counted, so the same empty table gives one
// message on cancel and another once a file is named.
TEST_F(CsvOutput, NewspaperCancelSaysNothingWasSaved)
{
    table(QStringLiteral("CREATE TABLE [A] (Nimi TEXT(50), Lisänimi TEXT(50), Osoite TEXT(50), Paikka TEXT(50))"));
    auto rs = db.OpenRecordset(QStringLiteral("A"));
    hook::Scope scope;
    hook::queueCommonDialogCancel();
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    se_rsTallennaLakana(rs);
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ei tallennettu !"));
    hook::queueFileName(company + QStringLiteral("L.001"));
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    se_rsTallennaLakana(rs);
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ei tallennettavaa !"));
    EXPECT_FALSE(QFile::exists(company + QStringLiteral("L.001")));
}

}  // namespace
