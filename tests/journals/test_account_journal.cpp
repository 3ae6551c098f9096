// The billing journal by accounts: one voucher of the period's gross sums per product-row account
// against the cash-sales and receivables accounts, the work table left in its file, the account
// names, and its dialog.
#include "journals/period_journal_fixture.h"

#include "platform/core/VbError.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace hook = platform::forms::testhook;
using Paivakirja::Tositerivi;

// Runs the journal of account sums from dialog to voucher file and checks what the file then
// holds. A test fills the invoicing database and queues the answers to the dialog, to the message
// boxes it expects and to the screen view. Only then does it start the run, because the run shows
// those windows itself and would find no answer otherwise. The rows are read back from the file
// afterwards, so the checks cover what was stored. The account names are also tested without a
// run, on rows built in memory, and failures are forced through the static step hook of the
// voucher file.
class AccountJournal : public PeriodJournalFixture {
protected:
    // One invoice per group of rows: accounts 3000 and 3010 credited, 3020 debited, a receipt in
    // small letters, rows without an account (Null, and the empty text).
    void laskutTileille()
    {
        lasku("A", "1001", "5.3.2012", "Esimerkki Oy", 124, {{"Tuote", 100, 24, 124, "3000", ""}});
        // The small k must still mark a receipt: its 62 goes to the cash account 1700, not to the
        // receivables.
        lasku("B", "1002k", "6.3.2012", "Esimerkki Oy", 62, {{"Kirja", 50, 12, 62, "3010", ""}});
        // The negative sum puts account 3020 on the debit side, with 31 written as a positive
        // amount.
        lasku("C", "1003", "7.3.2012", "Esimerkki Oy", -31, {{"Hyvitys", -25, -6, -31, "3020", ""}});
        lasku("D", "1004", "8.3.2012", "Esimerkki Oy", 15,
              {{"Tiliton", 8.06, 1.94, 10, "", ""}, {"Tyhjä tili", 4.03, 0.97, 5, "", ""}});
        auto db = platform::dao::Database::open(laskut);
        // The helper can only write a text, so the Null is set afterwards. The two rows of invoice
        // D then differ: Null is booked on "****", the empty text on an empty account, as two
        // voucher rows of 10 and 5.
        db.Execute("UPDATE Tuoterivit SET [kp-tili] = Null WHERE Nimike = 'Tiliton'");
        // Outside the period.
        lasku("E", "1005", "1.4.2012", "Esimerkki Oy", 124, {{"Tuote", 100, 24, 124, "3000", ""}});
    }

    // Rows for the name lookup, in the order of the expected lists, which are compared by
    // position. The first explanation is emptied, so a name found in it later can only come from
    // the lookup.
    static QList<Tositerivi> nimettavat()
    {
        QList<Tositerivi> r{Paivakirja::kreditRivi("3000", {}), Paivakirja::kreditRivi("3010", {}),
                            Paivakirja::kreditRivi("3042", {}), Paivakirja::kreditRivi("3304", {}),
                            Paivakirja::debetRivi("1500", {}), Paivakirja::debetRivi("1700", {}),
                            Paivakirja::kreditRivi(Paivakirja::kTahdet, {})};
        for (Tositerivi &t : r)
            t.selite1 = QString();
        return r;
    }

    // A missing explanation shows as "NULL", so it can't pass for an empty one.
    static QStringList selitteet(const QList<Tositerivi> &rivit)
    {
        QStringList t;
        for (const Tositerivi &r : rivit)
            t << r.selite1.value_or("NULL");
        return t;
    }
};

TEST_F(AccountJournal, RowsByAccountThenCashThenReceivables)
{
    laskutTileille();
    ajaTileittain();
    // Receivables are 124 - 31 + 15 = 108 and cash is 62. Debits 31 + 62 + 108 and credits 10 + 5
    // + 124 + 62 both make 201, so no message about a difference is expected.
    EXPECT_EQ(viennit(), (QStringList{"1: ****/**** 10.00 ", "1: ****/ 5.00 ", "1: ****/3000 124.00 ",
                                      "1: ****/3010 62.00 ", "1: 3020/**** 31.00 ", "1: 1700/**** 62.00 ",
                                      "1: 1500/**** 108.00 "}));
    const auto r = rivit();
    for (int i = 0; i < r.size(); ++i) {
        // The sums cover the whole period, so the rows carry its last day and not the invoices'
        // own dates.
        EXPECT_EQ(r[i][1].toString(), "31.3.2012");
        // Only the last two rows, cash and receivables, carry the voucher type.
        EXPECT_EQ(r[i][2].toString(), i >= 5 ? "ML" : "") << i;
    }
    // Every text the voucher gives nothing is the empty text, not Null; the work table stays.
    EXPECT_EQ(pelkallaSqlitella(polku, "SELECT Count(*) FROM \"pvk01_laskutuspäiväkirja\" WHERE Kustannuspaikka = '' "
                                       "AND Laskunnumero = '' AND Selite2 = '' AND Tunniste = ''"),
              QStringList{"7"});
    // The work table holds the product rows of the period alone: the April invoice E is absent,
    // and D has both its rows, 10 + 5.
    EXPECT_EQ(pelkallaSqlitella(polku, "SELECT Laskuntunniste, Count(*), Sum(\"brutto mk\") FROM zzTuoterivit "
                                       "GROUP BY Laskuntunniste ORDER BY Laskuntunniste"),
              (QStringList{"A|1|124.0", "B|1|62.0", "C|1|-31.0", "D|2|15.0"}));
    // The voucher number is not advanced.
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(frmLaskutusPvkTileittain::asetustiedosto(), {}, "txtEkaTosno"), "1");
}

TEST_F(AccountJournal, ScalingToTotalsAndALargeCreditNote)
{
    // Rows of 30 scaled to a total of 100: 33,33 on each account, a cent short of the receivables.
    lasku("A", "1001", "5.3.2012", "Esimerkki Oy", 100,
          {{"Yksi", 8.06, 1.94, 10, "3000", ""}, {"Kaksi", 8.06, 1.94, 10, "3010", ""},
           {"Kolme", 8.06, 1.94, 10, "3020", ""}});
    vastaaTileittain();
    // Each row becomes 10 * 100 / 30 = 33,33, and three of them make 99,99 against the 100,00 of
    // the receivables. The run reports the cent and still writes the voucher.
    odotaViesti("debet 100,00, kredit 99,99");
    vastaaRuutuun();
    LsTulosta::LaskutuspaivakirjaTileittain();
    EXPECT_EQ(viennit(), (QStringList{"1: ****/3000 33.33 ", "1: ****/3010 33.33 ", "1: ****/3020 33.33 ",
                                      "1: 1500/**** 100.00 "}));

    // A credit note larger than the rest: the receivables row turns to the credit side.
    lasku("B", "1002", "6.3.2012", "Esimerkki Oy", -180, {{"Hyvitys", -145.16, -34.84, -180, "3000", ""}});
    vastaaTileittain();
    // Account 3000 isn't netted: its 33,33 stays in credit and the 180,00 becomes a debit row of
    // its own. Credits are then 3 * 33,33 + 80,00 = 179,99. Netting would have given 146,67
    // against 146,66.
    odotaViesti("debet 180,00, kredit 179,99");
    vastaaRuutuun();
    LsTulosta::LaskutuspaivakirjaTileittain();
    // The receivables come to 100 - 180 = -80, written as 80 on the credit side.
    EXPECT_EQ(viennit().last(), "1: ****/1500 80.00 ");
    EXPECT_TRUE(pelkallaSqlitella(polku, "SELECT Summa FROM \"pvk01_laskutuspäiväkirja\" WHERE Summa < 0").isEmpty());
}

TEST_F(AccountJournal, AccountNamesByTheChartSetting)
{
    const QString kartta = company + "kirjanpito.qbp";
    teeTilikartta(kartta, {{"3000", "Myynti 24 %"}, {"1500", "Myyntisaamiset kotimaasta ja ulkomailta yhteensä"}});
    // The company's rate names 3000 "Myynti alv 24%" in the last case, where the chart file
    // doesn't exist.
    yrityksenKanta(24, "3000");
    struct Tapaus {
        QString p;
        bool kaanteinen;
        QStringList odotetut;  // 3000, 3010, 3042, 3304, 1500, 1700, "****"
    };
    // An existing chart is the only source of names, so accounts it lacks stay unnamed. "EI" turns
    // names off. A path with no file behind it falls back on default names and, unlike a file of
    // the wrong kind, gives no message.
    const QList<Tapaus> tapaukset = {
        {kartta, true, {"Myynti 24 %", "", "", "", "Myyntisaamiset kotimaasta ja ulkomailta yhteensä", "", ""}},
        {"EI", true, {"", "", "", "", "", "", ""}},
        {"Zab", true, {"", "", "Rak.palvelun myynti", "Muut myynnit (24%)", "Myyntisaamiset", "", ""}},
        {"", false, {"", "", "", "", "", "", ""}},
        {company + "puuttuva.qbp", true,
         {"Myynti alv 24%", "", "Rakentamispalvelun myynti", "", "Myyntisaamiset", "Käteismyynti", ""}},
    };
    for (const Tapaus &t : tapaukset) {
        tilikartta(t.p);
        VareZevYht2::se_IniKirjoita(company + "rakalvmu.oma", {}, "optKpTiliksi", t.kaanteinen ? "True" : "False");
        // The account is saved with blanks around it, and row 3042 must get its name all the same.
        VareZevYht2::se_IniKirjoita(company + "rakalvmu.oma", {}, "txtKpTiliksi", " 3042 ");
        QList<Tositerivi> rivit = nimettavat();
        EXPECT_EQ(LsTulosta::haetilinnimet(rivit, "1500", "1700"), "") << t.p.toStdString();
        EXPECT_EQ(selitteet(rivit), t.odotetut) << t.p.toStdString();
    }

    // A file at the path that is no period database: one message naming it, no names.
    for (const QString &vieras : {laskut, company + "perus.oma"}) {
        // One is a database of another kind, the other a plain settings file.
        tilikartta(vieras);
        QList<Tositerivi> rivit = nimettavat();
        const QString viesti = LsTulosta::haetilinnimet(rivit, "1500", "1700");
        EXPECT_TRUE(viesti.contains(vieras)) << viesti.toStdString();
        EXPECT_EQ(selitteet(rivit), QStringList(7, QString()));
    }

    // Through the journal: the chart names its rows, the names cut to the column.
    tilikartta(kartta);
    lasku("A", "1001", "5.3.2012", "Esimerkki Oy", 124, {{"Tuote", 100, 24, 124, "3000", ""}});
    lasku("B", "1002", "5.3.2012", "Esimerkki Oy", 62, {{"Kirja", 50, 12, 62, "3010", ""}});
    ajaTileittain();
    // The receivables name is cut to the 30 characters of the Selite1 column, and the sum is 124 +
    // 62 = 186.
    EXPECT_EQ(viennit(), (QStringList{"1: ****/3000 124.00 Myynti 24 %", "1: ****/3010 62.00 ",
                                      "1: 1500/**** 186.00 Myyntisaamiset kotimaasta ja u"}));

    tilikartta(laskut);
    vastaaTileittain();
    // A wrong chart costs only the names: after the message the voucher is written as usual.
    odotaViesti(laskut);
    vastaaRuutuun();
    LsTulosta::LaskutuspaivakirjaTileittain();
    EXPECT_EQ(viennit().first(), "1: ****/3000 124.00 ");
}

TEST_F(AccountJournal, TheDialogDefaultsDatesAndCancel)
{
    hook::queueModal<frmLaskutusPvkTileittain>([this](frmLaskutusPvkTileittain &d) {
        EXPECT_EQ(d.windowTitle().left(29), "Laskutuspäiväkirja tileittäin");
        EXPECT_EQ(d.txtMyyntisaamistili->text(), "1500");
        EXPECT_EQ(d.txtKateismyyntitili->text(), "1700");
        EXPECT_EQ(d.txtPolku->text(), company + "_siirto.qbp");
        EXPECT_TRUE(d.lblTilinimet->text().contains("\"ei\" (ilman lainausmerkkejä)"));
        // Leaving a date field: a date in the short form; anything else is refused by name and value,
        // and the date before stays.
        for (const auto &[kirjoitettu, jaa] : {std::pair{"5.3.12", "5.3.2012"}, {"maaliskuu", "5.3.2012"}}) {
            d.txtAlkaen->setText(kirjoitettu);
            // Only the refused value brings up a message box, so an answer is queued for that
            // round alone.
            if (QString::fromUtf8(kirjoitettu) == QLatin1String("maaliskuu"))
                odotaViesti("Kohdan \"alkaen\" arvo \"maaliskuu\" ei ole päivämäärä.");
            QFocusEvent poistuminen(QEvent::FocusOut);
            // The event is sent straight to the field and handled before the call returns, so the
            // check needs no real window focus.
            QCoreApplication::sendEvent(d.txtAlkaen, &poistuminen);
            EXPECT_EQ(d.txtAlkaen->text(), jaa);
        }
        d.txtTositelaji->setText("MY");
        d.cmdPeruuta->click();
    });
    LsTulosta::LaskutuspaivakirjaTileittain();
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    // Cancelling saves nothing here, not even the voucher type just typed.
    EXPECT_FALSE(QFile::exists(frmLaskutusPvkTileittain::asetustiedosto()));

    hook::queueModal<frmLaskutusPvkTileittain>([](frmLaskutusPvkTileittain &d) {
        d.txtAlkaen->setText("");
        d.txtPaattyen->setText("31.3.2012");
        // The answer must be queued before the click, since the box opens while the click is being
        // handled.
        odotaViesti("Anna alkaen-päivä");
        d.cmdOK->click();
        d.txtAlkaen->setText("1.3.12");
        d.txtPaattyen->setText("31.2.2012");  // no date: refused, the date before stays
        odotaViesti("Kohdan \"päättyen\" arvo \"31.2.2012\" ei ole päivämäärä.\nKohtaan palautettiin edellinen arvo "
                    "\"31.3.2012\".");
        // One click both refuses the end date, putting back 31.3.2012, and rewrites the start date
        // 1.3.12 as 1.3.2012.
        d.cmdOK->click();
        EXPECT_EQ(d.txtPaattyen->text(), "31.3.2012");
        EXPECT_EQ(d.txtAlkaen->text(), "1.3.2012");
        EXPECT_TRUE(d.isVisible());
        d.txtMyyntisaamistili->setText("1510");
        d.txtPaattyen->setText("31.3.2012");
        d.txtPolku->setText("");
        // Without a file name the run ends in this message, so no screen view is queued. The
        // account 1510 is saved nevertheless, as the next showing finds.
        odotaViesti("Anna päiväkirjatiedoston nimi.");
        d.cmdOK->click();
    });
    LsTulosta::LaskutuspaivakirjaTileittain();
    // OK saved the controls; the next showing starts from them.
    hook::queueModal<frmLaskutusPvkTileittain>([](frmLaskutusPvkTileittain &d) {
        EXPECT_EQ(d.txtMyyntisaamistili->text(), "1510");
        EXPECT_EQ(d.txtAlkaen->text(), "1.3.2012");
        d.cmdPeruuta->click();
    });
    LsTulosta::LaskutuspaivakirjaTileittain();
}

TEST_F(AccountJournal, AFailureAtAnyStepLeavesTheEarlierFile)
{
    lasku("A", "1001", "5.3.2012", "Esimerkki Oy", 124, {{"Tuote", 100, 24, 124, "3000", ""}});
    ajaTileittain();
    const QByteArray ennen = readBytes(polku);
    ASSERT_FALSE(ennen.isEmpty());
    for (const QString vaihe : {"taulu", "rivit", "käännös", "valmis", "korvaus"}) {
        // The hook is called with the name of each writing step and throws at the chosen one, as a
        // full disk would.
        Paivakirja::Tositetiedosto::koeKoukku = [vaihe](const QString &v) {
            if (v == vaihe)
                throw platform::VbError(3051, "Levy on täynnä");
        };
        vastaaTileittain();
        // The run ends in an error report, so no screen view is queued.
        expectReport();
        LsTulosta::LaskutuspaivakirjaTileittain();
        // The hook is static and would make later runs fail too if it weren't cleared.
        Paivakirja::Tositetiedosto::koeKoukku = {};
        // Comparing bytes also catches a change that leaves the rows equal.
        EXPECT_EQ(readBytes(polku), ennen) << vaihe.toStdString();
        EXPECT_TRUE(logText().contains("LaskutuspaivakirjaTileittain")) << vaihe.toStdString();
    }
}
