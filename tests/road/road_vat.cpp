// The VAT road of the demo company, driven by events under the program's running event loop: its
// invoicing database has lost its stored VAT breakdown, so opening invoice entry rebuilds it with
// the progress window showing; a typed invoice gets a VAT code from the "ALV" menu and becomes a
// reverse-charge invoice with "Muunna käänt. ALV:ksi".
#include "road/demo_road.h"
#include "road/road.h"

#include "app/start/frmAvaaVuosi.h"
#include "app/frame/frmMDI.h"
#include "app/start/frmYritykset.h"
#include "documents/screen/entry_document.h"
#include "documents/stored/frmALVuusiLuodaan.h"
#include "invoice_entry/window/frmLasku.h"
#include "documents/stored/stored_vat_breakdown.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>

using namespace platform::forms;
using platform::dao::Database;

namespace {

class VatRoad : public DemoRoad {
protected:
    void TearDown() override
    {
        ALV::luonninEdistymisKoukku = {};
        DemoRoad::TearDown();
    }
};

TEST_F(VatRoad, OldDatabaseGetsItsBreakdownAndTheAlvMenuConvertsATypedInvoice)
{
    // An old database: one stored invoice and no stored VAT breakdown.
    const QString kanta = root + QStringLiteral("/esimerkki/esimerkki.qas");
    {
        Database db = Database::open(kanta);
        db.Execute(QStringLiteral("DROP TABLE [ALV-erittely uusi]"));
        for (const char *taulu : {"Laskuotsikot", "Tuoterivit", "Reskontra"})  // the demo's own invoices
            db.Execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(taulu)));
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Päivämäärä], Loppusumma) "
                                  "VALUES ('V1', '1', '1.3.2025', 124)"));
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, [Päivämäärä], [netto mk], "
                                  "[alv %], [alv mk], [brutto mk]) VALUES ('V1', '1', '1.3.2025', 100, 24, 24, 124)"));
    }
    QStringList edistyminen;
    ALV::luonninEdistymisKoukku = [&](frmALVuusiLuodaan &w, int) {
        edistyminen << w.windowTitle() + u' ' + w.lblMonesko->text() + (w.isVisible() ? " näkyy" : "");
    };

    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        ASSERT_TRUE(road.clickRow(luettelo, QStringLiteral("grdYritykset"), 0));
        ASSERT_TRUE(road.pressKey(luettelo, Qt::Key_Return));
        QWidget *vuodet = road.waitForWindow(QStringLiteral("frmVuodet"));
        ASSERT_TRUE(vuodet);
        Road::answerNextDialog<frmAvaaVuosi>([](frmAvaaVuosi &d) {
            d.optLaskunSyotto->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.click(vuodet, QStringLiteral("cmdAvaa")));
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"), QStringLiteral("VELMOR LASKUTUS - Esimerkki Oy"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([] { return frmLasku::loadedInstance() && frmLasku::loadedInstance()->isVisible(); },
                                   QStringLiteral("the invoice-entry window")));
        frmLasku *w = frmLasku::loadedInstance();

        // The build showed its progress and stored the breakdown of the old invoice.
        EXPECT_EQ(edistyminen, QStringList({"Uuden ALV-erittelytaulukon luonti 1 / 1 näkyy"}));
        EXPECT_FALSE(Road::window(QStringLiteral("frmALVuusiLuodaan")));
        {
            Database db = Database::open(kanta);
            ASSERT_TRUE(db.TableDefs.Exists(QStringLiteral("ALV-erittely uusi")));
            EXPECT_EQ(db.OpenRecordset(QStringLiteral("[ALV-erittely uusi]")).RecordCount(), 1);
        }

        // A row typed: F7 to the new-row line, the name, then the quantity, price and rate.
        DataGrid *g = w->grdTuoterivit;
        auto kirjoita = [&](int rivi, int sarake, const QString &teksti) {
            g->setFocus();
            g->moveTo(rivi, sarake);
            for (QChar c : teksti) {
                int k = c.unicode();
                if (c >= u'a' && c <= u'z')
                    k = Qt::Key_A + (c.unicode() - u'a');
                ASSERT_TRUE(road.pressKey(paa, k));
            }
            ASSERT_TRUE(road.pressKey(paa, Qt::Key_Return));
            // The keys arrive from the event loop; then the editor's commit, which Enter posts.
            for (int kierros = 0; kierros < 2; ++kierros) {
                bool perilla = false;
                QTimer::singleShot(0, paa, [&perilla] { perilla = true; });
                ASSERT_TRUE(road.waitUntil([&] { return perilla; }, QStringLiteral("the keys delivered")));
            }
            ASSERT_TRUE(road.waitUntil([&] { return !g->EditActive(); }, QStringLiteral("the cell stored")));
        };
        w->txtAsno->setFocus();
        ASSERT_TRUE(road.pressKey(paa, Qt::Key_F7));
        ASSERT_TRUE(road.waitUntil([&] { return paa->focusWidget() == g && g->Row() == g->RowCount() && g->Col() == 0; },
                                   QStringLiteral("the new-row line")));
        kirjoita(0, 2, QStringLiteral("kaivuu"));
        kirjoita(0, 3, QStringLiteral("2"));
        kirjoita(0, 5, QStringLiteral("124"));
        kirjoita(0, 10, QStringLiteral("13,5"));
        // The amount made the text row taxable at the default rate; the typed rate brought its account.
        ASSERT_EQ(rivit({"Nimike", "Määrä", "alv %", "kp-tili"}), QStringList({"kaivuu/2/13.5/3001"}));

        // The "ALV" menu lists the nine codes for the invoice and for a row.
        ASSERT_EQ(w->mnuALVlisaaLaskulleKoodi.size(), 9);
        EXPECT_EQ(w->mnuALVlisaaRivilleKoodi.value(8)->text().left(5), QStringLiteral("ZES  "));
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuALVlisaaRivilleKoodi(0)")));
        ASSERT_TRUE(road.waitUntil([&] { return rivit({"Nimike"}) == QStringList({"finv.AB kaivuu"}); },
                                   QStringLiteral("the row's VAT code")));

        // "Muunna käänt. ALV:ksi": asked, then 0 % on every row and the invoice's code.
        Road::answerNextMessageBox(vbYes);
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuRakKaantALV")));
        ASSERT_TRUE(road.waitUntil([&] { return LsGlobaalit::UserDataOts4.arvo(1) == QLatin1String("finv.AE"); },
                                   QStringLiteral("the reverse-charge invoice")));
        EXPECT_EQ(rivit({"alv %", "alv mk"}), QStringList({"0/0"}));
        EXPECT_EQ(w->grdOts4->Text(1, 1), QStringLiteral("finv.AE"));
        EXPECT_EQ(w->pnlAlvMkYht->text(), QStringLiteral("0,00"));

        Road::answerNextMessageBox(vbNo);  // the typed invoice is not saved
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
