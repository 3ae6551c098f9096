/*
 * Holds the register cursors shared by the entry screen's look-ups, and the pointers to the
 * register windows that show them. The windows are not owned here: they set and clear their own
 * pointer, so each use tests it for null first.
 */
#include "documents/screen/register_windows.h"

#include "company/register_paths.h"
#include "foundation/error_reporter.h"

#include <QFileInfo>

namespace LsLaskunSyotto {

namespace {
Kortistoruutu *g_asiakasikkuna = nullptr;
quint64 g_asiakasikkunanKerta = 0;
Kortistoruutu *g_tuoteikkuna = nullptr;
}  // namespace

Datakontrolli &datAsiakas()
{
    // Created at the first call and kept until the program ends, so references to it stay valid.
    static Datakontrolli dat;
    return dat;
}

Datakontrolli &datMaksuehto()
{
    static Datakontrolli dat;
    return dat;
}

Datakontrolli &datTuote()
{
    static Datakontrolli dat;
    return dat;
}

Kortistoruutu *ladattuAsiakasikkuna() { return g_asiakasikkuna; }

void asetaAsiakasikkuna(Kortistoruutu *ikkuna)
{
    g_asiakasikkuna = ikkuna;
    // Clearing the window with nullptr raises the count as well.
    ++g_asiakasikkunanKerta;
}

quint64 asiakasikkunanKerta() { return g_asiakasikkunanKerta; }

Kortistoruutu *ladattuTuoteikkuna() { return g_tuoteikkuna; }

void asetaTuoteikkuna(Kortistoruutu *ikkuna) { g_tuoteikkuna = ikkuna; }

void sidoTuotekortisto(const QString &polku)
{
    Datakontrolli &d = datTuote();
    d.DatabaseName = polku.isEmpty() ? QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")) : polku;
    d.RecordSource = QStringLiteral("Tuotteet");
    // Without the file the cursor is closed, not left on the previous register, and the window is
    // still told.
    if (!QFileInfo::exists(d.DatabaseName)) {
        d.sulje();
        if (Kortistoruutu *w = ladattuTuoteikkuna())
            w->sidottu();
        return;
    }
    d.Refresh();
    // A DAO recordset knows its full count only after visiting the last row.
    if (d.Recordset.RecordCount() > 0) {
        d.Recordset.MoveLast();
        d.Recordset.MoveFirst();
    }
    if (Kortistoruutu *w = ladattuTuoteikkuna())
        w->sidottu();
}

}  // namespace LsLaskunSyotto

namespace Kortistoikkunat {

void virkistaTallennuksenJalkeen()
{
    using namespace LsLaskunSyotto;
    VareZevYht2::trap({5111, QStringLiteral("Kortistoikkunat"), QStringLiteral("virkistaTallennuksenJalkeen")}, {}, [] {
        if (Kortistoruutu *t = ladattuTuoteikkuna(); t && datTuote().Recordset.isOpen())
            t->virkista();
        if (Kortistoruutu *a = ladattuAsiakasikkuna(); a && datAsiakas().Recordset.isOpen())
            a->virkista();
    });
}

}  // namespace Kortistoikkunat
