// The entry window's document: loading, the header arrays, the numbers of the kinds and a new document.
#include "entry_window_fixture.h"

#include "documents/screen/array_screen.h"
#include "documents/saving/document_numbers.h"
#include "documents/screen/entry_settings_files.h"
#include "documents/screen/row_order.h"
#include "orders/order_tables.h"
#include "platform/text/textfiles.h"
#include "platform/forms/geometry.h"
#include "platform/forms/testhook.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace LsGlobaalit;
namespace hook = platform::forms::testhook;

namespace {

// The entry window is opened on files written to the company folder, and the tests check the
// global header arrays, where column 0 holds the captions and column 1 the values. The window's
// grids show these arrays, and a typed value reaches them only when the grid commits it. Loading
// reads the currency and the settings files, so tests of the load prepare them before open().
// Document numbers and the choices for a new document are read again later, so other tests write
// those files while the window is open. Calculations are replaced by hooks where a test needs to
// see when they are called.
QStringList captions(const Otsikkotaulukko &t)
{
    QStringList result;
    for (int i = 0; i < t.MR(); ++i)
        result << t(i, 0).toString();
    return result;
}

class EntryDocument : public EntryWindowFixture {};

TEST_F(EntryDocument, LoadLaysOutTheArraysWithTheirCaptionsAndDefaults)
{
    int erapaivia = 0;
    // The hook is connected before the window opens, because loading itself asks for the due date
    // once it has filled in the term.
    LsLaskunSyotto::kytkeLaskenta({.laskeErapaiva = [&] { ++erapaivia; }});
    gViimeisinLaskunnumero = QStringLiteral("123K");
    frmLasku &w = open();

    EXPECT_EQ(captions(UserDataOts1),
              QStringList({"Laskun numero", "Päivämäärä", "Maksuehto", "Eräpäivä", "Viitenumero", "Huomautusaika",
                           "Viivekorko", "Kassa-ale pvm", "Kassa-euro"}));
    EXPECT_EQ(captions(UserDataSummat), QStringList({"Tuoterivit yht", "Laskun ale %", "Laskun ale euro", "Alennettu",
                                                     "Pyöristys", "Loppusumma"}));
    EXPECT_EQ(captions(UserDataOts2), QStringList({"Viitteenne", "Viitteemme", "Toimitus"}));
    EXPECT_EQ(captions(UserDataLaskOs), QStringList({"Nimi", "Lisänimi", "Osoite", "Paikka", "Puhelin"}));
    EXPECT_EQ(captions(UserDataOts3), QStringList({"Lisätieto 1", "Lisätieto 2", "Lisätieto 3"}));
    EXPECT_EQ(captions(UserDataOts4), QStringList({"Lisätieto 4", "Lisätieto 5", "Lisätieto 6"}));
    EXPECT_EQ(UserDataOts1(1, 1).toString(), QStringLiteral("1.2.2024"));
    EXPECT_EQ(UserDataOts1(2, 1).toString(), QStringLiteral("14 vrk netto"));  // the register's first term
    EXPECT_EQ(erapaivia, 1);
    EXPECT_EQ(UserDataOts1(5, 1).toString(), QStringLiteral("8 vrk"));
    EXPECT_EQ(UserDataOts1(6, 1).toString(), QStringLiteral("11,5"));
    // Row 4 is the reference number; loading leaves it without any value, not as an empty text.
    EXPECT_FALSE(UserDataOts1(4, 1).isValid());
    // The grids show the arrays: the caption column locked, the value column current.
    EXPECT_EQ(w.grdOts1->Text(2, 1), QStringLiteral("14 vrk netto"));
    EXPECT_TRUE(w.grdOts1->ColumnLocked(0));
    // 800 twips (whole pixels), or as wide as the widest caption needs.
    EXPECT_GE(w.grdLaskOs->Columns(0).Width(), 795);
    EXPECT_GE(w.grdLaskOs->columnWidth(0), w.grdLaskOs->cellWidthFor(QStringLiteral("Lisänimi")));
    EXPECT_EQ(w.grdOts1->Col(), 1);
    // Missing settings files get their defaults; the 40 query items exist.
    EXPECT_EQ(platform::text::readLines(company + QStringLiteral("lasots34.oma")),
              LsLaskunSyotto::oletusLasots34Rivit());
    EXPECT_EQ(LsLaskunSyotto::oletusLasots34Rivit().size(), 13);
    EXPECT_TRUE(QFileInfo::exists(company + QStringLiteral("saratruu.oma")));
    // The list has 41 places because the queries are numbered from 1 to 40 and index 0 is not one
    // of them.
    EXPECT_EQ(w.mnuSQLKysely.size(), 41);
    EXPECT_EQ(w.mnuSQLKysely[40]->text(), QStringLiteral("Kysely 40 (määrittämättä)"));
    // The register has its memo fields: the memo controls carry the 42nd field's name.
    EXPECT_FALSE(w.txtAsiakkaanMuistio1->isHidden());
    EXPECT_EQ(w.cmdTallennaMuistio1->text(), QStringLiteral("Tallenna Muistio1-kenttään"));
    EXPECT_EQ(w.lblAsiakkaanMuistio1->text(), QStringLiteral("Asiakkaan Muistio1:"));
    // Loading fills the arrays with defaults, but that must not count as a change made by the
    // user.
    EXPECT_FALSE(gLaskuMuuttunut);
}

TEST_F(EntryDocument, LoadFollowsTheDialogFilesAndTheCurrency)
{
    // The currency is set before open() because the captions are built during loading; two of them
    // end in it.
    QmvAloitus::gRahayksikko = QStringLiteral("mk");
    // The six extra fields are numbered from 0 across two arrays of three rows: field 0 is row 0
    // of UserDataOts3, and field 4 is row 1 of UserDataOts4.
    writeBytes(company + QStringLiteral("lasots34.oma"),
               "chkPiilota = 1\r\ntxtOtsikko(0) = Tilausviite\r\ntxtOtsikko(4) = Projekti\r\n");
    writeBytes(company + QStringLiteral("sqlkysely7.oma"), "txtOtsikko = Myynti asiakkaittain\r\n");
    writeBytes(company + QStringLiteral("maartab.oma"), "chkToimOs = 1\r\n");
    frmLasku &w = open();

    EXPECT_EQ(UserDataOts1(8, 0).toString(), QStringLiteral("Kassa-mk"));
    EXPECT_EQ(UserDataSummat(2, 0).toString(), QStringLiteral("Laskun ale mk"));
    EXPECT_EQ(UserDataOts3(0, 0).toString(), QStringLiteral("Tilausviite"));
    EXPECT_EQ(UserDataOts4(1, 0).toString(), QStringLiteral("Projekti"));
    EXPECT_TRUE(w.pnlOts3->isHidden());
    EXPECT_TRUE(w.pnlOts4->isHidden());
    EXPECT_EQ(platform::forms::topTwips(w.pnlTuoterivit), 4200);
    // A pixel is 15 twips here: 3940 / 15 is 262.67, which rounds to 263 pixels, or 3945 twips.
    // The 4200 above is exactly 280 pixels and comes back unchanged.
    EXPECT_EQ(platform::forms::topTwips(w.Label4), 3945);  // 3940 twips, whole pixels
    EXPECT_EQ(w.mnuSQLKysely[7]->text(), QStringLiteral("7 - Myynti asiakkaittain"));
    // The delivery customer follows the billing customer in the tab order.
    QWidget *seuraava = w.grdLaskOs;
    // Qt keeps a grid's inner widgets in the focus chain as well. The loop steps on while the next
    // widget lies inside the current one, so that the comparison below is made with the first
    // widget after them.
    while (seuraava->isAncestorOf(seuraava->nextInFocusChain()) || seuraava->nextInFocusChain() == w.grdLaskOs)
        seuraava = seuraava->nextInFocusChain();
    EXPECT_EQ(seuraava->nextInFocusChain(), w.txtToimAsno);
}

TEST_F(EntryDocument, WithoutTheCustomerRegisterTheHeaderHasNoTermAndTheUserIsTold)
{
    QFile::remove(company + QStringLiteral("asiakas.wak"));
    // The message comes up while the window loads, so the answer must be waiting before open().
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    open();
    // One message only, although both the payment term and the memo controls depend on the missing
    // register.
    ASSERT_EQ(hook::shown().size(), 1);
    const QString viesti = hook::shown().at(0).text;
    EXPECT_EQ(viesti, QStringLiteral("En löydä tiedostoa ") + company +
                          QStringLiteral("asiakas.wak\r\nTarkista asiakaskortiston polkumääritys valitsemalla "
                                         "Määritä|Perustiedot.\r\nTarkista myös, onko tiedostoa olemassa ja "
                                         "tarvittaessa kopioi se toisesta yrityksestä."));
    EXPECT_FALSE(UserDataOts1(2, 1).isValid());
    EXPECT_TRUE(window->txtAsiakkaanMuistio1->isHidden());
}

TEST_F(EntryDocument, NumbersOfTheKinds)
{
    {
        // The inner block closes this connection before the window is opened on the same database.
        auto db = platform::dao::Database::open(database);
        // The numbers are stored as text, where "99" sorts after "120". Expecting 121 below
        // requires a comparison by numeric value.
        for (int n : {7, 120, 99})
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero) VALUES (?)"), {QString::number(n)});
        // A number ending in K belongs to the receipts; if it were counted, the next invoice would
        // be 501.
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero) VALUES ('500K')"));
    }
    frmLasku &w = open();
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("121"));  // no lsno.oma: the largest stored + 1
    EXPECT_EQ(platform::forms::heightTwips(w.pnlOts1), 2205);
    // The number file goes before the table: 300 gives 301, although the largest stored invoice is
    // 120.
    writeBytes(company + QStringLiteral("lsno.oma"), "300\r\n");
    LsTiedosto::AsetaLaskunnumero();
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("301"));

    // Receipts have a number file of their own, and the K stays at the end: 57K is followed by
    // 58K.
    writeBytes(company + QStringLiteral("kuino.oma"), "57K\r\n");
    LsTiedosto::AsetaKuitinnumero();
    EXPECT_EQ(UserDataOts1(0, 0).toString(), QStringLiteral("Kuitin numero"));
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("58K"));
    // 520 / 15 is 34.67, rounded to 35 pixels, which is 525 twips.
    EXPECT_EQ(platform::forms::heightTwips(w.pnlOts1), 525);  // 520 twips, whole pixels
    // The save commands follow the kind: the one for the current kind is enabled, and the one for
    // the kind just left is disabled.
    EXPECT_TRUE(w.mnuTiedostoTallennaLasku->isEnabled());
    EXPECT_FALSE(w.mnuTiedostoTallennaTilaus->isEnabled());

    ASSERT_TRUE(Tilaus::LuoTilaustaulut(database));
    // This file has a label before its number, unlike the two above. The byte \xc4 is the letter Ä
    // in the Windows code page, written as a raw byte because the file is not UTF-8.
    writeBytes(company + QStringLiteral("tilaus.oma"), "SUURIN K\xc4YTETTY TILAUSNUMERO = 41\r\n");
    LsTiedosto::AsetaTilausnumero();
    EXPECT_EQ(UserDataOts1(0, 0).toString(), QStringLiteral("Tilausnumero"));
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("42"));
    EXPECT_TRUE(w.mnuTiedostoTallennaTilaus->isEnabled());
    EXPECT_FALSE(w.mnuTiedostoTallennaLasku->isEnabled());
    LsTiedosto::AsetaLahetenumero();  // no table, no file
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("1"));
    EXPECT_TRUE(w.mnuTiedostoTallennaLahete->isEnabled());

    // A fresh header proposes the number part of the last number plus one.
    gViimeisinLaskunnumero = QStringLiteral("123K");
    // lsno.oma still says 300, yet the header is filled from gViimeisinLaskunnumero: 123K gives
    // 124, not 301.
    w.AlustaOts1Gridi();
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("124"));
}

TEST_F(EntryDocument, TheLoadedWindowIsTheEntryWindowUntilItUnloads)
{
    {
        // A screen kept in memory stands in for the arithmetic, never for the window.
        LsLaskunSyotto::Taulukkoruutu muistissa;
        // Creating the screen object is enough to make it the current one; the closing checks of
        // this test show that it is no longer current after its block.
        EXPECT_EQ(LsLaskunSyotto::laskuruutu(), &muistissa);
        EXPECT_EQ(LsLaskunSyotto::syottoikkuna(), nullptr);
    }
    frmLasku &w = open();
    // The cast gives the address of the Laskuruutu part of the window, which is what
    // syottoikkuna() returns.
    EXPECT_EQ(LsLaskunSyotto::syottoikkuna(), static_cast<LsLaskunSyotto::Laskuruutu *>(&w));
    EXPECT_EQ(LsLaskunSyotto::syottoikkuna()->ikkuna(), &w);
    EXPECT_EQ(frmLasku::loadedInstance(), &w);
    // This destroys the window, so the reference w must not be used after it; the checks below go
    // through the global functions instead.
    window.reset();
    EXPECT_EQ(LsLaskunSyotto::syottoikkuna(), nullptr);
    EXPECT_EQ(frmLasku::loadedInstance(), nullptr);
    EXPECT_EQ(LsLaskunSyotto::laskuruutu(), nullptr);
}

TEST_F(EntryDocument, DefaultKindComesFromTheWorkstationCopyFirst)
{
    // Two kinds are marked True here, and the order is chosen before the delivery note.
    writeBytes(company + QStringLiteral("ketjunva.oma"), "optKuitti = False\r\noptTilaus = True\r\noptLahete = True\r\n");
    EXPECT_EQ(LsLaskunSyotto::oletusLaji(), QStringLiteral("tilaus"));
    const QString kopio = LsLaskunSyotto::ketjunvaTyoasemakopio();
    // The folder of the workstation copy may not exist yet, and the file cannot be written without
    // it.
    QDir().mkpath(QFileInfo(kopio).path());
    writeBytes(kopio, "optKuitti = True\r\n");
    EXPECT_EQ(LsLaskunSyotto::oletusLaji(), QStringLiteral("kuitti"));
    QFile::remove(kopio);
    QFile::remove(company + QStringLiteral("ketjunva.oma"));
    // With neither file in place the kind falls back to the invoice.
    EXPECT_EQ(LsLaskunSyotto::oletusLaji(), QStringLiteral("lasku"));
}

TEST_F(EntryDocument, NewDocumentHandsOnTheDateOnlyFromAnUnsavedDocument)
{
    frmLasku &w = open();
    UserDataOts1(1, 1) = QStringLiteral("15.2.2024");
    // The document is unsaved, so its date becomes the default date and is filled into the new
    // document as well.
    w.UusiLasku();
    EXPECT_EQ(gOletuspaivays, QStringLiteral("15.2.2024"));
    EXPECT_EQ(UserDataOts1(1, 1).toString(), QStringLiteral("15.2.2024"));

    UserDataOts1(1, 1) = QStringLiteral("20.2.2024");
    // A saved document does not pass its date on: 20.2. is dropped and the earlier default 15.2.
    // comes back.
    gDokumenttiLevylla = true;  // saved
    w.UusiLasku();
    EXPECT_EQ(UserDataOts1(1, 1).toString(), QStringLiteral("15.2.2024"));
    EXPECT_FALSE(gDokumenttiLevylla);

    UserDataOts1(1, 1) = QStringLiteral("21.2.2024");
    // A document made from an order is treated like a saved one, so 21.2. is not handed on. Its
    // order identifier is cleared, or the next document would still count as made from that order.
    gTilauksenLaskuntunniste = QStringLiteral("12");  // made from an order
    w.UusiLasku();
    EXPECT_EQ(UserDataOts1(1, 1).toString(), QStringLiteral("15.2.2024"));
    EXPECT_TRUE(gTilauksenLaskuntunniste.isEmpty());
}

TEST_F(EntryDocument, NewDocumentKeepsOurReferenceOnlyWhenTheCompanySaysKylla)
{
    // The comparison is case-sensitive: "Kyllä" with a capital letter clears the reference just as
    // "ei" does.
    for (const char *asetus : {"kyllä", "Kyllä", "ei"}) {
        writeSettings({{QStringLiteral("VIITTEEMMEJÄÄ"), QString::fromUtf8(asetus)},
                       {QStringLiteral("TOIMITUSJÄÄ"), QStringLiteral("ei")}});
        frmLasku &w = open();
        UserDataOts2(0, 1) = QStringLiteral("Teidän viite");
        UserDataOts2(1, 1) = QStringLiteral("Matti");
        UserDataOts2(2, 1) = QStringLiteral("Nouto");
        gLaskuMuuttunut = true;
        w.UusiLasku();
        const bool pysyy = QString::fromUtf8(asetus) == QStringLiteral("kyllä");
        EXPECT_EQ(UserDataOts2(1, 1).toString(), pysyy ? QStringLiteral("Matti") : QString()) << asetus;
        EXPECT_FALSE(UserDataOts2(0, 1).isValid()) << asetus;
        EXPECT_FALSE(UserDataOts2(2, 1).isValid()) << asetus;
        // The delivery text is cleared from the screen but kept in gEdellinenToimitus, so it has
        // to be copied there before the array is emptied.
        EXPECT_EQ(gEdellinenToimitus, QStringLiteral("Nouto"));
        EXPECT_FALSE(gLaskuMuuttunut);
    }
}

TEST_F(EntryDocument, NewDocumentTakesTheKindAndPutsTheCursorWhereTheFilesSay)
{
    frmLasku &w = open();
    // These files are written after the window has loaded, which shows that UusiLasku reads them
    // itself.
    writeBytes(company + QStringLiteral("ketjunva.oma"), "optKuitti = True\r\n");
    writeBytes(company + QStringLiteral("kursori.oma"), "optLaskOs = False\r\noptTriviTnro = True\r\n");
    w.txtAsno->setText(QStringLiteral("1001"));
    w.UusiLasku();
    EXPECT_EQ(gNykyinenVaihe, QStringLiteral("kuitti"));
    EXPECT_TRUE(w.optKuitti->isChecked());
    // There is neither a receipt number file nor a stored receipt, so numbering starts from 1 with
    // the K added.
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("1K"));
    EXPECT_TRUE(w.txtAsno->text().isEmpty());
    // The window's own focusWidget() is asked, not the application's: the window is not shown
    // here, and the application's focus widget needs an active window.
    EXPECT_EQ(w.focusWidget(), w.grdTuoterivit);

    writeBytes(company + QStringLiteral("kursori.oma"), "optLaskOs = True\r\n");
    // The argument forces an invoice, although ketjunva.oma still names the receipt as the
    // default.
    w.UusiLasku(true);
    EXPECT_EQ(gNykyinenVaihe, QStringLiteral("lasku"));
    EXPECT_EQ(w.focusWidget(), w.grdLaskOs);
    w.UusiLasku(std::nullopt, QStringLiteral("lähete"));
    EXPECT_EQ(gNykyinenVaihe, QStringLiteral("lähete"));
    EXPECT_TRUE(w.optLahete->isChecked());
    // An unknown kind leaves the current one in place; it does not fall back to the receipt named
    // in the file.
    w.UusiLasku(std::nullopt, QStringLiteral("tuntematon"));
    EXPECT_EQ(gNykyinenVaihe, QStringLiteral("lähete"));
    // Without the cursor file the cursor goes to the customer number.
    QFile::remove(company + QStringLiteral("kursori.oma"));
    w.UusiLasku();
    EXPECT_EQ(w.focusWidget(), w.txtAsno);
}

TEST_F(EntryDocument, DeletedNewestInvoiceTagStartsANewDocumentOnlyOnAnEmptyScreen)
{
    frmLasku &w = open();
    // The file is written after loading, so the number 41 can appear only if a new document is
    // started.
    writeBytes(company + QStringLiteral("lsno.oma"), "40\r\n");
    w.txtAsno->setText(QStringLiteral("1001"));
    w.Tag = QStringLiteral("poistettu uusin lasku");
    // Painting uses up the tag whether or not a new document is started, so it is set again for
    // the second attempt below.
    w.Form_Paint();
    EXPECT_TRUE(w.Tag.isEmpty());
    EXPECT_EQ(w.txtAsno->text(), QStringLiteral("1001"));  // not empty: left alone
    EXPECT_NE(UserDataOts1(0, 1).toString(), QStringLiteral("41"));

    w.txtAsno->clear();
    w.Tag = QStringLiteral("poistettu uusin lasku");
    w.Form_Paint();
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("41"));
}

TEST_F(EntryDocument, ArraysAnswerNullAndRefuseOutsideTheirCells)
{
    open();
    // The array has nine rows and two columns, so row 8 is the last one inside. The value is
    // stored first and then read back, so a valid answer shows that the store took effect.
    const struct {
        int rivi, sarake;
        bool sisalla;
    } cases[] = {{0, 1, true}, {8, 1, true}, {9, 1, false}, {-1, 1, false}, {0, 2, false}, {0, -1, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(UserDataOts1.StoreUserData(c.rivi, c.sarake, QStringLiteral("x")), c.sisalla) << c.rivi << c.sarake;
        EXPECT_EQ(UserDataOts1.GetUserData(c.rivi, c.sarake).isValid(), c.sisalla) << c.rivi << c.sarake;
    }
    // Reading or writing through the call operator throws outside the cells, whereas StoreUserData
    // only answers false. UserDataOts2 has three rows, so 3 is the first row outside.
    EXPECT_THROW(UserDataOts2(3, 1), platform::VbError);
}

TEST_F(EntryDocument, TypedHeaderValueReachesItsArrayOnlyWhenCommitted)
{
    frmLasku &w = open();
    w.show();
    w.grdOts2->setFocus();
    w.grdOts2->moveTo(0, 1);
    gLaskuMuuttunut = false;
    key(w.grdOts2, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
    ASSERT_TRUE(w.grdOts2->EditActive());
    EXPECT_TRUE(gLaskuMuuttunut);  // marked changed at the keystroke
    EXPECT_FALSE(UserDataOts2(0, 1).isValid());
    w.grdOts2->moveTo(1, 1);  // the row changes: the value is committed
    EXPECT_EQ(UserDataOts2(0, 1).toString(), QStringLiteral("A"));
    key(w.grdOts2, Qt::Key_B, Qt::NoModifier, QStringLiteral("B"));
    EXPECT_FALSE(UserDataOts2(1, 1).isValid());
    // The cursor has not left the row, so B is still only in the cell editor; this call commits it
    // without any movement.
    w.VarmistaGriditiedot();
    EXPECT_EQ(UserDataOts2(1, 1).toString(), QStringLiteral("B"));
    EXPECT_FALSE(w.grdOts2->EditActive());
}

TEST_F(EntryDocument, VarmistaGriditiedotLeavesOutTheGridsItsOptionsExclude)
{
    const struct {
        const char *astall;
        bool osoitteet, muut;
    } cases[] = {{"", true, true},
                 {"chkAlaVarmistaGriditietojaLaskOsToimOs = 1\r\n", false, true},
                 {"chkAlaVarmistaGriditietojaMuissakaan = 1\r\n", true, false}};
    for (const auto &c : cases) {
        // Each round writes the options before opening its window. One option leaves out the
        // address grids, the other the remaining header grids.
        writeBytes(company + QStringLiteral("astall.oma"), c.astall);
        frmLasku &w = open();
        w.show();
        // The row is added with a Null amount, which the call under test has to replace in every
        // round, whatever the options say.
        addRows({{"rivi", QVariant()}});
        LsLaskunSyotto::AlustaTuoteriviGridi();
        for (platform::forms::DataGrid *g : {w.grdLaskOs, w.grdOts1}) {
            g->setFocus();
            // In grdOts1 the key goes to row 2, the payment term; in the address grid it goes to
            // row 0, the name.
            g->moveTo(g == w.grdOts1 ? 2 : 0, 1);
            key(g, Qt::Key_Z, Qt::NoModifier, QStringLiteral("Z"));
        }
        w.VarmistaGriditiedot();
        EXPECT_EQ(UserDataLaskOs(0, 1).isValid(), c.osoitteet) << c.astall;
        // The term row may already hold a default from the register, so a valid value proves
        // nothing there and the typed Z itself is looked for.
        EXPECT_EQ(UserDataOts1(2, 1).toString() == QLatin1String("Z"), c.muut) << c.astall;
        // No Null amount is left in the row buffer.
        auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit"), platform::dao::dbOpenSnapshot);
        ASSERT_FALSE(rs.Eof());
        for (const char *kentta : {"Määrä", "a-hinta", "yhteensä mk", "ale %", "brutto mk"})
            EXPECT_EQ(rs.Fields[kentta].Value(), QVariant(0.0)) << kentta;
        EXPECT_FALSE(rs.Fields["Nimike"].Value().isNull());
        // Only the amounts are turned into zeros; the product number stays without a value.
        EXPECT_FALSE(rs.Fields["Tuotenumero"].Value().isValid());
        rs.Close();
        // The row buffer outlives the window, so it is emptied here to let the next round start
        // from a single row.
        db.Execute(QStringLiteral("DELETE FROM Tuoterivit"));
        window.reset();
    }
}

TEST_F(EntryDocument, KindSwitchByTheUserSetsNumberDateAndTheChangeMark)
{
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
    QStringList kutsut;
    // The hooks write their names into one list, so the tests can check the order of the
    // calculations as well as which ones ran.
    LsLaskunSyotto::kytkeLaskenta({.laskeLoppusummat = [&](bool p) { kutsut << (p ? "summat %" : "summat"); },
                                   .laskeErapaiva = [&] { kutsut << "eräpäivä"; },
                                   .muodostaViitenumero = [&] { kutsut << "viite"; }});
    writeBytes(company + QStringLiteral("kuino.oma"), "57K\r\n");
    frmLasku &w = open();
    // Opening the window has already run some of the hooks; their calls must not mix with those of
    // the switch.
    kutsut.clear();
    gLaskuMuuttunut = false;

    w.optKuitti->click();
    EXPECT_EQ(gNykyinenVaihe, QStringLiteral("kuitti"));
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("58K"));
    EXPECT_EQ(UserDataOts1(1, 1).toString(), QStringLiteral("9.3.2024"));
    // A receipt gets no reference number. The date has changed to today, so the due date is
    // calculated, and the totals come last.
    EXPECT_EQ(kutsut, QStringList({"eräpäivä", "summat %"}));
    EXPECT_TRUE(gLaskuMuuttunut);

    // The date is moved away from today so that it shows whether the next switch overwrites it.
    UserDataOts1(1, 1) = QStringLiteral("1.1.2024");
    kutsut.clear();
    w.optTilaus->click();
    EXPECT_EQ(UserDataOts1(0, 0).toString(), QStringLiteral("Tilausnumero"));
    EXPECT_EQ(UserDataOts1(1, 1).toString(), QStringLiteral("1.1.2024"));  // an order keeps the date
    EXPECT_EQ(kutsut, QStringList({"summat %"}));

    kutsut.clear();
    w.optLasku->click();
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("1"));
    EXPECT_EQ(UserDataOts1(1, 1).toString(), QStringLiteral("9.3.2024"));
    // An invoice needs all three: the reference number after the new invoice number, then the due
    // date from today's date, then the totals.
    EXPECT_EQ(kutsut, QStringList({"viite", "eräpäivä", "summat %"}));

    // Selecting the option by code changes nothing else.
    gLaskuMuuttunut = false;
    gNykyinenVaihe = QStringLiteral("kuitti");
    // naytaLaji only moves the selection to match gNykyinenVaihe. A user's click would have
    // fetched 58K and set the change mark.
    w.naytaLaji();
    EXPECT_TRUE(w.optKuitti->isChecked());
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("1"));
    EXPECT_FALSE(gLaskuMuuttunut);
}

}  // namespace
