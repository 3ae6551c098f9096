// frmLaskutetut: the invoices of a period, or the sums invoiced per customer. Its grid shows the
// query's fields as they come, so its sum panels are made at run time, one per field, and shown
// only under the visible money (double) columns. The totals are summed by the database over the
// window's whole query, so that a long list is read no further than the grid shows it.
#include "ledger/frmRsNakyma.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/grid_columns.h"
#include "foundation/money.h"
#include "documents/search/frmHaku.h"
#include "documents/screen/customer_on_document.h"
#include "ledger/ledger_edits.h"
#include "company/ledger_globals.h"
#include "ledger/ledger_invoiced.h"
#include "platform/core/VbError.h"
#include "platform/core/twips.h"
#include "platform/dao/Database.h"
#include "platform/forms/CommandLabel.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "documents/search/search_conditions.h"
#include "documents/search/search_source.h"
#include "report_engine/clipboard_output.h"
#include "report_engine/frmRuudulle.h"
#include "report_engine/recordset_sort.h"
#include "report_engine/report_engine.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace {

constexpr int kSummarivi = 300;  // the totals strip, twips
// paneelitleveys takes this off the strip's height: a panel gets 300 - 25 = 275 twips, and its top
// lies 300 twips above the window's lower edge, so 25 twips stay free below it.
constexpr int kSummavali = 25;

// The index i serves three purposes that must agree: the place in pnlSumma, the field number in
// the recordset and the number in the object name. The panel starts hidden and is owned by its
// parent widget.
QLabel *uusiPaneeli(QWidget *alue, int i)
{
    auto *l = new QLabel(alue);
    l->setObjectName(QStringLiteral("pnlSumma(%1)").arg(i));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->hide();
    return l;
}

// The printed column captions: in a euro company every field name, a name ending in "mk" with
// "euro" in its place; otherwise none (the field names are printed).
QString tulosteenOtsikot(const platform::dao::Recordset &rs)
{
    if (QmvAloitus::gRahayksikko != QLatin1String("EURO"))
        return QString();
    // Each caption ends in a semicolon, the last one too: the fields "Nimi" and "Summa mk" give
    // "Nimi;Summa euro;". The match is case-sensitive, and the order is that of the fields.
    QString otsikot;
    for (int i = 0; i < rs.Fields.Count(); ++i) {
        const QString nimi = rs.Fields[i].Name();
        otsikot += (nimi.endsWith(QLatin1String("mk")) ? nimi.left(nimi.size() - 2) + QStringLiteral("euro") : nimi) +
                   u';';
    }
    return otsikot;
}

// An empty first path matches nothing, not even another empty one. Relative paths are completed
// from the current directory, but symbolic links are not resolved, so one file reached through a
// link counts as another.
bool samaTiedosto(const QString &a, const QString &b)
{
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

void frmRsNakyma::rakennaLaskutettujenValikot()
{
    lblSummat = new platform::forms::CommandLabel(centralWidget());
    lblSummat->setObjectName(QStringLiteral("lblSummat"));
    lblSummat->hide();
    // The label works as a trigger: setting its text to "2" calculates the totals, and other texts
    // are ignored.
    connect(lblSummat, &platform::forms::CommandLabel::changed, this, [this](const QString &teksti) {
        if (teksti == QLatin1String("2"))
            LaskeSummatLaskutetut();
    });
    // Only panel 0 exists from the start. PaneelitLataa continues from the vector's size, so this
    // one must go in before it runs.
    pnlSumma.push_back(uusiPaneeli(centralWidget(), 0));

    QMenuBar *rivi = menuBar();
    auto valikko = [rivi](const char *nimi, const char *teksti) {
        QMenu *v = rivi->addMenu(QString::fromUtf8(teksti));
        v->setObjectName(QString::fromLatin1(nimi));
        v->menuAction()->setObjectName(QString::fromLatin1(nimi));
        return v;
    };
    auto k = [this](QMenu *v, const char *nimi, const char *teksti, std::function<void()> t) {
        return komento(v, nimi, QString::fromUtf8(teksti), std::move(t));
    };
    mnuTiedosto = valikko("mnuTiedosto", "&Tiedosto");
    k(mnuTiedosto, "mnuSulje", "&Sulje", [this] { close(); });

    mnuTulosta = valikko("mnuTulosta", "T&ulosta");
    k(mnuTulosta, "mnuPaperille", "&Paperille ...", [this] {
        VareZevYht2::se_RsPaperilleOletuksin(dat.Recordset, windowTitle(), QString(), QString(),
                                             tulosteenOtsikot(dat.Recordset), QString(), QString(), QString(), 8,
                                             QString());
    });
    k(mnuTulosta, "mnuLeikepoydalle", "&Leikepöydälle", [this] {
        // The copying moves through a clone, which has a current record of its own, so the grid's
        // row is left where it was.
        platform::dao::Recordset klooni = dat.Recordset.Clone();
        VareZevYht2::se_RsLeikepoydalle(klooni);
    });

    mnuMuokkaa = valikko("mnuMuokkaa", "&Muokkaa");
    k(mnuMuokkaa, "mnuEtsi", "&Etsi", [this] {
        // The search works through these two globals, so both are set before the dialog opens. The
        // condition is later run on gAktiivinenRs, and siirretty then brings the grid to the
        // record found.
        KoRajaus::gAktiivinenRs = dat.Recordset;
        LsLaskunSyotto::gHakukohde = QString::fromLatin1(m.hakuavain);
        const auto siirretty = [this] { grd->setRow(dat.Recordset.AbsolutePosition()); };
        frmHaku::nayta(siirretty, [siirretty](const KoRajaus::Ehto &ehto) {
            KoRajaus::siirryEnsimmaiseen(KoRajaus::gAktiivinenRs, ehto, siirretty);
        });
    });
    k(mnuMuokkaa, "mnuJarjesta", "&Järjestä ...", [this] {
        VareZevYhteinen::se_aakkostaRs(dat, grd);
        sijoitaSummat();
    });
    k(mnuMuokkaa, "mnuPnlN", "Paneelit näkyviin", [this] { PaneelitLataa(); });
    k(mnuMuokkaa, "mnuLaskeSummat", "Laske summat", [this] { LaskeSummatLaskutetut(); });
    k(mnuMuokkaa, "mnuAvaaSarat", "&Näytä kaikki sarat", [this] {
        // Showing hidden columns shifts the others sideways, so the sum panels must be placed
        // again to stay under their own columns.
        VareZevYht2::se_AvaaGridSarat(this);
        sijoitaSummat();
    });
    // This window has no window menu, whereas rakennaValikot makes one. Code that handles both
    // kinds of window has to allow for null here.
    mnuIkkuna = nullptr;
    mnuOhje = Kehys::lisaaOhjevalikko(rivi, this);
}

void frmRsNakyma::lisaaLaskutettujenMuokkaus()
{
    grd->setAllowUpdate(true);
    grd->setAllowAddNew(false);
    grd->setRefusedValueReverts(true);
    grd->setBeforeColUpdate([this](int sarake, QVariant &arvo) { return tallennaLaskutettuSolu(sarake, arvo); });
}

bool frmRsNakyma::tallennaLaskutettuSolu(int sarake, QVariant &arvo)
{
    // The false given to trap is the result after an unexpected error, so a failed write refuses
    // the edit just as a failed check does.
    return VareZevYht2::trap({0, objectName(), grd->objectName() + QStringLiteral("_BeforeColUpdate")}, {}, false, [&] {
        // An invoice read from another database than the one the ledger edits write to (after
        // "&Avaa reskontra...") is not edited through this list.
        if (!dat.Recordset.isOpen() || !dat.Recordset.Updatable() ||
            !samaTiedosto(dat.DatabaseName, RsYleiset::gReskontranTietokanta)) {
            platform::forms::MsgBox(QStringLiteral("Tätä luetteloa ei voi muokata."), platform::forms::vbExclamation);
            return false;
        }
        const QString kentta = grd->Columns(sarake).DataField();
        const std::optional<QVariant> tallennettava = tallennettavaArvo(kentta, arvo.toString());
        if (!tallennettava)
            return false;
        // korjaaSolu works on the recordset's current row, so that row is set first. The row being
        // edited comes before the selected one, which is used only when EditRow is negative.
        grd->rowSource()->setCurrentRow(grd->EditRow() >= 0 ? grd->EditRow() : grd->Row());
        try {
            RsLaskutetut::korjaaSolu(dat.Recordset, kentta, *tallennettava);
        } catch (const platform::VbError &v) {
            // Only this error number is shown to the user as a plain refusal. Others go on to
            // trap, which reports them as unexpected.
            if (v.number() != platform::err::InvalidProcedureCall)
                throw;
            platform::forms::MsgBox(v.description(), platform::forms::vbExclamation);
            return false;
        }
        // The grid gets back the value that was stored, which can differ in form from the text
        // typed.
        arvo = *tallennettava;
        return true;
    });
}

// The order matters: the panels must exist before they can be placed, and paneelitLaske writes
// only to panels that are there.
void frmRsNakyma::LaskeSummatLaskutetut()
{
    PaneelitLataa();
    Form_Resize();
    paneelitleveys();
    paneelitLaske();
}

void frmRsNakyma::PaneelitLataa()
{
    // The panels are made once per window. With six fields and panel 0 in place, the loop adds
    // panels 1 to 5; later calls return here.
    if (m_paneelitTehty)
        return;
    const int kentat = dat.Recordset.isOpen() ? dat.Recordset.Fields.Count() : 0;
    for (int i = int(pnlSumma.size()); i < kentat; ++i)
        pnlSumma.push_back(uusiPaneeli(centralWidget(), i));
    m_paneelitTehty = true;
}

void frmRsNakyma::paneelitleveys()
{
    if (!m_paneelitTehty || !dat.Recordset.isOpen())
        return;
    const int yla = centralWidget()->height() - platform::twips::toPixels(kSummarivi);
    const int korkeus = platform::twips::toPixels(kSummarivi - kSummavali);
    // The field count, the panel count and, in the loop, the column count all limit the index, so
    // a panel is placed only where it has both a field and a column.
    const int kentat = std::min<int>(dat.Recordset.Fields.Count(), int(pnlSumma.size()));
    for (int i = 0; i < kentat && i < grd->ColumnCount(); ++i)
        VareZevYhteinen::sijoitaSarakkeenAlle(*grd, i, pnlSumma[size_t(i)], yla, korkeus,
                                              dat.Recordset.Fields[i].Type() == platform::dao::dbDouble);
}

void frmRsNakyma::paneelitLaske()
{
    if (!dat.Recordset.isOpen())
        return;
    const bool onnistui = VareZevYht2::trap({0, objectName(), QStringLiteral("paneelitLaske")}, {}, false, [&] {
        const int kentat = std::min<int>(dat.Recordset.Fields.Count(), int(pnlSumma.size()));
        // The texts are gathered first and shown only when every query has succeeded, so a failure
        // midway never mixes new totals with old.
        QStringList tekstit;
        for (int i = 0; i < kentat; ++i) {
            if (dat.Recordset.Fields[i].Type() != platform::dao::dbDouble) {
                // A field that is not a sum puts back its panel's own text, which keeps the list's
                // index equal to the panel's.
                tekstit << pnlSumma[size_t(i)]->text();
                continue;
            }
            // Each money column costs one query, run with the same source and parameters as the
            // list itself.
            const VareZevYht2::Raha summa =
                RsLaskutetut::kyselynSumma(dat.Database, dat.RecordSource, dat.Parametrit, dat.Recordset.Fields[i].Name());
            tekstit << VareZevYht2::summaTekstina(summa.luku());
        }
        for (int i = 0; i < tekstit.size(); ++i)
            pnlSumma[size_t(i)]->setText(tekstit.at(i));
        return true;
    });
    // After a failure the panels are emptied, since the totals left in them could belong to an
    // earlier state of the list.
    if (!onnistui)
        for (QLabel *p : pnlSumma)
            p->clear();
}
