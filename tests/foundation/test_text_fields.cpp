// Fixed-width fields, fields of a delimited text, replace-all, filters and capitalisation.
#include "foundation/session_globals.h"
#include "support/laskutus_support.h"
#include "foundation/text_fields.h"
#include "platform/forms/testhook.h"

#include <QObject>
#include <gtest/gtest.h>

using namespace VareZevYht2;
using namespace VareZevYhteinen;
using namespace VareZevVemu;

namespace {

// The helpers differ in the padding character, the side it goes on and the end that survives when
// the text is too long. A width of zero or less is expected to give an empty field, not an error.
TEST(Tekstikentat, FixedWidthFields)
{
    // Globals left by an earlier test must not influence the fields.
    QmvAloitus::resetGlobals();
    using Kentta = QString (*)(const QString &, int);
    // The oi rows mark a number that loses digits: "123456,00" in six places keeps "456,00" and
    // its first character becomes ">", giving ">56,00". Letters and "0,00000" are cut from the
    // left without the mark. Its counterpart oit keeps the start of the text instead, and no keeps
    // the last digits, so "123456" in four places is "3456".
    const struct {
        const char *nimi;
        Kentta kentta;
        const char *teksti;
        int n;
        const char *odotettu;
    } rivit[] = {
        {"va", va, "abc", 5, "abc  "},
        {"va", va, "abcdef", 3, "abc"},
        {"va", va, "abc", 0, ""},
        {"va", va, "abc", -2, ""},
        {"pi", pi, "ab", 4, "ab.."},
        {"pi", pi, "abcdef", 3, "abc"},
        {"no", no, "42", 5, "00042"},
        {"no", no, "123456", 4, "3456"},
        {"no", no, "", 3, "000"},
        {"no", no, "12", 0, ""},
        {"oi", oi, "12,50", 8, "   12,50"},
        {"oi", oi, "123456,00", 6, ">56,00"},
        {"oi", oi, "ABCDEFG", 3, "EFG"},
        {"oi", oi, "0,00000", 4, "0000"},
        {"oi", oi, "12345", 1, ">"},
        {"oit", oit, "ABCDEFG", 3, "ABC"},
        {"oit", oit, "ab", 4, "  ab"},
        {"oit", oit, "ab", 0, ""},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(std::string(r.nimi) + "('" + r.teksti + "', " + std::to_string(r.n) + ")");
        EXPECT_EQ(r.kentta(QString::fromUtf8(r.teksti), r.n), QString::fromUtf8(r.odotettu));
        // The appending forms leave what the line held and add the same field.
        const auto liita = r.kentta == va ? liitaVa : r.kentta == oi ? liitaOi : nullptr;
        // Only va and oi have an appending form; for the other helpers the pointer is null and the
        // check is skipped. The prefix holds a letter of two UTF-8 bytes, so counting bytes
        // instead of characters would show.
        if (liita) {
            QString rivi = QStringLiteral("ä|");
            liita(rivi, QString::fromUtf8(r.teksti), r.n);
            EXPECT_EQ(rivi, QStringLiteral("ä|") + QString::fromUtf8(r.odotettu));
        }
    }
}

// Field numbers and positions count from 1 here, so 0 can stand for "not found". fe_Mid0 is the
// exception and counts from 0.
TEST(Tekstikentat, FieldsSearchAndReplace)
{
    // An empty field and a field past the end both give an empty text, so a caller can't tell them
    // apart. With "\m" the separator comes first, which makes field 1 empty and "m" field 2.
    const struct {
        const char *teksti;
        int n;
        const char *erotin;
        const char *odotettu;
    } kentat[] = {
        {"a;b;;d", 3, ";", ""}, {"a;b;;d", 4, ";", "d"}, {"a;b", 5, ";", ""}, {"a;b", 0, ";", ""},
        {"a;b", 1, ";", "a"},   {"\\m", 2, "\\", "m"},  {"10 5", 2, " ", "5"}, {"", 1, ";", ""},
    };
    for (const auto &r : kentat) {
        SCOPED_TRACE(std::string(r.teksti) + " #" + std::to_string(r.n));
        EXPECT_EQ(fe_Kentta(QString::fromUtf8(r.teksti), r.n, QString::fromUtf8(r.erotin)), QString::fromUtf8(r.odotettu));
    }

    // Occurrences left by a replacement are replaced as well: five spaces shrink to one, where a
    // single pass would leave three. Even so "&" to "&amp;" must end, so the inserted text may not
    // be searched again by itself. An empty search text returns the input, as it would otherwise
    // match for ever.
    const struct {
        const char *teksti, *haettava, *korvaava, *odotettu;
    } korvaukset[] = {
        {"a&b&c", "&", "&amp;", "a&amp;b&amp;c"},
        {"a     b", "  ", " ", "a b"},
        {"----", "--", "-", "-"},
        {"abc", "", "x", "abc"},
        {"aXbXc", "X", "", "abc"},
        {"xaab", "ab", "b", "xb"},  // the replacement forms a new occurrence with the text before it
    };
    for (const auto &r : korvaukset) {
        SCOPED_TRACE(std::string(r.teksti) + " / " + r.haettava);
        EXPECT_EQ(fe_KorvaaKaikki(QString::fromUtf8(r.teksti), QString::fromUtf8(r.haettava), QString::fromUtf8(r.korvaava)),
                  QString::fromUtf8(r.odotettu));
    }

    EXPECT_EQ(fe_cposr(QStringLiteral("a.b.c"), QStringLiteral(".")), 4);
    EXPECT_EQ(fe_cposr(QStringLiteral("abc"), QStringLiteral("x")), 0);
    // The last occurrence may overlap an earlier one, so "aa" in "aaa" is found at 2.
    EXPECT_EQ(fe_cposr(QStringLiteral("aaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(fe_PoistaMerkki(QStringLiteral("1-2-3"), QStringLiteral("-")), QStringLiteral("123"));
    EXPECT_EQ(fe_PoistaMerkki(QStringLiteral("123"), QString()), QStringLiteral("123"));
    EXPECT_EQ(fe_MerkkejaKpl(QStringLiteral("a.b.c"), QStringLiteral(".")), 2);
    // Counting does not overlap: "aaaa" holds "aa" twice, not three times.
    EXPECT_EQ(fe_TekstiaKpl(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(fe_TekstiaKpl(QStringLiteral("aaaa"), QString()), 0);
    EXPECT_TRUE(fe_LoppuuTekstiin(QStringLiteral("lasku.pdf"), QStringLiteral(".pdf")));
    // The text is shorter than the ending, a case where taking the last four characters blindly
    // would go wrong.
    EXPECT_FALSE(fe_LoppuuTekstiin(QStringLiteral("df"), QStringLiteral(".pdf")));
    EXPECT_EQ(fe_SulkujenSisalto(QStringLiteral("Oy Ab (Turku) x")), QStringLiteral("Turku"));
    EXPECT_EQ(fe_SulkujenSisalto(QStringLiteral("ei sulkuja")), QString());
    EXPECT_EQ(fe_Mid0(QStringLiteral("abcdef"), 2), QStringLiteral("cdef"));
    EXPECT_EQ(fe_Mid0(QStringLiteral("abcdef"), 2, 3), QStringLiteral("cde"));
    // Trailing spaces are removed only after a real cut. "abc   def" is cut to "abc  " and then
    // trimmed, while "abc  " already fits in five and keeps its spaces.
    EXPECT_EQ(fe_Katkaise(QStringLiteral("abc   def"), 5), QStringLiteral("abc"));
    EXPECT_EQ(fe_Katkaise(QStringLiteral("abc  "), 5), QStringLiteral("abc  "));
}

TEST(Tekstikentat, RemovalAndFilters)
{
    // The percent row shows the order of steps: the ends are trimmed before the signs are removed,
    // so the space that stood in front of them stays. Capitals follow a space, hyphen, slash or
    // full stop but not an apostrophe, hence "O'neil". A forbidden character in a field name
    // becomes a space, which keeps the length, and a double quotation mark becomes two
    // apostrophes.
    const struct {
        QString (*suodin)(const QString &);
        const char *nimi, *teksti, *odotettu;
    } rivit[] = {
        {fe_IlmanValilyonteja, "IlmanValilyonteja", " 1 234 ", "1234"},
        {fe_IlmanRivinvaihtoja, "IlmanRivinvaihtoja", " a\r\nb\tc\v ", "abc"},
        {fe_IlmanProsenttimerkkia, "IlmanProsenttimerkkia", " 12 %% ", "12 "},
        {fe_ilmanMatemaattisiaOperaattoreita, "ilmanMatemaattisia", "1+2-3*4/5", "12345"},
        {fe_PoistaEtunollat, "PoistaEtunollat", "000", ""},
        {fe_PoistaEtunollat, "PoistaEtunollat", "0012", "12"},
        {fe_Vain09, "Vain09", "Tili: 123-456", "123456"},
        {fe_Vain09AZ, "Vain09AZ", "Äänekosken Öljy 12", "AanekoskenOljy12"},
        {fe_Vain09AZ, "Vain09AZ", "lasku_12.pdf", "lasku12pdf"},
        {fe_AlkuKirjaimet, "AlkuKirjaimet", "ABC123", "ABC"},
        {fe_AlkuKirjaimet, "AlkuKirjaimet", "Oy 12", "Oy"},
        {fe_LoppuNumerot, "LoppuNumerot", "LASKU2024", "2024"},
        {fe_LoppuNumerot, "LoppuNumerot", "2024X", ""},
        {fe_IsotAlkukirjaimet, "IsotAlkukirjaimet", "KESKI-SUOMEN OSUUS/KAUPPA", "Keski-Suomen Osuus/Kauppa"},
        {fe_IsotAlkukirjaimet, "IsotAlkukirjaimet", "o'NEIL/oy", "O'neil/Oy"},
        {fe_IsotAlkukirjaimet, "IsotAlkukirjaimet", "äLVÄRI.öljy", "Älväri.Öljy"},
        {fe_KorvaaPuolilainausmerkit, "KorvaaPuolilainausmerkit", "”Oy” – ’Ab’", "''Oy'' - 'Ab'"},
        {fe_SallituksiKentannimeksi, "SallituksiKentannimeksi", "Hinta (alv 24 %)", "Hinta  alv 24 % "},
        {fe_SallituksiKentannimeksi, "SallituksiKentannimeksi", "[a].b!`c'=", " a  b  c  "},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(std::string(r.nimi) + "('" + r.teksti + "')");
        EXPECT_EQ(r.suodin(QString::fromUtf8(r.teksti)), QString::fromUtf8(r.odotettu));
    }
    // The decimal separator is dropped without rounding, so 12.5 turns into 125.
    EXPECT_EQ(fe_PelkinNumeroin(QVariant(12.5)), QStringLiteral("125"));
    // Field names are cut at 60 characters.
    EXPECT_EQ(fe_SallituksiKentannimeksi(QString(70, QLatin1Char('x'))).size(), 60);
    // An empty text passes as all digits, so a caller that needs a number has to test for
    // emptiness itself.
    EXPECT_TRUE(fe_VainNumeroita(QString()));
    EXPECT_FALSE(fe_VainNumeroita(QStringLiteral("12a")));
}

TEST(Tekstikentat, RepetitionRandomTextAndControlIndex)
{
    EXPECT_EQ(fe_repeat(3, QStringLiteral("ab")), QStringLiteral("ababab"));
    EXPECT_EQ(fe_repeat(0, QStringLiteral("ab")), QString());
    EXPECT_EQ(fe_Viivoja(4), QStringLiteral("----"));

    // The result is random, so the test can only fix its length and the set its characters come
    // from.
    const QString sallitut = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/&%#*'-\\+");
    const QString satunnainen = fe_SatunnainenTeksti(200);
    ASSERT_EQ(satunnainen.size(), 200);
    for (QChar c : satunnainen)
        EXPECT_TRUE(sallitut.contains(c)) << QString(c).toStdString();

    // Each character becomes two, low byte first: "A" is 0x41 and 0, and the euro sign U+20AC is
    // 0xAC and 0x20, which is the space at the end.
    EXPECT_EQ(fe_Unicodeksi(QStringLiteral("A€")),
              QString(QLatin1Char('A')) + QChar(0) + QChar(0xAC) + QLatin1Char(' '));

    QObject jasen, tavallinen;
    // The index is the text between the parentheses of the object name; a name without them gives
    // an empty text.
    jasen.setObjectName(QStringLiteral("txtKysymys(2)"));
    tavallinen.setObjectName(QStringLiteral("txtNimi"));
    EXPECT_EQ(fe_OhjaimenIndeksi(&jasen), QStringLiteral("2"));
    EXPECT_EQ(fe_OhjaimenIndeksi(&tavallinen), QString());
}

TEST(Tekstikentat, NamesWithSpecialCharactersAreRefused)
{
    namespace hook = platform::forms::testhook;
    // The hooks must be in place before an answer is queued or a box is read back.
    hook::Scope koukku;
    // No answer is queued, since an accepted name must not open a box.
    EXPECT_TRUE(fe_OnkoSallittuNimi(QStringLiteral("Lasku 12-2025")));
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(fe_OnkoSallittuNimi(QStringLiteral("lasku.pdf")));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Tarkista tiedostonimi"));
    // Character 21 is a control character at the end of the message, so it is appended by number.
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Nimessä ei saa olla erikoismerkkejä .![]") + QChar(21));
}

}  // namespace
