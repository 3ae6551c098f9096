/*
 * Lets the user mark which of one customer's delivery notes to invoice. The caller fills the grid
 * with naytaLahetteet, shows the window and then reads the marked numbers with merkityt. Giving up
 * is not a return value: the buttons and peruutettu leave it in the globals gPeruttu and gOhita.
 */
#include "orders/frmValitseLahetteet.h"

#include "ui_frmValitseLahetteet.h"

#include "orders/collective_invoicing.h"

#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"

#include <QPushButton>

using namespace Kerailylaskutus;

frmValitseLahetteet::frmValitseLahetteet(QWidget *parent)
    : Valintaikkuna(parent), ui(std::make_unique<Ui::frmValitseLahetteet>())
{
    // The widgets exist only after setupUi, so the pointers are copied after it.
    ui->setupUi(this);
    lblOhje = ui->lblOhje;
    cmdOhita = ui->cmdOhita;
    cmdKeskeyta = ui->cmdKeskeyta;
    grdLaskut = ui->grdLaskut;
    cmdMustaaKaikki = ui->cmdMustaaKaikki;
    cmdValkaiseKaikki = ui->cmdValkaiseKaikki;
    cmdAvaa = ui->cmdAvaa;
    kytke(QStringLiteral("frmValitseLahetteet"), {4103, 4104, 5002});
    // The click comes after the constructor has returned, so the inner lambda keeps its own copies
    // of the row and both texts. Both buttons set gPeruttu; only gOhita tells skipping this
    // customer from ending the run.
    const auto painike = [this](QPushButton *p, int rivi, const char *rutiini, const char *ohita) {
        const QString routine = QString::fromLatin1(rutiini);
        const QString tapa = QString::fromUtf8(ohita);
        connect(p, &QPushButton::clicked, this, [this, rivi, routine, tapa] {
            VareZevYht2::trap({rivi, QStringLiteral("frmValitseLahetteet"), routine}, {}, [&] {
                gPeruttu = true;
                gOhita = tapa;
                sulje();
            });
        });
    };
    painike(cmdOhita, 4107, "cmdOhita_Click", "ohita");
    painike(cmdKeskeyta, 4108, "cmdKeskeyta_Click", "keskeytä");
}

frmValitseLahetteet::~frmValitseLahetteet() = default;

void frmValitseLahetteet::naytaLahetteet(const QString &asno)
{
    // Val puts note 9 before note 10, where a text sort would do the opposite; the second key
    // settles notes of equal value. Nz lets an empty asno match headers whose customer number is
    // Null.
    nayta(QStringLiteral("SELECT * FROM Laheteotsikot WHERE Nz(Asiakasnumero, '') = ? ORDER BY Val(Laskuntunniste), "
                         "Laskuntunniste"),
          {asno});
    // The note's number, as the user knows it.
    for (int i = 0; i < grdLaskut->ColumnCount(); ++i)
        if (grdLaskut->Columns(i).DataField().compare(QLatin1String("Laskuntunniste"), Qt::CaseInsensitive) == 0)
            grdLaskut->Columns(i).setCaption(QStringLiteral("Lähete"));
}

QStringList frmValitseLahetteet::merkityt() const
{
    QStringList numerot;
    const QList<QVariantList> rivit = merkitytRivit();
    if (rivit.isEmpty())
        return numerot;
    // The query selects every field and fixes no order, so the column is found by name.
    int sarake = 0;
    while (sarake < datLaskut.Recordset.Fields.Count() &&
           datLaskut.Recordset.Fields[sarake].Name().compare(QLatin1String("Laskuntunniste"), Qt::CaseInsensitive) != 0)
        ++sarake;
    for (const QVariantList &r : rivit)
        numerot << VareZevYht2::arvonTeksti(r.value(sarake));
    return numerot;
}

void frmValitseLahetteet::peruutettu()
{
    // Leaves the same two values as a click on cmdKeskeyta.
    gPeruttu = true;
    gOhita = QStringLiteral("keskeytä");
}
