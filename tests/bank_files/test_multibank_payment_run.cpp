// The payment run with the multibank program set: the fetch in place of the bank choice, a skip to the
// file dialog, a stop or a nothing-found answer that ends the run, and a fetched file read.
#include "multibank_fixture.h"

#include "bank_files/frmKTLpoisto.h"
#include "bank_files/frmKTLtiedosto.h"
#include "bank_files/frmMonipankkiNouto.h"
#include "bank_files/multibank_calls.h"
#include "foundation/reference_numbers.h"
#include "company/ledger_settings.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/text/codepages.h"

#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

namespace hook = platform::forms::testhook;

namespace {

// The tests judge the run by the exact list of windows it showed. A bank choice, a message or a
// file dialog that should not come makes the list differ, even when the end result would be the
// same.
class MultibankPaymentRun : public MultibankFixture {
protected:
    void SetUp() override
    {
        // The base class comes first: it sets up the company whose ledger settings are then
        // written.
        MultibankFixture::SetUp();
        RsTiedosto::LuoOletusRsPerustiedot();
    }
    // The object names of the modal dialogs and the kinds of the other boxes shown, in order.
    static QStringList naytetyt()
    {
        QStringList t;
        // A modal dialog is recorded under its object name. Any other box becomes "box", so an
        // unexpected message cannot go unnoticed.
        for (const hook::Shown &s : hook::shown())
            t << (s.kind == hook::Kind::Modal ? s.text : s.kind == hook::Kind::ShowOpen ? QStringLiteral("ShowOpen")
                                                                                         : QStringLiteral("box"));
        return t;
    }
};

// A skip gives up only the fetch, not the run. frmValitsePankki is missing from the expected list,
// which shows that the file dialog follows directly.
TEST_F(MultibankPaymentRun, SkipGoesToTheFileDialogWithoutABankChoice)
{
    hook::Scope scope;
    hook::queueModal<frmMonipankkiNoutoYksiYritys>([](frmMonipankkiNoutoYksiYritys &d) { d.cmdOhita->click(); });
    hook::queueCommonDialogCancel();
    RsKTL::AjaKTLnkirjaus();
    EXPECT_EQ(naytetyt(), QStringList({QStringLiteral("frmMonipankkiNoutoYksiYritys"), QStringLiteral("ShowOpen")}));
    EXPECT_TRUE(monipankki->calls().isEmpty());
}

TEST_F(MultibankPaymentRun, StopOrNothingFoundEndsTheRunWithNothingMade)
{
    {
        hook::Scope scope;
        hook::queueModal<frmMonipankkiNoutoYksiYritys>([](frmMonipankkiNoutoYksiYritys &d) { d.cmdKeskeyta->click(); });
        RsKTL::AjaKTLnkirjaus();
        EXPECT_EQ(naytetyt(), QStringList{QStringLiteral("frmMonipankkiNoutoYksiYritys")});
    }
    {
        // A new scope starts a new record of the windows shown, so the list below holds this round
        // only.
        hook::Scope scope;
        platform::shell::TestSeconds sekunnit(20);
        // The line is given without a line end here, and it still counts as the nothing-found
        // answer.
        monipankki->answer("nouto", platform::text::encode(monipankkiyhteys::kEiLoytynyt, platform::text::Codec::Ansi));
        hook::queueModal<frmMonipankkiNoutoYksiYritys>([](frmMonipankkiNoutoYksiYritys &d) { d.cmdOK->click(); });
        RsKTL::AjaKTLnkirjaus();
        EXPECT_EQ(naytetyt(), QStringList{QStringLiteral("frmMonipankkiNoutoYksiYritys")});
        // The stopped round before this one made no call, so the only one recorded is the fetch of
        // this round.
        EXPECT_EQ(monipankki->calls().size(), 1);
    }
    // Neither round got as far as making the work database.
    EXPECT_FALSE(QFileInfo::exists(RsKTL::ktlApuTietokanta()));
}

TEST_F(MultibankPaymentRun, AFetchedFileIsRead)
{
    hook::Scope scope;
    platform::shell::TestSeconds sekunnit(20);
    const QString viite = SEPA::kansallinenViite(QStringLiteral("123"));
    QFile lahde(tiedosto({maksu(viite, 10000, "A1")}));
    ASSERT_TRUE(lahde.open(QIODevice::ReadOnly));
    monipankki->answer("nouto", lahde.readAll());
    hook::queueModal<frmMonipankkiNoutoYksiYritys>([](frmMonipankkiNoutoYksiYritys &d) { d.cmdOK->click(); });
    QString otsikko, luettuViite;
    hook::queueModal<frmKTLtiedosto>([&](frmKTLtiedosto &d) {
        otsikko = d.windowTitle();
        // Column 5 holds the reference, read here from the first row.
        luettuViite = d.grdKTLtiedosto->Text(0, 5);
        d.cmdKeskeyta->click();
    });
    // Stopping in the table window still leads to the disposal window, which needs its own answer.
    hook::queueModal<frmKTLpoisto>([](frmKTLpoisto &d) { d.cmdOK->click(); });
    RsKTL::AjaKTLnkirjaus();
    // The variable hides the method of the same name already in its own initializer, hence this->.
    const QString kohde = this->kohde(QStringLiteral("~1234567-8_ktl_20240305101112.txt"));
    EXPECT_EQ(RsKTL::gKTLtiedosto, kohde);
    EXPECT_EQ(otsikko, QStringLiteral("Testiyritys Oy - Alkuperäinen KTL - ") + kohde);
    EXPECT_EQ(luettuViite, viite);
    EXPECT_EQ(hook::pendingAnswers(), 0);
}

}  // namespace
