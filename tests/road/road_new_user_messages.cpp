// What a new user meets in the demo company's invoice entry, read from the window under the running
// event loop: an unknown customer or product number, an impossible date put back and a typed
// reference replaced each tell so in a note beside the field, inside the visible part of the
// window at the recommended arrangement; "Tyhjennä laskunsyöttöikkuna" asks before it throws
// unsaved rows away, and Peruuta keeps them; the main window's "Ikkuna" menu lists the open windows.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegion>
#include <QStatusBar>

using namespace platform::forms;

namespace {

class NewUserMessagesRoad : public DemoRoad {
protected:
    // The note of the entry window when it shows, whole, inside the part of the main window's
    // work area the user sees, and next to `kentta` (a rectangle of the window's inner area).
    static QString naytettyViesti(frmLasku *w, const QRect &kentta)
    {
        QLabel *l = w->findChild<QLabel *>(QStringLiteral("lblKenttaviesti"));
        if (!l || !l->isVisible())
            return QString();
        const QRect alueella = l->geometry();
        EXPECT_TRUE(w->alue->rect().contains(alueella)) << l->text().toStdString();
        const QMdiArea *tyoalue = frmMDI::ladattuIkkuna()->mdiArea;
        const QRect nakyvissa(l->mapTo(tyoalue->viewport(), QPoint(0, 0)), l->size());
        EXPECT_TRUE(tyoalue->viewport()->rect().contains(nakyvissa)) << l->text().toStdString();
        // Nothing clips or covers it: the window's own edges, its panels or another window.
        EXPECT_EQ(l->visibleRegion(), QRegion(l->rect())) << l->text().toStdString();
        const int rako = alueella.top() >= kentta.bottom() ? alueella.top() - kentta.bottom()
                                                           : kentta.top() - alueella.bottom();
        EXPECT_TRUE(rako >= 0 && rako <= 4) << l->text().toStdString();
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width());
        return l->text();
    }

    static QRect kentanAlue(frmLasku *w, QWidget *kentta) { return QRect(kentta->mapTo(w->alue, QPoint(0, 0)), kentta->size()); }

    static QRect solunAlue(frmLasku *w, DataGrid *g, int rivi, int sarake)
    {
        const QRect r = g->visualRect(g->model()->index(rivi, sarake));
        return QRect(g->viewport()->mapTo(w->alue, r.topLeft()), r.size());
    }

    static bool viestiPiilossa(frmLasku *w)
    {
        QLabel *l = w->findChild<QLabel *>(QStringLiteral("lblKenttaviesti"));
        return !l || !l->isVisible();
    }
};

TEST_F(NewUserMessagesRoad, DroppedValuesAreToldBesideTheFieldAndClearingAsksFirst)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        frmLasku *w = frmLasku::loadedInstance();
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuIkkunaSuositus")));
        ASSERT_TRUE(road.waitUntil([&] { return !w->parentWidget()->isMaximized(); }, QStringLiteral("the arrangement")));
        auto nappaile = [&](const QString &teksti, int lopuksi) { DemoRoad::nappaile(road, paa, teksti, lopuksi); };
        using LsGlobaalit::UserDataOts1;

        // An unknown customer number: the note under the number box.
        frmMDI::ladattuIkkuna()->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
        w->txtAsno->setFocus();
        nappaile(QStringLiteral("9999"), Qt::Key_Return);
        ASSERT_TRUE(road.waitUntil([&] { return !viestiPiilossa(w); }, QStringLiteral("the customer note")));
        const QString puuttuu = QStringLiteral("Asiakasnumeroa 9999 ei löydy kortistosta. Numero ja sen viite jäävät "
                                               "laskulle; asiakkaan voi lisätä kortistoon tallennettaessa.");
        EXPECT_EQ(naytettyViesti(w, kentanAlue(w, w->txtAsno)), puuttuu);
        EXPECT_EQ(w->stbTila->currentMessage(), puuttuu);

        // The next key hides it, in the status line too. An unknown product number: the note under its row.
        DataGrid *g = w->grdTuoterivit;
        ASSERT_TRUE(road.pressKey(paa, Qt::Key_F7));
        ASSERT_TRUE(road.waitUntil([&] { return viestiPiilossa(w); }, QStringLiteral("the note hidden")));
        EXPECT_EQ(w->stbTila->currentMessage(), QString());
        ASSERT_TRUE(road.waitUntil([&] { return paa->focusWidget() == g && g->Col() == 0; }, QStringLiteral("the new-row line")));
        nappaile(QStringLiteral("999"), Qt::Key_Return);
        ASSERT_TRUE(road.waitUntil([&] { return !viestiPiilossa(w); }, QStringLiteral("the product note")));
        ASSERT_TRUE(road.waitUntil([&] { return !g->EditActive(); }, QStringLiteral("the row stored")));
        EXPECT_EQ(naytettyViesti(w, solunAlue(w, g, 0, 0)), QStringLiteral("Tuotenumeroa 999 ei löydy."));
        EXPECT_EQ(rivit({"Tuotenumero"}), QStringList({"999"}));

        // An impossible date: the old one stays, and the note under the cell says so.
        DataGrid *o = w->grdOts1;
        const QString paivays = o->ShownText(1, 1);
        ASSERT_FALSE(paivays.isEmpty());
        o->setFocus();
        o->moveTo(1, 1);
        nappaile(QStringLiteral("31.02.2027"), Qt::Key_Return);
        ASSERT_TRUE(road.waitUntil([&] { return !viestiPiilossa(w) && !o->EditActive(); }, QStringLiteral("the date note")));
        EXPECT_EQ(naytettyViesti(w, solunAlue(w, o, 1, 1)),
                  QStringLiteral("Päiväys 31.02.2027 ei ole kelvollinen. Kenttään jäi entinen arvo %1.").arg(paivays));
        EXPECT_EQ(o->ShownText(1, 1), paivays);

        // A typed reference that the computed one replaces.
        o->moveTo(4, 1);
        nappaile(QStringLiteral("12345"), Qt::Key_Return);
        ASSERT_TRUE(road.waitUntil([&] { return !viestiPiilossa(w) && !o->EditActive(); }, QStringLiteral("the reference note")));
        const QString viite = UserDataOts1.arvo(4);
        ASSERT_NE(viite, QStringLiteral("12345"));
        EXPECT_EQ(naytettyViesti(w, solunAlue(w, o, 4, 1)),
                  QStringLiteral("Kirjoitettu viitenumero 12345 korvattiin viitteellä %1.").arg(viite));

        // The main window's "Ikkuna" lists the open windows; the entry window is one of them.
        QMenu *ikkunat = frmMDI::ladattuIkkuna()->mnuIkkuna;
        emit ikkunat->aboutToShow();
        QStringList luettelo;
        for (const QAction *a : ikkunat->actions())
            if (a->objectName().startsWith(QStringLiteral("mnuIkkunaluettelo(")))
                luettelo << a->text();
        EXPECT_EQ(luettelo.size(), frmMDI::ladattuIkkuna()->lapset().size());
        EXPECT_TRUE(luettelo.join(u'|').contains(w->windowTitle())) << luettelo.join(u'|').toStdString();

        // "Tyhjennä" with the unsaved row: the question of the close; Peruuta keeps everything.
        (void)Road::takeMessagesShown();
        Road::answerNextMessageBox(vbCancel);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoTyhjennaLasku")));
        QStringList kysytyt;
        ASSERT_TRUE(road.waitUntil([&] { return !(kysytyt += Road::takeMessagesShown()).isEmpty(); },
                                   QStringLiteral("the unsaved question")));
        EXPECT_EQ(kysytyt, QStringList({QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. "
                                                       "Tallennetaanko ennen poistumista?")}));
        EXPECT_EQ(rivit({"Tuotenumero"}), QStringList({"999"}));
        EXPECT_EQ(w->txtAsno->text(), QStringLiteral("9999"));

        Road::answerNextMessageBox(vbNo);  // the changed document is not saved
        Road::answerNextMessageBox(vbNo);  // no second backup
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
