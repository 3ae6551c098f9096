// The manual edits of the ledger: whole-invoice deletion and the number file, return to open with
// its voucher renumbering, old paid invoices cleared, two-digit years, the date check report, the
// row editor's checks, and each edit whole or not at all.
#include "ledger_fixture.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/globals.h"
#include "documents/stored/document_deletion.h"
#include "ledger/frmMuutaTietoja.h"
#include "ledger/ledger_booking.h"
#include "ledger/ledger_edit_commands.h"
#include "ledger/ledger_edits.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "platform/text/textfiles.h"
#include "support/qt_print.h"
#include "support/vb_error.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <random>

namespace hook = platform::forms::testhook;

namespace {

// Calls the edits directly, mostly without a window, and compares both the rows and the number
// files in the company folder afterwards.
class LedgerEdits : public LedgerBookingFixture {
protected:
    void SetUp() override
    {
        LedgerBookingFixture::SetUp();
        // The edits take no path as an argument, so the test database is made known through this
        // global, and TearDown empties it again.
        QmvAloitus::gLaskutustietokanta = database;
        // The path ends in a slash because file names are joined to it as they are. The folder is
        // then created.
        VareZevYht2::gTilapaisHakemisto = root + QStringLiteral("/tyo/");
        QDir().mkpath(VareZevYht2::gTilapaisHakemisto);
        LsPerustiedot::kirjoitaPerustiedot(company + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("NIMI"), QStringLiteral("Testiyritys Oy")}});
    }
    void TearDown() override
    {
        // The failure test leaves its last hook set, and that hook refers to a local variable of
        // the test. It has to go before another deletion runs.
        LsLaskunSyotto::poistonKoeKoukku = nullptr;
        QmvAloitus::gLaskutustietokanta.clear();
        VareZevYht2::gTilapaisHakemisto.clear();
        LedgerBookingFixture::TearDown();
    }
    // A payment row of an invoice: state, voucher, payment date and what stays open.
    void maksettu(const QString &lasku, const QString &tunniste, const QString &tila, const QString &tosite,
                  const QString &paiva = QStringLiteral("5.3.2026"), double avoinna = 0)
    {
        // Every such invoice is billed at 100, and the paid sum is the rest: with 60 left open the
        // payment is 40.
        rivi({{"Laskuntunniste", lasku}, {"Reskontratunniste", tunniste}, {"Tila", tila}, {"Asiakasnumero", "100"},
              {"Laskunnumero", QStringLiteral("L") + lasku}, {"Laskun pvm", "1.1.2020"}, {"Eräpäivä", "15.1.2020"},
              {"Laskutettu mk", 100.0}, {"Avoinna mk", avoinna}, {"Viimeisin suorituspäivä", paiva},
              {"Suoritusta mk", 100.0 - avoinna}, {"Suorituksen tositenumero", tosite}});
    }
    QStringList tunnisteet(const QString &ehto = QStringLiteral("1 = 1"))
    {
        // Ids are stored as text, so Val puts 9 before 10, where a text order would not. The
        // condition goes into the query as written.
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste FROM Reskontra WHERE %1 "
                                                  "ORDER BY Val(Reskontratunniste)").arg(ehto),
                                   platform::dao::dbOpenSnapshot);
        QStringList t;
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString();
        return t;
    }
    // Only the first line counts. A file with no lines gives an empty string.
    QString tiedosto(const char *nimi) { return platform::text::readLines(company + QString::fromLatin1(nimi)).value(0); }
};

TEST_F(LedgerEdits, DeletingTheLastInvoiceStepsTheNumberFileBackButNotAnOlderOneOrAReceipt)
{
    // The number file says 41, the number of invoice 2. The three deletions run from the case that
    // must not touch a file to the one that does.
    lasku("1", "1", "40", 100);
    lasku("2", "2", "41", 100);
    rivi({{"Laskuntunniste", "3"}, {"Reskontratunniste", "3"}, {"Tila", "5"}, {"Laskunnumero", "42K"}});
    platform::text::writeLines(company + "lsno.oma", {"41"});
    platform::text::writeLines(company + "kuino.oma", {"42K"});
    RsMuokkaa::PoistaLasku("1", "1");
    // Invoice 40 is not the last number given, so stepping back would hand out 41 a second time.
    EXPECT_EQ(tiedosto("lsno.oma"), "41");
    RsMuokkaa::PoistaLasku("3", "3");
    // The receipt's number equals the one in its file, and the file stays all the same.
    EXPECT_EQ(tiedosto("kuino.oma"), "42K");
    RsMuokkaa::PoistaLasku("2", "2");
    // The deleted number 41 was the last one, so the file goes back to 40 and the next invoice can
    // take 41 again.
    EXPECT_EQ(tiedosto("lsno.oma"), "40");
    EXPECT_EQ(tunnisteet(), QStringList());
}

TEST_F(LedgerEdits, AnAdvanceRowIsDeletedAlone)
{
    // Both advances carry the invoice id 0, so a deletion by invoice id would take the two
    // together. The row id has to pick the one.
    rivi({{"Laskuntunniste", "0"}, {"Reskontratunniste", "7"}, {"Tila", "7"}, {"Laskunnumero", "ENSU"}});
    rivi({{"Laskuntunniste", "0"}, {"Reskontratunniste", "8"}, {"Tila", "7"}, {"Laskunnumero", "ENSU"}});
    RsMuokkaa::PoistaLasku("0", "7");
    EXPECT_EQ(tunnisteet(), QStringList{"8"});
}

// An invoice paid in two payments, vouchers 7 and 9, with vouchers up to 12 in use elsewhere.
TEST_F(LedgerEdits, AReturnToOpenClosesUpTheVouchersNoOtherRowCarries)
{
    // The expected result of a case: the vouchers in use on other invoices afterwards, how many of
    // them move, and the last number in the file.
    struct Tapaus {
        const char *nimi;
        bool jaettu;  // another payment on voucher 9 too
        QStringList tositteet, siirtyvat;
        QString tiedosto;
    };
    // Without sharing, 7 and 9 fall free, so 8, 10, 11 and 12 become 7, 8, 9 and 10: four move and
    // the file goes from 12 to 10. With 9 shared only 7 falls free, so 8 to 12 each drop by one:
    // five move and the file says 11.
    const Tapaus tapaukset[] = {
        {"own vouchers", false, {"7", "8", "9", "10"}, {"4"}, "10"},
        {"voucher 9 shared", true, {"7", "8", "9", "10", "11"}, {"5"}, "11"},
    };
    for (const Tapaus &t : tapaukset) {
        // The case before has renumbered the rows, so each one starts from a new database.
        QFile::remove(database);
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(database));
        maksettu("5", "50", "4", "7", "1.3.2026", 60);
        maksettu("5", "51", "3", "9");
        maksettu("6", "60", "3", "8");
        maksettu("7", "70", "3", "10");
        maksettu("8", "80", "3", "11");
        maksettu("9", "90", "3", "12");
        if (t.jaettu)
            maksettu("10", "100", "3", "9");
        platform::text::writeLines(company + "suortosn.oma", {"12"});
        // The effect is worked out before anything is changed. It has to agree with what the
        // return then does.
        const RsMuokkaa::Palautus p = RsMuokkaa::palautuksenVaikutus("5");
        EXPECT_EQ(p.suorituksia, 2) << t.nimi;
        EXPECT_EQ(QStringList{QString::number(p.siirtyvia)}, t.siirtyvat) << t.nimi;
        RsMuokkaa::PalautaAvoimeksiLasku("5");
        // Of the two payment rows the later one remains and becomes the open row for the whole
        // 100. The earlier one is gone.
        EXPECT_EQ(tunnisteet("Laskuntunniste = '5'"), QStringList{"51"}) << t.nimi;
        EXPECT_EQ(kentta("51", "Tila").toString(), "1");
        EXPECT_EQ(kentta("51", "Avoinna mk").toDouble(), 100.0);
        QStringList tositteet;
        // The rows of the other invoices. Row 100 exists only in the shared case, and the check of
        // the state leaves it out otherwise.
        for (const char *rivi : {"60", "70", "80", "90", "100"})
            if (kentta(rivi, "Tila").toString() == "3")
                tositteet << kentta(rivi, "Suorituksen tositenumero").toString();
        tositteet.removeDuplicates();
        // Sorted by value, since as text 10 would come before 7.
        std::sort(tositteet.begin(), tositteet.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        EXPECT_EQ(tositteet, t.tositteet) << t.nimi;
        EXPECT_EQ(tiedosto("suortosn.oma"), t.tiedosto) << t.nimi;
    }
}

TEST_F(LedgerEdits, OldPaidInvoicesAreClearedWithTheirHistoryAndNonDatesAreListed)
{
    // The part payment and the final payment belong to one invoice. The final one decides, and
    // this row goes along with it.
    maksettu("1", "10", "4", "1", "1.6.2023", 40);
    maksettu("1", "11", "3", "2", "31.12.2023");   // paid before 1.1.2024: both rows go
    maksettu("2", "20", "3", "3", "1.1.2024");     // kept
    maksettu("3", "30", "2", "4", "1.1.2020", 20);  // partly paid: kept
    rivi({{"Laskuntunniste", "0"}, {"Reskontratunniste", "40"}, {"Tila", "7"}, {"Laskunnumero", "ENSU"},
          {"Avoinna mk", -50.0}, {"Viimeisin suorituspäivä", "1.1.2020"}});  // open advance: kept
    rivi({{"Laskuntunniste", "0"}, {"Reskontratunniste", "41"}, {"Tila", "8"}, {"Laskunnumero", "ENSU"},
          {"Avoinna mk", 0.0}, {"Viimeisin suorituspäivä", "1.1.2020"}});  // used advance: goes alone
    maksettu("5", "50", "3", "5", "31.2.2023");    // no date: listed, kept
    maksettu("6", "60", "3", "6", "1.1.1980");     // not after 1980: kept
    // Later than the first limit but earlier than the second one below, so it goes in the second
    // run.
    maksettu("7", "70", "3", "7", "1.6.2031");
    const RsMuokkaa::Poistetut p = RsMuokkaa::poistaMaksetut(QDate(2024, 1, 1));
    // Invoices are counted, not rows: invoice 1 with its two rows and the used advance make 2,
    // although three rows went.
    EXPECT_EQ(p.laskuja, 2);
    // Only the date that does not exist is reported. The rows kept for other reasons are not.
    EXPECT_EQ(p.ohitetut, QStringList{"Reskontratunniste 50: 31.2.2023"});
    EXPECT_EQ(tunnisteet(), (QStringList{"20", "30", "40", "50", "60", "70"}));
    // With a later limit, rows 20 and 70 go as well. Row 50 still has no valid date, row 60 is
    // still at the 1980 bound, and rows 30 and 40 are not settled, so no limit takes them.
    RsMuokkaa::poistaMaksetut(QDate(2032, 1, 1));
    EXPECT_EQ(tunnisteet(), (QStringList{"30", "40", "50", "60"}));
}

TEST_F(LedgerEdits, TwoDigitYearsGetFourDigits)
{
    // The year 98 becomes 1998 and 00 becomes 2000, in either order of the parts. Texts such as
    // 05.03.05 and 5.3.98 come back unchanged, and so does a date that already has four digits.
    const QList<QPair<QString, QString>> tapaukset = {
        {"05.03.98", "05.03.1998"}, {"05.03.00", "05.03.2000"}, {"98-03-05", "1998-03-05"},
        {"00-03-05", "2000-03-05"}, {"05.03.05", "05.03.05"},   {"5.3.98", "5.3.98"},
        {"00-03-2005", "2000-03-05"}, {"1.1.2024", "1.1.2024"},
    };
    for (const auto &[ennen, jalkeen] : tapaukset)
        EXPECT_EQ(RsMuokkaa::nelinumeroinenVuosi(ennen), jalkeen) << ennen.toStdString();
    rivi({{"Reskontratunniste", "1"}, {"Eräpäivä", "05.03.98"}, {"Karhupäivä", "05.03.00"}, {"Laskun pvm", " "}});
    // The count is of corrected fields, not rows: two dates of the same row were changed, and the
    // blank one was left alone.
    EXPECT_EQ(RsMuokkaa::korjaa2Pvm(), 2);
    EXPECT_EQ(kentta("1", "Eräpäivä").toString(), "05.03.1998");
    EXPECT_EQ(kentta("1", "Karhupäivä").toString(), "05.03.2000");
}

TEST_F(LedgerEdits, TheDateReportListsDatesThatAreNoDatesOrSaysThereAreNone)
{
    // An empty date is not an error, so the report has nothing to say and no file is written.
    rivi({{"Reskontratunniste", "48"}, {"Karhupäivä", ""}, {"Eräpäivä", "1.3.2024"}});
    EXPECT_EQ(RsMuokkaa::kirjoitaTarkistusraportti(), QString());
    EXPECT_FALSE(QFile::exists(VareZevYht2::gTilapaisHakemisto + "~reskvir.tmp"));
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    // The command shows its result in a message box, so the answer above must be queued first.
    RsMuokkaa::KorjaaReskontra();
    EXPECT_EQ(hook::lastShown().text, "Virheitä ei löytynyt.");

    // A date with the right form that the calendar does not have.
    rivi({{"Reskontratunniste", "49"}, {"Karhupäivä", "31.2.2024"}});
    const QString polku = RsMuokkaa::kirjoitaTarkistusraportti();
    ASSERT_FALSE(polku.isEmpty());
    const QStringList rivit = platform::text::readLines(polku);
    EXPECT_TRUE(rivit.value(0).startsWith("TARKISTUSRAPORTTI "));
    EXPECT_EQ(rivit.value(2), "Tietokanta = " + database);
    // The sound row 48 adds no line, so the error of row 49 is the first one after the heading
    // lines.
    EXPECT_EQ(rivit.value(6), "Reskontratunniste 49: Päivämäärä (31.2.2024) virheellinen kentässä Karhupäivä");
    EXPECT_EQ(rivit.last(), "Näytä|KaikkiReskontratapahtumat");
}

TEST_F(LedgerEdits, TheRowEditorSavesEmptyAmountsAsZeroAndRefusesWhatIsNoNumberOrDate)
{
    lasku("5", "20", "1001", 100);
    // One dialog goes through three attempts. A refused OK leaves it open with what was typed, so
    // each step corrects only the box that was wrong.
    frmMuutaTietoja d(frmMuutaTietoja::Kaytto::Korjaa);
    ASSERT_TRUE(d.lataa("20"));
    EXPECT_EQ(d.laatikko("Laskutettu mk")->text(), "100");

    d.laatikko("Avoinna mk")->setText("12x");
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    d.cmdOK->click();
    EXPECT_TRUE(hook::lastShown().text.contains("\"Avoinna\"")) << hook::lastShown().text.toStdString();
    // The refusal must come before any write: the stored sum is still the old one.
    EXPECT_EQ(kentta("20", "Avoinna mk").toDouble(), 100.0);

    // The amount is now empty, which is allowed, so the next refusal is due to the date alone.
    d.laatikko("Avoinna mk")->setText("");
    d.laatikko("Eräpäivä")->setText("32.1.2026");
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    d.cmdOK->click();
    EXPECT_EQ(hook::lastShown().text, "Syötä eräpäiväksi kelvollinen päivämäärä");

    d.laatikko("Eräpäivä")->setText("20.3.2026");
    // A space between thousands and a decimal comma are both understood: this is stored as 1234.5.
    d.laatikko("Laskutettu mk")->setText("1 234,50");
    d.laatikko("Tila")->setText("9");  // taken as typed
    d.cmdOK->click();
    EXPECT_FALSE(d.cancelled());
    // The box left empty above was stored as zero, not as Null and not as the earlier 100.
    EXPECT_EQ(kentta("20", "Avoinna mk").toDouble(), 0.0);
    EXPECT_EQ(kentta("20", "Laskutettu mk").toDouble(), 1234.5);
    EXPECT_EQ(kentta("20", "Eräpäivä").toString(), "20.3.2026");
    EXPECT_EQ(kentta("20", "Tila").toString(), "9");
}

// The row editor's amounts: read whole with at most two decimals, or refused with the box's message,
// the focus in it and nothing stored.
TEST_F(LedgerEdits, TheRowEditorReadsAnAmountWholeWithTwoDecimalsOrRefusesIt)
{
    // A refused text expects 100, the value the row is given before each case. 1e400 and -1e309
    // fail on the letter e, not on their size. The 400 nines and the 16-digit number are plain
    // digits and fail on the limit of 15. With 10,005 and 12,345 it is the third decimal.
    const struct {
        QString teksti, viesti;  // viesti empty: stored as `tallennettu`
        double tallennettu;
    } tapaukset[] = {
        {"9x5,93", "Syötä vain numeroita ja , tai .", 100},
        {"1.2.3", "Syötä vain numeroita ja , tai .", 100},
        {"10,005", RsMuokkaa::kEnintaanKaksiDesimaalia, 100},
        {"1e400", "Syötä vain numeroita ja , tai .", 100},
        {QString(400, u'9'), "Luku on liian suuri. Syötä enintään 15 numeroa ennen desimaalipilkkua.", 100},
        {"1234567890123456", "Luku on liian suuri. Syötä enintään 15 numeroa ennen desimaalipilkkua.", 100},
        {"-1e309", "Syötä vain numeroita ja , tai .", 100},
        {"12,345", RsMuokkaa::kEnintaanKaksiDesimaalia, 100},
        {"10,01", "", 10.01},
        {"-0", "", 0},
    };
    lasku("5", "20", "1001", 100);
    for (const auto &t : tapaukset) {
        // Cut to 20 characters so that the text of 400 digits does not fill the report.
        SCOPED_TRACE(t.teksti.left(20).toStdString());
        // Put back for each case, because an accepted amount changes the row and a refusal is
        // recognised by the 100 still being there.
        platform::dao::Database::open(database).Execute(
            "UPDATE Reskontra SET [Laskutettu mk] = 100 WHERE Reskontratunniste = '20'");
        frmMuutaTietoja d(frmMuutaTietoja::Kaytto::Korjaa);
        d.show();
        ASSERT_TRUE(d.lataa("20"));
        QLineEdit *box = d.laatikko("Laskutettu mk");
        box->setText(t.teksti);
        // An answer is queued only where a message is due. Otherwise it would wait for the next
        // case's box.
        if (!t.viesti.isEmpty())
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
        d.cmdOK->click();
        if (!t.viesti.isEmpty()) {
            EXPECT_TRUE(hook::lastShown().text.contains(t.viesti)) << hook::lastShown().text.toStdString();
            EXPECT_EQ(d.focusWidget(), box);
        }
        EXPECT_EQ(kentta("20", "Laskutettu mk").toDouble(), t.tallennettu);
    }
}

TEST_F(LedgerEdits, ARowChangedElsewhereSinceItWasReadIsReportedNotOverwritten)
{
    lasku("5", "20", "1001", 100);
    frmMuutaTietoja d(frmMuutaTietoja::Kaytto::Korjaa);
    // What is read here is what the row is compared with when it is saved.
    ASSERT_TRUE(d.lataa("20"));
    {
        // Stands for another user's change while the dialog is open. The block ends the test's own
        // database object before the dialog saves.
        auto db = platform::dao::Database::open(database);
        db.Execute("UPDATE Reskontra SET [Avoinna mk] = 40 WHERE Reskontratunniste = '20'");
    }
    d.laatikko("Eräpäivä")->setText("20.3.2026");
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    d.cmdOK->click();
    EXPECT_EQ(hook::lastShown().text, RsMuokkaa::kRiviMuuttunut);
    // The dialog's due date was not stored, and the sum the other write left, 40, is still there.
    // So neither change is lost without notice.
    EXPECT_EQ(kentta("20", "Eräpäivä").toString(), "15.3.2026");
    EXPECT_EQ(kentta("20", "Avoinna mk").toDouble(), 40.0);
}

TEST_F(LedgerEdits, AddedRowsTakeTheirIdsAndAHandAddedInvoiceIsOpenForItsWholeSum)
{
    lasku("5", "20", "1001", 100);
    // The mode chosen here decides the window's name, the boxes required and how the row is
    // completed.
    frmMuutaTietoja lisays(frmMuutaTietoja::Kaytto::LisaaLasku);
    EXPECT_EQ(lisays.objectName(), "frmLisaaLasku");
    lisays.laatikko("Laskunnumero")->setText("77");
    // The invoice number alone is not enough: without a date the first OK is refused, and the
    // dialog can be completed and tried again.
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    lisays.cmdOK->click();
    EXPECT_EQ(hook::lastShown().text, "Syötä laskulle päivämäärä");
    lisays.laatikko("Laskun pvm")->setText("1.3.2026");
    lisays.laatikko("Laskutettu mk")->setText("250,5");
    lisays.cmdOK->click();
    ASSERT_FALSE(lisays.cancelled());
    // The highest row id was 20 and the highest invoice id 5, so the new row gets 21 and, further
    // down, invoice id 6.
    EXPECT_EQ(lisays.tallennettu(), "21");
    EXPECT_EQ(RsMuokkaa::gLisattyReskontratunniste, "21");
    EXPECT_EQ(kentta("21", "Tila").toString(), "1");
    // Nobody typed the open sum. It was taken from the billed one.
    EXPECT_EQ(kentta("21", "Avoinna mk").toDouble(), 250.5);
    EXPECT_EQ(kentta("21", "Laskuntunniste").toString(), "6");
    EXPECT_EQ(kentta("21", "Istunto").toString(), QmvAloitus::gNykyinenIstunto);

    // A plain ledger row, unlike an invoice, needs no date, keeps the state typed and gets zero
    // for an empty open sum.
    frmMuutaTietoja rivi(frmMuutaTietoja::Kaytto::Lisaa);
    rivi.laatikko("Tila")->setText("4");
    rivi.cmdOK->click();
    EXPECT_EQ(RsMuokkaa::gLisattyReskontratunniste, "22");
    EXPECT_EQ(kentta("22", "Tila").toString(), "4");
    EXPECT_EQ(kentta("22", "Avoinna mk").toDouble(), 0.0);
}

// The hand-added invoice's amounts: refused on leaving by Tab and on OK with a message naming the box
// typed into (never the hidden open amount that follows "Laskutettu"), the focus back in it; read
// to the cent otherwise.
TEST_F(LedgerEdits, AHandAddedInvoiceNamesTheAmountBoxTypedInto)
{
    const QString kaksi = "Syötä rahamäärään enintään kaksi desimaalia.";
    const QString vainNumeroita = "Syötä vain numeroita ja , tai .";
    const struct {
        QString teksti, viesti;
    } tekstit[] = {{"12,345", kaksi}, {"9x5,93", vainNumeroita}, {"12,34", ""}};
    // Each column is paired with the name its message uses, since the two are not the same.
    const std::pair<const char *, const char *> laatikot[] = {{"Laskutettu mk", "Laskutettu"},
                                                              {"Kassa-mk", "Kassasumma"}};
    for (const auto &[sarake, otsikko] : laatikot) {
        for (const auto &t : tekstit) {
            // Two boxes, three texts and two ways of leaving give twelve runs, each with a new
            // dialog.
            for (const bool tabilla : {true, false}) {
                SCOPED_TRACE(std::string(sarake) + " " + t.teksti.toStdString() + (tabilla ? " Tab" : " OK"));
                // The table is emptied so that the rows read at the end can only come from this
                // run.
                platform::dao::Database::open(database).Execute("DELETE FROM Reskontra");
                frmMuutaTietoja d(frmMuutaTietoja::Kaytto::LisaaLasku);
                d.show();
                d.laatikko("Laskun pvm")->setText("1.3.2026");
                QLineEdit *box = d.laatikko(sarake);
                box->setText(t.teksti);
                // Earlier runs have shown messages, and the accepted text below is checked by
                // there being none.
                hook::clearShown();
                if (!t.viesti.isEmpty())
                    hook::queueMsgBoxAnswer(platform::forms::vbOK);
                if (tabilla) {
                    // Leaving the box is played by sending it the focus event directly, with Tab
                    // as the reason. Events are then run so that a check put in the queue also
                    // takes place.
                    QFocusEvent pois(QEvent::FocusOut, Qt::TabFocusReason);
                    QApplication::sendEvent(box, &pois);
                    QApplication::processEvents();
                } else {
                    d.cmdOK->click();
                }
                const QList<QVariantList> rivit =
                    platform::dao::Database::open(database).ReadRows(QStringLiteral("SELECT [%1] FROM Reskontra").arg(sarake));
                if (t.viesti.isEmpty()) {
                    EXPECT_TRUE(hook::shown().isEmpty()) << hook::lastShown().text.toStdString();
                    // Leaving the box only checks the amount. The row is written by OK alone.
                    EXPECT_EQ(rivit.size(), tabilla ? 0 : 1);
                    if (!tabilla && !rivit.isEmpty())
                        EXPECT_EQ(rivit.at(0).value(0).toDouble(), 12.34);
                    continue;
                }
                EXPECT_EQ(hook::lastShown().text, QStringLiteral("Kentän \"%1\" arvo \"%2\" ei kelpaa. %3 Korjaa se tai "
                                                                 "jätä kenttä tyhjäksi (tyhjä tallentuu nollana).")
                                                      .arg(QString::fromUtf8(otsikko), t.teksti, t.viesti));
                // The focus must be back in the box the text was typed into, even when it was left
                // by Tab.
                EXPECT_EQ(d.focusWidget(), box);
                EXPECT_TRUE(rivit.isEmpty());
            }
        }
    }
}

// Every write of each edit, and its commit, failing in turn: the ledger and the counter files stay.
TEST_F(LedgerEdits, AFailureAtAnyWriteLeavesEveryFileAsBefore)
{
    // The rows give the edits something to work on: a paid invoice with two vouchers, a payment
    // without a valid date, an open invoice and a used advance.
    maksettu("5", "50", "4", "7", "1.6.2023", 60);
    maksettu("5", "51", "3", "9", "1.7.2023");
    maksettu("6", "60", "3", "10", "31.2.2023");
    lasku("8", "80", "41", 100, "1.3.98");
    rivi({{"Laskuntunniste", "0"}, {"Reskontratunniste", "90"}, {"Tila", "8"}, {"Laskunnumero", "ENSU"},
          {"Avoinna mk", 0.0}, {"Viimeisin suorituspäivä", "1.1.2020"}});
    platform::text::writeLines(company + "suortosn.oma", {"12"});
    platform::text::writeLines(company + "lsno.oma", {"41"});
    // The row as read goes to the correction and the deletion together with the change, since both
    // compare it with the stored one.
    const RsMuokkaa::Rivi luettu = RsMuokkaa::lueRivi("80");
    RsMuokkaa::Rivi muutettu = luettu;
    muutettu["Eräpäivä"] = "1.4.2026";
    const QList<std::function<void()>> muokkaukset = {
        [] { RsMuokkaa::PalautaAvoimeksiLasku("5"); },
        [] { RsMuokkaa::poistaMaksetut(QDate(2024, 1, 1)); },
        [] { RsMuokkaa::korjaa2Pvm(); },
        [] { RsMuokkaa::lisaaRivi({{"Tila", "1"}}, true); },
        [&] { RsMuokkaa::korjaaRivi("80", luettu, muutettu); },
        [&] { RsMuokkaa::poistaRivi("80", luettu); },
        [] { RsMuokkaa::PoistaLasku("0", "90"); },
    };
    // The whole ledger as text, used both to compare after each failure and to fill the new
    // database for the next edit.
    const QStringList ennen = sisalto();
    for (int i = 0; i < muokkaukset.size(); ++i) {
        // Here kaatuu is the place of the write that is to fail. It grows by one until a run goes
        // through with no failure. An edit that calls the hook four times is thus run five times,
        // failing at 0, 1, 2 and 3.
        for (int kaatuu = 0;; ++kaatuu) {
            int n = 0;
            bool kaatui = false;
            RsRivit::kirjauksenKoeKoukku = [&](const QString &kirjoitus) {
                // The step called tositetiedosto is not made to fail. When its turn comes the run
                // goes through, and the loop ends there.
                if (n++ == kaatuu && kirjoitus != QLatin1String("tositetiedosto")) {
                    kaatui = true;
                    throw platform::VbError(3022, QStringLiteral("kaatui: ") + kirjoitus);
                }
            };
            const int virhe = errorNumber(muokkaukset[i]);
            // The hook refers to n and kaatui, which end with this round, so it is removed before
            // anything else runs.
            RsRivit::kirjauksenKoeKoukku = nullptr;
            if (!kaatui) {
                EXPECT_EQ(virhe, 0) << i;
                break;
            }
            // The error raised by the hook must reach the caller with its own number, not be
            // swallowed or replaced.
            EXPECT_EQ(virhe, 3022) << i << " " << kaatuu;
            EXPECT_EQ(sisalto(), ennen) << i << " " << kaatuu;
            EXPECT_EQ(tiedosto("suortosn.oma"), "12");
        }
        // The run that did not fail changed the ledger: start the next edit from the same rows.
        QFile::remove(database);
        // A new table is needed before the rows of the snapshot are put back.
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(database));
        auto db = platform::dao::Database::open(database);
        for (const QString &r : ennen) {
            // A line of the snapshot holds the columns separated by a bar and writes Null as a
            // word. The split must give one value for each column, so no text in these rows may
            // contain a bar.
            QStringList arvot = r.split(u'|');
            QVariantList v;
            QStringList merkit;
            for (const QString &a : arvot) {
                v << (a == "<Null>" ? QVariant() : QVariant(a));
                merkit << "?";
            }
            // There is one placeholder for each value, and the values go in the order of the
            // table's columns.
            db.Execute(QStringLiteral("INSERT INTO Reskontra VALUES (%1)").arg(merkit.join(", ")), v);
        }
        // A return to open that went through has lowered the counter, so it is set back as well.
        platform::text::writeLines(company + "suortosn.oma", {"12"});
    }
    // The whole invoice's deletion: every step of invoice entry's deletion failing in turn.
    for (const char *vaihe : {"Laskuotsikot", "Tuoterivit", "ALV-erittely uusi", "Reskontra", "vahvistus"}) {
        // This hook gets the name of the step and fails at the chosen one. Each round replaces the
        // hook of the round before, and TearDown removes the last one.
        LsLaskunSyotto::poistonKoeKoukku = [&](const QString &v) {
            if (v == QLatin1String(vaihe))
                throw platform::VbError(3022, v);
        };
        EXPECT_EQ(errorNumber([] { RsMuokkaa::PoistaLasku("8", "80"); }), 3022) << vaihe;
        // Number 41 is the last one given, so a deletion that went through would have stepped the
        // file back to 40. Still reading 41 shows that the file is not touched when a step fails.
        EXPECT_EQ(tiedosto("lsno.oma"), "41");
        EXPECT_EQ(tunnisteet("Laskuntunniste = '8'"), QStringList{"80"});
    }
}

}  // namespace
