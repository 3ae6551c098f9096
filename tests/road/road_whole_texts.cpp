// Whole texts at 1366×768 on the roads a new user takes, the main window taken as it opens (also where
// nothing maximises it: invoice entry still shows its product rows): the database list shows its columns whole;
// the customer register's card view wraps its fields within its width and gives the e-invoice
// address field the same one caption and tip as the row view and the entry window; and no button,
// label or column caption of the company and database lists, invoice entry, its old invoices, the Finvoice
// window, the ledger or the register is cut short.
#include "road/ledger_road.h"
#include "road/road.h"
#include "road/whole_texts.h"

#include "app/start/frmVuodet.h"
#include "company/einvoice_address_field.h"
#include "einvoice/frmXmlFinvoice.h"
#include "invoice_entry/dialogs/frmVanhatLaskut.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "registers/frmRivitila.h"
#include "registers/frmSelaustila.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace platform::forms;

namespace {

// A desktop without a window manager: the main window asks to be maximised and stays as it was.
class EiMaksimointia : public QObject {
public:
    EiMaksimointia() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override
    {
        if (tapahtuma->type() == QEvent::WindowStateChange && kohde->objectName() == QLatin1String("frmMDI")) {
            auto *paa = static_cast<QWidget *>(kohde);
            if (paa->windowState() & Qt::WindowMaximized)
                paa->setWindowState(paa->windowState() & ~Qt::WindowMaximized);
        }
        return false;
    }
};

class WholeTextsRoad : public DemoLedgerRoad {
protected:
    // The main window as it opened on the laptop's screen, once the platform's geometry has reached it.
    static void avautuneena(Road &road, QWidget *paa)
    {
        EXPECT_EQ(paa->screen()->geometry(), QRect(0, 0, 1366, 768)) << "the road's screen (offscreen:configfile)";
        for (int kierros = 0; kierros < 2; ++kierros) {
            bool perilla = false;
            QTimer::singleShot(0, paa, [&perilla] { perilla = true; });
            road.waitUntil([&] { return perilla; }, QStringLiteral("the main window shown"));
        }
    }

    // The whole product rows shown in the entry window inside the main window.
    static int naytetytTuoterivit(QWidget *paa)
    {
        frmLasku *l = lasku();
        if (!l)
            return 0;
        DataGrid *g = l->grdTuoterivit;
        auto *alue = paa->findChild<QMdiArea *>();
        const QRect ruudukko(g->viewport()->mapTo(paa, QPoint()), g->viewport()->size());
        const QRect nakyva = ruudukko & QRect(alue->viewport()->mapTo(paa, QPoint()), alue->viewport()->size());
        if (!g->isVisible() || nakyva.isEmpty())
            return 0;
        return nakyva.height() / g->verticalHeader()->defaultSectionSize();
    }

    // Invoice entry as a new user meets it: the main window as it opens holds five product rows at least,
    // and no text of the company list or the main window is cut short.
    void laskunsyottoAvautuu(Road &road)
    {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        EXPECT_EQ(leikatutTekstit(luettelo), QStringList());
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        avautuneena(road, paa);
        EXPECT_GE(naytetytTuoterivit(paa), 5) << paa->width() << '×' << paa->height();
        EXPECT_EQ(leikatutTekstit(paa), QStringList());
    }

    // The database list: every column caption whole and every column inside the window.
    static void tietokantaluetteloKokonaan(frmVuodet *vuodet)
    {
        DataGrid *g = vuodet->grdVuodet;
        int sarakkeet = 0;
        for (int i = 0; i < g->ColumnCount(); ++i) {
            EXPECT_LE(g->captionWidth(i), g->columnWidth(i)) << g->Columns(i).Caption().toStdString();
            sarakkeet += g->columnWidth(i);
        }
        EXPECT_LE(sarakkeet, g->viewport()->width());
        EXPECT_LE(g->mapTo(vuodet, QPoint(g->width(), 0)).x(), vuodet->width());
        EXPECT_LE(vuodet->frameGeometry().width(), 1366);
        EXPECT_EQ(leikatutTekstit(vuodet), QStringList());
    }
};

TEST_F(WholeTextsRoad, EntryFinvoiceAndLedgerWindowsShowTheirTextsWhole)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    QStringList finvoicessa;
    bool finvoiceNahty = false;
    const int tulos = road.run([&] {
        laskunsyottoAvautuu(road);
        // The extra field tied to the e-invoice address carries its one caption and tip.
        QStringList vihjeet;
        for (DataGrid *g : {lasku()->grdOts3, lasku()->grdOts4}) {
            for (int r = 0; r < g->model()->rowCount(); ++r) {
                if (g->Text(r, 0) == KoVerkkolaskukentta::otsikko())
                    vihjeet << g->model()->data(g->model()->index(r, 0), Qt::ToolTipRole).toString();
            }
        }
        EXPECT_EQ(vihjeet, QStringList({KoVerkkolaskukentta::vihje()}));

        QStringList vanhoissa;
        bool vanhatNahty = false;
        Road::answerNextDialog<frmVanhatLaskut>([&](frmVanhatLaskut &d) {
            vanhoissa = leikatutTekstit(&d);
            vanhatNahty = true;
            d.reject();
        });
        ASSERT_TRUE(road.chooseMenu(lasku(), QStringLiteral("mnuTiedostoAvaaLasku")));
        ASSERT_TRUE(road.waitUntil([&] { return vanhatNahty; }, QStringLiteral("the old invoices")));
        EXPECT_EQ(vanhoissa, QStringList());

        Road::answerNextDialog<frmXmlFinvoice>([&](frmXmlFinvoice &d) {
            for (int i = 0; i < d.SSTab1->count(); ++i) {
                d.SSTab1->setCurrentIndex(i);
                QCoreApplication::sendPostedEvents();
                finvoicessa << leikatutTekstit(&d);
            }
            finvoiceNahty = true;
            d.cmdPeruuta[1]->click();
        });
        ASSERT_TRUE(road.chooseMenu(frmLasku::loadedInstance(), QStringLiteral("mnuFinvoice")));
        ASSERT_TRUE(road.waitUntil([&] { return finvoiceNahty; }, QStringLiteral("the Finvoice window")));
        EXPECT_EQ(finvoicessa, QStringList());

        ASSERT_TRUE(reskontraan(road));
        QWidget *reskontra = road.waitForWindow(QStringLiteral("frmMDI"));
        ASSERT_TRUE(reskontra);
        avautuneena(road, reskontra);
        EXPECT_EQ(leikatutTekstit(reskontra), QStringList());

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(reskontra));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

TEST_F(WholeTextsRoad, InvoiceEntryShowsItsRowsWhereNothingMaximisesTheMainWindow)
{
    // As under xvfb-run without a window manager: the main window's maximised state is never honoured.
    EiMaksimointia eiMaksimointia;
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        laskunsyottoAvautuu(road);
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        ASSERT_TRUE(paa);
        EXPECT_FALSE(paa->isMaximized());
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_TRUE(road.windowsChecked().contains(QStringLiteral("frmMDI")));
}

TEST_F(WholeTextsRoad, DatabaseListAndCustomerCardsFitAndNameTheEInvoiceAddressOnce)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        ASSERT_TRUE(road.clickRow(luettelo, QStringLiteral("grdYritykset"), 0));
        ASSERT_TRUE(road.pressKey(luettelo, Qt::Key_Return));
        auto *vuodet = qobject_cast<frmVuodet *>(road.waitForWindow(QStringLiteral("frmVuodet")));
        ASSERT_TRUE(vuodet);
        tietokantaluetteloKokonaan(vuodet);

        Road::answerNextDialog<frmAvaaVuosi>([](frmAvaaVuosi &d) {
            d.optAsiakaskortisto->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.click(vuodet, QStringLiteral("cmdAvaa")));
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"), QStringLiteral("VELMOR ASIAKASKORTISTO - Esimerkki Oy"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmSelaustila")); }, QStringLiteral("the card view")));
        avautuneena(road, paa);
        // The register's windows one below the other, as they open in a window of that size.
        frmMDI::ladattuIkkuna()->laitaAllekkain();
        auto *kortti = qobject_cast<frmSelaustila *>(lapsiNakyvissa(QStringLiteral("frmSelaustila")));
        auto *rivit = qobject_cast<frmRivitila *>(lapsiNakyvissa(QStringLiteral("frmRivitila")));
        ASSERT_TRUE(kortti && rivit);
        const QWidget *alkuKehys = qobject_cast<QMdiSubWindow *>(kortti->parentWidget()) ? kortti->parentWidget() : kortti;
        for (const QSize koko : {QSize(700, 500), QSize(1300, 600), alkuKehys->size()}) {  // as it opened last
            SCOPED_TRACE(koko.width());
            QWidget *kehys = qobject_cast<QMdiSubWindow *>(kortti->parentWidget()) ? kortti->parentWidget() : kortti;
            kehys->resize(koko);
            QCoreApplication::sendPostedEvents();
            int verkkolaskuosoitteita = 0;
            for (int i = 0; i < kortti->Label1.count(); ++i) {
                QLabel *nimi = kortti->Label1[i];
                EXPECT_NE(nimi->text(), QStringLiteral("(ei käytössä)"));
                if (!nimi->isVisibleTo(kortti))
                    continue;
                QWidget *laatikko = kortti->Text1[i]->isVisibleTo(kortti) ? static_cast<QWidget *>(kortti->Text1[i])
                                                                            : kortti->Text2[i];
                EXPECT_LE(laatikko->mapTo(kortti, QPoint(laatikko->width(), 0)).x(), kortti->width()) << nimi->text().toStdString();
                EXPECT_GE(nimi->width(), nimi->fontMetrics().horizontalAdvance(nimi->text())) << nimi->text().toStdString();
                if (nimi->text() == KoVerkkolaskukentta::otsikko()) {
                    ++verkkolaskuosoitteita;
                    EXPECT_EQ(kortti->Text1[i]->property("DataField").toString(), QStringLiteral("Koodirivi"));
                    EXPECT_EQ(kortti->Text1[i]->toolTip(), KoVerkkolaskukentta::vihje());
                }
            }
            EXPECT_EQ(verkkolaskuosoitteita, 1);
        }
        DataGrid *g = rivit->grdRivitila;
        QStringList otsikolla;
        for (int i = 0; i < g->ColumnCount(); ++i) {
            if (!g->isColumnHidden(i) && g->Columns(i).Caption() == KoVerkkolaskukentta::otsikko())
                otsikolla << g->Columns(i).DataField();
        }
        EXPECT_EQ(otsikolla, QStringList({"Koodirivi"}));
        EXPECT_EQ(g->model()->headerData(g->Columns("Koodirivi").ColIndex(), Qt::Horizontal, Qt::ToolTipRole).toString(),
                  KoVerkkolaskukentta::vihje());
        EXPECT_EQ(leikatutTekstit(paa), QStringList());

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
