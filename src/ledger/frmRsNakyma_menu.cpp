// The menus of the ledger view windows: the commands they share and those of single windows.
#include "ledger/frmRsNakyma.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/globals.h"
#include "foundation/grid_columns.h"
#include "foundation/run_later.h"
#include "documents/search/frmHaku.h"
#include "documents/screen/customer_on_document.h"
#include "invoice_print/reminder_print.h"
#include "ledger/ledger_edit_commands.h"
#include "ledger/ledger_edits.h"
#include "company/ledger_globals.h"
#include "ledger/ledger_leave.h"
#include "ledger/ledger_lists.h"
#include "ledger/ledger_view_vat.h"
#include "ledger/ledger_view_windows.h"
#include "ledger/ledger_window_menus.h"
#include "ledger/open_invoices.h"
#include "ledger/payment_run.h"
#include "platform/core/VbError.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "documents/search/search_conditions.h"
#include "documents/search/search_source.h"
#include "ledger/ledger_labels.h"
#include "report_engine/clipboard_output.h"
#include "report_engine/recordset_sort.h"

#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

QMenu *nakymanValikko(QMenuBar *rivi, const char *nimi, const QString &teksti)
{
    return RsValikot::valikko(rivi, nimi, teksti);
}

// A command that reports its own unexpected error under the window's and its own name.
QAction *nakymanKomento(QMenu *valikko, const char *nimi, const QString &teksti, QWidget *ikkuna,
                        std::function<void()> toiminto)
{
    QAction *a = valikko->addAction(teksti);
    a->setObjectName(QString::fromLatin1(nimi));
    // The names are copied as text when the command is made, so an error in "mnuEtsi" is reported
    // under the routine "mnuEtsi_Click" and the window's name at that time.
    const QString moduuli = ikkuna->objectName(), rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
    // The window is the connection's context object, so the command is cut off when the window is
    // destroyed and cannot run on a dead one.
    QObject::connect(a, &QAction::triggered, ikkuna, [moduuli, rutiini, t = std::move(toiminto)] {
        VareZevYht2::trap({0, moduuli, rutiini}, {}, [&] { t(); });
    });
    return a;
}

// One class serves several windows, and the object name alone tells them apart. It must therefore
// be set before rakennaValikot runs, and must match the text exactly.
bool on(const frmRsNakyma *w, const char *lomake) { return w->objectName() == QLatin1String(lomake); }

// The name a window passes to the refresh after its change.
QString uudistuksenNimi(const frmRsNakyma *w)
{
    if (on(w, "frmEraantyneetLaskut"))
        return QStringLiteral("Erääntyneet");
    if (on(w, "frmMyohassaMaksetut"))
        return QStringLiteral("Myöhässä maksetut");
    if (on(w, "frmMyMaAsJakso"))
        return QStringLiteral("MyMaAsJakso");
    if (on(w, "frmKaikki"))
        return QStringLiteral("Kaikki");
    // Windows without a name of their own above pass their object name, so "frmSuoritukset" stays
    // as it is.
    return w->objectName();
}

void avaaReskontra()
{
    platform::forms::CommonDialog d;
    d.InitDir = VareZevYht2::gJuurenPolku;
    d.FileName.clear();
    d.DefaultExt = QStringLiteral("qas");
    d.DialogTitle = QStringLiteral("Avaa laskutuksen myyntireskontra");
    d.Filter = QStringLiteral("Laskutustietokanta (*.qas)|*.qas||");
    d.Flags = 4100;
    // Cancelling, or choosing no file, returns before any global has changed, so the open ledger
    // stays in use.
    if (!d.ShowOpen() || d.FileName.isEmpty())
        return;
    platform::forms::setMousePointer(platform::forms::vbHourglass);
    QmvAloitus::gNykyinenIstunto = QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy H:mm:ss"));
    // From here on the ledger code works on the chosen file. tallennaLaskutettuSolu compares a
    // list's database with this same path, so a list read earlier from another file can no longer
    // be edited.
    RsYleiset::gReskontranTietokanta = d.FileName;
    platform::forms::setMousePointer(platform::forms::vbDefault);
    // The views are opened later, once the click has been handled. By then the new path is in
    // place, so they read the chosen database.
    myohemmin([] {
        RsNayta::NaytaAvoimetLaskut();
        RsNayta::NaytaKaikkiReskontratapahtumat();
    });
}

}  // namespace

// Builds the menu bar of every window but the invoiced list, which has a builder of its own. The
// menus appear in the order of the calls, and the object name decides which commands each window
// gets.
void frmRsNakyma::rakennaValikot()
{
    QMenuBar *rivi = menuBar();
    const QString lomake = objectName();
    // A window has one name, so kaikki, laskun and myohaiset exclude one another, while
    // eraantyneet is a special case of myohaiset. That is why both branches below can add a
    // "mnuMuokkaaPoistaLasku" without a window getting it twice.
    const bool kaikki = on(this, "frmKaikki"), laskun = on(this, "frmLaskunTapahtumat");
    const bool eraantyneet = on(this, "frmEraantyneetLaskut");
    const bool myohaiset = eraantyneet || on(this, "frmMyohassaMaksetut") || on(this, "frmMyMaAsJakso");
    // The texts are read as UTF-8 because they hold Finnish letters. The command goes through
    // nakymanKomento, so an error inside it is reported and not lost.
    auto k = [this](QMenu *v, const char *nimi, const char *teksti, std::function<void()> t) {
        return nakymanKomento(v, nimi, QString::fromUtf8(teksti), this, std::move(t));
    };

    mnuTiedosto = nakymanValikko(rivi, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    if (kaikki)
        k(mnuTiedosto, "mnuTiedostoAvaa", "&Avaa reskontra...", [] { avaaReskontra(); });
    // Quitting is put off until the click has been handled, because it can take down the window
    // whose menu is still running.
    k(mnuTiedosto, "mnuTiedostoLopeta", "&Lopeta", [] { myohemmin([] { RsYleiset::rsLopeta(); }); });

    mnuMuokkaa = nakymanValikko(rivi, "mnuMuokkaa", QStringLiteral("&Muokkaa"));
    // The window of one invoice's events gets neither search nor sorting, and further down no list
    // print.
    if (!laskun) {
        const bool perPvm = on(this, "frmAvoimetPerPvm");
        // The object name differs in one window, "mnEtsi" against "mnuEtsi", and the error
        // report's routine name follows it. Code that looks the command up by name must know both.
        k(mnuMuokkaa, on(this, "frmMyohassaMaksetut") ? "mnEtsi" : "mnuEtsi", perPvm ? "&Etsi .." : "&Etsi ...", [this] {
            KoRajaus::gAktiivinenRs = dat.Recordset;
            LsLaskunSyotto::gHakukohde = QString::fromLatin1(m.hakuavain);
            // The grid does not follow the recordset by itself here: after a hit its row is set
            // from the record's position.
            const auto siirretty = [this] { grd->setRow(dat.Recordset.AbsolutePosition()); };
            frmHaku::nayta(siirretty, [siirretty](const KoRajaus::Ehto &ehto) {
                KoRajaus::siirryEnsimmaiseen(KoRajaus::gAktiivinenRs, ehto, siirretty);
            });
        });
        const char *jarjesta = kaikki                               ? "&Järjestä .."
                               : on(this, "frmMyohassaMaksetut") ? "&Järjestä"
                               : on(this, "frmSuoritukset")       ? "Järjestä ..."
                                                                  : "&Järjestä ...";
        k(mnuMuokkaa, "mnuAakkosta", jarjesta, [this] {
            VareZevYhteinen::se_aakkostaRs(dat, grd);
            // The panels are placed again after the sort, so that they match the grid as it then
            // stands.
            sijoitaSummat();
        });
    }
    k(mnuMuokkaa, "mnuKopioiLeikepoydalle",
      myohaiset ? "Kopioi &leikepöydälle" : kaikki ? "K&opioi leikepöydälle" : "&Kopioi leikepöydälle", [this] {
          platform::dao::Recordset klooni = dat.Recordset.Clone();
          VareZevYht2::se_RsLeikepoydalle(klooni);
      });
    k(mnuMuokkaa, "mnuNaytaKaikkiSarat", "&Näytä kaikki sarat", [this] {
        VareZevYht2::se_AvaaGridSarat(this);
        sijoitaSummat();
    });
    if (eraantyneet)
        k(mnuMuokkaa, "mnuMuokkaaKirjaaSuoritus", "Kirjaa &suoritus...", [this] {
            const QString numero = nykyinenKentta(QStringLiteral("zLaskunnumero"));
            // The remembered payment date is emptied before the entry begins, so that one left
            // from earlier work does not carry over. The invoice number is read first, from the
            // row selected at the click.
            RsMuokkaa::gMuistettuMaksupaiva.clear();
            RsMuokkaa::KirjaaSuorituksia(numero);
        });
    // These three windows read fields whose names begin with "z", while frmKaikki has the same
    // fields without it. A name from the wrong group would not fit the window's query.
    if (myohaiset) {
        k(mnuMuokkaa, "mnuMuokkaaKorjaaTapahtumaa", "&Korjaa tapahtumaa...",
          [this] { RsMuokkaa::MuutaTietoja(nykyinenKentta(QStringLiteral("zReskontratunniste"))); });
        k(mnuMuokkaa, "mnuMuokkaaPoistaLasku", "P&oista koko lasku...", [this] {
            RsNakymaikkunat::poistaKokoLasku(this, nykyinenKentta(QStringLiteral("zLaskuntunniste")),
                                            nykyinenKentta(QStringLiteral("zReskontratunniste")), uudistuksenNimi(this));
        });
    }
    if (kaikki) {
        k(mnuMuokkaa, "mnuMuokkaaKorjaa", "&Korjaa tapahtumaa...", [this] {
            // The event's id and the grid's column are read before the change, because
            // uudistaJaPalaa needs them to return to the same place after the refresh. With no id,
            // or when MutaTietoja returns false, nothing is refreshed.
            const QString id = nykyinenKentta(QStringLiteral("Reskontratunniste"));
            const int sarake = grd->Col();
            if (!id.isEmpty() && RsMuokkaa::MuutaTietoja(id))
                RsNakymaikkunat::uudistaJaPalaa(id, sarake);
        });
        QMenu *lisaa = nakymanValikko(rivi, "mnuMuokkaaLisaa", QStringLiteral("&Lisää"));
        mnuMuokkaa->addMenu(lisaa);
        // nakymanValikko has also put the menu on the bar. Without this removal "Lisää" would show
        // both as a submenu of "Muokkaa" and as a menu of its own.
        rivi->removeAction(lisaa->menuAction());
        k(lisaa, "mnuMuokkaaLisaaLaskuKasin", "&Lasku käsin...", [] {
            // The new event's id comes from a global that the adding sets, so it is read only
            // after a true result. The column is given as -1, since none was noted here.
            if (RsMuokkaa::LisaaLaskuKasin())
                RsNakymaikkunat::uudistaJaPalaa(RsMuokkaa::gLisattyReskontratunniste, -1);
        });
        k(lisaa, "mnuMuokkaaLisaaEnsu", "&Ennakkosuoritus...", [] {
            // This adding is followed by a search for the largest event id, which is taken as the
            // one just made; the global used by the two other commands is not read here.
            if (RsMuokkaa::KirjaaEnnakkosuoritus())
                RsNakymaikkunat::uudistaJaPalaa(QString::number(RsNakymaikkunat::suurinReskontratunniste()), -1);
        });
        k(lisaa, "mnuMuokkaaLisaaTapahtuma", "&Reskontratapahtuma...", [this] {
            // Unlike the two commands above, this one notes the column first and returns to it
            // after the refresh.
            const int sarake = grd->Col();
            if (RsMuokkaa::LisaaTapahtuma())
                RsNakymaikkunat::uudistaJaPalaa(RsMuokkaa::gLisattyReskontratunniste, sarake);
        });
        QMenu *poista = nakymanValikko(rivi, "mnuMuokkaaPoista", QStringLiteral("&Poista"));
        mnuMuokkaa->addMenu(poista);
        // Taken off the bar for the same reason as "Lisää" above.
        rivi->removeAction(poista->menuAction());
        k(poista, "mnuMuokkaaPoistaTapahtuma", "&Reskontratapahtuma...", [this] { RsNakymaikkunat::poistaTapahtuma(this); });
        k(poista, "mnuMuokkaaPoistaLasku", "Koko &lasku...", [this] {
            RsNakymaikkunat::poistaKokoLasku(this, nykyinenKentta(QStringLiteral("Laskuntunniste")),
                                            nykyinenKentta(QStringLiteral("Reskontratunniste")), uudistuksenNimi(this));
        });
    }

    mnuTulosta = nakymanValikko(rivi, "mnuTulosta", QStringLiteral("T&ulosta"));
    if (!laskun)
        k(mnuTulosta, "mnuTulostaLuettelo", "&Luettelo", [this] { KoRsTulosta::NakymanLuetteloPaperille(this); });
    if (eraantyneet) {
        // The customer prints take the current row's customer; an empty view has none.
        const auto rivin = [this](const QString &kentta) {
            // A closed recordset, an empty grid and a missing row are all stopped here. The lambda
            // is called while the print's arguments are being formed, so the throw comes before
            // any printing starts, and the command's trap reports it.
            if (!dat.Recordset.isOpen() || grd->RowCount() == 0 || grd->Row() < 0)
                throw platform::VbError(3021, QStringLiteral("Erääntyneitä laskuja ei ole: asiakasta ei voi valita."));
            return nykyinenKentta(kentta);
        };
        // The invoice number as a second argument limits the reminder to this invoice; the next
        // command gives the customer alone.
        k(mnuTulosta, "mnuTulostaMaksumuistutusVainLaskusta", "Maksumuistutus vain tästä laskusta", [rivin] {
            KoRsTulosta::TulostaMuistutus(rivin(QStringLiteral("zAsiakasnumero")), rivin(QStringLiteral("zLaskunnumero")));
        });
        k(mnuTulosta, "mnuTulostaMuistutus", "Asiakkaan &maksumuistutus",
          [rivin] { KoRsTulosta::TulostaMuistutus(rivin(QStringLiteral("zAsiakasnumero"))); });
        k(mnuTulosta, "mnuTulostaTiliote", "Asiakkaan &tiliote",
          [rivin] { KoRsTulosta::TulostaTiliote(rivin(QStringLiteral("zAsiakasnumero"))); });
        k(mnuTulosta, "mnuPostitustarrat", "&Postitustarrat tänään maksumuistutuksen saaneille",
          [] { KoRsTulosta::PostitustarratMaksumuistutuksenSaaneille(); });
        k(mnuTulosta, "mnuKarhue1kirje", "Eräänt&yneille maksumuistutukset laskuittain",
          [this] { Kehys::KarhuaLaskuittain(this); });
    }

    if (myohaiset || kaikki) {
        mnuNayta = nakymanValikko(rivi, "mnuNayta", QStringLiteral("&Näytä"));
        k(mnuNayta, "mnuNaytaLaskunTapahtumat", "&Laskun tapahtumat", [this, kaikki] {
            const QString id = nykyinenKentta(kaikki ? QStringLiteral("Laskuntunniste") : QStringLiteral("zLaskuntunniste"));
            const QString nro = nykyinenKentta(kaikki ? QStringLiteral("Laskunnumero") : QStringLiteral("zLaskunnumero"));
            // Without an invoice id, as when no row is current, the command does nothing.
            if (!id.isEmpty())
                RsNayta::NaytaLaskunTapahtumat(id, nro);
        });
    }

    // The same wrapper in the form the helper functions take, so that the commands they add also
    // get this window's error reporting.
    const RsValikot::Komento komento = [this](QMenu *v, const char *nimi, const QString &teksti,
                                              std::function<void()> t) {
        return nakymanKomento(v, nimi, teksti, this, std::move(t));
    };
    if (on(this, "frmSuoritukset") || on(this, "frmAvoimetPerPvm"))
        RsNakymanAlv::lisaaKomennot(*this, komento);
    const RsValikot::Vaihtovalikot vaihdot = RsValikot::lisaaVaihtovalikot(rivi, komento);
    // The menus made by the helper are kept in members, as those made here are, so that other
    // methods of the window can reach them.
    mnuTyovaihe = vaihdot.tyovaihe;
    mnuYritys = vaihdot.yritys;

    mnuIkkuna = nakymanValikko(rivi, "mnuIkkuna", QStringLiteral("&Ikkuna"));
    RsValikot::lisaaJarjestyskomennot(mnuIkkuna, this, komento);
    mnuOhje = Kehys::lisaaOhjevalikko(rivi, this);
    Q_UNUSED(lomake);
}

// Gives the class's methods in other source files the same error reporting, since nakymanKomento
// is local to this one. rakennaLaskutettujenValikot makes its commands through it.
QAction *frmRsNakyma::komento(QMenu *valikko, const char *nimi, const QString &teksti, std::function<void()> toiminto)
{
    return nakymanKomento(valikko, nimi, teksti, this, std::move(toiminto));
}
