// The payment run through its windows: the bank choice, the file dialog by the bank's setting, the
// work table shown as read and ready for booking, stops, a refused file, and the disposal window.
#include "payment_file_fixture.h"

#include "bank_files/frmKTLpoisto.h"
#include "bank_files/frmKTLtiedosto.h"
#include "bank_files/frmValitsePankki.h"
#include "company/globals.h"
#include "foundation/data_root.h"
#include "foundation/not_in_use.h"
#include "foundation/reference_numbers.h"
#include "ledger/ledger_settings.h"
#include "platform/dao/WorkCounters.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"
#include "platform/text/textfiles.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace hook = platform::forms::testhook;
using platform::forms::CommonDialog;
using namespace platform::forms;

namespace {

class PaymentRunWindows : public PaymentFileFixture {
protected:
    void SetUp() override
    {
        PaymentFileFixture::SetUp();
        RsTiedosto::LuoOletusRsPerustiedot();
    }
    void pankki(const QString &nimi, const QString &kansio)
    {
        RsTiedosto::LuoOletusRsPerustiedot();
        QStringList rivit = platform::text::readLines(company + QStringLiteral("rsperus.oma"));
        rivit << RsTiedosto::rsRivi(QStringLiteral("PANKINNIMI0"), nimi)
              << RsTiedosto::rsRivi(QStringLiteral("OLETUSHAKEMISTO0"), kansio);
        RsTiedosto::kirjoitaRsPerustiedot(rivit);
    }
    static void pankkiValitaan()
    {
        hook::queueModal<frmValitsePankki>([](frmValitsePankki &d) { d.cmdOK->click(); });
    }
    static QString viite(const char *perus) { return SEPA::kansallinenViite(QString::fromLatin1(perus)); }
    // What a showing of the work table had: its caption and the references of its rows.
    struct Naytetty {
        QString otsikko, summasarake;
        QStringList viitteet;
    };
    static void nayta(Naytetty &n, bool jatka)
    {
        hook::queueModal<frmKTLtiedosto>([&n, jatka](frmKTLtiedosto &d) {
            n.otsikko = d.windowTitle();
            n.summasarake = d.grdKTLtiedosto->Columns(8).Caption();
            for (int r = 0; r < d.grdKTLtiedosto->RowCount(); ++r)
                n.viitteet << d.grdKTLtiedosto->Text(r, 5);
            (jatka ? d.cmdJatka : d.cmdKeskeyta)->click();
        });
    }
    static void sailytetaan(int *naytetty)
    {
        hook::queueModal<frmKTLpoisto>([naytetty](frmKTLpoisto &d) {
            ++*naytetty;
            EXPECT_EQ(d.windowTitle(), "Saapuvat maksut käsitelty (KTL)");
            EXPECT_TRUE(d.optSailyta->isChecked());
            d.cmdOK->click();
        });
    }
};

TEST_F(PaymentRunWindows, TheFileDialogStartsWhereTheBanksSettingPoints)
{
    struct Tapaus {
        QString asetus, kansio, nimi, suodin;
    };
    const QString kaikki = QStringLiteral("kaikki tiedostot (*.*)|*.*||");
    const QString pankit = company + QStringLiteral("Pankki");
    const Tapaus tapaukset[] = {
        {pankit + u'/', pankit, QString(), kaikki},
        {pankit + QStringLiteral("/*.KTL"), pankit, QStringLiteral("*.KTL"),
         QStringLiteral("Ktl-tiedostot(*.KTL)|*.KTL|") + kaikki},
        {pankit + QStringLiteral("/Tili.ktl"), pankit, QStringLiteral("Tili.ktl"), kaikki},
        {QString(), VareZevYht2::fe_apppath(), QString(), kaikki},
    };
    for (const Tapaus &t : tapaukset) {
        pankki(QStringLiteral("Pankki A"), t.asetus);
        Tapaus nahty;
        QString otsikko, paate;
        hook::queueModal<frmValitsePankki>([](frmValitsePankki &d) {
            EXPECT_EQ(d.lstPankit->count(), 5);
            EXPECT_EQ(d.lstPankit->item(0)->text(), "Pankki A");
            emit d.lstPankit->itemDoubleClicked(d.lstPankit->item(0));
        });
        hook::queueCommonDialog([&](CommonDialog &d) {
            nahty = {QString(), d.InitDir, d.FileName, d.Filter};
            otsikko = d.DialogTitle;
            paate = d.DefaultExt;
            EXPECT_EQ(d.Flags, cdlOFNHideReadOnly | cdlOFNFileMustExist);
            return false;
        });
        RsKTL::AjaKTLnkirjaus();
        EXPECT_EQ(nahty.kansio, t.kansio) << t.asetus.toStdString();
        EXPECT_EQ(nahty.nimi, t.nimi) << t.asetus.toStdString();
        EXPECT_EQ(nahty.suodin, t.suodin) << t.asetus.toStdString();
        EXPECT_EQ(otsikko, "Valitse KTL-tiedosto");
        EXPECT_EQ(paate, "ktl");
        EXPECT_TRUE(RsKTL::gKTLtiedosto.isEmpty());
        EXPECT_EQ(hook::pendingAnswers(), 0);
    }
}

TEST_F(PaymentRunWindows, CancellingTheBankOrTheFileEndsTheRunWithNothingMade)
{
    hook::queueModal<frmValitsePankki>([](frmValitsePankki &d) { d.reject(); });  // the close box
    RsKTL::AjaKTLnkirjaus();
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    pankkiValitaan();
    hook::queueCommonDialogCancel();
    RsKTL::AjaKTLnkirjaus();
    EXPECT_EQ(hook::pendingAnswers(), 0);
    EXPECT_FALSE(QFileInfo::exists(RsKTL::ktlApuTietokanta()));
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("ktlepaon.tmp")));
}

TEST_F(PaymentRunWindows, TheFileIsShownAsReadAndReadyWithoutThePaymentsOfNoOpenInvoice)
{
    rivi({{"Laskuntunniste", "1"}, {"Tila", "1"}, {"Viitenumero", viite("123")}, {"Avoinna mk", 100.0}});
    const QString polku = tiedosto({maksu(viite("123"), 10000, "A1"), maksu(viite("999"), 500, "A2")},
                                   QStringLiteral("Viite.KTL"));
    const QString kansio = QDir::currentPath();
    pankkiValitaan();
    hook::queueFileName(polku);
    Naytetty luettu, valmis;
    nayta(luettu, true);
    nayta(valmis, true);
    hook::queueMsgBoxAnswer(vbOK);  // the booking proposal is not in this version yet
    int poistot = 0;
    sailytetaan(&poistot);
    RsKTL::AjaKTLnkirjaus();
    EXPECT_EQ(RsKTL::gKTLtiedosto, polku);
    EXPECT_EQ(luettu.otsikko, QStringLiteral("Testiyritys Oy - Alkuperäinen KTL - ") + polku);
    EXPECT_EQ(luettu.summasarake, "Euroa");
    EXPECT_EQ(luettu.viitteet, QStringList({viite("123"), viite("999")}));
    EXPECT_EQ(valmis.otsikko, QStringLiteral("Testiyritys Oy - Kirjausvalmis KTL - ") + polku);
    EXPECT_EQ(valmis.viitteet, QStringList({viite("123")}));
    EXPECT_EQ(hook::shown().at(hook::shown().size() - 2).text,
              QmvAloitus::eiKaytossaTeksti(QStringLiteral("Kirjausehdotus ja kirjaus reskontraan")));
    EXPECT_EQ(poistot, 1);
    EXPECT_TRUE(QFileInfo::exists(polku));
    EXPECT_EQ(QDir::currentPath(), kansio);
}

TEST_F(PaymentRunWindows, AStopOrARefusedFileLeadsStraightToTheDisposalOfTheFile)
{
    platform::text::writeText(company + QStringLiteral("ktltulo1.tmp"), QStringLiteral("x"));
    const QString polku = tiedosto({maksu(viite("123"), 10000, "A1")});
    pankkiValitaan();
    hook::queueFileName(polku);
    Naytetty luettu;
    nayta(luettu, false);
    int poistot = 0;
    sailytetaan(&poistot);
    RsKTL::AjaKTLnkirjaus();
    EXPECT_EQ(luettu.viitteet.size(), 1);
    EXPECT_FALSE(taulu(QStringLiteral("Löytymättömät")));
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("ktltulo1.tmp")));
    EXPECT_EQ(poistot, 1);

    // A file of another format: the message, no window of the table, the file offered for keeping.
    const QString xml = tavuina("<?xml version=\"1.0\"?>\r\n<Document/>\r\n", QStringLiteral("tiliote.xml"));
    pankkiValitaan();
    hook::queueFileName(xml);
    hook::queueMsgBoxAnswer(vbOK);
    sailytetaan(&poistot);
    RsKTL::AjaKTLnkirjaus();
    EXPECT_EQ(poistot, 2);
    EXPECT_TRUE(kentta("KTL", "Viitenumero").isEmpty());
    EXPECT_EQ(hook::pendingAnswers(), 0);
}

TEST_F(PaymentRunWindows, TheProcessedFileIsDeletedOrMovedOnlyWhenTheUserSaysSo)
{
    const QString polku = tavuina("x", QStringLiteral("Viite.KTL"));
    const QString vanha = tavuina("vanha", QStringLiteral("Arkisto.KTL"));
    RsKTL::gKTLtiedosto = polku;
    frmKTLpoisto d;
    int suljettu = 0;
    QObject::connect(&d, &QDialog::accepted, [&] { ++suljettu; });

    d.optTuhoa->setChecked(true);
    hook::queueMsgBoxAnswer(vbNo);
    d.cmdOK->click();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Haluatko varmasti tuhota tiedoston ") + polku + u'?');
    EXPECT_EQ(suljettu, 0);

    d.txtUusiNimi->setText(vanha);
    EXPECT_TRUE(d.optSiirra->isChecked());
    hook::queueMsgBoxAnswer(vbNo);
    d.cmdOK->click();
    EXPECT_EQ(hook::lastShown().title, "Tiedosto on jo levyllä");
    EXPECT_EQ(suljettu, 0);
    EXPECT_EQ(platform::text::readBytes(vanha), "vanha");
    EXPECT_TRUE(QFileInfo::exists(polku));

    d.txtUusiNimi->setText(company);
    hook::queueMsgBoxAnswer(vbOK);
    d.cmdOK->click();
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("on hakemisto")));
    EXPECT_EQ(suljettu, 0);

    d.txtUusiNimi->setText(vanha);
    hook::queueMsgBoxAnswer(vbYes);
    d.cmdOK->click();
    EXPECT_EQ(suljettu, 1);
    EXPECT_FALSE(QFileInfo::exists(polku));
    EXPECT_EQ(platform::text::readBytes(vanha), "x");

    RsKTL::gKTLtiedosto = vanha;
    frmKTLpoisto t;
    t.optTuhoa->setChecked(true);
    hook::queueMsgBoxAnswer(vbYes);
    t.cmdOK->click();
    EXPECT_FALSE(QFileInfo::exists(vanha));
}

TEST_F(PaymentRunWindows, AHundredThousandPaymentsOpenReadingOnlyTheFirstRows)
{
    RsKTL::LuoKTLapuDB();
    QList<RsKTL::KTLsuoritus> rivit;
    RsKTL::KTLsuoritus s;
    s.tietuetunnus = QStringLiteral("3");
    s.kirjauspaiva = s.maksupaiva = QDate(2024, 3, 5);
    s.viitenumero = viite("123");
    s.summa = VareZevYht2::Raha::senteista(100);
    for (int i = 0; i < 100000; ++i)
        rivit << s;
    {
        auto db = platform::dao::Database::open(RsKTL::gKTLapuDB);
        RsKTL::lisaaKTLriveille(db, rivit);
    }
    platform::dao::resetWorkCounters();
    frmKTLtiedosto d;
    d.show();
    d.grab();  // drawn
    EXPECT_GT(d.grdKTLtiedosto->model()->rowCount(), 0);
    EXPECT_LT(d.grdKTLtiedosto->model()->rowCount(), 100000);
    EXPECT_LE(platform::dao::workCounters().rowsRead, 1000);
    d.cmdKeskeyta->click();
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
}

}  // namespace
