// The document-chain settings dialogs: the kind of a new document for the company or this
// workstation, the heading-row settings and the source-deletion settings.
#include "order_fixture.h"

#include "documents/screen/entry_settings_files.h"
#include "orders/chain_settings_dialogs.h"
#include "orders/frmKetjunVaihe.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace {

using namespace LsGlobaalit;

using ChainSettings = OrderFixture;

TEST_F(ChainSettings, TheKindDialogShowsTheKindInForceAndOkKeepsIt)
{
    // No file: invoices, and the dialog says so; OK unchanged leaves invoices.
    {
        frmKetjunVaihe d;
        EXPECT_TRUE(d.optLasku->isChecked());
        d.cmdOK->click();
    }
    EXPECT_EQ(LsLaskunSyotto::oletusLaji(), QStringLiteral("lasku"));
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("ketjunva.oma")));
    {
        frmKetjunVaihe d;
        d.optTilaus->setChecked(true);
        d.cmdOK->click();
    }
    EXPECT_EQ(LsLaskunSyotto::oletusLaji(), QStringLiteral("tilaus"));
    EXPECT_TRUE(frmKetjunVaihe().optTilaus->isChecked());
    // Peruuta writes nothing.
    const QByteArray ennen = readBytes(company + QStringLiteral("ketjunva.oma"));
    {
        frmKetjunVaihe d;
        d.optKuitti->setChecked(true);
        d.cmdPeruuta->click();
    }
    EXPECT_EQ(readBytes(company + QStringLiteral("ketjunva.oma")), ennen);
}

TEST_F(ChainSettings, OnlyOnThisWorkstationWritesTheCopyThatWinsHere)
{
    {
        frmKetjunVaihe d;
        d.optLahete->setChecked(true);
        d.cmdVainTassaKoneessa->click();
    }
    const QString kopio = LsLaskunSyotto::ketjunvaTyoasemakopio();
    EXPECT_TRUE(QFile::exists(kopio));
    EXPECT_FALSE(QFile::exists(company + QStringLiteral("ketjunva.oma")));
    EXPECT_EQ(LsLaskunSyotto::oletusLaji(), QStringLiteral("lähete"));
    // The company's OK changes the others' default, not this workstation's.
    {
        frmKetjunVaihe d;
        EXPECT_TRUE(d.optLahete->isChecked());
        d.optTilaus->setChecked(true);
        d.cmdOK->click();
    }
    EXPECT_EQ(LsLaskunSyotto::oletusLaji(), QStringLiteral("lähete"));
    QFile::remove(kopio);
    EXPECT_EQ(LsLaskunSyotto::oletusLaji(), QStringLiteral("tilaus"));

    // A company folder inside the per-user folder has no copy: the company file is written.
    const QString oma = VareZevYht2::fe_LokaaliLevyasema() + QStringLiteral("/yritys/");
    ASSERT_TRUE(QDir().mkpath(oma));
    QmvAloitus::gTyoHakemisto = oma;
    {
        frmKetjunVaihe d;
        d.optKuitti->setChecked(true);
        d.cmdVainTassaKoneessa->click();
    }
    EXPECT_TRUE(QFile::exists(oma + QStringLiteral("ketjunva.oma")));
    EXPECT_EQ(LsLaskunSyotto::oletusLaji(), QStringLiteral("kuitti"));
}

TEST_F(ChainSettings, TheCheckBoxDialogsWriteOnOkOnlyAndTheSaveFollowsAtOnce)
{
    {
        frmMaaritaEiTilausLahete d;
        EXPECT_TRUE(d.chkTilausLaheteTuoterivi->isChecked());  // no file: the heading row is made
        EXPECT_FALSE(d.chkMyosViitteenne->isChecked());
        d.chkMyosViitteenne->setChecked(true);
        d.cmdPeruuta->click();
    }
    EXPECT_FALSE(QFile::exists(company + QStringLiteral("tilahriv.oma")));
    {
        frmMaaritaEiTilausLahete d;
        d.chkMyosViitteenne->setChecked(true);
        d.cmdOK->click();
    }
    EXPECT_EQ(avain("tilahriv.oma", "chkMyosViitteenne"), QStringLiteral("1"));
    EXPECT_EQ(avain("tilahriv.oma", "chkTilausLaheteTuoterivi"), QStringLiteral("1"));
    EXPECT_TRUE(frmMaaritaEiTilausLahete().chkMyosViitteenne->isChecked());

    // An invoice made from order 12, the order kept at the question; the setting then deletes it silently.
    tilaus(QStringLiteral("12"));
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("12")));
    for (const char *numero : {"1", "2"}) {
        dokumentti(QString::fromLatin1(numero), QStringLiteral("7"), {{"A1", 2, 12.4}});
        gTilauksenLaskuntunniste = QStringLiteral("12");
        hook::queueMsgBoxAnswer(platform::forms::vbNo);
        ASSERT_TRUE(LsLaskunSyotto::TallennaLasku(siirrot));
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Poistetaanko tilaus '12' levyltä?"));
    }
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot")), QStringList{QStringLiteral("12")});
    {
        frmTilLahPoistoKysymys d;
        EXPECT_FALSE(d.chkTilausPoisKysymatta->isChecked());
        d.chkTilausPoisKysymatta->setChecked(true);
        d.cmdOK->click();
    }
    dokumentti(QStringLiteral("3"), QStringLiteral("7"), {{"A1", 2, 12.4}});
    gTilauksenLaskuntunniste = QStringLiteral("12");
    hook::clearShown();
    ASSERT_TRUE(LsLaskunSyotto::TallennaLasku(siirrot));
    EXPECT_TRUE(hook::shown().isEmpty());
    EXPECT_TRUE(tekstit(QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot")).isEmpty());
}

// "&Peruuta" writes nothing in any of the three dialogs, with or without a file, and what it
// dropped never reaches the readers: the save still asks about the source order.
TEST_F(ChainSettings, PeruutaWritesNothingAndTheReadersKeepTheStoredSettings)
{
    const struct {
        const char *tiedosto;
        std::function<void()> muutaJaPeruuta;
    } dialogit[] = {
        {"ketjunva.oma",
         [] {
             frmKetjunVaihe d;
             d.optTilaus->setChecked(true);
             d.cmdPeruuta->click();
         }},
        {"tilahriv.oma",
         [] {
             frmMaaritaEiTilausLahete d;
             d.chkEiTilausTuoterivia->setChecked(true);
             d.chkTilausLaheteTuoterivi->setChecked(false);
             d.cmdPeruuta->click();
         }},
        {"tilapoky.oma",
         [] {
             frmTilLahPoistoKysymys d;
             d.chkTilausPoisKysymatta->setChecked(true);
             d.chkLahetePoisKysymatta->setChecked(true);
             d.cmdPeruuta->click();
         }},
    };
    for (const auto &d : dialogit) {
        SCOPED_TRACE(d.tiedosto);
        const QString polku = company + QString::fromLatin1(d.tiedosto);
        for (const QByteArray &sisalto : {QByteArray(), QByteArray("muu = 1\r\n")}) {
            QFile::remove(polku);
            if (!sisalto.isEmpty())
                writeBytes(polku, sisalto);
            d.muutaJaPeruuta();
            EXPECT_EQ(QFile::exists(polku), !sisalto.isEmpty());
            if (!sisalto.isEmpty())
                EXPECT_EQ(readBytes(polku), sisalto);
        }
        EXPECT_FALSE(QFile::exists(LsLaskunSyotto::ketjunvaTyoasemakopio()));
    }
    EXPECT_EQ(LsLaskunSyotto::oletusLaji(), QStringLiteral("lasku"));
    // The source-deletion box was dropped: an invoice made from order 12 still asks.
    tilaus(QStringLiteral("12"));
    ASSERT_TRUE(tallennaNumerolla(QStringLiteral("12")));
    dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 2, 12.4}});
    gTilauksenLaskuntunniste = QStringLiteral("12");
    hook::queueMsgBoxAnswer(platform::forms::vbNo);
    ASSERT_TRUE(LsLaskunSyotto::TallennaLasku(siirrot));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Poistetaanko tilaus '12' levyltä?"));
}

}  // namespace
