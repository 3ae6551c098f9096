// Message boxes and input boxes: answers and texts through the test hook, and the boxes as built.
#include "forms_fixture.h"
#include "platform/forms/MsgBox.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

// Gives the labels without their & mnemonics and in sorted order, because the order in which
// QMessageBox lays out its buttons depends on the platform. Expected lists compared with this must
// be sorted too: "Ei", "Kyllä", "Peruuta".
QStringList shownButtonTexts(QMessageBox &box)
{
    QStringList texts;
    for (QAbstractButton *b : box.buttons())
        texts.append(b->text().remove(QLatin1Char('&')));
    texts.sort();
    return texts;
}

}  // namespace

using MsgBoxTest = FormsTest;

// The answer is queued before the call, because MsgBox returns it at once instead of waiting for a
// user.
TEST_F(MsgBoxTest, ButtonSetsShowFinnishTextsAndGiveTheQueuedAnswer)
{
    struct Case {
        int style;
        QStringList buttons;
        int answer;
    };
    // Buttons stand here in the order of the box, not sorted as in shownButtonTexts. The Yes/No
    // case makes the second button the default yet expects vbYes, so the answer comes from the
    // queue and not from the default button.
    const Case cases[] = {
        {vbOKOnly, {"OK"}, vbOK},
        {vbOKCancel + vbExclamation, {"OK", "Peruuta"}, vbCancel},
        {vbAbortRetryIgnore, {"Keskeytä", "Yritä uudelleen", "Ohita"}, vbIgnore},
        {vbYesNoCancel + vbQuestion, {"Kyllä", "Ei", "Peruuta"}, vbNo},
        {vbYesNo + vbQuestion + vbDefaultButton2, {"Kyllä", "Ei"}, vbYes},
        {vbRetryCancel + vbCritical, {"Yritä uudelleen", "Peruuta"}, vbRetry},
    };
    for (const Case &c : cases) {
        hook::queueMsgBoxAnswer(c.answer);
        EXPECT_EQ(MsgBox("Jatketaanko?\r\nToinen rivi", c.style, "Otsikko"), c.answer) << c.style;
        const hook::Shown shown = hook::lastShown();
        EXPECT_EQ(shown.kind, hook::Kind::MsgBox);
        EXPECT_EQ(shown.text, "Jatketaanko?\r\nToinen rivi");
        EXPECT_EQ(shown.title, "Otsikko");
        EXPECT_EQ(shown.buttons, c.buttons) << c.style;
        EXPECT_EQ(shown.style, c.style);
    }
    // One call leaves one record, so the six cases leave six; a box shown twice for one call would
    // be caught here.
    EXPECT_EQ(int(hook::shown().size()), int(std::size(cases)));
}

TEST_F(MsgBoxTest, EmptyTitleShowsTheProgramsTitle)
{
    setAppTitle("VELMOR LASKUTUS - Testiyritys");
    hook::queueMsgBoxAnswer(vbOK);
    // No title is passed, so the one set by setAppTitle is used. The built box below must follow
    // the same rule when its title is a null QString.
    MsgBox("Valmis.");
    EXPECT_EQ(hook::lastShown().title, "VELMOR LASKUTUS - Testiyritys");
    EXPECT_EQ(buildMessageBox("Valmis.", vbOKOnly, QString())->windowTitle(), "VELMOR LASKUTUS - Testiyritys");
}

TEST_F(MsgBoxTest, MissingOrWrongAnswerFailsInsteadOfBlocking)
{
    EXPECT_THROW(MsgBox("Poistetaanko?", vbYesNo), hook::UnexpectedDialog);
    // takeFailures also empties the list, which is why the later checks in this test expect 1
    // again and not 2 or 3.
    ASSERT_EQ(takeFailures().size(), 1);
    // The box is recorded even though it got no answer, so a failure can still tell which question
    // was asked.
    EXPECT_EQ(hook::lastShown().text, "Poistetaanko?");

    hook::queueMsgBoxAnswer(vbCancel);  // a Yes/No box has no Cancel
    EXPECT_THROW(MsgBox("Poistetaanko?", vbYesNo), hook::UnexpectedDialog);
    EXPECT_EQ(takeFailures().size(), 1);

    EXPECT_THROW(InputBox("Nimi?"), hook::UnexpectedDialog);
    EXPECT_EQ(takeFailures().size(), 1);
}

TEST_F(MsgBoxTest, AnswersLeftUnusedAreReportedWhenTheScopeEnds)
{
    {
        // The end of this inner scope is what reports the unused answer, so the failures can be
        // read only after the block.
        hook::Scope inner;
        hook::queueMsgBoxAnswer(vbYes);
    }
    const QStringList failures = takeFailures();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains("never asked")) << failures.first().toStdString();
}

TEST_F(MsgBoxTest, BuiltBoxHasFinnishButtonsDefaultButtonIconAndPlainText)
{
    const auto box = buildMessageBox("<b>Ei</b> muotoilua", vbYesNoCancel + vbQuestion + vbDefaultButton2, "Kysymys");
    EXPECT_EQ(shownButtonTexts(*box), QStringList({"Ei", "Kyllä", "Peruuta"}));
    ASSERT_NE(box->defaultButton(), nullptr);
    // The default is counted in the order of the box: Kyllä, Ei, Peruuta makes the second Ei. In
    // the sorted list above, the second would be Kyllä.
    EXPECT_EQ(box->defaultButton()->text().remove('&'), "Ei");
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    // With plain text the <b> in the message is shown as typed instead of turning into bold.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->windowTitle(), "Kysymys");

    const auto critical = buildMessageBox("Virhe", vbAbortRetryIgnore + vbCritical + vbDefaultButton3, "x");
    EXPECT_EQ(shownButtonTexts(*critical), QStringList({"Keskeytä", "Ohita", "Yritä uudelleen"}));
    // The third of Keskeytä, Yritä uudelleen, Ohita.
    EXPECT_EQ(critical->defaultButton()->text().remove('&'), "Ohita");
    EXPECT_EQ(critical->icon(), QMessageBox::Critical);

    const auto info = buildMessageBox("Tieto", vbOKOnly + vbInformation, "x");
    EXPECT_EQ(shownButtonTexts(*info), QStringList({"OK"}));
    EXPECT_EQ(info->icon(), QMessageBox::Information);
}

TEST_F(MsgBoxTest, ABoxIsWideEnoughForItsWholeTitle)
{
    const QString otsikko = QStringLiteral("Hakemistopolkua ei voi luoda. Valitse toinen hakemisto");
    // The message is kept very short so that only the title can make the box wide.
    const auto box = buildMessageBox("OK?", vbOKOnly, otsikko);
    // Shown before it is measured, since the box settles its size when it is shown.
    box->show();
    EXPECT_GT(box->width(), box->fontMetrics().horizontalAdvance(otsikko));
    box->hide();
}

TEST_F(MsgBoxTest, InputBoxGivesTheTextOrEmptyOnCancel)
{
    // The two answers are used in the order they are queued: the text goes to the first InputBox,
    // the cancel to the second.
    hook::queueInputBoxAnswer("Matti");
    hook::queueInputBoxCancel();
    EXPECT_EQ(InputBox("Mitä käytetään nimenä?", "Nimi", "oletus"), "Matti");
    const hook::Shown shown = hook::lastShown();
    EXPECT_EQ(shown.kind, hook::Kind::InputBox);
    EXPECT_EQ(shown.text, "Mitä käytetään nimenä?");
    EXPECT_EQ(shown.defaultText, "oletus");
    EXPECT_EQ(shown.buttons, QStringList({"OK", "Peruuta"}));
    // A cancel gives an empty text, not the default "oletus". QString compares null and empty as
    // equal, so this does not tell the two apart.
    EXPECT_EQ(InputBox("Toinen", "Nimi", "oletus"), QString());

    const auto box = buildInputBox("Kysymys", "Otsikko", "oletus");
    EXPECT_EQ(box->okButtonText(), "OK");
    EXPECT_EQ(box->cancelButtonText(), "Peruuta");
    EXPECT_EQ(box->textValue(), "oletus");
    EXPECT_EQ(box->windowTitle(), "Otsikko");
}

// The real box, as a user answers it: Escape and the box's close box are Peruuta on a box that has
// it, and No on a Yes/No box.
TEST(MsgBoxOnScreen, EscapeAndTheCloseBoxAnswerPeruuta)
{
    hook::RealDialogs todelliset;
    const struct {
        int tyyli;
        bool sulkuruutu;
        int vastaus;
    } tapaukset[] = {{vbYesNoCancel, false, vbCancel}, {vbYesNoCancel, true, vbCancel}, {vbYesNo, false, vbNo}};
    for (const auto &t : tapaukset) {
        // MsgBox blocks until the box is answered, so the timer plays the user from inside the
        // box's own event loop and must be started before the call.
        QTimer kayttaja;
        QObject::connect(&kayttaja, &QTimer::timeout, [&] {
            QWidget *laatikko = QApplication::activeModalWidget();
            // A tick may come before the box is up; it then does nothing and the next one, 5 ms
            // later, looks again.
            if (!laatikko)
                return;
            // Stopped before the box is answered, so that no later tick answers a second time.
            kayttaja.stop();
            if (t.sulkuruutu)
                laatikko->close();
            else {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(laatikko, &escape);
            }
        });
        kayttaja.start(5);
        EXPECT_EQ(MsgBox(QStringLiteral("Tallennetaanko ennen poistumista?"), t.tyyli), t.vastaus)
            << t.tyyli << " " << t.sulkuruutu;
        // escapeAnswer must agree with what the real box just gave, as the hook's Escape is
        // compared with it in the next test.
        EXPECT_EQ(escapeAnswer(t.tyyli), t.vastaus);
    }
}

TEST_F(MsgBoxTest, EscapeQueuedForTheHookAnswersAsTheBoxWould)
{
    for (const int tyyli : {vbYesNoCancel, vbYesNo, vbOKOnly, vbRetryCancel}) {
        hook::queueMsgBoxEscape();
        EXPECT_EQ(MsgBox(QStringLiteral("Jatketaanko?"), tyyli), escapeAnswer(tyyli)) << tyyli;
    }
    // The loop only compares the hook with escapeAnswer; these fixed values keep both from being
    // wrong in the same way.
    EXPECT_EQ(escapeAnswer(vbYesNoCancel), vbCancel);
    EXPECT_EQ(escapeAnswer(vbYesNo), vbNo);
    EXPECT_EQ(escapeAnswer(vbOKOnly), vbOK);
}
