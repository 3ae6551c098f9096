// The demo company's books as a new user runs them: the billing journal of the demo year with the
// VAT-account table as its dialog seeds it and then with accounts, and the payments journal of the
// demo quarter, whose overpayment leaves its advance on the received-advances account.
#include "company/company_fixture.h"

#include "app/demo_company.h"
#include "foundation/session_globals.h"
#include "journals/billing_journal.h"
#include "journals/payments_journal_vouchers.h"
#include "journals/vat_account_table.h"
#include "platform/dao/Database.h"

#include <QDate>

namespace {

using VareZevYht2::Raha;

class DemoBooks : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        ASSERT_TRUE(luoyritys::luoEsittelyaineisto(root));
        laskut = root + QStringLiteral("/esimerkki/esimerkki.qas");
        QmvAloitus::gLaskutustietokanta = laskut;
    }
    void TearDown() override
    {
        QmvAloitus::gLaskutustietokanta.clear();
        CompanyFixture::TearDown();
    }
    QString laskut;
};

// Seeded with the rates alone, the table names each rate the year books and nothing is made; with
// a sales and a VAT account for every rate, each voucher balances and no row lacks an account.
TEST_F(DemoBooks, TheYearsBillingJournalNamesTheGapsThenBalances)
{
    LsTulosta::alustaAlvTilit();
    LsTulosta::teeAlvTilienTyokopio();
    LsTulosta::otaTyokopioKayttoon();
    LsTulosta::Laskutuspaivakirjanasetukset s;
    s.tapa = LsTulosta::Kirjaustapa::LaskukohtainenAlv;
    s.ekaTositenumero = 1;
    s.myyntisaamiset = QStringLiteral("1500");
    s.kateismyynti = QStringLiteral("1700");
    s.alku = QDate(2025, 1, 1);
    s.loppu = QDate(2025, 12, 31);
    LsTulosta::Laskutuspaivakirjantulos t =
        LsTulosta::muodostaLaskutuspaivakirja(LsTulosta::lueLaskutuspaivakirjanAineisto(s), s);
    EXPECT_TRUE(t.pysaytys.startsWith(QStringLiteral("Verokannoilta "))) << t.pysaytys.toStdString();
    EXPECT_TRUE(t.pysaytys.endsWith(QStringLiteral(" puuttuu myyntitili. Korjaa alv-tili-tiedot. Päiväkirjaa ei "
                                                   "muodostettu.")))
        << t.pysaytys.toStdString();
    EXPECT_TRUE(t.rivit.isEmpty());
    EXPECT_FALSE(t.seuraavaTositenumero);

    {
        auto db = platform::dao::Database::open(LsTulosta::alvTilienPolku());
        db.Execute(QStringLiteral("UPDATE AlvTilit SET [Myyntitili AMN] = '3000', [AlvTili MA] = '2939'"));
    }
    t = LsTulosta::muodostaLaskutuspaivakirja(LsTulosta::lueLaskutuspaivakirjanAineisto(s), s);
    ASSERT_EQ(t.pysaytys, QString());
    Raha debet, kredit;
    for (Paivakirja::Tositerivi r : t.rivit) {
        // As the file keeps it: a negative amount on the other side.
        if (r.summa < Raha()) {
            std::swap(r.debet, r.kredit);
            r.summa = -r.summa;
        }
        EXPECT_FALSE(r.debet.trimmed().isEmpty() || r.kredit.trimmed().isEmpty()) << r.tositenumero;
        (r.onDebet() ? debet : kredit) += r.summa;
    }
    // Each invoice's total once on either side: its receivables row against its sales and VAT rows.
    Raha laskuttain;
    for (const QVariantList &r :
         platform::dao::Database::open(laskut, platform::dao::OpenMode::ReadOnly)
             .ReadRows(QStringLiteral("SELECT Loppusumma FROM Laskuotsikot WHERE CDate([Päivämäärä]) BETWEEN "
                                      "#1/1/2025# AND #12/31/2025#")))
        laskuttain += Raha::arvosta(r.value(0)) < Raha() ? -Raha::arvosta(r.value(0)) : Raha::arvosta(r.value(0));
    EXPECT_GT(debet, Raha::luvusta(3000));
    EXPECT_EQ(debet, laskuttain);
    EXPECT_EQ(kredit, debet);
}

// Invoice 9002 of 150,00 paid 170,00: the payments journal credits the 20,00 left over to the
// received-advances account in the payment's voucher, and the advance used later debits it.
TEST_F(DemoBooks, TheOverpaymentsAdvanceGoesToTheAdvancesAccount)
{
    const QStringList viennit = suorituspaivakirjanViennit(laskut, QDate(2025, 1, 1), QDate(2025, 3, 31));
    EXPECT_TRUE(viennit.contains(QStringLiteral("3: ****/2870 20,00"))) << viennit.join(u'\n').toStdString();
    EXPECT_TRUE(viennit.filter(QStringLiteral("/3300")).isEmpty()) << viennit.join(u'\n').toStdString();
    EXPECT_TRUE(viennit.contains(QStringLiteral("4: 2870/1700 20,00"))) << viennit.join(u'\n').toStdString();
}

}  // namespace
