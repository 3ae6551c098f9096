// The row buffer of the entry window: its order, inserting in front, clearing, and the row grid.
#include "entry_window_fixture.h"

#include "documents/screen/row_order.h"
#include "platform/dao/TableDefs.h"
#include "platform/text/textfiles.h"

#include <QLabel>

using namespace LsGlobaalit;

namespace {

// Drives the row buffer through the entry window and compares the result as short texts. Rows are
// put in with addRows, the window is opened over them, a routine is run, and boundRows gives each
// row as name/order number, so "/2" is a nameless row with number 2. Row indexes in the grid start
// at 0 while order numbers start at 1. Tests that open the window more than once drop it with
// window.reset() in between.
class EntryRows : public EntryWindowFixture {
protected:
    // Opens the window over the rows and makes the row of the number current.
    frmLasku &openAt(int rivi)
    {
        // The window has to be open before the move, as the grid belongs to it.
        frmLasku &w = open();
        w.grdTuoterivit->moveTo(rivi, 0);
        return w;
    }
};

TEST_F(EntryRows, InsertInFrontMovesTheRowsDownWithHigherOrderNumbers)
{
    // With row 1 (B) current, the new row takes number 2, and B and C go from 2 and 3 to 3 and 4.
    // With row 0 current it takes number 1 and all three old rows move.
    const struct {
        int nykyinen;
        QStringList odotus;
    } cases[] = {{1, {"A/1", "/2", "B/3", "C/4"}}, {0, {"/1", "A/2", "B/3", "C/4"}}, {2, {"A/1", "B/2", "/3", "C/4"}}};
    for (const auto &c : cases) {
        addRows({{"A", QStringLiteral("1"), 2.0}, {"B", QStringLiteral("2"), 3.0}, {"C", QStringLiteral("3")}});
        frmLasku &w = openAt(c.nykyinen);
        LsTiedosto::LisaaEteenTuoterivi();
        EXPECT_EQ(boundRows(), c.odotus) << c.nykyinen;
        // The empty row holds zero amounts and no texts; it is the current row.
        EXPECT_EQ(w.grdTuoterivit->Row(), c.nykyinen);
        auto &rs = datTuoterivit().Recordset;
        EXPECT_EQ(rs.Fields["Määrä"].Value(), QVariant(0.0));
        // An invalid QVariant stands for a field without a value, which is not the same as an
        // empty text.
        EXPECT_FALSE(rs.Fields["Nimike"].Value().isValid());
        window.reset();
        // Creating the buffer again empties its row table, so the next case starts with its own
        // three rows only. The window is dropped first.
        LsLaskunSyotto::LuoTuoteriviApuTietokanta();
    }
}

TEST_F(EntryRows, InsertInFrontOfAnEmptyBufferDoesNothing)
{
    // With no rows there is no current row to insert in front of, so the call must not create a
    // first row either.
    frmLasku &w = open();
    LsTiedosto::LisaaEteenTuoterivi();
    EXPECT_TRUE(boundRows().isEmpty());
    EXPECT_EQ(w.grdTuoterivit->RowCount(), 0);
}

TEST_F(EntryRows, FailureInTheMiddleOfAnInsertLeavesTheRowsAsTheyWere)
{
    addRows({{"A", QStringLiteral("1")}, {"B", QStringLiteral("2")}, {"C", QStringLiteral("3")}});
    openAt(0);
    int siirtoja = 0;
    // The counter lets the first move pass and throws at the second, when the insert has already
    // begun. All rows must then be back at their old numbers, with no gap and no extra row.
    LsTiedosto::setLisaaEteenSiirtoHook([&] {
        if (++siirtoja == 2)
            throw platform::VbError(3022, QStringLiteral("levy täynnä"));
    });
    expectReport();
    LsTiedosto::LisaaEteenTuoterivi();
    // The hook holds a reference to the local counter, so it is taken off before the test ends.
    LsTiedosto::setLisaaEteenSiirtoHook({});
    EXPECT_EQ(boundRows(), QStringList({"A/1", "B/2", "C/3"}));
    EXPECT_TRUE(logText().contains(QStringLiteral("LisaaEteenTuoterivi")));
}

TEST_F(EntryRows, OrderNumbersCountOnlyWhenSomeRowHasANonZeroOne)
{
    const QString trividb = LsLaskunSyotto::tuoteriviApuTietokanta();
    EXPECT_FALSE(LsTiedosto::OnkoJarjestys(trividb, QStringLiteral("Tuoterivit")));  // empty
    // Zero, a text that is no number and a missing value all fail to count as an order number.
    addRows({{"B", QStringLiteral("0")}, {"C", QStringLiteral("ei")}, {"A", QVariant()}});
    EXPECT_FALSE(LsTiedosto::OnkoJarjestys(trividb, QStringLiteral("Tuoterivit")));
    frmLasku &w = open();
    // Without a usable order number the record source has no ORDER BY, which is why the rows come
    // in table order below.
    EXPECT_EQ(datTuoterivit().RecordSource, QStringLiteral("SELECT * FROM Tuoterivit"));
    EXPECT_EQ(boundRows(), QStringList({"B/0", "C/ei", "A/"}));  // table order
    window.reset();

    // The three earlier rows are still in the buffer; closing the window did not empty it. Two
    // real numbers are now enough to switch sorting on for the whole table.
    addRows({{"D", QStringLiteral("2")}, {"E", QStringLiteral("1")}});
    EXPECT_TRUE(LsTiedosto::OnkoJarjestys(trividb, QStringLiteral("Tuoterivit")));
    open();
    // Rows without a number sort as 0, in front.
    EXPECT_EQ(boundRows().mid(3), QStringList({"E/1", "D/2"}));

    // With a document id only that document's rows count; the id is bound, not spliced.
    auto db = platform::dao::Database::open(database);
    // The row goes into the company database, not the buffer, and belongs to document 5. Asking
    // for document 6 must therefore find nothing.
    db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, [Järjestys]) VALUES ('5', '3')"));
    db.Close();
    EXPECT_TRUE(LsTiedosto::OnkoJarjestys(database, QStringLiteral("Tuoterivit"), QStringLiteral("5")));
    EXPECT_FALSE(LsTiedosto::OnkoJarjestys(database, QStringLiteral("Tuoterivit"), QStringLiteral("6")));
    // Spliced into the SQL text, this id would make the condition true for every row and the
    // answer would be true. As a bound value it matches no document.
    EXPECT_FALSE(LsTiedosto::OnkoJarjestys(database, QStringLiteral("Tuoterivit"), QStringLiteral("5' OR '1'='1")));
    (void)w;
}

TEST_F(EntryRows, NumberingGivesTheRowsOneTwoThreeAndLeavesAnEmptyBuffer)
{
    open();
    LsLaskunSyotto::JarjestysNumeroiTuoterivit();
    EXPECT_TRUE(boundRows().isEmpty());
    // One row has no number and the other has 7. Numbering overwrites both with 1 and 2, so old
    // gaps do not survive.
    addRows({{"X", QVariant()}, {"Y", QStringLiteral("7")}});
    LsLaskunSyotto::JarjestysNumeroiTuoterivit();
    EXPECT_EQ(boundRows(), QStringList({"X/1", "Y/2"}));
}

TEST_F(EntryRows, RowBufferAndSurchargeFilesKeepWhatTheyShould)
{
    {
        auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        // A second table is copied into the buffer file to show that creating the buffer again
        // clears the rows of Tuoterivit but does not throw away the file's other tables.
        db.Execute(QStringLiteral("SELECT * INTO zzTuoterivit FROM Tuoterivit"));
    }
    addRows({{"A", QStringLiteral("1")}});
    LsLaskunSyotto::LuoTuoteriviApuTietokanta();
    auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
    EXPECT_TRUE(db.TableDefs.Exists(QStringLiteral("zzTuoterivit")));
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Tuoterivit")).RecordCount(), 0);
    db.Close();

    const QString lisa = company + QStringLiteral("lasklisa.tmp");
    LsLaskunSyotto::LuoLaskutuslisaApuTietokanta();
    auto lisadb = platform::dao::Database::open(lisa);
    EXPECT_EQ(lisadb.TableDefs[QStringLiteral("Tuoterivit")].Fields.Count(), 15);
    lisadb.Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike) VALUES ('Rahti')"));
    lisadb.Close();
    // The surcharge file behaves the other way round from the row buffer: a second call keeps the
    // file as it is, and the Rahti row written in between is still there.
    LsLaskunSyotto::LuoLaskutuslisaApuTietokanta();
    lisadb = platform::dao::Database::open(lisa);
    EXPECT_EQ(lisadb.OpenRecordset(QStringLiteral("Tuoterivit")).RecordCount(), 1);
}

TEST_F(EntryRows, ClearingEmptiesTheBufferAlsoRowByRowInABatchRun)
{
    // Both values of the batch flag must end in the same state: no rows in the buffer, none in the
    // grid, and a grid that still takes new rows.
    for (bool eraAjo : {false, true}) {
        addRows({{"A", QStringLiteral("1")}, {"B", QStringLiteral("2")}});
        frmLasku &w = open();
        gEraAjo = eraAjo;
        w.TyhjennaTuoterivit();
        EXPECT_TRUE(boundRows().isEmpty()) << eraAjo;
        EXPECT_EQ(w.grdTuoterivit->RowCount(), 0) << eraAjo;
        EXPECT_TRUE(w.grdTuoterivit->AllowAddNew());
        // The flag is a global and outlives the window, so it is put back before the next round
        // and the next test.
        gEraAjo = false;
        window.reset();
    }
}

TEST_F(EntryRows, GridColumnsFollowTheColumnFiles)
{
    QByteArray ruutu;
    // Builds a width line and a visibility line for each of the 15 columns, with -1 (hidden) for
    // columns 1 and 13. The byte C4 is the letter Ä in a single-byte Western code page; the K
    // after it is no hex digit, so the escape ends there.
    for (int n = 0; n <= 14; ++n)
        ruutu += "LEVEYS" + QByteArray::number(n) + " = 900\r\nN\xc4KYY" + QByteArray::number(n) +
                 (n == 1 || n == 13 ? " = -1\r\n" : " = 0\r\n");
    writeBytes(company + QStringLiteral("saratruu.oma"), ruutu);
    // Only captions 0 and 12 are given here. Columns 13 and 14 must still get captions, which come
    // from elsewhere than this file.
    writeBytes(company + QStringLiteral("sarat.oma"), "OTSIKKO0 = Tuote\r\nOTSIKKO12 = Brutto\r\n");
    frmLasku &w = open();
    platform::forms::DataGrid *g = w.grdTuoterivit;
    ASSERT_EQ(g->ColumnCount(), 15);
    EXPECT_EQ(g->Columns(0).Caption(), QStringLiteral("Tuote"));
    EXPECT_EQ(g->Columns(12).Caption(), QStringLiteral("Brutto"));
    EXPECT_EQ(g->Columns(13).Caption(), QStringLiteral("kp-tili"));
    EXPECT_EQ(g->Columns(14).Caption(), QStringLiteral("järjestys"));
    EXPECT_FALSE(g->Columns(1).Visible());
    EXPECT_FALSE(g->Columns(13).Visible());
    EXPECT_TRUE(g->Columns(2).Visible());
    EXPECT_EQ(g->Columns(2).Width(), 900);
    EXPECT_EQ(g->Columns(5).NumberFormat(), QStringLiteral("###########0.00###"));
    EXPECT_EQ(g->Columns(6).NumberFormat(), QStringLiteral("###########0.00"));
    EXPECT_EQ(g->Columns(7).NumberFormat(), QStringLiteral("General Number"));
    EXPECT_EQ(g->Columns(10).NumberFormat(), QStringLiteral("General Number"));
    EXPECT_EQ(g->Columns(3).Alignment(), platform::forms::dbgRight);
    EXPECT_EQ(g->Columns(4).Alignment(), platform::forms::dbgLeft);
    // Laying the grid out again keeps the hidden columns hidden.
    LsLaskunSyotto::AlustaTuoteriviGridi();
    EXPECT_FALSE(g->Columns(1).Visible());
    // Writing the columns back: shown 0, hidden -1.
    w.TallennaSaraleveydet();
    const QStringList rivit = platform::text::readLines(company + QStringLiteral("saratruu.oma"));
    // Two lines for each of 15 columns make 30. Column n has its width at index 2n and its
    // visibility at 2n + 1, so index 3 belongs to column 1 and index 5 to column 2.
    EXPECT_EQ(rivit.size(), 30);
    EXPECT_EQ(rivit.at(2), QStringLiteral("LEVEYS1 = 900"));
    EXPECT_EQ(rivit.at(3), QStringLiteral("NÄKYY1 = -1"));
    EXPECT_EQ(rivit.at(5), QStringLiteral("NÄKYY2 = 0"));
}

TEST_F(EntryRows, TypedRowGoesIntoTheBufferAndRunsTheRowArithmetic)
{
    QList<int> sarakkeet;
    // Puts a recorder in place of the row arithmetic, so the test sees which column was reported
    // as changed without depending on any calculation.
    LsLaskunSyotto::kytkeLaskenta({.tuoterivinSarakeMuuttui = [&](int s) { sarakkeet << s; }});
    frmLasku &w = open();
    w.show();
    platform::forms::DataGrid *g = w.grdTuoterivit;
    g->setFocus();
    g->moveTo(0, 2);  // the new-row line of an empty buffer
    // Cleared after the window is open, so that only the typing below can set it.
    gLaskuMuuttunut = false;
    // Qt's key codes for A to Z follow each other, so the distance of the capital letter from 'A'
    // gives the code: K is 10 after A. The typed character itself goes along as text and keeps its
    // case.
    for (QChar c : QStringLiteral("Kahvi"))
        key(g, Qt::Key_A + (c.toUpper().unicode() - 'A'), Qt::NoModifier, QString(c));
    key(g, Qt::Key_Return);
    EXPECT_EQ(boundRows(), QStringList({"Kahvi/1"}));  // a new row takes the next order number
    // Five letters were typed but column 2 is reported once: the change is told when Return stores
    // the cell, not at each key.
    EXPECT_EQ(sarakkeet, QList<int>({2}));
    EXPECT_TRUE(gLaskuMuuttunut);
    EXPECT_EQ(g->RowCount(), 1);
    EXPECT_EQ(w.lblRivi->text(), QStringLiteral(" rivi: 1 / 1 "));
}

}  // namespace
