// The Finvoice writer window on the road: the demo company's invoice entry, "&Finvoice..." showing
// the latest day's range on the company's settings, then a typed invoice sent to "Verkkolasku",
// which saves it and offers its number; "&Peruuta" keeps the window's values.
#include "road/demo_road.h"
#include "road/road.h"

#include "einvoice/frmFinvoiceMaksetusta.h"
#include "einvoice/frmXmlFinvoice.h"
#include "einvoice/xml_schemas.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace platform::forms;

namespace {

class FinvoiceWriterRoad : public DemoRoad {};

TEST_F(FinvoiceWriterRoad, MenuShowsTheDaysRangeAndTheButtonTheSavedNumber)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    struct Nakyma {
        QString eka, vika, tiedosto, lahettaja;
        bool suositeltuVersio = false, eiLaheteta = false;
    };
    Nakyma valikosta, painikkeesta;
    auto katso = [](Nakyma &n) {
        return [&n](frmXmlFinvoice &d) {
            n = {d.txtEkaLsno->text(),  d.txtVikaLsno->text(), d.txtTiedosto->text(), d.txtfspid->text(),
                 d.optFinvoiceVersio20->isChecked() && d.optFinvoiceVersio20->text().contains(QStringLiteral("suositus")),
                 d.optEiLaheteta->isChecked()};
            d.cmdPeruuta[0]->click();
        };
    };
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        frmLasku *w = frmLasku::loadedInstance();

        Road::answerNextDialog<frmXmlFinvoice>(katso(valikosta));
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuFinvoice")));
        ASSERT_TRUE(road.waitUntil([&] { return !valikosta.eka.isEmpty(); }, QStringLiteral("the writer window")));

        // One typed row for a named customer, then "Verkkolasku".
        DataGrid *g = w->grdTuoterivit;
        g->setFocus();
        const struct {
            int sarake;
            const char *teksti;
        } solut[] = {{2, "Suunnittelu"}, {3, "1"}, {5, "10"}};
        for (const auto &s : solut) {
            g->moveTo(0, s.sarake);
            ASSERT_TRUE(g->openEditor(QString()));
            QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(s.teksti));
            ASSERT_TRUE(g->commitEdit());
        }
        LsGlobaalit::UserDataLaskOs(0, 1) = QStringLiteral("Asiakas Oy");
        LsGlobaalit::UserDataLaskOs.Refresh();
        // The typed row's total is still open when the button is pressed: the zero-total question.
        Road::answerNextMessageBox(vbYes);
        Road::answerNextDialog<frmXmlFinvoice>(katso(painikkeesta));
        ASSERT_TRUE(road.click(w, QStringLiteral("cmdFinvoice")));
        ASSERT_TRUE(road.waitUntil([&] { return !painikkeesta.eka.isEmpty(); }, QStringLiteral("the writer window again")));
        // Leaving with the new invoice saved: only the backup offer.
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    // The demo's latest day holds invoice 5 alone; the button saved invoice 8 and offered it.
    EXPECT_EQ(valikosta.eka, QStringLiteral("5"));
    EXPECT_EQ(valikosta.vika, QStringLiteral("5"));
    EXPECT_EQ(valikosta.tiedosto, root + QStringLiteral("/.finvoice/lasku-**.xml"));
    EXPECT_EQ(valikosta.lahettaja, QStringLiteral("003712345671"));
    EXPECT_TRUE(valikosta.suositeltuVersio);  // the version the window recommends
    EXPECT_TRUE(valikosta.eiLaheteta);
    EXPECT_EQ(painikkeesta.eka, QStringLiteral("8"));
    EXPECT_EQ(painikkeesta.vika, QStringLiteral("8"));
    EXPECT_EQ(tallennetut(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/esimerkki/finvoice.oma")));
}

TEST_F(FinvoiceWriterRoad, OkWritesTheDemoRangeIntoAValidFramedFile)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    QString tiedosto;
    bool suljettu = false;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        frmLasku *w = frmLasku::loadedInstance();
        Road::answerNextDialog<frmXmlFinvoice>([&](frmXmlFinvoice &d) {
            d.txtEkaLsno->setText(QStringLiteral("1"));
            tiedosto = d.txtTiedosto->text().replace(QStringLiteral("**"), d.txtEkaLsno->text() + u'-' + d.txtVikaLsno->text());
            // The file is framed because the user ticks "SOAP-kehys (soap-env)": not sent, it is the user's.
            EXPECT_TRUE(d.chkSoapFrame->isEnabled());
            EXPECT_FALSE(d.chkSoapFrame->isChecked());
            d.chkSoapFrame->click();
            // Today's demo invoice is partly paid: written all the same.
            Road::answerNextDialog<frmFinvoiceMaksetusta>([](frmFinvoiceMaksetusta &q) { q.cmdKylla->click(); });
            Road::answerNextMessageBox(vbOK);  // "JATKETAAN"
            d.cmdOK[0]->click();
            suljettu = d.suljettu();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuFinvoice")));
        ASSERT_TRUE(road.waitUntil([&] { return suljettu; }, QStringLiteral("the written file")));
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    QFile f(tiedosto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << tiedosto.toStdString();
    const QByteArray tavut = f.readAll();
    EXPECT_FALSE(tavut.contains("></")) << tavut.toStdString();
    const QByteArrayList asiakirjat = testikaytto::xmlAsiakirjat(tavut);
    ASSERT_EQ(asiakirjat.size(), 10);  // a frame and a message for each demo invoice
    for (const QByteArray &asiakirja : asiakirjat)
        EXPECT_EQ(testikaytto::skeemanVirheet(asiakirja, testikaytto::finvoiceSkeema(asiakirja.startsWith("<SOAP-ENV:Envelope")
                                                                                      ? "envelope.xsd"
                                                                                      : "Finvoice2.01.xsd")),
                  QString());
}

}  // namespace
