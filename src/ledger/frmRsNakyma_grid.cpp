// In-grid edits of frmKaikki and frmAsKaikki: each committed cell and each deletion goes through
// the checks and the transaction of the manual edits, so that a row another workstation changed
// since it was read is reported, not overwritten.
#include "ledger/frmRsNakyma.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/run_later.h"
#include "ledger/ledger_edits.h"
#include "company/ledger_globals.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "report_engine/grid_helpers.h"

#include <QPointer>

namespace {

constexpr int kDeleteNappain = 46;  // vbKeyDelete

// Copies every field of the current record by name, giving a snapshot that stays valid after the
// recordset moves or closes. The edits take it as the row the user saw.
RsMuokkaa::Rivi nykyinenRivi(platform::dao::Recordset &rs)
{
    RsMuokkaa::Rivi r;
    for (int i = 0; i < rs.Fields.Count(); ++i)
        r.insert(rs.Fields[i].Name(), rs.Fields[i].Value());
    return r;
}

}  // namespace

RsMuokkaa::Rivi frmRsNakyma::nykyinenLuettuRivi()
{
    if (!dat.Recordset.isOpen() || grd->Row() < 0 || grd->Row() >= grd->RowCount())
        return {};
    grd->rowSource()->setCurrentRow(grd->Row());
    return nykyinenRivi(dat.Recordset);
}

void frmRsNakyma::avaaLahde(const QString &sql, const QVariantList &arvot, const QString &tietokanta)
{
    // avaaUudelleen() passes dat's own statement, values and database name in by reference, so
    // sulje() must leave those three members as they are.
    dat.sulje();
    dat.DatabaseName = tietokanta.isEmpty() ? RsYleiset::gReskontranTietokanta : tietokanta;
    dat.RecordSource = sql;
    dat.Parametrit = arvot;
    dat.Database = platform::dao::Database::open(dat.DatabaseName);
    dat.Recordset = dat.Database.OpenRecordset(sql, platform::dao::dbOpenDynaset, arvot);
    sido();
}

void frmRsNakyma::avaaUudelleen()
{
    // Noted before the rebinding, which replaces the grid's rows. If the last of ten rows was
    // current (9) and one is gone, the clamp gives 8; with no rows the clamp is skipped, since its
    // upper bound would lie below the lower.
    const int rivi = grd->Row(), sarake = grd->Col();
    avaaLahde(dat.RecordSource, dat.Parametrit, dat.DatabaseName);
    if (grd->RowCount() > 0)
        grd->setRow(std::clamp(rivi, 0, grd->RowCount() - 1));
    if (sarake >= 0)
        grd->setCol(sarake);
}

void frmRsNakyma::lisaaMuokkaukset()
{
    grd->setAllowUpdate(true);
    grd->setAllowAddNew(true);
    grd->setRefusedValueReverts(true);
    // The callback stores the value itself before the grid accepts it; false makes the grid put
    // the old value back.
    grd->setBeforeColUpdate([this](int sarake, QVariant &arvo) { return tallennaSolu(sarake, arvo); });
    connect(grd, &platform::forms::DataGrid::KeyDown, this, [this](int nappain, int) {
        if (nappain == kDeleteNappain)
            poistaValitut();
    });
}

// A number column yields a double, and text that can't be read as a number is refused. A date only
// has to be readable and is passed on as typed. Empty text outside the number columns becomes a
// null value, which is how a cell is cleared.
std::optional<QVariant> frmRsNakyma::tallennettavaArvo(const QString &kentta, const QString &teksti)
{
    if (RsMuokkaa::onLukusarake(kentta)) {
        QString viesti;
        const std::optional<double> luku = RsMuokkaa::luettuLuku(teksti, &viesti);
        if (!luku) {
            platform::forms::MsgBox(
                QStringLiteral("Sarakkeen \"%1\" arvo \"%2\" ei kelpaa. %3").arg(kentta, teksti, viesti),
                platform::forms::vbExclamation);
            return std::nullopt;
        }
        return QVariant(*luku);
    }
    if (RsMuokkaa::kPaivamaarasarakkeet.contains(kentta) && !teksti.trimmed().isEmpty() &&
        !VareZevYht2::pvmTekstista(teksti).isValid()) {
        platform::forms::MsgBox(QStringLiteral("Sarakkeen \"%1\" arvo \"%2\" ei ole päivämäärä.").arg(kentta, teksti),
                                platform::forms::vbExclamation);
        return std::nullopt;
    }
    return teksti.isEmpty() ? QVariant() : QVariant(teksti);
}

bool frmRsNakyma::tallennaSolu(int sarake, QVariant &arvo)
{
    // The false after the braces is the result when an unexpected error is caught, so such an edit
    // counts as refused.
    return VareZevYht2::trap({0, objectName(), grd->objectName() + QStringLiteral("_BeforeColUpdate")}, {}, false, [&] {
        const QString kentta = grd->Columns(sarake).DataField();
        QString teksti = arvo.toString();
        if (objectName() == QLatin1String("frmKaikki") && (teksti.startsWith(u'.') || teksti.startsWith(u','))) {
            VareZevYht2::se_GridPisteellaKopiointi2(*grd);
            // The helper works on the grid, so the text is read back from there instead of from
            // the value passed in.
            teksti = grd->Text();
        }
        const std::optional<QVariant> tarkistettu = tallennettavaArvo(kentta, teksti);
        if (!tarkistettu)
            return false;
        const QVariant tallennettava = *tarkistettu;
        // The edited row is preferred, as the current row need not be the same. With three rows, 0
        // to 2, row 3 is the new-row line.
        const int rivi = grd->EditRow() >= 0 ? grd->EditRow() : grd->Row();
        if (rivi >= grd->RowCount()) {
            // The new-row line: the row is inserted with its session stamp and id; the grid shows it
            // once the rows are read again.
            const QString id = RsMuokkaa::lisaaRivi({{kentta, tallennettava}}, false);
            QPointer<frmRsNakyma> ikkuna(this);
            // Reading the rows again replaces the recordset under the grid, which is still inside
            // this callback, so it is put off until later. The window may be closed and deleted by
            // then, hence the QPointer. The false below drops the typed line, because the stored
            // row arrives with the new reading.
            myohemmin([ikkuna, id, sarake] {
                if (!ikkuna)
                    return;
                ikkuna->avaaUudelleen();
                ikkuna->etsiRivi(QStringLiteral("Reskontratunniste"), id, sarake);
            });
            return false;
        }
        grd->rowSource()->setCurrentRow(rivi);
        const RsMuokkaa::Rivi luettu = nykyinenRivi(dat.Recordset);
        try {
            RsMuokkaa::korjaaRivi(luettu.value(QStringLiteral("Reskontratunniste")).toString(), luettu,
                                  {{kentta, tallennettava}});
        } catch (const platform::VbError &v) {
            // A refusal from the row editor is shown as a message; other errors go to the trap,
            // which also ends in false.
            if (v.number() != platform::err::InvalidProcedureCall)
                throw;
            platform::forms::MsgBox(v.description(), platform::forms::vbExclamation);
            return false;
        }
        // Hands the grid the checked value, so the cell holds what was stored, such as a number
        // instead of its typed text.
        arvo = tallennettava;
        return true;
    });
}

void frmRsNakyma::poistaValitut()
{
    VareZevYht2::trap({0, objectName(), grd->objectName() + QStringLiteral("_BeforeDelete")}, {}, [&] {
        const QList<QByteArray> valitut = grd->SelBookmarks();
        if (valitut.isEmpty())
            return;
        // frmAsKaikki asks as frmKaikki does: a key press must not delete ledger rows unasked.
        if (platform::forms::MsgBox(QStringLiteral("Haluatko poistaa rivin?"),
                                    platform::forms::vbYesNo + platform::forms::vbQuestion + platform::forms::vbDefaultButton2,
                                    QStringLiteral("Rivin poisto")) != platform::forms::vbYes)
            return;
        // The rows are copied before the first deletion, because reading them moves the recordset
        // by bookmarks that hold only while it stays open and in step. The selection is cleared
        // for the same reason: its bookmarks mean nothing after the rows are read again.
        QList<RsMuokkaa::Rivi> rivit;
        for (const QByteArray &b : valitut) {
            dat.Recordset.setBookmark(b);
            rivit << nykyinenRivi(dat.Recordset);
        }
        grd->clearSelBookmarks();
        try {
            for (const RsMuokkaa::Rivi &r : std::as_const(rivit))
                RsMuokkaa::poistaRivi(r.value(QStringLiteral("Reskontratunniste")).toString(), r);
        } catch (const platform::VbError &v) {
            // The loop stops at the first failure, when earlier rows may already be deleted, so
            // the grid is read again before the error is shown or passed on.
            avaaUudelleen();
            if (v.number() != platform::err::InvalidProcedureCall)
                throw;
            platform::forms::MsgBox(v.description(), platform::forms::vbExclamation);
            return;
        }
        avaaUudelleen();
    });
}
