// The entry window's file commands: the kind switch's heading row, the save command and its clear
// question, the unsaved-changes question and the close, the transfer and hand-off commands, the
// e-invoice command's range and the attachment folder.
#include "entry_window_fixture.h"

#include "company/apix_settings.h"
#include "einvoice/frmXmlFinvoice.h"
#include "foundation/frmPulma.h"
#include "documents/stored/attachment_folder.h"
#include "documents/screen/row_order.h"
#include "documents/stored/stored_documents.h"
#include "documents/saving/save_document.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "platform/shell/recorder.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <utility>

namespace hook = platform::forms::testhook;
using namespace LsGlobaalit;
using platform::forms::vbCancel;
using platform::forms::vbNo;
using platform::forms::vbOK;
using platform::forms::vbYes;

namespace {

// Runs the entry window's commands for switching kind, saving, clearing, closing, printing,
// transfer, e-invoices and attachments, and checks what was asked, what was stored and what stayed
// on screen. Many tests are tables of cases, with a fresh document from avaa() for a case. Answers
// and dialog handlers are queued before the command, which returns once its boxes are closed;
// naytetyt() then lists what was shown, in order. The document lives in globals that avaa()
// resets, so header cells and the changed flag are set after it.
class FileCommands : public EntryWindowFixture {
protected:
    void TearDown() override
    {
        // This hook is static and may hold a lambda that refers to a test's local counter, so it
        // must not outlast the test.
        frmLasku::tulostusajoKokeessa = {};
        gTallennusPeruttu = false;
        EntryWindowFixture::TearDown();
    }

    // A fresh window of the kind over the rows (Nimike, Järjestys, Määrä).
    frmLasku &avaa(const QString &laji, std::initializer_list<Rivi> rivit = {})
    {
        // The old window goes first, while the buffer and globals it works on still exist. The
        // kind and the rows are in place before open(), and the list of shown boxes is emptied
        // after it. A reference from an earlier call is dangling from here on.
        window.reset();
        resetEntryDocument();
        resetEntryGlobals();
        LsLaskunSyotto::LuoTuoteriviApuTietokanta();
        gNykyinenVaihe = laji;
        addRows(rivit);
        frmLasku &w = open();
        hook::clearShown();
        return w;
    }

    // A billing name is enough to make the document count as not empty. Refresh() brings the value
    // written to the array to the grid.
    static void laskutusnimi(const QString &nimi)
    {
        UserDataLaskOs(0, 1) = nimi;
        UserDataLaskOs.Refresh();
    }

    // Reads the store through its own connection, so it sees what was really saved. Val() sorts
    // the identifiers as numbers, with 10 after 9. Orders and delivery notes are not in this
    // table.
    QStringList tallennetut() const
    {
        QStringList t;
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY Val(Laskuntunniste)"),
                                   platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString();
        return t;
    }

    // The texts of the message boxes and the names of the modal dialogs shown since the window opened.
    static QStringList naytetyt()
    {
        QStringList t;
        for (const hook::Shown &s : hook::shown())
            t << s.text;
        return t;
    }

    // "Verkkolasku" pressed; the invoice range the e-invoice window then offered.
    static std::pair<QString, QString> verkkolaskuun(frmLasku &w)
    {
        // Both ends stay empty if the window did not open. The handler copies the fields before it
        // presses cancel, and questions that come before the window need their answers queued by
        // the caller.
        std::pair<QString, QString> vali;
        hook::queueModal<frmXmlFinvoice>([&](frmXmlFinvoice &d) {
            vali = {d.txtEkaLsno->text(), d.txtVikaLsno->text()};
            d.cmdPeruuta[1]->click();
        });
        w.cmdFinvoice->click();
        return vali;
    }

    // The argument is the document's name in the case the sentence needs, such as "Laskua" or
    // "Tilausta"; the rest of the question is the same for each kind.
    static QString kysymys(const char *alku)
    {
        return QString::fromUtf8(alku) +
               QStringLiteral(" ei ole tallennettu viimeisimpien muutosten jälkeen. Tallennetaanko ennen poistumista?");
    }
};

TEST_F(FileCommands, LeavingAnOrderOrDeliveryNotePutsItsHeadingRowFirst)
{
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    writeBytes(company + QStringLiteral("lsno.oma"), "7\r\n");
    // No "tilahriv.oma": the heading row is made, as the settings dialog is ticked at first.
    const struct {
        const char *vanha;
        // A pointer to member names the button without a window, so the table can be built before
        // avaa() has made one. The click binds it to the current window.
        QRadioButton *frmLasku::*uusi;
        QStringList rivit;
    } tapaukset[] = {
        {"tilaus", &frmLasku::optLasku, {"Tilaus 42 / 3.2.2025/1", "Tuote/2"}},
        {"tilaus", &frmLasku::optLahete, {"Tilaus 42 / 3.2.2025/1", "Tuote/2"}},
        {"lähete", &frmLasku::optKuitti, {"Lähete 42 / 3.2.2025/1", "Tuote/2"}},
        {"lähete", &frmLasku::optTilaus, {"Tuote/1"}},
        {"lasku", &frmLasku::optKuitti, {"Tuote/1"}},
    };
    for (const auto &t : tapaukset) {
        frmLasku &w = avaa(QString::fromUtf8(t.vanha), {{"Tuote", QStringLiteral("1"), 1.0}});
        UserDataOts1(0, 1) = QStringLiteral("42");
        UserDataOts1(1, 1) = QStringLiteral("3.2.2025");
        // Cleared just before the click, so the flag checked below was raised by the switch
        // itself.
        gLaskuMuuttunut = false;
        (w.*t.uusi)->click();
        // The number after the last slash is the row's order: a heading takes 1 and moves the
        // product to 2. Going back from a delivery note to an order, or from an invoice to a
        // receipt, adds no heading.
        EXPECT_EQ(boundRows(), t.rivit) << t.vanha;
        EXPECT_TRUE(gLaskuMuuttunut);
        EXPECT_TRUE(hook::shown().isEmpty());
    }
    // The invoice took the next invoice number and today's date.
    avaa(QStringLiteral("tilaus"), {{"Tuote", QStringLiteral("1"), 1.0}}).optLasku->click();
    EXPECT_EQ(gNykyinenVaihe, QStringLiteral("lasku"));
    // The file gives 7 as the last number used, so the order's new invoice is 8.
    EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("8"));
    EXPECT_EQ(UserDataOts1.arvo(1), QStringLiteral("10.3.2025"));
}

// The heading row on the kind switches as the chain settings say: a stored order keeps its own
// date; "Ei Tilaus-tekstiä" leaves out the order's row but not the note's; no rows, no heading.
TEST_F(FileCommands, TheHeadingRowFollowsTheChainSettingsOnEachKindSwitch)
{
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    // The first key turns heading rows on and the second leaves out the one made from an order.
    const char *eiTilausta = "chkTilausLaheteTuoterivi = 1\r\nchkEiTilausTuoterivia = 1\r\n";
    const struct {
        const char *kuvaus, *tilahriv;
        bool rivit;
        // The buttons are clicked in this order on one window, so a case can follow a document
        // through several kinds.
        QList<QRadioButton *frmLasku::*> vaihdot;
        QStringList odotettu;
    } tapaukset[] = {
        {"tilauksen 1024 esimerkki", "chkTilausLaheteTuoterivi = 1\r\nchkMyosViitteenne = 1\r\n", true,
         {&frmLasku::optLasku},
         {"Tilaus 1024 / 3.2.2025 / viitteenne PO-77 / Varasto 2/1", "Tuote/2"}},
        {"ei tilausriviä lähetteelle", eiTilausta, true, {&frmLasku::optLahete}, {"Tuote/1"}},
        {"lähetteestä laskuksi", eiTilausta, true, {&frmLasku::optLahete, &frmLasku::optLasku},
         {"Lähete 1 / 10.3.2025 / Varasto 2/1", "Tuote/2"}},
        {"ei rivejä", "chkTilausLaheteTuoterivi = 1\r\nchkMyosViitteenne = 1\r\n", false, {&frmLasku::optLasku}, {}},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.kuvaus);
        writeBytes(company + QStringLiteral("tilahriv.oma"), t.tilahriv);
        frmLasku &w = t.rivit ? avaa(QStringLiteral("tilaus"), {{"Tuote", QStringLiteral("1"), 1.0}})
                              : avaa(QStringLiteral("tilaus"));
        // Order 1024 of 3.2.2025 loaded from the store; the date cell since changed.
        gTilauksenLaskuntunniste = QStringLiteral("1024");
        // The stored date and the date cell differ on purpose: the heading has to show 3.2.2025,
        // not the 9.3.2025 on screen.
        gTilauksenPvm = QStringLiteral("3.2.2025");
        UserDataOts1(0, 1) = QStringLiteral("1024");
        UserDataOts1(1, 1) = QStringLiteral("9.3.2025");
        UserDataOts2(0, 1) = QStringLiteral("PO-77");
        UserDataToimOs(0, 1) = QStringLiteral("Varasto 2");
        for (QRadioButton *frmLasku::*vaihto : t.vaihdot)
            (w.*vaihto)->click();
        // In the third case the order leaves no heading on its way to a delivery note, and the
        // note then leaves its own, with number 1 and today's date. "Varasto 2" is the name in the
        // delivery address.
        EXPECT_EQ(boundRows(), t.odotettu);
        EXPECT_TRUE(hook::shown().isEmpty());
    }
    // The order's date is a global, so it is emptied to keep it from a later test's heading.
    gTilauksenPvm.clear();
}

TEST_F(FileCommands, SaveCommandAsksToClearOnlyAfterTheDocumentWasStored)
{
    const QString tyhjennys = QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?");
    const QString onJo = QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?");

    // An empty document: nothing to save.
    frmLasku *w = &avaa(QStringLiteral("lasku"));
    hook::queueMsgBoxAnswer(vbOK);
    w->mnuTiedostoTallennaLasku->trigger();
    // One box and no clear question: with nothing stored, there is nothing to offer to clear.
    EXPECT_EQ(naytetyt(), QStringList({"Ei tallennettavaa"}));
    EXPECT_TRUE(tallennetut().isEmpty());

    // A billing name alone is a document; No keeps it on screen.
    laskutusnimi(QStringLiteral("Asiakas Oy"));
    hook::queueMsgBoxAnswer(vbNo);
    w->mnuTiedostoTallennaLasku->trigger();
    EXPECT_EQ(naytetyt().last(), tyhjennys);
    EXPECT_EQ(hook::lastShown().style, platform::forms::vbYesNo + platform::forms::vbExclamation);
    EXPECT_EQ(tallennetut(), QStringList({"1"}));
    EXPECT_EQ(UserDataLaskOs.arvo(0), QStringLiteral("Asiakas Oy"));

    // A declined number question saves nothing and skips the clear question.
    w = &avaa(QStringLiteral("lasku"));
    laskutusnimi(QStringLiteral("Toinen Oy"));
    // Number 1 was stored in the step above, so this save meets an existing invoice and has to
    // ask.
    UserDataOts1(0, 1) = QStringLiteral("1");
    UserDataOts1.Refresh();
    hook::queueMsgBoxAnswer(vbNo);
    w->cmdTallenna->click();
    EXPECT_EQ(naytetyt(), QStringList({onJo}));
    // The cancel flag is down again after the command, so a declined save does not affect the next
    // one.
    EXPECT_FALSE(gTallennusPeruttu);
    EXPECT_EQ(tallennetut(), QStringList({"1"}));
    EXPECT_EQ(UserDataLaskOs.arvo(0), QStringLiteral("Toinen Oy"));

    // A failed save is reported and skips it too.
    UserDataOts1(0, 1) = QStringLiteral("2");
    // The hook is called with the name of a writer and throws at the rows. The store must still
    // hold just "1" afterwards, so a save that breaks at its rows leaves no heading for number 2
    // behind.
    window->tallennuksenKoe = [](const QString &kirjoittaja) {
        if (kirjoittaja == QLatin1String("rivit"))
            throw platform::VbError(61, QStringLiteral("Levy täynnä"));
    };
    // The error report is announced first, since it is expected here. It is the second entry shown
    // for this window, after the declined question, and no clear question follows it.
    expectReport();
    w->mnuTiedostoTallennaLasku->trigger();
    EXPECT_EQ(naytetyt().size(), 2);
    EXPECT_EQ(naytetyt().last(), QStringLiteral("frmPulma"));
    EXPECT_EQ(tallennetut(), QStringList({"1"}));
    // Taken off again, or the save below would fail in the same way.
    window->tallennuksenKoe = {};

    // Stored, and Yes clears the window for the next number.
    hook::queueMsgBoxAnswer(vbYes);
    w->mnuTiedostoTallennaLasku->trigger();
    EXPECT_EQ(naytetyt().last(), tyhjennys);
    EXPECT_EQ(tallennetut(), QStringList({"1", "2"}));
    EXPECT_EQ(UserDataLaskOs.arvo(0), QString());
    // Number 2 was just stored, so the cleared window offers 3, and the fresh document counts as
    // unchanged.
    EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("3"));
    EXPECT_FALSE(gLaskuMuuttunut);
}

TEST_F(FileCommands, UnsavedChangesQuestionByKindOffersPeruuta)
{
    const QString ostajaton = QStringLiteral("Laskulla ei ole asiakkaan nimeä. Tallennetaanko silti?");
    const struct {
        const char *laji;
        bool muuttunut, tyhja;
        // The answers are used in the order listed. After Yes, an order still asks for its number;
        // the cancelled input box then brings a notice that takes the vbOK.
        QList<int> vastaukset;  // empty: no question expected
        QStringList naytetyt;
        int tallennettuja;
        bool jatkuu;  // the command that asked goes on
    } tapaukset[] = {
        {"lasku", true, false, {vbNo}, {kysymys("Laskua")}, 0, true},
        {"kuitti", true, false, {vbYes}, {kysymys("Kuittia")}, 1, true},
        {"lasku", false, false, {}, {}, 0, true},
        {"lasku", true, true, {}, {}, 0, true},
        // Peruuta (Escape, the box's close box) keeps the document on screen.
        {"lasku", true, false, {vbCancel}, {kysymys("Laskua")}, 0, false},
        // Yes but the save did not happen (no number given): the document stays too.
        {"tilaus", true, false, {vbYes, vbOK},
         {kysymys("Tilausta"), QStringLiteral("Millä numerolla tilaus tallennetaan?"), QStringLiteral("Ei tallennettu.")},
         0, false},
        {"lasku", true, false, {vbYes, vbNo}, {kysymys("Laskua"), ostajaton}, 0, false},
        {"lähete", true, false, {vbNo}, {kysymys("Lähetettä")}, 0, true},
    };
    for (const auto &t : tapaukset) {
        auto db = platform::dao::Database::open(database);
        // The store is emptied for each case, so the count checked below belongs to that case
        // alone. The connection is closed before the window uses the database.
        db.Execute(QStringLiteral("DELETE FROM Laskuotsikot"));
        db.Close();
        frmLasku &w = avaa(QString::fromUtf8(t.laji));
        // Whether a case has a buyer is read from its expected texts: if the second one is the
        // missing-name question, no billing name is set.
        const bool ostajalla = t.naytetyt.size() < 2 || t.naytetyt[1] != ostajaton;
        if (!t.tyhja && ostajalla)
            laskutusnimi(QStringLiteral("Asiakas Oy"));
        // The customer number keeps the document from being empty, since an empty one is not asked
        // about and the missing name would not come up.
        if (!ostajalla)
            w.txtAsno->setText(QStringLiteral("100"));
        // Set last, so that filling in the document cannot alter the flag the case asks for.
        gLaskuMuuttunut = t.muuttunut;
        for (int vastaus : t.vastaukset)
            hook::queueMsgBoxAnswer(vastaus);
        // The one case with three texts is the order whose number prompt is cancelled.
        if (t.naytetyt.size() > 2)
            hook::queueInputBoxCancel();
        // True means that the calling command may go on. It is false after Peruuta and also when
        // Yes was chosen but nothing got stored.
        EXPECT_EQ(w.TarkistaTallennus(), t.jatkuu) << t.laji;
        EXPECT_EQ(naytetyt(), t.naytetyt) << t.laji;
        EXPECT_EQ(tallennetut().size(), t.tallennettuja) << t.laji;
        // The style must include cancel, because Yes and No alone would give no way to stay with
        // the document.
        if (!t.vastaukset.isEmpty())
            EXPECT_EQ(hook::shown().constFirst().style, platform::forms::vbYesNoCancel) << t.laji;
    }
}

TEST_F(FileCommands, ClosingAsksWheneverChangedAndPeruutaKeepsTheWindowAndItsRows)
{
    const struct {
        // An empty but changed document is asked about when the window closes, whereas
        // TarkistaTallennus() lets it pass.
        bool tyhja, muuttunut;
        QList<int> vastaukset;
        QStringList naytetyt;
        QStringList tallennetut;
        bool suljetaan;
    } tapaukset[] = {
        {true, true, {vbNo}, {kysymys("Laskua")}, {}, true},  // an empty document too
        {false, false, {}, {}, {}, true},
        {false, true, {vbYes}, {kysymys("Laskua")}, {"1"}, true},
        {false, true, {vbCancel}, {kysymys("Laskua")}, {}, false},
    };
    for (const auto &t : tapaukset) {
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("DELETE FROM Laskuotsikot"));
        db.Close();
        frmLasku &w = t.tyhja ? avaa(QStringLiteral("lasku"))
                              : avaa(QStringLiteral("lasku"), {{"Suunnittelu", QStringLiteral("1"), 2.0}});
        if (!t.tyhja)
            laskutusnimi(QStringLiteral("Asiakas Oy"));
        gLaskuMuuttunut = t.muuttunut;
        for (int vastaus : t.vastaukset)
            hook::queueMsgBoxAnswer(vastaus);
        QCloseEvent sulje;
        // sendEvent() handles the event before it returns, so the accepted state can be read at
        // once; an ignored close means that the window stays.
        QApplication::sendEvent(&w, &sulje);
        EXPECT_EQ(sulje.isAccepted(), t.suljetaan);
        EXPECT_EQ(naytetyt(), t.naytetyt);
        EXPECT_EQ(tallennetut(), t.tallennetut);
        if (t.suljetaan) {
            // A second close of the same window asks no more.
            QCloseEvent uudelleen;
            // No answer is queued for this close. The fixture still owns the window after the
            // first one, so it can receive another event, and the list of boxes must not grow.
            QApplication::sendEvent(&w, &uudelleen);
            EXPECT_TRUE(uudelleen.isAccepted());
            EXPECT_EQ(naytetyt(), t.naytetyt);
        } else {
            // The document and its rows stay as they were, still changed; the next close asks again.
            EXPECT_EQ(boundRows(), QStringList({"Suunnittelu/1"}));
            EXPECT_EQ(UserDataLaskOs.arvo(0), QStringLiteral("Asiakas Oy"));
            EXPECT_TRUE(gLaskuMuuttunut);
            hook::queueMsgBoxAnswer(vbNo);
            QCloseEvent uudelleen;
            QApplication::sendEvent(&w, &uudelleen);
            EXPECT_TRUE(uudelleen.isAccepted());
            // The cancelled question and the one just answered with No: a cancelled close must not
            // count as having been asked.
            EXPECT_EQ(naytetyt().size(), 2);
        }
    }
}

TEST_F(FileCommands, InvoiceWithoutABuyerIsAskedAboutBeforeItIsSavedOrPrinted)
{
    const QString ostajaton = QStringLiteral("Laskulla ei ole asiakkaan nimeä. Tallennetaanko silti?");
    const QString tyhjennys = QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?");
    const struct {
        const char *laji;
        QList<int> vastaukset;
        QStringList naytetyt;
        int tallennettuja;
    } tapaukset[] = {
        {"lasku", {vbNo}, {ostajaton}, 0},                  // No keeps it unsaved, on screen
        {"lasku", {vbYes, vbNo}, {ostajaton, tyhjennys}, 1},
        {"kuitti", {vbNo}, {tyhjennys}, 1},                 // a receipt is not asked about
        // An order and a delivery note are asked about as an invoice is.
        {"tilaus", {vbNo}, {QStringLiteral("Tilauksella ei ole asiakkaan nimeä. Tallennetaanko silti?")}, 0},
        {"lähete", {vbNo}, {QStringLiteral("Lähetteellä ei ole asiakkaan nimeä. Tallennetaanko silti?")}, 0},
    };
    for (const auto &t : tapaukset) {
        // Emptied for each case; otherwise the count would include invoices saved by the cases
        // before it.
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("DELETE FROM Laskuotsikot"));
        db.Close();
        frmLasku &w = avaa(QString::fromUtf8(t.laji), {{"Suunnittelu", QStringLiteral("1"), 2.0}});
        for (int vastaus : t.vastaukset)
            hook::queueMsgBoxAnswer(vastaus);
        const QString laji = QString::fromUtf8(t.laji);
        (laji == QLatin1String("tilaus")   ? w.mnuTiedostoTallennaTilaus
         : laji == QStringLiteral("lähete") ? w.mnuTiedostoTallennaLahete
                                           : w.mnuTiedostoTallennaLasku)
            ->trigger();
        EXPECT_EQ(naytetyt(), t.naytetyt) << t.laji;
        EXPECT_EQ(tallennetut().size(), t.tallennettuja) << t.laji;
        // The rows remain in all five cases: the save was either declined, or the clear question
        // after it was answered with No.
        EXPECT_EQ(boundRows(), QStringList({"Suunnittelu/1"})) << t.laji;
        // With the second button as the default, pressing Enter on the question means No and
        // nothing is saved. The receipt's case shows the clear question first and is passed over
        // here.
        if (t.naytetyt.first().endsWith(QStringLiteral(" ei ole asiakkaan nimeä. Tallennetaanko silti?")))
            EXPECT_EQ(hook::shown().constFirst().style,
                      platform::forms::vbYesNo + platform::forms::vbQuestion + platform::forms::vbDefaultButton2);
    }

    // Printing asks first too: No prints nothing, Yes prints.
    int tulosteita = 0;
    // The hook stands in for the print run and counts the calls, so nothing reaches a printer.
    frmLasku::tulostusajoKokeessa = [&](auto, auto, const auto &) { ++tulosteita; };
    frmLasku &w = avaa(QStringLiteral("lasku"), {{"Suunnittelu", QStringLiteral("1"), 2.0}});
    hook::queueMsgBoxAnswer(vbNo);
    w.cmdTulosta->click();
    EXPECT_EQ(tulosteita, 0);
    hook::queueMsgBoxAnswer(vbYes);
    w.mnuTulostaLasku->trigger();
    EXPECT_EQ(tulosteita, 1);
    // The question came both times: the button and the menu item share the check, and an earlier
    // answer is not remembered.
    EXPECT_EQ(naytetyt(), QStringList({ostajaton, ostajaton}));
    // With a buyer nothing is asked.
    laskutusnimi(QStringLiteral("Asiakas Oy"));
    w.cmdTulosta->click();
    EXPECT_EQ(tulosteita, 2);
    EXPECT_EQ(naytetyt().size(), 2);
    // The lambda refers to the local counter, so the hook is emptied before that goes out of
    // scope.
    frmLasku::tulostusajoKokeessa = {};
}

TEST_F(FileCommands, ClearingAsksAboutUnsavedWorkAndOpenGoesByKind)
{
    frmLasku &w = avaa(QStringLiteral("lasku"), {{"Tuote", QStringLiteral("1"), 1.0}});
    laskutusnimi(QStringLiteral("Asiakas Oy"));
    gLaskuMuuttunut = true;
    // The unsaved document: Peruuta keeps it all, No clears it.
    hook::queueMsgBoxAnswer(vbCancel);
    w.mnuTiedostoTyhjennaLasku->trigger();
    ASSERT_EQ(hook::shown().size(), 1);
    EXPECT_EQ(hook::lastShown().text,
              QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. Tallennetaanko ennen poistumista?"));
    EXPECT_EQ(boundRows().size(), 1);
    EXPECT_EQ(UserDataLaskOs.arvo(0), QStringLiteral("Asiakas Oy"));
    EXPECT_TRUE(gLaskuMuuttunut);
    hook::clearShown();
    hook::queueMsgBoxAnswer(vbNo);
    w.mnuTiedostoTyhjennaLasku->trigger();
    EXPECT_EQ(hook::shown().size(), 1);
    hook::clearShown();
    EXPECT_TRUE(boundRows().isEmpty());
    EXPECT_EQ(UserDataLaskOs.arvo(0), QString());
    EXPECT_FALSE(gLaskuMuuttunut);

    // "&Avaa..." of an invoice or a receipt is "Avaa &vanha lasku...".
    w.mnuTiedostoAvaaLasku->disconnect();
    int avattu = 0;
    QObject::connect(w.mnuTiedostoAvaaLasku, &QAction::triggered, [&] { ++avattu; });
    for (const char *laji : {"lasku", "kuitti"}) {
        gNykyinenVaihe = QString::fromUtf8(laji);
        w.cmdAvaa->click();
    }
    // One trigger for the invoice and one for the receipt.
    EXPECT_EQ(avattu, 2);
    EXPECT_TRUE(hook::shown().isEmpty());
}

TEST_F(FileCommands, TransferAndHandOffCommandsLeaveTheDocumentAsItWas)
{
    // "&Vie..." and "&Tuo..." open their dialogs; the hand-off without its file tells how to make it.
    const struct {
        // Each command queues its own answer first and then triggers, because a dialog needs a
        // handler of a given name and the hand-off a message box answer.
        std::function<void(frmLasku &)> komento;
        const char *nakyy;
    } tapaukset[] = {
        {[](frmLasku &w) {
             hook::queueModal([](QDialog &d) { d.reject(); }, QStringLiteral("frmSiirtoVie"));
             w.mnuSiirtotiedostoVie->trigger();
         },
         "frmSiirtoVie"},
        {[](frmLasku &w) {
             hook::queueModal([](QDialog &d) { d.reject(); }, QStringLiteral("frmSiirtoTuo"));
             w.mnuSiirtotiedostoTuo->trigger();
         },
         "frmSiirtoTuo"},
        {[](frmLasku &w) {
             hook::queueMsgBoxAnswer(vbOK);
             w.cmdTilaustenkasittelysta->click();
         },
         "Paina ensin Velmor Tilaustenkäsittelyssä"},
    };
    for (const auto &t : tapaukset) {
        frmLasku &w = avaa(QStringLiteral("lasku"), {{"Tuote", QStringLiteral("1"), 1.0}});
        laskutusnimi(QStringLiteral("Asiakas Oy"));
        gLaskuMuuttunut = true;
        // The number is noted before the command, since the check is that it stays the same,
        // whatever it was.
        const QString numero = UserDataOts1.arvo(0);
        t.komento(w);
        ASSERT_EQ(naytetyt().size(), 1) << t.nakyy;
        EXPECT_TRUE(naytetyt().first().contains(QString::fromUtf8(t.nakyy))) << t.nakyy;
        // The command must do its own work and not answer with the notice that it is not in use
        // yet.
        EXPECT_FALSE(naytetyt().first().contains(QStringLiteral("ei ole vielä käytössä"))) << t.nakyy;
        EXPECT_EQ(boundRows(), QStringList({"Tuote/1"})) << t.nakyy;
        EXPECT_EQ(UserDataOts1.arvo(0), numero) << t.nakyy;
        EXPECT_EQ(UserDataLaskOs.arvo(0), QStringLiteral("Asiakas Oy")) << t.nakyy;
        EXPECT_TRUE(gLaskuMuuttunut) << t.nakyy;
        // With the changed flag up, a command that saved on its own would show here as a stored
        // invoice.
        EXPECT_TRUE(tallennetut().isEmpty()) << t.nakyy;
    }
}

TEST_F(FileCommands, MenusOfTheWindow)
{
    frmLasku &w = avaa(QStringLiteral("lasku"));
    auto tekstit = [](const QMenu *m) {
        QStringList t;
        for (const QAction *a : m->actions())
            t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    };
    EXPECT_EQ(tekstit(w.mnuTiedostoTilaus), QStringList({"&Avaa...", "&Tallenna", "&Poista..."}));
    EXPECT_EQ(tekstit(w.mnuTiedostoLahete), QStringList({"&Avaa...", "Talle&nna", "&Poista..."}));
    EXPECT_EQ(tekstit(w.mnuSiirtotiedosto), QStringList({"&Vie...", "&Tuo..."}));
    EXPECT_EQ(tekstit(w.mnuTyovaihe), QStringList({"&Asiakaskortisto", "&Tuotekortisto", "&Myyntireskontra", "&Pikakortisto"}));
    EXPECT_EQ(tekstit(w.mnuPikakortisto),
              QStringList({"&Tästä laskutustietokannasta...", "&Valitusta tietokannasta..."}));
    EXPECT_EQ(tekstit(w.mnuYritys), QStringList({"Vaihda &tietokanta", "Vaihda &yritys"}));
    EXPECT_EQ(tekstit(w.mnuVerkkolasku),
              QStringList({"&Finvoice...", "Laskuttajailmoitus (SenderInfo)...", "-", "&eKirje...",
                           "&Laskusaatavarahoitus ..."}));
    QStringList rivi;
    for (const QAction *a : w.menuBar->actions())
        rivi << a->text();
    // Compared by position, because the exact neighbours of the window menu are not what matters
    // here.
    EXPECT_LT(rivi.indexOf("Työ&vaihe"), rivi.indexOf("&Ikkuna"));
    EXPECT_LT(rivi.indexOf("&Yritys"), rivi.indexOf("&Ikkuna"));
    EXPECT_EQ(w.cmdFinvoice->text(), QStringLiteral("Verkkolasku"));
    EXPECT_EQ(w.cmdLiitekansio->text(), QStringLiteral("Liit&ekansio"));

    // The biller-notice window, the letter window, the financing window and the Finvoice writer window.
    for (QAction *a : {w.mnuSenderInfo, w.mnuekirje, w.mnuLaskusaatavarahoitus}) {
        QString nimi;
        hook::queueModal([&](QDialog &d) {
            nimi = d.objectName();
            EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("lblEiKaytossa")), nullptr);
            d.reject();
        });
        a->trigger();
        EXPECT_FALSE(nimi.isEmpty());
    }
    hook::queueModal<frmXmlFinvoice>([](frmXmlFinvoice &d) { d.cmdPeruuta[1]->click(); });
    w.mnuFinvoice->trigger();
    // The names come in the order in which the four windows were opened, with no message box
    // between them.
    EXPECT_EQ(naytetyt(), QStringList({"frmSenderInfo", "frmXmleKirje", "frmrahoitusyhtio", "frmXmlFinvoice"}));
}

TEST_F(FileCommands, EInvoiceSavesOnlyAStoredInvoiceAndOffersItsNumber)
{
    const QString nolla = QStringLiteral("Laskulla ei ole loppusummaa. Tallennetaanko silti");
    const QString onJo = QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?");
    const struct {
        const char *kuvaus;
        bool rivit;
        const char *nimi;
        const char *loppusumma;
        // Without the file there is no last number, and the range offered is empty even though
        // invoice 7 is in the store.
        const char *lsno;  // nullptr: no "lsno.oma"
        QList<int> vastaukset;
        QStringList kysymykset;
        // The number expected at both ends. It is 8 when the invoice was saved under the next
        // number, and the last number used when it was not.
        const char *valittu;  // the range's both ends
        QStringList tallennetut;
    } tapaukset[] = {
        {"tyhjä", false, "Asiakas Oy", "12,40", "7", {}, {}, "7", {"7"}},
        {"ei nimeä", true, "", "12,40", "7", {}, {}, "7", {"7"}},
        {"ei numerotiedostoa", false, "", "0,00", nullptr, {}, {}, "", {"7"}},
        {"nolla, ei", true, "Asiakas Oy", "0,00", "7", {vbNo}, {nolla}, "7", {"7"}},
        {"nolla, kyllä", true, "Asiakas Oy", "0,00", "7", {vbYes}, {nolla}, "8", {"7", "8"}},
        {"tallennus", true, "Asiakas Oy", "12,40", "7", {}, {}, "8", {"7", "8"}},
        // Declined: the last number used, not the number on screen that invoice 7 already holds.
        {"numero käytössä, ei", true, "Asiakas Oy", "12,40", "6", {vbNo}, {onJo}, "6", {"7"}},
    };
    for (const auto &t : tapaukset) {
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("DELETE FROM Laskuotsikot"));
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES ('1', '7')"));
        db.Close();
        // The previous case may have left its number file, and the case without one needs it gone.
        QFile::remove(company + QStringLiteral("lsno.oma"));
        if (t.lsno)
            writeBytes(company + QStringLiteral("lsno.oma"), QByteArray(t.lsno) + "\r\n");
        frmLasku &w = avaa(QStringLiteral("lasku"));
        if (t.rivit) {
            addRows({{"Tuote", QStringLiteral("1"), 1.0}});
            // Here the rows are added after the window was opened, so the grid has to be bound to
            // the buffer again to show them.
            LsLaskunSyotto::AlustaTuoteriviGridi();
        }
        laskutusnimi(QString::fromUtf8(t.nimi));
        // The number on screen is set to the one the store already holds, which brings up the
        // question about an existing number.
        if (QByteArray(t.kuvaus) == "numero käytössä, ei")
            UserDataOts1(0, 1) = QStringLiteral("7");
        // Written straight to the summary after the rows are bound, so the case decides the total
        // and not the row's amounts.
        UserDataSummat(5, 1) = QString::fromUtf8(t.loppusumma);
        for (int v : t.vastaukset)
            hook::queueMsgBoxAnswer(v);
        const auto [eka, vika] = verkkolaskuun(w);
        QStringList odotetut = t.kysymykset;
        // The e-invoice window opens in each case, also when the save was declined or skipped, and
        // comes after the questions.
        odotetut << QStringLiteral("frmXmlFinvoice");
        EXPECT_EQ(naytetyt(), odotetut) << t.kuvaus;
        if (!t.kysymykset.isEmpty() && t.kysymykset.first() == nolla) {
            EXPECT_EQ(hook::shown().first().title, QStringLiteral("Tallennetaanko nollalasku?"));
            EXPECT_EQ(hook::shown().first().style, platform::forms::vbYesNo + platform::forms::vbQuestion);
        }
        EXPECT_EQ(eka, QString::fromUtf8(t.valittu)) << t.kuvaus;
        EXPECT_EQ(vika, QString::fromUtf8(t.valittu)) << t.kuvaus;
        // Invoice 7 is in the store from the start, so a second number is the sign that the button
        // saved.
        EXPECT_EQ(tallennetut(), t.tallennetut) << t.kuvaus;
    }
}

// An order or delivery note is no e-invoice: the button stores nothing and asks nothing, and the
// e-invoice window offers the last invoice number used.
TEST_F(FileCommands, EInvoiceOnAnOrderOrDeliveryNoteSavesNothing)
{
    for (const char *laji : {"tilaus", "lähete"}) {
        for (const char *loppusumma : {"12,40", "0,00"}) {
            SCOPED_TRACE(std::string(laji) + " " + loppusumma);
            {
                // The block closes the connection before the window opens its own.
                auto db = platform::dao::Database::open(database);
                db.Execute(QStringLiteral("DELETE FROM Laskuotsikot"));
                db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES ('1', '7')"));
            }
            writeBytes(company + QStringLiteral("lsno.oma"), "7\r\n");
            frmLasku &w = avaa(QString::fromUtf8(laji), {{"Tuote", QStringLiteral("1"), 1.0}});
            ASSERT_GT(w.grdTuoterivit->RowCount(), 0);
            laskutusnimi(QStringLiteral("Asiakas Oy"));
            // The number on screen differs from the last invoice number, so an offered 7 cannot
            // have come from the order.
            UserDataOts1(0, 1) = QStringLiteral("3");
            UserDataSummat(5, 1) = QString::fromUtf8(loppusumma);
            gLaskuMuuttunut = true;
            const auto [eka, vika] = verkkolaskuun(w);
            EXPECT_EQ(naytetyt(), QStringList{QStringLiteral("frmXmlFinvoice")});
            EXPECT_EQ(eka, QStringLiteral("7"));
            EXPECT_EQ(vika, QStringLiteral("7"));
            EXPECT_EQ(tallennetut(), QStringList{QStringLiteral("7")});
            auto db = platform::dao::Database::open(database);
            // Neither table exists, so the button did not store the document as an order or a
            // delivery note either.
            EXPECT_FALSE(db.TableDefs.Exists(QStringLiteral("Tilausotsikot")));
            EXPECT_FALSE(db.TableDefs.Exists(QStringLiteral("Laheteotsikot")));
            // The flag stays up: the work is still unsaved and a later close has to ask about it.
            EXPECT_TRUE(gLaskuMuuttunut);
            EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("3"));
        }
    }
}

TEST(AttachmentFolder, PathOfTheInvoiceStaysUnderTheBase)
{
    const QString virheellinen = QStringLiteral("virhe");
    const struct {
        // The last column is a path if it starts with "/", "virhe" if some message is enough, and
        // otherwise the exact message expected.
        const char *ytunnus, *numero, *polku;
    } tapaukset[] = {
        {"1234567-8", "125", "/perus/laskutus/1234567-8/liitteet/125/"},
        {"FI12345678", "125", "/perus/laskutus/1234567-8/liitteet/125/"},
        {"12345678", "126K", "/perus/laskutus/1234567-8/liitteet/126K/"},
        {" 1234567-8 ", " 7 ", "/perus/laskutus/1234567-8/liitteet/7/"},
        {"", "125", "Määritä perustietoihin Y-tunnus"},
        {"123456-7", "125", "virhe"},
        {"1234567-8/..", "125", "virhe"},
        {"1234567", "125", "virhe"},
        {"1234567-8", "", "virhe"},
        {"1234567-8", "../125", "virhe"},
        {"1234567-8", "12 5", "virhe"},
        {"1234567-8", "125k", "virhe"},
        {"1234567-8", "K", "virhe"},
    };
    // The business id is brought to one form first: "FI12345678" loses its prefix and gets the
    // hyphen, giving "1234567-8". Spaces around the values are dropped, and "126K" passes while
    // "125k" and "K" do not. A slash, dots or an inner space give a message in place of a path.
    for (const auto &t : tapaukset) {
        const LsLaskunSyotto::Liitekansio k = LsLaskunSyotto::liitekansionPolku(
            QStringLiteral("/perus/"), QString::fromUtf8(t.ytunnus), QString::fromUtf8(t.numero));
        const QString odotettu = QString::fromUtf8(t.polku);
        if (odotettu.startsWith(u'/')) {
            EXPECT_EQ(k.polku, odotettu) << t.ytunnus << " " << t.numero;
            EXPECT_TRUE(k.virhe.isEmpty());
        } else {
            // Path and message exclude each other, so a caller can tell from either one how it
            // went.
            EXPECT_TRUE(k.polku.isEmpty()) << t.ytunnus << " " << t.numero;
            if (odotettu == virheellinen)
                EXPECT_FALSE(k.virhe.isEmpty()) << t.ytunnus << " " << t.numero;
            else
                EXPECT_EQ(k.virhe, odotettu);
        }
    }
    // The leading zero must survive, so the id is handled as text and not as a number.
    EXPECT_EQ(apix::fe_MuotoileYtunnus(QStringLiteral("FI01234567")), QStringLiteral("0123456-7"));
    EXPECT_EQ(apix::fe_MuotoileYtunnus(QStringLiteral("0123456-7")), QStringLiteral("0123456-7"));
}

TEST_F(FileCommands, AttachmentFolderIsMadeOnceAndOpened)
{
    writeSettings({{QStringLiteral("LY-TUNNUS"), QStringLiteral("FI12345678")}});
    frmLasku &w = avaa(QStringLiteral("lasku"));
    UserDataOts1(0, 1) = QStringLiteral("125");
    // Records the folders to be opened from here to the end of the test, so its count covers all
    // the clicks below.
    platform::shell::ShellRecorder rec;

    // No setting: the default folder in the home folder; a second click finds it made.
    const QString kansio = home + QStringLiteral("/zizozore/laskutus/1234567-8/liitteet/125");
    w.cmdLiitekansio->click();
    ASSERT_TRUE(QFileInfo(kansio).isDir());
    // A file put there between the clicks shows whether the second one leaves an existing folder's
    // contents alone.
    writeBytes(kansio + QStringLiteral("/liite.pdf"), "x");
    w.cmdLiitekansio->click();
    EXPECT_TRUE(QFileInfo::exists(kansio + QStringLiteral("/liite.pdf")));
    ASSERT_EQ(rec.opened.size(), 2);
    // cleanPath() removes a closing slash, so the opened path can be compared with the folder's
    // plain name.
    EXPECT_EQ(QDir::cleanPath(rec.opened.at(0)), kansio);
    EXPECT_EQ(rec.opened.at(1), rec.opened.at(0));
    EXPECT_TRUE(hook::shown().isEmpty());

    // A Windows drive folder gives the home default; a folder of this machine is used as it is.
    QDir().mkpath(toolsFolder());
    writeBytes(toolsFolder() + QStringLiteral("apixsija.oma"), "txtLiiteKansio = z:\\zizozore\r\n");
    EXPECT_EQ(apix::liitekansionPerus(), home + QStringLiteral("/zizozore/"));
    const QString oma = root + QStringLiteral("/liitteet");
    // The setting is changed while the window is open and the next click follows it, so the base
    // folder is read at the click.
    writeBytes(toolsFolder() + QStringLiteral("apixsija.oma"), ("txtLiiteKansio = " + oma + "\r\n").toUtf8());
    w.cmdLiitekansio->click();
    EXPECT_TRUE(QFileInfo(oma + QStringLiteral("/laskutus/1234567-8/liitteet/125")).isDir());

    // A number that is no invoice number, or a bad business id: a message and nothing made.
    QDir(oma).removeRecursively();
    UserDataOts1(0, 1) = QStringLiteral("../../x");
    hook::queueMsgBoxAnswer(vbOK);
    w.cmdLiitekansio->click();
    writeSettings({{QStringLiteral("LY-TUNNUS"), QStringLiteral("123")}});
    // The number is valid again, which leaves the business id "123" as the one thing wrong.
    UserDataOts1(0, 1) = QStringLiteral("125");
    hook::queueMsgBoxAnswer(vbOK);
    w.cmdLiitekansio->click();
    EXPECT_EQ(hook::shown().size(), 2);
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Liitekansio"));
    EXPECT_FALSE(QFileInfo::exists(oma));
    // Two openings from the default folder and one from the set folder; the refused clicks added
    // none.
    EXPECT_EQ(rec.opened.size(), 3);
}

}  // namespace
