// Sorting the register for good (one transaction: the old order kept on any failure, no work
// table left), the subset's sort for a while, and deleting a subset card.
#include "registers/registers_fixture.h"

#include "platform/forms/DataGrid.h"
#include "registers/frmRajattu.h"
#include "registers/frmRivitila.h"
#include "registers/register_engine.h"
#include "registers/register_sort.h"
#include "registers/sort_dialogs.h"
#include "registers/subset_fill.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;
using platform::dao::Database;

namespace {

// The sorts are started as a user starts them, with the dialog's choices queued beforehand, while
// the outcome is read from the database through nimet and tyotaulu, apart from the views. The
// order of the rows in the table is itself the result, so the tests give each register its rows in
// a known, unsorted order.
class RegisterSort : public RegistersFixture {
protected:
    void TearDown() override
    {
        // The hook is static, so one left in place would make the next test's permanent sort fail
        // as well.
        KoMuokkaa::asetaAakkostuksenKoukku({});
        RegistersFixture::TearDown();
    }

    // Makes the register and takes it into use, which opens the row view that the permanent sort
    // is started from.
    void asiakkaat(const QList<QVariantList> &rivit)
    {
        polku = register_("asiakas", QStringLiteral("asiakas.wak"), {"Nimi", "Paikka", "Numero", "Selite1"}, rivit);
        KoTiedosto::OtaKortistoKayttoon(false);
    }

    // The permanent sort from the row view with the dialog's choices (`valinta` picks the option).
    static void aakkosta(const QString &kentta, std::function<QRadioButton *(frmAakkosta &)> valinta,
                         const QString &toinen = QString())
    {
        // Queued first, because AakkostaPysyvasti opens the dialog itself and goes on only when it
        // has been closed.
        testhook::queueModal<frmAakkosta>([=](frmAakkosta &d) {
            d.lstKentat->setCurrentText(kentta);
            d.lstKentat2->setCurrentText(toinen);
            valinta(d)->setChecked(true);
            d.cmdOK->click();
        });
        KoMuokkaa::AakkostaPysyvasti(frmRivitila::ladattu());
    }

    // The names in the order the table gives them, independent of what the windows show.
    QStringList nimet() const { return taulunArvot(polku, QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")); }
    // Tells whether the sort's work table is in the register's database; it has to be gone after
    // success, cancel and failure alike.
    bool tyotaulu() const { return Database::open(polku).TableDefs.Exists(QStringLiteral("zzAakkostus")); }

    QString polku;
};

TEST_F(RegisterSort, ThePermanentSortFollowsTheChosenOrder)
{
    // The rows are chosen so that the orders differ. The numbers 10, 2, 1, 100 sort as 1, 2, 10,
    // 100 by value but as 1, 10, 100, 2 by text. Espoo has a higher postal code than Helsinki but
    // comes before it by name. Two cards have no date: one holds other text, one is null.
    const QList<QVariantList> rivit = {{"Virta", "00100 Helsinki", "10", "31.12.2024"},
                                       {"Aalto", "00100 Helsinki", "2", "ei päivä"},
                                       {"Berg", "00200 Espoo", "1", "1.2.2024"},
                                       {"Öhman", "33100 Tampere", "100", QVariant()}};
    const struct {
        const char *kuvaus;
        const char *kentta;
        // A pointer to member, since the button exists only once the dialog is open; the lambda
        // below applies it to that dialog.
        QRadioButton *frmAakkosta::*valinta;
        QStringList odotettu;
        // The second sort field, empty when none is given. The town options need none: both
        // Helsinki cards come as Aalto, Virta whichever way the towns run. The date cases use the
        // name to settle the order of the two cards without a date.
        const char *toinen = "";
    } tapaukset[] = {
        {"the town after the postal code, then the name", "Paikka", &frmAakkosta::optPaikkaNouseva,
         {"Berg", "Aalto", "Virta", "Öhman"}},
        {"the town descending", "Paikka", &frmAakkosta::optPaikkaLaskeva, {"Öhman", "Aalto", "Virta", "Berg"}},
        {"numbers as numbers", "Numero", &frmAakkosta::optNumeerinen, {"Berg", "Aalto", "Virta", "Öhman"}},
        {"numbers as text", "Numero", &frmAakkosta::optNouseva, {"Berg", "Virta", "Öhman", "Aalto"}},
        {"dates, no date first", "Selite1", &frmAakkosta::optPvm, {"Aalto", "Öhman", "Berg", "Virta"}, "Nimi"},
        {"dates descending, no date last", "Selite1", &frmAakkosta::optPvmDesc, {"Virta", "Berg", "Aalto", "Öhman"}, "Nimi"},
        {"names descending", "Nimi", &frmAakkosta::optLaskeva, {"Öhman", "Virta", "Berg", "Aalto"}},
    };
    asiakkaat(rivit);
    // The register is not made again between the cases: each sort starts from the order the
    // previous one left, so each expected order has to follow from the sort keys alone.
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.kuvaus);
        aakkosta(QString::fromUtf8(t.kentta), [&](frmAakkosta &d) { return d.*t.valinta; }, QString::fromUtf8(t.toinen));
        EXPECT_EQ(nimet(), t.odotettu);
        EXPECT_FALSE(tyotaulu());
        // The views are back on the new order.
        ASSERT_TRUE(frmRivitila::ladattu());
        EXPECT_EQ(frmRivitila::ladattu()->grdRivitila->Text(0, 0), t.odotettu.first());
        EXPECT_TRUE(frmRajattu::ladattu());
    }
}

TEST_F(RegisterSort, CancelAndAFailedRefillKeepTheOldOrderAndNoWorkTable)
{
    asiakkaat({{"Virta", "00100 Helsinki", "3", QVariant()}, {"Aalto", "00100 Helsinki", "1", QVariant()},
               {"Berg", "00200 Espoo", "2", QVariant()}});
    // Cancelling has to leave the table as it was and create no work table.
    testhook::queueModal<frmAakkosta>([](frmAakkosta &d) { d.cmdPeruuta->click(); });
    KoMuokkaa::AakkostaPysyvasti(frmRivitila::ladattu());
    EXPECT_EQ(nimet(), QStringList({"Virta", "Aalto", "Berg"}));
    EXPECT_FALSE(tyotaulu());

    // The hook runs inside the sort, when the table has already been refilled: Aalto is first
    // there, though Virta was first before. The error thrown at that point has to undo the refill,
    // which is why Virta is expected first again below.
    KoMuokkaa::asetaAakkostuksenKoukku([](Database &db) {
        EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat"), platform::dao::dbOpenSnapshot)
                      .Fields[0].Value().toString(),
                  QStringLiteral("Aalto"));
        throw platform::VbError(3043, QStringLiteral("Levy- tai verkkovirhe."));
    });
    testhook::queueModal<frmAakkosta>([](frmAakkosta &d) {
        d.lstKentat->setCurrentText(QStringLiteral("Nimi"));
        d.cmdOK->click();
    });
    expectReport();
    KoMuokkaa::AakkostaPysyvasti(frmRivitila::ladattu());
    EXPECT_EQ(nimet(), QStringList({"Virta", "Aalto", "Berg"}));
    EXPECT_FALSE(tyotaulu());
    // The row view has to come back after the failure too, and on the old order.
    ASSERT_TRUE(frmRivitila::ladattu());
    EXPECT_EQ(frmRivitila::ladattu()->grdRivitila->Text(0, 0), QStringLiteral("Virta"));
}

TEST_F(RegisterSort, TheSubsetSortsForAWhileAndItsDeletionsStayInIt)
{
    asiakkaat({{"Aalto", "90100 Oulu", "1", QVariant()}, {"Virta", "90100 Oulu", "2", QVariant()},
               {"Berg", "90100 Oulu", "3", QVariant()}});
    // All three cards are in the same town, so the subset holds the whole register and differs
    // from it only in order.
    KoRajaus::RajausSQL(QStringLiteral("Paikka = '90100 Oulu'"), false);
    frmRajattu *w = frmRajattu::ladattu();
    ASSERT_TRUE(w);
    testhook::queueModal<frmJarjesta>([](frmJarjesta &d) {
        d.lstKentat->setCurrentText(QStringLiteral("Nimi"));
        d.optLaskeva->setChecked(true);
        d.cmdOK->click();
    });
    KoMuokkaa::JarjestaOsakortisto();
    // The column is looked up by name, so the check does not depend on where the subset grid
    // places it.
    const int nimi = w->grdRajattu->Columns(QStringLiteral("Nimi")).ColIndex();
    EXPECT_EQ(w->grdRajattu->Text(0, nimi), QStringLiteral("Virta"));
    EXPECT_EQ(w->grdRajattu->Text(2, nimi), QStringLiteral("Aalto"));
    // The subset shows Virta, Berg, Aalto, while the register's table keeps the order it was
    // given.
    EXPECT_EQ(nimet(), QStringList({"Aalto", "Virta", "Berg"}));

    // The first shown subset card (Virta) deleted: gone from the subset only.
    w->grdRajattu->setRow(0);
    testhook::queueMsgBoxAnswer(vbOK);
    KoMuokkaa::RajatutMuokkaaPoista();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Poistan tämän rivin/kortin valittujen joukosta."));
    // Three cards less the deleted one; the register itself still has all three.
    EXPECT_EQ(KoRajaus::rajatunRivimaara(), 2);
    EXPECT_EQ(nimet(), QStringList({"Aalto", "Virta", "Berg"}));
    // Answering with Cancel leaves the count at two.
    testhook::queueMsgBoxAnswer(vbCancel);
    KoMuokkaa::RajatutMuokkaaPoista();
    EXPECT_EQ(KoRajaus::rajatunRivimaara(), 2);
}

}  // namespace
