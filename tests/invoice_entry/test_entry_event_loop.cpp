// The entry window reached through the invoice-entry starter, driven by key events under a running
// event loop: each key goes to whichever widget has the focus when it is delivered.
#include "entry_window_fixture.h"

#include "app/frame/frmMDI.h"
#include "app/frame/program_end.h"
#include "app/frame/work_phases.h"
#include "platform/forms/sendkeys.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <deque>

using namespace LsGlobaalit;

namespace {

class EntryEventLoop : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        KoAstuote::gKortistonLaji = QStringLiteral("tuote");
        KoAstuote::AsetaSanat();
        KoAstuote::LuoUusiTietokanta(company + QStringLiteral("tuote.wtk"));
        KoAstuote::resetRegisterGlobals();
        writeSettings({{QStringLiteral("TUOTTEET"), company + QStringLiteral("tuote.wtk")}});
        QDir().mkpath(toolsFolder());
        writeBytes(toolsFolder() + QStringLiteral("ttnimi.oma"), "MV\r\n");
        QmvAloitus::setOhjelmanLopetus([] {});
    }

    void TearDown() override
    {
        LsLaskunSyotto::kytkeLaskenta({});
        QmvAloitus::gVaihtoKaynnissa = true;
        gLaskuMuuttunut = false;  // the typed document goes without the unsaved-changes question
        frmMDI::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QmvAloitus::setOhjelmanLopetus({});
        EntryWindowFixture::TearDown();
    }

    // Runs the steps one at a time from a running event loop; each key step posts its keystroke to
    // the widget that has the focus at that moment.
    void run(std::deque<std::function<void()>> steps)
    {
        QEventLoop loop;
        std::function<void()> next = [&] {
            if (steps.empty()) {
                loop.quit();
                return;
            }
            auto step = std::move(steps.front());
            steps.pop_front();
            step();
            QTimer::singleShot(0, &loop, next);
        };
        QTimer::singleShot(0, &loop, next);
        QTimer::singleShot(10000, &loop, [&] {
            ADD_FAILURE() << "the event loop did not finish";
            loop.quit();
        });
        loop.exec();
    }

    static std::function<void()> press(const QString &keys)
    {
        return [keys] { platform::forms::SendKeys(keys); };
    }
};

TEST_F(EntryEventLoop, StarterOpensTheWindowAndARowIsTypedByKeys)
{
    QList<int> sarakkeet;
    LsLaskunSyotto::kytkeLaskenta({.tuoterivinSarakeMuuttui = [&](int s) { sarakkeet << s; }});
    QmvAloitus::KaynnistaLaskunSyotto(database);
    frmLasku *w = frmLasku::loadedInstance();
    ASSERT_NE(w, nullptr);
    frmMDI &m = frmMDI::instance();
    EXPECT_EQ(m.lapsi(QStringLiteral("frmLasku")), w);
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("1"));
    EXPECT_FALSE(gLaskuMuuttunut);

    std::deque<std::function<void()>> steps{
        [&] {
            QApplication::setActiveWindow(&m);
            w->txtAsno->setFocus();
        },
        press(QStringLiteral("{F7}")),
        [&] { EXPECT_EQ(QApplication::focusWidget(), w->grdTuoterivit); },
        // A number that is no product leaves the cursor in the name column.
        press(QStringLiteral("P")), press(QStringLiteral("1")), press(QStringLiteral("{TAB}")),
    };
    for (QChar c : QStringLiteral("Kahvi"))
        steps.push_back(press(QString(c)));
    steps.push_back(press(QStringLiteral("~")));
    steps.push_back([] {});  // the cell editor commits Enter from the event loop
    steps.push_back([] {});
    run(std::move(steps));

    platform::dao::Recordset rs = datTuoterivit().Recordset.Clone();
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields["Tuotenumero"].Value().toString(), QStringLiteral("P1"));
    EXPECT_EQ(rs.Fields["Nimike"].Value().toString(), QStringLiteral("Kahvi"));
    // A register without barcodes: a number that is no product is not computed, the name is.
    EXPECT_EQ(sarakkeet, QList<int>({2}));
    EXPECT_TRUE(gLaskuMuuttunut);
    EXPECT_EQ(w->grdTuoterivit->RowCount(), 1);
}

TEST_F(EntryEventLoop, TypedRowsTotalShowsInThePanels)
{
    writeSettings({{QStringLiteral("TUOTTEET"), company + QStringLiteral("tuote.wtk")},
                   {QStringLiteral("OLETUSALVKOODI"), QStringLiteral("24%")},
                   {QStringLiteral("HINNOITTELUTAPA"), QStringLiteral("brutto")},
                   {QStringLiteral("PENNINPYÖRISTYS"), QStringLiteral("e")}});
    QmvAloitus::KaynnistaLaskunSyotto(database);
    frmLasku *w = frmLasku::loadedInstance();
    ASSERT_NE(w, nullptr);
    frmMDI &m = frmMDI::instance();

    std::deque<std::function<void()>> steps{
        [&] {
            QApplication::setActiveWindow(&m);
            w->txtAsno->setFocus();
        },
        press(QStringLiteral("{F7}")),
        press(QStringLiteral("P")), press(QStringLiteral("1")), press(QStringLiteral("{TAB}")),
    };
    for (const char *k : {"K", "a", "h", "v", "i", "{TAB}", "3", "{TAB}", "{TAB}", "9", ",", "9", "9", "~"})
        steps.push_back(press(QString::fromUtf8(k)));
    steps.push_back([] {});  // the cell editor commits Enter from the event loop
    steps.push_back([] {});
    run(std::move(steps));

    platform::dao::Recordset rs = datTuoterivit().Recordset.Clone();
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.MoveFirst();
    EXPECT_DOUBLE_EQ(rs.Fields["brutto mk"].Value().toDouble(), 29.97);
    EXPECT_EQ(w->pnlMaaraYht->text(), QStringLiteral("3"));
    EXPECT_EQ(w->pnlLoppusumma->text(), QStringLiteral("29,97"));
    EXPECT_EQ(w->pnlAlvMkYht->text(), QStringLiteral("5,80"));
    EXPECT_EQ(UserDataSummat.arvo(5), QStringLiteral("29,97"));
}

}  // namespace
