// Transfer files and the order program's hand-off on the road: the demo company's invoice entry,
// "Siirtotie&dosto" > "&Vie..." writes two demo invoices, "&Tuo..." reads them into a second
// database; "Tilaustenkäsittelystä" takes the demo's hand-off note, which is then saved.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "documents/saving/save_database.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_globals.h"
#include "foundation/session_globals.h"
#include "invoice_entry/window/frmLasku.h"
#include "invoice_entry/window/frmSiirtoTuo.h"
#include "invoice_entry/window/frmSiirtoVie.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDefs.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;

namespace {

// Adds to DemoRoad two helpers that look at the database files themselves, so the checks below
// compare what was stored with what the windows show.
class TransferFilesRoad : public DemoRoad {
protected:
    // Ends in a slash, so callers append a bare file name.
    QString kansio() const { return root + QStringLiteral("/esimerkki/"); }

    // Runs the query on a database opened for this call alone and returns the first column of each
    // row as text, in query order. Other columns are dropped, so a caller that needs two values
    // joins them in SQL, and one that compares order needs an ORDER BY. The query text is taken as
    // UTF-8.
    static QStringList numerot(const QString &kanta, const char *sql)
    {
        QStringList t;
        auto db = platform::dao::Database::open(kanta);
        for (const QVariantList &r : db.ReadRows(QString::fromUtf8(sql)))
            t << r.value(0).toString();
        return t;
    }
};

TEST_F(TransferFilesRoad, InvoicesMoveToASecondDatabaseAndTheHandOffNoteIsSaved)
{
    const QString demo = kansio() + QStringLiteral("esimerkki.qas");
    const QString toinen = kansio() + QStringLiteral("toinen.qas");
    const QString siirto = kansio() + QStringLiteral("siirto.qas");
    // The target of the import must exist before the program starts; siirto is only a path until
    // the export writes it.
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(toinen));
    // Looked for again after the save near the end, so a step that removed this file would be
    // noticed.
    ASSERT_TRUE(QFile::exists(kansio() + QStringLiteral("~qg2qa.tmp")));
    // Main receives the dereferenced lukko, so it must hold a value first.
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    // A failed ASSERT in here returns from the lambda only: its remaining steps are skipped, not
    // the check after the run.
    const int tulos = road.run([&] {
        ASSERT_TRUE(avaaLaskunsyotto(road));
        frmLasku *w = lasku();
        ASSERT_TRUE(w);

        // "&Vie...": invoices 1 and 2 into the transfer file.
        Road::answerNextDialog<frmSiirtoVie>([&](frmSiirtoVie &d) {
            d.txtNumerosta->setText(QStringLiteral("1"));
            d.txtNumeroon->setText(QStringLiteral("2"));
            d.txtSiirtoTiedosto->setText(siirto);
            d.optLaskut->setChecked(true);
            d.cmdVie->click();
        });
        // The dialog's answer is registered before the menu choice that opens it.
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuSiirtotiedostoVie")));
        ASSERT_TRUE(road.waitUntil([&] { return QFile::exists(siirto); }, QStringLiteral("the transfer file")));
        // Val orders the text identifiers as numbers; as text, 10 would come before 2.
        EXPECT_EQ(numerot(siirto, "SELECT Laskunnumero FROM Laskuotsikot ORDER BY Val(Laskuntunniste)"),
                  QStringList({"1", "2"}));

        // "&Tuo..." into the second database of the company, as it stands open after a database change.
        QmvAloitus::gLaskutustietokanta = toinen;
        Road::answerNextDialog<frmSiirtoTuo>([&](frmSiirtoTuo &d) {
            d.txtSiirtoTiedosto->setText(siirto);
            d.optLaskut->setChecked(true);
            d.cmdTuo->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuSiirtotiedostoTuo")));
        // The count starts from a newly created database, so two rows mean both invoices have
        // arrived. Each poll opens the database again.
        ASSERT_TRUE(road.waitUntil([&] { return numerot(toinen, "SELECT Laskunnumero FROM Laskuotsikot").size() == 2; },
                                   QStringLiteral("the imported invoices")));
        // Identifier and number are joined into one column, so "2/2" checks both for the second
        // invoice.
        EXPECT_EQ(numerot(toinen, "SELECT Laskuntunniste & '/' & Laskunnumero FROM Laskuotsikot ORDER BY "
                                  "Val(Laskuntunniste)"),
                  QStringList({"1/1", "2/2"}));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());
        // Back to the demo's database before the next step, because the saved note is looked for
        // there.
        QmvAloitus::gLaskutustietokanta = demo;

        // "Tilaustenkäsittelystä": the demo's hand-off note on screen, changed and unsaved.
        ASSERT_TRUE(road.click(w, QStringLiteral("cmdTilaustenkasittelysta")));
        ASSERT_TRUE(road.waitUntil([] { return LsGlobaalit::UserDataOts1.arvo(0) == QLatin1String("9001"); },
                                   QStringLiteral("the hand-off note")));
        EXPECT_EQ(LsGlobaalit::gNykyinenVaihe, QStringLiteral("lähete"));
        EXPECT_TRUE(w->optLahete->isChecked());
        EXPECT_EQ(w->txtAsno->text(), QStringLiteral("1003"));
        EXPECT_EQ(LsGlobaalit::UserDataLaskOs.arvo(0), QStringLiteral("Rakennus Virtanen Ky"));
        EXPECT_EQ(rivit({"Nimike"}), QStringList({"Asennustyö", "Ruuvipakkaus 5x50"}));
        // The counterpart of the check after saving, where the same flag must be false.
        EXPECT_TRUE(LsGlobaalit::gLaskuMuuttunut);

        // "Lä&hete" > "Talle&nna" under the hand-off's number; the window is kept.
        platform::forms::testhook::queueInputBoxDefault();
        // Queued before the save starts, like the input box answer above it. Keeping the offered
        // default is what stores the note under 9001.
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoTallennaLahete")));
        ASSERT_TRUE(road.waitUntil([&] { return numerot(demo, "SELECT Laskuntunniste FROM Laheteotsikot").contains("9001"); },
                                   QStringLiteral("the stored note")));
        // The stored row alone does not show that the question has come. Zero pending answers
        // means both were used, so this No cannot be left over for the questions at closing.
        ASSERT_TRUE(road.waitUntil([] { return platform::forms::testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the clear question")));
        // Count(*) gives a single row, hence one list entry: "2", for the two product rows seen on
        // screen.
        EXPECT_EQ(numerot(demo, "SELECT Count(*) FROM Laheterivit WHERE Laskuntunniste = '9001'"), QStringList({"2"}));
        EXPECT_FALSE(LsGlobaalit::gLaskuMuuttunut);
        EXPECT_TRUE(QFile::exists(kansio() + QStringLiteral("~qg2qa.tmp")));

        Road::answerNextMessageBox(vbNo);  // no second backup
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
