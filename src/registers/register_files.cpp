/*
 * Carries out the register commands for opening, creating, saving a subset as a new register, and
 * quitting. Opening and creating first ask whether the current register may be closed, then delete
 * its child windows, and only then go to the file dialog. Every file to be written is compared
 * with the databases the program has open and refused if it is one of them, because the build
 * replaces the whole file. The commands share the register globals of KoAstuote, and each that can
 * fail on a file runs inside a trap that reports the error.
 */
#include "registers/register_files.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "company/ledger_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "registers/register_databases.h"
#include "registers/register_engine.h"
#include "registers/register_globals.h"
#include "registers/register_tools.h"
#include "documents/counters/stock_change_log.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <filesystem>

namespace KoTiedosto {

namespace {

std::filesystem::path tiedostopolku(const QString &polku)
{
    // Made absolute and cleaned of "." and ".." parts, so a relative path is taken from the
    // current folder.
    return std::filesystem::path(QDir::cleanPath(QFileInfo(polku).absoluteFilePath()).toStdString());
}

bool samaTiedosto(const QString &a, const QString &b)
{
    // A database that is not in use has an empty path in its global and must match nothing.
    if (a.isEmpty() || b.isEmpty())
        return false;
    // The file system decides, not the spelling, so two different paths to one file count as the
    // same. When the comparison fails, as it does for a file that does not exist yet, the answer
    // is false, and a new name is therefore free to use.
    std::error_code virhe;
    return std::filesystem::equivalent(tiedostopolku(a), tiedostopolku(b), virhe) && !virhe;
}

QString suodatin()
{
    using namespace KoAstuote;
    // A pair of shown text and pattern divided by "|". With the ending "wak" it finishes "kortisto
    // (*.wak)|*.wak||".
    return gKortistoSana + QStringLiteral("kortisto (*.") + gKortistonTiedostopaate + QStringLiteral(")|*.")
           + gKortistonTiedostopaate + QStringLiteral("||");
}

// The save dialog of the register files; empty when cancelled.
QString kysyTallennettava(const QString &otsikko)
{
    // The dialog object belongs to the main window and is shared with the open command, so the
    // name, ending, title, filter and flags left by the previous use are set again each time.
    platform::forms::CommonDialog &cd = Kehys::paaikkunanTiedostodialogi();
    cd.FileName.clear();
    cd.DefaultExt.clear();
    cd.DialogTitle = otsikko;
    cd.Filter = suodatin();
    // The dialog itself asks before an existing file is chosen. The callers rely on this when they
    // build in Replace mode without a question of their own.
    cd.Flags = platform::forms::cdlOFNOverwritePrompt | platform::forms::cdlOFNHideReadOnly;
    cd.CancelError = false;
    if (!cd.ShowSave())
        return {};
    return cd.FileName;
}

// True means stop: the user has already been told why, and the caller just returns.
bool avoinKohde(const QString &polku)
{
    if (!onAvoinTietokanta(polku))
        return false;
    platform::forms::MsgBox(QStringLiteral("Tiedosto ") + polku
                                + QStringLiteral(" on ohjelmassa auki. Valitse toinen tiedosto."),
                            platform::forms::vbExclamation);
    return true;
}

// A table name the user typed: refused when it holds brackets or control characters.
bool kelvollinenTaulunNimi(const QString &nimi)
{
    // The name is later set between [ and ] in an SQL statement, where a "]" would end it too
    // early. An empty name passes this loop, so the caller has to turn it away first.
    for (const QChar c : nimi) {
        if (c == u'[' || c == u']' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString lainausmerkeissa(const QString &teksti)
{
    // A quote inside the text is doubled, so that it does not end the SQL literal: a'b becomes
    // 'a''b'. The copy is there because replace changes the string in place.
    QString t = teksti;
    return u'\'' + t.replace(u'\'', QStringLiteral("''")) + u'\'';
}

}  // namespace

bool onAvoinTietokanta(const QString &polku)
{
    // Paths of databases not in use are empty and drop out in samaTiedosto. The log database is
    // asked for its name only while it is open.
    QStringList avoimet = {KoAstuote::gKortistonTietokanta, QmvAloitus::gLaskutustietokanta,
                           RsYleiset::gReskontranTietokanta};
    if (Varastonmuutosloki::gLokiKanta.isOpen())
        avoimet << Varastonmuutosloki::gLokiKanta.Name();
    for (const QString &avoin : avoimet) {
        if (samaTiedosto(polku, avoin))
            return true;
    }
    return false;
}

void UusiKortisto()
{
    using namespace KoAstuote;
    VareZevYht2::trap({5105, QStringLiteral("KoTiedosto"), QStringLiteral("UusiKortisto")}, {}, [&] {
        try {
            const QString polku = kysyTallennettava(QStringLiteral("Luo uusi ") + gKortistoSana + QStringLiteral("kortisto"));
            // The register being left still counts as open, since closing its windows does not
            // clear gKortistonTietokanta; its own file cannot be chosen as the new one.
            if (polku.isEmpty() || avoinKohde(polku))
                return;
            platform::forms::setMousePointer(platform::forms::vbHourglass);
            // The dialog has asked about an existing file; it is replaced only by a whole new one.
            if (!LuoUusiTietokanta(polku, QFileInfo::exists(polku))) {
                // LuoUusiTietokanta has reported the failure itself, so nothing more is said, and
                // gKortistonTietokanta keeps the old path.
                platform::forms::setMousePointer(platform::forms::vbDefault);
                return;
            }
            // The table name and the rows were set by LuoUusiTietokanta. The path has to join them
            // before the subset is made again and the windows, which show the register, are
            // created.
            gKortistonTietokanta = polku;
            teeRajattuUudelleen();
            NaytaLapsiIkkunat();
            platform::forms::setMousePointer(platform::forms::vbDefault);
        } catch (...) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
}

bool SaaSulkea()
{
    if (KoAstuote::gKortistonTietokanta.isEmpty())
        return true;
    // No is the default button, so a bare Enter keeps the register open. With no register in use
    // there is no question.
    return platform::forms::MsgBox(QStringLiteral("Suljenko nykyisen kortiston?"),
                                   platform::forms::vbYesNo | platform::forms::vbDefaultButton2)
           == platform::forms::vbYes;
}

void TiedostoAvaa()
{
    VareZevYht2::trap({5106, QStringLiteral("KoTiedosto"), QStringLiteral("TiedostoAvaa")}, {}, [&] {
        if (!SaaSulkea())
            return;
        // The old windows go first, because taking a register into use creates three new ones and
        // does not look for earlier ones.
        KoPoistaLapsiIkkunat();
        AvaaKortisto();
    });
}

void TiedostoUusi()
{
    VareZevYht2::trap({5107, QStringLiteral("KoTiedosto"), QStringLiteral("TiedostoUusi")}, {}, [&] {
        if (!SaaSulkea())
            return;
        KoPoistaLapsiIkkunat();
        UusiKortisto();
    });
}

void TiedostoLopeta()
{
    // An error in closing the rows is passed over, so that it cannot keep the program from
    // quitting.
    VareZevYht2::ignoreErrors([] { KoAstuote::gKortistonTietueet.Close(); });
    Kehys::Lopeta();
}

void KoPoistaLapsiIkkunat()
{
    VareZevYht2::trap({5108, QStringLiteral("KoTiedosto"), QStringLiteral("KoPoistaLapsiIkkunat")}, {}, [&] {
        if (!Kehys::paaikkuna())
            return;
        // The windows are looked up by name, and one that is not open is skipped, so the call may
        // be repeated.
        for (const char *nimi : {"frmRivitila", "frmSelaustila", "frmRajattu"}) {
            QWidget *ikkuna = Kehys::paaikkunanLapsi(QString::fromLatin1(nimi));
            if (!ikkuna)
                continue;
            // Commands reach here from the event loop, never from inside the window being deleted.
            if (auto *sub = qobject_cast<QMdiSubWindow *>(ikkuna->parentWidget()))
                delete sub;
            else
                delete ikkuna;
        }
    });
}

void TallennaToiseksiKortistoksi()
{
    using namespace KoAstuote;
    VareZevYht2::trap({5109, QStringLiteral("KoTiedosto"), QStringLiteral("TallennaToiseksiKortistoksi")}, {}, [&] {
        try {
            // The chosen file will hold one table, a copy of the subset zzRajattu. The register in
            // use stays as it is: none of its globals are changed here.
            const QString polku = kysyTallennettava(QStringLiteral("Minkänimiseksi tiedostoksi osakortisto tallennetaan?"));
            if (polku.isEmpty() || avoinKohde(polku))
                return;
            const QString taulu = platform::forms::InputBox(QStringLiteral("Minkänimisen taulun luon tietokantaan?"),
                                                            QStringLiteral("Tallenna osakortisto toiseksi kortistoksi"),
                                                            gKortistonOletustaulu);
            if (taulu.isEmpty()) {
                platform::forms::MsgBox(QStringLiteral("En tallentanut."), platform::forms::vbInformation);
                return;
            }
            if (!kelvollinenTaulunNimi(taulu)) {
                platform::forms::MsgBox(QStringLiteral("Taulun nimessä ei voi olla hakasulkeita [ ] eikä ohjausmerkkejä. En tallentanut."),
                                        platform::forms::vbExclamation);
                return;
            }
            platform::forms::setMousePointer(platform::forms::vbHourglass);
            const QString lahde = QFileInfo(KoAstuote::rajatunTietokanta()).absoluteFilePath();
            // The source file goes to the database layer as the path of an IN clause, which it
            // attaches as a bound parameter.
            platform::dao::buildDatabaseFile(
                polku,
                [&](platform::dao::Database &db) {
                    // With the table name T this becomes SELECT * INTO [T] FROM zzRajattu IN 'path
                    // of the source'. The statement runs in the new file and fetches the rows from
                    // the other database. An existing target is replaced whole, so its earlier
                    // tables are not kept.
                    db.Execute(QStringLiteral("SELECT * INTO [") + taulu + QStringLiteral("] FROM zzRajattu IN ")
                               + lainausmerkeissa(lahde));
                },
                QFileInfo::exists(polku) ? platform::dao::BuildMode::Replace : platform::dao::BuildMode::CreateNew);
            platform::forms::setMousePointer(platform::forms::vbDefault);
        } catch (...) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
}

}  // namespace KoTiedosto
