// The printed-row column dialog and the "sarat.oma" it writes through the column module.
#include "print_settings_fixture.h"

#include "company/product_row_columns.h"
#include "invoice_print/frmMaaritaTuoterivit.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

using platform::forms::vbOK;

// Tests drive the dialog without showing it: they set texts, click buttons and call the focus
// handlers directly, then read the file or the widgets.
class RowColumnsDialogTest : public PrintSettingsFixture {
protected:
    QString sarat() const { return company + QStringLiteral("sarat.oma"); }
};

TEST_F(RowColumnsDialogTest, MissingFileIsCreatedWithDefaultsInFinnishNotation)
{
    // Under an English locale a width formatted with the default locale would come out as 1.2, so
    // the commas checked below prove that the locale is not used. The default is process-wide and
    // is put back as soon as the dialog is built.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    frmMaaritaTuoterivit d;
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(QFile::exists(sarat()));
    const QStringList r = rivit(sarat());
    ASSERT_EQ(r.size(), 39);
    EXPECT_EQ(r[0], "OTSIKKO0 = numero");
    EXPECT_EQ(r[1], "LEVEYS0 = 1,2");
    EXPECT_EQ(r[4], "LEVEYS1 = 0");  // the product group is not printed
    EXPECT_EQ(r[38], "JÄRJESTYS12 = 13");
    for (int n = 0; n < 13; ++n)
        EXPECT_EQ(d.txtJarjestys[n]->text(), QString::number(n + 1));
    EXPECT_EQ(d.txtOtsikko[6]->text(), "yht.euro");
    EXPECT_EQ(d.txtLeveys[2]->text(), "3,2");
    EXPECT_EQ(d.lblKentta[6]->text(), "yhteensä euro");
    EXPECT_EQ(d.lblKentta[12]->text(), "verollinen euro");
    // isHidden is asked rather than isVisible, because a child of a dialog that was never shown is
    // not visible in any case.
    EXPECT_TRUE(d.cmdPaivitaJarjestys->isHidden());
    EXPECT_EQ(d.grdMaaritaTuoterivit->horizontalHeaderItem(2)->text(), "nimike");
}

TEST_F(RowColumnsDialogTest, MarkCurrencyLabelsTheMoneyFieldsMk)
{
    // The currency is set before the dialog is built, since the labels and the default captions
    // are made from it at that time.
    QmvAloitus::gRahayksikko = QStringLiteral("mk");
    frmMaaritaTuoterivit d;
    EXPECT_EQ(d.lblKentta[6]->text(), "yhteensä mk");
    EXPECT_EQ(d.txtOtsikko[8]->text(), "ale mk");
}

TEST_F(RowColumnsDialogTest, DuplicatePlaceIsToldAndNothingIsWritten)
{
    frmMaaritaTuoterivit d;
    // The bytes are taken after the dialog is built, because building it may create the file with
    // the default values.
    const QByteArray ennen = readBytes(sarat());
    // Box 5 holds place 6 by default, so typing 5 repeats the place of box 4. Any edit of a place
    // also brings out the update button.
    d.txtJarjestys[5]->setText("5");
    EXPECT_FALSE(d.cmdPaivitaJarjestys->isHidden());
    hook::queueMsgBoxAnswer(vbOK);
    d.cmdOK->click();
    EXPECT_EQ(hook::lastShown().text, "Korjaa Järjestys-kentät. Ainakin luku 5 on käytössä useammin kuin kerran.");
    EXPECT_EQ(readBytes(sarat()), ennen);
    EXPECT_NE(d.result(), QDialog::Accepted);

    // The update button makes the same check as OK, so a second answer is needed. The button goes
    // away only after an update that succeeds.
    hook::queueMsgBoxAnswer(vbOK);
    d.cmdPaivitaJarjestys->click();
    EXPECT_FALSE(d.cmdPaivitaJarjestys->isHidden());
    d.txtJarjestys[5]->setText("6");
    d.cmdPaivitaJarjestys->click();
    EXPECT_TRUE(d.cmdPaivitaJarjestys->isHidden());
}

TEST_F(RowColumnsDialogTest, LeavingAPlaceBoxRefusesBlankAndOutOfRange)
{
    const struct {
        QString teksti;
        QString viesti;
    } tapaukset[] = {{"", "Jos haluat sarakkeen piiloon, syötä leveydeksi 0"},
                     {"  ", "Jos haluat sarakkeen piiloon, syötä leveydeksi 0"},
                     {"14", "Järjestysluvun on oltava 1 .. 13"},
                     {"0", "Järjestysluvun on oltava 1 .. 13"},
                     {"x", "Järjestysluvun on oltava 1 .. 13"}};
    frmMaaritaTuoterivit d;
    for (const auto &t : tapaukset) {
        // Entering the box remembers its text, and a refused leave puts that text back. Box 3
        // therefore shows 4 again after each bad value, and the next round starts from a valid
        // state.
        d.txtJarjestys_GotFocus(3);
        d.txtJarjestys[3]->setText(t.teksti);
        hook::queueMsgBoxAnswer(vbOK);
        EXPECT_FALSE(d.txtJarjestys_LostFocus(3));
        EXPECT_EQ(hook::lastShown().text, t.viesti) << t.teksti.toStdString();
        EXPECT_EQ(d.txtJarjestys[3]->text(), "4");
    }
    d.txtJarjestys_GotFocus(3);
    d.txtJarjestys[3]->setText("13");
    EXPECT_TRUE(d.txtJarjestys_LostFocus(3));
}

TEST_F(RowColumnsDialogTest, OkCommitsTheFocusedPlaceBoxFirst)
{
    frmMaaritaTuoterivit d;
    const QByteArray ennen = readBytes(sarat());
    d.txtJarjestys_GotFocus(2);
    d.txtJarjestys[2]->setText("14");
    hook::queueMsgBoxAnswer(vbOK);
    // A click made from code does not move the focus, so the leave handler of box 2 has not run.
    // OK has to check the pending box itself, or 14 would be saved.
    d.cmdOK->click();
    EXPECT_EQ(hook::lastShown().text, "Järjestysluvun on oltava 1 .. 13");
    EXPECT_EQ(d.txtJarjestys[2]->text(), "3");
    EXPECT_EQ(readBytes(sarat()), ennen);
}

TEST_F(RowColumnsDialogTest, PlaceOutOfRangeInTheFileIsRefusedOnSaveWithoutBreakingTheDialog)
{
    QList<LsPerustiedot::Sarakemaaritys> sarakkeet = LsPerustiedot::oletusSaratiedot();
    // The column writer does not check places, so a file can hold a 14 that the dialog would never
    // accept from the keyboard.
    sarakkeet[0].jarjestys = "14";
    LsPerustiedot::kirjoitaSaratiedot(sarakkeet);
    const QByteArray ennen = readBytes(sarat());

    frmMaaritaTuoterivit d;  // no problem report: the grid skips the field
    // A 14 that occurs once is no duplicate, so this check does not stop it. The refusal has to
    // come from the range check made on saving.
    EXPECT_FALSE(d.JarjestysViallinen());
    hook::queueMsgBoxAnswer(vbOK);
    d.cmdOK->click();
    EXPECT_EQ(hook::lastShown().text, "Järjestysluvun on oltava 1 .. 13");
    EXPECT_EQ(readBytes(sarat()), ennen);
}

TEST_F(RowColumnsDialogTest, ExampleGridFollowsWidthsAndWritesDraggedWidths)
{
    frmMaaritaTuoterivit d;
    QTableWidget *g = d.grdMaaritaTuoterivit;
    // At this width the example is drawn at 100 pixels to a centimetre, so widths can be read off
    // directly: 3,2 cm is 320 pixels. The scale is worked out again by the update call after the
    // resize.
    g->setFixedWidth(1580);
    d.PaivitaEsimerkkiGridi();
    EXPECT_DOUBLE_EQ(d.asteikko(), 100.0);
    EXPECT_EQ(g->columnWidth(3), 100);  // "määrä", 1 cm
    EXPECT_EQ(g->columnWidth(2), 320);  // "nimike", 3,2 cm

    d.txtLeveys[3]->setText("0");
    EXPECT_TRUE(g->isColumnHidden(3));
    d.txtLeveys[3]->setText("1,5");
    EXPECT_FALSE(g->isColumnHidden(3));
    EXPECT_EQ(g->columnWidth(3), 150);

    // Resizing works in the other direction too: the grid writes the new width into the box.
    // Repeating the zero on a hidden column must do no harm, and a typed width brings the column
    // back.
    g->setColumnWidth(5, 0);  // dragged to nothing
    EXPECT_EQ(d.txtLeveys[5]->text(), "0");
    g->setColumnWidth(5, 0);
    d.txtLeveys[5]->setText("1");
    // 234 pixels at 100 to the centimetre are 2.34 cm, which the box shows with one decimal as
    // 2,3.
    g->setColumnWidth(5, 234);
    EXPECT_EQ(d.txtLeveys[5]->text(), "2,3");

    d.txtOtsikko[4]->setText("kpl");
    EXPECT_EQ(g->horizontalHeaderItem(4)->text(), "kpl");

    // With places swapped the example follows after "Päivitä järjestys".
    d.txtJarjestys[0]->setText("2");
    d.txtJarjestys[1]->setText("1");
    d.txtOtsikko[0]->setText("nro");
    // While the two places are being swapped both boxes briefly hold 2, so the grid waits for the
    // button. Field 0 then has place 2, which is grid column 1 counted from zero.
    d.cmdPaivitaJarjestys->click();
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "nro");
}

TEST_F(RowColumnsDialogTest, LeavingAWidthBoxShowsThePlainNumber)
{
    frmMaaritaTuoterivit d;
    // A point is accepted as the decimal sign, spaces are dropped even inside the number, and
    // needless zeros go. An empty box becomes 0, which means a hidden column.
    const struct {
        const char *syote, *tulos;
    } tapaukset[] = {{"1.50", "1,5"}, {"2,0", "2"}, {" 1 ,25", "1,25"}, {"", "0"}};
    for (const auto &t : tapaukset) {
        d.txtLeveys[0]->setText(t.syote);
        d.txtLeveys_LostFocus(0);
        EXPECT_EQ(d.txtLeveys[0]->text(), t.tulos) << t.syote;
    }
}

TEST_F(RowColumnsDialogTest, OkWritesTheLinesInOrderAndRenewsTheCaptions)
{
    int ilmoituksia = 0;
    QObject vastaanottaja;
    // The receiver object ties the connection to this test: it is destroyed before the counter it
    // was declared after, so a later signal cannot reach a dead variable.
    QObject::connect(&LsPerustiedot::Saratiedot::ilmoittaja(), &LsPerustiedot::Saratiedot::muuttuneet,
                     &vastaanottaja, [&] { ++ilmoituksia; });
    frmMaaritaTuoterivit d;
    d.txtOtsikko[2]->setText("tuote");
    d.txtLeveys[2]->setText("3,5");
    d.txtJarjestys[0]->setText("2");
    d.txtJarjestys[1]->setText("1");
    d.cmdOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Saving 39 lines is announced once, not line by line, so listeners do not renew their
    // captions from a half-written set.
    EXPECT_EQ(ilmoituksia, 1);
    const QStringList r = rivit(sarat());
    ASSERT_EQ(r.size(), 39);
    // Lines follow the field number even though places 1 and 2 were swapped. The order of printing
    // lives in the place values alone.
    for (int n = 0; n < 13; ++n) {
        EXPECT_TRUE(r[3 * n].startsWith(QStringLiteral("OTSIKKO%1 = ").arg(n)));
        EXPECT_TRUE(r[3 * n + 1].startsWith(QStringLiteral("LEVEYS%1 = ").arg(n)));
        EXPECT_TRUE(r[3 * n + 2].startsWith(QStringLiteral("JÄRJESTYS%1 = ").arg(n)));
    }
    EXPECT_EQ(LsPerustiedot::Saratieto("OTSIKKO2").toString(), "tuote");
    EXPECT_EQ(LsPerustiedot::Saratieto("LEVEYS2").toString(), "3,5");
    // The lookup goes from place to field. Box 1 now holds place 1, so field 1 is printed first.
    EXPECT_EQ(LsPerustiedot::SaraJarjestyksessa(1), 1);
}

TEST_F(RowColumnsDialogTest, DefaultsButtonPutsTheDefaultTableBack)
{
    frmMaaritaTuoterivit d;
    d.txtOtsikko[0]->setText("x");
    d.txtLeveys[0]->setText("9");
    // Place 13 already belongs to field 12, a state that OK would refuse. The defaults button must
    // get out of it without a question.
    d.txtJarjestys[0]->setText("13");
    d.cmdOletusarvot->click();
    EXPECT_EQ(d.txtOtsikko[0]->text(), "numero");
    EXPECT_EQ(d.txtLeveys[0]->text(), "1,2");
    EXPECT_EQ(d.txtJarjestys[0]->text(), "1");
}

TEST_F(RowColumnsDialogTest, CancelLeavesTheFile)
{
    frmMaaritaTuoterivit d;
    const QByteArray ennen = readBytes(sarat());
    d.txtOtsikko[0]->setText("x");
    // The caption was edited first, so equal bytes show that edits stay in the dialog until OK.
    d.cmdPeruuta->click();
    EXPECT_EQ(readBytes(sarat()), ennen);
}
