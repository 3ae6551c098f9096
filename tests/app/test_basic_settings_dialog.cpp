// The basic settings dialog: its load from "perus.oma", OK's write and the two ways to cancel.
#include "company_fixture.h"

#include "app/company_settings.h"
#include "app/frmPerustiedot.h"
#include "platform/forms/modal.h"
#include "platform/forms/testhook.h"
#include "platform/text/textfiles.h"
#include "support/qt_print.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

namespace testhook = platform::forms::testhook;

// Opens the basic settings dialog over a settings file written in advance and checks how stored
// values reach the controls and how the controls are written back. The set-up writes the file
// through the program's own writer and keeps its bytes, so that a test can show that a refused or
// cancelled dialog left it untouched. Message box answers and the handler of the modal window are
// queued before the step that needs them.
class BasicSettingsDialogTest : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        QList<LsPerustiedot::Perusrivi> rivit;
        // Some values are outside what the dialog offers: "iban" as the transfer form, 9 as the
        // tray for copies and "0" as the rounding. Others, such as PUH1 and VIITTEEMMEJÄÄ, are not
        // given at all, so the defaults are tried too.
        const QList<QPair<QString, QString>> arvot = {
            {"NIMI", "Firma Oy"},         {"LY-TUNNUS", "1234567-1"}, {"IBAN4", "FI21 1234 5600 0007 85"},
            {"TILISIIRTO", "iban"},       {"LASKULOKEROSTA", "7"},    {"KOPIOTLOKEROSTA", "9"},
            {"VIITEMUOTO", "RF"},         {"PENNINPYÖRISTYS", "0"},   {"NIMILYHENNEKÄYTÖSSÄ", "kyllä"},
            {"RAHAYKSIKKÖ", "EURO"},      {"TOIMITUSJÄÄ", "ei"}};
        for (const auto &[avain, arvo] : arvot)
            rivit.append({avain, arvo});
        LsPerustiedot::kirjoitaPerustiedot(company + "perus.oma", rivit);
        // Taken after the write, since this is the state that cancelling must preserve.
        alkuperainen = tiedosto();
    }

    QByteArray tiedosto() const
    {
        QFile f(company + "perus.oma");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QByteArray alkuperainen;
};

TEST_F(BasicSettingsDialogTest, LoadFillsTheControlsByTheStoredValues)
{
    frmPerustiedot dlg;
    EXPECT_EQ(dlg.txtNimi->text(), "Firma Oy");
    EXPECT_EQ(dlg.txtIBAN4->text(), "FI21 1234 5600 0007 85");
    // The control's object name equals the member's name, so it can also be found by name.
    EXPECT_EQ(dlg.findChild<QLineEdit *>("txtLYtunnus"), dlg.txtLYtunnus);
    EXPECT_TRUE(dlg.optTilisiirtoValiten->isChecked());  // unknown value in lower case
    EXPECT_EQ(dlg.lstLaskuLokerosta->currentItem()->text(), "7 - oletus");
    // The stored 9 is not among the trays, so the list falls back to the first one, while the 7
    // above is kept.
    EXPECT_EQ(dlg.lstKopiotLokerosta->currentItem()->text(), "1 - ylä");
    EXPECT_TRUE(dlg.optRFviite->isChecked());
    EXPECT_TRUE(dlg.chkNimilyhenne->isChecked());
    EXPECT_TRUE(dlg.optViitteemmeJaaKylla->isChecked());  // empty value
    EXPECT_TRUE(dlg.optToimitusJaaEi->isChecked());
}

TEST_F(BasicSettingsDialogTest, OkWritesTheEditedAndConvertedValues)
{
    frmPerustiedot dlg;
    // The outer spaces are there to be trimmed, both in the field itself and in the file.
    dlg.txtNimi->setText("  Uusi Nimi Oy ");
    dlg.txtPuh1->setText(" 040 123 ");
    dlg.cmdOK->click();
    EXPECT_FALSE(dlg.cancelled());
    EXPECT_EQ(dlg.txtNimi->text(), "Uusi Nimi Oy");
    EXPECT_EQ(QmvAloitus::gYrityksenNimi, "Uusi Nimi Oy");
    const QStringList rivit = platform::text::readLines(company + "perus.oma");
    // OK writes the complete set of lines, not just the eleven keys given in the set-up.
    ASSERT_EQ(rivit.size(), 66);
    EXPECT_EQ(rivit.first(), "NIMI = Uusi Nimi Oy");
    // Values are stored as the controls show them and not as they were read: "iban" has become
    // "valiten", "0" has become "e", tray 9 has become 1 and the missing VIITTEEMMEJÄÄ is now
    // "kyllä".
    for (const QString odotettu : {"PUH1 = 040 123", "TILISIIRTO = valiten", "PENNINPYÖRISTYS = e", "LASKULOKEROSTA = 7",
                                   "KOPIOTLOKEROSTA = 1", "VIITTEEMMEJÄÄ = kyllä", "TOIMITUSJÄÄ = ei", "VIITEMUOTO = RF",
                                   "RAHAYKSIKKÖ = EURO", "NIMILYHENNEKÄYTÖSSÄ = kyllä"})
        EXPECT_TRUE(rivit.contains(odotettu)) << odotettu.toStdString();
}

TEST_F(BasicSettingsDialogTest, UnknownBusinessIdAsksAndYesStaysWithoutWriting)
{
    frmPerustiedot dlg;
    // The check digit is wrong. The weights 7, 9, 10, 5, 8, 4 and 2 give 1234567 the sum 153,
    // which leaves 10 when divided by 11, and 11 - 10 = 1.
    dlg.txtLYtunnus->setText("1234567-8");
    testhook::queueMsgBoxAnswer(platform::forms::vbYes);
    dlg.cmdOK->click();
    EXPECT_EQ(testhook::lastShown().title, "Y-tunnusta ei tunnistettu Y-tunnukseksi. Korjataanko?");
    EXPECT_EQ(tiedosto(), alkuperainen);
    // No means "do not correct": the same press of OK now saves the number as typed.
    testhook::queueMsgBoxAnswer(platform::forms::vbNo);
    dlg.cmdOK->click();
    EXPECT_TRUE(platform::text::readLines(company + "perus.oma").contains("LY-TUNNUS = 1234567-8"));
}

TEST_F(BasicSettingsDialogTest, CancelAndCloseBoxWriteNothing)
{
    {
        frmPerustiedot dlg;
        dlg.txtNimi->setText("Muutettu");
        // Cleared first, because the button must set it while the close box, tried below, must
        // leave it alone.
        QmvAloitus::gPeruutettu = false;
        dlg.cmdPeruuta->click();
        EXPECT_TRUE(dlg.cancelled());
        EXPECT_TRUE(QmvAloitus::gPeruutettu);
        EXPECT_EQ(tiedosto(), alkuperainen);
    }
    {
        frmPerustiedot dlg;
        dlg.txtNimi->setText("Muutettu");
        QmvAloitus::gPeruutettu = false;
        // Queued before the dialog is shown, since `showModal` returns only once the dialog has
        // closed.
        testhook::queueModal([](QDialog &d) { d.close(); }, "frmPerustiedot");
        platform::forms::showModal(dlg);
        EXPECT_TRUE(dlg.cancelled());
        EXPECT_FALSE(QmvAloitus::gPeruutettu);
        EXPECT_EQ(tiedosto(), alkuperainen);
    }
}

}  // namespace
