// The loop of a batch run on the entry screen: ids of the loop's saves and of the save after it,
// the kind, date, payment term and our reference of each new document.
#include "collective_fixture.h"

#include "company/company_settings.h"
#include "foundation/files.h"
#include "documents/screen/entry_settings_files.h"
#include "documents/screen/row_order.h"
#include "documents/screen/summary_totals.h"
#include "documents/stored/stored_documents.h"
#include "orders/batch_loop.h"

#include <QFile>
#include <QFileInfo>

namespace {

using namespace LsGlobaalit;

// Drives the loop of a batch run directly on the entry window, without the dialogs of collective
// invoicing. A test opens an Eraajo::Silmukka, asks the window for a new document with
// UusiLaskuSilmukassa, fills it where a save is wanted and then looks at the entry globals, the
// rows on screen or the stored ledger. The document on screen is global state, so values left by
// one document are what the next one starts from. The loop lasts as long as the Silmukka object,
// which is why its scope matters.
class BatchLoop : public CollectiveFixture {
protected:
    // The document on screen made an invoice of customer 100 with one row.
    void tayta()
    {
        window->asetaAsno(QStringLiteral("100"));
        UserDataLaskOs(0, 1) = QStringLiteral("Asiakas 100");
        // One row whose amounts agree: net 10.0 plus 24 % VAT 2.4 makes gross 12.4. The buffer is
        // filled first, then shown, and the totals are counted last from the rows on screen.
        LsTiedosto::rivitPuskuriin({{QStringLiteral("A1"), QVariant(), QStringLiteral("Tuote"), 1.0, QStringLiteral("kpl"),
                                     12.4, 12.4, 0.0, 0.0, 10.0, 24.0, 2.4, 12.4, QVariant(), QVariant()}});
        LsTiedosto::naytaLadattu();
        LsLaskunSyotto::LaskeSummat();
    }
    QStringList tunnisteet() const
    {
        // Val orders the ids as numbers; as text "20" would come before "7".
        return tekstit(QStringLiteral("SELECT Laskuntunniste & '/' & Reskontratunniste FROM Reskontra ORDER BY "
                                      "Val(Laskuntunniste)"));
    }
};

TEST_F(BatchLoop, LoopSavesTakeConsecutiveIdsAndTheSaveAfterTheLoopTheHighestPlusOne)
{
    for (const char *tapa : {"optHaeAina = False", "optHaeAina = True"}) {
        SCOPED_TRACE(tapa);
        auto db = platform::dao::Database::open(database);
        // The second setting must start from the same ledger as the first, or its ids would
        // continue from 21/41.
        for (const char *taulu : {"Laskuotsikot", "Tuoterivit", "[ALV-erittely uusi]", "Reskontra"})
            db.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(taulu));
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste) VALUES ('7', '30')"));
        db.Close();
        tiedosto("lstunnht.oma", {QString::fromLatin1(tapa)});
        {
            // The inner block ends the loop: gSilmukassa is still true after the last save and
            // false once this object is destroyed.
            Eraajo::Silmukka silmukka;
            for (int i = 0; i < 2; ++i) {
                ASSERT_TRUE(window->UusiLaskuSilmukassa(true));
                tayta();
                ASSERT_TRUE(LsLaskunSyotto::TallennaLasku(window->tallennuksenSiirrot(), true));
            }
            EXPECT_TRUE(gSilmukassa);
        }
        EXPECT_FALSE(gSilmukassa);
        // Another workstation stores a document meanwhile.
        auto toinen = platform::dao::Database::open(database);
        // Ids far above the loop's own, so a save that merely continued the loop's count would
        // give 10/33 and be caught.
        toinen.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste) VALUES ('20', '40')"));
        toinen.Close();
        window->UusiLasku();
        tayta();
        ASSERT_TRUE(LsLaskunSyotto::TallennaLasku(window->tallennuksenSiirrot()));
        // From the stored 7/30 the loop takes 8/31 and 9/32; the ordinary save afterwards sees
        // 20/40 and takes 21/41. Both settings must give the same result.
        EXPECT_EQ(tunnisteet(), QStringList({QStringLiteral("7/30"), QStringLiteral("8/31"), QStringLiteral("9/32"),
                                             QStringLiteral("20/40"), QStringLiteral("21/41")}));
    }
}

TEST_F(BatchLoop, TheKindComesFromTheArgumentsOrTheWorkstationsSettings)
{
    Eraajo::Silmukka silmukka;
    tiedosto("ketjunva.oma", {QStringLiteral("optKuitti = True")});
    LsPerustiedot::unohdaAsetustiedosto(VareZevYht2::foundPath(company + QStringLiteral("ketjunva.oma")));
    ASSERT_TRUE(window->UusiLaskuSilmukassa());
    EXPECT_EQ(gNykyinenVaihe, QStringLiteral("kuitti"));
    // A company folder on the workstation itself has no separate copy, so this part applies only
    // to the others. The copy says order while the company file still says receipt, and the copy
    // wins.
    if (!LsLaskunSyotto::yritysTyoasemalla()) {
        const QString kopio = LsLaskunSyotto::ketjunvaTyoasemakopio();
        VareZevYht2::se_LuoKokoPolku(QFileInfo(kopio).absolutePath());
        QFile f(kopio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("optTilaus = True\r\n");
        f.close();
        LsPerustiedot::unohdaAsetustiedosto(kopio);
        ASSERT_TRUE(window->UusiLaskuSilmukassa());
        EXPECT_EQ(gNykyinenVaihe, QStringLiteral("tilaus"));
        QFile::remove(kopio);
        // The settings reader must drop the removed copy too, or its order setting could still
        // decide the kind later.
        LsPerustiedot::unohdaAsetustiedosto(kopio);
    }
    struct Tapaus {
        std::optional<bool> vaiheOnLasku;
        std::optional<QString> tuonnissa;
        const char *ennen, *jalkeen;
    };
    // True for an invoice beats the import's kind, so receipt becomes invoice; without it "tilaus"
    // is taken; "LASKU" leaves the order in force as it was.
    const QList<Tapaus> tapaukset{{true, QStringLiteral("tilaus"), "kuitti", "lasku"},
                                  {std::nullopt, QStringLiteral("tilaus"), "kuitti", "tilaus"},
                                  {std::nullopt, QStringLiteral("LASKU"), "tilaus", "tilaus"}};
    for (const Tapaus &t : tapaukset) {
        gNykyinenVaihe = QString::fromUtf8(t.ennen);
        ASSERT_TRUE(window->UusiLaskuSilmukassa(t.vaiheOnLasku, t.tuonnissa));
        EXPECT_EQ(gNykyinenVaihe, QString::fromUtf8(t.jalkeen)) << t.tuonnissa->toStdString();
    }
}

TEST_F(BatchLoop, EveryDocumentTakesTheDateOnScreenTheRunsTermAndOurReferenceWhenKept)
{
    for (const char *jaa : {"kyllä", "ei"}) {
        SCOPED_TRACE(jaa);
        asetukset({{QStringLiteral("VIITTEEMMEJÄÄ"), QString::fromUtf8(jaa)}});
        LsPerustiedot::unohdaAsetustiedosto(company + QStringLiteral("perus.oma"));
        Eraajo::Silmukka silmukka;
        // Set once before both documents: the second pass shows that the first new document kept
        // 5.5.2024 instead of the fixture's today, 1.2.2024.
        UserDataOts1(1, 1) = QStringLiteral("5.5.2024");
        for (int i = 0; i < 2; ++i) {
            // Written again for each document, since with "ei" the previous one has emptied it.
            UserDataOts2(1, 1) = QStringLiteral("Matti");
            ASSERT_TRUE(window->UusiLaskuSilmukassa(true));
            EXPECT_EQ(UserDataOts1.arvo(1), QStringLiteral("5.5.2024"));
            EXPECT_EQ(UserDataOts1.arvo(2), QStringLiteral("14 vrk netto"));
            EXPECT_EQ(UserDataOts2.arvo(1), QByteArray(jaa) == "kyllä" ? QStringLiteral("Matti") : QString());
        }
    }
}

TEST_F(BatchLoop, ANullFigureOfALoopsRowsBecomesZeroAndRowsWithoutOneAreLeftAsRead)
{
    Eraajo::Silmukka silmukka;
    ASSERT_TRUE(window->UusiLaskuSilmukassa(true));
    // The eighth value, "ale %", is the null figure under test; the nulls among the text columns
    // are not figures.
    LsTiedosto::rivitPuskuriin({{QStringLiteral("A1"), QVariant(), QStringLiteral("Tuote"), 1.0, QStringLiteral("kpl"), 12.4,
                                 12.4, QVariant(), 0.0, 10.0, 24.0, 2.4, 12.4, QVariant(), QVariant()}});
    LsTiedosto::naytaLadattu();
    EXPECT_TRUE(LsLaskunSyotto::NollaaTyhjatLukukentat());
    platform::dao::Recordset &rs = datTuoterivit().Recordset;
    rs.MoveFirst();
    EXPECT_TRUE(rs.Fields["ale %"].Value().isValid());
    EXPECT_EQ(rs.Fields["ale %"].Value().toDouble(), 0.0);
    // The return value tells whether anything was changed: the first call filled the null, so the
    // second finds nothing to do.
    EXPECT_FALSE(LsLaskunSyotto::NollaaTyhjatLukukentat());
    EXPECT_EQ(rs.Fields["a-hinta"].Value().toDouble(), 12.4);
}

}  // namespace
