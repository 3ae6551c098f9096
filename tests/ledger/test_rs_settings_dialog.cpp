// The ledger settings dialog: its load from "rsperus.oma", OK's checks and its whole-file write,
// cancelling, the file buttons and the voucher-number hint.
#include "company/company_fixture.h"
#include "foundation/notepad_opener.h"

#include "ledger/frmRsPerustiedot.h"
#include "company/ledger_settings.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

namespace testhook = platform::forms::testhook;
using namespace platform::forms;

// Each test puts a known settings file into the fixture's company folder, builds the dialog,
// drives its controls directly and compares the file's lines afterwards. Message boxes and file
// choosers take their answers from a queue in testhook, so an answer has to be queued before the
// click that raises the box.
class RsSettingsDialog : public CompanyFixture {
protected:
    // The name is appended without a separator, so company has to end in one.
    QString tiedosto() const { return company + QStringLiteral("rsperus.oma"); }
    // Reads the disk again on each call. A list taken before an action and one taken after it can
    // therefore be compared to show whether the file was touched.
    QStringList rivit() const { return platform::text::readLines(tiedosto()); }
};

TEST_F(RsSettingsDialog, ADefaultFileLoadsWithItsDefaultChoices)
{
    // The file has to exist before the next line, because the dialog fills its controls while it
    // is constructed. It is not shown in this test.
    RsTiedosto::LuoOletusRsPerustiedot();
    frmRsPerustiedot d;
    EXPECT_EQ(d.windowTitle(), "Myyntireskontran perustiedot");
    EXPECT_EQ(d.txtErapaivatoleranssi->text(), "0");
    EXPECT_EQ(d.txtKassapaivatoleranssi->text(), "0");
    EXPECT_TRUE(d.optKirjauspaivaa->isChecked());
    EXPECT_FALSE(d.optMaksupaivaa->isChecked());
    EXPECT_TRUE(d.optKorkoEi->isChecked());
    EXPECT_FALSE(d.chkKoroksiSilti->isChecked());
    EXPECT_EQ(d.txtKoroksiJosMax->text(), "1,00");
    EXPECT_EQ(d.txtMaksutili->text(), "1730");
    // The list counts from zero and does not follow the number in the file name: position 7 holds
    // perint4.lom.
    EXPECT_EQ(d.txtPerintateksti.at(7)->text(), company + "perint4.lom");
    EXPECT_EQ(d.txtTilioteteksti->text(), company + "tiliotxt.lom");
    EXPECT_EQ(d.SSTab1->count(), 4);
    // findChildren searches the whole page, nested frames included. Each bank has four boxes
    // (name, account, ledger account, file), so 5 x 4 = 20, and one more line edit anywhere on the
    // page breaks this check.
    EXPECT_EQ(d.SSTab1->widget(2)->findChildren<QLineEdit *>().size(), 20);  // the KTL tab: five banks
}

// The file written here holds eight keys, far fewer than OK writes, so the test also shows that a
// partial file loads.
TEST_F(RsSettingsDialog, StoredValuesLoadIntoTheirControls)
{
    platform::text::writeLines(tiedosto(), {"ERÄPÄIVÄTOLERANSSI = 3,5", "KASSAPÄIVÄTOLERANSSI = 7 päivää",
                                            "PÄIVÄNÄMAKSUPÄIVÄ = kyllä", "KORKOPERITÄÄN = kyllä",
                                            "chkKoroksiSilti = 1", "txtKoroksiJosMax = 0,50", "TILINUMERO3 = 123",
                                            "OLETUSHAKEMISTO4 = c:\\pankki\\ktl.001"});
    frmRsPerustiedot d;
    // Loading a tolerance keeps the leading whole number and drops the rest: "3,5" becomes 3 and
    // "7 päivää" becomes 7. OK is stricter with typed text and refuses "3 pv".
    EXPECT_EQ(d.txtErapaivatoleranssi->text(), "3");
    EXPECT_EQ(d.txtKassapaivatoleranssi->text(), "7");
    EXPECT_TRUE(d.optMaksupaivaa->isChecked());
    EXPECT_TRUE(d.optKorkoKylla->isChecked());
    EXPECT_TRUE(d.chkKoroksiSilti->isChecked());
    EXPECT_EQ(d.txtKoroksiJosMax->text(), "0,50");
    EXPECT_EQ(d.txtTilinumero[3]->text(), "123");
    EXPECT_EQ(d.txtOletushakemisto[4]->text(), "c:\\pankki\\ktl.001");
    EXPECT_EQ(d.txtKasittelypaiva->text(), "");  // a file without the key reads empty
}

// The 49 lines fall into three runs: positions 0-20 as in the default file, 21-28 for the limits
// and interest choices, and 29-48 for five banks of four lines each. Bank n starts at 29 + 4n, so
// a key inserted anywhere earlier shifts the positions checked below.
TEST_F(RsSettingsDialog, OkWritesTheFortyNineLinesInOrder)
{
    RsTiedosto::LuoOletusRsPerustiedot();
    frmRsPerustiedot d;
    d.txtKasittelypaiva->setText("14.3.2026");
    d.txtKorkoprosentti->setText("8,5");
    d.txtRajaEuro->setText("2");
    d.txtRajaPros->setText("0.5");
    d.optMaksupaivaa->setChecked(true);
    d.txtErapaivatoleranssi->setText("3");
    d.optKorkoKylla->setChecked(true);
    d.chkKoroksiSilti->setChecked(true);
    d.txtPankinNimi[0]->setText("NDEAFIHH");
    d.txtTilinumero[0]->setText("FI58 1017 1000 0001 22");  // a valid IBAN: no question
    d.txtKpTili[0]->setText("1911");
    d.txtOletushakemisto[0]->setText("/home/kirjanpito/pankki/ktl.001");
    d.txtTilinumero[4]->setText("101710-122");  // a valid Finnish account
    d.txtOletushakemisto[4]->setText("c:\\pankki\\ktl.004");  // a Windows path of an old file
    d.show();
    d.cmdOK->click();
    // No message at all: two accounts are valid, and the three left empty raise no question
    // either.
    EXPECT_TRUE(testhook::shown().isEmpty());
    EXPECT_TRUE(d.isHidden());
    EXPECT_FALSE(d.cancelled());
    const QStringList r = rivit();
    ASSERT_EQ(r.size(), 49);
    // The payment day is not set by the test, so its line is compared with what the dialog itself
    // shows.
    EXPECT_EQ(r.mid(0, 4), (QStringList{"KÄSITTELYPÄIVÄ = 14.3.2026", "KORKOPROSENTTI = 8,5",
                                        "SUORITUSTENPÄIVÄ = " + d.txtSuoritustenpaiva->text(), "PERINTÄKULUT = 0.00"}));
    EXPECT_EQ(r.at(20), "TILIOTETEKSTI = " + company + "tiliotxt.lom");
    // Numbers are written as typed, not brought to one form: "0.5" keeps its point here while
    // "8,5" above keeps its comma.
    EXPECT_EQ(r.mid(21, 9), (QStringList{"RAJAEURO = 2", "RAJAPROS = 0.5", "PÄIVÄNÄMAKSUPÄIVÄ = kyllä",
                                         "ERÄPÄIVÄTOLERANSSI = 3", "KASSAPÄIVÄTOLERANSSI = 0", "KORKOPERITÄÄN = kyllä",
                                         "chkKoroksiSilti = 1", "txtKoroksiJosMax = 1,00", "PANKINNIMI0 = NDEAFIHH"}));
    EXPECT_EQ(r.mid(30, 3), (QStringList{"TILINUMERO0 = FI58 1017 1000 0001 22", "KP-TILI0 = 1911",
                                         "OLETUSHAKEMISTO0 = /home/kirjanpito/pankki/ktl.001"}));
    // Bank 4 starts at 29 + 16 = 45. Its empty boxes still get a line with the key and nothing
    // after the separator, which keeps the line count at 49.
    EXPECT_EQ(r.mid(45, 4), (QStringList{"PANKINNIMI4 = ", "TILINUMERO4 = 101710-122", "KP-TILI4 = ",
                                         "OLETUSHAKEMISTO4 = c:\\pankki\\ktl.004"}));
    EXPECT_EQ(RsTiedosto::RsPerustieto("KORKOPERITÄÄN"), "kyllä");

    // The other choices are written "ei" and "0".
    frmRsPerustiedot toinen;
    // This second dialog has loaded what the first one saved, so both radio pairs and the tick
    // really change here.
    toinen.optKirjauspaivaa->setChecked(true);
    toinen.optKorkoEi->setChecked(true);
    toinen.chkKoroksiSilti->setChecked(false);
    toinen.cmdOK->click();
    // Positions 23 to 28 hold the six choice lines. The two radio pairs, at 23 and 26, give the
    // two "ei" lines; the tick box at 27 is written as a digit and is checked separately.
    EXPECT_EQ(rivit().mid(23, 6).filter(" = ei").size(), 2);
    EXPECT_EQ(RsTiedosto::RsPerustieto("chkKoroksiSilti"), "0");
}

// The same bad account is submitted twice, first answered No and then Yes, to show that the
// question is a warning the user may overrule and that nothing is saved until then.
TEST_F(RsSettingsDialog, AnUnreadableAccountAsksAndNoKeepsTheDialogOnIt)
{
    RsTiedosto::LuoOletusRsPerustiedot();
    const QStringList ennen = rivit();
    frmRsPerustiedot d;
    d.show();
    // The spaces matter twice: the question quotes the number without them, while the file later
    // receives the text with them.
    d.txtTilinumero[1]->setText(" 12 34 ");
    testhook::queueMsgBoxAnswer(vbNo);
    d.cmdOK->click();
    const testhook::Shown kysymys = testhook::lastShown();
    EXPECT_EQ(kysymys.title, "Tilinumero ei kelpaa");
    EXPECT_TRUE(kysymys.text.startsWith("Tilinumero '1234' ei ole muunnettavissa konekieliseen muotoon. "));
    EXPECT_TRUE(kysymys.text.endsWith("FI58 1017 1000 0001 22\n\nHyväksytäänkö silti?"));
    // The style is a sum of flags, so the default-button bits are masked out. With the second
    // button as default, a careless Enter answers No.
    EXPECT_EQ(kysymys.style & vbDefaultButton2, vbDefaultButton2);
    EXPECT_EQ(d.SSTab1->currentIndex(), 2);
    // focusWidget() names the child that would hold the focus in this window, so the check does
    // not depend on the test window being the active one.
    EXPECT_EQ(d.focusWidget(), d.txtTilinumero[1]);
    EXPECT_FALSE(d.isHidden());
    EXPECT_EQ(rivit(), ennen);

    // The text was not changed, so the second OK raises the same question again and needs its own
    // answer.
    testhook::queueMsgBoxAnswer(vbYes);
    d.cmdOK->click();
    EXPECT_TRUE(d.isHidden());
    EXPECT_EQ(RsTiedosto::RsPerustieto("TILINUMERO1"), " 12 34 ");  // written as typed
}

TEST_F(RsSettingsDialog, ABankFileWithoutItsFolderOrACharacterTheFileCannotHoldIsRefused)
{
    RsTiedosto::LuoOletusRsPerustiedot();
    const QStringList ennen = rivit();
    frmRsPerustiedot d;
    d.show();
    // A bare file name without any folder is what the check refuses.
    d.txtOletushakemisto[2]->setText("ktl.001");
    testhook::queueMsgBoxAnswer(vbOK);
    d.cmdOK->click();
    // The comparison stops at the slash that opens the example path, leaving the rest of the
    // message free.
    EXPECT_TRUE(testhook::lastShown().text.startsWith(
        "Anna KTL-välilehdellä oleviin pankkien tiedostonimiin koko hakemistopolku ja tiedostonnimi, esimerkiksi /"));
    EXPECT_FALSE(d.isHidden());
    EXPECT_EQ(rivit(), ennen);

    // The first fault has to be put right, or OK would stop at it again and not reach the
    // character check.
    d.txtOletushakemisto[2]->setText("/srv/pankki/ktl.001");
    d.txtMaksutili->setText("1730 Ω");
    testhook::queueMsgBoxAnswer(vbOK);
    d.cmdOK->click();
    // The message has to name the offending character, so that the user can find it among all the
    // boxes.
    EXPECT_TRUE(testhook::lastShown().text.contains("Ω"));
    EXPECT_FALSE(d.isHidden());
    // The refusal comes before any writing: a file half replaced would differ from the snapshot.
    EXPECT_EQ(rivit(), ennen);
}

// Covers two ways out: the cancel button, which hides the dialog and marks it cancelled, and
// reject() when that button is hidden, which has to leave the dialog open so that the user cannot
// get past it without OK.
TEST_F(RsSettingsDialog, CancelWritesNothingAndWithoutItEscapeStays)
{
    RsTiedosto::LuoOletusRsPerustiedot();
    const QStringList ennen = rivit();
    frmRsPerustiedot d;
    d.show();
    d.txtMaksutili->setText("1900");
    d.cmdPeruuta->click();
    EXPECT_TRUE(d.cancelled());
    EXPECT_TRUE(d.isHidden());
    EXPECT_EQ(rivit(), ennen);

    frmRsPerustiedot alussa;
    // Hiding the button is what switches the dialog to its no-cancel behaviour, so it comes before
    // reject().
    alussa.cmdPeruuta->hide();
    alussa.show();
    alussa.reject();  // Escape or the close box
    EXPECT_FALSE(alussa.isHidden());
}

TEST_F(RsSettingsDialog, TheVoucherBoxShowsItsHintWhileFocused)
{
    frmRsPerustiedot d;
    // isHidden() reports the label's own flag. isVisible() would be false throughout, since the
    // dialog is not shown.
    EXPECT_TRUE(d.lblHelp->isHidden());
    // The focus events are made by hand because an unshown window gets no real focus. sendEvent()
    // runs the handler before it returns, so the label can be checked at once.
    QFocusEvent sisaan(QEvent::FocusIn);
    QApplication::sendEvent(d.txtSuorTosno, &sisaan);
    EXPECT_FALSE(d.lblHelp->isHidden());
    // The runs of spaces belong to the expected text, so changing the label's spacing needs the
    // same change here.
    EXPECT_EQ(d.lblHelp->text(), "1 - kullekin     suoritukselle  eri numero " + QString(22, u' ') +
                                     "2 - numero   vaihtuu      päiväyksen   tai tilin   vaihtuessa");
    QFocusEvent ulos(QEvent::FocusOut);
    QApplication::sendEvent(d.txtSuorTosno, &ulos);
    EXPECT_TRUE(d.lblHelp->isHidden());
}

TEST_F(RsSettingsDialog, TheFileButtonsChooseAndEditLayouts)
{
    RsTiedosto::LuoOletusRsPerustiedot();
    frmRsPerustiedot d;
    testhook::queueFileName(company + "Lomakkeet/Perint3.LOM");
    // Button 3 fills list position 2: the buttons and the text boxes are not numbered alike.
    d.cmdValitse[3]->click();
    EXPECT_EQ(d.txtPerintateksti.at(2)->text(), company + "Lomakkeet/Perint3.LOM");  // its case kept
    const testhook::Shown valinta = testhook::lastShown();
    EXPECT_EQ(valinta.title, "Valitse 3. muistutuksen perintäteksti");
    EXPECT_EQ(valinta.filter, "Lomakesovitukset (*.lom)|*.lom||");
    EXPECT_EQ(valinta.initDir, company);
    // A cancelled chooser has to leave the box as it was, which the unchanged statement path below
    // confirms.
    testhook::queueCommonDialogCancel();
    d.cmdValitse[10]->click();
    EXPECT_EQ(testhook::lastShown().title, "Valitse tiliotteen teksti");
    EXPECT_EQ(d.txtTilioteteksti->text(), company + "tiliotxt.lom");
    // The default file has 21 lines and OK would have made it 49, so the count shows that choosing
    // a file did not save anything.
    EXPECT_EQ(rivit().size(), 21);  // saved only with OK

    // The recorder has to exist before the click, since it collects what the click asks the shell
    // to open or start.
    platform::shell::ShellRecorder nauhuri;
    testhook::queueMsgBoxAnswer(vbYes);  // create the missing file
    d.cmdMuokkaa[0]->click();
    EXPECT_EQ(testhook::lastShown().text, "Tiedostoa " + company + "maksumui.lom ei löydy.\nLuodaanko sellainen?");
    EXPECT_EQ(testhook::lastShown().title, "Sovituksen muokkaaminen");
    EXPECT_TRUE(QFile::exists(company + "maksumui.lom"));
    // A file may be opened directly or passed as an argument to a started program, so both records
    // are joined before the search.
    QStringList avattu = nauhuri.opened;
    for (const auto &s : nauhuri.started)
        avattu += s.arguments;
    // The new file is empty: no outside program can tell its kind, so the own notepad shows it
    // when the frame has one.
    const QWidget *muistio = VareZevVemu::viimeksiAvattuMuistio();
    EXPECT_TRUE(avattu.contains(company + "maksumui.lom") || muistio) << avattu.join(", ").toStdString();
    // The notepad is a separate window that would stay open after this test. The accessor hands it
    // out as const, hence the cast.
    if (muistio)
        const_cast<QWidget *>(muistio)->close();
}

}  // namespace

namespace {

// The number boxes of the settings are read whole before the file is written: a box that cannot be
// refuses OK with the entry's message, its page up and the focus in it.
TEST_F(RsSettingsDialog, ANumberBoxThatCannotBeReadWholeRefusesOk)
{
    RsTiedosto::LuoOletusRsPerustiedot();
    const QStringList ennen = rivit();
    const QString vainNumeroita = "Syötä vain numeroita ja , tai .";
    const QString liianSuuri = "Luku on liian suuri. Syötä enintään 15 numeroa ennen desimaalipilkkua.";
    // Signs beyond digits and a single separator get the first message: letters, a second point,
    // and also exponents such as "1e400". The 400 nines are plain digits and so reach the size
    // check instead.
    const struct {
        const char *laatikko;
        QString teksti, viesti;
    } tapaukset[] = {
        {"txtKorkoprosentti", "9x5,93", vainNumeroita},   {"txtPerintakulut", "1.2.3", vainNumeroita},
        {"txtPieninPerittava", "1e400", vainNumeroita},   {"txtRajaEuro", QString(400, u'9'), liianSuuri},
        {"txtRajaPros", "-1e309", vainNumeroita},         {"txtKoroksiJosMax", "1,00x", vainNumeroita},
        {"txtErapaivatoleranssi", "3 pv", vainNumeroita},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.laatikko);
        frmRsPerustiedot d;
        d.show();
        // Starting on the bank page makes the page check below meaningful: OK has to bring up the
        // page of the faulty box itself.
        d.SSTab1->setCurrentIndex(2);
        // Boxes are looked up by object name, so these have to stay equal to the names in the
        // table.
        auto *box = d.findChild<QLineEdit *>(t.laatikko);
        ASSERT_TRUE(box);
        box->setText(t.teksti);
        testhook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        EXPECT_EQ(testhook::lastShown().text, t.viesti);
        EXPECT_FALSE(d.isHidden());
        EXPECT_TRUE(d.SSTab1->currentWidget()->isAncestorOf(box));
        EXPECT_EQ(d.focusWidget(), box);
        EXPECT_EQ(rivit(), ennen);
    }
}

// The money limits read an amount with at most two decimals, on leaving the box by Tab and on OK;
// the interest rates and the tolerance days keep the plain whole reading.
TEST_F(RsSettingsDialog, TheMoneyLimitsTakeTwoDecimalsOnLeavingAndOnOk)
{
    RsTiedosto::LuoOletusRsPerustiedot();
    const QString kaksi = "Syötä rahamäärään enintään kaksi desimaalia.";
    const QString vainNumeroita = "Syötä vain numeroita ja , tai .";
    // An empty message marks a text that has to be accepted.
    const struct {
        QString teksti, viesti;
    } tekstit[] = {{"12,345", kaksi}, {"9x5,93", vainNumeroita}, {"12,34", ""}};
    // Four boxes, three texts and two ways of committing give 24 rounds, each with its own dialog.
    for (const char *nimi : {"txtPerintakulut", "txtPieninPerittava", "txtRajaEuro", "txtKoroksiJosMax"}) {
        for (const auto &t : tekstit) {
            for (const bool tabilla : {true, false}) {
                SCOPED_TRACE(std::string(nimi) + " " + t.teksti.toStdString() + (tabilla ? " Tab" : " OK"));
                // The accepted "12,34" is really saved by OK. Without a fresh default file, the
                // next box's round would find two such lines where it expects one.
                RsTiedosto::LuoOletusRsPerustiedot();
                const QStringList ennen = rivit();
                frmRsPerustiedot d;
                d.show();
                auto *box = d.findChild<QLineEdit *>(nimi);
                ASSERT_TRUE(box);
                for (int i = 0; i < d.SSTab1->count(); ++i)
                    if (d.SSTab1->widget(i)->isAncestorOf(box))
                        d.SSTab1->setCurrentIndex(i);
                box->setText(t.teksti);
                // Messages of earlier rounds stay recorded, and the accepted case checks that the
                // record is empty.
                testhook::clearShown();
                // An answer is queued just when a message is due; an unused one would be left for
                // a later box.
                if (!t.viesti.isEmpty())
                    testhook::queueMsgBoxAnswer(vbOK);
                if (tabilla) {
                    QFocusEvent pois(QEvent::FocusOut, Qt::TabFocusReason);
                    QApplication::sendEvent(box, &pois);
                    // Lets anything the handler postponed to the event loop run before the results
                    // are checked.
                    QApplication::processEvents();
                } else {
                    d.cmdOK->click();
                }
                if (t.viesti.isEmpty()) {
                    EXPECT_TRUE(testhook::shown().isEmpty()) << testhook::lastShown().text.toStdString();
                    // Exactly one line may carry the amount: the box under test and no other.
                    // Leaving by Tab does not save, so it is not checked against the file.
                    if (!tabilla)
                        EXPECT_EQ(rivit().filter(QStringLiteral(" = 12,34")).size(), 1);
                    continue;
                }
                EXPECT_EQ(testhook::lastShown().text, t.viesti);
                EXPECT_FALSE(d.isHidden());
                EXPECT_EQ(d.focusWidget(), box);
                EXPECT_EQ(rivit(), ennen);
            }
        }
    }
    // A rate keeps more decimals.
    frmRsPerustiedot d;
    // Three decimals would be refused in a money box, but a rate is accepted and written
    // unchanged.
    d.txtKorkoprosentti->setText("7,125");
    d.cmdOK->click();
    EXPECT_TRUE(rivit().contains(QStringLiteral("KORKOPROSENTTI = 7,125")));
}

}  // namespace
