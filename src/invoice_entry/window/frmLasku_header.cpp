// The header arrays on screen: their grids, their layout and the forced commit of pending edits.
#include "company/company_settings.h"
#include "company/einvoice_address_field.h"
#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "documents/screen/entry_calculation_hooks.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_settings_files.h"
#include "invoice_entry/window/frmLasku.h"
#include "documents/screen/row_order.h"
#include "documents/saving/document_numbers.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDefs.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RowSource.h"
#include "platform/core/twips.h"
#include "platform/forms/geometry.h"

#include <QHeaderView>
#include <QMetaObject>
#include <utility>

using platform::forms::DataGrid;
using namespace LsGlobaalit;

namespace {

// Ties the header arrays, two-column tables of captions and values, to the grids that show them,
// through a row source that keeps no copy. Once kytkeOtsikkogridi has bound a pair, the array's
// changed signal makes the grid read it again, at once in normal use and gathered into one queued
// pass while gEraAjo is set. The setup methods fill an array with captions and defaults, call its
// Refresh and only then asetteleOtsikkogridi, which measures the captions it reads back from the
// grid. VarmistaGriditiedot works the other way and pushes open editors into the arrays.
const QString kModuuli = QStringLiteral("frmLasku");
constexpr int kRivinKorkeus = 16;  // pixels: 240 twips a grid row
constexpr int kOtsikonEnimmaisleveys = 2000;  // twips

// A header array as the rows of its grid: reads answer Null and writes false outside the array.
class Otsikkorivit : public platform::forms::RowSource {
public:
    explicit Otsikkorivit(Otsikkotaulukko &t) : m_t(t) {}
    int columnCount() const override { return Otsikkotaulukko::MC; }
    QString columnName(int column) const override
    {
        return column == 0 ? QStringLiteral("Otsikko") : QStringLiteral("Arvo");
    }
    int rowCount() const override { return m_t.MR(); }
    QVariant value(int row, int column) const override { return m_t.GetUserData(row, column); }
    bool setValue(int row, int column, const QVariant &value) override { return m_t.StoreUserData(row, column, value); }
    // The hint is found by the caption's text, not by a row number, so it follows that caption to
    // whichever header array and row it stands in.
    QString toolTip(int row, int column) const override
    {
        return column == 0 && m_t.GetUserData(row, 0).toString() == KoVerkkolaskukentta::otsikko()
                   ? KoVerkkolaskukentta::vihje()
                   : QString();
    }

private:
    // Held by reference: the array must outlive this row source, and an edit in the grid lands
    // directly in the array.
    Otsikkotaulukko &m_t;
};

// Lays out an array: the rows re-created empty with their captions.
void alustaTaulukko(Otsikkotaulukko &t, const QStringList &otsikot)
{
    // The caption list sets the row count, so a caption's place in the list is the row number used
    // elsewhere: "Maksuehto", third in the first array, is row 2. Old values are gone after this,
    // and calling Refresh is left to the caller.
    t.Alusta(int(otsikot.size()));
    for (int i = 0; i < otsikot.size(); ++i)
        t(i, 0) = otsikot[i];
}

// Both address arrays take this list, so a row number means the same field in each.
QStringList osoiteotsikot()
{
    return {QStringLiteral("Nimi"), QStringLiteral("Lisänimi"), QStringLiteral("Osoite"), QStringLiteral("Paikka"),
            QStringLiteral("Puhelin")};
}

// The extra-field array of the captions txtOtsikko(eka … eka+2).
void alustaLisakentat(Otsikkotaulukko &t, int eka, const char *rutiini)
{
    VareZevYht2::trap({4204, QStringLiteral("LsLaskunSyotto"), QString::fromLatin1(rutiini)}, {}, [&] {
        QStringList otsikot;
        // Rows start again from 0 in each array, so the caption number is eka plus the row: with
        // eka 3, row 0 shows caption 3 and row 2 caption 5.
        for (int i = eka; i < eka + kOts34Rivit; ++i)
            otsikot << LsLaskunSyotto::lisakentanOtsikko(i);
        alustaTaulukko(t, otsikot);
        t.Refresh();
        // With no window loaded the array still gets its captions; only the layout, which needs a
        // grid, is left out.
        if (frmLasku *w = frmLasku::loadedInstance())
            w->asetteleOtsikkogridi(w->gridi(t), 1250, 1700, false);
    });
}

}  // namespace

// Call this once for each grid: a second call would add the connections again, and every change
// would then be handled twice.
void frmLasku::kytkeOtsikkogridi(DataGrid *grd, Otsikkotaulukko &taulukko)
{
    grd->setRowSource(std::make_shared<Otsikkorivit>(taulukko));
    grd->setAllowUpdate(true);
    grd->setColumnLocked(0, true);
    grd->setSelectionBehavior(QAbstractItemView::SelectItems);
    grd->setSelectionMode(QAbstractItemView::SingleSelection);
    grd->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    grd->horizontalHeader()->hide();
    grd->verticalHeader()->hide();
    // The style's own minimum may be more than 16 pixels, and a header does not let a section
    // shrink below its minimum, so the limit is lifted before the row height is set.
    grd->verticalHeader()->setMinimumSectionSize(0);
    grd->verticalHeader()->setDefaultSectionSize(kRivinKorkeus);
    grd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid is the context object, so Qt drops the connection when the grid is destroyed.
    connect(&taulukko, &Otsikkotaulukko::changed, grd, [this, grd] {
        if (!gEraAjo) {
            // In place: every row change rewrites the first array (the cash discount of the new total).
            paivitaOtsikkogridi(grd, true);
            return;
        }
        // The test must come before the append: only the change that finds the list empty posts
        // the call. Changes in grids A, B and A again post one call and leave A and B in the list.
        if (m_lykatytOtsikkogridit.isEmpty())
            QMetaObject::invokeMethod(this, &frmLasku::paivitaLykatytOtsikkogridit, Qt::QueuedConnection);
        if (!m_lykatytOtsikkogridit.contains(grd))
            m_lykatytOtsikkogridit << grd;
    });
    // A keystroke in a header cell marks the document changed before the value is committed.
    connect(grd, &DataGrid::Change, this, [] { gLaskuMuuttunut = true; });
}

void frmLasku::paivitaOtsikkogridi(DataGrid *grd, bool paikallaan)
{
    // Reading the array again keeps the current cell (the value column when there was none). Rows
    // the same as before may be read again in place, where the current cell stays as it stood.
    const int rivi = grd->Row(), sarake = grd->Col();
    if (paikallaan && rivi >= 0 && sarake >= 0) {
        // On false the saved position is set again by the moveTo below.
        if (grd->refreshValues())
            return;
    } else {
        grd->Refresh();
    }
    // A negative row or column means there was no current cell: -1, -1 becomes row 0, column 1,
    // while 2, 1 stays as it is.
    grd->moveTo(qMax(0, rivi), sarake < 0 ? 1 : sarake);
}

void frmLasku::paivitaLykatytOtsikkogridit()
{
    // The list is emptied before any grid is read, so a change raised during the loop finds it
    // empty and posts a new pass instead of altering the list being walked. A grid destroyed since
    // it was queued has become a null QPointer and is skipped.
    const auto gridit = std::exchange(m_lykatytOtsikkogridit, {});
    for (const QPointer<DataGrid> &grd : gridit) {
        if (grd)
            paivitaOtsikkogridi(grd, true);
    }
}

DataGrid *frmLasku::gridi(const Otsikkotaulukko &t) const
{
    // Arrays are told apart by address, so the caller must pass the array itself, not a copy.
    if (&t == &UserDataOts1)
        return grdOts1;
    if (&t == &UserDataOts2)
        return grdOts2;
    if (&t == &UserDataOts3)
        return grdOts3;
    if (&t == &UserDataOts4)
        return grdOts4;
    if (&t == &UserDataLaskOs)
        return grdLaskOs;
    if (&t == &UserDataToimOs)
        return grdToimOs;
    // Any array not tested above ends up here, so a new header array needs its own test or the
    // totals grid would be laid out in its place.
    return grdSummat;
}

// Sets both column widths, widens the grid and its panel when the columns need more room, and puts
// the current cell on the first value. Widths come in as twips and are minimums.
void frmLasku::asetteleOtsikkogridi(DataGrid *grd, int leveys0, int leveys1, bool oikealle)
{
    if (grd->ColumnCount() < 2)
        return;
    namespace tw = platform::twips;
    // A batch run lays out the same captions for every document: what the last layout left, still
    // as it was, is not measured again.
    Otsikkoasettelu asettelu{{}, leveys0, leveys1, grd->columnWidth(0), grd->columnWidth(1), grd->width(), oikealle};
    for (int r = 0; r < grd->RowCount(); ++r)
        asettelu.otsikot << grd->Text(r, 0);
    // The comparison covers the captions, the requested widths, the alignment and the widths now
    // on screen. If the last layout left columns of 90 and 113 pixels and they still measure that,
    // a batch run skips the work; a column since set to 120 makes it measure again. Outside a
    // batch the layout is always redone.
    const auto edellinen = m_otsikkoasettelut.constFind(grd);
    if (!gEraAjo || edellinen == m_otsikkoasettelut.constEnd() || !(*edellinen == asettelu)) {
        // A caption the user names (an extra field's) widens its column only so far.
        int otsikot = 0;
        for (const QString &otsikko : std::as_const(asettelu.otsikot))
            otsikot = qMax(otsikot, qMin(grd->cellWidthFor(otsikko), tw::toPixels(kOtsikonEnimmaisleveys)));
        // At 15 twips a pixel, a minimum of 1250 and the cap of 2000 keep the caption column
        // between about 83 and 133 pixels, however long the caption is.
        grd->setColumnWidth(0, qMax(tw::toPixels(leveys0), otsikot));
        // Only a right-aligned grid is also measured against kLeveinLuku, so that its amounts fit
        // the column.
        grd->setColumnWidth(1, qMax(tw::toPixels(leveys1), oikealle ? grd->cellWidthFor(LsLaskunSyotto::kLeveinLuku) : 0));
        // A grid lying directly on alue must not stretch the whole area, so only a panel of its
        // own grows.
        if (QWidget *paneeli = grd->parentWidget(); paneeli && paneeli != alue) {
            const int tarve = grd->columnWidth(0) + grd->columnWidth(1) + 2 * grd->frameWidth();
            if (tarve > grd->width()) {
                // The panel is resized first, while grd->width() still gives the old width. With
                // columns of 100 and 113 and a frame of 1 the need is 215; a grid of 200 makes
                // both grow by 15. Nothing here makes them narrower again.
                paneeli->resize(paneeli->width() + tarve - grd->width(), paneeli->height());
                grd->resize(tarve, grd->height());
                jarjestaOtsikkopaneelit();
            }
        }
        grd->Columns(0).setAlignment(platform::forms::dbgLeft);
        grd->Columns(1).setAlignment(oikealle ? platform::forms::dbgRight : platform::forms::dbgLeft);
        grd->setColumnLocked(0, true);
        // The snapshot was taken before the layout, so its widths are replaced by the resulting
        // ones; otherwise the next comparison would fail whenever this layout had changed
        // something.
        asettelu.sarake0 = grd->columnWidth(0);
        asettelu.sarake1 = grd->columnWidth(1);
        asettelu.leveys = grd->width();
        m_otsikkoasettelut.insert(grd, asettelu);
    }
    // Outside the condition, so a skipped layout also starts from the first value cell.
    grd->moveTo(0, 1);
}

// With silmukasta true the payment terms are not read: gMaksuehdot keeps its earlier list, the
// term in row 2 stays empty and kutsuLaskeErapaiva is not called from here.
void frmLasku::AlustaOts1Gridi(bool silmukasta)
{
    VareZevYht2::trap({4210, kModuuli, QStringLiteral("AlustaOts1Gridi")}, {}, [&] {
        alustaTaulukko(UserDataOts1,
                       {QStringLiteral("Laskun numero"), QStringLiteral("Päivämäärä"), QStringLiteral("Maksuehto"),
                        QStringLiteral("Eräpäivä"), QStringLiteral("Viitenumero"), QStringLiteral("Huomautusaika"),
                        QStringLiteral("Viivekorko"), QStringLiteral("Kassa-ale pvm"),
                        QStringLiteral("Kassa-") + VareZevYht2::fe_Rahayksikko()});
        UserDataOts1.Refresh();
        UserDataOts1(0, 1) = LsTiedosto::LaskunnumeroEdellisen(gViimeisinLaskunnumero);
        UserDataOts1(1, 1) = gOletuspaivays;
        UserDataOts1.Refresh();
        if (!silmukasta) {
            const QString kortisto = QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT"));
            platform::dao::Database db;
            try {
                db = platform::dao::Database::open(kortisto);
            } catch (const platform::VbError &) {
                platform::forms::MsgBox(
                    QStringLiteral("En löydä tiedostoa ") + kortisto + QStringLiteral("\r\n") +
                    QStringLiteral("Tarkista asiakaskortiston polkumääritys valitsemalla Määritä|Perustiedot.\r\n") +
                    QStringLiteral(
                        "Tarkista myös, onko tiedostoa olemassa ja tarvittaessa kopioi se toisesta yrityksestä."));
            }
            // After a failed open the user has seen the message and db is still closed, so the
            // setup goes on without payment terms.
            if (db.isOpen()) {
                if (db.TableDefs.Exists(QStringLiteral("Maksuehdot"))) {
                    // The list the arithmetic looks codes up in, and the first term for the new document.
                    auto ehdot = db.OpenRecordset(QStringLiteral("Maksuehdot"), platform::dao::dbOpenSnapshot);
                    // Cleared only once the table is known to exist, so a missing file or table
                    // leaves the previous list in use.
                    gMaksuehdot.clear();
                    QVariant ensimmainen;
                    for (; !ehdot.Eof(); ehdot.MoveNext()) {
                        // The list is still empty only on the first record, which is how the first
                        // term is picked; the test has to stay ahead of the append.
                        if (gMaksuehdot.isEmpty())
                            ensimmainen = ehdot.Fields["Teksti"].Value();
                        gMaksuehdot.append({VareZevYht2::arvonTeksti(ehdot.Fields["Koodi"].Value()),
                                            VareZevYht2::arvonTeksti(ehdot.Fields["Teksti"].Value())});
                    }
                    ehdot.Close();
                    if (!gMaksuehdot.isEmpty()) {
                        UserDataOts1(2, 1) = ensimmainen;
                        UserDataOts1.Refresh();
                        // Called last, when the date in row 1, the list of terms and the chosen
                        // term in row 2 are all in place.
                        LsLaskunSyotto::kutsuLaskeErapaiva();
                    }
                }
                db.Close();
            }
        }
        // Alusta emptied these rows too, so they are filled again on every call, whatever
        // silmukasta says.
        UserDataOts1(5, 1) = LsPerustiedot::Perustieto(QStringLiteral("HUOMAUTUSAIKA"));
        UserDataOts1(6, 1) = LsPerustiedot::Perustieto(QStringLiteral("VIIVEKORKO"));
        UserDataOts1.Refresh();
        asetteleOtsikkogridi(grdOts1, 1250, 1700, false);
        // Three rows of 16 pixels make 48 pixels, or 720 twips, so the message appears when
        // pnlOts2 is lower than 780 twips.
        const int kolmeRivia = platform::twips::fromPixels(3 * grdOts2->verticalHeader()->defaultSectionSize());
        if (kolmeRivia > platform::forms::heightTwips(pnlOts2) - 60)
            platform::forms::MsgBox(
                QStringLiteral("Kuvaruudun fonttikoko on niin suuri, etteivät otsikkotietojen taulukot mahdu "
                               "näkyviin.\r\nTämä saattaa aiheuttaa esim. Invalid Row Number -pulmaa.\r\n\r\n"
                               "Käy tarvittaessa vaihtamassa fontti Yritysluettelo-ikkunan Määritä-valikosta.\r\n"
                               "Toimiva oletusfontti on MS Sans Serif, koko 8."));
    });
}

void frmLasku::AlustaOts2Gridi()
{
    VareZevYht2::trap({4211, kModuuli, QStringLiteral("AlustaOts2Gridi")}, {}, [&] {
        alustaTaulukko(UserDataOts2,
                       {QStringLiteral("Viitteenne"), QStringLiteral("Viitteemme"), QStringLiteral("Toimitus")});
        // The previous document's value is carried over only when the setting reads exactly
        // "kyllä"; with any other text the row stays empty.
        if (LsPerustiedot::Perustieto(QStringLiteral("VIITTEEMMEJÄÄ")) == QStringLiteral("kyllä"))
            UserDataOts2(1, 1) = gEdellinenViitteemme;
        if (LsPerustiedot::Perustieto(QStringLiteral("TOIMITUSJÄÄ")) == QStringLiteral("kyllä"))
            UserDataOts2(2, 1) = gEdellinenToimitus;
        UserDataOts2.Refresh();
        asetteleOtsikkogridi(grdOts2, 1250, 1700, false);
    });
}

void frmLasku::AlustaLaskOsGridi()
{
    VareZevYht2::trap({4212, kModuuli, QStringLiteral("AlustaLaskOsGridi")}, {}, [&] {
        alustaTaulukko(UserDataLaskOs, osoiteotsikot());
        UserDataLaskOs.Refresh();
        asetteleOtsikkogridi(grdLaskOs, 800, 2700, false);
    });
}

void frmLasku::AlustaToimOsGridi()
{
    VareZevYht2::trap({4213, kModuuli, QStringLiteral("AlustaToimOsGridi")}, {}, [&] {
        alustaTaulukko(UserDataToimOs, osoiteotsikot());
        UserDataToimOs.Refresh();
        asetteleOtsikkogridi(grdToimOs, 800, 2700, false);
    });
}

void frmLasku::AlustaSummaGridi()
{
    VareZevYht2::trap({4214, kModuuli, QStringLiteral("AlustaSummaGridi")}, {}, [&] {
        alustaTaulukko(UserDataSummat, {QStringLiteral("Tuoterivit yht"), QStringLiteral("Laskun ale %"),
                                        QStringLiteral("Laskun ale ") + VareZevYht2::fe_Rahayksikko(),
                                        QStringLiteral("Alennettu"), QStringLiteral("Pyöristys"),
                                        QStringLiteral("Loppusumma")});
        UserDataSummat.Refresh();
        asetteleOtsikkogridi(grdSummat, 1200, 1300, true);
    });
}

// Commits the header editors in a fixed order, then has the empty number fields handled. Each
// group of grids can be held back by its own alaVarmista… switch, while the steps after them run
// regardless.
void frmLasku::VarmistaGriditiedot()
{
    QString edistys = QStringLiteral("0");
    VareZevYht2::trap({4215, QStringLiteral("frmLasku:VarmistaGriditiedot"), QString()}, {},
                      [&](VareZevYht2::Paikka &p) {
                          auto askel = [&](int n, const char *mr, int rivit) {
                              edistys = QStringLiteral("%1 ,%2=%3").arg(n).arg(QString::fromLatin1(mr)).arg(rivit);
                              // Written before each step, so the place handed to trap tells how
                              // far the work got. Step 9 with row counts 5, 5, 9 and 3 gives "P=9
                              // ,ToimMR=5,L=5,T=5,1=9,2=3".
                              p.routine = QStringLiteral("P=%1,L=%2,T=%3,1=%4,2=%5")
                                              .arg(edistys)
                                              .arg(LaskMR())
                                              .arg(ToimMR())
                                              .arg(Ots1MR())
                                              .arg(Ots2MR());
                          };
                          // The editors are committed directly: a value still being typed reaches its array.
                          if (!LsLaskunSyotto::alaVarmistaOsoitegrideja()) {
                              askel(1, "LaskMR", LaskMR());
                              grdLaskOs->commitEdit();
                              askel(9, "ToimMR", ToimMR());
                              grdToimOs->commitEdit();
                          }
                          if (!LsLaskunSyotto::alaVarmistaMuitaGrideja()) {
                              askel(10, "Ots1MR", Ots1MR());
                              grdOts1->commitEdit();
                              askel(17, "Ots2MR", Ots2MR());
                              grdOts2->commitEdit();
                              // isVisibleTo asks whether the panel would show if the window did,
                              // so the extra fields are committed even while the window itself is
                              // hidden.
                              if (pnlOts3->isVisibleTo(this))
                                  grdOts3->commitEdit();
                              if (pnlOts4->isVisibleTo(this))
                                  grdOts4->commitEdit();
                          }
                          askel(18, "Ots2MR", Ots2MR());
                          // Must follow the commits, so that it works on the values just typed;
                          // its result decides whether the product rows are read again.
                          const bool rivitLuettu = LsLaskunSyotto::NollaaTyhjatLukukentat();
                          askel(19, "Ots2MR", Ots2MR());
                          if (rivitLuettu && grdTuoterivit->rowSource())
                              grdTuoterivit->Refresh();
                      });
}

namespace LsLaskunSyotto {

void AlustaOts3Gridi()
{
    alustaLisakentat(UserDataOts3, 0, "AlustaOts3Gridi");
}

void AlustaOts4Gridi()
{
    // Starting from caption 3 matches the first field number 4 that kytkeOtsikonMuokkaukset gives
    // for this array: row 2 is caption 5 and extra field 6.
    alustaLisakentat(UserDataOts4, 3, "AlustaOts4Gridi");
}

}  // namespace LsLaskunSyotto
