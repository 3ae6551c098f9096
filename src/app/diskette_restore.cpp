#include "app/diskette_restore.h"

#include "app/backup_media.h"
#include "app/compressed_files.h"
#include "app/diskette_backup.h"
#include "app/frmVarmuusPalautus.h"
#include "app/frmVuodet.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/settings_files.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "platform/shell/casepaths.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace platform::forms;

namespace levykevarmuus {

namespace {

const QString kPalautusLf = QStringLiteral("\n");

struct Laji {
    const char *pakattu;  // the last three characters of a compressed file's name
    const char *tavallinen;
    bool Palautusosat::*osa;
    bool tietokanta;
};

const Laji kLajit[] = {
    {"qa_", "qas", &Palautusosat::laskutustietokanta, true},
    {"wa_", "wak", &Palautusosat::asiakaskortisto, true},
    {"wt_", "wtk", &Palautusosat::tuotekortisto, true},
    {"om_", "oma", &Palautusosat::maaritystiedostot, false},
    {"lo_", "lom", &Palautusosat::lomakesovitukset, false},
};

QByteArray tiiviste(const QString &polku)
{
    QFile f(polku);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
        return {};
    return h.result();
}

// The medium's file written into `kohde` through the writer: expanded or copied as it is.
QString kirjoitaKohteeseen(const Palautettava &t, const QString &kohde)
{
    VarmistettuKirjoitus kirjoitus(kohde);
    if (t.pakattu) {
        const QString syy = puraPakattu(t.lahde, kirjoitus);
        if (!syy.isEmpty())
            return syy;
    } else {
        QFile lahde(t.lahde);
        if (!lahde.open(QIODevice::ReadOnly))
            return QStringLiteral("tiedostoa ei voi lukea (") + lahde.errorString() + u')';
        QByteArray puskuri(64 * 1024, Qt::Uninitialized);
        for (;;) {
            const qint64 n = lahde.read(puskuri.data(), puskuri.size());
            if (n < 0)
                return QStringLiteral("tiedostoa ei voi lukea (") + lahde.errorString() + u')';
            if (n == 0)
                break;
            if (!kirjoitus.kirjoita(puskuri.constData(), n))
                return QStringLiteral("tiedostoa ei voi kirjoittaa (") + kirjoitus.tulos().teksti + u')';
        }
    }
    if (!kirjoitus.valmis())
        return QStringLiteral("tiedostoa ei voi kirjoittaa (") + kirjoitus.tulos().teksti + u')';
    return {};
}

// The file about to be replaced is copied into the safety folder first; a file already taken
// there in this restore keeps its first copy. The empty text when it is safe.
QString turvaaVanha(const QString &vanha, const QString &turvakansio)
{
    if (!QDir().mkpath(turvakansio))
        return QStringLiteral("kansiota ") + turvakansio + QStringLiteral(" ei voi luoda vanhojen tiedostojen talteen ottamiseksi");
    const QString kopio = turvakansio + u'/' + QFileInfo(vanha).fileName();
    if (QFileInfo::exists(kopio))
        return {};
    const QString eiTalteen = QStringLiteral("nykyistä tiedostoa ei voitu ottaa talteen (");
    if (platform::dao::isProgramDatabase(vanha)) {
        try {
            platform::dao::Database db = platform::dao::Database::open(vanha, platform::dao::OpenMode::ReadOnly);
            db.backupTo(kopio);
            db.Close();
        } catch (const platform::VbError &e) {
            return eiTalteen + e.description() + u')';
        }
        return {};
    }
    const Kirjoitustulos tulos = kopioiVarmistaen(vanha, kopio);
    return tulos.onnistui() ? QString() : eiTalteen + tulos.teksti + u')';
}

// Why the file is no sound database of this program, or the empty text.
QString tietokannanVika(const QString &polku)
{
    try {
        if (!platform::dao::isProgramDatabase(polku)) {
            platform::dao::Database::open(polku, platform::dao::OpenMode::ReadOnly).Close();  // names an old Jet file
            return QStringLiteral("tiedosto ei ole tämän ohjelman tietokanta");
        }
        const QStringList ongelmat = platform::dao::checkIntegrity(polku);
        if (!ongelmat.isEmpty())
            return QStringLiteral("tietokanta on vioittunut (") + ongelmat.first() + u')';
    } catch (const platform::VbError &e) {
        return e.description();
    }
    return {};
}

QString palautaTietokanta(const Palautettava &t, const QString &kohde, const QString &turvakansio)
{
    // The database is made whole and checked beside its target before anything is replaced.
    const QFileInfo kohdeTieto(kohde);
    const QString valmis = kohdeTieto.absolutePath() + QStringLiteral("/~") + kohdeTieto.fileName() + QStringLiteral(".palautus");
    QString syy = kirjoitaKohteeseen(t, valmis);
    if (syy.isEmpty())
        syy = tietokannanVika(valmis);
    if (syy.isEmpty() && QFileInfo::exists(kohde))
        syy = turvaaVanha(kohde, turvakansio);
    const QByteArray odotettu = syy.isEmpty() ? tiiviste(valmis) : QByteArray();
    if (syy.isEmpty()) {
        try {
            platform::dao::replaceDatabaseFile(valmis, kohde);
        } catch (const platform::VbError &e) {
            syy = e.description();
        }
    }
    QFile::remove(valmis);
    if (syy.isEmpty() && (odotettu.isEmpty() || tiiviste(kohde) != odotettu))
        syy = QStringLiteral("palautettu tiedosto ei vastaa varmuuskopiota, kun se luettiin takaisin");
    return syy;
}

}  // namespace

QString turvakansionNimi(const QDateTime &hetki)
{
    return QStringLiteral("vanhat-ennen-palautusta-") + hetki.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QList<Palautettava> palautettavat(const QString &kansio, const Palautusosat &osat)
{
    QList<Palautettava> tulos;
    const QDir hakemisto(kansio);
    // Plain files only: no links, no folders, nothing hidden.
    const QFileInfoList tiedostot = hakemisto.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &tieto : tiedostot) {
        if (tieto.isSymLink() || !tieto.isFile())
            continue;
        const QString nimi = tieto.fileName().toLower();
        for (const Laji &laji : kLajit) {
            const bool pakattu = nimi.endsWith(QLatin1String(laji.pakattu));
            if (!pakattu && !nimi.endsWith(QLatin1String(laji.tavallinen)))
                continue;
            if (!(osat.*laji.osa))
                break;
            Palautettava p;
            p.lahde = tieto.absoluteFilePath();
            p.nimi = pakattu ? nimi.left(nimi.size() - 1) + QLatin1Char(laji.tavallinen[2]) : nimi;
            p.pakattu = pakattu;
            p.tietokanta = laji.tietokanta;
            // The work-time stamps of the company are its own, never a backup's.
            if (!p.nimi.endsWith(QStringLiteral("aikleima.oma")))
                tulos << p;
            break;
        }
    }
    return tulos;
}

QString palautaTiedosto(const Palautettava &t, const QString &yritys, const QString &turvakansio)
{
    const QString loydetty = platform::shell::findFileIgnoringCase(VareZevYht2::withoutTrailingSlash(yritys), t.nimi);
    const QString kohde = loydetty.isEmpty() ? yritys + t.nimi : loydetty;
    if (QFileInfo(kohde).isDir())
        return QStringLiteral("yrityksen kansiossa on samanniminen kansio");
    if (t.tietokanta)
        return palautaTietokanta(t, kohde, turvakansio);
    if (QFileInfo::exists(kohde)) {
        const QString syy = turvaaVanha(kohde, turvakansio);
        if (!syy.isEmpty())
            return syy;
    }
    return kirjoitaKohteeseen(t, kohde);
}

}  // namespace levykevarmuus

namespace QmvAloitus {

using namespace levykevarmuus;

namespace {

// True when the medium is one of several and not the last one of its backup.
bool levykkeitaOnLisaa(const QString &kansio)
{
    const QString tietoja =
        platform::shell::findFileIgnoringCase(VareZevYht2::withoutTrailingSlash(kansio), QStringLiteral("tietoja.txt"));
    if (tietoja.isEmpty())
        return false;
    return VareZevYht2::fe_LueAsetus(tietoja, QString(), QStringLiteral("VIIMEINENLEVYKE")).compare(QStringLiteral("TRUE"), Qt::CaseInsensitive)
           != 0;
}

}  // namespace

void PalautaVarmuuskopio()
{
    bool naytetaanLista = false;
    VareZevYht2::trap({213070, QStringLiteral("QmvAloitus"), QStringLiteral("PalautaVarmuuskopio")}, {}, [&] {
        const QString yritys = gTyoHakemisto;
        if (yritys.isEmpty())
            return;
        if (MsgBox(QStringLiteral("Varmuuskopion palauttaminen onnistuu parhaiten seuraavasti:") + kPalautusLf
                       + QStringLiteral("(1) poistutaan ohjelmasta") + kPalautusLf + QStringLiteral("(2) käynnistetään ohjelma") + kPalautusLf
                       + QStringLiteral("(3) valitaan yritys") + kPalautusLf + QStringLiteral("(4) valitaan Tiedosto|Palauta varmuuskopio")
                       + kPalautusLf + kPalautusLf + QStringLiteral("Aloitetaanko varmuuskopion palauttaminen?") + kPalautusLf,
                   vbYesNo + vbInformation, QStringLiteral("Palautetaan varmuuskopio"))
            == vbNo)
            return;

        CommonDialog valitsin;
        valitsin.InitDir = irrotettavienMedioidenKansio();
        valitsin.DialogTitle = QStringLiteral("Missä polussa varmuuskopio sijaitsee?");
        valitsin.CancelError = false;
        if (!valitsin.ShowFolder() || valitsin.FileName.isEmpty())
            return;
        QString lahde = valitsin.FileName;
        if (!lahde.endsWith(u'/'))
            lahde += u'/';

        frmVarmuusPalautus *osat = frmVarmuusPalautus::lataa();
        showModal(*osat);
        if (gPeruutettu)
            return;
        const Palautusosat valitut = osat->valitutOsat();

        const QString turvakansio = yritys + turvakansionNimi(VareZevYht2::nykyhetki());
        int loydettyja = 0;
        QStringList palauttamatta;
        for (;;) {
            {
                HourGlass odota;
                for (const Palautettava &t : palautettavat(lahde, valitut)) {
                    ++loydettyja;
                    const QString syy = palautaTiedosto(t, yritys, turvakansio);
                    if (!syy.isEmpty())
                        palauttamatta << QFileInfo(t.lahde).fileName() + QStringLiteral(": ") + syy;
                    DoEvents();
                }
            }
            if (!levykkeitaOnLisaa(lahde))
                break;
            if (MsgBox(QStringLiteral("Onko varmuuskopiolevyjä vielä lisää?"), vbYesNo + vbInformation,
                       QStringLiteral("Levyke kopioitu"))
                == vbNo)
                break;
            if (MsgBox(QStringLiteral("Vaihda asemaan seuraava varmuuskopiolevy."), vbOKCancel + vbInformation,
                       QStringLiteral("Vaihda levyke"))
                == vbCancel)
                break;
        }

        setMousePointer(vbDefault);
        if (loydettyja == 0) {
            MsgBox(QStringLiteral("Kansiosta ") + lahde + QStringLiteral(" ei löytynyt palautettavia tiedostoja."),
                   vbExclamation, QStringLiteral("Varmuuskopion palautus"));
        } else if (palauttamatta.isEmpty()) {
            MsgBox(QStringLiteral("Varmuuskopio palautettu"), vbInformation, QStringLiteral("Varmuuskopio palautettu"));
        } else {
            MsgBox(QStringLiteral("Kaikkia tiedostoja ei palautettu. Palauttamatta jäivät:") + kPalautusLf + kPalautusLf
                       + palauttamatta.join(kPalautusLf),
                   vbExclamation, QStringLiteral("Varmuuskopion palautus"));
        }
        naytetaanLista = true;
    });
    setMousePointer(vbDefault);
    // The list shows what was restored: the window is loaded afresh.
    if (naytetaanLista && frmVuodet::ladattu()) {
        frmVuodet::pura();
        frmVuodet::nayta();
    }
}

}  // namespace QmvAloitus
