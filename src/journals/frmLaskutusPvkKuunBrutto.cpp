/*
 * Holds a gross billing journal's settings while the user edits them, and decides when they are
 * kept. Each showing reloads the saved controls and binds the grid to a new working copy of the
 * account table, so grid edits stay out of the real table until OK. OK commits the grid edit, runs
 * its checks, saves the controls, closes the table and only then puts the copy in place.
 * Cancelling closes the table and writes neither file.
 */
#include "journals/frmLaskutusPvkKuunBrutto.h"
#include "ui_frmLaskutusPvkKuunBrutto.h"

#include "company/form_init.h"
#include "company/vat_rates.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/numbers_money.h"
#include "foundation/session_globals.h"
#include "journals/gross_account_table.h"
#include "journals/period_date_fields.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <cmath>

using namespace platform::forms;

namespace {

const QString kBruttolomake = QStringLiteral("frmLaskutusPvkKuunBrutto");

}  // namespace

frmLaskutusPvkKuunBrutto::frmLaskutusPvkKuunBrutto(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmLaskutusPvkKuunBrutto>())
{
    ui->setupUi(this);
    txtAlkaen = ui->txtAlkaen;
    txtPaattyen = ui->txtPaattyen;
    txtEkaTosno = ui->txtEkaTosno;
    txtTositelaji = ui->txtTositelaji;
    txtMyyntisaamistili = ui->txtMyyntisaamistili;
    txtPolku = ui->txtPolku;
    grdAlvTilit = ui->grdAlvTilit;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    m_paivat = new LsTulosta::Pvmkenttienvahti(txtAlkaen, txtPaattyen);

    VareZevYht2::se_OtsikkoonVersio(this);
    QmvGlobaalit::se_AlustaLomake(this);
}

frmLaskutusPvkKuunBrutto::~frmLaskutusPvkKuunBrutto()
{
    // The grid is a child widget and outlives the data control member, so it has to let go of the
    // recordset before that member is destroyed.
    suljeTaulu();
}

QString frmLaskutusPvkKuunBrutto::asetustiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("laskpvkb.oma");
}

void frmLaskutusPvkKuunBrutto::suljeTaulu()
{
    // The grid is unbound first, so it never holds rows of a database that is already closed.
    grdAlvTilit->setRowSource({});
    datAlvTilit.sulje();
}

void frmLaskutusPvkKuunBrutto::showEvent(QShowEvent *event)
{
    HiddenDialog::showEvent(event);
    Form_Activate();
}

void frmLaskutusPvkKuunBrutto::Form_Activate()
{
    VareZevYht2::trap({0, kBruttolomake, QStringLiteral("Form_Activate")}, {}, [&] {
        // The old copy must be closed before a new one is made over the same path.
        suljeTaulu();
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
        if (txtPolku->text().isEmpty())
            txtPolku->setText(QmvAloitus::gTyoHakemisto + QStringLiteral("_siirto.qbp"));
        // The order matters: the table's file must exist before it can be copied, and the copy
        // must be complete before the data control opens it.
        LsTulosta::alustaBruttotilit();
        LsTulosta::teeBruttotilienTyokopio();
        datAlvTilit.DatabaseName = LsTulosta::bruttotilienTyokopio();
        datAlvTilit.RecordSource = QStringLiteral("AlvTilit");
        datAlvTilit.Refresh();
        grdAlvTilit->setRecordset(datAlvTilit.Recordset);
        grdAlvTilit->setAllowUpdate(true);
        grdAlvTilit->setAllowAddNew(true);
    });
}

void frmLaskutusPvkKuunBrutto::cmdOK_Click()
{
    VareZevYht2::trap({0, kBruttolomake, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // A value still in the cell editor is not in the table yet. It is committed first so that
        // the duplicate check below sees it.
        if (grdAlvTilit->EditActive() && !grdAlvTilit->commitEdit())
            return;
        // A date typed and not yet checked (OK pressed straight from the field).
        if (!m_paivat->tarkista())
            return;
        if (datAlvTilit.Database.isOpen()) {
            // Two rows for one rate, say 24 and 24, would leave the second account unused, because
            // bruttotiliKannalle stops at the first match.
            if (const auto kanta = alvkannat::kahdestiEsiintyvaKanta(datAlvTilit.Database)) {
                MsgBox(QStringLiteral("Ainakin verokanta ") + alvkannat::kantaTekstina(*kanta) +
                       QStringLiteral(" esiintyy kahdesti.") + u'\n' +
                       QStringLiteral("Korjaa alv-tili-tiedot. Tarkista myös Määritä|Perustiedot-toiminnon "
                                      "ALV-välilehden tiedot."));
                return;
            }
        }
        if (txtAlkaen->text().isEmpty()) {
            MsgBox(QStringLiteral("Anna alkaen-päivä"));
            return;
        }
        if (txtPaattyen->text().isEmpty()) {
            MsgBox(QStringLiteral("Anna päättyen-päivä"));
            return;
        }
        if (!VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
            return;
        // The copy is closed before its file takes the place of the real one.
        suljeTaulu();
        LsTulosta::otaBruttotilienTyokopioKayttoon();
        QmvAloitus::gPeruutettu = false;
        ok();
    });
}

void frmLaskutusPvkKuunBrutto::cmdPeruuta_Click()
{
    suljeTaulu();
    QmvAloitus::gPeruutettu = true;
    cancel();
}

void frmLaskutusPvkKuunBrutto::reject()
{
    cmdPeruuta_Click();
}

LsTulosta::Bruttoasetukset frmLaskutusPvkKuunBrutto::asetukset() const
{
    LsTulosta::Bruttoasetukset s;
    // Halves go to the even number under the default rounding mode: 12.5 gives 12 and 13.5 gives
    // 14.
    s.tositenumero = qint64(std::nearbyint(VareZevYht2::fe_yleisval(txtEkaTosno->text())));
    s.tositelaji = txtTositelaji->text();
    s.myyntisaamiset = txtMyyntisaamistili->text();
    s.alku = VareZevYht2::pvmTekstista(txtAlkaen->text());
    s.loppu = VareZevYht2::pvmTekstista(txtPaattyen->text().left(11));
    return s;
}
