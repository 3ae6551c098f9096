// The "&Määritä" menu of the entry window, built in menu order. Items whose work is not in this
// version say so when chosen.
#include "bank_files/frmMaaritaSuoraveloitusLomake.h"
#include "company/frmPerustiedot.h"
#include "foundation/session_globals.h"
#include "foundation/not_in_use.h"
#include "company/product_row_columns.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "documents/screen/entry_document.h"
#include "foundation/frmFontit.h"
#include "invoice_entry/dialogs/entry_option_dialogs.h"
#include "documents/screen/entry_settings_files.h"
#include "invoice_entry/window/entry_settings_menu.h"
#include "invoice_entry/window/frmLasku.h"
#include "invoice_entry/dialogs/frmKolmenKertolasku.h"
#include "invoice_entry/dialogs/frmKursori.h"
#include "invoice_entry/dialogs/frmPorrasAle.h"
#include "invoice_entry/dialogs/header_field_dialogs.h"
#include "documents/screen/row_order.h"
#include "invoice_entry/dialogs/vat_option_dialogs.h"
#include "invoice_print/print_settings_menu.h"
#include "journals/frmMaaritaNollatPaivakirjoihin.h"
#include "journals/list_settings_dialogs.h"
#include "ledger/frmMaaritaReskontratietojenNayttaminen.h"
#include "platform/forms/MsgBox.h"
#include "orders/chain_settings_dialogs.h"
#include "orders/frmKetjunVaihe.h"
#include "registers/customer_statistics_dialogs.h"
#include "registers/price_settings_dialogs.h"
#include "registers/register_settings_dialogs.h"
#include "registers/stock_dialogs.h"
#include "platform/forms/geometry.h"
#include "platform/forms/modal.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace LsLaskunSyotto {

// Builds the settings menu from a table and keeps the window's extra header fields in step with
// the settings. The table gives each entry's object name, caption, action and possible
// sub-entries; rakennaMaaritaValikko walks it recursively and turns it into menus and connected
// actions. Table actions receive the window as parent, while functions without a parameter are
// wrapped to fit. The remaining methods act on the built window: they renew captions in the two
// header tables, move the row area up or down, and pass on the tab order. The basic-data dialog
// has a function of its own, so that it can also be opened with a preset label.
void avaaPerustiedot(QWidget *parent, bool alvKannat)
{
    VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("mnuPerustiedot_Click")}, {}, [&] {
        frmPerustiedot perustiedot(parent);
        // The label has to be set before showModal, which returns only when the dialog is closed.
        // Without alvKannat it keeps the text it was designed with.
        if (alvKannat)
            perustiedot.lblValilehti->setText(QStringLiteral("4"));
        platform::forms::showModal(perustiedot);
    });
}

}  // namespace LsLaskunSyotto

namespace {

using Toiminto = std::function<void(QWidget *)>;

// One menu entry, in one of two shapes: a command with a toiminto, or a submenu with alakohdat.
// The two character pointers are kept as they are and not copied, so they must point to text that
// stays alive, such as the literals in the table.
struct Kohta {
    const char *nimi;     // the menu item's object name
    const char *otsikko;  // its caption
    Toiminto toiminto;    // empty: not in this version
    // A non-empty list makes the entry a submenu, and its toiminto is then not looked at.
    QList<Kohta> alakohdat = {};
};

// The order of the list is the order on screen. To add an entry, give it an object name not yet
// used, a caption in which & marks the access key, and a function. A function that takes the
// parent widget goes in directly; one without parameters goes through ilman. The list is built
// anew on each call, so the caller must copy what it wants to keep.
QList<Kohta> maaritaValikonKohdat()
{
    using namespace LsTulostusasetukset;
    // Fits a function without parameters to the Toiminto signature by dropping the parent widget.
    // The function pointer is captured by value, since the wrapper outlives this call.
    auto ilman = [](void (*f)()) { return Toiminto([f](QWidget *) { f(); }); };
    return {
        {"mnuPerustiedot", "&Perustiedot...", [](QWidget *p) { LsLaskunSyotto::avaaPerustiedot(p); }},
        {"mnuMaaritaTuoterivit", "&Tuoterivit paperille...", &mnuMaaritaTuoterivit_Click},
        {"mnuMaaritaKaikkiSarakkeet", "&Kaikki sarakkeet näkyviin", {}},  // the window's own item
        {"mnuLogo", "&Logo...", &mnuLogo_Click},
        {"mnuFontit", "&Fontit...", &frmFontit::nayta},
        {"mnuPankkiviivakoodiValikko",
         "Pankki&viivakoodi",
         {},
         {{"mnuPankkiviivakoodi", "&Suomalainen tilisiirto (2007 ja aiempi)...", &mnuPankkiviivakoodi_Click},
          {"mnuPankkiviivakoodi2008", "S&iirtymävaihe (2008-2010) ja SEPA-aika (2011-)...",
           &mnuPankkiviivakoodi2008_Click},
          {"mnuViivakoodiVersio", "&Versio (kansallinen/kansainvälinen)...", &mnuViivakoodiVersio_Click}}},
        {"mnuTilastointitapa", "T&ilastointitapa...", ilman(&frmTilastointitapa::nayta)},
        {"mnuALVkayttaytyminen", "&ALV-koodi, yksikkö ja vapaa teksti...", &frmALVkayttaytyminen::run},
        {"mnuMaaritaAloituskohta", "La&skun aloituskohta...", &frmKursori::nayta},
        {"mnuLsTunn", "Tu&nnisteiden laskenta...", &frmLsTunn::run},
        {"mnuMaaritaVarasto", "Va&raston vähentäminen...", ilman(&frmVarastonVahentaminen::nayta)},
        {"mnuMaaritaVapTxtAlku", "Vapaan t&ekstin aloituskohta...", &mnuMaaritaVapTxtAlku_Click},
        {"mnuToimitusosoite", "T&oimitusosoite...", &frmToimitusosoite::run},
        {"mnuLomakkeenKehykset",
         "Lo&makkeen kehysten paikat ja tekstit ...",
         {},
         {{"mnuLomAlku", "&Suomalainen tilisiirto (2007 ja aiempi)...", &mnuLomAlku_Click},
          {"mnuLomAlku2008", "&Siirtymävaihe (2008-2010) ja SEPA-aika (2011-)...", &mnuLomAlku2008_Click}}},
        {"mnuTallTuot", "&Uusien tuotteiden tallentuminen...", ilman(&frmTallTuot::nayta)},
        {"mnuNumeroidenTarkistus", "Numeroi&den tarkistus...", ilman(&frmNumeroidenTarkistus::nayta)},
        {"mnuKolmenKertolasku", "Kolmen tekijän kertolasku...", &frmKolmenKertolasku::nayta},
        {"mnuKetjunVaihe", "Oletusvaihe (lasku/kuitti)...", ilman(&frmKetjunVaihe::nayta)},
        {"mnuMaaritaLoppusummanTulostuminen", "Loppusumman tulostuminen...", &mnuMaaritaLoppusummanTulostuminen_Click},
        {"mnuMaaritaLaskutuslista", "Laskutuslistan tulostuminen...", &frmMaaritaLaskutuslista::nayta},
        {"mnuNettoAhinta", "Netto-a-hinta...", ilman(&frmNettoAhinta::nayta)},
        {"mnuVasenMarginaali", "Vasen marginaali laskuun...", &LsTulostusasetukset::mnuVasenMarginaali_Click},
        {"mnuMaaritaAsiakkaanTallentuminen", "Asiakastietojen tallentuminen...",
         ilman(&frmMaaritaAsiakkaanTallentuminen::nayta)},
        {"mnuMaaritaOts34", "Laskuotsikoiden lisäkentät...", &frmMaaritaOts34::run},
        {"mnuMaaritaViitteemme", "Viitteenne, viitteemme, toimitus...", &frmMaaritaViitteemme::run},
        {"mnuMaaritaReskontratietojenNayttaminen", "Reskontratietojen näyttäminen...",
         &frmMaaritaReskontratietojenNayttaminen::nayta},
        {"mnuSvLomSov", "Suoraveloituslaskun lomakesovitus ...",
         [](QWidget *p) { frmMaaritaSuoraveloitusLomake::nayta(p); }},
        {"mnuMaaritaTilausLaheteTuoterivi", "Tilaus/lähete-tuoterivi...", ilman(&frmMaaritaEiTilausLahete::nayta)},
        {"mnuMaaritaLaskunVanhuus", "Laskunpäivän vanhuus...", &frmMaaritaLaskunVanhuus::run},
        {"mnuPorrasAle", "Moniportainen rivialennus, laskurivikohtainen asiakaskohtainen alennus", &frmPorrasAle::run},
        {"mnuMaaritaBruttohinnanSyotto", "Bruttohinnan syöttö...", &frmMaaritaBruttohinnanSyotto::run},
        {"mnuMaaritaKopioteksti", "Kopioteksti...", &mnuMaaritaKopioteksti_Click},
        {"mnuEanViivakoodi", "EAN viivakoodi tuoteriville ...", &mnuEanViivakoodi_Click},
        {"mnuMaaritaAhinta", "A-hinta...", ilman(&frmMaaritaAhinta::nayta)},
        {"mnuMaaritaNollalaskutPaivakirjoihin", "Nollalaskut päiväkirjoihin...", &frmMaaritaNollatPaivakirjoihin::nayta},
        {"mnuMaaritaTabulointijarjestys", "Ta&bulointijärjestys...", &frmMaaritaTabulointijarjestys::run},
        {"mnuMaaritaNollaAlv", "ALV-erittelyn nollaprosenttiset...", &frmMaaritaNollaAlv::run},
        {"mnuLoppusummaALVmuodossa", "Loppusumma ALV-muodossa...", &mnuLoppusummaALVmuodossa_Click},
        {"mnuValuuttakurssi", "Valuuttakurssi...", &frmValuuttakurssi::run},
        {"mnuMaaritaNumerointiVerkkokaytossa", "Numeroiden etsintä (verkkokäytössäkin)...",
         ilman(&frmMaaritaNumerointiVerkkokaytossa::nayta)},
        {"mnuRakKaantALVmuunna", "Käänteisen ALV:n muunnon teksti ja tili...", &frmRakKaantALVmuunna::run},
        {"mnuTilLahPoistoKysymys", "Tilauksen/lähetteen poistamiskysymys...", ilman(&frmTilLahPoistoKysymys::nayta)},
        {"mnuMaaritaSiirtosummat", "Siirtosummat...", &mnuMaaritaSiirtosummat_Click},
    };
}

}  // namespace

// Replaces the contents of the designed menu with the table's entries. Without a menu named
// mnuMaarita it returns at once, and then neither the caption renewal is connected nor frmLsTunn's
// globals loaded. Call it once per window: a second call would rebuild the menu correctly but add
// a second connection to muuttuneet, and the captions would be renewed twice for each save.
void frmLasku::rakennaMaaritaValikko()
{
    auto *valikko = menuBar->findChild<QMenu *>(QStringLiteral("mnuMaarita"));
    if (!valikko)
        return;
    valikko->setTitle(QStringLiteral("&Määritä"));
    // QMenu::clear deletes actions that the menu itself owns and no other widget shows. The
    // window's mnuMaaritaKaikkiSarakkeet is added again below, so it must not be owned by this
    // menu.
    valikko->clear();  // the designed item comes back in its place below
    // A std::function and not auto, because the lambda calls itself for submenus. For example,
    // mnuPankkiviivakoodiValikko has three sub-entries: it becomes a submenu, and the inner call
    // fills it with three actions. Capturing by reference is enough here, as the recursion ends
    // before this method returns.
    std::function<void(QMenu *, const QList<Kohta> &)> lisaa = [&](QMenu *m, const QList<Kohta> &kohdat) {
        for (const Kohta &k : kohdat) {
            const QString nimi = QString::fromLatin1(k.nimi);
            // Captions contain Finnish letters and are read as UTF-8, whereas the object names are
            // plain ASCII.
            const QString otsikko = QString::fromUtf8(k.otsikko);
            if (!k.alakohdat.isEmpty()) {
                QMenu *ala = m->addMenu(otsikko);
                ala->setObjectName(nimi);
                // A submenu is two objects, the menu and the action that shows it in its parent.
                // Both get the name, so a search by name finds either.
                ala->menuAction()->setObjectName(nimi);
                lisaa(ala, k.alakohdat);
                continue;
            }
            // The table keeps only this entry's place. The action is the window's existing one,
            // with the caption and connections it already has, so the table's caption and empty
            // toiminto play no part.
            if (nimi == QLatin1String("mnuMaaritaKaikkiSarakkeet")) {
                m->addAction(mnuMaaritaKaikkiSarakkeet);
                continue;
            }
            QAction *a = m->addAction(otsikko);
            a->setObjectName(nimi);
            // An empty std::function tests false. The function is copied into the handler because
            // k belongs to a temporary list that is destroyed as soon as the building is over; a
            // reference would dangle at the first click.
            if (k.toiminto)
                connect(a, &QAction::triggered, this, [this, f = k.toiminto] { f(this); });
            else
                connect(a, &QAction::triggered, this, [a] { QmvAloitus::se_EiVielaKaytossa(a->text()); });
        }
    };
    // The temporary list lives until this call returns, which covers the whole recursion.
    lisaa(valikko, maaritaValikonKohdat());

    // The printed-row column dialog renews the row grid's captions when it saves.
    connect(&LsPerustiedot::Saratiedot::ilmoittaja(), &LsPerustiedot::Saratiedot::muuttuneet, this,
            [] { LsLaskunSyotto::UudistaRuutusaraotsikot(); });
    frmLsTunn::lataaGlobaalit();
}

// Passes the call straight on; a change to the order itself belongs in asetaSarkainjarjestys.
void frmLasku::kaytaSarkainjarjestys()
{
    asetaSarkainjarjestys();
}

// Six captions are spread over two tables of three rows each, and column 0 holds the caption.
// Index 1 goes to row 1 of UserDataOts3, index 4 to row 1 of UserDataOts4, since 4 % 3 is 1. A row
// that the table does not have is skipped. Both tables are refreshed once, after the loop.
void frmLasku::uudistaLisakenttienOtsikot()
{
    // The captions change; the values stay.
    for (int i = 0; i < 6; ++i) {
        LsGlobaalit::Otsikkotaulukko &t = i < 3 ? LsGlobaalit::UserDataOts3 : LsGlobaalit::UserDataOts4;
        if (i % 3 < t.MR())
            t(i % 3, 0) = LsLaskunSyotto::lisakentanOtsikko(i);
    }
    LsGlobaalit::UserDataOts3.Refresh();
    LsGlobaalit::UserDataOts4.Refresh();
}

// Hides or shows the two extra header tables and shifts what lies below them. With the tables
// hidden, the labels go from 4150 to 3940 and the row panel from 4410 to 4200, 210 twips in both
// cases, so the labels keep their distance to the panel. A change to one pair of numbers needs the
// same change in the other. lblAvoimet gets a different place altogether in each state.
void frmLasku::asetteleLisakentat(bool piilota)
{
    using platform::forms::moveTwips;
    using platform::forms::setTopTwips;
    pnlOts3->setVisible(!piilota);
    pnlOts4->setVisible(!piilota);
    // The casts give the list one element type; a braced list in a range loop cannot mix pointer
    // types.
    for (QWidget *w : {static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label4), static_cast<QWidget *>(lblRivi)})
        setTopTwips(w, piilota ? 3940 : 4150);
    setTopTwips(pnlTuoterivit, piilota ? 4200 : 4410);
    if (piilota)
        moveTwips(lblAvoimet, 1815, 3240);
    else
        moveTwips(lblAvoimet, 10320, 3465);
    // Comes last, so that the resize handling runs with the new positions already in force.
    Form_Resize();
}
