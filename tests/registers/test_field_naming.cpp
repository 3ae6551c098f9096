// Naming the customer register's free columns: the refused names (the focus on their row), the
// rebuilt register (same rows in order, types kept, the old file as ".bak"), and a register that
// is open elsewhere or a failure half-way leaving the file as it was.
#include "registers/registers_fixture.h"

#include "platform/dao/TableDefs.h"
#include "platform/dao/Transactions.h"
#include "registers/field_naming.h"
#include "registers/frmNimeaKortistonKentat.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace platform::forms;
using platform::dao::Database;

namespace {

// Each test starts from a customer register whose rows stand as 2, 1 and not in number order, so a
// rebuild that sorted them would show. The second row has no discount and no memo, which checks
// that empty cells survive too.
class FieldNaming : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        polku = register_("asiakas", QStringLiteral("asiakas.wak"), {"Numero", "Nimi", "Yhteyshenkilö1", "Alennus", "Muistio1"},
                          {{"2", "Berg", "Bea", 5.5, "pitkä muistio"}, {"1", "Aalto", "Aino", QVariant(), QVariant()}});
        // The shared recordset is closed first so that it does not hold the register open while
        // the naming replaces the file.
        KoAstuote::gKortistonTietueet.Close();
        // The dialog is built without arguments. It takes the company name, the file and the table
        // from these globals, so they must be set before one is constructed.
        KoAstuote::gNimettavanYrityksenNimi = QStringLiteral("Testi Oy");
        KoAstuote::gNimettavaKortisto = polku;
        KoAstuote::gNimettavaTaulu = QStringLiteral("Asiakkaat");
    }
    void TearDown() override
    {
        // The hook is global. Left set, the one that throws would break the next naming in the
        // same process.
        KoTiedosto::gNimeaminenKesken = {};
        RegistersFixture::TearDown();
    }

    QByteArray tiiviste(const QString &tiedosto) const
    {
        QFile f(tiedosto);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // Reads through a connection of its own, so the names are those in the file and not those of
    // an object the dialog has used.
    static QStringList kentat(const QString &tiedosto)
    {
        auto db = Database::open(tiedosto);
        return db.TableDefs[QStringLiteral("Asiakkaat")].Fields.Names();
    }

    // Names the rows (by dialog row) and answers Yes to the question.
    void nimea(const QList<std::pair<int, QString>> &nimet, bool kysytaan = true)
    {
        frmNimeaKortistonKentat d;
        // ASSERT_TRUE leaves only this helper. The calling test goes on to its own checks, which
        // then fail on the unchanged names.
        ASSERT_TRUE(d.ladattu());
        for (const auto &[rivi, nimi] : nimet)
            d.txtUusi[rivi]->setText(nimi);
        if (kysytaan)
            testhook::queueMsgBoxAnswer(vbYes);
        d.cmdSuorita->click();
    }

    QString polku;
};

TEST_F(FieldNaming, RefusedNamesPutTheFocusOnTheirRowAndWriteNothing)
{
    const QByteArray ennen = tiiviste(polku);
    // `rivi` is the row typed into and `kohdistus` the row expected to get the focus. They differ
    // in the second case: "YHTEYSHENKILÖ1" on row 1 repeats row 0's name in other case, and both
    // the focus and the spelling in the message are row 0's.
    struct Tapaus {
        int rivi;
        QString nimi;
        int kohdistus;
        QString viesti;
    } tapaukset[] = {
        {0, QStringLiteral("Lisätieto2"), 0, QStringLiteral("Kentännimi Lisätieto2 esiintyy useammmin kuin kerran. Määritä kentille eri nimet.")},
        {1, QStringLiteral("YHTEYSHENKILÖ1"), 0, QStringLiteral("Kentännimi Yhteyshenkilö1 esiintyy useammmin kuin kerran. Määritä kentille eri nimet.")},
        {2, QStringLiteral("nimi"), 2, QStringLiteral("Kentännimi Nimi on jo käytössä vakionimisessä kentässä. Määritä kentälle muu nimi.")},
        {3, QStringLiteral("a.b"), 3, QStringLiteral("Kentän nimessä ei saa olla erikoismerkkejä .![]") + QChar(21)},
        {4, QStringLiteral("a\"b"), 4, QStringLiteral("Kentän nimessä ei saa olla ohjausmerkkejä eikä lainausmerkkiä (\").")},
        {5, QString(65, u'x'), 5, QStringLiteral("Kentän nimi saa olla enintään 64 merkkiä pitkä.")},
        {6, QStringLiteral("   "), 6, QStringLiteral("Kentän nimi ei voi olla tyhjä")},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nimi.toStdString());
        // A new dialog for each case starts from the register's own names, so one case's bad name
        // cannot cause the next one's refusal.
        frmNimeaKortistonKentat d;
        // Without this the isVisible check below would fail even when the refusal had left the
        // dialog open.
        d.show();
        d.txtUusi[t.rivi]->setText(t.nimi);
        testhook::queueMsgBoxAnswer(vbOK);
        d.cmdSuorita->click();
        EXPECT_EQ(testhook::lastShown().text, t.viesti);
        EXPECT_EQ(d.focusWidget(), d.txtUusi[t.kohdistus]);
        EXPECT_TRUE(d.isVisible());
    }
    // One comparison after the loop covers all the cases, since a write by any of them would
    // change the hash.
    EXPECT_EQ(tiiviste(polku), ennen);
}

TEST_F(FieldNaming, TheRegisterIsRebuiltWithTheNewNamesAndTheOldFileKeptAsBak)
{
    // Read before the naming. The expected names are this list with two positions changed, so a
    // column lost, added or moved fails the comparison.
    const QStringList vanhat = kentat(polku);
    {
        frmNimeaKortistonKentat d;
        EXPECT_EQ(d.txtUusi.size(), 25);
        EXPECT_FALSE(d.txtUusi.last()->isVisibleTo(&d));  // eLaskuVaiSuoramaksu keeps its name
        EXPECT_EQ(d.pnlAlkuperainen[0]->text(), "Yhteyshenkilö1");
        // The surrounding spaces are dropped: the column is expected as "Kontakti".
        d.txtUusi[0]->setText(QStringLiteral(" Kontakti "));
        d.txtUusi[1]->setText(QStringLiteral("Muu"));
        d.cmdVieAlkuperainen[1]->click();  // takes back its standard name
        d.txtUusi[23]->setText(QStringLiteral("Huomiot"));  // Muistio5
        testhook::queueMsgBoxAnswer(vbYes);
        d.cmdSuorita->click();
        EXPECT_EQ(testhook::lastShown().title, "Asiakaskortiston kenttien nimeäminen");
        EXPECT_EQ(testhook::lastShown().text, "Nimetäänkö yrityksen Testi Oy asiakaskortiston kentät uudelleen?");
    }
    QStringList odotetut = vanhat;
    // Dialog rows and column positions do not run in step. Row 0 is column 18, but row 23 is
    // column 45 and not 41. Row 1 is missing here because its button undid the typed "Muu".
    odotetut[18] = QStringLiteral("Kontakti");
    odotetut[45] = QStringLiteral("Huomiot");
    EXPECT_EQ(kentat(polku), odotetut);
    EXPECT_EQ(kentat(company + QStringLiteral("asiakas.bak")), vanhat);
    auto db = Database::open(polku);
    // The rebuild has to carry over the other table as well, and keep the tables in their order.
    EXPECT_EQ(db.TableDefs.Names(), QStringList({"Asiakkaat", "Maksuehdot"}));
    const auto maaritys = db.TableDefs[QStringLiteral("Asiakkaat")];
    for (const char *k : {"Alennus", "Ostanut kpl", "Ostanut mk"})
        EXPECT_EQ(maaritys.Fields[QString::fromUtf8(k)].type, platform::dao::dbDouble) << k;
    EXPECT_EQ(maaritys.Fields[QStringLiteral("Huomiot")].type, platform::dao::dbMemo);
    EXPECT_EQ(maaritys.Fields[QStringLiteral("Muistio1")].type, platform::dao::dbMemo);
    // Closed before the second naming below, which has to replace this same file.
    db.Close();
    EXPECT_EQ(taulunArvot(polku, "Asiakkaat", "Numero"), QStringList({"2", "1"}));
    EXPECT_EQ(taulunArvot(polku, "Asiakkaat", "Kontakti"), QStringList({"Bea", "Aino"}));
    // The missing discount reads back as empty and not as 0, so the copy keeps an empty cell apart
    // from a number.
    EXPECT_EQ(taulunArvot(polku, "Asiakkaat", "Alennus"), QStringList({"5.5", ""}));
    EXPECT_EQ(taulunArvot(polku, "Asiakkaat", "Muistio1"), QStringList({"pitkä muistio", ""}));
    EXPECT_EQ(taulunArvot(polku, "Maksuehdot", "Koodi").size(), 4);

    // A second naming puts the first naming's file in the backup.
    nimea({{0, QStringLiteral("Yhteyshenkilö1")}});
    EXPECT_EQ(kentat(company + QStringLiteral("asiakas.bak")), odotetut);
    // Only row 0 was typed into. "Huomiot" stays because the dialog's other boxes start from the
    // register's present names, not the standard ones.
    EXPECT_EQ(kentat(polku), QStringList(odotetut).replaceInStrings(QStringLiteral("Kontakti"), QStringLiteral("Yhteyshenkilö1")));
}

TEST_F(FieldNaming, ARegisterOpenElsewhereOrAFailureHalfWayKeepsTheFile)
{
    const QByteArray ennen = tiiviste(polku);
    {
        // A register in use is no fault of the program: a plain box names it and the dialog stays.
        auto toinen = Database::open(polku);
        // Lives to the end of the block, so the register stays in use through the click. It is
        // gone before the hash below is taken.
        platform::dao::WriteTransaction kirjoittaa(toinen);
        frmNimeaKortistonKentat d;
        ASSERT_TRUE(d.ladattu());
        d.txtUusi[0]->setText(QStringLiteral("Kontakti"));
        // The answers are used in the order queued: Yes to the naming question, then OK to the box
        // saying that the file cannot be replaced.
        testhook::queueMsgBoxAnswer(vbYes);
        testhook::queueMsgBoxAnswer(vbOK);
        d.cmdSuorita->click();
        EXPECT_TRUE(testhook::lastShown().text.contains(QStringLiteral("'") + polku + QStringLiteral("' ei voi korvata")))
            << testhook::lastShown().text.toStdString();
        EXPECT_EQ(testhook::lastShown().title, QStringLiteral("Asiakaskortiston kenttien nimeäminen"));
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(tiiviste(polku), ennen);
    // Makes the naming fail part of the way through, after the question has been answered.
    KoTiedosto::gNimeaminenKesken = [] { throw platform::VbError(3026, QStringLiteral("Levy täynnä")); };
    // Unlike the register in use above, this failure is expected to end in an error report.
    expectReport();
    nimea({{0, QStringLiteral("Kontakti")}});
    EXPECT_EQ(tiiviste(polku), ennen);
    // Shows that the file still opens as a database with its old name at row 0's column.
    EXPECT_EQ(kentat(polku)[18], "Yhteyshenkilö1");
}

}  // namespace
