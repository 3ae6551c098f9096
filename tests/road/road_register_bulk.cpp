// The register bulk tools in the running program: from the company list the customer register's
// free columns are named; in the customer register "M&uuta tietoa" on Paikka is tested, then run;
// in the product register "&Hinnoita..." reprices every product.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/start/frmAvaaVuosi.h"
#include "app/frame/frmMDI.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDefs.h"
#include "platform/forms/MsgBox.h"
#include "registers/frmHinnoittaminen.h"
#include "registers/frmMuutaRsTietoa.h"
#include "registers/frmNimeaKortistonKentat.h"
#include "registers/frmRivitila.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;

namespace {

// Checks the tools against the database files themselves, not against what the windows show: where
// values change, arvot reads a column before the tool runs, the expected list is worked out from
// that reading, and the column is read again afterwards. The three tools run in one program
// session, so the order matters: the renaming is done from the company list before the customer
// register is opened, and the product register is reached from the customer register's row view.
class RoadRegisterBulk : public DemoRoad {
protected:
    // Gives the first column of every row as text, in the order the query returns them, and an
    // empty list when there are none. Each call opens the file anew, so it sees what is stored at
    // that moment. The lists are compared position by position and the queries have no ORDER BY,
    // so the callers count on the tools leaving the row order alone.
    static QStringList arvot(const QString &polku, const QString &sql)
    {
        auto db = platform::dao::Database::open(polku);
        QStringList a;
        for (auto rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot); !rs.Eof(); rs.MoveNext())
            a << rs.Fields[0].Value().toString();
        return a;
    }
};

TEST_F(RoadRegisterBulk, FieldsNamedATownColumnChangedAndProductsRepriced)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    const QString asiakkaat = root + QStringLiteral("/esimerkki/asiakas.wak");
    const QString tuotteet = root + QStringLiteral("/esimerkki/tuote.wtk");
    Road road;
    const int tulos = road.run([&] {
        // The company list's "&Asiakaskortiston kenttien nimet...": Selite1 becomes "Toimiala".
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        ASSERT_TRUE(road.clickRow(luettelo, QStringLiteral("grdYritykset"), 0));
        Road::answerNextDialog<frmNimeaKortistonKentat>([](frmNimeaKortistonKentat &d) {
            // The field is found by its present name, not by its place in the array; the others
            // keep their names.
            for (QLineEdit *uusi : d.txtUusi)
                if (uusi->text() == QLatin1String("Selite1"))
                    uusi->setText(QStringLiteral("Toimiala"));
            // The answer has to be waiting before the click, since click() runs its handlers
            // before it returns.
            Road::answerNextMessageBox(vbYes);
            d.cmdSuorita->click();
        });
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuMaaritaAkKentat")));
        ASSERT_TRUE(road.waitUntil(
            [&] {
                auto db = platform::dao::Database::open(asiakkaat);
                return db.TableDefs[QStringLiteral("Asiakkaat")].Fields.Exists(QStringLiteral("Toimiala"));
            },
            QStringLiteral("the renamed column")));
        EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/esimerkki/asiakas.bak")));

        // Into the customer register.
        ASSERT_TRUE(road.pressKey(luettelo, Qt::Key_Return));
        QWidget *vuodet = road.waitForWindow(QStringLiteral("frmVuodet"));
        ASSERT_TRUE(vuodet);
        Road::answerNextDialog<frmAvaaVuosi>([](frmAvaaVuosi &d) {
            d.optAsiakaskortisto->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.click(vuodet, QStringLiteral("cmdAvaa")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmRivitila")); }, QStringLiteral("the row view")));
        QWidget *rivitila = lapsiNakyvissa(QStringLiteral("frmRivitila"));

        // "M&uuta tietoa": Paikka in capitals; the test run shows the first change and is cancelled,
        // then the real run writes them all.
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuMuutaTietoa")));
        auto *muuta = road.waitForWindow<frmMuutaRsTietoa>(QStringLiteral("frmMuutaRsTietoa"));
        ASSERT_TRUE(muuta);
        muuta->cboMuutettava->setCurrentText(QStringLiteral("Paikka"));
        muuta->optMuokkaa[1]->setChecked(true);
        const QStringList ennen = arvot(asiakkaat, QStringLiteral("SELECT Paikka FROM Asiakkaat"));
        // Throws away the messages of the renaming, so that the two counted below belong to the
        // test run.
        Road::takeMessagesShown();
        Road::answerNextMessageBox(vbYes);
        Road::answerNextMessageBox(vbCancel);
        ASSERT_TRUE(road.click(muuta, QStringLiteral("cmdTestaa")));
        ASSERT_TRUE(road.waitUntil([] { return Road::takeMessagesShown().size() == 2; }, QStringLiteral("the test run")));
        EXPECT_EQ(arvot(asiakkaat, QStringLiteral("SELECT Paikka FROM Asiakkaat")), ennen);
        Road::answerNextMessageBox(vbYes);
        Road::answerNextMessageBox(vbYes);
        ASSERT_TRUE(road.click(muuta, QStringLiteral("cmdAloita")));
        // The window closing marks the end of the real run; the column is read only after that.
        ASSERT_TRUE(road.waitForWindowGone(QStringLiteral("frmMuutaRsTietoa")));
        QStringList isoina;
        for (const QString &p : ennen)
            isoina << p.toUpper();
        EXPECT_EQ(arvot(asiakkaat, QStringLiteral("SELECT Paikka FROM Asiakkaat")), isoina);

        // The product register: "&Hinnoita..." doubles every sales price.
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuTyovaiheTuotekortisto")));
        // The title is given as well, because frmMDI is also the main window of other work phases.
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"), QStringLiteral("VELMOR TUOTEKORTISTO - Esimerkki Oy"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmRivitila")); },
                                   QStringLiteral("the product row view")));
        // The earlier pointer was to the customer register's view, so the visible one is looked up
        // again.
        rivitila = lapsiNakyvissa(QStringLiteral("frmRivitila"));
        // Nz turns a missing price into 0, so such a product stays in the comparison and is
        // expected to stay 0.
        const QStringList hinnat = arvot(tuotteet, QStringLiteral("SELECT Nz(Myyntihinta, 0) FROM Tuotteet"));
        Road::answerNextDialog<frmHinnoittaminen>([](frmHinnoittaminen &d) {
            d.chkTeevarmuuskopio->setChecked(false);
            d.txtKerroin->setText(QStringLiteral("2"));
            Road::answerNextMessageBox(vbYes);
            Road::answerNextMessageBox(vbOK);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(rivitila, QStringLiteral("mnuHinnoita")));
        QStringList tuplat;
        // Both sides pass through QString::number, which keeps six significant digits, so 9.9
        // doubled is "19.8" on both and the last binary digits of the product do not matter.
        for (const QString &h : hinnat)
            tuplat << QString::number(h.toDouble() == 0 ? 0 : h.toDouble() * 2);
        ASSERT_TRUE(road.waitUntil(
            [&] {
                QStringList nyt;
                for (const QString &h : arvot(tuotteet, QStringLiteral("SELECT Nz(Myyntihinta, 0) FROM Tuotteet")))
                    nyt << QString::number(h.toDouble());
                return nyt == tuplat;
            },
            QStringLiteral("the repriced products")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
