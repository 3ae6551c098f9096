// The card printer: variables replaced over the layout's columns or between its words, values read
// by field name ignoring case and formatted, and the window's print buttons, lock, insertions,
// per-card jobs and named printers on the recording printers.
#include "reports/reports_fixture.h"

#include "foundation/frmPulma.h"
#include "foundation/settings_files.h"
#include "platform/forms/CommandLabel.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "reports/card_printer.h"
#include "reports/frmOmalomake.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextCursor>

using namespace platform::forms;

namespace {

// Stands in for the lookup that korvaaMuuttujat calls with the text between "@" and the end of the
// name. The comparison is exact, so "Nimi," with its comma is another name and gets the empty
// text, as "Tuntematon" does.
QString arvoNimesta(const QString &nimi)
{
    if (nimi == QLatin1String("Nimi"))
        return QStringLiteral("Virtanen");
    if (nimi == QLatin1String("Pitka"))
        return QStringLiteral("Aaltonen-Virtanen");
    return {};
}

// Runs korvaaMuuttujat over a table of lines, first with fixed columns, then proportionally, and
// checks the character counter last.
TEST(CardVariables, ReplacedOverTheColumnsOrBetweenTheWords)
{
    // The first case in numbers: "Puh" starts at column 15 counted from 0, so columns 0 to 13 hold
    // "Virtanen" and six blanks, column 14 the "*", and "Puh" keeps its place. With "@Pitka    X"
    // the X stands at column 10, which leaves nine columns for the value and cuts it to
    // "Aaltonen-".
    const struct {
        const char *rivi;
        // True keeps the following text in its column; false inserts the value as it is and lets
        // the rest of the line move.
        bool tasavalinen;
        const char *odotettu;
    } tapaukset[] = {
        // The name fills the columns from "@" up to two before the next text, then "*".
        {"@Nimi          Puh", true, "Virtanen      *Puh"},
        {"Asiakas: @Nimi       X", true, "Asiakas: Virtanen   *X"},
        // A value longer than its room is cut.
        {"@Pitka    X", true, "Aaltonen-*X"},
        // The last variable of a line prints whole.
        {"@Nimi", true, "Virtanen"},
        {"@Pitka @Nimi", true, "Aalton*Virtanen"},
        // Proportional: the rest of the line moves by the difference of the lengths.
        {"@Nimi          Puh", false, "Virtanen          Puh"},
        {"Hei @Nimi, terve", false, "Hei  terve"},  // the name runs to the blank
        {"Hei @Nimi terve", false, "Hei Virtanen terve"},
        {"@Tuntematon loppu", false, " loppu"},
        {"ei muuttujia", true, "ei muuttujia"},
    };
    // The trace names the line under test, as a failure inside the loop would otherwise not tell
    // which case it was.
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.rivi);
        EXPECT_EQ(Omalomake::korvaaMuuttujat(QString::fromUtf8(t.rivi), t.tasavalinen, arvoNimesta),
                  QString::fromUtf8(t.odotettu));
    }
    // Matches do not overlap: "aaaa" holds "aa" at 0 and 2, and the one at 1 is not counted.
    EXPECT_EQ(Omalomake::fe_montakomerkkia(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(Omalomake::fe_montakomerkkia(QStringLiteral("a\r\nb\r\nc"), QStringLiteral("\r")), 2);
}

// Each test opens the window with avaa, presses its buttons and reads what the recording printers
// took down through jobs and sivut.
class CardPrinter : public ReportsFixture {
protected:
    // The window goes first, as it holds a clone of a recordset opened from the database the
    // fixture looks after.
    void TearDown() override
    {
        ikkuna.reset();
        ReportsFixture::TearDown();
    }

    // Customers "Asiakas 1" … "Asiakas n" in a table of their own; Ostanut mk = 12,5 × i, Paikka
    // Null for even rows.
    platform::dao::Recordset asiakkaat(int n)
    {
        // The row count is part of the table name, so a test may open windows on 10 and 11 rows
        // side by side, and a second window on the same count reuses the table instead of creating
        // it twice.
        const QString taulu = QStringLiteral("Asiakkaat%1").arg(n);
        if (db.isOpen() && db.TableDefs.Exists(taulu))
            return db.OpenRecordset(QStringLiteral("SELECT * FROM ") + taulu);
        QList<QVariantList> rivit;
        for (int i = 1; i <= n; ++i)
            rivit << QVariantList{QStringLiteral("Asiakas %1").arg(i), 12.5 * i,
                                  i % 2 ? QVariant(QStringLiteral("Tampere")) : QVariant()};
        return table(QStringLiteral("CREATE TABLE %1 (Nimi TEXT(50), [Ostanut mk] DOUBLE, Paikka TEXT(30))").arg(taulu),
                     QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(taulu), rivit);
    }

    // The window opened as the register's menu opens it, on a copy of the rows standing on row `rivi`.
    frmOmalomake &avaa(int n, int rivi = 0, const QString &sana = QStringLiteral("ak1"))
    {
        // `rivi` counts from 0 and must stay below n: avaa(3, 1) stands on "Asiakas 2".
        platform::dao::Recordset rs = asiakkaat(n);
        for (int i = 0; i < rivi; ++i)
            rs.MoveNext();
        // The new window replaces the former one, which is destroyed here. A reference returned by
        // an earlier avaa must not be used after this.
        ikkuna = std::make_unique<frmOmalomake>();
        // The unique_ptr owns the window. If closing deleted it as well, it would be freed twice,
        // and tests could not look at it after cmdPoistu.
        ikkuna->setAttribute(Qt::WA_DeleteOnClose, false);
        // The clone has a position of its own, so the bookmark has to be carried over for the
        // window to stand on the chosen row.
        ikkuna->dat.Recordset = rs.Clone();
        ikkuna->dat.Recordset.setBookmark(rs.Bookmark());
        ikkuna->lblTiedosto->setText(sana);
        // Set after the recordset and the layout word, which the window needs once it reacts. When
        // avaa has returned, lblAction is empty again and the field list is filled.
        ikkuna->lblAction->setText(QStringLiteral("a"));
        ikkuna->lblExecute->setText(QDateTime::currentDateTime().toString());
        return *ikkuna;
    }

    // The texts of every page of every job, a list per page.
    QList<QStringList> sivut() const
    {
        // Job boundaries are lost in this list, so tests that care how pages fall into jobs check
        // jobs->size() too.
        QList<QStringList> out;
        for (const auto &job : *jobs)
            for (const auto &page : job.pages)
                out << texts(page);
        return out;
    }

    std::unique_ptr<frmOmalomake> ikkuna;
};

// Follows fm_muuttuja through a formatted number, a text, an unknown name, a Null and finally a
// recordset with no current row.
TEST_F(CardPrinter, AValueIsFoundByNameInEitherCaseAndFormatted)
{
    platform::dao::Recordset rs = asiakkaat(2);
    // Handed to every call: the lookup sets it when it has reported an error and stays quiet while
    // it is set. An unknown name or a Null leaves it false.
    bool ilmoitettu = false;
    // The recordset is captured by reference, so the MoveNext calls below change the row that the
    // next lookups read.
    const auto arvo = [&](const char *m, bool kaksi) {
        return Omalomake::fm_muuttuja(rs, QString::fromUtf8(m), kaksi, ilmoitettu);
    };
    EXPECT_EQ(arvo("ostanut mk{0.00}", false), QStringLiteral("12,50"));
    EXPECT_EQ(arvo("OSTANUT MK{0.00}", false), QStringLiteral("12,50"));
    // Without a format in braces the flag decides: true gives two decimals, "12,50", false the
    // shortest form, "12,5". Texts are not affected by it.
    EXPECT_EQ(arvo("Ostanut mk", true), QStringLiteral("12,50"));
    EXPECT_EQ(arvo("Ostanut mk", false), QStringLiteral("12,5"));
    EXPECT_EQ(arvo("nimi", true), QStringLiteral("Asiakas 1"));
    EXPECT_EQ(arvo("Puhelin", true), QString()) << "a name no field has";
    // Row 2 is even, so its Paikka is Null.
    rs.MoveNext();
    EXPECT_EQ(arvo("Paikka", true), QString()) << "Null";
    EXPECT_FALSE(ilmoitettu);

    // Without a current row: "##virhe##", reported once however often it comes.
    rs.MoveNext();
    // One answer is queued for two failing lookups. That none is pending at the end shows the
    // first one used it.
    testhook::queueModal<frmPulma>([](frmPulma &d) { d.cmdOK->click(); });
    EXPECT_EQ(arvo("Nimi", true), QStringLiteral("##virhe##"));
    EXPECT_EQ(arvo("Paikka", true), QStringLiteral("##virhe##"));
    EXPECT_TRUE(ilmoitettu);
    EXPECT_EQ(testhook::pendingAnswers(), 0);
}

// Goes through the four print buttons with one window and one layout, clearing the recorded jobs
// between them.
TEST_F(CardPrinter, EveryRowACardOnASheetOfItsOwnThroughTheWindow)
{
    neverAsk();
    // Opened on the second of three rows. Printing all still starts from the first, while the
    // single-card button below depends on this position.
    frmOmalomake &w = avaa(3, 1);
    EXPECT_EQ(w.lstKentat->count(), 3);
    EXPECT_EQ(w.lstKentat->item(1)->text(), QStringLiteral("Ostanut mk"));
    EXPECT_EQ(w.cboTulostin->currentText(), QStringLiteral("Testitulostin"));
    EXPECT_TRUE(w.lblAction->text().isEmpty());
    // A "*" inside a name stands for a blank, so "@ostanut*mk" finds "Ostanut mk". "@paikka"
    // begins at column 13, which puts the "*" after the name at column 12.
    w.txtLomsov->setPlainText(QStringLiteral("@nimi        @paikka\nOstot: @ostanut*mk{0.00}"));
    w.txtVasMarg->setText(QStringLiteral("1,5"));
    w.cmdTulosta[0]->click();
    ASSERT_EQ(jobs->size(), 1u);
    const QList<QStringList> s = sivut();
    ASSERT_EQ(s.size(), 3) << "no empty page after the last card";
    EXPECT_EQ(s[0], QStringList({"Asiakas 1   *Tampere", "Ostot: 12,50"}));
    // The second row's Null Paikka prints nothing, but the "*" that closes the name's columns
    // remains.
    EXPECT_EQ(s[1], QStringList({"Asiakas 2   *", "Ostot: 25,00"}));
    const printer::DrawOp *eka = find(jobs->front().pages[0], QStringLiteral("Asiakas 1   *Tampere"));
    const printer::DrawOp *toka = find(jobs->front().pages[0], QStringLiteral("Ostot: 12,50"));
    // Stops the test before a missing text would be dereferenced. Both pointers lead into the
    // recorded jobs and end with the next clear.
    ASSERT_TRUE(eka && toka);
    EXPECT_NEAR(eka->scaledAt.x(), 1.5, 1e-6);
    EXPECT_EQ(eka->font.name, QStringLiteral("Courier New"));
    EXPECT_EQ(eka->font.size, 10);
    // Lines are 1.2 times the height of "dq" apart, measured on the current printer.
    EXPECT_NEAR(toka->scaledAt.y() - eka->scaledAt.y(), 1.2 * printer::current().textHeight(QStringLiteral("dq")), 1e-6);

    // "Tulosta &yhdelle": the row current when the window opened, wherever the copy stands now.
    jobs->clear();
    // Moves the window's recordset to "Asiakas 1" so that a button using the present position
    // would print the wrong card.
    w.dat.Recordset.MoveFirst();
    // The proportional layout keeps the eight blanks after the name, has no "*", and changes the
    // font from Courier New to Times New Roman.
    w.optSuhteutettu->setChecked(true);
    w.cmdTulosta[1]->click();
    ASSERT_EQ(sivut(), QList<QStringList>({{"Asiakas 2        ", "Ostot: 25,00"}}));
    EXPECT_EQ(find(jobs->front().pages[0], QStringLiteral("Ostot: 25,00"))->font.name, QStringLiteral("Times New Roman"));

    // "Tulosta lomake&sovitus": the bare layout once, in one job.
    jobs->clear();
    w.cmdTulosta[2]->click();
    ASSERT_EQ(jobs->size(), 1u);
    EXPECT_EQ(sivut(), QList<QStringList>({{"@nimi        @paikka", "Ostot: @ostanut*mk{0.00}"}}));

    // "T&estaa (2 sivua)": two cards on two pages.
    jobs->clear();
    w.cmdTulosta[3]->click();
    // Three rows are there, so two pages show that the test print stops early.
    EXPECT_EQ(sivut().size(), 2);
    EXPECT_EQ(testhook::shown().size(), 0);
}

// Tries both sides of the limit: 10 cards print at once, 11 ask first.
TEST_F(CardPrinter, MoreThanTenCardsAreAskedForFirst)
{
    neverAsk();
    for (const int n : {10, 11}) {
        SCOPED_TRACE(n);
        jobs->clear();
        testhook::clearShown();
        frmOmalomake &w = avaa(n);
        w.txtLomsov->setPlainText(QStringLiteral("@Nimi"));
        w.OptTayteen->setChecked(true);
        // Answers are queued before the click, because the box opens while the click is being
        // handled.
        if (n == 11)
            testhook::queueMsgBoxAnswer(vbNo);
        w.cmdTulosta[0]->click();
        if (n == 11) {
            EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Tulostetaan yhteensä 11 korttia"));
            EXPECT_EQ(testhook::lastShown().title, QStringLiteral("TULOSTETAAN KAIKKI"));
            EXPECT_TRUE(jobs->empty());
            testhook::queueMsgBoxAnswer(vbYes);
            w.cmdTulosta[0]->click();
        } else {
            EXPECT_TRUE(testhook::shown().isEmpty());
        }
        ASSERT_EQ(sivut().size(), 1) << "cards follow each other on one sheet";
        // The layout is a single line, so a card leaves one text and the page holds as many texts
        // as there are cards.
        EXPECT_EQ(sivut()[0].size(), n);
    }
}

// Answers the question for each card in turn, first on the ordinary printer and then on the PDF
// printer.
TEST_F(CardPrinter, EachCardItsOwnJobConfirmedCardByCard)
{
    neverAsk();
    frmOmalomake &w = avaa(3);
    w.txtLomsov->setPlainText(QStringLiteral("@Nimi"));
    w.optYksiPerArkkiTauko->setChecked(true);
    // Yes prints the first card, No skips the second, and Cancel at the third ends the run without
    // taking back the job already printed.
    testhook::queueMsgBoxAnswer(vbYes);
    testhook::queueMsgBoxAnswer(vbNo);
    testhook::queueMsgBoxAnswer(vbCancel);
    w.cmdTulosta[0]->click();
    EXPECT_EQ(testhook::pendingAnswers(), 0);
    ASSERT_EQ(jobs->size(), 1u);
    EXPECT_EQ(sivut(), QList<QStringList>({{"Asiakas 1"}}));
    const testhook::Shown kolmas = testhook::lastShown();
    EXPECT_EQ(kolmas.title, QStringLiteral("Tulostetaan 3/3: Asiakas 3"));
    // The question lists the row's fields without a format, hence 3 × 12,5 as "37,5".
    EXPECT_EQ(kolmas.text, QStringLiteral("Nimi: Asiakas 3\nOstanut mk: 37,5\nPaikka: Tampere\n"));

    jobs->clear();
    for (int i = 0; i < 3; ++i)
        testhook::queueMsgBoxAnswer(vbYes);
    w.cmdTulosta[0]->click();
    EXPECT_EQ(jobs->size(), 3u) << "a job a card";

    // On the PDF printer every card is a file of its own.
    QTemporaryDir kansio;
    // These settings outlive the test, so they are kept here and put back on the last line.
    const printer::PdfSettings vanhat = printer::pdfSettings();
    printer::setPdfSettings({kansio.path(), {}});
    printer::setApplicationTitle(QStringLiteral("Kortit"));
    w.optTulostin->setChecked(true);
    w.cboTulostin->setCurrentText(printer::PdfPrinterName);
    testhook::queueMsgBoxAnswer(vbYes);
    testhook::queueMsgBoxAnswer(vbNo);
    testhook::queueMsgBoxAnswer(vbYes);
    w.cmdTulosta[0]->click();
    // Files are numbered by card and not by files written: skipping the second card leaves 1 and
    // 3.
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files), QStringList({"Kortit kortti 1.pdf", "Kortit kortti 3.pdf"}));
    // The title and the current printer must be the same after the run as before it, or later
    // printing would go out under a card's name or to the PDF printer.
    EXPECT_EQ(printer::applicationTitle(), QStringLiteral("Kortit"));
    EXPECT_EQ(printer::current().deviceName(), QStringLiteral("Testitulostin"));
    printer::setPdfSettings(vanhat);
}

// Prints to a printer other than the current one, then to a stored name that no printer has.
TEST_F(CardPrinter, ANamedPrinterPrintsAndTheCurrentOneComesBack)
{
    // The second printer records into a list of its own, so the test can tell which of the two was
    // used.
    auto toinen = addRecordingPrinter(QStringLiteral("Toinen"));
    frmOmalomake &w = avaa(1);
    w.txtLomsov->setPlainText(QStringLiteral("@Nimi"));
    w.optTulostin->setChecked(true);
    w.cboTulostin->setCurrentText(QStringLiteral("Toinen"));
    w.cmdTulosta[0]->click();
    EXPECT_EQ(toinen->size(), 1u);
    EXPECT_TRUE(jobs->empty());
    EXPECT_EQ(printer::current().deviceName(), QStringLiteral("Testitulostin"));

    // A layout naming a printer that is gone: the name is told and nothing prints.
    ASSERT_TRUE(w.me_tallennaformi());
    // Changes only the printer's name in the file just saved, so the layout still asks for a named
    // printer.
    VareZevYht2::se_IniKirjoita(w.lomaketiedosto(), {}, QStringLiteral("cboTulostin"), QStringLiteral("Poistunut"));
    frmOmalomake &uusi = avaa(1);
    // The combo box shows the stored name although no such printer exists, which lets the message
    // tell it.
    EXPECT_EQ(uusi.cboTulostin->currentText(), QStringLiteral("Poistunut"));
    testhook::queueMsgBoxAnswer(vbOK);
    uusi.cmdTulosta[0]->click();
    EXPECT_TRUE(testhook::lastShown().text.contains(QStringLiteral("\"Poistunut\"")));
    // Still the one job from the first half, as this list has not been cleared.
    EXPECT_EQ(toinen->size(), 1u);
    EXPECT_TRUE(jobs->empty());
    EXPECT_EQ(printer::current().deviceName(), QStringLiteral("Testitulostin"));
}

// Follows a layout from saving and locking through a second window to unlocking and the save made
// on leaving.
TEST_F(CardPrinter, TheLayoutIsKeptInItsFileAndALockLeavesThePrintButtons)
{
    neverAsk();
    // The word becomes part of the file name: "tk7" gives omalomake-tk7.oma in the company's
    // folder.
    frmOmalomake &w = avaa(2, 0, QStringLiteral("tk7"));
    w.txtLomsov->setPlainText(QStringLiteral("@Nimi\n@Paikka"));
    w.txtOtsikko->setText(QStringLiteral("Tarjouskortti"));
    w.txtFonttikoko->setText(QStringLiteral("12"));
    w.optMontaArkille->setChecked(true);
    w.chkLukitse->click();
    EXPECT_FALSE(w.txtLomsov->isEnabled());
    EXPECT_FALSE(w.optTasavalinen->isEnabled());
    EXPECT_FALSE(w.cmdLisaa->isEnabled());
    EXPECT_FALSE(w.cmdKaikki->isEnabled());
    // The lock itself must stay usable, or there would be no way back to the settings.
    EXPECT_TRUE(w.chkLukitse->isEnabled());
    w.cmdTallenna->click();
    const QString tiedosto = company + QStringLiteral("omalomake-tk7.oma");
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(tiedosto, QString(), QStringLiteral("txtOtsikko")), QStringLiteral("Tarjouskortti"));
    // Printing still works while the layout is locked.
    w.cmdTulosta[0]->click();
    ASSERT_EQ(sivut().size(), 1) << "both cards fit one sheet";
    EXPECT_EQ(find(jobs->front().pages[0], QStringLiteral("Asiakas 2"))->font.size, 12);

    // Opened again: the layout as stored, locked.
    frmOmalomake &taas = avaa(2, 0, QStringLiteral("tk7"));
    EXPECT_EQ(taas.txtLomsov->toPlainText(), QStringLiteral("@Nimi\n@Paikka"));
    EXPECT_TRUE(taas.optMontaArkille->isChecked());
    EXPECT_FALSE(taas.txtLomsov->isEnabled());
    // Clearing the lock asks; No ticks it again, Yes opens the settings.
    testhook::queueMsgBoxAnswer(vbNo);
    // The click clears the tick before the question is asked, so No has to set it again.
    taas.chkLukitse->click();
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("SIIRRYTÄÄNKÖ MÄÄRITYSTILAAN?"));
    EXPECT_TRUE(taas.chkLukitse->isChecked());
    EXPECT_FALSE(taas.txtLomsov->isEnabled());
    testhook::queueMsgBoxAnswer(vbYes);
    taas.chkLukitse->click();
    EXPECT_TRUE(taas.txtLomsov->isEnabled());
    taas.txtOtsikko->setText(QStringLiteral("Uusi nimi"));
    // Leaving stores the new heading without cmdTallenna having been pressed.
    taas.cmdPoistu->click();
    EXPECT_FALSE(taas.isVisible());
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(tiedosto, QString(), QStringLiteral("txtOtsikko")), QStringLiteral("Uusi nimi"));
}

// Inserts single fields with cmdLisaa, then all of them with cmdKaikki at a cursor in the middle
// of a text.
TEST_F(CardPrinter, VariablesAreInsertedOneALineOrAllAtOnce)
{
    frmOmalomake &w = avaa(1);
    w.lstKentat->setCurrentRow(1);
    w.cmdLisaa->click();
    // The inserted variable is left selected, with the blank in the field name written as "*".
    EXPECT_EQ(w.txtLomsov->textCursor().selectedText(), QStringLiteral("@Ostanut*mk"));
    w.lstKentat->setCurrentRow(0);
    w.cmdLisaa->click();
    // The next insertion goes to a new line after the selected text instead of replacing it.
    EXPECT_EQ(w.txtLomsov->toPlainText(), QStringLiteral("@Ostanut*mk\n@Nimi  "));

    w.txtLomsov->setPlainText(QStringLiteral("AB"));
    QTextCursor c = w.txtLomsov->textCursor();
    // Puts the cursor between A and B, where the whole list is to go.
    c.setPosition(1);
    w.txtLomsov->setTextCursor(c);
    testhook::queueMsgBoxAnswer(vbNo);
    w.cmdKaikki->click();
    EXPECT_EQ(w.txtLomsov->toPlainText(), QStringLiteral("AB"));
    testhook::queueMsgBoxAnswer(vbYes);
    w.cmdKaikki->click();
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("LISÄTÄÄN KAIKKI KENTÄT"));
    // A line break precedes each variable but none follows the last, so B is joined to "@Paikka".
    EXPECT_EQ(w.txtLomsov->toPlainText(), QStringLiteral("A\n@Nimi\n@Ostanut*mk\n@PaikkaB"));
    EXPECT_EQ(w.txtLomsov->textCursor().position(), 1);
}

}  // namespace
