// The euro calculator: conversions both ways, the formatted result, the results list and its cut,
// the clipboard commands, immediate conversion, the window's commands and the input-box calculator.
#include "company/company_fixture.h"
#include "foundation/euro_calculator.h"
#include "foundation/frmEuroLaskin.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/geometry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

namespace hook = platform::forms::testhook;
using namespace platform::forms;

// Tests either build a window of their own on the stack or go through the shared one that
// se_Eurolaskin opens and ladattu() returns.
class EuroCalculator : public CompanyFixture {
protected:
    // Undoes what a test left in static state, before the base fixture takes down its own.
    void TearDown() override
    {
        // A shared window outlives the test body, since closing it merely hides it. Deleting a
        // null pointer does nothing, so a test that left no window loaded needs no check here.
        delete frmEuroLaskin::ladattu();
        // The services may hold a lambda that refers to a local of the finished test, so they are
        // replaced with empty ones.
        frmEuroLaskin::asetaPalvelut({});
        CompanyFixture::TearDown();
    }
    // Sends a key press straight to the box, so the text changes the way typing changes it rather
    // than through setText. The string must not be empty, because its first character becomes the
    // key code.
    static void kirjoita(QLineEdit *ruutu, const QString &merkki)
    {
        QKeyEvent painallus(QEvent::KeyPress, merkki.at(0).unicode(), Qt::NoModifier, merkki);
        QApplication::sendEvent(ruutu, &painallus);
    }
};

TEST_F(EuroCalculator, ConvertsBothWaysAndKeepsTheResultsNewestFirst)
{
    // A new window starts with 3050,00 in the markka box; 3050 / 5.94573 = 512.973, shown as
    // 512,97.
    frmEuroLaskin w;
    EXPECT_EQ(w.windowTitle(), "Eurolaskin - muuntokerroin: 5.94573");
    EXPECT_EQ(w.txtMk->text(), "3050,00");
    w.cmdMk->click();
    EXPECT_EQ(w.txtEuro->text(), "512,97");

    // The typed thousands space must be accepted as part of the number: 1 000 * 5.94573 = 5945.73.
    w.txtEuro->setText("1 000");
    w.mnuMuotoileTulos->setChecked(true);
    w.cmdEuro->click();
    EXPECT_EQ(w.txtMk->text(), "5 945,73");
    // Formatting affects the target box alone. The list records the result without the space,
    // 5945,73, and the source amount just as it was typed, 1 000.
    EXPECT_EQ(w.tulokset(), "5945,73 mk = 1 000 Euro\r\n3050,00 mk = 512,97 Euro\r\n");
    // The same list read back from the text widget has plain line feeds where tulokset() has CR
    // LF.
    EXPECT_EQ(w.txtTulos->toPlainText(), "5945,73 mk = 1 000 Euro\n3050,00 mk = 512,97 Euro\n");

    // Enter in a box converts from it.
    w.txtMk->setText("100");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.txtMk, &enter);
    EXPECT_EQ(w.txtEuro->text(), "16,82");

    // Emptying the boxes and emptying the list are separate commands, so the list is cleared by
    // its own one below.
    w.mnuTyhjennaLuukut->trigger();
    EXPECT_TRUE(w.txtMk->text().isEmpty());
    EXPECT_TRUE(w.txtEuro->text().isEmpty());
    w.mnuTyhjennaMuistio->trigger();
    EXPECT_TRUE(w.tulokset().isEmpty());
}

TEST_F(EuroCalculator, TheResultsListIsCutToItsNewest2000CharactersPast8000)
{
    frmEuroLaskin w;
    // Every click adds the same row of 26 characters, so the loop ends at 308 rows, 8008
    // characters, the first length past the limit.
    while (w.tulokset().size() <= 8000)
        w.cmdMk->click();
    const QString rivi = QStringLiteral("3050,00 mk = 512,97 Euro\r\n");
    const QString ennen = w.tulokset();
    w.cmdMk->click();
    // The old text is cut before the new row goes in front, giving 26 + 2000 characters. The cut
    // counts characters, not rows: 2000 holds 76 whole rows and 24 characters of the next, which
    // loses its CR LF.
    EXPECT_EQ(w.tulokset(), rivi + ennen.left(2000));
}

TEST_F(EuroCalculator, PasteIsOfferedOnlyForTextAndConverts)
{
    frmEuroLaskin w;
    auto *kuva = new QMimeData;
    kuva->setImageData(QImage(4, 4, QImage::Format_RGB32));
    // The clipboard takes ownership of the mime data, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(kuva);
    // The paste commands are enabled or greyed when the menu is about to open; the signal is
    // emitted by hand because the test doesn't open the menu.
    emit w.mnuMuokkaa->aboutToShow();
    EXPECT_FALSE(w.mnuLiitaMarkat->isEnabled());
    EXPECT_FALSE(w.mnuLiitaEurot->isEnabled());

    QGuiApplication::clipboard()->setText("59,46");
    emit w.mnuMuokkaa->aboutToShow();
    // Triggering a disabled action does nothing, so the rest of the test would be meaningless if
    // this failed.
    ASSERT_TRUE(w.mnuLiitaMarkat->isEnabled());
    w.mnuLiitaMarkat->trigger();
    EXPECT_EQ(w.txtMk->text(), "59,46");
    // 59.46 / 5.94573 = 10.0004, which rounds to 10,00.
    EXPECT_EQ(w.txtEuro->text(), "10,00");

    w.mnuKopioiEurot->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "10,00");
    // With this option on, a conversion puts its result on the clipboard too: 10,00 euros give
    // 59,46, replacing the 10,00 copied above.
    w.mnuLeikepoydalle->setChecked(true);
    w.cmdEuro->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "59,46");
}

TEST_F(EuroCalculator, ImmediateConversionOnlyFromTheBoxBeingTyped)
{
    frmEuroLaskin w;
    w.mnuValittomasti->setChecked(true);
    w.show();
    // The box has to hold the keyboard focus, which needs an active window, to count as the one
    // being typed in.
    QApplication::setActiveWindow(&w);
    w.txtEuro->setFocus();
    w.txtEuro->clear();
    // Empties the list after the boxes were prepared, so the final check sees nothing but the rows
    // made by the two key presses.
    w.mnuTyhjennaMuistio->trigger();
    kirjoita(w.txtEuro, "1");
    EXPECT_EQ(w.txtMk->text(), "5,95");
    kirjoita(w.txtEuro, "0");
    EXPECT_EQ(w.txtMk->text(), "59,46");
    EXPECT_EQ(w.txtEuro->text(), "10");  // not converted back from the markka box
    // Each key press converts and records a row: 1 gives 5,95, then 10 gives 59,46.
    EXPECT_EQ(w.tulokset(), "59,46 mk = 10 Euro\r\n5,95 mk = 1 Euro\r\n");
}

TEST_F(EuroCalculator, OneWindowItsCommandsAndTheHiddenResults)
{
    int lopetuksia = 0;
    // The first service counts the requests to quit, the second is left empty, and the third
    // supplies the extra lines of the information box.
    frmEuroLaskin::asetaPalvelut({[&] { ++lopetuksia; }, {}, [] { return QStringList{"Velmor Laskutus"}; }});
    VareZevYht2::se_Eurolaskin();
    frmEuroLaskin *w = frmEuroLaskin::ladattu();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->mnuTiedostoLopetaOhjelma->isVisible());
    EXPECT_TRUE(w->mnuTiedostoLopeta->isVisible());

    // Opened with the results hidden under the boxes (sizes are whole pixels of 15 twips).
    EXPECT_NEAR(heightTwips(w), topTwips(w->txtMk) + heightTwips(w->txtMk) + 500, 15);
    EXPECT_TRUE(w->mnuNaytaTulokset->isVisible());
    EXPECT_FALSE(w->mnuPiilotaTulokset->isVisible());
    // Showing the results enlarges the window and swaps the two menu commands; the list then fills
    // the window less fixed margins of 1300 twips in height and 250 in width.
    w->mnuNaytaTulokset->trigger();
    EXPECT_GE(heightTwips(w), 1300);
    EXPECT_NEAR(heightTwips(w->txtTulos), heightTwips(w) - 1300, 15);
    EXPECT_NEAR(widthTwips(w->txtTulos), widthTwips(w) - 250, 15);
    EXPECT_TRUE(w->mnuPiilotaTulokset->isVisible());

    w->mnuTiedostoSulje->trigger();
    EXPECT_FALSE(w->isVisible());
    VareZevYht2::se_Eurolaskin();
    // Closing only hid the window, so opening it again must bring back the same object.
    EXPECT_EQ(frmEuroLaskin::ladattu(), w);
    EXPECT_TRUE(w->isVisible());

    // Quitting goes through the service given above, so here it raises a counter and the test
    // carries on.
    w->mnuTiedostoLopeta->trigger();
    EXPECT_EQ(lopetuksia, 1);

    QmvAloitus::gVersio = QStringLiteral("1.2.2025");
    // The answer must be waiting before the command runs, because the message box takes it from
    // the queue.
    hook::queueMsgBoxAnswer(vbOK);
    w->mnuTietoja->trigger();
    EXPECT_EQ(hook::lastShown().title, "Velmor Eurolaskin - Tietoja");
    EXPECT_EQ(hook::lastShown().text, "Velmor Eurolaskin\nVersio:1.2.2025\n\nVelmor Laskutus");
    // The mask keeps the icon bits of the style, so button flags don't affect the comparison.
    EXPECT_EQ(hook::lastShown().style & 0x70, vbInformation);
}

TEST_F(EuroCalculator, TheInputBoxCalculatorAsksUntilAnEmptyAnswer)
{
    hook::queueInputBoxAnswer("100");
    // The empty answer ends the loop; without it the calculator would ask again.
    hook::queueInputBoxAnswer("");
    VareZevYht2::eurolaskinSyottoruuduin();
    const QList<hook::Shown> &kysytyt = hook::shown();
    ASSERT_EQ(kysytyt.size(), 2);
    EXPECT_EQ(kysytyt[0].title, "Eurolaskin, muuntokerroin: 5.94573");
    EXPECT_EQ(kysytyt[1].defaultText, "100,00");
    // The second question reads the previous answer both ways: 100 / 5.94573 = 16,82 euros and 100
    // * 5.94573 = 594,57 markkas.
    EXPECT_EQ(kysytyt[1].text, "\n\n\n\n100,00 mk = 16,82 EURO \n\n100,00 EURO = 594,57 mk\n\nAnna muunnettava rahamäärä:");
}

}  // namespace
