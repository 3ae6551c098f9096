// Printing on the road: the demo company with the shipped layouts (as ./run.sh sets it up), its
// eight-row invoice opened as a template with "Avaa &vanha lasku...", "Tulo&sta", the PDF printer
// chosen in the printer choice, the file saved under the proposed name, Yes to the acceptance: a
// PDF named by the job title that reads as the invoice, and the invoice stored as a new one.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "company/company_settings.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_globals.h"
#include "invoice_entry/window/frmLasku.h"
#include "invoice_entry/dialogs/frmVanhatLaskut.h"
#include "platform/dao/Database.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "report_engine/frmTulostin.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace platform::forms;

namespace {

struct Otsikko {
    QString tunniste, numero, nimi, viite;
};

class PrintRoad : public DemoRoad {
protected:
    void SetUp() override
    {
        DemoRoad::SetUp();
        asennaLomakkeet();
    }


    QList<Otsikko> otsikot() const
    {
        QList<Otsikko> t;
        auto db = platform::dao::Database::open(root + QStringLiteral("/esimerkki/esimerkki.qas"));
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste, Laskunnumero, Laskutusnimi, Viitenumero "
                                                  "FROM Laskuotsikot ORDER BY Val(Laskunnumero)"),
                                   platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            t.append({rs.Fields[0].Value().toString(), rs.Fields[1].Value().toString(),
                      rs.Fields[2].Value().toString(), rs.Fields[3].Value().toString()});
        return t;
    }

    int rivejaLaskulla(const QString &tunniste) const
    {
        auto db = platform::dao::Database::open(root + QStringLiteral("/esimerkki/esimerkki.qas"));
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Tuoterivit WHERE Laskuntunniste = ?"),
                                   platform::dao::dbOpenSnapshot, {tunniste});
        return rs.Fields[0].Value().toInt();
    }
};

TEST_F(PrintRoad, DemoInvoicePrintsToAPdfNamedByTheJobTitleAndIsStoredOnAcceptance)
{
    const QList<Otsikko> ennen = otsikot();
    ASSERT_EQ(ennen.size(), 7);
    const Otsikko pohja = ennen.at(3);  // one page of the shipped layout
    ASSERT_EQ(pohja.numero, QStringLiteral("4"));
    ASSERT_EQ(rivejaLaskulla(pohja.tunniste), 8);

    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    QString otsikko;          // the job title the print should carry
    QString ehdotettuKansio;  // the save dialog's proposal
    QString ehdotettuNimi;
    QString numero;
    Road road;
    const int tulos = road.run([&] {
        ASSERT_TRUE(road.waitForWindow(QStringLiteral("frmMDI")));
        ASSERT_TRUE(road.waitUntil([&] { return lasku(); }, QStringLiteral("the invoice-entry window")));
        frmLasku *w = lasku();

        // The eight-row invoice, second when sorted by date descending (under today's), opened as a
        // template.
        QString ylin, valittu;
        Road::answerNextDialog<frmVanhatLaskut>([&](frmVanhatLaskut &d) {
            d.lstJarjKentta->setCurrentText(QStringLiteral("Päivämäärä"));
            d.optDesc->click();
            ylin = d.grdLaskut->Text(0, 2);
            // Newest first: today's, the demo month's credit note and discounted invoice, then the fourth.
            d.grdLaskut->moveTo(3, 2);
            valittu = d.grdLaskut->Text(d.grdLaskut->Row(), 2);
            d.cmdAvaaLaskuPohjaksi->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoAvaaLasku")));
        ASSERT_TRUE(road.waitUntil([&] { return LsGlobaalit::UserDataLaskOs(0, 1).toString() == pohja.nimi; },
                                   QStringLiteral("the stored invoice on the screen as a template")));
        EXPECT_EQ(ylin, QStringLiteral("5"));
        EXPECT_EQ(valittu, QStringLiteral("4"));
        EXPECT_FALSE(LsGlobaalit::gAvattuKorjattavaksi);
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());
        numero = LsGlobaalit::UserDataOts1(0, 1).toString();
        EXPECT_EQ(numero, QStringLiteral("8"));

        // The title of the job: the document's date, number and the company's name, 30 characters.
        const QDate pvm = QDate::fromString(LsGlobaalit::UserDataOts1(1, 1).toString(), QStringLiteral("d.M.yyyy"));
        ASSERT_TRUE(pvm.isValid());
        const QString yritys = LsPerustiedot::Perustieto(QStringLiteral("NIMI"));
        ASSERT_FALSE(yritys.isEmpty());
        otsikko = (pvm.toString(QStringLiteral("yyyyMMdd")) + u'_' + numero + u'_' + yritys).left(30).trimmed();

        // The printer choice: the PDF printer. Its file is saved where and as the dialog proposes.
        Road::answerNextDialog<frmTulostin>([&](frmTulostin &d) {
            const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
            ASSERT_GE(rivi, 0);
            d.lst->setCurrentIndex(rivi);
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            ehdotettuKansio = d.InitDir;
            ehdotettuNimi = d.FileName;
            // Pressing "Tallenna" on the proposal, as the file dialog then answers.
            if (d.FileName.isEmpty())
                return false;
            d.FileName = QDir(QFileInfo(d.InitDir).isDir() ? d.InitDir : QDir::currentPath()).filePath(d.FileName);
            return true;
        });
        Road::answerNextMessageBox(vbYes);
        ASSERT_EQ(w->cmdTulosta->text(), QStringLiteral("Tulo&sta"));
        ASSERT_TRUE(road.click(w, QStringLiteral("cmdTulosta")));
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0 && !w->gLsTulostusKaynnissa; },
                                   QStringLiteral("the print and the acceptance")));
        EXPECT_EQ(Road::takeMessagesShown(), QStringList({QStringLiteral("Hyväksytäänkö lasku?")}));
        // Accepted and stored: the screen is ready for the next document.
        EXPECT_TRUE(LsGlobaalit::UserDataLaskOs(0, 1).toString().isEmpty());

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);

    // The PDF, proposed in the home folder under the job title, and saved there.
    EXPECT_EQ(QDir(ehdotettuKansio).absolutePath(), QDir(home).absolutePath());
    EXPECT_EQ(ehdotettuNimi, printer::PdfBackend::fileNameFor(otsikko));
    const QString pdf = QDir(home).filePath(printer::PdfBackend::fileNameFor(otsikko));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();

    // Stored: an eighth header with the template's customer and its eight rows.
    const QList<Otsikko> jalkeen = otsikot();
    ASSERT_EQ(jalkeen.size(), 8);
    const Otsikko &uusi = jalkeen.last();
    EXPECT_EQ(uusi.numero, numero);
    EXPECT_EQ(uusi.nimi, pohja.nimi);
    EXPECT_FALSE(uusi.viite.isEmpty());
    EXPECT_NE(uusi.viite, pohja.viite);  // the new invoice's own reference
    EXPECT_EQ(rivejaLaskulla(uusi.tunniste), 8);

    // What a reader finds in it: the billing name and the stored invoice's reference.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF (scripts/install-deps.sh)";
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0);
    const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(teksti.contains(uusi.nimi)) << teksti.toStdString();
    // The reference as printed: in groups of five from the right, in the header and on the transfer form.
    QString ryhmitelty;
    for (qsizetype loppu = uusi.viite.size(); loppu > 0; loppu -= 5)
        ryhmitelty.prepend(uusi.viite.mid(qMax<qsizetype>(0, loppu - 5), qMin<qsizetype>(5, loppu)) +
                           (ryhmitelty.isEmpty() ? QString() : QStringLiteral(" ")));
    for (const char *otsake : {"Viitenumero", "Ref\\.nr"})
        EXPECT_TRUE(teksti.contains(QRegularExpression(QString::fromLatin1(otsake) + QStringLiteral(" +") +
                                                       QRegularExpression::escape(ryhmitelty) + u'\n')))
            << otsake << " " << ryhmitelty.toStdString() << "\n" << teksti.toStdString();
}

}  // namespace
