// The Finvoice viewer on the road: the company list's "Tarkastele &finvoice laskuja" lists the demo
// batch and, its viewer choice untouched, shows the chosen invoice as a page in the browser; the writer's "&Nettiselaimeen" writes
// the demo range and opens the viewer on the file written.
#include "road/demo_road.h"
#include "road/road.h"

#include "einvoice/frmFinvoiceMaksetusta.h"
#include "einvoice/frmXmlFinvoice.h"
#include "einvoice_viewer/frmFinvoiceKatselu.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>

using namespace platform::forms;

namespace {

// Drives the Finvoice viewer through two whole program runs, each scripted as a lambda that Road
// runs. The first opens the viewer from the company list, loads a batch by hand and has one
// invoice shown as a page; the second reaches it from the writer's browser button. Window contents
// are copied into locals during a run and checked once it has ended. The expected buyer and total
// come from the demo company's own database, so the page is compared with the register rather than
// with the viewer's list.
class FinvoiceViewerRoad : public DemoRoad {
protected:
    struct Demolasku {
        QString numero, nimi, summa;
    };
    // The demo invoice of that number as the page must show it: its buyer and its total written
    // as the page writes amounts.
    Demolasku demolasku(const QString &numero) const
    {
        auto db = platform::dao::Database::open(root + QStringLiteral("/esimerkki/esimerkki.qas"));
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskutusnimi, Loppusumma FROM Laskuotsikot WHERE Laskunnumero = ?"),
                                   platform::dao::dbOpenSnapshot, {numero});
        // An unknown number gives three empty strings. As contains() is true for an empty string,
        // the caller asserts that the name is not empty before searching the page.
        if (rs.Eof())
            return {};
        // Two decimals and a decimal comma, with no thousands separator: 1234.5 becomes "1234,50".
        return {numero, rs.Fields[0].Value().toString(),
                QString::number(rs.Fields[1].Value().toDouble(), 'f', 2).replace(u'.', u',')};
    }
    // The page's text without its markup.
    static QString sivunTeksti(const QString &polku)
    {
        // Tags are removed without leaving a space, then each run of whitespace becomes one space:
        // "<b>12,00</b>", a line break and "euroa" give "12,00 euroa". The character class also
        // matches line breaks, so a tag split over two lines goes too.
        QString t = QString::fromUtf8(platform::text::readBytes(polku));
        t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        return t.simplified();
    }
    QString demoera() const { return root + QStringLiteral("/.finvoice/lasku-1-7.xml"); }
};

TEST_F(FinvoiceViewerRoad, CompanyListShowsTheChosenInvoiceOfTheDemoBatch)
{
    ASSERT_TRUE(QFile::exists(demoera()));
    platform::shell::ShellRecorder shell;
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    QStringList merkinnat;
    QString sivu;
    Road road;
    // A failed ASSERT inside the lambda leaves only the lambda; the test body goes on after the
    // run. The size check below therefore guards the indexing of merkinnat.
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnutfv")));
        auto *katselu = dynamic_cast<frmFinvoiceKatselu *>(road.waitForWindow(QStringLiteral("frmFinvoiceKatselu")));
        ASSERT_TRUE(katselu);
        EXPECT_EQ(katselu->lstLaskut->count(), 0);  // nothing listed by itself
        katselu->txtFinvoicet->setText(demoera());
        EXPECT_TRUE(katselu->optOletusSelain->isChecked());  // a fresh viewer shows the page as it is
        ASSERT_TRUE(road.click(katselu, QStringLiteral("cmdHae")));
        ASSERT_TRUE(road.waitUntil([&] { return katselu->lstLaskut->count() == 7; }, QStringLiteral("the demo batch listed")));
        for (int i = 0; i < katselu->lstLaskut->count(); ++i)
            merkinnat << katselu->lstLaskut->item(i)->text();
        // Rows count from zero, so 2 is the third entry. Choosing a row other than the first shows
        // that the page follows the selection.
        ASSERT_TRUE(road.clickRow(katselu, QStringLiteral("lstLaskut"), 2));
        ASSERT_TRUE(road.waitUntil([&] { return katselu->lstLaskut->currentRow() == 2; }, QStringLiteral("the third entry")));
        ASSERT_TRUE(road.click(katselu, QStringLiteral("cmdNayta")));
        ASSERT_TRUE(road.waitUntil([&] { return !shell.opened.isEmpty(); }, QStringLiteral("the page opened")));
        sivu = shell.opened.first();
        ASSERT_TRUE(road.click(katselu, QStringLiteral("cmdPoistu")));
        ASSERT_TRUE(road.waitForWindowGone(QStringLiteral("frmFinvoiceKatselu")));
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    ASSERT_EQ(merkinnat.size(), 7);
    // The row text is parsed back into its parts, and its invoice number is the key for the
    // database lookup.
    const FinvoiceKatselu::Listarivi kolmas = FinvoiceKatselu::finv_Listarivi(merkinnat[2]);
    const Demolasku odotettu = demolasku(kolmas.laskunnumero);
    ASSERT_FALSE(odotettu.nimi.isEmpty()) << merkinnat[2].toStdString();
    EXPECT_EQ(kolmas.asiakas, odotettu.nimi);
    EXPECT_TRUE(sivu.endsWith(QStringLiteral("/~tmp-velmor.html"))) << sivu.toStdString();
    const QString teksti = sivunTeksti(sivu);
    for (const QString &osa : {odotettu.nimi, odotettu.numero, odotettu.summa})
        EXPECT_TRUE(teksti.contains(osa)) << osa.toStdString() << "\n" << teksti.toStdString();
    // The page is that invoice's own: no other demo invoice's total on it.
    for (int i : {0, 1, 3, 4, 5, 6}) {
        const Demolasku muu = demolasku(FinvoiceKatselu::finv_Listarivi(merkinnat[i]).laskunnumero);
        // An invoice with the same total as the chosen one proves nothing and is skipped. The
        // leading ": " keeps 12,00 from matching inside 112,00.
        if (muu.summa != odotettu.summa)
            EXPECT_FALSE(teksti.contains(QStringLiteral(": ") + muu.summa + QStringLiteral(" euroa"))) << muu.summa.toStdString();
    }
}

TEST_F(FinvoiceViewerRoad, WritersBrowserButtonListsTheWrittenRange)
{
    // Takes the ready-made batch away, so the rows listed later cannot come from it.
    QFile::remove(demoera());
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    QString listattu, tyokansio;
    QStringList merkinnat;
    bool valmis = false;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        frmLasku *w = frmLasku::loadedInstance();
        // Answers are queued before the action that needs them: this one before the menu choice,
        // the nested ones before cmdSelaimeen is clicked.
        Road::answerNextDialog<frmXmlFinvoice>([&](frmXmlFinvoice &d) {
            d.txtEkaLsno->setText(QStringLiteral("1"));
            d.txtVikaLsno->setText(QStringLiteral("5"));
            // Today's demo invoice is partly paid: written all the same.
            Road::answerNextDialog<frmFinvoiceMaksetusta>([](frmFinvoiceMaksetusta &q) { q.cmdKylla->click(); });
            Road::answerNextMessageBox(vbOK);  // "JATKETAAN"
            Road::answerNextDialog<frmFinvoiceKatselu>([&](frmFinvoiceKatselu &k) {
                listattu = k.txtFinvoicet->text();
                tyokansio = k.tyokansio();
                for (int i = 0; i < k.lstLaskut->count(); ++i)
                    merkinnat << k.lstLaskut->item(i)->text();
                // Unlike in the first road, the list is already filled and its first row current
                // without cmdHae.
                EXPECT_EQ(k.lstLaskut->currentRow(), 0);
                k.cmdPoistu->click();
            });
            d.cmdSelaimeen->click();
            d.cmdPeruuta[0]->click();
            // Set last, so the wait below also covers closing the writer.
            valmis = true;
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuFinvoice")));
        ASSERT_TRUE(road.waitUntil([&] { return valmis; }, QStringLiteral("the viewer on the written file")));
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    // The file name carries the typed range: 1 and 5 give lasku-1-5.xml.
    const QString kirjoitettu = root + QStringLiteral("/.finvoice/lasku-1-5.xml");
    EXPECT_EQ(listattu, kirjoitettu);
    EXPECT_TRUE(QFile::exists(kirjoitettu));
    EXPECT_EQ(tyokansio, root + QStringLiteral("/.finvoice/"));
    ASSERT_EQ(merkinnat.size(), 5);
    // Rows follow the invoice numbers: row 0 is invoice 1, row 4 is invoice 5.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(FinvoiceKatselu::finv_Listarivi(merkinnat[i]).laskunnumero, QString::number(i + 1)) << merkinnat[i].toStdString();
}

}  // namespace
