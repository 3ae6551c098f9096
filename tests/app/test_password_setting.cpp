/*
 * Drives the two password dialogs through the modal test hook and checks what they leave on disk.
 * A test writes the main password file first, queues a handler that fills the dialog and presses
 * its buttons, and then shows the dialog modally, which lets the handler run. Outcomes are read
 * back from the files: a password counts as set when the stored line matches it, and equal bytes
 * before and after show that a refused entry wrote nothing. The answer to a refusal's message box
 * has to be queued before the dialog is shown.
 */
#include "company/company_fixture.h"
#include "app/access/frmSalaAsetus.h"
#include "app/access/frmSalaAsetusPerus.h"
#include "app/access/startup_password.h"
#include "foundation/files.h"
#include "platform/forms/modal.h"
#include "platform/forms/testhook.h"
#include "support/qt_print.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace QmvAloitus;
namespace hook = platform::forms::testhook;

namespace {

class PasswordSetting : public CompanyFixture {
protected:
    // A file that cannot be opened gives the same empty array as an empty one, so absence is
    // tested with QFile::exists instead.
    static QByteArray sisalto(const QString &tiedosto)
    {
        QFile f(tiedosto);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool avaa(const QString &tiedosto, const QString &salasana)
    {
        // tasmaa gets a local copy, so the comparison cannot alter the caller's string.
        QString s = salasana;
        return tasmaa(VareZevYht2::fe_LueRivi(tiedosto), s);
    }
    // The tests fill this by position, so the order of the fields matters; {} stands for an empty
    // entry.
    struct Syotto {
        QString vanha, uusi1, uusi2, kakkos1, kakkos2;
        bool tilastot = false;
    };
    // Fills the dialog and presses OK; when OK leaves it open (a refused entry), presses Peruuta.
    static void aseta(const Syotto &s)
    {
        hook::queueModal<frmSalaAsetus>([s](frmSalaAsetus &d) {
            d.txtVanha->setText(s.vanha);
            d.txtUusi1->setText(s.uusi1);
            d.txtUusi2->setText(s.uusi2);
            d.txtUusiKakkos1->setText(s.kakkos1);
            d.txtUusiKakkos2->setText(s.kakkos2);
            d.chkTilastotNakyviin->setChecked(s.tilastot);
            d.cmdOK->click();
            // A dialog left open would keep showModal from returning.
            if (d.isVisible())
                d.cmdPeruuta->click();
        });
        frmSalaAsetus dlg;
        platform::forms::showModal(dlg);
    }
};

}  // namespace

TEST_F(PasswordSetting, SetsBothPasswordsAsHashesAndChecksTheOldOne)
{
    kirjoitaSalasana(paasalasanaTiedosto(), QString());  // no password yet: no old one asked
    aseta({{}, QStringLiteral("Pääsy 1"), QStringLiteral("Pääsy 1"), QStringLiteral("Kakkonen"),
           QStringLiteral("Kakkonen"), true});
    EXPECT_EQ(hook::pendingAnswers(), 0);
    EXPECT_TRUE(avaa(paasalasanaTiedosto(), QStringLiteral("Pääsy 1")));
    EXPECT_TRUE(avaa(vaihtoehtoinenTiedosto(), QStringLiteral("Kakkonen")));
    EXPECT_FALSE(avaa(vaihtoehtoinenTiedosto(), QStringLiteral("Pääsy 1")));
    for (const QString &tiedosto : {paasalasanaTiedosto(), vaihtoehtoinenTiedosto()}) {
        const QByteArray tavut = sisalto(tiedosto);
        // The umlauts are searched for both as UTF-8 and as single Latin-1 bytes, so a clear
        // password shows up in either encoding.
        EXPECT_FALSE(tavut.contains("Pääsy 1") || tavut.contains("P\xe4\xe4sy") || tavut.contains("Kakkonen")) << tavut.constData();
    }
    EXPECT_EQ(VareZevYht2::fe_LueRivi(tilastotTiedosto()), QStringLiteral("1"));

    // A wrong old password writes nothing.
    const QByteArray ennen = sisalto(paasalasanaTiedosto());
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    aseta({QStringLiteral("väärä"), QStringLiteral("x"), QStringLiteral("x"), {}, {}, false});
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Syötä vanha pääkäyttäjän salasana oikein!"));
    EXPECT_EQ(sisalto(paasalasanaTiedosto()), ennen);
    // Still 1 although the refused entry had the box unticked: the old password is checked before
    // the statistics file is written.
    EXPECT_EQ(VareZevYht2::fe_LueRivi(tilastotTiedosto()), QStringLiteral("1"));

    // The right old password and empty new ones: no password at the next start.
    aseta({QStringLiteral("Pääsy 1"), {}, {}, {}, {}, false});
    EXPECT_EQ(salasanatila(VareZevYht2::fe_LueRivi(paasalasanaTiedosto())), Salasanatila::EiSalasanaa);
    EXPECT_EQ(salasanatila(VareZevYht2::fe_LueRivi(vaihtoehtoinenTiedosto())), Salasanatila::EiSalasanaa);
    EXPECT_EQ(VareZevYht2::fe_LueRivi(tilastotTiedosto()), QStringLiteral("0"));
}

TEST_F(PasswordSetting, MismatchedConfirmationIsRefused)
{
    // The second case has a matching main pair, so the refusal comes from the alternative pair,
    // "c" against an empty confirmation.
    struct Tapaus {
        Syotto syotto;
        QString viesti;
    } tapaukset[] = {
        {{{}, QStringLiteral("a"), QStringLiteral("b"), {}, {}, false},
         QStringLiteral("Syötä uusi pääkäyttäjän salasana kahdesti samalla tavalla!")},
        {{{}, QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("c"), QString(), true},
         QStringLiteral("Syötä uusi vaihtoehtoinen salasana kahdesti samalla tavalla!")},
    };
    kirjoitaSalasana(paasalasanaTiedosto(), QString());
    const QByteArray ennen = sisalto(paasalasanaTiedosto());
    for (const Tapaus &t : tapaukset) {
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        aseta(t.syotto);
        EXPECT_EQ(hook::lastShown().text, t.viesti);
        EXPECT_EQ(sisalto(paasalasanaTiedosto()), ennen);
        // Neither file has been written in this test, so one found here would come from a refused
        // entry.
        EXPECT_FALSE(QFile::exists(vaihtoehtoinenTiedosto()));
        EXPECT_FALSE(QFile::exists(tilastotTiedosto()));
    }
}

TEST_F(PasswordSetting, MainPasswordAloneDialog)
{
    kirjoitaSalasana(paasalasanaTiedosto(), QStringLiteral("vanha"));
    // Hides the fixture's aseta inside this test: this dialog is filled through the main
    // password's three fields.
    auto aseta = [](const QString &vanha, const QString &u1, const QString &u2) {
        hook::queueModal<frmSalaAsetusPerus>([=](frmSalaAsetusPerus &d) {
            d.txtVanha->setText(vanha);
            d.txtUusi1->setText(u1);
            d.txtUusi2->setText(u2);
            d.cmdOK->click();
            if (d.isVisible())
                d.cmdPeruuta->click();
        });
        frmSalaAsetusPerus dlg;
        platform::forms::showModal(dlg);
    };
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    aseta(QStringLiteral("vanha"), QStringLiteral("uusi"), QStringLiteral("uusl"));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Syötä uusi salasana kahdesti samalla tavalla!"));
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    // Only the capital letter differs from the stored "vanha", so the match is case-sensitive.
    aseta(QStringLiteral("Vanha"), QStringLiteral("uusi"), QStringLiteral("uusi"));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Syötä vanha salasana oikein!"));
    EXPECT_TRUE(avaa(paasalasanaTiedosto(), QStringLiteral("vanha")));

    aseta(QStringLiteral("vanha"), QStringLiteral("uusi"), QStringLiteral("uusi"));
    EXPECT_TRUE(avaa(paasalasanaTiedosto(), QStringLiteral("uusi")));
    EXPECT_FALSE(sisalto(paasalasanaTiedosto()).contains("uusi"));
    EXPECT_FALSE(QFile::exists(vaihtoehtoinenTiedosto()));
}
