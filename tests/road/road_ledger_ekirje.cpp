// Reminder letters on the road: in "Avoimet laskut" the command "Erääntyneille maksumuistutus
// e&Kirjeenä" writes one eKirje letter for each customer with overdue demo invoices and opens the
// stream in the program's notepad; "Eräänt&yneille maksumuistutukset laskuittain" opens the dunning window with
// its settings, whose "Sulje" keeps them.
#include "road/ledger_road.h"

#include "foundation/notepad_opener.h"
#include "letters/frmKarhue1Kirje.h"
#include "letters/frmKarhueKirje.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/recorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace platform::forms;

namespace {

// Runs the two reminder dialogs one after the other in a single session and checks them mostly
// after the program has ended. The handlers copy what they see into variables declared outside the
// run, because the dialogs are gone by the time of the checks. The path in virta ties the first
// half together: it is typed into the dialog, looked for in whatever opened the stream, and
// finally read from disk. The second half changes one setting, closes the window and reads the
// settings file back.
class LedgerEkirjeRoad : public DemoLedgerRoad {};

TEST_F(LedgerEkirjeRoad, RemindersAsAnEkirjeStreamAndTheDunningWindow)
{
    asennaLomakkeet();
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    const QString virta = QDir::homePath() + QStringLiteral("/muistutukset.epl");
    QString muistiossa, yhteenveto, lomakepohja, saratYht, tallennettu;
    QStringList viestit;
    // Starts as true so that the expectation of false at the end can be met only if the dunning
    // window's handler has run.
    bool sahkopostiNakyy = true;
    platform::shell::ShellRecorder editori;
    Road road;
    const int tulos = road.run([&] {
        auto *w = reskontraan(road);
        ASSERT_TRUE(w);
        ASSERT_GT(w->grdAvoimetLaskut->RowCount(), 0);

        Road::answerNextDialog<frmKarhueKirje>([&](frmKarhueKirje &d) {
            d.txtTiedosto->setText(virta);
            d.cmdKarhua->click();
            yhteenveto = d.txtYhteenveto->toPlainText();
            d.cmdPeruuta->click();
        });
        Road::answerNextMessageBox(vbOK);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuKarhuEkirje")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the eKirje reminder run")));
        // Taken before the dunning window opens, so the count of one checked below concerns the
        // eKirje run alone.
        viestit = Road::takeMessagesShown();
        // The stream is open in the editor the user chose: the program's notepad, which the user
        // closes, or an editor program, which the recorder stands in for.
        if (QWidget *muistio = VareZevVemu::viimeksiAvattuMuistio()) {
            if (auto *td = muistio->findChild<QLabel *>(QStringLiteral("lblTd")))
                muistiossa = td->text();
            muistio->close();
        }
        // The notepad's label, a started program's arguments and the list of opened files are
        // three routes to the same answer: whichever was used, muistiossa ends up equal to virta,
        // and stays empty if the stream was opened nowhere.
        for (const platform::shell::ShellRecorder::Start &s : editori.started)
            if (s.arguments.contains(virta))
                muistiossa = virta;
        if (editori.opened.contains(virta))
            muistiossa = virta;

        Road::answerNextDialog<frmKarhue1Kirje>([&](frmKarhue1Kirje &d) {
            // Tabs are numbered from zero, so index 4 is the fifth tab; it is expected to be
            // hidden.
            sahkopostiNakyy = d.SSTab1->isTabVisible(4);
            lomakepohja = d.txtLomakePohja->text();
            saratYht = d.lblSaratYht->text();
            d.txtYhteystiedot->setText(QStringLiteral("Esimerkki Oy / 09 123"));
            d.cmdSulje->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuKarhue1kirje")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the dunning window")));
        // Read after the dialog has closed but while the program is still running, so the contact
        // details must have been saved by "Sulje" and not by the program's exit.
        QFile asetukset(frmKarhue1Kirje::asetustiedosto());
        if (asetukset.open(QIODevice::ReadOnly))
            tallennettu = QString::fromLatin1(asetukset.readAll());

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    // Stops the test on any other count, which also keeps viestit[0] below from reading an empty
    // list.
    ASSERT_EQ(viestit.size(), 1) << viestit.join(u'\n').toStdString();
    EXPECT_TRUE(viestit[0].startsWith(QStringLiteral("Karhuttu "))) << viestit[0].toStdString();
    EXPECT_TRUE(yhteenveto.startsWith(QStringLiteral("eKarhuttu "))) << yhteenveto.toStdString();
    EXPECT_EQ(muistiossa, virta);

    QFile f(virta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tavut = f.readAll();
    EXPECT_TRUE(tavut.startsWith("EPL1")) << tavut.left(100).constData();
    // The line break in the pattern demands a record at the start of a line, so the same letters
    // inside some text do not count.
    EXPECT_GT(tavut.count("\r\nEPLK"), 0);
    EXPECT_TRUE(tavut.contains("\r\n50MAKSUMUISTUTUS"));
    // In UTF-8 the letters ä and ö begin with the byte C3 (ä is C3 A4), while in Latin-1 ä is the
    // single byte E4.
    EXPECT_FALSE(tavut.contains('\xc3')) << "no UTF-8 in the stream";

    EXPECT_FALSE(sahkopostiNakyy);
    EXPECT_EQ(lomakepohja, QStringLiteral("EPL8DEFF"));
    EXPECT_EQ(saratYht, QStringLiteral("94"));  // read from the reminder window's settings
    EXPECT_TRUE(tallennettu.contains(QStringLiteral("txtYhteystiedot = Esimerkki Oy / 09 123")));
}

}  // namespace
