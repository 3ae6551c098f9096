// The PDF printer: a job ended is one PDF file named after the application title; a job
// killed or cancelled writes nothing.
#include "platform/core/VbError.h"
#include "platform/printer/errors.h"
#include "platform/printer/printers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace printer;

namespace {

class PdfPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // folder to write to.
        ASSERT_TRUE(dir.isValid());
        // The second setting is a function that may change or refuse the proposed file name. Left
        // empty here, the file goes straight into the folder under the name made from the title.
        setPdfSettings({dir.path(), {}});
        selectPrinter(PdfPrinterName);
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }
    QTemporaryDir dir;
};

// Counts page objects by the character after the word Page. A plain search for "/Type /Page" would
// also match "/Type /Pages", the page tree node, and give one too many.
int pageCount(const QByteArray &pdf)
{
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/") +
               pdf.count("/Type /Page>"));
}

TEST_F(PdfPrinter, EndDocWritesOnePdfNamedAfterTheTitle)
{
    setApplicationTitle("Lasku 1001");
    Printer &p = current();
    EXPECT_EQ(p.deviceName(), PdfPrinterName);
    p.setScaleMode(ScaleMode::Centimeters);
    p.setFontName("Times New Roman");
    p.print("Lasku");
    p.line(0, 2, p.scaleWidth(), 2);
    p.newPage();
    p.print("Sivu 2");
    p.endDoc();

    ASSERT_EQ(files(), QStringList{"Lasku 1001.pdf"});
    QFile file(dir.filePath("Lasku 1001.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pageCount(pdf), 2);
    EXPECT_TRUE(pdf.contains("LiberationSerif")) << "the font of the text is embedded";
}

TEST_F(PdfPrinter, KillDocWritesNothing)
{
    // The print opens a job, so killDoc has something to discard, and the endDoc after it finds no
    // open job.
    current().print("hylätään");
    current().killDoc();
    current().endDoc();
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(PdfPrinter, CancelledFileNameRaises482ThatIsRecognisable)
{
    QString asked;
    // An empty answer means that the user cancelled. The proposed path is kept so that the test
    // can check what was offered.
    setPdfSettings({dir.path(), [&](const QString &proposed) { asked = proposed; return QString(); }});
    selectPrinter("pdf-TULOSTIN");  // names compare without case
    setApplicationTitle("Muistutus");
    current().print("x");
    try {
        current().endDoc();
        FAIL();
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), 482);
        EXPECT_EQ(e.description(), err::PdfCancelled);
        EXPECT_TRUE(isPdfCancel(e));
    }
    // The function is offered the full path, folder and extension included, not just the title.
    EXPECT_EQ(asked, QDir(dir.path()).filePath("Muistutus.pdf"));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_FALSE(current().jobOpen());  // the next job starts afresh
}

// Slash, backslash and colon each become an underscore while dots stay, so "../../etc/passwd"
// turns into one plain name. A title of nothing but spaces falls back to "tuloste".
TEST(PdfFileName, DocumentNameCannotLeaveTheFolder)
{
    EXPECT_EQ(PdfBackend::fileNameFor("Lasku 12"), "Lasku 12.pdf");
    EXPECT_EQ(PdfBackend::fileNameFor("../../etc/passwd"), ".._.._etc_passwd.pdf");
    EXPECT_EQ(PdfBackend::fileNameFor("a\\b:c"), "a_b_c.pdf");
    EXPECT_EQ(PdfBackend::fileNameFor("  "), "tuloste.pdf");
}

}  // namespace
