/*
 * Prints the open-invoice lists from the rows already loaded in their windows, without a query of
 * its own. The two public routines differ only in list name, window and column table;
 * avointenLuettelo does the work for both. It spreads the column table into lists indexed by field
 * position, adds the grid's captions and passes everything with a clone of the recordset to
 * LuetteloPaperille.
 */
#include "ledger/ledger_lists.h"

#include "foundation/error_reporter.h"
#include "ledger/frmAsAvoimet.h"
#include "ledger/frmAvoimetLaskut.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "report_engine/list_printer.h"

namespace KoRsTulosta {

namespace {

// One shown column of a ledger list: its field position, width in cm, summed, right-aligned.
struct Luettelosarake {
    int kentta;
    double leveys;
    bool summa, oikealle;
};

// {7, 2, true, true} prints field 7 in a column 2 cm wide, summed and right-aligned. The function
// takes a reference to an array of exactly eight, so a table of another length does not compile.
const Luettelosarake kAvointenSarakkeet[] = {
    {2, 3.4, false, false}, {3, 1, false, false}, {4, 1.5, false, false}, {5, 2.1, false, false},
    {6, 2.1, false, false}, {7, 2, true, true},   {8, 2, true, true},     {9, 1, false, true}};
const Luettelosarake kAsAvointenSarakkeet[] = {
    {2, 3.7, false, false}, {3, 1, false, false}, {4, 1.2, false, false}, {5, 2.1, false, false},
    {6, 2.1, false, false}, {7, 2, true, true},   {8, 2, true, true},     {9, 1, false, true}};

// The rows of an open-invoices window (none when it is not loaded) under the captions of its grid.
void avointenLuettelo(const QString &laji, const QString &rutiini, AvoimetRunko *ikkuna,
                      const Luettelosarake (&sarakkeet)[8])
{
    using namespace platform::forms;
    VareZevYht2::trap({3120, QStringLiteral("KoRsTulosta"), rutiini}, {}, [&] {
        setMousePointer(vbHourglass);
        // The destructor restores the pointer on every way out, including the early return and an
        // exception.
        struct Osoitin {
            ~Osoitin() { setMousePointer(vbDefault); }
        } osoitin;
        // The null test must come first, since the window may not be loaded. Bof and Eof are true
        // together only when the recordset has no rows.
        const bool riveja = ikkuna && ikkuna->datAvoimetLaskut.Recordset.isOpen() &&
                            !(ikkuna->datAvoimetLaskut.Recordset.Bof() && ikkuna->datAvoimetLaskut.Recordset.Eof());
        if (!riveja) {
            MsgBox(QStringLiteral("Ei tulostettavaa."));
            return;
        }
        // A clone has its own current record, so printing does not move the row selected in the
        // window.
        platform::dao::Recordset klooni = ikkuna->datAvoimetLaskut.Recordset.Clone();
        const int kentat = klooni.Fields.Count();
        QStringList otsikot(kentat);
        QList<double> leveydet(kentat, 0);
        QList<bool> oikealle(kentat, false), summat(kentat, false);
        // The two id fields get fixed titles; from kEnsimmainenNakyva on, grid column i must
        // correspond to field i.
        otsikot[0] = QStringLiteral("Laskuntunniste");
        otsikot[1] = QStringLiteral("Reskontratunniste");
        for (int i = AvoimetRunko::kEnsimmainenNakyva; i < kentat; ++i)
            otsikot[i] = ikkuna->grdAvoimetLaskut->Columns(i).Caption();
        // Fields missing from the table, such as the ids at 0 and 1, keep width 0 and no sum. Each
        // kentta must be below the recordset's field count, as the lists are indexed by it.
        for (const Luettelosarake &s : sarakkeet) {
            leveydet[s.kentta] = s.leveys;
            summat[s.kentta] = s.summa;
            oikealle[s.kentta] = s.oikealle;
        }
        LuetteloPaperille(laji, klooni, otsikot, leveydet, oikealle, summat, 0.2, 1.2, 1.5);
    });
}

}  // namespace

void AvointenLuetteloPaperille()
{
    avointenLuettelo(QStringLiteral("avoimet"), QStringLiteral("AvointenLuetteloPaperille"), frmAvoimetLaskut::ladattu(),
                     kAvointenSarakkeet);
}

void AsAvointenLuetteloPaperille()
{
    avointenLuettelo(QStringLiteral("as.avoimet"), QStringLiteral("AsAvointenLuetteloPaperille"), frmAsAvoimet::ladattu(),
                     kAsAvointenSarakkeet);
}

}  // namespace KoRsTulosta
