// The account-statement page made of a bank's statement file.
#include "reporter_fixture.h"
#include "foundation/dates.h"
#include "foundation/frmKayttajakohtainenLevyasema.h"
#include "foundation/statement_page.h"
#include "platform/shell/recorder.h"
#include "platform/text/codepages.h"
#include "utf8_text.h"

#include <QRegularExpression>

using namespace VareZevVemu;

namespace {

// A record with the texts at their 1-based positions, blanks elsewhere.
QString tietue(int pituus, std::initializer_list<std::pair<int, QString>> kentat)
{
    // The blanks fix the record's width. Each text overwrites as many characters as it has, so
    // later fields keep their positions; a text running past the end would lengthen the record.
    QString r(pituus, u' ');
    for (const auto &[kohta, teksti] : kentat)
        r.replace(kohta - 1, teksti.size(), teksti);
    return r;
}

QString t00(const QString &numero = "001", const QString &omistaja = "Oy Testi Ab")
{
    // The opening record: statement number at 24, period at 27 and 33, date of the statement at
    // 39, opening balance from 66. Dates are yymmdd and amounts 18 digits in cents, so 123456
    // prints as 1 234,56+.
    return tietue(322,
                  {{1, "T00322100"},
                   {10, "12345600000785"},
                   {24, numero},
                   {27, "241201"},
                   {33, "241231"},
                   {39, "250102"},
                   {66, "241130"},
                   {72, "+"},
                   {73, "000000000000123456"},
                   {148, omistaja}});
}

// The defaults are one valid transaction of 12,00; a test changes just the field it is about. The
// booking and value dates are 2 December and the payment date 1 December, so the page can show
// which date went where.
struct Tapahtuma {
    QString arkisto = "ARK0001";
    QString kirjauspaiva = "241202";
    QString arvopaiva = "241202";
    QString maksupaiva = "241201";
    QString viite;
    QString nimi = "Maksaja Oy";
    QString summa = "000000000000001200";
};

QString t10(const Tapahtuma &t)
{
    // An empty reference or date writes nothing and leaves the record's blanks in that field.
    return tietue(188,
                  {{1, "T10188"},
                   {7, "000012"},
                   {13, t.arkisto},
                   {31, t.kirjauspaiva},
                   {37, t.arvopaiva},
                   {43, t.maksupaiva},
                   {49, "1"},
                   {50, "710"},
                   {53, "Viitesiirto"},
                   {88, "+"},
                   {89, t.summa},
                   {107, "A"},
                   {108, "K"},
                   {109, t.nimi},
                   {144, "A"},
                   {160, t.viite}});
}

QString t40()
{
    // The closing record: the balance 50,00+ at 13 and the available amount 1,00- at 32, each a
    // sign and 18 digits in cents.
    return tietue(50, {{1, "T40050"}, {7, "241231"}, {13, "+000000000000005000"}, {32, "-000000000000000100"}});
}

class Tiliotesivu : public ReporterFixture {
protected:
    void SetUp() override
    {
        ReporterFixture::SetUp();
        // The trailing slash is needed, because tuloste() appends the file name straight to this
        // folder.
        QmvAloitus::gTyoHakemisto = root + "/Yritys/";
        QDir().mkpath(QmvAloitus::gTyoHakemisto);
        // The page ids carry the current day, year and month name, so the clock is fixed: 3
        // January 2025 gives TITO_03.25.tammikuu.
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 1, 3), QTime(9, 0)));
    }
    void TearDown() override
    {
        // Opening the page in the browser loads the per-user settings of this test's data root.
        frmKayttajakohtainenLevyasema::unload();
        // The clock set in SetUp is not part of the fixture object, so it is given back here with
        // a null time.
        VareZevYht2::asetaNykyhetki(QDateTime());
        ReporterFixture::TearDown();
    }

    QString tiedosto(const QStringList &rivit, const QString &nimi = "tiliote.txt", const QByteArray &alku = {})
    {
        // The leading bytes are put in front after the encoding, so a byte order mark reaches the
        // file unconverted.
        const QString polku = root + "/" + nimi;
        writeBytes(polku, alku + platform::text::encode(rivit.join("\r\n") + "\r\n", platform::text::Codec::Ansi));
        return polku;
    }

    // The page made of the lines, as a browser reads it.
    QString sivu(const QStringList &rivit)
    {
        // The recorder has to exist before the call, since it catches the opening of the page and
        // lets the test check which file was opened.
        platform::shell::ShellRecorder shell;
        fe_TiliotteenHtml(tiedosto(rivit));
        EXPECT_EQ(shell.opened, QStringList {tuloste()});
        return platform::text::decode(readBytes(tuloste()), platform::text::Codec::Iso885915);
    }

    QString tuloste() const { return QmvAloitus::gTyoHakemisto + "~tiliote.htm"; }

    static QStringList sivut(const QString &html)
    {
        // The text before the first page is dropped. Each piece starts right after "mypg", so the
        // last page begins with "_last" and the others with the closing quote of the class.
        QStringList s = html.split("<div class=\"mypg");
        s.removeFirst();
        return s;
    }
    static int tyhjiaRiveja(const QString &html)
    {
        // A row of five blank cells is filler: the page is padded with them up to 47 lines, so
        // their number tells how many lines the content was counted as.
        return int(html.count("<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>"));
    }
};

TEST_F(Tiliotesivu, OneStatementOnOnePage)
{
    Tapahtuma toinen;
    toinen.arkisto = "ARK0002";
    const QString html = sivu({t00(), t10({}), t10(toinen), t40()});

    EXPECT_TRUE(html.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\""));
    EXPECT_TRUE(html.contains("content=\"text/html; charset=ISO-8859-15\""));
    EXPECT_TRUE(html.contains("http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'"));
    const QStringList s = sivut(html);
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s[0].startsWith("_last\" id=\"TITO_03.25.tammikuu_1\""));
    // The opening record holds no IBAN, BIC or currency, yet the page shows all three beside the
    // account number 123456-785.
    for (const char *osa :
         {"TILIOTE", "Päivämäärä 02.01.2025", "Sivu 1<", "Kausi 01.12.2024 - 31.12.2024<br><b>001</b> / 2024",
          "Oy Testi Ab", "Tilinumero", "123456-785", "Valuutta", "EUR", "FI21 1234 5600 0007 85", "SWIFT/BIC",
          "NDEAFIHH", "30.11.2024 Saldo</td><td class=\"xb\">1 234,56+<",
          "31.12.2024 Saldo<br>Käyttövara</td><td class=\"xb\">50,00+<br>1,00-<",
          "<span class=\"fr\">KA</span>ARK0001</td><td>01.12.<br>02.12.</td>",
          "<span class=\"fr\">/A</span>Maksaja Oy<br>710 Viitesiirto</td><td class=\"xr\">12</td><td "
          "class=\"xr\">12,00+<",
          "Rakenteilla oleva tarkistamaton toiminto - tiliotteessa voi olla virheitä - Tulostettu Velmor "
          "Kirjanpito-ohjelmalla"})
        EXPECT_TRUE(s[0].contains(t(osa))) << osa;
    // Two transactions booked on the same day share one booking date row.
    EXPECT_EQ(s[0].count(t("Kirjauspäivä 02.12.")), 1);
    EXPECT_TRUE(s[0].contains("ARK0002"));
    // Opening balance 1, booking date 1, two transactions 3 each, balance 2: 37 empty rows to 47.
    EXPECT_EQ(tyhjiaRiveja(html), 37);
}

TEST_F(Tiliotesivu, TwoStatementsStartTheirPagesFromOne)
{
    const QString html = sivu({t00("001"), t10({}), t40(), t00("002"), t10({}), t40()});
    const QStringList s = sivut(html);
    ASSERT_EQ(s.size(), 2);
    // Page numbers restart with each statement, but "_last" marks the final page of the whole
    // output.
    EXPECT_TRUE(s[0].startsWith("\" id=\"TITO_03.25.tammikuu_1\""));
    EXPECT_TRUE(s[1].startsWith("_last\" id=\"TITO_03.25.tammikuu_1\""));
    EXPECT_TRUE(s[0].contains("<b>001</b>") && s[0].contains("Sivu 1<"));
    EXPECT_TRUE(s[1].contains("<b>002</b>") && s[1].contains("Sivu 1<"));
    // A new statement shows its booking date again.
    EXPECT_TRUE(s[1].contains(t("Kirjauspäivä 02.12.")));
    // Opening balance 1, booking date 1, transaction 3 and closing balance 2 make 7 lines.
    EXPECT_EQ(tyhjiaRiveja(s[0]), 47 - 7);
    EXPECT_EQ(tyhjiaRiveja(s[1]), 47 - 7);
}

TEST_F(Tiliotesivu, AMissingValueDateLeavesTheAmountLeftAligned)
{
    Tapahtuma ilmanArvopaivaa;
    // Zeros stand for a missing date, just as blanks do for the payment date; the cell keeps its
    // line break alone.
    ilmanArvopaivaa.arvopaiva = "000000";
    ilmanArvopaivaa.maksupaiva = "";
    const QString html = sivu({t00(), t10(ilmanArvopaivaa)});
    EXPECT_TRUE(html.contains("ARK0001</td><td><br></td>"));
    EXPECT_TRUE(html.contains("<td class=\"xr\">12</td><td>12,00+</td>"));
    EXPECT_FALSE(html.contains("class=\"xr\">12,00+"));
}

TEST_F(Tiliotesivu, AdditionalInformationAndReferences)
{
    // The text is cut into pieces of 35 characters, so these 80 give three: 35, 35 and 10. In the
    // second T11 record NOTPROVIDED and the blank piece are left out and D alone is printed.
    const QString lisatieto = QString("A").repeated(35) + QString("B").repeated(35) + QString("C").repeated(10);
    Tapahtuma viitteella;
    viitteella.viite = "00000000000000012345";
    Tapahtuma nollaviite;
    nollaviite.viite = QString(20, u'0');
    const QString html
        = sivu({t00(), t10(viitteella), "T11088  " + lisatieto,
                "T11088  " + QString("NOTPROVIDED").leftJustified(35) + QString(35, u' ') + "D", t10(nollaviite)});
    EXPECT_TRUE(html.contains("<pre>12345</pre><pre>" + QString("A").repeated(35) + "<br>" + QString("B").repeated(35)
                              + "<br>" + QString("C").repeated(10) + "<br>D<br></pre>"));
    EXPECT_FALSE(html.contains("NOTPROVIDED"));
    // Leading zeros are stripped from a reference, but one made of zeros alone is printed whole
    // and takes its line.
    EXPECT_TRUE(html.contains("<pre>" + QString(20, u'0') + "</pre>"));
    // 1 + 1 + (3 + 1 reference + 4 pieces) + (3 + 1 reference)
    EXPECT_EQ(tyhjiaRiveja(html), 47 - 14);
}

TEST_F(Tiliotesivu, ARowThatWouldPassFortyEightLinesGoesToTheNextPage)
{
    QStringList rivit {t00()};
    for (int i = 1; i <= 17; ++i) {
        Tapahtuma t;
        t.arkisto = QString("ARK%1").arg(i, 4, 10, QChar('0'));
        if (i == 15)
            t.viite = "1232";  // four lines: the page takes exactly 48
        rivit.append(t10(t));
    }
    rivit.append(t40());
    const QStringList s = sivut(sivu(rivit));
    ASSERT_EQ(s.size(), 2);
    // 1 + 1 + 15 transactions of 3 lines, one with a reference: 48.
    EXPECT_TRUE(s[0].contains("ARK0015") && !s[0].contains("ARK0016"));
    EXPECT_TRUE(s[1].contains("ARK0016") && s[1].contains("ARK0017") && !s[1].contains("ARK0015"));
    // Filling stops at 47 lines while content may reach 48, so a page filled by transactions has
    // no empty rows.
    EXPECT_EQ(tyhjiaRiveja(s[0]), 0);
    // Two transactions of 3 lines and the closing balance of 2 make 8: the booking date is not
    // repeated when a statement runs on to a new page.
    EXPECT_EQ(tyhjiaRiveja(s[1]), 47 - 8);
    EXPECT_TRUE(s[1].startsWith("_last\" id=\"TITO_03.25.tammikuu_2\""));
    EXPECT_TRUE(s[1].contains("Sivu 2<") && s[1].contains("<b>001</b>") && s[1].contains("TILIOTE"));
    // The opening balance stands on the first page only.
    EXPECT_FALSE(s[1].contains("30.11.2024 Saldo"));
}

TEST_F(Tiliotesivu, TextsFromTheFileAreEscapedAndConverted)
{
    // In the bank's 7-bit Finnish character set the brace stands for ä, so M{kel{ prints as
    // Mäkelä. The markup characters in the same name must come out as entities.
    const QString html = sivu({t00("001", "<b>&\"M{kel{\""), t10({})});
    EXPECT_TRUE(html.contains(t("&lt;b&gt;&amp;&quot;Mäkelä&quot;")));
    EXPECT_FALSE(html.contains("<b>&"));
    EXPECT_FALSE(html.contains("<script", Qt::CaseInsensitive));
}

TEST_F(Tiliotesivu, AByteOrderMarkIsDroppedAndTheNameComesFromTheFile)
{
    platform::shell::ShellRecorder shell;
    // Left in place, the two bytes would shift the first record, which would then no longer start
    // with T00. In the output name just the last extension is replaced, so the dot before 2024
    // stays.
    fe_TiliotteenHtml(tiedosto({t00(), t10({})}, "Joulukuu.2024.txt", "\xFF\xFE"));
    const QString kohde = QmvAloitus::gTyoHakemisto + "~Joulukuu.2024.htm";
    EXPECT_EQ(shell.opened, QStringList {kohde});
    const QString html = platform::text::decode(readBytes(kohde), platform::text::Codec::Iso885915);
    EXPECT_TRUE(html.contains("TILIOTE") && html.contains("30.11.2024 Saldo"));
}

TEST_F(Tiliotesivu, TooLongFilesWriteNothing)
{
    platform::shell::ShellRecorder shell;
    // Returns the number of the error raised, or 0 when the page was made: 9 is Visual Basic's
    // subscript out of range, 53 its file not found.
    const auto virhe = [&](const QString &polku) {
        try {
            fe_TiliotteenHtml(polku);
        } catch (const platform::VbError &e) {
            return e.number();
        }
        return 0;
    };
    QStringList rivit(10001, "T99");  // records the page skips
    rivit[0] = t00();
    rivit[1] = t10({});
    EXPECT_EQ(virhe(tiedosto(rivit)), 9);
    EXPECT_EQ(virhe(tiedosto({t00(), QString(1001, u'x')})), 9);
    EXPECT_EQ(virhe(root + "/puuttuu.txt"), 53);
    // These two checks must come before the successful call below, which writes and opens the
    // page.
    EXPECT_FALSE(QFile::exists(tuloste()));
    EXPECT_TRUE(shell.opened.isEmpty());

    // With one line fewer the file has 10000 lines, the largest number accepted.
    rivit.removeLast();
    EXPECT_EQ(virhe(tiedosto(rivit)), 0);
    EXPECT_TRUE(QFile::exists(tuloste()));
}

}  // namespace
