// The Jet functions and operators, evaluated by SQLite through the translator.
#include "test_jet_db.h"

#include <QDate>

using namespace jettest;

namespace {

// One row of a table-driven test: a Jet expression and the value it must give. In the tables below
// a true condition is expected as -1 and a false one as 0, and a date is expected as text in the
// form "2024-12-31 00:00:00", with the time part present even at midnight.
struct Case {
    // Decoded as UTF-8 before evaluation, so a case with letters such as 'Äiti' works only while
    // this source file itself is stored as UTF-8.
    const char *expression;
    QVariant expected;
};

// Evaluates the cases in order against one database and keeps going after a bad one: an error
// raised by an expression and a wrong value are both non-fatal failures, so one run shows each
// case that differs. Only VbError is caught; an exception of another type leaves the loop and ends
// the test.
void expectAll(JetDb &db, std::initializer_list<Case> cases)
{
    for (const Case &c : cases) {
        // All the cases fail at the same source line, so the trace is what tells which expression
        // was being evaluated.
        SCOPED_TRACE(c.expression);
        QVariant v;
        try {
            v = db.eval(QString::fromUtf8(c.expression));
        } catch (const platform::VbError &e) {
            ADD_FAILURE() << "error " << e.number() << ": " << e.what();
            // After an error v was never assigned, and comparing it would say nothing about the
            // expression.
            continue;
        }
        EXPECT_TRUE(sameValue(v, c.expected)) << "got " << show(v).toStdString() << ", expected "
                                              << show(c.expected).toStdString() << "; " << db.lastSql.toStdString();
    }
}

// Val skips blanks and tabs even between digits, so '1 2' is 12, and stops at the first character
// that cannot continue the number. The comma is such a character: '1,5' gives 1, while CDbl reads
// it as a decimal sign. A bare exponent mark is dropped ('1e' is 1), and four hexadecimal digits
// are a signed 16-bit value, so '&HFFFF' is -1. Null stays Null, but '' & Null is empty text and
// gives 0.
TEST(JetFunctions, ValReadsTheLeadingNumber)
{
    JetDb db;
    expectAll(db, {
                      {"Val('12K')", 12},
                      {"Val('')", 0},
                      {"Val('1 2')", 12},
                      {"Val(' \t-3.5e2x')", -350},
                      {"Val('1,5')", 1},
                      {"Val('.5')", 0.5},
                      {"Val('1.2.3')", 1.2},
                      {"Val('abc')", 0},
                      {"Val('1e')", 1},
                      {"Val('&H1F')", 31},
                      {"Val('&HFFFF')", -1},
                      {"Val('&O17')", 15},
                      {"Val(Null)", Null},
                      {"Val('' & Null)", 0},
                      {"Val(7)", 7},
                  });
}

// Text dates are read day first. Two-digit years go to the nearest sensible century ('1.1.25' is
// 2025, '1.1.99' is 1999), while one with three digits is refused. ISO texts and serial day
// numbers are accepted too: 45658 is 1 January 2025. IsDate answers 0 for text that is no date,
// for empty text and for Null, where CDate raises an error for unreadable text.
TEST(JetFunctions, FinnishDateTexts)
{
    JetDb db;
    // The DatePart rows can be checked by hand. 15.2.2025 is day 31 + 15 = 46 of the year and a
    // Saturday, so it is weekday 7 when weeks start on Sunday and 6 when the third argument, 2,
    // starts them on Monday. 1.1.2021 is a Friday: with Monday weeks and the rule that week 1 has
    // at least four days in the new year it still belongs to week 53, and Monday 4.1. opens week
    // 1. With the defaults, the week holding 1 January is week 1.
    expectAll(db, {
                      {"CDate('31.12.2024')", "2024-12-31 00:00:00"},
                      {"CDate('1.1.25')", "2025-01-01 00:00:00"},
                      {"CDate('1.1.99')", "1999-01-01 00:00:00"},
                      {"CDate(' 05.03.1999 ')", "1999-03-05 00:00:00"},
                      {"IsDate('1.13.2024')", 0},
                      {"IsDate('123.1.2024')", 0},
                      {"IsDate('1.1.202')", 0},
                      {"IsDate('1..2024')", 0},
                      {"CDate('31.12.2024 12.30')", "2024-12-31 12:30:00"},
                      {"CDate('2024-12-31')", "2024-12-31 00:00:00"},
                      {"CDate(45658)", "2025-01-01 00:00:00"},
                      {"DateValue('31.12.2024 12:30')", "2024-12-31 00:00:00"},
                      {"DateValue(Null)", Null},
                      {"IsDate('29.2.2024')", -1},
                      {"IsDate('31.2.2024')", 0},
                      {"IsDate('')", 0},
                      {"IsDate(Null)", 0},
                      {"IsDate('abc')", 0},
                      // Dates order as dates, not as the texts they came from.
                      {"IIf(CDate('31.12.2024') < CDate('1.1.2025'), 'ennen', 'jälkeen')", "ennen"},
                      {"IIf(DateValue('9.1.2025') < #1/10/2025#, 'ennen', 'jälkeen')", "ennen"},
                      {"Year('15.2.2025')", 2025},
                      {"Month('15.2.2025')", 2},
                      {"Day(CDate('15.2.2025'))", 15},
                      {"DatePart('yyyy', '15.2.2025')", 2025},
                      {"DatePart('m', '15.2.2025')", 2},
                      {"DatePart('q', '15.8.2025')", 3},
                      {"DatePart('y', '15.2.2025')", 46},
                      {"DatePart('w', '15.2.2025')", 7},
                      {"DatePart('w', '15.2.2025', 2)", 6},
                      {"DatePart('ww', '1.1.2021', 2, 2)", 53},
                      {"DatePart('ww', '4.1.2021', 2, 2)", 1},
                      {"DatePart('ww', '1.1.2021')", 1},
                      {"DatePart('h', '1.1.2021 13:45')", 13},
                      {"CDate('31.12.2024') + 1", "2025-01-01 00:00:00"},
                      {"CDate('1.3.2024') - 1", "2024-02-29 00:00:00"},
                      {"CDate('1.1.2025') - CDate('31.12.2024')", 1},
                  });
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(db.eval(QStringLiteral("Date()")).toString(), today + QStringLiteral(" 00:00:00"));
    // The time of day cannot be predicted, so only the date in front of it is compared; Date()
    // above must give exactly midnight.
    EXPECT_TRUE(db.eval(QStringLiteral("Now()")).toString().startsWith(today));

    // There is no month 13 in either reading order, so this is a type mismatch, error 13.
    EXPECT_EQ(errorNumber([&] { db.eval(QStringLiteral("CDate('31.13.2024')")); }), 13);
    // The date is valid here and the interval name is not, which is error 5, an invalid argument,
    // and not 13.
    EXPECT_EQ(errorNumber([&] { db.eval(QStringLiteral("DatePart('x', '1.1.2024')")); }), 5);
}

// The two joining operators differ on Null. & treats it as empty text unless both sides are Null,
// while + gives Null as soon as one side is. + joins only two texts; with a number on either side
// it adds, reading the text with a decimal comma, so '2,5' + 1 is 3.5. In 'a' & 1.5 & 2 the number
// turns into "1,5" first, which gives "a1,52". A Null condition sends IIf to its last argument.
TEST(JetFunctions, NullAndConcatenation)
{
    JetDb db;
    expectAll(db, {
                      {"Null & Null", Null},
                      {"Null & 'x'", "x"},
                      {"'x' & Null & 'y'", "xy"},
                      {"'a' & 1.5 & 2", "a1,52"},
                      {"Null + 'x'", Null},
                      {"'a' + 'b'", "ab"},
                      {"1 + '2'", 3},
                      {"'2,5' + 1", 3.5},
                      {"Left(Null, 2)", Null},
                      {"Len(Null)", Null},
                      {"UCase(Null)", Null},
                      {"Nz(Null)", ""},
                      {"Nz(Null, 0) + 1", 1},
                      {"Nz('a', 'b')", "a"},
                      {"IsNull(Null)", -1},
                      {"IIf(Null, 'kyllä', 'ei')", "ei"},
                  });
}

TEST(JetFunctions, Arithmetic)
{
    JetDb db;
    // Round and CLng take a half to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Int goes down
    // and Fix goes towards zero, so -2.5 gives -3 and -2. The Int(x * 100 + 0.5) / 100 idiom
    // therefore rounds halves upwards: 2.125 becomes Int(213) / 100 = 2.13, and -2.125 becomes
    // Int(-212) / 100 = -2.12. CStr writes a decimal comma, while Str writes a point and keeps a
    // leading blank for the sign of a positive number.
    expectAll(db, {
                      {"7 / 2", 3.5},
                      {"Null / 0", Null},
                      {"7 \\ 2", 3},
                      {"7.5 \\ 2", 4},
                      {"-7 Mod 3", -1},
                      {"2 ^ 3", 8},
                      {"-2 ^ 2", -4},
                      {"2 ^ -1", 0.5},
                      {"3 * '2'", 6},
                      {"1 + 2 * 3 & 'x'", "7x"},
                      {"5 - 2 - 1", 2},
                      {"Int(-2.5)", -3},
                      {"Fix(-2.5)", -2},
                      {"Abs(-3)", 3},
                      {"Int(2.125 * 100 + 0.5) / 100", 2.13},
                      {"Int(-2.125 * 100 + 0.5) / 100", -2.12},
                      {"Round(2.5)", 2},
                      {"Round(3.5)", 4},
                      {"Round(0.125, 2)", 0.12},
                      {"CLng(2.5)", 2},
                      {"CLng('3,5')", 4},
                      {"CDbl('1 234,5')", 1234.5},
                      {"CStr(12.5)", "12,5"},
                      {"CStr(3)", "3"},
                      {"Str(12.5)", " 12.5"},
                      {"Str(-3)", "-3"},
                      {"IsNumeric('12,5')", -1},
                      {"IsNumeric('12a')", 0},
                      {"True", -1},
                      {"Not False", -1},
                      {"3 > 2", -1},
                      {"(1 = 2) = False", -1},
                      {"'a' Like 'A' And 1 Between 0 And 2", -1},
                      {"IIf(1 > 2 Or Null Is Null, 'k', 'e')", "k"},
                  });
    // Division by zero is error 11, as in Jet.
    for (const char *zero : {"1 / 0", "7 \\ 0", "7 Mod 0", "1 / (2 - 2)", "1.5 / '0'"}) {
        SCOPED_TRACE(zero);
        // SQLite's own division by zero yields NULL without an error, so the error must be raised
        // on purpose, also when the divisor is computed, as in 2 - 2, or is the text '0'.
        EXPECT_EQ(errorNumber([&] { db.eval(QString::fromUtf8(zero)); }), 11);
    }
    // CInt is limited to 16 bits, at most 32767, so 40000 is an overflow, error 6.
    EXPECT_EQ(errorNumber([&] { db.eval(QStringLiteral("CInt(40000)")); }), 6);
    EXPECT_EQ(errorNumber([&] { db.eval(QStringLiteral("CDbl('x')")); }), 13);
    // With a number on the left, + means addition, so 'x' has to convert and cannot; two texts
    // would have been joined.
    EXPECT_EQ(errorNumber([&] { db.eval(QStringLiteral("1 + 'x'")); }), 13);
}

// Positions start at 1 and lengths count characters, not bytes: 'åäö' is 3 although it takes six
// bytes in UTF-8. Len of a number measures its text, so 12.5 is "12,5" and gives 4. Asking for
// more than there is gives what exists, or empty text. InStr ignores case unless its last argument
// is 0, and with a start position it still counts from the beginning of the text.
TEST(JetFunctions, Texts)
{
    JetDb db;
    expectAll(db, {
                      {"Left('Äiti', 2)", "Äi"},
                      {"Left$('abc', 1)", "a"},
                      {"Right('abc', 5)", "abc"},
                      {"Mid('abcdef', 2, 3)", "bcd"},
                      {"Mid('abc', 2)", "bc"},
                      {"Mid('abc', 5)", ""},
                      {"Len('åäö')", 3},
                      {"Len(12.5)", 4},
                      {"Trim('  a b  ')", "a b"},
                      {"LTrim('  a ')", "a "},
                      {"RTrim('  a ')", "  a"},
                      {"UCase('äiti')", "ÄITI"},
                      {"LCase('ÖLJY')", "öljy"},
                      {"InStr('Kalle', 'L')", 3},
                      {"InStr(4, 'Kalle', 'l')", 4},
                      {"InStr('abc', 'x')", 0},
                      {"InStr(1, 'aA', 'A', 0)", 2},
                      {"Space(3)", "   "},
                      {"String(3, '*')", "***"},
                      {"Trim(Mid('00100 Helsinki', 6))", "Helsinki"},
                  });
    // A start past the end gives empty text, but a start below 1 is an error, as is the negative
    // length below.
    EXPECT_EQ(errorNumber([&] { db.eval(QStringLiteral("Mid('abc', 0)")); }), 5);
    EXPECT_EQ(errorNumber([&] { db.eval(QStringLiteral("Left('abc', -1)")); }), 5);
}

// Numbers come out with a decimal comma and a blank between thousands. Halves round away from
// zero, so 0.125 prints as "0,13" where Round gives 0.12, and 2.675 prints as "2,68" although the
// nearest double lies slightly below it. Semicolons separate the patterns for positive, negative
// and zero values; the negative pattern supplies its own sign, so -5 with '0;(0)' is "(5)". Text
// that is no number passes through unchanged.
TEST(JetFunctions, Format)
{
    JetDb db;
    // In a date pattern mm means the month, but minutes right after hh: '31.12.2024 13:05' with
    // 'hh:mm' gives "13:05". The slash stands for the local date separator and prints as a point.
    // A plain number given a date pattern is read as a serial day, so 45658 prints as
    // "01.01.2025".
    expectAll(db, {
                      {"Format(1234.5, '0.00')", "1234,50"},
                      {"Format(1234.5, '#,##0.00')", "1 234,50"},
                      {"Format(-1234.5, '#,##0.00')", "-1 234,50"},
                      {"Format(1234567, '#,##0')", "1 234 567"},
                      {"Format(0.125, '0.00')", "0,13"},
                      {"Format(2.675, '0.00')", "2,68"},
                      {"Format(0.5, '0')", "1"},
                      {"Format(12, '000')", "012"},
                      {"Format(0.256, '0.0%')", "25,6%"},
                      {"Format(1.5, '0.0#')", "1,5"},
                      {"Format(-5, '0;(0)')", "(5)"},
                      {"Format(0, '0;-0;\"nolla\"')", "nolla"},
                      {"Format(12.5)", "12,5"},
                      {"Format('12,5', 'Fixed')", "12,50"},
                      {"Format('abc', '0.00')", "abc"},
                      {"Format(Null, '0')", Null},
                      {"Format('5.2.2025', 'dd.mm.yyyy')", "05.02.2025"},
                      {"Format(CDate('5.2.2025'), 'd.m.yyyy')", "5.2.2025"},
                      {"Format('5.2.2025', 'yyyy')", "2025"},
                      {"Format('5.2.2025', 'mm')", "02"},
                      {"Format('5.2.2025', 'dd/mm/yy')", "05.02.25"},
                      {"Format('31.12.2024 13:05', 'hh:mm')", "13:05"},
                      {"Format('5.2.2025', 'mmmm')", "helmikuu"},
                      {"Format('5.2.2025', 'Short Date')", "5.2.2025"},
                      {"Format(45658, 'dd.mm.yyyy')", "01.01.2025"},
                      {"Format(1, 'Yes/No')", "Kyllä"},
                  });
}

}  // namespace

namespace {

// DateAdd keeps to the end of a shorter month: 31.1.2024 plus one month is 29.2.2024. DateDiff
// counts boundaries crossed, not time elapsed, so 10:59 to 11:01 is one hour. The exception is
// 'w', which counts whole weeks: 1.1. to 14.1. is 13 days and gives 1, while 'ww' counts week
// starts.
TEST(JetFunctions, DateArithmeticAsReportsUseIt)
{
    JetDb db;
    // DateSerial carries values out of range over: 30 February 2024 is 1 March, day 0 is the last
    // day of the month before, and month 0 is December of the year before. Weekday gives 2 for
    // Monday 15.1.2024 by default and 1 when weeks start on Monday; 0 as the second argument asks
    // for the local setting, here Monday first, so Sunday 14.1. is 7.
    expectAll(db, {
                      {"DateAdd('d', 10, #1/25/2024#) = #2/4/2024#", -1},
                      {"DateAdd('m', 1, '31.1.2024')", "2024-02-29 00:00:00"},
                      {"DateAdd('yyyy', -1, '29.2.2024')", "2023-02-28 00:00:00"},
                      {"DateAdd('q', 1, '15.11.2024')", "2025-02-15 00:00:00"},
                      {"DateAdd('ww', 2, '1.1.2024')", "2024-01-15 00:00:00"},
                      {"DateAdd('h', 25, '1.1.2024 23:30')", "2024-01-03 00:30:00"},
                      {"DateAdd('n', -30, '1.1.2024')", "2023-12-31 23:30:00"},
                      {"DateAdd('d', Null, '1.1.2024')", Null},
                      {"DateDiff('d', '31.12.2024', '2.1.2025')", 2},
                      {"DateDiff('d', '2.1.2025', '31.12.2024')", -2},
                      {"DateDiff('m', '31.1.2024', '1.2.2024')", 1},
                      {"DateDiff('yyyy', '31.12.2024', '1.1.2025')", 1},
                      {"DateDiff('q', '31.3.2024', '1.4.2024')", 1},
                      {"DateDiff('w', '1.1.2024', '14.1.2024')", 1},
                      {"DateDiff('ww', '6.1.2024', '7.1.2024')", 1},
                      {"DateDiff('ww', '7.1.2024', '8.1.2024', 2)", 1},
                      {"DateDiff('h', '1.1.2024 10:59', '1.1.2024 11:01')", 1},
                      {"DateDiff('n', '1.1.2024 10:59:59', '1.1.2024 11:00:00')", 1},
                      {"DateDiff('s', '1.1.2024', '1.1.2024 0:01')", 60},
                      {"DateSerial(2024, 2, 30)", "2024-03-01 00:00:00"},
                      {"DateSerial(2024, 13, 1)", "2025-01-01 00:00:00"},
                      {"DateSerial(2024, 3, 0)", "2024-02-29 00:00:00"},
                      {"DateSerial(24, 1, 1)", "2024-01-01 00:00:00"},
                      {"DatePart('m', DateSerial(2024, 0, 1))", 12},
                      {"Weekday('15.1.2024')", 2},
                      {"Weekday('15.1.2024', 2)", 1},
                      {"Weekday('14.1.2024', 0)", 7},
                      {"Hour('15.1.2024 10:30:05')", 10},
                      {"Minute('15.1.2024 10:30:05')", 30},
                      {"Second('15.1.2024 10:30:05')", 5},
                      {"Hour(#10:30:00 PM#)", 22},
                      {"Minute(Null)", Null},
                  });
    EXPECT_EQ(errorNumber([&] { db.eval(QStringLiteral("DateAdd('x', 1, '1.1.2024')")); }), 5);
    EXPECT_EQ(errorNumber([&] { db.eval(QStringLiteral("DateDiff('d', 'ei päivä', '1.1.2024')")); }), 13);
}

// Dates travel through SQLite as ISO text, yet must read as d.m.yyyy once they are joined to other
// text. A midnight time is left out, and a time without a date prints alone, so CDate('9:05')
// gives "9:05:00". Text that only looks like a stored date is left as it is: '2024-13-01 00:00:00'
// has month 13.
TEST(JetFunctions, DatesInTextReadAsOnAFinnishWorkstation)
{
    JetDb db;
    expectAll(db, {
                      {"#1/15/2024# & ''", "15.1.2024"},
                      {"'Pvm: ' & DateValue('15.1.2024')", "Pvm: 15.1.2024"},
                      {"CStr(#1/15/2024 10:30:00#)", "15.1.2024 10:30:00"},
                      {"CStr(CDate('9:05'))", "9:05:00"},
                      {"Format(DateSerial(2024, 1, 5))", "5.1.2024"},
                      {"Format(DateSerial(2024, 1, 5), 'dd.mm.yyyy')", "05.01.2024"},
                      {"Format('15.1.2024')", "15.1.2024"},
                      {"Left(CStr(#12/24/2024#), 5)", "24.12"},
                      {"'2024-13-01 00:00:00' & ''", "2024-13-01 00:00:00"},
                  });
    db.raw(QStringLiteral("CREATE TABLE t (Pvm DATETIME)"));
    // Stored in the same text form that the date functions return, so the query below meets a
    // column value and not a literal.
    db.raw(QStringLiteral("INSERT INTO t VALUES ('2024-01-15 00:00:00')"));
    EXPECT_TRUE(sameValue(db.value(QStringLiteral("SELECT 'Lasku ' & Pvm FROM t")), "Lasku 15.1.2024"));
}

}  // namespace
