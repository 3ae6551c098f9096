// The register settings dialogs and the payment-term window.
#include "registers/registers_fixture.h"

#include "platform/forms/DataGrid.h"
#include "registers/frmMaksuehdot.h"
#include "registers/register_settings_dialogs.h"

#include <QCheckBox>
#include <QPushButton>

using namespace platform::forms;

namespace {

using RegisterSettings = RegistersFixture;

// Gives the file's text as Latin-1, with line ends untouched because the file is not opened in
// text mode; the tests compare the "\r\n" too. A file that cannot be opened gives an empty string,
// so a missing file fails the caller's contains checks.
QString lue(const QString &polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// Each dialog goes through the same round: opened without a file, cancelled, opened again with its
// boxes turned over and stored, and then opened once more for each box to see that the stored
// value comes back.
TEST_F(RegisterSettings, MissingFilesGiveTheInitialTicksAndOkWritesOnesAndZeros)
{
    const struct {
        // Makes a new dialog at each call, so that each opening reads the settings file as it is
        // at that moment.
        std::function<QDialog *()> luo;
        const char *tiedosto;
        // The box's object name, which is also its key in the file, and its tick when there is no
        // file.
        QList<std::pair<const char *, bool>> valinnat;
        int viesteja;  // shown by OK with every box turned over
    } cases[] = {
        {[] { return new frmMaaritaAsiakkaanTallentuminen; }, "astall.oma",
         {{"chkEhdotetaan", true}, {"chkAlaVarmistaGriditietojaLaskOsToimOs", false},
          {"chkAlaVarmistaGriditietojaMuissakaan", false}, {"chk82kerran", false}}, 2},
        {[] { return new frmNumeroidenTarkistus; }, "numtark.oma", {{"chkAsiakasnumero", true}, {"chkTuotenumero", true}}, 0},
        {[] { return new frmTallTuot; }, "talltuot.oma", {{"chkTallenna", true}}, 0},
        {[] { return new frmMaaritaNumerointiVerkkokaytossa; }, "vapaanum.oma",
         {{"chkEtsiLaskunnumero", false}, {"chkEtsiTilausnumero", false}, {"chkEtsiLahetenumero", false}}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tiedosto);
        const QString polku = company + QString::fromLatin1(c.tiedosto);
        // Still no file at this point, so the ticks seen are the built-in ones.
        std::unique_ptr<QDialog> d(c.luo());
        for (const auto &[nimi, alussa] : c.valinnat)
            EXPECT_EQ(d->findChild<QCheckBox *>(QString::fromLatin1(nimi))->isChecked(), alussa) << nimi;
        // Cancel writes nothing.
        d->findChild<QPushButton *>(QStringLiteral("cmdPeruuta"))->click();
        EXPECT_FALSE(QFile::exists(polku));
        // Every box turned over, then OK.
        d.reset(c.luo());
        for (const auto &[nimi, alussa] : c.valinnat)
            d->findChild<QCheckBox *>(QString::fromLatin1(nimi))->setChecked(!alussa);
        // Clears the messages of the earlier cases, so that the count after OK is this dialog's
        // own. The first dialog shows two, because turning its boxes over ticks both grid options.
        testhook::clearShown();
        for (int i = 0; i < c.viesteja; ++i)
            testhook::queueMsgBoxAnswer(vbOK);
        d->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        EXPECT_EQ(testhook::shown().size(), c.viesteja);
        const QString sisalto = lue(polku);
        for (const auto &[nimi, alussa] : c.valinnat) {
            // The value written is the opposite of the initial tick: chkEhdotetaan starts ticked
            // and is stored as " = 0", chk82kerran starts empty and is stored as " = 1".
            EXPECT_TRUE(sisalto.contains(QString::fromLatin1(nimi) + (alussa ? QStringLiteral(" = 0\r\n") : QStringLiteral(" = 1\r\n"))))
                << nimi << sisalto.toStdString();
            // A new dialog has to show the turned-over tick, which proves that the file is read
            // and not just written.
            std::unique_ptr<QDialog> uudelleen(c.luo());
            EXPECT_EQ(uudelleen->findChild<QCheckBox *>(QString::fromLatin1(nimi))->isChecked(), !alussa) << nimi;
        }
    }
    // The static asetukset() gives the stored choices without a dialog. The files written in the
    // loop are still there, so these boxes hold the opposite of their initial ticks.
    EXPECT_FALSE(frmNumeroidenTarkistus::asetukset().valittu(QStringLiteral("chkAsiakasnumero")));
    EXPECT_FALSE(frmTallTuot::asetukset().valittu(QStringLiteral("chkTallenna")));
    EXPECT_TRUE(frmMaaritaNumerointiVerkkokaytossa::asetukset().valittu(QStringLiteral("chkEtsiTilausnumero")));
}

TEST_F(RegisterSettings, BothGridOptionsRemindTwiceBeforeClosing)
{
    frmMaaritaAsiakkaanTallentuminen d;
    d.chkAlaVarmistaGriditietojaLaskOsToimOs->setChecked(true);
    d.chkAlaVarmistaGriditietojaMuissakaan->setChecked(true);
    // One answer for each reminder; both are queued first, as they come up one after the other
    // inside the click.
    testhook::queueMsgBoxAnswer(vbOK);
    testhook::queueMsgBoxAnswer(vbOK);
    d.cmdOK->click();
    ASSERT_EQ(testhook::shown().size(), 2);
    EXPECT_TRUE(testhook::shown().at(0).text.startsWith(QStringLiteral("Muista: laskun syötössä jos muokkaat laskutus- tai toimitusosoitekenttiä")));
    EXPECT_TRUE(testhook::shown().at(1).text.startsWith(QStringLiteral("Muista: laskun syötössä jos muokkaat yläosan kenttiä")));
    for (const auto &viesti : testhook::shown())
        EXPECT_EQ(viesti.title, QStringLiteral("Satunnaisten 82 28 esto päällä"));
    // The reminders only inform: the settings are stored all the same.
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("astall.oma")));

    // The NumLock button only tells and closes: nothing is sent and nothing written.
    QFile::remove(company + QStringLiteral("astall.oma"));
    // A second dialog is used and the file was removed first, so a file found after the click
    // could come only from this button.
    frmMaaritaAsiakkaanTallentuminen toinen;
    testhook::queueMsgBoxAnswer(vbOK);
    toinen.cmdLaheta2xnumlock->click();
    EXPECT_EQ(testhook::lastShown().text,
              QStringLiteral("Lähetetty. Nyt voit jatkaa laskunsyöttötilassa ja seurata, loppuiko 82 ilmestyminen"));
    EXPECT_FALSE(QFile::exists(company + QStringLiteral("astall.oma")));
}

TEST_F(RegisterSettings, PaymentTermsAreEditedAndAddedInTheGrid)
{
    // No columns or customers are needed: the test works on the Maksuehdot table, which starts
    // with four terms.
    const QString polku = register_("asiakas", QStringLiteral("asiakas.wak"), {}, {});
    // The steps are queued before nayta, which opens the window and lets them run while it is
    // open.
    testhook::queueModal<frmMaksuehdot>([](frmMaksuehdot &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Maksuehdot"));
        DataGrid &g = *d.grdMaksuehdot;
        EXPECT_NEAR(g.Columns(0).Width(), 500, 15);  // whole pixels
        EXPECT_NEAR(g.Columns(1).Width(), 3900, 15);
        EXPECT_EQ(g.Row(), 0);
        EXPECT_EQ(g.Col(), 0);
        // Row 1, column 1 is the text of the second term; the edit changes it in place.
        g.moveTo(1, 1);
        ASSERT_TRUE(g.openEditor(QStringLiteral("10 vrk netto")));
        ASSERT_TRUE(g.commitEdit());
        // The row equal to the row count is the empty line after the last term, so a code stored
        // there adds a term.
        g.moveTo(g.RowCount(), 0);
        ASSERT_TRUE(g.openEditor(QStringLiteral("5")));
        ASSERT_TRUE(g.commitEdit());
        // The four first terms are rows 0 to 3, so the one just added is row 4; its text is typed
        // in a separate edit.
        g.moveTo(4, 1);
        // The editor is left open on purpose, without commitEdit, so that the text is kept only if
        // OK stores it.
        ASSERT_TRUE(g.openEditor(QStringLiteral("60 vrk netto")));
        d.cmndOK->click();  // stores the edit in progress
    });
    frmMaksuehdot::nayta();
    // Read from the database after the window has closed, so it shows what was stored and not what
    // the grid displayed.
    EXPECT_EQ(taulunArvot(polku, QStringLiteral("Maksuehdot"), QStringLiteral("Teksti")),
              QStringList({"14 vrk netto", "10 vrk netto", "30 vrk netto", "7 vrk -2%, 14 vrk netto", "60 vrk netto"}));
    // The last code is still 5, so the later text went to the same row and did not add another.
    EXPECT_EQ(taulunArvot(polku, QStringLiteral("Maksuehdot"), QStringLiteral("Koodi")).last(), QStringLiteral("5"));
}

}  // namespace
