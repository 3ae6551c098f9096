// The arithmetic typed into number fields.
#include "reporter_fixture.h"
#include "foundation/expression_calculator.h"

using namespace VareZevYht2;

namespace {

using Laskin = ReporterFixture;

TEST_F(Laskin, ExpressionsGiveTwoDecimals)
{
    // Multiplication binds tighter than addition, and equal ranks run left to right, so 8/2*2 is
    // 8. Halves round away from zero: 0,125 gives 0,13 and -0,125 gives -0,13. Division by zero
    // and overflow give a bare "0", while an overlong text or 201 additions give an empty string;
    // 200 still calculate.
    const struct {
        QString lauseke;
        const char *tulos;
    } rivit[] = {
        {"12,5x4-3", "47,00"},
        {"=2+3*4", "14,00"},
        {"10/4", "2,50"},
        {"-5+3", "-2,00"},
        {"5--3", "8,00"},
        {"1/0", "0"},
        {"0/0", "0"},
        {"3*-2", "-6,00"},
        {"10/-4", "-2,50"},
        {"7", "7,00"},
        {"", "0,00"},
        {"=", "0,00"},
        {"8/2*2", "8,00"},
        {"10-2-3", "5,00"},
        {"1+2-3+4", "4,00"},
        {"0,1+0,2", "0,30"},
        {"2X3x4", "24,00"},
        {" 1 000 + 1.5", "1001,50"},
        {"1/3", "0,33"},
        {"2/3", "0,67"},
        {"0,125+0", "0,13"},
        {"-0,125", "-0,13"},
        {"-0,001", "0,00"},
        {"6-", "6,00"},
        {"1E300*1E300", "0"},
        {QString(5000, u'1'), ""},
        {"1" + QString("+1").repeated(201), ""},
        {"1" + QString("+1").repeated(200), "201,00"},
    };
    for (const auto &r : rivit) {
        // Cut to 40 characters, since one row is 5000 digits long.
        SCOPED_TRACE(r.lauseke.left(40).toStdString());
        EXPECT_EQ(MatemaattisestiLaskettuQb(r.lauseke), QString::fromUtf8(r.tulos));
    }
}

TEST_F(Laskin, ReversedText)
{
    EXPECT_EQ(TakaperinQb("abc_#1"), "1#_cba");
    EXPECT_EQ(TakaperinQb(""), "");
    // The emoji is two UTF-16 units, which must keep their order when the text around them is
    // reversed.
    EXPECT_EQ(TakaperinQb(QString::fromUtf8("ä😀b")), QString::fromUtf8("b😀ä"));
}

}  // namespace
