// The customer and product windows of invoice entry: captions, payment terms, double-clicks into
// the document, new rows and their numbers, the grid's ditto and delete question, Etsi, F7 and the
// customer picker.
#include "invoice_entry/customer_fixture.h"

#include "foundation/numbers_money.h"
#include "registers/frmKysyAsno.h"
#include "registers/sort_dialogs.h"
#include "registers/stock_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;
using namespace LsGlobaalit;

namespace {

// Adds nothing to CustomerFixture but a suite name. The tests write register rows with asiakas()
// and tuote(), usually before avaaKaikki(), drive the windows through their widgets and menu
// actions, and read the outcome from the data controls, the document fields or the grids.
class CustomerWindows : public CustomerFixture {};

// Types a value into a cell of a grid as the user does: select, type, Enter.
void kirjoita(DataGrid *g, int rivi, int sarake, const QString &teksti)
{
    g->setFocus();
    g->moveTo(rivi, sarake);
    // A failed ASSERT returns from this helper only, so the calling test goes on after the failure
    // is recorded. The macro also needs the helper to return void.
    ASSERT_TRUE(g->openEditor(teksti));
    ASSERT_TRUE(g->commitEdit());
    // Delivers what the commit has posted to the event queue, so that it has run before the caller
    // looks at the result.
    QCoreApplication::sendPostedEvents();
}

}  // namespace

TEST_F(CustomerWindows, CaptionsTermsAndCurrencyColumns)
{
    auto db = platform::dao::Database::open(asiakkaat);
    // With no payment terms in the register file, building the windows has nothing to load, which
    // is the case checked further down.
    db.Execute(QStringLiteral("DELETE FROM Maksuehdot"));
    db.Close();
    open();
    // A marker row that no register holds. It is set after open() and before the two windows are
    // made, so its survival shows that their construction did not clear or replace the list.
    gMaksuehdot = {{QStringLiteral("X"), QStringLiteral("ennallaan")}};
    tuoteikkuna = std::make_unique<frmTuote>();
    asiakasikkuna = std::make_unique<frmAsiakas>();
    EXPECT_EQ(asiakasikkuna->windowTitle(), QStringLiteral("Asiakkaat - ") + asiakkaat);
    EXPECT_EQ(tuoteikkuna->windowTitle(), QStringLiteral("Tuotteet - ") + tuotteet);
    ASSERT_EQ(gMaksuehdot.size(), 1);  // an empty table keeps the list
    EXPECT_EQ(gMaksuehdot[0].teksti, QStringLiteral("ennallaan"));
    EXPECT_EQ(asiakasikkuna->lstKelaaKentta->itemText(0), QStringLiteral("Nimi"));
    // The column is looked up by its field name, which still says mk, while the caption shown to
    // the user says euro.
    EXPECT_EQ(asiakasikkuna->grdAsiakas->Columns(QStringLiteral("Ostanut mk")).Caption(), QStringLiteral("Ostanut euro"));
    for (const char *nimi : {"mnuTiedostoLopeta", "mnuMuokkaaLisaaEteen", "mnuMuokkaaJarjesta",
                             "mnuMuokkaaUudistaTaulukko", "mnuNaytaKaikkiSarat", "mnuIkkunaSuositus"})
        EXPECT_NE(asiakasikkuna->findChild<QAction *>(QString::fromLatin1(nimi)), nullptr) << nimi;
    EXPECT_NE(tuoteikkuna->findChild<QAction *>(QStringLiteral("mnuNollaaVarasto")), nullptr);

    asiakas({{"Numero", "1001"}, {"Nimi", "Oy Esimerkki Ab"}, {"Lisänimi", "Myynti"}});
    // The card went straight into the file behind the open window, so the window has to be
    // refreshed before its caption and number box can show it.
    LsLaskunSyotto::UudistaAsiakkaatIkkuna();
    EXPECT_EQ(asiakasikkuna->windowTitle(),
              QStringLiteral("Asiakas: 1001  Oy Esimerkki Ab, Myynti / ") + asiakkaat);
    EXPECT_EQ(asiakasikkuna->txtAsno->text(), QStringLiteral("1001"));
}

// A double-click copies the card into the number box, billing address, payment term, discount and
// the field that the form settings tie to the contact person, but not into the delivery address.
TEST_F(CustomerWindows, DoubleClickedCustomerFillsTheBillingSide)
{
    // Ties a field of the document to the card's Yhteyshenkilö1. That is how Maija ends up in
    // UserDataOts3 at the end of this test.
    lomake("lasots34.oma", {"cboAkKentta(0) = Yhteyshenkilö1"});
    // The number and name carry trailing spaces on purpose: the document must receive them
    // trimmed, as "1001" and "Oy Esimerkki Ab".
    asiakas({{"Numero", "1001  "}, {"Nimi", "Oy Esimerkki Ab  "}, {"Osoite", "Katu 1"}, {"Paikka", "00100 Helsinki"},
             {"Maksuehto", "3"}, {"Alennus", 5.0}, {"Yhteyshenkilö1", "Maija"}});
    frmLasku &w = avaaKaikki();
    // Marks the delivery address after the windows are open, so that a double-click which also
    // filled that side would overwrite the marker.
    UserDataToimOs(0, 1) = QStringLiteral("ennallaan");
    asiakasikkuna->grdAsiakas->setRow(0);
    // The signal is emitted by hand with the grid's current index, so setRow(0) has to come first.
    emit asiakasikkuna->grdAsiakas->doubleClicked(asiakasikkuna->grdAsiakas->currentIndex());
    EXPECT_EQ(w.txtAsno->text(), QStringLiteral("1001"));
    EXPECT_EQ(osoite(UserDataLaskOs), QStringList({"Oy Esimerkki Ab", "", "Katu 1", "00100 Helsinki", ""}));
    EXPECT_EQ(UserDataToimOs.arvo(0), QStringLiteral("ennallaan"));
    EXPECT_EQ(UserDataOts1.arvo(2), QStringLiteral("30 vrk netto"));  // the register's default term 3
    // Compared as a number, so the text form in which the discount is stored does not matter.
    EXPECT_EQ(VareZevYht2::fe_yleisval(UserDataSummat.arvo(1)), 5.0);
    EXPECT_EQ(UserDataOts3.arvo(0), QStringLiteral("Maija"));
}

// Each added product becomes one row, and the values the card lacks are filled in: the unit kpl,
// price 0, rate 24 and account 3000 for plain products.
TEST_F(CustomerWindows, DoubleClickedProductBecomesARow)
{
    tuote({{"Tuotenumero", "A1"}, {"Nimike", "Ruuvi"}, {"Myyntihinta", 2.5}});
    tuote({{"Tuotenumero", "B2"}, {"Nimike", "Mutteri"}, {"Myyntihinta", 1.0}, {"ALVkoodi", 14.0},
           {"Yksikkö", "pkt"}, {"Tiliöintikoodi", "3333"}});
    tuote({{"Tuotenumero", "C3"}, {"Nimike", "Kirja"}, {"ALVkoodi", 10.0}});
    // The text in Selite10 marks an export customer. It has no effect until the customer's number
    // is in the box, just before the fourth row is added.
    asiakas({{"Numero", "2000"}, {"Nimi", "Vienti Oy"}, {"Selite10", "vienti alv0"}});
    frmLasku &w = avaaKaikki();
    // Adds the product at the zero-based position rivi. lisaaTuoteriviksi() takes no argument and
    // works on the register's current record, so the record has to be moved first.
    auto lisaa = [&](int rivi) {
        frmTuote::datTuote().Recordset.MoveFirst();
        if (rivi > 0)
            frmTuote::datTuote().Recordset.Move(rivi);
        frmTuote::lisaaTuoteriviksi();
    };
    lisaa(0);
    lisaa(1);
    lisaa(2);  // a rate without its own account: the first row's
    // No Enter is sent: having the number in the box is enough for the next row to follow this
    // customer.
    w.txtAsno->setText(QStringLiteral("2000"));
    lisaa(0);
    // A clone has its own current record, so walking through the rows does not move the one the
    // document grid is on.
    platform::dao::Recordset rivit = datTuoterivit().Recordset.Clone();
    QStringList saatu;
    for (rivit.MoveFirst(); !rivit.Eof(); rivit.MoveNext())
        saatu << QStringList{rivit.Fields["Järjestys"].Value().toString(), rivit.Fields["Tuotenumero"].Value().toString(),
                             rivit.Fields["Yksikkö"].Value().toString(), rivit.Fields["a-hinta"].Value().toString(),
                             rivit.Fields["alv %"].Value().toString(), rivit.Fields["kp-tili"].Value().toString()}
                     .join(u'/');
    // Rows 1 and 4 are the same product A1. Only the customer set in between turns the rate from
    // 24 to 0 and the account from 3000 to 3005. B2 keeps its own rate 14 and account 3333.
    EXPECT_EQ(saatu, QStringList({"1/A1/kpl/2.5/24/3000", "2/B2/pkt/1/14/3333", "3/C3/kpl/0/10/3000",
                                   "4/A1/kpl/2.5/0/3005"}));
}

TEST_F(CustomerWindows, NewCustomerRowsGetFreeNumbersAndTakenNumbersAreAskedAbout)
{
    avaaKaikki();
    DataGrid *g = asiakasikkuna->grdAsiakas;
    // The row index equal to RowCount() is the blank row below the last card, so typing there
    // creates a card. The register is empty, and its first card gets 1001.
    kirjoita(g, g->RowCount(), 0, QStringLiteral("Eka Oy"));
    EXPECT_EQ(frmAsiakas::datAsiakas().Recordset.Fields["Numero"].Value().toString(), QStringLiteral("1001"));

    asiakas({{"Numero", "1040"}, {"Nimi", "A"}});
    asiakas({{"Numero", "1040"}, {"Nimi", "B"}});
    // The two cards were added directly to the file, so the window must reread it before the next
    // row is typed.
    LsLaskunSyotto::UudistaAsiakkaatIkkuna();
    // Typed number 1040 is taken twice: asked for each other card while the answer is No.
    testhook::queueMsgBoxAnswer(vbNo);
    testhook::queueMsgBoxAnswer(vbNo);
    const int numero = g->ColumnCount() > 5 ? 5 : 0;
    kirjoita(g, g->RowCount(), numero, QStringLiteral("1040"));
    // The offer is 1041, the number after the typed one, although the lower 1002 is also free.
    EXPECT_EQ(testhook::lastShown().text,
              QStringLiteral("Asiakasnumero 1040 on jo käytössä. Seuraava vapaa numero olisi 1041. Käytänkö sitä?"));
    // Both queued answers are used up, which shows that the question came once for each of the two
    // cards holding 1040.
    EXPECT_EQ(testhook::pendingAnswers(), 0);
    // Yes at the first question: the new card takes 1041 and is not asked about again.
    testhook::queueMsgBoxAnswer(vbYes);
    kirjoita(g, g->RowCount(), numero, QStringLiteral("1040"));
    EXPECT_EQ(frmAsiakas::datAsiakas().Recordset.Fields["Numero"].Value().toString(), QStringLiteral("1041"));
    // A single Yes was queued and is gone, so the new number 1041 was accepted.
    EXPECT_EQ(testhook::pendingAnswers(), 0);

    // numtark.oma "0" turns the question off.
    lomake("numtark.oma", {"chkAsiakasnumero = 0"});
    // The list of shown boxes gathers everything since the start of the test. Without clearing it,
    // the questions above would make the next check fail.
    testhook::clearShown();
    kirjoita(g, g->RowCount(), numero, QStringLiteral("1040"));
    EXPECT_TRUE(testhook::shown().isEmpty());
}

// Runs in one session over three products, and the order matters: the deletion of the third one
// decides what the searches afterwards can find.
TEST_F(CustomerWindows, DittoDeleteQuestionEtsiAndF7)
{
    tuote({{"Tuotenumero", "A1"}, {"Nimike", "Ruuvi"}, {"Myyntihinta", 2.5}});
    tuote({{"Tuotenumero", "B2"}, {"Nimike", "Mutteri"}});
    tuote({{"Tuotenumero", "C3"}, {"Nimike", "Aluslevy"}});
    frmLasku &w = avaaKaikki();
    DataGrid *g = tuoteikkuna->grdTuote;
    // Column 6 is the price. A lone "." copies the cell above, so B2, which has no price, takes
    // 2.5 from A1.
    kirjoita(g, 1, 6, QStringLiteral("."));
    EXPECT_EQ(g->rowSource()->value(1, 6).toDouble(), 2.5);
    // Emptying the cell stores no value at all, not 0, so the variant read back is invalid.
    kirjoita(g, 1, 6, QString());
    EXPECT_FALSE(g->rowSource()->value(1, 6).isValid());

    testhook::queueMsgBoxAnswer(vbNo);
    g->setFocus();
    g->moveTo(2, 0);
    // The first Delete is answered No and must leave all three rows. The second, answered Yes,
    // removes row 2, the product C3.
    key(g, Qt::Key_Delete);
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Poistetaanko rivi?"));
    EXPECT_EQ(g->RowCount(), 3);
    testhook::queueMsgBoxAnswer(vbYes);
    key(g, Qt::Key_Delete);
    EXPECT_EQ(g->RowCount(), 2);

    // Etsi finds the next match after the current row and wraps to the top.
    frmTuote::datTuote().Recordset.MoveFirst();
    // The search starts after the current record A1, although its name Ruuvi also contains a "u",
    // and stops at B2, Mutteri.
    tuoteikkuna->Etsi(QStringLiteral("u"));
    EXPECT_EQ(frmTuote::datTuote().Recordset.Fields["Tuotenumero"].Value().toString(), QStringLiteral("B2"));
    // Aluslevy would have matched next, but C3 was deleted above, so the search wraps round to
    // Ruuvi.
    tuoteikkuna->Etsi(QStringLiteral("u"));
    EXPECT_EQ(frmTuote::datTuote().Recordset.Fields["Tuotenumero"].Value().toString(), QStringLiteral("A1"));
    // A quote and the wildcard characters are plain text to the search. Nothing contains them, and
    // a search without a match leaves the current record where it was.
    tuoteikkuna->Etsi(QStringLiteral("'%_"));
    EXPECT_EQ(frmTuote::datTuote().Recordset.Fields["Tuotenumero"].Value().toString(), QStringLiteral("A1"));

    // F7 in the product grid takes the document grid to its blank row, the one whose index equals
    // RowCount().
    key(g, Qt::Key_F7);
    EXPECT_EQ(w.grdTuoterivit->Row(), w.grdTuoterivit->RowCount());
}

TEST_F(CustomerWindows, PickerListsDistinctCustomersAndNeedsANumber)
{
    asiakas({{"Numero", "1"}, {"Nimi", "Beta"}});
    asiakas({{"Numero", "1"}, {"Nimi", "Beta"}});
    asiakas({{"Numero", "2"}, {"Nimi", "Alfa"}, {"Lisänimi", "50% Oy"}});
    // The list is filled already when the dialog is constructed. The two identical cards of
    // customer 1 become one line.
    frmKysyAsno d;
    EXPECT_EQ(d.grid->RowCount(), 2);
    EXPECT_EQ(d.txtAsno->text(), QStringLiteral("2"));  // ordered by name
    // Only the Lisänimi of customer 2 contains this text, so the search box for the name covers
    // that field too.
    d.txtNimi->setText(QStringLiteral("50%"));
    d.cmdEtsiAsiakas->click();
    EXPECT_EQ(d.grid->RowCount(), 1);
    d.txtNimi->setText(QStringLiteral("ei ketään"));
    d.cmdEtsiAsiakas->click();
    EXPECT_EQ(d.grid->RowCount(), 0);
    // With no line left to point at, the number box is emptied, which sets up the OK without a
    // number below.
    EXPECT_TRUE(d.txtAsno->text().isEmpty());
    d.cmdOK->click();
    EXPECT_TRUE(d.cancelled());  // OK without a number does nothing
}

TEST_F(CustomerWindows, StockResetFromTheProductWindowShowsTheNewCountsInPlace)
{
    tuote({{"Tuotenumero", "A1"}, {"Nimike", "Ruuvi"}, {"Varastossa kpl", 5.0}});
    tuote({{"Tuotenumero", "B2"}, {"Nimike", "Mutteri"}, {"Varastossa kpl", 7.0}});
    avaaKaikki();
    DataGrid *g = tuoteikkuna->grdTuote;
    g->setRow(1);
    // The handler has to be queued before the menu action is triggered, because the modal dialog
    // holds up the test until it is closed.
    testhook::queueModal<frmNollaaVarasto>([](frmNollaaVarasto &d) {
        // Turns on the stock count alone and every other box off, so whatever the dialog had
        // ticked by default plays no part.
        for (QCheckBox *b : d.findChildren<QCheckBox *>())
            b->setChecked(b->objectName() == QLatin1String("chkVarastossaKpl"));
        testhook::queueMsgBoxAnswer(vbYes);
        d.cmdOK->click();
    });
    tuoteikkuna->findChild<QAction *>(QStringLiteral("mnuNollaaVarasto"))->trigger();
    EXPECT_EQ(g->currentIndex().row(), 1);
    const int sarake = g->Columns(QStringLiteral("Varastossa kpl")).ColIndex();
    // Reads the grid's own model, not the file, so a reset that reached only the file would still
    // show 5 and 7 here.
    for (int rivi = 0; rivi < 2; ++rivi)
        EXPECT_EQ(VareZevYht2::fe_yleisval(g->model()->index(rivi, sarake).data().toString()), 0.0) << rivi;
}

TEST_F(CustomerWindows, NewDocumentPutsTheCompanysProductRegisterBack)
{
    tuote({{"Tuotenumero", "A1"}, {"Nimike", "Ruuvi"}});
    frmLasku &w = avaaKaikki();
    frmTuote::sidoKortisto(company + QStringLiteral("1001.wtk"));  // a customer's own register, missing here
    // Makes sure that the other register really is attached. Otherwise the check after UusiLasku()
    // would hold without anything having been put back.
    ASSERT_NE(frmTuote::datTuote().DatabaseName, tuotteet);
    w.UusiLasku();
    EXPECT_EQ(frmTuote::datTuote().DatabaseName, tuotteet);
    EXPECT_TRUE(frmTuote::datTuote().Recordset.isOpen());
    EXPECT_TRUE(tuoteikkuna->windowTitle().startsWith(QStringLiteral("Tuote: A1")));
}

TEST_F(CustomerWindows, TheCustomerAndProductWindowsSortTheirRegistersForGood)
{
    for (const char *nimi : {"Berg", "Aalto", "Virta"})
        asiakas({{"Nimi", QString::fromUtf8(nimi)}});
    tuote({{"Tuotenumero", "10"}, {"Nimike", "Ruuvi"}});
    tuote({{"Tuotenumero", "2"}, {"Nimike", "Mutteri"}});
    avaaKaikki();
    testhook::queueModal<frmAakkosta>([](frmAakkosta &d) {
        // isVisibleTo() asks whether the option itself is hidden, whatever the state of the dialog
        // around it.
        EXPECT_FALSE(d.optPaikkaNouseva->isVisibleTo(&d));  // no town options for products
        d.lstKentat->setCurrentText(QStringLiteral("Tuotenumero"));
        // As text "10" sorts before "2". Numerically 2 comes first, which is what the grid's top
        // row must show.
        d.optNumeerinen->setChecked(true);
        d.cmdOK->click();
    });
    tuoteikkuna->findChild<QAction *>(QStringLiteral("mnuJarjestaPysyvasti"))->trigger();
    // The grid is read only after the posted and pending events have been handled, so a refresh
    // left to the event loop is done by then.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(tuoteikkuna->grdTuote->Text(0, tuoteikkuna->grdTuote->Columns(QStringLiteral("Tuotenumero")).ColIndex()),
              QStringLiteral("2"));

    testhook::queueModal<frmAakkosta>([](frmAakkosta &d) {
        d.lstKentat->setCurrentText(QStringLiteral("Nimi"));
        d.optLaskeva->setChecked(true);
        d.cmdOK->click();
    });
    asiakasikkuna->mnuMuokkaaJarjesta->trigger();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const int nimi = asiakasikkuna->grdAsiakas->Columns(QStringLiteral("Nimi")).ColIndex();
    EXPECT_EQ(asiakasikkuna->grdAsiakas->Text(0, nimi), QStringLiteral("Virta"));
    // Descending by name gives Virta, Berg, Aalto, so the last of the three rows is Aalto.
    EXPECT_EQ(asiakasikkuna->grdAsiakas->Text(2, nimi), QStringLiteral("Aalto"));
    auto db = platform::dao::Database::open(asiakkaat);
    // The sort must not leave its work table zzAakkostus behind in the register file.
    EXPECT_FALSE(db.TableDefs.Exists(QStringLiteral("zzAakkostus")));
}
