// Enter in the customer number box keeps the register open: the customer cursor and the payment
// terms share one connection, and a later Enter neither opens the file again nor prepares or
// describes again what the earlier one did.
#include "invoice_entry/customer_fixture.h"

#include "documents/document/arithmetic_globals.h"
#include "platform/dao/WorkCounters.h"
#include "platform/forms/DataGrid.h"
#include "platform/text/read_once.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <algorithm>

using namespace LsGlobaalit;
using platform::dao::workCounters;

namespace {

class CustomerEnterConnection : public CustomerFixture {
protected:
    void SetUp() override
    {
        CustomerFixture::SetUp();
        asiakas({{"Numero", "1001"}, {"Nimi", "Ensimmäinen Oy"}, {"Maksuehto", "14"}});
        asiakas({{"Numero", "1002"}, {"Nimi", "Toinen Oy"}, {"Maksuehto", "30"}});
        auto db = platform::dao::Database::open(asiakkaat);
        db.Execute(QStringLiteral("INSERT INTO Maksuehdot (Koodi, Teksti) VALUES ('14', '14 pv netto')"));
    }

    void enterNumero(frmLasku &w, const QString &numero)
    {
        w.txtAsno->setText(numero);
        enter(w.txtAsno);
    }
};

}  // namespace

TEST_F(CustomerEnterConnection, ALaterEnterOpensAndPreparesNothingAgain)
{
    frmLasku &w = avaaKaikki();
    enterNumero(w, QStringLiteral("1001"));
    ASSERT_EQ(osoite(UserDataLaskOs).first(), QStringLiteral("Ensimmäinen Oy"));

    platform::dao::resetWorkCounters();
    enterNumero(w, QStringLiteral("1002"));
    EXPECT_EQ(osoite(UserDataLaskOs).first(), QStringLiteral("Toinen Oy"));
    EXPECT_EQ(workCounters().connectionsOpened, 0);
    // Nothing: the two cursors' columns stay described while the register's schema stays, and their
    // statements stay prepared (a new connection prepares every statement of the Enter again).
    EXPECT_EQ(workCounters().statementsPrepared, 0);
}

TEST_F(CustomerEnterConnection, TheCursorAndThePaymentTermsShareOneConnection)
{
    frmLasku &w = avaaKaikki();
    frmAsiakas::datAsiakas().sulje();
    frmAsiakas::datMaksuehto().sulje();
    platform::dao::resetWorkCounters();
    enterNumero(w, QStringLiteral("1001"));
    EXPECT_EQ(osoite(UserDataLaskOs).first(), QStringLiteral("Ensimmäinen Oy"));
    EXPECT_EQ(workCounters().connectionsOpened, 1);
    EXPECT_TRUE(std::any_of(gMaksuehdot.begin(), gMaksuehdot.end(),
                            [](const Maksuehto &e) { return e.koodi == u"14" && e.teksti == u"14 pv netto"; }));
}

// What is stored between two Enters is seen by the second, and a register replaced on disk (a
// restored copy) is opened anew.
TEST_F(CustomerEnterConnection, ALaterEnterSeesNewCardsAndAReplacedRegister)
{
    frmLasku &w = avaaKaikki();
    enterNumero(w, QStringLiteral("1001"));
    asiakas({{"Numero", "1003"}, {"Nimi", "Kolmas Oy"}});
    enterNumero(w, QStringLiteral("1003"));
    EXPECT_EQ(osoite(UserDataLaskOs).first(), QStringLiteral("Kolmas Oy"));

    const QString kopio = company + QStringLiteral("kopio.wak");
    ASSERT_TRUE(QFile::copy(asiakkaat, kopio));
    {
        auto db = platform::dao::Database::open(kopio);
        db.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Palautettu Oy' WHERE Numero = '1002'"));
    }
    ASSERT_TRUE(QFile::remove(asiakkaat));
    ASSERT_TRUE(QFile::rename(kopio, asiakkaat));
    platform::dao::resetWorkCounters();
    enterNumero(w, QStringLiteral("1002"));
    EXPECT_EQ(osoite(UserDataLaskOs).first(), QStringLiteral("Palautettu Oy"));
    EXPECT_EQ(workCounters().connectionsOpened, 1);
}

// An Enter over a register nobody has written to since the last one moves the customer window's
// grid to the found card without rebuilding its rows or laying its columns out again.
TEST_F(CustomerEnterConnection, AnUnchangedRegisterMovesTheWindowWithoutRebuildingItsGrid)
{
    frmLasku &w = avaaKaikki();
    enterNumero(w, QStringLiteral("1001"));
    platform::forms::DataGrid *g = asiakasikkuna->grdAsiakas;
    const int leveys = g->columnWidth(1);
    int uudet = 0;
    QObject::connect(g->model(), &QAbstractItemModel::modelReset, g, [&] { ++uudet; });
    enterNumero(w, QStringLiteral("1002"));
    EXPECT_EQ(uudet, 0);
    EXPECT_EQ(g->columnWidth(1), leveys);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Text(g->Row(), int(g->Columns(QStringLiteral("Nimi")).ColIndex())), QStringLiteral("Toinen Oy"));
    EXPECT_EQ(asiakasikkuna->txtAsno->text(), QStringLiteral("1002"));
    EXPECT_TRUE(asiakasikkuna->windowTitle().startsWith(QStringLiteral("Asiakas: 1002  Toinen Oy")));
    // A number the register lacks leaves the window on the first card, as a register read anew does.
    enterNumero(w, QStringLiteral("9999"));
    EXPECT_EQ(g->Row(), 0);
    EXPECT_EQ(asiakasikkuna->txtAsno->text(), QStringLiteral("1001"));
    // The window's "Uudista taulukko" reads the register again all the same.
    asiakasikkuna->mnuMuokkaaUudistaTaulukko->trigger();
    EXPECT_EQ(uudet, 1);
}

// Whatever wrote to the register between two Enters, the second shows what is stored: a card changed
// by another workstation (the rows stay as many), by the window's own connection, and payment terms
// the document forgot.
TEST_F(CustomerEnterConnection, ACardChangedBetweenEntersIsShownWhoeverChangedIt)
{
    frmLasku &w = avaaKaikki();
    platform::forms::DataGrid *g = asiakasikkuna->grdAsiakas;
    const int nimi = g->Columns(QStringLiteral("Nimi")).ColIndex();
    enterNumero(w, QStringLiteral("1001"));
    {
        auto toinen = platform::dao::Database::open(asiakkaat);
        toinen.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Muutettu Oy' WHERE Numero = '1002'"));
    }
    enterNumero(w, QStringLiteral("1002"));
    EXPECT_EQ(osoite(UserDataLaskOs).first(), QStringLiteral("Muutettu Oy"));
    EXPECT_EQ(g->Text(1, nimi), QStringLiteral("Muutettu Oy"));

    frmAsiakas::datAsiakas().Database.Execute(
        QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Omin käsin Oy' WHERE Numero = '1001'"));
    enterNumero(w, QStringLiteral("1001"));
    EXPECT_EQ(osoite(UserDataLaskOs).first(), QStringLiteral("Omin käsin Oy"));
    EXPECT_EQ(g->Text(0, nimi), QStringLiteral("Omin käsin Oy"));

    gMaksuehdot.clear();
    enterNumero(w, QStringLiteral("1002"));
    EXPECT_TRUE(std::any_of(gMaksuehdot.begin(), gMaksuehdot.end(),
                            [](const Maksuehto &e) { return e.koodi == u"14" && e.teksti == u"14 pv netto"; }));
}

// An Enter over an unchanged register checks it and finds the card under one read lock, and leaves
// the register unlocked, whether the card is found or not: another workstation writes at once.
TEST_F(CustomerEnterConnection, AnEnterLeavesTheRegisterUnlocked)
{
    frmLasku &w = avaaKaikki();
    enterNumero(w, QStringLiteral("1001"));
    auto toinen = platform::dao::Database::open(asiakkaat);
    toinen.setBusyTimeout(0);
    const struct {
        const char *numero, *nimi;
    } tapaukset[] = {{"1002", "Toinen Oy"}, {"9999", ""}, {"1001", "Ensimmäinen Oy"}};
    int n = 0;
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.numero);
        enterNumero(w, QString::fromUtf8(t.numero));
        EXPECT_EQ(osoite(UserDataLaskOs).first(), QString::fromUtf8(t.nimi));
        toinen.Execute(QStringLiteral("UPDATE Asiakkaat SET Lisänimi = ? WHERE Numero = '1002'"), {++n});
    }
    enterNumero(w, QStringLiteral("1002"));
    EXPECT_EQ(osoite(UserDataLaskOs).at(1), QString::number(n));
}

// A customer window loaded anew binds its own grid, though the register has not changed.
TEST_F(CustomerEnterConnection, AWindowLoadedAnewIsBoundOnTheNextEnter)
{
    frmLasku &w = avaaKaikki();
    enterNumero(w, QStringLiteral("1001"));
    asiakasikkuna.reset();
    asiakasikkuna = std::make_unique<frmAsiakas>();
    enterNumero(w, QStringLiteral("1002"));
    platform::forms::DataGrid *g = asiakasikkuna->grdAsiakas;
    ASSERT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(asiakasikkuna->txtAsno->text(), QStringLiteral("1002"));
}

// One Enter in the customer number box reads the basic settings once, for the look-up and for the
// reference that its editingFinished builds again, and keeps nothing once the key press is handled:
// a setting edited behind the program's back before the next Enter is read by that Enter.
TEST_F(CustomerEnterConnection, AnEnterReadsTheSettingsOnceAndTheNextEnterReadsThemAgain)
{
    frmLasku &w = avaaKaikki();
    enterNumero(w, QStringLiteral("1001"));
    int perusLuettu = 0;
    {
        platform::text::ReadCounter luvut;
        w.txtAsno->setText(QStringLiteral("1002"));
        w.txtAsno->setFocus();
        QKeyEvent painallus(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.txtAsno, &painallus);
        // Before any queued event is handled.
        EXPECT_EQ(platform::text::readOnceGeneration(), 0u);
        for (auto it = luvut.counts().cbegin(); it != luvut.counts().cend(); ++it)
            if (QFileInfo(it.key()).fileName().compare(QStringLiteral("perus.oma"), Qt::CaseInsensitive) == 0)
                perusLuettu += it.value();
        QKeyEvent vapautus(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.txtAsno, &vapautus);
    }
    EXPECT_EQ(perusLuettu, 1);
    EXPECT_EQ(osoite(UserDataLaskOs).first(), QStringLiteral("Toinen Oy"));
    ASSERT_FALSE(UserDataOts1.GetUserData(4, 1).toString().isEmpty());
    EXPECT_FALSE(UserDataOts1.GetUserData(4, 1).toString().startsWith(QStringLiteral("RF")));

    QFile perus(company + QStringLiteral("perus.oma"));
    ASSERT_TRUE(perus.open(QIODevice::Append));
    perus.write("VIITEMUOTO = RF\r\n");
    perus.close();
    enterNumero(w, QStringLiteral("1001"));
    EXPECT_TRUE(UserDataOts1.GetUserData(4, 1).toString().startsWith(QStringLiteral("RF")));
}
