// The gross billing journal: one voucher of the period's gross sums per VAT rate against the
// receivables account, its dialog with the gross-account table, and its file.
#include "journals/period_journal_fixture.h"

#include "platform/core/VbError.h"
#include "platform/forms/DataGrid.h"

#include <gtest/gtest.h>

namespace hook = platform::forms::testhook;

class GrossJournal : public PeriodJournalFixture {
protected:
    // The worked example's invoices: 124 and a receipt of 62 at 24 %, 57 at 14 %, a credit note of
    // -124 at 24 %.
    void esimerkkilaskut()
    {
        lasku("A", "1001", "5.3.2012", "Esimerkki Oy", 124, {{"Tuote", 100, 24, 124, "3000", ""}});
        lasku("B", "1002K", "6.3.2012", "Esimerkki Oy", 62, {{"Tuote", 50, 12, 62, "3000", ""}});
        lasku("C", "1003", "7.3.2012", "Esimerkki Oy", 57, {{"Kirja", 50, 7, 57, "3010", ""}});
        lasku("D", "1004", "8.3.2012", "Esimerkki Oy", -124, {{"Tuote", -100, -24, -124, "3000", ""}});
        // Outside the period.
        lasku("E", "1005", "1.4.2012", "Esimerkki Oy", 124, {{"Tuote", 100, 24, 124, "3000", ""}});
    }
};

TEST_F(GrossJournal, TheWorkedExample)
{
    bruttotili(24, "3000");
    bruttotili(14, "3010");
    esimerkkilaskut();
    ajaBrutto();
    EXPECT_EQ(viennit(), (QStringList{"7: ****/3000 62.00 myynti ALV 24 %", "7: ****/3010 57.00 myynti ALV 14 %",
                                      "7: 1500/**** 119.00 laskut 1.3.2012 - 31.3.2012"}));
    for (const QVariantList &r : rivit()) {
        EXPECT_EQ(r[1].toString(), "31.3.2012");
        EXPECT_EQ(r[2].toString(), "ML");
        EXPECT_TRUE(r[4].isNull());  // no invoice number on a period voucher
    }
    // The voucher number stays as typed.
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(frmLaskutusPvkKuunBrutto::asetustiedosto(), {}, "txtEkaTosno"), "7");
    EXPECT_EQ(pelkallaSqlitella(polku, "SELECT name FROM sqlite_master WHERE type = 'table'"),
              QStringList{"pvk01_laskutuspäiväkirja"});
}

TEST_F(GrossJournal, ZeroSumsNegativePeriodsMissingRatesAndNoInvoices)
{
    bruttotili(24, "3000");
    // Rates that sum to 0: the receivables row alone, with 0.
    lasku("A", "1001", "5.3.2012", "Esimerkki Oy", 124, {{"Tuote", 100, 24, 124, "3000", ""}});
    lasku("B", "1002", "6.3.2012", "Esimerkki Oy", -124, {{"Tuote", -100, -24, -124, "3000", ""}});
    ajaBrutto();
    EXPECT_EQ(viennit(), QStringList{"7: 1500/**** 0.00 laskut 1.3.2012 - 31.3.2012"});

    // 10 % has no account, then the receivables account is missing: each is named, nothing written.
    lasku("C", "1003", "7.3.2012", "Esimerkki Oy", -62, {{"Tuote", -50, -12, -62, "3000", ""}});
    lasku("D", "1004", "7.3.2012", "Esimerkki Oy", 11, {{"Palvelu", 10, 1, 11, "3020", ""}});
    const QByteArray ennen = readBytes(polku);
    vastaaBrutto();
    odotaViesti("Verokannalta 10 % puuttuu myyntitili. Korjaa alv-tili-tiedot. Päiväkirjaa ei muodostettu.");
    LsTulosta::LaskutuspaivakirjaKuunBrutto();
    EXPECT_EQ(readBytes(polku), ennen);
    bruttotili(10, "3020");
    vastaaBrutto([](frmLaskutusPvkKuunBrutto &d) { d.txtMyyntisaamistili->clear(); });
    odotaViesti("Myyntisaamiset -tili puuttuu. Päiväkirjaa ei muodostettu.");
    LsTulosta::LaskutuspaivakirjaKuunBrutto();
    EXPECT_EQ(readBytes(polku), ennen);
    EXPECT_EQ(hook::pendingAnswers(), 0);

    // A negative period: the rate debited, R credited by the closing pass.
    ajaBrutto();
    EXPECT_EQ(viennit(), (QStringList{"7: 3000/**** 62.00 myynti ALV 24 %", "7: ****/3020 11.00 myynti ALV 10 %",
                                      "7: ****/1500 51.00 laskut 1.3.2012 - 31.3.2012"}));

    // No invoices: an empty table, nothing on screen.
    vastaaBrutto([](frmLaskutusPvkKuunBrutto &d) {
        d.txtAlkaen->setText("1.1.2013");
        d.txtPaattyen->setText("31.1.2013");
    });
    odotaViesti("Ei tulostettavia rivejä.");
    LsTulosta::LaskutuspaivakirjaKuunBrutto();
    EXPECT_TRUE(rivit().isEmpty());
    EXPECT_TRUE(jobs->empty());
}

TEST_F(GrossJournal, TheDialogSeedsKeepsAndDropsTheAccountTable)
{
    yrityksenKanta(24, "3000");
    yrityksenKanta(14, "3010");
    const auto taulu = [] {
        auto db = platform::dao::Database::open(LsTulosta::bruttotilienPolku(), platform::dao::OpenMode::ReadOnly);
        return db.ReadRows("SELECT Prosentti, [Myyntitili AMB] FROM AlvTilit ORDER BY Prosentti DESC");
    };

    // Peruuta: the seeding and the edits dropped, nothing saved.
    hook::queueModal<frmLaskutusPvkKuunBrutto>([this](frmLaskutusPvkKuunBrutto &d) {
        EXPECT_EQ(d.windowTitle().left(38), "Laskutuspäiväkirja jakson bruttosummin");
        EXPECT_EQ(d.txtPolku->text(), company + "_siirto.qbp");
        const auto seeded = d.datAlvTilit.Database.ReadRows(
            "SELECT Prosentti, [Myyntitili AMB] FROM AlvTilit ORDER BY Prosentti DESC");
        ASSERT_EQ(seeded.size(), 2);
        EXPECT_EQ(seeded[0][1].toString(), "3000");
        EXPECT_EQ(seeded[1][1].toString(), "3010");
        d.txtTositelaji->setText("MY");
        d.cmdPeruuta->click();
    });
    LsTulosta::LaskutuspaivakirjaKuunBrutto();
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    EXPECT_TRUE(taulu().isEmpty());
    EXPECT_FALSE(QFile::exists(frmLaskutusPvkKuunBrutto::asetustiedosto()));

    // A rate twice, missing or wrong dates are refused and the dialog stays; OK then keeps the edits.
    hook::queueModal<frmLaskutusPvkKuunBrutto>([](frmLaskutusPvkKuunBrutto &d) {
        d.txtAlkaen->setText("1.3.2012");
        d.txtPaattyen->setText("31.3.2012");
        d.txtPolku->setText(QString());
        d.datAlvTilit.Database.Execute("INSERT INTO AlvTilit (Prosentti, [Myyntitili AMB]) VALUES (24, '3001')");
        odotaViesti("Ainakin verokanta 24 esiintyy kahdesti.\nKorjaa alv-tili-tiedot.");
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        d.datAlvTilit.Database.Execute("DELETE FROM AlvTilit WHERE [Myyntitili AMB] = '3001'");
        d.datAlvTilit.Database.Execute("UPDATE AlvTilit SET [Myyntitili AMB] = '3005' WHERE Prosentti = 14");

        // No date: refused by name and value, the date taken before stays.
        d.txtAlkaen->setText("ei päivä");
        odotaViesti("Kohdan \"alkaen\" arvo \"ei päivä\" ei ole päivämäärä.\nKohtaan palautettiin edellinen arvo "
                    "\"1.3.2012\".");
        d.cmdOK->click();
        EXPECT_EQ(d.txtAlkaen->text(), "1.3.2012");
        EXPECT_TRUE(d.isVisible());
        d.txtAlkaen->setText(" 1.3.12 ");
        d.txtPaattyen->setText("");
        odotaViesti("Anna päättyen-päivä");
        d.cmdOK->click();
        EXPECT_EQ(d.txtAlkaen->text(), "1.3.2012");
        EXPECT_TRUE(d.isVisible());
        d.txtPaattyen->setText("31.3.2012");
        d.txtPolku->setText("");  // the run refuses an empty path after OK
        odotaViesti("Anna päiväkirjatiedoston nimi.");
        d.cmdOK->click();
    });
    LsTulosta::LaskutuspaivakirjaKuunBrutto();
    const auto t = taulu();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0][1].toString(), "3000");
    EXPECT_EQ(t[1][1].toString(), "3005");
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(frmLaskutusPvkKuunBrutto::asetustiedosto(), {}, "txtAlkaen"), "1.3.2012");
    // The table's file as plain SQLite reads it.
    EXPECT_EQ(pelkallaSqlitella(LsTulosta::bruttotilienPolku(),
                                "SELECT Prosentti, \"Myyntitili AMB\" FROM AlvTilit ORDER BY Prosentti"),
              (QStringList{"14.0|3005", "24.0|3000"}));
}

TEST_F(GrossJournal, AFailureAtAnyStepLeavesTheEarlierFile)
{
    bruttotili(24, "3000");
    lasku("A", "1001", "5.3.2012", "Esimerkki Oy", 124, {{"Tuote", 100, 24, 124, "3000", ""}});
    ajaBrutto();
    const QByteArray ennen = readBytes(polku);
    ASSERT_FALSE(ennen.isEmpty());
    lasku("B", "1002", "6.3.2012", "Esimerkki Oy", 62, {{"Tuote", 50, 12, 62, "3000", ""}});
    for (const QString vaihe : {"taulu", "rivit", "käännös", "valmis", "korvaus"}) {
        Paivakirja::Tositetiedosto::koeKoukku = [vaihe](const QString &v) {
            if (v == vaihe)
                throw platform::VbError(3051, "Levy on täynnä");
        };
        vastaaBrutto();
        expectReport();
        LsTulosta::LaskutuspaivakirjaKuunBrutto();
        Paivakirja::Tositetiedosto::koeKoukku = {};
        EXPECT_EQ(readBytes(polku), ennen) << vaihe.toStdString();
        EXPECT_TRUE(logText().contains("LaskutuspaivakirjaKuunBrutto")) << vaihe.toStdString();
    }
    EXPECT_TRUE(pelkallaSqlitella(polku, "SELECT Summa FROM \"pvk01_laskutuspäiväkirja\" WHERE Summa < 0").isEmpty());
}
