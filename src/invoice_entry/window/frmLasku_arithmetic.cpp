// The entry window as the screen of the invoice-entry arithmetic: its header arrays, row grid and
// total panels behind LsLaskunSyotto::Laskuruutu, and the edits of the header, reference and
// summary grids that recompute the due date, the reference number and the final sums.
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "documents/document/arithmetic_globals.h"
#include "documents/screen/due_date.h"
#include "documents/screen/entry_calculation_hooks.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "documents/screen/header_edit_rules.h"
#include "invoice_entry/window/header_grid_updates.h"
#include "documents/screen/reference_number.h"
#include "documents/screen/row_arithmetic.h"
#include "documents/screen/summary_totals.h"
#include "platform/forms/DataGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

using platform::forms::DataGrid;
using namespace LsGlobaalit;

namespace {

const QString kModuuli = QStringLiteral("frmLasku");

// The arithmetic on the registered screen, at the window's call points.
LsLaskunSyotto::Laskentakytkennat laskennanKytkennat()
{
    using namespace LsLaskunSyotto;
    return {
        .tuoterivinSarakeMuuttui =
            [](int sarake) {
                // An amount or rate typed into the net, VAT per cent or gross column is computed
                // backward; any other column forward. Both then sum the rows.
                if (sarake == sarNettoMk || sarake == sarAlvPros || sarake == sarBruttoMk)
                    LaskeTuoterivinLuvutALV(qint16(sarake));
                else
                    LaskeTuoterivinLuvut(qint16(sarake));
            },
        .laskeSummat = [] { LaskeSummat(); },
        .laskeLoppusummat = [](bool prosenttiAnnettu) { LaskeLoppusummat(prosenttiAnnettu); },
        .laskeErapaiva = [] { LaskeErapaiva(); },
        .muodostaViitenumero = [] { MuodostaViitenumero(); },
    };
}

// Blank after trimming on the right (the old RTrim test).
bool tyhjaTeksti(const QString &t)
{
    for (QChar c : t) {
        if (c != u' ')
            return false;
    }
    return true;
}

bool laskentaKytketty()
{
    const LsLaskunSyotto::Laskentakytkennat &k = LsLaskunSyotto::laskenta();
    return k.tuoterivinSarakeMuuttui || k.laskeSummat || k.laskeLoppusummat || k.laskeErapaiva ||
           k.muodostaViitenumero;
}

}  // namespace

// --- Laskuruutu ------------------------------------------------------------------------------

QVariant frmLasku::ots1(int rivi) const { return UserDataOts1.GetUserData(rivi, 1); }

void frmLasku::asetaOts1(int rivi, const QVariant &arvo)
{
    // The reference built anew over one the user typed: the status line says what became of it (an
    // emptied reference has had its box already).
    if (rivi == 4 && !m_kirjoitettuViite.isEmpty() && !arvo.toString().isEmpty() &&
        arvo.toString() != m_kirjoitettuViite) {
        LsLaskunSyotto::Kenttaviesti(QStringLiteral("Kirjoitettu viitenumero %1 korvattiin viitteellä %2.")
                                         .arg(m_kirjoitettuViite, arvo.toString()),
                                     LsLaskunSyotto::Viestikohta::Otsikko, 4);
        m_kirjoitettuViite.clear();
    }
    UserDataOts1(rivi, 1) = arvo;
}

QVariant frmLasku::ots2(int rivi) const { return UserDataOts2.GetUserData(rivi, 1); }

QVariant frmLasku::summat(int rivi) const { return UserDataSummat.GetUserData(rivi, 1); }

void frmLasku::asetaSummat(int rivi, const QVariant &arvo) { UserDataSummat(rivi, 1) = arvo; }

// The arrays' grids read them again and keep their current cell (kytkeOtsikkogridi).
void frmLasku::paivitaOts1() { UserDataOts1.Refresh(); }

void frmLasku::paivitaSummat() { UserDataSummat.Refresh(); }

QString frmLasku::viitesolu()
{
    // A reference still being typed reaches the array first.
    if (grdOts1->EditActive())
        grdOts1->commitEdit();
    return UserDataOts1.arvo(4);
}

QString frmLasku::asno() const { return txtAsno->text(); }

QString frmLasku::toimAsno() const { return txtToimAsno->text(); }

bool frmLasku::kuitti() const { return optKuitti->isChecked(); }

platform::dao::Recordset &frmLasku::tuoterivit() { return datTuoterivit().Recordset; }

void frmLasku::tuoteriviMuuttui()
{
    if (m_rivimuutoksetKootaan > 0) {
        m_rivimuutosKoottu = true;
        return;
    }
    // The cells show the row table again without reading the rows anew (that would close the editor
    // Tab has just opened in the next cell); that editor takes the computed value, so leaving it
    // unchanged does not store the value it opened with.
    grdTuoterivit->valuesChanged();
    // Nothing is typed into it yet: the first key replaces the value, as on a cell not in edit.
    if (grdTuoterivit->EditActive()) {
        if (auto *muokkain = qobject_cast<QLineEdit *>(grdTuoterivit->indexWidget(grdTuoterivit->currentIndex())))
            muokkain->selectAll();
    }
}

QString frmLasku::loppusummaPaneeli() const { return pnlLoppusumma->text(); }

void frmLasku::naytaSarakesummat(const LsLaskunSyotto::Sarakesummat &s)
{
    m_sarakesummat = s;
    pnlMaaraYht->setText(s.maara);
    pnlYhtMkYht->setText(s.yhteensa);
    pnlAleMkYht->setText(s.ale);
    pnlNtoMkYht->setText(s.netto);
    pnlAlvMkYht->setText(s.alv);
    pnlLoppusumma->setText(s.brutto);
}

bool frmLasku::eraAjo() const { return gEraAjo; }

// --- registering and the grids' edits --------------------------------------------------------

void frmLasku::kytkeLaskentaan()
{
    LsLaskunSyotto::asetaLaskuruutu(this);
    // Call points someone else connected (a test watching them) stay as they are.
    if (!laskentaKytketty()) {
        LsLaskunSyotto::kytkeLaskenta(laskennanKytkennat());
        m_kytkiLaskennan = true;
    }
    LsLaskunSyotto::kunOtsikkoarvoTallennettu(grdOts1, this, [this](int rivi) { paaotsikkoMuuttui(rivi); });
    LsLaskunSyotto::kunOtsikkoarvoTallennettu(grdOts2, this, [this](int rivi) { viitteetMuuttuivat(rivi); });
    LsLaskunSyotto::kunOtsikkoarvoTallennettu(grdSummat, this, [this](int rivi) { summaMuuttui(rivi); });
}

void frmLasku::irrotaLaskennasta()
{
    if (LsLaskunSyotto::laskuruutu() == this)
        LsLaskunSyotto::asetaLaskuruutu(nullptr);
    if (m_kytkiLaskennan)
        LsLaskunSyotto::kytkeLaskenta({});
    m_kytkiLaskennan = false;
}

void frmLasku::paaotsikkoMuuttui(int rivi)
{
    VareZevYht2::trap({4240, kModuuli, QStringLiteral("grdOts1_AfterColUpdate")}, {}, [&] {
        switch (rivi) {
        case 4:
            m_kirjoitettuViite = UserDataOts1.arvo(4).trimmed();
            break;
        case 1:
            LsLaskunSyotto::kutsuLaskeErapaiva();
            break;
        case 2: {
            const QString ehto = UserDataOts1.arvo(2);
            if (tyhjaTeksti(ehto)) {
                UserDataOts1(3, 1) = QVariant();
                UserDataOts1.Refresh();
                break;
            }
            if (ehto.startsWith(u'#')) {
                // A code of the customer register's payment terms; an unknown code empties the
                // term and the due date.
                const std::optional<QVariant> teksti = LsLaskunSyotto::maksuehtoKoodilla(
                    QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")), ehto.mid(1));
                UserDataOts1(2, 1) = teksti.value_or(QVariant());
                if (!teksti) {
                    LsLaskunSyotto::Kenttaviesti(QStringLiteral("Maksuehtoa koodilla %1 ei löydy.").arg(ehto.mid(1)),
                                                 LsLaskunSyotto::Viestikohta::Otsikko, 2);
                    UserDataOts1(3, 1) = QVariant();
                    UserDataOts1.Refresh();
                    break;
                }
                UserDataOts1.Refresh();
            }
            LsLaskunSyotto::kutsuLaskeErapaiva();
            break;
        }
        case 3:
            // A typed due date becomes the term.
            if (tyhjaTeksti(UserDataOts1.arvo(3)))
                UserDataOts1(2, 1) = QVariant();
            else
                UserDataOts1(2, 1) = QStringLiteral("per ") + UserDataOts1.arvo(3);
            UserDataOts1.Refresh();
            break;
        default:
            break;
        }
        LsLaskunSyotto::kutsuMuodostaViitenumero();
    });
}

// The grids keep their current cell across the recomputation (kytkeOtsikkogridi): the cell the
// user moved to when leaving the edited one stays current.
void frmLasku::viitteetMuuttuivat(int)
{
    VareZevYht2::trap({4241, kModuuli, QStringLiteral("grdOts2_AfterColUpdate")}, {}, [&] {
        LsLaskunSyotto::kutsuMuodostaViitenumero();
    });
}

void frmLasku::summaMuuttui(int rivi)
{
    VareZevYht2::trap({4242, kModuuli, QStringLiteral("grdSummat_AfterColUpdate")}, {}, [&] {
        // The per cent (row 1) drives the discount amount; any other row, the amount drives the per cent.
        LsLaskunSyotto::kutsuLaskeLoppusummat(rivi == 1);
    });
}
