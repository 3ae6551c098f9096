// The batch print of stored invoices: the range and its receipts, the filters of the dialog, one
// job or one job per invoice, the printer question, an error in the middle, and the stored data
// left as it was.
#include "pdf_reading.h"
#include "stored_runs_fixture.h"

#include "foundation/frmPulma.h"
#include "documents/saving/save_document.h"
#include "platform/core/VbError.h"
#include "platform/printer/PdfBackend.h"
#include "report_engine/frmTulostin.h"

#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>

using platform::forms::vbNo;
using platform::forms::vbYes;

namespace {

// Drives the batch print through the window's menu and checks what reached the printer and what
// stayed behind. Each test stores documents with the fixture's helpers, queues handlers for the
// dialogs the run will open, triggers the menu command, and then reads the recorded jobs or the
// PDF files. Handlers are queued before the trigger, because the dialogs open while it runs. The
// run leaves its state in global flags of LsGlobaalit, LsTulosta and VareZevYht2, so tests also
// check that these are back to rest. PDF settings are global too, and the tests that change them
// reset them at the end.
class BatchPrint : public StoredRunsFixture {
protected:
    void SetUp() override
    {
        StoredRunsFixture::SetUp();
        // With the invoice number as the whole layout, the printed texts can be compared directly
        // with a list of numbers.
        sovitus({"@LASKUNNUMERO"});
        // The overdue filter depends on the current day, so it is fixed: 29.2.2024 has passed,
        // 2.3.2024 has not.
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    }

    // The run through the menu with the dialog set by `aseta` (OK pressed unless it cancels).
    void aja(const QString &eka, const QString &vika, std::function<void(frmEraAjo &)> aseta = {}, bool ok = true)
    {
        // Reuses a window that is already open, so several runs in one test go through the same
        // one.
        frmLasku &w = window ? *window : open();
        hook::queueModal<frmEraAjo>([=](frmEraAjo &d) {
            d.txtEkaLsno->setText(eka);
            d.txtVikaLsno->setText(vika);
            // Set before `aseta` is called, so a test can still turn the single job on.
            d.chkEraAjoYhtenaJobina->setChecked(false);
            if (aseta)
                aseta(d);
            (ok ? d.cmdOK : d.cmdPeruuta)->click();
        });
        w.mnuTiedostoTulostaEraAjona->trigger();
    }
    static void ehto(frmEraAjo &d, const char *kentta, const char *operaattori, const char *arvo)
    {
        d.optEhdolla->setChecked(true);
        // A name not in the list gives a null item through value(0), which leaves nothing
        // selected; the ASSERT below catches that. It only leaves this helper, so the dialog is
        // still answered.
        d.lstKentta->setCurrentItem(d.lstKentta->findItems(QString::fromUtf8(kentta), Qt::MatchExactly).value(0));
        d.lstOperaattori->setCurrentItem(
            d.lstOperaattori->findItems(QString::fromUtf8(operaattori), Qt::MatchExactly).value(0));
        d.txtEhto->setText(QString::fromUtf8(arvo));
        ASSERT_TRUE(d.lstKentta->currentItem() && d.lstOperaattori->currentItem());
        EXPECT_EQ(d.lstKentta->currentItem()->text(), QString::fromUtf8(kentta));
        EXPECT_EQ(d.lstOperaattori->currentItem()->text(), QString::fromUtf8(operaattori));
    }
    void ostanut(const char *numero, double mk)
    {
        // Writes straight into the customer table. The customer must be stored first, since an
        // UPDATE without a matching row changes nothing.
        auto db = platform::dao::Database::open(company + QStringLiteral("asiakas.wak"));
        db.Execute(QStringLiteral("UPDATE Asiakkaat SET [Ostanut mk] = ? WHERE Numero = ?"),
                   {mk, QString::fromUtf8(numero)});
    }
    // The PDF printer writes its files into `kansio` without asking.
    static void pdfKansioon(const QString &kansio)
    {
        printer::PdfSettings asetukset;
        asetukset.folder = kansio;
        printer::setPdfSettings(asetukset);
    }
    // Empties the folder between the two modes, so that PDFs of the first are not counted in the
    // second.
    static void tyhjenna(const QString &kansio)
    {
        QDir(kansio).removeRecursively();
        QDir().mkpath(kansio);
    }
    void kolmeLaskua()
    {
        for (const char *n : {"11", "12", "13"})
            tallennettu(QString::fromLatin1(n), QString(), {{"Tuote", 10}});
    }
    // Headers, rows, ledger rows and number files, for comparing before and after a run.
    QStringList tallennetut() const
    {
        // Each record becomes one string, the table's name and then its values separated by bars,
        // so an added, removed or altered row makes the lists differ.
        QStringList t;
        auto db = platform::dao::Database::open(database);
        for (const char *taulu : {"Laskuotsikot", "Tuoterivit", "Reskontra"}) {
            auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + QString::fromUtf8(taulu),
                                       platform::dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                QString rivi = QString::fromUtf8(taulu);
                for (int i = 0; i < rs.Fields.Count(); ++i)
                    rivi += u'|' + rs.Fields[i].Value().toString();
                t << rivi;
            }
        }
        for (const bool kuitti : {false, true}) {
            const QString f = LsLaskunSyotto::numerotiedosto(kuitti);
            // A missing file gets a mark of its own, so creating or deleting one shows as a change
            // and is not confused with an empty file.
            t << f + u':' + (QFile::exists(f) ? QString::fromUtf8(readBytes(f)) : QStringLiteral("<ei>"));
        }
        return t;
    }
};

// Which stored documents the dialog's range and filters print. Customers: 1 "e-lasku" with an
// e-invoice address, 999,50 bought; 2 "suoramaksu", 1200 bought; 3 none; 9 missing.
TEST_F(BatchPrint, TheRangeAndTheFiltersChooseTheInvoices)
{
    asiakas("1", "e-lasku", "003712345678+OKOYFIHH");
    asiakas("2", "suoramaksu");
    asiakas("3", "");
    // 999,5 and 1200 lie on either side of 1000 as numbers, but as text "999,5" would sort after
    // "1000" and customer 1 would wrongly match.
    ostanut("1", 999.5);
    ostanut("2", 1200);
    tallennettu("100", "3", {{"Tuote", 10}});
    tallennettu("105", "3", {{"Tuote", 10}});
    // Lies within 100 to 120 by its digits, but the K makes it a receipt, which a range without K
    // leaves out.
    tallennettu("105K", "3", {{"Kuitti", 10}});
    // For the range 5K to 9K: 4K and 10K fall outside by number, though "10K" sorts before "5K" as
    // text. 9k shows that the letter's case does not matter, and 7 is no receipt.
    tallennettu("4K", "3", {{"Kuitti", 10}});
    tallennettu("5K", "3", {{"Kuitti", 10}});
    tallennettu("9k", "3", {{"Kuitti", 10}});
    tallennettu("10K", "3", {{"Kuitti", 10}});
    tallennettu("7", "3", {{"Tuote", 10}});
    tallennettu("201", "1", {{"Tuote", 10}});
    tallennettu("202", "2", {{"Tuote", 10}});
    tallennettu("203", "3", {{"Tuote", 10}});
    // Customer 9 is not stored, so this invoice shows how each filter treats a customer it cannot
    // find.
    tallennettu("204", "9", {{"Tuote", 10}});
    // Against 1.3.2024 the overdue case expects only 303 and 304. 301 has an earlier date but
    // differs from them by its "2", and 302 falls due a day later. As text, "29.2.2024" and
    // "10.2.2024" would both sort after "1.3.2024", so the dates must be compared as days.
    tallennettu("301", "3", {{"Tuote", 10}}, 0, QString(), "2", "1.2.2024");
    tallennettu("302", "3", {{"Tuote", 10}}, 0, QString(), "1", "2.3.2024");
    tallennettu("303", "3", {{"Tuote", 10}}, 0, QString(), "1", "29.2.2024");
    tallennettu("304", "3", {{"Tuote", 10}}, 0, QString(), "1", "10.2.2024");
    // The dialog restores the last run's settings: every case starts from the same ones.
    const auto kaikki = [](frmEraAjo &d) {
        d.chkEraantyneille->setChecked(false);
        d.optTyyliSv->setChecked(true);
        d.optKaikki->setChecked(true);
        d.optKaikille->setChecked(true);
    };
    // One row a case: its name for the trace, the first and last number, the dialog's settings and
    // the numbers expected on paper, in order.
    const struct {
        const char *nimi, *eka, *vika;
        std::function<void(frmEraAjo &)> aseta;
        QStringList painetut;
    } tapaukset[] = {
        {"laskut välillä, kuitti pois", "100", "120", kaikki, {"100", "105"}},
        {"kuitit K-rajoilla", "5K", "9K", kaikki, {"5K", "9k"}},
        {"erääntyneet, päivät päivinä", "300", "310", [&](frmEraAjo &d) {
             kaikki(d);
             d.chkEraantyneille->setChecked(true);
         }, {"303", "304"}},
        {"ostanut > 1000 lukuina", "201", "204", [&](frmEraAjo &d) {
             kaikki(d);
             ehto(d, "Ostanut mk", ">", "1000");
         }, {"202"}},
        {"nimi sisältää", "201", "204", [&](frmEraAjo &d) {
             kaikki(d);
             ehto(d, "Nimi", "sisältää", "as 1");
         }, {"201"}},
        {"nimi ei sisällä, puuttuva asiakas ei täytä", "201", "204", [&](frmEraAjo &d) {
             // 204 is not printed: a missing customer has no name to test, so even a negative
             // condition does not hold for it.
             kaikki(d);
             ehto(d, "Nimi", "ei sisällä", "as 1");
         }, {"202", "203"}},
        {"sisältää on kirjainkoon tarkka", "201", "204", [&](frmEraAjo &d) {
             kaikki(d);
             ehto(d, "Nimi", "sisältää", "AS 1");
         }, {}},
        {"kenttä jota ei ole", "201", "204", [&](frmEraAjo &d) {
             // A valid condition that would match 201 comes first, as the helper checks its own
             // selection; switching to an unknown field then has to leave nothing to print.
             kaikki(d);
             ehto(d, "Nimi", "=", "Asiakas 1");
             d.lstKentta->addItem("EiOlemassa");
             d.lstKentta->setCurrentRow(d.lstKentta->count() - 1);
         }, {}},
        {"vain Finvoice", "201", "204", [&](frmEraAjo &d) {
             kaikki(d);
             d.optVerkkolaskut->setChecked(true);
         }, {"201"}},
        {"ei Finvoicea", "201", "204", [&](frmEraAjo &d) {
             // The missing customer of 204 counts as one without an e-invoice address.
             kaikki(d);
             d.opteiverkkolaskut->setChecked(true);
         }, {"202", "203", "204"}},
        {"uusi tyyli, suoramaksu ei", "201", "204", [&](frmEraAjo &d) {
             // In this style the choice per customer kind applies: direct debit is off, so 202
             // drops out while the e-invoice customer and the others print.
             kaikki(d);
             d.optTyyliElasku->setChecked(true);
             d.optSmEi->setChecked(true);
             d.chkElaskulaisille->setChecked(true);
             d.chkMuille->setChecked(true);
         }, {"201", "203", "204"}},
        {"vanha tyyli tulostaa suoramaksun", "201", "204", [&](frmEraAjo &d) {
             // The same direct debit choice as in the case above, but under the style set by
             // `kaikki` it has no effect and 202 prints.
             kaikki(d);
             d.optSmEi->setChecked(true);
         }, {"201", "202", "203", "204"}},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        jobs->clear();
        hook::Scope vastaukset;
        aja(t.eka, t.vika, t.aseta);
        EXPECT_EQ(kaikkiTekstit(), t.painetut);
        // Each invoice is a job of its own here, because aja() leaves the single job off; a case
        // that matches nothing must make no job at all.
        EXPECT_EQ(int(jobs->size()), int(t.painetut.size()));
        // The flags must be down after every case, also after those that print nothing, or a later
        // print would act as part of a batch.
        EXPECT_FALSE(LsGlobaalit::gEraAjo);
        EXPECT_FALSE(LsTulosta::gVaihtoSallittu);
        EXPECT_FALSE(LsTulosta::gTulostinValittu);
        EXPECT_FALSE(LsTulosta::gYhtenaTyona);
    }
}

TEST_F(BatchPrint, CancelPrintsNothingAndTheStoredDataStays)
{
    tallennettu("1", QString(), {{"Tuote", 10}});
    tallennettu("2", QString(), {{"Tuote", 20}});
    // Gives the number file known contents before the snapshot, so a run that touched the
    // numbering would show in the comparison.
    writeBytes(LsLaskunSyotto::numerotiedosto(false), "3\r\n");
    // Taken once before both runs, so the comparison at the end covers the cancelled run as well
    // as the printed one.
    const QStringList ennen = tallennetut();
    {
        hook::Scope vastaukset;
        aja("1", "2", {}, false);
    }
    EXPECT_TRUE(jobs->empty());
    {
        hook::Scope vastaukset;
        aja("1", "2");
    }
    EXPECT_EQ(kaikkiTekstit(), QStringList({"1", "2"}));
    EXPECT_EQ(tallennetut(), ennen);
    EXPECT_TRUE(LsGlobaalit::gDokumenttiLevylla);
    // The last invoice of the range is the one left in the header data.
    EXPECT_EQ(LsGlobaalit::UserDataOts1(0, 1).toString(), QStringLiteral("2"));
}

// To the PDF printer: one job makes one file with every invoice in order, separate jobs one file
// an invoice; the printer is asked for once in both.
TEST_F(BatchPrint, OneJobIsOnePdfAndSeparateJobsOneEach)
{
    QTemporaryDir kansio;
    pdfKansioon(kansio.path());
    // Turns the printer question on; the count of `kysytty` rests on it.
    platform::text::writeLines(VareZevYht2::fe_KysytuloPolku(), {QStringLiteral("chkKysyTulostin = 1")});
    kolmeLaskua();
    for (const bool yhtena : {true, false}) {
        SCOPED_TRACE(yhtena ? "yhtenä" : "erikseen");
        tyhjenna(kansio.path());
        int kysytty = 0;
        hook::Scope vastaukset;
        hook::queueModal<frmEraAjo>([=](frmEraAjo &d) {
            d.txtEkaLsno->setText("11");
            d.txtVikaLsno->setText("13");
            d.optKaikille->setChecked(true);
            d.optKaikki->setChecked(true);
            d.chkEraAjoYhtenaJobina->setChecked(yhtena);
            d.cmdOK->click();
        });
        hook::queueModal<frmTulostin>([&](frmTulostin &d) {
            ++kysytty;
            // The PDF printer is chosen only in this dialog, so the files also show that the
            // answer was used for all three invoices.
            d.lst->setCurrentText(printer::PdfPrinterName);
            d.cmdOK->click();
        });
        open().mnuTiedostoTulostaEraAjona->trigger();
        EXPECT_EQ(kysytty, 1);
        const QStringList pdft = QDir(kansio.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
        ASSERT_EQ(pdft.size(), yhtena ? 1 : 3);
        // The order is read only where the PDF tools are installed; the file count is checked
        // regardless.
        if (yhtena && pdfTyokalut()) {
            const QString teksti = pdfTeksti(QDir(kansio.path()).filePath(pdft[0]));
            // A number not found gives -1, which breaks the chain of comparisons below, so it
            // checks presence as well as order.
            const qsizetype a = teksti.indexOf("11"), b = teksti.indexOf("12"), c = teksti.indexOf("13");
            EXPECT_TRUE(a >= 0 && a < b && b < c) << teksti.toStdString();
        }
    }
    printer::setPdfSettings({});
}

// An error in the third of five invoices ends the run with one report; the next ordinary print
// is no batch print: it asks for the printer and for the acceptance.
TEST_F(BatchPrint, AnErrorEndsTheRunWithOneReportAndTheNextPrintIsOrdinary)
{
    for (const char *n : {"1", "2", "3", "4", "5"})
        tallennettu(QString::fromLatin1(n), QString(), {{"Tuote", 10}});
    frmLasku &w = open();
    QStringList painetut;
    // Stands in for the print run of each invoice and records its number. The throw comes before
    // the recording, so 3 is missing from the list, and 4 and 5 would appear if the run went on.
    frmLasku::tulostusajoKokeessa = [&](std::optional<bool>, std::optional<bool>, const std::optional<QString> &) {
        if (LsGlobaalit::UserDataOts1(0, 1).toString() == QLatin1String("3"))
            throw platform::VbError(5, QStringLiteral("Koevirhe"));
        painetut << LsGlobaalit::UserDataOts1(0, 1).toString();
    };
    int raportteja = 0;
    {
        hook::Scope vastaukset;
        hook::queueModal<frmEraAjo>([](frmEraAjo &d) {
            d.txtEkaLsno->setText("1");
            d.txtVikaLsno->setText("5");
            d.chkEraAjoYhtenaJobina->setChecked(true);
            d.cmdOK->click();
        });
        // Counts the error reports; a run that went on reporting for the rest of the range would
        // not end at one.
        hook::queueModal<frmPulma>([&](frmPulma &d) {
            ++raportteja;
            d.cmdOK->click();
        });
        w.mnuTiedostoTulostaEraAjona->trigger();
    }
    // The hook is static and holds references to this test's locals, so it must be cleared before
    // the ordinary print below and before the test ends.
    frmLasku::tulostusajoKokeessa = {};
    EXPECT_EQ(raportteja, 1);
    EXPECT_EQ(painetut, QStringList({"1", "2"}));
    // The error leaves the run by an exception, and the flags have to be cleared on that path too.
    EXPECT_FALSE(LsGlobaalit::gEraAjo);
    EXPECT_FALSE(LsTulosta::gYhtenaTyona);
    EXPECT_FALSE(LsTulosta::gTulostinValittu);
    EXPECT_FALSE(VareZevYht2::gEraAjoJatkuu);
    EXPECT_FALSE(LsTulosta::gVaihtoSallittu);

    platform::text::writeLines(VareZevYht2::fe_KysytuloPolku(), {QStringLiteral("chkKysyTulostin = 1")});
    frmLasku &uusi = asiakirja({{"Tuote", 1, 10, 24}});
    hook::Scope vastaukset;
    int kysytty = 0;
    hook::queueModal<frmTulostin>([&](frmTulostin &d) {
        ++kysytty;
        d.cmdOK->click();
    });
    hook::queueMsgBoxAnswer(vbNo);
    uusi.TulostaLasku();
    // Being asked again shows that the printer chosen for the batch is not carried over.
    EXPECT_EQ(kysytty, 1);
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Hyväksytäänkö lasku?"));
}

// A layout that pauses at @VAIHTO: each invoice goes on from where the one before paused, and the
// run finishes the last pause; every invoice reaches the paper in both modes.
TEST_F(BatchPrint, ALayoutThatPausesAtVaihtoPrintsWholeInBothModes)
{
    sovitus({"ALKU @LASKUNNUMERO", "@VAIHTO", "JATKO @LASKUNNUMERO"});
    QTemporaryDir kansio;
    pdfKansioon(kansio.path());
    // No printer dialog is answered in this test, so the PDF printer is made the default and
    // selected beforehand.
    printer::setDefaultPrinterName(printer::PdfPrinterName);
    printer::selectDefaultPrinter();
    kolmeLaskua();
    for (const bool yhtena : {true, false}) {
        SCOPED_TRACE(yhtena ? "yhtenä" : "erikseen");
        tyhjenna(kansio.path());
        aja("11", "13", [=](frmEraAjo &d) { d.chkEraAjoYhtenaJobina->setChecked(yhtena); });
        // Nothing may be left waiting at a pause once the run is over, or a later print would
        // continue it.
        EXPECT_TRUE(LsTulosta::gKeskenerainenAjo.isEmpty());
        EXPECT_FALSE(LsTulosta::gVaihtoSallittu);
        const QStringList pdft = QDir(kansio.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
        ASSERT_FALSE(pdft.isEmpty());
        if (pdfTyokalut()) {
            QString teksti;
            for (const QString &pdf : pdft)
                teksti += pdfTeksti(QDir(kansio.path()).filePath(pdf));
            // The second invoice goes on after the pause; the last pause is closed where it stands.
            QStringList rivit;
            // Blank lines and indents depend on the text extraction, so only the trimmed lines are
            // compared.
            for (const QString &rivi : teksti.split(u'\n'))
                if (!rivi.trimmed().isEmpty())
                    rivit << rivi.trimmed();
            // 11 prints its start and pauses; 12 goes on from there and prints only the part after
            // the pause, which completes the layout; 13 starts from the top and pauses, and the
            // run closes it. Both modes must give the same three lines.
            EXPECT_EQ(rivit, QStringList({"ALKU 11", "JATKO 12", "ALKU 13"})) << teksti.toStdString();
        }
    }
    printer::setPdfSettings({});
}

}  // namespace
