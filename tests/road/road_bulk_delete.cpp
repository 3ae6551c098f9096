// The road of clearing old invoices: the demo company's database list, "Hävitä &monta vanhaa laskua
// tai ENSUa ...", a number range; the paid invoice goes, the open ones stay, the backup copy stays
// beside the database and the list shows again.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/start/frmVuodet.h"
#include "app/start/frmVanhPois.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using namespace platform::forms;

namespace {

// One case prepares a database with two paid invoices, starts the program and clears a number
// range from the database list. The invoice numbers are read straight from the file before and
// after, so the result doesn't rest on what the windows show. The list numerot is cut down to the
// expected survivors before the program starts, and both the database and its backup copy are
// later measured against it.
class BulkDeleteRoad : public DemoRoad {};

// Val() makes the order numeric, so that 9 comes before 10, which it would not do as text. The
// database is opened anew on each call, so a call after the deletion reads the file's state at
// that moment; the same function reads the backup copy.
QStringList laskunumerot(const QString &tietokanta)
{
    QStringList t;
    auto db = platform::dao::Database::open(tietokanta);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY Val(Laskunnumero)"),
                               platform::dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        t << rs.Fields[0].Value().toString();
    return t;
}

TEST_F(BulkDeleteRoad, PaidInvoicesOfARangeAreDeletedFromTheDatabaseList)
{
    const QString kansio = root + QStringLiteral("/esimerkki/");
    const QString tietokanta = kansio + QStringLiteral("esimerkki.qas");
    QStringList numerot = laskunumerot(tietokanta);
    ASSERT_GE(numerot.size(), 2);
    // takeFirst also removes the lowest number from numerot, which from here on shrinks to the
    // invoices expected to stay.
    const QString maksettu = numerot.takeFirst();
    // The demo month's discounted invoice is paid already: it goes too.
    ASSERT_TRUE(numerot.removeOne(QStringLiteral("6")));
    {
        // The inner block lets go of the database object before the program starts on the same
        // file.
        auto db = platform::dao::Database::open(tietokanta);
        db.Execute(QStringLiteral("UPDATE Reskontra SET Tila = '3', [Avoinna mk] = 0 WHERE Laskunnumero = ?"), {maksettu});
    }
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));

    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        ASSERT_TRUE(road.clickRow(luettelo, QStringLiteral("grdYritykset"), 0));
        ASSERT_TRUE(road.pressKey(luettelo, Qt::Key_Return));
        // A QPointer turns null when its window is destroyed. The wait after the deletion uses
        // this to tell the new list window from the old one.
        QPointer<frmVuodet> vuodet = road.waitForWindow<frmVuodet>(QStringLiteral("frmVuodet"));
        ASSERT_TRUE(vuodet);
        // The row is found by the database's path, as its place in the list isn't fixed; -1 means
        // not listed.
        int rivi = -1;
        for (int i = 0; i < vuodet->rivit().size(); ++i)
            if (vuodet->rivit().at(i).polku == tietokanta)
                rivi = i;
        ASSERT_GE(rivi, 0);
        ASSERT_TRUE(road.clickRow(vuodet, QStringLiteral("grdVuodet"), rivi));

        QString kanta;
        Road::answerNextDialog<frmVanhPois>([&](frmVanhPois &d) {
            kanta = d.lblQas->text();
            d.lstKentta->setCurrentRow(0);
            d.txtAlku->setText(QStringLiteral("1"));
            // With a range this wide, the number alone doesn't protect an open invoice inside it.
            d.txtLoppu->setText(QStringLiteral("999999"));
            // The Yes is queued inside the handler, just before the click that raises the
            // question.
            Road::answerNextMessageBox(vbYes);
            d.cmdPoista->click();
        });
        ASSERT_TRUE(road.chooseMenu(vuodet, QStringLiteral("mnuPoistaMontaVanhaaLaskua")));
        // The list is loaded afresh.
        ASSERT_TRUE(road.waitUntil([&] { return !vuodet && Road::window(QStringLiteral("frmVuodet")); },
                                   QStringLiteral("the database list shown again")));
        EXPECT_EQ(kanta, tietokanta);
        EXPECT_EQ(Road::takeMessagesShown(),
                  QStringList{QStringLiteral("Valitsemallasi välillä oli 2 laskua tai kuittia. Poistetaanko ne?")});
        EXPECT_EQ(laskunumerot(tietokanta), numerot);
        EXPECT_TRUE(QFileInfo::exists(kansio + QStringLiteral("esimerkki.001")));
        // The copy must predate the deletion: with five invoices at the start, numerot holds three
        // and the copy five.
        EXPECT_EQ(laskunumerot(kansio + QStringLiteral("esimerkki.001")).size(), numerot.size() + 2);

        ASSERT_TRUE(road.chooseMenu(Road::window(QStringLiteral("frmVuodet")), QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
