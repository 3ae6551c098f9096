// Creating a company: the folder-name proposal and checks, the files of a new company, and the
// database-name proposal of the wizard's last step.
#include "company/company_fixture.h"

#include "app/start/company_list.h"
#include "company/company_settings.h"
#include "app/creation/create_company.h"
#include "company/register_paths.h"
#include "app/demo/demo_company.h"
#include "company/product_row_columns.h"
#include "company/vat_rates.h"
#include "foundation/reference_numbers.h"
#include "foundation/settings_files.h"
#include "documents/saving/save_document.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/textfiles.h"
#include "documents/counters/stock_change_log.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <tuple>

using namespace platform::forms;

namespace {

class CreateCompanyTest : public CompanyFixture {};

TEST(CreateCompanyNames, FolderNameProposal)
{
    // Characters other than plain letters are dropped and at most five are kept, with their case.
    // "Äänekosken Auto Oy" loses "Ää" and gives "nekos", "123 Oy" loses the digits and the space
    // and gives "Oy", and an empty name gives an empty proposal.
    const QList<QPair<QString, QString>> cases = {
        {"Äänekosken Auto Oy", "nekos"}, {"123 Oy", "Oy"}, {"", ""}, {"Ab", "Ab"}, {"Velmor Laskutus", "Velmo"}};
    for (const auto &[nimi, odotettu] : cases)
        EXPECT_EQ(luoyritys::ehdotaHakemistonimi(nimi), odotettu) << nimi.toStdString();
}

TEST_F(CreateCompanyTest, RefusesExistingEmptyAndPathLikeNames)
{
    // The first name is the fixture's own company folder. The empty name would mean the root
    // itself, and the last three would lead out of the root or below another folder. The backslash
    // is refused like the slash.
    for (const QString &nimi : {QString("Testiyritys"), QString(""), QString(".."), QString("a/b"), QString("a\\b")}) {
        testhook::queueMsgBoxAnswer(vbOK);
        EXPECT_FALSE(luoyritys::luoYritys({{"NIMI", "X"}}, nimi)) << nimi.toStdString();
    }
    // One answer is queued for each name, so box 0 belongs to "Testiyritys" and box 1 to the empty
    // name, which is reported as a folder that already exists.
    EXPECT_TRUE(testhook::shown()[0].text.startsWith("Hakemisto '"));
    EXPECT_TRUE(testhook::shown()[1].text.endsWith("' on jo olemassa. Syötä jokin muu hakemistonimi."));
    // A refusal must leave nothing behind: only the fixture's company folder stands under the
    // root.
    EXPECT_EQ(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Testiyritys"});
}

TEST_F(CreateCompanyTest, NewCompanyHasItsFilesAndIsListed)
{
    // These two files lie in the root before the company is made. Their copies are looked for in
    // the new folder below, and the text "sovitus" shows that the content came along.
    platform::text::writeText(root + "/lasku.lom", "sovitus");
    platform::text::writeText(root + "/kuitti.lom", "kuitti");
    ASSERT_TRUE(luoyritys::luoYritys({{"NIMI", "Uusi Oy "}, {"RAHAYKSIKKÖ", "mk"}, {"PANKKI1", "159030-776"}},
                                     "uusi"));
    const QString kansio = root + "/uusi/";
    // Creating a company also makes it the current one. The work folder ends in a slash, so file
    // names can be appended to it directly, and the name keeps its trailing space here and in
    // perus.oma.
    EXPECT_EQ(QmvAloitus::gTyoHakemisto, kansio);
    EXPECT_EQ(QmvAloitus::gYrityksenNimi, "Uusi Oy ");
    EXPECT_EQ(QmvAloitus::gRahayksikko, "mk");
    const QStringList perus = platform::text::readLines(kansio + "perus.oma");
    // Asserted, not just expected, because the lines below are read by index.
    ASSERT_EQ(perus.size(), 69);
    EXPECT_EQ(perus[0], "NIMI = Uusi Oy ");
    // The rounding follows the currency: "mk" gives 10 here, while the dialog test further down
    // creates a company in EURO and gets "e".
    EXPECT_TRUE(perus.contains("PENNINPYÖRISTYS = 10"));
    // A credit note of the new company is titled as one.
    EXPECT_EQ(perus.indexOf("HYVITYSLASKUTEKSTI = HYVITYSLASKU"), perus.indexOf("LASKUTEKSTI = LASKU") + 1);
    // Read through the settings reader as well, which shows that the reader already serves the new
    // company without being told its folder.
    EXPECT_EQ(LsPerustiedot::Perustieto("HYVITYSLASKUTEKSTI"), "HYVITYSLASKU");
    EXPECT_EQ(perus.last(), "TILISIIRTO = vainIBANjaBIC");
    const QStringList lisa = platform::text::readLines(kansio + "lasots34.oma");
    ASSERT_EQ(lisa.size(), 13);
    EXPECT_EQ(lisa[3], "cboAkKentta(3) = Sähköposti");
    EXPECT_EQ(lisa[12], "txtOtsikko(0) = Y-tunnus");
    EXPECT_EQ(platform::text::readText(kansio + "lasku.lom"), "sovitus");
    EXPECT_TRUE(QFileInfo::exists(kansio + "kuitti.lom"));
    EXPECT_TRUE(QFileInfo::exists(kansio + "sqlkysely1.oma"));

    // The list is built from the folders under the root, so the new company must be found there by
    // its files. Comparing only the beginning of the name leaves the trailing space out of the
    // matter.
    bool loytyi = false;
    for (const auto &y : yritysluettelo::yritykset(root + "/"))
        loytyi = loytyi || y.nimi.startsWith("Uusi Oy");
    EXPECT_TRUE(loytyi);
}

TEST_F(CreateCompanyTest, DatabaseNameProposalSkipsTakenNames)
{
    const QString firma = root + "/firma/";
    ASSERT_TRUE(QDir().mkpath(firma));
    // The folder's own name is proposed first, without a number. Once firma.qas and firma1.qas
    // exist, the next free number gives firma2.qas. The two files are empty, so it is enough that
    // they exist.
    EXPECT_EQ(luoyritys::ehdotaTietokannanNimi(firma), "firma.qas");
    platform::text::writeText(firma + "firma.qas", "");
    platform::text::writeText(firma + "firma1.qas", "");
    EXPECT_EQ(luoyritys::ehdotaTietokannanNimi(firma), "firma2.qas");
}

TEST_F(CreateCompanyTest, DemoCompanyHasBankAccountRatesAndDatabase)
{
    // The demo company becomes the current one, so the settings reader and kortistonPolku() below
    // need no folder.
    ASSERT_TRUE(luoyritys::luoEsittelyaineisto(root));
    const QString kansio = root + "/esimerkki/";
    EXPECT_EQ(LsPerustiedot::Perustieto("IBAN1"), "FI37 1590 3000 0007 76");
    EXPECT_FALSE(LsPerustiedot::Perustieto("BIC1").isEmpty());
    EXPECT_TRUE(QFileInfo::exists(kansio + "esimerkki.qas"));
    EXPECT_TRUE(QFileInfo::exists(QmvAloitus::kortistonPolku("ASIAKKAAT")));  // invoice entry's payment terms
    auto db = alvkannat::avaaAlvTietokanta(kansio);
    // The table holds one row for each VAT rate account of the demo, four in all.
    EXPECT_EQ(db.OpenRecordset("AlvTilit").RecordCount(), 4);
    // The purchase ledger of the financing forecast, named in the forecast window's settings.
    auto ostot = platform::dao::Database::open(kansio + "esimerkki.qcr", platform::dao::OpenMode::ReadOnly);
    // The status is compared as text, hence the quotes around 1 and 2. Opening the database
    // read-only keeps the check from changing it.
    EXPECT_EQ(ostot.ReadRows("SELECT Avoinna FROM Ostolaskut WHERE Tila IN ('1', '2')").size(), 3);
    // The window's settings hold the full path, so the demo folder cannot be moved without this
    // line going out of date.
    EXPECT_TRUE(platform::text::readLines(kansio + "rahoienn.oma").contains("txtDbQcr = " + kansio + "esimerkki.qcr"));
    // The chart of accounts that the billing journal by accounts names its accounts from.
    const QString kartta = VareZevYht2::fe_LueAsetus(kansio + "lasklist.oma", {}, "txtTilikartta");
    EXPECT_EQ(kartta, kansio + "kirjanpito_2025.qbp");
    // value(0) on a list gives a default value when the row or column is missing, so an absent
    // account 1500 fails as an empty name and does not stop the program.
    EXPECT_EQ(platform::dao::Database::open(kartta, platform::dao::OpenMode::ReadOnly)
                  .ReadRows("SELECT Tilinnimi FROM Tilikartta WHERE tilinumero = '1500'")
                  .value(0)
                  .value(0)
                  .toString(),
              "Myyntisaamiset kotimaa");
    // The second call finds the demo company already in place and must return false.
    EXPECT_FALSE(luoyritys::luoEsittelyaineisto(root));
}

// The demo data as a company keeps it: one customer a number, the invoices billing the customers
// their numbers name, references the banks take, products at the company's VAT rates (books at
// 13,5 %), and the credit-note title.
TEST_F(CreateCompanyTest, DemoDataIsKeptAsACompanyKeepsIt)
{
    ASSERT_TRUE(luoyritys::luoEsittelyaineisto(root));
    const QString kansio = root + "/esimerkki/";
    EXPECT_EQ(LsPerustiedot::Perustieto("HYVITYSLASKUTEKSTI"), "HYVITYSLASKU");

    auto asiakkaat = platform::dao::Database::open(QmvAloitus::kortistonPolku("ASIAKKAAT"));
    // The query returns only numbers that occur more than once, so an empty result means that each
    // customer has its own. The field in the failure message is read only when the check fails,
    // and then there is a row to read.
    auto kahdesti = asiakkaat.OpenRecordset(
        "SELECT Numero FROM Asiakkaat GROUP BY Numero HAVING Count(*) > 1", platform::dao::dbOpenSnapshot);
    EXPECT_TRUE(kahdesti.Eof()) << kahdesti.Fields[0].Value().toString().toStdString();

    auto laskut = platform::dao::Database::open(kansio + "esimerkki.qas");
    auto otsikot = laskut.OpenRecordset("SELECT Asiakasnumero, Laskutusnimi, Viitenumero, Loppusumma FROM Laskuotsikot",
                                        platform::dao::dbOpenSnapshot);
    // n counts the invoice headers, and ostot adds up their totals by customer number. A total
    // goes in with its own sign, so a negative one lowers the customer's sum. Both are checked
    // after the loop.
    int n = 0;
    QHash<QString, double> ostot;
    for (; !otsikot.Eof(); otsikot.MoveNext(), ++n) {
        const QString asno = otsikot.Fields[0].Value().toString();
        const QString viite = otsikot.Fields[2].Value().toString();
        SCOPED_TRACE(asno.toStdString() + " " + viite.toStdString());
        // The customer number is passed as a parameter. The assert that follows ends the test if
        // the invoice names no customer, before the name is read from an empty result.
        auto kortti = asiakkaat.OpenRecordset("SELECT Nimi FROM Asiakkaat WHERE Numero = ?",
                                              platform::dao::dbOpenSnapshot, {asno});
        ASSERT_FALSE(kortti.Eof());
        EXPECT_EQ(otsikot.Fields[1].Value().toString(), kortti.Fields[0].Value().toString());
        // The company's pattern "BA": the customer number first, then the check digit of it all.
        EXPECT_TRUE(viite.startsWith(asno));
        // A Finnish reference number has at least three digits and a check digit.
        EXPECT_GE(viite.size(), 4);
        EXPECT_TRUE(VareZevYhteinen::fe_OnkoViiteOK(viite));
        ostot[asno] += otsikot.Fields[3].Value().toDouble();
    }
    // Four dated invoices, today's, and the demo month's discounted invoice and credit note.
    EXPECT_EQ(n, 7);
    // The purchases counted on the billed customers only.
    auto ostaneet = asiakkaat.OpenRecordset("SELECT Numero, [Ostanut mk] FROM Asiakkaat WHERE [Ostanut mk] <> 0",
                                            platform::dao::dbOpenSnapshot);
    QHash<QString, double> kirjatut;
    for (; !ostaneet.Eof(); ostaneet.MoveNext())
        kirjatut[ostaneet.Fields[0].Value().toString()] = ostaneet.Fields[1].Value().toDouble();
    // Equal counts and the loop below together check both directions. A billed customer missing
    // from the register's purchases would be read as 0 and fail in the loop, and a purchase on a
    // customer without invoices would make the counts differ.
    EXPECT_EQ(kirjatut.keys().size(), ostot.keys().size());
    // The tolerance is half a cent, which absorbs the rounding of sums of doubles but not a
    // difference of one cent.
    for (auto i = ostot.cbegin(); i != ostot.cend(); ++i)
        EXPECT_NEAR(kirjatut.value(i.key()), i.value(), 0.005) << i.key().toStdString();

    // Every rate on a product or an invoice row stands in the company's VAT rate table.
    auto alv = alvkannat::avaaAlvTietokanta(kansio);
    // contains() compares doubles exactly, so a rate must be stored as the same value in both
    // tables. 13.5 has an exact binary form, so it can also be compared directly.
    QList<double> kannat;
    for (auto rs = alv.OpenRecordset("SELECT Prosentti FROM AlvTilit", platform::dao::dbOpenSnapshot); !rs.Eof();
         rs.MoveNext())
        kannat << rs.Fields[0].Value().toDouble();
    auto tuotteet = platform::dao::Database::open(QmvAloitus::kortistonPolku("TUOTTEET"));
    for (auto rs = tuotteet.OpenRecordset("SELECT Tuotenumero, Tuoteryhmä, ALVkoodi FROM Tuotteet",
                                          platform::dao::dbOpenSnapshot);
         !rs.Eof(); rs.MoveNext()) {
        const double kanta = rs.Fields[2].Value().toDouble();
        EXPECT_TRUE(kannat.contains(kanta)) << rs.Fields[0].Value().toString().toStdString();
        if (rs.Fields[1].Value().toString() == "Kirjat")
            EXPECT_EQ(kanta, 13.5);
    }
    // DISTINCT leaves one row for each rate in use, so a failure names the rate and not the
    // invoice.
    for (auto rs = laskut.OpenRecordset("SELECT DISTINCT [alv %] FROM Tuoterivit", platform::dao::dbOpenSnapshot);
         !rs.Eof(); rs.MoveNext())
        EXPECT_TRUE(kannat.contains(rs.Fields[0].Value().toDouble())) << rs.Fields[0].Value().toDouble();
}

// The demo invoices move the product counters and write the stock-change log as a save of the
// program does, also outside the program (the demo data tool).
TEST_F(CreateCompanyTest, DemoInvoicesMoveStockAndLogItWithoutTheProgramSetUp)
{
    ASSERT_TRUE(luoyritys::luoEsittelyaineisto(root));
    // Each row is joined into one text, product/in stock/sold, so one list comparison covers all
    // three. The order is fixed by the query, since the result is compared by position.
    auto tuotteet = platform::dao::Database::open(QmvAloitus::kortistonPolku("TUOTTEET"))
                        .OpenRecordset("SELECT Tuotenumero & '/' & [Varastossa kpl] & '/' & [Myyty kpl] FROM Tuotteet "
                                       "WHERE Tuotenumero IN ('200', '300') ORDER BY Tuotenumero",
                                       platform::dao::dbOpenSnapshot);
    QStringList saatu;
    for (; !tuotteet.Eof(); tuotteet.MoveNext())
        saatu << tuotteet.Fields[0].Value().toString();
    // The sold counts agree with the log below: product 200 leaves once on L1 and once on L4,
    // which makes 2, and product 300 twice on L2 and once on L4, which makes 3.
    EXPECT_EQ(saatu, QStringList({"200/118/2", "300/12/3"}));
    auto loki = platform::dao::Database::open(Varastonmuutosloki::vml_Polku())
                    .OpenRecordset("SELECT ID & ':' & Tuotenumero & '/' & Muutos & '/' & Numero FROM Varastonmuutokset "
                                   "ORDER BY ID",
                                   platform::dao::dbOpenSnapshot);
    // The list is used again for the log, so the rows of the first query must go.
    saatu.clear();
    for (; !loki.Eof(); loki.MoveNext())
        saatu << loki.Fields[0].Value().toString();
    // Each entry reads ID:product/change/invoice, and the IDs run from 1 without gaps. A sale is
    // negative and may be a fraction, as in "-2,5", which becomes text with a decimal comma. The
    // last entry is positive: L7 brings two pieces of product 520 back.
    EXPECT_EQ(saatu, QStringList({"1:100/-4/L1", "2:200/-1/L1", "3:300/-2/L2", "4:100/-2,5/L3", "5:400/-1/L3",
                                 "6:100/-3/L4", "7:200/-1/L4", "8:300/-1/L4", "9:400/-1/L4", "10:500/-2/L4",
                                 "11:510/-12/L4", "12:520/-10/L4", "13:600/-1/L4", "14:100/-4/L6", "15:500/-4/L6",
                                 "16:520/2/L7"}));
}

// The demo's orders and delivery notes are stored by their own save: numbered in their series,
// every header and row stamped and linked, the rows numbered 1 … n in the order given, the customer
// from the register, and no save marker left.
TEST_F(CreateCompanyTest, DemoOrdersAndDeliveryNotesAreStoredByTheirSave)
{
    ASSERT_TRUE(luoyritys::luoEsittelyaineisto(root));
    const QString kansio = root + "/esimerkki/";
    auto db = platform::dao::Database::open(kansio + "esimerkki.qas");
    // Runs a query and returns its first column as texts, one for each row. Queries that need
    // several columns join them with "|", so whole tables can be compared as lists.
    auto sarake = [&](const QString &sql) {
        QStringList t;
        for (auto rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot); !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString();
        return t;
    };
    // A header is written as document|customer and a row as document|position|product. The word in
    // laji begins both table names: "Tilaus" gives Tilausotsikot and Tilausrivit. Positions start
    // again from 1 in each document, as delivery note 3 shows with 1 for product 500 and 2 for
    // product 200.
    const struct {
        const char *laji;
        QStringList otsikot, rivit;
    } lajit[] = {
        {"Tilaus", {"1|1007", "2|1008"}, {"1|1|600", "1|2|520", "2|1|600"}},
        {"Lahete", {"1|1007", "2|1008", "3|1007"}, {"1|1|400", "2|1|510", "3|1|500", "3|2|200"}},
    };
    for (const auto &l : lajit) {
        SCOPED_TRACE(l.laji);
        const QString otsikot = QString::fromLatin1(l.laji) + "otsikot";
        const QString rivit = QString::fromLatin1(l.laji) + "rivit";
        // Val() sorts the identifiers as numbers. As texts, 10 would come before 2.
        EXPECT_EQ(sarake("SELECT Laskuntunniste & '|' & Asiakasnumero FROM " + otsikot + " ORDER BY Val(Laskuntunniste)"),
                  l.otsikot);
        // Joining the position to an empty text gives Val() a text even when the field is Null.
        EXPECT_EQ(sarake("SELECT Laskuntunniste & '|' & [Järjestys] & '|' & Tuotenumero FROM " + rivit +
                         " ORDER BY Val(Laskuntunniste), Val('' & [Järjestys])"),
                  l.rivit);
        // Stamped and linked as the save writes them; the names from the customer register.
        EXPECT_EQ(sarake("SELECT Count(*) FROM " + otsikot +
                         " WHERE Nz(Istunto, '') = '' OR Nz(Laskutusnimi, '') = '' OR Nz(Vaihe, '') <> '' OR "
                         "Nz(Laskunnumero, '') <> '' OR Loppusumma <= 0"),
                  QStringList{"0"});
        // The same columns are read from the rows and from the headers. DISTINCT folds the rows of
        // one document into one line, so the lists match only if each row repeats its header's
        // identifier, date, customer, session and invoice number, and each header has at least one
        // row.
        const QString linkki = "SELECT DISTINCT Laskuntunniste & '|' & Päivämäärä & '|' & Asiakasnumero & '|' & Istunto & "
                               "'|' & Nz(Laskunnumero, '') FROM ";
        EXPECT_EQ(sarake(linkki + rivit + " ORDER BY 1"), sarake(linkki + otsikot + " ORDER BY 1"));
    }
    // The pattern matches the marker files of a save in progress, and none may remain once the
    // demo is ready.
    EXPECT_TRUE(QDir(kansio).entryList({"kesken_*.tmp"}).isEmpty());
}

TEST_F(CreateCompanyTest, ColumnReadersGiveDefaults)
{
    // Set before the first read, because a column title contains the currency: EURO gives
    // "yht.euro" below, in small letters.
    QmvAloitus::gRahayksikko = "EURO";
    EXPECT_EQ(LsPerustiedot::Saratieto("OTSIKKO2").toString(), "nimike");
    EXPECT_EQ(platform::text::readLines(company + "sarat.oma").size(), 39);
    EXPECT_EQ(LsPerustiedot::Saratieto("OTSIKKO6").toString(), "yht.euro");
    EXPECT_EQ(LsPerustiedot::SaraJarjestyksessa(13), 12);
    EXPECT_DOUBLE_EQ(LsPerustiedot::RuutuSaratieto("LEVEYS14"), 645.1654);
    EXPECT_EQ(platform::text::readLines(company + "saratruu.oma").size(), 45);
    // Replaces the whole file with a single line. The next reads show that the file is consulted
    // again, and that a key missing from an existing file gives 0 and not a default width.
    platform::text::writeLines(company + "saratruu.oma", {"NÄKYY3 = -1"});
    EXPECT_DOUBLE_EQ(LsPerustiedot::RuutuSaratieto("NÄKYY3"), -1);
    EXPECT_DOUBLE_EQ(LsPerustiedot::RuutuSaratieto("LEVEYS13"), 0);
}

TEST_F(CreateCompanyTest, MemoFieldsAreTheFortySecondFieldOfTheCustomerRegister)
{
    // Points the company's customer register at the file created below, which is where
    // OnkoMuistio1kenttaa() has to look.
    LsPerustiedot::kirjoitaPerustiedot(company + "perus.oma", {{"ASIAKKAAT", company + "asiakas.wak"}});
    // The two sides of the limit: 41 fields must give false and 42 true. The fields are called K0,
    // K1 and so on, so the answer can come only from their number and not from a name.
    for (const int kenttia : {41, 42}) {
        // Each round starts from no file, so the table of 41 fields is not in the way of the one
        // with 42. In the first round there may be nothing to remove.
        QFile::remove(company + "asiakas.wak");
        QStringList kentat;
        for (int i = 0; i < kenttia; ++i)
            kentat << QStringLiteral("K%1 TEXT(50)").arg(i);
        auto db = platform::dao::Database::create(company + "asiakas.wak");
        db.Execute("CREATE TABLE Asiakkaat (" + kentat.join(", ") + ")");
        // Closed before the check, so that the register is complete on disk when it is opened
        // again.
        db.Close();
        EXPECT_EQ(LsPerustiedot::OnkoMuistio1kenttaa(), kenttia == 42) << kenttia;
    }
}

}  // namespace

#include "app/creation/frmLuoUusiYritys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

TEST_F(CreateCompanyTest, DialogProposesFolderConvertsAccountsAndCreates)
{
    frmLuoUusiYritys dlg;
    // The dialog opens with a folder name already filled in. It has six letters, one more than a
    // proposal made from a company name keeps.
    EXPECT_EQ(dlg.txtHakemisto->text(), "velmor");
    EXPECT_EQ(dlg.cboRy->currentText(), "EURO");
    // Setting the name is enough to replace the folder name. The proposal follows the text field
    // and does not wait for a button.
    dlg.txtNimi->setText("Äänekosken Auto Oy");
    EXPECT_EQ(dlg.txtHakemisto->text(), "nekos");

    // The index in these arrays is the account's own number: row 4 is saved as IBAN4, as the end
    // of the test shows.
    dlg.txtPankki[4]->setText("159030-776");
    // A BIC that is already filled in stops the conversion and the IBAN stays empty. Once the
    // field is cleared, the same button converts the account.
    dlg.txtBIC[4]->setText("X");
    dlg.cmdIBANiksi[4]->click();
    EXPECT_EQ(dlg.txtIBAN[4]->text(), "");
    dlg.txtBIC[4]->clear();
    dlg.cmdIBANiksi[4]->click();
    // The part after the hyphen is padded with zeros to eight digits: 159030-776 becomes 159030
    // 00000776. FI and the check digits 37 go in front, and the result is grouped by four.
    EXPECT_EQ(dlg.txtIBAN[4]->text(), "FI37 1590 3000 0007 76");

    // The dialog is never run with exec(), so the click itself must create the company and set the
    // result.
    dlg.cmdOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(LsPerustiedot::Perustieto("IBAN4"), "FI37 1590 3000 0007 76");
    EXPECT_EQ(LsPerustiedot::Perustieto("PENNINPYÖRISTYS"), "e");
}

}  // namespace

#include "app/frame/frmVelhoDBnimi.h"

namespace {

TEST_F(CreateCompanyTest, LastWizardStepProposesAndSetsDatabase)
{
    // The file named after the company folder is taken, so the proposal moves on to the number 1.
    platform::text::writeText(company + "Testiyritys.qas", "");
    frmVelhoDBnimi dlg;
    EXPECT_EQ(dlg.txtDBnimi->text(), "Testiyritys1.qas");
    dlg.cmdOK->click();
    // An accepted name clears the cancel flag and sets the full path of the database.
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
    EXPECT_EQ(QmvAloitus::gLaskutustietokanta, company + "Testiyritys1.qas");
    // Only the file name is taken: the database always goes into the company folder.
    const QList<QPair<QString, QString>> names = {
        {"/tmp/muu.qas", "muu.qas"}, {"..\\..\\toinen.qas", "toinen.qas"}, {" ../kolmas.qas ", "kolmas.qas"}};
    for (const auto &[typed, taken] : names) {
        dlg.txtDBnimi->setText(typed);
        dlg.cmdOK->click();
        EXPECT_EQ(QmvAloitus::gLaskutustietokanta, company + taken) << typed.toStdString();
    }
    // Nothing usable is left of these once the folder part is removed: "a/" ends in a slash, and
    // "." and ".." name folders.
    for (const QString &empty : {QString(".."), QString("a/"), QString(".")}) {
        // Set to true first, because an accepted OK would clear it. If it is still true
        // afterwards, the name was refused.
        QmvAloitus::gPeruutettu = true;
        testhook::queueMsgBoxAnswer(vbOK);
        dlg.txtDBnimi->setText(empty);
        dlg.cmdOK->click();
        EXPECT_EQ(testhook::lastShown().text, "Syötä laskutustietokannan nimi.") << empty.toStdString();
        EXPECT_TRUE(QmvAloitus::gPeruutettu);
    }
    // Still the last name accepted in the loop before, so the three refused ones left the setting
    // alone.
    EXPECT_EQ(QmvAloitus::gLaskutustietokanta, company + "kolmas.qas");
    frmVelhoPerus perus;
    perus.cmdPeruuta->click();
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
}

}  // namespace
