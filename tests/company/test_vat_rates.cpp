// The company's VAT rates: seeding from "perus.oma", the duplicate check, the 25,5 % tools and the
// safety copy of the register in use.
#include "company/company_fixture.h"

#include "company/company_settings.h"
#include "company/vat_rates.h"
#include "registers/product_register_vat_backup.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/textfiles.h"
#include "registers/register_globals.h"

#include <QDir>
#include <QFile>

using namespace platform::forms;
using platform::dao::Database;

namespace {

// The tests bring rates into AlvTilit through the settings in perus.oma or row by row with lisaa,
// run an alvkannat function and read the table back with rivit. rivit and lisaa each open their
// own Database on the same file, so a test may hold another handle meanwhile. Answers to boxes are
// queued before the call that shows them.
class VatRatesTest : public CompanyFixture {
protected:
    // There is no ORDER BY, so the expected lists follow the order in which the table gives its
    // rows. A Null rate reads as 0 and a Null account as an empty text.
    QList<QPair<double, QString>> rivit()
    {
        Database db = alvkannat::avaaAlvTietokanta(company);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Prosentti, Oletustili FROM AlvTilit"),
                                   platform::dao::dbOpenSnapshot);
        QList<QPair<double, QString>> r;
        for (; !rs.Eof(); rs.MoveNext())
            r.append({rs.Fields["Prosentti"].Value().toDouble(), rs.Fields["Oletustili"].Value().toString()});
        return r;
    }
    void kirjoitaOletukset()
    {
        LsPerustiedot::kirjoitaPerustiedot(company + "perus.oma",
                                           LsPerustiedot::uudenYrityksenPerustiedot(company, {}));
    }
    void lisaa(const QVariant &p, const QString &tili)
    {
        Database db = alvkannat::avaaAlvTietokanta(company);
        db.Execute("INSERT INTO AlvTilit (Prosentti, Oletustili) VALUES (?, ?)", {p, tili});
    }
};

using Rivit = QList<QPair<double, QString>>;

TEST_F(VatRatesTest, NewCompanySeedsFourRowsOnceOnly)
{
    kirjoitaOletukset();
    alvkannat::alustaAlvTilit(company);
    // The second run must leave the table alone: rows seeded again would make the list longer than
    // four.
    alvkannat::alustaAlvTilit(company);
    EXPECT_EQ(rivit(), (Rivit{{25.5, "3000"}, {13.5, "3001"}, {10, "3004"}, {0, "3005"}}));
}

TEST_F(VatRatesTest, SettingsWithoutRatesSeedOneEmptyZeroRow)
{
    LsPerustiedot::kirjoitaPerustiedot(company + "perus.oma", LsPerustiedot::perustietodialoginPerustiedot({}));
    alvkannat::alustaAlvTilit(company);
    EXPECT_EQ(rivit(), (Rivit{{0, ""}}));
}

TEST_F(VatRatesTest, DuplicateRateIsFoundAndReported)
{
    lisaa(24, "3000");
    lisaa(14, "3001");
    Database db = alvkannat::avaaAlvTietokanta(company);
    EXPECT_FALSE(alvkannat::kahdestiEsiintyvaKanta(db).has_value());
    // The same rate on another account: 24 is now on 3000 and 3002, which counts as a duplicate
    // although the rows differ.
    lisaa(24, "3002");
    testhook::queueMsgBoxAnswer(vbOK);
    EXPECT_TRUE(alvkannat::ilmoitaKahdestiEsiintyvaKanta(company));
    EXPECT_EQ(testhook::lastShown().text, "Ainakin verokanta 24 esiintyy kahdesti.\nKorjaa alv-tili-tiedot.");
}

TEST_F(VatRatesTest, TwoEmptyRowsCountAsDuplicates)
{
    lisaa(24, "3000");
    Database db = alvkannat::avaaAlvTietokanta(company);
    ASSERT_TRUE(alvkannat::lisaaRivi(db));  // 25,5
    ASSERT_TRUE(alvkannat::lisaaRivi(db));  // empty
    EXPECT_FALSE(alvkannat::kahdestiEsiintyvaKanta(db).has_value());
    ASSERT_TRUE(alvkannat::lisaaRivi(db));  // second empty
    EXPECT_TRUE(alvkannat::kahdestiEsiintyvaKanta(db).has_value());
}

TEST_F(VatRatesTest, RateChangeMovesFourDigitAccountAndAsksOldRates)
{
    lisaa(24, "3000");
    lisaa(23, "2999");
    lisaa(13, "2998");
    lisaa(9, "2997");
    Database db = alvkannat::avaaAlvTietokanta(company);
    // Answers in the order the boxes come: OK to the first, then Yes for 23, No for 13 and Yes for
    // 9. The rates answered Yes lose their rows.
    testhook::queueMsgBoxAnswer(vbOK);
    testhook::queueMsgBoxAnswer(vbYes);
    testhook::queueMsgBoxAnswer(vbNo);
    testhook::queueMsgBoxAnswer(vbYes);
    alvkannat::lisaaAlv255(db);
    const auto &boxes = testhook::shown();
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[1].title, "POISTETAANKO 23% ALV-KANTA");
    EXPECT_EQ(boxes[2].title, "POISTETAANKO VANHA 13% ALV-KANTA");
    EXPECT_EQ(boxes[3].title, "POISTETAANKO VANHA 9% ALV-KANTA");
    // 24 gives its account 3000 to 25,5 and goes on with a 1 added to it, 30001; 13 keeps its row
    // because its question got No.
    EXPECT_EQ(rivit(), (Rivit{{24, "30001"}, {13, "2998"}, {25.5, "3000"}}));

    // Of the three old rates asked about only 13 is left, so one No is enough. The shown boxes of
    // the first run stay at indexes 0 to 3, and index 4 is the first box of this run.
    testhook::queueMsgBoxAnswer(vbOK);
    testhook::queueMsgBoxAnswer(vbNo);
    alvkannat::lisaaAlv255(db);
    EXPECT_EQ(testhook::shown()[4].text, "ALV-kannoissa oli jo 25,5");
}

TEST_F(VatRatesTest, RateChangeKeepsLongAccount)
{
    // The account has five digits already: it stays as it is, and the new rate gets an empty
    // account.
    lisaa(24, "30000");
    Database db = alvkannat::avaaAlvTietokanta(company);
    testhook::queueMsgBoxAnswer(vbOK);
    alvkannat::lisaaAlv255(db);
    EXPECT_EQ(rivit(), (Rivit{{24, "30000"}, {25.5, ""}}));
}

TEST_F(VatRatesTest, SafetyCopiesOfOneSecondNeverOverwrite)
{
    const QString kortisto = company + "tuote.wtk";
    // Replaces the content with one row, so that the text read from a copy tells which state of
    // the register was copied.
    const auto kirjoita = [&](const char *arvo) {
        auto db = QFile::exists(kortisto) ? platform::dao::Database::open(kortisto) : platform::dao::Database::create(kortisto);
        if (!db.TableDefs.Exists("Tuotteet"))
            db.Execute("CREATE TABLE Tuotteet (Nimike TEXT(50))");
        db.Execute("DELETE FROM Tuotteet");
        db.Execute("INSERT INTO Tuotteet VALUES (?)", {QString::fromLatin1(arvo)});
    };
    const auto luettu = [](const QString &polku) {
        auto db = platform::dao::Database::open(polku);
        auto rs = db.OpenRecordset("Tuotteet", platform::dao::dbOpenSnapshot);
        return rs.Eof() ? QString() : rs.Fields["Nimike"].Value().toString();
    };
    kirjoita("eka");
    KoAstuote::gKortistonTietokanta = kortisto;
    const QString eka = QmvAloitus::varmuuskopioituotekortistoalv255(0);
    kirjoita("toka");
    const QString toka = QmvAloitus::varmuuskopioituotekortistoalv255(0);
    // Cleared before the checks, as a failed ASSERT leaves the test at once and would keep the
    // path set for later tests.
    KoAstuote::gKortistonTietokanta.clear();
    ASSERT_FALSE(eka.isEmpty());
    ASSERT_FALSE(toka.isEmpty());
    EXPECT_NE(eka, toka);
    EXPECT_TRUE(eka.startsWith(root + "/vanhat-alvit/Testiyritys/"));
    EXPECT_TRUE(eka.endsWith("/tuote.wtk"));
    // The first copy must still hold its own text after the second was made; a shared path would
    // have lost it.
    EXPECT_EQ(luettu(eka), "eka");
    EXPECT_EQ(luettu(toka), "toka");
}

}  // namespace
