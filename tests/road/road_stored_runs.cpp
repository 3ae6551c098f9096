// The runs over stored invoices, walked from the demo company's invoice entry with the shipped
// layouts (as ./run.sh sets it up): "Tulosta &3 tilisiirtoa arkille..." over the demo invoices to the
// PDF printer, the last of them, left on screen, through "&Omalomake..." with the shipped invoice
// layout, and "Sähköpostilaskutus...", which leaves one PDF per demo invoice in the folder its dialog
// shows (the company's "pdfauto"; none in the home folder) and opens
// the mailer: its list send goes to a local SMTP sink, every PDF arriving, and with "only write"
// the files appear and nothing is sent; the text files and the batch print of every demo invoice
// as one PDF.
#include "road/demo_road.h"
#include "road/road.h"
#include "support/smtp_sink.h"

#include "app/frame/frmMDI.h"
#include "documents/screen/entry_globals.h"
#include "invoice_entry/window/frmLasku.h"
#include "company/company_settings.h"
#include "invoice_print/frmEraAjo.h"
#include "invoice_print/frmLaskuTxt.h"
#include "invoice_print/pdf_reading.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"
#include "letters/frmMeilaaBlat.h"
#include "letters/frmMeilaaKenelle.h"
#include "letters/frmMeilaaLaskut.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "report_engine/frmTulostin.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QMap>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QRegularExpression>
#include <QCheckBox>
#include <QPushButton>

using namespace platform::forms;

namespace {

class StoredRunsRoad : public DemoRoad {
protected:
    void SetUp() override
    {
        DemoRoad::SetUp();
        const QString lom = QStringLiteral(VELMOR_SOURCE_DIR "/data/lom/");
        for (const QString &nimi : QDir(lom).entryList({QStringLiteral("*.lom")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(lom + nimi, root + QStringLiteral("/esimerkki/") + nimi));
    }

    static frmLasku *lasku() { return qobject_cast<frmLasku *>(lapsiNakyvissa(QStringLiteral("frmLasku"))); }

    // The printer choice answered with the PDF printer, its file saved into `kansio` as proposed or
    // as `nimi`.
    static void pdfTulostimelle(const QString &kansio, QString &tiedosto, const QString &nimi = {})
    {
        Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
            d.lst->setCurrentIndex(d.tulostimenRivi(printer::PdfPrinterName));
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([kansio, nimi, &tiedosto](CommonDialog &d) {
            d.FileName = QDir(kansio).filePath(nimi.isEmpty() ? QFileInfo(d.FileName).fileName() : nimi);
            tiedosto = d.FileName;
            return true;
        });
    }
};

TEST_F(StoredRunsRoad, ThreeFormsOwnLayoutAndEmailRunFromInvoiceEntry)
{
    const QStringList demolaskut = tallennetut();
    ASSERT_EQ(demolaskut, QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    QString kolme, oma;
    // The PDFs of the e-mail run go into the folder its dialog shows: the company's own "pdfauto".
    const QString liitteet = root + QStringLiteral("/esimerkki/pdfauto");
    QString meilaajanKansio, dialoginKansio;
    QStringList pdftKotona;
    QStringList meilaajanRivit, lahetysKansiot;
    QMap<QString, QByteArray> lahetetytPdft;  // the folder's PDFs as the list send found them
    testsupport::SmtpSink sink;
    const QString tekstit = home + QStringLiteral("/tekstit");
    QString laskuteksti, eraajo;
    Road road;
    const int tulos = road.run([&] {
        ASSERT_TRUE(road.waitForWindow(QStringLiteral("frmMDI")));
        ASSERT_TRUE(road.waitUntil([&] { return lasku(); }, QStringLiteral("the invoice-entry window")));
        frmLasku *w = lasku();

        // Three transfer forms a sheet: the four overdue demo invoices, the PDF printer.
        Road::answerNextDialog<frmEraAjo>([](frmEraAjo &d) {
            d.txtEkaLsno->setText(QStringLiteral("1"));
            d.txtVikaLsno->setText(QStringLiteral("4"));
            d.optTyyliSv->setChecked(true);
            d.cmdOK->click();
        });
        Road::answerNextMessageBox(vbNo);
        Road::answerNextMessageBox(vbYes);
        pdfTulostimelle(home, kolme);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoTulosta3ps")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the three-form run")));
        EXPECT_EQ(Road::takeMessagesShown(),
                  QStringList({QStringLiteral("Tulostetaanko myös lisänimi?"),
                               QStringLiteral("Tulostetaanko viesti-kenttään laskunnumero-otsikko ja alv-erittely?")}));

        // The last invoice of the run stays on screen; the menu prints it through a layout the user
        // picks, to the PDF printer, without the save question.
        ASSERT_EQ(LsGlobaalit::UserDataOts1(0, 1).toString(), QStringLiteral("4"));
        testhook::queueCommonDialog([this](CommonDialog &d) {
            EXPECT_EQ(d.DialogTitle, QStringLiteral("Tulosta omalomake"));
            d.FileName = root + QStringLiteral("/esimerkki/lasku.lom");
            return true;
        });
        pdfTulostimelle(home, oma, QStringLiteral("omalomake.pdf"));
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTulostaOmalomake")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the own layout")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());
        EXPECT_EQ(tallennetut(), demolaskut);

        // The e-mail run: every demo invoice to a PDF in the chosen folder, then the mailer, which
        // sends to the sink (the demo invoices' customers have no address: the fallback one).
        for (const bool muodostaVain : {false, true}) {
            Road::answerNextDialog<frmMeilaaLaskut>([&](frmMeilaaLaskut &d) {
                EXPECT_TRUE(d.chkErillisina->isHidden());
                d.txtEkaLsno->setText(QStringLiteral("1"));
                d.txtVikaLsno->setText(QStringLiteral("4"));
                dialoginKansio = d.txtLiitekansio->text();
                pdftKotona = filesInHome().filter(QStringLiteral(".pdf"));
                d.optKaikille->setChecked(true);
                d.optKaikki->setChecked(true);
                d.chkKaikkiSamaanOsoitteeseen->setChecked(false);
                d.chkSpostittomille->setChecked(true);
                d.txtSpostittomille->setText(QStringLiteral("laskut@velmor.example"));
                d.chkVainJosLaskuKokonaanAvoin->setChecked(false);
                d.cmdOK->click();
            });
            Road::answerNextDialog<frmMeilaaBlat>([&, muodostaVain](frmMeilaaBlat &m) {
                meilaajanKansio = m.txtLiitekansio->text();
                if (!muodostaVain)
                    for (const QString &nimi : QDir(liitteet).entryList({QStringLiteral("*.pdf")}, QDir::Files))
                        lahetetytPdft[nimi] = platform::text::readBytes(QDir(liitteet).filePath(nimi));
                meilaajanRivit.clear();
                for (int i = 0; i < m.grdOsoitteet->rowCount(); ++i)
                    meilaajanRivit << m.grdOsoitteet->item(i, 1)->text() + u':' + m.grdOsoitteet->item(i, 2)->text();
                m.optBlat->setChecked(true);
                m.txtLahettaja->setText(QStringLiteral("laskutus@velmor.example"));
                m.txtsmtp->setText(QStringLiteral("127.0.0.1"));
                m.txtPortti->setText(QString::number(sink.port()));
                m.cboSalaus->setCurrentText(QStringLiteral("ei"));
                m.chkLiitetiedosto->setChecked(true);
                m.chkTauko->setChecked(false);
                m.chkEiKuittausta->setChecked(true);
                Road::answerNextDialog<frmMeilaaKenelle>([muodostaVain](frmMeilaaKenelle &k) {
                    EXPECT_EQ(k.grd->rowCount(), 4);
                    k.chkMuodostaVain->setChecked(muodostaVain);
                    k.chkAvaa->setChecked(false);
                    k.chkPause->setChecked(false);
                    k.cmdOK->click();
                });
                Road::answerNextMessageBox(vbOK);
                m.cmdMeilaaOsoitteille->click();
                lahetysKansiot << m.lahetyskansio();
            });
            ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuSahkopostilaskutus")));
            ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the e-mail run")));
            EXPECT_EQ(Road::takeMessagesShown(),
                      QStringList(muodostaVain ? QStringLiteral("Sähköpostit muodostettiin kansioon ") +
                                                     lahetysKansiot.value(1) + QStringLiteral(". Mitään ei lähetetty.")
                                               : QStringLiteral("Lähetetty 4 sähköpostia, epäonnistui 0, lähettämättä 0.")));
        }
        // No PDF of the e-mail runs in the home folder (the batch print below writes where it is told).
        EXPECT_EQ(filesInHome().filter(QStringLiteral(".pdf")), pdftKotona);

        // "T&ulosta" → "Lasku t&ekstitiedostoon...": a text file per demo invoice through the
        // shipped invoice layout.
        Road::answerNextDialog<frmLaskuTxt>([&](frmLaskuTxt &d) {
            d.txtKansio->setText(tekstit);
            d.txtEkaLsno->setText(QStringLiteral("1"));
            d.txtVikaLsno->setText(QStringLiteral("4"));
            d.txtLomakesovitus->setText(QStringLiteral("lasku.lom"));
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTulostaLaskuTxt")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the text run")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());
        laskuteksti = LsPerustiedot::Perustieto(QStringLiteral("LASKUTEKSTI"));

        // "Tulosta e&räajona...": every demo invoice as one job to the PDF printer; the last one
        // stays on screen as a stored document.
        Road::answerNextDialog<frmEraAjo>([](frmEraAjo &d) {
            d.txtEkaLsno->setText(QStringLiteral("1"));
            d.txtVikaLsno->setText(QStringLiteral("5"));
            d.optKaikille->setChecked(true);
            d.optKaikki->setChecked(true);
            d.chkEraAjoYhtenaJobina->setChecked(true);
            d.cmdOK->click();
        });
        pdfTulostimelle(home, eraajo, QStringLiteral("eraajo.pdf"));
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoTulostaEraAjona")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the batch print")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());
        EXPECT_EQ(LsGlobaalit::UserDataOts1(0, 1).toString(), QStringLiteral("5"));
        EXPECT_TRUE(LsGlobaalit::gDokumenttiLevylla);
        EXPECT_EQ(tallennetut(), demolaskut);

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    // Its windows opened from the menus, each checked on the laptop screen as it first showed.
    for (const char *ikkuna : {"frmMeilaaLaskut", "frmMeilaaBlat"})
        EXPECT_TRUE(road.windowsChecked().contains(QString::fromLatin1(ikkuna))) << ikkuna;
    EXPECT_TRUE(QFileInfo::exists(kolme)) << kolme.toStdString();
    EXPECT_TRUE(QFileInfo::exists(oma)) << oma.toStdString();
    EXPECT_NE(oma, kolme);
    ASSERT_TRUE(QFileInfo::exists(eraajo)) << eraajo.toStdString();
    if (pdfTyokalut()) {
        // One file, every demo invoice in it, in order.
        const QString teksti = pdfTeksti(eraajo);
        qsizetype paikka = 0;
        for (const char *numero : {"1", "2", "3", "4", "5"}) {
            const QRegularExpression numeroRivi(QStringLiteral("Laskunro\\s+") + QString::fromLatin1(numero) +
                                                QStringLiteral("\\b"));
            const QRegularExpressionMatch m = numeroRivi.match(teksti, paikka);
            ASSERT_TRUE(m.hasMatch()) << numero << teksti.toStdString();
            paikka = m.capturedEnd();
        }
    }
    EXPECT_EQ(dialoginKansio, liitteet + u'/');
    EXPECT_EQ(meilaajanKansio, liitteet + u'/');
    QStringList pdft;
    for (const QString &nimi : QDir(liitteet).entryList({QStringLiteral("*.pdf")}, QDir::Files))
        pdft << nimi.section(u'_', 1, 1);
    pdft.sort();
    EXPECT_EQ(pdft, demolaskut.mid(0, 4));
    // The mailer listed the four demo invoices with their customers; the list send brought every
    // PDF to the sink, and the second run only wrote its files.
    EXPECT_EQ(meilaajanRivit.size(), 4);
    EXPECT_TRUE(meilaajanRivit.join(u' ').contains(QStringLiteral("Asiakas Oy"))) << meilaajanRivit.join(u' ').toStdString();
    const auto viestit = sink.messages();
    ASSERT_EQ(viestit.size(), 4);
    QStringList saapuneet;
    for (const auto &v : viestit) {
        EXPECT_EQ(v.recipients, QStringList({"laskut@velmor.example"}));
        EXPECT_EQ(v.attachment(), lahetetytPdft.value(v.attachmentName()))
            << v.attachmentName().toStdString();
        EXPECT_TRUE(v.attachment().startsWith("%PDF"));
        saapuneet << v.attachmentName().section(u'_', 1, 1);
    }
    saapuneet.sort();
    EXPECT_EQ(saapuneet, demolaskut.mid(0, 4));
    ASSERT_EQ(lahetysKansiot.size(), 2);
    EXPECT_NE(lahetysKansiot[0], lahetysKansiot[1]);
    const QStringList vainTiedostot = QDir(lahetysKansiot[1]).entryList(QDir::Files);
    EXPECT_EQ(vainTiedostot.size(), 5) << vainTiedostot.join(u' ').toStdString();
    EXPECT_TRUE(vainTiedostot.contains(QStringLiteral("~EMAIL.BAT")));

    // The text files: one an invoice; demo invoice 4 in cp1252 with CR LF, its tokens after their
    // layout places, its eight rows after the heading and the rule, then two empty lines and the
    // totals ending in the final sum.
    EXPECT_EQ(QDir(tekstit).entryList(QDir::Files, QDir::Name), QStringList({"1.txt", "2.txt", "3.txt", "4.txt"}));
    const QByteArray tavut = platform::text::readBytes(QDir(tekstit).filePath(QStringLiteral("4.txt")));
    EXPECT_EQ(tavut.count("\r\n"), tavut.count('\n'));
    const QStringList rivit = platform::text::splitCrLf(platform::text::decode(tavut, platform::text::Codec::Ansi));
    ASSERT_GT(rivit.size(), 20);
    EXPECT_EQ(rivit[0].mid(44, laskuteksti.size()), laskuteksti);
    EXPECT_EQ(rivit[0].left(44).trimmed().isEmpty(), false);
    EXPECT_TRUE(tavut.contains("P\xE4iv\xE4ys"));  // the layout's own text, one byte a letter
    EXPECT_EQ(rivit[7].mid(44), QStringLiteral("Laskunro        4"));
    const qsizetype viiva = rivit.indexOf(QString(124, u'_'));
    ASSERT_GT(viiva, 0);
    for (int i = 1; i <= 8; ++i)
        EXPECT_FALSE(rivit.value(viiva + i).trimmed().isEmpty()) << i;
    EXPECT_TRUE(rivit.value(viiva + 9).isEmpty());
    EXPECT_TRUE(rivit.value(viiva + 10).isEmpty());
    bool loppusumma = false;
    for (qsizetype i = viiva + 11; i < viiva + 16 && !loppusumma; ++i)
        loppusumma = rivit.value(i).startsWith(QStringLiteral("Loppusumma "));
    EXPECT_TRUE(loppusumma) << rivit.join(u'|').toStdString();
}

}  // namespace
