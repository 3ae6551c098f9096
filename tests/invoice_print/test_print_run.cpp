// The print run of the entry window: copies, copy text and paper bins, the acceptance question and
// the save, batches, document switching at @VAIHTO and the print in the other currency.
#include "print_run_fixture.h"

#include "documents/saving/document_numbers.h"
#include "orders/order_tables.h"
#include "platform/dao/Database.h"
#include "platform/forms/vbconstants.h"

using namespace LsGlobaalit;
using namespace platform::forms;

namespace {

// Layout shared by most of the acceptance tests. Six @TUOTERIVI lines leave room for the one or
// two product rows entered with it, so each copy fits on one page. The header variable is what
// puts the number "1001" on the paper, and the tests search for that text.
const QStringList kSovitus{
    "@LASKUNNUMERO                                                   #SIVUNUMERO",
    "@RIVIOTSIKOT",
    "@TUOTERIVI",
    "@TUOTERIVI",
    "@TUOTERIVI",
    "@TUOTERIVI",
    "@TUOTERIVI",
    "@TUOTERIVI",
    "Yhteensä                                                          #LOPPUSUMMA",
};

// Adds nothing to the fixture; it only gives these tests a suite name of their own. The tests
// further down that use PrintRunFixture directly get the same setup under another suite name.
class PrintRun : public PrintRunFixture {};

// The run prints first and asks afterwards, so both copies can be examined although the answer is
// No. The same test then shows that a No leaves the database and the screen untouched.
TEST_F(PrintRun, TwoCopiesTheSecondWithTheCopyTextFromTheCopyBin)
{
    // Only the leading number of a bin setting counts: "2 (alempi)" must give bin 2 for the second
    // copy, while the first copy takes its bin from LASKULOKEROSTA.
    asetukset({{"TULOSTEITAKPL", "2"}, {"LASKULOKEROSTA", "1"}, {"KOPIOTLOKEROSTA", "2 (alempi)"}});
    platform::text::writeLines(company + "kopiotxt.oma", {"txtKopioteksti = KOPIO"});
    sovitus(kSovitus);
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}, {"Tee", 1, 5, 14}});
    // Replies are queued before the call, because the question comes up inside TulostaLasku2 and
    // is answered from the queue.
    hook::queueMsgBoxAnswer(vbNo);
    w.TulostaLasku2();

    EXPECT_EQ(hook::lastShown().text, "Hyväksytäänkö lasku?");
    ASSERT_EQ(jobs->size(), 2u);
    for (int k = 0; k < 2; ++k) {
        // ASSERT rather than EXPECT, since the next line indexes the page list.
        ASSERT_EQ(jobs->at(k).pages.size(), 1u);
        const printer::Page &sivu = jobs->at(k).pages[0];
        EXPECT_EQ(sivu.paperBin, k == 0 ? 1 : 2);
        EXPECT_TRUE(tekstit(sivu).contains("1001"));
        EXPECT_TRUE(tekstit(sivu).contains("Kahvi"));
        EXPECT_TRUE(tekstit(sivu).contains("Tee"));
        const printer::DrawOp *kopio = teksti(sivu, "KOPIO");
        EXPECT_EQ(kopio != nullptr, k == 1);
        if (kopio) {
            printer::Printer &p = printer::current();
            // The copy text is right-aligned with a margin of 0.7 scale units: its left edge plus
            // its width plus 0.7 equals the printable width. The width is measured with the font
            // the printer holds after the run.
            EXPECT_NEAR(kopio->scaledAt.x(), p.scaleWidth() - p.textWidth("KOPIO") - 0.7, 1e-6);
            EXPECT_NEAR(kopio->scaledAt.y(), 0, 1e-9);
            EXPECT_NEAR(teksti(sivu, "1001")->scaledAt.y(), 0, 1e-9);  // the layout's first line on the same line
        }
    }
    // The phase text still tells how the bin selection ended. The test of a printer without bins
    // expects the opposite text here.
    EXPECT_EQ(LsTulosta::gTulostusvaihe, "paperbin sallittu");
    // No: nothing is saved and the document stays on screen.
    EXPECT_EQ(laskuja(), 0);
    EXPECT_EQ(ruudunRiveja(), 2);
    EXPECT_EQ(UserDataOts1(0, 1).toString(), "1001");
}

TEST_F(PrintRun, APrinterWithoutBinsPrintsEveryCopyWithoutAMessage)
{
    // Makes the test printer refuse bin selection. The run must then fall back to the automatic
    // bin for every copy, even though the settings ask for bin 2, and go on printing.
    lokerotKielletty = true;
    asetukset({{"TULOSTEITAKPL", "3"}, {"KOPIOTLOKEROSTA", "2"}});
    sovitus(kSovitus);
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
    // Forgets what was shown while the document was built, so that the count at the end covers the
    // run alone.
    hook::clearShown();
    hook::queueMsgBoxAnswer(vbNo);
    w.TulostaLasku2();
    ASSERT_EQ(jobs->size(), 3u);
    for (const auto &job : *jobs)
        EXPECT_EQ(job.pages.at(0).paperBin, printer::bin::Auto);
    EXPECT_EQ(LsTulosta::gTulostusvaihe, "paperbin kielletty");
    ASSERT_EQ(hook::shown().size(), 1);  // only the question
}

TEST_F(PrintRun, TheQuestionByKindAndTheCopiesOfAReceipt)
{
    // Each case pairs a document kind with its question, settings and expected number of copies.
    // The two receipt cases show the precedence: with TULOSTEITAKPL alone a receipt prints 2
    // copies, but KUITTEJAKPL = 3 beside it wins and gives 3.
    const struct {
        const char *laji, *kysymys;
        QList<LsPerustiedot::Perusrivi> asetukset;
        size_t kopioita;
    } tapaukset[] = {
        {"kuitti", "Hyväksytäänkö kuitti?", {{"TULOSTEITAKPL", "2"}}, 2},
        {"kuitti", "Hyväksytäänkö kuitti?", {{"TULOSTEITAKPL", "2"}, {"KUITTEJAKPL", "3"}}, 3},
        {"tilaus", "Tallennetaanko tilaus?", {{"TILAUKSIAKPL", "1"}}, 1},
        {"lähete", "Tallennetaanko lähete?", {{"LÄHETTEITÄKPL", "2"}}, 2},
    };
    sovitus(kSovitus);
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.laji);
        jobs->clear();
        // Drops the previous case's window before the settings and the kind change, so that
        // nothing of the earlier document carries over into this one.
        window.reset();
        asetukset(t.asetukset);
        gNykyinenVaihe = QString::fromUtf8(t.laji);
        frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
        // Set a second time because the kind must hold when the run starts, whatever building the
        // document left in the variable.
        gNykyinenVaihe = QString::fromUtf8(t.laji);
        hook::queueMsgBoxAnswer(vbNo);
        w.TulostaLasku2();
        EXPECT_EQ(hook::lastShown().text, QString::fromUtf8(t.kysymys));
        EXPECT_EQ(jobs->size(), t.kopioita);
    }
    // A delivery note accepted goes to its save: left unsaved ("Ei tallennettu."), it stays on screen.
    hook::queueMsgBoxAnswer(vbYes);
    // The replies are used in the order of the steps: Yes to the acceptance, cancel in the input
    // box the save opens, then OK to the message that nothing was saved.
    hook::queueInputBoxCancel();
    hook::queueMsgBoxAnswer(vbOK);
    // Goes through window because the loop's reference is out of scope. The window still holds the
    // last case, the delivery note.
    window->TulostaLasku2();
    EXPECT_EQ(hook::lastShown().text, "Ei tallennettu.");
    EXPECT_EQ(ruudunRiveja(), 1);
    // Peruuta at the overwrite question: nothing stored, the flag taken back, the note stays.
    const QString numero = UserDataOts1(0, 1).toString();
    {
        // A header stored under the number on the screen is what provokes the overwrite question.
        // The enclosing block closes this connection before the run opens the database itself.
        auto db = platform::dao::Database::open(database);
        Lahete::luoLahetetaulut(db);
        db.Execute("INSERT INTO Laheteotsikot (Laskuntunniste) VALUES (?)", {numero});
    }
    hook::queueMsgBoxAnswer(vbYes);
    // Accepts the input box's default this time, so the save gets as far as finding the existing
    // header.
    hook::queueInputBoxDefault();
    hook::queueMsgBoxAnswer(vbCancel);
    window->TulostaLasku2();
    EXPECT_EQ(hook::lastShown().title, "Lähete on jo levyllä");
    EXPECT_FALSE(gTallennusPeruttu);
    EXPECT_EQ(ruudunRiveja(), 1);
    EXPECT_EQ(UserDataOts1(0, 1).toString(), numero);
    auto db = platform::dao::Database::open(database);
    // Only a header was inserted by hand, so a single row in Laheterivit would mean the cancelled
    // save had written something.
    EXPECT_EQ(db.OpenRecordset("SELECT Count(*) FROM Laheterivit", platform::dao::dbOpenSnapshot).Fields[0].Value().toInt(), 0);
}

TEST_F(PrintRun, YesSavesTheInvoiceAndClearsTheScreenAFailedSaveKeepsIt)
{
    sovitus(kSovitus);
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
    // The save fails at its header: reported, nothing stored, the document stays.
    window->tallennuksenKoe = [](const QString &k) {
        if (k == QLatin1String("otsikko"))
            throw platform::VbError(3022, QStringLiteral("levy täynnä"));
    };
    hook::queueMsgBoxAnswer(vbYes);
    // The error is reported in a modal form, which would wait for a user; the queued handler
    // presses its OK.
    hook::queueModal<frmPulma>([](frmPulma &d) { d.cmdOK->click(); });
    w.TulostaLasku2();
    EXPECT_EQ(laskuja(), 0);
    EXPECT_EQ(ruudunRiveja(), 1);
    EXPECT_EQ(UserDataOts1(0, 1).toString(), "1001");

    // An empty function removes the fault, so the second run goes through the same save
    // undisturbed.
    window->tallennuksenKoe = {};
    hook::queueMsgBoxAnswer(vbYes);
    w.TulostaLasku2();
    EXPECT_EQ(laskuja(), 1);
    EXPECT_EQ(ruudunRiveja(), 0);
    // One job from each run: the paper of the failed attempt was already printed when its save
    // began.
    EXPECT_EQ(jobs->size(), 2u);
}

TEST_F(PrintRun, NoRowsPrintsAndAsksNothing)
{
    sovitus(kSovitus);
    frmLasku &w = asiakirja({});
    hook::clearShown();
    w.TulostaLasku2();
    EXPECT_TRUE(jobs->empty());
    EXPECT_TRUE(hook::shown().isEmpty());
}

// In a batch the caller owns the end of the job. Each call adds its document to the open job, and
// the job is recorded only when endDoc closes it.
TEST_F(PrintRun, ABatchAsksNothingAndOneJobTakesEveryDocument)
{
    sovitus(kSovitus);
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
    gEraAjo = true;
    VareZevYht2::gEraAjoYhtenaTyona = true;
    hook::clearShown();
    for (const char *numero : {"1001", "1002"}) {
        // Only the number changes between the calls; the rows stay the same, so the number is what
        // tells the pages apart.
        UserDataOts1(0, 1) = QString::fromLatin1(numero);
        w.TulostaLasku2(true);
    }
    EXPECT_TRUE(hook::shown().isEmpty()) << hook::shown().value(0).text.toStdString();
    // Still empty after two documents, because the job is open and the recorder receives it only
    // at its end.
    EXPECT_TRUE(jobs->empty());
    ASSERT_TRUE(printer::current().jobOpen()) << LsTulosta::gTulostusvaihe.toStdString();
    printer::current().endDoc();
    ASSERT_EQ(jobs->size(), 1u);
    ASSERT_GE(jobs->at(0).pages.size(), 2u);
    EXPECT_TRUE(tekstit(jobs->at(0).pages[0]).contains("1001"));
    EXPECT_TRUE(tekstit(jobs->at(0).pages[1]).contains("1002"));
    EXPECT_EQ(laskuja(), 0);
}

// @VAIHTO splits the sheet into two halves, each filled by its own call. Three documents therefore
// give A-1 and B-2 on the first sheet and C-3 alone on the second, which stays open until a
// closing call.
TEST_F(PrintRun, VaihtoPrintsTwoDocumentsASheetAndTheClosingCallFinishesAnOddOne)
{
    sovitus({"@LASKUNNUMERO", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@VAIHTO",
             "@LASKUNNUMERO", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI"});
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
    gEraAjo = true;
    LsTulosta::gVaihtoSallittu = true;
    hook::clearShown();
    for (const char *numero : {"A-1", "B-2", "C-3"}) {
        UserDataOts1(0, 1) = QString::fromLatin1(numero);
        w.TulostaLasku2(true);
    }
    // After an odd number of documents the state text is not empty: the second sheet is waiting
    // for its other half.
    EXPECT_EQ(LsTulosta::gKeskenerainenAjo, "1234");
    // This value turns the next call into the closing one. It ends the waiting sheet and clears
    // the state instead of printing another document.
    LsTulosta::gKeskenerainenAjo = "1235";
    w.TulostaLasku2(true);
    EXPECT_TRUE(LsTulosta::gKeskenerainenAjo.isEmpty());
    EXPECT_TRUE(hook::shown().isEmpty());
    ASSERT_EQ(jobs->size(), 2u);
    ASSERT_EQ(jobs->at(0).pages.size(), 1u);
    const QStringList eka = tekstit(jobs->at(0).pages[0]);
    EXPECT_TRUE(eka.contains("A-1"));
    EXPECT_TRUE(eka.contains("B-2"));
    // A smaller y is higher on the sheet, so the first document is in the upper half.
    EXPECT_LT(teksti(jobs->at(0).pages[0], "A-1")->scaledAt.y(), teksti(jobs->at(0).pages[0], "B-2")->scaledAt.y());
    ASSERT_EQ(jobs->at(1).pages.size(), 1u);
    EXPECT_TRUE(tekstit(jobs->at(1).pages[0]).contains("C-3"));
    // The screen still holds C-3 during the closing call. A single "Kahvi" shows that the call did
    // not print it again into the empty half.
    EXPECT_EQ(tekstit(jobs->at(1).pages[0]).count("Kahvi"), 1);
}

TEST_F(PrintRun, TheOtherCurrencyPrintsConvertedAndPutsEverythingBackBeforeTheQuestion)
{
    sovitus({"@LASKUNNUMERO", "@RIVIOTSIKOT", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI",
             "@TUOTERIVI"});
    frmLasku &w = asiakirja({{"Kahvi", 1, 100, 24}});
    // The total, the settings file's bytes and the window title are taken before the run, to be
    // compared with what is left after it.
    const QString loppusumma = UserDataSummat(5, 1).toString();
    const QByteArray perus = platform::text::readBytes(company + "perus.oma");
    const QString otsikko = w.windowTitle();

    // At the save (after Yes) the rows, the currency and the rounding are the company's again.
    QString rahayksikkoTallennettaessa, pyoristysTallennettaessa, summaTallennettaessa;
    // The hook looks at the globals while the save is under way, at its "lukitus" step. Checking
    // after the run alone would miss a save made with converted values that were put back later.
    window->tallennuksenKoe = [&](const QString &k) {
        if (k != QLatin1String("lukitus"))
            return;
        rahayksikkoTallennettaessa = QmvAloitus::gRahayksikko;
        pyoristysTallennettaessa = LsPerustiedot::Perustieto("PENNINPYÖRISTYS");
        summaTallennettaessa = UserDataSummat(5, 1).toString();
    };
    hook::queueMsgBoxAnswer(vbYes);
    w.TulostaLaskuVastarahassa();

    ASSERT_EQ(jobs->size(), 1u);
    const QStringList t = tekstit(jobs->at(0).pages[0]);
    // 100 × 5.94573 = 594.573, printed with two decimals.
    EXPECT_TRUE(t.contains("594,57")) << t.join('|').toStdString();  // 100 € in markkas, unrounded price
    EXPECT_EQ(rahayksikkoTallennettaessa, "EURO");
    EXPECT_EQ(pyoristysTallennettaessa, "e");
    EXPECT_EQ(summaTallennettaessa, loppusumma);
    EXPECT_EQ(platform::text::readBytes(company + "perus.oma"), perus);  // never written
    EXPECT_EQ(w.windowTitle(), otsikko);
    EXPECT_FALSE(gVastarahaTulostus);
    // The saved invoice keeps its currency mark.
    auto db = platform::dao::Database::open(database);
    auto rs = db.OpenRecordset("SELECT * FROM Laskuotsikot", platform::dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_TRUE(rs.Fields["Maksuehto"].Value().toString().endsWith("#"));
    auto rivit = db.OpenRecordset("SELECT [a-hinta] FROM Tuoterivit", platform::dao::dbOpenSnapshot);
    ASSERT_FALSE(rivit.Eof());
    // The comparison allows only the last bits of a double to differ. Converting back from the
    // printed amount would fail it: 594.57 / 5.94573 is about 99.9995.
    EXPECT_DOUBLE_EQ(rivit.Fields[0].Value().toDouble(), 100);
}

TEST_F(PrintRun, TheOtherCurrencyPutsTheRowsBackWhenTheRunFails)
{
    sovitus(kSovitus);
    frmLasku &w = asiakirja({{"Kahvi", 1, 100, 24}});
    const QString loppusumma = UserDataSummat(5, 1).toString();
    // The printer fails as the job ends.
    printer::addPrinter(QStringLiteral("Rikki"), [] {
        auto b = std::make_unique<printer::RecordingBackend>(QStringLiteral("Rikki"));
        // The backend fails on purpose, so the run is interrupted while the converted prices are
        // in use.
        b->setFailing(true);
        return b;
    });
    printer::setDefaultPrinterName(QStringLiteral("Rikki"));
    hook::queueModal<frmPulma>([](frmPulma &d) { d.cmdOK->click(); });
    w.TulostaLaskuVastarahassa();
    EXPECT_EQ(UserDataSummat(5, 1).toString(), loppusumma);
    EXPECT_EQ(QmvAloitus::gRahayksikko, "EURO");
    EXPECT_FALSE(gVastarahaTulostus);
    // Read from the window's own row buffer, since the conversion changes the rows there and not
    // just the totals on the screen.
    auto &rs = datTuoterivit().Recordset;
    rs.MoveFirst();
    EXPECT_DOUBLE_EQ(rs.Fields["a-hinta"].Value().toDouble(), 100);
    EXPECT_EQ(laskuja(), 0);
}

TEST_F(PrintRun, AfterTheCumulativePurchasesSaveTheAcceptanceReplacesThatInvoice)
{
    // @KUMUOSTOT in the layout makes the run ask for a save before printing, so an accepted
    // document is saved twice within one run.
    sovitus({"@LASKUNNUMERO @KUMUOSTOT", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI"});
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
    ASSERT_TRUE(LsLaskunSyotto::TallennaLasku(LsLaskunSyotto::Siirrot()));
    // Marks the document as one opened for correction, already stored by the save above. The later
    // saves must replace that invoice, not add to it.
    gAvattuKorjattavaksi = true;
    hook::queueMsgBoxAnswer(vbYes);  // save before the purchases print
    hook::queueMsgBoxAnswer(vbYes);  // accepted
    w.TulostaLasku2();
    EXPECT_EQ(laskuja(), 1);
    auto db = platform::dao::Database::open(database);
    auto rs = db.OpenRecordset("SELECT COUNT(*) FROM Reskontra", platform::dao::dbOpenSnapshot);
    // The ledger is checked as well as the invoices: three saves must leave one entry, or the
    // customer would owe the sum several times.
    EXPECT_EQ(rs.Fields[0].Value().toInt(), 1);
}

}  // namespace

namespace {

TEST_F(PrintRunFixture, TheShippedLayoutsPrintWithoutAMessageInsideThePrintableWidth)
{
    const QString lom = QStringLiteral(VELMOR_SOURCE_DIR "/data/lom/");
    const struct {
        const char *laji, *tiedosto;
    } tapaukset[] = {{"lasku", "lasku.lom"}, {"kuitti", "kuitti.lom"}, {"tilaus", "tilaus.lom"}, {"lähete", "lahete.lom"}};
    QList<LsPerustiedot::Perusrivi> sovitukset;
    for (const auto &t : tapaukset)
        QFile::copy(lom + QString::fromLatin1(t.tiedosto), company + QString::fromLatin1(t.tiedosto));
    // The settings point at the copies in the test company's folder, one layout for each document
    // kind, and a single copy is set so that each run gives one job.
    writeSettings({{"LOMAKESOVITUS", company + "lasku.lom"},
                   {"KUITTISOVITUS", company + "kuitti.lom"},
                   {"TILAUSSOVITUS", company + "tilaus.lom"},
                   {"LÄHETESOVITUS", company + "lahete.lom"},
                   {"IBAN1", "FI21 1234 5600 0007 85"},
                   {"BIC1", "NDEAFIHH"},
                   {"PENNINPYÖRISTYS", "e"},
                   {"TULOSTEITAKPL", "1"}});
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.tiedosto);
        jobs->clear();
        window.reset();
        gNykyinenVaihe = QString::fromUtf8(t.laji);
        frmLasku &w = asiakirja({{"Kahvi Presidentti tumma paahto 500 g", 12, 5.95, 14},
                                 {"Toimistotuoli Ergo", 1, 249, 25.5},
                                 {"Asennustyö", 2.5, 65, 25.5}});
        gNykyinenVaihe = QString::fromUtf8(t.laji);
        LsGlobaalit::UserDataOts1(4, 1) = QStringLiteral("10016");
        hook::clearShown();
        hook::queueMsgBoxAnswer(vbNo);
        w.TulostaLasku2();
        ASSERT_EQ(hook::shown().size(), 1);  // the question only
        ASSERT_EQ(jobs->size(), 1u);
        // Measured in twips: the transfer form draws in millimetres.
        printer::Printer &p = printer::current();
        // The recorded positions in op.at are compared in twips, so the width and the text widths
        // must be read in the same unit.
        p.setScaleMode(printer::ScaleMode::Twips);
        const double leveys = p.scaleWidth();
        for (const auto &sivu : jobs->at(0).pages)
            for (const auto &op : sivu.ops) {
                if (op.kind != printer::DrawOp::Kind::Text || op.text.isEmpty())
                    continue;
                // Text width depends on the font, so each text is measured in the font it was
                // drawn with.
                p.setFont(op.font);
                // The transfer form's caption "kontonummer", right-aligned at 15 mm from the sheet's
                // edge, starts 0,1 mm left of the PDF printer's printable area.
                EXPECT_GE(op.at.x(), -6) << op.text.toStdString();
                EXPECT_LE(op.at.x() + p.textWidth(op.text), leveys + 1) << op.text.toStdString();
            }
        // The printer object is shared, so the scale goes back to centimetres before the next
        // layout prints.
        p.setScaleMode(printer::ScaleMode::Centimeters);
        EXPECT_TRUE(tekstit(jobs->at(0).pages.at(0)).contains("Asennustyö"));
    }
}

}  // namespace

#include "company/euro_conversion.h"
#include "invoice_print/frmEraAjo.h"

#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>

namespace {

TEST_F(PrintRunFixture, PricesConvertBetweenMarkkasAndEurosUnrounded)
{
    auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
    db.Execute("INSERT INTO Tuoterivit ([a-hinta]) VALUES (100)");
    // The function returns the statement it ran, which lets the test check the exact factor and
    // the bracketed names; the value is checked separately below.
    EXPECT_EQ(Module2::MuunnaSarakeMarkoiksiTarkasti(db, "Tuoterivit", "a-hinta"),
              "UPDATE [Tuoterivit] SET [a-hinta] = [a-hinta] * 5.94573");
    // Opens a new snapshot on each call, because an earlier one would not show the updated price.
    auto hinta = [&] {
        auto rs = db.OpenRecordset("SELECT [a-hinta] FROM Tuoterivit", platform::dao::dbOpenSnapshot);
        return rs.Fields[0].Value().toDouble();
    };
    EXPECT_DOUBLE_EQ(hinta(), 594.573);
    Module2::MuunnaSarakeEuroiksiTarkasti(db, "Tuoterivit", "a-hinta");
    EXPECT_NEAR(hinta(), 100, 1e-9);
    // Names are checked against the table before they go into the statement.
    for (const char *sarake : {"ei ole", "a-hinta] = 0; --"}) {
        try {
            Module2::MuunnaSarakeEuroiksiTarkasti(db, "Tuoterivit", sarake);
            // Without this a call that threw nothing would pass unnoticed.
            ADD_FAILURE() << sarake;
        } catch (const platform::VbError &e) {
            EXPECT_TRUE(e.number() == 3265 || e.number() == 3125) << e.number();
        }
    }
    EXPECT_NEAR(hinta(), 100, 1e-9);
}

}  // namespace

namespace {

TEST_F(PrintRunFixture, ADirectPaymentCustomerGetsTheDirectPaymentTextsUnlessTheBatchChoseTheOrdinaryForm)
{
    {
        auto db = platform::dao::Database::open(company + "asiakas.wak");
        db.Execute("INSERT INTO Asiakkaat (Numero, Nimi, eLaskuVaiSuoramaksu) VALUES ('77', 'Suora Oy', 'suoramaksu')");
    }
    sovitus({"@LASKUTEKSTI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "#LOPPUSUMMA"});
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
    // Ties the document to the customer inserted above, whose payment method selects the direct
    // payment texts.
    w.txtAsno->setText("77");
    hook::queueMsgBoxAnswer(vbNo);
    w.TulostaLasku2();
    ASSERT_EQ(jobs->size(), 1u);
    // The list search matches whole texts and is case-sensitive, so these are two separate texts
    // on the paper.
    EXPECT_TRUE(tekstit(jobs->at(0).pages[0]).contains("SUORAMAKSU"));
    EXPECT_TRUE(tekstit(jobs->at(0).pages[0]).contains("Suoramaksu"));

    // The handler is queued first, since kysy opens the form modally; it chooses the ordinary form
    // and accepts.
    hook::queueModal<frmEraAjo>([](frmEraAjo &d) {
        d.optSmTavallinen->setChecked(true);
        d.cmdOK->click();
    });
    frmEraAjo::kysy(frmEraAjo::Ajo::Uudelleentulostus);
    gEraAjo = true;
    w.TulostaLasku2(true);
    // Unloaded only after the run, so that the choice made in the form is still there while the
    // document prints.
    frmEraAjo::unload();
    ASSERT_EQ(jobs->size(), 2u);
    EXPECT_FALSE(tekstit(jobs->at(1).pages[0]).contains("SUORAMAKSU"));
    EXPECT_FALSE(tekstit(jobs->at(1).pages[0]).contains("Suoramaksu"));
}

}  // namespace
