// The payment run through its windows: the bank choice, the file dialog by the bank's setting, the
// work table shown as read and ready for booking, stops, a refused file, and the disposal window.
#include "payment_file_fixture.h"

#include "bank_files/frmKTLehdotus.h"
#include "bank_files/frmKTLpap.h"
#include "bank_files/frmKTLpoisto.h"
#include "bank_files/frmKTLtiedosto.h"
#include "bank_files/frmValitsePankki.h"
#include "bank_files/ktl_options.h"
#include "bank_files/ktl_proposal.h"
#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "foundation/frmPulma.h"
#include "foundation/not_in_use.h"
#include "foundation/reference_numbers.h"
#include "company/ledger_settings.h"
#include "platform/dao/WorkCounters.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"
#include "platform/text/textfiles.h"

#include <sqlite3.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace hook = platform::forms::testhook;
using platform::forms::CommonDialog;
using namespace platform::forms;

namespace {

// The run shows its windows in a fixed order: the bank choice, the file dialog, the table as read,
// the table ready for booking, the proposal and the disposal of the file. A test queues the
// answers in that order before it calls AjaKTLnkirjaus. That pendingAnswers() is 0 afterwards
// shows that every window expected did come.
class PaymentRunWindows : public PaymentFileFixture {
protected:
    void SetUp() override
    {
        PaymentFileFixture::SetUp();
        RsTiedosto::LuoOletusRsPerustiedot();
    }
    // Gives the first bank, number 0, its name and the setting that the file dialog starts from.
    // The two rows are added after those already in rsperus.oma.
    void pankki(const QString &nimi, const QString &kansio)
    {
        RsTiedosto::LuoOletusRsPerustiedot();
        QStringList rivit = platform::text::readLines(company + QStringLiteral("rsperus.oma"));
        rivit << RsTiedosto::rsRivi(QStringLiteral("PANKINNIMI0"), nimi)
              << RsTiedosto::rsRivi(QStringLiteral("OLETUSHAKEMISTO0"), kansio);
        RsTiedosto::kirjoitaRsPerustiedot(rivit);
    }
    // Accepts the bank that the window has chosen by itself.
    static void pankkiValitaan()
    {
        hook::queueModal<frmValitsePankki>([](frmValitsePankki &d) { d.cmdOK->click(); });
    }
    static QString viite(const char *perus) { return SEPA::kansallinenViite(QString::fromLatin1(perus)); }
    // What a showing of the work table had: its caption and the references of its rows.
    struct Naytetty {
        QString otsikko, summasarake;
        QStringList viitteet;
    };
    // Queues one showing of the table and then goes on or stops. `n` is filled when the window
    // opens, so it must live until the run has ended.
    static void nayta(Naytetty &n, bool jatka)
    {
        hook::queueModal<frmKTLtiedosto>([&n, jatka](frmKTLtiedosto &d) {
            n.otsikko = d.windowTitle();
            // Column 8 is the amount and column 5 the reference.
            n.summasarake = d.grdKTLtiedosto->Columns(8).Caption();
            for (int r = 0; r < d.grdKTLtiedosto->RowCount(); ++r)
                n.viitteet << d.grdKTLtiedosto->Text(r, 5);
            (jatka ? d.cmdJatka : d.cmdKeskeyta)->click();
        });
    }
    // Queues the disposal window with its default, which keeps the file. The counter is raised
    // through the pointer during the run, so it too must outlive the run.
    static void sailytetaan(int *naytetty)
    {
        hook::queueModal<frmKTLpoisto>([naytetty](frmKTLpoisto &d) {
            ++*naytetty;
            EXPECT_EQ(d.windowTitle(), "Saapuvat maksut käsitelty (KTL)");
            EXPECT_TRUE(d.optSailyta->isChecked());
            d.cmdOK->click();
        });
    }
};

// The last part of the setting decides. A folder alone gives no name, a pattern gives the name and
// a filter of its own before the general one, and a plain file name is filled in without such a
// filter. An empty setting falls back to the folder of fe_apppath().
TEST_F(PaymentRunWindows, TheFileDialogStartsWhereTheBanksSettingPoints)
{
    struct Tapaus {
        QString asetus, kansio, nimi, suodin;
    };
    const QString kaikki = QStringLiteral("kaikki tiedostot (*.*)|*.*||");
    const QString pankit = company + QStringLiteral("Pankki");
    const Tapaus tapaukset[] = {
        {pankit + u'/', pankit, QString(), kaikki},
        {pankit + QStringLiteral("/*.KTL"), pankit, QStringLiteral("*.KTL"),
         QStringLiteral("Ktl-tiedostot(*.KTL)|*.KTL|") + kaikki},
        {pankit + QStringLiteral("/Tili.ktl"), pankit, QStringLiteral("Tili.ktl"), kaikki},
        {QString(), VareZevYht2::fe_apppath(), QString(), kaikki},
    };
    for (const Tapaus &t : tapaukset) {
        pankki(QStringLiteral("Pankki A"), t.asetus);
        Tapaus nahty;
        QString otsikko, paate;
        hook::queueModal<frmValitsePankki>([](frmValitsePankki &d) {
            EXPECT_EQ(d.lstPankit->count(), 5);
            EXPECT_EQ(d.lstPankit->item(0)->text(), "Pankki A");
            // A double click chooses the bank without the OK button. The signal is sent directly,
            // as there is no mouse in the test.
            emit d.lstPankit->itemDoubleClicked(d.lstPankit->item(0));
        });
        hook::queueCommonDialog([&](CommonDialog &d) {
            // The first field stays empty because only what the dialog was given is compared.
            nahty = {QString(), d.InitDir, d.FileName, d.Filter};
            otsikko = d.DialogTitle;
            paate = d.DefaultExt;
            EXPECT_EQ(d.Flags, cdlOFNHideReadOnly | cdlOFNFileMustExist);
            // False stands for a cancelled dialog, so each round ends here and leaves gKTLtiedosto
            // empty.
            return false;
        });
        RsKTL::AjaKTLnkirjaus();
        EXPECT_EQ(nahty.kansio, t.kansio) << t.asetus.toStdString();
        EXPECT_EQ(nahty.nimi, t.nimi) << t.asetus.toStdString();
        EXPECT_EQ(nahty.suodin, t.suodin) << t.asetus.toStdString();
        EXPECT_EQ(otsikko, "Valitse KTL-tiedosto");
        EXPECT_EQ(paate, "ktl");
        EXPECT_TRUE(RsKTL::gKTLtiedosto.isEmpty());
        EXPECT_EQ(hook::pendingAnswers(), 0);
    }
}

// The work database and the failure list must not appear before a file has been chosen, whichever
// of the two windows is cancelled.
TEST_F(PaymentRunWindows, CancellingTheBankOrTheFileEndsTheRunWithNothingMade)
{
    hook::queueModal<frmValitsePankki>([](frmValitsePankki &d) { d.reject(); });  // the close box
    RsKTL::AjaKTLnkirjaus();
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    pankkiValitaan();
    hook::queueCommonDialogCancel();
    RsKTL::AjaKTLnkirjaus();
    EXPECT_EQ(hook::pendingAnswers(), 0);
    EXPECT_FALSE(QFileInfo::exists(RsKTL::ktlApuTietokanta()));
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("ktlepaon.tmp")));
}

TEST_F(PaymentRunWindows, TheFileIsShownAsReadAndReadyWithoutThePaymentsOfNoOpenInvoice)
{
    // Only the reference made from 123 has an invoice. The payment made from 999 must be gone from
    // the second showing of the table.
    rivi({{"Laskuntunniste", "1"}, {"Tila", "1"}, {"Viitenumero", viite("123")}, {"Avoinna mk", 100.0}});
    const QString polku = tiedosto({maksu(viite("123"), 10000, "A1"), maksu(viite("999"), 500, "A2")},
                                   QStringLiteral("Viite.KTL"));
    // Choosing a file can change the current folder, so it is compared after the run.
    const QString kansio = QDir::currentPath();
    pankkiValitaan();
    hook::queueFileName(polku);
    Naytetty luettu, valmis;
    // The same window comes twice: first with the rows as read, then with those left after the
    // corrections and the unmatched payments have been taken out.
    nayta(luettu, true);
    nayta(valmis, true);
    QString ehdotuksenOtsikko;
    hook::queueModal<frmKTLehdotus>([&](frmKTLehdotus &d) {
        ehdotuksenOtsikko = d.windowTitle();
        // A stop at the proposal books nothing, but the disposal window still follows.
        d.cmdKeskeyta->click();
    });
    int poistot = 0;
    sailytetaan(&poistot);
    RsKTL::AjaKTLnkirjaus();
    EXPECT_EQ(RsKTL::gKTLtiedosto, polku);
    EXPECT_EQ(luettu.otsikko, QStringLiteral("Testiyritys Oy - Alkuperäinen KTL - ") + polku);
    EXPECT_EQ(luettu.summasarake, "Euroa");
    EXPECT_EQ(luettu.viitteet, QStringList({viite("123"), viite("999")}));
    EXPECT_EQ(valmis.otsikko, QStringLiteral("Testiyritys Oy - Kirjausvalmis KTL - ") + polku);
    EXPECT_EQ(valmis.viitteet, QStringList({viite("123")}));
    EXPECT_EQ(ehdotuksenOtsikko, QStringLiteral("Testiyritys Oy - Saapuvien maksujen kirjausehdotus (KTL)"));
    // The proposal has already worked out the payment on the row by the time its window opens, so
    // the stop does not clear it.
    EXPECT_EQ(kentta("KTL", "Suoritusta mk"), QStringList({"100"}));
    EXPECT_EQ(poistot, 1);
    EXPECT_TRUE(QFileInfo::exists(polku));
    EXPECT_EQ(QDir::currentPath(), kansio);
}

// An error in the middle of the proposal must leave no half-made amounts in the work table and no
// change in the ledger, and must not skip the disposal window.
TEST_F(PaymentRunWindows, AProposalThatFailsIsReportedOnceAndTheRunCloses)
{
    rivi({{"Laskuntunniste", "1"}, {"Reskontratunniste", "1"}, {"Tila", "1"}, {"Viitenumero", viite("123")},
          {"Avoinna mk", 1000.0}});
    // The contents before the run, compared at the end to show that the ledger stayed as it was.
    const QStringList ennen = sisalto();
    QList<RsKTL::KTLtietue> maksut;
    // Twelve payments put rows both before and after the tenth, so a proposal kept in part would
    // show.
    for (int i = 1; i <= 12; ++i)
        maksut << maksu(viite("123"), 1000, QStringLiteral("A%1").arg(i));
    const QString polku = tiedosto(maksut);
    pankkiValitaan();
    hook::queueFileName(polku);
    Naytetty luettu, valmis;
    nayta(luettu, true);
    // The ready window is the last moment before the proposal: the tenth payment's row then refuses
    // every change, as a damaged work file would.
    hook::queueModal<frmKTLtiedosto>([](frmKTLtiedosto &d) {
        // The work file is opened past the program's own database layer, to add a trigger that
        // makes an update fail inside SQLite.
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(RsKTL::gKTLapuDB.toUtf8().constData(), &db), SQLITE_OK);
        // The space after A10 relies on the padded identifiers. The pattern hits only the tenth
        // payment, and reading it still works.
        EXPECT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER hairio BEFORE UPDATE ON KTL WHEN OLD.Arkistointitunnus LIKE 'A10 %' "
                               "BEGIN SELECT RAISE(ABORT, 'häiriö'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the run goes on, so that this connection cannot hold the file during the
        // proposal.
        sqlite3_close(db);
        d.cmdJatka->click();
    });
    int raportit = 0;
    hook::queueModal<frmPulma>([&](frmPulma &d) {
        ++raportit;
        if (d.isVisible())
            d.cmdOK->click();
    });
    int poistot = 0;
    sailytetaan(&poistot);
    RsKTL::AjaKTLnkirjaus();
    EXPECT_EQ(raportit, 1);
    // The report must name the step that failed, not only say that something did.
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains(QStringLiteral("PaivitaKTLapu")));
    EXPECT_EQ(poistot, 1);
    EXPECT_EQ(hook::pendingAnswers(), 0);  // no word of a review or booking
    // All twelve are empty, also the rows before the tenth, so what had been updated was taken
    // back.
    EXPECT_EQ(kentta("KTL", "Suoritusta mk"), QStringList(12, QString()));
    EXPECT_EQ(sisalto(), ennen);
    EXPECT_TRUE(QFileInfo::exists(polku));
}

// The options are read once. Reading them again at the proposal would find 0, and one run would
// then follow two different settings.
TEST_F(PaymentRunWindows, TheRunFollowsTheOptionAsStoredAtItsStart)
{
    // The open 80 equals the first payment. The second, 50, finds nothing left and with the option
    // on goes to Löytymättömät.
    rivi({{"Laskuntunniste", "1"}, {"Reskontratunniste", "1"}, {"Tila", "1"}, {"Viitenumero", viite("123")},
          {"Avoinna mk", 80.0}});
    platform::text::writeText(RsKTL::ktlpapTiedosto(), QStringLiteral("chkAsnoOnViiteno = 1\r\n"));
    const QString polku = tiedosto({maksu(viite("123"), 8000, "A1"), maksu(viite("123"), 5000, "A2")});
    pankkiValitaan();
    hook::queueFileName(polku);
    Naytetty luettu;
    nayta(luettu, true);
    hook::queueModal<frmKTLtiedosto>([](frmKTLtiedosto &d) {
        // Changed while the run is on: the run keeps what it read at its start.
        platform::text::writeText(RsKTL::ktlpapTiedosto(), QStringLiteral("chkAsnoOnViiteno = 0\r\n"));
        d.cmdJatka->click();
    });
    hook::queueModal<frmKTLehdotus>([](frmKTLehdotus &d) { d.cmdKeskeyta->click(); });
    int poistot = 0;
    sailytetaan(&poistot);
    RsKTL::AjaKTLnkirjaus();
    EXPECT_EQ(kentta("KTL", "Arkistointitunnus"), QStringList({"A1              "}));
    EXPECT_EQ(kentta("Löytymättömät", "Arkistointitunnus"), QStringList({"A2              "}));
    EXPECT_EQ(hook::pendingAnswers(), 0);
}

// The boxes have designed states, and a line in the file overrides its own box only. The dialog is
// driven without being run modally, so the same object can be cancelled and then accepted.
TEST_F(PaymentRunWindows, TheOptionsDialogKeepsItsDesignedStatesAndWritesOnlyOnOK)
{
    const QString polku = RsKTL::ktlpapTiedosto();
    {
        frmKTLpap d;
        // Only the first 68 characters are compared. What follows them in the caption is left out
        // of the check.
        EXPECT_EQ(d.windowTitle().left(68), "Saapuvien viitemaksujen paperitulosteet ja samaviitteisten kohdistus");
        EXPECT_EQ(d.chkYlimenevaYlikoroksi->text(),
                  QStringLiteral("Kirjaa liikaa maksettu suoritus aina ylikoroksi (\"kannatusjäsenmaksu)\""));
        const QList<bool> tilat{d.chkAsnoOnViiteno->isChecked(), d.chkYlimenevaYlikoroksi->isChecked(),
                                d.chkLoytymattomat->isChecked(), d.chkKirjatut->isChecked(),
                                d.chkEnsutPap->isChecked()};
        EXPECT_EQ(tilat, QList<bool>({false, false, true, true, false}));
        // The tick survives the cancel in the dialog itself, though nothing was written, so the OK
        // below stores it as 1.
        d.chkAsnoOnViiteno->setChecked(true);
        d.cmdPeruuta->click();
        EXPECT_TRUE(d.cancelled());
        EXPECT_FALSE(QFileInfo::exists(polku));
        d.chkKirjatut->setChecked(false);
        d.cmdOK->click();
        EXPECT_FALSE(d.cancelled());
    }
    // All five boxes are written, in this order, also those the user did not touch.
    EXPECT_EQ(platform::text::readLines(polku),
              QStringList({"chkAsnoOnViiteno = 1", "chkYlimenevaYlikoroksi = 0", "chkLoytymattomat = 1",
                           "chkKirjatut = 0", "chkEnsutPap = 0"}));
    // The run reads its options with this function, so the file written by the dialog must be
    // readable by it.
    EXPECT_TRUE(RsKTL::lueKTLvalinnat().asnoOnViiteno);

    // Loaded back; a box without a line keeps its designed state; Escape writes nothing.
    platform::text::writeText(polku, QStringLiteral("chkYlimenevaYlikoroksi = 1\r\nchkEnsutPap = 1\r\n"));
    frmKTLpap d;
    const QList<bool> tilat{d.chkAsnoOnViiteno->isChecked(), d.chkYlimenevaYlikoroksi->isChecked(),
                            d.chkLoytymattomat->isChecked(), d.chkKirjatut->isChecked(), d.chkEnsutPap->isChecked()};
    // The two lines turn their boxes on. The other three keep the designed off, on, on.
    EXPECT_EQ(tilat, QList<bool>({false, true, true, true, true}));
    d.chkEnsutPap->setChecked(false);
    d.reject();
    EXPECT_TRUE(d.cancelled());
    // The file still has its two lines. Had the reject saved anything, all five would be there.
    EXPECT_EQ(platform::text::readLines(polku), QStringList({"chkYlimenevaYlikoroksi = 1", "chkEnsutPap = 1"}));
}

TEST_F(PaymentRunWindows, AStopOrARefusedFileLeadsStraightToTheDisposalOfTheFile)
{
    // A leftover from an earlier run. The new run must remove it even when it is stopped early.
    platform::text::writeText(company + QStringLiteral("ktltulo1.tmp"), QStringLiteral("x"));
    const QString polku = tiedosto({maksu(viite("123"), 10000, "A1")});
    pankkiValitaan();
    hook::queueFileName(polku);
    Naytetty luettu;
    nayta(luettu, false);
    int poistot = 0;
    sailytetaan(&poistot);
    RsKTL::AjaKTLnkirjaus();
    EXPECT_EQ(luettu.viitteet.size(), 1);
    // The stop came at the first table, before the step that makes this table.
    EXPECT_FALSE(taulu(QStringLiteral("Löytymättömät")));
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("ktltulo1.tmp")));
    EXPECT_EQ(poistot, 1);

    // A file of another format: the message, no window of the table, the file offered for keeping.
    const QString xml = tavuina("<?xml version=\"1.0\"?>\r\n<Document/>\r\n", QStringLiteral("tiliote.xml"));
    pankkiValitaan();
    hook::queueFileName(xml);
    hook::queueMsgBoxAnswer(vbOK);
    // Starts as true, so the false checked below can come only from the window.
    bool tuhottavissa = true;
    hook::queueModal<frmKTLpoisto>([&](frmKTLpoisto &d) {
        ++poistot;
        tuhottavissa = d.optTuhoa->isEnabled();
        EXPECT_TRUE(d.optSailyta->isChecked());
        d.cmdOK->click();
    });
    RsKTL::AjaKTLnkirjaus();
    EXPECT_EQ(poistot, 2);
    EXPECT_FALSE(tuhottavissa);  // nothing was read from it: not offered for destruction
    // The payment read by the first run is gone too: the refused file leaves an empty table, not
    // the old one.
    EXPECT_TRUE(kentta("KTL", "Viitenumero").isEmpty());
    EXPECT_EQ(hook::pendingAnswers(), 0);
}

// One window is taken through its refusals in turn. A No or a folder as the new name leaves it
// open and the files as they were, and only a Yes does the work and closes it.
TEST_F(PaymentRunWindows, TheProcessedFileIsDeletedOrMovedOnlyWhenTheUserSaysSo)
{
    const QString polku = tavuina("x", QStringLiteral("Viite.KTL"));
    const QString vanha = tavuina("vanha", QStringLiteral("Arkisto.KTL"));
    // The window takes the file to handle from this global, so it is set before the window is
    // made.
    RsKTL::gKTLtiedosto = polku;
    frmKTLpoisto d;
    int suljettu = 0;
    // Counts the closings: as long as it is 0, the user can still change the answer.
    QObject::connect(&d, &QDialog::accepted, [&] { ++suljettu; });

    d.optTuhoa->setChecked(true);
    hook::queueMsgBoxAnswer(vbNo);
    d.cmdOK->click();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Haluatko varmasti tuhota tiedoston ") + polku + u'?');
    EXPECT_EQ(suljettu, 0);

    // Writing a new name moves the choice from destroying to moving by itself.
    d.txtUusiNimi->setText(vanha);
    EXPECT_TRUE(d.optSiirra->isChecked());
    hook::queueMsgBoxAnswer(vbNo);
    d.cmdOK->click();
    EXPECT_EQ(hook::lastShown().title, "Tiedosto on jo levyllä");
    EXPECT_EQ(suljettu, 0);
    EXPECT_EQ(platform::text::readBytes(vanha), "vanha");
    EXPECT_TRUE(QFileInfo::exists(polku));

    // A folder is no name for a file. There is nothing to confirm, so the box has only OK.
    d.txtUusiNimi->setText(company);
    hook::queueMsgBoxAnswer(vbOK);
    d.cmdOK->click();
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("on hakemisto")));
    EXPECT_EQ(suljettu, 0);

    d.txtUusiNimi->setText(vanha);
    hook::queueMsgBoxAnswer(vbYes);
    d.cmdOK->click();
    EXPECT_EQ(suljettu, 1);
    EXPECT_FALSE(QFileInfo::exists(polku));
    // The old archive is replaced by the processed file, whose content was "x".
    EXPECT_EQ(platform::text::readBytes(vanha), "x");

    // The moved file is now the processed one, and a new window is needed because the first has
    // been accepted.
    RsKTL::gKTLtiedosto = vanha;
    frmKTLpoisto t;
    t.optTuhoa->setChecked(true);
    hook::queueMsgBoxAnswer(vbYes);
    t.cmdOK->click();
    EXPECT_FALSE(QFileInfo::exists(vanha));
}

// The closing window names the kind of file the run read: its frame, its browse and its delete
// question.
TEST_F(PaymentRunWindows, TheClosingWindowNamesTheKindOfFile)
{
    RsKTL::gKTLtiedosto = tavuina("x", QStringLiteral("tapahtumat.xml"));
    // The global is shared by the tests of the program, so its value is put back at the end.
    const bool ennen = RsKTL::gCamtTila;
    for (const bool camt : {false, true}) {
        // Must be set before the window is made, since the texts follow it.
        RsKTL::gCamtTila = camt;
        const QString laji = camt ? QStringLiteral("camt.054") : QStringLiteral("KTL");
        frmKTLpoisto d;
        EXPECT_EQ(d.findChild<QGroupBox *>(QStringLiteral("fraValinta"))->title(),
                  QStringLiteral("Mitä teen käsitellylle ") + laji + QStringLiteral("-tiedostolle?"));
        QString selausOtsikko;
        hook::queueCommonDialog([&](platform::forms::CommonDialog &c) {
            selausOtsikko = c.DialogTitle;
            return false;
        });
        d.cmdSelaa->click();
        // For a KTL file the browse title has the kind in small letters, while the frame and the
        // question use capitals. For camt.054 all three are alike.
        EXPECT_EQ(selausOtsikko, QStringLiteral("Siirrä ") + (camt ? laji : QStringLiteral("ktl")) +
                                     QStringLiteral("-tiedosto nimelle"));
        d.optTuhoa->setChecked(true);
        // A No keeps the file, so the second round still has it.
        hook::queueMsgBoxAnswer(vbNo);
        d.cmdOK->click();
        EXPECT_EQ(hook::lastShown().title, QStringLiteral("Tuhotaan käsitelty ") + laji + QStringLiteral("-tiedosto"));
    }
    RsKTL::gCamtTila = ennen;
}

// The table window must not load the whole work table to open. The limit is set on the rows read
// from the database, not on time, so the result does not depend on the machine.
TEST_F(PaymentRunWindows, AHundredThousandPaymentsOpenReadingOnlyTheFirstRows)
{
    tyotaulu(100000, viite("123"));
    // Reset after the table has been filled, so that only the reads of the window count.
    platform::dao::resetWorkCounters();
    frmKTLtiedosto d;
    d.show();
    // Drawing makes the grid ask for its rows. Without it, the count could be low merely because
    // nothing was shown.
    d.grab();  // drawn
    EXPECT_GT(d.grdKTLtiedosto->model()->rowCount(), 0);
    // The model reports only the rows fetched so far, so its count is not the number of payments.
    EXPECT_LT(d.grdKTLtiedosto->model()->rowCount(), 100000);
    EXPECT_LE(platform::dao::workCounters().rowsRead, 1000);
    d.cmdKeskeyta->click();
    // Stopping in this window is told to the run through the flag.
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
}

}  // namespace
