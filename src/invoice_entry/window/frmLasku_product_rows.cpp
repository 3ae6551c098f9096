// The row grid of the entry window: its column delegates wired to the cell checks and the work after
// a cell is stored (row_grid_delegates.h), the keys (row end, F2, F8), the cursor after a stored
// cell, the product in the product window's caption, and a product taken from the search-result
// window.
#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/entry_calculation_hooks.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "invoice_entry/dialogs/frmLsHakutulos.h"
#include "documents/screen/product_rows.h"
#include "documents/screen/row_arithmetic.h"
#include "invoice_entry/window/row_grid_delegates.h"
#include "documents/screen/row_order.h"
#include "documents/screen/vat_row_accounts.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/casepaths.h"
#include "platform/text/read_once.h"
#include "registers/frmTuote.h"
#include "report_engine/grid_helpers.h"

#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <memory>
#include <utility>

using platform::dao::Recordset;
using platform::forms::DataGrid;
using namespace LsGlobaalit;

namespace {

const QString kModuuli = QStringLiteral("frmLasku");

QString teksti(const Recordset &rs, const char *kentta)
{
    return VareZevYht2::arvonTeksti(rs.Fields[kentta].Value());
}

// A value the row check let through is written in the transaction that the column update after it
// commits (grdTuoterivit_AfterColUpdate), so that the row table is locked once for the value and the
// column's work; a commit that stores nothing after all (no column update follows) ends it when the
// events are next handled.
std::unique_ptr<platform::dao::WriteGroup> &solunKirjoitukset()
{
    static std::unique_ptr<platform::dao::WriteGroup> kesken;
    return kesken;
}

void solunKirjoituksetAlkavat(const Recordset &rivit)
{
    if (solunKirjoitukset())
        return;
    solunKirjoitukset() = std::make_unique<platform::dao::WriteGroup>(rivit);
    QTimer::singleShot(0, qApp, [] { solunKirjoitukset().reset(); });
}

bool rivillaTekstia(DataGrid *grd, int rivi)
{
    for (int s = 0; s <= 2; ++s)
        if (!grd->Text(rivi, s).trimmed().isEmpty())
            return true;
    return false;
}

}  // namespace

// The product's fields, the arithmetic and the account each tell the grid of the row: it compares
// every cell with what it shows, so it is told once, when the column's work ends. That is before
// the cursor moves on, so that an editor Tab opened in the next cell holds the computed value
// when the move commits it.
struct frmLasku::RivimuutoksetKerralla {
    frmLasku &w;
    explicit RivimuutoksetKerralla(frmLasku &ikkuna) : w(ikkuna) { ++w.m_rivimuutoksetKootaan; }
    ~RivimuutoksetKerralla()
    {
        if (--w.m_rivimuutoksetKootaan > 0 || !std::exchange(w.m_rivimuutosKoottu, false))
            return;
        // Also when the work failed: the grid shows what the row table holds.
        try {
            w.tuoteriviMuuttui();
        } catch (...) {
        }
    }
    RivimuutoksetKerralla(const RivimuutoksetKerralla &) = delete;
    RivimuutoksetKerralla &operator=(const RivimuutoksetKerralla &) = delete;
};

void frmLasku::kytkeTuoterivit()
{
    LsLaskunSyotto::asetaRivisolujenDelegaatit(*grdTuoterivit, *this);
    // Rows are chosen for copying by their row headers, several with Ctrl or Shift.
    grdTuoterivit->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdTuoterivit->setBeforeColUpdate([this](int sarake, QVariant &arvo) { return tuoteriviKelpaa(sarake, arvo); });
    connect(grdTuoterivit, &DataGrid::KeyDown, this,
            [this](int koodi, int vaihto) { tuoteriviNappainAlas(koodi, vaihto); });
    connect(grdTuoterivit, &DataGrid::KeyUp, this, [this](int koodi, int vaihto) { tuoteriviNappainYlos(koodi, vaihto); });
    connect(grdTuoterivit, &DataGrid::RowColChange, this, [this] { naytaRivinTuoteOtsikossa(); });
    connect(grdTuoterivit, &DataGrid::Change, this, [this] { SijoitaSummaluukut(); });
    // Rows selected through their headers: the grid takes the focus.
    connect(grdTuoterivit->verticalHeader(), &QHeaderView::sectionPressed, this, [this] { grdTuoterivit->setFocus(); });
}

int frmLasku::viimeinenNakyvaSarake() const
{
    int s = 13;
    while (s > 0 && s < grdTuoterivit->ColumnCount() && grdTuoterivit->isColumnHidden(s))
        --s;
    return s;
}

bool frmLasku::tuoteriviKelpaa(int sarake, QVariant &arvo)
{
    const VareZevYht2::Paikka paikka(4204, kModuuli, QStringLiteral("grdTuoterivit_BeforeColUpdate"));
    const bool kelpaa = VareZevYht2::trap(paikka, {}, false, [&] {
        Tuoterivitila &t = tuoterivitila;
        const int rivi = grdTuoterivit->EditRow() >= 0 ? grdTuoterivit->EditRow() : grdTuoterivit->Row();
        const int rivit = grdTuoterivit->RowCount();
        const auto &lahde = grdTuoterivit->rowSource();
        // The row above; the new-row line's is the last row.
        QVariant ylempi;
        if (lahde && rivi > 0 && rivi - 1 < rivit)
            ylempi = lahde->value(rivi - 1, sarake);
        const bool uusiRivi = rivi >= rivit;
        QString uusi = arvo.toString();
        if (!LsLaskunSyotto::rivisolunDelegaatti(*grdTuoterivit, sarake)
                 ->kelpaa({rivi, uusiRivi, ylempi, lahde.get()}, uusi))
            return false;
        arvo = uusi;
        t.muokattuRivi = rivi;
        t.uusiRivi = uusiRivi;
        t.vanhaNumero = !uusiRivi && lahde && sarake == 0 ? VareZevYht2::arvonTeksti(lahde->value(rivi, 0)) : QString();
        return true;
    });
    if (kelpaa)
        solunKirjoituksetAlkavat(datTuoterivit().Recordset);
    return kelpaa;
}

void frmLasku::tuoteriviNappainAlas(int koodi, int vaihto)
{
    VareZevYht2::trap({4205, kModuuli, QStringLiteral("grdTuoterivit_KeyDown")}, {}, [&] {
        LsLaskunSyotto::gAlanuoliPainettu = koodi == 40;
        if (koodi == 13 || koodi == 39)
            tuoterivitila.rivinLoppu = grdTuoterivit->Col() == viimeinenNakyvaSarake();
        else if (koodi != 16 && koodi != 17 && koodi != 18)
            tuoterivitila.rivinLoppu = false;
        tuoterivitila.siirry = koodi != 38 && koodi != 40;
        VareZevYhteinen::se_GridF2Muokkaus(koodi, vaihto);
    });
}

void frmLasku::tuoteriviNappainYlos(int koodi, int vaihto)
{
    if (koodi == 119 && !(vaihto & 1)) {
        const int sarake = grdTuoterivit->Col();
        if (sarake >= 0 && sarake <= 2)
            tuotehakuRiville();
        return;
    }
    if ((koodi == 13 || koodi == 39) && tuoterivitila.rivinLoppu) {
        // Once the edit of the cell has been stored (Enter commits it through the event queue):
        // column 0 of the next row, unless the column logic moved there already.
        QMetaObject::invokeMethod(this, [this] {
            if (!tuoterivitila.rivinLoppu || grdTuoterivit->EditActive())
                return;
            tuoterivitila.rivinLoppu = false;
            VareZevYht2::ignoreErrors([&] { grdTuoterivit->moveTo(grdTuoterivit->Row() + 1, 0); });
        }, Qt::QueuedConnection);
    }
}

void frmLasku::grdTuoterivit_AfterColUpdate(int c)
{
    // The stored value's transaction takes the column's work too; it is committed by the end of this.
    const std::unique_ptr<platform::dao::WriteGroup> kirjoitukset = std::move(solunKirjoitukset());
    Tuoterivitila &t = tuoterivitila;
    const int rivi = t.muokattuRivi >= 0 ? t.muokattuRivi : grdTuoterivit->Row();
    const bool uusiRivi = t.uusiRivi;
    const QString vanhaNumero = t.vanhaNumero;
    t.muokattuRivi = -1;
    t.uusiRivi = false;
    t.vanhaNumero.clear();
    // The cursor moves on only from the edited cell (or the next one, where Tab went); after Up,
    // Down or a click elsewhere it stays where the user went.
    const QModelIndex nyt = grdTuoterivit->currentIndex();
    const bool siirry = t.siirry && nyt.row() == rivi && (nyt.column() == c || nyt.column() == c + 1);
    auto siirra = [&](int r, int s) { grdTuoterivit->moveTo(r, qMin(s, grdTuoterivit->ColumnCount() - 1)); };

    // The settings files that the column's work, the cursor's move after it (the product window's
    // caption) and the hidden columns' skip ask are read once for this update, and the folder listed
    // once to tell which of them are there; the next update reads them again.
    platform::text::ReadOnceScope asetuksetKerran;
    platform::shell::ListingScope kansioKerran{platform::shell::ListingScope::ExactNames::FromListing};
    // A failure is reported with the last step reached and the columns.
    VareZevYht2::Paikka paikka(4206, kModuuli, QStringLiteral("grdTr_AfterColUpdate, paikka = 1"));
    VareZevYht2::trap(paikka, {}, [&](VareZevYht2::Paikka &p) {
        auto askel = [&](const char *vaihe) {
            p.routine = QStringLiteral("grdTr_AfterColUpdate, paikka = ") + QString::fromLatin1(vaihe);
            p.phase = QStringLiteral("ColIndex = ") + QString::number(c) + QStringLiteral(", col = ") +
                      QString::number(grdTuoterivit->Col());
        };
        Recordset &rs = datTuoterivit().Recordset;
        askel("4");
        if (uusiRivi) {
            // A new row: its order number and the invoice-level row discount.
            rs.Edit();
            if (teksti(rs, "Järjestys").trimmed().isEmpty())
                rs.Fields["Järjestys"] = QString::number(rs.RecordCount());
            const QVariant ale = LsLaskunSyotto::laskunRiviAle();
            if (ale.isValid())
                rs.Fields["ale %"] = ale;
            rs.Update();
            tuoteriviMuuttui();
        }
        if (t.vainTallennus)
            return;

        // The column's kind computes the row; the cursor then goes where the kind says, or on by the
        // row's order: the next column, or from the account column on to the next row's first.
        const LsLaskunSyotto::RivisolunDelegaatti &solu = *LsLaskunSyotto::rivisolunDelegaatti(*grdTuoterivit, c);
        const LsLaskunSyotto::Solupaivitys paivitys{c, vanhaNumero, askel};
        int kohde = LsLaskunSyotto::RivisolunDelegaatti::kJarjestyksessa;
        {
            const RivimuutoksetKerralla kerralla(*this);
            kohde = solu.paivitetty(paivitys);
        }
        if (siirry) {
            if (kohde != LsLaskunSyotto::RivisolunDelegaatti::kJarjestyksessa) {
                siirra(rivi, kohde);
            } else if (c >= LsLaskunSyotto::sarKpTili || nyt.column() >= LsLaskunSyotto::sarKpTili) {
                if (t.rivinLoppu) {
                    t.rivinLoppu = false;
                    siirra(rivi + 1, 0);
                }
            } else {
                siirra(rivi, c + 1);
            }
        }
        solu.siirronJalkeen(paivitys);
        if (kirjoitukset)
            kirjoitukset->commit();
    });
    ohitaPiilosarakkeet();
}

void frmLasku::haeRivinTuote()
{
    LsLaskunSyotto::rivisolunDelegaatti(*grdTuoterivit, LsLaskunSyotto::sarTuotenumero)->paivitetty({});
}

void frmLasku::kirjoitaTuoterivi(const QString &tuotenumero, double maara)
{
    if (grdTuoterivit->EditActive())
        grdTuoterivit->commitEdit();
    Recordset &rs = datTuoterivit().Recordset;
    const int rivit = rs.RecordCount();
    rs.AddNew();
    rs.Fields["Tuotenumero"] = tuotenumero;
    rs.Fields["Järjestys"] = QString::number(rivit + 1);
    const QVariant ale = LsLaskunSyotto::laskunRiviAle();
    if (ale.isValid())
        rs.Fields["ale %"] = ale;
    rs.Update();
    const QByteArray rivi = rs.LastModified();
    rs.setBookmark(rivi);
    haeRivinTuote();
    rs.setBookmark(rivi);
    rs.Edit();
    rs.Fields["Määrä"] = maara;
    rs.Update();
    LsLaskunSyotto::Solupaivitys maaranPaivitys;
    maaranPaivitys.sarake = LsLaskunSyotto::sarMaara;
    const LsLaskunSyotto::RivisolunDelegaatti *solu =
        LsLaskunSyotto::rivisolunDelegaatti(*grdTuoterivit, LsLaskunSyotto::sarMaara);
    solu->paivitetty(maaranPaivitys);
    rs.setBookmark(rivi);
    solu->siirronJalkeen(maaranPaivitys);
    tuoteriviMuuttui();
    gLaskuMuuttunut = true;
}

void frmLasku::ohitaPiilosarakkeet()
{
    if (!grdTuoterivit->hasFocus() && !grdTuoterivit->isAncestorOf(QApplication::focusWidget()))
        return;
    VareZevYht2::ignoreErrors([&] {
        for (int kierros = 0; kierros < LsLaskunSyotto::TuoteriviSarakkeita; ++kierros) {
            const int s = grdTuoterivit->Col();
            if (s < 0 || !grdTuoterivit->isColumnHidden(s))
                return;
            grdTuoterivit->moveTo(grdTuoterivit->Row(), s >= LsLaskunSyotto::sarJarjestys ? 1 : s + 1);
        }
    });
}

void frmLasku::naytaRivinTuoteOtsikossa()
{
    VareZevYht2::ignoreErrors([&] {
        frmTuote *tuote = frmTuote::ladattuIkkuna();
        if (!tuote)
            return;
        const int rivi = grdTuoterivit->Row();
        const auto &lahde = grdTuoterivit->rowSource();
        const QString numero =
            lahde && rivi >= 0 && rivi < grdTuoterivit->RowCount() ? VareZevYht2::arvonTeksti(lahde->value(rivi, 0))
                                                                   : QString();
        const QString polku = LsLaskunSyotto::ValittuTuotekortisto(numero);
        Recordset &tuotteet = frmTuote::datTuote().Recordset;
        if (!tuotteet.isOpen() || tuotteet.RecordCount() == 0)
            tuote->setWindowTitle(QStringLiteral("Tuotteet - ") + polku);
        else
            tuote->setWindowTitle(QStringLiteral("Tuote: ") + teksti(tuotteet, "Tuotenumero") + QStringLiteral("  ") +
                                  teksti(tuotteet, "Nimike") + QStringLiteral(" / ") + polku);
    });
}

void frmLasku::tuotehakuRiville()
{
    platform::forms::HourGlass kello;
    VareZevYht2::trap({4207, kModuuli, QStringLiteral("grdTuoterivit_KeyUp")}, {}, [&] {
        const int sarake = grdTuoterivit->Col();
        const QString haettava = grdTuoterivit->Text();
        // Typed text is stored first, as typed: the search result fills that row.
        if (grdTuoterivit->EditActive()) {
            tuoterivitila.vainTallennus = true;
            const bool tallennettu = grdTuoterivit->commitEdit();
            tuoterivitila.vainTallennus = false;
            if (!tallennettu)
                return;
        }
        const QString yhtion = QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET"));
        if (frmTuote::datTuote().DatabaseName != yhtion || !frmTuote::datTuote().Recordset.isOpen())
            frmTuote::sidoKortisto();
        if (frmTuote *w = frmTuote::ladattuIkkuna())
            w->paivitaOtsikko();
        LsLaskunSyotto::gHakukohde = QStringLiteral("tuoterivi");
        frmLsHakutulos::sulje();
        int osumia = 0;
        const QString polku = LsLaskunSyotto::luoTuotehaku(frmTuote::datTuote().DatabaseName, sarake, haettava, osumia);
        if (osumia == 0)
            return;
        // The taken product's quantity is typed next.
        frmLsHakutulos::nayta(polku, QStringLiteral("levlshak.oma"), [] {
            if (frmLasku *w = frmLasku::loadedInstance()) {
                if (auto *k = qobject_cast<QMdiSubWindow *>(w->parentWidget()); k && k->mdiArea())
                    k->mdiArea()->setActiveSubWindow(k);
                w->grdTuoterivit->setFocus();
            }
        });
    });
}

namespace LsLaskunSyotto {

void HakutulosTuoteriviGridiin()
{
    frmLasku *w = frmLasku::loadedInstance();
    Recordset *valittu = frmLsHakutulos::nykyinen();
    if (!w || !valittu)
        return;
    VareZevYht2::trap({4208, QStringLiteral("LsLaskunSyotto"), QStringLiteral("HakutulosTuoteriviGridiin")}, {}, [&] {
        DataGrid *grd = w->grdTuoterivit;
        Recordset &rivit = datTuoterivit().Recordset;
        if (grd->EditActive()) {
            w->tuoterivitila.vainTallennus = true;
            grd->commitEdit();
            w->tuoterivitila.vainTallennus = false;
        }
        const bool tyhjaTaulu = rivit.RecordCount() == 0;
        int rivi = grd->Row();
        const bool paikallaan = !tyhjaTaulu && rivi >= 0 && rivi < grd->RowCount() && rivillaTekstia(grd, rivi);
        const QVariant numero = valittu->Fields["Tuotenumero"].Value();
        AsiakaskohtainenTuotekortistoKayttoon(VareZevYht2::arvonTeksti(numero));
        Recordset &tuotteet = frmTuote::datTuote().Recordset;
        const bool kortistossa = etsiHakutuloksenTuote(tuotteet, numero, valittu->Fields["Nimike"].Value());
        // A product gone from the register since the search is taken as the result row shows it.
        const Recordset &tuote = kortistossa ? tuotteet : *valittu;
        const QVariant hinta = kortistossa ? QVariant(AsiakasryhmanAhinta()) : valittu->Fields["Myyntihinta"].Value();
        const bool alvNolla = OnkoAsiakkaanAlvNolla();
        if (paikallaan) {
            grd->rowSource()->setCurrentRow(rivi);
            rivit.Edit();
        } else {
            rivit.AddNew();
            rivi = rivit.RecordCount();
        }
        try {
            tuotteenKentatRiviin(rivit, tuote, alvNolla, hinta, true);
            rivit.Fields["Määrä"] = 1.0;
            rivit.Fields["kp-tili"] = hakutuloksenTuotteenTili(tuote, alvNolla);
            rivit.Update();
        } catch (...) {
            rivit.CancelUpdate();
            throw;
        }
        if (!paikallaan)
            rivit.setBookmark(rivit.LastModified());
        kutsuTuoterivinLaskenta(0);
        JarjestysNumeroiTuoterivit();
        gLaskuMuuttunut = true;
        grd->setFocus();
        grd->moveTo(rivi, sarMaara);
    });
}

}  // namespace LsLaskunSyotto
