// The period dialog and the row-order dialog.
#include "entry_window_fixture.h"

#include "company/frmJakso.h"
#include "invoice_entry/dialogs/frmJarjTrivi.h"
#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;

namespace {

// The dialog takes its purpose from a global and reports a cancel through another, so the tests
// set the globals first and read them after each button.
class PeriodDialog : public EntryWindowFixture {
protected:
    void TearDown() override
    {
        // The purpose is a global that outlives the dialog; left set, it would choose the title of
        // the dialog in the next test.
        LsGlobaalit::gJaksonTarkoitus.clear();
        EntryWindowFixture::TearDown();
    }
};

TEST_F(PeriodDialog, OpensOnThePreviousMonthAndOffersTheStartMonthsLastDay)
{
    // A day in January makes the previous month fall in the previous year: 15.1.2025 has to give
    // 1.12.2024 to 31.12.2024.
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 1, 15), QTime(9, 0)));
    LsGlobaalit::gJaksonTarkoitus = QStringLiteral("Laskujen ALV");
    frmJakso d;
    EXPECT_EQ(d.txtAlku->text(), QStringLiteral("1.12.2024"));
    EXPECT_EQ(d.txtLoppu->text(), QStringLiteral("31.12.2024"));
    EXPECT_EQ(d.cmdAlkaen->text(), QStringLiteral("1.12.2024"));
    EXPECT_EQ(d.cmdPaattyen->text(), QStringLiteral("31.12.2024"));
    EXPECT_EQ(d.lblEsimLoppu->text(), QStringLiteral("esim. 31.12.2024"));

    d.show();
    d.txtAlku->setFocus();
    d.txtAlku->setText(QStringLiteral("1.2.2024"));
    // setText does not emit editingFinished, so the signal is sent by hand to stand for the user
    // leaving the box.
    emit d.txtAlku->editingFinished();  // leaving the start box
    // February of a leap year, hence 29. Only the button's offer has changed so far: the end box,
    // and with it the title, keeps 31.12.2024 until the button is clicked.
    EXPECT_EQ(d.cmdPaattyen->text(), QStringLiteral("29.2.2024"));
    EXPECT_EQ(d.txtOtsikko->text(), QStringLiteral("Laskujen ALV-erittely 1.2.2024 - 31.12.2024"));
    d.cmdPaattyen->click();
    EXPECT_EQ(d.txtLoppu->text(), QStringLiteral("29.2.2024"));
    EXPECT_EQ(d.txtOtsikko->text(), QStringLiteral("Laskujen ALV-erittely 1.2.2024 - 29.2.2024"));

    // A click on an example label takes its date.
    QMouseEvent painallus(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
    // The event is sent straight to the label and handled before sendEvent returns. The start box
    // goes back from 1.2.2024 to the date the label has shown since the dialog opened.
    QApplication::sendEvent(d.lblEsimAlku, &painallus);
    EXPECT_EQ(d.txtAlku->text(), QStringLiteral("1.12.2024"));
}

TEST_F(PeriodDialog, TitlesByPurposeAndTheRepaint)
{
    // From 10.3.2025 the previous month is February 2025, so every title that has a period ends in
    // 28.2.2025.
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    const QList<std::pair<const char *, const char *>> tapaukset{
        {"Suoritusten ALV", "Suoritusten ALV-erittely 1.2.2025 - 28.2.2025"},
        {"Kuittien ALV", "Käteismyynnin ALV-erittely 1.2.2025 - 28.2.2025"},
        {"Laskujen käsiresk", "Laskutuslista 1.2.2025 - 28.2.2025"},
        {"Kuittien käsiresk", "Käteismyyntilista 1.2.2025 - 28.2.2025"},
        {"Myöhässä maksetut", "Myöhässä maksetut"},
        {"LaskutusPaivittain", ""},
    };
    for (const auto &[tarkoitus, otsikko] : tapaukset) {
        LsGlobaalit::gJaksonTarkoitus = QString::fromUtf8(tarkoitus);
        frmJakso d;
        d.show();
        // A title typed beforehand shows that the repaint really sets the title again. For the
        // last purpose, which has no title of its own, the typed text has to give way to an empty
        // one.
        d.txtOtsikko->setText(QStringLiteral("Oma otsikko"));
        QPaintEvent maalaus(d.rect());
        QApplication::sendEvent(&d, &maalaus);
        EXPECT_EQ(d.txtOtsikko->text(), QString::fromUtf8(otsikko)) << tarkoitus;
    }
}

TEST_F(PeriodDialog, OkNeedsTwoDatesAndTheDialogOnlyHides)
{
    frmJakso d;
    d.show();
    // Set to cancelled in advance, so that the test can see the refused OK leave the flag alone
    // and the accepted one clear it.
    QmvAloitus::gPeruutettu = true;
    // A date that has the right form but does not exist; the start box still holds its valid
    // opening date, so the end date alone causes the refusal.
    d.txtLoppu->setText(QStringLiteral("31.2.2024"));
    testhook::queueMsgBoxAnswer(vbOK);
    d.cmdOK->click();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(QmvAloitus::gPeruutettu);

    d.txtLoppu->setText(QStringLiteral("29.2.2024"));
    d.cmdOK->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
    d.show();
    EXPECT_EQ(d.txtLoppu->text(), QStringLiteral("29.2.2024"));  // the same dialog, its dates kept
    d.cmdPeruuta->click();
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    EXPECT_FALSE(d.isVisible());

    // Escape cancels too: the caller does not go on with the dates of an earlier OK.
    d.show();
    d.cmdOK->click();
    // The flag must be down before Escape is sent, or the check after it would pass on the value
    // left by the cancel above.
    ASSERT_FALSE(QmvAloitus::gPeruutettu);
    d.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&d, &esc);
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    EXPECT_FALSE(d.isVisible());
}

class RowOrderDialog : public EntryWindowFixture {};

TEST_F(RowOrderDialog, SortsByTheChosenFieldAndNumbersTheRowsInThatOrder)
{
    // Each pair is a name and an order number, and boundRows gives them back as name/number in
    // their current order.
    addRows({{"Banaani", "1"}, {"Äyriäinen", "2"}, {"Appelsiini", "3"}, {"Öljy", "4"}});
    frmLasku &w = open();
    frmJarjTrivi d;
    EXPECT_EQ(d.lstKentat->count(), 15);
    EXPECT_EQ(d.lstKentat->currentItem()->text(), QStringLiteral("Tuotenumero"));
    EXPECT_TRUE(d.optNouseva->isChecked());
    d.lstKentat->setCurrentRow(2);  // Nimike
    d.optLaskeva->setChecked(true);
    d.cmdOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Descending by the Finnish alphabet, in which Ä and Ö come after the other letters; ordering
    // them as A and O would put Äyriäinen last or next to last. The order numbers are then written
    // anew from 1, replacing 4, 2, 1 and 3.
    EXPECT_EQ(boundRows(), QStringList({"Öljy/1", "Äyriäinen/2", "Banaani/3", "Appelsiini/4"}));
    EXPECT_EQ(w.grdTuoterivit->RowCount(), 4);

    // Back by the order numbers, which sort as numbers.
    addRows({{"Kymmenes", "10"}});
    frmJarjTrivi numeroittain;
    // The last of the fifteen fields is the order number. Sorted as text, 10 would come right
    // after 1; sorted as a number it comes last and is then renumbered to 5.
    numeroittain.lstKentat->setCurrentRow(14);
    numeroittain.cmdOK->click();
    EXPECT_EQ(boundRows(), QStringList({"Öljy/1", "Äyriäinen/2", "Banaani/3", "Appelsiini/4", "Kymmenes/5"}));
}

TEST_F(RowOrderDialog, FieldOutsideTheTableIsRefusedAndTheRowsStay)
{
    addRows({{"B", "1"}, {"A", "2"}});
    frmLasku &w = open();
    frmJarjTrivi d;
    // The added item gets index 15, after the fifteen fields at 0 to 14. Its text is not the name
    // of a field, so OK has to end in a report, with the dialog not accepted and the rows in their
    // old order.
    d.lstKentat->addItem(QStringLiteral("Nimike] DESC, [Määrä"));
    d.lstKentat->setCurrentRow(15);
    expectReport();
    d.cmdOK->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(boundRows(), QStringList({"B/1", "A/2"}));
    EXPECT_EQ(w.grdTuoterivit->RowCount(), 2);
}

}  // namespace
