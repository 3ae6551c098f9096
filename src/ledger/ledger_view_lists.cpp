// "&Luettelo" of the ledger view windows: each window's rows by its list kind, with the captions,
// widths, sums and alignments of that kind.
#include "ledger/frmRsNakyma.h"
#include "ledger/ledger_view_windows.h"

#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "report_engine/list_printer.h"

#include <vector>

namespace KoRsTulosta {

namespace {

// One printed column: the field's position in the recordset, its width, whether it is totalled,
// and whether it is right-aligned. A field that no entry names keeps width 0 and both flags false.
struct Nakyvat {
    int kentta;
    double leveys;
    bool summa, oikealle;
};

// One kind of list. Captions are filled in three passes, field names, then fixed texts, then grid
// captions, so a later pass overwrites an earlier one at the same position.
struct Luettelolaji {
    const char *laji;
    std::vector<std::pair<int, const char *>> kiinteat;  // fixed captions by position
    // Position ensimmainen takes the caption of grid column gridista, and so on for montako
    // columns. In "myöhäiset" 4, 2, 9 gives positions 4 to 12 the captions of grid columns 2 to
    // 10. The default montako of 0 takes none, so the -1 is then never used as an index.
    int ensimmainen = -1, gridista = 0, montako = 0;      // positions taking grid captions
    bool kenttienNimet = false;                           // captions from the field names
    std::vector<Nakyvat> nakyvat;
};

// The table is built once and kept for the life of the program, which is why luettelolaji can hand
// out references into it.
const std::vector<Luettelolaji> &lajit()
{
    static const std::vector<Luettelolaji> l = {
        {"erääntyneet", {{0, "Laskuntunniste"}, {1, "Reskontratunniste"}}, 2, 0, 9, false,
         {{2, 3.2, false, false}, {3, 1.8, false, false}, {4, 1.5, false, false}, {5, 2, false, false},
          {6, 2, true, true}, {7, 2, true, true}, {8, 1, false, true}, {9, 0.6, false, true}, {10, 2, false, false}}},
        {"kaikki", {}, -1, 0, 0, true,
         {{1, 0.5, false, false}, {2, 0.5, false, false}, {3, 0.5, false, false}, {4, 1, false, false},
          {6, 1, false, false}, {7, 3, false, false}, {8, 2, false, false}, {12, 2, false, false},
          {13, 2, true, true}, {14, 2, true, true}, {30, 5, false, false}}},
        {"suoritukset", {{0, ""}}, 1, 0, 10, false,
         {{1, 1, false, false}, {2, 1.5, false, false}, {3, 2.3, false, false}, {4, 1.8, true, true},
          {5, 1.8, false, true}, {6, 1.8, true, true}, {7, 1.8, true, true}, {8, 1.8, true, true},
          {9, 1.8, true, true}, {10, 1.1, false, false}}},
        {"avoimet-per-pvm", {{0, "Tila"}, {1, "Laskuntunniste"}, {2, "Reskontratunniste"}, {12, "Kassa-ale "}}, 3, 0, 9,
         false,
         {{3, 2.7, false, false}, {4, 1.1, false, false}, {5, 1.5, false, false}, {6, 1.8, false, false},
          {7, 1.8, false, false}, {8, 1.8, true, true}, {9, 1.8, true, true}, {10, 1.8, false, false},
          {11, 1.8, true, true}}},
        {"mymaasjakso", {{0, "Laskuntunniste"}, {1, "Reskontratunniste"}, {2, "Asiakas"}, {3, "Asiakasnumero"}}, 4, 1, 9,
         false,
         {{2, 2.3, false, false}, {4, 1.6, false, false}, {5, 2, false, false}, {6, 1.5, true, true},
          {7, 2, false, false}, {8, 1.5, true, true}, {9, 1, true, true}, {10, 1.5, true, true},
          {11, 1, false, true}, {12, 1.5, true, true}}},
        {"myöhäiset", {{0, "Laskuntunniste"}, {1, "Reskontratunniste"}, {2, "Asiakas"}, {3, "Asno"}}, 4, 2, 9, false,
         {{2, 1.5, false, false}, {3, 1, false, false}, {4, 1.5, false, false}, {5, 1.7, false, false},
          {6, 1.5, true, true}, {7, 1.7, false, false}, {8, 1.5, true, true}, {9, 1, true, true},
          {10, 1.5, true, true}, {11, 1, false, true}, {12, 1.5, true, true}}},
    };
    return l;
}

// Finds the row of a list kind. "as.kaikki" has no row of its own and shares that of "kaikki". An
// unknown kind throws, and the trap in NakymanLuetteloPaperille receives it.
const Luettelolaji &luettelolaji(const QString &laji)
{
    const QString haettu = laji == QLatin1String("as.kaikki") ? QStringLiteral("kaikki") : laji;
    for (const Luettelolaji &l : lajit())
        if (haettu == QString::fromUtf8(l.laji))
            return l;
    throw platform::VbError(9, QStringLiteral("Tuntematon luettelo ") + laji);
}

}  // namespace

// Turns the window's rows into a printed list. The kind comes from the form's definition, and the
// captions, widths, sums and alignments are built as parallel lists with one place for each field
// before LuetteloPaperille gets them.
void NakymanLuetteloPaperille(frmRsNakyma *ikkuna)
{
    using namespace platform::forms;
    const QString laji = QString::fromUtf8(ikkuna->m.luettelo);
    VareZevYht2::trap({0, QStringLiteral("KoRsTulosta"), laji + QStringLiteral("LuetteloPaperille")}, {}, [&] {
        setMousePointer(vbHourglass);
        // The destructor puts the pointer back on every way out: the early return for an empty
        // window, an exception and the normal end.
        struct Palautus {
            ~Palautus() { setMousePointer(vbDefault); }
        } palautus;
        // Bof and Eof both true means no rows. isOpen is tested first, so the position is asked
        // only of an open recordset.
        if (!ikkuna->dat.Recordset.isOpen() || (ikkuna->dat.Recordset.Bof() && ikkuna->dat.Recordset.Eof())) {
            MsgBox(QStringLiteral("Ei tulostettavaa."));
            return;
        }
        const Luettelolaji &l = luettelolaji(laji);
        platform::dao::Recordset klooni = ikkuna->dat.Recordset.Clone();
        const int kentat = klooni.Fields.Count();
        QStringList otsikot(kentat);
        QList<double> leveydet(kentat, 0);
        QList<bool> oikealle(kentat, false), summat(kentat, false);
        if (l.kenttienNimet)
            for (int i = 0; i < kentat; ++i)
                otsikot[i] = VareZevYht2::fe_RahayksikkoNimeen2(klooni.Fields[i].Name());
        // The table's "Kassa-ale " ends in a blank because the currency unit is joined to it here,
        // only for position 12 of "avoimet-per-pvm".
        for (const auto &[paikka, teksti] : l.kiinteat)
            if (paikka < kentat)
                otsikot[paikka] = QString::fromUtf8(teksti) +
                                  (paikka == 12 && laji == QLatin1String("avoimet-per-pvm") ? VareZevYht2::fe_Rahayksikko()
                                                                                             : QString());
        for (int i = 0; i < l.montako && l.ensimmainen + i < kentat; ++i)
            otsikot[l.ensimmainen + i] = ikkuna->grd->Columns(ikkuna->gridSarake(l.gridista + i)).Caption();
        for (const Nakyvat &n : l.nakyvat) {
            // The lists have exactly kentat places, so a position past the last field must be
            // skipped. "kaikki" names field 30, which exists only when the recordset has at least
            // 31 fields.
            if (n.kentta >= kentat)
                continue;
            leveydet[n.kentta] = n.leveys;
            summat[n.kentta] = n.summa;
            oikealle[n.kentta] = n.oikealle;
        }
        LuetteloPaperille(laji, klooni, otsikot, leveydet, oikealle, summat, 0.2, 1.2, 1.5);
    });
}

}  // namespace KoRsTulosta
