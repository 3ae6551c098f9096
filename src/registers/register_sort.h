#pragma once
// Sorting the register: the permanent sort that rewrites the register table in an order (one write
// transaction on the register database: the rows copied into zzAakkostus, the table emptied and
// refilled in order, zzAakkostus dropped; a failure leaves the old order and no zzAakkostus), the
// temporary sort of the subset window, and deleting a subset card.
#include <QString>
#include <functional>

class QWidget;

namespace platform::dao {
class Database;
}

namespace KoMuokkaa {

// "&Järjestä..." of the row view (frmRivitila), the customer window (frmAsiakas) or the product
// window (frmTuote): asks the order in frmAakkosta, then rewrites the table the caller shows. The
// caller's windows are closed for the rewrite and come back on the new order.
void AakkostaPysyvasti(QWidget *kutsuja);
// The subset window's rows ordered by the field of that index of the subset, ascending unless
// `nouseva` is 0. No table changes.
void RajatutJarjestaKortit(short kentta, short nouseva);
// "&Järjestä osakortisto...": frmJarjesta, then RajatutJarjestaKortit.
void JarjestaOsakortisto();
// "&Poista osakortistosta...": the subset window's current row, after the question; the register
// table is not touched.
void RajatutMuokkaaPoista();

// Tests: runs inside the permanent sort's transaction after the refill, before the commit (a
// throwing hook stands for a failure there). Empty: none.
void asetaAakkostuksenKoukku(std::function<void(platform::dao::Database &)> koukku);

}  // namespace KoMuokkaa
