// The hand-off to the operator's connection program against a stand-in program: the call string, the
// status path, the wait and its limits, the silenced and the asked time-out, the refusals, and the
// location window.
#include "company/company_fixture.h"
#include "fake_apix_connection.h"

#include "einvoice/apix_connection.h"
#include "einvoice/apix_handoff.h"
#include "einvoice/frmApixinOdotusviesti.h"
#include "einvoice/frmVelmorApixYhteysSijainti.h"
#include "foundation/dates.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/processes.h"
#include "platform/shell/recorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

namespace hook = platform::forms::testhook;
using platform::forms::vbNo;
using platform::forms::vbOK;
using platform::forms::vbYes;

namespace {

class ApixHandoff : public CompanyFixture {
protected:
    // The base set-up has to come first, because the folders used below belong to it.
    void SetUp() override
    {
        CompanyFixture::SetUp();
        kirjoita(company + QStringLiteral("perus.oma"), "NIMI = Testiyritys Oy\r\nLY-TUNNUS = FI12345678\r\n");
        yhteys = std::make_unique<FakeApixConnection>(apix::oletusohjelma());
        // The status file is named after the clock, so a fixed time is what lets tila() foretell
        // its whole path.
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
        lahetettava = company + QStringLiteral("lasku.xml");
        kirjoita(lahetettava, "<Finvoice/>");
    }
    void TearDown() override
    {
        // Takes the fixed time away again with a null one, so that it isn't left set for the tests
        // that run later in the same process.
        VareZevYht2::asetaNykyhetki(QDateTime());
        CompanyFixture::TearDown();
    }

    // Makes the missing folders and replaces the whole file with the bytes as given, so the line
    // ends must be in the text. A failed ASSERT_TRUE leaves only this helper, not the test that
    // called it.
    static void kirjoita(const QString &polku, const QByteArray &tavut)
    {
        QDir().mkpath(QFileInfo(polku).absolutePath());
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tavut);
    }
    // Each call replaces the earlier settings file, so a key left out of the new lines is gone and
    // not kept from before.
    void asetukset(const QByteArray &rivit) { kirjoita(toolsFolder() + QStringLiteral("apixsija.oma"), rivit); }

    // The status file of a call at the fixed clock under the default attachment folder.
    QString tila(const QString &tunnus = QStringLiteral("1234567-8"), const QString &loppu = QString()) const
    {
        // With `loppu` as "_2" the name ends in 20240305101112_2.tmp. The folder part holds the
        // environment (tuotanto) and the business id in its dash form.
        return home + QStringLiteral("/zizozore/tuotanto/lahetetyt/") + tunnus + QStringLiteral("/20240305101112") +
               loppu + QStringLiteral(".tmp");
    }

    // The stand-in program's calls once it has made `n` of them (it runs on its own).
    QStringList kutsut(int n) const
    {
        // The limit is 20 seconds of real time, apart from the counted seconds of the tests. When
        // it runs out, the calls made so far are returned, so the caller's comparison fails and
        // the test doesn't hang.
        QDeadlineTimer raja(20000);
        while (yhteys->calls().size() < n && !raja.hasExpired())
            platform::shell::waitMilliseconds(10);
        return yhteys->calls();
    }

    // Owned by the fixture, and made anew for each test, so the list of calls starts empty in a
    // test but grows through the cases inside it.
    std::unique_ptr<FakeApixConnection> yhteys;
    QString lahetettava;
};

// Watches the event loop while the hand-off waits: the wait window's state and, at the counted second
// `tekoSekunti`, the status file made as a late program would make it.
struct Katsoja {
    // The timer's function holds a reference to `sekunnit` and the address of this object. Declare
    // the Katsoja after the TestSeconds it is given, so that it is destroyed first and its timer
    // stops with it.
    Katsoja(platform::shell::TestSeconds &sekunnit, QString tiedosto = {}, int tekoSekunti = 0)
    {
        QObject::connect(&ajastin, &QTimer::timeout, [&sekunnit, tiedosto, tekoSekunti, this] {
            // The wait window is made inside the hand-off and no pointer to it is given out, so it
            // is looked for among the top-level windows. Hidden windows are in that list too,
            // hence the visibility test.
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *odotus = dynamic_cast<frmApixinOdotusviesti *>(w); odotus && odotus->isVisible()) {
                    // The three flags stay true once set, whereas the title and the status text
                    // are overwritten on each tick. After the wait they hold what the window
                    // showed last.
                    nakyi = true;
                    estava = estava || odotus->isModal() || odotus->windowModality() != Qt::NonModal;
                    otsikko = odotus->windowTitle();
                    tila = odotus->lblStatus->text();
                    kiire = kiire || platform::forms::mousePointer() == platform::forms::vbHourglass;
                }
            }
            // Without a file name the watcher only looks. The file is made once, at the first tick
            // where the counted second has reached `tekoSekunti`; 0 means the first tick of the
            // wait.
            if (!tiedosto.isEmpty() && sekunnit.elapsedSeconds() >= tekoSekunti && !QFileInfo::exists(tiedosto)) {
                QDir().mkpath(QFileInfo(tiedosto).absolutePath());
                // Opening for writing is enough to create the file, and the temporary QFile closes
                // it at once. It stays empty: the hand-off is expected to accept it by its being
                // there.
                QFile(tiedosto).open(QIODevice::WriteOnly);
            }
        });
        // An interval of zero fires whenever the event loop has nothing else to handle, so the
        // watcher runs only while the hand-off lets events through during its wait.
        ajastin.start(0);
    }
    QTimer ajastin;
    bool nakyi = false;
    // Set if the window blocked other windows in either way Qt knows, application-wide or for its
    // parent only.
    bool estava = false;
    bool kiire = false;  // the busy pointer while the window showed
    QString otsikko;
    QString tila;
};

// After every exit the wait window is gone and the pointer is normal.
void odotusPoissa()
{
    // A closed window may still exist as an object, so only a visible one counts as a failure.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<frmApixinOdotusviesti *>(w) && w->isVisible());
    // A pointer left as the hourglass would stay over the whole program after the hand-off had
    // returned.
    EXPECT_EQ(platform::forms::mousePointer(), platform::forms::vbDefault);
}

// Four spellings of the same business id must end in the folder 1234567-8. The rows also vary the
// attachment folder: no settings file, an empty value, a Windows path that stands for the default,
// and a bare name placed under the home folder. chkTesti = 1 changes tuotanto to testi both in the
// path and in the last field of the call.
TEST_F(ApixHandoff, TheCallHasFiveFieldsAndTheStatusPathTheBusinessIdInDashForm)
{
    struct Tapaus {
        const char *ytunnus;
        QByteArray asetukset;  // apixsija.oma; empty: none
        const char *tila;      // under the home folder
        const char *ymparisto;
    };
    const QList<Tapaus> tapaukset = {
        {"FI12345678", {}, "/zizozore/tuotanto/lahetetyt/1234567-8/20240305101112.tmp", "tuotanto"},
        {"12345678", "txtLiiteKansio = \r\n", "/zizozore/tuotanto/lahetetyt/1234567-8/20240305101112.tmp", "tuotanto"},
        {"1234567-8", "txtLiiteKansio = c:\\zizozore\r\nchkTesti = 1\r\n",
         "/zizozore/testi/lahetetyt/1234567-8/20240305101112.tmp", "testi"},
        {"FI1234567-8", "txtLiiteKansio = liitteet\r\n", "/liitteet/tuotanto/lahetetyt/1234567-8/20240305101112.tmp",
         "tuotanto"},
    };
    int n = 0;
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.ytunnus);
        // The clock stands still and the first two rows expect the same path. A status file left
        // from the row before would make the next call take the "_2" name.
        QDir(home + QStringLiteral("/zizozore")).removeRecursively();
        // Needed for a row that has no settings of its own, which would otherwise read those of
        // the row before.
        QFile::remove(toolsFolder() + QStringLiteral("apixsija.oma"));
        if (!t.asetukset.isEmpty())
            asetukset(t.asetukset);
        kirjoita(company + QStringLiteral("perus.oma"), QByteArray("LY-TUNNUS = ") + t.ytunnus + "\r\n");
        hook::Scope scope;
        platform::shell::TestSeconds sekunnit(20);
        Katsoja katsoja(sekunnit);
        const QString odotettu = home + QString::fromLatin1(t.tila);
        EXPECT_EQ(apix::LahetaApixYhteydella(lahetettava), odotettu);
        EXPECT_EQ(kutsut(++n).value(n - 1), lahetettava + QStringLiteral(";lähetys;") + odotettu +
                                                QStringLiteral(";QA;") + QString::fromLatin1(t.ymparisto));
        // Even when the program answers quickly, the first look for the file comes at the fifth
        // second.
        EXPECT_EQ(sekunnit.looks().value(0), 5);
        EXPECT_TRUE(katsoja.nakyi);
        // The window must not be modal, though the busy pointer is on while it shows.
        EXPECT_FALSE(katsoja.estava);
        EXPECT_TRUE(katsoja.kiire);
        EXPECT_EQ(katsoja.otsikko, QStringLiteral("Odota: Apix siirtää tietoa"));
        EXPECT_TRUE(hook::shown().isEmpty());
        odotusPoissa();
    }
}

// No status file comes, so each row runs to its time-out, one second after the last look. A
// missing setting, 0 and text without a number give 30 seconds. A maximum of 3 is shown as 3, yet
// the file is still looked for once, at second 5. "7,6 s" is read with its decimal comma and
// rounded to 8.
TEST_F(ApixHandoff, TheStatusFileIsLookedForFromTheFifthSecondUpToTheLongestWait)
{
    yhteys->answer("ei");
    struct Tapaus {
        QByteArray maksimi;  // txtMaksimiOdotusaika; empty: no settings file
        int naytetty;        // the maximum the texts show
        int viimeinen;       // the last second looked at
        int loppu;           // the second of the time-out
    };
    int n = 0;
    const QList<Tapaus> tapaukset = {{{}, 30, 30, 31},     {"0", 30, 30, 31}, {"abc", 30, 30, 31},
                                     {"3", 3, 5, 6},       {"7,6 s", 8, 8, 9}};
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.maksimi.constData());
        // The row without settings must stay first: nothing in this loop deletes the file, so a
        // later row of that kind would read the maximum of the one before it.
        if (!t.maksimi.isEmpty())
            asetukset("txtMaksimiOdotusaika = " + t.maksimi + "\r\n");
        hook::Scope scope;
        platform::shell::TestSeconds sekunnit(1);
        Katsoja katsoja(sekunnit);
        // The answer has to be queued before the call, since the question opens inside it. No
        // means that nothing is copied, and the call returns an empty path.
        hook::queueMsgBoxAnswer(vbNo);
        EXPECT_EQ(apix::LahetaApixYhteydella(lahetettava), QString());
        QList<int> odotetut;
        // One look a second from 5 up to the last: 5, 6, 7, 8 for the row "7,6 s", and 5 alone for
        // the row "3".
        for (int s = 5; s <= t.viimeinen; ++s)
            odotetut << s;
        EXPECT_EQ(sekunnit.looks(), odotetut);
        EXPECT_EQ(sekunnit.elapsedSeconds(), t.loppu);
        // The text left by the last tick. The counter may pass the maximum: the row "3" ends at
        // "Odota ... 5/3 ...".
        EXPECT_EQ(katsoja.tila, QStringLiteral("Odota ... %1/%2 ...").arg(t.viimeinen).arg(t.naytetty));
        const auto kysymys = hook::lastShown();
        EXPECT_EQ(kysymys.title, QStringLiteral("Pulma: Timeout, Velmor ApixYhteys taustakäynnistys ei onnistu"));
        EXPECT_EQ(kysymys.style, platform::forms::vbYesNo | platform::forms::vbExclamation);
        const QString rivi = lahetettava + QStringLiteral(";lähetys;") + tila() + QStringLiteral(";QA;tuotanto");
        // The question gives the maximum as it is shown, not the second of the last look, so the
        // row "3" says 3 although the wait went on to 5. The lines are parted by \r alone.
        EXPECT_EQ(kysymys.text,
                  QStringLiteral("VelmorApixYhteys taustakäynnistys ei onnistu.\r\rTiedostoa: ") + tila() +
                      QStringLiteral("\rei muodostunut ajassa ") + QString::number(t.naytetty) +
                      QStringLiteral(" sek. \r\rOhjelma: ") + yhteys->program() + QStringLiteral("\r\r\rRivi: ") +
                      rivi + QStringLiteral("\r\rKopioidaanko virheilmoitus leikepöydälle?"));
        // The program did get its call in spite of the time-out, and the line quoted in the
        // question is the very one it received.
        EXPECT_EQ(kutsut(++n).value(n - 1), rivi);
        odotusPoissa();
    }
}

// A file made at second 0 or 3 is found only at the first look, second 5. One made at second 12 is
// found at 12, and one made at 30 is still in time, as 30 is the last second looked at.
TEST_F(ApixHandoff, AStatusFileMadeDuringTheWaitEndsItAtTheNextLook)
{
    yhteys->answer("ei");
    struct Tapaus {
        int tekoSekunti;
        int viimeinen;
    };
    int n = 0;
    for (const Tapaus &t : {Tapaus{0, 5}, Tapaus{3, 5}, Tapaus{12, 12}, Tapaus{30, 30}}) {
        SCOPED_TRACE(t.tekoSekunti);
        // Katsoja makes the plain name without a suffix. If the file of the row before were still
        // there, the hand-off would wait for another name and time out.
        QDir(home + QStringLiteral("/zizozore")).removeRecursively();
        hook::Scope scope;
        platform::shell::TestSeconds sekunnit(2);
        Katsoja katsoja(sekunnit, tila(), t.tekoSekunti);
        EXPECT_EQ(apix::LahetaApixYhteydella(lahetettava), tila());
        // The last look is the one that found the file; no further look may follow it.
        EXPECT_EQ(sekunnit.looks().value(sekunnit.looks().size() - 1), t.viimeinen);
        EXPECT_EQ(sekunnit.looks().first(), 5);
        EXPECT_TRUE(hook::shown().isEmpty());
        // One call for each row so far: the wait must not start the program again.
        EXPECT_EQ(kutsut(++n).size(), n);
        odotusPoissa();
    }
}

// The status file of the first call stays on the disk, and the clock gives the second call the
// same time. It must take the suffix "_2", or it would find the old file and report a success that
// isn't its own.
TEST_F(ApixHandoff, ASecondCallInTheSameSecondWaitsForItsOwnStatusFile)
{
    hook::Scope scope;
    platform::shell::TestSeconds sekunnit(50);
    EXPECT_EQ(apix::LahetaApixYhteydella(lahetettava), tila());
    // Waits until the first call is recorded, so that the second one is sure to be at index 1.
    ASSERT_EQ(kutsut(1).size(), 1);
    EXPECT_EQ(apix::LahetaApixYhteydella(lahetettava), tila(QStringLiteral("1234567-8"), QStringLiteral("_2")));
    EXPECT_EQ(kutsut(2).value(1), lahetettava + QStringLiteral(";lähetys;") +
                                      tila(QStringLiteral("1234567-8"), QStringLiteral("_2")) +
                                      QStringLiteral(";QA;tuotanto"));
}

// The same time-out handled in two ways. When silenced, the call returns the status path without a
// question, although no file was made. When asked, it returns an empty path, and Yes puts the text
// of the question on the clipboard.
TEST_F(ApixHandoff, ASilencedTimeOutGivesThePathAndYesCopiesTheQuestion)
{
    yhteys->answer("ei");
    {
        asetukset("txtMaksimiOdotusaika = 6\r\nchkHiljennaTaustakaynnistys = 1\r\n");
        hook::Scope scope;
        platform::shell::TestSeconds sekunnit(1);
        EXPECT_EQ(apix::LahetaApixYhteydella(lahetettava), tila());
        // The maximum of 6 plus the one second at which the time-out is noticed.
        EXPECT_EQ(sekunnit.elapsedSeconds(), 7);
        EXPECT_TRUE(hook::shown().isEmpty());
        odotusPoissa();
    }
    {
        // The file is written anew without chkHiljennaTaustakaynnistys, which turns the question
        // on again.
        asetukset("txtMaksimiOdotusaika = 6\r\n");
        // A known old text shows that the clipboard was really replaced.
        QGuiApplication::clipboard()->setText(QStringLiteral("vanha"));
        hook::Scope scope;
        platform::shell::TestSeconds sekunnit(1);
        hook::queueMsgBoxAnswer(vbYes);
        EXPECT_EQ(apix::LahetaApixYhteydella(lahetettava), QString());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), hook::lastShown().text);
        EXPECT_EQ(kutsut(2).size(), 2);
        odotusPoissa();
    }
}

// Each row must give its own message and an empty path, without a start of the program. The
// business id becomes a folder name, so "1/../../8" has to be refused before a path is built from
// it.
TEST_F(ApixHandoff, RefusedCallsStartAndWriteNothing)
{
    const QString puuttuu = QStringLiteral("Pulma:\nVelmorApixYhteys ei löydy.\n"
                                           "Tarkista Yritysluettelo-ikkunan Määritä|VelmorApixYhteys sijainti.");
    // An ordinary file without the permission to execute: it exists, yet must be treated like a
    // missing program.
    kirjoita(home + QStringLiteral("/ohjelma.txt"), "#!/bin/sh\n");
    struct Tapaus {
        const char *nimi;
        QByteArray perus;
        QByteArray asetukset;
        QString tiedosto;
        QString viesti;
    };
    // The semicolon parts the fields of the call, so one inside a file name would shift the fields
    // after it. These two files are never made, as the name alone decides.
    const QString puolipiste = company + QStringLiteral("a;b.xml");
    const QString rivinvaihto = company + QStringLiteral("a\nb.xml");
    // The last row has the semicolon in the attachment folder. The status path is a field of the
    // call as well, so the message names that path and not the file to be sent.
    const QList<Tapaus> tapaukset = {
        {"no business id", "NIMI = Testiyritys Oy\r\n", {}, lahetettava, QStringLiteral("Määritä perustietoihin Y-tunnus")},
        {"a short one", "LY-TUNNUS = FI123\r\n", {}, lahetettava, QStringLiteral("Määritä perustietoihin Y-tunnus")},
        {"letters inside", "LY-TUNNUS = 1234567-X\r\n", {}, lahetettava, QStringLiteral("Määritä perustietoihin Y-tunnus")},
        {"a folder climbing out", "LY-TUNNUS = 1/../../8\r\n", {}, lahetettava,
         QStringLiteral("Määritä perustietoihin Y-tunnus")},
        {"a missing program", "LY-TUNNUS = 1234567-8\r\n", "txtPolkuNimi = " + (home + "/puuttuu").toUtf8() + "\r\n",
         lahetettava, puuttuu},
        {"a program that is no executable", "LY-TUNNUS = 1234567-8\r\n",
         "txtPolkuNimi = " + (home + "/ohjelma.txt").toUtf8() + "\r\n", lahetettava, puuttuu},
        {"a ; in the file", "LY-TUNNUS = 1234567-8\r\n", {}, puolipiste,
         QStringLiteral("Tiedoston nimessä ei saa olla puolipistettä: ") + puolipiste},
        {"a line break in the file", "LY-TUNNUS = 1234567-8\r\n", {}, rivinvaihto,
         QStringLiteral("Tiedoston nimessä ei saa olla puolipistettä: ") + rivinvaihto},
        {"a ; in the attachment folder", "LY-TUNNUS = 1234567-8\r\n", "txtLiiteKansio = liit;teet\r\n", lahetettava,
         QStringLiteral("Tiedoston nimessä ei saa olla puolipistettä: ") + home +
             QStringLiteral("/liit;teet/tuotanto/lahetetyt/1234567-8/20240305101112.tmp")},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        kirjoita(company + QStringLiteral("perus.oma"), t.perus);
        // Rows without settings must start from the defaults, not from the missing program or the
        // odd folder of an earlier row.
        QFile::remove(toolsFolder() + QStringLiteral("apixsija.oma"));
        if (!t.asetukset.isEmpty())
            asetukset(t.asetukset);
        hook::Scope scope;
        platform::shell::ShellRecorder kaynnistykset;
        hook::queueMsgBoxAnswer(vbOK);
        EXPECT_EQ(apix::LahetaApixYhteydella(t.tiedosto), QString());
        EXPECT_EQ(hook::lastShown().text, t.viesti);
        EXPECT_TRUE(kaynnistykset.started.isEmpty());
        odotusPoissa();
    }
    // Checked once after the loop, for the default folder and the refused one: the refusals have
    // to come before the status folder is made.
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/zizozore")));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/liit;teet")));
}

// The first window tries the buttons that fill in paths and is then cancelled; the second is
// accepted with OK and its values are read back through lueAsetukset().
TEST_F(ApixHandoff, TheLocationWindowPutsTheLinuxPlacesAndSavesOnlyWithOK)
{
    const QString ohjelma = apix::oletusohjelma();
    const QString pilvi = home + QStringLiteral("/pilvi/velmorapixyhteys/velmorapixyhteys");
    {
        // A path left by a Windows installation stands for the default.
        asetukset("txtPolkuNimi = c:\\program files (x86)\\velmor yritysohjelmat\\velmorapixyhteys\\velmorapixyhteys.exe\r\n");
        frmVelmorApixYhteysSijainti d;
        EXPECT_EQ(d.txtPolkuNimi->text(), ohjelma);
        EXPECT_EQ(d.txtMaksimiOdotusaika->text(), QStringLiteral("30"));
        EXPECT_EQ(d.cmdAsetapfX86->text(), QStringLiteral("<<==  ") + ohjelma);
        EXPECT_EQ(d.cmdAsetaPilvenPolut->text(), QStringLiteral("Aseta pilven polut (") + pilvi + QStringLiteral(", ") +
                                                     home + QStringLiteral("/pilvi/zizozore)"));
        EXPECT_EQ(d.cmdOletusliitekansio->text(), QStringLiteral("aseta oletus (") + home + QStringLiteral("/zizozore)"));
        // A path of the user's own, put in so that the next button has something to replace.
        d.txtPolkuNimi->setText(QStringLiteral("/opt/oma/yhteys"));
        d.cmdAsetaPilvenPolut->click();
        EXPECT_EQ(d.txtPolkuNimi->text(), pilvi);
        EXPECT_EQ(d.txtLiiteKansio->text(), home + QStringLiteral("/pilvi/zizozore"));
        // The path that was replaced becomes the caption of cmdAsetaAlkup. The caption changes
        // with each replacement, so after the next button it holds the cloud path, and a click on
        // it brings that path back.
        EXPECT_EQ(d.cmdAsetaAlkup->text(), QStringLiteral("/opt/oma/yhteys"));
        d.cmdAsetapfX86->click();
        EXPECT_EQ(d.txtPolkuNimi->text(), ohjelma);
        EXPECT_EQ(d.cmdAsetaAlkup->text(), pilvi);
        d.cmdAsetaAlkup->click();
        EXPECT_EQ(d.txtPolkuNimi->text(), pilvi);
        d.cmdOletusliitekansio->click();
        EXPECT_EQ(d.txtLiiteKansio->text(), home + QStringLiteral("/zizozore"));
        d.chkTesti->setChecked(true);
        d.cmdPeruuta->click();
        EXPECT_TRUE(d.cancelled());
    }
    // The file still holds only the line written at the start, though chkTesti was ticked before
    // the cancel.
    EXPECT_FALSE(readBytes(toolsFolder() + QStringLiteral("apixsija.oma")).contains("chkTesti"));
    {
        frmVelmorApixYhteysSijainti d;
        d.txtPolkuNimi->setText(yhteys->program());
        d.txtLiiteKansio->setText(QStringLiteral("liitteet"));
        d.chkTesti->setChecked(true);
        d.txtMaksimiOdotusaika->setText(QStringLiteral("45"));
        d.chkHiljennaTaustakaynnistys->setChecked(true);
        d.cmdOK->click();
        EXPECT_FALSE(d.cancelled());
    }
    // The bare folder name comes back as a full path under the home folder, with a slash at its
    // end, ready for a file name to be added.
    const apix::Asetukset a = apix::lueAsetukset();
    EXPECT_EQ(a.ohjelma, yhteys->program());
    EXPECT_EQ(a.liitekansio, home + QStringLiteral("/liitteet/"));
    EXPECT_TRUE(a.testi);
    EXPECT_EQ(a.maksimi, 45);
    EXPECT_TRUE(a.hiljenna);
    EXPECT_TRUE(apix::yhteysohjelmaLoytyy());
}

// Starting from the window is a plain launch with no call string. A path that leads to no program
// gives a message and no second start.
TEST_F(ApixHandoff, TheLocationWindowStartsTheProgramWithoutArgumentsAndBrowsesForIt)
{
    hook::Scope scope;
    platform::shell::ShellRecorder kaynnistykset;
    frmVelmorApixYhteysSijainti d;
    d.cmdKaynnista->click();
    ASSERT_EQ(kaynnistykset.started.size(), 1);
    EXPECT_EQ(kaynnistykset.started.first().program, yhteys->program());
    EXPECT_TRUE(kaynnistykset.started.first().arguments.isEmpty());

    d.txtPolkuNimi->setText(home + QStringLiteral("/puuttuu"));
    hook::queueMsgBoxAnswer(vbOK);
    d.cmdKaynnista->click();
    // Still the one start from the first click.
    EXPECT_EQ(kaynnistykset.started.size(), 1);
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("VelmorApixYhteys ei löydy.")));

    // The queued name is what the file dialog gives back. It goes into the path field as it is,
    // whether or not such a file exists.
    hook::queueFileName(home + QStringLiteral("/Ohjelmat/Yhteys"));
    d.cmdSelaa->click();
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Valitse VelmorApixYhteys-ohjelman sijainti"));
    EXPECT_EQ(hook::lastShown().initDir, home);
    EXPECT_EQ(d.txtPolkuNimi->text(), home + QStringLiteral("/Ohjelmat/Yhteys"));
    // A cancelled dialog must leave the path chosen before, not empty the field.
    hook::queueCommonDialogCancel();
    d.cmdSelaa->click();
    EXPECT_EQ(d.txtPolkuNimi->text(), home + QStringLiteral("/Ohjelmat/Yhteys"));
}

}  // namespace
