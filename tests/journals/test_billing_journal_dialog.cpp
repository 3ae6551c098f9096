// The billing journal's dialog, its screen view and its printout.
#include "journals/billing_journal_fixture.h"

#include "company/vat_rates.h"
#include "platform/forms/DataGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace hook = platform::forms::testhook;
using platform::forms::vbOK;

// Drives the billing journal's dialog, screen view and printout from inside, by functions queued
// before the run and called when the window is shown. Within them the tests set fields, click
// buttons and queue the answer to a message box just before the action that opens it. What
// outlives the windows is checked after the run: the saved settings, the VAT-account table, the
// print jobs and the voucher file. A dialog that has refused its input stays open, so one showing
// can go through several refusals in turn.
class BillingJournalDialog : public BillingJournalFixture {
protected:
    // Opens the saved table afresh and not the copy the dialog edits, so it shows only what was
    // really kept. The order by rate puts 14 at index 0 and 24 at index 1.
    QList<QVariantList> alvTilit()
    {
        auto db = platform::dao::Database::open(LsTulosta::alvTilienPolku(), platform::dao::OpenMode::ReadOnly);
        return db.ReadRows("SELECT Prosentti, [Myyntitili AMN], [AlvTili MA] FROM AlvTilit ORDER BY Prosentti");
    }
};

TEST_F(BillingJournalDialog, DefaultsSeedingAndTheTableEditsKeptOrDropped)
{
    auto kannat = alvkannat::avaaAlvTietokanta(company);
    kannat.Execute("INSERT INTO AlvTilit (Prosentti, Oletustili) VALUES (24, '3000')");
    kannat.Execute("INSERT INTO AlvTilit (Prosentti, Oletustili) VALUES (14, '3010')");
    kannat.Close();

    // Peruuta: the controls are saved, the table edits dropped.
    hook::queueModal<frmLaskutusPvk>([this](frmLaskutusPvk &d) {
        EXPECT_EQ(d.windowTitle(), "Laskutuspäiväkirja");
        EXPECT_EQ(d.txtKateismyyntitili->text(), "1700");
        EXPECT_EQ(d.txtPolku->text(), company + "_siirto.qbp");
        // The table file is still empty; the two rows are seeded from the company's rates 24 and
        // 14.
        EXPECT_EQ(d.datAlvTilit.Recordset.RecordCount(), 2);
        d.datAlvTilit.Database.Execute("UPDATE AlvTilit SET [Myyntitili AMN] = '3000', [AlvTili MA] = '2939'");
        d.txtTositelaji->setText("MY");
        d.cmdPeruuta->click();
    });
    LsTulosta::Laskutuspaivakirja();
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    EXPECT_EQ(alvTilit().size(), 0);  // the seeding lived in the working copy only
    // Peruuta drops the table edits but keeps the controls, so the next showing starts with "MY".
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(frmLaskutusPvk::asetustiedosto(), {}, "txtTositelaji"), "MY");

    // OK keeps them (the run then finds nothing to write).
    hook::queueMsgBoxAnswer(vbOK);
    // The run shows two message boxes and never reaches the screen view, so none is queued.
    hook::queueMsgBoxAnswer(vbOK);
    vastaaDialogiin(&frmLaskutusPvk::optTapaALVlaskukohtaisesti, [](frmLaskutusPvk &d) {
        EXPECT_EQ(d.txtTositelaji->text(), "MY");
        // This runs after the helper has filled in the fields and just before it clicks OK.
        d.datAlvTilit.Database.Execute("UPDATE AlvTilit SET [Myyntitili AMN] = '3000', [AlvTili MA] = '2939' "
                                       "WHERE Prosentti = 24");
    });
    LsTulosta::Laskutuspaivakirja();
    const auto t = alvTilit();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[1][1].toString(), "3000");
    EXPECT_EQ(t[1][2].toString(), "2939");
}

TEST_F(BillingJournalDialog, DuplicateRatesAndDatesAreRefusedInTheDialog)
{
    alvTili(24, "3000", "2939");
    // The same rate with another sales account is enough to count as a duplicate.
    alvTili(24, "3001", "2939");
    hook::queueModal<frmLaskutusPvk>([](frmLaskutusPvk &d) {
        d.txtAlkaen->setText("1.3.2012");
        d.txtPaattyen->setText("31.3.2012");
        hook::queueMsgBoxAnswer([](const hook::Shown &s) {
            EXPECT_EQ(s.text, "Ainakin verokanta 24 esiintyy kahdesti.\nKorjaa alv-tili-tiedot. Tarkista myös "
                              "Määritä|Perustiedot-toiminnon ALV-välilehden tiedot.");
            return vbOK;
        });
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        // With the duplicate left in place, the next OK would stop at the same message and not
        // reach the dates.
        d.datAlvTilit.Database.Execute("DELETE FROM AlvTilit WHERE [Myyntitili AMN] = '3001'");

        d.txtAlkaen->setText("");
        hook::queueMsgBoxAnswer([](const hook::Shown &s) {
            EXPECT_EQ(s.text, "Anna alkaen-päivä");
            return vbOK;
        });
        d.cmdOK->click();
        d.txtAlkaen->setText("1.3.2012");
        d.txtPaattyen->setText("");
        hook::queueMsgBoxAnswer([](const hook::Shown &s) {
            EXPECT_EQ(s.text, "Anna päättyen-päivä");
            return vbOK;
        });
        d.cmdOK->click();

        d.txtPaattyen->setText("32.13.2012");
        hook::queueMsgBoxAnswer([](const hook::Shown &s) {
            EXPECT_EQ(s.text, "päättyen päivämäärää ei tunnistettu päivämääräksi\nTyhjennä tai korjaa kenttä "
                              "päivämäärämuotoiseksi");
            EXPECT_EQ(s.title, "TARKISTA TAI TYHJENNÄ PÄÄTTYEN PVM");
            return vbOK;
        });
        // The handler is called directly; false means that the date was refused.
        EXPECT_FALSE(d.txtPaattyen_LostFocus());
        d.txtAlkaen->setText("x");
        hook::queueMsgBoxAnswer([](const hook::Shown &s) {
            EXPECT_EQ(s.title, "TARKISTA TAI TYHJENNÄ ALKAEN PVM");
            return vbOK;
        });
        EXPECT_FALSE(d.txtAlkaen_LostFocus());
        // Blanks are trimmed and the short year filled out: " 1.3.12 " becomes "1.3.2012".
        d.txtAlkaen->setText(" 1.3.12 ");
        EXPECT_TRUE(d.txtAlkaen_LostFocus());
        EXPECT_EQ(d.txtAlkaen->text(), "1.3.2012");
        EXPECT_TRUE(d.isVisible());
        // Leaving by Peruuta ends the run before it writes anything, so no screen view is needed.
        d.cmdPeruuta->click();
    });
    LsTulosta::Laskutuspaivakirja();
}

TEST_F(BillingJournalDialog, ScreenViewPrintoutAndClipboard)
{
    esimerkki();
    vastaaDialogiin(&frmLaskutusPvk::optTapaALVlaskukohtaisesti);
    hook::queueModal<frmRuudullePvk>([](frmRuudullePvk &r) {
        EXPECT_EQ(r.windowTitle().left(19), "Päiväkirja ruudulle");
        // The column at index 10 is hidden and is also left out of the clipboard, whose lines have
        // 10 fields.
        EXPECT_FALSE(r.grdRuudulle->Columns(10).Visible());
        r.cmdLeikepoydalle->click();
        const QStringList rivit = QGuiApplication::clipboard()->text().split("\r\n", Qt::SkipEmptyParts);
        // Three invoices give three rows each, and the count leaves no room for a heading line.
        // The split drops the empty part after a closing line break.
        ASSERT_EQ(rivit.size(), 9);
        EXPECT_EQ(rivit[0].split('\t').size(), 10);
        // This button prints and also closes the view, which lets the run finish.
        r.cmdPaperille->click();
    });
    LsTulosta::Laskutuspaivakirja();
    ASSERT_EQ(jobs->size(), 1u);
    // Texts of all pages go into one list, so the checks don't depend on where a page breaks.
    QStringList t;
    for (const printer::Page &p : jobs->back().pages)
        t << texts(p);
    EXPECT_TRUE(t.contains("Laskutuspäiväkirja jaksolta 1.3.2012 - 31.3.2012")) << t.join('|').toStdString();
    for (const char *otsikko : {"Tosno", "Päivämäärä", "Kust.p.", "Lsno", "Selite1", "Debet", "Kredit", "Summa",
                                "Debet yht.", "Kredit yht.", "Rivejä", "Vientejä", "Tositteita", "Laskut yht."})
        EXPECT_TRUE(t.contains(QString::fromUtf8(otsikko))) << otsikko;
    // 1500 is debited 124 and credited 124: the balance of R is 0,00.
    const int i = t.indexOf("Laskut yht.");
    ASSERT_GE(i, 0);
    // The value is printed straight after its heading, so it is the next text in the list.
    EXPECT_EQ(t.value(i + 1), "0,00");
    EXPECT_TRUE(t.contains("310,00")) << "debits 124 + 62 + 124";
    EXPECT_TRUE(t.contains("Esimerkkikatu 1"));
    EXPECT_TRUE(t.contains("00100 HELSINKI"));
}

TEST_F(BillingJournalDialog, LeavingTheScreenViewPrintsNothing)
{
    esimerkki();
    // The helper leaves the view by "P&oistu", so nothing is printed, yet the file has its 9 rows.
    aja(&frmLaskutusPvk::optTapaALVlaskukohtaisesti);
    EXPECT_TRUE(jobs->empty());
    EXPECT_EQ(rivit().size(), 9);
}
