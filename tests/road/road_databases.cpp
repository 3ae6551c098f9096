// The road of a damaged invoicing database: from the running company list, "&Rakenna tietokanta
// uudelleen..." copies the demo company's database into a new file, which then opens in invoice
// entry from the company's database list; "&Uusi laskutus..." then starts an empty period.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/start/frmAvaaVuosi.h"
#include "app/frame/frmMDI.h"
#include "company/frmPerustiedot.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;

namespace {

// One run of the program goes through three database files: the demo database with an added
// invoice, the copy rebuilt from it, and an empty one for a new period. The rebuilt file is
// compared with its source before it is opened from the database list. After each opening,
// gLaskutustietokanta is checked to tell which file the program really works on. File names and
// dialog answers are queued ahead of the menu choice or click that uses them.
class DatabaseRoad : public DemoRoad {};

TEST_F(DatabaseRoad, RebuiltDemoDatabaseOpensInInvoiceEntry)
{
    const QString kansio = root + QStringLiteral("/esimerkki/");
    const QString vanha = kansio + QStringLiteral("esimerkki.qas");
    const QString uusi = kansio + QStringLiteral("pelastettu.qas");
    {
        // The added invoice gives the rebuilt file a known row to be looked for, and the block
        // closes the database before the program starts.
        auto db = platform::dao::Database::open(vanha);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä) "
                                  "VALUES ('1', '1001', '2.1.2025')"));
    }
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));

    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        // The order matters: the first name answers for the damaged database to read, the second
        // for the new file to write.
        platform::forms::testhook::queueFileName(vanha);
        platform::forms::testhook::queueFileName(uusi);
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuPelastaTietokanta")));
        ASSERT_TRUE(road.waitUntil([&] { return QFileInfo::exists(uusi); }, QStringLiteral("the rebuilt database")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());
        {
            auto db = platform::dao::Database::open(uusi);
            // Val sorts the numbers as numbers: as text in descending order, '4' would come before
            // '1001'. The added invoice comes first as long as the demo's own numbers stay below
            // 1001.
            auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY Val(Laskunnumero) DESC"),
                                       platform::dao::dbOpenSnapshot);
            ASSERT_FALSE(rs.Eof());
            EXPECT_EQ(rs.Fields[0].Value().toString(), QStringLiteral("1001"));
            auto alkuperainen = platform::dao::Database::open(vanha);
            // Compared with the source's own count, so the test holds however many invoices the
            // demo company has.
            EXPECT_EQ(rs.RecordCount(),
                      alkuperainen.OpenRecordset(QStringLiteral("Laskuotsikot"), platform::dao::dbOpenSnapshot).RecordCount());
        }

        // The company, its database list, the rebuilt database in invoice entry.
        ASSERT_TRUE(road.clickRow(luettelo, QStringLiteral("grdYritykset"), 0));
        ASSERT_TRUE(road.pressKey(luettelo, Qt::Key_Return));
        auto *vuodet = qobject_cast<frmVuodet *>(road.waitForWindow(QStringLiteral("frmVuodet")));
        ASSERT_TRUE(vuodet);
        // Stays -1 when the rebuilt file is not listed, which the assertion below catches before
        // the row is clicked. The index in rivit() is used as the row of the grid.
        int rivi = -1;
        for (int i = 0; i < vuodet->rivit().size(); ++i)
            if (vuodet->rivit().at(i).polku.endsWith(QStringLiteral("pelastettu.qas")))
                rivi = i;
        ASSERT_GE(rivi, 0);
        ASSERT_TRUE(road.clickRow(vuodet, QStringLiteral("grdVuodet"), rivi));
        Road::answerNextDialog<frmAvaaVuosi>([](frmAvaaVuosi &d) {
            d.optLaskunSyotto->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.click(vuodet, QStringLiteral("cmdAvaa")));
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"), QStringLiteral("VELMOR LASKUTUS - Esimerkki Oy"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("the invoice-entry window")));
        EXPECT_EQ(QmvAloitus::gLaskutustietokanta, uusi);

        // "&Uusi laskutus..." of the product window's File menu: an empty period, the windows again.
        const QString kausi = kansio + QStringLiteral("kausi2.qas");
        platform::forms::testhook::queueFileName(kausi);
        bool perustiedot = false;
        // The flag is set by the dialog's handler, so the wait below ends only once the basic
        // settings have opened. They are cancelled, and the new period must be in use all the
        // same.
        Road::answerNextDialog<frmPerustiedot>([&](frmPerustiedot &d) {
            perustiedot = true;
            d.cmdPeruuta->click();
        });
        QWidget *tuote = lapsiNakyvissa(QStringLiteral("frmTuote"));
        ASSERT_TRUE(tuote);
        ASSERT_TRUE(road.chooseMenu(tuote, QStringLiteral("mnuTiedostoUusiLaskutus")));
        ASSERT_TRUE(road.waitUntil([&] { return perustiedot; }, QStringLiteral("the basic settings")));
        EXPECT_EQ(QmvAloitus::gLaskutustietokanta, kausi);
        // Looked up afresh by name, since the change of database may have replaced the windows
        // found earlier.
        for (const char *nimi : {"frmLasku", "frmTuote", "frmAsiakas"})
            EXPECT_TRUE(lapsiNakyvissa(QString::fromLatin1(nimi))) << nimi;
        {
            auto db = platform::dao::Database::open(kausi);
            EXPECT_EQ(db.OpenRecordset(QStringLiteral("Laskuotsikot"), platform::dao::dbOpenSnapshot).RecordCount(), 0);
        }

        // Answers the question asked on closing, so that the program can end and road.run can
        // return its exit code.
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
