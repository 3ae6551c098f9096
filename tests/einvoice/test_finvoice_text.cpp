// The text of one message element, the message time stamp, the VAT number and the minimum length.
#include "einvoice/finvoice_text.h"
#include "einvoice/finvoice_writer.h"

#include "foundation/dates.h"
#include "foundation/xml_lines.h"
#include "foundation/reporter_fixture.h"

#include <QLocale>
#include <QTimeZone>
#include <gtest/gtest.h>
#include "support/qt_print.h"

using FinvoiceYhteiset::fe_fv;
using FinvoiceYhteiset::FvAsetukset;

namespace {

// The element's line as the writer puts it in the file.
QString kirjoitettuna(const QString &arvo)
{
    FinvoiceYhteiset::FinvoiceKirjoitin k;
    k.elementti(QStringLiteral("X"), arvo);
    return k.teksti();
}

struct FvTapaus {
    const char *arvo;
    int maksimi, minimi;
    FvAsetukset asetukset;
    const char *tulos;    // fe_fv's plain text
    const char *tiedostossa;  // the element's text in the file
};

const FvAsetukset kEiEntity{true, false};
const FvAsetukset kAlaKatkaise{false, true};

}  // namespace

TEST(FinvoiceTextValue, RuleCases)
{
    const QString a32(32, u'a');
    const QString nelkyt = QStringLiteral("Osakeyhtiö Pitkä Nimi Jonka Pituus on 40");
    ASSERT_EQ(nelkyt.size(), 40);
    const FvTapaus tapaukset[] = {
        {"Auto & Kone", 70, 2, {}, "Auto & Kone", "Auto &amp; Kone"},
        // Counted as typed: the "&" with no ";" after it is cut off with what follows.
        {"Auto & Kone", 70, 2, kEiEntity, "Auto ", "Auto "},
        // Never cut: the value stays, and the writer still escapes its "&".
        {"Auto & Kone", 70, 2, {true, true}, "Auto & Kone", "Auto &amp; Kone"},
        {"<b>\"x\" 'y'", 70, 0, {}, "<b>\"x\" 'y'", "&lt;b&gt;&quot;x&quot; 'y'"},
        // "&apos;" split by the cut goes whole.
        {"<b>\"x\" 'y'", 35, 0, {}, "<b>\"x\" 'y", "&lt;b&gt;&quot;x&quot; 'y"},
        // A value that arrives with entity codes is escaped once, not twice.
        {"A &amp; B", 35, 0, {}, "A & B", "A &amp; B"},
        {"Kuorma-auto\r\nRahti\tOy", 512, 0, {}, "Kuorma-autoRahtiOy", "Kuorma-autoRahtiOy"},
        {"", 35, 2, {}, "..", ".."},
        {"7", 20, 1, {}, "7", "7"},
        {"7", 48, 2, {}, "7.", "7."},
        // "&" counts five characters, yet the reader sees one: padded as the reader counts.
        {"&", 35, 2, {}, "&.", "&amp;."},
        {"abc   xyz", 6, 0, {}, "abc", "abc"},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.arvo);
        const QString tulos = fe_fv(QString::fromUtf8(t.arvo), t.maksimi, t.minimi, t.asetukset);
        EXPECT_EQ(tulos, QString::fromUtf8(t.tulos));
        EXPECT_EQ(kirjoitettuna(tulos), QStringLiteral("<X>%1</X>\r\n").arg(QString::fromUtf8(t.tiedostossa)));
    }

    // Forty characters at most 35: the last five go, and the blank then last; whole when not cut.
    EXPECT_EQ(fe_fv(nelkyt, 35, 2), QStringLiteral("Osakeyhtiö Pitkä Nimi Jonka Pituus"));
    EXPECT_EQ(fe_fv(nelkyt, 35, 2, kAlaKatkaise), nelkyt);
    // 34 characters whose 33rd is "&": "&amp;" passes the maximum, the cut leaves "&am", which goes.
    const QString nimi = a32 + QStringLiteral("&b");
    EXPECT_EQ(fe_fv(nimi, 35, 2), a32);
    EXPECT_EQ(fe_fv(nimi, 35, 2, kAlaKatkaise), nimi);

    // The payment writers' clean-up puts "&apos;" for an accent: one "'" in the file, never "&amp;apos;".
    const QString puhdistettu = SEPA::sepa_IlmanSkandeja(QStringLiteral("O´Neil & Öberg"));
    EXPECT_EQ(kirjoitettuna(fe_fv(puhdistettu, 35, 2)), QStringLiteral("<X>O'Neil &amp; Oberg</X>\r\n"));

    // A Null database value is empty text; numbers as a text box shows them.
    EXPECT_EQ(fe_fv(QVariant(), 35, 2), QStringLiteral(".."));
    EXPECT_EQ(fe_fv(QVariant(7.0), 20, 1), QStringLiteral("7"));
}

namespace {

class FinvoiceTimestamp : public ::testing::Test {
protected:
    void TearDown() override
    {
        VareZevYht2::asetaNykyhetki(QDateTime());
        QLocale::setDefault(QLocale::c());
    }
    static QDateTime helsingissa(QDate pvm, QTime aika)
    {
        return QDateTime(pvm, aika, QTimeZone(QByteArrayLiteral("Europe/Helsinki")));
    }
};

}  // namespace

TEST_F(FinvoiceTimestamp, LocalTimeWithItsRealOffset)
{
    ASSERT_TRUE(QTimeZone(QByteArrayLiteral("Europe/Helsinki")).isValid());
    // A Finnish desktop writes times with dots; the stamp has colons all the same.
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    VareZevYht2::asetaNykyhetki(helsingissa(QDate(2024, 7, 15), QTime(14, 5, 9)));
    EXPECT_EQ(FinvoiceYhteiset::finv_Aikaleima(), QStringLiteral("2024-07-15T14:05:09+03:00"));
    VareZevYht2::asetaNykyhetki(helsingissa(QDate(2024, 1, 2), QTime(8, 0, 0)));
    EXPECT_EQ(FinvoiceYhteiset::finv_Aikaleima(), QStringLiteral("2024-01-02T08:00:00+02:00"));
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 1, 2), QTime(8, 0, 0), QTimeZone(-5 * 3600 - 1800)));
    EXPECT_EQ(FinvoiceYhteiset::finv_Aikaleima(), QStringLiteral("2024-01-02T08:00:00-05:30"));
}

TEST(FinvoiceVatNumber, FromTheBusinessId)
{
    const std::pair<const char *, const char *> tapaukset[] = {
        {"1234567-8", "FI12345678"},
        {"SE556677889901", "SE556677889901"},
        {"FR12345678901", "FR12345678901"},
        {"ATU12345678", "ATU12345678"},
        {"FI12345678", "FI12345678"},
        {"DE0123", "FI0123"},  // a digit 0 third: not a foreign number
        {"1234567", "FI1234567"},
        {"", "FI"},
    };
    for (const auto &[ytunnus, tulos] : tapaukset)
        EXPECT_EQ(FinvoiceYhteiset::finv_VATcodeksi(QString::fromUtf8(ytunnus)), QString::fromUtf8(tulos)) << ytunnus;
}

class FinvoiceMinimumLength : public ReporterFixture {};

TEST_F(FinvoiceMinimumLength, PaddedWithDots)
{
    EXPECT_EQ(FinvoiceYhteiset::finv_minpituus("a", "2"), "a.");
    EXPECT_EQ(FinvoiceYhteiset::finv_minpituus("", "2"), "..");
    EXPECT_EQ(FinvoiceYhteiset::finv_minpituus("abc", "2"), "abc");
    EXPECT_EQ(FinvoiceYhteiset::finv_minpituus("ab", "2"), "ab");
    // A minimum that is no number is reported; the result is empty.
    QString ilmoitus;
    expectReport([&](frmPulma &d) { ilmoitus = d.lblPulma->text(); });
    EXPECT_EQ(FinvoiceYhteiset::finv_minpituus("a", "kaksi"), QString());
    EXPECT_FALSE(ilmoitus.isEmpty());
}
