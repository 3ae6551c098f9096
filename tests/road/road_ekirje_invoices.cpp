// Invoices as eKirje letters on the road: invoice entry's "V&erkkolasku" → "&eKirje..." writes one
// letter per demo invoice of the range, with its total and barcode record, into the file the window
// shows (the company's "ekirje" folder; nothing goes into the home folder), names it when it is done
// and opens the stream in the program's notepad in its code page (850, named in the status line); the
// stream printed through the letter renderer to PDF reads back with the rows.
#include "road/demo_road.h"

#include "app/notepad/frmVelmorMuistio.h"
#include "foundation/notepad_opener.h"
#include "letters/frmXmleKirje.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "platform/printer/printers.h"
#include "platform/shell/recorder.h"
#include "report_engine/print_stream.h"
#include "letters/reminder_window_base.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

using namespace platform::forms;

namespace {

// Follows one eKirje stream from the invoice database to printed PDF text. The expected invoice
// numbers are read from the database first; the dialog then writes the stream, and the same
// numbers are looked for in its bytes and later in the PDFs. The home folder is compared before
// the PDF part creates its own folder there, so that order matters. Reading the PDFs needs the
// external program pdftotext, and without it the test ends as skipped after the stream and the
// number of PDFs have been checked.
class EkirjeInvoiceRoad : public DemoRoad {};

TEST_F(EkirjeInvoiceRoad, DemoInvoicesAsEkirjeLettersOpenInTheEditorAndPrintToPdf)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    // Snapshot of the home folder, compared after the run to show that writing the letters added
    // nothing there.
    const QStringList kotona = filesInHome();
    QString virta, muistionTeksti, muistionTila;
    QStringList viestit, laskut;
    QString laskutus;
    bool muistiossa = false;
    platform::shell::ShellRecorder editori;
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("the invoice-entry window")));
        auto *lasku = qobject_cast<frmLasku *>(lapsiNakyvissa(QStringLiteral("frmLasku")));
        ASSERT_TRUE(lasku);
        laskutus = QmvAloitus::gLaskutustietokanta;
        {
            // The inner block ends the database object's life before the dialog is opened on the
            // same invoices.
            auto db = platform::dao::Database::open(laskutus);
            // Val sorts the numbers by value, so 10 comes after 9 and not after 1.
            for (const QVariantList &r : db.ReadRows(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot "
                                                                    "ORDER BY Val(Laskunnumero)")))
                if (!r[0].toString().endsWith(u'K'))
                    laskut << r[0].toString();
        }
        // With an empty list the later counts could agree at zero and the loops would check
        // nothing.
        ASSERT_FALSE(laskut.isEmpty());

        Road::answerNextDialog<frmXmleKirje>([&](frmXmleKirje &d) {
            d.txtEkaLsno->setText(QStringLiteral("1"));
            d.txtVikaLsno->setText(QStringLiteral("999"));
            // The file name is read and not set, so it is the window's own default that is checked
            // against the company's folder.
            virta = d.txtTiedosto->text();
            d.optASCII->setChecked(true);  // the code page the renderer reads
            d.optMuistio->setChecked(true);
            d.cmdOK->click();
            // Clicked after cmdOK has done its work, to leave the dialog.
            d.cmdPeruuta->click();
        });
        Road::answerNextMessageBox(vbOK);
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuekirje")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the eKirje run")));
        viestit = Road::takeMessagesShown();
        // The program's notepad, closed by the user, or an editor program the recorder stands in for.
        if (QWidget *muistio = VareZevVemu::viimeksiAvattuMuistio()) {
            muistiossa = true;
            if (auto *m = qobject_cast<frmVelmorMuistio *>(muistio)) {
                muistionTeksti = m->txtVelmorMuistio->toPlainText();
                muistionTila = m->tilaviesti();
            }
            muistio->close();
        }
        for (const platform::shell::ShellRecorder::Start &s : editori.started)
            muistiossa = muistiossa || s.arguments.contains(virta);
        muistiossa = muistiossa || editori.opened.contains(virta);

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(virta, root + QStringLiteral("/esimerkki/ekirje/POSTIA.EPL"));
    EXPECT_EQ(filesInHome(), kotona);
    // The text is there only if the program's own notepad opened; with an external editor these
    // checks are passed over.
    if (!muistionTeksti.isEmpty()) {
        EXPECT_TRUE(muistionTeksti.contains(QStringLiteral("äivä"), Qt::CaseInsensitive)) << muistionTeksti.left(2000).toStdString();
        // These two characters are what code page 850 bytes turn into when read as Windows-1252:
        // 0x8E is Ä in 850 but Ž in 1252, and 0x84 is ä but „. Finding either would mean the wrong
        // code page was used.
        EXPECT_FALSE(muistionTeksti.contains(QStringLiteral("Ž")) || muistionTeksti.contains(QStringLiteral("„")));
        EXPECT_TRUE(muistionTila.contains(QStringLiteral("PC-koodisivu 850"))) << muistionTila.toStdString();
    }
    ASSERT_EQ(viestit.size(), 1) << viestit.join(u'\n').toStdString();
    EXPECT_EQ(viestit[0], QStringLiteral("Tallennettu %1 iPost -eKirjettä tiedostoon %2").arg(laskut.size()).arg(virta));
    EXPECT_TRUE(muistiossa);

    QFile f(virta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tavut = f.readAll();
    EXPECT_TRUE(tavut.startsWith("EPL1")) << tavut.left(100).constData();
    // Counts records that start right after a line end, one per letter: seven invoices must give
    // seven. The EPL1 record at the start of the file does not match.
    EXPECT_EQ(tavut.count("\r\nEPLK"), laskut.size());
    // The space after the number keeps invoice 1 from being found in "LASKU 10".
    for (const QString &n : laskut)
        EXPECT_TRUE(tavut.contains("LASKU " + n.toLatin1() + ' ')) << n.toStdString();

    // The stream through the letter renderer to PDF files, one per letter.
    const QString kansio = QDir::homePath() + QStringLiteral("/kirjeet");
    QDir().mkpath(kansio);
    // The settings are global to the printer backend, so they are set just for this print and put
    // back to empty afterwards.
    printer::setPdfSettings({kansio, {}});
    ASSERT_TRUE(VareZevVemu::se_TulostaOhjauskoodeillaPdf(virta, printer::PdfPrinterName, {}));
    printer::setPdfSettings({});
    const QStringList pdft = QDir(kansio).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdft.size(), laskut.size());
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF (scripts/install-deps.sh)";
    QString teksti;
    for (const QString &pdf : pdft) {
        QProcess p;
        // The final "-" sends the text to standard output, and -layout keeps the columns of a row
        // on one line.
        p.start(pdftotext, {QStringLiteral("-layout"), kansio + u'/' + pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(60000));
        teksti += QString::fromUtf8(p.readAllStandardOutput());
    }
    {
        auto db = platform::dao::Database::open(laskutus);
        // Nz turns a null name into an empty one, so both kinds are dropped. Only the first 12
        // characters must appear, which lets a long name be cut or wrapped after that.
        for (const QVariantList &r : db.ReadRows(QStringLiteral("SELECT Nimike FROM Tuoterivit WHERE Nz(Nimike, '') <> ''")))
            EXPECT_TRUE(teksti.contains(r[0].toString().left(12))) << r[0].toString().toStdString() << ": "
                                                                   << teksti.toStdString();
    }
    for (const QString &n : laskut)
        EXPECT_TRUE(teksti.contains(QStringLiteral("LASKU ") + n)) << n.toStdString();
}

}  // namespace
