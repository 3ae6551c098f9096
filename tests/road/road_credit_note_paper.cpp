// What the paper says, on the road of ./run.sh: the demo company with the shipped layouts, a stored
// document opened as a template with "Avaa &vanha lasku...", printed with "Tulo&sta" to the PDF
// printer and not accepted. The demo credit note reads as one (what the customer gets back, no
// amount to pay, no due date, a transfer form without the payee's or the payment's boxes and no bank
// barcode); the demo invoice prints every amount with its thousands apart and its VAT breakdown one
// rate a line.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "company/company_settings.h"
#include "documents/screen/entry_globals.h"
#include "foundation/dates.h"
#include "invoice_entry/dialogs/frmVanhatLaskut.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/dao/Database.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "report_engine/frmTulostin.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace platform::forms;

namespace {

// The standard output of a tool run on the file; "<virhe>" when it did not run through.
QString ajaTyokalu(const QString &ohjelma, const QStringList &argumentit, int hyvaksyttyLoppu = 0)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(ohjelma), argumentit);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit
        || (p.exitCode() != 0 && p.exitCode() != hyvaksyttyLoppu))
        return QStringLiteral("<virhe>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

class CreditNotePaperRoad : public DemoRoad {
protected:
    void SetUp() override
    {
        DemoRoad::SetUp();
        asennaLomakkeet();
    }

    // The number and final sum of the first stored document the condition picks.
    std::pair<QString, double> tallennettu(const QString &ehto) const
    {
        auto db = platform::dao::Database::open(root + QStringLiteral("/esimerkki/esimerkki.qas"));
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero, Loppusumma FROM Laskuotsikot WHERE ") + ehto,
                                   platform::dao::dbOpenSnapshot);
        if (rs.Eof())
            return {};
        return {rs.Fields[0].Value().toString(), rs.Fields[1].Value().toDouble()};
    }

    // Opens the stored document of that number as a template in the running program and prints it
    // to a PDF in the home folder without accepting it. The PDF's path; the due date and the final
    // sum the screen showed.
    QString tulostaPohjana(const QString &numero)
    {
        lukko.emplace();
        EXPECT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
        QString pdf;
        Road road;
        const int tulos = road.run([&] {
            ASSERT_TRUE(road.waitForWindow(QStringLiteral("frmMDI")));
            ASSERT_TRUE(road.waitUntil([&] { return lasku(); }, QStringLiteral("the invoice-entry window")));
            frmLasku *w = lasku();

            bool loytyi = false;
            Road::answerNextDialog<frmVanhatLaskut>([&](frmVanhatLaskut &d) {
                for (int r = 0; r < d.grdLaskut->RowCount() && !loytyi; ++r) {
                    if (d.grdLaskut->Text(r, 2) == numero) {
                        d.grdLaskut->moveTo(r, 2);
                        loytyi = true;
                    }
                }
                d.cmdAvaaLaskuPohjaksi->click();
            });
            ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoAvaaLasku")));
            ASSERT_TRUE(road.waitUntil([&] { return !LsGlobaalit::UserDataLaskOs(0, 1).toString().isEmpty(); },
                                       QStringLiteral("the stored document on the screen as a template")));
            ASSERT_TRUE(loytyi) << numero.toStdString();
            erapaiva = VareZevYht2::pvmArvosta(LsGlobaalit::UserDataOts1(3, 1)).toString(QStringLiteral("d.M.yyyy"));
            toimitus = LsGlobaalit::UserDataOts2.arvo(2).trimmed();
            loppusumma = w->pnlLoppusumma->text();

            Road::answerNextDialog<frmTulostin>([&](frmTulostin &d) {
                const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
                ASSERT_GE(rivi, 0);
                d.lst->setCurrentIndex(rivi);
                d.cmdOK->click();
            });
            testhook::queueCommonDialog([&](CommonDialog &d) {
                if (d.FileName.isEmpty())
                    return false;
                d.FileName = QDir(home).filePath(d.FileName);
                pdf = d.FileName;
                return true;
            });
            Road::answerNextMessageBox(vbNo);  // "Hyväksytäänkö lasku?": not stored
            ASSERT_TRUE(road.click(w, QStringLiteral("cmdTulosta")));
            ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0 && !w->gLsTulostusKaynnissa; },
                                       QStringLiteral("the print")));
            EXPECT_EQ(Road::takeMessagesShown(), QStringList({QStringLiteral("Hyväksytäänkö lasku?")}));

            Road::answerNextMessageBox(vbNo);
            ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
            ASSERT_TRUE(road.waitForProgramEnd());
        });
        EXPECT_EQ(tulos, 0);
        return pdf;
    }

    static bool tyokalut()
    {
        for (const char *t : {"pdftotext", "pdftoppm", "zbarimg"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(t)).isEmpty())
                return false;
        return true;
    }

    static QString teksti(const QString &pdf)
    {
        return ajaTyokalu(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    }

    // The Code 128 codes a scanner finds on the first page at 600 dpi; "" when none.
    QString viivakoodit(const QString &pdf) const
    {
        const QString kuva = QDir(home).filePath(QStringLiteral("sivu"));
        if (ajaTyokalu(QStringLiteral("pdftoppm"), {"-r", "600", "-gray", "-png", "-aa", "no", "-aaVector", "no",
                                                    "-singlefile", "-f", "1", "-l", "1", pdf, kuva})
            == QStringLiteral("<virhe>"))
            return QStringLiteral("<virhe>");
        // zbarimg ends with 4 when it finds no code.
        return ajaTyokalu(QStringLiteral("zbarimg"), {"--quiet", "--raw", "-Scode128.enable", kuva + ".png"}, 4)
            .trimmed();
    }

    QString erapaiva, toimitus, loppusumma;
};

TEST_F(CreditNotePaperRoad, TheDemoCreditNoteReadsAsOneAndAsksForNoPayment)
{
    if (!tyokalut())
        GTEST_SKIP() << "poppler-utils and zbar-tools are needed (scripts/install-deps.sh)";
    const auto [numero, summa] = tallennettu(QStringLiteral("Loppusumma < 0"));
    ASSERT_FALSE(numero.isEmpty());
    const QString pdf = tulostaPohjana(numero);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    ASSERT_FALSE(erapaiva.isEmpty());
    ASSERT_TRUE(loppusumma.startsWith(u'-')) << loppusumma.toStdString();

    const QString t = teksti(pdf);
    const QString takaisin = QString(loppusumma).remove(u'-');
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Hyvitys +") + QRegularExpression::escape(takaisin)
                                              + QStringLiteral(" EURO"))))
        << takaisin.toStdString() << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Maksettava"))) << t.toStdString();
    EXPECT_FALSE(t.contains(erapaiva)) << erapaiva.toStdString() << "\n" << t.toStdString();
    // The transfer form is there without the payee: the company's name stands only at the top.
    EXPECT_TRUE(t.contains(QStringLiteral("Förf.dag"))) << t.toStdString();
    const QString nimi = LsPerustiedot::Perustieto(QStringLiteral("NIMI"));
    EXPECT_EQ(t.count(nimi), 1) << nimi.toStdString() << "\n" << t.toStdString();
    EXPECT_EQ(viivakoodit(pdf), QString());
}

TEST_F(CreditNotePaperRoad, TheDemoInvoiceGroupsEveryAmountAndTablesItsVat)
{
    if (!tyokalut())
        GTEST_SKIP() << "poppler-utils and zbar-tools are needed (scripts/install-deps.sh)";
    const auto [numero, summa] = tallennettu(QStringLiteral("Laskunnumero = '4'"));
    ASSERT_GE(summa, 1000);
    const QString pdf = tulostaPohjana(numero);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();

    const QString t = teksti(pdf);
    // No amount of four digits or more without its thousands apart, and the final sum grouped the
    // same way under the rows, as "Maksettava" and on the transfer form.
    EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("(?<![0-9])[0-9]{4,},[0-9]{2}")))) << t.toStdString();
    const QRegularExpression ryhmitelty(QStringLiteral("^[0-9]{1,3}( [0-9]{3})+,[0-9]{2}$"));
    QString ryhmissa = loppusumma;
    ryhmissa.remove(u' ');
    for (qsizetype i = ryhmissa.indexOf(u',') - 3; i > 0; i -= 3)
        ryhmissa.insert(i, u' ');
    ASSERT_TRUE(ryhmitelty.match(ryhmissa).hasMatch()) << ryhmissa.toStdString();
    EXPECT_GE(t.count(ryhmissa), 3) << ryhmissa.toStdString() << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Maksettava +") + QRegularExpression::escape(ryhmissa)
                                              + QStringLiteral(" EURO"))))
        << t.toStdString();
    EXPECT_TRUE(t.contains(erapaiva)) << t.toStdString();
    // The VAT breakdown: its captions, then one line per rate (the demo invoice has two).
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("ALV-erittely: +Veroton +Vero +Verollinen"))))
        << t.toStdString();
    const QRegularExpression kanta(
        QStringLiteral("^ +ALV [0-9,]+ % +[0-9 ]+,[0-9]{2} +[0-9 ]+,[0-9]{2} +[0-9 ]+,[0-9]{2} *$"),
        QRegularExpression::MultilineOption);
    EXPECT_EQ(t.count(kanta), 2) << t.toStdString();
    // A label without its value is left out.
    EXPECT_EQ(t.contains(QRegularExpression(QStringLiteral("Toimitus +\\S"))), !toimitus.trimmed().isEmpty())
        << t.toStdString();
    EXPECT_NE(viivakoodit(pdf), QString());
}

}  // namespace
