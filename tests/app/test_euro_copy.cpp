// The markka-to-euro copy of a company: the proposed folder, the rounding, the settings rewrite,
// the copy as a whole or not at all, and the company list's command.
#include "company_list_fixture.h"
#include "foundation/settings_files.h"

#include "app/start/company_list.h"
#include "app/maintenance/euro_copy.h"
#include "app/maintenance/frmKysyEuroHakemisto.h"
#include "company/euro_conversion.h"
#include "documents/saving/save_database.h"
#include "foundation/frmPulma.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "platform/text/textfiles.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace hook = platform::forms::testhook;
using platform::dao::Database;
using platform::forms::vbOK;
using platform::forms::vbYes;

namespace {

class EuroCopy : public CompanyListFixture {
protected:
    void TearDown() override
    {
        // The hook is global and the failure test's lambda refers to that test's local counter.
        // Left in place, it would be called in a later copy after the counter is gone.
        Module2::eurokopionKoeKoukku = {};
        CompanyListFixture::TearDown();
    }

    // Each row becomes one string with its columns joined by "/", so Null shows as nothing: 16.82
    // and Null give "16.82/". The read-only open keeps the check itself from changing the file.
    static QStringList rivit(const QString &polku, const QString &sql)
    {
        QStringList tulos;
        auto db = Database::open(polku, platform::dao::OpenMode::ReadOnly);
        for (const QVariantList &r : db.ReadRows(sql)) {
            QStringList arvot;
            for (const QVariant &v : r)
                arvot << v.toString();
            tulos << arvot.join(u'/');
        }
        return tulos;
    }

    // A company in markkas: settings, a VAT table and time stamps kept in ".oma" databases, an
    // invoicing database made before orders existed, the two registers and a subfolder.
    QString markkayritys()
    {
        lahde = makeCompany(QStringLiteral("markka"), {{"NIMI", "Markka Oy"},
                                                       {"RAHAYKSIKKÖ", "mk"},
                                                       {"PENNINPYÖRISTYS", "5"},
                                                       {"LASKUTUSLISÄ", "100 mk"},
                                                       {"MAKSUEHTO", "14 vrk"},
                                                       {"LOMAKE", root + "/markka/lasku.lom"}}) +
                u'/';
        // A text settings file with the same extension as the databases below, so the copy cannot
        // tell the two kinds apart by name.
        writeSettings(lahde + "tulostus.oma", {{"TULOSTIN", "oletus"}});
        // The value 100 would become 16.82 if these tables were converted by mistake.
        for (const char *nimi : {"perusalv.oma", "aikleima.oma"}) {
            auto db = Database::create(lahde + QString::fromLatin1(nimi));
            db.Execute("CREATE TABLE Rivit (Nimi TEXT (50), Arvo DOUBLE)");
            db.Execute("INSERT INTO Rivit (Nimi, Arvo) VALUES ('a', 100)");
            db.Execute("INSERT INTO Rivit (Nimi, Arvo) VALUES ('b', 24)");
        }
        EXPECT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(lahde + "kausi.qas"));
        {
            auto db = Database::open(lahde + "kausi.qas");
            db.Execute("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Ale mk], Loppusumma) VALUES ('1', '1', 0, 100)");
            // Edge values for the rounding: 0.01 mk falls to 0 and a negative sum keeps its sign.
            // The Null in the next insert must stay Null and not turn into 0.
            db.Execute("INSERT INTO Tuoterivit (Laskuntunniste, [a-hinta], [brutto mk]) VALUES ('1', 0.01, -100)");
            db.Execute("INSERT INTO Reskontra (Laskuntunniste, [Avoinna mk], [Laskutettu mk]) VALUES ('1', 100, NULL)");
        }
        {
            auto db = Database::create(lahde + "asiakas.wak");
            db.Execute("CREATE TABLE Asiakkaat (Numero TEXT (20), [Ostanut mk] DOUBLE)");
            // 5945.73 is 1000 times the rate 5.94573, so the converted value is exactly 1000.
            db.Execute("INSERT INTO Asiakkaat (Numero, [Ostanut mk]) VALUES ('1', 5945.73)");
        }
        {
            auto db = Database::create(lahde + "tuote.wtk");
            db.Execute("CREATE TABLE Tuotteet (Tuotenumero TEXT (20), Myyntihinta DOUBLE, Ostohinta DOUBLE)");
            // 59.4573 / 5.94573 gives 10, and 1 / 5.94573 = 0.168 rounds to 0.17.
            db.Execute("INSERT INTO Tuotteet (Tuotenumero, Myyntihinta, Ostohinta) VALUES ('A', 59.4573, 1)");
        }
        // Subfolders are not copied; this one exists so that its absence from the copy can be
        // checked.
        EXPECT_TRUE(QDir().mkpath(lahde + "alikansio"));
        writeBytes(lahde + "alikansio/x.txt", "x");
        return lahde;
    }

    // Hidden folders are included so that a work folder left behind by the copy would be noticed.
    QStringList kansiot() const { return QDir(root).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name); }

    QString lahde;
};

TEST_F(EuroCopy, TheProposedFolderAndTheRounding)
{
    const QString juuri = root + u'/';
    // The proposal has at most eight characters: the first four of the name and "euro". The short
    // "oy" is used whole, while "abcdef" is cut to "abcd".
    EXPECT_EQ(Module2::EhdotaEurohakemisto(juuri, "oy"), "oyeuro");
    EXPECT_EQ(Module2::EhdotaEurohakemisto(juuri, "abcdef"), "abcdeuro");
    QDir().mkpath(juuri + "abcdeuro");
    // When the name is taken, the last letter gives way to a digit from 1 to 9, which keeps the
    // length at eight. With all of those taken too, the result is empty.
    EXPECT_EQ(Module2::EhdotaEurohakemisto(juuri, "abcdef"), "abcdeur1");
    for (int n = 1; n <= 9; ++n)
        QDir().mkpath(juuri + "abcdeur" + QString::number(n));
    EXPECT_EQ(Module2::EhdotaEurohakemisto(juuri, "abcdef"), "");

    // Markkas are divided by 5.94573 and rounded to two decimals: 100 / 5.94573 = 16.8188 becomes
    // 16.82, and 0.01 becomes 0.
    const std::pair<double, double> tapaukset[] = {{100, 16.82}, {0.01, 0}, {-100, -16.82}, {5.94573, 1}, {0, 0}};
    for (const auto &[mk, euro] : tapaukset)
        EXPECT_DOUBLE_EQ(Module2::MarkatEuroiksi(mk), euro) << mk;
}

TEST_F(EuroCopy, SettingsLinesBecomeEuros)
{
    const QString a = "/data/markka/", b = "/data/markeuro/";
    // Only the unit in a settings line changes, not the amount: "100 mk" becomes "100 euro". "14
    // vrk" has no currency and stays. The source folder is matched without regard to case and
    // replaced by the target folder.
    EXPECT_EQ(Module2::VaihdaAsetusrivit({"MAKSUEHTO = 14 vrk", "LISÄ = 100 mk", "PENNINPYÖRISTYS = 5", "RAHAYKSIKKÖ = mk",
                                          "LOMAKE = /DATA/Markka/lasku.lom", "NIMI = Oy"},
                                         a, b, true),
              QStringList({"MAKSUEHTO = 14 vrk", "LISÄ = 100 euro", "PENNINPYÖRISTYS = e", "RAHAYKSIKKÖ = EURO",
                           "LOMAKE = /data/markeuro/lasku.lom", "NIMI = Oy"}));
    // The last argument decides whether a missing RAHAYKSIKKÖ line is appended; an existing one is
    // changed in place, as above.
    EXPECT_EQ(Module2::VaihdaAsetusrivit({"NIMI = Oy"}, a, b, true), QStringList({"NIMI = Oy", "RAHAYKSIKKÖ = EURO"}));
    EXPECT_EQ(Module2::VaihdaAsetusrivit({"NIMI = Oy"}, a, b, false), QStringList({"NIMI = Oy"}));
}

TEST_F(EuroCopy, TheCopyIsConvertedAndTheSourceGetsOnlyTheLog)
{
    markkayritys();
    // The raw bytes are kept so that even a change of encoding or line ends in the source would be
    // caught.
    const QByteArray perusEnnen = readBytes(lahde + "perus.oma");
    ASSERT_TRUE(Module2::KopioiEuroiksi(lahde, "markeuro"));
    const QString kohde = root + "/markeuro/";

    EXPECT_EQ(rivit(kohde + "kausi.qas", "SELECT Loppusumma, [Ale mk] FROM Laskuotsikot"), QStringList({"16.82/0"}));
    EXPECT_EQ(rivit(kohde + "kausi.qas", "SELECT [a-hinta], [brutto mk] FROM Tuoterivit"), QStringList({"0/-16.82"}));
    // The empty second column shows that Null survived the conversion.
    EXPECT_EQ(rivit(kohde + "kausi.qas", "SELECT [Avoinna mk], [Laskutettu mk] FROM Reskontra"), QStringList({"16.82/"}));
    EXPECT_EQ(rivit(kohde + "asiakas.wak", "SELECT [Ostanut mk] FROM Asiakkaat"), QStringList({"1000"}));
    EXPECT_EQ(rivit(kohde + "tuote.wtk", "SELECT Myyntihinta, Ostohinta FROM Tuotteet"), QStringList({"10/0.17"}));
    // The databases named ".oma" keep their rows.
    for (const char *nimi : {"perusalv.oma", "aikleima.oma"})
        EXPECT_EQ(rivit(kohde + QString::fromLatin1(nimi), "SELECT Nimi, Arvo FROM Rivit"), QStringList({"a/100", "b/24"}));
    EXPECT_EQ(platform::text::readLines(kohde + "perus.oma"),
              QStringList({"NIMI = Markka Oy", "RAHAYKSIKKÖ = EURO", "PENNINPYÖRISTYS = e", "LASKUTUSLISÄ = 100 euro",
                           "MAKSUEHTO = 14 vrk", "LOMAKE = " + root + "/markeuro/lasku.lom"}));
    // No currency line is added here, unlike in a main settings file that lacks one.
    EXPECT_EQ(platform::text::readLines(kohde + "tulostus.oma"), QStringList({"TULOSTIN = oletus"}));
    EXPECT_FALSE(QFileInfo::exists(kohde + "alikansio"));
    EXPECT_FALSE(QFileInfo::exists(kohde + "muunnett.oma"));

    // The source: its files as they were, and the log with its six keys in order.
    EXPECT_EQ(readBytes(lahde + "perus.oma"), perusEnnen);
    EXPECT_EQ(rivit(lahde + "kausi.qas", "SELECT Loppusumma FROM Laskuotsikot"), QStringList({"100"}));
    QStringList avaimet;
    // Only the part before " = " is compared, since the date and time values change from run to
    // run.
    for (const QString &r : platform::text::readLines(lahde + "muunnett.oma"))
        avaimet << r.section(QStringLiteral(" = "), 0, 0);
    EXPECT_EQ(avaimet, QStringList({"TÄMÄON", "LÄHDEHAKEMISTO", "KOHDEHAKEMISTO", "PÄIVÄMÄÄRÄ", "KELLO", "TILA"}));
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(lahde + "muunnett.oma", {}, "KOHDEHAKEMISTO"), root + "/markeuro");
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(lahde + "muunnett.oma", {}, "TILA"), "valmis");
    // Nothing but the source and the finished copy remains under the root.
    EXPECT_EQ(kansiot(), QStringList({"markeuro", "markka"}));
}

TEST_F(EuroCopy, AFailureInTheSecondDatabaseLeavesNoFolderAndNoLog)
{
    markkayritys();
    int muunnettu = 0;
    // The hook is called once per database, and the throw at the second call means that one has
    // already been handled. The failure thus hits a half-made copy, the case where cleaning up
    // matters.
    Module2::eurokopionKoeKoukku = [&](const QString &) {
        if (++muunnettu == 2)
            throw platform::VbError(3043, QStringLiteral("levy täynnä"));
    };
    expectReport();
    EXPECT_FALSE(Module2::KopioiEuroiksi(lahde, "markeuro"));
    // Exactly two calls: the copy stops at the error and does not go on to the remaining
    // databases.
    EXPECT_EQ(muunnettu, 2);
    EXPECT_EQ(kansiot(), QStringList({"markka"}));
    EXPECT_FALSE(QFileInfo::exists(lahde + "muunnett.oma"));
    EXPECT_TRUE(logText().contains(QStringLiteral("KopioiEuroiksi")));
}

TEST_F(EuroCopy, TheCompanyListOffersTheCopyForACompanyInMarkkasAndListsItLast)
{
    markkayritys();
    makeCompany("euroyritys", {{"NIMI", "Euro Oy"}, {"RAHAYKSIKKÖ", "EURO"}});
    frmYritykset *f = frmYritykset::lataa();
    // The lambda captures f by reference, so after the list is loaded again below it searches the
    // new form. Column 1 holds the company's path, and -1 means that no row matches.
    auto rivi = [&](const QString &kansio) {
        for (int r = 0; r < f->grdYritykset->RowCount(); ++r)
            if (QFileInfo(f->grdYritykset->Text(r, 1)).fileName() == kansio)
                return r;
        return -1;
    };
    ASSERT_TRUE(f->mnuKopioiEuroiksi);
    EXPECT_EQ(f->mnuKopioiEuroiksi->text(), QStringLiteral("Kopioi laskutusaineisto euroiksi..."));
    EXPECT_TRUE(f->mnuPaaKorjaa->actions().contains(f->mnuKopioiEuroiksi));
    f->grdYritykset->setRow(rivi("euroyritys"));
    // The command's state is worked out when the menu is about to open. Selecting a row is not
    // enough, so the signal is emitted by hand after each selection.
    emit f->mnuPaaKorjaa->aboutToShow();
    EXPECT_FALSE(f->mnuKopioiEuroiksi->isEnabled());
    f->grdYritykset->setRow(rivi("markka"));
    emit f->mnuPaaKorjaa->aboutToShow();
    ASSERT_TRUE(f->mnuKopioiEuroiksi->isEnabled());

    hook::clearShown();
    // Everything is queued before the trigger, because the command runs through its dialogs before
    // trigger() returns. The order is a confirmation, the folder dialog, a second confirmation and
    // the final message.
    hook::queueMsgBoxAnswer(vbYes);
    QString ehdotus;
    // The proposed name is read and accepted unedited, so the copy goes to "markeuro": "mark" from
    // "markka" plus "euro".
    hook::queueModal<frmKysyEuroHakemisto>([&](frmKysyEuroHakemisto &d) {
        ehdotus = d.txtEuroHakemisto->text();
        d.cmdOK->click();
    });
    hook::queueMsgBoxAnswer(vbYes);
    hook::queueMsgBoxAnswer(vbOK);
    f->mnuKopioiEuroiksi->trigger();
    EXPECT_EQ(ehdotus, "markeuro");
    EXPECT_EQ(hook::lastShown().text, "Muunnettu!");
    EXPECT_EQ(hook::lastShown().title, "Laskutusaineiston muuntaminen euroiksi");

    f = frmYritykset::lataa();
    // The copy makes three companies. Requiring all three keeps the check of the last row from
    // passing on a shorter list.
    ASSERT_GT(f->grdYritykset->RowCount(), 2);
    EXPECT_EQ(QFileInfo(f->grdYritykset->Text(f->grdYritykset->RowCount() - 1, 1)).fileName(), "markka");
    f->grdYritykset->setRow(rivi("markka"));
    emit f->mnuPaaKorjaa->aboutToShow();
    // The source is still in markkas, yet the command is now disabled for it, so a company already
    // converted is not offered a second copy.
    EXPECT_FALSE(f->mnuKopioiEuroiksi->isEnabled());
}

}  // namespace
