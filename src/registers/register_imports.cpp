/*
 * Gives the imports their common frame: asking for the file, adding the records in one transaction
 * and showing the outcome. An import runs inside tuoKortistoon, which holds the merge flag, turns
 * a Kortistotuontivirhe into a message and refreshes the views. There it gets the register's
 * database and table from avoinKortisto and hands its finished records to lisaaTietueet.
 */
#include "registers/register_imports.h"

#include "company/frame.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "registers/register_globals.h"
#include "registers/register_window_menus.h"
#include "registers/csv_import.h"

namespace KoTiedosto {

// Record 3 with field Hinta starts the text "Tietue 3, kenttä Hinta: "; record 0 without a field
// leaves just the cause and the closing line.
QString Kortistotuontivirhe::viesti() const
{
    QString paikka;
    if (tietue > 0)
        paikka = QStringLiteral("Tietue %1").arg(tietue);
    if (!kentta.isEmpty())
        paikka += (paikka.isEmpty() ? QStringLiteral("Kenttä ") : QStringLiteral(", kenttä ")) + kentta;
    if (!paikka.isEmpty())
        paikka += QStringLiteral(": ");
    return paikka + syy + QStringLiteral("\nTuonti keskeytettiin, eikä kortistoon tuotu mitään.");
}

int lisaaTietueet(platform::dao::Database &db, const QString &taulu, const QList<Tuontitietue> &tietueet)
{
    // A throw leaves before the commit, so records added earlier in the loop are not kept either.
    platform::dao::WriteTransaction tx(db);
    auto rs = db.OpenRecordset(taulu, platform::dao::dbOpenDynaset);
    int numero = 0;
    for (const Tuontitietue &tietue : tietueet) {
        ++numero;
        rs.AddNew();
        int kentta = -1;
        try {
            for (const auto &[sijainti, arvo] : tietue) {
                kentta = sijainti;
                rs.Fields[sijainti] = arvo;
            }
            // Back to -1 so that a failure in Update names the record alone, not the last field
            // assigned.
            kentta = -1;
            rs.Update();
        } catch (const platform::VbError &e) {
            rs.CancelUpdate();
            throw Kortistotuontivirhe{numero, kentta >= 0 ? rs.Fields[kentta].Name() : QString(), e.description()};
        }
        if (gKortistotuontiTietueLisatty)
            gKortistotuontiTietueLisatty(numero);
    }
    rs.Close();
    tx.commit();
    return numero;
}

void tuoKortistoon(int kohta, const QString &rutiini, const std::function<void()> &tuonti)
{
    // The destructor clears the flag even when the import throws, but not before the function
    // ends, so the flag still holds during the requery and the refresh below.
    struct Yhdistetaan {
        Yhdistetaan() { VareZevYhteinen::gCsvTuontiKaynnissa = true; }
        ~Yhdistetaan() { VareZevYhteinen::gCsvTuontiKaynnissa = false; }
    } yhdistetaan;
    VareZevYht2::trap({kohta, QStringLiteral("KoTiedosto"), rutiini}, {}, [&] {
        try {
            tuonti();
        } catch (const Kortistotuontivirhe &virhe) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            platform::forms::MsgBox(virhe.viesti(), platform::forms::vbExclamation, QStringLiteral("TUONTI KESKEYTYI"));
        }
    });
    platform::forms::setMousePointer(platform::forms::vbDefault);
    // Done after a stopped import too; a failing requery is ignored so that the views are still
    // refreshed.
    VareZevYht2::ignoreErrors([] {
        if (KoAstuote::gKortistonTietueet.isOpen())
            KoAstuote::gKortistonTietueet.Requery();
    });
    virkistaNakymat();
}

QString kysyTuotava(const QString &otsikko, const QString &suodatin, const QString &oletuspaate, const QString &ehdotus)
{
    platform::forms::CommonDialog &d = Kehys::paaikkunanTiedostodialogi();
    d.InitDir = VareZevYht2::withoutTrailingSlash(VareZevYht2::gJuurenPolku);
    d.FileName = ehdotus;
    d.DefaultExt = oletuspaate;
    d.DialogTitle = otsikko;
    d.Filter = suodatin;
    d.FilterIndex = 1;
    d.Flags = platform::forms::cdlOFNFileMustExist | platform::forms::cdlOFNHideReadOnly;
    d.CancelError = false;
    if (!d.ShowOpen())
        return QString();
    return d.FileName;
}

bool avoinKortisto(platform::dao::Database &db, QString &taulu)
{
    platform::dao::Recordset &rs = KoAstuote::gKortistonTietueet;
    if (!rs.isOpen())
        return false;
    db = rs.database();
    // Without a stored table name, the name of the recordset itself serves as the table.
    taulu = KoAstuote::gKortistonTaulu.isEmpty() ? rs.Name() : KoAstuote::gKortistonTaulu;
    return true;
}

}  // namespace KoTiedosto
