/*
 * Checks the password gate at program start: how a password becomes a stored line, how a stored
 * line is classified and matched, and what SaaKaynnistaa decides from the main and the alternative
 * file. The first two tests work on the strings themselves; the other two write the files and then
 * run the whole check. Answers for the password dialog and the refusal box have to be queued
 * before the call that shows them. The outcome is read from the return value and from the globals
 * gTaydetOikeudet and gTilastotNakyvat.
 */
#include "company/company_fixture.h"
#include "foundation/session_globals.h"
#include "foundation/installation_settings.h"
#include "company/menu_rights.h"
#include "app/access/startup_password.h"
#include "foundation/files.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"

#include <QLineEdit>

using namespace QmvAloitus;
namespace hook = platform::forms::testhook;

namespace {

class StartupPassword : public CompanyFixture {
protected:
    void kirjoita(const QString &tiedosto, const QString &rivi)
    {
        VareZevYht2::se_KirjoitaTiedosto(tiedosto, rivi);
    }
    // The password dialog is answered with `teksti`.
    void syota(const QString &teksti)
    {
        // The lambda runs later, when the dialog opens, and by then syota has returned; `teksti`
        // is therefore captured by value.
        hook::queueModal<frmSalasana>([teksti](frmSalasana &d) {
            d.txtSalasana->setText(teksti);
            d.cmdOK->click();
        });
    }
};

}  // namespace

TEST_F(StartupPassword, HashRoundTripAndTypedTextCleared)
{
    const QString suojattu = suojattuMuoto(QStringLiteral("Kissa ä123"));
    EXPECT_TRUE(suojattu.startsWith(QLatin1String("$argon2id$")));
    EXPECT_FALSE(suojattu.contains(QLatin1String("Kissa")));
    EXPECT_NE(suojattu, suojattuMuoto(QStringLiteral("Kissa ä123")));  // salted
    EXPECT_EQ(salasanatila(suojattu), Salasanatila::Salasana);

    // tasmaa empties the text it is given on a match and on a mismatch alike, so each attempt
    // needs a freshly filled variable. The wrong text differs only in the case of its first
    // letter.
    QString oikea = QStringLiteral("Kissa ä123");
    EXPECT_TRUE(tasmaa(suojattu, oikea));
    EXPECT_TRUE(oikea.isEmpty());
    QString vaara = QStringLiteral("kissa ä123");
    EXPECT_FALSE(tasmaa(suojattu, vaara));
    EXPECT_TRUE(vaara.isEmpty());

    // Protecting an empty password gives a line that is classified as having no password, not as a
    // hash someone must match.
    EXPECT_EQ(salasanatila(suojattuMuoto(QString())), Salasanatila::EiSalasanaa);
}

TEST_F(StartupPassword, ScrambledFormNeedsTheInstallationsSettings)
{
    const QString avain = QStringLiteral("abc123def45");
    QString selva = QStringLiteral("Salainen1"), salattu;
    // Here the plain text is filled and the second string is empty, so the second receives the
    // scrambled text. The next call has the roles reversed, with the same key and start number.
    SimpleCrypt(selva, salattu, avain, 77);
    EXPECT_NE(salattu, selva);
    QString auki;
    SimpleCrypt(auki, salattu, avain, 77);
    EXPECT_EQ(auki, QStringLiteral("Salainen1"));

    // Without the installation's key the old line cannot be read: no password state is assumed.
    EXPECT_EQ(salasanatila(salattu), Salasanatila::Lukukelvoton);
    QString yritys = QStringLiteral("Salainen1");
    EXPECT_FALSE(tasmaa(salattu, yritys));

    // The key and the start number are the ones given to SimpleCrypt above; with other values the
    // stored line would not open to the same text.
    kirjoita(asennuksenAsetustiedosto(), QStringLiteral("Salausavain = abc123def45\r\nSalauksenalku = 77\r\n"
                                                        "Salasanatonsana = eisalasanaaeiolela\r\nSalasanatonnumero = 1234567890"));
    // The key is held in a global, so the test loads it after writing the settings file.
    gSalausAvain = asennusasetus(Salasana_asetus::Salausavain);
    EXPECT_EQ(salasanatila(salattu), Salasanatila::Salasana);
    yritys = QStringLiteral("Salainen1");
    EXPECT_TRUE(tasmaa(salattu, yritys));
    // The no-password state has two spellings: the configured word in scrambled form, and the
    // configured number as plain text, with spaces around it tolerated.
    QString sana = QStringLiteral("eisalasanaaeiolela"), sanaSalattu;
    SimpleCrypt(sana, sanaSalattu, avain, 77);
    EXPECT_EQ(salasanatila(sanaSalattu), Salasanatila::EiSalasanaa);
    EXPECT_EQ(salasanatila(QStringLiteral(" 1234567890 ")), Salasanatila::EiSalasanaa);
}

TEST_F(StartupPassword, StartUpCheck)
{
    // Missing main password file: no start.
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(SaaKaynnistaa());
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("En löydä tiedostoa 'vewinqmv.oma'. En voi käynnistää ohjelmaa."));

    // No-password state: no dialog, full rights.
    kirjoitaSalasana(paasalasanaTiedosto(), QString());
    EXPECT_TRUE(SaaKaynnistaa());

    kirjoitaSalasana(paasalasanaTiedosto(), QStringLiteral("paa"));
    kirjoitaSalasana(vaihtoehtoinenTiedosto(), QString());
    // The stored line must not show the password in plain text.
    EXPECT_FALSE(VareZevYht2::fe_LueRivi(paasalasanaTiedosto()).contains(QLatin1String("paa")));

    syota(QStringLiteral("paa"));
    EXPECT_TRUE(SaaKaynnistaa());
    EXPECT_TRUE(gTaydetOikeudet);

    // An empty password with the alternative file in the no-password state is wrong.
    syota(QString());
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(SaaKaynnistaa());
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Väärä salasana. En voi käynnistää ohjelmaa."));
    EXPECT_TRUE(hook::lastShown().title.startsWith(QStringLiteral("VÄÄRÄ SALASANA - Versio: ")));

    // The alternative password: reduced rights; statistics only with "vewinzel.oma" = "1".
    kirjoitaSalasana(vaihtoehtoinenTiedosto(), QStringLiteral("toinen"));
    syota(QStringLiteral("toinen"));
    EXPECT_TRUE(SaaKaynnistaa());
    EXPECT_FALSE(gTaydetOikeudet);
    EXPECT_FALSE(gTilastotNakyvat);
    EXPECT_FALSE(oikeusSallii(QStringLiteral("rs")));
    EXPECT_FALSE(oikeusSallii(QStringLiteral("pk")));
    EXPECT_FALSE(oikeusSallii(QStringLiteral("tilasto")));
    EXPECT_TRUE(oikeusSallii(QStringLiteral("ls")));

    // The statistics file is read at the start check, so writing it between two starts is enough.
    // It gives back the statistics right while full rights stay off.
    kirjoita(tilastotTiedosto(), QStringLiteral("1"));
    syota(QStringLiteral("toinen"));
    EXPECT_TRUE(SaaKaynnistaa());
    EXPECT_FALSE(gTaydetOikeudet);
    EXPECT_TRUE(oikeusSallii(QStringLiteral("tilasto")));
}

TEST_F(StartupPassword, OldScrambledPasswordBecomesAHashAtItsFirstStart)
{
    kirjoita(asennuksenAsetustiedosto(), QStringLiteral("Salausavain = abc123def45\r\nSalauksenalku = 77"));
    gSalausAvain = asennusasetus(Salasana_asetus::Salausavain);
    auto sekoitettu = [](const QString &salasana) {
        QString selva = salasana, salattu;
        SimpleCrypt(selva, salattu, QStringLiteral("abc123def45"), 77);
        return salattu;
    };
    kirjoita(paasalasanaTiedosto(), sekoitettu(QStringLiteral("Salainen1")));
    // Kept for comparison, because the start with the main password must leave this line as it is.
    const QString toinenVanha = sekoitettu(QStringLiteral("toinen"));
    kirjoita(vaihtoehtoinenTiedosto(), toinenVanha);

    // A wrong password changes nothing.
    const QString paaVanha = VareZevYht2::fe_LueRivi(paasalasanaTiedosto());
    syota(QStringLiteral("väärä"));
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(SaaKaynnistaa());
    EXPECT_EQ(VareZevYht2::fe_LueRivi(paasalasanaTiedosto()), paaVanha);

    syota(QStringLiteral("Salainen1"));
    EXPECT_TRUE(SaaKaynnistaa());
    EXPECT_TRUE(VareZevYht2::fe_LueRivi(paasalasanaTiedosto()).startsWith(QLatin1String("$argon2id$")));
    EXPECT_EQ(VareZevYht2::fe_LueRivi(vaihtoehtoinenTiedosto()), toinenVanha) << "only the file that matched";
    syota(QStringLiteral("Salainen1"));
    EXPECT_TRUE(SaaKaynnistaa()) << "the hash takes the same password";
    EXPECT_TRUE(gTaydetOikeudet);

    // The main file holds a hash by now and the alternative one still a scrambled line, so this
    // start has to cope with both forms side by side.
    syota(QStringLiteral("toinen"));
    EXPECT_TRUE(SaaKaynnistaa());
    EXPECT_FALSE(gTaydetOikeudet);
    EXPECT_TRUE(VareZevYht2::fe_LueRivi(vaihtoehtoinenTiedosto()).startsWith(QLatin1String("$argon2id$")));
    syota(QStringLiteral("toinen"));
    EXPECT_TRUE(SaaKaynnistaa());
}
