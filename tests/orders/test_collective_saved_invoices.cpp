// What collective invoicing "Kaikki" saves, field by field, and the entry screen it leaves behind:
// the run builds its invoices on the screen without laying the row grid out for every invoice, and
// neither the saved invoices nor the screen after the run may show it.
#include "collective_fixture.h"

#include "platform/forms/DataGrid.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using namespace LsGlobaalit;

using CollectiveSavedInvoices = CollectiveFixture;

// Every field of every row of the tables an invoice is saved in, in a fixed order.
QStringList tallennetut(const QString &tietokanta)
{
    // A row becomes one string such as "Tuoterivit Istunto=|Laskuntunniste=1|…", so a single list
    // comparison covers table, field order, field names and values at once. A column added,
    // renamed or moved in the database changes these strings too.
    QStringList t;
    auto db = platform::dao::Database::open(tietokanta);
    // The ids are ordered through Val so that they sort as numbers: as text "10" would come before
    // "2". The order of this list is also the order of the result, and the pinned list in the test
    // follows it. The name in brackets needs them because it holds blanks and a hyphen.
    const QList<std::pair<const char *, const char *>> taulut{
        {"Laskuotsikot", "Val(Laskuntunniste)"},
        {"Tuoterivit", "Val(Laskuntunniste), Val([Järjestys])"},
        {"[ALV-erittely uusi]", "Val(Laskuntunniste), alvPros"},
        {"Reskontra", "Val(Laskuntunniste)"},
    };
    for (const auto &[taulu, jarjestys] : taulut) {
        // The table name and the sort expression are joined into the SQL as they stand, which
        // works because both come from the constant list above and already carry their brackets.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + QString::fromUtf8(taulu) +
                                       QStringLiteral(" ORDER BY ") + QString::fromUtf8(jarjestys),
                                   platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList kentat;
            for (int i = 0; i < rs.Fields.Count(); ++i) {
                // A null field is left out while an empty text stays as "name=", so the pinned
                // rows tell the two apart. A note's title row has no Tuotenumero at all but does
                // have "kp-tili=", and a product row is the other way round.
                const QVariant v = rs.Fields[i].Value();
                if (!v.isNull())
                    kentat << rs.Fields[i].Name() + u'=' + v.toString();
            }
            t << QString::fromUtf8(taulu) + u' ' + kentat.join(u'|');
        }
    }
    return t;
}

// What the entry screen shows: the row grid (its rows, column widths and hidden columns), the
// header tables, the customer fields, the total panels and where the cursor is.
QStringList ruudunTila(frmLasku &w)
{
    // The state is a flat list of strings without labels for most values, so two states can be
    // compared only when both are taken by this function. A difference in the number of rows or
    // columns shifts what follows it.
    QStringList t;
    platform::forms::DataGrid &g = *w.grdTuoterivit;
    t << QStringLiteral("rivejä %1").arg(g.RowCount());
    // Width and hidden state are taken column by column because a run that skips laying out the
    // grid could leave either of them different even when the row count is right.
    for (int c = 0; c < g.ColumnCount(); ++c)
        t << QStringLiteral("sarake %1 %2 %3").arg(c).arg(g.columnWidth(c)).arg(g.isColumnHidden(c));
    // These five tables are globals shared by the entry screen, not members of the window passed
    // in, so the state read here belongs to whichever document was put on the screen last.
    for (Otsikkotaulukko *o : {&UserDataOts1, &UserDataOts2, &UserDataLaskOs, &UserDataToimOs, &UserDataSummat}) {
        for (int r = 0; r < o->MR(); ++r)
            t << o->arvo(r);
    }
    t << w.txtAsno->text() << w.txtToimAsno->text() << w.pnlLoppusumma->text();
    // No widget may hold the focus, and then focusWidget() is null; "-" stands for that case so
    // that the list keeps its length.
    t << (w.focusWidget() ? w.focusWidget()->objectName() : QStringLiteral("-"));
    return t;
}

// Notes 1 and 3 share billing customer 100 and delivery customer 200 and are gathered on invoice
// 1, while note 2 gets invoice 2. Invoice 1 therefore totals 24.8 + 6.2 + 12.4 = 43.4, with a
// title row before each note's products.
TEST_F(CollectiveSavedInvoices, KaikkiSavesEveryFieldAsPinnedAndLeavesTheScreenAsANewDocument)
{
    lahete({QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("200"), {{"A1", 2, 24.8}, {"A2", 1, 6.2}},
            QStringLiteral("PO-1"), QStringLiteral("Matti")});
    lahete({QStringLiteral("2"), QStringLiteral("200"), {}, {{"A2", 3, 18.6}}});
    lahete({QStringLiteral("3"), QStringLiteral("100"), QStringLiteral("200"), {{"A1", 1, 12.4}}});
    hook::Scope vastaukset;
    kaikki();
    // As the run saved them before it stopped laying the row grid out for every invoice.
    const QStringList kiinnitetyt{
        QStringLiteral("Laskuotsikot Istunto=|Laskuntunniste=1|Laskunnumero=1|Päivämäärä=1.2.2024|Asiakasnumero=100|Laskutusnimi=Laskutus 1|Laskutuslisänimi=|Laskutusosoite=|Laskutuspaikka=|Laskutuspuhelin=|Toimitusasno=200|Toimitusnimi=Toimitus 1|Toimituslisänimi=|Toimitusosoite=|Toimituspaikka=|Toimituspuhelin=|Maksuehto=14 vrk netto|Eräpäivä=15.2.2024|Viitenumero=1000000012|Huomautusaika=8 vrk|Viivekorko=11,5|Viitteenne=|Viitteemme=|Toimitus=|Ale %=0|Ale mk=0|Loppusumma=43.4|Lisätieto1=|Lisätieto2=|Lisätieto3=|Lisätieto4=|Lisätieto5=|Lisätieto6="),
        QStringLiteral("Laskuotsikot Istunto=|Laskuntunniste=2|Laskunnumero=2|Päivämäärä=1.2.2024|Asiakasnumero=200|Laskutusnimi=Laskutus 2|Laskutuslisänimi=|Laskutusosoite=|Laskutuspaikka=|Laskutuspuhelin=|Toimitusasno=|Toimitusnimi=Toimitus 2|Toimituslisänimi=|Toimitusosoite=|Toimituspaikka=|Toimituspuhelin=|Maksuehto=14 vrk netto|Eräpäivä=15.2.2024|Viitenumero=2000000024|Huomautusaika=8 vrk|Viivekorko=11,5|Viitteenne=|Viitteemme=|Toimitus=|Ale %=0|Ale mk=0|Loppusumma=18.6|Lisätieto1=|Lisätieto2=|Lisätieto3=|Lisätieto4=|Lisätieto5=|Lisätieto6="),
        QStringLiteral("Tuoterivit Istunto=|Laskuntunniste=1|Laskunnumero=1|Päivämäärä=1.2.2024|Asiakasnumero=100|Nimike=Lähete 1 / 3.2.2025 / 31,00 €|Määrä=0|Yksikkö=|a-hinta=0|yhteensä mk=0|ale %=0|ale mk=0|netto mk=0|alv %=0|alv mk=0|brutto mk=0|kp-tili=|Järjestys=1"),
        QStringLiteral("Tuoterivit Istunto=|Laskuntunniste=1|Laskunnumero=1|Päivämäärä=1.2.2024|Asiakasnumero=100|Tuotenumero=A1|Nimike=Tuote A1|Määrä=2|Yksikkö=kpl|a-hinta=12.4|yhteensä mk=24.8|ale %=0|ale mk=0|netto mk=20|alv %=24|alv mk=4.800000000000001|brutto mk=24.8|Järjestys=2"),
        QStringLiteral("Tuoterivit Istunto=|Laskuntunniste=1|Laskunnumero=1|Päivämäärä=1.2.2024|Asiakasnumero=100|Tuotenumero=A2|Nimike=Tuote A2|Määrä=1|Yksikkö=kpl|a-hinta=6.2|yhteensä mk=6.2|ale %=0|ale mk=0|netto mk=5|alv %=24|alv mk=1.2000000000000002|brutto mk=6.2|Järjestys=3"),
        QStringLiteral("Tuoterivit Istunto=|Laskuntunniste=1|Laskunnumero=1|Päivämäärä=1.2.2024|Asiakasnumero=100|Nimike=Lähete 3 / 3.2.2025 / 12,40 €|Määrä=0|Yksikkö=|a-hinta=0|yhteensä mk=0|ale %=0|ale mk=0|netto mk=0|alv %=0|alv mk=0|brutto mk=0|kp-tili=|Järjestys=4"),
        QStringLiteral("Tuoterivit Istunto=|Laskuntunniste=1|Laskunnumero=1|Päivämäärä=1.2.2024|Asiakasnumero=100|Tuotenumero=A1|Nimike=Tuote A1|Määrä=1|Yksikkö=kpl|a-hinta=12.4|yhteensä mk=12.4|ale %=0|ale mk=0|netto mk=10|alv %=24|alv mk=2.4000000000000004|brutto mk=12.4|Järjestys=5"),
        QStringLiteral("Tuoterivit Istunto=|Laskuntunniste=2|Laskunnumero=2|Päivämäärä=1.2.2024|Asiakasnumero=200|Nimike=Lähete 2 / 3.2.2025 / 18,60 €|Määrä=0|Yksikkö=|a-hinta=0|yhteensä mk=0|ale %=0|ale mk=0|netto mk=0|alv %=0|alv mk=0|brutto mk=0|kp-tili=|Järjestys=1"),
        QStringLiteral("Tuoterivit Istunto=|Laskuntunniste=2|Laskunnumero=2|Päivämäärä=1.2.2024|Asiakasnumero=200|Tuotenumero=A2|Nimike=Tuote A2|Määrä=3|Yksikkö=kpl|a-hinta=6.2|yhteensä mk=18.6|ale %=0|ale mk=0|netto mk=15.000000000000002|alv %=24|alv mk=3.5999999999999996|brutto mk=18.6|Järjestys=2"),
        QStringLiteral("[ALV-erittely uusi] Laskuntunniste=1|Lsno=1|LsPvm=1.2.2024|Asno=100|alvPros=24|Peruste=35|Vero=8.4|Verollinen=43.4"),
        QStringLiteral("[ALV-erittely uusi] Laskuntunniste=2|Lsno=2|LsPvm=1.2.2024|Asno=200|alvPros=24|Peruste=15|Vero=3.6|Verollinen=18.6"),
        QStringLiteral("Reskontra Istunto=|Laskuntunniste=1|Reskontratunniste=1|Tila=1|Asiakasnumero=100|Laskunnumero=1|Viitenumero=1000000012|Laskun pvm=1.2.2024|Kassa-ale pvm=|Kassa-mk=0|Eräpäivä=15.2.2024|Laskutettu mk=43.4|Avoinna mk=43.4|Asiakkaan nimi=Laskutus 1|Asiakkaan lisänimi=|Asiakkaan osoite=|Asiakkaan paikka=|Asiakkaan puhelin=|Korkoprosentti=11,5"),
        QStringLiteral("Reskontra Istunto=|Laskuntunniste=2|Reskontratunniste=2|Tila=1|Asiakasnumero=200|Laskunnumero=2|Viitenumero=2000000024|Laskun pvm=1.2.2024|Kassa-ale pvm=|Kassa-mk=0|Eräpäivä=15.2.2024|Laskutettu mk=18.6|Avoinna mk=18.6|Asiakkaan nimi=Laskutus 2|Asiakkaan lisänimi=|Asiakkaan osoite=|Asiakkaan paikka=|Asiakkaan puhelin=|Korkoprosentti=11,5")
    };
    // Thirteen rows are expected: two headers, seven product rows, two VAT rows and two ledger
    // rows. Amounts are compared as the text of the stored double, so 4.800000000000001 is pinned
    // as it is; changing the order of the arithmetic or adding a rounding would show up here even
    // if the printed cents stayed equal.
    EXPECT_EQ(tallennetut(database), kiinnitetyt);
    EXPECT_TRUE(lahetteet().isEmpty());

    // The run ends with the ordinary reset: the screen is as a new document leaves it.
    const QStringList ajonJalkeen = ruudunTila(*window);
    // The state after the run has to be taken before this call, since UusiLasku resets the same
    // screen and the same global tables. Comparing with a fresh reset avoids pinning widths and
    // texts that may change for other reasons.
    window->UusiLasku();
    EXPECT_EQ(ajonJalkeen, ruudunTila(*window));
}

}  // namespace
