// The document on screen printed through an own layout: the file question, the TAB check, the free
// number, copies, the interpreter's own-layout mode, and the save offer of the button.
#include "print_run_fixture.h"

#include "documents/screen/entry_globals.h"
#include "platform/forms/CommonDialog.h"
#include "platform/dao/TableDefs.h"
#include "platform/forms/vbconstants.h"

using namespace LsGlobaalit;
using namespace platform::forms;

namespace {

// The common layout has a heading with the invoice number, a rule and eight row slots, enough for
// the short documents here to fit on one page. Tests that need another layout write over the same
// file.
class OwnLayout : public PrintRunFixture {
protected:
    void SetUp() override
    {
        PrintRunFixture::SetUp();
        // A failure reported by the dialog hooks would otherwise not fail the test that caused it.
        hook::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
        oma = company + QStringLiteral("oma.lom");
        platform::text::writeLines(oma, {"OMA LISTA    @LASKUNNUMERO", "---", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI",
                                         "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI"});
    }
    QString oma;
};

TEST_F(OwnLayout, CancelPrintsNothingAndTheButtonStillOffersTheSave)
{
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
    hook::Scope vastaukset;
    hook::queueCommonDialogCancel();
    hook::queueMsgBoxAnswer(vbNo);
    w.cmdOmalomake->click();
    // Cancelling the file question ends the printing but not the button's work: the save question
    // still comes, and it is the last thing shown.
    EXPECT_TRUE(jobs->empty());
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Hyväksytäänkö lasku?"));

    // The dialog as the Part has it.
    hook::queueCommonDialog([](CommonDialog &d) {
        EXPECT_EQ(d.DialogTitle, QStringLiteral("Tulosta omalomake"));
        EXPECT_EQ(d.Filter, QStringLiteral("Lomakesovitus (*.lom)|*.lom||"));
        EXPECT_EQ(d.DefaultExt, QStringLiteral(".lom"));
        EXPECT_EQ(d.InitDir, QmvAloitus::gTyoHakemisto);
        return false;
    });
    w.mnuTulostaOmalomake->trigger();
    EXPECT_TRUE(jobs->empty());
}

TEST_F(OwnLayout, TheMenuPrintsWithoutTheSaveOfferInBoldWithTheRule)
{
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}, {"Tee", 1, 5, 14}});
    hook::Scope vastaukset;
    hook::queueFileName(oma);
    w.mnuTulostaOmalomake->trigger();
    // The file question is itself among the things shown, so the list cannot be expected to be
    // empty; it is searched for message boxes instead.
    for (const auto &s : hook::shown())
        EXPECT_NE(s.kind, hook::Kind::MsgBox) << s.text.toStdString();
    ASSERT_EQ(jobs->size(), 1u);
    const printer::Page &sivu = jobs->at(0).pages.at(0);
    const QStringList t = tekstit(sivu);
    for (const char *s : {"OMA", "LISTA", "1001", "Kahvi", "Tee"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    ASSERT_TRUE(teksti(sivu, "OMA"));
    EXPECT_TRUE(teksti(sivu, "OMA")->font.bold);
    bool viiva = false;
    for (const auto &op : sivu.ops)
        viiva = viiva || (op.kind == printer::DrawOp::Kind::Line && op.scaledAt.y() == op.scaledTo.y());
    EXPECT_TRUE(viiva);
    EXPECT_EQ(laskuja(), 0);
    // The line after the rule follows it at a fifth of the usual line step.
    double otsikko = 0, rivi = 0, ylaviiva = -1;
    for (const auto &op : sivu.ops) {
        if (op.kind == printer::DrawOp::Kind::Line && op.scaledAt.y() == op.scaledTo.y() && ylaviiva < 0)
            ylaviiva = op.scaledAt.y();
        else if (op.kind == printer::DrawOp::Kind::Text && op.text == QLatin1String("OMA"))
            otsikko = op.scaledAt.y();
        else if (op.kind == printer::DrawOp::Kind::Text && op.text == QLatin1String("Kahvi"))
            rivi = op.scaledAt.y();
    }
    // Comparing two distances makes the check independent of font size and page scale. The rule is
    // 1.1 steps below the heading and the first row 0.2 steps below the rule, so the quotient is
    // about 0.18; a full step after the rule would give about 0.91.
    EXPECT_NEAR((rivi - ylaviiva) / (ylaviiva - otsikko), 0.2 / 1.1, 0.01);
}

// The button commits a value still being typed in a header grid before the file question; the
// menu item leaves it as it is.
TEST_F(OwnLayout, OnlyTheButtonCommitsAPendingGridEdit)
{
    for (const bool nappi : {false, true}) {
        SCOPED_TRACE(nappi ? "cmdOmalomake" : "mnuTulostaOmalomake");
        frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
        // The cell editor takes keys through the focused grid, so the window has to be shown
        // before the typing.
        w.show();
        w.grdOts2->setFocus();
        w.grdOts2->moveTo(0, 1);
        key(w.grdOts2, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
        // The typed letter must still be pending at this point. If it were already committed, the
        // button and the menu item could not be told apart below.
        ASSERT_TRUE(w.grdOts2->EditActive());
        hook::Scope vastaukset;
        hook::queueCommonDialogCancel();
        // The button asks about saving even after a cancelled file question, so it needs one more
        // answer than the menu item.
        if (nappi) {
            hook::queueMsgBoxAnswer(vbNo);
            w.cmdOmalomake->click();
        } else {
            w.mnuTulostaOmalomake->trigger();
        }
        // The comparison is with nappi, so it works both ways: the button must have stored the A,
        // and the menu item must not have.
        EXPECT_EQ(UserDataOts2(0, 1).toString() == QLatin1String("A"), nappi);
        EXPECT_TRUE(jobs->empty());
    }
}

TEST_F(OwnLayout, CopiesOfTheKindTheCopyTextOnTheSecondAndEachItsOwnJob)
{
    // With two copies set for printouts and three for receipts, 1001 gives 2 jobs and 77K gives 3,
    // as the K at the end selects the receipt count. When that count is empty, as for 78K, the
    // general count of 2 applies.
    const struct {
        const char *numero;
        const char *kuitteja;
        size_t jobs;
    } tapaukset[] = {{"1001", "3", 2}, {"77K", "3", 3}, {"78K", "", 2}};
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.numero);
        asetukset({{"TULOSTEITAKPL", "2"}, {"KUITTEJAKPL", t.kuitteja}});
        platform::text::writeLines(company + "kopiotxt.oma", {"txtKopioteksti = KOPIO"});
        frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}}, QString::fromLatin1(t.numero));
        // Jobs pile up over the rounds of the loop, and each round counts its own.
        jobs->clear();
        hook::Scope vastaukset;
        hook::queueFileName(oma);
        w.mnuTulostaOmalomake->trigger();
        ASSERT_EQ(jobs->size(), t.jobs);
        EXPECT_FALSE(teksti(jobs->at(0).pages.at(0), "KOPIO"));
        EXPECT_TRUE(teksti(jobs->at(1).pages.at(0), "KOPIO"));
    }
}

TEST_F(OwnLayout, ATabIsCleanedOnDiskBeforeTheQuestion)
{
    platform::text::writeLines(oma, {"OMA\tLISTA"});
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
    hook::Scope vastaukset;
    hook::queueFileName(oma);
    hook::queueMsgBoxAnswer(vbYes);
    w.mnuTulostaOmalomake->trigger();
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("TAB-merkkejä")));
    // The bytes are read back from disk because the cleaning changes the layout file itself, not
    // just the text being printed. After Yes the printing goes on and gives its one job.
    EXPECT_FALSE(platform::text::readBytes(oma).contains('\t'));
    EXPECT_EQ(jobs->size(), 1u);
}

TEST_F(OwnLayout, AnUnknownCodeNamesTheLayout)
{
    platform::text::writeLines(oma, {"@EIOLEMASSA"});
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
    hook::Scope vastaukset;
    hook::queueFileName(oma);
    hook::queueMsgBoxAnswer(vbOK);
    w.mnuTulostaOmalomake->trigger();
    // The message must carry both the full path of the layout and the code with its @, so that the
    // user can find the line to correct.
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("'") + oma + QStringLiteral("' on tuntematon koodaus '@EIOLEMASSA'")))
        << hook::lastShown().text.toStdString();
}

TEST_F(OwnLayout, ANewInvoiceGetsAFreeNumberFirst)
{
    // Another workstation is saving invoice 1001.
    writeBytes(company + QStringLiteral("kesken_laskuntallennus_1.tmp"), "1001\r\ntoinenkone 4711\r\n");
    writeBytes(company + QStringLiteral("vapaanum.oma"), "chkEtsiLaskunnumero = 1\r\n");
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
    hook::Scope vastaukset;
    hook::queueFileName(oma);
    w.mnuTulostaOmalomake->trigger();
    // 1001 is held by the other workstation's file, so the search ends at 1002. The new number
    // goes into the header cell before the printing, which is why the page shows it too.
    EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("1002"));
    ASSERT_EQ(jobs->size(), 1u);
    EXPECT_TRUE(teksti(jobs->at(0).pages.at(0), "1002"));
}

// Pages before the last take rows inside their @000TUOTERIVI block; the last page leaves the block
// to the layout's own lines.
TEST_F(OwnLayout, ARowBlockOnEveryPageButTheLast)
{
    platform::text::writeLines(oma, {"@000TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@000TUOTERIVI",
                                     "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI",
                                     "@TUOTERIVI", "LOPPU"});
    // The layout has three slots inside the block and six after it. Eight rows do not fit into the
    // six that the last page offers, so at least one page before it has to use the block.
    frmLasku &w = asiakirja({{"R1", 1, 1, 24}, {"R2", 1, 1, 24}, {"R3", 1, 1, 24}, {"R4", 1, 1, 24},
                             {"R5", 1, 1, 24}, {"R6", 1, 1, 24}, {"R7", 1, 1, 24}, {"R8", 1, 1, 24}});
    hook::Scope vastaukset;
    hook::queueFileName(oma);
    w.mnuTulostaOmalomake->trigger();
    ASSERT_EQ(jobs->size(), 1u);
    const auto &sivut = jobs->at(0).pages;
    ASSERT_GE(sivut.size(), 2u);
    QStringList sivuittain;
    for (const auto &sivu : sivut)
        sivuittain << tekstit(sivu).join(u',');
    // The block's slots on the first page take rows; every row prints once.
    EXPECT_TRUE(tekstit(sivut[0]).contains(QStringLiteral("R1"))) << sivuittain.join(u'|').toStdString();
    const QString kaikki = sivuittain.join(u',');
    // A count of exactly one catches both a row lost at a page change and a row printed twice. It
    // works on the joined text because none of these names is part of another.
    for (const char *r : {"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8"})
        EXPECT_EQ(kaikki.count(QString::fromLatin1(r)), 1) << r;
    EXPECT_TRUE(tekstit(sivut.back()).contains(QStringLiteral("LOPPU")));
}

}  // namespace

namespace {

// The button's save offer for an order and a delivery note: Yes saves it through its own save and
// clears the screen, No saves nothing.
TEST_F(OwnLayout, TheButtonSavesAnOrderOrADeliveryNoteAfterYes)
{
    const struct {
        const char *laji, *kysymys, *taulu;
    } tapaukset[] = {{"tilaus", "Tallennetaanko tilaus?", "Tilausotsikot"},
                     {"lähete", "Tallennetaanko lähete?", "Laheteotsikot"}};
    auto tallennetut = [&](const char *taulu) {
        auto db = platform::dao::Database::open(database);
        // The table may not exist before the first save, and a missing one counts as nothing
        // saved.
        if (!db.TableDefs.Exists(QString::fromLatin1(taulu)))
            return QStringList();
        QStringList t;
        for (const QVariantList &r : db.ReadRows(QStringLiteral("SELECT Laskuntunniste FROM ") + QString::fromLatin1(taulu)))
            t << r.value(0).toString();
        return t;
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.laji);
        // No comes before Yes: a document saved in the Yes round would still be in the table when
        // the No round expects it to be empty.
        for (const bool tallennetaan : {false, true}) {
            window.reset();
            gNykyinenVaihe = QString::fromUtf8(t.laji);
            frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}}, QStringLiteral("31"));
            // The phase is set again after the document has been built, so that the click finds it
            // whatever building the window does to the global.
            gNykyinenVaihe = QString::fromUtf8(t.laji);
            hook::Scope vastaukset;
            hook::queueCommonDialogCancel();
            hook::queueMsgBoxAnswer(tallennetaan ? vbYes : vbNo);
            // Only the path that saves goes on to an input box, which is answered with the value
            // it offers.
            if (tallennetaan)
                hook::queueInputBoxDefault();
            w.cmdOmalomake->click();
            bool kysytty = false;
            // The question is looked for among everything shown, as the input box may come after
            // it and would then be the last.
            for (const auto &s : hook::shown())
                kysytty = kysytty || s.text == QString::fromUtf8(t.kysymys);
            EXPECT_TRUE(kysytty);
            EXPECT_EQ(tallennetut(t.taulu), tallennetaan ? QStringList({"31"}) : QStringList());
            EXPECT_EQ(ruudunRiveja(), tallennetaan ? 0 : 1);
        }
    }
}

}  // namespace
