// Reports to a text file: the bytes written, the widths handed back, and what a failure leaves.
#include "reports/reports_fixture.h"

#include "foundation/numbers_money.h"
#include "foundation/text_fields.h"
#include "platform/dao/WorkCounters.h"
#include "platform/text/codepages.h"
#include "report_engine/report_columns.h"
#include "report_engine/report_text_file.h"
#include "report_engine/whole_text_file.h"

namespace hook = platform::forms::testhook;
using namespace platform::forms;
using namespace VareZevYht2;

namespace {

QByteArray ansi(const QString &text) { return platform::text::encode(text, platform::text::Codec::Ansi); }

}  // namespace

class TextFileReport : public ReportsFixture {
protected:
    void TearDown() override
    {
        asetaTekstitiedostonKirjoitusKoukku({});
        ReportsFixture::TearDown();
    }

    platform::dao::Recordset fourFields()
    {
        return table("CREATE TABLE Neljä (Nimi TEXT(60), Summa DOUBLE, Piilo TEXT(10), Iso DOUBLE)",
                     "INSERT INTO Neljä VALUES (?, ?, ?, ?)",
                     {{"Pitkä nimi joka ei mahdu", 1.5, "x", 1234567.891}, {"Lyhyt", QVariant(), "y", 2.5}});
    }

    QString path() const { return company + "raportti.txt"; }
};

TEST_F(TextFileReport, WholeFileByteForByte)
{
    auto rs = fourFields();
    QString widths = "2;1;0;1", formats = "v;.;v;0.00";
    hook::queueFileName(path());
    se_RsLevylleTxt(rs, "Otsikko", "Ala 1", "", "*;;Piilo;Iso", widths, formats, 10, "Arial");

    const hook::Shown dialog = hook::lastShown();
    EXPECT_EQ(dialog.kind, hook::Kind::ShowSave);
    EXPECT_EQ(dialog.title, "Tilasto levylle");
    EXPECT_EQ(dialog.filter, "Tekstitiedostot (*.txt)|*.txt||");
    EXPECT_EQ(dialog.initDir, company);

    // 2 cm is 12 characters and 1 cm 6; the 0 cm column is in no line, rules included.
    const QString rule = QString(13, '-') + QString(7, '-') + QString(7, '-') + "\r\n";
    const QString expected = "Otsikko\r\nTestiyritys Oy\r\nAla 1\r\n\r\n" + rule +
                             "*            " + "       " + "   Iso " + "\r\n" + rule +
                             "Pitkä nimi j " + "   1,5 " + ">67,89 " + "\r\n" +
                             "Lyhyt        " + "       " + "  2,50 " + "\r\n" + rule +
                             QString(13, ' ') + "   1.5 " + ">70,39 ";
    EXPECT_EQ(readBytes(path()), ansi(expected));
    EXPECT_EQ(widths, " 12; 6; 0; 6;");
    EXPECT_EQ(formats, "v;.;v;0.00");
    EXPECT_TRUE(jobs->empty());
    EXPECT_FALSE(printer::current().jobOpen());
}

TEST_F(TextFileReport, CharacterWidthsComeFromTheFontNotThePrinter)
{
    EXPECT_EQ(fe_SarakkeenMerkit(2), 12);
    EXPECT_EQ(fe_SarakkeenMerkit(0), 0);
    EXPECT_EQ(fe_SarakkeenMerkit(-1), 0);

    // No printer installed: the empty width list is made for the PDF printer's page, and no job starts.
    printer::setCurrent(nullptr);
    auto rs = table("CREATE TABLE Kaksi (A TEXT(5), B DOUBLE)", "INSERT INTO Kaksi VALUES (?, ?)", {{"a", 1.0}});
    const double pdfWidth = printer::PdfBackend().geometry({}).printable.width() / (1440 / 2.54);
    const int chars = fe_SarakkeenMerkit(fe_yleisval(fe_TasaLeveydet(2, pdfWidth).section(';', 0, 0)));
    QString widths, formats;
    hook::queueFileName(path());
    se_RsLevylleTxt(rs, "T", "", "", "", widths, formats);
    EXPECT_EQ(widths, QString(" %1; %1;").arg(chars));
    EXPECT_EQ(formats, "v;0.00;");
    const QStringList lines = QString::fromLatin1(readBytes(path())).split("\r\n");
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[5], va("A", chars) + " " + VareZevYhteinen::oit("B", chars) + " ");
}

TEST_F(TextFileReport, ChunkEndsItsSumsLineAndSumsEveryField)
{
    QStringList columns, widths, formats;
    QVariantList row;
    for (int i = 1; i <= 45; ++i) {
        columns << QString("F%1 DOUBLE").arg(i);
        row << double(i);
        widths << "1";
        formats << "0";
    }
    auto rs = table("CREATE TABLE Leveä (" + columns.join(", ") + ")",
                    "INSERT INTO Leveä VALUES (" + QString("?, ").repeated(44) + "?)", {row, row});
    {
        KokonainenTekstitiedosto file(path());
        file.kirjoitaRivi("Tarkistus 1");
        QString w = widths.join(';'), f = formats.join(';');
        se_RsLevylleTxtPatka(file, rs, "", w, f);
        file.kirjoitaRivi("");
        EXPECT_FALSE(QFile::exists(path()));  // nothing reaches the disk before the caller closes
        file.sulje();
    }
    const QStringList lines = QString::fromLatin1(readBytes(path())).split("\r\n");
    ASSERT_EQ(lines.size(), 10);  // heading, rule, captions, rule, 2 rows, rule, sums, the caller's line, end
    EXPECT_EQ(lines[0], "Tarkistus 1");
    EXPECT_TRUE(lines[2].startsWith("    F1     F2 "));
    const QStringList sums = lines[7].split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(sums.size(), 45);
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(sums[i], QString::number(2 * (i + 1)));
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "");
}

TEST_F(TextFileReport, NothingIsWrittenForNoRowsOrACancelledDialog)
{
    auto empty = table("CREATE TABLE Tyhja (A TEXT(5))", "", {});
    QString w, f;
    hook::queueMsgBoxAnswer(vbOK);
    se_RsLevylleTxt(empty, "Otsikko", "", "", "", w, f);
    ASSERT_EQ(hook::shown().size(), 1);
    EXPECT_EQ(hook::lastShown().text, "Ei tulostettavia rivejä.");
    EXPECT_EQ(hook::lastShown().title, "Tulostus ruudulle");
    se_RsLevylleTxt(empty, "Otsikko", "", "", "", w, f, 10, "", true);
    {
        KokonainenTekstitiedosto file(path());
        se_RsLevylleTxtPatka(file, empty, "", w, f, 10, true);
        file.sulje();
    }
    EXPECT_EQ(readBytes(path()), QByteArray());  // the caller's file holds only what the caller wrote
    QFile::remove(path());
    EXPECT_EQ(hook::shown().size(), 1);

    auto rs = fourFields();
    hook::queueCommonDialogCancel();
    se_RsLevylleTxt(rs, "Otsikko", "", "", "", w, f);
    EXPECT_EQ(hook::shown().size(), 2);  // the dialog alone
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_EQ(w, "");  // the lists are left as they were
}

// A write that fails half-way leaves the old file as it was and is reported once.
TEST_F(TextFileReport, AFailureHalfWayLeavesTheOldFile)
{
    const QByteArray old = "vanha raportti\r\n";
    writeBytes(path(), old);
    asetaTekstitiedostonKirjoitusKoukku([](qsizetype written) {
        if (written > 150)
            throw platform::VbError(61, "Disk full");
    });
    auto rs = fourFields();
    for (bool chunk : {false, true}) {
        QString w = "2;1;0;1", f = "v;.;v;0.00";
        expectReport();
        if (chunk) {
            KokonainenTekstitiedosto file(path());
            se_RsLevylleTxtPatka(file, rs, "", w, f);
            file.kirjoitaRivi("perään");
            file.sulje();
        } else {
            hook::queueFileName(path());
            se_RsLevylleTxt(rs, "Otsikko", "", "", "", w, f);
        }
        EXPECT_EQ(readBytes(path()), old);
        const QString problem = viimeisinRaportti().problemText;
        EXPECT_TRUE(problem.contains(chunk ? "3656" : "2037")) << problem.toStdString();
        EXPECT_TRUE(problem.contains(chunk ? "se_RsLevylleTxtPatka" : "se_RsLevylleTxt")) << problem.toStdString();
        EXPECT_TRUE(problem.contains("61")) << problem.toStdString();
    }
    EXPECT_EQ(QDir(company).entryList({".*~"}, QDir::Files | QDir::Hidden).size(), 0);
}

// Each row of the query is read once: the count that decides the empty report reads every row in
// one run, and the table is written from the rows read (walking the rows unread would run the
// query again for every batch).
TEST_F(TextFileReport, WritingNRowsReadsEachRowOnce)
{
    constexpr int kRows = 1000;
    QList<QVariantList> rows;
    for (int i = 0; i < kRows; ++i)
        rows.append({QString("Rivi %1").arg(i), i * 0.5});
    auto rs = table("CREATE TABLE Monta (Nimi TEXT(20), Summa DOUBLE)", "INSERT INTO Monta VALUES (?, ?)", rows);
    QString widths = "2;2", formats = "v;0.00";
    platform::dao::resetWorkCounters();
    hook::queueFileName(path());
    se_RsLevylleTxt(rs, "Otsikko", "", "", "", widths, formats);
    const qint64 read = platform::dao::workCounters().rowsRead;
    EXPECT_GE(read, kRows - 64);  // the first rows came when the recordset opened
    EXPECT_LE(read, kRows + 1);
    const QStringList lines = QString::fromLatin1(readBytes(path())).split("\r\n");
    ASSERT_EQ(lines.size(), 4 + 3 + kRows + 2);
    EXPECT_EQ(lines[7 + kRows - 1], va("Rivi 999", 12) + " " + oi("499,50", 12) + " ");
    EXPECT_EQ(lines.last(), QString(13, ' ') + oi("249750,00", 12) + " ");
}
