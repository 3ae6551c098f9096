// Stock on the road: a demo product double-clicked from the product window onto an invoice, a
// quantity typed, "&Tallenna lasku"; the product window shows the lowered stock and the
// stock-change log holds the sale. Then "Nollaa &varasto..." of the product window zeroes the
// ticked counters of every product.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/start/frmAvaaVuosi.h"
#include "app/frame/frmMDI.h"
#include "foundation/session_globals.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RowSource.h"
#include "registers/frmTuote.h"
#include "documents/counters/stock_change_log.h"
#include "registers/stock_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

using namespace platform::forms;
using platform::dao::Database;
using platform::dao::dbOpenSnapshot;

namespace {

class RoadStock : public DemoRoad {
protected:
    static frmTuote *tuoteikkuna() { return qobject_cast<frmTuote *>(lapsiNakyvissa(QStringLiteral("frmTuote"))); }

    // The grid column showing the field.
    static int sarake(DataGrid *g, const QString &kentta)
    {
        for (int i = 0; i < g->ColumnCount(); ++i)
            if (g->Columns(i).DataField() == kentta)
                return i;
        return -1;
    }

    // The row of the product in the product window's grid.
    static int tuotteenRivi(DataGrid *g, const QString &tuotenumero)
    {
        const int numero = sarake(g, QStringLiteral("Tuotenumero"));
        for (int r = 0; r < g->RowCount(); ++r)
            if (g->rowSource()->value(r, numero).toString() == tuotenumero)
                return r;
        return -1;
    }

    static double naytetty(DataGrid *g, int rivi, const QString &kentta)
    {
        return g->rowSource()->value(rivi, sarake(g, kentta)).toDouble();
    }

    // Field values of the product register by product number, as stored.
    static QMap<QString, double> tuotteet(const QString &kortisto, const QString &kentta)
    {
        QMap<QString, double> arvot;
        auto rs = Database::open(kortisto).OpenRecordset(
            QStringLiteral("SELECT Tuotenumero, Nz([") + kentta + QStringLiteral("], 0) FROM Tuotteet"), dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            arvot.insert(rs.Fields[0].Value().toString(), rs.Fields[1].Value().toDouble());
        return arvot;
    }

    // The log rows after ID `jalkeen`: product/before/change/after/number/event/routine.
    static QStringList lokirivit(const QString &loki, int jalkeen)
    {
        QStringList rivit;
        auto rs = Database::open(loki).OpenRecordset(
            QStringLiteral("SELECT Tuotenumero & '/' & Ennen & '/' & Muutos & '/' & Jälkeen & '/' & Numero & '/' & "
                           "Työvaihe & '/' & Aliohjelma FROM Varastonmuutokset WHERE ID > ? ORDER BY ID"),
            dbOpenSnapshot, {jalkeen});
        for (; !rs.Eof(); rs.MoveNext())
            rivit << rs.Fields[0].Value().toString();
        return rivit;
    }

    static int suurinId(const QString &loki)
    {
        auto rs = Database::open(loki).OpenRecordset(QStringLiteral("SELECT Nz(Max(ID), 0) FROM Varastonmuutokset"),
                                                     dbOpenSnapshot);
        return rs.Fields[0].Value().toInt();
    }
};

TEST_F(RoadStock, SaleLowersTheStockAndTheResetZeroesTheTickedCounters)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        ASSERT_TRUE(avaaLaskunsyotto(road));
        ASSERT_TRUE(road.waitUntil([] { return frmLasku::loadedInstance() && tuoteikkuna(); },
                                   QStringLiteral("the entry and product windows")));
        frmLasku *w = frmLasku::loadedInstance();
        frmTuote *t = tuoteikkuna();
        DataGrid *g = t->grdTuote;
        const QString kortisto = frmTuote::datTuote().DatabaseName;
        const QString loki = Varastonmuutosloki::vml_Polku();

        // The demo screws carry stock, and the window shows what the register holds.
        const int rivi = tuotteenRivi(g, QStringLiteral("200"));
        ASSERT_GE(rivi, 0);
        const double ennen = tuotteet(kortisto, QStringLiteral("Varastossa kpl")).value(QStringLiteral("200"));
        EXPECT_GT(ennen, 100);
        EXPECT_EQ(naytetty(g, rivi, QStringLiteral("Varastossa kpl")), ennen);
        const double myytyEnnen = tuotteet(kortisto, QStringLiteral("Myyty kpl")).value(QStringLiteral("200"));
        const int lokiEnnen = suurinId(loki);

        // The product double-clicked onto the invoice (press, release, double-click, release, as
        // the mouse sends them), three packets typed as its quantity.
        g->scrollTo(g->model()->index(rivi, 0));
        const QPoint kohta = g->visualRect(g->model()->index(rivi, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, kohta);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, kohta);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, kohta);
        ASSERT_TRUE(road.waitUntil([] { return LsGlobaalit::datTuoterivit().Recordset.RecordCount() == 1; },
                                   QStringLiteral("the product as a row")));
        {
            platform::dao::Recordset r = LsGlobaalit::datTuoterivit().Recordset.Clone();
            r.MoveFirst();
            EXPECT_EQ(r.Fields["Tuotenumero"].Value().toString(), QStringLiteral("200"));
            EXPECT_EQ(r.Fields["Nimike"].Value().toString(), QStringLiteral("Ruuvipakkaus 5x50"));
        }
        DataGrid *rivit = w->grdTuoterivit;
        rivit->setFocus();
        rivit->moveTo(0, 3);
        ASSERT_TRUE(rivit->openEditor(QString()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        ASSERT_TRUE(rivit->commitEdit());

        Road::answerNextMessageBox(vbYes);  // saved without a buyer
        Road::answerNextMessageBox(vbNo);   // the saved invoice stays on the screen
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoTallennaLasku")));
        ASSERT_TRUE(road.waitUntil([&] { return !LsGlobaalit::gLaskuMuuttunut && LsGlobaalit::gDokumenttiLevylla; },
                                   QStringLiteral("the saved invoice")));
        EXPECT_EQ(Road::takeMessagesShown(), QStringList({QStringLiteral("Laskulla ei ole asiakkaan nimeä. Tallennetaanko silti?"),
                                                          QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?")}));
        const QString numero = LsGlobaalit::UserDataOts1(0, 1).toString();

        // The register, the product window and the log all show the sale.
        EXPECT_EQ(tuotteet(kortisto, QStringLiteral("Varastossa kpl")).value(QStringLiteral("200")), ennen - 3);
        EXPECT_EQ(tuotteet(kortisto, QStringLiteral("Myyty kpl")).value(QStringLiteral("200")), myytyEnnen + 3);
        EXPECT_EQ(naytetty(g, rivi, QStringLiteral("Varastossa kpl")), ennen - 3);
        EXPECT_EQ(naytetty(g, rivi, QStringLiteral("Myyty kpl")), myytyEnnen + 3);
        EXPECT_EQ(lokirivit(loki, lokiEnnen),
                  QStringList({QStringLiteral("200/%1/-3/%2/L%3/lasku/KasvataTuotetilastoa")
                                   .arg(ennen)
                                   .arg(ennen - 3)
                                   .arg(numero)}));

        // "Nollaa &varasto..." with two counters ticked: every product's are zero, one log row.
        const int lokiNollaus = suurinId(loki);
        Road::answerNextDialog<frmNollaaVarasto>([](frmNollaaVarasto &d) {
            d.chkVarastossaKpl->setChecked(true);
            d.chkMyytyKpl->setChecked(true);
            Road::answerNextMessageBox(vbYes);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(t, QStringLiteral("mnuNollaaVarasto")));
        ASSERT_TRUE(road.waitUntil([&] { return suurinId(loki) > lokiNollaus; }, QStringLiteral("the reset logged")));
        for (const char *kentta : {"Varastossa kpl", "Myyty kpl"}) {
            const QMap<QString, double> arvot = tuotteet(kortisto, QString::fromUtf8(kentta));
            EXPECT_EQ(arvot.size(), 10);
            for (auto it = arvot.cbegin(); it != arvot.cend(); ++it)
                EXPECT_EQ(it.value(), 0) << kentta << " of " << it.key().toStdString();
        }
        EXPECT_EQ(tuotteet(kortisto, QStringLiteral("Myyntihinta")).value(QStringLiteral("200")), 9.90);
        EXPECT_EQ(naytetty(g, rivi, QStringLiteral("Varastossa kpl")), 0);
        EXPECT_EQ(lokirivit(loki, lokiNollaus),
                  QStringList({QStringLiteral("/0/0/0//varaston nollaaminen/NollaaVarasto")}));
        EXPECT_EQ(Road::takeMessagesShown(),
                  QStringList({QStringLiteral("Nollataan kaikkien tuotteiden valitut kentät. Nollataanko ?")}));
        // The dialog was hidden, not closed: its ticks stay for the next reset.
        EXPECT_TRUE(frmNollaaVarasto::instanssi().chkVarastossaKpl->isChecked());

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
