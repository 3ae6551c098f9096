// The four list windows over the stored orders and delivery notes: nothing to list, the order of
// the list, sorting, the quick search and filter, the search dialog, the window-corner button, the
// remembered settings, the two delete questions, the delete and its failures, and the printout.
#include "order_fixture.h"

#include "invoice_print/pdf_reading.h"

#include "foundation/frmPulma.h"
#include "documents/search/frmHaku.h"
#include "documents/screen/customer_on_document.h"
#include "documents/stored/document_deletion.h"
#include "documents/stored/stored_document_lists.h"
#include "orders/frmTilaukset.h"
#include "orders/frmTilausPois.h"
#include "orders/order_lists.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/geometry.h"
#include "platform/printer/printers.h"
#include "report_engine/print_globals.h"
#include "documents/search/search_source.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace LsGlobaalit;
using namespace platform::forms;

// A header row for otsikot(). The default of the last member lets a test list four values and
// leave Viitteenne empty.
struct Otsikko {
    const char *id, *pvm, *asno, *nimi;
    const char *viitteenne = "";
};

// Fills the header tables directly and drives the real list windows through queued handlers. The
// handler of a modal window has to be queued before the call that opens it, since that call
// returns only after the window has closed.
class OrderLists : public OrderFixture {
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        // A failure noticed by the hooks, such as a window nobody queued a handler for, becomes a
        // failure of the running test.
        hook::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
    }
    void TearDown() override
    {
        // These globals outlive a test, so they are put back before the base fixture is taken
        // down. Otherwise the next test could run with an old step hook, search window, recordset
        // or search target. Deleting a null loadedInstance() does nothing.
        LsLaskunSyotto::poistonKoeKoukku = {};
        delete frmHaku::loadedInstance();
        KoRajaus::gAktiivinenRs = {};
        LsLaskunSyotto::gHakukohde.clear();
        OrderFixture::TearDown();
    }

    // Headers in this order (the database's own order), in Tilausotsikot or Laheteotsikot.
    void otsikot(std::initializer_list<Otsikko> rivit, const char *taulu = "Tilausotsikot")
    {
        // The empty list leaves the table existing but without rows, so the rows inserted below
        // are its whole content, in the order given.
        tallennetutTilaukset({}, taulu);
        auto db = platform::dao::Database::open(database);
        for (const Otsikko &o : rivit)
            db.Execute(QStringLiteral("INSERT INTO [") + QString::fromLatin1(taulu) +
                           QStringLiteral("] (Laskuntunniste, Päivämäärä, Asiakasnumero, Laskutusnimi, Viitteenne, "
                                          "Loppusumma) VALUES (?, ?, ?, ?, ?, 10)"),
                       {QString::fromUtf8(o.id), QString::fromUtf8(o.pvm), QString::fromUtf8(o.asno),
                        QString::fromUtf8(o.nimi), QString::fromUtf8(o.viitteenne)});
    }

    // The message boxes shown, without the modal windows.
    static QList<hook::Shown> viestit()
    {
        QList<hook::Shown> v;
        for (const hook::Shown &s : hook::shown())
            if (s.kind == hook::Kind::MsgBox)
                v << s;
        return v;
    }

    // Reads the ids in list order through a clone, which has a cursor of its own. The window's
    // current row therefore stays put, and nykyinen() can be checked after this.
    static QStringList tunnisteet(const platform::dao::Recordset &lista)
    {
        QStringList t;
        auto rs = lista.Clone();
        if (rs.RecordCount() == 0)
            return t;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            t << rs.Fields["Laskuntunniste"].Value().toString();
        return t;
    }
    static QString nykyinen(LaskuluetteloIkkuna &w)
    {
        // Here the window's own recordset is read, since its position is what matters. An empty
        // text stands for no current row.
        const platform::dao::Recordset &rs = w.datLaskut.Recordset;
        return rs.Eof() || rs.Bof() ? QString() : rs.Fields["Laskuntunniste"].Value().toString();
    }
    static void jarjesta(LaskuluetteloIkkuna &w, const char *kentta, bool laskeva)
    {
        // The field is chosen before the direction is clicked, because a direction without a field
        // sorts nothing.
        w.lstJarjKentta->setCurrentText(QString::fromUtf8(kentta));
        (laskeva ? w.optDesc : w.optAsc)->click();
    }

    // The open window of orders over a fresh first list, shown by `kasittele`.
    void avaaTilaukset(const std::function<void(frmTilaukset &)> &kasittele)
    {
        // AvaaTilaus runs the handler while its window is open, so `w` may be used only inside
        // `kasittele`. Results needed later have to be copied out to variables of the test.
        hook::queueModal<frmTilaukset>([&](frmTilaukset &w) { kasittele(w); });
        Tilaus::AvaaTilaus();
    }
};

TEST_F(OrderLists, NothingToListForAMissingOrAnEmptyTable)
{
    // Opening and deleting, for orders and for delivery notes, are called through plain function
    // pointers, so the four entries share the same checks.
    const struct {
        void (*avaa)();
        const char *viesti;
    } ikkunat[] = {{&Tilaus::AvaaTilaus, "Ei tilauksia"},
                   {&Tilaus::PoistaTilaus, "Ei tilauksia"},
                   {&Lahete::AvaaLahete, "Ei lähetteitä"},
                   {&Lahete::PoistaLahete, "Ei lähetteitä"}};
    // The pass with missing tables has to come first, because the second pass creates them and
    // they stay. Together that makes eight calls.
    for (bool tauluOn : {false, true}) {
        if (tauluOn) {
            tallennetutTilaukset({});
            tallennetutTilaukset({}, "Laheteotsikot");
        }
        for (const auto &i : ikkunat) {
            // The list of shown windows is emptied for each call, so that the size check counts
            // the boxes of this call alone.
            hook::clearShown();
            hook::queueMsgBoxAnswer(vbOK);
            i.avaa();  // a window would fail the test: none is queued
            ASSERT_EQ(viestit().size(), 1);
            EXPECT_EQ(hook::lastShown().text, QString::fromUtf8(i.viesti)) << tauluOn;
            // The mask 0x30 keeps the icon bits. vbExclamation is 48 and sets both of them, so a
            // critical (16) or question (32) icon would not pass.
            EXPECT_EQ(hook::lastShown().style & 0x30, vbExclamation);
        }
    }
}

TEST_F(OrderLists, HighestIdFirstWithFixedColumnsAndAscendingAloneDoesNothing)
{
    // The ids 9, 10 and 2 tell number order from text order: highest first is 10, 9, 2 as numbers,
    // but 9, 2, 10 as text.
    otsikot({{"9", "1.3.2025", "7", "A"}, {"10", "2.3.2025", "7", "B"}, {"2", "3.3.2025", "8", "C"}});
    avaaTilaukset([&](frmTilaukset &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Avaa tilaus"));
        EXPECT_EQ(tunnisteet(w.datLaskut.Recordset), QStringList({"10", "9", "2"}));
        EXPECT_EQ(nykyinen(w), QStringLiteral("10"));
        // The list is already in descending order by id although no sort field is chosen, so the
        // empty combo box does not mean an unsorted list.
        EXPECT_TRUE(w.lstJarjKentta->currentText().isEmpty());
        EXPECT_EQ(w.lstJarjKentta->count(), 34);
        EXPECT_TRUE(w.optDesc->isChecked());
        EXPECT_FALSE(w.cmdPaperille->isVisibleTo(&w));
        // Inside the handler this list hides the fixture method of the same name. Hidden grid
        // columns are skipped, so the comparison covers what the user sees, in display order.
        QStringList otsikot;
        for (int i = 0; i < w.grdLaskut->ColumnCount(); ++i)
            if (w.grdLaskut->Columns(i).Visible())
                otsikot << w.grdLaskut->Columns(i).Caption();
        EXPECT_EQ(otsikot, QStringList({"Tilaus", "Päivämäärä", "Asiakasnumero", "Asiakas", "Lisänimi", "Eräpäivä",
                                        "Loppusumma"}));
        EXPECT_EQ(w.grdLaskut->Columns(QStringLiteral("Loppusumma")).NumberFormat(), QStringLiteral("### ### ##0.00"));
        w.optAsc->click();
        EXPECT_EQ(tunnisteet(w.datLaskut.Recordset), QStringList({"10", "9", "2"}));
        // With no sort field the filter lists in the database's own order.
        w.cmdPikarajaus->click();
        EXPECT_EQ(tunnisteet(w.datLaskut.Recordset), QStringList({"9", "10", "2"}));
        w.cmdPeruuta->click();
    });
    // The delete window shows five columns over the same kind of list: Asiakasnumero and Lisänimi
    // of the open window are left out.
    hook::queueModal<frmTilausPois>([&](frmTilausPois &w) {
        QStringList otsikot;
        for (int i = 0; i < w.grdLaskut->ColumnCount(); ++i)
            if (w.grdLaskut->Columns(i).Visible())
                otsikot << w.grdLaskut->Columns(i).Caption();
        EXPECT_EQ(otsikot, QStringList({"Tilaus", "Päivämäärä", "Asiakas", "Eräpäivä", "Loppusumma"}));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Poista tilaus"));
        w.cmdPeruuta->click();
    });
    Tilaus::PoistaTilaus();
}

TEST_F(OrderLists, SortsByNumberDateOrFieldWithTheNewestDateInside)
{
    // The dates are chosen so that text order would be wrong: as text 28.2.2025 comes after
    // 1.3.2025, as a date before it. Three orders share customer 7, which makes the order inside a
    // group visible.
    otsikot({{"9", "1.3.2025", "7", "A"},
             {"10", "3.3.2025", "7", "B"},
             {"2", "2.3.2025", "8", "C"},
             {"11", "28.2.2025", "7", "D"}});
    avaaTilaukset([&](frmTilaukset &w) {
        // The direction applies to the chosen field only; equal values are listed newest first
        // either way. For customer 7 that is 10 (3.3.), 9 (1.3.), 11 (28.2.), both in the
        // ascending and in the descending case, while order 2 of customer 8 moves from last to
        // first.
        const struct {
            const char *kentta;
            bool laskeva;
            QStringList odotettu;
        } tapaukset[] = {
            {"Laskuntunniste", false, {"2", "9", "10", "11"}},
            {"Laskuntunniste", true, {"11", "10", "9", "2"}},
            {"Päivämäärä", false, {"11", "9", "2", "10"}},
            {"Asiakasnumero", false, {"10", "9", "11", "2"}},
            {"Asiakasnumero", true, {"2", "10", "9", "11"}},
        };
        // The cases run one after another in the same window, so a sort also has to replace the
        // one before it.
        for (const auto &t : tapaukset) {
            jarjesta(w, t.kentta, t.laskeva);
            EXPECT_EQ(tunnisteet(w.datLaskut.Recordset), t.odotettu) << t.kentta << " " << t.laskeva;
            // Sorting moves the current row to the top of the new order.
            EXPECT_EQ(nykyinen(w), t.odotettu.first());
        }
        w.cmdPeruuta->click();
    });
}

TEST_F(OrderLists, QuickSearchAndFilterOverEveryField)
{
    // Row 4 holds the characters that have a meaning in SQL patterns, and PO-77 is found only in a
    // field the grid does not show.
    otsikot({{"1", "1.3.2025", "7", "O'Brien Oy"},
             {"2", "2.3.2025", "7", "Matti"},
             {"3", "3.3.2025", "8", "O'Brien Ab", "PO-77"},
             {"4", "4.3.2025", "8", "100% [x] a_b #1"}});
    avaaTilaukset([&](frmTilaukset &w) {
        jarjesta(w, "Laskuntunniste", false);
        // The search ignores case and takes %, _, [x] and # literally, so these find row 4 alone.
        // The asterisk does stand for any text: O*Ab matches O'Brien Ab but not O'Brien Oy. An
        // empty text lists everything.
        const struct {
            const char *teksti;
            QStringList odotettu;
        } rajaukset[] = {
            {"o'brien", {"1", "3"}}, {"'", {"1", "3"}}, {"%", {"4"}},  {"_", {"4"}},  {"[x]", {"4"}},
            {"#1", {"4"}},           {"O*Ab", {"3"}},   {"PO-77", {"3"}}, {"", {"1", "2", "3", "4"}},
        };
        // A filter starts from the whole list, not from the rows left by the previous one: after
        // the apostrophe has left 1 and 3, the percent sign still finds 4.
        for (const auto &r : rajaukset) {
            w.txtEtsi->setText(QString::fromUtf8(r.teksti));
            w.cmdPikarajaus->click();
            EXPECT_EQ(tunnisteet(w.datLaskut.Recordset), r.odotettu) << r.teksti;
        }
        // A filter, then a sort: every row again, the text kept.
        w.txtEtsi->setText(QStringLiteral("Matti"));
        w.cmdPikarajaus->click();
        ASSERT_EQ(tunnisteet(w.datLaskut.Recordset), QStringList({"2"}));
        jarjesta(w, "Laskuntunniste", true);
        EXPECT_EQ(tunnisteet(w.datLaskut.Recordset), QStringList({"4", "3", "2", "1"}));
        EXPECT_EQ(w.txtEtsi->text(), QStringLiteral("Matti"));

        // The quick search: a text only in Viitteenne; an empty text steps and wraps.
        w.txtEtsi->setText(QStringLiteral("po-77"));
        // The lower-case text finds PO-77, and only the current row moves; the list itself is not
        // narrowed.
        w.cmdPikahaku->click();
        EXPECT_EQ(nykyinen(w), QStringLiteral("3"));
        w.txtEtsi->clear();
        QStringList askeleet;
        // The steps start from row 3 in the order 4, 3, 2, 1, so they give 2, then 1, then wrap
        // round to 4.
        for (int i = 0; i < 3; ++i) {
            w.cmdPikahaku->click();
            askeleet << nykyinen(w);
        }
        EXPECT_EQ(askeleet, QStringList({"2", "1", "4"}));

        // Nothing found: "&Haku" says nothing and stays; "R&ajaus" empties the grid.
        hook::clearShown();
        w.txtEtsi->setText(QStringLiteral("ei tällaista"));
        w.cmdPikahaku->click();
        EXPECT_EQ(nykyinen(w), QStringLiteral("4"));
        EXPECT_TRUE(viestit().isEmpty());
        w.cmdPikarajaus->click();
        EXPECT_EQ(w.datLaskut.Recordset.RecordCount(), 0);
        // With no rows left the grid has no current row either, which it gives as -1.
        EXPECT_EQ(w.grdLaskut->Row(), -1);
        // Showing everything clears the text but keeps the sort chosen earlier, here descending by
        // id.
        w.cmdKaikki->click();
        EXPECT_TRUE(w.txtEtsi->text().isEmpty());
        EXPECT_EQ(tunnisteet(w.datLaskut.Recordset), QStringList({"4", "3", "2", "1"}));
        w.cmdPeruuta->click();
    });
}

TEST_F(OrderLists, AnActionOnAnEmptyGridIsReportedAndTheWindowStays)
{
    otsikot({{"1", "1.3.2025", "7", "A"}});
    for (bool poisto : {false, true}) {
        // The windows are built by hand here and shown without a modal call, so the test itself
        // can press the button and look at the window afterwards.
        platform::dao::Recordset lista = LsLaskunSyotto::tallennetutOtsikot(QStringLiteral("Tilausotsikot"));
        // The common base type owns either window. The buttons belong to the derived classes, so
        // `nappi` is taken while the exact type is still known.
        std::unique_ptr<LaskuluetteloIkkuna> w;
        QPushButton *nappi = nullptr;
        if (poisto) {
            auto *p = new frmTilausPois(lista, Tilaus::tilauslista());
            nappi = p->cmdPoista;
            w.reset(p);
        } else {
            auto *a = new frmTilaukset(lista, Tilaus::tilauslista());
            nappi = a->cmdAvaa;
            w.reset(a);
        }
        w->txtEtsi->setText(QStringLiteral("ei tällaista"));
        // A text that matches nothing empties the grid, which leaves the button pressed below
        // without a row to act on.
        w->cmdPikarajaus->click();
        ASSERT_EQ(w->datLaskut.Recordset.RecordCount(), 0);
        gAvattuKorjattavaksi = false;
        int raportit = 0;
        // The report window is counted and closed from its own handler, queued before the click
        // because it opens during the click.
        hook::queueModal<frmPulma>([&](frmPulma &d) {
            ++raportit;
            if (d.isVisible())
                d.cmdOK->click();
        });
        w->show();
        nappi->click();
        EXPECT_EQ(raportit, 1) << poisto;
        EXPECT_TRUE(w->isVisible()) << poisto;
        // Neither button may have had an effect: no document is marked as opened for correction,
        // and order 1 is still stored.
        EXPECT_FALSE(gAvattuKorjattavaksi);
        EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot")), QStringList({"1"}));
    }
}

TEST_F(OrderLists, EnterInTheSearchBoxPressesTheDefaultButton)
{
    tilaus(QStringLiteral("1"));
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("1")));
    // Three rows are put on screen while the stored order has one, so the row count below tells
    // whose rows are there.
    dokumentti(QStringLiteral("5"), QStringLiteral("7"), {{"A2", 1, 1.24}, {"A2", 1, 1.24}, {"A2", 1, 1.24}});
    hook::clearShown();
    // Starts as true, so the check fails if the handler never runs.
    bool auki = true;
    avaaTilaukset([&](frmTilaukset &w) {
        // The window is shown first, so that isVisible() can tell afterwards whether the key press
        // closed it. sendEvent returns only after the key has been handled, so the state may be
        // read straight away.
        w.show();
        w.txtEtsi->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.txtEtsi, &enter);
        auki = w.isVisible();
    });
    EXPECT_FALSE(auki);
    // "Pohjaksi vain rivit": the rows of the order, the header of the screen.
    EXPECT_EQ(ruutu->tuoterivit().RecordCount(), 1);
    // The screen becomes an order without an id, so it is not tied to the stored order 1 it took
    // its rows from.
    EXPECT_EQ(gNykyinenVaihe, QStringLiteral("tilaus"));
    EXPECT_TRUE(gTilauksenLaskuntunniste.isEmpty());

    QString kysymys;
    hook::queueModal<frmTilausPois>([&](frmTilausPois &w) {
        w.show();
        w.txtEtsi->setFocus();
        // The default button of the delete window asks at once, so the answer has to wait before
        // the key is sent. After No the window is still open and is cancelled by hand.
        hook::queueMsgBoxAnswer(vbNo);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.txtEtsi, &enter);
        kysymys = hook::lastShown().text;
        w.cmdPeruuta->click();
    });
    Tilaus::PoistaTilaus();
    EXPECT_TRUE(kysymys.startsWith(QStringLiteral("Haluatko varmasti poistaa tilauksen 1 / ")));
}

TEST_F(OrderLists, SettingsAreRememberedByActionsAndForgottenByCancel)
{
    otsikot({{"9", "1.3.2025", "7", "A"}, {"10", "2.3.2025", "8", "B"}, {"2", "3.3.2025", "9", "C"}});
    // "&Peruuta" forgets the sort.
    avaaTilaukset([&](frmTilaukset &w) {
        jarjesta(w, "Laskuntunniste", false);
        w.cmdPeruuta->click();
    });
    // Cancel writes tilavapa.oma but not tilaava.oma, the file the sort settings are read from.
    EXPECT_FALSE(QFile::exists(company + QStringLiteral("tilaava.oma")));
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("tilavapa.oma")));
    QStringList naytetyt;
    avaaTilaukset([&](frmTilaukset &w) {
        naytetyt = tunnisteet(w.datLaskut.Recordset);
        w.cmdPeruuta->click();
    });
    // The next window is back in the usual order 10, 9, 2; the forgotten ascending sort would have
    // given 2, 9, 10.
    EXPECT_EQ(naytetyt, QStringList({"10", "9", "2"}));

    // A delete window's sort is kept when the first question is answered Yes.
    hook::queueModal<frmTilausPois>([&](frmTilausPois &w) {
        jarjesta(w, "Asiakasnumero", true);
        w.txtEtsi->setText(QStringLiteral("x"));
        // Yes and then No stores the settings without deleting anything, so all three orders are
        // still there for the next window.
        hook::queueMsgBoxAnswer(vbYes);
        hook::queueMsgBoxAnswer(vbNo);
        w.cmdPoista->click();
    });
    Tilaus::PoistaTilaus();
    QString teksti;
    hook::queueModal<frmTilausPois>([&](frmTilausPois &w) {
        naytetyt = tunnisteet(w.datLaskut.Recordset);
        teksti = w.txtEtsi->text();
        w.cmdPeruuta->click();
    });
    Tilaus::PoistaTilaus();
    // Customers 9, 8, 7 in descending order give the orders 2, 10, 9, which differs from the usual
    // 10, 9, 2. The search text x is not brought back with the sort.
    EXPECT_EQ(naytetyt, QStringList({"2", "10", "9"}));
    EXPECT_TRUE(teksti.isEmpty());
}

TEST_F(OrderLists, ARememberedFieldThatDoesNotExistSortsNothing)
{
    otsikot({{"9", "1.3.2025", "7", "A"}, {"10", "2.3.2025", "8", "B"}});
    // The second name closes the bracket and adds a statement of its own. It must be treated as an
    // unknown field, never as SQL, which the check for Tilausrivit at the end confirms.
    for (const char *kentta : {"Ei kenttää", "Laskuntunniste] DESC; DROP TABLE Tilausrivit; --"}) {
        // The file is written as the window itself would leave it, one `name = value` a line. Its
        // ascending direction must have no effect either, since its field is unknown.
        writeBytes(company + QStringLiteral("tilaava.oma"),
                   QByteArray("lstJarjKentta = ") + kentta + "\r\noptAsc = True\r\noptDesc = False\r\ntxtEtsi = \r\n");
        QStringList naytetyt;
        hook::clearShown();
        avaaTilaukset([&](frmTilaukset &w) {
            naytetyt = tunnisteet(w.datLaskut.Recordset);
            w.cmdPeruuta->click();
        });
        EXPECT_EQ(naytetyt, QStringList({"10", "9"})) << kentta;
        for (const hook::Shown &s : hook::shown())
            EXPECT_NE(s.kind, hook::Kind::MsgBox) << s.text.toStdString();
        auto db = platform::dao::Database::open(database);
        EXPECT_TRUE(db.TableDefs.Exists(QStringLiteral("Tilausrivit")));
    }
}

TEST_F(OrderLists, CornerButtonMovesThenClosesAndEscPressesIt)
{
    otsikot({{"1", "1.3.2025", "7", "A"}});
    // The flags and the position start with values that would fail the checks, so a handler that
    // never runs cannot pass unnoticed.
    bool auki1 = false, auki2 = true;
    QPoint paikka(300, 200);
    avaaTilaukset([&](frmTilaukset &w) {
        w.show();
        w.move(300, 200);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Esc is sent to the window, not to the button. The first press only moves the window to
        // the corner; the click below finds it there already and closes it.
        QApplication::sendEvent(&w, &esc);
        auki1 = w.isVisible();
        paikka = w.pos();
        w.cmdKeskitaIkkuna->click();
        auki2 = w.isVisible();
    });
    EXPECT_TRUE(auki1);
    EXPECT_FALSE(auki2);
    EXPECT_LE(paikka.x(), 1);
    EXPECT_LE(paikka.y(), 1);
    // Closing from the corner leaves the same files as Cancel: tilavapa.oma is written, the sort
    // settings are not.
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("tilavapa.oma")));
    EXPECT_FALSE(QFile::exists(company + QStringLiteral("tilaava.oma")));
}

TEST_F(OrderLists, OneFieldSearchReadsTheWindowsOwnTable)
{
    // The headers go into Laheteotsikot alone, so the result 1 and 3 can only have been read from
    // the table of this window.
    otsikot({{"1", "1.3.2025", "7", "A"}, {"2", "2.3.2025", "8", "B"}, {"3", "3.3.2025", "7", "C"}}, "Laheteotsikot");
    QStringList naytetyt;
    // Delivery notes use the same window class as orders; the title and the object name tell them
    // apart.
    hook::queueModal<frmTilaukset>([&](frmTilaukset &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Avaa lähete"));
        EXPECT_EQ(w.objectName(), QStringLiteral("frmLahetteet"));
        jarjesta(w, "Laskuntunniste", false);
        // The search target is set by hand because hae() is called directly, without going through
        // the search dialog. TearDown clears it again.
        LsLaskunSyotto::gHakukohde = QStringLiteral("avaalahete");
        w.hae(KoRajaus::Ehto{{KoRajaus::kentanTermi(QStringLiteral("Asiakasnumero"), QStringLiteral("7"), false, false)}});
        naytetyt = tunnisteet(w.datLaskut.Recordset);
        w.cmdPeruuta->click();
    });
    Lahete::AvaaLahete();
    EXPECT_EQ(naytetyt, QStringList({"1", "3"}));
}

TEST_F(OrderLists, TheDeliveryNoteListPrintsEveryFieldUnderItsTitle)
{
    VareZevYht2::resetPrintGlobals();
    printer::clearAddedPrinters();
    // The job list is shared between the test and the printer's factory, so the recorded pages can
    // still be read after the printer object is gone.
    auto tyot = std::make_shared<printer::RecordingBackend::Jobs>();
    printer::addPrinter(QStringLiteral("Testitulostin"), [tyot] {
        return std::make_unique<printer::RecordingBackend>(QStringLiteral("Testitulostin"), tyot);
    });
    // The printer is added first, then named as the default and then selected, since selecting
    // goes by the name.
    printer::setDefaultPrinterName(QStringLiteral("Testitulostin"));
    printer::selectDefaultPrinter();
    VareZevYht2::se_IniKirjoita(root + QStringLiteral("/kysytulo.oma"), {}, QStringLiteral("chkKysyTulostin"),
                                QStringLiteral("0"));
    otsikot({{"41", "1.3.2025", "7", "A"}, {"42", "2.3.2025", "8", "B"}}, "Laheteotsikot");
    QStringList kentat;
    QString nykyinenJalkeen;
    hook::queueModal<frmTilaukset>([&](frmTilaukset &w) {
        EXPECT_TRUE(w.cmdPaperille->isVisibleTo(&w));
        kentat = w.kentat();
        w.cmdPaperille->click();
        nykyinenJalkeen = nykyinen(w);
        w.cmdPeruuta->click();
    });
    Lahete::AvaaLahete();
    // Printing must not move the list: the current row is still 42, the first in descending order.
    EXPECT_EQ(nykyinenJalkeen, QStringLiteral("42"));
    ASSERT_EQ(tyot->size(), 1u);
    QStringList tekstit;
    for (const printer::DrawOp &op : tyot->back().pages.at(0).ops)
        if (op.kind == printer::DrawOp::Kind::Text)
            tekstit << op.text;
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Lähetteet")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("41")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("42")));
    ASSERT_EQ(kentat.size(), 34);
    for (const QString &kentta : kentat) {
        // Each field heads a column, cut to the column's width.
        const bool loytyi = std::any_of(tekstit.begin(), tekstit.end(),
                                        [&](const QString &t) { return !t.isEmpty() && kentta.startsWith(t); });
        EXPECT_TRUE(loytyi) << kentta.toStdString();
    }

    // The same list on the PDF printer: the file's text holds the note numbers.
    QTemporaryDir kansio;
    printer::PdfSettings asetukset;
    // The folder is new and empty, so exactly one PDF in it means one printout. It is removed with
    // `kansio` when the test ends.
    asetukset.folder = kansio.path();
    printer::setPdfSettings(asetukset);
    VareZevYht2::resetPrintGlobals();
    printer::setDefaultPrinterName(printer::PdfPrinterName);
    printer::selectDefaultPrinter();
    hook::queueModal<frmTilaukset>([&](frmTilaukset &w) {
        w.cmdPaperille->click();
        w.cmdPeruuta->click();
    });
    Lahete::AvaaLahete();
    // The PDF settings are put back before the temporary folder they point to disappears.
    printer::setPdfSettings({});
    const QStringList pdft = QDir(kansio.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdft.size(), 1);
    // The text is compared only where the tools for reading a PDF are available; that the file was
    // made is checked in any case.
    if (pdfTyokalut()) {
        const QString teksti = pdfTeksti(QDir(kansio.path()).filePath(pdft[0]));
        EXPECT_TRUE(teksti.contains(QStringLiteral("Lähetteet"))) << teksti.toStdString();
        // The word boundaries keep 41 from being found inside a longer number.
        EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("\\b41\\b")))) << teksti.toStdString();
        EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("\\b42\\b")))) << teksti.toStdString();
    }
    // The usual recording printer is put back for the tests that follow.
    printer::clearAddedPrinters();
    printer::installRecordingPrinter();
    VareZevYht2::resetPrintGlobals();
}

// Deletes documents that were stored through the real save, not inserted by hand, because a delete
// has to undo the product counters that the save changed.
class OrderDelete : public OrderLists {
protected:
    // Saves order 1 (two of A1) through the save; the outgoing quantity is then 2.
    void tallennettuTilaus()
    {
        tilaus(QStringLiteral("1"));
        ASSERT_TRUE(tallennaNumerolla(QStringLiteral("1")));
        ASSERT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/10/2"));
    }
    void poista(const std::initializer_list<int> &vastaukset, bool *auki = nullptr,
                void (*avaa)() = &Tilaus::PoistaTilaus)
    {
        hook::queueModal<frmTilausPois>([&](frmTilausPois &w) {
            w.show();
            // The answers are used in the order given, so {vbYes, vbNo} means Yes to the first
            // question and No to the second. They must be waiting before the click, which shows
            // both boxes.
            for (int v : vastaukset)
                hook::queueMsgBoxAnswer(v);
            w.cmdPoista->click();
            if (auki)
                *auki = w.isVisible();
            // After No to the first question the window stays open, and it is cancelled here so
            // that the modal call can end.
            if (w.isVisible())
                w.cmdPeruuta->click();
        });
        avaa();
    }
};

TEST_F(OrderDelete, BothQuestionsAndTheirAnswers)
{
    tallennettuTilaus();
    UserDataLaskOs(0, 1) = QStringLiteral("Asiakas 7");
    const QString numeroRuudulla = UserDataOts1.arvo(0);
    // Boxes shown while saving are dropped, so the count below covers the delete alone.
    hook::clearShown();
    bool auki = false;
    poista({vbNo}, &auki);
    EXPECT_TRUE(auki);
    ASSERT_EQ(viestit().size(), 1);
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Haluatko varmasti poistaa tilauksen 1 / 1.3.2025 / Asiakas 7 ?"));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("TILAUKSEN POISTAMINEN"));
    EXPECT_EQ(hook::lastShown().style & 0xF, vbYesNo);
    // The mask 0x300 keeps the default button bits. vbDefaultButton2 makes No the default of the
    // first question; the second question further down has vbDefaultButton1, so Yes.
    EXPECT_EQ(hook::lastShown().style & 0x300, vbDefaultButton2);
    EXPECT_FALSE(QFile::exists(company + QStringLiteral("tilapois.oma")));

    hook::clearShown();
    // Yes to the first question already stores the settings, and the window closes even though No
    // to the second keeps the order.
    poista({vbYes, vbNo}, &auki);
    EXPECT_FALSE(auki);
    ASSERT_EQ(viestit().size(), 2);
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Poistetaanko tilaus '1' levyltä?"));
    EXPECT_EQ(hook::lastShown().style & 0x300, vbDefaultButton1);
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("tilapois.oma")));
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("tilpoipa.oma")));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot")), QStringList({"1"}));

    poista({vbYes, vbYes}, &auki);
    EXPECT_FALSE(auki);
    EXPECT_TRUE(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot")).isEmpty());
    EXPECT_TRUE(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausrivit")).isEmpty());
    // The save had raised the outgoing quantity to 2; the delete brings it back to 0 and leaves
    // the stock at 10.
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/10/0"));
    // The order on screen stays, and so do the number files.
    EXPECT_EQ(UserDataOts1.arvo(0), numeroRuudulla);
    EXPECT_EQ(gTilauksenLaskuntunniste, QStringLiteral("1"));
    EXPECT_EQ(avain("tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO"), QStringLiteral("1"));
}

TEST_F(OrderDelete, DeliveryNoteQuestionsAndItsStockComesBack)
{
    // With this setting the stock is taken by the delivery note, so saving two of A1 lowers it
    // from 10 to 8 and the delete has to return them.
    asetus("varavahe.oma", "optLaskusta = False\r\noptLahetteesta = True\r\noptTilauksesta = False");
    lahete(QStringLiteral("4"));
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("4")));
    const QString ennen = tuotteenLaskurit("A1");
    ASSERT_EQ(ennen, QStringLiteral("0/8/0"));
    // Counted after the save, so that only lines added by the delete make the number grow.
    const int lokiEnnen = QString::fromLatin1(readBytes(company + QStringLiteral("vamuutos.log"))).count(u'\n');
    hook::clearShown();
    poista({vbYes, vbYes}, nullptr, &Lahete::PoistaLahete);
    ASSERT_EQ(viestit().size(), 2);
    EXPECT_EQ(viestit().at(0).title, QStringLiteral("LÄHETTEEN POISTAMINEN"));
    EXPECT_TRUE(viestit().at(0).text.startsWith(QStringLiteral("Haluatko varmasti poistaa lähetteen 4 / 1.3.2025 / ")));
    EXPECT_EQ(viestit().at(1).text, QStringLiteral("Poistetaanko lähete 4"));
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/10/0"));
    EXPECT_GT(QString::fromLatin1(readBytes(company + QStringLiteral("vamuutos.log"))).count(u'\n'), lokiEnnen);
    EXPECT_TRUE(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Laheterivit")).isEmpty());
}

TEST_F(OrderDelete, ADeleteTakesBackExactlyWhatTheSaveAdded)
{
    // The counters read as sold, in stock and outgoing. An order that does not take stock only
    // reserves (0/10/2), a delivery note that does not take it changes nothing (0/10/0), and a
    // document that takes it leaves 0/8/0.
    const struct {
        const char *laji, *varastosta;
        const char *tallennettu;
    } tapaukset[] = {
        {"tilaus", "optLaskusta", "0/10/2"},
        {"tilaus", "optTilauksesta", "0/8/0"},  // its stock comes back, its outgoing quantity stays 0
        {"lähete", "optLaskusta", "0/10/0"},
        {"lähete", "optLahetteesta", "0/8/0"},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(std::string(t.laji) + " " + t.varastosta);
        {
            // The counters are reset for each case, so one case cannot hide an error of another.
            // The inner block lets go of the database before the save uses the same file.
            auto db = platform::dao::Database::open(tuotteet);
            db.Execute(QStringLiteral("UPDATE Tuotteet SET [Varastossa kpl] = 10, [Menossa kpl] = 0, [Myyty kpl] = 0"));
        }
        asetus("varavahe.oma", (QByteArray(t.varastosta) + " = True").constData());
        // The local flag hides the fixture method of the same name, which is why that one is
        // called through `this`.
        const bool tilaus = QByteArray(t.laji) == "tilaus";
        if (tilaus)
            this->tilaus(QStringLiteral("1"));
        else
            lahete(QStringLiteral("1"));
        ASSERT_TRUE(tallennaNumerolla(QStringLiteral("1")));
        ASSERT_EQ(tuotteenLaskurit("A1"), QString::fromLatin1(t.tallennettu));
        auto lokirivit = [&] {
            // The log is read as a database, and it may not exist before the first stock change;
            // that counts as no rows.
            const QString loki = company + QStringLiteral("vamuutos.log");
            return QFile::exists(loki) ? sarake(loki, QStringLiteral("SELECT ID FROM Varastonmuutokset")).size() : 0;
        };
        const qsizetype loki = lokirivit();
        // The delete is called directly, without a window or questions, so the counters and the
        // log show its work alone.
        Tilaus::PoistaTallennettu(tilaus ? Tilaus::tilauslista() : Tilaus::lahetelista(), QStringLiteral("1"));
        EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/10/0"));
        // A middle figure of 8 means that the save took stock, and returning it gives exactly one
        // log row. Otherwise the stock does not move and nothing is logged.
        const bool varastoMuuttui = QByteArray(t.tallennettu).contains("/8/");
        EXPECT_EQ(lokirivit() - loki, varastoMuuttui ? 1 : 0);
        EXPECT_TRUE(tekstit(QStringLiteral("SELECT Laskuntunniste FROM ") +
                            (tilaus ? QStringLiteral("Tilausrivit") : QStringLiteral("Laheterivit")))
                        .isEmpty());
    }
}

TEST_F(OrderDelete, AFailureAtAnyStepLeavesEveryFileAsBeforeReportedOnce)
{
    tallennettuTilaus();
    // A picture of the files after the save, which every failed delete below has to leave
    // unchanged.
    const auto ennen = tiedostot();
    // The hook is called with the name of the step, and these four are made to fail in turn. The
    // last is the confirmation, when the earlier changes have been made and must be undone. The
    // loop relies on that: order 1 has to be there again for the next round.
    for (const char *vaihe : {"tuotetilasto", "Tilausotsikot", "Tilausrivit", "vahvistus"}) {
        LsLaskunSyotto::poistonKoeKoukku = [vaihe](const QString &v) {
            if (v == QString::fromUtf8(vaihe))
                throw platform::VbError(61, QStringLiteral("Levy täynnä"));
        };
        int raportit = 0;
        hook::queueModal<frmTilausPois>([&](frmTilausPois &w) {
            w.show();
            // Both questions are answered Yes, so the failure comes from the delete itself. The
            // report handler is queued with them because the report opens during the same click.
            hook::queueMsgBoxAnswer(vbYes);
            hook::queueMsgBoxAnswer(vbYes);
            hook::queueModal<frmPulma>([&](frmPulma &d) {
                ++raportit;
                if (d.isVisible())
                    d.cmdOK->click();
            });
            w.cmdPoista->click();
            // After a failure the window stays open, unlike after a successful delete, so it has
            // to be cancelled here.
            EXPECT_TRUE(w.isVisible()) << vaihe;
            w.cmdPeruuta->click();
        });
        Tilaus::PoistaTilaus();
        EXPECT_EQ(raportit, 1) << vaihe;
        auto jalkeen = tiedostot();
        // These two files come from using the window, not from the delete, so they are left out of
        // the comparison.
        jalkeen.remove(QStringLiteral("tilapois.oma"));
        jalkeen.remove(QStringLiteral("tilpoipa.oma"));
        auto odotettu = ennen;
        EXPECT_EQ(jalkeen, odotettu) << vaihe;
    }
}

TEST_F(OrderDelete, ADocumentDeletedElsewhereChangesNothingAndSaysNothing)
{
    tallennettuTilaus();
    hook::queueModal<frmTilausPois>([&](frmTilausPois &w) {
        // Another workstation deletes it while the list is open.
        Tilaus::PoistaTallennettu(Tilaus::tilauslista(), QStringLiteral("1"));
        ASSERT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/10/0"));
        hook::clearShown();
        hook::queueMsgBoxAnswer(vbYes);
        hook::queueMsgBoxAnswer(vbYes);
        w.cmdPoista->click();
        // Just the two questions: no third box tells that the order was missing.
        EXPECT_EQ(viestit().size(), 2);
    });
    Tilaus::PoistaTilaus();
    // The outgoing quantity was already returned by the first delete; taking it back a second time
    // would show here as a figure other than 0.
    EXPECT_EQ(tuotteenLaskurit("A1"), QStringLiteral("0/10/0"));
}

}  // namespace
