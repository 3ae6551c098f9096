// The DOS register files from the register's menus: the import of customer and product cards and
// the export of a view's customer or product cards.
#include "registers/register_import_commands.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "platform/dao/Database.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "platform/text/textfiles.h"
#include "registers/dos_register_files.h"
#include "registers/frmKoHakutulos.h"
#include "registers/frmRajattu.h"
#include "registers/frmTkKentatDOSista.h"
#include "registers/register_globals.h"
#include "registers/register_imports.h"

namespace KoTiedosto {

namespace {

// The rows whose cards are written: a copy of the chosen view's recordset; closed when the view is not open.
platform::dao::Recordset lahteenRivit(const QString &lahde)
{
    // The export walks this recordset to its end and then closes it. Working on a clone leaves the
    // view's own recordset open and on its own row.
    if (lahde == QLatin1String("rivitila"))
        return KoAstuote::gKortistonTietueet.isOpen() ? KoAstuote::gKortistonTietueet.Clone() : platform::dao::Recordset();
    if (lahde == QLatin1String("rajattu")) {
        // The form may not be loaded. Then, or when its recordset is closed, the caller gets a
        // closed recordset and the export ends without writing a file.
        frmRajattu *w = frmRajattu::ladattu();
        return w && w->datRajattu.Recordset.isOpen() ? w->datRajattu.Recordset.Clone() : platform::dao::Recordset();
    }
    if (lahde == QLatin1String("hakutulos")) {
        frmKoHakutulos *w = frmKoHakutulos::ladattu();
        return w && w->datHakutulos.isOpen() ? w->datHakutulos.Clone() : platform::dao::Recordset();
    }
    // An unknown source name also gives a closed recordset, so the caller needs just one test,
    // isOpen().
    return {};
}

// Product cards for rows of the product register (the search result's rows carry Tuotenumero),
// customer cards for any other.
bool tuotekortit(const platform::dao::Recordset &rivit)
{
    // Both tests are needed: rows that carry Tuotenumero as well as Numero are written as customer
    // cards.
    return rivit.Fields.Exists(QStringLiteral("Tuotenumero")) && !rivit.Fields.Exists(QStringLiteral("Numero"));
}

}  // namespace

void YhdistaDOSkortisto()
{
    const QString polku = kysyTuotava(
        QStringLiteral("Yhdistä DOS-kortisto (Velmor 6 tai 12-tietoinen)"),
        KoAstuote::gKortistoSana + QStringLiteral(" 6-kortisto (*.kto)|*.kto|12-kortisto (*.kt2)|*.kt2||"),
        QStringLiteral("kto"));
    // An empty path means that no file was chosen, and nothing is opened.
    if (polku.isEmpty())
        return;
    // The open register's kind picks the reader. With any other kind the command ends without
    // doing anything.
    if (KoAstuote::gKortistonLaji == QLatin1String("asiakas"))
        YhdistaDOSasiakaskortisto(polku);
    else if (KoAstuote::gKortistonLaji == QLatin1String("tuote"))
        YhdistaDOStuotekortisto(polku);
}

void YhdistaDOSasiakaskortisto(const QString &polku)
{
    tuoKortistoon(5141, QStringLiteral("YhdistaDOSasiakaskortisto"), [&] {
        platform::dao::Database db;
        QString taulu;
        if (!avoinKortisto(db, taulu))
            return;
        platform::forms::HourGlass odota;
        // The whole file is parsed before lisaaTietueet gets the first card, so a file that ends
        // inside a card throws before any row is handed on.
        const QList<Tuontitietue> tietueet = dosAsiakkaat(polku, db.TableDefs[taulu].Fields);
        lisaaTietueet(db, taulu, tietueet);
    });
}

void YhdistaDOStuotekortisto(const QString &polku)
{
    tuoKortistoon(5142, QStringLiteral("YhdistaDOStuotekortisto"), [&] {
        platform::dao::Database db;
        QString taulu;
        if (!avoinKortisto(db, taulu))
            return;
        const platform::dao::FieldDefs kentat = db.TableDefs[taulu].Fields;
        frmTkKentatDOSista dialogi(Kehys::paaikkuna());
        // Names and starting map go by the same field positions, so entry i of the map belongs to
        // field i of the table. dosTuotteet relies on this order.
        dialogi.asetaKentat(kentat.Names(), dosTuotteidenOletuskartta(kentat.Count()));
        platform::forms::showModal(dialogi);
        // The global is set on both outcomes, so a cancel left over from an earlier dialog does
        // not stay in it.
        QmvAloitus::gPeruutettu = dialogi.cancelled();
        if (QmvAloitus::gPeruutettu)
            return;
        const QList<DosKentta> kartta = dialogi.kartta();
        dialogi.hide();
        // The hourglass starts after the dialog has been answered and lasts until the lambda ends,
        // also when the reading throws.
        platform::forms::HourGlass odota;
        const QList<Tuontitietue> tietueet = dosTuotteet(polku, kentat, kartta);
        lisaaTietueet(db, taulu, tietueet);
    });
}

void TallennaDOSkortistoksi(const QString &lahde)
{
    VareZevYht2::trap({5143, QStringLiteral("KoTiedosto"), QStringLiteral("TallennaDOSkortistoksi")}, {}, [&] {
        platform::forms::CommonDialog &d = Kehys::paaikkunanTiedostodialogi();
        d.InitDir = VareZevYht2::withoutTrailingSlash(VareZevYht2::gJuurenPolku);
        // The dialog is the main window's shared one, so the name left by its previous use is
        // cleared, and the other properties are set anew.
        d.FileName.clear();
        d.DefaultExt = QStringLiteral("kto");
        d.DialogTitle = QStringLiteral("Tallenna DOS-kortistoksi (Velmor 6-tietoinen)");
        d.Filter = QStringLiteral("DOS-") + KoAstuote::gKortistoSana + QStringLiteral("kortisto (*.kto)|*.kto||");
        d.FilterIndex = 1;
        d.Flags = platform::forms::cdlOFNOverwritePrompt | platform::forms::cdlOFNHideReadOnly;
        d.CancelError = false;
        if (!d.ShowSave())
            return;
        const QString polku = d.FileName;
        // The rows are fetched after the file name is accepted, so a cancelled dialog makes no
        // clone.
        platform::dao::Recordset rivit = lahteenRivit(lahde);
        if (!rivit.isOpen())
            return;
        DosTiedosto tiedosto;
        {
            // The inner block ends the hourglass before the message box below opens.
            platform::forms::HourGlass odota;
            // The complete file is built in memory first. If a row fails here, the chosen file has
            // not been touched yet.
            tiedosto = tuotekortit(rivit) ? dosTuotetiedosto(rivit) : dosAsiakastiedosto(rivit);
            rivit.Close();
            platform::text::writeFileAtomic(polku, tiedosto.tavut);
        }
        // The file is already written at this point. The message tells which cards differ from the
        // register and does not ask whether to keep them.
        if (!tiedosto.muutetut.isEmpty())
            platform::forms::MsgBox(dosMuutetutViesti(tiedosto.muutetut), platform::forms::vbInformation,
                                    QStringLiteral("TALLENNA DOS-KORTISTOKSI"));
    });
}

}  // namespace KoTiedosto
