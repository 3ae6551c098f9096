// The e-mail run: its dialog, the attachment names, which invoices get a PDF, and the PDFs it
// leaves in the folder for the mailer.
#include "pdf_reading.h"
#include "stored_runs_fixture.h"

#include "foundation/frmPulma.h"
#include "invoice_print/email_run.h"
#include "invoice_print/stored_invoice_run.h"
#include "letters/frmMeilaaBlat.h"
#include "letters/frmMeilaaLaskut.h"
#include "platform/forms/vbconstants.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace platform::forms;

namespace {

const QStringList kMeilausSovitus{"@LASKUNNUMERO", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI",
                                  "@TUOTERIVI",    "@TUOTERIVI", "@TUOTERIVI"};

TEST(AttachmentName, TheTagTheBillingNameAndTheCompanyReducedToThirtyCharacters)
{
    const QString yritys = QmvAloitus::gYrityksenNimi;
    QmvAloitus::gYrityksenNimi = QStringLiteral("Öljy Oy");
    EXPECT_EQ(LsTulosta::LiitteenNimi2("ABC", "1024", "Säästö & Co"), QStringLiteral("Lasku_ABC_1024_SaastoCo_OljyOy"));
    EXPECT_EQ(LsTulosta::LiitteenNimi2("", "1024", "Säästö & Co"), QStringLiteral("Lasku_1024_SaastoCo_OljyOy"));
    // A tag can hold no path: it keeps only its letters and digits.
    EXPECT_EQ(LsTulosta::LiitteenNimi2("../x/", "7", "A"), QStringLiteral("Lasku_x_7_A_OljyOy"));
    EXPECT_EQ(LsTulosta::LiitteenNimi2("/..", "7", "A"), QStringLiteral("Lasku_7_A_OljyOy"));
    QmvAloitus::gYrityksenNimi = yritys;
}

class EmailRun : public StoredRunsFixture {
protected:
    void SetUp() override
    {
        StoredRunsFixture::SetUp();
        sovitus(kMeilausSovitus);
        QmvAloitus::gYrityksenNimi = QStringLiteral("Testiyritys Oy");
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    }
    void TearDown() override
    {
        frmMeilaaLaskut::unload();
        printer::setPdfSettings({});
        StoredRunsFixture::TearDown();
    }

    // The run through the menu with the dialog set by `aseta`; the count of PDFs in the mailer's
    // attachment folder when the mailer opens.
    QString aja(const QString &eka, const QString &vika, std::function<void(frmMeilaaLaskut &)> aseta = {})
    {
        frmLasku &w = window ? *window : open();
        QString pdfia;
        hook::Scope vastaukset;
        hook::queueModal<frmMeilaaLaskut>([=, this](frmMeilaaLaskut &d) {
            EXPECT_TRUE(d.chkErillisina->isHidden());
            d.txtLiitekansio->setText(kansio.path());
            d.txtEkaLsno->setText(eka);
            d.txtVikaLsno->setText(vika);
            if (aseta)
                aseta(d);
            d.cmdOK->click();
        });
        hook::queueModal<frmMeilaaBlat>([&](frmMeilaaBlat &d) {
            EXPECT_EQ(d.txtLiitekansio->text(), frmMeilaaLaskut::ladattu()->liitekansio());
            pdfia = QString::number(QDir(d.txtLiitekansio->text()).entryList({"*.pdf"}, QDir::Files).size());
            d.cmdPeruuta->click();
        });
        w.mnuSahkopostilaskutus->trigger();
        return pdfia;
    }

    // The PDFs of the folder, by invoice number in the order they were written.
    QStringList pdfNumerot() const
    {
        QStringList t;
        for (const QString &n : QDir(kansio.path()).entryList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed))
            t << n.section(u'_', 1, 1);
        return t;
    }

    QTemporaryDir kansio;
};

TEST_F(EmailRun, OnePdfPerInvoiceInTextOrderEachWithItsNumber)
{
    for (const char *n : {"99", "100", "101", "102"})
        tallennettu(QString::fromLatin1(n), QString(), {{"Tuote", 124}});
    tallennettu("100K", QString(), {{"Kuitti", 10}});
    EXPECT_EQ(aja("99", "101"), QStringLiteral("3"));
    const QStringList tiedostot = QDir(kansio.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    EXPECT_EQ(tiedostot, QStringList({"Lasku_100_Maksaja100_Testiyrit.pdf", "Lasku_101_Maksaja101_Testiyrit.pdf",
                                      "Lasku_99_Maksaja99_Testiyritys.pdf"}));
    if (pdfTyokalut()) {
        for (const QString &t : tiedostot)
            EXPECT_TRUE(pdfTeksti(QDir(kansio.path()).filePath(t)).contains(t.section(u'_', 1, 1))) << t.toStdString();
    }
    EXPECT_FALSE(LsGlobaalit::gEraAjo);
    EXPECT_FALSE(LsTulosta::gLaskuOmanaTyona);
    EXPECT_FALSE(LsTulosta::gTulostinValittu);
}

// The run's range: number values between the whole value of the first and the value of the last,
// receipts left out, in the order of the numbers as text (the e-mail run) or of their values.
TEST_F(EmailRun, TheRangeIsTakenByValueInTextOrderOrValueOrder)
{
    for (const char *n : {"98", "99", "100", "100K", "101", "102"})
        tallennettu(QString::fromLatin1(n), QString(), {{"Tuote", 124}});
    const auto numerot = [this](const char *eka, const char *vika, LsTulosta::Numerojarjestys j) {
        QStringList t;
        for (const auto &l : LsTulosta::laskutValilla(database, QString::fromLatin1(eka), QString::fromLatin1(vika), j))
            t << l.numero;
        return t;
    };
    EXPECT_EQ(numerot("99", "101", LsTulosta::Numerojarjestys::Teksti), QStringList({"100", "101", "99"}));
    EXPECT_EQ(numerot("99", "101", LsTulosta::Numerojarjestys::Arvo), QStringList({"99", "100", "101"}));
    EXPECT_EQ(numerot("99,7", "100,5", LsTulosta::Numerojarjestys::Arvo), QStringList({"99", "100"}));
}

// A number that reads as a path still names a file inside the folder, which is made when missing.
TEST_F(EmailRun, ANumberWithAPathMakesItsPdfInsideTheFolderMadeWhenMissing)
{
    tallennettu("12/../..", QString(), {{"Tuote", 124}});
    const QString uusi = kansio.filePath(QStringLiteral("uusi/pdf"));
    EXPECT_EQ(aja("12", "12", [&](frmMeilaaLaskut &d) { d.txtLiitekansio->setText(uusi); }), QStringLiteral("1"));
    EXPECT_EQ(QDir(uusi).entryList({"*.pdf"}, QDir::Files), QStringList({"Lasku_12_.._.._Maksaja12_Testi.pdf"}));
    EXPECT_TRUE(QDir(kansio.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(kansio.filePath(QStringLiteral("uusi"))).entryList({"*.pdf"}, QDir::Files).isEmpty());
}

// Both runs replace the document on screen: an unsaved one is asked about first, and Peruuta keeps
// it and runs nothing.
TEST_F(EmailRun, BothRunsAskAboutAnUnsavedDocumentFirst)
{
    tallennettu("501", QString(), {{"Tuote", 124}});
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
    for (QAction *komento : {w.mnuSahkopostilaskutus, w.mnuTiedostoTulosta3ps}) {
        SCOPED_TRACE(komento->objectName().toStdString());
        LsGlobaalit::gLaskuMuuttunut = true;
        hook::Scope vastaukset;
        hook::queueMsgBoxAnswer(vbCancel);
        komento->trigger();
        EXPECT_EQ(hook::lastShown().text,
                  QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. Tallennetaanko ennen "
                                 "poistumista?"));
        EXPECT_EQ(hook::shown().size(), 1);
        EXPECT_EQ(ruudunRiveja(), 1);
        EXPECT_TRUE(jobs->empty());
        EXPECT_TRUE(QDir(kansio.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
    }
}

// Which customers get a PDF: their e-invoice address (Koodirivi's first field) under the three
// options, and the overdue test of the ledger row.
TEST_F(EmailRun, TheInvoiceOptionsAndTheOverdueTestChooseThePdfs)
{
    asiakas("1", "e-lasku", "003712345678+OKOYFIHH");
    asiakas("2", "", "");
    tallennettu("201", "1", {{"Tuote", 124}});
    tallennettu("202", "2", {{"Tuote", 124}});
    tallennettu("203", "2", {{"Tuote", 124}}, 0, QString(), QStringLiteral("2"));  // partly paid, overdue
    tallennettu("204", "2", {{"Tuote", 124}}, 0, QString(), QStringLiteral("1"), QStringLiteral("1.4.2024"));
    const struct {
        const char *nimi;
        std::function<void(frmMeilaaLaskut &)> aseta;
        QStringList pdft;
    } tapaukset[] = {
        {"kaikki", [](frmMeilaaLaskut &d) { d.optKaikki->setChecked(true); }, {"201", "202", "203", "204"}},
        {"ei verkkolaskuille", [](frmMeilaaLaskut &d) { d.opteiverkkolaskut->setChecked(true); },
         {"202", "203", "204"}},
        {"vain verkkolaskuille", [](frmMeilaaLaskut &d) { d.optVerkkolaskut->setChecked(true); }, {"201"}},
        {"erääntyneet", [](frmMeilaaLaskut &d) {
             d.optKaikki->setChecked(true);
             d.chkVainJosLaskuKokonaanAvoin->setChecked(true);
         }, {"201", "202"}},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        for (const QString &f : QDir(kansio.path()).entryList({"*.pdf"}))
            QFile::remove(QDir(kansio.path()).filePath(f));
        aja("201", "204", [&](frmMeilaaLaskut &d) {
            d.chkVainJosLaskuKokonaanAvoin->setChecked(false);
            d.chkTulostaPdfKaikista->setChecked(false);
            t.aseta(d);
        });
        QStringList numerot = pdfNumerot();
        numerot.sort();
        EXPECT_EQ(numerot, t.pdft);
    }
}

TEST_F(EmailRun, AnOlderPdfIsReplacedAndOneThatStaysStopsTheRun)
{
    tallennettu("301", QString(), {{"Tuote", 124}});
    const QString vanha = QDir(kansio.path()).filePath("Lasku_301_Maksaja301_Testiyrit.pdf");
    writeBytes(vanha, "vanha");
    aja("301", "301");
    EXPECT_NE(readBytes(vanha), QByteArray("vanha"));
    EXPECT_TRUE(readBytes(vanha).startsWith("%PDF"));

    // A file that cannot be removed (a folder of that name) stops the run, naming it.
    QFile::remove(vanha);
    ASSERT_TRUE(QDir().mkpath(vanha));
    QDir(vanha).mkpath("sisalla");
    frmLasku &w = *window;
    hook::Scope vastaukset;
    hook::queueModal<frmMeilaaLaskut>([this](frmMeilaaLaskut &d) {
        d.txtLiitekansio->setText(kansio.path());
        d.txtEkaLsno->setText("301");
        d.txtVikaLsno->setText("301");
        d.cmdOK->click();
    });
    hook::queueModal<frmPulma>([](frmPulma &d) {
        if (d.isVisible())
            d.cmdOK->click();
    });
    w.mnuSahkopostilaskutus->trigger();
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains(vanha));
    EXPECT_FALSE(LsGlobaalit::gEraAjo);
    EXPECT_FALSE(LsTulosta::gLaskuOmanaTyona);
}

// A layout that pauses at @VAIHTO is finished after the last invoice: its job ends and its PDF is
// written.
TEST_F(EmailRun, APausedLayoutIsFinishedAtTheEnd)
{
    sovitus(kMeilausSovitus + QStringList{"@VAIHTO", "LOPPU"});
    LsTulosta::gVaihtoSallittu = true;
    tallennettu("401", QString(), {{"Tuote", 124}});
    aja("401", "401");
    const QString pdf = QDir(kansio.path()).filePath("Lasku_401_Maksaja401_Testiyrit.pdf");
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(LsTulosta::gKeskenerainenAjo.isEmpty());
    if (pdfTyokalut()) {
        const QString teksti = pdfTeksti(pdf);
        EXPECT_TRUE(teksti.contains("401"));
        // Finishing closes the layout at the pause: its job ends without the lines after it.
        EXPECT_FALSE(teksti.contains("LOPPU")) << teksti.toStdString();
    }
}

TEST_F(EmailRun, TheDialogRefusesReceiptsProposesByValueAndCancelKeepsItsFile)
{
    tallennettu("9", QString(), {{"Tuote", 124}});
    tallennettu("10", QString(), {{"Tuote", 124}});
    writeBytes(company + "meilask.oma", "txtYritys = ABC\r\n");
    const QByteArray ennen = readBytes(company + "meilask.oma");
    hook::Scope vastaukset;
    hook::queueModal<frmMeilaaLaskut>([](frmMeilaaLaskut &d) {
        EXPECT_EQ(d.txtEkaLsno->text(), "9");
        EXPECT_EQ(d.txtVikaLsno->text(), "10");
        EXPECT_EQ(d.txtYritys->text(), "ABC");
        EXPECT_EQ(d.cboPrinter->currentText(), printer::PdfPrinterName);
        d.txtVikaLsno->setText("10k");
        hook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        EXPECT_TRUE(hook::lastShown().text.startsWith("Sähköpostilaskutuksen voi tehdä vain laskuista."));
        d.txtYritys->setText("XYZ");
        d.cmdPeruuta->click();
    });
    frmMeilaaLaskut::kysy();
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    EXPECT_EQ(readBytes(company + "meilask.oma"), ennen);
}

TEST_F(EmailRun, AnEmptyOrDriveFolderLiesInTheCompanyFolderAndShowsWhole)
{
    frmMeilaaLaskut d;
    EXPECT_EQ(d.txtLiitekansio->text(), company + "pdfauto/");
    for (const auto &[k, kansio] : {std::pair{"", "pdfauto/"}, {"c:\\pdfauto\\", "pdfauto/"}, {"D:/laskut", "laskut/"}}) {
        d.txtLiitekansio->setText(QString::fromLatin1(k));
        EXPECT_EQ(d.liitekansio(), company + QString::fromLatin1(kansio)) << k;
    }
    d.txtLiitekansio->setText(kansio.path());
    EXPECT_EQ(d.liitekansio(), kansio.path() + u'/');
}

// The maintenance-contract invoicing asks first (No ends the run) and lets every invoice wait its
// pause (a test pause of 50 ms here) before it is printed.
TEST_F(EmailRun, TheContractInvoicingAsksFirstAndPausesBeforeEveryInvoice)
{
    for (const char *n : {"1", "2"})
        tallennettu(QString::fromLatin1(n), QString(), {{"Tuote", 124}});
    QmvAloitus::gYllapitoLaskutus = true;
    LsTulosta::gYpOdotusMs = 50;
    frmLasku &w = open();
    {
        hook::Scope vastaukset;
        hook::queueMsgBoxAnswer(vbNo);
        w.mnuSahkopostilaskutus->trigger();
        ASSERT_EQ(hook::shown().size(), 1);
        EXPECT_TRUE(hook::shown()[0].text.startsWith(QStringLiteral("Tarkista ensin koetuloste. Ajo odottaa")));
    }
    EXPECT_TRUE(QDir(kansio.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
    QElapsedTimer kello;
    kello.start();
    {
        hook::Scope vastaukset;
        hook::queueMsgBoxAnswer(vbYes);
        hook::queueModal<frmMeilaaLaskut>([this](frmMeilaaLaskut &d) {
            d.txtLiitekansio->setText(kansio.path());
            d.txtEkaLsno->setText(QStringLiteral("1"));
            d.txtVikaLsno->setText(QStringLiteral("2"));
            d.cmdOK->click();
        });
        hook::queueModal<frmMeilaaBlat>([](frmMeilaaBlat &d) { d.cmdPeruuta->click(); });
        w.mnuSahkopostilaskutus->trigger();
    }
    EXPECT_GE(kello.elapsed(), 2 * 50);
    EXPECT_EQ(pdfNumerot(), QStringList({"1", "2"}));
    LsTulosta::resetPrintGlobals();
}

}  // namespace

// Two invoices whose attachment names would be the same (the name is cut to 30 characters) stop
// the run before anything is printed, and the mailer does not open.
TEST_F(EmailRun, AttachmentNamesThatClashStopTheRunBeforePrinting)
{
    for (const char *n : {"1001", "1002", "2001"})
        tallennettu(QString::fromLatin1(n), QString(), {{"Tuote", 124}});
    frmLasku &w = window ? *window : open();
    hook::Scope vastaukset;
    hook::queueModal<frmMeilaaLaskut>([this](frmMeilaaLaskut &d) {
        d.txtLiitekansio->setText(kansio.path());
        d.txtYritys->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV"));
        d.txtEkaLsno->setText("1001");
        d.txtVikaLsno->setText("2001");
        d.cmdOK->click();
    });
    hook::queueMsgBoxAnswer(vbOK);
    w.mnuSahkopostilaskutus->trigger();
    const QString viesti = hook::lastShown().text;
    EXPECT_TRUE(viesti.contains(QStringLiteral("Lasku_ABCDEFGHIJKLMNOPQRSTUV_1.pdf: laskut 1001, 1002"))) << viesti.toStdString();
    EXPECT_FALSE(viesti.contains(QStringLiteral("2001")));
    EXPECT_TRUE(QDir(kansio.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
    EXPECT_FALSE(LsTulosta::gLaskuOmanaTyona);
}
