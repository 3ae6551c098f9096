// The register engine's file commands: a new register file, another opened in its place, the
// subset saved as a register, the next free number, the e-mail copy and the merge table choice.
#include "registers/registers_fixture.h"

#include "foundation/stand_in_windows.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/CommonDialog.h"
#include "registers/frmYhdistaTaulu.h"
#include "registers/register_engine.h"
#include "registers/register_files.h"
#include "registers/register_tools.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>

using namespace platform::forms;
using platform::dao::Database;

namespace {

const QStringList kOsoitteet = {"Numero", "Nimi", "Sähköposti"};

// A customer register with two cards is open when each test begins, and polku keeps its path. A
// command may move gKortistonTietokanta to another file, so the tests use polku to look at the
// first register or to return to it.
class RegisterFiles : public RegistersFixture {
protected:
    // The base fixture has to be set up before register_() is used. The second card has an empty
    // e-mail address, which the clipboard tests depend on.
    void SetUp() override
    {
        RegistersFixture::SetUp();
        polku = register_("asiakas", QStringLiteral("asiakas.wak"), kOsoitteet,
                          {{"1001", "Aalto Oy", "myynti@aalto.example"}, {"1002", "Berg Ky", ""}});
    }

    // Gives null both when the window is not loaded and when it has no action of that name, so a
    // caller must be ready for null or know that the window is there.
    static QAction *komento(const QString &ikkuna, const QString &nimi)
    {
        QWidget *w = frmMDI::instance().lapsi(ikkuna);
        return w ? w->findChild<QAction *>(nimi) : nullptr;
    }

    QString polku;
};

TEST_F(RegisterFiles, NewRegisterIsMadeThroughTheSaveDialogAndShown)
{
    const QString uusi = company + QStringLiteral("uusi.wak");
    // The lambda stands in for the user: it sees the dialog as the command has filled it in, sets
    // the file name and returns true for an accepted dialog. Its capture by reference is sound
    // because the command runs while uusi is still in scope.
    testhook::queueCommonDialog([&](CommonDialog &cd) {
        EXPECT_EQ(cd.DialogTitle, QStringLiteral("Luo uusi asiakaskortisto"));
        EXPECT_EQ(cd.Filter, QStringLiteral("asiakaskortisto (*.wak)|*.wak||"));
        // With cdlOFNOverwritePrompt the file dialog itself asks about an existing file, so the
        // command needs no question of its own.
        EXPECT_EQ(cd.Flags, cdlOFNOverwritePrompt | cdlOFNHideReadOnly);
        cd.FileName = uusi;
        return true;
    });
    KoTiedosto::UusiKortisto();
    EXPECT_EQ(KoAstuote::gKortistonTietokanta, uusi);
    EXPECT_EQ(Database::open(uusi).TableDefs.Names(), QStringList({"Asiakkaat", "zzRajattu", "Maksuehdot"}));
    EXPECT_EQ(frmMDI::instance().lapset(), QStringList({"frmRajattu", "frmSelaustila", "frmRivitila"}));

    // An existing file chosen (the dialog has asked) is replaced by a whole new register.
    lisaaRivit(uusi, QStringLiteral("Asiakkaat"), {"Nimi"}, {{"vanha"}});
    // The first register is named as the open one again, because the engine refuses an open
    // database as the target and uusi.wak has just become the open one.
    KoAstuote::gKortistonTietokanta = polku;
    testhook::queueFileName(uusi);
    KoTiedosto::UusiKortisto();
    // The card vanha is gone, so the chosen file was replaced and not added to.
    EXPECT_TRUE(taulunArvot(uusi, QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")).isEmpty());

    // Cancel: nothing happens.
    testhook::queueCommonDialogCancel();
    KoTiedosto::UusiKortisto();
    EXPECT_EQ(KoAstuote::gKortistonTietokanta, uusi);
}

TEST_F(RegisterFiles, AnOpenDatabaseIsRefusedAsTheTarget)
{
    // The invoicing database is known to the engine by this global. The file is created and closed
    // at once, so the refusal cannot come from a handle the test still holds.
    QmvAloitus::gLaskutustietokanta = company + QStringLiteral("laskut.qas");
    Database::create(QmvAloitus::gLaskutustietokanta).Close();
    // The open register by another spelling of its path, and the open invoicing database.
    for (const QString &kohde : {company + QStringLiteral("./../Testiyritys/asiakas.wak"), QmvAloitus::gLaskutustietokanta}) {
        // The record of shown dialogs is emptied on each round, so the message checked below
        // belongs to this target. The first target goes up from the company folder and down again
        // to the open register, which a plain comparison of path texts would take for another
        // file.
        testhook::clearShown();
        testhook::queueFileName(kohde);
        testhook::queueMsgBoxAnswer(vbOK);
        KoTiedosto::UusiKortisto();
        EXPECT_TRUE(testhook::lastShown().text.contains(QStringLiteral("on ohjelmassa auki"))) << kohde.toStdString();
    }
    EXPECT_EQ(taulunArvot(polku, QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")), QStringList({"Aalto Oy", "Berg Ky"}));

    // Saving the subset follows the same rule as creating a register: the open register may not be
    // the target, and its cards must still be there afterwards.
    testhook::queueFileName(polku);
    testhook::queueMsgBoxAnswer(vbOK);
    KoTiedosto::TallennaToiseksiKortistoksi();
    EXPECT_EQ(taulunArvot(polku, QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")), QStringList({"Aalto Oy", "Berg Ky"}));
}

TEST_F(RegisterFiles, AFailureWhileBuildingKeepsTheOldFile)
{
    const QString vanha = company + QStringLiteral("vanha.wak");
    // The target is a copy of the open register, so it holds known cards that can be looked for
    // after the failure.
    QFile::copy(polku, vanha);
    // The hook is called while the new database is being built and throws as if the disk were
    // full. By then the user has agreed to replace the file, so the old one must survive until the
    // new one is complete.
    KoAstuote::asetaLuonninKoukku([](Database &) { throw platform::VbError(61, QStringLiteral("Levy täynnä")); });
    testhook::queueFileName(vanha);
    expectReport();
    KoTiedosto::UusiKortisto();
    EXPECT_EQ(KoAstuote::gKortistonTietokanta, polku);
    EXPECT_EQ(taulunArvot(vanha, QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")), QStringList({"Aalto Oy", "Berg Ky"}));
    // Hidden files are listed too, so a half-built database left in the folder under another name
    // would show up here.
    EXPECT_EQ(QDir(company).entryList(QDir::Files | QDir::Hidden), QStringList({"asiakas.wak", "vanha.wak"}));
}

TEST_F(RegisterFiles, ClosingTheOpenRegisterIsAskedWithNoAsTheDefault)
{
    // With no register open there is nothing to close, and SaaSulkea() agrees without a question.
    KoAstuote::gKortistonTietokanta.clear();
    EXPECT_TRUE(KoTiedosto::SaaSulkea());
    EXPECT_TRUE(testhook::shown().isEmpty());

    KoAstuote::gKortistonTietokanta = polku;
    KoTiedosto::NaytaLapsiIkkunat();
    testhook::queueMsgBoxAnswer(vbNo);
    KoTiedosto::TiedostoAvaa();
    const testhook::Shown kysymys = testhook::lastShown();
    EXPECT_EQ(kysymys.text, QStringLiteral("Suljenko nykyisen kortiston?"));
    // vbDefaultButton2 makes No the default in a Yes/No box, so a stray Enter keeps the register
    // open.
    EXPECT_EQ(kysymys.style, vbYesNo | vbDefaultButton2);
    EXPECT_EQ(frmMDI::instance().lapset().size(), 3) << "No keeps the register and its windows";

    // Yes closes the windows before the file is asked; cancelling the file dialog leaves none.
    testhook::queueMsgBoxAnswer(vbYes);
    // Two answers are queued, in the order the command asks: first the closing question, then the
    // file dialog.
    testhook::queueCommonDialogCancel();
    KoTiedosto::TiedostoUusi();
    EXPECT_TRUE(frmMDI::instance().lapset().isEmpty());
}

TEST_F(RegisterFiles, TheSubsetIsSavedAsARegisterOfOneTable)
{
    // Card 1003 exists in zzRajattu but not in Asiakkaat. Finding it in the saved file shows that
    // the rows came from the subset and not from the whole register.
    lisaaRivit(rajattu(), QStringLiteral("zzRajattu"), kOsoitteet, {{"1002", "Berg Ky", ""}, {"1003", "Ö'Hara", "o@h.example"}});
    const QString kohde = company + QStringLiteral("osa.wak");

    testhook::queueFileName(kohde);
    // Cancelling the table name comes after the file has been chosen, so the command must stop
    // before it creates anything under that name.
    testhook::queueInputBoxCancel();
    testhook::queueMsgBoxAnswer(vbOK);
    KoTiedosto::TallennaToiseksiKortistoksi();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("En tallentanut."));
    EXPECT_FALSE(QFile::exists(kohde));

    testhook::queueFileName(kohde);
    // The closing bracket would end a bracketed table name early. Such an answer gives a message
    // and leaves no file, just as a cancelled one does.
    testhook::queueInputBoxAnswer(QStringLiteral("Väärä]; DROP TABLE Asiakkaat --"));
    testhook::queueMsgBoxAnswer(vbOK);
    KoTiedosto::TallennaToiseksiKortistoksi();
    EXPECT_FALSE(QFile::exists(kohde));

    // After clearing, entry 0 is the file dialog and entry 1 the input box. Without this the
    // earlier attempts would shift the index used below.
    testhook::clearShown();
    testhook::queueCommonDialog([&](CommonDialog &cd) {
        EXPECT_EQ(cd.DialogTitle, QStringLiteral("Minkänimiseksi tiedostoksi osakortisto tallennetaan?"));
        EXPECT_EQ(cd.Filter, QStringLiteral("asiakaskortisto (*.wak)|*.wak||"));
        cd.FileName = kohde;
        return true;
    });
    testhook::queueInputBoxAnswer(QStringLiteral("Valitut asiakkaat"));
    KoTiedosto::TallennaToiseksiKortistoksi();
    const testhook::Shown kysymys = testhook::shown().at(1);
    EXPECT_EQ(kysymys.text, QStringLiteral("Minkänimisen taulun luon tietokantaan?"));
    EXPECT_EQ(kysymys.title, QStringLiteral("Tallenna osakortisto toiseksi kortistoksi"));
    EXPECT_EQ(kysymys.defaultText, QStringLiteral("Asiakkaat"));
    // The saved file has the one table the user named, without zzRajattu and Maksuehdot, which a
    // newly created customer register would have.
    EXPECT_EQ(Database::open(kohde).TableDefs.Names(), QStringList({"Valitut asiakkaat"}));
    EXPECT_EQ(taulunArvot(kohde, QStringLiteral("Valitut asiakkaat"), QStringLiteral("Nimi")),
              QStringList({"Berg Ky", "Ö'Hara"}));
    EXPECT_EQ(taulunArvot(polku, QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")), QStringList({"Aalto Oy", "Berg Ky"}));
}

TEST_F(RegisterFiles, NextFreeNumber)
{
    // The result is the highest number found plus one. A text counts by its leading digits, so 12A
    // counts as 12 and gives 13, while A7 counts for nothing and 1010 decides the first case. 1001
    // is the start where no card has a number, not a lower limit, as 13 shows.
    const struct {
        QStringList arvot;
        const char *odotettu;
    } cases[] = {
        {{"1001", "", "1010", "A7"}, "1011"},
        {{"", ""}, "1001"},
        {{}, "1001"},
        {{"12A"}, "13"},
    };
    for (const auto &c : cases) {
        Database db = Database::open(polku);
        db.Execute(QStringLiteral("DELETE FROM Asiakkaat"));
        for (const QString &arvo : c.arvot)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero) VALUES (?)"), {arvo});
        // This card has a Null in Numero, whereas the cases themselves use empty texts. Both must
        // be passed over.
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi) VALUES ('ilman numeroa')"));
        db.Close();
        EXPECT_EQ(KoAstuote::SeuraavaVapaaNumero(polku, QStringLiteral("Asiakkaat"), QStringLiteral("Numero")),
                  QString::fromLatin1(c.odotettu))
            << c.arvot.join(u',').toStdString();
    }

    // Read and used in one write transaction.
    Database db = Database::open(polku);
    {
        // If the number were read outside the transaction, another writer could take the same one
        // before the insert. The table still holds 12A from the last case, so 13 is read and
        // stored here, and the next free number becomes 14.
        platform::dao::WriteTransaction tx(db);
        const QString n = KoAstuote::SeuraavaVapaaNumero(db, QStringLiteral("Asiakkaat"), QStringLiteral("Numero"));
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero) VALUES (?)"), {n});
        tx.commit();
    }
    EXPECT_EQ(KoAstuote::SeuraavaVapaaNumero(db, QStringLiteral("Asiakkaat"), QStringLiteral("Numero")), QStringLiteral("14"));
    // The column name goes into the statement as text, so a name with a closing bracket has to be
    // refused with an error.
    EXPECT_THROW(KoAstuote::SeuraavaVapaaNumero(db, QStringLiteral("Asiakkaat"), QStringLiteral("Numero]) --")),
                 platform::VbError);
}

TEST_F(RegisterFiles, EmailAddressesAreCopiedToTheClipboard)
{
    // Of the register's three cards only Aalto's gives an address: Berg's is empty and this one is
    // a text that is no address. Neither is copied or counted.
    lisaaRivit(polku, QStringLiteral("Asiakkaat"), kOsoitteet, {{"1003", "Cee", "ei osoite"}});
    lisaaRivit(rajattu(), QStringLiteral("zzRajattu"), kOsoitteet, {{"1", "A", " a@a.example "}, {"2", "B", "b@b.example"}});
    // The card went in through the file, so the open recordset has to be read again before the
    // command uses it.
    KoAstuote::gKortistonTietueet.Requery();
    testhook::queueMsgBoxAnswer(vbOK);
    // The argument chooses the source: 2 gives the addresses of the whole register, 1 those of the
    // subset in zzRajattu.
    KoAstuote::KopioiSahkopostiosoitteetLeikepoydalle(2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("myynti@aalto.example"));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Sähköpostiosoitteet 1 kpl kopioitu leikepöydälle"));

    testhook::queueMsgBoxAnswer(vbOK);
    KoAstuote::KopioiSahkopostiosoitteetLeikepoydalle(1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a@a.example,b@b.example"));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Sähköpostiosoitteet 2 kpl kopioitu leikepöydälle"));

    Database::open(KoAstuote::rajatunTietokanta()).Execute(QStringLiteral("DELETE FROM zzRajattu"));
    testhook::queueMsgBoxAnswer(vbOK);
    KoAstuote::KopioiSahkopostiosoitteetLeikepoydalle(1);
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Tarkista, että Sähköposti -kentässä on sähköpostiosoitteita"));
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("EI SÄHKÖPOSTIOSOITTEITA"));
    // An empty result clears the clipboard, so the user cannot paste the addresses of the copy
    // before by mistake.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    register_("tuote", QStringLiteral("tuote.wtk"), {"Nimike"}, {{"Ruuvi"}});
    testhook::queueMsgBoxAnswer(vbOK);
    KoAstuote::KopioiSahkopostiosoitteetLeikepoydalle(2);
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("Toimii vain asiakaskortisto tilassa, ei kopioitu"));
}

TEST_F(RegisterFiles, MergeTableChoice)
{
    // The queued lambda runs once valitse() shows the dialog, so it must be queued first.
    // Asiakkaat is second in the list and still preselected, being the name of the open register's
    // own table.
    testhook::queueModal<frmYhdistaTaulu>([](frmYhdistaTaulu &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Yhdistä kortisto"));
        EXPECT_EQ(d.lstTaulut->currentItem()->text(), QStringLiteral("Asiakkaat"));
        d.cmdOK->click();
    });
    EXPECT_EQ(frmYhdistaTaulu::valitse({"Muut", "Asiakkaat"}), QStringLiteral("Asiakkaat"));
    EXPECT_EQ(KoAstuote::gYhdistettavaTaulu, QStringLiteral("Asiakkaat"));
    testhook::queueModal<frmYhdistaTaulu>([](frmYhdistaTaulu &d) { d.reject(); });
    EXPECT_EQ(frmYhdistaTaulu::valitse({"Muut", "Asiakkaat"}), QString());
    // Cancelling also clears the global, which still held Asiakkaat from the choice before. A
    // caller that reads the global would otherwise merge a table nobody chose.
    EXPECT_TRUE(KoAstuote::gYhdistettavaTaulu.isEmpty());
    frmYhdistaTaulu::unload();
}

TEST_F(RegisterFiles, MenusOfTheRegisterWindowsFollowTheKind)
{
    // Each flag is the expected visibility for one kind. The flag tarrat stands for more than the
    // label command: the subset window's e-mail copy follows it too, so that command shows for
    // pika although the row view's own e-mail copy does not.
    const struct {
        const char *laji;
        bool uusi, sahkoposti, maksuehdot, tarrat;
    } cases[] = {
        {"asiakas", true, true, true, true},
        {"tuote", true, false, false, false},
        {"pika", false, false, false, true},
    };
    for (const auto &c : cases) {
        KoAstuote::gKortistonLaji = QString::fromLatin1(c.laji);
        // Only the kind changes between rounds, so the windows are removed and shown again to make
        // their menus follow the new kind.
        KoTiedosto::KoPoistaLapsiIkkunat();
        KoTiedosto::NaytaLapsiIkkunat();
        // A QAction's own flag says nothing about the menu it sits in. The lambda therefore climbs
        // the parents and also gives false when an enclosing menu is hidden, or when the action
        // was not found.
        const auto nakyy = [](QAction *a) {
            if (!a || !a->isVisible())
                return false;
            for (QObject *o = a->parent(); o; o = o->parent()) {
                if (auto *m = qobject_cast<QMenu *>(o); m && !m->menuAction()->isVisible())
                    return false;
            }
            return true;
        };
        SCOPED_TRACE(c.laji);
        EXPECT_EQ(nakyy(komento("frmRivitila", "mnuTiedostoUusi")), c.uusi);
        EXPECT_TRUE(nakyy(komento("frmRivitila", "mnuTiedostoAvaa")));
        EXPECT_TRUE(nakyy(komento("frmRivitila", "mnuTiedostoLopeta")));
        EXPECT_EQ(nakyy(komento("frmRivitila", "mnuSahkopostitLeikepoydalle")), c.sahkoposti);
        EXPECT_EQ(nakyy(komento("frmRivitila", "mnuMuokkaaMaksuehdot")), c.maksuehdot);
        EXPECT_EQ(nakyy(komento("frmRivitila", "mnuTarrat")), c.tarrat);
        EXPECT_EQ(nakyy(komento("frmRivitila", "mnuTarma")), c.tarrat);
        EXPECT_TRUE(nakyy(komento("frmRajattu", "mnuTiedostoTallennaOsaToiseksi")));
        EXPECT_EQ(nakyy(komento("frmRajattu", "mnuKopioiSahkopostiosoitteetlposak")), c.tarrat);
        EXPECT_EQ(nakyy(komento("frmRajattu", "mnuTarrat")), c.tarrat);
        EXPECT_EQ(nakyy(komento("frmRajattu", "mnu_koTarma")), c.tarrat);
    }
    // A command runs from the event loop after the menu has closed.
    KoAstuote::gKortistonLaji = QStringLiteral("asiakas");
    KoTiedosto::KoPoistaLapsiIkkunat();
    KoTiedosto::NaytaLapsiIkkunat();
    // The answer to the message box is queued after the trigger on purpose. The command waits in
    // the event queue, so it has not asked anything yet; run directly from trigger(), it would
    // find no answer waiting.
    komento("frmRivitila", "mnuSahkopostitLeikepoydalle")->trigger();
    testhook::queueMsgBoxAnswer(vbOK);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Sähköpostiosoitteet 1 kpl kopioitu leikepöydälle"));
}

}  // namespace
