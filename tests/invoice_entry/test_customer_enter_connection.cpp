// Enter in the customer number box keeps the register open: the customer cursor and the payment
// terms share one connection, and a later Enter neither opens the file again nor prepares or
// describes again what the earlier one did.
#include "invoice_entry/customer_fixture.h"

#include "documents/screen/arithmetic_globals.h"
#include "platform/dao/WorkCounters.h"

#include <QFile>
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
