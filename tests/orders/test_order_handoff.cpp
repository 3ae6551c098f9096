// The order program's hand-off file "~qg2qa.tmp" beside the customer register: its first delivery
// note onto the entry screen, and a missing or empty file.
#include "order_fixture.h"

#include "foundation/frmPulma.h"
#include "orders/order_handoff.h"
#include "orders/order_tables.h"
#include "platform/forms/MsgBox.h"

#include <QFile>

namespace {

using namespace LsGlobaalit;

// Writes a real hand-off database and reads the outcome back from the screen's globals and product
// rows. Writing the file, filling the screen beforehand and calling WINZEsta are separate steps,
// so a test can leave one of them out.
class OrderHandoff : public OrderFixture {
protected:
    // The name is appended without a separator, so `company` has to end in one already.
    QString tiedosto() const { return company + QStringLiteral("~qg2qa.tmp"); }

    // The hand-off file with delivery notes 77 (rows Järjestys 10, 2, 1) and 78.
    void kirjoitaSiirto(bool otsikot = true)
    {
        // The new file is closed before its tables are made, because LuoLahetetaulut is given a
        // path, not this open database.
        platform::dao::Database::create(tiedosto()).Close();
        ASSERT_TRUE(Lahete::LuoLahetetaulut(tiedosto()));
        auto db = platform::dao::Database::open(tiedosto());
        // Without headers the rows of 77 and 78 are still written, which gives a file with rows
        // but no delivery note to bring in.
        if (otsikot) {
            // The texts differ from column to column, so a value that lands in the wrong screen
            // field shows up. The total 37.2 is the three rows of 77 at 12.4.
            db.Execute(QStringLiteral(
                "INSERT INTO Laheteotsikot (Istunto, Laskuntunniste, Asiakasnumero, Toimitusasno, Laskutusnimi, "
                "Laskutuslisänimi, Laskutusosoite, Laskutuspaikka, Laskutuspuhelin, Toimitusnimi, Toimitusosoite, "
                "Päivämäärä, Maksuehto, Eräpäivä, Huomautusaika, Viivekorko, Viitteenne, Viitteemme, Toimitus, "
                "Lisätieto1, Lisätieto4, [Ale %], [Ale mk], Loppusumma) VALUES ('5.3.2025 9:00:00', '77', '7', '8', "
                "'Ostaja Oy', 'Osasto 2', 'Katu 1', '00100 Helsinki', '09 123', 'Varasto', 'Satama 3', '5.3.2025', "
                "'14 pv netto', '19.3.2025', '8 vrk', '11,5', 'PO-1', 'Myyjä', 'Nouto', 'L1', 'L4', 0, 0, 37.2)"));
            db.Execute(QStringLiteral("INSERT INTO Laheteotsikot (Laskuntunniste, Laskutusnimi) VALUES ('78', 'Toinen')"));
        }
        // The rows are out of order and the one of 78 sits among those of 77. Sorted as text, 10
        // would fall between 1 and 2 and give ensimmäinen, kymmenes, toinen; sorted as numbers it
        // comes last.
        const struct {
            const char *tunniste, *nimike, *jarjestys;
        } rivit[] = {{"77", "kymmenes", "10"}, {"78", "toisen", "1"}, {"77", "toinen", "2"}, {"77", "ensimmäinen", "1"}};
        for (const auto &r : rivit)
            db.Execute(QStringLiteral("INSERT INTO Laheterivit (Laskuntunniste, Tuotenumero, Nimike, Määrä, [a-hinta], "
                                      "[brutto mk], [alv %], [Järjestys]) VALUES (?, 'A1', ?, 1, 12.4, 12.4, 24, ?)"),
                       {QString::fromUtf8(r.tunniste), QString::fromUtf8(r.nimike), QString::fromUtf8(r.jarjestys)});
    }

    QStringList nimikkeet()
    {
        QStringList t;
        auto &rs = ruutu->tuoterivit();
        // In DAO a MoveFirst without records is an error, so an empty grid returns before the
        // walk.
        if (rs.RecordCount() == 0)
            return t;
        // The walk moves the screen's own recordset, not a clone, and leaves it past the last row.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            t << rs.Fields["Nimike"].Value().toString();
        return t;
    }
};

TEST_F(OrderHandoff, TheFirstNoteBecomesAChangedUnsavedDeliveryNote)
{
    kirjoitaSiirto();
    // Another document is on screen first, and the ids and the change flag get values opposite to
    // the expected ones, so the checks below pass only if WINZEsta changes them.
    dokumentti(QStringLiteral("20"), QStringLiteral("8"), {{"A2", 1, 1.24}});
    gLahetteenLaskuntunniste = QStringLiteral("vanha");
    gTilauksenLaskuntunniste = QStringLiteral("vanha");
    gLaskuMuuttunut = false;
    WINZEstaPirvanen::WINZEsta();

    EXPECT_EQ(gNykyinenVaihe, QStringLiteral("lähete"));
    EXPECT_EQ(UserDataOts1(0, 0).toString(), QStringLiteral("Lähetenumero"));
    EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("77"));
    const QStringList laskOs{"Ostaja Oy", "Osasto 2", "Katu 1", "00100 Helsinki", "09 123"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(UserDataLaskOs.arvo(i), laskOs[i]) << i;
    // The header gives a delivery name and street but no additional name, so rows 0 and 2 are
    // compared and row 1 is passed over.
    EXPECT_EQ(UserDataToimOs.arvo(0), QStringLiteral("Varasto"));
    EXPECT_EQ(UserDataToimOs.arvo(2), QStringLiteral("Satama 3"));
    EXPECT_EQ(UserDataOts1.arvo(1), QStringLiteral("5.3.2025"));
    EXPECT_EQ(UserDataOts1.arvo(2), QStringLiteral("14 pv netto"));
    EXPECT_EQ(UserDataOts1.arvo(3), QStringLiteral("19.3.2025"));
    EXPECT_EQ(UserDataOts1.arvo(5), QStringLiteral("8 vrk"));
    EXPECT_EQ(UserDataOts1.arvo(6), QStringLiteral("11,5"));
    EXPECT_EQ(UserDataOts2.arvo(0), QStringLiteral("PO-1"));
    EXPECT_EQ(UserDataOts2.arvo(1), QStringLiteral("Myyjä"));
    EXPECT_EQ(UserDataOts2.arvo(2), QStringLiteral("Nouto"));
    EXPECT_EQ(UserDataOts3.arvo(0), QStringLiteral("L1"));
    EXPECT_EQ(UserDataOts4.arvo(0), QStringLiteral("L4"));
    // The number 37.2 has to come out as text with a decimal comma and two decimals.
    EXPECT_EQ(UserDataSummat.arvo(5), QStringLiteral("37,20"));
    // The note's id and session are kept as those of the opened document, while the ids of a
    // delivery note or order already on screen are emptied. With gDokumenttiLevylla false and the
    // change flag true, the note counts as unsaved.
    EXPECT_EQ(gAvattuLaskuntunniste, QStringLiteral("77"));
    EXPECT_EQ(gAvattuIstunto, QStringLiteral("5.3.2025 9:00:00"));
    EXPECT_EQ(gLahetteenPvm, QStringLiteral("5.3.2025"));
    EXPECT_TRUE(gLahetteenLaskuntunniste.isEmpty());
    EXPECT_TRUE(gTilauksenLaskuntunniste.isEmpty());
    EXPECT_FALSE(gDokumenttiLevylla);
    EXPECT_TRUE(gLaskuMuuttunut);
    // Only the first note's rows, by Järjestys as numbers.
    EXPECT_EQ(nimikkeet(), QStringList({"ensimmäinen", "toinen", "kymmenes"}));
    // Bringing the note in does not use up the file.
    EXPECT_TRUE(QFile::exists(tiedosto()));
}

TEST_F(OrderHandoff, NoFileOrNoNoteLeavesTheScreenAsItWas)
{
    dokumentti(QStringLiteral("20"), QStringLiteral("8"), {{"A2", 1, 1.24}});
    // The answer is queued before the call, because the box is shown and answered inside WINZEsta.
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    WINZEstaPirvanen::WINZEsta();
    EXPECT_EQ(hook::lastShown().text,
              QStringLiteral("Tiedostoa ") + tiedosto() +
                  QStringLiteral(" ei ole olemassa.\nPaina ensin Velmor Tilaustenkäsittelyssä lähetteen auki ollessa "
                                 "Laskutukseen-painiketta.\nTai määrittele perustietoihin asiakaskortistoksi "
                                 "tilaustenkäsittelyn tietokanta."));
    EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("20"));

    // Now the file exists but has no header. This ends in a report, announced beforehand with
    // expectReport, and not in the message about a missing file.
    kirjoitaSiirto(false);
    gLaskuMuuttunut = false;
    expectReport();
    WINZEstaPirvanen::WINZEsta();
    EXPECT_TRUE(logText().contains(QStringLiteral("PohjaksiLaheteWINZEsta")));
    // A half-done takeover would show here: the phase, number 20, its customer and its single row
    // must all be the old ones, and the change flag must stay false.
    EXPECT_EQ(gNykyinenVaihe, QStringLiteral("lasku"));
    EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("20"));
    EXPECT_EQ(UserDataLaskOs.arvo(0), QStringLiteral("Asiakas 8"));
    EXPECT_EQ(nimikkeet(), QStringList({"Tuote"}));
    EXPECT_FALSE(gLaskuMuuttunut);
}

}  // namespace
