// The viewer window: listing a batch, showing the chosen invoice by each way, refusing a hostile
// message, rewriting the presentation files, and its settings kept in "fvtark.oma".
#include "company/company_fixture.h"

#include "einvoice_viewer/frmFinvoiceKatselu.h"
#include "foundation/notepad_opener.h"
#include "report_engine/print_globals.h"
#include "foundation/settings_files.h"
#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"
#include "platform/printer/printers.h"
#include "platform/shell/privatefolder.h"
#include "platform/shell/processes.h"
#include "platform/shell/recorder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include "support/qt_print.h"

namespace hook = platform::forms::testhook;
using namespace FinvoiceKatselu;

namespace {

// One whole message with its own XML declaration, so joining two of these gives a batch in which
// each message carries its own prolog. The arguments go in unescaped, which lets a test put markup
// into a field, and the exact text matters: other tests cut and replace parts of it byte by byte.
QByteArray katseluLasku(const QByteArray &ostaja, const QByteArray &numero, const QByteArray &summa)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<!-- kommentti -->\r\n"
           "<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>\r\n<Finvoice Version=\"3.0\">\r\n"
           "<BuyerPartyDetails>\r\n<BuyerOrganisationName>" + ostaja + "</BuyerOrganisationName>\r\n</BuyerPartyDetails>\r\n"
           "<InvoiceDetails>\r\n<InvoiceTypeCode>INV01</InvoiceTypeCode>\r\n<InvoiceTypeText>LASKU</InvoiceTypeText>\r\n"
           "<InvoiceNumber>" + numero + "</InvoiceNumber>\r\n<InvoiceDate Format=\"CCYYMMDD\">20250301</InvoiceDate>\r\n"
           "<InvoiceTotalVatIncludedAmount AmountCurrencyIdentifier=\"EUR\">" + summa +
           "</InvoiceTotalVatIncludedAmount>\r\n</InvoiceDetails>\r\n</Finvoice>\r\n";
}

// A file that cannot be opened reads as empty, the same as an empty one. Tests that care whether a
// file is there ask QFile::exists instead.
QByteArray lue(const QString &polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives each test a batch of two invoices on disk, numbers 12 and 13 in that order, and helpers
// that write files, make scripts and list the batch in a window.
class FinvoiceViewerWindow : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        // The folder name holds a blank and a letter outside ASCII, so listing, messages, settings
        // and print all have to carry such a path unharmed.
        era = home + QStringLiteral("/erä kansio/laskut.xml");
        QDir().mkpath(home + QStringLiteral("/erä kansio"));
        kirjoita(era, katseluLasku("Ostaja Oy", "12", "124,00") + katseluLasku("Toinen Oy", "13", "10,50"));
        // Emptied last, so a test that expects no message boxes counts only its own.
        hook::clearShown();
    }
    // Replaces what the file held. The file is closed when f goes out of scope, so the bytes are
    // there for the window to read as soon as this returns.
    static void kirjoita(const QString &polku, const QByteArray &tavut)
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tavut);
    }
    // An executable script in the home folder.
    QString ohjelma(const QString &nimi, const QByteArray &skripti = "#!/bin/sh\nexit 0\n")
    {
        const QString polku = home + u'/' + nimi;
        kirjoita(polku, skripti);
        // Replaces the whole permission set: the owner may read, write and run the script, nobody
        // else gets anything.
        QFile::setPermissions(polku, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return polku;
    }
    // The path must be in its field before the search button is clicked, since a change of the
    // path empties the list. Afterwards the first entry is the current one, and many tests click a
    // show button relying on that.
    void listaa(frmFinvoiceKatselu &w)
    {
        w.tulo(QStringLiteral("1"));
        w.txtFinvoicet->setText(era);
        w.cmdHae->click();
    }
    QString era;
};

}  // namespace

TEST_F(FinvoiceViewerWindow, ListsTheBatchAndShowsTheChosenInvoiceInTheBrowser)
{
    frmFinvoiceKatselu w;
    EXPECT_FALSE(w.cmdNayta->isEnabled());
    listaa(w);
    ASSERT_EQ(w.lstLaskut->count(), 2);
    // An entry joins buyer, type text, number, date and amount with " > ", the date and amount
    // just as the message writes them. The type code INV01 is not part of it.
    EXPECT_EQ(w.lstLaskut->item(1)->text(), QStringLiteral("Toinen Oy > LASKU > 13 > 20250301 > 10,50"));
    EXPECT_EQ(w.lstLaskut->currentRow(), 0);
    EXPECT_TRUE(w.cmdNayta->isEnabled());

    // The second invoice is chosen because the first is current by itself; a page that ignored the
    // choice would show Ostaja Oy and fail below.
    w.lstLaskut->setCurrentRow(1);
    w.optOletusSelain->setChecked(true);
    // While the recorder lives, openings and program starts are noted in it instead of reaching
    // the desktop, so it has to exist before the click.
    platform::shell::ShellRecorder kuori;
    w.cmdNayta->click();
    ASSERT_EQ(kuori.opened, QStringList{w.sivuTiedosto()});
    const QString sivu = QString::fromUtf8(lue(w.sivuTiedosto()));
    EXPECT_TRUE(sivu.contains(QStringLiteral("Toinen Oy")));
    EXPECT_TRUE(sivu.contains(QStringLiteral("10,50")));
    EXPECT_FALSE(sivu.contains(QStringLiteral("Ostaja Oy")));
    // Showing leaves two files behind: the page that is opened and the extracted message it was
    // made from. Both must hold the chosen invoice.
    EXPECT_TRUE(lue(w.poimittuTiedosto()).contains("<InvoiceNumber>13</InvoiceNumber>"));
    EXPECT_TRUE(hook::shown().isEmpty());

    // Editing the path empties the list and switches the buttons off.
    w.txtFinvoicet->setText(era + QStringLiteral("x"));
    EXPECT_EQ(w.lstLaskut->count(), 0);
    EXPECT_FALSE(w.cmdMuistioon->isEnabled());
}

// A list left empty says why, naming the file; a last message cut short is named.
TEST_F(FinvoiceViewerWindow, AnEmptyListSaysWhyAndACutMessageIsNamed)
{
    const QByteArray a = katseluLasku("Ostaja Oy", "12", "124,00");
    // Cut just before </InvoiceDetails>, so buyer, number, date and amount are all still there.
    // What keeps the message off the list is the missing </Finvoice>, not missing data.
    const QByteArray katkaistu = a.left(a.indexOf("</InvoiceDetails>"));
    const QString eiSanomaa = QStringLiteral("Tiedostossa ") + era +
                              QStringLiteral(" ei ole yhtään Finvoice-sanomaa eikä siis laskuja. Tiedosto voi olla "
                                             "esimerkiksi PDF tai pelkkä lähetyskehys ilman laskua.");
    const QString eiTietoja = QStringLiteral("Tiedoston ") + era +
                              QStringLiteral(" Finvoice-sanomissa ei ole yhtään listattavaa laskun tietoa (ostaja, "
                                             "laskun päivämäärä, laji, numero tai summa).");
    // The number counts messages in the file from 1: a cut message alone is number 1, one after a
    // whole message is number 2.
    const auto katkennut = [&](int n) {
        return QStringLiteral("Tiedoston ") + era + QStringLiteral(" Finvoice-sanoma numero %1 on katkennut: siltä puuttuu "
                                                                   "loppu (</Finvoice>), eikä sitä listattu.").arg(n);
    };
    const struct {
        const char *tapaus;
        QByteArray tiedosto;
        int merkintoja;
        QString viesti;
    } tapaukset[] = {
        {"a PDF", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n%%EOF\n", 0, eiSanomaa},
        {"an envelope alone",
         "<?xml version=\"1.0\"?>\r\n<SOAP-ENV:Envelope>\r\n<eb:MessageId>1</eb:MessageId>\r\n</SOAP-ENV:Envelope>\r\n", 0,
         eiSanomaa},
        {"no listed elements", "<Finvoice Version=\"3.0\">\r\n<InvoiceDetails/>\r\n</Finvoice>\r\n", 0, eiTietoja},
        {"one message cut short", katkaistu, 0, katkennut(1)},
        {"the second of two cut short", a + katkaistu, 1, katkennut(2)},
        {"a whole message", a, 1, QString()},
    };
    // One window serves all the cases, so each search must replace the list and not add to it: the
    // fifth case leaves one entry, and the sixth still expects one, not two.
    frmFinvoiceKatselu w;
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.tapaus);
        kirjoita(era, t.tiedosto);
        hook::clearShown();
        // An answer is queued only where a message is expected, and the shown boxes are cleared
        // each round, so the count below is exactly 0 or 1.
        if (!t.viesti.isEmpty())
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
        listaa(w);
        EXPECT_EQ(w.lstLaskut->count(), t.merkintoja);
        EXPECT_EQ(hook::shown().size(), t.viesti.isEmpty() ? 0 : 1);
        if (!t.viesti.isEmpty()) {
            EXPECT_EQ(hook::lastShown().text, t.viesti);
        }
    }
}

// Each button with each viewer: the prolog of the extracted file and what is opened.
TEST_F(FinvoiceViewerWindow, WaysOfShowingDecideTheProlog)
{
    // The "this->" is needed: the new variable already hides the helper of the same name inside
    // its own initializer.
    const QString ohjelma = this->ohjelma(QStringLiteral("katselin"));
    // The message's own prolog as katseluLasku writes it. It and the fresh one begin with the same
    // XML declaration, so the comment after it is what tells the two apart.
    const QByteArray oma = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<!-- kommentti -->\r\n";
    const QByteArray tuore = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<!-- Velmor Finvoice-katselijan irroittama  -->";
    enum Avattu { Sivu, Ohjelma, Muistio };
    frmFinvoiceKatselu w;
    listaa(w);
    const struct {
        QPushButton *painike;
        QRadioButton *katselin;
        // A reference to one of the two prologs above, which therefore have to outlive the table.
        const QByteArray &alku;
        Avattu avattu;
    } tapaukset[] = {
        {w.cmdNayta, w.optOletusSelain, oma, Sivu},
        {w.cmdSelaimeenTzHeaderein, w.optOletusSelain, oma, Sivu},
        {w.cmdNayta, w.optKomento, tuore, Ohjelma},
        {w.cmdSelaimeenTzHeaderein, w.optKomento, tuore, Ohjelma},
        {w.cmdMuistioon, w.optOletusSelain, oma, Muistio},
        {w.cmdMuistioon, w.optKomento, oma, Muistio},
    };
    w.txtKomento->setText(ohjelma);
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.painike->objectName().toStdString() + " " + t.katselin->objectName().toStdString());
        t.katselin->setChecked(true);
        // A new recorder each round, so its lists hold the results of this one click.
        platform::shell::ShellRecorder kuori;
        t.painike->click();
        const QByteArray poimittu = lue(w.poimittuTiedosto());
        EXPECT_TRUE(poimittu.startsWith(t.alku)) << poimittu.left(160).constData();
        EXPECT_TRUE(poimittu.contains("<InvoiceNumber>12</InvoiceNumber>"));
        switch (t.avattu) {
        case Sivu:
            EXPECT_EQ(kuori.opened, QStringList{w.sivuTiedosto()});
            EXPECT_TRUE(kuori.started.isEmpty());
            break;
        case Ohjelma:
            ASSERT_EQ(kuori.started.size(), 1);
            EXPECT_EQ(kuori.started[0].program, ohjelma);
            EXPECT_TRUE(kuori.opened.isEmpty());
            break;
        case Muistio:
            // The first rounds wrote a page, so its absence here means it has been removed and not
            // merely never made.
            EXPECT_FALSE(QFile::exists(w.sivuTiedosto()));
            // The text may open in the application's own notepad window, through the desktop, or
            // in a started program that gets the path as an argument; any of the three will do.
            EXPECT_TRUE(VareZevVemu::viimeksiAvattuMuistio() || kuori.opened.contains(w.poimittuTiedosto()) ||
                        (kuori.started.size() == 1 && kuori.started[0].arguments.contains(w.poimittuTiedosto())));
            if (QWidget *m = VareZevVemu::viimeksiAvattuMuistio())
                m->close();
            break;
        }
    }
    EXPECT_TRUE(hook::shown().isEmpty());
}

TEST_F(FinvoiceViewerWindow, CommandGetsTheExtractedPathAndAMissingProgramStartsNothing)
{
    // The blank in the script's name checks that the field is taken whole as the program's path
    // and not split into a program and arguments.
    const QString ohjelma = this->ohjelma(QStringLiteral("oma katselin.sh"));
    frmFinvoiceKatselu w;
    listaa(w);
    w.optKomento->setChecked(true);
    w.txtKomento->setText(ohjelma);
    platform::shell::ShellRecorder kuori;
    for (QPushButton *p : {w.cmdNayta, w.cmdSelaimeenTzHeaderein}) {
        // One recorder serves both buttons, so the first click's start has to be dropped before
        // the second is counted.
        kuori.started.clear();
        p->click();
        ASSERT_EQ(kuori.started.size(), 1);
        EXPECT_EQ(kuori.started[0].program, ohjelma);
        EXPECT_EQ(kuori.started[0].arguments, QStringList{w.poimittuTiedosto()});
        // "Komento" always gets the fresh header in place of the message's own prolog.
        EXPECT_TRUE(lue(w.poimittuTiedosto()).startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n"
                                                          "<!-- Velmor Finvoice-katselijan irroittama  -->"));
    }

    kuori.started.clear();
    // This path names no file. The program is looked for before anything is started, and the
    // message names the path as typed.
    w.txtKomento->setText(home + QStringLiteral("/ei ole"));
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    w.cmdNayta->click();
    EXPECT_TRUE(kuori.started.isEmpty());
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ohjelmaa ") + home + QStringLiteral("/ei ole ei löydy."));
}

// A fresh window shows the invoice with the desktop's default program. A saved "Komento" without a
// program opens as the default; "Komento" chosen without a program asks for one.
TEST_F(FinvoiceViewerWindow, AFreshWindowShowsTheInvoiceAndKomentoWithoutAProgramAsksForOne)
{
    platform::shell::ShellRecorder kuori;
    {
        frmFinvoiceKatselu w;
        EXPECT_TRUE(w.optOletusSelain->isChecked());
        listaa(w);
        w.cmdNayta->click();
        // Compared before the next click, while the recorder holds just this one opening.
        EXPECT_EQ(kuori.opened, QStringList{w.sivuTiedosto()});
        EXPECT_TRUE(hook::shown().isEmpty());
        // A desktop with nothing to open the page with is told of.
        kuori.result = false;
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        w.cmdNayta->click();
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Laskun sivua ") + w.sivuTiedosto() +
                                              QStringLiteral(" ei voitu avata: työpöydältä ei löytynyt ohjelmaa, joka sen avaisi."));
        kuori.result = true;
        hook::clearShown();
    }
    // Written once the first window is gone. The next one reads it while being constructed, as the
    // check there follows directly and finds the default chosen although the file says False.
    kirjoita(katselunAsetustiedosto(), "optOletusSelain = False\r\noptKomento = True\r\ntxtKomento = \r\n");
    {
        frmFinvoiceKatselu w;
        EXPECT_TRUE(w.optOletusSelain->isChecked());
    }

    const QString ohjelma = this->ohjelma(QStringLiteral("katselin.sh"));
    frmFinvoiceKatselu w;
    listaa(w);
    // Chosen by hand after opening, "Komento" stays chosen even without a program; the fall back
    // to the default applies to saved settings.
    w.optKomento->setChecked(true);
    w.txtKomento->clear();
    // The recorder still holds pages opened by the first window, which would spoil the check that
    // nothing is opened now.
    kuori.opened.clear();
    hook::queueCommonDialogCancel();
    w.cmdNayta->click();
    EXPECT_TRUE(kuori.started.isEmpty());
    EXPECT_TRUE(kuori.opened.isEmpty());
    ASSERT_EQ(hook::shown().size(), 1);  // the open-file dialog and nothing else
    EXPECT_EQ(hook::lastShown().kind, hook::Kind::ShowOpen);
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Valitse ohjelma, jolla lasku näytetään"));
    // The file picked in the dialog goes into the field and is started by the same click, with no
    // second one needed.
    hook::queueFileName(ohjelma);
    w.cmdNayta->click();
    EXPECT_EQ(w.txtKomento->text(), ohjelma);
    ASSERT_EQ(kuori.started.size(), 1);
    EXPECT_EQ(kuori.started[0].program, ohjelma);
    // Nothing left in the queue proves that the dialog really took both the cancel and the file
    // name.
    EXPECT_EQ(hook::pendingAnswers(), 0);
}

// A real program, started without a recorder: it gets one argument, the extracted file's path,
// blanks and all (the writer's folder under a data root whose name holds a blank).
TEST_F(FinvoiceViewerWindow, TheNamedProgramGetsThePathAsItsOneArgument)
{
    // The data root is a global shared with other tests; the old value is kept for the last line
    // to put back.
    const QString ennen = VareZevYht2::gJuurenPolku;
    VareZevYht2::gJuurenPolku = home + QStringLiteral("/data juuri/");
    ASSERT_TRUE(QDir().mkpath(VareZevYht2::gJuurenPolku));
    const QString saatu = home + QStringLiteral("/saatu.txt");
    // The script prints its argument count and then each argument, all ended by "|". One path
    // gives "1|<path>|", while a path split at the blank would give a count of 2. It writes to a
    // ".tmp" file and renames it, so the awaited file appears only when complete.
    const QString ohjelma = this->ohjelma(QStringLiteral("tallentava katselin.sh"),
                                          "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + saatu.toUtf8() + ".tmp\" && mv \"" +
                                              saatu.toUtf8() + ".tmp\" \"" + saatu.toUtf8() + "\"\n");
    {
        frmFinvoiceKatselu w;
        // Called with "3" and a path, tulo lists the file itself; no search click is needed.
        w.tulo(QStringLiteral("3"), era);
        ASSERT_EQ(w.lstLaskut->count(), 2);
        EXPECT_EQ(w.tyokansio(), home + QStringLiteral("/data juuri/.finvoice/"));
        w.optKomento->setChecked(true);
        w.txtKomento->setText(ohjelma);
        w.cmdNayta->click();
        // The program runs in a process of its own, so its output has to be waited for.
        ASSERT_TRUE(platform::shell::waitForFile(saatu, 60));
        EXPECT_EQ(QString::fromUtf8(lue(saatu)), QStringLiteral("1|") + w.poimittuTiedosto() + u'|');
        EXPECT_TRUE(lue(w.poimittuTiedosto()).contains("<InvoiceNumber>12</InvoiceNumber>"));
    }
    VareZevYht2::gJuurenPolku = ennen;
}

TEST_F(FinvoiceViewerWindow, HostileMessageOpensNothingAndNoStaleFileIsShown)
{
    QByteArray pommi = katseluLasku("Ostaja Oy", "12", "124,00");
    // The declaration takes the comment's place in the prolog. Entity b stands for three times a,
    // so the buyer's name would expand to twelve letters.
    pommi.replace("<!-- kommentti -->", "<!DOCTYPE Finvoice [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>");
    pommi.replace("Ostaja Oy</", "&b;</");
    kirjoita(era, katseluLasku("Hyvä Oy", "1", "1,00") + pommi);
    frmFinvoiceKatselu w;
    listaa(w);
    // Both messages are listed: the refusal comes when the invoice is shown, not when the batch is
    // read.
    ASSERT_EQ(w.lstLaskut->count(), 2);
    w.optOletusSelain->setChecked(true);
    platform::shell::ShellRecorder kuori;
    w.cmdNayta->click();  // the good one first: its page is left behind
    ASSERT_EQ(kuori.opened.size(), 1);
    kuori.opened.clear();
    w.lstLaskut->setCurrentRow(1);
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    w.cmdNayta->click();
    EXPECT_TRUE(kuori.opened.isEmpty());
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("ei voi näyttää")));
    // The page of the good invoice must be gone too, or the wrong invoice could be taken for the
    // refused one.
    EXPECT_FALSE(QFile::exists(w.sivuTiedosto()));
}

TEST_F(FinvoiceViewerWindow, SavingRewritesThePresentationFilesShowingNever)
{
    frmFinvoiceKatselu w;
    listaa(w);
    w.optOletusSelain->setChecked(true);
    platform::shell::ShellRecorder kuori;
    w.cmdNayta->click();
    const QString css = w.tyokansio() + QStringLiteral("Finvoice.css");
    const QByteArray alkuperainen = lue(css);
    // The first showing has written the style sheet. Without this check a missing file would read
    // as empty, and the last comparison could hold for nothing.
    ASSERT_FALSE(alkuperainen.isEmpty());
    // Stands for a user's own edit: showing again must leave it alone, and only the save button
    // brings the original back.
    kirjoita(css, "muutettu");
    w.cmdNayta->click();
    EXPECT_EQ(lue(css), QByteArray("muutettu"));
    w.cmdTallennaDTDjaXSL->click();
    EXPECT_EQ(lue(css), alkuperainen);
}

TEST_F(FinvoiceViewerWindow, SettingsComeBackAtTheNextOpening)
{
    {
        frmFinvoiceKatselu w;
        w.txtFinvoicet->setText(era);
        w.optOletusSelain->setChecked(true);
        w.txtKomento->setText(QStringLiteral("/usr/bin/jotain"));
        // The exit button is what saves the settings here. The program's path is kept even though
        // the default viewer is the one chosen.
        w.cmdPoistu->click();
    }
    frmFinvoiceKatselu w;
    EXPECT_EQ(w.txtFinvoicet->text(), era);
    EXPECT_TRUE(w.optOletusSelain->isChecked());
    EXPECT_EQ(w.txtKomento->text(), QStringLiteral("/usr/bin/jotain"));
    EXPECT_EQ(w.lstLaskut->count(), 0);  // opening from the company list lists nothing by itself
}

TEST(FinvoiceListPrintRow, FieldsDatesAndAmounts)
{
    // February 2025 has 28 days, so the 30th runs two days over and is read as 2 March instead of
    // being rejected.
    const Listarivi r = finv_Listarivi(QStringLiteral("Ostaja Oy > LASKU > 12 > 20250230 > 124,00"));
    EXPECT_EQ(r.asiakas, QStringLiteral("Ostaja Oy"));
    EXPECT_EQ(r.laskutyyppi, QStringLiteral("LASKU"));
    EXPECT_EQ(r.laskunnumero, QStringLiteral("12"));
    EXPECT_EQ(r.pvm, QDate(2025, 3, 2));
    EXPECT_EQ(r.summa, 124.0);
    // An entry may end early: the fields present are read, the date stays invalid and the amount
    // is 0. Only onSumma tells such a missing amount from a real zero.
    const Listarivi lyhyt = finv_Listarivi(QStringLiteral("Ostaja Oy > LASKU > 12"));
    EXPECT_EQ(lyhyt.laskunnumero, QStringLiteral("12"));
    EXPECT_FALSE(lyhyt.pvm.isValid());
    EXPECT_EQ(lyhyt.summa, 0.0);
    EXPECT_TRUE(r.onSumma);
    EXPECT_FALSE(lyhyt.onSumma);
}

// Adds a printer that records its pages to the viewer fixture, so a test can read back the texts
// of a printed report.
class FinvoiceListPrint : public FinvoiceViewerWindow {
protected:
    void SetUp() override
    {
        FinvoiceViewerWindow::SetUp();
        VareZevYht2::resetPrintGlobals();
        printer::clearAddedPrinters();
        tyot = std::make_shared<printer::RecordingBackend::Jobs>();
        // The lambda holds its own share of the job list, so a backend created later, at printing,
        // records into the same list that tekstit reads.
        printer::addPrinter(QStringLiteral("Testitulostin"),
                            [lista = tyot] { return std::make_unique<printer::RecordingBackend>(QStringLiteral("Testitulostin"), lista); });
        printer::setDefaultPrinterName(QStringLiteral("Testitulostin"));
        printer::selectDefaultPrinter();
        VareZevYht2::se_IniKirjoita(root + QStringLiteral("/kysytulo.oma"), {}, QStringLiteral("chkKysyTulostin"), QStringLiteral("0"));
    }
    // Undone in reverse: the printers and print globals are put back before the base fixture takes
    // down its own part.
    void TearDown() override
    {
        printer::clearAddedPrinters();
        printer::installRecordingPrinter();
        VareZevYht2::resetPrintGlobals();
        FinvoiceViewerWindow::TearDown();
    }
    // The texts of the last job, page by page joined into one list.
    QStringList tekstit() const
    {
        // Stays empty when nothing has been printed. Texts are trimmed and blank ones left out, so
        // an empty column leaves no trace in the list.
        QStringList t;
        if (tyot->empty())
            return t;
        for (const printer::Page &sivu : tyot->back().pages)
            for (const printer::DrawOp &op : sivu.ops)
                if (op.kind == printer::DrawOp::Kind::Text && !op.text.trimmed().isEmpty())
                    t << op.text.trimmed();
        return t;
    }
    std::shared_ptr<printer::RecordingBackend::Jobs> tyot;
};

TEST_F(FinvoiceListPrint, FiveColumnsDatesReadAndShortEntriesPrintedEmpty)
{
    QByteArray lyhyt = katseluLasku("Lyhyt Oy", "14", "1,00");
    // The replaced text must match katseluLasku to the byte, line end included, or nothing is
    // removed; the check of the second entry below would reveal that.
    lyhyt.replace("<InvoiceDate Format=\"CCYYMMDD\">20250301</InvoiceDate>\r\n", "");
    lyhyt.replace("<InvoiceTotalVatIncludedAmount AmountCurrencyIdentifier=\"EUR\">1,00</InvoiceTotalVatIncludedAmount>\r\n", "");
    kirjoita(era, QByteArray(katseluLasku("Ostaja Oy", "12", "124,00")).replace("20250301", "20250230") + lyhyt);
    frmFinvoiceKatselu w;
    listaa(w);
    ASSERT_EQ(w.lstLaskut->count(), 2);
    // With date and amount missing the entry simply stops after the number, without trailing
    // separators.
    EXPECT_EQ(w.lstLaskut->item(1)->text(), QStringLiteral("Lyhyt Oy > LASKU > 14"));
    w.cmdPaperille->click();
    EXPECT_TRUE(hook::shown().isEmpty()) << qPrintable(hook::lastShown().text);
    ASSERT_EQ(tyot->size(), 1u);
    const QStringList t = tekstit();
    // Each text must match a whole printed one, not a part of it. The first invoice's 20250230
    // comes out as 2.3.2025.
    for (const char *osa : {"Finvoice-verkkolaskut", "Velmor Laskutus", "Asiakas", "Laskutyyppi", "Laskunnumero", "Laskun pvm",
                            "Summa", "Ostaja Oy", "LASKU", "12", "2.3.2025", "124,00", "Lyhyt Oy", "14"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(osa))) << osa << "\n" << qPrintable(t.join(u'|'));
    EXPECT_TRUE(t.contains(era)) << qPrintable(t.join(u'|'));
    // The short entry's date and amount columns hold nothing: no other date, and the amounts are
    // the first row's and the total's.
    EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d{4}$"))), QStringList{"2.3.2025"});
    // The total equals the single amount because the short entry adds nothing to it.
    EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^\\d+,\\d\\d$"))), (QStringList{"124,00", "124,00"}));
    // After the short entry's number comes the total at once and then the page footer, so neither
    // of its last two columns printed anything.
    EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("Lyhyt Oy"))), (QStringList{"Lyhyt Oy", "LASKU", "14", "124,00", "Sivu 1"}));
    // The work database of the print is the user's own.
    EXPECT_TRUE(QFile::exists(platform::shell::privateWorkFolder() + QStringLiteral("/~finvyr.tmp")));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/~finvyr.tmp")));

    // An empty list prints the report, headings and all, without rows.
    w.txtFinvoicet->setText(home + QStringLiteral("/tyhja.xml"));
    kirjoita(w.txtFinvoicet->text(), QByteArray());
    hook::queueMsgBoxAnswer(platform::forms::vbOK);  // no message in the file
    w.cmdHae->click();
    ASSERT_EQ(w.lstLaskut->count(), 0);
    w.cmdPaperille->click();
    // Checked first because tekstit reads the last job; without a second one it would return the
    // first report's texts.
    ASSERT_EQ(tyot->size(), 2u);
    const QStringList tyhja = tekstit();
    EXPECT_TRUE(tyhja.contains(QStringLiteral("Finvoice-verkkolaskut")));
    EXPECT_TRUE(tyhja.contains(QStringLiteral("Laskunnumero")));
    EXPECT_FALSE(tyhja.contains(QStringLiteral("Ostaja Oy")));
}
