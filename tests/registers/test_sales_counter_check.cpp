// The check and repair of the product register's sales counters against the invoicing database.
#include "registers_fixture.h"

#include "company/frame.h"
#include "documents/saving/save_database.h"
#include "invoice_print/pdf_reading.h"
#include "platform/core/VbError.h"
#include "platform/printer/PdfBackend.h"
#include "platform/shell/privatefolder.h"
#include "registers/sales_counter_check.h"

#include <QFile>
#include <QMainWindow>

namespace {

namespace hook = platform::forms::testhook;
using platform::dao::Database;

const QString kAloitus = QStringLiteral("Tämän toiminnon suorittaminen saattaa kestää useita minuutteja. "
                                        "Etenemistä voit seurata otsikkopalkkiin ilmestyvästä laskurista. Jatketaanko?");

// One product row of an invoice: product number, quantity, and the row's sum without and with VAT.
struct Rivi {
    const char *tuote;
    double maara;
    double netto;
    double brutto;
};

// Sets an invoicing database against a product register. A test fills them with lasku() and
// tuotteet(), then aja() queues the answers and runs the check. The outcome is read from the list
// in the check database, the stored counters, the recorded dialogs, the log and the number of
// times the callback ran.
class SalesCounterCheck : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        laskutus = company + QStringLiteral("kausi.qas");
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(laskutus));
        QmvAloitus::gLaskutustietokanta = laskutus;
        neverAsk();
    }
    void TearDown() override
    {
        // The hook set in the failure test refers to that test's local variables, so it must not
        // outlive the test.
        Tilasto::tarkistuksenKoeKoukku = {};
        RegistersFixture::TearDown();
    }

    // Products: number, Myyty kpl, Myyty mk (an invalid QVariant leaves a counter empty).
    void tuotteet(const QList<QVariantList> &rivit)
    {
        // kortisto is set here, so this comes before aja() and laskurit().
        kortisto = register_("tuote", QStringLiteral("tuote.wak"),
                             {QStringLiteral("Tuotenumero"), QStringLiteral("Myyty kpl"), QStringLiteral("Myyty mk")},
                             rivit);
    }

    // The identifier doubles as the invoice number. An invalid QVariant as the final sum leaves
    // that field null.
    void lasku(const QString &tunniste, const QVariant &loppusumma, const QList<Rivi> &rivit)
    {
        auto db = Database::open(laskutus);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Loppusumma) VALUES (?, ?, ?)"),
                   {tunniste, tunniste, loppusumma});
        for (const Rivi &r : rivit)
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Tuotenumero, Määrä, [netto mk], "
                                      "[brutto mk]) VALUES (?, ?, ?, ?, ?)"),
                       {tunniste, QString::fromLatin1(r.tuote), r.maara, r.netto, r.brutto});
    }

    // The answers in order: the start, the printing, the repair.
    void aja(const QList<int> &vastaukset)
    {
        for (int v : vastaukset)
            hook::queueMsgBoxAnswer(v);
        // The callback stands for re-reading the register. The tests expect one call after a
        // completed repair and none otherwise.
        Tilasto::PaivitaMyyntitilastoTuote(kortisto, laskutus, [this] { ++luettu; });
    }

    // "number|old kpl|recount kpl|old sum|recount sum" per listed product.
    QStringList lista() const
    {
        // Nz turns null into "tyhjä", so an empty counter can be told from a zero. Numbers turned
        // into text this way carry a decimal comma, as in 89,28.
        return sarake(Tilasto::tarkistustietokanta(),
                      QStringLiteral("SELECT Numero & '|' & Nz([vanha kpl], 'tyhjä') & '|' & [tark kpl] & '|' & "
                                     "Nz([vanha summa], 'tyhjä') & '|' & [tark summa] FROM Tilastontarkistus"));
    }

    // "number|Myyty kpl|Myyty mk" per product, as stored.
    QStringList laskurit() const
    {
        return sarake(kortisto, QStringLiteral("SELECT Tuotenumero & '|' & Nz([Myyty kpl], 'tyhjä') & '|' & "
                                               "Nz([Myyty mk], 'tyhjä') FROM Tuotteet"));
    }

    // Returns the first column of every row. It opens the file anew, so the tests see what was
    // stored and not what the check holds in memory.
    static QStringList sarake(const QString &polku, const QString &sql)
    {
        auto db = Database::open(polku);
        auto rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot);
        QStringList t;
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString();
        return t;
    }

    // Texts of the recorded dialogs in order. They add up over several aja() calls in one test.
    QStringList kysytyt() const
    {
        QStringList t;
        for (const hook::Shown &s : hook::shown())
            t << s.text;
        return t;
    }

    // The failing procedure's name stands in the log for a report. The log grows during a test, so
    // repeated runs compare against an earlier count.
    int raportteja() const { return int(logText().count(QStringLiteral("PaivitaMyyntitilastoTuote"))); }

    QString laskutus;
    QString kortisto;
    int luettu = 0;
};

// The final sum is shared in proportion to the rows' gross sums: 133.92 / 148.80 = 0.9. With VAT,
// A1 gets 99.20 * 0.9 = 89.28 and A2 44.64. Under optNetto the same factor is applied to the net
// sums, giving 72 and 36.
TEST_F(SalesCounterCheck, FinalSumIsSpreadOverTheRowsWithAndWithoutVat)
{
    // Net 80.00 and 40.00, gross 99.20 and 49.60, final sum 133.92.
    const struct {
        const char *tilatapa;
        QStringList lista;
    } cases[] = {
        {nullptr, {"A1|0|2|0|89,28", "A2|0|1|0|44,64"}},
        {"optNetto = True", {"A1|0|2|0|72", "A2|0|1|0|36"}},
    };
    tuotteet({{"A1", 0, 0}, {"A2", 0, 0}});
    lasku(QStringLiteral("1"), 133.92, {{"A1", 2, 80, 99.2}, {"A2", 1, 40, 49.6}});
    for (const auto &c : cases) {
        // Without tilatapa.oma the sums include VAT. A null tilatapa stands for that case, so a
        // file from an earlier round has to go first.
        QFile::remove(company + QStringLiteral("tilatapa.oma"));
        if (c.tilatapa)
            writeBytes(company + QStringLiteral("tilatapa.oma"), QByteArray(c.tilatapa) + "\r\n");
        aja({platform::forms::vbYes, platform::forms::vbNo, platform::forms::vbNo});
        EXPECT_EQ(lista(), c.lista) << c.tilatapa;
        EXPECT_EQ(laskurit(), (QStringList{"A1|0|0", "A2|0|0"})) << "No to the repair changes nothing";
    }
    EXPECT_EQ(kysytyt(), (QStringList{kAloitus, "Tulostetaanko paperille?", "Korjataanko tuotekortisto automaattisesti?",
                                      kAloitus, "Tulostetaanko paperille?", "Korjataanko tuotekortisto automaattisesti?"}));
    EXPECT_EQ(hook::shown().first().title, QStringLiteral("Myyntitilaston tarkistus"));
    EXPECT_EQ(luettu, 0);
}

TEST_F(SalesCounterCheck, MatchingCountersGiveAnEmptyListAnEmptyReportAndARepairThatChangesNothing)
{
    // A cent-level float remainder, 0.1 + 0.2 against 0.3, an empty counter, a receipt, rows of
    // another letter case, a product without sales and a row without a product number.
    tuotteet({{"A1", 0.3, 89.28000000001}, {"A2", QVariant(), 44.64}, {"K", 1, 10}, {"X", 0, 0}});
    // A1 and a1 together give 0.1 + 0.2, slightly over 0.3 in floating point, and must still
    // match. The final sum spreads as 89.28 and 44.64, the second invoice gives K its 10, and the
    // quantity 4 without a product number belongs to no product.
    lasku(QStringLiteral("1"), 133.92, {{"A1", 0.1, 80, 99.2}, {"a1", 0.2, 0, 0}, {"A2", 1, 40, 49.6}, {"", 4, 0, 0}});
    lasku(QStringLiteral("2"), 10, {{"k", 1, 8.06, 10}});
    const QStringList ennen = laskurit();

    // The third answer closes the message that there is nothing to print, so the repair question
    // comes fourth here.
    aja({platform::forms::vbYes, platform::forms::vbYes, platform::forms::vbOK, platform::forms::vbYes});
    EXPECT_TRUE(lista().isEmpty()) << lista().join(u' ').toStdString();
    EXPECT_TRUE(jobs->empty());
    EXPECT_EQ(kysytyt().at(2), QStringLiteral("Ei tulostettavia rivejä."));
    EXPECT_EQ(laskurit(), ennen);
    // The register is re-read after a repair even when no counter differed.
    EXPECT_EQ(luettu, 1);
    EXPECT_EQ(raportteja(), 0);
}

TEST_F(SalesCounterCheck, DifferingProductsAreListedAndRepaired)
{
    // B was sold only in an earlier database; A1 was edited by hand; C has an empty quantity and a
    // differing sum; D an empty sum and the right quantity.
    tuotteet({{"A1", 7, 89.28}, {"B", 5, 100}, {"C", QVariant(), 1}, {"D", 1, QVariant()}});
    lasku(QStringLiteral("1"), 133.92, {{"A1", 2, 80, 99.2}, {"C", 1, 40, 49.6}});
    lasku(QStringLiteral("2"), 5, {{"D", 1, 5, 5}});

    aja({platform::forms::vbYes, platform::forms::vbNo, platform::forms::vbYes});
    // A1 is listed for its quantity alone, B because the recount finds no sales. An empty counter
    // does not put a product on the list by itself: C is there for its sum, 1 against 44.64, while
    // D has the right quantity and is left out.
    EXPECT_EQ(lista(), (QStringList{"A1|7|2|89,28|89,28", "B|5|0|100|0", "C|tyhjä|1|1|44,64"}));
    // The repair writes both counters of the listed products. D was not listed, so its empty sum
    // stays empty.
    EXPECT_EQ(laskurit(), (QStringList{"A1|2|89,28", "B|0|0", "C|1|44,64", "D|1|tyhjä"}));
    EXPECT_EQ(luettu, 1);
}

TEST_F(SalesCounterCheck, NoToEitherQuestionChangesNoCounter)
{
    const QList<QList<int>> cases = {{platform::forms::vbNo}, {platform::forms::vbYes, platform::forms::vbNo, platform::forms::vbNo}};
    tuotteet({{"A1", 7, 1}});
    lasku(QStringLiteral("1"), 10, {{"A1", 2, 8.06, 10}});
    for (const QList<int> &vastaukset : cases) {
        aja(vastaukset);
        EXPECT_EQ(laskurit(), QStringList{"A1|7|1"});
        // No to the start ends the run after one dialog. The second run adds its three, which
        // makes four in total.
        EXPECT_EQ(hook::shown().size(), vastaukset.size() == 1 ? 1 : 4);
    }
    EXPECT_EQ(luettu, 0);
}

TEST_F(SalesCounterCheck, AFailureInTheRecountOrTheRepairLeavesEveryCounterAndIsReportedOnce)
{
    const struct {
        const char *vaihe;
        QList<int> vastaukset;
    } cases[] = {
        {"laskenta", {platform::forms::vbYes}},
        {"korjaus", {platform::forms::vbYes, platform::forms::vbNo, platform::forms::vbYes}},
    };
    // A2 has no sales, so its recount is 0 and both products need repair. That gives the repair a
    // second product to fail at.
    tuotteet({{"A1", 7, 1}, {"A2", 7, 1}});
    lasku(QStringLiteral("1"), 10, {{"A1", 2, 8.06, 10}});
    for (const auto &c : cases) {
        // Starts from zero in each case. The && below raises it only in the stage under test.
        int kerta = 0;
        Tilasto::tarkistuksenKoeKoukku = [&](const QString &vaihe) {
            // The repair fails at its second product, after the first one is written.
            if (vaihe == QLatin1String(c.vaihe) && ++kerta == (vaihe == QLatin1String("korjaus") ? 2 : 1))
                throw platform::VbError(3043, QStringLiteral("Disk or network error"));
        };
        const int ennen = raportteja();
        expectReport();
        aja(c.vastaukset);
        // In the repair case A1 had already been written when the error came, so its old 7 and 1
        // show that the write was undone.
        EXPECT_EQ(laskurit(), (QStringList{"A1|7|1", "A2|7|1"})) << c.vaihe;
        EXPECT_EQ(raportteja(), ennen + 1) << c.vaihe;
    }
    EXPECT_EQ(luettu, 0);
}

TEST_F(SalesCounterCheck, AHeaderWithoutAFinalSumStopsTheRunBeforeTheQuestions)
{
    tuotteet({{"A1", 7, 1}});
    lasku(QStringLiteral("1"), 10, {{"A1", 2, 8.06, 10}});
    // The final sum is null, which the recount cannot spread over the rows. Error 94 is Visual
    // Basic's "Invalid use of Null".
    lasku(QStringLiteral("2"), QVariant(), {{"A1", 1, 8.06, 10}});
    expectReport();
    aja({platform::forms::vbYes, platform::forms::vbOK});
    // No question after the start: the error's advice and the problem dialog.
    ASSERT_EQ(kysytyt().size(), 3);
    EXPECT_EQ(kysytyt().first(), kAloitus);
    EXPECT_TRUE(kysytyt().at(1).startsWith(QStringLiteral("Pulma 94."))) << kysytyt().at(1).toStdString();
    EXPECT_EQ(kysytyt().at(2), QStringLiteral("frmPulma"));
    EXPECT_EQ(raportteja(), 1);
    EXPECT_EQ(laskurit(), QStringList{"A1|7|1"});
}

TEST_F(SalesCounterCheck, TheListIsPrintedWithNumbersAndBothValuePairs)
{
    tuotteet({{"A1", 7, 12.5}, {"B", 5, 100}});
    // A1 is the sole row of the invoice and takes the whole final sum of 133.92, though its own
    // gross is 99.20. B has no sales, hence 0,00 for both recounted values.
    lasku(QStringLiteral("1"), 133.92, {{"A1", 2, 80, 99.2}});
    aja({platform::forms::vbYes, platform::forms::vbYes, platform::forms::vbNo});
    ASSERT_EQ(jobs->size(), 1u);
    QStringList teksti;
    for (const printer::Page &sivu : jobs->front().pages)
        teksti << texts(sivu);
    const QString kaikki = teksti.join(u' ');
    for (const char *odotettu : {"A1", "B", "7,00", "2,00", "12,50", "133,92", "5,00", "0,00", "100,00"})
        EXPECT_TRUE(teksti.contains(QString::fromUtf8(odotettu))) << odotettu << " in " << kaikki.toStdString();
}

TEST_F(SalesCounterCheck, TheListAsPdfShowsNumbersAndBothValuePairs)
{
    if (!pdfTyokalut())
        GTEST_SKIP() << "pdftotext missing";
    const QString kansio = company + QStringLiteral("pdf");
    QDir().mkpath(kansio);
    // The printer settings are global. They are set before the run and emptied right after it, so
    // that later printing does not go to this folder.
    printer::setPdfSettings({kansio, {}});
    printer::setDefaultPrinterName(printer::PdfPrinterName);
    printer::selectDefaultPrinter();
    tuotteet({{"A1", 7, 12.5}, {"B", 5, 100}});
    lasku(QStringLiteral("1"), 133.92, {{"A1", 2, 80, 99.2}});
    aja({platform::forms::vbYes, platform::forms::vbYes, platform::forms::vbNo});
    printer::setPdfSettings({});
    const QStringList tiedostot = QDir(kansio).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(tiedostot.size(), 1);
    // simplified() turns the layout's runs of blanks and line breaks into single blanks, so a
    // whole table row can be matched as one string. This also fixes the column order: number, old
    // and recounted quantity, old and recounted sum.
    const QString teksti = pdfTeksti(kansio + u'/' + tiedostot.first()).simplified();
    EXPECT_TRUE(teksti.contains(QStringLiteral("A1 7,00 2,00 12,50 133,92"))) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("B 5,00 0,00 100,00 0,00"))) << teksti.toStdString();
}

TEST_F(SalesCounterCheck, ProgressShowsInTheMainWindowsCaptionAndASecondStartDoesNothing)
{
    QMainWindow &paa = Kehys::ladattuPaaikkuna();
    paa.setWindowTitle(QStringLiteral("Velmor Laskutus"));
    tuotteet({{"A1", 0, 0}, {"A2", 0, 0}});
    lasku(QStringLiteral("1"), 10, {{"A1", 2, 8.06, 10}});
    QStringList otsikot;
    // The signal arrives in the middle of the run, so the lambda makes a true nested start. It
    // fires for the restored caption as well, so the check must still count as running at that
    // point.
    QObject::connect(&paa, &QWidget::windowTitleChanged, [&](const QString &t) {
        otsikot << t;
        // A second start while the check runs asks nothing and changes nothing.
        Tilasto::PaivitaMyyntitilastoTuote(kortisto, laskutus, [this] { ++luettu; });
    });
    aja({platform::forms::vbYes, platform::forms::vbNo, platform::forms::vbYes});
    EXPECT_EQ(otsikot, (QStringList{"1 / 3", "2 / 3", "3 / 3", "Velmor Laskutus"}));
    EXPECT_EQ(paa.windowTitle(), QStringLiteral("Velmor Laskutus"));
    // Three dialogs and one callback belong to the outer run. A nested start that got through
    // would have added its own opening question.
    EXPECT_EQ(hook::shown().size(), 3);
    EXPECT_EQ(luettu, 1);
    EXPECT_EQ(laskurit(), (QStringList{"A1|2|10", "A2|0|0"}));
}

TEST_F(SalesCounterCheck, TheCheckDatabaseIsMadeAnewInThePrivateWorkFolder)
{
    EXPECT_EQ(Tilasto::tarkistustietokanta(), platform::shell::privateWorkFolder() + QStringLiteral("/tiltark.tmp"));
    tuotteet({{"A1", 7, 1}});
    lasku(QStringLiteral("1"), 10, {{"A1", 2, 8.06, 10}});
    aja({platform::forms::vbYes, platform::forms::vbNo, platform::forms::vbNo});
    EXPECT_EQ(lista(), QStringList{"A1|7|2|1|10"});
    auto db = Database::open(laskutus);
    // Takes away the rows but leaves the invoice header with its final sum of 10. The second list
    // must then hold A1 once, with a recount of 0, and nothing left from the first run.
    db.Execute(QStringLiteral("DELETE FROM Tuoterivit"));
    aja({platform::forms::vbYes, platform::forms::vbNo, platform::forms::vbNo});
    EXPECT_EQ(lista(), QStringList{"A1|7|0|1|0"});
}

}  // namespace
