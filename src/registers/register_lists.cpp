/*
 * Prints register rows as column lists on paper. A list function takes a copy of the rows of the
 * window named and states its columns as field positions with widths in cm; tulostaLista turns
 * these into captions, widths and flags for the list printer. The price list first copies its rows
 * into a table of the private work database and prints from there. Columns are chosen by position,
 * so a changed field order in a register table changes what is printed.
 */
#include "registers/register_lists.h"

#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "platform/core/VbError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/privatefolder.h"
#include "registers/register_globals.h"
#include "registers/register_tools.h"
#include "report_engine/list_printer.h"
#include "report_engine/table_copy.h"

#include <QFileInfo>

namespace KoRsTulosta {

namespace {

using platform::dao::Recordset;

// One shown column of a register list: field position, width in cm, summed, right-aligned.
struct Sarake {
    int kentta;
    double leveys;
    // Both flags are off unless given: {0, 4} is a plain column 4 cm wide, {8, 2, false, true} is
    // right-aligned but not summed.
    bool summa = false, oikealle = false;
};

// A field name by the currency rule: an ending "mk" (any case) becomes the currency unit; with
// `euroKin` an ending "euro" as well.
QString rahasaanto(const QString &nimi, bool euroKin)
{
    // The ending is tested in lower case but cut from the original, so the rest keeps its case:
    // "OstotMK" becomes "Ostot" and the currency unit.
    const QString pieni = nimi.toLower();
    if (pieni.endsWith(QLatin1String("mk")))
        return nimi.left(nimi.size() - 2) + VareZevYht2::fe_Rahayksikko();
    if (euroKin && pieni.endsWith(QLatin1String("euro")))
        return nimi.left(nimi.size() - 4) + VareZevYht2::fe_Rahayksikko();
    return nimi;
}

// Leaves the rows on the first one, ready for printing. MoveLast comes before RecordCount because
// a DAO recordset may count just the rows visited so far.
bool tyhja(Recordset &rs)
{
    if (rs.Bof() && rs.Eof())
        return true;
    rs.MoveLast();
    const bool eiRiveja = rs.RecordCount() <= 0;
    rs.MoveFirst();
    return eiRiveja;
}

// Captions of positions 0..viimeinen (fewer when the rows have fewer fields), the table's widths
// and flags, then the list printer.
void tulostaLista(const QString &laji, Recordset &rs, int viimeinen, bool euroKin, std::initializer_list<Sarake> sarakkeet)
{
    using namespace platform::forms;
    if (tyhja(rs)) {
        MsgBox(QStringLiteral("Ei tulostettavaa."));
        return;
    }
    setMousePointer(vbHourglass);
    // The destructor restores the pointer even when the printing throws.
    struct Osoitin {
        ~Osoitin() { setMousePointer(vbDefault); }
    } osoitin;
    const int kentat = rs.Fields.Count();
    QStringList otsikot(kentat);
    QList<double> leveydet(kentat, 0);
    QList<bool> oikealle(kentat, false), summat(kentat, false);
    // With viimeinen 50 and 12 fields the loop ends at position 11. Fields past viimeinen keep an
    // empty caption.
    for (int i = 0; i <= viimeinen && i < kentat; ++i)
        otsikot[i] = rahasaanto(rs.Fields[i].Name(), euroKin);
    for (const Sarake &s : sarakkeet) {
        // A table with fewer fields loses the column instead of writing past the lists.
        if (s.kentta >= kentat)
            continue;
        leveydet[s.kentta] = s.leveys;
        summat[s.kentta] = s.summa;
        oikealle[s.kentta] = s.oikealle;
    }
    LuetteloPaperille(laji, rs, otsikot, leveydet, oikealle, summat, 0.2, 1.2, 1.0);
}

// The address list and the customer sales list know only the two windows.
Recordset asiakasrivit(const QString &lahde)
{
    // The throw ends in the caller's trap, so an unknown window name is reported and nothing is
    // printed.
    if (lahde != QLatin1String("frmRivitila") && lahde != QLatin1String("frmRajattu"))
        throw platform::VbError(platform::err::NoCurrentRecord, QStringLiteral("Ei tulostettavia rivejä: ") + lahde);
    return listanRivit(lahde);
}

}  // namespace

Recordset listanRivit(const QString &lahde)
{
    // The clone has a current row of its own, so printing does not move the row view.
    if (lahde == QLatin1String("frmRivitila"))
        return KoAstuote::gKortistonTietueet.Clone();
    return KoAstuote::rajatutRivit();
}

QString listojenTietokanta()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/kolistat.tmp");
}

platform::dao::Database listojenKanta()
{
    const QString polku = listojenTietokanta();
    return QFileInfo::exists(polku) ? platform::dao::Database::openWorkFile(polku)
                                    : platform::dao::Database::createWorkFile(polku);
}

void AkOsoiteluetteloPaperille(const QString &lahde)
{
    VareZevYht2::trap({3130, QStringLiteral("KoRsTulosta"), QStringLiteral("AkOsoiteluetteloPaperille")}, {}, [&] {
        Recordset rs = asiakasrivit(lahde);
        // The widths add up to 18 cm; fields not listed keep width 0.
        tulostaLista(QStringLiteral("osoitteet"), rs, 50, true,
                     {{0, 4}, {2, 3.5}, {3, 4}, {4, 4.5}, {5, 2}});
    });
}

void AkMyyntitilastoPaperille(const QString &lahde)
{
    VareZevYht2::trap({3131, QStringLiteral("KoRsTulosta"), QStringLiteral("AkMyyntitilastoPaperille")}, {}, [&] {
        Recordset rs = asiakasrivit(lahde);
        // Field 9 alone is summed; field 8 is a right-aligned number column without a total.
        tulostaLista(QStringLiteral("as.myyntitilasto"), rs, 46, false,
                     {{0, 4.5}, {2, 4}, {3, 4}, {8, 2, false, true}, {9, 3, true, true}});
    });
}

void TkMyyntitilastoPaperille(const QString &lahde)
{
    VareZevYht2::trap({3132, QStringLiteral("KoRsTulosta"), QStringLiteral("TkMyyntitilastoPaperille")}, {}, [&] {
        // Unlike the customer lists, a name other than "frmRivitila" is taken as the subset window
        // and does not throw.
        Recordset rs = listanRivit(lahde == QLatin1String("frmRivitila") ? lahde : QStringLiteral("frmRajattu"));
        tulostaLista(QStringLiteral("tuot.myyntitilasto"), rs, 24, false,
                     {{0, 2}, {1, 2}, {2, 5}, {6, 3, true, true}, {11, 2.5, false, true}, {12, 3, true, true}});
    });
}

void HinnastoPaperille(const QString &lahde)
{
    VareZevYht2::trap({3133, QStringLiteral("KoRsTulosta"), QStringLiteral("HinnastoPaperille")}, {}, [&] {
        Recordset rivit = listanRivit(lahde == QLatin1String("frmRivitila") ? lahde : QStringLiteral("frmRajattu"));
        platform::dao::Database kanta = listojenKanta();
        VareZevYht2::se_KopioiRsTauluksi(rivit, kanta, QStringLiteral("zzHinnasto"));
        // The copy is complete here, so the source rows are released and the list reads zzHinnasto
        // alone.
        rivit.Close();
        Recordset kopio = kanta.OpenRecordset(QStringLiteral("zzHinnasto"), platform::dao::dbOpenDynaset);
        tulostaLista(QStringLiteral("hinnasto"), kopio, 24, false,
                     {{0, 3}, {1, 3}, {2, 6}, {6, 5, true, true}, {7, 0, true, true}});
    });
}

}  // namespace KoRsTulosta
