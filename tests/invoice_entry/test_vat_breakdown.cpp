// The VAT breakdown: scaling to the document's total, the screen breakdown and its stored rows,
// the stored invoices' breakdown and its build with "Ohita".
#include "entry_screen_fixture.h"

#include "foundation/session_globals.h"
#include "documents/stored/frmALVuusiLuodaan.h"
#include "documents/screen/screen_vat_breakdown.h"
#include "documents/stored/stored_vat_breakdown.h"
#include "documents/document/vat_breakdown_scaling.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QPushButton>
#include <gtest/gtest.h>

using ALV::AlvRivi;
using platform::dao::Database;
using platform::dao::Recordset;

namespace {

// Checks the two rules a scaled breakdown must keep: base plus tax equals gross on each line, and
// the gross amounts add up to the target. The tolerance 1e-9 absorbs binary floating point noise
// only, so a lost or extra cent still fails.
void odotaSummat(const QList<AlvRivi> &rivit, double tavoite)
{
    double g = 0;
    for (const AlvRivi &r : rivit) {
        EXPECT_NEAR(r.peruste + r.vero, r.verollinen, 1e-9) << r.alvPros;
        g += r.verollinen;
    }
    EXPECT_NEAR(g, tavoite, 1e-9);
}

}  // namespace

TEST(VatScaling, WorkedExamplesToTheCent)
{
    // A 10 % invoice discount on 124.00 (24 %) and 57.00 (14 %).
    QList<AlvRivi> a = {{24, 100, 24, 124}, {14, 50, 7, 57}};
    // The ratio is 162.90 / 181.00 = 0.9, so 124.00 becomes 111.60 and 57.00 becomes 51.30. The
    // base follows from the new gross and the rate, 111.60 / 1.24 = 90.00, and the tax is the
    // rest, 21.60.
    ALV::skaalaaLasku(a, 162.90, 181.00);
    EXPECT_DOUBLE_EQ(a[0].verollinen, 111.60);
    EXPECT_DOUBLE_EQ(a[1].verollinen, 51.30);
    EXPECT_DOUBLE_EQ(a[0].peruste, 90.00);
    EXPECT_DOUBLE_EQ(a[0].vero, 21.60);
    EXPECT_DOUBLE_EQ(a[1].peruste, 45.00);
    EXPECT_DOUBLE_EQ(a[1].vero, 6.30);
    odotaSummat(a, 162.90);

    // The cent difference goes to the largest line.
    QList<AlvRivi> b = {{24, 0, 0, 33.33}, {14, 0, 0, 33.33}, {10, 0, 0, 33.34}};
    // Times 0.9 the lines round to 30.00, 30.00 and 30.01, which is 90.01. The surplus cent is
    // taken from the 33.34 line, so all three end at 30.00.
    ALV::skaalaaLasku(b, 90.00, 100.00);
    for (const AlvRivi &r : b)
        EXPECT_DOUBLE_EQ(r.verollinen, 30.00);
    // The input bases and taxes are zero, so these values can come only from the gross and the
    // rate: 30.00 / 1.24 = 24.19, leaving 5.81 as tax.
    EXPECT_DOUBLE_EQ(b[0].peruste, 24.19);
    EXPECT_DOUBLE_EQ(b[1].peruste, 26.32);
    EXPECT_DOUBLE_EQ(b[2].peruste, 27.27);
    EXPECT_DOUBLE_EQ(b[0].vero, 5.81);
    EXPECT_DOUBLE_EQ(b[1].vero, 3.68);
    EXPECT_DOUBLE_EQ(b[2].vero, 2.73);
    odotaSummat(b, 90.00);
}

TEST(VatScaling, DifferenceLineAndRatioEdges)
{
    // One case for choosing the line that takes the rounding difference; valittu is the expected
    // index, or -1 when no line qualifies.
    struct Tapaus {
        const char *nimi;
        QList<AlvRivi> rivit;
        double tavoite, summa;
        int valittu;
    };
    const QList<Tapaus> tapaukset = {
        {"equal largest: the first (higher rate)", {{24, 0, 0, 50}, {14, 0, 0, 50}}, 100.01, 100, 0},
        {"all-negative credit note: the most negative", {{24, 0, 0, -10}, {14, 0, 0, -40}}, -50.01, -50, 1},
        {"all zero: none", {{24, 0, 0, 0}}, 0, 0, -1},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The choice is checked directly as well as through the scaling, because a case need not
        // leave a difference: -10 and -40 at ratio 1.0002 round to -10.00 and -40.01, which
        // already make -50.01.
        EXPECT_EQ(ALV::erotuksenRivi(t.rivit), t.valittu);
        QList<AlvRivi> r = t.rivit;
        ALV::skaalaaLasku(r, t.tavoite, t.summa);
        // With no line to take a difference the scaling must still run through without an index to
        // use; only the sum check is left out.
        if (t.valittu >= 0)
            odotaSummat(r, t.tavoite);
    }
    // A sum this close to zero would give a huge or undefined ratio, 100 / 0.004 = 25000, so the
    // ratio falls back to 1. The limit applies to the absolute value, hence the negative case
    // next.
    EXPECT_DOUBLE_EQ(ALV::suhde(100, 0.004), 1.0);  // |S| < 0.005 is not scaled
    EXPECT_DOUBLE_EQ(ALV::suhde(100, -0.004), 1.0);
    EXPECT_DOUBLE_EQ(ALV::suhde(90, 100), 0.9);
}

TEST(VatScaling, KeepingTheRowsTaxAddsTheTaxesUpToTheScaledRowTax)
{
    struct Tapaus {
        const char *nimi;
        QList<AlvRivi> rivit;  // the rows' sums per rate
        double tavoite, summa;
        QList<AlvRivi> odotettu;
    };
    const QList<Tapaus> tapaukset = {
        // Unscaled: the rows' sums stand, where the derived tax would be 14796,30.
        {"unscaled", {{25.5, 58024.70, 14796.29, 72820.99}}, 72820.99, 72820.99, {{25.5, 58024.70, 14796.29, 72820.99}}},
        // Two rates and a 10 % discount: gross as skaalaaLasku gives it, tax scaled, base the rest.
        {"discount", {{24, 100, 24, 124}, {14, 50, 7, 57}}, 162.90, 181.00, {{24, 90.00, 21.60, 111.60}, {14, 45.00, 6.30, 51.30}}},
        // Scaled taxes 0,06 + 0,06 + 0,06 against 0,21 × 1,54 / 1,71 = 0,19: the cent of the tax goes
        // to the line that takes the cent of the gross, the largest.
        {"tax cent", {{24, 0.30, 0.07, 0.37}, {14, 0.50, 0.07, 0.57}, {10, 0.70, 0.07, 0.77}}, 1.54, 1.71,
         {{24, 0.27, 0.06, 0.33}, {14, 0.45, 0.06, 0.51}, {10, 0.63, 0.07, 0.70}}},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QList<AlvRivi> r = t.rivit;
        // Unlike skaalaaLasku, this keeps the tax that the rows carry and scales it, so the base
        // is what remains of the gross. In the last case the gross amounts round to 0.33, 0.51 and
        // 0.69 against 1.54, and the third line takes the missing cent to become 0.70.
        ALV::skaalaaLaskuVerotRiveilta(r, t.tavoite, t.summa);
        ASSERT_EQ(r.size(), t.odotettu.size());
        for (int i = 0; i < r.size(); ++i) {
            EXPECT_DOUBLE_EQ(r[i].verollinen, t.odotettu[i].verollinen) << i;
            EXPECT_DOUBLE_EQ(r[i].vero, t.odotettu[i].vero) << i;
            EXPECT_DOUBLE_EQ(r[i].peruste, t.odotettu[i].peruste) << i;
        }
        odotaSummat(r, t.tavoite);
        // Scales a fresh copy of the same input the other way. The two methods may split a line
        // differently into base and tax, but must agree on its gross.
        QList<AlvRivi> johdettu = t.rivit;
        ALV::skaalaaLasku(johdettu, t.tavoite, t.summa);
        for (int i = 0; i < r.size(); ++i)
            EXPECT_DOUBLE_EQ(r[i].verollinen, johdettu[i].verollinen) << i;  // the same gross amounts
    }
}

class ScreenVat : public EntryScreenFixture {
protected:
    void TearDown() override
    {
        // The screen breakdown is reached through free functions in ALV and is not a member of
        // this fixture, so it is closed here for each test, before the base fixture tears down.
        ALV::suljeRuudunErittely();
        EntryScreenFixture::TearDown();
    }

    // Adds a screen row by column number. The order here is net, rate, tax, gross, while AlvRivi
    // starts with the rate; mixing them up compiles without a warning since all are doubles.
    void rivi(const QString &nimike, double netto, double kanta, double alv, double brutto)
    {
        lisaaRivi({{2, nimike}, {9, netto}, {10, kanta}, {11, alv}, {12, brutto}});
    }

    // An invoicing database for the stored lines.
    Database tallennuskanta()
    {
        const QString polku = company + QStringLiteral("laskut.mdb");
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(polku));
        return Database::open(polku);
    }

    // Reads the screen breakdown as plain lists of rate, base, tax and gross, in recordset order,
    // so a test can compare contents and order in one go.
    QList<QList<double>> erittely()
    {
        QList<QList<double>> tulos;
        // The loop moves the cursor of a clone, so reading here does not shift the position of the
        // shared recordset.
        Recordset e = ALV::tamanLaskunAlvErittely().Clone();
        if (e.RecordCount() > 0)
            for (e.MoveFirst(); !e.Eof(); e.MoveNext())
                tulos << QList<double>{e.Fields[0].Value().toDouble(), e.Fields[1].Value().toDouble(),
                                       e.Fields[2].Value().toDouble(), e.Fields[3].Value().toDouble()};
        return tulos;
    }
};

// The rows go in with 14 % before 24 %, while the breakdown is expected with the highest rate
// first.
TEST_F(ScreenVat, SameLinesOnFirstAndLaterComputationWithSmallRowsInSumOnly)
{
    rivi("A", 100, 14, 14, 114);
    rivi("Pieni", 0.001, 24, 0, 0.001);  // in S, no line of its own
    rivi("B", 100, 24, 24, 124);
    // The document's total as text with a decimal comma. The rows add up to 238.001, so the lines
    // are scaled to 238.00 and come out at even cents.
    ruutu.summatArvot[5] = QStringLiteral("238,00");
    ruutu.otsikkoArvo = QStringLiteral("Laskutus");

    LsLaskunSyotto::LaskeALVerittely();
    const auto ensimmainen = erittely();
    ASSERT_EQ(ensimmainen.size(), 2);
    EXPECT_EQ(ensimmainen[0], (QList<double>{24, 100, 24, 124}));
    EXPECT_EQ(ensimmainen[1], (QList<double>{14, 100, 14, 114}));
    // The computation must leave the screen's title as it found it.
    EXPECT_EQ(ruutu.otsikkoArvo, QStringLiteral("Laskutus"));

    rivi("Nolla", 0, 10, 0, 0);  // a zero row of a new rate forms no line on any computation
    LsLaskunSyotto::LaskeALVerittely();
    EXPECT_EQ(erittely(), ensimmainen);

    Recordset &y = ALV::tamanLaskunYhteissummat();
    EXPECT_DOUBLE_EQ(y.Fields["Perusteet"].Value().toDouble(), 200);
    EXPECT_DOUBLE_EQ(y.Fields["Verot"].Value().toDouble(), 38);
    EXPECT_DOUBLE_EQ(y.Fields["Verolliset"].Value().toDouble(), 238);

    // Amounts come back with two decimals and a comma, but the rate itself without decimals.
    EXPECT_EQ(ALV::alv_KannanArvo(QStringLiteral("24"), QStringLiteral("vero")), QStringLiteral("24,00"));
    EXPECT_EQ(ALV::alv_KannanArvo(QStringLiteral("24"), QStringLiteral("alvPros")), QStringLiteral("24"));
    // There is a 10 % row on the screen, but it is all zero and formed no line, so the lookup
    // finds nothing.
    EXPECT_EQ(ALV::alv_KannanArvo(QStringLiteral("10"), QStringLiteral("vero")), QString());
}

TEST_F(ScreenVat, RateWithCommaFindsItsLine)
{
    rivi("A", 100, 25.5, 25.5, 125.5);
    ruutu.summatArvot[5] = QStringLiteral("125,50");
    LsLaskunSyotto::LaskeALVerittely();
    // The rate is looked up as text with a decimal comma, although the row holds the number 25.5.
    EXPECT_EQ(ALV::alv_KannanArvo(QStringLiteral("25,5"), QStringLiteral("verollinen")), QStringLiteral("125,50"));
    EXPECT_EQ(ALV::alv_KannanArvo(QStringLiteral("25,5"), QStringLiteral("peruste")), QStringLiteral("100,00"));
}

TEST_F(ScreenVat, StoredRowsAreRightTrimmedAndAnAllZeroDocumentStoresNone)
{
    Database db = tallennuskanta();

    // A single zero row gives no breakdown lines, so saving T1 must add nothing to the table.
    rivi("Nolla", 0, 24, 0, 0);
    ruutu.summatArvot[5] = QStringLiteral("0,00");
    LsLaskunSyotto::LaskeALVerittely();
    LsLaskunSyotto::TallennaALVerittely(db, QStringLiteral("T1"));
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("ALV-erittely uusi")).RecordCount(), 0);

    rivi("A", 80.65, 24, 19.35, 100);
    ruutu.summatArvot[5] = QStringLiteral("100,00");
    // Only trailing spaces are dropped on saving: the leading space must survive, giving " 125".
    ruutu.ots1Arvot[0] = QStringLiteral(" 125  ");
    ruutu.ots1Arvot[1] = QStringLiteral("1.3.2025 ");
    ruutu.asnoArvo = QStringLiteral("7 ");
    LsLaskunSyotto::LaskeALVerittely();
    LsLaskunSyotto::TallennaALVerittely(db, QStringLiteral("T2"));
    Recordset rs = db.OpenRecordset(QStringLiteral("ALV-erittely uusi"));
    // The earlier zero row adds nothing to the 24 % line, and T1 stored no row, so the one row
    // here belongs to T2.
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields["Laskuntunniste"].Value().toString(), QStringLiteral("T2"));
    EXPECT_EQ(rs.Fields["Lsno"].Value().toString(), QStringLiteral(" 125"));
    EXPECT_EQ(rs.Fields["LsPvm"].Value().toString(), QStringLiteral("1.3.2025"));
    EXPECT_EQ(rs.Fields["Asno"].Value().toString(), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(rs.Fields["alvPros"].Value().toDouble(), 24);
    EXPECT_DOUBLE_EQ(rs.Fields["Peruste"].Value().toDouble(), 80.65);
    EXPECT_DOUBLE_EQ(rs.Fields["Vero"].Value().toDouble(), 19.35);
    EXPECT_DOUBLE_EQ(rs.Fields["Verollinen"].Value().toDouble(), 100);
}

class StoredVat : public EntryScreenFixture {
protected:
    void SetUp() override
    {
        EntryScreenFixture::SetUp();
        polku = company + QStringLiteral("laskut.mdb");
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(polku));
        // The functions under test take no database argument; this global tells them which file to
        // use.
        QmvAloitus::gLaskutustietokanta = polku;
        db = Database::open(polku);
    }
    void TearDown() override
    {
        // The hook set by a test captures that test's locals by reference. Clearing it here, which
        // happens even after a failed assertion, keeps a later build from calling into a dead
        // stack frame.
        ALV::luonninEdistymisKoukku = {};
        db.Close();
        EntryScreenFixture::TearDown();
    }

    // Stores an invoice header and its product rows. The final sum is given separately from the
    // rows, so a test can make them differ; their ratio is what the breakdown is scaled by.
    void lasku(const QString &id, const QString &no, const QString &pvm, double loppusumma,
               const QList<AlvRivi> &rivit)
    {
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Päivämäärä], "
                                  "Asiakasnumero, Loppusumma) VALUES (?, ?, ?, ?, ?)"),
                   {id, no, pvm, QStringLiteral("1"), loppusumma});
        for (const AlvRivi &r : rivit)
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, [Päivämäärä], "
                                      "Asiakasnumero, [netto mk], [alv %], [alv mk], [brutto mk]) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {id, no, pvm, QStringLiteral("1"), r.peruste, r.alvPros, r.vero, r.verollinen});
    }

    // Formats each row as "number rate base/tax/gross". It reads from the current row onwards
    // without rewinding, so it needs a freshly opened recordset.
    static QStringList rivit(Recordset rs)
    {
        QStringList t;
        for (; !rs.Eof(); rs.MoveNext())
            t << QStringLiteral("%1 %2 %3/%4/%5")
                     .arg(rs.Fields["Lsno"].Value().toString())
                     .arg(rs.Fields["alvPros"].Value().toDouble())
                     .arg(rs.Fields["Peruste"].Value().toDouble(), 0, 'f', 2)
                     .arg(rs.Fields["Vero"].Value().toDouble(), 0, 'f', 2)
                     .arg(rs.Fields["Verollinen"].Value().toDouble(), 0, 'f', 2);
        return t;
    }

    QString polku;
    Database db;
};

TEST_F(StoredVat, PeriodModeScalesEachInvoiceAndOrdersByDateAndNumber)
{
    // B is stored before A, so insertion order cannot produce the expected order by accident. C
    // falls in April, outside the period.
    lasku(QStringLiteral("B"), QStringLiteral("11"), QStringLiteral("2.3.2025"), 90,
          {{24, 26.88, 6.45, 33.33}, {14, 29.24, 4.09, 33.33}, {10, 30.31, 3.03, 33.34}});
    lasku(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("1.3.2025"), 162.90,
          {{24, 100, 24, 124}, {14, 50, 7, 57}});
    lasku(QStringLiteral("C"), QStringLiteral("12"), QStringLiteral("1.4.2025"), 10, {{24, 8.06, 1.94, 10}});
    const QStringList odotettu = {"10 24 90.00/21.60/111.60", "10 14 45.00/6.30/51.30", "11 24 24.19/5.81/30.00",
                                  "11 14 26.32/3.68/30.00",   "11 10 27.27/2.73/30.00"};
    // The 10 % line of invoice 11 shows that the base is not simply scaled: 30.31 × 0.9 would be
    // 27.28, but 30.00 less the tax 2.73 is 27.27.
    EXPECT_EQ(rivit(ALV::alv_RsSuhteutettuna(QDate(2025, 3, 1), QDate(2025, 3, 31))), odotettu);

    // The last argument asks for one row per rate over the whole period: for 24 % 111.60 + 30.00 =
    // 141.60, for 14 % 51.30 + 30.00 = 81.30.
    Recordset s = ALV::alv_RsSuhteutettuna(QDate(2025, 3, 1), QDate(2025, 3, 31), true);
    QStringList summat;
    for (; !s.Eof(); s.MoveNext())
        summat << QStringLiteral("%1=%2").arg(s.Fields["alvPros"].Value().toDouble()).arg(
                      s.Fields["bruttosumma"].Value().toDouble(), 0, 'f', 2);
    EXPECT_EQ(summat, (QStringList{"24=141.60", "14=81.30", "10=30.00"}));

    ALV::AlvValinta yksi;
    yksi.laskuntunniste = QStringLiteral("C' OR 1=1 --");  // a value, never SQL
    EXPECT_TRUE(rivit(ALV::alv_RsSuhteutettuna(QDate(), QDate(), false, yksi)).isEmpty());
    yksi.laskuntunniste = QStringLiteral("C");
    // Null dates set no period limit, so the April invoice is found. Its rows already match its
    // final sum and stay unscaled.
    EXPECT_EQ(rivit(ALV::alv_RsSuhteutettuna(QDate(), QDate(), false, yksi)),
              QStringList{"12 24 8.06/1.94/10.00"});

    ALV::AlvValinta lajit;
    lajit.laji = ALV::AlvValinta::Laji::Kuitit;
    EXPECT_TRUE(rivit(ALV::alv_RsSuhteutettuna(QDate(), QDate(), false, lajit)).isEmpty());
    lajit.laji = ALV::AlvValinta::Laji::Laskut;
    // All three invoices without a period: 2 + 3 + 1 rows. None of them counts as a receipt.
    EXPECT_EQ(rivit(ALV::alv_RsSuhteutettuna(QDate(), QDate(), false, lajit)).size(), 6);
}

TEST_F(StoredVat, OpenAtModeDropsUnlistedAndLaterInvoices)
{
    lasku(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1.3.2025"), 124, {{24, 100, 24, 124}});
    lasku(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("2.3.2025"), 124, {{24, 100, 24, 124}});
    lasku(QStringLiteral("C"), QStringLiteral("3"), QStringLiteral("9.3.2025"), 124, {{24, 100, 24, 124}});
    ALV::AvoimetPerPvm avoimet;
    avoimet.pvm = QDate(2025, 3, 5);
    // The open amount takes the place of the final sum: A has 62 of 124 open, so its line is
    // halved. B is not listed, and C is listed but dated after 5.3., so both drop out.
    avoimet.laskut = {{QStringLiteral("A"), QDate(2025, 3, 1), 62}, {QStringLiteral("C"), QDate(2025, 3, 9), 124}};
    EXPECT_EQ(rivit(ALV::alv_RsSuhteutettuna(QDate(), QDate(), false, std::nullopt, QString(), avoimet)),
              QStringList{"1 24 50.00/12.00/62.00"});
}

TEST_F(StoredVat, OhitaAfterFortyOfAHundredStoresAllWithFortyScaled)
{
    for (int i = 1; i <= 100; ++i)
        lasku(QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i), QStringLiteral("1.3.2025"),
              62, {{24, 100, 24, 124}});
    // The build runs only when the table does not exist, so it is dropped first, and this
    // connection is closed before the build uses the file.
    db.Execute(QStringLiteral("DROP TABLE [ALV-erittely uusi]"));
    db.Close();

    QString viimeisin;
    ALV::luonninEdistymisKoukku = [&](frmALVuusiLuodaan &w, int tehty) {
        viimeisin = w.lblMonesko->text();
        // The hook is called with 41 before that invoice is scaled. Clicking here therefore leaves
        // 40 scaled invoices, and the 41st is already among the unscaled ones.
        if (tehty == 41)
            w.cmdOhita->click();
    };
    ALV::alv_LuoAlvErittelyUusiTaulukko();
    // The text stays at 41, so the hook is not called again for the remaining invoices.
    EXPECT_EQ(viimeisin, QStringLiteral("41 / 100"));
    db = Database::open(polku);
    ASSERT_TRUE(db.TableDefs.Exists(QStringLiteral("ALV-erittely uusi")));
    // Captures db by reference, so it keeps working after db is assigned a newly opened database
    // below.
    auto lkm = [&](double verollinen) {
        return db.OpenRecordset(QStringLiteral("SELECT * FROM [ALV-erittely uusi] WHERE Verollinen = ?"),
                                platform::dao::dbOpenSnapshot, {verollinen})
            .RecordCount();
    };
    // Each invoice has rows of 124 against a final sum of 62. Scaled ones are stored as 62,
    // skipped ones with their row sums, and none is left out.
    EXPECT_EQ(lkm(62), 40);
    EXPECT_EQ(lkm(124), 60);

    // The next build clears the flag and runs to the end.
    db.Execute(QStringLiteral("DROP TABLE [ALV-erittely uusi]"));
    db.Close();
    ALV::luonninEdistymisKoukku = [&](frmALVuusiLuodaan &w, int) { viimeisin = w.lblMonesko->text(); };
    ALV::alv_LuoAlvErittelyUusiTaulukko();
    EXPECT_EQ(viimeisin, QStringLiteral("100 / 100"));
    db = Database::open(polku);
    EXPECT_EQ(lkm(62), 100);

    // A database that has the table is left alone.
    viimeisin.clear();
    ALV::alv_LuoAlvErittelyUusiTaulukko();
    // The hook is still set, so an empty text proves that no invoice was processed.
    EXPECT_TRUE(viimeisin.isEmpty());
}

TEST_F(StoredVat, CashBasisGivesOneScaledSetPerPayment)
{
    lasku(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1.3.2025"), 186,
          {{24, 100, 24, 124}, {14, 54.39, 7.61, 62}});
    // The payments make up the whole 186: one half and two quarters. The last one falls in April
    // and must be left out although the invoice itself is dated in March.
    for (const auto &[mk, pvm] : {std::pair{93.0, "5.3.2025"}, std::pair{46.5, "10.3.2025"}, std::pair{46.5, "2.4.2025"}})
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, [Viimeisin suoritus mk], "
                                  "[Viimeisin suorituspäivä]) VALUES ('A', ?, ?)"),
                   {mk, QString::fromUtf8(pvm)});
    Recordset rs = ALV::alv_RsSuhteutettunaSuor(QDate(2025, 3, 1), QDate(2025, 3, 31));
    QStringList t;
    for (; !rs.Eof(); rs.MoveNext())
        t << QStringLiteral("%1 %2 %3 %4")
                 .arg(rs.Fields["SuorPvm"].Value().toString())
                 .arg(rs.Fields["alvPros"].Value().toDouble())
                 .arg(rs.Fields["Peruste"].Value().toDouble(), 0, 'f', 2)
                 .arg(rs.Fields["Verollinen"].Value().toDouble(), 0, 'f', 2);
    // Payments follow each other by date; as text, "10.3.2025" would sort before "5.3.2025". The
    // base 27.20 agrees with half of the row's own 54.39, which is 27.195, whereas 31.00 / 1.14
    // would give 27.19.
    EXPECT_EQ(t, (QStringList{"5.3.2025 24 50.00 62.00", "5.3.2025 14 27.20 31.00", "10.3.2025 24 25.00 31.00",
                              "10.3.2025 14 13.60 15.50"}));
}

// A save stores the breakdown it computed; the work files show it to the next reader, and a later
// computation replaces it.
TEST_F(ScreenVat, ASavesBreakdownIsStoredAndIsWhatTheWorkFilesShowNext)
{
    Database db = tallennuskanta();
    rivi("A", 80.65, 24, 19.35, 100);
    ruutu.summatArvot[5] = QStringLiteral("100,00");
    LsLaskunSyotto::LaskeALVerittely();

    // The breakdown computed above now lacks this row, so a reader that still got the old one
    // would show 100 and no 10 % line.
    rivi("B", 50, 10, 5, 55);
    ruutu.summatArvot[5] = QStringLiteral("155,00");
    // Computing for a save and writing are separate steps: the write takes only the database and
    // the identifier, so it depends on the computation made just before it.
    LsLaskunSyotto::LaskeALVerittelyTallennukseen();
    LsLaskunSyotto::kirjoitaALVerittely(db, QStringLiteral("T1"));
    const QList<QList<double>> odotettu{{24, 80.65, 19.35, 100}, {10, 50, 5, 55}};
    QList<QList<double>> tallennettu;
    for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT alvPros, Peruste, Vero, Verollinen FROM [ALV-erittely uusi]"));
         !rs.Eof(); rs.MoveNext())
        tallennettu << QList<double>{rs.Fields[0].Value().toDouble(), rs.Fields[1].Value().toDouble(),
                                     rs.Fields[2].Value().toDouble(), rs.Fields[3].Value().toDouble()};
    EXPECT_EQ(tallennettu, odotettu);
    // The first read after the save must already see the saved breakdown. The field name is
    // capitalised here and in lower case in the other tests; both must work.
    EXPECT_EQ(ALV::alv_KannanArvo(QStringLiteral("10"), QStringLiteral("Verollinen")), QStringLiteral("55,00"));
    EXPECT_EQ(erittely(), odotettu);
    Recordset &y = ALV::tamanLaskunYhteissummat();
    EXPECT_DOUBLE_EQ(y.Fields["Verolliset"].Value().toDouble(), 155);

    // A save's breakdown no one read, then the screen changed and computed again.
    rivi("C", 10, 14, 1.4, 11.4);
    ruutu.summatArvot[5] = QStringLiteral("166,40");
    // Leaves a breakdown for saving that nothing reads or writes, so the next computation has to
    // discard it and not let it surface later.
    LsLaskunSyotto::LaskeALVerittelyTallennukseen();
    rivi("D", 100, 24, 24, 124);
    ruutu.summatArvot[5] = QStringLiteral("290,40");
    LsLaskunSyotto::LaskeALVerittely();
    // The 24 % line joins rows A and D: 100 + 124 = 224, with base 224 / 1.24 = 180.65. Had the
    // unread breakdown won, it would still be 100.
    EXPECT_EQ(erittely(), (QList<QList<double>>{{24, 180.65, 43.35, 224}, {14, 10, 1.4, 11.4}, {10, 50, 5, 55}}));
    EXPECT_DOUBLE_EQ(ALV::tamanLaskunYhteissummat().Fields["Verolliset"].Value().toDouble(), 290.4);
}
