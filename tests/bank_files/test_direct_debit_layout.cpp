// The direct-debit layout dialog: the copy of the invoice layout under the first free name, a missing
// layout, a cancelled choice, and what "&Tallenna" and "&Peruuta" keep.
#include "company/company_fixture.h"

#include "bank_files/frmMaaritaSuoraveloitusLomake.h"
#include "foundation/file_dialogs.h"
#include "platform/forms/testhook.h"
#include "platform/text/textfiles.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace hook = platform::forms::testhook;

namespace {

// Drives the direct-debit layout dialog through its buttons and checks its text field, the files
// in the company folder and the settings file. SetUp names an invoice layout in perus.oma and
// replaces the layout editor with a recorder, so a test sees which file would have been opened.
// The dialog is one shared instance that hiding does not destroy, so TearDown deletes it before
// the next test.
class DirectDebitLayout : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        // Only the path is set here, not the file. The copying test writes the file itself, and
        // the missing-layout test relies on its absence.
        layout = company + QStringLiteral("Lasku.lom");
        platform::text::writeLines(company + QStringLiteral("perus.oma"),
                                   {QStringLiteral("NIMI = Testiyritys Oy"), QStringLiteral("LOMAKESOVITUS = ") + layout});
        VareZevYht2::setLayoutFileEditor([this](const QString &polku) { muokatut << polku; });
    }
    void TearDown() override
    {
        if (auto *d = frmMaaritaSuoraveloitusLomake::ladattu())
            delete d;
        // The recorder captures this fixture, so it must be taken out before the fixture goes
        // away.
        VareZevYht2::setLayoutFileEditor({});
        CompanyFixture::TearDown();
    }
    QString layout;
    QStringList muokatut;
};

TEST_F(DirectDebitLayout, TheCopyTakesTheFirstFreeNameAndPeruutaKeepsItButWritesNoSettings)
{
    // suoravelo1.lom and suoravelo2.lom are taken, though empty, so the copy must become
    // suoravelo3.lom and leave both alone.
    platform::text::writeText(layout, QStringLiteral("@LASKU\r\n"));
    platform::text::writeText(company + QStringLiteral("suoravelo1.lom"), QString());
    platform::text::writeText(company + QStringLiteral("suoravelo2.lom"), QString());
    frmMaaritaSuoraveloitusLomake *d = frmMaaritaSuoraveloitusLomake::nayta();
    EXPECT_FALSE(d->isModal());
    EXPECT_TRUE(d->isVisible());
    d->cmdKopioi->click();
    const QString kopio = company + QStringLiteral("suoravelo3.lom");
    EXPECT_EQ(d->txtSvLomake->text(), kopio);
    EXPECT_EQ(platform::text::readText(kopio), QStringLiteral("@LASKU\r\n"));
    EXPECT_EQ(muokatut, QStringList({kopio}));
    // Cancelling undoes no file work: the copy stays on disk, and only the settings file is left
    // unwritten.
    d->cmdPeruuta->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(QFile::exists(kopio));
    EXPECT_FALSE(QFile::exists(frmMaaritaSuoraveloitusLomake::asetustiedosto()));
}

TEST_F(DirectDebitLayout, AMissingLayoutOrACancelledChoiceChangesNothing)
{
    frmMaaritaSuoraveloitusLomake *d = frmMaaritaSuoraveloitusLomake::nayta();
    // A path typed beforehand shows that neither the failed copy nor the cancelled choice touches
    // the field.
    d->txtSvLomake->setText(QStringLiteral("/Omat/SV.lom"));
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    d->cmdKopioi->click();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Laskulomakesovitusta ") + layout + QStringLiteral(" ei löydy"));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Ei voi kopioida"));
    EXPECT_FALSE(QFile::exists(company + QStringLiteral("suoravelo1.lom")));
    EXPECT_TRUE(muokatut.isEmpty());
    EXPECT_TRUE(d->isVisible());

    hook::queueCommonDialogCancel();
    d->cmdValitse->click();
    // No answer left in the queue proves that the file dialog was really asked for; without this,
    // a button that did nothing would pass too.
    EXPECT_EQ(hook::pendingAnswers(), 0);
    EXPECT_EQ(d->txtSvLomake->text(), QStringLiteral("/Omat/SV.lom"));

    // A chosen path keeps its letter case.
    hook::queueFileName(company + QStringLiteral("Suora.LOM"));
    d->cmdValitse->click();
    EXPECT_EQ(d->txtSvLomake->text(), company + QStringLiteral("Suora.LOM"));
}

TEST_F(DirectDebitLayout, TallennaWritesTheFileAndHidesTheDialogWithItsValues)
{
    frmMaaritaSuoraveloitusLomake *d = frmMaaritaSuoraveloitusLomake::nayta();
    d->chkSvLomake->setChecked(true);
    d->txtSvLomake->setText(company + QStringLiteral("Suora.lom"));
    d->cmdTallenna->click();
    EXPECT_FALSE(d->isVisible());
    const QStringList rivit = platform::text::readLines(frmMaaritaSuoraveloitusLomake::asetustiedosto());
    EXPECT_TRUE(rivit.contains(QStringLiteral("chkSvLomake = 1")));
    EXPECT_TRUE(rivit.contains(QStringLiteral("txtSvLomake = ") + company + QStringLiteral("Suora.lom")));
    // After saving, the dialog is only hidden, so showing it again returns the same object with
    // its values.
    EXPECT_EQ(frmMaaritaSuoraveloitusLomake::nayta(), d);
    EXPECT_TRUE(d->chkSvLomake->isChecked());

    // Escape leaves without writing; the next showing reads the saved values.
    d->txtSvLomake->setText(QStringLiteral("muutettu.lom"));
    d->reject();
    // Leaving with reject only schedules the deletion, and no event loop runs here to carry it
    // out. Sending the deferred deletes by hand destroys the dialog, so d must not be used until
    // nayta has built a new one from the saved file.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmMaaritaSuoraveloitusLomake::ladattu(), nullptr);
    d = frmMaaritaSuoraveloitusLomake::nayta();
    EXPECT_EQ(d->txtSvLomake->text(), company + QStringLiteral("Suora.lom"));
}

}  // namespace
