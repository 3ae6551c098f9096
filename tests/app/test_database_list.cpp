// The database list of a company: the ".qas" files with their first and last invoice dates, the
// most recent one first, and databases that cannot be read listed without dates.
#include "company_list_fixture.h"

#include "app/creation/create_company.h"
#include "app/start/database_list.h"
#include "app/start/frmAvaaVuosi.h"
#include "app/frame/frmMDI.h"
#include "company/frmPerustiedot.h"
#include "app/frame/frmVelhoDBnimi.h"
#include "documents/saving/save_database.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

using tietokantaluettelo::Tietokanta;
namespace hook = platform::forms::testhook;

namespace {

// Works in the folder of one made company and offers small databases for the list, a readable form
// of the grid, and queued answers for the wizard's dialogs.
class DatabaseList : public CompanyListFixture {
protected:
    void SetUp() override
    {
        CompanyListFixture::SetUp();
        // The slash is added once here, so file names can be appended to company directly.
        company = makeCompany("Firma", {{"NIMI", "Firma Oy"}, {"LY-TUNNUS", "1234567-1"}}) + u'/';
        QmvAloitus::gTyoHakemisto = company;
        QmvAloitus::gYrityksenNimi = "Firma Oy";
    }

    void TearDown() override
    {
        QmvAloitus::gVaihtoKaynnissa = true;
        // The wizard test leaves the main window loaded, so it is unloaded before the base fixture
        // cleans up.
        frmMDI::unload();
        CompanyListFixture::TearDown();
    }

    // The next wizard step of class D records its name and caption and is answered: 'o' OK,
    // 'p' "&Peruuta", 'x' the title bar's close box.
    template <class D>
    void answerStep(char answer)
    {
        // The callback runs later, when the dialog opens, so the answer is captured by value. A
        // step that never opens leaves no entry in steps, which is how the tests see where the
        // wizard stopped.
        hook::queueModal<D>([this, answer](D &d) {
            steps << d.objectName() + u'|' + d.windowTitle();
            if (answer == 'o')
                d.cmdOK->click();
            else if (answer == 'p')
                d.cmdPeruuta->click();
            else
                d.close();
        });
    }

    // The posted events are delivered before returning, so that what the click has set going is
    // done when the caller checks the result.
    void continueWizard()
    {
        frmMDI::instance().cmdJatka->click();
        QCoreApplication::sendPostedEvents();
    }

    // An invoicing database whose headers carry the dates (none: an empty Laskuotsikot).
    QString makeDatabase(const QString &name, const QStringList &dates, bool withHeaders = true)
    {
        const QString path = company + name;
        auto db = platform::dao::Database::create(path);
        // Without headers the database has no Laskuotsikot table at all, which is a different case
        // from an empty table.
        if (withHeaders) {
            db.Execute("CREATE TABLE Laskuotsikot (Laskunnumero TEXT(20), [Päivämäärä] TEXT(20))");
            int n = 0;
            // The dates are stored as given, even when they are no dates. The invoice numbers
            // simply run from 1.
            for (const QString &d : dates)
                db.Execute("INSERT INTO Laskuotsikot VALUES (?, ?)", {QString::number(++n), d});
        }
        // Closed here so that the list opens the file on its own.
        db.Close();
        return path;
    }

    // Gives each row as "file|first|last". The grid's first column holds the full path, which is
    // cut to the file name.
    static QStringList shown(frmVuodet *f)
    {
        QStringList rows;
        for (int r = 0; r < f->grdVuodet->model()->rowCount(); ++r)
            rows << QFileInfo(f->grdVuodet->Text(r, 0)).fileName() + u'|' + f->grdVuodet->Text(r, 1) + u'|'
                        + f->grdVuodet->Text(r, 2);
        return rows;
    }

    QString company;
    QStringList steps;
};

TEST_F(DatabaseList, ShowsDatesAndPutsTheNewestFirst)
{
    // The dates are out of order on purpose. Compared as text, "20.12.2022" would come first and
    // "5.1.2022" last, the reverse of the right answer.
    makeDatabase("a2022.qas", {"20.12.2022", "5.1.2022", "3.6.2022"});
    makeDatabase("b2024.qas", {"1.2.2024", "3.3.2024"});
    // The ending in capitals must be accepted too.
    makeDatabase("c2023.QAS", {"31.12.2023"});
    makeDatabase("d_tyhja.qas", {});
    makeDatabase("e_ilman.qas", {}, false);
    writeBytes(company + "f_rikki.qas", "Standard Jet DB\0 not a database");
    writeBytes(company + "muistio.txt", "ei tietokanta");

    expectReport();  // the broken file is reported, and the list goes on
    frmVuodet *f = frmVuodet::nayta();

    // The list is not sorted by date: a2022 stays above c2023 although its last date is older.
    // Only the newest row is brought to the top. The text file is left out, and the three
    // databases without dates keep empty cells.
    EXPECT_EQ(shown(f), QStringList({"b2024.qas|1.2.2024|3.3.2024", "a2022.qas|5.1.2022|20.12.2022",
                                     "c2023.QAS|31.12.2023|31.12.2023", "d_tyhja.qas||", "e_ilman.qas||",
                                     "f_rikki.qas||"}));
    EXPECT_TRUE(logText().contains("Form_Load, paikka = 8"));
    EXPECT_EQ(f->grdVuodet->Columns(0).Caption(), "Tietokanta");
    EXPECT_EQ(f->grdVuodet->Columns(1).Caption(), "Alkupvm");
    EXPECT_EQ(f->grdVuodet->Columns(2).Caption(), "Loppupvm");
    // Every column shows its whole heading.
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(f->grdVuodet->columnWidth(i), f->grdVuodet->horizontalHeader()->sectionSizeHint(i)) << i;
    // The diskette restore reads a folder the user chooses.
    EXPECT_TRUE(f->mnuTiedostoPalautaVarmuus->isVisible());
    EXPECT_EQ(f->windowTitle(), "VELMOR LASKUTUS - Firma Oy");
    EXPECT_TRUE(f->cmdAvaa->isVisible());
    // The newest row is also the current one when the list opens, so the open button works on it
    // without a choice.
    EXPECT_EQ(f->valittuTietokanta(), company + "b2024.qas");

    // An edited cell changes only the list; the open button takes the cell as it stands.
    f->grdVuodet->model()->setData(f->grdVuodet->model()->index(0, 0), company + "toinen.qas");
    EXPECT_EQ(f->valittuTietokanta(), company + "toinen.qas");
    EXPECT_TRUE(QFileInfo::exists(company + "b2024.qas"));
}

TEST_F(DatabaseList, DateThatIsNoDateIsToldOnceAndTheListGoesOn)
{
    makeDatabase("a.qas", {"1.1.2024", "kolmas päivä"});
    makeDatabase("b.qas", {"2.2.2023", "ei päivä"});
    makeDatabase("c.qas", {"4.4.2022"});
    // One answer for two bad databases: the message must come only once.
    hook::queueMsgBoxAnswer(platform::forms::vbOK);

    frmVuodet *f = frmVuodet::lataa();

    EXPECT_TRUE(hook::lastShown().text.startsWith("Tarkista, että maa-asetukset ovat suomalaiset"));
    // One bad date costs a.qas its sound date as well. Had 1.1.2024 counted, a.qas would be first.
    // Taken in name order, c.qas has changed places with the first row, since moving it to the
    // front would have given c, a, b.
    EXPECT_EQ(shown(f), QStringList({"c.qas|4.4.2022|4.4.2022", "b.qas||", "a.qas||"}));
}

TEST_F(DatabaseList, CompanyWithoutDatabasesHasNoOpenButton)
{
    // The form has to be shown, because isVisible() is false for a button in a window that is not.
    frmVuodet *f = frmVuodet::nayta();
    EXPECT_EQ(f->grdVuodet->model()->rowCount(), 0);
    EXPECT_FALSE(f->cmdAvaa->isVisible());
    EXPECT_TRUE(f->cmdUusi->isVisible());
}

TEST_F(DatabaseList, OpenTakesTheCurrentRowToThePhaseDialog)
{
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(company + "vuosi.qas"));
    frmVuodet *f = frmVuodet::nayta();
    // Queued before the click, because the click opens the dialog modally and returns only after
    // it has closed.
    hook::queueModal<frmAvaaVuosi>([](frmAvaaVuosi &d) { d.cmdPeruuta->click(); });
    f->cmdAvaa->click();

    // The chosen database stays set although the phase dialog was cancelled, and the list remains
    // open behind it.
    EXPECT_EQ(QmvAloitus::gLaskutustietokanta, company + "vuosi.qas");
    EXPECT_TRUE(QmvAloitus::gTyoVaiheValikot);
    EXPECT_EQ(frmVuodet::ladattu(), f);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(DatabaseList, CancellingTheFirstWizardStepsKeepsTheListAndMakesNoRegister)
{
    const QString perus = "frmVelhoPerus|VELMOR LASKUTUS - Firma Oy";
    const QString asetukset = "frmPerustiedot|Perustiedot";
    const QString asiakas = "frmVelhoAsiakas|VELMOR LASKUTUS - Firma Oy";
    // One letter for each dialog that opens, the last one being the refusal. The phase is still
    // "pe" when the first or second dialog is refused and "ak" once both have been accepted.
    const struct {
        const char *answers;  // frmVelhoPerus, frmPerustiedot, frmVelhoAsiakas
        const char *phase;
    } cases[] = {
        {"p", "pe"}, {"x", "pe"}, {"op", "pe"}, {"ox", "pe"}, {"oop", "ak"}, {"oox", "ak"},
    };
    // The same form serves all six cases, so each round also proves that the wizard can be started
    // again after a cancel.
    frmVuodet *f = frmVuodet::nayta();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answers);
        steps.clear();
        const QByteArray a(c.answers);
        // Answers are queued just for the dialogs that should open. For "op" that is two, and the
        // customer step must not appear.
        answerStep<frmVelhoPerus>(a[0]);
        if (a.size() > 1)
            answerStep<frmPerustiedot>(a[1]);
        if (a.size() > 2)
            answerStep<frmVelhoAsiakas>(a[2]);
        f->cmdUusi->click();
        EXPECT_TRUE(QmvAloitus::gPeruutettu);
        EXPECT_EQ(QmvAloitus::gTyoVaihe, c.phase);
        EXPECT_EQ(frmVuodet::ladattu(), f);
        EXPECT_TRUE(f->isVisible());
        // Neither the main window nor the customer register may come into being before the third
        // step is accepted.
        EXPECT_FALSE(frmMDI::loaded());
        EXPECT_FALSE(QFileInfo::exists(company + "asiakas.wak"));
        EXPECT_EQ(steps.size(), a.size());
        // The expected steps are the first ones of the full path, as many as there are answers:
        // "op" gives perus and asetukset.
        EXPECT_EQ(steps, QStringList({perus, asetukset, asiakas}).mid(0, a.size()));
    }
}

TEST_F(DatabaseList, WizardLeadsFromNewToInvoiceEntryOnANewDatabase)
{
    // This test needs a company without any files of its own, so it makes a second one and leaves
    // the fixture's folder alone.
    ASSERT_TRUE(luoyritys::luoYritys({{"NIMI", "Uusi Oy"}, {"LY-TUNNUS", "1234567-1"}}, "uusi"));
    const QString folder = root + "/uusi/";
    frmVuodet *f = frmVuodet::nayta();
    const QString caption = "VELMOR LASKUTUS - Uusi Oy";

    answerStep<frmVelhoPerus>('o');
    answerStep<frmPerustiedot>('o');
    answerStep<frmVelhoAsiakas>('o');
    // The click runs through the three queued dialogs in a row. Accepting the last one creates the
    // customer register, hides the list and brings up the main window with its continue panel.
    f->cmdUusi->click();
    EXPECT_EQ(QmvAloitus::gTyoVaihe, "ak");
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(QFileInfo::exists(folder + "asiakas.wak"));
    ASSERT_TRUE(frmMDI::loaded());
    // isHidden() asks about the panel itself, whereas isVisible() would also depend on the windows
    // around it.
    EXPECT_FALSE(frmMDI::instance().pnlJatka->isHidden());

    // Must be queued before continueWizard(), which opens the product step.
    answerStep<frmVelhoTuote>('o');
    continueWizard();
    EXPECT_EQ(QmvAloitus::gTyoVaihe, "tk");
    EXPECT_TRUE(QFileInfo::exists(folder + "tuote.wtk"));
    EXPECT_FALSE(frmMDI::instance().pnlJatka->isHidden());

    QString proposal;
    // Queued by hand because the proposed name has to be read before OK is clicked. The captured
    // variables live until continueWizard() below has run the dialog.
    hook::queueModal<frmVelhoDBnimi>([&](frmVelhoDBnimi &d) {
        steps << d.objectName() + u'|' + d.windowTitle();
        proposal = d.txtDBnimi->text();
        d.cmdOK->click();
    });
    continueWizard();
    EXPECT_EQ(steps, QStringList({"frmVelhoPerus|" + caption, "frmPerustiedot|Perustiedot", "frmVelhoAsiakas|" + caption,
                                  "frmVelhoTuote|" + caption, "frmVelhoDBnimi|" + caption}));
    // The proposal is the name of the company's folder with the database ending, here "uusi" and
    // ".qas".
    EXPECT_EQ(proposal, "uusi.qas");
    EXPECT_EQ(QmvAloitus::gLaskutustietokanta, folder + "uusi.qas");
    EXPECT_EQ(QmvAloitus::gTyoVaihe, "ls");
    EXPECT_TRUE(QmvAloitus::gTyoVaiheValikot);
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
    ASSERT_TRUE(frmMDI::loaded());
    // The wizard is over at this point, so the panel that leads to its next step is gone.
    EXPECT_TRUE(frmMDI::instance().pnlJatka->isHidden());
    EXPECT_EQ(frmMDI::instance().windowTitle(), caption);
    // The list has been unloaded, so f must not be used from here on.
    EXPECT_EQ(frmVuodet::ladattu(), nullptr);
    // Opening the file anew shows that the tables are in the database on disk.
    auto db = platform::dao::Database::open(folder + "uusi.qas");
    for (const char *table : {"Laskuotsikot", "Tuoterivit", "ALV-erittely uusi", "Reskontra"})
        EXPECT_TRUE(db.TableDefs.Exists(table)) << table;
}

// Tests the ordering function on plain rows, without files or forms, so it needs no fixture.
TEST(DatabaseListOrder, NewestLastDateMovesToTheFirstRow)
{
    // The rows are taken by value because uusinEnsin() reorders the list it is given.
    const auto order = [](QList<Tietokanta> rows) {
        tietokantaluettelo::uusinEnsin(rows);
        QStringList names;
        for (const Tietokanta &t : rows)
            names << t.polku;
        return names;
    };
    EXPECT_EQ(order({{"a", "", "1.6.2022"}, {"b", "", "2.1.2024"}, {"c", "", "31.12.2023"}}),
              QStringList({"b", "a", "c"}));
    // On equal dates the earlier row wins: b stays ahead of c.
    EXPECT_EQ(order({{"a", "", "1.6.2022"}, {"b", "", "5.5.2024"}, {"c", "", "5.5.2024"}}),
              QStringList({"b", "a", "c"}));
    // With no dates at all nothing moves, and in the next case a row without a date does not
    // displace one that has a date.
    EXPECT_EQ(order({{"a", "", ""}, {"b", "", ""}}), QStringList({"a", "b"}));
    EXPECT_EQ(order({{"a", "", "9.9.2020"}, {"b", "", ""}}), QStringList({"a", "b"}));
    // Dates compare as dates, not as text.
    EXPECT_EQ(order({{"a", "", "9.12.2023"}, {"b", "", "10.1.2024"}}), QStringList({"b", "a"}));
}

}  // namespace
