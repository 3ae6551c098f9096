// Command labels, twips geometry, the hidden-not-unloaded modal dialogs and the mouse pointer.
#include "forms_fixture.h"
#include "platform/forms/CommandLabel.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/geometry.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace platform::forms;
namespace hook = platform::forms::testhook;

TEST(CommandLabel, SettingANewCaptionRunsTheHandlerBeforeReturning)
{
    CommandLabel lblExecute;
    QStringList runs;
    QObject::connect(&lblExecute, &CommandLabel::changed, [&](const QString &text) { runs.append(text); });
    lblExecute.setText("14.12.2024 10:00:00");
    EXPECT_EQ(runs, QStringList({"14.12.2024 10:00:00"}));
    lblExecute.setText("14.12.2024 10:00:00");  // the same caption is no change
    lblExecute.setText("");
    EXPECT_EQ(runs, QStringList({"14.12.2024 10:00:00", ""}));
    EXPECT_EQ(lblExecute.text(), "");
}

TEST(Twips, PositionsAndSizesConvertAt15TwipsToAPixel)
{
    QWidget window;
    auto *child = new QWidget(&window);
    moveTwips(child, 1440, 300, 3000, 1500);
    EXPECT_EQ(child->geometry(), QRect(96, 20, 200, 100));
    EXPECT_EQ(leftTwips(child), 1440);
    EXPECT_EQ(topTwips(child), 300);
    EXPECT_EQ(widthTwips(child), 3000);
    EXPECT_EQ(heightTwips(child), 1500);
    setWidthTwips(child, 1508);  // rounds to the nearest pixel
    EXPECT_EQ(child->width(), 101);
    moveTwips(child, 0, 0);  // Move without a size keeps the size
    EXPECT_EQ(child->size(), QSize(101, 100));

    // A window read back and set again keeps its place and size.
    moveTwips(&window, 1500, 750, 9000, 6000);
    const int l = leftTwips(&window), t = topTwips(&window), w = widthTwips(&window), h = heightTwips(&window);
    window.show();
    moveTwips(&window, l, t, w, h);
    EXPECT_EQ(QRect(leftTwips(&window), topTwips(&window), widthTwips(&window), heightTwips(&window)),
              QRect(1500, 750, 9000, 6000));
    EXPECT_EQ(scaleWidthTwips(&window), 9000);
}

namespace {

// A small dialog as the program builds them: OK and cancel hide it.
struct frmKysy : HiddenDialog {
    QLineEdit *txtNimi = new QLineEdit(this);
    QPushButton *cmdOK = new QPushButton("OK", this);
    QPushButton *cmdPeruuta = new QPushButton("Peruuta", this);
    frmKysy()
    {
        setObjectName("frmKysy");
        connect(cmdOK, &QPushButton::clicked, this, &HiddenDialog::ok);
        connect(cmdPeruuta, &QPushButton::clicked, this, &HiddenDialog::cancel);
    }
};

}  // namespace

using ModalTest = FormsTest;

TEST_F(ModalTest, OkAndCancelHideTheDialogAndTheCallerReadsIt)
{
    frmKysy dlg;
    EXPECT_TRUE(dlg.cancelled());  // not yet answered
    hook::queueModal<frmKysy>([](frmKysy &d) {
        EXPECT_TRUE(d.isVisible());
        d.txtNimi->setText("Matti");
        d.cmdOK->click();
    });
    EXPECT_EQ(showModal(dlg), QDialog::Accepted);
    EXPECT_FALSE(dlg.cancelled());
    EXPECT_EQ(dlg.txtNimi->text(), "Matti");  // still loaded with its values

    hook::queueModal([](QDialog &d) { static_cast<frmKysy &>(d).cmdPeruuta->click(); }, "frmKysy");
    EXPECT_EQ(showModal(dlg), QDialog::Rejected);
    EXPECT_TRUE(dlg.cancelled());

    hook::queueModal([](QDialog &d) { d.reject(); });  // Escape or the close box
    dlg.cmdOK->click();
    showModal(dlg);
    EXPECT_TRUE(dlg.cancelled());
    EXPECT_EQ(hook::lastShown().kind, hook::Kind::Modal);
    EXPECT_EQ(hook::lastShown().text, "frmKysy");
}

TEST_F(ModalTest, ADialogLeftOpenOrNotAnsweredFails)
{
    frmKysy dlg;
    hook::queueModal([](QDialog &) {});  // presses nothing: a real window would never return
    EXPECT_THROW(showModal(dlg), hook::UnexpectedDialog);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(takeFailures().size(), 1);

    EXPECT_THROW(showModal(dlg), hook::UnexpectedDialog);
    EXPECT_EQ(takeFailures().size(), 1);

    hook::queueModal([](QDialog &d) { d.accept(); }, "frmMuu");
    EXPECT_THROW(showModal(dlg), hook::UnexpectedDialog);
    EXPECT_EQ(takeFailures().size(), 1);
}

TEST(MousePointer, HourGlassRestoresThePointerItFound)
{
    EXPECT_EQ(mousePointer(), vbDefault);
    {
        HourGlass outer;
        EXPECT_EQ(mousePointer(), vbHourglass);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            HourGlass inner;
        }
        EXPECT_EQ(mousePointer(), vbHourglass);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(mousePointer(), vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    setMousePointer(vbHourglass);
    setMousePointer(vbHourglass);
    setMousePointer(vbDefault);  // one reset ends it, however often it was set
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
