// Payment entry on the road: from "Avoimet laskut", "Kirjaa &suoritus..." on the first demo invoice
// refuses a mistyped amount as Tab leaves its box, books 100 of it and an empty OK ends the run,
// after which the list shows the new open amount; a search by the customer's name and "&Valitse"
// reach the same payment dialog; "&Ennakkosuoritus..." adds an advance payment that the list shows
// as "ENSU".
#include "road/ledger_road.h"

#include "app/frmMDI.h"
#include "ledger/frmAvoimetLaskut.h"
#include "ledger/frmKirjaaEnsu.h"
#include "ledger/frmKirjaaSuoritus.h"
#include "ledger/frmSeuraavaKirjattava.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "registers/frmKoHakutulos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace platform::forms;

namespace {

class LedgerPaymentsRoad : public DemoLedgerRoad {};

// An amount as the list shows it ("1 234,50"), in cents.
qint64 sentteina(const QString &teksti)
{
    QString t = teksti;
    t.remove(u' ').remove(QChar(0xA0)).replace(u',', u'.');
    return qRound64(t.toDouble() * 100);
}

void kirjoita(QLineEdit *box, const QString &teksti)
{
    box->selectAll();
    QTest::keyClicks(box, teksti);
}

// The row of the list with that invoice number, or -1.
int rivi(frmAvoimetLaskut *w, const QString &numero)
{
    for (int r = 0; r < w->grdAvoimetLaskut->RowCount(); ++r)
        if (w->grdAvoimetLaskut->Text(r, 4) == numero)
            return r;
    return -1;
}

TEST_F(LedgerPaymentsRoad, APaymentIsBookedByNumberAndReachedByNameAndAnAdvanceIsEntered)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    Road road;
    const int tulos = road.run([&] {
        frmAvoimetLaskut *w = reskontraan(road);
        ASSERT_TRUE(w);
        const QString numero = w->grdAvoimetLaskut->Text(0, 4);
        const QString nimi = w->grdAvoimetLaskut->Text(0, 2);
        const qint64 ennen = sentteina(w->grdAvoimetLaskut->Text(0, 8));
        ASSERT_GT(ennen, 10000);

        // 100 paid on the current row's invoice, then an empty OK.
        Road::answerNextDialog<frmSeuraavaKirjattava>([&](frmSeuraavaKirjattava &d) {
            EXPECT_EQ(d.txtLsno->text(), numero);
            Road::answerNextDialog<frmKirjaaSuoritus>([&](frmKirjaaSuoritus &p) {
                EXPECT_EQ(p.lblLasku->text(), numero);
                // A mistyped amount is told as Tab leaves the box, the focus back in it and
                // nothing split meanwhile.
                QApplication::setActiveWindow(&p);
                p.txtSuoritusMk->setFocus(Qt::MouseFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), p.txtSuoritusMk);
                kirjoita(p.txtSuoritusMk, QStringLiteral("9x5,93"));
                EXPECT_EQ(p.txtAvoimeksiJaa->text() + p.lblKayttamatta->text(), QString());
                Road::answerNextMessageBox(vbOK);
                QTest::keyClick(p.txtSuoritusMk, Qt::Key_Tab);
                QApplication::processEvents();
                EXPECT_EQ(Road::takeMessagesShown(), QStringList{QStringLiteral("Syötä vain numeroita ja , tai .")});
                EXPECT_EQ(QApplication::focusWidget(), p.txtSuoritusMk);
                kirjoita(p.txtSuoritusMk, QStringLiteral("100"));
                EXPECT_EQ(sentteina(p.txtAvoimeksiJaa->text()), ennen - 10000);
                p.cmdOKjatka->click();
            });
            d.cmdOK->click();
            d.txtLsno->clear();
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuMuokkaaKirjaaSuoritus")));
        ASSERT_TRUE(road.waitUntil(
            [&] {
                frmAvoimetLaskut *u = frmAvoimetLaskut::ladattu();
                const int r = u ? rivi(u, numero) : -1;
                return r >= 0 && sentteina(u->grdAvoimetLaskut->Text(r, 8)) == ennen - 10000;
            },
            QStringLiteral("the new open amount in the list")));

        // A search by a part of the customer's name, and "&Valitse" on the hit.
        w = frmAvoimetLaskut::ladattu();
        Road::answerNextDialog<frmSeuraavaKirjattava>([&](frmSeuraavaKirjattava &d) {
            d.txtLsno->setText(u'"' + nimi.left(4));
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuMuokkaaKirjaaSuoritus")));
        ASSERT_TRUE(road.waitUntil([] { return frmKoHakutulos::ladattu() && frmKoHakutulos::ladattu()->isVisible(); },
                                   QStringLiteral("the search's hits")));
        frmKoHakutulos *hakutulos = frmKoHakutulos::ladattu();
        QString tavoitettu;
        bool jatkui = false;
        Road::answerNextDialog<frmKirjaaSuoritus>([&](frmKirjaaSuoritus &p) {
            tavoitettu = p.lblAsiakas->text();
            Road::answerNextDialog<frmSeuraavaKirjattava>([&](frmSeuraavaKirjattava &d) {
                jatkui = true;
                d.cmdPeruuta->click();
            });
            p.cmdPeruutaJatka->click();
        });
        ASSERT_TRUE(road.click(hakutulos, QStringLiteral("cmdValitse")));
        ASSERT_TRUE(road.waitUntil([&] { return jatkui; }, QStringLiteral("the run going on after the payment dialog")));
        EXPECT_EQ(tavoitettu, nimi);

        // An advance payment entered by hand.
        ASSERT_TRUE(road.waitUntil([] { return frmAvoimetLaskut::ladattu() != nullptr; }, QStringLiteral("the list")));
        w = frmAvoimetLaskut::ladattu();
        Road::answerNextDialog<frmKirjaaEnsu>([&](frmKirjaaEnsu &d) {
            d.txtAsiakasnumero->setText(QStringLiteral("1007"));
            kirjoita(d.txtSuoritusMk, QStringLiteral("50"));
            d.txtSuorituspaiva->setText(QStringLiteral("1.4.2025"));
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuMuokkaaLisaaEnsu")));
        ASSERT_TRUE(road.waitUntil(
            [&] {
                frmAvoimetLaskut *u = frmAvoimetLaskut::ladattu();
                return u && rivi(u, QStringLiteral("ENSU")) >= 0;
            },
            QStringLiteral("the advance payment in the list")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
