// One reference-payment file booked into many companies on the road: the company list's "&KTL" →
// "&Kirjaa moneen yritykseen..." with the demo file, the demo company's ledger settings with
// yesterday's dates, its windows of the run, the summary naming the unknown account, and the
// disposal; and invoice entry's "&Määritä" → "Suoraveloituslaskun lomakesovitus ..." copying the
// invoice layout.
#include "road/demo_road.h"
#include "road/road.h"

#include "bank_files/frmKTLehdotus.h"
#include "bank_files/frmKTLpoisto.h"
#include "bank_files/frmKTLtiedosto.h"
#include "bank_files/frmMaaritaSuoraveloitusLomake.h"
#include "foundation/dates.h"
#include "foundation/file_dialogs.h"
#include "ledger/frmRsPerustiedot.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/testhook.h"
#include "platform/text/textfiles.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace platform::forms;

namespace {

// Both tests follow one pattern: prepare files under the demo root, start the program through
// QmvAloitus::Main, then drive its windows from a lambda given to Road::run. Answers to dialogs
// and message boxes are queued before the action that raises them. The lambda copies what it sees
// into locals of the test, and these are compared with the files and the database once run has
// returned.
class MultiCompanyRoad : public DemoRoad {};

TEST_F(MultiCompanyRoad, TheDemoFileIsBookedIntoTheDemoCompanyAndTheUnknownAccountListed)
{
    const QString yritys = root + QStringLiteral("/esimerkki/");
    const QString tiedosto = root + QStringLiteral("/moniyritys.ktl");
    ASSERT_TRUE(QFileInfo::exists(tiedosto));
    // Taken before the program starts, so that the comparison at the end covers the whole run.
    const QByteArray alussa = platform::text::readBytes(tiedosto);
    // The run's paper lists are not asked for on this road.
    platform::text::writeLines(yritys + QStringLiteral("ktlpap.oma"),
                               {QStringLiteral("chkLoytymattomat = 0"), QStringLiteral("chkKirjatut = 0")});
    // Main is given the object held by lukko, so it has to be constructed first.
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    // Declared outside the lambda because the windows they are read from belong to the run, while
    // the checks come after it. An ASSERT inside the lambda leaves only the lambda, so the later
    // checks then see these initial values.
    QString otsikkoAlussa, otsikkoLopussa, kasittelypaiva, luettuOtsikko, yhteenveto;
    int ehdotetut = 0;
    bool poistettu = false;
    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        otsikkoAlussa = luettelo->windowTitle();
        // The file name and all the answers below are queued before the menu command, in the order
        // in which the run needs them.
        testhook::queueFileName(tiedosto);
        Road::answerNextDialog<frmRsPerustiedot>([&](frmRsPerustiedot &d) {
            kasittelypaiva = d.txtKasittelypaiva->text();
            d.cmdOK->click();
        });
        // This form is answered twice: the first time its title is kept for the company name
        // check, the second time it is only continued.
        Road::answerNextDialog<frmKTLtiedosto>([&](frmKTLtiedosto &d) {
            luettuOtsikko = d.windowTitle();
            d.cmdJatka->click();
        });
        Road::answerNextDialog<frmKTLtiedosto>([](frmKTLtiedosto &d) { d.cmdJatka->click(); });
        Road::answerNextDialog<frmKTLehdotus>([&](frmKTLehdotus &d) {
            ehdotetut = d.grdKTLehdotus->RowCount();
            d.cmdKirjaa->click();
        });
        Road::answerNextMessageBox(vbOK);
        Road::answerNextDialog<frmKTLpoisto>([&](frmKTLpoisto &d) {
            poistettu = true;
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuKTLkirjaaMoneenYritykseen")));
        // The flag shows that the last dialog's handler ran, and the zero count that no queued
        // answer is left over.
        ASSERT_TRUE(road.waitUntil([&] { return poistettu && testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the multi-company run")));
        // The summary is the last message shown; the empty case is handled apart because last()
        // needs a non-empty list.
        const QStringList viestit = Road::takeMessagesShown();
        yhteenveto = viestit.isEmpty() ? QString() : viestit.last();
        otsikkoLopussa = luettelo->windowTitle();
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    // The format has no leading zeros: a run on 1.3.2027 expects 28.2.2027.
    EXPECT_EQ(kasittelypaiva,
              VareZevYht2::nykyhetki().date().addDays(-1).toString(QStringLiteral("d.M.yyyy")));
    EXPECT_TRUE(luettuOtsikko.startsWith(QStringLiteral("Esimerkki Oy - Alkuperäinen KTL - "))) << luettuOtsikko.toStdString();
    EXPECT_EQ(ehdotetut, 1);
    EXPECT_TRUE(yhteenveto.contains(QStringLiteral("Tilille ei löydy yritystä: tili 999999-1, 1 kpl, yhteensä 45,00 €")))
        << yhteenveto.toStdString();
    EXPECT_EQ(otsikkoLopussa, otsikkoAlussa);
    EXPECT_EQ(platform::text::readBytes(tiedosto), alussa);
    // Opened only after the program has ended, to read what the run left in the company's own
    // database.
    auto db = platform::dao::Database::open(yritys + QStringLiteral("esimerkki.qas"));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Arkistointitunnus FROM KirjatutPankkitapahtumat"),
                               platform::dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_TRUE(rs.Fields[0].Value().toString().contains(QStringLiteral("MONI")));
}

TEST_F(MultiCompanyRoad, TheDirectDebitDialogCopiesTheInvoiceLayout)
{
    asennaLomakkeet();
    QStringList muokatut;
    // The recorder stands in for the editor: the path handed over is collected in muokatut, which
    // also tells the wait below that the copy has been made.
    VareZevYht2::setLayoutFileEditor([&](const QString &polku) { muokatut << polku; });
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    QString kopio;
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuSvLomSov")));
        QWidget *d = road.waitForWindow(QStringLiteral("frmMaaritaSuoraveloitusLomake"));
        ASSERT_TRUE(d);
        ASSERT_TRUE(road.click(d, QStringLiteral("cmdKopioi")));
        ASSERT_TRUE(road.waitUntil([&] { return !muokatut.isEmpty(); }, QStringLiteral("the copy in the editor")));
        // Read while the dialog is still open, since saving closes it.
        kopio = d->findChild<QLineEdit *>(QStringLiteral("txtSvLomake"))->text();
        ASSERT_TRUE(road.click(d, QStringLiteral("cmdTallenna")));
        ASSERT_TRUE(road.waitForWindowGone(QStringLiteral("frmMaaritaSuoraveloitusLomake")));
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    // The recorder holds a reference to the local muokatut, so it is removed before that list goes
    // out of scope.
    VareZevYht2::setLayoutFileEditor({});
    EXPECT_EQ(tulos, 0);
    const QString yritys = root + QStringLiteral("/esimerkki/");
    EXPECT_EQ(kopio, yritys + QStringLiteral("suoravelo1.lom"));
    // Exactly one call to the editor, with the same path that the dialog showed.
    EXPECT_EQ(muokatut, QStringList({kopio}));
    EXPECT_EQ(platform::text::readBytes(kopio), platform::text::readBytes(yritys + QStringLiteral("lasku.lom")));
    EXPECT_TRUE(platform::text::readText(yritys + QStringLiteral("svlomake.oma")).contains(kopio));
}

}  // namespace
