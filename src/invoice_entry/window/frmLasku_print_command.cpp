// The print commands of the entry window: the Print button, the print items of the "&Tiedosto" and
// "T&ulosta" menus, the print entry TulostaLasku that they, the batch and the e-mail runs share, and
// around the print run (invoice_print/print_run.h) the acceptance question, the save and the print
// in the other currency.
#include "company/company_settings.h"
#include "company/euro_conversion.h"
#include "foundation/session_globals.h"
#include "foundation/not_in_use.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/settings_files.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/dialogs/entry_option_dialogs.h"
#include "documents/saving/free_numbers.h"
#include "invoice_entry/window/frmLasku.h"
#include "documents/screen/row_arithmetic.h"
#include "documents/screen/row_order.h"
#include "documents/saving/save_database.h"
#include "documents/saving/save_document.h"
#include "documents/screen/screen_vat_breakdown.h"
#include "company/dialog_settings.h"
#include "invoice_print/frmMaaritaViivakoodiLaskunTuoteriville.h"
#include "journals/account_journal.h"
#include "journals/billing_journal.h"
#include "journals/gross_journal.h"
#include "invoice_print/layout_file.h"
#include "invoice_print/print_globals.h"
#include "invoice_print/print_run.h"
#include "invoice_print/print_settings_menu.h"
#include "invoice_print/total_and_copy_dialogs.h"
#include "platform/dao/Database.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "documents/saving/free_order_numbers.h"
#include "orders/order_base_report.h"
#include "orders/order_save.h"
#include "registers/register_settings_dialogs.h"
#include "statistics/purchase_histories.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

using namespace LsGlobaalit;
namespace forms = platform::forms;

namespace {

// Carries a print command from the click to the saved document. The Print button and the menu
// items lead to TulostaLasku, which settles the number and chooses between the ordinary print and
// the print in the other currency; both end in TulostaLasku2, where the print runs, the user is
// asked to accept it and the document is saved. The other-currency print converts the stored rows
// for the time of the print and leaves a restore callback, which TulostaLasku2 runs before the
// question so that the original rows are the ones saved. The custom-form print takes its own path,
// and its question is asked by its button's handler. The functions share the session globals, so
// the order in which these are set and cleared matters.
const QString kModuuli = QStringLiteral("frmLasku");

// Runs on every way out of the scope.
template <class F>
struct Lopuksi {
    // The callable runs inside a destructor, so an exception that leaves it would end the program.
    // Give it only work that does not throw.
    F f;
    ~Lopuksi() { f(); }
};
// Lets a variable be declared as Lopuksi x{lambda}, although the type of a lambda cannot be
// written out.
template <class F>
Lopuksi(F) -> Lopuksi<F>;

// The number on screen replaced by the one the free-number search proposes (the save's own check
// under its write lock has the last word).
void ehdotaVapaaNumero(bool silmukassa)
{
    Lomakeasetukset &numerointi = frmMaaritaNumerointiVerkkokaytossa::asetukset();
    // A reference, so the comparisons below read the session's current document type and not a
    // copy.
    const QString &laji = gNykyinenVaihe;
    const QString pyydetty = UserDataOts1.arvo(0);
    QString vapaa;
    if (laji == QLatin1String("tilaus") || laji == QStringLiteral("lähete")) {
        const bool tilaus = laji == QLatin1String("tilaus");
        // Orders and delivery notes are searched only when their own identifier is empty and the
        // search is switched on in the numbering settings. The loop argument plays no part in this
        // branch.
        if (!(tilaus ? gTilauksenLaskuntunniste : gLahetteenLaskuntunniste).isEmpty() ||
            !numerointi.valittu(tilaus ? QStringLiteral("chkEtsiTilausnumero") : QStringLiteral("chkEtsiLahetenumero")))
            return;
        // No value means that there is no proposal; vapaa then stays empty and the number on
        // screen is kept.
        const std::optional<qint64> n =
            tilaus ? Tilaus::VerkossakinVapaaTilausnumero(pyydetty) : Lahete::VerkossakinVapaaLahetenumero(pyydetty);
        if (n)
            vapaa = QString::number(*n);
    } else if (silmukassa || gDokumenttiLevylla || !numerointi.valittu(QStringLiteral("chkEtsiLaskunnumero"))) {
        // Invoices and receipts keep their number in a loop run, when gDokumenttiLevylla is set,
        // or when the invoice number search is switched off. The receipt search has no switch of
        // its own here.
        return;
    } else if (laji == QLatin1String("kuitti")) {
        vapaa = LsLaskunSyotto::VerkossakinVapaaKuitinnumero(pyydetty);
    } else {
        // Zero or a negative result counts as no proposal, so it is not turned into text and
        // cannot reach the screen.
        const qint64 numero = LsLaskunSyotto::VerkossakinVapaaLaskunnumero(pyydetty);
        if (numero > 0)
            vapaa = QString::number(numero);
    }
    // An empty answer is a search that failed and has said so: the number on screen stays.
    if (!vapaa.isEmpty() && vapaa != pyydetty) {
        UserDataOts1(0, 1) = vapaa;
        UserDataOts1.Refresh();
    }
}

// The old-date question of the Print button: false when the user declines. A date that is no date
// while the question is on is an error of the command.
bool paivaysKelpaa()
{
    const QString paivays = UserDataOts1.arvo(1);
    // With the reminder switched off, a text that is no date passes this check and goes on to
    // VanhaPaivaysHyvaksytaan as it stands.
    if (frmMaaritaLaskunVanhuus::asetukset().valittu(QStringLiteral("chkHuomautetaan")) &&
        !VareZevYht2::pvmTekstista(paivays).isValid())
        throw platform::VbError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    return LsLaskunSyotto::VanhaPaivaysHyvaksytaan(paivays);
}

// What the other-currency print puts back before the question (set while it runs).
std::function<void()> &vastarahanPalautus()
{
    // One holder for the whole program. TulostaLaskuVastarahassa fills it, TulostaLasku2 takes the
    // callback out when it uses it, and the guard in TulostaLaskuVastarahassa empties it at the
    // end in any case.
    static std::function<void()> palautus;
    return palautus;
}

// Every row as after an edit of its unit price; then the first row current.
void laskeRivitUudelleen(frmLasku &ikkuna)
{
    platform::dao::Recordset &rs = datTuoterivit().Recordset;
    if (!rs.isOpen() || rs.RecordCount() == 0)
        return;
    // LaskeTuoterivinLuvut is given no row, so moving the recordset is what picks the row to
    // calculate. The code 5 stands for an edited unit price.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        LsLaskunSyotto::LaskeTuoterivinLuvut(ikkuna, 5);
    rs.MoveFirst();
}

}  // namespace

// Needs the designed action mnuTulostaLasku and the menu bar to exist already. That action is
// reused, not recreated: it leaves the File menu, where a new item takes its place, and becomes
// the first item of the print menu.
void frmLasku::rakennaTulostuskomennot()
{
    connect(cmdTulosta, &QPushButton::clicked, this, [this] { cmdTulosta_Click(); });
    // The stage is set back to "ipv1" before each print from this item, because tulostaValikosta
    // adds it to the error report and a stage left from an earlier print would mislead.
    connect(mnuTulostaLasku, &QAction::triggered, this, [this] {
        LsTulosta::gTulostusvaihe = QStringLiteral("ipv1");
        tulostaValikosta(QStringLiteral("mnuTulostaLasku_Click"));
    });

    // The window owns the new action, but the action shows nowhere until it is added to a menu
    // below.
    auto komento = [this](const char *nimi, const QString &otsikko) {
        auto *a = new QAction(otsikko, this);
        a->setObjectName(QString::fromLatin1(nimi));
        return a;
    };

    // "&Tiedosto": the print item in the place of the designed one, then the runs over stored invoices.
    mnuTiedostoTulostaLasku = komento("mnuTiedostoTulostaLasku", QStringLiteral("Tul&osta"));
    mnuTiedostoTulostaEraAjona = komento("mnuTiedostoTulostaEraAjona", QStringLiteral("Tulosta e&räajona..."));
    mnuTiedostoTulosta3ps = komento("mnuTiedostoTulosta3ps", QStringLiteral("Tulosta &3 tilisiirtoa arkille..."));
    mnuSahkopostilaskutus = komento("mnuSahkopostilaskutus", QStringLiteral("Sähköpostilaskutus..."));
    connect(mnuTiedostoTulostaLasku, &QAction::triggered, this,
            [this] { tulostaValikosta(QStringLiteral("mnuTiedostoTulostaLasku_Click")); });
    connect(mnuTiedostoTulostaEraAjona, &QAction::triggered, this, [this] { mnuTiedostoTulostaEraAjona_Click(); });
    connect(mnuSahkopostilaskutus, &QAction::triggered, this, [this] { mnuSahkopostilaskutus_Click(); });
    connect(mnuTiedostoTulosta3ps, &QAction::triggered, this, [this] { mnuTiedostoTulosta3ps_Click(); });
    if (auto *tiedosto = menuBar->findChild<QMenu *>(QStringLiteral("mnuTiedosto"))) {
        // The insertion must come before the removal, since mnuTulostaLasku marks the place for
        // the new items. Removing an action from a menu does not delete it, so it can be added to
        // the print menu later.
        tiedosto->insertActions(mnuTulostaLasku, {mnuTiedostoTulostaLasku, mnuTiedostoTulostaEraAjona,
                                                  mnuTiedostoTulosta3ps, mnuSahkopostilaskutus});
        tiedosto->removeAction(mnuTulostaLasku);
    }

    // "T&ulosta", before "&Määritä".
    mnuTulosta = new QMenu(QStringLiteral("T&ulosta"), menuBar);
    mnuTulosta->setObjectName(QStringLiteral("mnuTulosta"));
    // The menu and its action carry the same object name, so a search by name finds either one,
    // depending on the type asked for.
    mnuTulosta->menuAction()->setObjectName(QStringLiteral("mnuTulosta"));
    if (auto *maarita = menuBar->findChild<QMenu *>(QStringLiteral("mnuMaarita")))
        menuBar->insertMenu(maarita->menuAction(), mnuTulosta);
    else
        menuBar->addMenu(mnuTulosta);
    mnuLaskuVastarahassa = komento("mnuLaskuVastarahassa", QStringLiteral("Lasku &vastarahassa"));
    mnuTulostaOmalomake = komento("mnuTulostaOmalomake", QStringLiteral("&Omalomake..."));
    mnuTulostaLaskuTxt = komento("mnuTulostaLaskuTxt", QStringLiteral("Lasku t&ekstitiedostoon..."));
    mnuLaskutuspaivakirja = komento("mnuLaskutuspaivakirja", QStringLiteral("Laskutus&päiväkirja..."));
    mnuLsPvkBrutto = komento("mnuLsPvkBrutto", QStringLiteral("Laskutuspäiväkirja &bruttosummin..."));
    mnuLsPvkTileittain = komento("mnuLsPvkTileittain", QStringLiteral("Laskutuspäiväkirja t&ileittäin..."));
    mnuEraAjo = komento("mnuEraAjo", QStringLiteral("Eräajo (kesken)"));
    mnuOmalomakkeenAsetukset = komento("mnuOmalomakkeenAsetukset", QStringLiteral("Omalomakkeen asetukset..."));
    mnuTulostaTilauskanta = komento("mnuTulostaTilauskanta", QStringLiteral("&Tilauskanta..."));
    mnuPaivitaMenossaKpl =
        komento("mnuPaivitaMenossaKpl", QStringLiteral("Päivitä 'Menossa kpl' tilauskannan mukaiseksi..."));
    mnuLahetekanta = komento("mnuLahetekanta", QStringLiteral("L&ähetekanta..."));
    // The order of the addAction calls is the order on the menu. This is the action taken off the
    // File menu above, and its connection still holds.
    mnuTulosta->addAction(mnuTulostaLasku);
    mnuTulosta->addAction(mnuLaskuVastarahassa);
    mnuTulosta->addAction(mnuTulostaOmalomake);
    mnuTulosta->addAction(mnuTulostaLaskuTxt);
    mnuTulosta->addSeparator();
    mnuTulosta->addAction(mnuLaskutuspaivakirja);
    mnuTulostaAsiakkaanViimeaikaisetOstot =
        komento("mnuTulostaAsiakkaanViimeaikaisetOstot", QStringLiteral("Asiakkaan viimeaikaiset ostot..."));
    mnuTulosta->addAction(mnuTulostaAsiakkaanViimeaikaisetOstot);
    connect(mnuTulostaAsiakkaanViimeaikaisetOstot, &QAction::triggered, this, [] { Tilasto::AsiakkaanViimeaikaisetOstot(); });
    mnuTulosta->addAction(mnuLsPvkBrutto);
    mnuTulosta->addAction(mnuLsPvkTileittain);
    mnuTulosta->addSeparator();
    mnuTulosta->addAction(mnuTulostaTilauskanta);
    mnuTulosta->addAction(mnuPaivitaMenossaKpl);
    mnuTulosta->addAction(mnuLahetekanta);
    mnuTulosta->addSeparator();
    mnuTulosta->addAction(mnuEraAjo);
    mnuTulosta->addSeparator();
    mnuTulosta->addAction(mnuOmalomakkeenAsetukset);
    connect(mnuLaskuVastarahassa, &QAction::triggered, this, [this] {
        // The body returns true when it gets through, and false is the value given for a trapped
        // error. Only a failed print therefore resets the mouse pointer here.
        const bool tulostettu =
            VareZevYht2::trap({0, kModuuli, QStringLiteral("mnuLaskuVastarahassa_Click")}, {}, false, [&] {
                TulostaLaskuVastarahassa();
                return true;
            });
        if (!tulostettu)
            platform::forms::setMousePointer(platform::forms::vbDefault);
    });
    connect(mnuTulostaOmalomake, &QAction::triggered, this, [this] { mnuTulostaOmalomake_Click(); });
    connect(mnuTulostaLaskuTxt, &QAction::triggered, this, [this] { mnuTulostaLaskuTxt_Click(); });
    connect(mnuLaskutuspaivakirja, &QAction::triggered, this, [this] { LsTulosta::Laskutuspaivakirja(this); });
    connect(mnuLsPvkBrutto, &QAction::triggered, this, [this] { LsTulosta::LaskutuspaivakirjaKuunBrutto(this); });
    connect(mnuLsPvkTileittain, &QAction::triggered, this, [this] { LsTulosta::LaskutuspaivakirjaTileittain(this); });
    connect(mnuTulostaTilauskanta, &QAction::triggered, this, [] { Tilaus::TulostaTilauskanta(); });
    connect(mnuLahetekanta, &QAction::triggered, this, [] { Tilaus::TulostaLahetekanta(); });
    connect(mnuPaivitaMenossaKpl, &QAction::triggered, this, [] {
        // The No button is the default, so pressing Enter by habit does not start the update.
        if (forms::MsgBox(QStringLiteral("Päivitetäänkö tuotekortiston Menossa kpl sen mukaiseksi kuin on tilauskanta?"),
                          forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2) == forms::vbYes)
            Tilaus::PaivitaMenossaKpl();
    });
    connect(mnuEraAjo, &QAction::triggered, this, [this] { mnuEraAjo_Click(); });
    connect(mnuOmalomakkeenAsetukset, &QAction::triggered, this,
            [this] { LsTulostusasetukset::mnuOmalomakkeenAsetukset_Click(this); });
    rakennaListavalikot();
}

// Shared by the two print items; rutiini is the name under which an error is reported. For
// mnuTulostaLasku_Click the stage is added, so a failure after the number has been settled can
// read "mnuTulostaLasku_Click ipv2".
void frmLasku::tulostaValikosta(const QString &rutiini)
{
    const bool tulostettu = VareZevYht2::trap({0, kModuuli, rutiini}, {}, false, [&](VareZevYht2::Paikka &p) {
        try {
            VarmistaGriditiedot();
            LsLaskunSyotto::EhdotaAsiakastietojenTallennusta();
            gVastarahaTulostus = false;
            TulostaLasku();
        } catch (...) {
            // The print item's report tells how far the print got.
            if (rutiini == QLatin1String("mnuTulostaLasku_Click"))
                p.routine = rutiini + u' ' + LsTulosta::gTulostusvaihe;
            // Thrown on so that the surrounding trap reports it, with the routine name changed
            // above.
            throw;
        }
        return true;
    });
    if (!tulostettu)
        platform::forms::setMousePointer(platform::forms::vbDefault);
}

void frmLasku::cmdTulosta_Click()
{
    // Only the click that raised the guard may lower it. A second click that finds it up returns
    // with this still false and leaves the running print's guard alone.
    bool vartioi = false;  // this click raised the guard
    std::optional<QString> vanhaOtsikko;
    const bool tulostettu = VareZevYht2::trap({0, kModuuli, QStringLiteral("cmdTulosta_Click")}, {}, false, [&] {
        // A declined date is not a failure: true is returned, so the pointer reset at the end is
        // skipped, and neither the guard nor the title has been touched.
        if (!paivaysKelpaa())
            return true;
        if (gLsTulostusKaynnissa)
            return true;  // a click that came while the print runs
        // TulostaLasku calls DoEvents, which can deliver another click while this one is still at
        // work; the flag makes that click return at once.
        gLsTulostusKaynnissa = true;
        vartioi = true;
        VarmistaGriditiedot();
        LsLaskunSyotto::EhdotaAsiakastietojenTallennusta();
        gVastarahaTulostus = false;
        // The job's name only: the boxes of the print keep the program's title.
        vanhaOtsikko = printer::applicationTitle();
        printer::setApplicationTitle(tulosteenOtsikko());
        TulostaLasku();
        return true;
    });
    // Runs after the trap, so the title also comes back after a trapped error. The optional is
    // empty when the click ended before the title was changed.
    if (vanhaOtsikko)
        printer::setApplicationTitle(*vanhaOtsikko);
    if (vartioi)
        gLsTulostusKaynnissa = false;
    if (!tulostettu)
        platform::forms::setMousePointer(platform::forms::vbDefault);
}

// Builds the job name in one of two forms. With optAiheNroSaaja "True", invoice 1234 gives
// "Lasku_1234_" and the first field of UserDataLaskOs, with no length limit. Otherwise the name is
// date, number and company name cut to 30 characters: eight date digits, 1234 and two underscores
// take 14, which leaves 16 for the company name.
QString frmLasku::tulosteenOtsikko() const
{
    const QString numero = UserDataOts1.arvo(0);
    const QString aihe = VareZevYht2::fe_LueIni(LsPerustiedot::perustiedosto2Polku(), QString(),
                                                QStringLiteral("optAiheNroSaaja"));
    if (aihe.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        const QString laji = optKuitti->isChecked()   ? QStringLiteral("Kuitti_")
                             : optTilaus->isChecked() ? QStringLiteral("Tilaus_")
                             : optLahete->isChecked() ? QStringLiteral("Lähete_")
                                                      : QStringLiteral("Lasku_");
        return laji + numero + u'_' + UserDataLaskOs.arvo(0);
    }
    const QString paivays = UserDataOts1.arvo(1);
    const QDate pvm = VareZevYht2::pvmTekstista(paivays);
    // A date that cannot be read is used as typed, so a job name is still formed.
    const QString alku = pvm.isValid() ? pvm.toString(QStringLiteral("yyyyMMdd")) : paivays;
    return (alku + u'_' + numero + u'_' + LsPerustiedot::Perustieto(QStringLiteral("NIMI"))).left(30).trimmed();
}

// For silmukassa, having a value is what counts here: even a false value marks a loop run, which
// skips the question about a missing buyer and the number search for invoices and receipts. Only
// TulostaLasku2 looks at the value itself, when it saves.
void frmLasku::TulostaLasku(std::optional<bool> silmukassa, std::optional<bool> eraAjonViimeinen,
                            std::optional<QString> pdf)
{
    platform::forms::DoEvents();
    // Asked before the print: the save that follows the print's acceptance does not ask again.
    if (!silmukassa && !LsLaskunSyotto::ostajatonLaskuHyvaksytaan())
        return;

    Lomakeasetukset &ean = frmMaaritaViivakoodiLaskunTuoteriville::asetukset();
    if (ean.valittu(QStringLiteral("chkKasvipassi"))) {
        LsTulosta::gKasvipassi = true;
        // The field name is read anew for each print, and a blank setting falls back to "selite2".
        LsTulosta::gKasvipassiKentta = ean.arvo(QStringLiteral("cboKasvipassiBCDkentassa")).trimmed();
        if (LsTulosta::gKasvipassiKentta.isEmpty())
            LsTulosta::gKasvipassiKentta = QStringLiteral("selite2");
    } else {
        LsTulosta::gKasvipassi = false;
        LsTulosta::gKasvipassiKentta.clear();
    }
    // The marking lasts for this print only, whichever way it ends.
    Lopuksi kasvipassiPois{[] { LsTulosta::gKasvipassi = false; }};

    // Settled before the print starts, so that the paper carries the number that is then offered
    // for saving.
    ehdotaVapaaNumero(silmukassa.has_value());

    LsTulosta::gTulostusvaihe = QStringLiteral("ipv2");
    // The mark "#" in this field means a document accepted in the other currency; TulostaLasku2
    // adds it before the save, so a later print of the same document takes this branch by itself.
    if (UserDataOts1.arvo(2).contains(u'#'))
        TulostaLaskuVastarahassa(silmukassa);
    else
        TulostaLasku2(silmukassa, eraAjonViimeinen, pdf);
}

void frmLasku::TulostaLasku2(std::optional<bool> silmukassa, std::optional<bool> eraAjonViimeinen,
                             std::optional<QString> pdf)
{
    // When this hook is set it replaces the whole print: no paper, no question and no save follow.
    if (tulostusajoKokeessa) {
        tulostusajoKokeessa(silmukassa, eraAjonViimeinen, pdf);
        return;
    }
    std::optional<LsTulosta::TulostettuAjo> ajo;
    VareZevYht2::trap({5059, QStringLiteral("frmLasku"), QStringLiteral("TulostaLasku2: muu")}, {}, [&] {
        LsTulosta::Tulostuspyynto pyynto;
        pyynto.pdf = pdf;
        // The two callbacks give the print run its way back to this window for calculating and
        // saving. They capture only the window and are not called here.
        pyynto.laskeAsiakirja = [this] {
            VarmistaGriditiedot();
            LsLaskunSyotto::LaskeALVerittely();
        };
        pyynto.tallenna = [this] { return LsLaskunSyotto::TallennaLasku(tallennuksenSiirrot()); };
        // An empty result means that there is nothing to accept, so the function leaves without a
        // question or a save.
        ajo = LsTulosta::TulostaRuudunAsiakirja(*this, pyynto);
        if (!ajo)
            return;
        try {
            // The original rows must be back before the question, because a Yes saves what is then
            // in the row table. The exchange empties the holder before the callback runs, so it
            // cannot be started from there twice.
            if (ajo->vastarahassa()) {
                if (auto palautus = std::exchange(vastarahanPalautus(), {}))
                    palautus();
            }
            // A batch run closes the print and leaves here, so neither the question nor the save
            // below is reached.
            if (gEraAjo) {
                ajo->lopeta();
                return;
            }

            // The document type is used as the index, so the order of these texts must follow the
            // values of Asiakirjalaji.
            static const char *const kysymykset[] = {"Hyväksytäänkö lasku?", "Hyväksytäänkö kuitti?",
                                                     "Tallennetaanko tilaus?", "Tallennetaanko lähete?"};
            // Both facts are copied while the run is still open; the currency one is needed again
            // after lopeta.
            const LsTulosta::Asiakirjalaji laji = ajo->laji();
            const bool vastarahassa = ajo->vastarahassa();
            forms::setMousePointer(forms::vbDefault);
            const int vastaus =
                forms::MsgBox(QString::fromUtf8(kysymykset[static_cast<int>(laji)]), forms::vbYesNo + forms::vbQuestion);
            // The print is closed whatever the answer, and before the save begins.
            ajo->lopeta();
            if (vastaus != forms::vbYes)
                return;
            forms::HourGlass kello;
            // The mark must be on the document before the save to be stored with it. A field "14
            // pv" becomes "14 pv#"; one that already holds the mark is left alone, so marks do not
            // pile up.
            if (vastarahassa) {
                const QString ehto = ots1(2).toString();
                if (!ehto.contains(u'#')) {
                    asetaOts1(2, ehto + u'#');
                    paivitaOts1();
                }
            }
            // The screen is cleared for a new document only after a successful save that was not
            // cancelled. The cancel flag is lowered once it has been seen, so it does not affect
            // the next save.
            const bool tallennettu = Tilaus::TallennaRuudunAsiakirja(tallennuksenSiirrot(), silmukassa.value_or(false));
            if (gTallennusPeruttu)
                gTallennusPeruttu = false;
            else if (tallennettu)
                UusiLasku();
        } catch (...) {
            // The error may come from the save, when lopeta has already been called, so lopeta has
            // to bear a second call. The error then goes on to the trap for reporting.
            LsTulosta::luovuTulostuksesta();
            ajo->lopeta();
            throw;
        }
    });
}

// Copies the rows aside, converts the prices, switches currency and rounding, recalculates and
// prints through TulostaLasku2. The direction follows the current currency: anything but "EURO" is
// printed in euros, and "EURO" in marks.
void frmLasku::TulostaLaskuVastarahassa(std::optional<bool> silmukassa)
{
    // The currency and the rounding live in memory only; the rows, the currency, the rounding and
    // the window title come back on every way out, the acceptance question's included.
    struct Palautus {
        frmLasku &ikkuna;
        // This and the title are read when the object is created, so it must be created before the
        // currency is changed.
        QString rahayksikko = QmvAloitus::gRahayksikko;
        QString otsikko = ikkuna.windowTitle();
        // Guards the rows: without a finished copy the restore would delete them and have nothing
        // to put back.
        bool rivitTallessa = false;
        // The restore can be started by the callback, by the catch block and by the guard; the
        // first one does the work and the others return at once.
        bool tehty = false;

        void operator()()
        {
            if (tehty)
                return;
            // Set before the work, so a restore that fails halfway is not started again over
            // partly restored rows.
            tehty = true;
            QmvAloitus::gRahayksikko = rahayksikko;
            LsPerustiedot::asetaMuistiinPerustieto(QStringLiteral("PENNINPYÖRISTYS"), std::nullopt);
            if (rivitTallessa) {
                Datakontrolli &dat = LsGlobaalit::datTuoterivit();
                auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
                // The copy is dropped last, after the rows have been read back from it. The
                // database is closed before the row control is refreshed and the totals are
                // recalculated from the restored rows.
                db.Execute(QStringLiteral("DELETE * FROM [Tuoterivit]"));
                db.Execute(QStringLiteral("INSERT INTO [Tuoterivit] SELECT * FROM [zzTuoterivit]"));
                db.Execute(QStringLiteral("DROP TABLE [zzTuoterivit]"));
                db.Close();
                dat.Refresh();
                LsLaskunSyotto::AlustaTuoteriviGridi();
                laskeRivitUudelleen(ikkuna);
                // The breakdown that is saved belongs to the rows that are saved.
                ikkuna.LaskeALVerittely();
            }
            ikkuna.setWindowTitle(otsikko);
        }
    };
    // Shared ownership makes the callback and the guard work on the same object. With copies, each
    // would have its own tehty and the rows would be restored more than once.
    auto palautus = std::make_shared<Palautus>(Palautus{*this});
    struct Vartija {
        std::shared_ptr<Palautus> p;
        // Runs on every way out of the function. The trap keeps an error of the restore inside the
        // destructor, which it must not leave.
        ~Vartija()
        {
            vastarahanPalautus() = {};
            LsGlobaalit::gVastarahaTulostus = false;
            VareZevYht2::trap({5058, QStringLiteral("lasku.frm"), QStringLiteral("TulostaLaskuVastarahassa")}, {},
                              [&] { (*p)(); });
        }
    } vartija{palautus};

    VareZevYht2::trap({5058, QStringLiteral("lasku.frm"), QStringLiteral("TulostaLaskuVastarahassa")}, {}, [&] {
        try {
            const bool euroiksi = QmvAloitus::gRahayksikko != QLatin1String("EURO");
            Datakontrolli &dat = LsGlobaalit::datTuoterivit();
            {
                // A copy left in the database by an earlier run is dropped first, because SELECT
                // INTO creates its table and fails if the name is taken.
                auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
                if (db.TableDefs.Exists(QStringLiteral("zzTuoterivit")))
                    db.Execute(QStringLiteral("DROP TABLE [zzTuoterivit]"));
                db.Execute(QStringLiteral("SELECT [Tuoterivit].* INTO [zzTuoterivit] FROM [Tuoterivit]"));
                // Set after the copy and before the conversion, so a conversion that fails halfway
                // is also undone.
                palautus->rivitTallessa = true;
                // Only the unit price is converted in the table. The other figures of each row
                // follow from the recalculation below.
                if (euroiksi)
                    Module2::MuunnaSarakeEuroiksiTarkasti(db, QStringLiteral("Tuoterivit"), QStringLiteral("a-hinta"));
                else
                    Module2::MuunnaSarakeMarkoiksiTarkasti(db, QStringLiteral("Tuoterivit"), QStringLiteral("a-hinta"));
                db.Close();
            }
            QmvAloitus::gRahayksikko = euroiksi ? QStringLiteral("EURO") : QStringLiteral("mk");
            LsPerustiedot::asetaMuistiinPerustieto(QStringLiteral("PENNINPYÖRISTYS"),
                                                   euroiksi ? QStringLiteral("e") : QStringLiteral("10"));
            // The refresh and the recalculation wait until the new currency and rounding are in
            // memory and the converted prices are in the table.
            dat.Refresh();
            LsLaskunSyotto::AlustaTuoteriviGridi();
            laskeRivitUudelleen(*this);

            LsGlobaalit::gVastarahaTulostus = true;
            // Handed over only now, when there is something to restore and the print is about to
            // start. The lambda holds a share of the object, so the callback stays valid while it
            // waits in the holder.
            vastarahanPalautus() = [palautus] { (*palautus)(); };
            TulostaLasku2(silmukassa);
            LsGlobaalit::gVastarahaTulostus = false;
        } catch (...) {
            LsGlobaalit::gVastarahaTulostus = false;
            (*palautus)();
            throw;
        }
    });
}

void frmLasku::TulostaOmalomake()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("TulostaOmalomake")}, {}, [&] {
        try {
            forms::CommonDialog valinta;
            valinta.InitDir = QmvAloitus::gTyoHakemisto;
            valinta.FileName.clear();
            valinta.DefaultExt = QStringLiteral(".lom");
            valinta.DialogTitle = QStringLiteral("Tulosta omalomake");
            valinta.Filter = QStringLiteral("Lomakesovitus (*.lom)|*.lom||");
            valinta.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
            // Cancelling the dialog then shows as a false result from ShowOpen and not as an
            // error.
            valinta.CancelError = false;
            if (!valinta.ShowOpen() || valinta.FileName.isEmpty())
                return;
            const QString polku = valinta.FileName;
            if (!LsTulosta::JatketaankoTulostustaTabeistaHuolimatta(polku))
                return;
            // Comes after the file choice and the tab check, so backing out of either leaves the
            // number on screen unchanged.
            ehdotaVapaaNumero(false);
            LsTulosta::Tulostuspyynto pyynto;
            pyynto.omalomake = polku;
            pyynto.laskeAsiakirja = [this] {
                VarmistaGriditiedot();
                LsLaskunSyotto::LaskeALVerittely();
            };
            pyynto.tallenna = [this] { return LsLaskunSyotto::TallennaLasku(tallennuksenSiirrot()); };
            // The result is not kept, because acceptance and saving are not handled here:
            // cmdOmalomake_Click asks about them, and the menu item asks nothing.
            LsTulosta::TulostaRuudunAsiakirja(*this, pyynto);
        } catch (...) {
            forms::setMousePointer(forms::vbDefault);
            throw;
        }
    });
}

void frmLasku::mnuTulostaOmalomake_Click()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("mnuTulostaOmalomake_Click")}, {}, [&] { TulostaOmalomake(); });
}

void frmLasku::cmdOmalomake_Click()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("cmdOmalomake_Click")}, {}, [&] {
        VarmistaGriditiedot();
        LsLaskunSyotto::EhdotaAsiakastietojenTallennusta();
        TulostaOmalomake();
        forms::setMousePointer(forms::vbDefault);
        // The question after a custom-form print is a setting; with it off, the command ends
        // without offering a save.
        if (!frmOmalomakkeenAsetukset::asetukset().valittu(QStringLiteral("chkTarjoaTallennusta")))
            return;
        static const char *const kysymykset[] = {"Hyväksytäänkö lasku?", "Hyväksytäänkö kuitti?",
                                                 "Tallennetaanko tilaus?", "Tallennetaanko lähete?"};
        // There is no print run to ask here, so the type comes from the current document. It
        // indexes the texts above, whose order must match the enumeration.
        const LsTulosta::Asiakirjalaji laji = LsTulosta::nykyinenAsiakirjalaji();
        if (forms::MsgBox(QString::fromUtf8(kysymykset[static_cast<int>(laji)]), forms::vbYesNo + forms::vbQuestion) !=
            forms::vbYes)
            return;
        forms::HourGlass kello;
        bool tallennettu = false;
        // Orders and delivery notes have their own saves, while invoices and receipts share
        // TallennaLasku.
        if (laji == LsTulosta::Asiakirjalaji::Tilaus)
            tallennettu = Tilaus::TallennaTilaus(tallennuksenSiirrot());
        else if (laji == LsTulosta::Asiakirjalaji::Lahete)
            tallennettu = Lahete::TallennaLahete(tallennuksenSiirrot());
        else
            tallennettu = LsLaskunSyotto::TallennaLasku(tallennuksenSiirrot());
        if (gTallennusPeruttu)
            gTallennusPeruttu = false;
        else if (tallennettu)
            UusiLasku();
    });
    // Placed after the trap, so the pointer is reset after an early return and after a trapped
    // error too.
    forms::setMousePointer(forms::vbDefault);
}
