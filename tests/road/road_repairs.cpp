// The repairs and checks on the road: the company list's "A&ja aineistotarkistus..." on the demo
// database hands its report to the desktop; the database list's "&Korjaa reskontra (puuttuvat
// arvot) ..." on a copy with a broken date repairs it and shows its report in the program's notepad;
// "Poista trivi&db.tmp" deletes the row buffer and "Etsi virheellinen päivämäärä laskuotsikoista..."
// shows a copy's bad header date in the notepad.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/maintenance/data_check.h"
#include "app/notepad/frmVelmorMuistio.h"
#include "app/start/frmVuodet.h"
#include "foundation/frmKayttajakohtainenLevyasema.h"
#include "foundation/data_root.h"
#include "foundation/notepad_opener.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/recorder.h"
#include "platform/text/codepages.h"

#include <QFile>
#include <QPlainTextEdit>

using namespace platform::forms;

namespace {

// Runs the maintenance menus against the demo database and a copy of it damaged with the
// impossible date 31.2.2025. Each test prepares its files before Main starts: the copy, and a
// settings file that selects the program's own notepad, so that reports open in windows the test
// can inspect. Answers and file names are queued ahead of the menu choice that uses them. The
// outcome is then read from the notepad, the disk or the copy itself.
class RepairRoad : public DemoRoad {};

TEST_F(RepairRoad, DataCheckAndLedgerRepairFromTheLists)
{
    const QString kansio = root + QStringLiteral("/esimerkki/");
    const QString demo = kansio + QStringLiteral("esimerkki.qas");
    const QString kopio = kansio + QStringLiteral("kopio.qas");
    // QFile::copy does not overwrite, so a copy left from before would fail the test here.
    ASSERT_TRUE(QFile::copy(demo, kopio));
    QString rikottu;
    {
        // The inner block closes the database and recordset before the program starts working on
        // the same file.
        auto db = platform::dao::Database::open(kopio);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste FROM Reskontra"), platform::dao::dbOpenSnapshot);
        ASSERT_FALSE(rs.Eof());
        // The key is kept so that the same ledger row can be found again after the repair.
        rikottu = rs.Fields[0].Value().toString();
        // February 2025 has 28 days, so this text has the form of a date but names no day.
        db.Execute(QStringLiteral("UPDATE Reskontra SET Eräpäivä = '31.2.2025' WHERE Reskontratunniste = ?"), {rikottu});
    }
    // The user's text editor is the program's own notepad.
    writeBytes(root + QStringLiteral("/divuveza.oma"), "optVelmorMuistioinen = True\r\n");
    // Unloading after the write keeps an instance loaded earlier from staying in use with older
    // settings.
    frmKayttajakohtainenLevyasema::unload();

    // The recorder has to exist before the menus run; its empty list later shows that the report
    // was not handed to the desktop.
    platform::shell::ShellRecorder shell;
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        // The data check is given the demo database itself, not the damaged copy.
        platform::forms::testhook::queueFileName(demo);
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuAjaAineistotarkistus")));
        // The report opens where the user's text files open: here, the program's own notepad.
        const QString raportti = Aineistotarkistus::raportinPolku();
        frmVelmorMuistio *tarkistus = nullptr;
        // The assignment is also the condition: the pointer stays null until a notepad has been
        // opened, and the wait ends with it set.
        ASSERT_TRUE(road.waitUntil(
            [&] { return (tarkistus = qobject_cast<frmVelmorMuistio *>(VareZevVemu::viimeksiAvattuMuistio())); },
            QStringLiteral("the data check")));
        EXPECT_EQ(tarkistus->tiedostopolku(), raportti);
        EXPECT_TRUE(shell.opened.isEmpty());
        tarkistus->close();
        QFile f(raportti);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The report is stored as ANSI bytes, so it is decoded before the comparison. Only its
        // heading, down to the database path, is compared.
        EXPECT_TRUE(platform::text::decode(f.readAll(), platform::text::Codec::Ansi)
                        .startsWith(QStringLiteral("Aineistotarkistus\r\nVelmor Laskutus\r\nTarkistettava tietokanta ") + demo));

        ASSERT_TRUE(road.clickRow(luettelo, QStringLiteral("grdYritykset"), 0));
        ASSERT_TRUE(road.pressKey(luettelo, Qt::Key_Return));
        auto *vuodet = qobject_cast<frmVuodet *>(road.waitForWindow(QStringLiteral("frmVuodet")));
        ASSERT_TRUE(vuodet);
        // The copy is found by its path, so its place in the list does not matter. If it is not
        // listed, rivi stays -1 and the assertion below stops the steps.
        int rivi = -1;
        for (int i = 0; i < vuodet->rivit().size(); ++i)
            if (vuodet->rivit().at(i).polku == kopio)
                rivi = i;
        ASSERT_GE(rivi, 0);
        ASSERT_TRUE(road.clickRow(vuodet, QStringLiteral("grdVuodet"), rivi));
        Road::answerNextMessageBox(vbYes);
        ASSERT_TRUE(road.chooseMenu(vuodet, QStringLiteral("mnuKorjaaTietokanta")));
        frmVelmorMuistio *muistio = nullptr;
        // The last opened notepad can still be the one from the data check. Without the comparison
        // the wait could end at once on that window, before the repair has written its report.
        ASSERT_TRUE(road.waitUntil(
            [&] {
                muistio = qobject_cast<frmVelmorMuistio *>(VareZevVemu::viimeksiAvattuMuistio());
                return muistio && muistio != tarkistus;
            },
            QStringLiteral("the repair report in the notepad")));
        EXPECT_EQ(muistio->tiedostopolku(), kansio + QStringLiteral("~reskvir.tmp"));
        EXPECT_TRUE(muistio->isVisible());
        {
            auto db = platform::dao::Database::open(kopio);
            // The repair is expected to empty the impossible date, not replace it with another
            // day: one row with one null value.
            EXPECT_EQ(db.ReadRows(QStringLiteral("SELECT Eräpäivä FROM Reskontra WHERE Reskontratunniste = ?"), {rikottu}),
                      QList<QVariantList>{{QVariant()}});
        }
        muistio->close();
        ASSERT_TRUE(road.chooseMenu(vuodet, QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    // The list may hold other messages from the session, so only the presence of this question is
    // checked.
    EXPECT_TRUE(Road::takeMessagesShown().contains(QStringLiteral("Korjataanko tietokanta ") + kopio + QStringLiteral(" ?")));
}

TEST_F(RepairRoad, RowBufferAndBadHeaderDatesFromTheCompanyList)
{
    const QString kansio = root + QStringLiteral("/esimerkki/");
    const QString kopio = kansio + QStringLiteral("kopio.qas");
    ASSERT_TRUE(QFile::copy(kansio + QStringLiteral("esimerkki.qas"), kopio));
    {
        auto db = platform::dao::Database::open(kopio);
        // The due date 15.3.2025 is a real day, so the header date is the only impossible one in
        // this row. The number 9001 identifies it in the report.
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä, Eräpäivä) "
                                  "VALUES ('9001', '9001', '31.2.2025', '15.3.2025')"));
    }
    writeBytes(root + QStringLiteral("/divuveza.oma"), "optVelmorMuistioinen = True\r\n");
    frmKayttajakohtainenLevyasema::unload();

    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        const QString puskuri = VareZevYhteinen::fe_TempHakemisto() + QStringLiteral("trividb.tmp");
        // The content does not matter here; the file only has to exist for the menu to delete it.
        writeBytes(puskuri, "x");
        // Two boxes follow each other: Yes confirms the deletion and OK closes the notice that it
        // was done. The message list below checks both texts in that order.
        Road::answerNextMessageBox(vbYes);
        Road::answerNextMessageBox(vbOK);
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuPoistaTriviDB")));
        ASSERT_TRUE(road.waitUntil([&] { return !QFile::exists(puskuri); }, QStringLiteral("the row buffer deleted")));
        EXPECT_EQ(Road::takeMessagesShown(),
                  QStringList({QStringLiteral("Poistetaanko tiedosto ") + puskuri, QStringLiteral("Poistettu ") + puskuri}));

        platform::forms::testhook::queueFileName(kopio);
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuEtsiPaivamaaraVirhe")));
        frmVelmorMuistio *muistio = nullptr;
        ASSERT_TRUE(road.waitUntil(
            [&] { return (muistio = qobject_cast<frmVelmorMuistio *>(VareZevVemu::viimeksiAvattuMuistio())); },
            QStringLiteral("the bad header dates in the notepad")));
        EXPECT_TRUE(muistio->tiedostopolku().endsWith(QStringLiteral("/pvm.log")));
        // QPlainTextEdit returns its lines separated by a bare \n, whatever line ends the file
        // has. On failure the whole text is printed.
        EXPECT_TRUE(muistio->txtVelmorMuistio->toPlainText().contains(
            QStringLiteral("Laskunnumero 9001\nPäivämäärä 31.2.2025\n-------------------------------")))
            << muistio->txtVelmorMuistio->toPlainText().toStdString();
        muistio->close();
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
