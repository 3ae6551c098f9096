/*
 * Shows the stored orders and delivery notes in list windows for opening or deleting, and carries
 * out the deletion. Both kinds share the same two window classes; a Listalaji supplies the tables,
 * texts and file names that differ. The four menu routines pass theirs to nayta, which reads the
 * header list and runs the window modally.
 */
#include "orders/order_lists.h"

#include "foundation/error_reporter.h"
#include "documents/stored/document_deletion.h"
#include "documents/stored/stored_document_lists.h"
#include "orders/frmTilaukset.h"
#include "orders/frmTilausPois.h"
#include "platform/dao/Database.h"
#include "platform/forms/modal.h"
#include "documents/counters/product_counters.h"

namespace Tilaus {

const Listalaji &tilauslista()
{
    // The values are matched to the fields of Listalaji by position. All but the first are
    // strings, so two swapped lines would compile unnoticed; keep the order of the struct.
    static const Listalaji l{true,
                             QStringLiteral("Tilausotsikot"),
                             QStringLiteral("Tilausrivit"),
                             QStringLiteral("Ei tilauksia"),
                             QStringLiteral("frmTilaukset"),
                             QStringLiteral("frmTilausPois"),
                             QStringLiteral("avaatilaus"),
                             QStringLiteral("poistilaus"),
                             QStringLiteral("tilaava.oma"),
                             QStringLiteral("tilavapa.oma"),
                             QStringLiteral("tilapois.oma"),
                             QStringLiteral("tilpoipa.oma")};
    return l;
}

const Listalaji &lahetelista()
{
    static const Listalaji l{false,
                             QStringLiteral("Laheteotsikot"),
                             QStringLiteral("Laheterivit"),
                             QStringLiteral("Ei lähetteitä"),
                             QStringLiteral("frmLahetteet"),
                             QStringLiteral("frmLahetePois"),
                             QStringLiteral("avaalahete"),
                             QStringLiteral("poislahete"),
                             QStringLiteral("laheava.oma"),
                             QStringLiteral("lahavapa.oma"),
                             QStringLiteral("lahepois.oma"),
                             QStringLiteral("lahpoipa.oma")};
    return l;
}

QList<LaskuluetteloIkkuna::Sarake> listanSarakkeet(const Listalaji &laji, bool poisto)
{
    const QString raha = QStringLiteral("### ### ##0.00");
    QList<LaskuluetteloIkkuna::Sarake> sarakkeet{
        {QStringLiteral("Laskuntunniste"), laji.tilaus ? QStringLiteral("Tilaus") : QStringLiteral("Lähete"), 1185, {}},
        {QStringLiteral("Päivämäärä"), QStringLiteral("Päivämäärä"), 1185, {}},
        {QStringLiteral("Asiakasnumero"), QStringLiteral("Asiakasnumero"), laji.tilaus ? 1335 : 1260, {}},
        {QStringLiteral("Laskutusnimi"), QStringLiteral("Asiakas"), 2385, {}},
        {QStringLiteral("Laskutuslisänimi"), QStringLiteral("Lisänimi"), 1560, {}},
        {QStringLiteral("Eräpäivä"), QStringLiteral("Eräpäivä"), 1185, {}},
        {QStringLiteral("Loppusumma"), QStringLiteral("Loppusumma"), 1260, raha}};
    // The higher index goes first: removing 2 before 4 would shift the later columns down and take
    // out the wrong one. Laskutuslisänimi and Asiakasnumero go, leaving the id, date, name, due
    // date and total.
    if (poisto) {
        sarakkeet.removeAt(4);
        sarakkeet.removeAt(2);
    }
    return sarakkeet;
}

void PoistaTallennettu(const Listalaji &laji, const QString &tunniste)
{
    // The kind picks the counter routine, which is handed over as a named step and works on the
    // database passed to it, along with the header and row tables to delete from.
    auto pura = laji.tilaus ? &Tilasto::PienennaTuotetilastoaTilaus : &Tilasto::PienennaPoistettavanLahetteenTilastoa;
    LsLaskunSyotto::PoistaTapahtumassa(
        tunniste, {{QStringLiteral("tuotetilasto"), [&](platform::dao::Database &db) { pura(db, tunniste); }}},
        {laji.otsikot, laji.rivit});
}

namespace {

// Ikkuna must be constructible from the recordset and the Listalaji.
template <class Ikkuna>
void nayta(const Listalaji &laji, const QString &rutiini)
{
    VareZevYht2::trap({0, laji.tilaus ? QStringLiteral("Tilaus") : QStringLiteral("Lahete"), rutiini}, {}, [&] {
        // Declared before the window so that it outlives it.
        platform::dao::Recordset lista;
        if (!LsLaskunSyotto::lueOtsikkolista(lista, laji.otsikot, laji.eiMitaan))
            return;
        Ikkuna ikkuna(lista, laji);
        platform::forms::showModal(ikkuna);
    });
}

}  // namespace

void AvaaTilaus()
{
    nayta<frmTilaukset>(tilauslista(), QStringLiteral("AvaaTilaus"));
}

void PoistaTilaus()
{
    nayta<frmTilausPois>(tilauslista(), QStringLiteral("PoistaTilaus"));
}

}  // namespace Tilaus

namespace Lahete {

void AvaaLahete()
{
    // The window class is the one used for orders; lahetelista() alone makes it a delivery-note
    // list. nayta sits in an unnamed namespace inside Tilaus, hence the qualified call.
    Tilaus::nayta<frmTilaukset>(Tilaus::lahetelista(), QStringLiteral("AvaaLahete"));
}

void PoistaLahete()
{
    Tilaus::nayta<frmTilausPois>(Tilaus::lahetelista(), QStringLiteral("PoistaLahete"));
}

}  // namespace Lahete
