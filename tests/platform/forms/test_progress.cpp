// The progress window of long runs: shown only after its delay, the count of the whole, and a stop that
// only a stoppable run takes.
#include "forms_fixture.h"
#include "platform/forms/progress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>

using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

class ProgressTest : public FormsTest {
protected:
    // Runs even when an ASSERT ends a test early, so a changed delay does not leak into later
    // tests.
    void TearDown() override
    {
        Edistyminen::setShowDelay(m_delay);
        FormsTest::TearDown();
    }

private:
    // Read when the fixture is constructed, before the test body can change the delay, which is
    // shared by the runs and not held by one.
    int m_delay = Edistyminen::showDelay();
};

// A missing label gives a text that no check expects, so the comparison fails readably instead of
// reading through a null pointer.
QString labelText(QWidget *window, const char *name)
{
    auto *label = window->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no label>");
}

}  // namespace

TEST_F(ProgressTest, AShortRunShowsNothingAndALongOneShowsWhatAndHowFar)
{
    {
        // A run that ends before its delay: the delay far longer than any machine takes for it.
        Edistyminen::setShowDelay(3600 * 1000);
        Edistyminen lyhyt(QStringLiteral("Kirjeet"), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(lyhyt.askel(i, QStringLiteral("Lasku %1").arg(i)));
        EXPECT_EQ(lyhyt.window(), nullptr);
    }
    Edistyminen::setShowDelay(0);
    Edistyminen pitka(QStringLiteral("Kirjeet"), 20000);
    ASSERT_TRUE(pitka.askel(0, QStringLiteral("Lasku 1")));
    ASSERT_NE(pitka.window(), nullptr);
    EXPECT_EQ(pitka.window()->objectName(), QStringLiteral("frmEdistyminen"));
    EXPECT_EQ(pitka.window()->windowTitle(), QStringLiteral("Kirjeet"));
    // The labels are read after a step that comes at least 60 ms after the one before.
    QThread::msleep(60);
    pitka.askel(12345, QStringLiteral("Lasku 12346"));
    EXPECT_EQ(labelText(pitka.window(), "lblTeksti"), QStringLiteral("Lasku 12346"));
    // The count is the number given to askel, unchanged: 12345 here, while the caller's own text
    // already names Lasku 12346.
    EXPECT_EQ(labelText(pitka.window(), "lblMaara"), QStringLiteral("12345 / 20000"));
}

TEST_F(ProgressTest, KeskeytaStopsAStoppableRunOnly)
{
    Edistyminen::setShowDelay(0);
    Edistyminen ajo(QStringLiteral("Palautus"), 10);
    // With no delay the first step brings up the window, which the button lookup below needs.
    ASSERT_TRUE(ajo.askel(0));
    auto *nappi = ajo.window()->findChild<QPushButton *>(QStringLiteral("cmdKeskeyta"));
    ASSERT_NE(nappi, nullptr);

    ajo.setStoppable(false);
    EXPECT_TRUE(nappi->isHidden());
    QCloseEvent sulje;
    // Sent straight to the window, the event takes the same path as a user's close. It must
    // neither hide the window nor be remembered: the click further down is what stops the run.
    QCoreApplication::sendEvent(ajo.window(), &sulje);
    EXPECT_TRUE(ajo.askel(1)) << "a run past its point of no return ignores the close box";
    EXPECT_TRUE(ajo.window()->isVisible());

    ajo.setStoppable(true);
    EXPECT_FALSE(nappi->isHidden());
    nappi->click();
    // The stop reaches the run as the return value of its next step, so a caller has to check it.
    EXPECT_FALSE(ajo.askel(2));
    EXPECT_TRUE(ajo.stopped());
}

TEST_F(ProgressTest, ATestStopsTheNextRunAtTheStepItNames)
{
    // Queued before the run is made. Step 2 is below 3 and goes on, step 3 stops, and step 4 shows
    // that the run stays stopped.
    hook::queueProgressStop(3);
    Edistyminen ajo(QStringLiteral("Tilasto"), 10);
    EXPECT_TRUE(ajo.askel(2));
    EXPECT_FALSE(ajo.askel(3));
    EXPECT_FALSE(ajo.askel(4));
    Edistyminen seuraava(QStringLiteral("Tilasto"), 10);
    // Step 9 is well past the queued 3, so it would stop if the request were still waiting.
    EXPECT_TRUE(seuraava.askel(9)) << "a queued stop serves one run";
}

TEST_F(ProgressTest, ALongFileShowsItsBytesAndTheStopItsOwnCaption)
{
    Edistyminen::setShowDelay(0);
    Edistyminen ajo(QStringLiteral("Varmuuskopion palautus"), 3);
    ajo.setStopCaption(QStringLiteral("&Peruuta"));
    ASSERT_TRUE(ajo.askel(1, QStringLiteral("KAUD.QA_")));
    auto *tavut = ajo.window()->findChild<QLabel *>(QStringLiteral("lblTavut"));
    ASSERT_NE(tavut, nullptr);
    EXPECT_TRUE(tavut->isHidden()) << "no bytes line before the run gives bytes";
    EXPECT_EQ(ajo.window()->findChild<QPushButton *>(QStringLiteral("cmdKeskeyta"))->text(), QStringLiteral("&Peruuta"));
    QThread::msleep(60);
    EXPECT_TRUE(ajo.bytes(1572864, 4509715));
    EXPECT_FALSE(tavut->isHidden());
    // Units of 1024 × 1024 bytes with a decimal comma: 1572864 / 1048576 is 1,5 and 4509715 /
    // 1048576 is about 4,3.
    EXPECT_EQ(tavut->text(), QStringLiteral("1,5 Mt / 4,3 Mt"));
    QThread::msleep(60);
    EXPECT_TRUE(ajo.bytes(300 * 1024, 0));
    // A total of 0 leaves out the second half, and an amount below one megabyte is given in
    // kilobytes: 307200 / 1024 is 300.
    EXPECT_EQ(tavut->text(), QStringLiteral("300 kt"));
}
