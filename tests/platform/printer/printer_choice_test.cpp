// Choosing printers: names from the list, failures as error 482, device settings.
#include "platform/core/VbError.h"
#include "platform/printer/SystemPrinterBackend.h"
#include "platform/printer/printers.h"

#include <gtest/gtest.h>

using namespace printer;

namespace {

// Runs f and gives the number of the VbError it throws, or 0 if it throws nothing. Other
// exceptions pass through and fail the test. In Visual Basic 482 is a printer error and 380 an
// invalid property value.
int errorNumber(const std::function<void()> &f)
{
    try {
        f();
    } catch (const platform::VbError &e) {
        return e.number();
    }
    return 0;
}

TEST(PrinterChoice, PrinterThatDoesNotExistRaises482)
{
    EXPECT_EQ(errorNumber([] { SystemPrinterBackend("Ei tällaista tulostinta"); }), 482);

    installRecordingPrinter("Laser");
    EXPECT_EQ(errorNumber([] { selectPrinter("Ei tällaista tulostinta"); }), 482);
    EXPECT_EQ(current().deviceName(), "Laser");  // the current printer stays
}

TEST(PrinterChoice, NoPrinterRaises482OnOutput)
{
    // current() still gives a usable object when there is no printer. Only what needs a device
    // raises 482: printing, and also asking for the width of the page.
    setCurrent(nullptr);
    EXPECT_EQ(current().deviceName(), "");
    current().setFontName("Arial");  // settings are kept without a printer
    EXPECT_EQ(errorNumber([] { current().print("x"); }), 482);
    EXPECT_EQ(errorNumber([] { (void)current().scaleWidth(); }), 482);
}

TEST(PrinterChoice, SwitchingPrinterEndsTheOpenJobAndStartsWithFreshSettings)
{
    // The job lists are shared with the factories, so the test can read what was printed whichever
    // backend object is in use by then.
    auto jobsA = std::make_shared<RecordingBackend::Jobs>();
    auto jobsB = std::make_shared<RecordingBackend::Jobs>();
    addPrinter("Laser A", [jobsA] { return std::make_unique<RecordingBackend>("Laser A", jobsA); });
    addPrinter("Laser B", [jobsB] { return std::make_unique<RecordingBackend>("Laser B", jobsB); });
    EXPECT_TRUE(printerNames().contains("Laser A"));
    EXPECT_TRUE(printerNames().contains(PdfPrinterName));

    selectPrinter("laser a");
    current().setScaleMode(ScaleMode::Centimeters);
    current().print("alku");
    selectPrinter("Laser B");
    // Nobody called endDoc for the first printer: choosing another one sent its open job. The job
    // was not discarded.
    EXPECT_EQ(jobsA->size(), 1u);
    // The centimetres set on the first printer do not follow to the second, which starts in twips.
    EXPECT_EQ(current().scaleMode(), ScaleMode::Twips);
    current().print("loppu");
    current().endDoc();
    ASSERT_EQ(jobsB->size(), 1u);
    EXPECT_EQ(jobsB->at(0).pages.at(0).ops.at(0).text, "loppu");
}

TEST(PrinterChoice, DeviceSettingsTravelWithTheJob)
{
    RecordingBackend &rec = installRecordingPrinter();
    Printer &p = current();
    setApplicationTitle("Velmor Laskutus - lasku 5");
    p.setCopies(2);
    // Each page keeps its own bin, so a change made after newPage leaves the first page on the
    // lower bin.
    p.setPaperBin(bin::Lower);
    p.print("kopio 1");
    p.newPage();
    p.setPaperBin(bin::Manual);  // the new page has nothing on it yet: it takes the bin
    p.print("kopio 2");
    p.endDoc();

    const Document &doc = rec.documents().at(0);
    EXPECT_EQ(doc.name, "Velmor Laskutus - lasku 5");
    EXPECT_EQ(doc.copies, 2);
    EXPECT_EQ(doc.pages.at(0).paperBin, bin::Lower);
    EXPECT_EQ(doc.pages.at(1).paperBin, bin::Manual);

    rec.setPaperBinRefused(true);  // a printer without selectable bins
    // The value set is the one already in force, so the error comes from the refusal of the device
    // and not from a bad number.
    EXPECT_EQ(errorNumber([&] { p.setPaperBin(p.paperBin()); }), 380);
    EXPECT_EQ(errorNumber([&] { p.setCopies(0); }), 380);

    const double portraitWidth = p.scaleWidth();
    p.setOrientation(orientation::Landscape);
    EXPECT_GT(p.scaleWidth(), portraitWidth);
    // The paper is A4: turned to landscape, its width is the long side, 297 mm, about 16838 twips.
    EXPECT_NEAR(p.width(), 297 / 25.4 * 1440, 1.0);

    rec.setFailing(true);
    p.print("x");
    // A job that fails at the end is closed all the same, so a later print does not continue it.
    EXPECT_EQ(errorNumber([&] { p.endDoc(); }), 482);
    EXPECT_FALSE(p.jobOpen());
}

}  // namespace

namespace {

TEST(PrinterChoice, CopyCountAsTheDeviceTakesIt)
{
    RecordingBackend &rec = installRecordingPrinter();
    // Three copies are set while the device still accepts them. After the refusal 2 raises an
    // error, but going back to 1 must work, since a single copy asks nothing of the device.
    current().setCopies(3);
    rec.setCopiesRefused(true);
    EXPECT_EQ(errorNumber([] { current().setCopies(2); }), 380);
    current().setCopies(1);
    EXPECT_EQ(current().copies(), 1);

    selectPrinter(PdfPrinterName);  // a PDF file is written once
    EXPECT_EQ(errorNumber([] { current().setCopies(2); }), 380);
    // Without a printer the same call is a printer error, 482, not an invalid value, 380.
    setCurrent(nullptr);
    EXPECT_EQ(errorNumber([] { current().setCopies(2); }), 482);
}

TEST(PrinterChoice, AnAddedPrinterCanStandForTheDefault)
{
    auto jobs = std::make_shared<RecordingBackend::Jobs>();
    addPrinter("Oletus", [jobs] { return std::make_unique<RecordingBackend>("Oletus", jobs); });
    setDefaultPrinterName("Oletus");
    EXPECT_EQ(defaultPrinterName(), "Oletus");
    selectDefaultPrinter();
    EXPECT_EQ(current().deviceName(), "Oletus");
    // Clearing the added printers also ends their use as the default, so the default name cannot
    // point to a printer no longer in the list.
    clearAddedPrinters();
    EXPECT_FALSE(printerNames().contains("Oletus"));
    EXPECT_NE(defaultPrinterName(), "Oletus");
    // The current printer is shared by the whole program, so a recording one is put back for the
    // tests that follow.
    installRecordingPrinter();
}

}  // namespace
