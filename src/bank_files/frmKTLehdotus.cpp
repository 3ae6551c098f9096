/*
 * Lets the user check and correct how each payment in the table KTL is split before it is booked.
 * The constructor opens the table, gives it to the grid and lays out the columns from kSarakkeet.
 * An edited amount passes grdKTLehdotus_BeforeColUpdate, which tests it with the rest of the
 * split, and then grdKTLehdotus_AfterColUpdate, which recomputes the row or puts the old parts
 * back; m_muokattuRivi and m_ennenMuokkausta carry the row and its former values between the two.
 * Both closing buttons tell the outcome through gPeruutettu and release the table before the
 * window closes.
 */
#include "bank_files/frmKTLehdotus.h"
#include "ui_frmKTLehdotus.h"

#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_proposal.h"
#include "bank_files/ktl_window_panel.h"
#include "bank_files/ktl_review.h"
#include "company/form_init.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/reference_numbers.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RecordsetRowSource.h"
#include "platform/forms/decimal_comma_editor.h"

#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <iterator>
#include <string_view>

using RsKTL::Raha;

namespace {

const QString kModuuli = QStringLiteral("frmKTLehdotus");
const QString kRahamuoto = QStringLiteral("### ### ##0.00");
// A payment needs a look when it leaves something open, makes an advance payment or takes interest.
const QString kKatsottava = QStringLiteral("[Ensuksi mk] <> 0 OR [Ylikoroksi mk] <> 0 OR [Avoimeksi mk] <> 0");
// Takes one reference in two written forms, the Finnish and the RF one, so that a payment is found
// whichever form it carries.
const QString kSamaViite = QStringLiteral("Viitenumero = ? OR Viitenumero = ?");

struct Sarake {
    const char *kentta;
    const char *otsikko;
    int leveys;  // twips
    bool raha;
    bool muokattava;
};

// The order here is the order on screen. The rows marked editable have to be the same fields as in
// kOsat: a column unlocked here but absent there would have its edits refused by
// grdKTLehdotus_BeforeColUpdate.
const Sarake kSarakkeet[] = {
    {"Asiakas", "Asiakas", 1561, false, false},
    {"Laskunnumero", "Lsno", 1164, false, false},
    {"Avoinna mk", "Avoinna", 1561, true, false},
    {"Maksupäivä", "Maksupäivä", 1693, false, false},
    {"Markkaa", "Maksettu", 1429, true, false},
    {"Suoritusta mk", "Suoritusta", 1429, true, true},
    {"Kassa-aleksi mk", "Kassa-ale", 1429, true, true},
    {"Ylikoroksi mk", "Koroksi", 1164, true, true},
    {"Perintäkuluksi mk", "Perintäkulu", 1561, true, true},
    {"Ensuksi mk", "ENSUksi", 1429, true, false},
    {"Avoimeksi mk", "Jää auki", 1296, true, false},
    {"Viitenumero", "Viite", 2752, false, false},
    {"Kassa-ale pvm", "Kassa-pvm", 1693, false, false},
    {"Kassa-mk", "Kassa-mk", 1826, true, false},
    {"Eräpäivä", "Eräpäivä", 1561, false, false},
    {"Monesko karhu", "Karhuja", 1164, false, false},
};

// The four editable parts, in their order.
const char *const kOsat[] = {"Suoritusta mk", "Kassa-aleksi mk", "Ylikoroksi mk", "Perintäkuluksi mk"};

}  // namespace

frmKTLehdotus::frmKTLehdotus(QWidget *parent) : HiddenDialog(parent), ui(std::make_unique<Ui::frmKTLehdotus>())
{
    ui->setupUi(this);
    SSPanel1 = ui->SSPanel1;
    grdKTLehdotus = ui->grdKTLehdotus;
    cmdKirjaa = ui->cmdKirjaa;
    cmdKeskeyta = ui->cmdKeskeyta;
    cmdSeuraava = ui->cmdSeuraava;
    cmdEtsiEdellinen = ui->cmdEtsiEdellinen;
    // Enter commits a cell; it never presses a button of the window.
    for (QPushButton *b : {cmdKirjaa, cmdKeskeyta, cmdSeuraava, cmdEtsiEdellinen}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(cmdKirjaa, &QPushButton::clicked, this, [this] { cmdKirjaa_Click(); });
    connect(cmdKeskeyta, &QPushButton::clicked, this, [this] { cmdKeskeyta_Click(); });
    connect(cmdSeuraava, &QPushButton::clicked, this, [this] { cmdSeuraava_Click(); });
    connect(cmdEtsiEdellinen, &QPushButton::clicked, this, [this] { cmdEtsiEdellinen_Click(); });
    VareZevYht2::trap({92, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        QmvGlobaalit::se_AlustaLomake(this);
        setWindowTitle(RsKTL::gCamtTila ? QStringLiteral("Saapuvien maksujen kirjausehdotus (ISO 20022 XML camt.054)")
                                        : QStringLiteral("Saapuvien maksujen kirjausehdotus (KTL)"));
        datKTLehdotus.DatabaseName = RsKTL::gKTLapuDB;
        datKTLehdotus.RecordSource = QStringLiteral("KTL");
        datKTLehdotus.Refresh();
        // Counted, and read only where the grid looks: a far row is reached without those before it.
        auto rivit = std::make_shared<platform::forms::RecordsetRowSource>(datKTLehdotus.Recordset);
        rivit->setReachAnyRow(true);
        grdKTLehdotus->setRowSource(rivit);
        // The columns are looked up by field name, so the row source has to be in place before
        // this call.
        asetaSarakkeet();
    });
    grdKTLehdotus->setRefusedValueReverts(true);
    grdKTLehdotus->setBeforeColUpdate([this](int s, QVariant &arvo) {
        return VareZevYht2::trap({94, kModuuli, QStringLiteral("grdKTLehdotus_BeforeColUpdate")}, {}, false,
                                 [&] { return grdKTLehdotus_BeforeColUpdate(s, arvo); });
    });
    connect(grdKTLehdotus, &platform::forms::DataGrid::AfterColUpdate, this, [this](int s) {
        VareZevYht2::trap({93, kModuuli, QStringLiteral("grdKTLehdotus_AfterColUpdate")}, {},
                          [&] { grdKTLehdotus_AfterColUpdate(s); });
    });
}

// Covers a window destroyed without either closing button. The grid still exists here, since child
// widgets are deleted by the base class after this body.
frmKTLehdotus::~frmKTLehdotus()
{
    irrota();
}

// Compares field names without regard to case and gives the logical column number, which
// moveSection does not change. A field the grid lacks gives -1.
int frmKTLehdotus::sarake(const char *kentta) const
{
    const QString nimi = QString::fromUtf8(kentta);
    for (int i = 0; i < grdKTLehdotus->ColumnCount(); ++i)
        if (grdKTLehdotus->Columns(i).DataField().compare(nimi, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Hides and locks every column first and then opens up the listed ones, so a field of KTL that is
// not in kSarakkeet stays hidden and locked.
void frmKTLehdotus::asetaSarakkeet()
{
    auto *otsake = grdKTLehdotus->horizontalHeader();
    for (int i = 0; i < grdKTLehdotus->ColumnCount(); ++i) {
        grdKTLehdotus->Columns(i).setVisible(false);
        grdKTLehdotus->setColumnLocked(i, true);
    }
    // "Maksupäivä" shows the day the booking dates the payment by: the payment (value) day or the
    // booking day, as the ledger settings choose.
    const char *const paiva = RsKTL::lueKTLvalinnat().maksupaivana ? "Maksupäivä" : "Kirjauspäivä";
    for (int paikka = 0; paikka < int(std::size(kSarakkeet)); ++paikka) {
        const Sarake &s = kSarakkeet[paikka];
        // string_view compares the texts; comparing the bare pointers would compare addresses.
        // Kirjauspäivä, when chosen, is shown under the caption Maksupäivä.
        const int i = sarake(std::string_view(s.kentta) == "Maksupäivä" ? paiva : s.kentta);
        if (i < 0)
            continue;
        auto c = grdKTLehdotus->Columns(i);
        c.setVisible(true);
        c.setCaption(QString::fromUtf8(s.otsikko));
        c.setWidth(s.leveys);
        if (s.raha)
            c.setNumberFormat(kRahamuoto);
        if (s.muokattava) {
            grdKTLehdotus->setColumnLocked(i, false);
            // The view does not take ownership of a delegate, so the grid is made its parent and
            // deletes it.
            grdKTLehdotus->setItemDelegateForColumn(i, new platform::forms::DecimalCommaDelegate(grdKTLehdotus));
        }
        // Earlier moves shift the visual positions, so the present one is asked each time. Filling
        // from the left leaves the placed columns alone: Laskunnumero, second in the table, goes
        // to place 1 and Asiakas stays at 0.
        otsake->moveSection(otsake->visualIndex(i), paikka);
    }
    grdKTLehdotus->setAllowUpdate(true);
}

// The grid drops its row source before the recordset behind it is closed, so it has nothing left
// to read from when the table goes.
void frmKTLehdotus::irrota()
{
    grdKTLehdotus->setRowSource({});
    datKTLehdotus.sulje();
    datKTLehdotus.DatabaseName.clear();
    datKTLehdotus.RecordSource.clear();
}

void frmKTLehdotus::cmdKirjaa_Click()
{
    VareZevYht2::trap({91, kModuuli, QStringLiteral("cmdKirjaa_Click")}, {}, [&] {
        // A cell still in edit is stored first, or goes back to its value as a refused split does;
        // an amount that did not read was told and stays in its cell, the review open.
        m_lukuHylatty = false;
        if (!grdKTLehdotus->commitEdit() && m_lukuHylatty)
            return;
        QmvAloitus::gPeruutettu = false;
        irrota();
        ok();
    });
}

void frmKTLehdotus::cmdKeskeyta_Click()
{
    VareZevYht2::trap({90, kModuuli, QStringLiteral("cmdKeskeyta_Click")}, {}, [&] {
        QmvAloitus::gPeruutettu = true;
        irrota();
        cancel();
    });
}

void frmKTLehdotus::reject()
{
    cmdKeskeyta_Click();
}

// Accepts an amount for one of the four parts in kOsat if the whole split still fits with it.
// False refuses the edit; on success arvo is replaced by the parsed number and the row is
// remembered for grdKTLehdotus_AfterColUpdate.
bool frmKTLehdotus::grdKTLehdotus_BeforeColUpdate(int s, QVariant &arvo)
{
    const int osa = [&] {
        for (int i = 0; i < 4; ++i)
            if (sarake(kOsat[i]) == s)
                return i;
        return -1;
    }();
    if (osa < 0)
        return false;
    QString viesti;
    const auto summa = RsKTL::tarkastettuSumma(arvo.toString(), &viesti);
    // A typing error is told and stays in the cell to be mended; a split that does not fit goes back
    // without a word.
    grdKTLehdotus->setRefusedValueReverts(viesti.isEmpty());
    if (!summa) {
        if (!viesti.isEmpty()) {
            m_lukuHylatty = true;
            platform::forms::MsgBox(viesti, platform::forms::vbExclamation);
        }
        return false;
    }
    // The row in edit comes first; the current row serves when EditRow is negative.
    const int rivi = grdKTLehdotus->EditRow() >= 0 ? grdKTLehdotus->EditRow() : grdKTLehdotus->Row();
    const auto lahde = grdKTLehdotus->rowSource();
    auto luku = [&](const char *kentta) { return Raha::arvosta(lahde->value(rivi, sarake(kentta))); };
    Raha osat[4];
    m_ennenMuokkausta.clear();
    // The row still holds its old values, so all four are kept for a possible restore while the
    // typed amount stands in for its own part. With 10,00 typed in Kassa-aleksi mk, osa is 1:
    // osat[1] is 10.00 and the other three come from the row.
    for (int i = 0; i < 4; ++i) {
        m_ennenMuokkausta << lahde->value(rivi, sarake(kOsat[i]));
        osat[i] = i == osa ? *summa : luku(kOsat[i]);
    }
    const RsKTL::Tarkastettava t{luku("Avoinna mk"), luku("Markkaa"), osat[0], osat[1], osat[2], osat[3]};
    if (!RsKTL::jakoKelpaa(t))
        return false;
    // Set after the last check, so a refused edit leaves no row for grdKTLehdotus_AfterColUpdate
    // to work on.
    m_muokattuRivi = rivi;
    arvo = summa->luku();
    return true;
}

void frmKTLehdotus::grdKTLehdotus_AfterColUpdate(int)
{
    const int rivi = m_muokattuRivi;
    // Taken once and cleared: a call with no accepted edit before it finds -1 and returns.
    m_muokattuRivi = -1;
    const auto lahde = grdKTLehdotus->rowSource();
    if (rivi < 0 || !lahde)
        return;
    auto kirjoita = [&](const char *kentta, Raha arvo) { lahde->setValue(rivi, sarake(kentta), arvo.luku()); };
    const QString viite = lahde->value(rivi, sarake("Viitenumero")).toString();
    // Only the last payment of a reference can be changed: the ones before it fixed what it sees open.
    platform::dao::Recordset klooni = datKTLehdotus.Recordset.Clone();
    // FindNext looks past the current record, so the clone is first put on the edited row; a hit
    // is then a later payment with the same reference. The clone leaves the position of the grid's
    // own recordset alone.
    klooni.setAbsolutePosition(rivi);
    klooni.FindNext(kSamaViite, {SEPA::rf_FIviitteena(viite), SEPA::rf_RFviitteena(viite)});
    if (!klooni.NoMatch()) {
        platform::forms::MsgBox(QStringLiteral("Viitenumerolla ") + viite +
                                    QStringLiteral(" on tullut useita suorituksia, voit muokata niistä vain viimeisen "
                                                   "kohdistusta."),
                                platform::forms::vbOKOnly);
        // The edit is already in the row, so the old parts are written over it. Avoimeksi mk and
        // Ensuksi mk need no restoring, as they are recomputed in the other branch.
        for (int i = 0; i < 4; ++i)
            kirjoita(kOsat[i], Raha::arvosta(m_ennenMuokkausta.value(i)));
    } else {
        auto luku = [&](const char *kentta) { return Raha::arvosta(lahde->value(rivi, sarake(kentta))); };
        // The parts read back include the new amount. The two computed fields are written together
        // with the four parts, so the row holds one consistent result of tarkastettuJako.
        const RsKTL::Jako j = RsKTL::tarkastettuJako({luku("Avoinna mk"), luku("Markkaa"), luku(kOsat[0]),
                                                      luku(kOsat[1]), luku(kOsat[2]), luku(kOsat[3])});
        kirjoita("Suoritusta mk", j.suoritusta);
        kirjoita("Kassa-aleksi mk", j.kassaAleksi);
        kirjoita("Ylikoroksi mk", j.ylikoroksi);
        kirjoita("Perintäkuluksi mk", j.perintakuluksi);
        kirjoita("Avoimeksi mk", j.avoimeksi);
        kirjoita("Ensuksi mk", j.ensuksi);
    }
    // The other fields were changed through the row source and not by editing their cells, so the
    // grid is told to repaint.
    grdKTLehdotus->viewport()->update();
}

void frmKTLehdotus::cmdSeuraava_Click()
{
    etsi(true);
}

void frmKTLehdotus::cmdEtsiEdellinen_Click()
{
    etsi(false);
}

// Searches from the current row in the given direction and then wraps round to the other end; with
// no current row it starts at that end. If the current row is the sole match, the wrapped search
// comes back to it. With no match at all the grid stays where it was.
void frmKTLehdotus::etsi(bool eteenpain)
{
    if (!datKTLehdotus.Recordset.isOpen())
        return;
    platform::dao::Recordset klooni = datKTLehdotus.Recordset.Clone();
    const int rivi = grdKTLehdotus->Row();
    bool loytyi = false;
    if (rivi >= 0) {
        klooni.setAbsolutePosition(rivi);
        eteenpain ? klooni.FindNext(kKatsottava) : klooni.FindPrevious(kKatsottava);
        loytyi = !klooni.NoMatch();
    }
    if (!loytyi && eteenpain) {
        klooni.FindFirst(kKatsottava);
        loytyi = !klooni.NoMatch();
    }
    // The count keeps MoveLast away from an empty table.
    if (!loytyi && !eteenpain && klooni.CountedRecordCount() > 0) {
        // From the last row backward: the last row alone is read to begin with.
        klooni.MoveLast();
        // FindPrevious looks before the current record and would pass over the last row, so that
        // row is tested by hand. The three fields must stay the same as in kKatsottava.
        auto nolla = [&](const char *k) { return Raha::arvosta(klooni.Fields[k].Value()).onNolla(); };
        loytyi = !(nolla("Ensuksi mk") && nolla("Ylikoroksi mk") && nolla("Avoimeksi mk"));
        if (!loytyi) {
            klooni.FindPrevious(kKatsottava);
            loytyi = !klooni.NoMatch();
        }
    }
    if (!loytyi)
        return;
    const int paikka = klooni.AbsolutePosition();
    if (paikka < 0)
        return;
    // The user's column is kept while the row changes; without a current cell the move goes to
    // Asiakas.
    const int sarake = grdKTLehdotus->Col() >= 0 ? grdKTLehdotus->Col() : this->sarake("Asiakas");
    grdKTLehdotus->moveTo(paikka, sarake);
    grdKTLehdotus->clearSelection();
    grdKTLehdotus->selectRow(paikka);
}

void frmKTLehdotus::Form_Resize()
{
    RsKTL::sovitaTaulukkopaneeli(*this, *SSPanel1);
}

void frmKTLehdotus::resizeEvent(QResizeEvent *event)
{
    HiddenDialog::resizeEvent(event);
    Form_Resize();
}
