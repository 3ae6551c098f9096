// The entry window's VAT commands, favourites and help menus and the row discount from an extra
// field, headless: the "ALV" menu's codes, the reverse-charge button with its stored settings, the
// account of a row whose rate is typed, and the screen breakdown's life with the window.
#include "entry_window_fixture.h"
#include "row_buffer_listing.h"

#include "company/frmPerustiedot.h"
#include "company/vat_rates.h"
#include "foundation/globals.h"
#include "documents/document/arithmetic_globals.h"
#include "documents/screen/reverse_charge.h"
#include "documents/screen/screen_vat_breakdown.h"
#include "platform/core/VbError.h"
#include "platform/forms/CommandLabel.h"
#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <cmath>

using namespace LsGlobaalit;
using namespace platform::forms;
using platform::dao::Recordset;

namespace {

// Runs the entry window's VAT commands, favourites and row discount from menu or button to result,
// checking the row buffer, header arrays, grids and panels afterwards. Tests that need product
// rows put them into the buffer with rivi() and open the window after that. Message boxes and
// dialogs take their answers from the testhook queues, so an answer is queued before the command
// that asks for it. Settings files are rewritten while the window is open, and the next command is
// expected to follow the new contents.
class EntryVatMenu : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        writeSettings({{QStringLiteral("OLETUSALVKOODI"), QStringLiteral("24%")},
                       {QStringLiteral("HINNOITTELUTAPA"), QStringLiteral("brutto")},
                       {QStringLiteral("PENNINPYÖRISTYS"), QStringLiteral("e")}});
        // These accounts are what a typed rate is expected to bring to its row: 14 gives 3010 and
        // 0 gives 3040.
        auto db = alvkannat::avaaAlvTietokanta(company);
        for (const auto &[kanta, tili] : {std::pair{24.0, "3000"}, {14.0, "3010"}, {0.0, "3040"}})
            db.Execute(QStringLiteral("INSERT INTO AlvTilit (Prosentti, Oletustili) VALUES (?, ?)"),
                       {kanta, QString::fromLatin1(tili)});
    }

    void TearDown() override
    {
        EntryWindowFixture::TearDown();
        // The arithmetic globals outlive the fixture object, so they are reset here to keep one
        // test's values out of the next.
        resetArithmeticGlobals();
    }

    frmLasku &openShown()
    {
        frmLasku &w = open();
        // The typing helpers give the grid the focus and send it keys, which needs a visible
        // window.
        w.show();
        return w;
    }

    // The row gets finished amounts, so the buffer is consistent before the window has calculated
    // anything. Call it before openShown().
    void rivi(const char *nimike, double maara, double hinta, double kanta, const char *tili)
    {
        auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        // A product row with its amounts at gross prices.
        const double brutto = maara * hinta;
        // Net is rounded to cents and the tax is the remainder, so the two add up to the gross: 2
        // x 124 at 24 % is 248 gross, 200.00 net and 48.00 tax.
        const double netto = std::round(brutto / (1 + kanta / 100) * 100) / 100;
        // Raised before the insert, so the first row is product "T1" with order "1".
        ++rivejaLisatty;
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, [a-hinta], [yhteensä mk], "
                                  "[netto mk], [alv %], [alv mk], [brutto mk], [kp-tili], [Järjestys]) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("T%1").arg(rivejaLisatty), QString::fromUtf8(nimike), maara, hinta, brutto, netto,
                    kanta, brutto - netto, brutto, QString::fromLatin1(tili), QString::number(rivejaLisatty)});
    }

    // One string for a buffer row, the asked fields joined with "/". An empty field leaves nothing
    // between its slashes.
    static QStringList rivit(const QStringList &kentat) { return rivipuskurinRivit(kentat); }

    // Sends the text one key at a time and does not end the edit; the row code test depends on the
    // cell staying open.
    static void typeKeys(DataGrid *g, const QString &text)
    {
        for (QChar c : text) {
            int k = c.unicode();
            // Qt's letter key codes are those of the capitals, so "a" to "z" are shifted to Key_A
            // onwards. Digits, the comma and capitals already have their own code as the key, and
            // the character itself goes along as the text.
            if (c >= u'a' && c <= u'z')
                k = Qt::Key_A + (c.unicode() - u'a');
            key(g, k, Qt::NoModifier, QString(c));
        }
    }

    // Row and column count from 0; column 10 holds the rate and 13 the account. The closing Return
    // stores the cell and so starts the calculation the tests look at.
    static void type(DataGrid *g, int row, int column, const QString &text)
    {
        g->setFocus();
        g->moveTo(row, column);
        typeKeys(g, text);
        key(g, Qt::Key_Return);
    }

    // Separators become "-", so one list comparison covers the texts, their order and the
    // grouping.
    static QStringList tekstit(const QMenu *m)
    {
        QStringList t;
        for (QAction *a : m->actions())
            t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    }

    // Googletest makes a new fixture object for each test, so the numbering starts again from 1 in
    // each.
    int rivejaLisatty = 0;
};

TEST_F(EntryVatMenu, RatesItemOpensTheBasicSettingsOnTheVatTab)
{
    frmLasku &w = openShown();
    // No real tab has index -1, so a dialog that did not open fails the check at the end just as a
    // wrong tab does.
    int valilehti = -1;
    // Queued before the trigger, because the command does not return until the modal dialog is
    // closed; the handler reads the tab first and then rejects.
    testhook::queueModal<frmPerustiedot>([&](frmPerustiedot &d) {
        valilehti = d.SSTab1->currentIndex();
        d.reject();
    });
    w.mnuALV->findChild<QAction *>(QStringLiteral("mnuALVkannatPerustietoihin"))->trigger();
    EXPECT_EQ(valilehti, 3);
}

TEST_F(EntryVatMenu, AlvMenuHoldsBothCodeMenusWithTheNineCodesInOrder)
{
    frmLasku &w = openShown();
    ASSERT_TRUE(w.mnuALV);
    EXPECT_EQ(w.mnuALV->title(), QStringLiteral("ALV"));
    QStringList paavalikot;
    for (QAction *a : w.menuBar->actions())
        paavalikot << a->text();
    // Index plus one means directly to the left of the window menu. If both titles were missing,
    // the sides would be 0 and -1 and the check would still fail.
    EXPECT_EQ(paavalikot.indexOf(QStringLiteral("ALV")) + 1, paavalikot.indexOf(QStringLiteral("&Ikkuna")));
    EXPECT_EQ(tekstit(w.mnuALV), QStringList({"Lisää ALV-koodi (Finvoice)", "-", "Muunna käänt. ALV:ksi", "-",
                                             "Määritä ALV kannat perustietoihin"}));
    QMenu *koodi = w.mnuALV->actions().first()->menu();
    ASSERT_TRUE(koodi);
    EXPECT_EQ(tekstit(koodi), QStringList({"Koko laskulle", "Tuoteriville"}));

    const QStringList koodit{"AB", "AE", "E", "G", "O", "S", "Z", "ZEG", "ZES"};
    // The loop below indexes both lists from 0 to 8, so a wrong size has to stop the test here.
    ASSERT_EQ(w.mnuALVlisaaLaskulleKoodi.size(), 9);
    ASSERT_EQ(w.mnuALVlisaaRivilleKoodi.size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(w.mnuALVlisaaLaskulleKoodi[i]->text(), w.mnuALVlisaaRivilleKoodi[i]->text());
        // The code is padded to five characters before " - ", so "AB" is followed by four spaces
        // and "ZEG" by three, and the dashes line up.
        EXPECT_TRUE(w.mnuALVlisaaLaskulleKoodi[i]->text().startsWith(koodit[i].leftJustified(5) + QStringLiteral(" - ")));
        EXPECT_EQ(w.mnuALVlisaaRivilleKoodi[i]->objectName(), QStringLiteral("mnuALVlisaaRivilleKoodi(%1)").arg(i));
    }
    EXPECT_EQ(w.mnuALVlisaaLaskulleKoodi[0]->text(), QStringLiteral("AB    - Marginaalivero"));
    EXPECT_EQ(tekstit(koodi->actions()[0]->menu()), tekstit(koodi->actions()[1]->menu()));

    // The invoice's code goes into Lisätieto5 and shows in its grid.
    w.mnuALVlisaaLaskulleKoodi[1]->trigger();
    // Index 1 in the menu is "AE". The array and the grid are checked apart, since a value written
    // to the array without a refresh would leave the grid behind.
    EXPECT_EQ(UserDataOts4.arvo(1), QStringLiteral("finv.AE"));
    EXPECT_EQ(w.grdOts4->Text(1, 1), QStringLiteral("finv.AE"));
}

TEST_F(EntryVatMenu, RowCodeGoesInFrontOfTheCurrentRowOrMakesTheFirstRow)
{
    frmLasku &w = openShown();
    // The buffer is empty here, so the command has to make the row itself. The name is the code
    // and a space, ready for text after it.
    w.mnuALVlisaaRivilleKoodi[0]->trigger();
    EXPECT_EQ(rivit({"Nimike"}), QStringList({"finv.AB "}));
    EXPECT_EQ(w.grdTuoterivit->RowCount(), 1);
    EXPECT_TRUE(gLaskuMuuttunut);

    // A name still being typed into the row's cell is stored first.
    w.grdTuoterivit->setFocus();
    w.grdTuoterivit->moveTo(0, 2);
    typeKeys(w.grdTuoterivit, QStringLiteral("Työ"));
    // Without an open edit the next command would have no pending text to store, and the check
    // below would prove nothing about it.
    ASSERT_TRUE(w.grdTuoterivit->EditActive());
    w.mnuALVlisaaRivilleKoodi[0]->trigger();
    // Typing replaced the earlier "finv.AB ", and the command put one new prefix before the stored
    // "Työ". Had the pending text been passed over, "Työ" would be missing from the buffer.
    EXPECT_EQ(rivit({"Nimike"}), QStringList({"finv.AB Työ"}));
    EXPECT_EQ(w.grdTuoterivit->Text(0, 2), QStringLiteral("finv.AB Työ"));
}

TEST_F(EntryVatMenu, ReverseChargeTakesTheStoredSettingsOrTheDefaults)
{
    rivi("Kaivuu", 2, 124, 24, "3000");
    rivi("Purku", 1, 57, 14, "3010");
    frmLasku &w = openShown();
    // Writing this label's text is what starts the calculation over the rows. The tax is 48 from
    // the first row (248 - 200) and 7 from the second (57 - 50), 55,00 together.
    w.lblExeCute_LaskeTuoteRivitLapi->setText(QStringLiteral("laske"));
    EXPECT_EQ(w.pnlAlvMkYht->text(), QStringLiteral("55,00"));

    // Declined: nothing changes.
    testhook::queueMsgBoxAnswer(vbNo);
    w.cmdRakKaantALV->click();
    EXPECT_EQ(testhook::lastShown().text,
              QStringLiteral("Muunnanko tämän laskun olemaan rakentamispalvelun käänteisen ALV:n mukainen lasku?"));
    EXPECT_EQ(rivit({"alv %", "kp-tili"}), QStringList({"24/3000", "14/3010"}));

    // No settings file: 0 %, the accounts kept, no text row.
    testhook::queueMsgBoxAnswer(vbYes);
    w.cmdRakKaantALV->click();
    EXPECT_EQ(UserDataOts4.arvo(1), QStringLiteral("finv.AE"));
    // The rate goes to 0 on both rows, while the differing accounts 3000 and 3010 show that
    // neither was replaced.
    EXPECT_EQ(rivit({"Nimike", "alv %", "kp-tili", "Järjestys"}),
              QStringList({"Kaivuu/0/3000/1", "Purku/0/3010/2"}));
    EXPECT_EQ(w.pnlAlvMkYht->text(), QStringLiteral("0,00"));

    // The dialog's file: the account on every row and the English text as the last row.
    platform::text::writeLines(company + QStringLiteral("rakalvmu.oma"),
                               {QStringLiteral("optSuomi = False"), QStringLiteral("optEnglanti = True"),
                                QStringLiteral("chkLisaaVikalleTuoteriville = 1"),
                                QStringLiteral("optKpTiliEnnallaan = False"), QStringLiteral("optKpTiliksi = True"),
                                QStringLiteral("txtKpTiliksi = 3999")});
    testhook::queueMsgBoxAnswer(vbYes);
    // The menu item runs the same conversion as the button, here on rows already at 0 %, so the
    // changes seen are the account and the text row.
    w.mnuRakKaantALV->trigger();
    // The added text row has neither rate nor account, hence the empty places between its slashes;
    // account 3999 goes to the two product rows.
    EXPECT_EQ(rivit({"Nimike", "alv %", "kp-tili", "Järjestys"}),
              QStringList({"Kaivuu/0/3999/1", "Purku/0/3999/2", "VAT Reverse Charge///3"}));
    EXPECT_EQ(w.grdTuoterivit->RowCount(), 3);
}

TEST_F(EntryVatMenu, ReverseChargeSettingsFileKeysAndDefaults)
{
    using T = LsLaskunSyotto::KaantAlvAsetukset::Teksti;
    // Read with no settings file in place, so these four values are the defaults.
    LsLaskunSyotto::KaantAlvAsetukset a = LsLaskunSyotto::lueKaantAlvAsetukset();
    EXPECT_FALSE(a.kpTiliksi);
    EXPECT_EQ(a.kpTili, QStringLiteral("3042"));
    EXPECT_FALSE(a.lisaaVikalleTuoteriville);
    EXPECT_EQ(a.teksti, T::Suomi);
    const QList<std::pair<const char *, T>> vaihtoehdot{{"optRuotsi", T::Ruotsi}, {"optEi", T::Ei}};
    for (const auto &[avain, teksti] : vaihtoehdot) {
        // Each pass overwrites the whole file. The account key is present but empty, and the
        // default 3042 is expected then too.
        platform::text::writeLines(company + QStringLiteral("rakalvmu.oma"),
                                   {QStringLiteral("optSuomi = False"), QString::fromLatin1(avain) + " = True",
                                    QStringLiteral("txtKpTiliksi = ")});
        a = LsLaskunSyotto::lueKaantAlvAsetukset();
        EXPECT_EQ(a.teksti, teksti) << avain;
        EXPECT_EQ(a.kpTili, QStringLiteral("3042"));
    }
}

TEST_F(EntryVatMenu, TypedRateGivesTheRowTheNewRatesAccountOnlyWhenTheRateChanges)
{
    rivi("Kahvi", 1, 10, 24, "3100");
    frmLasku &w = openShown();
    // The row's own 3100 is not the table's account for 24 %, yet a real change of rate replaces
    // it with the account of 14 %.
    type(w.grdTuoterivit, 0, 10, QStringLiteral("14"));
    EXPECT_EQ(rivit({"alv %", "kp-tili"}), QStringList({"14/3010"}));
    EXPECT_EQ(w.grdTuoterivit->Text(0, 13), QStringLiteral("3010"));

    // The same rate written another way is no change: an account typed by the user stays.
    type(w.grdTuoterivit, 0, 13, QStringLiteral("3200"));
    // "14,0" differs from "14" as text but not as a number, and the number decides whether the
    // account is looked up again.
    type(w.grdTuoterivit, 0, 10, QStringLiteral("14,0"));
    EXPECT_EQ(rivit({"alv %", "kp-tili"}), QStringList({"14/3200"}));

    // A rate typed on the new-row line makes a row with that rate's account.
    type(w.grdTuoterivit, 1, 10, QStringLiteral("0"));
    EXPECT_EQ(rivit({"alv %", "kp-tili"}), QStringList({"14/3200", "0/3040"}));
}

TEST_F(EntryVatMenu, ScreenBreakdownLivesWithTheWindow)
{
    rivi("Kahvi", 1, 124, 24, "3000");
    {
        frmLasku &w = openShown();
        w.lblExeCute_LaskeTuoteRivitLapi->setText(QStringLiteral("laske"));  // the final sum to scale to
        w.LaskeALVerittely();
        Recordset &e = ALV::tamanLaskunAlvErittely();
        ASSERT_FALSE(e.Eof());
        // The one row is 1 x 124 gross, so the taxed amount of its rate equals the final sum.
        EXPECT_DOUBLE_EQ(e.Fields["Verollinen"].Value().toDouble(), 124.0);
        EXPECT_TRUE(QFileInfo::exists(ALV::ruudunErittelynTiedosto()));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Laskun syöttö"));
        // Destroying the window removes its files. The inner block ends here too, so w and e,
        // which refer to things of that window, cannot be used below.
        window.reset();
    }
    EXPECT_FALSE(QFileInfo::exists(ALV::ruudunErittelynTiedosto()));
    EXPECT_FALSE(QFileInfo::exists(ALV::ruudunSummienTiedosto()));
    // Once the window is gone, asking for the breakdown raises an error and does not give an empty
    // recordset.
    EXPECT_THROW(ALV::tamanLaskunAlvErittely(), platform::VbError);
}

TEST_F(EntryVatMenu, FavouritesAndTheHelpMenu)
{
    frmLasku &w = openShown();
    ASSERT_TRUE(w.mnuSuosikit && w.mnuOhje);
    EXPECT_EQ(w.mnuSuosikit->title(), QStringLiteral("Suosikit (&f)"));
    ASSERT_EQ(w.mnuSuosikki.size(), 1);
    // Item 0 is a hidden entry; the favourites read from the file are numbered from 1 and are
    // found by object name, as the list member still holds one item.
    EXPECT_FALSE(w.mnuSuosikki[0]->isVisible());
    // The load wrote the shared default file and made its items before the edit command.
    const QString suosikit = root + QStringLiteral("/suosikit.oma");
    ASSERT_TRUE(QFileInfo::exists(suosikit));
    QAction *finvoice = w.findChild<QAction *>(QStringLiteral("mnuSuosikki(1)"));
    ASSERT_TRUE(finvoice);
    EXPECT_EQ(finvoice->text(), QStringLiteral("&Finvoice"));
    EXPECT_EQ(w.mnuSuosikit->actions().last(), w.mnuMuokkaaSuosikkeja);
    {
        // The recorder notes what would be opened, so the edit command can be checked by its path.
        platform::shell::ShellRecorder shell;
        w.mnuMuokkaaSuosikkeja->trigger();
        EXPECT_EQ(shell.opened, QStringList{suosikit});
    }

    EXPECT_EQ(w.menuBar->actions().last()->menu(), w.mnuOhje);
    const QStringList ohje = tekstit(w.mnuOhje);
    EXPECT_EQ(ohje.indexOf(QStringLiteral("Vianetsintätila")) + 1, ohje.indexOf(QStringLiteral("&Tietoja Velmor Laskutuksesta...")));
    EXPECT_TRUE(ohje.contains(QStringLiteral("Avaa &ohjekirja")));
    // The debug flag is a global, so its value is kept for comparison and the flag is switched a
    // second time at the end.
    const bool ennen = VareZevYht2::gDebugTila;
    testhook::queueMsgBoxAnswer(vbOK);
    w.mnuOhje->findChild<QAction *>(QStringLiteral("mnuOhjeDebugMode"))->trigger();
    EXPECT_NE(VareZevYht2::gDebugTila, ennen);
    testhook::queueMsgBoxAnswer(vbOK);
    VareZevYht2::se_VaihdaDebugTila();  // back as it was
}

TEST_F(EntryVatMenu, RowDiscountFromTheChosenExtraFieldWhenTheLabelIsWritten)
{
    rivi("Kahvi", 2, 10, 24, "3000");
    rivi("Tee", 1, 5, 24, "3000");
    frmLasku &w = openShown();
    // The two fields hold different numbers, so a 15 on the rows proves that the chosen field was
    // read and not its neighbour.
    UserDataOts4(0, 1) = QStringLiteral("15");
    UserDataOts3(0, 1) = QStringLiteral("50");

    // Not in use: nothing happens.
    w.lblExecute->setText(QStringLiteral("x"));
    EXPECT_EQ(rivit({"ale %"}), QStringList({"", ""}));

    platform::text::writeLines(company + QStringLiteral("monipale.oma"),
                               {QStringLiteral("chkRiviAle = 1"), QStringLiteral("lstRiviAleLisatiedossa = Lisätieto4")});
    w.lblExecute->setText(QStringLiteral("y"));
    // 2 x 10 less 15 % is 17 and 1 x 5 less 15 % is 4.25, which gives the total 21,25.
    EXPECT_EQ(rivit({"ale %", "brutto mk"}), QStringList({"15/17", "15/4.25"}));
    EXPECT_EQ(w.pnlLoppusumma->text(), QStringLiteral("21,25"));

    // Without a chosen field nothing is done.
    platform::text::writeLines(company + QStringLiteral("monipale.oma"), {QStringLiteral("chkRiviAle = 1")});
    w.lblExecute->setText(QStringLiteral("z"));
    // The discounts set earlier stay on the rows; dropping the field from the settings does not
    // clear them.
    EXPECT_EQ(rivit({"ale %"}), QStringList({"15", "15"}));
}

}  // namespace
