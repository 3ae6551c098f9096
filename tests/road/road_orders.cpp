// Orders and delivery notes on the road: the demo company's invoice entry switched to an order, a
// product row typed, "T&ilaus" > "&Tallenna" stores it and raises the product's outgoing quantity;
// switched to a delivery note, the order's heading row comes first, and "Lä&hete" > "Talle&nna"
// stores the note and deletes the order after the question. Then a new order printed to a PDF
// ("Tulo&sta", the PDF printer) is stored by Yes to "Tallennetaanko tilaus?".
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_globals.h"
#include "documents/saving/save_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/testhook.h"
#include "platform/printer/PdfBackend.h"
#include "report_engine/frmTulostin.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

using namespace platform::forms;

namespace {

class OrdersRoad : public DemoRoad {
protected:
    void SetUp() override
    {
        DemoRoad::SetUp();
        asennaLomakkeet();
    }

    QString kanta() const { return root + QStringLiteral("/esimerkki/esimerkki.qas"); }

    QStringList numerot(const char *taulu) const
    {
        QStringList t;
        auto db = platform::dao::Database::open(kanta());
        if (!db.TableDefs.Exists(QString::fromLatin1(taulu)))
            return t;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste FROM ") + QString::fromLatin1(taulu),
                                   platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString();
        return t;
    }

    static double menossa(const QString &tuote)
    {
        auto db = platform::dao::Database::open(LsTiedosto::tuotekortisto());
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Nz([Menossa kpl], 0) FROM Tuotteet WHERE Tuotenumero = ?"),
                                   platform::dao::dbOpenSnapshot, {tuote});
        return rs.Eof() ? -1 : rs.Fields[0].Value().toDouble();
    }
};

TEST_F(OrdersRoad, AnOrderIsStoredConsumedByItsDeliveryNoteAndAPrintedOneStoredOnYes)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        frmLasku *w = frmLasku::loadedInstance();
        DataGrid *g = w->grdTuoterivit;
        const double ennen = menossa(QStringLiteral("200"));
        ASSERT_GE(ennen, 0);
        const QStringList tilauksetEnnen = numerot("Tilausotsikot");
        const QStringList lahetteetEnnen = numerot("Laheteotsikot");

        ASSERT_TRUE(road.click(w, QStringLiteral("optTilaus")));
        ASSERT_TRUE(road.waitUntil([] { return LsGlobaalit::gNykyinenVaihe == QLatin1String("tilaus"); },
                                   QStringLiteral("the order kind")));
        const QString tilausnumero = LsGlobaalit::UserDataOts1.arvo(0);
        EXPECT_FALSE(tilausnumero.isEmpty());

        // A product number and Enter, then the quantity.
        auto nappaile = [&](const QString &teksti) { DemoRoad::nappaile(road, paa, teksti, Qt::Key_Return); };
        auto kirjoitaRivi = [&](const QString &tuote, const QString &maara) {
            w->txtAsno->setFocus();
            ASSERT_TRUE(road.pressKey(paa, Qt::Key_F7));
            ASSERT_TRUE(road.waitUntil([&] { return paa->focusWidget() == g && g->Col() == 0; },
                                       QStringLiteral("the new-row line")));
            nappaile(tuote);
            ASSERT_TRUE(road.waitUntil([&] { return !g->EditActive() && g->Col() == 3; }, QStringLiteral("the quantity")));
            nappaile(maara);
            ASSERT_TRUE(road.waitUntil([&] { return !g->EditActive(); }, QStringLiteral("the quantity stored")));
        };
        kirjoitaRivi(QStringLiteral("200"), QStringLiteral("3"));

        // "T&ilaus" > "&Tallenna": an order without a customer is asked about first (No would keep
        // it unsaved); the number box proposes the order's number; the window is kept.
        const QString tilausIlmanAsiakasta = QStringLiteral("Tilauksella ei ole asiakkaan nimeä. Tallennetaanko silti?");
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoTallennaTilaus")));
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the customer question")));
        EXPECT_EQ(Road::takeMessagesShown(), QStringList{tilausIlmanAsiakasta});
        EXPECT_EQ(numerot("Tilausotsikot"), tilauksetEnnen);
        Road::answerNextMessageBox(vbYes);
        testhook::queueInputBoxDefault();
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoTallennaTilaus")));
        ASSERT_TRUE(road.waitUntil([&] { return numerot("Tilausotsikot").size() == tilauksetEnnen.size() + 1; },
                                   QStringLiteral("the stored order")));
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the clear question")));
        EXPECT_EQ(Road::takeMessagesShown(), QStringList({tilausIlmanAsiakasta, QStringLiteral("Tyhjennetäänkö syöttöikkuna?")}));
        EXPECT_EQ(menossa(QStringLiteral("200")), ennen + 3);

        // As a delivery note: the order's heading row first.
        ASSERT_TRUE(road.click(w, QStringLiteral("optLahete")));
        ASSERT_TRUE(road.waitUntil([] { return LsGlobaalit::gNykyinenVaihe == QStringLiteral("lähete"); },
                                   QStringLiteral("the delivery-note kind")));
        const QStringList rivit = rivipuskurinRivit({"Nimike"});
        ASSERT_EQ(rivit.size(), 2);
        EXPECT_TRUE(rivit.first().startsWith(QStringLiteral("Tilaus ") + tilausnumero + QStringLiteral(" / ")))
            << rivit.first().toStdString();

        // "Lä&hete" > "Talle&nna": Yes to saving without a customer and to deleting the order, then a
        // new document.
        Road::answerNextMessageBox(vbYes);
        testhook::queueInputBoxDefault();
        Road::answerNextMessageBox(vbYes);
        Road::answerNextMessageBox(vbYes);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoTallennaLahete")));
        ASSERT_TRUE(road.waitUntil([&] { return numerot("Laheteotsikot").size() == lahetteetEnnen.size() + 1; }, QStringLiteral("the stored note")));
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the questions")));
        EXPECT_EQ(Road::takeMessagesShown(),
                  QStringList({QStringLiteral("Lähetteellä ei ole asiakkaan nimeä. Tallennetaanko silti?"),
                               QStringLiteral("Poistetaanko tilaus '") + tilausnumero + QStringLiteral("' levyltä?"),
                               QStringLiteral("Tyhjennetäänkö syöttöikkuna?")}));
        EXPECT_EQ(numerot("Tilausotsikot"), tilauksetEnnen);
        EXPECT_FALSE(LsGlobaalit::gLaskuMuuttunut);
        ASSERT_TRUE(road.waitUntil([&] { return g->RowCount() == 0; }, QStringLiteral("the new document")));

        // A new order printed to a PDF; Yes to the question stores it under the proposed number.
        ASSERT_TRUE(road.click(w, QStringLiteral("optTilaus")));
        ASSERT_TRUE(road.waitUntil([] { return LsGlobaalit::gNykyinenVaihe == QLatin1String("tilaus"); },
                                   QStringLiteral("the order kind again")));
        kirjoitaRivi(QStringLiteral("200"), QStringLiteral("2"));
        const QString toinenNumero = LsGlobaalit::UserDataOts1.arvo(0);
        EXPECT_FALSE(tilauksetEnnen.contains(toinenNumero));
        Road::answerNextDialog<frmTulostin>([&](frmTulostin &d) {
            const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
            ASSERT_GE(rivi, 0);
            d.lst->setCurrentIndex(rivi);
            d.cmdOK->click();
        });
        QString pdf;
        testhook::queueCommonDialog([&](CommonDialog &d) {
            // "Tallenna" on the proposed name, in the proposed folder.
            if (d.FileName.isEmpty())
                return false;
            d.FileName = QDir(QFileInfo(d.InitDir).isDir() ? d.InitDir : QDir::currentPath()).filePath(d.FileName);
            pdf = d.FileName;
            return true;
        });
        Road::answerNextMessageBox(vbYes);  // printed without a customer
        Road::answerNextMessageBox(vbYes);
        testhook::queueInputBoxDefault();
        ASSERT_TRUE(road.click(w, QStringLiteral("cmdTulosta")));
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0 && !w->gLsTulostusKaynnissa; },
                                   QStringLiteral("the print and the save")));
        EXPECT_EQ(Road::takeMessagesShown(), QStringList({tilausIlmanAsiakasta, QStringLiteral("Tallennetaanko tilaus?")}));
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_TRUE(QFileInfo(pdf).size() > 0) << pdf.toStdString();
        EXPECT_EQ(numerot("Tilausotsikot"), tilauksetEnnen + QStringList{toinenNumero});
        EXPECT_EQ(menossa(QStringLiteral("200")), ennen + 3 + 2);
        // Stored: the screen is ready for the next document.
        EXPECT_FALSE(LsGlobaalit::gLaskuMuuttunut);
        EXPECT_EQ(g->RowCount(), 0);

        Road::answerNextMessageBox(vbNo);  // no second backup
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
