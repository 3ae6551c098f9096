// Product rows of the entry window: a typed number or barcode fills the row, the cell check and the
// decimal key, F8 and the search result, the row keys, and the "Muokkaa" menu's row commands.
#include "customer_fixture.h"
#include "row_buffer_listing.h"

#include "foundation/numbers_money.h"
#include "documents/screen/product_rows.h"
#include "platform/dao/TableDefs.h"
#include "platform/dao/WorkCounters.h"
#include "registers/register_databases.h"
#include "report_engine/clipboard_output.h"

#include "invoice_entry/dialogs/frmJarjTrivi.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>

using namespace LsGlobaalit;
using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

class ProductRows : public CustomerFixture {
protected:
    void SetUp() override
    {
        CustomerFixture::SetUp();
        LsAloitus::asetaPiippaus([this] { ++piippauksia; });
    }

    void TearDown() override
    {
        LsAloitus::asetaPiippaus({});
        QLocale::setDefault(QLocale::system());
        CustomerFixture::TearDown();
    }

    frmLasku &avaa()
    {
        frmLasku &w = avaaKaikki();
        w.show();
        w.activateWindow();
        QApplication::processEvents();
        return w;
    }

    void viivakoodikentta()
    {
        auto db = platform::dao::Database::open(tuotteet);
        db.TableDefs[QStringLiteral("Tuotteet")].Fields.Append(
            platform::dao::Field(QStringLiteral("Viivakoodi"), platform::dao::dbText, 50));
    }

    static QStringList rivit(const QStringList &kentat) { return rivipuskurinRivit(kentat); }

    void tuotteita()
    {
        tuote({{"Tuotenumero", "100"}, {"Tuoteryhmä", "Rauta"}, {"Nimike", "Ruuvi"}, {"Yksikkö", "pkt"},
               {"Myyntihinta", 2.5}, {"ALVkoodi", 14.0}, {"Tiliöintikoodi", "3333"}});
        tuote({{"Tuotenumero", "105"}, {"Nimike", "Pipe wrench"}, {"Myyntihinta", 10.0}});
        tuote({{"Tuotenumero", "200"}, {"Nimike", "Drainpipe"}, {"Myyntihinta", 4.0}, {"ALVkoodi", 24.0}});
    }

    int piippauksia = 0;
};

TEST_F(ProductRows, CellCheckAndDitto)
{
    using LsLaskunSyotto::tuoterivinSoluKelpaa;
    const struct {
        int sarake;
        const char *teksti;
        bool kelpaa;
        const char *tulos;
    } tapaukset[] = {{3, "12,5", true, "12,5"}, {3, "-3", true, "-3"},       {3, "12 kpl", false, ""},
                     {3, "1 2", false, ""},     {10, "24a", false, ""},      {10, "1-2", true, "1-2"},
                     {5, "  ", true, "0"},      {12, "", true, "0"},         {2, "12 kpl", true, "12 kpl"},
                     {4, "", true, ""},         {13, "3000a", true, "3000a"}, {5, "1.5", true, "1.5"}};
    for (const auto &t : tapaukset) {
        QString teksti = QString::fromUtf8(t.teksti);
        EXPECT_EQ(tuoterivinSoluKelpaa(t.sarake, teksti), t.kelpaa) << t.sarake << " " << t.teksti;
        if (t.kelpaa)
            EXPECT_EQ(teksti, QString::fromUtf8(t.tulos)) << t.teksti;
    }
    EXPECT_EQ(LsLaskunSyotto::toistoRivilta(QStringLiteral("."), QStringLiteral("Ruuvi")), QStringLiteral("Ruuvi"));
    EXPECT_EQ(LsLaskunSyotto::toistoRivilta(QStringLiteral(",x"), 2.5), QStringLiteral("2,5"));
    EXPECT_EQ(LsLaskunSyotto::toistoRivilta(QStringLiteral("."), QVariant()), QString());
    EXPECT_EQ(LsLaskunSyotto::toistoRivilta(QStringLiteral("a."), QStringLiteral("b")), QStringLiteral("a."));
}

TEST_F(ProductRows, TypedNumbersFillRowsOrStayFreeText)
{
    tuotteita();
    tuote({{"Tuotenumero", "300"}, {"Nimike", "Mutteri"}, {"Myyntihinta", 1.0}});  // no unit, no VAT code
    frmLasku &w = avaa();
    DataGrid *g = w.grdTuoterivit;

    kirjoitaSoluun(g, 0, 0, QStringLiteral("100"));
    EXPECT_EQ(g->Row(), 0);
    EXPECT_EQ(g->Col(), 3);  // the quantity is typed next
    kirjoitaSoluun(g, 1, 0, QStringLiteral("300"));
    kirjoitaSoluun(g, 2, 0, QStringLiteral("999"));
    EXPECT_EQ(g->Col(), 2);  // a free-text row: its name next
    EXPECT_EQ(piippauksia, 0);  // no barcode field: no lookup, no beep
    EXPECT_EQ(rivit({"Järjestys", "Tuotenumero", "Tuoteryhmä", "Nimike", "Yksikkö", "a-hinta", "alv %", "kp-tili"}),
              QStringList({"1/100/Rauta/Ruuvi/pkt/2.5/14/3333", "2/300//Mutteri/kpl/1/24/3000", "3/999//////"}));
    // An Enter's writes of the row are committed by its end: nothing stays open on the row table.
    EXPECT_EQ(w.tuoterivit().database().transactionLevel(), 0);

    // A typed quantity computes the row and the cursor moves one column right.
    kirjoitaSoluun(g, 0, 3, QStringLiteral("4"));
    EXPECT_EQ(rivit({"yhteensä mk"}).value(0), QStringLiteral("10"));
    EXPECT_EQ(g->Col(), 4);
}

TEST_F(ProductRows, TabFromTheNumberLeavesTheProductsFieldsInTheRow)
{
    // Tab opens the group's editor before the product fills the row; the cursor then goes on to the
    // quantity, which commits that editor: it holds the product's group, so nothing is stored over it.
    tuotteita();
    frmLasku &w = avaa();
    DataGrid *g = w.grdTuoterivit;
    kirjoitaSoluun(g, 0, 0, QStringLiteral("100"), Qt::Key_Tab);
    EXPECT_EQ(g->Row(), 0);
    EXPECT_EQ(g->Col(), 3);
    EXPECT_EQ(rivit({"Tuotenumero", "Tuoteryhmä", "Nimike", "a-hinta", "kp-tili"}),
              QStringList({"100/Rauta/Ruuvi/2.5/3333"}));
    EXPECT_EQ(g->Text(0, 1), QStringLiteral("Rauta"));
}

TEST_F(ProductRows, BarcodesAndUnknownNumbersWithABarcodeField)
{
    viivakoodikentta();
    tuotteita();
    tuote({{"Tuotenumero", "B2"}, {"Nimike", "Mutteri"}, {"Viivakoodi", "6412345"}, {"Myyntihinta", 1.0},
           {"ALVkoodi", 24.0}, {"Tiliöintikoodi", "3444"}});
    frmLasku &w = avaa();
    DataGrid *g = w.grdTuoterivit;
    kirjoitaSoluun(g, 0, 0, QStringLiteral("6412345"));
    EXPECT_EQ(g->Col(), 3);
    kirjoitaSoluun(g, 1, 0, QStringLiteral("XYZ"));
    EXPECT_EQ(piippauksia, 1);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(rivit({"Tuotenumero", "Nimike"}), QStringList({"B2/Mutteri", "XYZ/"}));
    EXPECT_EQ(rivit({"kp-tili"}).value(0), QStringLiteral("3444"));
}

// The product's account code is read with its find, for that Enter only: a code changed in the
// register between two Enters of the same number reaches the next row, and the Enter leaves no read
// open on the register (another user's write goes through).
TEST_F(ProductRows, AccountCodeIsReadAnewAtEveryEnter)
{
    tuotteita();
    frmLasku &w = avaa();
    DataGrid *g = w.grdTuoterivit;
    const struct {
        const char *koodi;  // written to the card before the row's Enter
        const char *tili;   // the row's account (an empty code: the 14 % rate's)
    } tapaukset[] = {{nullptr, "3333"}, {"3555", "3555"}, {"", "3001"}, {"3666", "3666"}};
    int rivi = 0;
    for (const auto &t : tapaukset) {
        if (t.koodi) {
            auto db = platform::dao::Database::open(tuotteet);
            db.setBusyTimeout(0);
            db.Execute(QStringLiteral("UPDATE Tuotteet SET [Tiliöintikoodi] = ? WHERE Tuotenumero = '100'"),
                       {QString::fromUtf8(t.koodi)});
        }
        kirjoitaSoluun(g, rivi, 0, QStringLiteral("100"));
        EXPECT_EQ(frmTuote::datTuote().Database.transactionLevel(), 0) << rivi;
        EXPECT_EQ(rivit({"kp-tili"}).value(rivi), QString::fromUtf8(t.tili)) << rivi;
        ++rivi;
    }
}

// Where several cards share a number (in any letter case) the row takes the first in the register's
// order, its name and its account, with or without the register's index by number.
TEST_F(ProductRows, SharedNumbersTakeTheFirstCardWithOrWithoutTheIndex)
{
    tuote({{"Tuotenumero", "400"}, {"Nimike", "Eka"}, {"Tiliöintikoodi", "3100"}});
    tuote({{"Tuotenumero", "ab5"}, {"Nimike", "Pieni"}, {"Tiliöintikoodi", "3300"}});
    tuote({{"Tuotenumero", "400"}, {"Nimike", "Toka"}, {"Tiliöintikoodi", "3200"}});
    tuote({{"Tuotenumero", "AB5"}, {"Nimike", "Iso"}, {"Tiliöintikoodi", "3400"}});
    {
        // As an older register: no index.
        auto db = platform::dao::Database::open(tuotteet);
        db.Execute(QStringLiteral("DROP INDEX [Tuotteet.Tuotenumero]"));
        ASSERT_TRUE(KoAstuote::TuotenumeroindeksiPuuttuu(db));
    }
    frmLasku &w = avaa();
    DataGrid *g = w.grdTuoterivit;
    kirjoitaSoluun(g, 0, 0, QStringLiteral("400"));
    kirjoitaSoluun(g, 1, 0, QStringLiteral("AB5"));
    {
        auto db = platform::dao::Database::open(tuotteet);
        KoAstuote::LuoTuotenumeroindeksi(db);
        ASSERT_FALSE(KoAstuote::TuotenumeroindeksiPuuttuu(db));
    }
    kirjoitaSoluun(g, 2, 0, QStringLiteral("400"));
    kirjoitaSoluun(g, 3, 0, QStringLiteral("AB5"));
    EXPECT_EQ(rivit({"Tuotenumero", "Nimike", "kp-tili"}),
              QStringList({"400/Eka/3100", "AB5/Pieni/3300", "400/Eka/3100", "AB5/Pieni/3300"}));
}

TEST_F(ProductRows, ExemptCustomerGetsZeroRateAndItsAccount)
{
    tuotteita();
    asiakas({{"Numero", "2000"}, {"Nimi", "Vienti Oy"}, {"Selite10", "vienti alv0"}});
    frmLasku &w = avaa();
    w.txtAsno->setText(QStringLiteral("2000"));
    kirjoitaSoluun(w.grdTuoterivit, 0, 0, QStringLiteral("200"));
    EXPECT_EQ(rivit({"Tuotenumero", "alv %", "kp-tili"}), QStringList({"200/0/3005"}));
}

TEST_F(ProductRows, RefusedCellsStayInEditAndAnUnreadableRateIsConverted)
{
    tuotteita();
    frmLasku &w = avaa();
    DataGrid *g = w.grdTuoterivit;
    kirjoitaSoluun(g, 0, 0, QStringLiteral("100"));
    hook::queueMsgBoxAnswer(vbOK);
    kirjoitaSoluun(g, 0, 10, QStringLiteral("24a"));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Syötä vain numeroita ja , tai ."));
    EXPECT_TRUE(g->EditActive());
    key(g, Qt::Key_Escape);
    EXPECT_EQ(rivit({"alv %"}), QStringList({"14"}));

    // A quantity too large to compute with is refused by the cell too, not failed on.
    hook::queueMsgBoxAnswer(vbOK);
    kirjoitaSoluun(g, 0, 3, QStringLiteral("1") + QString(400, u'0'));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Luku on liian suuri. Syötä enintään 15 numeroa ennen desimaalipilkkua."));
    EXPECT_TRUE(g->EditActive());
    key(g, Qt::Key_Escape);
    EXPECT_EQ(rivit({"Määrä"}), QStringList({"1"}));

    hook::queueMsgBoxAnswer(vbOK);
    kirjoitaSoluun(g, 0, 10, QStringLiteral("1-2"));
    EXPECT_TRUE(hook::lastShown().text.startsWith(
        QStringLiteral("Syötit arvon, jota ei tunnistettu numeeriseksi:1-2\r\nMuunnetaan muotoon ")));
    EXPECT_FALSE(g->EditActive());
    const QString luku = hook::lastShown().text.section(QStringLiteral("muotoon "), 1);
    EXPECT_EQ(rivit({"alv %"}), QStringList({QString::number(VareZevYht2::fe_yleisval(luku))}));

    // On the new-row line the same rate is reported as an error and no row is added.
    expectReport();
    kirjoitaSoluun(g, 1, 10, QStringLiteral("1-2"));
    EXPECT_TRUE(logText().contains(QStringLiteral("grdTuoterivit_BeforeColUpdate")));
    EXPECT_TRUE(g->EditActive());
    key(g, Qt::Key_Escape);
    EXPECT_EQ(g->RowCount(), 1);
}

TEST_F(ProductRows, DecimalKeysTypeACommaUnderAnyLocaleAndDittoTakesTheRowAbove)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    frmLasku &w = avaa();
    DataGrid *g = w.grdTuoterivit;
    kirjoitaSoluun(g, 0, 2, QStringLiteral("Asennus"));
    g->moveTo(0, 5);
    for (const auto &[k, t] : {std::pair{Qt::Key_3, "3"}, {Qt::Key_Period, "."}, {Qt::Key_5, "5"}})
        key(g, k, Qt::NoModifier, QString::fromLatin1(t));
    key(g, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    EXPECT_EQ(g->Text(), QStringLiteral("3,5,"));
    key(g, Qt::Key_Backspace);
    key(g, Qt::Key_Return);
    EXPECT_EQ(rivit({"a-hinta"}), QStringList({"3.5"}));

    kirjoitaSoluun(g, 1, 2, QStringLiteral("."));
    EXPECT_EQ(rivit({"Nimike"}), QStringList({"Asennus", "Asennus"}));
}

TEST_F(ProductRows, NewRowTakesTheInvoiceRowDiscountOfExtraFieldTwo)
{
    lomake("monipale.oma", {QStringLiteral("chkRiviAle = 1"), QStringLiteral("lstRiviAleLisatiedossa = Lisätieto2")});
    tuotteita();
    frmLasku &w = avaa();
    UserDataOts3(1, 1) = QStringLiteral("15");
    kirjoitaSoluun(w.grdTuoterivit, 0, 2, QStringLiteral("Asennus"));
    // A product double-clicked in the product window takes it too.
    frmTuote::datTuote().Recordset.MoveFirst();
    frmTuote::lisaaTuoteriviksi();
    EXPECT_EQ(rivit({"Nimike", "ale %", "Järjestys"}), QStringList({"Asennus/15/1", "Ruuvi/15/2"}));
}

TEST_F(ProductRows, RowEndAndHiddenColumns)
{
    tuotteita();
    frmLasku &w = avaa();
    DataGrid *g = w.grdTuoterivit;
    g->Columns(13).setVisible(false);
    g->Columns(14).setVisible(false);
    EXPECT_EQ(w.viimeinenNakyvaSarake(), 12);
    kirjoitaSoluun(g, 0, 0, QStringLiteral("100"));
    kirjoitaSoluun(g, 0, 3, QStringLiteral("2"));
    EXPECT_EQ(g->Col(), 4);
    // Enter in the last visible column: column 0 of the next row.
    kirjoitaSoluun(g, 0, 12, QStringLiteral("10"));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 0);

    // A hidden column is passed over; past column 14 the cursor goes to column 1.
    g->Columns(11).setVisible(false);
    kirjoitaSoluun(g, 0, 10, QStringLiteral("24"));
    EXPECT_EQ(g->Col(), 12);
    g->setFocus();
    g->moveTo(0, 14);
    w.grdTuoterivit_AfterColUpdate(14);
    EXPECT_EQ(g->Col(), 1);
}

TEST_F(ProductRows, F8ListsMatchingProductsAndTheResultBecomesARow)
{
    tuotteita();
    frmLasku &w = avaa();
    DataGrid *g = w.grdTuoterivit;
    const struct {
        int sarake;
        const char *teksti;
        QStringList numerot;
    } haut[] = {{0, "[1", {}}, {2, "zz", {}}, {0, "10", {"100", "105"}}, {2, "pipe", {"105", "200"}}};
    for (const auto &h : haut) {
        frmLsHakutulos::sulje();
        g->setFocus();
        g->moveTo(g->RowCount(), h.sarake);
        for (QChar c : QString::fromUtf8(h.teksti))
            key(g, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode(), Qt::NoModifier, QString(c));
        key(g, Qt::Key_F8);
        frmLsHakutulos *tulos = frmLsHakutulos::loadedInstance();
        if (h.numerot.isEmpty()) {
            EXPECT_EQ(tulos, nullptr) << h.teksti;
            continue;
        }
        ASSERT_NE(tulos, nullptr) << h.teksti;
        QStringList numerot;
        for (int r = 0; r < tulos->grdHakutulos->RowCount(); ++r)
            numerot << tulos->grdHakutulos->Text(r, 1);
        EXPECT_EQ(numerot, h.numerot) << h.teksti;
        EXPECT_EQ(tulos->grdHakutulos->Text(0, 0), QStringLiteral("Ctrl A"));
    }
    // The typed texts stayed as free-text rows; the last search's row takes the product picked.
    ASSERT_NE(frmLsHakutulos::loadedInstance(), nullptr);
    EXPECT_EQ(rivit({"Tuotenumero", "Nimike"}), QStringList({"[1/", "/zz", "10/", "/pipe"}));
    frmLsHakutulos::loadedInstance()->valitsePikanappaimella(1);  // Ctrl+B: Drainpipe
    EXPECT_EQ(rivit({"Järjestys", "Tuotenumero", "Nimike", "Määrä", "a-hinta", "kp-tili"}),
              QStringList({"1/[1////", "2//zz///", "3/10////", "4/200/Drainpipe/1/4/3000"}));
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), 3);

    // From the empty line the picked product becomes the last row.
    g->moveTo(g->RowCount(), 1);
    key(g, Qt::Key_F8);
    ASSERT_NE(frmLsHakutulos::loadedInstance(), nullptr);
    frmLsHakutulos::loadedInstance()->valitsePikanappaimella(0);
    EXPECT_EQ(rivit({"Järjestys", "Tuotenumero", "Määrä"}).value(4), QStringLiteral("5/100/1"));
}

TEST_F(ProductRows, DeletingRows)
{
    addRows({{"A", QStringLiteral("1"), 2.0}, {"B", QStringLiteral("2"), 3.0}});
    frmLasku &w = avaa();
    DataGrid *g = w.grdTuoterivit;
    g->moveTo(g->RowCount(), 0);
    hook::queueMsgBoxAnswer(vbOK);
    w.mnuMuokkaaPoistaTuoterivi->trigger();
    EXPECT_TRUE(hook::lastShown().text.startsWith(QStringLiteral("Siirry ensin sille riville")));
    EXPECT_EQ(rivit({"Nimike"}), QStringList({"A", "B"}));

    g->moveTo(0, 0);
    w.mnuMuokkaaPoistaTuoterivi->trigger();
    EXPECT_EQ(rivit({"Nimike"}), QStringList({"B"}));
    EXPECT_EQ(w.lblRivi->text(), QStringLiteral(" rivi: 1 / 1 "));
    EXPECT_EQ(w.pnlMaaraYht->text(), QStringLiteral("3"));
    w.mnuMuokkaaPoistaTuoterivi->trigger();
    EXPECT_TRUE(rivit({"Nimike"}).isEmpty());
    EXPECT_EQ(w.lblRivi->text(), QStringLiteral(" 0 / 0 "));
    EXPECT_EQ(w.pnlLoppusumma->text(), QStringLiteral("0,00"));
}

TEST_F(ProductRows, PastedRowsAloneAreComputedWithTheRowDiscount)
{
    lomake("monipale.oma", {QStringLiteral("chkRiviAle = 1"), QStringLiteral("lstRiviAleLisatiedossa = Lisätieto4")});
    {
        auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        for (const char *n : {"A", "B"})
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike, Määrä, [a-hinta], [Järjestys]) VALUES (?, 2, "
                                      "10, ?)"),
                       {QString::fromLatin1(n), QString::fromLatin1(n == QByteArray("A") ? "1" : "2")});
    }
    frmLasku &w = avaa();
    UserDataOts4(0, 1) = QStringLiteral("10");
    VareZevYht2::asetaLeikepoydalle(QStringLiteral("1\t\tC\t1\tkpl\t100\r\n2\t\tD\t2\tkpl\t100\r\n3\t\tE\t3\tkpl\t100\r\n"));
    hook::queueMsgBoxAnswer(vbYes);
    w.mnuMuokkaaLiita->trigger();
    EXPECT_EQ(rivit({"Nimike", "Järjestys", "ale %", "yhteensä mk"}),
              QStringList({"A/1//", "B/2//", "C/3/10/100", "D/4/10/200", "E/5/10/300"}));
}

TEST_F(ProductRows, NumberingAsksWithNoPreselectedAndTheMenuSortsRows)
{
    addRows({{"B", QStringLiteral("5")}, {"A", QStringLiteral("9")}});
    frmLasku &w = avaa();
    hook::queueMsgBoxAnswer(vbNo);
    w.mnuJarjestysnumeroiTuoterivit->trigger();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Numeroidaan tuoterivit kuvaruudulla näkyvässä nykyisessä "
                                                     "järjestyksessä,\njotta rivien järjestys säilyisi."));
    EXPECT_EQ(hook::lastShown().style, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(boundRows(), QStringList({"B/5", "A/9"}));
    hook::queueMsgBoxAnswer(vbYes);
    w.mnuJarjestysnumeroiTuoterivit->trigger();
    EXPECT_EQ(boundRows(), QStringList({"B/1", "A/2"}));

    hook::queueModal<frmJarjTrivi>([](frmJarjTrivi &d) {
        d.lstKentat->setCurrentItem(d.lstKentat->findItems(QStringLiteral("Nimike"), Qt::MatchExactly).value(0));
        d.cmdOK->click();
    });
    w.mnuJarjestaTuoterivit->trigger();
    EXPECT_EQ(boundRows(), QStringList({"A/1", "B/2"}));
}

TEST_F(ProductRows, ProductWindowCaptionShowsTheRowsRegister)
{
    tuotteita();
    asiakas({{"Numero", "77"}, {"Nimi", "Oma Oy"}});
    const QString oma = company + QStringLiteral("77.wtk");
    KoAstuote::gKortistonLaji = QStringLiteral("tuote");
    KoAstuote::AsetaSanat();
    KoAstuote::LuoUusiTietokanta(oma);
    KoAstuote::resetRegisterGlobals();
    tuote({{"Tuotenumero", "X1"}, {"Nimike", "Oma tuote"}}, oma);
    addRows({{"Yleinen", QStringLiteral("1")}});
    {
        auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, [Järjestys]) VALUES ('X1', 'Oma', '2')"));
    }
    frmLasku &w = avaa();
    w.txtAsno->setText(QStringLiteral("77"));
    w.grdTuoterivit->moveTo(1, 2);
    EXPECT_TRUE(tuoteikkuna->windowTitle().endsWith(QStringLiteral(" / ") + oma)) << tuoteikkuna->windowTitle().toStdString();
    EXPECT_TRUE(tuoteikkuna->windowTitle().startsWith(QStringLiteral("Tuote: 100  Ruuvi"))) << tuoteikkuna->windowTitle().toStdString();
    w.grdTuoterivit->moveTo(0, 2);
    EXPECT_TRUE(tuoteikkuna->windowTitle().endsWith(QStringLiteral(" / ") + tuotteet));
}

// The rate's account is read over the connection the window's VAT table keeps open (no file opened
// for the row), as stored now: what another workstation wrote, and a file put in its place.
TEST_F(ProductRows, EnterReadsTheRateAccountsAsStoredNow)
{
    tuotteita();
    frmLasku &w = avaa();
    DataGrid *g = w.grdTuoterivit;
    const QString alv = alvkannat::alvTietokannanPolku(company);
    platform::dao::resetWorkCounters();
    kirjoitaSoluun(g, 0, 0, QStringLiteral("200"));
    EXPECT_EQ(platform::dao::workCounters().connectionsOpened, 0);
    platform::dao::Database::open(alv).Execute(QStringLiteral("UPDATE AlvTilit SET Oletustili = '3009' WHERE Prosentti = 24"));
    kirjoitaSoluun(g, 1, 0, QStringLiteral("200"));
    const QString kopio = company + QStringLiteral("palautettu.oma");
    ASSERT_TRUE(QFile::copy(alv, kopio));
    platform::dao::Database::open(kopio).Execute(QStringLiteral("UPDATE AlvTilit SET Oletustili = '3019' WHERE Prosentti = 24"));
    ASSERT_EQ(std::rename(kopio.toLocal8Bit().constData(), alv.toLocal8Bit().constData()), 0);
    kirjoitaSoluun(g, 2, 0, QStringLiteral("200"));
    EXPECT_EQ(rivit({"Tuotenumero", "kp-tili"}), QStringList({"200/3000", "200/3009", "200/3019"}));
}

// The product's price asks for the invoice's customer in the customer window: a window already on it
// is not moved at all (not even to the first card and back); one moved elsewhere comes back.
TEST_F(ProductRows, EnterLeavesTheCustomerWindowOnTheInvoicesCustomer)
{
    tuotteita();
    asiakas({{"Numero", "2000"}, {"Nimi", "Eka Oy"}});
    asiakas({{"Numero", "2001"}, {"Nimi", "Toka Oy"}});
    frmLasku &w = avaa();
    w.txtAsno->setText(QStringLiteral("2001"));
    enter(w.txtAsno);
    DataGrid *asiakasgridi = asiakasikkuna->gridi();
    const int rivi = asiakasgridi->Row();
    int siirrot = 0;
    QObject::connect(asiakasgridi->selectionModel(), &QItemSelectionModel::currentChanged, &w, [&] { ++siirrot; });
    kirjoitaSoluun(w.grdTuoterivit, 0, 0, QStringLiteral("200"));
    EXPECT_EQ(siirrot, 0);
    EXPECT_EQ(asiakasikkuna->txtAsno->text(), QStringLiteral("2001"));

    frmAsiakas::datAsiakas().Recordset.MoveFirst();
    asiakasikkuna->naytaNykyinen();
    ASSERT_EQ(asiakasikkuna->txtAsno->text(), QStringLiteral("2000"));
    kirjoitaSoluun(w.grdTuoterivit, 1, 0, QStringLiteral("200"));
    EXPECT_EQ(asiakasikkuna->txtAsno->text(), QStringLiteral("2001"));
    EXPECT_EQ(asiakasgridi->Row(), rivi);
}

// A row's new total rewrites the cash discount of the first header array: its grid shows the new
// amount in place, its current cell kept, without being built anew.
TEST_F(ProductRows, EnterShowsTheNewCashDiscountInThePlaceOfTheOld)
{
    tuotteita();
    frmLasku &w = avaa();
    UserDataOts1(2, 1) = QStringLiteral("7 vrk -2% 30 vrk netto");
    UserDataOts1.Refresh();
    w.grdOts1->moveTo(2, 1);
    kirjoitaSoluun(w.grdTuoterivit, 0, 0, QStringLiteral("200"));
    kirjoitaSoluun(w.grdTuoterivit, 0, 3, QStringLiteral("1"));
    const QString ennen = w.grdOts1->Text(8, 1);
    int nollaukset = 0;
    QObject::connect(w.grdOts1->model(), &QAbstractItemModel::modelReset, &w, [&] { ++nollaukset; });
    kirjoitaSoluun(w.grdTuoterivit, 1, 0, QStringLiteral("200"));
    kirjoitaSoluun(w.grdTuoterivit, 1, 3, QStringLiteral("1"));
    EXPECT_EQ(nollaukset, 0);
    EXPECT_NE(w.grdOts1->Text(8, 1), ennen);
    EXPECT_EQ(w.grdOts1->Text(8, 1), UserDataOts1.arvo(8));
    EXPECT_EQ(w.grdOts1->Row(), 2);
    EXPECT_EQ(w.grdOts1->Col(), 1);
}

}  // namespace

namespace {

TEST_F(ProductRows, AllRowsOrTheSelectedOnesGoToTheClipboard)
{
    addRows({{"A", QStringLiteral("1"), 2.0}, {"B", QStringLiteral("2"), 3.0}, {"C", QStringLiteral("3")}});
    frmLasku &w = avaa();
    auto leikepoyta = [] { return QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); };
    w.mnuTuoterivitLeikepoydalle->trigger();
    ASSERT_EQ(leikepoyta().size(), 3);
    EXPECT_EQ(leikepoyta().value(1).split(u'\t').value(2), QStringLiteral("B"));
    w.grdTuoterivit->selectRow(2);
    w.mnuValitutLeikepoydalle->trigger();
    ASSERT_EQ(leikepoyta().size(), 1);
    EXPECT_EQ(leikepoyta().value(0).split(u'\t').value(2), QStringLiteral("C"));
    EXPECT_EQ(datTuoterivit().Recordset.RecordCount(), 3);  // a copy of the rows was read, not the rows moved
}

}  // namespace
