// The VAT tab of the basic settings dialog: table AlvTilit of "perusalv.oma" in a grid that
// stores every edit at once, and the buttons of a change of the general rate.
#include "company/frmPerustiedot.h"

#include "foundation/session_globals.h"
#include "company/vat_rates.h"
#include "foundation/error_reporter.h"
#include "company/entry_vat_table.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace platform::forms;

namespace {

const QString kModuuli = QStringLiteral("frmPerustiedot");

// Read afresh on each call: it decides in AlustaAlvKannat whose rows the grid shows, and in
// alvKannatKunnossa whether the entry table is bound again.
bool laskunSyotossa()
{
    return QmvAloitus::gTyoVaihe == QLatin1String("ls");
}

}  // namespace

// Binds the grid in one of two ways: to the recordset the invoice entry already has open, or to
// one opened here from the working folder's own VAT database. It can run repeatedly, since it
// first lets go of what the previous call left in datAlvTilit.
void frmPerustiedot::AlustaAlvKannat()
{
    // The flag still describes the previous call here, so this test must come before the
    // reassignment below. Closing shared rows would close them under the entry window as well.
    if (!m_alvJaettu)
        datAlvTilit.sulje();
    m_alvJaettu = laskunSyotossa();
    if (m_alvJaettu) {
        // The entry window's own rows, so that both edit the same table.
        Datakontrolli &syotto = LsLaskunSyotto::datALV();
        // The entry side has to be bound before its Database and Recordset are copied, or the grid
        // would get a recordset that isn't open.
        if (!syotto.Recordset.isOpen())
            LsLaskunSyotto::sidoAlvTaulu();
        datAlvTilit.DatabaseName = syotto.DatabaseName;
        datAlvTilit.RecordSource = syotto.RecordSource;
        datAlvTilit.Database = syotto.Database;
        datAlvTilit.Recordset = syotto.Recordset;
    } else {
        alvkannat::alustaAlvTilit(QmvAloitus::gTyoHakemisto);
        DoEvents();
        datAlvTilit.DatabaseName = alvkannat::alvTietokannanPolku(QmvAloitus::gTyoHakemisto);
        datAlvTilit.RecordSource = QStringLiteral("AlvTilit");
        datAlvTilit.Refresh();
    }
    grdAlvTilit->setRecordset(datAlvTilit.Recordset);
}

// The add buttons insert through the Database, not through this recordset, so the rows are queried
// again before the grid redraws.
void frmPerustiedot::paivitaAlvRuudukko()
{
    datAlvTilit.Recordset.Requery();
    grdAlvTilit->Refresh();
}

bool frmPerustiedot::alvKannatKunnossa()
{
    // The check is given the folder, not the grid's recordset. On a duplicate the user is taken to
    // the VAT tab (index 3), and the false result keeps the dialog open.
    if (alvkannat::ilmoitaKahdestiEsiintyvaKanta(QmvAloitus::gTyoHakemisto)) {
        SSTab1->setCurrentIndex(3);
        return false;
    }
    // Reached only once the rates have passed, so the entry window isn't bound again while a rate
    // stands twice.
    if (laskunSyotossa())
        LsLaskunSyotto::sidoAlvTaulu();
    return true;
}

void frmPerustiedot::cmdLisaaRivi_Click()
{
    VareZevYht2::trap({5007, kModuuli, QStringLiteral("cmdLisaaRivi_Click")}, {}, [&] {
        if (alvkannat::lisaaRivi(datAlvTilit.Database))
            paivitaAlvRuudukko();
    });
}

void frmPerustiedot::cmdPoistaRivi_Click()
{
    VareZevYht2::trap({5008, kModuuli, QStringLiteral("cmdPoistaRivi_Click")}, {}, [&] {
        platform::dao::Recordset &rs = datAlvTilit.Recordset;
        // An empty table gets its own message. The next test covers rows that exist without a
        // current one, so the Fields below are read only from an actual row.
        if (rs.RecordCount() == 0) {
            MsgBox(QStringLiteral("Ei tietoja poistettavaksi."), vbExclamation);
            return;
        }
        if (rs.Eof() || rs.Bof()) {
            MsgBox(QStringLiteral("Ei riviä poistettavaksi."), vbExclamation);
            return;
        }
        const QString kysymys = QStringLiteral("Poistetaanko aktiivinen rivi\r\nprosentti:") +
                                alvkannat::kantaTekstina(rs.Fields["Prosentti"].Value()) +
                                QStringLiteral("\r\nOletustili:") + rs.Fields["Oletustili"].Value().toString();
        if (MsgBox(kysymys, vbYesNo, QStringLiteral("POISTETAAN RIVI")) != vbYes)
            return;
        // The row number is taken before the deletion so that the selection can stay in the same
        // place.
        const int rivi = grdAlvTilit->Row();
        rs.Delete();
        const int jaljella = rs.RecordCount();
        grdAlvTilit->Refresh();
        // Clamped to the rows left: deleting row 3 of rows 0–3 leaves three, so row 2 is selected,
        // and a grid row of -1 becomes 0. With no rows left, nothing is selected.
        if (jaljella > 0)
            grdAlvTilit->setRow(qMin(qMax(rivi, 0), jaljella - 1));
    });
}

void frmPerustiedot::cmdLisaaAlv255_Click()
{
    VareZevYht2::trap({5009, kModuuli, QStringLiteral("cmdLisaaAlv255_Click")}, {}, [&] {
        alvkannat::lisaaAlv255(datAlvTilit.Database);
        paivitaAlvRuudukko();
    });
}

void frmPerustiedot::cmdAsetaAlv255_Click()
{
    VareZevYht2::trap({5010, kModuuli, QStringLiteral("cmdAsetaAlv255_Click")}, {}, [&] {
        // Set before the question, so the new default code stays in the text box even when the
        // answer is no. Only the change to the rate table depends on the answer.
        txtOletusALVkoodi->setText(QStringLiteral("25,5"));
        const int vastaus =
            MsgBox(QStringLiteral("Lisätäänkö arvonlisäverokantoihin kanta 25,5, sille oletustili ja muutetaan 24 "
                                  "kannan oletustilinumero?\r\nALV koodin oletukseksi asetettu 25,5."),
                   vbYesNo + vbQuestion, QStringLiteral("LISÄTÄÄNKÖ ALV 25,5 % ALV-KANTOIHIN"));
        SSTab1->setCurrentIndex(3);
        if (vastaus == vbYes) {
            DoEvents();
            cmdLisaaAlv255_Click();
        }
    });
}
