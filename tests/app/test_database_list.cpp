// The database list of a company: the ".qas" files with their first and last invoice dates, the
// most recent one first, and databases that cannot be read listed without dates.
#include "company_list_fixture.h"

#include "app/database_list.h"
#include "app/frmAvaaVuosi.h"
#include "app/stand_in_windows.h"
#include "invoice_entry/save_database.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"

#include <QFileInfo>
#include <QPushButton>

using tietokantaluettelo::Tietokanta;
namespace hook = platform::forms::testhook;

namespace {

class DatabaseList : public CompanyListFixture {
protected:
    void SetUp() override
    {
        CompanyListFixture::SetUp();
        company = makeCompany("Firma", {{"NIMI", "Firma Oy"}}) + u'/';
        QmvAloitus::gTyoHakemisto = company;
        QmvAloitus::gYrityksenNimi = "Firma Oy";
    }

    // An invoicing database whose headers carry the dates (none: an empty Laskuotsikot).
    QString makeDatabase(const QString &name, const QStringList &dates, bool withHeaders = true)
    {
        const QString path = company + name;
        auto db = platform::dao::Database::create(path);
        if (withHeaders) {
            db.Execute("CREATE TABLE Laskuotsikot (Laskunnumero TEXT(20), [Päivämäärä] TEXT(20))");
            int n = 0;
            for (const QString &d : dates)
                db.Execute("INSERT INTO Laskuotsikot VALUES (?, ?)", {QString::number(++n), d});
        }
        db.Close();
        return path;
    }

    static QStringList shown(frmVuodet *f)
    {
        QStringList rows;
        for (int r = 0; r < f->grdVuodet->model()->rowCount(); ++r)
            rows << QFileInfo(f->grdVuodet->Text(r, 0)).fileName() + u'|' + f->grdVuodet->Text(r, 1) + u'|'
                        + f->grdVuodet->Text(r, 2);
        return rows;
    }

    QString company;
};

TEST_F(DatabaseList, ShowsDatesAndPutsTheNewestFirst)
{
    makeDatabase("a2022.qas", {"20.12.2022", "5.1.2022", "3.6.2022"});
    makeDatabase("b2024.qas", {"1.2.2024", "3.3.2024"});
    makeDatabase("c2023.QAS", {"31.12.2023"});
    makeDatabase("d_tyhja.qas", {});
    makeDatabase("e_ilman.qas", {}, false);
    writeBytes(company + "f_rikki.qas", "Standard Jet DB\0 not a database");
    writeBytes(company + "muistio.txt", "ei tietokanta");

    expectReport();  // the broken file is reported, and the list goes on
    frmVuodet *f = frmVuodet::nayta();

    EXPECT_EQ(shown(f), QStringList({"b2024.qas|1.2.2024|3.3.2024", "a2022.qas|5.1.2022|20.12.2022",
                                     "c2023.QAS|31.12.2023|31.12.2023", "d_tyhja.qas||", "e_ilman.qas||",
                                     "f_rikki.qas||"}));
    EXPECT_TRUE(logText().contains("Form_Load, paikka = 8"));
    EXPECT_EQ(f->grdVuodet->Columns(0).Caption(), "Tietokanta");
    EXPECT_EQ(f->grdVuodet->Columns(1).Caption(), "Alkupvm");
    EXPECT_EQ(f->grdVuodet->Columns(2).Caption(), "Loppupvm");
    EXPECT_EQ(f->windowTitle(), "VELMOR LASKUTUS - Firma Oy");
    EXPECT_TRUE(f->cmdAvaa->isVisible());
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
    hook::queueMsgBoxAnswer(platform::forms::vbOK);

    frmVuodet *f = frmVuodet::lataa();

    EXPECT_TRUE(hook::lastShown().text.startsWith("Tarkista, että maa-asetukset ovat suomalaiset"));
    EXPECT_EQ(shown(f), QStringList({"c.qas|4.4.2022|4.4.2022", "b.qas||", "a.qas||"}));
}

TEST_F(DatabaseList, CompanyWithoutDatabasesHasNoOpenButton)
{
    frmVuodet *f = frmVuodet::nayta();
    EXPECT_EQ(f->grdVuodet->model()->rowCount(), 0);
    EXPECT_FALSE(f->cmdAvaa->isVisible());
    EXPECT_TRUE(f->cmdUusi->isVisible());
}

TEST_F(DatabaseList, OpenTakesTheCurrentRowToThePhaseDialog)
{
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(company + "vuosi.qas"));
    frmVuodet *f = frmVuodet::nayta();
    hook::queueModal<frmAvaaVuosi>([](frmAvaaVuosi &d) { d.cmdPeruuta->click(); });
    f->cmdAvaa->click();

    EXPECT_EQ(QmvAloitus::gLaskutustietokanta, company + "vuosi.qas");
    EXPECT_TRUE(QmvAloitus::gTyoVaiheValikot);
    EXPECT_EQ(frmVuodet::ladattu(), f);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(DatabaseList, CancellingAWizardStepKeepsTheList)
{
    frmVuodet *f = frmVuodet::nayta();
    for (int cancelAt = 0; cancelAt < 3; ++cancelAt) {
        SCOPED_TRACE(cancelAt);
        QStringList steps;
        for (int i = 0; i <= cancelAt; ++i)
            hook::queueModal<Sijaisdialogi>([&steps, i, cancelAt](Sijaisdialogi &d) {
                steps << d.objectName() + u'|' + d.windowTitle();
                (i == cancelAt ? d.cmdPeruuta : d.cmdOK)->click();
            });
        f->cmdUusi->click();
        EXPECT_TRUE(QmvAloitus::gPeruutettu);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(steps, QStringList({"frmVelhoPerus|VELMOR LASKUTUS - Firma Oy", "frmPerustiedot|Perustiedot",
                                      "frmVelhoAsiakas|VELMOR LASKUTUS - Firma Oy"})
                             .mid(0, cancelAt + 1));
    }
    EXPECT_EQ(QmvAloitus::gTyoVaihe, "ak");
}

TEST(DatabaseListOrder, NewestLastDateMovesToTheFirstRow)
{
    const auto order = [](QList<Tietokanta> rows) {
        tietokantaluettelo::uusinEnsin(rows);
        QStringList names;
        for (const Tietokanta &t : rows)
            names << t.polku;
        return names;
    };
    EXPECT_EQ(order({{"a", "", "1.6.2022"}, {"b", "", "2.1.2024"}, {"c", "", "31.12.2023"}}),
              QStringList({"b", "a", "c"}));
    EXPECT_EQ(order({{"a", "", "1.6.2022"}, {"b", "", "5.5.2024"}, {"c", "", "5.5.2024"}}),
              QStringList({"b", "a", "c"}));
    EXPECT_EQ(order({{"a", "", ""}, {"b", "", ""}}), QStringList({"a", "b"}));
    EXPECT_EQ(order({{"a", "", "9.9.2020"}, {"b", "", ""}}), QStringList({"a", "b"}));
    // Dates compare as dates, not as text.
    EXPECT_EQ(order({{"a", "", "9.12.2023"}, {"b", "", "10.1.2024"}}), QStringList({"b", "a"}));
}

}  // namespace
