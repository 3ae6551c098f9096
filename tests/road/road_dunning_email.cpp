// The reminder e-mails on the road, in debug mode: the dunning window shows its e-mail tab, the
// preset button sets its options, and "&Karhua" with PDF letters and e-mail to a local SMTP sink
// shows the review list, sends one message per letter with the sample and closing messages to the
// sender, shows the outcome, and then asks the marking question.
#include "road/ledger_road.h"
#include "support/smtp_sink.h"

#include "foundation/globals.h"
#include "foundation/notepad_opener.h"
#include "letters/frmKarhue1Kirje.h"
#include "letters/frmMeilaaBlat.h"
#include "letters/frmMeilaaKenelle.h"
#include "company/dialog_settings.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "platform/shell/recorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace platform::forms;

namespace {

// Runs one full dunning round through the real windows and checks it from both ends, what the
// windows reported and what the SMTP sink received. Mail settings pointing at the sink are stored
// before the event loop starts. Dialog and message box answers are queued ahead of the click that
// needs them, and the handlers copy results into locals of the test. Those locals are checked
// after the program has ended, when the dialogs no longer exist. The fixture itself only puts the
// debug flag back.
class DunningEmailRoad : public DemoLedgerRoad {
protected:
    void TearDown() override
    {
        // The flag is static, so it would carry over into later tests in the same process if it
        // stayed set.
        VareZevYht2::gDebugTila = false;
        DemoLedgerRoad::TearDown();
    }
};

TEST_F(DunningEmailRoad, RemindersMailedToTheSinkAfterReviewThenMarked)
{
    asennaLomakkeet();
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    VareZevYht2::gDebugTila = true;
    // Declared outside the run so that its port is known when the settings are stored and its
    // messages can still be read after the program has ended.
    testsupport::SmtpSink sink;
    {
        // The mailer's server settings, which the reminder e-mails use.
        frmMeilaaBlat meilaaja;
        // The stored values are loaded into the form first, so the save below starts from them and
        // only the three fields set here are changed.
        frmMeilaaBlat::asetukset().lataa(&meilaaja);
        meilaaja.txtsmtp->setText(QStringLiteral("127.0.0.1"));
        meilaaja.txtPortti->setText(QString::number(sink.port()));
        meilaaja.cboSalaus->setCurrentText(QStringLiteral("ei"));
        ASSERT_TRUE(frmMeilaaBlat::asetukset().tallenna(&meilaaja));
    }
    const QString kansio = QDir::homePath() + QStringLiteral("/karhumeilit/");
    // The folder is removed and not created again here, so the run is handed a path that does not
    // exist yet.
    QDir(kansio).removeRecursively();
    bool valilehti = false, esiasetus = false, merkitty = false;
    int kirjeita = 0, tarkistettavia = 0;
    QStringList viestit;
    platform::shell::ShellRecorder kuori;
    Road road;
    // A failing ASSERT inside the lambda returns from the lambda only. The checks after the run
    // still execute, against whatever the locals held by then.
    const int tulos = road.run([&] {
        auto *w = reskontraan(road);
        ASSERT_TRUE(w);
        // The handler is queued before the menu command, since the dialog is driven from inside it
        // once it opens.
        Road::answerNextDialog<frmKarhue1Kirje>([&](frmKarhue1Kirje &d) {
            valilehti = d.SSTab1->isTabVisible(4) && d.chkSahkoPostita->isVisible();
            d.SSTab1->setCurrentIndex(4);
            d.cmdAsetaAvoinSwithMail->click();
            // The preset is read straight after its click, because the lines below overwrite part
            // of it.
            esiasetus = d.optSmtpLahetys->isChecked() && d.chkLahetaAluksiMalliviestiItselle->isChecked() &&
                        d.chkLahetaKuittausmeili->isChecked() && d.chkTauko->isChecked() &&
                        d.txtTauko->text() == QLatin1String("5") && !d.chkOutlook->isChecked();
            // The preset switches this on with 5 in txtTauko; clearing it keeps that option out of
            // the run.
            d.chkTauko->setChecked(false);
            // The sender and the common recipient differ, which lets the recipient checks tell the
            // sample and closing messages from the letters.
            d.txtFrom->setText(QStringLiteral("laskutus@example.fi"));
            d.optEmailKaikille->setChecked(true);
            d.txtEmailKaikille->setText(QStringLiteral("asiakkaat@example.fi"));
            d.optPdf->setChecked(true);
            d.chkSahkoPostita->setChecked(true);
            d.cboPrinter->setCurrentIndex(d.cboPrinter->findText(printer::PdfPrinterName));
            d.txtPdfKarhukansio->setText(kansio);
            d.optEiToimenpiteita->setChecked(true);
            // This and the two message box answers are queued before cmdSuorita is clicked, in the
            // order in which the run asks for them.
            Road::answerNextDialog<frmMeilaaKenelle>([&](frmMeilaaKenelle &k) {
                tarkistettavia = k.grd->rowCount();
                k.cmdOK->click();
            });
            Road::answerNextMessageBox(vbOK);   // the outcome
            Road::answerNextMessageBox(vbYes);  // the marking question
            // Discards what was recorded so far, so that viestit holds just the boxes of this run
            // and can be checked for exactly two.
            Road::takeMessagesShown();
            d.cmdSuorita[1]->click();
            viestit = Road::takeMessagesShown();
            // With no run recorded, kirjeita stays 0 and the check that it is above 0 fails after
            // the run.
            if (d.viimeisinAjo()) {
                merkitty = d.viimeisinAjo()->merkitty;
                kirjeita = int(d.viimeisinAjo()->pdfNimet.size());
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
    EXPECT_TRUE(valilehti);
    EXPECT_TRUE(esiasetus);
    ASSERT_GT(kirjeita, 0);
    // The sample, one message per letter, the closing message.
    EXPECT_EQ(tarkistettavia, kirjeita + 2);
    // With 3 letters the sink holds 5 messages: index 0 is the sample, 1 to 3 the letters and 4
    // the closing message. The size is asserted before anything is indexed.
    const auto saapuneet = sink.messages();
    ASSERT_EQ(saapuneet.size(), kirjeita + 2);
    EXPECT_EQ(saapuneet.first().recipients, QStringList{QStringLiteral("laskutus@example.fi")});
    EXPECT_EQ(saapuneet[1].recipients, QStringList{QStringLiteral("asiakkaat@example.fi")});
    EXPECT_EQ(saapuneet.last().recipients, QStringList{QStringLiteral("laskutus@example.fi")});
    EXPECT_TRUE(saapuneet[1].attachment().startsWith("%PDF"));
    // The outcome, then the marking question.
    ASSERT_EQ(viestit.size(), 2);
    // The reported count includes the sample and the closing message, so 3 letters read as 5
    // e-mails.
    EXPECT_TRUE(viestit[0].startsWith(QStringLiteral("Lähetetty %1 sähköpostia").arg(kirjeita + 2)))
        << viestit[0].toStdString();
    EXPECT_TRUE(viestit[1].endsWith(QStringLiteral("\n\nMerkitään nämä laskut perityiksi ja siirretään jatkoperintään")))
        << viestit[1].toStdString();
    EXPECT_TRUE(merkitty);
}

}  // namespace
