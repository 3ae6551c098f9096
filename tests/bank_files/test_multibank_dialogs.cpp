// The multibank dialogs and the program's location window: their checks, the settings they keep in
// the per-user tools folder, and the company list of the several companies' fetch.
#include "multibank_fixture.h"

#include "bank_files/frmMonipankkiLahetaYksiYritys.h"
#include "bank_files/frmMonipankkiNouto.h"
#include "bank_files/frmVelmorMonipankinSijainti.h"
#include "bank_files/multibank_calls.h"
#include "foundation/files.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace hook = platform::forms::testhook;
using platform::forms::vbOK;

namespace {

// The dialogs keep their settings in small files of the per-user tools folder. The tests accept or
// cancel one dialog, then read the file or build another dialog to see what was kept.
class MultibankDialogs : public MultibankFixture {
protected:
    QString rivi(const char *nimi) const { return VareZevYht2::fe_LueRivi(toolsFolder() + QString::fromLatin1(nimi)); }
};

TEST_F(MultibankDialogs, TheLongestWaitStartsAt120AndKeepsTheEnteredValue)
{
    hook::Scope scope;
    // The default of 120 shows up just when this file is missing, so its absence is checked first.
    ASSERT_FALSE(QFile::exists(toolsFolder() + QStringLiteral("mpodotus.oma")));
    {
        // The block ends this dialog before the others are built; each reads the stored value when
        // it is constructed.
        frmMonipankkiNoutoYksiYritys d;
        EXPECT_EQ(d.txtMaksimiOdotusaika->text(), QStringLiteral("120"));
        EXPECT_EQ(d.valitutPankit(), QStringList{QStringLiteral("Nordea")});
        EXPECT_EQ(d.lstStatus->currentText(), QStringLiteral("uudet"));
        d.txtMaksimiOdotusaika->setText(QStringLiteral("45"));
        d.cmdOK->click();
        EXPECT_FALSE(d.cancelled());
    }
    EXPECT_EQ(rivi("mpodotus.oma"), QStringLiteral("45"));
    frmMonipankkiNoutoMontaYritysta monta;
    // The other two dialogs show 45 without having been set, so all three share the one file.
    EXPECT_EQ(monta.txtMaksimiOdotusaika->text(), QStringLiteral("45"));
    frmMonipankkiLahetaYksiYritys laheta;
    EXPECT_EQ(laheta.txtMaksimiOdotusaika->text(), QStringLiteral("45"));
}

TEST_F(MultibankDialogs, OkChecksTheDatesTheBanksAndTheCompanies)
{
    struct Tapaus {
        const char *alkaen, *paattyen;
        bool ilmanPankkia;
        const char *viesti;  // empty: accepted
    };
    // The first row's start is one day after its end. The last row has a start and no end, which
    // is accepted as an open period.
    const QList<Tapaus> tapaukset = {
        {"1.2.2024", "31.1.2024", false, "Jakson alkamispäivä ei voi olla myöhempi kuin päättymispäivä."},
        {"31.13.2024", "", false, "Jakson alkamispäivä 31.13.2024 ei ole kelvollista päivämäärämuotoa."},
        {"", "31.13.2024", false, "Jakson alkamispäivä 31.13.2024 ei ole kelvollista päivämäärämuotoa."},
        {"", "", true, "Valitse ainakin yksi pankki."},
        {"1.2.2024", "", false, ""},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(std::string(t.alkaen) + "/" + t.paattyen);
        hook::Scope scope;
        frmMonipankkiNoutoYksiYritys d;
        d.txtAlkaen->setText(QString::fromUtf8(t.alkaen));
        d.txtPaattyen->setText(QString::fromUtf8(t.paattyen));
        // A bank is preselected in a new dialog, so the selection has to be cleared to reach the
        // bank check.
        if (t.ilmanPankkia)
            d.lstPankki->clearSelection();
        const QString viesti = QString::fromUtf8(t.viesti);
        // An answer is queued just for the rows that expect a message; an accepted row shows no
        // box and would leave the answer unused.
        if (!viesti.isEmpty())
            hook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        // A refused OK leaves the dialog counted as cancelled, so a caller that looks at
        // cancelled() starts no fetch with faulty values.
        EXPECT_EQ(d.cancelled(), !viesti.isEmpty());
        if (!viesti.isEmpty())
            EXPECT_EQ(hook::lastShown().text, viesti);
    }
    hook::Scope scope;
    frmMonipankkiNoutoMontaYritysta monta;
    // No company is selected in a new dialog, and the dates and banks are left as they come, so
    // the company check is the one that stops it.
    hook::queueMsgBoxAnswer(vbOK);
    monta.cmdOK->click();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Valitse ainakin yksi taloyhtiö."));
    EXPECT_TRUE(monta.cancelled());
}

TEST_F(MultibankDialogs, TheCompanyListMarksChangedOverCompanies)
{
    QDir().mkpath(root + QStringLiteral("/Vanha"));
    kirjoita(root + QStringLiteral("/Vanha/perus.oma"), "NIMI = Vanha Oy\r\nLY-TUNNUS = 3333333-3\r\n");
    // This file's TILA line marks the company as changed over. The list then puts "ööö" before
    // both its business id and its name.
    kirjoita(root + QStringLiteral("/Vanha/muunnett.oma"), "TILA = siirretty\r\n");
    // A plain file beside the company folders must not become a row in the list.
    kirjoita(root + QStringLiteral("/tiedosto.txt"), "ei kansio");
    frmMonipankkiNoutoMontaYritysta d;
    QStringList rivit;
    for (int i = 0; i < d.lstTaloyhtio->count(); ++i)
        rivit << d.lstTaloyhtio->item(i)->text();
    EXPECT_EQ(rivit, QStringList({QStringLiteral("FI1234567-8 / Testiyritys Oy"),  // as stored
                                  QStringLiteral("ööö3333333-3 / öööVanha Oy")}))
        << rivit.join(u'|').toStdString();
    EXPECT_EQ(d.lblTaloyhtio->text(), QStringLiteral("Yritys"));
}

TEST_F(MultibankDialogs, MasterCertificateSettingsAreSharedByTheOpenCompanyFetchAndTheSendOnly)
{
    {
        frmMonipankkiNoutoYksiYritys d;
        // With nothing saved yet the switch starts unchecked.
        EXPECT_FALSE(d.chkYtunnus->isChecked());
        d.chkYtunnus->setChecked(true);
        d.txtYtunnus->setText(QStringLiteral("7654321-0"));
        d.cmdOK->click();
    }
    EXPECT_EQ(rivi("mpytchk.oma"), QStringLiteral("1"));
    {
        frmMonipankkiLahetaYksiYritys laheta;
        EXPECT_TRUE(laheta.chkYtunnus->isChecked());
        EXPECT_EQ(laheta.txtYtunnus->text(), QStringLiteral("7654321-0"));
    }
    {
        // The dialog of several companies shows neither the switch nor the id saved above, so it
        // doesn't read the shared settings.
        frmMonipankkiNoutoMontaYritysta monta;
        EXPECT_FALSE(monta.chkYtunnus->isChecked());
        EXPECT_TRUE(monta.txtYtunnus->text().isEmpty());
        // Without a selected company OK would be refused, and the check of the file below would
        // prove nothing.
        monta.lstTaloyhtio->item(0)->setSelected(true);
        monta.chkYtunnus->setChecked(false);
        monta.cmdOK->click();
    }
    // Still 1 after that dialog was accepted with the switch off, so it doesn't write the shared
    // setting either.
    EXPECT_EQ(rivi("mpytchk.oma"), QStringLiteral("1"));
    // A switch file without a number reads as unchecked.
    kirjoita(toolsFolder() + QStringLiteral("mpytchk.oma"), "kyllä\r\n");
    frmMonipankkiLahetaYksiYritys laheta;
    EXPECT_FALSE(laheta.chkYtunnus->isChecked());
}

TEST_F(MultibankDialogs, TheLocationWindowKeepsTheChosenPathOnlyAfterOk)
{
    hook::Scope scope;
    // A path left in the file would fill the field and break the check that it starts empty.
    QFile::remove(toolsFolder() + QStringLiteral("mpsijain.oma"));
    const QString valittu = home + QStringLiteral("/Ohjelmat/MoniPankki");
    {
        frmVelmorMonipankinSijainti d;
        EXPECT_TRUE(d.txtPolkuNimi->text().isEmpty());
        // The handler stands in for the user: it sets the chosen name, and returning true accepts
        // the dialog.
        hook::queueCommonDialog([&](platform::forms::CommonDialog &c) {
            EXPECT_EQ(c.DialogTitle, QStringLiteral("Valitse Velmor Monipankin sijainti"));
            EXPECT_TRUE(c.DefaultExt.isEmpty());
            c.FileName = valittu;
            return true;
        });
        d.cmdSelaa->click();
        EXPECT_EQ(d.txtPolkuNimi->text(), valittu);
        d.cmdPeruuta->click();
    }
    // Browsing had already put the path in the field, but the cancel kept it from being stored.
    EXPECT_TRUE(monipankkiyhteys::monipankinPolku().isEmpty());
    {
        frmVelmorMonipankinSijainti d;
        hook::queueCommonDialogCancel();
        d.txtPolkuNimi->setText(valittu);
        // The browse dialog is cancelled this time, and the typed path must survive instead of
        // being replaced by an empty name.
        d.cmdSelaa->click();
        EXPECT_EQ(d.txtPolkuNimi->text(), valittu);
        d.cmdOK->click();
    }
    EXPECT_EQ(monipankkiyhteys::monipankinPolku(), valittu);
    // A stored path is not enough to count as configured; the test never created anything at that
    // location.
    EXPECT_FALSE(monipankkiyhteys::monipankkiMaaritetty());
    frmVelmorMonipankinSijainti uudelleen;
    EXPECT_EQ(uudelleen.txtPolkuNimi->text(), valittu);
}

}  // namespace
