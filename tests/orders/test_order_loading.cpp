// A stored order or delivery note brought onto the entry screen in its three modes: the state it
// leaves, the row order, the template's number and dates, and a document gone before it is loaded.
#include "order_fixture.h"

#include "foundation/dates.h"
#include "foundation/frmPulma.h"
#include "orders/order_loading.h"
#include "platform/forms/MsgBox.h"

#include <QFile>

namespace {

using namespace LsGlobaalit;
using Tilaus::Avaustapa;

// Loading tests share a stored document and a different one on screen. tallennettuJaUusiLasku
// saves document 3 and then puts invoice 20 on screen, so a test can tell from each value whether
// it came from storage or was left from the screen; rivit reads the rows back for comparison.
class OrderLoading : public OrderFixture {
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        // The failure message gets the last report's problem text as well, since that text names
        // the error that the code under test ran into.
        hook::setFailureHandler([](const QString &m) {
            ADD_FAILURE() << m.toStdString() << VareZevYht2::viimeisinRaportti().problemText.toStdString();
        });
    }
    void TearDown() override
    {
        // The null time replaces the moment a test has fixed, so that 20.5.2025 does not carry
        // over into the next test of the same process.
        VareZevYht2::asetaNykyhetki(QDateTime());
        OrderFixture::TearDown();
    }

    // Order (or note) 3 of customer 7 dated 1.3.2025 with "14 vrk netto", stored through the save;
    // then a new invoice 20 on screen dated 2.4.2025 with one row of A2.
    void tallennettuJaUusiLasku(const char *laji = "tilaus")
    {
        // Two rows of the same product with quantities 2 and 1 make the row order visible later as
        // Tuote/2, Tuote/1.
        dokumentti(QStringLiteral("3"), QStringLiteral("7"), {{"A1", 2, 12.4}, {"A1", 1, 6.2}},
                   QString::fromUtf8(laji));
        UserDataOts1(2, 1) = QStringLiteral("14 vrk netto");
        UserDataOts2(0, 1) = QStringLiteral("PO-77");
        LsGlobaalit::gLaskuMuuttunut = true;
        ASSERT_TRUE(tallennaNumerolla(QStringLiteral("3")));
        // From here on the screen differs from the stored document in number, customer, date,
        // invoicing name and rows, so a cell that a load wrongly overwrites or wrongly leaves
        // alone shows up in the comparison.
        dokumentti(QStringLiteral("20"), QStringLiteral("8"), {{"A2", 1, 1.24}});
        UserDataOts1(1, 1) = QStringLiteral("2.4.2025");
        UserDataLaskOs(0, 1) = QStringLiteral("Ruudun asiakas");
        // Lowered last, after the cells are written, so that a raised flag seen after a load comes
        // from the load.
        gLaskuMuuttunut = false;
    }

    // Walks the screen's recordset and gives "Nimike/Määrä" for each row, for example Tuote/2. An
    // empty recordset returns early because MoveFirst needs a record to go to. The walk leaves the
    // recordset at its end, not on the row it was on.
    QStringList rivit()
    {
        QStringList t;
        auto &rs = ruutu->tuoterivit();
        if (rs.RecordCount() == 0)
            return t;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            t << rs.Fields["Nimike"].Value().toString() + u'/' + rs.Fields["Määrä"].Value().toString();
        return t;
    }
};

TEST_F(OrderLoading, EachModeLeavesItsStateForBothKinds)
{
    // The due dates follow from the document date and "14 vrk netto": 1.3. gives 15.3., 2.4. gives
    // 16.4. and 20.5. gives 3.6. An order used as a template takes the date on screen (2.4.), a
    // delivery note takes the current day (20.5.). With VainRivit the due date is expected to be
    // 15.3. although the screen says 2.4., so no new one is calculated. The empty paivays of that
    // row is not compared.
    const struct {
        const char *laji;
        Avaustapa tapa;
        const char *oma, *numero, *pvm, *eraPaiva, *laskutusnimi, *paivays;
        bool muutettu;
    } tapaukset[] = {
        {"tilaus", Avaustapa::Korjattavaksi, "3", "3", "1.3.2025", "15.3.2025", "Asiakas 7", "1.3.2025", false},
        {"tilaus", Avaustapa::Pohjaksi, "3", "4", "2.4.2025", "16.4.2025", "Asiakas 7", "2.4.2025", true},
        {"tilaus", Avaustapa::VainRivit, "", "4", "2.4.2025", "15.3.2025", "Ruudun asiakas", "", true},
        {"lähete", Avaustapa::Korjattavaksi, "3", "3", "1.3.2025", "15.3.2025", "Asiakas 7", "1.3.2025", false},
        {"lähete", Avaustapa::Pohjaksi, "3", "4", "20.5.2025", "3.6.2025", "Asiakas 7", "20.5.2025", true},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(std::string(t.laji) + " " + std::to_string(int(t.tapa)));
        {
            // The tables go so that each case stores number 3 into an empty series and the next
            // number is 4. Exists is needed because a case makes the tables of its own kind, not
            // of both. The inner scope ends the connection before the save below needs the
            // database.
            auto db = platform::dao::Database::open(database);
            for (const char *taulu : {"Tilausotsikot", "Tilausrivit", "Laheteotsikot", "Laheterivit"})
                if (db.TableDefs.Exists(QString::fromLatin1(taulu)))
                    db.Execute(QStringLiteral("DROP TABLE [") + QString::fromLatin1(taulu) + u']');
        }
        // The key files take part in the next number, so one left by the previous case must not
        // influence this one.
        QFile::remove(company + QStringLiteral("tilaus.oma"));
        QFile::remove(company + QStringLiteral("lahete.oma"));
        // Today is set apart from both the stored date 1.3. and the screen's 2.4., so the expected
        // date tells which of the three sources was used.
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 5, 20), QTime(12, 0)));
        tallennettuJaUusiLasku(t.laji);
        // Both ties start from a stale value. A load has to write the one of its own kind and
        // empty the other; an untouched variable would still say "vanha" and fail the checks
        // below.
        gTilauksenLaskuntunniste = QStringLiteral("vanha");
        gLahetteenLaskuntunniste = QStringLiteral("vanha");
        const bool tilaus = QByteArray(t.laji) == "tilaus";
        if (tilaus)
            Tilaus::PohjaksiTilaus(QStringLiteral("3"), false, t.tapa);
        else
            Lahete::PohjaksiLahete(QStringLiteral("3"), false, t.tapa);
        EXPECT_EQ(gNykyinenVaihe, QString::fromUtf8(t.laji));
        EXPECT_EQ(tilaus ? gTilauksenLaskuntunniste : gLahetteenLaskuntunniste, QString::fromUtf8(t.oma));
        EXPECT_TRUE((tilaus ? gLahetteenLaskuntunniste : gTilauksenLaskuntunniste).isEmpty());
        // The opened document's number and session are remembered in all three modes, also in
        // VainRivit, where the screen is not tied to the document.
        EXPECT_EQ(gAvattuLaskuntunniste, QStringLiteral("3"));
        EXPECT_EQ(gAvattuIstunto, QStringLiteral("1.3.2025 12:00:00"));
        EXPECT_FALSE(gDokumenttiLevylla);
        EXPECT_EQ(UserDataOts1(0, 0).toString(), tilaus ? QStringLiteral("Tilausnumero") : QStringLiteral("Lähetenumero"));
        EXPECT_EQ(UserDataOts1.arvo(0), QString::fromUtf8(t.numero));
        EXPECT_EQ(UserDataOts1.arvo(1), QString::fromUtf8(t.pvm));
        // The cell is turned into a date first, so the check concerns the day and not the form in
        // which the cell holds it.
        EXPECT_EQ(VareZevYht2::pvmArvosta(UserDataOts1(3, 1)).toString(QStringLiteral("d.M.yyyy")),
                  QString::fromUtf8(t.eraPaiva));
        EXPECT_EQ(UserDataLaskOs.arvo(0), QString::fromUtf8(t.laskutusnimi));
        // A rows-only load takes no header, so the stored terms, reference and date are not
        // expected on screen.
        if (t.tapa != Avaustapa::VainRivit) {
            EXPECT_EQ(UserDataOts1.arvo(2), QStringLiteral("14 vrk netto"));
            EXPECT_EQ(UserDataOts2.arvo(0), QStringLiteral("PO-77"));
            EXPECT_EQ(tilaus ? gTilauksenPvm : gLahetteenPvm, QString::fromUtf8(t.paivays));
        }
        EXPECT_EQ(gLaskuMuuttunut, t.muutettu);
        // The stored rows replace the A2 row of invoice 20 in every mode; they are not added after
        // it.
        EXPECT_EQ(rivit(), QStringList({"Tuote/2", "Tuote/1"}));
    }
}

TEST_F(OrderLoading, RowsComeInStoredOrderUnlessOneIsNumbered)
{
    tallennetutTilaukset({QStringLiteral("5")});
    dokumentti(QStringLiteral("20"), QStringLiteral("8"), {});
    {
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("UPDATE Tilausotsikot SET Päivämäärä = '1.3.2025'"));
    }
    // Null and 0 both count as unnumbered, and with no other values the rows keep the order C, A,
    // B in which they were inserted. One real number turns sorting on, and it is numeric: C
    // without a number comes first, then B with 2, then A with 10. Compared as text, 10 would come
    // before 2.
    const struct {
        QVariant jarjestykset[3];
        QStringList odotettu;
    } tapaukset[] = {
        {{QVariant(), QStringLiteral("0"), QVariant()}, {"C", "A", "B"}},
        {{QStringLiteral("0"), QVariant(), QStringLiteral("0")}, {"C", "A", "B"}},
        {{QVariant(), QStringLiteral("10"), QStringLiteral("2")}, {"C", "B", "A"}},
    };
    for (const auto &t : tapaukset) {
        auto db = platform::dao::Database::open(database);
        // The header of order 5 stays and only its rows change, so the cases differ in nothing but
        // the row numbers.
        db.Execute(QStringLiteral("DELETE * FROM Tilausrivit"));
        const char *nimet[] = {"C", "A", "B"};
        for (int i = 0; i < 3; ++i)
            db.Execute(QStringLiteral("INSERT INTO Tilausrivit (Laskuntunniste, Nimike, Määrä, [Järjestys]) "
                                      "VALUES ('5', ?, 1, ?)"),
                       {QString::fromLatin1(nimet[i]), t.jarjestykset[i]});
        db.Close();
        Tilaus::PohjaksiTilaus(QStringLiteral("5"), false, Avaustapa::Korjattavaksi);
        QStringList saatu;
        // The quantity is 1 on each row, so the name before the slash is enough to show the order.
        for (const QString &r : rivit())
            saatu << r.section(u'/', 0, 0);
        EXPECT_EQ(saatu, t.odotettu);
    }
}

TEST_F(OrderLoading, ADocumentGoneBeforeTheLoadLeavesTheScreenAsItWas)
{
    tallennettuJaUusiLasku();
    auto db = platform::dao::Database::open(database);
    // Only the header is deleted. The order's rows are still in Tilausrivit, so a load that
    // fetched rows before finding the header would change the row list checked below.
    db.Execute(QStringLiteral("DELETE * FROM Tilausotsikot"));
    db.Close();
    const QStringList rivitEnnen = rivit();
    int raportit = 0;
    // Counts the reports and presses OK so that the dialog closes and the load can return. One
    // report is expected: an error passed on and reported again by a caller would make it two.
    hook::queueModal<frmPulma>([&](frmPulma &d) {
        ++raportit;
        if (d.isVisible())
            d.cmdOK->click();
    });
    Tilaus::PohjaksiTilaus(QStringLiteral("3"), false, Avaustapa::Korjattavaksi);
    EXPECT_EQ(raportit, 1);
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains(QStringLiteral("5006")));
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains(QStringLiteral("PohjaksiTilaus")));
    EXPECT_EQ(gNykyinenVaihe, QStringLiteral("lasku"));
    EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("20"));
    EXPECT_EQ(UserDataLaskOs.arvo(0), QStringLiteral("Ruudun asiakas"));
    EXPECT_TRUE(gTilauksenLaskuntunniste.isEmpty());
    // The header cells and the rows are both as before, so the failure must come before the load's
    // first write to the screen.
    EXPECT_EQ(rivit(), rivitEnnen);
    EXPECT_FALSE(gLaskuMuuttunut);
}

// Rows taken from an order onto an invoice do not tie the invoice to the order: saved as an
// invoice, the order stays and nobody is asked about it.
TEST_F(OrderLoading, RowsOnlyThenSavedAsAnInvoiceDeletesNoOrder)
{
    tallennettuJaUusiLasku();
    Tilaus::PohjaksiTilaus(QStringLiteral("3"), false, Avaustapa::VainRivit);
    // The rows-only load has turned the screen into order 4, as the first test shows. The phase,
    // the caption and the number are therefore put back by hand before it can be saved as invoice
    // 20.
    gNykyinenVaihe = QStringLiteral("lasku");
    UserDataOts1(0, 0) = QStringLiteral("Laskun numero");
    UserDataOts1(0, 1) = QStringLiteral("20");
    hook::clearShown();
    ASSERT_TRUE(LsLaskunSyotto::TallennaLasku(siirrot));
    // An invoice tied to an order brings up the question whether to delete it. VainRivit leaves
    // the tie empty, so nothing may be shown here.
    EXPECT_TRUE(hook::shown().isEmpty());
    EXPECT_EQ(sarake(database, QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot")), QVariantList{QStringLiteral("3")});
    EXPECT_EQ(sarake(database, QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot")), QVariantList{QStringLiteral("20")});
}

}  // namespace
