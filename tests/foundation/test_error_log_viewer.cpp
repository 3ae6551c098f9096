// The error log viewer: opening without a log or entries, the list of the newest entries, one entry's
// text, the newest-entries summary, printing, clearing, and a log changed behind the viewer's back.
#include "company/company_fixture.h"
#include "foundation/error_log_entries.h"
#include "foundation/frmVirheLokinTarkastelu.h"
#include "invoice_print/pdf_reading.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/printers.h"
#include "platform/text/codepages.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

namespace hook = platform::forms::testhook;
using namespace platform::forms;

// Writes logs of numbered entries in the reporter's own layout and builds the one-line summary
// expected for each. The number n runs through the error text, call line, module and routine, so a
// test can tell from any part of a text which entry is shown.
class ErrorLogViewer : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        // The title opens the heading of each entry and the header of the summary, so it must be
        // set before a log is built.
        setAppTitle(QStringLiteral("VELMOR LASKUTUS"));
    }
    // One entry as the error reporter writes it: its header, the problem lines, the closing rule.
    static QString merkinta(int n)
    {
        // Built with the reporter's own functions, so a change in the entry layout reaches the
        // viewer's tests without editing them.
        return VareZevYht2::virhelokinMerkinta(
            VareZevYht2::fe_VirheraportinOtsake(),
            VareZevYht2::pulmaTeksti(53, QStringLiteral("Tiedostoa %1 ei löydy").arg(n), 100 + n,
                                     QStringLiteral("Moduuli%1").arg(n), QStringLiteral("Rutiini%1").arg(n)));
    }
    static QString yhteenveto(int n)
    {
        return QDate::currentDate().toString(QStringLiteral("d.M.yyyy")) +
               QStringLiteral(" Tiedostoa %1 ei löydy (virhe 53) Kutsurivi      %2 Moduulista   Moduuli%1 Rutiinista     Rutiini%1")
                   .arg(n)
                   .arg(100 + n);
    }
    // Replaces the log with entries 1 to n, the newest last. The bytes in alku go in front as they
    // are, while the entries are encoded in the ANSI code page like those of the reporter.
    void kirjoitaLoki(int merkintoja, const QByteArray &alku = QByteArray())
    {
        QString teksti;
        for (int n = 1; n <= merkintoja; ++n)
            teksti += merkinta(n);
        writeBytes(logPath(), alku + platform::text::encode(teksti, platform::text::Codec::Ansi));
    }
    static QStringList listalla(const frmVirheLokinTarkastelu &w)
    {
        QStringList rivit;
        for (int i = 0; i < w.lst->count(); ++i)
            rivit << w.lst->item(i)->text();
        return rivit;
    }
};

TEST_F(ErrorLogViewer, WithoutALogItSaysSoAndStaysOpenEmpty)
{
    frmVirheLokinTarkastelu w;
    hook::queueMsgBoxAnswer(vbOK);
    // A missing log does not count as a failed load: the form says so and stays usable, with an
    // empty list.
    EXPECT_TRUE(w.Form_Load());
    EXPECT_EQ(hook::lastShown().text, "Ei virhelokia ");
    EXPECT_EQ(w.Text1->toPlainText(), "Virheloki " + logPath() + " on tyhjä");
    EXPECT_EQ(w.lst->count(), 0);
}

TEST_F(ErrorLogViewer, ALogWithoutEntriesIsToldAndNoViewerShows)
{
    // The log exists but holds no entry heading, which is a different case from a missing log and
    // has its own message.
    writeBytes(logPath(), "jotain muuta\r\n");
    hook::queueMsgBoxAnswer(vbOK);
    frmVirheLokinTarkastelu::nayta(nullptr);  // no modal dialog queued: none may show
    EXPECT_EQ(hook::lastShown().text, "Ei virheitä virhelogissa !");
}

TEST_F(ErrorLogViewer, TheListHoldsTheNewest251NewestOnTop)
{
    // The line before the first heading belongs to no entry and must not shift the numbering.
    kirjoitaLoki(300, "rivejä ennen ensimmäistä merkintää\r\n");
    frmVirheLokinTarkastelu w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.merkintoja(), 300);
    // The list holds 251 of the 300 entries, so its oldest one is 300 - 251 + 1 = 50.
    EXPECT_EQ(w.ensimmainenListalla(), 50);
    const QStringList rivit = listalla(w);
    ASSERT_EQ(rivit.size(), 251);
    EXPECT_EQ(rivit.first(), yhteenveto(300));
    EXPECT_EQ(rivit.last(), yhteenveto(50));
    EXPECT_EQ(w.lbl->text(), "Virhe 300 / 300");
    EXPECT_TRUE(w.Text1->toPlainText().startsWith("\nVELMOR LASKUTUS - virheraportti\n"));
    EXPECT_TRUE(w.Text1->toPlainText().contains("Tiedostoa 300 ei löydy\n(virhe 53)"));

    // Shows the oldest entry first, so that the click below has something to change.
    w.NaytaVirhe(1);
    w.lst->setCurrentRow(0);
    // Emitted by hand, because setCurrentRow does not send itemClicked. Row r stands for entry 300
    // - r, so row 2 further down is entry 298.
    emit w.lst->itemClicked(w.lst->item(0));
    EXPECT_EQ(w.lbl->text(), "Virhe 300 / 300");
    EXPECT_TRUE(w.Text1->toPlainText().contains("Rutiini300"));
    emit w.lst->itemClicked(w.lst->item(2));
    EXPECT_EQ(w.lbl->text(), "Virhe 298 / 300");
    // The scroll bar carries the entry number itself, not a list row, so it also reaches entries
    // too old for the list, such as 7.
    w.hs->setValue(7);
    EXPECT_EQ(w.lbl->text(), "Virhe 7 / 300");
    // The line break tells Rutiini7 from Rutiini70 and the like.
    EXPECT_TRUE(w.Text1->toPlainText().contains("Rutiini7\n"));
}

TEST_F(ErrorLogViewer, NumbersWithoutAnEntryShowNoText)
{
    kirjoitaLoki(5);
    frmVirheLokinTarkastelu w;
    ASSERT_TRUE(w.Form_Load());
    // The two numbers just outside the valid range 1 to 5. The label still follows the number
    // while the text is emptied, so no earlier entry stays under a wrong number.
    for (int m : {0, 6}) {
        w.NaytaVirhe(m);
        EXPECT_EQ(w.lbl->text(), QStringLiteral("Virhe %1 / 5").arg(m));
        EXPECT_TRUE(w.Text1->toPlainText().isEmpty()) << m;
    }
}

TEST_F(ErrorLogViewer, TheNewestSummaryListsAtMost21NewestFirst)
{
    // The pairs give the entries in the log and the rows expected: all 5 of 5, but 21 of 30. With
    // 30 the last row is entry 30 - 21 + 1 = 10.
    for (const auto &[merkintoja, odotettu] : {std::pair{5, 5}, std::pair{30, 21}}) {
        kirjoitaLoki(merkintoja);
        // The viewer numbers the log when it loads, so each log needs a viewer of its own.
        frmVirheLokinTarkastelu w;
        ASSERT_TRUE(w.Form_Load());
        w.Command2->click();
        const QStringList rivit = w.Text1->toPlainText().split(u'\n');
        // One row more than the entries, for the header line on top.
        ASSERT_EQ(rivit.size(), odotettu + 1) << merkintoja;
        EXPECT_TRUE(rivit[0].startsWith("VELMOR LASKUTUS, versio: "));
        EXPECT_TRUE(rivit[0].contains("  Tulostettu: " + QDate::currentDate().toString("d.M.yyyy") + ", kello: "));
        EXPECT_EQ(rivit[1], yhteenveto(merkintoja));
        EXPECT_EQ(rivit.last(), yhteenveto(merkintoja - odotettu + 1));
    }
}

TEST_F(ErrorLogViewer, APrintedEntryReadsAsShown)
{
    if (!pdfTyokalut())
        GTEST_SKIP() << "pdftotext missing";
    kirjoitaLoki(3);
    const QString kansio = company + QStringLiteral("pdf");
    QDir().mkpath(kansio);
    // The folder, the default printer and its selection have to be in place before the button
    // prints; the PDF then lands in an empty folder where it is the one file to find.
    printer::setPdfSettings({kansio, {}});
    printer::setDefaultPrinterName(printer::PdfPrinterName);
    printer::selectDefaultPrinter();
    frmVirheLokinTarkastelu w;
    ASSERT_TRUE(w.Form_Load());
    w.cmdTulosta->click();
    // Restored before the asserts, since a failing ASSERT returns at once and would leave the
    // folder to later tests.
    printer::setPdfSettings({});
    const QStringList tiedostot = QDir(kansio).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(tiedostot.size(), 1);
    const QString teksti = pdfTeksti(kansio + u'/' + tiedostot.first());
    EXPECT_TRUE(teksti.contains("VELMOR LASKUTUS - virheraportti")) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains("Tiedostoa 3 ei löydy")) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains("Rutiini3")) << teksti.toStdString();
}

TEST_F(ErrorLogViewer, ClearingAsksFirst)
{
    kirjoitaLoki(2);
    frmVirheLokinTarkastelu w;
    ASSERT_TRUE(w.Form_Load());
    hook::queueMsgBoxAnswer(vbNo);
    w.Command4->click();
    EXPECT_EQ(hook::lastShown().text, "Poistetaanko virheloki");
    EXPECT_EQ(hook::lastShown().title, "TYHJENNETÄÄN VIRHELOKI");
    EXPECT_EQ(hook::lastShown().style, vbYesNo | vbQuestion);
    EXPECT_TRUE(QFile::exists(logPath()));

    // Shown first, so that the later check can tell that clearing the log closed the window.
    w.show();
    // Two boxes follow one click, the question and then the notice, so two answers are queued in
    // that order.
    hook::queueMsgBoxAnswer(vbYes);
    hook::queueMsgBoxAnswer(vbOK);
    w.Command4->click();
    EXPECT_EQ(hook::lastShown().text, "Virheloki " + logPath() + " poistettu");
    EXPECT_FALSE(QFile::exists(logPath()));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ErrorLogViewer, ALogChangedOrRemovedIsToldAndTheViewKept)
{
    kirjoitaLoki(3);
    frmVirheLokinTarkastelu w;
    ASSERT_TRUE(w.Form_Load());
    w.NaytaVirhe(2);
    // Kept as the yardstick: both failures below must leave this text on the screen.
    const QString naytetty = w.Text1->toPlainText();

    // Entries added at the end change nothing of what the viewer numbered.
    QFile loki(logPath());
    ASSERT_TRUE(loki.open(QIODevice::Append));
    loki.write(platform::text::encode(merkinta(4), platform::text::Codec::Ansi));
    loki.close();
    w.NaytaVirhe(3);
    // The total stays 3 although the log now holds four entries, because the count is from the
    // load.
    EXPECT_EQ(w.lbl->text(), "Virhe 3 / 3");

    w.NaytaVirhe(2);
    kirjoitaLoki(2);  // cleared and begun again elsewhere
    expectReport();
    // Entry 1 is no longer where the viewer found it, so it reports the change instead of showing
    // wrong text. Neither the text nor the label moves from entry 2.
    w.NaytaVirhe(1);
    EXPECT_EQ(w.Text1->toPlainText(), naytetty);
    EXPECT_EQ(w.lbl->text(), "Virhe 2 / 3");
    EXPECT_TRUE(logText().contains("muuttunut"));

    QFile::remove(logPath());
    expectReport();
    // With the file gone the summary button ends in error 53, reported under its own routine name.
    w.Command2->click();
    EXPECT_EQ(w.Text1->toPlainText(), naytetty);
    EXPECT_TRUE(logText().contains("(virhe 53)"));
    EXPECT_TRUE(logText().contains("Command2_Click"));
}

TEST(ErrorLogEntries, SummaryTakesTheDateTheErrorAndWhereItCameFrom)
{
    // The first entry has no closing rule and the second is a heading alone, so entries are told
    // apart by their headings.
    const QByteArray teksti = "x - virheraportti\r\n"
                              "Tulostettu: 3.4.2025\r\n"
                              "Kuvaus rivi\r\n"
                              "(virhe 13)\r\n"
                              "Kutsurivi     7\r\n"
                              "Moduulista   M\r\n"
                              "Rutiinista     R\r\n"
                              "y - virheraportti\r\n";
    const VareZevYht2::Virheloki loki = VareZevYht2::Virheloki::tekstista(teksti);
    EXPECT_EQ(loki.merkintoja(), 2);
    // The date loses its label and moves to the front, line breaks become single blanks, and the
    // blanks inside the lines are kept.
    EXPECT_EQ(loki.yhteenveto(1), "3.4.2025 Kuvaus rivi (virhe 13) Kutsurivi     7 Moduulista   M Rutiinista     R");
    EXPECT_EQ(loki.yhteenveto(2), "");
    // An entry's text starts with the line break before its heading and leaves out the one at its
    // end, which is why the viewer's text begins with an empty line.
    EXPECT_EQ(loki.teksti(2), "\r\ny - virheraportti");
}

}  // namespace
