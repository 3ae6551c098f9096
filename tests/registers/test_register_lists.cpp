// The register windows' lists: the list printer's four register lists with their columns, and the
// stock lists, which choose and value their products on a copy and leave the register file as it
// was, however they end.
#include "registers/registers_fixture.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "registers/frmOmatuloste.h"
#include "registers/frmRajattu.h"
#include "registers/frmRivitila.h"
#include "registers/register_engine.h"
#include "registers/register_lists.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace platform::forms;
using namespace KoRsTulosta;

namespace {

const QStringList kTuotesarakkeet = {"Tuotenumero", "Nimike", "Ostohinta", "Myyntihinta", "Myyntihinta2",
                                     "Varastossa kpl", "Tilauspiste kpl", "Tulossa kpl", "Hyllypaikka", "Tiliöintikoodi"};

class RegisterLists : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        neverAsk();
    }

    void tuotteet(const QList<QVariantList> &rivit)
    {
        polku = register_("tuote", QStringLiteral("tuote.wtk"), kTuotesarakkeet, rivit);
        KoTiedosto::OtaKortistoKayttoon(false);
    }

    QByteArray tiedosto() const
    {
        QFile f(polku);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The texts of the last job's pages.
    QStringList tekstit() const
    {
        QStringList t;
        if (!jobs->empty())
            for (const printer::Page &p : jobs->back().pages)
                t << texts(p);
        return t;
    }

    static QStringList tyotaulut()
    {
        return listojenKanta().TableDefs.Names().filter(QStringLiteral("zz"));
    }

    QString polku;
};

}  // namespace

TEST_F(RegisterLists, StockListsChooseAndValueOnACopyAndLeaveTheRegisterAsItWas)
{
    // Number, name, purchase price, price, price 2, stock, reorder point, incoming, shelf, account.
    tuotteet({{"A", "Ankkuri", 2.125, 5.0, 1.0, 4.0, 10.0, 5.0, "H1", "3000"},
              {"B", "Bojen", 1.333, 5.0, 1.0, 4.0, 10.0, 6.0, "H2", "3000"},
              {"C", "Ciffer", 1.0, 5.0, 1.0, 0.0, 0.0, 0.0, "H3", "3000"},
              {"D", "Dyyni", 1.0, 5.0, 1.0, -2.0, QVariant(), QVariant(), "H4", "3000"},
              {"E", "Elo", 1.0, 5.0, 1.0, QVariant(), 3.0, QVariant(), "H5", "3000"}});
    const QByteArray ennen = tiedosto();

    // Shortage: stock + incoming below the reorder point; a Null stock counts 0.
    PuutelistaPaperille(QStringLiteral("frmRivitila"));
    QStringList t = tekstit();
    EXPECT_TRUE(t.contains("Ankkuri") && t.contains("Elo")) << t.join(u'|').toStdString();
    for (const char *ei : {"Bojen", "Ciffer", "Dyyni"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(ei))) << ei;
    EXPECT_TRUE(t.contains("Tilauspiste"));

    // Stock taking: a line for the count on every row of the copy only.
    InventaarioPaperille(QStringLiteral("frmRivitila"));
    t = tekstit();
    EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^_+$"))).size(), 5) << t.join(u'|').toStdString();
    EXPECT_TRUE(t.contains("Määrä"));
    EXPECT_EQ(taulunArvot(polku, QStringLiteral("Tuotteet"), QStringLiteral("Tiliöintikoodi")), QStringList(5, "3000"));

    // Stock value: stock above 0 only, each row to the cent (4 × 2,125 = 8,50; 4 × 1,333 = 5,33).
    testhook::queueMsgBoxAnswer(vbOK);
    VarastonArvoRuudulle(QStringLiteral("frmRivitila"));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Varaston arvo on 13,83 euroa"));
    testhook::queueInputBoxDefault();
    VarastonArvoPaperille(QStringLiteral("frmRivitila"));
    t = tekstit();
    EXPECT_TRUE(t.contains("8,50") && t.contains("5,33") && t.contains("13,83")) << t.join(u'|').toStdString();
    EXPECT_FALSE(t.contains("Ciffer") || t.contains("Dyyni") || t.contains("Elo"));

    EXPECT_EQ(tiedosto(), ennen);
    EXPECT_EQ(tyotaulut(), QStringList());

    // A failure inside a list (a copy without the incoming column) is reported; no copy stays.
    {
        auto db = platform::dao::Database::open(polku);
        db.Execute(QStringLiteral("ALTER TABLE Tuotteet DROP COLUMN [Tulossa kpl]"));
    }
    KoAstuote::gKortistonTietueet.Requery();
    const int ennenTyot = int(jobs->size());
    expectReport();
    PuutelistaPaperille(QStringLiteral("frmRivitila"));
    EXPECT_EQ(int(jobs->size()), ennenTyot);
    EXPECT_EQ(tyotaulut(), QStringList());
}

TEST_F(RegisterLists, TheAverageCostIsOfferedOnlyAtItsPlace)
{
    tuotteet({{"A", "Ankkuri", 2.0, 5.0, 1.0, 3.0, 0.0, 0.0, "", ""}});
    {
        auto db = platform::dao::Database::open(polku);
        for (int i = 25; i < 38; ++i)
            db.Execute(QStringLiteral("ALTER TABLE Tuotteet ADD COLUMN Lisa%1 TEXT(255)").arg(i));
        db.Execute(QStringLiteral("ALTER TABLE Tuotteet ADD COLUMN [Keskihinta varastossa] DOUBLE"));
        db.Execute(QStringLiteral("UPDATE Tuotteet SET [Keskihinta varastossa] = 4"));
    }
    KoAstuote::gKortistonTietueet.Requery();
    for (const int vastaus : {vbYes, vbNo}) {
        testhook::queueMsgBoxAnswer(vastaus);
        testhook::queueMsgBoxAnswer(vbOK);
        VarastonArvoRuudulle(QStringLiteral("frmRivitila"));
        EXPECT_EQ(testhook::shown().at(testhook::shown().size() - 2).title, QStringLiteral("Varaston arvo tulostaminen"));
        EXPECT_EQ(testhook::lastShown().text,
                  vastaus == vbYes ? QStringLiteral("Varaston arvo on 12,00 euroa") : QStringLiteral("Varaston arvo on 6,00 euroa"));
    }
}

TEST_F(RegisterLists, RegisterListsPrintTheirColumnsAndNothingWhenEmpty)
{
    // The price list: numbers, names and prices with their sum; the second price hidden; the copy
    // stays in the work database, never in the register file.
    tuotteet({{"A", "Ankkuri", 1.0, 5.0, 7.77, 0.0, 0.0, 0.0, "", ""}, {"B", "Bojen", 1.0, 2.5, 7.77, 0.0, 0.0, 0.0, "", ""}});
    HinnastoPaperille(QStringLiteral("frmRivitila"));
    QStringList t = tekstit();
    EXPECT_TRUE(t.contains("Hinnasto") && t.contains("Ankkuri") && t.contains("7,50")) << t.join(u'|').toStdString();
    EXPECT_FALSE(t.contains("Myyntihinta2") || t.contains("7,77"));
    EXPECT_EQ(tyotaulut(), QStringList{"zzHinnasto"});
    EXPECT_FALSE(platform::dao::Database::open(polku).TableDefs.Exists(QStringLiteral("zzHinnasto")));

    // The product sales list in a markka company: "Myyty mk" keeps its name.
    QmvAloitus::gRahayksikko = QStringLiteral("mk");
    TkMyyntitilastoPaperille(QStringLiteral("frmRivitila"));
    EXPECT_TRUE(tekstit().contains("Myyty mk"));
    QmvAloitus::gRahayksikko = QStringLiteral("EURO");

    // The customer lists; the subset empty: nothing printed.
    register_("asiakas", QStringLiteral("asiakas.wak"), {"Nimi", "Osoite", "Paikka", "Numero", "Ostanut kpl", "Ostanut mk"},
              {{"Aalto", "Tie 1", "00100 HELSINKI", "1001", 2.0, 10.5}, {"Berg", "Tie 2", "33100 TAMPERE", "1002", 1.0, 4.0}});
    KoTiedosto::OtaKortistoKayttoon(false);
    AkMyyntitilastoPaperille(QStringLiteral("frmRivitila"));
    t = tekstit();
    EXPECT_TRUE(t.contains("Ostanut euro") && t.contains("14,50") && t.contains("Aalto")) << t.join(u'|').toStdString();
    AkOsoiteluetteloPaperille(QStringLiteral("frmRivitila"));
    t = tekstit();
    EXPECT_TRUE(t.contains("Osoiteluettelo") && t.contains("Tie 2") && t.contains("1002"));
    const int tyot = int(jobs->size());
    testhook::queueMsgBoxAnswer(vbOK);
    AkOsoiteluetteloPaperille(QStringLiteral("frmRajattu"));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Ei tulostettavaa."));
    EXPECT_EQ(int(jobs->size()), tyot);
}

TEST_F(RegisterLists, AnOwnLayoutIsStoredRenamedAndPrintedAsItsButtonSays)
{
    QList<QVariantList> rivit;
    for (int i = 1; i <= 20; ++i)
        rivit << QVariantList{QStringLiteral("R%1").arg(i), QStringLiteral("%1").arg(1000 + i)};
    register_("asiakas", QStringLiteral("asiakas.wak"), {"Nimi", "Numero"}, rivit);
    KoTiedosto::OtaKortistoKayttoon(false);
    QAction *kohta = frmRivitila::ladattu()->findChild<QAction *>(QStringLiteral("mnuOmatulosteAk1(0)"));
    ASSERT_TRUE(kohta);
    const QString tiedosto = company + QStringLiteral("aktulos0.oma");
    EXPECT_EQ(omatulosteenTiedosto(0), tiedosto);
    const auto tayta = [](frmOmatuloste &d) {
        d.lstKentta[0]->setCurrentText(QStringLiteral("Nimi"));
        d.lstKentta[1]->setCurrentText(QStringLiteral("Numero"));
        d.txtOtsikko[1]->setText(QStringLiteral("Nro"));
        d.lstKentta[3]->setCurrentText(QStringLiteral("Nimi"));  // a caption already typed stays
        d.lstTabOhje[0]->setCurrentIndex(0);
        d.lstTabOhje[1]->setCurrentIndex(1);
        d.lstTabOhje[3]->setCurrentIndex(7);
        d.txtLeveys[0]->setText(QStringLiteral("2,5"));
        d.txtLeveys[1]->setText(QStringLiteral("3"));
        d.txtMenuNimi->setText(QStringLiteral("Postitus"));
        d.txtPaaotsikko->setText(QStringLiteral("Asiakkaat postitukseen"));
    };

    // "T&allenna": stored, not printed, not renamed.
    testhook::queueModal<frmOmatuloste>([&](frmOmatuloste &d) {
        EXPECT_EQ(d.txtFonttikoko->text(), QStringLiteral("10"));
        tayta(d);
        EXPECT_EQ(d.txtOtsikko[0]->text(), QStringLiteral("Nimi"));
        EXPECT_EQ(d.txtOtsikko[1]->text(), QStringLiteral("Nro"));
        EXPECT_EQ(d.pnlLeveysYhteensa->text(), QStringLiteral("5,7"));
        EXPECT_EQ(d.kenttalista(), QStringLiteral("Nimi;Numero;;Nimi;;;;;;;"));
        EXPECT_EQ(d.muotolista(), QStringLiteral("v;o;;0.00;;;;;;;"));
        d.cmdTallenna->click();
    });
    OmatulosteAk(QStringLiteral("frmRivitila"), 0);
    EXPECT_TRUE(jobs->empty());
    EXPECT_EQ(kohta->text(), QStringLiteral("Tuloste &1"));
    QFile f(tiedosto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("txtMenuNimi = Postitus"));

    // Two test prints store twice and bring the dialog back, "&Tulosta" prints and closes; the
    // layout comes back from its file each time; the item carries the new name in both windows.
    int naytetty = 0;
    for (QPushButton *frmOmatuloste::*painike :
         {&frmOmatuloste::cmdTestituloste, &frmOmatuloste::cmdTestituloste, &frmOmatuloste::cmdTulosta})
        testhook::queueModal<frmOmatuloste>([&, painike](frmOmatuloste &d) {
            ++naytetty;
            EXPECT_EQ(d.lstKentta[1]->currentText(), QStringLiteral("Numero"));
            (d.*painike)->click();
        });
    OmatulosteAk(QStringLiteral("frmRivitila"), 0);
    EXPECT_EQ(naytetty, 3);
    ASSERT_EQ(jobs->size(), 3u);
    // A customer layout's test print is a whole first page; the real print every row.
    const QStringList testi = texts(jobs->at(0).pages.at(0));
    EXPECT_TRUE(testi.contains("Asiakkaat postitukseen") && testi.contains("R20")) << testi.join(u'|').toStdString();
    EXPECT_EQ(kohta->text(), QStringLiteral("Postitus"));
    EXPECT_EQ(frmRajattu::ladattu()->findChild<QAction *>(QStringLiteral("mnuOmatulosteAk1(0)"))->text(),
              QStringLiteral("Postitus"));

    // Cancel stores nothing.
    testhook::queueModal<frmOmatuloste>([](frmOmatuloste &d) {
        d.txtMenuNimi->setText(QStringLiteral("Muuta"));
        d.cmdPeruuta->click();
    });
    OmatulosteAk(QStringLiteral("frmRivitila"), 0);
    EXPECT_EQ(kohta->text(), QStringLiteral("Postitus"));

    // The quick register keeps files of its own.
    KoAstuote::gKortistonLaji = QStringLiteral("pika");
    EXPECT_EQ(omatulosteenTiedosto(3), company + QStringLiteral("pktulos3.oma"));
}

TEST_F(RegisterLists, AProductLayoutsTestPrintStopsAtSeventeenRows)
{
    QList<QVariantList> rivit;
    for (int i = 1; i <= 20; ++i)
        rivit << QVariantList{QStringLiteral("T%1").arg(i), QStringLiteral("Tuote %1").arg(i), 1.0, 2.0, 3.0, 0.0, 0.0,
                              0.0, "", ""};
    tuotteet(rivit);
    testhook::queueModal<frmOmatuloste>([](frmOmatuloste &d) {
        d.lstKentta[0]->setCurrentText(QStringLiteral("Tuotenumero"));
        d.txtLeveys[0]->setText(QStringLiteral("3"));
        d.cmdTestituloste->click();
    });
    testhook::queueModal<frmOmatuloste>([](frmOmatuloste &d) { d.cmdPeruuta->click(); });
    OmatulosteTk(QStringLiteral("frmRivitila"), 2);
    ASSERT_EQ(jobs->size(), 1u);
    const QStringList t = tekstit();
    EXPECT_TRUE(t.contains("T17"));
    EXPECT_FALSE(t.contains("T18"));
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("tktulos2.oma")));
}
