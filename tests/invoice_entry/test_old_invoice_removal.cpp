// "Vanhojen laskujen poistaminen": paid invoices and receipts of a range deleted in bulk after a
// backup copy, and small advance payments removed from the ledger.
#include "saving_fixture.h"

#include "app/start/frmVanhPois.h"
#include "platform/shell/privatefolder.h"
#include "platform/shell/recorder.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

namespace forms = platform::forms;
using platform::dao::Database;

// Every test starts from documents stored with lasku, drives the form through havita or its
// buttons, and then reads the tables, the folder and the last message box. The backups a run
// leaves are found in the company folder through varmuuskopio.
class OldInvoiceRemoval : public SavingFixture {
protected:
    void TearDown() override
    {
        // The hook is a static member of the form class, so it outlives the window it was set for.
        // Left in place, the throwing hook of the failure test would also fire in whatever test
        // ran next in the same program.
        frmVanhPois::koeKoukku = {};
        SavingFixture::TearDown();
    }

    // A stored document with one row, one VAT line and one ledger row in state `tila` (none when null).
    void lasku(const char *tunniste, const char *numero, const char *pvm, const char *tila = "3",
               const char *erapaiva = "")
    {
        const QString id = QString::fromLatin1(tunniste);
        // The connection is local to the call, so it is gone before a test builds the form on the
        // same database file.
        auto db = Database::open(database);
        // Numbers and dates go in as text, as the columns must also hold values such as 5K and "ei
        // pvm". A due date left out by the caller is stored as an empty string.
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä, Eräpäivä) "
                                  "VALUES (?, ?, ?, ?)"),
                   {id, QString::fromLatin1(numero), QString::fromLatin1(pvm), QString::fromLatin1(erapaiva)});
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Nimike) VALUES (?, 'Rivi')"), {id});
        db.Execute(QStringLiteral("INSERT INTO [ALV-erittely uusi] (Laskuntunniste, alvPros) VALUES (?, 24)"), {id});
        // A null state gives a document without a ledger row, which is a case of its own: the form
        // treats it as deletable, like a paid one.
        if (tila)
            db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Tila, [Avoinna mk]) "
                                      "VALUES (?, ?, ?, 0)"),
                       {id, QString::fromLatin1(numero), QString::fromLatin1(tila)});
    }

    // The numbers of the stored headers, in id order.
    QStringList numerot() const
    {
        // Ids are stored as text, so Val puts them in numeric order; plain text order would place
        // 10 before 2.
        return tekstit(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY Val(Laskuntunniste)"));
    }
    // Rows left in the other tables.
    QStringList muutRivit() const
    {
        // The counts come in the order product rows, VAT lines, ledger rows. A document stored
        // with a null state adds to the first two but not to the third.
        QStringList t;
        for (const char *taulu : {"Tuoterivit", "ALV-erittely uusi", "Reskontra"})
            t << tekstit(QStringLiteral("SELECT Count(*) FROM [%1]").arg(QString::fromUtf8(taulu))).value(0);
        return t;
    }

    // One run of "&Hävitä laskut!" over a range, answering the boxes in order.
    void havita(frmVanhPois &w, const char *kentta, const char *alku, const char *loppu,
                std::initializer_list<int> vastaukset = {forms::vbYes})
    {
        // value(0) yields a null item when no field has exactly this name, where indexing an empty
        // list would stop the program.
        w.lstKentta->setCurrentItem(w.lstKentta->findItems(QString::fromUtf8(kentta), Qt::MatchExactly).value(0));
        w.txtAlku->setText(QString::fromUtf8(alku));
        w.txtLoppu->setText(QString::fromUtf8(loppu));
        // The answers have to be waiting before the click, because click() returns only after the
        // whole command has run, its boxes included. A test that expects a plain message passes an
        // empty list and queues vbOK itself.
        for (int v : vastaukset)
            hook::queueMsgBoxAnswer(v);
        w.cmdPoista->click();
    }

    QString varmuuskopio(int n) const
    {
        // The number is padded to three digits: 7 gives kausi.007 and 999 is the last that fits
        // the pattern.
        return company + QStringLiteral("kausi.%1").arg(n, 3, 10, QLatin1Char('0'));
    }
};

TEST_F(OldInvoiceRemoval, OpensOnTheDatabaseWithTheFourFields)
{
    frmVanhPois w;
    EXPECT_EQ(w.lblQas->text(), database);
    // An ASSERT, because item(3) below would be a null pointer in a shorter list.
    ASSERT_EQ(w.lstKentta->count(), 4);
    EXPECT_EQ(w.lstKentta->currentItem()->text(), QStringLiteral("Laskunnumero"));
    EXPECT_EQ(w.lstKentta->item(3)->text(), QStringLiteral("Laskuntunniste"));
    EXPECT_EQ(w.txtENSUmax->text(), QStringLiteral("1,00"));
    EXPECT_FALSE(w.chkKaikkiPois->isChecked());
}

TEST_F(OldInvoiceRemoval, LastUsedNumberOpensInTheEditor)
{
    asetus("lsno.oma", "12");
    frmVanhPois w;
    // The recorder has to be in place before the click, so that the request to open the file ends
    // up in its list.
    platform::shell::ShellRecorder shell;
    w.muokkaaLsNoOma->click();
    EXPECT_EQ(shell.opened, QStringList{company + QStringLiteral("lsno.oma")});
}

TEST_F(OldInvoiceRemoval, BadRangesAreRefusedBeforeAnythingIsRead)
{
    lasku("1", "1", "1.1.2024");
    // A snapshot of the files, compared after each refusal: a refused range may leave neither a
    // backup nor a changed database behind.
    const auto ennen = tiedostot();
    // The first two cases have one unreadable date each, and the focus goes to the box that holds
    // it. The last two mix a receipt number with a plain one; there the focus goes to the start
    // box whichever end has the K.
    const struct {
        const char *kentta, *alku, *loppu, *viesti;
        bool alkuun;
    } cases[] = {
        {"Päivämäärä", "32.1.2024", "1.2.2024",
         "Alkupäivä 32.1.2024 ei ole oikeaa päivämäärämuotoa. Syötä esimerkiksi 1.12.1999", true},
        {"Eräpäivä", "1.1.2024", "kesäkuu",
         "Loppupäivä kesäkuu ei ole oikeaa päivämäärämuotoa. Syötä esimerkiksi 31.8.2000", false},
        {"Laskunnumero", "5K", "10",
         "Jos haluat poistaa kuitteja, syötä sekä alku- että loppulaatikkoon kuitinnumero, esimerkiksi 123K", true},
        {"Laskunnumero", "5", "10K",
         "Jos haluat poistaa kuitteja, syötä sekä alku- että loppulaatikkoon kuitinnumero, esimerkiksi 123K", true},
    };
    for (const auto &c : cases) {
        frmVanhPois w;
        w.show();
        hook::queueMsgBoxAnswer(forms::vbOK);
        // The empty list replaces the default vbYes. The only box expected is the refusal, and its
        // vbOK is already queued; an extra Yes would stay in the queue.
        havita(w, c.kentta, c.alku, c.loppu, {});
        EXPECT_EQ(hook::lastShown().text, QString::fromUtf8(c.viesti));
        EXPECT_EQ(w.focusWidget(), c.alkuun ? w.txtAlku : w.txtLoppu) << c.viesti;
        EXPECT_FALSE(w.databaseListChanged());
        EXPECT_EQ(tiedostot(), ennen) << c.viesti;
    }
}

TEST_F(OldInvoiceRemoval, RangesChooseInvoicesReceiptsDatesAndIds)
{
    // The last column lists the numbers that must remain, in id order. In the first case 100, 101
    // and 101K go, since the numeric part of 101K is 101, while 5K is below the range. In the
    // second 5K and 101K go, but invoices 100 and 101 stay although their values lie between 5 and
    // 101.
    const struct {
        const char *kentta, *alku, *loppu, *jaljelle;
    } cases[] = {
        // Plain numbers: invoices and the receipts whose numeric part is in the range.
        {"Laskunnumero", "100", "101", "5K 7 102"},
        // Receipt numbers at both ends: receipts only.
        {"Laskunnumero", "5K", "101K", "100 101 7 102"},
        {"Päivämäärä", "1.2.2024", "29.2.2024", "100 101 5K 101K"},
        // An empty or unreadable due date never matches.
        {"Eräpäivä", "1.1.2024", "31.12.2024", "100 5K 101K 7 102"},
        {"Laskuntunniste", "2", "4", "100 7 102"},
    };
    for (const auto &c : cases) {
        // Each case deletes rows, so the database is built anew and the six documents are stored
        // again before the next range is tried.
        QFile::remove(database);
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(database));
        // None of the six is in state 1 or 2, so the range alone decides what goes. The dates of
        // documents 5 and 6 are the two ends of the February case, which shows that both ends are
        // included. Only document 2 has a due date that can be read.
        lasku("1", "100", "5.1.2024");
        lasku("2", "101", "6.1.2024", "3", "20.1.2024");
        lasku("3", "5K", "7.1.2024", "5");
        lasku("4", "101K", "8.1.2024", "5", "ei pvm");
        lasku("5", "7", "1.2.2024", nullptr);
        lasku("6", "102", "29.2.2024", "4");
        frmVanhPois w;
        havita(w, c.kentta, c.alku, c.loppu);
        EXPECT_EQ(numerot().join(u' '), QString::fromLatin1(c.jaljelle)) << c.kentta << c.alku;
        EXPECT_TRUE(w.databaseListChanged());
        // The temporary file in the private work folder must be gone after a successful run as
        // well as after a failed one.
        EXPECT_FALSE(QFile::exists(platform::shell::privateWorkFolder() + QStringLiteral("/~pois2.tmp")));
        for (int n = 1; n <= 5; ++n)
            QFile::remove(varmuuskopio(n));
    }
}

TEST_F(OldInvoiceRemoval, OpenAndPartlyPaidSurviveUnlessTheUserSaysOtherwise)
{
    // States 1 and 2 are the ones the form spares by default; state 3 and a document without a
    // ledger row may go. The message therefore counts two documents out of four.
    lasku("1", "1", "1.1.2024", "1");
    lasku("2", "2", "1.1.2024", "2");
    lasku("3", "3", "1.1.2024", "3");
    lasku("4", "4", "1.1.2024", nullptr);
    {
        frmVanhPois w;
        havita(w, "Laskunnumero", "1", "4");
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Valitsemallasi välillä oli 2 laskua tai kuittia. Poistetaanko ne?"));
        EXPECT_EQ(hook::lastShown().title, QStringLiteral("Vanhojen laskujen poistaminen"));
        EXPECT_EQ(numerot(), (QStringList{"1", "2"}));
        // Product rows and VAT lines fall from four to two. The ledger falls only from three to
        // two, as document 4 had no row there.
        EXPECT_EQ(muutRivit(), (QStringList{"2", "2", "2"}));
    }
    {
        // Only open ones in the range.
        frmVanhPois w;
        // With nothing to delete there is no question, just a message to acknowledge. The run ends
        // before the backup step, so kausi.001 of the block above gets no successor.
        hook::queueMsgBoxAnswer(forms::vbOK);
        havita(w, "Laskunnumero", "1", "2", {});
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Valitsemallasi välillä ei ole poistettavia laskuja."));
        EXPECT_FALSE(w.databaseListChanged());
        EXPECT_FALSE(QFile::exists(varmuuskopio(2)));
    }
    {
        // Open ones too: asked first; No stops.
        frmVanhPois w;
        w.chkKaikkiPois->setChecked(true);
        // The last box shown is still the question about open invoices, so a No there ends the run
        // before the count question is reached.
        havita(w, "Laskunnumero", "1", "2", {forms::vbNo});
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Haluatko poistaa myös AVOIMIA laskuja?"));
        EXPECT_EQ(numerot(), (QStringList{"1", "2"}));
        // Two answers for two boxes, in this order: first the question about open invoices, then
        // the one that gives the count. The same window is used again, so the tick in the box
        // still holds.
        havita(w, "Laskunnumero", "1", "2", {forms::vbYes, forms::vbYes});
        EXPECT_TRUE(numerot().isEmpty());
        EXPECT_EQ(muutRivit(), (QStringList{"0", "0", "0"}));
    }
}

TEST_F(OldInvoiceRemoval, EachRunLeavesTheNextBackupAndTheLegacyBreakdownGoesToo)
{
    // The temporary byte arrays live until the end of the whole call expression, so the pointers
    // taken from them stay valid inside lasku.
    for (int n = 1; n <= 3; ++n)
        lasku(QByteArray::number(n).constData(), QByteArray::number(n).constData(), "1.1.2024");
    {
        // The older VAT table is not part of a newly created database, so it is made here. Its
        // single row belongs to document 3 and has to disappear in the third run.
        auto db = Database::open(database);
        db.Execute(QStringLiteral("CREATE TABLE [ALV-erittely] (Laskuntunniste TEXT(255), Vero DOUBLE)"));
        db.Execute(QStringLiteral("INSERT INTO [ALV-erittely] (Laskuntunniste, Vero) VALUES ('3', 1)"));
    }
    // Run n deletes invoice n alone and must take the next free name. In run 2, for example, the
    // backup is kausi.002 with two headers in it, and one header is left in the database.
    for (int n = 1; n <= 3; ++n) {
        const QByteArray ennen = readBytes(database);
        frmVanhPois w;
        havita(w, "Laskunnumero", QByteArray::number(n).constData(), QByteArray::number(n).constData());
        ASSERT_TRUE(QFile::exists(varmuuskopio(n))) << n;
        // Only the sizes are compared here; that the content is the earlier state is shown by the
        // header count read from the backup below.
        EXPECT_EQ(readBytes(varmuuskopio(n)).size(), ennen.size()) << n;
        EXPECT_EQ(numerot().size(), 3 - n);
        // The backup holds the database as it was before the run.
        EXPECT_EQ(sarake(varmuuskopio(n), QStringLiteral("SELECT Count(*) FROM Laskuotsikot")).value(0).toInt(), 4 - n);
    }
    EXPECT_FALSE(QFile::exists(varmuuskopio(4)));
    EXPECT_TRUE(tekstit(QStringLiteral("SELECT Laskuntunniste FROM [ALV-erittely]")).isEmpty());
    // An empty result means that the check found nothing to complain about after three rounds of
    // deleting.
    EXPECT_TRUE(platform::dao::checkIntegrity(database).isEmpty());
}

TEST_F(OldInvoiceRemoval, AFailureAfterTheBackupLeavesTheDatabaseAsItWas)
{
    lasku("1", "1", "1.1.2024");
    lasku("2", "2", "1.1.2024");
    // All five runs are compared with this one reading, so a change that slipped through in an
    // early round would also show in the later ones.
    const QByteArray ennen = readBytes(database);
    int kopioita = 0;
    // The names are the points at which the form calls its hook: after the backup, at three of the
    // tables and at the commit. Each round makes the run fail at one of them.
    for (const char *vaihe : {"varmuuskopio", "Laskuotsikot", "Tuoterivit", "Reskontra", "vahvistus"}) {
        // The pointer is captured by value and refers to a string literal, so it stays valid after
        // the loop variable has moved on. Assigning replaces the hook of the previous round.
        frmVanhPois::koeKoukku = [vaihe](const QString &v) {
            if (v == QString::fromUtf8(vaihe))
                throw platform::VbError(61, QStringLiteral("Levy täynnä"));
        };
        frmVanhPois w;
        expectReport();
        havita(w, "Laskunnumero", "1", "2");
        EXPECT_TRUE(takeFailures().isEmpty()) << vaihe;
        // The comparison is on bytes, not on rows, so the file itself must be the same as before
        // the failed run.
        EXPECT_EQ(readBytes(database), ennen) << vaihe;
        EXPECT_FALSE(w.databaseListChanged()) << vaihe;
        // A failed run keeps its backup, and the next one has to step past it. The five rounds
        // therefore leave kausi.001 to kausi.005, which is why the counter grows with each round.
        EXPECT_TRUE(QFile::exists(varmuuskopio(++kopioita))) << vaihe;
        EXPECT_FALSE(QFile::exists(platform::shell::privateWorkFolder() + QStringLiteral("/~pois2.tmp"))) << vaihe;
    }
    EXPECT_TRUE(logText().contains(QStringLiteral("cmdPoista_Click")));
}

TEST_F(OldInvoiceRemoval, NoFreeBackupNameStopsBeforeAnythingChanges)
{
    lasku("1", "1", "1.1.2024");
    // Empty files are enough to use up the names: whether a name is free depends on the file being
    // there, not on what it holds.
    for (int n = 1; n <= 999; ++n)
        writeBytes(varmuuskopio(n), "");
    const QByteArray ennen = readBytes(database);
    frmVanhPois w;
    // Yes answers the delete question and OK the message, so the lack of a free name is noticed
    // only after the user has confirmed, yet before any row is touched.
    havita(w, "Laskunnumero", "1", "1", {forms::vbYes, forms::vbOK});
    EXPECT_EQ(hook::lastShown().text,
              QStringLiteral("Olet poistanut vanhoja laskuja jo noin tuhat kertaa. Poista harkintasi mukaan kansiosta ") +
                  QDir::toNativeSeparators(QFileInfo(database).absolutePath()) +
                  QStringLiteral(" kausi.001, kausi.002 jne. -nimisiä tiedostoja, joissa on vanhoja poistamattomia "
                                 "aineistoja ja yritä sitten tätä poistotoimintoa uudelleen."));
    EXPECT_EQ(readBytes(database), ennen);
    EXPECT_FALSE(w.databaseListChanged());
}

TEST_F(OldInvoiceRemoval, SmallAdvancePaymentsOnly)
{
    // A ledger row without a document of its own: these entries carry the text ENSU in place of an
    // invoice number, and state and amount are what the tests vary.
    auto ensu = [&](const char *tunniste, const char *tila, double avoinna) {
        auto db = Database::open(database);
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Tila, [Avoinna mk]) "
                                  "VALUES (?, 'ENSU', ?, ?)"),
                   {QString::fromLatin1(tunniste), QString::fromLatin1(tila), avoinna});
    };
    auto jaljella = [&] { return tekstit(QStringLiteral("SELECT Laskuntunniste FROM Reskontra ORDER BY Val(Laskuntunniste)")); };
    // State 7 is what makes a row eligible, and its amount is compared without its sign. With the
    // limit 2,50 rows 1 (0,50) and 2 (exactly 2,50) go and row 3 (3,00) stays. Rows 4 and 5 are
    // below the limit but in other states.
    ensu("1", "7", -0.5);
    ensu("2", "7", 2.5);
    ensu("3", "7", -3.0);
    ensu("4", "1", 0.2);  // small, but no advance payment
    ensu("5", "8", 0.0);

    // −0,50: no amount is at most that, nothing goes (the backup is made all the same).
    {
        frmVanhPois w;
        // The limit keeps its sign, unlike the amounts it is compared with. As an amount without
        // its sign is at least 0, nothing can be at or below −0,50.
        w.txtENSUmax->setText(QStringLiteral("-0,50"));
        hook::queueMsgBoxAnswer(forms::vbYes);
        w.cmdPoistaENSUt->click();
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Poistetaan ENSUt joiden summa on enintään -0,50?"));
        EXPECT_EQ(jaljella(), (QStringList{"1", "2", "3", "4", "5"}));
        EXPECT_TRUE(QFile::exists(varmuuskopio(1)));
    }
    // 2,50 asks about the amount first; No keeps everything and the focus on the amount.
    {
        frmVanhPois w;
        w.show();
        w.txtENSUmax->setText(QStringLiteral("2,50"));
        hook::queueMsgBoxAnswer(forms::vbNo);
        w.cmdPoistaENSUt->click();
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Antamasi summa on yli 1 euroa. Haluatko jatkaa?"));
        EXPECT_EQ(hook::lastShown().title, QStringLiteral("ENSUjen poistaminen"));
        EXPECT_EQ(w.focusWidget(), w.txtENSUmax);
        EXPECT_FALSE(w.databaseListChanged());

        // The second click in the same window gets past the amount question and reaches the delete
        // question, so two answers are needed. The title of the last box tells the two questions
        // apart.
        hook::queueMsgBoxAnswer(forms::vbYes);
        hook::queueMsgBoxAnswer(forms::vbYes);
        w.cmdPoistaENSUt->click();
        EXPECT_EQ(hook::lastShown().title, QStringLiteral("Pienten ENSUjen poistaminen"));
        EXPECT_EQ(jaljella(), (QStringList{"3", "4", "5"}));
        EXPECT_TRUE(w.databaseListChanged());
        EXPECT_TRUE(QFile::exists(varmuuskopio(2)));
    }
}

}  // namespace
