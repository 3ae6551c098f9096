// The basic settings dialog: its load from "perus.oma" and "perus2.oma", OK's write, the two ways
// to cancel, the account and file buttons, the rule hint and the VAT tab.
#include "company/company_fixture.h"

#include "company/company_settings.h"
#include "company/frmPerustiedot.h"
#include "company/vat_rates.h"
#include "foundation/bank_accounts.h"
#include "foundation/file_dialogs.h"
#include "company/entry_vat_table.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/testhook.h"
#include "platform/text/textfiles.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QTabWidget>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

namespace testhook = platform::forms::testhook;

// Gives each test a company folder whose perus.oma holds eleven known settings, and keeps the
// file's bytes so that a test can tell whether the dialog wrote to it. The business ID is a valid
// one, so pressing OK asks nothing unless a test changes it.
class BasicSettingsDialogTest : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        QList<LsPerustiedot::Perusrivi> rivit;
        // Some values are chosen to miss the dialog's own choices: "iban" falls back to the
        // valiten option, tray 9 to the list entry "1 - ylä", and VIITTEEMMEJÄÄ is left out so
        // that its empty value loads as yes. TILISIIRTO, KOPIOTLOKEROSTA and PENNINPYÖRISTYS
        // therefore come back changed when OK writes the file.
        const QList<QPair<QString, QString>> arvot = {
            {"NIMI", "Firma Oy"},         {"LY-TUNNUS", "1234567-1"}, {"IBAN4", "FI21 1234 5600 0007 85"},
            {"TILISIIRTO", "iban"},       {"LASKULOKEROSTA", "7"},    {"KOPIOTLOKEROSTA", "9"},
            {"VIITEMUOTO", "RF"},         {"PENNINPYÖRISTYS", "0"},   {"NIMILYHENNEKÄYTÖSSÄ", "kyllä"},
            {"RAHAYKSIKKÖ", "EURO"},      {"TOIMITUSJÄÄ", "ei"}};
        for (const auto &[avain, arvo] : arvot)
            rivit.append({avain, arvo});
        LsPerustiedot::kirjoitaPerustiedot(company + "perus.oma", rivit);
        // Read back only after the write, since the tests compare against the exact bytes on disk,
        // line ends included.
        alkuperainen = tiedosto();
    }

    // Gives an empty array when the file cannot be opened, so a perus.oma that has vanished also
    // differs from the stored copy and fails the comparison.
    QByteArray tiedosto() const
    {
        QFile f(company + "perus.oma");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Bytes of perus.oma as the fixture wrote it, before any dialog was opened.
    QByteArray alkuperainen;
};

TEST_F(BasicSettingsDialogTest, LoadFillsTheControlsByTheStoredValues)
{
    frmPerustiedot dlg;
    EXPECT_EQ(dlg.txtNimi->text(), "Firma Oy");
    EXPECT_EQ(dlg.txtIBAN4->text(), "FI21 1234 5600 0007 85");
    // The Qt object name must equal the member name, or a look-up by name would not find the box.
    EXPECT_EQ(dlg.findChild<QLineEdit *>("txtLYtunnus"), dlg.txtLYtunnus);
    EXPECT_TRUE(dlg.optTilisiirtoValiten->isChecked());  // unknown value in lower case
    EXPECT_EQ(dlg.lstLaskuLokerosta->currentItem()->text(), "7 - oletus");
    // The stored tray 9 is not what gets selected; the list falls back to this entry instead of
    // having no current item.
    EXPECT_EQ(dlg.lstKopiotLokerosta->currentItem()->text(), "1 - ylä");
    EXPECT_TRUE(dlg.optRFviite->isChecked());
    EXPECT_TRUE(dlg.chkNimilyhenne->isChecked());
    EXPECT_TRUE(dlg.optViitteemmeJaaKylla->isChecked());  // empty value
    EXPECT_TRUE(dlg.optToimitusJaaEi->isChecked());
}

// OK takes the texts trimmed, puts them back in the boxes, in the global company name and in the
// file. Settings that fell back to another choice on loading are written as that choice, not as
// they were stored.
TEST_F(BasicSettingsDialogTest, OkWritesTheEditedAndConvertedValues)
{
    frmPerustiedot dlg;
    dlg.txtNimi->setText("  Uusi Nimi Oy ");
    dlg.txtPuh1->setText(" 040 123 ");
    dlg.cmdOK->click();
    EXPECT_FALSE(dlg.cancelled());
    EXPECT_EQ(dlg.txtNimi->text(), "Uusi Nimi Oy");
    EXPECT_EQ(QmvAloitus::gYrityksenNimi, "Uusi Nimi Oy");
    const QStringList rivit = platform::text::readLines(company + "perus.oma");
    // The file had eleven lines before, so OK writes a full set of keys and not just those it
    // found.
    ASSERT_EQ(rivit.size(), 66);
    EXPECT_EQ(rivit.first(), "NIMI = Uusi Nimi Oy");
    // Traced from the fixture: "iban" becomes valiten, rounding 0 becomes e, copy tray 9 becomes
    // 1, and the absent VIITTEEMMEJÄÄ is written as kyllä. Tray 7 and RF come back as they were.
    for (const QString odotettu : {"PUH1 = 040 123", "TILISIIRTO = valiten", "PENNINPYÖRISTYS = e", "LASKULOKEROSTA = 7",
                                   "KOPIOTLOKEROSTA = 1", "VIITTEEMMEJÄÄ = kyllä", "TOIMITUSJÄÄ = ei", "VIITEMUOTO = RF",
                                   "RAHAYKSIKKÖ = EURO", "NIMILYHENNEKÄYTÖSSÄ = kyllä"})
        EXPECT_TRUE(rivit.contains(odotettu)) << odotettu.toStdString();
}

TEST_F(BasicSettingsDialogTest, UnknownBusinessIdAsksAndYesStaysWithoutWriting)
{
    frmPerustiedot dlg;
    // The check digit for 1234567 is 1: the weights 7, 9, 10, 5, 8, 4, 2 give the sum 153, which
    // leaves 10 when divided by 11, and 11 - 10 = 1. The ending 8 therefore fails.
    dlg.txtLYtunnus->setText("1234567-8");
    testhook::queueMsgBoxAnswer(platform::forms::vbYes);
    dlg.cmdOK->click();
    EXPECT_EQ(testhook::lastShown().title, "Y-tunnusta ei tunnistettu Y-tunnukseksi. Korjataanko?");
    EXPECT_EQ(tiedosto(), alkuperainen);
    // Yes left the dialog usable with the same text in the box, so the second OK asks again. No
    // accepts the ID as typed and the file is written.
    testhook::queueMsgBoxAnswer(platform::forms::vbNo);
    dlg.cmdOK->click();
    EXPECT_TRUE(platform::text::readLines(company + "perus.oma").contains("LY-TUNNUS = 1234567-8"));
}

TEST_F(BasicSettingsDialogTest, CancelAndCloseBoxWriteNothing)
{
    {
        frmPerustiedot dlg;
        dlg.txtNimi->setText("Muutettu");
        // Cleared first, so that a true value afterwards can only come from this way of closing.
        QmvAloitus::gPeruutettu = false;
        dlg.cmdPeruuta->click();
        EXPECT_TRUE(dlg.cancelled());
        EXPECT_TRUE(QmvAloitus::gPeruutettu);
        EXPECT_EQ(tiedosto(), alkuperainen);
    }
    {
        frmPerustiedot dlg;
        dlg.txtNimi->setText("Muutettu");
        QmvAloitus::gPeruutettu = false;
        // Queued before the dialog is shown, because showModal returns only when the dialog has
        // closed.
        testhook::queueModal([](QDialog &d) { d.close(); }, "frmPerustiedot");
        platform::forms::showModal(dlg);
        EXPECT_TRUE(dlg.cancelled());
        EXPECT_TRUE(QmvAloitus::gPeruutettu);  // the close box cancels
        EXPECT_EQ(tiedosto(), alkuperainen);
    }
}

// Options that belong to the dialog alone are stored in perus2.oma under their control names. The
// first dialog is destroyed before the second is built, so the values checked at the end have come
// through the files.
TEST_F(BasicSettingsDialogTest, DialogOwnOptionsGoToPerus2AndComeBack)
{
    {
        frmPerustiedot dlg;
        dlg.chkSailytaViitteenEtunollat->setChecked(true);
        dlg.optAiheNroSaaja->setChecked(true);
        dlg.optAlaHuomautaALV24->setChecked(true);
        dlg.txtMaakoodi->setText(" FI ");
        dlg.cmdOK->click();
    }
    // The stored form depends on the control: a check box gives "1", an option button "True" and a
    // text box its trimmed text.
    EXPECT_EQ(LsPerustiedot::Perustieto2("chkSailytaViitteenEtunollat"), "1");
    EXPECT_EQ(LsPerustiedot::Perustieto2("optAiheNroSaaja"), "True");
    EXPECT_EQ(LsPerustiedot::Perustieto2("txtMaakoodi"), "FI");
    EXPECT_EQ(LsPerustiedot::Perustieto2("txtNimi"), "Firma Oy");  // the shadow copy

    // "perus.oma" wins over the shadow copies of "perus2.oma".
    LsPerustiedot::kirjoitaPerustiedot(company + "perus.oma", {{"NIMI", "Toinen Oy"}});
    // perus.oma now holds only the name. The new name must win, while the options below can come
    // from perus2.oma alone.
    frmPerustiedot dlg;
    EXPECT_EQ(dlg.txtNimi->text(), "Toinen Oy");
    EXPECT_TRUE(dlg.chkSailytaViitteenEtunollat->isChecked());
    EXPECT_TRUE(dlg.optAiheNroSaaja->isChecked());
    EXPECT_TRUE(dlg.optAlaHuomautaALV24->isChecked());
    EXPECT_FALSE(dlg.optKysyMuutetaanko24255->isChecked());
    EXPECT_EQ(dlg.txtMaakoodi->text(), "FI");
}

TEST_F(BasicSettingsDialogTest, AccountButtonsFillOnlyEmptyBoxes)
{
    frmPerustiedot dlg;
    // ">>": national account to IBAN and BIC, only while both are empty.
    dlg.txtPankki1->setText("123456-785");
    dlg.cmdIBANiksi1->click();
    EXPECT_EQ(dlg.txtIBAN1->text(), "FI21 1234 5600 0007 85");
    EXPECT_EQ(dlg.txtBIC1->text(), "NDEAFIHH");
    dlg.txtPankki2->setText("123456-785");
    // One filled box of the pair is enough to stop the conversion: the IBAN box stays empty
    // although only the BIC had a value.
    dlg.txtBIC2->setText("X");
    dlg.cmdIBANiksi2->click();
    EXPECT_EQ(dlg.txtIBAN2->text(), "");
    // "<<": IBAN to national account, only while that is empty.
    EXPECT_EQ(dlg.txtPankki4->text(), "");
    // Account 4 has its IBAN from the fixture's perus.oma, so only the national number is missing.
    dlg.cmdBBANiksi4->click();
    EXPECT_EQ(dlg.txtPankki4->text(), SEPA::fe_suomitili("FI21 1234 5600 0007 85"));
    // The expected value above is computed, not written out, so this keeps two empty strings from
    // passing as a match.
    EXPECT_FALSE(dlg.txtPankki4->text().isEmpty());
    dlg.txtPankki3->setText("oma");
    // Setting the text is enough to fill the short name and BIC checked below; the button only
    // concerns the national account.
    dlg.txtIBAN3->setText("FI21 1234 5600 0007 85");
    dlg.cmdBBANiksi3->click();
    EXPECT_EQ(dlg.txtPankki3->text(), "oma");
    // A typed IBAN fills the empty short name and BIC, never a filled one.
    EXPECT_EQ(dlg.txtNimilyh3->text(), SEPA::fe_BIC("FI21 1234 5600 0007 85", 2));
    EXPECT_FALSE(dlg.txtNimilyh3->text().isEmpty());
    EXPECT_EQ(dlg.txtBIC3->text(), "NDEAFIHH");
    dlg.txtBIC2->setText("OMABIC");
    dlg.txtIBAN2->setText("FI21 1234 5600 0007 85");
    EXPECT_EQ(dlg.txtBIC2->text(), "OMABIC");
}

TEST_F(BasicSettingsDialogTest, FileButtonsChooseAndEditTheFiles)
{
    frmPerustiedot dlg;
    // Answers are queued before the click, since the click opens the file dialog and handles its
    // result before returning.
    testhook::queueFileName(company + "oma.lom");
    dlg.cmdValitseKuittisovitus->click();
    EXPECT_EQ(dlg.txtKuittisovitus->text(), company + "oma.lom");
    EXPECT_EQ(testhook::lastShown().title, "Valitse kuitin lomakesovitus");
    // Cancelling must leave the path chosen earlier in the box, not clear it.
    testhook::queueCommonDialogCancel();
    dlg.cmdValitseKuittisovitus->click();
    EXPECT_EQ(dlg.txtKuittisovitus->text(), company + "oma.lom");

    testhook::queueFileName(company + "muu.wtk");
    dlg.cmdValitseTuotekortisto->click();
    EXPECT_EQ(dlg.txtTuotekortisto->text(), company + "muu.wtk");
    EXPECT_EQ(testhook::lastShown().filter, "Velmor tuotekortisto (*.wtk,*.wze)|*.wtk;*.wze||");
    testhook::queueCommonDialogCancel();
    dlg.cmdValitseAsiakaskortisto->click();
    EXPECT_EQ(dlg.txtAsiakaskortisto->text(), "");

    QString muokattu;
    // Stands in for the layout editor and records the path it was asked to open. It captures a
    // local variable by reference, so it is removed again right after the click.
    VareZevYht2::setLayoutFileEditor([&](const QString &polku) { muokattu = polku; });
    dlg.txtLahetesovitus->setText(company + "lahete.lom");
    testhook::queueMsgBoxAnswer(platform::forms::vbYes);  // create the missing file
    dlg.cmdMuokkaaLahetesovitus->click();
    VareZevYht2::setLayoutFileEditor({});
    EXPECT_EQ(muokattu, company + "lahete.lom");
    EXPECT_TRUE(QFile::exists(company + "lahete.lom"));
}

// The dialog is never shown here, so focus events are sent to the box directly. The label is
// checked with isHidden because isVisible is false for a child of an unshown window whatever its
// own state.
TEST_F(BasicSettingsDialogTest, RuleBoxShowsTheHintWhileFocused)
{
    frmPerustiedot dlg;
    EXPECT_TRUE(dlg.lblHelp->isHidden());
    QFocusEvent sisaan(QEvent::FocusIn);
    QApplication::sendEvent(dlg.txtViitenumeronMuodostus, &sisaan);
    EXPECT_FALSE(dlg.lblHelp->isHidden());
    EXPECT_TRUE(dlg.lblHelp->text().startsWith("A - Lsno (etunollin, jos alle 7 nroa, esim 003210)\r\nB - Asno"));
    QFocusEvent ulos(QEvent::FocusOut);
    QApplication::sendEvent(dlg.txtViitenumeronMuodostus, &ulos);
    EXPECT_TRUE(dlg.lblHelp->isHidden());
}

// Starts from the settings of a newly made company, with a valid business ID so that OK does not
// stop to ask about it. The tests compare the grid with what is stored in the AlvTilit table.
class VatTabTest : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        LsPerustiedot::kirjoitaPerustiedot(company + "perus.oma",
                                           LsPerustiedot::uudenYrityksenPerustiedot(company, {{"LY-TUNNUS", "1234567-1"}}));
    }
    // Reads the table through a connection of its own, so it shows what is stored and not what the
    // grid displays. Each row becomes "rate/account", such as "25,5/3000"; a row with neither
    // gives "/".
    QStringList rivit()
    {
        auto db = alvkannat::avaaAlvTietokanta(company);
        auto rs = db.OpenRecordset("SELECT Prosentti, Oletustili FROM AlvTilit", platform::dao::dbOpenSnapshot);
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << alvkannat::kantaTekstina(rs.Fields["Prosentti"].Value()) + '/' + rs.Fields["Oletustili"].Value().toString();
        return r;
    }
    // A company made before the rate changes: its table holds the rates of that time.
    void vanhatKannat()
    {
        // The rate 25,5 is missing from these rows, which gives the add and rate change buttons
        // something to add.
        auto db = alvkannat::avaaAlvTietokanta(company);
        db.Execute("DELETE FROM AlvTilit");
        for (const auto &[kanta, tili] : QList<QPair<int, QString>>{{24, "3000"}, {14, "3001"}, {10, "3004"}, {0, "3005"}})
            db.Execute("INSERT INTO AlvTilit (Prosentti, Oletustili) VALUES (?, ?)", {kanta, tili});
    }
};

// The dialog is opened twice, and the table must still have four rows afterwards: the rates are
// not added again on the second opening.
TEST_F(VatTabTest, NewCompanyGetsItsRatesInTheGridOnce)
{
    {
        frmPerustiedot dlg;
        ASSERT_EQ(dlg.grdAlvTilit->model()->rowCount(), 4);
        EXPECT_EQ(dlg.grdAlvTilit->Text(0, 1), "3000");
    }
    frmPerustiedot dlg;
    EXPECT_EQ(rivit(), QStringList({"25,5/3000", "13,5/3001", "10/3004", "0/3005"}));
    // A cell edit is stored at once.
    auto *malli = dlg.grdAlvTilit->model();
    EXPECT_TRUE(malli->setData(malli->index(1, 0), "14"));
    EXPECT_EQ(rivit().at(1), "14/3001");
}

// Each round makes a duplicate, tries to close, is refused, repairs the rate and closes the same
// way. Row edits are stored at once, so even cancelling would leave the duplicate in the table;
// that is why it is refused too.
TEST_F(VatTabTest, DuplicateRateKeepsTheDialogOpenWhicheverWayItIsClosed)
{
    vanhatKannat();
    frmPerustiedot dlg;
    auto *malli = dlg.grdAlvTilit->model();
    const QByteArray ennen = platform::text::readText(company + "perus.oma").toUtf8();
    QmvAloitus::gPeruutettu = false;
    // OK, the cancel button and the close box.
    const std::function<void()> tavat[] = {[&] { dlg.cmdOK->click(); }, [&] { dlg.cmdPeruuta->click(); },
                                            [&] { dlg.close(); }};
    for (const auto &sulje : tavat) {
        // Row 1 goes from 14 to 24, the rate of row 0. The repair at the end of the round restores
        // 14, so each round starts from the same table.
        ASSERT_TRUE(malli->setData(malli->index(1, 0), "24"));
        ASSERT_EQ(rivit(), QStringList({"24/3000", "24/3001", "10/3004", "0/3005"}));
        // Runs while the dialog is open. The second close has to succeed, or showModal below would
        // not return.
        testhook::queueModal([&](QDialog &) {
            testhook::queueMsgBoxAnswer(platform::forms::vbOK);
            sulje();
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(testhook::lastShown().text, "Ainakin verokanta 24 esiintyy kahdesti.\nKorjaa alv-tili-tiedot.");
            // The refusal also brings the VAT tab, index 3, to the front.
            EXPECT_EQ(dlg.SSTab1->currentIndex(), 3);
            ASSERT_TRUE(malli->setData(malli->index(1, 0), "14"));
            sulje();
        }, "frmPerustiedot");
        platform::forms::showModal(dlg);
    }
    // The flag was cleared only before the loop, so it shows the two cancelling rounds that
    // followed OK.
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    // Only the first round's OK wrote the files.
    EXPECT_NE(platform::text::readText(company + "perus.oma").toUtf8(), ennen);
    EXPECT_TRUE(QFile::exists(company + "perus2.oma"));
}

TEST_F(VatTabTest, AddAndDeleteRows)
{
    vanhatKannat();
    frmPerustiedot dlg;
    // Missing rate 25,5 is added without an account. Once it is in the table, the next press has
    // no rate to offer and adds an empty row, making six.
    dlg.cmdLisaaRivi->click();  // 25,5 first
    dlg.cmdLisaaRivi->click();  // then an empty row
    EXPECT_EQ(rivit().mid(4), QStringList({"25,5/", "/"}));
    EXPECT_EQ(dlg.grdAlvTilit->model()->rowCount(), 6);

    dlg.grdAlvTilit->setRow(1);
    testhook::queueMsgBoxAnswer(platform::forms::vbNo);
    dlg.cmdPoistaRivi->click();
    EXPECT_EQ(testhook::lastShown().text, "Poistetaanko aktiivinen rivi\r\nprosentti:14\r\nOletustili:3001");
    EXPECT_EQ(testhook::lastShown().title, "POISTETAAN RIVI");
    EXPECT_EQ(rivit().size(), 6);
    testhook::queueMsgBoxAnswer(platform::forms::vbYes);
    dlg.cmdPoistaRivi->click();
    EXPECT_EQ(rivit(), QStringList({"24/3000", "10/3004", "0/3005", "25,5/", "/"}));
    // With row 1 gone, the row of rate 10 moves up into its place, so the index stays the same.
    EXPECT_EQ(dlg.grdAlvTilit->Row(), 1);  // the next row

    // Five rows remain, so index 4 is the last. After its deletion no row follows, and the current
    // row steps back to 3.
    dlg.grdAlvTilit->setRow(4);  // the last row: the previous one becomes current
    testhook::queueMsgBoxAnswer(platform::forms::vbYes);
    dlg.cmdPoistaRivi->click();
    EXPECT_EQ(dlg.grdAlvTilit->Row(), 3);
    EXPECT_EQ(rivit().size(), 4);
}

TEST_F(VatTabTest, DeleteOnAnEmptyTableOnlyWarns)
{
    {
        // The inner block closes this connection before the dialog opens the table.
        auto db = alvkannat::avaaAlvTietokanta(company);
        db.Execute("DELETE FROM AlvTilit");
        db.Execute("INSERT INTO AlvTilit (Prosentti, Oletustili) VALUES (24, '3000')");
    }
    frmPerustiedot dlg;
    // The first deletion removes the only row after a Yes. The second finds nothing and shows a
    // plain notice, and adding is refused in the same way.
    testhook::queueMsgBoxAnswer(platform::forms::vbYes);
    dlg.cmdPoistaRivi->click();
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    dlg.cmdPoistaRivi->click();
    EXPECT_EQ(testhook::lastShown().text, "Ei tietoja poistettavaksi.");
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    dlg.cmdLisaaRivi->click();
    EXPECT_EQ(testhook::lastShown().text, "Tietuejoukko on tyhjä. Ei voida lisätä riviä.");
    EXPECT_TRUE(rivit().isEmpty());
}

TEST_F(VatTabTest, RateChangeButtonOfTheEntryTabSetsTheCodeAndAddsTheRate)
{
    vanhatKannat();
    frmPerustiedot dlg;
    // Two boxes appear in this order: the question, then the notice of the added rate.
    testhook::queueMsgBoxAnswer(platform::forms::vbYes);
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);  // "lisätty ALV-kanta 25,5%"
    dlg.cmdAsetaAlv255->click();
    EXPECT_EQ(dlg.txtOletusALVkoodi->text(), "25,5");
    EXPECT_EQ(dlg.SSTab1->currentIndex(), 3);
    // The new rate takes over account 3000, and the old 24 % row gets a 1 appended, 30001, so the
    // two rates do not share an account. The other rows are untouched.
    EXPECT_EQ(rivit(), QStringList({"24/30001", "14/3001", "10/3004", "0/3005", "25,5/3000"}));
    EXPECT_EQ(dlg.grdAlvTilit->model()->rowCount(), 5);
}

TEST_F(VatTabTest, CallerCanOpenTheVatTab)
{
    frmPerustiedot dlg;
    // The caller's tab number counts from one: "4" opens index 3. The label is emptied once it has
    // been used.
    dlg.lblValilehti->setText("4");
    testhook::queueModal([](QDialog &d) {
        auto &p = static_cast<frmPerustiedot &>(d);
        EXPECT_EQ(p.SSTab1->currentIndex(), 3);
        EXPECT_EQ(p.lblValilehti->text(), "");
        p.cmdOK->click();
    }, "frmPerustiedot");
    platform::forms::showModal(dlg);
}

// The entry window's own rate table is bound before the dialog opens and must show the added row
// afterwards without being bound again by the test.
TEST_F(VatTabTest, DuringInvoiceEntryTheEntryWindowSeesTheEditedRates)
{
    QmvAloitus::gTyoVaihe = "ls";
    alvkannat::alustaAlvTilit(company);
    LsLaskunSyotto::sidoAlvTaulu();
    ASSERT_EQ(LsLaskunSyotto::datALV().Recordset.RecordCount(), 4);
    {
        frmPerustiedot dlg;
        dlg.cmdLisaaRivi->click();
        dlg.cmdOK->click();
    }
    EXPECT_EQ(LsLaskunSyotto::datALV().Recordset.RecordCount(), 5);
    // The test bound this table itself, so it also closes it before the company folder is torn
    // down.
    LsLaskunSyotto::suljeAlvTaulu();
}

}  // namespace
