// The menu of the ledger main window.
#include "ledger/frmAvoimetLaskut.h"

#include "company/frame.h"
#include "foundation/error_reporter.h"
#include "foundation/euro_calculator.h"
#include "foundation/frmFontit.h"
#include "foundation/grid_columns.h"
#include "foundation/run_later.h"
#include "documents/search/frmHaku.h"
#include "company/frmPerustiedot.h"
#include "documents/screen/customer_on_document.h"
#include "invoice_print/print_settings_menu.h"
#include "journals/list_settings_dialogs.h"
#include "invoice_print/reminder_print.h"
#include "ledger/customer_open_invoices.h"
#include "ledger/frmKysyAvointenPvm.h"
#include "ledger/frmAvointenJarjestys.h"
#include "ledger/frmMaaritaNollasummaisetAvoimiin.h"
#include "ledger/frmMyMaKysy.h"
#include "ledger/frmResKausi.h"
#include "ledger/frmLaskJakso.h"
#include "ledger/frmRsPerustiedot.h"
#include "ledger/frmSuorJakso.h"
#include "ledger/frmSuorTili.h"
#include "ledger/ledger_edit_commands.h"
#include "ledger/ledger_imports.h"
#include "ledger/ledger_leave.h"
#include "ledger/ledger_lists.h"
#include "ledger/ledger_print_runs.h"
#include "ledger/ledger_view_windows.h"
#include "ledger/ledger_window_menus.h"
#include "ledger/open_invoices.h"
#include "ledger/ledger_tools.h"
#include "ledger/payment_run.h"
#include "ledger/payments_journal_menu.h"
#include "platform/core/VbError.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "documents/search/search_source.h"
#include "registers/search_results.h"
#include "ledger/ledger_labels.h"
#include "report_engine/clipboard_output.h"
#include "report_engine/recordset_sort.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

using RsValikot::alivalikko;

QMenu *avointenValikko(QMenuBar *rivi, const char *nimi, const QString &teksti)
{
    return RsValikot::valikko(rivi, nimi, teksti);
}

// A command that reports its own unexpected error under its name and leaves the window as it was.
QAction *avointenKomento(QMenu *valikko, const char *nimi, const QString &teksti, QWidget *omistaja,
                         std::function<void()> toiminto)
{
    // 3110 is the line number that error reports of these commands carry; the customer's window
    // uses the same one.
    return RsValikot::komento(valikko, nimi, teksti, omistaja, 3110, std::move(toiminto));
}

}  // namespace

// Starts a payment run from the invoice on the grid's current row. The grid's row is first made
// current in the row source, then the invoice number is read from the recordset and handed to
// KirjaaSuorituksia.
void frmAvoimetLaskut::kirjaaSuorituksia()
{
    // The order of the tests matters: isOpen comes first, so the grid is not asked about rows when
    // there is no open view. A negative Row means that no row is current, even though the grid may
    // have some.
    if (!datAvoimetLaskut.Recordset.isOpen() || grdAvoimetLaskut->RowCount() == 0 || grdAvoimetLaskut->Row() < 0) {
        platform::forms::MsgBox(QStringLiteral("Avoimia laskuja ei ole: kirjattavaa laskua ei voi valita."),
                                platform::forms::vbInformation);
        return;
    }
    // Without this step the field below could be read from whichever record the recordset last
    // stood on, and the payment would start from another invoice than the one marked in the grid.
    grdAvoimetLaskut->rowSource()->setCurrentRow(grdAvoimetLaskut->Row());
    const QString numero = datAvoimetLaskut.Recordset.Fields[QStringLiteral("zLaskunnumero")].Value().toString();
    // The remembered payment date is emptied so that a new run does not begin with the date left
    // by the previous one.
    RsMuokkaa::gMuistettuMaksupaiva.clear();
    RsMuokkaa::KirjaaSuorituksia(numero);
}

// Builds the menu bar from left to right, so the order of the calls is the order on screen. Three
// local helpers differ in what follows a command: komento just runs it, tuonti rebuilds the views
// when the command returns true, and valikonKomento serves the shared menu builders. The
// constructor relies on the members assigned here when it calls lataa.
void frmAvoimetLaskut::rakennaValikot()
{
    QMenuBar *rivi = menuBar();
    rivi->setObjectName(QStringLiteral("menuBar"));
    // Takes its text as a plain literal and converts it from UTF-8, which the Finnish letters
    // need. Nothing is rebuilt after the command unless the command sees to it itself.
    auto komento = [this](QMenu *m, const char *nimi, const char *teksti, std::function<void()> t) {
        avointenKomento(m, nimi, QString::fromUtf8(teksti), this, std::move(t));
    };
    // A command that changes the ledger: the windows rebuilt after it when it says so.
    auto tuonti = [this](QMenu *m, const char *nimi, const char *teksti, std::function<bool()> t) {
        // The action is moved into the lambda because it outlives this function. The rebuild is
        // deferred since it replaces the window whose menu is still running the command, and it
        // captures no window pointer for the same reason. A result of false leaves the views
        // untouched.
        avointenKomento(m, nimi, QString::fromUtf8(teksti), this, [t = std::move(t)] {
            if (t())
                myohemmin([] { RsNayta::UudistaNakyvatTiedot(QStringLiteral("Avoimet")); });
        });
    };

    mnuTiedosto = avointenValikko(rivi, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    // One import serves both DOS files: false selects the open invoices (.res) and true, in the
    // next entry, the paid ones (.mak).
    tuonti(mnuTiedosto, "mnuTiedostoYhdistaDOSres", "Yhdistä DOS-&avoimet (.res)...", [] { return RsTuonti::YhdistaDOS(false); });
    tuonti(mnuTiedosto, "mnuTiedostoYhdistaDOSmak", "Yhdistä DOS-&maksetut (.mak)...", [] { return RsTuonti::YhdistaDOS(true); });
    tuonti(mnuTiedosto, "mnuTiedostoYhdistaPellaroReskontra", "Yhdistä &Pellaro-reskontra...", [] { return RsTuonti::YhdistaPellaroReskontra(); });
    mnuTiedosto->addSeparator();
    // This entry and the camt.054 one below call the same function; false stands for the KTL file
    // and true for the XML report.
    avointenKomento(mnuTiedosto, "mnuTiedostoKTL", QStringLiteral("&Kirjaa KTL..."), this, [] {
        Kehys::KirjaaViitesuoritukset(false);
    });
    avointenKomento(mnuTiedosto, "mnuKirjaaTapahtumaraportti", QStringLiteral("Kirjaa &tapahtumaraportti XML camt.054..."),
                    this, [] {
                        Kehys::KirjaaViitesuoritukset(true);
                    });
    mnuTiedosto->addSeparator();
    // Deferred so that the ledger is left after the menu command has returned.
    avointenKomento(mnuTiedosto, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"), this,
                    [] { myohemmin([] { RsYleiset::rsLopeta(); }); });

    mnuMuokkaa = avointenValikko(rivi, "mnuMuokkaa", QStringLiteral("&Muokkaa"));
    avointenKomento(mnuMuokkaa, "mnuEtsi", QStringLiteral("&Etsi ..."), this, [this] {
        // The search dialog takes no recordset as a parameter. It works through these two globals,
        // so both have to be set before frmHaku::nayta is called.
        KoRajaus::gAktiivinenRs = datAvoimetLaskut.Recordset;
        LsLaskunSyotto::gHakukohde = QStringLiteral("avoimet laskut");
        // The result window stays open without the dialog, and may outlive this window.
        auto naytaRivi = [ikkuna = QPointer<frmAvoimetLaskut>(this)] {
            if (ikkuna)
                ikkuna->grdAvoimetLaskut->setRow(ikkuna->datAvoimetLaskut.Recordset.AbsolutePosition());
        };
        // Unlike the customer's window, which jumps to the first match, this search passes its
        // condition on to a result window. naytaRivi goes to both, so that a move in either brings
        // the grid to the same record.
        frmHaku::nayta(naytaRivi, [naytaRivi](const KoRajaus::Ehto &ehto) {
            KoRajaus::naytaReskontranHakutulos(ehto, Hakutulos::lahteenSiirto(naytaRivi));
        });
    });
    avointenKomento(mnuMuokkaa, "mnuAakkosta", QStringLiteral("&Järjestä"), this, [this] { jarjesta(); });
    mnuEurolaskin = avointenKomento(mnuMuokkaa, "mnuEurolaskin", QStringLiteral("Eurolaskin..."), this,
                                    [] { VareZevYht2::se_Eurolaskin(); });
    mnuMuokkaa->addSeparator();
    avointenKomento(mnuMuokkaa, "mnuKopioiLeikepoydalle", QStringLiteral("K&opioi leikepöydälle"), this, [this] {
        // The clone has a current record of its own, so the copying does not disturb the row that
        // is current in the window.
        platform::dao::Recordset klooni = datAvoimetLaskut.Recordset.Clone();
        VareZevYht2::se_RsLeikepoydalle(klooni);
    });
    mnuMuokkaa->addSeparator();
    avointenKomento(mnuMuokkaa, "mnuMuokkaaKirjaaSuoritus", QStringLiteral("Kirjaa &suoritus..."), this,
                    [this] { kirjaaSuorituksia(); });
    avointenKomento(mnuMuokkaa, "mnuMuokkaaKorjaaTapahtumaa", QStringLiteral("&Korjaa tapahtumaa..."), this,
                    [this] { KorjaaTapahtumaa(); });
    // Of the three add commands in this submenu, two go through lisaaRivi and end on the added
    // row; the prepayment does not.
    mnuMuokkaaLisaa = alivalikko(mnuMuokkaa, "mnuMuokkaaLisaa", QStringLiteral("&Lisää"));
    // With false, lisaaRivi passes on column -1, so the rebuilt window stands on the new row and
    // its column is not set.
    avointenKomento(mnuMuokkaaLisaa, "mnuMuokkaaLisaaLasku", QStringLiteral("&Lasku käsin..."), this,
                    [this] { lisaaRivi(&RsMuokkaa::LisaaLaskuKasin, false); });
    // Rebuilds the views when a prepayment was booked, but does not look for the new row
    // afterwards, as lisaaRivi would.
    avointenKomento(mnuMuokkaaLisaa, "mnuMuokkaaLisaaEnsu", QStringLiteral("&Ennakkosuoritus..."), this, [] {
        if (RsMuokkaa::KirjaaEnnakkosuoritus())
            myohemmin([] { RsNayta::UudistaNakyvatTiedot(QStringLiteral("Avoimet")); });
    });
    // With true, the column is remembered: from column 4, the new row is made current in column 4
    // of the rebuilt window.
    avointenKomento(mnuMuokkaaLisaa, "mnuMuokkaaLisaaTapahtuma", QStringLiteral("&Reskontratapahtuma..."), this,
                    [this] { lisaaRivi(&RsMuokkaa::LisaaTapahtuma, true); });
    avointenKomento(mnuMuokkaa, "mnuMuokkaaPoistaLasku", QStringLiteral("&Poista koko lasku..."), this,
                    [this] { poistaKokoLasku(); });
    // Goes through muokkausJaUudistus, so a command that returns false, having changed nothing,
    // causes no rebuild. The date correction and the removal of paid invoices below work the same
    // way.
    avointenKomento(mnuMuokkaa, "mnuPalautaAvoimeksi", QStringLiteral("Palauta lasku avoimeksi..."), this,
                    [] { muokkausJaUudistus(&RsMuokkaa::PalautaAvoimeksi); });
    mnuMuokkaa->addSeparator();
    // Called directly, not through muokkausJaUudistus, so this entry queues no rebuild of its own.
    avointenKomento(mnuMuokkaa, "mnuKorjaaReskontra", QStringLiteral("Korjaa &reskontra"), this,
                    [] { RsMuokkaa::KorjaaReskontra(); });
    avointenKomento(mnuMuokkaa, "mnuKorjaa2Pvm", QStringLiteral("Korjaa pvm 99 -> 1999 "), this,
                    [] { muokkausJaUudistus(&RsMuokkaa::Korjaa2Pvm); });
    avointenKomento(mnuMuokkaa, "mnuPoistaMaksettuja", QStringLiteral("Poista &maksettuja..."), this,
                    [] { muokkausJaUudistus(&RsMuokkaa::PoistaMaksettuja); });
    // This entry and the next use komento, so no rebuild is queued here after the tool has run.
    komento(mnuMuokkaa, "mnuPaivitaOsoitteet", "Päivitä osoitetiedot...", [] { RsTyokalut::mnuPaivitaOsoitteet_Click(); });
    komento(mnuMuokkaa, "mnuTaydennaAsiakasnumerot", "Puuttuvat asiakasnumerot kortistosta...", [] { RsTyokalut::mnuTaydennaAsiakasnumerot_Click(); });
    // The lambda returns true whatever the tool did, so the views are rebuilt after a run that
    // ends normally. An exception leaves the lambda before the return and skips the rebuild.
    tuonti(mnuMuokkaa, "mnuMerkitseMaksetuiksi", "Kirjaa kaikki täysin avoimet maksetuiksi", [] { RsTyokalut::mnuMerkitseMaksetuiksi_Click(); return true; });
    mnuMuokkaa->addSeparator();
    avointenKomento(mnuMuokkaa, "mnuNaytaKaikkiSarat", QStringLiteral("&Näytä kaikki sarat"), this,
                    [this] { naytaKaikkiSarat(); });

    mnuMaarita = avointenValikko(rivi, "mnuMaarita", QStringLiteral("Mää&ritä"));
    avointenKomento(mnuMaarita, "mnuMaaritaRsPerustiedot", QStringLiteral("&Perustiedot (reskontra)..."), this,
                    [this] {
                        // The dialog is a local object owned by this block, so it exists just
                        // while showModal runs and is destroyed when the command ends. The other
                        // dialogs made in this function follow the same pattern.
                        frmRsPerustiedot d(this);
                        platform::forms::showModal(d);
                    });
    avointenKomento(mnuMaarita, "mnuMaaritaLsPerustiedot", QStringLiteral("Perustiedot (&laskutus)..."), this,
                    [this] {
                        frmPerustiedot d(this);
                        platform::forms::showModal(d);
                    });
    komento(mnuMaarita, "mnuFontit", "&Fontit...", [this] { frmFontit::nayta(this); });
    avointenKomento(mnuMaarita, "mnuMaaritaLogo", QStringLiteral("Lo&go..."), this,
                    [this] { LsTulostusasetukset::mnuMaaritaLogo_Click(this); });
    komento(mnuMaarita, "mnuMaaritaTulostuspaiva", "&Tulostuspäivä...", [this] { frmTulostuspaiva::nayta(this); });
    avointenKomento(mnuMaarita, "mnuMaaritaKTLpap",
                    QStringLiteral("Saapuvien viitemaksujen &tulosteet ja samaviitteisten kohdistus ..."), this, [this] {
                        Kehys::MaaritaViitesuoritustenTulosteet(this);
                    });
    komento(mnuMaarita, "mnuMaaritaAvointenJarjestys", "&Avointen järjestys...", [this] { frmAvointenJarjestys::nayta(this); });
    komento(mnuMaarita, "mnuMaaritaNollasummaisetAvoimiin", "Nollasummaiset avoimiin...",
            [this] { frmMaaritaNollasummaisetAvoimiin::nayta(this); });
    avointenKomento(mnuMaarita, "mnuMaaritaKTLpalvelutunnus", QStringLiteral("KTL-palvelutunnus..."), this, [this] {
        Kehys::MaaritaKtlPalvelutunnus(this);
    });

    mnuTulosta = avointenValikko(rivi, "mnuTulosta", QStringLiteral("T&ulosta"));
    avointenKomento(mnuTulosta, "mnuTulostaLuettelo", QStringLiteral("&Luettelo"), this,
                    [] { KoRsTulosta::AvointenLuetteloPaperille(); });
    // Passing the invoice number as well as the customer narrows the reminder to this invoice; the
    // next entry gives the customer alone.
    avointenKomento(mnuTulosta, "mnuTulostaMaksumuistutusVainLaskusta", QStringLiteral("Maksumuistutus vain tästä laskusta"),
                    this, [this] {
                        KoRsTulosta::TulostaMuistutus(valitunRivinKentta(QStringLiteral("zAsiakasnumero")),
                                                      valitunRivinKentta(QStringLiteral("zLaskunnumero")));
                    });
    // The customer is read inside the action, at the moment of the click, so the reminder follows
    // the row that is current then and not the one at the time the menu was built.
    avointenKomento(mnuTulosta, "mnuTulostaMuistutus", QStringLiteral("Asiakkaan &maksumuistutus"), this, [this] {
        KoRsTulosta::TulostaMuistutus(valitunRivinKentta(QStringLiteral("zAsiakasnumero")));
    });
    avointenKomento(mnuTulosta, "mnuTulostaTiliote", QStringLiteral("Asiakkaan &tiliote"), this, [this] {
        KoRsTulosta::TulostaTiliote(valitunRivinKentta(QStringLiteral("zAsiakasnumero")));
    });
    avointenKomento(mnuTulosta, "mnuSuorituspaivakirja", QStringLiteral("&Suorituspäiväkirja..."), this,
                    [] { KoRsTulosta::Suorituspaivakirja(); });
    avointenKomento(mnuTulosta, "mnuSuorPvkTileittain", QStringLiteral("S&uorituspäiväkirja tileittäin..."), this,
                    [] { KoRsTulosta::SuorituspaivakirjaTileittain(); });
    avointenKomento(mnuTulosta, "mnuPostitustarrat", QStringLiteral("&Postitustarrat tänään maksumuistutuksen saaneille"),
                    this, [] { KoRsTulosta::PostitustarratMaksumuistutuksenSaaneille(); });
    avointenKomento(mnuTulosta, "mnuTulostaAvoimetAsiakkaittain", QStringLiteral("&Avoimet asiakkaittain"), this,
                    [] { RsNayta::AvoimetAsiakkaittain(); });
    avointenKomento(mnuTulosta, "mnuRahoitusennuste", QStringLiteral("&Rahoitusennuste..."), this,
                    [this] { Kehys::NaytaRahoitusennuste(this); });
    avointenKomento(mnuTulosta, "mnuTulostaKarhutEraantyneille", QStringLiteral("&Erääntyneille maksumuistutus"), this,
                    [] { RsNayta::KarhuaEraantyneet(); });
    avointenKomento(mnuTulosta, "mnuKarhuEkirje", QStringLiteral("Erääntyneille maksumuistutus e&Kirjeenä"), this,
                    [this] { Kehys::KarhuaEKirjeena(this); });
    avointenKomento(mnuTulosta, "mnuKarhue1kirje", QStringLiteral("Eräänt&yneille maksumuistutukset laskuittain"),
                    this, [this] { Kehys::KarhuaLaskuittain(this); });
    // Opens the question for the period report. The work files of that report are removed when
    // this window closes, in closeEvent.
    avointenKomento(mnuTulosta, "mnuReskontranKausituloste", QStringLiteral("Reskontran kaus&ituloste..."), this,
                    [this] {
                        frmResKausi d(this);
                        platform::forms::showModal(d);
                    });
    komento(mnuTulosta, "mnuALVerittelySuorituksistaJaksolta", "ALV-erittely suorituksista jaksolta...", [] { RsTyokalut::mnuALVerittelySuorituksistaJaksolta_Click(); });

    mnuNayta = avointenValikko(rivi, "mnuNayta", QStringLiteral("&Näytä"));
    avointenKomento(mnuNayta, "mnuNaytaKaikki", QStringLiteral("&Kaikki reskontratapahtumat..."), this,
                    [] { RsNayta::NaytaKaikkiReskontratapahtumat(); });
    komento(mnuNayta, "mnuNaytaAvoimetPerPvm", "Avoimet laskut &per pvm...", [] { frmKysyAvointenPvm::kysyJaNayta(); });
    avointenKomento(mnuNayta, "mnuNaytaEraantyneet", QStringLiteral("&Erääntyneet laskut"), this,
                    [] { RsNayta::NaytaEraantyneetLaskut(); });
    komento(mnuNayta, "mnuNaytaMyohaiset", "&Myöhässä maksetut...", [] { RsNayta::NaytaMyohassaMaksetut(); });
    komento(mnuNayta, "mnuNaytaSuoritukset", "&Suoritukset jaksolta...", [] { frmSuorJakso::nayta(); });
    komento(mnuNayta, "mnuNaytaSuorituksetTileittain", "Suoritukset &tileittäin...", [] { frmSuorTili::nayta(); });
    avointenKomento(mnuNayta, "mnuLaskJakso", QStringLiteral("Lask&utus jaksolta..."), this, [] { frmLaskJakso::nayta(); });
    mnuNayta->addSeparator();
    // The lambda calls the overload without parameters, which asks for the number itself and
    // proposes the customer of this window's current row.
    komento(mnuNayta, "mnuNaytaAsAvoimet", "As&iakkaan avoimet...", [] { RsNayta::NaytaAsAvoimet(); });
    komento(mnuNayta, "mnuNaytaMyMaAsJakso", "&Asiakkaan myöhäiset...", [] { frmMyMaKysy::nayta(); });
    avointenKomento(mnuNayta, "mnuNaytaAsKaikki", QStringLiteral("Asiakkaa&n reskontratapahtumat..."), this,
                    [] { RsNayta::NaytaAsKaikki(); });
    avointenKomento(mnuNayta, "mnuNaytaLaskunTapahtumat", QStringLiteral("&Laskun tapahtumat"), this, [this] {
        // The id is tested first because an empty view has no current row to take it from; the
        // command then does nothing and shows no message.
        if (const QString id = nykyinenKentta(QStringLiteral("zLaskuntunniste")); !id.isEmpty())
            RsNayta::NaytaLaskunTapahtumat(id, nykyinenKentta(QStringLiteral("zLaskunnumero")));
    });

    // Does the same as komento but takes its text as a QString and returns the action, which is
    // the form the shared builders in RsValikot expect. It captures the window by value of its
    // pointer, so copies of it stay usable after this function returns.
    const RsValikot::Komento valikonKomento = [this](QMenu *v, const char *nimi, const QString &teksti,
                                              std::function<void()> t) {
        return avointenKomento(v, nimi, teksti, this, std::move(t));
    };
    // Adds the menus for changing work phase and company, the same ones the customer's window has.
    // They are stored in members because the constructor hands mnuTyovaihe and mnuYritys to lataa
    // straight after this function.
    const RsValikot::Vaihtovalikot vaihdot = RsValikot::lisaaVaihtovalikot(rivi, valikonKomento);
    mnuTyovaihe = vaihdot.tyovaihe;
    mnuTyovaihePikakortisto = vaihdot.pikakortisto;
    mnuYritys = vaihdot.yritys;

    mnuIkkuna = avointenValikko(rivi, "mnuIkkuna", QStringLiteral("&Ikkuna"));
    // Rereads the view table as it stands. Changes made in the ledger since the table was built
    // come into view through UdistaNakyvatTiedot, not through this command.
    avointenKomento(mnuIkkuna, "mnuVirkista", QStringLiteral("Virkistä avoimet -ikkuna"), this,
                    [this] { mnuVirkista_Click(); });
    // The window-arranging commands are added after the refresh entry, so they stand below it in
    // the same menu.
    RsValikot::lisaaJarjestyskomennot(mnuIkkuna, this, valikonKomento);
    mnuOhje = Kehys::lisaaOhjevalikko(rivi, this);
}
