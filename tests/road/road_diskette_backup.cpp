// The road of a diskette backup on a stick: the demo company's database list, "&Tee varmuuskopio...",
// the diskette method and a folder; an invoice entered afterwards; then "&Palauta varmuuskopio
// levykkeeltä (vanhentunut tapa)...", the same folder and "&OK": a progress window, and the database
// is back as it was backed up and the list is loaded afresh. And a company whose restore was cut
// short, entered from the company list: the notice, and the company opens whole.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/shown_progress.h"
#include "company/restore_swap.h"
#include "app/backup/frmVarmuusPalautus.h"
#include "app/backup/frmVarmuusYhteinen.h"
#include "app/start/frmVuodet.h"
#include "foundation/settings_files.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"

#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;

namespace {

class DisketteRoad : public DemoRoad {
protected:
    void TearDown() override
    {
        frmVarmuusPalautus::pura();
        DemoRoad::TearDown();
    }
};

int laskuja(const QString &tietokanta)
{
    auto db = platform::dao::Database::open(tietokanta);
    return db.OpenRecordset(QStringLiteral("Laskuotsikot"), platform::dao::dbOpenSnapshot).RecordCount();
}

TEST_F(DisketteRoad, BackupOntoAStickAndRestoreFromTheDatabaseList)
{
    const QString kansio = root + QStringLiteral("/esimerkki/");
    const QString tietokanta = kansio + QStringLiteral("esimerkki.qas");
    const QString tikku = home + QStringLiteral("/tikku");
    ASSERT_TRUE(QDir().mkpath(tikku));
    const int alussa = laskuja(tietokanta);
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    ShownProgress edistyminen;

    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        ASSERT_TRUE(road.clickRow(luettelo, QStringLiteral("grdYritykset"), 0));
        ASSERT_TRUE(road.pressKey(luettelo, Qt::Key_Return));
        QPointer<frmVuodet> vuodet = road.waitForWindow<frmVuodet>(QStringLiteral("frmVuodet"));
        ASSERT_TRUE(vuodet);
        int rivi = -1;
        for (int i = 0; i < vuodet->rivit().size(); ++i)
            if (vuodet->rivit().at(i).polku == tietokanta)
                rivi = i;
        ASSERT_GE(rivi, 0);
        ASSERT_TRUE(road.clickRow(vuodet, QStringLiteral("grdVuodet"), rivi));

        // The backup window, the diskette method, the stick's folder.
        bool varmuuskopioitu = false;
        Road::answerNextDialog<frmVarmuusYhteinen>([&](frmVarmuusYhteinen &d) {
            EXPECT_TRUE(d.optLevykkeelle->isVisible());
            d.optLevykkeelle->click();
            testhook::queueFileName(tikku);
            Road::answerNextMessageBox(vbOK);
            d.cmdTeeVarmuuskopio->click();
            varmuuskopioitu = true;
        });
        ASSERT_TRUE(road.chooseMenu(vuodet, QStringLiteral("mnuTiedostoTeeVarmuus")));
        ASSERT_TRUE(road.waitUntil([&] { return varmuuskopioitu; }, QStringLiteral("the diskette backup")));
        EXPECT_EQ(Road::takeMessagesShown(),
                  QStringList{QStringLiteral("Varmuuskopiointi suoritettu.\nKirjoita levykkeen päälle päivämäärä ja "
                                             "järjestysnumero")});
        EXPECT_EQ(VareZevYht2::fe_LueAsetus(tikku + QStringLiteral("/tietoja.txt"), QString(), QStringLiteral("VIIMEINENLEVYKE")),
                  QStringLiteral("TRUE"));
        EXPECT_TRUE(QFileInfo::exists(tikku + QStringLiteral("/esimerkki.qas")));
        EXPECT_TRUE(QFileInfo::exists(tikku + QStringLiteral("/perus.oma")));

        // Something done after the backup.
        {
            auto db = platform::dao::Database::open(tietokanta);
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä) "
                                      "VALUES ('9999', '9999', '2.1.2026')"));
        }
        ASSERT_EQ(laskuja(tietokanta), alussa + 1);

        // The restore from the same stick.
        Road::answerNextMessageBox(vbYes);
        testhook::queueFileName(tikku);
        Road::answerNextDialog<frmVarmuusPalautus>([](frmVarmuusPalautus &d) { d.cmdOK->click(); });
        Road::answerNextMessageBox(vbOK);
        ASSERT_TRUE(road.chooseMenu(vuodet, QStringLiteral("mnuTiedostoPalautaVarmuus")));
        ASSERT_TRUE(road.waitUntil([&] { return !vuodet && Road::window(QStringLiteral("frmVuodet")); },
                                   QStringLiteral("the database list shown again")));
        const QStringList viestit = Road::takeMessagesShown();
        ASSERT_EQ(viestit.size(), 2);
        EXPECT_EQ(viestit.last(), QStringLiteral("Varmuuskopio palautettu"));
        EXPECT_EQ(laskuja(tietokanta), alussa);
        // The backup and the restore each in a progress window.
        ASSERT_EQ(edistyminen.shown.size(), 2);
        EXPECT_TRUE(edistyminen.shown.first().startsWith(QStringLiteral("Varmuuskopiointi: 0 / "))) << edistyminen.shown.first().toStdString();
        EXPECT_TRUE(edistyminen.shown.last().startsWith(QStringLiteral("Varmuuskopion palautus: 0 / "))) << edistyminen.shown.last().toStdString();

        ASSERT_TRUE(road.chooseMenu(Road::window(QStringLiteral("frmVuodet")), QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    // Its windows opened from the menus, each checked on the laptop screen as it first showed.
    for (const char *ikkuna : {"frmVarmuusYhteinen"})
        EXPECT_TRUE(road.windowsChecked().contains(QString::fromLatin1(ikkuna))) << ikkuna;
}

TEST_F(DisketteRoad, ACompanyWhoseRestoreWasCutShortOpensWholeFromTheCompanyList)
{
    // A restore killed after its first rename: the old database moved aside, the restored one (an
    // invoice more) still staged, the marker listing the swap.
    const QString kansio = root + QStringLiteral("/esimerkki/");
    const QString tietokanta = kansio + QStringLiteral("esimerkki.qas");
    const int alussa = laskuja(tietokanta);
    const QString vaihto = palautusvaihto::vaihtokansio(kansio);
    const QString turva = QStringLiteral("vanhat-ennen-palautusta-20260105-120000");
    ASSERT_TRUE(QDir().mkpath(vaihto));
    ASSERT_TRUE(QDir().mkpath(kansio + turva));
    ASSERT_TRUE(QFile::copy(tietokanta, vaihto + QStringLiteral("esimerkki.qas")));
    {
        auto db = platform::dao::Database::open(vaihto + QStringLiteral("esimerkki.qas"));
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä) "
                                  "VALUES ('9999', '9999', '2.1.2026')"));
    }
    writeBytes(palautusvaihto::merkinta(kansio),
               (QStringLiteral("VANHAT = ") + turva + QStringLiteral("\nKORVATAAN = esimerkki.qas\n")).toUtf8());
    ASSERT_TRUE(QFile::rename(tietokanta, kansio + turva + QStringLiteral("/esimerkki.qas")));

    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        ASSERT_TRUE(road.clickRow(luettelo, QStringLiteral("grdYritykset"), 0));
        Road::answerNextMessageBox(vbOK);
        ASSERT_TRUE(road.pressKey(luettelo, Qt::Key_Return));
        QPointer<frmVuodet> vuodet = road.waitForWindow<frmVuodet>(QStringLiteral("frmVuodet"));
        ASSERT_TRUE(vuodet);
        const QStringList viestit = Road::takeMessagesShown();
        ASSERT_EQ(viestit.size(), 1);
        EXPECT_TRUE(viestit.first().startsWith(QStringLiteral("Varmuuskopion palautus keskeytyi yrityksessä ")))
            << viestit.first().toStdString();
        EXPECT_TRUE(viestit.first().contains(QStringLiteral("palautus vietiin loppuun"))) << viestit.first().toStdString();
        // Whole: the restored database in its place and on the list, the old one aside, nothing staged.
        EXPECT_EQ(laskuja(tietokanta), alussa + 1);
        EXPECT_EQ(laskuja(kansio + turva + QStringLiteral("/esimerkki.qas")), alussa);
        EXPECT_FALSE(QFileInfo::exists(vaihto));
        EXPECT_FALSE(QFileInfo::exists(palautusvaihto::merkinta(kansio)));
        bool listalla = false;
        for (const auto &rivi : vuodet->rivit())
            listalla = listalla || rivi.polku == tietokanta;
        EXPECT_TRUE(listalla);

        ASSERT_TRUE(road.chooseMenu(vuodet, QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
