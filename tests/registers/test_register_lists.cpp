// The register windows' lists: the list printer's four register lists with their columns, and the
// stock lists, which choose and value their products on a copy and leave the register file as it
// was, however they end.
#include "registers/registers_fixture.h"

#include "company/globals.h"
#include "foundation/error_reporter.h"
#include "registers/register_engine.h"
#include "registers/register_lists.h"

#include <QFile>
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
