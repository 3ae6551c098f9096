// The demo company's books as a new user runs them: the billing journal of the demo year with the
// VAT-account table as its dialog seeds it and then with accounts, and the payments journal of the
// demo quarter, whose overpayment leaves its advance on the received-advances account.
#include "company/company_fixture.h"

#include "app/demo/demo_company.h"
#include "foundation/session_globals.h"
#include "journals/billing_journal.h"
#include "journals/frmLaskutusPvk.h"
#include "journals/frmRuudullePvk.h"
#include "journals/payments_journal_vouchers.h"
#include "journals/vat_account_table.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

namespace hook = platform::forms::testhook;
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
// a sales and a VAT account for every rate, the file each booking mode writes through the dialog
// balances, every amount on its own side and every row with its account.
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
    // Each invoice's total once on either side: its receivables row against its sales and VAT rows.
    // (3 977,72 for the demo's six invoices and one credit note of 2025.)
    Raha laskuttain;
    for (const QVariantList &r :
         platform::dao::Database::open(laskut, platform::dao::OpenMode::ReadOnly)
             .ReadRows(QStringLiteral("SELECT Loppusumma FROM Laskuotsikot WHERE CDate([Päivämäärä]) BETWEEN "
                                      "#1/1/2025# AND #12/31/2025#")))
        laskuttain += Raha::arvosta(r.value(0)) < Raha() ? -Raha::arvosta(r.value(0)) : Raha::arvosta(r.value(0));
    EXPECT_GT(laskuttain, Raha::luvusta(3000));

    // The file each mode writes through the dialog: every amount on its own side, not negative, every
    // row with its account (the demo's product rows have none of their own: "tileittäin" books them
    // on an empty account after its own message, as it always has), the two sides equal.
    const QString polku = root + QStringLiteral("/siirto.qbp");
    const struct {
        const char *nimi;
        QRadioButton *frmLaskutusPvk::*tapa;
        bool laskuittain;  // each invoice's total on either side
        QString viesti;
    } tavat[] = {{"laskukohtainen alv", &frmLaskutusPvk::optTapaALVlaskukohtaisesti, true, {}},
                 {"ensin laskut, sitten alv:t", &frmLaskutusPvk::optTapaALVkontta, false, {}},
                 {"tuoteriveittäin", &frmLaskutusPvk::optTapaTuoteriveittain, true, {}},
                 {"tileittäin laskukohtaisesti", &frmLaskutusPvk::optTapaTileittainLaskukohtaisesti, true,
                  QStringLiteral("Laskuilla 1, 2, 3, 4, 6, 7 on tuoterivejä ilman kirjanpitotiliä. Ne on kirjattu "
                                 "päiväkirjaan tyhjälle tilille.")}};
    for (const auto &tapa : tavat) {
        SCOPED_TRACE(tapa.nimi);
        hook::queueModal<frmLaskutusPvk>([&](frmLaskutusPvk &d) {
            d.txtAlkaen->setText(QStringLiteral("1.1.2025"));
            d.txtPaattyen->setText(QStringLiteral("31.12.2025"));
            d.txtEkaTosno->setText(QStringLiteral("1"));
            d.txtMyyntisaamistili->setText(s.myyntisaamiset);
            d.txtKateismyyntitili->setText(s.kateismyynti);
            d.txtPolku->setText(polku);
            (d.*tapa.tapa)->setChecked(true);
            d.cmdOK->click();
        });
        if (!tapa.viesti.isEmpty())
            hook::queueMsgBoxAnswer([&](const hook::Shown &viesti) {
                EXPECT_EQ(viesti.text, tapa.viesti);
                return platform::forms::vbOK;
            });
        hook::queueModal<frmRuudullePvk>([](frmRuudullePvk &r) { r.cmdPoistu->click(); });
        LsTulosta::Laskutuspaivakirja();
        EXPECT_EQ(hook::pendingAnswers(), 0);
        Raha debet, kredit;
        const auto rivit = platform::dao::Database::open(polku, platform::dao::OpenMode::ReadOnly)
                               .ReadRows(QStringLiteral("SELECT Tositenumero, Debet, Kredit, Summa FROM "
                                                        "[pvk01_laskutuspäiväkirja]"));
        ASSERT_FALSE(rivit.isEmpty());
        for (const QVariantList &r : rivit) {
            const std::string tosite = r.value(0).toString().toStdString();
            if (tapa.viesti.isEmpty())
                EXPECT_FALSE(r.value(1).toString().trimmed().isEmpty() || r.value(2).toString().trimmed().isEmpty())
                    << tosite;
            EXPECT_GE(Raha::arvosta(r.value(3)), Raha()) << tosite;
            (r.value(1).toString() != Paivakirja::kTahdet ? debet : kredit) += Raha::arvosta(r.value(3));
        }
        EXPECT_EQ(kredit, debet) << debet.luku() << " / " << kredit.luku();
        if (tapa.laskuittain)
            EXPECT_EQ(debet, laskuttain) << debet.luku();
    }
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
