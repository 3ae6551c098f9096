// XML and URL escapes, OEM, EBCDIC and 7-bit conversions, UTF-8 byte strings and their repair.
#include "foundation/session_globals.h"
#include "support/laskutus_support.h"
#include "foundation/charsets.h"
#include "utf8_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace VareZevYht2;
using namespace VareZevYhteinen;
using namespace VareZevVemu;

namespace {

TEST(Merkistot, XmlEscapes)
{
    EXPECT_EQ(fe_XmlEntiteetit(t("A & B <x> \"y\" 'z'")), t("A &amp; B &lt;x&gt; &quot;y&quot; &apos;z&apos;"));
    EXPECT_EQ(fe_XmlEntiteetit(t("&amp;")), t("&amp;amp;"));

    const struct {
        const char *arvo;
        int maksimi, minimi;
        const char *odotettu;
    } rivit[] = {
        {"a&b", 4, 0, "a"},               // "a&amp;b" cut to "a&am": the cut entity goes
        {"a&b", 7, 0, "a&amp;b"},
        {"ab", 0, 5, "ab..."},
        {"a--b---c\r\n\td", 0, 0, "a-b-cd"},
        {"x/*y&#z", 0, 0, "xyz"},
        {"abc   xyz", 6, 0, "abc"},
        {"<b>", 0, 0, "&lt;b&gt;"},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(r.arvo);
        EXPECT_EQ(fe_entiteeteilla(t(r.arvo), r.maksimi, r.minimi), t(r.odotettu));
    }
}

TEST(Merkistot, UrlQueryText)
{
    const struct {
        const char *arvo, *odotettu;
    } rivit[] = {
        {"Pulma 482 (virhe)", "Pulma;482;%28virhe%29"},
        {"100%", "100%25"},
        {"ä", "%E4"},
        {"ÄBC-1.2", "%C4BC-1.2"},
        {"€", "%80"},
        {"Ω", "%3F"},
        {"a&b=c", "a%26b%3Dc"},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(r.arvo);
        EXPECT_EQ(fe_UrlKoodaus(t(r.arvo)), t(r.odotettu));
    }
    EXPECT_EQ(fe_Hex2(0), t("00"));
    EXPECT_EQ(fe_Hex2(171), t("AB"));
    EXPECT_EQ(fe_Hex2(255), t("FF"));
}

TEST(Merkistot, OemCodePageAsByteStrings)
{
    // CP850: ä 0x84, ö 0x94, Å 0x8F, é 0x82; the byte string holds each byte as its Windows-1252
    // character (0x8F, undefined there, as the control character of the same code).
    const QString oem = QString(QChar(0x201E)) + QChar(0x201D) + QChar(0x8F) + QChar(0x201A);
    EXPECT_EQ(fe_AnsiToOem(t("äöÅé  ")), oem);
    EXPECT_EQ(fe_OemToAnsi(oem + t("  ")), t("äöÅé"));
    EXPECT_EQ(fe_AnsiToOem(t("Abc 123")), t("Abc 123"));
    EXPECT_EQ(fe_AnsiToOem(t("€")), t("?"));
}

TEST(Merkistot, EbcdicAnd7BitPlaceholders)
{
    EXPECT_EQ(fe_EbcdicSkandit(t("åäöÅÄÖ x")), QString(QChar(208)) + QChar(192) + QChar(206) + t("[{| x"));
    EXPECT_EQ(fe_7bitToAnsi(t("}{|][\\ x")), t("åäöÅÄÖ x"));
    EXPECT_EQ(fe_7bittiMerkeittain(t("K[YT[V] T|{T")), t("KÄYTÄVÅ TöäT"));
}

class Kirjemerkisto : public ::testing::Test {
protected:
    void SetUp() override
    {
        QmvAloitus::resetGlobals();
        QmvAloitus::gTyoHakemisto = yritys.path() + QLatin1Char('/');
    }
    void TearDown() override { QmvAloitus::resetGlobals(); }
    void asetukset(const char *rivit)
    {
        QFile f(yritys.filePath(QStringLiteral("ekirje.oma")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rivit);
    }
    QTemporaryDir yritys;
};

TEST_F(Kirjemerkisto, TheLetterDialogsChoiceDecidesTheCharacterSet)
{
    const QString teksti = t("Åke Näsi  ");
    const QString oem = QString(QChar(0x8F)) + t("ke N") + QChar(0x201E) + t("si  ");  // trailing blanks kept

    EXPECT_EQ(fe_eKirjeMerkistoon(teksti), oem);  // no settings file: the dialog's default, ASCII

    asetukset("txtTiedosto = posti.epl\r\noptASCII = False\r\noptISO8559 = False\r\noptEBCDIC = True\r\n");
    EXPECT_EQ(fe_eKirjeMerkistoon(teksti), t("[ke N") + QChar(192) + t("si  "));

    asetukset("optASCII = False\r\noptISO8559 = True\r\noptEBCDIC = False\r\n");
    EXPECT_EQ(fe_eKirjeMerkistoon(teksti), teksti);

    asetukset("optASCII = True\r\noptISO8559 = False\r\noptEBCDIC = False\r\n");
    EXPECT_EQ(fe_eKirjeMerkistoon(teksti), oem);
}

TEST(Merkistot, Utf8ByteStrings)
{
    const struct {
        QString teksti, tavut;
    } rivit[] = {
        {t("ä"), t("Ã¤")},
        {t("€"), t("â‚¬")},
        {t("’"), t("â€™")},
        {t("plain ASCII"), t("plain ASCII")},
        {t("Á"), t("Ã") + QChar(0x81)},
        {t("😀"), t("ð") + QChar(0x178) + QChar(0x2DC) + QChar(0x20AC)},  // F0 9F 98 80
        {QString(QChar(0xD800)), t("?")},                                 // a lone surrogate
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(r.teksti.toStdString());
        EXPECT_EQ(fe_Utf8Koodattuna(r.teksti), r.tavut);
        EXPECT_EQ(fe_Utf8Koodaa(r.teksti), r.tavut);
    }
}

TEST(Merkistot, Utf8DamageIsFoundAndRepaired)
{
    const struct {
        const char *teksti;
        bool rikki;
        const char *korjattu;
    } rivit[] = {
        {"HÃ¤meenlinna", true, "Hämeenlinna"},
        {"Hämeenlinna", false, "Hämeenlinna"},
        {"Itâ€™s", true, "It’s"},
        {"â‚¬ 10", true, "€ 10"},
        {"Ã–ljy Ã…bo", true, "Öljy Åbo"},
        {"Î©mega", true, "?mega"},              // Ω: no Windows-1252 character
        {"ð\u0178\u02dc\u20ac HÃ¤me", true, "? Häme"},  // a four-byte sequence
        {"Hämeen HÃ¤me", true, "Hämeen Häme"},   // a real ä is no sequence and stays
        {"plain", false, "plain"},
        {"hã¤me", true, "hã¤me"},               // sequences are found ignoring case; no valid one to repair
        {"Ã", false, "Ã"},                       // a sequence cut at the end of the text
        {"", false, ""},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(r.teksti);
        EXPECT_EQ(fe_OnkoUtf8Rikki(t(r.teksti)), r.rikki);
        EXPECT_EQ(fe_Utf8Korjattuna(t(r.teksti)), t(r.korjattu));
    }

    // Every Windows-1252 letter survives the round trip through a UTF-8 byte string.
    QString kaikki;
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (ansiMerkki(uchar(b)).unicode() != b || b < 0x80 || b > 0x9F)
            kaikki += ansiMerkki(uchar(b));
    }
    EXPECT_EQ(fe_KorjaaUtf8(fe_Utf8Koodattuna(kaikki)), kaikki);
}

}  // namespace
