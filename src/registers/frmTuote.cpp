/*
 * Presents the product register as an editable grid and copies products from it into the document
 * being entered. The product cursor is shared with row entry through LsLaskunSyotto, so the window
 * must be registered there before the register is bound, and is taken off when it is destroyed.
 * Binding comes back through sidottu, which ties the grid to the rows and refills the field list.
 * New register rows get their default VAT code and unit here, and a double-click leads to
 * lisaaTuoteriviksi, which builds the document row.
 */
#include "registers/frmTuote.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_screen.h"
#include "documents/document/entry_settings.h"
#include "company/entry_vat_table.h"
#include "documents/screen/product_rows.h"
#include "documents/screen/row_arithmetic.h"
#include "documents/screen/vat_row_accounts.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "registers/field_text.h"
#include "registers/stock_dialogs.h"
#include "registers/register_sort.h"
#include "platform/forms/controls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>

using platform::forms::DataGrid;
using namespace LsGlobaalit;

namespace {

// OLETUSALVKOODI without its "%" signs, as a number.
double oletusAlv()
{
    QString koodi = LsPerustiedot::Perustieto(QStringLiteral("OLETUSALVKOODI"));
    koodi.remove(u'%');
    return VareZevYht2::fe_yleisval(koodi);
}

}  // namespace

frmTuote::frmTuote(QWidget *parent) : LsKortistoikkuna("frmTuote", "grdTuote", parent)
{
    grdTuote = gridi();
    rakenna();
    setWindowTitle(QStringLiteral("Tuotteet"));
    // Registered before the binding below: sidoKortisto re-binds only a window that is already
    // loaded, so in the other order this one would miss its rows.
    LsLaskunSyotto::asetaTuoteikkuna(this);
    VareZevYht2::trap({5130, QStringLiteral("frmTuote"), QStringLiteral("Form_Load")}, {}, [] { sidoKortisto(); });
}

frmTuote::~frmTuote()
{
    // Cleared only while this window is the registered one, so that destroying an old window does
    // not take off a newer one.
    if (LsLaskunSyotto::ladattuTuoteikkuna() == this)
        LsLaskunSyotto::asetaTuoteikkuna(nullptr);
}

frmTuote *frmTuote::ladattuIkkuna()
{
    return dynamic_cast<frmTuote *>(LsLaskunSyotto::ladattuTuoteikkuna());
}

QSet<int> frmTuote::numerosarakkeet() const
{
    return {5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 19, 20, 21};
}

void frmTuote::lisaaMuokkausvalikkoon(QMenu *valikko)
{
    mnuJarjestaPysyvasti = valikko->addAction(QStringLiteral("&Järjestä..."));
    mnuJarjestaPysyvasti->setObjectName(QStringLiteral("mnuJarjestaPysyvasti"));
    // From the event loop: the sort binds this window's rows again.
    connect(mnuJarjestaPysyvasti, &QAction::triggered, this, [this] {
        QMetaObject::invokeMethod(this, [this] { KoMuokkaa::AakkostaPysyvasti(this); }, Qt::QueuedConnection);
    });
    mnuNollaaVarasto = valikko->addAction(QStringLiteral("Nollaa &varasto..."));
    mnuNollaaVarasto->setObjectName(QStringLiteral("mnuNollaaVarasto"));
    connect(mnuNollaaVarasto, &QAction::triggered, this,
            [this] {
                KoMuokkaa::NollaaVarasto(QStringLiteral("frmTuote"));
                virkista();
            });
}

// The field list is rebuilt at each binding, since another register may have other fields. With a
// closed recordset it stays empty.
void frmTuote::sidottu()
{
    sidoGridi();
    lstKelaaKentta->clear();
    platform::dao::Recordset &rs = datTuote().Recordset;
    if (rs.isOpen())
        for (int i = 0; i < rs.Fields.Count(); ++i)
            lstKelaaKentta->addItem(rs.Fields[i].Name());
    lstKelaaKentta->setCurrentIndex(0);
    naytaNykyinen();
}

QString frmTuote::otsikko()
{
    Datakontrolli &d = datTuote();
    platform::dao::Recordset &rs = d.Recordset;
    // An empty register is tested before Eof and Bof, because an empty recordset also stands at
    // its end and would otherwise get the bare title without the database name.
    if (!rs.isOpen() || rs.RecordCount() == 0)
        return QStringLiteral("Tuotteet - ") + d.DatabaseName;
    if (rs.Eof() || rs.Bof())
        return QStringLiteral("Tuotteet");
    return QStringLiteral("Tuote: ") + kentanTeksti(rs, "Tuotenumero") + QStringLiteral("  ")
           + kentanTeksti(rs, "Nimike") + QStringLiteral(" / ") + d.DatabaseName;
}

void frmTuote::paivitaOtsikko()
{
    // If the title can't be formed, the exception comes before setWindowTitle and the old title
    // stays.
    VareZevYht2::ignoreErrors([&] { setWindowTitle(otsikko()); });
}

void frmTuote::kaksoisnapsautus()
{
    VareZevYht2::trap({5131, QStringLiteral("frmTuote"), QStringLiteral("grdTuote_DblClick")}, {},
                      [] { lisaaTuoteriviksi(); });
}

// Builds the row from the product under the cursor: the product's own values come first and the
// company defaults fill the gaps. Nothing happens without an entry window or a current product.
// The row is stored before its figures are calculated, and the entry window is refreshed last.
void frmTuote::lisaaTuoteriviksi()
{
    platform::dao::Recordset &tuote = datTuote().Recordset;
    LsLaskunSyotto::Laskuruutu *syotto = LsLaskunSyotto::syottoikkuna();
    if (!syotto || !tuote.isOpen() || tuote.Eof() || tuote.Bof())
        return;
    // Waiting events are handled before AddNew, so that their handlers do not meet a half-filled
    // row.
    QCoreApplication::processEvents();
    platform::dao::Recordset &rivit = datTuoterivit().Recordset;
    // Counted before AddNew, so the new row is not included: with 4 rows in the table the new one
    // gets order number 5.
    const int edelliset = rivit.RecordCount();
    rivit.AddNew();
    rivit.Fields["Järjestys"] = edelliset + 1;
    rivit.Fields["Tuotenumero"] = tuote.Fields["Tuotenumero"].Value();
    rivit.Fields["Tuoteryhmä"] = tuote.Fields["Tuoteryhmä"].Value();
    rivit.Fields["Nimike"] = tuote.Fields["Nimike"].Value();
    QString yksikko = kentanTeksti(tuote, "Yksikkö").trimmed();
    if (yksikko.isEmpty())
        yksikko = LsPerustiedot::Perustieto(QStringLiteral("OLETUSYKSIKKÖKOODI"));
    rivit.Fields["Yksikkö"] = yksikko;
    // The invoice's own row discount from the chosen extra header field.
    if (const QVariant ale = LsLaskunSyotto::laskunRiviAle(); ale.isValid())
        rivit.Fields["ale %"] = ale;
    rivit.Fields["a-hinta"] = LsLaskunSyotto::AsiakasryhmanAhinta();
    const bool alvNolla = LsLaskunSyotto::OnkoAsiakkaanAlvNolla();
    const QVariant alvkoodi = tuote.Fields["ALVkoodi"].Value();
    // The order decides the rate: a customer with zero VAT overrides the product's code, and the
    // default is used only when the product has no code.
    if (alvNolla)
        rivit.Fields["alv %"] = 0.0;
    else if (alvkoodi.isValid() && !alvkoodi.toString().trimmed().isEmpty())
        rivit.Fields["alv %"] = VareZevYht2::fe_yleisval(alvkoodi.toString());
    else
        rivit.Fields["alv %"] = oletusAlv();
    // Refreshed before the account is looked up below; a failure here does not stop the row from
    // being added.
    VareZevYht2::ignoreErrors([] { LsLaskunSyotto::datALV().Refresh(); });
    QString tili = kentanTeksti(tuote, "Tiliöintikoodi").trimmed();
    // The product's own account wins. Without one the account is found by VAT code, and a product
    // without a code uses the default as a bare number, for example "25.5" without a percent sign.
    if (tili.isEmpty()) {
        QString koodi = alvkoodi.isValid() ? VareZevYht2::arvonTeksti(alvkoodi) : QString();
        if (koodi.trimmed().isEmpty())
            koodi = QString::number(oletusAlv());
        tili = LsLaskunSyotto::poimitunTuotteenTili(koodi, alvNolla);
    }
    rivit.Fields["kp-tili"] = tili;
    rivit.Update();
    // In DAO, Update leaves the cursor where it was before AddNew, so it is moved to the added row
    // before the figures are calculated.
    rivit.MoveLast();
    if (LsLaskunSyotto::Laskuruutu *r = LsLaskunSyotto::laskuruutu())
        LsLaskunSyotto::LaskeTuoterivinLuvut(*r, 0);
    syotto->paivitaTuoterivit();
    gLaskuMuuttunut = true;
}

// Completes a row just added at the end of the grid, which is why it goes to the last row first.
// Blank defaults are filled and, when chkTuotenumero is on, other rows with the same product
// number are reported. The check only warns: the row is kept.
void frmTuote::uusiRivi()
{
    platform::dao::Recordset &rs = datTuote().Recordset;
    rs.MoveLast();
    if (kentanTeksti(rs, "ALVkoodi").trimmed().isEmpty()) {
        rs.Edit();
        rs.Fields["ALVkoodi"] = oletusAlv();
        rs.Update();
    }
    if (kentanTeksti(rs, "Yksikkö").trimmed().isEmpty()) {
        rs.Edit();
        rs.Fields["Yksikkö"] = LsPerustiedot::Perustieto(QStringLiteral("OLETUSYKSIKKÖKOODI"));
        rs.Update();
    }
    gridi()->Refresh();
    naytaNykyinen();
    if (!Kortistoikkunat::numerotarkistus(QStringLiteral("chkTuotenumero")))
        return;
    const QString numero = kentanTeksti(rs, "Tuotenumero");
    const QByteArray uusi = rs.Bookmark();
    // The search runs in a clone, so the window's own cursor stays on the new row. The bookmarks
    // of a DAO clone can be compared with those of its original.
    platform::dao::Recordset muut = rs.Clone();
    for (muut.FindFirst(QStringLiteral("[Tuotenumero] = ?"), {numero}); !muut.NoMatch();
         muut.FindNext(QStringLiteral("[Tuotenumero] = ?"), {numero})) {
        // The new row finds itself too and is passed over by its bookmark: if two older rows have
        // the number, there are three hits and two messages.
        if (muut.Bookmark() != uusi)
            platform::forms::MsgBox(QStringLiteral("Tuotenumero ") + numero + QStringLiteral(" on jo käytössä."));
    }
}

// As uusiRivi, but for a row inserted before another one: it works on the current row, so it
// relies on lisaaTyhjaEteen leaving the cursor on the new row. Both defaults go in with one Edit
// and Update, and the product number is not checked.
void frmTuote::lisaaEteen()
{
    if (!lisaaTyhjaEteen())
        return;
    platform::dao::Recordset &rs = datTuote().Recordset;
    if (kentanTeksti(rs, "ALVkoodi").trimmed().isEmpty()
        || kentanTeksti(rs, "Yksikkö").trimmed().isEmpty()) {
        rs.Edit();
        if (kentanTeksti(rs, "ALVkoodi").trimmed().isEmpty())
            rs.Fields["ALVkoodi"] = oletusAlv();
        if (kentanTeksti(rs, "Yksikkö").trimmed().isEmpty())
            rs.Fields["Yksikkö"] = LsPerustiedot::Perustieto(QStringLiteral("OLETUSYKSIKKÖKOODI"));
        rs.Update();
    }
    gridi()->Refresh();
    naytaNykyinen();
}
