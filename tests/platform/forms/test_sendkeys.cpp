/*
 * Checks key notation in two stages: parseKeys turns a string into keystrokes with key, modifiers
 * and text, and SendKeys types such a string into a widget. The parsing tests need no widget. The
 * typing tests read a QLineEdit right after the call returns.
 */
#include "platform/forms/sendkeys.h"

#include "support/vb_error.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace platform::forms;

TEST(SendKeys, NotationBecomesKeystrokes)
{
    struct Case {
        const char *keys;
        QList<int> expectedKeys;
        QList<Qt::KeyboardModifiers> expectedModifiers;
    };
    // A modifier sign holds for the next key or group only: in "+(ab)c" Shift covers a and b but
    // not c.
    const Case cases[] = {
        {"%t", {Qt::Key_T}, {Qt::AltModifier}},
        {"{DOWN 3}", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, {{}, {}, {}}},
        {"%{F4}", {Qt::Key_F4}, {Qt::AltModifier}},
        {"a~", {Qt::Key_A, Qt::Key_Return}, {{}, {}}},
        {"+(ab)c", {Qt::Key_A, Qt::Key_B, Qt::Key_C}, {Qt::ShiftModifier, Qt::ShiftModifier, {}}},
        {"{%}{}}", {'%', '}'}, {{}, {}}},
        {"{DOWN 0}", {}, {}},
    };
    for (const Case &c : cases) {
        const QList<KeyStroke> strokes = parseKeys(QString::fromUtf8(c.keys));
        ASSERT_EQ(strokes.size(), c.expectedKeys.size()) << c.keys;
        // The ASSERT on the sizes keeps these indexes in range.
        for (qsizetype i = 0; i < strokes.size(); ++i) {
            EXPECT_EQ(strokes[i].key, c.expectedKeys[i]) << c.keys << " #" << i;
            EXPECT_EQ(strokes[i].modifiers, c.expectedModifiers[i]) << c.keys << " #" << i;
        }
    }
}

TEST(SendKeys, UnreadableNotationIsRefused)
{
    for (const char *bad : {"{DOWN", "{NOSUCHKEY}", "%", "(ab", "ab)", "{DOWN x}"})
        EXPECT_EQ(errorNumber([&] { parseKeys(QString::fromUtf8(bad)); }), 5) << bad;
}

TEST(SendKeys, TypesIntoTheTargetWidget)
{
    QLineEdit edit;
    // After "Äkä" the cursor steps left of the last ä, {BS} removes the k and x takes its place.
    SendKeys(QStringLiteral("Äkä{LEFT}{BS}x"), true, &edit);
    EXPECT_EQ(edit.text(), QStringLiteral("Äxä"));
}

TEST(SendKeys, ShiftTypesCapitals)
{
    QLineEdit edit;
    SendKeys(QStringLiteral("+c+(äb)d+1"), true, &edit);
    EXPECT_EQ(edit.text(), QStringLiteral("CÄBd1"));
    EXPECT_EQ(parseKeys(QStringLiteral("+c")).front().text, QStringLiteral("C"));
    EXPECT_EQ(parseKeys(QStringLiteral("^+c")).front().text, QString()) << "Ctrl types nothing";
}
