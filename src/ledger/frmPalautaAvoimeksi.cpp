/*
 * Lists invoices in a grid and returns the chosen one to open. The constructor opens the rows
 * through dat and binds the grid to its recordset; the search only moves the current row, and the
 * return acts on whatever row is current. A return first asks RsMuokkaa for its effect, puts that
 * to the user as a question, closes the data control and then makes the edit. Success is kept for
 * palautettu() and closes the dialog, while a refusal reads the rows again and leaves it open.
 */
#include "ledger/frmPalautaAvoimeksi.h"

#include "company/form_init.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "ledger/ledger_edits.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::forms::named;

namespace {
const QString kPalautusLomake = QStringLiteral("frmPalautaAvoimeksi");
}

frmPalautaAvoimeksi::frmPalautaAvoimeksi(QWidget *parent) : HiddenDialog(parent)
{
    setObjectName(kPalautusLomake);
    setWindowTitle(QStringLiteral("Valitse lasku, jonka haluat palauttaa avoimeksi"));
    grd = named(new platform::forms::DataGrid(this), "grd");
    txtEtsi = named(new QLineEdit(this), "txtEtsi");
    cmdEtsi = named(new QPushButton(QStringLiteral("&Etsi..."), this), "cmdEtsi");
    cmdPalauta = named(new QPushButton(QStringLiteral("Palauta &avoimeksi"), this), "cmdPalauta");
    cmdPoistu = named(new QPushButton(QStringLiteral("&Poistu"), this), "cmdPoistu");
    auto *haku = new QHBoxLayout;
    haku->addWidget(txtEtsi);
    haku->addWidget(cmdEtsi);
    haku->addStretch();
    haku->addWidget(cmdPalauta);
    haku->addWidget(cmdPoistu);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(grd);
    asettelu->addLayout(haku);
    connect(cmdEtsi, &QPushButton::clicked, this, [this] { cmdEtsi_Click(); });
    connect(cmdPalauta, &QPushButton::clicked, this, [this] { cmdPalauta_Click(); });
    connect(cmdPoistu, &QPushButton::clicked, this, [this] { cancel(); });
    QmvGlobaalit::se_AlustaLomake(this);
    VareZevYht2::trap({0, kPalautusLomake, QStringLiteral("Form_Load")}, {}, [&] {
        dat.DatabaseName = QmvAloitus::gLaskutustietokanta;
        dat.RecordSource = RsMuokkaa::kPalautettavatLahde;
        dat.Refresh();
        grd->setRecordset(dat.Recordset);
        for (int i : {0, 1, 2, 4})
            grd->Columns(i).setWidth(grd->Columns(i).Width() * 8 / 10);
        for (int i : {5, 6})
            grd->Columns(i).setNumberFormat(QStringLiteral("### ### ### ##0.00"));
        if (grd->RowCount() > 0)
            grd->setRow(0);
    });
}

frmPalautaAvoimeksi::~frmPalautaAvoimeksi() { dat.sulje(); }

void frmPalautaAvoimeksi::cmdEtsi_Click()
{
    VareZevYht2::trap({0, kPalautusLomake, QStringLiteral("cmdEtsi_Click")}, {}, [&] {
        const QString haettu = txtEtsi->text();
        const int riveja = grd->RowCount();
        if (riveja == 0)
            return;
        // Compares the text the grid shows, not the stored value, so an amount is found as it is
        // formatted. An empty search text is contained in every cell, so the search then just
        // steps to the next row.
        const auto osuu = [&](int rivi) {
            for (int s = 0; s < grd->ColumnCount(); ++s)
                if (grd->Text(rivi, s).contains(haettu, Qt::CaseInsensitive))
                    return true;
            return false;
        };
        // With five rows and row 3 current, the loop tries 4, 0, 1, 2 and 3: the modulo wraps past
        // the end, and the current row comes last, so it is kept when no other row matches.
        // Without a current row the start is -1 and row 0 is tried first; a lower start would give
        // a negative row.
        const int alku = std::max(grd->Row(), -1);
        for (int i = 1; i <= riveja; ++i) {
            const int rivi = (alku + i) % riveja;
            if (osuu(rivi)) {
                grd->setRow(rivi);
                return;
            }
        }
    });
}

void frmPalautaAvoimeksi::cmdPalauta_Click()
{
    VareZevYht2::trap({0, kPalautusLomake, QStringLiteral("cmdPalauta_Click")}, {}, [&] {
        if (grd->Row() < 0 || grd->Row() >= grd->RowCount())
            return;
        // The identifier is read from the grid's first column, so the record source must keep it
        // as its first field.
        const QString tunniste = grd->Text(grd->Row(), 0).trimmed();
        const RsMuokkaa::Palautus p = RsMuokkaa::palautuksenVaikutus(tunniste);
        // A filled este is the reason the return can't be made; it is shown and nothing has been
        // changed yet.
        if (!p.este.isEmpty()) {
            platform::forms::MsgBox(p.este, platform::forms::vbExclamation, QStringLiteral("Palauta avoimeksi"));
            return;
        }
        QString kysymys =
            QStringLiteral("Palautetaanko lasku %1 (%2) avoimeksi?\n\nLaskun suorituksia poistetaan %3 kpl, ja "
                           "myöhempiä suorituksia siirtyy pienemmälle tositenumerolle %4 kpl.")
                .arg(p.laskunnumero, p.asiakas)
                .arg(p.suorituksia)
                .arg(p.siirtyvia);
        if (!p.vastakirjaukset.isEmpty())
            kysymys += QStringLiteral("\n\nSamalla kumotaan kuittaukset:\n") + p.vastakirjaukset.join(u'\n');
        // The second button, No, is the default, so Enter alone leaves the invoice as it is.
        if (platform::forms::MsgBox(kysymys, platform::forms::vbYesNo + platform::forms::vbQuestion +
                                                 platform::forms::vbDefaultButton2,
                                    QStringLiteral("Palauta avoimeksi")) != platform::forms::vbYes)
            return;
        // The dialog's own recordset is closed before the edit, so that it isn't held open while
        // the rows change. That is why the refusal below has to refresh dat and bind the grid
        // again.
        dat.sulje();
        try {
            RsMuokkaa::PalautaAvoimeksiLasku(tunniste, &p);
        } catch (const platform::VbError &v) {
            // This error number carries a refusal worded for the user; other errors go on to the
            // trap.
            if (v.number() != platform::err::InvalidProcedureCall)
                throw;
            platform::forms::MsgBox(v.description(), platform::forms::vbExclamation, QStringLiteral("Palauta avoimeksi"));
            dat.Refresh();
            grd->setRecordset(dat.Recordset);
            return;
        }
        // Reached only when the edit returned without an error. Nothing sets it back, so it stays
        // true for the life of the dialog.
        m_palautettu = true;
        ok();
    });
}
