// A company leaving older programs on the road: in the demo customer register's row view,
// "Yhdistä &DOS-kortisto..." takes the demo's DOS customer file and the row view shows its cards,
// "&Tallenna DOS-kortistoksi..." writes the register into a DOS file that reads back equal, and
// "Yhdistä &Pellaro-kortisto..." takes the demo's Pellaro register with its name field paired.
#include "road/demo_road.h"
#include "road/road.h"

#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "registers/dos_register_files.h"
#include "registers/frmRivitila.h"
#include "registers/frmYhdistaPellaroKortisto.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>

using namespace platform::forms;

namespace {

// Follows the register from two sides: rivit counts the rows on screen and tells when an import
// has been shown, while kortit reads the stored cards from the database and tells what came in.
// Both imports are expected at the end of the table, so the count taken at the start, ennen, also
// serves as the index of the first new card. The steps build on each other, since the DOS file
// written in the middle must already hold the three imported cards.
class RoadRegisterImports : public DemoRoad {
protected:
    // -1 means that no row view is visible; it can satisfy neither the check at the start nor the
    // waits for a count.
    static int rivit()
    {
        auto *w = qobject_cast<frmRivitila *>(lapsiNakyvissa(QStringLiteral("frmRivitila")));
        return w ? w->grdRivitila->RowCount() : -1;
    }

    // "Nimi|Numero|Maksuehto|Alennus" of every card of the register, in table order.
    QStringList kortit() const
    {
        QStringList tulos;
        auto db = platform::dao::Database::open(root + QStringLiteral("/esimerkki/asiakas.wak"));
        auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), platform::dao::dbOpenSnapshot);
        // Only Alennus goes through a number, so an empty discount reads as 0 while the other
        // empty fields stay empty, as in "Pellaron Puutarha Ay|||0".
        for (; !rs.Eof(); rs.MoveNext())
            tulos << QStringList{rs.Fields["Nimi"].Value().toString(), rs.Fields["Numero"].Value().toString(),
                                 rs.Fields["Maksuehto"].Value().toString(), QString::number(rs.Fields["Alennus"].Value().toDouble())}
                         .join(u'|');
        return tulos;
    }
};

TEST_F(RoadRegisterImports, DosAndPellaroCustomersComeInAndTheRegisterGoesOutAsADosFile)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    const QString ulos = root + QStringLiteral("/kaikki.kto");
    Road road;
    const int tulos = road.run([&] {
        ASSERT_TRUE(avaaAsiakaskortisto(road));
        QWidget *rivitila = lapsiNakyvissa(QStringLiteral("frmRivitila"));
        const int ennen = rivit();
        ASSERT_GT(ennen, 0);

        testhook::queueFileName(root + QStringLiteral("/asiakas.kto"));
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuTiedostoYhdistaDOS")));
        ASSERT_TRUE(road.waitUntil([&] { return rivit() == ennen + 3; }, QStringLiteral("the three DOS customers shown")));
        // With, say, 5 cards at the start, mid(5) gives the cards at indexes 5 to 7, the three
        // just added.
        const QStringList dos = kortit().mid(ennen);
        EXPECT_EQ(dos, (QStringList{"Vanha Kauppa Oy|2101|1|5", "Pörssi Ky|2102|3|0", "Jyväskylän Sähkö|2103|1|10"}));

        testhook::queueFileName(ulos);
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuTiedostoTallennaDOS")));
        ASSERT_TRUE(road.waitUntil([&] { return QFileInfo::exists(ulos); }, QStringLiteral("the DOS file written")));
        {
            // Read back, the file gives every card of the register with its values.
            auto db = platform::dao::Database::open(root + QStringLiteral("/esimerkki/asiakas.wak"),
                                                    platform::dao::OpenMode::ReadOnly);
            // An imported record holds pairs of field index and value; the register's field list
            // turns the indexes back into names.
            const platform::dao::FieldDefs kentat = db.TableDefs[QStringLiteral("Asiakkaat")].Fields;
            const QList<KoTiedosto::Tuontitietue> luetut = KoTiedosto::dosAsiakkaat(ulos, kentat);
            QStringList takaisin;
            for (const KoTiedosto::Tuontitietue &t : luetut) {
                // Fields a record leaves out come back from value() as empty text, and Alennus
                // then as 0, which is the form kortit gives for empty fields.
                QHash<QString, QString> arvot;
                for (const auto &[kentta, arvo] : t)
                    arvot.insert(kentat[kentta].name, arvo.toString());
                takaisin << QStringList{arvot.value(QStringLiteral("Nimi")), arvot.value(QStringLiteral("Numero")),
                                        arvot.value(QStringLiteral("Maksuehto")),
                                        QString::number(arvot.value(QStringLiteral("Alennus")).toDouble())}
                                .join(u'|');
            }
            EXPECT_EQ(takaisin, kortit());
        }

        Road::answerNextDialog<frmYhdistaPellaroKortisto>([](frmYhdistaPellaroKortisto &d) {
            // Only the first list is set here, to Nimi, and the cards expected below have a name
            // but neither number nor payment term.
            d.lstPellaroKentat[0]->setCurrentText(QStringLiteral("Nimi"));
            d.cmdOK->click();
        });
        testhook::queueFileName(root + QStringLiteral("/aska$oma.rek"));
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuTiedostoYhdistaPellaroKortisto")));
        ASSERT_TRUE(road.waitUntil([&] { return rivit() == ennen + 5; }, QStringLiteral("the two Pellaro customers shown")));
        // The three DOS cards come before these, hence ennen + 3.
        EXPECT_EQ(kortit().mid(ennen + 3), (QStringList{"Pellaron Puutarha Ay|||0", "Kämppä ja Kööri Oy|||0"}));
        // Nothing in this test has taken messages before this, so the check covers both imports
        // and the saving.
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
