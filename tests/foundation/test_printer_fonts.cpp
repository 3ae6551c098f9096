// The printer font roles of "fontit.oma".
#include "company/company_fixture.h"
#include "foundation/printer_fonts.h"
#include "platform/printer/printers.h"
#include "platform/text/read_once.h"
#include "platform/text/textfiles.h"

#include <QFile>

namespace {

// Checks which font each role puts on the current printer, with and without the company's font
// file. The helper first spoils the printer's font, then applies a role and returns what the
// printer holds, so a property the role forgets to set shows up in the result. The tests install a
// recording printer before they use the helper, as it works on whichever printer is current. The
// last test covers how long rows already read stay in use when the file changes.
class PrinterFonts : public CompanyFixture {
protected:
    printer::FontSpec roleFont(const QString &role)
    {
        printer::Printer &p = printer::current();
        // None of these values is a default of the roles tested, apart from bold for headings, so
        // leftovers such as size 33 or italic would be noticed.
        p.setFontName("Arial");
        p.setFontSize(33);
        p.setFontBold(true);
        p.setFontItalic(true);
        QmvGlobaalit::AsetaFontti(role);
        return p.font();
    }
};

TEST_F(PrinterFonts, WithoutTheFileBaseFontAndBoldHeadings)
{
    printer::installRecordingPrinter();
    const printer::FontSpec base = roleFont("");
    EXPECT_EQ(base.name, "Times New Roman");
    EXPECT_EQ(base.size, 10);
    EXPECT_FALSE(base.bold);
    EXPECT_FALSE(base.italic);
    const printer::FontSpec heading = roleFont("otsikko");
    EXPECT_EQ(heading.name, "Times New Roman");
    EXPECT_EQ(heading.size, 14);
    EXPECT_TRUE(heading.bold);
}

TEST_F(PrinterFonts, RowsOfTheFile)
{
    printer::installRecordingPrinter();
    // Row 0 is the heading and row 1 the base font. The empty size of row 0 must fall back to 14,
    // and 11,4 must be read with its decimal comma and end up as 11.
    platform::text::writeLines(company + "fontit.oma",
                               {"txtFontName(0) = Arial", "txtFontSize(0) = ", "chkFontBold(0) = 0",
                                "txtFontName(1) = Courier New", "txtFontSize(1) = 11,4", "chkFontItalic(1) = 1",
                                "txtFontName(4) = Arial", "txtFontSize(4) = 8", "chkFontBold(4) = 1"});
    QmvGlobaalit::AsetaPerusfontti();
    EXPECT_EQ(printer::current().font().name, "Courier New");
    EXPECT_EQ(printer::current().font().size, 11);
    EXPECT_TRUE(printer::current().font().italic);

    const printer::FontSpec heading = roleFont("otsikko");  // a name without size: 14 pt, not bold
    EXPECT_EQ(heading.name, "Arial");
    EXPECT_EQ(heading.size, 14);
    EXPECT_FALSE(heading.bold);

    const printer::FontSpec three = roleFont("3");  // font number 3 is row 4
    EXPECT_EQ(three.name, "Arial");
    EXPECT_EQ(three.size, 8);
    EXPECT_TRUE(three.bold);

    const printer::FontSpec other = roleFont("kuusi");  // no number: row 1
    EXPECT_EQ(other.name, "Courier New");
    EXPECT_EQ(other.size, 11);
}

// A print run keeps the rows it read; a write through the text layer shows at once, an edit behind
// its back in the next run.
TEST_F(PrinterFonts, ARunKeepsItsRowsUntilTheFileIsWritten)
{
    printer::installRecordingPrinter();
    const QString fontit = company + "fontit.oma";
    platform::text::writeLines(fontit, {"txtFontName(1) = Arial"});
    {
        platform::text::ReadOnceScope ajo;
        EXPECT_EQ(roleFont("").name, "Arial");
        // Writing with QFile bypasses the text layer, so the rows already read stay in force
        // within this scope.
        QFile ulkoa(fontit);
        ASSERT_TRUE(ulkoa.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ulkoa.write("txtFontName(1) = Verdana\r\n");
        ulkoa.close();
        EXPECT_EQ(roleFont("").name, "Arial");
        // This write goes through the text layer, which drops the kept rows even in the middle of
        // a run.
        platform::text::writeLines(fontit, {"txtFontName(1) = Courier New"});
        EXPECT_EQ(roleFont("").name, "Courier New");
        EXPECT_EQ(roleFont("normaali").name, "Courier New");
    }
    // The first scope has ended, so its rows are gone. The file is changed after this scope opens
    // but before its first read, which shows that rows are kept from the first read on, not from
    // the opening.
    platform::text::ReadOnceScope seuraava;
    QFile ulkoa(fontit);
    ASSERT_TRUE(ulkoa.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ulkoa.write("txtFontName(1) = Verdana\r\n");
    ulkoa.close();
    EXPECT_EQ(roleFont("").name, "Verdana");
}

}  // namespace
