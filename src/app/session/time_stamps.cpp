/*
 * Writes working-time rows into a database file in the company's folder and keeps the worker's
 * name that goes with them. A start stamp opens or creates the file, adds a row and leaves
 * database and row open in one process-wide object. A later end stamp edits that same row, so it
 * does nothing unless a start stamp has succeeded before it. Errors while stamping are caught and
 * logged, whereas those of the worker-name question go through trap.
 */
#include "app/session/time_stamps.h"

#include "app/session/frmTauko.h"
#include "app/session/frmTyontekijanNimenKysyminen.h"
#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QCheckBox>
#include <QDateTime>

namespace VareZevYht2 {

namespace {

const QString kModuuli = QStringLiteral("VareZevYht2");

// The time-stamp database of this process and its row of the last start stamp.
struct Leimaus {
    platform::dao::Database tietokanta;
    platform::dao::Recordset aikaleimat;
};
Leimaus &leimaus()
{
    static Leimaus l;
    return l;
}

// Closes the row set before the database it belongs to, then puts fresh objects in place. The
// isOpen checks make a repeated call harmless.
void suljeLeimaus()
{
    Leimaus &l = leimaus();
    if (l.aikaleimat.isOpen())
        l.aikaleimat.Close();
    if (l.tietokanta.isOpen())
        l.tietokanta.Close();
    l = Leimaus{};
}

// Drops the milliseconds, so 12:30:45.678 is stamped as 12:30:45.
QDateTime nytSekunnein()
{
    const QDateTime nyt = QDateTime::currentDateTime();
    const QTime aika = nyt.time();
    return QDateTime(nyt.date(), QTime(aika.hour(), aika.minute(), aika.second()));
}

// A stamping failure goes to the error log without the problem dialog.
void kirjaaVirhelokiin(int kutsurivi, const QString &rutiini, int numero, const QString &kuvaus)
{
    setErr(numero, kuvaus);
    // A log that cannot be written is ignored too, otherwise the failure would reach the user
    // after all.
    ignoreErrors([&] {
        QString juuri = fe_apppath();
        if (!juuri.endsWith(u'/'))
            juuri += u'/';
        const QString merkinta =
            virhelokinMerkinta(fe_VirheraportinOtsake(), pulmaTeksti(numero, kuvaus, kutsurivi, kModuuli, rutiini));
        platform::text::appendBytes(foundPath(juuri + QStringLiteral("virhelog.txt")),
                                    platform::text::encode(merkinta, platform::text::Codec::Ansi));
    });
}

// Runs one stamp and turns its exceptions into log entries. A VbError keeps its own number, and
// other standard exceptions are logged as 51. kutsurivi is a fixed number that tells in the log
// which call failed.
template <class F>
void leimaaHiljaa(int kutsurivi, F &&runko)
{
    try {
        runko();
    } catch (const platform::VbError &e) {
        kirjaaVirhelokiin(kutsurivi, QStringLiteral("se_Aikaleima"), e.number(), e.description());
    } catch (const std::exception &e) {
        kirjaaVirhelokiin(kutsurivi, QStringLiteral("se_Aikaleima"), 51, QString::fromLocal8Bit(e.what()));
    }
}

void aloitaLeima(const QString &yrityksenNimi, const QString &hakemisto)
{
    using namespace platform::dao;
    // A start stamp that fails must not leave the previous row open for the next end stamp.
    suljeLeimaus();

    QString kansio = hakemisto;
    if (!kansio.endsWith(u'/'))
        kansio += u'/';
    const QString polku = foundPath(kansio + QStringLiteral("aikleima.oma"));
    Database tietokanta;
    if (fe_OnkoTiedosto(polku)) {
        tietokanta = Database::open(polku, OpenMode::Shared);
    } else {
        Database uusi = Database::create(polku, QString::fromLatin1(dbLangNordic));
        uusi.Execute(QStringLiteral("CREATE TABLE [Aikaleima] (") + QStringLiteral("Ohjelma TEXT(255),")
                     + QStringLiteral("Yritys TEXT(255),") + QStringLiteral("Hakemisto TEXT(255),")
                     + QStringLiteral("Tekijä TEXT(255),") + QStringLiteral("Alkoi DATETIME,")
                     + QStringLiteral("Päättyi DATETIME)"));
        // Closed and opened again so that a new file ends up in the same shared mode as an
        // existing one.
        uusi.Close();
        tietokanta = Database::open(polku, OpenMode::Shared);
    }

    Recordset aikaleimat = tietokanta.OpenRecordset(QStringLiteral("Aikaleima"), dbOpenDynaset);
    // Päättyi is not set here; it stays empty until lopetaLeima fills it.
    aikaleimat.AddNew();
    aikaleimat.Fields["Ohjelma"] = QmvAloitus::gQDProjekti;
    aikaleimat.Fields["Yritys"] = yrityksenNimi;
    aikaleimat.Fields["Hakemisto"] = hakemisto;
    aikaleimat.Fields["Tekijä"] = fe_LueRivi(fe_AikaleimaTyontekijanNimitiedosto());
    aikaleimat.Fields["Alkoi"] = nytSekunnein();
    aikaleimat.Update();
    // The new row by its bookmark: no row of the log is read, however long it has grown.
    aikaleimat.setBookmark(aikaleimat.LastModified());

    // Stored only after all the steps above have worked. If one throws, leimaus() stays closed and
    // the next end stamp finds no row, rather than ending a wrong one.
    leimaus().tietokanta = tietokanta;
    leimaus().aikaleimat = aikaleimat;
}

void lopetaLeima()
{
    Leimaus &l = leimaus();
    // An end stamp without a start stamp in this process has no row to end.
    if (!l.aikaleimat.isOpen())
        return;
    // The row stays open afterwards, so a second end stamp without a new start overwrites the
    // first: ends at 11:00 and 12:00 leave 12:00.
    l.aikaleimat.Edit();
    l.aikaleimat.Fields["Päättyi"] = nytSekunnein();
    l.aikaleimat.Update();
}

QString tyokalukansionTiedosto(const QString &rutiini, const QString &nimi)
{
    // An empty folder gives an empty path, not the bare file name, which would point into the
    // current directory. Callers test for the empty text before they write.
    return trap({210503, kModuuli, rutiini}, {}, QString(), [&] {
        const QString kansio = fe_AikaleimaTyontekijakansio();
        return kansio.isEmpty() ? QString() : foundPath(kansio + nimi);
    });
}

}  // namespace

// The company and folder matter only for a start stamp; an end stamp goes to the open row whatever
// is passed.
void se_Aikaleima(const QString &yrityksenNimi, const QString &hakemisto, const QString &sana)
{
    if (sana == QStringLiteral("alkoi"))
        leimaaHiljaa(210501, [&] { aloitaLeima(yrityksenNimi, hakemisto); });
    else
        leimaaHiljaa(210502, [&] { lopetaLeima(); });
}

QString fe_AikaleimaTyontekijanNimitiedosto()
{
    return tyokalukansionTiedosto(QStringLiteral("fe_AikaleimaTyontekijanNimitiedosto"), QStringLiteral("ttnimi.oma"));
}

QString fe_AikaleimaTyontekijanKysymistiedosto()
{
    return tyokalukansionTiedosto(QStringLiteral("fe_AikaleimaTyontekijanKysymistiedosto"),
                                  QStringLiteral("ttkysymi.oma"));
}

void se_AikaleimaKysyTyontekijamaaritys()
{
    using namespace platform::forms;
    const QString moduuli = QStringLiteral("VareZevYht2:se_AikaleimaKysyTyontekijamaaritys");
    trap({210504, moduuli, QStringLiteral("tsto=")}, {}, [&](Paikka &paikka) {
        const QString tiedosto = fe_AikaleimaTyontekijanNimitiedosto();
        // Puts the path into the error place, so that a failure from here on can be reported with
        // the file concerned.
        paikka.routine = QStringLiteral("tsto=") + tiedosto;
        if (tiedosto.isEmpty())
            return;
        // When the path is not found, adds a hint about the folder and the drive setting to the
        // error place, then rethrows so that trap still handles the error. Other errors pass on
        // unchanged.
        const auto kirjoitaNimi = [&](const QString &nimi) {
            const QString kansio = fe_AikaleimaTyontekijakansio();
            try {
                platform::text::writeLines(tiedosto, {nimi});
            } catch (const platform::VbError &e) {
                if (e.number() == platform::err::PathNotFound)
                    paikka.phase = QStringLiteral("Hakemistoa ") + (kansio.isEmpty() ? fe_PolunHakemisto(tiedosto) : kansio)
                                   + QStringLiteral(" ei ehkä ole tai voitu luoda. Tarkista!\n\n")
                                   + QStringLiteral("Tarkista käyttäjäkohtainen levyasema valinnalla "
                                                    "'määritä / käyttäjäkohtainen levyasema'");
                throw;
            }
        };

        // With no name file yet, "xx" is written and nothing is asked; the check box counts only
        // from the next start on.
        if (!fe_OnkoTiedosto(tiedosto)) {
            kirjoitaNimi(QStringLiteral("xx"));
            return;
        }
        // Never shown: constructing it loads the stored check box state, which is all that is
        // needed here.
        frmTyontekijanNimenKysyminen maaritys;
        if (maaritys.chkKysyAinaUudelleen->checkState() != Qt::Checked)
            return;
        // The stored name is offered as the default. An empty answer has to be confirmed, and
        // after a No the box returns with an empty default, because nimi has been overwritten:
        // "AB" is not offered again.
        QString nimi = fe_LueRivi(tiedosto);
        for (;;) {
            nimi = InputBox(QStringLiteral("Mitä käytetään tämän koneen työntekijän nimenä aikaleimassa (esim. tyhjä "
                                           "tai nimikirjaimesi, Velmor Tehtäväseuranta -ohjelmaa varten)"),
                            QStringLiteral("Aikaleiman työntekijä"), nimi);
            if (!nimi.isEmpty())
                break;
            if (MsgBox(QStringLiteral("Haluatko työntekijän nimen tyhjäksi?"), vbYesNo + vbDefaultButton2) == vbYes)
                break;
        }
        kirjoitaNimi(nimi);
    });
}

void se_Tauko()
{
    using namespace platform::forms;
    // Starts as No, so if the question itself fails, no pause is begun and no stamp is written.
    int vastaus = vbNo;
    ignoreErrors([&] {
        vastaus = MsgBox(QStringLiteral("Leimaanko tauon alkaneeksi?"), vbYesNo + vbDefaultButton2,
                         QStringLiteral("Aikaleima tauolle"));
    });
    if (vastaus != vbYes)
        return;
    // Stamped before the window opens, so the pause falls between two rows: with a pause from
    // 10:00 to 10:15, one row ends at 10:00 and the next starts at 10:15.
    se_Aikaleima(QmvAloitus::gYrityksenNimi, QmvAloitus::gTyoHakemisto, QStringLiteral("päättyi"));
    // Errors of the window are swallowed so that the start stamp below is still written; without
    // it the work after the pause would have no row.
    ignoreErrors([&] {
        frmTauko tauko;
        tauko.setWindowTitle(AppTitle() + QStringLiteral(" - ") + QmvAloitus::gYrityksenNimi + QStringLiteral(" - Tauko"));
        showModal(tauko);
    });
    // The dialog's result is not looked at: however the window was closed, work counts as resumed.
    se_Aikaleima(QmvAloitus::gYrityksenNimi, QmvAloitus::gTyoHakemisto, QStringLiteral("alkoi"));
}

// Writes no end time; a row that should have one needs its end stamp before this call.
void resetAikaleima()
{
    suljeLeimaus();
}

}  // namespace VareZevYht2
