// "Lasku t&ekstitiedostoon..." over stored invoices: the dialog, one file an invoice, receipts
// skipped, an invoice without rows told and passed over, Cancel writing nothing, and the bytes of
// an invoice through the shipped layout.
#include "stored_runs_fixture.h"

#include "invoice_print/frmLaskuTxt.h"
#include "platform/forms/vbconstants.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

using namespace platform::forms;

namespace {

class TextInvoiceRun : public StoredRunsFixture {
protected:
    void SetUp() override
    {
        StoredRunsFixture::SetUp();
        sovitus({"LASKU  @LASKUNNUMERO  @LASKUTUSNIMI", "@RIVIOTSIKOT", "@TUOTERIVI", "LOPPU"});
    }

    // The run through the menu with the dialog filled by `aseta` (OK pressed unless it closes it).
    void aja(const QString &eka, const QString &vika, std::function<void(frmLaskuTxt &)> aseta = {})
    {
        frmLasku &w = window ? *window : open();
        hook::Scope vastaukset;
        hook::queueModal<frmLaskuTxt>([=, this](frmLaskuTxt &d) {
            d.txtKansio->setText(kansio.path());
            d.txtEkaLsno->setText(eka);
            d.txtVikaLsno->setText(vika);
            d.txtLomakesovitus->setText(company + QStringLiteral("lasku.lom"));
            if (aseta)
                aseta(d);
            if (d.isVisible())
                d.cmdOK->click();
        });
        w.mnuTulostaLaskuTxt->trigger();
    }
    QStringList tiedostot() const { return QDir(kansio.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir kansio;
};

TEST_F(TextInvoiceRun, OneFileAnInvoiceReceiptsSkippedAndAnInvoiceWithoutRowsTold)
{
    tallennettu("101", QString(), {{"Kahvi", 124}});
    tallennettu("102K", QString(), {{"Kuitti", 10}});
    tallennettu("102", QString(), {{"Tee", 62}});
    tallennettu("103", QString(), {});
    tallennettu("1234567104", QString(), {{"Pulla", 12.4}});
    hook::Scope viestit;
    aja("101", "1234567104", [](frmLaskuTxt &) { hook::queueMsgBoxAnswer(vbOK); });
    EXPECT_EQ(tiedostot(), QStringList({"101.txt", "102.txt", "34567104.txt"}));
    // The dialog, then the one invoice without rows.
    ASSERT_EQ(hook::shown().size(), 2);
    EXPECT_EQ(hook::lastShown().text, "Et voi tulostaa laskua, jossa ei ole tuoterivejä");
    const QStringList rivit = platform::text::readLines(QDir(kansio.path()).filePath("102.txt"));
    ASSERT_GE(rivit.size(), 3);
    // Each token starts after its place in the layout line.
    EXPECT_EQ(rivit[0], "LASKU  102" + QString(12, u' ') + "Maksaja 102");
    EXPECT_TRUE(rivit.join(u'\n').contains("Tee"));
    EXPECT_EQ(rivit.last(), "LOPPU");
    EXPECT_FALSE(LsGlobaalit::gEraAjo);
}

TEST_F(TextInvoiceRun, CancelWritesNothingAndOkAsksForWhatIsMissing)
{
    tallennettu("201", QString(), {{"Kahvi", 124}});
    aja("201", "201", [](frmLaskuTxt &d) {
        d.txtLomakesovitus->setText(QStringLiteral("eiole.lom"));
        hook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(hook::lastShown().text.contains("eiole.lom"));
        d.txtKansio->clear();
        hook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        EXPECT_EQ(hook::lastShown().text, "Anna kansio, johon tekstitiedostot tehdään.");
        d.cmdPeruuta->click();
    });
    EXPECT_TRUE(tiedostot().isEmpty());
    // The boxes keep what was typed.
    frmLaskuTxt uusi;
    EXPECT_EQ(uusi.txtEkaLsno->text(), "201");
    EXPECT_EQ(uusi.txtLomakesovitus->text(), "eiole.lom");
}

}  // namespace
