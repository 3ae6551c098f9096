// The restore of a diskette backup from a folder: the old compressed format, the files a medium
// gives by the parts chosen, what is kept out (links, subfolders, "aikleima.oma", damaged files, a
// file that is no database of this program or that stands in place of one), a database in use that
// keeps the whole set out, the files replaced kept aside, a backup of several media, and the
// progress window's "&Peruuta".
#include "app/diskette_fixture.h"

#include "app/backup/compressed_files.h"
#include "app/backup/diskette_restore.h"
#include "company/restore_swap.h"
#include "company/vat_rates.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/progress.h"

#include <QCheckBox>
#include <QPushButton>

using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

class DisketteRestore : public DisketteFixture {
protected:
    void SetUp() override
    {
        DisketteFixture::SetUp();
        // The medium: an older state of the company, partly compressed.
        const QString vanha = root + QStringLiteral("/vanha.tmp");
        tietokanta(vanha, QStringLiteral("Laskuotsikot"), QStringLiteral("999"));
        writeBytes(levyke + QStringLiteral("KAUD.QA_"), pakattu(readBytes(vanha)));
        tietokanta(vanha, QStringLiteral("Asiakkaat"), QStringLiteral("Vanha Asiakas"));
        writeBytes(levyke + QStringLiteral("ASIAKAS.WA_"), pakattu(readBytes(vanha)));
        QFile::remove(vanha);
        writeBytes(levyke + QStringLiteral("PERUS.OMA"), "NIMI = Vanha Oy\r\n");
        writeBytes(levyke + QStringLiteral("AIKLEIMA.OMA"), "vanhat leimat");
        writeBytes(levyke + QStringLiteral("TIETOJA.TXT"), "TUNNISTE = 1.1.2020 8:00:00\r\nLEVYKE = 1\r\nVIIMEINENLEVYKE = TRUE\r\n");
    }

    // The restore with its questions answered: Yes, the medium's folder, the parts dialog as
    // `osat` leaves it, then `vastaukset` (the closing message's OK); the last box's text returned.
    QString palauta(const std::function<void(frmVarmuusPalautus &)> &osat = {}, const QList<int> &vastaukset = {vbOK})
    {
        hook::clearShown();
        hook::queueMsgBoxAnswer(vbYes);
        hook::queueFileName(QString(levyke).chopped(1));
        hook::queueModal<frmVarmuusPalautus>([osat](frmVarmuusPalautus &d) {
            if (osat)
                osat(d);
            if (d.isVisible())
                d.cmdOK->click();
        });
        for (int vastaus : vastaukset)
            hook::queueMsgBoxAnswer(vastaus);
        QmvAloitus::PalautaVarmuuskopio();
        return hook::lastShown().text;
    }

    static QString turvakansionNimi() { return QStringLiteral("vanhat-ennen-palautusta-20260305-140709"); }
    QString turvakansio() const { return company + turvakansionNimi() + u'/'; }

    // Every file of the company folder with its bytes, hidden ones too, and its folders' names.
    QMap<QString, QByteArray> yrityksenTila() const
    {
        QMap<QString, QByteArray> tila;
        for (const QString &nimi : nimet(company))
            tila.insert(nimi, QFileInfo(company + nimi).isDir() ? QByteArray("<kansio>") : readBytes(company + nimi));
        return tila;
    }
};

TEST(CompressedFiles, LiteralRunsAndBackReferencesExpand)
{
    // "ABC", a reference to them (position 4080, six bytes), "X", three of the window's first blanks.
    const QByteArray runko("\x17" "ABC" "\xF0\xF3" "X" "\x00\x00", 9);
    const QByteArray odotettu("ABCABCABCX   ");
    const auto tiedosto = [](qint64 pituus, const QByteArray &sisalto) {
        QByteArray t("SZDD\x88\xF0\x27\x33" "As", 10);
        for (int i = 0; i < 4; ++i)
            t += char((quint64(pituus) >> (8 * i)) & 0xFF);
        return t + sisalto;
    };
    QTemporaryDir kansio;
    const QString lahde = kansio.path() + QStringLiteral("/testi.om_");
    const QString kohde = kansio.path() + QStringLiteral("/testi.oma");
    const struct {
        const char *nimi;
        QByteArray tavut;
        const char *vika;  // empty: expands whole
    } tapaukset[] = {
        {"whole", tiedosto(odotettu.size(), runko), ""},
        {"truncated", tiedosto(odotettu.size(), runko.left(5)), "purettuna 3 tavua, ilmoitettu 13 tavua"},
        {"declared shorter", tiedosto(10, runko), "pidempi kuin ilmoitetut 10 tavua"},
        {"declared longer", tiedosto(20, runko), "purettuna 13 tavua, ilmoitettu 20 tavua"},
        {"over two gigabytes", tiedosto(qint64(3) << 30, runko), "liian suuri"},
        {"not compressed", QByteArray("NIMI = Oy\r\n"), "ei ole pakattu"},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QFile f(lahde);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(t.tavut);
        f.close();
        QFile::remove(kohde);
        QString vika;
        {
            levykevarmuus::VarmistettuKirjoitus kirjoitus(kohde);
            vika = levykevarmuus::puraPakattu(lahde, kirjoitus);
            if (vika.isEmpty()) {
                EXPECT_TRUE(kirjoitus.valmis());
            }
        }
        if (*t.vika == 0) {
            EXPECT_EQ(vika, QString());
            QFile luku(kohde);
            ASSERT_TRUE(luku.open(QIODevice::ReadOnly));
            EXPECT_EQ(luku.readAll(), odotettu);
        } else {
            EXPECT_TRUE(vika.contains(QString::fromUtf8(t.vika))) << vika.toStdString();
            EXPECT_FALSE(QFileInfo::exists(kohde));
        }
        // Nothing half-written is left.
        EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name).size(), *t.vika ? 1 : 2);
    }
}

TEST_F(DisketteRestore, TheChosenPartsComeBackAndTheReplacedOnesAreKept)
{
    const QByteArray vanhaAikaleima = readBytes(company + QStringLiteral("aikleima.oma"));
    const QByteArray nykyinenPerus = readBytes(company + QStringLiteral("perus.oma"));
    EXPECT_EQ(palauta(), QStringLiteral("Varmuuskopio palautettu"));
    const QStringList alku = hook::shown().first().text.split(u'\n');
    EXPECT_EQ(alku.first(), QStringLiteral("Varmuuskopion palauttaminen onnistuu parhaiten seuraavasti:"));
    EXPECT_EQ(hook::shown().first().title, QStringLiteral("Palautetaan varmuuskopio"));
    EXPECT_EQ(hook::shown().at(1).kind, hook::Kind::ShowFolder);

    EXPECT_EQ(arvot(company + QStringLiteral("kaud.qas"), QStringLiteral("Laskuotsikot")), QStringList{QStringLiteral("999")});
    EXPECT_EQ(arvot(company + QStringLiteral("asiakas.wak"), QStringLiteral("Asiakkaat")),
              QStringList{QStringLiteral("Vanha Asiakas")});
    EXPECT_EQ(readBytes(company + QStringLiteral("perus.oma")), QByteArray("NIMI = Vanha Oy\r\n"));
    EXPECT_EQ(readBytes(company + QStringLiteral("aikleima.oma")), vanhaAikaleima);
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("tietoja.txt")));
    // What was replaced is in the safety folder, moved there as it was.
    EXPECT_EQ(nimet(turvakansio()), (QStringList{QStringLiteral("asiakas.wak"), QStringLiteral("kaud.qas"),
                                                 QStringLiteral("perus.oma")}));
    EXPECT_EQ(readBytes(turvakansio() + QStringLiteral("perus.oma")), nykyinenPerus);
    EXPECT_EQ(arvot(turvakansio() + QStringLiteral("kaud.qas"), QStringLiteral("Laskuotsikot")), QStringList{QStringLiteral("1001")});
    // No work file is left, nothing staged and no marker.
    EXPECT_EQ(nimet(company), (QStringList{QStringLiteral("aikleima.oma"), QStringLiteral("asiakas.wak"),
                                           QStringLiteral("kaud.qas"), QStringLiteral("lasku.lom"), QStringLiteral("perus.oma"),
                                           QStringLiteral("sarat.oma"), QStringLiteral("tuote.wtk"), turvakansionNimi()}));
}

TEST_F(DisketteRestore, TheBoxesChooseTheKindsAndCancelTouchesNothing)
{
    // "&Peruuta" changes nothing; the boxes stay as they were left for the next restore.
    const QByteArray perus = readBytes(company + QStringLiteral("perus.oma"));
    hook::queueMsgBoxAnswer(vbYes);
    hook::queueFileName(QString(levyke).chopped(1));
    hook::queueModal<frmVarmuusPalautus>([](frmVarmuusPalautus &d) {
        for (QCheckBox *c : {d.chkQas, d.chkWak, d.chkWtk, d.chkOma, d.chkLom})
            EXPECT_TRUE(c->isChecked());
        d.chkWak->setChecked(false);
        d.cmdPeruuta->click();
    });
    EXPECT_FALSE(QmvAloitus::PalautaVarmuuskopio());  // nothing swapped in: the list stays as it is
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    EXPECT_EQ(readBytes(company + QStringLiteral("perus.oma")), perus);
    EXPECT_FALSE(QFileInfo::exists(turvakansio()));

    // The next restore: "&Asiakaskortisto" still unticked, so neither kind of customer register.
    writeBytes(levyke + QStringLiteral("muut.wak"), "ei tietokanta");
    EXPECT_EQ(palauta([](frmVarmuusPalautus &d) {
                  EXPECT_FALSE(d.chkWak->isChecked());
                  EXPECT_TRUE(d.chkQas->isChecked());
              }),
              QStringLiteral("Varmuuskopio palautettu"));
    EXPECT_EQ(arvot(company + QStringLiteral("asiakas.wak"), QStringLiteral("Asiakkaat")), QStringList{QStringLiteral("Asiakas Oy")});
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("muut.wak")));
    EXPECT_EQ(arvot(company + QStringLiteral("kaud.qas"), QStringLiteral("Laskuotsikot")), QStringList{QStringLiteral("999")});
}

TEST_F(DisketteRestore, WhatIsNoFileOfTheBackupOrNotSoundIsKeptOut)
{
    ASSERT_TRUE(QDir().mkpath(levyke + QStringLiteral("ali")));
    writeBytes(levyke + QStringLiteral("ali/sarat.oma"), "alikansiosta");
    writeBytes(root + QStringLiteral("/muualla.oma"), "linkin takaa");
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/muualla.oma"), levyke + QStringLiteral("linkki.oma")));
    writeBytes(levyke + QStringLiteral(".piilo.oma"), "piilossa");
    // A damaged compressed layout, an old program's database, and an SQLite file of another program.
    writeBytes(levyke + QStringLiteral("LASKU.LO_"), pakattu("@NIMI@ vanha\r\n").chopped(3));
    QByteArray jet(2048, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    writeBytes(levyke + QStringLiteral("2019.qas"), jet);
    tietokanta(root + QStringLiteral("/vieras.tmp"), QStringLiteral("Laskuotsikot"), QStringLiteral("vieras"));
    QByteArray vieras = readBytes(root + QStringLiteral("/vieras.tmp"));
    vieras.replace(68, 4, QByteArray(4, '\0'));
    writeBytes(levyke + QStringLiteral("TUOTE.WTK"), vieras);

    // The files that cannot be restored are named first; "Kyllä" restores the others as one set.
    const QString viesti = palauta({}, {vbYes, vbOK});
    ASSERT_EQ(hook::shown().size(), 5);
    const hook::Shown &kysymys = hook::shown().at(3);
    EXPECT_TRUE(kysymys.text.startsWith(QStringLiteral("Näitä tiedostoja ei voi palauttaa:\n\n2019.qas: ")))
        << kysymys.text.toStdString();
    EXPECT_TRUE(kysymys.text.endsWith(QStringLiteral("\n\nPalautetaanko muut?"))) << kysymys.text.toStdString();
    EXPECT_EQ(kysymys.style & vbDefaultButton2, vbDefaultButton2);
    const QStringList rivit = viesti.split(u'\n');
    ASSERT_EQ(rivit.size(), 5) << viesti.toStdString();
    EXPECT_EQ(rivit.at(0), QStringLiteral("Kaikkia tiedostoja ei palautettu. Palauttamatta jäivät:"));
    EXPECT_TRUE(rivit.at(2).startsWith(QStringLiteral("2019.qas: "))) << viesti.toStdString();
    EXPECT_TRUE(rivit.at(2).contains(QStringLiteral("Jet"))) << viesti.toStdString();
    EXPECT_TRUE(rivit.at(3).startsWith(QStringLiteral("LASKU.LO_: tiedosto on vioittunut"))) << viesti.toStdString();
    EXPECT_EQ(rivit.at(4), QStringLiteral("TUOTE.WTK: tiedosto ei ole tämän ohjelman tietokanta"));

    EXPECT_EQ(readBytes(company + QStringLiteral("lasku.lom")), QByteArray("@NIMI@\r\n"));
    EXPECT_EQ(arvot(company + QStringLiteral("tuote.wtk"), QStringLiteral("Tuotteet")), QStringList{QStringLiteral("Ruuvi")});
    EXPECT_EQ(readBytes(company + QStringLiteral("sarat.oma")), QByteArray("1\r\n2\r\n"));
    for (const char *nimi : {"2019.qas", "linkki.oma", ".piilo.oma", "ali"})
        EXPECT_FALSE(QFileInfo::exists(company + QString::fromLatin1(nimi))) << nimi;
    // The sound files came back all the same.
    EXPECT_EQ(readBytes(company + QStringLiteral("perus.oma")), QByteArray("NIMI = Vanha Oy\r\n"));
    EXPECT_EQ(arvot(company + QStringLiteral("kaud.qas"), QStringLiteral("Laskuotsikot")), QStringList{QStringLiteral("999")});
}

TEST_F(DisketteRestore, AnOldProgramsFileOrATextInPlaceOfADatabaseIsNamedAndNoKeepsEveryByte)
{
    // The company's VAT accounts are a database under a settings file's name.
    alvkannat::alustaAlvTilit(company);
    QByteArray jet(2048, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    const struct {
        const char *tapaus;
        const char *nimi;
        QByteArray tavut;
        const char *syy;
    } tapaukset[] = {
        {"an old program's database", "PERUSALV.OMA", jet, "Jet"},
        {"a compressed text in place of a database", "PERUSALV.OM_", pakattu("KANTA1 = 24\r\n"),
         "tiedosto ei ole tämän ohjelman tietokanta"},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.tapaus);
        for (const QString &nimi : nimet(levyke))
            QFile::remove(levyke + nimi);
        writeBytes(levyke + QString::fromLatin1(t.nimi), t.tavut);
        writeBytes(levyke + QStringLiteral("PERUS.OMA"), "NIMI = Vanha Oy\r\n");
        const QMap<QString, QByteArray> ennen = yrityksenTila();

        palauta({}, {vbNo});
        ASSERT_EQ(hook::shown().size(), 4);
        const QString kysymys = hook::shown().at(3).text;
        EXPECT_TRUE(kysymys.startsWith(QStringLiteral("Näitä tiedostoja ei voi palauttaa:\n\n") + QString::fromLatin1(t.nimi)
                                       + QStringLiteral(": ")))
            << kysymys.toStdString();
        EXPECT_TRUE(kysymys.contains(QString::fromUtf8(t.syy))) << kysymys.toStdString();
        EXPECT_FALSE(kysymys.contains(QStringLiteral("PERUS.OMA"))) << "a sound file is not named";
        EXPECT_EQ(hook::shown().at(3).style & vbDefaultButton2, vbDefaultButton2);
        // "Ei": nothing is replaced, nothing staged is left, and the VAT table opens as before.
        EXPECT_EQ(yrityksenTila(), ennen);
        auto alv = alvkannat::avaaAlvTietokanta(company);
        EXPECT_NO_THROW(alv.OpenRecordset(QStringLiteral("AlvTilit")).Close());
    }
}

TEST_F(DisketteRestore, ADatabaseInUseIsNamedAndKept)
{
    // A write of this program in progress on the invoicing database keeps the whole set out.
    const QByteArray perus = readBytes(company + QStringLiteral("perus.oma"));
    auto toinen = platform::dao::Database::open(company + QStringLiteral("kaud.qas"));
    toinen.BeginImmediate();
    toinen.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Nimi) VALUES ('1002')"));
    const QString viesti = palauta();
    toinen.CommitTrans();
    toinen.Close();
    EXPECT_TRUE(viesti.startsWith(QStringLiteral("Tietokantaa '") + company + QStringLiteral("kaud.qas' ei voi korvata")))
        << viesti.toStdString();
    EXPECT_TRUE(viesti.endsWith(QStringLiteral("Varmuuskopiota ei palautettu; yritys on ennallaan."))) << viesti.toStdString();
    EXPECT_EQ(arvot(company + QStringLiteral("kaud.qas"), QStringLiteral("Laskuotsikot")),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
    EXPECT_EQ(arvot(company + QStringLiteral("asiakas.wak"), QStringLiteral("Asiakkaat")), QStringList{QStringLiteral("Asiakas Oy")});
    EXPECT_EQ(readBytes(company + QStringLiteral("perus.oma")), perus);
    EXPECT_EQ(nimet(company), (QStringList{QStringLiteral("aikleima.oma"), QStringLiteral("asiakas.wak"),
                                           QStringLiteral("kaud.qas"), QStringLiteral("lasku.lom"), QStringLiteral("perus.oma"),
                                           QStringLiteral("sarat.oma"), QStringLiteral("tuote.wtk")}));
}

TEST_F(DisketteRestore, PeruutaInTheProgressWindowReplacesNothing)
{
    const int viive = platform::forms::Edistyminen::showDelay();
    platform::forms::Edistyminen::setShowDelay(0);
    const QMap<QString, QByteArray> ennen = yrityksenTila();
    hook::queueProgressStop(1);
    const QString viesti = palauta();
    platform::forms::Edistyminen::setShowDelay(viive);
    EXPECT_EQ(viesti, QStringLiteral("Varmuuskopion palautus peruttiin; yritys on ennallaan."));
    EXPECT_EQ(yrityksenTila(), ennen);
}

TEST_F(DisketteRestore, OneMediumOfSeveralAsksForTheNext)
{
    writeBytes(levyke + QStringLiteral("TIETOJA.TXT"), "TUNNISTE = 1.1.2020 8:00:00\r\nLEVYKE = 1\r\n");
    hook::queueMsgBoxAnswer(vbYes);
    hook::queueFileName(QString(levyke).chopped(1));
    hook::queueModal<frmVarmuusPalautus>([](frmVarmuusPalautus &d) { d.cmdOK->click(); });
    hook::queueMsgBoxAnswer([&](const hook::Shown &s) {
        EXPECT_EQ(s.text, QStringLiteral("Onko varmuuskopiolevyjä vielä lisää?"));
        EXPECT_EQ(s.title, QStringLiteral("Levyke kopioitu"));
        return vbYes;
    });
    hook::queueMsgBoxAnswer([&](const hook::Shown &s) {
        EXPECT_EQ(s.text, QStringLiteral("Vaihda asemaan seuraava varmuuskopiolevy."));
        // The second medium: the product register, the last of the run.
        for (const QString &nimi : nimet(levyke))
            QFile::remove(levyke + nimi);
        tietokanta(levyke + QStringLiteral("tuote.wtk"), QStringLiteral("Tuotteet"), QStringLiteral("Vanha Ruuvi"));
        writeBytes(levyke + QStringLiteral("tietoja.txt"), "TUNNISTE = 1.1.2020 8:00:00\r\nLEVYKE = 2\r\nVIIMEINENLEVYKE = TRUE\r\n");
        return vbOK;
    });
    hook::queueMsgBoxAnswer(vbOK);
    EXPECT_TRUE(QmvAloitus::PalautaVarmuuskopio());  // swapped in: the caller shows its list afresh
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Varmuuskopio palautettu"));
    EXPECT_EQ(arvot(company + QStringLiteral("kaud.qas"), QStringLiteral("Laskuotsikot")), QStringList{QStringLiteral("999")});
    EXPECT_EQ(arvot(company + QStringLiteral("tuote.wtk"), QStringLiteral("Tuotteet")), QStringList{QStringLiteral("Vanha Ruuvi")});
}

// What a restore cut short left that can be neither finished nor undone, a marker that does not read
// or a staged file that cannot be renamed in, is told in a plain box naming the company folder and
// what to do; the company stays closed and the marker stays for the next try.
TEST_F(DisketteRestore, ALeftoverThatCannotBeFinishedNamesTheCompanyFolderAndWhatToDo)
{
    const QString merkinta = palautusvaihto::merkinta(company);
    const QString vaihto = palautusvaihto::vaihtokansio(company);
    const struct {
        const char *tapaus;
        QByteArray lista;
    } tapaukset[] = {{"a damaged marker", "VANHAT = vanhat\nroskaa\n"},
                     {"a rename refused", "VANHAT = vanhat\nUUSI = uusi.qas\n"}};
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.tapaus);
        writeBytes(merkinta, t.lista);
        ASSERT_TRUE(QDir().mkpath(vaihto));
        writeBytes(vaihto + QStringLiteral("uusi.qas"), "uusi");
        // A folder with a file in it where the staged file is to go: no rename can replace it.
        ASSERT_TRUE(QDir().mkpath(company + QStringLiteral("uusi.qas")));
        writeBytes(company + QStringLiteral("uusi.qas/sisalla"), "");
        hook::clearShown();
        hook::queueMsgBoxAnswer(vbOK);
        EXPECT_FALSE(palautusvaihto::tarkistaKeskenjaanyt(company, QStringLiteral("Testiyritys Oy")));
        ASSERT_EQ(hook::shown().size(), 1);
        EXPECT_EQ(hook::lastShown().title, QStringLiteral("Varmuuskopion palautus"));
        const QString teksti = hook::lastShown().text;
        EXPECT_TRUE(teksti.startsWith(QStringLiteral("Yrityksen Testiyritys Oy keskeytynyttä varmuuskopion palautusta ei "
                                                     "voitu viedä loppuun eikä perua")))
            << teksti.toStdString();
        EXPECT_TRUE(teksti.contains(QStringLiteral("Yrityksen kansio on ") + QString(company).chopped(1) + u'.'))
            << teksti.toStdString();
        EXPECT_TRUE(teksti.contains(QStringLiteral("poista tiedosto .varmuuskopion-palautus.lista"))) << teksti.toStdString();
        EXPECT_TRUE(QFileInfo::exists(merkinta));
        EXPECT_EQ(readBytes(vaihto + QStringLiteral("uusi.qas")), "uusi");
    }
}

}  // namespace
