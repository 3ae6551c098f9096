// Price labels of the running program: the product register's row view, "Hinta&laput", two label
// lines and a Code 39 barcode chosen in the window, "&Tulosta" to the PDF printer; the PDF holds
// the products' names and prices, and a scanner reads the first label's code.
#include "road/demo_road.h"
#include "road/road.h"

#include "invoice_print/pdf_reading.h"
#include "platform/forms/CommonDialog.h"
#include "platform/printer/PdfBackend.h"
#include "registers/frmRivitila.h"
#include "report_engine/frmTulostin.h"
#include "reports/hintalaput.h"

#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using namespace platform::forms;

namespace {

// Runs the label window inside one Road session and then examines the PDF that the session left on
// disk. Everything that needs the live program sits in the lambda given to road.run; the checks of
// text and barcode follow after it has returned. The answers to the dialogs are registered before
// the click or menu choice that opens them, so the order of those lines matters. The fixture adds
// nothing of its own to DemoRoad.
class RoadPriceLabels : public DemoRoad {};

TEST_F(RoadPriceLabels, ProductLabelsWithNamesPricesAndACodeThatScans)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    const QString pdf = root + QStringLiteral("/hintalaput.pdf");
    Road road;
    const int tulos = road.run([&] {
        ASSERT_TRUE(avaaTyovaihe(road, &frmAvaaVuosi::optTuotekortisto));
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"), QStringLiteral("VELMOR TUOTEKORTISTO - Esimerkki Oy"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmRivitila")); },
                                   QStringLiteral("the product row view")));
        auto *rivitila = qobject_cast<frmRivitila *>(lapsiNakyvissa(QStringLiteral("frmRivitila")));
        ASSERT_TRUE(rivitila);

        // The window: name and price lines, the product number as Code 39; "&Tulosta" asks for the
        // printer (the PDF printer) and the file name.
        Road::answerNextDialog<hintalaput>([&](hintalaput &w) {
            EXPECT_EQ(w.lblAction->text(), QStringLiteral("tk"));
            // findText gives -1 for a text that is not in the list, and setCurrentIndex(-1) clears
            // the choice. A renamed entry therefore shows up later, as a name or price missing
            // from the PDF.
            w.cboRivi[1]->setCurrentIndex(w.cboRivi[1]->findText(QStringLiteral("Nimike")));
            w.cboRivi[2]->setCurrentIndex(w.cboRivi[2]->findText(QStringLiteral("Myyntihinta")));
            w.cboMuoto[2]->setCurrentIndex(Hintalaput::RahaJaEuromerkki);
            w.cboViivakoodiinTieto->setCurrentIndex(w.cboViivakoodiinTieto->findText(QStringLiteral("Tuotenumero")));
            // Registered inside the label window's own handler, because it is the click on
            // cmdTulosta[0] below that brings up the printer choice and the file name.
            Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
                d.lst->setCurrentIndex(d.tulostimenRivi(printer::PdfPrinterName));
                d.cmdOK->click();
            });
            testhook::queueCommonDialog([&](CommonDialog &d) {
                d.FileName = pdf;
                return true;
            });
            w.cmdTulosta[0]->click();
            w.cmdSulje->click();
        });
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuHintaLaput")));
        // A missing file has size 0, so this waits through both a file not yet created and an
        // empty one. Each poll makes a new QFileInfo, since an existing one may keep its cached
        // size.
        ASSERT_TRUE(road.waitUntil([&] { return QFileInfo(pdf).size() > 0; }, QStringLiteral("the price labels")));
        EXPECT_TRUE(QFileInfo::exists(QmvAloitus::gTyoHakemisto + QStringLiteral("hltk.oma")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);

    // Without the tools only the checks on the PDF's content are skipped; the session and its exit
    // code have been checked by now.
    if (!pdfTyokalut())
        GTEST_SKIP() << "poppler-utils and zbar-tools: scripts/install-deps.sh";
    const QString teksti = pdfTeksti(pdf);
    for (const char *odotus : {"Asennustyö", "58,00 €", "Ruuvipakkaus 5x50", "9,90 €", "Huoltosopimus / kk"})
        EXPECT_TRUE(teksti.contains(QString::fromUtf8(odotus))) << odotus << "\n" << teksti.toStdString();
    QTemporaryDir kansio;
    const QString kuva = kansio.filePath(QStringLiteral("tarra"));
    // At 600 dots per inch the crop of 1650 x 1000 pixels covers 2.75 x 1.67 inches from the top
    // left corner, meant to hold the first label alone. Anti-aliasing is off to keep the bars'
    // edges sharp. With -singlefile no page number is added to the name, so the picture is
    // tarra.png, as the next step expects.
    ASSERT_NE(ajaOhjelma(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                         {"-r", "600", "-gray", "-png", "-aa", "no", "-aaVector", "no", "-x", "0", "-y", "0", "-W", "1650",
                          "-H", "1000", "-singlefile", pdf, kuva}),
              QStringLiteral("<virhe>"));
    // With --raw zbarimg prints the bare data without the code type in front, one line for each
    // code found. A second code in the picture would thus break the comparison with 100.
    EXPECT_EQ(ajaOhjelma(QStandardPaths::findExecutable(QStringLiteral("zbarimg")),
                         {"--quiet", "--raw", kuva + QStringLiteral(".png")})
                  .trimmed(),
              QStringLiteral("100"));
}

}  // namespace
