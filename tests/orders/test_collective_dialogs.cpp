// The windows of collective invoicing: marks, search, the settings dialog's enabling rule and file,
// the surcharge window's question, its rows and their file.
#include "collective_fixture.h"

#include "orders/frmKerailylaskutuksenAsetukset.h"
#include "platform/forms/MsgBox.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

namespace {

using platform::forms::vbNo;
using platform::forms::vbYes;

using CollectiveDialogs = CollectiveFixture;

// The notes are stored as 14, 12, 13 but listed in number order, so marking the whole list gives
// 12, 13, 14. Rows marked one by one keep the order of marking instead.
TEST_F(CollectiveDialogs, MarkAllFollowsTheListAndRemoveAllLeavesNoMark)
{
    for (const char *n : {"14", "12", "13"})
        lahete({QString::fromLatin1(n), QStringLiteral("100")});
    frmValitseLahetteet ikkuna;
    ikkuna.naytaLahetteet(QStringLiteral("100"));
    EXPECT_TRUE(ikkuna.merkityt().isEmpty());
    ikkuna.cmdMustaaKaikki->click();
    EXPECT_EQ(ikkuna.merkityt(), QStringList({QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14")}));
    ikkuna.cmdValkaiseKaikki->click();
    EXPECT_TRUE(ikkuna.merkityt().isEmpty());
    // Rows 2, 0 and 1 hold the notes 14, 12 and 13. The same three notes as after cmdMustaaKaikki
    // come back in another order, which collective invoicing relies on for the order of its title
    // rows.
    merkitseRivit(*ikkuna.grdLaskut, {2, 0, 1});
    EXPECT_EQ(ikkuna.merkityt(), QStringList({QStringLiteral("14"), QStringLiteral("12"), QStringLiteral("13")}));
}

TEST_F(CollectiveDialogs, TheCustomerSearchMovesWithoutMarkingAndTakesTheTypedTextAsText)
{
    asiakas({{QStringLiteral("Numero"), QStringLiteral("5")}, {QStringLiteral("Nimi"), QStringLiteral("Osa_10 Oy")}});
    for (const auto &[n, asno] : QList<QPair<const char *, const char *>>{{"1", "100"}, {"2", "200"}, {"3", "5"}})
        lahete({QString::fromLatin1(n), QString::fromLatin1(asno)});
    {
        auto db = platform::dao::Database::open(database);
        // The two names differ in one character, at the place where an underscore would match
        // anything if the typed text became a LIKE pattern.
        db.Execute(QStringLiteral("UPDATE Laheteotsikot SET Laskutusnimi = 'Osa_10 Oy' WHERE Asiakasnumero = '5'"));
        db.Execute(QStringLiteral("UPDATE Laheteotsikot SET Laskutusnimi = 'Osa-10 Oy' WHERE Asiakasnumero = '200'"));
    }
    frmValitseLahAsiakas ikkuna;
    ASSERT_TRUE(ikkuna.naytaAsiakkaat());
    // Rows in customer-number order: 100, 200, 5.
    struct Tapaus {
        const char *teksti;
        int rivi;
    };
    // "10" occurs in more than one row and stops at the first. "Osa_" must pass over "Osa-10 Oy"
    // in row 1 and land on row 2, and "-10" must then go back up to row 1, so the search is not
    // limited to the rows below the current one. "0?" also starts from row 2 and ends on row 0.
    for (const Tapaus &t : {Tapaus{"10", 0}, Tapaus{"Osa_", 2}, Tapaus{"-10", 1}, Tapaus{"5", 2}, Tapaus{"0?", 0}}) {
        ikkuna.txtEtsi->setText(QString::fromLatin1(t.teksti));
        // As the default button, cmdEtsi is also pressed by Enter in the dialog, so a typed search
        // needs no mouse.
        EXPECT_TRUE(ikkuna.cmdEtsi->isDefault());
        ikkuna.cmdEtsi->click();
        EXPECT_EQ(ikkuna.grdLaskut->currentIndex().row(), t.rivi) << t.teksti;
    }
    EXPECT_TRUE(ikkuna.merkityt().isEmpty());
}

TEST_F(CollectiveDialogs, TheSettingsDialogEnablesTheConditionOnlyForPerNoteInvoicesAndKeepsItsFile)
{
    {
        frmKerailylaskutuksenAsetukset d;
        EXPECT_EQ(d.cboAkKentta->itemText(0), QString());
        EXPECT_EQ(d.cboAkKentta->itemText(1), QStringLiteral("Nimi"));
        EXPECT_EQ(d.txtOmaLasku->text(), QStringLiteral("y"));
        EXPECT_FALSE(d.cboAkKentta->isEnabled());
        EXPECT_FALSE(d.txtOmaLasku->isEnabled());
        d.chkOmalasku->click();
        EXPECT_TRUE(d.cboAkKentta->isEnabled());
        // The second click clears the box again, so the fields must follow the box in both
        // directions and not just open once.
        d.chkOmalasku->click();
        EXPECT_FALSE(d.txtOmaLasku->isEnabled());
        d.chkViitteet->setChecked(true);
        d.cmdOK->click();
    }
    frmKerailylaskutuksenAsetukset d;
    // The first dialog was closed with chkOmalasku cleared and chkViitteet set. A new dialog must
    // build the same state from the file, the disabled condition included.
    EXPECT_FALSE(d.cboAkKentta->isEnabled());
    EXPECT_TRUE(d.chkViitteet->isChecked());
    d.chkOmaLaskuKaikki->click();
    d.cboAkKentta->setCurrentText(QStringLiteral("Lisänimi"));
    d.cmdOK->click();
    // The settings are read back through lueAsetukset() and not from the dialog, which proves that
    // OK wrote them out.
    const Kerailylaskutus::Asetukset a = Kerailylaskutus::lueAsetukset();
    EXPECT_TRUE(a.omaLaskuKaikki && a.viitteet && !a.omaLasku);
    EXPECT_EQ(a.akKentta, QStringLiteral("Lisänimi"));
}

TEST_F(CollectiveDialogs, TheSurchargeWindowMakesItsFileAsksAboutEmptyGrossOnlyWhenUsedAndDeletesRows)
{
    const QString tmp = company + QStringLiteral("lasklisa.tmp");
    EXPECT_FALSE(QFileInfo::exists(tmp));
    {
        frmLaskutuslisa d;
        EXPECT_TRUE(QFileInfo::exists(tmp));
        EXPECT_EQ(d.grdTuoterivit->RowCount(), 0);
        auto db = platform::dao::Database::open(tmp);
        // Rahti gets no gross amount and Pakkaus gets 5, so it is Rahti that gives the window a
        // reason to ask in the later blocks.
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike) VALUES ('Rahti')"));
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike, [brutto mk]) VALUES ('Pakkaus', 5)"));
    }
    {
        SCOPED_TRACE("not used: no question");
        hook::Scope vastaukset;
        frmLaskutuslisa d;
        EXPECT_EQ(d.grdTuoterivit->RowCount(), 2);
        // gPeruttu is set to the opposite of the expected result, so the check proves that OK
        // itself cleared it.
        Kerailylaskutus::gPeruttu = true;
        d.cmdOK->click();
        EXPECT_FALSE(Kerailylaskutus::gPeruttu);
    }
    {
        SCOPED_TRACE("used: Yes goes back to the rows, No saves");
        hook::Scope vastaukset;
        frmLaskutuslisa d;
        d.chkKaytetaan->setChecked(true);
        Kerailylaskutus::gPeruttu = true;
        // Yes leaves the window open with gPeruttu still true, which is why the same dialog can be
        // accepted again with No.
        hook::queueMsgBoxAnswer(vbYes);
        d.cmdOK->click();
        EXPECT_TRUE(Kerailylaskutus::gPeruttu);
        hook::queueMsgBoxAnswer(vbNo);
        d.cmdOK->click();
        EXPECT_FALSE(Kerailylaskutus::gPeruttu);
        EXPECT_TRUE(Kerailylaskutus::lueAsetukset().laskutuslisa);
    }
    {
        SCOPED_TRACE("Delete on a row, Peruuta keeps the rows and the file of settings");
        hook::Scope vastaukset;
        frmLaskutuslisa d;
        EXPECT_TRUE(d.chkKaytetaan->isChecked());
        // This change is the one Peruuta must drop: after the window is gone, laskutuslisa is
        // still expected to be true from the block before.
        d.chkKaytetaan->setChecked(false);
        d.grdTuoterivit->setRow(0);
        hook::queueMsgBoxAnswer(vbYes);
        key(d.grdTuoterivit, Qt::Key_Delete);
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Poistetaanko rivi?"));
        EXPECT_EQ(d.grdTuoterivit->RowCount(), 1);
        d.cmdPeruuta->click();
        EXPECT_TRUE(Kerailylaskutus::gPeruttu);
    }
    EXPECT_TRUE(Kerailylaskutus::lueAsetukset().laskutuslisa);
    // The deletion was confirmed before Peruuta, so it stays in the file: Rahti is gone and
    // Pakkaus is the first row left.
    auto db = platform::dao::Database::open(tmp);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Nimike FROM Tuoterivit"), platform::dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields[0].Value().toString(), QStringLiteral("Pakkaus"));
}

}  // namespace
