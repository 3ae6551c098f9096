// The row view's menus: what each register kind shows, the file commands' dialogs, the own
// printouts' captions, the stock purchase check and the three bulk commands, each whole or nothing.
#include "registers/registers_fixture.h"

#include "foundation/not_in_use.h"
#include "foundation/settings_files.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/CommandLabel.h"
#include "platform/forms/DataGrid.h"
#include "registers/frmRajattu.h"
#include "registers/frmRivitila.h"
#include "registers/frmSelaustila.h"
#include "registers/register_bulk.h"
#include "registers/register_engine.h"
#include "registers/register_files.h"
#include "registers/register_window_menus.h"
#include "reports/frmOmalomake.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFile>
#include <QMenu>

using namespace platform::forms;
using platform::dao::Database;

namespace {

// Each test puts a register file in the company folder, opens it with avaa() and works the row
// view through its menu actions, found by object name. Results are read back from the file at
// polku, from the grid or from the dialogs that testhook recorded, so avaa() has to run before
// tiedosto(), arvot() and laskut(), which depend on polku.
class RowViewMenus : public RegistersFixture {
protected:
    void TearDown() override
    {
        // The hook is global. A throwing one left in place would break the bulk commands of
        // whichever test runs next.
        KoMuokkaa::gRiviKirjoitettu = {};
        RegistersFixture::TearDown();
    }

    // Writes a register with the given columns and rows, takes it into use as kind laji and
    // returns the row view loaded by that. Anything other than "tuote" becomes a customer file, so
    // "asiakas" and "pika" share asiakas.wak and differ only in the kind set below.
    frmRivitila &avaa(const char *laji, const QStringList &sarakkeet, const QList<QVariantList> &rivit)
    {
        const bool tuote = QString::fromLatin1(laji) == QLatin1String("tuote");
        polku = register_(tuote ? "tuote" : "asiakas", tuote ? QStringLiteral("tuote.wtk") : QStringLiteral("asiakas.wak"),
                          sarakkeet, rivit);
        // The kind goes in through this global and not as an argument, so it has to be set before
        // the register is taken into use.
        KoAstuote::gKortistonLaji = QString::fromLatin1(laji);
        KoTiedosto::OtaKortistoKayttoon(false);
        return *frmRivitila::ladattu();
    }

    static QAction *komento(frmRivitila &w, const QString &nimi) { return w.findChild<QAction *>(nimi); }

    // A command counts as shown when neither it nor a menu above it is hidden. A null action
    // counts as not shown.
    static bool nakyy(QAction *a)
    {
        if (!a || !a->isVisible())
            return false;
        // QAction::isVisible() of an entry does not tell that the submenu holding it was hidden
        // through its own menu action, so the parent chain is climbed and every QMenu on it is
        // asked.
        for (QObject *o = a->parent(); o; o = o->parent()) {
            if (auto *m = qobject_cast<QMenu *>(o); m && !m->menuAction()->isVisible())
                return false;
        }
        return true;
    }

    // trigger() runs the connected slots at once. The two calls after it deliver what those slots
    // have posted, so that the checks see the finished state.
    static void aja(QAction *a)
    {
        a->trigger();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // The raw bytes of the register file. Comparing them before and after a command also catches
    // changes in tables that a test does not read by name.
    QByteArray tiedosto() const
    {
        QFile f(polku);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    QStringList arvot(const QString &taulu, const QString &kentta) { return taulunArvot(polku, taulu, kentta); }

    // Laskuotsikot and Tuoterivit of an invoicing database, with the headers and rows given.
    void laskut(const QList<QStringList> &otsikot, const QList<QStringList> &rivit)
    {
        // The invoicing tables go into the register's own file, so avaa() must have been called
        // first.
        auto db = Database::open(polku);
        db.Execute(QStringLiteral("CREATE TABLE Laskuotsikot (Laskuntunniste TEXT (255), Viitteemme TEXT (255))"));
        // The date column is text, which lets a test store a value that is no date at all.
        db.Execute(QStringLiteral("CREATE TABLE Tuoterivit (Laskuntunniste TEXT (255), [Päivämäärä] TEXT (255), "
                                  "[Tuoteryhmä] TEXT (255))"));
        for (const QStringList &o : otsikot)
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot VALUES (?, ?)"), {o.at(0), o.at(1)});
        for (const QStringList &r : rivit)
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit VALUES (?, ?, ?)"), {r.at(0), r.at(1), r.at(2)});
    }

    // Path of the register that avaa() wrote last.
    QString polku;
};

TEST_F(RowViewMenus, EachKindShowsItsOwnCommands)
{
    // One row per register kind, one flag per group of commands that appear together. tuplat does
    // two jobs: null means that the command for duplicates is hidden, otherwise it is the caption
    // expected for that kind.
    const struct {
        const char *laji;
        bool varasto, sahkoposti, maksuehdot, tulostaTk, tulostaAk, myyntitilasto2, taydenna, dos;
        const char *tuplat;
    } tapaukset[] = {
        {"asiakas", false, true, true, false, true, true, true, true, "Tulosta tuplanimet"},
        {"tuote", true, false, false, true, false, false, false, true, "Tulosta tuplanumerot"},
        {"pika", false, false, false, false, true, false, true, false, nullptr},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.laji);
        // The windows of the previous kind are closed and both files removed, as "pika" would
        // otherwise meet the asiakas.wak left by "asiakas".
        KoTiedosto::KoPoistaLapsiIkkunat();
        QFile::remove(company + QStringLiteral("asiakas.wak"));
        QFile::remove(company + QStringLiteral("tuote.wtk"));
        frmRivitila &w = avaa(t.laji, {}, {});
        for (const char *nimi : {"mnuOstettuVarastoon", "mnuHinnoita", "mnuNollaaVarasto", "mnuKorvaaALV"})
            EXPECT_EQ(nakyy(komento(w, QString::fromLatin1(nimi))), t.varasto) << nimi;
        EXPECT_EQ(nakyy(komento(w, "mnuSahkopostitLeikepoydalle")), t.sahkoposti);
        EXPECT_EQ(nakyy(komento(w, "mnuOsakortistoonOstaneet")), t.sahkoposti);
        EXPECT_EQ(nakyy(komento(w, "mnuMuokkaaMaksuehdot")), t.maksuehdot);
        EXPECT_EQ(nakyy(komento(w, "mnuHinnasto")), t.tulostaTk);
        EXPECT_EQ(nakyy(komento(w, "mnuTarrat")), t.tulostaAk);
        EXPECT_EQ(nakyy(komento(w, "mnuTarratArkille")), t.tulostaAk);
        EXPECT_EQ(nakyy(komento(w, "mnuMyyntitilasto2")), t.myyntitilasto2);
        EXPECT_EQ(nakyy(komento(w, "mnuOsoitteisto")), t.myyntitilasto2);
        EXPECT_EQ(nakyy(komento(w, "mnuTaydennaAsno")), t.taydenna);
        EXPECT_EQ(nakyy(komento(w, "mnuTiedostoYhdistaDOS")), t.dos);
        // Saving in the DOS format has a narrower rule than merging from it: "tuote" has the merge
        // but not the save, so the dos flag cannot be used here.
        EXPECT_EQ(nakyy(komento(w, "mnuTiedostoTallennaDOS")), QString::fromLatin1(t.laji) == QLatin1String("asiakas"));
        EXPECT_EQ(nakyy(komento(w, "mnuTulostaTuplanumerot")), t.tuplat != nullptr);
        if (t.tuplat) {
            EXPECT_EQ(komento(w, "mnuTulostaTuplanumerot")->text(), QString::fromLatin1(t.tuplat));
        }
        EXPECT_EQ(nakyy(komento(w, "mnuOmatulosteTk1(0)")), t.tulostaTk);
        EXPECT_EQ(nakyy(komento(w, "mnuOmatulosteAk1(0)")), t.tulostaAk);
        // This command is expected for all three kinds, hence the plain true.
        EXPECT_TRUE(nakyy(komento(w, "mnuKopioiViitteemmeTuoteryhmaksi")));
    }
}

TEST_F(RowViewMenus, HelpTopicsFollowTheRegisterKind)
{
    const struct {
        const char *laji;
        int ikkuna, yhdista, dos, pellaro, rajaus, poista, kortti;  // 0: no topic of its own
    } tapaukset[] = {
        {"asiakas", 26, 33, 0, 25, 37, 31, 26},
        {"tuote", 41, 48, 49, 25, 52, 46, 41},
        {"pika", 0, 0, 0, 0, 0, 0, 26},
    };
    // An object without the property gives 0, the same as "no topic of its own" in the table. A
    // missing object gives -1, which matches no row, so a command that has disappeared cannot pass
    // as one without a topic.
    const auto aihe = [](const QObject *o) { return o ? o->property(KoTiedosto::kOhjeaihe).toInt() : -1; };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.laji);
        KoTiedosto::KoPoistaLapsiIkkunat();
        QFile::remove(company + QStringLiteral("asiakas.wak"));
        QFile::remove(company + QStringLiteral("tuote.wtk"));
        frmRivitila &w = avaa(t.laji, {}, {});
        EXPECT_EQ(aihe(&w), t.ikkuna);
        EXPECT_EQ(aihe(komento(w, "mnuTiedostoYhdista")), t.yhdista);
        EXPECT_EQ(aihe(komento(w, "mnuTiedostoYhdistaDOS")), t.dos);
        EXPECT_EQ(aihe(komento(w, "mnuTiedostoYhdistaPellaroKortisto")), t.pellaro);
        EXPECT_EQ(aihe(w.findChild<QMenu *>(QStringLiteral("mnuRajaus"))), t.rajaus);
        EXPECT_EQ(aihe(komento(w, "mnuMuokkaaPoista")), t.poista);
        // Taking the register into use loads the card view too, and its topic is checked
        // separately: for "pika" the row view has none while the card view has 26, as for
        // "asiakas".
        EXPECT_EQ(aihe(frmSelaustila::ladattu()), t.kortti);
    }
}

// The merges, the DOS commands and the Pellaro import each ask for their file first; a cancelled
// dialog changes nothing, and none of them is a stand-in any more.
TEST_F(RowViewMenus, TheFileCommandsAskForTheirFileAndCancelChangesNothing)
{
    frmRivitila &w = avaa("asiakas", {"Numero", "Nimi"}, {{"1001", "Aalto"}});
    const struct {
        const char *nimi;
        testhook::Kind laji;
        const char *otsikko;
    } komennot[] = {
        {"mnuTiedostoYhdista", testhook::Kind::ShowOpen, "Yhdistä kortisto"},
        {"mnuTiedostoYhdistaKortistoSarajarjestyksessa", testhook::Kind::ShowOpen, "Yhdistä kortisto sarajärjestyksessä"},
        {"mnuTiedostoYhdistaDOS", testhook::Kind::ShowOpen, "Yhdistä DOS-kortisto (Velmor 6 tai 12-tietoinen)"},
        {"mnuTiedostoTallennaDOS", testhook::Kind::ShowSave, "Tallenna DOS-kortistoksi (Velmor 6-tietoinen)"},
        {"mnuTiedostoYhdistaPellaroKortisto", testhook::Kind::ShowOpen, "Yhdistä Pellaro-asiakaskortisto"}};
    // Read once the register is open, so that only the commands' own changes could make a
    // difference.
    const QByteArray ennen = tiedosto();
    for (const auto &k : komennot) {
        SCOPED_TRACE(k.nimi);
        QAction *a = komento(w, QString::fromLatin1(k.nimi));
        ASSERT_TRUE(a);
        // Emptied for every command, so the size of 1 below means one dialog for this command and
        // no message after the cancel.
        testhook::clearShown();
        testhook::queueCommonDialogCancel();
        aja(a);
        ASSERT_EQ(testhook::shown().size(), 1);
        EXPECT_EQ(testhook::lastShown().kind, k.laji);
        EXPECT_EQ(testhook::lastShown().title, QString::fromUtf8(k.otsikko));
        // The queued cancel was used up, so it cannot leak into the next command's dialog.
        EXPECT_EQ(testhook::pendingAnswers(), 0);
    }
    EXPECT_EQ(tiedosto(), ennen);
    // The text for commands not in use takes the menu caption and drops its mnemonic sign and
    // trailing dots: "Yhdistä &DOS-kortisto..." is quoted as "Yhdistä DOS-kortisto".
    EXPECT_EQ(QmvAloitus::eiKaytossaTeksti(QStringLiteral("Yhdistä &DOS-kortisto...")),
              QStringLiteral("Toiminto \"Yhdistä DOS-kortisto\" ei ole vielä käytössä tässä versiossa."));
}

TEST_F(RowViewMenus, OwnPrintoutCaptionsComeFromTheirFilesAfterARestart)
{
    // The files are written before the register is opened, because the captions are checked on a
    // row view loaded after that. The numbers in the file names are the menu indexes: aktulos0
    // belongs to entry 0 and omalomake-ak3 to entry 3.
    VareZevYht2::se_IniKirjoita(company + QStringLiteral("aktulos0.oma"), {}, QStringLiteral("txtMenuNimi"),
                                QStringLiteral("&Asiakaslista"));
    VareZevYht2::se_IniKirjoita(company + QStringLiteral("omalomake-ak3.oma"), {}, QStringLiteral("txtOtsikko"),
                                QStringLiteral("Tarjouspohja"));
    frmRivitila &w = avaa("asiakas", {}, {});
    EXPECT_EQ(komento(w, "mnuOmatulosteAk1(0)")->text(), QStringLiteral("&Asiakaslista"));
    // Without a file the caption is a default. Own printouts count from one, so index 2 reads
    // "Tuloste 3" and index 9 "Tuloste 10" with the mnemonic on the zero. Own forms use the index
    // as it is, so index 4 reads "Omalomake 4".
    EXPECT_EQ(komento(w, "mnuOmatulosteAk1(2)")->text(), QStringLiteral("Tuloste &3"));
    EXPECT_EQ(komento(w, "mnuOmatulosteAk1(9)")->text(), QStringLiteral("Tuloste 1&0"));
    EXPECT_EQ(komento(w, "mnuOmaLomakeAk1(3)")->text(), QStringLiteral("Tarjouspohja"));
    EXPECT_EQ(komento(w, "mnuOmaLomakeAk1(4)")->text(), QStringLiteral("Omalomake 4"));
}

// "Omalomake i" of the row view and of the subset window: the card printer on a copy of the
// window's rows standing on its current row, with the register's layout i.
TEST_F(RowViewMenus, OwnFormsOpenTheCardPrinterOnACopyOfTheWindowsRows)
{
    // Finds the open card printer among the top level windows, or null. The visibility test leaves
    // out a form that is closed but not yet deleted.
    const auto kortinTulostin = [] {
        frmOmalomake *loydetty = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *k = qobject_cast<frmOmalomake *>(w); k && k->isVisible())
                loydetty = k;
        return loydetty;
    };
    neverAsk();
    frmRivitila &w = avaa("asiakas", {"Numero", "Nimi"}, {{"1001", "Aalto"}, {"1002", "Berg"}, {"1003", "Cedar"}});
    // First and then next puts the register on its second row, Berg, the row the card printer must
    // take over.
    KoAstuote::gKortistonTietueet.MoveFirst();
    KoAstuote::gKortistonTietueet.MoveNext();
    aja(komento(w, "mnuOmaLomakeAk1(2)"));
    // The form is owned by this pointer from here on, which is why delete-on-close is switched off
    // before the form is closed further down. Otherwise Qt and the pointer would both delete it.
    std::unique_ptr<frmOmalomake> kortit(kortinTulostin());
    ASSERT_TRUE(kortit);
    EXPECT_EQ(kortit->lblTiedosto->text(), QStringLiteral("ak2"));
    EXPECT_EQ(kortit->lstKentat->findItems(QStringLiteral("Nimi"), Qt::MatchExactly).size(), 1);
    // The register's view moves on; the card printer keeps its own row.
    KoAstuote::gKortistonTietueet.MoveLast();
    kortit->txtLomsov->setPlainText(QStringLiteral("@Nimi"));
    kortit->cmdTulosta[1]->click();
    ASSERT_EQ(jobs->size(), 1u);
    EXPECT_EQ(texts(jobs->front().pages.at(0)), QStringList({"Berg"}));
    kortit->setAttribute(Qt::WA_DeleteOnClose, false);
    // Closing writes the layout to omalomake-ak2.oma. The second card printer reads "@Nimi" back
    // from there.
    kortit->cmdPoistu->click();
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("omalomake-ak2.oma")));
    kortit.reset();

    // The subset window: nothing while it is empty, then its own rows.
    frmRajattu *rajattu = frmRajattu::ladattu();
    ASSERT_TRUE(rajattu);
    QAction *osakortistosta = rajattu->findChild<QAction *>(QStringLiteral("mnuOmaLomakeAk1(2)"));
    aja(osakortistosta);
    EXPECT_FALSE(kortinTulostin());
    // The drop takes the register's current row, which is Cedar since the MoveLast above, so the
    // subset holds a row other than the one printed first.
    rajattu->grdRajattu_DragDrop();
    aja(osakortistosta);
    kortit.reset(kortinTulostin());
    ASSERT_TRUE(kortit);
    EXPECT_EQ(kortit->txtLomsov->toPlainText(), QStringLiteral("@Nimi")) << "the layout kept in its file";
    // Clears the Berg printout, so that the count of 1 and the front job belong to the second
    // form.
    jobs->clear();
    kortit->cmdTulosta[0]->click();
    ASSERT_EQ(jobs->size(), 1u);
    EXPECT_EQ(texts(jobs->front().pages.at(0)), QStringList({"Cedar"}));
}

// The product's number is null. The refusal is the last dialog shown and uses up the one queued
// answer, so the purchase asks nothing further.
TEST_F(RowViewMenus, NoStockPurchaseWithoutAProductNumber)
{
    frmRivitila &w = avaa("tuote", {"Tuotenumero", "Nimike"}, {{QVariant(), "Ruuvi"}});
    testhook::queueMsgBoxAnswer(vbOK);
    aja(komento(w, "mnuOstettuVarastoon"));
    EXPECT_EQ(testhook::lastShown().text,
              QStringLiteral("Kohdalla olevalla tuotteella ei ole tuotenumeroa.\nSiirry sellaisen tuotteen kohdalle, jolla "
                             "on tuotenumero,\ntai syötä tälle tuotteelle tuotenumero."));
    EXPECT_EQ(testhook::pendingAnswers(), 0);
}

// Every character is replaced by one blank: the CR and LF after Aalto give two, the tab before Ab
// gives one. The memo column Muistio1 keeps its line break.
TEST_F(RowViewMenus, LineBreaksAndTabsBecomeBlanksInTextColumnsOnly)
{
    frmRivitila &w = avaa("asiakas", {"Numero", "Nimi", "Muistio1"},
                          {{"1001", "Aalto\r\nOy\tAb", "rivi 1\r\nrivi 2"}, {"1002", "Berg", QVariant()}});
    testhook::queueMsgBoxAnswer(vbYes);
    aja(komento(w, "mnuMuokkaaEnterPois"));
    EXPECT_EQ(arvot("Asiakkaat", "Nimi"), QStringList({"Aalto  Oy Ab", "Berg"}));
    EXPECT_EQ(arvot("Asiakkaat", "Muistio1").value(0), QStringLiteral("rivi 1\r\nrivi 2"));
    // The open grid must follow the change in the file. Its first cell holds the name, not the
    // number that comes first in the column list.
    EXPECT_EQ(w.grdRivitila->Text(0, 0), QStringLiteral("Aalto  Oy Ab"));
}

// Numbering goes on from the highest number in use, not from the last row or the first gap. With
// 1005 as the highest, B, D and E get 1006, 1007 and 1008, and C keeps 1002. A number made of
// blanks, as in D, counts as missing.
TEST_F(RowViewMenus, MissingCustomerNumbersAreFilledInTableOrder)
{
    frmRivitila &w = avaa("asiakas", {"Numero", "Nimi"},
                          {{"1005", "A"}, {QVariant(), "B"}, {"1002", "C"}, {" ", "D"}, {QVariant(), "E"}});
    // The first answer accepts the command, the second closes the message that tells how many
    // numbers were added.
    testhook::queueMsgBoxAnswer(vbYes);
    testhook::queueMsgBoxAnswer(vbOK);
    aja(komento(w, "mnuTaydennaAsno"));
    EXPECT_EQ(arvot("Asiakkaat", "Numero"), QStringList({"1005", "1006", "1002", "1007", "1008"}));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Asiakasnumerot lisätty 3 asiakkaalle. Poistu ja palaa "
                                                         "asiakaskortisto tilaan nähdäksesi lisätyt asiakasnumerot"));
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("VALMIS: ASIAKASNUMEROT LISÄTTY 3 ASIAKKAALLE"));
}

TEST_F(RowViewMenus, OurReferenceBecomesTheProductGroupOfTheRowsOfThePeriod)
{
    frmRivitila &w = avaa("pika", {}, {});
    // The period is 1.1. to 31.1.2025 with its last day included. The row of 1.2.2025 shows that
    // dates are compared as dates, since as text it would fall between the two limits. Invoice 2
    // has a blank reference and "ei pvm" is no date, so those rows keep their old group.
    laskut({{"1", "Projekti A"}, {"2", " "}}, {{"1", "31.1.2025", "vanha"},
                                                {"1", "1.2.2025", "vanha"},
                                                {"1", "10.1.2025", "vanha"},
                                                {"2", "15.1.2025", "vanha"},
                                                {"1", "ei pvm", "vanha"}});
    testhook::queueInputBoxAnswer(QStringLiteral("1.1.2025"));
    testhook::queueInputBoxAnswer(QStringLiteral("31.1.2025"));
    testhook::queueMsgBoxAnswer(vbYes);
    aja(komento(w, "mnuKopioiViitteemmeTuoteryhmaksi"));
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("Viiteemme Tuoteryhmäksi"));
    EXPECT_EQ(arvot("Tuoterivit", "Tuoteryhmä"), QStringList({"Projekti A", "vanha", "Projekti A", "vanha", "vanha"}));
}

TEST_F(RowViewMenus, AFailureHalfWayInABulkCommandChangesNothing)
{
    // The data gives every command at least two rows to write: two names with tabs, two missing
    // customer numbers and two product rows within the period. With fewer, the failure at the
    // second row would not come.
    frmRivitila &w = avaa("asiakas", {"Numero", "Nimi"}, {{QVariant(), "A\tx"}, {QVariant(), "B\tx"}, {"1001", "C"}});
    laskut({{"1", "Projekti A"}}, {{"1", "2.1.2025", "vanha"}, {"1", "3.1.2025", "vanha"}});
    // Called with the number of rows written so far. Throwing at 2 means that one change is
    // already made and has to be taken back.
    KoMuokkaa::gRiviKirjoitettu = [](int rivit) {
        if (rivit == 2)
            throw platform::VbError(3043, QStringLiteral("Levy- tai verkkovirhe."));
    };
    const QByteArray ennen = tiedosto();
    const struct {
        const char *komento;
        int vastauksia;
        QStringList syotteet;
    } komennot[] = {
        {"mnuMuokkaaEnterPois", 1, {}},
        {"mnuTaydennaAsno", 1, {}},
        {"mnuKopioiViitteemmeTuoteryhmaksi", 1, {"1.1.2025", "31.1.2025"}},
    };
    // The three commands run one after another on the same file. That works because each failure
    // leaves the file as it was, and so one snapshot serves them all.
    for (const auto &k : komennot) {
        SCOPED_TRACE(k.komento);
        for (const QString &s : k.syotteet)
            testhook::queueInputBoxAnswer(s);
        testhook::queueMsgBoxAnswer(vbYes);
        expectReport();
        aja(komento(w, QString::fromLatin1(k.komento)));
        EXPECT_EQ(testhook::pendingAnswers(), 0);
        EXPECT_EQ(tiedosto(), ennen);
    }
    // The grid, too, still shows the tab, so the window does not get ahead of the file.
    EXPECT_EQ(w.grdRivitila->Text(0, 0), QStringLiteral("A\tx"));
}

}  // namespace
