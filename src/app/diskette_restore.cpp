/*
 * Finds the restorable files in a chosen folder, builds checked copies of them in a staging folder
 * of the company, and swaps the whole set in at the end. The command at the bottom drives it: it
 * claims the company, then lists and stages the files of one medium after another, asks about
 * files that failed, and swaps. Until the swap the company's own files stay untouched, so leaving
 * early only discards the staging folder. The staged names, the failures and the claim are
 * collected in one object that lives through the whole run.
 */
#include "app/diskette_restore.h"

#include "app/backup_media.h"
#include "app/compressed_files.h"
#include "app/diskette_backup.h"
#include "app/frmVarmuusPalautus.h"
#include "app/frmVuodet.h"
#include "company/company_claim.h"
#include "company/restore_swap.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/in_use_refusal.h"
#include "foundation/settings_files.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/progress.h"
#include "platform/forms/screen.h"
#include "platform/shell/casepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <vector>

using namespace platform::forms;

namespace levykevarmuus {

namespace {

const QString kPalautusLf = QStringLiteral("\n");
const QString kOtsikko = QStringLiteral("Varmuuskopion palautus");

// One kind of restorable file. `osa` points to the box of the parts dialog that selects the kind,
// so the table alone ties name endings to choices. `tietokanta` makes the staged file pass the
// database checks whatever it contains.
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

// Whether the file begins as an old program's Jet database.
bool jetTietokanta(const QString &polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The signature starts after four leading bytes and is 15 characters long, hence 19 bytes read
    // and 4 dropped. A shorter file leaves a shorter array, which equals neither text.
    const QByteArray alku = f.read(19).mid(4);
    return alku == "Standard Jet DB" || alku == "Standard ACE DB";
}

// Whether the file begins as a database does: this program's, another program's SQLite, or an old Jet one.
bool tietokantaSisallolta(const QString &polku)
{
    return platform::dao::isSqliteFile(polku) || jetTietokanta(polku);
}

// Why the file is no sound database of this program, or the empty text. (The staged file's own
// path is no concern of the user's: the reasons name no path.)
QString tietokannanVika(const QString &polku)
{
    // The Jet test comes first so that an old database gets its own explanation instead of the
    // general one below.
    if (jetTietokanta(polku))
        return QStringLiteral("tiedosto on vanhan ohjelman Jet-muotoinen tietokanta, jota tämä ohjelma ei käytä");
    if (!platform::dao::isProgramDatabase(polku))
        return QStringLiteral("tiedosto ei ole tämän ohjelman tietokanta");
    // A database that cannot even be read becomes a reason text like the others, so one bad file
    // is listed and the rest of the medium is still staged.
    try {
        const QStringList ongelmat = platform::dao::checkIntegrity(polku);
        // Only the first problem is quoted, to keep the message to one line per file.
        if (!ongelmat.isEmpty())
            return QStringLiteral("tietokanta on vioittunut (") + ongelmat.first() + u')';
    } catch (const platform::VbError &e) {
        return QStringLiteral("tietokantaa ei voi lukea (virhe ") + QString::number(e.number()) + u')';
    }
    return {};
}

// The medium's file written into `kohde` through the writer: expanded or copied as it is. The
// empty text when it is whole; `keskeytetty` set when the progress stopped it.
QString kirjoitaKohteeseen(const Palautettava &t, const QString &kohde, const std::function<bool(qint64)> &edistyminen,
                           bool &keskeytetty)
{
    VarmistettuKirjoitus kirjoitus(kohde);
    kirjoitus.asetaEdistyminen(edistyminen);
    // Called only after the writer has failed. It tells a stop by the user, which ends the whole
    // restore, from a write error, which costs only this file.
    const auto kirjoitusvirhe = [&] {
        keskeytetty = kirjoitus.tulos().laji == Kirjoitusvirhe::Keskeytetty;
        return QStringLiteral("tiedostoa ei voi kirjoittaa (") + kirjoitus.tulos().teksti + u')';
    };
    if (t.pakattu) {
        const QString syy = puraPakattu(t.lahde, kirjoitus);
        // The writer is asked before `syy`: when writing fails or is stopped, expanding fails too,
        // and its reason would hide the real cause and leave `keskeytetty` unset.
        if (!kirjoitus.tulos().onnistui())
            return kirjoitusvirhe();
        if (!syy.isEmpty())
            return syy;
    } else {
        QFile lahde(t.lahde);
        if (!lahde.open(QIODevice::ReadOnly))
            return QStringLiteral("tiedostoa ei voi lukea (") + lahde.errorString() + u')';
        QByteArray puskuri(64 * 1024, Qt::Uninitialized);
        for (;;) {
            const qint64 n = lahde.read(puskuri.data(), puskuri.size());
            // A negative count is a read error and zero is the end of the file. Treating them
            // alike would let a half-read file pass as whole.
            if (n < 0)
                return QStringLiteral("tiedostoa ei voi lukea (") + lahde.errorString() + u')';
            if (n == 0)
                break;
            if (!kirjoitus.kirjoita(puskuri.constData(), n))
                return kirjoitusvirhe();
        }
    }
    // The file gets its final name in `kohde` only here, so every earlier return leaves no
    // finished file under that name.
    if (!kirjoitus.valmis())
        return kirjoitusvirhe();
    return {};
}

}  // namespace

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
            // A name matches only one row of the table, so a cleared box settles it and the
            // remaining rows need no look.
            if (!(osat.*laji.osa))
                break;
            Palautettava p;
            p.lahde = tieto.absoluteFilePath();
            // The underscore gives way to the last letter of the plain ending: "firma.qa_" becomes
            // "firma.qa" plus "s", "firma.qas". The test on the stamp file below uses this
            // expanded name, so "aikleima.om_" is left out as well.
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

// The state of one restore. `varaus` is optional because the claim is taken after construction. A
// target name is never in `lavastetut` once its latest copy has failed.
struct Palautus::Tila {
    QString yritys;
    std::optional<yritysvaraus::Yritysvaraus> varaus;
    QStringList lavastetut;  // names in the staging folder, each the name it takes in the company folder
    QList<Palauttamaton> palauttamattomat;
    bool vaihdettu = false;

    // The file of the company folder that the medium's file replaces (in the spelling found there),
    // or the name it gets.
    QString kohteenNimi(const Palautettava &t) const
    {
        // The company folder is searched without regard to case. With "Firma.QAS" there, the
        // medium's "firma.qas" takes that spelling and replaces it, instead of landing beside it
        // as a second file where case matters.
        const QString loydetty =
            platform::shell::findFileIgnoringCase(VareZevYht2::withoutTrailingSlash(yritys), t.nimi);
        return loydetty.isEmpty() ? t.nimi : QFileInfo(loydetty).fileName();
    }

    // Also withdraws a copy staged earlier under the same target name, for example from a previous
    // medium, so the swap never looks for a file that the caller has removed.
    void merkitse(const QString &nimi, const QString &kohde, const QString &syy)
    {
        lavastetut.removeAll(kohde);
        palauttamattomat.append({nimi, syy});
    }
};

Palautus::Palautus(const QString &yritys) : d(std::make_unique<Tila>())
{
    d->yritys = yritys;
}

// This body runs before `d` is destroyed, so a claim that was taken still stands while the staging
// folder is removed.
Palautus::~Palautus()
{
    if (!d->vaihdettu)
        QDir(palautusvaihto::vaihtokansio(d->yritys)).removeRecursively();
}

void Palautus::varaa(const QString &nimi)
{
    // When the claim is refused the exception passes to the caller and the optional stays empty.
    d->varaus.emplace(d->yritys, nimi);
}

const QList<Palauttamaton> &Palautus::palauttamattomat() const
{
    return d->palauttamattomat;
}

int Palautus::lavastettuja() const
{
    return int(d->lavastetut.size());
}

// May be called once for each medium; the staged names and the failures add up over the calls.
// False means only that the user stopped. A file that fails is recorded and the loop goes on.
bool Palautus::lavasta(const QList<Palautettava> &tiedostot, Edistyminen *edistyminen)
{
    const QString vaihto = palautusvaihto::vaihtokansio(d->yritys);
    // Without a staging folder nothing can be made, so every file is recorded as failed. The
    // result is still true, since the user did not stop anything.
    if (!QFileInfo(vaihto).isDir() && !QDir().mkpath(vaihto)) {
        for (const Palautettava &t : tiedostot)
            d->merkitse(QFileInfo(t.lahde).fileName(), t.nimi,
                        QStringLiteral("kansiota ") + vaihto + QStringLiteral(" ei voi luoda"));
        return true;
    }
    if (edistyminen)
        edistyminen->setTotal(tiedostot.size());
    for (int i = 0; i < tiedostot.size(); ++i) {
        const Palautettava &t = tiedostot.at(i);
        const QString nimi = QFileInfo(t.lahde).fileName();
        const QString kohde = d->kohteenNimi(t);
        if (edistyminen && !edistyminen->askel(i, nimi))
            return false;
        // A file cannot take the place of a folder, so this is caught now rather than in the
        // middle of the swap.
        if (QFileInfo(d->yritys + kohde).isDir()) {
            d->merkitse(nimi, kohde, QStringLiteral("yrityksen kansiossa on samanniminen kansio"));
            continue;
        }
        // Used only as the total for the byte display; a compressed file's size on the medium
        // would be too small, because the bytes counted are the expanded ones.
        const qint64 koko = t.pakattu ? ilmoitettuPituus(t.lahde) : QFileInfo(t.lahde).size();
        // Stays empty without a progress window. The lambda refers to locals of this round, which
        // outlive the one call that uses it.
        std::function<bool(qint64)> tavut;
        if (edistyminen)
            tavut = [&](qint64 n) { return edistyminen->bytes(n, koko); };
        bool keskeytetty = false;
        QString syy = kirjoitaKohteeseen(t, vaihto + kohde, tavut, keskeytetty);
        if (keskeytetty)
            return false;
        // A database, whatever the name says, or a file in place of one, must be a sound database of this program.
        const QString vanha = d->yritys + kohde;
        // Three cases call for the check: the kind is a database, the content begins like one, or
        // the file being replaced is one. So an ".oma" holding plain text passes unchecked, unless
        // the company's file of that name is an SQLite database.
        if (syy.isEmpty()
            && (t.tietokanta || tietokantaSisallolta(vaihto + kohde)
                || (QFileInfo(vanha).isFile() && platform::dao::isSqliteFile(vanha))))
            syy = tietokannanVika(vaihto + kohde);
        if (!syy.isEmpty()) {
            QFile::remove(vaihto + kohde);
            d->merkitse(nimi, kohde, syy);
            continue;
        }
        // A later file with the same target overwrites the staged copy, and the name must still be
        // listed once, or the swap would handle it twice.
        if (!d->lavastetut.contains(kohde))
            d->lavastetut.append(kohde);
    }
    return !edistyminen || edistyminen->askel(tiedostot.size());
}

void Palautus::vaihda(const QDateTime &hetki)
{
    // Every file replaced is held first: nothing is moved while another workstation has one open or
    // a connection of this program is writing to one.
    std::vector<platform::dao::FileClaim> varaukset;
    for (const QString &nimi : std::as_const(d->lavastetut)) {
        // A file that is new to the company has nothing to claim.
        if (QFileInfo::exists(d->yritys + nimi))
            varaukset.emplace_back(d->yritys + nimi, platform::dao::FileClaim::Purpose::Replace);
    }
    palautusvaihto::vaihda(d->yritys, d->lavastetut, palautusvaihto::turvakansionNimi(d->yritys, hetki));
    // Set only after the swap has returned; before that the destructor still clears the staging
    // folder.
    d->vaihdettu = true;
}

}  // namespace levykevarmuus

namespace QmvAloitus {

using namespace levykevarmuus;

namespace {

// True when the medium is one of several and not the last one of its backup.
bool levykkeitaOnLisaa(const QString &kansio)
{
    // A folder without "tietoja.txt" counts as a complete backup. With one, every value other than
    // TRUE, in upper or lower case, means that more media may follow.
    const QString tietoja =
        platform::shell::findFileIgnoringCase(VareZevYht2::withoutTrailingSlash(kansio), QStringLiteral("tietoja.txt"));
    if (tietoja.isEmpty())
        return false;
    return VareZevYht2::fe_LueAsetus(tietoja, QString(), QStringLiteral("VIIMEINENLEVYKE")).compare(QStringLiteral("TRUE"), Qt::CaseInsensitive)
           != 0;
}

QString luettelo(const QList<Palauttamaton> &tiedostot)
{
    QStringList rivit;
    for (const Palauttamaton &t : tiedostot)
        rivit << t.nimi + QStringLiteral(": ") + t.syy;
    return rivit.join(kPalautusLf);
}

// A refusal because another workstation is in the company or has a file open: a plain box.
bool kaytossa(const platform::VbError &e)
{
    // True means the refusal has been told to the user and the caller just ends; on false the
    // caller rethrows the error.
    return VareZevYht2::kerroKaytossa(e, kOtsikko, QStringLiteral("Varmuuskopiota ei palautettu; yritys on ennallaan."));
}

}  // namespace

void PalautaVarmuuskopio()
{
    // Declared outside the lambda because a `return` in there leaves only the lambda: the lines
    // after it run for every outcome and need to know whether the swap was done.
    bool naytetaanLista = false;
    VareZevYht2::trap({213070, QStringLiteral("QmvAloitus"), QStringLiteral("PalautaVarmuuskopio")}, {}, [&] {
        // A copy, so that the whole run keeps to one folder while dialogs are open.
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
        // The later steps expect a folder path that ends in a slash.
        if (!lahde.endsWith(u'/'))
            lahde += u'/';

        frmVarmuusPalautus *osat = frmVarmuusPalautus::lataa();
        showModal(*osat);
        if (gPeruutettu)
            return;
        const Palautusosat valitut = osat->valitutOsat();

        // From here on each `return` destroys this object, which removes the staged files and
        // gives up the claim. It is made before the claim and used for all media.
        Palautus palautus(yritys);
        try {
            palautus.varaa(gYrityksenNimi);
        } catch (const platform::VbError &e) {
            if (!kaytossa(e))
                throw;
            return;
        }
        // Optional so that the window can be closed before a message box and opened again for the
        // swap.
        std::optional<Edistyminen> edistyminen(std::in_place, kOtsikko, 0);
        edistyminen->setStopCaption(QStringLiteral("&Peruuta"));
        int loydettyja = 0;
        for (;;) {
            // The same path is listed anew on each round, as the next medium is expected to appear
            // in the same folder.
            const QList<Palautettava> tiedostot = palautettavat(lahde, valitut);
            // Counts the files found, not the ones staged, so that an empty folder can be told
            // from one where every file failed.
            loydettyja += int(tiedostot.size());
            if (!palautus.lavasta(tiedostot, &*edistyminen)) {
                edistyminen.reset();
                MsgBox(QStringLiteral("Varmuuskopion palautus peruttiin; yritys on ennallaan."), vbInformation, kOtsikko);
                return;
            }
            if (!levykkeitaOnLisaa(lahde))
                break;
            // No here, or Cancel in the next box, ends only the collecting; what has been staged
            // so far goes on to the swap.
            if (MsgBox(QStringLiteral("Onko varmuuskopiolevyjä vielä lisää?"), vbYesNo + vbInformation,
                       QStringLiteral("Levyke kopioitu"))
                == vbNo)
                break;
            if (MsgBox(QStringLiteral("Vaihda asemaan seuraava varmuuskopiolevy."), vbOKCancel + vbInformation,
                       QStringLiteral("Vaihda levyke"))
                == vbCancel)
                break;
        }

        if (loydettyja == 0) {
            edistyminen.reset();
            MsgBox(QStringLiteral("Kansiosta ") + lahde + QStringLiteral(" ei löytynyt palautettavia tiedostoja."),
                   vbExclamation, kOtsikko);
            return;
        }
        // A reference into `palautus`, valid to the end of the lambda and used again in the final
        // message.
        const QList<Palauttamaton> &viat = palautus.palauttamattomat();
        if (!viat.isEmpty()) {
            edistyminen.reset();
            const QString alku = QStringLiteral("Näitä tiedostoja ei voi palauttaa:") + kPalautusLf + kPalautusLf + luettelo(viat)
                                 + kPalautusLf + kPalautusLf;
            if (palautus.lavastettuja() == 0) {
                MsgBox(alku + QStringLiteral("Varmuuskopiota ei palautettu; yritys on ennallaan."), vbExclamation, kOtsikko);
                return;
            }
            // The second button, No, is the default, so pressing Enter does not accept a partial
            // restore.
            if (MsgBox(alku + QStringLiteral("Palautetaanko muut?"), vbYesNo + vbExclamation + vbDefaultButton2, kOtsikko)
                != vbYes)
                return;
            // The window was closed for the question; without a new one the calls below would use
            // an empty optional.
            edistyminen.emplace(kOtsikko, palautus.lavastettuja());
        }

        // The swap: quick, and no longer stopped.
        edistyminen->setStoppable(false);
        edistyminen->askel(palautus.lavastettuja(), QStringLiteral("Tiedostot vaihdetaan"));
        try {
            palautus.vaihda(VareZevYht2::nykyhetki());
        } catch (const platform::VbError &e) {
            edistyminen.reset();
            if (!kaytossa(e))
                throw;
            return;
        }
        edistyminen.reset();
        // Reached only when the swap has succeeded; a refused one has returned or thrown above.
        naytetaanLista = true;
        if (viat.isEmpty())
            MsgBox(QStringLiteral("Varmuuskopio palautettu"), vbInformation, QStringLiteral("Varmuuskopio palautettu"));
        else
            MsgBox(QStringLiteral("Kaikkia tiedostoja ei palautettu. Palauttamatta jäivät:") + kPalautusLf + kPalautusLf + luettelo(viat),
                   vbExclamation, kOtsikko);
    });
    setMousePointer(vbDefault);
    // The list shows what was restored: the window is loaded afresh.
    if (naytetaanLista && frmVuodet::ladattu()) {
        frmVuodet::pura();
        frmVuodet::nayta();
    }
}

}  // namespace QmvAloitus
