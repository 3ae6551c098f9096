// The dunning run on the road: in "Avoimet laskut" the command "Eräänt&yneille maksumuistutukset
// laskuittain" opens the dunning window listing the demo's overdue invoices and its processing date;
// "&Karhua" with the output "pdf tiedostoiksi tulostimelle" on the PDF printer writes one PDF per
// letter into the folder the window shows (the company's "pdfauto"), the stream and the collection agency's report where the window shows them, names
// them in its closing question and, on Yes, marks the rows in the ledger. Nothing goes into the home folder.
#include "road/ledger_road.h"

#include "company/ledger_settings.h"
#include "foundation/notepad_opener.h"
#include "letters/frmKarhue1Kirje.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "platform/shell/recorder.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

using namespace platform::forms;

namespace {

class LedgerDunningRoad : public DemoLedgerRoad {};

TEST_F(LedgerDunningRoad, OverdueInvoicesRemindedAsPdfAndMarked)
{
    asennaLomakkeet();
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    const QString yritys = root + QStringLiteral("/esimerkki/");
    const QStringList kotona = filesInHome();
    QString summat, raportti, kanta, kansio, virta, kasittelypaiva, lopuksi;
    int valittuja = 0, pdfNimia = 0;
    bool merkitty = false;
    platform::shell::ShellRecorder editori;
    Road road;
    const int tulos = road.run([&] {
        auto *w = reskontraan(road);
        ASSERT_TRUE(w);
        Road::answerNextDialog<frmKarhue1Kirje>([&](frmKarhue1Kirje &d) {
            kanta = QmvAloitus::gLaskutustietokanta;
            valittuja = d.grid->RowCount();
            summat = d.lblSummat->text();
            d.optPdf->setChecked(true);
            d.cboPrinter->setCurrentIndex(d.cboPrinter->findText(printer::PdfPrinterName));
            d.optEiToimenpiteita->setChecked(true);
            // Where the run writes, as the window shows it before the run.
            kansio = d.txtPdfKarhukansio->text();
            virta = d.txtTiedosto->text();
            raportti = d.txtPerintatoimistolleTD->text();
            kasittelypaiva = d.findChild<QLabel *>(QStringLiteral("lblKasittelypaiva"))->text();
            EXPECT_TRUE(d.txtPdfKarhukansio->isVisibleTo(&d));
            platform::forms::testhook::queueMsgBoxAnswer([&](const platform::forms::testhook::Shown &s) {
                lopuksi = s.text;
                return vbYes;
            });
            d.cmdSuorita[1]->click();
            if (d.viimeisinAjo()) {
                merkitty = d.viimeisinAjo()->merkitty;
                pdfNimia = int(d.viimeisinAjo()->pdfNimet.size());
            }
            if (QWidget *muistio = VareZevVemu::viimeksiAvattuMuistio())
                muistio->close();
            d.cmdPoistu->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuKarhue1kirje")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the dunning run")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    // Its windows opened from the menus, each checked on the laptop screen as it first showed.
    for (const char *ikkuna : {"frmKarhue1Kirje"})
        EXPECT_TRUE(road.windowsChecked().contains(QString::fromLatin1(ikkuna))) << ikkuna;
    EXPECT_EQ(kansio, yritys + QStringLiteral("pdfauto/"));
    EXPECT_EQ(virta, yritys + QStringLiteral("ekirje/TESTI.EPL"));
    EXPECT_TRUE(QFileInfo::exists(virta));
    EXPECT_TRUE(kasittelypaiva.startsWith(QStringLiteral("Käsittelypäivä ") +
                                          RsTiedosto::RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ")).trimmed()))
        << kasittelypaiva.toStdString();
    for (const QString &paikka : {kansio, virta, raportti})
        EXPECT_TRUE(lopuksi.contains(paikka)) << paikka.toStdString() << " in " << lopuksi.toStdString();
    EXPECT_EQ(filesInHome(), kotona);
    ASSERT_GT(valittuja, 0);
    EXPECT_TRUE(summat.startsWith(QStringLiteral("Erääntyneitä: %1 kpl, avoinna: ").arg(valittuja))) << summat.toStdString();
    EXPECT_TRUE(merkitty);
    EXPECT_EQ(pdfNimia, valittuja);

    const QStringList pdft = QDir(kansio).entryList({QStringLiteral("*.pdf")});
    EXPECT_EQ(pdft.size(), valittuja);
    // The letters read as a reader sees them (the letter-service stream keeps its own number form).
    QString kaikki;
    for (const QString &pdf : pdft) {
        QProcess teksti;
        teksti.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), kansio + pdf, QStringLiteral("-")});
        if (teksti.waitForFinished(30000))
            kaikki += QString::fromUtf8(teksti.readAllStandardOutput());
    }
    if (!pdft.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        EXPECT_TRUE(kaikki.contains(QStringLiteral("MAKSUMUISTUTUS"))) << kaikki.toStdString();
        EXPECT_TRUE(kaikki.contains(QStringLiteral("Korko"))) << kaikki.toStdString();
    }
    EXPECT_TRUE(editori.opened.contains(raportti) || QFileInfo::exists(raportti));

    auto db = platform::dao::Database::open(kanta);
    const QList<QVariantList> merkityt = db.ReadRows(
        QStringLiteral("SELECT Count(*) FROM Reskontra WHERE Karhupäivä IS NOT NULL AND Karhupäivä <> ''"));
    db.Close();
    ASSERT_EQ(merkityt.size(), 1);
    EXPECT_GE(merkityt[0][0].toInt(), valittuja);
}

}  // namespace
