/*
 * Shows one customer's open invoices in the shared open-invoices frame, under a menu of its own.
 * The constructor builds the menu, loads the frame with three of the menu's members and registers
 * the window, which ladattu then hands out. Commands read the current row of this window, while an
 * edit goes through frmAvoimetLaskut::korjaaJaPalaa and rebuilds the ledger's views. Searching
 * works through the shared globals gAktiivinenRs and gHakukohde, which must be set before the
 * search dialog opens.
 */
#include "ledger/frmAsAvoimet.h"

#include "company/frame.h"
#include "foundation/euro_calculator.h"
#include "foundation/run_later.h"
#include "documents/search/frmHaku.h"
#include "documents/screen/customer_on_document.h"
#include "invoice_print/reminder_print.h"
#include "ledger/frmAvoimetLaskut.h"
#include "ledger/ledger_leave.h"
#include "ledger/ledger_lists.h"
#include "ledger/ledger_window_menus.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "documents/search/search_conditions.h"
#include "documents/search/search_source.h"
#include "report_engine/clipboard_output.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

// The QPointer turns null by itself when the window is destroyed, so ladattu never returns a
// dangling pointer and no code has to clear it.
QPointer<frmAsAvoimet> &asiakkaanIkkuna()
{
    static QPointer<frmAsAvoimet> ikkuna;
    return ikkuna;
}

// The line of the commands' error reports, as in the ledger window.
constexpr int kKomentorivi = 3110;

}  // namespace

frmAsAvoimet::frmAsAvoimet(QWidget *parent)
    : AvoimetRunko(QStringLiteral("frmAsAvoimet"), QStringLiteral("Asiakkaan avoimet laskut"), parent)
{
    // The menu comes first because lataa takes mnuEurolaskin, mnuTyovaihe and mnuYritys, which
    // have no value until rakennaValikot has assigned them.
    rakennaValikot();
    lataa(mnuEurolaskin, mnuTyovaihe, mnuYritys);
    asiakkaanIkkuna() = this;
}

frmAsAvoimet *frmAsAvoimet::ladattu()
{
    return asiakkaanIkkuna().data();
}

void frmAsAvoimet::muokkaaRivia()
{
    const QString tunniste = valitunRivinKentta(QStringLiteral("zReskontratunniste"),
                                                QStringLiteral("Avoimia laskuja ei ole: muutettavaa riviä ei voi valita."));
    // The column is taken from the ledger window, since that is the window palaaRiville moves
    // after the edit. When it is not loaded, -1 is passed and the column is left alone.
    frmAvoimetLaskut *paa = frmAvoimetLaskut::ladattu();
    frmAvoimetLaskut::korjaaJaPalaa(tunniste, paa ? paa->grdAvoimetLaskut->Col() : -1);
}

void frmAsAvoimet::rakennaValikot()
{
    QMenuBar *rivi = menuBar();
    rivi->setObjectName(QStringLiteral("menuBar"));
    // Binds the owner and the error line once, so that a menu entry below gives just its menu,
    // object name, text and action. The same function is handed to the shared menu builders
    // further down.
    const RsValikot::Komento komento = [this](QMenu *v, const char *nimi, const QString &teksti,
                                              std::function<void()> t) {
        return RsValikot::komento(v, nimi, teksti, this, kKomentorivi, std::move(t));
    };

    mnuTiedosto = RsValikot::valikko(rivi, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    // Leaving is put off with myohemmin so that it runs after this menu command has returned, not
    // from inside it.
    komento(mnuTiedosto, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"), [] { myohemmin([] { RsYleiset::rsLopeta(); }); });

    mnuMuokkaa = RsValikot::valikko(rivi, "mnuMuokkaa", QStringLiteral("&Muokkaa"));
    komento(mnuMuokkaa, "mnuEtsi", QStringLiteral("&Etsi ..."), [this] {
        KoRajaus::gAktiivinenRs = datAvoimetLaskut.Recordset;
        LsLaskunSyotto::gHakukohde = QStringLiteral("rsasavo");
        // Moves the grid to the row the search left the recordset on. It runs both as the dialog's
        // own callback and after siirryEnsimmaiseen has looked for the first match.
        const auto siirretty = [this] { grdAvoimetLaskut->setRow(datAvoimetLaskut.Recordset.AbsolutePosition()); };
        frmHaku::nayta(siirretty, [siirretty](const KoRajaus::Ehto &ehto) {
            KoRajaus::siirryEnsimmaiseen(KoRajaus::gAktiivinenRs, ehto, siirretty);
        });
    });
    komento(mnuMuokkaa, "mnuAakkosta", QStringLiteral("&Järjestä ..."), [this] { jarjesta(); });
    mnuEurolaskin = komento(mnuMuokkaa, "mnuEurolaskin", QStringLiteral("E&urolaskin..."), [] { VareZevYht2::se_Eurolaskin(); });
    mnuMuokkaa->addSeparator();
    komento(mnuMuokkaa, "mnuKopioiLeikepoydalle", QStringLiteral("&Kopioi leikepöydälle"), [this] {
        // A DAO clone has its own current record, so copying can walk through the rows without
        // moving the one the grid stands on.
        platform::dao::Recordset klooni = datAvoimetLaskut.Recordset.Clone();
        VareZevYht2::se_RsLeikepoydalle(klooni);
    });
    mnuMuokkaa->addSeparator();
    komento(mnuMuokkaa, "mnuNaytaKaikkiSarat", QStringLiteral("&Näytä kaikki sarat"), [this] { naytaKaikkiSarat(); });

    mnuTulosta = RsValikot::valikko(rivi, "mnuTulosta", QStringLiteral("T&ulosta"));
    komento(mnuTulosta, "mnuTulostaLuettelo", QStringLiteral("&Luettelo"), [] { KoRsTulosta::AsAvointenLuetteloPaperille(); });
    komento(mnuTulosta, "mnuTulostaMuistutus", QStringLiteral("Asiakkaan &maksumuistutus"), [this] {
        KoRsTulosta::TulostaMuistutus(valitunRivinKentta(QStringLiteral("zAsiakasnumero")));
    });
    komento(mnuTulosta, "mnuTulostaTiliote", QStringLiteral("Asiakkaan &tiliote"), [this] {
        KoRsTulosta::TulostaTiliote(valitunRivinKentta(QStringLiteral("zAsiakasnumero")));
    });

    // The shared builder returns the menus it made, and they are kept in members because the
    // constructor passes two of them to lataa.
    const RsValikot::Vaihtovalikot vaihdot = RsValikot::lisaaVaihtovalikot(rivi, komento);
    mnuTyovaihe = vaihdot.tyovaihe;
    mnuTyovaihePikakortisto = vaihdot.pikakortisto;
    mnuYritys = vaihdot.yritys;

    mnuIkkuna = RsValikot::valikko(rivi, "mnuIkkuna", QStringLiteral("&Ikkuna"));
    RsValikot::lisaaJarjestyskomennot(mnuIkkuna, this, komento);
    mnuOhje = Kehys::lisaaOhjevalikko(rivi, this);
}
