/*
 * Backs up the company's invoicing database, registers and settings files onto removable media,
 * asking the user to change the medium when needed. Each medium gets a "tietoja.txt" with the
 * run's identifier and the medium's number, which is how a changed medium is recognised.
 * TeeVarmuuskopioUusi drives the run: it writes that file, copies the files one by one and writes
 * the file again with the mark of the last medium. The state of the run lives in one shared Ajo,
 * and a cancel travels through the global gPeruutettu, which callers test after each step that may
 * ask something.
 */
#include "app/diskette_backup.h"

#include "app/backup_media.h"
#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/settings_files.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/progress.h"
#include "platform/forms/screen.h"
#include "platform/shell/casepaths.h"
#include "platform/shell/environment.h"
#include "platform/shell/privatefolder.h"
#include "platform/text/codepages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace platform::forms;

namespace levykevarmuus {

namespace {

const QString kLevykeLf = QStringLiteral("\n");

// The run in progress; cleared when a run begins.
struct Ajo {
    QString tunniste;       // when the run began
    int levyke = 0;         // the medium's number in the run
    QString tietoja;        // "tietoja.txt" of the medium in use
    bool korvataan = false; // files already on the medium are replaced without asking
    platform::forms::Edistyminen *edistyminen = nullptr;  // the run's progress window
};

// The single state shared by the functions here. It outlives the run, so the number and the
// identifier can still be read afterwards, until the next run replaces them.
Ajo &ajo()
{
    static Ajo a;
    return a;
}

// Also serves as the run's identifier, with a precision of one second, such as "5.3.2025 9:07:02".
QString hetkiTekstina()
{
    return VareZevYht2::nykyhetki().toString(QStringLiteral("d.M.yyyy H:mm:ss"));
}

// The file of that name in the folder in the spelling found there, else the name as given.
QString kohteenPolku(const QString &kansio, const QString &nimi)
{
    // `kansio` must end in "/", because the fallback appends the name to it. A "TIETOJA.TXT"
    // already on the medium is thus reused and does not get a second file beside it.
    const QString loydetty = platform::shell::findFileIgnoringCase(VareZevYht2::withoutTrailingSlash(kansio), nimi);
    return loydetty.isEmpty() ? kansio + nimi : loydetty;
}

// The invoicing database and the registers are copied through the online backup; the settings
// and layout files as they are, also when one of them is a database.
bool kopioidaanVarmuuskopiona(const QString &tiedosto)
{
    // The lower-cased name is tested first, so ".OMA" counts as a settings file as well and its
    // contents are not looked at.
    const QString nimi = tiedosto.toLower();
    if (nimi.endsWith(QStringLiteral(".oma")) || nimi.endsWith(QStringLiteral(".lom")))
        return false;
    return platform::dao::isSqliteFile(tiedosto);
}

// The bytes of the file being copied, in the run's progress window.
std::function<bool(qint64)> tavut(qint64 koko)
{
    // The window's address is taken when the callback is made, so the window must stay alive until
    // the copy ends. Without a window an empty function is returned. The callback answers true on
    // every call, in line with a run that cannot be stopped from the window.
    platform::forms::Edistyminen *edistyminen = ajo().edistyminen;
    if (!edistyminen)
        return {};
    return [edistyminen, koko](qint64 n) {
        edistyminen->bytes(n, koko);
        return true;
    };
}

// Copies the file onto the medium; `pituus` gets the length of what was copied.
Kirjoitustulos kopioiLevykkeelle(const QString &tiedosto, const QString &kohde, qint64 &pituus)
{
    pituus = QFileInfo(tiedosto).size();
    if (!kopioidaanVarmuuskopiona(tiedosto))
        return kopioiVarmistaen(tiedosto, kohde, tavut(pituus));
    const QString kopio = platform::shell::privateWorkFolder() + QStringLiteral("/levykekopio-")
                          + QFileInfo(tiedosto).fileName();
    // A snapshot left by an earlier attempt is removed before the new one is made under the same
    // name.
    QFile::remove(kopio);
    // The database is first backed up into the private work folder and only the finished snapshot
    // goes to the medium. A database error is returned as a write result of kind `Muu`, so the
    // caller can offer a retry as for other failures.
    try {
        platform::dao::Database db = platform::dao::Database::open(tiedosto, platform::dao::OpenMode::ReadOnly);
        db.backupTo(kopio);
        db.Close();
    } catch (const platform::VbError &e) {
        QFile::remove(kopio);
        return {Kirjoitusvirhe::Muu, e.number(), e.description()};
    }
    // The snapshot's length replaces the original's, since this is what has to fit on the medium
    // and what the messages show.
    pituus = QFileInfo(kopio).size();
    const Kirjoitustulos tulos = kopioiVarmistaen(kopio, kohde, tavut(pituus));
    // The snapshot is removed whether or not the write succeeded; a retry makes a new one.
    QFile::remove(kopio);
    return tulos;
}

// The text ends in a line feed so that a question can be appended to it.
QString eiVoiKirjoittaa()
{
    return QStringLiteral("Levykkeelle ei voi kirjoittaa.") + kLevykeLf + kLevykeLf
           + QStringLiteral("Tarkista että asemassa on tyhjä, formatoitu levy ja kokeile sitten uudestaan.") + kLevykeLf;
}

// Besides telling the user, this sets gPeruutettu, which is what ends the run in the callers.
void keskeytetty()
{
    setMousePointer(vbDefault);
    MsgBox(QStringLiteral("Varmuuskopiointi keskeytetty.") + kLevykeLf + QStringLiteral("Kaikkia tiedostoja ei ole varmuuskopioitu."),
           vbExclamation, QStringLiteral("Huomautus"));
    QmvAloitus::gPeruutettu = true;
}

// Tells of one skipped file only; gPeruutettu is left alone and the run goes on to the next file.
void eiVarmuuskopioitu(const QString &tiedosto)
{
    MsgBox(QStringLiteral("Tiedostoa ") + tiedosto + QStringLiteral(" ei varmuuskopioitu."), vbExclamation,
           QStringLiteral("Huomautus"));
}

// The medium now in use is checked: another medium is numbered as the next one of the run.
void tarkistaLevyke()
{
    // Stage -1 uses the path remembered from the start of the run, so the folder can be empty
    // here. The overwrite choice is not passed on either: a medium with another run's backup leads
    // to the question even in a run started with "ainapäälle".
    QmvAloitus::TallennaVarmuuskopionTiedot(QString(), -1, QString());
}

// The company's files of one kind ("*.oma"), by name.
QStringList yrityksenTiedostot(const QString &kuvio)
{
    // The work folder must end in "/", as the names found are appended to it to give full paths.
    const QString kansio = QmvAloitus::gTyoHakemisto;
    QStringList polut;
    for (const QString &nimi : VareZevYht2::matchingNames(VareZevYht2::withoutTrailingSlash(kansio), kuvio, false))
        polut << kansio + nimi;
    return polut;
}

}  // namespace

// 0 before the first run of the program.
int levykkeenNumero()
{
    return ajo().levyke;
}

QString ajonTunniste()
{
    return ajo().tunniste;
}

QString irrotettavienMedioidenKansio()
{
    const QString kayttaja = platform::shell::loginName();
    // With an empty login name the paths would be "/media/" and "/run/media/" themselves, so both
    // are skipped. Linux desktops mount a user's removable media under one of the two; the home
    // folder is the answer when neither exists.
    if (!kayttaja.isEmpty()) {
        for (const QString &kansio : {QStringLiteral("/media/") + kayttaja, QStringLiteral("/run/media/") + kayttaja}) {
            if (QFileInfo(kansio).isDir())
                return kansio;
        }
    }
    return QDir::homePath();
}

}  // namespace levykevarmuus

namespace QmvAloitus {

using namespace levykevarmuus;

// `vaihe` is 1 at the start of a run, 0 at its end and -1 when the medium may have been changed. A
// cancel is told through gPeruutettu, as there is no return value.
void TallennaVarmuuskopionTiedot(const QString &kansio, int vaihe, const QString &ylikirjoitus)
{
    VareZevYht2::trap({213061, QStringLiteral("QmvAloitus"), QStringLiteral("TallennaVarmuuskopionTiedot")}, {}, [&] {
        Ajo &a = ajo();
        if (vaihe != -1)
            a.tietoja = kansio + QStringLiteral("tietoja.txt");
        // Stage 1 begins the numbering. An empty identifier does the same, so that the file never
        // gets a blank one.
        if (vaihe == 1 || a.tunniste.isEmpty()) {
            a.tunniste = hetkiTekstina();
            a.levyke = 1;
        }
        const QString tietojaKansio = QFileInfo(a.tietoja).absolutePath() + u'/';
        // The name is looked up again at each use, because the medium, and the spelling found on
        // it, may change while a question is open.
        const auto tietojaTiedosto = [&] { return kohteenPolku(tietojaKansio, QStringLiteral("tietoja.txt")); };

        if (vaihe == -1) {
            if (QFileInfo::exists(tietojaTiedosto())) {
                // The identifier on the medium is this run's own: the medium was not changed and
                // its file is left as it is.
                if (VareZevYht2::fe_LueAsetus(tietojaTiedosto(), QString(), QStringLiteral("TUNNISTE")) == a.tunniste)
                    return;
                // With medium 1 full and one holding an older backup inserted, the number becomes
                // 2, and stage 1 makes the loop below ask before replacing.
                ++a.levyke;
                vaihe = 1;  // a backup of another run is on this medium
            } else {
                // A medium without the file is taken as a new one. The stage stays -1, so nothing
                // is asked and the file is written with the next number.
                ++a.levyke;
            }
        }

        // Each `continue` starts over with the checks, since another medium may now be in the
        // drive.
        for (;;) {
            if (ylikirjoitus == QStringLiteral("ainapäälle")) {
                a.korvataan = true;
            } else if (vaihe >= 1 && QFileInfo::exists(tietojaTiedosto())) {
                if (MsgBox(QStringLiteral("Levykkeelle on jo tallennettu varmuuskopio.") + kLevykeLf
                               + QStringLiteral("Korvataanko vanha varmuuskopio?"),
                           vbYesNo + vbInformation, QStringLiteral("LEVYKKEELLÄ ON JO VARMUUSKOPIO"))
                    == vbNo) {
                    a.korvataan = false;
                    if (MsgBox(QStringLiteral("Vaihda asemaan uusi levyke"), vbOKCancel + vbInformation,
                               QStringLiteral("VAIHDA UUSI LEVYKE"))
                        == vbOK)
                        continue;
                    setMousePointer(vbDefault);
                    MsgBox(QStringLiteral("Varmuuskopiointi keskeytetty"), vbOKOnly,
                           QStringLiteral("Varmuuskopiointi keskeytetty"));
                    gPeruutettu = true;
                    return;
                }
                // The answer also covers the files that follow: KopioiTiedostoKysyen replaces them
                // without asking again.
                a.korvataan = true;
            }

            const QDateTime nyt = VareZevYht2::nykyhetki();
            // The identifier stays the same on all media of the run, while the date and time are
            // those of this write.
            QStringList rivit{QStringLiteral("HAKEMISTO = ") + gTyoHakemisto,
                              QStringLiteral("TUNNISTE = ") + a.tunniste,
                              QStringLiteral("PÄIVÄMÄÄRÄ = ") + nyt.toString(QStringLiteral("d.M.yyyy")),
                              QStringLiteral("KELLONAIKA = ") + nyt.toString(QStringLiteral("H:mm:ss")),
                              QStringLiteral("LEVYKE = ") + QString::number(a.levyke)};
            // Only the closing call adds this line, by writing the whole file again on the medium
            // then in use.
            if (vaihe == 0)
                rivit << QStringLiteral("VIIMEINENLEVYKE = TRUE");
            QByteArray tavut = platform::text::encode(rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                                      platform::text::Codec::Ansi);
            // The buffer reads `tavut` in place, so the array must live until the write is over.
            // Both are made anew on each round, and a retry therefore reads from the beginning.
            QBuffer sisalto(&tavut);
            sisalto.open(QIODevice::ReadOnly);
            const Kirjoitustulos tulos = kirjoitaLaitteesta(sisalto, tietojaTiedosto());
            if (tulos.onnistui())
                return;
            // Only a medium that is not ready can be tried again here; other errors end the run
            // below.
            if (tulos.laji == Kirjoitusvirhe::EiValmis) {
                if (MsgBox(eiVoiKirjoittaa(), vbOKCancel + vbExclamation, tulos.teksti) == vbOK)
                    continue;
                keskeytetty();
                return;
            }
            // Without its identification file the medium cannot be restored as part of the run: stop,
            // saying that no backup was made.
            setMousePointer(vbDefault);
            MsgBox(kansioonEiVoiKirjoittaa(VareZevYht2::withoutTrailingSlash(tietojaKansio), tulos.teksti), vbExclamation,
                   QStringLiteral("Varmuuskopiointi"));
            gPeruutettu = true;
            return;
        }
    });
}

// Copies one file, repeating until it succeeds, the user skips it or the run is cancelled. A skip
// and a success look the same to the caller; only a cancel sets gPeruutettu.
void KopioiTiedostoKysyen(const QString &tiedosto, const QString &kansio)
{
    VareZevYht2::trap({213062, QStringLiteral("QmvAloitus"), QStringLiteral("KopioiTiedostoKysyen")}, {}, [&] {
        for (;;) {
            // Resolved on each round, as a changed medium may hold the file in another spelling or
            // not at all.
            const QString kohde = kohteenPolku(kansio, QFileInfo(tiedosto).fileName());
            if (QFileInfo::exists(kohde) && !ajo().korvataan) {
                const int vastaus = MsgBox(QStringLiteral("Tiedosto ") + tiedosto + QStringLiteral(" on jo levyllä.") + kLevykeLf
                                               + QStringLiteral("Uusi kopioituu vanhan päälle.") + kLevykeLf
                                               + QStringLiteral("Vaihda tarvittaessa tyhjä levyke asemaan.") + kLevykeLf
                                               + QStringLiteral("Kopioidaanko tiedosto ") + tiedosto + u'?',
                                           vbYesNo + vbQuestion, QStringLiteral("TIEDOSTO ON JO LEVYLLÄ"));
                // The message invites the user to change the medium, so the medium is checked
                // before the answer is acted on, also when the answer is no. The check can itself
                // end in a cancel.
                tarkistaLevyke();
                if (gPeruutettu)
                    return;
                if (vastaus == vbNo) {
                    eiVarmuuskopioitu(tiedosto);
                    return;
                }
            }

            qint64 pituus = 0;
            const Kirjoitustulos tulos = kopioiLevykkeelle(tiedosto, kohde, pituus);
            if (tulos.onnistui())
                return;

            const QString koko = QString::number(pituus);
            QString kysymys;
            QString otsikko;
            switch (tulos.laji) {
            case Kirjoitusvirhe::Taynna:
                // A file larger than a whole medium would not fit on an empty one either, so the
                // user is told to use a bigger medium. Otherwise only the remaining space ran out
                // and changing the medium is enough.
                if (pituus > kLevykkeenKoko) {
                    kysymys = QStringLiteral("Tiedosto: ") + tiedosto + QStringLiteral(", koko ") + koko + QStringLiteral(" tavua")
                              + kLevykeLf + QStringLiteral("on (ehkä) liian suuri kopioitavaksi.") + kLevykeLf
                              + QStringLiteral("Vaihda asemaan isompi levy tai kopioi tämä tiedosto muuten.") + kLevykeLf + kLevykeLf
                              + QStringLiteral("Kopioidaanko tiedosto ") + tiedosto + QStringLiteral(" uudelle levylle?");
                    otsikko = QStringLiteral("TIEDOSTO LIIAN SUURI KOPIOITAVAKSI LEVYKKEELLE");
                } else {
                    kysymys = QStringLiteral("Levyke on täynnä. Vaihda levyke.") + kLevykeLf + QStringLiteral("(tiedosto: ") + tiedosto
                              + QStringLiteral(", koko ") + koko + QStringLiteral(" tavua)") + kLevykeLf + kLevykeLf
                              + QStringLiteral("Kopioidaanko tiedosto ") + tiedosto + QStringLiteral(" uudelle levylle ?");
                    otsikko = QStringLiteral("LEVYKE TÄYNNÄ");
                }
                break;
            case Kirjoitusvirhe::EiValmis:
                kysymys = eiVoiKirjoittaa() + QStringLiteral("Kopioidaanko tiedosto ") + tiedosto + QStringLiteral(" uudestaan?");
                otsikko = tulos.teksti;
                break;
            // Takes the other failures, including database errors from making the snapshot, and
            // shows their number and text.
            default:
                kysymys = QStringLiteral("Tiedoston kopiointi ei onnistu.") + kLevykeLf + tiedosto + QStringLiteral(" -> ") + kohde + kLevykeLf
                          + QStringLiteral("Tiedoston koko: ") + koko + QStringLiteral(" tavua.") + kLevykeLf
                          + QStringLiteral("Virhenumero: ") + QString::number(tulos.numero) + kLevykeLf
                          + QStringLiteral("Virheteksti: ") + tulos.teksti + kLevykeLf + kLevykeLf + QStringLiteral("Kokeillaanko uudestaan?");
                otsikko = QStringLiteral("Pulma");
                break;
            }
            const int vastaus = MsgBox(kysymys, vbYesNoCancel + vbInformation, otsikko);
            if (vastaus == vbYes) {
                // The medium is identified before the retry, so that a new one has its number and
                // "tietoja.txt" before any file.
                tarkistaLevyke();
                if (gPeruutettu)
                    return;
                continue;
            }
            if (vastaus == vbNo) {
                eiVarmuuskopioitu(tiedosto);
                // The user may have changed the medium before answering no, and the next file
                // would then go to a medium without identification.
                tarkistaLevyke();
                return;
            }
            keskeytetty();
            return;
        }
    });
}

// True only when the run reached its end. Files the user chose to skip do not change that, while a
// cancel or an error gives false.
bool TeeVarmuuskopioUusi(const QString &kohdekansio, const QString &ylikirjoitus)
{
    bool tehty = false;
    VareZevYht2::trap({213060, QStringLiteral("QmvAloitus"), QStringLiteral("TeeVarmuuskopioUusi")}, {}, [&] {
        // Clears the identifier, the medium number and the permission to replace files left from
        // the previous run.
        ajo() = Ajo{};
        gPeruutettu = false;
        QString kohde = kohdekansio;
        if (!kohde.endsWith(u'/'))
            kohde += u'/';
        setMousePointer(vbHourglass);

        TallennaVarmuuskopionTiedot(kohde, 1, ylikirjoitus);
        // A cancel before the first file clears the flag again; one during the copying leaves it
        // set for the caller to see.
        if (gPeruutettu) {
            gPeruutettu = false;
            setMousePointer(vbDefault);
            return;
        }

        QStringList tiedostot;
        // The databases go first and the settings files after them. A register or database without
        // a path is left out of the list.
        for (const QString &polku : {gValittuTietokanta, kortistonPolku(QStringLiteral("ASIAKKAAT")),
                                     kortistonPolku(QStringLiteral("TUOTTEET"))}) {
            if (!polku.isEmpty())
                tiedostot << polku;
        }
        tiedostot << yrityksenTiedostot(QStringLiteral("*.oma"));
        tiedostot << yrityksenTiedostot(QStringLiteral("*.lom"));
        // Each file is written whole or not at all and the media questions stop the run: no stop here.
        platform::forms::Edistyminen edistyminen(QStringLiteral("Varmuuskopiointi"), tiedostot.size());
        edistyminen.setStoppable(false);
        // The window is a local object, so the shared pointer to it must be cleared on each way
        // out of this block.
        ajo().edistyminen = &edistyminen;
        for (int i = 0; i < tiedostot.size(); ++i) {
            edistyminen.askel(i, tiedostot.at(i));
            KopioiTiedostoKysyen(tiedostot.at(i), kohde);
            if (gPeruutettu) {
                ajo().edistyminen = nullptr;
                setMousePointer(vbDefault);
                return;
            }
        }
        edistyminen.askel(tiedostot.size());
        ajo().edistyminen = nullptr;

        // Stage 0 marks the medium in use at this point as the last one, so it must come after all
        // the files.
        TallennaVarmuuskopionTiedot(kohde, 0, ylikirjoitus);
        setMousePointer(vbDefault);
        if (gPeruutettu)
            return;
        MsgBox(QStringLiteral("Varmuuskopiointi suoritettu.") + kLevykeLf
                   + QStringLiteral("Kirjoita levykkeen päälle päivämäärä ja järjestysnumero"),
               vbInformation);
        tehty = true;
    });
    // Repeated outside the trap for an error that leaves the lambda midway: the window is gone by
    // then, and the pointer to it and the hourglass must not remain.
    ajo().edistyminen = nullptr;
    setMousePointer(vbDefault);
    return tehty;
}

}  // namespace QmvAloitus
