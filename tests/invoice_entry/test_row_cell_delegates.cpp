// The row grid's column delegates alone, on a bare grid over the screen's row table: what a typed
// cell becomes by the column's kind (accepted, refused, normalised, the ditto key), the decimal key
// of the figure columns, the work after a stored cell, and figures painted whole or marked.
#include "entry_screen_fixture.h"

#include "documents/screen/entry_calculation_hooks.h"
#include "documents/screen/product_rows.h"
#include "invoice_entry/window/row_figure_delegates.h"
#include "invoice_entry/window/row_grid_delegates.h"
#include "invoice_entry/window/row_text_delegates.h"
#include "invoice_entry/window/row_vat_rate_delegate.h"
#include "platform/core/VbError.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

using namespace LsLaskunSyotto;
using platform::forms::DataGrid;
namespace hook = platform::forms::testhook;

namespace {

// Holds a grid without the entry window, bound to the screen's row table with one known row in it.
// Tests either ask a column's delegate to check a text, drive the editor it opens, or run its two
// steps after a store. The row calculation is swapped for a recorder, so a test sees which column
// asked for it while the amounts stay as seeded. That swap is shared state, which is why setup
// saves the earlier hooks and teardown puts them back.
class RowCellDelegates : public EntryScreenFixture {
protected:
    void SetUp() override
    {
        EntryScreenFixture::SetUp();
        // Row 0 supplies the values that the ditto key copies. Amounts, discounts and product
        // group are left out, so a ditto on those columns meets an empty cell.
        lisaaRivi({{sarNimike, QStringLiteral("Ruuvi")}, {sarMaara, 2.0}, {sarAhinta, 2.5}, {sarAlvPros, 24.0}});
        grd = std::make_unique<DataGrid>();
        grd->setAllowUpdate(true);
        grd->setAllowAddNew(true);
        grd->setRecordset(ruutu.rivit);
        asetaRivisolujenDelegaatit(*grd, ruutu);
        // The hooks in force must be saved before the next line replaces them, or teardown would
        // have nothing to restore.
        ennenKytketyt = laskenta();
        // The lambda captures this fixture, so it must not stay connected after the test ends. It
        // only notes the column and computes nothing.
        kytkeLaskenta({.tuoterivinSarakeMuuttui = [this](int sarake) { laskennat << sarake; }});
    }

    void TearDown() override
    {
        // Unhooked first, while the fixture the recorder points to still exists. The grid goes
        // next, before the base class tears down the screen whose rows it shows.
        kytkeLaskenta(ennenKytketyt);
        grd.reset();
        EntryScreenFixture::TearDown();
    }

    // Dereferences without a check, so use it only for columns that have a delegate. The first
    // test proves that for 0 to 14.
    RivisolunDelegaatti &delegaatti(int sarake) { return *rivisolunDelegaatti(*grd, sarake); }

    // The check of the column's delegate on the text typed into row 1 (the new-row line), below
    // row 0; its result and the text it would store.
    std::pair<bool, QString> kirjoitettu(int sarake, const QString &teksti)
    {
        // A copy, because the check rewrites the text in place: a blank figure comes back as "0",
        // a ditto as the value above.
        QString arvo = teksti;
        // The third member is row 0's stored value, the source for the ditto key. No row source is
        // given here; the tests of the VAT rate build their own cell with one.
        const bool kelpaa = delegaatti(sarake).kelpaa({1, true, ruutu.rivit.Fields[sarake].Value(), nullptr}, arvo);
        return {kelpaa, arvo};
    }

    // The editor the column's delegate opens on row 0, with the keys typed into it.
    QString editorissa(int sarake, const QList<std::pair<int, Qt::KeyboardModifiers>> &napit)
    {
        const QModelIndex solu = grd->model()->index(0, sarake);
        // The caller owns the editor that createEditor returns. Held here, it is destroyed before
        // the grid that is its parent.
        std::unique_ptr<QWidget> editori(delegaatti(sarake).createEditor(grd->viewport(), {}, solu));
        auto *rivi = qobject_cast<QLineEdit *>(editori.get());
        if (!rivi)
            return QStringLiteral("(no line editor)");
        for (const auto &[nappi, muut] : napit) {
            // A line edit inserts the event's text, not its key code, so each event needs the
            // character too. For digits the key code equals the character code; the two decimal
            // keys are spelled out.
            const QString merkki = nappi == Qt::Key_Period ? QStringLiteral(".")
                                   : nappi == Qt::Key_Comma ? QStringLiteral(",")
                                                            : QString(QChar(nappi));
            QKeyEvent painallus(QEvent::KeyPress, nappi, muut, merkki);
            // Sent directly and not posted, so each key has been handled before the next one and
            // before the text is read.
            QApplication::sendEvent(rivi, &painallus);
        }
        return rivi->text();
    }

    // Held by pointer so that teardown can destroy it at a chosen moment, ahead of the base class.
    std::unique_ptr<DataGrid> grd;
    // The columns whose calculation was asked for, in the order of the calls.
    QList<int> laskennat;
    Laskentakytkennat ennenKytketyt;
};

// The class name decides the behaviour the later tests check by column number. A column moved to
// another kind has to be changed here and in their tables too.
TEST_F(RowCellDelegates, EachColumnHasTheDelegateOfItsKind)
{
    const struct {
        int sarake;
        const char *laji;
    } tapaukset[] = {{0, "LsLaskunSyotto::TuotenumeronDelegaatti"},
                     {1, "LsLaskunSyotto::TekstinDelegaatti"},
                     {2, "LsLaskunSyotto::TekstinDelegaatti"},
                     {3, "LsLaskunSyotto::MaaranDelegaatti"},
                     {4, "LsLaskunSyotto::YksikonDelegaatti"},
                     {5, "LsLaskunSyotto::HinnanDelegaatti"},
                     {6, "LsLaskunSyotto::HinnanDelegaatti"},
                     {7, "LsLaskunSyotto::AlennuksenDelegaatti"},
                     {8, "LsLaskunSyotto::AlennuksenDelegaatti"},
                     {9, "LsLaskunSyotto::TakaisinlaskettavanDelegaatti"},
                     {10, "LsLaskunSyotto::AlvKannanDelegaatti"},
                     {11, "LsLaskunSyotto::HinnanDelegaatti"},
                     {12, "LsLaskunSyotto::TakaisinlaskettavanDelegaatti"},
                     {13, "LsLaskunSyotto::TilinDelegaatti"},
                     {14, "LsLaskunSyotto::TekstinDelegaatti"}};
    for (const auto &t : tapaukset) {
        // An assertion that stops the test, since the next line dereferences the pointer.
        ASSERT_NE(rivisolunDelegaatti(*grd, t.sarake), nullptr) << t.sarake;
        EXPECT_STREQ(rivisolunDelegaatti(*grd, t.sarake)->metaObject()->className(), t.laji) << t.sarake;
    }
}

// A blank or spaces become "0", and a lone "." or "," takes the value from the row above: ","
// under price 2,5 gives "2,5". On the VAT amount, which row 0 lacks, the ditto gives "0". Anything
// else with a letter, a per cent sign or an inner space is refused, while accepted text is
// returned as typed, so "1.5" keeps its point.
TEST_F(RowCellDelegates, FigureColumnsTakeFiguresOnlyAndABlankAsZero)
{
    // Row 0 holds quantity 2, price 2,5, rate 24; a cell of the figure kinds.
    const struct {
        int sarake;
        const char *teksti;
        bool kelpaa;
        const char *tulos;
    } tapaukset[] = {
        {sarMaara, "12,5", true, "12,5"},   {sarMaara, "-3", true, "-3"},     {sarMaara, "12 kpl", false, ""},
        {sarMaara, "1 2", false, ""},       {sarMaara, "", true, "0"},        {sarMaara, ".", true, "2"},
        {sarAhinta, "  ", true, "0"},       {sarAhinta, "1.5", true, "1.5"},  {sarAhinta, ",", true, "2,5"},
        {sarAhinta, "2,5e", false, ""},     {sarYhteensa, "", true, "0"},     {sarAlePros, "10", true, "10"},
        {sarAlePros, "10 %", false, ""},    {sarAleMk, "-1,20", true, "-1,20"}, {sarNettoMk, "x", false, ""},
        {sarNettoMk, "100", true, "100"},   {sarAlvMk, ".", true, "0"},       {sarBruttoMk, "", true, "0"},
        {sarAlvPros, "24a", false, ""},     {sarAlvPros, ",", true, "24"}};
    for (const auto &t : tapaukset) {
        // The refusal opens a message box, so its answer has to be waiting before the check runs.
        // Accepted cases queue none.
        if (!t.kelpaa)
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
        const auto [kelpaa, arvo] = kirjoitettu(t.sarake, QString::fromUtf8(t.teksti));
        EXPECT_EQ(kelpaa, t.kelpaa) << t.sarake << " '" << t.teksti << "'";
        if (t.kelpaa)
            EXPECT_EQ(arvo, QString::fromUtf8(t.tulos)) << t.sarake << " '" << t.teksti << "'";
        else
            EXPECT_EQ(hook::lastShown().text, kVainNumeroitaViesti) << t.sarake << " '" << t.teksti << "'";
    }
}

// The limit counts digits before the decimal comma: 15 pass, 16 are refused. Decimals and leading
// zeros do not count, so the last case is merely 12,5. The first two cases, with a 1 and 400
// zeros, lie beyond what a double can hold.
TEST_F(RowCellDelegates, FiguresTooLargeToComputeWithAreRefusedByTheCell)
{
    const QString suuri = QStringLiteral("1") + QString(400, u'0');
    const struct {
        int sarake;
        QString teksti;
        bool kelpaa;
    } tapaukset[] = {{sarMaara, suuri, false},
                     {sarMaara, QStringLiteral("-") + suuri + QStringLiteral(",5"), false},
                     {sarAhinta, QStringLiteral("1000000000000000"), false},
                     {sarBruttoMk, QStringLiteral("999999999999999,99"), true},
                     {sarMaara, QStringLiteral("000000000000000000012,5"), true}};
    for (const auto &t : tapaukset) {
        // Emptied for each case, or the message of an earlier refusal would spoil the check that
        // an accepted figure shows none.
        hook::clearShown();
        if (!t.kelpaa)
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
        const auto [kelpaa, arvo] = kirjoitettu(t.sarake, t.teksti);
        EXPECT_EQ(kelpaa, t.kelpaa) << t.sarake << " '" << t.teksti.left(30).toStdString() << "'";
        if (!t.kelpaa)
            EXPECT_EQ(hook::lastShown().text,
                      QStringLiteral("Luku on liian suuri. Syötä enintään 15 numeroa ennen desimaalipilkkua."));
        else
            EXPECT_TRUE(hook::shown().isEmpty());
    }
    // "1e400" has a letter: the cell's own refusal.
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    // The exponent form never reaches the size limit: the letter is refused first, with the
    // message for non-figures.
    EXPECT_FALSE(kirjoitettu(sarMaara, QStringLiteral("1e400")).first);
    EXPECT_EQ(hook::lastShown().text, kVainNumeroitaViesti);
}

// On a text column the first character decides about the ditto: ",x" is replaced by "Ruuvi" but
// "a." is kept. An empty cell above gives an empty text, and a blank stays blank where a figure
// column would make it 0. The account and order columns accept free text as well.
TEST_F(RowCellDelegates, TextColumnsKeepTheTextAndTakeTheDittoOfTheRowAbove)
{
    const struct {
        int sarake;
        const char *teksti;
        const char *tulos;
    } tapaukset[] = {{sarNimike, "12 kpl", "12 kpl"}, {sarNimike, ".", "Ruuvi"},   {sarNimike, ",x", "Ruuvi"},
                     {sarNimike, "a.", "a."},         {sarNimike, "", ""},         {sarTuoteryhma, ".", ""},
                     {sarYksikko, "3*2", "3*2"},      {sarYksikko, "", ""},        {sarKpTili, "3000a", "3000a"},
                     {sarJarjestys, "7", "7"},        {sarTuotenumero, "100", "100"}};
    for (const auto &t : tapaukset) {
        const auto [kelpaa, arvo] = kirjoitettu(t.sarake, QString::fromUtf8(t.teksti));
        EXPECT_TRUE(kelpaa) << t.sarake << " '" << t.teksti << "'";
        EXPECT_EQ(arvo, QString::fromUtf8(t.tulos)) << t.sarake << " '" << t.teksti << "'";
    }
}

// "1-2" is made only of characters a figure may contain, so it passes the character check and
// fails later, as a number. What follows depends on the line: an existing row gets a message and a
// converted value, the new-row line an exception.
TEST_F(RowCellDelegates, ARateThatReadsAsNoNumberIsConvertedOnARowAndRaisedOnTheNewRowLine)
{
    const int ennen = ruutu.rivit.RecordCount();
    // An existing row: told, and stored as the number it reads as; the row keeps its rate meanwhile.
    QString arvo = QStringLiteral("1-2");
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    // The cell names row 0 as an existing row and passes the grid's row source, which the helper
    // above leaves null.
    EXPECT_TRUE(delegaatti(sarAlvPros).kelpaa({0, false, {}, grd->rowSource().get()}, arvo));
    EXPECT_TRUE(hook::lastShown().text.startsWith(
        QStringLiteral("Syötit arvon, jota ei tunnistettu numeeriseksi:1-2\r\nMuunnetaan muotoon ")));
    // The text handed back for storing must be the very number the message announced, so it is cut
    // from the message and not spelled out here.
    EXPECT_EQ(arvo, hook::lastShown().text.section(QStringLiteral("muotoon "), 1));
    // The check changes only the text it was given; storing is a separate step, so the row still
    // holds 24.
    EXPECT_EQ(luku(sarAlvPros), 24.0);

    // A rate that reads as a number passes unchanged.
    arvo = QStringLiteral("25,5");
    EXPECT_TRUE(delegaatti(sarAlvPros).kelpaa({0, false, {}, grd->rowSource().get()}, arvo));
    EXPECT_EQ(arvo, QStringLiteral("25,5"));

    // The new-row line: the row table's refusal is raised, and no row is added.
    arvo = QStringLiteral("1-2");
    // No message box answer is queued: on this line the refusal arrives as an exception that the
    // caller has to handle.
    EXPECT_THROW(delegaatti(sarAlvPros).kelpaa({1, true, {}, grd->rowSource().get()}, arvo), platform::VbError);
    EXPECT_EQ(ruutu.rivit.RecordCount(), ennen);
}

// The US default has a decimal point, so a comma in the result cannot come from the locale.
// Main-block point, keypad point and comma all type a comma, and the editor does not stop a second
// one: the five keys give "3,5,,". Judging the finished text is left to the check.
TEST_F(RowCellDelegates, FigureEditorsTypeTheDecimalCommaForEveryDecimalKey)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QList<std::pair<int, Qt::KeyboardModifiers>> napit = {{Qt::Key_3, Qt::NoModifier},
                                                                {Qt::Key_Period, Qt::NoModifier},
                                                                {Qt::Key_5, Qt::NoModifier},
                                                                {Qt::Key_Period, Qt::KeypadModifier},
                                                                {Qt::Key_Comma, Qt::NoModifier}};
    for (int sarake : {3, 5, 6, 7, 8, 9, 10, 11, 12})
        EXPECT_EQ(editorissa(sarake, napit), QStringLiteral("3,5,,")) << sarake;
    // A text column types what the keys say.
    for (int sarake : {2, 4})
        EXPECT_EQ(editorissa(sarake, napit), QStringLiteral("3.5.,")) << sarake;
    // The default locale is process-wide, so the US one must not stay on for later tests.
    QLocale::setDefault(QLocale::system());
}

// The work comes in two halves around the cursor move: paivitetty computes the row and returns the
// target, siirronJalkeen finishes afterwards. Columns 9, 10 and 12 name a fixed next column and
// leave the account alone. The others follow the normal order and add the product's account,
// except column 13, which still reports both steps but writes no account.
TEST_F(RowCellDelegates, AfterAStoredCellTheKindComputesTheRowAndSaysWhereTheCursorGoes)
{
    const int jarjestyksessa = RivisolunDelegaatti::kJarjestyksessa;
    const struct {
        int sarake;
        int kohde;           // where the cursor goes
        const char *askeleet;  // the steps named, before and after the cursor moved
        bool tili;           // the product's account was put on the row after the move
    } tapaukset[] = {{1, jarjestyksessa, "50 53", true},  {2, jarjestyksessa, "50 53", true},
                     {3, jarjestyksessa, "50 53", true},  {4, jarjestyksessa, "50 53", true},
                     {5, jarjestyksessa, "50 53", true},  {6, jarjestyksessa, "50 53", true},
                     {7, jarjestyksessa, "50 53", true},  {8, jarjestyksessa, "50 53", true},
                     {9, 10, "45", false},                {10, 11, "45", false},
                     {11, jarjestyksessa, "50 53", true}, {12, 13, "45", false},
                     {13, jarjestyksessa, "50 53", false}, {14, jarjestyksessa, "50 53", true}};
    for (const auto &t : tapaukset) {
        laskennat.clear();
        QStringList askeleet;
        // One object serves both halves, so the step names from before and after the move collect
        // in the same list.
        const Solupaivitys p{t.sarake, {}, [&](const char *vaihe) { askeleet << QString::fromLatin1(vaihe); }};
        const RivisolunDelegaatti &d = delegaatti(t.sarake);
        EXPECT_EQ(d.paivitetty(p), t.kohde) << t.sarake;
        // Exactly one calculation, and for the stored column: a second one would show up as an
        // extra entry.
        EXPECT_EQ(laskennat, QList<int>{t.sarake}) << t.sarake;
        // Read between the two halves, so that only changes made after the move count as the
        // account being written.
        const int muutoksia = ruutu.riviMuutoksia;
        d.siirronJalkeen(p);
        EXPECT_EQ(ruutu.riviMuutoksia > muutoksia, t.tili) << t.sarake;
        EXPECT_EQ(askeleet.join(u' '), QString::fromLatin1(t.askeleet)) << t.sarake;
    }
}

// A figure cut by a narrow column could be read as another amount, so it is replaced whole by "#"
// marks. A cut text misleads nobody and is passed on unchanged.
TEST_F(RowCellDelegates, FiguresArePaintedWholeOrMarkedAndTextsAsTheyAre)
{
    ruutu.rivit.Edit();
    ruutu.rivit.Fields[sarAhinta] = 72820.99;
    ruutu.rivit.Fields[sarNimike] = QStringLiteral("Suunnittelu ja asennus");
    ruutu.rivit.Update();
    // The row was changed through the table and not through the grid, so the grid is refreshed
    // before its texts are compared.
    grd->Refresh();
    grd->resize(900, 200);
    for (int sarake : {sarNimike, sarAhinta})
        grd->Columns(sarake).setAlignment(sarake == sarAhinta ? platform::forms::dbgRight : platform::forms::dbgLeft);
    grd->setColumnWidth(sarAhinta, 400);
    EXPECT_EQ(grd->ShownText(0, sarAhinta), grd->Text(0, sarAhinta));
    grd->setColumnWidth(sarAhinta, 20);
    grd->setColumnWidth(sarNimike, 20);
    const QString merkit = grd->ShownText(0, sarAhinta);
    // Needed beside the next check, which an empty text would also pass, as zero marks.
    EXPECT_FALSE(merkit.isEmpty());
    EXPECT_EQ(merkit, QString(merkit.size(), QLatin1Char('#'))) << merkit.toStdString();
    EXPECT_EQ(grd->ShownText(0, sarNimike), grd->Text(0, sarNimike));
}

}  // namespace
