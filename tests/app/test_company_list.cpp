// The company list: folders of the data root in the Finnish order, the list database in the private
// folder, the search, deleting a company, the commands not yet in use and the window's ending.
#include "company_list_fixture.h"

#include "app/start/company_list.h"
#include "app/creation/frmLuoUusiYritys.h"
#include "app/frame/program_end.h"
#include "foundation/not_in_use.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/privatefolder.h"
#include "platform/shell/recorder.h"
#include "foundation/settings_files.h"
#include "report_engine/frmTulostimenKysyminen.h"

#include <QCheckBox>

#include <QAction>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using platform::forms::vbOK;
using platform::forms::vbYes;
namespace hook = platform::forms::testhook;

namespace {

// Builds company folders under a temporary data root, opens the company list over them and checks
// rows, order, search, menu commands and the way the window ends. One call loads the list without
// showing it and another shows it; commands that change the data or the folder replace the window
// with a new object, which a test must fetch again before reading rows. The rows also go into a
// small database in the user's private folder, whose file name tells two running copies apart. The
// last tests skip the window and read the folders directly, to fix the rules for letter case,
// links and conversion marks.
const QString kNimi = QStringLiteral("NIMI");

// Adds only the reading of rows to the base. The window is passed in and not kept, because it can
// be replaced in the middle of a test.
class CompanyList : public CompanyListFixture {
protected:
    // The grid's rows as "name|folder name".
    static QStringList gridRows(frmYritykset *f)
    {
        QStringList rows;
        // Column 1 holds the full path. Only its last part is kept, so that expected rows do not
        // depend on where the temporary root lies.
        for (int r = 0; r < f->grdYritykset->model()->rowCount(); ++r)
            rows << f->grdYritykset->Text(r, 0) + u'|' + QFileInfo(f->grdYritykset->Text(r, 1)).fileName();
        return rows;
    }
};

TEST_F(CompanyList, FoldersAreListedInFinnishOrderWithConvertedCompaniesLast)
{
    makeCompany("ostenkansio", {{kNimi, "Östen Oy"}, {"RAHAYKSIKKÖ", "EURO"}});
    makeCompany("zeta", {{kNimi, "Zeta Oy"}});
    // The name meant for the list, NIMIYRLU, wins over NIMI, so the row reads "Ääni Oy".
    makeCompany("aani", {{"NIMIYRLU", "Ääni Oy"}, {kNimi, "Äänitehdas Oy Ab"}});
    makeCompany("alfa2", {{kNimi, "alfa oy"}});
    makeCompany("alfa1", {{kNimi, "Alfa Oy"}});
    // By its name this company would come before "Alfa Oy". The mark "valmis" sends it to the end
    // of the list.
    makeCompany("muunnettu", {{kNimi, "Aaa Oy"}, {"RAHAYKSIKKÖ", "mk"}}, "valmis");
    makeCompany("kesken", {{kNimi, "Bbb Oy"}}, " ");  // a blank TILA reads as empty
    // A folder whose name begins with a dot is hidden and is left out, whereas the one below, with
    // no settings at all, is listed with an empty name and comes first.
    makeCompany(".piilo", {{kNimi, "Piilossa Oy"}});
    makeCompany("nimeton", {});
    writeBytes(root + "/tiedosto.txt", "ei kansio\r\n");

    frmYritykset *f = frmYritykset::lataa();

    EXPECT_EQ(gridRows(f), QStringList({"|nimeton", "Alfa Oy|alfa1", "alfa oy|alfa2", "Bbb Oy|kesken", "Zeta Oy|zeta",
                                        "Ääni Oy|aani", "Östen Oy|ostenkansio", "Aaa Oy|muunnettu"}));
    EXPECT_EQ(f->rivit().last().rahayksikko, "mk");
    EXPECT_EQ(f->grdYritykset->Text(0, 1), root + "/nimeton");
    EXPECT_EQ(VareZevYht2::gJuurenPolku, root + u'/');
    // The window is loaded but not shown, so `isVisible` would be false for every button.
    // `isVisibleTo` tells whether the button would appear along with its window.
    EXPECT_TRUE(f->cmdSiirryYritykseen->isVisibleTo(f));
    EXPECT_EQ(f->oletuspainike(), f->cmdSiirryYritykseen);

    // The list database lives in the private folder, its rows in list order.
    EXPECT_EQ(f->luettelonPolku(), privateFolder() + "/yrlu0000.tmp");
    {
        auto db = platform::dao::Database::open(f->luettelonPolku(), platform::dao::OpenMode::ReadOnly);
        auto rs = db.OpenRecordset("SELECT [Yrityksen nimi], Hakemisto, Rahayksikko FROM Yritysluettelo",
                                   platform::dao::dbOpenSnapshot);
        ASSERT_EQ(rs.RecordCount(), 8);
        // The last record must be the converted company, which shows that the rows were written in
        // list order.
        rs.MoveLast();
        EXPECT_EQ(rs.Fields[0].Value().toString(), "Aaa Oy");
        EXPECT_EQ(rs.Fields[2].Value().toString(), "mk");
    }

    // The customer-register names command names the current row's company.
    f->grdYritykset->setRow(5);
    EXPECT_EQ(f->mnuMaaritaAkKentat->text(), "Asiakaskortiston kenttien nimet (Ääni Oy)");
    EXPECT_EQ(f->valittuHakemisto(), root + "/aani");
}

TEST_F(CompanyList, EmptyDataRootOffersOnlyNewCompany)
{
    frmYritykset *f = frmYritykset::nayta();
    EXPECT_EQ(f->grdYritykset->model()->rowCount(), 0);
    EXPECT_FALSE(f->cmdSiirryYritykseen->isVisible());
    // With no company to enter, the default button becomes the one that creates a company.
    EXPECT_EQ(f->oletuspainike(), f->cmdLuoUusiYritys);
}

TEST_F(CompanyList, NewCompanyGoesStraightToItsDatabaseList)
{
    frmYritykset *f = frmYritykset::nayta();
    // Queued before the click, which opens the dialog modally and waits for it to end.
    hook::queueModal<frmLuoUusiYritys>([](frmLuoUusiYritys &d) {
        d.txtNimi->setText("Uusi Yritys Oy");
        d.cmdOK->click();
    });
    f->cmdLuoUusiYritys->click();
    // The old window is removed by a deferred delete, which waits for an event loop. None runs
    // here, so the event is delivered by hand before checking that the list is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmYritykset::ladattu());
    frmVuodet *vuodet = frmVuodet::ladattu();
    ASSERT_TRUE(vuodet);
    EXPECT_TRUE(vuodet->isVisible());
    EXPECT_EQ(vuodet->windowTitle(), "VELMOR LASKUTUS - Uusi Yritys Oy");
    // The folder gets a short name made from the company's: "Uusi Yritys Oy" becomes UusiY.
    EXPECT_EQ(QmvAloitus::gTyoHakemisto, root + "/UusiY/");
    EXPECT_TRUE(QFileInfo::exists(root + "/UusiY/perus.oma"));
}

TEST_F(CompanyList, ClientCompanyFolderReplacesTheDataRoot)
{
    const QString clients = home + "/asiakkaat";
    makeCompany("yksi", {{kNimi, "Asiakasyritys Oy"}}, {}, clients);
    makeCompany("juuressa", {{kNimi, "Juuren yritys Oy"}});
    // Must be set before the list is loaded. The company in the ordinary root is there to show
    // that the client folder replaces the root and is not added to it.
    QmvAloitus::gAsiakasyritystenHakemisto = clients;

    frmYritykset *f = frmYritykset::lataa();
    EXPECT_EQ(gridRows(f), QStringList({"Asiakasyritys Oy|yksi"}));
    // The folder was given without a slash at the end, and the root path gets one.
    EXPECT_EQ(VareZevYht2::gJuurenPolku, clients + u'/');
    EXPECT_EQ(f->luettelonPolku(), privateFolder() + "/yrlu0000.tmp");
}

TEST_F(CompanyList, ChangeFolderMenuListsTheClientCompaniesOfTheChosenFolder)
{
    const QString clients = home + "/asiakkaat";
    makeCompany("yksi", {{kNimi, "Asiakasyritys Oy"}}, {}, clients);
    makeCompany("juuressa", {{kNimi, "Juuren yritys Oy"}});
    frmYritykset *f = frmYritykset::nayta();
    EXPECT_EQ(gridRows(f), QStringList({"Juuren yritys Oy|juuressa"}));

    // Only the folder part of the chosen name counts. The file itself is not made by this test.
    hook::queueFileName(clients + "/velmor-laskutus");
    f->mnuVaihdaHakesto->trigger();
    EXPECT_EQ(hook::lastShown().kind, hook::Kind::ShowOpen);
    EXPECT_EQ(hook::lastShown().title, "Haetaan asiakasyritykset hakemistosta");

    frmYritykset *uusi = frmYritykset::ladattu();
    ASSERT_NE(uusi, nullptr);
    // The old pointer is only compared as an address. After the command it must not be used to
    // reach the window.
    EXPECT_NE(uusi, f);
    EXPECT_TRUE(uusi->isVisible());
    EXPECT_EQ(gridRows(uusi), QStringList({"Asiakasyritys Oy|yksi"}));
    EXPECT_EQ(QmvAloitus::gAsiakasyritystenHakemisto, clients + u'/');
    // The choice is remembered in the ordinary data root, not in the client folder that is now
    // being listed.
    EXPECT_EQ(VareZevYht2::fe_LueRivi(root + "/toinhake.oma"), clients + u'/') << "remembered for the next choice";
}

TEST_F(CompanyList, ListDatabaseHeldByAnotherCopyMovesToTheNextNumber)
{
    makeCompany("firma", {{kNimi, "Firma Oy"}});
    // A file left by an ended copy is replaced; one held by a running copy is not touched.
    ASSERT_EQ(platform::shell::userPrivateFolder(), privateFolder());
    // The content is no database at all, so the list can use this name only by replacing the file.
    writeBytes(privateFolder() + "/yrlu0001.tmp", "vanha");
    // Takes number 0000, the first free one, and keeps it open, playing the part of another
    // running copy.
    yritysluettelo::Luettelotietokanta held = yritysluettelo::luoLuettelotietokanta();
    ASSERT_EQ(held.polku, privateFolder() + "/yrlu0000.tmp");

    frmYritykset *f = frmYritykset::lataa();
    EXPECT_EQ(f->luettelonPolku(), privateFolder() + "/yrlu0001.tmp");
    EXPECT_EQ(f->grdYritykset->model()->rowCount(), 1);
    // The holder's database must still be open with its table in place, so the newcomer neither
    // deleted nor rebuilt it.
    EXPECT_TRUE(held.tietokanta.isOpen());
    EXPECT_TRUE(held.tietokanta.TableDefs.Exists("Yritysluettelo"));

    // Once both are given up, the next list takes the first name again.
    held.sulje();
    // The window gives up 0001 when it is replaced, and the holder has let go of 0000, so the
    // search for a free number starts from the beginning and succeeds at once.
    QmvGlobaalit::NaytaYritysluetteloUudelleen();
    EXPECT_EQ(frmYritykset::ladattu()->luettelonPolku(), privateFolder() + "/yrlu0000.tmp");
}

TEST(CompanyListPattern, TypedWildcardsAreEscaped)
{
    // The typed text is put between two asterisks, and each *, ?, # and [ goes into brackets of
    // its own, which makes it an ordinary character. The closing bracket needs none, since it
    // means nothing without an opening one.
    EXPECT_EQ(yritysluettelo::sisaltaaKuvio("a*b?c#d[e]"), "*a[*]b[?]c[#]d[[]e]*");
    // The percent sign, the underscore and the apostrophe are not wildcards in this pattern, so
    // they pass through unchanged.
    EXPECT_EQ(yritysluettelo::sisaltaaKuvio("100% O'Brien_"), "*100% O'Brien_*");
}

// Keeps one shown list of seven companies whose names hold characters with a special meaning in
// patterns or SQL. Only the last one has a folder name worth searching for.
class CompanySearch : public CompanyList {
protected:
    void SetUp() override
    {
        CompanyList::SetUp();
        makeCompany("k1", {{kNimi, "100% Oy"}});
        makeCompany("k2", {{kNimi, "A_B Oy"}});
        makeCompany("k3", {{kNimi, "Abc Oy"}});
        makeCompany("k4", {{kNimi, "Kauppa Abc"}});
        makeCompany("k5", {{kNimi, "O'Brien Ltd"}});
        makeCompany("k6", {{kNimi, "X*Y Ky"}});
        makeCompany("ruokala", {{kNimi, "Zeta Oy"}});
        f = frmYritykset::nayta();
        // Rows: 0 "100% Oy", 1 "A_B Oy", 2 "Abc Oy", 3 "Kauppa Abc", 4 "O'Brien Ltd", 5 "X*Y Ky", 6 "Zeta Oy".
        ASSERT_EQ(f->grdYritykset->model()->rowCount(), 7);
    }

    // Returns the row that is current after the search. A search without a match does not move it,
    // so the tests set a starting row that cannot be mistaken for a hit.
    int search(const QString &text, bool byNameOnly = false)
    {
        f->txtEtsiYhtio->setText(text);
        (byNameOnly ? f->cmdEtsiVainNimella : f->cmdEtsiYhtio)->click();
        return f->grdYritykset->Row();
    }

    frmYritykset *f = nullptr;
};

TEST_F(CompanySearch, TypedTextMatchesAsTyped)
{
    const struct {
        const char *text;
        int row;
    } cases[] = {
        {"'", 4}, {"o'b", 4}, {"%", 0}, {"_", 1}, {"*", 5}, {"[", -1}, {"a_b", 1}, {"ABC", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from the last row, the search goes on from the top. "ABC" therefore stops at
        // row 2 and not at row 3, which also contains it.
        f->grdYritykset->setRow(6);
        // A row of -1 in the table stands for no match, and then the current row must still be 6.
        const int expected = c.row < 0 ? 6 : c.row;
        EXPECT_EQ(search(QString::fromUtf8(c.text), true), expected);
    }
}

TEST_F(CompanySearch, FindsNextThenWrapsAndKeepsTheRowWithoutMatch)
{
    // The folders lie under a temporary folder whose name is random: search by name only.
    f->grdYritykset->setRow(0);
    // The search begins after the current row: from 0 it finds 2, from 2 it finds 3, and from 3 it
    // goes round to 2 again.
    EXPECT_EQ(search("abc", true), 2);
    EXPECT_EQ(search("abc", true), 3);
    EXPECT_EQ(search("abc", true), 2);

    EXPECT_EQ(search("ei ketään", true), 2);
    // After a miss the text is left selected, so the next typing replaces it.
    EXPECT_EQ(f->txtEtsiYhtio->selectedText(), "ei ketään");

    f->grdYritykset->setRow(1);
    // Text of nothing but spaces counts as no search, and the row stays at 1.
    EXPECT_EQ(search("   "), 1);
}

TEST_F(CompanySearch, FolderCountsOnlyInTheFullSearch)
{
    f->grdYritykset->setRow(0);
    // "ruokala" is the folder of "Zeta Oy" and occurs in no company name, so the search by name
    // leaves the row at 0.
    EXPECT_EQ(search("ruokala", true), 0);
    EXPECT_EQ(search("ruokala"), 6);
}

TEST_F(CompanySearch, EnterSearchesInTheSearchBoxAndEntersElsewhere)
{
    f->grdYritykset->setRow(0);
    f->txtEtsiYhtio->setText("kauppa a");
    f->activateWindow();
    f->txtEtsiYhtio->setFocus();
    // The focus events are sent by hand, so the test does not depend on the window system granting
    // focus to the window.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(f->txtEtsiYhtio, &in);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter goes to the window and not to the field, since it is the window that turns it into a
    // press of the current default button. With the focus in the search box that is the search,
    // which finds "Kauppa Abc" on row 3.
    QCoreApplication::sendEvent(f, &enter);
    EXPECT_EQ(f->grdYritykset->Row(), 3);

    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(f->txtEtsiYhtio, &out);
    EXPECT_EQ(f->oletuspainike(), f->cmdSiirryYritykseen);
}

TEST_F(CompanyList, DeletingACompanyRebuildsTheList)
{
    makeCompany("pois", {{kNimi, "Poistettava Oy"}});
    makeCompany("jaa", {{kNimi, "Jää Oy"}});
    frmYritykset *f = frmYritykset::nayta();
    // "Jää Oy" sorts before "Poistettava Oy", so the company to delete is on row 1. The assertion
    // below stops the test before a wrong one can be deleted.
    f->grdYritykset->setRow(1);
    ASSERT_EQ(f->valittuNimi(), "Poistettava Oy");

    // Deleting opens three boxes: two that must both be answered with yes and a last one that is
    // only acknowledged.
    hook::queueMsgBoxAnswer(vbYes);
    hook::queueMsgBoxAnswer(vbYes);
    hook::queueMsgBoxAnswer(vbOK);
    f->mnuPoistaYritys->trigger();

    EXPECT_FALSE(QFileInfo::exists(root + "/pois"));
    frmYritykset *uusi = frmYritykset::ladattu();
    ASSERT_NE(uusi, nullptr);
    // The list is rebuilt as a new window, so the rows are read from `uusi`.
    EXPECT_NE(uusi, f);
    EXPECT_TRUE(uusi->isVisible());
    EXPECT_EQ(gridRows(uusi), QStringList({"Jää Oy|jaa"}));
}

TEST_F(CompanyList, TheFinvoiceViewerOpensOnceAndIsRaisedAfterwards)
{
    frmYritykset *f = frmYritykset::lataa();
    f->mnutfv->trigger();
    // The viewer is a child of the list window and is found by its object name. The second press
    // must leave exactly one such child.
    QWidget *katselu = f->findChild<QWidget *>(QStringLiteral("frmFinvoiceKatselu"));
    ASSERT_NE(katselu, nullptr);
    EXPECT_TRUE(katselu->isVisible());
    f->mnutfv->trigger();
    EXPECT_EQ(f->findChildren<QWidget *>(QStringLiteral("frmFinvoiceKatselu")).size(), 1);
    katselu->close();
    // The menu text is cleaned for the message: the & that marks the shortcut key and the dots at
    // the end are dropped.
    EXPECT_EQ(QmvAloitus::eiKaytossaTeksti("&Korjaa ja tiivistä tietokanta..."),
              "Toiminto \"Korjaa ja tiivistä tietokanta\" ei ole vielä käytössä tässä versiossa.");
}

TEST_F(CompanyList, CommandsThatCannotWorkSaySoOrAreHidden)
{
    frmYritykset *f = frmYritykset::nayta();
    // Nothing to run on this system, and no remote-support program set.
    EXPECT_FALSE(f->mnuAjaScandisk->isVisible());
    EXPECT_FALSE(f->mnuOhjeEtatuki->isVisible());
    EXPECT_TRUE(f->mnuAvaaOhjekirja->isVisible());
    EXPECT_EQ(f->mnuKerroWinDir->text(), QStringLiteral("Kerro asetushakemisto..."));

    hook::queueMsgBoxAnswer(vbOK);
    f->mnuKerroWinDir->trigger();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Asetushakemisto = ") + config + QStringLiteral("/velmor-laskutus"));

    platform::shell::ShellRecorder shell;
    // The recorder still notes what was to be opened but reports failure, which brings up the
    // message naming the folder.
    shell.result = false;  // no file manager answers
    hook::queueMsgBoxAnswer(vbOK);
    f->mnuResurssienhallinta->trigger();
    EXPECT_EQ(shell.opened, QStringList{root});
    EXPECT_EQ(hook::lastShown().text,
              QStringLiteral("Kansiota ") + root + QStringLiteral(" ei voitu avata: työpöydän tiedostonhallinta ei vastannut."));

    // The separate notepad program is not installed and no download page is set: "Kyllä" says so.
    hook::queueMsgBoxAnswer(vbYes);
    hook::queueMsgBoxAnswer(vbOK);
    f->mnuVelmorMuistioShell->trigger();
    // Still the one entry from the file manager, so the notepad command opened nothing.
    EXPECT_TRUE(shell.opened.size() == 1);
    EXPECT_TRUE(hook::lastShown().text.startsWith(QStringLiteral("Velmor Muistion latausosoitetta ei ole annettu")))
        << hook::lastShown().text.toStdString();

    hook::queueMsgBoxAnswer(vbOK);
    f->mnuAvaaOhjekirja->trigger();
    EXPECT_TRUE(hook::lastShown().text.startsWith(QStringLiteral("Ohjekirjaa ei ole asennettu.")));

    EXPECT_EQ(f->grdYritykset->Columns(2).Caption(), QStringLiteral("Rahayksikkö"));
}

TEST_F(CompanyList, PrinterQuestionCommandOpensItsDialog)
{
    frmYritykset *f = frmYritykset::lataa();
    hook::queueModal<frmTulostimenKysyminen>([](frmTulostimenKysyminen &d) {
        d.chkKysyTulostin->setChecked(false);
        d.cmdOK->click();
    });
    f->mnuTulostimenKysyminen->trigger();
    // The box is stored under its control's name, and "0" stands for unchecked.
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(root + "/kysytulo.oma", {}, "chkKysyTulostin"), "0");
}

TEST_F(CompanyList, ClosingByTheUserLeavesTheProgramUnloadingByCodeDoesNot)
{
    int ends = 0;
    // The ending is replaced by a counter, so the test program itself goes on running.
    QmvAloitus::setOhjelmanLopetus([&] { ++ends; });
    frmYritykset::nayta();
    // Unloading by code is what happens when another window takes over, so it must not count as
    // leaving the program.
    frmYritykset::pura();
    EXPECT_EQ(ends, 0);

    frmYritykset::nayta()->close();
    EXPECT_EQ(ends, 1);
    // The handler refers to the local counter and has to be removed before that goes out of scope.
    QmvAloitus::setOhjelmanLopetus({});
}

}  // namespace

TEST_F(CompanyList, SettingsFilesAreFoundInAnyLetterCaseFromOneListingOfTheFolder)
{
    const QString upper = makeCompany("iso", {});
    // Neither file is in the usual lower case, and both must be found: one gives the name and the
    // currency, the other the conversion mark.
    writeSettings(upper + "/PERUS.OMA", {{"NIMI", "Iso Oy"}, {"RAHAYKSIKKÖ", "EUR"}});
    writeSettings(upper + "/Muunnett.Oma", {{"TILA", "valmis"}});
    const yritysluettelo::Yritys iso = yritysluettelo::lueYritys(upper);
    EXPECT_EQ(iso.nimi, "Iso Oy");
    EXPECT_EQ(iso.rahayksikko, "EUR");
    EXPECT_TRUE(iso.muunnettu);

    // A folder named like the file is no settings file.
    const QString odd = makeCompany("outo", {{"NIMI", "Outo Oy"}});
    // The folder bears the exact name of the mark file, so a check of the name alone would report
    // the company as converted.
    QDir().mkpath(odd + "/muunnett.oma");
    EXPECT_FALSE(yritysluettelo::lueYritys(odd).muunnettu);
    EXPECT_EQ(yritysluettelo::lueYritys(odd).nimi, "Outo Oy");
}

TEST_F(CompanyList, ManyFoldersReadTogetherKeepEachFoldersRulesAndTheListOrder)
{
    // Enough folders to be read on several threads; each folder one case of the table in turn.
    const struct {
        const char *tapaus;
        const char *rahayksikko;
        bool muunnettu;
    } tapaukset[] = {
        {"exact", "EUR", false}, {"upper", "EUR", false},     {"both", "EUR", false},
        {"folder", "EUR", false}, {"nimiyrlu", "EUR", false}, {"converted", "mk", true},
        {"markBoth", "EUR", false}, {"lfBom", "mk", false},  {"none", "", false},
    };
    // Twelve rounds of the nine cases: folder 0 is "exact", folder 8 is "none" and folder 9 is
    // "exact" again.
    const int n = 108;
    QStringList odotetut;
    QList<yritysluettelo::Yritys> odotus;
    for (int i = 0; i < n; ++i) {
        const auto &t = tapaukset[i % std::size(tapaukset)];
        const QString tapaus = QString::fromLatin1(t.tapaus);
        // The number is padded to three digits, so names sort as text in the same order as by
        // number: 009 comes before 010.
        const QString nimi = QStringLiteral("Yritys %1 Oy").arg(i, 3, 10, QLatin1Char('0'));
        const QString kansio = makeCompany(QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0')), {});
        const Settings perus = {{"NIMI", nimi}, {"RAHAYKSIKKÖ", t.rahayksikko}};
        if (tapaus == "exact" || tapaus == "converted" || tapaus == "markBoth")
            writeSettings(kansio + "/perus.oma", perus);
        if (tapaus == "upper")
            writeSettings(kansio + "/PERUS.OMA", perus);
        // When several spellings exist, the lower-case file wins. The other one carries a wrong
        // name, which would show in the result.
        if (tapaus == "both") {
            writeSettings(kansio + "/Perus.Oma", {{"NIMI", "Väärä Oy"}});
            writeSettings(kansio + "/perus.oma", perus);
        }
        // Here the lower-case name belongs to a folder, so the reader has to pass over it and take
        // the file with the odd spelling.
        if (tapaus == "folder") {
            QDir().mkpath(kansio + "/perus.oma");
            writeSettings(kansio + "/pERUS.oma", perus);
        }
        if (tapaus == "nimiyrlu")
            writeSettings(kansio + "/perus.oma", {{"NIMIYRLU", nimi}, {"NIMI", "Toinen"}, {"RAHAYKSIKKÖ", "EUR"}});
        if (tapaus == "converted")
            writeSettings(kansio + "/Muunnett.OMA", {{"TILA", "valmis"}});
        // The same rule for the mark: the upper-case file says "valmis", but the lower-case one
        // has an empty state and decides, so the company is not converted.
        if (tapaus == "markBoth") {
            writeSettings(kansio + "/MUUNNETT.OMA", {{"TILA", "valmis"}});
            writeSettings(kansio + "/muunnett.oma", {{"TILA", ""}});
        }
        // A file in UTF-8 with a byte order mark and bare line feeds. The mark must not become
        // part of the first key, or NIMI would not be found.
        if (tapaus == "lfBom")
            writeBytes(kansio + "/perus.oma", "\xEF\xBB\xBF" + (QStringLiteral("NIMI = ") + nimi + "\nRAHAYKSIKKÖ = mk\n").toUtf8());
        odotus.append({tapaus == "none" ? QString() : nimi, kansio, QString::fromLatin1(t.rahayksikko), t.muunnettu});
    }
    // A link to a company folder is listed as a folder; hidden folders, files and broken links are not.
    ASSERT_TRUE(QFile::link(root + "/k000", root + "/linkki"));
    // The link has the same name and currency as k000 but its own path, so the company appears
    // twice.
    odotus.append({odotus.first().nimi, root + "/linkki", odotus.first().rahayksikko, false});
    ASSERT_TRUE(QFile::link(root + "/eiole", root + "/rikki"));
    makeCompany(".piilo", {{kNimi, "Piilossa Oy"}});
    writeBytes(root + "/tiedosto.txt", "x\r\n");

    // Sorted with the program's own comparison, so this test checks that the result follows that
    // rule; the Finnish order itself is fixed by the test with the named companies. Being stable,
    // the sort keeps k000 ahead of the link should the two compare equal.
    std::stable_sort(odotus.begin(), odotus.end(), yritysluettelo::ennen);
    for (const auto &y : odotus)
        odotetut << y.nimi + u'|' + y.hakemisto + u'|' + y.rahayksikko + (y.muunnettu ? "|muunnettu" : "");
    // Read three times, because the order in which threads finish can differ from one run to the
    // next while the list must not.
    for (int kerta = 0; kerta < 3; ++kerta) {
        QStringList luetut;
        for (const auto &y : yritysluettelo::yritykset(root + u'/'))
            luetut << y.nimi + u'|' + y.hakemisto + u'|' + y.rahayksikko + (y.muunnettu ? "|muunnettu" : "");
        EXPECT_EQ(luetut, odotetut) << "kerta " << kerta;
    }
}
