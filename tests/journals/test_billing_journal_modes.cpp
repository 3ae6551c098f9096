// The billing journal's four booking modes over the worked example and the edge cases of the
// receivables row, the zero-total invoices, the rounding and the VAT-account table.
#include "journals/billing_journal_fixture.h"

#include "journals/frmMaaritaNollatPaivakirjoihin.h"

#include <gtest/gtest.h>

namespace hook = platform::forms::testhook;
using platform::forms::vbOK;

class BillingJournalModes : public BillingJournalFixture {};

TEST_F(BillingJournalModes, WorkedExampleInEveryMode)
{
    struct Tapaus {
        QRadioButton *frmLaskutusPvk::*tapa;
        QStringList viennit;
        QString seuraava;
    };
    const QString nimi = QStringLiteral("Esimerkki Oy");
    const QList<Tapaus> tapaukset = {
        {&frmLaskutusPvk::optTapaALVlaskukohtaisesti,
         {"1: 1500/**** 124.00 " + nimi, "1: ****/3000 100.00 " + nimi, "1: ****/2939 24.00 " + nimi,
          "2: 1700/**** 62.00 " + nimi, "2: ****/3000 50.00 " + nimi, "2: ****/2939 12.00 " + nimi,
          "3: ****/1500 124.00 " + nimi, "3: 3000/**** 100.00 " + nimi, "3: 2939/**** 24.00 " + nimi},
         "4"},
        {&frmLaskutusPvk::optTapaALVkontta,
         {"1: 1500/**** 124.00 " + nimi, "1: 1700/**** 62.00 " + nimi, "1: ****/1500 124.00 " + nimi,
          "1: ****/3000 50.00 Myynti ALV 24 %", "1: ****/2939 12.00 Myynnin ALV-velka 24 %"},
         "2"},
        {&frmLaskutusPvk::optTapaTuoteriveittain,
         {"1: 1500/**** 124.00 " + nimi, "1: ****/3000 100.00 Tuote", "1: ****/2939 24.00 Tuote",
          "2: 1700/**** 62.00 " + nimi, "2: ****/3000 50.00 Tuote", "2: ****/2939 12.00 Tuote",
          "3: ****/1500 124.00 " + nimi, "3: 3000/**** 100.00 Tuote", "3: 2939/**** 24.00 Tuote"},
         "4"},
        {&frmLaskutusPvk::optTapaTileittainLaskukohtaisesti,
         {"1: 1500/**** 124.00 " + nimi, "1: ****/3000 124.00 " + nimi, "2: 1700/**** 62.00 " + nimi,
          "2: ****/3000 62.00 " + nimi, "3: ****/1500 124.00 " + nimi, "3: 3000/**** 124.00 " + nimi},
         "4"},
    };
    esimerkki();
    for (const Tapaus &t : tapaukset) {
        QFile::remove(frmLaskutusPvk::asetustiedosto());
        aja(t.tapa, [](frmLaskutusPvk &d) { d.chkKustp->setChecked(true); });
        EXPECT_EQ(viennit(), t.viennit);
        EXPECT_EQ(tallennettuNumero(), t.seuraava);
    }

    // The dates, numbers and cost centres of the last product-row run were checked by mode above;
    // here the rows of the period voucher and of a per-invoice voucher in full.
    QFile::remove(frmLaskutusPvk::asetustiedosto());
    aja(&frmLaskutusPvk::optTapaALVkontta, [](frmLaskutusPvk &d) { d.txtTositelaji->setText("MY"); });
    const auto kontta = rivit();
    ASSERT_EQ(kontta.size(), 5);
    EXPECT_EQ(kontta[0][1].toString(), "5.3.2012");
    EXPECT_EQ(kontta[0][2].toString(), "MY");
    EXPECT_EQ(kontta[1][4].toString(), "1002K");
    EXPECT_EQ(kontta[3][1].toString(), "31.3.2012");
    EXPECT_TRUE(kontta[3][6].isNull());   // Selite2
    EXPECT_TRUE(kontta[3][10].isNull());  // Tunniste

    QFile::remove(frmLaskutusPvk::asetustiedosto());
    aja(&frmLaskutusPvk::optTapaTuoteriveittain, [](frmLaskutusPvk &d) { d.chkKustp->setChecked(true); });
    const auto tuote = rivit();
    EXPECT_EQ(tuote[0][4].toString(), "1001");
    EXPECT_EQ(tuote[1][3].toString(), "RYHMÄ1");
    EXPECT_TRUE(tuote[0][3].isNull());
    EXPECT_EQ(tuote[1][4].toString(), "");
}

TEST_F(BillingJournalModes, RoundedProductRowsBalanceOnTheFirstLargestRow)
{
    alvTili(10, QStringLiteral("3010"), QVariant());
    const QList<Tuote> kolme = {{"a", 33.33, 0, 33.33, "", ""}, {"b", 33.33, 0, 33.33, "", ""},
                                {"c", 33.33, 0, 33.33, "", ""}};
    QList<Tuote> hyvitys = kolme;
    for (Tuote &t : hyvitys)
        t.netto = t.brutto = -33.33;
    // The rows are at 0 % in the database: the rate without an account comes from their own rate.
    lasku("A", "20", "6.3.2012", "Asiakas", 100, kolme);
    lasku("B", "21", "7.3.2012", "Asiakas", -100, hyvitys);
    auto db = platform::dao::Database::open(laskut);
    db.Execute("UPDATE Tuoterivit SET [alv %] = 10");
    db.Close();

    aja(&frmLaskutusPvk::optTapaTuoteriveittain);
    EXPECT_EQ(viennit(), (QStringList{"1: 1500/**** 100.00 Asiakas", "1: ****/3010 33.34 a", "1: ****/3010 33.33 b",
                                      "1: ****/3010 33.33 c", "2: ****/1500 100.00 Asiakas", "2: 3010/**** 33.34 a",
                                      "2: 3010/**** 33.33 b", "2: 3010/**** 33.33 c"}));

    // A rate without VAT account books the gross in the per-invoice VAT mode as well.
    aja(&frmLaskutusPvk::optTapaALVlaskukohtaisesti);
    EXPECT_EQ(viennit(), (QStringList{"3: 1500/**** 100.00 Asiakas", "3: ****/3010 100.00 Asiakas",
                                      "4: ****/1500 100.00 Asiakas", "4: 3010/**** 100.00 Asiakas"}));
}

TEST_F(BillingJournalModes, DocumentAccountAndZeroTotals)
{
    alvTili(24, QStringLiteral("3000"), QStringLiteral("2939"));
    lasku("A", "1002K", "5.3.2012", "Iso K", 62, {{"Tuote", 50, 12, 62, "3000", ""}});
    lasku("B", "1002k", "5.3.2012", "Pieni k", 62, {{"Tuote", 50, 12, 62, "3000", ""}});
    // A zero total with rows that cancel out, and one without any row at all.
    lasku("C", "1004", "6.3.2012", "Nolla", 0, {{"Plus", 50, 12, 62, "3000", ""}, {"Miinus", -50, -12, -62, "3000", ""}});
    lasku("D", "1005", "6.3.2012", "Tyhjä", 0, {});

    aja(&frmLaskutusPvk::optTapaALVlaskukohtaisesti);
    QStringList v = viennit();
    ASSERT_EQ(v.size(), 6);
    EXPECT_EQ(v[0], "1: 1700/**** 62.00 Iso K");
    EXPECT_EQ(v[3], "2: 1500/**** 62.00 Pieni k");
    EXPECT_EQ(tallennettuNumero(), "3");

    // The saved setting applies without its dialog being opened in this run.
    hook::queueModal<frmMaaritaNollatPaivakirjoihin>([](frmMaaritaNollatPaivakirjoihin &d) {
        d.chkNollatPaivakirjoihin->setChecked(true);
        d.cmdOK->click();
    });
    frmMaaritaNollatPaivakirjoihin::nayta(nullptr);
    EXPECT_TRUE(frmMaaritaNollatPaivakirjoihin::nollalaskutPaivakirjoihin());

    aja(&frmLaskutusPvk::optTapaALVlaskukohtaisesti, [](frmLaskutusPvk &d) { d.txtEkaTosno->setText("1"); });
    v = viennit();
    // The zero invoice with breakdown rows gets a receivables row of 0; the one without rows nothing.
    ASSERT_EQ(v.size(), 7);
    EXPECT_EQ(v[6], "3: 1500/**** 0.00 Nolla");
    EXPECT_EQ(tallennettuNumero(), "4");

    // "ensin laskut": zero totals write nothing whatever the setting, the number goes on by one.
    aja(&frmLaskutusPvk::optTapaALVkontta, [](frmLaskutusPvk &d) { d.txtEkaTosno->setText("7"); });
    v = viennit();
    EXPECT_EQ(v.filter("Nolla").size(), 0);
    EXPECT_EQ(tallennettuNumero(), "8");
}

TEST_F(BillingJournalModes, OnlyZeroTotalsAndAnEmptyPeriod)
{
    alvTili(24, QStringLiteral("3000"), QStringLiteral("2939"));
    lasku("C", "1004", "6.3.2012", "Nolla", 0, {{"Plus", 50, 12, 62, "3000", ""}, {"Miinus", -50, -12, -62, "3000", ""}});

    // An empty table: the screen view and the printout each say so, and nothing is printed.
    hook::queueMsgBoxAnswer(vbOK);
    hook::queueMsgBoxAnswer(vbOK);
    vastaaDialogiin(&frmLaskutusPvk::optTapaALVkontta, [](frmLaskutusPvk &d) { d.txtEkaTosno->setText("5"); });
    LsTulosta::Laskutuspaivakirja();
    EXPECT_TRUE(viennit().isEmpty());
    EXPECT_EQ(tallennettuNumero(), "6");

    // An empty period: the empty table, the number as it was.
    hook::queueMsgBoxAnswer(vbOK);
    hook::queueMsgBoxAnswer(vbOK);
    vastaaDialogiin(&frmLaskutusPvk::optTapaALVlaskukohtaisesti, [](frmLaskutusPvk &d) {
        d.txtAlkaen->setText("1.4.2012");
        d.txtPaattyen->setText("30.4.2012");
    });
    hook::clearShown();
    LsTulosta::Laskutuspaivakirja();
    EXPECT_TRUE(viennit().isEmpty());
    EXPECT_EQ(tallennettuNumero(), "6");
    QStringList tekstit;
    for (const hook::Shown &s : hook::shown())
        tekstit << s.title + ": " + s.text;
    EXPECT_EQ(tekstit.filter("Ei tulostettavia rivejä.").size(), 2) << tekstit.join('\n').toStdString();
    EXPECT_TRUE(jobs->empty());
}

// A rate booked through the VAT-account table needs its sales account there, and the receivables
// (and, for a receipt, the cash-sales) account must be given: otherwise one message names every gap
// and nothing is written, the earlier file and the saved first number as they were.
TEST_F(BillingJournalModes, AccountGapsAreNamedTogetherAndNothingIsWritten)
{
    esimerkki();
    alvTili(25.5, QStringLiteral("3025"), QStringLiteral("2925"));
    alvTili(13.5, QStringLiteral("3013"), QStringLiteral("2913"));
    alvTili(14, QStringLiteral("3014"), QStringLiteral("2914"));
    lasku("E", "1010", "8.3.2012", "Iso", 125.5, {{"Laite", 100, 25.5, 125.5, "", ""}});
    lasku("F", "1011", "8.3.2012", "Ruoka", 113.5, {{"Leipä", 100, 13.5, 113.5, "3013", ""}});
    lasku("G", "1012", "8.3.2012", "Kirja", 114, {{"Kirja", 100, 14, 114, "3014", ""}});
    aja(&frmLaskutusPvk::optTapaALVlaskukohtaisesti);  // a first file stays
    const QByteArray ennen = readBytes(polku);
    ASSERT_FALSE(ennen.isEmpty());

    const QString kannat = "Verokannoilta 25,5 %, 14 % ja 13,5 % puuttuu myyntitili. Korjaa alv-tili-tiedot. ";
    const QString eiMuodostettu = "Päiväkirjaa ei muodostettu.";
    struct Tapaus {
        const char *nimi;
        QRadioButton *frmLaskutusPvk::*tapa;
        bool tilitPois;  // the rates' accounts emptied as the dialog seeds them, 14 % without a row
        Asetus muuta;
        QString viesti;
    };
    const Asetus ilmanSaamisia = [](frmLaskutusPvk &d) { d.txtMyyntisaamistili->setText("  "); };
    const Asetus ilmanKateista = [](frmLaskutusPvk &d) { d.txtKateismyyntitili->clear(); };
    const Tapaus tapaukset[] = {
        {"receivables", &frmLaskutusPvk::optTapaALVlaskukohtaisesti, false, ilmanSaamisia,
         "Myyntisaamiset -tili puuttuu. " + eiMuodostettu},
        {"cash sales", &frmLaskutusPvk::optTapaTuoteriveittain, false, ilmanKateista,
         "Käteismyynti-tili puuttuu. " + eiMuodostettu},
        {"by accounts", &frmLaskutusPvk::optTapaTileittainLaskukohtaisesti, false, ilmanSaamisia,
         "Myyntisaamiset -tili puuttuu. " + eiMuodostettu},
        {"per invoice", &frmLaskutusPvk::optTapaALVlaskukohtaisesti, true, {}, kannat + eiMuodostettu},
        {"invoices first", &frmLaskutusPvk::optTapaALVkontta, true, ilmanSaamisia,
         kannat + "Myyntisaamiset -tili puuttuu. " + eiMuodostettu},
        // Rows with an account of their own do not go through the table.
        {"product rows", &frmLaskutusPvk::optTapaTuoteriveittain, true, {},
         "Verokannalta 25,5 % puuttuu myyntitili. Korjaa alv-tili-tiedot. " + eiMuodostettu},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        if (t.tilitPois) {
            auto db = platform::dao::Database::open(LsTulosta::alvTilienPolku());
            db.Execute("UPDATE AlvTilit SET [Myyntitili AMN] = Null, [AlvTili MA] = Null WHERE Prosentti <> 24");
            db.Execute("DELETE FROM AlvTilit WHERE Prosentti = 14");
        }
        hook::queueMsgBoxAnswer([&](const hook::Shown &s) {
            EXPECT_EQ(s.text, t.viesti);
            EXPECT_EQ(s.title, "Laskutuspäiväkirja");
            return vbOK;
        });
        vastaaDialogiin(t.tapa, [&](frmLaskutusPvk &d) {
            d.txtEkaTosno->setText("50");
            d.txtKateismyyntitili->setText("1700");
            if (t.muuta)
                t.muuta(d);
        });
        LsTulosta::Laskutuspaivakirja();
        EXPECT_EQ(hook::pendingAnswers(), 0);
        EXPECT_EQ(readBytes(polku), ennen);
        EXPECT_EQ(tallennettuNumero(), "50");  // the dialog saved what was typed, the run nothing more
    }
}
