// The register's row view: the first screen only on opening, the caption by a count query, typing
// rows (numbers, defaults, ditto, the e-mail letters), finding, range selection, inserting before,
// deleting one or several rows, and the subset by a double click.
#include "registers/registers_fixture.h"

#include "../support/child_processes.h"
#include "company/company_settings.h"
#include "foundation/settings_files.h"
#include "platform/dao/Transactions.h"
#include "platform/dao/WorkCounters.h"
#include "platform/forms/DataGrid.h"
#include "registers/frmRivitila.h"
#include "registers/frmSelaustila.h"
#include "registers/register_engine.h"
#include "registers/register_files.h"
#include "registers/register_rows.h"
#include "registers/register_tools.h"
#include "registers/field_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QLineEdit>

using namespace platform::forms;
using platform::dao::Database;

namespace {

// Rows for the columns Numero, Nimi and Sähköposti, the last one null. Numbers run from alku and
// names from 1, so asiakkaat(3) gives 1001 to 1003 named "Asiakas 1" to "Asiakas 3", and the next
// free number is 1004.
QList<QVariantList> asiakkaat(int maara, int alku = 1001)
{
    QList<QVariantList> rivit;
    for (int i = 0; i < maara; ++i)
        rivit.append({QString::number(alku + i), QStringLiteral("Asiakas %1").arg(i + 1), QVariant()});
    return rivit;
}

// The order has to match the values in the lists that asiakkaat() builds, as the rows carry no
// field names.
const QStringList kRivitilanSarakkeet = {"Numero", "Nimi", "Sähköposti"};

// Most tests open a small register with avaa, type with kirjoita or call the window's handlers,
// and then compare three things: the table through arvot, the caption, and the current record in
// KoAstuote::gKortistonTietueet. Questions and messages are answered from a queue, so the answers
// have to be queued before the step that raises them.
class RowView : public RegistersFixture {
protected:
    // Registers the file, takes it into use and returns the row view this opened. The check is an
    // EXPECT because a googletest ASSERT cannot be used in a function that returns a value.
    frmRivitila &avaa(const char *laji, const QStringList &sarakkeet, const QList<QVariantList> &rivit,
                      const QString &tiedosto = QString())
    {
        // The default file depends on the kind: "tuote" gets the .wtk file, any other kind the
        // customers' .wak file.
        const QString oletus = QString::fromLatin1(laji) == QLatin1String("tuote") ? QStringLiteral("tuote.wtk")
                                                                                   : QStringLiteral("asiakas.wak");
        polku = register_(laji, tiedosto.isEmpty() ? oletus : tiedosto, sarakkeet, rivit);
        KoTiedosto::OtaKortistoKayttoon(false);
        frmRivitila *w = frmRivitila::ladattu();
        EXPECT_TRUE(w);
        return *w;
    }

    // Types the text into the cell and stores it (the new-row line when the row is the row count).
    static bool kirjoita(DataGrid &g, int rivi, int sarake, const QString &teksti)
    {
        // The result is that of commitEdit: false means a check refused the text, nothing was
        // stored and the editor is still open, as with "12x" in a number column.
        g.moveTo(rivi, sarake);
        g.openEditor(teksti);
        return g.commitEdit();
    }

    // Columns are found by name, so a test does not rely on their order in the grid.
    static int sarake(DataGrid &g, const QString &nimi) { return g.Columns(nimi).ColIndex(); }

    // Reads the table of the register in use, so the same helper serves customers and products,
    // and shows what was stored and not what the grid holds.
    QStringList arvot(const QString &kentta) { return taulunArvot(polku, KoAstuote::gKortistonTaulu, kentta); }

    // A customer register of n rows (numbers from 1001, names "Asiakas 1" ...), not yet in use.
    void suuri(int n)
    {
        // The caller takes the register into use itself, so it can choose when to start counting
        // the rows read. One transaction covers all the inserts, which spares a commit for each
        // row.
        polku = register_("asiakas", QStringLiteral("asiakas.wak"), kRivitilanSarakkeet, {});
        auto db = Database::open(polku);
        platform::dao::WriteTransaction tx(db);
        for (const QVariantList &rivi : asiakkaat(n))
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES (?, ?)"), {rivi.at(0), rivi.at(1)});
        tx.commit();
    }

    // Path of the register's database; tests open it again to act as another workstation.
    QString polku;
};

TEST_F(RowView, OpeningReadsTheFirstScreenAndCountsTheRowsByAQuery)
{
    // 100,000 cards, one prepared statement in one transaction: what opening reads must not grow
    // with the register.
    polku = register_("asiakas", QStringLiteral("asiakas.wak"), kRivitilanSarakkeet, {});
    {
        QList<QVariantList> rivit;
        rivit.reserve(100000);
        for (int i = 1; i <= 100000; ++i)
            rivit << QVariantList{QString::number(1000 + i), QStringLiteral("Asiakas %1").arg(i)};
        auto db = Database::open(polku);
        platform::dao::WriteTransaction tx(db);
        db.ExecuteEach(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES (?, ?)"), rivit);
        tx.commit();
    }
    // Reset after the filling and just before the opening, so that the count covers the opening
    // alone.
    platform::dao::resetWorkCounters();
    KoTiedosto::OtaKortistoKayttoon(false);
    frmRivitila *w = frmRivitila::ladattu();
    ASSERT_TRUE(w);
    // The first screen of the 100,000 rows, and the subset window's own (empty) table and its columns.
    EXPECT_LT(platform::dao::workCounters().rowsRead, 200);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Rivitila - rivi 1/100000"));
    // Rows are counted from zero and the caption from one: row 2 shows as 3 and holds the number
    // 1003. The recordset has to move with the grid.
    w->grdRivitila->setRow(2);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Rivitila - rivi 3/100000"));
    EXPECT_EQ(kentanTeksti(KoAstuote::gKortistonTietueet, "Numero"), QStringLiteral("1003"));
}

TEST_F(RowView, ANewCustomerRowGetsItsNumberAsTheDuplicateCheckSays)
{
    const struct {
        const char *numero;
        const char *tarkistus;  // numtark.oma chkAsiakasnumero; nullptr: no file
        int vastaus;            // to the duplicate question; 0: none asked
        const char *tallennettu;
    } tapaukset[] = {
        {"", nullptr, 0, "1003"},
        {"1001", nullptr, vbYes, "1003"},
        {"1001", nullptr, vbNo, "1001"},
        {"1001", "0", 0, "1001"},
        {"2000", nullptr, 0, "2000"},
    };
    int n = 0;
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.numero);
        // An earlier case may have written the file, and a null tarkistus means that there is
        // none.
        QFile::remove(company + QStringLiteral("numtark.oma"));
        if (t.tarkistus)
            VareZevYht2::se_IniKirjoita(company + QStringLiteral("numtark.oma"), {}, QStringLiteral("chkAsiakasnumero"),
                                        QString::fromLatin1(t.tarkistus));
        // The previous case's windows are closed before the next register is opened, and n gives
        // each case a file of its own, so rows added earlier cannot change the free number.
        KoTiedosto::KoPoistaLapsiIkkunat();
        frmRivitila &w = avaa("asiakas", kRivitilanSarakkeet, asiakkaat(2), QStringLiteral("asiakas%1.wak").arg(++n));
        DataGrid &g = *w.grdRivitila;
        if (t.vastaus)
            testhook::queueMsgBoxAnswer(t.vastaus);
        // An empty number is tried by typing only a name on the new-row line, leaving the number
        // cell untouched.
        if (QString::fromLatin1(t.numero).isEmpty()) {
            ASSERT_TRUE(kirjoita(g, 2, sarake(g, "Nimi"), QStringLiteral("Uusi Oy")));
        } else {
            ASSERT_TRUE(kirjoita(g, 2, sarake(g, "Numero"), QString::fromLatin1(t.numero)));
        }
        if (t.vastaus)
            EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Asiakasnumero 1001 on jo käytössä. Seuraava vapaa "
                                                                 "numero olisi 1003. Käytänkö sitä?"));
        // The new row is the third. value() gives an empty string if it is not there, so the check
        // fails instead of reading past the list.
        EXPECT_EQ(arvot("Numero").value(2), QString::fromLatin1(t.tallennettu));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Rivitila - rivi 3/3"));
    }
}

TEST_F(RowView, ANewProductRowGetsTheDefaultVatAndUnit)
{
    // The default is held as text with a percent sign, yet the new row has to store the plain
    // number 24. The row that already had 14 and "rs" keeps them.
    LsPerustiedot::asetaMuistiinPerustieto(QStringLiteral("OLETUSALVKOODI"), QStringLiteral("24 %"));
    LsPerustiedot::asetaMuistiinPerustieto(QStringLiteral("OLETUSYKSIKKÖKOODI"), QStringLiteral("kpl"));
    frmRivitila &w = avaa("tuote", {"Tuotenumero", "Nimike", "ALVkoodi", "Yksikkö"}, {{"T1", "Ruuvi", 14.0, "rs"}});
    DataGrid &g = *w.grdRivitila;
    EXPECT_TRUE(kirjoita(g, 1, sarake(g, "Nimike"), QStringLiteral("Mutteri")));
    EXPECT_EQ(arvot("ALVkoodi"), QStringList({"14", "24"}));
    EXPECT_EQ(arvot("Yksikkö"), QStringList({"rs", "kpl"}));

    // A product number that another row has is told about.
    testhook::queueMsgBoxAnswer(vbOK);
    // The message only informs: the duplicate product number is still stored, unlike the customer
    // number, which comes with a choice.
    EXPECT_TRUE(kirjoita(g, 2, sarake(g, "Tuotenumero"), QStringLiteral("T1")));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Tuotenumero T1 on jo käytössä."));
    // The defaults are kept in static memory, so they are taken out again to keep them from the
    // tests that follow.
    LsPerustiedot::asetaMuistiinPerustieto(QStringLiteral("OLETUSALVKOODI"), std::nullopt);
    LsPerustiedot::asetaMuistiinPerustieto(QStringLiteral("OLETUSYKSIKKÖKOODI"), std::nullopt);
}

TEST_F(RowView, DittoAnEmptiedNumberAndTheEmailLettersAreCheckedBeforeStoring)
{
    frmRivitila &w = avaa("asiakas", {"Numero", "Nimi", "Paikka", "Alennus", "Sähköposti"},
                          {{"1001", "Aalto", "Espoo", 5.0, ""}, {"1002", "Berg", "", 7.0, ""}});
    DataGrid &g = *w.grdRivitila;
    // The point copies "Espoo" from the row above. This has to come before the next line, which
    // empties that upper row: the comma works as ditto too, but the top row has nothing above it.
    EXPECT_TRUE(kirjoita(g, 1, sarake(g, "Paikka"), QStringLiteral(".")));
    EXPECT_TRUE(kirjoita(g, 0, sarake(g, "Paikka"), QStringLiteral(",")));  // the top row: empty
    EXPECT_EQ(arvot("Paikka"), QStringList({"", "Espoo"}));
    // An emptied number is stored as 0, not as null, and "2,5" with a decimal comma is stored as
    // 2.5.
    EXPECT_TRUE(kirjoita(g, 1, sarake(g, "Alennus"), QString()));
    EXPECT_TRUE(kirjoita(g, 0, sarake(g, "Alennus"), QStringLiteral("2,5")));
    EXPECT_EQ(arvot("Alennus"), QStringList({"2.5", "0"}));
    // A text that is no number is told and stays in the editor; nothing is stored.
    testhook::clearShown();
    testhook::queueMsgBoxAnswer(vbOK);
    // The refusal has to leave three things as they were: the stored value, the open editor and
    // the text typed into it, so that the user can mend it.
    EXPECT_FALSE(kirjoita(g, 0, sarake(g, "Alennus"), QStringLiteral("12x")));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Sarakkeen Alennus arvo \"12x\" ei ole luku. Korjaa se "
                                                         "(esimerkiksi 1 000,50) tai peruuta muutos Esc-näppäimellä."));
    EXPECT_TRUE(g.EditActive());
    EXPECT_EQ(arvot("Alennus"), QStringList({"2.5", "0"}));
    EXPECT_EQ(g.Text(), QStringLiteral("12x"));
    g.setText(QStringLiteral("3"));  // mended in the open editor
    // The corrected text goes through the same check again and is now stored.
    EXPECT_TRUE(g.commitEdit());
    EXPECT_EQ(arvot("Alennus"), QStringList({"3", "0"}));

    testhook::queueMsgBoxAnswer(vbYes);  // corrects it: nothing stored, the editor stays open
    // The address has the letter ä in it, which raises the question. Yes means that the user wants
    // to correct it, so commitEdit returns false.
    EXPECT_FALSE(kirjoita(g, 0, sarake(g, "Sähköposti"), QStringLiteral("jää@example.fi")));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Sähköpostiosoitteessa ei saa olla skandinaavisia eikä "
                                                         "aksentillisia merkkejä.\nKorjaatko ?"));
    EXPECT_EQ(arvot("Sähköposti").value(0), QString());
    testhook::queueMsgBoxAnswer(vbNo);
    // Storing the same text again asks again; this time No accepts the address as it is.
    EXPECT_TRUE(g.commitEdit());
    EXPECT_EQ(arvot("Sähköposti").value(0), QStringLiteral("jää@example.fi"));
}

// The search starts after the current row and ignores case. From row 1 "kallio" finds "Kallio Ky"
// on row 3, and the next search goes past the end and finds "Kallio" on row 0. Without a match the
// row stays and no message is shown.
TEST_F(RowView, QuickFindMovesOnAndWrapsToTheTop)
{
    frmRivitila &w = avaa("asiakas", kRivitilanSarakkeet,
                          {{"1001", "Kallio", ""}, {"1002", "Berg", ""}, {"1003", "Aalto", ""}, {"1004", "Kallio Ky", ""}});
    w.grdRivitila->setRow(1);
    w.txtEtsi->setText(QStringLiteral("kallio"));
    w.cmdEtsi_Click();
    EXPECT_EQ(w.grdRivitila->Row(), 3);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rivitila - rivi 4/4"));
    EXPECT_EQ(frmSelaustila::ladattu()->windowTitle(), QStringLiteral("Selaustila - kortti 4/4"));  // the card follows
    w.cmdEtsi_Click();
    EXPECT_EQ(w.grdRivitila->Row(), 0);
    testhook::clearShown();
    w.txtEtsi->setText(QStringLiteral("ei ketään"));
    w.cmdEtsi_Click();
    EXPECT_EQ(w.grdRivitila->Row(), 0);
    EXPECT_TRUE(testhook::shown().isEmpty());
}

TEST_F(RowView, QuickFindCtrlEndAndTheNewRowLineReachFarRowsWithoutReadingThoseBefore)
{
    // Numbers run from 1001 to 4000, with row r holding the number 1001 + r.
    suuri(3000);
    KoTiedosto::OtaKortistoKayttoon(false);
    frmRivitila &w = *frmRivitila::ladattu();
    DataGrid &g = *w.grdRivitila;
    // A fixed size keeps the number of visible rows, and with it the rows read for painting, from
    // depending on the default window size.
    g.resize(600, 400);
    // The count starts after the opening and runs until the check below, so the find, the jump to
    // the end and the new row share the limit of 1000, well under the 3000 rows of the register.
    platform::dao::resetWorkCounters();
    w.txtEtsi->setText(QStringLiteral("Asiakas 2990"));
    w.cmdEtsi_Click();
    // "Asiakas 2990" is the 2990th card, so its row is 2989 and its number 1000 + 2990 = 3990.
    EXPECT_EQ(g.Row(), 2989);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rivitila - rivi 2990/3000"));
    EXPECT_EQ(g.Text(2989, sarake(g, "Numero")), QStringLiteral("3990"));
    // Grabbing the widget makes it paint, so that the rows a user would see here are really read
    // and counted.
    g.grab();

    // Ctrl+End goes to the new-row line after the last row; a name typed there is a new row.
    g.setFocus();
    QKeyEvent loppuun(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(&g, &loppuun);
    // Rows 0 to 2999 are cards, so 3000 is the empty line after them.
    EXPECT_EQ(g.Row(), 3000);
    g.grab();
    EXPECT_EQ(g.Text(2999, sarake(g, "Numero")), QStringLiteral("4000"));
    EXPECT_TRUE(kirjoita(g, 3000, sarake(g, "Nimi"), QStringLiteral("Uusi Oy")));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rivitila - rivi 3001/3001"));
    // The highest number was 4000, so the new card gets 4001, and the register's recordset stands
    // on it.
    EXPECT_EQ(kentanTeksti(KoAstuote::gKortistonTietueet, "Numero"), QStringLiteral("4001"));
    EXPECT_LT(platform::dao::workCounters().rowsRead, 1000);

    // Shift selects a range over rows never shown; deleting it keeps the rows outside it.
    g.setRow(1);
    // The row has to be scrolled into view first, as the click below needs its position in the
    // viewport.
    g.scrollTo(g.model()->index(2500, 1));
    const QRect kohta = g.visualRect(g.model()->index(2500, 1));
    QMouseEvent painallus(QEvent::MouseButtonPress, kohta.center(), g.viewport()->mapToGlobal(kohta.center()),
                          Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(g.viewport(), &painallus);
    // Rows 1 to 2500, both ends included, make 2500 although most of them were never painted.
    EXPECT_EQ(g.selectionModel()->selectedRows().size(), 2500);
    testhook::queueMsgBoxAnswer(vbYes);
    w.mnuMuokkaaPoista_Click();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Olet valinnut 2500 riviä. Poistetaanko ne kaikki?"));
    // Of the 3001 cards 501 are left: row 0 with 1001, then the old row 2501 with 1001 + 2501 =
    // 3502, up to the added 4001. A range off by one at either end would show in these numbers.
    const QStringList jaljella = arvot("Numero");
    ASSERT_EQ(jaljella.size(), 501);
    EXPECT_EQ(jaljella.first(), QStringLiteral("1001"));
    EXPECT_EQ(jaljella.at(1), QStringLiteral("3502"));
    EXPECT_EQ(jaljella.last(), QStringLiteral("4001"));
}

TEST_F(RowView, ShiftSelectsTheRangeFromTheAnchorBothWays)
{
    frmRivitila &w = avaa("asiakas", kRivitilanSarakkeet, asiakkaat(9));
    DataGrid &g = *w.grdRivitila;
    // The selected row numbers, sorted, because the selection model does not promise any order.
    const auto valitut = [&] {
        QList<int> rivit;
        for (const QModelIndex &i : g.selectionModel()->selectedRows())
            rivit << i.row();
        std::sort(rivit.begin(), rivit.end());
        return rivit;
    };
    // Sends the viewport a mouse press with Shift held, at the middle of the row's cell in column
    // 1, so that the grid's own mouse handling makes the selection.
    const auto vaihtoNapsautus = [&](int rivi) {
        const QRect kohta = g.visualRect(g.model()->index(rivi, 1));
        QMouseEvent painallus(QEvent::MouseButtonPress, kohta.center(), g.viewport()->mapToGlobal(kohta.center()),
                              Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(g.viewport(), &painallus);
    };
    g.resize(600, 400);
    // The current row is the anchor; the clicked row is the other end, and both belong to the
    // range.
    g.setRow(2);
    vaihtoNapsautus(6);
    EXPECT_EQ(valitut(), QList<int>({2, 3, 4, 5, 6}));
    // The old selection is cleared and the anchor set back to row 2, so the upward range does not
    // build on the downward one.
    g.clearSelBookmarks();
    g.setRow(2);
    vaihtoNapsautus(0);
    EXPECT_EQ(valitut(), QList<int>({0, 1, 2}));
}

TEST_F(RowView, ThreeSelectedRowsDeletedAtTheEndLeaveTheNewLastRowCurrent)
{
    frmRivitila &w = avaa("asiakas", kRivitilanSarakkeet, asiakkaat(5));
    DataGrid &g = *w.grdRivitila;
    // Selecting through the selection model leaves the current row where it is, so the deletion
    // has to go by the selected rows and not by the current one.
    for (int r = 2; r < 5; ++r)
        g.selectionModel()->select(g.model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    testhook::queueMsgBoxAnswer(vbYes);
    w.mnuMuokkaaPoista_Click();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Olet valinnut 3 riviä. Poistetaanko ne kaikki?"));
    EXPECT_EQ(arvot("Numero"), QStringList({"1001", "1002"}));
    // Rows 2 to 4 are gone and nothing follows them, so the current record becomes the last one
    // left, 1002, with the caption 2/2.
    EXPECT_EQ(kentanTeksti(KoAstuote::gKortistonTietueet, "Numero"), QStringLiteral("1002"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rivitila - rivi 2/2"));
    // No selection may be left over, as the next deletion would otherwise refer to rows that are
    // gone.
    EXPECT_TRUE(g.SelBookmarks().isEmpty());
}

// With no rows selected the current card is the one deleted. The question names the card and its
// number, and it is answered with OK or Cancel, where several rows are asked about with Yes or No.
TEST_F(RowView, OneCardIsDeletedAfterTheQuestionOfItsKind)
{
    frmRivitila &w = avaa("asiakas", kRivitilanSarakkeet, asiakkaat(3));
    w.grdRivitila->setRow(1);
    testhook::queueMsgBoxAnswer(vbCancel);
    w.mnuMuokkaaPoista_Click();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Poistetaan asiakas\nAsiakas 2\nasno: 1002"));
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("POISTETAAN ASIAKAS 2/3"));
    EXPECT_EQ(arvot("Numero").size(), 3);
    testhook::queueMsgBoxAnswer(vbOK);
    w.mnuMuokkaaPoista_Click();
    EXPECT_EQ(arvot("Numero"), QStringList({"1001", "1003"}));
    // The card after the deleted one moves into its place: row 1 now holds 1003, the second of
    // two.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rivitila - rivi 2/2"));
}

TEST_F(RowView, ARowAnotherWorkstationChangedIsNotDeleted)
{
    frmRivitila &w = avaa("asiakas", kRivitilanSarakkeet, asiakkaat(3));
    DataGrid &g = *w.grdRivitila;
    (void)g.Text(2, 1);  // the view has read the rows
    {
        // A second connection changes the name of 1002 after the view has read it, so the values
        // in the view no longer match the table.
        auto toinen = Database::open(polku);
        toinen.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Muutettu' WHERE Numero = '1002'"));
    }
    for (int r = 0; r < 3; ++r)
        g.selectionModel()->select(g.model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    testhook::queueMsgBoxAnswer(vbYes);
    // The first answer is for the question about the selected rows, the second for the message
    // about the one that was not deleted.
    testhook::queueMsgBoxAnswer(vbOK);
    w.mnuMuokkaaPoista_Click();
    // The two unchanged rows go and the changed one stays, so a deletion of several rows is not
    // all or nothing.
    EXPECT_EQ(arvot("Nimi"), QStringList({"Muutettu"}));
    EXPECT_TRUE(testhook::lastShown().text.startsWith(QStringLiteral("1 riviä jäi poistamatta")));
    // The grid has to show the other workstation's value, not the one it had read earlier.
    EXPECT_EQ(g.Text(0, sarake(g, "Nimi")), QStringLiteral("Muutettu"));
}

TEST_F(RowView, InsertBeforeTheFirstOfThreeRowsGivesAnEmptyFirstRowWithANumber)
{
    frmRivitila &w = avaa("asiakas", kRivitilanSarakkeet, asiakkaat(3));
    w.grdRivitila->setRow(0);
    // The new row comes first in the table but gets the number after the highest, 1004; the
    // numbers of the existing cards do not shift. The new row is also the current one, hence 1/4.
    w.mnuMuokkaaLisaaEteen_Click();
    EXPECT_EQ(arvot("Nimi"), QStringList({"", "Asiakas 1", "Asiakas 2", "Asiakas 3"}));
    EXPECT_EQ(arvot("Numero"), QStringList({"1004", "1001", "1002", "1003"}));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rivitila - rivi 1/4"));
}

TEST_F(RowView, ADoubleClickCopiesTheRowToTheSubset)
{
    frmRivitila &w = avaa("asiakas", kRivitilanSarakkeet, asiakkaat(3));
    w.grdRivitila->setRow(1);
    // The handler is called directly, as the double click acts on the current row and needs no
    // mouse position.
    w.grdRivitila_DblClick();
    auto rajattu = KoAstuote::rajatutRivit();
    ASSERT_FALSE(rajattu.Eof());
    EXPECT_EQ(kentanTeksti(rajattu, "Nimi"), QStringLiteral("Asiakas 2"));
    // One step past the copied card has to be the end, so exactly one row was copied.
    rajattu.MoveNext();
    EXPECT_TRUE(rajattu.Eof());
}

TEST_F(RowView, AnotherWorkstationTakingTheRegisterIntoUseLeavesThisSubset)
{
    frmRivitila &w = avaa("asiakas", kRivitilanSarakkeet, asiakkaat(3));
    // The subset's table must not be in the register's database, which the workstations share;
    // there, one workstation making it anew would empty it for the others.
    EXPECT_FALSE(Database::open(polku).TableDefs.Exists(QStringLiteral("zzRajattu")));
    w.grdRivitila->setRow(2);
    w.grdRivitila_DblClick();
    // The child process plays the other workstation: it makes its own subset anew and reports
    // failure with 1 if that subset is not empty.
    const std::string virheet = testsupport::runChildren(1, std::chrono::seconds(60), [](int, testsupport::ChildProgress &p) {
        p.note(1, "the subset made anew");
        KoAstuote::teeRajattuUudelleen();
        return KoAstuote::rajatutRivit().Eof() ? 0 : 1;
    });
    EXPECT_EQ(virheet, "");
    // Read again after the child has finished: this process still has its own card, number three.
    auto rajattu = KoAstuote::rajatutRivit();
    ASSERT_FALSE(rajattu.Eof());
    EXPECT_EQ(kentanTeksti(rajattu, "Nimi"), QStringLiteral("Asiakas 3"));
}

TEST_F(RowView, WithoutALayoutFileTheColumnsKeepTheirWidths)
{
    QFile::remove(company + QStringLiteral("levakkor.oma"));
    frmRivitila &w = avaa("asiakas", kRivitilanSarakkeet, asiakkaat(1));
    // A plain grid over the same recordset, which no layout has touched, gives the width to
    // compare with, so the test needs no fixed number.
    platform::forms::DataGrid vertailu;
    vertailu.setRecordset(KoAstuote::gKortistonTietueet);
    EXPECT_EQ(w.grdRivitila->Columns(1).Width(), vertailu.Columns(1).Width());
    EXPECT_TRUE(w.grdRivitila->Columns(1).Visible());
}

TEST_F(RowView, TwoWorkstationsAddingNumberlessRowsNeverShareANumber)
{
    polku = register_("asiakas", QStringLiteral("asiakas.wak"), kRivitilanSarakkeet, asiakkaat(1));
    const QString tiedosto = polku;
    // Both processes add rows to the same file at the same time, each through a connection of its
    // own, so finding the next number and storing the row must not be split by the other process.
    const std::string virheet = testsupport::runChildren(2, std::chrono::seconds(60), [&](int i, testsupport::ChildProgress &p) {
        auto db = Database::open(tiedosto);
        auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), platform::dao::dbOpenDynaset);
        for (int n = 0; n < 20; ++n) {
            p.note(n, "a numberless row");
            Kortistonakyma::lisaaRivi(rs, {{0, QStringLiteral("Työasema %1").arg(i)}});
        }
        return 0;
    });
    EXPECT_EQ(virheet, "");
    QStringList numerot = arvot("Numero");
    // One card to begin with and 2 × 20 added make 41. The size is checked before and after
    // removing duplicates: the first shows that no row was lost, the second that no number was
    // given twice.
    EXPECT_EQ(numerot.size(), 41);
    numerot.removeDuplicates();
    EXPECT_EQ(numerot.size(), 41);
}

}  // namespace
