/*
 * Copies folder trees for the backups, runs the automatic backup when the user leaves, and offers
 * a second one through the backup window. TarjoaVarmuus calls VarmuuskopiointiAutomaattisesti,
 * which works out the target and hands both folders to se_LuoHaketKopTstot; that one refuses
 * nested folders, counts the files when progress is shown and lets kopioiPuu walk the tree. Two
 * function-local statics carry state between the steps: the progress of the running copy and the
 * number of entries in "loput.bat". The tree copy does not reset that number, so its caller does
 * so first and shows the list afterwards.
 */
#include "app/backup/backup.h"
#include "app/backup/backup_media.h"

#include "app/backup/frmMaaritaAutoVarmuusYhteinen.h"
#include "app/backup/frmMaaritaVarmuus.h"
#include "app/backup/frmVarmuusAutoOdota.h"
#include "app/backup/frmVarmuusYhteinen.h"
#include "foundation/session_globals.h"
#include "foundation/notepad_opener.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/progress.h"
#include "platform/forms/screen.h"
#include "platform/text/textfiles.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace platform::forms;

namespace VareZevYht2 {

namespace {

const QString kModuuli = QStringLiteral("VareZevYht2");

// The progress of the copy in progress: files and bytes done of the whole.
struct Kopiointi {
    // Owned by the caller; null when the copy runs without a progress display.
    platform::forms::Edistyminen *edistyminen = nullptr;
    // The two totals come from laskePuu and stay 0 without a progress display, as the counting
    // walk is then skipped.
    qint64 tiedostoja = 0;
    qint64 tavuja = 0;
    qint64 tehtyjaTiedostoja = 0;
    qint64 tehtyjaTavuja = 0;
};

// One shared state, so one tree copy at a time: a second one started in the middle would overwrite
// these counts.
Kopiointi &kopiointi()
{
    static Kopiointi k;
    return k;
}

// Files listed in "loput.bat" since the caller's last reset.
int &listattuja()
{
    static int kpl = 0;
    return kpl;
}

// Single quotes keep the shell from expanding spaces, "$" and the like. A quote inside the text
// closes the string, adds an escaped quote and opens it again: o'k becomes 'o'\''k'.
QString shellLainaus(QString teksti)
{
    teksti.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + teksti + u'\'';
}

// An absolute, cleaned path whose existing part has its links resolved.
QString todellinenPolku(const QString &polku)
{
    QString olemassa = QDir::cleanPath(QFileInfo(polku).absoluteFilePath());
    QString loppu;
    // A backup target often does not exist yet, and canonicalFilePath gives an empty text for such
    // a path. So the missing tail is moved piece by piece into `loppu`: with only /home/u
    // existing, /home/u/varmuus/05 splits into /home/u and /varmuus/05.
    while (!olemassa.isEmpty() && !QFileInfo::exists(olemassa)) {
        const qsizetype viiva = olemassa.lastIndexOf(u'/');
        if (viiva < 0)
            break;
        loppu.prepend(olemassa.mid(viiva));
        olemassa = olemassa.left(viiva);
    }
    const QString kanoninen = olemassa.isEmpty() ? QString() : QFileInfo(olemassa).canonicalFilePath();
    return QDir::cleanPath((kanoninen.isEmpty() ? olemassa : kanoninen) + loppu);
}

// The rollback journal and the other companions of a database: never copied.
bool onTietokannanLiite(const QString &nimi)
{
    if (platform::dao::isSuperJournalName(nimi))
        return true;
    // SQLite would take a journal or log lying beside the copy as belonging to it and could apply
    // it when the copy is opened.
    for (const char *loppu : {"-journal", "-wal", "-shm"}) {
        if (nimi.endsWith(QLatin1String(loppu), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// A plain byte copy of a database in use could catch it halfway through a write, hence the
// separate route for SQLite files. Errors pass to kopioiPuu, which lists the file.
void kopioiTiedosto(const QString &lahde, const QString &kohde)
{
    if (platform::dao::isSqliteFile(lahde)) {
        platform::dao::Database db = platform::dao::Database::open(lahde, platform::dao::OpenMode::ReadOnly);
        db.backupTo(kohde);
        db.Close();
        return;
    }
    platform::text::writeFileAtomic(kohde, platform::text::readBytes(lahde));
}

// Adds a line to "loput.bat", writing its header first in a run's first listing.
void listaa(const QString &lahde, const QString &kohde, bool kansio, const QString &syy)
{
    trap({213010, kModuuli, QStringLiteral("loput.bat")}, {}, [&] {
        const QString tiedosto = loputTiedosto();
        if (listattuja() == 0) {
            platform::text::writeLines(
                tiedosto, {QStringLiteral("# Varmuuskopiointi ei voinut kopioida seuraavia tiedostoja, koska"),
                           QStringLiteral("# ne olivat käytössä. Voit kopioida ko. tiedostot Velmor-ohjelman"),
                           QStringLiteral("# sammuttamisen jälkeen suorittamalla tiedoston"),
                           QStringLiteral("# ") + tiedosto});
        }
        // Counted before the line is written, so the entry counts even when the append fails.
        ++listattuja();
        // "/." copies the folder's contents into the target; without it cp would put the folder
        // itself inside the target that mkdir has just made. The two-argument arg() replaces both
        // places in one pass, so a "%2" in a path stays as it is.
        QString rivi = (kansio ? QStringLiteral("mkdir -p -- %2 && cp -pR -- %1/. %2/")
                               : QStringLiteral("cp -p -- %1 %2"))
                           .arg(shellLainaus(lahde), shellLainaus(kohde));
        // The reason follows as a shell comment. A line break in it would end the comment and make
        // the rest run as a command.
        if (!syy.isEmpty())
            rivi += QStringLiteral("   # ") + QString(syy).replace(u'\n', u' ').replace(u'\r', u' ');
        platform::text::appendLine(tiedosto, rivi);
    });
}

QString syyTeksti(const platform::VbError &e)
{
    return e.description() + QStringLiteral(" (virhe ") + QString::number(e.number()) + u')';
}

// Shared by laskePuu and kopioiPuu, so that the counted and the copied files follow the same rule.
// With the ending ".x" and the file "a.x", the top folder's "b.x" is left out, while "a.x" and
// "c.txt" are copied.
bool jatetaanPois(const QString &lahde, const QString &nimi, const QString &suodatinKansio,
                  const QString &suodatinTiedosto, const QString &suodatinTarkenne)
{
    const bool suodatetaan = lahde == suodatinKansio && !suodatinTiedosto.isEmpty();
    if (suodatetaan && nimi.endsWith(suodatinTarkenne, Qt::CaseInsensitive)
        && nimi.compare(suodatinTiedosto, Qt::CaseInsensitive) != 0)
        return true;
    return onTietokannanLiite(nimi);
}

// The files and bytes the copy takes, for its progress: the same walk without copying.
void laskePuu(const QString &lahde, const QString &suodatinKansio, const QString &suodatinTiedosto,
              const QString &suodatinTarkenne)
{
    const QDir hakemisto(lahde);
    for (const QFileInfo &t : hakemisto.entryInfoList(QDir::Files, QDir::Name)) {
        if (jatetaanPois(lahde, t.fileName(), suodatinKansio, suodatinTiedosto, suodatinTarkenne))
            continue;
        ++kopiointi().tiedostoja;
        kopiointi().tavuja += t.size();
    }
    for (const QFileInfo &k : hakemisto.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // Linked folders are passed over as in kopioiPuu; otherwise the totals would include files
        // that are never copied.
        if (!k.isSymLink())
            laskePuu(lahde + u'/' + k.fileName(), suodatinKansio, suodatinTiedosto, suodatinTarkenne);
    }
}

// Copies one folder level and then calls itself for the subfolders. A failure is listed and the
// walk goes on with the next entry, so one bad file or folder does not stop the backup.
void kopioiPuu(const QString &lahde, const QString &kohde, const QString &suodatinKansio,
               const QString &suodatinTiedosto, const QString &suodatinTarkenne)
{
    QString syy;
    if (!levykevarmuus::luoKansio(kohde, &syy)) {
        listaa(lahde, kohde, true, syy);
        return;
    }
    const QFileInfo lahdeTieto(lahde);
    // QDir returns an empty list for a folder it cannot read, so without this test the folder
    // would look empty and be missing from the list.
    if (!lahdeTieto.isDir() || !lahdeTieto.isReadable() || !lahdeTieto.isExecutable()) {
        listaa(lahde, kohde, true, QStringLiteral("Kansiota ei voi lukea"));
        return;
    }
    const QDir hakemisto(lahde);

    // Holds only the subfolders whose target could be made; the others are already listed whole
    // and must not be walked.
    QStringList alikansiot;
    for (const QFileInfo &k : hakemisto.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString kohdeKansio = kohde + u'/' + k.fileName();
        if (k.isSymLink()) {  // not followed: it could lead back into the tree or into the target
            listaa(k.filePath(), kohdeKansio, true, QStringLiteral("Kansio on linkki, sitä ei kopioitu"));
            continue;
        }
        if (!levykevarmuus::luoKansio(kohdeKansio, &syy)) {
            listaa(k.filePath(), kohdeKansio, true, syy);
            continue;
        }
        alikansiot.append(k.fileName());
    }

    for (const QFileInfo &t : hakemisto.entryInfoList(QDir::Files, QDir::Name)) {
        const QString nimi = t.fileName();
        if (jatetaanPois(lahde, nimi, suodatinKansio, suodatinTiedosto, suodatinTarkenne))
            continue;
        Kopiointi &k = kopiointi();
        if (k.edistyminen) {
            k.edistyminen->askel(k.tehtyjaTiedostoja, t.filePath());
            k.edistyminen->bytes(k.tehtyjaTavuja, k.tavuja);
        }
        // Raised before the copying, so a file that fails still moves the progress on.
        ++k.tehtyjaTiedostoja;
        k.tehtyjaTavuja += t.size();
        const QString kohdeTiedosto = kohde + u'/' + nimi;
        try {
            kopioiTiedosto(t.filePath(), kohdeTiedosto);
        } catch (const platform::VbError &e) {
            const bool tyotiedosto = nimi.endsWith(QStringLiteral(".ldb"), Qt::CaseInsensitive)
                                     || nimi.endsWith(QStringLiteral(".tmp"), Qt::CaseInsensitive);
            // Error 70 on an ".ldb" or ".tmp" work file is passed over without a listing; with
            // another error number these files are listed too.
            if (e.number() == 70 && tyotiedosto)
                continue;
            listaa(t.filePath(), kohdeTiedosto, false, syyTeksti(e));
        }
    }

    for (const QString &nimi : alikansiot)
        kopioiPuu(lahde + u'/' + nimi, kohde + u'/' + nimi, suodatinKansio, suodatinTiedosto, suodatinTarkenne);
}

}  // namespace

// Only the count is reset. The file stays on disk until listaa meets a count of 0 and starts it
// with a new header.
void nollaaLoputListaus()
{
    listattuja() = 0;
}

int loputListattuja()
{
    return listattuja();
}

QString loputTiedosto()
{
    return varmuudenTiedosto("loput.bat");
}

void naytaLoputListaus()
{
    if (listattuja() <= 0)
        return;
    platform::forms::setMousePointer(vbDefault);
    VareZevVemu::se_AvaaMuistioon(loputTiedosto());
}

QString varmuudenTiedosto(const char *nimi)
{
    QString juuri = gJuurenPolku;
    // The data root may come with or without its last slash: "/data" and "/data/" both give
    // "/data/varmuus.oma".
    if (!juuri.endsWith(u'/'))
        juuri += u'/';
    return juuri + QString::fromLatin1(nimi);
}

void kirjoitaVarmuusKysymys(bool kysytaan)
{
    platform::text::writeLines(varmuudenTiedosto("varmuus.oma"),
                               {kysytaan ? QStringLiteral("kyllä") : QStringLiteral("ei")});
}

bool pilvitilassa()
{
    return VareZevVemu::fe_pilvi(1) == QStringLiteral("zv");
}

// The row is returned without a parent; the caller must add it to a layout, which then owns it.
QHBoxLayout *okJaPeruutaRivi(QPushButton *ok, QPushButton *peruuta)
{
    auto *rivi = new QHBoxLayout;
    rivi->addStretch();
    rivi->addWidget(ok);
    rivi->addWidget(peruuta);
    return rivi;
}

bool kansiotSisakkain(const QString &kansioA, const QString &kansioB)
{
    const QString a = todellinenPolku(kansioA);
    const QString b = todellinenPolku(kansioB);
    // The added slash keeps /data/yritys2 from counting as inside /data/yritys. The file system's
    // root is tested apart, since "/" with a slash added would match no cleaned path.
    const auto sisalla = [](const QString &sisempi, const QString &ulompi) {
        return sisempi == ulompi || ulompi == QStringLiteral("/")
               || sisempi.startsWith(ulompi + u'/');
    };
    return sisalla(a, b) || sisalla(b, a);
}

// The trailing slash is cut first because fileName() is empty for a path that ends in one:
// "/data/velmor/" gives "/velmor".
QString juurenKansionOsa()
{
    const QString juuri = withoutTrailingSlash(gJuurenPolku);
    const QString nimi = juuri == QStringLiteral("/") ? QString() : QFileInfo(juuri).fileName();
    return u'/' + (nimi.isEmpty() ? QmvAloitus::gQDProjekti : nimi);
}

QString yrityksenKansionOsa()
{
    return u'/' + QFileInfo(withoutTrailingSlash(QmvAloitus::gTyoHakemisto)).fileName();
}

// The test covers the whole path with the company's folder, so each company gets its own month
// copy. For 15 March 2024 the first copy goes under 202403 and later ones that day under 15; that
// day folder is used again on the 15th of other months.
QString automaattisenVarmuuskopionKohde(const QString &perus, const QDate &paiva)
{
    const QString loppu = juurenKansionOsa() + yrityksenKansionOsa();
    const QString kuukausi = perus + u'/' + paiva.toString(QStringLiteral("yyyyMM")) + loppu;
    if (!QFileInfo(kuukausi).isDir())
        return kuukausi;
    return perus + u'/' + paiva.toString(QStringLiteral("dd")) + loppu;
}

QString oletusAutomaattisenKansio()
{
    return QDir::homePath() + QStringLiteral("/velmorvarmuus");
}

QString oletusVarmuuspolku()
{
    return QDir::homePath() + QStringLiteral("/varmuus");
}

void se_LuoHaketKopTstot(const QString &lahde, const QString &kohde, const QString &suodatinKansio,
                         const QString &suodatinTiedosto, const QString &suodatinTarkenne,
                         platform::forms::Edistyminen *edistyminen)
{
    trap({213011, kModuuli, QStringLiteral("se_LuoHaketKopTstot")}, {}, [&] {
        if (lahde.isEmpty() || kohde.isEmpty())
            return;
        // With a target inside the source, kopioiPuu would find the folder it has just made:
        // copying /a into /a/b makes /a/b/b, then /a/b/b/b, without end.
        if (kansiotSisakkain(lahde, kohde)) {
            platform::forms::MsgBox(QStringLiteral("Varmuuskopiota ei tehty, koska kohdekansio ") + kohde
                                        + QStringLiteral(" ja kopioitava kansio ") + lahde
                                        + QStringLiteral(" ovat sisäkkäin. Muuta varmuuskopioinnin kansiota."),
                                    vbExclamation, QStringLiteral("Varmuuskopiointi"));
            return;
        }
        // Clears the counts of an earlier run; this must come before laskePuu, which adds to them.
        kopiointi() = Kopiointi{edistyminen};
        if (edistyminen) {
            laskePuu(lahde, suodatinKansio, suodatinTiedosto, suodatinTarkenne);
            edistyminen->setTotal(kopiointi().tiedostoja);
        }
        kopioiPuu(lahde, kohde, suodatinKansio, suodatinTiedosto, suodatinTarkenne);
        if (edistyminen) {
            // Brings the display to its end even when unreadable folders kept some counted files
            // from being reached.
            edistyminen->askel(kopiointi().tiedostoja);
            edistyminen->bytes(kopiointi().tavuja, kopiointi().tavuja);
        }
    });
    // Placed after the trap so that early returns pass here too; it drops the pointer to the
    // caller's progress object.
    kopiointi() = Kopiointi{};
}

QString VarmuuskopiointiAutomaattisesti()
{
    QString tehty;
    trap({213020, kModuuli, QStringLiteral("VarmuuskopiointiAutomaattisesti")}, {}, [&] {
        if (QmvAloitus::gTyoHakemisto.isEmpty())
            return;
        QString perus;
        {
            // The form is never shown: its constructor loads the saved settings, and in the hosted
            // mode clears the check box, which ends the backup here.
            frmMaaritaAutoVarmuusYhteinen asetukset;
            if (!asetukset.chkTeeAutomaattinenVarmuuskopio->isChecked())
                return;
            perus = withoutTrailingSlash(asetukset.txtHakemistoon->text().trimmed());
        }
        frmVarmuusAutoOdota odota;
        odota.show();
        // Lets the waiting window paint itself before the copy takes over the thread.
        platform::forms::DoEvents();
        // Worked out once and kept: after the copy the month folder exists, and the same call
        // would give the day folder.
        const QString kohde = automaattisenVarmuuskopionKohde(perus, QDate::currentDate());
        nollaaLoputListaus();
        se_LuoHaketKopTstot(withoutTrailingSlash(QmvAloitus::gTyoHakemisto), kohde, QString(), QString(), QString());
        odota.close();
        naytaLoputListaus();
        if (QFileInfo(kohde).isDir())
            tehty = kohde;
    });
    return tehty;
}

}  // namespace VareZevYht2

namespace QmvAloitus {

QString toisenVarmuuskopionKysymys(const QString &automaattisenKohde)
{
    return QStringLiteral("Varmuuskopio tallennettiin juuri automaattisesti kansioon\n") + automaattisenKohde +
           QStringLiteral("\n\nTallennetaanko lisäksi toinen varmuuskopio? Se on toinen, erillinen kopio samoista "
                          "tiedoista toisessa paikassa, esimerkiksi muistitikulla tai verkkolevyllä, jotta tiedot "
                          "säilyvät, vaikka tämän koneen levy vioittuisi.\n\nKyllä avaa Varmuuskopiointi-ikkunan, "
                          "jossa valitset, minne toinen kopio tallennetaan.");
}

void TarjoaVarmuus()
{
    VareZevYht2::trap({213030, QStringLiteral("QmvAloitus"), QStringLiteral("TarjoaVarmuus")}, {}, [&] {
        const QString automaattinen = VareZevYht2::VarmuuskopiointiAutomaattisesti();
        bool kysytaan = false;
        {
            frmMaaritaVarmuus kysymys;
            // Built only to read its check box; the block destroys the form before the question
            // appears.
            kysytaan = kysymys.chkKysyVarmuus->isChecked();
        }
        if (!kysytaan)
            return;
        // After the automatic copy the question says what the second one is and where it goes.
        const QString kysymys = automaattinen.isEmpty() ? QStringLiteral("Tallennetaanko varmuuskopio ?")
                                                        : toisenVarmuuskopionKysymys(automaattinen);
        // The second button, No, is the default, so Enter alone declines the backup.
        if (platform::forms::MsgBox(kysymys, vbYesNo + vbDefaultButton2, platform::forms::AppTitle())
            != vbYes)
            return;
        // Selected before the backup window is constructed, as the window is opened for this
        // database.
        gValittuTietokanta = gLaskutustietokanta;
        platform::forms::setMousePointer(vbDefault);
        frmVarmuusYhteinen ikkuna;
        platform::forms::showModal(ikkuna);
    });
}

}  // namespace QmvAloitus
