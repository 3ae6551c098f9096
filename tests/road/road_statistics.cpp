// The statistics road: the demo company started straight into invoice entry, "Ti&lasto" →
// "&Myynti tuotteittain..." over the demo month to the screen, then again to the PDF printer,
// whose file reads as the statistic with its sums in the Finnish form; then the purchase-price basis
// of the margins through "Katelaskelmien m&ääritykset...": accepted it is kept, cancelled forgotten.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "platform/printer/printers.h"
#include "report_engine/frmRuudulle.h"
#include "report_engine/frmTulostin.h"
#include "foundation/settings_files.h"
#include "foundation/session_globals.h"
#include "statistics/frmMaaritaKatelaskelmat.h"
#include "statistics/frmAutoHistoria.h"
#include "statistics/frmTilastoKysy.h"
#include "statistics/frmTilastoMyyja.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

using namespace platform::forms;

namespace {

class StatisticsRoad : public DemoRoad {};

// The next printout goes to the PDF printer, saved where its dialog proposes under the proposed
// name with `etuliite` before it (so that no printout replaces another); `pdf` gets the file.
void tilastonPdfTulostimelle(QString &pdf, const QString &etuliite)
{
    Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
        const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
        ASSERT_GE(rivi, 0);
        d.lst->setCurrentIndex(rivi);
        d.cmdOK->click();
    });
    testhook::queueCommonDialog([&pdf, etuliite](CommonDialog &d) {
        if (d.FileName.isEmpty())
            return false;
        d.FileName = QDir(QFileInfo(d.InitDir).isDir() ? d.InitDir : QDir::currentPath())
                         .filePath(etuliite + QFileInfo(d.FileName).fileName());
        pdf = d.FileName;
        return true;
    });
}

// The text of a PDF file as pdftotext lays it out; empty without pdftotext.
QString tilastonPdfTeksti(const QString &pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return QString();
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void vastaaMyynti(QRadioButton *frmTilastoKysy::*kohde)
{
    Road::answerNextDialog<frmTilastoKysy>([kohde](frmTilastoKysy &d) {
        d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
        d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
        d.optKaikki->setChecked(true);
        (d.*kohde)->setChecked(true);
        d.cmdTulosta->click();
    });
}

TEST_F(StatisticsRoad, SalesByProductOverTheDemoMonthAndTheMarginSettings)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));

    QString pdf, suorituksetPdf, tunnusPdf;
    QStringList koodit;
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("the invoice-entry window")));
        auto *lasku = qobject_cast<frmLasku *>(lapsiNakyvissa(QStringLiteral("frmLasku")));
        ASSERT_TRUE(lasku);
        ASSERT_EQ(lasku->mnuTilasto->title(), QStringLiteral("Ti&lasto"));

        // To the screen: the demo month's products with their sums.
        vastaaMyynti(&frmTilastoKysy::optRuudulle);
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuMyyntiTuotteittain")));
        ASSERT_TRUE(road.waitUntil([] { return frmRuudulle::nykyinen() && frmRuudulle::nykyinen()->isVisible(); },
                                   QStringLiteral("the screen window")));
        frmRuudulle *ruutu = frmRuudulle::nykyinen();
        EXPECT_EQ(ruutu->windowTitle(),
                  QStringLiteral("Myyntitilasto tuotteittain / Jakso: 1.3.2025 - 31.3.2025 / Rajaus = "));
        auto &rs = ruutu->datRuudulle.Recordset;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            koodit << rs.Fields[QStringLiteral("Koodi")].Value().toString();

        // To the PDF printer, saved as its dialog proposes.
        vastaaMyynti(&frmTilastoKysy::optKirjoittimelle);
        Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
            const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
            ASSERT_GE(rivi, 0);
            d.lst->setCurrentIndex(rivi);
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            if (d.FileName.isEmpty())
                return false;
            d.FileName = QDir(QFileInfo(d.InitDir).isDir() ? d.InitDir : QDir::currentPath()).filePath(d.FileName);
            pdf = d.FileName;
            return true;
        });
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuMyyntiTuotteittain")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the printout")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        // The purchase prices of the demo register are without VAT until the user says otherwise.
        bool nettoAluksi = false;
        Road::answerNextDialog<frmMaaritaKatelaskelmat>([&](frmMaaritaKatelaskelmat &d) {
            nettoAluksi = d.optNetto->isChecked();
            d.optBrutto->click();
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuTilastoMaaritaKatelaskelmat")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the margin settings")));
        EXPECT_TRUE(nettoAluksi);
        EXPECT_EQ(VareZevYht2::fe_LueAsetus(QmvAloitus::gTyoHakemisto + QStringLiteral("maarkate.oma"), QString(),
                                            QStringLiteral("optBrutto")),
                  QStringLiteral("True"));
        EXPECT_EQ(frmMaaritaKatelaskelmat::peruste(), Tilasto::Ostohintaperuste::Brutto);
        // The seller's margins take it: Laskutuksen käsikirja costs 22,00 with 13.5 % VAT, 19,38 without;
        // Anna Laine sold 4 for 140,40 after the invoice discount.
        Road::answerNextDialog<frmTilastoMyyja>([](frmTilastoMyyja &d) {
            d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
            d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
            d.optYksiMyyja->setChecked(true);
            d.txtMyyja->setText(QStringLiteral("Anna Laine"));
            d.optKaikkiTuotteet->setChecked(true);
            d.optRuudulle->setChecked(true);
            d.cmdTulosta->click();
        });
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuMyyjanMyyntiTuotteittain")));
        ASSERT_TRUE(road.waitUntil([] { return frmRuudulle::nykyinen() && frmRuudulle::nykyinen()->isVisible()
                                               && frmRuudulle::nykyinen()->windowTitle().startsWith(QStringLiteral("Myyjä")); },
                                   QStringLiteral("the seller's sales on screen")));
        EXPECT_EQ(frmRuudulle::nykyinen()->windowTitle(), QStringLiteral("Myyjä anna laine"));
        QStringList myyjanRivit;
        {
            auto &m = frmRuudulle::nykyinen()->datRuudulle.Recordset;
            for (m.MoveFirst(); !m.Eof(); m.MoveNext())
                myyjanRivit << m.Fields[QStringLiteral("Koodi")].Value().toString() + u':'
                                   + QString::number(m.Fields[QStringLiteral("[veroton yht]")].Value().toDouble(), 'f', 2)
                                   + u':' + QString::number(m.Fields[QStringLiteral("[kate yht]")].Value().toDouble(), 'f', 2);
        }
        // Konsultointi has no purchase price: its whole net is margin.
        EXPECT_EQ(myyjanRivit, (QStringList{QStringLiteral("100:288.00:288.00"), QStringLiteral("500:140.40:62.87")}));
        // Opened again it shows the accepted basis; a change cancelled is forgotten.
        bool bruttoTallessa = false;
        Road::answerNextDialog<frmMaaritaKatelaskelmat>([&](frmMaaritaKatelaskelmat &d) {
            bruttoTallessa = d.optBrutto->isChecked();
            d.optNetto->click();
            d.cmdPeruuta->click();
        });
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuTilastoMaaritaKatelaskelmat")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the margin settings")));
        EXPECT_TRUE(bruttoTallessa);
        EXPECT_EQ(frmMaaritaKatelaskelmat::peruste(), Tilasto::Ostohintaperuste::Brutto);

        // The payments of every seller's invoices to the PDF printer: only Anna Laine was paid in March.
        Road::answerNextDialog<frmTilastoMyyja>([](frmTilastoMyyja &d) {
            d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
            d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
            d.optKaikkiMyyjat->setChecked(true);
            d.optKirjoittimelle->setChecked(true);
            d.cmdTulosta->click();
        });
        tilastonPdfTulostimelle(suorituksetPdf, QStringLiteral("suoritukset-"));
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuTilastoSuorituksetMyyjittain")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the payments")));

        // The product rows of the unit ABC-123, whose identifier the customer gives as Viitteenne.
        Road::answerNextDialog<frmAutoHistoria>([](frmAutoHistoria &d) {
            d.txtTunnus->setText(QStringLiteral("abc-123"));
            d.optViitteenne->setChecked(true);
            d.txtAlku->setText(QStringLiteral("1.3.2025"));
            d.txtLoppu->setText(QStringLiteral("31.3.2025"));
            d.optAsc->setChecked(true);
            d.optPaperille->setChecked(true);
            d.txtOtsikko->setText(QStringLiteral("Huoltohistoria ABC-123"));
            d.cmdOK->click();
        });
        tilastonPdfTulostimelle(tunnusPdf, QStringLiteral("tunnus-"));
        ASSERT_TRUE(road.chooseMenu(lasku, QStringLiteral("mnuAutotilasto")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the unit history")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    // Its windows opened from the menus, each checked on the laptop screen as it first showed.
    for (const char *ikkuna : {"frmTilastoKysy"})
        EXPECT_TRUE(road.windowsChecked().contains(QString::fromLatin1(ikkuna))) << ikkuna;
    // The credit note's heading row has no product number: its line comes first.
    EXPECT_EQ(koodit, (QStringList{QString(), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
                                   QStringLiteral("400"), QStringLiteral("500"), QStringLiteral("510"),
                                   QStringLiteral("520"), QStringLiteral("600")}));

    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF (scripts/install-deps.sh)";
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(teksti.contains(QStringLiteral("Myyntitilasto tuotteittain"))) << teksti.toStdString();
    // Konsultointi: 3 x 80.00 on 10.3. (240,00 + 25.5 % VAT = 301,20) and 4 x 80.00 on 17.3., whose
    // invoice discount of 10 % (factor 520,79 / 578,66) makes 320,00 / 401,60 into 288,00 / 361,44.
    EXPECT_TRUE(teksti.contains(QStringLiteral("528,00"))) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("662,64"))) << teksti.toStdString();
    // Laskutuksen käsikirja: 78,00 / 88,53 undiscounted and 156,00 / 177,06 after the discount 140,40 / 159,35.
    EXPECT_TRUE(teksti.contains(QStringLiteral("218,40"))) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("247,88"))) << teksti.toStdString();
    // Lounas: 10 sold (146,42) less the credit note's 2 (29,28).
    EXPECT_TRUE(teksti.contains(QStringLiteral("117,14"))) << teksti.toStdString();

    ASSERT_TRUE(QFileInfo::exists(suorituksetPdf)) << suorituksetPdf.toStdString();
    const QString suoritukset = tilastonPdfTeksti(suorituksetPdf);
    EXPECT_TRUE(suoritukset.contains(QStringLiteral("Suoritukset myyjän Anna Laine myynnistä"))) << suoritukset.toStdString();
    EXPECT_TRUE(suoritukset.contains(QStringLiteral("Myyjä: Anna Laine"))) << suoritukset.toStdString();
    EXPECT_TRUE(suoritukset.contains(QStringLiteral("28.3.2025"))) << suoritukset.toStdString();
    EXPECT_TRUE(suoritukset.contains(QStringLiteral("520,79"))) << suoritukset.toStdString();

    ASSERT_TRUE(QFileInfo::exists(tunnusPdf)) << tunnusPdf.toStdString();
    const QString tunnus = tilastonPdfTeksti(tunnusPdf);
    EXPECT_TRUE(tunnus.contains(QStringLiteral("Huoltohistoria ABC-123"))) << tunnus.toStdString();
    EXPECT_TRUE(tunnus.contains(QStringLiteral("Tämä on hyvityslasku laskuun no"))) << tunnus.toStdString();
    // The fourth invoice's 1663,75 less the credit note's 29,28; 31 pieces less 2.
    EXPECT_TRUE(tunnus.contains(QStringLiteral("1634,47"))) << tunnus.toStdString();
    EXPECT_TRUE(tunnus.contains(QStringLiteral("29,00"))) << tunnus.toStdString();
}

}  // namespace
