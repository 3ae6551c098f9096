// The diskette backup onto a folder standing for the medium: a round trip through the restore, a
// medium that fills up or is not ready (through the writer's test seam), a folder that cannot be
// written, an earlier backup on the medium, Cancel, the backup window's diskette method and its
// caption, and the writer's pieces.
#include "app/diskette_fixture.h"

#include "app/shown_progress.h"
#include "app/compressed_files.h"
#include "app/diskette_backup.h"
#include "app/diskette_restore.h"
#include "app/frmVarmuusYhteinen.h"
#include "foundation/settings_files.h"
#include "platform/forms/MsgBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cerrno>

using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

// Text of the closing box after a completed run. The tests compare it character for character,
// line break included, so a change of wording in the program has to be made here too.
const QString kSuoritettu = QStringLiteral("Varmuuskopiointi suoritettu.\nKirjoita levykkeen päälle päivämäärä ja järjestysnumero");

class DisketteBackup : public DisketteFixture {
protected:
    // Reads one key of the identification file on the medium as it stands now. The name is given
    // in lower case, so a medium whose file is spelled "TIETOJA.TXT" has to be read by its own
    // path, as the test of an earlier backup does.
    QString asetus(const QString &avain) const
    {
        return VareZevYht2::fe_LueAsetus(levyke + QStringLiteral("tietoja.txt"), QString(), avain);
    }
};

// Backs up to an empty medium, then restores from it into an empty folder, so each file found
// there can only have come by way of the medium.
TEST_F(DisketteBackup, RoundTripThroughTheRestoreGivesEveryFileBack)
{
    // Has to exist before the run starts, as it collects the progress captions shown while it
    // lives.
    ShownProgress edistyminen;
    // "tietoja.txt" as the first file of the run finds it.
    QByteArray ensimmainen;
    // The seam is called with the target path, the bytes already written and the size of the next
    // piece. Returning 0 lets the write go on, an errno value makes it fail. Here it only looks:
    // the first write to "kaud.qas" catches "tietoja.txt" as it is early in the run, and the
    // isEmpty() test keeps later pieces from overwriting that copy.
    levykevarmuus::asetaKirjoitussauma([&](const QString &kohde, qint64, qint64) {
        if (kohde.endsWith(QStringLiteral("kaud.qas")) && ensimmainen.isEmpty())
            ensimmainen = readBytes(levyke + QStringLiteral("tietoja.txt"));
        return 0;
    });
    // One answer is enough: the medium is empty, so "varoitaVanhasta" has nothing to warn about
    // and the closing message is the one box of the run.
    hook::queueMsgBoxAnswer(vbOK);
    QmvAloitus::TeeVarmuuskopioUusi(levyke, QStringLiteral("varoitaVanhasta"));
    EXPECT_EQ(hook::lastShown().text, kSuoritettu);
    EXPECT_EQ(hook::shown().size(), 1);
    // The files in a progress window: the three databases, four settings files and the layout.
    EXPECT_EQ(edistyminen.shown, QStringList{QStringLiteral("Varmuuskopiointi: 0 / 7")});

    // Eight names for seven files copied: "tietoja.txt" is the medium's own and is not counted in
    // the progress caption's 7.
    EXPECT_EQ(nimet(levyke), (QStringList{QStringLiteral("aikleima.oma"), QStringLiteral("asiakas.wak"),
                                          QStringLiteral("kaud.qas"), QStringLiteral("lasku.lom"), QStringLiteral("perus.oma"),
                                          QStringLiteral("sarat.oma"), QStringLiteral("tietoja.txt"), QStringLiteral("tuote.wtk")}));
    // Nothing is left beside the company's own files.
    EXPECT_EQ(nimet(company), (QStringList{QStringLiteral("aikleima.oma"), QStringLiteral("asiakas.wak"),
                                           QStringLiteral("kaud.qas"), QStringLiteral("lasku.lom"), QStringLiteral("perus.oma"),
                                           QStringLiteral("sarat.oma"), QStringLiteral("tuote.wtk")}));

    // The identifier is the date and the time of the two lines after it joined by a space, so all
    // three have to come from one reading of the clock.
    const QString alku = QStringLiteral("HAKEMISTO = ") + company + QStringLiteral("\r\nTUNNISTE = 5.3.2026 14:07:09\r\n")
                         + QStringLiteral("PÄIVÄMÄÄRÄ = 5.3.2026\r\nKELLONAIKA = 14:07:09\r\nLEVYKE = 1\r\n");
    EXPECT_EQ(tietoja(ensimmainen), alku);
    // The last-medium line is added at the end of the run, not at its start. The restore relies on
    // it: a medium without that line makes it ask whether there are more.
    EXPECT_EQ(tietoja(readBytes(levyke + QStringLiteral("tietoja.txt"))), alku + QStringLiteral("VIIMEINENLEVYKE = TRUE\r\n"));

    // Restored into a fresh company folder.
    const QString uusi = root + QStringLiteral("/Uusi/");
    ASSERT_TRUE(QDir().mkpath(uusi));
    // Points the restore at the new folder; the company's own folder stays untouched, to compare
    // with afterwards.
    QmvAloitus::gTyoHakemisto = uusi;
    hook::clearShown();
    // Answers are queued in the order the restore asks: Yes to its opening question, the medium's
    // folder, the dialog of parts, and OK to the closing message.
    hook::queueMsgBoxAnswer(vbYes);
    hook::queueFileName(levyke);
    hook::queueModal<frmVarmuusPalautus>([](frmVarmuusPalautus &d) { d.cmdOK->click(); });
    hook::queueMsgBoxAnswer(vbOK);
    QmvAloitus::PalautaVarmuuskopio();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Varmuuskopio palautettu"));

    // Six of the seven come back, since the restore leaves "aikleima.oma" out. Nothing was there
    // to be replaced, so no safety folder appears in the list either.
    EXPECT_EQ(nimet(uusi), (QStringList{QStringLiteral("asiakas.wak"), QStringLiteral("kaud.qas"), QStringLiteral("lasku.lom"),
                                        QStringLiteral("perus.oma"), QStringLiteral("sarat.oma"), QStringLiteral("tuote.wtk")}));
    // Settings and layout files have to equal the company's originals byte for byte. A database is
    // held against the copy on the medium instead, as an online backup promises the same content,
    // not the same bytes as its source.
    for (const QString &nimi : nimet(uusi)) {
        if (nimi.endsWith(QStringLiteral(".oma")) || nimi.endsWith(QStringLiteral(".lom")))
            EXPECT_EQ(readBytes(uusi + nimi), readBytes(company + nimi)) << nimi.toStdString();
        else  // a database as the online backup copied it
            EXPECT_EQ(readBytes(uusi + nimi), readBytes(levyke + nimi)) << nimi.toStdString();
    }
    // The rows are read as well, since equal bytes on the medium and in the new folder would not
    // show that the backup took the right data.
    EXPECT_EQ(arvot(uusi + QStringLiteral("kaud.qas"), QStringLiteral("Laskuotsikot")), QStringList{QStringLiteral("1001")});
    EXPECT_EQ(arvot(uusi + QStringLiteral("asiakas.wak"), QStringLiteral("Asiakkaat")), QStringList{QStringLiteral("Asiakas Oy")});
    EXPECT_EQ(arvot(uusi + QStringLiteral("tuote.wtk"), QStringLiteral("Tuotteet")), QStringList{QStringLiteral("Ruuvi")});
}

TEST_F(DisketteBackup, AFullMediumIsChangedForTheNextOne)
{
    // The padding decides which title is expected: 1 000 000 bytes would fit on an empty medium,
    // so the box says this one is full; 1 500 000 would fit on none, so it says the file is too
    // large.
    const struct {
        int tayte;
        const char *otsikko;
    } tapaukset[] = {
        {1000000, "LEVYKE TÄYNNÄ"},
        {1500000, "TIEDOSTO LIIAN SUURI KOPIOITAVAKSI LEVYKKEELLE"},
    };
    for (const auto &tapaus : tapaukset) {
        SCOPED_TRACE(tapaus.otsikko);
        tietokanta(company + QStringLiteral("tuote.wtk"), QStringLiteral("Tuotteet"), QStringLiteral("Ruuvi"), tapaus.tayte);
        const qint64 koko = QFileInfo(company + QStringLiteral("tuote.wtk")).size();
        // Guards the test's own data: the finished database is somewhat different in size from its
        // padding, and must still fall on the intended side of the limit. 1 000 000 gives false on
        // both sides, 1 500 000 true on both.
        EXPECT_EQ(koko > levykevarmuus::kLevykkeenKoko, tapaus.tayte > 1455616);
        // The second round would otherwise find the first one's backup on the medium and be asked
        // about it, one box more than is queued.
        for (const QString &nimi : nimet(levyke))
            QFile::remove(levyke + nimi);
        hook::clearShown();

        // The third file fills the medium half-way through.
        bool taynna = true;
        // Failing only when something has already been written leaves a partial "tuote.wtk" for
        // the writer to clear away. The flag is read at each call, so the answer to the box below
        // can end the shortage.
        levykevarmuus::asetaKirjoitussauma([&](const QString &kohde, qint64 kirjoitettu, qint64) {
            return taynna && kohde.endsWith(QStringLiteral("tuote.wtk")) && kirjoitettu > 0 ? ENOSPC : 0;
        });
        // This runs while the backup waits for its answer, so the checks see the medium at the
        // moment of the change.
        hook::queueMsgBoxAnswer([&](const hook::Shown &s) {
            EXPECT_EQ(s.title, QString::fromUtf8(tapaus.otsikko));
            EXPECT_TRUE(s.text.contains(QStringLiteral("koko ") + QString::number(koko) + QStringLiteral(" tavua"))) << s.text.toStdString();
            EXPECT_EQ(s.buttons, (QStringList{QStringLiteral("Kyllä"), QStringLiteral("Ei"), QStringLiteral("Peruuta")}));
            // No half file on the full medium; then the user puts an empty one in.
            EXPECT_EQ(nimet(levyke), (QStringList{QStringLiteral("asiakas.wak"), QStringLiteral("kaud.qas"),
                                                  QStringLiteral("tietoja.txt")}));
            // Emptying the folder stands for putting in another medium. It has to happen before
            // Yes is returned, as the run goes on writing at once.
            for (const QString &nimi : nimet(levyke))
                QFile::remove(levyke + nimi);
            taynna = false;
            return vbYes;
        });
        hook::queueMsgBoxAnswer(vbOK);
        QmvAloitus::TeeVarmuuskopioUusi(levyke, QStringLiteral("varoitaVanhasta"));
        EXPECT_EQ(hook::lastShown().text, kSuoritettu);
        // The full medium and the closing message: the emptied medium raises no question about an
        // earlier backup.
        EXPECT_EQ(hook::shown().size(), 2);

        // The new medium has an identification file of its own, numbered 2, and as the run ends on
        // it, the last-medium line too.
        EXPECT_EQ(asetus(QStringLiteral("LEVYKE")), QStringLiteral("2"));
        EXPECT_EQ(asetus(QStringLiteral("TUNNISTE")), QStringLiteral("5.3.2026 14:07:09"));
        EXPECT_EQ(asetus(QStringLiteral("VIIMEINENLEVYKE")), QStringLiteral("TRUE"));
        // The whole size shows that the file was begun again from its first byte on the second
        // medium, not continued from where the first ran out.
        EXPECT_EQ(readBytes(levyke + QStringLiteral("tuote.wtk")).size(), koko);
        EXPECT_TRUE(QFileInfo::exists(levyke + QStringLiteral("lasku.lom")));
        EXPECT_FALSE(QFileInfo::exists(levyke + QStringLiteral("kaud.qas")));  // on the first medium
    }
}

// Cancel ends the run but keeps what was copied whole; the identification file then lacks its last
// line, so the set does not pass for a complete one.
TEST_F(DisketteBackup, CancelAtAFullMediumLeavesNoHalfFileAndNoLastMediumLine)
{
    // With >= the condition holds at 0 bytes too, so the first piece of "tuote.wtk" already fails,
    // unlike in the test above.
    levykevarmuus::asetaKirjoitussauma([&](const QString &kohde, qint64 kirjoitettu, qint64) {
        return kohde.endsWith(QStringLiteral("tuote.wtk")) && kirjoitettu >= 0 ? ENOSPC : 0;
    });
    // Cancel answers the box about the full medium, OK the message that the run was interrupted.
    hook::queueMsgBoxAnswer(vbCancel);
    hook::queueMsgBoxAnswer(vbOK);
    QmvAloitus::TeeVarmuuskopioUusi(levyke, QStringLiteral("ainapäälle"));
    EXPECT_EQ(hook::lastShown().text,
              QStringLiteral("Varmuuskopiointi keskeytetty.\nKaikkia tiedostoja ei ole varmuuskopioitu."));
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    EXPECT_EQ(nimet(levyke), (QStringList{QStringLiteral("asiakas.wak"), QStringLiteral("kaud.qas"), QStringLiteral("tietoja.txt")}));
    EXPECT_EQ(asetus(QStringLiteral("LEVYKE")), QStringLiteral("1"));
    EXPECT_FALSE(tietoja(readBytes(levyke + QStringLiteral("tietoja.txt"))).contains(QStringLiteral("VIIMEINENLEVYKE")));
}

TEST_F(DisketteBackup, AMediumThatIsNotReadyIsAskedForAgain)
{
    // The medium is pulled out while the settings are copied, and put back.
    int kerrat = 0;
    // The counter moves only for "perus.oma", as && stops at any other name. Its first write gives
    // EIO, the next finds the counter at 1 and passes.
    levykevarmuus::asetaKirjoitussauma([&](const QString &kohde, qint64, qint64) {
        return kohde.endsWith(QStringLiteral("perus.oma")) && kerrat++ == 0 ? EIO : 0;
    });
    // An I/O error has its own box, which names the source file and offers to copy that same file
    // again; it does not ask for the next medium.
    hook::queueMsgBoxAnswer([&](const hook::Shown &s) {
        EXPECT_EQ(s.title, QStringLiteral("Levyn luku- tai kirjoitusvirhe"));
        EXPECT_EQ(s.text, QStringLiteral("Levykkeelle ei voi kirjoittaa.\n\nTarkista että asemassa on tyhjä, formatoitu "
                                         "levy ja kokeile sitten uudestaan.\nKopioidaanko tiedosto ")
                              + company + QStringLiteral("perus.oma uudestaan?"));
        return vbYes;
    });
    hook::queueMsgBoxAnswer(vbOK);
    QmvAloitus::TeeVarmuuskopioUusi(levyke, QStringLiteral("varoitaVanhasta"));
    EXPECT_EQ(hook::lastShown().text, kSuoritettu);
    EXPECT_EQ(readBytes(levyke + QStringLiteral("perus.oma")), readBytes(company + QStringLiteral("perus.oma")));
    // A retry leaves the number at 1, where a change of medium raises it to 2.
    EXPECT_EQ(asetus(QStringLiteral("LEVYKE")), QStringLiteral("1"));  // the same medium
}

// Three runs over the same old backup: overwritten without asking, overwritten after Yes, and left
// alone after No and Cancel.
TEST_F(DisketteBackup, AnEarlierBackupOnTheMediumIsReplacedAsTheModeSays)
{
    // The old backup's identification file is in capitals, so the run has to recognise it whatever
    // its case. The text "vanha" shows later whether "perus.oma" was replaced.
    const auto vanhaVarmuuskopio = [&] {
        writeBytes(levyke + QStringLiteral("TIETOJA.TXT"), "TUNNISTE = 1.1.2020 8:00:00\r\nLEVYKE = 1\r\n");
        writeBytes(levyke + QStringLiteral("perus.oma"), "vanha");
    };
    // "ainapäälle": nothing is asked on the first medium.
    vanhaVarmuuskopio();
    hook::queueMsgBoxAnswer(vbOK);
    QmvAloitus::TeeVarmuuskopioUusi(levyke, QStringLiteral("ainapäälle"));
    EXPECT_EQ(hook::shown().size(), 1);
    EXPECT_EQ(hook::lastShown().text, kSuoritettu);
    EXPECT_EQ(readBytes(levyke + QStringLiteral("perus.oma")), readBytes(company + QStringLiteral("perus.oma")));
    // The old identification file is replaced in its own spelling.
    EXPECT_FALSE(QFileInfo::exists(levyke + QStringLiteral("tietoja.txt")));
    // Read by the capital spelling: the new identifier in the old name, with no lower-case file
    // beside it, shows that one file was replaced and not a second one added.
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(levyke + QStringLiteral("TIETOJA.TXT"), QString(), QStringLiteral("TUNNISTE")),
              QStringLiteral("5.3.2026 14:07:09"));

    // "varoitaVanhasta": the medium's backup is asked about once, then its files are replaced.
    for (const QString &nimi : nimet(levyke))
        QFile::remove(levyke + nimi);
    vanhaVarmuuskopio();
    hook::clearShown();
    hook::queueMsgBoxAnswer(vbYes);
    hook::queueMsgBoxAnswer(vbOK);
    QmvAloitus::TeeVarmuuskopioUusi(levyke, QStringLiteral("varoitaVanhasta"));
    // An ASSERT, since the next line takes the first box, which has to be the question and not the
    // closing message.
    ASSERT_EQ(hook::shown().size(), 2);
    EXPECT_EQ(hook::shown().first().title, QStringLiteral("LEVYKKEELLÄ ON JO VARMUUSKOPIO"));
    EXPECT_EQ(readBytes(levyke + QStringLiteral("perus.oma")), readBytes(company + QStringLiteral("perus.oma")));

    // Refused, and no other medium: the run stops before any file.
    for (const QString &nimi : nimet(levyke))
        QFile::remove(levyke + nimi);
    vanhaVarmuuskopio();
    hook::clearShown();
    // No refuses this medium, Cancel declines to put in another, and OK closes the message that
    // the backup was interrupted.
    hook::queueMsgBoxAnswer(vbNo);
    hook::queueMsgBoxAnswer(vbCancel);
    hook::queueMsgBoxAnswer(vbOK);
    QmvAloitus::TeeVarmuuskopioUusi(levyke, QStringLiteral("varoitaVanhasta"));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Varmuuskopiointi keskeytetty"));
    // The old bytes and the missing "kaud.qas" together show that the refusal came before anything
    // was written or removed.
    EXPECT_EQ(readBytes(levyke + QStringLiteral("perus.oma")), QByteArray("vanha"));
    EXPECT_FALSE(QFileInfo::exists(levyke + QStringLiteral("kaud.qas")));
}

TEST_F(DisketteBackup, TheBackupWindowOffersTheDiskette)
{
    {
        // The inner block destroys this window before the next one is made, so the second can know
        // the choice only from the saved settings.
        frmVarmuusYhteinen w;
        EXPECT_TRUE(w.optLevykkeelle->isVisibleTo(&w));
        w.optLevykkeelle->setChecked(true);
        EXPECT_TRUE(w.pnlLevykkeelle->isVisibleTo(&w));
        EXPECT_FALSE(w.pnlKopioimalla->isVisibleTo(&w));
        // No folder yet: the folder chooser opens at the removable media (here: the home folder).
        hook::queueFileName(QString(levyke).chopped(1));
        hook::queueMsgBoxAnswer(vbOK);
        w.cmdTeeVarmuuskopio->click();
        EXPECT_EQ(hook::shown().first().kind, hook::Kind::ShowFolder);
        EXPECT_EQ(hook::shown().first().initDir, levykevarmuus::irrotettavienMedioidenKansio());
        EXPECT_EQ(hook::lastShown().text, kSuoritettu);
    }
    EXPECT_TRUE(QFileInfo::exists(levyke + QStringLiteral("kaud.qas")));

    // The saved settings choose the diskette again, with its folder.
    frmVarmuusYhteinen w;
    EXPECT_TRUE(w.optLevykkeelle->isChecked());
    EXPECT_EQ(w.txtLevykkeenKansio->text(), QString(levyke).chopped(1));
    // A folder that is not there, and the company's own folder, are refused before anything runs.
    hook::clearShown();
    // The test button goes through the same check of the folder. Each refusal takes one box, and
    // they are read below in the order of this list.
    for (const QString &kansio : {root + QStringLiteral("/puuttuu"), QString(company)}) {
        w.txtLevykkeenKansio->setText(kansio);
        hook::queueMsgBoxAnswer(vbOK);
        w.cmdTestaa->click();
    }
    ASSERT_EQ(hook::shown().size(), 2);
    EXPECT_TRUE(hook::shown().at(0).text.contains(QStringLiteral("ei löydy")));
    EXPECT_TRUE(hook::shown().at(1).text.contains(QStringLiteral("yrityksen omaan kansioon")));
}

TEST_F(DisketteBackup, AFolderThatCannotBeWrittenSaysSoAndTheWindowStaysOpen)
{
    // Root may write anywhere: the refusal comes through the writer's seam, as the system gives it.
    const struct {
        // The object name of the button to press, looked up with findChild, so that making the
        // backup and testing it share the same checks.
        const char *nappi;
        int virhe;
    } tapaukset[] = {{"cmdTeeVarmuuskopio", EACCES}, {"cmdTestaa", EROFS}};
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nappi);
        // Fails at the first write of any file, "tietoja.txt" included, so the refusal is met
        // before the medium holds anything.
        levykevarmuus::asetaKirjoitussauma([&](const QString &, qint64, qint64) { return t.virhe; });
        hook::clearShown();
        frmVarmuusYhteinen w;
        w.optLevykkeelle->setChecked(true);
        w.txtLevykkeenKansio->setText(QString(levyke).chopped(1));
        hook::queueMsgBoxAnswer(vbOK);  // no problem dialog: none is queued
        w.findChild<QPushButton *>(QString::fromLatin1(t.nappi))->click();
        ASSERT_EQ(hook::shown().size(), 1);
        const QString viesti = hook::lastShown().text;
        // Only the beginning and the end are compared; the reason in the brackets between them is
        // left open, as its wording may differ from system to system.
        EXPECT_TRUE(viesti.startsWith(QStringLiteral("Kansioon ") + QString(levyke).chopped(1) + QStringLiteral(" ei voi kirjoittaa (")))
            << viesti.toStdString();
        EXPECT_TRUE(viesti.endsWith(QStringLiteral("). Varmuuskopiota ei tehty."))) << viesti.toStdString();
        // The window must not close as accepted, so the user can choose another folder in it.
        EXPECT_NE(w.result(), QDialog::Accepted);
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/varmuusi.oma"))) << "the values of a run that made no backup";
        EXPECT_TRUE(nimet(levyke).isEmpty());
    }
}

TEST_F(DisketteBackup, TheCaptionSaysUncompressedIntoAChosenFolder)
{
    frmVarmuusYhteinen w;
    // The & marks the letter after it as the keyboard shortcut and is part of the text compared.
    EXPECT_EQ(w.optLevykkeelle->text(),
              QStringLiteral("Tämä laskutusaineisto &levykkeelle tai muistitikulle, pakkaamattomana valitsemaasi kansioon"));
}

// Expands a compressed file through the writer and counts the pieces that reach the disk, which
// the seam reports one by one.
TEST_F(DisketteBackup, TheWriterWritesSixtyFourKilobytesAtATime)
{
    // The expansion hands the writer one byte at a time.
    const QByteArray data = QByteArray(300000, 'x') + QByteArray("loppu");
    writeBytes(levyke + QStringLiteral("KAUD.QA_"), pakattu(data));
    QList<qint64> palat;
    levykevarmuus::asetaKirjoitussauma([&](const QString &, qint64, qint64 pala) {
        palat << pala;
        return 0;
    });
    {
        // The block ends the writer's life before the file is read back, so the check sees what it
        // left on the disk and not what it may still hold.
        levykevarmuus::VarmistettuKirjoitus kirjoitus(company + QStringLiteral("kaud.qas"));
        // An empty string means the expansion succeeded; otherwise it is the description of the
        // fault. valmis() then completes the file and has to be called after the last byte.
        EXPECT_EQ(levykevarmuus::puraPakattu(levyke + QStringLiteral("KAUD.QA_"), kirjoitus), QString());
        EXPECT_TRUE(kirjoitus.valmis());
    }
    // The data ends in "loppu", so equality also proves that the last, shorter piece was written:
    // 300 005 bytes less four pieces of 65 536 leave 37 861.
    EXPECT_EQ(readBytes(company + QStringLiteral("kaud.qas")), data);
    // 300 005 / 65 536 is 4 in whole numbers, so at most 5 pieces are allowed; a writer passing on
    // single bytes would make 300 005.
    EXPECT_LE(palat.size(), data.size() / (64 * 1024) + 1);
    EXPECT_EQ(palat.first(), 64 * 1024);
}

}  // namespace
